// QorDimManualDrawingTest.h - a new drawing for the manual dimension
// commands: commands run with typed answers, the groups in model space, and
// the drawing's dimension styles and remembered manual style.
#pragma once
#include <deque>
#include <string>
#include <vector>

#include "KyEdUi.h"
#include "QorDbDimensionGroup.h"
#include "QorDbDimensionStyle.h"
#include "QorPromptTestInput.h"
#include "QorZelmDatabaseData.h"
#include "QorZelmModuleTest.h"

class QorDimManualDrawingTest : public QorZelmModuleTest {
protected:
  void SetUp() override
  {
    QorZelmModuleTest::SetUp();
    mDrawing = kyDocManagerPtr()->newDocument("plan.qdf")->database();
    mStandard = qorDefaultDimensionStyle(mDrawing);
    mOutput.take();
    // Markers left on the screen by an earlier case would count as this one's.
    kyedUpdateDisplay();
  }
  /// What the command printed, then each prompt it asked.
  std::string run(const char* name, std::deque<std::string> answers)
  {
    QorPromptTestInput input(std::move(answers));
    runCommand(name);
    std::string said = mOutput.take();
    for (const std::string& prompt : input.asked)
      said += "\nasked: " + prompt;
    return said;
  }
  std::vector<KyDbObjectId> groups() const
  {
    std::vector<KyDbObjectId> ids;
    KyDbOpenGuard<KyDbBlockTableRecord> space(mDrawing->modelSpaceId(), KyDbOpenMode::eForRead);
    for (auto it = space->newIterator(); !it.done(); it.step())
      if (KyDbOpenGuard<QorDbDimensionGroup> group(it.objectId(), KyDbOpenMode::eForRead); group)
        ids.push_back(it.objectId());
    return ids;
  }
  KyDbObjectId addStyle(const char* name)
  {
    QorDictDimensionStyle styles(mDrawing);
    EXPECT_TRUE(styles.isValid());
    KyDbObjectId id;
    EXPECT_EQ(styles.setAt(name, styles.createRecord(), &id), Kymo::eOk);
    return id;
  }
  void rememberManualStyle(const std::string& name)
  {
    QorZelmDrawingSettings settings = QorZelmDatabaseData::read(mDrawing);
    settings.manualStyleName = name;
    QorZelmDatabaseData* data =
        QorZelmDatabaseData::openForDatabase(KyDbOpenMode::eForWrite, mDrawing);
    ASSERT_NE(data, nullptr);
    ASSERT_EQ(data->setSettings(settings), Kymo::eOk);
    data->close();
  }
  KyDbDatabase* mDrawing = nullptr;
  KyDbObjectId mStandard;
};
