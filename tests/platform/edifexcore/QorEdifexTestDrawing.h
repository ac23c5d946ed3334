// QorEdifexTestDrawing.h - a test with the element library loaded as the host
// loads it and a drawing of its own as the working drawing, the number that
// is no number, which the tests give as bad input, and DXF records damaged in
// one group or missing one.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "KyDbDatabase.h"
#include "KyDbDxfFiler.h"
#include "KyDbHostApplicationServices.h"
#include "QorCoreModuleTest.h"

inline constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

/// The items with the value of the nth group `code` after the subclass
/// marker `marker` replaced; the test fails when either is missing.
inline std::vector<KyDbDxfItem> qorReplacedDxfGroup(std::vector<KyDbDxfItem> items,
                                                    const char* marker, int code, int nth,
                                                    KyDbDxfItem::Value value)
{
  const auto level = std::find_if(items.begin(), items.end(), [&](const KyDbDxfItem& item) {
    return item.code == 100 && item.asString() == marker;
  });
  EXPECT_NE(level, items.end()) << marker;
  const auto it = std::find_if(
      level, items.end(), [&](const KyDbDxfItem& item) { return item.code == code && nth-- == 0; });
  EXPECT_NE(it, items.end()) << code;
  if (it != items.end())
    it->value = value;
  return items;
}

/// The items without the last control group `text` (an array's closing
/// bracket, say); the test fails when there is none.
inline std::vector<KyDbDxfItem> qorDroppedDxfControl(std::vector<KyDbDxfItem> items,
                                                     const std::string& text)
{
  const auto it = std::find_if(items.rbegin(), items.rend(), [&](const KyDbDxfItem& item) {
    return item.code == KyDbDxfCode::kControlString && item.asString() == text;
  });
  EXPECT_NE(it, items.rend()) << text;
  if (it != items.rend())
    items.erase(std::next(it).base());
  return items;
}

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
