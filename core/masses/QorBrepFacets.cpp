// QorBrepFacets.cpp - the facet mesh: building it from a body, stitching it
// into one, and its checked filing.
#include "QorBrepFacets.h"

#include <algorithm>
#include <limits>
#include <unordered_map>

#include "FormixBody.h"
#include "FormixErrors.h"
#include "FormixTopology.h"
#include "KyDbDxfFiler.h"
#include "KyDbObject.h"
#include "KyDbOcs.h"
#include "KyDbQdfFiler.h"
#include "KyGeBoundBlock3d.h"
#include "KyGeVector3d.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"
#include "QorDbObject.h"
#include "QorFilingConvention.h"
#include "QorModelerDiagnostics.h"
#include "QorTextUtils.h"

// Holds a mesh as a point list, a flat face list of counts each followed by zero-based point
// indices, and optional flags, one per index, where 0 hides the edge starting there. setFromBody
// copies the body's vertices and has ShellFaceCallback turn each triangulated face into signed
// one-based numbers, which addFace decodes into the lists. buildBody goes the other way, making
// and stitching one face per count. Both filers carry the same three lists, and isWellFormed
// checks them after reading and before a body is built.
KYRX_DEFINE_MEMBERS(QorBrepFacets, QorImpObj, QorBrepFacets::kCurrentVersion,
                    []() -> KyRxObject* { return new QorBrepFacets; })
QOR_CLASS_INFO(QorBrepFacets, QorImpObj, gQorCoreModule, -1, -1);

namespace {
// In DXF no counts are written, so these codes alone tell points, face entries and flags apart;
// the writer and the reader must agree on them.
constexpr int kPointGroup = 14;
constexpr int kEntryGroup = 63;
constexpr int kFlagGroup = 280;
constexpr const char* kMalformed = "The facet record's faces don't fit its points.";
constexpr const char* kTooLarge = "The facet mesh is too large for its record.";

/// Calls f with each face's position in the list and its count; stops at a
/// count that runs past the list.
template <class F> void forFaces(const std::vector<std::int32_t>& list, F f)
{
  // A last count that runs past the end still reaches f before the loop stops, so f must limit its
  // own reads or be called on a list already checked. A negative count stops the walk, as it could
  // step backwards.
  for (std::size_t at = 0; at < list.size(); at += std::size_t(list[at]) + 1) {
    if (list[at] < 0)
      return;
    f(at, list[at]);
  }
}

/// Each vertex's 1-based number in list order.
std::unordered_map<const Formix::Vertex*, int> vertexNumbers(const Formix::Body& body, int first)
{
  std::unordered_map<const Formix::Vertex*, int> numbers;
  const Formix::Vertex* start = body.vertexList();
  // With first = 8, the points already in the mesh, the body's vertices become 9, 10 and so on.
  // The numbers follow the vertex list, as the points added by setFromBody do, so number n stands
  // for point n - 1.
  int number = first;
  for (const Formix::Vertex* v = start; v;) {
    numbers.emplace(v, ++number);
    v = v->next();
    if (v == start)
      break;
  }
  return numbers;
}

bool fitsInt16(std::int32_t value)
{
  return value >= std::numeric_limits<std::int16_t>::min() &&
         value <= std::numeric_limits<std::int16_t>::max();
}
} // namespace

ShellFaceCallback::ShellFaceCallback(QorBrepFacets& facets,
                                     std::unordered_map<const Formix::Vertex*, int> numbers)
    : mFacets(facets), mNumbers(std::move(numbers))
{
}

void ShellFaceCallback::outputTriangle(Formix::Edge* const* edges, int count)
{
  std::int32_t numbers[4] = {};
  const bool allHidden = edges[0]->color() == -1;
  for (int i = 0; i < count && i < 4; ++i) {
    const auto found = mNumbers.find(edges[i]->vertex());
    numbers[i] = found == mNumbers.end() ? 0 : found->second;
    // A side belongs to the face's outline only when the edge after this one in the loop starts
    // the triangle's next side. Otherwise it is a diagonal made by the triangulation, and its
    // number is negated to hide it, as for bridges.
    const bool edgeOfFace = edges[i]->next() == edges[(i + 1) % count];
    if (!edgeOfFace || edges[i]->isBridge() || allHidden)
      numbers[i] = -numbers[i];
  }
  mFacets.addFace(numbers[0], numbers[1], numbers[2], count == 4 ? numbers[3] : 0);
}

QorBrepFacets::QorBrepFacets() = default;

QorBrepFacets::QorBrepFacets(const Formix::Body& body)
{
  setFromBody(body, false);
}

QorBrepFacets::~QorBrepFacets() = default;

void QorBrepFacets::addFace(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d)
{
  // A fourth number of 0 means a triangle, which is possible because vertex numbers start at 1.
  mFaceList.push_back(d == 0 ? 3 : 4);
  for (std::int32_t v : {a, b, c, d})
    addFaceVertex(v);
}

void QorBrepFacets::addFaceVertex(std::int32_t v)
{
  // Zero fills the unused fourth place. Numbers are one-based so that the sign can carry the flag,
  // which an index of 0 could not.
  if (v == 0)
    return;
  if (v > 0) {
    mFaceList.push_back(v - 1);
    // While the vector is null every entry counts as visible, so a visible one needs no record
    // until something is hidden.
    if (mVisibility)
      mVisibility->push_back(1);
    return;
  }
  mFaceList.push_back(-v - 1);
  if (!mVisibility)
    mVisibility = std::make_unique<VisibilityVector>(vertexEntryCount() - 1, 1);
  mVisibility->push_back(0);
}

int QorBrepFacets::faceCount() const
{
  int faces = 0;
  forFaces(mFaceList, [&](std::size_t, int) { ++faces; });
  return faces;
}

int QorBrepFacets::vertexEntryCount() const
{
  int entries = 0;
  forFaces(mFaceList, [&](std::size_t at, int count) {
    // addFaceVertex asks for this total while a face is half written, so a face counts only the
    // entries it has so far.
    entries += std::min<std::size_t>(count, mFaceList.size() - at - 1);
  });
  return entries;
}

bool QorBrepFacets::isWellFormed() const
{
  // The modeller welds points on a grid of integers: a point past the bound overflows it.
  if (!std::ranges::all_of(mPoints, [](const KyGePoint3d& p) { return kydbIsWithinBound(p); }))
    return false;
  // Each count must leave room for its indices. The list 3, 0, 1, 2 passes with three points; 3,
  // 0, 1 fails, since 3 is more than the 2 entries left. An empty list is well formed.
  std::size_t at = 0;
  while (at < mFaceList.size()) {
    const std::int32_t count = mFaceList[at];
    if (count < 3 || std::size_t(count) > mFaceList.size() - at - 1)
      return false;
    for (std::int32_t k = 1; k <= count; ++k) {
      const std::int32_t index = mFaceList[at + k];
      if (index < 0 || std::size_t(index) >= mPoints.size())
        return false;
    }
    at += std::size_t(count) + 1;
  }
  return true;
}

bool QorBrepFacets::setFromBody(const Formix::Body& body, bool append)
{
  // The refusal comes before anything is cleared, so a body that can't be used leaves the mesh as
  // it was.
  if (body.isNull() || body.isNegated() || !body.isValid())
    return false;
  if (!append) {
    mPoints.clear();
    mFaceList.clear();
    mVisibility.reset();
  }
  // Taken before the new points go in, this is the offset that makes appended faces refer to their
  // own points and not to earlier ones.
  const int first = static_cast<int>(mPoints.size());
  const Formix::Vertex* start = body.vertexList();
  for (const Formix::Vertex* v = start; v;) {
    const Formix::Point3d& p = v->point();
    mPoints.emplace_back(p.x, p.y, p.z);
    v = v->next();
    if (v == start)
      break;
  }
  ShellFaceCallback callback(*this, vertexNumbers(body, first));
  const Formix::Face* firstFace = body.faceList();
  for (const Formix::Face* f = firstFace; f;) {
    try {
      // An error is reported and the walk goes on, so one face that can't be triangulated doesn't
      // cost the others.
      f->triangulate(callback, 1);
    } catch (Formix::ErrorCode code) {
      qorReportModelerError(code);
    }
    f = f->next();
    if (f == firstFace)
      break;
  }
  return true;
}

bool QorBrepFacets::buildBody(Formix::Body& body) const
{
  // The body is emptied before the mesh is checked, so each failure hands back an empty body and
  // not its former content.
  body.init(true);
  if (!isWellFormed())
    return false;
  try {
    std::vector<Formix::Point3d> loop;
    // Indices are used unchecked here, which the test above allows. Hidden edges play no part:
    // each face becomes a loop of its points whatever its flags.
    forFaces(mFaceList, [&](std::size_t at, int count) {
      loop.clear();
      for (int k = 1; k <= count; ++k) {
        const KyGePoint3d& p = mPoints[mFaceList[at + k]];
        loop.emplace_back(p.x, p.y, p.z);
      }
      // Faces belong to the body they are made on.
      new Formix::Face(&body, loop.data(), count, 0, false);
    });
    body.stitchFaces(true, true, true);
    body.setColor(0);
    body.setAEFAndBEFFlags();
    // Validity is judged after the stitching, and coplanar parts are merged only in a body that
    // passed.
    if (!body.isValid()) {
      body.init(true);
      return false;
    }
    body.mergeCoplanarEntities();
    return true;
  } catch (Formix::ErrorCode code) {
    qorReportModelerError(code);
    body.init(true);
    return false;
  }
}

Kymo::ErrorStatus QorBrepFacets::getExtents(KyGeBoundBlock3d& extents) const
{
  // Without points the extents are left untouched, and the answer is still eOk.
  if (mPoints.empty())
    return Kymo::eOk;
  // Starting from a real point rather than from zero keeps the origin out of the box when the mesh
  // lies away from it.
  KyGePoint3d low = mPoints.front(), high = mPoints.front();
  for (const KyGePoint3d& p : mPoints) {
    low = KyGePoint3d(std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z));
    high = KyGePoint3d(std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z));
  }
  extents.set(low, high);
  return Kymo::eOk;
}

void QorBrepFacets::scalePoints(const KyGeVector3d& factors)
{
  // Scales about the origin, so a mesh lying away from it moves as well.
  for (KyGePoint3d& p : mPoints)
    p = KyGePoint3d(p.x * factors.x, p.y * factors.y, p.z * factors.z);
}

void QorBrepFacets::translatePoints(const KyGeVector3d& offset)
{
  for (KyGePoint3d& p : mPoints)
    p += offset;
}

Kymo::ErrorStatus QorBrepFacets::audit(KyDbAuditInfo* info)
{
  QorImpObj::audit(info);
  if (isWellFormed() || !info)
    return Kymo::eOk;
  qorPrintAuditError(info, ownerObject(), "QorBrepFacets", kMalformed, "", "");
  // The error is counted but nothing in the mesh is changed, and the answer stays eOk.
  info->errorsFound(1);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorBrepFacets::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = QorImpObj::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  // What the record can't carry is refused rather than cut short.
  if (!std::all_of(mFaceList.begin(), mFaceList.end(), fitsInt16) ||
      (mVisibility && mVisibility->size() > std::numeric_limits<std::uint16_t>::max()))
    return qorQdfFail(filer, Kymo::eOutOfRange, kTooLarge);
  // The size test comes before the first field of this class is written. An index of 40000, for
  // one, doesn't fit 16 bits and is refused. From here on the order of the fields must match
  // qdfInFields.
  filer->writeInt16(kCurrentVersion);
  filer->writeUInt32(static_cast<std::uint32_t>(mPoints.size()));
  for (const KyGePoint3d& p : mPoints)
    filer->writePoint3d(p);
  filer->writeUInt32(static_cast<std::uint32_t>(mFaceList.size()));
  for (std::int32_t entry : mFaceList)
    filer->writeInt16(static_cast<std::int16_t>(entry));
  filer->writeBool(mVisibility != nullptr);
  if (mVisibility) {
    filer->writeUInt16(static_cast<std::uint16_t>(mVisibility->size()));
    for (std::uint8_t flag : *mVisibility)
      filer->writeUInt8(flag);
  }
  return filer->filerStatus();
}

Kymo::ErrorStatus QorBrepFacets::qdfInFields(KyDbQdfFiler* filer)
{
  QorQdfInFieldsGuard guard(filer, this, QorBrepFacets::desc());
  if (auto es = QorImpObj::qdfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = 0;
  if (auto es = qorQdfInClassVersion(filer, kCurrentVersion, version); es != Kymo::eOk)
    return es;
  setVersion(version);
  std::uint32_t count = 0;
  // Everything is read into locals and moved into the members only once the filer reports no
  // error, so a record that ends early leaves points, faces and flags as they were.
  std::vector<KyGePoint3d> points;
  if (filer->readCount(&count, 3 * sizeof(double)) == Kymo::eOk) {
    points.resize(count);
    for (KyGePoint3d& p : points)
      filer->readPoint3d(&p);
  }
  std::vector<std::int32_t> list;
  if (filer->readCount(&count, sizeof(std::int16_t)) == Kymo::eOk) {
    list.resize(count);
    for (std::int32_t& entry : list) {
      std::int16_t read = 0;
      filer->readInt16(&read);
      // Widening keeps the sign, so a negative entry stays negative and isWellFormed refuses it.
      entry = read;
    }
  }
  bool present = false;
  filer->readBool(&present);
  std::unique_ptr<VisibilityVector> flags;
  if (present) {
    std::uint16_t length = 0;
    filer->readUInt16(&length);
    flags = std::make_unique<VisibilityVector>();
    // The status is tested on each round, so a failing filer ends the loop early whatever length
    // was read.
    for (std::uint16_t i = 0; i < length && filer->filerStatus() == Kymo::eOk; ++i) {
      std::uint8_t flag = 0;
      if (filer->readUInt8(&flag) == Kymo::eOk)
        flags->push_back(flag);
    }
  }
  if (filer->filerStatus() != Kymo::eOk)
    return filer->filerStatus();
  mPoints = std::move(points);
  mFaceList = std::move(list);
  mVisibility = std::move(flags);
  if (!isWellFormed())
    return qorQdfFail(filer, Kymo::eInvalidInput, kMalformed);
  // Flags are matched to entries by position, so a wrong number of them can't be used; the faces
  // are kept and all their edges become visible.
  if (mVisibility && mVisibility->size() != std::size_t(vertexEntryCount()))
    mVisibility = std::make_unique<VisibilityVector>(vertexEntryCount(), 1);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorBrepFacets::dxfOutFields(KyDbDxfFiler* filer) const
{
  if (qorIsDxfFileFiler(filer))
    return Kymo::eNotImplemented;
  if (auto es = QorImpObj::dxfOutFields(filer); es != Kymo::eOk)
    return es;
  if (!std::all_of(mFaceList.begin(), mFaceList.end(), fitsInt16))
    return qorDxfFail(filer, Kymo::eOutOfRange, kTooLarge);
  // The flags need no size test here, unlike in the native record, because their number isn't
  // written.
  qorDxfOutVersion(filer, "QorBrepFacets", kCurrentVersion);
  for (const KyGePoint3d& p : mPoints)
    filer->writePoint3d(kPointGroup, p);
  for (std::int32_t entry : mFaceList)
    filer->writeInt16(kEntryGroup, static_cast<std::int16_t>(entry));
  if (mVisibility)
    for (std::uint8_t flag : *mVisibility)
      filer->writeUInt8(kFlagGroup, flag);
  return filer->filerStatus();
}

Kymo::ErrorStatus QorBrepFacets::dxfInFields(KyDbDxfFiler* filer)
{
  if (qorIsDxfFileFiler(filer))
    return qorDxfRefuseFileFiler(filer);
  if (auto es = QorImpObj::dxfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = kCurrentVersion;
  if (auto es = qorDxfInVersion(filer, "QorBrepFacets", kCurrentVersion, version); es != Kymo::eOk)
    return es;
  setVersion(version);
  // Unlike the native reader this one fills the members directly, so they are emptied first, and a
  // failed read doesn't bring the former mesh back.
  mPoints.clear();
  mFaceList.clear();
  mVisibility.reset();
  const Kymo::ErrorStatus es = qorDxfInGroups(filer, [this](const KyDbDxfItem& item) {
    if (item.code == kPointGroup)
      mPoints.push_back(item.asPoint());
    else if (item.code == kEntryGroup)
      mFaceList.push_back(static_cast<std::int16_t>(item.asInt()));
    else if (item.code == kFlagGroup) {
      // The vector appears with the first flag, so a record without flags leaves it null and all
      // edges visible.
      if (!mVisibility)
        mVisibility = std::make_unique<VisibilityVector>();
      mVisibility->push_back(static_cast<std::uint8_t>(item.asInt()));
    } else
      return false;
    return true;
  });
  if (es != Kymo::eOk)
    return es;
  // Checked only after all groups are in, since an entry may come before the point it refers to.
  if (!isWellFormed())
    return qorDxfFail(filer, Kymo::eInvalidInput, kMalformed);
  if (mVisibility && mVisibility->size() != std::size_t(vertexEntryCount()))
    mVisibility = std::make_unique<VisibilityVector>(vertexEntryCount(), 1);
  return filer->filerStatus();
}
