// QorEditInPlaceProfile.h - the temporary entity through which an in-place
// edit reshapes a profile: its shape rules (a constraint every grip move must
// keep), vertex edits, the rejected shape of a drag that broke a rule, and
// the edit states of the objects taking part in an edit.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "KyGePoint2d.h"
#include "QorDbGeo.h"
#include "QorEditState.h"
#include "QorGeProfile.h"
#include "QorImpGeo.h"

class KyGePlane;
class QorGeProfileSegmentIndex;

/// Shape constraints of an edit profile.
enum QorEditProfileConstraint : int {
  kQorEditProfileFree = 0,
  kQorEditProfileKeepWidth = 1,
  kQorEditProfileKeepHeight = 2,
  kQorEditProfileKeepSize = 3,
  kQorEditProfileRectangle = 4
};

class QorImpEditInPlaceProfile : public QorImpGeo {
public:
  KYRX_DECLARE_MEMBERS(QorImpEditInPlaceProfile)
  static constexpr std::int16_t kVersion = 40;
  /// Option bits: the profile is drawn, the grip factory offers grips, two more for callers.
  enum Option : std::uint8_t {
    kProfileDrawn = 1,
    kGripEditable = 2,
    kOptionBit2 = 4,
    kOptionBit3 = 8
  };

  QorImpEditInPlaceProfile();
  ~QorImpEditInPlaceProfile() override;
  std::int16_t firstVersion() const override { return 20; }
  std::int16_t currentVersion() const override { return kVersion; }
  /// eInvalidInput for another class.
  Kymo::ErrorStatus copyFrom(const KyRxObject* other) override;
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  /// A square of side 2 × "Size" (600 mm metric, 30 inches imperial, in the
  /// drawing's unit) around the origin.
  void applyObjectDefaults(KyDbDatabase* database) override;
  /// Not applicable: an edit profile keeps the size of what it edits.
  Kymo::ErrorStatus scaleBy(const QorScaleInfo& scale) override;
  /// A closed polyline through ring 0.
  std::unique_ptr<KyDbCurve> createCurve() const override;
  /// Only a pure translation; any other matrix answers eNotApplicable.
  Kymo::ErrorStatus transformBy(const KyGeMatrix3d& matrix) override;

  const QorGeProfile* profile() const { return mProfile.get(); }
  /// For change: the index of its segments falls, and the profile no
  /// longer counts as moved by grips only.
  QorGeProfile* profile();
  /// The profile for a grip move, with the index of its segments that the
  /// move keeps up to date (made on the first move); null without a profile.
  /// From then on the profile counts as moved by grips only.
  QorGeProfile* profileForGripMove(QorGeProfileSegmentIndex*& index);
  void forgetSegmentIndex();
  /// Whether only the grip mover touched the profile since it was last set
  /// or changed otherwise: an editor may then leave the outline to its save.
  bool movedByGripsOnly() const { return mMovedByGrips; }
  /// Takes the profile; a clockwise one (negative area) has every ring reversed.
  Kymo::ErrorStatus setProfile(std::unique_ptr<QorGeProfile> profile);
  const QorGeProfile* rejectedProfile() const { return mRejected.get(); }
  Kymo::ErrorStatus setRejectedProfile(std::unique_ptr<QorGeProfile> profile);
  int shapeConstraint() const { return mConstraint; }
  /// eInvalidInput outside 0 to 4 (the old value stays).
  Kymo::ErrorStatus setShapeConstraint(int constraint);
  int segmentMode() const { return mSegmentMode; }
  /// eInvalidInput outside 0 and 1.
  Kymo::ErrorStatus setSegmentMode(int mode);
  KyGePoint2d insertionPoint() const { return mInsertionPoint; }
  Kymo::ErrorStatus setInsertionPoint(const KyGePoint2d& point);
  bool showInsertionPoint() const { return mShowInsertionPoint; }
  Kymo::ErrorStatus setShowInsertionPoint(bool show);
  bool option(Option bit) const { return mOptions & bit; }
  Kymo::ErrorStatus setOption(Option bit, bool on);

  /// A closed list of more than 3 points becomes ring 0; eInvalidInput for
  /// open or short lists and for profiles of several rings.
  Kymo::ErrorStatus setOutlineFromPoints(const std::vector<KyGePoint2d>& points);
  /// Points on the plane: the entity's system is laid through the first two.
  Kymo::ErrorStatus setOutlineFromPlanarPoints(const std::vector<KyGePoint3d>& points,
                                               const KyGePlane& plane);
  /// Splits the nearest segment at the point; nothing on an existing vertex.
  /// In segment mode 1 only a composite segment with a marker splits, into two
  /// carrying its marker (eInvalidInput for others).
  Kymo::ErrorStatus addVertexAt(const KyGePoint2d& point);
  /// Drops the vertex nearest the point; eInvalidInput on a ring of 3
  /// segments, and in segment mode 1 unless both its segments are marked.
  Kymo::ErrorStatus removeVertexNear(const KyGePoint2d& point);
  /// A twentieth of the mean of the profile's width and height (5 without one).
  double sizeMeasure() const;

private:
  void adopt(std::unique_ptr<QorGeProfile>& field, std::unique_ptr<QorGeProfile> profile);
  /// A change not made by the grip mover: the index goes, and the profile
  /// no longer counts as moved by grips only.
  void changedOtherwise();

  std::unique_ptr<QorGeProfile> mProfile;
  std::unique_ptr<QorGeProfile> mRejected;
  /// Kept while only grip moves change the profile.
  std::unique_ptr<QorGeProfileSegmentIndex> mSegmentIndex;
  bool mMovedByGrips = false;
  KyGePoint2d mInsertionPoint;
  std::uint8_t mConstraint = kQorEditProfileFree;
  std::uint8_t mSegmentMode = 0;
  bool mShowInsertionPoint = true;
  std::uint8_t mOptions = kProfileDrawn | kGripEditable | kOptionBit2;
};

class QorDbEditInPlaceProfile : public QorDbGeo {
public:
  KYRX_DECLARE_MEMBERS(QorDbEditInPlaceProfile)
  static constexpr std::int16_t kVersion = 40;

  QorDbEditInPlaceProfile();
  std::int16_t firstVersion() const override { return 20; }
  std::int16_t currentVersion() const override { return kVersion; }
  const KyRxClass* impBaseClass() const override { return QorImpEditInPlaceProfile::desc(); }
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  std::string& defaultLayerKey(std::string& key) const override;

  QorImpEditInPlaceProfile* data() { return static_cast<QorImpEditInPlaceProfile*>(imp()); }
  const QorImpEditInPlaceProfile* data() const
  {
    return static_cast<const QorImpEditInPlaceProfile*>(imp());
  }
  const QorGeProfile* profile() const { return data()->profile(); }
  /// A copy of the profile becomes the entity's.
  Kymo::ErrorStatus setProfile(const QorGeProfile* profile);
  const QorGeProfile* rejectedProfile() const { return data()->rejectedProfile(); }
  Kymo::ErrorStatus setRejectedProfile(std::unique_ptr<QorGeProfile> profile);
  int shapeConstraint() const { return data()->shapeConstraint(); }
  Kymo::ErrorStatus setShapeConstraint(int constraint);
  int segmentMode() const { return data()->segmentMode(); }
  Kymo::ErrorStatus setSegmentMode(int mode);
  Kymo::ErrorStatus setOutlineFromPoints(const std::vector<KyGePoint2d>& points);
  Kymo::ErrorStatus addVertexAt(const KyGePoint2d& point);
  Kymo::ErrorStatus removeVertexNear(const KyGePoint2d& point);
  double sizeMeasure() const { return data()->sizeMeasure(); }
  bool movedByGripsOnly() const { return data()->movedByGripsOnly(); }

  static Kymo::ErrorStatus open(QorDbEditInPlaceProfile*& profile, KyDbObjectId id,
                                KyDbOpenMode mode, bool openErased = false);

private:
  /// Runs a change of the data with write access asserted first.
  template <class Change> Kymo::ErrorStatus change(Change change);
};

/// The state of every object of an in-place edit: it outlives the host's
/// end of grip editing.
class QorEditStateInPlaceEdit : public QorEditStateGrip {
public:
  KYRX_DECLARE_MEMBERS(QorEditStateInPlaceEdit)
  bool isPlainGripMode(KyDbObjectId, int) const override { return false; }
};

/// The state profile editors attach to their edit profiles.
class QorEditStateInPlaceEditProfile : public QorEditStateInPlaceEdit {
public:
  KYRX_DECLARE_MEMBERS(QorEditStateInPlaceEditProfile)
};

/// Makes an edit profile of a copy of the profile in the current space,
/// placed by the coordinate system.
Kymo::ErrorStatus qorCreateEditInPlaceProfile(const QorGeProfile* profile, KyDbDatabase* database,
                                              const KyGeMatrix3d& ecs, KyDbObjectId& id);
/// Whether the new shape breaks the entity's shape constraint, against the previous one.
bool qorEditInPlaceProfileBreaksRule(const QorGeProfile& previous, const QorGeProfile& next,
                                     const QorDbEditInPlaceProfile& entity);
/// The same for the edit entity: sizes are compared as its profile-definition
/// component's definition holds them when that component turns the shape.
bool qorEditInPlaceProfileBreaksRuleFor(const QorGeProfile& previous, const QorGeProfile& next,
                                        KyDbObjectId editEntityId,
                                        const QorDbEditInPlaceProfile& entity);
/// Undoes a placement about the origin: the mirrors about the Y axis (mirror X)
/// and the X axis (mirror Y), then the rotation, then the scales.
void qorUnapplyProfilePlacement(QorGeProfile* profile, bool mirrorX, bool mirrorY, double scaleX,
                                double scaleY, double rotation);
/// Moves grips of the profile by the offset; a shape that is invalid or breaks
/// the rule is undone and kept as the rejected profile (of a drag copy only).
Kymo::ErrorStatus qorMoveEditInPlaceProfileGrips(QorDbEditInPlaceProfile* entity,
                                                 const std::vector<int>& indices,
                                                 const KyGeVector2d& offset);
