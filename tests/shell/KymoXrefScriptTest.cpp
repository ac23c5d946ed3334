// KymoXrefScriptTest.cpp - external-reference commands of the host program:
// bind, detach, unload, path and overlay, each taken back by UNDO and brought
// again by REDO; a bound reference's mass element kept through the file.
#include "KymoScriptFixture.h"

namespace {

using KymoXrefScriptTest = KymoScriptFixture;

// Searches the whole output of a run, so it shows that a text was printed somewhere but not when.
// Where the order matters, the tests search on from an earlier hit or use expectInOrder.
bool has(const KymoRun& run, const std::string& text)
{
  return run.output.find(text) != std::string::npos;
}

TEST_F(KymoXrefScriptTest, BindDetachAndPathUndoAsWholeCommands)
{
  const std::string site = path("site.qdf");
  // A separate run makes the drawing to be referenced. Its exit code is asserted because each
  // command of the second run needs the file on disk.
  ASSERT_EQ(run("circle 0,0 2\nsaveas " + site + "\n").exitCode, 0);
  // The refused reload proves the bind took effect, and the same reload succeeding after "undo 1"
  // proves the bind was taken back. The refused command must leave no undo step of its own, or
  // "undo 1" would take that back and leave the reference bound.
  const KymoRun r =
      run("xattach " + site + " 5,5\nxbind site\nxreload site\nundo 1\nxreload site\n" +
          "xpath site " + path("gone.qdf") + "\nxpath site " + site +
          "\nxdetach site\nlist\n\nundo 1\nlist\n\nredo\nlist\n\n");
  EXPECT_TRUE(has(r, "Reference \"site\" bound.")) << r.output;
  EXPECT_TRUE(has(r, "Can't reload \"site\": it is no reference.")) << r.output;
  EXPECT_TRUE(has(r, "Reference \"site\" reloaded.")) << r.output << "undo unbinds";
  EXPECT_TRUE(has(r, "\", unresolved: the file is not there.")) << r.output;
  EXPECT_TRUE(has(r, "Reference now reads \"" + site + "\".")) << r.output;
  EXPECT_TRUE(has(r, "Reference \"site\" detached.")) << r.output;
  // Each search starts at the previous hit, so the three lists must read 0, 1, 0: detached,
  // undone, redone. A missed hit gives npos, and a search from npos finds nothing, so the later
  // checks fail with it.
  const std::size_t gone = r.output.find("0 objects in model space.");
  const std::size_t back = r.output.find("1 object in model space.", gone);
  EXPECT_NE(gone, std::string::npos) << r.output;
  EXPECT_NE(back, std::string::npos) << r.output;
  EXPECT_NE(r.output.find("0 objects in model space.", back), std::string::npos) << r.output;
}

TEST_F(KymoXrefScriptTest, UndoOfUnloadAndPathLeavesTheReferenceLoaded)
{
  const std::string site = path("site.qdf");
  ASSERT_EQ(run("circle 0,0 2\nsaveas " + site + "\n").exitCode, 0);
  // The last bind stands for both undos: it is refused while the reference is unloaded, as the
  // first xbind shows. That refused xbind must record no undo step, otherwise the first "undo 1"
  // would not reach the unload. The second "undo 1" takes back the path to the missing file.
  const KymoRun r = run("xattach " + site + " 5,5\nxunload site\nxbind site\nundo 1\nxpath site " +
                        path("gone.qdf") + "\nundo 1\nxbind site\n");
  EXPECT_TRUE(has(r, "Reference \"site\" unloaded.")) << r.output;
  EXPECT_TRUE(has(r, "it is not loaded")) << r.output;
  EXPECT_TRUE(has(r, "\", unresolved: the file is not there.")) << r.output;
  EXPECT_TRUE(has(r, "Reference \"site\" bound.")) << r.output << "undo loads it again";
}

TEST_F(KymoXrefScriptTest, UndoOfUnloadLoadsTheDrawingAgainForWhatRefersIntoIt)
{
  const std::string site = path("site.qdf");
  ASSERT_EQ(run("circle 0,0 2\nsaveas " + site + "\n").exitCode, 0);
  // Four georefs reports follow the attach, the unload, its undo and the redo. The last undo has
  // no report; the second geoxref checks it instead, as it needs the drawing loaded.
  const KymoRun r =
      runWithTestModules("appload QorTestGeo\nxattach " + site +
                         " 5,5\ngeoxref site\ngeorefs\nxunload site\ngeorefs\nundo 1\ngeorefs\n"
                         "redo\ngeorefs\nundo 1\ngeoxref site\n");
  EXPECT_TRUE(has(r, "refers into \"site\".")) << r.output;
  std::size_t at = 0;
  for (const char* state : {"loaded", "unloaded", "loaded", "unloaded"}) {
    // The leading ": reference " keeps "loaded" from matching inside "unloaded".
    at = r.output.find(": reference " + std::string(state) + ".", at);
    ASSERT_NE(at, std::string::npos) << state << "\n" << r.output;
    // Steps past the hit, so that the next state has to come from a later report and the same line
    // can't count twice.
    ++at;
  }
  // Covers the whole output, so neither the first geoxref nor the one after the last undo may meet
  // a reference without its drawing.
  EXPECT_EQ(r.output.find("shows nothing loaded"), std::string::npos)
      << "undo gave the reference its drawing back\n"
      << r.output;
}

TEST_F(KymoXrefScriptTest, UndoOfBindLetsWhatReferredIntoItHearOfTheReferenceAgain)
{
  const std::string site = path("site.qdf");
  ASSERT_EQ(run("circle 0,0 2\nsaveas " + site + "\n").exitCode, 0);
  // The second round, redo and undo again, ends with an unload rather than another report of
  // "loaded": the object must still follow the reference's state after the bind was taken back
  // twice.
  const KymoRun r = runWithTestModules("appload QorTestGeo\nxattach " + site +
                                       " 5,5\ngeoxref site\nxbind site\ngeorefs\nundo 1\ngeorefs\n"
                                       "redo\nundo 1\nxunload site\ngeorefs\n");
  expectInOrder(r,
                {"refers into \"site\".", "Reference \"site\" bound.", "Undone: XBIND",
                 ": reference loaded.", "Reference \"site\" unloaded.", ": reference unloaded."});
  // Equal positions mean that the first state reported at all is "loaded"; a report of some other
  // state before it would be found first and make the two differ.
  EXPECT_EQ(r.output.find(": reference"), r.output.find(": reference loaded."))
      << "nothing refers into it while bound\n"
      << r.output;
}

TEST_F(KymoXrefScriptTest, WhatReferredIntoAReferenceFindsItAgainAfterReloadAndUnload)
{
  const std::string site = path("site.qdf");
  ASSERT_EQ(run("circle 0,0 2\nsaveas " + site + "\n").exitCode, 0);
  const KymoRun r = runWithTestModules(
      "appload QorTestGeo\nxattach " + site +
      " 5,5\ngeoxref site\nxreload site\ngeorefs\nxunload site\ngeorefs\nxreload site\ngeorefs\n"
      "copy L\n\n0,0 3,0\ngeorefs\naudit N\n");
  // The copy refers into the reference as its source does, so the georefs after "1 copied."
  // reports twice, hence the two equal entries in a row.
  expectInOrder(r, {"refers into \"site\".", "Reference \"site\" reloaded.", ": reference loaded.",
                    "Reference \"site\" unloaded.", ": reference unloaded.",
                    "Reference \"site\" reloaded.", ": reference loaded.", "1 copied.",
                    ": reference loaded.", ": reference loaded.", "Total errors found 0"});
}

TEST_F(KymoXrefScriptTest, OverlayAttachesAndInsertUndoes)
{
  const std::string site = path("site.qdf"), part = path("part.qdf");
  ASSERT_EQ(run("circle 0,0 2\nsaveas " + site + "\nsaveas " + part + "\n").exitCode, 0);
  // The overlay and the insert are separate commands, so "undo 1" takes back the insert alone. The
  // lists read 2, 1, 2, with the overlaid reference counting as the one object that stays.
  const KymoRun r = run("xattach " + site + " overlay 1,1\ninsert " + part +
                        " 0,0 1 0\nlist\n\nundo 1\nlist\n\nredo\nlist\n\n");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_TRUE(has(r, "Reference \"site\" overlaid.")) << r.output;
  const std::size_t two = r.output.find("2 objects in model space.");
  const std::size_t one = r.output.find("1 object in model space.", two);
  EXPECT_NE(two, std::string::npos) << r.output;
  EXPECT_NE(one, std::string::npos) << r.output;
  EXPECT_NE(r.output.find("2 objects in model space.", one), std::string::npos) << r.output;
}

// The tree lists each reference below the drawing that references it.
TEST_F(KymoXrefScriptTest, TheReferenceTreeListsNestedReferencesBelowTheirDrawing)
{
  const std::string inner = path("inner.qdf"), middle = path("middle.qdf"), site = path("site.qdf"),
                    gone = path("gone.qdf");
  ASSERT_EQ(run("circle 0,0 2\nsaveas " + inner + "\nsaveas " + site + "\n").exitCode, 0);
  // A fresh run, so that middle.qdf holds the reference to inner.qdf and not the circle too.
  ASSERT_EQ(run("xattach " + inner + " 1,1\nsaveas " + middle + "\n").exitCode, 0);
  // The first "-xref ?" runs before anything is attached and covers the empty tree. The site
  // reference is pointed at a file that was never written, which gives the tree a "Not found" row
  // beside the loaded ones.
  const KymoRun r =
      run("-xref ?\nxattach " + middle + " 5,5\nxattach " + site + " 0,0\nxpath site " + gone +
          "\n-xref ?\nxunload middle\n-xref ?\n-xref r middle\n");
  EXPECT_TRUE(has(r, "No external references.")) << r.output;
  // Matched as one string, line breaks and indents included, so the rows must be neighbours in
  // this order and the nested one must stand two spaces deeper than its parent.
  const std::size_t tree =
      r.output.find("\n  middle  Loaded  " + middle + "\n    middle|inner  Loaded  " + inner +
                    "\n  site  Not found  " + gone);
  ASSERT_NE(tree, std::string::npos) << r.output;
  // Unloaded, the middle drawing holds no reference: its carried one stands alone.
  const std::size_t unloaded =
      r.output.find("\n  middle  Unloaded  " + middle + "\n  site  Not found  " + gone +
                        "\n  middle|inner  Unloaded  " + inner,
                    tree);
  EXPECT_NE(unloaded, std::string::npos) << r.output;
  // Searched from the second tree on, so the reload has to be the one asked for by "-xref r
  // middle".
  EXPECT_NE(r.output.find("Reference \"middle\" reloaded.", unloaded), std::string::npos)
      << r.output;
}

TEST_F(KymoXrefScriptTest, ABoundMassElementKeepsTheReferencesStyleUnderItsDependentName)
{
  const std::string site = path("site.qdf"), host = path("host.qdf");
  // Both drawings add a box by the same prompts but with different sizes, 2, 3, 4 in the site and
  // 1, 1, 1 in the host, so a listed width of 2.0000 can only be the referenced box.
  const std::string box = "QorMassElemAdd\nBox\n";
  ASSERT_EQ(run("appload QorCore40\n" + box + "0,0\n2\n3\n4\nsaveas " + site + "\n").exitCode, 0);
  const KymoRun bound = run("appload QorCore40\n" + box + "20,0\n1\n1\n1\nxattach " + site +
                            " 5,5\nxbind site\nsaveas " + host + "\n");
  ASSERT_EQ(bound.exitCode, 0) << bound.output;
  EXPECT_TRUE(has(bound, "Reference \"site\" bound.")) << bound.output;
  // Read from the saved host in a new run, so what is listed has been through the file. Exploding
  // the last object, the bound reference, sets its box free beside the host's own, which makes the
  // 2 objects.
  const KymoRun r = run("appload QorCore40\nopen " + host + "\nexplode\nlast\n\nlist\n\n");
  EXPECT_TRUE(has(r, "Style: site$0$Standard")) << r.output;
  // Not met by the dependent name: in "Style: site$0$Standard" other text stands between "Style: "
  // and "Standard".
  EXPECT_TRUE(has(r, "Style: Standard")) << r.output << "the drawing's own style stays its own";
  EXPECT_TRUE(has(r, "Width: 2.0000")) << r.output;
  EXPECT_TRUE(has(r, "2 objects in model space.")) << r.output;
}

} // namespace

// With the command module loaded, it re-points what refers into a reloaded
// reference; a detach keeps the reference for UNDO to bring back.
TEST_F(KymoXrefScriptTest, AnObjectAnchoredToAReferencedMassElementStaysAnchoredThroughItsCommands)
{
  const std::string site = path("site.qdf");
  ASSERT_EQ(
      run("appload QorCore40\nQorMassElemAdd\nBox\n0,0\n2\n3\n4\nsaveas " + site + "\n").exitCode,
      0);
  const std::string list = "list\nlast\n\n";
  // No list is asked for while the reference is unloaded; georefs alone reports that state. The
  // audits after the detach and after its undo check that the anchor is sound in both.
  const KymoRun r = runWithTestModules(
      "appload QorVerbix40\nappload QorTestGeo\nxattach " + site + " 5,5\ngeoxref site\n" + list +
      "xreload site\ngeorefs\n" + list + "xunload site\ngeorefs\nxreload site\ngeorefs\n" + list +
      "audit N\nxdetach site\naudit N\nundo 1\ngeorefs\nxreload site\n" + list + "audit N\n");
  const std::size_t anchored = r.output.find("Anchored to: QorDbMassElem : ");
  ASSERT_NE(anchored, std::string::npos) << r.output;
  // The whole line up to its end, handle included, is kept from the first list. Finding it again
  // after each reload shows the same target, not merely some mass element.
  const std::string target = r.output.substr(anchored, r.output.find('\n', anchored) - anchored);
  expectInOrder(r, {"refers into \"site\".", target, "Reference \"site\" reloaded.",
                    ": reference loaded.", target, "Reference \"site\" unloaded.",
                    ": reference unloaded.", "Reference \"site\" reloaded.", ": reference loaded.",
                    target, "Total errors found 0", "Reference \"site\" detached.",
                    "Total errors found 0", ": reference loaded.", "Reference \"site\" reloaded.",
                    target, "Total errors found 0"});
}

namespace {

/// A block "Box" holding a line, its reference 1D at (10, 0), and geo entity
/// 21 anchored to the line (1C) as seen through that reference.
const std::string kAnchoredThroughBox = "appload QorTestGeo\nline 0,0 2,0\n\nblock Box 0,0 L\n\n"
                                        "insert Box 10,0 1 0\ngeonested 11,0\n";
} // namespace

TEST_F(KymoXrefScriptTest, AnObjectPickedInsideABlockReferenceIsAnchoredThroughIt)
{
  // The second pick, at 0,0, meets the geo entity itself, which lies in no block reference. It is
  // refused, and the list shows that 21 keeps its first anchor. The handles follow from the order
  // in which the script makes objects, so a command added to the shared set-up would shift them.
  const KymoRun r = runWithTestModules(kAnchoredThroughBox + "geonested 0,0\nlist\n#21\n\n");
  expectInOrder(r, {"Geo entity 21 anchored to 1C through 1D.", "21 lies in no block reference.",
                    "Anchored to: KyDbLine : 1C"});
}

// A copy of the anchored object alone keeps the path; with the reference it
// goes through the copied reference; a BLOCK clears the path of what goes in
// without the reference, and points it at the block's own copy of the
// reference otherwise.
TEST_F(KymoXrefScriptTest, CopyAndBlockGiveTheAnchorAPathThatHoldsWhereItGoes)
{
  // The first copy makes 23. The second makes 25 and, from the reference 1D, its copy 27. So
  // "Alone" takes an object without its reference and "Both" takes the pair.
  const KymoRun r = runWithTestModules(
      kAnchoredThroughBox + "copy #21\n\n0,0 0,5\ncopy #21 #1D\n\n0,0 0,9\ngeoanchors\n" +
      "block Alone 0,0 #23\n\nblock Both 0,0 #25 #27\n\ngeoanchors\nlist\nall\n\naudit N\n");
  expectInOrder(r, {"1 copied.", "2 copied.", "Geo entity 21 anchored to 1C through 1D.",
                    "Geo entity 23 anchored to 1C through 1D.",
                    "Geo entity 25 anchored to 1C through 27."});
  const std::size_t blocks = r.output.find("Command: block");
  ASSERT_NE(blocks, std::string::npos) << r.output;
  const std::string after = r.output.substr(blocks);
  EXPECT_NE(after.find(" in Alone anchored to 1C directly."), std::string::npos) << after;
  // The handle after "through" is left open, since the block holds its own copy of the reference
  // and not 27; that the path holds is checked by the absence of "(broken)" and by the audit.
  const std::size_t both = after.find(" in Both anchored to 1C through ");
  ASSERT_NE(both, std::string::npos) << after;
  EXPECT_EQ(after.find("(broken)"), std::string::npos) << after;
  EXPECT_NE(after.find("Total errors found 0"), std::string::npos) << after;
}

// The written drawing keeps the anchor through its reference; inserted, the
// anchor refers to the inserted copies of the line and of the reference.
TEST_F(KymoXrefScriptTest, AWrittenDrawingKeepsTheAnchorThroughItsReferenceReopenedAndInserted)
{
  const std::string out = path("out.qdf");
  const KymoRun written = runWithTestModules(kAnchoredThroughBox + "wblock " + out + "\n\n");
  // The two objects are the reference and the geo entity; the line goes along inside the block
  // Box. Asserted, as both later runs read this file.
  ASSERT_TRUE(has(written, "Wrote 2 objects")) << written.output;
  const KymoRun reopened = runWithTestModules("appload QorTestGeo\nopen " + out +
                                              "\ngeoanchors\nlist\nall\n\naudit N\n");
  // The written drawing has handles of its own: here 1D is the geo entity and 1A the reference,
  // where the source had 21 and 1D.
  expectInOrder(reopened, {"Geo entity 1D anchored to 1C through 1A.", "Anchored to: KyDbLine : 1C",
                           "Total errors found 0"});
  const KymoRun inserted = runWithTestModules("appload QorTestGeo\ninsert " + out +
                                              " 0,30 1 0\ngeoanchors\nlist\nall\n\naudit N\n");
  expectInOrder(inserted,
                {"Inserted \"" + out + "\" as block \"out\".",
                 "Geo entity 1E in out anchored to 1C through 1D.", "Total errors found 0"});
  EXPECT_FALSE(has(inserted, "(broken)")) << inserted.output;
}

// Exploding the outer reference erases the path the anchor went through: the
// audit reports it, its repair drops the reference and the object stands free.
TEST_F(KymoXrefScriptTest, ExplodingTheOuterReferenceLeavesAPathTheAuditFindsAndDrops)
{
  // The geoanchors and "audit N" between the explode and "undo 1" must record no undo step, so
  // that the undo reaches the explode. The second round then repeats it with "audit Y", which
  // repairs.
  const KymoRun r = runWithTestModules(
      kAnchoredThroughBox + "explode #1D\n\ngeoanchors\naudit N\nundo 1\ngeoanchors\n"
                            "explode #1D\n\naudit Y\ngeoanchors\nlist\n#21\n\naudit N\n");
  // The line break ending the first "was erased" entry tells the plain report from the repairing
  // one, which goes on with " - reference dropped". The counts move from 1 found, 0 fixed to 1 and
  // 1, then to none.
  expectInOrder(r, {"1D exploded into 1 object.",
                    "Geo entity 21 anchored to 1C through path 20, which is gone.",
                    "Block reference path of the anchor of 21 was erased\n",
                    "Total errors found 1 fixed 0", "Undone: EXPLODE",
                    "Geo entity 21 anchored to 1C through 1D.", "1D exploded into 1 object.",
                    "Block reference path of the anchor of 21 was erased - reference dropped",
                    "Total errors found 1 fixed 1", "Command: list", "1 object listed.",
                    "Total errors found 0 fixed 0"});
  const std::size_t listed = r.output.find("Command: list");
  EXPECT_EQ(r.output.find("Anchored to", listed), std::string::npos) << r.output;
}
