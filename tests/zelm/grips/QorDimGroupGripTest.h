// QorDimGroupGripTest.h - a drawing with a placed dimension group, and the
// ways the grip framework asks its grips: the grips of a request, a drag
// on the group open for write, the grips of a class among them.
#pragma once
#include <vector>

#include "KyApDocManager.h"
#include "KyDbSymbolTable.h"
#include "QorDbDimensionGroup.h"
#include "QorDbDimensionStyle.h"
#include "QorGripFactoryDimension.h"
#include "QorUiCmdDimension.h"
#include "QorZelmModuleTest.h"

class QorDimGroupGripTest : public QorZelmModuleTest {
protected:
  static constexpr double kGripSize = 10.0;

  void SetUp() override
  {
    QorZelmModuleTest::SetUp();
    mDrawing = kyDocManagerPtr()->newDocument("grips.qdf")->database();
    setTextMovement(2);
    mOutput.take();
  }
  /// Sets DIMTMOVE of the drawing's current dimension style, which the groups draw with.
  void setTextMovement(int move)
  {
    KyDbOpenGuard<KyDbDimStyleTableRecord> style(mDrawing->dimstyle(), KyDbOpenMode::eForWrite);
    ASSERT_TRUE(style);
    ASSERT_EQ(style->setDimtmove(move), Kymo::eOk);
  }
  /// A group 1000 below the X axis, along `direction`, measuring (0,0),
  /// (3000,0) and (6000,0) in the chain given (-1: both of Standard's).
  KyDbObjectId addGroup(int chain = 0, const KyGeVector3d& direction = KyGeVector3d::kXAxis)
  {
    const KyDbObjectId id = addEmptyGroup(direction);
    EXPECT_EQ(qorDimAddPointsToChains(id, chain, {{0, 0, 0}, {3000, 0, 0}, {6000, 0, 0}}),
              Kymo::eOk);
    mOutput.take();
    return id;
  }
  /// The same group measuring nothing.
  KyDbObjectId addEmptyGroup(const KyGeVector3d& direction = KyGeVector3d::kXAxis)
  {
    KyDbObjectId id;
    EXPECT_EQ(qorDimCreateGroup({0, -1000, 0}, direction, qorDefaultDimensionStyle(mDrawing),
                                "DIMLINE", id),
              Kymo::eOk);
    mOutput.take();
    return id;
  }
  static QorGripPointArray2 gripsOf(QorGripFactory& factory, KyDbObjectId id)
  {
    KyDbOpenGuard<KyDbEntity> group(id, KyDbOpenMode::eForRead);
    QorGripPointArray2 grips;
    EXPECT_EQ(factory.createGrips(group.get(), kGripSize, KyGeVector3d::kZAxis, grips), Kymo::eOk);
    return grips;
  }
  /// Drags the grip on the group open for write, as the grip framework does.
  static Kymo::ErrorStatus drag(QorGrip& grip, KyDbObjectId id, const KyGeVector3d& offset)
  {
    KyDbOpenGuard<KyDbEntity> group(id, KyDbOpenMode::eForWrite);
    return grip.applyGripMove(group.get(), offset);
  }
  static QorDimGroupData dataOf(KyDbObjectId id)
  {
    return KyDbOpenGuard<QorDbDimensionGroup>(id, KyDbOpenMode::eForRead)->data();
  }
  static KyGePoint3d locationOf(KyDbObjectId id)
  {
    return KyDbOpenGuard<QorDbDimensionGroup>(id, KyDbOpenMode::eForRead)->location();
  }
  template <class Grip> static int count(const QorGripPointArray2& grips)
  {
    int n = 0;
    for (const auto& grip : grips)
      n += Grip::cast(grip.get()) ? 1 : 0;
    return n;
  }
  KyDbDatabase* mDrawing = nullptr;
};
