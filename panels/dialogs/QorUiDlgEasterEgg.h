// QorUiDlgEasterEgg.h - a small dialog that nothing in the system opens: a
// tab of credits rising line by line, and a tab of a sliding picture puzzle.
#pragma once
#include <string>

#include "KyAfxCollections.h"
#include "KyAfxControls.h"
#include "QorRmWindows.h"

/// Lines of text rising through the control, one pixel a tick of its timer.
/// A line's last character, when it is one of the three marks, chooses its
/// style and is not drawn.
class QorUiEasterEggCredits : public CStatic {
public:
  static constexpr UINT_PTR kTimer = 150;
  static constexpr UINT kTickMs = 20;
  QorUiEasterEggCredits();
  /// Stores the text and its separator and starts again at the first line.
  void setText(const char* text, int separator);
  void setTextFromResource(UINT id, int separator);
  /// Starts rising; false (no timer) for an empty text.
  BOOL start();
  void stop();
  /// 0 the background, 1 to 4 the tab, line-feed, carriage-return and plain lines.
  void setColor(int kind, COLORREF color);
  /// 0 to 3 the tab, line-feed, carriage-return and plain lines.
  void setHeight(int kind, int height);
  /// 0 to 2 the tab, line-feed and carriage-return marks.
  void setMark(int kind, char mark);
  bool isRunning() const { return timerId != 0; }

  COLORREF backgroundColor = 0x5C005C;
  COLORREF tabLineColor = 0xFFFFFF, newlineLineColor = 0xFFFFFF, returnLineColor = 0x00FFFF,
           plainLineColor = 0xFFFF00;
  int tabLineHeight = 21, newlineLineHeight = 19, returnLineHeight = 17, plainLineHeight = 15;
  char tabMark = 9, newlineMark = 10, returnMark = 13;
  std::string text;
  int separator = '|';
  int lineIndex = 0;
  int tickInLine = 1;
  int risen = 0;
  int step = -1;
  int lineHeight = 15;
  HBITMAP buffer = nullptr;
  int columnWidth = 0;
  UINT_PTR timerId = 0;

protected:
  LRESULT onPaint(WPARAM, LPARAM);
  LRESULT onEraseBackground(WPARAM, LPARAM) { return 1; }
  LRESULT onTimer(WPARAM id, LPARAM);
  LRESULT onDestroy(WPARAM, LPARAM);
  DECLARE_MESSAGE_MAP()

private:
  struct Style;
  Style styleOf(const std::string& line) const;
  std::string line(int index) const;
  int lineCount() const;
  void tick();
  void dropBuffer();
};

/// A picture cut into size x size tiles, one cell left empty; a tile next to
/// the empty cell slides into it when clicked. Solved, it shows the whole
/// picture and takes no more clicks.
class QorUiEasterEggPuzzle : public CWnd {
public:
  static constexpr UINT kPicture = 22715;
  QorUiEasterEggPuzzle();
  bool isSolved() const;
  /// Whether the tile in `cell` may slide into the empty cell `empty`.
  bool canMove(int cell, int empty) const;
  int emptyCell() const;

  /// Tile numbers by cell, row by row; tile size x size - 1 is the empty one.
  CWordArray tiles;
  int size = 4;

protected:
  LRESULT onLeftButtonDown(WPARAM, LPARAM);
  LRESULT onPaint(WPARAM, LPARAM);
  DECLARE_MESSAGE_MAP()

private:
  void shuffle();
  void swapWithEmpty(int cell);
};

/// The credits and the puzzle on two tabs.
class QorUiDlgEasterEgg : public QorRmCDialog {
public:
  static constexpr UINT kTemplate = 22861;
  static constexpr int kTabs = 22832;
  static constexpr int kCreditsControl = 22833;
  static constexpr int kPuzzleControl = 22836;
  explicit QorUiDlgEasterEgg(CWnd* parent);
  BOOL OnInitDialog() override;

  CTabCtrl tabs;
  QorUiEasterEggPuzzle puzzle;
  QorUiEasterEggCredits credits;
  HICON icon = nullptr;

protected:
  void onTabChanged(NMHDR*, LRESULT* result);
  DECLARE_MESSAGE_MAP()

private:
  void placePuzzle();
  void startCredits();
};
