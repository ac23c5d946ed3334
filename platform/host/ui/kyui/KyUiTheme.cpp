// KyUiTheme.cpp - the host's colour themes.
#include "KyUiTheme.h"

#include <cstring>
#include <strings.h>

namespace {

// Builds the one theme the host has and hands out its colours and fonts by number. The manager is
// created on the first call of Instance, filling the colour table and both fonts once. GetTheme
// returns a pointer into that manager, so callers must not delete it.
LOGFONT shellFont(LONG weight)
{
  LOGFONT font;
  // A negative height asks for a character height of 11 pixels, not a cell height.
  font.lfHeight = -11;
  font.lfWeight = weight;
  std::strncpy(font.lfFaceName, "MS Shell Dlg", sizeof font.lfFaceName - 1);
  return font;
}

/// The property palette's colours: a light grey frame around white rows.
std::array<COLORREF, NUUI_THEME_ELEMENTS> propertyPaletteColors()
{
  std::array<COLORREF, NUUI_THEME_ELEMENTS> colors;
  // Filling first gives a colour to each element not named below.
  colors.fill(RGB(240, 240, 240)); // frames and faces
  for (int element : {26, 27, 28}) // the inspector's category rows
    colors[static_cast<std::size_t>(element)] = RGB(225, 230, 238);
  colors[29] = RGB(210, 214, 222); // header background
  colors[30] = RGB(250, 250, 250); // light: grid lines
  colors[31] = RGB(160, 160, 160); // shadow
  colors[32] = RGB(51, 153, 255);  // selection
  colors[33] = RGB(0, 0, 0);       // text
  colors[34] = RGB(128, 128, 128); // grey text
  colors[35] = RGB(255, 255, 255); // background of the rows
  // This covers 40 to 54 and must stay ahead of the single assignments after it: element 42 would
  // otherwise end up as a row colour instead of black text.
  for (int element = 40; element < NUUI_THEME_ELEMENTS; ++element)
    colors[static_cast<std::size_t>(element)] =
        element % 2 ? RGB(255, 255, 255) : RGB(245, 246, 248); // the inspector's rows
  colors[42] = RGB(0, 0, 0);                                   // inspector text
  colors[48] = RGB(51, 153, 255);
  colors[49] = RGB(255, 255, 255);
  return colors;
}

} // namespace

CNuUiTheme::CNuUiTheme(std::string name, const std::array<COLORREF, NUUI_THEME_ELEMENTS>& colors,
                       const LOGFONT& normalFont, const LOGFONT& boldFont)
    : mName(std::move(name)), mColors(colors), mNormal(normalFont), mBold(boldFont)
{
}

COLORREF CNuUiTheme::GetColor(int element) const
{
  // The range check has to precede the cast, which would turn a negative element into a huge
  // index.
  if (element < 0 || element >= NUUI_THEME_ELEMENTS)
    return GetSysColor(COLOR_WINDOW);
  return mColors[static_cast<std::size_t>(element)];
}

BOOL CNuUiTheme::GetFont(int index, LOGFONT& font) const
{
  // For another index, font is left as the caller passed it.
  if (index != 6 && index != 7)
    return FALSE;
  font = index == 6 ? mNormal : mBold;
  return TRUE;
}

CNuUiThemeManager::CNuUiThemeManager()
    : mPropertyPalette("PropertyPalette", propertyPaletteColors(), shellFont(FW_NORMAL),
                       shellFont(FW_BOLD))
{
}

CNuUiThemeManager& CNuUiThemeManager::Instance()
{
  static CNuUiThemeManager manager;
  return manager;
}

CNuUiTheme* CNuUiThemeManager::GetTheme(const char* name)
{
  // The null test comes first because strcasecmp can't take a null pointer.
  return name && strcasecmp(name, mPropertyPalette.GetName().c_str()) == 0 ? &mPropertyPalette
                                                                           : nullptr;
}
