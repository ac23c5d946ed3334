// QorDbStair.cpp - the stair's values, shape, rules and components, their
// refusals, the layout by `update`, filing and listing.
#include "QorDbStair.h"

#include <algorithm>
#include <cmath>

#include "KyGeLineSeg2d.h"
#include "QorDbRailing.h"
#include "QorDbStairStyle.h"
#include "QorDesc.h"
#include "QorEdifexClassDefs.h"
#include "QorEdifexCoreDatabaseData.h"
#include "QorEdifexFields.h"
#include "QorEdifexStyles.h"

// Keeps a stair's values in one data record and turns its shape, rules and width into a row of
// flights, landings and turns. Setters that can refuse a value test it first and then assign
// through one write gate, so a refusal leaves the stored data as it was. A new shape, width or set
// of rules does not rebuild the components; they keep their last layout until update runs. That
// step lays out a fresh row, carries over landing places and edits, and stores the result in one
// change. Counts, tread lines, outlines and edges are read from the stored components, while the
// listing mixes these with figures from the rules.
QOR_EDIFEX_DEFINE_CLASS_OWN_FILING(QorDbStair, QorDbGeo, 893, "QOR_STAIR")
QOR_EDIFEX_DEFINE_DATA_FILING(QorDbStair, QorDbGeo)

Kymo::ErrorStatus qorOpenStair(QorDbStair*& stair, KyDbObjectId id, KyDbOpenMode mode,
                               bool openErased)
{
  return QorDbStair::open(stair, id, mode, openErased);
}

// Fresh data gets a shape at once, because isValid and layOut both refuse data without one. The
// components stay empty until a layout is made.
QorStairData::QorStairData() : shape(std::make_unique<QorStairShapeMultiLanding>()) {}

// The shape and the components are held by unique pointers, so a copy has to be made field by
// field. A field added to the data must be added here and to operator== as well, or copies
// silently lose it.
QorStairData QorStairData::copy() const
{
  QorStairData made;
  made.styleId = styleId;
  made.winderStyleId = winderStyleId;
  made.width = width;
  made.justification = justification;
  made.terminateWith = terminateWith;
  made.flags = flags;
  made.hasPathOffset = hasPathOffset;
  made.pathOffset = pathOffset;
  made.walkingPathOffset = walkingPathOffset;
  made.shape = shape ? shape->copy() : nullptr;
  made.rules = rules;
  // A null component is copied as null, so the indices stay the same and isValid judges the copy
  // as it judges the source.
  for (const auto& component : components)
    made.components.push_back(component ? component->clone() : nullptr);
  made.treadEnds = treadEnds;
  made.landingRisers = landingRisers;
  made.design = design;
  made.own = own;
  made.damaged = damaged;
  return made;
}

// Side 0 is the left end of a line and 1 the right; treadBased tells whether the number names a
// tread or a riser. An upper limit for the number depends on the layout and is not tested here;
// setTreadEnd does that through treadEnd.
bool QorStairTreadEnd::isValid() const
{
  return tread >= 0 && (side == 0 || side == 1) && (treadBased == 0 || treadBased == 1) &&
         std::isfinite(point.x) && std::isfinite(point.y);
}

bool QorStairData::isValid() const
{
  const bool values = std::isfinite(width) && width > 0.0 && justification >= QorDbStair::kLeft &&
                      justification <= QorDbStair::kRight && terminateWith >= QorDbStair::kRiser &&
                      terminateWith <= QorDbStair::kLanding &&
                      (hasPathOffset == 0 || hasPathOffset == 1) && std::isfinite(pathOffset) &&
                      std::isfinite(walkingPathOffset);
  const bool parts = std::all_of(components.begin(), components.end(),
                                 [](const auto& c) { return c && c->isValid(); });
  const bool ends = std::all_of(treadEnds.begin(), treadEnds.end(),
                                [](const QorStairTreadEnd& end) { return end.isValid(); });
  // -1 marks a landing that the layout may put where it likes; zero and above is the riser at
  // which the landing was fixed.
  const bool placed = std::all_of(landingRisers.begin(), landingRisers.end(),
                                  [](std::int32_t riser) { return riser >= -1; });
  // The shape pointer is tested before it is used, so data without a shape is merely invalid. Data
  // marked as damaged stays invalid whatever its values are.
  return !damaged && values && shape && shape->isValid() && rules.isValid() && parts && ends &&
         placed && design.isValid() && own.isValid();
}

bool QorStairOwnSettings::isValid() const
{
  // The switches are kept as integers, so a value such as 2 is possible and has to be refused
  // here.
  const auto onOff = [](std::int32_t code) { return code == 0 || code == 1; };
  const bool codes = onOff(dimensionMode) && onOff(option2) && onOff(closedRisers) &&
                     onOff(extensionSwitches[0]) && onOff(extensionSwitches[1]);
  // The comparison alone already fails for NaN; isfinite is what keeps infinity out.
  const auto atLeastZero = [](double value) { return std::isfinite(value) && value >= 0.0; };
  return codes && atLeastZero(dimension1) && atLeastZero(dimension2) && atLeastZero(nosingLength) &&
         atLeastZero(dimension4) && atLeastZero(dimension5) && atLeastZero(extensionDistances[0]) &&
         atLeastZero(extensionDistances[1]);
}

// Sizes and heights must be zero or more, while offsets, landing extensions and the align offset
// may be negative. The minimum and maximum values are tested one by one and not against each
// other.
bool QorStairDesignValues::isValid() const
{
  const auto atLeastZero = [](double value) { return std::isfinite(value) && value >= 0.0; };
  const bool lengths = atLeastZero(riserDepth) && atLeastZero(treadDepth) &&
                       std::isfinite(topFloorOffset) && atLeastZero(topFloorDepth) &&
                       std::isfinite(bottomFloorOffset) && atLeastZero(bottomFloorDepth) &&
                       std::isfinite(topLandingExtension) &&
                       std::isfinite(bottomLandingExtension) && atLeastZero(minimumHeight) &&
                       atLeastZero(maximumHeight) && atLeastZero(headroomHeight) &&
                       atLeastZero(sideClearance) && std::isfinite(alignOffset);
  const auto kind = [](std::int32_t code) { return code >= 0 && code <= 2; };
  const auto onOff = [](std::int32_t code) { return code == 0 || code == 1; };
  return lengths && kind(minimumLimitType) && kind(maximumLimitType) && minimumRisers >= 0 &&
         maximumRisers >= 0 && alignType >= 0 && onOff(extendAlign) && onOff(unevenTreads);
}

// Numbers are compared exactly, with no tolerance, so a rounding difference makes two records
// unequal. The damaged mark takes no part in the comparison.
bool QorStairData::operator==(const QorStairData& other) const
{
  const bool values = styleId == other.styleId && winderStyleId == other.winderStyleId &&
                      width == other.width && justification == other.justification &&
                      terminateWith == other.terminateWith && flags == other.flags &&
                      hasPathOffset == other.hasPathOffset && pathOffset == other.pathOffset &&
                      walkingPathOffset == other.walkingPathOffset && rules == other.rules &&
                      treadEnds == other.treadEnds && landingRisers == other.landingRisers &&
                      design == other.design && own == other.own;
  // Two shapes are compared by content. When at least one is missing the pointers are compared,
  // which gives equal only if both are null.
  const bool shapes = shape && other.shape ? shape->isEqualTo(*other.shape) : shape == other.shape;
  // The four-iterator form of equal also fails when the counts differ. A null component equals
  // nothing, not even another null.
  return values && shapes &&
         std::equal(components.begin(), components.end(), other.components.begin(),
                    other.components.end(),
                    [](const auto& a, const auto& b) { return a && b && a->isEqualTo(*b); });
}

namespace {

// A component is as wide as the stair when neither side is customized and
// its offsets at each end add up to the width.
bool hasWidth(const QorStairComponent& component, double width)
{
  using C = QorStairComponent;
  // A custom edge may have any course, so offsets at the ends could not vouch for one width along
  // the whole side.
  if (component.hasCustomLeftEdge() || component.hasCustomRightEdge())
    return false;
  const bool flight = component.kind() == C::kFlight;
  // A flight has its own offsets at its start and its end. Other kinds have one offset for each
  // side, so both rows name the same pair and the second pass repeats the first.
  const int ends[2][2] = {
      {flight ? C::kLeftStart : C::kLeftSide, flight ? C::kRightStart : C::kRightSide},
      {flight ? C::kLeftEnd : C::kLeftSide, flight ? C::kRightEnd : C::kRightSide}};
  for (const auto& pair : ends) {
    double left = 0.0, right = 0.0;
    // The tolerance grows with the width: at width 1000 the sum may be off by 1e-6, and for widths
    // below 1 it stays 1e-9. Offsets of 500 and 500 pass there, 500 and 499 do not.
    if (component.edgeOffset(pair[0], left) != Kymo::eOk ||
        component.edgeOffset(pair[1], right) != Kymo::eOk ||
        std::fabs(left + right - width) > 1e-9 * std::max(1.0, width))
      return false;
  }
  return true;
}

/// One run of vertices and bulges: the components' sides (or walking lines)
/// in walking order, each joint a line.
struct QorStairPlanLine {
  // Once filled, the line holds one bulge fewer than points, bulge i belonging to the segment from
  // point i to point i + 1.
  std::vector<KyGePoint2d> points;
  std::vector<double> bulges;

  void append(const std::vector<KyGePoint2d>& more, const std::vector<double>& moreBulges)
  {
    if (more.empty())
      return;
    // The joint between the old last point and the new first one needs a bulge of its own, zero
    // for a straight segment. Without it the bulges that follow would slide onto the wrong
    // segments.
    if (!points.empty())
      bulges.push_back(0.0);
    points.insert(points.end(), more.begin(), more.end());
    bulges.insert(bulges.end(), moreBulges.begin(), moreBulges.end());
    // Brings the count back to one fewer than the points. Two points with one bulge, then three
    // points with two, give five points and 1 + 1 + 2 = 4 bulges. Walking lines are passed with no
    // bulges and are filled up with zeros, so they come out straight.
    bulges.resize(points.size() - 1, 0.0);
  }
  Kymo::ErrorStatus fill(QorGePolyline2d& curve) const
  {
    std::unique_ptr<QorGePolyline2d> made = qorRailingPolyline(points, bulges);
    if (!made)
      return Kymo::eNotApplicable;
    // The old segments go only after the new polyline exists, so points that make no polyline
    // leave the caller's curve untouched.
    curve.deleteAllSegments();
    return curve.transferSegments(*made);
  }
};

QorStairPlanLine sideOf(const QorStairComponents& components, int side)
{
  QorStairPlanLine line;
  for (const auto& component : components) {
    std::vector<KyGePoint2d> points;
    std::vector<double> bulges;
    component->edgeVertices(side, points, bulges);
    line.append(points, bulges);
  }
  return line;
}

/// A position on a curve: a segment and its parameter.
struct QorCurveAt {
  // Index -1 lies before any segment, so a default position passed to crossingAfter lets a
  // crossing at the very start of the curve count.
  int index = -1;
  double param = 0.0;
  bool isAfter(const QorCurveAt& other) const
  {
    // On the same segment a position must be later by more than 1e-9, so the crossing a search
    // starts from is not found again through rounding.
    return index > other.index || (index == other.index && param > other.param + 1e-9);
  }
};

/// The same position at the start of the next segment when it lies at the
/// end of its own, so that a piece from it holds no segment of no length.
QorCurveAt forward(const QorGeCompCurve2d& curve, QorCurveAt at)
{
  double lower = 0.0, upper = 0.0;
  curve.segmentAt(at.index)->getParamRange(lower, upper);
  // On the last segment there is no next one to move to, and the position stays at its end.
  if (at.index + 1 < curve.numSegments() && at.param >= upper - 1e-9) {
    curve.segmentAt(++at.index)->getParamRange(lower, upper);
    at.param = lower;
  }
  return at;
}

/// Where the curve first crosses the line after `after`; false when it does not.
bool crossingAfter(const QorGeCompCurve2d& curve, const KyGeCurve2d& line, const QorCurveAt& after,
                   QorCurveAt& found)
{
  std::vector<KyGePoint2d> points;
  std::vector<int> indices;
  std::vector<double> params;
  curve.intersectWithParams(line, points, indices, params);
  bool any = false;
  // The scan does not rely on the order in which the crossings come back: it keeps the earliest
  // one that lies after the given position. When there is none, `found` keeps the caller's value.
  for (std::size_t i = 0; i < indices.size(); ++i) {
    const QorCurveAt at{indices[i], params[i]};
    if (at.isAfter(after) && (!any || found.isAfter(at))) {
      found = at;
      any = true;
    }
  }
  return any;
}

/// The line across a walking line at its start or its end, reaching past
/// the curve on both sides; false for a walking line with no direction.
bool lineAcross(const std::vector<KyGePoint2d>& walk, bool atEnd, const QorGeCompCurve2d& curve,
                KyGeLineSeg2d& line)
{
  if (walk.empty())
    return false;
  const KyGePoint2d at = atEnd ? walk.back() : walk.front();
  // A walking line may begin or end with repeated points, and two equal points give no direction,
  // so these are skipped. If no point differs, the line across can't be drawn.
  const auto differs = [&](const KyGePoint2d& p) { return !p.isEqualTo(at); };
  // The direction there, from the nearest point that differs.
  KyGeVector2d along;
  // In both branches the vector points in the walking direction: at the end it runs from the
  // earlier point to the last, at the start from the first to a later one.
  if (atEnd) {
    const auto other = std::find_if(walk.rbegin(), walk.rend(), differs);
    if (other == walk.rend())
      return false;
    along = at - *other;
  } else {
    const auto other = std::find_if(walk.begin(), walk.end(), differs);
    if (other == walk.end())
      return false;
    along = *other - at;
  }
  KyGePoint2d upperLeft, lowerRight;
  curve.getExtents(upperLeft, lowerRight);
  // The two corner distances added together are at least the distance to the farthest point of the
  // extents. From (0, 0) with corners (-3, 4) and (6, -8) they are 5 and 10, so the line reaches
  // 16 to each side. The extra 1.0 keeps its length above zero.
  const double reach = at.distanceTo(upperLeft) + at.distanceTo(lowerRight) + 1.0;
  const KyGeVector2d across = KyGeVector2d(-along.y, along.x) * (reach / along.length());
  line = KyGeLineSeg2d(at - across, at + across);
  return true;
}

} // namespace

QorDbStair::QorDbStair() = default;

// The write gate for the stair's data. `apply` runs only when the object is open for writing, and
// it can't report a failure, so a caller must finish its checks and prepare its new values before
// coming here.
template <class Change> Kymo::ErrorStatus QorDbStair::change(Change&& apply)
{
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  apply();
  return Kymo::eOk;
}

// The shape takes the stair's width, which a spiral too narrow for it refuses.
Kymo::ErrorStatus QorDbStair::setShape(std::unique_ptr<QorStairShape> shape)
{
  // The width is put on the incoming shape before it is stored, so the stored shape and
  // mData.width agree. The tests run left to right, and a null shape is refused before it is used.
  if (!shape || !shape->isValid() || shape->setWidth(mData.width) != Kymo::eOk)
    return Kymo::eInvalidInput;
  return change([&] { mData.shape = std::move(shape); });
}

Kymo::ErrorStatus QorDbStair::setCalculationRules(const QorStairCalculationRules& rules)
{
  if (!rules.isValid())
    return Kymo::eInvalidInput;
  return change([&] { mData.rules = rules; });
}

QorStairLimits QorDbStair::limits() const
{
  QorStairLimits limits;
  // Without a style, or with one that can't be opened, the default limits stand and no error is
  // reported.
  if (QorDbStairStyle* style = nullptr;
      !mData.styleId.isNull() &&
      QorDbStairStyle::open(style, mData.styleId, KyDbOpenMode::eForRead) == Kymo::eOk) {
    limits = style->limits();
    style->close();
  }
  // This must come after the style's limits are copied, since that assignment replaces the whole
  // record, `relaxed` included. The setting belongs to the database and applies with or without a
  // style.
  limits.relaxed = QorEdifexCoreDatabaseData::stairRelaxedLimits(database());
  return limits;
}

// The argument is ignored: the stair has one set of limits, whichever number is asked for.
QorStairLimits QorStairCalculator::limits(int) const
{
  return mStair->limits();
}

const QorStairCalculationRules& QorStairCalculator::rules() const
{
  return mStair->calculationRules();
}

Kymo::ErrorStatus QorStairCalculator::setHeight(double height)
{
  // The rules are changed on a copy and handed back through the stair's setter, so a refused
  // height leaves them alone and the write check still applies.
  QorStairCalculationRules changed = rules();
  if (auto es = changed.setHeight(height); es != Kymo::eOk)
    return es;
  return mStair->setCalculationRules(changed);
}

Kymo::ErrorStatus QorStairCalculator::calculate(std::int32_t* limitBits)
{
  return mStair->recalculate(rules().calculationFlags(), limitBits);
}

Kymo::ErrorStatus QorDbStair::recalculate(std::int32_t flags, std::int32_t* limitBits)
{
  // The calculation works on a copy, so a failure halfway leaves the stored rules as they were.
  // Success changes the rules only; the components follow with the next update.
  QorStairCalculationRules rules = mData.rules;
  if (auto es = rules.recalculate(limits(), flags, limitBits); es != Kymo::eOk)
    return es;
  return change([&] { mData.rules = rules; });
}

Kymo::ErrorStatus QorDbStair::setStyleId(KyDbObjectId id)
{
  // A null id is turned away here, before the class check. setWinderStyleId has no such test and
  // leaves null to qorCheckNullOr.
  if (id.isNull())
    return Kymo::eInvalidInput;
  if (auto es = qorCheckNullOr<QorDbStairStyle>(id); es != Kymo::eOk)
    return es;
  return change([&] { mData.styleId = id; });
}

Kymo::ErrorStatus QorDbStair::setWinderStyleId(KyDbObjectId id)
{
  if (auto es = qorCheckNullOr<QorDbStairWinderStyle>(id); es != Kymo::eOk)
    return es;
  return change([&] { mData.winderStyleId = id; });
}

// The shape keeps the stair's width: a spiral draws its treads with it.
Kymo::ErrorStatus QorDbStair::setWidthChecked(double width)
{
  // The width is tried on a copy of the shape, which decides whether it is acceptable. Width and
  // shape are then stored together, so a refusal can't leave them disagreeing.
  std::unique_ptr<QorStairShape> shape = mData.shape ? mData.shape->copy() : nullptr;
  if (!shape || shape->setWidth(width) != Kymo::eOk)
    return Kymo::eInvalidInput;
  return change([&] {
    mData.width = width;
    mData.shape = std::move(shape);
  });
}

Kymo::ErrorStatus QorDbStair::getWidth(double& width) const
{
  // The stored width is handed out even when the answer is eNotApplicable, which says that some
  // component departs from it. After a change from 1000 to 1200 without a new layout, offsets that
  // add up to 1000 give that answer. With no components the result is eOk.
  width = mData.width;
  const auto single = [this](const auto& component) { return hasWidth(*component, mData.width); };
  return std::all_of(mData.components.begin(), mData.components.end(), single)
             ? Kymo::eOk
             : Kymo::eNotApplicable;
}

Kymo::ErrorStatus QorDbStair::setJustification(int justification)
{
  if (justification < kLeft || justification > kRight)
    return Kymo::eInvalidInput;
  return change([&] { mData.justification = justification; });
}

Kymo::ErrorStatus QorDbStair::setTerminateWith(int code)
{
  if (code < kRiser || code > kLanding)
    return Kymo::eInvalidInput;
  return change([&] { mData.terminateWith = code; });
}

Kymo::ErrorStatus QorDbStair::setFlags(std::int32_t flags)
{
  return change([&] { mData.flags = flags; });
}

bool QorDbStair::getPathOffset(double& offset) const
{
  // The offset is filled in whether or not it is in force; only the return value tells.
  offset = mData.pathOffset;
  return mData.hasPathOffset != 0;
}

Kymo::ErrorStatus QorDbStair::setPathOffset(double offset)
{
  if (!std::isfinite(offset))
    return Kymo::eInvalidInput;
  return change([&] {
    mData.pathOffset = offset;
    // Setting an offset also switches it on, even for 0.0. walkingOffset ignores the value while
    // the switch is off.
    mData.hasPathOffset = 1;
  });
}

Kymo::ErrorStatus QorDbStair::setWalkingPathOffset(double offset)
{
  if (!std::isfinite(offset))
    return Kymo::eInvalidInput;
  return change([&] { mData.walkingPathOffset = offset; });
}

Kymo::ErrorStatus QorDbStair::setOwnSettings(const QorStairOwnSettings& settings)
{
  if (!settings.isValid())
    return Kymo::eInvalidInput;
  return change([&] { mData.own = settings; });
}

Kymo::ErrorStatus QorDbStair::setDesignValues(const QorStairDesignValues& values)
{
  if (!values.isValid())
    return Kymo::eInvalidInput;
  return change([&] { mData.design = values; });
}

// Gives null for an index out of range, which is why the editing methods call it as their index
// check. The stair keeps ownership, and the pointer ends with the next replacement or layout.
const QorStairComponent* QorDbStair::component(int index) const
{
  return index >= 0 && index < componentCount() ? mData.components[std::size_t(index)].get()
                                                : nullptr;
}

Kymo::ErrorStatus QorDbStair::setComponent(int index, std::unique_ptr<QorStairComponent> component)
{
  const QorStairComponent* held = this->component(index);
  if (!held)
    return Kymo::eInvalidIndex;
  // A component set from outside must be of the kind already there. replaceComponent itself does
  // not ask for this, and keepEdits later compares the kinds in order.
  if (!component || component->kind() != held->kind())
    return Kymo::eInvalidInput;
  return replaceComponent(index, std::move(component));
}

Kymo::ErrorStatus QorDbStair::replaceComponent(int index,
                                               std::unique_ptr<QorStairComponent> component)
{
  if (!this->component(index))
    return Kymo::eInvalidIndex;
  if (!component || !component->isValid())
    return Kymo::eInvalidInput;
  return change([&] { mData.components[std::size_t(index)] = std::move(component); });
}

Kymo::ErrorStatus QorDbStair::setCustomEdge(int index, int side,
                                            const std::vector<KyGePoint2d>& edge)
{
  const QorStairComponent* held = component(index);
  if (!held)
    return Kymo::eInvalidIndex;
  // The edge is tried on a clone, so one that the component refuses leaves the held component
  // unchanged.
  std::unique_ptr<QorStairComponent> edited = held->clone();
  if (auto es = edited->setCustomEdge(side, edge); es != Kymo::eOk)
    return es;
  return replaceComponent(index, std::move(edited));
}

Kymo::ErrorStatus QorDbStair::setCustomEdge(const QorGePolyline2d& curve, bool left)
{
  const int side = left ? QorStairComponent::kLeft : QorStairComponent::kRight;
  if (mData.components.empty() || qorPolylineVertices(&curve).empty() || curve.isSelfIntersecting())
    return kEdgeNotUsable;
  // The edited copies are gathered here and swapped in at the end, so a curve that misses the last
  // component does not leave the earlier ones changed.
  QorStairComponents edited;
  QorCurveAt from;
  for (std::size_t i = 0; i < mData.components.size(); ++i) {
    const QorStairComponent& component = *mData.components[i];
    const std::vector<KyGePoint2d> walk = component.walkLine();
    KyGeLineSeg2d foot, head;
    // The piece for a component lies between the lines across the two ends of its walking line.
    // Both are built against the whole curve, so they reach it however far it lies from the stair.
    if (!lineAcross(walk, false, curve, foot) || !lineAcross(walk, true, curve, head))
      return kEdgeNotUsable;
    QorCurveAt start = from, end;
    // Each component starts where the one before it ended.
    if ((i == 0 && !crossingAfter(curve, foot, QorCurveAt(), start)) ||
        !crossingAfter(curve, head, start, end))
      return kEdgeMissesComponent;
    // Done only after the head is found, and just for cutting: a start at the end of segment 2
    // becomes the start of segment 3. The search itself goes on from the crossing as it was found.
    start = forward(curve, start);
    std::unique_ptr<QorGeCompCurve2d> piece =
        curve.getSubCurve(start.index, start.param, end.index, end.param);
    std::vector<double> bulges;
    const std::vector<KyGePoint2d> points = qorPolylineVertices(piece.get(), &bulges);
    std::unique_ptr<QorStairComponent> copy = component.clone();
    if (points.empty() || copy->setCustomEdge(side, points, bulges) != Kymo::eOk)
      return kEdgeMissesComponent;
    edited.push_back(std::move(copy));
    // The next piece starts at this crossing, so the pieces follow one another without gap or
    // overlap. The curve therefore has to run in the walking direction, as the crossings are
    // sought onward only.
    from = end;
  }
  return change([&] { mData.components = std::move(edited); });
}

int QorDbStair::runOfComponent(int index) const
{
  // The whole stair counts as one run, number 0; -1 stands for an index with no component.
  return component(index) ? 0 : -1;
}

int QorDbStair::riserCount() const
{
  int count = 0;
  for (const auto& component : mData.components)
    count += component->riserCount();
  return count;
}

int QorDbStair::treadCount() const
{
  int count = 0;
  // Counted flight by flight, since the top riser of a flight brings no tread of its own: flights
  // of 8 and 7 risers have 15 risers but 7 + 6 = 13 treads. The lower bound keeps a component
  // without risers from taking one away.
  for (const auto& component : mData.components)
    count += std::max(0, component->riserCount() - 1);
  return count;
}

bool QorDbStair::lineEnds(int index, bool treadBased, QorStairLine& line) const
{
  // A tread's line is the nosing: the line of the riser above it.
  const int above = treadBased ? 1 : 0;
  for (const auto& component : mData.components) {
    const QorStairFlight* flight = QorStairFlight::cast(component.get());
    // The index counts through the whole stair. With two flights of 5 risers, the second starting
    // at riser 5, riser 7 is number 2 in the second flight. Tread 4 has no line, as the riser
    // above it would be the sixth of the first flight, so tread numbers are not continuous from 0
    // to treadCount() - 1.
    const int within = flight ? index - flight->firstRiser() : -1;
    if (flight && within >= 0 && within + above < flight->riserCount()) {
      flight->riserLine(within + above, line);
      // Moved ends are laid over the computed line here, so lineCurve and treadEnd both show them.
      applyTreadEnds(index, treadBased, line);
      return true;
    }
  }
  return false;
}

std::unique_ptr<QorGePolyline2d> QorDbStair::lineCurve(int index, bool treadBased) const
{
  QorStairLine line;
  if (!lineEnds(index, treadBased, line))
    return nullptr;
  auto curve = std::make_unique<QorGePolyline2d>();
  // The curve runs from the left end to the right and belongs to the caller; null means that no
  // such line exists.
  curve->addPoints({line.left, line.right});
  return curve;
}

void QorDbStair::applyTreadEnds(int index, bool treadBased, QorStairLine& line) const
{
  // Moved ends are matched by number and treadBased and replace the computed point outright. They
  // are not cleared by update, so after a new layout they apply to whichever line then has that
  // number.
  for (const QorStairTreadEnd& end : mData.treadEnds) {
    if (end.tread == index && end.treadBased == (treadBased ? 1 : 0))
      (end.side != 0 ? line.right : line.left) = end.point;
  }
}

Kymo::ErrorStatus QorDbStair::treadEnd(int tread, bool side, bool treadBased,
                                       KyGePoint2d& end) const
{
  QorStairLine line;
  if (!lineEnds(tread, treadBased, line))
    return Kymo::eInvalidIndex;
  end = side ? line.right : line.left;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbStair::setTreadEnd(int tread, bool side, bool treadBased,
                                          const KyGePoint2d& end)
{
  KyGePoint2d held;
  // Called only to learn whether the line exists; the point it returns is not used. This keeps
  // ends from being stored for numbers the present layout doesn't have.
  if (auto es = treadEnd(tread, side, treadBased, held); es != Kymo::eOk)
    return es;
  const QorStairTreadEnd moved{tread, side ? 1 : 0, treadBased ? 1 : 0, end};
  if (!moved.isValid())
    return Kymo::eInvalidInput;
  return change([&] {
    // An earlier entry for the same end is taken out first, so a repeated move replaces it and the
    // list does not grow.
    std::erase_if(mData.treadEnds, [&](const QorStairTreadEnd& kept) {
      return kept.tread == moved.tread && kept.side == moved.side &&
             kept.treadBased == moved.treadBased;
    });
    mData.treadEnds.push_back(moved);
  });
}

std::vector<std::vector<KyGePoint2d>> QorDbStair::getOutlines() const
{
  std::vector<std::vector<KyGePoint2d>> outlines;
  for (const auto& component : mData.components)
    outlines.push_back(component->outline());
  return outlines;
}

std::vector<std::vector<KyGePoint2d>> QorDbStair::getPlanCurves() const
{
  std::vector<std::vector<KyGePoint2d>> curves;
  for (const auto& component : mData.components) {
    if (const QorStairFlight* flight = QorStairFlight::cast(component.get()))
      curves.push_back(flight->walkLine());
  }
  return curves;
}

std::vector<std::vector<KyGePoint2d>> QorDbStair::getEdges() const
{
  std::vector<std::vector<KyGePoint2d>> edges;
  for (const auto& component : mData.components) {
    // The edges come in pairs: component i has its left edge at 2i and its right edge at 2i + 1.
    edges.push_back(component->getLeftEdge());
    edges.push_back(component->getRightEdge());
  }
  return edges;
}

int QorDbStair::flightCount() const
{
  return int(std::count_if(mData.components.begin(), mData.components.end(), [](const auto& part) {
    return part && part->kind() == QorStairComponent::kFlight;
  }));
}

const QorStairFlight* QorDbStair::flightAt(int index) const
{
  int seen = 0;
  // `seen` goes up only for flights, because the test before it stops the others. In flight,
  // landing, flight, index 1 gives the third component; a negative index or one past the last
  // flight gives null.
  for (const auto& part : mData.components)
    if (const QorStairFlight* flight = QorStairFlight::cast(part.get()); flight && seen++ == index)
      return flight;
  return nullptr;
}

Kymo::ErrorStatus QorDbStair::getOutlines(QorGePolyline2d& left, QorGePolyline2d& right,
                                          QorGePolyline2d& centre) const
{
  if (mData.components.empty())
    return Kymo::eNotApplicable;
  QorStairPlanLine walk;
  for (const auto& component : mData.components)
    walk.append(component->walkLine(), {});
  // The curves are filled one after another, so if a later one fails, those before it have already
  // been replaced. The results count only together with eOk.
  if (auto es = sideOf(mData.components, QorStairComponent::kLeft).fill(left); es != Kymo::eOk)
    return es;
  if (auto es = sideOf(mData.components, QorStairComponent::kRight).fill(right); es != Kymo::eOk)
    return es;
  return walk.fill(centre);
}

Kymo::ErrorStatus QorDbStair::getOutline(QorGePolyline2d& outline) const
{
  if (mData.components.empty())
    return Kymo::eNotApplicable;
  // The outline goes up the left side, across the head, down the right side and back to the first
  // point. Two points on each side make 2 + 2 + 1 = 5 points and four segments.
  QorStairPlanLine around = sideOf(mData.components, QorStairComponent::kLeft);
  const QorStairPlanLine right = sideOf(mData.components, QorStairComponent::kRight);
  // Back along the right side, each arc turning the other way.
  std::vector<double> back(right.bulges.rbegin(), right.bulges.rend());
  for (double& bulge : back)
    bulge = -bulge;
  around.append(std::vector<KyGePoint2d>(right.points.rbegin(), right.points.rend()), back);
  // Repeating the first point closes the outline with a straight segment across the foot.
  around.append({around.points.front()}, {});
  return around.fill(outline);
}

std::unique_ptr<QorStairEdgeSet> QorDbStair::edgeSetFrom(int kind, int from) const
{
  if (kind != QorStairEdgeSet::kEnds)
    return nullptr;
  for (int index = std::max(from, 0); index < componentCount(); ++index) {
    QorGePolyline2d left, right;
    // Components without usable sides are passed over, so the sets may skip indices; the set
    // itself remembers which component it came from.
    if (component(index)->getLeftEdge(left, 0.0) != Kymo::eOk ||
        component(index)->getRightEdge(right, 0.0) != Kymo::eOk || !left.numSegments() ||
        !right.numSegments())
      continue;
    auto set = std::make_unique<QorStairEdgeSet>(kind, index);
    // Only the first component adds the line across its start. Later ones start where the one
    // before ended, and that line is already in the earlier set.
    if (index == 0)
      set->addCurve(qorRailingPolyline({left.startPoint(), right.startPoint()}));
    set->addCurve(qorRailingPolyline({left.endPoint(), right.endPoint()}));
    return set;
  }
  return nullptr;
}

std::unique_ptr<QorStairEdgeSet> QorDbStair::firstEdgeSet(int kind) const
{
  return edgeSetFrom(kind, 0);
}

std::unique_ptr<QorStairEdgeSet> QorDbStair::nextEdgeSet(const QorStairEdgeSet& before) const
{
  // Goes on after the component of the given set, so a caller walks the sets from firstEdgeSet
  // until null comes back.
  return edgeSetFrom(before.kind(), before.componentIndex() + 1);
}

double QorDbStair::requiredLength() const
{
  double length = 0.0;
  // A flight counts its treads at the depth in the rules, which may have changed since the last
  // layout: 8 risers with a tread of 280 need 7 * 280 = 1960. Other components count the length of
  // their walking line.
  for (const auto& component : mData.components)
    length += QorStairFlight::cast(component.get())
                  ? std::max(0, component->riserCount() - 1) * mData.rules.tread()
                  : component->walkLength();
  return length;
}

// The walking line lies on the path for a centred stair; a left-justified
// path is the stair's left edge, so the line lies half a width to its right.
double QorDbStair::walkingOffset() const
{
  // At width 1000 a left-justified stair gives -500, and a path offset of 100 in force makes it
  // -400. The separate walkingPathOffset takes no part.
  const double half = mData.width / 2.0;
  const double justified = mData.justification == kLeft    ? -half
                           : mData.justification == kRight ? half
                                                           : 0.0;
  return justified + (mData.hasPathOffset != 0 ? mData.pathOffset : 0.0);
}

Kymo::ErrorStatus QorDbStair::layOut(const std::vector<std::int32_t>& landingRisers,
                                     QorStairComponents& built) const
{
  // The layout goes into `built` and nothing is stored, so update and placeLanding can both try
  // one out and drop it if it fails.
  if (!mData.shape)
    return Kymo::eInvalidInput;
  return qorLayOutStair(*mData.shape, mData.rules, mData.width, walkingOffset(), built,
                        landingRisers);
}

namespace {

/// The placed landings that start where they were placed; a landing that
/// can't (its shape or the risers changed) is given back to the layout.
std::vector<std::int32_t> keptPlaces(std::vector<std::int32_t> placed, const QorStairRun& run)
{
  for (std::size_t i = 0; i < placed.size(); ++i) {
    if (run.landingStartRiser(static_cast<int>(i)) != placed[i])
      placed[i] = -1;
  }
  // Free places at the end say nothing and are cut off; those in the middle stay, as the position
  // is the landing's number. With {4, -1, 12} and landings starting at 4, 8 and 13, the last is
  // given up and {4} remains.
  while (!placed.empty() && placed.back() < 0)
    placed.pop_back();
  return placed;
}

/// The index of the landing's component: landings and turns in walking order.
int componentOfLanding(const QorStairComponents& components, int landing)
{
  for (std::size_t i = 0; i < components.size(); ++i) {
    // The count goes down only at components that are not flights. In flight, landing, flight,
    // turn, landing 1 is component 3.
    if (components[i]->kind() != QorStairComponent::kFlight && landing-- == 0)
      return static_cast<int>(i);
  }
  return -1;
}

/// A new layout of the components' kinds in order takes what a user changed
/// on them; another one is made of other components.
void keepEdits(const QorStairComponents& before, QorStairComponents& built)
{
  const auto sameKind = [](const auto& a, const auto& b) { return a->kind() == b->kind(); };
  // Edits are carried over by position, which makes sense only when both rows have the same length
  // and the same kinds in order. One flight more or less drops them all.
  if (!std::equal(before.begin(), before.end(), built.begin(), built.end(), sameKind))
    return;
  for (std::size_t i = 0; i < built.size(); ++i)
    built[i]->keepEditsOf(*before[i]);
}

} // namespace

Kymo::ErrorStatus QorDbStair::placeLanding(int landing, int riser, bool fixed)
{
  // The landing is checked against the present run. The riser matters only when the landing is
  // being fixed; to free one, any number will do.
  if (landing < 0 || landing >= mRun.landingCount() ||
      (fixed && (riser < 0 || riser >= riserCount())))
    return Kymo::eInvalidIndex;
  std::vector<std::int32_t> placed = mData.landingRisers;
  // The list may be shorter than the number of landings, so it is filled up with -1 as far as this
  // one. Taking the larger size keeps the places of later landings.
  placed.resize(std::max(placed.size(), std::size_t(landing) + 1), -1);
  placed[std::size_t(landing)] = fixed ? riser : -1;
  QorStairComponents trial;
  if (auto es = layOut(placed, trial); es != Kymo::eOk)
    return es;
  // The layout may put a landing elsewhere without failing, so the trial is read back to see
  // whether the landing really starts at the riser asked for.
  const QorStairRun tried(*this, trial);
  if (fixed && tried.landingStartRiser(landing) != riser) {
    // Why the layout left the landing where it was; a move that goes now
    // went no earlier, before the landings after it were moved.
    const Kymo::ErrorStatus why =
        qorMoveStairLanding(trial, componentOfLanding(trial, landing), riser);
    return why != Kymo::eOk ? why : Kymo::eInvalidInput;
  }
  // Only the places are stored, not the trial components; the stair takes its new form with the
  // next update. Other landings that could not hold their places in the trial are set free.
  return change([&] { mData.landingRisers = keptPlaces(std::move(placed), tried); });
}

Kymo::ErrorStatus QorStairRun::setLandingStartRiser(int landing, int riser, bool fixed)
{
  return mStair->placeLanding(landing, riser, fixed);
}

Kymo::ErrorStatus QorDbStair::update()
{
  QorStairComponents built;
  if (auto es = layOut(mData.landingRisers, built); es != Kymo::eOk)
    return es;
  // A spiral keeps whichever of its angles is fixed; the other follows the
  // count, and a count it can't follow (more than ten turns, or a tread of a
  // whole turn) is refused.
  std::unique_ptr<QorStairShapeSpiral> followed;
  // The spiral is changed on a copy, so a count it refuses ends the update before anything is
  // stored.
  if (const auto* spiral = QorStairShapeSpiral::cast(mData.shape.get())) {
    followed = std::make_unique<QorStairShapeSpiral>(*spiral);
    // At least one tread is assumed, as the arc angle is divided by this number. In degrees, a
    // fixed tread angle of 15 with 12 treads makes an arc of 180, and a fixed arc of 360 makes
    // treads of 30.
    const int treads = std::max(1, mData.rules.treadCount());
    const Kymo::ErrorStatus follows =
        spiral->arcConstraint() == QorStairShapeSpiral::kFixedTreadAngle
            ? followed->setArcAngle(spiral->treadAngle() * treads)
            : followed->setTreadAngle(spiral->arcAngle() / treads);
    if (follows != Kymo::eOk)
      return Kymo::eInvalidInput;
  }
  // Places and edits are settled before the change, while `built` still holds the new row and
  // mData.components the old one. Moving `built` first would leave nothing to compare.
  std::vector<std::int32_t> placed = keptPlaces(mData.landingRisers, QorStairRun(*this, built));
  keepEdits(mData.components, built);
  return change([&] {
    mData.components = std::move(built);
    mData.landingRisers = std::move(placed);
    if (followed)
      mData.shape = std::move(followed);
  });
}

namespace {

const char* shapeName(const QorStairShape* shape)
{
  if (QorStairShapeU::cast(shape))
    return "U-shaped";
  if (QorStairShapeSpiral::cast(shape))
    return "spiral";
  const auto* path = QorStairShapeMultiLanding::cast(shape);
  // A path of two points has no corner and is called straight; it is the same class of shape as
  // one with more.
  return path && path->vertexCount() == 2 ? "straight" : "multi-landing";
}

} // namespace

void QorDbStair::describe(QorDesc& list) const
{
  QorDbGeo::describe(list);
  const QorStairCalculationRules& rules = mData.rules;
  list.addText("Shape", shapeName(mData.shape.get()));
  list.addDictRecord("Style", mData.styleId, false);
  list.addDictRecord("Winder style", mData.winderStyleId, false);
  list.addLength("Width", mData.width);
  static const char* const kJustifications[] = {"left", "centre", "right"};
  // The justification is used directly as an index, so the names must stay in the order of its
  // codes, from kLeft at 0 to kRight at 2.
  list.addText("Justification", kJustifications[mData.justification]);
  list.addLength("Height", rules.height());
  list.addLength("Height climbed", rules.climbedHeight());
  // This count comes from the rules, while the risers listed for the flights below come from the
  // components, so the two can differ between a change of the rules and the next update.
  list.addInteger("Risers", rules.riserCount());
  list.addLength("Riser height", rules.riserHeight());
  // A landing takes the place of a flight's top tread.
  list.addInteger("Treads", componentCount() > 0 ? treadCount() : rules.treadCount());
  list.addLength("Tread", rules.tread());
  list.addLength("Run length", rules.runLength());
  // Each kind has its own numbering, so flight, landing, flight is listed as Flight 1, Landing 1,
  // Flight 2. The counters then serve as the totals at the end.
  int flights = 0;
  int landings = 0;
  int turns = 0;
  for (int i = 0; i < componentCount(); ++i) {
    const QorStairComponent& part = *mData.components[std::size_t(i)];
    const QorStairComponent::Kind kind = part.kind();
    const std::string name =
        kind == QorStairComponent::kFlight    ? "Flight " + std::to_string(++flights)
        : kind == QorStairComponent::kLanding ? "Landing " + std::to_string(++landings)
                                              : "Turn " + std::to_string(++turns);
    if (kind == QorStairComponent::kFlight)
      list.addInteger(name + " risers", part.riserCount());
    list.addLength(name + " length", part.walkLength());
  }
  list.addInteger("Flights", flights);
  list.addInteger("Landings", landings);
  list.addInteger("Turns", turns);
}
