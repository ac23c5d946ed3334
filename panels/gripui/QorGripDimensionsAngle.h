// QorGripDimensionsAngle.h - the live angle dimensions of a grip: one angle
// at a centre, and the reference, total and change of a grip that turns.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>

#include "QorEditDimensions.h"
#include "QorGrip.h"
#include "QorGripDimensions.h"

/// One angle at a centre from a first leg to a second, editable while hot.
class QorGripDimensionsAngle : public QorGripDimensions {
public:
  KYRX_DECLARE_MEMBERS(QorGripDimensionsAngle)
  enum EditFlag : unsigned { kEditable = 1, kFocal = 2 };
  /// The owner moves the geometry (`setPointsAndCentre`, `setPoints`, `setAngle`).
  QorGripDimensionsAngle(QorGrip* grip, QorRefPtr<QorGripDimSetValue> valueSetter,
                         const KyGePoint3d& first, const KyGePoint3d& arc,
                         const KyGePoint3d& second, const KyGePoint3d& centre,
                         const KyGeVector3d& normal, const KyGeVector3d& referenceAxis,
                         double offset, unsigned flagWord, unsigned editFlags);
  /// The second leg runs to the grip.
  QorGripDimensionsAngle(QorGrip* grip, QorRefPtr<QorGripDimSetValue> valueSetter,
                         const KyGePoint3d& first, const KyGePoint3d& arc,
                         const KyGePoint3d& centre, const KyGeVector3d& normal,
                         const KyGeVector3d& referenceAxis, double offset, unsigned flagWord,
                         unsigned editFlags);
  ~QorGripDimensionsAngle() override;

  /// Created dimensions are signed, counting the other turn positive when true.
  void setAngleOption(std::uint8_t option) { mAngleOption = option; }
  void setSignFromDrag(bool on) { mSignFromDrag = on; }
  /// 0 on the legs, 1 legs reversed, 2 from the centre.
  void setPlacementMode(int mode) { mPlacement = mode; }
  double offset() const { return mOffset; }
  double secondOffset() const { return mSecondOffset; }
  const KyGeVector3d& angleNormal() const { return mAngleNormal; }
  bool followsGrip() const { return mFollowsGrip; }
  QorEditDimensionAngle* editDimension() const { return mEdit.get(); }

  /// Ignored when a point lies on the centre; points along the first leg collapse onto it.
  virtual void setPointsAndCentre(const KyGePoint3d& first, const KyGePoint3d& arc,
                                  const KyGePoint3d& second, const KyGePoint3d& centre);
  /// The centre becomes that of the circle through three distinct points.
  virtual void setPoints(const KyGePoint3d& first, const KyGePoint3d& arc,
                         const KyGePoint3d& second);
  /// The second leg turned from the first by the angle, the arc point half way.
  virtual void setAngle(double angle);

  void dimDataDeleted() override;
  void hoverDimension(KyDbObjectId entity, double dimScale,
                      KyDbDimDataPtrArray& dimensions) override;
  void hotGripDimension(KyDbObjectId entity, double dimScale,
                        KyDbDimDataPtrArray& dimensions) override;
  void update(KyDbEntity* entity, int flags) override;
  void setSwitchedOff(bool off) override;

protected:
  /// A dimension of the set's placement, normal and offset, configured.
  std::unique_ptr<QorEditDimensionAngle>
  makeDimension(const KyGePoint3d& first, const KyGePoint3d& arc, const KyGePoint3d& second,
                QorGripDimSetValue* setter, int placement,
                const std::optional<std::uint8_t>& option) const;
  /// Preferred normal, sign and size as the set has them.
  void configure(QorEditDimensionAngle& dimension, const std::optional<std::uint8_t>& option) const;
  /// Placement mode 1 goes to 0 (and the second offset) when the arc lies within the distance.
  void placeWithin(QorEditDimensionAngle& dimension, int placement, double distance,
                   double limit) const;
  /// The grip's base point, or the reference second point without a grip.
  KyGePoint3d basePoint() const;
  const KyGePoint3d& firstPoint() const { return mFirst; }
  const KyGePoint3d& arcPoint() const { return mArc; }
  const KyGePoint3d& centre() const { return mCentre; }
  QorGripDimSetValue* valueSetter() const { return mSetter.get(); }
  double size() const { return requestedTextSize(); }
  static void drop(std::unique_ptr<QorEditDimensionAngle>& dimension, QorGripDimSetValue* setter);

  std::unique_ptr<QorEditDimensionAngle> mEdit;

private:
  bool hasCurrentPoints() const
  {
    return mCurrentCentre && mCurrentFirst && mCurrentSecond && mCurrentArc;
  }

  KyGeVector3d mAngleNormal;
  KyGePoint3d mCentre;
  KyGePoint3d mFirst;
  KyGePoint3d mArc;
  KyGePoint3d mSecond;
  std::optional<KyGePoint3d> mCurrentCentre;
  std::optional<KyGePoint3d> mCurrentFirst;
  std::optional<KyGePoint3d> mCurrentSecond;
  std::optional<KyGePoint3d> mCurrentArc;
  double mOffset;
  double mSecondOffset;
  QorRefPtr<QorGripDimSetValue> mSetter;
  bool mFollowsGrip;
  unsigned mEditFlags;
  std::optional<std::uint8_t> mAngleOption;
  bool mSignFromDrag = false;
  int mPlacement = QorEditDimensionAngle::kLegsReversed;
};

/// A grip turning about a centre: the angle it started at, the angle it is
/// at and the change; the total or the change takes a typed value.
class QorGripDimensionsAngleDelta : public QorGripDimensionsAngle {
public:
  KYRX_DECLARE_MEMBERS(QorGripDimensionsAngleDelta)
  QorGripDimensionsAngleDelta(QorGrip* grip, QorRefPtr<QorGripDimSetValue> totalSetter,
                              QorRefPtr<QorGripDimSetValue> deltaSetter, const KyGePoint3d& first,
                              const KyGePoint3d& arc, const KyGePoint3d& centre,
                              const KyGeVector3d& normal, const KyGeVector3d& referenceAxis,
                              double offset, bool deltaFocal);
  ~QorGripDimensionsAngleDelta() override;

  void setAngleOption(std::uint8_t option) { mDeltaOption = option; }
  void setPlacementMode(int mode) { mDeltaPlacement = mode; }
  /// Set when the arc lies further round than the grip: the grip turns the other way.
  bool sense() const { return mSense; }
  QorEditDimensionAngle* referenceDimension() const { return mReference.get(); }
  QorEditDimensionAngle* totalDimension() const { return mEdit.get(); }
  QorEditDimensionAngle* changeDimension() const { return mChange.get(); }

  void dimDataDeleted() override;
  void hoverDimension(KyDbObjectId entity, double dimScale,
                      KyDbDimDataPtrArray& dimensions) override;
  void hotGripDimension(KyDbObjectId entity, double dimScale,
                        KyDbDimDataPtrArray& dimensions) override;
  void update(KyDbEntity* entity, int flags) override;
  void setSwitchedOff(bool off) override;
  /// The total within a turn; a change negated when it runs against the drag.
  bool convertValue(QorGripDimSetValue* setter, const KyGeVector3d& offset, double value,
                    double& result) override;

private:
  enum ArcKind { kReference = 0, kTotal = 1, kChange = 2 };
  struct Arc {
    KyGePoint3d point;
    double angle;
  };
  Arc arcFor(int kind) const;
  /// The angle of p about the centre in the reference plane; a full turn counts as none.
  double angleOf(const KyGePoint3d& p) const;
  bool hasDimensions() const { return mReference && mEdit && mChange; }

  QorRefPtr<QorGripDimSetValue> mDeltaSetter;
  std::unique_ptr<QorEditDimensionAngle> mReference;
  std::unique_ptr<QorEditDimensionAngle> mChange;
  std::optional<std::uint8_t> mDeltaOption;
  bool mSense = false;
  KyGeVector3d mReferenceDirection;
  bool mDeltaFocal;
  int mDeltaPlacement = QorEditDimensionAngle::kLegsReversed;
};
