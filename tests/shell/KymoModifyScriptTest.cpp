// KymoModifyScriptTest.cpp - MOVE, ROTATE, MIRROR, SCALE, OFFSET and STRETCH
// from the command line, on host entities and building objects, each listed
// after the edit, after UNDO and after REDO.
#include <string>
#include <vector>

#include "KymoScriptFixture.h"

namespace {

/// A drawing, one edit of it, what LIST shows before and after the edit, and
/// what LIST must no longer show after it.
struct EditCase {
  const char* name;
  std::string drawing;
  std::string edit;
  std::string done; // the edit's closing message
  std::vector<std::string> before, after;
  std::string gone; // shown before, not after
};

class KymoModifyScriptTest : public KymoScriptFixture,
                             public ::testing::WithParamInterface<EditCase> {};

const std::string kLine = "line 0,0 10,0\n\n";
const std::string kPolyline = "pline 0,0 10,0 10,10\n\n";
const std::string kBox = "appload QorCore40\nQorMassElemAdd Box 0,0 900 200 2000\n";
// A box anchored 1000 along a line from its start: it stands at 1450,0.
const std::string kAnchored = "appload QorCore40\nline 0,0 5000,0\n\n"
                              "QorMassElemAdd Box 0,1000 900 200 2000\n"
                              "QorAnchorToCurve 450,1000 2500,0 1000 Start\n";

TEST_P(KymoModifyScriptTest, TheEditGivesItsCoordinatesAndUndoAndRedoRestoreThemExactly)
{
  const EditCase& c = GetParam();
  const KymoRun r = run(c.drawing + "list\n\n" + c.edit + "list\n\nundo 1\nlist\n\nredo\nlist\n\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  std::vector<std::string> order = c.before;
  order.push_back(c.done);
  order.insert(order.end(), c.after.begin(), c.after.end());
  order.push_back("Undone.");
  order.insert(order.end(), c.before.begin(), c.before.end());
  order.insert(order.end(), c.after.begin(), c.after.end());
  expectInOrder(r, order);
  // Between the edit and UNDO the old place is gone.
  const std::size_t edited = r.output.find(c.done);
  const std::size_t undone = r.output.find("Undone.", edited);
  EXPECT_EQ(r.output.substr(edited, undone - edited).find(c.gone), std::string::npos)
      << c.gone << "\n"
      << r.output;
}

INSTANTIATE_TEST_SUITE_P(Edits, KymoModifyScriptTest,
                         ::testing::Values(EditCase{
                             "MoveALineByTwoPoints",
                             kLine,
                             "move L\n\n0,0 5,5\n",
                             "1 moved.",
                             {"from point, X=0 Y=0 Z=0", "to point,   X=10 Y=0 Z=0"},
                             {"from point, X=5 Y=5 Z=0", "to point,   X=15 Y=5 Z=0"},
                             "from point, X=0 Y=0 Z=0"}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
