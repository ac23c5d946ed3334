// QorSuperScript.cpp - the superscript split of elevation texts.
#include "QorSuperScript.h"

#include <climits>
#include <cmath>
#include <cstdio>

#include "KyDbDatabase.h"
#include "KyDbHostApplicationServices.h"
#include "KyDbObject.h"
#include "KyDbSymbolTable.h"
#include "KyGeContext.h"
#include "QorDbVarsQdfSetup.h"
#include "QorRmCString.h"
#include "QorTextUtils.h"

namespace {

KyDbDatabase* orWorking(KyDbDatabase* database)
{
  return database ? database : hostApplicationServices()->workingDatabase();
}

std::string printed(const char* format, double value)
{
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

std::string printed(int value)
{
  return std::to_string(value);
}

// The whole metres, the whole centimetres (0..99) and the digits beyond
// them up to the precision, of |x|.
struct Split {
  double whole = 0;
  int cents = 0;
  int tail = 0;
  std::string wholeText, centsText, tailText;
};

Split split(double x, int precision)
{
  Split s;
  const double c = std::fabs(x) + 1e-9;
  s.whole = std::floor(c);
  s.cents = static_cast<int>((c - s.whole) * 100);
  double f = ((c - s.whole) - s.cents * 0.01 + 1e-9) * 100;
  if (precision >= 3)
    f *= std::pow(10.0, precision - 2);
  s.tail = static_cast<int>(f);
  s.wholeText = printed("%.0f", s.whole);
  s.centsText = (s.cents < 10 ? "0" : "") + printed(s.cents);
  s.tailText = printed(s.tail);
  for (int digits = precision - 3; digits >= 0; --digits)
    if (s.tail < std::pow(10.0, digits))
      s.tailText.insert(0, "0");
  return s;
}

void trimLeading(std::string& text, char c)
{
  text.erase(0, text.find_first_not_of(c) == std::string::npos ? text.size()
                                                               : text.find_first_not_of(c));
}

} // namespace

QorSuperScript::QorSuperScript(KyDbDatabase* database)
{
  database = orWorking(database);
  if (!database) {
    readSettings(nullptr, nullptr);
    return;
  }
  const KyDbOpenGuard<KyDbDimStyleTableRecord> style(database->dimstyle(), KyDbOpenMode::eForRead);
  readSettings(database, style.get());
}

QorSuperScript::QorSuperScript(KyDbObjectId dimStyleId)
    : QorSuperScript(dimStyleId.isNull() ? nullptr : dimStyleId.database())
{
  if (dimStyleId.isNull())
    return;
  const KyDbOpenGuard<KyDbDimStyleTableRecord> style(dimStyleId, KyDbOpenMode::eForRead);
  readSettings(dimStyleId.database(), style.get());
}

void QorSuperScript::readSettings(KyDbDatabase* database, const KyDbDimStyleTableRecord* style)
{
  mUnit = qorCurrentDimUnit(database);
  mSuperscript = isMetricUnit() && qorSuperScript(database) != 0;
  mSuppressZeros = mSuperscript && qorSuperScriptZeroSupression(database) != 0;
  if (!style)
    return;
  // The drawing's styles keep only the decimal places: the separator stays a
  // point, no zeros are suppressed and values round to the places.
  mPrecision = style->dimdec();
}

double QorSuperScript::roundValue(double& value) const
{
  if (value == 0.0)
    return value;
  const double sign = value > 0 ? 1.0 : -1.0;
  double a = std::fabs(value);
  const double tol = KyGeContext::gTol.equalPoint();
  double d = mRounding;
  if (std::fabs(d) <= tol)
    d = std::pow(10.0, -mPrecision);
  if (d * INT_MAX >= a) {
    int n = static_cast<int>(a / d);
    const double r = a - n * d;
    if (std::fabs(r - d / 2) <= tol || r > d / 2)
      ++n;
    a = n * d;
  }
  value = sign * a;
  return value;
}

void QorSuperScript::format(double x, std::string& main, std::string& super) const
{
  // No metres or centimetres to count in a value that isn't finite.
  if (!std::isfinite(x)) {
    main.clear();
    super.clear();
    return;
  }
  if (mUnit == kCentimetres)
    x *= 0.01; // handled in metres: the main text then shows whole centimetres
  const Split s = split(x, mPrecision);
  const double ax = std::fabs(x);
  super = s.tailText;
  if (s.whole == 0 && s.cents == 0 && s.tail == 0) {
    main = s.wholeText + mDecimalSeparator + s.centsText;
    super.clear();
  } else if (ax < 0.01) {
    main = "0";
  } else if (ax < 1) {
    main = s.centsText;
    trimLeading(main, '0');
  } else {
    main = s.wholeText;
    if (mUnit == kMetres)
      main += mDecimalSeparator;
    main += s.centsText;
  }
  if (mSuperscript && mSuppressZeros)
    super.erase(super.find_last_not_of('0') + 1);
  if (mSuppressLeadingZeros && s.cents != 0) {
    trimLeading(main, '0');
    // Its zeros gone, a text that no longer starts with a digit (its
    // separator left first) loses that character too.
    const QorRmCString text(main);
    if (text.isDigitAt(0) == 0)
      main = text.right(text.length() - 1).str();
  }
  if (x < 0)
    main.insert(0, "-");
  if (s.tail == 0)
    super.clear();
}

double QorSuperScript::formatValue(double value, std::string& main, std::string& super) const
{
  roundValue(value);
  if (usesSuperscript()) {
    format(value, main, super);
    return value;
  }
  qorFormatLength(value, main);
  super.clear();
  return value;
}
