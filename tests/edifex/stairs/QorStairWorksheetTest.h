// QorStairWorksheetTest.h - a drawing test for the stair worksheets: straight
// stairs drawn as a user draws them, and changed directly where a test needs
// one that differs.
#pragma once
#include <functional>
#include <string>

#include "QorDbStair.h"
#include "QorEdifexDialogTest.h"

class QorStairWorksheetTest : public QorEdifexDialogTest {
protected:
  /// A straight stair 3000 high and 4000 long from (x, 0), its tread an input.
  KyDbObjectId addStair(double x = 0, double tread = 300)
  {
    const std::string from = std::to_string(x) + ",0", to = std::to_string(x) + ",4000";
    const std::string said =
        runCommand("-QorStairAdd", {"SHape", "sTraight", "Height", "3000", "Tread",
                                    std::to_string(tread), from, to, ""});
    KyDbObjectId last;
    KyDbOpenGuard<KyDbBlockTableRecord> space(drawing()->currentSpaceId(), KyDbOpenMode::eForRead);
    for (KyDbIdIterator it = space->newIterator(); !it.done(); it.step())
      if (KyDbOpenGuard<QorDbStair> stair(it.objectId(), KyDbOpenMode::eForRead); stair)
        last = it.objectId();
    EXPECT_FALSE(last.isNull()) << said;
    return last;
  }
  static void changeStair(KyDbObjectId id, const std::function<void(QorDbStair&)>& change)
  {
    KyDbOpenGuard<QorDbStair> stair(id, KyDbOpenMode::eForWrite);
    ASSERT_TRUE(stair);
    change(*stair);
  }
};
