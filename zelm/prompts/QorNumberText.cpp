// QorNumberText.cpp - a number may have blanks anywhere but no other
// letters than an exponent's; a zero is written "0", "." or "0." with
// zeros after it.
#include "QorNumberText.h"

#include <cstdlib>

namespace {

constexpr const char* kNumberCharacters = "0123456789 \t+-.dDeE";

bool isWrittenZero(const std::string& text)
{
  const std::string s = qorTrimBlanks(text);
  if (s == "0")
    return true;
  // "0." and "0.000" pass, "00" and "0.01" do not.
  return s.starts_with("0.") && s.find_first_not_of('0', 2) == std::string::npos;
}

} // namespace

std::string qorTrimBlanks(const std::string& text)
{
  const std::size_t first = text.find_first_not_of(" \t");
  // Text of blanks only has to leave here, as substr would throw for a start of npos.
  if (first == std::string::npos)
    return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

QorNumberText::QorNumberText(std::string text) : mText(std::move(text))
{
  if (mText.empty()) {
    mKind = kEmpty;
    return;
  }
  if (mText.size() > kMaxLength) {
    mKind = kNotNumber;
    return;
  }
  // The added zero lets "." and ".00" pass as written zeros.
  const std::string s = mText.front() == '.' ? "0" + mText : mText;
  const double v = std::atof(s.c_str());
  // atof stops at the first character it can't read, so "12mm" gives 12 and needs the character
  // check. It also gives 0 for plain words, hence the separate test for a written zero.
  if (v != 0.0) {
    const bool plain = mText.find_first_not_of(kNumberCharacters) == std::string::npos;
    mKind = plain ? kNumber : kNotNumber;
    mValue = plain ? v : 0.0;
    return;
  }
  mKind = isWrittenZero(s) ? kNumber : kNotNumber;
}

int qorClassifyDimensionText(const std::string& text, double& value)
{
  const QorNumberText number(text);
  value = number.value();
  return number.kind();
}
