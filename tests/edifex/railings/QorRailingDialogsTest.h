// QorRailingDialogsTest.h - what the tests of the railing dialogs, pages
// and worksheets share: the driver that plays the user, reset around each
// test, and the lines of a dumped window tree.
#pragma once
#include <string>

#include "KyWinDriver.h"
#include "QorEdifexModuleTest.h"

/// The line of the control in a window tree (the last window's, when
/// several show it).
inline std::string qorDumpLineOf(const std::string& shown, int id)
{
  const std::size_t at = shown.rfind("id=" + std::to_string(id) + " ");
  if (at == std::string::npos)
    return "no control " + std::to_string(id);
  return shown.substr(at, shown.find('\n', at) - at);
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
  static std::string lineOf(const std::string& shown, int id) { return qorDumpLineOf(shown, id); }
  static bool disabled(const std::string& shown, int id) { return qorDumpShowsDisabled(shown, id); }
};
