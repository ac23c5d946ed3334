// QorUiCellValues.cpp - the value cells: reading, checking and formatting
// numbers and texts, and archiving them with their configuration.
#include "QorUiCellValues.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "KyDbUnits.h"
#include "KyGeContext.h"
#include "QorEditBox.h"
#include "QorEditBoxCell.h"
#include "QorPanelsApp.h"
#include "QorTextUtils.h"
#include "QorUiArchive.h"
#include "QorUiCellText.h"

namespace {

// Implements the cells that hold one value: real, angle, length, area, integer, text and object
// name. Typed angles, lengths and areas are parsed, checked against the cell's rule and compared
// with the shown value before anything is stored. Numbers reach their field through storeChecked,
// which validates as well, keeps the old value on a refusal and tells of a change; texts and names
// are stored directly. Each archiveOwnFields lists its fields in one order that serves both
// reading and writing.
enum QorUiCellValuesText : unsigned {
  kKindAngle = 23349,
  kKindArea = 23350,
  kKindDist = 23355,
  kKindDouble = 23356,
  kKindSymbolName = 23366,
  kKindText = 23367,
  kCellNameLabel = 23420,
  kCellNeedsValue = 23567,
  kMustNotBeNegative = 23656,
  kMustBePositive = 23657,
  kMustNotBeZero = 23658,
  kMustLieBetween = 23661,
  kNotReadable = 23663,
};
// Angles up to this size count as zero: 5e-9 is refused by kAngleNotZero, 2e-8 passes.
constexpr double kCellAngleZeroTolerance = 1e-8;

std::string lengthText(double value, int units, int precision)
{
  std::string text;
  kydbRToS(value, units, precision, text);
  return text;
}

/// The length and area checks; an empty text when the value passes.
std::string distRefusal(const QorUiCellMeasure& cell, double value, int units)
{
  // Zero passes kDistNotNegative but not kDistPositive. kDistNotZero works with the point
  // tolerance and lets negative values through. The range includes both bounds, so with 1 to 5
  // both 1 and 5 pass.
  switch (cell.checkKind()) {
  case kDistNotNegative:
    return value < 0 ? cell.message(kMustNotBeNegative) : std::string();
  case kDistNotZero:
    return std::fabs(value) <= KyGeContext::gTol.equalPoint() ? cell.message(kMustNotBeZero)
                                                              : std::string();
  case kDistPositive:
    return value <= 0 ? cell.message(kMustBePositive) : std::string();
  case kDistInRange:
    return value < cell.minimum() || value > cell.maximum()
               ? cell.message(kMustLieBetween, lengthText(cell.minimum(), units, cell.precision()),
                              lengthText(cell.maximum(), units, cell.precision()))
               : std::string();
  default:
    return {};
  }
}

/// Reads a length (or an area, in `units`) typed into a cell: blanks before
/// it go; an empty text or one without a number is reported and refused.
bool readLength(const QorUiCellMeasure& cell, const std::string& text, int units, double& value);

} // namespace

// ---- message texts with the title and bounds

std::string QorUiCellMeasure::message(unsigned id, const std::string& lower,
                                      const std::string& upper) const
{
  // The text from qorPanelsText is the format and may hold up to three %s, filled in the order
  // title, lower, upper; arguments it does not use are ignored. A result over 1023 characters is
  // cut.
  char text[1024];
  std::snprintf(text, sizeof text, qorPanelsText(id).c_str(), title().c_str(), lower.c_str(),
                upper.c_str());
  return text;
}

// ---- real

namespace {

/// Stores a value the cell's check takes, telling of the change; a refused
/// value is reported and the field kept. A value equal to the field's is no change.
template <class Cell, class T> bool storeChecked(Cell& cell, T& field, T value)
{
  // This comes before the check, so a value already in the field is accepted even when the rule
  // would refuse it: a 0 set again under kDistPositive gives no message.
  if (value == field)
    return true;
  std::string refusal;
  if (!cell.validate(value, refusal)) {
    cell.reportMessage(refusal);
    return false;
  }
  // The field is set before the notice goes out, so a listener that reads the cell gets the new
  // value.
  field = value;
  cell.notifyValueChanged();
  return true;
}

} // namespace

IMPLEMENT_DYNAMIC(QorUiCellDouble, QorUiCellBase)
QOR_UI_CELL_ARCHIVE(QorUiCellDouble, QorUiCellBase)

QorUiCellDouble::QorUiCellDouble(const QorUiCellDouble& source) : QorUiCellBase(source)
{
  copyFrom(&source, true);
}

std::string QorUiCellDouble::kindName() const
{
  return qorPanelsText(kKindDouble);
}

std::string QorUiCellDouble::valueText() const
{
  // %lf prints six decimals, so 0.1234567 shows as 0.123457.
  char text[512];
  std::snprintf(text, sizeof text, "%lf", value());
  return text;
}

bool QorUiCellDouble::setValueFromText(const std::string& text)
{
  double read = 0;
  // Reading stops at the first character that is no part of the number: "12abc" gives 12. A text
  // without a number leaves the value alone, and the answer is true either way.
  if (std::sscanf(text.c_str(), "%lf", &read) == 1)
    setValue(read);
  return true;
}

void QorUiCellDouble::archiveOwnFields(QorUiArchive& ar)
{
  ar.archiveDouble(mValue);
}

std::unique_ptr<QorUiCellBase> QorUiCellDouble::clone() const
{
  return std::make_unique<QorUiCellDouble>(*this);
}

bool QorUiCellDouble::validate(double, std::string&) const
{
  return true;
}

bool QorUiCellDouble::setValue(double value)
{
  return storeChecked(*this, mValue, value);
}

// ---- angle

IMPLEMENT_DYNAMIC(QorUiCellAngle, QorUiCellDouble)
QOR_UI_CELL_ARCHIVE(QorUiCellAngle, QorUiCellDouble)

QorUiCellAngle::QorUiCellAngle(const QorUiCellAngle& source) : QorUiCellMeasure()
{
  // The base is built empty and not copied, so the value and settings all depend on this call.
  copyFrom(&source, true);
}

std::string QorUiCellAngle::kindName() const
{
  return qorPanelsText(kKindAngle);
}

std::string QorUiCellAngle::format(double value) const
{
  std::string text;
  kydbAngToS(value, mUnits, mPrecision, text);
  return text;
}

std::string QorUiCellAngle::valueText() const
{
  std::string text;
  return qorFormatAngle(value(), text, mUnits, mPrecision);
}

bool QorUiCellAngle::validate(double value, std::string& refusal) const
{
  if (mCheck == kAngleNotZero && std::fabs(value) <= kCellAngleZeroTolerance)
    refusal = message(kMustNotBeZero);
  else if (mCheck == kAngleInRange && (value < mMinimum || value > mMaximum))
    refusal = message(kMustLieBetween, format(mMinimum), format(mMaximum));
  else
    return true;
  return false;
}

bool QorUiCellAngle::setValueFromText(const std::string& text)
{
  double read = 0;
  if (kydbAngToF(text, mUnits, read) != kKyDbRtNorm) {
    reportMessage(message(kNotReadable));
    return false;
  }
  // The check runs before the comparison below, so a text equal to the shown one is still refused
  // when its value breaks the rule.
  std::string refusal;
  if (!validate(read, refusal)) {
    reportMessage(refusal);
    return false;
  }
  // The shown, rounded value typed back keeps the exact one.
  if (format(read) != format(value()))
    setValue(read);
  return true;
}

void QorUiCellAngle::archiveOwnFields(QorUiArchive& ar)
{
  // Moving a field would misread cells stored before. Lengths and areas have orders of their own,
  // so the lists cannot be swapped for one another.
  ar.archiveInt(mUnits);
  ar.archiveInt(mPrecision);
  ar.archiveInt(mCheck);
  ar.archiveDouble(mMinimum);
  ar.archiveDouble(mMaximum);
}

std::unique_ptr<QorUiCellBase> QorUiCellAngle::clone() const
{
  return std::make_unique<QorUiCellAngle>(*this);
}

// ---- length

IMPLEMENT_DYNAMIC(QorUiCellDist, QorUiCellDouble)
QOR_UI_CELL_ARCHIVE(QorUiCellDist, QorUiCellDouble)

QorUiCellDist::QorUiCellDist(const QorUiCellDist& source) : QorUiCellMeasure()
{
  copyFrom(&source, true);
}

std::string QorUiCellDist::kindName() const
{
  return qorPanelsText(kKindDist);
}

std::string QorUiCellDist::valueText() const
{
  std::string text;
  return qorFormatLength(value(), text, mUnits, mPrecision);
}

bool QorUiCellDist::validate(double value, std::string& refusal) const
{
  // An empty refusal means the value passed, so none of the check messages may come out empty.
  refusal = distRefusal(*this, value, mUnits);
  return refusal.empty();
}

bool QorUiCellDist::setValueFromText(const std::string& text)
{
  double read = 0;
  if (!readLength(*this, qorCellWithoutLeadingBlanks(text), mUnits, read))
    return false;
  // With two decimals 2.499 shows as 2.50. Typing 2.50 gives the same text, so the exact 2.499
  // stays; 2.51 differs and is stored.
  if (lengthText(read, mUnits, mPrecision) != lengthText(value(), mUnits, mPrecision))
    return setValue(read);
  return true;
}

void QorUiCellDist::archiveOwnFields(QorUiArchive& ar)
{
  ar.archiveDouble(mMinimum);
  ar.archiveDouble(mMaximum);
  ar.archiveInt(mCheck);
  ar.archiveInt(mUnits);
  ar.archiveInt(mPrecision);
}

std::unique_ptr<QorUiCellBase> QorUiCellDist::clone() const
{
  return std::make_unique<QorUiCellDist>(*this);
}

// ---- area

IMPLEMENT_DYNAMIC(QorUiCellArea, QorUiCellDouble)
QOR_UI_CELL_ARCHIVE(QorUiCellArea, QorUiCellDouble)

QorUiCellArea::QorUiCellArea(const QorUiCellArea& source) : QorUiCellMeasure()
{
  // archiveOwnFields does not list the units of an area, so they are set here rather than expected
  // from the copy.
  mUnits = kAreaUnits;
  copyFrom(&source, true);
}

std::string QorUiCellArea::kindName() const
{
  return qorPanelsText(kKindArea);
}

std::string QorUiCellArea::valueText() const
{
  std::string text;
  return qorFormatLength(value(), text, kAreaUnits, mPrecision) + mSuffix;
}

bool QorUiCellArea::validate(double value, std::string& refusal) const
{
  refusal = distRefusal(*this, value, kAreaUnits);
  return refusal.empty();
}

bool QorUiCellArea::setArea(double value)
{
  std::string refusal;
  // Unlike setValue, which returns early for an equal value, this checks first, so a stored value
  // that breaks the rule is reported when it is set again.
  if (!validate(value, refusal)) {
    reportMessage(refusal);
    return false;
  }
  return setValue(value);
}

bool QorUiCellArea::setValueFromText(const std::string& typed)
{
  // Blanks must go before the suffix is looked for from position 1; otherwise a blank and the
  // suffix alone would look like a number with its suffix. With the suffix "m2", "12.5m2" is cut
  // to "12.5".
  std::string text = qorCellWithoutLeadingBlanks(typed);
  // A number followed by the suffix reads as the number; a text that starts
  // with the suffix is no number and is left to be refused.
  if (const std::size_t at = mSuffix.empty() ? std::string::npos : text.find(mSuffix, 1);
      at != std::string::npos)
    text.erase(at);
  double read = 0;
  if (!readLength(*this, text, kAreaUnits, read))
    return false;
  if (lengthText(read, kAreaUnits, mPrecision) != lengthText(value(), kAreaUnits, mPrecision))
    setValue(read);
  return true;
}

void QorUiCellArea::archiveOwnFields(QorUiArchive& ar)
{
  ar.archiveDouble(mMinimum);
  ar.archiveDouble(mMaximum);
  ar.archiveInt(mCheck);
  ar.archiveInt(mPrecision);
  ar.archiveString(mSuffix);
}

std::unique_ptr<QorUiCellBase> QorUiCellArea::clone() const
{
  return std::make_unique<QorUiCellArea>(*this);
}

namespace {

bool readLength(const QorUiCellMeasure& cell, const std::string& text, int units, double& value)
{
  if (text.empty()) {
    cell.reportMessage(cell.message(kCellNeedsValue));
    return false;
  }
  // value may already be overwritten when the check below refuses it. Both callers pass a local,
  // so the cell's own field is not touched until the text has passed.
  if (kydbDisToF(text, units, value) != kKyDbRtNorm) {
    cell.reportMessage(cell.message(kNotReadable));
    return false;
  }
  std::string refusal;
  if (!cell.validate(value, refusal)) {
    cell.reportMessage(refusal);
    return false;
  }
  return true;
}

} // namespace

// ---- integer

IMPLEMENT_DYNAMIC(QorUiCellInt, QorUiCellBase)
QOR_UI_CELL_ARCHIVE(QorUiCellInt, QorUiCellBase)

QorUiCellInt::QorUiCellInt(const QorUiCellInt& source) : QorUiCellBase(source)
{
  copyFrom(&source, true);
}

std::string QorUiCellInt::valueText() const
{
  return std::to_string(value());
}

bool QorUiCellInt::setValueFromText(const std::string& text)
{
  int read = 0;
  // Only the leading integer counts: "7.9" gives 7. A text that does not start with one keeps the
  // old value.
  if (std::sscanf(text.c_str(), "%d", &read) == 1)
    setValue(read);
  return true;
}

void QorUiCellInt::archiveOwnFields(QorUiArchive& ar)
{
  ar.archiveInt(mValue);
}

std::unique_ptr<QorUiCellBase> QorUiCellInt::clone() const
{
  return std::make_unique<QorUiCellInt>(*this);
}

bool QorUiCellInt::validate(int, std::string&) const
{
  return true;
}

bool QorUiCellInt::setValue(int value)
{
  return storeChecked(*this, mValue, value);
}

// ---- text

IMPLEMENT_DYNAMIC(QorUiCellText, QorUiCellBase)
QOR_UI_CELL_ARCHIVE(QorUiCellText, QorUiCellBase)

QorUiCellText::QorUiCellText(const QorUiCellText& source) : QorUiCellBase(source)
{
  copyFrom(&source, true);
}

std::string QorUiCellText::kindName() const
{
  return qorPanelsText(kKindText);
}

std::string QorUiCellText::valueText() const
{
  // The stored text stays behind both answers. The mixed-value test comes first, so a cell flagged
  // as both shows qorVariesText; a flag the cell does not allow is ignored.
  if (allowsVaries() && isVaries())
    return qorVariesText;
  if (allowsEmpty() && isEmpty())
    return {};
  return mText;
}

bool QorUiCellText::setValueFromText(const std::string& typed)
{
  const std::string text = qorCellWithoutLeadingBlanks(typed);
  // A text of blanks alone has become empty by now and sets the flag. This stands ahead of the
  // mixed-value branch, which can return early, so the flag is updated there too.
  setEmpty(text.empty());
  if (allowsVaries()) {
    const bool varies = qorIsVariesText(text);
    setVaries(varies);
    // The mixed-value word keeps the text each object has.
    if (varies)
      return true;
  }
  mText = text;
  return true;
}

void QorUiCellText::archiveOwnFields(QorUiArchive& ar)
{
  ar.archiveString(mText);
}

std::unique_ptr<QorUiCellBase> QorUiCellText::clone() const
{
  return std::make_unique<QorUiCellText>(*this);
}

// ---- name of a named object

IMPLEMENT_DYNAMIC(QorUiCellSymbolName, QorUiCellBase)
QOR_UI_CELL_ARCHIVE(QorUiCellSymbolName, QorUiCellBase)

QorUiCellSymbolName::QorUiCellSymbolName(const QorUiCellSymbolName& source) : QorUiCellBase(source)
{
  copyFrom(&source, true);
}

std::string QorUiCellSymbolName::kindName() const
{
  return qorPanelsText(kKindSymbolName);
}

bool QorUiCellSymbolName::setValueFromText(const std::string& text)
{
  // The name is kept as typed, leading blanks included, unlike in QorUiCellText.
  mName = text;
  return true;
}

int QorUiCellSymbolName::edit(HWND parent, const RECT& rect)
{
  if (!parent)
    return kUnchanged;
  // The box gets only a pointer to these characters, so the string needs a variable of its own to
  // live until runInPlace is done.
  const std::string label = qorPanelsText(kCellNameLabel);
  QorEditBoxSymbolNameCell box(this, label.c_str());
  return box.runInPlace(CWnd::FromHandle(parent), rect, editCompanion(parent));
}

void QorUiCellSymbolName::archiveOwnFields(QorUiArchive& ar)
{
  ar.archiveString(mName);
}

std::unique_ptr<QorUiCellBase> QorUiCellSymbolName::clone() const
{
  return std::make_unique<QorUiCellSymbolName>(*this);
}
