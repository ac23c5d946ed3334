// QorDbCurtainWallLayout.cpp - the curtain wall's baseline, height, roof and
// floor lines, the outline its cells are laid out in, filing and listing.
#include "QorDbCurtainWallLayout.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "KyDbCircle.h"
#include "KyDbLine.h"
#include "KyGeCircArc2d.h"
#include "KyGeCircArc3d.h"
#include "KyGeContext.h"
#include "KyGeLineSeg2d.h"
#include "KyGeMatrix3d.h"
#include "KyGePlane.h"
#include "QorCurtainWallGridParts.h"
#include "QorDesc.h"
#include "QorEdifexClassDefs.h"
#include "QorGeNestedGridDef.h"
#include "QorGeProfile.h"
#include "QorGeRing.h"
#include "QorGridElementFiling.h"
#include "QorObjReferenceMap.h"

// Keeps a wall's baseline, base height and optional roof and floor lines in one QorCurtainWallData
// record, and works out lengths, heights and the cells' outline from it on request. The setters of
// the element class copy that record, alter the copy and hand it to change(), which checks it
// before storing it and marks the layout out of date; baseline setters go through place(), which
// also moves the wall's frame. Nothing derived is cached here, so a referenced curve is opened and
// measured again at each request. Filing runs the base class's part before the wall's own record.
KYRX_DEFINE_MEMBERS(QorImpCurtainWallLayout, QorImpGridAssembly, 40,
                    []() -> KyRxObject* { return new QorImpCurtainWallLayout; })
QOR_CLASS_INFO(QorImpCurtainWallLayout, QorImpGridAssembly, gQorEdifexCoreModule, -1, -1);
QOR_EDIFEX_DEFINE_CLASS(QorDbCurtainWallLayout, QorDbGridAssembly, 893, "QOR_CURTAIN_WALL_LAYOUT")

Kymo::ErrorStatus qorOpenCurtainWallLayout(QorDbCurtainWallLayout*& wall, KyDbObjectId id,
                                           KyDbOpenMode mode, bool openErased)
{
  return QorDbCurtainWallLayout::open(wall, id, mode, openErased);
}

namespace {

bool isFinitePoint(const KyGePoint3d& p)
{
  return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

// A zero vector fails as well, because the callers use these vectors as directions and place()
// normalises them.
bool isFiniteVector(const KyGeVector3d& v)
{
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z) && !v.isZeroLength();
}

bool isAbove0(double value)
{
  return std::isfinite(value) && value > 0.0;
}

// No line passes, since the default stands in for it. A line that is present must be valid and of
// the kind its slot is for.
bool fitsKind(const std::optional<QorWallCutLine>& line, int kind)
{
  return !line || (line->kind() == kind && line->isValid());
}

/// A point of the baseline in the wall's frame, the distance along it given.
KyGePoint2d pointAlongArc(double radius, double along)
{
  // The signed radius carries the side of the turn, and it must not be 0. With radius 1000 and
  // 1570.8 along, the angle is a quarter turn and the point is (1000, 1000); with radius -1000
  // both the angle and the factor change sign, giving (1000, -1000).
  const double angle = along / radius;
  return {radius * std::sin(angle), radius * (1.0 - std::cos(angle))};
}

/// The line's height at `along`, between two of its points that straddle it.
double heightBetween(const QorWallCutLine::Point& a, const QorWallCutLine::Point& b, double along)
{
  // The two points must lie at different distances, or this divides by zero; cutAtEnds calls it
  // only when they lie strictly on either side of the end. Heights 2500 at -1000 and 3500 at 1000
  // give 3000 at 0.
  return a.height + (b.height - a.height) * (along - a.along) / (b.along - a.along);
}

/// The sorted points cut at the wall's ends: a part reaching past an end is
/// cut there at the height it has there, so the line still spans the wall.
std::vector<QorWallCutLine::Point> cutAtEnds(const std::vector<QorWallCutLine::Point>& points,
                                             double length)
{
  // Expects at least one point, sorted along the baseline. The result is never empty.
  std::vector<QorWallCutLine::Point> kept;
  for (std::size_t i = 0; i < points.size(); ++i) {
    // One segment can reach past both ends, so both are tried, 0 first to keep the result in
    // order. The strict comparisons leave out a point lying exactly on an end, which the test
    // below keeps as it is, so it is not added twice.
    if (i > 0)
      for (const double end : {0.0, length})
        if (points[i - 1].along < end && points[i].along > end)
          kept.push_back({end, heightBetween(points[i - 1], points[i], end)});
    if (points[i].along >= 0.0 && points[i].along <= length)
      kept.push_back(points[i]);
  }
  // A line wholly beyond one end runs at the height of its point nearest the wall.
  if (kept.empty()) {
    // With sorted points and nothing kept, all of them lie on the same side of the wall: beyond
    // its end the first is nearest, before its start the last.
    const double height =
        points.front().along > length ? points.front().height : points.back().height;
    kept = {{0.0, height}, {length, height}};
  }
  return kept;
}

/// The default line of that kind runs along the bottom or at the base height.
std::vector<QorWallCutLine::Point> pointsOf(const std::optional<QorWallCutLine>& line,
                                            double baseHeight, double length, double level)
{
  // `level` is the height of the default line: 0 for the floor, the base height for the roof.
  std::vector<QorWallCutLine::Point> points;
  if (line)
    points = line->evaluate(baseHeight, length);
  // Also catches a line that evaluates to no points, so the steps below can rely on there being
  // some.
  if (points.empty())
    points = {{0.0, level}, {length, level}};
  // Stable, because two points at the same distance form a vertical step and their order says
  // whether it goes up or down. Heights 2500 then 3000, both at 1000, must remain a step up.
  std::stable_sort(points.begin(), points.end(),
                   [](const auto& a, const auto& b) { return a.along < b.along; });
  // Needs the sorted order made above.
  points = cutAtEnds(points, length);
  // The line spans the wall: its first and last heights carry on to the ends.
  if (points.front().along > 0.0)
    points.insert(points.begin(), {0.0, points.front().height});
  // On a wall 3000 long, points at 1000 and 2000 gain one at 0 with the first height and one at
  // 3000 with the last. With a length above 0 the result therefore has at least two points and
  // runs from end to end.
  if (points.back().along < length)
    points.push_back({length, points.back().height});
  return points;
}

// A step of a roof or floor line is a side of the wall's outline, going
// down as the start does or up as the end does.
void addSide(QorGeRing& ring, const KyGePoint2d& from, const KyGePoint2d& to, int kind)
{
  // Where the roof and floor lines meet at an end of the wall, that side has no length and is left
  // out of the ring.
  if (from.isEqualTo(to))
    return;
  // A vertical side takes its kind from its direction, whatever the caller passed. A roof stepping
  // from 2500 up to 3000 at 1000 is walked back from the end, so the step goes down and becomes a
  // start side (2). The same step in a floor line is walked upwards and becomes an end side (3).
  if (std::fabs(from.x - to.x) <= KyGeContext::gTol.equalPoint())
    kind = to.y < from.y ? 2 : 3;
  ring.addSegment(
      std::make_unique<QorGeNestedGridSegment>(std::make_unique<KyGeLineSeg2d>(from, to), kind));
}

/// Along the baseline; a referenced curve's measured on the curve, 0 when it is gone.
double baselineLength(const QorCurtainWallData& data)
{
  // Straight and arc baselines use the filed length; for a referenced curve the filed value is not
  // read.
  if (data.baselineKind != QorCurtainWallData::kCurve)
    return data.length;
  KyDbOpenGuard<KyDbCurve> curve(data.curveId, KyDbOpenMode::eForRead);
  double end = 0.0, along = 0.0;
  // A curve that cannot be measured gives 0 too, which callers take to mean that no outline can be
  // made.
  if (!curve || curve->getEndParam(end) != Kymo::eOk ||
      curve->getDistAtParam(end, along) != Kymo::eOk)
    return 0.0;
  return along;
}

std::vector<QorWallCutLine::Point> floorPointsOf(const QorCurtainWallData& data, double length)
{
  return pointsOf(data.floorLine, data.baseHeight, length, 0.0);
}

std::vector<QorWallCutLine::Point> roofPointsOf(const QorCurtainWallData& data, double length)
{
  return pointsOf(data.roofLine, data.baseHeight, length, data.baseHeight);
}

// Counter-clockwise: along the floor line, up the end, back along the roof
// line, down the start; each side of the kind the layout gives its members.
std::unique_ptr<QorGeRing> outlineOf(const QorCurtainWallData& data, double length)
{
  // addSide writes the start and end kinds as the plain numbers 2 and 3, so these values must
  // change together with it.
  enum { kTop = 0, kBottom = 1, kStart = 2, kEnd = 3 };
  // With both default lines on a wall 3000 long and 2500 high, the ring runs (0, 0), (3000, 0),
  // (3000, 2500), (0, 2500) and back to (0, 0).
  const auto floor = floorPointsOf(data, length);
  const auto roof = roofPointsOf(data, length);
  auto ring = std::make_unique<QorGeRing>();
  const auto at = [](const QorWallCutLine::Point& p) { return KyGePoint2d(p.along, p.height); };
  for (std::size_t i = 0; i + 1 < floor.size(); ++i)
    addSide(*ring, at(floor[i]), at(floor[i + 1]), kBottom);
  addSide(*ring, at(floor.back()), at(roof.back()), kEnd);
  // The roof points are stored from start to end, so they are walked backwards to carry on from
  // the end side.
  for (std::size_t i = roof.size() - 1; i > 0; --i)
    addSide(*ring, at(roof[i]), at(roof[i - 1]), kTop);
  addSide(*ring, at(roof.front()), at(floor.front()), kStart);
  return ring;
}

/// Counter-clockwise and clear of itself: a roof line on or under the floor
/// line leaves the cells no inside to lie in.
bool enclosesCells(const QorGeRing& outline)
{
  return outline.area() > 0.0 && !outline.isSelfIntersecting();
}

} // namespace

// One list of the filed fields serves every visitor type F; a new member that is not added here is
// not passed to any of them. The template's body is in this source file, so it can be instantiated
// implicitly only from here.
template <class F> void QorCurtainWallData::fields(F& f)
{
  f.integer(90, baselineKind);
  f.real(40, length);
  f.real(41, radius);
  f.real(42, baseHeight);
  f.id(340, curveId);
  qorOptionalCutLineFields(f, 74, QorWallCutLine::kRoof, roofLine);
  qorOptionalCutLineFields(f, 75, QorWallCutLine::kFloor, floorLine);
}

bool QorCurtainWallData::isValid() const
{
  // An arc needs a radius other than 0 because its points and its sweep are found by dividing by
  // it. The curve id is not checked here.
  const bool kind = baselineKind == kStraight || (baselineKind == kArc && radius != 0.0) ||
                    baselineKind == kCurve;
  // The length must be above 0 for a referenced curve too, although the wall is then measured on
  // the curve itself.
  return kind && isAbove0(length) && std::isfinite(radius) && isAbove0(baseHeight) &&
         fitsKind(roofLine, QorWallCutLine::kRoof) && fitsKind(floorLine, QorWallCutLine::kFloor);
}

// Implementation object ---------------------------------------------------------

Kymo::ErrorStatus QorImpCurtainWallLayout::copyFrom(const KyRxObject* other)
{
  if (auto es = QorImpGridAssembly::copyFrom(other); es != Kymo::eOk)
    return es;
  // When the source is not a curtain wall, the base class's copy stands and this wall's own record
  // stays as it was.
  if (const auto* source = QorImpCurtainWallLayout::cast(other))
    mData = source->mData;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpCurtainWallLayout::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = QorImpGridAssembly::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  return qorQdfOutGridLevel(filer, kLevelVersion, mData);
}

Kymo::ErrorStatus QorImpCurtainWallLayout::qdfInFields(KyDbQdfFiler* filer)
{
  // Reads in the order qdfOutFields writes: the base class's fields, then this level. The two must
  // be kept in step.
  if (auto es = QorImpGridAssembly::qdfInFields(filer); es != Kymo::eOk)
    return es;
  return qorQdfInGridLevel(filer, kLevelVersion, mData, "curtain wall");
}

Kymo::ErrorStatus QorImpCurtainWallLayout::dxfOutFields(KyDbDxfFiler* filer) const
{
  if (auto es = QorImpGridAssembly::dxfOutFields(filer); es != Kymo::eOk)
    return es;
  return qorDxfOutGridLevel(filer, "QorImpCurtainWallLayout", kLevelVersion, mData);
}

Kymo::ErrorStatus QorImpCurtainWallLayout::dxfInFields(KyDbDxfFiler* filer)
{
  if (auto es = QorImpGridAssembly::dxfInFields(filer); es != Kymo::eOk)
    return es;
  return qorDxfInGridLevel(filer, "QorImpCurtainWallLayout", kLevelVersion, mData, "curtain wall");
}

Kymo::ErrorStatus QorImpCurtainWallLayout::validate(const QorCurtainWallData& data) const
{
  // Comes first, since the outline is worked out from the lines, radius and heights and expects
  // them to be valid.
  if (!data.isValid())
    return Kymo::eInvalidInput;
  // With both lines at their defaults the outline is a plain rectangle with a height above 0, so
  // there is nothing to cross and a referenced curve need not be opened.
  if (!data.roofLine && !data.floorLine)
    return Kymo::eOk;
  // A referenced curve that cannot be measured gives 0, and the crossing test is then skipped.
  const double along = baselineLength(data);
  if (along > 0.0 && !enclosesCells(*outlineOf(data, along)))
    return Kymo::eDegenerateGeometry;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpCurtainWallLayout::change(const QorCurtainWallData& data)
{
  // Both checks come before the record is touched, so a refusal leaves the wall unchanged. On
  // success the layout is only marked out of date, not recomputed here.
  if (auto es = validate(data); es != Kymo::eOk)
    return es;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mData = data;
  setNeedsUpdate(true);
  return Kymo::eOk;
}

double QorImpCurtainWallLayout::length() const
{
  return baselineLength(mData);
}

double QorImpCurtainWallLayout::baselineRadius() const
{
  // The sign, which tells the side of the turn, is dropped. 0 means no arc baseline, and a
  // referenced curve gives 0 even if it is itself an arc.
  return mData.baselineKind == QorCurtainWallData::kArc ? std::fabs(mData.radius) : 0.0;
}

std::vector<QorWallCutLine::Point> QorImpCurtainWallLayout::floorPoints() const
{
  return floorPointsOf(mData, length());
}

std::vector<QorWallCutLine::Point> QorImpCurtainWallLayout::roofPoints() const
{
  return roofPointsOf(mData, length());
}

// Not the filed baseHeight, which is the height of the default roof line and is what the element
// class's baseHeight() returns. This is the lowest floor point: floor heights 0, -300 and 200 give
// -300. The point list is never empty, so the iterator can be dereferenced.
double QorImpCurtainWallLayout::baseHeight() const
{
  if (!mData.floorLine)
    return 0.0;
  const auto points = floorPoints();
  return std::min_element(points.begin(), points.end(),
                          [](const auto& a, const auto& b) { return a.height < b.height; })
      ->height;
}

// With a roof peak at 3000 and a lowest floor point at -300 this gives 3300. If only a floor line
// is set, the roof points come from the default line at the filed base height.
double QorImpCurtainWallLayout::height() const
{
  if (!mData.roofLine && !mData.floorLine)
    return mData.baseHeight;
  const auto points = roofPoints();
  const double top =
      std::max_element(points.begin(), points.end(), [](const auto& a, const auto& b) {
        return a.height < b.height;
      })->height;
  return top - baseHeight();
}

bool QorImpCurtainWallLayout::hasStyleBoundaryShape(const QorDbGridAssemblyStyle*) const
{
  // The style plays no part in the answer, which is why styleBoundaryShape can pass null.
  return mData.roofLine || mData.floorLine;
}

std::unique_ptr<QorGeProfile>
QorImpCurtainWallLayout::styleBoundaryShape(const QorDbGridAssemblyStyle*) const
{
  // The result can be null even when hasStyleBoundaryShape() is true, as when the referenced curve
  // is gone and the length is 0, so callers must test it.
  const double along = length();
  if (!hasStyleBoundaryShape(nullptr) || along <= 0.0)
    return nullptr;
  // A referenced curve shortened since may make the lines cross: the wall
  // is then laid out as its rectangle rather than in an outline that has no inside.
  std::unique_ptr<QorGeRing> ring = outlineOf(mData, along);
  if (!enclosesCells(*ring))
    return nullptr;
  auto profile = std::make_unique<QorGeProfile>();
  profile->addRing(std::move(ring));
  return profile;
}

std::unique_ptr<KyDbCurve> QorImpCurtainWallLayout::createCurve() const
{
  const QorEcsData& ecs = ecsData();
  // The caller gets a clone and never the drawing's own curve, or null when that curve cannot be
  // opened.
  if (mData.baselineKind == QorCurtainWallData::kCurve) {
    KyDbOpenGuard<KyDbCurve> curve(mData.curveId, KyDbOpenMode::eForRead);
    return curve ? std::unique_ptr<KyDbCurve>(KyDbCurve::cast(curve->clone())) : nullptr;
  }
  if (mData.baselineKind == QorCurtainWallData::kStraight)
    return QorImpGridAssembly::createCurve();
  // Points to the left of the baseline's start direction. The centre lies on this axis at the
  // signed radius, so a negative radius puts it on the right.
  const KyGeVector3d y = ecs.normal.crossProduct(ecs.xAxis);
  const double r = mData.radius;
  const KyGePoint3d center = ecs.location + y * r;
  // Turning the normal over for a negative radius keeps the sweep positive and the arc running
  // from the wall's start to its end. With X and Z as the wall's axes, the origin as its start and
  // radius -1000, the centre is (0, -1000, 0) and the normal -Z, and the arc still leaves the
  // start along +X.
  const KyGeVector3d normal = r > 0.0 ? ecs.normal : -ecs.normal;
  // The entity measures its angles from the arbitrary axis of its normal.
  const KyGeVector3d refX = KyGeCircArc3d(center, normal, 1.0).refVec();
  // Built from the possibly reversed normal, so that angles grow in the direction the arc runs.
  const KyGeVector3d refY = normal.crossProduct(refX);
  const KyGeVector3d toStart = ecs.location - center;
  const double start = std::atan2(toStart.dotProduct(refY), toStart.dotProduct(refX));
  // Length over radius is the angle in radians: 1570.8 on a radius of 1000 is a quarter turn.
  const double sweep = mData.length / std::fabs(r);
  return std::make_unique<KyDbArc>(center, normal, std::fabs(r), start, start + sweep);
}

namespace {

void describeLine(QorDesc& list, const char* name, const std::optional<QorWallCutLine>& line,
                  const std::vector<QorWallCutLine::Point>& points)
{
  // The text tells whether a line is set, while the points are listed either way, because a
  // default line has points too.
  list.addText(name, line ? std::to_string(line->vertexCount()) + " vertices" : "default");
  int index = 0;
  for (const QorWallCutLine::Point& point : points) {
    const std::string label = std::string(name) + " point " + std::to_string(index++);
    list.addLength(label + " along", point.along);
    list.addLength(label + " height", point.height);
  }
}

} // namespace

void QorImpCurtainWallLayout::getReferences(QorObjReferenceMap& map) const
{
  QorImpGridAssembly::getReferences(map);
  // Only a referenced curve is reported; the other baselines are held in the wall's own record.
  if (mData.baselineKind == QorCurtainWallData::kCurve)
    map.addLocationReference(mData.curveId);
}

void QorImpCurtainWallLayout::describe(QorDesc& list) const
{
  static const char* const kKinds[] = {"straight", "arc", "curve"};
  // The names stand in the order of BaselineKind, and the kind is used as an index unchecked, so a
  // new kind needs its entry here.
  list.addText("Baseline", kKinds[mData.baselineKind]);
  if (mData.baselineKind == QorCurtainWallData::kArc)
    list.addLength("Radius", mData.radius);
  if (mData.baselineKind == QorCurtainWallData::kCurve)
    list.addEntity("Baseline curve", mData.curveId);
  // The measured length, which for a referenced curve can differ from the filed one.
  list.addLength("Length", length());
  list.addLength("Base height", mData.baseHeight);
  describeLine(list, "Roof line", mData.roofLine, roofPoints());
  describeLine(list, "Floor line", mData.floorLine, floorPoints());
  QorImpGridAssembly::describe(list);
}

// The element ------------------------------------------------------------------

QorDbCurtainWallLayout::QorDbCurtainWallLayout() : QorDbGridAssembly(true)
{
  // curtainWallImp() casts to this class without checking, so the element must hold an
  // implementation object of this type.
  setImp(std::make_unique<QorImpCurtainWallLayout>());
}

const KyRxClass* QorDbCurtainWallLayout::impBaseClass() const
{
  return QorImpCurtainWallLayout::desc();
}

Kymo::ErrorStatus QorDbCurtainWallLayout::message(const KyDbObject* sender, int messageKind,
                                                  int relationKind)
{
  // The kind is tested along with the id, so a change matters only while the baseline really is a
  // referenced curve. The base class gets the message in either case.
  if (messageKind == 1 && sender && baselineKind() == QorCurtainWallData::kCurve &&
      sender->objectId() == baselineCurveId())
    outdatedByChange();
  return QorDbGridAssembly::message(sender, messageKind, relationKind);
}

Kymo::ErrorStatus QorDbCurtainWallLayout::place(const KyGePoint3d& start, const KyGeVector3d& x,
                                                const KyGeVector3d& normal,
                                                const QorCurtainWallData& data)
{
  // Checked before the frame moves, so a refused baseline leaves the wall where it was.
  if (auto es = curtainWallImp()->validate(data); es != Kymo::eOk)
    return es;
  // Must come before setEcs, so that a wall not open for writing keeps both its frame and its
  // record.
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  // Makes a right-handed frame of unit axes, provided that x and the normal are not zero and are
  // square to each other; the three baseline setters see to that.
  const KyGeVector3d z = normal.normal();
  KyGeMatrix3d frame;
  frame.setCoordSystem(start, x.normal(), z.crossProduct(x.normal()), z);
  if (auto es = setEcs(frame); es != Kymo::eOk)
    return es;
  // The record is stored after the frame, because the baseline is kept relative to it. change()
  // runs the same validation again.
  return curtainWallImp()->change(data);
}

Kymo::ErrorStatus QorDbCurtainWallLayout::setBaseline(const KyGePoint3d& start,
                                                      const KyGePoint3d& end,
                                                      const KyGeVector3d& normal)
{
  if (!isFinitePoint(start) || !isFinitePoint(end) || !isFiniteVector(normal) ||
      start.isEqualTo(end))
    return Kymo::eInvalidInput;
  // From (0, 0, 0) to (3000, 4000, 0) the length is 5000; place() then reduces the vector to a
  // unit X axis.
  const KyGeVector3d x = end - start;
  if (!x.isPerpendicularTo(normal))
    return Kymo::eInvalidInput;
  // Starts from the current record, so the base height and the roof and floor lines carry over to
  // the new baseline and are checked against its length.
  QorCurtainWallData next = data();
  next.baselineKind = QorCurtainWallData::kStraight;
  next.length = x.length();
  next.radius = 0.0;
  next.curveId = KyDbObjectId();
  return place(start, x, normal, next);
}

Kymo::ErrorStatus QorDbCurtainWallLayout::setArcBaseline(const KyGeCircArc3d& arc,
                                                         const KyGeVector3d& normal)
{
  // Written as a negated comparison so that a radius that is not a number is refused as well.
  // Parallel takes in the opposite direction, which is sorted out below.
  if (!isFiniteVector(normal) || !(arc.radius() > 0.0) || !arc.normal().isParallelTo(normal))
    return Kymo::eInvalidInput;
  // The end angle must exceed the start angle by less than a full turn, so a whole circle is
  // refused here.
  const double sweep = arc.endAng() - arc.startAng();
  if (!isAbove0(sweep) || sweep >= 2.0 * std::numbers::pi)
    return Kymo::eInvalidInput;
  const bool turnsLeft = arc.normal().dotProduct(normal) > 0.0;
  const KyGePoint3d start = arc.startPoint();
  // Normal cross radius vector gives the direction the arc leaves its start in. Its length is the
  // radius, which place() normalises away.
  const KyGeVector3d tangent = arc.normal().crossProduct(start - arc.center());
  QorCurtainWallData next = data();
  next.baselineKind = QorCurtainWallData::kArc;
  // A quarter turn on a radius of 2000 gives a length of about 3141.6. The filed radius is 2000
  // when the arc's normal agrees with the wall's, and -2000 when it is opposite.
  next.length = arc.radius() * sweep;
  next.radius = turnsLeft ? arc.radius() : -arc.radius();
  next.curveId = KyDbObjectId();
  return place(start, tangent, normal, next);
}

Kymo::ErrorStatus QorDbCurtainWallLayout::setCurveBaseline(KyDbObjectId curveId)
{
  KyDbOpenGuard<KyDbCurve> curve(curveId, KyDbOpenMode::eForRead);
  if (!curve)
    return Kymo::eInvalidInput;
  // A closed curve ends where it starts: the wall's X runs along the
  // curve's start, as for every baseline, never towards its end.
  KyGePoint3d start;
  KyGeVector3d x;
  double from = 0.0, to = 0.0, along = 0.0;
  // The first query that fails ends the chain, and the wall has not been touched yet.
  if (curve->getStartParam(from) != Kymo::eOk || curve->getEndParam(to) != Kymo::eOk ||
      curve->getDistAtParam(to, along) != Kymo::eOk || !isAbove0(along) ||
      curve->getPointAtParam(from, start) != Kymo::eOk ||
      curve->getFirstDeriv(from, x) != Kymo::eOk)
    return Kymo::eInvalidInput;
  KyGeVector3d normal = KyGeVector3d::kZAxis;
  if (KyGePlane plane; curve->getPlane(plane) == Kymo::eOk)
    normal = plane.normal();
  // Takes out the part of the tangent that runs along the normal, so X is square to it as place()
  // needs. With normal Z, the tangent (3, 0, 4) becomes (3, 0, 0); one running straight along Z
  // becomes zero and is refused below.
  x = x - normal * x.dotProduct(normal);
  if (!isFinitePoint(start) || !isFiniteVector(x))
    return Kymo::eInvalidInput;
  // Released before place(), whose validation may open the same curve again to measure it.
  curve.close();
  // The filed length keeps its earlier value, which satisfies isValid(); length() measures the
  // curve instead.
  QorCurtainWallData next = data();
  next.baselineKind = QorCurtainWallData::kCurve;
  next.radius = 0.0;
  next.curveId = curveId;
  return place(start, x, normal, next);
}

std::unique_ptr<KyGeCurve2d> QorDbCurtainWallLayout::baseline2d() const
{
  const QorCurtainWallData& held = data();
  if (held.baselineKind == QorCurtainWallData::kStraight)
    return std::make_unique<KyGeLineSeg2d>(KyGePoint2d(0.0, 0.0), KyGePoint2d(held.length, 0.0));
  if (held.baselineKind != QorCurtainWallData::kArc)
    return nullptr;
  // Given by its start, halfway and end points, so neither sign of the radius needs a case of its
  // own. Radius 1000 and length 1570.8 pass through about (707, 293) to (1000, 1000).
  return std::make_unique<KyGeCircArc2d>(KyGePoint2d(0.0, 0.0),
                                         pointAlongArc(held.radius, held.length / 2.0),
                                         pointAlongArc(held.radius, held.length));
}

KyGePoint3d QorDbCurtainWallLayout::startPoint() const
{
  return location();
}

KyGePoint3d QorDbCurtainWallLayout::endPoint() const
{
  const QorCurtainWallData& held = data();
  if (held.baselineKind == QorCurtainWallData::kCurve) {
    // The wall's start point is the answer when the curve cannot be opened.
    KyGePoint3d end = location();
    if (KyDbOpenGuard<KyDbCurve> curve(held.curveId, KyDbOpenMode::eForRead); curve)
      curve->getEndPoint(end);
    return end;
  }
  const KyGePoint2d local = held.baselineKind == QorCurtainWallData::kArc
                                ? pointAlongArc(held.radius, held.length)
                                : KyGePoint2d(held.length, 0.0);
  // The end found above is in the wall's own frame, and this takes it to the drawing's
  // coordinates. The referenced curve's end returned earlier needs no such step.
  KyGeMatrix3d frame;
  getEcs(frame);
  return KyGePoint3d(local.x, local.y, 0.0).transformBy(frame);
}

Kymo::ErrorStatus QorDbCurtainWallLayout::setBaseHeight(double height)
{
  if (!isAbove0(height))
    return Kymo::eInvalidInput;
  // The default roof line runs at this height, so a new value can make the lines cross; change()
  // then refuses it with eDegenerateGeometry.
  QorCurtainWallData next = data();
  next.baseHeight = height;
  return curtainWallImp()->change(next);
}

Kymo::ErrorStatus
QorDbCurtainWallLayout::setCutLine(std::optional<QorWallCutLine> QorCurtainWallData::*slot,
                                   int kind, std::unique_ptr<QorWallCutLine> line)
{
  // The line was passed by value, so a refused one is destroyed with the call and not handed back.
  if (line && (line->kind() != kind || !line->isValid()))
    return Kymo::eInvalidInput;
  QorCurtainWallData next = data();
  // `slot` picks the roof or floor member of the copy. The line's content is moved into it, and a
  // null pointer empties it, which brings the default back.
  next.*slot = line ? std::optional(std::move(*line)) : std::nullopt;
  return curtainWallImp()->change(next);
}

Kymo::ErrorStatus QorDbCurtainWallLayout::setRoofLine(std::unique_ptr<QorWallCutLine> line)
{
  return setCutLine(&QorCurtainWallData::roofLine, QorWallCutLine::kRoof, std::move(line));
}

Kymo::ErrorStatus QorDbCurtainWallLayout::setFloorLine(std::unique_ptr<QorWallCutLine> line)
{
  return setCutLine(&QorCurtainWallData::floorLine, QorWallCutLine::kFloor, std::move(line));
}

QorWallCutLine qorReversedCutLine(const QorWallCutLine& line)
{
  QorWallCutLine reversed(line.kind());
  for (int i = line.vertexCount() - 1; i >= 0; --i) {
    // Works on a copy of the vertex, so the given line is untouched and whatever is not changed
    // below carries over.
    QorWallCutLineVertex vertex = *line.vertexAt(i);
    // 200 from the middle becomes -200, while 500 from the start becomes 500 from the end with its
    // offset unchanged. Reversing twice gives the first line again.
    if (vertex.horizontalReference == QorWallCutLineVertex::kFromMiddle)
      vertex.horizontalOffset = -vertex.horizontalOffset;
    else
      vertex.horizontalReference = vertex.horizontalReference == QorWallCutLineVertex::kFromStart
                                       ? QorWallCutLineVertex::kFromEnd
                                       : QorWallCutLineVertex::kFromStart;
    reversed.addVertex(vertex);
  }
  return reversed;
}

Kymo::ErrorStatus QorDbCurtainWallLayout::deepClone(KyDbObject* owner, KyDbObject*& clone,
                                                    KyDbIdMapping& idMap, bool isPrimary) const
{
  return qorDeepCloneCellHolder(*this, owner, clone, idMap, isPrimary);
}

Kymo::ErrorStatus QorDbCurtainWallLayout::transformBy(const KyGeMatrix3d& matrix)
{
  return qorTransformCellHolder(*this, matrix);
}
