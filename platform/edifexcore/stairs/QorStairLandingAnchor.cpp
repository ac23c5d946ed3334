// QorStairLandingAnchor.cpp - where an object on a landing stands, the
// anchor's landing and its filing.
#include "QorStairLandingAnchor.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "KyDbLine.h"
#include "KyGeMatrix3d.h"
#include "QorDbStair.h"
#include "QorEdifexClassDefs.h"
#include "QorEdifexFields.h"

KYRX_DEFINE_MEMBERS(QorImpAnchorEntToStairLanding, QorImpAnchorEntToCurve, kQorRxProxyFlags,
                    []() -> KyRxObject* { return new QorImpAnchorEntToStairLanding; })
QOR_CLASS_INFO(QorImpAnchorEntToStairLanding, QorImpAnchorEntToCurve, gQorEdifexCoreModule, -1, -1);
QOR_EDIFEX_DEFINE_CLASS_OWN_FILING(QorDbAnchorEntToStairLanding, QorDbAnchorEntToCurve, 129,
                                   "QOR_ANCHOR_ENT_TO_STAIR_LANDING")
QOR_EDIFEX_DEFINE_DATA_FILING(QorDbAnchorEntToStairLanding, QorDbAnchorEntToCurve)

namespace {

/// The landing and the height its top lies at (the height the flight before
/// it reaches); null past the stair's landings.
const QorStairLanding* stairLandingAt(const QorDbStair& stair, int index, double& height)
{
  int landings = 0;
  height = 0.0;
  for (int i = 0; i < stair.componentCount(); ++i) {
    const QorStairComponent* component = stair.component(i);
    if (const QorStairFlight* flight = QorStairFlight::cast(component)) {
      height = (flight->firstRiser() + flight->getRiserCount()) * flight->getRiserHeight();
      continue;
    }
    const QorStairLanding* landing = QorStairLanding::cast(component);
    if (landing && landings++ == index)
      return landing;
  }
  return nullptr;
}

/// How far the landing's outline reaches to the left of the line through
/// `from` that runs `along` (unit): its nearest and its furthest point.
std::pair<double, double> stairLandingAcross(const QorStairLanding& landing,
                                             const KyGePoint2d& from, const KyGeVector2d& along)
{
  const KyGeVector2d left = along.perpVector();
  double low = std::numeric_limits<double>::infinity();
  double high = -low;
  for (const KyGePoint2d& p : landing.outline()) {
    const double across = (p - from).dotProduct(left);
    low = std::min(low, across);
    high = std::max(high, across);
  }
  return {low, high};
}

int stairLandingCount(const QorDbStair& stair)
{
  int count = 0;
  for (int i = 0; i < stair.componentCount(); ++i)
    count += QorStairLanding::cast(stair.component(i)) ? 1 : 0;
  return count;
}

} // namespace

bool qorStairLandingLine(const QorDbStair& stair, int index, KyGePoint3d& start, KyGePoint3d& end,
                         double& height)
{
  const QorStairLanding* landing = stairLandingAt(stair, index, height);
  if (!landing)
    return false;
  KyGePoint2d first, last;
  const bool turns = landing->turnPoint(0, first) &&
                     landing->turnPoint(landing->turnPointCount() - 1, last) &&
                     !first.isEqualTo(last);
  if (!turns) {
    const std::vector<KyGePoint2d> edge = landing->getLeftEdge();
    if (edge.size() < 2 || edge.front().isEqualTo(edge.back()))
      return false;
    first = edge.front();
    last = edge.back();
  }
  // The walking line may cross at the landing's edge, where the flights
  // meet it: the line runs through the landing's middle instead, so that an
  // object at no offset across stands on the landing, clear of the flights.
  // The middle of its depth, not of its corners: an edge of many points
  // would pull an average towards its side.
  const KyGeVector2d along = (last - first).normal();
  const auto [low, high] = stairLandingAcross(*landing, first, along);
  const KyGeVector2d shift = along.perpVector() * ((low + high) / 2);
  start = KyGePoint3d(first.x + shift.x, first.y + shift.y, 0.0);
  end = KyGePoint3d(last.x + shift.x, last.y + shift.y, 0.0);
  return true;
}

namespace {

/// The anchor's stair and landing line, or false.
bool landingPlacement(const QorImpAnchorEntToStairLanding& imp, const KyDbCurve* curve,
                      KyGePoint3d& start, KyGePoint3d& end, double& height)
{
  const QorDbStair* stair = QorDbStair::cast(curve);
  const auto* anchor = QorDbAnchorEntToStairLanding::cast(imp.ownerObject());
  return stair && anchor && qorStairLandingLine(*stair, anchor->landingIndex(), start, end, height);
}

} // namespace

QorImpAnchorEntToStairLanding::QorImpAnchorEntToStairLanding()
{
  zAnchor().setBaseReference(1);
  zAnchor().setObjectJustification(2);
}

const KyDbCurve*
QorImpAnchorEntToStairLanding::placementCurve(const KyDbCurve* curve,
                                              std::unique_ptr<KyDbCurve>& made) const
{
  KyGePoint3d start, end;
  double height = 0.0;
  if (!landingPlacement(*this, curve, start, end, height))
    return nullptr;
  if (const KyGeMatrix3d* ecs = QorDbStair::cast(curve)->ecsMatrix()) {
    start.transformBy(*ecs);
    end.transformBy(*ecs);
  }
  made = std::make_unique<KyDbLine>(start, end);
  return made.get();
}

double QorImpAnchorEntToStairLanding::curveThickness(const KyDbCurve* curve) const
{
  KyGePoint3d start, end;
  double height = 0.0;
  return landingPlacement(*this, curve, start, end, height) ? height : 0.0;
}

double QorImpAnchorEntToStairLanding::curveWidth(const KyDbCurve* curve) const
{
  KyGePoint3d start, end;
  double height = 0.0;
  if (!landingPlacement(*this, curve, start, end, height))
    return 0.0;
  const auto* anchor = QorDbAnchorEntToStairLanding::cast(ownerObject());
  const QorStairLanding* landing =
      stairLandingAt(*QorDbStair::cast(curve), anchor->landingIndex(), height);
  const KyGeVector2d along = KyGeVector2d(end.x - start.x, end.y - start.y).normal();
  const auto [low, high] = stairLandingAcross(*landing, {start.x, start.y}, along);
  return high - low;
}

QorDbAnchorEntToStairLanding::QorDbAnchorEntToStairLanding()
{
  // The Z part's defaults are the implementation object's own.
  setImp(std::make_unique<QorImpAnchorEntToStairLanding>());
}

Kymo::ErrorStatus QorDbAnchorEntToStairLanding::setCurve(KyDbObjectId id)
{
  if (id.isNull() || qorCheckNullOr<QorDbStair>(id) != Kymo::eOk)
    return Kymo::eNotThatKindOfClass;
  return setReference(id, 5);
}

Kymo::ErrorStatus QorDbAnchorEntToStairLanding::setLandingIndex(int index)
{
  if (index < 0)
    return Kymo::eInvalidIndex;
  if (const KyDbObjectId id = stairId(); !id.isNull()) {
    QorDbStair* stair = nullptr;
    if (auto es = qorOpenStair(stair, id, KyDbOpenMode::eForRead); es != Kymo::eOk)
      return es;
    const int count = stairLandingCount(*stair);
    stair->close();
    if (index >= count)
      return Kymo::eInvalidIndex;
  }
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mData.landingIndex = index;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbAnchorEntToStairLanding::setLandingFlag(bool on)
{
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mData.landingFlag = on ? 1 : 0;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbAnchorEntToStairLanding::setOffsets(double along, double across)
{
  if (!std::isfinite(along) || !std::isfinite(across))
    return Kymo::eInvalidInput;
  if (auto es = xAnchor().setOffset(along); es != Kymo::eOk)
    return es;
  return yAnchor().setOffset(across);
}

Kymo::ErrorStatus qorOpenAnchorEntToStairLanding(QorDbAnchorEntToStairLanding*& anchor,
                                                 KyDbObjectId id, KyDbOpenMode mode,
                                                 bool openErased)
{
  return QorDbAnchorEntToStairLanding::open(anchor, id, mode, openErased);
}
