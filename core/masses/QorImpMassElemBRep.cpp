// QorImpMassElemBRep.cpp - the free form: its body, sizes and axis scaling,
// bodies from files, and the filing of its body image (or, in older
// records, of its facet mesh).
#include "QorImpMassElemBRep.h"

#include <cmath>
#include <cstdio>
#include <memory>

#include "FormixErrors.h"
#include "FormixTopology.h"
#include "KyDbDxfFiler.h"
#include "KyDbQdfFiler.h"
#include "KyFileIO.h"
#include "KyGeContext.h"
#include "KyGeVector3d.h"
#include "KyRxHost.h"
#include "QorBodyStorage.h"
#include "QorBrepFacets.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"
#include "QorCoreTexts.h"
#include "QorDbObject.h"
#include "QorDesc.h"
#include "QorFaceTags.h"
#include "QorFilingConvention.h"
#include "QorGePoints.h"
#include "QorGeTolerance.h"
#include "QorModelerDiagnostics.h"
#include "QorScaleInfo.h"
#include "QorSubObjectFiling.h"

// Keeps a solid as the element's own stored data and treats width, depth and height as
// measurements of it. The constructor, file loading and copying from other shapes go through
// setBody, which copies, tags, measures and optionally centres the body. Size changes run the
// other way: a new size becomes a scale factor for the body. The measurements are cached beside
// the body with a stale flag, so code that changes the body has to re-measure or set that flag.
// Filing stores the body without the sizes, which are measured again after reading.
KYRX_DEFINE_MEMBERS(QorImpMassElemBRep, QorImpMassElem, QorImpMassElem::kCurrentVersion,
                    []() -> KyRxObject* { return new QorImpMassElemBRep; })
QOR_CLASS_INFO(QorImpMassElemBRep, QorImpMassElem, gQorCoreModule, -1, -1);

namespace {
// Both arrays are indexed by axis like mSizes, so their order must stay width, depth, height.
constexpr unsigned kSizeLabels[] = {14244, 14239, 14240};
constexpr const char* kSizeNames[] = {"Width", "Depth", "Height"};
/// Records before this one hold the facet mesh instead of the body image.
constexpr std::int16_t kFirstImageVersion = 40;

// The sign is ignored and both limits are exclusive. NaN fails the comparisons and is refused too.
bool withinRange(double value)
{
  return std::fabs(value) > qorMinimumDistance && std::fabs(value) < qorMaximumDistance;
}

/// The facet mesh of an older record as a body; empty when it makes none.
Formix::Body meshBody(const QorBrepFacets* facets)
{
  Formix::Body body;
  if (facets)
    facets->buildBody(body);
  return body;
}
} // namespace

QorImpMassElemBRep::QorImpMassElemBRep()
{
  // The box already stands centred on the origin with its base at Z = 0, so the centring shift
  // comes out as zero; the call is still needed to tag the faces and measure the sizes.
  setBody(Formix::Body::box({-0.5, -0.5, 0}, {1, 1, 1}), true);
}

QorImpMassElemBRep::~QorImpMassElemBRep() = default;

// Returns the cached value without refreshing it, so a caller that needs a measured size calls
// updateExtents(false) first. The index isn't checked and must be 0, 1 or 2.
double QorImpMassElemBRep::size(int index) const
{
  return mSizes[index];
}

bool QorImpMassElemBRep::updateExtents(bool force) const
{
  // Remembered before the flag is cleared, because the answer describes the state on entry, even
  // for a forced call.
  const bool wasStale = mExtentsStale;
  if (!mExtentsStale && !force)
    return wasStale;
  mExtentsStale = false;
  // A null body has nothing to measure: the previous sizes and interval stay, yet the cache counts
  // as fresh from here on.
  if (mBody.isNull())
    return wasStale;
  mInterval = mBody.interval();
  mSizes = {mInterval.upper.x - mInterval.lower.x, mInterval.upper.y - mInterval.lower.y,
            mInterval.upper.z - mInterval.lower.z};
  return wasStale;
}

Kymo::ErrorStatus QorImpMassElemBRep::setBody(const Formix::Body& body, bool centre)
{
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mBody = body;
  qorTagFaces({kQorFaceTop, kQorFaceBottom, kQorFaceFront, kQorFaceFront, kQorFaceFront,
               kQorFaceFront, kQorFaceFront, true},
              mBody);
  // The shift below is computed from the interval and sizes, so they must describe the new body
  // first.
  updateExtents(true);
  if (centre && !mBody.isNull()) {
    const Formix::Point3d& low = mInterval.lower;
    // Example: a body spanning X 2 to 6, Y 0 to 2 and Z 1 to 4 moves by (-4, -1, -1) and then
    // spans X -2 to 2, Y -1 to 1 and Z 0 to 3. The interval is measured again afterwards because
    // its corners moved.
    mBody.translate({-(low.x + mSizes[0] / 2), -(low.y + mSizes[1] / 2), -low.z});
    updateExtents(true);
  }
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpMassElemBRep::loadBodyFromFile(const char* path, bool centre)
{
  // Read whole and checked first: the modeller reads its stream to the end,
  // which a device or a pipe never has.
  constexpr KyReadLimits kBodyFileLimits{std::size_t(256) << 20};
  std::string bytes, why;
  if (!path)
    return Kymo::eCantOpenFile;
  if (kyReadPlainFile(path, kBodyFileLimits, bytes, why) != Kymo::eOk) {
    kyutPrintf("\n%s.", why.c_str());
    return Kymo::eCantOpenFile;
  }
  // The stream reads directly from the buffer in bytes, so that string must stay alive and
  // unmodified until the stream is closed. An empty file gets no stream and ends as eCantOpenFile.
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(
      bytes.empty() ? nullptr : fmemopen(bytes.data(), bytes.size(), "rb"), &std::fclose);
  if (!file)
    return Kymo::eCantOpenFile;
  // Restoring into a local body keeps mBody untouched until the image has been read and has passed
  // the range check.
  Formix::Body loaded;
  try {
    loaded.restore(file.get());
  } catch (Formix::ErrorCode code) {
    qorReportModelerError(code);
    return Kymo::eInvalidInput;
  }
  file.reset();
  if (!qorIsBodyWithinBound(loaded)) {
    kyutPrintf("\nThe body lies past the drawing's coordinate range.");
    return Kymo::eInvalidInput;
  }
  loaded.setColor(0);
  const Formix::Face* first = loaded.faceList();
  // The face list may be circular: the loop steps on before comparing, so it stops on returning to
  // the first face as well as on a null link.
  for (Formix::Face* f = loaded.faceList(); f;) {
    f->setAttrib(0);
    f = f->next();
    if (f == first)
      break;
  }
  return setBody(loaded, centre);
}

// Changes only the body, not the cached sizes or the stale flag; setDimension and setLocalExtents
// update those themselves after a successful call.
Kymo::ErrorStatus QorImpMassElemBRep::scaleBody(double sx, double sy, double sz)
{
  try {
    // A factor other than the others turns round surfaces into unspecified ones.
    mBody.scale(sx, sy, sz);
  } catch (Formix::ErrorCode code) {
    qorReportModelerError(code);
    return Kymo::eInvalidInput;
  }
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpMassElemBRep::setDimension(double value, int index)
{
  if (!withinRange(value))
    return Kymo::eInvalidInput;
  // A size that is already met returns before write access is requested, leaving the body
  // untouched.
  if (qorIsEqualWithinTolerance(value, size(index), KyGeContext::gTol.equalPoint()))
    return Kymo::eOk;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  updateExtents(false);
  std::array<double, 3> factors{1, 1, 1};
  // Only the chosen axis gets a factor: going from width 4 to 6 gives 1.5, 1, 1.
  factors[index] = value / size(index);
  if (auto es = scaleBody(factors[0], factors[1], factors[2]); es != Kymo::eOk)
    return es;
  // The getters return the cached size without measuring, so the new value is stored at once; the
  // stale mark then lets the next updateExtents read all three from the scaled body.
  mSizes[index] = value;
  invalidateBody();
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpMassElemBRep::getWidth(double& value) const
{
  value = size(0);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpMassElemBRep::setWidth(double value)
{
  return setDimension(value, 0);
}

Kymo::ErrorStatus QorImpMassElemBRep::getDepth(double& value) const
{
  value = size(1);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpMassElemBRep::setDepth(double value)
{
  return setDimension(value, 1);
}

Kymo::ErrorStatus QorImpMassElemBRep::getHeight(double& value) const
{
  value = size(2);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpMassElemBRep::setHeight(double value)
{
  return setDimension(value, 2);
}

Kymo::ErrorStatus QorImpMassElemBRep::getLocalExtents(KyGeBoundBlock3d& extents) const
{
  updateExtents(false);
  // The block is built from the sizes alone: 4, 2, 3 give the corner (-2, -1, 0) and sides of 4, 2
  // and 3.
  extents.set(KyGePoint3d(-size(0) / 2, -size(1) / 2, 0), KyGeVector3d(size(0), 0, 0),
              KyGeVector3d(0, size(1), 0), KyGeVector3d(0, 0, size(2)));
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpMassElemBRep::setLocalExtents(const KyGeBoundBlock3d& extents, int flags)
{
  double x = 0.0, y = 0.0, z = 0.0;
  qorGetBoundBlockSideLengths(extents, x, y, z);
  std::array<double, 3> wanted{std::fabs(x), std::fabs(y), std::fabs(z)};
  // This limit applies before the flags are looked at, so an oversized side is refused even on an
  // axis whose flag keeps the current size.
  for (double side : wanted)
    if (side > qorMaximumDistance)
      return Kymo::eOutOfRange;
  updateExtents(false);
  // Example: sizes 4, 2, 3 with a block of 8, 6, 9 and flags 5 (1 and 4) give wanted sizes 4, 6,
  // 3, hence factors 1, 3, 1.
  for (int axis = 0; axis < 3; ++axis)
    if (flags & (1 << axis))
      wanted[axis] = size(axis);
  // Written as negated comparisons so that NaN also ends here. Testing the current size as well
  // keeps the divisions below away from zero.
  for (int axis = 0; axis < 3; ++axis)
    if (!(wanted[axis] > qorMinimumDistance) || !(size(axis) > qorMinimumDistance))
      return Kymo::eOk;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  if (auto es = scaleBody(wanted[0] / size(0), wanted[1] / size(1), wanted[2] / size(2));
      es != Kymo::eOk)
    return es;
  updateExtents(true);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpMassElemBRep::scaleBy(const QorScaleInfo& scale)
{
  if (auto es = QorImpGeo::scaleBy(scale); es != Kymo::eOk)
    return es;
  updateExtents(false);
  // Copied because each setter may re-measure and overwrite mSizes; all three targets are meant to
  // start from the sizes before scaling. The absolute values below drop the sign of a mirroring
  // factor.
  const std::array<double, 3> sizes = mSizes;
  if (auto es = setWidth(std::fabs(scale.scale.sx * sizes[0])); es != Kymo::eOk)
    return es;
  if (auto es = setDepth(std::fabs(scale.scale.sy * sizes[1])); es != Kymo::eOk)
    return es;
  if (auto es = setHeight(std::fabs(scale.scale.sz * sizes[2])); es != Kymo::eOk)
    return es;
  invalidateBody();
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpMassElemBRep::copyFrom(const KyRxObject* other)
{
  const auto* source = QorImpMassElem::cast(other);
  if (!source)
    return Kymo::eFreeFormRefused;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  QorImpMassElem::copyFrom(other);
  if (const auto* freeForm = QorImpMassElemBRep::cast(other)) {
    // The cached measurements and their stale flag travel with the body, so they still match it
    // and nothing is re-measured. The body keeps its position, unlike the centred copy taken from
    // other shapes.
    mBody = freeForm->mBody;
    mSizes = freeForm->mSizes;
    mInterval = freeForm->mInterval;
    mExtentsStale = freeForm->mExtentsStale;
    return Kymo::eOk;
  }
  return setBody(*source->body(), true);
}

void QorImpMassElemBRep::describe(QorDesc& list) const
{
  QorImpMassElem::describe(list);
  updateExtents(false);
  for (int axis = 0; axis < 3; ++axis)
    list.addLength(qorCoreLabel(kSizeLabels[axis], kSizeNames[axis]), size(axis));
}

Kymo::ErrorStatus QorImpMassElemBRep::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = QorImpMassElem::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  // The class version follows the base fields and precedes the body; qdfInFields reads in the same
  // order and picks the body format by it.
  filer->writeInt16(kCurrentVersion);
  return qorQdfOutBody(mBody, filer);
}

Kymo::ErrorStatus QorImpMassElemBRep::qdfInFields(KyDbQdfFiler* filer)
{
  if (auto es = QorImpMassElem::qdfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = 0;
  if (auto es = qorQdfInClassVersion(filer, kCurrentVersion, version); es != Kymo::eOk)
    return es;
  setVersion(version);
  // Set before the body is read, so an early return on a failed read leaves the old sizes marked
  // as outdated.
  mExtentsStale = true;
  // Version 40 reads a body image; version 39 takes the other branch and builds the body from a
  // facet mesh.
  if (version >= kFirstImageVersion) {
    if (auto es = qorQdfInBody(mBody, filer); es != Kymo::eOk)
      return es;
  } else {
    std::unique_ptr<QorBrepFacets> facets;
    if (auto es = qorQdfInSubObject(filer, this, facets, version); es != Kymo::eOk)
      return es;
    mBody = meshBody(facets.get());
    qorTagFacesXyz(KyGeVector3d::kXAxis, KyGeVector3d::kYAxis, KyGeVector3d::kZAxis, mBody);
  }
  updateExtents(true);
  return filer->filerStatus();
}

Kymo::ErrorStatus QorImpMassElemBRep::dxfOutFields(KyDbDxfFiler* filer) const
{
  // Refused before the base class writes, so a file filer receives no partial record.
  if (qorIsDxfFileFiler(filer))
    return Kymo::eNotImplemented;
  if (auto es = QorImpMassElem::dxfOutFields(filer); es != Kymo::eOk)
    return es;
  qorDxfOutVersion(filer, "QorImpMassElemBRep", kCurrentVersion);
  return qorDxfOutBody(mBody, filer);
}

Kymo::ErrorStatus QorImpMassElemBRep::dxfInFields(KyDbDxfFiler* filer)
{
  if (qorIsDxfFileFiler(filer))
    return qorDxfRefuseFileFiler(filer);
  if (auto es = QorImpMassElem::dxfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = kCurrentVersion;
  if (auto es = qorDxfInVersion(filer, "QorImpMassElemBRep", kCurrentVersion, version);
      es != Kymo::eOk)
    return es;
  setVersion(version);
  mExtentsStale = true;
  if (version >= kFirstImageVersion) {
    if (auto es = qorDxfInBody(mBody, filer); es != Kymo::eOk)
      return es;
  } else {
    std::unique_ptr<QorBrepFacets> facets;
    if (auto es = qorDxfInSubObject(filer, this, facets); es != Kymo::eOk)
      return es;
    mBody = meshBody(facets.get());
  }
  // Sizes aren't filed, so they are measured from the body just read, whichever branch supplied
  // it.
  updateExtents(true);
  return filer->filerStatus();
}
