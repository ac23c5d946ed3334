// QorGaComponentNamesTest.cpp - renaming a component while another one is
// being edited, and the display names of unnamed assignments and of
// components that lost or gained a name between two builds.
#include "EdifexApp.h"
#include "QorUiDocGaCompFixture.h"
#include "QorUiGaUnnamedComponents.h"
#include "QorUniqueNameValidator.h"

namespace {

// Covers the names a component goes by when they change or are missing. The first test drives
// QorUniqueNameValidator alone, through a table of renames. The other two fill a
// QorUiGaUnnamedComponents from a grid or a style and then ask it about single objects, so the
// objects must be in place before the build call.
class QorGaComponentNamesTest : public QorUiDocGaCompBaseTest {};

TEST_F(QorGaComponentNamesTest, ARenameTouchesTheCurrentNameOnlyWhenItIsExactlyThatName)
{
  struct Case {
    const char* name;
    const char* from;
    const char* to;
    const char* current;
    bool panelTaken;
    bool glassTaken;
  };
  // "Frame" is in use and "Panel" is being edited.
  const Case cases[] = {
      {"TheCurrentNameExactly", "Panel", "Glass", "Glass", false, true},
      {"TheCurrentNameInAnotherCase", "PANEL", "Glass", "", false, true},
      {"AUsedName", "Frame", "Glass", "Panel", true, true},
      {"ToNothing", "Frame", "", "Panel", true, false},
  };
  for (const Case& c : cases) {
    QorUniqueNameValidator names;
    names.add("Frame");
    names.setCurrentName("Panel");
    // The current name Panel follows a rename from Panel to Glass, but a rename from PANEL leaves
    // it empty. In both cases Glass is in use afterwards and panel is not.
    names.replace(c.from, c.to);
    EXPECT_EQ(names.currentName(), c.current) << c.name;
    // The lower-case lookup is deliberate: contains() has to ignore case and to count the current
    // name as taken.
    EXPECT_EQ(names.contains("panel"), c.panelTaken) << c.name;
    EXPECT_EQ(names.contains("glass"), c.glassTaken) << c.name;
    EXPECT_EQ(names.contains("Frame"), std::string(c.from) != "Frame") << c.name;
  }
}

TEST_F(QorGaComponentNamesTest, EachAssignmentListIsNumberedFromItsOwnBase)
{
  // The pointer comes in by value and is moved out on return, so ownership passes straight on to
  // the adder. The lambda is generic because cells and edges are different types.
  const auto unnamed = [](auto assignment) {
    assignment->setName("");
    return assignment;
  };
  ASSERT_EQ(grid().addCellAssignment(unnamed(std::make_unique<QorGeNgCellAssignment>())),
            Kymo::eOk);
  ASSERT_EQ(grid().addBoundaryEdgeAssignment(unnamed(std::make_unique<QorGeNgEdgeAssignment>())),
            Kymo::eOk);
  ASSERT_EQ(grid().addInternalEdgeAssignment(unnamed(std::make_unique<QorGeNgEdgeAssignment>())),
            Kymo::eOk);
  // The names are built after the three additions, each of which sits at the end of its list and
  // is therefore found at count - 1.
  QorUiGaUnnamedComponents names;
  names.buildAssignmentNames(&grid());
  struct Case {
    const char* name;
    const QorImpObj* assignment;
    unsigned base;
  };
  const Case cases[] = {
      {"Cell", grid().cellAssignmentAt(grid().cellAssignmentCount() - 1), 3788},
      {"BoundaryEdge", grid().boundaryEdgeAssignmentAt(grid().boundaryEdgeAssignmentCount() - 1),
       3787},
      {"InternalEdge", grid().internalEdgeAssignmentAt(grid().internalEdgeAssignmentCount() - 1),
       3789},
  };
  for (const Case& c : cases) {
    std::string shown;
    // False means the assignment has no name of its own; the made-up name is still written to
    // shown.
    EXPECT_FALSE(names.assignmentName(shown, c.assignment)) << c.name;
    // Searching backwards from position 0 can match only at the start, so this is a prefix test
    // that leaves the number after the base text open.
    EXPECT_EQ(shown.rfind(qorEdifexText(c.base), 0), 0u) << c.name << ": " << shown;
  }
  EXPECT_NE(qorEdifexText(3787), qorEdifexText(3789)) << "the two edge bases tell them apart";
}

TEST_F(QorGaComponentNamesTest, ARebuildForgetsComponentsThatHaveANameNow)
{
  QorGeNestedGridDivision* division = set().divisionAt(0);
  // The name is cleared before the set is cloned, so the style's copy starts out unnamed too.
  ASSERT_EQ(division->setName(""), Kymo::eOk);
  QorDbGridAssemblyStyle style;
  style.setComponentSet(
      std::unique_ptr<QorGaComponentSet>(static_cast<QorGaComponentSet*>(set().clone())));
  QorUiGaUnnamedComponents names;
  names.buildFromStyle(style);
  // The clone holds objects of its own, so the division asked about must be the one in the style,
  // not the one in the fixture's set.
  QorGeNestedGridDivision* copy = style.componentSet()->divisionAt(0);
  std::string shown;
  names.componentName(shown, copy);
  EXPECT_EQ(shown, qorEdifexText(3764));
  ASSERT_EQ(copy->setName("Columns"), Kymo::eOk);
  // The same names object is built a second time, which is what shows whether the entry from the
  // first build is dropped.
  names.buildFromStyle(style);
  // Without this the text from the first lookup would still be there if componentName writes
  // nothing.
  shown.clear();
  names.componentName(shown, copy);
  EXPECT_EQ(shown, "") << "a named division shows its own name, not the old number";
}

} // namespace
