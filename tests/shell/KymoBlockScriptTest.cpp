// KymoBlockScriptTest.cpp - mask blocks from the command line: placed by
// definition, point and scale, hiding part of the objects picked, drawn,
// listed and kept through the file; blocks edited in place.
#include <regex>

#include "KymoScriptFixture.h"

namespace {

using KymoBlockScriptTest = KymoScriptFixture;

/// A box of 4 by 4 around the origin and a standard mask of scale (2, 3) at
/// (1, 1), masking what is picked after it (one line each).
std::string boxUnderMask(const std::string& picks)
{
  return "appload QorCore40\nQorMassElemAdd Box 0,0 4 4 2\nQorMaskBlockAdd\n\n1,1\n2\n3\n" + picks +
         "\n";
}

TEST_F(KymoBlockScriptTest, AMaskHidesPartOfThePickedObjectAndStaysThroughTheFile)
{
  const std::string drawing = path("masked.qdf");
  const KymoRun unmasked = run(boxUnderMask("") + "render " + path("unmasked.svg") + "\n\n");
  ASSERT_EQ(unmasked.exitCode, 0) << unmasked.output;
  EXPECT_NE(unmasked.output.find("Mask block 23 added, masking 0 objects."), std::string::npos)
      << unmasked.output;

  // The box picked twice is masked once; the mask itself can't be masked.
  const KymoRun masked = run(boxUnderMask("2,0\n0,2\n1,1\n") + "render " + path("masked.svg") +
                             "\n\nsaveas " + drawing + "\n");
  ASSERT_EQ(masked.exitCode, 0) << masked.output;
  EXPECT_NE(masked.output.find("A mask block doesn't mask itself."), std::string::npos)
      << masked.output;
  EXPECT_NE(masked.output.find("Mask block 23 added, masking 1 object."), std::string::npos)
      << masked.output;
  EXPECT_NE(read("masked.svg"), read("unmasked.svg"))
      << "the box's corner under the mask is hidden";

  const KymoRun reopened = run("appload QorCore40\nopen " + drawing + "\nrender " +
                               path("reopened.svg") + "\n\nlist\n\n");
  ASSERT_EQ(reopened.exitCode, 0) << reopened.output;
  expectInOrder(reopened, {"Mask block ref", "Y: 3.0000", "Definition: Standard",
                           "Masked object: QorDbMassElem"});
  EXPECT_EQ(read("reopened.svg"), read("masked.svg"));
}

TEST_F(KymoBlockScriptTest, AnUnknownMaskDefinitionIsRefusedAndTheDrawingKept)
{
  // Typed: a script would stop at the unknown name.
  const KymoRun made = typed("appload QorCore40\nline 0,0 5,0\n\nQorMaskBlockAdd Missing\n"
                             "QorMaskBlockAdd\n\n0,0\n1\n1\n2,0\n\nlist\n\n");
  ASSERT_EQ(made.exitCode, 1) << "the unknown name was refused: " << made.output;
  expectInOrder(made, {"No mask block definition is named \"Missing\".",
                       "Only building objects can be masked.", "masking 0 objects",
                       "2 objects in model space."});
}

/// Blocks T (a line along x), F (a line up z) and O (a circle), and a
/// multi-view block at (100, 100) whose new definition shows them in the
/// top, front and other views.
const std::string kViewBlocks = "appload QorCore40\nline 0,0 10,0\n\nblock T 0,0 L\n\n"
                                "line 0,0,0 0,0,8\n\nblock F 0,0 L\n\n"
                                "circle 0,0 5\nblock O 0,0 L\n\n"
                                "QorMvBlockAdd Door\nT\nF\nO\n100,100\n0\n";

// Each view shows its block alone: the pictures are those of the block's
// geometry drawn where the reference stands.
TEST_F(KymoBlockScriptTest, AMultiViewBlockShowsTheBlockOfEachView)
{
  const std::string drawing = path("door.qdf");
  const KymoRun made =
      run(kViewBlocks + "render " + path("top.svg") + "\n\nrender " + path("front.svg") +
          " front\nrender " + path("iso.svg") + " swiso\nsaveas " + drawing + "\n");
  ASSERT_EQ(made.exitCode, 0) << made.output;
  // The handle depends on how many records loading the library makes.
  EXPECT_TRUE(std::regex_search(
      made.output, std::regex("Multi-view block [0-9A-F]+ added with 3 view instances\\.")))
      << made.output;
  const KymoRun alone = run("line 100,100 110,100\n\nrender " + path("line.svg") +
                            "\n\nerase all\n\n"
                            "line 100,100,0 100,100,8\n\nrender " +
                            path("up.svg") +
                            " front\nerase all\n\n"
                            "circle 100,100 5\nrender " +
                            path("circle.svg") + " swiso\n");
  ASSERT_EQ(alone.exitCode, 0) << alone.output;
  EXPECT_EQ(read("top.svg"), read("line.svg"));
  EXPECT_EQ(read("front.svg"), read("up.svg"));
  EXPECT_EQ(read("iso.svg"), read("circle.svg"));

  const KymoRun reopened = run("appload QorCore40\nopen " + drawing + "\nrender " +
                               path("reopened.svg") + " front\nlist\n\n");
  ASSERT_EQ(reopened.exitCode, 0) << reopened.output;
  EXPECT_EQ(read("reopened.svg"), read("up.svg"));
  EXPECT_NE(reopened.output.find("Definition: Door"), std::string::npos) << reopened.output;
}

TEST_F(KymoBlockScriptTest, AMultiViewDefinitionTakesOnlyBlocksThatExist)
{
  // Typed: the unknown block is asked again, where a script would stop.
  const KymoRun made = typed("appload QorCore40\nline 0,0 10,0\n\nblock T 0,0 L\n\n"
                             "QorMvBlockAdd Door\nNone\nT\n\n\n5,5\n\n"
                             "QorMvBlockAdd\n\n0,0\n30\nlist\n\n");
  ASSERT_EQ(made.exitCode, 1) << "the unknown name was refused: " << made.output;
  expectInOrder(made, {"No block is named \"None\".", "with 1 view instances.",
                       "with 1 view instances.", "Rotation: 30", "Definition: Standard"});
}

struct RefEditCase {
  const char* name;
  const char* close;
  const char* end; // the block's line after the edit, exploded from its reference
  bool changed;    // whether the block's line changed
};

class KymoRefEditScriptTest : public KymoScriptFixture,
                              public testing::WithParamInterface<RefEditCase> {};

// The block's line comes out where its turned, scaled reference shows it; an
// EXTEND of the copy reaches the block only when the edit is saved.
TEST_P(KymoRefEditScriptTest, ABlockIsEditedWhereItsReferenceShowsIt)
{
  const KymoRun r = run(std::string("appload QorVerbix40\nline 0,0 10,0\n\nblock door 0,0 L\n\n"
                                    "INSERT door 100,0 2 90\nREFEDIT\n100,0\n"
                                    "EXTEND\n100,19\n100,30\nREFCLOSE\n") +
                        GetParam().close + "\nEXPLODE\nL\n\nlist all\n\n");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("1 object(s) out for editing"), std::string::npos) << r.output;
  const std::string listed = r.output.substr(r.output.rfind("Command: list"));
  EXPECT_NE(listed.find(GetParam().end), std::string::npos) << listed;
  EXPECT_NE(listed.find("1 object listed."), std::string::npos) << "no copy left" << listed;
}

// What shows a line of the block hears of the line's change once the edit
// that saves it is over, and once only; a discarded edit tells nothing.
TEST_P(KymoRefEditScriptTest, WhatShowsAnEditedObjectIsToldOnceTheEditEnds)
{
  const KymoRun r = runWithTestModules(
      std::string("appload QorVerbix40\nappload QorTestGeo\nline 0,0 10,0\n\n"
                  "block door 0,0 L\n\nINSERT door 100,0 1 0\nGEOVIEW 105,0 0,50\n"
                  "REFEDIT\n105,0\nMOVE L\n\n0,0 0,5\nREFCLOSE\n") +
      GetParam().close + "\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  const std::size_t closed = r.output.rfind("Command: REFCLOSE");
  ASSERT_NE(closed, std::string::npos) << r.output;
  EXPECT_EQ(occurrences(r.output.substr(0, closed), "told of a change."), 0) << r.output;
  EXPECT_EQ(occurrences(r.output.substr(closed), "told of a change."), GetParam().changed ? 1 : 0)
      << r.output;
}

INSTANTIATE_TEST_SUITE_P(
    Close, KymoRefEditScriptTest,
    testing::Values(RefEditCase{"Saved", "Save", "to point,   X=100.0000 Y=30.0000 Z=0.0000", true},
                    RefEditCase{"Discarded", "Discard", "to point,   X=100.0000 Y=20.0000 Z=0.0000",
                                false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(KymoBlockScriptTest, OnlyOneBlockIsEditedAtATime)
{
  const KymoRun r = run("appload QorVerbix40\nREFCLOSE\nline 0,0 10,0\n\nblock door 0,0 L\n\n"
                        "INSERT door 0,0 1 0\nREFEDIT\n5,0\nREFEDIT\nREFCLOSE\nDiscard\n");
  EXPECT_NE(r.output.find("No block is being edited."), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("A block is being edited already"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("The block's changes are discarded."), std::string::npos) << r.output;
}

} // namespace

namespace {

// A name already taken refuses the block: the objects picked stay where they
// were and the command counts as failed.
TEST_F(KymoBlockScriptTest, ABlockNameInUseIsRefusedAndTheObjectsStay)
{
  const KymoRun r = run("line 0,0 1,0\n\nblock B 0,0 L\n\nline 0,0 3,0\n\nblock B 0,0 L\n\n"
                        "list\nall\n\n");
  EXPECT_EQ(r.exitCode, 1) << r.output;
  expectInOrder(r, {"Invalid or used block name \"B\".", "Line ", "X=3"});
}

} // namespace
