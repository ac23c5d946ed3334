// QorUiDocWallStyleCompBaseTest.cpp - the wall style component document: the
// hints its views hear as drawings and styles are selected, drawings opened
// from files once, and the component edits written into the style.
#include <algorithm>
#include <deque>

#include "QorPromptTestInput.h"
#include "QorUiDocWallStyleCompFixture.h"

namespace {

// Drives the wall style component document through its public calls and checks three things after
// each: the document's own state, the style as stored in the drawing, and the hints its views
// heard. start() makes a style with one component per letter, selects the given index and leaves
// the hints empty, so a test sees just what its own calls sent. names() and at() read the
// components back. The final flag of the document's calls says whether the views are told.
class QorUiDocWallStyleCompBaseTest : public QorUiDocWallStyleCompFixture {};

TEST_F(QorUiDocWallStyleCompBaseTest, InitSelectsTheStyleAndItsFirstComponent)
{
  style = qorTestAddStyle(drawing(), "Layers", "PQR");
  // Without an owner init() refuses and takes in no drawing, and the same document can still be
  // set up by the call after it.
  EXPECT_FALSE(doc.init(nullptr, style, drawing()));
  EXPECT_EQ(doc.databaseCount(), 0);
  ASSERT_TRUE(doc.init(&owner, style, drawing()));
  EXPECT_EQ(views.hints, std::vector<int>({4}));
  EXPECT_EQ(doc.currentStyleId(), style);
  EXPECT_EQ(doc.currentComponent(), 0);
  EXPECT_EQ(doc.currentStyleName(), "Layers");
  // Styles are found whatever the case of the letters.
  EXPECT_EQ(doc.findStyleByName("LAYERS", drawing()), style);
  EXPECT_TRUE(doc.findStyleByName("Other", drawing()).isNull());
}

TEST_F(QorUiDocWallStyleCompBaseTest, SelectingAStyleOfAnotherDrawingSendsStyleDrawingStyle)
{
  start("PQR", 2);
  // Opening adds the drawing to the list and sends 11, but leaves the selection alone.
  doc.openDrawing(drawingFile("other.qdf"), true);
  ASSERT_EQ(doc.databaseCount(), 2);
  EXPECT_EQ(views.hints, std::vector<int>({11}));
  // A drawing opened from a file does not become current.
  EXPECT_EQ(doc.currentDatabase(), drawing());
  KyDbDatabase* other = doc.databaseAt(1);
  const KyDbObjectId otherStyle = doc.findStyleByName("other", other);
  ASSERT_FALSE(otherStyle.isNull());
  // Cleared so that the list below holds the hints of selectStyle() alone.
  views.hints.clear();
  doc.selectStyle(nullptr, other, otherStyle, true);
  // The change of drawing, 5, comes between two style hints; a view has to cope with a 4 that
  // arrives before the drawing has changed.
  EXPECT_EQ(views.hints, std::vector<int>({4, 5, 4}));
  EXPECT_EQ(doc.currentDatabase(), other);
  EXPECT_EQ(doc.currentStyleId(), otherStyle);
  // The index was 2 in the first style; a newly selected style starts at its first component.
  EXPECT_EQ(doc.currentComponent(), 0);
  EXPECT_EQ(doc.databaseAt(2), nullptr);
  EXPECT_EQ(doc.databaseAt(-1), nullptr);
}

TEST_F(QorUiDocWallStyleCompBaseTest, TheSameFileTwiceLetterCaseAsideWarnsAndOpensOnce)
{
  start("PQR");
  const std::string path = drawingFile("twice.qdf");
  doc.openDrawing(path, true);
  std::string upper = path;
  // Just the file name is put in capitals; the folder part stays as it was.
  const std::size_t name = upper.rfind("twice.qdf");
  std::transform(upper.begin() + std::ptrdiff_t(name), upper.end(),
                 upper.begin() + std::ptrdiff_t(name),
                 [](unsigned char c) { return char(std::toupper(c)); });
  // The answer has to be waiting before the warning box opens, and the box's text is read from
  // standard output.
  KyWinScript().answer("ok");
  testing::internal::CaptureStdout();
  doc.openDrawing(upper, true);
  const std::string told = testing::internal::GetCapturedStdout();
  EXPECT_NE(told.find("This drawing is open in the list already."), std::string::npos) << told;
  EXPECT_EQ(doc.databaseCount(), 2);
  // One 11 for two calls: the second added nothing and told the views nothing.
  EXPECT_EQ(views.hints, std::vector<int>({11}));
}

TEST_F(QorUiDocWallStyleCompBaseTest, AFileThatDoesNotReadOpensNothing)
{
  start("PQR");
  doc.openDrawing((std::filesystem::path(testing::TempDir()) / "missing.qdf").string(), true);
  {
    // Asked for the file, the user gives none.
    QorPromptTestInput none(std::deque<std::string>{});
    // An empty path makes the document ask for a file, and the input here has no answer to give.
    doc.openDrawing("", true);
  }
  EXPECT_EQ(doc.databaseCount(), 1);
  EXPECT_TRUE(views.hints.empty());
}

TEST_F(QorUiDocWallStyleCompBaseTest, ClosingTheCurrentOpenedDrawingReturnsToTheHostDrawing)
{
  start("PQR", 1);
  doc.openDrawing(drawingFile("closed.qdf"), true);
  KyDbDatabase* other = doc.databaseAt(1);
  doc.selectStyle(nullptr, other, doc.findStyleByName("Other", other), true);
  // The host's own drawing is never closed by the document.
  doc.closeDrawing(drawing(), true);
  EXPECT_EQ(doc.databaseCount(), 2);
  views.hints.clear();
  // The closed drawing is the current one, so the document falls back to the host's drawing and
  // the style selected there: 12 for the closing, then 4 for the style.
  doc.closeDrawing(other, true);
  EXPECT_EQ(doc.databaseCount(), 1);
  EXPECT_EQ(doc.currentDatabase(), drawing());
  EXPECT_EQ(doc.currentStyleId(), style);
  EXPECT_EQ(views.hints, std::vector<int>({12, 4}));
}

TEST_F(QorUiDocWallStyleCompBaseTest, SetCurrentComponentTakesNegativeAsZeroAndIgnoresTheSame)
{
  start("PQR", 2);
  // Starting from 2, -5 becomes 0 and is sent as hint 6 with index 0. Setting 0 again sends
  // nothing, and the change to 1 names the view itself as sender, so one hint is left.
  doc.setCurrentComponent(nullptr, -5, true);
  EXPECT_EQ(doc.currentComponent(), 0);
  doc.setCurrentComponent(nullptr, 0, true);
  // The sender hears nothing of its own change.
  doc.setCurrentComponent(&views, 1, true);
  EXPECT_EQ(doc.currentComponent(), 1);
  EXPECT_EQ(views.hints, std::vector<int>({6}));
  EXPECT_EQ(views.indexes, std::vector<int>({0}));
}

TEST_F(QorUiDocWallStyleCompBaseTest, AddCopiesTheCurrentComponentAfterItWithItsOwnId)
{
  for (const bool autoOffset : {false, true}) {
    SCOPED_TRACE(autoOffset ? "auto offset" : "no auto offset");
    start("PQR", 1, autoOffset ? "Auto" : "Plain");
    doc.setAutoOffset(autoOffset);
    doc.addComponent(true);
    // The copy goes in at index 2, behind the Q it was made from, and the selection stays on the
    // original at index 1.
    EXPECT_EQ(names(), "PQQR");
    EXPECT_EQ(doc.currentComponent(), 1);
    EXPECT_NE(at(2).id(), at(1).id());
    EXPECT_EQ(at(2).width(), at(1).width());
    const double copyEdge = at(2).edgeOffset().baseValue();
    // Q has edge 10 and width 6. The copy keeps the 10, and with the switch on the original moves
    // to 10 + 6 = 16, so the two lie side by side.
    EXPECT_EQ(copyEdge, 10.0);
    // With the switch on, Q takes its edge from the copy: edge plus width.
    EXPECT_EQ(at(1).edgeOffset().baseValue(), autoOffset ? copyEdge + 6.0 : 10.0);
    // The 3 reports the moved edge, so it comes only when the switch is on.
    EXPECT_EQ(views.hints, autoOffset ? std::vector<int>({7, 3}) : std::vector<int>({7}));
    // The second pass turned the switch on; it is put back before the test ends.
    doc.setAutoOffset(false);
  }
}

TEST_F(QorUiDocWallStyleCompBaseTest, InsertPutsTheComponentAfterTheOneNamed)
{
  start("PQR", 2);
  doc.setAutoOffset(true);
  EXPECT_FALSE(doc.insertComponent(nullptr, 0, true));
  // N goes in at index 1. Its edge and width, 1 and 2, put the edge of P before it at 3.
  ASSERT_TRUE(doc.insertComponent(qorTestComponent("N", 1.0, 2.0, 1), 0, true));
  EXPECT_EQ(names(), "PNQR");
  // The index is kept, not the component: 2 was R and is now Q.
  EXPECT_EQ(doc.currentComponent(), 2);
  EXPECT_EQ(at(0).edgeOffset().baseValue(), 3.0);
  // Index 7 names no component, so the insertion is refused and the list stays as it is.
  EXPECT_FALSE(doc.insertComponent(qorTestComponent("Z", 1.0, 2.0, 9), 7, true));
  EXPECT_EQ(names(), "PNQR");
}

TEST_F(QorUiDocWallStyleCompBaseTest, RemoveTakesTheCurrentAndLowersIt)
{
  start("PQR", 0);
  // -1 stands for the current component. The first one goes, and the index stays 0 as it cannot go
  // lower.
  doc.removeComponent(-1, true);
  EXPECT_EQ(names(), "QR");
  EXPECT_EQ(doc.currentComponent(), 0);
  EXPECT_EQ(views.hints, std::vector<int>({8}));
  EXPECT_EQ(views.indexes, std::vector<int>({0}));
  doc.setCurrentComponent(nullptr, 1, false);
  // Removing a component before the current one lowers the index from 1 to 0, so R stays selected.
  doc.removeComponent(0, true);
  EXPECT_EQ(names(), "R");
  EXPECT_EQ(doc.currentComponent(), 0);
}

TEST_F(QorUiDocWallStyleCompBaseTest, RemoveOutsideTheListChangesNothing)
{
  start("PQR", 1);
  // 3 is the first index past the end of three components.
  doc.removeComponent(3, true);
  EXPECT_EQ(names(), "PQR");
  EXPECT_EQ(doc.currentComponent(), 1);
  EXPECT_TRUE(views.hints.empty());
}

TEST_F(QorUiDocWallStyleCompBaseTest, AOneComponentStyleWarnsAndKeepsItsComponent)
{
  start("P");
  KyWinScript().answer("ok");
  testing::internal::CaptureStdout();
  // The last component is refused with a warning, so no hint follows.
  doc.removeComponent(-1, true);
  const std::string told = testing::internal::GetCapturedStdout();
  EXPECT_NE(told.find("A wall style keeps at least one component"), std::string::npos) << told;
  EXPECT_EQ(names(), "P");
  EXPECT_TRUE(views.hints.empty());
}

TEST_F(QorUiDocWallStyleCompBaseTest, MovesFollowTheComponentAndStopAtTheEnds)
{
  start("PQR", 0);
  // Up from the first place and down from the last both do nothing and send nothing. The selection
  // is moved silently in between to keep the hints empty.
  doc.moveComponentUp(true);
  doc.setCurrentComponent(nullptr, 2, false);
  doc.moveComponentDown(true);
  EXPECT_EQ(names(), "PQR");
  EXPECT_TRUE(views.hints.empty());
  doc.moveComponentUp(true);
  EXPECT_EQ(names(), "PRQ");
  EXPECT_EQ(doc.currentComponent(), 1);
  doc.moveComponentDown(true);
  EXPECT_EQ(names(), "PQR");
  EXPECT_EQ(doc.currentComponent(), 2);
  EXPECT_EQ(views.hints, std::vector<int>({9, 10}));
  // Each hint carries the new place of the moved component: 1 after R went up, 2 after it came
  // down again.
  EXPECT_EQ(views.indexes, std::vector<int>({1, 2}));
}

TEST_F(QorUiDocWallStyleCompBaseTest, EdgeOffsetStepsMoveOnlyTheBaseValue)
{
  start("PQR", 1);
  QorInstanceBasedValue followsWall;
  followsWall.setBaseValue(2.0);
  followsWall.setUsesBaseWidth(1);
  followsWall.setOperation(QorInstanceBasedValue::kDivide);
  followsWall.setOperand(2.0);
  // Set without telling the views, so the two hints counted below come from the steps.
  doc.setComponentEdgeOffset(1, followsWall, false);
  // The steps act on the current component: 2.0 + 0.5 = 2.5, then 2.5 - 1.5 = 1.0, while the base
  // width, the operation and the operand stay.
  doc.increaseEdgeOffset(0.5, true);
  QorInstanceBasedValue expected = followsWall;
  expected.setBaseValue(2.5);
  EXPECT_EQ(at(1).edgeOffset(), expected);
  doc.decreaseEdgeOffset(1.5, true);
  expected.setBaseValue(1.0);
  EXPECT_EQ(at(1).edgeOffset(), expected);
  EXPECT_EQ(views.hints, std::vector<int>({3, 3}));
  // The first component has none before it to abut, so the call sends no third hint.
  doc.abutPreviousComponent(0, true);
  EXPECT_EQ(views.hints.size(), 2u);
}

TEST_F(QorUiDocWallStyleCompBaseTest, SettersChangeOneFieldAndIgnoreAnIndexPastTheEnd)
{
  start("PQR");
  doc.setComponentName(3, "Z", true);
  doc.setComponentPriority(3, 7, true);
  EXPECT_EQ(names(), "PQR");
  EXPECT_TRUE(views.hints.empty());
  // The style was closed again: it opens for write.
  EXPECT_TRUE(KyDbOpenGuard<QorDbWallStyle>(style, KyDbOpenMode::eForWrite));
  doc.setComponentName(2, "Z", true);
  doc.setComponentPriority(2, 7, true);
  doc.setComponentWidth(2, QorInstanceBasedValue::wallWidth(), true);
  doc.setComponentBottomElevation(2, -3.0, true);
  doc.setComponentBottomReference(2, QorWallModifierElevation::kWallBottom, true);
  doc.setComponentTopElevation(2, 4.0, true);
  doc.setComponentTopReference(2, QorWallModifierElevation::kWallTop, true);
  const QorWallStyleComp changed = at(2);
  EXPECT_EQ(changed.name(), "Z");
  EXPECT_EQ(changed.priority(), 7);
  EXPECT_EQ(changed.width(), QorInstanceBasedValue::wallWidth());
  EXPECT_EQ(changed.bottomElevation().offset(), -3.0);
  EXPECT_EQ(changed.bottomElevation().reference(), QorWallModifierElevation::kWallBottom);
  EXPECT_EQ(changed.topElevation().offset(), 4.0);
  EXPECT_EQ(changed.topElevation().reference(), QorWallModifierElevation::kWallTop);
  // One 3 for each of the seven setters.
  EXPECT_EQ(views.hints, std::vector<int>(7, 3));
  EXPECT_EQ(at(1).name(), "Q");
}

TEST_F(QorUiDocWallStyleCompBaseTest, EditsReachTheStyleAndReopenFromQdfAndDxf)
{
  start("PQR", 1);
  doc.addComponent(true);
  // The added copy is at index 2, which leaves R at 3 in both files read back.
  doc.setComponentName(2, "copy", true);
  for (const char* extension : {".qdf", ".dxf"}) {
    SCOPED_TRACE(extension);
    KyDbDatabase reread(false);
    ASSERT_EQ(qorTestRoundTrip(*drawing(), std::string("edited") + extension, reread), Kymo::eOk);
    KyDbOpenGuard<QorDbWallStyle> read(
        QorUiDocWallStyleCompBase::findStyleByName("Layers", &reread), KyDbOpenMode::eForRead);
    ASSERT_TRUE(read);
    ASSERT_EQ(read->componentCount(), 4);
    EXPECT_EQ(std::as_const(*read).componentAt(2)->name(), "copy");
    EXPECT_EQ(std::as_const(*read).componentAt(3)->name(), "R");
  }
}

TEST_F(QorUiDocWallStyleCompBaseTest, TheFileChosenIsRememberedAndACancelledDialogChangesNothing)
{
  start("PQR");
  const std::string path = drawingFile("chosen.qdf");
  {
    QorUiDocWallStyleCompBase first;
    // The block ends this document's life before the next one is set up, so the path must be kept
    // outside the document.
    ASSERT_TRUE(first.init(&owner, style, drawing()));
    {
      QorPromptTestInput none(std::deque<std::string>{});
      first.openDrawing("", true);
    }
    EXPECT_EQ(first.databaseCount(), 1);
    // A cancelled dialog leaves the remembered path empty.
    EXPECT_EQ(first.fileOpenPath(), "");
    QorPromptTestInput chosen(std::deque<std::string>{path});
    first.openDrawing("", true);
    EXPECT_EQ(first.databaseCount(), 2);
    EXPECT_EQ(first.fileOpenPath(), path);
    // The file was asked for once, by the dialog whose title is checked next.
    ASSERT_EQ(chosen.asked.size(), 1u);
    EXPECT_NE(chosen.asked[0].find("Open a Drawing of Wall Styles"), std::string::npos);
  }
  // The next document starts where the last one left off.
  QorUiDocWallStyleCompBase next;
  ASSERT_TRUE(next.init(&owner, style, drawing()));
  EXPECT_EQ(next.fileOpenPath(), path);
}

} // namespace
