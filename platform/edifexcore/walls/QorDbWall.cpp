// QorDbWall.cpp - the wall's baseline, values, lists and cut lines, their
// refusals, filing, listing and audit.
#include "QorDbWall.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "KyDbCircle.h"
#include "KyDbIdMapping.h"
#include "KyDbLine.h"
#include "KyDbOcs.h"
#include "KyGeCircArc3d.h"
#include "KyGeContext.h"
#include "QorDbWallStyle.h"
#include "QorDesc.h"
#include "QorEdifexClassDefs.h"
#include "QorEdifexFields.h"
#include "QorEdifexStyles.h"
#include "QorObjReferenceMap.h"
#include "QorReadGuard.h"
#include "QorWallAutomation.h"
#include "QorWallOpenings.h"
#include "QorWallPlanCache.h"

// Keeps a wall entity as a baseline, straight or through three points, with sizes, a style and
// rarer extras, and files, edits, lists and audits it. The setters check their arguments first and
// then write through change, which asks for write access before it touches mData. Values that few
// walls have (an arc's through point, cleanup group and radii, record lists, cut lines) sit in
// mData.extras, so a plain straight wall passes its validity check without them. Curve queries and
// placement go through QorWallBaseline, built afresh from mData, with distance along the baseline
// as the curve parameter. Moves that reach the doors and windows change the wall first and its
// openings after.
QOR_EDIFEX_DEFINE_CLASS_OWN_FILING(QorDbWall, QorDbGeo, 893, "QOR_WALL")
// DXF keeps the field list, not the native block: it changes only as the list grows.
QOR_EDIFEX_DEFINE_DXF_DATA_FILING_AT(QorDbWall, QorDbGeo, QorWallData::kGrownVersion)
static_assert(QorDbWall::kCurrentVersion >= kQorLeadVersion &&
              QorDbWall::kCurrentVersion >= QorWallData::kSparseBlockVersion);

// Natively the wall's version heads its parts and stands for its levels'
// versions: its own level files only the block.
Kymo::ErrorStatus QorDbWall::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = qdfOutGeo(filer, kCurrentVersion); es != Kymo::eOk)
    return es;
  // The block takes the same version that went into the head: the reader chooses the block's form
  // and its records' layout from that number alone.
  return mData.qdfOutBlock(filer, kCurrentVersion);
}

Kymo::ErrorStatus QorDbWall::qdfInFields(KyDbQdfFiler* filer)
{
  // The base level must be read before version() is asked, since the branches below choose a
  // layout by what that read left there.
  QorQdfInFieldsGuard guard(filer, this, desc());
  if (auto es = qdfInGeo(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = this->version();
  // Filed before one head, the level's own version follows its base's.
  if (version < kQorOneHeadVersion) {
    // Both the local copy and the object's version are replaced: the branches below go by the
    // local one, later callers by the other.
    const auto keep = [&](std::int16_t read) {
      version = read;
      setVersion(read);
    };
    if (auto es = qorQdfInLevelVersion(filer, kQorOneHeadVersion - 1, keep); es != Kymo::eOk)
      return es;
  }
  // The block reads its records by the version itself; the field list before
  // it is read through the older list.
  if (version >= QorWallData::kBlockVersion)
    return qorQdfInData(filer, version, mData);
  return qorInRecordOfVersion(version, mData, [filer](std::int16_t filed, auto& record) {
    return qorQdfInData(filer, filed, record);
  });
}

Kymo::ErrorStatus qorOpenWall(QorDbWall*& wall, KyDbObjectId id, KyDbOpenMode mode, bool openErased)
{
  return QorDbWall::open(wall, id, mode, openErased);
}

namespace {

// The vector need not have length one, since setLine, setArc and placeBaseline normalize it before
// they store it.
bool isUsableNormal(const KyGeVector3d& n)
{
  return std::isfinite(n.x) && std::isfinite(n.y) && std::isfinite(n.z) && !n.isZeroLength();
}

/// A size past the coordinate bound would put the wall's faces past it; one
/// within the point tolerance is none.
bool isPositive(double value)
{
  return kydbIsWithinBound(value) && value > 0.0 && !kydbIsZeroLength(value);
}

// Makes sense for an arc wall alone: a straight wall's three points lie on one line and fix no
// circle. Its callers test curveType and return before they get here.
KyGeCircArc3d arcOf(const QorWallData& data)
{
  return KyGeCircArc3d(data.start, data.mid(), data.end);
}

/// Whether every value is finite, in one test: a finite value times zero is
/// zero, any other is not a number, and so is any sum with one.
template <class... Values> bool allFinite(Values... values)
{
  // Infinity times zero is not a number, which never equals 0.0, so one bad value among eleven
  // fails the single comparison. This needs strict floating point: a build that lets the compiler
  // fold x * 0.0 to zero would pass everything.
  return ((values * 0.0) + ...) == 0.0;
}

// Out of line: few walls have extras, and a plain wall's check stays small.
[[gnu::noinline]] bool areValid(const QorWallExtras& extras, int curveType)
{
  // An absent through point stands in as the origin, which passes the finite and bound tests;
  // whether it may be absent is decided by the curve type test below.
  const KyGePoint3d through = extras.through.value_or(KyGePoint3d());
  const auto [startRadius, endRadius] = extras.cleanupRadius;
  // The finite test has to cover the radii as well, because a comparison such as radius < 0.0 is
  // false for a value that is not a number and would let it through. The last term ties the
  // through point to the curve type: an arc must have one and a straight wall must not.
  if (!allFinite(through.x, through.y, through.z, startRadius, endRadius) ||
      !kydbIsWithinBound(through) || startRadius < 0.0 || endRadius < 0.0 ||
      extras.through.has_value() != (curveType == QorDbWall::kArc))
    return false;
  const QorWallRecords& held = extras.records;
  const bool lists = held.overrides.isValid() && held.merges.isValid() &&
                     held.interferences.isValid() && held.bodyModifiers.isValid() &&
                     held.wallModifiers.isValid() && held.sweeps.isValid();
  // An empty slot is fine, but a filled one must hold a line of the slot's own kind: a floor line
  // in the roof slot makes the wall invalid even if the line itself is sound.
  const auto fits = [](const std::optional<QorWallCutLine>& line, int kind) {
    return !line || (line->kind() == kind && line->isValid());
  };
  return lists && fits(held.roofLine, QorWallCutLine::kRoof) &&
         fits(held.floorLine, QorWallCutLine::kFloor);
}

/// What lies at the start now lies at the end and back.
void swapEnds(QorWallExtras& held)
{
  // Swaps only what belongs to an end; the caller swaps the start and end points in the same
  // change, or the two would disagree. Radii of 2 at the start and 5 at the end become 5 and 2.
  std::swap(held.cleanupRadius[0], held.cleanupRadius[1]);
  for (int i = 0; i < held.records.overrides.count(); ++i) {
    QorWallComponentOverride& record = *held.records.overrides.at(i);
    // The override stays in its place in the list, so indexes that callers hold still name the
    // same record.
    record.end = record.end == kQorWallEnd ? kQorWallStart : kQorWallEnd;
  }
  // Roof and floor stay over the same points of the wall.
  for (std::optional<QorWallCutLine>* line : {&held.records.roofLine, &held.records.floorLine})
    if (*line)
      (*line)->reverse();
}

/// KyGeVector3d::isZeroLength under the global tolerance, inline: a call into
/// the geometry library for each wall read costs more than the test.
bool isZeroVector(const KyGeVector3d& v)
{
  return std::sqrt(v.lengthSqrd()) <= KyGeContext::gTol.equalVector();
}

} // namespace

QorWallData::QorWallData() = default;

// Read at every wall's read: the reals are tested at once, in little code.
bool QorWallData::isValid() const
{
  // Comes before the other tests, since not every comparison further down would refuse a value
  // that is not a number.
  if (!allFinite(start.x, start.y, start.z, end.x, end.y, end.z, normal.x, normal.y, normal.z,
                 width, baseHeight) ||
      !kydbIsWithinBound(start) || !kydbIsWithinBound(end))
    return false;
  const bool curve =
      (curveType == QorDbWall::kStraight || curveType == QorDbWall::kArc) && !isZeroVector(normal);
  // The limits on justification matter beyond this test: describe uses it unchecked as an index
  // into a table of four names, so a 4 let through here would read past that table.
  const bool values = width > 0.0 && baseHeight > 0.0 && justification >= 0 && justification <= 3 &&
                      (graphLinePosition == 0 || graphLinePosition == 1) &&
                      (cleanupsDisabled == 0 || cleanupsDisabled == 1);
  // A straight wall without extras needs no further look; an arc has its through point there.
  return curve && values &&
         (extras.isDefault() ? curveType == QorDbWall::kStraight
                             : areValid(extras.get(), curveType));
}

void QorWallData::keepExtras(const Aside& read)
{
  // The filed block has a middle point for either curve type, but it is kept for an arc only. Kept
  // on a straight wall, it would make areValid refuse the wall.
  const bool arc = curveType == QorDbWall::kArc;
  extras.edit([&](QorWallExtras& held) {
    held.through = arc ? std::optional(read.mid) : std::nullopt;
    held.cleanupGroupDefId = read.cleanupGroupDefId;
    held.cleanupRadius = read.cleanupRadius;
  });
}

namespace {

// Four switches, four points' and vectors' coordinates and four reals, then
// whether records follow; the style and the cleanup group.
constexpr std::size_t kBlockBytes = 5 * sizeof(std::int32_t) + 16 * sizeof(double);
// With four-byte integers and eight-byte reals the block's values take 5 * 4 + 16 * 8 = 148 bytes,
// and the two ids are counted apart. A field added to valueFields has to be added to these sizes
// too.
constexpr std::size_t kBlockIds = 2;

// Writer and reader both ask here, so the form depends on the version alone. The assertion at the
// top of the file keeps the version written today at or above the sparse one.
QorQdfBlockForm blockForm(std::int16_t version)
{
  return version >= QorWallData::kSparseBlockVersion ? QorQdfBlockForm::kSparse
                                                     : QorQdfBlockForm::kWhole;
}

} // namespace

Kymo::ErrorStatus QorWallData::qdfOutBlock(KyDbQdfFiler* filer, std::int16_t version) const
{
  // One valueFields serves both directions and so takes its fields as changeable; with a writer
  // behind it they are only read. The cast lets this const method share it, which keeps the filed
  // order the same both ways.
  auto& data = const_cast<QorWallData&>(*this);
  Aside values = aside();
  QorQdfBlockWriter<kBlockBytes, kBlockIds> block(filer);
  data.valueFields(block, values);
  QorWallExtras* held = data.extras.held();
  // Extras may be held for a radius or a through point alone. Records follow the block only if
  // some list or cut line differs from the default, and the switch tells the reader which case it
  // has.
  int hasRecords = held && !(held->records == QorWallRecords()) ? 1 : 0;
  block.integer(0, hasRecords);
  // The switch has to be in the block before it is finished, and the records come after it,
  // straight to the filer. qdfInBlock reads in this same order.
  const Kymo::ErrorStatus es = block.finish(blockForm(version));
  if (hasRecords == 0)
    return es;
  QorQdfFieldWriter writer(filer);
  recordFields(writer, held->records, version);
  return filer->filerStatus();
}

// Returns no status: a failure stays on the filer, where the caller has to look for it.
void QorWallData::qdfInBlock(KyDbQdfFiler* filer, std::int16_t version)
{
  QorQdfBlockReader<kBlockBytes>::Words words;
  QorQdfBlockReader<kBlockBytes> block(filer, blockForm(version), words);
  Aside values;
  valueFields(block, values);
  // Values read aside are put in place before the records, which go into the same extras through
  // an edit of their own.
  keepAside(values);
  int hasRecords = 0;
  block.integer(0, hasRecords);
  if (hasRecords != 0) [[unlikely]]
    qdfInRecords(filer, hasRecords, version);
}

void QorWallData::qdfInRecords(KyDbQdfFiler* filer, int hasRecords, std::int16_t version)
{
  // Zero never gets here, so anything but 1 means the stream is damaged or out of step. Failing
  // the filer now keeps the lists from being read out of bytes that are something else.
  if (hasRecords != 1) {
    qorQdfFail(filer, Kymo::eInvalidInput, "a wall's record switch is out of range");
    return;
  }
  QorQdfFieldReader reader(filer);
  extras.edit([&](QorWallExtras& held) { recordFields(reader, held.records, version); });
}

QorDbWall::QorDbWall() : QorDbGeo(true)
{
  setImp(QorImpObj::makeInPlace<QorImpGeo>(mImpPlace));
}

// Gate for the setters: apply runs only once the wall is known to be open for write, so a refused
// call leaves the data as it was. As apply reports nothing back, whatever can be refused has to be
// tested before change is called.
template <class Change> Kymo::ErrorStatus QorDbWall::change(Change&& apply)
{
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  apply();
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbWall::setLine(const KyGePoint3d& start, const KyGePoint3d& end,
                                     const KyGeVector3d& normal)
{
  // Points equal within the tolerance are refused, as they would give a baseline without
  // direction. Nothing has been written yet, so the wall keeps its old line.
  if (!kydbIsWithinBound(start) || !kydbIsWithinBound(end) || start.isEqualTo(end) ||
      !isUsableNormal(normal))
    return Kymo::eInvalidInput;
  return change([&] {
    mData.curveType = kStraight;
    mData.start = start;
    mData.end = end;
    mData.normal = normal.normal();
    // A wall that was an arc must lose its through point, since a straight wall with one is
    // invalid. The test keeps a plain wall from being given extras just to clear a point it never
    // had.
    if (!mData.extras.isDefault())
      mData.extras.edit([](QorWallExtras& held) { held.through.reset(); });
  });
}

Kymo::ErrorStatus QorDbWall::setArc(const KyGePoint3d& start, const KyGePoint3d& point,
                                    const KyGePoint3d& end, const KyGeVector3d& normal)
{
  // Only a probe: set fails if the three points fix no circle, for example when they lie on one
  // line. The wall stores the points and the given normal, not this arc.
  KyGeCircArc3d arc;
  if (!kydbIsWithinBound(start) || !kydbIsWithinBound(point) || !kydbIsWithinBound(end) ||
      !isUsableNormal(normal) || arc.set(start, point, end) != Kymo::eOk)
    return Kymo::eInvalidInput;
  return change([&] {
    mData.curveType = kArc;
    mData.start = start;
    mData.end = end;
    mData.normal = normal.normal();
    mData.extras.edit([&](QorWallExtras& held) { held.through = point; });
  });
}

// For an arc the stored through point can lie anywhere between the ends, so it is not the answer.
// On a half circle whose through point is 30 degrees from the start, halving the parameter
// interval gives the point at 90 degrees.
KyGePoint3d QorDbWall::midPoint() const
{
  if (mData.curveType == kStraight)
    return mData.mid();
  const KyGeCircArc3d arc = arcOf(mData);
  KyGeInterval interval;
  arc.getInterval(interval);
  return arc.evalPoint((interval.lowerBound() + interval.upperBound()) / 2.0);
}

double QorDbWall::length() const
{
  if (mData.curveType == kStraight)
    return mData.start.distanceTo(mData.end);
  const KyGeCircArc3d arc = arcOf(mData);
  // Radius times the swept angle, worked out by the geometry class, so the result follows the
  // curve and is not the chord between the ends.
  return arc.length(arc.startAng(), arc.endAng());
}

// Gives the baseline if the point lies on the wall's plan between its two faces and its two ends,
// otherwise null. The result is a new curve that the caller owns.
std::unique_ptr<KyDbCurve> QorDbWall::curveAtPoint(const KyGePoint3d& point) const
{
  const QorWallBaseline base = baselineGeometry();
  const double along = base.distanceAlong(point);
  KyGeVector3d off = point - base.pointAt(along);
  const KyGeVector3d normal = base.normal().normal();
  // Takes out the part along the normal, so a point high up on the wall counts like one at its
  // foot.
  off -= normal * off.dotProduct(normal);
  // The style is held open just long enough to get the two face offsets, and closed before the
  // early return below so that no path leaves it open.
  QorDbWallStyle* style = openStyle();
  const QorWallFaceOffsets faces = getFaceOffsets(style);
  closeStyle(style);
  const double tol = KyGeContext::gTol.equalPoint();
  const double across = off.dotProduct(base.leftAt(along).normal());
  // The nearest station leaves an offset square to the baseline, except past an end. With a wall
  // from (0,0,0) to (10,0,0) and the point (12,1,3), the station is 10, the offset flattened to
  // the plan is (2,1,0) and beyond is 2, so the point is off the wall. The across test takes the
  // smaller and larger offset since the faces may come in either order.
  const double beyond = std::abs(off.dotProduct(base.tangentAt(along).normal()));
  if (beyond > tol || across > std::max(faces.first, faces.second) + tol ||
      across < std::min(faces.first, faces.second) - tol)
    return nullptr;
  return baseline();
}

std::unique_ptr<KyDbCurve> QorDbWall::curveByNumber(int number) const
{
  // The baseline is the wall's one numbered curve, with number 0; other numbers give null.
  return number == 0 ? baseline() : nullptr;
}

std::unique_ptr<KyDbCurve> QorDbWall::baseline() const
{
  if (mData.curveType == kStraight)
    return std::make_unique<KyDbLine>(mData.start, mData.end);
  // The circle comes from the three points alone, so its normal is the one they define and not
  // mData.normal. The entity below gets that same normal, and its angles must be measured about
  // it.
  const KyGeCircArc3d arc = arcOf(mData);
  // The entity measures its angles from the arbitrary axis of its normal.
  const KyGeVector3d x = KyGeCircArc3d(arc.center(), arc.normal(), 1.0).refVec();
  // With x and the normal this makes a right-handed frame in the arc's plane: a point one radius
  // from the centre along y gets atan2(r, 0), a quarter turn. atan2 answers between minus pi and
  // pi, so the end angle can come out below the start angle when the arc crosses that seam.
  const KyGeVector3d y = arc.normal().crossProduct(x);
  const auto angleOf = [&](const KyGePoint3d& p) {
    const KyGeVector3d v = p - arc.center();
    return std::atan2(v.dotProduct(y), v.dotProduct(x));
  };
  return std::make_unique<KyDbArc>(arc.center(), arc.normal(), arc.radius(),
                                   angleOf(arc.startPoint()), angleOf(arc.endPoint()));
}

Kymo::ErrorStatus QorDbWall::setWidth(double width)
{
  if (!isPositive(width))
    return Kymo::eInvalidInput;
  return change([&] { mData.width = width; });
}

Kymo::ErrorStatus QorDbWall::setBaseHeight(double height)
{
  if (!isPositive(height))
    return Kymo::eInvalidInput;
  return change([&] { mData.baseHeight = height; });
}

void QorDbWall::getHeightBounds(double& bottom, double& top) const
{
  // Starts from the plain wall, 0 to the base height, and cut lines can only widen it. With a base
  // height of 3000, a roof vertex at 3600 and a floor vertex at -200 give -200 to 3600, while a
  // roof vertex at 2500 leaves the top at 3000.
  bottom = 0.0;
  top = mData.baseHeight;
  const double along = length();
  for (const auto* line : {roofLine(), floorLine()}) {
    if (!line)
      continue;
    for (const QorWallCutLine::Point& point : line->evaluate(mData.baseHeight, along)) {
      bottom = std::min(bottom, point.height);
      top = std::max(top, point.height);
    }
  }
}

Kymo::ErrorStatus QorDbWall::setJustification(int justification)
{
  if (justification < kLeft || justification > kBaseline)
    return Kymo::eInvalidInput;
  return change([&] { mData.justification = justification; });
}

Kymo::ErrorStatus QorDbWall::setGraphLinePosition(int position)
{
  if (position != 0 && position != 1)
    return Kymo::eInvalidInput;
  return change([&] { mData.graphLinePosition = position; });
}

Kymo::ErrorStatus QorDbWall::setStyleId(KyDbObjectId id)
{
  // A wall has to name a style, so null is refused here, whereas setCleanupGroupDefId takes null
  // to mean no group.
  if (id.isNull())
    return Kymo::eInvalidInput;
  // A style its sheet holds open for write is still one to take.
  if (const QorReadGuard<QorDbWallStyle> style(id); !style)
    return Kymo::eNotThatKindOfClass;
  return change([&] { mData.styleId = id; });
}

Kymo::ErrorStatus QorDbWall::setCleanupGroupDefId(KyDbObjectId id)
{
  if (!id.isNull()) {
    QorDbCleanupGroupDef* group = nullptr;
    // Opened just to prove the id names a cleanup group, and closed again before the wall changes.
    // Whatever the reason the open fails, the caller gets the same refusal.
    if (auto es = QorDbCleanupGroupDef::open(group, id, KyDbOpenMode::eForRead); es != Kymo::eOk)
      return Kymo::eNotThatKindOfClass;
    group->close();
  }
  return change(
      [&] { mData.extras.edit([&](QorWallExtras& held) { held.cleanupGroupDefId = id; }); });
}

Kymo::ErrorStatus QorDbWall::setCleanupsDisabled(bool disabled)
{
  return change([&] { mData.cleanupsDisabled = disabled ? 1 : 0; });
}

double QorDbWall::cleanupRadius(int end) const
{
  // Anything other than kQorWallEnd reads the start's radius; the setter is stricter and refuses
  // an end that is neither of the two.
  return mData.cleanupRadius()[end == kQorWallEnd ? 1 : 0];
}

Kymo::ErrorStatus QorDbWall::setCleanupRadius(int end, double radius)
{
  // Zero is allowed. The end is tested first because it is used below as an index into the pair of
  // radii.
  if ((end != kQorWallStart && end != kQorWallEnd) || !std::isfinite(radius) || radius < 0.0)
    return Kymo::eInvalidInput;
  return change([&] {
    mData.extras.edit([&](QorWallExtras& held) { held.cleanupRadius[std::size_t(end)] = radius; });
  });
}

template <class Record>
Kymo::ErrorStatus QorDbWall::addTo(ListOf<Record> list, const Record& record)
{
  // The list is named by a pointer to a member of QorWallRecords, so one body serves the record
  // types. A record is tested before it goes in, because one invalid record makes the whole wall
  // fail isValid.
  if (!record.isValid())
    return Kymo::eInvalidInput;
  return change(
      [&] { mData.extras.edit([&](QorWallExtras& held) { (held.records.*list).add(record); }); });
}

template <class Record> Kymo::ErrorStatus QorDbWall::removeFrom(ListOf<Record> list, int index)
{
  // at gives null for an index outside the list, and asking through the const records means a bad
  // index is refused before write access is sought or extras are edited.
  if (!(mData.records().*list).at(index))
    return Kymo::eInvalidIndex;
  return change(
      [&] { mData.extras.edit([&](QorWallExtras& held) { (held.records.*list).remove(index); }); });
}

// Writes an add and a remove method for one list, so a text search for a name such as addOverride
// finds no body in this file. Interferences are left out because their add and remove also keep
// one record per object and report changed references.
#define QOR_WALL_LIST_MEMBERS(NAME, MEMBER, RECORD)                                                \
  Kymo::ErrorStatus QorDbWall::add##NAME(const RECORD& record)                                     \
  {                                                                                                \
    return addTo(&QorWallRecords::MEMBER, record);                                                 \
  }                                                                                                \
  Kymo::ErrorStatus QorDbWall::remove##NAME(int index)                                             \
  {                                                                                                \
    return removeFrom(&QorWallRecords::MEMBER, index);                                             \
  }
QOR_WALL_LIST_MEMBERS(Override, overrides, QorWallComponentOverride)
QOR_WALL_LIST_MEMBERS(MergeRecord, merges, QorWallMergeRecord)

template <class Record>
Kymo::ErrorStatus QorDbWall::setIn(ListOf<Record> list, int index, const Record& record)
{
  // The index is tested before the record, so with both wrong the caller hears of the index. The
  // new record replaces the old one whole, at the same index, and the list's count and order stay.
  if (!(mData.records().*list).at(index))
    return Kymo::eInvalidIndex;
  if (!record.isValid())
    return Kymo::eInvalidInput;
  return change([&] {
    mData.extras.edit([&](QorWallExtras& held) { *(held.records.*list).at(index) = record; });
  });
}

Kymo::ErrorStatus QorDbWall::setOverride(int index, const QorWallComponentOverride& record)
{
  return setIn(&QorWallRecords::overrides, index, record);
}

Kymo::ErrorStatus QorDbWall::setBodyModifier(int index, const QorWallBodyModifier& record)
{
  return setIn(&QorWallRecords::bodyModifiers, index, record);
}

Kymo::ErrorStatus QorDbWall::setSweep(int index, const QorWallSweep& record)
{
  return setIn(&QorWallRecords::sweeps, index, record);
}
Kymo::ErrorStatus QorDbWall::setWallModifier(int index, const QorWallModifier& record)
{
  return setIn(&QorWallRecords::wallModifiers, index, record);
}
QOR_WALL_LIST_MEMBERS(BodyModifier, bodyModifiers, QorWallBodyModifier)
QOR_WALL_LIST_MEMBERS(WallModifier, wallModifiers, QorWallModifier)
QOR_WALL_LIST_MEMBERS(Sweep, sweeps, QorWallSweep)
#undef QOR_WALL_LIST_MEMBERS

Kymo::ErrorStatus QorDbWall::addInterference(const QorWallInterference& record)
{
  // Adds a record for an object the wall does not hold yet, or changes the kind of the one it has:
  // an object held as ignored and added again as subtractive leaves the count at one.
  if (!record.isValid())
    return Kymo::eInvalidInput;
  // One record per object: a second add sets its kind, so one remove frees
  // the wall of it and the object never both adds and cuts.
  const auto& records = interferences();
  for (int i = 0; i < records.count(); ++i)
    if (records.at(i)->objectId == record.objectId)
      return change([&] {
        // Only the kind changes here, not which objects the wall refers to, so this path does not
        // report changed references as the one below does.
        mData.extras.edit(
            [&](QorWallExtras& held) { held.records.interferences.at(i)->kind = record.kind; });
      });
  // References are reported as changed only after the record is in; a refused or failed add leaves
  // the list, and so the references, as they were.
  const Kymo::ErrorStatus es = addTo(&QorWallRecords::interferences, record);
  if (es == Kymo::eOk)
    setReferencesChanged();
  return es;
}

Kymo::ErrorStatus QorDbWall::removeInterference(int index)
{
  // Removes by place in the list; an index outside it comes back as eInvalidIndex from removeFrom
  // and the references are not touched.
  const Kymo::ErrorStatus es = removeFrom(&QorWallRecords::interferences, index);
  if (es == Kymo::eOk)
    setReferencesChanged();
  return es;
}

Kymo::ErrorStatus QorDbWall::removeInterferenceWith(KyDbObjectId objectId)
{
  const auto& records = interferences();
  // Looks before it writes, so asking for an object the wall does not hold returns eKeyNotFound
  // without needing the wall open for write.
  bool found = false;
  for (int i = 0; i < records.count(); ++i)
    found = found || records.at(i)->objectId == objectId;
  if (!found)
    return Kymo::eKeyNotFound;
  // Drawings filed before records were one per object may hold several.
  const Kymo::ErrorStatus es = change([&] {
    mData.extras.edit([&](QorWallExtras& held) {
      held.records.interferences.removeIf(
          [&](const QorWallInterference& record) { return record.objectId == objectId; });
    });
  });
  if (es == Kymo::eOk)
    setReferencesChanged();
  return es;
}

void QorDbWall::getReferences(QorObjReferenceMap& map) const
{
  // The base's references come first and the interfering objects are added to them. This list is
  // what setReferencesChanged speaks of, so an edit that adds or drops an interfering object has
  // to call it.
  QorDbGeo::getReferences(map);
  const auto& records = interferences();
  for (int i = 0; i < records.count(); ++i)
    map.addDisplayReference(records.at(i)->objectId);
}

// Shared by the roof and the floor: slot says where the line goes and kind what it must be. A null
// line clears the slot and brings back the default edge. The line is taken by value, so the caller
// has given it up even when it is refused.
Kymo::ErrorStatus QorDbWall::setCutLine(std::optional<QorWallCutLine> QorWallRecords::*slot,
                                        int kind, std::unique_ptr<QorWallCutLine> line)
{
  if (line && (line->kind() != kind || !line->isValid()))
    return Kymo::eInvalidInput;
  return change([&] {
    mData.extras.edit([&](QorWallExtras& held) {
      if (line)
        held.records.*slot = std::move(*line);
      else
        (held.records.*slot).reset();
    });
  });
}

Kymo::ErrorStatus QorDbWall::setRoofLine(std::unique_ptr<QorWallCutLine> line)
{
  return setCutLine(&QorWallRecords::roofLine, QorWallCutLine::kRoof, std::move(line));
}

Kymo::ErrorStatus QorDbWall::setFloorLine(std::unique_ptr<QorWallCutLine> line)
{
  return setCutLine(&QorWallRecords::floorLine, QorWallCutLine::kFloor, std::move(line));
}

namespace {

std::string endName(int end)
{
  return end == kQorWallEnd ? "end" : "start";
}

/// Where along the face a modifier's start offset counts from.
const char* referenceName(int reference)
{
  switch (reference) {
  case QorWallModifier::kFromEnd:
    return "end";
  case QorWallModifier::kFromMiddle:
    return "middle";
  default:
    return "start";
  }
}

// Kinds and operations are used unchecked as indexes into the name tables, which therefore need an
// entry for each value a valid record can have, in the order of those values.
void describeRecords(QorDesc& list, const QorWallRecords& data)
{
  static const char* const kOverrideKinds[] = {"Endcap", "Priority", "Cleanup radius"};
  for (int i = 0; i < data.overrides.count(); ++i) {
    const QorWallComponentOverride& o = *data.overrides.at(i);
    const std::string label = std::string(kOverrideKinds[o.kind]) + " override, component " +
                              std::to_string(o.componentId) + " at the " + endName(o.end);
    // An override carries one value that counts, chosen by its kind: a priority, a radius or an
    // endcap style. Only that one is listed.
    if (o.kind == QorWallComponentOverride::kPriority)
      list.addInteger(label, o.priority);
    else if (o.kind == QorWallComponentOverride::kRadius)
      list.addLength(label, o.radius);
    else
      list.addDictRecord(label, o.endcapStyleId, false);
  }
  for (int i = 0; i < data.merges.count(); ++i) {
    const QorWallMergeRecord& merge = *data.merges.at(i);
    list.addEntity("Merged with, component " + std::to_string(merge.componentId), merge.wallId);
  }
  static const char* const kInterferenceKinds[] = {"ignored", "additive", "subtractive"};
  for (int i = 0; i < data.interferences.count(); ++i) {
    const QorWallInterference& item = *data.interferences.at(i);
    list.addEntity(std::string("Interference, ") + kInterferenceKinds[item.kind], item.objectId);
  }
  static const char* const kBodyOperations[] = {"additive to its component", "subtractive",
                                                "replacing", "additive"};
  for (int i = 0; i < data.bodyModifiers.count(); ++i) {
    const QorWallBodyModifier& body = *data.bodyModifiers.at(i);
    const std::string label = "Body modifier, " + std::string(kBodyOperations[body.operation]) +
                              ", component " + std::to_string(body.componentId);
    // A modifier with its own solid is listed by its description, or as "solid" if that is empty;
    // one without is listed by the entity it refers to.
    if (body.solid.body())
      list.addText(label, body.description.empty() ? "solid" : body.description);
    else
      list.addEntity(label, body.bodyId);
  }
  for (int i = 0; i < data.wallModifiers.count(); ++i) {
    const QorWallModifier& modifier = *data.wallModifiers.at(i);
    const std::string label = "Wall modifier, component " + std::to_string(modifier.componentId);
    list.addDictRecord(label, modifier.styleId, false);
    list.addLength(label + ", start offset", modifier.startOffset);
    list.addLength(label + ", end offset", modifier.endOffset);
    list.addText(label + ", face and position",
                 std::string(modifier.edge == 0 ? "first" : "second") + " face, from the " +
                     referenceName(modifier.startReference));
    list.addLength(label + ", length", modifier.length);
    list.addLength(label + ", depth", modifier.depth);
  }
  for (int i = 0; i < data.sweeps.count(); ++i) {
    const QorWallSweep& sweep = *data.sweeps.at(i);
    const std::string label = "Sweep, component " + std::to_string(sweep.componentId);
    list.addDictRecord(label, sweep.profileId, false);
    list.addAngle(label + ", miter at the start", sweep.startMiterAngle);
    list.addAngle(label + ", miter at the end", sweep.endMiterAngle);
    list.addLength(label + ", X offset", sweep.xOffset);
    list.addLength(label + ", Y offset", sweep.yOffset);
  }
}

void describeCutLine(QorDesc& list, const char* name, const QorWallCutLine* line,
                     const QorWallData& data, double length)
{
  if (!line) {
    list.addText(name, "default");
    return;
  }
  list.addInteger(std::string(name) + " vertices", line->vertexCount());
  int index = 0;
  // The line is evaluated against the wall's present height and length, so the listed numbers are
  // where the vertices lie now and change with the wall's size.
  for (const QorWallCutLine::Point& point : line->evaluate(data.baseHeight, length)) {
    const std::string label = std::string(name) + " vertex " + std::to_string(index++);
    list.addLength(label + " along", point.along);
    list.addLength(label + " height", point.height);
  }
}

} // namespace

void QorDbWall::describe(QorDesc& list) const
{
  QorDbGeo::describe(list);
  list.addText("Segment", mData.curveType == kArc ? "arc" : "straight");
  list.addPoint3d("Start", mData.start);
  if (mData.curveType == kArc)
    list.addPoint3d("Through", mData.mid());
  list.addPoint3d("End", mData.end);
  list.addLength("Length", length());
  list.addLength("Width", mData.width);
  list.addLength("Base height", mData.baseHeight);
  static const char* const kJustifications[] = {"left", "centre", "right", "baseline"};
  // Indexed without a test: setJustification and QorWallData::isValid keep the value between 0 and
  // 3.
  list.addText("Justification", kJustifications[mData.justification]);
  list.addInteger("Graph line position", mData.graphLinePosition);
  list.addDictRecord("Style", mData.styleId, false);
  list.addDictRecord("Cleanup group", mData.cleanupGroupDefId(), false);
  list.addText("Cleanups", mData.cleanupsDisabled ? "disabled" : "enabled");
  list.addLength("Cleanup radius at the start", mData.cleanupRadius()[0]);
  list.addLength("Cleanup radius at the end", mData.cleanupRadius()[1]);
  describeRecords(list, mData.records());
  describeCutLine(list, "Roof line", roofLine(), mData, length());
  describeCutLine(list, "Floor line", floorLine(), mData, length());
}

namespace {

// True if the id can be opened for read as the given class; null, an erased object or one of
// another class gives false. The object is closed again at once, so the audit holds nothing open
// while it goes on to edit the wall.
template <class Class> bool opensAs(KyDbObjectId id)
{
  Class* object = nullptr;
  if (id.isNull() || Class::open(object, id, KyDbOpenMode::eForRead) != Kymo::eOk)
    return false;
  object->close();
  return true;
}

} // namespace

// A wall whose style, cleanup group or merged wall was lost (erased, or a
// damaged file) is reported, once: in the first of the host's two passes. A
// fix takes the drawing's standard style, no cleanup group and drops the
// merge records.
Kymo::ErrorStatus QorDbWall::audit(KyDbAuditInfo* info)
{
  if (auto es = QorDbGeo::audit(info); es != Kymo::eOk)
    return es;
  if (!info || info->pass() != 1 || !database())
    return Kymo::eOk;
  const bool styleLost = !opensAs<QorDbWallStyle>(mData.styleId);
  const KyDbObjectId group = mData.cleanupGroupDefId();
  const bool groupLost = !group.isNull() && !opensAs<QorDbCleanupGroupDef>(group);
  // Each merge record counts by itself, so two records for the same lost wall are two errors. A
  // lost style and two such records make three errors, reported on one printed line.
  int mergesLost = 0;
  const auto& merges = mData.records().merges;
  for (int i = 0; i < merges.count(); ++i)
    mergesLost += opensAs<QorDbWall>(merges.at(i)->wallId) ? 0 : 1;
  const int errors = (styleLost ? 1 : 0) + (groupLost ? 1 : 0) + mergesLost;
  if (errors == 0)
    return Kymo::eOk;
  info->errorsFound(errors);
  info->printError("Wall", "lost style, cleanup group or merged wall", "records of the drawing",
                   "Standard, none, dropped");
  // Finding and fixing are separate: without a wish to fix, or without write access, the errors
  // stay counted and the wall unchanged. This is also the write check for the edits below, which
  // do not go through change.
  if (!info->fixErrors() || assertWriteEnabled() != Kymo::eOk)
    return Kymo::eOk;
  if (QorDictWallStyle styles(database()); styleLost && styles.isValid())
    mData.styleId = styles.getStandardRecordId();
  mData.extras.edit([&](QorWallExtras& held) {
    if (groupLost)
      held.cleanupGroupDefId = KyDbObjectId();
    // Uses the test that counted the losses, so the records dropped are those that were reported.
    held.records.merges.removeIf(
        [](const QorWallMergeRecord& merge) { return !opensAs<QorDbWall>(merge.wallId); });
  });
  info->errorsFixed(errors);
  return Kymo::eOk;
}

// ---- the baseline as a curve ----

QorWallBaseline QorDbWall::baselineGeometry() const
{
  const bool arc = mData.curveType == kArc;
  // The through point is handed over for an arc only; its presence is what tells the two shapes
  // apart here.
  return QorWallBaseline(mData.start, mData.end, mData.normal,
                         arc ? std::optional(mData.mid()) : std::nullopt);
}

std::unique_ptr<KyDbCurve> QorDbWall::baseCurve(bool local) const
{
  std::unique_ptr<KyDbCurve> curve = baseline();
  // In local form the curve is carried into the wall's own coordinate system by the inverse of
  // what getEcs gives. Either way it is a new curve, and changing it does not change the wall.
  if (local) {
    KyGeMatrix3d inverse;
    getInverseEcs(inverse);
    curve->transformBy(inverse);
  }
  return curve;
}

Kymo::ErrorStatus QorDbWall::setBaseCurve(const KyDbCurve* curve, const KyGeVector3d& normal)
{
  // The wall knows two curve types, so a line and an arc are the curves it can take; others are
  // refused by class before their geometry is asked for.
  const bool line = KyDbLine::cast(curve) != nullptr;
  if (!curve || (!line && !KyDbArc::cast(curve)))
    return Kymo::eNotThatKindOfClass;
  double from = 0.0, to = 0.0;
  KyGePoint3d start, middle, end;
  // The point at half the parameter range is there to fix the circle of an arc, for which any
  // point between the ends would do; a line does not use it. The normal stored is the caller's,
  // not the curve's.
  if (curve->getStartParam(from) != Kymo::eOk || curve->getEndParam(to) != Kymo::eOk ||
      curve->getPointAtParam(from, start) != Kymo::eOk ||
      curve->getPointAtParam((from + to) / 2.0, middle) != Kymo::eOk ||
      curve->getPointAtParam(to, end) != Kymo::eOk)
    return Kymo::eInvalidInput;
  return line ? setLine(start, end, normal) : setArc(start, middle, end, normal);
}

void QorDbWall::placeBaseline(const KyGePoint3d& start, const std::optional<KyGePoint3d>& through,
                              const KyGePoint3d& end, const KyGeVector3d& normal)
{
  // Neither tests its values nor asks for write access, so it has to be called inside change with
  // values already checked. It leaves curveType alone, and a missing through point leaves the
  // extras as they are instead of clearing them.
  mData.start = start;
  mData.end = end;
  mData.normal = normal.normal();
  if (through)
    mData.extras.edit([&](QorWallExtras& held) { held.through = through; });
}

Kymo::ErrorStatus QorDbWall::getStartParam(double& param) const
{
  // The parameter is the distance along the baseline, from 0 to length(), for an arc too, where it
  // is not an angle.
  param = 0.0;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbWall::getEndParam(double& param) const
{
  param = length();
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbWall::getStartPoint(KyGePoint3d& point) const
{
  point = mData.start;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbWall::getEndPoint(KyGePoint3d& point) const
{
  point = mData.end;
  return Kymo::eOk;
}

namespace {

bool isOnBaseline(double param, double length)
{
  const double tol = KyGeContext::gTol.equalPoint();
  // Allows the point tolerance at both ends, so a length that went through some rounding is still
  // on the wall. The finite test is needed for infinity and for values that are not numbers.
  return std::isfinite(param) && param >= -tol && param <= length + tol;
}

} // namespace

Kymo::ErrorStatus QorDbWall::getPointAtParam(double param, KyGePoint3d& point) const
{
  const QorWallBaseline base = baselineGeometry();
  if (!isOnBaseline(param, base.length()))
    return Kymo::eOutOfRange;
  // A parameter accepted within the tolerance just outside the wall is pulled back, so the point
  // never lies past an end.
  point = base.pointAt(std::clamp(param, 0.0, base.length()));
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbWall::getParamAtPoint(const KyGePoint3d& point, double& param) const
{
  const QorWallBaseline base = baselineGeometry();
  const double along = base.distanceAlong(point);
  // The distance is taken in space: a point on a face or above the baseline is refused, even
  // though it has a nearest station.
  if (base.pointAt(along).distanceTo(point) > KyGeContext::gTol.equalPoint())
    return Kymo::eInvalidInput;
  param = along;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbWall::getDistAtParam(double param, double& dist) const
{
  if (!isOnBaseline(param, length()))
    return Kymo::eOutOfRange;
  // Parameter and distance are one and the same here, so the methods in both directions only test
  // the range and pass the number on.
  dist = param;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbWall::getParamAtDist(double dist, double& param) const
{
  if (!isOnBaseline(dist, length()))
    return Kymo::eOutOfRange;
  param = dist;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbWall::getFirstDeriv(double param, KyGeVector3d& deriv) const
{
  const QorWallBaseline base = baselineGeometry();
  if (!isOnBaseline(param, base.length()))
    return Kymo::eOutOfRange;
  deriv = base.tangentAt(param);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbWall::getClosestPointTo(const KyGePoint3d& given, KyGePoint3d& closest,
                                               bool extend) const
{
  const QorWallBaseline base = baselineGeometry();
  if (!kydbIsFinite(given))
    return Kymo::eInvalidInput;
  closest = base.pointAt(base.distanceAlong(given));
  // Past an end the nearest station is the end itself; with extend a straight wall is taken as an
  // endless line. For a wall from (0,0,0) to (10,0,0) and the point (14,3,0) the answer is
  // (10,0,0), or (14,0,0) with extend. An arc ignores extend.
  if (extend && !base.isArc()) {
    const KyGeVector3d along = base.tangentAt(0.0);
    closest = base.start() + along * (given - base.start()).dotProduct(along);
  }
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbWall::extend(double newParam)
{
  const QorWallBaseline base = baselineGeometry();
  const double tol = KyGeContext::gTol.equalPoint();
  if (!std::isfinite(newParam))
    return Kymo::eInvalidInput;
  // Can lengthen the wall but not shorten it: a parameter on the present baseline, tolerance
  // included, is out of range.
  if (newParam >= -tol && newParam <= base.length() + tol)
    return Kymo::eOutOfRange;
  // The sign tells which end moves. On a wall of length 10, -2 gives the span -2 to 10 and moves
  // the start, while 13 gives 0 to 13 and moves the end. In the first case openings are shifted by
  // 2, as their zero moved back by that much.
  const bool atStart = newParam < 0.0;
  const double from = atStart ? newParam : 0.0;
  const double to = atStart ? base.length() : newParam;
  // An arc must stay short of a full circle, or its ends would meet and three points would no
  // longer tell its course. With a radius of 1 the span has to stay below about 6.28.
  if (base.isArc() && to - from >= 2.0 * std::numbers::pi * base.radius() - tol)
    return Kymo::eInvalidInput;
  if (auto es = change([&] {
        // The through point is taken anew at the middle of the longer span, which keeps it between
        // the ends on the same circle.
        const std::optional<KyGePoint3d> through =
            base.isArc() ? std::optional(base.pointOnCircle((from + to) / 2.0)) : std::nullopt;
        placeBaseline(base.pointOnCircle(from), through, base.pointOnCircle(to), mData.normal);
      });
      es != Kymo::eOk)
    return es;
  // Doors and windows measured from the start stay where they stood.
  if (atStart)
    qorShiftWallOpenings(*this, -from);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbWall::extend(bool extendStart, const KyGePoint3d& toPoint)
{
  if (!kydbIsWithinBound(toPoint))
    return Kymo::eInvalidInput;
  // Turns the point into a parameter past the chosen end, negative for the start, which is the
  // sign the other extend goes by. No value means the point does not lie beyond that end, and the
  // wall stays as it is.
  const std::optional<double> at = baselineGeometry().distanceBeyond(toPoint, extendStart);
  if (!at)
    return Kymo::eInvalidInput;
  return extend(*at);
}

Kymo::ErrorStatus QorDbWall::transformBy(const KyGeMatrix3d& xform)
{
  // Uneven scaling would turn an arc into part of an ellipse, which the wall cannot hold. A
  // straight wall takes it.
  const bool uniform = xform.isUniScaledOrthonormal();
  if (xform.isSingular() || (mData.curveType == kArc && !uniform))
    return Kymo::eInvalidInput;
  KyGeVector3d normal = mData.normal;
  normal.transformBy(xform);
  if (normal.isZeroLength())
    return Kymo::eInvalidInput;
  const bool mirrored = xform.det() < 0.0;
  // Width and height follow a uniform scale only: at a scale of 2, a width of 200 becomes 400.
  // Under uneven scaling just the baseline changes and both sizes stay.
  const double factor = uniform ? xform.scale() : 1.0;
  // Works on copies, so the tests below can refuse the result while the wall still has its old
  // place.
  KyGePoint3d start = mData.start, end = mData.end, through = mData.mid();
  start.transformBy(xform);
  end.transformBy(xform);
  through.transformBy(xform);
  // Refused before anything moves: past the bound no reader takes the wall.
  if (!kydbIsWithinBound(start) || !kydbIsWithinBound(end) || !kydbIsWithinBound(through) ||
      !kydbIsWithinBound(mData.width * factor) || !kydbIsWithinBound(mData.baseHeight * factor))
    return Kymo::eOutOfRange;
  // The placement (what an anchor holds) goes with the baseline.
  if (auto es = QorDbGeo::transformBy(xform); es != Kymo::eOk)
    return es;
  if (auto es = change([&] {
        const bool arc = mData.curveType == kArc;
        // A mirror changes which side is left of the direction of travel, and swapping the ends
        // puts it right. Take a wall along +x with normal +z and left at +y: mirrored in y its
        // left face lies at -y, which is left again once the wall runs along -x. The through point
        // lies between the ends either way and needs no swap.
        if (mirrored)
          std::swap(start, end);
        placeBaseline(start, arc ? std::optional(through) : std::nullopt, end, normal);
        mData.width *= factor;
        mData.baseHeight *= factor;
        // What is tied to an end has to follow the swapped points. A wall without extras has
        // nothing to swap and is spared the edit.
        if (mirrored && !mData.extras.isDefault())
          mData.extras.edit([](QorWallExtras& held) { swapEnds(held); });
      });
      es != Kymo::eOk)
    return es;
  // The swapped ends would otherwise carry each door and window to the
  // wall's other end.
  if (mirrored)
    qorMirrorWallOpenings(*this);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbWall::deepClone(KyDbObject* owner, KyDbObject*& clone, KyDbIdMapping& idMap,
                                       bool isPrimary) const
{
  // The wall itself is cloned first. Success without a clone means there is no new wall here, so
  // its openings are not copied either.
  if (auto es = QorDbGeo::deepClone(owner, clone, idMap, isPrimary); es != Kymo::eOk || !clone)
    return es;
  // Openings are brought along by a plain copy alone; in other clone contexts this method adds
  // nothing to the base's work.
  if (idMap.deepCloneContext() != KyDb::kDcCopy)
    return Kymo::eOk;
  for (const KyDbObjectId id : qorWallOpeningIds(*this)) {
    // An opening copied earlier in this clone is filed under this wall until
    // its anchor's id is translated: it is a copy, not one to copy.
    if (!idMap.translated(id).isNull() || idMap.isClone(id))
      continue;
    // An opening that cannot be opened is left out and the copy goes on, whereas a failure while
    // cloning one ends the whole call.
    KyDbOpenGuard<KyDbEntity> opening(id, KyDbOpenMode::eForRead);
    if (!opening)
      continue;
    // The opening is cloned as not primary, because it comes along with the wall. Its copy is
    // closed here, while the wall's own clone is left to the caller.
    KyDbObject* copy = nullptr;
    if (auto es = opening->deepClone(owner, copy, idMap, false); es != Kymo::eOk)
      return es;
    if (copy)
      copy->close();
  }
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbWall::reverse()
{
  if (auto es = change([&] {
        // The normal and the through point stay, as an arc still runs over the same points. What
        // is tied to an end is swapped in the same change, so the wall is never left half turned.
        std::swap(mData.start, mData.end);
        if (!mData.extras.isDefault())
          mData.extras.edit([](QorWallExtras& held) { swapEnds(held); });
      });
      es != Kymo::eOk)
    return es;
  // The objects anchored to the wall are its reverser's to turn: turning
  // them here as well would turn each back and move it along the wall.
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbWall::moveBy(const KyGeVector3d& offset)
{
  if (!std::isfinite(offset.x) || !std::isfinite(offset.y) || !std::isfinite(offset.z))
    return Kymo::eInvalidInput;
  // Goes through transformBy to get its bound tests and to move the base's placement along with
  // the baseline.
  return transformBy(KyGeMatrix3d::translation(offset));
}

Kymo::ErrorStatus QorDbWall::applyWallDistance(double distance)
{
  if (!std::isfinite(distance))
    return Kymo::eInvalidInput;
  const QorWallBaseline base = baselineGeometry();
  // A straight wall just moves sideways, to the left for a positive distance and to the right for
  // a negative one.
  if (!base.isArc())
    return moveBy(base.leftAt(0.0) * distance);
  // An arc gets a new radius round the same centre. With a radius of 5 and a turn of 1, a distance
  // of 2 leaves 3, while a distance of 5 leaves nothing and is refused.
  if (base.radius() - base.turn() * distance <= KyGeContext::gTol.equalPoint())
    return Kymo::eInvalidInput;
  const double middle = base.length() / 2.0;
  return change([&] {
    // The three points are offset from stations on the old baseline, its start, middle and end, so
    // the new arc spans the same angle. Width and height are not scaled with the radius.
    placeBaseline(base.offsetPoint(0.0, distance), base.offsetPoint(middle, distance),
                  base.offsetPoint(base.length(), distance), mData.normal);
  });
}

Kymo::ErrorStatus QorDbWall::getClassID(GUID& classId) const
{
  classId = qorWallAutomationClass().classId();
  return Kymo::eOk;
}

void QorDbWall::getEcs(KyGeMatrix3d& ecs) const
{
  // Worked out from the baseline at each call and not stored, so it cannot fall behind a change of
  // the wall's points or normal.
  ecs = baselineGeometry().coordinateSystem();
}

void QorDbWall::getInverseEcs(KyGeMatrix3d& inverse) const
{
  inverse = baselineGeometry().inverseCoordinateSystem();
}

Kymo::ErrorStatus QorDbWall::setEcs(const KyGeMatrix3d& matrix)
{
  KyGeMatrix3d inverse;
  getInverseEcs(inverse);
  // Read from the right: the inverse takes the wall to its own coordinates, then matrix takes it
  // to the new place. If the origin is at (5,0,0) and (8,0,0) is asked for with the same axes, the
  // product is a move by 3 in x. The result is subject to all of transformBy's refusals.
  return transformBy(matrix * inverse);
}

QorDbWallStyle* QorDbWall::openStyle() const
{
  // Gives null if there is no style, it cannot be opened or it is of another class. An object of
  // another class is released here, because the caller gets no pointer to release it by. A style
  // that is returned stays open until closeStyle.
  KyDbObject* object = mData.styleId.isNull() ? nullptr : qorOpenForReading(mData.styleId);
  auto* style = QorDbWallStyle::cast(object);
  if (!style)
    qorEndReading(object);
  return style;
}

void QorDbWall::closeStyle(QorDbWallStyle* style) const
{
  qorEndReading(style);
}

void QorDbWall::getStyleEdges(const QorDbWallStyle* style, double& first, double& second) const
{
  // Without a style the wall is one plain body as wide as its width: at 200 the edges are 200 and
  // 0. A style works out both edges from the same width.
  first = style ? style->firstEdgeOffset(mData.width) : mData.width;
  second = style ? style->secondEdgeOffset(mData.width) : 0.0;
}

QorWallFaceOffsets QorDbWall::getFaceOffsets(const QorDbWallStyle* style) const
{
  // The edges say how thick the wall is, and the justification then places them relative to the
  // baseline. The style may be null, and opening and closing it is the caller's part, as in
  // curveAtPoint.
  double first = 0.0, second = 0.0;
  getStyleEdges(style, first, second);
  return qorWallFaceOffsets(mData.justification, first, second);
}
