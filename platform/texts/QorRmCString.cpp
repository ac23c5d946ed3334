// QorRmCString.cpp - wide-text conversion and the substring operations.
#include "QorRmCString.h"

#include <algorithm>

namespace {

// Converts wide text to UTF-8 one code point at a time and cuts or searches the stored bytes. The
// constructor joins surrogate pairs where wchar_t has 16 bits, then hands each code point to the
// encoder. Positions and counts are in bytes, so a cut can fall inside a multi-byte character.
constexpr char32_t kReplacement = 0xFFFD;

void appendUtf8(std::string& out, char32_t c)
{
  // Surrogates that reach this point are unpaired and have no valid UTF-8 form.
  if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
    c = kReplacement;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    // U+20AC becomes E2 82 AC: the top 4 bits, then two groups of 6.
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Only a 16-bit wchar_t holds surrogate pairs.
[[maybe_unused]] bool isHighSurrogate(char32_t c)
{
  return c >= 0xD800 && c <= 0xDBFF;
}
[[maybe_unused]] bool isLowSurrogate(char32_t c)
{
  return c >= 0xDC00 && c <= 0xDFFF;
}

std::size_t clampedCount(int count, std::size_t size)
{
  return count <= 0 ? 0 : std::min(static_cast<std::size_t>(count), size);
}

} // namespace

QorRmCString::QorRmCString(std::wstring_view wide)
{
  // UTF-32 where wchar_t has 32 bits; UTF-16 with surrogate pairs elsewhere.
  for (std::size_t i = 0; i < wide.size(); ++i) {
    char32_t c = static_cast<char32_t>(wide[i]);
    if constexpr (sizeof(wchar_t) == 2) {
      // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600; the ++i consumes the second half.
      if (isHighSurrogate(c) && i + 1 < wide.size() &&
          isLowSurrogate(static_cast<char32_t>(wide[i + 1])))
        c = 0x10000 + ((c - 0xD800) << 10) + (static_cast<char32_t>(wide[++i]) - 0xDC00);
    }
    appendUtf8(mText, c);
  }
}

int QorRmCString::find(std::string_view sub, int start) const
{
  // A start equal to the size is allowed, so an empty sub is found there.
  if (start < 0 || static_cast<std::size_t>(start) > mText.size())
    return -1;
  const std::size_t at = mText.find(sub, static_cast<std::size_t>(start));
  return at == std::string::npos ? -1 : static_cast<int>(at);
}

int QorRmCString::isDigitAt(int position) const
{
  if (position < 0 || static_cast<std::size_t>(position) >= mText.size())
    return 0;
  const char c = mText[static_cast<std::size_t>(position)];
  return c >= '0' && c <= '9' ? 1 : 0;
}

QorRmCString QorRmCString::left(int count) const
{
  return QorRmCString(mText.substr(0, clampedCount(count, mText.size())));
}

QorRmCString QorRmCString::right(int count) const
{
  const std::size_t n = clampedCount(count, mText.size());
  // Can't underflow, since n is clamped to the size.
  return QorRmCString(mText.substr(mText.size() - n));
}
