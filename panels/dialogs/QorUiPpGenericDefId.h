// QorUiPpGenericDefId.h - the definition page: which definition of a given
// list the edited objects use, shown with the definitions' descriptions and
// sorted by either column; a base for the plug-ins' definition pages, which
// load the objects' ids into it.
#pragma once
#include <string>
#include <vector>

#include "KyAfxControls.h"
#include "KyDbObjectId.h"
#include "QorUiPp.h"

class QorStrObjIdList;

class QorUiPpGenericDefId : public QorUiPpFloatingViewerBased {
  DECLARE_DYNAMIC(QorUiPpGenericDefId)
public:
  static constexpr UINT kTemplate = 23046;
  static constexpr int kList = 22999;
  static constexpr int kEdit = 22757;
  static constexpr int kSortByDescription = 23014;
  static constexpr int kSortByName = 23015;

  /// `definitions` stays the caller's; the page may append "*VARIES*" to it, once.
  QorUiPpGenericDefId(QorStrObjIdList* definitions, int listArgument, bool hasEditButton);

  /// For derived pages' `loadFromObject`, once per object: the first id is
  /// taken, a later different one makes the choice vary.
  void loadDefinitionId(const KyDbObjectId& id);
  /// Null while varying.
  void getDefinitionId(KyDbObjectId& out) const;
  bool definitionVaries() const { return mDefinitionVaries; }
  /// The names of the rows, top to bottom.
  std::vector<std::string> rowNames() const;

  void loadFromObject(KyDbObject*) override {}
  void applyToObject(KyDbObject*) override {}
  bool hasVaryingValues(int query) override;
  std::string defaultSectionName() const override { return "DefGenericDefIdPropPg"; }
  std::string sectionName() const override { return "GenericDefIdPropPg"; }
  void persistSettings(bool load, int reason) override;
  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;
  BOOL OnKillActive() override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
  void fillRows();
  void sortRows();
  void onSelected(int row);
  void onColumnClick(int column);
  std::string valueName(const char* name) const;

  CListCtrl mList;
  QorStrObjIdList* mDefinitions;
  int mSelectedRow = 0;
  bool mDefinitionVaries = false;
  KyDbObjectId mDefinitionId;
  int mDefinitionLoadCount = 0;
  bool mSortByName = true;
  bool mNameAscending = true;
  bool mDescriptionAscending = true;
  int mNameColumnWidth = 142;
  int mDescriptionColumnWidth = 308;
  bool mHasEditButton;
  /// The entry of each row, in the order shown.
  std::vector<int> mRowEntries;
};
