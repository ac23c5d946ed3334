// QorEditDimensions.h - the editable dimensions the host draws beside a
// dragged grip: an angle at a centre, a length between two points and a
// length measured across a fixed extension direction. Each builds its host
// dimension entity from the grip's geometry and turns a typed value into the
// grip offset that gives it.
#pragma once
#include <optional>
#include <string>

#include "KyGePoint3d.h"
#include "QorEditDimension.h"

class KyDb3PointAngularDimension;
class KyDbAlignedDimension;
class KyDbRotatedDimension;

/// An angle at a centre between two legs, shown as a three-point angular
/// dimension; the second extension point is the dragged one.
class QorEditDimensionAngle : public QorEditDimension {
public:
  KYRX_DECLARE_MEMBERS(QorEditDimensionAngle)
  /// How the extension lines sit on the legs.
  enum Placement : int {
    kOnLegs = 0,       ///< at the given points, pushed out by the offset
    kLegsReversed = 1, ///< on the legs turned a half turn
    kFromCentre = 2    ///< a short distance out from the centre
  };
  /// A half-circle of radius 10 about the origin, opening up.
  explicit QorEditDimensionAngle(bool ownsDimData = true);
  QorEditDimensionAngle(const KyGePoint3d& first, const KyGePoint3d& arc, const KyGePoint3d& second,
                        const KyGePoint3d& centre, int placement, const KyGeVector3d& normal,
                        double offset, void* setter, KyDbObjectId owner, bool ownsDimData);
  /// As the constructor; an existing record stays.
  void init(const KyGePoint3d& first, const KyGePoint3d& arc, const KyGePoint3d& second,
            const KyGePoint3d& centre, int placement, const KyGeVector3d& normal, double offset,
            void* setter, KyDbObjectId owner, bool ownsDimData);
  /// Then turns the normal towards the vector.
  void init(const KyGePoint3d& first, const KyGePoint3d& arc, const KyGePoint3d& second,
            const KyGePoint3d& centre, int placement, const KyGeVector3d& normal, double offset,
            void* setter, KyDbObjectId owner, bool ownsDimData, const KyGeVector3d& towards);

  /// Negative values allowed; `reversed` counts the other turn as positive.
  void setSigned(bool reversed);
  void setSignFromDrag(bool on) { mSignFromDrag = on; }
  void setDimensionModes(bool suppressFirst, bool suppressSecond);
  /// Where the extension lines sit (`Placement`) and how far they are pushed.
  void setPlacement(int placement, double offset);
  /// Ignored when two points coincide; the centre becomes that of the circle through them.
  void setArcPoints(const KyGePoint3d& first, const KyGePoint3d& arc, const KyGePoint3d& second);
  /// Ignored when a point lies on the centre.
  void setPoints(const KyGePoint3d& first, const KyGePoint3d& arc, const KyGePoint3d& second,
                 const KyGePoint3d& centre);
  std::string formatValue() const;

  /// The new second point; ignored on the first one. The centre follows the circle.
  void setPoint(const KyGePoint3d& point) override;
  /// The typed angle in the measured sense, within a full turn (truncated towards zero).
  double convertValue(const KyGeVector3d& offset, double value) override;
  /// From the geometry the drag started with: the first leg turned by the value.
  KyGeVector3d offsetForValue(double value) override;
  void appendDimData(KyDbDimDataPtrArray& records) override;
  KyDbDimData* createDimData() override;
  /// Any unit; only a scale of no size is ignored. Always eOk.
  Kymo::ErrorStatus setScale(double value, int unitCode) override;
  /// In radians, whatever unit is named.
  void setMinimum(double value, int unitCode) override;
  void setMaximum(double value, int unitCode) override;
  /// Against the limits in radians; no sign test.
  int checkValue(double value) const override;
  void update() override;

  const KyGePoint3d& centre() const { return mCentre; }
  const KyGePoint3d& firstPoint() const { return mFirst; }
  const KyGePoint3d& arcPoint() const { return mArc; }
  const KyGePoint3d& secondPoint() const { return mSecond; }
  int placement() const { return mPlacement; }
  double offset() const { return mOffset; }

private:
  struct Layout;
  Layout layout() const;
  void placeOn(KyDb3PointAngularDimension& dimension, const Layout& at, double elevation) const;
  double measure(const KyDb3PointAngularDimension& dimension, const Layout& at) const;
  bool negatesTypedValues() const { return allowsNegative() && !mReversed; }

  KyGePoint3d mCentre;
  KyGePoint3d mFirst;
  KyGePoint3d mArc;
  KyGePoint3d mSecond;
  KyGePoint3d mRefCentre;
  KyGePoint3d mRefFirst;
  KyGePoint3d mRefArc;
  KyGePoint3d mRefSecond;
  double mOffset = 0.0;
  int mPlacement = kOnLegs;
  bool mSuppressFirst = false;
  bool mSuppressSecond = false;
  bool mReversed = false;
  bool mSignFromDrag = false;
};

/// A length between two points along the line through them, shown as an
/// aligned dimension beside them; the end is the dragged point.
class QorEditDimensionLength : public QorEditDimension {
public:
  KYRX_DECLARE_MEMBERS(QorEditDimensionLength)
  /// From the origin to (10, 0, 0), the line above it.
  explicit QorEditDimensionLength(bool ownsDimData = true);
  /// On the side the direction points to, whichever way the end goes.
  QorEditDimensionLength(const KyGePoint3d& start, const KyGePoint3d& end,
                         const KyGeVector3d& offsetDirection, const KyGeVector3d& normal,
                         double offset, void* setter, KyDbObjectId owner, bool ownsDimData);
  /// Left of start to end looking down the normal, right with `flip`.
  QorEditDimensionLength(const KyGePoint3d& start, const KyGePoint3d& end, bool flip,
                         const KyGeVector3d& normal, double offset, void* setter,
                         KyDbObjectId owner, bool ownsDimData);
  void init(const KyGePoint3d& start, const KyGePoint3d& end, const KyGeVector3d& offsetDirection,
            const KyGeVector3d& normal, double offset, void* setter, KyDbObjectId owner,
            bool ownsDimData);
  void init(const KyGePoint3d& start, const KyGePoint3d& end, const KyGeVector3d& offsetDirection,
            const KyGeVector3d& normal, double offset, void* setter, KyDbObjectId owner,
            bool ownsDimData, const KyGeVector3d& towards);
  void init(const KyGePoint3d& start, const KyGePoint3d& end, bool flip, const KyGeVector3d& normal,
            double offset, void* setter, KyDbObjectId owner, bool ownsDimData);
  void init(const KyGePoint3d& start, const KyGePoint3d& end, bool flip, const KyGeVector3d& normal,
            double offset, void* setter, KyDbObjectId owner, bool ownsDimData,
            const KyGeVector3d& towards);

  void setPoints(const KyGePoint3d& start, const KyGePoint3d& end);
  /// The distance from the measured points to the extension lines' feet.
  void setOffset(double offset);
  double offset() const { return mOffset; }
  void flipSide();
  /// Ignored when zero. The first one also makes the dimension signed and
  /// measures along it.
  void setPositiveDirection(const KyGeVector3d& direction);
  /// False while the dimension is not signed.
  bool positiveDirection(KyGeVector3d& direction) const;
  void setDimensionModes(bool suppressFirst, bool suppressSecond);

  void setPoint(const KyGePoint3d& point) override;
  /// Negated when the points run against the positive direction.
  double convertValue(const KyGeVector3d& offset, double value) override;
  /// Where the end goes for the length, from the points the drag started with.
  KyGeVector3d offsetForValue(double value) override;
  void appendDimData(KyDbDimDataPtrArray& records) override;
  KyDbDimData* createDimData() override;
  void update() override;

  const KyGePoint3d& start() const { return mStart; }
  const KyGePoint3d& end() const { return mEnd; }
  const KyGeVector3d& offsetDirection() const { return mOffsetDirection; }
  const KyGeVector3d& measuringDirection() const { return mMeasuring; }

private:
  void setUp(const KyGePoint3d& start, const KyGePoint3d& end, const KyGeVector3d& normal,
             double offset, void* setter, KyDbObjectId owner, bool ownsDimData);
  void followEnd();
  void placeOn(KyDbAlignedDimension& dimension) const;
  double measure(const KyDbAlignedDimension& dimension) const;

  KyGePoint3d mStart;
  KyGePoint3d mEnd;
  KyGePoint3d mRefStart;
  KyGePoint3d mRefEnd;
  KyGeVector3d mOffsetDirection;
  KyGeVector3d mSide;
  KyGeVector3d mMeasuring;
  std::optional<KyGeVector3d> mPositive;
  double mOffset = 0.0;
  bool mFlip = false;
  bool mSuppressFirst = false;
  bool mSuppressSecond = false;
};

/// The part of a distance across a fixed extension direction, shown as a
/// rotated dimension.
class QorEditDimensionLengthRotated : public QorEditDimension {
public:
  KYRX_DECLARE_MEMBERS(QorEditDimensionLengthRotated)
  /// From the origin to (10, 0, 0), extension lines along Y; owns no record.
  QorEditDimensionLengthRotated();
  QorEditDimensionLengthRotated(const KyGePoint3d& start, const KyGePoint3d& end,
                                double firstOffset, double secondOffset,
                                const KyGeVector3d& extensionDirection, const KyGeVector3d& normal,
                                void* setter, KyDbObjectId owner, bool ownsDimData);
  void init(const KyGePoint3d& start, const KyGePoint3d& end, double firstOffset,
            double secondOffset, const KyGeVector3d& extensionDirection, const KyGeVector3d& normal,
            void* setter, KyDbObjectId owner, bool ownsDimData);
  void init(const KyGePoint3d& start, const KyGePoint3d& end, double firstOffset,
            double secondOffset, const KyGeVector3d& extensionDirection, const KyGeVector3d& normal,
            void* setter, KyDbObjectId owner, bool ownsDimData, const KyGeVector3d& towards);

  void setPoints(const KyGePoint3d& start, const KyGePoint3d& end);
  /// Taken as it is, not made unit length.
  void setExtensionDirection(const KyGeVector3d& direction);
  void setFirstOffset(double offset);
  void setSecondOffset(double offset);
  void flipSide();
  /// Ignored when zero; every call also measures along it and makes the dimension signed.
  void setPositiveDirection(const KyGeVector3d& direction);
  void setDimensionModes(bool suppressFirst, bool suppressSecond);

  void setPoint(const KyGePoint3d& point) override;
  double convertValue(const KyGeVector3d& offset, double value) override;
  /// Along the measuring direction, by what the value adds to the start's length.
  KyGeVector3d offsetForValue(double value) override;
  void appendDimData(KyDbDimDataPtrArray& records) override;
  KyDbDimData* createDimData() override;
  void update() override;

  const KyGeVector3d& extensionDirection() const { return mExtension; }
  const KyGeVector3d& measuringDirection() const { return mMeasuring; }

private:
  void placeOn(KyDbRotatedDimension& dimension) const;
  double rotation() const;
  double measure(const KyDbRotatedDimension& dimension) const;

  KyGePoint3d mStart;
  KyGePoint3d mEnd;
  KyGePoint3d mRefStart;
  KyGePoint3d mRefEnd;
  KyGeVector3d mExtension;
  KyGeVector3d mMeasuring;
  std::optional<KyGeVector3d> mPositive;
  double mFirstOffset = 0.0;
  double mSecondOffset = 0.0;
  bool mSuppressFirst = false;
  bool mSuppressSecond = false;
};
