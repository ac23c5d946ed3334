// QorGripFactoryInPlaceEditWallModifier.h - the grips of the edit profile
// while a wall's modifiers are edited in place: squares on each modifier
// outline's vertices and edge middles that reshape it, triangles at its
// start and end that lengthen or shorten it along the face, and one at its
// middle that slides it along the wall.
#pragma once
#include <optional>
#include <vector>

#include "KyGeMatrix3d.h"
#include "KyGePoint3d.h"
#include "QorGrip.h"
#include "QorGripDimensions.h"
#include "QorGripFactory.h"
#include "QorGripFactoryInPlaceEditWallEndcap.h"
#include "QorWallModifierShape.h"
#include "QorWallRecords.h"

class QorDbWall;
struct QorWallModifierEditorEntry;

/// Where one modifier's grips go. `start` and `end` lie where its outline
/// leaves and meets its face again, `middle` halfway along the face.
struct QorInPlaceModifierGripRecord {
  int record = -1;
  /// The modifier's own index in the wall.
  int wallIndex = -1;
  KyGePoint2d start, end, middle;
  /// Where the face runs, from the wall's start to its end.
  KyGePoint2d faceStart, faceEnd;
  /// The face the modifier runs along; distances along it count from the
  /// wall's start, the modifier's start at `startAt` and its end at `endAt`.
  std::optional<QorWallModifierPlacement> placement;
  double faceLength = 0.0, startAt = 0.0, endAt = 0.0;
  /// The face's point at the distance along it, in the profile's plane.
  KyGePoint2d facePoint(double along) const;
  /// The face's direction there, in the profile's plane.
  KyGeVector2d faceDirection(double along) const;
  QorEndcapGripPlaces places;
  /// The heights of the bottom and top elevations and of the levels they
  /// count from, above the profile's plane.
  double heights[2] = {0.0, 0.0}, references[2] = {0.0, 0.0};
};

/// What one `createGrips` call reads of the edit profile and its wall.
class QorGripFactoryInPlaceEditWallModifierTData : public QorEditProfileFrame {
public:
  virtual ~QorGripFactoryInPlaceEditWallModifierTData() = default;
  /// eInvalidInput unless the entity is an edit profile of a running
  /// modifier edit with a profile of at least one ring.
  virtual Kymo::ErrorStatus init(const KyDbEntity* entity);

  KyDbObjectId wallId, editorId;
  int componentIndex = -1;
  bool straight = true;
  /// The wall's start, along and up.
  KyGePoint3d wallStart;
  KyGeVector3d wallX, wallZ;
  std::vector<QorInPlaceModifierGripRecord> records;
};

/// What one modifier becomes: its entry in the editor component, its index
/// in the wall and the changed modifier.
struct QorModifierChange {
  int record = -1;
  int wallIndex = -1;
  QorWallModifier modifier;
};

/// What every modifier grip keeps to find its modifier again: the editor
/// component and the entry there, the modifier's index in the wall, the
/// wall and the editor.
class QorGripInPlaceEditWallModifier : public QorGrip {
public:
  KYRX_DECLARE_MEMBERS(QorGripInPlaceEditWallModifier)
  QorGripInPlaceEditWallModifier(QorGripFactory* factory = nullptr,
                                 const KyDbEntity* entity = nullptr);

  int componentIndex = -1;
  int recordNumber = -1;
  int wallIndex = -1;
  KyDbObjectId wallId, editorId;

  /// The entry's copy of the modifier and its index in the wall;
  /// eInvalidInput without one, or when the wall's modifier there is
  /// another.
  Kymo::ErrorStatus getModifier(QorWallModifier& modifier, int& index) const;
  /// The edit profile (open for write) shows the modifier changed; at the
  /// host's final move the wall's modifier at the index and the entry's
  /// copy become the changed one, while its drag copy only shows it.
  Kymo::ErrorStatus applyChange(KyDbEntity* entity, int index, const QorWallModifier& changed);
  /// The same for several entries of this grip's component, shown after one rebuild.
  Kymo::ErrorStatus applyChanges(KyDbEntity* entity, const std::vector<QorModifierChange>& changes);
  /// The modifier moved along the wall by the offset: its anchor offset
  /// counted from where its reference puts it (start, end or middle).
  Kymo::ErrorStatus movedAnchor(const KyGeVector3d& offset, QorWallModifier& moved,
                                int& wallIndex) const;

protected:
  /// Whether the move changes the wall: the host's final move of the
  /// profile in the drawing. Any other answers `status`: 0, or 34 without an entity.
  static bool isFinalMove(const KyDbEntity* entity, const KyGeVector3d& offset,
                          Kymo::ErrorStatus& status);
};

/// Outline grips (kind 2) reshape the outline; the start (0) and end (1)
/// grips lengthen or shorten the modifier along its face.
class QorGripInPlaceEditWallModifierVertex : public QorGripInPlaceEditWallModifier {
public:
  KYRX_DECLARE_MEMBERS(QorGripInPlaceEditWallModifierVertex)
  enum Kind { kStart = 0, kEnd = 1, kOutline = 2 };
  QorGripInPlaceEditWallModifierVertex(QorGripFactory* factory = nullptr,
                                       const KyDbEntity* entity = nullptr, int kind = kOutline);

  int kind() const { return mKind; }
  int profileGripIndex = -1;
  /// 0 and nothing for no move, 34 without an entity.
  Kymo::ErrorStatus applyGripMove(KyDbEntity* entity, const KyGeVector3d& offset) override;
  /// The start or end moved by the offset along the face; the anchor
  /// follows the start of a modifier counted from the wall's start. Only
  /// the host's final move changes the wall; its drag copy shows the move.
  Kymo::ErrorStatus moveModifierEnd(KyDbEntity* entity, const KyGeVector3d& offset);
  const QorGripData* gripData() const override;

private:
  int mKind;
};

class QorGripInPlaceEditWallModifierEdge : public QorGripInPlaceEditWallModifierVertex {
public:
  KYRX_DECLARE_MEMBERS(QorGripInPlaceEditWallModifierEdge)
  QorGripInPlaceEditWallModifierEdge(QorGripFactory* factory = nullptr,
                                     const KyDbEntity* entity = nullptr);
  const QorGripData* gripData() const override;
};

/// Slides the modifier along the wall.
class QorGripInPlaceEditWallModifierLocation : public QorGripInPlaceEditWallModifier {
public:
  KYRX_DECLARE_MEMBERS(QorGripInPlaceEditWallModifierLocation)
  QorGripInPlaceEditWallModifierLocation(QorGripFactory* factory = nullptr,
                                         const KyDbEntity* entity = nullptr);
  /// Only the host's final move changes the wall; its drag copy shows the move.
  Kymo::ErrorStatus applyGripMove(KyDbEntity* entity, const KyGeVector3d& offset) override;
  /// A typed change of the anchor offset (`isChange`), or the distance
  /// along the baseline from its start the modifier's start goes to.
  Kymo::ErrorStatus setLocationValue(KyDbEntity* entity, double value, bool isChange);
  const QorGripData* gripData() const override;
};

/// Raises or lowers the modifier's bottom (kind 0) or top (kind 1).
class QorGripInPlaceEditWallModifierElevation : public QorGripInPlaceEditWallModifier {
public:
  KYRX_DECLARE_MEMBERS(QorGripInPlaceEditWallModifierElevation)
  QorGripInPlaceEditWallModifierElevation(QorGripFactory* factory = nullptr,
                                          const KyDbEntity* entity = nullptr, int kind = 0);

  int kind() const { return mKind; }
  /// Only the host's final move changes the wall: up by the offset's
  /// length, or down.
  Kymo::ErrorStatus applyGripMove(KyDbEntity* entity, const KyGeVector3d& offset) override;
  /// The offset of the grip's elevation above the level it counts from;
  /// false without the modifier.
  bool elevationValue(double& value) const;
  /// The elevation's offset becomes `value`: eInvalidInput where the two
  /// elevations would stand at one height.
  Kymo::ErrorStatus setElevation(KyDbEntity* entity, double value);
  const QorGripData* gripData() const override;
  /// Names the bottom or the top elevation.
  const char* toolTip(KyDbGripData* record) override;

private:
  int mKind;
};

/// A typed new elevation offset of the grip's modifier.
class QorGripDimSetValueInPlaceEditWallModifierElevationNew : public QorGripDimSetValue {
public:
  using QorGripDimSetValue::QorGripDimSetValue;
  /// eInvalidInput without an entity or for another grip.
  Kymo::ErrorStatus setValue(KyDbEntity* entity, double value) override;
};

/// A typed change of the elevation offset.
class QorGripDimSetValueInPlaceEditWallModifierElevationDelta : public QorGripDimSetValue {
public:
  using QorGripDimSetValue::QorGripDimSetValue;
  Kymo::ErrorStatus setValue(KyDbEntity* entity, double value) override;
};

/// A typed new location of the grip's modifier.
class QorGripDimSetValueInPlaceEditWallModifierLocationNew : public QorGripDimSetValue {
public:
  using QorGripDimSetValue::QorGripDimSetValue;
  /// eInvalidInput without an entity or for another grip.
  Kymo::ErrorStatus setValue(KyDbEntity* entity, double value) override;
};

/// A typed change of the location; eInvalidInput for a change of 0.
class QorGripDimSetValueInPlaceEditWallModifierLocationDelta : public QorGripDimSetValue {
public:
  using QorGripDimSetValue::QorGripDimSetValue;
  Kymo::ErrorStatus setValue(KyDbEntity* entity, double value) override;
};

/// The modifier grips of the edit profile under the modifier edit state.
class QorGripFactoryInPlaceEditWallModifier : public QorGripFactory {
public:
  QorGripFactoryInPlaceEditWallModifier();
  /// Outline vertices, outline edges, then each modifier's start, end,
  /// elevations and location: 34 for another class, the data's status when the profile is
  /// not under a modifier edit.
  Kymo::ErrorStatus createGrips(KyDbEntity* entity, double gripSize,
                                const KyGeVector3d& viewDirection,
                                QorGripPointArray2& grips) override;
  /// Several location grips dragged together move their modifiers as one
  /// change; any other set moves grip by grip.
  Kymo::ErrorStatus moveGripPointsAt(KyDbEntity* entity, const std::vector<void*>& appData,
                                     const KyGeVector3d& offset) override;
  /// Each grip's modifier slides by the offset and the profile shows them
  /// all after one rebuild. Only the host's final move changes the wall,
  /// its drag copy only shows the slide: 0 and nothing for no move, 34
  /// without an entity, 3 without a profile.
  Kymo::ErrorStatus
  moveLocationGrips(KyDbEntity* entity,
                    const std::vector<QorGripInPlaceEditWallModifierLocation*>& grips,
                    const KyGeVector3d& offset);
  void getGripClasses(std::vector<const KyRxClass*>& classes) const override;

  /// Keeps a start or end grip on the face: from the face's end on the
  /// moved end's side up to the modifier's other end.
  static void constrainEndGrip(const QorGripFactoryInPlaceEditWallModifierTData& data,
                               const QorInPlaceModifierGripRecord& record, double moved,
                               double other, QorGrip& grip);
  /// Keeps the location grip where neither end of the modifier leaves the face.
  static void constrainMoveGrip(const QorGripFactoryInPlaceEditWallModifierTData& data,
                                const QorInPlaceModifierGripRecord& record, QorGrip& grip);
};
