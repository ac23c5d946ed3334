// QorGripDimensionsStairFlight.h - the live dimensions of a stair's first
// flight: hovered, its total length; hot, the run to its last riser, the
// total, the landing extension past the last riser and the riser count, of
// which all but the run take typed values.
#pragma once
#include <memory>
#include <vector>

#include "KyGePoint3d.h"
#include "QorEditDimensions.h"
#include "QorGrip.h"
#include "QorGripDimensions.h"

class QorDbStair;

class QorGripDimensionsStairFlight : public QorGripDimensions {
public:
  KYRX_DECLARE_MEMBERS(QorGripDimensionsStairFlight)
  /// `focal`: 0 the total, 1 the landing extension, 2 the riser count.
  QorGripDimensionsStairFlight(QorGrip* grip, QorRefPtr<QorGripDimSetValue> total,
                               QorRefPtr<QorGripDimSetValue> extension,
                               QorRefPtr<QorGripDimSetValue> riserCount, const KyGeVector3d& normal,
                               const KyGeVector3d& viewDirection, int flight, int focal);
  ~QorGripDimensionsStairFlight() override;

  /// The flight's start, last riser and end in world terms: 20 for no
  /// stair, 2 when the component is no flight.
  Kymo::ErrorStatus computeFlightPoints(const QorDbStair* stair,
                                        std::vector<KyGePoint3d>& points) const;
  /// The wider of each side's two offsets.
  Kymo::ErrorStatus computeSideOffsets(const QorDbStair* stair, double& right, double& left) const;
  /// The riser count a run shows: whole treads, halves going up.
  static int riserCountOf(double run, double tread);

  void dimDataDeleted() override;
  void hoverDimension(KyDbObjectId entity, double dimScale,
                      KyDbDimDataPtrArray& dimensions) override;
  void hotGripDimension(KyDbObjectId entity, double dimScale,
                        KyDbDimDataPtrArray& dimensions) override;
  void update(KyDbEntity* entity, int flags) override;
  void setSwitchedOff(bool off) override;

  QorEditDimensionLength* runDimension() const { return mRun.get(); }
  QorEditDimensionLength* totalDimension() const { return mTotal.get(); }
  QorEditDimensionLength* extensionDimension() const { return mExtension.get(); }
  QorEditDimensionLength* riserCountDimension() const { return mRiserCount.get(); }

private:
  void showRiserCount(double run, double tread);
  void link();

  KyGeVector3d mPlaneNormal;
  int mFlight;
  int mFocal;
  double mSpacing = 11.0;
  QorRefPtr<QorGripDimSetValue> mTotalSetter, mExtensionSetter, mRiserCountSetter;
  std::unique_ptr<QorEditDimensionLength> mHover, mRun, mTotal, mExtension, mRiserCount;
};
