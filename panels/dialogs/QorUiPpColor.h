// QorUiPpColor.h - the Colour page: the index colour of the edited entities,
// picked from the palette's cells, typed, or by block and by layer.
#pragma once
#include <array>

#include "KyAfxControls.h"
#include "QorEditBoxDist.h"
#include "QorUiPp.h"

class QorUiPpColor : public QorUiPpObject {
  DECLARE_DYNCREATE(QorUiPpColor)
public:
  static constexpr UINT kTemplate = 23028;
  static constexpr int kSwatch = 23022;
  static constexpr int kOddColors = 23023;
  static constexpr int kEvenColors = 23024;
  static constexpr int kGreyColors = 23025;
  static constexpr int kStandardColors = 23027;
  static constexpr int kColorBox = 22903;
  static constexpr int kByBlock = 22726;
  static constexpr int kByLayer = 22727;
  static constexpr int kCurrentLabel = 23791;
  static constexpr int kCurrentName = 23764;
  /// The colour box's accepted entry.
  static constexpr UINT kColorEntered = WM_USER + 1000;
  static constexpr int kByBlockColor = 0;
  static constexpr int kByLayerColor = 256;

  explicit QorUiPpColor(int multipleMode = 0);

  /// Allowed: 0 to 256; else 1 to 255 and the two buttons disabled.
  void setAllowByBlockByLayer(bool allow);
  /// The colour chosen; -1 while the objects' colours vary.
  int getColor() const { return mColor; }
  /// The colour number of the palette cell at a point of the page; -1 for none.
  int colorAt(POINT pagePoint) const;
  /// The cell of a colour in page coordinates; empty before the page opens.
  RECT cellRect(int color) const { return mCellRects[static_cast<std::size_t>(color)]; }

  void loadFromObject(KyDbObject* object) override;
  void applyToObject(KyDbObject* object) override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
  /// A palette frame: paints the page's cells that lie in it and passes clicks on.
  class Frame : public CWnd {
  public:
    QorUiPpColor* page = nullptr;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  };
  void layOutCells();
  void divide(int frameId, int rows, int columns, int (*colorOf)(int row, int column));
  void paintFrame(Frame& frame, HDC dc) const;
  void selectColor(int color);
  void showSwatch();
  int swatchColor() const;

  std::array<Frame, 5> mFrames;
  QorEditBoxDist mColorBox;
  int mMultipleMode;
  std::array<RECT, 256> mCellRects{};
  int mColor = 256;
  int mAllowByBlockByLayer = 1;
  int mFirstColor = 256;
  int mLayerColor = 7;
};
