// QorEditDimension.h - base of the editable dimensions shown next to a
// dragged grip: the host record with its flags, the line offset, the limits
// and scale with their units, and the route of a typed value to the grip.
#pragma once
#include <cstdint>
#include <memory>

#include "KyDbGripData.h"
#include "KyDbObjectId.h"
#include "KyErrorStatus.h"
#include "KyGeVector3d.h"
#include "KyRxObject.h"

class KyDbDimension;
class QorUnitVar;

class QorEditDimension : public KyRxObject {
public:
  KYRX_DECLARE_MEMBERS(QorEditDimension)
  enum Flag : std::uint32_t { kEditable = 1, kInvisible = 2, kFocal = 4, kHideIfZero = 8 };
  enum CheckResult : int {
    kInRange = 0,
    kNegative = 1,
    kBelowMinimum = 2,
    kAboveMaximum = 3,
    kNoLimits = 4
  };

  /// The application data is the value setter the host record hands back.
  QorEditDimension(KyDbObjectId ownerId = {}, void* applicationData = nullptr,
                   bool ownsDimData = false);
  ~QorEditDimension() override;
  QorEditDimension(const QorEditDimension&) = delete;
  QorEditDimension& operator=(const QorEditDimension&) = delete;

  /// Owned records go with their dimension; the application data is cleared.
  virtual void releaseDimData();
  virtual void setPoint(const KyGePoint3d& point) = 0;
  /// The typed value as the measurement takes it.
  virtual double convertValue(const KyGeVector3d&, double value) { return value; }
  /// The grip offset that gives the value: none in the base.
  virtual KyGeVector3d offsetForValue(double) { return KyGeVector3d(); }
  /// Makes the record when missing and appends only a new one.
  virtual void appendDimData(KyDbDimDataPtrArray& records) = 0;
  virtual KyDbDimData* createDimData() = 0;
  /// Lengths only, not zero: taken into the drawing's unit. 3 otherwise.
  virtual Kymo::ErrorStatus setScale(double value, int unitCode);
  virtual void setMinimum(double value, int unitCode);
  virtual void setMaximum(double value, int unitCode);
  virtual int checkValue(double value) const;
  virtual double toDisplayValue(double value) const { return value / mScale; }
  virtual void update() {}

  void setSize(double size);
  double size() const { return mSize; }
  void setLineOffset(double offset);
  double lineOffset() const { return mLineOffset; }
  /// 0 also without a record or dimension.
  Kymo::ErrorStatus setDimensionText(const std::string& text);
  double value() const { return mMeasuredValue * mScale; }
  double measuredValue() const { return mMeasuredValue; }
  double scale() const { return mScale; }
  bool allowsNegative() const { return mAllowsNegative; }
  void setAllowsNegative(bool on) { mAllowsNegative = on; }
  void setEditable(bool on);
  void setInvisible(bool on) { setFlag(kInvisible, on); }
  void setFocal(bool on) { setFlag(kFocal, on); }
  void setHideIfZero(bool on) { setFlag(kHideIfZero, on); }
  std::uint32_t flags() const { return mFlags; }
  /// False without a limit; else its value in its unit and the unit's code.
  bool minimum(double& value, int& unitCode) const;
  bool maximum(double& value, int& unitCode) const;
  /// The plane normal of the dimension, unit length; world Z at first.
  const KyGeVector3d& normal() const { return mFirstDirection; }
  /// The last non-zero normal given, kept while a zero one is refused.
  const KyGeVector3d& preferredNormal() const { return mSecondDirection; }
  /// A zero normal is ignored; others are made unit length.
  void setNormal(const KyGeVector3d& normal);
  /// Turns the normal over when it points away from the vector.
  void orientNormal(const KyGeVector3d& towards);
  KyDbDimData* dimData() const { return mDimData; }
  void* applicationData() const { return mApplicationData; }
  /// The value setter the record hands back, in the record too once it is made.
  void setValueSetter(void* setter);
  KyDbObjectId ownerId() const { return mOwnerId; }

  /// The working drawing's linear unit code.
  static int drawingUnit();
  /// Between the length codes only (3 otherwise); a failed conversion leaves the value.
  static Kymo::ErrorStatus convertUnits(double value, int fromUnit, double& out, int toUnit);
  /// A record for the dimension, set up with the working drawing's defaults.
  static std::unique_ptr<KyDbDimData> makeDimData(KyDbDimension* dimension, void* applicationData,
                                                  std::uint32_t flags);
  /// The host's call for a typed value: the offset the grip moves by.
  static KyGeVector3d setDimValueCallback(KyDbDimData* record, KyDbEntity* entity, double value,
                                          const KyGeVector3d& offset);

protected:
  void setDimData(KyDbDimData* record) { mDimData = record; }
  void setMeasuredValue(double value) { mMeasuredValue = value; }
  void setScaleValue(double scale) { mScale = scale; }
  /// What a re-initialised dimension takes over; its record stays.
  void setOwnership(KyDbObjectId owner, void* applicationData, bool ownsDimData)
  {
    mOwnerId = owner;
    mApplicationData = applicationData;
    mOwnsDimData = ownsDimData;
  }
  /// Limits in a unit of any kind, taken as they are.
  void setMinimumIn(double value, int unitCode);
  void setMaximumIn(double value, int unitCode);
  const KyGeVector3d& firstDirection() const { return mFirstDirection; }
  const KyGeVector3d& secondDirection() const { return mSecondDirection; }
  void setDirections(const KyGeVector3d& first, const KyGeVector3d& second)
  {
    mFirstDirection = first;
    mSecondDirection = second;
  }

private:
  void setFlag(std::uint32_t bit, bool on);
  void setLimit(std::unique_ptr<QorUnitVar>& limit, double value, int unitCode);
  static void storeLimit(std::unique_ptr<QorUnitVar>& limit, double value, int unitCode);
  static bool limitOf(const std::unique_ptr<QorUnitVar>& limit, double& value, int& unitCode);
  static bool limitInDrawing(const std::unique_ptr<QorUnitVar>& limit, double& value);
  void updateWhenDrawn();
  void deleteOwnedDimData();

  std::unique_ptr<QorUnitVar> mMinimum;
  std::unique_ptr<QorUnitVar> mMaximum;
  double mScale = 1.0;
  KyDbDimData* mDimData = nullptr;
  void* mApplicationData;
  KyGeVector3d mFirstDirection = KyGeVector3d::kZAxis;
  KyGeVector3d mSecondDirection = KyGeVector3d::kZAxis;
  KyDbObjectId mOwnerId;
  double mLineOffset;
  double mSize = 20.0;
  std::uint32_t mFlags = 0;
  double mMeasuredValue = 0.0;
  bool mAllowsNegative = false;
  bool mOwnsDimData;
};
