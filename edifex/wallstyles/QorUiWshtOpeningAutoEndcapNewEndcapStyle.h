// QorUiWshtOpeningAutoEndcapNewEndcapStyle.h - names a new endcap style and
// a new opening endcap style for an opening's automatic endcap, and the
// sides of the opening the endcap serves. It changes nothing in the drawing
// and checks no name on OK: the boxes check what the user types.
#pragma once
#include <string>
#include <vector>

#include "KyAfxControls.h"
#include "QorEditBoxNames.h"
#include "QorStrList.h"
#include "QorUiDlgWorksheet.h"

class QorUiWshtOpeningAutoEndcapNewEndcapStyle : public QorUiDlgWorksheet {
public:
  static constexpr UINT kTemplate = 7191;
  static constexpr int kSides = 7193;
  static constexpr int kEndcapName = 7195;
  static constexpr int kOpeningEndcapName = 7198;
  /// Side item 0 stands for every side; 1 to 4 are the sides themselves.
  static constexpr int kAllSides = 0;
  static constexpr int kSideCount = 5;

  explicit QorUiWshtOpeningAutoEndcapNewEndcapStyle(CWnd* parent = nullptr);

  // Inputs, set before the worksheet runs; the lists stay the caller's.
  QorStrList* endcapStyleNames = nullptr;
  QorStrList* openingEndcapStyleNames = nullptr;
  std::string newEndcapStyleName;
  std::string newOpeningEndcapStyleName;
  bool endcapNameEnabled = true;
  bool openingEndcapNameEnabled = true;
  /// In: the side items checked as it opens (0 checks 1 to 4). Out after
  /// OK: 0 alone for every side, else the checked items in the order 1, 4, 2, 3.
  std::vector<int> sides;

  std::string endcapStyleName() const { return newEndcapStyleName; }
  std::string openingEndcapStyleName() const { return newOpeningEndcapStyleName; }

  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
  void onSideCheckChanged();

  CCheckListBox mSides;
  QorEditBoxSymbolName mEndcapBox;
  QorEditBoxSymbolName mOpeningEndcapBox;
};
