// QorGripDimensionsSlope.h - the slope of a slab shown as a right triangle
// at its pivot: one leg the drawing's reference run, the other the rise over
// it; hot, both legs take a typed run or rise.
#pragma once
#include <memory>
#include <string>

#include "QorGrip.h"
#include "QorGripDimensions.h"

class QorEditDimensionLength;
class QorEditDimensionLengthRotated;
class KyDbDatabase;

class QorGripDimensionsSlope : public QorGripDimensions {
public:
  KYRX_DECLARE_MEMBERS(QorGripDimensionsSlope)
  /// The corner, the slope (radians, 0 to 2π), A the level run direction
  /// and B the axis the slope turns about.
  QorGripDimensionsSlope(QorGrip* grip, QorRefPtr<QorGripDimSetValue> runSetter,
                         QorRefPtr<QorGripDimSetValue> riseSetter, const KyGePoint3d& base,
                         double slope, const KyGeVector3d& runDirection, const KyGeVector3d& axis,
                         const KyGeVector3d& viewDirection);
  ~QorGripDimensionsSlope() override;

  struct Triangle {
    KyGePoint3d p0, p1, p2;
    /// The leg p1-p2 shows the rise, not the run.
    bool swap = false;
    /// Offset directions of the dimensions of the legs p0-p1 and p1-p2.
    KyGeVector3d g, f;
  };
  /// False for a slope outside 0 to 2π.
  bool computeTriangle(Triangle& out) const;
  /// The texts of the run and of the rise, "%.2f " each.
  static void texts(KyDbDatabase* database, double slope, std::string& run, std::string& rise);
  void setGeometry(const KyGePoint3d& base, double slope, const KyGeVector3d& runDirection);
  double slope() const { return mSlope; }
  QorEditDimensionLengthRotated* firstDimension() const { return mFirst.get(); }
  QorEditDimensionLengthRotated* secondDimension() const { return mSecond.get(); }

  void draw(QorStreamKymo* stream) override;
  void dimDataDeleted() override;
  void hoverDimension(KyDbObjectId entity, double dimScale,
                      KyDbDimDataPtrArray& dimensions) override;
  void hotGripDimension(KyDbObjectId entity, double dimScale,
                        KyDbDimDataPtrArray& dimensions) override;
  void update(KyDbEntity* entity, int flags) override;
  void setSwitchedOff(bool off) override;

private:
  /// The texts of the legs p1-p2 and p0-p1 for the slab's slope.
  bool legTexts(KyDbObjectId entity, bool swap, std::string& first, std::string& second) const;
  void setTexts(KyDbObjectId entity, bool swap);
  /// Each leg with the setter of the value it shows, the rise's focal.
  void linkLegs(bool swap);

  KyGePoint3d mBase;
  double mSlope;
  KyGeVector3d mRun;
  KyGeVector3d mAxis;
  KyGeVector3d mView;
  /// The hover dimensions, kept while the host holds their records.
  std::unique_ptr<QorEditDimensionLength> mHoverFirst;
  std::unique_ptr<QorEditDimensionLength> mHoverSecond;
  std::unique_ptr<QorEditDimensionLengthRotated> mFirst;
  std::unique_ptr<QorEditDimensionLengthRotated> mSecond;
  QorRefPtr<QorGripDimSetValue> mRunSetter;
  QorRefPtr<QorGripDimSetValue> mRiseSetter;
};
