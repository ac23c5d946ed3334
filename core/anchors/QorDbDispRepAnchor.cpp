// QorDbDispRepAnchor.cpp - the coordinate symbol of anchored entities and
// the leader of leader anchors: drawn, cut at the entity, and edited by grips.
#include "QorDbDispRepAnchor.h"

#include <algorithm>

#include "KyDbHostApplicationServices.h"
#include "KyGeLineSeg3d.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"
#include "QorCoreTexts.h"
#include "QorDbAnchorLeadEntToNode.h"
#include "QorDbDispProps.h"
#include "QorDbDispRepSet.h"
#include "QorDbGeo.h"
#include "QorDbLayoutTool.h"
#include "QorDispComp.h"
#include "QorDispRepMgr.h"
#include "QorDrawShape.h"
#include "QorStreamExtent.h"
#include "QorStreamIntersect.h"
#include "QorStreamKymo.h"
#include "QorVersionLevelFiling.h"

namespace {
constexpr unsigned kLeaderName = 13728;
constexpr double kSymbolSize = 10.0;
/// Beyond this many curves on either side (halved) no cut is looked for.
constexpr std::size_t kMostCutCurves = 500;

/// The entity's leader anchor, open while this lives; null for another anchor.
class OpenLeader {
public:
  explicit OpenLeader(QorDbGeo& entity)
      : mEntity(entity), mAnchor(QorDbAnchorLeadEntToNode::cast(entity.openAnchor()))
  {
  }
  // Closed through the entity and not through mAnchor: an anchor of another class leaves mAnchor
  // null but has been opened all the same. The entity must outlive this object, and what get()
  // returned mustn't be used after it.
  ~OpenLeader() { mEntity.closeAnchor(); }
  OpenLeader(const OpenLeader&) = delete;
  OpenLeader& operator=(const OpenLeader&) = delete;
  QorDbAnchorLeadEntToNode* get() const { return mAnchor; }

private:
  QorDbGeo& mEntity;
  QorDbAnchorLeadEntToNode* mAnchor;
};

/// A leader as drawn: its frame, its points in world coordinates from the
/// anchor point, and per grip the step it edits (-1: the first extension).
struct Leader {
  KyGeMatrix3d frame;
  std::vector<KyGePoint3d> points;
  std::vector<int> gripVertices;
};

/// False when the layout tool won't open. A node that is gone leaves the
/// world's axes until the entity's next update erases the entity.
bool leaderOf(const QorDbAnchorLeadEntToNode& anchor, Leader& leader)
{
  KyGeMatrix3d node;
  {
    KyDbOpenGuard<QorDbLayoutTool> tool(anchor.layoutToolId(), KyDbOpenMode::eForRead);
    if (!tool)
      return false;
    if (tool->getNodeEcs(anchor.targetId(), node) != Kymo::eOk)
      node.setToIdentity();
  }
  leader.frame = anchor.nodeImp()->anchorFrame(node);
  std::vector<KyGePoint2d> path;
  anchor.leadImp()->leaderPath(path, leader.gripVertices);
  leader.points.clear();
  // The path is flat, so each point gets z = 0 in the frame and the frame carries it into the
  // world.
  for (const KyGePoint2d& point : path)
    leader.points.push_back(KyGePoint3d(point.x, point.y, 0).transformBy(leader.frame));
  return true;
}

/// The offset in the frame's XY plane, turned back by the leader angle:
/// a step (along, across) the leader.
KyGeVector2d stepOf(const KyGeVector3d& offset, const Leader& leader, double leaderAngle)
{
  const KyGeVector3d local = KyGeVector3d(offset).transformBy(leader.frame.inverse());
  KyGeVector2d step(local.x, local.y);
  // With the frame at identity and a leader angle of 90 degrees, an offset of (0, 3, 0) turns into
  // the step (3, 0), which lies wholly along the leader.
  step.rotateBy(-leaderAngle);
  return step;
}

/// The world's current drawing, for entities of none.
KyDbDatabase* workingDatabase()
{
  return hostApplicationServices() ? hostApplicationServices()->workingDatabase() : nullptr;
}
} // namespace

KYRX_DEFINE_MEMBERS_DXF(
    QorDbDispRepAnchor, QorDbDispRep, 21, 0, 129,
    []() -> KyRxObject* { return new QorDbDispRepAnchor; }, "QOR_DISP_REP_ANCHOR",
    kQorCoreAppDescription)
// Registered under the plain representation, as stored drawings name it.
KYRX_DEFINE_MEMBERS_DXF(
    QorDbDispRepAnchorEntToNode, QorDbDispRep, 21, 0, 129,
    []() -> KyRxObject* { return new QorDbDispRepAnchorEntToNode; },
    "QOR_DISP_REP_ANCHOR_ENT_TO_NODE", kQorCoreAppDescription)
KYRX_DEFINE_MEMBERS(QorDispRepTDataAnchorEntToNode, QorDispRepTData, kQorRxProxyFlags,
                    []() -> KyRxObject* { return new QorDispRepTDataAnchorEntToNode; })
QOR_CLASS_INFO(QorDbDispRepAnchor, QorDbDispRep, gQorCoreModule, -1, -1);
QOR_CLASS_INFO(QorDbDispRepAnchorEntToNode, QorDbDispRep, gQorCoreModule, -1, -1);
QOR_CLASS_INFO(QorDispRepTDataAnchorEntToNode, QorDispRepTData, gQorCoreModule, -1, -1);
QOR_DEFINE_VERSION_LEVEL_FILING(QorDbDispRepAnchor, QorDbDispRep)
QOR_DEFINE_VERSION_LEVEL_FILING(QorDbDispRepAnchorEntToNode, QorDbDispRep)

std::vector<KyGePoint3d> qorCutPathAtFirstHit(const std::vector<KyGePoint3d>& path,
                                              const std::vector<KyGePoint3d>& hits)
{
  // Without hits the path comes back whole. That is also what happens when cutAtEntity skips the
  // search.
  if (hits.empty() || path.empty())
    return path;
  std::vector<KyGePoint3d> drawn{path.front()};
  for (std::size_t i = 1; i < path.size(); ++i) {
    const KyGeLineSeg3d segment(path[i - 1], path[i]);
    // The leader stops where it first meets the entity.
    const KyGePoint3d* first = nullptr;
    // firstAt is a position along one segment, so it ranks only hits on the same segment; walking
    // the path in order takes care of the rest. For the path (0,0), (10,0), (10,10) with hits at
    // (10,5), (7,0) and (4,0), the first segment picks (4,0) and the result is (0,0), (4,0).
    double firstAt = 0.0;
    for (const KyGePoint3d& hit : hits) {
      double at = 0.0;
      if (!segment.isOn(hit, at))
        continue;
      if (!first || at < firstAt) {
        first = &hit;
        firstAt = at;
      }
    }
    // A segment that no hit lies on is drawn in full, so hits that lie off the whole path cut
    // nothing.
    if (!first) {
      drawn.push_back(path[i]);
      continue;
    }
    // A hit on the last point drawn isn't added again. When the path starts on the entity, the
    // result is that one starting point.
    if (!first->isEqualTo(drawn.back()))
      drawn.push_back(*first);
    break;
  }
  return drawn;
}

// ---- the coordinate symbol ----

const KyRxClass* QorDbDispRepAnchor::objectClass() const
{
  return QorDbAnchor::desc();
}

Kymo::ErrorStatus QorDbDispRepAnchor::getCategoryName(std::string& name) const
{
  return qorDispRepCategoryName(0, name);
}

int QorDbDispRepAnchor::drawGeometry(QorStreamKymo* stream, QorDispRepTData*)
{
  if (QorStreamExtent::cast(stream) || !stream->drawsAuxiliaryGraphics())
    return 0;
  if (const int mode = stream->bodyDisplayMode(); mode >= 8 && mode <= 10)
    return 0;
  const QorDbGeo* entity = QorDbGeo::cast(stream->currentObject());
  if (!entity)
    return 0;
  stream->pushSelectionMarker(selectionMarker());
  KyGeMatrix3d ecs;
  entity->getEcs(ecs);
  // The scaling applies first, in the entity's own axes, and then the entity's system places it:
  // (1, 0, 0) of the symbol becomes (10, 0, 0) there, and the origin stays on the entity's origin.
  stream->pushModelTransform(ecs * KyGeMatrix3d::scaling(kSymbolSize));
  QorDrawShapeCoordinate symbol;
  symbol.simple = false;
  symbol.drawShape(stream);
  stream->popModelTransform();
  stream->popSelectionMarker();
  return 1;
}

// ---- the leader ----

const KyRxClass* QorDbDispRepAnchorEntToNode::objectClass() const
{
  return QorDbAnchorLeadEntToNode::desc();
}

const KyRxClass* QorDbDispRepAnchorEntToNode::dispPropsClass() const
{
  return QorDbDispPropsEnt::desc();
}

void QorDbDispRepAnchorEntToNode::collectObject(const KyDbObject* object, KyDbObjectIdArray& ids,
                                                std::vector<std::string>& names) const
{
  if (!QorDbAnchorLeadEntToNode::cast(object))
    return;
  ids.push_back(object->objectId());
  names.push_back(qorCoreLabel(kLeaderName, "Leader"));
}

Kymo::ErrorStatus QorDbDispRepAnchorEntToNode::beginDraw(QorStreamKymo* stream,
                                                         QorDispRepTData* base)
{
  if (auto es = QorDbDispRep::beginDraw(stream, base); es != Kymo::eOk)
    return es;
  auto& data = static_cast<QorDispRepTDataAnchorEntToNode&>(*base);
  // drawing is 1 while drawGeometry is at work with this data. A nested draw must be stopped
  // before the lines below, which would wipe the props and component the outer one is still using.
  if (data.drawing == 1)
    return Kymo::eNotApplicable;
  QorDbGeo* entity = QorDbGeo::cast(stream->currentObject());
  if (!entity)
    return Kymo::eInvalidInput;
  data.props = nullptr;
  data.component = nullptr;
  QorDbAnchor* anchor = entity->openAnchor();
  if (!anchor) {
    // closeAnchor is called even when openAnchor gave null, so the two calls stay paired. Without
    // an anchor the draw goes on with no properties.
    entity->closeAnchor();
    return Kymo::eOk;
  }
  // Missing properties don't fail the draw; the component just stays null. Properties that do open
  // are left open for the drawing, and endDraw closes them.
  if (openDispPropsFor(anchor, data.props) != Kymo::eOk)
    data.props = nullptr;
  if (const auto* props = QorDbDispPropsEnt::cast(data.props))
    data.component = props->component();
  entity->closeAnchor();
  return Kymo::eOk;
}

void QorDbDispRepAnchorEntToNode::endDraw(QorStreamKymo* stream, QorDispRepTData* base)
{
  auto& data = static_cast<QorDispRepTDataAnchorEntToNode&>(*base);
  if (data.props)
    data.props->close();
  data.props = nullptr;
  data.component = nullptr;
  QorDbDispRep::endDraw(stream, base);
}

int QorDbDispRepAnchorEntToNode::drawGeometry(QorStreamKymo* stream, QorDispRepTData* base)
{
  auto& data = static_cast<QorDispRepTDataAnchorEntToNode&>(*base);
  QorDbGeo* entity = QorDbGeo::cast(stream->currentObject());
  if (!entity || data.drawing != 0)
    return 0;
  // When beginDispComp declines there is nothing to end. Once it accepts, the code has to reach
  // endDispComp, which is why a missing leader skips the drawing and doesn't return.
  if (!beginDispComp(stream, data.component))
    return 1;
  data.drawing = 1;
  Leader leader;
  bool found = false;
  {
    // The anchor is closed at the end of this block, before cutAtEntity draws the entity again.
    // leader holds copies, so it stays valid.
    const OpenLeader anchor(*entity);
    found = anchor.get() && leaderOf(*anchor.get(), leader);
  }
  if (found && !leader.points.empty())
    stream->pointArray(cutAtEntity(*stream, *entity, leader.points), false, kQorPointsPlain);
  data.drawing = 0;
  endDispComp(stream, data.component);
  return 1;
}

std::vector<KyGePoint3d>
QorDbDispRepAnchorEntToNode::cutAtEntity(QorStreamKymo& stream, const QorDbEntity& entity,
                                         const std::vector<KyGePoint3d>& path) const
{
  KyDbDatabase* database = entity.database() ? entity.database() : workingDatabase();
  QorStreamIntersect leaderCurves(database, 0);
  leaderCurves.pointArray(path, false, kQorPointsPlain);
  QorStreamIntersect entityCurves(database, 0);
  // The entity without any leader, this one's included, so none draws itself into the cut.
  QorDbDispRepSet without;
  if (QorDbDispRepSet* current = stream.currentDisplayRepSet())
    for (int i = 0; i < current->dispRepCount(); ++i) {
      const KyDbObjectId id = current->dispRepAt(i);
      KyDbOpenGuard<QorDbDispRep> rep(id, KyDbOpenMode::eForRead);
      if (id != objectId() && rep && !QorDbDispRepAnchorEntToNode::cast(rep.get()))
        without.addDispRep(id);
    }
  KyGeVector3d view;
  stream.viewDirection(view);
  entityCurves.pushViewDirection(view);
  entityCurves.pushDisplayRepSet(&without);
  // The switch outlives this call, so its value is kept and put back after the draw; a return
  // added in between would leave it at 0.
  const int quickOsnaps = quickOsnapsSwitch();
  setQuickOsnapsSwitch(0);
  entityCurves.drawEntity(&entity, true);
  setQuickOsnapsSwitch(quickOsnaps);
  entityCurves.popDisplayRepSet();
  entityCurves.popViewDirection();

  std::vector<KyGePoint3d> hits;
  // Integer division makes 1001 curves count as 500, which still passes, while 1002 count as 501
  // and don't. Then hits stays empty and the leader is drawn uncut.
  if (std::max(leaderCurves.curves().size(), entityCurves.curves().size()) / 2 <= kMostCutCurves)
    leaderCurves.intersectWith(entityCurves, hits);
  return qorCutPathAtFirstHit(path, hits);
}

Kymo::ErrorStatus QorDbDispRepAnchorEntToNode::getGripPoints(QorDbEntity* entity,
                                                             std::vector<KyGePoint3d>& points,
                                                             std::vector<int>&, std::vector<int>&)
{
  QorDbGeo* geo = QorDbGeo::cast(entity);
  if (!geo)
    return Kymo::eInvalidInput;
  Leader leader;
  {
    const OpenLeader anchor(*geo);
    if (!anchor.get() || !leaderOf(*anchor.get(), leader))
      return Kymo::eInvalidInput;
  }
  // points[0] is the anchor point and has no grip, so grip i sits at points[i + 1]; two grips give
  // points[1] and points[2]. The path must therefore be at least one point longer than
  // gripVertices. moveGripPointsAt counts its grips the same way.
  points.insert(points.end(), leader.points.begin() + 1,
                leader.points.begin() + 1 + std::ptrdiff_t(leader.gripVertices.size()));
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbDispRepAnchorEntToNode::moveGripPointsAt(QorDbEntity* entity,
                                                                const std::vector<int>& indices,
                                                                const KyGeVector3d& offset)
{
  if (indices.empty())
    return Kymo::eInvalidInput;
  QorDbGeo* geo = QorDbGeo::cast(entity);
  if (offset.isZeroLength() || !geo)
    return Kymo::eOk;
  Leader leader;
  KyDbObjectId anchorId;
  double angle = 0.0;
  {
    const OpenLeader anchor(*geo);
    // A layout tool that moves too carries the entity along its leader.
    if (!anchor.get() || !leaderOf(*anchor.get(), leader) ||
        anchor.get()->nodeImp()->targetTakesPart())
      return Kymo::eOk;
    anchorId = anchor.get()->objectId();
    angle = anchor.get()->leaderAngle();
  }
  const int grip = indices.front();
  // The host's index may be stale: only a grip there is now moves.
  if (grip < 0 || grip >= int(leader.gripVertices.size()))
    return Kymo::eOk;
  // The anchor opened above is closed by now, so it can be opened again for write under its id.
  // angle and leader were copied out for this reason.
  KyDbOpenGuard<QorDbAnchorLeadEntToNode> anchor(anchorId, KyDbOpenMode::eForWrite);
  if (!anchor)
    return Kymo::eOk;
  if (const int vertex = leader.gripVertices[grip]; vertex >= 0) {
    KyGeVector2d step;
    anchor->vertex(step, vertex);
    step += stepOf(offset, leader, angle);
    // A step (5, 0) moved by (2, 1) along the leader's axes becomes (7, 1). Moved by (-5, 0) it
    // has no length left, and the vertex is removed.
    if (step.length() > 0.0)
      anchor->setVertex(vertex, step);
    else
      anchor->removeVertex(vertex);
  } else {
    const KyGeVector2d u = anchor->leadImp()->leaderDirection();
    const KyGeVector3d along = KyGeVector3d(u.x, u.y, 0).transformBy(leader.frame);
    const double first = anchor->firstExtension();
    // A pull along the leader only changes the first extension. isParallelTo also accepts the
    // opposite direction, hence the sign test: from 4, a pull of 3 outwards gives 7, and one of 6
    // inwards stops at 0. Any other pull leaves the extension and inserts a new first vertex.
    if (offset.isParallelTo(along))
      anchor->setFirstExtension(offset.dotProduct(along) > 0.0
                                    ? first + offset.length()
                                    : std::max(0.0, first - offset.length()));
    else
      anchor->insertVertex(0, stepOf(offset, leader, angle));
  }
  // The write open ends here and not with the method, so the entity is updated with the anchor
  // already closed.
  anchor.close();
  geo->setUpdateNeeded(true);
  geo->updateEcs(true);
  return Kymo::eOk;
}
