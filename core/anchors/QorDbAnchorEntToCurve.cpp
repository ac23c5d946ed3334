// QorDbAnchorEntToCurve.cpp - the anchor of an entity to a curve: the axis
// parts and their placement, the entity's frame computed from the curve and
// worked back from a new location, the editor's STRETCH cooperation, and
// filing.
#include "QorDbAnchorEntToCurve.h"

#include <algorithm>
#include <cmath>

#include "KyDb2dPolyline.h"
#include "KyDbCircle.h"
#include "KyDbDxfFiler.h"
#include "KyDbEllipse.h"
#include "KyDbHostApplicationServices.h"
#include "KyDbLine.h"
#include "KyDbPolyline.h"
#include "KyDbQdfFiler.h"
#include "KyGeBoundBlock3d.h"
#include "QorAnchorFinite.h"
#include "QorAppEditorServices.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"
#include "QorCoreServices.h"
#include "QorCoreTexts.h"
#include "QorDbGeo.h"
#include "QorDesc.h"
#include "QorFilingConvention.h"
#include "QorGeCurveDistances.h"
#include "QorGeCurveSampling.h"
#include "QorScaleInfo.h"
#include "QorVersionLevelFiling.h"

namespace {
constexpr unsigned kEntToCurveClassIdText = 13272;
constexpr unsigned kRotationLabel = 14122;
constexpr unsigned kFlipLabel = 14121;
// Indexed by bit position, since describe tests `1u << bit` and takes the entry of the same index.
// The order here must follow the bit order of the kFlip flags.
constexpr unsigned kFlipTexts[] = {14123, 14124, 14125};
constexpr unsigned kNoFlipText = 14126;
constexpr std::int16_t kCurrentVersion = 40;
// Native data of a version below this holds no tilt, so qdfInFields must not read one; doing so
// would consume a value that belongs to whatever follows.
constexpr std::int16_t kFirstTiltVersion = 30;
// Radians where angles are compared; transformBy also uses it as the margin on a determinant.
constexpr double kAngleTolerance = 1e-8;

// The editor's STRETCH state: its flag and the command module's three lists.
bool isStretching(QorAppEditorServices* editor, KyDbDatabase* database)
{
  // False without an editor, so a caller that got true may use the editor pointer without another
  // test.
  return editor && editor->documentStateJ(database);
}
KyDbObjectIdArray* stretchedObjects(QorAppEditorServices* editor, KyDbDatabase* database)
{
  // This and the two getters below give null without an editor, and callers test the result before
  // use. The list belongs to the editor: what setLocation appends here is what updateEcs later
  // reads.
  return editor ? editor->documentIdListA(database) : nullptr;
}
KyDbObjectIdArray* modifiedTargets(QorAppEditorServices* editor, KyDbDatabase* database)
{
  return editor ? editor->documentIdListB(database) : nullptr;
}
KyDbObjectIdArray* objectsToReplace(QorAppEditorServices* editor, KyDbDatabase* database)
{
  return editor ? editor->documentIdListC(database) : nullptr;
}

bool holds(const KyDbObjectIdArray* ids, KyDbObjectId id)
{
  // Needs a list; both callers check the pointer first.
  return std::find(ids->begin(), ids->end(), id) != ids->end();
}

/// Closes the curve and drops a placement curve made for the call.
struct CurveUse {
  KyDbCurve* curve = nullptr;
  std::unique_ptr<KyDbCurve> made;
  ~CurveUse()
  {
    // The destructor body runs before the members are destroyed, so the curve is closed first and
    // `made` is freed after it. Every early return of a method that holds a CurveUse therefore
    // leaves the curve closed.
    if (curve)
      curve->close();
  }
};

double lengthOf(const KyDbCurve& curve)
{
  // The distance at the end parameter is the whole length, as distances along a curve count from
  // its start.
  double end = 0.0, length = 0.0;
  curve.getEndParam(end);
  curve.getDistAtParam(end, length);
  return length;
}

/// The entity's extents with its measures before and after the rotation.
struct Extents {
  KyGePoint3d base;
  KyGeVector3d e1, e2, e3;
  KyGePoint3d min, max;
  double w0 = 0, h0 = 0, d0 = 0, mx0 = 0, my0 = 0, mz0 = 0;
};

/// Measures the box against q; with a rotation the box and q turn about the
/// box's vertical middle line, the measures before it kept in the *0 fields.
Extents measure(KyGeBoundBlock3d box, KyGePoint3d& q, double rotation)
{
  Extents m;
  box.getMinMaxPoints(m.min, m.max);
  m.w0 = m.max.x - m.min.x;
  m.h0 = m.max.y - m.min.y;
  m.d0 = m.max.z - m.min.z;
  // Taken before q turns. For a box from (0,0) to (4,2), q at (0,0) and a quarter turn, w0 is 4
  // and mx0 is 0; the turned box spans x 1 to 3 and y -1 to 3 while q goes to (3,-1), so
  // afterwards the width is 2 and min.x - q.x is -2.
  m.mx0 = m.min.x - q.x;
  m.my0 = m.min.y - q.y;
  m.mz0 = m.min.z - q.z;
  box.get(m.base, m.e1, m.e2, m.e3);
  if (std::abs(rotation) > kAngleTolerance) {
    // The middle of the base face: turning about it keeps the box centred where it was, so the
    // rotation does not shift the entity along or across the curve. The caller's q turns too, as
    // it is passed by reference.
    const KyGePoint3d pivot = m.base + m.e1 / 2 + m.e2 / 2;
    const KyGeMatrix3d turn = KyGeMatrix3d::rotation(rotation, m.e3, pivot);
    box.transformBy(turn);
    q.transformBy(turn);
    box.get(m.base, m.e1, m.e2, m.e3);
    box.getMinMaxPoints(m.min, m.max);
  }
  return m;
}

void describePart(QorDesc& list, double offset, unsigned offsetLabel, unsigned label2,
                  unsigned text2, unsigned label3, unsigned text3)
{
  list.addLength(qorCoreMessage(offsetLabel), offset);
  list.addText(qorCoreMessage(label2), qorCoreMessage(text2));
  list.addText(qorCoreMessage(label3), qorCoreMessage(text3));
}
} // namespace

// Registers one part class. The factory calls `new CLASS`, so each part needs a default
// constructor.
#define QOR_DEFINE_CURVE_PART(CLASS)                                                               \
  KYRX_DEFINE_MEMBERS(CLASS, QorImpObj, kQorRxProxyFlags,                                          \
                      []() -> KyRxObject* { return new CLASS; })                                   \
  QOR_CLASS_INFO(CLASS, QorImpObj, gQorCoreModule, -1, -1);

QOR_DEFINE_CURVE_PART(QorAnchorToCurveX)
QOR_DEFINE_CURVE_PART(QorAnchorToCurveY)
QOR_DEFINE_CURVE_PART(QorAnchorToCurveZ)
KYRX_DEFINE_MEMBERS(QorImpAnchorEntToCurve, QorImpAnchorToRef, kQorRxProxyFlags,
                    []() -> KyRxObject* { return new QorImpAnchorEntToCurve; })
KYRX_DEFINE_MEMBERS_DXF(
    QorDbAnchorEntToCurve, QorDbAnchorToRef, 21, 0, 129,
    []() -> KyRxObject* { return new QorDbAnchorEntToCurve; }, "QOR_ANCHOR_ENT_TO_CURVE",
    kQorCoreAppDescription)
QOR_CLASS_INFO(QorImpAnchorEntToCurve, QorImpAnchorToRef, gQorCoreModule, -1, -1);
QOR_CLASS_INFO(QorDbAnchorEntToCurve, QorDbAnchorToRef, gQorCoreModule, -1, -1);
QOR_DEFINE_VERSION_LEVEL_FILING(QorDbAnchorEntToCurve, QorDbAnchorToRef)

// ---- the axis parts: filing, copying, scaling ----

/// Defines a part's copy and filing; FIELD2 and FIELD3 are filed in that
/// order (16 bits natively) under the DXF groups given.
#define QOR_DEFINE_CURVE_PART_FILING(CLASS, OFFSET_GROUP, FIELD2, GROUP2, FIELD3, GROUP3)          \
  Kymo::ErrorStatus CLASS::copyFrom(const KyRxObject* other)                                       \
  {                                                                                                \
    const auto* source = CLASS::cast(other);                                                       \
    if (!source)                                                                                   \
      return Kymo::eInvalidInput;                                                                  \
    if (auto es = QorImpObj::copyFrom(other); es != Kymo::eOk)                                     \
      return es;                                                                                   \
    mOffset = source->mOffset;                                                                     \
    mBaseReference = source->mBaseReference;                                                       \
    mJustification = source->mJustification;                                                       \
    return Kymo::eOk;                                                                              \
  }                                                                                                \
  Kymo::ErrorStatus CLASS::qdfOutFields(KyDbQdfFiler* filer) const                                 \
  {                                                                                                \
    if (auto es = QorImpObj::qdfOutFields(filer); es != Kymo::eOk)                                 \
      return es;                                                                                   \
    filer->writeInt16(kCurrentVersion);                                                            \
    filer->writeDouble(mOffset);                                                                   \
    filer->writeInt16(static_cast<std::int16_t>(FIELD2));                                          \
    filer->writeInt16(static_cast<std::int16_t>(FIELD3));                                          \
    return filer->filerStatus();                                                                   \
  }                                                                                                \
  Kymo::ErrorStatus CLASS::qdfInFields(KyDbQdfFiler* filer)                                        \
  {                                                                                                \
    QorQdfInFieldsGuard guard(filer, this, desc());                                                \
    if (auto es = QorImpObj::qdfInFields(filer); es != Kymo::eOk)                                  \
      return es;                                                                                   \
    std::int16_t version = 0;                                                                      \
    if (auto es = qorQdfInClassVersion(filer, kCurrentVersion, version); es != Kymo::eOk)          \
      return es;                                                                                   \
    setVersion(version);                                                                           \
    std::int16_t second = 0, third = 0;                                                            \
    filer->readDouble(&mOffset);                                                                   \
    filer->readInt16(&second);                                                                     \
    filer->readInt16(&third);                                                                      \
    FIELD2 = second;                                                                               \
    FIELD3 = third;                                                                                \
    return filer->filerStatus();                                                                   \
  }                                                                                                \
  Kymo::ErrorStatus CLASS::dxfOutFields(KyDbDxfFiler* filer) const                                 \
  {                                                                                                \
    if (qorIsDxfFileFiler(filer))                                                                  \
      return Kymo::eNotImplemented;                                                                \
    if (auto es = QorImpObj::dxfOutFields(filer); es != Kymo::eOk)                                 \
      return es;                                                                                   \
    qorDxfOutVersion(filer, #CLASS, kCurrentVersion);                                              \
    filer->writeDouble(OFFSET_GROUP, mOffset);                                                     \
    filer->writeInt16(GROUP2, static_cast<std::int16_t>(FIELD2));                                  \
    filer->writeInt16(GROUP3, static_cast<std::int16_t>(FIELD3));                                  \
    return filer->filerStatus();                                                                   \
  }                                                                                                \
  Kymo::ErrorStatus CLASS::dxfInFields(KyDbDxfFiler* filer)                                        \
  {                                                                                                \
    if (qorIsDxfFileFiler(filer))                                                                  \
      return qorDxfRefuseFileFiler(filer);                                                         \
    if (auto es = QorImpObj::dxfInFields(filer); es != Kymo::eOk)                                  \
      return es;                                                                                   \
    std::int16_t version = kCurrentVersion;                                                        \
    if (auto es = qorDxfInVersion(filer, #CLASS, kCurrentVersion, version); es != Kymo::eOk)       \
      return es;                                                                                   \
    setVersion(version);                                                                           \
    return qorDxfInGroups(filer, [&](const KyDbDxfItem& item) {                                    \
      if (item.code == OFFSET_GROUP)                                                               \
        mOffset = item.asDouble();                                                                 \
      else if (item.code == GROUP2)                                                                \
        FIELD2 = static_cast<std::int32_t>(item.asInt());                                          \
      else if (item.code == GROUP3)                                                                \
        FIELD3 = static_cast<std::int32_t>(item.asInt());                                          \
      else                                                                                         \
        return false;                                                                              \
      return true;                                                                                 \
    });                                                                                            \
  }                                                                                                \
  Kymo::ErrorStatus CLASS::scaleBy(const QorScaleInfo& scale)                                      \
  {                                                                                                \
    if (auto es = QorImpObj::scaleBy(scale); es != Kymo::eOk)                                      \
      return es;                                                                                   \
    if (!scale.unitChange && !scale.scaleFlag)                                                     \
      return Kymo::eOk;                                                                            \
    return setOffset(mOffset * std::abs(scale.scale.sx));                                          \
  }

QOR_DEFINE_CURVE_PART_FILING(QorAnchorToCurveX, 40, mBaseReference, 71, mJustification, 73)
QOR_DEFINE_CURVE_PART_FILING(QorAnchorToCurveY, 49, mBaseReference, 79, mJustification, 73)
QOR_DEFINE_CURVE_PART_FILING(QorAnchorToCurveZ, 40, mJustification, 70, mBaseReference, 71)

void QorAnchorToCurveX::describe(QorDesc& list) const
{
  QorImpObj::describe(list);
  // Same codes as placeOnCurve: base 0 counts from the start, 1 from the end and any other value
  // from the middle here; there 2 is the middle.
  const unsigned base = mBaseReference == 0 ? 14080 : mBaseReference == 1 ? 14078 : 14079;
  const unsigned side = mJustification == 1 ? 14082 : mJustification == 2 ? 14081 : 14077;
  describePart(list, mOffset, 14074, 14075, base, 14076, side);
}

void QorAnchorToCurveY::describe(QorDesc& list) const
{
  QorImpObj::describe(list);
  const unsigned base = mBaseReference == 0 ? 14088 : mBaseReference == 1 ? 14090 : 14091;
  const unsigned side = mJustification == 1 ? 14089 : mJustification == 2 ? 14086 : 14087;
  describePart(list, mOffset, 14083, 14084, base, 14085, side);
}

void QorAnchorToCurveZ::describe(QorDesc& list) const
{
  QorImpObj::describe(list);
  // The codes of this part differ from those of X and Y: justification 2 puts the entity's low
  // side on the reference height and 0 its high side, as position computes it.
  const unsigned side = mJustification == 2 ? 14097 : mJustification == 1 ? 14099 : 14095;
  const unsigned base = mBaseReference == 2 ? 14096 : mBaseReference == 1 ? 14098 : 14100;
  describePart(list, mOffset, 14092, 14093, side, 14094, base);
}

// ---- the axis parts: placement ----

Kymo::ErrorStatus QorAnchorToCurveX::reverse()
{
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  // Start and end change places; the middle (2) is its own mirror image and stays.
  if (mBaseReference == 0 || mBaseReference == 1)
    mBaseReference = 1 - mBaseReference;
  if (mJustification == 1 || mJustification == 2)
    mJustification = 3 - mJustification;
  // On a curve of length 10, offset 3 from the start becomes -3 from the end, which is distance 7
  // in the new direction and so the same point. From the middle, the sign change alone does it.
  mOffset = -mOffset;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorAnchorToCurveX::placeOnCurve(const KyDbCurve& curve, double size,
                                                  double minOffset, KyGePoint3d& location,
                                                  KyGeVector3d& xDirection,
                                                  KyGeVector3d& yDirection,
                                                  KyGeVector3d& normal) const
{
  const QorCurveDistances distances(curve);
  const double length = distances.length();
  // First the distance of the reference point from the curve's start, then shifted to the entity's
  // middle. With length 10, base 0, offset 2, size 4 and justification 1 the reference is at 2 and
  // the middle at 4. Offsets from the end are normally negative, as a positive one leads past it.
  double along = mOffset + (mBaseReference == 1 ? length : mBaseReference == 2 ? length / 2 : 0);
  double shift = mJustification == 1 ? size / 2 : mJustification == 2 ? -size / 2 : 0.0;
  const auto* circle = KyDbCircle::cast(&curve);
  const double radius = circle ? circle->radius() : 0.0;
  const bool sameSide = circle && circle->normal().isCodirectionalTo(normal);
  if (radius != 0.0) {
    // Half the entity must fit as a chord; beyond that there is no place (and asin no answer).
    if (std::abs(shift / (2 * radius)) > 1)
      return Kymo::eInvalidInput;
    // On a circle the shift is a chord, but `along` counts arc length, so it is converted. For
    // radius 5 and size 10 the chord of 5 becomes 10 * asin(0.5), about 5.24. The sign of the
    // shift is kept. The return above happens before any output is written.
    shift = 2 * radius * std::asin(shift / (2 * radius));
  }
  along += shift;
  const double start = distances.startParam(), end = distances.endParam();
  double param = 0.0;
  // Only a failed lookup for a distance on the curve is replaced, by the nearer end: with length
  // 10, distance 3 gives the start and 5 already the end.
  if (distances.paramAt(along, param) != Kymo::eOk && along >= 0 && along <= length)
    param = along < length / 2 ? start : end;
  KyGeVector3d x;
  if (distances.firstDeriv(param, x) != Kymo::eOk) {
    // Without a tangent the world axes serve as the frame, and the curve normal passed in is
    // dropped with them.
    x = KyGeVector3d::kXAxis;
    yDirection = KyGeVector3d::kYAxis;
    normal = KyGeVector3d::kZAxis;
  } else {
    if (const auto* polyline = KyDbPolyline::cast(&curve)) {
      // The tangent is flattened into the polyline's plane: into its own coordinates, z cleared,
      // and back. The entity's x axis thus has no part along the polyline's normal.
      KyGeMatrix3d ecs;
      polyline->getEcs(ecs);
      x.transformBy(ecs.inverse());
      x.z = 0.0;
      x.transformBy(ecs);
    } else if (const auto* line = KyDbLine::cast(&curve)) {
      // A line's direction is taken straight from its end points, the same at every parameter.
      x = line->endPoint() - line->startPoint();
    }
    if (normal.isZeroLength()) {
      // curveNormal can deliver a zero vector, for example for a curve whose derivatives are
      // parallel. A perpendicular is then chosen and the normal built from it, so the frame is
      // still right-handed.
      yDirection = x.perpVector();
      normal = x.crossProduct(yDirection);
    } else {
      // A normal along the tangent would make the cross product zero, so x gives way and the
      // normal is kept.
      if (normal.isParallelTo(x))
        x = normal.perpVector();
      yDirection = normal.crossProduct(x);
    }
  }
  KyGePoint3d point;
  if (distances.pointAt(param, point) != Kymo::eOk) {
    if (param < start)
      curve.getStartPoint(point);
    else
      curve.getEndPoint(point);
  }
  // Must come before the step back and the circle step: both multiply by these vectors as lengths,
  // and the quadratic below takes yDirection as a unit vector.
  x.normalize();
  yDirection.normalize();
  normal.normalize();
  // From the entity's middle to its location. With size 4 and minOffset -1 the location lies 1
  // right of the left edge, so the step is 2 - 1 = 1 back from the middle.
  point -= x * (size / 2 + minOffset);
  if (radius != 0.0) {
    // Onto the circle across the curve: the chord's middle lies inside it.
    const KyGePoint3d centre = circle->center();
    // The step along the tangent has left the circle. The distance t along yDirection back to it
    // solves t * t + 2 * b * t + c = 0 in the circle's plane; the height along the normal is taken
    // out first so that it does not count towards the radius.
    const KyGeVector3d fromCentre = point - centre;
    const KyGeVector3d inPlane = fromCentre - normal * fromCentre.dotProduct(normal);
    const double b = yDirection.dotProduct(inPlane);
    const double c = inPlane.dotProduct(inPlane) - radius * radius;
    // For radius 5, tangent point (5,0) and a step back of 3 the point is (5,-3) with yDirection
    // (-1,0): b is -5, c is 9, disc is 16, the roots are 1 and 9. The smaller one leads to (4,-3),
    // on the circle. A negative disc means the line misses the circle, and the point stays on the
    // tangent.
    const double disc = b * b - c;
    if (disc >= 0) {
      const double root = std::sqrt(disc);
      const double t1 = -b - root, t2 = -b + root;
      const double delta = std::abs(std::abs(t1) <= std::abs(t2) ? t1 : t2);
      // yDirection is normal x tangent, which points to the centre when the frame's normal agrees
      // with the circle's and away from it otherwise. The sign turns the step inwards in both
      // cases.
      point += yDirection * (sameSide ? delta : -delta);
    }
  }
  location = point;
  xDirection = x;
  return Kymo::eOk;
}

double QorAnchorToCurveY::position(double curveWidth, double size, double minOffset) const
{
  // `e` is the reference line across the curve: the centre line for base 0, the edge on the +y
  // side for 1, the opposite edge for any other value. A curve without width has all three in one
  // place.
  double e = mOffset;
  if (mBaseReference == 1)
    e += curveWidth / 2;
  else if (mBaseReference != 0)
    e -= curveWidth / 2;
  // Answers where the entity's location goes, so minOffset is taken off. With e 1, size 4 and
  // minOffset -2, justification 1 gives 3 and the low edge lands on 1; justification 2 gives -1
  // and the high edge lands on 1; otherwise the result is 1 and the middle lands there.
  if (mJustification == 1)
    return e - minOffset;
  if (mJustification == 2)
    return e - (minOffset + size);
  return e - (minOffset + size / 2);
}

double QorAnchorToCurveZ::position(double curveThickness, double size, double minOffset) const
{
  // Counted from the curve itself: base 1 is the top of its thickness, 2 half way up, 0 the
  // bottom.
  double e = mOffset;
  if (mBaseReference == 1)
    e += curveThickness;
  else if (mBaseReference == 2)
    e += curveThickness / 2;
  // With e 3, size 4 and minOffset 0 the entity stands on 3 for justification 2 (result 3), hangs
  // below it for 0 (result -1) and is centred on it otherwise (result 1).
  if (mJustification == 2)
    return e - minOffset;
  if (mJustification == 0)
    return e - (minOffset + size);
  return e - (minOffset + size / 2);
}

// ---- the implementation object: curve queries ----

QorImpAnchorEntToCurve::QorImpAnchorEntToCurve()
{
  // The parts are members and live exactly as long as this object, so the parent pointer set here
  // stays valid for them.
  mX.setParentImp(this);
  mY.setParentImp(this);
  mZ.setParentImp(this);
}

KyDbCurve* QorImpAnchorEntToCurve::openCurve() const
{
  // A curve returned from here is open and the caller must close it, as CurveUse and withCurve do.
  // Null covers three cases: no target, a target that is no curve, and a KyDb2dPolyline; in the
  // last two the object is closed again here.
  KyDbObject* object = openReference();
  if (!object)
    return nullptr;
  auto* curve = KyDbCurve::cast(object);
  if (curve && !KyDb2dPolyline::cast(object))
    return curve;
  object->close();
  return nullptr;
}

double QorImpAnchorEntToCurve::curveThickness(const KyDbCurve* curve) const
{
  if (const auto* line = KyDbLine::cast(curve))
    return line->thickness();
  if (const auto* circle = KyDbCircle::cast(curve))
    return circle->thickness();
  if (const auto* polyline = KyDbPolyline::cast(curve))
    return polyline->thickness();
  // For any other curve the bottom, middle and top references of the Z part coincide.
  return 0.0;
}

double QorImpAnchorEntToCurve::curveWidth(const KyDbCurve* curve) const
{
  // Only a width that is constant over the polyline counts; with varying widths the query fails
  // and the curve is taken as having none.
  double width = 0.0;
  if (const auto* polyline = KyDbPolyline::cast(curve);
      polyline && polyline->getConstantWidth(width) == Kymo::eOk)
    return width;
  return 0.0;
}

KyGeVector3d QorImpAnchorEntToCurve::curveNormal(const KyDbCurve* curve) const
{
  if (const auto* geo = QorDbGeo::cast(curve))
    return geo->normal();
  if (const auto* line = KyDbLine::cast(curve)) {
    // A line has no plane of its own, so the normal is any unit vector at right angles to it,
    // picked by perpVector from the direction alone. The same direction gives the same normal each
    // time.
    const KyGeVector3d d = line->endPoint() - line->startPoint();
    return d.crossProduct(d.perpVector()).normal();
  }
  if (const auto* circle = KyDbCircle::cast(curve))
    return circle->normal();
  if (const auto* ellipse = KyDbEllipse::cast(curve))
    return ellipse->normal();
  if (const auto* polyline = KyDbPolyline::cast(curve))
    return polyline->normal();
  double start = 0.0, end = 0.0;
  if (!curve || curve->getStartParam(start) != Kymo::eOk || curve->getEndParam(end) != Kymo::eOk)
    return KyGeVector3d::kZAxis;
  // Other curves get the normal of their bend at the middle parameter. The product is not of unit
  // length and is zero where the derivatives are parallel; placeOnCurve replaces a zero normal,
  // and the placing code normalises the rest.
  KyGeVector3d d1, d2;
  curve->getFirstDeriv((start + end) / 2, d1);
  curve->getSecondDeriv((start + end) / 2, d2);
  if (d1.isEqualTo(d2))
    d2 = d1.perpVector();
  return d1.crossProduct(d2);
}

Kymo::ErrorStatus QorImpAnchorEntToCurve::getAnchoredExtents(const KyDbEntity* entity,
                                                             KyGeBoundBlock3d& box) const
{
  // The box is in the entity's own coordinates. That is why placeFromCurve and setLocation bring
  // ecs.location into the same coordinates with the inverse matrix before they call measure.
  const auto* family = QorDbEntity::cast(entity);
  return family ? family->getLocalExtents(box) : Kymo::eInvalidInput;
}

const KyDbCurve* QorImpAnchorEntToCurve::placementCurve(const KyDbCurve* curve,
                                                        std::unique_ptr<KyDbCurve>&) const
{
  // Here the curve serves as its own placement curve. The unnamed argument would own a curve made
  // for the call, so a caller must keep it alive for as long as it uses the returned pointer.
  return curve;
}

// ---- the implementation object: settings ----

Kymo::ErrorStatus QorImpAnchorEntToCurve::setFlag(std::uint32_t flag, bool on)
{
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mFlags = on ? mFlags | flag : mFlags & ~flag;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpAnchorEntToCurve::setRotationAngle(double angle)
{
  // A change within the tolerance is no change: it needs no write access and still reports
  // success. Values are compared as they are, so 0 and a full turn count as different.
  if (std::abs(angle - mRotation) <= kAngleTolerance)
    return Kymo::eOk;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mRotation = angle;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpAnchorEntToCurve::setTiltAngle(double angle)
{
  if (std::abs(angle - mTilt) <= kAngleTolerance)
    return Kymo::eOk;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mTilt = angle;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpAnchorEntToCurve::reverse()
{
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  // When the curve's direction turns, the tangent turns and y = normal x tangent with it. Flipping
  // x and y together is a half turn about the normal and undoes that for the entity's orientation.
  // A second call restores the former state.
  mX.reverse();
  mFlags ^= kFlipX | kFlipY;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpAnchorEntToCurve::mirror(bool targetMirrored, KyDbEntity*,
                                                 const KyGeMatrix3d&)
{
  // A curve that is mirrored too carries the entity over by itself; a flip on top would undo the
  // mirroring.
  if (targetMirrored)
    return Kymo::eOk;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mFlags ^= kFlipX;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpAnchorEntToCurve::switchBaseEnd(const KyDbEntity* entity)
{
  if (!entity || !QorDbAnchorEntToCurve::cast(ownerObject()))
    return Kymo::eInvalidInput;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  CurveUse use;
  use.curve = openCurve();
  if (!use.curve)
    return Kymo::eInvalidInput;
  const KyDbCurve* placement = placementCurve(use.curve, use.made);
  if (!placement)
    return Kymo::eInvalidInput;
  const double length = lengthOf(*placement);
  double width = 0.0;
  // With centre justification the offset leads to the entity's middle, which is the same point
  // from both ends, so no width is taken off. Otherwise the width is that of the turned box; q
  // plays no part in it.
  if (mX.objectJustification() != 0) {
    KyGeBoundBlock3d box;
    getAnchoredExtents(entity, box);
    KyGePoint3d q;
    const Extents m = measure(box, q, mRotation);
    width = m.max.x - m.min.x;
  }
  // With length 10, offset 2, width 3 and justification 1 the entity covers 2 to 5. The rest is 5,
  // so the offset becomes -5 from the end, and justification 2 puts the far edge at 5: the entity
  // still covers 2 to 5.
  const double rest = length - std::abs(mX.offset()) - width;
  const bool fromStart = mX.baseReference() == 0;
  mX.setOffset(fromStart ? -rest : rest);
  mX.setBaseReference(fromStart ? 1 : 0);
  const std::int32_t side = mX.objectJustification();
  if (side == 1 || side == 2)
    mX.setObjectJustification(3 - side);
  return Kymo::eOk;
}

// ---- the implementation object: placement ----

void QorImpAnchorEntToCurve::updateEcs(QorEcsData& ecs)
{
  // A record that cannot be written stays dirty, so a later call tries again.
  if (!ecs.dirty || ecs.assertWriteEnabled() != Kymo::eOk)
    return;
  const auto* anchor = QorDbAnchorEntToCurve::cast(ownerObject());
  if (!anchor)
    return;
  KyDbDatabase* database =
      anchor->database() ? anchor->database() : hostApplicationServices()->workingDatabase();
  // Cleared before any work, so a nested call for the same record returns at once. The returns
  // further down leave it cleared as well: an entity that could not be placed now is tried again
  // only after something marks the record dirty.
  ecs.dirty = 0;
  auto* entity = ecs.owner() ? QorDbGeo::cast(ecs.owner()->ownerObject()) : nullptr;
  QorAppEditorServices* editor = QorCoreServices::editorServices();
  if (entity && isStretching(editor, database)) {
    // Entities the STRETCH moves are placed once, when the command ends.
    const KyDbObjectId id = entity->objectId();
    // Within the selection, an entity is left alone until setLocation has listed it as stretched,
    // and also when setLocation put it on the replace list because its curve stays. One that is
    // listed as stretched but not for replacing follows its curve right now.
    const KyDbObjectIdArray* stretched = stretchedObjects(editor, database);
    const KyDbObjectIdArray* replace = objectsToReplace(editor, database);
    if (editor->isInCurrentSelection(id, database) &&
        ((stretched && !holds(stretched, id)) || (replace && holds(replace, id))))
      return;
  }
  CurveUse use;
  use.curve = openCurve();
  // openCurve does not tell why it failed, so the target is opened once more. No target at all, or
  // one of an unsuitable class, leaves the entity where it is; a KyDb2dPolyline as target erases
  // the entity.
  if (!use.curve) {
    KyDbObject* target = openReference();
    if (!target)
      return;
    const bool old2d = KyDb2dPolyline::cast(target) != nullptr;
    target->close();
    if (old2d && entity)
      QorDbAnchorToRef::eraseAnchoredObject(entity);
    return;
  }
  if (!entity)
    return;
  KyGeBoundBlock3d box;
  getAnchoredExtents(entity, box);
  placeFromCurve(ecs, *use.curve, box);
}

void QorImpAnchorEntToCurve::placeFromCurve(QorEcsData& ecs, const KyDbCurve& curve,
                                            const KyGeBoundBlock3d& box)
{
  // Uses the matrix still in force, so it must come before setCoordSystem below. While matrix and
  // location agree, q is the origin.
  KyGePoint3d q = KyGePoint3d(ecs.location).transformBy(ecs.inverse());
  const Extents m = measure(box, q, mRotation);
  const double sx = m.max.x - m.min.x, sy = m.max.y - m.min.y, sz = m.max.z - m.min.z;
  const double mx = m.min.x - q.x, my = m.min.y - q.y, mz = m.min.z - q.z;
  const bool turned = std::abs(mRotation) > kAngleTolerance;
  // The turned sizes decide how much room the entity takes along and across the curve. The flips
  // further down run along the entity's own, already rotated axes and therefore need the sizes
  // from before the turn.
  const double w0 = turned ? m.w0 : sx, h0 = turned ? m.h0 : sy;
  const double mx0 = turned ? m.mx0 : mx, my0 = turned ? m.my0 : my;
  std::unique_ptr<KyDbCurve> made;
  const KyDbCurve* placement = placementCurve(&curve, made);
  if (!placement)
    return;
  KyGePoint3d p;
  // Only z matters as input: it carries the curve's normal into placeOnCurve, which sets x and y
  // on success.
  KyGeVector3d x = m.e1, y = m.e2, z = curveNormal(&curve);
  if (mX.placeOnCurve(*placement, sx, mx, p, x, y, z) != Kymo::eOk)
    return;
  const double across = mY.position(curveWidth(&curve), sy, my);
  const double up = mZ.position(curveThickness(&curve), sz, mz);
  x.normalize();
  y.normalize();
  z.normalize();
  // Done before rotation and tilt, so both offsets are measured in the curve's frame, square to
  // the curve and along its normal, whatever the entity's own angles are.
  p += y * across + z * up;
  if (mRotation != 0.0) {
    x.rotateBy(mRotation, z);
    y.rotateBy(mRotation, z);
  }
  if (mTilt != 0.0) {
    // The tilt turns about the x axis that the rotation has just moved, so the two steps cannot
    // change places.
    y.rotateBy(mTilt, x);
    z.rotateBy(mTilt, x);
  }
  // Flips mirror the entity about its own middle planes: the frame turns
  // left-handed on purpose.
  if (hasFlag(kFlipX)) {
    // Shifting the location first keeps the entity on the same spot. With mx0 -1 and w0 4 it
    // covers -1 to 3; the location moves by 2, and with x reversed the entity runs from 3 back to
    // -1.
    p += x * (2 * mx0 + w0);
    x = -x;
  }
  if (hasFlag(kFlipY)) {
    p += y * (2 * my0 + h0);
    y = -y;
  }
  // The rotation is about the box's vertical edge, so height measures from after the turn serve
  // here.
  if (hasFlag(kFlipZ)) {
    p += z * (2 * mz + sz);
    z = -z;
  }
  // A degenerate curve or box can yield infinities or NaN. The record then keeps its former frame
  // whole, as nothing of it has been written yet.
  if (!qorIsFiniteXyz(p) || !qorIsFiniteXyz(x) || !qorIsFiniteXyz(y) || !qorIsFiniteXyz(z))
    return;
  ecs.setCoordSystem(p, x, y, z);
  // setCoordSystem changes the matrix alone. Location and axes must be set to the same frame, or
  // the next rebuildMatrix would bring back the old one.
  ecs.location = p;
  ecs.xAxis = x;
  ecs.yAxis = y;
  ecs.normal = z;
}

Kymo::ErrorStatus QorImpAnchorEntToCurve::setLocation(const KyGePoint3d& point, QorEcsData& ecs)
{
  // A new location is not stored but worked back into the X and Z offsets, from which updateEcs
  // then computes the real one. The Y part is not touched, so a move sideways from the curve has
  // no lasting effect.
  const KyDbObjectId target = firstReferenceId();
  if (target.isNull())
    return Kymo::eInvalidInput;
  if (auto es = ecs.assertWriteEnabled(); es != Kymo::eOk)
    return es;
  KyDbObject* anchor = ownerObject();
  if (!QorDbAnchorEntToCurve::cast(anchor))
    return Kymo::eInvalidInput;
  auto* entity = ecs.owner() ? QorDbGeo::cast(ecs.owner()->ownerObject()) : nullptr;
  KyDbDatabase* database = target.database();
  QorAppEditorServices* editor = QorCoreServices::editorServices();
  if (entity && isStretching(editor, database)) {
    if (KyDbObjectIdArray* stretched = stretchedObjects(editor, database))
      stretched->push_back(entity->objectId());
    if (const KyDbObjectIdArray* modified = modifiedTargets(editor, database);
        modified && !holds(modified, target)) {
      // The curve stays: the entity goes where it was dragged until the command ends.
      ecs.location = point;
      // Rebuilt at once because this path returns without marking the record dirty. The anchor's
      // offsets are untouched, and the replace list keeps updateEcs from pulling the entity back
      // to the curve meanwhile.
      ecs.rebuildMatrix();
      if (KyDbObjectIdArray* replace = objectsToReplace(editor, database))
        replace->push_back(entity->objectId());
      return Kymo::eOk;
    }
  }
  const QorAnchorWriteScope write(anchor);
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  CurveUse use;
  use.curve = openCurve();
  if (!use.curve)
    return Kymo::eInvalidInput;
  const KyDbCurve* placement = placementCurve(use.curve, use.made);
  const double thickness = curveThickness(use.curve);
  KyGeVector3d normal = curveNormal(use.curve);
  if (!placement || !entity)
    return Kymo::eInvalidInput;
  KyGeBoundBlock3d box;
  getAnchoredExtents(entity, box);
  // Must be read before the record changes, while the inverse still belongs to the frame the
  // entity was last given.
  KyGePoint3d q = KyGePoint3d(ecs.location).transformBy(ecs.inverse());
  ecs.dirty = 1;
  Extents m = measure(box, q, mRotation);
  // The edges carry the box's size and are needed below as pure directions. A flat box has an edge
  // of zero length, which has no direction and is left as it is.
  for (KyGeVector3d* edge : {&m.e1, &m.e2, &m.e3})
    if (!edge->isZeroLength())
      edge->normalize();
  // placeFromCurve moves the location of a flipped entity by the same amount, so q has to follow
  // for the distances below to start from the true location.
  if (hasFlag(kFlipX))
    q += m.e1 * (2 * m.mx0 + m.w0);
  if (hasFlag(kFlipY))
    q += m.e2 * (2 * m.my0 + m.h0);
  const double zFlip = hasFlag(kFlipZ) ? 2 * m.mz0 + m.d0 : 0.0;
  q += m.e3 * zFlip;
  const double width = m.max.x - m.min.x, half = width / 2;
  // Signed distance along the curve from the location to the entity's middle, in the turned box.
  const double centre = m.min.x + half - q.x;
  const bool flipped = hasFlag(kFlipX);
  const double sign = flipped ? -1.0 : 1.0;
  const double nearSide = flipped ? m.max.x : m.min.x;
  const double farSide = flipped ? m.min.x : m.max.x;

  KyGePoint3d closest;
  double start = 0.0, end = 0.0, param = 0.0, along = 0.0;
  // `false` keeps the result on the curve itself, so a point dragged past an end counts as that
  // end.
  placement->getClosestPointTo(point, closest, false);
  placement->getStartParam(start);
  placement->getEndParam(end);
  placement->getParamAtPoint(closest, param);
  placement->getDistAtParam(param, along);
  const std::int32_t side = mX.objectJustification();
  // The offset is attached to the end nearer by parameter, which then replaces the former base
  // reference, the middle included. The entity keeps its distance from that end when the curve's
  // length changes at the other.
  if (param < (start + end) / 2) {
    // The bounds keep the entity from sticking out over the start: its middle stays at least half
    // its width away, its near edge at 0 or more, its far edge at the full width or more.
    const double d = side == 0   ? std::max(along + centre, half)
                     : side == 1 ? std::max(along + sign * nearSide, 0.0)
                     : side == 2 ? std::max(along + sign * farSide, width)
                                 : along;
    mX.setOffset(d);
    mX.setBaseReference(0);
  } else {
    const double d = lengthOf(*placement) - along;
    // The same from the far end, where the near edge needs the full width. With length 10,
    // distance 8, width 3 and the location on the near edge, d is 2 but the bound makes it 3: the
    // offset is -3 and the entity covers 7 to 10.
    const double a = side == 0   ? std::max(d - centre, half)
                     : side == 1 ? std::max(d - sign * nearSide, width)
                     : side == 2 ? std::max(d - sign * farSide, 0.0)
                                 : d;
    mX.setOffset(-a);
    mX.setBaseReference(1);
  }
  KyGePoint3d origin;
  placement->getStartPoint(origin);
  if (!normal.isZeroLength())
    normal.normalize();
  // Height of the requested point over the curve's start point, along the curve's normal.
  const double height = (point - origin).dotProduct(normal);
  const double current = mZ.position(thickness, m.d0, m.mz0);
  // Corrects the offset by the difference between wanted and present height. For a body 2 high
  // standing on its location with offset 1, a Z flip puts the location 2 higher, at 3; asking for
  // height 4 gives 1 + 4 - 1 - 2 = 2, and the flipped location is then at 4.
  return mZ.setOffset(mZ.offset() + height - current - zFlip);
}

Kymo::ErrorStatus QorImpAnchorEntToCurve::transformBy(const KyGeMatrix3d& matrix, QorEcsData& ecs)
{
  const KyDbObjectId target = firstReferenceId();
  if (target.isNull())
    return Kymo::eInvalidInput;
  // Computed first, from the location before the mirror step marks the record dirty.
  const KyGePoint3d moved = KyGePoint3d(ecs.location).transformBy(matrix);
  // Only a pure mirroring has determinant -1. One combined with a scaling by 2 in all directions
  // has -8 and goes the ordinary way below.
  if (std::abs(matrix.det() + 1.0) <= kAngleTolerance) {
    const bool mirroredAlong = targetTakesPart();
    {
      // The braces end this write scope before setLocation opens its own on the same anchor.
      const QorAnchorWriteScope write(ownerObject());
      auto* entity = ecs.owner() ? KyDbEntity::cast(ecs.owner()->ownerObject()) : nullptr;
      mirror(mirroredAlong, entity, matrix);
      ecs.dirty = 1;
    }
    // The curve stays behind, so the flipped entity slides to the place on it nearest to the
    // mirrored location. Otherwise the curve moves too, and the steps below apply.
    if (!mirroredAlong)
      return setLocation(moved, ecs);
  }
  if (isStretching(QorCoreServices::editorServices(), target.database()))
    return setLocation(moved, ecs);
  return QorImpAnchorToRef::transformBy(matrix, ecs);
}

Kymo::ErrorStatus QorImpAnchorEntToCurve::moveAlongNormal(double distance, QorEcsData& ecs)
{
  const QorAnchorWriteScope write(ownerObject());
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  // Kept in the anchor, not in the record, so the shift survives each new placement. It runs along
  // the curve's normal, whatever tilt or Z flip the entity has.
  mZ.setOffset(mZ.offset() + distance);
  ecs.dirty = 1;
  return Kymo::eOk;
}

// ---- the implementation object: copy, audit, description, scaling, filing ----

Kymo::ErrorStatus QorImpAnchorEntToCurve::copyFrom(const KyRxObject* other)
{
  if (auto es = QorImpAnchorToRef::copyFrom(other); es != Kymo::eOk)
    return es;
  const auto* source = QorImpAnchorEntToCurve::cast(other);
  if (!source)
    return Kymo::eInvalidInput;
  mX.copyFrom(&source->mX);
  mY.copyFrom(&source->mY);
  mZ.copyFrom(&source->mZ);
  mFlags = source->mFlags;
  mRotation = source->mRotation;
  mTilt = source->mTilt;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpAnchorEntToCurve::audit(KyDbAuditInfo* info)
{
  QorImpAnchorToRef::audit(info);
  mX.audit(info);
  mY.audit(info);
  mZ.audit(info);
  return Kymo::eOk;
}

void QorImpAnchorEntToCurve::describe(QorDesc& list) const
{
  QorImpAnchorToRef::describe(list);
  mX.describe(list);
  mY.describe(list);
  mZ.describe(list);
  list.addAngle(qorCoreMessage(kRotationLabel), mRotation);
  // Names of the set flips joined by commas; with none set, the text for no flip is shown instead.
  std::string flips;
  for (int bit = 0; bit < 3; ++bit)
    if (mFlags & (1u << bit))
      flips += (flips.empty() ? "" : ", ") + qorCoreMessage(kFlipTexts[bit]);
  list.addText(qorCoreMessage(kFlipLabel), flips.empty() ? qorCoreMessage(kNoFlipText) : flips);
}

Kymo::ErrorStatus QorImpAnchorEntToCurve::scaleBy(const QorScaleInfo& scale)
{
  if (auto es = QorImpObj::scaleBy(scale); es != Kymo::eOk)
    return es;
  // Only the parts hold lengths; rotation, tilt and flips do not depend on scale. A part
  // multiplies its offset by the absolute X factor, so -5 scaled by -2 becomes -10 and stays on
  // its side of the reference.
  for (QorImpObj* part : std::initializer_list<QorImpObj*>{&mX, &mY, &mZ})
    if (auto es = part->scaleBy(scale); es != Kymo::eOk)
      return es;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpAnchorEntToCurve::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = QorImpAnchorToRef::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  filer->writeInt16(kCurrentVersion);
  // The native format has no field names, so the order of parts, flags, rotation and tilt must
  // match qdfInFields exactly. Additions belong at the end, behind a version test like that of the
  // tilt.
  mX.qdfOutFields(filer);
  mY.qdfOutFields(filer);
  mZ.qdfOutFields(filer);
  filer->writeUInt16(static_cast<std::uint16_t>(mFlags));
  filer->writeDouble(mRotation);
  filer->writeDouble(mTilt);
  return filer->filerStatus();
}

Kymo::ErrorStatus QorImpAnchorEntToCurve::qdfInFields(KyDbQdfFiler* filer)
{
  QorQdfInFieldsGuard guard(filer, this, desc());
  if (auto es = QorImpAnchorToRef::qdfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = 0;
  if (auto es = qorQdfInClassVersion(filer, kCurrentVersion, version); es != Kymo::eOk)
    return es;
  setVersion(version);
  for (QorImpObj* part : std::initializer_list<QorImpObj*>{&mX, &mY, &mZ})
    if (auto es = part->qdfInFields(filer); es != Kymo::eOk)
      return es;
  std::uint16_t flags = 0;
  // Read into locals so that a failed read leaves flags and angles as they were. Data without a
  // tilt keeps the present one.
  double rotation = 0.0, tilt = mTilt;
  filer->readUInt16(&flags);
  filer->readDouble(&rotation);
  if (version >= kFirstTiltVersion)
    filer->readDouble(&tilt);
  if (filer->filerStatus() != Kymo::eOk)
    return filer->filerStatus();
  // Bits other than the three flips are dropped, so stray ones in the data do not get into the
  // object.
  mFlags = flags & (kFlipX | kFlipY | kFlipZ);
  mRotation = rotation;
  mTilt = tilt;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpAnchorEntToCurve::dxfOutFields(KyDbDxfFiler* filer) const
{
  if (qorIsDxfFileFiler(filer))
    return Kymo::eNotImplemented;
  if (auto es = QorImpAnchorToRef::dxfOutFields(filer); es != Kymo::eOk)
    return es;
  qorDxfOutVersion(filer, "QorImpAnchorEntToCurve", kCurrentVersion);
  // The X and Z parts use group 71 and the Z part group 70 as well, the same as the flips below.
  // The parts must therefore be written, and read back, before this object's own groups.
  mX.dxfOutFields(filer);
  mY.dxfOutFields(filer);
  mZ.dxfOutFields(filer);
  filer->writeDouble(50, mRotation);
  // Left out for older drawing versions; dxfInFields then meets no group 51 and leaves the tilt
  // unchanged.
  if (filer->drawingVersion() > 21)
    filer->writeDouble(51, mTilt);
  filer->writeInt16(70, hasFlag(kFlipX) ? 1 : 0);
  filer->writeInt16(71, hasFlag(kFlipY) ? 1 : 0);
  filer->writeInt16(72, hasFlag(kFlipZ) ? 1 : 0);
  return filer->filerStatus();
}

Kymo::ErrorStatus QorImpAnchorEntToCurve::dxfInFields(KyDbDxfFiler* filer)
{
  if (qorIsDxfFileFiler(filer))
    return qorDxfRefuseFileFiler(filer);
  if (auto es = QorImpAnchorToRef::dxfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = kCurrentVersion;
  if (auto es = qorDxfInVersion(filer, "QorImpAnchorEntToCurve", kCurrentVersion, version);
      es != Kymo::eOk)
    return es;
  setVersion(version);
  for (QorImpObj* part : std::initializer_list<QorImpObj*>{&mX, &mY, &mZ})
    if (auto es = part->dxfInFields(filer); es != Kymo::eOk)
      return es;
  // Groups are recognised by code, so their order among themselves does not matter. False reports
  // a group that does not belong here. The values go through the setters, which ask for write
  // access themselves and ignore angle changes within the tolerance.
  return qorDxfInGroups(filer, [&](const KyDbDxfItem& item) {
    switch (item.code) {
    case 50:
      setRotationAngle(item.asDouble());
      return true;
    case 51:
      setTiltAngle(item.asDouble());
      return true;
    case 70:
      setFlag(kFlipX, item.asInt() != 0);
      return true;
    case 71:
      setFlag(kFlipY, item.asInt() != 0);
      return true;
    case 72:
      setFlag(kFlipZ, item.asInt() != 0);
      return true;
    default:
      return false;
    }
  });
}

// ---- the database anchor ----

QorDbAnchorEntToCurve::QorDbAnchorEntToCurve() : QorDbAnchorToRef(true)
{
  // The base is built without an implementation object (`true`), so this one has to be supplied
  // before anything calls imp().
  setImp(std::make_unique<QorImpAnchorEntToCurve>());
}

Kymo::ErrorStatus QorDbAnchorEntToCurve::getClassID(GUID& classId) const
{
  static GUID cached{};
  return qorCachedClassId(cached, kEntToCurveClassIdText, false, classId);
}

Kymo::ErrorStatus QorDbAnchorEntToCurve::setCurve(KyDbObjectId id)
{
  KyDbObject* object = nullptr;
  if (kyDbOpenObject(object, id, KyDbOpenMode::eForRead, false) != Kymo::eOk)
    return Kymo::eInvalidInput;
  const KyDbCurve* curve = KyDbCurve::cast(object);
  double start = 0.0, end = 0.0, length = 0.0;
  // The placing code works with distances along the curve, so a curve must have both end
  // parameters and a measurable length.
  const bool usable = curve && !KyDb2dPolyline::cast(object) && !KyDb3dPolyline::cast(object) &&
                      curve->getStartParam(start) == Kymo::eOk &&
                      curve->getEndParam(end) == Kymo::eOk &&
                      curve->getDistAtParam(end, length) == Kymo::eOk;
  // Closed ahead of the test, so both ways out leave the object closed. `curve` must not be used
  // after this.
  object->close();
  if (!usable)
    return Kymo::eInvalidInput;
  return setReference(id, 5);
}

Kymo::ErrorStatus QorDbAnchorEntToCurve::switchBaseEnd(const KyDbEntity* entity)
{
  if (!entity)
    return Kymo::eInvalidInput;
  const Kymo::ErrorStatus es = curveImp()->switchBaseEnd(entity);
  // Done on failure as well: the anchor is open for read only afterwards, and a caller that wants
  // to change more must upgrade it again.
  downgradeOpen();
  return es;
}

namespace {
// The query also runs with a null curve and has to handle it. Its answer is kept by value and
// outlives the curve, so it must not be a pointer into it.
template <class Query> auto withCurve(const QorImpAnchorEntToCurve& anchor, Query query)
{
  KyDbCurve* curve = anchor.openCurve();
  const auto answer = query(curve);
  if (curve)
    curve->close();
  return answer;
}
} // namespace

double QorDbAnchorEntToCurve::anchoredCurveThickness() const
{
  return withCurve(*curveImp(),
                   [this](const KyDbCurve* curve) { return curve ? curveThickness(curve) : 0.0; });
}

double QorDbAnchorEntToCurve::anchoredCurveWidth() const
{
  return withCurve(*curveImp(),
                   [this](const KyDbCurve* curve) { return curve ? curveWidth(curve) : 0.0; });
}

KyGeVector3d QorDbAnchorEntToCurve::anchoredCurveNormal() const
{
  return withCurve(*curveImp(), [this](const KyDbCurve* curve) {
    // For a curve that falls through to the derivatives in curveNormal the result is not of unit
    // length and may be zero.
    return curve ? curveNormal(curve) : KyGeVector3d::kZAxis;
  });
}

Kymo::ErrorStatus QorDbAnchorEntToCurve::open(QorDbAnchorEntToCurve*& anchor, KyDbObjectId id,
                                              KyDbOpenMode mode, bool openErased)
{
  return qorOpenFamilyObject(anchor, id, mode, openErased);
}

#undef QOR_DEFINE_CURVE_PART
#undef QOR_DEFINE_CURVE_PART_FILING
