// QorCutPlane.cpp - classification of vertical extents against a cut plane.
#include "QorCutPlane.h"

#include <numbers>
#include <vector>

#include "FormixBody.h"
#include "FormixCallbacks.h"
#include "FormixErrors.h"
#include "FormixTopology.h"
#include "KyGeBoundBlock3d.h"
#include "KyGeContext.h"
#include "KyGeMatrix3d.h"
#include "QorDbDispRep.h"
#include "QorDbDispRepConfig.h"
#include "QorDbGeo.h"
#include "QorDispComp.h"
#include "QorGeExtents.h"
#include "QorGeTolerance.h"
#include "QorImpBody.h"
#include "QorModelerDiagnostics.h"
#include "QorStreamKymo.h"

namespace {

// The tolerance is read from the global context at each call, so changing it there moves the
// limits of the classification too.
bool near(double a, double b)
{
  return qorIsEqualWithinTolerance(a, b, KyGeContext::gTol.equalPoint());
}

bool touchesOrSpans(double bottom, double top, double cut)
{
  // The strict comparisons leave both ends to the tolerance tests. An extent from 0 to 3000 is
  // touched by a cut at 3000, and a flat one lying on the cut counts as well.
  return near(cut, bottom) || near(cut, top) || (bottom < cut && cut < top);
}

} // namespace

void qorGetEntityVerticalExtent(const QorDbEntity& entity, const KyGeMatrix3d& modelToEye,
                                double& bottom, double& top)
{
  KyGeBoundBlock3d block;
  // A failure leaves the block as constructed, which is what gets measured.
  (void)entity.getCachedExtents(block);
  KyGeMatrix3d ecs;
  entity.getEcs(ecs);
  // The cached block is taken through the entity's own system and the view before it is measured.
  // The result is the z range of the block, which for a tilted entity can be larger than that of
  // its geometry.
  block.transformBy(ecs * modelToEye);
  QorGeExtents3d extents;
  extents.addBoundBlock(block);
  bottom = extents.minPoint().z;
  top = extents.maxPoint().z;
}

bool qorIsExtentInDisplayRange(double bottom, double top, const QorCutPlaneRange& range)
{
  // Both ends are inclusive: with a range from 0 to 2300, an extent starting at 2300 or ending at
  // 0 is still inside.
  return !(bottom > range.aboveRange || top < range.belowRange);
}

QorCutPlaneClass qorClassifyExtentWithRange(double bottom, double top,
                                            const QorCutPlaneRange& range)
{
  const double cut = range.cutElevation;
  // The range comes before the cut: with a range from 2000 to 2300 and a cut at 1400, an extent
  // from 1000 to 1500 stays unclassified although the cut passes through it.
  if (!qorIsExtentInDisplayRange(bottom, top, range))
    return kQorNotClassified;
  if (touchesOrSpans(bottom, top, cut))
    return kQorCutByPlane;
  if (cut < bottom && bottom < range.aboveRange)
    return kQorAboveCutPlane;
  if (range.belowRange < top && top < cut)
    return kQorBelowCutPlane;
  // Reached by an extent that merely meets an end of the range: with a cut at 1400 and a range up
  // to 2300, one from 2000 is above the cut, but one from 2300 ends up here.
  return kQorNotClassified;
}

QorCutPlaneClass qorClassifyExtentAtHeight(double bottom, double top, double cutHeight)
{
  // Exact comparisons come first, so a bottom higher than the cut by less than the tolerance is
  // above here, while `qorClassifyExtentWithRange` calls it cut.
  if (bottom > cutHeight)
    return kQorAboveCutPlane;
  if (top < cutHeight)
    return kQorBelowCutPlane;
  return touchesOrSpans(bottom, top, cutHeight) ? kQorCutByPlane : kQorNotClassified;
}

namespace {

QorCutPlaneRange rangeOf(const QorDbDispRepConfig& config)
{
  return {config.cutElevation(), config.aboveRange(), config.belowRange()};
}

/// Keeps the polylines the view sees of edges that are no facet seams.
class QorCutViewEdges : public Formix::OutputPolylineCallback {
public:
  void outputPolyline(Formix::Edge* const* edges, const Formix::Point3d* points, const double*,
                      int count, bool, bool visible) override
  {
    // The first edge decides for the whole polyline, and one without an edge is kept. Fewer than
    // two points make no segment.
    if (!visible || count < 2 || (edges[0] && edges[0]->isApprox()))
      return;
    // Copied, so the points outlast the callback and can be drawn after the modeler is done.
    polylines.emplace_back(points, points + count);
  }
  void outputArc(Formix::Edge*, const Formix::Circle3d&, const Formix::Point3d&,
                 const Formix::Point3d&, bool) override
  {
  }
  std::vector<std::vector<Formix::Point3d>> polylines;
};

} // namespace

bool qorIsInDisplayRange(const QorDbEntity& entity, const QorStreamKymo& stream, bool enabled)
{
  if (!enabled)
    return true;
  const QorDbDispRepConfig* config = stream.currentDisplayConfiguration();
  // With the check enabled, a stream without a configuration counts as out of range.
  if (!config)
    return false;
  double bottom = 0, top = 0;
  qorGetEntityVerticalExtent(entity, stream.modelToEyeTransform(), bottom, top);
  return qorIsExtentInDisplayRange(bottom, top, rangeOf(*config));
}

void qorGetCutPlaneHeight(const QorDbGeo& entity, const QorStreamKymo& stream, double fallback,
                          bool useConfiguration, double& height)
{
  height = 0;
  if (!useConfiguration) {
    height = fallback;
    return;
  }
  if (const QorDbDispRepConfig* config = stream.currentDisplayConfiguration())
    height = config->cutElevation() -
             KyGePoint3d(entity.location()).transformBy(stream.modelToEyeTransform()).z;
}

QorCutPlaneClass qorClassifyAgainstCutPlane(const QorDbGeo& entity, const QorStreamKymo& stream,
                                            bool useConfiguration, double offset)
{
  const QorDbDispRepConfig* config = stream.currentDisplayConfiguration();
  // `config` may be null past this point, but then only the branch that doesn't read it runs.
  // `offset` matters in that branch alone.
  if (useConfiguration && !config)
    return kQorNotClassified;
  double bottom = 0, top = 0;
  qorGetEntityVerticalExtent(entity, stream.modelToEyeTransform(), bottom, top);
  return useConfiguration ? qorClassifyExtentWithRange(bottom, top, rangeOf(*config))
                          : qorClassifyExtentAtHeight(bottom, top, entity.location().z + offset);
}

// The caller's body is used up: it is transformed and cut in place, and stays changed even when
// the modeler fails halfway.
void qorDrawBodyCutView(const QorDbGeo& entity, Formix::Body& body, const KyGeMatrix3d& matrix,
                        QorStreamKymo& stream, const QorDispCompEnt* component, double offset,
                        bool lookUp, KyDbObjectId materialId, int materialKind)
{
  const QorDbDispRep* rep = stream.currentDisplayRep();
  if (!component || !component->isVisible() || !rep)
    return;
  const double z = entity.location().z + offset;
  QorCutViewEdges edges;
  try {
    body.transform(qorToTransf3d(matrix));
    // `lookUp` turns over both this normal and the second point of the projection below; the two
    // must change together.
    body.section(Formix::Plane(Formix::Vector3d(0, 0, lookUp ? -1 : 1), Formix::Point3d(0, 0, z)));
    body.setHiddenLineParams(0, false, false);
    const Formix::Transf3d view = Formix::Transf3d::projection(
        0, Formix::Point3d(0, 0, z), Formix::Point3d(0, 0, lookUp ? z + 1 : z - 1),
        Formix::Vector3d(0, 0, 1));
    body.hideDisplay(view, edges, false, 0);
  } catch (Formix::ErrorCode code) {
    // Nothing has been sent to the stream yet, so a failure leaves no component open.
    qorReportModelerError(code);
    return;
  }
  // Only a component that was begun is ended below. The material kind is passed on only with a
  // material.
  if (!rep->beginDispComp(&stream, component, materialId, materialId.isNull() ? 0 : materialKind))
    return;
  // Laid into the level of the location, along the view.
  const double level = entity.location().z;
  // A polyline of 4 points gives 3 lines. Their own z is dropped: with a location at 3000 and an
  // offset of 1200 the cut is made at 4200 but drawn at 3000.
  for (const auto& line : edges.polylines)
    for (std::size_t j = 1; j < line.size(); ++j)
      stream.line3d(KyGePoint3d(line[j - 1].x, line[j - 1].y, level),
                    KyGePoint3d(line[j].x, line[j].y, level));
  rep->endDispComp(&stream, component, materialId);
}
