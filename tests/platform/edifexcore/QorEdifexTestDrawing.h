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

/// The text of a control group; empty for other groups.
inline std::string qorDxfControlText(const KyDbDxfItem& item)
{
  return item.code == KyDbDxfCode::kControlString ? item.asString() : std::string();
}

/// The items of each member of the array `name`, from its opening control
/// group to its closing one; the test fails when the array is missing.
inline std::vector<std::vector<KyDbDxfItem>>
qorDxfArrayMembers(const std::vector<KyDbDxfItem>& items, const std::string& name)
{
  auto it = std::find_if(items.begin(), items.end(), [&](const KyDbDxfItem& item) {
    return qorDxfControlText(item) == "{" + name;
  });
  EXPECT_NE(it, items.end()) << name;
  std::vector<std::vector<KyDbDxfItem>> members;
  int depth = 0;
  for (; it != items.end() && ++it != items.end();) {
    const std::string text = qorDxfControlText(*it);
    if (depth == 0 && text == name + "}")
      break;
    const bool opens = text.starts_with("{"), closes = text.ends_with("}");
    if (depth == 0 && opens)
      members.emplace_back();
    if (depth > 0 || opens)
      members.back().push_back(*it);
    depth += (opens ? 1 : 0) - (closes ? 1 : 0);
  }
  return members;
}

/// The items with the members of the array `name` replaced by `members`,
/// its count (its own group 90) theirs.
inline std::vector<KyDbDxfItem>
qorDxfWithArrayMembers(const std::vector<KyDbDxfItem>& items, const std::string& name,
                       const std::vector<std::vector<KyDbDxfItem>>& members)
{
  std::vector<KyDbDxfItem> changed;
  auto it = items.begin();
  for (; it != items.end(); ++it) {
    changed.push_back(*it);
    if (qorDxfControlText(*it) == "{" + name)
      break;
  }
  EXPECT_NE(it, items.end()) << name;
  int depth = 0;
  bool counted = false;
  for (; it != items.end() && ++it != items.end();) {
    const std::string text = qorDxfControlText(*it);
    if (depth == 0 && text == name + "}")
      break;
    const bool opens = text.starts_with("{"), closes = text.ends_with("}");
    if (depth == 0 && !opens) {
      changed.push_back(*it);
      if (it->code == 90 && !counted) {
        changed.back().value = std::int64_t(members.size());
        counted = true;
      }
    }
    depth += (opens ? 1 : 0) - (closes ? 1 : 0);
  }
  EXPECT_TRUE(counted) << name;
  for (const std::vector<KyDbDxfItem>& member : members)
    changed.insert(changed.end(), member.begin(), member.end());
  changed.insert(changed.end(), it, items.end());
  return changed;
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
