// KyGiTestShapeFont.h - writes small shape fonts for the tests.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

/// One shape of a test font: number, name and definition bytes.
struct KyGiTestShape {
  std::uint16_t code;
  std::string name;
  std::vector<std::uint8_t> definition;
};

inline void putU16(std::vector<std::uint8_t>& out, unsigned value)
{
  out.push_back(std::uint8_t(value & 0xFF));
  out.push_back(std::uint8_t(value >> 8 & 0xFF));
}

/// A font file's bytes: signature, entry count, header with name and six
/// information bytes, then the shapes.
inline std::vector<std::uint8_t> kygiTestShapeFont(const std::vector<KyGiTestShape>& shapes,
                                                  const std::string& fontName = "test font")
{
  const std::string signature = "Kymotex-86 unifont 1.0\r\n\x1a";
  std::vector<std::uint8_t> out(signature.begin(), signature.end());
  const std::uint32_t entries = std::uint32_t(shapes.size() + 1);
  putU16(out, entries & 0xFFFF);
  putU16(out, entries >> 16);
  putU16(out, unsigned(fontName.size() + 1 + 6));
  out.insert(out.end(), fontName.begin(), fontName.end());
  out.push_back(0);
  out.insert(out.end(), {8, 2, 0, 0, 0, 0});
  for (const KyGiTestShape& shape : shapes) {
    putU16(out, shape.code);
    putU16(out, unsigned(shape.name.size() + 1 + shape.definition.size()));
    out.insert(out.end(), shape.name.begin(), shape.name.end());
    out.push_back(0);
    out.insert(out.end(), shape.definition.begin(), shape.definition.end());
  }
  // Fonts shorter than the first read are not fonts: pad like compilers do.
  while (out.size() < 40)
    out.push_back(0);
  return out;
}
