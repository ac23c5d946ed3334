// QorGripFactoryInPlaceEditWallModifier.cpp - the modifier grips: their
// places from each modifier's markers and placement, their look, and what
// their moves and typed values change.
#include "QorGripFactoryInPlaceEditWallModifier.h"

#include <cmath>
#include <map>
#include <memory>

#include "EdifexApp.h"
#include "KyDbObject.h"
#include "KyGeContext.h"
#include "QorClassInfoRecord.h"
#include "QorDbDispRepEditInPlaceProfile.h"
#include "QorDbWall.h"
#include "QorDbWallStyle.h"
#include "QorEditInPlaceProfile.h"
#include "QorGeProfile.h"
#include "QorGripConstraints.h"
#include "QorGripDimensionsLength.h"
#include "QorGripGlyph.h"
#include "QorInplaceEditor.h"
#include "QorWallBody.h"
#include "QorWallEditors.h"
#include "QorWallModifierShape.h"
#include "QorWorkingPlaneUCS.h"

// The shared base is registered with a null create function, so no grip of this class can be made
// from its class record; the four classes derived from it each pass a lambda that can.
KYRX_DEFINE_MEMBERS(QorGripInPlaceEditWallModifier, QorGrip, 0, nullptr)
QOR_CLASS_INFO(QorGripInPlaceEditWallModifier, QorGrip, gEdifexModule, -1, -1);
KYRX_DEFINE_MEMBERS(QorGripInPlaceEditWallModifierVertex, QorGripInPlaceEditWallModifier, 40,
                    []() -> KyRxObject* { return new QorGripInPlaceEditWallModifierVertex; })
QOR_CLASS_INFO(QorGripInPlaceEditWallModifierVertex, QorGripInPlaceEditWallModifier, gEdifexModule,
               -1, -1);
KYRX_DEFINE_MEMBERS(QorGripInPlaceEditWallModifierEdge, QorGripInPlaceEditWallModifierVertex, 40,
                    []() -> KyRxObject* { return new QorGripInPlaceEditWallModifierEdge; })
QOR_CLASS_INFO(QorGripInPlaceEditWallModifierEdge, QorGripInPlaceEditWallModifierVertex,
               gEdifexModule, -1, -1);
KYRX_DEFINE_MEMBERS(QorGripInPlaceEditWallModifierElevation, QorGripInPlaceEditWallModifier, 40,
                    []() -> KyRxObject* { return new QorGripInPlaceEditWallModifierElevation; })
QOR_CLASS_INFO(QorGripInPlaceEditWallModifierElevation, QorGripInPlaceEditWallModifier,
               gEdifexModule, -1, -1);
KYRX_DEFINE_MEMBERS(QorGripInPlaceEditWallModifierLocation, QorGripInPlaceEditWallModifier, 40,
                    []() -> KyRxObject* { return new QorGripInPlaceEditWallModifierLocation; })
QOR_CLASS_INFO(QorGripInPlaceEditWallModifierLocation, QorGripInPlaceEditWallModifier,
               gEdifexModule, -1, -1);

namespace {

// Shape 8 marks the points of the modifier's outline; shape 12 is used by the grips that change
// the modifier itself: its ends, its elevations and its location.
constexpr int kOutlineGripShape = 8, kArrowGripShape = 12;
constexpr unsigned kBottomElevationTip = 4443, kTopElevationTip = 4440;

/// The placement of the modifier on the open wall; none when it has none.
std::optional<QorWallModifierPlacement> placementOf(const QorDbWall& wall,
                                                    const QorWallModifier& modifier)
{
  // A style that does not open is no failure here: the placement is then worked out with a null
  // style.
  KyDbOpenGuard<QorDbWallStyle> style(wall.styleId(), KyDbOpenMode::eForRead);
  return qorWallModifierPlacement(wall, style ? style.get() : nullptr, modifier);
}

/// The face distance the modifier's anchor counts from: 0, or the face's
/// length or half of it for one counted from the wall's end or middle.
double anchorBase(const QorWallModifierPlacement& placement, const QorWallModifier& modifier)
{
  // The base length is measured on the wall's baseline; multiplying by the scale turns it into a
  // length along the modifier's face, the unit all start and end distances use.
  return qorWallModifierAnchorBase(modifier, placement.base.length() * placement.scale);
}

/// The anchor offset that puts the modifier's start at the face distance.
double offsetForStart(const QorWallModifierPlacement& placement, const QorWallModifier& modifier,
                      double start)
{
  // A backward modifier keeps its anchor at its far end. With start 200, length 50 and an anchor
  // counted from the end of a 1000 long face, the anchor lies at 250 and the offset becomes 250 -
  // 1000 = -750; a forward one would get -800.
  const double from =
      modifier.justification == QorWallModifier::kBackward ? start + modifier.length : start;
  return from - anchorBase(placement, modifier);
}

/// The face distance of the baseline point nearest to the point moved by
/// the offset from the face point at `distance`.
double movedDistance(const QorWallModifierPlacement& placement, double distance,
                     const KyGeVector3d& offset)
{
  // The distance is divided by the scale to find the baseline point and multiplied again on the
  // way back. With scale 2, face distance 300 is baseline distance 150; a drag of 20 along a
  // straight wall gives 170, so the result is 340.
  const KyGePoint3d at = placement.base.pointAt(distance / placement.scale) + offset;
  return placement.base.distanceAlong(at) * placement.scale;
}

/// The entity's component and entry of the open editor; null for none.
const QorWallModifierEditorComponent* componentOf(const QorDbWallModifierEditor& editor, int index)
{
  return editor.modifierComponentAt(index);
}

} // namespace

// ---- the per-call data ----

KyGePoint2d QorInPlaceModifierGripRecord::facePoint(double along) const
{
  // The placement's plan coordinates start at the modifier, not at the face, hence the
  // subtraction. For a modifier starting at 200, distance 0 becomes -200, the same point `init`
  // stores as the face's start.
  return placement->toPlan({along - placement->start, 0.0});
}

KyGeVector2d QorInPlaceModifierGripRecord::faceDirection(double along) const
{
  // The tangent is asked for at a baseline distance, so the face distance is divided by the scale
  // first. On an arc the result differs from place to place, which is why callers pass the
  // distance they need.
  const KyGeVector3d tangent = placement->base.tangentAt(along / placement->scale);
  return KyGeVector2d(tangent.x, tangent.y).normal();
}

// Gathers all that the grips of one call need, and stops at the first thing that is absent.
// Entries that cannot be placed are passed over rather than failing the call, so an eOk result may
// still come with no records.
Kymo::ErrorStatus QorGripFactoryInPlaceEditWallModifierTData::init(const KyDbEntity* entity)
{
  const auto* edit = QorDbEditInPlaceProfile::cast(entity);
  // The order of the tests matters: the first lookup fills `wallId`, which the second one needs to
  // find the editor.
  if (!edit || !qorFindEditedObjectContaining(edit->objectId(), wallId) ||
      !qorGetInplaceEditorForObject(wallId, editorId))
    return Kymo::eInvalidInput;
  KyDbOpenGuard<QorDbWallModifierEditor> editor(editorId, KyDbOpenMode::eForRead);
  if (!editor)
    return editor.status();
  // The component is the one whose object is this very profile. The loop goes on until a modifier
  // component has been found, so an entry that matches by id but yields no modifier component
  // still ends in eInvalidInput.
  const QorWallModifierEditorComponent* component = nullptr;
  for (int i = 0; !component && i < editor->editor()->componentCount(); ++i)
    if (editor->editor()->componentAt(i)->objectId() == edit->objectId()) {
      componentIndex = i;
      component = editor->modifierComponentAt(i);
    }
  if (!component)
    return Kymo::eInvalidInput;
  KyDbOpenGuard<QorDbWall> wall(wallId, KyDbOpenMode::eForRead);
  if (!wall)
    return wall.status();
  // These wall values are in world space and serve the elevation grips and the typed location. On
  // an arc `wallX` is only the direction at the wall's start, so it must not stand in for the
  // face's direction elsewhere.
  const QorWallBaseline base = wall->baselineGeometry();
  straight = !base.isArc();
  wallStart = base.start();
  wallX = base.tangentAt(0.0);
  wallZ = base.normal();
  const QorWallLevels levels = QorWallLevels::of(*wall);
  const QorGeProfile* profile = edit->profile();
  if (!profile || profile->numRings() == 0)
    return Kymo::eInvalidInput;
  read(*edit);
  // One wall index for each editor entry, negative where the entry has no modifier on this wall.
  // Such entries get no grips, yet the record keeps the entry number k, so numbering stays that of
  // the editor.
  const std::vector<int> indices = component->wallIndices(*wall);
  for (int k = 0; k < component->entryCount(); ++k) {
    const QorWallModifierEditorEntry& entry = *component->entryAt(k);
    const int index = indices[std::size_t(k)];
    const std::optional<QorWallModifierPlacement> placement =
        index < 0 ? std::nullopt : placementOf(*wall, entry.modifier);
    if (!placement)
      continue;
    // Points and distances are kept side by side: `start`, `end` and `middle` are plan points,
    // `startAt` and `endAt` are distances along the face. With face length 1000, start 200 and
    // length 50, the distances are 200 and 250, and the face's ends lie at -200 and 800 as seen
    // from the modifier.
    QorInPlaceModifierGripRecord record;
    record.record = k;
    record.wallIndex = index;
    record.start = placement->toPlan({0.0, 0.0});
    record.end = placement->toPlan({entry.modifier.length, 0.0});
    record.middle = placement->toPlan({entry.modifier.length / 2, 0.0});
    record.faceStart = placement->toPlan({-placement->start, 0.0});
    record.faceEnd = placement->toPlan({base.length() * placement->scale - placement->start, 0.0});
    record.placement = placement;
    record.faceLength = base.length() * placement->scale;
    record.startAt = placement->start;
    record.endAt = placement->start + entry.modifier.length;
    const QorWallModifierElevation* elevations[] = {&entry.modifier.bottom, &entry.modifier.top};
    // Here k is 0 for the bottom and 1 for the top, the same numbers the elevation grip uses as
    // its kind.
    for (int k = 0; k < 2; ++k) {
      record.heights[k] = levels.at(*elevations[k]);
      // Taking the offset off the height leaves the level the offset is counted from. A top at
      // 2700 with offset -300 gives reference 3000, where the grip's length dimension begins.
      record.references[k] = record.heights[k] - elevations[k]->offset();
    }
    // The modifier's own marker is the key, so the outline grips of this record sit on its
    // segments and not on those of other modifiers drawn in the same profile.
    record.places.collect(*profile, qorInplaceMarkerOfWallModifier(*wall, index));
    records.push_back(std::move(record));
  }
  return Kymo::eOk;
}

// ---- the grips ----

QorGripInPlaceEditWallModifier::QorGripInPlaceEditWallModifier(QorGripFactory* factory,
                                                               const KyDbEntity* entity)
    : QorGrip(factory, entity)
{
}

// Finds the grip's modifier again and checks that it is still the one the grip was made for: the
// editor's entry and the wall's modifier at the stored index must be equal. If either is gone or
// they differ, the result is eInvalidInput, `index` is -1 and `modifier` is left as it was. All
// changes to the modifier start here.
Kymo::ErrorStatus QorGripInPlaceEditWallModifier::getModifier(QorWallModifier& modifier,
                                                              int& index) const
{
  index = -1;
  KyDbOpenGuard<QorDbWallModifierEditor> editor(editorId, KyDbOpenMode::eForRead);
  if (!editor)
    return editor.status();
  const QorWallModifierEditorComponent* component = componentOf(*editor, componentIndex);
  const QorWallModifierEditorEntry* entry = component ? component->entryAt(recordNumber) : nullptr;
  KyDbOpenGuard<QorDbWall> wall(wallId, KyDbOpenMode::eForRead);
  const QorWallModifier* held = wall ? wall->wallModifiers().at(wallIndex) : nullptr;
  // Of two equal modifiers the grip's own is the one at its index.
  if (!entry || !held || !(*held == entry->modifier))
    return Kymo::eInvalidInput;
  index = wallIndex;
  modifier = entry->modifier;
  return Kymo::eOk;
}

// One change is a list of one, so single and joint moves take the same path. The index must come
// from `getModifier`, which has checked it.
Kymo::ErrorStatus QorGripInPlaceEditWallModifier::applyChange(KyDbEntity* entity, int index,
                                                              const QorWallModifier& changed)
{
  return applyChanges(entity, {{recordNumber, index, changed}});
}

// Brings the changes to the wall, the editor and the shown profile, in that order. For an entity
// in a drawing all three are changed; for a drag copy only its own profile is, built from the
// changes as if they had been made.
Kymo::ErrorStatus
QorGripInPlaceEditWallModifier::applyChanges(KyDbEntity* entity,
                                             const std::vector<QorModifierChange>& changes)
{
  auto* edit = QorDbEditInPlaceProfile::cast(entity);
  if (!edit)
    return Kymo::eWrongObjectType;
  // The host's drag copy is in no drawing: it shows the change, the wall keeps its modifiers.
  const bool final = !entity->objectId().isNull();
  // The profile is drawn again from the working styles at the modifiers'
  // places: first they take the outlines dragged at the places before.
  if (KyDbOpenGuard<QorDbWallModifierEditor> editor(editorId, KyDbOpenMode::eForRead); editor)
    if (const QorWallModifierEditorComponent* component =
            editor->modifierComponentAt(componentIndex))
      component->handWaitingOutlines(final ? edit : nullptr);
  // The wall is written first, and its guard ends with this block, so it is no longer held when
  // the editor is opened and the profile is built.
  if (final) {
    KyDbOpenGuard<QorDbWall> wall(wallId, KyDbOpenMode::eForWrite);
    if (!wall)
      return wall.status();
    for (const QorModifierChange& change : changes)
      if (auto es = wall->setWallModifier(change.wallIndex, change.modifier); es != Kymo::eOk)
        return es;
  }
  // Declared outside the block so that the new profile outlives the editor's guard; `setProfile`
  // runs once the editor has been let go.
  std::unique_ptr<QorGeProfile> shown;
  {
    KyDbOpenGuard<QorDbWallModifierEditor> editor(editorId, final ? KyDbOpenMode::eForWrite
                                                                  : KyDbOpenMode::eForRead);
    if (!editor)
      return editor.status();
    QorWallModifierEditorComponent* component = editor->modifierComponentAt(componentIndex);
    if (!component)
      return Kymo::eInvalidInput;
    // Filled only for a drag copy, by entry number, to stand in for the entries' modifiers. In a
    // final move it stays empty, because the entries themselves have just been changed and the
    // profile is built from them.
    std::map<int, QorWallModifier> shownAs;
    for (const QorModifierChange& change : changes)
      if (!final)
        shownAs[change.record] = change.modifier;
      else if (auto es = component->setEntryModifier(change.record, change.modifier);
               es != Kymo::eOk)
        return es;
    shown = component->editProfile(shownAs);
  }
  return shown ? edit->setProfile(shown.get()) : Kymo::eInvalidInput;
}

// Tells a move to carry out from one to pass over, with the status to return in the second case.
// No offset gives false and eOk, an offset without an entity false and eWrongObjectType, a drag
// copy false and eOk; only a real move of an entity in a drawing gives true.
bool QorGripInPlaceEditWallModifier::isFinalMove(const KyDbEntity* entity,
                                                 const KyGeVector3d& offset,
                                                 Kymo::ErrorStatus& status)
{
  status = !offset.isZeroLength() && !entity ? Kymo::eWrongObjectType : Kymo::eOk;
  // The host's drag copy is in no drawing.
  return !offset.isZeroLength() && entity && !entity->objectId().isNull();
}

// Works out the modifier with its anchor moved, but writes nothing, so several can be computed
// before one is applied. The length is kept; only `startOffset` changes.
Kymo::ErrorStatus QorGripInPlaceEditWallModifier::movedAnchor(const KyGeVector3d& offset,
                                                              QorWallModifier& moved,
                                                              int& index) const
{
  if (auto es = getModifier(moved, index); es != Kymo::eOk)
    return es;
  KyDbOpenGuard<QorDbWall> wall(wallId, KyDbOpenMode::eForRead);
  const std::optional<QorWallModifierPlacement> placement =
      wall ? placementOf(*wall, moved) : std::nullopt;
  if (!placement)
    return Kymo::eInvalidInput;
  // The offset is turned into a distance along the face, moved there and turned back. With offset
  // -300 from the end of a 1000 long face the anchor is at 700; a drag of 50 along it at scale 1
  // gives 750, thus offset -250.
  const double from = moved.startOffset + anchorBase(*placement, moved);
  moved.startOffset = movedDistance(*placement, from, offset) - anchorBase(*placement, moved);
  return Kymo::eOk;
}

QorGripInPlaceEditWallModifierVertex::QorGripInPlaceEditWallModifierVertex(QorGripFactory* factory,
                                                                           const KyDbEntity* entity,
                                                                           int kind)
    : QorGripInPlaceEditWallModifier(factory, entity), mKind(kind)
{
  // Besides the shape, the colour kind sets these grips apart: 1 here, 0 for the elevation and
  // location grips.
  qorGiveEditProfileGlyph(*this, kind == kOutline ? kOutlineGripShape : kArrowGripShape, 1);
}

// Outline grips change the profile's shape and leave the modifier's values alone; start and end
// grips change its length and offset. Edge grips come through here too, since they are built with
// the outline kind.
Kymo::ErrorStatus QorGripInPlaceEditWallModifierVertex::applyGripMove(KyDbEntity* entity,
                                                                      const KyGeVector3d& offset)
{
  if (offset.isZeroLength())
    return Kymo::eOk;
  if (!entity)
    return Kymo::eWrongObjectType;
  if (mKind == kOutline)
    return qorMoveEditProfileGrip(entity, profileGripIndex, offset);
  return moveModifierEnd(entity, offset);
}

// Moves one end along the face and works out length and offset anew from the two ends. Nothing is
// written until the new length has been accepted.
Kymo::ErrorStatus QorGripInPlaceEditWallModifierVertex::moveModifierEnd(KyDbEntity* entity,
                                                                        const KyGeVector3d& offset)
{
  if (mKind != kStart && mKind != kEnd)
    return Kymo::eInvalidInput;
  QorWallModifier moved;
  int index = -1;
  if (auto es = getModifier(moved, index); es != Kymo::eOk)
    return es;
  std::optional<QorWallModifierPlacement> placement;
  if (KyDbOpenGuard<QorDbWall> wall(wallId, KyDbOpenMode::eForRead); wall)
    placement = placementOf(*wall, moved);
  if (!placement)
    return Kymo::eInvalidInput;
  // Both ends are held as distances along the face, so the one not dragged keeps its exact value.
  double start = placement->start, end = placement->start + moved.length;
  // The other end stays where it is.
  (mKind == kStart ? start : end) =
      movedDistance(*placement, mKind == kStart ? start : end, offset);
  // An end may not reach or pass the other. With ends at 200 and 250, dragging the start by 60
  // gives 260 and a length of -10, which is refused; dragging it by 20 gives 220 and length 30.
  if (end - start <= KyGeContext::gTol.equalPoint())
    return Kymo::eInvalidInput;
  // The length must be set before the offset, because `offsetForStart` adds it for a backward
  // modifier. With start 220 and length 30, counted from the face's start, the offset is 250: the
  // anchor at the end has not moved. The old length 50 would put it at 270.
  moved.length = end - start;
  moved.startOffset = offsetForStart(*placement, moved, start);
  return applyChange(entity, index, moved);
}

// The data is static, so the returned pointer stays valid after the call and is shared by all
// grips of this class. Each grip class needs its own, as the flags differ between vertex and edge
// grips.
const QorGripData* QorGripInPlaceEditWallModifierVertex::gripData() const
{
  static QorGripData data(0, 2, 1, kQorProfileVertexGripFlags);
  return qorEditProfileGripData(data);
}

// Being a vertex grip of the outline kind is all an edge needs: the profile grip index already
// says whether a vertex or a segment's middle is moved. Only the grip data differs.
QorGripInPlaceEditWallModifierEdge::QorGripInPlaceEditWallModifierEdge(QorGripFactory* factory,
                                                                       const KyDbEntity* entity)
    : QorGripInPlaceEditWallModifierVertex(factory, entity, kOutline)
{
}

const QorGripData* QorGripInPlaceEditWallModifierEdge::gripData() const
{
  static QorGripData data(0, 2, 1, kQorProfileEdgeGripFlags);
  return qorEditProfileGripData(data);
}

QorGripInPlaceEditWallModifierLocation::QorGripInPlaceEditWallModifierLocation(
    QorGripFactory* factory, const KyDbEntity* entity)
    : QorGripInPlaceEditWallModifier(factory, entity)
{
  qorGiveEditProfileGlyph(*this, kArrowGripShape, 0);
}

// Unlike the elevation grips, this one also acts on a drag copy, so the modifier is seen moving
// along the wall during the drag.
Kymo::ErrorStatus QorGripInPlaceEditWallModifierLocation::applyGripMove(KyDbEntity* entity,
                                                                        const KyGeVector3d& offset)
{
  if (offset.isZeroLength())
    return Kymo::eOk;
  if (!entity)
    return Kymo::eWrongObjectType;
  QorWallModifier moved;
  int index = -1;
  if (auto es = movedAnchor(offset, moved, index); es != Kymo::eOk)
    return es;
  return applyChange(entity, index, moved);
}

// Takes a typed location either as a new distance from the wall's start or as a change. Both end
// as an amount added to `startOffset`, which holds whichever point of the wall the anchor is
// counted from.
Kymo::ErrorStatus QorGripInPlaceEditWallModifierLocation::setLocationValue(KyDbEntity* entity,
                                                                           double value,
                                                                           bool isChange)
{
  if (!entity || !std::isfinite(value))
    return Kymo::eInvalidInput;
  QorWallModifier moved;
  int index = -1;
  if (auto es = getModifier(moved, index); es != Kymo::eOk)
    return es;
  // Only a new distance needs the grip's present one. If the grip starts 225 along the baseline
  // and 300 is typed, the offset grows by 75; a typed change of 20 adds just 20.
  double along = 0.0;
  if (KyDbOpenGuard<QorDbWall> wall(wallId, KyDbOpenMode::eForRead); !wall)
    return Kymo::eInvalidInput;
  else if (!isChange)
    along = wall->baselineGeometry().distanceAlong(startPoint());
  moved.startOffset += isChange ? value : value - along;
  return applyChange(entity, index, moved);
}

QorGripInPlaceEditWallModifierElevation::QorGripInPlaceEditWallModifierElevation(
    QorGripFactory* factory, const KyDbEntity* entity, int kind)
    : QorGripInPlaceEditWallModifier(factory, entity), mKind(kind)
{
  qorGiveEditProfileGlyph(*this, kArrowGripShape, 0);
}

// The elevation changes only on a final move: a drag copy returns eOk with nothing changed, as the
// profile is a plan outline and shows no height.
Kymo::ErrorStatus QorGripInPlaceEditWallModifierElevation::applyGripMove(KyDbEntity* entity,
                                                                         const KyGeVector3d& offset)
{
  if (Kymo::ErrorStatus status = Kymo::eOk; !isFinalMove(entity, offset, status))
    return status;
  double current = 0.0;
  if (!elevationValue(current))
    return Kymo::eInvalidInput;
  // The part of the drag along the wall's normal is added to the present offset. With offset 300,
  // a drag of (40, 0, 120) and an upright wall, the new offset is 420; the 40 along the wall is
  // dropped.
  KyGeVector3d up = KyGeVector3d::kZAxis;
  if (KyDbOpenGuard<QorDbWall> wall(wallId, KyDbOpenMode::eForRead); wall)
    up = wall->baselineGeometry().normal();
  // The grip moves in the face's plane: only the height of the drag counts.
  return setElevation(entity, current + offset.dotProduct(up));
}

// Gives the offset from the reference level, not the height itself. It returns false and leaves
// `value` alone when the grip's modifier can no longer be found.
bool QorGripInPlaceEditWallModifierElevation::elevationValue(double& value) const
{
  QorWallModifier modifier;
  int index = -1;
  if (getModifier(modifier, index) != Kymo::eOk)
    return false;
  value = (mKind == 0 ? modifier.bottom : modifier.top).offset();
  return true;
}

// Drags and both typed values end here, so the checks on an elevation stand in one place. `value`
// is the new offset from the reference level.
Kymo::ErrorStatus QorGripInPlaceEditWallModifierElevation::setElevation(KyDbEntity* entity,
                                                                        double value)
{
  QorWallModifier changed;
  int index = -1;
  if (auto es = getModifier(changed, index); es != Kymo::eOk)
    return es;
  if (auto es = (mKind == 0 ? changed.bottom : changed.top).setOffset(value); es != Kymo::eOk)
    return es;
  KyDbOpenGuard<QorDbWall> wall(wallId, KyDbOpenMode::eForRead);
  if (!wall)
    return wall.status();
  const QorWallLevels levels = QorWallLevels::of(*wall);
  // The wall is closed by hand because `applyChange` opens it again for write while this guard
  // would still be in scope.
  wall.close();
  // The levels are compared, not the offsets, since bottom and top may count from different
  // references. Only their distance is tested: with the top at 2700, a bottom at 2700 is refused.
  if (std::abs(levels.at(changed.bottom) - levels.at(changed.top)) <=
      KyGeContext::gTol.equalPoint())
    return Kymo::eInvalidInput;
  return applyChange(entity, index, changed);
}

const QorGripData* QorGripInPlaceEditWallModifierElevation::gripData() const
{
  static QorGripData data(0, 2, 1, kQorProfileEdgeGripFlags);
  return qorEditProfileGripData(data);
}

const char* QorGripInPlaceEditWallModifierElevation::toolTip(KyDbGripData*)
{
  // The string is static because the caller gets a bare pointer into it. It is shared by all
  // elevation grips, so the pointer holds only until the next call.
  static std::string text;
  text = qorEdifexText(mKind == 0 ? kBottomElevationTip : kTopElevationTip);
  return text.c_str();
}

Kymo::ErrorStatus
QorGripDimSetValueInPlaceEditWallModifierElevationNew::setValue(KyDbEntity* entity, double value)
{
  auto* elevation = QorGripInPlaceEditWallModifierElevation::cast(grip());
  if (!entity || !elevation)
    return Kymo::eInvalidInput;
  return elevation->setElevation(entity, value);
}

// The change is added to the offset read at this moment: 300 with a typed -50 becomes 250.
Kymo::ErrorStatus
QorGripDimSetValueInPlaceEditWallModifierElevationDelta::setValue(KyDbEntity* entity, double value)
{
  auto* elevation = QorGripInPlaceEditWallModifierElevation::cast(grip());
  double current = 0.0;
  if (!entity || !elevation || !elevation->elevationValue(current))
    return Kymo::eInvalidInput;
  return elevation->setElevation(entity, current + value);
}

const QorGripData* QorGripInPlaceEditWallModifierLocation::gripData() const
{
  static QorGripData data(0, 2, 1, kQorProfileEdgeGripFlags);
  return qorEditProfileGripData(data);
}

Kymo::ErrorStatus QorGripDimSetValueInPlaceEditWallModifierLocationNew::setValue(KyDbEntity* entity,
                                                                                 double value)
{
  auto* location = QorGripInPlaceEditWallModifierLocation::cast(grip());
  if (!entity || !location)
    return Kymo::eInvalidInput;
  return location->setLocationValue(entity, value, false);
}

// A change within the point tolerance is refused with eInvalidInput instead of being applied as no
// move.
Kymo::ErrorStatus
QorGripDimSetValueInPlaceEditWallModifierLocationDelta::setValue(KyDbEntity* entity, double value)
{
  auto* location = QorGripInPlaceEditWallModifierLocation::cast(grip());
  if (!entity || std::abs(value) <= KyGeContext::gTol.equalPoint() || !location)
    return Kymo::eInvalidInput;
  return location->setLocationValue(entity, value, true);
}

// ---- the factory ----

namespace {

/// Places a grip that runs along the modifier's face, pointing along `x`.
void placeFaceGrip(QorGrip& grip, const QorGripFactoryInPlaceEditWallModifierTData& data,
                   const KyGePoint2d& at, const KyGeVector3d& x)
{
  // Crossing the profile's normal with x keeps the grip's axes right-handed in the profile's
  // plane, whichever way x points. `at` is in profile coordinates, while `x` must already be in
  // the world.
  const KyGeVector3d y = data.zAxis.crossProduct(x);
  grip.setGripPoint(data.world(at));
  grip.setXAxis(x);
  grip.setYAxis(y);
  grip.setWorkingPlane(std::make_shared<QorWorkingPlaneUCS>(grip.gripPoint(), x, y));
}

/// The face's direction at the distance along it, in the world.
KyGeVector3d faceAxis(const QorGripFactoryInPlaceEditWallModifierTData& data,
                      const QorInPlaceModifierGripRecord& record, double along)
{
  // The direction is transformed as a vector, so the profile's origin has no part in it; it is
  // made unit length again afterwards.
  const KyGeVector2d direction = record.faceDirection(along);
  return KyGeVector3d(direction.x, direction.y, 0.0).transformBy(data.profileToWorld).normal();
}

/// Keeps the grip on the face between the distances along it: on the
/// segment of a straight face, on the arc of a curved one.
void constrainAlongFace(const QorGripFactoryInPlaceEditWallModifierTData& data,
                        const QorInPlaceModifierGripRecord& record, double low, double high,
                        QorGrip& grip)
{
  // Two points settle a straight range, but an arc needs a third. The point halfway between the
  // distances lies on the wanted stretch and tells it from the rest of the circle.
  const KyGePoint3d from = data.world(record.facePoint(low)),
                    to = data.world(record.facePoint(high));
  if (data.straight)
    grip.setConstraint(
        std::make_shared<QorGripConstrainToLineSegment>(&grip, from, to, data.zAxis));
  else
    grip.setConstraint(std::make_shared<QorGripConstrainToCircleSegment>(
        &grip, from, data.world(record.facePoint((low + high) / 2)), to));
}

/// A length from `from` to the grip, measured across `y`: the new value and
/// the change while the grip stands off it, the new value alone on it.
template <class New, class Delta>
void giveLengthDimensions(QorGrip& grip, const KyGePoint3d& from, const KyGeVector3d& y,
                          const KyGeVector3d& normal, const KyGeVector3d& positive,
                          const KyGeVector3d& viewDirection)
{
  // Both kinds of dimension take the same setter for a new value; only the one for a grip away
  // from `from` gets a setter for the change as well. The finished dimension then belongs to the
  // grip.
  auto setNew = std::make_shared<New>(&grip);
  std::unique_ptr<QorGripDimensionsLength> length;
  if (grip.gripPoint().isEqualTo(from))
    length = std::make_unique<QorGripDimensionsLength>(&grip, setNew, from, y, normal,
                                                       viewDirection, 0.0, 0u, 3u);
  else
    length = std::make_unique<QorGripDimensionsLengthDelta>(
        &grip, setNew, std::make_shared<Delta>(&grip), from, y, normal, viewDirection, 0.0, false);
  length->setPositiveDirection(positive);
  grip.setDimensions(std::move(length));
}

/// The bottom (kind 0) and top elevation grips of the record, moving up and
/// down from the face's middle.
void addElevationGrips(QorGripFactory& factory, KyDbEntity* entity,
                       const QorGripFactoryInPlaceEditWallModifierTData& data,
                       const QorInPlaceModifierGripRecord& record, const KyGeVector3d& along,
                       const KyGeVector3d& viewDirection, QorGripPointArray2& grips)
{
  using Elevation = QorGripInPlaceEditWallModifierElevation;
  if (!factory.isGripEnabled(Elevation::desc()))
    return;
  // The middle of the modifier in the profile's plane; each grip is raised from it along the
  // wall's normal by its own height.
  const KyGePoint3d base = data.world(record.middle);
  for (int kind = 0; kind < 2; ++kind) {
    auto grip = std::make_shared<Elevation>(&factory, entity, kind);
    // The bottom grip's x axis points up and the top one's down, towards each other when the top
    // is above. The normal given to the dimension turns with it, while `along` and the positive
    // direction are the same for both.
    const KyGeVector3d x = kind == 0 ? data.wallZ : -data.wallZ;
    grip->setGripPoint(base + data.wallZ * record.heights[kind]);
    grip->setXAxis(x);
    grip->setYAxis(along);
    grip->setWorkingPlane(
        std::make_shared<QorWorkingPlaneUCS>(grip->gripPoint(), data.wallZ, data.wallX));
    grip->setConstraint(std::make_shared<QorGripConstrainToPlane>(grip.get(), data.wallZ, along));
    // The dimension starts at the reference level and counts upwards as positive, so it measures
    // the offset that its setters take. With offset 0 the grip stands on that level and only a new
    // value can be typed.
    giveLengthDimensions<QorGripDimSetValueInPlaceEditWallModifierElevationNew,
                         QorGripDimSetValueInPlaceEditWallModifierElevationDelta>(
        *grip, base + data.wallZ * record.references[kind], along, x.crossProduct(along),
        data.wallZ, viewDirection);
    grips.push_back(std::move(grip));
  }
}

} // namespace

QorGripFactoryInPlaceEditWallModifier::QorGripFactoryInPlaceEditWallModifier()
    : QorGripFactory(qorEdifexAppName(), QorDbEditInPlaceProfile::desc(), false)
{
  setEditState(std::make_unique<QorEditStateInPlaceEditWallModifier>());
}

// For each record the grips are added in a fixed order: outline vertices, outline edges, start,
// end, bottom, top, location. A class that is not enabled is left out without disturbing the
// others. If `init` fails, no grip has been added.
Kymo::ErrorStatus QorGripFactoryInPlaceEditWallModifier::createGrips(
    KyDbEntity* entity, double, const KyGeVector3d& viewDirection, QorGripPointArray2& grips)
{
  if (!QorDbEditInPlaceProfile::cast(entity))
    return Kymo::eWrongObjectType;
  QorGripFactoryInPlaceEditWallModifierTData data;
  if (auto es = data.init(entity); es != Kymo::eOk)
    return es;
  // The list may already hold grips from before this call; the numbering below starts after them.
  const std::size_t first = grips.size();
  for (const QorInPlaceModifierGripRecord& record : data.records) {
    const auto setIndex = [](QorGripInPlaceEditWallModifierVertex& grip, int index) {
      grip.profileGripIndex = index;
    };
    qorMakeProfilePlaneGrips<QorGripInPlaceEditWallModifierVertex>(
        *this, entity, data, record.places.vertexPoints, record.places.vertexIndices, grips,
        setIndex);
    qorMakeProfilePlaneGrips<QorGripInPlaceEditWallModifierEdge>(
        *this, entity, data, record.places.edgePoints, record.places.edgeIndices, grips, setIndex);
    // The direction at the modifier's middle serves the elevation and location grips. The end
    // grips take the direction at their own place, which differs on a curved face.
    const KyGeVector3d x = faceAxis(data, record, (record.startAt + record.endAt) / 2);
    using Vertex = QorGripInPlaceEditWallModifierVertex;
    if (isGripEnabled(Vertex::desc())) {
      auto start = std::make_shared<Vertex>(this, entity, Vertex::kStart);
      // Negated so that the start grip points away from the modifier, as the end grip does on the
      // other side.
      placeFaceGrip(*start, data, record.start, -faceAxis(data, record, record.startAt));
      constrainEndGrip(data, record, record.startAt, record.endAt, *start);
      grips.push_back(std::move(start));
      auto end = std::make_shared<Vertex>(this, entity, Vertex::kEnd);
      placeFaceGrip(*end, data, record.end, faceAxis(data, record, record.endAt));
      constrainEndGrip(data, record, record.endAt, record.startAt, *end);
      grips.push_back(std::move(end));
    }
    addElevationGrips(*this, entity, data, record, x, viewDirection, grips);
    if (isGripEnabled(QorGripInPlaceEditWallModifierLocation::desc())) {
      auto location = std::make_shared<QorGripInPlaceEditWallModifierLocation>(this, entity);
      placeFaceGrip(*location, data, record.middle, x);
      constrainMoveGrip(data, record, *location);
      // Along a curved wall a typed location would not say where it measures from.
      if (data.straight) {
        // The face may run against the baseline, so its start is not always at the wall's start.
        // The nearer of its two ends is taken, since `setLocationValue` counts typed distances
        // from the baseline's start.
        const KyGePoint3d first = data.world(record.faceStart), last = data.world(record.faceEnd);
        const KyGePoint3d from =
            first.distanceTo(data.wallStart) <= last.distanceTo(data.wallStart) ? first : last;
        const KyGeVector3d y = data.wallZ.crossProduct(data.wallX);
        giveLengthDimensions<QorGripDimSetValueInPlaceEditWallModifierLocationNew,
                             QorGripDimSetValueInPlaceEditWallModifierLocationDelta>(
            *location, from, y, data.wallZ, data.wallX, viewDirection);
      }
      grips.push_back(std::move(location));
    }
    // Each grip of this record finds its modifier again through these.
    for (std::size_t i = first; i < grips.size(); ++i)
      if (auto* made = QorGripInPlaceEditWallModifier::cast(grips[i].get());
          made && made->recordNumber < 0) {
        // A negative record number marks a grip not yet filled in. Entry numbers begin at 0, so
        // the grips of earlier records are passed over when the loop runs again for the next one.
        made->componentIndex = data.componentIndex;
        made->recordNumber = record.record;
        made->wallIndex = record.wallIndex;
        made->wallId = data.wallId;
        made->editorId = data.editorId;
      }
  }
  return Kymo::eOk;
}

// Location grips dragged together are applied as one change. A drag copy shows only the modifiers
// in the list it is given, so moves applied one by one would leave just the last one displaced.
Kymo::ErrorStatus QorGripFactoryInPlaceEditWallModifier::moveGripPointsAt(
    KyDbEntity* entity, const std::vector<void*>& appData, const KyGeVector3d& offset)
{
  std::vector<QorGripInPlaceEditWallModifierLocation*> locations;
  for (void* data : appData)
    if (auto* location = QorGripInPlaceEditWallModifierLocation::cast(static_cast<QorGrip*>(data)))
      locations.push_back(location);
  // One grip alone, or a selection with other kinds in it, goes the usual way of the base factory.
  if (appData.size() > 1 && locations.size() == appData.size())
    return moveLocationGrips(entity, locations, offset);
  return QorGripFactory::moveGripPointsAt(entity, appData, offset);
}

Kymo::ErrorStatus QorGripFactoryInPlaceEditWallModifier::moveLocationGrips(
    KyDbEntity* entity, const std::vector<QorGripInPlaceEditWallModifierLocation*>& grips,
    const KyGeVector3d& offset)
{
  if (offset.isZeroLength())
    return Kymo::eOk;
  if (!entity)
    return Kymo::eWrongObjectType;
  const auto* edit = QorDbEditInPlaceProfile::cast(entity);
  if (!edit || !edit->profile())
    return Kymo::eInvalidInput;
  if (grips.empty())
    return Kymo::eOk;
  // All anchors are worked out before the first is applied, so a grip whose modifier cannot be
  // found stops the move with the wall still unchanged.
  std::vector<QorModifierChange> changes;
  for (const QorGripInPlaceEditWallModifierLocation* grip : grips) {
    QorModifierChange change;
    change.record = grip->recordNumber;
    if (auto es = grip->movedAnchor(offset, change.modifier, change.wallIndex); es != Kymo::eOk)
      return es;
    changes.push_back(std::move(change));
  }
  // The first grip acts for all: its wall, editor and component are used, and the others add only
  // their record and wall index. The grips must therefore belong to the same profile, as those of
  // one `createGrips` call do.
  return grips.front()->applyChanges(entity, changes);
}

// An end can move from its side of the face up to the other end. On a 1000 long face with ends at
// 200 and 250, the start grip ranges over 0 to 250 and the end grip over 200 to 1000. Letting go
// right on the other end is refused in `moveModifierEnd`.
void QorGripFactoryInPlaceEditWallModifier::constrainEndGrip(
    const QorGripFactoryInPlaceEditWallModifierTData& data,
    const QorInPlaceModifierGripRecord& record, double moved, double other, QorGrip& grip)
{
  // The side is the moved end's own, so a start at the face's very start
  // keeps to the start's side too.
  if (moved <= other)
    constrainAlongFace(data, record, 0.0, other, grip);
  else
    constrainAlongFace(data, record, other, record.faceLength, grip);
}

void QorGripFactoryInPlaceEditWallModifier::constrainMoveGrip(
    const QorGripFactoryInPlaceEditWallModifierTData& data,
    const QorInPlaceModifierGripRecord& record, QorGrip& grip)
{
  // The middle stays half the modifier's length inside each end of the face.
  const double middle = (record.startAt + record.endAt) / 2;
  // With ends at 200 and 300 on a 1000 long face the middle is 250, so it may move between 50 and
  // 950. A middle lying before the face's start gets 0 as its low limit instead.
  const double low = middle > 0.0 ? middle - record.startAt : 0.0;
  const double high =
      middle < record.faceLength ? record.faceLength - (record.endAt - middle) : record.faceLength;
  constrainAlongFace(data, record, low, high, grip);
}

// The shared modifier grip class is not listed, as no grip is made of it directly; the list holds
// the four classes `createGrips` makes, after those of the base factory.
void QorGripFactoryInPlaceEditWallModifier::getGripClasses(
    std::vector<const KyRxClass*>& classes) const
{
  QorGripFactory::getGripClasses(classes);
  classes.push_back(QorGripInPlaceEditWallModifierEdge::desc());
  classes.push_back(QorGripInPlaceEditWallModifierElevation::desc());
  classes.push_back(QorGripInPlaceEditWallModifierLocation::desc());
  classes.push_back(QorGripInPlaceEditWallModifierVertex::desc());
}
