// QorCommonImages.h - the small pictures every module shows: icons shared
// once per process by number, and icons loaded from a module's resource library.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "KyWinPicture.h"

/// An icon as straight (not premultiplied) 8-bit RGBA, rows top to bottom:
/// what the renderer and the user-interface layer draw.
struct QorIcon {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba; // width * height * 4 bytes

  /// The pixel at (x, y) as 0xRRGGBBAA; the caller keeps x and y inside.
  std::uint32_t pixel(int x, int y) const;
};

/// A handle on the process's shared icons: every handle sees the same
/// table, filled on first use; nothing is freed while the process runs.
class QorCommonImages {
public:
  static constexpr int kIconCount = 130;

  /// The shared icon n (0-129), loaded on first use; a number without a
  /// picture of its own shows icon 23. Null for other numbers or when the
  /// picture can't be loaded. Valid for the life of the process; not the caller's.
  const QorIcon* getIcon(int n) const;
  /// A copy of icon n that the caller owns; null when there is none.
  std::unique_ptr<QorIcon> copyIcon(int n) const;
  /// The icon number of a common image identifier of the automation
  /// interfaces: -1 24, -2 8, -3 83, -4 25, -5 26, -6 to -29 92 to 115,
  /// -30 to -34 85 to 89, any other 23.
  static int imageOfComImageId(int id);
  /// The caption of icon n; empty for a number out of range or without one.
  std::string getIconText(int n) const;
  /// A picture of icon n that lends the shared icon (the set keeps it);
  /// E_POINTER for a null output, E_INVALIDARG when the icon is missing.
  HRESULT getIconPicture(int n, IPicture** picture) const;
  /// As `getIconPicture`, without a handle of one's own.
  static HRESULT iconPictureOf(int n, IPicture** picture);
  /// Number of icons loaded so far.
  static int loadedIcons();

  /// Icon `resourceId` of the module's resource library, in its own size; null
  /// when the library lacks it or the picture is damaged.
  static std::unique_ptr<QorIcon> iconFromResource(std::string_view moduleName,
                                                   unsigned resourceId);
  /// Reads an icon kept as XPM2 text (one character a pixel or two, colours
  /// "#RRGGBB" or "None"); null for anything malformed.
  static std::unique_ptr<QorIcon> iconFromXpm2(std::string_view text);
};
