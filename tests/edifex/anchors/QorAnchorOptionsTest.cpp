// QorAnchorOptionsTest.cpp - the wall, space-boundary and grid-assembly
// anchor commands as the user answers their one question: each answer runs
// its own action, and anything else ends the command.
#include <memory>
#include <string>

#include "QorDbMassElem.h"
#include "QorEdifexModuleTest.h"

namespace {

class QorAnchorOptionsTest : public QorEdifexDocumentTest {};

TEST_F(QorAnchorOptionsTest, EachAnswerRunsItsAction)
{
  struct Case {
    const char* name;
    const char* command;
    const char* answer;
    const char* question; // asked after the answer, or null
    const char* queued;   // sent to the command line, or empty
  };
  const Case cases[] = {
      {"attach to a wall asks for a wall", "QorWallAnchor", "Attach", "Select a wall", ""},
      {"attach to a boundary asks for a boundary", "QorSpaceBoundaryAnchor", "Attach",
       "Select a space boundary", ""},
      {"swap asks for the first object", "QorGridAssemblyAnchor", "Swap", "Select the first object",
       ""},
      {"free from a wall releases", "QorWallAnchor", "Free", nullptr, "QorAnchorRelease\n"},
      {"free from a boundary releases", "QorSpaceBoundaryAnchor", "Free", nullptr,
       "QorAnchorRelease\n"},
      {"free from a cell releases", "QorGridAssemblyAnchor", "Free", nullptr, "QorAnchorRelease\n"},
      {"a keyword of another command ends it", "QorGridAssemblyAnchor", "Attach", nullptr, ""},
  };
  auto mass = std::make_unique<QorDbMassElem>();
  mass->setDatabaseDefaults(drawing());
  const std::string column = "#" + add(std::move(mass)).handle().text();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string said = runCommand(c.command, {c.answer, column, "", ""});
    if (c.question)
      EXPECT_NE(said.find(c.question), std::string::npos) << said;
    else
      EXPECT_EQ(said.find("Select"), std::string::npos) << said;
    EXPECT_EQ(mDocument->hasQueuedText() ? mDocument->takeQueuedText() : "", c.queued);
  }
}

} // namespace
