// QorUiDlgSelectRecord.h - one of a list of named objects picked from a
// list box; the caller builds the list, may give a caption, and reads back
// the name chosen.
#pragma once
#include <string>

#include "KyAfxControls.h"
#include "QorRmWindows.h"

class QorStrObjIdList;

class QorUiDlgSelectRecord : public QorRmCDialog {
public:
  static constexpr UINT kTemplate = 1993;
  static constexpr int kList = 2370;
  /// Said when the list is empty; the dialog then ends at once.
  static constexpr unsigned kNoRecords = 5918;

  /// The list stays the caller's.
  QorUiDlgSelectRecord(CWnd* parent, const QorStrObjIdList* records);

  /// An empty caption keeps the template's.
  void setTitle(const std::string& title) { mTitle = title; }
  /// The chosen entry's name; empty when there is none.
  std::string selectedName() const;
  int selectedIndex() const { return mSelectedIndex; }

  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
  CListBox mList;
  const QorStrObjIdList* mRecords;
  int mSelectedIndex = 0;
  std::string mTitle;
};
