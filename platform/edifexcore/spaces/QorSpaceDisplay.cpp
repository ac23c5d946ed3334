// QorSpaceDisplay.cpp - the plan and model representations of spaces and the
// representation of space boundaries.
#include "QorSpaceDisplay.h"

#include <algorithm>
#include <cmath>

#include "FormixBody.h"
#include "KyGeCircArc2d.h"
#include "QorClassInfoRecord.h"
#include "QorDbSpace.h"
#include "QorDbSpaceBoundary.h"
#include "QorDbSpaceStyle.h"
#include "QorDispComp.h"
#include "QorDispRepMgr.h"
#include "QorEdifexCoreApp.h"
#include "QorEdifexStyles.h"
#include "QorStreamKymo.h"
#include "QorVersionLevelFiling.h"

// Draws spaces and space boundaries for plan and model views through four display representations.
// Each drawGeometry takes the object from the stream, returns 0 when there is nothing to draw, and
// otherwise pushes the object's coordinate system and a colour, draws, pops both and returns 1. A
// space is drawn from its net profile, as a hatched floor or an extruded room; a boundary goes
// edge by edge through drawBoundaryEdges, which takes the view's own drawing as a callable. The
// representations take part in a display set once qorRegisterSpaceDisplay has run.
#define QOR_SPACE_DEFINE_DISP_REP(CLASS, DXFNAME)                                                  \
  KYRX_DEFINE_MEMBERS_DXF(                                                                         \
      CLASS, QorDbDispRep, 21, 0, 129, []() -> KyRxObject* { return new CLASS; }, DXFNAME,         \
      kQorEdifexCoreAppDescription)                                                                \
  QOR_CLASS_INFO(CLASS, QorDbDispRep, gQorEdifexCoreModule, -1, -1);                               \
  QOR_DEFINE_VERSION_LEVEL_FILING(CLASS, QorDbDispRep)
QOR_SPACE_DEFINE_DISP_REP(QorDbDispRepSpacePlan, "QOR_DISP_REP_SPACE_PLAN")
QOR_SPACE_DEFINE_DISP_REP(QorDbDispRepSpaceModel, "QOR_DISP_REP_SPACE_MODEL")
QOR_SPACE_DEFINE_DISP_REP(QorDbDispRepSpaceBoundary, "QOR_DISP_REP_SPACE_BOUNDARY")
QOR_SPACE_DEFINE_DISP_REP(QorDbDispRepSpaceBoundaryModel, "QOR_DISP_REP_SPACE_BOUNDARY_MODEL")
#undef QOR_SPACE_DEFINE_DISP_REP

namespace {

/// The category codes of the display system's names.
constexpr int kPlanCategory = 1;
constexpr int kModelCategory = 2;

// The plan's colours: a light hatch under a darker outline and label.
constexpr std::uint16_t kSpaceHatchColour = 151;
// Serves the label and the model's room body as well as the outline, so a change here shows in
// both views.
constexpr std::uint16_t kSpaceOutlineColour = 5;
constexpr std::uint16_t kBoundaryColour = 8;

/// The space the stream draws, or null.
const QorDbSpace* spaceDrawn(QorStreamKymo* stream)
{
  // A missing stream and a cast that gives nothing both come out as null, so the callers need a
  // single test.
  return stream ? QorDbSpace::cast(stream->currentObject()) : nullptr;
}

// The name stays empty when the style can't be opened. The label then has an empty first line and
// still shows the area on its second.
std::string spaceStyleName(const QorDbSpace& space)
{
  QorDbSpaceStyle* style = nullptr;
  std::string name;
  if (qorOpenSpaceStyle(style, space.styleId(), KyDbOpenMode::eForRead) != Kymo::eOk)
    return name;
  style->getEntryName(name);
  style->close();
  return name;
}

/// The floor, in the space's coordinates, is hatched where the space stands;
/// the pattern turns with the space and keeps to the drawing's origin, so
/// that spaces side by side continue one another's lines.
void drawSpaceHatch(QorStreamKymo& stream, const QorDbSpace& space, QorGeProfile& floor)
{
  // The floor is moved in place, so after this call the caller holds it in the drawing's
  // coordinates and no longer in the space's.
  const KyGeMatrix3d& ecs = *space.ecsMatrix();
  if (floor.transformBy(ecs) != Kymo::eOk)
    return;
  QorDispCompHatch hatch;
  hatch.applyObjectDefaults(space.database());
  hatch.setColorIndex(kSpaceHatchColour);
  // Taking the translation off the space's matrix leaves its turn alone. The floor itself has
  // already been moved by the full matrix, so the pattern gets a direction from the space but no
  // origin.
  const KyGeMatrix3d turn = KyGeMatrix3d::translation(-ecs.translation()) * ecs;
  stream.hatchProfileWithComponent(turn, &hatch, KyDbObjectId(), floor);
}

/// The style's name over the net area, centred on the outline, sized to it.
void drawSpaceLabel(QorStreamKymo& stream, const QorDbSpace& space, const QorGeProfile& outline,
                    double netArea)
{
  KyGePoint2d upperLeft, lowerRight;
  outline.getExtents(upperLeft, lowerRight);
  const double size = std::min(lowerRight.x - upperLeft.x, upperLeft.y - lowerRight.y);
  // The shorter side sets the text height: an outline of 5000 by 4000 gives 0.08 * 4000 = 320. The
  // negated test below also turns away a height that is not a number.
  const double height = 0.08 * size;
  if (!(height > 0.0))
    return;
  const QorGeRing* outer = space.outerRing();
  if (!outer)
    return;
  const KyGePoint2d centre = outer->centroid();
  const std::string lines[] = {spaceStyleName(space),
                               QorDbSpaceStyle::areaText(netArea, space.database())};
  for (int i = 0; i < 2; ++i) {
    const std::string& text = lines[i];
    // A character is about as wide as six tenths of its height.
    const double width = 0.6 * height * double(text.size());
    // With a height of 320, a name of ten characters is taken as 1920 wide and starts 960 left of
    // the centroid. The name sits 96 above the centroid and the area 480 below it, 1.8 heights
    // apart.
    const KyGePoint3d at(centre.x - width / 2.0, centre.y + (i == 0 ? 0.3 : -1.5) * height, 0.0);
    stream.textWithHeight(at, KyGeVector3d::kZAxis, KyGeVector3d::kXAxis, height, 1.0, 0.0,
                          text.c_str());
  }
}

} // namespace

const KyRxClass* QorDbDispRepSpacePlan::objectClass() const
{
  return QorDbSpace::desc();
}

Kymo::ErrorStatus QorDbDispRepSpacePlan::getCategoryName(std::string& name) const
{
  return qorDispRepCategoryName(kPlanCategory, name);
}

int QorDbDispRepSpacePlan::drawGeometry(QorStreamKymo* stream, QorDispRepTData*)
{
  const QorDbSpace* space = spaceDrawn(stream);
  if (!space || !space->profile())
    return 0;
  const QorGeProfile& outline = *space->profile();
  // The floor's hatch leaves out what stands in the room.
  const std::unique_ptr<QorGeProfile> floor = space->netProfile();
  const double netArea = floor ? floor->area() : 0.0;
  // The hatch goes first so that the outline and label are drawn after it, and it stays outside
  // the pushed transform because drawSpaceHatch has already moved the floor. Inside, the space's
  // matrix would be applied twice.
  if (floor && floor->numRings() > 0)
    drawSpaceHatch(*stream, *space, *floor);
  stream->pushModelTransform(*space->ecsMatrix());
  stream->pushColorIndex(kSpaceOutlineColour);
  outline.draw(*stream);
  drawSpaceLabel(*stream, *space, outline, netArea);
  stream->popColor();
  stream->popModelTransform();
  return 1;
}

const KyRxClass* QorDbDispRepSpaceModel::objectClass() const
{
  return QorDbSpace::desc();
}

Kymo::ErrorStatus QorDbDispRepSpaceModel::getCategoryName(std::string& name) const
{
  return qorDispRepCategoryName(kModelCategory, name);
}

int QorDbDispRepSpaceModel::drawGeometry(QorStreamKymo* stream, QorDispRepTData*)
{
  // The net profile is wanted here too, so what stands in the room is left out of the body as it
  // is out of the plan's hatch.
  const QorDbSpace* space = spaceDrawn(stream);
  const std::unique_ptr<QorGeProfile> room = space ? space->netProfile() : nullptr;
  if (!room || room->numRings() == 0)
    return 0;
  Formix::Body body;
  if (room->extrude(body, KyGeVector3d(0.0, 0.0, space->height()), 0.0, 0) != Kymo::eOk)
    return 0;
  KyGeMatrix3d placed = *space->ecsMatrix();
  // The room starts on the top of its floor.
  placed = placed * KyGeMatrix3d::translation(KyGeVector3d(0.0, 0.0, space->floorThickness()));
  stream->pushModelTransform(placed);
  stream->pushColorIndex(kSpaceOutlineColour);
  stream->body(body, nullptr);
  stream->popColor();
  stream->popModelTransform();
  return 1;
}

namespace {

/// The edge's curve as a run of points; an arc in sixteen steps.
std::vector<KyGePoint3d> curvePoints(const QorBoundaryEdge& edge, double z)
{
  // Both ends of the interval are included, so a line gives two points and an arc seventeen. The
  // points lie in the boundary's coordinates at the given z.
  const std::unique_ptr<KyGeCurve2d> curve = edge.curve();
  KyGeInterval interval;
  curve->getInterval(interval);
  const int steps = edge.isArc() ? 16 : 1;
  std::vector<KyGePoint3d> points;
  for (int i = 0; i <= steps; ++i) {
    const KyGePoint2d on =
        curve->evalPoint(interval.lowerBound() + interval.length() * double(i) / double(steps));
    points.emplace_back(on.x, on.y, z);
  }
  return points;
}

const QorDbSpaceBoundary* boundaryDrawn(QorStreamKymo* stream)
{
  return stream ? QorDbSpaceBoundary::cast(stream->currentObject()) : nullptr;
}

/// Each edge under its own marker, its id, so that a pick names the edge.
template <class DrawEdge>
int drawBoundaryEdges(QorStreamKymo& stream, const QorDbSpaceBoundary& boundary, DrawEdge drawEdge)
{
  stream.pushModelTransform(*boundary.ecsMatrix());
  stream.pushColorIndex(kBoundaryColour);
  for (int i = 0; i < boundary.edgeCount(); ++i) {
    // The marker is popped only where the push succeeded, which keeps the marker stack balanced.
    // The colour and transform pushed above stay in force for every edge and come off in reverse
    // order.
    const bool marked = stream.pushSelectionMarker(boundary.edgeAt(i)->id());
    drawEdge(i, *boundary.edgeAt(i));
    if (marked)
      stream.popSelectionMarker();
  }
  stream.popColor();
  stream.popModelTransform();
  return 1;
}

} // namespace

const KyRxClass* QorDbDispRepSpaceBoundary::objectClass() const
{
  return QorDbSpaceBoundary::desc();
}

int QorDbDispRepSpaceBoundary::drawGeometry(QorStreamKymo* stream, QorDispRepTData*)
{
  const QorDbSpaceBoundary* boundary = boundaryDrawn(stream);
  if (!boundary || boundary->edgeCount() == 0)
    return 0;
  return drawBoundaryEdges(*stream, *boundary, [&](int, const QorBoundaryEdge& edge) {
    // The band is null for an edge of no more width than the equal-point tolerance, and for an arc
    // whose inner face would reach its centre. The edge then falls through to its bare curve at z
    // 0.
    if (const std::unique_ptr<QorGeProfile> band = edge.band()) {
      band->draw(*stream);
      return;
    }
    std::vector<KyGePoint3d> points = curvePoints(edge, 0.0);
    stream->polyline(std::uint32_t(points.size()), points.data());
  });
}

const KyRxClass* QorDbDispRepSpaceBoundaryModel::objectClass() const
{
  return QorDbSpaceBoundary::desc();
}

Kymo::ErrorStatus QorDbDispRepSpaceBoundaryModel::getCategoryName(std::string& name) const
{
  return qorDispRepCategoryName(kModelCategory, name);
}

int QorDbDispRepSpaceBoundaryModel::drawGeometry(QorStreamKymo* stream, QorDispRepTData*)
{
  const QorDbSpaceBoundary* boundary = boundaryDrawn(stream);
  if (!boundary || boundary->edgeCount() == 0)
    return 0;
  // The index is needed beside the edge because the vertical extents are asked of the boundary,
  // not of the edge.
  return drawBoundaryEdges(*stream, *boundary, [&](int index, const QorBoundaryEdge& edge) {
    double bottom = 0.0, top = 0.0;
    boundary->getEdgeVerticalExtents(index, bottom, top);
    const std::unique_ptr<QorGeProfile> band = edge.band();
    Formix::Body body;
    // The band is extruded from z 0 by the difference and then moved to the foot: a bottom of -200
    // and a top of 2700 give a body 2900 high, moved down by 200. A failed extrusion drops to the
    // curves below.
    if (band && top > bottom &&
        band->extrude(body, KyGeVector3d(0.0, 0.0, top - bottom), 0.0, 0) == Kymo::eOk) {
      stream->pushModelTransform(KyGeMatrix3d::translation(KyGeVector3d(0.0, 0.0, bottom)));
      stream->body(body, nullptr);
      stream->popModelTransform();
      return;
    }
    // A band without width or height stands as its curve at foot and head.
    for (double z : {bottom, top}) {
      std::vector<KyGePoint3d> points = curvePoints(edge, z);
      stream->polyline(std::uint32_t(points.size()), points.data());
    }
  });
}

void qorRegisterSpaceDisplay()
{
  // The plan classes join the "Plan" set and the model classes "Model". A class added here needs
  // its counterpart in qorUnregisterSpaceDisplay, or it would stay registered after the others
  // have left.
  QorDispRepMgr::registerDispRep(QorDbDispRepSpacePlan::desc(), "Plan");
  QorDispRepMgr::registerDispRep(QorDbDispRepSpaceModel::desc(), "Model");
  QorDispRepMgr::registerDispRep(QorDbDispRepSpaceBoundary::desc(), "Plan");
  QorDispRepMgr::registerDispRep(QorDbDispRepSpaceBoundaryModel::desc(), "Model");
}

void qorUnregisterSpaceDisplay()
{
  QorDispRepMgr::unregisterDispRep(QorDbDispRepSpacePlan::desc());
  QorDispRepMgr::unregisterDispRep(QorDbDispRepSpaceModel::desc());
  QorDispRepMgr::unregisterDispRep(QorDbDispRepSpaceBoundary::desc());
  QorDispRepMgr::unregisterDispRep(QorDbDispRepSpaceBoundaryModel::desc());
}
