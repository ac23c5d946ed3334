// QorUiDrawHelpers.h - the small drawing jobs the family's owner-drawn
// controls share: cell text with selection colours and an end ellipsis, an
// icon before text, text on its side, colour swatches and names, contrasting
// colours, transparent and embossed bitmaps, a triangle marker, an inverted
// tracking frame and bitmaps turned by a right angle. Each call makes and
// frees its own GDI objects; colours are 0x00BBGGRR.
#pragma once
#include <array>
#include <string>

#include "KyAfxControls.h"
#include "KyAfxFrame.h"
#include "KyCmColor.h"

/// Single line, external leading, no prefix; an end ellipsis when asked.
UINT qorTextDrawFormat(bool endEllipsis);

/// The cell's background filled and its text (cleaned up and trimmed) drawn
/// 2 pixels in from each side, in the selection colours when selected.
bool qorDrawItemText(CDC* dc, const RECT& rect, const std::string& text, HFONT font, bool selected,
                     bool endEllipsis);
/// The size that text takes (plus 2 each way with the margin); 0 by 0
/// without a device context or text.
SIZE qorMeasureItemText(CDC* dc, const RECT& rect, const std::string& text, HFONT font,
                        bool endEllipsis, bool addMargin);

/// The first picture's size, or the small-icon size without pictures; the
/// margin adds 4 across, and 4 down where the rectangle has room.
SIZE qorImageListIconSize(CImageList* images, const RECT& rect, bool addMargin);
/// Draws picture `index` 2 pixels in (blended half with the highlight when
/// asked); answers the width used, picture or not, so that text aligns.
int qorImageListDrawIcon(CDC* dc, const RECT& rect, CImageList* images, int index, bool blended);
/// Icon then text, drawn off screen and copied in at once.
bool qorDrawIconAndText(CDC* dc, RECT rect, const std::string& text, int index, CImageList* images,
                        HFONT font, bool selected, bool endEllipsis);
SIZE qorMeasureIconAndText(CDC* dc, const RECT& rect, const std::string& text, CImageList* images,
                           HFONT font, bool endEllipsis, bool addMargin);

/// The text, or as much of it as fits with "..." after it.
std::string qorFitTextWithEllipsis(CDC* dc, int maxWidth, const std::string& text);
/// Text on its side in the rectangle: reading upwards or downwards.
void qorDrawVerticalText(CDC* dc, const RECT& rect, const std::string& text, bool upward,
                         UINT format);

/// A copy of the bitmap turned 90 (clockwise) or 270 degrees, pixel for
/// pixel in its own depth; any other angle transposes it. The caller owns
/// it; null when it can't be made.
HBITMAP qorRotateBitmap(HBITMAP bitmap, int angle);

/// Darker by `amount` for a light colour, lighter for a dark one.
COLORREF qorContrastColor(COLORREF color, int amount);
/// A filled triangle at the rectangle's left (pointing left) or right
/// (pointing right); the rectangle keeps what is left beside it.
void qorDrawTriangleMarker(CDC* dc, RECT& rect, COLORREF color, bool atLeft);

/// A size-by-size swatch of the colour with a black border, or the white
/// swatch with red, green and blue bands; what `bitmap` held is freed.
bool qorMakeColorSwatch(HBITMAP& bitmap, KyCmColor color, bool threeBands, CDC* dc, int size);
/// By colour index; 256 gives the banded swatch.
bool qorMakeColorIndexSwatch(HBITMAP& bitmap, int colorIndex, CDC* dc, int size);

/// The text ids of the names of colour indexes 0 to 7.
extern const std::array<unsigned, 8> kQorColorNameIds;
/// "Red" for 1, a numbered name for 8 to 255, the name of none otherwise.
std::string qorColorIndexName(int colorIndex);
/// The index of a colour's name (any case) or number 0 to 256; -1 otherwise.
int qorColorIndexFromName(const std::string& name);

/// The source region drawn with every pixel of the transparent colour left
/// as the destination had it.
void qorDrawTransparentBitmap(HDC dest, int x, int y, int width, int height, HBITMAP bitmap,
                              int sourceX, int sourceY, COLORREF transparent, HPALETTE palette);
/// The source region drawn embossed, as a disabled control shows it; 0 when
/// no memory device context could be made.
int qorDrawDisabledBitmap(HDC dest, int x, int y, int width, int height, HBITMAP bitmap,
                          int sourceX, int sourceY);
/// Inverts a frame of the rectangle's size on the window (its own size when
/// none is given); a second call takes it away again.
void qorDrawInvertedFrame(HWND window, const RECT* rect);

/// A cursor of the base icon with the opaque pixels of a monochrome overlay
/// icon drawn over it (the base's hot spot); the base itself when the
/// overlay is not monochrome or either can't be read. The caller owns a
/// cursor made here.
HCURSOR qorMakeOverlayCursor(HICON base, HICON overlay);
