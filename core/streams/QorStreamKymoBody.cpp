// QorStreamKymoBody.cpp - solids through a stream: bodies drawn as faces,
// edges or hidden lines, and host 3d solids gathered into one body.
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

#include "FormixBody.h"
#include "FormixErrors.h"
#include "FormixTopology.h"
#include "KyGeVector3d.h"
#include "QorBodyMapper.h"
#include "QorDbDispPropsMaterial.h"
#include "QorDbDispRep.h"
#include "QorDispComp.h"
#include "QorDrawBody.h"
#include "QorFaceTags.h"
#include "QorImpBody.h"
#include "QorModelerDiagnostics.h"
#include "QorStreamFormixPoint.h"
#include "QorStreamKyGi.h"
#include "QorStreamKymo.h"
#include "QorStreamShell.h"

namespace {

// Bit tested in face attributes by drawBodyEdges. It has to stay the same bit as QorDrawBody's
// hidden-face flag, which is why it is an alias and not a number of its own.
constexpr std::uintptr_t kCutFace = QorDrawBody::kHiddenFace;

/// Closes display properties opened for one body.
struct ClosesProps {
  // Gives the properties back with close() instead of delete. unique_ptr never calls a deleter on
  // null, so an empty holder needs no check.
  void operator()(QorDbDispProps* props) const { props->close(); }
};

/// Exactly the identity: a transform that is only near it still moves far points.
bool isExactIdentity(const KyGeMatrix3d& m)
{
  for (int row = 0; row < 4; ++row)
    for (int column = 0; column < 4; ++column)
      if (m(row, column) != (row == column ? 1.0 : 0.0))
        return false;
  return true;
}

/// A rotation and a translation: it moves a body without changing its shape,
/// so its faces' normals turn as its points do.
bool isRigid(const KyGeMatrix3d& m)
{
  constexpr double kTolerance = 1e-12;
  // The bottom row must match exactly, which rules out projective transforms.
  if (m(3, 0) != 0.0 || m(3, 1) != 0.0 || m(3, 2) != 0.0 || m(3, 3) != 1.0)
    return false;
  // The dot products of the three columns must be 1 for a column with itself and 0 for two
  // different ones. Products are symmetric, so b starts at a. A scale of 1.001 gives 1.002001 and
  // is rejected.
  for (int a = 0; a < 3; ++a)
    for (int b = a; b < 3; ++b) {
      const double dot = m(0, a) * m(0, b) + m(1, a) * m(1, b) + m(2, a) * m(2, b);
      if (std::fabs(dot - (a == b ? 1.0 : 0.0)) > kTolerance)
        return false;
    }
  // Orthonormal columns leave a determinant near 1 or -1. The negative case is a mirror, which
  // would reverse the sense of the face loops.
  return m.det() > 0.0;
}

} // namespace

QorDrawBody& QorStreamKymo::bodySink()
{
  // Made on first use and kept for later bodies. The default settings are placeholders: both
  // drawing paths call reset() with their own before they send anything to the sink.
  if (!mBodySink)
    mBodySink = std::make_unique<QorDrawBody>(*this, QorDrawBody::Settings{});
  return *mBodySink;
}

bool QorStreamKymo::viewportCamera(KyGePoint3d&, KyGePoint3d&, KyGeVector3d&) const
{
  // With no camera, drawHiddenLineBody gives up before drawing, and drawBody goes on to the shade
  // mode instead.
  return false;
}

void QorStreamKymo::body(const Formix::Body& source, const QorStreamColorToPropsMap* colors)
{
  if (source.isNull())
    return;
  std::unique_ptr<QorDbDispProps, ClosesProps> props;
  // The properties are opened only when rendering, hatching or cutting could use them. Otherwise
  // material stays null, which is what lets the test below take the cheap path.
  if (currentMaterial() && (rendersMaterials() || drawsHatching() || cutsBodies()))
    props.reset(materialDisplayProps());
  const auto* material = QorDbDispPropsMaterial::cast(props.get());
  // Only a cut, a material's mapping or a moving transform changes the body
  // drawn; without them the caller's body is drawn as it is, so bodies an
  // object keeps for its draws cost no copy each time.
  if (!material && !cutsBodies() && (!isTransformActive() || isExactIdentity(modelTransform()))) {
    drawBody(source, colors);
    return;
  }
  // A material that neither renders nor hatches the body leaves it as drawn.
  if (!cutsBodies() && !rendersMaterial(material) &&
      (!hatchesMaterial(material) || !QorBodyHatcher::drawsOn(*this, source, *material)) &&
      drawsBodiesInPlace() && isRigid(modelTransform()) && drawBodyInPlace(source, colors))
    return;
  // Cutting and transforming both alter the body they are given, and source belongs to the caller.
  Formix::Body copy = source.copy();
  const bool wasCutting = mCutting;
  bool cut = false;
  // The cut comes before the model transform, which mapBody applies later, so cutBody works on the
  // body in its own coordinates.
  if (cutsBodies()) {
    cutBody(copy, material);
    cut = true;
  }
  std::vector<std::vector<KyGePoint3d>> outlines;
  // A cut can leave nothing to map. The outlines then stay empty too, and drawCutFaceOutlines
  // returns at once.
  if (!copy.isNull())
    mapBody(copy, material, colors, cut, outlines);
  drawCutFaceOutlines(material, outlines);
  // Restored only after the outlines are drawn, so they are still drawn in the cutting state.
  mCutting = wasCutting;
}

bool QorStreamKymo::rendersMaterials() const
{
  // A stream that is not a QorStreamKyGi casts to null and never renders materials.
  const auto* host = QorStreamKyGi::cast(this);
  return host && host->usesRenderMaterials();
}

bool QorStreamKymo::rendersMaterial(const QorDbDispPropsMaterial* props) const
{
  // Display mode 10 renders even when both material ids are null.
  return props && rendersMaterials() &&
         (!props->renderMaterialId().isNull() || !props->kind64RenderMaterialId().isNull() ||
          bodyDisplayMode() == 10);
}

bool QorStreamKymo::hatchesMaterial(const QorDbDispPropsMaterial* props) const
{
  // Rendering and hatching exclude each other: on a host that renders materials nothing is
  // hatched, even if these properties name no material.
  return props && !rendersMaterials() && drawsHatching();
}

void QorStreamKymo::mapBody(Formix::Body& body, const QorDbDispPropsMaterial* props,
                            const QorStreamColorToPropsMap* colors, bool cut,
                            std::vector<std::vector<KyGePoint3d>>& outlines)
{
  const auto* host = QorStreamKyGi::cast(this);
  const KyDbObjectId view =
      currentMaterialDisplayRep() ? currentMaterialDisplayRep()->objectId() : KyDbObjectId();
  if (rendersMaterial(props)) {
    if (!mRenderer)
      mRenderer = std::make_unique<QorBodyRenderer>();
    // host is used without a check because rendersMaterial is true only when the same cast
    // succeeded in rendersMaterials.
    KyGiSubEntityTraits* traits =
        host->viewportDraw() ? &host->viewportDraw()->subEntityTraits() : nullptr;
    // Outlines are requested only for a cut body outside display mode 10. The renderer takes the
    // place of drawBody, hence the return after it.
    mRenderer->setUp(*this, body, view, *props, traits, cut,
                     cut && bodyDisplayMode() != 10 ? &outlines : nullptr);
    mRenderer->run();
    mRenderer->reset();
    return;
  }
  if (hatchesMaterial(props)) {
    if (!mHatcher)
      mHatcher = std::make_unique<QorBodyHatcher>();
    // Hatching runs on the body before it is transformed, and is an addition: the body itself is
    // still drawn below.
    mHatcher->setUp(*this, body, view, *props, &outlines);
    mHatcher->run();
    mHatcher->reset();
  }
  // If the transform fails, the body is left out instead of being drawn in the wrong place.
  if (!isTransformActive() ||
      qorRunModelling([&] { body.transform(qorToTransf3d(modelTransform())); }))
    drawBody(body, colors);
}

void QorStreamKymo::drawCutFaceOutlines(const QorDbDispPropsMaterial* props,
                                        const std::vector<std::vector<KyGePoint3d>>& outlines)
{
  if (!props || outlines.empty())
    return;
  // The properties of component 4 apply to the outlines alone, so this push must stay paired with
  // the pop after the loop.
  pushComponentProperties(props->entityComponent(4));
  for (const auto& outline : outlines)
    polylinePrimitive(outline.data(), std::uint32_t(outline.size()), false, 0, nullptr);
  popProperties();
}

void QorStreamKymo::drawBody(const Formix::Body& body, const QorStreamColorToPropsMap* colors)
{
  if (body.isNull())
    return;
  // Modes 2 and 3 try hidden lines first and fall back to the shade mode if that returns false.
  // Mode 8 triangulates whatever the shade mode. A shade mode that is neither shaded nor wireframe
  // draws nothing.
  const int mode = bodyDisplayMode();
  if ((mode == 2 || mode == 3) && drawHiddenLineBody(body, colors))
    return;
  if (mode == 8)
    triangulateBody(body, colors, true);
  else if (shadeMode() == kQorDrawShaded)
    triangulateBody(body, colors, !mSilhouetteMode);
  else if (shadeMode() == kQorDrawWireframe)
    bodyEdgesPrimitive(body);
}

bool QorStreamKymo::drawBodyInPlace(const Formix::Body& body,
                                    const QorStreamColorToPropsMap* colors)
{
  // Counterpart of drawBody that passes the transform along instead of applying it to the body, so
  // the cases must be kept in step. Hidden lines take no placement: false is returned before
  // anything is drawn, and body() goes on to copy and transform.
  const int mode = bodyDisplayMode();
  if (mode == 2 || mode == 3)
    return false;
  if (mode == 8)
    triangulateBody(body, colors, true, &modelTransform());
  else if (shadeMode() == kQorDrawShaded)
    triangulateBody(body, colors, !mSilhouetteMode, &modelTransform());
  else if (shadeMode() == kQorDrawWireframe)
    drawBodyEdges(body, &modelTransform());
  return true;
}

void QorStreamKymo::triangulateBody(const Formix::Body& body,
                                    const QorStreamColorToPropsMap* colors, bool smoothEdges,
                                    const KyGeMatrix3d* placement)
{
  QorDrawBody::Settings settings;
  settings.colors = colors;
  settings.faceAttributeMask = mFaceAttributeMask;
  settings.smoothEdges = smoothEdges;
  // The sink gets the placement in its settings, so the body stays untouched and need not be
  // copied.
  if (placement) {
    settings.transformed = true;
    settings.transform = *placement;
  }
  // bodySink() also creates mBodySink, so this call must come before the lambda dereferences it.
  bodySink().reset(settings);
  qorRunModelling([&] { body.triangulate(*mBodySink, 1); });
}

bool QorStreamKymo::drawHiddenLineBody(const Formix::Body& body,
                                       const QorStreamColorToPropsMap* colors)
{
  KyGePoint3d camera, target;
  KyGeVector3d up;
  if (!viewportCamera(camera, target, up))
    return false;
  // Faces show the sharp edges; the hidden-line pass adds the outlines of
  // smooth surfaces only: the edges between their facets are smooth and draw
  // only where they turn the surface from the eye, in either silhouette mode.
  QorDrawBody::Settings settings;
  settings.colors = colors;
  settings.faceAttributeMask = mFaceAttributeMask;
  settings.approximatingOnly = true;
  bodySink().reset(settings);
  // The camera is taken through the inverse model-to-eye transform before the projection is built
  // from it.
  const KyGeMatrix3d& toModel = inverseModelToEyeTransform();
  camera.transformBy(toModel);
  target.transformBy(toModel);
  up.transformBy(toModel);
  // body is const, so the hidden-line parameters are set on a copy.
  Formix::Body hidden = body.copy();
  qorRunModelling([&] {
    // Both passes feed the same sink with no reset between them, so they share one set of
    // settings.
    body.triangulate(*mBodySink, 1);
    hidden.setHiddenLineParams(0, false, false);
    const Formix::Transf3d view = Formix::Transf3d::projection(
        isPerspective() ? Formix::Transf3d::kPerspective : Formix::Transf3d::kParallel,
        qorToFormix(camera), qorToFormix(target), Formix::Vector3d(up.x, up.y, up.z));
    hidden.hideDisplay(view, *mBodySink, false, 0);
  });
  // True even if the modelling failed, because faces may already have been drawn and a fallback in
  // drawBody would draw them again.
  return true;
}

void QorStreamKymo::bodyEdgesPrimitive(const Formix::Body& body)
{
  drawBodyEdges(body, nullptr);
}

void QorStreamKymo::drawBodyEdges(const Formix::Body& body, const KyGeMatrix3d* placement)
{
  KyGeVector3d toViewer;
  viewDirection(toViewer);
  toViewer.transformBy(inverseModelToEyeTransform());
  // Decides faces seen edge-on. With a dot product of 0, a face counts as turned away in a
  // parallel view (0 < 1e-4) but not in perspective (0 < -1e-4 is false).
  const double threshold = isPerspective() ? -1e-4 : 1e-4;
  auto facesAway = [&](const Formix::Face* face) {
    const Formix::Vector3d& n = face->plane().normal;
    KyGeVector3d normal(n.x, n.y, n.z);
    // Transforming the normal as a plain vector is right only for a rigid placement, which body()
    // checks before it draws in place.
    if (placement)
      normal.transformBy(*placement);
    return normal.dotProduct(toViewer) < threshold;
  };
  auto placed = [placement](const Formix::Point3d& p) {
    KyGePoint3d point(p.x, p.y, p.z);
    return placement ? point.transformBy(*placement) : point;
  };
  const Formix::Face* first = body.faceList();
  if (!first)
    return;
  const Formix::Face* face = first;
  // Faces, and the edges of each loop, are walked until the list returns to its start or ends in
  // null.
  do {
    const bool away = facesAway(face);
    const std::uintptr_t a = face->attrib();
    const Formix::Edge* start = face->edgeLoop();
    const Formix::Edge* edge = start;
    do {
      // std::less gives a total order even for unrelated pointers, so exactly one of the two
      // partners draws the edge. An edge without a partner always draws itself.
      const Formix::Edge* partner = edge->partner();
      // An edge between two faces is drawn once, from the side that sorts first.
      const bool drawnFromHere = !partner || std::less<const Formix::Edge*>()(edge, partner);
      const std::uintptr_t b = partner ? partner->face()->attrib() : 0;
      bool skip = !drawnFromHere || edge->isBridge();
      // In silhouette mode an edge between facets is drawn only where one of its faces looks away
      // and the other does not.
      if (!skip && edge->isApprox() && mSilhouetteMode)
        skip = away == facesAway(partner->face());
      else if (!skip)
        skip = ((b & kCutFace) && (a & mFaceAttributeMask)) ||
               ((a & kCutFace) && ((b & mFaceAttributeMask) || (b & kCutFace)));
      if (!skip) {
        linePrimitive(placed(edge->point()), placed(edge->next()->point()));
      }
      edge = edge->next();
    } while (edge && edge != start);
    face = face->next();
  } while (face && face != first);
}

void QorStreamKymo::collectShell(std::uint32_t vertexCount, const KyGePoint3d* points,
                                 std::uint32_t faceListSize, const std::int32_t* faceList)
{
  if (!qorIsShellValid(vertexCount, faceListSize, faceList))
    return;
  // The body outlives the call: faces of successive shells gather in it until drawCollectedBody.
  if (!mCollectedBody)
    mCollectedBody = std::make_unique<Formix::Body>();
  std::vector<Formix::Point3d> loop;
  for (std::uint32_t i = 0; i < faceListSize;) {
    // Each entry is a count followed by that many vertex indices: 4 0 1 2 3 is one quad and moves
    // i on by 5. The sign of the count is dropped, so -4 also reads four indices.
    const std::uint32_t count = std::uint32_t(std::abs(faceList[i]));
    loop.clear();
    for (std::uint32_t k = 1; k <= count; ++k)
      loop.push_back(qorToFormix(points[faceList[i + k]]));
    // The constructor's first argument is the only link between the new face and the collected
    // body.
    qorRunModelling(
        [&] { new Formix::Face(mCollectedBody.get(), loop.data(), int(count), 0, false); });
    i += count + 1;
  }
}

void QorStreamKymo::drawCollectedBody()
{
  // Cleared first, so that the call to body() below runs with collecting off.
  mCollecting = false;
  if (!mCollectedBody || mCollectedBody->isNull())
    return;
  Formix::Body& collected = *mCollectedBody;
  const bool made = qorRunModelling([&] {
    // Faces were added one by one with their own loops, so they are stitched before coplanar
    // neighbours can be merged. Tags come last and go on the faces that remain.
    collected.stitchFaces(true, false, true);
    collected.setColor(0);
    collected.setAEFAndBEFFlags();
    collected.mergeCoplanarEntities();
    qorTagFacesXyz(KyGeVector3d::kXAxis, KyGeVector3d::kYAxis, KyGeVector3d::kZAxis, collected);
  });
  if (made)
    body(collected, nullptr);
  // Runs whether or not the steps above succeeded, so a failed set of faces is not carried into
  // the next collection. The Body object itself is kept for reuse.
  collected.init(true);
}
