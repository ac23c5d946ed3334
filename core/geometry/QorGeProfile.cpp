// QorGeProfile.cpp - rings, extents, measures, classification, validity
// and filing of profiles.
#include "QorGeProfile.h"

#include <cmath>

#include "KyDbDxfFiler.h"
#include "KyDbQdfFiler.h"
#include "KyGiData.h"
#include "KyRxHost.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"
#include "QorCoreTexts.h"
#include "QorDbObject.h"
#include "QorDesc.h"
#include "QorFilingConvention.h"
#include "QorGeExtents.h"
#include "QorGeFiling.h"
#include "QorGePoints.h"
#include "QorGeTolerance.h"
#include "QorScaleInfo.h"
#include "QorStreamKymo.h"

// Keeps a list of rings that together bound a region, and measures, classifies, checks, draws and
// files that region. The rings live in mRings; the box around them is cached in mUpperLeft and
// mLowerRight, and bit 0 of mFlags says that it must be rebuilt. Changes to the ring list and
// edits through forEachRing call setStale, and getExtents rebuilds the box when next asked. Code
// that needs the box, such as classifyPoint and scaleToSize, therefore goes through getExtents and
// does not read the corners directly.
KYRX_DEFINE_MEMBERS(QorGeProfile, QorImpObj, QorGeProfile::kCurrentVersion,
                    []() -> KyRxObject* { return new QorGeProfile; })
QOR_CLASS_INFO(QorGeProfile, QorImpObj, gQorCoreModule, -1, -1);

namespace {
constexpr char kRingsName[] = "QORGERINGS";
// dxfOutFields writes the flag word under this group and dxfInFields recognises it by the same
// number, so the two must stay in step.
constexpr int kProfileFlagsGroup = 70;
constexpr unsigned kRingCountLabel = 14070;
} // namespace

QorGeProfile::QorGeProfile()
{
  mRings.setName(kRingsName);
  mRings.setParentImp(this);
}

QorGeProfile::~QorGeProfile() = default;

QorGeRing* QorGeProfile::ringAt(int index)
{
  // The cast is unchecked and relies on the array holding nothing but rings. addRing accepts no
  // other type, and both readers drop whatever else they find.
  return index >= 0 && index < numRings() ? static_cast<QorGeRing*>(mRings.at(index)) : nullptr;
}

const QorGeRing* QorGeProfile::ringAt(int index) const
{
  return index >= 0 && index < numRings() ? static_cast<const QorGeRing*>(mRings.at(index))
                                          : nullptr;
}

Kymo::ErrorStatus QorGeProfile::addRing(std::unique_ptr<QorGeRing> ring)
{
  if (!ring)
    return Kymo::eInvalidInput;
  mRings.append(std::move(ring));
  setStale();
  return Kymo::eOk;
}

std::unique_ptr<QorGeRing> QorGeProfile::removeRing(int index)
{
  // takeRings uses the null for a missing ring as the end of its loop.
  if (!ringAt(index) || assertWriteEnabled() != Kymo::eOk)
    return nullptr;
  setStale();
  std::unique_ptr<QorGeRing> ring(static_cast<QorGeRing*>(mRings.detachAt(index).release()));
  // The caller owns the ring from here on and may keep it longer than the profile, so it must not
  // go on pointing to this parent.
  ring->setParentImp(nullptr);
  return ring;
}

Kymo::ErrorStatus QorGeProfile::removeRingAt(int index)
{
  // The index is tested first, so a bad one gives eInvalidIndex even when the profile can't be
  // written.
  if (!ringAt(index))
    return Kymo::eInvalidIndex;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  setStale();
  return mRings.removeAt(index);
}

Kymo::ErrorStatus QorGeProfile::deleteRings()
{
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  setStale();
  return mRings.removeAll();
}

int QorGeProfile::indexOfRing(const QorGeRing* ring) const
{
  // Compares addresses, not shapes: an equal copy of a ring is not found.
  for (int i = 0; i < numRings(); ++i)
    if (ringAt(i) == ring)
      return i;
  return -1;
}

Kymo::ErrorStatus QorGeProfile::appendRingCopies(const QorGeProfile& other)
{
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  // clone returns a plain pointer, so the unique_ptr takes ownership at once; the other profile
  // keeps its own rings.
  for (int i = 0; i < other.numRings(); ++i)
    mRings.append(std::unique_ptr<QorImpObj>(static_cast<QorImpObj*>(other.ringAt(i)->clone())));
  setStale();
  return Kymo::eOk;
}

Kymo::ErrorStatus QorGeProfile::takeRings(QorGeProfile& other)
{
  // Without this test the loop below would take the first ring off and append it again without
  // end.
  if (&other == this)
    return Kymo::eOk;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  // Taking the front ring each time keeps the rings in their order. addRing marks this profile
  // stale and removeRing the other one.
  while (auto ring = other.removeRing(0))
    addRing(std::move(ring));
  return Kymo::eOk;
}

void QorGeProfile::updateCache() const
{
  for (int i = 0; i < numRings(); ++i) {
    KyGePoint2d upperLeft, lowerRight;
    ringAt(i)->getExtents(upperLeft, lowerRight);
    // The first ring replaces the old corners outright; merging with them would keep a box that
    // the rings may have shrunk away from.
    if (i == 0) {
      mUpperLeft = upperLeft;
      mLowerRight = lowerRight;
      continue;
    }
    // y grows upwards, so the upper left corner takes the smallest x and the largest y. Boxes
    // (0,5)-(4,0) and (2,8)-(9,3) join to (0,8)-(9,0).
    mUpperLeft =
        KyGePoint2d(std::min(mUpperLeft.x, upperLeft.x), std::max(mUpperLeft.y, upperLeft.y));
    mLowerRight =
        KyGePoint2d(std::max(mLowerRight.x, lowerRight.x), std::min(mLowerRight.y, lowerRight.y));
  }
  // Clears only the stale bit; the other flags are filed with the profile and must survive.
  mFlags &= static_cast<std::uint16_t>(~1u);
}

void QorGeProfile::getExtents(KyGePoint2d& upperLeft, KyGePoint2d& lowerRight) const
{
  if (mFlags & 1)
    updateCache();
  upperLeft = mUpperLeft;
  lowerRight = mLowerRight;
}

// Shared frame for edits of the whole profile: write access is checked before the first ring is
// touched, and the extents are marked stale once after the last.
template <class Change> Kymo::ErrorStatus QorGeProfile::forEachRing(Change change)
{
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  for (int i = 0; i < numRings(); ++i)
    change(*ringAt(i));
  setStale();
  return Kymo::eOk;
}

Kymo::ErrorStatus QorGeProfile::transformBy(const KyGeMatrix3d& matrix)
{
  return forEachRing([&](QorGeRing& ring) { ring.transformBy(matrix); });
}

Kymo::ErrorStatus QorGeProfile::transformBy2d(const KyGeMatrix2d& matrix)
{
  return forEachRing([&](QorGeRing& ring) { ring.transformBy2d(matrix); });
}

Kymo::ErrorStatus QorGeProfile::translateBy(const KyGeVector2d& offset)
{
  return forEachRing([&](QorGeRing& ring) { ring.translateBy(offset); });
}

Kymo::ErrorStatus QorGeProfile::scaleBy(const QorScaleInfo& info)
{
  if (auto es = QorImpObj::scaleBy(info); es != Kymo::eOk)
    return es;
  // The base class has already handled the scale info; the two-factor overload then scales the
  // rings and does the write check.
  return scaleBy(info.scale.sx, info.scale.sy);
}

Kymo::ErrorStatus QorGeProfile::scaleBy(double xFactor, double yFactor)
{
  return forEachRing([&](QorGeRing& ring) { ring.scaleBy(xFactor, yFactor); });
}

Kymo::ErrorStatus QorGeProfile::mergeSegments()
{
  return forEachRing([](QorGeRing& ring) { ring.mergeSegments(); });
}

Kymo::ErrorStatus QorGeProfile::setStartNearest(const KyGePoint2d& point)
{
  return forEachRing([&](QorGeRing& ring) { ring.rotateStartTo(point); });
}

void QorGeProfile::normalizeRingStarts()
{
  for (int i = 0; i < numRings(); ++i)
    ringAt(i)->rotateStartToUpperLeft();
}

int QorGeProfile::countGaps(bool join)
{
  int gaps = 0;
  for (int i = 0; i < numRings(); ++i)
    gaps += ringAt(i)->closeGaps(join);
  return gaps;
}

Kymo::ErrorStatus QorGeProfile::scaleToSize(double width, double height)
{
  KyGePoint2d upperLeft, lowerRight;
  getExtents(upperLeft, lowerRight);
  const double e = KyGeContext::gTol.equalPoint();
  const double w = lowerRight.x - upperLeft.x, h = upperLeft.y - lowerRight.y;
  // A flat profile has no size to scale from: inf and NaN would follow.
  if (numRings() == 0 || w <= e || h <= e || !std::isfinite(width / w) ||
      !std::isfinite(height / h))
    return Kymo::eInvalidInput;
  // A profile 4 wide and 2 high brought to 8 by 3 gets the factors 2 and 1.5. The finite test
  // above also turns away a requested size that is itself infinite or NaN.
  return scaleBy(width / w, height / h);
}

double QorGeProfile::area() const
{
  double sum = 0.0;
  for (int i = 0; i < numRings(); ++i)
    sum += ringAt(i)->area();
  return sum;
}

double QorGeProfile::perimeter() const
{
  // Holes add to the sum as well: a 4 by 4 square with a 1 by 1 hole gives 16 + 4 = 20.
  double sum = 0.0;
  for (int i = 0; i < numRings(); ++i)
    sum += ringAt(i)->length();
  return sum;
}

KyGePoint2d QorGeProfile::averageRingCentroid() const
{
  // Avoids dividing by zero rings.
  if (numRings() == 0)
    return KyGePoint2d::kOrigin;
  double x = 0.0, y = 0.0;
  for (int i = 0; i < numRings(); ++i) {
    x += ringAt(i)->centroid().x;
    y += ringAt(i)->centroid().y;
  }
  // Each ring weighs the same whatever its size: centroids (0,0) and (4,2) give (2,1), even if one
  // ring is far larger.
  return KyGePoint2d(x / numRings(), y / numRings());
}

void QorGeProfile::getClosestSegment(const KyGePoint2d& point, int& ring, int& segment,
                                     double& param) const
{
  // The outputs are written only when a ring with segments is found, so callers should preset them
  // to tell that case apart.
  double best = 1e300;
  for (int i = 0; i < numRings(); ++i) {
    const QorGeRing& r = *ringAt(i);
    if (r.numSegments() == 0)
      continue;
    int index = 0;
    double at = 0.0;
    r.getClosestSegment(point, index, at);
    const double distance = r.segmentAt(index)->distanceTo(point);
    // Strictly less, so of two equally near rings the earlier one is kept.
    if (distance < best) {
      best = distance;
      ring = i;
      segment = index;
      param = at;
    }
  }
}

int QorGeProfile::getVertices(std::vector<std::unique_ptr<QorGeCompCurve2dVertex>>& vertices)
{
  for (int i = 0; i < numRings(); ++i)
    ringAt(i)->getVertices(vertices);
  // This is the size of the whole vector, including entries it held before the call.
  return static_cast<int>(vertices.size());
}

bool QorGeProfile::matchRingShapes(const QorGeProfile& other, std::vector<int>& shifts) const
{
  if (numRings() != other.numRings())
    return false;
  for (int i = 0; i < numRings(); ++i) {
    int shift = 0;
    if (!ringAt(i)->matchSegmentKinds(*other.ringAt(i), shift))
      return false;
    // Rings are compared pairwise by index, and shifts is not emptied first. After a false result
    // it may hold the shifts of the rings that matched before the failure.
    shifts.push_back(shift);
  }
  return true;
}

void QorGeProfile::assignPositions(int scheme)
{
  // Every ring is placed against the box of the whole profile, not its own.
  KyGePoint2d upperLeft, lowerRight;
  getExtents(upperLeft, lowerRight);
  for (int i = 0; i < numRings(); ++i)
    ringAt(i)->assignPositionsInBox(upperLeft, lowerRight, scheme, false);
}

void QorGeProfile::replacePosition(int from, int to)
{
  if (from == to)
    return;
  for (int i = 0; i < numRings(); ++i)
    ringAt(i)->replacePosition(from, to);
}

void QorGeProfile::convertPositions(int fromScheme, int toScheme)
{
  if (fromScheme == toScheme)
    return;
  for (int i = 0; i < numRings(); ++i)
    ringAt(i)->convertPositions(fromScheme, toScheme);
}

void QorGeProfile::swapPositions()
{
  for (int i = 0; i < numRings(); ++i)
    ringAt(i)->swapPositions();
}

int QorGeProfile::classifyPoint(const KyGePoint2d& point) const
{
  KyGePoint2d upperLeft, lowerRight;
  getExtents(upperLeft, lowerRight);
  // The cache holds the upper left and lower right corners, while the box is built from lower left
  // and upper right: (0,8) and (9,0) become (0,0) and (9,8).
  const QorGeExtents2d box(KyGePoint2d(upperLeft.x, lowerRight.y),
                           KyGePoint2d(lowerRight.x, upperLeft.y));
  // Cheap way out before the rings are examined. The ring count is tested too because updateCache
  // leaves the corners as they were when there are no rings.
  if (numRings() == 0 || !box.overlaps(QorGeExtents2d(point, point)))
    return kOutside;
  bool inside = false;
  for (int i = 0; i < numRings(); ++i) {
    const int code = ringAt(i)->classifyPoint(point);
    // A boundary hit ends the search, whatever the remaining rings would say. The ring's code is
    // passed on unchanged, so the boundary constants of ring and profile must have equal values.
    if (code == QorGeRing::kOnCcwBoundary || code == QorGeRing::kOnCwBoundary)
      return code;
    // Even-odd count: a point in an outer ring is inside, one also in a hole flips back to
    // outside, and one on an island within that hole flips to inside again. Ring direction plays
    // no part.
    if (code == QorGeRing::kInside)
      inside = !inside;
  }
  return inside ? kInside : kOutside;
}

int QorGeProfile::ringRelation(const QorGeRing& ring) const
{
  int ccw = 0, cw = 0;
  for (int i = 0; i < ring.numSegments(); ++i) {
    // Each segment is judged by its midpoint alone, and the first midpoint off the boundary
    // settles the answer.
    const int code = classifyPoint(ring.segmentAt(i)->midPoint());
    if (code == kInside)
      return kRingInside;
    if (code == kOutside)
      return kRingOutside;
    (code == kOnCcwBoundary ? ccw : cw)++;
  }
  // Reached only when no midpoint was strictly inside or outside. Four on counter-clockwise
  // boundaries give kOnCcwBoundaries; three on those and one on a clockwise boundary count as
  // kRingOutside.
  if (ccw == 0)
    return kOnCwBoundaries;
  return cw == 0 ? kOnCcwBoundaries : kRingOutside;
}

bool QorGeProfile::isSimpleRing(const QorGeRing& ring) const
{
  // The self-intersection test stands last, so it runs only for rings that pass the others.
  return ring.numSegments() > 1 && ring.isContinuous() && ring.isClosed() &&
         !ring.isSelfIntersecting();
}

bool QorGeProfile::isValid(bool strict) const
{
  for (int i = 0; i < numRings(); ++i) {
    const QorGeRing& ring = *ringAt(i);
    // The loose check asks for closed rings that don't cross themselves; the strict one also wants
    // continuity and at least two segments. A profile without rings passes both.
    if (strict ? !isSimpleRing(ring) : ring.isSelfIntersecting() || !ring.isClosed())
      return false;
  }
  return !ringsCross();
}

bool QorGeProfile::ringsCross() const
{
  for (int i = 0; i < numRings(); ++i)
    for (int j = i + 1; j < numRings(); ++j) {
      // Starting j after i visits each pair once: three rings give 0-1, 0-2 and 1-2. The points
      // are scratch, and the extents test spares distant pairs the curve intersection.
      std::vector<KyGePoint2d> points;
      if (ringAt(i)->extents().overlaps(ringAt(j)->extents()) &&
          ringAt(i)->intersectWithCurve(*ringAt(j), points))
        return true;
    }
  return false;
}

void QorGeProfile::list() const
{
  kyutPrintf("\nProfile with %d rings", numRings());
  for (int i = 0; i < numRings(); ++i)
    ringAt(i)->dump();
}

void QorGeProfile::describe(QorDesc& list) const
{
  QorImpObj::describe(list);
  list.addInteger(qorCoreLabel(kRingCountLabel, "Rings"), numRings());
  for (int i = 0; i < numRings(); ++i)
    ringAt(i)->describe(list);
}

Kymo::ErrorStatus QorGeProfile::draw(QorStreamKymo& stream) const
{
  Kymo::ErrorStatus status = Kymo::eOk;
  for (int i = 0; i < numRings(); ++i)
    status = ringAt(i)->draw(stream);
  return status;
}

void QorGeProfile::getShellLoops(const QorGeSampleRequest& settings,
                                 std::vector<KyGePoint3d>& vertices,
                                 std::vector<std::int32_t>& faces) const
{
  for (int i = 0; i < numRings(); ++i) {
    const QorGeRing& ring = *ringAt(i);
    // A face list can't open with a hole.
    if (faces.empty() && ring.isClockwise())
      continue;
    // A fresh request for each ring takes over only the two limits, so points from the previous
    // ring or from the caller's settings don't mix in.
    QorGeSampleRequest request;
    request.deviation = settings.deviation;
    request.maximumFacets = settings.maximumFacets;
    ring.getSamplePoints(request);
    auto& points = request.points;
    // A shell face closes itself, so a last sample that repeats the first would add an edge of no
    // length.
    if (points.size() > 1 && points.back().isEqualTo(points.front()))
      points.pop_back();
    if (points.empty())
      continue;
    const auto count = static_cast<std::int32_t>(points.size());
    // Each loop is its vertex count followed by its indices, and a negative count marks a hole.
    // With empty outputs, a counter-clockwise triangle and then a clockwise square give 3, 0, 1,
    // 2, -4, 3, 4, 5, 6.
    faces.push_back(ring.isClockwise() ? -count : count);
    for (const KyGePoint2d& p : points) {
      // The index is read before the vertex is appended, so it names the new vertex even when the
      // list already had entries.
      faces.push_back(static_cast<std::int32_t>(vertices.size()));
      vertices.push_back(qorToPoint3d(p));
    }
  }
}

void QorGeProfile::drawShell(QorStreamKymo& stream, int visibility) const
{
  std::vector<KyGePoint3d> vertices;
  std::vector<std::int32_t> faces;
  getShellLoops(QorGeSampleRequest(), vertices, faces);
  if (vertices.empty())
    return;
  const auto vertexCount = static_cast<std::uint32_t>(vertices.size());
  const auto faceListSize = static_cast<std::uint32_t>(faces.size());
  // Visibility 1 needs no edge data, so the shell is drawn without it.
  if (visibility == 1) {
    stream.shell(vertexCount, vertices.data(), faceListSize, faces.data());
    return;
  }
  // A loop of n vertices has n edges, so the vertex count is also the edge count. The edge data is
  // given only the address of these flags, so they must live until the shell call.
  const std::vector<std::uint8_t> flags(vertices.size(), static_cast<std::uint8_t>(visibility));
  KyGiEdgeData edges;
  edges.setVisibility(flags.data());
  stream.shell(vertexCount, vertices.data(), faceListSize, faces.data(), &edges);
}

// Of rings with equal area the earliest goes. False means that the profile was empty or the
// removal was refused.
bool qorRemoveSmallestRing(QorGeProfile& profile)
{
  if (profile.numRings() == 0)
    return false;
  int smallest = 0;
  for (int i = 1; i < profile.numRings(); ++i)
    if (profile.ringAt(i)->area() < profile.ringAt(smallest)->area())
      smallest = i;
  return profile.removeRingAt(smallest) == Kymo::eOk;
}

Kymo::ErrorStatus QorGeProfile::copyFrom(const KyRxObject* other)
{
  if (auto es = QorImpObj::copyFrom(other); es != Kymo::eOk)
    return es;
  const auto* source = QorGeProfile::cast(other);
  if (!source)
    return Kymo::eInvalidInput;
  mRings.removeAll();
  for (int i = 0; i < source->numRings(); ++i)
    mRings.append(std::unique_ptr<QorImpObj>(static_cast<QorImpObj*>(source->ringAt(i)->clone())));
  // Flags and corners are copied together, so the cached box keeps its meaning: a stale source
  // gives a stale copy, and a current box needs no rebuild.
  mFlags = source->mFlags;
  mUpperLeft = source->mUpperLeft;
  mLowerRight = source->mLowerRight;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorGeProfile::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = QorImpObj::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  filer->writeInt16(kCurrentVersion);
  // The reader depends on this order: base data, version, rings, then flags.
  mRings.qdfOutFields(filer);
  filer->writeUInt16(mFlags);
  return filer->filerStatus();
}

Kymo::ErrorStatus QorGeProfile::qdfInFields(KyDbQdfFiler* filer)
{
  QorQdfInFieldsGuard guard(filer, this, QorGeProfile::desc());
  if (auto es = QorImpObj::qdfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = 0;
  if (auto es = qorQdfInVersion(filer, kCurrentVersion, version); es != Kymo::eOk)
    return es;
  setVersion(version);
  qorQdfSkipLegacyBoolean(filer, version);
  mRings.qdfInFields(filer);
  // Only rings belong in the array: a damaged record keeps none of anything else.
  for (int i = numRings() - 1; i >= 0; --i)
    if (!QorGeRing::cast(mRings.at(i)))
      mRings.removeAt(i);
  filer->readUInt16(&mFlags);
  // Comes after the flags are read, because the read replaces the whole word, including the stale
  // bit as it was when filed.
  setStale();
  return filer->filerStatus();
}

Kymo::ErrorStatus QorGeProfile::dxfOutFields(KyDbDxfFiler* filer) const
{
  if (qorIsDxfFileFiler(filer))
    return Kymo::eNotImplemented;
  if (auto es = QorImpObj::dxfOutFields(filer); es != Kymo::eOk)
    return es;
  qorDxfOutVersion(filer, "QorGeProfile", kCurrentVersion);
  mRings.dxfOutSubObjects(filer);
  // The group holds a signed 16-bit value, and the reader's cast back restores the bits: 0x8001 is
  // written as -32767 and read as 32769.
  filer->writeInt16(kProfileFlagsGroup, static_cast<std::int16_t>(mFlags));
  return filer->filerStatus();
}

Kymo::ErrorStatus QorGeProfile::dxfInFields(KyDbDxfFiler* filer)
{
  if (qorIsDxfFileFiler(filer))
    return qorDxfRefuseFileFiler(filer);
  if (auto es = QorImpObj::dxfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = kCurrentVersion;
  if (auto es = qorDxfInVersion(filer, "QorGeProfile", kCurrentVersion, version); es != Kymo::eOk)
    return es;
  setVersion(version);
  // Items are told apart by what they are, so flags and rings may come in either order. False
  // reports an item that belongs to neither.
  const auto es = qorGeDxfReadGroups(filer, [&](const KyDbDxfItem& item) {
    if (item.code == kProfileFlagsGroup)
      mFlags = static_cast<std::uint16_t>(item.asInt());
    else if (mRings.isDxfBracketStart(item))
      mRings.dxfInSubObjects(filer);
    else
      return false;
    return true;
  });
  // Runs from the back so that a removal doesn't shift an entry not yet tested. ringAt casts
  // without checking, so nothing but rings may stay.
  for (int i = numRings() - 1; i >= 0; --i)
    if (!QorGeRing::cast(mRings.at(i)))
      mRings.removeAt(i);
  setStale();
  // Returned only after the clean-up, so even a failed read leaves an array of rings alone and
  // extents marked for rebuilding.
  return es;
}
