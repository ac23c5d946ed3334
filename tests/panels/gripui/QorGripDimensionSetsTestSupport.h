// QorGripDimensionSetsTestSupport.h - what the tests of grip dimension sets
// share: a grip to drag, the host's keeping of the records a set hands it,
// a setter that records nothing.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <numbers>

#include "KyDbDatabase.h"
#include "KyDbDimension.h"
#include "KyDbGripData.h"
#include "KyDbHostApplicationServices.h"
#include "KyDbSymbolTable.h"
#include "KyGeTol.h"
#include "QorGrip.h"
#include "QorGripDimensions.h"

namespace {

constexpr double kSetPi = std::numbers::pi;
const KyGeVector3d kSetX = KyGeVector3d::kXAxis, kSetY = KyGeVector3d::kYAxis,
                   kSetZ = KyGeVector3d::kZAxis;
const KyGeTol kSetTol(1e-9, 1e-9);

::testing::AssertionResult sameSetPoint(const KyGePoint3d& got, const KyGePoint3d& want)
{
  if (got.isEqualTo(want, kSetTol))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "(" << got.x << ", " << got.y << ", " << got.z << ") is not (" << want.x << ", "
         << want.y << ", " << want.z << ")";
}

/// What the host keeps: the records a set hands it, freed with their dimensions.
struct SetHostRecords {
  SetHostRecords() = default;
  SetHostRecords(const SetHostRecords&) = delete;
  SetHostRecords& operator=(const SetHostRecords&) = delete;
  ~SetHostRecords()
  {
    for (KyDbDimData* record : records) {
      delete record->dimension();
      delete record;
    }
  }
  KyDbDimDataPtrArray records;
};

/// The working drawing for a test's scope, its dimension style drawing
/// arrowheads and text of the sizes given; the previous one comes back after.
class SetWorkingDrawing {
public:
  SetWorkingDrawing(double arrow, double text)
      : mPrevious(hostApplicationServices()->workingDatabase())
  {
    hostApplicationServices()->setWorkingDatabase(&mDb);
    setSizes(arrow, text);
  }
  ~SetWorkingDrawing() { hostApplicationServices()->setWorkingDatabase(mPrevious); }
  SetWorkingDrawing(const SetWorkingDrawing&) = delete;
  SetWorkingDrawing& operator=(const SetWorkingDrawing&) = delete;
  void setSizes(double arrow, double text)
  {
    KyDbOpenGuard<KyDbDimStyleTableRecord> style(mDb.dimstyle(), KyDbOpenMode::eForWrite);
    ASSERT_TRUE(style);
    ASSERT_EQ(style->setDimasz(arrow), Kymo::eOk);
    ASSERT_EQ(style->setDimtxt(text), Kymo::eOk);
  }

private:
  KyDbDatabase mDb;
  KyDbDatabase* mPrevious;
};

/// A grip at a base point, dragged to where a test puts it.
struct SetTestGrip {
  explicit SetTestGrip(const KyGePoint3d& base) { grip.setGripPoint(base); }
  void dragTo(const KyGePoint3d& point) { grip.setDraggedPoint(point); }
  QorGrip grip;
};

/// Records nothing, lets the session take the dimension's offset.
class QorNullSetter : public QorGripDimSetValue {
public:
  using QorGripDimSetValue::QorGripDimSetValue;
};

QorRefPtr<QorGripDimSetValue> newSetter(QorGrip& grip)
{
  return std::make_shared<QorNullSetter>(&grip);
}

const KyDbAlignedDimension& alignedOf(const QorEditDimension& edit)
{
  static KyDbAlignedDimension none;
  const auto* dimension =
      edit.dimData() ? KyDbAlignedDimension::cast(edit.dimData()->dimension()) : nullptr;
  EXPECT_NE(dimension, nullptr);
  return dimension ? *dimension : none;
}

} // namespace
