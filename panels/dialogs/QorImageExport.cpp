// QorImageExport.cpp - the image library's set-up and the key-colour filter.
#include "QorImageExport.h"

#include <cstring>

bool qorInitImageLibrary()
{
  // The lambda runs once per process and its result is kept, so a module refused the first time
  // makes each later call return false as well.
  static const bool registered = [] {
    bool all = true;
    // The register call stands before `&& all`, so one refused module doesn't stop the ones after
    // it from being registered.
    for (const char* module :
         {"rzbmprd80.dll", "rzbmpwr80.dll", "rzjfifrd80.dll", "rzjfifwr80.dll", "rzpngrd80.dll",
          "rzpngwr80.dll", "rztiffrd80.dll", "rztiffwr80.dll"})
      all = rzRegisterModule(module, 1) && all;
    return all;
  }();
  const bool setUp = rzInitialize(0) && rzSetIoModule("win32io") && rzSetRowBuffer(0x4000, 0, 0);
  return registered && setUp;
}

RGBKeyColorAlpha::RGBKeyColorAlpha(RzSource& input, std::uint32_t keyColor, bool whiteToBlack)
    : RzFilter(input), mWidth(input.width()), mKeyColor(keyColor), mWhiteToBlack(whiteToBlack)
{
}

bool RGBKeyColorAlpha::processRow(std::uint8_t* row)
{
  const std::uint8_t* in = nextInputRow();
  if (!in)
    return false;
  const int inChannels = mInput.channels();
  // 0x00FF8040 gives the key {0x40, 0x80, 0xFF}, in the byte order of the row's pixels.
  const std::uint8_t key[3] = {static_cast<std::uint8_t>(mKeyColor),
                               static_cast<std::uint8_t>(mKeyColor >> 8),
                               static_cast<std::uint8_t>(mKeyColor >> 16)};
  const bool blackKey = (mKeyColor & 0xFFFFFF) == 0;
  for (int x = 0; x < mWidth; ++x, in += inChannels) {
    std::uint8_t* out = row + std::size_t(x) * 4;
    std::memcpy(out, in, 3);
    out[3] = std::memcmp(in, key, 3) == 0 ? 0 : 255;
    // Tests the input pixel after alpha was set from it, so white turned black keeps alpha 255
    // though it now equals the key.
    if (mWhiteToBlack && blackKey && in[0] == 255 && in[1] == 255 && in[2] == 255)
      std::memset(out, 0, 3);
  }
  return true;
}
