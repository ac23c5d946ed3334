// KyWinWideText.cpp - UTF-8 decoded and encoded by hand: a broken sequence is
// one replacement character per byte that can't start or continue one.
#include "KyWinWideText.h"

#include <cstring>
#include <cwchar>

namespace {

constexpr char32_t kWideReplacement = 0xFFFD;

bool knownWideCodePage(UINT codePage)
{
  return codePage == CP_ACP || codePage == CP_THREAD_ACP || codePage == CP_UTF8;
}

/// The code point starting at text[at] and its length; length 0 for a
/// sequence that is broken, overlong, a surrogate or beyond Unicode.
std::pair<char32_t, int> decodeUtf8(const unsigned char* text, int length, int at)
{
  const unsigned char lead = text[at];
  if (lead < 0x80)
    return {lead, 1};
  const int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
  if (extra < 0 || lead >= 0xF8 || at + extra >= length)
    return {0, 0};
  char32_t code = lead & (0x3F >> extra);
  for (int i = 1; i <= extra; ++i) {
    if ((text[at + i] & 0xC0) != 0x80)
      return {0, 0};
    code = code << 6 | (text[at + i] & 0x3F);
  }
  static constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
  if (code < kSmallest[extra] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
    return {0, 0};
  return {code, extra + 1};
}

/// Appends the code point; answers true when it has no UTF-8 form (a lone
/// surrogate or beyond Unicode) and '?' went in its place.
bool encodeUtf8(char32_t code, std::string& out)
{
  const bool substituted = code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF);
  if (substituted)
    code = '?';
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | code >> 6);
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | code >> 12);
    out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | code >> 18);
    out += static_cast<char>(0x80 | (code >> 12 & 0x3F));
    out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
  return substituted;
}

/// The characters of the text, or false for a broken one when that is refused.
bool wideFromUtf8(const char* text, int length, bool strict, std::wstring& wide)
{
  const auto* bytes = reinterpret_cast<const unsigned char*>(text);
  for (int at = 0; at < length;) {
    const auto [code, used] = decodeUtf8(bytes, length, at);
    if (used == 0 && strict)
      return false;
    wide += static_cast<wchar_t>(used ? code : kWideReplacement);
    at += used ? used : 1;
  }
  return true;
}

/// Copies into the caller's buffer the Win32 way: count only, or all or nothing.
template <class C> int handBack(const std::basic_string<C>& text, C* out, int outLength)
{
  const int needed = static_cast<int>(text.size());
  if (outLength == 0)
    return needed;
  if (!out || outLength < needed)
    return 0;
  std::memcpy(out, text.data(), text.size() * sizeof(C));
  return needed;
}

} // namespace

int MultiByteToWideChar(UINT codePage, DWORD flags, const char* text, int length, WCHAR* wide,
                        int wideLength)
{
  if (!knownWideCodePage(codePage) || !text || length == 0 || length < -1 || wideLength < 0)
    return 0;
  if (length == -1)
    length = static_cast<int>(std::strlen(text)) + 1;
  std::wstring converted;
  if (!wideFromUtf8(text, length, (flags & MB_ERR_INVALID_CHARS) != 0, converted))
    return 0;
  return handBack(converted, wide, wideLength);
}

int WideCharToMultiByte(UINT codePage, DWORD, const WCHAR* wide, int wideLength, char* text,
                        int length, const char*, int* usedDefault)
{
  if (!knownWideCodePage(codePage) || !wide || wideLength == 0 || wideLength < -1 || length < 0)
    return 0;
  if (wideLength == -1)
    wideLength = static_cast<int>(std::wcslen(wide)) + 1;
  std::string converted;
  bool substituted = false;
  for (int i = 0; i < wideLength; ++i)
    substituted |= encodeUtf8(static_cast<char32_t>(wide[i]), converted);
  if (usedDefault)
    *usedDefault = substituted ? 1 : 0;
  return handBack(converted, text, length);
}

std::wstring kyWinWide(const std::string& text)
{
  std::wstring wide;
  wideFromUtf8(text.data(), static_cast<int>(text.size()), false, wide);
  return wide;
}

std::string kyWinMultiByte(const std::wstring& wide)
{
  std::string text;
  for (wchar_t c : wide)
    encodeUtf8(static_cast<char32_t>(c), text);
  return text;
}
