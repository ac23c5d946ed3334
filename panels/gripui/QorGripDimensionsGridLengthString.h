// QorGripDimensionsGridLengthString.h - the chain of live length dimensions
// along the divisions of one grid line that a grid-line grip shows, and the
// set that shows nothing.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "QorEditDimensions.h"
#include "QorGrip.h"
#include "QorGripDimensions.h"

/// One dimension per bay, end to end, along the division points of a grid
/// line (n points make n − 1 bays), and while hovered one more over the
/// whole line. The variants decide which dimension takes typed values; the
/// grip owns the set, the set owns its kept chain but never the host's records.
class QorGripDimensionsGridLengthString : public QorGripDimensions {
public:
  KYRX_DECLARE_MEMBERS(QorGripDimensionsGridLengthString)
  /// Which end of the chain the variant lets the user type: 1 the start, 2 the end.
  enum EditableEnd : int { kStartEnd = 1, kEndEnd = 2 };
  QorGripDimensionsGridLengthString(QorGrip* grip, QorRefPtr<QorGripDimSetValue> valueSetter,
                                    std::vector<KyGePoint3d> divisionPoints, int editableEnd,
                                    const KyGeVector3d& offsetDirection, const KyGeVector3d& normal,
                                    const KyGeVector3d& reference, double offset);
  ~QorGripDimensionsGridLengthString() override;

  /// Lets go of the kept chain, the start points and the point marks.
  void dimDataDeleted() override;
  /// Each bay, the last drawn back from the end, and the overall length at
  /// twice the size; handed to the host and not kept. Fewer than two points show nothing.
  void hoverDimension(KyDbObjectId entity, double dimScale,
                      KyDbDimDataPtrArray& dimensions) override;
  /// Builds the kept chain; what of it the host sees is the variant's choice.
  void hotGripDimension(KyDbObjectId entity, double dimScale,
                        KyDbDimDataPtrArray& dimensions) override;
  void update(KyDbEntity*, int) override {}
  /// Hides or shows every kept dimension too.
  void setSwitchedOff(bool off) override;

  /// A zero vector is ignored.
  void setPositiveDirection(const KyGeVector3d& direction);
  bool hasPositiveDirection() const { return mPositive.has_value(); }
  virtual KyGePoint3d pointAt(int index) const { return mPoints[std::size_t(index)]; }
  /// The owner grip's base point.
  virtual KyGePoint3d gripPoint() const;
  virtual KyGeVector3d normal() const { return mNormal; }
  virtual KyGeVector3d offsetDirection() const { return mOffsetDirection; }
  /// From the first division point to the last; zero when they coincide.
  virtual KyGeVector3d lineDirection() const;

  int pointCount() const { return int(mPoints.size()); }
  const std::vector<KyGePoint3d>& points() const { return mPoints; }
  int editableEnd() const { return mEditableEnd; }
  int editableDivision() const { return mEditableDivision; }
  int firstEnd() const { return mFirstEnd; }
  int lastEnd() const { return mLastEnd; }
  double offset() const { return mOffset; }
  bool followsDrags() const { return mDragUpdates; }
  const std::vector<KyGePoint3d>& startPoints() const { return mStartPoints; }
  const std::vector<std::uint8_t>& pointMarks() const { return mMarks; }
  int keptCount() const { return int(mKept.size()); }
  QorEditDimensionLength* keptDimension(int index) const { return mKept[std::size_t(index)].get(); }
  /// Half the arrowhead size and half the text height of the first-end
  /// dimension's host dimension at the dimension scale, as a variant last
  /// stored them for its grips when hot or dragged; 0 until then.
  const std::array<double, 2>& hostSizes() const { return mHostSizes; }

protected:
  /// A chain dimension from one point to another at a multiple of the set's
  /// size (an unset size stays non-positive: the default gap), hidden with the set.
  std::unique_ptr<QorEditDimensionLength> makeDimension(const KyGePoint3d& from,
                                                        const KyGePoint3d& to,
                                                        double sizeMultiple = 1.0,
                                                        QorGripDimSetValue* setter = nullptr) const;
  /// The distance between the two points is above zero.
  static bool hasLength(const KyGePoint3d& from, const KyGePoint3d& to)
  {
    return from.distanceTo(to) > 0.0;
  }
  /// Takes the string's setter: editable and focal, the setter's edit dimension.
  void makeEditable(QorEditDimensionLength& dimension) const;
  /// Takes the setter (none when empty) and becomes editable, focal when asked;
  /// the setter's edit dimension.
  static void makeEditable(QorEditDimensionLength& dimension, QorGripDimSetValue* setter,
                           bool focal);
  /// Marks 1 on the points three and more away from either end of the line, 0 on the others.
  void markInterior();
  /// No extension line for no length; otherwise the first and second left
  /// out where a neighbour draws them.
  static void suppressByRule(QorEditDimensionLength& dimension, bool sharedFirst,
                             bool sharedSecond);
  /// The distance between the bay's two points is above zero.
  bool bayHasLength(int bay) const;
  /// The positive direction to the first end and the middle, its reverse to the last end.
  void handPositiveDirection(QorEditDimensionLength& dimension, bool lastEnd) const;
  /// Each bay, the last drawn back from the end, and the overall length at a
  /// multiple of the size; appended to the host's array, not kept.
  void appendHoverChain(double overallMultiple, KyDbDimDataPtrArray& dimensions) const;
  /// The host sizes from the first-end dimension's record at the scale;
  /// kept as they were while it has none.
  void storeHostSizes(double dimScale);
  /// Again at the scale the string last went hot with.
  void storeHostSizes() { storeHostSizes(mHostScale); }
  /// A positive host dimension scale becomes the set's size.
  void takeScale(double dimScale);
  double size() const { return requestedTextSize(); }
  const QorRefPtr<QorGripDimSetValue>& valueSetter() const { return mSetter; }
  void setEditableDivision(int division) { mEditableDivision = division; }
  void setFollowsDrags(bool on) { mDragUpdates = on; }
  const std::optional<KyGeVector3d>& positiveDirection() const { return mPositive; }
  std::vector<KyGePoint3d>& startPointsToFill() { return mStartPoints; }
  std::vector<std::uint8_t>& pointMarksToFill() { return mMarks; }

private:
  /// The bays in chain order, by the indices of their points: bay 0, the
  /// middle ones, the last drawn back from the end.
  struct Bay {
    int from;
    int to;
  };
  std::vector<Bay> chainBays() const;
  void releaseChain();

  std::vector<KyGePoint3d> mPoints;
  std::vector<KyGePoint3d> mStartPoints;
  std::vector<std::uint8_t> mMarks;
  int mEditableDivision = -1;
  int mFirstEnd = 0;
  int mLastEnd;
  KyGeVector3d mOffsetDirection;
  KyGeVector3d mNormal;
  std::optional<KyGeVector3d> mPositive;
  double mOffset;
  QorRefPtr<QorGripDimSetValue> mSetter;
  int mEditableEnd;
  std::vector<std::unique_ptr<QorEditDimensionLength>> mKept;
  bool mDragUpdates = false;
  std::array<double, 2> mHostSizes = {0.0, 0.0};
  double mHostScale = 1.0;
};

/// The string of a grid line whose range between a start and an end offset
/// is cut into equal bays: the start offset, the divided interior (its text
/// counting the bays) and the end offset. Its grips edit an offset (editable
/// end 1 or 2, following the drag) or add or remove a bay (editable end 0,
/// with a preview of the new division).
class QorGripDimensionsGridLengthStringDivideBy : public QorGripDimensionsGridLengthString {
public:
  KYRX_DECLARE_MEMBERS(QorGripDimensionsGridLengthStringDivideBy)
  QorGripDimensionsGridLengthStringDivideBy(
      QorGrip* grip, QorRefPtr<QorGripDimSetValue> valueSetter,
      std::vector<KyGePoint3d> divisionPoints, int editableEnd, const KyGeVector3d& offsetDirection,
      const KyGeVector3d& normal, const KyGeVector3d& reference, double offset, bool removeBay);
  ~QorGripDimensionsGridLengthStringDivideBy() override;

  /// n − 3 with an interior of length and more than three points, else 0.
  int bayCount() const { return mBayCount; }
  /// The bays the add or remove-bay preview shows; none when not above zero.
  int previewBays() const { return mRemoveBay ? pointCount() - 4 : pointCount() - 2; }

  void dimDataDeleted() override;
  /// Start offset, interior, end offset and overall; the add or remove-bay
  /// grip also previews its division beside them.
  void hoverDimension(KyDbObjectId entity, double dimScale,
                      KyDbDimDataPtrArray& dimensions) override;
  void hotGripDimension(KyDbObjectId entity, double dimScale,
                        KyDbDimDataPtrArray& dimensions) override;
  /// Re-places the three, then follows the dragged offset, held between the
  /// line's start (or end) and the far end of the interior.
  void update(KyDbEntity* entity, int flags) override;
  void setSwitchedOff(bool off) override;

  /// The same jobs done with the kept chain: every bay shown hovered, with the
  /// preview as a chain of its new bays; hot, the two ends and the first
  /// interior bay; a dragged offset shares the interior out again in the
  /// start points. Only offset grips (editable end 1 or 2) go hot this way.
  void chainHover(KyDbObjectId entity, double dimScale, KyDbDimDataPtrArray& dimensions);
  void chainHot(KyDbObjectId entity, double dimScale, KyDbDimDataPtrArray& dimensions);
  void chainUpdate();
  bool isHot() const { return mHot; }

  QorEditDimensionLength* startDimension() const { return mStart.get(); }
  QorEditDimensionLength* interiorDimension() const { return mInterior.get(); }
  QorEditDimensionLength* endDimension() const { return mEnd.get(); }

private:
  static constexpr int kFirstInterior = 1;
  /// The interior's text: the bay count and, for the hover, the first bay's length.
  std::string interiorText(unsigned id) const;
  void replace();
  /// Where a dragged offset grip goes: held between the line's end and the
  /// interior's far end; `clamped` when it reached the far end.
  KyGePoint3d heldStart(bool& clamped) const;
  KyGePoint3d heldEnd(bool& clamped) const;
  void placeChainEnds();
  void chainStartDrag();
  void chainEndDrag();
  void startDrag();
  void endDrag();
  bool hasThree() const { return mStart && mInterior && mEnd; }
  void releaseThree();

  bool mRemoveBay;
  int mBayCount;
  bool mHot = false;
  std::unique_ptr<QorEditDimensionLength> mStart;
  std::unique_ptr<QorEditDimensionLength> mInterior;
  std::unique_ptr<QorEditDimensionLength> mEnd;
};

/// A set that shows nothing and follows nothing.
class QorGripDimensionsEdge : public QorGripDimensions {
public:
  KYRX_DECLARE_MEMBERS(QorGripDimensionsEdge)
  explicit QorGripDimensionsEdge(QorGrip* grip) : QorGripDimensions(grip, 0) {}
  void hoverDimension(KyDbObjectId, double, KyDbDimDataPtrArray&) override {}
  void hotGripDimension(KyDbObjectId, double, KyDbDimDataPtrArray&) override {}
  void update(KyDbEntity*, int) override {}
  void setSwitchedOff(bool) override {}
};
