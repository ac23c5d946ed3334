// QorUiPpSpaceDims.cpp - a space's sizes on its sheet, the style's limits
// beside them and the area that follows the length and the width.
#include "QorUiPpSpaceDims.h"

#include <cmath>
#include <limits>

#include "EdifexApp.h"
#include "KyGeContext.h"
#include "QorDbAccessUtils.h"
#include "QorDbSpace.h"
#include "QorDbSpaceStyle.h"
#include "QorSpaceUiUnits.h"
#include "QorTextUtils.h"
#include "QorUiControlHelpers.h"
#include "QorUiPpGenericDefId.h"

IMPLEMENT_DYNAMIC(QorUiPpSpaceDims, QorUiPpFloatingViewerBased)

namespace {

/// A value held one step inside [minimum, maximum], the upper on a tie; a
/// bound of 0 is none.
double spaceDimsHeld(double value, double minimum, double maximum, double step)
{
  const double upper = maximum > 0.0 ? maximum : std::numeric_limits<double>::infinity();
  if (std::isfinite(value) && value >= minimum && value <= upper)
    return value;
  if (std::isfinite(upper) && std::fabs(value - upper) <= std::fabs(value - minimum))
    return upper - step;
  return minimum + step;
}

/// The least area step the drawing shows.
double spaceDimsAreaStep()
{
  const QorSpaceAreaFormat format = qorSpaceAreaFormat(QorSpaceAreaFormat::kFeetFallback);
  return format.precision >= 0 && format.precision <= 5 ? std::pow(10.0, -format.precision) : 1e-6;
}

void spaceDimsLoad(QorEditBoxDist& box, double value, bool first, bool changed)
{
  if (first)
    box.setValue(value, changed);
  else if (box.varies || std::fabs(box.value() - value) >= KyGeContext::gTol.equalPoint())
    box.varies = true;
}

} // namespace

QorUiPpSpaceDims::QorUiPpSpaceDims()
    : QorUiPpFloatingViewerBased(qorEdifexApp(), kTemplate, 0),
      mHeightAboveCeiling(qorEdifexText(4066).c_str(), QorEditBoxDist::kNotNegative),
      mHeight(qorEdifexText(4068).c_str(), QorEditBoxDist::kNotNegative),
      mCeilingThickness(qorEdifexText(4069).c_str(), QorEditBoxDist::kNotNegative),
      mFloorThickness(qorEdifexText(4070).c_str(), QorEditBoxDist::kNotNegative),
      mArea(qorEdifexText(4067).c_str(), QorEditBoxDist::kPositive),
      mLength(qorEdifexText(4071).c_str(), QorEditBoxDist::kPositive),
      mWidth(qorEdifexText(4072).c_str(), QorEditBoxDist::kPositive)
{
  for (QorEditBoxDist* each :
       {&mHeightAboveCeiling, &mHeight, &mCeilingThickness, &mFloorThickness})
    each->notifyMessage = kHeightCommitted;
  mArea.notifyMessage = kAreaCommitted;
  mLength.notifyMessage = kLengthCommitted;
  mWidth.notifyMessage = kWidthCommitted;
  for (Control id :
       {kHeightAboveCeiling, kHeight, kCeilingThickness, kFloorThickness, kArea, kLength, kWidth})
    box(id).allowVaries = true;
}

QorEditBoxDist& QorUiPpSpaceDims::box(Control id)
{
  switch (id) {
  case kHeightAboveCeiling:
    return mHeightAboveCeiling;
  case kHeight:
    return mHeight;
  case kCeilingThickness:
    return mCeilingThickness;
  case kFloorThickness:
    return mFloorThickness;
  case kArea:
    return mArea;
  case kLength:
    return mLength;
  default:
    return mWidth;
  }
}

void QorUiPpSpaceDims::DoDataExchange(CDataExchange* dx)
{
  QorUiPpFloatingViewerBased::DoDataExchange(dx);
  for (Control id :
       {kHeightAboveCeiling, kHeight, kCeilingThickness, kFloorThickness, kArea, kLength, kWidth})
    qorDdxEditBox(dx, id, box(id));
  DDX_Control(dx, kAreaLimits, mAreaLimits);
  DDX_Control(dx, kSizeLimits, mSizeLimits);
}

void QorUiPpSpaceDims::loadFromObject(KyDbObject* object)
{
  const auto* space = object ? QorDbSpace::cast(object) : nullptr;
  if (!space)
    return;
  const bool first = isFirstObjectLoad();
  spaceDimsLoad(mArea, QorDbSpaceStyle::areaInDisplayUnits(space->area(), space->database()), first,
                true);
  spaceDimsLoad(mLength, space->length(), first, true);
  spaceDimsLoad(mWidth, space->width(), first, true);
  spaceDimsLoad(mHeight, space->height(), first, false);
  spaceDimsLoad(mCeilingThickness, space->ceilingThickness(), first, false);
  spaceDimsLoad(mFloorThickness, space->floorThickness(), first, false);
  spaceDimsLoad(mHeightAboveCeiling, space->heightAboveCeiling(), first, false);
  if (first)
    mStyleId = space->styleId();
  else if (mStyleId != space->styleId())
    mStyleVaries = true;
}

void QorUiPpSpaceDims::applyToObject(KyDbObject* object)
{
  auto* space = object ? QorDbSpace::cast(object) : nullptr;
  if (!space)
    return;
  // The area only drives the length; an outline another object governs keeps its size.
  QorGeProfile* outline = space->profile();
  if (space->shapeOwnerId().isNull() && outline &&
      (mLength.isValueChanged() || mWidth.isValueChanged())) {
    const double length = mLength.isValueChanged() ? mLength.value() : space->length();
    const double width = mWidth.isValueChanged() ? mWidth.value() : space->width();
    if (outline->scaleToSize(length, width) == Kymo::eOk)
      space->profileChanged();
  }
  if (mHeightAboveCeiling.isValueChanged())
    space->setHeightAboveCeiling(mHeightAboveCeiling.value());
  if (mHeight.isValueChanged())
    space->setHeight(mHeight.value());
  if (mCeilingThickness.isValueChanged())
    space->setCeilingThickness(mCeilingThickness.value());
  if (mFloorThickness.isValueChanged())
    space->setFloorThickness(mFloorThickness.value());
}

bool QorUiPpSpaceDims::hasVaryingValues(int)
{
  for (Control id :
       {kHeightAboveCeiling, kHeight, kCeilingThickness, kFloorThickness, kArea, kLength, kWidth})
    if (box(id).varies)
      return true;
  return false;
}

void QorUiPpSpaceDims::fillColumns(CListCtrl& list)
{
  while (list.DeleteColumn(0))
    ;
  RECT client{};
  list.GetClientRect(&client);
  const double width = client.right - client.left;
  const std::pair<unsigned, double> columns[] = {
      {3673, 0.22}, {3672, 0.28}, {3671, 0.25}, {3670, 0.25}};
  for (int i = 0; i < 4; ++i)
    list.InsertColumn(i, qorEdifexText(columns[i].first).c_str(), LVCFMT_LEFT,
                      static_cast<int>(columns[i].second * width));
}

void QorUiPpSpaceDims::addLimitRow(CListCtrl& list, unsigned title,
                                   const std::vector<std::string>& values)
{
  const int row = list.GetItemCount();
  std::vector<std::string>& shown = mLimitRows.emplace_back(1, qorEdifexText(title));
  list.InsertItem(row, shown.front().c_str());
  for (std::size_t i = 0; i < values.size(); ++i) {
    list.SetItemText(row, static_cast<int>(i + 1), values[i].c_str());
    shown.push_back(values[i]);
  }
}

void QorUiPpSpaceDims::fillLimits()
{
  mLimitRows.clear();
  mAreaLimits.DeleteAllItems();
  mSizeLimits.DeleteAllItems();
  const std::vector<std::string> varies(3, qorVariesText);
  if (mStyleVaries) {
    addLimitRow(mAreaLimits, 3698, varies);
    addLimitRow(mSizeLimits, 3700, varies);
    addLimitRow(mSizeLimits, 3702, varies);
    return;
  }
  KyDbOpenGuard<QorDbSpaceStyle> style(mStyleId, KyDbOpenMode::eForRead);
  if (!style)
    return;
  const QorSpaceAreaFormat format = qorSpaceAreaFormat(QorSpaceAreaFormat::kFeetFallback);
  mArea.precision = format.precision;
  mArea.setUnitSuffix(format.suffix);
  const auto area = [&](double value) {
    return qorSpaceAreaText(QorDbSpaceStyle::areaInDisplayUnits(value, style->database()), format,
                            false);
  };
  mMinArea = QorDbSpaceStyle::areaInDisplayUnits(style->minimumArea(), style->database());
  mMaxArea = QorDbSpaceStyle::areaInDisplayUnits(style->maximumArea(), style->database());
  addLimitRow(mAreaLimits, 3699,
              {area(style->nominalArea()), area(style->minimumArea()), area(style->maximumArea())});
  mMinLength = style->minimumLength();
  mMaxLength = style->maximumLength();
  mMinWidth = style->minimumWidth();
  mMaxWidth = style->maximumWidth();
  std::string a, b, c;
  addLimitRow(mSizeLimits, 3701,
              {qorFormatLength(style->nominalLength(), a), qorFormatLength(mMinLength, b),
               qorFormatLength(mMaxLength, c)});
  addLimitRow(mSizeLimits, 3703,
              {qorFormatLength(style->nominalWidth(), a), qorFormatLength(mMinWidth, b),
               qorFormatLength(mMaxWidth, c)});
}

BOOL QorUiPpSpaceDims::OnSetActive()
{
  if (mStylePage) {
    KyDbObjectId chosen;
    mStylePage->getDefinitionId(chosen);
    mStyleVaries = chosen.isNull();
    if (!chosen.isNull())
      mStyleId = chosen;
  }
  fillColumns(mAreaLimits);
  fillColumns(mSizeLimits);
  fillLimits();
  // The area is shown, never typed.
  qorUiEnableControl(this, kArea, false);
  UpdateData(FALSE);
  return QorUiPpFloatingViewerBased::OnSetActive();
}

void QorUiPpSpaceDims::recomputeLength(bool clamp, bool followUp)
{
  const double step = qorGetLinearResolution(qorWorkingDatabase());
  double length = QorDbSpaceStyle::areaFromDisplayUnits(mArea.value()) / mWidth.value();
  bool clamped = false;
  if (clamp) {
    const double held = spaceDimsHeld(length, mMinLength, mMaxLength, step);
    clamped = held != length;
    length = held;
  }
  mLength.setValue(length, true);
  mLength.showValue(nullptr);
  if (!mLength.validateText(nullptr, true)) {
    mLength.setValue(spaceDimsHeld(length, mMinLength, mMaxLength, step), true);
    mLength.showValue(nullptr);
    clamped = true;
  }
  if (clamped && followUp) {
    recomputeArea(false, false);
    refreshViewer(true);
  }
  mLength.showValue(nullptr);
}

void QorUiPpSpaceDims::recomputeArea(bool clamp, bool followUp)
{
  const double step = spaceDimsAreaStep();
  double area = QorDbSpaceStyle::areaInDisplayUnits(mLength.value() * mWidth.value());
  bool clamped = false;
  if (clamp) {
    const double held = spaceDimsHeld(area, mMinArea, mMaxArea, step);
    clamped = held != area;
    area = held;
  }
  mArea.setValue(area, true);
  mArea.showValue(nullptr);
  if (!mArea.validateText(nullptr, true)) {
    mArea.setValue(spaceDimsHeld(area, mMinArea, mMaxArea, step), true);
    mArea.showValue(nullptr);
    clamped = true;
  }
  if (clamped && followUp) {
    recomputeLength(false, false);
    refreshViewer(true);
  }
  mArea.showValue(nullptr);
}

LRESULT QorUiPpSpaceDims::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
  switch (message) {
  case kHeightCommitted:
    break;
  case kAreaCommitted:
    recomputeLength(false, true);
    break;
  case kLengthCommitted:
  case kWidthCommitted:
    recomputeArea(false, true);
    break;
  default:
    return QorUiPpFloatingViewerBased::WindowProc(message, wParam, lParam);
  }
  refreshViewer(true);
  return 1;
}
