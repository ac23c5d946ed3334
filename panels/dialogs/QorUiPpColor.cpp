// QorUiPpColor.cpp - the Colour page.
#include "QorUiPpColor.h"

#include "KyCmColor.h"
#include "KyDbDatabase.h"
#include "KyDbEntity.h"
#include "KyDbHostApplicationServices.h"
#include "KyDbSymbolTable.h"
#include "KyWinGdi.h"
#include "KyWinPaint.h"
#include "QorPanelsApp.h"
#include "QorTextUtils.h"

IMPLEMENT_DYNCREATE(QorUiPpColor, QorUiPpObject)

namespace {

constexpr unsigned kColorLabel = 23454;
constexpr int kSwatchFrame = 4; // the last of the frames
constexpr int kFrameIds[] = {QorUiPpColor::kStandardColors, QorUiPpColor::kGreyColors,
                             QorUiPpColor::kEvenColors, QorUiPpColor::kOddColors,
                             QorUiPpColor::kSwatch};

COLORREF paletteColor(int index)
{
  const std::uint32_t rgb = KyCmEntityColor::lookUpRGB(static_cast<std::uint16_t>(index));
  return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

void fillCell(HDC dc, RECT r, COLORREF colour)
{
  HBRUSH brush = CreateSolidBrush(colour);
  FillRect(dc, &r, brush);
  DeleteObject(brush);
  DrawEdge(dc, &r, EDGE_SUNKEN, BF_RECT);
}

int currentLayerColor()
{
  KyDbDatabase* database = hostApplicationServices()->workingDatabase();
  if (!database)
    return 7;
  KyDbOpenGuard<KyDbLayerTableRecord> layer(database->clayer(), KyDbOpenMode::eForRead);
  return layer ? layer->color().colorIndex() : 7;
}

} // namespace

QorUiPpColor::QorUiPpColor(int multipleMode)
    : QorUiPpObject(qorPanelsApp(), kTemplate, 0),
      mColorBox(qorPanelsText(kColorLabel).c_str(), QorEditBoxDist::kInRange),
      mMultipleMode(multipleMode)
{
  mColorBox.units = 2;
  mColorBox.precision = 0;
  mColorBox.notifyMessage = kColorEntered;
  mColorBox.allowVaries = multipleMode != 0;
  mColorBox.setRange(0, 256);
  mColorBox.setValue(256, false);
}

void QorUiPpColor::setAllowByBlockByLayer(bool allow)
{
  mAllowByBlockByLayer = allow;
  if (allow)
    mColorBox.setRange(0, 256);
  else
    mColorBox.setRange(1, 255);
}

void QorUiPpColor::loadFromObject(KyDbObject* object)
{
  auto* entity = KyDbEntity::cast(object);
  if (!entity)
    return;
  const int index = entity->colorIndex();
  if (isFirstObjectLoad()) {
    mColorBox.setValue(index, false);
    mColor = mFirstColor = index;
  } else if (index != mFirstColor) {
    mColor = mFirstColor = -1;
    mColorBox.varies = true;
  }
}

void QorUiPpColor::applyToObject(KyDbObject* object)
{
  auto* entity = KyDbEntity::cast(object);
  if (entity && mColorBox.isValueChanged())
    entity->setColorIndex(static_cast<std::uint16_t>(mColorBox.value()), true);
}

void QorUiPpColor::DoDataExchange(CDataExchange* dx)
{
  QorUiPpObject::DoDataExchange(dx);
  qorDdxEditBox(dx, kColorBox, mColorBox);
}

BOOL QorUiPpColor::OnInitDialog()
{
  const BOOL result = QorUiPpObject::OnInitDialog();
  for (std::size_t i = 0; i < mFrames.size(); ++i) {
    mFrames[i].page = this;
    mFrames[i].SubclassDlgItem(static_cast<UINT>(kFrameIds[i]), this);
  }
  layOutCells();
  for (int id : {kByBlock, kByLayer})
    if (CWnd* button = GetDlgItem(id))
      button->EnableWindow(mAllowByBlockByLayer);
  for (int id : {kCurrentLabel, kCurrentName})
    if (CWnd* control = GetDlgItem(id))
      control->ShowWindow(mMultipleMode ? SW_SHOW : SW_HIDE);
  std::string name = qorVariesText;
  if (mFirstColor != -1)
    qorGetColorName(mFirstColor, name, true);
  SetDlgItemText(kCurrentName, name.c_str());
  mLayerColor = currentLayerColor();
  return result;
}

void QorUiPpColor::layOutCells()
{
  divide(kStandardColors, 1, 9, [](int, int column) { return 1 + column; });
  divide(kGreyColors, 1, 6, [](int, int column) { return 250 + column; });
  divide(kEvenColors, 5, 24, [](int row, int column) { return 18 - 2 * row + 10 * column; });
  divide(kOddColors, 5, 24, [](int row, int column) { return 11 + 2 * row + 10 * column; });
}

void QorUiPpColor::divide(int frameId, int rows, int columns, int (*colorOf)(int row, int column))
{
  CWnd* frame = GetDlgItem(frameId);
  if (!frame)
    return;
  // The frame's client area in page coordinates, inside its edge.
  RECT area;
  frame->GetClientRect(&area);
  ::MapWindowPoints(frame->m_hWnd, m_hWnd, reinterpret_cast<POINT*>(&area), 2);
  ::InflateRect(&area, -1, -1);
  const int width = (area.right - area.left) / columns, height = (area.bottom - area.top) / rows;
  const int left = area.left + (area.right - area.left - width * columns) / 2;
  const int top = area.top + (area.bottom - area.top - height * rows) / 2;
  for (int row = 0; row < rows; ++row)
    for (int column = 0; column < columns; ++column) {
      const int color = colorOf(row, column);
      mCellRects[static_cast<std::size_t>(color)] = {left + column * width, top + row * height,
                                                     left + (column + 1) * width,
                                                     top + (row + 1) * height};
    }
}

int QorUiPpColor::colorAt(POINT pagePoint) const
{
  for (int color = 1; color < 256; ++color)
    if (::PtInRect(&mCellRects[static_cast<std::size_t>(color)], pagePoint))
      return color;
  return -1;
}

int QorUiPpColor::swatchColor() const
{
  const int color = static_cast<int>(mColorBox.value());
  return color == kByBlockColor ? 7 : color == kByLayerColor ? mLayerColor : color;
}

void QorUiPpColor::paintFrame(Frame& frame, HDC dc) const
{
  POINT origin = {0, 0};
  ::MapWindowPoints(frame.m_hWnd, m_hWnd, &origin, 1);
  auto local = [&](RECT r) {
    ::OffsetRect(&r, -origin.x, -origin.y);
    return r;
  };
  if (&frame == &mFrames[kSwatchFrame]) {
    RECT r;
    frame.GetClientRect(&r);
    ::InflateRect(&r, -1, -1);
    if (!mColorBox.varies || !mColorBox.allowVaries)
      fillCell(dc, r, paletteColor(swatchColor()));
    return;
  }
  RECT mine;
  frame.GetWindowRect(&mine);
  ScreenToClient(&mine);
  for (int color = 1; color < 256; ++color) {
    const RECT& cell = mCellRects[static_cast<std::size_t>(color)];
    RECT overlap;
    if (::IntersectRect(&overlap, &cell, &mine))
      fillCell(dc, local(cell), paletteColor(color));
  }
}

LRESULT QorUiPpColor::Frame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
  if (message == WM_PAINT && page) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(m_hWnd, &paint);
    page->paintFrame(*this, dc);
    EndPaint(m_hWnd, &paint);
    return 0;
  }
  if (message == WM_LBUTTONDOWN && page) {
    POINT point = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    ::MapWindowPoints(m_hWnd, page->m_hWnd, &point, 1);
    if (const int color = page->colorAt(point); color > 0)
      page->selectColor(color);
    return 0;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}

void QorUiPpColor::selectColor(int color)
{
  mColor = color;
  mColorBox.setValue(color, true);
  mColorBox.showValue(nullptr);
  showSwatch();
}

void QorUiPpColor::showSwatch()
{
  if (mFrames[kSwatchFrame].GetSafeHwnd())
    ::InvalidateRect(mFrames[kSwatchFrame].m_hWnd, nullptr, TRUE);
}

BOOL QorUiPpColor::OnSetActive()
{
  const BOOL result = QorUiPpObject::OnSetActive();
  if (!(mColorBox.allowVaries && mColorBox.varies)) {
    mColorBox.showValue(nullptr);
    showSwatch();
  }
  return result;
}

LRESULT QorUiPpColor::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
  if (message == kColorEntered) {
    selectColor(static_cast<int>(mColorBox.value()));
    return 0;
  }
  if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED &&
      (LOWORD(wParam) == kByBlock || LOWORD(wParam) == kByLayer)) {
    if (mAllowByBlockByLayer)
      selectColor(LOWORD(wParam) == kByBlock ? kByBlockColor : kByLayerColor);
    return 0;
  }
  return QorUiPpObject::WindowProc(message, wParam, lParam);
}
