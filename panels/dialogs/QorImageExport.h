// QorImageExport.h - what the viewers need to export their pictures through
// the image library: its set-up, and the filter that makes a viewer's
// background transparent.
#pragma once
#include <cstdint>

#include "KyRzImage.h"

/// Registers the library's eight reader and writer modules (first call of
/// the process only), then makes its three set-up calls, as every export
/// does before it writes. False when the library refused one of them.
bool qorInitImageLibrary();

/// Four channels in csRgb from a source of 3 or 4: alpha 0 where a pixel's
/// red, green and blue are the key colour's, else 255. With the white-to-black
/// flag and a black key, white pixels become black (and stay opaque): a
/// wireframe on black becomes black lines on nothing.
class RGBKeyColorAlpha : public RzFilter {
public:
  /// The key colour has red in the low byte, then green, then blue.
  RGBKeyColorAlpha(RzSource& input, std::uint32_t keyColor, bool whiteToBlack);
  int channels() const override { return 4; }
  bool processRow(std::uint8_t* row) override;

private:
  int mWidth;
  std::uint32_t mKeyColor;
  bool mWhiteToBlack;
};
