// QorWallModifierEditor.cpp - the wall modifier editor: a working copy of
// each style the wall's modifiers name takes every change of their outlines
// shown in place in plan; a save hands the copies' profiles to the edited
// styles, so every wall using them changes.
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <unordered_map>

#include "KyDbObject.h"
#include "KyGeLineSeg2d.h"
#include "KyRxClass.h"
#include "QorClassInfoRecord.h"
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
#include "QorWallModifierShape.h"
#include "QorWallPartStyles.h"

// Draws the outlines of a wall's modifiers in plan as closed rings, each under a marker of its
// modifier, and reads them back once reshaped. createComponents copies each modifier style once
// and groups the modifiers by componentId; createEditEntity then draws a group's rings. Changes
// return through handOutlines, which finds a ring by its marker and writes its outline, in the
// modifier's own frame, to the working copy. onSave carries the working profiles to the styles the
// entries still name and takes inactive modifiers off the wall; onSavedAs points modifiers at a
// new style instead. EntryPlaces ties entries to the wall's modifiers throughout, by value and
// order.
KYRX_DEFINE_MEMBERS(QorEditStateInPlaceEditWallModifier, QorEditStateInPlaceEdit, 0,
                    []() -> KyRxObject* { return new QorEditStateInPlaceEditWallModifier; })
QOR_CLASS_INFO(QorEditStateInPlaceEditWallModifier, QorEditStateInPlaceEdit, gQorEdifexCoreModule,
               -1, -1);
KYRX_DEFINE_MEMBERS(QorImpWallModifierEditor, QorImpInplaceEditor, 0,
                    []() -> KyRxObject* { return new QorImpWallModifierEditor; })
QOR_CLASS_INFO(QorImpWallModifierEditor, QorImpInplaceEditor, gQorEdifexCoreModule, -1, -1);

namespace {

// A marker is the face's base plus an ordinal from 1 to 99: 201 to 299 on the first face, 301 to
// 399 on the second. An ordinal of 100 would run into the next base, so qorInplaceModifierOrdinal
// reads 300 as no modifier at all.
constexpr int kFirstFaceMarks = 200, kSecondFaceMarks = 300, kMostOrdinal = 99;

QorDbWallModifierEditor* modifierRecordOf(const QorImpInplaceEditor* editor)
{
  return editor ? QorDbWallModifierEditor::cast(editor->ownerObject()) : nullptr;
}

/// The k (from 1) of the modifier among the wall's of its component.
int ordinalInComponent(const QorDbWall& wall, int index)
{
  // Counts the modifiers of the same component up to and including the index, so componentIds 4,
  // 7, 4 give index 2 the ordinal 2. The index must name an existing modifier, because its entry
  // is dereferenced.
  const auto& modifiers = wall.wallModifiers();
  int k = 0;
  for (int i = 0; i <= index && i < modifiers.count(); ++i)
    if (modifiers.at(i)->componentId == modifiers.at(index)->componentId)
      ++k;
  return k;
}

/// The modifier as its working style draws it: the working style's profile,
/// or the rectangle of its depth while the style has none.
QorWallModifier asWorking(const QorWallModifierEditorEntry& entry)
{
  // Works on a copy: the entry keeps its original styleId, which onSave needs to find the style to
  // write to.
  QorWallModifier shown = entry.modifier;
  KyDbOpenGuard<QorDbWallModStyle> working(entry.editedStyleId, KyDbOpenMode::eForRead);
  shown.styleId = entry.editedStyleId;
  // The modifier's own usesStyle is overridden both ways. One drawn as a plain rectangle shows the
  // profile as soon as its working style has one, and one that uses its style falls back to the
  // rectangle while the working style is empty.
  shown.usesStyle = working && working->profile() ? 1 : 0;
  return shown;
}

// Marker 0 leaves the line unmarked: ringsByMarker passes over such segments when it looks for the
// modifier a ring belongs to.
std::unique_ptr<QorGeCompSegment> markedLine(const KyGePoint2d& from, const KyGePoint2d& to,
                                             int marker, bool visible)
{
  auto segment = std::make_unique<QorGeCompSegment>(std::make_unique<KyGeLineSeg2d>(from, to));
  segment->setMarker(marker);
  segment->setVisible(visible);
  return segment;
}

/// The outline closed back along the face, anticlockwise.
std::unique_ptr<QorGeRing> modifierRing(const QorWallModifierShape& shape, int marker)
{
  std::vector<KyGePoint2d> points = shape.outline;
  std::vector<bool> visible = shape.visible;
  // The sum of cross products is twice the signed area, positive for an anticlockwise ring. The
  // rectangle (0,0), (0,2), (4,2), (4,0) sums to -16, so it runs clockwise and is turned round
  // below.
  double twiceArea = 0.0;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const KyGePoint2d& a = points[i];
    const KyGePoint2d& b = points[(i + 1) % points.size()];
    twiceArea += a.x * b.y - b.x * a.y;
  }
  // Too few points, or an outline lying flat on the face, enclose no area. The caller then leaves
  // the modifier out of the profile.
  if (points.size() < 3 || std::abs(twiceArea) < 1e-9)
    return nullptr;
  if (twiceArea < 0.0) {
    std::reverse(points.begin(), points.end());
    // There is one visibility per edge and one edge fewer than points. Reversing both lists keeps
    // each flag with its own edge; reversing the points alone would hide the wrong one.
    std::reverse(visible.begin(), visible.end());
  }
  auto ring = std::make_unique<QorGeRing>();
  for (std::size_t i = 0; i + 1 < points.size(); ++i)
    ring->addSegment(
        markedLine(points[i], points[i + 1], marker, i < visible.size() ? bool(visible[i]) : true));
  // The closing edge lies on the wall's face and isn't part of the modifier's outline, hence
  // marker 0.
  ring->addSegment(markedLine(points.back(), points.front(), 0, true));
  return ring;
}

/// Each ring of the profile by the marker of its marked segments.
std::unordered_map<int, const QorGeRing*> ringsByMarker(const QorGeProfile& profile)
{
  // The map points into the profile's rings, so it must not outlive the profile.
  std::unordered_map<int, const QorGeRing*> rings;
  for (int r = 0; r < profile.numRings(); ++r) {
    const QorGeRing* ring = profile.ringAt(r);
    for (int s = 0; s < ring->numSegments(); ++s)
      if (const auto* segment = QorGeCompSegment::cast(ring->segmentAt(s));
          segment && segment->marker() != 0) {
        // The first marked segment speaks for the whole ring, and emplace keeps the earlier ring
        // if two carry the same marker.
        rings.emplace(segment->marker(), ring);
        break;
      }
  }
  return rings;
}

/// Whether the outline runs through the shape's points, either way, with
/// the same edges hidden.
bool runsThrough(const QorGePolyline2d& outline, const QorWallModifierShape& shape)
{
  const std::vector<KyGePoint2d>& points = shape.outline;
  // An open outline of n segments has n + 1 points. The check also keeps pointAt and the loops
  // below within range.
  if (int(points.size()) != outline.numSegments() + 1)
    return false;
  const auto pointAt = [&](int i) {
    return i < outline.numSegments() ? outline.segmentAt(i)->startPoint() : outline.endPoint();
  };
  // An edge without a flag counts as visible, as it does in modifierRing, so that a drawn shape
  // compares equal to itself.
  const auto visibleAt = [&](std::size_t i) {
    return i >= shape.visible.size() || shape.visible[i];
  };
  const int n = int(points.size());
  const auto same = [&](bool reversed) {
    for (int i = 0; i < n; ++i)
      if (!pointAt(i).isEqualTo(points[std::size_t(reversed ? n - 1 - i : i)]))
        return false;
    // Read backwards, edge s of the outline is edge n - 2 - s of the shape: with 4 points the
    // first edge, 0, meets the last, 2. The direction matters because modifierRing may have turned
    // the outline round to draw it.
    for (int s = 0; s + 1 < n; ++s)
      if (outline.segmentAt(s)->isVisible() != visibleAt(std::size_t(reversed ? n - 2 - s : s)))
        return false;
    return true;
  };
  return same(false) || same(true);
}

/// Where each entry's modifier stands in the wall, active or not (`place`,
/// -1 for one the wall lacks), where it shows (`index`, -1 for an inactive
/// entry too) and the marker it shows under, in one pass: the entries follow
/// the wall's order. An inactive entry keeps its place: its modifier leaves
/// the wall only at the save.
struct EntryPlaces {
  // The three lists run parallel to the component's entries, with one element for each entry
  // whether it was found or not.
  std::vector<int> place, index, marker;

  EntryPlaces(const QorDbWall& wall, const QorWallModifierEditorComponent& component)
  {
    const auto& modifiers = wall.wallModifiers();
    std::unordered_map<int, int> seen;
    std::vector<int> ordinal;
    // Numbers every modifier within its component in one walk, giving what ordinalInComponent
    // would count for each index separately.
    for (int i = 0; i < modifiers.count(); ++i)
      ordinal.push_back(++seen[modifiers.at(i)->componentId]);
    // Each search starts after the last match and wraps round. Two equal modifiers at places 0 and
    // 1 are therefore given to two equal entries in turn; a search from the front would give place
    // 0 to both. An empty wall never reaches the modulo, as the loop's count is then 0.
    int cursor = 0;
    for (int e = 0; e < component.entryCount(); ++e) {
      const QorWallModifierEditorEntry& entry = *component.entryAt(e);
      int found = -1;
      for (int step = 0; found < 0 && step < modifiers.count(); ++step)
        if (const int i = (cursor + step) % modifiers.count(); *modifiers.at(i) == entry.modifier)
          found = i;
      // A miss leaves the cursor where it is, so an entry the wall lacks doesn't shift the search
      // for the next one.
      if (found >= 0)
        cursor = found + 1;
      place.push_back(found);
      // Inactive entries lose their index and marker here but keep their place, which onSave reads
      // to know what to remove.
      const int shown = entry.active ? found : -1;
      index.push_back(shown);
      marker.push_back(
          shown < 0 ? 0
                    : qorInplaceModifierMarker(entry.modifier.edge, ordinal[std::size_t(shown)]));
    }
  }
};

/// The outline back in the modifier's own frame, from its start along the wall.
std::unique_ptr<QorGePolyline2d> profileInOwnFrame(const QorGePolyline2d& outline,
                                                   const QorWallModifierPlacement& placement)
{
  std::vector<KyGePoint2d> points;
  std::vector<bool> visible;
  for (int s = 0; s < outline.numSegments(); ++s) {
    // fromPlan undoes the placement on the wall, arc included, so the points come out as distances
    // along and away from the face.
    points.push_back(placement.fromPlan(outline.segmentAt(s)->startPoint()));
    visible.push_back(outline.segmentAt(s)->isVisible());
  }
  points.push_back(placement.fromPlan(outline.endPoint()));
  // X grows along the wall in this frame, so an end that lies before the start means the ring was
  // drawn the other way round. Points and flags turn together to keep each edge's visibility.
  if (points.back().x < points.front().x) {
    std::reverse(points.begin(), points.end());
    std::reverse(visible.begin(), visible.end());
  }
  auto own = std::make_unique<QorGePolyline2d>();
  for (std::size_t i = 0; i + 1 < points.size(); ++i) {
    auto segment =
        std::make_unique<QorGeSegment2d>(std::make_unique<KyGeLineSeg2d>(points[i], points[i + 1]));
    segment->setVisible(visible[i]);
    own->addSegment(std::move(segment));
  }
  return own;
}

/// Runs the reading on the edited wall: the one the editor holds open, else
/// opened for read; eInvalidInput without one.
template <class Read>
Kymo::ErrorStatus readEditedWall(const QorInplaceEditorComponent& component, Read read)
{
  // A wall already open in the editor is read directly; the guard below is for callers that come
  // while the editor doesn't hold it.
  if (const auto* held = QorDbWall::cast(component.editedObject()))
    return read(*held);
  const QorImpInplaceEditor* editor = component.editor();
  KyDbOpenGuard<QorDbWall> wall(editor ? editor->editedObjectId() : KyDbObjectId(),
                                KyDbOpenMode::eForRead);
  return wall ? read(*wall) : Kymo::eInvalidInput;
}

/// The wall's style, open for the reading while the guard lives.
struct WallStyleRead {
  explicit WallStyleRead(const QorDbWall& wall) : guard(wall.styleId(), KyDbOpenMode::eForRead) {}
  // Null when the style can't be opened. The pointer is valid only as long as this object, so it
  // has to be kept in a named variable through the whole reading.
  const QorDbWallStyle* get() const { return guard ? guard.get() : nullptr; }
  KyDbOpenGuard<QorDbWallStyle> guard;
};

} // namespace

int qorInplaceModifierMarker(int edge, int k)
{
  // Any edge other than 0 counts as the second face: ordinal 3 gives 203 on edge 0 and 303 on edge
  // 1. The ordinal isn't checked here.
  return (edge == 0 ? kFirstFaceMarks : kSecondFaceMarks) + k;
}

int qorInplaceModifierOrdinal(int marker)
{
  // Thousands are dropped first, so 1203 and 203 both give 3. The bare bases 200 and 300 and
  // anything outside the two ranges give 0, which no modifier has because ordinals start at 1.
  const int r = marker % 1000;
  const int k = r > kFirstFaceMarks && r < kSecondFaceMarks ? r - kFirstFaceMarks
                : r > kSecondFaceMarks && r < 400           ? r - kSecondFaceMarks
                                                            : 0;
  return k >= 1 && k <= kMostOrdinal ? k : 0;
}

int qorInplaceMarkerOfWallModifier(const QorDbWall& wall, int index)
{
  const QorWallModifier* modifier = wall.wallModifiers().at(index);
  // The null test has to come first, since ordinalInComponent dereferences the modifier at the
  // index. An index without a modifier gets marker 0.
  return modifier ? qorInplaceModifierMarker(modifier->edge, ordinalInComponent(wall, index)) : 0;
}

int qorWallModifierOfComponent(const QorDbWall& wall, int componentId, int k)
{
  const auto& modifiers = wall.wallModifiers();
  // Reverses ordinalInComponent. The count goes up only on a matching componentId: with ids 4, 7,
  // 4, component 4 and k = 2 give index 2. A k of 0 or beyond the component's modifiers gives -1.
  for (int i = 0, seen = 0; i < modifiers.count(); ++i)
    if (modifiers.at(i)->componentId == componentId && ++seen == k)
      return i;
  return -1;
}

// ---------------------------------------------------------- component

int QorWallModifierEditorComponent::entryAtWallIndex(const QorDbWall& wall, int index) const
{
  const std::vector<int> shown = wallIndices(wall);
  const auto found = std::ranges::find(shown, index);
  // The negative index is refused explicitly because wallIndices holds -1 for inactive and
  // unmatched entries, and the search would otherwise find one of them.
  return index < 0 || found == shown.end() ? -1 : int(found - shown.begin());
}

std::vector<int> QorWallModifierEditorComponent::wallPlaces(const QorDbWall& wall) const
{
  // Includes the places of inactive entries, unlike wallIndices, so a save can tell which
  // modifiers to take out.
  return EntryPlaces(wall, *this).place;
}

std::vector<int> QorWallModifierEditorComponent::wallIndices(const QorDbWall& wall) const
{
  return EntryPlaces(wall, *this).index;
}

std::unique_ptr<QorGeProfile>
QorWallModifierEditorComponent::editProfile(const std::map<int, QorWallModifier>& shownAs) const
{
  auto profile = std::make_unique<QorGeProfile>();
  readEditedWall(*this, [&](const QorDbWall& wall) {
    const WallStyleRead style(wall);
    const EntryPlaces places(wall, *this);
    for (int i = 0; i < entryCount(); ++i) {
      const int index = places.index[std::size_t(i)];
      QorWallModifierEditorEntry entry = *entryAt(i);
      // shownAs is keyed by entry number, not by wall index. It changes the modifier's values for
      // this drawing alone; asWorking still puts in the working style.
      if (const auto shown = shownAs.find(i); shown != shownAs.end())
        entry.modifier = shown->second;
      const std::optional<QorWallModifierShape> shape =
          index < 0 ? std::nullopt
                    : qorWallModifierShape(wall, style.get(), asWorking(entry), index);
      if (std::unique_ptr<QorGeRing> ring =
              shape ? modifierRing(*shape, places.marker[std::size_t(i)]) : nullptr)
        profile->addRing(std::move(ring));
    }
    return Kymo::eOk;
  });
  // Null means there is nothing to edit: no wall could be read, or no active entry has an outline
  // with an area. createEditEntity fails on it.
  return profile->numRings() > 0 ? std::move(profile) : nullptr;
}

Kymo::ErrorStatus QorWallModifierEditorComponent::createEditEntity()
{
  const auto* wall = QorDbWall::cast(editedObject());
  const std::unique_ptr<QorGeProfile> shown = editProfile();
  if (!wall || !shown)
    return Kymo::eInvalidInput;
  KyGeMatrix3d frame;
  // The rings are flat plan coordinates, so the frame lifts them to the height of the wall's
  // baseline. X and Y need no shift, as toPlan already gives them in the baseline's coordinates.
  frame.setToTranslation(KyGeVector3d(0, 0, wall->baselineGeometry().start().z));
  KyDbObjectId id;
  if (auto es = qorCreateEditInPlaceProfile(shown.get(), wall->database(), frame, id);
      es != Kymo::eOk)
    return es;
  // Vertices are added and removed on the modifiers' own edges only.
  if (KyDbOpenGuard<QorDbEditInPlaceProfile> profile(id, KyDbOpenMode::eForWrite); profile) {
    profile->data()->setShowInsertionPoint(false);
    profile->setSegmentMode(1);
  }
  return setObjectId(id);
}

Kymo::ErrorStatus QorWallModifierEditorComponent::handOutlines(const QorGeProfile& shown) const
{
  return readEditedWall(*this, [&](const QorDbWall& wall) {
    const WallStyleRead style(wall);
    const EntryPlaces places(wall, *this);
    const std::unordered_map<int, const QorGeRing*> rings = ringsByMarker(shown);
    for (int i = 0; i < entryCount(); ++i) {
      const QorWallModifierEditorEntry& entry = *entryAt(i);
      // Entries and rings meet through the marker worked out from the wall as it is now. An
      // inactive entry, or one whose ring is gone from the profile, gets no placement, and its
      // working style stays as it was.
      const int index = places.index[std::size_t(i)];
      const auto ring = rings.find(places.marker[std::size_t(i)]);
      const std::optional<QorWallModifierPlacement> placement =
          index < 0 || ring == rings.end()
              ? std::nullopt
              : qorWallModifierPlacement(wall, style.get(), entry.modifier);
      std::unique_ptr<QorGePolyline2d> outline =
          placement ? qorMarkedOutlineOfRing(*ring->second) : nullptr;
      if (!outline)
        continue;
      // An outline as the working style draws it stays: modifiers sharing
      // the style keep the change of the one reshaped.
      if (const std::optional<QorWallModifierShape> shown =
              qorWallModifierShape(wall, style.get(), asWorking(entry), index);
          shown && runsThrough(*outline, *shown))
        continue;
      KyDbOpenGuard<QorDbWallModStyle> working(entry.editedStyleId, KyDbOpenMode::eForWrite);
      if (!working)
        return working.status();
      // The profile is stored at the modifier's present length. That does no harm to other
      // lengths, because drawing a style's profile stretches it to each modifier's own length. The
      // first failure ends the loop.
      if (auto es = working->setProfile(profileInOwnFrame(*outline, *placement)); es != Kymo::eOk)
        return es;
    }
    return Kymo::eOk;
  });
}

Kymo::ErrorStatus QorWallModifierEditorComponent::handOutlines() const
{
  // Hands over whatever the edit entity shows now, whether or not grips alone moved it.
  KyDbOpenGuard<QorDbEditInPlaceProfile> profile(objectId(), KyDbOpenMode::eForRead);
  if (!profile || !profile->profile())
    return Kymo::eInvalidInput;
  return handOutlines(*profile->profile());
}

Kymo::ErrorStatus
QorWallModifierEditorComponent::handWaitingOutlines(const QorDbEditInPlaceProfile* open) const
{
  // A caller that already has the entity open passes it in; the guard is then given a null id and
  // the entity isn't opened a second time.
  KyDbOpenGuard<QorDbEditInPlaceProfile> opened(open ? KyDbObjectId() : objectId(),
                                                KyDbOpenMode::eForRead);
  const QorDbEditInPlaceProfile* edit = open ? open : opened ? opened.get() : nullptr;
  if (!edit || !edit->profile())
    return Kymo::eInvalidInput;
  // Only grip moves can be waiting. Other changes were handed over by onEditEntityModified when
  // they happened.
  return edit->movedByGripsOnly() ? handOutlines(*edit->profile()) : Kymo::eOk;
}

Kymo::ErrorStatus QorWallModifierEditorComponent::onEditEntityModified()
{
  KyDbOpenGuard<QorDbEditInPlaceProfile> profile(objectId(), KyDbOpenMode::eForRead);
  if (!profile || !profile->profile())
    return Kymo::eInvalidInput;
  // Each sample of a drag would copy every outline: they wait.
  return profile->movedByGripsOnly() ? Kymo::eOk : handOutlines(*profile->profile());
}

Kymo::ErrorStatus QorWallModifierEditorComponent::saveAs(const QorInplaceEditingParams* params)
{
  // The outlines have to reach the working styles before the parameters are applied, or a grip
  // move still waiting would be missing from what is saved.
  if (auto es = handOutlines(); es != Kymo::eOk)
    return es;
  return applyParams(params);
}

// ------------------------------------------------------------- editor

Kymo::ErrorStatus QorImpWallModifierEditor::copyFrom(const KyRxObject* other)
{
  if (!QorImpWallModifierEditor::cast(other))
    return Kymo::eInvalidInput;
  return QorImpInplaceEditor::copyFrom(other);
}

Kymo::ErrorStatus QorImpWallModifierEditor::createComponents()
{
  QorDbWallModifierEditor* record = modifierRecordOf(this);
  const auto* wall = QorDbWall::cast(openedEditedObject());
  if (!record || !wall)
    return Kymo::eInvalidInput;
  QorDictWallModStyle styles(wall->database());
  if (!styles.isValid(false))
    return Kymo::eInvalidInput;
  const WallStyleRead style(*wall);
  // One working copy per style, however many modifiers name it: three modifiers using two styles
  // make two copies, and those sharing a style share its copy.
  std::map<KyDbObjectId, KyDbObjectId> workingOf;
  // Ordered by componentId, so the components are added in ascending order whatever the order of
  // the modifiers.
  std::map<int, std::unique_ptr<QorWallModifierEditorComponent>> byComponent;
  const auto& modifiers = wall->wallModifiers();
  for (int i = 0; i < modifiers.count(); ++i) {
    const QorWallModifier& modifier = *modifiers.at(i);
    // A modifier without a style has nothing to write a profile to, and one without a placement
    // has no face to be drawn on. Neither gets an entry, so entries can be fewer than the wall's
    // modifiers.
    if (modifier.styleId.isNull() || !qorWallModifierPlacement(*wall, style.get(), modifier))
      continue;
    // The lookup inserts a null id for a style met for the first time. Being a reference, it lets
    // the copy below fill in the map itself, so the next modifier of that style finds it.
    KyDbObjectId& working = workingOf[modifier.styleId];
    if (working.isNull()) {
      if (auto es = qorCopyRecordAsCopy(modifier.styleId, styles, working); es != Kymo::eOk)
        return es;
      if (auto es = record->addFirstStyleId(working); es != Kymo::eOk)
        return es;
    }
    auto& component = byComponent[modifier.componentId];
    if (!component) {
      component = std::make_unique<QorWallModifierEditorComponent>();
      component->setWallComponentIndex(modifier.componentId);
    }
    QorWallModifierEditorEntry entry;
    entry.editedStyleId = working;
    // The entry keeps the modifier exactly as the wall has it, original styleId included.
    // EntryPlaces compares it with the wall's, and onSave writes to the style it names.
    entry.modifier = modifier;
    if (auto es = component->addEntry(entry); es != Kymo::eOk)
      return es;
  }
  if (byComponent.empty())
    return Kymo::eInvalidInput;
  for (auto& [id, component] : byComponent)
    if (auto es = addComponent(std::move(component)); es != Kymo::eOk)
      return es;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpWallModifierEditor::onSave()
{
  auto* wall = QorDbWall::cast(openedEditedObject());
  if (!wall)
    return Kymo::eInvalidInput;
  // Removals are gathered and done at the end. Taking one out inside the loop would shift the
  // indices already read into places.
  std::vector<int> removed;
  for (int c = 0; c < componentCount(); ++c) {
    const auto* component = QorWallModifierEditorComponent::cast(componentAt(c));
    // Each entry's own place: of equal modifiers, the one it stands for.
    const std::vector<int> places = component ? component->wallPlaces(*wall) : std::vector<int>();
    for (int i = 0; component && i < component->entryCount(); ++i) {
      const QorWallModifierEditorEntry& entry = *component->entryAt(i);
      const int index = places[std::size_t(i)];
      if (!entry.active) {
        // May be -1 for an entry the wall no longer has; the removal loop passes over it.
        removed.push_back(index);
        continue;
      }
      KyDbOpenGuard<QorDbWallModStyle> working(entry.editedStyleId, KyDbOpenMode::eForRead);
      // A working style that never received a profile leaves the edited style as it is, and its
      // modifier goes on drawing as a rectangle.
      if (!working || !working->profile())
        continue;
      // The edited style gets its own clone, since the working style keeps its profile. The clone
      // is released from the first pointer only once the cast has succeeded, so at every moment
      // exactly one pointer owns it.
      std::unique_ptr<KyRxObject> cloned(working->profile()->clone());
      std::unique_ptr<QorGeCompCurve2d> copy(QorGeCompCurve2d::cast(cloned.get()));
      if (copy)
        cloned.release();
      KyDbOpenGuard<QorDbWallModStyle> edited(entry.modifier.styleId, KyDbOpenMode::eForWrite);
      if (!edited)
        return edited.status();
      if (auto es = edited->setProfile(std::move(copy)); es != Kymo::eOk)
        return es;
      // A modifier drawn as a rectangle of its depth now draws the profile.
      if (index >= 0 && entry.modifier.usesStyle == 0) {
        // The modifier is replaced at its own index, so the number and order of the wall's
        // modifiers stay the same and the places read earlier still hold.
        QorWallModifier styled = entry.modifier;
        styled.usesStyle = 1;
        if (auto es = wall->setWallModifier(index, styled); es != Kymo::eOk)
          return es;
      }
    }
  }
  // The modifiers the edit removed go last, from the back, so the indices hold.
  std::ranges::sort(removed, std::greater<>());
  // unique needs the sorted order to find repeats. An index left in twice would, the second time,
  // remove the modifier that had moved up into its place.
  removed.erase(std::unique(removed.begin(), removed.end()), removed.end());
  for (int index : removed)
    if (index >= 0)
      if (auto es = wall->removeWallModifier(index); es != Kymo::eOk)
        return es;
  // Done even if no modifier of the wall changed, because the new profiles lie in the styles and
  // alter what the wall draws.
  wall->recordGraphicsModified(true);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpWallModifierEditor::onSavedAs(const QorInplaceEditingParams* params)
{
  const auto* asNew = dynamic_cast<const QorWallModifierEditorParams*>(params);
  auto* wall = QorDbWall::cast(openedEditedObject());
  if (!asNew || !wall || asNew->newStyleId.isNull())
    return Kymo::eInvalidInput;
  for (int i = 0; i < wall->wallModifiers().count(); ++i) {
    QorWallModifier modifier = *wall->wallModifiers().at(i);
    // A negative index means every modifier of the wall that names the given style; from 0 up it
    // means that one modifier alone, whatever its style.
    const bool meant = asNew->wallModifierIndex < 0 ? modifier.styleId == asNew->wallModifierStyleId
                                                    : i == asNew->wallModifierIndex;
    if (!meant)
      continue;
    modifier.styleId = asNew->newStyleId;
    // Set along with the style, or a modifier drawn as a plain rectangle would keep its depth and
    // ignore the new style's profile.
    modifier.usesStyle = 1;
    if (auto es = wall->setWallModifier(i, modifier); es != Kymo::eOk)
      return es;
  }
  return Kymo::eOk;
}

// ------------------------------------------------------------- record

QorDbWallModifierEditor::QorDbWallModifierEditor()
{
  setImp(std::make_unique<QorImpWallModifierEditor>());
}
