// KyWinGdiTypes.h - the drawing interface's types and constants: colours,
// object handles, logical fonts, bitmaps and the flags the family passes.
#pragma once
#include <cstdint>

#include "KyWinTypes.h"

using WORD = std::uint16_t;
using BOOL = int;
using INT_PTR = std::intptr_t;
using UINT_PTR = std::uintptr_t;
using LONG_PTR = std::intptr_t;
using COLORREF = DWORD;
using HANDLE = void*;
using HGDIOBJ = void*;

using HDC = struct KyWinDcHandle*;
using HPEN = struct KyWinPenHandle*;
using HBRUSH = struct KyWinBrushHandle*;
using HFONT = struct KyWinFontHandle*;
using HBITMAP = struct KyWinBitmapHandle*;
using HRGN = struct KyWinRegionHandle*;
using HPALETTE = struct KyWinPaletteHandle*;
using HICON = struct KyWinIconHandle*;
using HCURSOR = HICON;

inline constexpr BOOL TRUE = 1;
inline constexpr BOOL FALSE = 0;

// Red sits in the lowest byte and blue in the third: RGB(10, 36, 106) is 0x6A240A. Each part is
// cut to 8 bits, so 256 becomes 0 instead of spilling into its neighbour. The picture library's
// ARGB values have red and blue the other way round.
constexpr COLORREF RGB(int r, int g, int b)
{
  return static_cast<COLORREF>((r & 0xff) | ((g & 0xff) << 8) | ((b & 0xff) << 16));
}
constexpr BYTE GetRValue(COLORREF c)
{
  return static_cast<BYTE>(c & 0xff);
}
constexpr BYTE GetGValue(COLORREF c)
{
  return static_cast<BYTE>((c >> 8) & 0xff);
}
constexpr BYTE GetBValue(COLORREF c)
{
  return static_cast<BYTE>((c >> 16) & 0xff);
}
// RGB leaves the top byte zero, so no colour it builds can equal this value.
// GetNearestPaletteIndex returns it for a bad handle as well.
inline constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;

struct SIZE {
  LONG cx = 0;
  LONG cy = 0;
};

// Object types, as GetObjectType answers them.
inline constexpr DWORD OBJ_PEN = 1;
// The kinds start at 1, which leaves 0 free for GetObjectType to say that there is no such object.
inline constexpr DWORD OBJ_BRUSH = 2;
inline constexpr DWORD OBJ_DC = 3;
inline constexpr DWORD OBJ_PAL = 5;
inline constexpr DWORD OBJ_FONT = 6;
inline constexpr DWORD OBJ_BITMAP = 7;
inline constexpr DWORD OBJ_REGION = 8;
// A second kind of device context. Code that singles out contexts must test for this and OBJ_DC
// together, as DeleteObject does, before it casts to KyGdiDc.
inline constexpr DWORD OBJ_MEMDC = 10;

// Stock objects.
inline constexpr int WHITE_BRUSH = 0;
inline constexpr int LTGRAY_BRUSH = 1;
inline constexpr int GRAY_BRUSH = 2;
inline constexpr int DKGRAY_BRUSH = 3;
inline constexpr int BLACK_BRUSH = 4;
inline constexpr int NULL_BRUSH = 5;
// The same number, hence the very same stock brush.
inline constexpr int HOLLOW_BRUSH = NULL_BRUSH;
inline constexpr int WHITE_PEN = 6;
inline constexpr int BLACK_PEN = 7;
inline constexpr int NULL_PEN = 8;
inline constexpr int ANSI_VAR_FONT = 12;
inline constexpr int SYSTEM_FONT = 13;
inline constexpr int DEFAULT_PALETTE = 15;
// The highest stock index. StockObjects holds 18 slots, 0 to 17, so a larger constant needs a
// larger array there.
inline constexpr int DEFAULT_GUI_FONT = 17;

// Pens and brushes.
inline constexpr int PS_SOLID = 0;
inline constexpr int PS_DASH = 1;
inline constexpr int PS_DOT = 2;
inline constexpr int PS_NULL = 5;
inline constexpr UINT BS_SOLID = 0;
inline constexpr UINT BS_NULL = 1;
inline constexpr UINT BS_PATTERN = 3;

// GetObject copies this structure out byte for byte, as it does the brush and font ones, so a
// change of layout changes what callers receive.
struct LOGPEN {
  UINT lopnStyle = PS_SOLID;
  // A point although a pen has a single width: makePen fills x and doesn't set y.
  POINT lopnWidth;
  COLORREF lopnColor = 0;
};
struct LOGBRUSH {
  UINT lbStyle = BS_SOLID;
  COLORREF lbColor = 0;
  std::uintptr_t lbHatch = 0;
};

// Logical fonts. Every face name maps onto the one shipped face; the height
// is a cell height when positive, a character height when negative.
inline constexpr int LF_FACESIZE = 32;
inline constexpr LONG FW_NORMAL = 400;
inline constexpr LONG FW_BOLD = 700;
inline constexpr BYTE DEFAULT_CHARSET = 1;
inline constexpr BYTE VARIABLE_PITCH = 2;
inline constexpr BYTE FF_SWISS = 0x20;
// The defaults matter: StockObjects and CreateFont declare one and set only some of the fields,
// relying on the rest being zero or normal weight.
struct LOGFONT {
  LONG lfHeight = 0;
  LONG lfWidth = 0;
  LONG lfEscapement = 0;
  LONG lfOrientation = 0;
  LONG lfWeight = FW_NORMAL;
  BYTE lfItalic = 0;
  BYTE lfUnderline = 0;
  BYTE lfStrikeOut = 0;
  BYTE lfCharSet = 0;
  BYTE lfOutPrecision = 0;
  BYTE lfClipPrecision = 0;
  BYTE lfQuality = 0;
  BYTE lfPitchAndFamily = 0;
  // Room for 31 characters and the terminator. The zero fill is what keeps a name cut short by
  // CreateFont terminated.
  char lfFaceName[LF_FACESIZE] = {};
};
using LOGFONTA = LOGFONT;

struct TEXTMETRIC {
  LONG tmHeight = 0;
  LONG tmAscent = 0;
  LONG tmDescent = 0;
  // Part of tmHeight, which is ascent plus descent.
  LONG tmInternalLeading = 0;
  // Extra space between lines, not counted in tmHeight.
  LONG tmExternalLeading = 0;
  LONG tmAveCharWidth = 0;
  LONG tmMaxCharWidth = 0;
  LONG tmWeight = 0;
};

// Bitmaps. Device-independent bitmaps are bottom-up when biHeight > 0.
struct BITMAP {
  LONG bmType = 0;
  LONG bmWidth = 0;
  LONG bmHeight = 0;
  // Bytes in one row, rounded up to a whole 16-bit word by GetObject.
  LONG bmWidthBytes = 0;
  WORD bmPlanes = 1;
  WORD bmBitsPixel = 0;
  // Stays null unless the bitmap is a DIB section.
  void* bmBits = nullptr;
};
// Blue comes first here, while PALETTEENTRY starts with red; copying one onto the other byte by
// byte would swap the two colours.
struct RGBQUAD {
  BYTE rgbBlue = 0;
  BYTE rgbGreen = 0;
  BYTE rgbRed = 0;
  BYTE rgbReserved = 0;
};
inline constexpr DWORD BI_RGB = 0;
inline constexpr DWORD BI_RLE8 = 1;
inline constexpr DWORD BI_RLE4 = 2;
inline constexpr DWORD BI_BITFIELDS = 3;
/// The older, smaller header of device-independent bitmaps; its colours are three bytes each.
struct BITMAPCOREHEADER {
  // The structure states its own size, which lets a reader tell the headers apart by their first
  // four bytes: 12 here, 40 for BITMAPINFOHEADER.
  DWORD bcSize = sizeof(BITMAPCOREHEADER);
  WORD bcWidth = 0;
  WORD bcHeight = 0;
  WORD bcPlanes = 1;
  WORD bcBitCount = 0;
};
// Four bytes and four 2-byte fields make 12; padding or an added field would break the layout and
// stops the build here.
static_assert(sizeof(BITMAPCOREHEADER) == 12);
struct BITMAPINFOHEADER {
  DWORD biSize = sizeof(BITMAPINFOHEADER);
  LONG biWidth = 0;
  // A negative height means rows run from top to bottom; the picture library passes one to get
  // rows in its own order.
  LONG biHeight = 0;
  WORD biPlanes = 1;
  WORD biBitCount = 0;
  DWORD biCompression = BI_RGB;
  DWORD biSizeImage = 0;
  LONG biXPelsPerMeter = 0;
  LONG biYPelsPerMeter = 0;
  // Zero stands for the full table of the bit depth, such as 256 colours at 8 bits.
  DWORD biClrUsed = 0;
  DWORD biClrImportant = 0;
};
/// A header followed by its colour table (up to 256 entries for 1 to 8 bits).
struct BITMAPINFO {
  BITMAPINFOHEADER bmiHeader;
  // Sized for the largest table, so a plain local variable has room for the colours of any depth
  // up to 8 bits.
  RGBQUAD bmiColors[256];
};
inline constexpr UINT DIB_RGB_COLORS = 0;
inline constexpr DWORD CBM_INIT = 4;

// Raster operations.
inline constexpr DWORD SRCCOPY = 0x00CC0020;
// The third byte of each code is a truth table over source 0xCC and destination 0xAA: or-ing them
// gives 0xEE here, and-ing gives the 0x88 of SRCAND, and exclusive-or the 0x66 of SRCINVERT.
inline constexpr DWORD SRCPAINT = 0x00EE0086;
inline constexpr DWORD SRCAND = 0x008800C6;
inline constexpr DWORD SRCINVERT = 0x00660046;
inline constexpr DWORD SRCERASE = 0x00440328;
inline constexpr DWORD NOTSRCCOPY = 0x00330008;
inline constexpr DWORD NOTSRCERASE = 0x001100A6;
inline constexpr DWORD MERGEPAINT = 0x00BB0226;
inline constexpr DWORD PATCOPY = 0x00F00021;
inline constexpr DWORD PATINVERT = 0x005A0049;
inline constexpr DWORD DSTINVERT = 0x00550009;
inline constexpr DWORD BLACKNESS = 0x00000042;
inline constexpr DWORD WHITENESS = 0x00FF0062;

// Text drawing.
inline constexpr int TRANSPARENT = 1;
inline constexpr int OPAQUE = 2;
inline constexpr UINT ETO_OPAQUE = 0x0002;
inline constexpr UINT ETO_CLIPPED = 0x0004;
inline constexpr UINT TA_LEFT = 0;
inline constexpr UINT TA_TOP = 0;
inline constexpr UINT TA_RIGHT = 2;
// Contains the bit of TA_RIGHT, so centring must be found by masking with 6 and comparing; testing
// for bit 2 alone would take centred text for right-aligned.
inline constexpr UINT TA_CENTER = 6;
inline constexpr UINT TA_BOTTOM = 8;
// Contains the bit of TA_BOTTOM in the same way: 24 is 16 + 8.
inline constexpr UINT TA_BASELINE = 24;

// Top and left are zero and can't be tested with a mask; they hold when the centre, right and
// bottom flags are absent.
inline constexpr UINT DT_TOP = 0x0000;
inline constexpr UINT DT_LEFT = 0x0000;
inline constexpr UINT DT_CENTER = 0x0001;
inline constexpr UINT DT_RIGHT = 0x0002;
inline constexpr UINT DT_VCENTER = 0x0004;
inline constexpr UINT DT_BOTTOM = 0x0008;
inline constexpr UINT DT_WORDBREAK = 0x0010;
inline constexpr UINT DT_SINGLELINE = 0x0020;
inline constexpr UINT DT_EXPANDTABS = 0x0040;
inline constexpr UINT DT_NOCLIP = 0x0100;
inline constexpr UINT DT_EXTERNALLEADING = 0x0200;
inline constexpr UINT DT_CALCRECT = 0x0400;
inline constexpr UINT DT_NOPREFIX = 0x0800;
inline constexpr UINT DT_PATH_ELLIPSIS = 0x4000;
inline constexpr UINT DT_END_ELLIPSIS = 0x8000;
inline constexpr UINT DT_MODIFYSTRING = 0x10000;
inline constexpr UINT DT_WORD_ELLIPSIS = 0x40000;
inline constexpr UINT DT_HIDEPREFIX = 0x100000;

// Edges and frame controls.
inline constexpr UINT BDR_RAISEDOUTER = 0x0001;
inline constexpr UINT BDR_SUNKENOUTER = 0x0002;
inline constexpr UINT BDR_RAISEDINNER = 0x0004;
inline constexpr UINT BDR_SUNKENINNER = 0x0008;
// An edge is two nested lines, so each style joins one outer and one inner flag. Raised and sunken
// use the same direction twice, while etched and bump mix them to look like a groove or a ridge.
inline constexpr UINT EDGE_RAISED = BDR_RAISEDOUTER | BDR_RAISEDINNER;
inline constexpr UINT EDGE_SUNKEN = BDR_SUNKENOUTER | BDR_SUNKENINNER;
inline constexpr UINT EDGE_ETCHED = BDR_SUNKENOUTER | BDR_RAISEDINNER;
inline constexpr UINT EDGE_BUMP = BDR_RAISEDOUTER | BDR_SUNKENINNER;
inline constexpr UINT BF_LEFT = 0x0001;
inline constexpr UINT BF_TOP = 0x0002;
inline constexpr UINT BF_RIGHT = 0x0004;
inline constexpr UINT BF_BOTTOM = 0x0008;
inline constexpr UINT BF_RECT = 0x000F;
inline constexpr UINT BF_ADJUST = 0x2000;
inline constexpr UINT DFC_BUTTON = 4;
// Zero, so a check box is what remains when no other button kind is set.
inline constexpr UINT DFCS_BUTTONCHECK = 0x0000;
inline constexpr UINT DFCS_BUTTONRADIO = 0x0004;
inline constexpr UINT DFCS_BUTTONPUSH = 0x0010;
inline constexpr UINT DFCS_INACTIVE = 0x0100;
inline constexpr UINT DFCS_PUSHED = 0x0200;
inline constexpr UINT DFCS_CHECKED = 0x0400;

// Regions.
inline constexpr int RGN_AND = 1;
inline constexpr int RGN_OR = 2;
inline constexpr int RGN_XOR = 3;
inline constexpr int RGN_DIFF = 4;
// Takes the first source alone; CombineRgn doesn't look at the second.
inline constexpr int RGN_COPY = 5;
// Zero, so it reads as false, while the three kinds of region below are all nonzero.
inline constexpr int ERROR = 0;
inline constexpr int NULLREGION = 1;
inline constexpr int SIMPLEREGION = 2;
inline constexpr int COMPLEXREGION = 3;

// Palettes.
struct PALETTEENTRY {
  BYTE peRed = 0;
  BYTE peGreen = 0;
  BYTE peBlue = 0;
  // Not part of the colour: the nearest-colour search doesn't look at it.
  BYTE peFlags = 0;
};
struct LOGPALETTE {
  WORD palVersion = 0x300;
  WORD palNumEntries = 0;
  // A fixed 256 places, of which palNumEntries says how many count; CreatePalette reads no further
  // than that.
  PALETTEENTRY palPalEntry[256];
};
