// QorRmFormat.cpp - the checked printf-style formatter.
#include "QorRmFormat.h"

#include <cstdio>
#include <utility>

namespace {

using Arg = QorRmFormat::Arg;
using Kind = Arg::Kind;

// Caps what a damaged or hostile format text can make us allocate.
constexpr int kMaxWidth = 1024;

// A width or precision of -1 means that none was written, which is not the same as 0: "%.0f"
// stores 0, while "%f" keeps -1 and leaves the choice to snprintf.
struct Conversion {
  std::string flags;
  int width = -1;
  int precision = -1;
  char letter = 0;
};

// Reads a decimal number of at most kMaxWidth; false when it is larger.
bool readNumber(std::string_view text, std::size_t& pos, int& number)
{
  // Without any digit at pos the number is 0 and the result true, so "%.f" reads as precision 0,
  // as in C.
  number = 0;
  while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
    number = number * 10 + (text[pos++] - '0');
    // Testing after each digit keeps the number at 1024 or less before the next multiplication, so
    // a long run of digits cannot overflow the int. "1024" passes, "1025" fails at its last digit.
    if (number > kMaxWidth)
      return false;
  }
  return true;
}

// Reads the conversion that starts after the '%' at pos; pos ends after it.
bool parseConversion(std::string_view text, std::size_t& pos, Conversion& conv)
{
  // A leading zero is consumed here as a flag, so "%08d" gives the flags "0" and the width 8.
  while (pos < text.size() && std::string_view("-+ #0").find(text[pos]) != std::string_view::npos)
    conv.flags += text[pos++];
  if (pos < text.size() && text[pos] >= '0' && text[pos] <= '9' &&
      !readNumber(text, pos, conv.width))
    return false;
  if (pos < text.size() && text[pos] == '.' && !readNumber(text, ++pos, conv.precision))
    return false;
  // Two letters are enough for "ll" and "hh". In "%llld" the third 'l' is left over, becomes the
  // conversion letter and is refused below.
  for (int n = 0; n < 2 && pos < text.size() &&
                  std::string_view("hljztLq").find(text[pos]) != std::string_view::npos;
       ++n)
    ++pos;
  if (pos >= text.size())
    return false;
  conv.letter = text[pos++];
  // Neither 'n' nor '*' is in this set, so "%n" and "%*d" are refused here: no conversion writes
  // through an argument or takes its width from one.
  return std::string_view("diouxXcsfFeEgGaAp%").find(conv.letter) != std::string_view::npos;
}

// Nothing is converted between kinds: "%f" with the integer 3 is a mismatch. The default branch
// stands for the floating letters alone, because formatChecked deals with '%' before it asks.
bool fits(char letter, Kind kind)
{
  switch (letter) {
  case 'd':
  case 'i':
  case 'o':
  case 'u':
  case 'x':
  case 'X':
  case 'c':
    return kind == Kind::eSigned || kind == Kind::eUnsigned;
  case 's':
    return kind == Kind::eText;
  case 'p':
    return kind == Kind::ePointer;
  default:
    return kind == Kind::eFloating;
  }
}

// Only the flags that C defines for the conversion reach snprintf; the others
// would be undefined behaviour there.
std::string cSpec(const Conversion& conv, std::string_view allowedFlags, bool withPrecision,
                  std::string_view lengthAndLetter)
{
  // The directive is rebuilt rather than copied, so that its length modifier matches the type
  // really passed: "%-6hd" with a signed argument becomes "%-6lld".
  std::string directive = "%";
  for (char flag : conv.flags)
    if (allowedFlags.find(flag) != std::string_view::npos)
      directive += flag;
  if (conv.width >= 0)
    directive += std::to_string(conv.width);
  if (withPrecision && conv.precision >= 0)
    directive += '.' + std::to_string(conv.precision);
  directive += lengthAndLetter;
  return directive;
}

template <class T> void appendPrintf(std::string& out, const std::string& directive, T value)
{
  // The first call only measures, the second writes. The string grows by n + 1 because snprintf
  // also stores a terminating zero, which the last resize drops. An n of 0, as for "%.0d" with 0,
  // or a negative n for an error leaves out unchanged.
  const int n = std::snprintf(nullptr, 0, directive.c_str(), value);
  if (n <= 0)
    return;
  const std::size_t at = out.size();
  out.resize(at + static_cast<std::size_t>(n) + 1);
  std::snprintf(out.data() + at, static_cast<std::size_t>(n) + 1, directive.c_str(), value);
  out.resize(at + static_cast<std::size_t>(n));
}

// The argument's value as an unsigned number of its own width, as %u/%x/%o
// show a negative int in C.
unsigned long long unsignedOfWidth(const Arg& arg)
{
  // Full-width values return early because shifting by 64 bits would be undefined. An int of -1
  // arrives sign-extended to 64 one bits; with size 4 the mask is 0xffffffff and the result
  // 4294967295.
  if (arg.size() >= 8)
    return arg.bits();
  return arg.bits() & ((1ULL << (arg.size() * 8)) - 1);
}

// Cuts and pads by hand because a string_view need not end in a zero, which "%s" would rely on.
// Width and precision count bytes: "%-5.2s" with "abc" gives "ab" and three spaces.
void appendText(std::string& out, const Conversion& conv, std::string_view text)
{
  if (conv.precision >= 0)
    text = text.substr(0, static_cast<std::size_t>(conv.precision));
  const std::size_t width = conv.width > 0 ? static_cast<std::size_t>(conv.width) : 0;
  const std::size_t pad = width > text.size() ? width - text.size() : 0;
  const bool left = conv.flags.find('-') != std::string::npos;
  if (!left)
    out.append(pad, ' ');
  out += text;
  if (left)
    out.append(pad, ' ');
}

void appendConversion(std::string& out, const Conversion& conv, const Arg& arg)
{
  switch (conv.letter) {
  case 'd':
  case 'i':
    if (arg.kind() == Kind::eSigned)
      return appendPrintf(out, cSpec(conv, "-+ 0", true, "lld"),
                          static_cast<long long>(arg.bits()));
    // An unsigned value keeps its value rather than turning negative.
    return appendPrintf(out, cSpec(conv, "-0", true, "llu"), unsignedOfWidth(arg));
  case 'o':
  case 'u':
  case 'x':
  case 'X':
    return appendPrintf(out, cSpec(conv, "-#0", true, std::string("ll") + conv.letter),
                        unsignedOfWidth(arg));
  case 'c':
    // Only the low byte is printed: 321 is 256 + 65 and comes out as character 65.
    return appendPrintf(out, cSpec(conv, "-", false, "c"),
                        static_cast<int>(static_cast<unsigned char>(arg.bits())));
  case 's':
    return appendText(out, conv, arg.text());
  case 'p':
    return appendPrintf(out, cSpec(conv, "-", false, "p"), arg.pointer());
  default:
    return appendPrintf(out, cSpec(conv, "-+ #0", true, std::string(1, conv.letter)),
                        arg.floating());
  }
}

// Used for the fallback, so it goes by the argument's kind alone and takes nothing from the
// refused format text.
void appendPlain(std::string& out, const Arg& arg)
{
  switch (arg.kind()) {
  case Kind::eSigned:
    return appendPrintf(out, "%lld", static_cast<long long>(arg.bits()));
  case Kind::eUnsigned:
    return appendPrintf(out, "%llu", unsignedOfWidth(arg));
  case Kind::eFloating:
    return appendPrintf(out, "%g", arg.floating());
  case Kind::eText:
    out += arg.text();
    return;
  case Kind::ePointer:
    return appendPrintf(out, "%p", arg.pointer());
  }
}

// On false, out may already hold the part formatted before the mismatch; vformat overwrites it
// with the fallback.
bool formatChecked(std::string& out, std::string_view format, std::span<const Arg> args)
{
  std::size_t used = 0;
  for (std::size_t pos = 0; pos < format.size();) {
    const std::size_t percent = format.find('%', pos);
    // When no '%' is left, percent is npos and substr clips the huge count to the rest of the
    // text.
    out += format.substr(pos, percent - pos);
    if (percent == std::string_view::npos)
      break;
    pos = percent + 1;
    Conversion conv;
    if (!parseConversion(format, pos, conv))
      return false;
    if (conv.letter == '%') {
      out += '%';
      continue;
    }
    // The count is tested first, since args[used] would otherwise be read past the end.
    if (used == args.size() || !fits(conv.letter, args[used].kind()))
      return false;
    appendConversion(out, conv, args[used++]);
  }
  return used == args.size();
}

} // namespace

bool QorRmFormat::vformat(std::string& out, std::string_view format, std::span<const Arg> args)
{
  // Built aside: the format text may be the out text itself.
  std::string result;
  const bool ok = formatChecked(result, format, args);
  if (!ok) {
    // For example "%d items" with the text "x" becomes "%d items x".
    result.assign(format);
    for (const Arg& arg : args) {
      result += ' ';
      appendPlain(result, arg);
    }
  }
  out = std::move(result);
  return ok;
}
