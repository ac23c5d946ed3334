// QorDbLayoutCurve.cpp - the layout curve: its nodes and their layout, the
// node positions and frames on the followed curve, the curve queries it
// answers through that curve, and its filing.
#include "QorDbLayoutCurve.h"

#include <algorithm>
#include <cmath>

#include "KyDb2dPolyline.h"
#include "KyDbCircle.h"
#include "KyDbDxfFiler.h"
#include "KyDbLine.h"
#include "KyDbPolyline.h"
#include "KyDbQdfFiler.h"
#include "KyDbSpline.h"
#include "KyGePlane.h"
#include "KyRxClass.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"
#include "QorCoreServices.h"
#include "QorCoreTexts.h"
#include "QorDatabaseData.h"
#include "QorDbAccessUtils.h"
#include "QorDbBlockRef.h"
#include "QorDbMassElem.h"
#include "QorDesc.h"
#include "QorFilingConvention.h"
#include "QorGeCurveDistances.h"
#include "QorGeCurveSampling.h"
#include "QorLayoutPlaces.h"
#include "QorObjReferenceMap.h"
#include "QorScaleInfo.h"
#include "QorTextUtils.h"
#include "QorVersionLevelFiling.h"

namespace {
constexpr unsigned kLayoutCurveClassIdText = 13291;
constexpr unsigned kOld2dPolylineMessage = 14025;
constexpr unsigned kAuditLabel = 13515;
constexpr unsigned kLayoutCurveModeLabel = 14185;
constexpr unsigned kManualText = 14186;
constexpr unsigned kNodeCountLabel = 14187;
constexpr unsigned kCurveLabel = 14188;
constexpr unsigned kRepeatText = 14189;
constexpr unsigned kSpaceEvenlyText = 14190;
constexpr unsigned kSpacingLabel = 14191;
constexpr unsigned kStartOffsetLabel = 14192;
constexpr unsigned kEndOffsetLabel = 14184;
constexpr const char* kNodesName = "QOR_LAYOUT_CURVE_NODES";
// Absolute tolerance, in distance units, with which moveNodes matches nodes to the distance it is
// given. A difference of exactly this size still counts as the same place.
constexpr double kSameDistance = 1e-8;
constexpr std::int16_t kCurrentVersion = 40;

// Asks for the distance at the end parameter, because a curve's parameter range need not equal its
// length. updateNodes compares node distances and offsets with this value.
double lengthOf(const KyDbCurve& curve)
{
  double end = 0.0, length = 0.0;
  curve.getEndParam(end);
  curve.getDistAtParam(end, length);
  return length;
}

// Takes the raw integer so that a filed value can be tested before it is cast to the enum. The
// test covers a range, so every mode must lie between eManual and eSpaceEvenly; a mode added
// outside them would be refused by setLayoutMode and by qdfInFields.
bool isLayoutMode(std::int32_t mode)
{
  return mode >= std::int32_t(QorLayoutMode::eManual) &&
         mode <= std::int32_t(QorLayoutMode::eSpaceEvenly);
}

double paramAt(const KyDbCurve& curve, double distance)
{
  double param = 0.0;
  qorGetParamAtDistance(curve, distance, param);
  return param;
}

// Works on a prepared QorCurveDistances rather than on the curve, so that getNodePositions can
// build that object once and use it for all nodes.
KyGePoint3d pointAlong(const QorCurveDistances& along, double distance)
{
  double param = 0.0;
  along.paramAt(distance, param);
  KyGePoint3d point;
  along.pointAt(param, point);
  return point;
}
} // namespace

KYRX_DEFINE_MEMBERS(QorImpLayoutCurve, QorImpLayoutTool, kQorRxProxyFlags,
                    []() -> KyRxObject* { return new QorImpLayoutCurve; })
KYRX_DEFINE_MEMBERS_DXF(
    QorDbLayoutCurve, QorDbLayoutTool, 21, 0, 893,
    []() -> KyRxObject* { return new QorDbLayoutCurve; }, "QOR_LAYOUT_CURVE",
    kQorCoreAppDescription)
QOR_CLASS_INFO(QorImpLayoutCurve, QorImpLayoutTool, gQorCoreModule, -1, -1);
QOR_CLASS_INFO(QorDbLayoutCurve, QorDbLayoutTool, gQorCoreModule, -1, 13352);
QOR_DEFINE_VERSION_LEVEL_FILING(QorDbLayoutCurve, QorDbLayoutTool)

// ---- the followed curve ----

QorOpenedCurve::QorOpenedCurve(KyDbObjectId id)
{
  KyDbObject* object = nullptr;
  // The last argument lets an erased curve be opened too, unlike setCurve, which passes false and
  // so accepts no erased curve as a new one to follow.
  if (kyDbOpenObject(object, id, KyDbOpenMode::eForRead, true) != Kymo::eOk)
    return;
  if (KyDb2dPolyline::cast(object))
    qorPrintMessage("QorCore40", kOld2dPolylineMessage);
  // An old 2d polyline is treated as no curve even though it could be cast to one: the message is
  // printed, mCurve stays null and callers take their path for a missing curve.
  mCurve = KyDb2dPolyline::cast(object) ? nullptr : KyDbCurve::cast(object);
  // The destructor closes through mCurve alone, so an object that is opened but not kept has to be
  // closed here or it would stay open for read.
  if (!mCurve)
    object->close();
}

QorOpenedCurve::~QorOpenedCurve()
{
  if (mCurve)
    mCurve->close();
}

KyGePoint3d qorLayoutCurvePoint(const KyDbCurve& curve, double distance)
{
  return pointAlong(QorCurveDistances(curve), distance);
}

KyGeMatrix3d qorLayoutCurveFrame(const KyDbCurve& curve, double distance)
{
  // Builds a frame whose origin lies on the curve and whose x axis follows the tangent. The three
  // branches differ in where the second direction comes from: the object's normal, the curve's
  // plane, or a free choice perpendicular to the tangent.
  const double param = paramAt(curve, distance);
  KyGePoint3d origin;
  curve.getPointAtParam(param, origin);
  KyGeVector3d x, y, z;
  curve.getFirstDeriv(param, x);
  KyGePlane plane;
  if (const auto* geo = QorDbGeo::cast(&curve)) {
    z = geo->normal();
    // A normal parallel to the tangent would make the cross product below zero and leave no y
    // axis, so any perpendicular of the tangent stands in for it.
    if (x.isCodirectionalTo(z))
      z = x.perpVector();
    // The order z cross x keeps the frame right-handed: with x (1,0,0) and z (0,0,1) it gives y
    // (0,1,0).
    y = z.crossProduct(x);
  } else if (!KyDbLine::cast(&curve) && curve.isPlanar() && curve.getPlane(plane) == Kymo::eOk) {
    z = plane.normal();
    y = z.crossProduct(x);
  } else {
    // Lines come here whatever isPlanar answers, since a straight line lies in many planes and
    // fixes no normal. The roll of the frame about the tangent is then whatever perpVector picks.
    y = x.perpVector();
    z = x.crossProduct(y);
  }
  // The length of a first derivative depends on the curve's parameterization, and the cross
  // products carry it on. Normalizing last keeps scale out of the matrix.
  x.normalize();
  y.normalize();
  z.normalize();
  return KyGeMatrix3d().setCoordSystem(origin, x, y, z);
}

// ---- the implementation object ----

QorImpLayoutCurve::QorImpLayoutCurve() : mNodes(std::make_unique<QorImpArray>())
{
  // These three settings belong to any node array this object owns. qdfInFields builds a fresh
  // array and has to repeat them, so a change here is needed there as well.
  mNodes->setName(kNodesName);
  mNodes->setTracksMemberReferences(false);
  mNodes->setParentImp(this);
}

template <class T> Kymo::ErrorStatus QorImpLayoutCurve::setField(T& field, T value)
{
  // Write access is asked for before the assignment, so a refused write leaves the field as it
  // was. The plain setters share this path.
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  field = value;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpLayoutCurve::setLayoutMode(QorLayoutMode mode)
{
  // The range is tested before the write, so dxfInFields can hand over an integer cast straight to
  // the enum without an unknown mode reaching mMode.
  if (!isLayoutMode(std::int32_t(mode)))
    return Kymo::eInvalidInput;
  return setField(mMode, mode);
}

Kymo::ErrorStatus QorImpLayoutCurve::setStartOffset(double offset)
{
  return setField(mStartOffset, offset);
}

Kymo::ErrorStatus QorImpLayoutCurve::setEndOffset(double offset)
{
  return setField(mEndOffset, offset);
}

Kymo::ErrorStatus QorImpLayoutCurve::setSpacing(double spacing)
{
  return setField(mSpacing, spacing);
}

Kymo::ErrorStatus QorImpLayoutCurve::setCurve(KyDbObjectId id)
{
  KyDbObject* object = nullptr;
  if (kyDbOpenObject(object, id, KyDbOpenMode::eForRead, false) != Kymo::eOk)
    return Kymo::eInvalidInput;
  const KyDbCurve* curve = KyDbCurve::cast(object);
  double start = 0.0, end = 0.0, length = 0.0;
  // Layout needs a measurable curve, so the parameters and the length are tried out now and a
  // curve that cannot answer is refused here. Old 2d and 3d polylines are refused even if they
  // could.
  const bool usable = curve && !KyDb2dPolyline::cast(object) && !KyDb3dPolyline::cast(object) &&
                      curve->getStartParam(start) == Kymo::eOk &&
                      curve->getEndParam(end) == Kymo::eOk &&
                      curve->getDistAtParam(end, length) == Kymo::eOk;
  // Closed before the result is looked at, so both the refusal and the success path leave the
  // curve closed.
  object->close();
  if (!usable)
    return Kymo::eInvalidInput;
  if (auto es = setField(mCurveId, id); es != Kymo::eOk)
    return es;
  // Comes after the id is stored, and is skipped when the write was refused, because the
  // references have then not changed.
  setOwnerReferencesChanged();
  return Kymo::eOk;
}

QorLayoutCurveNode* QorImpLayoutCurve::nodeAt(int index) const
{
  // The cast is unchecked, so mNodes must hold nothing but QorLayoutCurveNode objects. That is why
  // qdfInFields tests the class of each member before it takes an array over.
  return static_cast<QorLayoutCurveNode*>(mNodes->at(index));
}

double QorImpLayoutCurve::nodeDistanceAt(int index) const
{
  return nodeAt(index)->distance();
}

int QorImpLayoutCurve::indexOf(std::uint32_t id) const
{
  // Nodes get growing ids as they are appended, so the array is sorted by id
  // unless a file says otherwise: search it, and scan only when that fails.
  int low = 0, high = nodeCount();
  // Finds the first node whose id is not below the wanted one. With ids 1, 2, 4, 7 and 4 wanted,
  // the range shrinks from 0..4 to 0..2 to 2..2, and index 2 is the hit.
  while (low < high) {
    const int middle = low + (high - low) / 2;
    if (nodeAt(middle)->id() < id)
      low = middle + 1;
    else
      high = middle;
  }
  if (low < nodeCount() && nodeAt(low)->id() == id)
    return low;
  // An id that no node has also ends up here, so a miss costs a full pass before -1 is returned.
  for (int i = 0; i < nodeCount(); ++i)
    if (nodeAt(i)->id() == id)
      return i;
  return -1;
}

QorLayoutCurveNode* QorImpLayoutCurve::findNode(std::uint32_t id) const
{
  const int index = indexOf(id);
  return index < 0 ? nullptr : nodeAt(index);
}

void QorImpLayoutCurve::getNodeDistances(std::vector<double>& distances) const
{
  // Distances are appended in array order, and what the caller's vector already holds is kept.
  for (int i = 0; i < nodeCount(); ++i)
    distances.push_back(nodeDistanceAt(i));
}

Kymo::ErrorStatus QorImpLayoutCurve::addNode(double distance)
{
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  auto node = std::make_unique<QorLayoutCurveNode>();
  node->setId(mNextNodeId);
  node->setDistance(distance);
  if (auto es = mNodes->append(std::move(node)); es != Kymo::eOk)
    return es;
  // The counter moves on only once the append has succeeded, so a refused node uses up no id.
  // Removing nodes does not turn it back, so an id is not handed out again after its node is gone.
  ++mNextNodeId;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpLayoutCurve::removeNodeAt(int index)
{
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  return mNodes->removeAt(index);
}

Kymo::ErrorStatus QorImpLayoutCurve::removeNode(std::uint32_t id)
{
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  const int index = indexOf(id);
  return index < 0 ? Kymo::eInvalidInput : mNodes->removeAt(index);
}

Kymo::ErrorStatus QorImpLayoutCurve::moveNodes(double from, double to)
{
  // Moves every node lying at the old distance, not just the first: with nodes at 0, 5, 5 and 10,
  // moving 5 to 7 gives 0, 7, 7 and 10. No match at all is invalid input. A refused node ends the
  // loop, and those already moved stay moved.
  bool moved = false;
  for (int i = 0; i < nodeCount(); ++i) {
    if (std::abs(nodeDistanceAt(i) - from) > kSameDistance)
      continue;
    if (auto es = nodeAt(i)->setDistance(to); es != Kymo::eOk)
      return es;
    moved = true;
  }
  return moved ? Kymo::eOk : Kymo::eInvalidInput;
}

Kymo::ErrorStatus QorImpLayoutCurve::setNodeFromPoint(QorLayoutCurveNode* node,
                                                      const KyGePoint3d& point)
{
  const QorOpenedCurve curve(mCurveId);
  if (!curve || !node)
    return Kymo::eInvalidInput;
  KyGePoint3d closest;
  double distance = 0.0;
  // The point may lie off the curve, so it is first projected, without extending the curve, and
  // the distance is measured at the projected point.
  curve->getClosestPointTo(point, closest, false);
  curve->getDistAtPoint(closest, distance);
  return node->setDistance(distance);
}

// ---- layout ----

Kymo::ErrorStatus QorImpLayoutCurve::setNodeCount(int count)
{
  // Surplus nodes go from the end, so the remaining ones keep their ids and indices: going from 5
  // to 3 removes indices 4 and 3. Added nodes start at distance 0 and the caller must place them.
  while (nodeCount() > count)
    if (auto es = mNodes->removeAt(nodeCount() - 1); es != Kymo::eOk)
      return es;
  while (nodeCount() < count)
    if (auto es = addNode(0.0); es != Kymo::eOk)
      return es;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpLayoutCurve::layOutEvenly(double available, bool closed, double length)
{
  const int count = nodeCount();
  if (count == 0)
    return Kymo::eOk;
  if (count == 1) {
    // A single node has no neighbour to be spaced from, so it goes to the middle of the free
    // stretch: with a start offset of 2 and 10 available it lands at 7.
    mSpacing = 0.0;
    return nodeAt(0)->setDistance(mStartOffset + available / 2);
  }
  // A closed curve covered whole takes no node twice at its closing point.
  const bool whole = closed && std::abs(available - length) <= KyGeContext::gTol.equalPoint();
  // With 12 available and 4 nodes, an open curve gets a spacing of 4 and nodes at 0, 4, 8 and 12.
  // A closed curve covered whole gets 3 and nodes at 0, 3, 6 and 9, as 12 would be the point at 0
  // again.
  mSpacing = available / (whole ? count : count - 1);
  for (int i = 0; i < count; ++i)
    if (auto es = nodeAt(i)->setDistance(mStartOffset + i * mSpacing); es != Kymo::eOk)
      return es;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpLayoutCurve::layOutRepeat(double available)
{
  // A spacing at or below zero asks for no sensible count of nodes.
  if (!(mSpacing > 0.0))
    return Kymo::eOk;
  // The step count stays a double until it has been compared with the limit, because converting an
  // oversized value to int is undefined. The negated comparison also turns away a NaN.
  const double steps = std::trunc(available / mSpacing);
  if (!(steps < static_cast<double>(kMaxRepeatNodes)))
    return Kymo::eInvalidInput;
  // One node more than there are steps, as both ends of the run carry one. With 10 available and a
  // spacing of 3 there are 3 steps and 4 nodes, at 0, 3, 6 and 9 past the start offset, and the
  // last 1 stays empty.
  const int count = static_cast<int>(steps) + 1;
  if (auto es = setNodeCount(count); es != Kymo::eOk)
    return es;
  for (int i = 0; i < count; ++i)
    if (auto es = nodeAt(i)->setDistance(mStartOffset + i * mSpacing); es != Kymo::eOk)
      return es;
  return Kymo::eOk;
}

// Measures the followed curve, then lets the mode decide what happens to the nodes. A curve that
// cannot be opened is no error: the nodes stay as they are and eOk is returned.
Kymo::ErrorStatus QorImpLayoutCurve::updateNodes()
{
  const QorCoreServices* services = QorCoreServices::existingInstance();
  const QorDatabaseDataQorCore* packet =
      services ? services->databaseData(mCurveId.database()) : nullptr;
  // While the database's packet reports an active DXF input, nodes are left as they were read.
  // This comes before the write check, so such a call succeeds on an object that is not open for
  // write.
  if (packet && packet->m_dxfInActive)
    return Kymo::eOk;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  double length = 0.0;
  bool closed = false;
  {
    // The inner block closes the curve again as soon as its length and closedness are known,
    // before any node is changed.
    const QorOpenedCurve curve(mCurveId);
    if (!curve)
      return Kymo::eOk;
    length = lengthOf(*curve.get());
    closed = curve->isClosed();
  }
  // Offsets that together exceed the curve leave nothing, not a negative stretch: length 10 with
  // offsets 6 and 7 gives 0. Even spacing then puts all nodes at the start offset, and repeating
  // keeps a single one there.
  const double available = std::max(0.0, length - (mEndOffset + mStartOffset));
  switch (mMode) {
  case QorLayoutMode::eManual:
    // Runs backwards so that a removal does not shift nodes still to be looked at. Manual nodes
    // are held against the full length, not the offsets, and a node exactly at the end stays.
    for (int i = nodeCount() - 1; i >= 0; --i)
      if (nodeDistanceAt(i) > length)
        if (auto es = mNodes->removeAt(i); es != Kymo::eOk)
          return es;
    return Kymo::eOk;
  case QorLayoutMode::eSpaceEvenly:
    return layOutEvenly(available, closed, length);
  case QorLayoutMode::eRepeat:
    return layOutRepeat(available);
  }
  return Kymo::eOk;
}

// ---- the place protocol ----

Kymo::ErrorStatus QorImpLayoutCurve::getNodeIds(std::vector<std::uint32_t>& ids) const
{
  for (int i = 0; i < nodeCount(); ++i)
    ids.push_back(nodeAt(i)->id());
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpLayoutCurve::getNodePosition(std::uint32_t id, KyGePoint3d& point) const
{
  const QorLayoutCurveNode* node = findNode(id);
  if (!node)
    return Kymo::eInvalidInput;
  const QorOpenedCurve curve(mCurveId);
  if (!curve)
    return Kymo::eInvalidInput;
  point = qorLayoutCurvePoint(*curve.get(), node->distance());
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpLayoutCurve::getNodePositions(std::vector<KyGePoint3d>& points) const
{
  const QorOpenedCurve curve(mCurveId);
  if (!curve)
    return Kymo::eInvalidInput;
  const QorCurveDistances along(*curve.get());
  points.reserve(points.size() + nodeCount());
  for (int i = 0; i < nodeCount(); ++i)
    points.push_back(pointAlong(along, nodeDistanceAt(i)));
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpLayoutCurve::getNodeEcs(std::uint32_t id, KyGeMatrix3d& ecs) const
{
  const QorLayoutCurveNode* node = findNode(id);
  // An unknown id and a missing curve get different codes here, whereas getNodePosition answers
  // eInvalidInput for both.
  if (!node)
    return Kymo::eKeyNotFound;
  const QorOpenedCurve curve(mCurveId);
  if (!curve)
    return Kymo::eInvalidInput;
  ecs = qorLayoutCurveFrame(*curve.get(), node->distance());
  return Kymo::eOk;
}

// ---- references, audit, description, scaling, copy ----

void QorImpLayoutCurve::getReferences(QorObjReferenceMap& map) const
{
  map.addOwnerReference(mCurveId);
  QorImpLayoutTool::getReferences(map);
}

Kymo::ErrorStatus QorImpLayoutCurve::audit(KyDbAuditInfo* info)
{
  QorImpLayoutTool::audit(info);
  const auto* owner = KyDbEntity::cast(ownerObject());
  const Kymo::ErrorStatus es =
      qorValidateEntityReference(owner, mCurveId, KyDbCurve::desc(), true, true);
  // Without an info object there is nowhere to report to and no leave to repair, so a bad
  // reference is then passed over in silence.
  if (es == Kymo::eOk || !info)
    return Kymo::eOk;
  qorPrintAuditError(info, ownerObject(), qorCoreLabel(kAuditLabel, "Curve").c_str(),
                     qorErrorStatusText(es).c_str(), "", "");
  info->errorsFound(1);
  if (info->fixErrors()) {
    // The repair is to follow no curve at all. The nodes keep their distances, since updateNodes
    // changes nothing while there is no curve.
    mCurveId = KyDbObjectId();
    setOwnerReferencesChanged();
    info->errorsFixed(1);
  }
  return Kymo::eOk;
}

int QorImpLayoutCurve::purgeReferences(int& count, void* arg)
{
  // The base class has the first say: its nonzero answer ends the purge, and so does a null arg,
  // before this object's own reference is tested.
  if (const int answer = QorImpLayoutTool::purgeReferences(count, arg); answer != 0 || !arg)
    return answer;
  const auto* owner = KyDbEntity::cast(ownerObject());
  if (!owner)
    return 192;
  if (qorValidateEntityReference(owner, mCurveId, KyDbCurve::desc(), true, false) != Kymo::eOk) {
    mCurveId = KyDbObjectId();
    setOwnerReferencesChanged();
    ++count;
  }
  return 0;
}

void QorImpLayoutCurve::describe(QorDesc& list) const
{
  QorImpLayoutTool::describe(list);
  list.addEntity(qorCoreLabel(kCurveLabel, "Curve"), mCurveId);
  list.addInteger(qorCoreLabel(kNodeCountLabel, "Nodes"), nodeCount());
  const unsigned modeText = mMode == QorLayoutMode::eRepeat        ? kRepeatText
                            : mMode == QorLayoutMode::eSpaceEvenly ? kSpaceEvenlyText
                                                                   : kManualText;
  list.addText(qorCoreLabel(kLayoutCurveModeLabel, "Layout mode"), qorCoreMessage(modeText));
  // Offsets and spacing play no part in placing manual nodes, so they are not listed for that
  // mode.
  if (mMode == QorLayoutMode::eManual)
    return;
  list.addLength(qorCoreLabel(kStartOffsetLabel, "Start offset"), mStartOffset);
  list.addLength(qorCoreLabel(kEndOffsetLabel, "End offset"), mEndOffset);
  // The spacing is an input just for repeating nodes. With even spacing it is a result that
  // layOutEvenly writes over.
  if (mMode == QorLayoutMode::eRepeat)
    list.addLength(qorCoreLabel(kSpacingLabel, "Spacing"), mSpacing);
}

Kymo::ErrorStatus QorImpLayoutCurve::scaleBy(const QorScaleInfo& scale)
{
  if (auto es = QorImpLayoutTool::scaleBy(scale); es != Kymo::eOk)
    return es;
  if (!scale.unitChange)
    return Kymo::eOk;
  // The absolute value keeps a mirroring scale from turning the offsets negative: an offset of 2
  // under an x scale of -25.4 becomes 50.8.
  const double factor = std::abs(scale.scale.sx);
  setStartOffset(mStartOffset * factor);
  setEndOffset(mEndOffset * factor);
  return setSpacing(mSpacing * factor);
}

Kymo::ErrorStatus QorImpLayoutCurve::copyFrom(const KyRxObject* other)
{
  if (auto es = QorImpLayoutTool::copyFrom(other); es != Kymo::eOk)
    return es;
  const auto* source = QorImpLayoutCurve::cast(other);
  if (!source)
    return Kymo::eInvalidInput;
  mMode = source->mMode;
  mCurveId = source->mCurveId;
  if (auto es = mNodes->copyFrom(source->mNodes.get()); es != Kymo::eOk)
    return es;
  mStartOffset = source->mStartOffset;
  mEndOffset = source->mEndOffset;
  mSpacing = source->mSpacing;
  // The counter has to travel with the nodes. A copy that kept its own could give a new node an id
  // that a copied one already has.
  mNextNodeId = source->mNextNodeId;
  return Kymo::eOk;
}

// ---- filing ----

Kymo::ErrorStatus QorImpLayoutCurve::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = QorImpLayoutTool::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  filer->writeInt16(kCurrentVersion);
  // When cloning to another database, a curve that has been erased is filed as a null id. Other
  // filers get the id as it stands.
  const bool dropErased = filer->filerType() == KyDb::kWblockCloneFiler && mCurveId.isErased();
  filer->writeHardPointerId(dropErased ? KyDbObjectId() : mCurveId);
  // A binary filer carries no field names, so the order and width of these writes must match the
  // reads in qdfInFields exactly, with the node array last.
  filer->writeDouble(mStartOffset);
  filer->writeDouble(mEndOffset);
  filer->writeDouble(mSpacing);
  filer->writeUInt32(mNextNodeId);
  filer->writeUInt16(static_cast<std::uint16_t>(mMode));
  mNodes->qdfOutFields(filer);
  return filer->filerStatus();
}

Kymo::ErrorStatus QorImpLayoutCurve::qdfInFields(KyDbQdfFiler* filer)
{
  QorQdfInFieldsGuard guard(filer, this, desc());
  if (auto es = QorImpLayoutTool::qdfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = 0;
  if (auto es = qorQdfInClassVersion(filer, kCurrentVersion, version); es != Kymo::eOk)
    return es;
  setVersion(version);
  // Everything is read into locals and assigned at the end, so a failed read or an unknown mode
  // leaves this object's own fields as they were.
  KyDbObjectId curve;
  double start = 0.0, end = 0.0, spacing = 0.0;
  std::uint32_t nextId = 1;
  std::uint16_t mode = 0;
  filer->readHardPointerId(&curve);
  filer->readDouble(&start);
  filer->readDouble(&end);
  filer->readDouble(&spacing);
  filer->readUInt32(&nextId);
  filer->readUInt16(&mode);
  // One test covers all the reads above. It has to come before the mode is judged, as after a
  // failed read the locals may still hold their starting values.
  if (filer->filerStatus() != Kymo::eOk)
    return filer->filerStatus();
  if (!isLayoutMode(mode))
    return qorQdfFail(filer, Kymo::eInvalidInput, "a layout curve's mode is unknown");
  // Read aside: damaged nodes leave the ones the curve had.
  auto nodes = std::make_unique<QorImpArray>();
  nodes->setName(kNodesName);
  nodes->setTracksMemberReferences(false);
  if (auto es = nodes->qdfInFields(filer); es != Kymo::eOk)
    return es;
  for (int i = 0; i < nodes->count(); ++i)
    if (!QorLayoutCurveNode::cast(nodes->at(i)))
      return qorQdfFail(filer, Kymo::eInvalidInput, "a layout curve node is of another class");
  nodes->setParentImp(this);
  mNodes = std::move(nodes);
  mCurveId = curve;
  mStartOffset = start;
  mEndOffset = end;
  mSpacing = spacing;
  mNextNodeId = nextId;
  mMode = static_cast<QorLayoutMode>(mode);
  return filer->filerStatus();
}

Kymo::ErrorStatus QorImpLayoutCurve::dxfOutFields(KyDbDxfFiler* filer) const
{
  if (qorIsDxfFileFiler(filer))
    return Kymo::eNotImplemented;
  if (auto es = QorImpLayoutTool::dxfOutFields(filer); es != Kymo::eOk)
    return es;
  qorDxfOutVersion(filer, "QorImpLayoutCurve", kCurrentVersion);
  filer->writeObjectId(341, mCurveId);
  filer->writeDouble(40, mStartOffset);
  filer->writeDouble(41, mEndOffset);
  filer->writeDouble(42, mSpacing);
  filer->writeInt16(70, static_cast<std::int16_t>(mMode));
  // The unsigned counter goes through a signed group and is cast back on reading, so a value above
  // 2147483647 appears negative in between: 4294967295 is written as -1 and comes back whole.
  filer->writeInt32(90, static_cast<std::int32_t>(mNextNodeId));
  return mNodes->dxfOutSubObjects(filer);
}

Kymo::ErrorStatus QorImpLayoutCurve::dxfInFields(KyDbDxfFiler* filer)
{
  if (qorIsDxfFileFiler(filer))
    return qorDxfRefuseFileFiler(filer);
  if (auto es = QorImpLayoutTool::dxfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = kCurrentVersion;
  if (auto es = qorDxfInVersion(filer, "QorImpLayoutCurve", kCurrentVersion, version);
      es != Kymo::eOk)
    return es;
  setVersion(version);
  // Kept outside the lambda because the lambda can answer only true or false. After the loop it
  // tells a failure inside the node array from the loop's own status.
  Kymo::ErrorStatus arrayStatus = Kymo::eOk;
  const Kymo::ErrorStatus es = qorDxfInGroups(filer, [&](const KyDbDxfItem& item) {
    switch (item.code) {
    case 40:
      setStartOffset(item.asDouble());
      return true;
    case 41:
      setEndOffset(item.asDouble());
      return true;
    case 42:
      setSpacing(item.asDouble());
      return true;
    case 70:
      setLayoutMode(static_cast<QorLayoutMode>(item.asInt()));
      return true;
    case 90:
      mNextNodeId = static_cast<std::uint32_t>(item.asInt());
      return true;
    case 341:
      // The id is stored directly, not through setCurve, which would have to open the curve and
      // measure it in the middle of reading.
      mCurveId = item.asObjectId();
      return true;
    default:
      break;
    }
    if (!mNodes->isDxfBracketStart(item))
      return false;
    // Emptied first, so that the nodes being read replace the present ones and are not added to
    // them.
    mNodes->removeAll();
    arrayStatus = mNodes->dxfInSubObjects(filer);
    return arrayStatus == Kymo::eOk;
  });
  if (arrayStatus != Kymo::eOk)
    return qorDxfFail(filer, arrayStatus);
  setOwnerReferencesChanged();
  return es;
}

// ---- the database object ----

QorDbLayoutCurve::QorDbLayoutCurve() : QorDbLayoutTool(true)
{
  setImp(std::make_unique<QorImpLayoutCurve>());
}

Kymo::ErrorStatus QorDbLayoutCurve::getClassID(GUID& classId) const
{
  static GUID cached{};
  return qorCachedClassId(cached, kLayoutCurveClassIdText, true, classId);
}

std::string& QorDbLayoutCurve::defaultLayerKey(std::string& key) const
{
  key = "LAYGRID";
  return key;
}

Kymo::ErrorStatus QorDbLayoutCurve::open(QorDbLayoutCurve*& curve, KyDbObjectId id,
                                         KyDbOpenMode mode, bool openErased)
{
  return qorOpenFamilyObject(curve, id, mode, openErased);
}

Kymo::ErrorStatus QorDbLayoutCurve::updateNodes()
{
  if (auto es = curveImp()->updateNodes(); es != Kymo::eOk)
    return es;
  // Graphics are marked as changed only after the layout has succeeded. The implementation
  // object's updateNodes does not do this itself.
  return recordGraphicsModified(true);
}

Kymo::ErrorStatus QorDbLayoutCurve::subClose()
{
  // Asked before the base class closes, while the flags still describe this edit. A change of
  // graphics alone moves no node and needs no new layout.
  const bool relayOut = isWriteEnabled() && isModified() && !graphicsOnlyModified() && !isErased();
  if (auto es = QorDbLayoutTool::subClose(); es != Kymo::eOk)
    return es;
  // A layout refused here keeps its nodes; the close itself goes through.
  if (relayOut)
    curveImp()->updateNodes();
  return Kymo::eOk;
}

bool QorDbLayoutCurve::ignoresSender(const KyDbObject* sender) const
{
  // Entity references register late (or not at all): look their class up by name.
  const KyRxClass* entRef = kyrxFindClass("QorDbEntRef");
  // A null sender is not ignored, so a notification without one still leads to a new layout.
  return sender && (QorDbMassElem::cast(sender) || QorDbBlockRef::cast(sender) ||
                    (entRef && sender->isKindOf(entRef)));
}

Kymo::ErrorStatus QorDbLayoutCurve::ownerModified(const KyDbObject* sender)
{
  if (ignoresSender(sender) || isErased())
    return Kymo::eOk;
  const Kymo::ErrorStatus upgraded = upgradeOpen();
  // Already being open for write is as good as a successful upgrade. Any other refusal skips the
  // layout and still answers eOk, so the sender's change is not held up.
  if (upgraded != Kymo::eOk && upgraded != Kymo::eWasOpenForWrite)
    return Kymo::eOk;
  const Kymo::ErrorStatus es = updateNodes();
  // Undone only if this call did the upgrade; an object that was already open for write stays that
  // way for whoever opened it.
  if (upgraded == Kymo::eOk)
    downgradeOpen();
  return es;
}

Kymo::ErrorStatus QorDbLayoutCurve::ownerErased(const KyDbObject* sender, bool, int&)
{
  return ignoresSender(sender) ? Kymo::eOk : relatedObjectModified(sender);
}

// ---- curve queries through the followed curve ----

namespace {
/// Asks the followed curve, or the entity's own answer when there is none.
template <class Ask, class Fallback>
auto throughCurve(const QorDbLayoutCurve& self, Ask ask, Fallback fallback)
{
  // The holder lives until the answer has been computed, so the curve is open during the query and
  // closed on return. Both callables must return the same type.
  const QorOpenedCurve curve(self.curveId());
  return curve ? ask(*curve.get()) : fallback();
}
} // namespace

// Writes the same call twice, once on the followed curve and once on the base class, so the two
// cannot drift apart. Arguments are captured by reference, which lets output parameters reach the
// caller. Queries needing extra work call throughCurve directly.
#define QOR_THROUGH_CURVE(CALL)                                                                    \
  throughCurve(                                                                                    \
      *this, [&](const KyDbCurve& curve) { return curve.CALL; },                                   \
      [&] { return QorDbLayoutTool::CALL; })

bool QorDbLayoutCurve::isClosed() const
{
  return QOR_THROUGH_CURVE(isClosed());
}

bool QorDbLayoutCurve::isPeriodic() const
{
  return QOR_THROUGH_CURVE(isPeriodic());
}

bool QorDbLayoutCurve::isPlanar() const
{
  return QOR_THROUGH_CURVE(isPlanar());
}

Kymo::ErrorStatus QorDbLayoutCurve::getPlane(KyGePlane& plane) const
{
  return QOR_THROUGH_CURVE(getPlane(plane));
}

Kymo::ErrorStatus QorDbLayoutCurve::getStartParam(double& param) const
{
  return QOR_THROUGH_CURVE(getStartParam(param));
}

Kymo::ErrorStatus QorDbLayoutCurve::getEndParam(double& param) const
{
  return QOR_THROUGH_CURVE(getEndParam(param));
}

Kymo::ErrorStatus QorDbLayoutCurve::getStartPoint(KyGePoint3d& point) const
{
  return QOR_THROUGH_CURVE(getStartPoint(point));
}

Kymo::ErrorStatus QorDbLayoutCurve::getEndPoint(KyGePoint3d& point) const
{
  return QOR_THROUGH_CURVE(getEndPoint(point));
}

Kymo::ErrorStatus QorDbLayoutCurve::getPointAtParam(double param, KyGePoint3d& point) const
{
  return QOR_THROUGH_CURVE(getPointAtParam(param, point));
}

Kymo::ErrorStatus QorDbLayoutCurve::getDistAtParam(double param, double& dist) const
{
  return QOR_THROUGH_CURVE(getDistAtParam(param, dist));
}

Kymo::ErrorStatus QorDbLayoutCurve::getDistAtPoint(const KyGePoint3d& point, double& dist) const
{
  return QOR_THROUGH_CURVE(getDistAtPoint(point, dist));
}

Kymo::ErrorStatus QorDbLayoutCurve::getPointAtDist(double dist, KyGePoint3d& point) const
{
  return QOR_THROUGH_CURVE(getPointAtDist(dist, point));
}

Kymo::ErrorStatus QorDbLayoutCurve::getSecondDeriv(double param, KyGeVector3d& deriv) const
{
  return QOR_THROUGH_CURVE(getSecondDeriv(param, deriv));
}

Kymo::ErrorStatus QorDbLayoutCurve::getClosestPointTo(const KyGePoint3d& given,
                                                      KyGePoint3d& closest, bool extend) const
{
  return QOR_THROUGH_CURVE(getClosestPointTo(given, closest, extend));
}

Kymo::ErrorStatus QorDbLayoutCurve::getClosestPointTo(const KyGePoint3d& given,
                                                      const KyGeVector3d& direction,
                                                      KyGePoint3d& closest, bool extend) const
{
  return QOR_THROUGH_CURVE(getClosestPointTo(given, direction, closest, extend));
}

Kymo::ErrorStatus QorDbLayoutCurve::getArea(double& area) const
{
  return QOR_THROUGH_CURVE(getArea(area));
}

Kymo::ErrorStatus QorDbLayoutCurve::getParamAtPoint(const KyGePoint3d& point, double& param) const
{
  return throughCurve(
      *this,
      [&](const KyDbCurve& curve) {
        const Kymo::ErrorStatus es = curve.getParamAtPoint(point, param);
        // Only invalid input gets a second try, against the curve's two ends with point tolerance.
        // The start is tested first, so on a closed curve the shared point yields the start
        // parameter.
        if (es != Kymo::eInvalidInput)
          return es;
        KyGePoint3d start, end;
        if (curve.getStartPoint(start) == Kymo::eOk && point.isEqualTo(start))
          return curve.getStartParam(param);
        if (curve.getEndPoint(end) == Kymo::eOk && point.isEqualTo(end))
          return curve.getEndParam(param);
        return es;
      },
      [&] { return QorDbLayoutTool::getParamAtPoint(point, param); });
}

Kymo::ErrorStatus QorDbLayoutCurve::getParamAtDist(double dist, double& param) const
{
  // Uses the same helper as qorLayoutCurveFrame, so a distance leads to the same parameter in this
  // query and in a node's frame.
  return throughCurve(
      *this, [&](const KyDbCurve& curve) { return qorGetParamAtDistance(curve, dist, param); },
      [&] { return QorDbLayoutTool::getParamAtDist(dist, param); });
}

Kymo::ErrorStatus QorDbLayoutCurve::getFirstDeriv(double param, KyGeVector3d& deriv) const
{
  return throughCurve(
      *this,
      [&](const KyDbCurve& curve) {
        if (const auto* line = KyDbLine::cast(&curve)) {
          // A line has one direction throughout, so param is not used and the result has unit
          // length, from start to end.
          deriv = (line->endPoint() - line->startPoint()).normal();
          return Kymo::eOk;
        }
        const Kymo::ErrorStatus es = curve.getFirstDeriv(param, deriv);
        if (const auto* polyline = KyDbPolyline::cast(&curve); polyline && es == Kymo::eOk) {
          KyGeMatrix3d ecs;
          polyline->getEcs(ecs);
          // Turned into the polyline's own coordinates, stripped of its z part and turned back,
          // the derivative lies exactly in the polyline's plane: a local (3, 4, 0.001) becomes (3,
          // 4, 0).
          KyGeVector3d local = deriv;
          local.transformBy(ecs.inverse());
          local.z = 0.0;
          deriv = local.transformBy(ecs);
        }
        return es;
      },
      [&] { return QorDbLayoutTool::getFirstDeriv(param, deriv); });
}

Kymo::ErrorStatus QorDbLayoutCurve::getSpline(std::unique_ptr<KyDbSpline>& spline) const
{
  return throughCurve(
      *this,
      [&](const KyDbCurve& curve) {
        const Kymo::ErrorStatus es = curve.getSpline(spline);
        // The shape comes from the followed curve, but the spline stands for this entity and so
        // takes its properties from here.
        if (es == Kymo::eOk && spline)
          spline->setPropertiesFrom(*this);
        return es;
      },
      [&] { return QorDbLayoutTool::getSpline(spline); });
}

#undef QOR_THROUGH_CURVE
