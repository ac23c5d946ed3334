// QorWallModifierEdit.cpp - beginning, changing and ending the in-place edit
// of a wall's modifiers.
#include "QorWallModifierEdit.h"

#include <algorithm>
#include <limits>
#include <memory>

#include "EdifexApp.h"
#include "KyAfxWnd.h"
#include "KyDbPolyline.h"
#include "QorCoordSystems.h"
#include "QorDbWall.h"
#include "QorDbWallStyle.h"
#include "QorEdUtils.h"
#include "QorEditInPlaceProfile.h"
#include "QorGePolyline2d.h"
#include "QorGeProfile.h"
#include "QorGeRing.h"
#include "QorGeSegment2d.h"
#include "QorInplaceEditCommands.h"
#include "QorInplaceEditor.h"
#include "QorUiCmd.h"
#include "QorUiPrBase.h"
#include "QorUiPrEntity.h"
#include "QorUiWallModifierEditorCmdHandler.h"
#include "QorWallEditors.h"
#include "QorWallModProfile.h"
#include "QorWallModifierShape.h"
#include "QorWallPartStyles.h"

namespace {

constexpr unsigned kModEditPickWallText = 3520;
constexpr unsigned kModEditNoModifierText = 4245;
constexpr unsigned kModEditUneditableOneQuestion = 6796, kModEditUneditableSomeQuestion = 6795;
constexpr unsigned kModEditPickProfileText = 1861, kModEditPickPolylineText = 1862;
constexpr unsigned kModEditErasePolylineQuestion = 4374;
constexpr unsigned kModEditPickModifierText = 3519, kModEditPickCancelledText = 4228;
constexpr unsigned kModEditPickedElsewhereText = 4220, kModEditNoMarkerText = 4221;
constexpr unsigned kModEditNoModifierMarkerText = 4191;
constexpr unsigned kModEditPolylineClosedText = 4244, kModEditNoProfileText = 4219;
constexpr unsigned kModEditOtherFaceText = 4222;

/// What the two vertex loops say and do differently.
struct VertexLoop {
  // The messages for the two refusals of changeVertexAt: noMarker for its 0 and invalid for its
  // -1.
  unsigned prompt, noMarker, invalid;
  bool adds;
};
constexpr VertexLoop kAddVertexLoop{1856, 4217, 4218, true};
constexpr VertexLoop kRemoveVertexLoop{1857, 4223, 4224, false};

void highlightModifierEdit(KyDbObjectId id, int how)
{
  if (QorObjectHighlighter* highlighter = qorObjectHighlighter())
    highlighter->highlight(id, how);
}

/// The marker of a segment, 0 for one that carries none.
int markerOfSegment(const QorGeSegment2d* segment)
{
  // A plain segment does not cast to the marked kind and so counts as unmarked.
  const auto* marked = QorGeCompSegment::cast(segment);
  return marked ? marked->marker() : 0;
}

/// The picked point in the profile's plane.
KyGePoint2d inProfilePlane(const QorDbEditInPlaceProfile& profile, const KyGePoint3d& ucsPoint)
{
  KyGeMatrix3d ecs;
  profile.getEcs(ecs);
  const KyGePoint3d local = qorUcsToWorldPoint(ucsPoint).transformBy(ecs.inverse());
  return {local.x, local.y};
}

/// The marker of the profile's segment nearest the point; 0 for none.
int markerNearest(const QorGeProfile& profile, const KyGePoint2d& point)
{
  int ring = -1, segment = -1;
  double param = 0.0;
  profile.getClosestSegment(point, ring, segment, param);
  // A ring of -1 means that no segment was found, and the profile is then not asked for it.
  const QorGeRing* held = ring < 0 ? nullptr : profile.ringAt(ring);
  return held ? markerOfSegment(held->segmentAt(segment)) : 0;
}

/// The edit profile the user picks (or had selected) with its editor and wall.
bool pickModifierProfile(KyDbObjectId& profileId, KyDbObjectId& editorId, KyDbObjectId& wallId)
{
  QorUiPrEntitySetSingle pick(qorEdifexText(kModEditPickProfileText).c_str());
  pick.addClass(QorDbEditInPlaceProfile::desc(), 0);
  if (pick.acquire() != kQorPromptValue)
    return false;
  profileId = pick.objectId();
  // The ids may be partly set when this is false; use them after a true result.
  return qorFindInplaceEditorContaining(profileId, editorId) &&
         qorFindEditedObjectContaining(profileId, wallId);
}

/// The editor component showing the profile, and its index; null for none.
QorWallModifierEditorComponent* componentShowing(const QorDbWallModifierEditor& editor,
                                                 KyDbObjectId profileId, int& index)
{
  // The same index serves the general component list and modifierComponentAt. The returned pointer
  // belongs to the editor, so the caller has to keep the editor open while using it.
  const QorImpInplaceEditor& components = *editor.editor();
  for (index = 0; index < components.componentCount(); ++index)
    if (components.componentAt(index)->objectId() == profileId)
      return editor.modifierComponentAt(index);
  index = -1;
  return nullptr;
}

/// The number of the component's active entries.
int activeEntries(const QorWallModifierEditorComponent& component)
{
  int active = 0;
  // Entries taken off the edit stay in the list with the flag cleared, so entryCount() would count
  // too many.
  for (int i = 0; i < component.entryCount(); ++i)
    active += component.entryAt(i)->active ? 1 : 0;
  return active;
}

/// The profile shows what the component's entries now hold.
Kymo::ErrorStatus refreshModifierProfile(const QorWallModifierEditorComponent& component)
{
  // The outline is built anew from the entries before the profile is opened for write. When
  // nothing can be built, the profile keeps what it shows.
  const std::unique_ptr<QorGeProfile> shown = component.editProfile();
  KyDbOpenGuard<QorDbEditInPlaceProfile> profile(component.objectId(), KyDbOpenMode::eForWrite);
  if (!profile)
    return profile.status();
  return shown ? profile->setProfile(shown.get()) : Kymo::eInvalidInput;
}

/// The entry's working style takes the outline, drawn in plan.
Kymo::ErrorStatus replaceEntryOutline(const QorDbWall& wall,
                                      const QorWallModifierEditorEntry& entry,
                                      const std::vector<KyGePoint2d>& plan)
{
  KyDbOpenGuard<QorDbWallStyle> style(wall.styleId(), KyDbOpenMode::eForRead);
  const std::optional<QorWallModifierPlacement> placement =
      qorWallModifierPlacement(wall, style ? style.get() : nullptr, entry.modifier);
  // An outline needs two points at least, which also makes front() and back() below valid.
  if (!placement || plan.size() < 2)
    return Kymo::eInvalidInput;
  std::vector<KyGePoint2d> own;
  for (const KyGePoint2d& point : plan)
    own.push_back(placement->fromPlan(point));
  // The outline must run towards growing x, whichever way the user drew it: points at x 30, 10, 0
  // are turned into 0, 10, 30. The two end points alone decide.
  if (own.back().x < own.front().x)
    std::reverse(own.begin(), own.end());
  auto profile = std::make_unique<QorGePolyline2d>();
  if (auto es = profile->addPoints(own); es != Kymo::eOk)
    return es;
  // Opened for write after the outline is complete, so a bad outline leaves the style untouched.
  // The change goes to the entry's working style, not to the style the modifier names.
  KyDbOpenGuard<QorDbWallModStyle> working(entry.editedStyleId, KyDbOpenMode::eForWrite);
  return working ? working->setProfile(std::move(profile)) : working.status();
}

/// The face of the modifier's wall component the point lies nearer.
int faceNearest(const QorDbWall& wall, const QorWallModifier& modifier, const KyGePoint3d& point)
{
  KyDbOpenGuard<QorDbWallStyle> style(wall.styleId(), KyDbOpenMode::eForRead);
  const QorWallBaseline base = wall.baselineGeometry();
  const double along = base.distanceAlong(point);
  const double offset = (point - base.pointAt(along)).dotProduct(base.leftAt(along));
  // Two copies that differ in the edge alone give the position of both faces; the modifier itself
  // is not changed.
  QorWallModifier onFirst = modifier, onSecond = modifier;
  onFirst.edge = 0;
  onSecond.edge = 1;
  const QorDbWallStyle* held = style ? style.get() : nullptr;
  const auto first = qorWallModifierPlacement(wall, held, onFirst);
  const auto second = qorWallModifierPlacement(wall, held, onSecond);
  // Without both faces there is nothing to compare. The modifier's own edge is returned, so the
  // test in the replace command then passes.
  if (!first || !second)
    return modifier.edge;
  // With the faces at 0 and 200 and the point at 150, the distances are 150 and 50 and the answer
  // is 1. A point midway goes to face 0.
  return std::abs(offset - first->face) <= std::abs(offset - second->face) ? 0 : 1;
}

/// The index of the ring and segment whose start lies nearest the point,
/// the earlier one of two as near.
bool nearestSegmentStart(const QorGeProfile& profile, const KyGePoint2d& point, int& ring,
                         int& segment)
{
  double best = std::numeric_limits<double>::max();
  ring = segment = -1;
  for (int r = 0; r < profile.numRings(); ++r)
    for (int s = 0; s < profile.ringAt(r)->numSegments(); ++s)
      if (const double d = profile.ringAt(r)->segmentAt(s)->startPoint().distanceTo(point);
          d < best) {
        best = d;
        ring = r;
        segment = s;
      }
  // A profile without segments leaves both indices at -1.
  return ring >= 0;
}

/// One vertex added or removed at the picked point: the marker of the
/// modifier edge there, 0 when it names no modifier; -1 when the result was refused.
int changeVertexAt(QorDbEditInPlaceProfile& profile, const KyGePoint2d& point,
                   const VertexLoop& loop)
{
  // Finds out whose edge the point is on, refuses places that belong to no modifier, then makes
  // the change and takes it back if the shape became invalid. The profile must be open for write,
  // since it is changed here.
  const QorGeProfile& shape = *profile.profile();
  int marker = 0;
  KyGePoint2d at = point;
  if (loop.adds) {
    // A new vertex splits an edge, so the marker of the nearest edge is enough.
    marker = markerNearest(shape, point);
  } else if (int ring = -1, segment = -1; nearestSegmentStart(shape, point, ring, segment)) {
    const QorGeRing& held = *shape.ringAt(ring);
    const int count = held.numSegments();
    // A vertex is a modifier's own where both its edges are marked.
    const int before = markerOfSegment(held.segmentAt((segment + count - 1) % count));
    marker = before == 0 ? 0 : markerOfSegment(held.segmentAt(segment));
    // The removal gets the vertex itself instead of the picked point, so it acts on the vertex
    // whose markers were just checked. It is a copy, made before the ring changes.
    at = held.segmentAt(segment)->startPoint();
  }
  // Some markers belong to no modifier; their ordinal is 0, and they are refused like unmarked
  // edges.
  if (qorInplaceModifierOrdinal(marker) == 0)
    return 0;
  // The copy is made before the change, because afterwards the old outline could not be rebuilt
  // from the profile.
  QorGeProfile kept;
  kept.copyFrom(&shape);
  const Kymo::ErrorStatus changed =
      loop.adds ? profile.addVertexAt(at) : profile.removeVertexNear(at);
  // A change can succeed and still leave an invalid outline, so both are tested. Either failure
  // puts the kept outline back.
  if (changed != Kymo::eOk || !profile.profile()->isValid(false)) {
    profile.setProfile(&kept);
    return -1;
  }
  return marker;
}

bool runModifierHandler(KyDbObjectId wallId, int mode, KyDbObjectId target = {},
                        int modifierIndex = -1)
{
  // No new editor is handed over here; the callers use this for an edit that already runs.
  QorUiWallModifierEditorCmdHandler handler;
  handler.editedObject = wallId;
  handler.mode = mode;
  handler.targetObject = target;
  handler.wallModifierIndex = modifierIndex;
  return handler.run();
}

/// Runs the vertex loop on the profile's modifier edges.
void runVertexLoop(KyDbObjectId profileId, KyDbObjectId wallId, const VertexLoop& loop)
{
  if (qorRefuseNewerDrawing())
    return;
  // The lookup serves as a test: without a running edit of the wall there are no modifier edges to
  // change.
  KyDbObjectId editorId;
  if (!qorGetInplaceEditorForObject(wallId, editorId))
    return;
  for (;;) {
    // Opened in each turn and closed at its end, so a profile that was erased in the meantime ends
    // the loop.
    KyDbOpenGuard<QorDbEditInPlaceProfile> profile(profileId, KyDbOpenMode::eForRead);
    if (!profile || !profile->profile())
      return;
    highlightModifierEdit(profileId, QorObjectHighlighter::kHighlight);
    QorUiPrPoint ask(qorEdifexText(loop.prompt).c_str(), "");
    const int answered = ask.acquire();
    // Taken off before the answer is tested, so that leaving the loop does not leave the profile
    // marked.
    highlightModifierEdit(profileId, QorObjectHighlighter::kUnhighlight);
    // The profile is upgraded once a point was given; a cancelled prompt or a refused upgrade ends
    // the loop.
    if (answered != kQorPromptValue || profile->upgradeOpen() != Kymo::eOk)
      return;
    const int marker = changeVertexAt(*profile, inProfilePlane(*profile, ask.point()), loop);
    // 0 and -1 are refusals with a message of their own, after which the user may try another
    // point.
    if (marker <= 0) {
      qorEdifexPrint(marker == 0 ? loop.noMarker : loop.invalid);
      continue;
    }
    profile->recordGraphicsModified(true);
  }
}

} // namespace

void qorWallModifierEditCommand()
{
  QorUiPrEntitySetSingle pick(qorEdifexText(kModEditPickWallText).c_str());
  pick.addClass(QorDbWall::desc(), 0);
  if (pick.acquire() != kQorPromptValue)
    return;
  const KyDbObjectId wallId = pick.objectId();
  // One edit at a time: a running edit anywhere in the wall's drawing stops the command.
  if (wallId.isNull() || qorHasInplaceEdits(wallId.database()))
    return;
  {
    // The braces close the wall before the handler runs; the message box still shows while it is
    // open for read.
    KyDbOpenGuard<QorDbWall> wall(wallId, KyDbOpenMode::eForRead);
    if (!wall)
      return;
    const auto& modifiers = wall->wallModifiers();
    if (modifiers.count() == 0)
      qorEdifexPrint(kModEditNoModifierText);
    int uneditable = 0;
    // A modifier without a style can't be edited. One such modifier among three gives the question
    // for a single one; two or three give the question for several.
    for (int i = 0; i < modifiers.count(); ++i)
      uneditable += modifiers.at(i)->styleId.isNull() ? 1 : 0;
    const unsigned question =
        uneditable == 1 ? kModEditUneditableOneQuestion : kModEditUneditableSomeQuestion;
    // The user can go on in spite of such modifiers; an answer other than yes ends the command
    // before an edit begins.
    if (uneditable > 0 &&
        AfxMessageBox(qorEdifexText(question).c_str(), MB_YESNO | MB_ICONQUESTION) != IDYES)
      return;
  }
  QorUiWallModifierEditorCmdHandler handler;
  handler.editedObject = wallId;
  handler.newEditor = std::make_unique<QorDbWallModifierEditor>();
  handler.mode = QorUiInplaceEditorCommandHandler::kBegin;
  handler.run();
}

// Goes from the profile to its editor component, takes the first active entry and looks for the
// wall modifier it stands for. qorFindEditedWallModifier uses this way when a single entry is
// active, as the user then needn't pick.
bool qorFindModifierOfRecord(KyDbObjectId wallId, KyDbObjectId profileId, KyDbObjectId editorId,
                             int componentId, int& modifierIndex)
{
  modifierIndex = -1;
  KyDbOpenGuard<QorDbWallModifierEditor> editor(editorId, KyDbOpenMode::eForRead);
  int index = -1;
  const QorWallModifierEditorComponent* component =
      editor ? componentShowing(*editor, profileId, index) : nullptr;
  const QorWallModifierEditorEntry* entry = component ? component->firstActiveEntry() : nullptr;
  // A null style would match other modifiers that have none, so such an entry is not searched for.
  if (!entry || entry->modifier.styleId.isNull())
    return false;
  KyDbOpenGuard<QorDbWall> wall(wallId, KyDbOpenMode::eForRead);
  if (!wall)
    return false;
  // The walk goes on to the end: the last such modifier is the one. One the
  // edit took off (it leaves the wall at the save) is no longer shown.
  const std::vector<int> shown = component->wallIndices(*wall);
  // Component, style and being shown must all agree. If modifiers 1 and 4 both fit, 4 is the
  // result; if 4 was taken off the edit, it is 1.
  for (int i = 0; i < wall->wallModifiers().count(); ++i)
    if (const QorWallModifier& held = *wall->wallModifiers().at(i);
        held.componentId == componentId && held.styleId == entry->modifier.styleId &&
        std::ranges::find(shown, i) != shown.end())
      modifierIndex = i;
  return modifierIndex != -1;
}

// Lets the user point at one of several modifiers drawn in one profile. The marker of the nearest
// edge gives the modifier's ordinal, and the ordinal gives its index in the wall.
bool qorPickModifierOnProfile(KyDbObjectId wallId, KyDbObjectId profileId, int componentId,
                              int& modifierIndex)
{
  modifierIndex = -1;
  highlightModifierEdit(profileId, QorObjectHighlighter::kHighlight);
  QorUiPrEntity pick(qorEdifexText(kModEditPickModifierText).c_str(), "");
  pick.addClass(QorDbWall::desc(), 0);
  pick.addClass(QorDbEditInPlaceProfile::desc(), 0);
  const int answered = pick.acquire();
  // The shared way out while the profile is highlighted: it prints the reason and takes the
  // highlight off. Returns added before the highlight is removed below should use it.
  const auto refuse = [&](unsigned text) {
    qorEdifexPrint(text);
    highlightModifierEdit(profileId, QorObjectHighlighter::kUnhighlight);
    return false;
  };
  if (answered != kQorPromptValue)
    return refuse(kModEditPickCancelledText);
  // A pick that hits the wall is as good as one on the profile, since the point is what gets
  // measured.
  if (pick.objectId() != profileId && pick.objectId() != wallId)
    return refuse(kModEditPickedElsewhereText);
  int marker = 0;
  {
    KyDbOpenGuard<QorDbEditInPlaceProfile> profile(profileId, KyDbOpenMode::eForRead);
    if (!profile || !profile->profile())
      return refuse(kModEditNoMarkerText);
    marker = markerNearest(*profile->profile(), inProfilePlane(*profile, pick.pickPoint()));
  }
  if (marker == 0)
    return refuse(kModEditNoMarkerText);
  // From here on the highlight is off, so the later failures return directly instead of through
  // refuse.
  highlightModifierEdit(profileId, QorObjectHighlighter::kUnhighlight);
  const int k = qorInplaceModifierOrdinal(marker);
  if (k == 0) {
    qorEdifexPrint(kModEditNoModifierMarkerText);
    return false;
  }
  KyDbOpenGuard<QorDbWall> wall(wallId, KyDbOpenMode::eForRead);
  // The ordinal counts within the component and is no index into the wall's modifiers, so it has
  // to be translated.
  modifierIndex = wall ? qorWallModifierOfComponent(*wall, componentId, k) : -1;
  return modifierIndex != -1;
}

// Fills the result in steps: the component that shows the profile, the modifier in the wall, then
// the editor entry for that modifier. The modifier is found without asking if one entry is active
// and picked by the user if there are more.
bool qorFindEditedWallModifier(KyDbObjectId wallId, KyDbObjectId profileId,
                               QorEditedWallModifier& found)
{
  found = {};
  KyDbObjectId editorId;
  if (!qorGetInplaceEditorForObject(wallId, editorId))
    return false;
  int active = 0, componentId = 0;
  {
    // The braces close the editor before the searches below, one of which opens it again and the
    // other waits for the user. The component pointer ends with them, so its numbers are copied
    // out.
    KyDbOpenGuard<QorDbWallModifierEditor> editor(editorId, KyDbOpenMode::eForRead);
    const QorWallModifierEditorComponent* component =
        editor ? componentShowing(*editor, profileId, found.componentIndex) : nullptr;
    if (!component)
      return false;
    active = activeEntries(*component);
    componentId = component->wallComponentIndex();
  }
  if (active == 1)
    qorFindModifierOfRecord(wallId, profileId, editorId, componentId, found.modifierIndex);
  else if (active > 1)
    qorPickModifierOnProfile(wallId, profileId, componentId, found.modifierIndex);
  // With no active entry neither search runs, and the result is refused here like a failed search.
  if (found.modifierIndex < 0)
    return false;
  // Wall and editor are opened again, and the component is fetched anew by its index, as the
  // earlier pointer is no longer valid.
  KyDbOpenGuard<QorDbWall> wall(wallId, KyDbOpenMode::eForRead);
  KyDbOpenGuard<QorDbWallModifierEditor> editor(editorId, KyDbOpenMode::eForRead);
  const QorWallModifier* modifier = wall ? wall->wallModifiers().at(found.modifierIndex) : nullptr;
  const QorWallModifierEditorComponent* component =
      editor ? editor->modifierComponentAt(found.componentIndex) : nullptr;
  // A modifier found means that the wall is open, so the wall may be dereferenced below.
  if (!modifier || !component)
    return false;
  // The record that stands for this very modifier: of equal ones, its own.
  found.recordIndex = component->entryAtWallIndex(*wall, found.modifierIndex);
  return found.recordIndex != -1;
}

// Collects the modifier, the polyline and the erase answer first, then checks the outline, and
// changes the edit last. Until then a cancelled prompt or a refused polyline leaves the edit as it
// was.
void qorInplaceEditReplaceModifierCommand()
{
  if (qorRefuseNewerDrawing())
    return;
  KyDbObjectId profileId, editorId, wallId;
  QorEditedWallModifier found;
  if (!pickModifierProfile(profileId, editorId, wallId) ||
      !qorFindEditedWallModifier(wallId, profileId, found))
    return;
  QorUiPrEntitySetSingle pick(qorEdifexText(kModEditPickPolylineText).c_str());
  pick.addClass(KyDbPolyline::desc(), 0);
  if (pick.acquire() != kQorPromptValue)
    return;
  int erase = 0;
  if (qorAskYesNoDefaultNo(qorEdifexText(kModEditErasePolylineQuestion).c_str(), erase) !=
      kQorPromptValue)
    return;
  std::vector<KyGePoint2d> plan;
  KyGePoint3d start;
  {
    KyDbOpenGuard<KyDbPolyline> polyline(pick.objectId(), KyDbOpenMode::eForRead);
    if (!polyline)
      return;
    KyGePoint3d end;
    polyline->getStartPoint(start);
    polyline->getEndPoint(end);
    // Meeting ends count as closed, whether or not the polyline's flag says so.
    if (polyline->isClosed() || start.isEqualTo(end)) {
      qorEdifexPrint(kModEditPolylineClosedText);
      return;
    }
    // The conversion is a test that the polyline can serve as a profile, and its result is
    // dropped. The outline itself is taken from the vertices below, since it must still be moved
    // into the modifier's place.
    if (!qorWallModProfileFromPolyline(*polyline)) {
      qorEdifexPrint(kModEditNoProfileText);
      return;
    }
    // The vertices are copied in plan, without z, so the polyline can be closed before the wall
    // and editor are opened.
    for (unsigned i = 0; i < polyline->numVerts(); ++i) {
      KyGePoint3d at;
      polyline->getPointAt(i, at);
      plan.emplace_back(at.x, at.y);
    }
  }
  KyDbOpenGuard<QorDbWall> wall(wallId, KyDbOpenMode::eForRead);
  KyDbOpenGuard<QorDbWallModifierEditor> editor(editorId, KyDbOpenMode::eForRead);
  const QorWallModifierEditorComponent* component =
      editor ? editor->modifierComponentAt(found.componentIndex) : nullptr;
  const QorWallModifierEditorEntry* entry =
      component ? component->entryAt(found.recordIndex) : nullptr;
  if (!wall || !entry)
    return;
  // The start of the polyline tells which face it was drawn on. It must be the face the modifier
  // sits on.
  if (faceNearest(*wall, entry->modifier, start) != entry->modifier.edge) {
    qorEdifexPrint(kModEditOtherFaceText);
    return;
  }
  // Outlines dragged before go to the working styles, which the profile is drawn again from.
  component->handWaitingOutlines();
  // The working style comes first, because the profile is built again from the entries and would
  // otherwise show the old outline.
  if (replaceEntryOutline(*wall, *entry, plan) != Kymo::eOk ||
      refreshModifierProfile(*component) != Kymo::eOk) {
    qorEdifexPrint(kModEditNoProfileText);
    return;
  }
  // Reached after both steps succeeded, so a failed replacement keeps the user's polyline.
  if (erase)
    qorEraseObjects({pick.objectId()});
}

void qorInplaceEditRemoveModifierCommand()
{
  if (qorRefuseNewerDrawing())
    return;
  KyDbObjectId profileId, editorId, wallId;
  QorEditedWallModifier found;
  if (!pickModifierProfile(profileId, editorId, wallId) ||
      !qorFindEditedWallModifier(wallId, profileId, found))
    return;
  KyDbOpenGuard<QorDbWallModifierEditor> editor(editorId, KyDbOpenMode::eForWrite);
  QorWallModifierEditorComponent* component =
      editor ? editor->modifierComponentAt(found.componentIndex) : nullptr;
  // The order matters: waiting outlines are handed over before the entry is switched off, and if
  // that fails the entry stays active.
  if (!component || component->handWaitingOutlines() != Kymo::eOk ||
      component->setEntryActive(found.recordIndex, false) != Kymo::eOk)
    return;
  // The modifier leaves the wall at the save; its profile goes with its last modifier.
  if (activeEntries(*component) == 0)
    component->eraseEditEntity();
  else
    refreshModifierProfile(*component);
}

void qorAddModifierProfileVertices(KyDbObjectId profileId, KyDbObjectId wallId)
{
  runVertexLoop(profileId, wallId, kAddVertexLoop);
}

void qorRemoveModifierProfileVertices(KyDbObjectId profileId, KyDbObjectId wallId)
{
  runVertexLoop(profileId, wallId, kRemoveVertexLoop);
}

bool qorRunModifierEditorHandler(KyDbObjectId wallId, int mode)
{
  // Runs without a target profile or modifier index, so the handler falls back to the first active
  // ones.
  return runModifierHandler(wallId, mode);
}

bool qorRunModifierEditorHandlerForProfile(KyDbObjectId wallId, KyDbObjectId profileId, int mode)
{
  QorEditedWallModifier found;
  // The modifier is found first, perhaps by asking the user; if that fails, the handler does not
  // run and the edit goes on.
  return qorFindEditedWallModifier(wallId, profileId, found) &&
         runModifierHandler(wallId, mode, profileId, found.modifierIndex);
}

// Ends the edit through the handler and then looks whether one is left. The handler's own result
// is not used, so a save that did not end the edit shows up as invalid input.
Kymo::ErrorStatus qorEndWallModifierEdit(KyDbObjectId objectId, bool save)
{
  runModifierHandler(objectId, save ? QorUiInplaceEditorCommandHandler::kSave
                                    : QorUiInplaceEditorCommandHandler::kDiscard);
  return qorHasInplaceEditsFor(objectId) ? Kymo::eInvalidInput : Kymo::eOk;
}
