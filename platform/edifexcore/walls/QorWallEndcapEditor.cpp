// QorWallEndcapEditor.cpp - the endcap editor: a working copy of the edited
// endcap style takes every change of the outlines shown in place at the
// wall's end; a save hands the copy's outlines to the edited style or to a
// new one.
#include <algorithm>
#include <cmath>

#include "KyDbObject.h"
#include "KyGeLineSeg2d.h"
#include "KyRxClass.h"
#include "QorClassInfoRecord.h"
#include "QorDbAnchorOpeningBaseToWall.h"
#include "QorDbGeo.h"
#include "QorDbWall.h"
#include "QorDbWallStyle.h"
#include "QorEdifexClassDefs.h"
#include "QorEdifexCoreApp.h"
#include "QorEdifexStyles.h"
#include "QorGePolyline2d.h"
#include "QorGeProfile.h"
#include "QorGeRing.h"
#include "QorGeSegment2d.h"
#include "QorWallEditors.h"
#include "QorWallEndcaps.h"
#include "QorWallOpenings.h"
#include "QorWallPlan.h"

// Edits an endcap in place without touching the edited style until a save. createComponents copies
// that style into a working style and makes one component for each outline in the copy; each
// component shows its outline as a closed profile ring in the frame of the wall's end or jamb.
// Changes travel back through handOutline, which recovers the outline from the ring by its segment
// markers and stores it in the working style under the wall component's index. onSave and
// onSavedAs read the working style and not the profiles, so the outlines must have been handed
// over before either runs.
KYRX_DEFINE_MEMBERS(QorEditStateInPlaceEditWallEndcap, QorEditStateInPlaceEdit, 0,
                    []() -> KyRxObject* { return new QorEditStateInPlaceEditWallEndcap; })
QOR_CLASS_INFO(QorEditStateInPlaceEditWallEndcap, QorEditStateInPlaceEdit, gQorEdifexCoreModule, -1,
               -1);
// The parent registered here is QorInplaceEditorComponent, not the template the class derives
// from, because that template declares no runtime class of its own. The level is kCurrentVersion
// since this class files its own field, the wall component index.
KYRX_DEFINE_MEMBERS(QorWallEndcapEditorComponent, QorInplaceEditorComponent,
                    QorWallEndcapEditorComponent::kCurrentVersion,
                    []() -> KyRxObject* { return new QorWallEndcapEditorComponent; })
QOR_CLASS_INFO(QorWallEndcapEditorComponent, QorInplaceEditorComponent, gQorEdifexCoreModule, -1,
               -1);
KYRX_DEFINE_MEMBERS(QorImpWallEndcapEditor, QorImpInplaceEditor, 0,
                    []() -> KyRxObject* { return new QorImpWallEndcapEditor; })
QOR_CLASS_INFO(QorImpWallEndcapEditor, QorImpInplaceEditor, gQorEdifexCoreModule, -1, -1);

namespace {

/// How far behind the cap's line the closing segments run, beside what the
/// outline itself reaches back: a share of the outline's chord.
constexpr double kClosingDepthShare = 0.25;

// Takes ownership of the curve. The marker is what later tells the outline (nonzero) from the
// closing segments (0), so a segment added to an edit ring needs the right one.
std::unique_ptr<QorGeCompSegment> markedSegment(std::unique_ptr<KyGeCurve2d> curve, int marker,
                                                bool visible)
{
  auto segment = std::make_unique<QorGeCompSegment>(std::move(curve));
  segment->setMarker(marker);
  segment->setVisible(visible);
  return segment;
}

// The components and the implementation hold no endcap data themselves; side, opening and style
// ids are read from the owning record through here. Null for a null editor or an owner of another
// class, which callers answer with eInvalidInput.
QorDbWallEndcapEditor* endcapRecordOf(const QorImpInplaceEditor* editor)
{
  return editor ? QorDbWallEndcapEditor::cast(editor->ownerObject()) : nullptr;
}

/// Where on the baseline the edge `side` of the opening stands, and whether
/// the piece of wall it caps goes on forward there; false for no such edge.
bool openingEdgePlace(const QorDbWall& wall, KyDbObjectId openingId, int side, double& along,
                      bool& forward)
{
  // Only the first two edge codes are jambs with a place along the baseline; the sill and the head
  // share the opening's whole span, so they are turned away.
  if (side != kQorOpeningFirstEdge && side != kQorOpeningFirstEdge + 1)
    return false;
  for (const QorWallOpeningSpan& span : qorWallOpeningSpans(wall))
    if (span.openingId == openingId) {
      // For an opening spanning 1000 to 1900 along the baseline, the first edge gives 1000 with
      // forward true, the next one 1900 with forward false.
      forward = side == kQorOpeningFirstEdge;
      along = forward ? span.start : span.end;
      return true;
    }
  return false;
}

/// The frame of the capped wall component's outline at the edited end: a
/// wall's end (side 0 or 1) or an opening's jamb (2 or 3).
bool endcapComponentFrame(const QorDbWall& wall, const QorDbEndcapStyle& style,
                          const QorDbWallEndcapEditor& record, int componentIndex,
                          KyGeMatrix3d& frame)
{
  // The wall style may fail to open; the bands are then asked for without one instead of giving
  // up.
  KyDbOpenGuard<QorDbWallStyle> wallStyle(wall.styleId(), KyDbOpenMode::eForRead);
  const std::vector<QorWallBand> bands = qorWallBands(wall, wallStyle ? wallStyle.get() : nullptr);
  // A band with a negative component number belongs to no style component; it stands in for index
  // 0, so that an endcap's first component still finds a place on such a wall.
  const auto band = std::ranges::find_if(bands, [&](const QorWallBand& b) {
    return b.component == componentIndex || (b.component < 0 && componentIndex == 0);
  });
  if (band == bands.end())
    return false;
  // The frame is set back into the wall by as much as the style reaches plus its offset, both
  // taken from the working style passed in.
  const double inward = qorEndcapStyleReach(style) + style.offset();
  if (record.side() <= kQorWallEnd) {
    frame = qorWallEndcapFrame(wall.baselineGeometry(), *band, record.side(), inward);
    return true;
  }
  double along = 0.0;
  bool forward = true;
  if (!openingEdgePlace(wall, record.openingId(), record.side(), along, forward))
    return false;
  // The set-back points away from the opening on both jambs: with inward 50 and an opening from
  // 1000 to 1900, the frames stand at 950 and 1950.
  frame = qorWallEndcapFrameAt(wall.baselineGeometry(), *band,
                               forward ? along - inward : along + inward, forward);
  return true;
}

/// The opening endcap style the endcap at the jamb comes from: the one the
/// opening takes, when its slot of that jamb names the edited style (and no
/// endcap of the opening's own stands in its place); null otherwise.
KyDbObjectId jambOpeningEndcapStyle(const QorDbWall& wall, const QorDbWallEndcapEditor& record)
{
  // Negative when the side is no jamb of the opening, which ends in a null id below.
  const int jamb = qorOpeningSideJamb(record.openingId(), record.side());
  KyDbOpenGuard<QorDbWallStyle> wallStyle(wall.styleId(), KyDbOpenMode::eForRead);
  const QorDbWallStyle* style = wallStyle ? wallStyle.get() : nullptr;
  const KyDbObjectId oesId = qorOpeningEndcapStyleIn(style, record.openingId());
  KyDbOpenGuard<QorDbOpeningEndcapStyle> oes(oesId, KyDbOpenMode::eForRead);
  if (jamb < 0 || !oes)
    return {};
  // Two conditions must hold: the slot names the style being edited, and the style in force at the
  // jamb is that same one. If an endcap of the opening's own were in force, a save through the
  // opening endcap style would change something the user does not see there.
  const KyDbObjectId slot = jamb == 0 ? oes->endcapStyleId1() : oes->endcapStyleId2();
  return slot == record.endcapStyleId() &&
                 qorOpeningJambEndcapStyle(style, record.openingId(), jamb) == slot
             ? oesId
             : KyDbObjectId();
}

/// The opening's anchor names the opening endcap style as its own.
Kymo::ErrorStatus nameOpeningEndcapStyle(KyDbObjectId openingId, KyDbObjectId oesId)
{
  KyDbOpenGuard<QorDbGeo> opening(openingId, KyDbOpenMode::eForWrite);
  if (!opening)
    return opening.status();
  KyDbOpenGuard<QorDbAnchorOpeningBaseToWall> anchor(opening->anchorId(), KyDbOpenMode::eForWrite);
  if (!anchor)
    return anchor.status();
  if (auto es = anchor->setOpeningEndcapStyleId(oesId); es != Kymo::eOk)
    return es;
  // The relation graph takes the new style reference when the opening closes.
  opening->setReferencesChanged();
  return Kymo::eOk;
}

/// The opening endcap style's slot of each side code takes the endcap style:
/// the jambs' slots as the jambs show at the opening, then the sill's and the head's.
Kymo::ErrorStatus nameStyleAtSides(QorDbOpeningEndcapStyle& oes, KyDbObjectId openingId,
                                   const std::set<int>& sides, KyDbObjectId styleId)
{
  // An empty set changes nothing and gives eOk. The sides go in ascending order and the first
  // failure ends the loop, with the slots before it already set.
  for (const int side : sides) {
    const int jamb = qorOpeningSideJamb(openingId, side);
    // A jamb's slot comes from qorOpeningSideJamb, since which slot shows at which jamb depends on
    // the opening. Other sides count from the first edge: with edges numbered from 2, side 4 gives
    // slot 2 (setEndcapStyleId3) and side 5 gives slot 3 (setEndcapStyleId4).
    const int slot = jamb >= 0 ? jamb : side - kQorOpeningFirstEdge;
    using Setter = Kymo::ErrorStatus (QorDbOpeningEndcapStyle::*)(KyDbObjectId);
    static constexpr Setter kSlotSetters[] = {
        &QorDbOpeningEndcapStyle::setEndcapStyleId1, &QorDbOpeningEndcapStyle::setEndcapStyleId2,
        &QorDbOpeningEndcapStyle::setEndcapStyleId3, &QorDbOpeningEndcapStyle::setEndcapStyleId4};
    if (slot < 0 || slot >= int(std::size(kSlotSetters)))
      return Kymo::eInvalidInput;
    const Kymo::ErrorStatus es = (oes.*kSlotSetters[slot])(styleId);
    if (es != Kymo::eOk)
      return es;
  }
  return Kymo::eOk;
}

/// Runs the change on the editor's working style, open for write.
template <class Change>
Kymo::ErrorStatus changeWorkingStyle(const QorDbWallEndcapEditor& record, Change change)
{
  // The style is open only while the change runs, so the change must not keep the reference. The
  // change's own status is returned, or the open status when the style cannot be opened.
  KyDbOpenGuard<QorDbEndcapStyle> working(record.workingEndcapStyleId(), KyDbOpenMode::eForWrite);
  return working ? change(*working) : working.status();
}

/// The target style's outlines and offset become those of the working style.
Kymo::ErrorStatus takeWorkingOutlines(KyDbObjectId workingId, KyDbObjectId targetId)
{
  // Must come before the target is emptied: with one style as both source and target, the outlines
  // to copy would be the ones removed.
  if (workingId == targetId)
    return Kymo::eOk;
  KyDbOpenGuard<QorDbEndcapStyle> working(workingId, KyDbOpenMode::eForRead);
  KyDbOpenGuard<QorDbEndcapStyle> target(targetId, KyDbOpenMode::eForWrite);
  if (!working || !target)
    return working ? target.status() : working.status();
  // Removing from the end keeps the remaining positions valid and ends at once for a target with
  // no outlines.
  while (target->componentCount() > 0)
    if (auto es = target->removeComponent(target->componentCount() - 1); es != Kymo::eOk)
      return es;
  for (int j = 0; j < working->componentCount(); ++j) {
    // clone gives a plain KyRxObject, so for a moment two pointers name one object: the cast
    // result takes ownership and copy lets go of it, but only when the cast succeeded. Otherwise
    // copy still deletes the clone.
    std::unique_ptr<KyRxObject> copy(working->componentAt(j)->clone());
    std::unique_ptr<QorGePolyline2d> outline(QorGePolyline2d::cast(copy.get()));
    if (outline)
      copy.release();
    // The component index goes along with the outline, because outlines are matched to wall
    // components by that index and not by their position in the style.
    if (auto es = target->addComponent(std::move(outline), working->componentIndexAt(j));
        es != Kymo::eOk)
      return es;
  }
  return target->setOffset(working->offset());
}

/// An endcap of an opening endcap style saved as a new endcap style: the
/// chosen sides of the opening endcap style the opening takes (target 0,
/// the wall style's) or of a copy of it under the new name that the
/// opening's anchor then names (target 1) take the new endcap style.
Kymo::ErrorStatus saveAsAtOpening(const QorDbWallEndcapEditor& record, const QorDbWall& wall,
                                  const QorWallEndcapEditorParams& asNew)
{
  // This id decides which style the slots are set in: with target 0 it stays the one the record
  // names, with target 1 cloneRecord overwrites it with the id of the copy.
  KyDbObjectId oesId = record.openingEndcapStyleId();
  if (asNew.targetFlag != 0) {
    QorDictOpeningEndcapStyle styles(wall.database());
    KyDbOpenGuard<QorDbOpeningEndcapStyle> source(oesId, KyDbOpenMode::eForRead);
    if (!source || !styles.isValid(false))
      return source ? Kymo::eInvalidInput : source.status();
    if (auto es = styles.cloneRecord(source.get(), asNew.newOpeningEndcapStyleName.c_str(), oesId);
        es != Kymo::eOk)
      return es;
    if (auto es = nameOpeningEndcapStyle(record.openingId(), oesId); es != Kymo::eOk)
      return es;
  }
  // Opened only after the block above has closed its read of the source. With target 1 this is the
  // new copy, so the source keeps its slots.
  KyDbOpenGuard<QorDbOpeningEndcapStyle> oes(oesId, KyDbOpenMode::eForWrite);
  return oes ? nameStyleAtSides(*oes, record.openingId(), asNew.sides, asNew.newEndcapStyleId)
             : oes.status();
}

/// The wall's end takes the style as an override, in place of one it has.
Kymo::ErrorStatus nameStyleAtWallEnd(QorDbWall& wall, int side, KyDbObjectId styleId)
{
  for (int i = 0; i < wall.overrides().count(); ++i) {
    // Worked on as a copy and put back through setOverride, so the override's other values stay as
    // they were. The first endcap override at this end is the one changed; a new one is added only
    // when there is none.
    QorWallComponentOverride held = *wall.overrides().at(i);
    if (held.kind == QorWallComponentOverride::kEndcap && held.end == side) {
      held.endcapStyleId = styleId;
      return wall.setOverride(i, held);
    }
  }
  QorWallComponentOverride added;
  added.kind = QorWallComponentOverride::kEndcap;
  added.end = side;
  added.endcapStyleId = styleId;
  return wall.addOverride(added);
}

} // namespace

std::unique_ptr<QorGeProfile> qorEndcapEditProfile(const QorGePolyline2d& outline)
{
  // An outline without segments has no ends to close between; callers turn the null into
  // eInvalidInput.
  if (outline.numSegments() == 0)
    return nullptr;
  auto ring = std::make_unique<QorGeRing>();
  for (int s = 0; s < outline.numSegments(); ++s) {
    const QorGeSegment2d* segment = outline.segmentAt(s);
    // The curve is copied, so edits of the profile do not reach the style's outline directly.
    // Visibility goes along, so hidden edges are still hidden when the outline is read back.
    ring->addSegment(markedSegment(
        segment->copyCurve(), QorWallEndcapEditorComponent::kOutlineMarker, segment->isVisible()));
  }
  KyGePoint2d upperLeft, lowerRight;
  outline.getExtents(upperLeft, lowerRight);
  const KyGePoint2d start = outline.startPoint(), end = outline.endPoint();
  // With start (0, 0), end (0, 8) and nothing behind x = 0, back is 0 - 0.25 * 8 = -2; an outline
  // reaching back to x = -1 gives -3. The lower bound of 1.0 on the chord keeps the closing line
  // at least 0.25 behind even when start and end coincide.
  const double back =
      std::min(0.0, upperLeft.x) - kClosingDepthShare * std::max(start.distanceTo(end), 1.0);
  // Runs on from the outline's end to its start, so the ring closes in one direction: in the same
  // example (0, 8), (-2, 8), (-2, 0), (0, 0).
  const KyGePoint2d corners[] = {end, {back, end.y}, {back, start.y}, start};
  for (int i = 0; i + 1 < 4; ++i)
    ring->addSegment(
        markedSegment(std::make_unique<KyGeLineSeg2d>(corners[i], corners[i + 1]), 0, true));
  auto profile = std::make_unique<QorGeProfile>();
  if (profile->addRing(std::move(ring)) != Kymo::eOk)
    return nullptr;
  return profile;
}

std::unique_ptr<QorGePolyline2d> qorEndcapOutlineOfProfile(const QorGeProfile& profile)
{
  // Only ring 0 holds the outline; further rings are ignored, and a profile without rings gives
  // null.
  const QorGeRing* ring = profile.ringAt(0);
  return ring ? qorMarkedOutlineOfRing(*ring) : nullptr;
}

std::unique_ptr<QorGePolyline2d> qorMarkedOutlineOfRing(const QorGeRing& held)
{
  const QorGeRing* ring = &held;
  const int count = ring->numSegments();
  // Indices wrap both ways: with 5 segments, -1 reads segment 4 and 5 reads segment 0. A segment
  // that is no QorGeCompSegment carries no marker and counts as a closing one.
  const auto markerAt = [&](int i) {
    const auto* segment = QorGeCompSegment::cast(ring->segmentAt((i % count + count) % count));
    return segment ? segment->marker() : 0;
  };
  // The outline may begin anywhere in the ring, so its start is where a marked segment follows an
  // unmarked one. Markers 1 1 0 0 0 give 0, since segment 4 comes before segment 0; markers 1 0 0
  // 0 1 give 4. A ring marked all round or not at all has no such place.
  int first = -1;
  for (int i = 0; i < count && first < 0; ++i)
    if (markerAt(i) != 0 && markerAt(i - 1) == 0)
      first = i;
  if (first < 0)
    return nullptr;
  auto outline = std::make_unique<QorGePolyline2d>();
  // From 4 in the ring 1 0 0 0 1 this takes segments 4 and 0 and stops at 1. Only the first marked
  // run is taken; the markers themselves are left behind with the ring.
  for (int i = first; i < first + count && markerAt(i) != 0; ++i) {
    const QorGeSegment2d* segment = ring->segmentAt(i % count);
    auto copy = std::make_unique<QorGeSegment2d>(segment->copyCurve());
    copy->setVisible(segment->isVisible());
    outline->addSegment(std::move(copy));
  }
  return outline;
}

// ---------------------------------------------------------- component

Kymo::ErrorStatus QorWallEndcapEditorComponent::createEditEntity()
{
  // Needs the working style already named in the record, which createComponents sees to before it
  // adds any component.
  const auto* wall = QorDbWall::cast(editedObject());
  const QorDbWallEndcapEditor* record = endcapRecordOf(editor());
  if (!wall || !record)
    return Kymo::eInvalidInput;
  KyDbOpenGuard<QorDbEndcapStyle> working(record->workingEndcapStyleId(), KyDbOpenMode::eForRead);
  // The position in the style and the wall component index are different numbers: in a style with
  // outlines for components 0 and 2, component 2 stands at position 1.
  const int position = working ? working->findComponent(wallComponentIndex()) : -1;
  KyGeMatrix3d frame;
  if (position < 0 || !endcapComponentFrame(*wall, *working, *record, wallComponentIndex(), frame))
    return Kymo::eInvalidInput;
  std::unique_ptr<QorGeProfile> shown = qorEndcapEditProfile(*working->componentAt(position));
  if (!shown)
    return Kymo::eInvalidInput;
  KyDbObjectId id;
  if (auto es = qorCreateEditInPlaceProfile(shown.get(), wall->database(), frame, id);
      es != Kymo::eOk)
    return es;
  // A display setting only: failing to open the new profile here does not fail the edit.
  if (KyDbOpenGuard<QorDbEditInPlaceProfile> profile(id, KyDbOpenMode::eForWrite); profile)
    profile->data()->setShowInsertionPoint(false);
  // From here on the profile is found through objectId(), which the hand-over, the replacement and
  // the removal all rely on.
  return setObjectId(id);
}

Kymo::ErrorStatus QorWallEndcapEditorComponent::onEditEntityModified()
{
  KyDbOpenGuard<QorDbEditInPlaceProfile> profile(objectId(), KyDbOpenMode::eForRead);
  if (!profile || !profile->profile())
    return Kymo::eInvalidInput;
  // Each sample of a drag would copy the whole outline: it waits.
  if (profile->movedByGripsOnly())
    return Kymo::eOk;
  // handOutline opens the same profile for itself, so this guard gives it up first.
  profile.close();
  return handOutline();
}

Kymo::ErrorStatus QorWallEndcapEditorComponent::saveAs(const QorInplaceEditingParams* params)
{
  // Comes first, so that outlines still waiting from a grip drag are in the working style before
  // the parameters are applied.
  if (auto es = handOutline(); es != Kymo::eOk)
    return es;
  return applyParams(params);
}

Kymo::ErrorStatus QorWallEndcapEditorComponent::handOutline() const
{
  const QorDbWallEndcapEditor* record = endcapRecordOf(editor());
  KyDbOpenGuard<QorDbEditInPlaceProfile> profile(objectId(), KyDbOpenMode::eForRead);
  if (!record || !profile || !profile->profile())
    return Kymo::eInvalidInput;
  // Fails when no marked run is left in the ring; the working style then keeps its previous
  // outline.
  std::unique_ptr<QorGePolyline2d> outline = qorEndcapOutlineOfProfile(*profile->profile());
  if (!outline)
    return Kymo::eInvalidInput;
  // The profile stays open for read while the working style is written; they are separate objects.
  // The outline is moved into the style, and eInvalidIndex means the style no longer has one for
  // this wall component.
  return changeWorkingStyle(*record, [&](QorDbEndcapStyle& working) {
    const int position = working.findComponent(wallComponentIndex());
    return position < 0 ? Kymo::eInvalidIndex
                        : working.setComponentAt(position, std::move(outline));
  });
}

// ------------------------------------------------------------- editor

Kymo::ErrorStatus QorImpWallEndcapEditor::copyFrom(const KyRxObject* other)
{
  if (!QorImpWallEndcapEditor::cast(other))
    return Kymo::eInvalidInput;
  return QorImpInplaceEditor::copyFrom(other);
}

Kymo::ErrorStatus QorImpWallEndcapEditor::createComponents()
{
  QorDbWallEndcapEditor* record = endcapRecordOf(this);
  const auto* wall = QorDbWall::cast(openedEditedObject());
  double along = 0.0;
  bool forward = true;
  // A wall's end, or a jamb: a sill or head shows no endcap in plan to edit.
  if (!record || !wall ||
      (record->side() > kQorWallEnd &&
       !openingEdgePlace(*wall, record->openingId(), record->side(), along, forward)))
    return Kymo::eInvalidInput;
  // Settled now because onSavedAs later branches on it: a null id sends the save to the wall or
  // its style, any other to the opening endcap style.
  if (record->side() > kQorWallEnd)
    if (auto es = record->setOpeningEndcapStyleId(jambOpeningEndcapStyle(*wall, *record));
        es != Kymo::eOk)
      return es;
  // The dictionary is that of the edited style's own database, so the working copy is made beside
  // the original.
  QorDictEndcapStyle styles(record->endcapStyleId().database());
  KyDbObjectId workingId;
  if (!styles.isValid(false) || record->endcapStyleId().isNull())
    return Kymo::eInvalidInput;
  if (auto es = qorCopyRecordAsCopy(record->endcapStyleId(), styles, workingId); es != Kymo::eOk)
    return es;
  // Recorded before the outlines are checked, so the record knows of the copy even when a later
  // step fails.
  if (auto es = record->setWorkingEndcapStyleId(workingId); es != Kymo::eOk)
    return es;
  KyDbOpenGuard<QorDbEndcapStyle> working(workingId, KyDbOpenMode::eForRead);
  if (!working || working->componentCount() == 0)
    return Kymo::eInvalidInput;
  // Indices are read from the copy, not from the edited style, since it is the copy that every
  // later findComponent searches.
  for (int j = 0; j < working->componentCount(); ++j) {
    auto component = std::make_unique<QorWallEndcapEditorComponent>();
    component->setWallComponentIndex(working->componentIndexAt(j));
    if (auto es = addComponent(std::move(component)); es != Kymo::eOk)
      return es;
  }
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpWallEndcapEditor::onSave()
{
  // Fails without an owning record. The edited style keeps its id, so whatever names it needs no
  // change.
  const QorDbWallEndcapEditor* record = endcapRecordOf(this);
  return record ? takeWorkingOutlines(record->workingEndcapStyleId(), record->endcapStyleId())
                : Kymo::eInvalidInput;
}

Kymo::ErrorStatus QorImpWallEndcapEditor::onSavedAs(const QorInplaceEditingParams* params)
{
  // The cast gives null for null parameters as well as for those of another editor, and both end
  // in eInvalidInput.
  const auto* asNew = dynamic_cast<const QorWallEndcapEditorParams*>(params);
  const QorDbWallEndcapEditor* record = endcapRecordOf(this);
  auto* wall = QorDbWall::cast(openedEditedObject());
  if (!asNew || !record || !wall || asNew->newEndcapStyleId.isNull())
    return Kymo::eInvalidInput;
  // The new style is filled before anything is made to name it, so a failure here leaves the wall,
  // its style and the opening as they were.
  if (auto es = takeWorkingOutlines(record->workingEndcapStyleId(), asNew->newEndcapStyleId);
      es != Kymo::eOk)
    return es;
  // Asked before the target flag, because the flag means something else at an opening: there 1
  // makes a new opening endcap style, at a wall's end it makes an override.
  if (record->comesFromOpeningEndcapStyle())
    return saveAsAtOpening(*record, *wall, *asNew);
  if (asNew->targetFlag != 0)
    return nameStyleAtWallEnd(*wall, record->side(), asNew->newEndcapStyleId);
  // Target 0 at a wall's end changes the shared wall style, so other walls of that style are
  // affected too.
  KyDbOpenGuard<QorDbWallStyle> style(wall->styleId(), KyDbOpenMode::eForWrite);
  return style ? style->setEndcapStyleId(asNew->newEndcapStyleId) : style.status();
}

// ------------------------------------------------------------- record

QorDbWallEndcapEditor::QorDbWallEndcapEditor()
{
  setImp(std::make_unique<QorImpWallEndcapEditor>());
}

QorWallEndcapEditorComponent* QorDbWallEndcapEditor::endcapComponentAt(int index) const
{
  return QorWallEndcapEditorComponent::cast(editor()->componentAt(index));
}

Kymo::ErrorStatus QorDbWallEndcapEditor::removeEndcapComponent(int index)
{
  QorWallEndcapEditorComponent* component = endcapComponentAt(index);
  if (!component)
    return Kymo::eInvalidIndex;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  // Read while the component still exists; it is taken out of the editor at the end.
  const int wallComponent = component->wallComponentIndex();
  if (auto es =
          changeWorkingStyle(*this,
                             [&](QorDbEndcapStyle& working) {
                               // The position is looked up at the moment of removal, because
                               // earlier removals shift it: with components 0, 2 and 5, taking out
                               // 2 moves 5 from position 2 to 1.
                               return working.removeComponent(working.findComponent(wallComponent));
                             });
      es != Kymo::eOk)
    return es;
  // The style is changed first, so a refusal there leaves profile and component in place. The
  // profile must go before the component, which holds its id.
  component->eraseEditEntity();
  return editor()->removeComponentAt(index);
}

Kymo::ErrorStatus
QorDbWallEndcapEditor::replaceEndcapComponent(int index, std::unique_ptr<QorGePolyline2d> outline)
{
  QorWallEndcapEditorComponent* component = endcapComponentAt(index);
  if (!component)
    return Kymo::eInvalidIndex;
  // Built before the outline is moved into the working style below, after which the pointer is
  // empty. A null outline and one without segments both stop here, with nothing changed.
  std::unique_ptr<QorGeProfile> shown = outline ? qorEndcapEditProfile(*outline) : nullptr;
  if (!shown)
    return Kymo::eInvalidInput;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  const int wallComponent = component->wallComponentIndex();
  if (auto es = changeWorkingStyle(*this,
                                   [&](QorDbEndcapStyle& working) {
                                     return working.setComponentAt(
                                         working.findComponent(wallComponent), std::move(outline));
                                   });
      es != Kymo::eOk)
    return es;
  // Reached only once the working style has accepted the outline. If the profile cannot be opened,
  // its status is returned while the style already holds the new outline.
  KyDbOpenGuard<QorDbEditInPlaceProfile> profile(component->objectId(), KyDbOpenMode::eForWrite);
  return profile ? profile->setProfile(shown.get()) : profile.status();
}
