// QorStairAutomation.cpp - IQorStair's property table, its refusals and the
// exchange of values with a stair.
#include "QorStairAutomation.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>
#include <string>

#include "KyComRegistry.h"
#include "KyGeMatrix3d.h"
#include "QorBoundSettings.h"
#include "QorDbStair.h"
#include "QorEdifexRecordNames.h"
#include "QorEdifexStyles.h"

// Presents a stair as a table of typed automation properties and carries values both ways between
// that table and a stair. Values are judged one at a time by validate, read out of a stair by
// takeFrom, and written to it by applyTo, with applyRuleInput for the one property that was just
// changed. The linked settings at the end tie these together: a put value goes to the stair at
// once, and a refusal rereads the stair. The property table, the design value tables and the cases
// of validate share the same ids and value types, so they must be changed together.
const QorAutomationClass& qorStairAutomationClass()
{
  // Built on the first call and shared by all later ones. The type in each row matters beyond
  // display: validate reads dblVal or lVal by id without looking at vt, so a row moved from VT_R8
  // to VT_I4 needs its case there moved as well.
  static const QorAutomationClass cls(
      {0xE7B8C406, 0xBF69, 0x431B, {0x91, 0x53, 0x1F, 0xF0, 0xDE, 0xF8, 0xF6, 0x13}},
      {0xE7B8C405, 0xBF69, 0x431B, {0x91, 0x53, 0x1F, 0xF0, 0xDE, 0xF8, 0xF6, 0x13}},
      {{kQorStairWidth, "Width", VT_R8},
       {kQorStairHeight, "Height", VT_R8},
       {kQorStairStraightLength, "StraightLength", VT_R8},
       {kQorStairRiserCount, "RiserCount", VT_I4},
       {kQorStairRiser, "Riser", VT_R8},
       {kQorStairTread, "Tread", VT_R8},
       {kQorStairStyleName, "Style", VT_BSTR},
       {kQorStairHorizontalOrientation, "HorizontalOrientation", VT_I4},
       {kQorStairVerticalOrientation, "VerticalOrientation", VT_I4},
       {kQorStairJustification, "Justify", VT_I4},
       {kQorStairTerminateWith, "TerminateWith", VT_I4},
       {kQorStairArcConstraint, "ArcConstraint", VT_I4},
       {kQorStairRadius, "Radius", VT_R8},
       {kQorStairArcAngle, "ArcAngle", VT_R8},
       {kQorStairShape, "Shape", VT_I4},
       {kQorStairTurnType, "TurnType", VT_I4},
       {kQorStairSpecifyOnScreen, "SpecifyOnScreen", VT_BOOL},
       {kQorStairWinderStyleName, "WinderStyle", VT_BSTR},
       {kQorStairRotation, "Rotation", VT_R8},
       {kQorStairCalculationFlags, "CalculationFlags", VT_I4},
       {kQorStairRiserDepth, "RiserDepth", VT_R8},
       {kQorStairTreadDepth, "TreadDepth", VT_R8},
       {kQorStairTopFloorOffset, "TopFloorOffset", VT_R8},
       {kQorStairTopFloorDepth, "TopFloorDepth", VT_R8},
       {kQorStairBottomFloorOffset, "BottomFloorOffset", VT_R8},
       {kQorStairBottomFloorDepth, "BottomFloorDepth", VT_R8},
       {kQorStairTopLandingExtension, "TopLandingExtension", VT_R8},
       {kQorStairBottomLandingExtension, "BottomLandingExtension", VT_R8},
       {kQorStairMinimumLimitType, "MinimumLimitType", VT_I4},
       {kQorStairMinimumRisers, "MinimumRisers", VT_I4},
       {kQorStairMinimumHeight, "MinimumHeight", VT_R8},
       {kQorStairMaximumLimitType, "MaximumLimitType", VT_I4},
       {kQorStairMaximumRisers, "MaximumRisers", VT_I4},
       {kQorStairMaximumHeight, "MaximumHeight", VT_R8},
       {kQorStairHeadroomHeight, "HeadroomHeight", VT_R8},
       {kQorStairSideClearance, "SideClearance", VT_R8},
       {kQorStairAlignType, "AlignType", VT_I4},
       {kQorStairAlignOffset, "AlignOffset", VT_R8},
       {kQorStairExtendAlign, "ExtendAlign", VT_I4},
       {kQorStairUnevenTreads, "UnevenTreadOn", VT_I4}});
  return cls;
}

Kymo::ErrorStatus QorDbStair::getClassID(GUID& classId) const
{
  // The same id under which qorRegisterStairAutomation registers the settings class, so the class
  // a stair names is the one the registry can create.
  classId = qorStairAutomationClass().classId();
  return Kymo::eOk;
}

namespace {

/// The design values by property: the lengths, then the whole numbers.
struct StairDesignReal {
  DISPID id;
  // A pointer to member: it picks a field of whichever QorStairDesignValues it is applied to,
  // which lets one table serve writing, reading and checking.
  double QorStairDesignValues::*value;
};
// putDesignValues, designValues and validateDesignValue all walk this table. A length left out of
// it would be neither put nor read back, and its value would pass validation unjudged. The rows
// must be VT_R8 in the class table, since designValues skips other types.
constexpr StairDesignReal kStairDesignReals[] = {
    {kQorStairRiserDepth, &QorStairDesignValues::riserDepth},
    {kQorStairTreadDepth, &QorStairDesignValues::treadDepth},
    {kQorStairTopFloorOffset, &QorStairDesignValues::topFloorOffset},
    {kQorStairTopFloorDepth, &QorStairDesignValues::topFloorDepth},
    {kQorStairBottomFloorOffset, &QorStairDesignValues::bottomFloorOffset},
    {kQorStairBottomFloorDepth, &QorStairDesignValues::bottomFloorDepth},
    {kQorStairTopLandingExtension, &QorStairDesignValues::topLandingExtension},
    {kQorStairBottomLandingExtension, &QorStairDesignValues::bottomLandingExtension},
    {kQorStairMinimumHeight, &QorStairDesignValues::minimumHeight},
    {kQorStairMaximumHeight, &QorStairDesignValues::maximumHeight},
    {kQorStairHeadroomHeight, &QorStairDesignValues::headroomHeight},
    {kQorStairSideClearance, &QorStairDesignValues::sideClearance},
    {kQorStairAlignOffset, &QorStairDesignValues::alignOffset},
};
struct StairDesignCode {
  DISPID id;
  std::int32_t QorStairDesignValues::*value;
};
// The counterpart of the lengths for whole numbers, which must be VT_I4 in the class table. An id
// belongs in one of the two tables only, because validateDesignValue looks among the lengths
// first.
constexpr StairDesignCode kStairDesignCodes[] = {
    {kQorStairMinimumLimitType, &QorStairDesignValues::minimumLimitType},
    {kQorStairMinimumRisers, &QorStairDesignValues::minimumRisers},
    {kQorStairMaximumLimitType, &QorStairDesignValues::maximumLimitType},
    {kQorStairMaximumRisers, &QorStairDesignValues::maximumRisers},
    {kQorStairAlignType, &QorStairDesignValues::alignType},
    {kQorStairExtendAlign, &QorStairDesignValues::extendAlign},
    {kQorStairUnevenTreads, &QorStairDesignValues::unevenTreads},
};

} // namespace

void QorStairPaletteSettings::putDesignValues(const QorStairDesignValues& values)
{
  // The member access in row.value binds tighter than the .* operator, so this reads the field of
  // values that the row points to.
  for (const StairDesignReal& row : kStairDesignReals)
    putProperty(row.id, CComVariant(values.*row.value));
  for (const StairDesignCode& row : kStairDesignCodes)
    putProperty(row.id, CComVariant(values.*row.value));
}

// Starts from the default design values and overwrites those that can be read with the expected
// type. A property that is absent or of another type therefore keeps its default, and the caller
// still gets a complete set.
QorStairDesignValues QorStairPaletteSettings::designValues() const
{
  QorStairDesignValues values;
  for (const StairDesignReal& row : kStairDesignReals)
    if (CComVariant v; SUCCEEDED(getProperty(row.id, &v)) && v.vt == VT_R8)
      values.*row.value = v.dblVal;
  for (const StairDesignCode& row : kStairDesignCodes)
    if (CComVariant v; SUCCEEDED(getProperty(row.id, &v)) && v.vt == VT_I4)
      values.*row.value = v.lVal;
  return values;
}

// Gives new settings usable values before any stair is attached. While this constructor runs,
// virtual calls go no further than this class, so the linked settings' changed is not reached by
// these puts.
QorStairPaletteSettings::QorStairPaletteSettings() : QorAutomationObject(qorStairAutomationClass())
{
  putDesignValues(QorStairDesignValues());
  // Height, run, riser count, riser and tread are all taken from one default rules object, so they
  // come from the same calculation instead of being separate constants here.
  const QorStairCalculationRules rules;
  putProperty(kQorStairWidth, CComVariant(1000.0));
  putProperty(kQorStairHeight, CComVariant(rules.height()));
  putProperty(kQorStairStraightLength, CComVariant(rules.runLength()));
  putProperty(kQorStairRiserCount, CComVariant(std::int32_t(rules.riserCount())));
  putProperty(kQorStairRiser, CComVariant(rules.riserHeight()));
  putProperty(kQorStairTread, CComVariant(rules.tread()));
  putProperty(kQorStairJustification, CComVariant(std::int32_t(QorDbStair::kCentre)));
  putProperty(kQorStairRadius, CComVariant(1000.0));
  // The default sweep is asked of a temporary spiral, so it follows the shape class if that
  // default changes.
  putProperty(kQorStairArcAngle, CComVariant(QorStairShapeSpiral().arcAngle()));
  putProperty(kQorStairShape, CComVariant(std::int32_t(kQorStairShapeStraight)));
}

namespace {

/// The stair's flag of a layout from the top down.
constexpr std::int32_t kStairTopToBottomFlag = 4;

bool isStairLengthValue(const VARIANT& value)
{
  // Infinity and NaN fail the first test, zero and negative values the second. NaN needs no test
  // of its own, because isfinite is false for it.
  return std::isfinite(value.dblVal) && value.dblVal > 0.0;
}

bool isCodeWithin(const VARIANT& value, int lowest, int highest)
{
  return value.lVal >= lowest && value.lVal <= highest;
}

} // namespace

// Judges a value by its id alone and changes nothing. The value must already have the type the
// class table gives the id. Ids without a case, such as the style names, fall through to
// validateDesignValue, which accepts what is not a design value; a name is looked up only when
// applyTo runs.
HRESULT QorStairPaletteSettings::validate(DISPID id, const VARIANT& value) const
{
  switch (id) {
  case kQorStairWidth:
  case kQorStairHeight:
  case kQorStairStraightLength:
  case kQorStairRiser:
  case kQorStairTread:
  case kQorStairRadius:
  // The arc angle shares the test of the lengths, so a sweep of zero or below is refused.
  case kQorStairArcAngle:
    return isStairLengthValue(value) ? S_OK : E_INVALIDARG;
  case kQorStairRiserCount:
    // The upper end comes from the calculation rules, so the settings and the calculation share
    // one limit. Both ends are allowed values.
    return isCodeWithin(value, 1, QorStairCalculationRules::kMaximumRiserCount) ? S_OK
                                                                                : E_INVALIDARG;
  case kQorStairHorizontalOrientation:
  case kQorStairVerticalOrientation:
    return isCodeWithin(value, 0, 1) ? S_OK : E_INVALIDARG;
  case kQorStairJustification:
  case kQorStairTerminateWith:
  case kQorStairArcConstraint:
    // Both ends count: 2 is accepted, 3 and -1 are refused.
    return isCodeWithin(value, 0, 2) ? S_OK : E_INVALIDARG;
  case kQorStairShape:
  case kQorStairTurnType:
    return isCodeWithin(value, 0, 3) ? S_OK : E_INVALIDARG;
  case kQorStairRotation:
    // Unlike the arc angle, a rotation may be zero or negative; takeFrom itself puts values from
    // -pi to pi here.
    return std::isfinite(value.dblVal) ? S_OK : E_INVALIDARG;
  case kQorStairCalculationFlags:
    return QorStairCalculationRules::validateCalculationFlags(value.lVal) ? S_OK : E_INVALIDARG;
  default:
    return validateDesignValue(id, value);
  }
}

// Puts the one value into a default set and asks that set whether it is valid. The values already
// in the settings are not consulted, so a combination of design values first reaches the stair
// together in applyTo, through setDesignValues.
HRESULT QorStairPaletteSettings::validateDesignValue(DISPID id, const VARIANT& value) const
{
  // Judged alone, against the defaults of the others.
  QorStairDesignValues alone;
  const auto real = std::find_if(std::begin(kStairDesignReals), std::end(kStairDesignReals),
                                 [id](const StairDesignReal& row) { return row.id == id; });
  const auto code = std::find_if(std::begin(kStairDesignCodes), std::end(kStairDesignCodes),
                                 [id](const StairDesignCode& row) { return row.id == id; });
  // At most one of the two assignments runs, and each reads the variant member that fits its
  // table: dblVal for a length, lVal for a whole number. An id in neither table is no design value
  // and is accepted.
  if (real != std::end(kStairDesignReals))
    alone.*real->value = value.dblVal;
  else if (code != std::end(kStairDesignCodes))
    alone.*code->value = value.lVal;
  else
    return S_OK;
  return alone.isValid() ? S_OK : E_INVALIDARG;
}

namespace {

CComVariant stairProperty(const QorStairPaletteSettings& settings, DISPID id)
{
  CComVariant value;
  // The result is not passed on: when nothing is read, the variant stays empty. Callers that must
  // tell an absent value from a put one test vt before they use it.
  settings.getProperty(id, &value);
  return value;
}

// Derives the shape code from the class of the shape. Straight has no class of its own here: a
// multi-landing path with 2 vertices is straight, one with 3 is multi, and a shape that matches
// none of the casts also comes out as multi.
int shapeCodeOf(const QorStairShape* shape)
{
  if (QorStairShapeU::cast(shape))
    return kQorStairShapeU;
  if (QorStairShapeSpiral::cast(shape))
    return kQorStairShapeSpiral;
  const auto* path = QorStairShapeMultiLanding::cast(shape);
  return path && path->vertexCount() == 2 ? kQorStairShapeStraight : kQorStairShapeMulti;
}

} // namespace

void QorStairPaletteSettings::takeFrom(const QorDbStair& stair)
{
  takeFrom(stair, stair.database());
}

// Fills the settings from the stair, with the given database supplying the dictionaries that turn
// style ids into names. Each put may call changed in a derived class, so a caller that writes back
// from there has to hold that off while this runs.
void QorStairPaletteSettings::takeFrom(const QorDbStair& stair, KyDbDatabase* database)
{
  QorDictStairStyle styles(database);
  QorDictStairWinderStyle winders(database);
  const QorStairCalculationRules& rules = stair.calculationRules();
  putProperty(kQorStairWidth, CComVariant(stair.getWidth()));
  putProperty(kQorStairHeight, CComVariant(rules.height()));
  // The straight length must be above 0 to pass validate, so a shorter run is raised to one tread:
  // a run of 0 with a tread of 280 is put as 280. The stair's own run is not altered.
  putProperty(kQorStairStraightLength, CComVariant(std::max(rules.runLength(), rules.tread())));
  putProperty(kQorStairRiserCount, CComVariant(std::int32_t(rules.riserCount())));
  putProperty(kQorStairRiser, CComVariant(rules.riserHeight()));
  putProperty(kQorStairTread, CComVariant(rules.tread()));
  putProperty(kQorStairJustification, CComVariant(std::int32_t(stair.justification())));
  putProperty(kQorStairTerminateWith, CComVariant(std::int32_t(stair.terminateWith())));
  putProperty(kQorStairVerticalOrientation,
              CComVariant(std::int32_t((stair.flags() & kStairTopToBottomFlag) != 0 ? 1 : 0)));
  putProperty(kQorStairShape, CComVariant(std::int32_t(shapeCodeOf(stair.shape()))));
  // Only the properties the stair's shape has are put. The others, such as the radius for a U
  // shape, keep whatever the settings held before.
  if (const QorStairShapeU* u = QorStairShapeU::cast(stair.shape())) {
    putProperty(kQorStairHorizontalOrientation,
                CComVariant(std::int32_t(u->horizontalOrientation())));
    putProperty(kQorStairTurnType, CComVariant(std::int32_t(u->turnType())));
  }
  if (const QorStairShapeSpiral* spiral = QorStairShapeSpiral::cast(stair.shape())) {
    putProperty(kQorStairHorizontalOrientation,
                CComVariant(std::int32_t(spiral->horizontalOrientation())));
    putProperty(kQorStairArcConstraint, CComVariant(std::int32_t(spiral->arcConstraint())));
    putProperty(kQorStairRadius, CComVariant(spiral->radius()));
    putProperty(kQorStairArcAngle, CComVariant(spiral->arcAngle()));
  }
  putTextProperty(kQorStairStyleName, qorRecordName(styles, stair.styleId()));
  putTextProperty(kQorStairWinderStyleName, qorRecordName(winders, stair.winderStyleId()));
  putProperty(kQorStairCalculationFlags, CComVariant(rules.calculationFlags()));
  KyGeMatrix3d ecs;
  stair.getEcs(ecs);
  KyGePoint3d origin;
  KyGeVector3d xAxis, yAxis, zAxis;
  ecs.getCoordSystem(origin, xAxis, yAxis, zAxis);
  // The angle of the stair's x axis as seen in the world XY plane: an x axis of (0, 1, 0) gives
  // pi/2, one of (-1, 0, 0) gives pi.
  putProperty(kQorStairRotation, CComVariant(std::atan2(xAxis.y, xAxis.x)));
  putDesignValues(stair.designValues());
}

Kymo::ErrorStatus QorStairPaletteSettings::applyTo(QorDbStair& stair) const
{
  return applyTo(stair, stair.database());
}

// Writes the settings to the stair step by step. The first refusal skips the remaining steps and
// is returned, but steps already done stay in the stair. The riser count, run length and
// calculation flags are not sent here; applyRuleInput sends one of them, and only when it is the
// property that changed.
Kymo::ErrorStatus QorStairPaletteSettings::applyTo(QorDbStair& stair, KyDbDatabase* database) const
{
  Kymo::ErrorStatus es = stair.setWidthChecked(realProperty(kQorStairWidth));
  if (es == Kymo::eOk)
    es = stair.setJustification(stairProperty(*this, kQorStairJustification).lVal);
  if (es == Kymo::eOk)
    es = stair.setTerminateWith(stairProperty(*this, kQorStairTerminateWith).lVal);
  // Settings that never named the orientation leave the stair's.
  const CComVariant vertical = stairProperty(*this, kQorStairVerticalOrientation);
  const bool topDown = vertical.vt == VT_I4 && vertical.lVal == 1;
  // The flag word is written only when the direction really differs, and only its one bit changes:
  // flags 1 become 5 for top down, and 5 become 1 again for the other way.
  if (es == Kymo::eOk && vertical.vt == VT_I4 &&
      topDown != ((stair.flags() & kStairTopToBottomFlag) != 0))
    es = stair.setFlags(topDown ? stair.flags() | kStairTopToBottomFlag
                                : stair.flags() & ~kStairTopToBottomFlag);
  KyDbObjectId style;
  if (es == Kymo::eOk)
    es = qorRecordNamed<QorDictStairStyle>(database, textProperty(kQorStairStyleName), style);
  // An id that is still null after a successful lookup means there is no style to set, and the
  // stair keeps the one it has. The winder style below is handled the same way.
  if (es == Kymo::eOk && !style.isNull())
    es = stair.setStyleId(style);
  KyDbObjectId winder;
  if (es == Kymo::eOk)
    es = qorRecordNamed<QorDictStairWinderStyle>(database, textProperty(kQorStairWinderStyleName),
                                                 winder);
  if (es == Kymo::eOk && !winder.isNull())
    es = stair.setWinderStyleId(winder);
  if (es == Kymo::eOk)
    es = applyShapeValues(stair);
  if (es == Kymo::eOk)
    es = stair.setDesignValues(designValues());
  // Copied only after the styles, shape and design values have gone in, so height and tread are
  // set on the rules the stair holds by then. The stair gets the copy back only if both were
  // accepted.
  QorStairCalculationRules rules = stair.calculationRules();
  if (es == Kymo::eOk)
    es = rules.setHeight(realProperty(kQorStairHeight));
  if (es == Kymo::eOk)
    es = rules.setTread(realProperty(kQorStairTread));
  if (es == Kymo::eOk)
    es = stair.setCalculationRules(rules);
  return es;
}

namespace {

using Rules = QorStairCalculationRules;

/// The flag word with `input` made an input, dropping what can't stand
/// beside it: a riser count and a riser height give each other, and a
/// length with a tread gives the count.
std::int32_t stairFlagsWithInput(std::int32_t flags, std::int32_t input)
{
  flags |= input;
  // Only the riser count clears its rival here, because the callers pass either the riser count or
  // the straight length as the new input.
  if (input == Rules::kRiserCountInput)
    flags &= ~Rules::kRiserHeightInput;
  // Length, tread and a riser input together are one too many, and the newest input wins. With
  // tread and riser count set, a new length drops the tread; with length and tread set, a new
  // riser count drops the length.
  if ((flags & Rules::kStraightLengthInput) && (flags & Rules::kTreadInput) &&
      (flags & (Rules::kRiserCountInput | Rules::kRiserHeightInput)))
    flags &=
        input == Rules::kStraightLengthInput ? ~Rules::kTreadInput : ~Rules::kStraightLengthInput;
  // If the word is still no valid combination, all former inputs are given up and only the base
  // flags with the new input remain.
  return Rules::validateCalculationFlags(flags) ? flags : Rules::kBase | input;
}

} // namespace

// Makes the property just changed an input of the calculation. It works on a copy of the rules and
// hands it to the stair only when the value and the flags were both accepted, so half-changed
// rules do not reach the stair.
Kymo::ErrorStatus QorStairPaletteSettings::applyRuleInput(QorDbStair& stair, DISPID id) const
{
  QorStairCalculationRules rules = stair.calculationRules();
  const CComVariant value = stairProperty(*this, id);
  Kymo::ErrorStatus es = Kymo::eOk;
  // A value equal to the stair's is no change: putting a riser count of 16 on a stair that has 16
  // risers does not turn the count into an input.
  if (id == kQorStairRiserCount && value.vt == VT_I4 && value.lVal != rules.riserCount()) {
    es = rules.setRiserCount(value.lVal);
    if (es == Kymo::eOk)
      es = rules.setCalculationFlags(
          stairFlagsWithInput(rules.calculationFlags(), Rules::kRiserCountInput));
  } else if (id == kQorStairStraightLength && value.vt == VT_R8 &&
             value.dblVal != rules.runLength()) {
    es = rules.setRunLength(value.dblVal);
    if (es == Kymo::eOk)
      es = rules.setCalculationFlags(
          stairFlagsWithInput(rules.calculationFlags(), Rules::kStraightLengthInput));
  } else if (id == kQorStairCalculationFlags && value.vt == VT_I4 &&
             value.lVal != rules.calculationFlags()) {
    // A flag word put directly is taken as it is, without stairFlagsWithInput dropping anything
    // from it.
    es = rules.setCalculationFlags(value.lVal);
  } else {
    // Reached for any other property, for a value of the wrong type and for an unchanged one. It
    // counts as success, so the caller goes on to recalculate.
    return Kymo::eOk;
  }
  return es == Kymo::eOk ? stair.setCalculationRules(rules) : es;
}

// The stair's present shape decides which values apply; the shape code in the settings is not
// read. Edits go to a copy, so a refused value leaves the stair's shape untouched. A shape that is
// neither U nor spiral takes nothing and gives eOk.
Kymo::ErrorStatus QorStairPaletteSettings::applyShapeValues(QorDbStair& stair) const
{
  const QorStairShape* shape = stair.shape();
  const CComVariant turn = stairProperty(*this, kQorStairTurnType);
  const CComVariant orientation = stairProperty(*this, kQorStairHorizontalOrientation);
  std::unique_ptr<QorStairShape> changed;
  Kymo::ErrorStatus es = Kymo::eOk;
  if (const QorStairShapeU* u = QorStairShapeU::cast(shape)) {
    // The release moves ownership from the base pointer to the typed one. The static cast relies
    // on copy returning an object of the same class as the one copied.
    auto copy = std::unique_ptr<QorStairShapeU>(static_cast<QorStairShapeU*>(u->copy().release()));
    // A U-shaped stair turns in a half landing or a half turn: the quarter
    // codes have no meaning for it and leave its turn.
    if (turn.vt == VT_I4 && (turn.lVal == 0 || turn.lVal == 1))
      es = copy->setTurnType(turn.lVal == 1 ? QorStairShapeU::kHalfTurn
                                            : QorStairShapeU::kHalfLanding);
    if (es == Kymo::eOk && orientation.vt == VT_I4)
      es = copy->setHorizontalOrientation(orientation.lVal);
    changed = std::move(copy);
  } else if (const QorStairShapeSpiral* spiral = QorStairShapeSpiral::cast(shape)) {
    auto copy = std::unique_ptr<QorStairShapeSpiral>(
        static_cast<QorStairShapeSpiral*>(spiral->copy().release()));
    if (orientation.vt == VT_I4)
      es = copy->setHorizontalOrientation(orientation.lVal);
    if (const CComVariant radius = stairProperty(*this, kQorStairRadius);
        es == Kymo::eOk && radius.vt == VT_R8)
      es = copy->setRadius(radius.dblVal);
    if (const CComVariant angle = stairProperty(*this, kQorStairArcAngle);
        es == Kymo::eOk && angle.vt == VT_R8)
      es = copy->setArcAngle(angle.dblVal);
    if (const CComVariant constraint = stairProperty(*this, kQorStairArcConstraint);
        es == Kymo::eOk && constraint.vt == VT_I4)
      es = copy->setArcConstraint(constraint.lVal);
    changed = std::move(copy);
  }
  // The order of the tests matters: changed is null for the shapes not handled above and must be
  // tested before it is compared. An equal copy is dropped, so the stair is not given a shape it
  // already has.
  if (es != Kymo::eOk || !changed || changed->isEqualTo(*shape))
    return es;
  return stair.setShape(std::move(changed));
}

namespace {

/// Settings that stand for a stair of a drawing: a value put on them goes to
/// the stair at once, which lays itself out anew; one the stair refuses
/// puts the settings back to the stair's.
class QorStairLinkedSettings : public QorStairPaletteSettings {
public:
  // Refuses null and objects that are no stair before anything is altered, so an earlier
  // attachment survives a failed call.
  HRESULT attachObject(KyDbObject* object) override
  {
    QorDbStair* stair = object ? QorDbStair::cast(object) : nullptr;
    if (!stair)
      return E_INVALIDARG;
    holdObject(stair);
    takeFrom(*stair);
    // Set after takeFrom: as long as the pointer is null, changed returns at once, and the values
    // just read are not written back to the stair they came from.
    mStair = stair;
    return S_OK;
  }
  HRESULT detachObject() override
  {
    // Cleared before the hold is let go, so no later change can reach a stair that is no longer
    // held.
    mStair = nullptr;
    holdObject(nullptr);
    return S_OK;
  }

protected:
  void changed(DISPID id) override
  {
    if (!mStair || mTaking)
      return;
    // The order counts: all settings go in first, then the changed property as an input, and the
    // recalculation then uses the flags that step left in the stair. The chain stops at the first
    // refusal and falls through to the reread below.
    if (applyTo(*mStair) == Kymo::eOk && applyRuleInput(*mStair, id) == Kymo::eOk &&
        mStair->recalculate(mStair->calculationRules().calculationFlags()) == Kymo::eOk &&
        mStair->update() == Kymo::eOk)
      return;
    // takeFrom puts many properties, and each put can come back into this method. Without the
    // mark, settings only partly restored would be applied to the stair again.
    mTaking = true;
    takeFrom(*mStair);
    mTaking = false;
  }

private:
  // Null while detached. The pointer does not own the stair; attachObject and detachObject keep it
  // in step with holdObject.
  QorDbStair* mStair = nullptr;
  bool mTaking = false;
};

} // namespace

void qorRegisterStairAutomation()
{
  // The registered function makes a new settings object per request and returns the answer of its
  // QueryInterface, so a request for an interface the object lacks fails there.
  kyComRegisterClass(qorStairAutomationClass().classId(), "", [](REFIID iid, void** out) {
    return CComObject<QorBoundSettings<QorStairLinkedSettings, QorDbStair>>::create()
        ->QueryInterface(iid, out);
  });
}

void qorUnregisterStairAutomation()
{
  // Has to name the same class id as the registration, which is why both ask the class table for
  // it.
  kyComUnregisterClass(qorStairAutomationClass().classId());
}
