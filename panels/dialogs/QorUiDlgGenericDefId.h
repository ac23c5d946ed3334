// QorUiDlgGenericDefId.h - chooses one definition or style of a caller's list
// of names and ids, shown with their descriptions; for several objects whose
// choices differ the list offers "*VARIES*", and it may offer "none". The
// caller's list is given back as it came.
#pragma once
#include <string>
#include <vector>

#include "KyAfxControls.h"
#include "KyDbObjectId.h"
#include "QorRmWindows.h"

class QorStrObjIdList;

class QorUiDlgGenericDefId : public QorRmCDialog {
public:
  static constexpr UINT kTemplate = 22864;
  static constexpr int kList = 22993;
  static constexpr int kLabel = 23799;

  QorUiDlgGenericDefId(CWnd* parent, QorStrObjIdList& list, const KyDbObjectId& initial,
                       bool addNone);
  /// Ids of several objects: when they differ, "*VARIES*" is offered and chosen.
  QorUiDlgGenericDefId(CWnd* parent, QorStrObjIdList& list, const std::vector<KyDbObjectId>& ids,
                       bool addNone);
  ~QorUiDlgGenericDefId() override;

  /// The chosen id; null when nothing or a marker is chosen.
  KyDbObjectId getSelectedId() const;
  bool isVariesSelected() const;
  bool isNoneSelected() const;
  /// Renames the "none" entry.
  void setNoneText(const std::string& text);
  void setCaption(const std::string& caption) { mCaption = caption; }
  void setLabel(const std::string& label) { mLabel = label; }
  /// The chosen row; -1 for none.
  int selectedIndex() const { return mSelected; }

  BOOL OnInitDialog() override;

protected:
  void onItemChanged(NMHDR* header, LRESULT* result);
  void onDoubleClick(NMHDR* header, LRESULT* result);
  DECLARE_MESSAGE_MAP()

private:
  void addMarkers(bool varies, bool addNone, const KyDbObjectId& initial);
  bool isMarkerSelected(const std::string& marker) const;
  QorStrObjIdList& mEntries;
  CListCtrl mList;
  int mSelected = -1;
  bool mHasVaries = false;
  bool mHasNone = false;
  std::string mNoneText;
  std::string mCaption;
  std::string mLabel;
};
