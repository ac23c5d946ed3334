// QorEdifexTestDrawing.h - a test with the element library loaded as the host
// loads it and a drawing of its own as the working drawing, and the number
// that is no number, which the tests give as bad input.
#pragma once
#include <filesystem>
#include <limits>
#include <string>

#include "KyDbDatabase.h"
#include "KyDbHostApplicationServices.h"
#include "QorCoreModuleTest.h"

inline constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

class QorEdifexTestDrawing : public QorCoreModuleTest {
protected:
  void SetUp() override
  {
    QorCoreModuleTest::SetUp();
    ASSERT_TRUE(linker()->loadApp("QorEdifexCore40", KyRx::kOnLoadRequest, false, false))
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
