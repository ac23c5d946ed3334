// QorDbAnchorEntToLayout.cpp - the anchors to layout nodes, cells and
// volumes: the place's frame, the entity's box mirrored, turned and centred
// in it, resizing to the place, and filing.
#include "QorDbAnchorEntToLayout.h"

#include <algorithm>
#include <cmath>

#include "KyDbDxfFiler.h"
#include "KyDbQdfFiler.h"
#include "KyGeBoundBlock3d.h"
#include "KyGePlane.h"
#include "QorAnchorFinite.h"
#include "QorClassInfoRecord.h"
#include "QorCoordSystems.h"
#include "QorCoreApp.h"
#include "QorCoreTexts.h"
#include "QorDbGeo.h"
#include "QorDbLayoutTool.h"
#include "QorDesc.h"
#include "QorFilingConvention.h"
#include "QorGeProfile.h"
#include "QorScaleInfo.h"
#include "QorVersionLevelFiling.h"

namespace {
constexpr unsigned kNodeClassIdText = 13275;
constexpr unsigned kCellClassIdText = 13274;
constexpr unsigned kVolumeClassIdText = 13276;
constexpr unsigned kMarginLabel = 14127;
constexpr unsigned kFlagsLabel = 14128;
constexpr unsigned kNormalLabel = 14129;
constexpr unsigned kOffsetLabel = 14130;
constexpr unsigned kRotationLabels[] = {14131, 14132, 14133};
constexpr unsigned kNoFlagText = 14138;
// Each class level writes this number before its own fields and reads it back through the same
// helpers. The header's kCurrentVersion holds the same 40 as a separate constant, so raising one
// does not raise the other.
constexpr std::int16_t kEntToLayoutVersion = 40;
// Angles closer than this count as unchanged, so setting them again neither asks for write access
// nor touches the stored value.
constexpr double kEntToLayoutAngleTolerance = 1e-8;
constexpr int kToolRelation = 5;

using Node = QorImpAnchorEntToLayoutNode;

/// Closes the layout tool when the placement is done with it.
struct ToolUse {
  // Null when the reference did not open or has been released. The struct owns this one close, so
  // keep it a local and do not copy it: a copy would close the same object again.
  KyDbObject* object = nullptr;
  ~ToolUse() { release(); }
  void release()
  {
    if (object)
      object->close();
    // Cleared so that the destructor does nothing after an early release().
    object = nullptr;
  }
};

/// The entity's box in its own coordinates: edges that are zero are made
/// from the other two and flagged; `present` is false without a usable box.
struct EntityBox {
  // A corner of the box, with the three edges leaving from it. Without a usable box it is the
  // entity's own location, and the edges are its axes.
  KyGePoint3d base;
  KyGeVector3d edges[3];
  bool degenerate[3] = {false, false, false};
  bool present = false;

  EntityBox(const QorDbGeo& entity, const QorEcsData& ecs)
  {
    KyGeBoundBlock3d block;
    if (entity.getLocalExtents(block) == Kymo::eOk) {
      block.get(base, edges[0], edges[1], edges[2]);
      int flat = 0;
      // A flat entity still needs three directions for its mirror planes and final axes. Edges
      // (4,0,0), (0,2,0) and zero give a third of (0,0,8): only its direction counts, and the flag
      // keeps its length out of centre() and height().
      for (int i = 0; i < 3; ++i) {
        if (!edges[i].isZeroLength())
          continue;
        // a := b x c, b := a x c, c := a x b, each with the edges as they are by then.
        edges[i] = edges[i == 0 ? 1 : 0].crossProduct(edges[i == 2 ? 1 : 2]);
        degenerate[i] = true;
        ++flat;
      }
      // One flat edge can be rebuilt from the other two. With two of them gone each cross product
      // has a zero factor and stays zero, so the box is given up.
      present = flat < 2;
    }
    if (present)
      return;
    // Without a box the entity's own frame stands in, in its own coordinates.
    const KyGeMatrix3d& toLocal = ecs.inverse();
    // transformBy changes the object it is called on, so temporaries are transformed here and the
    // ecs keeps its values.
    base = KyGePoint3d(ecs.location).transformBy(toLocal);
    edges[0] = KyGeVector3d(ecs.xAxis).transformBy(toLocal);
    edges[1] = KyGeVector3d(ecs.yAxis).transformBy(toLocal);
    edges[2] = KyGeVector3d(ecs.normal).transformBy(toLocal);
    // The loop above may have flagged edges before the box was rejected. The three axes are real
    // directions, so no flag may stay.
    std::fill(std::begin(degenerate), std::end(degenerate), false);
  }

  KyGePoint3d centre() const
  {
    // Adds half of each real edge to the corner: base (0,0,0) with edges (4,0,0), (0,2,0) and a
    // rebuilt third gives (2,1,0). Without a box the result is the entity's own origin, so mirrors
    // and turns leave that point where it is.
    KyGePoint3d g = base;
    if (present)
      for (int i = 0; i < 3; ++i)
        if (!degenerate[i])
          g += edges[i] / 2;
    return g;
  }

  double height() const
  {
    // Reads the edges as they are now, so it must be called after the mirrors and turns. Edges of
    // 4, 2 and 3 along X, Y and Z give 3; after a quarter turn about X the edge of 2 stands
    // upright and the result is 2. It is the largest rise of a single edge, not the sum for a
    // tilted box.
    double h = 0.0;
    for (int i = 0; i < 3; ++i)
      if (!degenerate[i])
        h = std::max(h, std::abs(edges[i].z));
    return h;
  }
};

/// Applies the matrix to the box's edges and the points given.
void transformAll(const KyGeMatrix3d& m, EntityBox& box, KyGePoint3d& origin)
{
  // Box and origin go through the same matrix, so the entity's origin keeps its position relative
  // to its box.
  for (KyGeVector3d& edge : box.edges)
    edge.transformBy(m);
  box.base.transformBy(m);
  origin.transformBy(m);
}

/// The size vectors turned as the anchor turns the entity, reduced to their
/// largest extents per axis.
KyGeVector3d turnedSize(const KyGeVector3d& size, const double rotation[3])
{
  // The three sizes are kept as separate vectors so that each can be turned by itself.
  KyGeVector3d sides[3] = {{size.x, 0, 0}, {0, size.y, 0}, {0, 0, size.z}};
  const KyGeVector3d axes[3] = {KyGeVector3d::kXAxis, KyGeVector3d::kYAxis, KyGeVector3d::kZAxis};
  // X comes first and Z last, the reverse of the order in placeInFrame, because a size of the
  // place is carried back to the entity's own axes. A size of (10,4,0) with a quarter turn about Z
  // becomes (4,10,0), which covers 10 by 4 again once the entity is turned.
  for (int axis = 0; axis < 3; ++axis)
    if (rotation[axis] != 0.0)
      for (KyGeVector3d& side : sides)
        side.rotateBy(rotation[axis], axes[axis]);
  KyGeVector3d reduced(0, 0, 0);
  // Takes the longest component per axis and not the sum: (10,10,0) turned by 45 degrees about Z
  // gives about 7.07 by 7.07, not 14.14.
  for (const KyGeVector3d& side : sides) {
    reduced.x = std::max(reduced.x, std::abs(side.x));
    reduced.y = std::max(reduced.y, std::abs(side.y));
    reduced.z = std::max(reduced.z, std::abs(side.z));
  }
  return reduced;
}
} // namespace

// The parent named in each macro repeats the C++ base class from the header, and QOR_CLASS_INFO
// repeats it once more. A change of base has to be made in all three places.
KYRX_DEFINE_MEMBERS(QorImpAnchorEntToLayoutNode, QorImpAnchorToRef, kQorRxProxyFlags,
                    []() -> KyRxObject* { return new QorImpAnchorEntToLayoutNode; })
KYRX_DEFINE_MEMBERS(QorImpAnchorEntToLayoutCell, QorImpAnchorEntToLayoutNode, kQorRxProxyFlags,
                    []() -> KyRxObject* { return new QorImpAnchorEntToLayoutCell; })
KYRX_DEFINE_MEMBERS(QorImpAnchorEntToLayoutVolume, QorImpAnchorEntToLayoutCell, kQorRxProxyFlags,
                    []() -> KyRxObject* { return new QorImpAnchorEntToLayoutVolume; })
KYRX_DEFINE_MEMBERS_DXF(
    QorDbAnchorEntToLayoutNode, QorDbAnchorToRef, 21, 0, 129,
    []() -> KyRxObject* { return new QorDbAnchorEntToLayoutNode; }, "QOR_ANCHOR_ENT_TO_LAYOUT_NODE",
    kQorCoreAppDescription)
KYRX_DEFINE_MEMBERS_DXF(
    QorDbAnchorEntToLayoutCell, QorDbAnchorEntToLayoutNode, 21, 0, 129,
    []() -> KyRxObject* { return new QorDbAnchorEntToLayoutCell; }, "QOR_ANCHOR_ENT_TO_LAYOUT_CELL",
    kQorCoreAppDescription)
KYRX_DEFINE_MEMBERS_DXF(
    QorDbAnchorEntToLayoutVolume, QorDbAnchorEntToLayoutCell, 21, 0, 129,
    []() -> KyRxObject* { return new QorDbAnchorEntToLayoutVolume; },
    "QOR_ANCHOR_ENT_TO_LAYOUT_VOLUME", kQorCoreAppDescription)
QOR_CLASS_INFO(QorImpAnchorEntToLayoutNode, QorImpAnchorToRef, gQorCoreModule, -1, -1);
QOR_CLASS_INFO(QorImpAnchorEntToLayoutCell, QorImpAnchorEntToLayoutNode, gQorCoreModule, -1, -1);
QOR_CLASS_INFO(QorImpAnchorEntToLayoutVolume, QorImpAnchorEntToLayoutCell, gQorCoreModule, -1, -1);
QOR_CLASS_INFO(QorDbAnchorEntToLayoutNode, QorDbAnchorToRef, gQorCoreModule, -1, -1);
QOR_CLASS_INFO(QorDbAnchorEntToLayoutCell, QorDbAnchorEntToLayoutNode, gQorCoreModule, -1, -1);
QOR_CLASS_INFO(QorDbAnchorEntToLayoutVolume, QorDbAnchorEntToLayoutCell, gQorCoreModule, -1, -1);
// These supply the qdf and dxf methods which the header declares for the database classes. The
// anchor's own fields are filed by the implementation objects further down.
QOR_DEFINE_VERSION_LEVEL_FILING(QorDbAnchorEntToLayoutNode, QorDbAnchorToRef)
QOR_DEFINE_VERSION_LEVEL_FILING(QorDbAnchorEntToLayoutCell, QorDbAnchorEntToLayoutNode)
QOR_DEFINE_VERSION_LEVEL_FILING(QorDbAnchorEntToLayoutVolume, QorDbAnchorEntToLayoutCell)

// ---- the node anchor: fields ----

Kymo::ErrorStatus QorImpAnchorEntToLayoutNode::setAxisRotation(int axis, double angle)
{
  // The axis is 0, 1 or 2 for X, Y or Z and is not checked. The comparison comes before the write
  // check, so an unchanged angle succeeds even on an object that is not open for write. Angles are
  // stored as given, without reduction to one turn.
  if (std::abs(mRotation[axis] - angle) <= kEntToLayoutAngleTolerance)
    return Kymo::eOk;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mRotation[axis] = angle;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpAnchorEntToLayoutNode::setOffset(const KyGeVector3d& offset)
{
  // An equal offset returns before the write check, so it does not mark the anchor modified.
  if (offset.isEqualTo(mOffset))
    return Kymo::eOk;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mOffset = offset;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpAnchorEntToLayoutNode::setAnchorNormal(const KyGeVector3d& normal)
{
  // A zero vector is a valid value: with kUseTargetOrientation off it makes anchorFrame use the
  // world axes. The length is stored as given, since anchorFrame makes the axes unit.
  if (normal.isEqualTo(mNormal))
    return Kymo::eOk;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mNormal = normal;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpAnchorEntToLayoutNode::setTargetId(std::uint32_t id)
{
  // The id is not looked up in the tool here. One that the tool does not know shows up at the next
  // updateEcs, where eKeyNotFound erases the entity.
  if (id == mTargetId)
    return Kymo::eOk;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mTargetId = id;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpAnchorEntToLayoutNode::setFlag(std::uint16_t flag, bool on)
{
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  // Works on a mask, so the other bits of the word stay as they are.
  mFlags = on ? (mFlags | flag) : (mFlags & ~flag);
  return Kymo::eOk;
}

// ---- the node anchor: placement ----

std::uint32_t QorImpAnchorEntToLayoutNode::nearestPlace(const KyDbObject& tool,
                                                        const KyGePoint3d& point) const
{
  // A tool of another kind gives 0, the same answer as no place found.
  const auto* layout = QorDbLayoutTool::cast(&tool);
  return layout ? layout->nearestNode(point) : 0;
}

Kymo::ErrorStatus QorImpAnchorEntToLayoutNode::setLocation(const KyGePoint3d& point,
                                                           QorEcsData& ecs)
{
  // Set before anything can fail, so the placement is worked out again even when the tool does not
  // open.
  ecs.dirty = 1;
  const QorAnchorWriteScope write(ownerObject());
  ToolUse tool{openReference()};
  if (!tool.object)
    return Kymo::eInvalidInput;
  // The point only chooses the place. The entity ends up in that place's frame with the stored
  // offset, not at the point itself. With no place found the former target stays and the call
  // still returns eOk.
  if (const std::uint32_t nearest = nearestPlace(*tool.object, point); nearest != 0)
    setTargetId(nearest);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpAnchorEntToLayoutNode::moveAlongNormal(double distance, QorEcsData& ecs)
{
  const QorAnchorWriteScope write(ownerObject());
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  // Measured along the Z axis of anchorFrame, which is made unit, so the distance is a true
  // length. An offset of 2 moved by 3 becomes 5, and a negative distance goes back.
  mOffset.z += distance;
  ecs.dirty = 1;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpAnchorEntToLayoutNode::prepareFrame(const KyDbObject& tool, QorDbGeo&,
                                                            KyGeMatrix3d& frame) const
{
  // The entity is left alone here: a node has a frame but no size to fit to. The cell and volume
  // versions resize it at this point.
  const auto* layout = QorDbLayoutTool::cast(&tool);
  if (!layout)
    return Kymo::eWrongObjectType;
  return layout->getNodeEcs(mTargetId, frame);
}

void QorImpAnchorEntToLayoutNode::updateEcs(QorEcsData& ecs)
{
  // Runs only for a placement marked dirty, and only when the ecs can be written. A refused write
  // leaves the mark set, so a later call can still do the work.
  if (!ecs.dirty || ecs.assertWriteEnabled() != Kymo::eOk)
    return;
  // Cleared before the work, so an early return or a failed placement is not tried again until
  // something marks the ecs dirty once more. The ecs then keeps its last good values.
  ecs.dirty = 0;
  auto* entity = ecs.owner() ? QorDbGeo::cast(ecs.owner()->ownerObject()) : nullptr;
  ToolUse tool{openReference()};
  if (!tool.object || !entity)
    return;
  KyGeMatrix3d frame;
  const Kymo::ErrorStatus es = prepareFrame(*tool.object, *entity, frame);
  // The frame is held by value from here on, so the tool need not stay open while the entity is
  // erased or placed.
  tool.release();
  // A missing place takes the entity with it for each kind of anchor. A tool of the wrong kind
  // does so only where erasesOnWrongTool() says yes, which the cell and volume anchors do not. Any
  // other error leaves the entity where it is.
  if (es == Kymo::eKeyNotFound || (es == Kymo::eWrongObjectType && erasesOnWrongTool())) {
    QorDbAnchorToRef::eraseAnchoredObject(entity);
    return;
  }
  if (es == Kymo::eOk)
    placeInFrame(ecs, *entity, frame);
}

Kymo::ErrorStatus QorImpAnchorEntToLayoutNode::resizeEntity(QorDbGeo& entity,
                                                            const KyGeVector3d& size) const
{
  const KyGeVector3d s = turnedSize(size, mRotation);
  const KyGeTol& tol = KyGeContext::gTol;
  // The bit of the first axis without size: 1, 2 or 4 for X, Y or Z, and 0 when all three have
  // one. A cell of (10,4,0) gives 4; with a quarter turn about X the size becomes (10,0,4) and the
  // bit is 2.
  const int keep = std::abs(s.x) <= tol.equalPoint()   ? 1
                   : std::abs(s.y) <= tol.equalPoint() ? 2
                   : std::abs(s.z) <= tol.equalPoint() ? 4
                                                       : 0;
  // The box starts at the local origin and runs along the positive axes. Where it ends up is
  // decided afterwards by placeInFrame, which reads the new extents.
  const KyGeBoundBlock3d box(KyGePoint3d::kOrigin, KyGeVector3d(s.x, 0, 0), KyGeVector3d(0, s.y, 0),
                             KyGeVector3d(0, 0, s.z));
  return entity.setLocalExtents(box, keep);
}

KyGeMatrix3d QorImpAnchorEntToLayoutNode::anchorFrame(const KyGeMatrix3d& placeEcs) const
{
  KyGePoint3d p;
  KyGeVector3d x, y, z;
  placeEcs.getCoordSystem(p, x, y, z);
  // Without the flag only the place's position is used, and the axes come from the stored normal
  // or the world.
  if (!hasFlag(kUseTargetOrientation)) {
    if (mNormal.isZeroLength()) {
      x = KyGeVector3d::kXAxis;
      y = KyGeVector3d::kYAxis;
      z = KyGeVector3d::kZAxis;
    } else {
      // X then Z: the frame is left-handed here, as stored anchors expect.
      z = mNormal;
      x = qorGetXAxisForNormal(z);
      // With X (1,0,0) and Z (0,0,1) this gives Y (0,-1,0). Swapping the factors would turn Y
      // round for anchors already stored.
      y = x.crossProduct(z);
    }
  }
  // Unit axes make the offsets below plain lengths, whatever scale the place's frame or the stored
  // normal carries. A zero axis is skipped because it has no direction to normalize.
  for (KyGeVector3d* axis : {&x, &y, &z})
    if (!axis->isZeroLength())
      axis->normalize();
  // The offset runs along the frame's axes, not the world's: with the frame's X pointing along
  // world Y, an offset of (3,0,0) moves the position by 3 in world Y.
  if (mOffset.x != 0.0)
    p += x * mOffset.x;
  if (mOffset.y != 0.0)
    p += y * mOffset.y;
  if (mOffset.z != 0.0)
    p += z * mOffset.z;
  KyGeMatrix3d frame;
  frame.setCoordSystem(p, x, y, z);
  return frame;
}

bool QorImpAnchorEntToLayoutNode::placeInFrame(QorEcsData& ecs, const QorDbGeo& entity,
                                               const KyGeMatrix3d& placeEcs) const
{
  // Works in the entity's local coordinates first: mirror, turn and centre the box and origin,
  // then carry both into the world through the anchor frame. The ecs is written only at the very
  // end, so a false return leaves it untouched.
  KyGePoint3d p;
  KyGeVector3d x, y, z;
  anchorFrame(placeEcs).getCoordSystem(p, x, y, z);

  EntityBox box(entity, ecs);
  // Taken before mirrors and turns, so shiftOrigin receives the third edge as the entity itself
  // has it.
  const KyGeVector3d leaderAxis = box.edges[2];
  KyGePoint3d origin = KyGePoint3d(ecs.location).transformBy(ecs.inverse());
  // Mirrors and turns below all go through this one point, so the box's centre stays at g and can
  // still be subtracted from the origin when centring.
  const KyGePoint3d g = box.centre();
  const std::uint16_t flips[3] = {kFlipX, kFlipY, kFlipZ};
  for (int i = 0; i < 3; ++i) {
    if (!hasFlag(flips[i]))
      continue;
    // The plane passes through the centre and is spanned by the other two edges, which reverses
    // edge i. With corner (0,0,0) and edges of 4, 2 and 3, kFlipX mirrors at x = 2: the origin
    // goes from (0,0,0) to (4,0,0) and the first edge becomes (-4,0,0). A flat box needs its
    // rebuilt edge to span such a plane.
    const KyGePlane plane(g, g + box.edges[(i + 1) % 3], g + box.edges[(i + 2) % 3]);
    KyGeMatrix3d mirror;
    mirror.setToMirroring(plane);
    transformAll(mirror, box, origin);
  }
  const KyGeVector3d localAxes[3] = {KyGeVector3d::kXAxis, KyGeVector3d::kYAxis,
                                     KyGeVector3d::kZAxis};
  // Turns go Z, Y, X about the fixed local axes, and another order gives another result when more
  // than one angle is set. With the centre at (2,1,0), a quarter turn about Z takes an origin of
  // (0,0,0) to (3,-1,0).
  for (int axis = 2; axis >= 0; --axis)
    if (mRotation[axis] != 0.0)
      transformAll(KyGeMatrix3d::rotation(mRotation[axis], localAxes[axis], g), box, origin);
  // Without a usable box there is no centre to speak of, so the flag has no effect and the
  // entity's own origin is placed.
  const bool centred = hasFlag(kCenterOnTarget) && box.present;
  // Centring alone would put half the entity below the frame's XY plane. A height of 3 raises the
  // position by 1.5, so the box spans 0 to 3. This has to follow the turns, which decide the
  // height, and precede the matrix built from p.
  if (centred && liftsOntoTarget())
    p += z * (box.height() / 2);
  KyGeMatrix3d m;
  m.setCoordSystem(p, x, y, z);
  // Makes the origin relative to the box's centre, so that the centre lands on the frame's
  // position. A centre of (2,1,0) and an origin of (0,0,0) give (-2,-1,0).
  if (centred)
    origin = KyGePoint3d::kOrigin + (origin - g);
  // Does nothing for the classes here; it is the hook by which a derived anchor can move the
  // origin, still in local coordinates.
  shiftOrigin(origin, leaderAxis);
  const KyGePoint3d location = KyGePoint3d(origin).transformBy(m);
  KyGeVector3d axes[3];
  for (int i = 0; i < 3; ++i) {
    // Only the directions of the edges reach the ecs, so rebuilt edges serve as well as real ones
    // and a mirror survives as reversed axes. An edge with no direction ends the placement.
    axes[i] = KyGeVector3d(box.edges[i]).transformBy(m);
    if (axes[i].isZeroLength())
      return false;
    axes[i].normalize();
  }
  // Checked before the first write: one infinite or undefined coordinate would otherwise spoil the
  // location or axes, which the next placement starts from.
  if (!qorIsFiniteXyz(location) || !qorIsFiniteXyz(axes[0]) || !qorIsFiniteXyz(axes[1]) ||
      !qorIsFiniteXyz(axes[2]))
    return false;
  ecs.location = location;
  ecs.xAxis = axes[0];
  ecs.yAxis = axes[1];
  ecs.normal = axes[2];
  // Must follow the four assignments, so that the matrix agrees with them.
  ecs.rebuildMatrix();
  return true;
}

// ---- the node anchor: copy, audit, description, scaling, filing ----

Kymo::ErrorStatus QorImpAnchorEntToLayoutNode::copyFrom(const KyRxObject* other)
{
  const auto* source = QorImpAnchorEntToLayoutNode::cast(other);
  // The classes must be identical, not merely related, so a cell anchor cannot be copied into a
  // node anchor. The cell's copyFrom relies on this check for its static_cast.
  if (!source || source->isA() != isA())
    return Kymo::eInvalidInput;
  if (auto es = QorImpAnchorToRef::copyFrom(other); es != Kymo::eOk)
    return es;
  mTargetId = source->mTargetId;
  std::copy(std::begin(source->mRotation), std::end(source->mRotation), std::begin(mRotation));
  mOffset = source->mOffset;
  mFlags = source->mFlags;
  mNormal = source->mNormal;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpAnchorEntToLayoutNode::audit(KyDbAuditInfo* info)
{
  // The base's result is not passed on; the audit of this level reports eOk in any case.
  QorImpAnchorToRef::audit(info);
  return Kymo::eOk;
}

void QorImpAnchorEntToLayoutNode::describe(QorDesc& list) const
{
  QorImpAnchorToRef::describe(list);
  // The order here is the order in the listing. kResizeToTarget has no text of its own; the cell
  // anchor shows its margin when that bit is set.
  static constexpr std::pair<std::uint16_t, unsigned> kFlagTexts[] = {
      {kFlipX, 14135},
      {kFlipY, 14136},
      {kFlipZ, 14137},
      {kCenterOnTarget, 14134},
      {kUseTargetOrientation, 14139}};
  std::string flags;
  for (const auto& [flag, text] : kFlagTexts)
    if (hasFlag(flag))
      flags += (flags.empty() ? "" : ", ") + qorCoreMessage(text);
  for (int axis = 0; axis < 3; ++axis)
    list.addAngle(qorCoreMessage(kRotationLabels[axis]), mRotation[axis]);
  list.addVector3d(qorCoreMessage(kOffsetLabel), mOffset);
  list.addVector3d(qorCoreMessage(kNormalLabel), mNormal);
  list.addText(qorCoreMessage(kFlagsLabel), flags.empty() ? qorCoreMessage(kNoFlagText) : flags);
}

Kymo::ErrorStatus QorImpAnchorEntToLayoutNode::scaleBy(const QorScaleInfo& scale)
{
  if (auto es = QorImpObj::scaleBy(scale); es != Kymo::eOk)
    return es;
  // Without a unit change or the scale flag the offset and normal keep their values.
  if (!scale.unitChange && !scale.scaleFlag)
    return Kymo::eOk;
  if (auto es = setOffset(KyGeVector3d(mOffset).transformBy(scale.matrix)); es != Kymo::eOk)
    return es;
  // The normal may come out longer or shorter than before, which does no harm because anchorFrame
  // uses its direction only.
  return setAnchorNormal(KyGeVector3d(mNormal).transformBy(scale.matrix));
}

Kymo::ErrorStatus QorImpAnchorEntToLayoutNode::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = QorImpAnchorToRef::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  // The order of these writes is the format: qdfInFields reads the same sequence with nothing to
  // name the fields. The whole flag word goes out, including kResizeToTarget, so the cell anchor
  // has only its margin to add.
  filer->writeInt16(kEntToLayoutVersion);
  filer->writeUInt32(mTargetId);
  for (const double angle : mRotation)
    filer->writeDouble(angle);
  filer->writeVector3d(mOffset);
  filer->writeVector3d(mNormal);
  filer->writeUInt16(mFlags);
  return filer->filerStatus();
}

Kymo::ErrorStatus QorImpAnchorEntToLayoutNode::qdfInFields(KyDbQdfFiler* filer)
{
  QorQdfInFieldsGuard guard(filer, this, desc());
  if (auto es = QorImpAnchorToRef::qdfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = 0;
  if (auto es = qorQdfInClassVersion(filer, kEntToLayoutVersion, version); es != Kymo::eOk)
    return es;
  // Values are read into locals and taken over only after the filer reports success, so a read
  // that breaks off does not leave this level half filled.
  std::uint32_t target = 0;
  double rotation[3] = {};
  KyGeVector3d offset, normal;
  std::uint16_t flags = 0;
  filer->readUInt32(&target);
  for (double& angle : rotation)
    filer->readDouble(&angle);
  filer->readVector3d(&offset);
  filer->readVector3d(&normal);
  filer->readUInt16(&flags);
  if (auto es = filer->filerStatus(); es != Kymo::eOk)
    return es;
  setVersion(version);
  mTargetId = target;
  std::copy(std::begin(rotation), std::end(rotation), std::begin(mRotation));
  mOffset = offset;
  mNormal = normal;
  mFlags = flags;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpAnchorEntToLayoutNode::dxfOutFields(KyDbDxfFiler* filer) const
{
  // Asked before the base writes anything, so a DXF file never receives part of an anchor. Other
  // DXF filers carry on.
  if (qorIsDxfFileFiler(filer))
    return Kymo::eNotImplemented;
  if (auto es = QorImpAnchorToRef::dxfOutFields(filer); es != Kymo::eOk)
    return es;
  qorDxfOutVersion(filer, "QorImpAnchorEntToLayoutNode", kEntToLayoutVersion);
  // The group is signed, so an id above 2147483647 goes out negative and is cast back on reading:
  // 4294967295 travels as -1.
  filer->writeInt32(90, static_cast<std::int32_t>(mTargetId));
  for (int axis = 0; axis < 3; ++axis)
    filer->writeDouble(50 + axis, mRotation[axis]);
  filer->writeVector3d(15, mOffset);
  filer->writeVector3d(16, mNormal);
  // Groups 70 to 74 follow this array and not the numeric order of the bits: 73 is orientation and
  // 74 is centring. The array in dxfInFields must keep the same order.
  const std::uint16_t bits[] = {kFlipX, kFlipY, kFlipZ, kUseTargetOrientation, kCenterOnTarget};
  for (int i = 0; i < 5; ++i)
    filer->writeInt16(70 + i, hasFlag(bits[i]) ? 1 : 0);
  return filer->filerStatus();
}

Kymo::ErrorStatus QorImpAnchorEntToLayoutNode::dxfInFields(KyDbDxfFiler* filer)
{
  if (qorIsDxfFileFiler(filer))
    return qorDxfRefuseFileFiler(filer);
  if (auto es = QorImpAnchorToRef::dxfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = kEntToLayoutVersion;
  if (auto es = qorDxfInVersion(filer, "QorImpAnchorEntToLayoutNode", kEntToLayoutVersion, version);
      es != Kymo::eOk)
    return es;
  setVersion(version);
  const std::uint16_t bits[] = {kFlipX, kFlipY, kFlipZ, kUseTargetOrientation, kCenterOnTarget};
  // The lambda answers true for a group it has used and false for one that is not its own. Groups
  // may come in any order, and a value whose group is absent stays as it was. The setters' results
  // are dropped.
  return qorDxfInGroups(filer, [&](const KyDbDxfItem& item) {
    // Code 50 is the angle about X, 51 about Y and 52 about Z, matching the index in mRotation.
    if (item.code >= 50 && item.code <= 52)
      return setAxisRotation(item.code - 50, item.asDouble()), true;
    if (item.code >= 70 && item.code <= 74)
      return setFlag(bits[item.code - 70], item.asInt() != 0), true;
    switch (item.code) {
    case 15:
      // The filer hands over a point; subtracting the origin turns it into the vector with the
      // same coordinates.
      setOffset(item.asPoint() - KyGePoint3d::kOrigin);
      return true;
    case 16:
      setAnchorNormal(item.asPoint() - KyGePoint3d::kOrigin);
      return true;
    case 90:
      setTargetId(static_cast<std::uint32_t>(item.asInt()));
      return true;
    default:
      return false;
    }
  });
}

// ---- the cell anchor ----

QorImpAnchorEntToLayoutCell::QorImpAnchorEntToLayoutCell()
{
  // Adds 32 to the node's default of 8 + 16, so a new cell anchor starts with 56. initFlags skips
  // the write check that setFlag makes.
  initFlags(flags() | kResizeToTarget);
}

Kymo::ErrorStatus QorImpAnchorEntToLayoutCell::setMargin(double margin)
{
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  // Any sign is accepted: grown() adds the margin on both sides, so a positive one makes the
  // entity larger than the place and a negative one smaller. The same value set again still passes
  // through the write check.
  mMargin = margin;
  return Kymo::eOk;
}

double QorImpAnchorEntToLayoutCell::grown(double size) const
{
  // A size of 10 with a margin of -1 gives 8. With -6 the sum is -2 and the result is 1, and with
  // -5 it is 0, which is kept and which resizeEntity treats as an axis without size.
  const double grownSize = size + 2 * mMargin;
  return grownSize < 0.0 ? 1.0 : grownSize;
}

std::uint32_t QorImpAnchorEntToLayoutCell::nearestPlace(const KyDbObject& tool,
                                                        const KyGePoint3d& point) const
{
  const auto* layout = QorDbCellLayoutTool::cast(&tool);
  return layout ? layout->nearestCell(point) : 0;
}

Kymo::ErrorStatus QorImpAnchorEntToLayoutCell::prepareFrame(const KyDbObject& tool,
                                                            QorDbGeo& entity,
                                                            KyGeMatrix3d& frame) const
{
  const auto* layout = QorDbCellLayoutTool::cast(&tool);
  if (!layout)
    return Kymo::eWrongObjectType;
  QorGeProfile profile;
  // Profile and frame come from the same call, so the frame is complete even when the resizing
  // below is skipped.
  if (auto es = layout->getCellProfile(targetId(), profile, frame); es != Kymo::eOk)
    return es;
  if (!hasFlag(kResizeToTarget))
    return Kymo::eOk;
  KyGePoint2d corner1, corner2;
  // Uses the rectangle around the profile, so a cell of another shape sizes the entity to its
  // outer extents. The differences are made positive because the order of the corners is not
  // relied on.
  profile.getExtents(corner1, corner2);
  // Must happen before placeInFrame, which reads the entity's extents to centre it. The result is
  // not looked at: an entity that cannot take the size is still placed.
  resizeEntity(entity, KyGeVector3d(grown(std::abs(corner2.x - corner1.x)),
                                    grown(std::abs(corner2.y - corner1.y)), 0.0));
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpAnchorEntToLayoutCell::copyFrom(const KyRxObject* other)
{
  if (auto es = QorImpAnchorEntToLayoutNode::copyFrom(other); es != Kymo::eOk)
    return es;
  // The node's copyFrom has already refused a source of any other class, so the cast needs no
  // check of its own.
  mMargin = static_cast<const QorImpAnchorEntToLayoutCell*>(other)->mMargin;
  return Kymo::eOk;
}

void QorImpAnchorEntToLayoutCell::describe(QorDesc& list) const
{
  QorImpAnchorEntToLayoutNode::describe(list);
  // The margin acts only while resizing is on, so it is listed only then.
  if (hasFlag(kResizeToTarget))
    list.addLength(qorCoreMessage(kMarginLabel), mMargin);
}

Kymo::ErrorStatus QorImpAnchorEntToLayoutCell::scaleBy(const QorScaleInfo& scale)
{
  if (auto es = QorImpObj::scaleBy(scale); es != Kymo::eOk)
    return es;
  if (!scale.unitChange && !scale.scaleFlag)
    return Kymo::eOk;
  // One factor serves both directions, taken from X. Its absolute value keeps a mirroring scale
  // from turning an outward margin inward: 2 with a factor of -3 becomes 6.
  return setMargin(mMargin * std::abs(scale.scale.sx));
}

Kymo::ErrorStatus QorImpAnchorEntToLayoutCell::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = QorImpAnchorEntToLayoutNode::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  // The cell has a version of its own after the complete node record. Reading nests in the same
  // way, so neither part can move without the other.
  filer->writeInt16(kEntToLayoutVersion);
  filer->writeDouble(mMargin);
  return filer->filerStatus();
}

Kymo::ErrorStatus QorImpAnchorEntToLayoutCell::qdfInFields(KyDbQdfFiler* filer)
{
  QorQdfInFieldsGuard guard(filer, this, desc());
  if (auto es = QorImpAnchorEntToLayoutNode::qdfInFields(filer); es != Kymo::eOk)
    return es;
  // Read to be checked and to move past it in the stream; the version kept on the object is the
  // one set by the node level.
  std::int16_t version = 0;
  if (auto es = qorQdfInClassVersion(filer, kEntToLayoutVersion, version); es != Kymo::eOk)
    return es;
  double margin = 0.0;
  filer->readDouble(&margin);
  if (auto es = filer->filerStatus(); es != Kymo::eOk)
    return es;
  mMargin = margin;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpAnchorEntToLayoutCell::dxfOutFields(KyDbDxfFiler* filer) const
{
  if (auto es = QorImpAnchorEntToLayoutNode::dxfOutFields(filer); es != Kymo::eOk)
    return es;
  qorDxfOutVersion(filer, "QorImpAnchorEntToLayoutCell", kEntToLayoutVersion);
  filer->writeDouble(40, mMargin);
  // The node's five flag groups leave out this bit, so it travels here. In the binary form it is
  // already part of the node's flag word.
  filer->writeInt16(75, hasFlag(kResizeToTarget) ? 1 : 0);
  return filer->filerStatus();
}

Kymo::ErrorStatus QorImpAnchorEntToLayoutCell::dxfInFields(KyDbDxfFiler* filer)
{
  if (auto es = QorImpAnchorEntToLayoutNode::dxfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = kEntToLayoutVersion;
  if (auto es = qorDxfInVersion(filer, "QorImpAnchorEntToLayoutCell", kEntToLayoutVersion, version);
      es != Kymo::eOk)
    return es;
  // Codes 40 and 75 lie outside the node's 15, 16, 50 to 52, 70 to 74 and 90, so the two levels
  // cannot take each other's values.
  return qorDxfInGroups(filer, [&](const KyDbDxfItem& item) {
    switch (item.code) {
    case 40:
      setMargin(item.asDouble());
      return true;
    case 75:
      setFlag(kResizeToTarget, item.asInt() != 0);
      return true;
    default:
      return false;
    }
  });
}

// ---- the volume anchor ----

QorImpAnchorEntToLayoutVolume::QorImpAnchorEntToLayoutVolume()
{
  // Keeps centring on for a volume whatever the base classes start with; the word comes to 56. As
  // liftsOntoTarget() is false here, the entity's centre lands on the frame's position itself.
  initFlags(flags() | kCenterOnTarget);
}

std::uint32_t QorImpAnchorEntToLayoutVolume::nearestPlace(const KyDbObject& tool,
                                                          const KyGePoint3d& point) const
{
  const auto* layout = QorDbVolumeLayoutTool::cast(&tool);
  return layout ? layout->nearestVolume(point) : 0;
}

Kymo::ErrorStatus QorImpAnchorEntToLayoutVolume::prepareFrame(const KyDbObject& tool,
                                                              QorDbGeo& entity,
                                                              KyGeMatrix3d& frame) const
{
  const auto* layout = QorDbVolumeLayoutTool::cast(&tool);
  if (!layout)
    return Kymo::eWrongObjectType;
  double width = 0.0, depth = 0.0, height = 0.0;
  if (auto es = layout->getVolumeBox(targetId(), width, depth, height, frame); es != Kymo::eOk)
    return es;
  // The margin applies to all three sizes, the height included, whereas a cell passes 0 for its
  // third size.
  if (hasFlag(kResizeToTarget))
    resizeEntity(entity, KyGeVector3d(grown(width), grown(depth), grown(height)));
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpAnchorEntToLayoutVolume::qdfOutFields(KyDbQdfFiler* filer) const
{
  // The volume has no fields of its own, but its level still files a version around the cell's
  // record. The reader expects that level, so the call cannot be replaced by the cell's method
  // alone.
  return qorQdfOutVersionLevel(filer, kEntToLayoutVersion,
                               [&] { return QorImpAnchorEntToLayoutCell::qdfOutFields(filer); });
}

Kymo::ErrorStatus QorImpAnchorEntToLayoutVolume::qdfInFields(KyDbQdfFiler* filer)
{
  QorQdfInFieldsGuard guard(filer, this, desc());
  return qorQdfInVersionLevel(
      filer, kEntToLayoutVersion, [&] { return QorImpAnchorEntToLayoutCell::qdfInFields(filer); },
      [](std::int16_t) {});
}

Kymo::ErrorStatus QorImpAnchorEntToLayoutVolume::dxfOutFields(KyDbDxfFiler* filer) const
{
  return qorDxfOutVersionLevel(filer, "QorImpAnchorEntToLayoutVolume", kEntToLayoutVersion,
                               [&] { return QorImpAnchorEntToLayoutCell::dxfOutFields(filer); });
}

Kymo::ErrorStatus QorImpAnchorEntToLayoutVolume::dxfInFields(KyDbDxfFiler* filer)
{
  return qorDxfInVersionLevel(
      filer, "QorImpAnchorEntToLayoutVolume", kEntToLayoutVersion,
      [&] { return QorImpAnchorEntToLayoutCell::dxfInFields(filer); }, [](std::int16_t) {});
}

// ---- the database anchors ----

QorDbAnchorEntToLayoutNode::QorDbAnchorEntToLayoutNode() : QorDbAnchorToRef(true)
{
  // Passing true up the constructor chain keeps the bases from making an implementation object, so
  // only the class being built makes one. Its type must fit impBaseClass() and the static_cast in
  // nodeImp() or cellImp().
  setImp(std::make_unique<QorImpAnchorEntToLayoutNode>());
}

QorDbAnchorEntToLayoutCell::QorDbAnchorEntToLayoutCell() : QorDbAnchorEntToLayoutNode(true)
{
  setImp(std::make_unique<QorImpAnchorEntToLayoutCell>());
}

QorDbAnchorEntToLayoutVolume::QorDbAnchorEntToLayoutVolume() : QorDbAnchorEntToLayoutCell(true)
{
  setImp(std::make_unique<QorImpAnchorEntToLayoutVolume>());
}

Kymo::ErrorStatus QorDbAnchorEntToLayoutNode::getClassID(GUID& classId) const
{
  // Each class needs its own cache: with a shared one, a cell could be given the id first found
  // for a node.
  static GUID cached{};
  return qorCachedClassId(cached, kNodeClassIdText, false, classId);
}

Kymo::ErrorStatus QorDbAnchorEntToLayoutCell::getClassID(GUID& classId) const
{
  static GUID cached{};
  return qorCachedClassId(cached, kCellClassIdText, false, classId);
}

Kymo::ErrorStatus QorDbAnchorEntToLayoutVolume::getClassID(GUID& classId) const
{
  static GUID cached{};
  return qorCachedClassId(cached, kVolumeClassIdText, false, classId);
}

Kymo::ErrorStatus QorDbAnchorEntToLayoutNode::setLayoutTool(KyDbObjectId id)
{
  if (id.isNull())
    return Kymo::eInvalidInput;
  return setReference(id, kToolRelation);
}

namespace {
/// The tool's node ids; false when the reference doesn't open as a layout tool.
bool toolNodeIds(const QorDbAnchorEntToLayoutNode& anchor, std::vector<std::uint32_t>& ids)
{
  // The tool is open only inside this function. The ids are copied out, so callers can use them
  // after it has closed.
  ToolUse tool{anchor.openReference()};
  const auto* layout = tool.object ? QorDbLayoutTool::cast(tool.object) : nullptr;
  return layout && layout->getNodeIds(ids) == Kymo::eOk;
}
} // namespace

int QorDbAnchorEntToLayoutNode::nodeIndex() const
{
  std::vector<std::uint32_t> ids;
  if (!toolNodeIds(*this, ids))
    return 0;
  const auto found = std::find(ids.begin(), ids.end(), targetId());
  // Counts from 1 so that 0 is free for absent: with ids 7, 9 and 12, a target of 9 gives 2.
  return found == ids.end() ? 0 : static_cast<int>(found - ids.begin()) + 1;
}

Kymo::ErrorStatus QorDbAnchorEntToLayoutNode::setNodeIndex(int index)
{
  std::vector<std::uint32_t> ids;
  // An index of zero or less is refused without opening the tool. The upper limit can be tested
  // only after the list has been filled, so the order of the three conditions matters.
  if (index <= 0 || !toolNodeIds(*this, ids) || index > static_cast<int>(ids.size()))
    return Kymo::eInvalidInput;
  // Only the id is stored. If the tool's list changes later the target stays the same, while
  // nodeIndex() may give another number.
  return setTargetId(ids[index - 1]);
}

// Gives each class open functions with a pointer of its own type. The default for openErased
// stands in the header alone, as C++ does not let the definition repeat it.
#define QOR_DEFINE_LAYOUT_ANCHOR_OPEN(CLASS)                                                       \
  Kymo::ErrorStatus CLASS::open(CLASS*& anchor, KyDbObjectId id, KyDbOpenMode mode,                \
                                bool openErased)                                                   \
  {                                                                                                \
    return qorOpenFamilyObject(anchor, id, mode, openErased);                                      \
  }                                                                                                \
  Kymo::ErrorStatus CLASS::openInTransaction(CLASS*& anchor, KyDbObjectId id, KyDbOpenMode mode,   \
                                             bool openErased)                                      \
  {                                                                                                \
    return qorOpenFamilyObjectInTransaction(anchor, id, mode, openErased);                         \
  }

QOR_DEFINE_LAYOUT_ANCHOR_OPEN(QorDbAnchorEntToLayoutNode)
QOR_DEFINE_LAYOUT_ANCHOR_OPEN(QorDbAnchorEntToLayoutCell)
QOR_DEFINE_LAYOUT_ANCHOR_OPEN(QorDbAnchorEntToLayoutVolume)

#undef QOR_DEFINE_LAYOUT_ANCHOR_OPEN
