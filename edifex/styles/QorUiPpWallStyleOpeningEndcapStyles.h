// QorUiPpWallStyleOpeningEndcapStyles.h - the wall style's page of endcap
// defaults: the endcap style of the wall's ends, and per kind of opening
// (openings, doors, windows, window assemblies) the opening endcap style its
// walls give an opening whose anchor names none; chosen in place over the
// list's cells, with New and Edit opening the opening endcap style sheet.
#pragma once
#include <array>
#include <map>
#include <string>

#include "KyAfxControls.h"
#include "QorDbWallStyle.h"
#include "QorStrObjIdList.h"
#include "QorUiComboBoxEx.h"
#include "QorUiPp.h"

class QorDict;

class QorUiPpWallStyleOpeningEndcapStyles : public QorUiPpFloatingViewerBased {
  DECLARE_DYNCREATE(QorUiPpWallStyleOpeningEndcapStyles)
public:
  static constexpr UINT kTemplate = 2807;
  enum Control : int { kWallEndcap = 1517, kKinds = 2401, kNew = 1263, kEdit = 1264 };

  QorUiPpWallStyleOpeningEndcapStyles();

  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  /// The first wall style's endcap style and defaults, and the names of its
  /// drawing's endcap and opening endcap styles.
  void loadFromObject(KyDbObject* object) override;
  /// The five ids, into the first wall style applied only.
  void applyToObject(KyDbObject* object) override;
  std::string defaultSectionName() const override { return "QorUiPpWallStyleOpeningEndcapStyles"; }

  /// The default of a kind (`QorDbWallStyle::OpeningKind`).
  KyDbObjectId kindDefault(int kind) const { return mDefaults[std::size_t(kind)]; }
  KyDbObjectId wallEndcapStyle() const { return mWallEndcap; }
  const QorStrObjIdList& openingEndcapStyles() const { return mOpeningEndcapStyles; }
  CListCtrl& kinds() { return mKinds; }

private:
  void fill();
  void onKindsClick(const NMITEMACTIVATE& click);
  void onWallEndcapChosen();
  void onNew();
  void onEdit();
  void writeBack();

  QorUiComboExObject mWallEndcapBox;
  CListCtrl mKinds;
  CButton mNewButton, mEditButton;
  KyDbDatabase* mDrawing = nullptr;
  QorStrObjIdList mEndcapStyles{false};
  KyDbObjectId mWallEndcap;
  QorStrObjIdList mOpeningEndcapStyles{false};
  std::array<KyDbObjectId, 4> mDefaults;
  /// Row label to opening kind, in byte order of the labels.
  std::map<std::string, int> mRows;
};

/// A name for a new opening endcap style that `styles` lacks: `base`, then
/// `base` followed by "(2)", "(3)" and so on.
std::string qorNewOpeningEndcapStyleName(const QorDict& styles, const std::string& base);
