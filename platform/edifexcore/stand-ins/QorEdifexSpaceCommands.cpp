// QorEdifexSpaceCommands.cpp - spaces from picked points or a closed
// polyline, boundaries from picked lines, arcs and polylines with a space in
// each area they enclose, and the export of the spaces' information.
#include "QorEdifexSpaceCommands.h"
#include "QorEdifexPrompts.h"

#include <string>
#include <vector>

#include "KyDbCircle.h"
#include "KyDbLine.h"
#include "KyDbPolyline.h"
#include "KyDbUnits.h"
#include "KyEdCommandStack.h"
#include "KyEdInput.h"
#include "KyEdSelection.h"
#include "KyEdUi.h"
#include "KyErrorStatusWords.h"
#include "KyGeCircArc2d.h"
#include "KyResBuf.h"
#include "KyRxHost.h"
#include "QorDbAccessUtils.h"
#include "QorDbSpace.h"
#include "QorDbSpaceBoundary.h"
#include "QorDbSpaceStyle.h"
#include "QorEdifexStyles.h"
#include "QorGeBulge.h"
#include "QorGeShapeBuilders.h"
#include "QorMassElemOpsCommand.h"
#include "QorSpaces.h"

namespace {

constexpr const char* kSpaceCommandGroup = "QOR_EDIFEX_SPACES";

std::string spaceLengthText(double value)
{
  std::string shown;
  kydbRToS(value, -1, -1, shown);
  return shown;
}

/// Asks for a length until the setter takes it (Enter keeps the default);
/// false when cancelled.
template <class Set> bool askSpaceLength(const char* name, double value, int bits, Set set)
{
  for (;;) {
    const std::string prompt = "\n" + std::string(name) + " <" + spaceLengthText(value) + ">: ";
    kyedInitGet(bits, nullptr);
    double answer = value;
    const int result = kyedGetDist(nullptr, prompt.c_str(), answer);
    if (result == kKyEdNone)
      answer = value;
    else if (result != kKyEdNormal)
      return false;
    const Kymo::ErrorStatus es = set(answer);
    if (es == Kymo::eOk)
      return true;
    kyutPrintf("\n%s refused: %s.", name, kymoErrorStatusWords(es));
  }
}

/// Asks for a space style by name, "Standard" for Enter; false when cancelled.
bool askSpaceStyle(QorDbSpace& space)
{
  QorDictSpaceStyle styles(qorWorkingDatabase());
  return qorAskEdifexStyle(styles, "space", [&](KyDbObjectId id) { return space.setStyleId(id); });
}

/// The outline of a picked closed polyline, arcs kept; null when cancelled
/// or when what was picked is none.
std::unique_ptr<QorGeProfile> pickSpaceOutline()
{
  ads_name picked{};
  double at[3] = {};
  KyDbObjectId id;
  if (kyedEntSel("\nSelect a closed polyline: ", picked, at) != kKyEdNormal ||
      kydbGetObjectId(id, picked) != Kymo::eOk)
    return nullptr;
  KyDbOpenGuard<KyDbPolyline> polyline(id, KyDbOpenMode::eForRead);
  if (!polyline || !polyline->isClosed()) {
    kyutPrintf("\nThat is no closed polyline.");
    return nullptr;
  }
  auto profile = std::make_unique<QorGeProfile>();
  if (qorSetProfileFromPolyline(*profile, *polyline) != Kymo::eOk)
    return nullptr;
  return profile;
}

/// The outline through picked points, closed at Enter; `Object` picks a
/// polyline instead. Null when cancelled.
std::unique_ptr<QorGeProfile> askSpaceOutline()
{
  kyedInitGet(0, "Object");
  KyGePoint3d first;
  const int answer = kyedGetPoint(nullptr, "\nFirst point or [Object]: ", first);
  if (answer == kKyEdKeyword)
    return pickSpaceOutline();
  if (answer != kKyEdNormal)
    return nullptr;
  std::vector<KyGePoint2d> points{{first.x, first.y}};
  for (KyGePoint3d last = first;;) {
    KyGePoint3d next;
    const int result = kyedGetPoint(&last, "\nNext point <close>: ", next);
    if (result == kKyEdNone && points.size() >= 3)
      break;
    if (result == kKyEdNone) {
      kyutPrintf("\nAn outline needs three points.");
      continue;
    }
    if (result != kKyEdNormal)
      return nullptr;
    points.emplace_back(next.x, next.y);
    last = next;
  }
  auto profile = std::make_unique<QorGeProfile>();
  profile->addRing(std::make_unique<QorGeRing>(points));
  return profile;
}

void addSpace()
{
  KyDbDatabase* db = qorWorkingDatabase();
  auto space = std::make_unique<QorDbSpace>();
  space->setDatabaseDefaults(db);
  std::unique_ptr<QorGeProfile> outline = askSpaceOutline();
  if (!outline)
    return;
  if (space->setProfile(*outline) != Kymo::eOk) {
    kyutPrintf("\nThe outline crosses itself or encloses nothing; no space was added.");
    return;
  }
  QorDbSpace& made = *space;
  if (!askSpaceLength("Height", made.height(), kKyEdNoZero | kKyEdNoNegative,
                      [&](double h) { return made.setHeight(h); }) ||
      !askSpaceStyle(made))
    return;
  const double area = made.area();
  KyDbObjectId id;
  if (const Kymo::ErrorStatus es = qorAppendToCurrentSpace(std::move(space), id); es != Kymo::eOk) {
    kyutPrintf("\nThe space could not be added: %s.", kymoErrorStatusWords(es));
    return;
  }
  kyutPrintf("\nSpace %s added, area %s.", id.handle().text().c_str(),
             QorDbSpaceStyle::areaText(area, db).c_str());
}

KyGePoint2d flat(const KyGePoint3d& p)
{
  return {p.x, p.y};
}

/// The edges of a polyline, one per segment, arcs kept.
void appendPolylineEdges(const KyDbPolyline& polyline, std::vector<QorBoundaryEdge>& edges)
{
  const unsigned count = polyline.numVerts();
  const unsigned segments = polyline.isClosed() ? count : count - 1;
  for (unsigned i = 0; count > 1 && i < segments; ++i) {
    KyGePoint2d from, to;
    double bulge = 0.0;
    polyline.getPointAt(i, from);
    polyline.getPointAt((i + 1) % count, to);
    polyline.getBulgeAt(i, bulge);
    QorBoundaryEdge edge;
    KyGeCircArc2d arc;
    const bool madeArc = bulge != 0.0 && qorArcFromBulge2d(from, to, bulge, arc) == Kymo::eOk;
    if (madeArc ? edge.setCurve(arc) == Kymo::eOk : edge.setLine(from, to) == Kymo::eOk)
      edges.push_back(edge);
  }
}

/// The edges of picked lines, arcs and polylines; other objects are passed over.
std::vector<QorBoundaryEdge> edgesOfPicked(const std::vector<KyDbObjectId>& ids)
{
  std::vector<QorBoundaryEdge> edges;
  for (KyDbObjectId id : ids) {
    if (KyDbOpenGuard<KyDbLine> line(id, KyDbOpenMode::eForRead); line) {
      QorBoundaryEdge edge;
      if (edge.setLine(flat(line->startPoint()), flat(line->endPoint())) == Kymo::eOk)
        edges.push_back(edge);
    } else if (KyDbOpenGuard<KyDbPolyline> polyline(id, KyDbOpenMode::eForRead); polyline) {
      appendPolylineEdges(*polyline, edges);
    } else if (KyDbOpenGuard<KyDbArc> arc(id, KyDbOpenMode::eForRead); arc) {
      double from = 0.0, to = 0.0;
      KyGePoint3d start, through, end;
      arc->getStartParam(from);
      arc->getEndParam(to);
      arc->getPointAtParam(from, start);
      arc->getPointAtParam((from + to) / 2.0, through);
      arc->getPointAtParam(to, end);
      QorBoundaryEdge edge;
      if (edge.setArc(flat(start), flat(through), flat(end)) == Kymo::eOk)
        edges.push_back(edge);
    }
  }
  return edges;
}

/// A space of the standard style in each enclosed area, clear of the
/// bands, managed by the boundary.
int addSpacesInAreas(QorDbSpaceBoundary& boundary, KyDbDatabase* db)
{
  QorDictSpaceStyle styles(db);
  const KyDbObjectId standard = styles.isValid() ? styles.getStandardRecordId() : KyDbObjectId();
  const std::vector<std::unique_ptr<QorGeProfile>> areas =
      boundary.enclosedAreas(QorDbSpaceBoundary::kClearOfBands);
  int added = 0;
  for (std::size_t i = 1; i < areas.size(); ++i) {
    auto space = std::make_unique<QorDbSpace>();
    space->setDatabaseDefaults(db);
    if (space->setProfile(*areas[i]) != Kymo::eOk || space->setStyleId(standard) != Kymo::eOk)
      continue;
    KyDbObjectId id;
    if (qorAppendToCurrentSpace(std::move(space), id) == Kymo::eOk &&
        boundary.addSpace(id) == Kymo::eOk)
      ++added;
  }
  return added;
}

bool askYes(const char* prompt)
{
  kyedInitGet(0, "Yes No");
  std::string answer;
  const int result = kyedGetKword(prompt, answer);
  return result == kKyEdNone || (result == kKyEdNormal && answer == "Yes");
}

void addSpaceBoundary()
{
  KyDbDatabase* db = qorWorkingDatabase();
  std::vector<QorBoundaryEdge> edges =
      edgesOfPicked(qorPickObjects("\nSelect lines, arcs and polylines: "));
  if (edges.empty()) {
    kyutPrintf("\nNo line, arc or polyline was selected.");
    return;
  }
  // The edges start from the drawing's defaults; width and height as answered.
  QorBoundaryEdge band;
  band.applyObjectDefaults(db);
  if (!askSpaceLength("Width", band.width(), kKyEdNoNegative,
                      [&](double w) { return band.setWidth(w); }) ||
      !askSpaceLength("Height", band.height(), kKyEdNoNegative,
                      [&](double h) { return band.setHeight(h); }))
    return;
  for (QorBoundaryEdge& edge : edges)
    edge.copySettingsFrom(band);
  const bool withSpaces = askYes("\nSpaces in its areas [Yes/No] <Yes>: ");
  auto made = std::make_unique<QorDbSpaceBoundary>();
  made->setDatabaseDefaults(db);
  made->appendEdges(edges);
  made->setManageContainedSpaces(withSpaces);
  KyDbObjectId id;
  if (const Kymo::ErrorStatus es = qorAppendToCurrentSpace(std::move(made), id); es != Kymo::eOk) {
    kyutPrintf("\nThe boundary could not be added: %s.", kymoErrorStatusWords(es));
    return;
  }
  QorDbSpaceBoundary* boundary = nullptr;
  if (qorOpenSpaceBoundary(boundary, id, KyDbOpenMode::eForWrite) != Kymo::eOk)
    return;
  const int areas = static_cast<int>(boundary->enclosedAreas().size());
  const int spaces = withSpaces ? addSpacesInAreas(*boundary, db) : 0;
  const int edgeCount = boundary->edgeCount();
  boundary->close();
  kyutPrintf("\nSpace boundary %s added, %d edges, %d areas, %d spaces.",
             id.handle().text().c_str(), edgeCount, areas, spaces);
}

} // namespace

void qorAddEdifexSpaceCommands()
{
  KyEdCommandStack* stack = kyedRegCmds();
  stack->addCommand(kSpaceCommandGroup, "QorEdifexSpaceAdd", "QorEdifexSpaceAdd", 0, addSpace);
  kyedSetCommandHelp("QorEdifexSpaceAdd",
                     "Places a space on an outline of picked points or a closed polyline; LIST "
                     "shows its area in the drawing's area units.",
                     "First point or [Object]:\nNext point <close>:\nHeight <default>:\nStyle "
                     "<Standard>:");
  stack->addCommand(kSpaceCommandGroup, "QorEdifexSpaceBoundaryAdd", "QorEdifexSpaceBoundaryAdd", 0,
                    addSpaceBoundary);
  kyedSetCommandHelp("QorEdifexSpaceBoundaryAdd",
                     "Places a space boundary on picked lines, arcs and polylines, with a space "
                     "in each area it encloses.",
                     "Select lines, arcs and polylines:\nSelect objects:\nWidth <default>:\nHeight "
                     "<default>:\nSpaces in its areas [Yes/No] <Yes>:");
}

void qorRemoveEdifexSpaceCommands()
{
  kyedRegCmds()->removeGroup(kSpaceCommandGroup);
}
