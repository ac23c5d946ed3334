// QorShxFontFuzz.cpp - shape fonts from arbitrary bytes: read, then draw
// every character so damaged definitions are interpreted too.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "KyGeCurve3d.h"
#include "QorShxFontData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  QorShxFontData font;
  if (!font.read(std::span(data, size)))
    return 0;
  std::string text;
  for (int c = 1; c < 256; ++c)
    text.push_back(static_cast<char>(c));
  std::vector<std::unique_ptr<KyGeCurve3d>> curves;
  font.drawText(text, curves, false, 1.0);
  font.drawText(text, curves, true, 0.5);
  return 0;
}
