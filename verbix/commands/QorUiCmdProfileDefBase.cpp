// QorUiCmdProfileDefBase.cpp - picking, checking and joining the polylines
// of a profile, and the insertion point asked after them.
#include "QorUiCmdProfileDefBase.h"

#include <algorithm>
#include <memory>
#include <string>

#include "KyDbPolyline.h"
#include "KyEdInput.h"
#include "QorCoordSystems.h"
#include "QorDbProfileDef.h"
#include "QorEdUtils.h"
#include "QorGePoints.h"
#include "QorGeProfile.h"
#include "QorGeRing.h"
#include "QorGeShapeBuilders.h"
#include "QorKeywordArray.h"
#include "QorResourceManager.h"
#include "QorTextUtils.h"
#include "QorUiPrBase.h"
#include "QorUiPrEntity.h"
#include "QorVerbixApp.h"

namespace {

constexpr unsigned kAskAnother = 11704;
constexpr unsigned kAskClockwise = 11705;
constexpr unsigned kPickPolyline = 11706;
constexpr unsigned kProfileInvalid = 11732;
constexpr unsigned kNotClosed = 11733;
constexpr unsigned kCentroidDisplay = 11784;
constexpr unsigned kCentroidLocal = 11789;
constexpr unsigned kInsertionPrompt = 11827;
constexpr unsigned kPickedTwice = 11897;
constexpr unsigned kRingNotValid = 11898;
constexpr unsigned kRingsMeet = 11899;

void say(unsigned id)
{
  kyutPrintf("%s", qorVerbixText(id).c_str());
}

/// The polyline's segments as a ring in its own plane.
std::unique_ptr<QorGeRing> ringOf(const KyDbPolyline& polyline)
{
  auto ring = std::make_unique<QorGeRing>();
  qorSetCurveFromPolyline(*ring, polyline);
  return ring;
}

bool isStrictRing(const QorGeRing& ring)
{
  return ring.numSegments() > 1 && ring.isContinuous() && ring.isClosed() &&
         !ring.isSelfIntersecting();
}

/// Closed by its flag, or by its last vertex lying on its first.
bool isClosedOutline(const KyDbPolyline& polyline)
{
  if (polyline.isClosed())
    return true;
  KyGePoint3d first, last;
  return polyline.numVerts() > 1 && polyline.getPointAt(0, first) == Kymo::eOk &&
         polyline.getPointAt(polyline.numVerts() - 1, last) == Kymo::eOk && first == last;
}

/// True when the ring meets the ring of any polyline chosen before.
bool meetsChosen(const QorGeRing& ring, const std::vector<KyDbObjectId>& chosen)
{
  return std::ranges::any_of(chosen, [&ring](const KyDbObjectId& id) {
    KyDbOpenGuard<KyDbPolyline> earlier(id, KyDbOpenMode::eForRead);
    if (!earlier)
      return false;
    const std::unique_ptr<QorGeRing> other = ringOf(*earlier);
    std::vector<KyGePoint2d> points;
    return ring.intersectWithCurve(*other, points) && !points.empty();
  });
}

/// A failed build drops every ring already added and says why in the trace.
bool failBuild(QorGeProfile& profile, Kymo::ErrorStatus status)
{
  profile.deleteRings();
  qorTraceErrorStatus(status);
  return false;
}

void eraseAll(const std::vector<KyDbObjectId>& ids)
{
  for (const KyDbObjectId& id : ids)
    if (KyDbOpenGuard<KyDbPolyline> polyline(id, KyDbOpenMode::eForWrite); polyline)
      polyline->erase();
}

/// 3 with the point, 2 or 1 for the centroid; anything else gives up.
int askInsertionPoint(KyGePoint3d& point)
{
  QorKeywordArray keywords(qorVerbixAppName().c_str());
  keywords.add(kCentroidLocal, "Centroid", kCentroidDisplay, 1, 1);
  keywords.setDefault(0);
  std::string keywordString;
  keywords.keywordString(keywordString);
  QorUiPrPoint prompt(qorVerbixText(kInsertionPrompt).c_str(), keywordString.c_str());
  prompt.setAllowNone(1);
  const int result = prompt.acquire();
  if (result == kQorPromptValue)
    point = prompt.point();
  return result;
}

} // namespace

int QorUiCmdProfileDefBase::defineObject(QorDbObject* object, int skip)
{
  if (skip)
    return 1;
  QorDbProfileDef* definition = QorDbProfileDef::cast(object);
  if (!definition)
    return 0;
  QorGeProfile profile;
  KyGePoint2d insertion;
  if (!qorBuildProfileAndInsertionPoint(&profile, false, true, insertion, true))
    return 0;
  if (definition->setProfile(profile, true, insertion) == Kymo::eOk)
    return 1;
  if (!profile.isValid(false))
    say(kProfileInvalid);
  return 0;
}

bool qorBuildProfile(QorGeProfile* profile, bool eraseSources, bool askMore, bool askInsertion)
{
  KyGePoint2d unused;
  return qorBuildProfileAndInsertionPoint(profile, eraseSources, askMore, unused, askInsertion);
}

bool qorBuildProfileAndInsertionPoint(QorGeProfile* profile, bool eraseSources, bool askMore,
                                      KyGePoint2d& insertion, bool askInsertion)
{
  KyGePlane plane;
  KyGeMatrix3d toProfile;
  if (!qorBuildProfileFromPolylines(profile, eraseSources, askMore, plane, toProfile))
    return false;
  KyGePoint3d point;
  bool centroid = false;
  if (askInsertion) {
    const int result = askInsertionPoint(point);
    if (result == kQorPromptKeyword || result == kQorPromptNone)
      centroid = true;
    else if (result != kQorPromptValue)
      return false;
  }
  if (centroid) {
    insertion = profile->averageRingCentroid();
    return true;
  }
  KyGePoint3d onPlane = qorUcsToWorldPoint(point).orthoProject(plane);
  onPlane.transformBy(toProfile);
  insertion = qorToPoint2d(onPlane);
  return true;
}

bool qorBuildProfileFromPolylines(QorGeProfile* profile, bool eraseSources, bool askMore,
                                  KyGePlane& plane, KyGeMatrix3d& toProfile)
{
  std::vector<KyDbObjectId> ids;
  std::vector<int> flags;
  if (!qorSelectProfilePolylines(ids, flags, askMore) || ids.empty() || ids.size() != flags.size())
    return false;
  profile->deleteRings();
  KyGePoint3d origin;
  KyGeVector3d normal;
  for (std::size_t i = 0; i < ids.size(); ++i) {
    KyDbOpenGuard<KyDbPolyline> polyline(ids[i], KyDbOpenMode::eForRead);
    if (!polyline)
      return failBuild(*profile, Kymo::eWrongObjectType);
    if (i == 0) {
      polyline->getPointAt(0, origin);
      normal = polyline->normal().normal();
      KyGeMatrix3d ecs;
      polyline->getEcs(ecs);
      toProfile = ecs.inverse();
    } else if (!polyline->normal().normal().isCodirectionalTo(normal)) {
      return failBuild(*profile, Kymo::eRingNormalMismatch);
    }
    std::unique_ptr<QorGeRing> ring = ringOf(*polyline);
    qorSetRingOrientation(ring.get(), i == 0 ? 0 : flags[i]);
    profile->addRing(std::move(ring));
  }
  if (eraseSources)
    eraseAll(ids);
  plane = KyGePlane(origin, normal);
  profile->assignPositions(2);
  return true;
}

bool qorSelectProfilePolylines(std::vector<KyDbObjectId>& ids, std::vector<int>& flags,
                               bool askMore)
{
  ids.clear();
  flags.clear();
  KyDbObjectId id;
  if (qorPickProfilePolyline(ids, id) != 0)
    return false;
  ids.push_back(id);
  flags.push_back(0);
  while (askMore) {
    int another = 0;
    if (qorAskYesNo(qorVerbixText(kAskAnother).c_str(), another, 0) != kQorPromptValue || !another)
      return true;
    int clockwise = 0;
    if (qorPickProfilePolyline(ids, id) != 0 ||
        qorAskYesNo(qorVerbixText(kAskClockwise).c_str(), clockwise, 1) != kQorPromptValue) {
      ids.clear();
      flags.clear();
      return false;
    }
    ids.push_back(id);
    flags.push_back(clockwise ? 1 : 0);
  }
  return true;
}

int qorPickProfilePolyline(const std::vector<KyDbObjectId>& chosen, KyDbObjectId& id)
{
  QorUiPrEntity prompt(qorVerbixText(kPickPolyline).c_str(), nullptr);
  prompt.addClass(KyDbPolyline::desc(), 0);
  prompt.setRejectLockedLayers(1);
  int result = prompt.acquire();
  while (result == kQorPromptValue) {
    if (qorCheckProfilePolyline(chosen, prompt.objectId()) == 0) {
      id = prompt.objectId();
      return 0;
    }
    result = prompt.acquire();
  }
  return result;
}

int qorCheckProfilePolyline(const std::vector<KyDbObjectId>& chosen, const KyDbObjectId& id)
{
  if (std::ranges::find(chosen, id) != chosen.end()) {
    say(kPickedTwice);
    return 3;
  }
  std::unique_ptr<QorGeRing> ring;
  {
    KyDbOpenGuard<KyDbPolyline> polyline(id, KyDbOpenMode::eForRead);
    if (!polyline) {
      qorTraceErrorStatus(polyline.status());
      return polyline.status();
    }
    if (!isClosedOutline(*polyline)) {
      say(kNotClosed);
      return 3;
    }
    ring = ringOf(*polyline);
  }
  if (!isStrictRing(*ring)) {
    say(kRingNotValid);
    return 3;
  }
  if (meetsChosen(*ring, chosen)) {
    say(kRingsMeet);
    return 3;
  }
  return 0;
}

void qorSetRingOrientation(QorGeRing* ring, int wanted)
{
  if (ring->isClockwise() ? wanted == 0 : wanted == 1)
    ring->reverse();
}
