// QorCellTestCanvas.h - a white memory canvas the cell tests draw cells on.
#pragma once

#include <vector>

#include "KyWinGdi.h"

/// A white memory canvas with the dialog font and black text.
struct CellCanvas {
  explicit CellCanvas(int width = 160, int height = 20)
      : width(width), height(height), dc(CreateCompatibleDC(nullptr)),
        bitmap(CreateBitmap(width, height, 1, 32, nullptr))
  {
    old = SelectObject(dc, bitmap);
    SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    RECT all = {0, 0, width, height};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SetBkMode(dc, TRANSPARENT);
  }
  ~CellCanvas()
  {
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
  }
  std::vector<COLORREF> pixels() const
  {
    std::vector<COLORREF> out;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x)
        out.push_back(GetPixel(dc, x, y));
    return out;
  }
  bool blank() const
  {
    for (COLORREF p : pixels())
      if (p != RGB(255, 255, 255))
        return false;
    return true;
  }
  int width, height;
  HDC dc;
  HBITMAP bitmap;
  HGDIOBJ old;
};
