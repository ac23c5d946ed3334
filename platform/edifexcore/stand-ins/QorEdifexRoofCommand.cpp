// QorEdifexRoofCommand.cpp - QorEdifexRoofAdd: a roof on an outline of
// points, with a plate height, slope and overhang for every edge, a double
// slope, gable edges and the cut of its eaves.
#include "QorEdifexRoofCommand.h"

#include <numbers>
#include <string>
#include <vector>

#include "KyDbUnits.h"
#include "KyEdCommandStack.h"
#include "KyEdInput.h"
#include "KyEdUi.h"
#include "KyErrorStatusWords.h"
#include "KyRxHost.h"
#include "QorDbRoof.h"
#include "QorSpaces.h"

namespace {

// Registers a command that builds a roof from prompts. Picked points become a closed ring of
// edges, which the later prompts change through one QorRoofEdges object, while the eaves' cut
// travels beside it as an int. Prompt helpers return false only on cancel, which ends the command,
// whereas a refused value is reported and the prompting goes on. The roof object is made after the
// last prompt and joins the drawing in the final step, so a cancel leaves the drawing unchanged.
constexpr const char* kRoofGroup = "QOR_EDIFEX_ROOFS";
constexpr double kRoofDegrees = 180.0 / std::numbers::pi;

std::string roofShown(double value)
{
  std::string shown;
  kydbRToS(value, -1, -1, shown);
  return shown;
}

/// Points up to Enter, which closes the outline; false when cancelled.
bool askRoofPoints(std::vector<KyGePoint2d>& points)
{
  for (;;) {
    const std::string prompt = points.empty()      ? "\nFirst point: "
                               : points.size() < 3 ? "\nNext point: "
                                                   : "\nNext point or Enter to close: ";
    KyGePoint3d point;
    const int result = kyedGetPoint(nullptr, prompt.c_str(), point);
    if (result == kKyEdNone && points.size() >= 3)
      return true;
    // Enter with fewer than three points is not a cancel: the points so far are kept and the
    // prompt comes again.
    if (result == kKyEdNone) {
      kyutPrintf("\nA roof needs three points.");
      continue;
    }
    if (result != kKyEdNormal)
      return false;
    // The same point again makes no corner: an edge of no length would
    // still count among the edges the later prompts number.
    const KyGePoint2d plan(point.x, point.y);
    if (points.empty() || !plan.isEqualTo(points.back()))
      points.push_back(plan);
  }
}

/// A value that the check takes; Enter keeps it. False when cancelled.
template <class Check>
bool askRoofValue(const char* name, double& value, bool distance, double shownScale, Check check)
{
  for (;;) {
    // The prompt works in shown units, while the check and the stored value use value units. With
    // kRoofDegrees as the scale, a slope of pi/6 is shown as 30, and a typed 45 is divided back to
    // about 0.785 radians.
    double answer = value * shownScale;
    const std::string prompt = "\n" + std::string(name) + " <" + roofShown(answer) + ">: ";
    const int result = distance ? kyedGetDist(nullptr, prompt.c_str(), answer)
                                : kyedGetReal(prompt.c_str(), answer);
    // Enter returns without running the check, so whatever the check would have applied is not
    // applied.
    if (result == kKyEdNone)
      return true;
    if (result != kKyEdNormal)
      return false;
    if (check(answer / shownScale)) {
      value = answer / shownScale;
      return true;
    }
    kyutPrintf("\n%s refused.", name);
  }
}

/// Applies a change to every edge, which must take it.
template <class Change> bool everyEdgeTakes(QorRoofEdges& edges, Change change)
{
  // Works on a copy, so a refusal is all or nothing: if the third edge refuses, the first two keep
  // their old values as well.
  QorRoofEdges tried = edges;
  for (int i = 0; i < tried.count(); ++i)
    if (change(*tried.at(i)) != Kymo::eOk)
      return false;
  edges = tried;
  return true;
}

bool askPlateValues(QorRoofEdges& edges)
{
  // These are the values the prompts show. Since Enter skips the check, the edges then keep what
  // they were built with, so these defaults must agree with those of a new QorRoofEdge.
  double height = 0.0, slope = std::numbers::pi / 6.0, overhang = 0.0;
  return askRoofValue("Plate height", height, true, 1.0,
                      [&](double v) {
                        return everyEdgeTakes(edges,
                                              [&](QorRoofEdge& e) { return e.setPlateHeight(v); });
                      }) &&
         askRoofValue("Slope in degrees", slope, false, kRoofDegrees,
                      [&](double v) {
                        return everyEdgeTakes(edges, [&](QorRoofEdge& e) { return e.setSlope(v); });
                      }) &&
         askRoofValue("Overhang", overhang, true, 1.0, [&](double v) {
           return everyEdgeTakes(edges, [&](QorRoofEdge& e) { return e.setOverhang(v); });
         });
}

/// Face 1 of every edge from the upper height.
bool askDoubleSlope(QorRoofEdges& edges)
{
  const QorRoofEdge& first = *edges.at(0);
  // The defaults come from the first edge alone: a lower face at height 2500 with a slope of 30
  // degrees offers 3500 and 15 degrees.
  double height = first.faceHeight(0) + 1000.0, slope = first.faceSlope(0) / 2.0;
  // Both checks accept anything, because height and slope can only be judged together, against
  // each edge's lower face.
  if (!askRoofValue("Upper height", height, true, 1.0, [](double) { return true; }) ||
      !askRoofValue("Upper slope in degrees", slope, false, kRoofDegrees,
                    [](double) { return true; }))
    return false;
  if (!everyEdgeTakes(edges, [&](QorRoofEdge& e) {
        // Each edge passes its own lower height and slope back in, so only the upper face is new.
        return e.setSlopes(e.faceHeight(0), e.faceSlope(0), height, slope, true, 1e-9);
      }))
    kyutPrintf("\nThe upper face must start above the plate and rise no steeper: no double slope.");
  // True even after a refusal: the edges are unchanged and the user returns to the options instead
  // of losing the roof.
  return true;
}

/// Edge numbers up to Enter; each becomes a gable.
bool askGables(QorRoofEdges& edges)
{
  for (;;) {
    int number = 0;
    const int result = kyedGetInt("\nGable edge number or Enter to go on: ", number);
    if (result == kKyEdNone)
      return true;
    if (result != kKyEdNormal)
      return false;
    // Users count edges from 1 and the ring counts from 0, so 1 means at(0). A number outside the
    // ring gives null and is asked again.
    QorRoofEdge* edge = edges.at(number - 1);
    if (!edge) {
      kyutPrintf("\nThe roof has edges 1 to %d.", edges.count());
      continue;
    }
    edge->setGable(edge->faceHeight(0));
  }
}

/// Plumb or Square; Enter keeps the cut. False when cancelled.
bool askEdgeCut(int& cut)
{
  // The default is the cut as it stands, so choosing Cut a second time offers the earlier answer.
  const bool square = cut == QorRoofFace::kSquareCut;
  const std::string prompt =
      std::string("\nEdge cut [Plumb/Square] <") + (square ? "Square" : "Plumb") + ">: ";
  kyedInitGet(0, "Plumb Square");
  std::string keyword;
  const int result = kyedGetKword(prompt.c_str(), keyword);
  if (result == kKyEdNone)
    return true;
  if (result != kKyEdNormal)
    return false;
  cut = keyword == "Square" ? QorRoofFace::kSquareCut : QorRoofFace::kPlumbCut;
  return true;
}

/// Double, Gable, Cut, or Enter to place the roof; false when cancelled.
bool askRoofOptions(QorRoofEdges& edges, int& cut)
{
  for (;;) {
    kyedInitGet(0, "Double Gable Cut");
    std::string keyword;
    const int result = kyedGetKword("\nDouble/Gable/Cut or Enter to finish: ", keyword);
    if (result == kKyEdNone)
      return true;
    if (result != kKyEdNormal)
      return false;
    // Cut is the fallthrough, so a new keyword in the list above needs its own branch here. The
    // options may be chosen repeatedly and in any order until Enter.
    const bool answered = keyword == "Double"  ? askDoubleSlope(edges)
                          : keyword == "Gable" ? askGables(edges)
                                               : askEdgeCut(cut);
    if (!answered)
      return false;
  }
}

QorRoofEdges roofEdgesThrough(const std::vector<KyGePoint2d>& points)
{
  QorRoofEdges edges;
  // Joins neighbouring points only: four points append three edges, and buildClosed is left to
  // close the ring.
  for (std::size_t i = 0; i + 1 < points.size(); ++i)
    edges.append(QorRoofEdge(points[i], points[i + 1]));
  edges.buildClosed(QorRoofEdge(), 1e-9);
  return edges;
}

void addRoof()
{
  std::vector<KyGePoint2d> points;
  if (!askRoofPoints(points))
    return;
  QorRoofEdges edges = roofEdgesThrough(points);
  // Tested before the value prompts, so the user does not answer them for an outline that can't
  // carry a roof.
  if (!edges.isValid(true, 1e-9)) {
    kyutPrintf("\nThe outline has no area: no roof.");
    return;
  }
  int cut = QorRoofFace::kPlumbCut;
  if (!askPlateValues(edges) || !askRoofOptions(edges, cut))
    return;
  auto roof = std::make_unique<QorDbRoof>();
  roof->setDatabaseDefaults(qorWorkingDatabase());
  roof->setEdgeCut(cut);
  if (roof->setEdges(edges) != Kymo::eOk) {
    kyutPrintf("\nThese edges make no roof: an outline with corners turned inward needs one "
               "slope for all its edges.");
    return;
  }
  // Counted now because the append below moves the roof away, and the pointer is null afterwards.
  const std::size_t faces = roof->geometry().faces.size();
  KyDbObjectId id;
  if (const Kymo::ErrorStatus es = qorAppendToCurrentSpace(std::move(roof), id); es != Kymo::eOk) {
    kyutPrintf("\nThe roof could not be added: %s.", kymoErrorStatusWords(es));
    return;
  }
  kyutPrintf("\nRoof %s added, %zu face%s.", id.handle().text().c_str(), faces,
             faces == 1 ? "" : "s");
}

} // namespace

void qorAddEdifexRoofCommand()
{
  kyedRegCmds()->addCommand(kRoofGroup, "QorEdifexRoofAdd", "QorEdifexRoofAdd", 0, addRoof);
  kyedSetCommandHelp(
      "QorEdifexRoofAdd", "Places a roof on an outline of points; LIST shows its edges and faces.",
      "First point:\nNext point or Enter to close:\nPlate height <default>:\n"
      "Slope in degrees <default>:\nOverhang <default>:\nDouble/Gable/Cut or Enter to "
      "finish:\nUpper height <default>:\nUpper slope in degrees <default>:\nGable "
      "edge number or Enter to go on:\nEdge cut [Plumb/Square] <Plumb>:");
}

void qorRemoveEdifexRoofCommand()
{
  // Removes by group, so a command added under kRoofGroup needs no line of its own here.
  kyedRegCmds()->removeGroup(kRoofGroup);
}
