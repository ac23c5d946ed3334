// QorPolygonCommand.cpp - QorPolygonAdd: style and corner points at the
// command line.
#include "QorPolygonCommand.h"

#include <string>
#include <vector>

#include "KyEdCommandStack.h"
#include "KyEdInput.h"
#include "KyEdUi.h"
#include "KyErrorStatusWords.h"
#include "KyRxHost.h"
#include "QorDbAccessUtils.h"
#include "QorDbPolygon.h"
#include "QorDbVarsQdfSetup.h"
#include "QorLayers.h"
#include "QorSpaces.h"

namespace {

// Asks for a style, then for corner points, builds a polygon from the answers and appends it to
// the current space. Each asking helper reports a cancelled prompt by an empty result (null id,
// null pointer or empty vector), and addPolygon stops at the first of them. A missing style is
// filed in the drawing's dictionary before the corners are asked for, so nothing here takes it out
// again when the corners are then cancelled.
constexpr const char* kGroup = "QOR_POLYGONS";

/// A new style with the width and justification asked for; null when cancelled.
std::unique_ptr<QorDbPolygonStyle> askNewStyle()
{
  auto style = std::make_unique<QorDbPolygonStyle>();
  style->setObjectDefaults(qorWorkingDatabase());
  double width = style->edgeWidth();
  const int widthAnswer = kyedGetReal("\nEdge width <0>: ", width);
  if (widthAnswer != kKyEdNormal && widthAnswer != kKyEdNone)
    return nullptr;
  // A typed width has to pass setEdgeWidth, and a refused one gives up the whole style. On Enter
  // the style keeps the width it already had.
  if (widthAnswer == kKyEdNormal && style->setEdgeWidth(width) != Kymo::eOk) {
    kyutPrintf("\nAn edge width is never negative.");
    return nullptr;
  }
  kyedInitGet(0, "Inside Centred Outside");
  std::string keyword;
  const int answer = kyedGetKword("\nJustification [Inside/Centred/Outside] <Centred>: ", keyword);
  if (answer != kKyEdNormal && answer != kKyEdNone)
    return nullptr;
  // Inside gives 0 and Outside 2; an answer that matches neither, such as the empty word left by
  // Enter, gives 1, the centred default.
  const int justification = keyword == "Inside" ? 0 : keyword == "Outside" ? 2 : 1;
  style->setEdgeWidthJustification(justification);
  return style;
}

/// The style of the name ("Standard" for none), made when missing; null when cancelled.
KyDbObjectId askStyle()
{
  std::string name;
  if (kyedGetString(1, "\nStyle <Standard>: ", name) != kKyEdNormal)
    return {};
  KyDbDatabase* db = qorWorkingDatabase();
  if (name.empty())
    return qorGetStandardPolygonStyleId(db);
  QorDictPolygonStyle styles(db);
  KyDbObjectId id;
  // One return serves two cases: the style was found and id names it, or the dictionary is
  // unusable and id is still null, which the caller takes as cancelled.
  if (!styles.isValid() || styles.getAt(name.c_str(), id) == Kymo::eOk)
    return id;
  std::unique_ptr<QorDbPolygonStyle> style = askNewStyle();
  if (!style || styles.setAt(name.c_str(), std::move(style), &id) != Kymo::eOk)
    return {};
  return id;
}

/// The corners in the X-Y plane, closed; empty when cancelled or too few.
std::vector<KyGePoint2d> askCorners()
{
  std::vector<KyGePoint2d> corners;
  for (;;) {
    KyGePoint3d point;
    const int answer = kyedGetPoint(nullptr, "\nCorner (Enter to close): ", point);
    if (answer == kKyEdNone)
      break;
    // Anything but a point or Enter drops the corners picked so far.
    if (answer != kKyEdNormal)
      return {};
    corners.emplace_back(point.x, point.y);
  }
  // Counted before the closing point is added, so three picks are needed and give four vertices,
  // the last equal to the first.
  if (corners.size() < 3) {
    kyutPrintf("\nA polygon needs three corners.");
    return {};
  }
  corners.push_back(corners.front());
  return corners;
}

void addPolygon()
{
  const KyDbObjectId styleId = askStyle();
  if (styleId.isNull())
    return;
  const std::vector<KyGePoint2d> corners = askCorners();
  if (corners.empty())
    return;
  auto polygon = std::make_unique<QorDbPolygon>();
  polygon->setStyleId(styleId);
  if (polygon->setVertices(corners) != Kymo::eOk) {
    kyutPrintf("\nThe corners make no polygon.");
    return;
  }
  qorApplyDefaultLayerKey(polygon.get());
  // The append takes over the polygon, so from here on it is reached through its id.
  KyDbObjectId id;
  if (const Kymo::ErrorStatus es = qorAppendToCurrentSpace(std::move(polygon), id);
      es != Kymo::eOk) {
    kyutPrintf("\nThe polygon could not be added: %s.", kymoErrorStatusWords(es));
    return;
  }
  KyDbOpenGuard<QorDbPolygon> added(id, KyDbOpenMode::eForRead);
  kyutPrintf("\nPolygon %s added, area %s inside a band of outer area %s.",
             id.handle().text().c_str(),
             qorDrawingAreaText(added->innerArea(), added->database()).c_str(),
             qorDrawingAreaText(added->outerArea(), added->database()).c_str());
}

} // namespace

void qorAddPolygonCommand()
{
  kyedRegCmds()->addCommand(kGroup, "QorPolygonAdd", "QorPolygonAdd", 0, addPolygon);
  kyedSetCommandHelp("QorPolygonAdd",
                     "Places a polygon of a style through its corners; a style the drawing "
                     "lacks is made with the edge width and justification asked.",
                     "Style <Standard>:\nEdge width <0>: and Justification "
                     "[Inside/Centred/Outside] <Centred>: (new style)\nCorner (Enter to close):");
}

void qorRemovePolygonCommand()
{
  // Works by the group name, so it must be the one the command was registered under.
  kyedRegCmds()->removeGroup(kGroup);
}
