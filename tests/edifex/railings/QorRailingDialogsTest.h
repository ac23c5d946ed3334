// QorRailingDialogsTest.h - what the tests of the railing and anchor
// dialogs, pages and worksheets share: the driver that plays the user,
// reset around each test, a window run and dumped, and the lines of a
// dumped window tree.
#pragma once
#include <functional>
#include <string>

#include "KyWinDriver.h"
#include "QorDbRailing.h"
#include "QorEdifexModuleTest.h"
#include "QorUiPs.h"

/// The line of the control in a window tree (the last window's, when
/// several show it).
inline std::string qorDumpLineOf(const std::string& shown, int id)
{
  const std::size_t at = shown.rfind("id=" + std::to_string(id) + " ");
  if (at == std::string::npos)
    return "no control " + std::to_string(id);
  return shown.substr(at, shown.find('\n', at) - at);
}

/// Runs the modal window `run` starts, titled `title`: the user's steps,
/// a dump of the window, then OK; what the dump showed.
inline std::string qorDriveDumped(const char* title, const std::function<void(KyWinScript&)>& steps,
                                  const std::function<INT_PTR()>& run)
{
  KyWinScript script;
  script.window(title);
  steps(script);
  KyWinDriver::instance().queue({"window", title});
  KyWinDriver::instance().queue({"dump"});
  KyWinDriver::instance().queue({"click", std::to_string(IDOK)});
  testing::internal::CaptureStdout();
  EXPECT_EQ(run(), IDOK);
  return testing::internal::GetCapturedStdout();
}

/// The object sheet "Properties" over the objects, its pages from the
/// command groups (one expected), driven as above.
inline std::string qorDriveObjectSheet(const KyDbObjectIdArray& ids,
                                       const std::function<void(KyWinScript&)>& steps)
{
  QorUiPsObject sheet(qorEdifexApp(), 5316, nullptr, "OBJPROPS", ids, 0);
  sheet.addCustomPages();
  EXPECT_EQ(sheet.pages().size(), 1u);
  return qorDriveDumped("Properties", steps, [&] { return sheet.DoModal(); });
}

inline bool qorDumpShowsDisabled(const std::string& shown, int id)
{
  return qorDumpLineOf(shown, id).find(" disabled") != std::string::npos;
}

class QorRailingDialogsTest : public QorEdifexDocumentTest {
protected:
  void SetUp() override
  {
    QorEdifexDocumentTest::SetUp();
    KyWinDriver::instance().reset();
    KyWinDriver::instance().setFailureHandler(
        [](const std::string& what) { ADD_FAILURE() << what; });
  }
  void TearDown() override
  {
    KyWinDriver::instance().reset();
    QorEdifexDocumentTest::TearDown();
  }
  /// A straight railing 3000 long along the x axis of the style, with a
  /// guardrail, a handrail and main posts.
  KyDbObjectId addStraightRailing(KyDbObjectId style)
  {
    auto railing = std::make_unique<QorDbRailing>();
    railing->setDatabaseDefaults(drawing());
    EXPECT_EQ(railing->setPathPoints({{0, 0}, {3000, 0}}), Kymo::eOk);
    EXPECT_EQ(railing->setComponentFlags(QorDbRailing::kGuardrailBit | QorDbRailing::kHandrailBit |
                                         QorDbRailing::kMainPostBit),
              Kymo::eOk);
    EXPECT_EQ(railing->setStyleId(style), Kymo::eOk);
    return add(std::move(railing));
  }
  /// A pick on the guardrail's edge of that railing, at the guardrail's height.
  static constexpr const char* kOnStraightGuardrail = "1500,25,1000";
  static std::string lineOf(const std::string& shown, int id) { return qorDumpLineOf(shown, id); }
  static bool disabled(const std::string& shown, int id) { return qorDumpShowsDisabled(shown, id); }
};
