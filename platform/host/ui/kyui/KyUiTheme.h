// KyUiTheme.h - the host's colour themes: colours and fonts by element
// number, found by the theme's name ("PropertyPalette").
#pragma once
#include <array>
#include <string>

#include "KyWinGdi.h"

/// The number of colour elements a theme has (0 to 54).
inline constexpr int NUUI_THEME_ELEMENTS = 55;

/// A colour theme of the host's windows.
class CNuUiTheme {
public:
  CNuUiTheme(std::string name, const std::array<COLORREF, NUUI_THEME_ELEMENTS>& colors,
             const LOGFONT& normalFont, const LOGFONT& boldFont);
  const std::string& GetName() const { return mName; }
  /// The colour of an element; an element the theme does not have gives the window colour.
  COLORREF GetColor(int element) const;
  /// Font 6 is the theme's normal font, 7 its bold one; false for any other.
  BOOL GetFont(int index, LOGFONT& font) const;

private:
  std::string mName;
  std::array<COLORREF, NUUI_THEME_ELEMENTS> mColors;
  LOGFONT mNormal, mBold;
};

/// The host's themes by name.
class CNuUiThemeManager {
public:
  /// The host's theme manager.
  static CNuUiThemeManager& Instance();
  /// The theme of the name (case ignored); null when there is none.
  CNuUiTheme* GetTheme(const char* name);

private:
  CNuUiThemeManager();
  CNuUiTheme mPropertyPalette;
};
