// QorRmFormatTest.cpp - the checked formatter: conversions that fit their
// arguments print as printf would, the others give the fallback.
#include "QorRmFormat.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>

namespace {

// A scoped enum does not turn into an int by itself, so the case that passes eGreen and wants "2"
// shows that format() takes the number out of an enum.
enum class Colour { eRed = 1, eGreen = 2 };

// `ok` is what format() must return and `want` the text it must leave, in both outcomes: the
// printed text or the fallback.
struct FormatCase {
  const char* name;
  std::function<bool(std::string&)> run;
  std::string want;
  bool ok;
};

// Shows the case name, not the bytes, in test listings.
void PrintTo(const FormatCase& c, std::ostream* os)
{
  *os << c.name;
}

// Puts off the call until the test runs. The arguments are kept as copies, so a std::string lives
// on in the closure; the format is kept as a pointer, so it has to be a literal or outlive the
// table.
template <class... Args> std::function<bool(std::string&)> fmt(const char* format, Args... args)
{
  return [=](std::string& out) { return QorRmFormat::format(out, format, args...); };
}

// Gives the null a type: a bare nullptr would reach format() as std::nullptr_t and not as a text.
const char* const kNullText = nullptr;

// The argument's own type decides the value: 3000000000u under %d keeps its size, and a signed
// char of -1 under %x gives ff, not ffffffff. The fallback joins the arguments with single blanks,
// so "%*d" with 3 and 4 gives "%*d 3 4".
const FormatCase kCases[] = {
    // Conversions that fit.
    {"text", fmt("\nCannot load application: %s", "QorVerbix40"),
     "\nCannot load application: QorVerbix40", true},
    {"stdString", fmt("[%s]", std::string("a b")), "[a b]", true},
    {"nullText", fmt("%s", kNullText), "(null)", true},
    {"textPrecisionAndWidth", fmt("%.2s|%-4s|%4s", "abcdef", "ab", "ab"), "ab|ab  |  ab", true},
    {"negativeInt", fmt("%d", -5), "-5", true},
    {"widthAndFlags", fmt("%5d|%-5d|%05d|%+d", 42, 42, 42, 42), "   42|42   |00042|+42", true},
    {"lengthModifiersIgnored", fmt("%ld %lld %hd %zu", 7L, 8LL, short(9), std::size_t(10)),
     "7 8 9 10", true},
    {"unsignedInD", fmt("%d", 3000000000u), "3000000000", true},
    {"negativeInU", fmt("%u", -1), "4294967295", true},
    {"negativeCharInX", fmt("%x", static_cast<signed char>(-1)), "ff", true},
    {"hex", fmt("%x %#X %o", 255u, 255, 8), "ff 0XFF 10", true},
    {"int64Max", fmt("%lld", LLONG_MAX), "9223372036854775807", true},
    {"boolAndEnum", fmt("%d %d", true, Colour::eGreen), "1 2", true},
    {"char", fmt("%c%c", 'O', 75), "OK", true},
    {"floating", fmt("%lf %.2f %g %e", 2.5, 3.14159, 0.0001, 1500.0),
     "2.500000 3.14 0.0001 1.500000e+03", true},
    {"floatPadded", fmt("%08.3f", -3.14159f), "-003.142", true},
    {"versionLine", fmt("\n%s version %d.%d.%d.%d", "QorCore40", 4u, 0u, 12u, 3u),
     "\nQorCore40 version 4.0.12.3", true},
    {"percent", fmt("100%% %s", "sure"), "100% sure", true},
    {"noConversions", fmt("plain"), "plain", true},
    {"flagsIllegalForCDropped", fmt("%#c|%0s", 'x', "y"), "x|y", true},

    // Conversions that don't fit: the text unchanged, then the arguments.
    {"numberForText", fmt("Wall %s", 5), "Wall %s 5", false},
    {"textForNumber", fmt("%d walls", "many"), "%d walls many", false},
    {"intForFloating", fmt("%f", 5), "%f 5", false},
    {"floatingForInt", fmt("%d", 2.5), "%d 2.5", false},
    {"pointerForText", fmt("%s", static_cast<const void*>(nullptr)), "%s (nil)", false},
    {"tooFew", fmt("%s and %s", "one"), "%s and %s one", false},
    {"noneGiven", fmt("%d"), "%d", false},
    {"tooMany", fmt("%s", "one", "two"), "%s one two", false},
    {"writeBack", fmt("%n", 1), "%n 1", false},
    {"starWidth", fmt("%*d", 3, 4), "%*d 3 4", false},
    {"positional", fmt("%1$s", "a"), "%1$s a", false},
    {"trailingPercent", fmt("50%"), "50%", false},
    {"unknownConversion", fmt("%y", 1), "%y 1", false},
    {"hugeWidth", fmt("%5000d", 1), "%5000d 1", false},
    {"hugePrecision", fmt("%.99999999999f", 1.0), "%.99999999999f 1", false},
};

class QorRmFormatCases : public ::testing::TestWithParam<FormatCase> {};

TEST_P(QorRmFormatCases, PrintsOrFallsBack)
{
  const FormatCase& c = GetParam();
  // Text left from before shows that format() replaces it, also when it falls back.
  std::string out = "stale";
  EXPECT_EQ(c.run(out), c.ok);
  EXPECT_EQ(out, c.want);
}

// The case names become part of the test names, so they must be unique and hold just letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, QorRmFormatCases, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(QorRmFormat, WidthAtTheCapStillFormats)
{
  std::string out;
  // Asserted, since back() below needs a text that isn't empty. The 1 comes after 1023 blanks.
  ASSERT_TRUE(QorRmFormat::format(out, "%1024d", 1));
  EXPECT_EQ(out.size(), 1024u);
  EXPECT_EQ(out.back(), '1');
}

TEST(QorRmFormat, FormatMayBeTheOutText)
{
  std::string text = "%s and %s";
  // The format is read from the text that receives the result, so the output can't be written over
  // it before the reading is done.
  EXPECT_TRUE(QorRmFormat::format(text, text, "this", "that"));
  EXPECT_EQ(text, "this and that");
}

} // namespace
