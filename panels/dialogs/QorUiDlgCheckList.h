// QorUiDlgCheckList.h - asks which of several names to take: each name with
// its check box, the given ones marked. The confirming variant has a box that
// stops further asking: once set, it answers with the given marks at once
// unless Shift is held.
#pragma once
#include <string>
#include <vector>

#include "KyAfxControls.h"
#include "QorRmWindows.h"

class QorStrListUnsorted;

class QorUiDlgCheckListBox : public QorRmCDialog {
public:
  static constexpr UINT kTemplate = 22853;
  static constexpr int kList = 22985;
  static constexpr int kLabel = 23799;

  QorUiDlgCheckListBox(CWnd* parent, const QorStrListUnsorted& names,
                       const std::vector<int>& marked, const std::string& title,
                       const std::string& label);
  /// The indexes of the names marked when the user pressed OK.
  const std::vector<int>& getMarked() const { return mMarked; }

  BOOL OnInitDialog() override;
  void OnOK() override;

protected:
  QorUiDlgCheckListBox(UINT templateId, CWnd* parent, const QorStrListUnsorted& names,
                       const std::vector<int>& marked, const std::string& title,
                       const std::string& label);

private:
  CCheckListBox mList;
  std::vector<std::string> mNames;
  std::vector<int> mMarked;
  std::string mTitle;
  std::string mLabel;
};

class QorUiDlgCheckListBoxEx : public QorUiDlgCheckListBox {
public:
  static constexpr UINT kTemplate = 22854;
  static constexpr int kDontAsk = 22835;

  QorUiDlgCheckListBoxEx(CWnd* parent, const QorStrListUnsorted& names,
                         const std::vector<int>& marked, const std::string& title,
                         const std::string& label);
  BOOL OnInitDialog() override;
  void OnOK() override;
};
