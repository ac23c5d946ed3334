// QorUiDlgTrueColorPicker.h - the drop-down palette a colour button opens:
// twenty colours ordered by how recently they were used, and a button for
// any other colour through the system colour dialog. The palette and its use
// ranks are shared by every picker of the process.
#pragma once
#include <array>
#include <cstdint>

#include "KyAfxControls.h"
#include "QorRmWindows.h"

/// The shared palette: colour n is shown by cell n; rank 1 is the colour
/// used last, 20 the one used longest ago.
struct QorTrueColorTable {
  static constexpr int kSize = 20;
  std::array<COLORREF, kSize> colours;
  std::array<std::uint8_t, kSize> ranks;
};
QorTrueColorTable& qorTrueColorTable();
/// The palette as it starts.
void qorResetTrueColorTable();
/// The entry becomes the one used last; the entries used since it was last
/// used move one rank back.
void qorUseTrueColorEntry(int entry);
/// The entry a colour from outside the palette replaces: the one used
/// longest ago.
int qorLeastRecentTrueColorEntry();

class QorUiDlgTrueColorPicker : public QorRmCDialog {
public:
  static constexpr UINT kTemplate = 22878;
  static constexpr int kFirstCell = 22763;
  static constexpr int kMoreColors = 22783;

  explicit QorUiDlgTrueColorPicker(CWnd* parent = nullptr);

  /// The colour button the palette hangs under.
  void setAnchor(HWND anchor) { mAnchor = anchor; }
  /// The colour the system colour dialog starts at.
  void setCurrentColor(COLORREF colour) { mCurrent = colour; }
  /// The chosen entry; -1 while none is.
  int getSelection() const { return mSelection; }

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange*) override {}
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
  void placeUnderAnchor();
  void close(int result);
  void onColorCell(int entry);
  void onMoreColors();
  void onLButton(UINT message, LPARAM at);
  bool drawCell(const DRAWITEMSTRUCT* item) const;

  HWND mAnchor = nullptr;
  int mSelection = -1;
  COLORREF mCurrent = 0;
};
