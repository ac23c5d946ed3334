// QorInstanceBasedValueText.cpp - writing and reading the text form of
// instance-based values.
#include "QorInstanceBasedValueText.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "EdifexApp.h"
#include "KyDbUnits.h"
#include "QorInstanceBasedValue.h"
#include "QorResourceManager.h"
#include "QorTextUtils.h"

namespace {

// Converts between a QorInstanceBasedValue and its text: a plain length, or an optional base
// length followed by the base width term and an optional operation with its operand. Writing picks
// the shortest form that keeps the value's meaning, while parsing splits the text at the term and
// reads the two sides separately. Both take the term from the same resource text, and parsed
// operations pass through qorSetInstanceBasedTerm, which applies them whole or not at all.
constexpr unsigned kIbvJoinText = 5833;
constexpr unsigned kIbvJoinedTermText = 5834;
constexpr unsigned kIbvTermText = 5835;
constexpr unsigned kIbvTermFormat = 6750;
// A character's position is the operation number, used both for writing and for reading, so the
// order must not change.
constexpr char kIbvOperationCharacters[] = {'+', '-', '/', '*'};

std::string ibvLength(double value)
{
  std::string text;
  return qorFormatLength(value, text);
}

void ibvTrim(std::string& text)
{
  const auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
  text.erase(text.begin(), std::find_if_not(text.begin(), text.end(), blank));
  text.erase(std::find_if_not(text.rbegin(), text.rend(), blank).base(), text.end());
}

// Takes its own copy, so trimming doesn't touch the caller's text. Blank text counts as unread,
// not as 0.
std::optional<double> ibvReadLength(std::string text)
{
  ibvTrim(text);
  double value = 0.0;
  if (text.empty() || kydbDisToF(text, -1, value) != kKyDbRtNorm)
    return std::nullopt;
  return value;
}

/// Every occurrence of `what` taken out of `text`.
void ibvErase(std::string& text, const std::string& what)
{
  // An empty search text would be found at the same place forever and the loop below would never
  // end.
  if (what.empty())
    return;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at))
    text.erase(at, what.size());
}

std::optional<int> ibvOperationOf(char c)
{
  const auto* found =
      std::find(std::begin(kIbvOperationCharacters), std::end(kIbvOperationCharacters), c);
  if (found == std::end(kIbvOperationCharacters))
    return std::nullopt;
  return int(found - std::begin(kIbvOperationCharacters));
}

std::string ibvTerm(int operation, double operand)
{
  // Positions 0 to 2 use the table; 3 and any number outside the range are written as a product.
  const char c = operation >= 0 && operation < 3 ? kIbvOperationCharacters[operation] : '*';
  std::string text;
  if (!QorResourceManager::formatString(text, qorEdifexAppName(), kIbvTermFormat, c,
                                        ibvLength(operand)))
    text = qorEdifexText(kIbvTermText);
  return text;
}

/// The part after the term: the operation character and the operand.
bool ibvReadTerm(QorInstanceBasedValue& value, std::string rest)
{
  ibvTrim(rest);
  if (rest.empty())
    return true;
  const std::optional<int> operation = ibvOperationOf(rest.front());
  // The first character is dropped whether or not it is a known operation: "/ 2" gives the operand
  // 2, and so does "X2", although that one returns false.
  const std::optional<double> operand = ibvReadLength(rest.substr(1));
  if (!operation) {
    // The operand still counts; the operation stays what it was.
    if (operand)
      value.setOperand(*operand);
    return false;
  }
  return operand && qorSetInstanceBasedTerm(value, *operation, *operand);
}

} // namespace

bool qorSetInstanceBasedTerm(QorInstanceBasedValue& value, int operation, double operand)
{
  if (operation == QorInstanceBasedValue::kDivide && operand == 0.0)
    return false;
  // All changes go to a copy, so a setter that refuses halfway leaves the caller's value as it
  // was.
  QorInstanceBasedValue changed = value;
  // A division needs its operand first; any other operation may come first,
  // which lets an operand of 0 follow a division.
  const bool operandFirst = operation == QorInstanceBasedValue::kDivide;
  // Going from plus 0 to divide by 2 sets the 2 first; going from divide by 2 to plus 0 sets the
  // plus first. Neither passes through a division by 0.
  if ((operandFirst && changed.setOperand(operand) != Kymo::eOk) ||
      changed.setOperation(operation) != Kymo::eOk ||
      (!operandFirst && changed.setOperand(operand) != Kymo::eOk))
    return false;
  value = changed;
  return true;
}

void qorInstanceBasedValueText(const QorInstanceBasedValue& value, std::string& text)
{
  text.clear();
  if (!value.usesBaseWidth()) {
    text = ibvLength(value.baseValue());
    return;
  }
  const bool hasBase = value.baseValue() != 0.0;
  if (hasBase)
    text = ibvLength(value.baseValue());
  const bool addsOrTakes = value.operation() == QorInstanceBasedValue::kPlus ||
                           value.operation() == QorInstanceBasedValue::kMinus;
  // Adding or taking away 0 has no effect, so the term stands alone, without operation or operand.
  if (value.operand() == 0.0 && addsOrTakes) {
    text += qorEdifexText(hasBase ? kIbvJoinedTermText : kIbvTermText);
    return;
  }
  // A product with 0 is written whole, so that it reads back with the base width.
  if (hasBase)
    text += qorEdifexText(kIbvJoinText);
  text += ibvTerm(value.operation(), value.operand());
}

bool qorParseInstanceBasedValue(QorInstanceBasedValue& value, std::string& text)
{
  ibvTrim(text);
  // The term is searched for by exact characters, so capitals let the user type it in either case.
  std::ranges::transform(text, text.begin(), [](unsigned char c) { return std::toupper(c); });
  const std::string term = qorEdifexText(kIbvTermText);
  const std::size_t at = term.empty() ? std::string::npos : text.find(term);
  if (at == std::string::npos) {
    value.setUsesBaseWidth(0);
    const std::optional<double> length = ibvReadLength(text);
    return length && value.setBaseValue(*length) == Kymo::eOk;
  }
  value.setUsesBaseWidth(1);
  // Stays true when nothing stands before the term; the base value is then left as the caller
  // built it.
  bool read = true;
  if (at > 0) {
    std::string before = text.substr(0, at);
    // Drops the plus that joins the length to the term, as in "4 +". A minus is kept, so "-4 +"
    // reads as -4.
    std::erase(before, '+');
    const std::optional<double> base = ibvReadLength(before);
    read = base && value.setBaseValue(*base) == Kymo::eOk;
  }
  std::string after = text.substr(at + term.size());
  // Further copies of the term are dropped, so that they don't spoil the reading of the operand.
  ibvErase(after, term);
  // ibvReadTerm stands first so that it runs even when the base length failed; the other order
  // would skip the operation.
  return ibvReadTerm(value, after) && read;
}
