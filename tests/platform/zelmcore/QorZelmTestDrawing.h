// QorZelmTestDrawing.h - a test with the regional library loaded as the host
// loads it and a drawing of its own as the working drawing.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "KyDbDatabase.h"
#include "KyDbHostApplicationServices.h"
#include "QorCoreModuleTest.h"

class QorZelmTestDrawing : public QorCoreModuleTest {
protected:
  void SetUp() override
  {
    QorCoreModuleTest::SetUp();
    ASSERT_TRUE(linker()->loadApp("QorZelmCore40", KyRx::kOnLoadRequest, false, false))
        << mOutput.take();
    mSavedWorking = hostApplicationServices()->workingDatabase();
    hostApplicationServices()->setWorkingDatabase(&mDb);
  }
  void TearDown() override
  {
    hostApplicationServices()->setWorkingDatabase(mSavedWorking);
    linker()->unloadAll();
    QorCoreModuleTest::TearDown();
  }
  /// A path under the test's temporary folder.
  static std::string path(const std::string& name)
  {
    const char* dir = std::getenv("TEST_TMPDIR");
    return (std::filesystem::path(dir ? dir : "/tmp") / name).string();
  }

  KyDbDatabase mDb;

private:
  KyDbDatabase* mSavedWorking = nullptr;
};
