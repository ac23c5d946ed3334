// QorWallReverse.cpp - "QorWallProps" and "QorWallReverse": the selected
// walls on the palette, or turned end for end with their faces kept.
#include "QorWallReverse.h"

#include "EdifexApp.h"
#include "KyGeMatrix3d.h"
#include "QorCoreServices.h"
#include "QorDbAnchorEntToCurve.h"
#include "QorDbWall.h"
#include "QorDbWallStyle.h"
#include "QorEdUtils.h"
#include "QorObjRelGraph.h"
#include "QorTextUtils.h"
#include "QorUiPaletteVisibility.h"
#include "QorUiPrEntity.h"
#include "QorWallEndConnections.h"
#include "QorWallGeometry.h"
#include "QorWallOffset.h"

namespace {

constexpr unsigned kSelectWallsText = 6196;
// Below this a curved wall would fold through its centre: it keeps its radius.
constexpr double kSmallestRadius = 0.0001;

/// The walls the user picks; empty when the selection was not given.
KyDbObjectIdArray selectWalls()
{
  QorUiPrEntitySet select(qorEdifexText(kSelectWallsText).c_str());
  select.addClass(QorDbWall::desc(), 0);
  if (select.acquire() != kQorPromptValue)
    return {};
  return select.objectIds();
}

/// Reverses the anchor of a related object when it hangs on a curve.
void reverseCurveAnchor(KyDbObjectId id)
{
  KyDbOpenGuard<QorDbGeo> geo(id, KyDbOpenMode::eForWrite);
  if (geo.status() != Kymo::eOk)
    return;
  QorDbAnchor* anchor = geo->openAnchor();
  auto* onCurve = QorDbAnchorEntToCurve::cast(anchor);
  const bool reversed = onCurve &&
                        (onCurve->isWriteEnabled() || onCurve->upgradeOpen() == Kymo::eOk) &&
                        onCurve->reverse() == Kymo::eOk;
  if (anchor)
    geo->closeAnchor();
  if (!reversed)
    return;
  geo->setUpdateNeeded(true);
  geo->updateEcs(false);
}

} // namespace

Kymo::ErrorStatus qorReverseWall(QorDbWall*& wall)
{
  const KyDbObjectId id = wall->objectId();
  KyDbObjectIdArray related;
  std::vector<int> kinds;
  if (const QorCoreServices* services = QorCoreServices::existingInstance())
    if (const QorObjRelGraph* graph = services->relationGraph(wall->database()))
      graph->getRelatedObjects(wall, related, kinds);
  const Kymo::ErrorStatus reversed = wall->reverse();
  wall->close();
  wall = nullptr;
  for (KyDbObjectId other : related)
    reverseCurveAnchor(other);
  if (const Kymo::ErrorStatus es = kyDbOpenObject(wall, id, KyDbOpenMode::eForWrite);
      es != Kymo::eOk)
    return es;
  return reversed;
}

void qorShiftReversedWall(QorDbWall& wall, double offset)
{
  if (offset == 0.0)
    return;
  const QorWallBaseline baseline = wall.baselineGeometry();
  if (!baseline.isArc()) {
    wall.transformBy(KyGeMatrix3d::translation(baseline.leftAt(0.0) * offset));
    return;
  }
  const double radius =
      baseline.turn() < 0 ? baseline.radius() + offset : baseline.radius() - offset;
  qorSetWallRadius(wall, radius, kSmallestRadius);
}

double qorWallReverseOffset(const QorDbWall& wall)
{
  // A wall without a style is one band of its width: it shifts as well, or
  // its faces would land on the other side of the baseline.
  QorDbWallStyle* style = wall.openStyle();
  double first = 0.0, second = 0.0;
  wall.getStyleEdges(style, first, second);
  if (style)
    wall.closeStyle(style);
  return qorWallReverseShift(wall.justification(), first, second);
}

void qorWallPropsCommand()
{
  const KyDbObjectIdArray walls = selectWalls();
  if (walls.empty())
    return;
  qorShowPropertyPalette();
  qorHandIdsToPalette(walls);
}

void qorWallReverseCommand()
{
  const KyDbObjectIdArray walls = selectWalls();
  std::vector<double> offsets(walls.size(), 0.0);
  for (std::size_t i = 0; i < walls.size(); ++i) {
    QorDbWall* wall = nullptr;
    if (kyDbOpenObject(wall, walls[i], KyDbOpenMode::eForWrite) != Kymo::eOk)
      continue; // left where it is
    offsets[i] = qorWallReverseOffset(*wall);
    if (qorReverseWall(wall) != Kymo::eOk)
      offsets[i] = 0.0;
    if (wall)
      wall->close();
  }
  // Walls that met end to end before they moved across meet again after.
  const QorWallEndConnections connections(walls);
  for (std::size_t i = 0; i < walls.size(); ++i)
    if (KyDbOpenGuard<QorDbWall> wall(walls[i], KyDbOpenMode::eForWrite); wall)
      qorShiftReversedWall(*wall, offsets[i]);
  connections.rejoin();
}
