// KymoEdifexCompPanesScriptTest.cpp - GACOMPDOC's edge, infill and grid
// definition panes in the host program: a value typed into a pane, or
// ticked in a row's check list, and committed changes exactly that field of
// the style's DXF.
#include <sstream>
#include <vector>

#include "KymoScriptFixture.h"

namespace {

using KymoEdifexCompPanesScriptTest = KymoScriptFixture;

/// A curtain wall of the standard style with a copy of its grid of its own:
/// the style's changes don't lay it out again, so the style's record is all
/// that a committed edit changes.
const char* const kStandardWall =
    "appload QorEdifex40\nappload QorEdifexDemo\n"
    "QorCurtainWallAdd\nSTyle\nStandard\nHeight\n3000\n0,0\n6000,0\n\n"
    "QorGridAssemblyCopyFromStyle\n3000,0\n\n";

std::vector<std::string> linesOf(const std::string& text)
{
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    lines.push_back(line);
  return lines;
}

/// A value typed into a pane of GACOMPDOC and the bytes the DXF then holds.
struct PaneValueCase {
  const char* name;
  const char* pane;
  const char* box;
  const char* typed;
  /// The stored double's bytes before and after, as the DXF writes them
  /// (with what precedes them where the bytes alone are not unique).
  const char* before;
  const char* after;
};

class KymoEdifexPaneValueTest : public KymoEdifexCompPanesScriptTest,
                                public ::testing::WithParamInterface<PaneValueCase> {};

TEST_P(KymoEdifexPaneValueTest, ACommittedValueChangesExactlyThatFieldOfTheStyle)
{
  const PaneValueCase& c = GetParam();
  const std::string open = std::string("GACOMPDOC\n3000,0\n\n") + c.pane + "\n";
  const KymoRun r =
      run(std::string(kStandardWall) + open + "ui click IDOK\nCommit\nsaveas " +
          path("before.dxf") + "\n" + open + "ui set " + c.box + " " + c.typed +
          "\nui key Enter\nui click IDOK\nCommit\nsaveas " + path("after.dxf") + "\nquit n\n");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  expectInOrder(r, {"The style takes the edit.", "The style takes the edit."});
  const std::vector<std::string> before = linesOf(withoutHandleSeed("before.dxf"));
  const std::vector<std::string> after = linesOf(withoutHandleSeed("after.dxf"));
  ASSERT_EQ(before.size(), after.size());
  std::vector<std::size_t> changed;
  for (std::size_t i = 0; i < before.size(); ++i)
    if (before[i] != after[i])
      changed.push_back(i);
  ASSERT_EQ(changed.size(), 1u) << "only the record of the component changes";
  const std::string& was = before[changed[0]];
  const std::string& is = after[changed[0]];
  const std::size_t at = was.find(c.before);
  ASSERT_NE(at, std::string::npos);
  EXPECT_EQ(is.substr(at, std::string(c.after).size()), c.after);
  EXPECT_EQ(is.substr(0, at), was.substr(0, at)) << "the fields before it are kept";
  const std::size_t rest = at + std::string(c.before).size();
  EXPECT_EQ(is.substr(rest), was.substr(rest)) << "and the fields after it";
}

INSTANTIATE_TEST_SUITE_P(Panes, KymoEdifexPaneValueTest,
                         ::testing::Values(PaneValueCase{"EdgeDepth", "EdgeEditor", "2112", "175",
                                                         "0000000000C06240", "0000000000E06540"},
                                           PaneValueCase{"InfillOffset", "InfillEditor", "2114",
                                                         "-20",
                                                         // after the infill's name, "Panel"
                                                         "50616E656C01000000000000000000",
                                                         "50616E656C010000000000000034C0"}),
                         [](const auto& info) { return std::string(info.param.name); });

/// The cell places a new cell assignment of the grid applies to, unticked
/// in its row's check list: the DXF of a run without that step is the one
/// before.
TEST_F(KymoEdifexCompPanesScriptTest, APlaceUntickedInTheGridEditorChangesOnlyThatFlag)
{
  const std::string newCell =
      std::string(kStandardWall) + "GACOMPDOC\n3000,0\n\nGridEditor\nui click 1205\n";
  const std::string commit = "ui click IDOK\nCommit\nsaveas ";
  const KymoRun plain = run(newCell + commit + path("before.dxf") + "\nquit n\n");
  EXPECT_EQ(plain.exitCode, 0) << plain.output;
  // The new cell's row, its index cell's button, then "Start" unticked.
  const KymoRun edited =
      run(newCell +
          "ui select 6833 #4\nui key Right\nui key Right\nui key Right\nui key Space\n"
          "ui key Enter\nui check 22985 #0 off\nui click IDOK\n" +
          commit + path("after.dxf") + "\nquit n\n");
  EXPECT_EQ(edited.exitCode, 0) << edited.output;
  expectInOrder(edited, {"The style takes the edit."});
  const std::vector<std::string> before = linesOf(withoutHandleSeed("before.dxf"));
  const std::vector<std::string> after = linesOf(withoutHandleSeed("after.dxf"));
  ASSERT_EQ(before.size(), after.size());
  std::vector<std::size_t> changed;
  for (std::size_t i = 0; i < before.size(); ++i)
    if (before[i] != after[i])
      changed.push_back(i);
  ASSERT_EQ(changed.size(), 1u) << "only the record of the grid changes";
  const std::string& was = before[changed[0]];
  const std::string& is = after[changed[0]];
  ASSERT_EQ(was.size(), is.size());
  std::vector<std::size_t> digits;
  for (std::size_t i = 0; i < was.size(); ++i)
    if (was[i] != is[i])
      digits.push_back(i);
  ASSERT_EQ(digits.size(), 1u) << "one digit of the flags: " << was << "\n" << is;
  EXPECT_EQ(was[digits[0]], '3') << "first and last cells";
  EXPECT_EQ(is[digits[0]], '2') << "the last cell only";
}

} // namespace
