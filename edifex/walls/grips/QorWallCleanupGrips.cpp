// QorWallCleanupGrips.cpp - cleanup-radius, reverse and merge-remove grips of walls.
#include "QorWallCleanupGrips.h"

#include <cmath>
#include <string>

#include "EdifexApp.h"
#include "KyGeCircArc3d.h"
#include "KyWinUser.h"
#include "QorClassInfoRecord.h"
#include "QorDbWall.h"
#include "QorGripGlyph.h"
#include "QorStreamKymo.h"
#include "QorWallGripGeometry.h"
#include "QorWallRecords.h"
#include "QorWallReverse.h"

// Turns edits on a wall's cleanup and direction grips into changes of the wall itself. Dragging a
// cleanup circle, or setting its radius or a change of it, ends in
// QorGripWallCleanupRadius::applyGripMove, which writes the end's override and then updates the
// circles drawn during the drag. The reverse and merge-remove grips act on a click instead: the
// wall is opened by its id, edited, and the click reported as handled. A reverse is also kept in
// one shared request, which is stored before the wall is touched.
KYRX_DEFINE_MEMBERS(QorGripWallCleanupRadius, QorGrip, 0, nullptr)
QOR_CLASS_INFO(QorGripWallCleanupRadius, QorGrip, gEdifexModule, 4411, -1);
KYRX_DEFINE_MEMBERS(QorGripAdditionalGraphicsWallCleanupRadius, QorGripAdditionalGraphics, 0,
                    nullptr)
QOR_CLASS_INFO(QorGripAdditionalGraphicsWallCleanupRadius, QorGripAdditionalGraphics, gEdifexModule,
               -1, -1);
KYRX_DEFINE_MEMBERS(QorGripAdditionalGraphicsWallMergeArrows, QorGripAdditionalGraphics, 0, nullptr)
QOR_CLASS_INFO(QorGripAdditionalGraphicsWallMergeArrows, QorGripAdditionalGraphics, gEdifexModule,
               -1, -1);
KYRX_DEFINE_MEMBERS(QorGripWallReverse, QorGrip, 0, nullptr)
QOR_CLASS_INFO(QorGripWallReverse, QorGrip, gEdifexModule, 4456, -1);
KYRX_DEFINE_MEMBERS(QorGripWallMergeRemove, QorGrip, 0, nullptr)
QOR_CLASS_INFO(QorGripWallMergeRemove, QorGrip, gEdifexModule, 4456, -1);

namespace {
constexpr unsigned kCleanupNoneTip = 4475;
constexpr unsigned kCleanupStyleTip = 4473;
constexpr unsigned kCleanupOverrideTip = 4474;
constexpr unsigned kReverseTip = 4512;
constexpr unsigned kReverseCtrlTip = 7284;
constexpr unsigned kMergeRemoveTip = 4511;

/// The index of the wall's cleanup-radius override at the end; -1 for none.
int cleanupOverrideAt(const QorDbWall& wall, int end)
{
  const auto& overrides = wall.overrides();
  for (int i = 0; i < overrides.count(); ++i) {
    const QorWallComponentOverride& record = *overrides.at(i);
    // The kind is tested as well as the end, so another kind of override at the same end is passed
    // over. The first match wins.
    if (record.kind == QorWallComponentOverride::kRadius && record.end == end)
      return i;
  }
  return -1;
}

// One request for the whole module, built on first use and shared by the set, get and clear
// functions below. A new request replaces the last one.
QorWallReverseRequest& reverseRequest()
{
  static QorWallReverseRequest request;
  return request;
}
} // namespace

// ---- cleanup radius ----

QorGripWallCleanupRadius::QorGripWallCleanupRadius(QorGripFactory* factory,
                                                   const KyDbEntity* entity, int end, double radius,
                                                   int state)
    : QorGrip(factory, entity), mRadius(radius), mEnd(end), mState(state)
{
  auto glyph = std::make_shared<QorGripGlyph>(this, 12);
  glyph->setColorFromSettings(0, 1);
  setGlyph(std::move(glyph));
}

// mRadius stays the radius the grip was made with, so the offset has to be measured from the
// grip's first position, not from the last drag step. Nothing is written until the offset, the
// wall and the end have been checked.
Kymo::ErrorStatus QorGripWallCleanupRadius::applyGripMove(KyDbEntity* entity,
                                                          const KyGeVector3d& offset)
{
  if (offset.isZeroLength())
    return Kymo::eInvalidInput;
  QorDbWall* wall = QorDbWall::cast(entity);
  if (!wall)
    return Kymo::eWrongObjectType;
  if (mEnd != kQorWallStart && mEnd != kQorWallEnd)
    return Kymo::eInvalidInput;
  // The dragged point is taken relative to the circle's centre. With mRadius 100, an offset of 20
  // along the x axis gives 120, and one of 100 straight across it gives about 141.4.
  const double radius = (offset + xAxis() * mRadius).length();
  const int index = cleanupOverrideAt(*wall, mEnd);
  QorWallComponentOverride record;
  // An existing override is copied first, so that its fields other than kind, end and radius
  // survive setOverride.
  if (index >= 0)
    record = *wall->overrides().at(index);
  record.kind = QorWallComponentOverride::kRadius;
  record.end = mEnd;
  record.radius = radius;
  const Kymo::ErrorStatus es =
      index < 0 ? wall->addOverride(record) : wall->setOverride(index, record);
  // The circles only accompany the drag: without them the override is still written, and after a
  // failed write they stay as they were.
  if (auto* circles = QorGripAdditionalGraphicsWallCleanupRadius::cast(additionalGraphics().get());
      circles && es == Kymo::eOk) {
    if (mEnd == kQorWallStart)
      circles->setStartRadiusChange(radius - wall->cleanupRadius(kQorWallStart));
    else
      circles->setEndRadiusChange(radius - wall->cleanupRadius(kQorWallEnd));
  }
  return es;
}

KyRxClass* QorGripWallCleanupRadius::additionalGraphicsClass() const
{
  return QorGripAdditionalGraphicsWallCleanupRadius::desc();
}

// Copies centres, radii and normal out of the wall, so that drawFor can work without opening it.
Kymo::ErrorStatus QorGripAdditionalGraphicsWallCleanupRadius::setUp(const KyDbEntity* entity)
{
  if (!QorDbWall::cast(entity))
    return Kymo::eWrongObjectType;
  QorWallPickGripGeometry geometry;
  // eWrongObjectType is kept for an entity that is no wall. The same status from the geometry
  // becomes eInvalidInput, so that a caller can tell the two cases apart.
  if (auto es = geometry.setUp(entity); es != Kymo::eOk)
    return es == Kymo::eWrongObjectType ? Kymo::eInvalidInput : es;
  for (int end = 0; end < 2; ++end) {
    mCentre[end] = geometry.cleanupOrigin[end];
    mRadius[end] = geometry.cleanupRadius[end];
    mChange[end] = 0.0;
  }
  mNormal = geometry.zAxis;
  mTraits.initFromSettings();
  return Kymo::eOk;
}

// The other end's change goes back to 0, so one circle at most differs from its radius in setUp.
// The change replaces the last one and is not added to it.
void QorGripAdditionalGraphicsWallCleanupRadius::setStartRadiusChange(double change)
{
  mChange[0] = change;
  mChange[1] = 0.0;
  bits &= ~kDrawn;
}

void QorGripAdditionalGraphicsWallCleanupRadius::setEndRadiusChange(double change)
{
  mChange[0] = 0.0;
  mChange[1] = change;
  bits &= ~kDrawn;
}

void QorGripAdditionalGraphicsWallCleanupRadius::drawFor(KyDbObjectId, QorStreamKymo* stream)
{
  if (!stream)
    return;
  mTraits.apply(stream, 0);
  // A radius of 0 or less has no circle: 100 with a change of -100 draws nothing at that end.
  for (int end = 0; end < 2; ++end)
    if (const double radius = mRadius[end] + mChange[end]; radius > 0.0)
      stream->circArcPrimitive(KyGeCircArc3d(mCentre[end], mNormal, radius));
  qorGripGraphicsRestoreTraits(stream);
}

// A state other than 0 and 2 gets the style text. The string is static because the caller receives
// a bare pointer into it, which holds only until the next call.
const char* QorGripWallCleanupRadius::toolTip(KyDbGripData*)
{
  static std::string text;
  text = qorEdifexText(mState == 0   ? kCleanupNoneTip
                       : mState == 2 ? kCleanupOverrideTip
                                     : kCleanupStyleTip);
  return text.c_str();
}

const QorGripData* QorGripWallCleanupRadius::gripData() const
{
  // Built on the first call and shared by the grips of this class, so nothing in it may depend on
  // a single grip.
  static const QorGripData data = qorWallGripData(0, 2, 2, 0x43);
  return &data;
}

// Turns the wanted radius into a drag along the x axis: from 100 to 150 is an offset of 50. The
// radius the grip already has gives a zero offset, which applyGripMove refuses.
Kymo::ErrorStatus QorGripDimSetValueWallCleanupRadiusNew::setValue(KyDbEntity* entity, double value)
{
  QorGripWallCleanupRadius* grip = wallGrip();
  if (!grip || !QorDbWall::cast(entity) || !std::isfinite(value))
    return Kymo::eInvalidInput;
  return grip->applyGripMove(entity, grip->xAxis() * (value - grip->radius()));
}

// The value is the drag itself: 20 on a radius of 100 gives 120. Because the result is a length,
// -130 gives 30, and 0 is refused as no move.
Kymo::ErrorStatus QorGripDimSetValueWallCleanupRadiusDelta::setValue(KyDbEntity* entity,
                                                                     double value)
{
  QorGripWallCleanupRadius* grip = wallGrip();
  if (!grip || !QorDbWall::cast(entity) || !std::isfinite(value))
    return Kymo::eInvalidInput;
  return grip->applyGripMove(entity, grip->xAxis() * value);
}

// ---- reverse ----

QorGripWallReverse::QorGripWallReverse(QorGripFactory* factory, const KyDbEntity* entity,
                                       double distance)
    : QorGrip(factory, entity), mDistance(distance)
{
  qorGiveWallGripGlyph(*this, 1);
}

Kymo::ErrorStatus QorGripWallReverse::hotGrip(int)
{
  // GetKeyState returns a negative number while the key is down.
  const bool ctrl = GetKeyState(VK_CONTROL) < 0;
  // Stored first, because the next call clears the request if the wall can't be opened. In the
  // other order a failed reverse would stay on record.
  qorSetWallReverseRequest(objectId(), ctrl, mDistance);
  qorApplyReverseGripRequest(objectId(), ctrl, mDistance);
  return Kymo::eHandledGripClick;
}

const char* QorGripWallReverse::toolTip(KyDbGripData*)
{
  static std::string text;
  text = qorEdifexText(kReverseTip) + "\n" + qorEdifexText(kReverseCtrlTip);
  return text.c_str();
}

const QorGripData* QorGripWallReverse::gripData() const
{
  static const QorGripData data = qorWallGripData(0, 2, 4, 0x6a);
  return &data;
}

Kymo::ErrorStatus qorSetWallReverseRequest(KyDbObjectId wallId, bool ctrl, double distance)
{
  reverseRequest() = {wallId, ctrl, distance};
  return Kymo::eOk;
}

// Returns eOk after a clear too, with a default id, false and 0, so the status doesn't tell
// whether a reverse was asked for.
Kymo::ErrorStatus qorGetWallReverseRequest(KyDbObjectId& wallId, bool& ctrl, double& distance)
{
  const QorWallReverseRequest& request = reverseRequest();
  wallId = request.wallId;
  ctrl = request.ctrl;
  distance = request.distance;
  return Kymo::eOk;
}

Kymo::ErrorStatus qorClearWallReverseRequest()
{
  reverseRequest() = {};
  return Kymo::eOk;
}

void qorApplyReverseGripRequest(KyDbObjectId wallId, bool ctrl, double distance)
{
  QorDbWall* wall = nullptr;
  if (kyDbOpenObject(wall, wallId, KyDbOpenMode::eForWrite) != Kymo::eOk) {
    qorClearWallReverseRequest();
    return;
  }
  qorReverseWall(wall);
  // The pointer is tested again after the reversal: if it is null, there is nothing left here to
  // shift or close.
  if (!wall)
    return;
  // Only the size is held against the tolerance, and the shift gets the sign: -5 still moves the
  // wall, 0 only turns it.
  if (!ctrl && std::abs(distance) > KyGeContext::gTol.equalPoint())
    qorShiftReversedWall(*wall, distance);
  wall->close();
}

// ---- merge remove ----

QorGripWallMergeRemove::QorGripWallMergeRemove(QorGripFactory* factory, const KyDbEntity* entity,
                                               int mergeIndex)
    : QorGrip(factory, entity), mIndex(mergeIndex)
{
  qorGiveWallGripGlyph(*this, 5);
}

Kymo::ErrorStatus QorGripWallMergeRemove::hotGrip(int)
{
  KyDbObjectId merged;
  // The guard lives no longer than this if statement, so this wall is let go before the other is
  // opened for write.
  if (KyDbOpenGuard<QorDbWall> wall(objectId(), KyDbOpenMode::eForWrite); wall) {
    if (const QorWallMergeRecord* record = wall->mergeRecords().at(mIndex)) {
      // The id is taken before the removal, because the record belongs to the list that
      // removeMergeRecord changes.
      merged = record->wallId;
      wall->removeMergeRecord(mIndex);
    }
  }
  // The wall let go cleans up on its own again.
  if (KyDbOpenGuard<QorDbWall> other(merged, KyDbOpenMode::eForWrite); other)
    other->recordGraphicsModified(true);
  return Kymo::eHandledGripClick;
}

const char* QorGripWallMergeRemove::toolTip(KyDbGripData*)
{
  static std::string text;
  text = qorEdifexText(kMergeRemoveTip);
  return text.c_str();
}

const QorGripData* QorGripWallMergeRemove::gripData() const
{
  static const QorGripData data = qorWallGripData(0, 2, 4, 0x6a);
  return &data;
}

KyRxClass* QorGripWallMergeRemove::additionalGraphicsClass() const
{
  return QorGripAdditionalGraphicsWallMergeArrows::desc();
}

// With the middles 6 apart, the point lies 3 along the line and 1 aside, on the side perpVector
// picks. Equal middles give that shared point, as there is no direction to normalise.
KyGePoint3d qorWallMergeBend(const KyGePoint3d& merged, const KyGePoint3d& own)
{
  KyGePoint3d point = merged + (own - merged) / 2.0;
  if (!merged.isEqualTo(own))
    point += (own - merged).perpVector().normal() * (merged.distanceTo(own) / 6.0);
  return point;
}

void QorGripAdditionalGraphicsWallMergeArrows::drawFor(KyDbObjectId entity, QorStreamKymo* stream)
{
  KyDbOpenGuard<QorDbWall> wall(entity, KyDbOpenMode::eForRead);
  // Checked before any traits are applied, so this return leaves nothing to restore.
  if (!wall || !stream)
    return;
  KyGePoint3d own;
  qorWallBaselineMidpoint(*wall, own);
  QorGripGraphicsTraits traits;
  traits.initFromSettings();
  traits.apply(stream, 0);
  const auto& merges = wall->mergeRecords();
  for (int i = 0; i < merges.count(); ++i) {
    KyDbOpenGuard<QorDbWall> merged(merges.at(i)->wallId, KyDbOpenMode::eForRead);
    // A merged wall that can't be opened loses its bow, and the others are still drawn.
    if (!merged)
      continue;
    KyGePoint3d from;
    qorWallBaselineMidpoint(*merged, from);
    // A merged wall whose middle is this one's gets no bow.
    if (!from.isEqualTo(own))
      stream->circArcPrimitive(KyGeCircArc3d(from, qorWallMergeBend(from, own), own));
  }
  qorGripGraphicsRestoreTraits(stream);
}
