// QorBodyRenderer.cpp - faces handed to the host with a render material, the
// material's map placed on each face by the traits' mapper; cylinders
// unroll as in the hatcher, and the map may be fitted to or centred on a face.
#include <algorithm>
#include <cmath>

#include "FormixBody.h"
#include "FormixErrors.h"
#include "FormixTopology.h"
#include "KyDbMaterial.h"
#include "KyDbObject.h"
#include "KyGiDrawable.h"
#include "QorBodyMapper.h"
#include "QorDbDispPropsMaterial.h"
#include "QorDispComp.h"
#include "QorDrawBody.h"
#include "QorModelerDiagnostics.h"
#include "QorStreamKymo.h"

namespace {

/// Sizes below this are too small to fit or centre a map on.
constexpr double kSmallest = 0.0001;

} // namespace

// Puts the renderer back to its idle state. The traits are cleared through mTraits before that
// pointer is dropped; in the other order the host would keep the mapper and material of the last
// face for whatever it draws next.
void QorBodyRenderer::reset()
{
  QorBodyMapper::reset();
  if (mTraits) {
    mTraits->setMapper(nullptr);
    mTraits->setMaterial(KyDbObjectId());
  }
  mScaleU = mScaleV = 0.0;
  mCut = mFit = mNoTile = mAddsHatchOffsets = false;
  mTraits = nullptr;
}

// Stores what one body needs, and run() must come after it. The traits may be null: setTraits()
// then does nothing and the faces are still drawn, only without mapper and material.
void QorBodyRenderer::setUp(QorStreamKymo& stream, Formix::Body& body, KyDbObjectId objectId,
                            const QorDbDispPropsMaterial& props, KyGiSubEntityTraits* traits,
                            bool cut, std::vector<std::vector<KyGePoint3d>>* outlines)
{
  setUpBase(stream, body, objectId, &props, outlines);
  mTraits = traits;
  mCut = cut;
}

void QorBodyRenderer::run()
{
  // Mode 0 draws without a placed map. Mode 2 makes renderMapped() add the hatch offsets, and
  // other modes lay the map in mapping space.
  if (mProps->mappingMode() == 0)
    renderPlain();
  else
    renderMapped();
}

void QorBodyRenderer::setTraits(const KyGiMapper& mapper, KyDbObjectId material)
{
  if (!mTraits)
    return;
  mTraits->setMapper(&mapper);
  mTraits->setMaterial(material);
}

// Decides where the triangles of the following triangulate() calls land. Settings not named here
// keep their defaults, so smooth edges stay invisible. The sink holds one transform at a time,
// which is why a change of space needs a new call.
void QorBodyRenderer::setUpSink(const KyGeMatrix3d& transform)
{
  QorDrawBody::Settings settings;
  settings.transformed = true;
  settings.transform = transform;
  settings.faceAttributeMask = mStream->faceAttributeMask();
  mStream->bodySink().reset(settings);
}

void QorBodyRenderer::triangulate(const Formix::Face& face)
{
  // The error is caught per face, so one face the modeller refuses does not keep the rest of the
  // body from being drawn.
  try {
    face.triangulate(mStream->bodySink(), 1);
  } catch (Formix::ErrorCode code) {
    qorReportModelerError(code);
  }
}

void QorBodyRenderer::renderPlain()
{
  // The transform goes into the body itself, which is why the sink further down gets an identity.
  if (mStream->isTransformActive())
    moveBody(mStream->modelTransform());
  const KyGiMapper identity;
  // Without a cut there is one material for the whole body, so the stream can draw it in one go.
  if (!mCut) {
    setTraits(identity, mProps->renderMaterialId());
    mStream->drawBody(*mBody, nullptr);
    return;
  }
  setTraits(identity, mProps->renderMaterialId());
  setUpSink(KyGeMatrix3d());
  const Formix::Face* first = mBody->faceList();
  // The face list is a ring: the walk ends when next() comes back to the first face, and an empty
  // body ends it at once. Cut faces are set aside so that the material changes once and not from
  // face to face.
  for (Formix::Face* face = mBody->faceList(); face;
       face = face->next() == first ? nullptr : face->next()) {
    if (face->attrib() & kCutClass)
      mLists[0].push_back(face);
    else
      triangulate(*face);
  }
  if (mLists[0].empty())
    return;
  setTraits(identity, mProps->kind64RenderMaterialId());
  if (mStream->hasRenderTraits())
    mStream->setDrawingMaterialBody(true);
  for (const Formix::Face* face : mLists[0])
    triangulate(*face);
  if (mStream->hasRenderTraits())
    mStream->setDrawingMaterialBody(false);
  collectCutFaceOutlines(KyGeMatrix3d());
}

void QorBodyRenderer::readMaterialMap()
{
  // The defaults come first because the material may fail to open. Zero scales then switch off the
  // centring in mapFace(), which needs both above kSmallest.
  mFit = mNoTile = false;
  mScaleU = mScaleV = 0.0;
  KyDbOpenGuard<KyDbMaterial> material(mRenderMaterial, KyDbOpenMode::eForRead);
  if (!material)
    return;
  KyDbMaterialColor color;
  KyDbMaterialMap map;
  material->diffuse(color, map);
  mFit = map.mapper.autoTransform() == KyDbMaterialMapper::kObject;
  mNoTile = map.mapper.tiling() != KyDbMaterialMapper::kTile;
  mScaleU = map.mapper.transform()(0, 0);
  mScaleV = map.mapper.transform()(1, 1);
}

// Both branches put the body in the same place. Oriented, the body has been moved by the inverse
// mapping transform and the sink applies mMappingSpace: with a mapping shift of 5 along x and no
// model transform, a point at 12 lies at 7 in the body and is drawn at 12 again. Otherwise the
// body already carries the model transform and the sink adds nothing.
void QorBodyRenderer::chooseSpace(bool oriented)
{
  if (oriented) {
    mDrawTransform = mMappingSpace;
    mMapper.setAutoTransform(KyGiMapper::kModel);
  } else {
    mDrawTransform = KyGeMatrix3d();
    mMapper.setAutoTransform(KyGiMapper::kNone);
  }
  setUpSink(mDrawTransform);
}

void QorBodyRenderer::renderMapped()
{
  mMapper.setProjection(KyGiMapper::kPlanar);
  mBodyTransform = mStream->modelTransform();
  mInverseBodyTransform = mBodyTransform.inverse();
  mMappingSpace = mBodyTransform * mStream->mappingTransform();
  mAddsHatchOffsets = mProps->mappingMode() == 2;
  if (!mAddsHatchOffsets) {
    // Every face but the cut ones takes the map, laid in mapping space.
    mClassMask = 0;
    mMapUnmaskedFaces = true;
    mFaceHatchOriented = mCutHatchOriented = true;
  }
  mInBodySpace = !mFaceHatchOriented;
  // The faces are moved before the cylinder table and the classes are built, so both describe the
  // geometry in the space it is mapped in.
  if (!moveBody(mInBodySpace ? mBodyTransform : mStream->inverseMappingTransform()))
    return;
  chooseSpace(mFaceHatchOriented);
  if (mAddsHatchOffsets)
    collectOverrides();
  buildCylinderTable();
  classifyFaces();
  mRenderMaterial = mProps->renderMaterialId();
  mCurrentHatch = mFaceHatch;
  const bool always = mStream->bodyDisplayMode() == 10;
  auto& unmapped = mLists[kUnmapped];
  if (!mRenderMaterial.isNull() || always) {
    readMaterialMap();
    for (int faceClass : kClassOrder)
      mapFaces(facesOfClass(faceClass), faceClass);
    if (mMapUnmaskedFaces) {
      // The list is taken out and emptied before mapping; faces left in it would be drawn a second
      // time, without material, by drawUnmapped().
      const std::vector<Formix::Face*> rest = std::move(unmapped);
      unmapped.clear();
      mapFaces(rest, 0);
    }
  } else {
    // With no material to place, the faces of the classes join the unmapped ones and are drawn
    // plain at the end.
    for (int faceClass : kClassOrder) {
      const auto& faces = facesOfClass(faceClass);
      unmapped.insert(unmapped.end(), faces.begin(), faces.end());
    }
  }
  if (!mLists[0].empty()) {
    collectCutFaceOutlines(KyGeMatrix3d());
    mRenderMaterial = mProps->kind64RenderMaterialId();
    // From here on mapFace() adds no hatch offset or angle, so cut faces take the map without
    // them.
    mAddsHatchOffsets = false;
    if (!mRenderMaterial.isNull() || always) {
      switchSpaceForCutFaces();
      // The sink is set up again only when the cut faces use another space than the faces before
      // them.
      if (mFaceHatchOriented != mCutHatchOriented)
        chooseSpace(mCutHatchOriented);
      mCurrentHatch = mCutHatch;
      readMaterialMap();
      if (mStream->hasRenderTraits())
        mStream->setDrawingMaterialBody(true);
      mapFaces(mLists[0], kCutClass);
      if (mStream->hasRenderTraits())
        mStream->setDrawingMaterialBody(false);
    } else {
      unmapped.insert(unmapped.end(), mLists[0].begin(), mLists[0].end());
    }
  }
  // drawUnmapped() works with an identity sink, so the draw transform has to be put into the body
  // first. When the faces were not oriented it is the identity and nothing moves.
  moveBody(mDrawTransform);
  drawUnmapped();
}

void QorBodyRenderer::drawUnmapped()
{
  setUpSink(KyGeMatrix3d());
  setTraits(KyGiMapper(), KyDbObjectId());
  for (const Formix::Face* face : mLists[kUnmapped])
    triangulate(*face);
}

// Places the map on one face and draws it. False means that no frame was found and nothing has
// been drawn; a triangulation error is reported by triangulate() and still gives true. The offsets
// and angle are local copies, so changing them does not reach the caller.
bool QorBodyRenderer::mapFace(Formix::Face& face, double x, double y, double angle)
{
  const double hx = mAddsHatchOffsets && mCurrentHatch ? mCurrentHatch->offsetX() : 0.0;
  const double hy = mAddsHatchOffsets && mCurrentHatch ? mCurrentHatch->offsetY() : 0.0;
  const double ha = mAddsHatchOffsets && mCurrentHatch ? mCurrentHatch->angle() : 0.0;
  KyGeMatrix3d frame;
  double width = 0.0, height = 0.0;
  // A copy, so that one face too small to fit does not switch fitting off for the next.
  bool fit = mFit;
  if (face.surface() && mCylinders.count(face.surface())) {
    FacetFrame f;
    if (!facetFrame(face, f))
      return false;
    const Cylinder& c = *f.cylinder;
    width = height = c.unrolled;
    double ox = 0.0, oy = 0.0;
    if (mNoTile && !mFit && mScaleU > kSmallest && mScaleV > kSmallest) {
      // One tile measures 1 / scale. With 10 unrolled and a scale of 0.5 the tile is 2 wide, and
      // an offset of 4 leaves equal margins on both sides.
      ox = (width - 1.0 / mScaleU) / 2.0;
      oy = (height - 1.0 / mScaleV) / 2.0;
    }
    // Both axes turn together, which keeps the frame's handedness and its normal.
    if (f.inward) {
      f.x = -f.x;
      f.y = -f.y;
    }
    ox += hx;
    oy += hy;
    const double a = c.angle + ha;
    // Steps back from the facet's middle to where the unrolled sheet begins, within the facet's
    // plane. With offsets of 1 in all, a facet at 3 along the sheet shows map position 2 at its
    // middle and one at 4 shows 3, so the map runs on from facet to facet.
    const KyGePoint3d origin =
        f.middle - f.x * (f.along - ox - c.offsetX) - f.y * (f.height - (oy + c.offsetY));
    frame.setCoordSystem(origin, f.x, f.y, f.normal);
    if (a != 0.0)
      frame = frame * KyGeMatrix3d::rotation(a, KyGeVector3d::kZAxis);
  } else {
    if (!applyPlaneOverrides(face, x, y, angle))
      return false;
    KyGePoint3d origin;
    KyGeVector3d xAxis, yAxis, normal;
    planeFrame(face, origin, xAxis, yAxis, normal);
    if (mFit || mNoTile) {
      // Measures the face along its own axes from the vertices of its edge loop. Without vertices
      // the start values remain, the width comes out negative, and the size check below treats the
      // face as too small.
      double low[2] = {1e150, 1e150}, high[2] = {-1e150, -1e150};
      const Formix::Edge* start = face.edgeLoop();
      for (const Formix::Edge* e = start; e; e = e->next() == start ? nullptr : e->next()) {
        const KyGeVector3d v = KyGePoint3d(e->point().x, e->point().y, e->point().z) - origin;
        const double at[2] = {v.dotProduct(xAxis), v.dotProduct(yAxis)};
        for (int k = 0; k < 2; ++k) {
          low[k] = std::min(low[k], at[k]);
          high[k] = std::max(high[k], at[k]);
        }
      }
      width = high[0] - low[0];
      height = high[1] - low[1];
      if (width < kSmallest || height < kSmallest) {
        fit = false;
      } else if (mFit) {
        // Centres the scaled map: a width of 10 and a scale of 0.5 give a margin of 2.5 from the
        // low side.
        x += low[0] + (width - width * mScaleU) / 2.0;
        y += low[1] + (height - height * mScaleV) / 2.0;
      } else if (mScaleU > kSmallest && mScaleV > kSmallest) {
        x += low[0] + (width - 1.0 / mScaleU) / 2.0;
        y += low[1] + (height - 1.0 / mScaleV) / 2.0;
      }
    }
    x += hx;
    y += hy;
    angle += ha;
    // The origin moves along the axes before they turn, so the angle does not swing the offset
    // around.
    origin += yAxis * y + xAxis * x;
    if (angle != 0.0) {
      const KyGeMatrix3d turn = KyGeMatrix3d::rotation(angle, normal);
      xAxis.transformBy(turn);
      yAxis.transformBy(turn);
    }
    frame.setCoordSystem(origin, xAxis, yAxis, normal);
  }
  // The frame was found in mapping space, so it needs the transform that brings the faces from
  // there to where they are drawn.
  if (!mInBodySpace)
    frame = mMappingSpace * frame;
  mMapper.setTiling(mNoTile ? KyGiMapper::kClamp : KyGiMapper::kTile);
  // Multiplied on the right, so the stretch acts along the frame's own, already turned axes.
  if (fit)
    frame = frame * KyGeMatrix3d().setCoordSystem(
                        KyGePoint3d::kOrigin, KyGeVector3d::kXAxis * (mScaleU * mScaleU * width),
                        KyGeVector3d::kYAxis * (mScaleV * mScaleV * height), KyGeVector3d::kZAxis);
  // Mapper and material must be in the traits before the triangles go out, since traits apply to
  // the geometry that follows them.
  mMapper.setTransform(frame);
  setTraits(mMapper, mRenderMaterial);
  triangulate(face);
  return true;
}
