// QorCommonImages.cpp - shared icons and icons from resource libraries.
#include "QorCommonImages.h"

#include <array>
#include <charconv>
#include <map>
#include <string>

#include "QorResourceManager.h"

namespace {

constexpr int kFallbackIcon = 23;
constexpr int kMaxSide = 256;
constexpr std::string_view kModule = "QorCore40";

// Icon numbers with a picture of their own and its resource in this library.
const std::map<int, unsigned> kIconResources = {{3, 13380}, {kFallbackIcon, 13381}};
// Icon numbers with a caption and its string in this library.
const std::map<int, unsigned> kIconCaptions = {{53, 14062}, {54, 14063}, {55, 14065}};

// Loaded icons by number; never emptied, so handed-out pointers stay valid.
std::map<int, std::unique_ptr<QorIcon>>& loadedTable()
{
  static std::map<int, std::unique_ptr<QorIcon>> table;
  return table;
}

std::string_view nextLine(std::string_view& text)
{
  const std::size_t end = text.find('\n');
  const std::string_view line = text.substr(0, end);
  text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
  return line;
}

bool readInt(std::string_view& text, int& value)
{
  while (!text.empty() && text.front() == ' ')
    text.remove_prefix(1);
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  text.remove_prefix(static_cast<std::size_t>(end - text.data()));
  return error == std::errc();
}

bool readHexByte(std::string_view text, std::uint8_t& value)
{
  return std::from_chars(text.data(), text.data() + 2, value, 16).ptr == text.data() + 2;
}

// "#RRGGBB" opaque or "None" transparent, as RGBA.
bool readColour(std::string_view text, std::array<std::uint8_t, 4>& colour)
{
  if (text == "None" || text == "none") {
    colour = {0, 0, 0, 0};
    return true;
  }
  if (text.size() != 7 || text[0] != '#')
    return false;
  colour[3] = 255;
  return readHexByte(text.substr(1), colour[0]) && readHexByte(text.substr(3), colour[1]) &&
         readHexByte(text.substr(5), colour[2]);
}

} // namespace

int QorCommonImages::imageOfComImageId(int id)
{
  switch (id) {
  case -1:
    return 24;
  case -2:
    return 8;
  case -3:
    return 83;
  case -4:
    return 25;
  case -5:
    return 26;
  default:
    break;
  }
  if (id <= -6 && id >= -29)
    return 86 - id;
  if (id <= -30 && id >= -34)
    return 55 - id;
  return kFallbackIcon;
}

std::string QorCommonImages::getIconText(int n) const
{
  const auto row = kIconCaptions.find(n);
  std::string text;
  if (row != kIconCaptions.end())
    QorResourceManager::loadString(text, kModule, row->second);
  return text;
}

HRESULT QorCommonImages::getIconPicture(int n, IPicture** picture) const
{
  if (!picture)
    return E_POINTER;
  const QorIcon* icon = getIcon(n);
  if (!icon)
    return E_INVALIDARG;
  // One handle per shared picture, kept as long as the picture table.
  static std::map<const QorIcon*, HICON> handles;
  HICON& handle = handles[icon];
  if (!handle)
    handle = kyGdiIconFromPixels(icon->width, icon->height, icon->rgba.data());
  if (!handle)
    return E_INVALIDARG;
  PICTDESC desc;
  desc.picType = PICTYPE_ICON;
  desc.hicon = handle;
  return OleCreatePictureIndirect(&desc, IPicture::iid, false, reinterpret_cast<void**>(picture));
}

HRESULT QorCommonImages::iconPictureOf(int n, IPicture** picture)
{
  return QorCommonImages().getIconPicture(n, picture);
}

std::uint32_t QorIcon::pixel(int x, int y) const
{
  const std::size_t at = (static_cast<std::size_t>(y) * width + x) * 4;
  return std::uint32_t(rgba[at]) << 24 | std::uint32_t(rgba[at + 1]) << 16 |
         std::uint32_t(rgba[at + 2]) << 8 | rgba[at + 3];
}

const QorIcon* QorCommonImages::getIcon(int n) const
{
  if (n < 0 || n >= kIconCount)
    return nullptr;
  auto row = kIconResources.find(n);
  if (row == kIconResources.end())
    return n == kFallbackIcon ? nullptr : getIcon(kFallbackIcon);
  std::unique_ptr<QorIcon>& icon = loadedTable()[n];
  if (!icon)
    icon = iconFromResource(kModule, row->second);
  return icon.get();
}

std::unique_ptr<QorIcon> QorCommonImages::copyIcon(int n) const
{
  const QorIcon* icon = getIcon(n);
  return icon ? std::make_unique<QorIcon>(*icon) : nullptr;
}

int QorCommonImages::loadedIcons()
{
  int count = 0;
  for (const auto& entry : loadedTable())
    count += entry.second != nullptr;
  return count;
}

std::unique_ptr<QorIcon> QorCommonImages::iconFromResource(std::string_view moduleName,
                                                           unsigned resourceId)
{
  std::string text;
  if (!QorResourceManager::loadString(text, moduleName, resourceId))
    return nullptr;
  return iconFromXpm2(text);
}

std::unique_ptr<QorIcon> QorCommonImages::iconFromXpm2(std::string_view text)
{
  if (nextLine(text) != "! XPM2")
    return nullptr;
  std::string_view values = nextLine(text);
  int width = 0, height = 0, colours = 0, perPixel = 0;
  if (!readInt(values, width) || !readInt(values, height) || !readInt(values, colours) ||
      !readInt(values, perPixel))
    return nullptr;
  if (width < 1 || width > kMaxSide || height < 1 || height > kMaxSide || perPixel < 1 ||
      perPixel > 2 || colours < 1 || colours > (perPixel == 1 ? 256 : 65536))
    return nullptr;
  const auto keyLength = static_cast<std::size_t>(perPixel);
  std::map<std::string_view, std::array<std::uint8_t, 4>> palette;
  for (int i = 0; i < colours; ++i) {
    const std::string_view line = nextLine(text);
    // "<key> c <colour>": the key may itself be a blank.
    if (line.size() < keyLength + 3 || line.substr(keyLength, 3) != " c ")
      return nullptr;
    std::array<std::uint8_t, 4> colour{};
    if (!readColour(line.substr(keyLength + 3), colour))
      return nullptr;
    palette[line.substr(0, keyLength)] = colour;
  }
  auto icon = std::make_unique<QorIcon>();
  icon->width = width;
  icon->height = height;
  icon->rgba.reserve(static_cast<std::size_t>(width) * height * 4);
  for (int y = 0; y < height; ++y) {
    const std::string_view row = nextLine(text);
    if (row.size() != keyLength * width)
      return nullptr;
    for (std::size_t x = 0; x < row.size(); x += keyLength) {
      const auto colour = palette.find(row.substr(x, keyLength));
      if (colour == palette.end())
        return nullptr;
      icon->rgba.insert(icon->rgba.end(), colour->second.begin(), colour->second.end());
    }
  }
  return icon;
}
