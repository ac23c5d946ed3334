// KyWinWideTextTest.cpp - multi-byte (UTF-8) text to wide text and back, the
// way the picture library gets its file names: characters beyond ASCII
// survive, broken sequences are replaced or refused, buffers are filled all
// or nothing.
#include <gtest/gtest.h>

#include <cstring>

#include "KyWinWideText.h"

namespace {

// A length of -1 lets the text run to its terminating zero, which is converted and counted as
// well. Other lengths count bytes, not characters, and may end in the middle of a sequence.
struct WideCase {
  const char* name;
  const char* text;
  int length;
  DWORD flags;
  std::wstring want; // empty: refused
};
// With length -1 the expected text needs an explicit size, since a plain literal would drop the
// zero: "plan" wants 5 elements. "\xC3" and "A" are separate literals because A is a hex digit,
// which the escape would otherwise swallow.
const WideCase kWideCases[] = {
    {"asciiWithItsZero", "plan", -1, 0, std::wstring(L"plan", 5)},
    {"givenLengthWithoutZero", "plan", 2, 0, L"pl"},
    {"twoByteCharacter", "Grundri\xC3\x9F", -1, 0, std::wstring(L"Grundri\u00DF", 9)},
    {"threeByteCharacter", "\xE4\xB8\x96", 3, 0, L"\u4E16"},
    {"fourByteCharacterIsOne", "\xF0\x9F\x8F\xA0", 4, 0, L"\U0001F3E0"},
    {"cutSequenceReplaced", "a\xC3", 2, 0, L"a\uFFFD"},
    {"cutSequenceRefused", "a\xC3", 2, MB_ERR_INVALID_CHARS, L""},
    {"brokenContinuationReplaced",
     "\xC3"
     "A",
     2, 0, L"\uFFFDA"},
    {"overlongReplacedByteByByte", "\xC0\xAF", 2, 0, L"\uFFFD\uFFFD"},
    {"surrogateReplaced", "\xED\xA0\x80", 3, 0, L"\uFFFD\uFFFD\uFFFD"},
    {"lengthCuttingAValidSequence", "\xC3\xA9", 1, 0, L"\uFFFD"},
    {"beyondUnicodeRefused", "\xF4\x90\x80\x80", 4, MB_ERR_INVALID_CHARS, L""},
};

class KyWinWideText : public ::testing::TestWithParam<WideCase> {};

TEST_P(KyWinWideText, ConvertsCountsAndComesBack)
{
  const WideCase& c = GetParam();
  // A null buffer of length 0 asks for the count alone. Counting goes through CP_ACP and filling
  // through CP_UTF8, so both code pages must read the bytes as UTF-8 for a case to pass.
  const int needed = MultiByteToWideChar(CP_ACP, c.flags, c.text, c.length, nullptr, 0);
  ASSERT_EQ(needed, static_cast<int>(c.want.size()));
  if (c.want.empty())
    return;
  // The filler shows up in the comparison if the conversion leaves an element unwritten.
  std::wstring wide(static_cast<std::size_t>(needed), L'#');
  ASSERT_EQ(MultiByteToWideChar(CP_UTF8, c.flags, c.text, c.length, wide.data(), needed), needed);
  EXPECT_EQ(wide, c.want);
  // (A buffer length of 0 would only count.)
  if (needed > 1) {
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, c.flags, c.text, c.length, wide.data(), needed - 1), 0)
        << "a buffer too small gets nothing";
  }
  if (c.want.find(L'\uFFFD') != std::wstring::npos)
    return;
  const int bytes =
      WideCharToMultiByte(CP_ACP, 0, wide.data(), needed, nullptr, 0, nullptr, nullptr);
  std::string back(static_cast<std::size_t>(bytes), '#');
  ASSERT_EQ(
      WideCharToMultiByte(CP_ACP, 0, wide.data(), needed, back.data(), bytes, nullptr, nullptr),
      bytes);
  // strlen leaves out the zero that a length of -1 converted, so one is added: "plan" comes back
  // as 5 bytes.
  const std::size_t length = c.length < 0 ? std::strlen(c.text) + 1 : std::size_t(c.length);
  EXPECT_EQ(back, std::string(c.text, length));
}
INSTANTIATE_TEST_SUITE_P(Cases, KyWinWideText, ::testing::ValuesIn(kWideCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(KyWinWideTextCalls, RefuseUnknownCodePagesAndNoText)
{
  wchar_t out[8];
  EXPECT_EQ(MultiByteToWideChar(1252, 0, "a", -1, out, 8), 0);
  EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, nullptr, -1, out, 8), 0);
  EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "a", 0, out, 8), 0);
  char back[8] = {};
  // The start value is neither 0 nor 1, so the 0 expected below proves that the call wrote the
  // flag.
  int usedDefault = -1;
  EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, L"\u00e4b", -1, back, 8, nullptr, &usedDefault), 4)
      << "two bytes, one byte and the zero";
  EXPECT_STREQ(back, "\xC3\xA4"
                     "b");
  EXPECT_EQ(usedDefault, 0);
  EXPECT_EQ(kyWinMultiByte(kyWinWide("Treppe \xC3\xBC"
                                     "ber 3 Geschosse")),
            "Treppe \xC3\xBC"
            "ber 3 Geschosse");
}

struct DefaultCase {
  const char* name;
  std::wstring wide;
  const char* want;
  int usedDefault;
};
// An unpaired surrogate becomes one "?", with the text around it kept. 0x110000 lies one past the
// last code point, 0x10FFFF, and needs a wchar_t wider than 16 bits to be held at all.
const DefaultCase kDefaultCases[] = {
    {"plainText", L"Wand", "Wand", 0},
    {"loneHighSurrogate", L"\xD800", "?", 1},
    {"loneLowSurrogateAmongText",
     L"a\xDC00"
     L"b",
     "a?b", 1},
    {"beyondUnicode", std::wstring(1, static_cast<wchar_t>(0x110000)), "?", 1},
};

class KyWinWideTextDefault : public ::testing::TestWithParam<DefaultCase> {};

// A caller relies on the flag to know the name it got back is not the one it gave.
TEST_P(KyWinWideTextDefault, SaysWhenTheDefaultCharacterWasUsed)
{
  const DefaultCase& c = GetParam();
  char back[16] = {};
  int usedDefault = -1;
  // An explicit length converts no terminating zero. The zeroed buffer, of which 15 of 16 bytes
  // are offered, supplies the end that the string comparison needs.
  const int length = static_cast<int>(c.wide.size());
  ASSERT_EQ(WideCharToMultiByte(CP_UTF8, 0, c.wide.data(), length, back, 15, nullptr, &usedDefault),
            static_cast<int>(std::strlen(c.want)));
  EXPECT_STREQ(back, c.want);
  EXPECT_EQ(usedDefault, c.usedDefault);
}
INSTANTIATE_TEST_SUITE_P(Cases, KyWinWideTextDefault, ::testing::ValuesIn(kDefaultCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
