// KymoSlabGripAuditModesScriptTest.cpp - the modes of a slab's edge grip as
// a user steps through them with Ctrl at kymo: each mode tells what a drag
// in it does.
#include "KymoScriptFixture.h"

namespace {

using KymoSlabGripAuditModesScriptTest = KymoScriptFixture;

/// A 6000 x 4000 slab; seen from above grip 5 is its first edge.
const std::string kSlabModesSlab = "appload QorEdifex40\nQorSlabAdd\n0,0\n6000,0\n6000,4000\n"
                                   "0,4000\nClose\n\n";

struct SlabEdgeModeCase {
  const char* name;
  int ctrl;
  /// The prompt of the mode the drag is made in.
  const char* prompt;
};

// Each Ctrl steps to the next mode and shows what a drag there does; the
// third comes round to the first.
TEST_F(KymoSlabGripAuditModesScriptTest, EachCtrlShowsWhatTheNextModeOfAnEdgeDoes)
{
  for (const SlabEdgeModeCase& c :
       {SlabEdgeModeCase{"anywhere", 1,
                         "Drag the edge anywhere in plan; Ctrl turns the slope first"},
        SlabEdgeModeCase{"turning the slope", 2,
                         "Drag to turn the slope about the pivot, then move the edge"},
        SlabEdgeModeCase{"back along the normal", 3,
                         "Drag the edge straight out or in; Ctrl moves it anywhere"}}) {
    SCOPED_TRACE(c.name);
    std::string ctrl;
    for (int i = 0; i < c.ctrl; ++i)
      ctrl += "Ctrl\n";
    const KymoRun r = run(kSlabModesSlab + "GRIP\nl\n5\n" + ctrl + "0,0,0\n");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const std::size_t moved = r.output.find("Grip 5 of");
    ASSERT_NE(moved, std::string::npos) << r.output;
    const std::size_t shown = r.output.rfind('\n', r.output.rfind('\n', moved) - 1);
    EXPECT_EQ(r.output.substr(shown + 1, moved - shown - 2), c.prompt) << r.output;
  }
}

} // namespace
