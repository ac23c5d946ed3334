// KyWinFileTypes.cpp - the shell's file-type information: a table of
// extensions with their type texts and icons, drawn here rather than read
// from files, so that a type looks the same on every machine.
#include "KyWinShell.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "KyWinImage.h"

namespace {

enum class IconShape { kSheet, kPicture, kDrawing, kArchive, kFolder };

struct FileType {
  // Written in lower case and without the dot: tableType lowers the name's extension and then
  // compares for equality, so an entry in capitals would not be found.
  const char* extension;
  const char* text;
  IconShape shape;
  COLORREF colour;
};

// Extensions that share a text are one type and look alike.
constexpr FileType kFileTypes[] = {
    {"txt", "Text Document", IconShape::kSheet, RGB(96, 112, 128)},
    {"pdf", "PDF Document", IconShape::kSheet, RGB(200, 40, 40)},
    {"rtf", "Rich Text Document", IconShape::kSheet, RGB(40, 90, 190)},
    {"htm", "HTML Document", IconShape::kSheet, RGB(230, 120, 20)},
    {"html", "HTML Document", IconShape::kSheet, RGB(230, 120, 20)},
    {"xml", "XML Document", IconShape::kSheet, RGB(40, 150, 70)},
    {"csv", "CSV Document", IconShape::kSheet, RGB(20, 140, 140)},
    {"png", "PNG Image", IconShape::kPicture, RGB(120, 60, 170)},
    {"jpg", "JPEG Image", IconShape::kPicture, RGB(170, 60, 120)},
    {"jpeg", "JPEG Image", IconShape::kPicture, RGB(170, 60, 120)},
    {"bmp", "Bitmap Image", IconShape::kPicture, RGB(60, 120, 170)},
    {"tif", "TIFF Image", IconShape::kPicture, RGB(90, 140, 60)},
    {"tiff", "TIFF Image", IconShape::kPicture, RGB(90, 140, 60)},
    {"gif", "GIF Image", IconShape::kPicture, RGB(200, 150, 30)},
    {"qdf", "Drawing", IconShape::kDrawing, RGB(20, 110, 180)},
    {"dxf", "DXF Drawing", IconShape::kDrawing, RGB(60, 150, 150)},
    {"zip", "Compressed Folder", IconShape::kArchive, RGB(210, 170, 40)},
};
// Kept out of kFileTypes, so no extension leads to it; typeText and typeIcon take it when their
// folder flag is set, whatever the folder's name ends in.
constexpr FileType kFolderType = {"", "File folder", IconShape::kFolder, RGB(230, 190, 70)};
constexpr COLORREF kPlainColour = RGB(150, 150, 150);

std::string lowered(std::string text)
{
  // The lambda takes an unsigned char because std::tolower is undefined for negative values other
  // than EOF, which a plain char above 127 can be.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

std::string raised(std::string text)
{
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return text;
}

/// The path's last part; separators at its end don't count, and a path of
/// separators only is its own name.
std::string lastPart(const std::string& path)
{
  // For "/tmp/docs/" end is 8, the last letter, and start is 4, the slash before it, so the result
  // is the 4 characters from 5 on. Searching back from end keeps the closing slash from being
  // taken for the start.
  const std::size_t end = path.find_last_not_of("/\\");
  if (end == std::string::npos)
    return path;
  const std::size_t start = path.find_last_of("/\\", end);
  return path.substr(start == std::string::npos ? 0 : start + 1, end - start);
}

/// The extension without its dot; none for a name starting with its only dot.
std::string extensionOf(const std::string& name)
{
  // "a.tar.gz" gives "gz" and ".profile" gives nothing. "name." gives nothing either, since substr
  // may begin at the very end of a string.
  const std::size_t dot = name.rfind('.');
  return dot == std::string::npos || dot == 0 ? std::string() : name.substr(dot + 1);
}

// Finds an extension in whatever case it is written. The result points into the constant table, so
// there is nothing to free; null means the table lacks it.
const FileType* tableType(const std::string& extension)
{
  const std::string key = lowered(extension);
  for (const FileType& type : kFileTypes)
    if (key == type.extension)
      return &type;
  return nullptr;
}

// The sources are tried in order: the registered text, the table, then a text built from the
// extension. An empty registered value counts as none. "notes.qzx", known to neither source,
// becomes "QZX File".
std::string typeText(const std::string& name, bool folder)
{
  if (folder)
    return kFolderType.text;
  const std::string extension = extensionOf(name);
  if (extension.empty())
    return "File";
  // A type the user registered speaks for itself.
  if (const auto programId = kyRegClassesText("." + extension); programId && !programId->empty())
    if (const auto text = kyRegClassesText(*programId); text && !text->empty())
      return *text;
  if (const FileType* type = tableType(extension))
    return type->text;
  return raised(extension) + " File";
}

/// Copies as much of the text as fits, never cutting a character of several bytes.
template <std::size_t N> void copyText(const std::string& text, char (&out)[N])
{
  // With N = 5 the five bytes of "abcé" don't fit beside the terminator, so length starts at 4.
  // Byte 4 is the second half of the é, so length drops to 3 and "abc" is copied. A text that fits
  // whole skips the loop, as length then equals its size.
  std::size_t length = std::min(text.size(), N - 1);
  while (length > 0 && length < text.size() &&
         (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80)
    --length;
  std::memcpy(out, text.data(), length);
  out[length] = '\0';
}

// ---- icons -------------------------------------------------------------------

/// A square of RGBA pixels drawn on a 16 by 16 grid, each cell `scale` pixels.
class IconCanvas {
public:
  // At scale 2 this is 1024 pixels of 4 bytes. The vector starts as zeros, so each cell is
  // transparent until something is drawn on it.
  explicit IconCanvas(int scale) : mScale(scale), mPixels(std::size_t(256 * scale * scale) * 4) {}
  // Both ends are inclusive: fill(4, 5, 8, 5, c) colours five cells of one row.
  void fill(int left, int top, int right, int bottom, COLORREF colour)
  {
    for (int y = top; y <= bottom; ++y)
      for (int x = left; x <= right; ++x)
        cell(x, y, colour);
  }
  void frame(int left, int top, int right, int bottom, COLORREF inside, COLORREF edge)
  {
    // The whole area is painted in the edge colour first; the smaller inside then covers all but a
    // border one cell wide.
    fill(left, top, right, bottom, edge);
    fill(left + 1, top + 1, right - 1, bottom - 1, inside);
  }
  void cell(int x, int y, COLORREF colour)
  {
    put(x, y, {GetRValue(colour), GetGValue(colour), GetBValue(colour), 255});
  }
  void clear(int x, int y) { put(x, y, {0, 0, 0, 0}); }
  HICON icon() const { return kyGdiIconFromPixels(16 * mScale, 16 * mScale, mPixels.data()); }

private:
  // Writes one grid cell as a block of mScale by mScale pixels, rows from the top down. At scale
  // 2, cell (3, 1) starts at pixel 2 * 32 + 6 = 70, byte 280. Nothing checks the range, so x and y
  // must lie in 0 to 15.
  void put(int x, int y, const std::array<std::uint8_t, 4>& rgba)
  {
    const int side = 16 * mScale;
    for (int dy = 0; dy < mScale; ++dy)
      for (int dx = 0; dx < mScale; ++dx)
        std::memcpy(&mPixels[(std::size_t(y * mScale + dy) * side + x * mScale + dx) * 4],
                    rgba.data(), 4);
  }
  int mScale;
  std::vector<std::uint8_t> mPixels;
};

constexpr COLORREF kEdge = RGB(90, 90, 90);
constexpr COLORREF kPaper = RGB(255, 255, 255);
constexpr COLORREF kLines = RGB(170, 170, 170);

/// A sheet with its top right corner folded over.
void drawSheet(IconCanvas& canvas)
{
  canvas.frame(2, 0, 13, 15, kPaper, kEdge);
  // The cleared run shrinks by a cell per row: 10 to 13 in row 0, 13 alone in row 3. It has to
  // follow the frame, which would otherwise paint the corner again.
  for (int i = 0; i < 4; ++i)
    for (int x = 10 + i; x <= 13; ++x)
      canvas.clear(x, i);
  for (int i = 0; i < 4; ++i) {
    // The slanted edge stops one cell left of the cleared run in each row; the other two lines
    // close the triangle of the fold.
    canvas.cell(9 + i, i, kEdge);
    canvas.cell(9, i, kEdge);
    canvas.cell(9 + i, 3, kEdge);
  }
}

void drawIcon(IconCanvas& canvas, const FileType& type)
{
  if (type.shape == IconShape::kFolder) {
    // The tab goes first, so that the body drawn from row 4 on covers its lower end and the two
    // read as one outline.
    canvas.frame(1, 2, 7, 5, type.colour, kEdge);
    canvas.frame(1, 4, 14, 13, type.colour, kEdge);
    return;
  }
  drawSheet(canvas);
  switch (type.shape) {
  case IconShape::kSheet:
    for (int y : {5, 7})
      canvas.fill(4, y, 8, y, kLines);
    canvas.fill(3, 9, 12, 13, type.colour);
    break;
  case IconShape::kPicture:
    canvas.fill(3, 6, 12, 13, RGB(170, 210, 240));
    // A hill four rows high, widening by a cell on each side: 1, 3, 5 and 7 cells, the last from x
    // 3 to 9.
    for (int i = 0; i < 4; ++i)
      canvas.fill(6 - i, 10 + i, 6 + i, 10 + i, type.colour);
    canvas.fill(9, 7, 10, 8, RGB(250, 210, 60));
    break;
  case IconShape::kDrawing:
    // Six strokes that share their end cells and so close into an L-shaped outline.
    canvas.fill(4, 12, 11, 12, type.colour);
    canvas.fill(4, 6, 4, 12, type.colour);
    canvas.fill(4, 6, 8, 6, type.colour);
    canvas.fill(8, 6, 8, 9, type.colour);
    canvas.fill(8, 9, 11, 9, type.colour);
    canvas.fill(11, 9, 11, 12, type.colour);
    break;
  case IconShape::kArchive:
    // A dotted line down the middle in every second row; the frame drawn after it covers the dots
    // from row 10 on.
    for (int y = 1; y < 14; y += 2)
      canvas.cell(7, y, type.colour);
    canvas.frame(6, 10, 8, 13, type.colour, kEdge);
    break;
  case IconShape::kFolder:
    break;
  }
}

// A scale of 1 gives a 16 by 16 icon and 2 gives 32 by 32. The folder flag wins over the name, and
// an extension the table lacks gets a grey sheet.
HICON typeIcon(const std::string& name, bool folder, bool small)
{
  const FileType* known = folder ? &kFolderType : tableType(extensionOf(name));
  const FileType plain = {"", "", IconShape::kSheet, kPlainColour};
  IconCanvas canvas(small ? 1 : 2);
  drawIcon(canvas, known ? *known : plain);
  return canvas.icon();
}

} // namespace

DWORD_PTR SHGetFileInfoA(const char* path, DWORD attributes, SHFILEINFOA* info, UINT size,
                         UINT flags)
{
  // A wrong size leaves the caller's structure untouched. Past this test it is reset first, so the
  // later failures return it cleared.
  if (!info || size != sizeof(SHFILEINFOA))
    return 0;
  *info = SHFILEINFOA();
  if (!path)
    return 0;
  bool folder = (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  // With SHGFI_USEFILEATTRIBUTES the path need not exist and the caller's attributes decide.
  // Otherwise the disk decides and replaces what they said; the error_code overload reports
  // trouble without throwing.
  if (!(flags & SHGFI_USEFILEATTRIBUTES)) {
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    if (error || !std::filesystem::exists(status))
      return 0;
    folder = std::filesystem::is_directory(status);
  }
  const std::string name = lastPart(path);
  info->dwAttributes = folder ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_NORMAL;
  if (flags & SHGFI_DISPLAYNAME)
    copyText(name, info->szDisplayName);
  if (flags & SHGFI_TYPENAME)
    copyText(typeText(name, folder), info->szTypeName);
  if (flags & SHGFI_ICON)
    info->hIcon = typeIcon(name, folder, flags & SHGFI_SMALLICON);
  return 1;
}
