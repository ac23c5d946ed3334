// QorGripDimensionsGridLengthStringManual.h - the grid length string of a
// grid line whose lines are placed by hand: the chain for the range's end
// grips, three distances for a line's grip, two for a new line's.
#pragma once
#include <memory>
#include <optional>

#include "QorGripDimensionsGridLengthString.h"

/// One form a kind of grip: an end grip (editable end 1 or 2) types the
/// moved end's bay into the chain; a grid-line grip types the line's
/// distance from the range's start, its middle or its end; an
/// add-grid-line grip the new line's distances from its neighbours. The
/// setters apply the typed values; the string converts nothing.
class QorGripDimensionsGridLengthStringManual : public QorGripDimensionsGridLengthString {
public:
  KYRX_DECLARE_MEMBERS(QorGripDimensionsGridLengthStringManual)
  /// Which grid-line distance is focal.
  enum FocalChoice : int { kNoFocal = 0, kFromStart = 1, kFromMiddle = 2, kFromEnd = 3 };

  /// End-grip form: follows drags for editable end 1 or 2 only.
  QorGripDimensionsGridLengthStringManual(QorGrip* grip, QorRefPtr<QorGripDimSetValue> valueSetter,
                                          std::vector<KyGePoint3d> divisionPoints, int editableEnd,
                                          const KyGeVector3d& offsetDirection,
                                          const KyGeVector3d& normal, const KyGeVector3d& reference,
                                          double offset);
  /// Grid-line form: the line of the index, following drags for 1 < index < n − 2.
  QorGripDimensionsGridLengthStringManual(QorGrip* grip, QorRefPtr<QorGripDimSetValue> fromStart,
                                          QorRefPtr<QorGripDimSetValue> fromMiddle,
                                          QorRefPtr<QorGripDimSetValue> fromEnd,
                                          std::vector<KyGePoint3d> divisionPoints, int gridLine,
                                          const KyGeVector3d& offsetDirection,
                                          const KyGeVector3d& normal, const KyGeVector3d& reference,
                                          double offset);
  /// Add-grid-line form: the new line goes into the bay before the index's point.
  QorGripDimensionsGridLengthStringManual(QorGrip* grip, QorRefPtr<QorGripDimSetValue> fromStart,
                                          QorRefPtr<QorGripDimSetValue> fromEnd,
                                          std::vector<KyGePoint3d> divisionPoints, int gridLine,
                                          const KyGeVector3d& offsetDirection,
                                          const KyGeVector3d& normal, const KyGeVector3d& reference,
                                          double offset);
  ~QorGripDimensionsGridLengthStringManual() override;

  void dimDataDeleted() override;
  /// The chain and, for a grid-line grip, the focal distance beside it.
  void hoverDimension(KyDbObjectId entity, double dimScale,
                      KyDbDimDataPtrArray& dimensions) override;
  void hotGripDimension(KyDbObjectId entity, double dimScale,
                        KyDbDimDataPtrArray& dimensions) override;
  void update(KyDbEntity* entity, int flags) override;
  void setSwitchedOff(bool off) override;

  int focalChoice() const { return mFocal; }
  /// The grips may change it between going hot and the drag.
  void setFocalChoice(int choice) { mFocal = choice; }
  /// Absent in the end-grip form.
  std::optional<bool> addsGridLine() const { return mAddGridLine; }
  int rememberedGridLine() const { return mRemembered; }
  const KyGePoint3d& middlePoint() const { return mMiddle; }
  QorEditDimensionLength* fromStartDimension() const { return mFromStart.get(); }
  QorEditDimensionLength* fromMiddleDimension() const { return mFromMiddle.get(); }
  QorEditDimensionLength* toEndDimension() const { return mToEnd.get(); }

private:
  void followGridLine(int gridLine);
  /// The line the grid-line forms measure to; −1 when the index names no point.
  int gridLine() const;
  bool startBay() const { return bayHasLength(0); }
  bool endBay() const { return hasLength(pointAt(lastEnd()), pointAt(pointCount() - 1)); }
  KyGePoint3d dragged() const;
  void appendKept(KyDbDimDataPtrArray& dimensions) const;
  void endGripHot(KyDbDimDataPtrArray& dimensions);
  void gridLineHot(int g, KyDbDimDataPtrArray& dimensions);
  void addGridLineHot(int g, KyDbDimDataPtrArray& dimensions);
  void chainUpdate();
  void startDrag();
  void endDrag();
  void gridLineUpdate(int g);
  void addGridLineUpdate();
  /// The ends re-placed with the hidden byte: the first-end (1, 1) without
  /// length, else (0, 0); the last-end by its bay, the line at its second
  /// point left to its neighbour.
  void placeEnds();
  void releaseOwn();

  QorRefPtr<QorGripDimSetValue> mFromStartSetter;
  QorRefPtr<QorGripDimSetValue> mFromMiddleSetter;
  QorRefPtr<QorGripDimSetValue> mFromEndSetter;
  std::unique_ptr<QorEditDimensionLength> mFromStart;
  std::unique_ptr<QorEditDimensionLength> mToEnd;
  std::unique_ptr<QorEditDimensionLength> mFromMiddle;
  KyGePoint3d mMiddle;
  int mFocal = kNoFocal;
  std::optional<bool> mAddGridLine;
  int mGridLine = -1;
  int mRemembered = -1;
};
