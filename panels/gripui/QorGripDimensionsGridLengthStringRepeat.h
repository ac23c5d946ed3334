// QorGripDimensionsGridLengthStringRepeat.h - the grid length string of a
// grid line filled with bays of one size, and the analysis of its division:
// where the remainder goes, which bay has the fixed size, whether the range
// holds one at all.
#pragma once
#include <array>
#include <memory>
#include <vector>

#include "QorGripDimensionsGridLengthString.h"

class QorGeNestedGridDivisionRepeat;

/// What the grips of a repeat division need to know of it, along one
/// segment; positions are distances from the segment's start. The grips
/// that make it keep it alive for their strings; the division stays theirs.
class QorGripDimensionsGridLengthStringRepeatTData {
public:
  enum RemainderKind : int { kStart = 0, kFirstMiddle = 1, kSecondMiddle = 2, kEnd = 3 };

  QorGripDimensionsGridLengthStringRepeatTData(QorGeNestedGridDivisionRepeat* division,
                                               double segmentLength, double radius);
  virtual ~QorGripDimensionsGridLengthStringRepeatTData() = default;

  /// Reads the division again and places the remainder.
  void analyse();
  /// The remainder bay of the kind: 3 with zero positions and index −1 when
  /// the range is too short or the kind has no bay.
  Kymo::ErrorStatus remainderBay(int kind, double& start, double& end, int& index) const;
  /// The first inner edge, the range's end with one bay; 0 when too short.
  double firstEdge() const;
  /// A value other than the division's goes to it (which may refuse it) and
  /// the analysis runs again.
  void setBaySize(double size);
  void setStartOffset(double offset);
  void setEndOffset(double offset);

  double cellSize() const { return mCellSize; }
  double sampleBayStart() const { return mSampleStart; }
  double sampleBayEnd() const { return mSampleEnd; }
  double startOffset() const;
  double endOffset() const;
  double rangeEnd() const { return mSegmentLength - endOffset(); }
  bool remainderHandling() const { return mHandling; }
  bool noPlace() const { return mNoPlace; }
  bool firstBayFull() const { return mFirstBayFull; }
  bool lastBayFull() const { return mLastBayFull; }
  bool tooShort() const { return mTooShort; }
  int bayCount() const { return mBayCount; }
  /// The bay index of the remainder kind, −1 when it has none.
  int remainderIndex(int kind) const { return mIndices[std::size_t(kind)]; }
  const std::vector<double>& innerEdges() const { return mEdges; }

private:
  QorGeNestedGridDivisionRepeat* mDivision;
  double mSegmentLength;
  double mRadius;
  double mCellSize = 0.0;
  bool mHandling = false;
  bool mSharing = false;
  bool mAtStart = false;
  bool mInMiddle = false;
  bool mAtEnd = false;
  bool mNoPlace = false;
  bool mFirstBayFull = false;
  bool mLastBayFull = false;
  bool mTooShort = false;
  std::array<int, 4> mIndices = {-1, -1, -1, -1};
  int mBayCount = 0;
  double mSampleStart = 0.0;
  double mSampleEnd = 0.0;
  std::vector<double> mEdges;
};

/// The string whose grips edit the bay size (editable end 0), the start
/// offset (1) or the end offset (2): beside the chain one bay of the fixed
/// size (typed into by the bay-size grip), the distance to the first inner
/// edge at twice the size, and the remainder bays.
class QorGripDimensionsGridLengthStringRepeat : public QorGripDimensionsGridLengthString {
public:
  KYRX_DECLARE_MEMBERS(QorGripDimensionsGridLengthStringRepeat)
  QorGripDimensionsGridLengthStringRepeat(QorGrip* grip, QorRefPtr<QorGripDimSetValue> valueSetter,
                                          std::vector<KyGePoint3d> divisionPoints, int editableEnd,
                                          const KyGeVector3d& offsetDirection,
                                          const KyGeVector3d& normal, const KyGeVector3d& reference,
                                          double offset,
                                          QorGripDimensionsGridLengthStringRepeatTData* data);
  ~QorGripDimensionsGridLengthStringRepeat() override;

  /// A negative value is ignored; others go to the analysis.
  void setStartOffset(double offset);
  void setEndOffset(double offset);
  void setBaySize(double size);

  void dimDataDeleted() override;
  /// The chain; no longer hot.
  void hoverDimension(KyDbObjectId entity, double dimScale,
                      KyDbDimDataPtrArray& dimensions) override;
  void hotGripDimension(KyDbObjectId entity, double dimScale,
                        KyDbDimDataPtrArray& dimensions) override;
  void update(KyDbEntity* entity, int flags) override;
  /// The chain only: the bay, edge and remainder dimensions keep their visibility.
  void setSwitchedOff(bool off) override { QorGripDimensionsGridLengthString::setSwitchedOff(off); }
  /// The start points of the division the dragged bay size gives, for the grips.
  void baySizeDrag();

  bool isHot() const { return mHot; }
  double baySize() const { return mBaySize; }
  QorEditDimensionLength* baySizeDimension() const { return mBaySizeDimension.get(); }
  QorEditDimensionLength* firstEdgeDimension() const { return mFirstEdge.get(); }
  QorEditDimensionLength* remainderDimension(int kind) const
  {
    return mRemainders[std::size_t(kind)].get();
  }
  bool remainderShown(int kind) const { return mRemainderShown[std::size_t(kind)]; }
  /// The bay after the dragged one, re-placed by the bay-size drag; none unless given.
  void setNextBayDimension(std::unique_ptr<QorEditDimensionLength> dimension)
  {
    mNextBay = std::move(dimension);
  }

private:
  static constexpr int kBaySizeIndex = 1;
  bool startBay() const { return bayHasLength(firstEnd()); }
  bool endBay() const { return hasLength(pointAt(lastEnd()), pointAt(pointCount() - 1)); }
  KyGePoint3d dragged() const;
  /// The bay-size, first-edge and remainder dimensions from the analysis,
  /// made when missing.
  void placeFromAnalysis();
  void startDrag();
  void endDrag();
  void releaseOwn();

  QorGripDimensionsGridLengthStringRepeatTData* mData;
  std::unique_ptr<QorEditDimensionLength> mNextBay;
  std::unique_ptr<QorEditDimensionLength> mBaySizeDimension;
  std::unique_ptr<QorEditDimensionLength> mFirstEdge;
  std::array<std::unique_ptr<QorEditDimensionLength>, 4> mRemainders;
  std::array<bool, 4> mRemainderShown = {false, false, false, false};
  bool mHot = false;
  double mBaySize = 0.0;
};
