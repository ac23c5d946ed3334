// QorDbSpace.h - the space: a room's outline (rings with arcs and holes) in
// its own coordinate system, its height between floor and ceiling, the
// thicknesses above and below, its style and the objects linked to it.
// Setters refuse what is invalid with a status and leave the space unchanged.
#pragma once
#include <memory>
#include <vector>

#include "QorDbGeo.h"
#include "QorEdifexClass.h"
#include "QorGeProfile.h"

/// Everything a space files of its own, read aside before it replaces the
/// space's so a damaged record changes nothing.
struct QOR_EDIFEX_API QorSpaceData {
  /// In the space's coordinates; null until the space is given one.
  std::unique_ptr<QorGeProfile> profile;
  double height = 2500.0;
  double ceilingThickness = 0.0;
  double floorThickness = 0.0;
  double heightAboveCeiling = 0.0;
  KyDbObjectId styleId;
  KyDbObjectId linkedId;
  /// The boundary whose edges give the space its outline; null for none.
  KyDbObjectId shapeOwnerId;
  std::vector<KyDbObjectId> linkedIds;
  /// Objects standing in the room whose footprints its floor leaves out.
  std::vector<KyDbObjectId> interferenceIds;

  /// The level whose record added the interference objects; records filed
  /// before it read with none.
  static constexpr std::int16_t kGrownVersion = 42;

  QorSpaceData() = default;
  QorSpaceData(const QorSpaceData& other);
  QorSpaceData& operator=(const QorSpaceData& other);
  QorSpaceData(QorSpaceData&&) noexcept = default;
  QorSpaceData& operator=(QorSpaceData&&) noexcept = default;

  bool isValid() const;
  /// Profiles compare ring by ring, segment by segment.
  bool operator==(const QorSpaceData& other) const;
  template <class F> void fields(F& f);
  template <class F> void olderFields(F& f);
};

/// A list of ids as a count and the ids; false, with the list emptied, for
/// a count no space has.
template <class F>
bool qorSpaceIdListFields(F& f, int countCode, int idCode, std::vector<KyDbObjectId>& ids)
{
  int count = static_cast<int>(ids.size());
  f.integer(countCode, count);
  if (count < 0 || count > 0xFFFF) {
    ids.clear();
    return false;
  }
  ids.resize(std::size_t(count));
  for (KyDbObjectId& id : ids)
    f.id(idCode, id);
  return true;
}

template <class F> void QorSpaceData::fields(F& f)
{
  olderFields(f);
  // A damaged list leaves the record refused.
  if (height > 0.0 && !qorSpaceIdListFields(f, 91, 331, interferenceIds))
    height = -1.0;
}

template <class F> void QorSpaceData::olderFields(F& f)
{
  f.object(profile);
  f.real(40, height);
  f.real(41, ceilingThickness);
  f.real(42, floorThickness);
  f.real(43, heightAboveCeiling);
  f.id(340, styleId);
  f.id(341, linkedId);
  f.id(342, shapeOwnerId);
  // A count no space has leaves the list empty and the record refused.
  if (!qorSpaceIdListFields(f, 90, 330, linkedIds))
    height = -1.0;
}

class QOR_EDIFEX_API QorDbSpace : public QorDbGeo {
  QOR_EDIFEX_CLASS_MEMBERS_AT(QorDbSpace, 42)

public:
  QorDbSpace();

  /// The class id of IQorSpace's objects: a palette tool knows a space by it.
  Kymo::ErrorStatus getClassID(GUID& classId) const override;

  /// Null while the space has no outline.
  const QorGeProfile* profile() const { return mData.profile.get(); }
  /// For a change in place, which `profileChanged` then checks; null when
  /// not open for write.
  QorGeProfile* profile();
  /// A copy of the outline. Refused (eInvalidInput): no ring, a ring that
  /// is open or crosses itself, rings that cross, or no area. Holes are
  /// turned clockwise and outer rings counter-clockwise by their nesting.
  Kymo::ErrorStatus setProfile(const QorGeProfile& profile);
  /// After a change made through `profile()`: the outline is checked and
  /// oriented as setProfile does. eInvalidInput when it is no longer valid;
  /// it then stays as it was edited, for the caller to mend or undo.
  Kymo::ErrorStatus profileChanged();
  /// The first ring that is no hole; null without an outline.
  const QorGeRing* outerRing() const;
  /// Net of holes, in square drawing units; 0 without an outline.
  double area() const;
  /// The outline's extent along the space's x and y axes.
  double length() const;
  double width() const;

  double height() const { return mData.height; }
  /// Refuses a height that is not finite or not above 0.
  Kymo::ErrorStatus setHeight(double height);
  double ceilingThickness() const { return mData.ceilingThickness; }
  /// The three below refuse a value that is negative or not finite.
  Kymo::ErrorStatus setCeilingThickness(double thickness);
  double floorThickness() const { return mData.floorThickness; }
  Kymo::ErrorStatus setFloorThickness(double thickness);
  double heightAboveCeiling() const { return mData.heightAboveCeiling; }
  Kymo::ErrorStatus setHeightAboveCeiling(double height);

  /// The style as the display sets' classification filters ask it.
  Kymo::ErrorStatus styleId(KyDbObjectId& id) const override
  {
    id = mData.styleId;
    return Kymo::eOk;
  }
  KyDbObjectId styleId() const { return mData.styleId; }
  /// A space style (eNotThatKindOfClass otherwise); null is refused.
  Kymo::ErrorStatus setStyleId(KyDbObjectId id);

  KyDbObjectId linkedId() const { return mData.linkedId; }
  Kymo::ErrorStatus setLinkedId(KyDbObjectId id);
  int linkedIdCount() const { return static_cast<int>(mData.linkedIds.size()); }
  /// Null outside 0 to count - 1.
  KyDbObjectId linkedIdAt(int index) const;
  /// Refuses a null id (eNullObjectId) and one in the list (eDuplicateKey).
  Kymo::ErrorStatus addLinkedId(KyDbObjectId id);
  Kymo::ErrorStatus removeLinkedId(int index);

  int interferenceCount() const { return static_cast<int>(mData.interferenceIds.size()); }
  /// Null outside 0 to count - 1.
  KyDbObjectId interferenceAt(int index) const;
  /// The object's footprint is left out of the floor: a closed polyline's
  /// outline, another object's section at the middle of the room. Refuses a
  /// null id (eNullObjectId), the space itself (eInvalidInput), a space or a
  /// space boundary (eNotThatKindOfClass) and one in the list (eDuplicateKey).
  Kymo::ErrorStatus addInterference(KyDbObjectId id);
  /// eKeyNotFound for an object not in the list.
  Kymo::ErrorStatus removeInterference(KyDbObjectId id);
  /// The outline less the footprints of the interference objects, in the
  /// space's coordinates; a copy of the outline without any. Null without
  /// an outline; a profile without rings when the footprints cover it.
  std::unique_ptr<QorGeProfile> netProfile() const;
  /// The area of netProfile, in square drawing units.
  double netArea() const;

  KyDbObjectId shapeOwnerId() const { return mData.shapeOwnerId; }
  /// The boundary that manages the space, or null to free it.
  Kymo::ErrorStatus setShapeOwnerId(KyDbObjectId id);

  void describe(QorDesc& list) const override;
  /// A space is the air of a room: seen from above, what stands of it is its
  /// floor's top, where the room begins, so that a plan draws its fill under
  /// the walls round it.
  Kymo::ErrorStatus getElevationRange(double& bottom, double& top) const override;
  /// A lost style, linked or interference objects lost, and a boundary that
  /// is lost or does not list the space, reported; a fix gives the drawing's
  /// standard style, drops the lost objects and frees the space.
  Kymo::ErrorStatus audit(KyDbAuditInfo* info) override;
  /// The interference objects, as display references: their change redraws
  /// the space with its new net area.
  void getReferences(QorObjReferenceMap& map) const override;

  const QorSpaceData& data() const { return mData; }

private:
  template <class Change> Kymo::ErrorStatus change(Change&& apply);

  QorSpaceData mData;
};

/// A copy of the profile with every ring oriented by its nesting (outer
/// rings counter-clockwise, holes clockwise); null when it is no outline a
/// space can take.
QOR_EDIFEX_API std::unique_ptr<QorGeProfile> qorSpaceOutlineOf(const QorGeProfile& profile);

QOR_EDIFEX_API Kymo::ErrorStatus qorOpenSpace(QorDbSpace*& space, KyDbObjectId id,
                                              KyDbOpenMode mode, bool openErased = false);
/// For read.
QOR_EDIFEX_API Kymo::ErrorStatus qorOpenConstSpace(const QorDbSpace*& space, KyDbObjectId id,
                                                   bool openErased = false);
