// QorRailingCommands.cpp - the railing commands on existing objects: convert,
// the post commands, reverse, elevate, cleanup and the two anchor commands.
#include "QorRailingCommands.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "EdifexApp.h"
#include "KyDbPolyline.h"
#include "KyGeContext.h"
#include "KyGePlane.h"
#include "QorCoordSystems.h"
#include "QorDbAccessUtils.h"
#include "QorDbRailing.h"
#include "QorDbStair.h"
#include "QorEdUtils.h"
#include "QorKeywordArray.h"
#include "QorLayers.h"
#include "QorOpeningCommands.h"
#include "QorPromptMessage.h"
#include "QorRailingAnchors.h"
#include "QorSpaces.h"
#include "QorToolApply.h"
#include "QorUiCmd.h"
#include "QorUiPaletteVisibility.h"
#include "QorUiPrBase.h"
#include "QorUiPrEntity.h"

namespace {

// Turns polylines into railings and changes railings already in the drawing: their fixed posts,
// direction, heights, ends and anchors. The interactive commands refuse a newer drawing first,
// then gather selections and answers, and open a railing for write only afterwards, so a cancelled
// selection changes nothing. Adding, removing and hiding posts loop over picks and act after each
// one, so there a cancel keeps what earlier picks did. Picks arrive in the UCS and are brought
// into the railing's own plane before they are compared with its path or posts.
constexpr unsigned kSelectPolylinesForRailingsText = 3793, kEraseRailingPolylinesText = 3792;
/// The wall commands' text has the number the yes/no question of the two
/// object commands would take.
constexpr unsigned kRailingKeepToObjectsQuestion = 3711;
constexpr unsigned kRailingSurfaceFormat = 7202;

/// The railings the user selects, locked layers refused; empty when cancelled.
std::vector<KyDbObjectId> selectRailings(unsigned message)
{
  QorUiPrEntitySet select(qorEdifexText(message).c_str());
  select.addClass(QorDbRailing::desc(), 0);
  select.setRejectLockedLayers(1);
  if (select.acquire() != kQorPromptValue)
    return {};
  return select.objectIds();
}

/// One railing picked or windowed; null when cancelled.
KyDbObjectId selectOneRailing(unsigned message)
{
  QorUiPrEntitySetSingle select(qorEdifexText(message).c_str());
  select.addClass(QorDbRailing::desc(), 0);
  select.setRejectLockedLayers(1);
  return select.acquire() == kQorPromptValue ? select.objectId() : KyDbObjectId();
}

/// The objects selected besides the railing (its own id left out once);
/// false when cancelled.
bool selectOtherObjects(unsigned message, KyDbObjectId railing, std::vector<KyDbObjectId>& ids)
{
  QorUiPrEntitySet select(qorEdifexText(message).c_str());
  select.addClass(QorDbGeo::desc(), 0);
  select.setRejectLockedLayers(1);
  if (select.acquire() != kQorPromptValue)
    return false;
  ids = select.objectIds();
  // The selection easily takes in the railing too. Removing its id keeps it from being raised
  // onto, cleaned up against or anchored to itself. When it was the only object selected, the list
  // comes back empty although the result is true.
  if (const auto own = std::find(ids.begin(), ids.end(), railing); own != ids.end())
    ids.erase(own);
  return true;
}

/// Runs `change` on each railing open for write, in order; the first that
/// does not open ends it, the ones done keep their changes.
template <class Change> void changeRailings(const std::vector<KyDbObjectId>& ids, Change&& change)
{
  for (KyDbObjectId id : ids) {
    KyDbOpenGuard<QorDbRailing> railing(id, KyDbOpenMode::eForWrite);
    if (railing.status() != Kymo::eOk)
      return;
    change(*railing.get());
  }
}

/// The picked point (UCS) in the railing's own x-y plane.
KyGePoint2d railingPlanPoint(const QorDbRailing& railing, const KyGePoint3d& ucsPoint)
{
  // Undoes the railing's placement and then drops the height, so the result compares directly with
  // path coordinates. For a railing standing unrotated at (10, 0, 3), the world point (12, 1, 3)
  // gives (2, 1).
  KyGeMatrix3d ecs;
  railing.getEcs(ecs);
  KyGePoint3d local = qorUcsToWorldPoint(ucsPoint);
  local.transformBy(ecs.inverse());
  return {local.x, local.y};
}

/// "Followsurface" (0) or "Atpostlocationsonly" (1), the last answer the
/// default; -1 when cancelled.
int askSurfaceMode(int last)
{
  // The index returned follows the order of the two add calls, and callers store and test it as
  // the mode. Swapping the calls would swap the meaning of 0 and 1.
  QorKeywordArray keywords(qorEdifexAppName().c_str());
  keywords.add(7203u, "Followsurface", 7204u, 1, 1);
  keywords.add(7205u, "Atpostlocationsonly", 7206u, 1, 1);
  keywords.setDefault(last != 0 ? 1 : 0);
  return qorAskKeywordIndex(
      keywords, [](const std::string& list) { return qorEdifexText(kRailingSurfaceFormat, list); });
}

/// The yes/no question and the surface keyword of the two object commands,
/// each remembered in its pair for the process; false when cancelled.
struct RailingObjectAnswers {
  int keepToObjects = 0;
  int mode = 1; // at post locations only
};
bool askObjectAnswers(RailingObjectAnswers& answers)
{
  // Works straight on the caller's pair, which holds this time's defaults and receives the answers
  // for next time. The yes/no answer is stored before the keyword is asked, so it is remembered
  // even when the keyword prompt is then cancelled.
  int yes = answers.keepToObjects;
  if (qorAskYesNo(qorEdifexText(kRailingKeepToObjectsQuestion).c_str(), yes, yes) !=
      kQorPromptValue)
    return false;
  answers.keepToObjects = yes;
  const int mode = askSurfaceMode(answers.mode);
  if (mode < 0)
    return false;
  answers.mode = mode;
  return true;
}

// A function static, so the pair starts from the struct's defaults and lasts until the process
// ends. It is separate from anchorAnswers, so elevating does not change the defaults offered when
// anchoring.
RailingObjectAnswers& elevateAnswers()
{
  static RailingObjectAnswers answers;
  return answers;
}

RailingObjectAnswers& anchorAnswers()
{
  static RailingObjectAnswers answers;
  return answers;
}

/// Where a railing converted from `polyline` stands and the matrix into its
/// coordinates.
KyGeMatrix3d placeConvertedRailing(QorDbRailing& railing, const KyDbPolyline& polyline)
{
  KyGePoint3d start;
  polyline.getStartPoint(start);
  KyGePlane plane;
  // A planar polyline gives the railing its plane's axes, but the origin is the start point
  // instead of the plane's own, so the converted path begins at (0, 0). With world axes and a
  // start of (5, 2, 0), a vertex at (8, 2, 0) becomes (3, 0).
  if (polyline.getPlane(plane) == Kymo::eOk && polyline.isPlanar()) {
    KyGePoint3d origin;
    KyGeVector3d xAxis, yAxis;
    plane.getCoordSystem(origin, xAxis, yAxis);
    KyGeMatrix3d ecs;
    ecs.setCoordSystem(start, xAxis.normal(), yAxis.normal(), plane.normal());
    railing.setEcs(ecs);
    return ecs.inverse();
  }
  railing.setLocation(start);
  return KyGeMatrix3d::translation(KyGePoint3d::kOrigin - start);
}

/// The railing made from the open polyline, appended; null id when none was.
KyDbObjectId convertPolyline(KyDbPolyline& polyline, bool applyTool)
{
  // Defaults, layer key and tool settings go in while the railing is still owned here. Appending
  // gives that ownership away, so placement, path and posts are set after opening the railing
  // again through its id.
  auto made = std::make_unique<QorDbRailing>();
  KyDbDatabase* db = qorWorkingDatabase();
  made->setObjectDefaults(db);
  qorApplyDefaultLayerKey(made.get());
  if (applyTool)
    qorApplyToolToObjectDocument(made.get(), 1, 6);
  KyDbObjectId id;
  if (qorAppendToCurrentSpace(std::move(made), id) != Kymo::eOk)
    return {};
  KyDbOpenGuard<QorDbRailing> railing(id, KyDbOpenMode::eForWrite);
  if (railing.status() != Kymo::eOk)
    return id;
  const KyGeMatrix3d toRailing = placeConvertedRailing(*railing.get(), polyline);
  // The polyline itself is not transformed: a copy supplies the path. The copy is a new entity
  // that belongs to the caller and is not added to the drawing, hence the unique_ptr.
  KyDbEntity* copy = nullptr;
  if (polyline.getTransformedCopy(toRailing, copy) == Kymo::eOk && copy) {
    std::unique_ptr<KyDbEntity> owned(copy);
    if (const auto* flat = KyDbPolyline::cast(owned.get())) {
      auto path = std::make_unique<QorGePolyline2d>();
      if (path->addPolyline(*flat) == Kymo::eOk)
        railing->setPath(std::move(path));
    }
  }
  // One post is fixed at distance 0 from the start and one at distance 0 counted from the end, so
  // both ends have one. Clearing first keeps them from doubling posts that the defaults or the
  // tool may have brought.
  railing->removeAllFixedPosts();
  railing->addFixedPost(0.0, 0, false);
  railing->addFixedPost(0.0, QorRailingFixedPost::kFromEnd, false);
  railing->setComponentFlags(railing->componentFlags() | QorDbRailing::kCornerPostBit);
  return id;
}

} // namespace

// Conversion -------------------------------------------------------------------

void qorConvertToRailings(bool interactive, bool applyTool)
{
  if (qorRefuseNewerDrawing())
    return;
  QorUiPrEntitySet select(qorEdifexText(kSelectPolylinesForRailingsText).c_str());
  select.addClass(KyDbPolyline::desc(), 0);
  if (select.acquire() != kQorPromptValue)
    return;
  int erase = 0;
  if (qorAskYesNo(qorEdifexText(kEraseRailingPolylinesText).c_str(), erase, 0) != kQorPromptValue)
    return;
  KyDbObjectIdArray made;
  for (KyDbObjectId id : select.objectIds()) {
    KyDbOpenGuard<KyDbPolyline> polyline(id, KyDbOpenMode::eForWrite);
    if (polyline.status() != Kymo::eOk)
      continue;
    if (const KyDbObjectId railing = convertPolyline(*polyline.get(), applyTool); !railing.isNull())
      made.push_back(railing);
  }
  if (interactive && !made.empty()) {
    qorShowPropertyPalette();
    qorHandIdsToPalette(made);
  }
  // Erasing waits until after the loop, because each conversion reads its polyline and holds it
  // open meanwhile.
  if (erase)
    qorEraseObjects(select.objectIds());
}

void qorRailingConvertCommand()
{
  qorConvertToRailings(true, false);
}

void qorRailingConvertCommandLine()
{
  qorConvertToRailings(false, false);
}

void qorRailingToolToPlineCommand()
{
  qorConvertToRailings(true, true);
}

// Posts ------------------------------------------------------------------------

void qorRailingPostAddCommand()
{
  if (qorRefuseNewerDrawing())
    return;
  const std::vector<KyDbObjectId> ids = selectRailings(3486);
  if (ids.empty())
    return;
  QorUiPrPoint ask(qorEdifexText(3510).c_str(), nullptr);
  ask.setAllowNone(1);
  // Every point searches the selected railings for the nearest path and adds the post to that
  // railing alone. The search opens for read; only the winner is opened for write, once the read
  // guards are gone.
  while (ask.acquire() == kQorPromptValue) {
    KyDbObjectId nearest;
    double nearestDistance = 0.0, position = 0.0;
    for (KyDbObjectId id : ids) {
      KyDbOpenGuard<QorDbRailing> railing(id, KyDbOpenMode::eForRead);
      if (railing.status() != Kymo::eOk)
        return;
      const QorGePolyline2d* path = railing->path();
      if (!path || path->numSegments() == 0)
        continue;
      const KyGePoint2d p = railingPlanPoint(*railing.get(), ask.point());
      int index = 0;
      double param = 0.0;
      // The distance from the pick to the path ranks the railings, while the distance along the
      // path is what addFixedPost needs. With pick distances of 3, 1 and 1 the second railing gets
      // the post.
      path->getClosestSegment(p, index, param);
      const KyGePoint2d on = path->segmentAt(index)->getClosestPointTo(p);
      // Strictly nearer: of equally near railings the first selected keeps it.
      if (const double d = p.distanceTo(on); nearest.isNull() || d < nearestDistance) {
        nearest = id;
        nearestDistance = d;
        position = path->getDistanceAtParam(index, param);
      }
    }
    if (nearest.isNull())
      continue;
    KyDbOpenGuard<QorDbRailing> railing(nearest, KyDbOpenMode::eForWrite);
    if (railing.status() != Kymo::eOk)
      return;
    railing->addFixedPost(position, 0, true);
  }
}

namespace {

/// The fixed post standing where the railing's post nearest to `pick` stands:
/// its index, -1 when that post is one the railing placed itself, -2 when the
/// railing has no post. Without main posts the places the layout keeps for
/// them show nothing: no post there either.
int fixedPostNearPick(const QorDbRailing& railing, const KyGePoint3d& pick)
{
  if (!railing.hasComponent(QorDbRailing::kMainPostBit))
    return -2;
  const KyGePoint2d p = railingPlanPoint(railing, pick);
  bool found = false;
  double nearest = 0.0;
  KyGePoint3d post;
  // The nearest post is sought among all posts first and only then matched to a fixed one.
  // Searching the fixed posts directly would let a pick on a post placed by the layout act on a
  // fixed post farther away.
  for (int i = 0; i < railing.postCount(); ++i) {
    KyGePoint3d at;
    if (railing.getPostPoint(i, at) != Kymo::eOk)
      continue;
    if (const double d = p.distanceTo({at.x, at.y}); !found || d < nearest) {
      found = true;
      nearest = d;
      post = at;
    }
  }
  if (!found)
    return -2;
  // Posts and fixed posts are indexed separately, so the match goes by position: the first fixed
  // post within the point tolerance of the post found is returned.
  for (int i = 0; i < railing.fixedPostCount(); ++i)
    if (KyGePoint3d at; railing.getFixedPostPoint(i, at) == Kymo::eOk &&
                        at.distanceTo(post) <= KyGeContext::gTol.equalPoint())
      return i;
  return -1;
}

/// Remove or hide: picks until cancelled or Enter, each acting on the
/// fixed post at the nearest post.
void pickFixedPosts(unsigned prompt, unsigned noPostText, unsigned notFixedText,
                    void (*act)(QorDbRailing&, int))
{
  if (qorRefuseNewerDrawing())
    return;
  QorUiPrEntity pick(qorEdifexText(prompt).c_str(), nullptr);
  pick.addClass(QorDbRailing::desc(), 0);
  pick.setRejectLockedLayers(1);
  while (pick.acquire() == kQorPromptValue) {
    KyDbOpenGuard<QorDbRailing> railing(pick.objectId(), KyDbOpenMode::eForWrite);
    if (railing.status() != Kymo::eOk)
      return;
    const int index = fixedPostNearPick(*railing.get(), pick.pickPoint());
    if (index == -2)
      qorPrintMessage(qorEdifexAppName(), noPostText);
    else if (index == -1)
      qorPrintMessage(qorEdifexAppName(), notFixedText);
    else
      act(*railing.get(), index);
  }
}

} // namespace

void qorRailingPostRemoveCommand()
{
  pickFixedPosts(6266, 4189, 4188,
                 [](QorDbRailing& railing, int index) { railing.removeFixedPost(index); });
}

// Hiding keeps the post in the railing's fixed list, so qorRailingPostShowCommand can bring it
// back; the remove command takes it out of the list.
void qorRailingPostHideCommand()
{
  pickFixedPosts(4531, 4187, 4186,
                 [](QorDbRailing& railing, int index) { railing.setFixedPostHidden(index, true); });
}

void qorRailingPostShowCommand()
{
  if (qorRefuseNewerDrawing())
    return;
  changeRailings(selectRailings(6380), [](QorDbRailing& railing) {
    for (int i = 0; i < railing.fixedPostCount(); ++i)
      railing.setFixedPostHidden(i, false);
  });
}

void qorRailingRedistributePostsCommand()
{
  if (qorRefuseNewerDrawing())
    return;
  changeRailings(selectRailings(6263),
                 [](QorDbRailing& railing) { qorRedistributeRailingPosts(&railing); });
}

void qorRailingPostsCommand()
{
  if (qorRefuseNewerDrawing())
    return;
  static constexpr QorOpeningKeyword kPostKeywords[] = {
      {5246, "Add", 4659, &qorRailingPostAddCommand},
      {5248, "Remove", 4661, &qorRailingPostRemoveCommand},
      {5247, "Hide", 4660, &qorRailingPostHideCommand},
      {5249, "Show", 4662, &qorRailingPostShowCommand}};
  qorRunOpeningKeywords(6069, kPostKeywords);
}

// Reverse, elevate, cleanup ----------------------------------------------------------

Kymo::ErrorStatus qorReverseRailing(KyDbObjectId id)
{
  KyDbOpenGuard<QorDbRailing> railing(id, KyDbOpenMode::eForWrite);
  if (railing.status() != Kymo::eOk)
    return railing.status();
  // Tries the anchor as a stair anchor. A railing without an anchor, or with one that does not
  // open this way, goes on to have its path reversed below.
  QorDbAnchorRailingToStair* anchor = nullptr;
  if (!railing->anchorId().isNull() &&
      qorOpenAnchorRailingToStair(anchor, railing->anchorId(), KyDbOpenMode::eForRead) ==
          Kymo::eOk &&
      anchor) {
    anchor->close();
    // The stair gives the path its direction: the rails change sides.
    const auto swapSides = [](int placement) {
      return placement == 0 ? 1 : placement == 1 ? 0 : placement;
    };
    QorDbRailing& r = *railing.get();
    const int handrail = r.handrailPlacement(), guardrail = r.guardrailPlacement();
    if (handrail == QorRailingData::kByOffset)
      r.setHandrailOffset(-r.handrailOffset());
    else
      r.setHandrailPlacement(swapSides(handrail));
    if (guardrail == QorRailingData::kByOffset)
      r.setGuardrailOffset(-r.guardrailOffset());
    else
      r.setGuardrailPlacement(swapSides(guardrail));
    return Kymo::eOk;
  }
  struct Saved {
    double distance;
    int flags;
  };
  // Read out first, because the posts are about to be removed and their distances belong to the
  // old path.
  std::vector<Saved> posts;
  for (int i = 0; i < railing->fixedPostCount(); ++i)
    if (Saved post{}; railing->getFixedPostDistance(i, post.distance) == Kymo::eOk &&
                      railing->getFixedPostFlags(i, post.flags) == Kymo::eOk)
      posts.push_back(post);
  const QorGePolyline2d* path = railing->path();
  // Nothing has been removed yet, so a railing without a path keeps its fixed posts.
  if (!path)
    return Kymo::eOk;
  const double length = path->length();
  auto reversed = std::make_unique<QorGePolyline2d>();
  reversed->addCurve(*path);
  reversed->reverse();
  // The heights go with their vertices, which now come in the other order.
  std::vector<double> heights = railing->vertexElevations();
  std::reverse(heights.begin(), heights.end());
  railing->removeAllFixedPosts();
  railing->setPathKeepingHeights(std::move(reversed));
  // There is one elevation per vertex, so they are put back only when the new path has as many as
  // were saved. Elevations 0, 1, 4 return as 4, 1, 0.
  if (railing->vertexElevations().size() == heights.size() && !heights.empty())
    railing->setVertexElevations(heights);
  // Each post keeps its place on the ground, now kept with the other end.
  for (const Saved& post : posts) {
    // On a path of length 10, a post 3 from the start is added as 3 from the end, which on the
    // reversed path is the same spot. Only the kFromEnd bit changes; the post's other flags are
    // carried over.
    if (post.flags & QorRailingFixedPost::kFromEnd)
      railing->addFixedPost(length - post.distance, post.flags & ~QorRailingFixedPost::kFromEnd,
                            true);
    else
      railing->addFixedPost(post.distance, post.flags | QorRailingFixedPost::kFromEnd, true);
  }
  return Kymo::eOk;
}

void qorRailingReverseCommand()
{
  if (qorRefuseNewerDrawing())
    return;
  // One that does not open is skipped; the others are still reversed.
  for (KyDbObjectId id : selectRailings(7212))
    qorReverseRailing(id);
}

void qorRailingElevateCommand()
{
  if (qorRefuseNewerDrawing())
    return;
  const KyDbObjectId railingId = selectOneRailing(6351);
  std::vector<KyDbObjectId> objects;
  if (railingId.isNull() || !selectOtherObjects(6244, railingId, objects) || objects.empty())
    return;
  RailingObjectAnswers& answers = elevateAnswers();
  if (!askObjectAnswers(answers))
    return;
  KyDbOpenGuard<QorDbRailing> railing(railingId, KyDbOpenMode::eForWrite);
  if (railing.status() != Kymo::eOk)
    return;
  // Following the surface adds the lowest bit to the flags used for post locations only: 7 is 6
  // with bit 1 set. A yes to the question then adds its own bit.
  int flags = answers.mode == 0 ? 7 : 6;
  if (answers.keepToObjects)
    flags |= QorDbRailing::kElevateAnchored;
  railing->elevateToObjects(objects, flags);
}

void qorRailingCleanupCommand()
{
  if (qorRefuseNewerDrawing())
    return;
  QorUiPrEntity pick(qorEdifexText(6350).c_str(), nullptr);
  pick.addClass(QorDbRailing::desc(), 0);
  pick.setRejectLockedLayers(1);
  std::vector<KyDbObjectId> objects;
  if (pick.acquire() != kQorPromptValue || !selectOtherObjects(6236, pick.objectId(), objects) ||
      objects.empty())
    return;
  KyDbOpenGuard<QorDbRailing> railing(pick.objectId(), KyDbOpenMode::eForWrite);
  if (railing.status() == Kymo::eOk)
    railing->cleanupWithObjects(objects, QorDbRailing::kCleanupEnds);
}

// Anchors ----------------------------------------------------------------------------

void qorRailingAnchorToStairCommand()
{
  if (qorRefuseNewerDrawing())
    return;
  const KyDbObjectId railingId = selectOneRailing(3607);
  if (railingId.isNull())
    return;
  QorUiPrEntity pick(qorEdifexText(3608).c_str(), nullptr);
  pick.addClass(QorDbStair::desc(), 0);
  pick.setRejectLockedLayers(1);
  if (pick.acquire() != kQorPromptValue)
    return;
  KyDbOpenGuard<QorDbRailing> railing(railingId, KyDbOpenMode::eForWrite);
  if (railing.status() != Kymo::eOk)
    return;
  KyDbOpenGuard<QorDbStair> stair(pick.objectId(), KyDbOpenMode::eForRead);
  if (stair.status() != Kymo::eOk)
    return;
  KyGeMatrix3d stairEcs, railingEcs;
  stair->getEcs(stairEcs);
  railing->getEcs(railingEcs);
  // Has to be worked out before the anchor is set, since updateEcs below may give the railing a
  // new coordinate system. With an unrotated stair at x = 4 and railing at x = 10, a path vertex
  // at x = 1 stands at 11 in the drawing and becomes 7.
  const KyGeMatrix3d toStair = stairEcs.inverse() * railingEcs;
  auto anchor = std::make_unique<QorDbAnchorRailingToStair>();
  anchor->setFlightIndex(QorRailingStairAnchorData::kWholeStair);
  anchor->setStairId(pick.objectId());
  railing->setAnchor(std::move(anchor));
  railing->updateEcs(false);
  // The path keeps its place in the drawing, now in the stair's coordinates.
  if (const QorGePolyline2d* path = railing->path()) {
    auto moved = std::make_unique<QorGePolyline2d>();
    moved->addCurve(*path);
    moved->transformBy(toStair);
    railing->setPath(std::move(moved));
  }
}

void qorRailingAnchorToObjectsCommand()
{
  if (qorRefuseNewerDrawing())
    return;
  const KyDbObjectId railingId = selectOneRailing(3606);
  std::vector<KyDbObjectId> objects;
  if (railingId.isNull() || !selectOtherObjects(3605, railingId, objects))
    return;
  RailingObjectAnswers& answers = anchorAnswers();
  if (!askObjectAnswers(answers))
    return;
  KyDbOpenGuard<QorDbRailing> railing(railingId, KyDbOpenMode::eForWrite);
  if (railing.status() != Kymo::eOk)
    return;
  KyGeMatrix3d ecs;
  railing->getEcs(ecs);
  auto anchor = std::make_unique<QorDbAnchorRailingToObjects>();
  for (KyDbObjectId id : objects)
    anchor->addObject(id, 5);
  anchor->setAtPostLocationsOnly(answers.mode == 1);
  anchor->setOption(answers.keepToObjects == 1);
  // Ownership leaves with the move, so a plain pointer is kept to reach the anchor afterwards. It
  // is used only when setAnchor succeeded; after a failure the anchor may no longer exist.
  QorDbAnchorRailingToObjects* held = anchor.get();
  if (railing->setAnchor(std::move(anchor)) == Kymo::eOk)
    held->attach(railing.get(), ecs);
}

std::vector<KyDbObjectId> qorSelectRailings(unsigned message)
{
  return selectRailings(message);
}
