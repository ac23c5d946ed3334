// QorGaStandardWallTest.h - a driven test over one standard curtain wall,
// 6000 long and 3000 high, and its style.
#pragma once
#include <gtest/gtest.h>

#include "QorDbCurtainWallLayout.h"
#include "QorDialogSteps.h"
#include "QorEdifexModuleTest.h"

class QorGaStandardWallTest : public QorEdifexDrivenTest, protected QorDialogSteps {
protected:
  void SetUp() override
  {
    QorEdifexDrivenTest::SetUp();
    runCommand("QorCurtainWallAdd", {"STyle", "Standard", "Height", "3000", "0,0", "6000,0", ""});
    KyDbOpenGuard<KyDbBlockTableRecord> space(drawing()->currentSpaceId(), KyDbOpenMode::eForRead);
    // Each object of the space is tried as a curtain wall. The guard is empty for other kinds, and
    // with several walls the last one found is kept.
    for (KyDbIdIterator it = space->newIterator(); !it.done(); it.step())
      if (KyDbOpenGuard<QorDbCurtainWallLayout> wall(it.objectId(), KyDbOpenMode::eForRead); wall)
        mWall = it.objectId();
    ASSERT_FALSE(mWall.isNull());
    KyDbOpenGuard<QorDbGridAssembly> wall(mWall, KyDbOpenMode::eForRead);
    mStyle = wall->styleId();
  }

  // Only ids are kept. The guards of SetUp are closed when it ends, so a test can open the wall or
  // its style in the mode it needs.
  KyDbObjectId mWall;
  KyDbObjectId mStyle;
};
