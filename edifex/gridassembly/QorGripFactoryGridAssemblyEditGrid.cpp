// QorGripFactoryGridAssemblyEditGrid.cpp - what the edit-grid grips stand
// on and how they are placed.
#include "QorGripFactoryGridAssemblyEditGrid.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <optional>
#include <utility>

#include "EdifexApp.h"
#include "QorCurtainWallPlaceGrips.h"
#include "QorDbAnchorEntToGridAssembly.h"
#include "QorDbCurtainWallLayout.h"
#include "QorDbGridAssembly.h"
#include "QorDbGridAssemblyGridEditor.h"
#include "QorDbSizedGridAssemblies.h"
#include "QorEditState.h"
#include "QorGaComponentSet.h"
#include "QorGaEditGridGrips.h"
#include "QorGaEditGridSetters.h"
#include "QorGeNestedGridDivision.h"
#include "QorGeTolerance.h"
#include "QorGripConstraints.h"
#include "QorGripDimensionsGridLengthStringManual.h"
#include "QorGripDimensionsLength.h"
#include "QorGripEditModeSwitch.h"
#include "QorGripFactoryCurtainWallLayout.h"
#include "QorInplaceEditor.h"
#include "QorWorkingPlaneUCS.h"

namespace {
using EditGridData = QorGripFactoryGridAssemblyEditGridTData;
using EditGridRecord = QorEditGridLineRecord;

// Leaves reference, value and recordIndex at their defaults. addInnerGridlines fills the first two
// for a manual division, and appendEditGridRecord sets the index.
EditGridRecord editGridRecord(const KyGePoint3d& point, int gridline, const KyGePoint3d& base,
                              const KyGeVector3d& first, const KyGeVector3d& second)
{
  EditGridRecord record;
  record.point = point;
  record.gridline = gridline;
  record.basePoint = base;
  record.firstDirection = first;
  record.secondDirection = second;
  return record;
}

// The index is the record's place in the list, so records must be appended in order along the
// range: its start, the start gridline, the inner ones, the end gridline, its end.
void appendEditGridRecord(EditGridData& at, EditGridRecord record)
{
  record.recordIndex = int(at.gridlines.size());
  at.gridlines.push_back(record);
}

// Must run before constrainEditGridGrip and editGridLengthDimension, which read the point and axes
// back from the grip.
void placeEditGridGrip(QorGrip& grip, const KyGePoint3d& point, const KyGeVector3d& x,
                       const KyGeVector3d& y)
{
  grip.setGripPoint(point);
  grip.setXAxis(x);
  grip.setYAxis(y);
}

/// The grip's move kept between the two points: on the arc through the
/// middle along an arc baseline, else on the line in the grip's plane.
bool editGridAlongArc(const EditGridData& at)
{
  // Gridlines that divide the height move straight up and down even on an arc wall, so they take
  // the straight constraint.
  return at.isArc && at.acrossBaseline == 0;
}

void constrainEditGridGrip(QorGrip& grip, bool alongArc, const KyGePoint3d& from,
                           const KyGePoint3d& middle, const KyGePoint3d& to)
{
  if (alongArc) {
    grip.setConstraint(std::make_shared<QorGripConstrainToCircleSegment>(&grip, from, middle, to));
    return;
  }
  // The plane's normal is the cross product of the grip's axes, so both must be set and not
  // parallel by now.
  grip.setConstraint(std::make_shared<QorGripConstrainToLineSegment>(
      &grip, from, to, grip.xAxis().crossProduct(grip.yAxis())));
  grip.setWorkingPlane(
      std::make_shared<QorWorkingPlaneUCS>(grip.gripPoint(), grip.xAxis(), grip.yAxis()));
}

void constrainEditGridGrip(QorGrip& grip, const EditGridData& at, const KyGePoint3d& from,
                           const KyGePoint3d& to)
{
  // rangeMiddle lies halfway between the two boundary gridlines; it matters for the arc, which
  // needs a third point to fix its circle, and is ignored for a line.
  constrainEditGridGrip(grip, editGridAlongArc(at), from, at.rangeMiddle, to);
}

/// Which way the live dimensions stand off the division, and the plane they lie in.
struct EditGridDimensionFrame {
  KyGeVector3d offset, normal;
};

EditGridDimensionFrame editGridDimensionFrame(const EditGridData& at)
{
  // Along the baseline the dimensions stand off against the wall's normal; across it they stand
  // off along the normal direction, which there lies sideways.
  return {at.acrossBaseline == 0 ? -at.normalDirection : at.normalDirection,
          at.divisionDirection.crossProduct(at.normalDirection)};
}

/// The new length of the grip's value from `from` to the grip, which takes
/// the typed value; the change beside it takes none.
std::unique_ptr<QorGripDimensions> editGridLengthDimension(QorGrip& grip,
                                                           QorRefPtr<QorGripDimSetValue> setter,
                                                           const KyGePoint3d& from,
                                                           const EditGridData& at,
                                                           const KyGeVector3d& viewDirection)
{
  const EditGridDimensionFrame frame = editGridDimensionFrame(at);
  auto length = std::make_unique<QorGripDimensionsLengthDelta>(&grip, std::move(setter), nullptr,
                                                               from, frame.offset, frame.normal,
                                                               viewDirection, 0.0, false);
  // Read from the grip's x axis, so the grip must be placed first; for an end offset that axis
  // points back into the range.
  length->setPositiveDirection(grip.xAxis());
  return length;
}

/// Record k's gridline with its neighbours, the boundary gridlines and the
/// range's ends, into `modes`: what its distances measure.
void editGridNearPoints(const EditGridData& at, int k, QorGaGridlineModes& modes)
{
  // Seven candidates that may coincide near the ends. With three inner gridlines the records run
  // from 0 to 6, and k = 4 gives 0, 1, 3, 4, 5, 5, 6.
  std::array<int, QorGaGridlineModes::kMostPoints> records = {
      at.rangeStartIndex,  at.startGridlineIndex, k - 1, k, k + 1,
      at.endGridlineIndex, at.rangeEndIndex};
  // Sorting puts the points in order along the range and brings equal indices together, which is
  // what the duplicate test below relies on.
  std::ranges::sort(records);
  modes.pointCount = 0;
  for (std::size_t i = 0; i < records.size(); ++i) {
    if (i > 0 && records[i] == records[i - 1])
      continue;
    // The line's place in the shortened list, not its record index: for 0, 1, 3, 4, 5, 6 and k = 4
    // it is 3.
    if (records[i] == k)
      modes.line = modes.pointCount;
    modes.points[std::size_t(modes.pointCount++)] = at.gridlines[std::size_t(records[i])].point;
  }
}

/// The grips of one kind a request makes per gridline or bay, made in
/// blocks of many: each grip handed out shares its block, which goes with
/// the last of its grips let go; no grip is a heap object of its own. The
/// blocks stay small enough for the heap to serve them again next request.
template <class Grip> class EditGridGripBlocks {
public:
  // The count must cover every later call of make: once it is used up, a new block would have no
  // slots.
  explicit EditGridGripBlocks(std::size_t count) : mLeft(count) {}

  /// The next grip, made of `args`, handed out to `grips`.
  template <class... Args> Grip& make(QorGripPointArray2& grips, Args&&... args)
  {
    // Starts a block on the first call and whenever the last one is full. A count of 100 makes one
    // block of 64 and one of 36.
    if (!mBlock || mNext == mBlock->size()) {
      // The block gets its full size here and does not grow afterwards, because the grips handed
      // out are addressed inside it. Its slots stay empty until a grip is built in place.
      mBlock = std::make_shared<Block>(std::min(mLeft, kGripsPerBlock));
      mNext = 0;
      grips.reserve(grips.size() + mLeft);
    }
    --mLeft;
    Grip& grip = (*mBlock)[mNext++].emplace(std::forward<Args>(args)...);
    // Points at the one grip but counts its references on the whole block, so a grip still held
    // keeps its neighbours' memory alive too.
    grips.push_back(QorRefPtr<QorGrip>(mBlock, &grip));
    return grip;
  }

private:
  using Block = std::vector<std::optional<Grip>>;
  static constexpr std::size_t kGripsPerBlock = 64;
  std::shared_ptr<Block> mBlock;
  std::size_t mNext = 0, mLeft = 0;
};

/// A complete analysis has more records than the range's ends and boundaries.
bool editGridHasInnerRecords(const EditGridData& at)
{
  // A finished division with no inner gridline has four records and passes, which the add-bay grip
  // needs. An analysis that stopped after its first two records does not.
  return at.gridlines.size() > 3;
}
} // namespace

// ---- the analysis ----

Kymo::ErrorStatus EditGridData::curvePoint(const KyDbCurve& curve, double u, double v,
                                           KyGePoint3d& point) const
{
  // Goes from distance to curve parameter to point, then lifts the point by v along the normal. u
  // is therefore a true length along the baseline, also on an arc.
  double param = 0.0;
  if (auto es = curve.getParamAtDist(u, param); es != Kymo::eOk)
    return es;
  if (auto es = curve.getPointAtParam(param, point); es != Kymo::eOk)
    return es;
  point += normal * v;
  return Kymo::eOk;
}

// Gives the direction that a vector at the baseline's start has after the given distance. On a
// radius of 10, a distance of 5 turns it 0.5 radians, negative when clockwise. A straight baseline
// or a zero radius leaves it as it is.
KyGeVector3d EditGridData::turned(const KyGeVector3d& vector, double distance) const
{
  if (!isArc || arcRadius == 0.0)
    return vector;
  const double angle = distance / arcRadius;
  return KyGeVector3d(vector).rotateBy(clockwise ? -angle : angle, normal);
}

// Turns the division under edit into gridline records and grip points. The axes, normal, arc
// values and gripOffset must be filled in beforehand, as build reads them and does not set them.
// On any status but eOk the data may be half filled, and the callers then place none of the
// division's grips.
Kymo::ErrorStatus EditGridData::build(const KyDbEntity* entity)
{
  const auto* assembly = QorDbGridAssembly::cast(entity);
  if (!assembly)
    return Kymo::eInvalidInput;
  gridlines.clear();
  bays.clear();
  // The leave grip's axes stay as the object's part set them: turned to an arc's middle.
  positions.clear();
  KyDbObjectId editorId;
  // Without an in-place editor on the object there is no division under edit, so there is nothing
  // to analyse.
  if (!qorGetInplaceEditorForObject(entity->objectId(), editorId))
    return Kymo::eInvalidInput;
  std::uint16_t divisionId = 0;
  QorImpGridAssemblyGridEditor::Extents extents{};
  {
    // The editor is open just for this block; the id and extents are copied out so that nothing
    // below depends on it.
    KyDbOpenGuard<QorDbGridAssemblyGridEditor> editor(editorId, KyDbOpenMode::eForRead);
    if (!editor)
      return Kymo::eInvalidInput;
    editorFlag = editor->editorTag() != 0 ? 1 : 0;
    divisionId = editor->divisionId();
    extents = editor->extents();
  }
  hasInnerGridlines = true;
  kindGripsAllowed = true;
  wantDimensions = false;
  // The sign of the sweep carries the turning direction, and a sweep of zero counts as clockwise.
  // turned and the cross direction below rely on this being set first.
  clockwise = isArc && arcSweep <= 0.0;
  // A missing grid definition, component set or division all end as a null division, so one test
  // below covers the three.
  const QorGaComponentSet* set = assembly->gridDefinition() ? assembly->componentSet() : nullptr;
  const QorGeNestedGridDivision* division = set ? set->divisionById(divisionId) : nullptr;
  if (!division)
    return Kymo::eInvalidInput;
  // Other kinds (single offset, two offsets, fixed) have no grips of their
  // own here: the wall keeps only the grip that leaves the mode.
  if (QorGeNestedGridDivisionRepeat::cast(division))
    divisionKind = kRepeat;
  else if (QorGeNestedGridDivisionDivideBy::cast(division))
    divisionKind = kDivideBy;
  else if (QorGeNestedGridDivisionManual::cast(division))
    divisionKind = kManual;
  else
    return Kymo::eNotApplicable;
  const std::unique_ptr<KyDbCurve> curve = assembly->createCurve();
  if (!curve)
    return Kymo::eInvalidInput;
  // U runs along the baseline as a length, V up the normal as a height.
  const double minU = extents[0], minV = extents[1], maxU = extents[2], maxV = extents[3];
  acrossBaseline = division->orientation() ? 1 : 0;
  const bool along = acrossBaseline == 0;
  KyGePoint3d base;
  if (auto es = curvePoint(*curve, minU, 0.0, base); es != Kymo::eOk)
    return es;
  // Boundary gridlines in the extents' own coordinates, not from the division's start: extents of
  // 2 to 12 with offsets of 1 and 3 give s = 3 and e = 9.
  const double s = (along ? minU : minV) + division->startOffset();
  const double e = (along ? maxU : maxV) - division->endOffset();
  startPosition = s;
  endPosition = e;
  KyGeVector3d endDirection, rangeEndDirection;
  if (along) {
    divisionDirection = turned(xAxis, minU);
    normalDirection = normal;
    rangeStart = base + normal * minV;
    if (auto es = curvePoint(*curve, maxU, minV, rangeEnd); es != Kymo::eOk)
      return es;
    curvePoint(*curve, s, minV, startGridline);
    curvePoint(*curve, e, minV, endGridline);
    curvePoint(*curve, (s + e) * 0.5, minV, rangeMiddle);
    // The end's directions point back into the range, so that a drag inward from either end goes
    // along the grip's x axis.
    endDirection = -turned(xAxis, e);
    rangeEndDirection = -turned(xAxis, maxU);
    // The baseline's radius goes in for gridlines along it; the other branch passes 0.0, as the
    // height is straight even on an arc wall. addInnerGridlines chooses its radius the same way.
    division->computeEdgePositions(s, e, positions, assembly->baselineRadius(), assembly);
  } else {
    divisionDirection = normal;
    // Across an arc the cross direction turns the other way round.
    normalDirection =
        isArc ? -KyGeVector3d(xAxis).rotateBy((clockwise ? minU : -minU) / arcRadius, normal)
              : -xAxis;
    rangeStart = base + normal * minV;
    rangeEnd = base + normal * maxV;
    startGridline = base + normal * s;
    endGridline = base + normal * e;
    rangeMiddle = base + normal * ((s + e) * 0.5);
    endDirection = rangeEndDirection = -normal;
    division->computeEdgePositions(s, e, positions, 0.0, assembly);
  }
  const int n = int(positions.size());
  // With three inner gridlines: range start 0, start gridline 1, inner ones 2 to 4, end gridline
  // 5, range end 6. The appends below must keep to this layout.
  rangeStartIndex = 0;
  startGridlineIndex = 1;
  endGridlineIndex = n + 2;
  rangeEndIndex = n + 3;
  // The four outer records carry a negative gridline number, which keeps them apart from the inner
  // ones, numbered from 0.
  appendEditGridRecord(
      *this, editGridRecord(rangeStart, -2, rangeStart, divisionDirection, normalDirection));
  appendEditGridRecord(*this, editGridRecord(startGridline, -1, rangeStart,
                                             along ? turned(xAxis, s) : divisionDirection,
                                             normalDirection));
  // Kept as one step because the two end records must come last, whether inner gridlines were
  // added before them or not.
  const auto appendEnds = [&] {
    appendEditGridRecord(*this,
                         editGridRecord(endGridline, -1, rangeEnd, endDirection, normalDirection));
    appendEditGridRecord(
        *this, editGridRecord(rangeEnd, -1, rangeEnd, rangeEndDirection, -normalDirection));
  };
  // A repeat division too short for a gridline has no bay to carry the spacing and slack grips, so
  // it keeps its offset grips alone, without dimensions.
  if (n == 0 && divisionKind == kRepeat) {
    appendEnds();
    kindGripsAllowed = false;
    return Kymo::eOk;
  }
  if (auto es = addInnerGridlines(*assembly, *curve, *division, minV, s, e); es != Kymo::eOk)
    return es;
  // addInnerGridlines leaves out a position whose point can't be had. The list then falls short of
  // n + 2, and every index from there on would name the wrong record, so the analysis is given up.
  if (int(gridlines.size()) != endGridlineIndex)
    return Kymo::eInvalidInput;
  appendEnds();
  // Along an arc the grips' moves are arc lengths, which no straight dimension shows.
  wantDimensions = !along || !isArc;
  return Kymo::eOk;
}

// Point k of the result belongs to record k. The result is empty while the analysis has not
// reached its end records.
void EditGridData::gridPoints(std::vector<KyGePoint3d>& points) const
{
  points.clear();
  if (gridlines.size() <= 3)
    return;
  for (int k = 0; k <= rangeEndIndex && k < int(gridlines.size()); ++k)
    points.push_back(gridlines[std::size_t(k)].point);
}

// Appends one record per position, then works out what the division's kind needs for its own
// grips. It expects the positions, the boundary points, rangeMiddle and the first two records from
// build, and runs before the end records are added.
Kymo::ErrorStatus EditGridData::addInnerGridlines(const QorDbGridAssembly& assembly,
                                                  const KyDbCurve& curve,
                                                  const QorGeNestedGridDivision& division,
                                                  double minV, double s, double e)
{
  const bool along = acrossBaseline == 0;
  // Takes the lower extent off again, so that a position across the baseline is a height above the
  // baseline itself, as s and e are.
  const KyGePoint3d base = rangeStart - normal * minV;
  const auto pointAt = [&](double p, KyGePoint3d& point) {
    if (!along) {
      point = base + normal * p;
      return Kymo::eOk;
    }
    return curvePoint(curve, p, minV, point);
  };
  const auto directionAt = [&](double p) { return along ? turned(xAxis, p) : normal; };
  if (divisionKind == kDivideBy) {
    // An undivided range has no gridline to stand beside, so the add grip moves to just before the
    // end gridline and there is no remove point.
    hasInnerGridlines = !positions.empty();
    if (!hasInnerGridlines) {
      if (along)
        curvePoint(curve, e - gripOffset, minV, addBayPoint);
      else
        addBayPoint = endGridline - divisionDirection * gripOffset;
    }
  }
  // One manual edge definition: where it falls in the coordinates of s and e, its index among the
  // definitions, what it is measured from and its offset as stored.
  struct Edge {
    double position;
    int index, reference;
    double offset;
  };
  std::vector<Edge> edges;
  if (divisionKind == kManual) {
    // The cast holds because build set kManual from a successful cast of this same division.
    const auto& manual = static_cast<const QorGeNestedGridDivisionManual&>(division);
    const double radius = along ? assembly.baselineRadius() : 0.0;
    const double length = e - s;
    for (int k = 0; k < manual.edgeDefCount(); ++k) {
      const QorGeNestedGridDivisionManualEdgeDef* edge = manual.edgeDefAt(k);
      if (!edge)
        continue;
      double d = edge->offset();
      // A chord longer than the baseline's diameter reaches no point of it.
      if (radius != 0.0) {
        // On an arc the stored offset is a chord, while positions are arc lengths. For a radius of
        // 10 and a chord of 10, x is 0.5 and the arc length is 20 times asin(0.5), about 10.47.
        const double x = d / (2 * radius);
        if (x > 1 || x < -1)
          continue;
        d = 2 * radius * std::asin(x);
      }
      const int reference = edge->reference();
      // With s = 1 and e = 9, an offset of 2 from the start gives 3, an offset of -1 from the
      // middle gives 4, and an offset of 2 from the end gives 7.
      const double p = reference == QorGeNestedGridDivisionManualEdgeDef::kStart ? s + d
                       : reference == QorGeNestedGridDivisionManualEdgeDef::kMiddle
                           ? s + length / 2 + d
                           : s + length - d;
      // An edge that falls on a boundary gridline, or outside the two, makes no inner gridline and
      // is left out of the search.
      if (s + qorCoarseTolerance < p && p < e - qorCoarseTolerance)
        edges.push_back({p, k, reference, edge->offset()});
    }
    // By position, the first collected first among equal ones: each gridline
    // finds the edge an exact search from the start would, in log time.
    std::ranges::stable_sort(edges, {}, &Edge::position);
  }
  for (int i = 0; i < int(positions.size()); ++i) {
    const double p = positions[std::size_t(i)];
    KyGePoint3d point;
    // The gap is not reported here; build notices it by the number of records.
    if (pointAt(p, point) != Kymo::eOk)
      continue;
    EditGridRecord record = editGridRecord(point, i, rangeStart, directionAt(p), normalDirection);
    if (divisionKind == kManual) {
      // The match is exact, so the arithmetic above must yield the very number that
      // computeEdgePositions gave. A change of rounding in one of the two makes the whole analysis
      // fail.
      const auto found = std::ranges::lower_bound(edges, p, {}, &Edge::position);
      if (found == edges.end() || found->position != p)
        return Kymo::eInvalidInput;
      const Edge& edge = *found;
      // Definitions need not be stored in order of position, so the grip carries the definition's
      // index in place of the position's.
      record.gridline = edge.index;
      record.reference = edge.reference;
      record.value = edge.offset;
      // Reference 0 is measured from the start gridline, 1 from the middle between the boundaries,
      // and the remaining one from the end gridline.
      record.basePoint = edge.reference == 0   ? startGridline
                         : edge.reference == 1 ? rangeMiddle
                                               : endGridline;
      // These gridlines lie before the point they are measured from. With s = 1 and e = 9 the
      // middle is 5, so a middle edge at 4 looks back and one at 6 looks forward.
      const bool before = edge.reference == 2 || (edge.reference == 1 && p < s + (e - s) * 0.5);
      if (before) {
        // Both axes turn together, which leaves their cross product, the normal of the grip's
        // plane, as it was.
        record.firstDirection = -record.firstDirection;
        record.secondDirection = -record.secondDirection;
      }
    }
    appendEditGridRecord(*this, record);
  }
  if (divisionKind == kDivideBy && hasInnerGridlines) {
    // The first inner record, straight after the start gridline's; it exists because positions is
    // not empty here.
    const KyGePoint3d& first = gridlines[std::size_t(startGridlineIndex + 1)].point;
    const KyGeVector3d along0 = directionAt(positions.front());
    // The two grips stand on either side of the first gridline: with the gridline at 4 and a
    // gripOffset of 0.5 they are at about 3.5 and 4.5.
    addBayPoint = first - along0 * gripOffset;
    removeBayPoint = first + along0 * gripOffset;
  }
  if (divisionKind == kRepeat && !positions.empty()) {
    // The first bay stands for them all: its grip sits on its inner gridline.
    slackXAxis = directionAt(positions.front());
    slackYAxis = along ? normal : normalDirection;
    // Both the bay-spacing grip and the slack grip are placed at this point.
    repeatBayEnd = gridlines[std::size_t(startGridlineIndex + 1)].point;
    repeatBayOuter = startGridline;
  }
  if (divisionKind == kManual) {
    // Walks the bays in order: from the start gridline to the first position, between neighbours,
    // and from the last position to the end gridline. Without positions the whole range is one
    // bay.
    double previous = s;
    const auto addBay = [&](double from, double to) {
      const double middle = (from + to) * 0.5;
      // A bay of no width has no room for a new gridline. Leaving it out also makes the count
      // below fail.
      if ((to - from) * 0.5 <= 0.0)
        return;
      QorEditGridBayRecord bay;
      if (pointAt(middle, bay.point) != Kymo::eOk)
        return;
      bay.firstDirection = directionAt(middle);
      bay.secondDirection = normalDirection;
      // Counted from the start gridline: with s = 1, a bay from 3 to 5 has its middle at 4 and a
      // value of 3.
      bay.value = middle - s;
      bays.push_back(bay);
    };
    for (const double p : positions) {
      addBay(previous, p);
      previous = p;
    }
    addBay(previous, e);
    // At this point the list holds the two start records and n inner ones, and there should be n +
    // 1 bays: three gridlines make 5 records and 4 bays.
    if (bays.size() + 1 != gridlines.size())
      return Kymo::eInvalidInput;
  }
  return Kymo::eOk;
}

// ---- the placement ----

namespace {
/// A repeat division's offset shows its new length from the range's end; the
/// others the string of their gridlines, the offset's bay taking the value.
void giveOffsetDimensions(QorGrip& grip, int end, const EditGridData& at,
                          const std::vector<KyGePoint3d>& points, const KyGeVector3d& viewDirection)
{
  // The setter is shared by both branches; whichever dimension is built takes it over.
  auto setter = std::make_shared<QorGripDimSetValueGridAssemblyAutoGridStartAndEndOffsetNew>(&grip);
  if (at.divisionKind == EditGridData::kRepeat) {
    grip.addDimensions(editGridLengthDimension(
        grip, std::move(setter), end == 0 ? at.rangeStart : at.rangeEnd, at, viewDirection));
    return;
  }
  const EditGridDimensionFrame frame = editGridDimensionFrame(at);
  // The string runs through all the records' points, range ends included, so the two offsets are
  // its first and last lengths.
  const int dragged = end == 0 ? QorGripDimensionsGridLengthString::kStartEnd
                               : QorGripDimensionsGridLengthString::kEndEnd;
  std::unique_ptr<QorGripDimensionsGridLengthString> string;
  if (at.divisionKind == EditGridData::kDivideBy)
    string = std::make_unique<QorGripDimensionsGridLengthStringDivideBy>(
        &grip, std::move(setter), points, dragged, frame.offset, frame.normal, viewDirection, 0.0,
        false);
  else
    string = std::make_unique<QorGripDimensionsGridLengthStringManual>(
        &grip, std::move(setter), points, dragged, frame.offset, frame.normal, viewDirection, 0.0);
  // Forward along the division: the string turns it round for its last end,
  // so that both offsets read as lengths into the range.
  string->setPositiveDirection(at.divisionDirection);
  grip.setDimensions(std::move(string));
}

/// The gridline's two edit modes, each kept between the boundary gridlines:
/// its distances from the range's start, middle and end, then those from its
/// neighbours; the distance it is measured by comes first.
void makeGridlineModes(QorGripGridAssemblyManualGridGridlineDistance& grip,
                       const QorGaGridlineModes& made)
{
  // Must come first: the modes below copy the constraint and working plane from the grip.
  constrainEditGridGrip(grip, made.alongArc, made.first, made.middle, made.last);
  auto modes = std::make_unique<QorGripEditModeSwitch>(&grip);
  // The reference is taken before the switch moves into the grip, which owns it from then on.
  QorGripEditModeSwitch& sw = *modes;
  grip.setEditModeSwitch(std::move(modes));
  // The array has a fixed size, and only its first pointCount entries were filled by
  // editGridNearPoints.
  const std::vector<KyGePoint3d> near(made.points.begin(), made.points.begin() + made.pointCount);
  using FromStart = QorGripDimSetValueGridAssemblyManualGridGridlineDistanceFromStart;
  using FromEnd = QorGripDimSetValueGridAssemblyManualGridGridlineDistanceFromEnd;
  // Mode 0 offers the distances from start, middle and end; mode 1 has no setter for the middle.
  for (int mode = 0; mode < 2; ++mode) {
    // Both modes keep the grip's own move, between the boundary gridlines.
    auto data = std::make_unique<QorGripEditModeData>();
    data->setConstraint(grip.constraint());
    data->setWorkingPlane(grip.workingPlane());
    if (made.withDimensions) {
      std::unique_ptr<QorGripDimensionsGridLengthStringManual> string;
      if (mode == 0) {
        string = std::make_unique<QorGripDimensionsGridLengthStringManual>(
            &grip, std::make_shared<FromStart>(&grip),
            std::make_shared<QorGripDimSetValueGridAssemblyManualGridGridlineDistanceFromMiddle>(
                &grip),
            std::make_shared<FromEnd>(&grip), near, made.line, made.offset, made.normal,
            made.viewDirection, 0.0);
        // The choice counts from 1 and references count from 0, so a gridline measured from the
        // middle, reference 1, selects choice 2.
        string->setFocalChoice(made.offsetBase + 1);
      } else {
        string = std::make_unique<QorGripDimensionsGridLengthStringManual>(
            &grip, std::make_shared<FromStart>(&grip), std::make_shared<FromEnd>(&grip), near,
            made.line, made.offset, made.normal, made.viewDirection, 0.0);
      }
      data->addDimensionSet(string.release());
    }
    sw.addMode(std::move(data));
  }
}

/// What record k's gridline grip makes its constraint and edit modes of,
/// when they are wanted.
void giveGridlineModes(QorGripGridAssemblyManualGridGridlineDistance& grip, const EditGridData& at,
                       int k, const KyGeVector3d& viewDirection)
{
  // Gathers everything by value, because the modes are built later, when the caller's analysis
  // data may be gone.
  QorGaGridlineModes modes;
  modes.alongArc = editGridAlongArc(at);
  modes.first = at.gridlines[std::size_t(at.startGridlineIndex)].point;
  modes.middle = at.rangeMiddle;
  modes.last = at.gridlines[std::size_t(at.endGridlineIndex)].point;
  modes.withDimensions = at.wantDimensions;
  // Without dimensions the points stay unfilled, and makeGridlineModes does not use them for a
  // string.
  if (at.wantDimensions)
    editGridNearPoints(at, k, modes);
  modes.offsetBase = at.gridlines[std::size_t(k)].reference;
  const EditGridDimensionFrame frame = editGridDimensionFrame(at);
  modes.offset = frame.offset;
  modes.normal = frame.normal;
  modes.viewDirection = viewDirection;
  // Hands over the function and its data instead of building two modes for each gridline now.
  // makeGridlineModes reads the grip's point and axes when it runs, so the grip must be placed by
  // then.
  grip.deferModes(makeGridlineModes, modes);
}
} // namespace

QorGripFactoryGridAssemblyEditGrid::QorGripFactoryGridAssemblyEditGrid(const KyRxClass* entityClass)
    : QorGripFactory(qorEdifexAppName(), entityClass, false)
{
  setEditState(std::make_unique<QorEditStateGripEditGridGridAssembly>());
}

void QorGripFactoryGridAssemblyEditGrid::getGripClasses(
    std::vector<const KyRxClass*>& classes) const
{
  for (const KyRxClass* grip : {QorGripGridAssemblyAutoGridStartAndEndOffset::desc(),
                                QorGripGridAssemblyAutoGridBaySpacing::desc(),
                                QorGripGridAssemblyAutoGridAddRemoveBay::desc(),
                                QorGripGridAssemblyAutoGridAddRemoveBay::desc(),
                                QorGripGridAssemblyManualGridGridlineDistance::desc(),
                                QorGripGridAssemblyManualGridAddGridline::desc(),
                                QorGripGridAssemblyManualGridRemoveGridline::desc(),
                                QorGripGridAssemblyAutoGridEditSlackDistribution::desc()})
    classes.push_back(grip);
}

// Places the offset grips for every kind, then those of the division's own kind. It needs data
// from a build that returned eOk, since the grip methods index the records without checking them.
Kymo::ErrorStatus QorGripFactoryGridAssemblyEditGrid::placeGrips(KyDbEntity* entity,
                                                                 const KyGeVector3d& viewDirection,
                                                                 QorGripPointArray2& grips,
                                                                 const EditGridData& at)
{
  if (!QorDbGridAssembly::cast(entity))
    return Kymo::eWrongObjectType;
  addStartAndEndOffsetGrips(entity, at, viewDirection, grips);
  if (!at.kindGripsAllowed)
    return Kymo::eOk;
  // The default case is the manual division, as build returns eOk for just the three kinds.
  switch (at.divisionKind) {
  case EditGridData::kRepeat:
    addBaySpacingGrip(entity, at, viewDirection, grips);
    addSlackDistributionGrip(entity, at, grips);
    break;
  case EditGridData::kDivideBy:
    addAddRemoveBayGrips(entity, at, grips);
    break;
  default:
    addGridlineDistanceGrips(entity, at, viewDirection, grips);
    addAddGridlineGrips(entity, at, grips);
    addRemoveGridlineGrips(entity, at, grips);
  }
  return Kymo::eOk;
}

// Makes one grip for each boundary gridline: end 0 is the start offset, end 1 the end offset. Each
// is told its own end of the range and the opposite boundary gridline.
void QorGripFactoryGridAssemblyEditGrid::addStartAndEndOffsetGrips(
    KyDbEntity* entity, const EditGridData& at, const KyGeVector3d& viewDirection,
    QorGripPointArray2& grips)
{
  if (!isGripEnabled(QorGripGridAssemblyAutoGridStartAndEndOffset::desc()))
    return;
  std::vector<KyGePoint3d> points;
  if (at.wantDimensions)
    at.gridPoints(points);
  for (int end = 0; end < 2; ++end) {
    const EditGridRecord& own =
        at.gridlines[std::size_t(end == 0 ? at.startGridlineIndex : at.endGridlineIndex)];
    const EditGridRecord& outer =
        at.gridlines[std::size_t(end == 0 ? at.rangeStartIndex : at.rangeEndIndex)];
    auto grip = std::make_shared<QorGripGridAssemblyAutoGridStartAndEndOffset>(
        this, entity, at.editorFlag != 0, end, at.midPoint, end == 0 ? at.rangeStart : at.rangeEnd,
        end == 0 ? at.endGridline : at.startGridline);
    placeEditGridGrip(*grip, own.point, own.firstDirection, own.secondDirection);
    grip->setDirection(at.divisionDirection);
    // The grip runs from the range's end up to the other boundary gridline.
    const KyGePoint3d& other =
        at.gridlines[std::size_t(end == 0 ? at.endGridlineIndex : at.startGridlineIndex)].point;
    // With a range from 0 to 10 and boundary gridlines at 1 and 8, the start grip moves between 0
    // and 8 and the end grip between 10 and 1. So no offset turns negative or passes the other.
    constrainEditGridGrip(*grip, at, outer.point, other);
    if (at.wantDimensions)
      giveOffsetDimensions(*grip, end, at, points, viewDirection);
    grips.push_back(std::move(grip));
  }
}

// One grip sets the size of all the repeated bays. It stands on the first inner gridline, and its
// distance from the start gridline is the bay's length.
void QorGripFactoryGridAssemblyEditGrid::addBaySpacingGrip(KyDbEntity* entity,
                                                           const EditGridData& at,
                                                           const KyGeVector3d& viewDirection,
                                                           QorGripPointArray2& grips)
{
  if (!editGridHasInnerRecords(at) || !isGripEnabled(QorGripGridAssemblyAutoGridBaySpacing::desc()))
    return;
  const KyGePoint3d& endLine = at.gridlines[std::size_t(at.endGridlineIndex)].point;
  auto grip = std::make_shared<QorGripGridAssemblyAutoGridBaySpacing>(
      this, entity, at.editorFlag != 0, at.midPoint, at.repeatBayOuter, endLine);
  placeEditGridGrip(*grip, at.repeatBayEnd, at.slackXAxis, at.slackYAxis);
  // The bay can be dragged from no length up to the whole stretch between the boundary gridlines.
  constrainEditGridGrip(*grip, at, at.gridlines[std::size_t(at.startGridlineIndex)].point, endLine);
  // The bay's new length, from its outer end, takes the typed size.
  if (at.wantDimensions)
    grip->addDimensions(editGridLengthDimension(
        *grip, std::make_shared<QorGripDimSetValueGridAssemblyAutoGridBaySpacingNew>(grip.get()),
        at.repeatBayOuter, at, viewDirection));
  grips.push_back(std::move(grip));
}

// Stands on the same point with the same axes as the bay-spacing grip; its own direction along the
// normal direction is what sets it apart.
void QorGripFactoryGridAssemblyEditGrid::addSlackDistributionGrip(KyDbEntity* entity,
                                                                  const EditGridData& at,
                                                                  QorGripPointArray2& grips)
{
  if (!editGridHasInnerRecords(at) ||
      !isGripEnabled(QorGripGridAssemblyAutoGridEditSlackDistribution::desc()))
    return;
  auto grip = std::make_shared<QorGripGridAssemblyAutoGridEditSlackDistribution>(
      this, entity, at.editorFlag != 0);
  placeEditGridGrip(*grip, at.repeatBayEnd, at.slackXAxis, at.slackYAxis);
  grip->setDirection(at.normalDirection);
  grips.push_back(std::move(grip));
}

void QorGripFactoryGridAssemblyEditGrid::addAddRemoveBayGrips(KyDbEntity* entity,
                                                              const EditGridData& at,
                                                              QorGripPointArray2& grips)
{
  if (!editGridHasInnerRecords(at) ||
      !isGripEnabled(QorGripGridAssemblyAutoGridAddRemoveBay::desc()))
    return;
  // Mode 0 adds a bay and mode 1 removes one. A range with no inner gridline is a single bay, so
  // the remove grip is left out.
  for (int mode = 0; mode < (at.hasInnerGridlines ? 2 : 1); ++mode) {
    auto grip = std::make_shared<QorGripGridAssemblyAutoGridAddRemoveBay>(this, entity,
                                                                          at.editorFlag != 0, mode);
    placeEditGridGrip(*grip, mode == 0 ? at.addBayPoint : at.removeBayPoint, at.divisionDirection,
                      at.normalDirection);
    grips.push_back(std::move(grip));
  }
}

void QorGripFactoryGridAssemblyEditGrid::addGridlineDistanceGrips(KyDbEntity* entity,
                                                                  const EditGridData& at,
                                                                  const KyGeVector3d& viewDirection,
                                                                  QorGripPointArray2& grips)
{
  if (!editGridHasInnerRecords(at) ||
      !isGripEnabled(QorGripGridAssemblyManualGridGridlineDistance::desc()))
    return;
  // One copy of the positions serves all these grips. Shared ownership keeps it for as long as one
  // of them lives, beyond the analysis data it was copied from.
  auto span = std::make_shared<QorGaGridlineSpan>();
  span->start = at.startPosition;
  span->end = at.endPosition;
  span->positions = at.positions;
  using Grip = QorGripGridAssemblyManualGridGridlineDistance;
  // The number of inner records, the same range the loop below runs over: indices 1 and 5 for the
  // boundaries give 3. The blocks have no slots beyond this count.
  EditGridGripBlocks<Grip> blocks(std::size_t(at.endGridlineIndex - at.startGridlineIndex - 1));
  for (int k = at.startGridlineIndex + 1; k < at.endGridlineIndex; ++k) {
    const EditGridRecord& record = at.gridlines[std::size_t(k)];
    // Carries two different indices: record.gridline names the edge definition, while the last
    // argument is the place in span->positions. The latter holds because build refuses an analysis
    // that left a position out: record 2 is position 0.
    Grip& grip = blocks.make(grips, this, entity, at.editorFlag != 0, at.midPoint, at.startGridline,
                             at.endGridline, record.gridline, record.reference, span,
                             k - at.startGridlineIndex - 1);
    // A drag grows the offset away from where it is measured from: forward
    // along the division for the start and the middle (a gridline before the
    // middle has a negative offset), back for the end.
    KyGeVector3d x = record.firstDirection;
    // addInnerGridlines turned the record's direction back for a middle gridline before the
    // middle. The negative product detects that and turns x forward again; y stays as the record
    // has it.
    if (record.reference == 1 && (record.point - at.startGridline).dotProduct(x) < 0.0)
      x = -x;
    placeEditGridGrip(grip, record.point, x, record.secondDirection);
    // Comes after the placing, because the deferred modes take their plane from the grip's axes.
    giveGridlineModes(grip, at, k, viewDirection);
  }
}

// One grip in the middle of each bay, carrying that middle's distance from the start gridline as
// the place of the new line. An undivided range still has its one bay.
void QorGripFactoryGridAssemblyEditGrid::addAddGridlineGrips(KyDbEntity* entity,
                                                             const EditGridData& at,
                                                             QorGripPointArray2& grips)
{
  if (!isGripEnabled(QorGripGridAssemblyManualGridAddGridline::desc()))
    return;
  using Grip = QorGripGridAssemblyManualGridAddGridline;
  EditGridGripBlocks<Grip> blocks(at.bays.size());
  for (const QorEditGridBayRecord& bay : at.bays) {
    Grip& grip = blocks.make(grips, this, entity, at.editorFlag != 0, bay.value);
    placeEditGridGrip(grip, bay.point, bay.firstDirection, bay.secondDirection);
  }
}

// One grip on each inner gridline, at the same point as its distance grip but with a direction of
// its own. Without inner gridlines the count is zero, the loop does not run and no block is made.
void QorGripFactoryGridAssemblyEditGrid::addRemoveGridlineGrips(KyDbEntity* entity,
                                                                const EditGridData& at,
                                                                QorGripPointArray2& grips)
{
  if (!isGripEnabled(QorGripGridAssemblyManualGridRemoveGridline::desc()))
    return;
  using Grip = QorGripGridAssemblyManualGridRemoveGridline;
  EditGridGripBlocks<Grip> blocks(std::size_t(at.endGridlineIndex - at.startGridlineIndex - 1));
  for (int k = at.startGridlineIndex + 1; k < at.endGridlineIndex; ++k) {
    const EditGridRecord& record = at.gridlines[std::size_t(k)];
    // Hands over the index of the edge definition, which is not necessarily the gridline's place
    // along the range.
    Grip& grip = blocks.make(grips, this, entity, at.editorFlag != 0, record.gridline);
    placeEditGridGrip(grip, record.point, record.firstDirection, record.secondDirection);
    grip.setDirection(at.normalDirection);
  }
}

// Uses only what fillObjectData sets, not the records, so this grip can be placed even when build
// failed.
template <class LeaveGrip>
void QorGripFactoryGridAssemblyEditGrid::addEditGridGrip(KyDbEntity* entity, const EditGridData& at,
                                                         const KyGeVector3d& xAxis,
                                                         QorGripPointArray2& grips)
{
  if (!isGripEnabled(LeaveGrip::desc()))
    return;
  auto leave = std::make_shared<LeaveGrip>(this, entity, at.editorFlag != 0, 1);
  leave->setGripPoint(at.editGridGripPoint);
  leave->setXAxis(xAxis);
  leave->setYAxis(at.normal);
  leave->setDirection(-at.normal);
  grips.push_back(std::move(leave));
}

// ---- the curtain wall ----

QorGripFactoryGridAssemblyEditGridCurtainWallLayout::
    QorGripFactoryGridAssemblyEditGridCurtainWallLayout()
    : QorGripFactoryGridAssemblyEditGrid(QorDbCurtainWallLayout::desc())
{
}

void QorGripFactoryGridAssemblyEditGridCurtainWallLayout::getGripClasses(
    std::vector<const KyRxClass*>& classes) const
{
  QorGripFactoryGridAssemblyEditGrid::getGripClasses(classes);
  classes.push_back(QorGripCurtainWallLayoutEditGrid::desc());
}

// Fills in the wall's frame and arc, which build then takes as given. A baseline that is neither
// straight nor an arc gets no midPoint or grip point here; createGrips returns before calling this
// for a curve.
Kymo::ErrorStatus QorGripFactoryGridAssemblyEditGridCurtainWallLayout::fillObjectData(
    const KyDbEntity* entity, double gripSize, EditGridData& at)
{
  QorGripFactoryCurtainWallLayoutPickTData wall;
  wall.defaultFrameWidth = 2.0 * gripSize;
  if (auto es = wall.init(entity); es != Kymo::eOk)
    return es;
  at.location = wall.location;
  at.xAxis = wall.xAxis;
  at.yAxis = wall.yAxis;
  at.normal = wall.zAxis;
  // For a straight wall these are the final axes; the arc branch replaces them.
  at.gripXAxis = at.xAxis;
  at.gripYAxis = at.yAxis;
  at.hasShapeProfile = wall.hasProfile;
  at.isArc = false;
  at.arcRadius = at.arcSweep = 0.0;
  if (wall.baselineKind == QorCurtainWallData::kStraight) {
    at.midPoint = wall.baseMidPoint;
    at.editGridGripPoint = at.midPoint;
  } else if (wall.baselineKind == QorCurtainWallData::kArc) {
    const auto* layout = QorDbCurtainWallLayout::cast(entity);
    at.isArc = true;
    // For an arc this is the circle's centre, not a point on the wall, so the leave grip takes
    // baseMidPoint instead.
    at.midPoint = wall.centerPoint;
    // Stored without its sign, since the direction of turning is held by arcSweep.
    at.arcRadius = std::abs(layout->data().radius);
    // The centre left of the start tangent turns the arc counter-clockwise.
    const double side = (wall.centerPoint - wall.startPoint).dotProduct(wall.startNormal);
    at.arcSweep = side >= 0.0 ? wall.arcAngle : -wall.arcAngle;
    // Distances run from where the wall stands: the arc's start, or for a
    // wall that runs the other way its end, with the axes reversed there.
    at.xAxis = wall.isReversed ? -wall.endTangent : wall.startTangent;
    at.yAxis = at.normal.crossProduct(at.xAxis);
    // Followed from its other end, the same arc turns the opposite way: a sweep of 1.2 becomes
    // -1.2, which build reads as clockwise.
    if (wall.isReversed)
      at.arcSweep = -at.arcSweep;
    // Half the sweep turns the start's axes into those at the arc's middle, where the leave grip
    // stands.
    at.gripXAxis = KyGeVector3d(at.xAxis).rotateBy(at.arcSweep / 2, at.normal);
    at.gripYAxis = KyGeVector3d(at.yAxis).rotateBy(at.arcSweep / 2, at.normal);
    at.editGridGripPoint = wall.baseMidPoint;
  }
  return Kymo::eOk;
}

// Runs in a fixed order: fillObjectData, then build, then the placing, each using what the one
// before it filled in.
Kymo::ErrorStatus QorGripFactoryGridAssemblyEditGridCurtainWallLayout::createGrips(
    KyDbEntity* entity, double gripSize, const KyGeVector3d& viewDirection,
    QorGripPointArray2& grips)
{
  const auto* wall = QorDbCurtainWallLayout::cast(entity);
  if (!wall)
    return Kymo::eWrongObjectType;
  // A free curve gets no edit-grid grips at all, not even the one that leaves the mode, and this
  // counts as success.
  if (wall->baselineKind() == QorCurtainWallData::kCurve)
    return Kymo::eOk;
  EditGridData at;
  // Tied to the grip size, so the add and remove grips keep the same spacing relative to their own
  // size.
  at.gripOffset = 2.0 * gripSize;
  if (auto es = fillObjectData(entity, gripSize, at); es != Kymo::eOk)
    return es;
  // A failed analysis is not passed on: a division without grips of its own must still leave the
  // user a way out of the mode.
  if (at.build(entity) == Kymo::eOk)
    placeGrips(entity, viewDirection, grips, at);
  if (!at.hasShapeProfile)
    addEditGridGrip<QorGripCurtainWallLayoutEditGrid>(entity, at, at.gripXAxis, grips);
  return Kymo::eOk;
}

// ---- the curtain-wall unit and the window assembly ----

template <class Object, class LeaveGrip>
QorGripFactoryGridAssemblyEditGridSized<Object,
                                        LeaveGrip>::QorGripFactoryGridAssemblyEditGridSized()
    : QorGripFactoryGridAssemblyEditGrid(Object::desc())
{
}

template <class Object, class LeaveGrip>
void QorGripFactoryGridAssemblyEditGridSized<Object, LeaveGrip>::getGripClasses(
    std::vector<const KyRxClass*>& classes) const
{
  QorGripFactoryGridAssemblyEditGrid::getGripClasses(classes);
  classes.push_back(LeaveGrip::desc());
}

// The counterpart for objects with a straight baseline and a width of their own. inCell reports
// whether the object is anchored in another grid assembly; it is set only on success.
template <class Object, class LeaveGrip>
Kymo::ErrorStatus QorGripFactoryGridAssemblyEditGridSized<Object, LeaveGrip>::fillObjectData(
    const KyDbEntity* entity, EditGridData& at, bool& inCell)
{
  const auto* object = Object::cast(entity);
  if (!object)
    return Kymo::eWrongObjectType;
  at.location = object->location();
  at.xAxis = object->xAxis();
  at.yAxis = object->yAxis();
  at.normal = object->zAxis();
  at.gripXAxis = at.xAxis;
  at.gripYAxis = at.yAxis;
  at.isArc = false;
  at.arcRadius = at.arcSweep = 0.0;
  at.hasShapeProfile = object->assemblyImp()->hasBoundaryProfile();
  // Halfway along the width, so a width of 4 puts it 2 from the location.
  at.midPoint = at.location + at.xAxis * (object->width() / 2.0);
  at.editGridGripPoint = at.location;
  // The anchor is only looked at: opened for read through the object's own.
  auto* geo = const_cast<Object*>(object);
  QorDbAnchor* anchor = geo->openAnchor();
  if (!anchor)
    return Kymo::eInvalidInput;
  // Tested while the anchor is still open; after closeAnchor just the answer is kept, not the
  // pointer.
  inCell = QorDbAnchorEntToGridAssembly::cast(anchor) != nullptr;
  geo->closeAnchor();
  return Kymo::eOk;
}

template <class Object, class LeaveGrip>
Kymo::ErrorStatus QorGripFactoryGridAssemblyEditGridSized<Object, LeaveGrip>::createGrips(
    KyDbEntity* entity, double gripSize, const KyGeVector3d& viewDirection,
    QorGripPointArray2& grips)
{
  if (!Object::cast(entity))
    return Kymo::eWrongObjectType;
  EditGridData at;
  at.gripOffset = 2.0 * gripSize;
  bool inCell = false;
  if (auto es = fillObjectData(entity, at, inCell); es != Kymo::eOk)
    return es;
  // As with the wall, a failed build only leaves out the division's own grips.
  if (at.build(entity) == Kymo::eOk)
    placeGrips(entity, viewDirection, grips, at);
  // In another grid assembly's cell, that assembly's grips lead out of the mode.
  if (!inCell && !at.hasShapeProfile)
    addEditGridGrip<LeaveGrip>(entity, at, at.xAxis, grips);
  return Kymo::eOk;
}

// The template's members are defined in this source file, so the two kinds in use are instantiated
// here for other files to link against. A further object kind needs its own line.
template class QorGripFactoryGridAssemblyEditGridSized<QorDbCurtainWallUnit,
                                                       QorGripCurtainWallUnitEditGrid>;
template class QorGripFactoryGridAssemblyEditGridSized<QorDbWindowAssembly,
                                                       QorGripWindowAssemblyEditGrid>;
