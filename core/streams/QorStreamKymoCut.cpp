// QorStreamKymoCut.cpp - the cutting road: while the display-representation
// set on top cuts bodies, lines keep their pieces inside its cut volume,
// faces, texts and boxes outside it are culled, and bodies lose the part
// outside, which is drawn in the material's style of a cut-away part.
#include <cstdlib>

#include "FormixBody.h"
#include "FormixErrors.h"
#include "KyGeBoundBlock3d.h"
#include "QorDbDispPropsMaterial.h"
#include "QorDbDispRepConfig.h"
#include "QorDbDispRepSet.h"
#include "QorDrawBody.h"
#include "QorFaceTags.h"
#include "QorImpBody.h"
#include "QorModelerDiagnostics.h"
#include "QorStreamFormixPoint.h"
#include "QorStreamKyGi.h"
#include "QorStreamKymo.h"

namespace {

/// The component of a material's display properties for what a cut removes.
constexpr int kCutAwayComponent = 3;

KyGePoint3d fromFormix(const Formix::Point3d& p)
{
  return {p.x, p.y, p.z};
}

} // namespace

// Clearing the flag makes the next cutVolume call build the volume and its box anew.
void QorStreamKymo::forgetCutVolume()
{
  mCutVolume.reset();
  mCutVolumeMade = false;
}

// The volume was made for the configuration that has just gone, so it must not outlive it.
void QorStreamKymo::popDisplayConfiguration()
{
  mConfigs.pop();
  forgetCutVolume();
}

// Builds the volume on first use and keeps it until forgetCutVolume. Null means that nothing is
// cut, be it that cutting is off, no set is current, the body is null or the modeller failed.
const Formix::Body* QorStreamKymo::cutVolume()
{
  if (!mCutVolumeMade) {
    // Set before the attempt, so a failure is remembered as well and not repeated and reported for
    // each line drawn.
    mCutVolumeMade = true;
    QorDbDispRepSet* set = mCutTest ? currentDisplayRepSet() : nullptr;
    try {
      mCutVolume = set ? set->getCutBody(currentDisplayConfiguration()) : nullptr;
    } catch (Formix::ErrorCode code) {
      // A cut that can't be made cuts nothing away.
      qorReportModelerError(code);
      mCutVolume.reset();
    }
    if (mCutVolume && mCutVolume->isNull())
      mCutVolume.reset();
    mCutBox = mCutVolume ? mCutVolume->interval() : Formix::Interval3d();
  }
  return mCutVolume.get();
}

// Chooses the space in which the cut is done: eye space if the current set belongs to the stream's
// own database, otherwise the points are taken as they come. toCutSpace, fromCutSpace and cutBody
// must agree on this choice.
bool QorStreamKymo::cutsInEyeSpace() const
{
  const QorDbDispRepSet* set = currentDisplayRepSet();
  return set && set->database() == mDatabase;
}

Formix::Point3d QorStreamKymo::toCutSpace(const KyGePoint3d& point) const
{
  return qorToFormix(cutsInEyeSpace() ? KyGePoint3d(point).transformBy(modelToEyeTransform())
                                      : point);
}

KyGePoint3d QorStreamKymo::fromCutSpace(const Formix::Point3d& point) const
{
  const KyGePoint3d p = fromFormix(point);
  return cutsInEyeSpace() ? KyGePoint3d(p).transformBy(inverseModelToEyeTransform()) : p;
}

bool QorStreamKymo::cutKeeps(const KyGePoint3d& point)
{
  const Formix::Body* volume = cutVolume();
  Formix::Entity* hit = nullptr;
  return !volume || volume->contains(toCutSpace(point), hit) == Formix::Body::kInside;
}

void QorStreamKymo::cutSegment(const KyGePoint3d& from, const KyGePoint3d& to)
{
  const Formix::Body* volume = cutVolume();
  if (!volume) {
    linePrimitive(from, to);
    return;
  }
  // Piece i lies between mCutPoints[i] and mCutPoints[i + 1], so there is one point more than
  // pieces. A line from 0 to 10 through a volume from 2 to 6 gives the points 0, 2, 6, 10, and
  // just 2 to 6 is drawn.
  volume->classifyLineSegment(toCutSpace(from), toCutSpace(to), mCutPoints, mCutPieces);
  for (std::size_t i = 0; i < mCutPieces.size(); ++i)
    if (mCutPieces[i] != Formix::Body::kSegmentOutside)
      linePrimitive(fromCutSpace(mCutPoints[i]), fromCutSpace(mCutPoints[i + 1]));
}

// Reads mCutBox, which cutVolume fills, so cutVolume must be called first, as both callers do. No
// points at all give false.
bool QorStreamKymo::cutBoxHolds(const KyGePoint3d* points, std::uint32_t count) const
{
  for (std::uint32_t i = 0; i < count; ++i)
    if (mCutBox.contains(toCutSpace(points[i])))
      return true;
  return false;
}

void QorStreamKymo::cutPolyline(const KyGePoint3d* points, std::uint32_t count, bool closed,
                                const KyGeVector3d* normal)
{
  if (!cutVolume()) {
    polylinePrimitive(points, count, closed, kQorPointsPlain, normal);
    return;
  }
  if (!cutBoxHolds(points, count))
    return;
  for (std::uint32_t i = 0; i + 1 < count; ++i)
    cutSegment(points[i], points[i + 1]);
  // With two points the closing segment would run back over the first one.
  if (closed && count > 2)
    cutSegment(points[count - 1], points[0]);
}

// A face is kept or dropped whole; it is not trimmed at the volume's surface.
void QorStreamKymo::cutPolygon(const KyGePoint3d* points, std::uint32_t count,
                               const std::uint8_t* visibility)
{
  if (cutVolume() && !cutBoxHolds(points, count))
    return;
  if (visibility)
    polygonPrimitive(points, visibility, count);
  else
    polylinePrimitive(points, count, true, kQorPointsArea, nullptr);
}

void QorStreamKymo::cutShell(const KyGePoint3d* points, std::uint32_t faceListSize,
                             const std::int32_t* faceList, const KyGiEdgeData* edgeData)
{
  const std::uint8_t* edges = edgeData ? edgeData->visibility() : nullptr;
  // Counts edges over all loops, apart from i, which also steps over the counts, so that flags
  // stay matched to their loops.
  std::uint32_t edge = 0;
  for (std::uint32_t i = 0; i < faceListSize;) {
    const std::uint32_t count = std::uint32_t(std::labs(long(faceList[i])));
    mFacePoints.clear();
    mFaceFlags.assign(count, 1);
    for (std::uint32_t k = 0; k < count; ++k) {
      mFacePoints.push_back(points[faceList[i + 1 + k]]);
      if (edges)
        mFaceFlags[k] = edges[edge + k];
    }
    // Edge flags go along for loops of three or four corners; a larger loop is drawn as an area
    // without them.
    cutPolygon(mFacePoints.data(), count, count == 3 || count == 4 ? mFaceFlags.data() : nullptr);
    edge += count;
    i += count + 1;
  }
}

void QorStreamKymo::cutMesh(std::uint32_t rows, std::uint32_t columns, const KyGePoint3d* points,
                            const KyGiEdgeData* edgeData)
{
  // Row edges come first, rows × (columns − 1), then the column edges
  // column by column, columns × (rows − 1).
  const std::uint8_t* edges = edgeData ? edgeData->visibility() : nullptr;
  const std::uint32_t columnEdges = rows * (columns - 1);
  for (std::uint32_t r = 0; r + 1 < rows; ++r)
    for (std::uint32_t c = 0; c + 1 < columns; ++c) {
      const KyGePoint3d cell[4] = {points[r * columns + c], points[(r + 1) * columns + c],
                                   points[(r + 1) * columns + c + 1], points[r * columns + c + 1]};
      std::uint8_t flags[4] = {1, 1, 1, 1};
      if (edges) {
        // The corners go down column c first, the other way round from clipMesh, so the flags are
        // picked in that order. For 3 rows and 4 columns, cell (1, 2) takes the flags 14, 8, 16,
        // 5.
        flags[0] = edges[columnEdges + c * (rows - 1) + r];
        flags[1] = edges[(r + 1) * (columns - 1) + c];
        flags[2] = edges[columnEdges + (c + 1) * (rows - 1) + r];
        flags[3] = edges[r * (columns - 1) + c];
      }
      cutPolygon(cell, 4, edges ? flags : nullptr);
    }
}

// Draws the removed part as a body in the render material where the host can use one, otherwise as
// wireframe edges. props must not be null. The pushed component properties hold for both ways and
// are popped at the end.
void QorStreamKymo::drawCutAwayPart(const Formix::Body& part, const QorDbDispPropsMaterial* props)
{
  const QorDispCompEnt* component = props->entityComponent(kCutAwayComponent);
  pushComponentProperties(component);
  auto* host = QorStreamKyGi::cast(this);
  KyGiSubEntityTraits* traits =
      host && host->viewportDraw() ? &host->viewportDraw()->subEntityTraits() : nullptr;
  if (traits && host->usesRenderMaterials() && !props->renderMaterialId().isNull()) {
    traits->setMaterial(props->renderMaterialId());
    if (hasRenderTraits())
      setDrawingMaterialBody(true);
    drawBody(part, nullptr);
    setDrawingMaterialBody(false);
    traits->setMaterial(KyDbObjectId());
  } else {
    pushShadeMode(kQorDrawWireframe);
    bodyEdgesPrimitive(part);
    popShadeMode();
  }
  popProperties();
}

void QorStreamKymo::cutBody(Formix::Body& body, const QorDbDispPropsMaterial* props)
{
  mCutting = true;
  const bool eye = cutsInEyeSpace();
  try {
    // The body is taken to the space the volume is in, and the transforms are undone in reverse
    // order at the end, so that the caller gets it back in its own coordinates.
    if (isTransformActive())
      body.transform(qorToTransf3d(modelTransform()));
    if (eye)
      body.transform(qorToTransf3d(modelToEyeTransform()));
    const Formix::Body* volume = cutVolume();
    const QorDbDispRepSet* set = currentDisplayRepSet();
    // These conditions concern drawing the removed part alone; the body is cut below whether or
    // not they hold.
    if (volume && props && isComponentDrawable(props->entityComponent(kCutAwayComponent)) &&
        !(set && set->isRemovedPartHidden())) {
      // Faces the cut makes are marked, so the part's outline shows no
      // edges across them.
      Formix::Body marked = volume->copy();
      qorSetAllFaceAttributes(marked, QorDrawBody::kHiddenFace);
      // Must come before the body is intersected with the volume, since afterwards nothing outside
      // would be left to subtract from.
      Formix::Body part = body - marked;
      if (!part.isNull()) {
        if (eye)
          part.transform(qorToTransf3d(inverseModelToEyeTransform()));
        drawCutAwayPart(part, props);
      }
    }
    // An empty volume cuts nothing away.
    if (volume)
      body *= *volume;
    if (eye)
      body.transform(qorToTransf3d(inverseModelToEyeTransform()));
    if (isTransformActive())
      body.transform(qorToTransf3d(inverseModelTransform()));
  } catch (Formix::ErrorCode code) {
    // The error is reported and goes no further. It may have struck between the transforms, with
    // the body still in the cut's space, so the body is initialised afresh instead of being handed
    // back half done.
    qorReportModelerError(code);
    body.init(true);
  }
}
