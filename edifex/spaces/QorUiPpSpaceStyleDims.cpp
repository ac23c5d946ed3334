// QorUiPpSpaceStyleDims.cpp - the space style's size limits on its sheet and
// the checks that keep them consistent.
#include "QorUiPpSpaceStyleDims.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "EdifexApp.h"
#include "KyGeContext.h"
#include "QorDbSpaceStyle.h"
#include "QorDbVarsQdfSetup.h"
#include "QorShortcuts.h"
#include "QorSpaceUiUnits.h"
#include "QorTextUtils.h"

IMPLEMENT_DYNAMIC(QorUiPpSpaceStyleDims, QorUiPpFloatingViewerBased)

namespace {

using Measure = QorSpaceStyleData::Measure;
using Bound = QorSpaceStyleData::Bound;
constexpr double kStyleDimsNoLimit = std::numeric_limits<double>::infinity();
constexpr int kStyleDimsDecimalUnits = 2;

/// Inches squared into square feet, as drawings without a set-up count.
constexpr double kStyleDimsSquareInchesPerFoot = 144.0;

/// A maximum of 0 is none.
double styleDimsUpper(double maximum)
{
  return maximum > 0.0 ? maximum : kStyleDimsNoLimit;
}

/// Warning texts by what they report, for lengths and for widths.
struct StyleDimsSideTexts {
  unsigned order, nominal, rangeMetric, range;
};
constexpr StyleDimsSideTexts kStyleDimsLengthTexts{6452, 6453, 6454, 6455};
constexpr StyleDimsSideTexts kStyleDimsWidthTexts{6456, 6446, 6447, 6448};

/// The name of the drawing's linear unit in the metric warnings.
unsigned styleDimsUnitNameText(int unit)
{
  switch (unit) {
  case 31:
    return 6370;
  case 30:
    return 6369;
  case 25:
    return 6372;
  case 24:
    return 6367;
  case 23:
    return 6368;
  case 2:
    return 6371;
  default:
    return 0;
  }
}

std::string styleDimsLengthText(double value)
{
  std::string text;
  return value == kStyleDimsNoLimit ? "-" : qorFormatLength(value, text);
}

} // namespace

QorUiPpSpaceStyleDims::QorUiPpSpaceStyleDims()
    : QorUiPpFloatingViewerBased(qorEdifexApp(), kTemplate, 0),
      // A limit of 0 is none, so every box takes 0.
      mNominalArea(qorEdifexText(4052).c_str(), QorEditBoxDist::kNotNegative),
      mMinimumArea(qorEdifexText(4054).c_str(), QorEditBoxDist::kNotNegative),
      mMaximumArea(qorEdifexText(4053).c_str(), QorEditBoxDist::kNotNegative),
      mNominalLength(qorEdifexText(4055).c_str(), QorEditBoxDist::kNotNegative),
      mMinimumLength(qorEdifexText(4057).c_str(), QorEditBoxDist::kNotNegative),
      mMaximumLength(qorEdifexText(4056).c_str(), QorEditBoxDist::kNotNegative),
      mNominalWidth(qorEdifexText(4059).c_str(), QorEditBoxDist::kNotNegative),
      mMinimumWidth(qorEdifexText(4061).c_str(), QorEditBoxDist::kNotNegative),
      mMaximumWidth(qorEdifexText(4060).c_str(), QorEditBoxDist::kNotNegative),
      mAdditionalDistance(qorEdifexText(4058).c_str(), QorEditBoxDist::kNotNegative)
{
  const UINT messages[] = {kAreaCommitted, kLengthCommitted, kWidthCommitted};
  for (int measure = 0; measure < 3; ++measure)
    for (int bound = 0; bound < 3; ++bound)
      box(measure, bound).notifyMessage = messages[measure];
  mAdditionalDistance.notifyMessage = kDistanceCommitted;
  readUnits();
  for (QorEditBoxArea* area : {&mNominalArea, &mMinimumArea, &mMaximumArea}) {
    area->precision = mAreaPrecision;
    area->setUnitSuffix(" " + mAreaSuffix);
  }
}

QorEditBoxDist& QorUiPpSpaceStyleDims::box(int measure, int bound)
{
  QorEditBoxDist* boxes[3][3] = {{&mNominalArea, &mMinimumArea, &mMaximumArea},
                                 {&mNominalLength, &mMinimumLength, &mMaximumLength},
                                 {&mNominalWidth, &mMinimumWidth, &mMaximumWidth}};
  return *boxes[measure][bound];
}

void QorUiPpSpaceStyleDims::DoDataExchange(CDataExchange* dx)
{
  QorUiPpFloatingViewerBased::DoDataExchange(dx);
  const std::pair<int, QorEditBoxDist*> bound[] = {
      {kNominalArea, &mNominalArea},     {kMinimumArea, &mMinimumArea},
      {kMaximumArea, &mMaximumArea},     {kNominalLength, &mNominalLength},
      {kMinimumLength, &mMinimumLength}, {kMaximumLength, &mMaximumLength},
      {kNominalWidth, &mNominalWidth},   {kMinimumWidth, &mMinimumWidth},
      {kMaximumWidth, &mMaximumWidth},   {kAdditionalDistance, &mAdditionalDistance}};
  for (const auto& [id, each] : bound)
    qorDdxEditBox(dx, id, *each);
}

void QorUiPpSpaceStyleDims::readUnits()
{
  mSquaresPerAreaUnit = 1.0;
  mAreaPrecision = 2;
  mAreaSuffix = "Sq.Ft.";
  QorDbVarsQdfSetup* setUp = QorDbVarsQdfSetup::openForDatabase(KyDbOpenMode::eForRead);
  if (!setUp) {
    mSquaresPerAreaUnit = kStyleDimsSquareInchesPerFoot;
    mUnitName = qorEdifexText(styleDimsUnitNameText(31));
    return;
  }
  mAreaPrecision = setUp->areaPrec();
  mAreaSuffix = setUp->areaSuffix();
  mMetric = setUp->isMetric();
  const int unit = setUp->linearUnit();
  setUp->close();
  mSquaresPerAreaUnit = QorDbSpaceStyle::areaFromDisplayUnits(1.0);
  const unsigned name = styleDimsUnitNameText(unit);
  mUnitName = name ? qorEdifexText(name) : std::string();
}

BOOL QorUiPpSpaceStyleDims::OnSetActive()
{
  readUnits();
  return QorUiPpFloatingViewerBased::OnSetActive();
}

BOOL QorUiPpSpaceStyleDims::OnKillActive()
{
  if (!checkArea() || !checkLength() || !checkWidth())
    return FALSE;
  return QorUiPpFloatingViewerBased::OnKillActive();
}

LRESULT QorUiPpSpaceStyleDims::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
  switch (message) {
  case kAreaCommitted:
    return checkArea() ? 1 : 0;
  case kLengthCommitted:
    return checkLength() ? 1 : 0;
  case kWidthCommitted:
    return checkWidth() ? 1 : 0;
  case kDistanceCommitted:
    refreshViewer(true);
    return 1;
  default:
    return QorUiPpFloatingViewerBased::WindowProc(message, wParam, lParam);
  }
}

void QorUiPpSpaceStyleDims::loadFromObject(KyDbObject* object)
{
  const auto* style = object ? QorDbSpaceStyle::cast(object) : nullptr;
  if (!style || !isFirstObjectLoad())
    return;
  for (int bound = 0; bound < 3; ++bound)
    box(Measure::kArea, bound)
        .setValue(QorDbSpaceStyle::areaInDisplayUnits(style->size(Measure::kArea, bound),
                                                      style->database()),
                  true);
  for (int measure : {Measure::kLength, Measure::kWidth})
    for (int bound = 0; bound < 3; ++bound)
      box(measure, bound).setValue(style->size(measure, bound), true);
  mAdditionalDistance.setValue(style->additionalDistance(), true);
}

void QorUiPpSpaceStyleDims::applyToObject(KyDbObject* object)
{
  auto* style = object ? QorDbSpaceStyle::cast(object) : nullptr;
  if (!style || !isFirstObjectApply())
    return;
  // Written together, so that a new pair of limits isn't refused against
  // the old one it replaces.
  QorSpaceStyleData data = style->data();
  for (int bound = 0; bound < 3; ++bound)
    data.sizes[Measure::kArea][std::size_t(bound)] = QorDbSpaceStyle::areaFromDisplayUnits(
        box(Measure::kArea, bound).value(), style->database());
  for (int measure : {Measure::kLength, Measure::kWidth})
    for (int bound = 0; bound < 3; ++bound)
      data.sizes[std::size_t(measure)][std::size_t(bound)] = box(measure, bound).value();
  for (int measure = 0; measure < 3; ++measure)
    for (int bound : {Bound::kMinimum, Bound::kMaximum, Bound::kNominal})
      style->setSize(measure, bound, 0.0);
  for (int measure = 0; measure < 3; ++measure)
    for (int bound : {Bound::kNominal, Bound::kMaximum, Bound::kMinimum})
      style->setSize(measure, bound, data.sizes[std::size_t(measure)][std::size_t(bound)]);
  style->setAdditionalDistance(mAdditionalDistance.value());
}

void QorUiPpSpaceStyleDims::warn(unsigned id, std::initializer_list<std::string> values) const
{
  qorShowWarning(qorSpaceText(id, values).c_str());
}

std::string QorUiPpSpaceStyleDims::areaText(double area) const
{
  std::string text;
  if (area == kStyleDimsNoLimit)
    return "-";
  return qorFormatLength(area, text, kStyleDimsDecimalUnits, mAreaPrecision) + " " + mAreaSuffix;
}

bool QorUiPpSpaceStyleDims::checkArea()
{
  // A box whose text is refused says so; the others keep what they hold.
  UpdateData(TRUE);
  const double nominal = mNominalArea.value(), minimum = mMinimumArea.value();
  const double maximum = styleDimsUpper(mMaximumArea.value());
  if (maximum < minimum) {
    warn(6445, {areaText(maximum), areaText(minimum)});
    return false;
  }
  if (nominal <= 0.0) {
    refreshViewer(true);
    return true;
  }
  const double tolerance = KyGeContext::gTol.equalPoint();
  if ((nominal < minimum && minimum - nominal > tolerance) ||
      (nominal > maximum && nominal - maximum > tolerance)) {
    warn(6449, {areaText(nominal), areaText(minimum), areaText(maximum)});
    return false;
  }
  // What the length and width limits allow, in the area unit.
  double low = mMinimumLength.value() * mMinimumWidth.value();
  double high = styleDimsUpper(mMaximumLength.value()) * styleDimsUpper(mMaximumWidth.value());
  low = QorDbSpaceStyle::areaInDisplayUnits(low);
  if (high != kStyleDimsNoLimit)
    high = QorDbSpaceStyle::areaInDisplayUnits(high);
  if (low > high)
    std::swap(low, high);
  if (nominal < low || nominal > high) {
    if (mMetric)
      warn(6450, {areaText(nominal), areaText(low), areaText(high), mUnitName});
    else
      warn(6451, {areaText(nominal), areaText(low), areaText(high)});
    return false;
  }
  refreshViewer(true);
  return true;
}

bool QorUiPpSpaceStyleDims::checkSide(int measure)
{
  UpdateData(TRUE);
  const StyleDimsSideTexts texts =
      measure == Measure::kLength ? kStyleDimsLengthTexts : kStyleDimsWidthTexts;
  const int other = measure == Measure::kLength ? Measure::kWidth : Measure::kLength;
  const double nominal = box(measure, Bound::kNominal).value();
  const double minimum = box(measure, Bound::kMinimum).value();
  const double maximum = styleDimsUpper(box(measure, Bound::kMaximum).value());
  if (maximum < minimum) {
    warn(texts.order, {styleDimsLengthText(maximum), styleDimsLengthText(minimum)});
    return false;
  }
  if (nominal <= 0.0) {
    refreshViewer(true);
    return true;
  }
  if (nominal < minimum || nominal > maximum) {
    warn(texts.nominal, {styleDimsLengthText(nominal), styleDimsLengthText(minimum),
                         styleDimsLengthText(maximum)});
    return false;
  }
  // The area the limits allow, in square drawing units, and the sides that
  // give it with the other side's limits.
  const double otherMinimum = box(other, Bound::kMinimum).value();
  const double otherMaximum = styleDimsUpper(box(other, Bound::kMaximum).value());
  const double low = std::max(minimum * otherMinimum, mMinimumArea.value() * mSquaresPerAreaUnit);
  const double high =
      std::min(maximum * otherMaximum, styleDimsUpper(mMaximumArea.value()) * mSquaresPerAreaUnit);
  const double fromHigh = otherMinimum > 0.0 ? high / otherMinimum : kStyleDimsNoLimit;
  const double fromLow = otherMaximum == kStyleDimsNoLimit ? 0.0 : low / otherMaximum;
  const double lower = std::min(fromHigh, fromLow), upper = std::max(fromHigh, fromLow);
  if (nominal < lower || nominal > upper) {
    if (mMetric)
      warn(texts.rangeMetric, {styleDimsLengthText(nominal), styleDimsLengthText(lower),
                               styleDimsLengthText(upper), mUnitName});
    else
      warn(texts.range,
           {styleDimsLengthText(nominal), styleDimsLengthText(lower), styleDimsLengthText(upper)});
    return false;
  }
  refreshViewer(true);
  return true;
}

bool QorUiPpSpaceStyleDims::checkLength()
{
  return checkSide(Measure::kLength);
}

bool QorUiPpSpaceStyleDims::checkWidth()
{
  return checkSide(Measure::kWidth);
}
