// KyEdOsnap.cpp - which point the object snaps take: each entity under the
// aperture names its own points of a mode, and the nearest to the pick wins.
#include "KyEdOsnap.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string_view>
#include <vector>

#include "KyDbDatabase.h"
#include "KyDbEntity.h"
#include "KyEdInput.h"
#include "KyEdSelection.h"
#include "KyEdSysVar.h"

namespace {

struct SnapWord {
  std::string_view word; // its capitals are the least an answer gives
  int mode;
  const char* name;
};

constexpr SnapWord kSnapWords[] = {
    {"ENDpoint", kKyEdOsnapEnd, "end point"},
    {"MIDpoint", kKyEdOsnapMid, "midpoint"},
    {"CENter", kKyEdOsnapCen, "center"},
    {"NODe", kKyEdOsnapNode, "node"},
    {"QUAdrant", kKyEdOsnapQuad, "quadrant"},
    {"INTersection", kKyEdOsnapInt, "intersection"},
    {"INSertion", kKyEdOsnapIns, "insertion point"},
    {"PERpendicular", kKyEdOsnapPerp, "perpendicular"},
    {"TANgent", kKyEdOsnapTan, "tangent"},
    {"NEArest", kKyEdOsnapNear, "nearest point"},
    {"NONe", 0, "object snap"},
};

/// The modes the entities answer themselves, by their bit; intersections are found here.
struct EntityMode {
  int bit;
  int mode;
};
constexpr EntityMode kEntityModes[] = {
    {kKyEdOsnapEnd, KyDb::kOsModeEnd},   {kKyEdOsnapMid, KyDb::kOsModeMid},
    {kKyEdOsnapCen, KyDb::kOsModeCen},   {kKyEdOsnapNode, KyDb::kOsModeNode},
    {kKyEdOsnapQuad, KyDb::kOsModeQuad}, {kKyEdOsnapIns, KyDb::kOsModeIns},
    {kKyEdOsnapPerp, KyDb::kOsModePerp}, {kKyEdOsnapTan, KyDb::kOsModeTan},
    {kKyEdOsnapNear, KyDb::kOsModeNear},
};

bool givesWord(std::string_view answer, std::string_view word)
{
  if (answer.size() < 3 || answer.size() > word.size())
    return false;
  for (std::size_t i = 0; i < answer.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(answer[i])) !=
        std::toupper(static_cast<unsigned char>(word[i])))
      return false;
  return true;
}

/// The point nearest the pick in the plan among those offered.
class Nearest {
public:
  explicit Nearest(const KyGePoint3d& pick) : mPick(pick) {}
  double distanceTo(const KyGePoint3d& p) const { return std::hypot(p.x - mPick.x, p.y - mPick.y); }
  void offer(const KyGePoint3d& p)
  {
    const double distance = distanceTo(p);
    if (!mPoint || distance < mDistance) {
      mPoint = p;
      mDistance = distance;
    }
  }
  const std::optional<KyGePoint3d>& point() const { return mPoint; }

private:
  KyGePoint3d mPick;
  std::optional<KyGePoint3d> mPoint;
  double mDistance = 0.0;
};

/// The view's world-to-eye transform, which the family's snaps draw by.
KyGeMatrix3d viewTransform()
{
  resbuf direction{};
  KyGeMatrix3d toView;
  if (kyedGetVar("VIEWDIR", &direction) == kKyEdNormal)
    toView.setToWorldToPlane(
        kyedUcsToWorld(KyGePoint3d(direction.resval.rpoint[0], direction.resval.rpoint[1],
                                   direction.resval.rpoint[2])) -
        kyedUcsToWorld(KyGePoint3d::kOrigin));
  return toView;
}

struct Request {
  KyGePoint3d pick, last;
  KyGeMatrix3d view;
};

std::vector<KyGePoint3d> snapsOf(const KyDbEntity& entity, int mode, const Request& request)
{
  std::vector<KyGePoint3d> points;
  std::vector<int> geometryIds;
  entity.getOsnapPoints(mode, 0, request.pick, request.last, request.view, points, geometryIds,
                        KyGeMatrix3d::kIdentity);
  return points;
}

/// The entity's points of the modes, perpendicular feet included; true when it has any.
bool offerSnaps(const KyDbEntity& entity, int modes, const Request& request, Nearest& best)
{
  bool offered = false;
  for (const EntityMode& m : kEntityModes)
    if (modes & m.bit)
      for (const KyGePoint3d& p : snapsOf(entity, m.mode, request)) {
        best.offer(p);
        offered = true;
      }
  return offered;
}

/// Where two of the entities meet within the aperture, each pair asked once.
void offerIntersections(const std::vector<KyDbObjectId>& ids, double aperture, Nearest& best)
{
  for (std::size_t i = 0; i < ids.size(); ++i) {
    KyDbOpenGuard<KyDbEntity> first(ids[i], KyDbOpenMode::eForRead);
    for (std::size_t j = i + 1; first && j < ids.size(); ++j) {
      KyDbOpenGuard<KyDbEntity> second(ids[j], KyDbOpenMode::eForRead);
      std::vector<KyGePoint3d> met;
      if (second && first->intersectWith(second.get(), 0, met) == Kymo::eOk)
        for (const KyGePoint3d& p : met)
          if (best.distanceTo(p) <= aperture)
            best.offer(p);
    }
  }
}

} // namespace

std::optional<int> kyedSnapWordOf(const std::string& answer)
{
  for (const SnapWord& w : kSnapWords)
    if (givesWord(answer, w.word))
      return w.mode;
  return std::nullopt;
}

const char* kyedSnapName(int mode)
{
  for (const SnapWord& w : kSnapWords)
    if (w.mode == mode)
      return w.name;
  return "object snap";
}

double kyedSnapAperture(KyDbDatabase& db)
{
  return kyedViewPixels(db, "APERTURE");
}

std::optional<KyGePoint3d> kyedSnapPoint(KyDbDatabase& db, int modes, const KyGePoint3d& pick,
                                         const KyGePoint3d& last)
{
  const double aperture = kyedSnapAperture(db);
  const std::vector<KyDbObjectId> under = kyedEntitiesNear(db, pick, aperture);
  const Request request{pick, last, viewTransform()};
  Nearest best(pick);
  // The nearest entity that has points of the modes gives them, wherever they lie: the
  // aperture chooses the entity, as the pick box chooses what a pick takes.
  for (KyDbObjectId id : under) {
    KyDbOpenGuard<KyDbEntity> entity(id, KyDbOpenMode::eForRead);
    if (entity && offerSnaps(*entity.get(), modes, request, best))
      break;
  }
  if (modes & kKyEdOsnapInt)
    offerIntersections(under, aperture, best);
  return best.point();
}
