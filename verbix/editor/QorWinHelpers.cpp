// QorWinHelpers.cpp - files, monitors, bitmaps, lists, texts and the shell.
#include "QorWinHelpers.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "KyAfxFile.h"
#include "KyAfxFileDialog.h"
#include "KyComMoniker.h"
#include "KyComObject.h"
#include "KyEdUi.h"
#include "KyRxHost.h"
#include "KyWinMonitor.h"
#include "KyWinPaint.h"
#include "KyWinResources.h"
#include "QorResourceManager.h"
#include "QorShortcuts.h"
#include "QorStrList.h"
#include "QorVerbixApp.h"

namespace {

constexpr DWORD kInfoHeaderSize = sizeof(BITMAPINFOHEADER);
constexpr int kDibNullHandle = 20;
constexpr int kDibUnlockable = 3;
constexpr int kDibUnwritable = 4;
constexpr unsigned kCantOpen = 11713;

/// Bytes of a bitmap's bits: whole 32-bit words a row.
DWORD imageSize(LONG width, WORD bitCount, LONG height)
{
  const std::int64_t row = (static_cast<std::int64_t>(width) * bitCount + 31) / 32 * 4;
  return static_cast<DWORD>(row * (height < 0 ? -height : height));
}

struct GlobalFreer {
  void operator()(HGLOBAL block) const { GlobalFree(block); }
};
/// Owns a global block until it is handed on.
using GlobalPtr = std::unique_ptr<std::remove_pointer_t<HGLOBAL>, GlobalFreer>;

/// Locks a global block for a scope.
class Locked {
public:
  explicit Locked(HGLOBAL block) : mBlock(block), mBytes(static_cast<BYTE*>(GlobalLock(block))) {}
  ~Locked()
  {
    if (mBytes)
      GlobalUnlock(mBlock);
  }
  Locked(const Locked&) = delete;
  Locked& operator=(const Locked&) = delete;
  BYTE* bytes() const { return mBytes; }
  BITMAPINFOHEADER* header() const { return reinterpret_cast<BITMAPINFOHEADER*>(mBytes); }

private:
  HGLOBAL mBlock;
  BYTE* mBytes;
};

/// A DC compatible with the screen, with a palette selected and realised.
class ScreenDc {
public:
  explicit ScreenDc(HPALETTE palette) : mDc(CreateCompatibleDC(nullptr))
  {
    if (palette) {
      mOldPalette = SelectPalette(mDc, palette, FALSE);
      RealizePalette(mDc);
    }
  }
  ~ScreenDc()
  {
    if (mOldPalette)
      SelectPalette(mDc, mOldPalette, FALSE);
    DeleteDC(mDc);
  }
  ScreenDc(const ScreenDc&) = delete;
  ScreenDc& operator=(const ScreenDc&) = delete;
  HDC get() const { return mDc; }

private:
  HDC mDc;
  HPALETTE mOldPalette = nullptr;
};

/// A window's DC with a font selected for a scope.
class FontDc {
public:
  FontDc(HWND window, HFONT font) : mWindow(window), mDc(GetDC(window))
  {
    if (mDc && font)
      mOldFont = SelectObject(mDc, font);
  }
  ~FontDc()
  {
    if (mOldFont)
      SelectObject(mDc, mOldFont);
    if (mDc)
      ReleaseDC(mWindow, mDc);
  }
  FontDc(const FontDc&) = delete;
  FontDc& operator=(const FontDc&) = delete;
  int width(const char* text) const
  {
    SIZE size;
    return mDc && GetTextExtentPoint32(mDc, text ? text : "", -1, &size) ? size.cx : 0;
  }
  HDC get() const { return mDc; }

private:
  HWND mWindow;
  HDC mDc;
  HGDIOBJ mOldFont = nullptr;
};

void monitorRect(HMONITOR monitor, RECT* rect, bool workArea)
{
  SetRectEmpty(rect);
  MONITORINFO info;
  if (monitor && GetMonitorInfoA(monitor, &info))
    *rect = workArea ? info.rcWork : info.rcMonitor;
  else
    qorGetWorkArea(rect);
}

void oneCharacterOr(LCTYPE type, const char* fallback, std::string& out)
{
  std::string text;
  out = qorGetLocaleText(type, text) && text.size() == 1 ? text : fallback;
}

/// The resource message telling why the shell could not open a file.
unsigned openFailureMessage(std::intptr_t result)
{
  switch (result) {
  case 0:
  case 8:
    return 11825;
  case 2:
  case 3:
    return 11753;
  case 5:
    return 11698;
  case 26:
    return 11843;
  case 27:
  case 31:
    return 11817;
  default:
    return 11869;
  }
}

} // namespace

std::uint64_t qorGetFileSize(const char* path)
{
  CFile file;
  if (!path || !file.Open(path, CFile::modeRead))
    return 0;
  return file.GetLength();
}

BOOL qorGetWorkArea(RECT* rect)
{
  if (!rect)
    return FALSE;
  if (GetSystemMetrics(SM_CMONITORS) < 2)
    return SystemParametersInfoA(SPI_GETWORKAREA, 0, rect, 0);
  rect->left = GetSystemMetrics(SM_XVIRTUALSCREEN);
  rect->top = GetSystemMetrics(SM_YVIRTUALSCREEN);
  rect->right = rect->left + GetSystemMetrics(SM_CXVIRTUALSCREEN);
  rect->bottom = rect->top + GetSystemMetrics(SM_CYVIRTUALSCREEN);
  return TRUE;
}

void qorGetMonitorRectAtPoint(POINT point, RECT* rect, bool workArea)
{
  if (rect)
    monitorRect(MonitorFromPoint(point, MONITOR_DEFAULTTONULL), rect, workArea);
}

void qorGetMonitorRectOfRect(const RECT* of, RECT* rect, bool workArea)
{
  if (rect)
    monitorRect(MonitorFromRect(of, MONITOR_DEFAULTTONULL), rect, workArea);
}

WORD qorDibNumColors(const void* header)
{
  if (!header)
    return 0;
  const auto* info = static_cast<const BITMAPINFOHEADER*>(header);
  WORD bitCount = 0;
  if (info->biSize == sizeof(BITMAPCOREHEADER)) {
    bitCount = static_cast<const BITMAPCOREHEADER*>(header)->bcBitCount;
  } else {
    if (info->biClrUsed != 0)
      return static_cast<WORD>(info->biClrUsed);
    bitCount = info->biBitCount;
  }
  switch (bitCount) {
  case 1:
    return 2;
  case 4:
    return 16;
  case 8:
    return 256;
  default:
    return 0;
  }
}

WORD qorDibPaletteSize(const void* header)
{
  if (!header)
    return 0;
  const bool core =
      static_cast<const BITMAPINFOHEADER*>(header)->biSize == sizeof(BITMAPCOREHEADER);
  return static_cast<WORD>(qorDibNumColors(header) * (core ? 3 : sizeof(RGBQUAD)));
}

HGLOBAL qorBitmapToDib(HBITMAP bitmap, DWORD compression, WORD bitCount, HPALETTE palette)
{
  BITMAP bm;
  if (!bitmap || !GetObject(bitmap, sizeof bm, &bm))
    return nullptr;
  if (!palette)
    palette = static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE));
  BITMAPINFOHEADER header;
  header.biWidth = bm.bmWidth;
  header.biHeight = bm.bmHeight;
  header.biBitCount = bitCount ? bitCount : static_cast<WORD>(bm.bmPlanes * bm.bmBitsPixel);
  header.biCompression = compression;
  const std::size_t front = kInfoHeaderSize + qorDibPaletteSize(&header);
  const ScreenDc dc(palette);
  const auto lines = static_cast<UINT>(bm.bmHeight);
  {
    const GlobalPtr formatOnly(GlobalAlloc(GHND, front));
    const Locked block(formatOnly.get());
    if (!block.bytes())
      return nullptr;
    std::memcpy(block.bytes(), &header, sizeof header);
    auto* info = reinterpret_cast<BITMAPINFO*>(block.bytes());
    if (!GetDIBits(dc.get(), bitmap, 0, lines, nullptr, info, DIB_RGB_COLORS))
      return nullptr;
    header = info->bmiHeader;
  }
  DWORD size = header.biSizeImage;
  if (size == 0) {
    size = imageSize(header.biWidth, header.biBitCount, header.biHeight);
    if (compression != BI_RGB)
      size += size / 2;
  }
  GlobalPtr dib(GlobalAlloc(GHND, front + size));
  {
    const Locked block(dib.get());
    if (!block.bytes())
      return nullptr;
    std::memcpy(block.bytes(), &header, sizeof header);
    if (!GetDIBits(dc.get(), bitmap, 0, lines, block.bytes() + front,
                   reinterpret_cast<BITMAPINFO*>(block.bytes()), DIB_RGB_COLORS))
      return nullptr;
  }
  return dib.release();
}

HBITMAP qorDibToBitmap(HGLOBAL dib, HPALETTE palette)
{
  const Locked block(dib);
  if (!block.bytes())
    return nullptr;
  const BITMAPINFOHEADER* header = block.header();
  // The bits must lie inside the block, whatever its header claims.
  const std::uint64_t bits = imageSize(header->biWidth, header->biBitCount, header->biHeight);
  if (GlobalSize(dib) < kInfoHeaderSize || header->biSize != kInfoHeaderSize ||
      std::uint64_t(kInfoHeaderSize) + qorDibPaletteSize(header) + bits > GlobalSize(dib))
    return nullptr;
  const ScreenDc dc(palette);
  return CreateDIBitmap(dc.get(), header, CBM_INIT,
                        block.bytes() + header->biSize + qorDibPaletteSize(header),
                        reinterpret_cast<const BITMAPINFO*>(header), DIB_RGB_COLORS);
}

int qorSaveDib(const char* fileName, HGLOBAL dib)
{
  if (!dib)
    return kDibNullHandle;
  const Locked block(dib);
  if (!block.bytes())
    return kDibUnlockable;
  BITMAPINFOHEADER* header = block.header();
  if (GlobalSize(dib) < kInfoHeaderSize || header->biSize != kInfoHeaderSize)
    return 0;
  const DWORD front = kInfoHeaderSize + qorDibPaletteSize(header);
  DWORD bits = header->biSizeImage;
  if (header->biCompression != BI_RLE8 && header->biCompression != BI_RLE4) {
    bits = imageSize(header->biWidth, header->biBitCount, header->biHeight);
    header->biSizeImage = bits;
  }
  // A damaged header must not send bytes from beyond the block to the file.
  if (std::uint64_t(front) + bits > GlobalSize(dib))
    return kDibUnwritable;
  CFile file;
  if (!fileName || !file.Open(fileName, CFile::modeCreate | CFile::modeWrite))
    return kDibUnwritable;
  BYTE fileHeader[14] = {'B', 'M'};
  const DWORD total = 14 + front + bits, offset = 14 + front;
  std::memcpy(fileHeader + 2, &total, 4);
  std::memcpy(fileHeader + 10, &offset, 4);
  try {
    file.Write(fileHeader, sizeof fileHeader);
    file.Write(block.bytes(), front + bits);
  } catch (const CFileException&) {
    return kDibUnwritable;
  }
  return 0;
}

HGLOBAL qorCopyDib(const BITMAPINFOHEADER* packed)
{
  if (!packed)
    return nullptr;
  const DWORD bits = packed->biSizeImage
                         ? packed->biSizeImage
                         : imageSize(packed->biWidth, packed->biBitCount, packed->biHeight);
  const std::size_t size = packed->biSize + qorDibPaletteSize(packed) + std::size_t(bits);
  GlobalPtr copy(GlobalAlloc(GHND, size));
  {
    const Locked block(copy.get());
    if (!block.bytes())
      return nullptr;
    std::memcpy(block.bytes(), packed, size);
  }
  return copy.release();
}

void qorFillListBox(const QorStrList& strings, CListBox& listBox, int selection)
{
  listBox.ResetContent();
  for (const QorRmCString& text : strings)
    listBox.AddString(text.c_str());
  if (!strings.isEmpty())
    listBox.SetCurSel(selection);
}

void qorFillComboBox(const QorStrList& strings, CComboBox& comboBox, int selection)
{
  comboBox.ResetContent();
  HWND view = kyedGetDrawingView();
  const int dropped = comboBox.GetDroppedWidth();
  const bool widen = view && dropped > 0;
  int widest = dropped;
  {
    const FontDc dc(widen ? view : nullptr, nullptr);
    for (const QorRmCString& text : strings) {
      comboBox.AddString(text.c_str());
      if (widen)
        widest = std::max(widest, dc.width(text.c_str()) + 10);
    }
  }
  if (widen)
    comboBox.SetDroppedWidth(static_cast<UINT>(widest));
  if (!strings.isEmpty())
    comboBox.SetCurSel(selection);
}

int qorFindListItem(CListCtrl& list, const char* text, int start)
{
  if (!text)
    return -1;
  LVFINDINFO find;
  find.flags = LVFI_STRING;
  find.psz = text;
  return list.FindItem(&find, start);
}

BOOL qorSelectListItem(CListCtrl& list, int index)
{
  constexpr UINT kChosen = LVIS_SELECTED | LVIS_FOCUSED;
  if (index != -1) {
    list.EnsureVisible(index, FALSE);
    return list.SetItemState(index, kChosen, kChosen);
  }
  BOOL cleared = TRUE;
  for (int item = list.GetNextItem(-1, LVNI_SELECTED); item != -1;
       item = list.GetNextItem(item, LVNI_SELECTED))
    cleared = list.SetItemState(item, 0, kChosen) && cleared;
  return cleared;
}

int qorTextWidth(const char* text, CWnd& window)
{
  HFONT font = window.GetFont();
  if (!font)
    return -1;
  const FontDc dc(window.m_hWnd, font);
  TEXTMETRIC metrics;
  if (!dc.get() || !GetTextMetrics(dc.get(), &metrics))
    return -1;
  return dc.width(text) + metrics.tmAveCharWidth;
}

bool qorTextFitsWindow(const char* text, CWnd* window)
{
  if (!window || !IsWindow(window->m_hWnd))
    return false;
  const FontDc dc(window->m_hWnd, window->GetFont());
  RECT r;
  window->GetWindowRect(&r);
  return dc.width(text) < r.right - r.left;
}

void qorOutputLines(bool toFile, const CStringArray& lines)
{
  if (!toFile) {
    kyutPrintf("\n");
    for (int i = 0; i < lines.GetSize(); ++i)
      kyutPrintf("%s\n", lines[i].c_str());
    return;
  }
  CFileDialog dialog(FALSE, "CSV", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                     "CSV(*.csv)|*.csv||");
  if (dialog.DoModal() != IDOK)
    return;
  CStdioFile file;
  if (!file.Open(dialog.GetPathName().c_str(), CFile::modeCreate | CFile::modeWrite))
    return;
  try {
    for (int i = 0; i < lines.GetSize(); ++i)
      file.WriteString(lines[i] + "\n");
  } catch (const CFileException&) {
    // A full disk leaves what was written; the caller has nothing to tell.
  }
}

int qorAskSaveFileName(const char* title, const char* initialFolder, const char* extensions,
                       std::string& path, int, int)
{
  // "PNG;JPG" offers "PNG (*.png)" and "JPG (*.jpg)".
  std::string filter, first;
  std::stringstream list(extensions ? extensions : "");
  for (std::string extension; std::getline(list, extension, ';');) {
    if (extension.empty())
      continue;
    std::string lower = extension;
    std::ranges::transform(lower, lower.begin(),
                           [](unsigned char c) { return char(std::tolower(c)); });
    filter += extension + " (*." + lower + ")|*." + lower + "|";
    if (first.empty())
      first = lower;
  }
  CFileDialog dialog(FALSE, first.empty() ? nullptr : first.c_str(), nullptr,
                     OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                     filter.empty() ? nullptr : (filter + "|").c_str());
  dialog.m_ofn.lpstrTitle = title;
  dialog.m_ofn.lpstrInitialDir = initialFolder && *initialFolder ? initialFolder : nullptr;
  if (dialog.DoModal() != IDOK)
    return 3;
  path = dialog.GetPathName();
  return 0;
}

bool qorGetLocaleText(LCTYPE type, std::string& out)
{
  const int size = GetLocaleInfoA(LOCALE_USER_DEFAULT, type, nullptr, 0);
  if (size <= 0)
    return false;
  std::string text(static_cast<std::size_t>(size), '\0');
  if (!GetLocaleInfoA(LOCALE_USER_DEFAULT, type, text.data(), size))
    return false;
  text.resize(std::strlen(text.c_str()));
  out = std::move(text);
  return true;
}

void qorDecimalSeparator(std::string& out)
{
  oneCharacterOr(LOCALE_SDECIMAL, ".", out);
}

void qorThousandsSeparator(std::string& out)
{
  oneCharacterOr(LOCALE_STHOUSAND, ",", out);
}

void qorCombineUrl(const char* base, const char* relative, std::string& out)
{
  out.clear();
  std::u16string wideBase, wideRelative;
  if (!base || !relative || !kyUtf16FromUtf8(base, wideBase) ||
      !kyUtf16FromUtf8(relative, wideRelative))
    return;
  CComPtr<IMoniker> baseMoniker, moniker;
  CComPtr<IBindCtx> context;
  OLECHAR* name = nullptr;
  if (FAILED(CreateURLMoniker(nullptr, wideBase.c_str(), &baseMoniker)) ||
      FAILED(CreateURLMoniker(baseMoniker, wideRelative.c_str(), &moniker)) ||
      FAILED(CreateBindCtx(0, &context)) ||
      FAILED(moniker->GetDisplayName(context, nullptr, &name)))
    return;
  std::string combined;
  if (kyUtf8FromUtf16(name, combined) && combined.size() <= 1024)
    out = std::move(combined);
  CoTaskMemFree(name);
}

bool qorOpenDocument(const char* path)
{
  const auto result = reinterpret_cast<std::intptr_t>(
      ShellExecuteA(nullptr, "open", path, nullptr, nullptr, SW_SHOWNORMAL));
  if (result > 32)
    return true;
  std::string text, cause;
  QorResourceManager::formatString(text, qorVerbixAppName(), kCantOpen, path ? path : "");
  QorResourceManager::loadString(cause, qorVerbixAppName(), openFailureMessage(result));
  text += "\n" + cause;
  qorShowWarning(text.c_str());
  return false;
}

namespace {

/// The command line that opens ".htm" files, cut where its file placeholder
/// starts (a quoted one at its quote); none when the registry lacks it.
std::optional<std::string> htmlOpenCommand()
{
  const std::optional<std::string> program = kyRegClassesText(".htm");
  if (!program)
    return std::nullopt;
  std::optional<std::string> command = kyRegClassesText(*program + "\\shell\\open\\command");
  if (!command)
    return std::nullopt;
  std::size_t cut = command->find("\"%1\"");
  if (cut == std::string::npos)
    cut = command->find("%1");
  if (cut != std::string::npos)
    command->resize(cut);
  return command;
}

} // namespace

HINSTANCE qorOpenInShell(const char* file, int show)
{
  const HINSTANCE opened = ShellExecuteA(nullptr, "open", file, nullptr, nullptr, show);
  if (reinterpret_cast<std::intptr_t>(opened) > 32 || !file)
    return opened;
  const std::optional<std::string> command = htmlOpenCommand();
  // Quoted, the name stays one word whatever blanks it holds; a name with a
  // quote of its own could end that word early, so it is not handed over.
  if (!command || std::strchr(file, '"'))
    return opened;
  const std::string line = *command + (command->ends_with(' ') ? "" : " ") + '"' + file + '"';
  return reinterpret_cast<HINSTANCE>(
      static_cast<std::intptr_t>(WinExec(line.c_str(), static_cast<UINT>(show))));
}

void qorTreeExpandAll(CTreeCtrl* tree, HTREEITEM item, bool collapse)
{
  tree->Expand(item, collapse ? TVE_COLLAPSE : TVE_EXPAND);
  for (HTREEITEM child = tree->GetChildItem(item); child; child = tree->GetNextSiblingItem(child))
    qorTreeExpandAll(tree, child, collapse);
}

void qorCleanDisplayText(std::string& text)
{
  for (char& c : text)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
      c = ' ';
}

HCURSOR qorHandCursor()
{
  int width = 0, height = 0;
  std::vector<std::uint8_t> pixels;
  if (!kyGdiIconPixels(LoadCursor(nullptr, IDC_HAND), width, height, pixels))
    return nullptr;
  return kyGdiIconFromPixels(width, height, pixels.data());
}
