// QorGridAssemblyEditableGridData.cpp - filling the working data from an
// assembly, the setters that change the working division, and the frame.
#include "QorGridAssemblyEditableGridData.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "KyDbCircle.h"
#include "KyGeContext.h"
#include "KyGePlane.h"
#include "QorDbGridAssembly.h"
#include "QorDbGridAssemblyStyle.h"
#include "QorGaComponentSet.h"
#include "QorGeNestedGridDivision.h"

namespace {
// Copies one division of a grid assembly, works out its gridline positions and the frame they lie
// in, and keeps both in step while the copy is edited. The assembly, division id and extents have
// to be set before compute(), which fills the rest. The offset, count and size setters change the
// copied division, read back the value it accepted and refill the positions, while the initial
// positions stay as compute() found them. A single manual edge can move by a shorter route,
// through a cache of edge places that is dropped whenever the positions change in another way. The
// span functions at the end only read the frame.
constexpr double kTwoPi = 2 * std::numbers::pi;

// The caller picks Division by a cast of the source, so the copy has the same concrete class. The
// copy is returned even when copyFrom() fails, so es has to be checked before it is kept.
template <class Division>
std::unique_ptr<QorGeNestedGridDivision> copyOf(const QorGeNestedGridDivision& source,
                                                Kymo::ErrorStatus& es)
{
  auto copy = std::make_unique<Division>();
  es = copy->copyFrom(&source);
  return copy;
}
} // namespace

// Defined here and not in the header, which only forward-declares the division class: the
// unique_ptr member needs the complete type to delete it.
QorGridAssemblyEditableGridData::QorGridAssemblyEditableGridData() = default;
QorGridAssemblyEditableGridData::~QorGridAssemblyEditableGridData() = default;

// Only stores the id; the working division changes at the next compute().
Kymo::ErrorStatus QorGridAssemblyEditableGridData::setDivisionId(std::uint16_t id)
{
  divisionId = id;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorGridAssemblyEditableGridData::setEditorTag(std::int16_t tag)
{
  editorTag = tag;
  return Kymo::eOk;
}

// X is read as distance along the base curve and Y as height along the assembly's z axis. Nothing
// is recalculated until compute().
Kymo::ErrorStatus QorGridAssemblyEditableGridData::setExtents(const QorGeExtents2d& range)
{
  extents = range;
  return Kymo::eOk;
}

// ---- computing ----

Kymo::ErrorStatus QorGridAssemblyEditableGridData::compute()
{
  // Returns before the resets below, so a call without an assembly leaves the earlier data as they
  // were.
  if (!assembly)
    return Kymo::eInvalidInput;
  // Cleared first and set again only by a successful copyDivision(), so that after an earlier
  // failure the accessors and setters refuse to work on stale data.
  divisionKind = kNone;
  mManualEdgePositionsKnown = false;
  initialPositions.clear();
  positions.clear();
  radius = 0.0;
  if (const std::unique_ptr<KyDbCurve> curve = assembly->createCurve()) {
    // These are the values of the whole arc. placeFrame() replaces the sweep by the one across the
    // extents and lifts the centre to their lower edge.
    if (const auto* arc = KyDbArc::cast(curve.get())) {
      baseIsArc = 1;
      radius = arc->radius();
      sweepAngle = arc->endAngle() - arc->startAngle();
      arcCenter = arc->center();
    }
  }
  // The style is opened even when the assembly has a definition of its own, so a missing style
  // fails in both cases.
  KyDbOpenGuard<QorDbGridAssemblyStyle> style(assembly->styleId(), KyDbOpenMode::eForRead);
  if (!style)
    return Kymo::eInvalidInput;
  // The components must come from the same owner as the definition, since the division id is
  // looked up among them.
  const QorGaComponentSet* set =
      assembly->gridDefinition() ? assembly->componentSet() : style->componentSet();
  if (!assembly->gridDefinition() && !style->gridDefinition())
    return Kymo::eInvalidInput;
  const QorGeNestedGridDivision* found = set ? set->divisionById(divisionId) : nullptr;
  if (!found)
    return Kymo::eInvalidInput;
  if (auto es = copyDivision(*found); es != Kymo::eOk)
    return es;
  alongY = division->orientation() ? 1 : 0;
  // The second copy of the start offset stays fixed while startOffset is edited; resetPositions()
  // shifts by the difference of the two.
  startOffset = initialStartOffset = division->startOffset();
  endOffset = division->endOffset();
  if (auto es = placeFrame(); es != Kymo::eOk)
    return es;
  usableLength = rangeLength - (endOffset + startOffset);
  // A division that runs up the z axis gets radius 0; only one that follows the base is given the
  // base's radius.
  const double r = alongY ? 0.0 : assembly->baselineRadius();
  // Positions are measured from the start of the range: a range of 10 with offsets 1 and 2 is
  // divided from 1 to 8, a usable length of 7.
  division->computeEdgePositions(startOffset, rangeLength - endOffset, initialPositions, r,
                                 assembly);
  positions = initialPositions;
  return Kymo::eOk;
}

Kymo::ErrorStatus
QorGridAssemblyEditableGridData::copyDivision(const QorGeNestedGridDivision& source)
{
  Kymo::ErrorStatus es = Kymo::eOk;
  std::unique_ptr<QorGeNestedGridDivision> copy;
  Kind kind = kNone;
  if (const auto* repeat = QorGeNestedGridDivisionRepeat::cast(&source)) {
    fixedCellSize = repeat->fixedCellSize();
    copy = copyOf<QorGeNestedGridDivisionRepeat>(source, es);
    kind = kRepeat;
  } else if (const auto* divideBy = QorGeNestedGridDivisionDivideBy::cast(&source)) {
    cellCount = static_cast<std::int16_t>(divideBy->cellCount());
    copy = copyOf<QorGeNestedGridDivisionDivideBy>(source, es);
    kind = kDivideBy;
  } else if (QorGeNestedGridDivisionManual::cast(&source)) {
    copy = copyOf<QorGeNestedGridDivisionManual>(source, es);
    kind = kManual;
  } else {
    return Kymo::eInvalidInput;
  }
  if (es != Kymo::eOk)
    return es;
  // Replaced only after the copy succeeded. The previous division is destroyed here, so pointers
  // cast from it must not be kept across a compute().
  division = std::move(copy);
  divisionKind = kind;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorGridAssemblyEditableGridData::placeFrame()
{
  const std::unique_ptr<KyDbCurve> curve = assembly->createCurve();
  if (!curve)
    return Kymo::eInvalidInput;
  const double minX = extents.minPoint().x, minY = extents.minPoint().y;
  const double maxX = extents.maxPoint().x, maxY = extents.maxPoint().y;
  const KyGeVector3d z = assembly->zAxis(), x = assembly->xAxis();
  // All three distances are turned into curve parameters before a member is written, so a distance
  // the curve refuses leaves the old frame whole.
  double p0 = 0.0, p1 = 0.0, pm = 0.0;
  if (auto es = curve->getParamAtDist(minX, p0); es != Kymo::eOk)
    return es;
  if (auto es = curve->getParamAtDist(maxX, p1); es != Kymo::eOk)
    return es;
  if (auto es = curve->getParamAtDist((minX + maxX) / 2, pm); es != Kymo::eOk)
    return es;
  KyGePoint3d start, end, middle;
  KyGeVector3d tangent;
  curve->getPointAtParam(p0, start);
  curve->getPointAtParam(p1, end);
  curve->getPointAtParam(pm, middle);
  curve->getFirstDeriv(p0, tangent);
  // Raises the points from the base curve to the lower edge of the extents. The arc centre goes up
  // with them so that the radius vectors below stay level; compute() reads an arc's centre afresh,
  // so the lift does not add up.
  const KyGeVector3d lift = z * minY;
  start += lift;
  end += lift;
  middle += lift;
  arcCenter += lift;
  if (baseIsArc == 1) {
    // The plane's first axis points from the centre to the start, so the angle of the end is the
    // sweep from the start. On a clockwise base a full turn is taken off: an end read at 3π/2
    // becomes a sweep of -π/2.
    const KyGeVector3d u = (start - arcCenter).normal();
    const KyGeVector3d w = KyGeVector3d(u).rotateBy(std::numbers::pi / 2, z);
    sweepAngle = (end - arcCenter).angleOnPlane(KyGePlane(arcCenter, u, w));
    // With the radius along x, a counterclockwise tangent points along y and y cross x is -z,
    // which gives a negative product; a clockwise tangent gives a positive one.
    clockwise = tangent.crossProduct(start - arcCenter).dotProduct(z) >= 0.0;
    if (clockwise)
      sweepAngle -= kTwoPi;
  }
  basePoint = start;
  // Arc length over radius: a range that starts 5 along an arc of radius 10 is turned by 0.5
  // radians, or -0.5 when clockwise. A straight base takes 0 and so never divides by its radius of
  // 0.
  const double turn = baseIsArc == 1 ? (clockwise ? -minX : minX) / radius : 0.0;
  // Turns a direction of the assembly to where the range starts on the arc. On a clockwise base it
  // is first reversed and turned by the size of the sweep.
  const auto alongBase = [&](KyGeVector3d direction) {
    if (clockwise)
      direction = (-direction).rotateBy(std::abs(sweepAngle), z);
    return baseIsArc == 1 ? direction.rotateBy(turn, z) : direction;
  };
  // The division takes one side of the extents and the span the other. Extents 8 wide and 3 high
  // give range 3 and span 8 along z, but range 8 and span 3 along the base.
  if (alongY) {
    rangeLength = maxY - minY;
    endPoint = start + z * rangeLength;
    midPoint = start + z * (rangeLength / 2);
    spanLength = maxX - minX;
    divisionDirection = z;
    spanDirection = alongBase(x);
  } else {
    rangeLength = maxX - minX;
    // Taken from the curve and not from start plus direction, so on an arc both points lie on the
    // arc itself.
    endPoint = end;
    midPoint = middle;
    spanLength = maxY - minY;
    divisionDirection = alongBase(x);
    spanDirection = z;
  }
  return Kymo::eOk;
}

// Refills the current positions from the working division and leaves the initial ones alone. It
// needs a division, so callers check the kind or a cast first.
Kymo::ErrorStatus QorGridAssemblyEditableGridData::recompute()
{
  mManualEdgePositionsKnown = false;
  positions.clear();
  return division->computeEdgePositions(manualStart(), manualEnd(), positions, manualRadius(),
                                        assembly);
}

bool QorGridAssemblyEditableGridData::knowManualEdgePositions(
    const QorGeNestedGridDivisionManual& manual)
{
  if (mManualEdgePositionsKnown)
    return true;
  // Asks the division for each edge's place and compares the sorted result with the current
  // positions, exactly and without a tolerance. Edges at 2, 5 and 5 whose positions are 2 and 5 do
  // not match, so the caller has to compute in full.
  const int count = manual.edgeDefCount();
  // One slot per edge definition, NaN where an edge has no place, so the cache is indexed like the
  // definitions even when some edges are left out.
  mManualEdgePositions.assign(std::size_t(count), std::numeric_limits<double>::quiet_NaN());
  std::vector<double> placed;
  placed.reserve(positions.size());
  for (int i = 0; i < count; ++i)
    if (double p = 0; manual.edgePosition(i, manualStart(), manualEnd(), manualRadius(), p)) {
      mManualEdgePositions[std::size_t(i)] = p;
      placed.push_back(p);
    }
  std::ranges::sort(placed);
  // Equal only when no edge was dropped as a repeat of another and the
  // positions came from this same range.
  mManualEdgePositionsKnown = placed == positions;
  return mManualEdgePositionsKnown;
}

bool QorGridAssemblyEditableGridData::moveManualEdge(const QorGeNestedGridDivisionManual& manual,
                                                     int index)
{
  // Needs the cache to be known and the edge's new offset to be set already. With positions 2, 5,
  // 8 and the middle edge moved to 6, the 5 is erased and 6 is inserted before the 8.
  if (index < 0 || std::size_t(index) >= mManualEdgePositions.size())
    return false;
  double& place = mManualEdgePositions[std::size_t(index)];
  if (!std::isnan(place)) {
    // The binary search relies on ascending positions. From here on a false return can leave the
    // old place already erased, so the caller must recompute.
    const auto old = std::ranges::lower_bound(positions, place);
    if (old == positions.end() || *old != place)
      return mManualEdgePositionsKnown = false;
    positions.erase(old);
  }
  double moved = 0.0;
  // An edge that has no place after the move simply stays out of the positions, which are complete
  // without it.
  if (!manual.edgePosition(index, manualStart(), manualEnd(), manualRadius(), moved)) {
    place = std::numeric_limits<double>::quiet_NaN();
    return true;
  }
  // Near another edge, which of the two stays depends on their order: the
  // full computation decides.
  const double tol = KyGeContext::gTol.equalPoint();
  // Searched after the erase, so the iterator is still valid for the insert. In a sorted list only
  // this element and the one before it can be the nearest neighbours.
  const auto next = std::ranges::lower_bound(positions, moved);
  if ((next != positions.end() && std::abs(*next - moved) <= tol) ||
      (next != positions.begin() && std::abs(*std::prev(next) - moved) <= tol))
    return mManualEdgePositionsKnown = false;
  positions.insert(next, moved);
  place = moved;
  return true;
}

// ---- positions ----

Kymo::ErrorStatus QorGridAssemblyEditableGridData::initialPosition(std::uint16_t index,
                                                                   double& out) const
{
  if (divisionKind == kNone)
    return Kymo::eInvalidInput;
  if (index >= initialPositions.size())
    return Kymo::eInvalidIndex;
  out = initialPositions[index];
  return Kymo::eOk;
}

Kymo::ErrorStatus QorGridAssemblyEditableGridData::position(std::uint16_t index, double& out) const
{
  // Checked against its own list, because after resetPositions() a manual division can have fewer
  // current positions than initial ones.
  if (divisionKind == kNone)
    return Kymo::eInvalidInput;
  if (index >= positions.size())
    return Kymo::eInvalidIndex;
  out = positions[index];
  return Kymo::eOk;
}

Kymo::ErrorStatus QorGridAssemblyEditableGridData::setPosition(std::uint16_t index, double value)
{
  if (divisionKind == kNone)
    return Kymo::eInvalidInput;
  if (index >= initialPositions.size() || index >= positions.size())
    return Kymo::eInvalidIndex;
  // Writes the value as given, without sorting and without telling the division, so the next
  // recompute() replaces the current one while the initial one stays.
  initialPositions[index] = positions[index] = value;
  mManualEdgePositionsKnown = false;
  return Kymo::eOk;
}

// ---- setters ----

void QorGridAssemblyEditableGridData::setStartOffset(double offset)
{
  // An unchanged offset returns early and so saves a recomputation; the kind is tested first
  // because division may be null.
  if (divisionKind == kNone || offset == startOffset ||
      division->setStartOffset(offset) != Kymo::eOk)
    return;
  // Read back from the division and not taken from the argument, so the field holds what the
  // division really uses.
  startOffset = division->startOffset();
  usableLength = rangeLength - (startOffset + endOffset);
  recompute();
}

void QorGridAssemblyEditableGridData::setEndOffset(double offset)
{
  if (divisionKind == kNone || offset == endOffset || division->setEndOffset(offset) != Kymo::eOk)
    return;
  endOffset = division->endOffset();
  // Has to follow the change of the offset, because resetPositions() cuts a manual division's
  // positions off at this length.
  usableLength = rangeLength - (startOffset + endOffset);
  recompute();
}

Kymo::ErrorStatus QorGridAssemblyEditableGridData::setCellCount(std::int16_t count)
{
  if (divisionKind != kDivideBy || count == 0)
    return Kymo::eInvalidInput;
  auto* divideBy = QorGeNestedGridDivisionDivideBy::cast(division.get());
  // An unchanged or refused count returns eOk with the positions untouched. The null test has to
  // stand before the call that uses the pointer.
  if (count == cellCount || !divideBy ||
      divideBy->setCellCount(static_cast<std::uint16_t>(count)) != Kymo::eOk)
    return Kymo::eOk;
  cellCount = static_cast<std::int16_t>(divideBy->cellCount());
  recompute();
  return Kymo::eOk;
}

Kymo::ErrorStatus QorGridAssemblyEditableGridData::setFixedCellSize(double size)
{
  if (divisionKind != kRepeat || size <= 0.0)
    return Kymo::eInvalidInput;
  // The same path as for the cell count: the division decides, its value is read back, and only
  // then are the positions refilled.
  auto* repeat = QorGeNestedGridDivisionRepeat::cast(division.get());
  if (size == fixedCellSize || !repeat || repeat->setFixedCellSize(size) != Kymo::eOk)
    return Kymo::eOk;
  fixedCellSize = repeat->fixedCellSize();
  recompute();
  return Kymo::eOk;
}

Kymo::ErrorStatus QorGridAssemblyEditableGridData::manualEdgeOffset(int index, double& out) const
{
  if (divisionKind == kNone)
    return Kymo::eInvalidInput;
  // The cast gives null for another kind of division, which ends in eOk with out unwritten, so
  // callers should set out beforehand.
  const auto* manual = QorGeNestedGridDivisionManual::cast(division.get());
  if (const auto* edge = manual ? manual->edgeDefAt(index) : nullptr)
    out = edge->offset();
  return Kymo::eOk;
}

Kymo::ErrorStatus QorGridAssemblyEditableGridData::setManualEdgeOffset(int index, double offset)
{
  if (divisionKind == kNone)
    return Kymo::eInvalidInput;
  auto* manual = QorGeNestedGridDivisionManual::cast(division.get());
  if (!manual)
    return Kymo::eOk;
  // A drag moves one gridline per sample: the others keep their places,
  // known from before the move.
  const bool known = knowManualEdgePositions(*manual);
  if (auto* edge = manual->edgeDefAt(index))
    edge->setOffset(offset);
  // The single move is tried only when the cache was known; if either step fails, the full
  // computation restores the positions.
  if (!known || !moveManualEdge(*manual, index))
    recompute();
  return Kymo::eOk;
}

// What the result means depends on the kind: a status for divide-by and repeat, a count for
// manual, and -1 without a division.
int QorGridAssemblyEditableGridData::resetPositions()
{
  mManualEdgePositionsKnown = false;
  positions.clear();
  switch (divisionKind) {
  case kDivideBy: {
    auto* divideBy = QorGeNestedGridDivisionDivideBy::cast(division.get());
    if (!divideBy)
      return Kymo::eOk;
    // cellCount is a public field, so it may have been changed without setCellCount(); this hands
    // it to the division before recomputing.
    if (auto es = divideBy->setCellCount(static_cast<std::uint16_t>(cellCount)); es != Kymo::eOk)
      return es;
    return recompute();
  }
  case kRepeat: {
    auto* repeat = QorGeNestedGridDivisionRepeat::cast(division.get());
    if (!repeat)
      return Kymo::eOk;
    if (auto es = repeat->setFixedCellSize(fixedCellSize); es != Kymo::eOk)
      return es;
    return recompute();
  }
  case kManual:
    // Initial positions 1, 4, 7, 10 with initial start 1, new start 2 and usable length 7 become
    // 2, 5, 8: the last lies 9 from the start and ends the loop, which relies on ascending order.
    // The return still counts the initial positions, 4 here.
    for (const double p : initialPositions) {
      if (p - initialStartOffset > usableLength)
        break;
      positions.push_back(p - initialStartOffset + startOffset);
    }
    return initialCount();
  default:
    return -1;
  }
}

// ---- the frame ----

KyGePoint3d QorGridAssemblyEditableGridData::turnedBase(double angle) const
{
  // Works on a copy because rotateBy() changes the point it is called on. The division direction
  // is the axis, so callers use this only when the division runs along z over an arc.
  return KyGePoint3d(basePoint).rotateBy(angle, divisionDirection, arcCenter);
}

KyGeVector3d QorGridAssemblyEditableGridData::spanTowards(double angle) const
{
  // Over an arc the span is the chord from the base point to the point turned by the angle;
  // otherwise it is the fixed span direction.
  if (alongY && baseIsArc == 1)
    return (turnedBase(angle) - basePoint).normal(KyGeContext::gTol);
  return spanDirection.normal(KyGeContext::gTol);
}

double QorGridAssemblyEditableGridData::spanLengthTo(double angle, double straight) const
{
  if (!(alongY && baseIsArc == 1))
    return straight;
  // For radius 10 and a quarter turn the chord is about 14.14, while the arc is about 15.71 long.
  // A chord of 0, as for angle 0, falls back to the straight length.
  const double chord = basePoint.distanceTo(turnedBase(angle));
  return chord > 0.0 ? chord : straight;
}

KyGeVector3d QorGridAssemblyEditableGridData::fullDirection() const
{
  return spanTowards(sweepAngle);
}

double QorGridAssemblyEditableGridData::fullLength() const
{
  return spanLengthTo(sweepAngle, spanLength);
}

// Points at the middle of the arc, which is not the direction of the full chord.
KyGeVector3d QorGridAssemblyEditableGridData::halfDirection() const
{
  return spanTowards(sweepAngle / 2);
}

// On an arc this is the chord of half the sweep and not half the full chord: about 7.65 for a
// quarter turn of radius 10, against 7.07.
double QorGridAssemblyEditableGridData::halfLength() const
{
  return spanLengthTo(sweepAngle / 2, spanLength / 2);
}
