// QorDbAnchorLeadEntToNode.cpp - the leader anchor to a node: its leader
// data, the entity moved to the leader's end, defaults and filing.
#include "QorDbAnchorLeadEntToNode.h"

#include <cmath>

#include "KyDbDxfFiler.h"
#include "KyDbQdfFiler.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"
#include "QorCoreTexts.h"
#include "QorDesc.h"
#include "QorFilingConvention.h"
#include "QorGeTolerance.h"
#include "QorRegDefs.h"
#include "QorScaleInfo.h"
#include "QorVersionLevelFiling.h"

namespace {
// Models a leader as two extensions, a list of relative steps and one angle, and turns it either
// into a list of path points or into the offset that carries an anchored entity to the leader's
// end. The database class installs the implementation object in its constructor, and that object
// holds the leader data and files it. The copy, scaling and filing overrides run the base class
// first and return its error before touching leader data. Setters ask for write access before they
// change a field. Writer and reader of each format must stay in step.
constexpr unsigned kLeadEntToNodeClassIdText = 13277;
constexpr unsigned kAngleLabel = 14140;
constexpr unsigned kFirstLabel = 14141;
constexpr unsigned kSecondLabel = 14142;
constexpr unsigned kVertexLabel = 14143;
constexpr std::int16_t kLeadEntToNodeVersion = 40;
// In radians, as the angle goes straight to cos and sin. Lengths are compared with the global
// point tolerance instead.
constexpr double kLeadEntToNodeAngleTolerance = 1e-8;
// Passed as the fallback for both extensions when the defaults are imperial; the next constant
// serves otherwise.
constexpr double kImperialExtension = 12.0;
constexpr double kMetricExtension = 300.0;
/// Two doubles a step.
constexpr std::size_t kVertexBytes = 16;
} // namespace

KYRX_DEFINE_MEMBERS(QorImpAnchorLeadEntToNode, QorImpAnchorEntToLayoutNode, kQorRxProxyFlags,
                    []() -> KyRxObject* { return new QorImpAnchorLeadEntToNode; })
KYRX_DEFINE_MEMBERS_DXF(
    QorDbAnchorLeadEntToNode, QorDbAnchorEntToLayoutNode, 21, 0, 129,
    []() -> KyRxObject* { return new QorDbAnchorLeadEntToNode; }, "QOR_ANCHOR_LEAD_ENT_TO_NODE",
    kQorCoreAppDescription)
QOR_CLASS_INFO(QorImpAnchorLeadEntToNode, QorImpAnchorEntToLayoutNode, gQorCoreModule, -1, -1);
QOR_CLASS_INFO(QorDbAnchorLeadEntToNode, QorDbAnchorEntToLayoutNode, gQorCoreModule, -1, 13342);
// The four filing overrides that the database class declares have no handwritten bodies here. The
// leader data itself is filed by the implementation object below.
QOR_DEFINE_VERSION_LEVEL_FILING(QorDbAnchorLeadEntToNode, QorDbAnchorEntToLayoutNode)

// ---- leader data ----

Kymo::ErrorStatus QorImpAnchorLeadEntToNode::setFirstExtension(double length)
{
  // A change within tolerance returns eOk before write access is asked for, so setting the present
  // value also succeeds on an object open for read. The stored length then stays exactly as it
  // was.
  if (std::abs(length - mFirstExtension) <= KyGeContext::gTol.equalPoint())
    return Kymo::eOk;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mFirstExtension = length;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpAnchorLeadEntToNode::setSecondExtension(double length)
{
  if (std::abs(length - mSecondExtension) <= KyGeContext::gTol.equalPoint())
    return Kymo::eOk;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mSecondExtension = length;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpAnchorLeadEntToNode::setLeaderAngle(double angle)
{
  // Plain difference with no wrap to a full turn: 0 and 2π count as different angles, and the
  // second would be stored.
  if (std::abs(angle - mLeaderAngle) <= kLeadEntToNodeAngleTolerance)
    return Kymo::eOk;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mLeaderAngle = angle;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpAnchorLeadEntToNode::removeVertex(int index)
{
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  // The index must lie in 0 to vertexCount() - 1. Later steps move down by one, and since steps
  // are relative, the rest of the path shifts too.
  mVertices.erase(mVertices.begin() + index);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpAnchorLeadEntToNode::insertVertex(int index, const KyGeVector2d& step)
{
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  // Here index may equal vertexCount(), which adds at the end; appendVertex relies on that.
  mVertices.insert(mVertices.begin() + index, step);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpAnchorLeadEntToNode::setVertex(int index, const KyGeVector2d& step)
{
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mVertices[index] = step;
  return Kymo::eOk;
}

int QorImpAnchorLeadEntToNode::appendVertex(const KyGeVector2d& step)
{
  insertVertex(vertexCount(), step);
  return vertexCount() - 1;
}

// ---- the leader's path ----

KyGeVector2d QorImpAnchorLeadEntToNode::leaderDirection() const
{
  // Cosine and sine of one angle already give unit length, so nothing is normalized. Angle 0
  // points along X.
  return KyGeVector2d(std::cos(mLeaderAngle), std::sin(mLeaderAngle));
}

// Walks the leader from the origin, adding one piece at a time to the last point kept. With
// extensions 10 and 5, angle 0 and one step (3, 4), points become (0,0), (10,0), (13,4), (18,4)
// and gripVertices becomes -1, 0.
void QorImpAnchorLeadEntToNode::leaderPath(std::vector<KyGePoint2d>& points,
                                           std::vector<int>& gripVertices) const
{
  const KyGeVector2d u = leaderDirection();
  // The direction turned a quarter counterclockwise, so a positive across value lies to the left
  // of the leader.
  const KyGeVector2d v(-u.y, u.x);
  // Replaces whatever the caller passed in and leaves one point, which makes every points.back()
  // below valid.
  points.assign(1, KyGePoint2d::kOrigin);
  gripVertices.clear();
  if (mFirstExtension != 0.0) {
    points.push_back(points.back() + u * mFirstExtension);
    gripVertices.push_back(-1);
  }
  for (int i = 0; i < vertexCount(); ++i) {
    const KyGePoint2d next = points.back() + u * mVertices[i].x + v * mVertices[i].y;
    // A step that goes nowhere has no point and so no grip.
    if (next.isEqualTo(points.back()))
      continue;
    points.push_back(next);
    // Stores the step's own index, not a running count, so skipped steps don't shift it: steps
    // (0,0) and (2,0) give the single step entry 1.
    gripVertices.push_back(i);
  }
  if (mSecondExtension != 0.0)
    points.push_back(points.back() + u * mSecondExtension);
}

// ---- placement ----

void QorImpAnchorLeadEntToNode::shiftOrigin(KyGePoint3d& origin,
                                            const KyGeVector3d& leaderAxis) const
{
  // Sums the path as if the angle were 0 and turns the result afterwards. Extensions 10 and 5 with
  // a step (3, 4) give along 18 and across 4, the same end that leaderPath reaches.
  double along = mFirstExtension + mSecondExtension, across = 0.0;
  for (const KyGeVector2d& step : mVertices) {
    along += step.x;
    across += step.y;
  }
  // Must be copied before the origin moves: turning the moved point about itself would leave it in
  // place. With origin (100,100), offset (18,4), a quarter turn and the Z axis, the entity lands
  // at (96,118).
  const KyGePoint3d pivot = origin;
  if (along != 0.0)
    origin.x += along;
  if (across != 0.0)
    origin.y += across;
  // A zero-length axis defines no rotation, so the offset then stays unturned.
  if (!leaderAxis.isZeroLength())
    origin.transformBy(KyGeMatrix3d::rotation(mLeaderAngle, leaderAxis, pivot));
}

// ---- copy, description, scaling, defaults, filing ----

Kymo::ErrorStatus QorImpAnchorLeadEntToNode::copyFrom(const KyRxObject* other)
{
  if (auto es = QorImpAnchorEntToLayoutNode::copyFrom(other); es != Kymo::eOk)
    return es;
  // The cast checks nothing itself, so the source must be of this class. Fields are copied
  // directly, past the setters' tolerances, to make the copy exact.
  const auto* source = static_cast<const QorImpAnchorLeadEntToNode*>(other);
  mFirstExtension = source->mFirstExtension;
  mSecondExtension = source->mSecondExtension;
  mLeaderAngle = source->mLeaderAngle;
  mVertices = source->mVertices;
  return Kymo::eOk;
}

void QorImpAnchorLeadEntToNode::describe(QorDesc& list) const
{
  QorImpAnchorEntToLayoutNode::describe(list);
  list.addLength(qorCoreMessage(kFirstLabel), mFirstExtension);
  list.addLength(qorCoreMessage(kSecondLabel), mSecondExtension);
  list.addAngle(qorCoreMessage(kAngleLabel), mLeaderAngle);
  for (const KyGeVector2d& step : mVertices)
    list.addVector2d(qorCoreMessage(kVertexLabel), step);
}

Kymo::ErrorStatus QorImpAnchorLeadEntToNode::scaleBy(const QorScaleInfo& scale)
{
  if (auto es = QorImpAnchorEntToLayoutNode::scaleBy(scale); es != Kymo::eOk)
    return es;
  // Without a unit change or the scale flag the leader keeps its size, though the base class has
  // already run.
  if (!scale.unitChange && !scale.scaleFlag)
    return Kymo::eOk;
  // The size without the sign: a factor of -2 turns an extension of 10 into 20 and doesn't flip
  // the leader. One factor serves both step directions, so the angle needs no change.
  const double factor = std::abs(scale.scale.sx);
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mFirstExtension *= factor;
  mSecondExtension *= factor;
  for (KyGeVector2d& step : mVertices)
    step *= factor;
  return Kymo::eOk;
}

void QorImpAnchorLeadEntToNode::applyObjectDefaults(KyDbDatabase* database)
{
  QorImpAnchorEntToLayoutNode::applyObjectDefaults(database);
  const QorRegDefsStandardObj defaults(database, qorCoreApp(), "AnchorLeadEntToNode", true);
  const double extension = defaults.isImperial() ? kImperialExtension : kMetricExtension;
  // The default is kept in degrees, the field in radians: 90 is stored as about 1.571.
  setLeaderAngle(qorDegreesToRadians(defaults.getDouble("Angle", 0.0)));
  setFirstExtension(defaults.getUnitDouble("FirstExt", extension));
  setSecondExtension(defaults.getUnitDouble("SecondExt", extension));
}

Kymo::ErrorStatus QorImpAnchorLeadEntToNode::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = QorImpAnchorEntToLayoutNode::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  // The binary form has no field codes, so this order is the format: version, first extension,
  // second extension, angle, count, steps. qdfInFields must read exactly the same sequence.
  filer->writeInt16(kLeadEntToNodeVersion);
  filer->writeDouble(mFirstExtension);
  filer->writeDouble(mSecondExtension);
  filer->writeDouble(mLeaderAngle);
  // The reader needs the count before the steps to know how many follow. DXF writes none, since
  // each step there carries its own group code.
  filer->writeUInt32(static_cast<std::uint32_t>(mVertices.size()));
  for (const KyGeVector2d& step : mVertices)
    filer->writeVector2d(step);
  return filer->filerStatus();
}

Kymo::ErrorStatus QorImpAnchorLeadEntToNode::qdfInFields(KyDbQdfFiler* filer)
{
  QorQdfInFieldsGuard guard(filer, this, desc());
  if (auto es = QorImpAnchorEntToLayoutNode::qdfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = 0;
  if (auto es = qorQdfInClassVersion(filer, kLeadEntToNodeVersion, version); es != Kymo::eOk)
    return es;
  // Everything is read into locals and assigned only after the filer's status is checked, so a
  // failed read leaves the old leader data whole.
  double first = 0.0, second = 0.0, angle = 0.0;
  filer->readDouble(&first);
  filer->readDouble(&second);
  filer->readDouble(&angle);
  // A count the data left can't hold is damage, not a request for memory.
  std::uint32_t count = 0;
  if (auto es = filer->readCount(&count, kVertexBytes); es != Kymo::eOk)
    return es;
  std::vector<KyGeVector2d> steps(count);
  for (KyGeVector2d& step : steps)
    filer->readVector2d(&step);
  if (auto es = filer->filerStatus(); es != Kymo::eOk)
    return es;
  mFirstExtension = first;
  mSecondExtension = second;
  mLeaderAngle = angle;
  mVertices = std::move(steps);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpAnchorLeadEntToNode::dxfOutFields(KyDbDxfFiler* filer) const
{
  if (auto es = QorImpAnchorEntToLayoutNode::dxfOutFields(filer); es != Kymo::eOk)
    return es;
  qorDxfOutVersion(filer, "QorImpAnchorLeadEntToNode", kLeadEntToNodeVersion);
  filer->writeDouble(40, mFirstExtension);
  filer->writeDouble(41, mSecondExtension);
  filer->writeDouble(50, mLeaderAngle);
  for (const KyGeVector2d& step : mVertices)
    filer->writePoint2d(15, KyGePoint2d(step.x, step.y));
  return filer->filerStatus();
}

Kymo::ErrorStatus QorImpAnchorLeadEntToNode::dxfInFields(KyDbDxfFiler* filer)
{
  if (auto es = QorImpAnchorEntToLayoutNode::dxfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = kLeadEntToNodeVersion;
  if (auto es = qorDxfInVersion(filer, "QorImpAnchorLeadEntToNode", kLeadEntToNodeVersion, version);
      es != Kymo::eOk)
    return es;
  // Each group 15 below appends a step, so steps left from before would stay in front of those
  // read. The extensions and the angle aren't reset: a missing group keeps the present value.
  mVertices.clear();
  return qorDxfInGroups(filer, [&](const KyDbDxfItem& item) {
    switch (item.code) {
    case 40:
      setFirstExtension(item.asDouble());
      return true;
    case 41:
      setSecondExtension(item.asDouble());
      return true;
    case 50:
      setLeaderAngle(item.asDouble());
      return true;
    case 15: {
      const KyGePoint3d point = item.asPoint();
      appendVertex(KyGeVector2d(point.x, point.y));
      return true;
    }
    // Tells the group loop that the code isn't one of the leader's.
    default:
      return false;
    }
  });
}

// ---- the database anchor ----

QorDbAnchorLeadEntToNode::QorDbAnchorLeadEntToNode() : QorDbAnchorEntToLayoutNode(true)
{
  // leadImp() casts to this type without a check, so the object installed here must be a
  // QorImpAnchorLeadEntToNode.
  setImp(std::make_unique<QorImpAnchorLeadEntToNode>());
}

Kymo::ErrorStatus QorDbAnchorLeadEntToNode::getClassID(GUID& classId) const
{
  // Shared by all instances and kept between calls, which gives the helper a place to hold the id.
  static GUID cached{};
  return qorCachedClassId(cached, kLeadEntToNodeClassIdText, false, classId);
}

Kymo::ErrorStatus QorDbAnchorLeadEntToNode::open(QorDbAnchorLeadEntToNode*& anchor, KyDbObjectId id,
                                                 KyDbOpenMode mode, bool openErased)
{
  return qorOpenFamilyObject(anchor, id, mode, openErased);
}

Kymo::ErrorStatus QorDbAnchorLeadEntToNode::openInTransaction(QorDbAnchorLeadEntToNode*& anchor,
                                                              KyDbObjectId id, KyDbOpenMode mode,
                                                              bool openErased)
{
  return qorOpenFamilyObjectInTransaction(anchor, id, mode, openErased);
}
