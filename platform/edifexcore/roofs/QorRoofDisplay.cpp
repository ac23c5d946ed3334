// QorRoofDisplay.cpp - the plan and model representations of roofs.
#include "QorRoofDisplay.h"

#include <algorithm>
#include <cmath>

#include "FormixBody.h"
#include "FormixErrors.h"
#include "QorClassInfoRecord.h"
#include "QorCutPlane.h"
#include "QorDbDispProps.h"
#include "QorDbRoof.h"
#include "QorDispRepMgr.h"
#include "QorEdifexCoreApp.h"
#include "QorStreamKymo.h"
#include "QorVersionLevelFiling.h"

#define QOR_ROOF_DEFINE_DISP_REP(CLASS, DXFNAME)                                                   \
  KYRX_DEFINE_MEMBERS_DXF(                                                                         \
      CLASS, QorDbDispRep, 23, 3, 129, []() -> KyRxObject* { return new CLASS; }, DXFNAME,         \
      kQorEdifexCoreAppDescription)                                                                \
  QOR_CLASS_INFO(CLASS, QorDbDispRep, gQorEdifexCoreModule, -1, -1);                               \
  QOR_DEFINE_VERSION_LEVEL_FILING(CLASS, QorDbDispRep)
QOR_ROOF_DEFINE_DISP_REP(QorDbDispRepRoofPlan, "QOR_DISP_REP_ROOF_PLAN")
QOR_ROOF_DEFINE_DISP_REP(QorDbDispRepRoofModel, "QOR_DISP_REP_ROOF_MODEL")
#undef QOR_ROOF_DEFINE_DISP_REP

namespace {

/// The category codes of the display system's names.
constexpr int kRoofPlanCategory = 1;
constexpr int kRoofModelCategory = 2;

const QorDbRoof* roofDrawn(QorStreamKymo* stream)
{
  return stream ? QorDbRoof::cast(stream->currentObject()) : nullptr;
}

} // namespace

std::vector<std::vector<KyGePoint3d>> qorRoofPlanLines(const QorDbRoof& roof)
{
  const QorRoofGeometry& geometry = roof.geometry();
  std::vector<std::vector<KyGePoint3d>> lines;
  if (geometry.faces.empty())
    return lines;
  lines.push_back(geometry.eaves);
  lines.back().push_back(geometry.eaves.front());
  for (const QorRoofLine& line : geometry.lines)
    lines.push_back({line.from, line.to});
  return lines;
}

std::vector<std::vector<KyGePoint3d>> qorRoofHighlightLines(const QorDbRoof& roof)
{
  std::vector<std::vector<KyGePoint3d>> lines;
  for (int index : roof.highlightedEdges()) {
    // Undo and file reads replace the edges but not the highlight, which
    // may name edges the roof no longer has.
    const QorRoofEdge* edge = roof.data().edges.at(index - 1);
    if (!edge)
      continue;
    std::vector<KyGePoint3d> plate;
    for (const KyGePoint2d& p : edge->facetPoints())
      plate.emplace_back(p.x, p.y, edge->faceHeight(0));
    lines.push_back(std::move(plate));
  }
  return lines;
}

namespace {

Formix::Point3d roofFormixPoint(const KyGePoint3d& p)
{
  return {p.x, p.y, p.z};
}

/// What a square cut adds to a plumb plate: the wedge between the plumb
/// eave side and the square one, for a face with one eave side.
void roofAddEaveWedge(const QorRoofFace& face, double thickness, std::vector<Formix::Body>& bodies)
{
  const std::vector<KyGePoint3d> plumb = face.polygon(true, thickness);
  const std::vector<KyGePoint3d> square = face.polygon(true, thickness, QorRoofFace::kSquareCut);
  std::vector<Formix::Point3d> corners;
  for (std::size_t k = 0; k < face.points.size(); ++k)
    if (!(plumb[k] == square[k]))
      corners.insert(corners.end(), {roofFormixPoint(face.points[k]), roofFormixPoint(plumb[k]),
                                     roofFormixPoint(square[k])});
  if (corners.size() != 6)
    return;
  try {
    bodies.push_back(Formix::Body::convexHull(corners.data(), int(corners.size())));
  } catch (Formix::ErrorCode) {
    // A face too thin to have a wedge draws plumb.
  }
}

} // namespace

std::vector<Formix::Body> qorRoofModelBodies(const QorDbRoof& roof)
{
  std::vector<Formix::Body> bodies;
  for (const QorRoofFace& face : roof.geometry().faces) {
    std::vector<Formix::Point3d> points;
    for (const KyGePoint3d& p : face.points)
      points.push_back(roofFormixPoint(p));
    const KyGeVector2d climb = face.plane.inward * face.plane.rise;
    const Formix::Vector3d normal(-climb.x, -climb.y, 1.0);
    const double lift = roof.thickness() / std::cos(face.slope);
    // A face the modeller can't sweep (its outline folded flat by a damaged
    // drawing, say) draws nothing rather than stopping the drawing.
    Formix::Body body;
    const Formix::ErrorCode code = Formix::attempt([&] {
      body = Formix::Body::extrusion(points.data(), nullptr, int(points.size()), normal,
                                     Formix::Vector3d(0, 0, lift));
    });
    if (code == Formix::eOk && !body.isNull())
      bodies.push_back(std::move(body));
    if (roof.edgeCut() == QorRoofFace::kSquareCut)
      roofAddEaveWedge(face, roof.thickness(), bodies);
  }
  return bodies;
}

const KyRxClass* QorDbDispRepRoofPlan::objectClass() const
{
  return QorDbRoof::desc();
}

Kymo::ErrorStatus QorDbDispRepRoofPlan::getCategoryName(std::string& name) const
{
  return qorDispRepCategoryName(kRoofPlanCategory, name);
}

const KyRxClass* QorDbDispRepRoofPlan::dispPropsClass() const
{
  return QorDbDispPropsEnt::desc();
}

int QorDbDispRepRoofPlan::drawGeometry(QorStreamKymo* stream, QorDispRepTData*)
{
  const QorDbRoof* roof = roofDrawn(stream);
  if (!roof)
    return 0;
  const std::vector<std::vector<KyGePoint3d>> lines = qorRoofPlanLines(*roof);
  QorDbDispProps* props = nullptr;
  if (openDispPropsForPath({roof}, props) != Kymo::eOk)
    props = nullptr;
  const auto* overhead = QorDbDispPropsEnt::cast(props);
  double cut = 0.0;
  qorGetCutPlaneHeight(*roof, *stream, 0.0, true, cut);
  // The eaves first, then the ridges, hips and valleys: those wholly above
  // the cut draw as the plan's properties say (overhead, dashed as a rule).
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::vector<KyGePoint3d>& line = lines[i];
    const bool above = i > 0 && overhead &&
                       std::ranges::all_of(line, [cut](const KyGePoint3d& p) { return p.z > cut; });
    if (above && !beginDispComp(stream, overhead->component()))
      continue;
    stream->polyline(std::uint32_t(line.size()), line.data());
    if (above)
      endDispComp(stream, overhead->component());
  }
  if (props)
    props->close();
  // Edges picked for editing stand out from the roof's own lines.
  stream->pushColorIndex(kQorRoofHighlightColour);
  for (const std::vector<KyGePoint3d>& line : qorRoofHighlightLines(*roof))
    stream->polyline(std::uint32_t(line.size()), line.data());
  stream->popColor();
  return lines.empty() ? 0 : 1;
}

const KyRxClass* QorDbDispRepRoofModel::objectClass() const
{
  return QorDbRoof::desc();
}

Kymo::ErrorStatus QorDbDispRepRoofModel::getCategoryName(std::string& name) const
{
  return qorDispRepCategoryName(kRoofModelCategory, name);
}

int QorDbDispRepRoofModel::drawGeometry(QorStreamKymo* stream, QorDispRepTData*)
{
  const QorDbRoof* roof = roofDrawn(stream);
  if (!roof)
    return 0;
  const std::vector<Formix::Body> bodies = qorRoofModelBodies(*roof);
  for (const Formix::Body& body : bodies)
    stream->body(body, nullptr);
  return bodies.empty() ? 0 : 1;
}

void qorRegisterRoofDisplay()
{
  QorDispRepMgr::registerDispRep(QorDbDispRepRoofPlan::desc(), "Plan");
  QorDispRepMgr::registerDispRep(QorDbDispRepRoofModel::desc(), "Model");
}

void qorUnregisterRoofDisplay()
{
  QorDispRepMgr::unregisterDispRep(QorDbDispRepRoofPlan::desc());
  QorDispRepMgr::unregisterDispRep(QorDbDispRepRoofModel::desc());
}
