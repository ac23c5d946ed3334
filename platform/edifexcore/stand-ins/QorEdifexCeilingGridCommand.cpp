// QorEdifexCeilingGridCommand.cpp - QorEdifexCeilingGridAdd: a rectangular
// ceiling grid over a space or a closed polyline, at the space's ceiling
// height, with bays of the given X and Y spacing clipped to it.
#include "QorEdifexCeilingGridCommand.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "KyDbPolyline.h"
#include "KyDbTransactionManager.h"
#include "KyDbUnits.h"
#include "KyEdCommandStack.h"
#include "KyEdInput.h"
#include "KyEdSelection.h"
#include "KyEdUi.h"
#include "KyErrorStatusWords.h"
#include "QorDbAccessUtils.h"
#include "QorDbCeilingGrid.h"
#include "QorDbSpace.h"
#include "QorGeRing.h"
#include "QorGeSegment2d.h"
#include "QorLayers.h"
#include "QorSpaces.h"

namespace {

// Adding and removing the command both go by this group name, so the two calls must keep sharing
// it.
constexpr const char* kCeilingGridGroup = "QOR_EDIFEX_CEILING_GRIDS";
// The X prompt and the command help spell this default out as text, so a new value must be changed
// there too.
constexpr double kCeilingGridSpacing = 600.0;

/// Where the grid goes: the outline's corners in world coordinates and the
/// height it hangs at.
struct CeilingGridSite {
  // Must hold at least one corner by the time makeCeilingGrid runs, as that starts from the first
  // one.
  std::vector<KyGePoint3d> corners;
  double height = 0.0;
};

// Takes the start point of each ring segment; on a closed ring the end of one segment is the start
// of the next, so no corner is entered twice.
bool spaceSite(const QorDbSpace& space, CeilingGridSite& site)
{
  const QorGeRing* ring = space.outerRing();
  if (!ring)
    return false;
  KyGeMatrix3d placing;
  space.getEcs(placing);
  for (int i = 0; i < ring->numSegments(); ++i) {
    const KyGePoint2d p = ring->segmentAt(i)->startPoint();
    // Ring points are flat and in the space's own coordinates; the matrix from getEcs carries them
    // into the world.
    site.corners.push_back(KyGePoint3d(p.x, p.y, 0.0).transformBy(placing));
  }
  // A space placed at z 100 with a height of 2700 gets its grid at 2800.
  site.height = space.location().z + space.height();
  return true;
}

bool polylineSite(const KyDbPolyline& polyline, CeilingGridSite& site)
{
  // Tested before the site is touched, so a refused polyline leaves no corners behind.
  if (!polyline.isClosed() || polyline.numVerts() < 3)
    return false;
  for (unsigned i = 0; i < polyline.numVerts(); ++i) {
    KyGePoint3d point;
    polyline.getPointAt(i, point);
    site.corners.push_back(point);
  }
  // The first vertex gives the height for the whole grid.
  site.height = site.corners.front().z;
  return true;
}

/// A space or a closed polyline picked; null id when none was.
KyDbObjectId pickCeilingBoundary(CeilingGridSite& site)
{
  ads_name picked{};
  double at[3] = {};
  KyDbObjectId id;
  // The picked name is turned into an id only after a normal pick; if either step fails, the null
  // id ends the command without a message.
  if (kyedEntSel("\nSelect a space or boundary: ", picked, at) != kKyEdNormal ||
      kydbGetObjectId(id, picked) != Kymo::eOk)
    return {};
  KyDbOpenGuard<KyDbEntity> entity(id, KyDbOpenMode::eForRead);
  const auto* space = QorDbSpace::cast(entity.get());
  const auto* polyline = KyDbPolyline::cast(entity.get());
  // A cast gives null for an entity of another class, so each pointer is tested before use. A
  // space without an outer ring ends at the message below as well.
  if ((space && spaceSite(*space, site)) || (polyline && polylineSite(*polyline, site)))
    return id;
  kyutPrintf("\nThat is no space and no closed polyline.");
  return {};
}

/// A spacing above zero, Enter keeping the default; false when cancelled.
bool askCeilingSpacing(const char* prompt, double& spacing)
{
  // Holds for the next prompt only, so it is set anew for each spacing. Zero must be kept out
  // because bayCount divides by the spacing.
  kyedInitGet(kKyEdNoZero | kKyEdNoNegative, nullptr);
  const int result = kyedGetDist(nullptr, prompt, spacing);
  return result == kKyEdNormal || result == kKyEdNone;
}

/// The grid over the site's extents, its bays counted from the lower left.
std::unique_ptr<QorDbCeilingGrid> makeCeilingGrid(const CeilingGridSite& site, double x, double y)
{
  KyGePoint3d low = site.corners.front(), high = low;
  for (const KyGePoint3d& p : site.corners) {
    low = KyGePoint3d(std::min(low.x, p.x), std::min(low.y, p.y), 0.0);
    high = KyGePoint3d(std::max(high.x, p.x), std::max(high.y, p.y), 0.0);
  }
  auto grid = std::make_unique<QorDbCeilingGrid>();
  grid->setObjectDefaults(qorWorkingDatabase());
  qorApplyDefaultLayerKey(grid.get());
  QorGeGridUV& uv = *grid->gridUV();
  // Rows are picked by the axis number, so kU must stay 0 and kV 1. Corners from (0, 0) to (5000,
  // 3000) with spacings of 600 give {600, 5000} and {600, 3000}.
  const double sizes[2][2] = {{x, high.x - low.x}, {y, high.y - low.y}};
  for (const int axis : {QorGeGridUV::kU, QorGeGridUV::kV}) {
    uv.setLayoutType(axis, 1);
    uv.setStartOffset(axis, 0.0);
    uv.setEndOffset(axis, 0.0);
    uv.setBaySize(axis, sizes[axis][0]);
    uv.setLength(axis, sizes[axis][1]);
  }
  // The second pass lays the bays out on the lengths the first one settled.
  uv.update();
  uv.update();
  grid->setLocation(KyGePoint3d(low.x, low.y, site.height));
  return grid;
}

int bayCount(double length, double spacing)
{
  // A cut bay at the end counts as a bay: 5000 / 600 is 8.33 and gives 9. The small deduction
  // stops a rounding error from adding one, so a quotient a hair above 8 still gives 8.
  return static_cast<int>(std::ceil(length / spacing - 1e-9));
}

void addCeilingGrid()
{
  CeilingGridSite site;
  const KyDbObjectId boundary = pickCeilingBoundary(site);
  if (boundary.isNull())
    return;
  double x = kCeilingGridSpacing, y = kCeilingGridSpacing;
  if (!askCeilingSpacing("\nX spacing <600>: ", x))
    return;
  std::string shown;
  kydbRToS(x, -1, -1, shown);
  // The accepted X spacing becomes the Y default: after 750 for X, Enter at the second prompt
  // gives 750 for Y too.
  y = x;
  if (!askCeilingSpacing(("\nY spacing <" + shown + ">: ").c_str(), y))
    return;
  std::unique_ptr<QorDbCeilingGrid> grid = makeCeilingGrid(site, x, y);
  // The layout covers the full rectangle round the outline; the boundary id ties the grid to the
  // outline itself.
  grid->setBoundary(boundary);
  const QorGeGridUV& uv = *grid->gridUV();
  // Both counts are taken before the grid is moved away below, since uv refers into the grid and
  // must not be read after that.
  const int across = bayCount(uv.uLength(), x);
  const int up = bayCount(uv.vLength(), y);
  KyDbObjectId id;
  if (const Kymo::ErrorStatus es = qorAppendToCurrentSpace(std::move(grid), id); es != Kymo::eOk) {
    kyutPrintf("\nThe ceiling grid could not be added: %s.", kymoErrorStatusWords(es));
    return;
  }
  std::string height;
  kydbRToS(site.height, -1, -1, height);
  // Rows come first, then columns: 5000 by 3000 at 600 reads "5 x 9 bays".
  kyutPrintf("\nCeiling grid %s added: %d x %d bays at height %s.", id.handle().text().c_str(), up,
             across, height.c_str());
}

} // namespace

void qorAddEdifexCeilingGridCommand()
{
  kyedRegCmds()->addCommand(kCeilingGridGroup, "QorEdifexCeilingGridAdd", "QorEdifexCeilingGridAdd",
                            0, addCeilingGrid);
  kyedSetCommandHelp("QorEdifexCeilingGridAdd",
                     "Adds a ceiling grid over a space (at its ceiling height) or a closed "
                     "polyline, its bays of the X and Y spacing clipped to it. A stand-in until "
                     "the ceiling grid commands come.",
                     "Select a space or boundary:\nX spacing <600>:\nY spacing <X spacing>:");
}

void qorRemoveEdifexCeilingGridCommand()
{
  kyedRegCmds()->removeGroup(kCeilingGridGroup);
}
