// QorJustifyImages.cpp - justification pictures drawn once: a frame with the
// justified point marked in it.
#include "QorJustifyImages.h"

#include <functional>

#include "KyWinGdi.h"

namespace {

constexpr int kSide = 16;

/// What a picture shows.
enum class Mark { kPoint, kWhole, kMixed, kNone };

void fill(HDC dc, RECT r, COLORREF color)
{
  HBRUSH brush = CreateSolidBrush(color);
  FillRect(dc, &r, brush);
  DeleteObject(brush);
}

/// The frame, then the mark: a 4-pixel square at (column, row) of a 3 by 3
/// grid for a point, the frame filled for the whole, a bar for the mixed
/// value, nothing for the empty choice.
void drawPicture(HDC dc, Mark mark, int column, int row)
{
  fill(dc, {0, 0, kSide, kSide}, RGB(255, 255, 255));
  HBRUSH frame = CreateSolidBrush(RGB(96, 96, 96));
  RECT box = {1, 1, kSide - 1, kSide - 1};
  FrameRect(dc, &box, frame);
  DeleteObject(frame);
  switch (mark) {
  case Mark::kPoint: {
    const int x = 2 + column * 5, y = 2 + row * 5;
    fill(dc, {x, y, x + 4, y + 4}, RGB(0, 0, 160));
    break;
  }
  case Mark::kWhole:
    fill(dc, {3, 3, kSide - 3, kSide - 3}, RGB(160, 160, 224));
    break;
  case Mark::kMixed:
    fill(dc, {3, 7, kSide - 3, 9}, RGB(160, 0, 0));
    break;
  case Mark::kNone:
    break;
  }
}

HIMAGELIST makeList(int count, const std::function<void(HDC, int)>& draw)
{
  HIMAGELIST list = ImageList_Create(kSide, kSide, ILC_COLOR32, count, 1);
  HDC dc = CreateCompatibleDC(nullptr);
  for (int code = 0; code < count; ++code) {
    HBITMAP picture = CreateCompatibleBitmap(dc, kSide, kSide);
    HGDIOBJ old = SelectObject(dc, picture);
    draw(dc, code);
    SelectObject(dc, old);
    ImageList_Add(list, picture, nullptr);
    DeleteObject(picture);
  }
  DeleteDC(dc);
  return list;
}

} // namespace

HIMAGELIST qorJustifyImageList()
{
  // Each set of five: three points along its line (the middle row for set
  // 0, the top row for set 1, the middle column for set 2), the style's own,
  // the mixed value.
  static const HIMAGELIST list = makeList(16, [](HDC dc, int code) {
    const int set = code / 5, position = code % 5;
    if (code == 15)
      drawPicture(dc, Mark::kNone, 0, 0);
    else if (position == 3)
      drawPicture(dc, Mark::kWhole, 0, 0);
    else if (position == 4)
      drawPicture(dc, Mark::kMixed, 0, 0);
    else if (set == 2)
      drawPicture(dc, Mark::kPoint, 1, position);
    else
      drawPicture(dc, Mark::kPoint, position, set == 0 ? 1 : 0);
  });
  return list;
}

HIMAGELIST qorGridJustifyImageList()
{
  static const HIMAGELIST list = makeList(12, [](HDC dc, int code) {
    const Mark marks[] = {Mark::kWhole, Mark::kMixed, Mark::kNone};
    if (code < 9)
      drawPicture(dc, Mark::kPoint, code % 3, code / 3);
    else
      drawPicture(dc, marks[code - 9], 0, 0);
  });
  return list;
}
