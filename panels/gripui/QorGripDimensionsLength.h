// QorGripDimensionsLength.h - the live length dimensions of a grip that
// changes a length: one length, the length before and after a drag with the
// change between them, and the same measured in a plane.
#pragma once
#include <memory>
#include <optional>
#include <string>

#include "KyGePlane.h"
#include "QorEditDimensions.h"
#include "QorGrip.h"
#include "QorGripDimensions.h"

/// One length from a fixed start to the grip: a hover dimension and an
/// editable hot one. The grip owns the set; the set never changes the object.
class QorGripDimensionsLength : public QorGripDimensions {
public:
  KYRX_DECLARE_MEMBERS(QorGripDimensionsLength)
  enum EditFlag : unsigned { kEditable = 1, kFocal = 2 };
  /// The end is the grip's base point.
  QorGripDimensionsLength(QorGrip* grip, QorRefPtr<QorGripDimSetValue> valueSetter,
                          const KyGePoint3d& start, const KyGeVector3d& offsetDirection,
                          const KyGeVector3d& normal, const KyGeVector3d& referenceAxis,
                          double offset, unsigned flagWord, unsigned editFlags);
  /// The end is given; start and end become the fixed points.
  QorGripDimensionsLength(QorGrip* grip, QorRefPtr<QorGripDimSetValue> valueSetter,
                          const KyGePoint3d& start, const KyGePoint3d& end,
                          const KyGeVector3d& offsetDirection, const KyGeVector3d& normal,
                          const KyGeVector3d& referenceAxis, double offset, unsigned flagWord,
                          unsigned editFlags);
  ~QorGripDimensionsLength() override;

  /// Focal implies editable.
  static unsigned normalizeEditFlags(unsigned editFlags);

  /// A zero vector is ignored.
  void setPositiveDirection(const KyGeVector3d& direction);
  bool hasPositiveDirection() const { return mPositive.has_value(); }
  /// Ignored outside fixed-points mode; shown by the next update only.
  void setFixedPoints(const KyGePoint3d& start, const KyGePoint3d& end);
  /// 0 follow, 1 follow aligned, 2 sliding, 3 sliding clamped (delta sets: 4
  /// shifted clamped); other modes leave the dimensions where they are.
  void setUpdateMode(int mode) { mUpdateMode = mode; }
  int updateMode() const { return mUpdateMode; }
  /// How far past the grip the hover dimension reaches, along the measuring direction.
  void setHoverExtension(double extension) { mHoverExtension = extension; }
  bool isFixedPointsMode() const { return !mFree; }
  bool isHidden() const { return mSwitchedOff; }
  double offset() const { return mOffset; }
  const KyGePoint3d& startPoint() const { return mStart; }

  void setAxes(const KyGeVector3d& xAxis, const KyGeVector3d& yAxis) override;
  void dimDataDeleted() override;
  void hoverDimension(KyDbObjectId entity, double dimScale,
                      KyDbDimDataPtrArray& dimensions) override;
  void hotGripDimension(KyDbObjectId entity, double dimScale,
                        KyDbDimDataPtrArray& dimensions) override;
  void update(KyDbEntity* entity, int flags) override;
  void setSwitchedOff(bool off) override;
  void refresh() override;

  virtual void setFocal(bool on);
  virtual KyGeVector3d normal() const { return mNormal; }
  virtual KyGeVector3d offsetDirection() const { return mOffsetDirection; }
  virtual KyGePoint3d endPoint() const { return mEnd; }
  /// The grip's base point.
  virtual KyGePoint3d gripPoint() const;
  virtual KyGeVector3d measuringDirection() const { return mMeasuring; }

  QorEditDimensionLength* hoverEditDimension() const { return mHover.get(); }
  QorEditDimensionLength* hotEditDimension() const { return mHot.get(); }

protected:
  virtual void updateFixed();
  virtual void updateFollow();
  virtual void updateFollowAligned();
  virtual void updateSliding();
  virtual void updateSlidingClamped();

  /// True when offset direction × measuring direction runs along the normal:
  /// the flip form then keeps the line on the offset direction's side.
  bool flipSwitch() const;
  /// A host dimension from start to end in the direction or the flip form.
  std::unique_ptr<QorEditDimensionLength> makeDimension(const KyGePoint3d& start,
                                                        const KyGePoint3d& end, bool flipForm,
                                                        QorGripDimSetValue* setter) const;
  /// The point moved by the hover extension, unless there is no measuring direction.
  KyGePoint3d extended(const KyGePoint3d& point) const;
  void handPositiveDirection(QorEditDimensionLength& dimension) const;
  /// Lets go of a kept dimension, and the setter of its pointer to it.
  static void drop(std::unique_ptr<QorEditDimensionLength>& dimension, QorGripDimSetValue* setter);
  QorGripDimSetValue* valueSetter() const { return mSetter.get(); }
  void setEndPoint(const KyGePoint3d& end) { mEnd = end; }
  void setFrame(const KyGeVector3d& offsetDirection, const KyGeVector3d& normal);
  /// Replaces a positive direction that is there.
  void replacePositiveDirection(const KyGeVector3d& direction);
  const std::optional<KyGeVector3d>& positiveDirection() const { return mPositive; }
  /// The set's size as the base keeps it.
  double size() const { return requestedTextSize(); }

  std::unique_ptr<QorEditDimensionLength> mHover;
  std::unique_ptr<QorEditDimensionLength> mHot;

private:
  KyGePoint3d mStart;
  KyGePoint3d mEnd;
  std::optional<KyGePoint3d> mFixedStart;
  std::optional<KyGePoint3d> mFixedEnd;
  KyGeVector3d mOffsetDirection;
  KyGeVector3d mNormal;
  KyGeVector3d mMeasuring;
  std::optional<KyGeVector3d> mPositive;
  QorRefPtr<QorGripDimSetValue> mSetter;
  double mOffset;
  double mHoverExtension = 0.0;
  int mUpdateMode = 0;
  bool mFree = true;
  unsigned mEditFlags;
};

/// The length before the drag, the new length and the change: three
/// dimensions, of which the new length and the change take typed values.
class QorGripDimensionsLengthDelta : public QorGripDimensionsLength {
public:
  KYRX_DECLARE_MEMBERS(QorGripDimensionsLengthDelta)
  QorGripDimensionsLengthDelta(QorGrip* grip, QorRefPtr<QorGripDimSetValue> newLengthSetter,
                               QorRefPtr<QorGripDimSetValue> deltaSetter, const KyGePoint3d& start,
                               const KyGeVector3d& offsetDirection, const KyGeVector3d& normal,
                               const KyGeVector3d& referenceAxis, double offset, bool deltaFocal);
  ~QorGripDimensionsLengthDelta() override;

  bool startsAtBase() const { return mStartsAtBase; }
  QorEditDimensionLength* referenceDimension() const { return mReference.get(); }
  QorEditDimensionLength* newLengthDimension() const { return mHot.get(); }
  QorEditDimensionLength* deltaDimension() const { return mDelta.get(); }

  void setAxes(const KyGeVector3d& xAxis, const KyGeVector3d& yAxis) override;
  void dimDataDeleted() override;
  void hoverDimension(KyDbObjectId entity, double dimScale,
                      KyDbDimDataPtrArray& dimensions) override;
  void hotGripDimension(KyDbObjectId entity, double dimScale,
                        KyDbDimDataPtrArray& dimensions) override;
  void update(KyDbEntity* entity, int flags) override;
  void setSwitchedOff(bool off) override;
  void setFocal(bool on) override;

protected:
  void updateFollow() override;
  void updateFollowAligned() override;
  void updateSliding() override;
  void updateSlidingClamped() override;
  virtual void updateShiftedClamped();

private:
  struct Lengths;
  Lengths lengths() const;
  void setLines(bool r1, bool r2, bool n1, bool n2, bool d1, bool d2);
  void setSizes(double reference, double newLength, double delta);
  /// The sizes and lines of the turning and shifting modes.
  void sizeByLength(bool flipDelta);
  /// Points for the shifting modes; d decides the clamp.
  void shiftBy(bool clamped);
  bool hasDimensions() const { return mReference && mHot && mDelta; }
  bool newLengthIsZero() const;

  double mSecondOffset;
  QorRefPtr<QorGripDimSetValue> mDeltaSetter;
  std::unique_ptr<QorEditDimensionLength> mReference;
  std::unique_ptr<QorEditDimensionLength> mDelta;
  bool mDeltaFocal;
  bool mStartsAtBase;
};

/// The delta set measured after dropping the grip onto a plane through the start.
class QorGripDimensionsLengthDeltaProjected : public QorGripDimensionsLengthDelta {
public:
  KYRX_DECLARE_MEMBERS(QorGripDimensionsLengthDeltaProjected)
  QorGripDimensionsLengthDeltaProjected(
      QorGrip* grip, QorRefPtr<QorGripDimSetValue> newLengthSetter,
      QorRefPtr<QorGripDimSetValue> deltaSetter, const KyGePoint3d& start,
      const KyGeVector3d& offsetDirection, const KyGeVector3d& normal,
      const KyGeVector3d& referenceAxis, const KyGeVector3d& planeNormal, double offset,
      bool deltaFocal);

  /// The start, the grip and its drop onto the plane, in colour 7.
  void draw(QorStreamKymo* stream) override;
  KyGeVector3d normal() const override { return mPlane.normal(); }
  KyGeVector3d offsetDirection() const override;
  KyGePoint3d endPoint() const override;
  KyGePoint3d gripPoint() const override;

private:
  KyGePlane mPlane;
  KyGePoint3d mStartCopy;
  KyGeVector3d mOffsetCopy;
  KyGeVector3d mNormalCopy;
};

/// One length shown scaled and labelled: the host dimension's text is the
/// label and the measurement times the scale factor; the host's dimension
/// scale is taken times the size factor. Typed values stay plain lengths.
class QorGripDimensionsLengthScale : public QorGripDimensionsLength {
public:
  KYRX_DECLARE_MEMBERS(QorGripDimensionsLengthScale)
  /// The end is the grip's base point.
  QorGripDimensionsLengthScale(QorGrip* grip, QorRefPtr<QorGripDimSetValue> valueSetter,
                               const KyGePoint3d& start, const KyGeVector3d& offsetDirection,
                               const KyGeVector3d& normal, const KyGeVector3d& referenceAxis,
                               double offset, double scaleFactor, double sizeFactor,
                               unsigned flagWord, unsigned editFlags);
  /// The end is given; start and end become the fixed points.
  QorGripDimensionsLengthScale(QorGrip* grip, QorRefPtr<QorGripDimSetValue> valueSetter,
                               const KyGePoint3d& start, const KyGePoint3d& end,
                               const KyGeVector3d& offsetDirection, const KyGeVector3d& normal,
                               const KyGeVector3d& referenceAxis, double offset, double scaleFactor,
                               double sizeFactor, unsigned flagWord, unsigned editFlags);

  double scaleFactor() const { return mScaleFactor; }
  double sizeFactor() const { return mSizeFactor; }
  void hoverDimension(KyDbObjectId entity, double dimScale,
                      KyDbDimDataPtrArray& dimensions) override;
  void hotGripDimension(KyDbObjectId entity, double dimScale,
                        KyDbDimDataPtrArray& dimensions) override;

private:
  /// Sets the host dimension behind the record: decimal units to two
  /// places, the scale factor, and the label before the measurement. A
  /// factor the host refuses (zero, not finite) leaves the measurement unscaled.
  void label(const QorEditDimensionLength* dimension) const;
  /// The label and the place of the measurement after it.
  static std::string labelText();

  double mScaleFactor;
  double mSizeFactor;
  /// Read once: the host asks for the dimensions on every hover.
  std::string mLabel;
};
