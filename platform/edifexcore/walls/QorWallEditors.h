// QorWallEditors.h - the in-place editor records of walls: the roof and
// floor line editor, the endcap editor and the wall modifier editor, with
// the parameters a save under a new name hands them. The records keep what
// the edit commands hand them and file it with the edit.
#pragma once
#include <array>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "KyGePoint3d.h"
#include "KyRxClass.h"
#include "QorEdifexClass.h"
#include "QorEdifexFields.h"
#include "QorEditInPlaceProfile.h"
#include "QorGridElementFiling.h"
#include "QorInplaceEditor.h"
#include "QorWallRecords.h"

class QorDbWall;
class QorGePolyline2d;
class QorGeProfile;
class QorGeRing;

/// The lines a cut-line edit began from, which a discard gives back.
struct QOR_EDIFEX_API QorCutLineEditorData {
  std::optional<QorWallCutLine> roofLine;
  std::optional<QorWallCutLine> floorLine;

  bool isValid() const;
  template <class F> void fields(F& f)
  {
    qorOptionalCutLineFields(f, 74, QorWallCutLine::kRoof, roofLine);
    qorOptionalCutLineFields(f, 75, QorWallCutLine::kFloor, floorLine);
  }
};

/// A wall editor's component whose own level is one record `mData`, filed
/// at level kCurrentVersion under the name of `Component`, the class itself.
template <class Component, class Data>
class QOR_EDIFEX_API QorWallDataEditorComponent : public QorInplaceEditorComponent {
public:
  /// The first level that files fields.
  static constexpr std::int16_t kCurrentVersion = 41;

  std::int16_t firstVersion() const override { return kCurrentVersion; }
  std::int16_t currentVersion() const override { return kCurrentVersion; }
  /// eInvalidInput unless the other is a `Component`.
  Kymo::ErrorStatus copyFrom(const KyRxObject* other) override
  {
    const auto* source = Component::cast(other);
    if (!source)
      return Kymo::eInvalidInput;
    if (auto es = QorInplaceEditorComponent::copyFrom(other); es != Kymo::eOk)
      return es;
    mData = source->mData;
    return Kymo::eOk;
  }
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override
  {
    return qorQdfInLevel(
        filer, kCurrentVersion, [&] { return QorInplaceEditorComponent::qdfInFields(filer); },
        [this](std::int16_t version) { setVersion(version); }, mData);
  }
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override
  {
    return qorQdfOutLevel(
        filer, kCurrentVersion, [&] { return QorInplaceEditorComponent::qdfOutFields(filer); },
        mData);
  }
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override
  {
    return qorDxfInLevel(
        filer, Component::desc()->name().c_str(), kCurrentVersion,
        [&] { return QorInplaceEditorComponent::dxfInFields(filer); },
        [this](std::int16_t version) { setVersion(version); }, mData);
  }
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override
  {
    return qorDxfOutLevel(
        filer, Component::desc()->name().c_str(), kCurrentVersion,
        [&] { return QorInplaceEditorComponent::dxfOutFields(filer); }, mData);
  }

protected:
  /// Stores an index of the edited object's parts: eInvalidInput for a negative one.
  Kymo::ErrorStatus storeIndex(int& field, int index)
  {
    if (index < 0)
      return Kymo::eInvalidInput;
    if (auto es = assertWriteEnabled(); es != Kymo::eOk)
      return es;
    field = index;
    return Kymo::eOk;
  }

  Data mData;
};

/// The element's elevation outline shown as an edit profile: ring 0 runs
/// along the floor line (segments marked 200), up the element's end (0),
/// back along the roof line (100) and down its start (0). The element's
/// lines follow the profile as it changes.
class QOR_EDIFEX_API QorCutLineEditorComponent
    : public QorWallDataEditorComponent<QorCutLineEditorComponent, QorCutLineEditorData> {
public:
  KYRX_DECLARE_MEMBERS(QorCutLineEditorComponent)

  /// Keeps the element's lines and shows its outline in its own plane.
  Kymo::ErrorStatus createEditEntity() override;
  /// The profile takes the element's outline when that differs from it.
  Kymo::ErrorStatus refreshEditEntity() override;
  /// Each line whose part of ring 0 differs from what the element's line
  /// places becomes the line through that part's points.
  Kymo::ErrorStatus applyEdit() override;
  Kymo::ErrorStatus onEditEntityModified() override { return applyEdit(); }
  /// The element takes back the lines the edit began from.
  Kymo::ErrorStatus discardResult() override;

  const QorCutLineEditorData& data() const { return mData; }
};

class QOR_EDIFEX_API QorImpCutLineEditor : public QorImpInplaceEditor {
public:
  KYRX_DECLARE_MEMBERS(QorImpCutLineEditor)
  /// eInvalidInput unless the other is a cut-line editor.
  Kymo::ErrorStatus copyFrom(const KyRxObject* other) override;
  /// One component; eInvalidInput unless a wall or curtain wall is edited.
  Kymo::ErrorStatus createComponents() override;
  /// The components give the lines back, then the edit profiles go.
  Kymo::ErrorStatus discardEdit() override;
};

/// Edits a wall's or a curtain wall's roof and floor lines through its
/// elevation outline.
class QOR_EDIFEX_API QorDbCutLineEditor : public QorDbInplaceEditor {
  QOR_EDIFEX_CLASS_MEMBERS(QorDbCutLineEditor)

public:
  /// The plug-in that edits the lines names the state its grips answer to.
  static constexpr const char* kEditStateName = "QorEditStateInPlaceEditWallCutLine";

  QorDbCutLineEditor();
  const KyRxClass* impBaseClass() const override { return QorImpCutLineEditor::desc(); }
  /// The class registered as kEditStateName; null while none is.
  const KyRxClass* editStateClass() const override;
};

/// What saving an endcap edit under a new name hands the editor: the new
/// endcap style, whether the opening (1) or the wall style (0) takes it, the
/// name of a new opening endcap style and the sides it goes to.
class QOR_EDIFEX_API QorWallEndcapEditorParams : public QorInplaceEditingParams {
public:
  KyDbObjectId newEndcapStyleId;
  int targetFlag = 0;
  std::string newOpeningEndcapStyleName;
  std::set<int> sides;
};

/// What the endcap editor keeps: the start data of the edit command, the
/// endcap it edits and the working style the edit goes into.
struct QOR_EDIFEX_API QorWallEndcapEditorData {
  /// Sides: 0 and 1 the wall's ends, 2 to 5 the edges of an opening.
  static constexpr int kLastSide = 5;
  double length = 0.0;
  std::array<int, 3> settings{1, 1, 0};
  KyDbObjectId endcapStyleId;
  KyGePoint3d point;
  KyDbObjectId workingEndcapStyleId;
  KyDbObjectId openingEndcapStyleId;
  KyDbObjectId openingId;
  int side = 0;
  int confirmed = 0;
  int fixedTarget = 0;

  bool isValid() const;
  template <class F> void fields(F& f)
  {
    f.real(40, length);
    for (std::size_t i = 0; i < settings.size(); ++i)
      f.integer(90 + int(i), settings[i]);
    f.id(340, endcapStyleId);
    // One real a coordinate, in groups a DXF record takes reals in.
    f.real(140, point.x);
    f.real(141, point.y);
    f.real(142, point.z);
    f.id(341, workingEndcapStyleId);
    f.id(342, openingEndcapStyleId);
    f.id(343, openingId);
    f.integer(93, side);
    f.integer(94, confirmed);
    f.integer(95, fixedTarget);
  }
};

/// Marks an edit profile as an endcap outline under edit; the plug-in's
/// endcap grips answer to it.
class QOR_EDIFEX_API QorEditStateInPlaceEditWallEndcap : public QorEditStateInPlaceEdit {
public:
  KYRX_DECLARE_MEMBERS(QorEditStateInPlaceEditWallEndcap)
};

/// The wall component whose cap one component of the endcap editor shows.
struct QOR_EDIFEX_API QorWallEndcapEditorComponentData {
  int wallComponentIndex = 0;

  bool isValid() const { return wallComponentIndex >= 0; }
  template <class F> void fields(F& f) { f.integer(90, wallComponentIndex); }
};

/// One outline of the edited endcap, shown as an edit profile in the cap's
/// frame at the wall's end: ring 0 is the outline (segments marked 1, its
/// hidden edges hidden) closed back through the wall by three segments
/// marked 0, so that the outline's ends stay on the component's faces.
class QOR_EDIFEX_API QorWallEndcapEditorComponent
    : public QorWallDataEditorComponent<QorWallEndcapEditorComponent,
                                        QorWallEndcapEditorComponentData> {
public:
  KYRX_DECLARE_MEMBERS(QorWallEndcapEditorComponent)
  /// Marker of the outline's segments; the closing ones carry 0.
  static constexpr int kOutlineMarker = 1;

  int wallComponentIndex() const { return mData.wallComponentIndex; }
  /// eInvalidInput for a negative index.
  Kymo::ErrorStatus setWallComponentIndex(int index)
  {
    return storeIndex(mData.wallComponentIndex, index);
  }
  /// The working style's outline of the component, in its frame at the wall's end.
  Kymo::ErrorStatus createEditEntity() override;
  /// The working style takes the profile's outline.
  Kymo::ErrorStatus handOutline() const;
  /// Hands the outline, unless only grips moved the profile: a drag of its
  /// vertices leaves it to the save.
  Kymo::ErrorStatus onEditEntityModified() override;
  Kymo::ErrorStatus applyEdit() override { return handOutline(); }
  Kymo::ErrorStatus saveAs(const QorInplaceEditingParams* params) override;
};

/// The outline as the ring an endcap edit shows (see the component).
QOR_EDIFEX_API std::unique_ptr<QorGeProfile> qorEndcapEditProfile(const QorGePolyline2d& outline);
/// The outline back from such a ring: its marked segments in ring order,
/// from the first that follows an unmarked one; null without one.
QOR_EDIFEX_API std::unique_ptr<QorGePolyline2d>
qorEndcapOutlineOfProfile(const QorGeProfile& profile);
/// The same of one ring.
QOR_EDIFEX_API std::unique_ptr<QorGePolyline2d> qorMarkedOutlineOfRing(const QorGeRing& ring);

class QOR_EDIFEX_API QorImpWallEndcapEditor : public QorImpInplaceEditor {
public:
  KYRX_DECLARE_MEMBERS(QorImpWallEndcapEditor)
  /// eInvalidInput unless the other is an endcap editor.
  Kymo::ErrorStatus copyFrom(const KyRxObject* other) override;
  /// A working copy of the edited style, one component a capped wall
  /// component; eInvalidInput at an opening's edge, without a style or outline.
  Kymo::ErrorStatus createComponents() override;
  /// The edited style takes the working style's outlines.
  Kymo::ErrorStatus onSave() override;
  /// The new style takes them; the wall's end names it (target 1), else the wall's style.
  Kymo::ErrorStatus onSavedAs(const QorInplaceEditingParams* params) override;
};

class QOR_EDIFEX_API QorDbWallEndcapEditor : public QorDbInplaceEditor {
  QOR_EDIFEX_CLASS_MEMBERS_AT(QorDbWallEndcapEditor, 41)

public:
  QorDbWallEndcapEditor();
  const KyRxClass* impBaseClass() const override { return QorImpWallEndcapEditor::desc(); }
  const KyRxClass* editStateClass() const override
  {
    return QorEditStateInPlaceEditWallEndcap::desc();
  }
  /// The endcap loses the outline of the component at the index, and its
  /// edit profile goes: eInvalidIndex for no endcap component there.
  Kymo::ErrorStatus removeEndcapComponent(int index);
  /// The outline (in the endcap's frame) takes the place of the one of the
  /// component at the index, in the working style and in its edit profile:
  /// eInvalidIndex for no endcap component there, eInvalidInput for an
  /// outline the style refuses (the outline is deleted).
  Kymo::ErrorStatus replaceEndcapComponent(int index, std::unique_ptr<QorGePolyline2d> outline);
  double length() const { return mData.length; }
  /// eInvalidInput for a value that is not finite.
  Kymo::ErrorStatus setLength(double length);
  /// The three integer settings of the edit command (0 to 2); 0 outside.
  int setting(int index) const;
  /// eInvalidIndex outside 0 to 2.
  Kymo::ErrorStatus setSetting(int index, int value);
  /// The endcap style the edit started from.
  KyDbObjectId endcapStyleId() const { return mData.endcapStyleId; }
  /// An endcap style or null (eNotThatKindOfClass otherwise).
  Kymo::ErrorStatus setEndcapStyleId(KyDbObjectId id);
  /// The picked point, in the wall's own coordinates.
  const KyGePoint3d& point() const { return mData.point; }
  /// eInvalidInput for a point that is not finite.
  Kymo::ErrorStatus setPoint(const KyGePoint3d& point);
  /// The copy of the endcap style the edit changes; purged when it ends.
  KyDbObjectId workingEndcapStyleId() const { return mData.workingEndcapStyleId; }
  Kymo::ErrorStatus setWorkingEndcapStyleId(KyDbObjectId id);
  /// The opening endcap style the endcap comes from; null for a wall end.
  KyDbObjectId openingEndcapStyleId() const { return mData.openingEndcapStyleId; }
  Kymo::ErrorStatus setOpeningEndcapStyleId(KyDbObjectId id);
  bool comesFromOpeningEndcapStyle() const { return !mData.openingEndcapStyleId.isNull(); }
  KyDbObjectId openingId() const { return mData.openingId; }
  Kymo::ErrorStatus setOpeningId(KyDbObjectId id);
  int side() const { return mData.side; }
  /// eInvalidInput outside 0 to 5.
  Kymo::ErrorStatus setSide(int side);
  /// Whether a save under a new name goes to the wall style without asking.
  bool isConfirmed() const { return mData.confirmed != 0; }
  Kymo::ErrorStatus setConfirmed(bool on);
  /// Whether a save under a new name offers no choice of target.
  bool hasFixedTarget() const { return mData.fixedTarget != 0; }
  Kymo::ErrorStatus setFixedTarget(bool on);
  /// The endcap component at the index, null for another kind or none.
  QorWallEndcapEditorComponent* endcapComponentAt(int index) const;

private:
  template <class T> Kymo::ErrorStatus store(T& field, const T& value);

  QorWallEndcapEditorData mData;
};

/// What saving a wall modifier edit hands the editor.
class QOR_EDIFEX_API QorWallModifierEditorParams : public QorInplaceEditingParams {
public:
  KyDbObjectId newStyleId;
  KyDbObjectId wallModifierStyleId;
  int wallModifierIndex = -1;
};

/// One modifier a component of the wall modifier editor stands for: its own
/// copy of the wall's modifier (which names the style it had) and the
/// working style the edit changes.
struct QOR_EDIFEX_API QorWallModifierEditorEntry {
  int active = 1;
  KyDbObjectId editedStyleId;
  QorWallModifier modifier;

  bool isValid() const { return modifier.isValid(); }
  bool operator==(const QorWallModifierEditorEntry&) const = default;
  template <class F> void fields(F& f)
  {
    f.integer(290, active);
    f.id(341, editedStyleId);
    modifier.fields(f);
  }
};

struct QOR_EDIFEX_API QorWallModifierEditorComponentData {
  int wallComponentIndex = 0;
  QorWallRecordList<QorWallModifierEditorEntry> entries;

  bool isValid() const { return wallComponentIndex >= 0 && entries.isValid(); }
  template <class F> void fields(F& f)
  {
    f.integer(90, wallComponentIndex);
    entries.fields(f);
  }
};

/// Marks an edit profile as modifier outlines under edit; the plug-in's
/// modifier grips answer to it.
class QOR_EDIFEX_API QorEditStateInPlaceEditWallModifier : public QorEditStateInPlaceEdit {
public:
  KYRX_DECLARE_MEMBERS(QorEditStateInPlaceEditWallModifier)
};

/// The marker of the segments of the k-th modifier (from 1) of a wall
/// component on its first (edge 0) or second face in an edit profile.
QOR_EDIFEX_API int qorInplaceModifierMarker(int edge, int k);
/// The k of such a marker: 201 to 299 and 301 to 399 (modulo 1000) give 1
/// to 99; anything else, 200 and 300 among them, gives 0.
QOR_EDIFEX_API int qorInplaceModifierOrdinal(int marker);
/// The marker of the wall's modifier at the index in an edit profile; 0 for none.
QOR_EDIFEX_API int qorInplaceMarkerOfWallModifier(const QorDbWall& wall, int index);
/// The index in the wall of the k-th modifier (from 1) of the wall
/// component; -1 for none.
QOR_EDIFEX_API int qorWallModifierOfComponent(const QorDbWall& wall, int componentId, int k);

/// The modifiers of one wall component, shown by one edit profile: one ring
/// a modifier, its outline in plan marked by `qorInplaceModifierMarker` and
/// closed back along the face by an unmarked segment.
class QOR_EDIFEX_API QorWallModifierEditorComponent
    : public QorWallDataEditorComponent<QorWallModifierEditorComponent,
                                        QorWallModifierEditorComponentData> {
public:
  KYRX_DECLARE_MEMBERS(QorWallModifierEditorComponent)

  int wallComponentIndex() const { return mData.wallComponentIndex; }
  /// eInvalidInput for a negative index.
  Kymo::ErrorStatus setWallComponentIndex(int index)
  {
    return storeIndex(mData.wallComponentIndex, index);
  }
  int entryCount() const { return mData.entries.count(); }
  const QorWallModifierEditorEntry* entryAt(int index) const { return mData.entries.at(index); }
  /// eInvalidInput for a modifier out of range.
  Kymo::ErrorStatus addEntry(const QorWallModifierEditorEntry& entry);
  /// eInvalidIndex outside the list.
  Kymo::ErrorStatus setEntryActive(int index, bool on);
  /// The entry's copy of the modifier becomes the modifier: eInvalidIndex
  /// outside the list, eInvalidInput for a modifier out of range.
  Kymo::ErrorStatus setEntryModifier(int index, const QorWallModifier& modifier);
  /// The first active entry, null when none is.
  const QorWallModifierEditorEntry* firstActiveEntry() const;
  /// The active entry standing for the wall's modifier at the index; -1 for
  /// none. Of equal modifiers each has its own entry, as `wallPlaces` pairs them.
  int entryAtWallIndex(const QorDbWall& wall, int index) const;
  /// Where each entry's modifier stands in the wall, in entry order, active
  /// or not: -1 for one the wall lacks. Entries follow the wall's order, so
  /// of two equal modifiers each entry has its own.
  std::vector<int> wallPlaces(const QorDbWall& wall) const;
  /// The same with -1 for an inactive entry too.
  std::vector<int> wallIndices(const QorDbWall& wall) const;

  /// The outlines of the active entries' working styles on the wall.
  Kymo::ErrorStatus createEditEntity() override;
  /// Each active entry's working style takes its ring's outline in the profile.
  Kymo::ErrorStatus handOutlines(const QorGeProfile& shown) const;
  /// The same from the edit profile; eInvalidInput without one.
  Kymo::ErrorStatus handOutlines() const;
  /// The outlines that grip drags of the edit profile (`open`, or opened
  /// for read) left to the save: before anything reads the working styles
  /// or moves the modifiers.
  Kymo::ErrorStatus handWaitingOutlines(const QorDbEditInPlaceProfile* open = nullptr) const;
  /// Hands the outlines, unless only grips moved the profile: a drag of
  /// its vertices leaves them to the save, or to a rebuild of the profile.
  Kymo::ErrorStatus onEditEntityModified() override;
  Kymo::ErrorStatus applyEdit() override { return handOutlines(); }
  Kymo::ErrorStatus saveAs(const QorInplaceEditingParams* params) override;
  /// The profile the active entries show, those of `shownAs` (entry index
  /// to modifier) as if their copies were those; null when none shows.
  std::unique_ptr<QorGeProfile>
  editProfile(const std::map<int, QorWallModifier>& shownAs = {}) const;
};

class QOR_EDIFEX_API QorImpWallModifierEditor : public QorImpInplaceEditor {
public:
  KYRX_DECLARE_MEMBERS(QorImpWallModifierEditor)
  /// eInvalidInput unless the other is a wall modifier editor.
  Kymo::ErrorStatus copyFrom(const KyRxObject* other) override;
  /// One component a wall component with styled modifiers, one working
  /// copy a style they name; eInvalidInput without any.
  Kymo::ErrorStatus createComponents() override;
  /// Each edited style takes its working style's profile; the wall's
  /// modifiers of those styles draw them.
  Kymo::ErrorStatus onSave() override;
  /// The wall's modifier at the index (each of the style at -1) names the new style.
  Kymo::ErrorStatus onSavedAs(const QorInplaceEditingParams* params) override;
};

/// What the wall modifier editor keeps: the working styles the edit made,
/// those a save keeps (first list) and those only a discard drops (second).
struct QOR_EDIFEX_API QorWallModifierEditorData {
  std::vector<KyDbObjectId> firstStyleIds;
  std::vector<KyDbObjectId> secondStyleIds;
  bool damaged = false;

  bool isValid() const { return !damaged; }
  template <class F> void fields(F& f);
};

template <class F> void QorWallModifierEditorData::fields(F& f)
{
  for (auto* list : {&firstStyleIds, &secondStyleIds}) {
    int count = static_cast<int>(list->size());
    f.integer(90, count);
    if (count < 0 || count > 0xFFFF) {
      damaged = true;
      return;
    }
    list->resize(std::size_t(count));
    for (auto& id : *list)
      f.id(340, id);
  }
}

class QOR_EDIFEX_API QorDbWallModifierEditor : public QorDbInplaceEditor {
  QOR_EDIFEX_CLASS_MEMBERS_AT(QorDbWallModifierEditor, 41)

public:
  QorDbWallModifierEditor();
  const KyRxClass* impBaseClass() const override { return QorImpWallModifierEditor::desc(); }
  const KyRxClass* editStateClass() const override
  {
    return QorEditStateInPlaceEditWallModifier::desc();
  }
  const std::vector<KyDbObjectId>& firstStyleIds() const { return mData.firstStyleIds; }
  const std::vector<KyDbObjectId>& secondStyleIds() const { return mData.secondStyleIds; }
  /// A wall modifier style (eNotThatKindOfClass otherwise), listed once.
  Kymo::ErrorStatus addFirstStyleId(KyDbObjectId id) { return addStyleId(mData.firstStyleIds, id); }
  Kymo::ErrorStatus addSecondStyleId(KyDbObjectId id)
  {
    return addStyleId(mData.secondStyleIds, id);
  }
  /// The component at the index when it is a wall modifier component.
  QorWallModifierEditorComponent* modifierComponentAt(int index) const;

private:
  Kymo::ErrorStatus addStyleId(std::vector<KyDbObjectId>& list, KyDbObjectId id);

  QorWallModifierEditorData mData;
};
