// QorUiDocWallStyleSelectionTest.cpp - which drawing, style and component the
// wall style component document makes current as the user picks styles and
// opens and closes drawings, and what each hint tells the views.
#include "QorDbVarsQdfSetup.h"
#include "QorUiDocWallStyleCompFixture.h"

namespace {

// Tests that need a document ready call start(), then drive it and compare its answers with what
// views recorded. The entries of views run in step, one per hint, so an index into hints also
// picks the matching drawing or component. Clearing views limits a check to the calls made after
// it.
class QorUiDocWallStyleSelectionTest : public QorUiDocWallStyleCompFixture {
protected:
  /// Opens the file into the list and answers the drawing it became.
  KyDbDatabase* open(const std::string& path)
  {
    // The count before the call is the place an appended drawing gets: with one drawing listed,
    // the new one is databaseAt(1). An unchanged count means nothing was added and gives null, so
    // callers assert on the result before they use it.
    const int before = doc.databaseCount();
    doc.openDrawing(path, true);
    return doc.databaseCount() > before ? doc.databaseAt(before) : nullptr;
  }
};

TEST_F(QorUiDocWallStyleSelectionTest, InitOnAWindowThatDoesNotExistLeavesTheDocumentAsBuilt)
{
  style = qorTestAddStyle(drawing(), "Layers", "PQR");
  // No window is ever created for this object, so init has no handle to work with and must refuse
  // before it takes over the style or the drawing.
  CWnd gone;
  EXPECT_FALSE(doc.init(&gone, style, drawing()));
  EXPECT_EQ(doc.databaseCount(), 0);
  EXPECT_EQ(doc.currentDatabase(), nullptr);
  EXPECT_TRUE(doc.currentStyleId().isNull());
  // -1 stands for no component at all; 0 would name the first one.
  EXPECT_EQ(doc.currentComponent(), -1);
  EXPECT_TRUE(views.hints.empty());
  // Nothing current: there is nothing to show, reload or edit.
  EXPECT_FALSE(doc.showCurrentStyle());
  EXPECT_FALSE(doc.notifyStyleReloaded());
  doc.notifyStyleModified();
  doc.addComponent(true);
  doc.removeComponent(-1, true);
  doc.increaseEdgeOffset(1.0, true);
  doc.setComponentName(0, "Z", true);
  EXPECT_FALSE(doc.insertComponent(qorTestComponent("N", 0.0, 1.0, 1), -1, true));
  EXPECT_FALSE(doc.swapComponents(0, 1));
  EXPECT_TRUE(views.hints.empty());
  // The style exists although the document never took it, so an edit that slipped through would
  // show in its component names.
  EXPECT_EQ(qorTestComponentNames(style), "PQR");
}

TEST_F(QorUiDocWallStyleSelectionTest, AnotherDrawingsStyleTellsTheViewsTheNewDrawing)
{
  start("PQR", 2);
  KyDbDatabase* other = open(drawingFile("picked.qdf"));
  ASSERT_NE(other, nullptr);
  views.clear();
  doc.selectStyle(nullptr, other, doc.findStyleByName("Other", other), true);
  // This has to be an ASSERT, because the next check indexes entry 1, the drawing sent along with
  // the middle hint.
  ASSERT_EQ(views.hints, std::vector<int>({4, 5, 4}));
  EXPECT_EQ(views.databases[1], other);
  // Back to the host drawing: its first style, and the drawing told again.
  views.clear();
  doc.selectStyle(nullptr, drawing(), style, true);
  ASSERT_EQ(views.hints, std::vector<int>({4, 5, 4}));
  EXPECT_EQ(views.databases[1], drawing());
  EXPECT_EQ(doc.currentDatabase(), drawing());
  EXPECT_EQ(doc.currentStyleId(), style);
}

TEST_F(QorUiDocWallStyleSelectionTest, TheShowAndReloadHintsNameTheCurrentStyle)
{
  start("PQR", 1);
  EXPECT_TRUE(doc.showCurrentStyle());
  EXPECT_TRUE(doc.notifyStyleReloaded());
  doc.notifyStyleModified();
  // One hint per call, in the order of the calls: show gives 1, reload 2, modified 3.
  EXPECT_EQ(views.hints, std::vector<int>({1, 2, 3}));
  // The reload carries nothing; the others the current component.
  EXPECT_EQ(views.indexes, std::vector<int>({1, -1, 1}));
}

TEST_F(QorUiDocWallStyleSelectionTest, AStyleOfADrawingOutsideTheListKeepsTheCurrentDrawing)
{
  start("PQR", 2);
  // This database is never opened through the document, so its list does not hold it.
  KyDbDatabase stray;
  const KyDbObjectId strayStyle = qorTestAddStyle(&stray, "Stray", "AB");
  doc.selectStyle(nullptr, &stray, strayStyle, true);
  EXPECT_EQ(doc.currentDatabase(), drawing());
  EXPECT_EQ(doc.currentStyleId(), strayStyle);
  // The component was 2 before; a newly picked style starts at its first component.
  EXPECT_EQ(doc.currentComponent(), 0);
  // Hint 4 comes alone here: the current drawing did not change, so there is no 5 as there is when
  // another listed drawing is picked.
  EXPECT_EQ(views.hints, std::vector<int>({4}));
}

TEST_F(QorUiDocWallStyleSelectionTest, AStyleWithoutComponentsHasNoCurrentComponent)
{
  start("PQR", 2);
  const KyDbObjectId empty = qorTestAddStyle(drawing(), "Empty", "");
  doc.selectStyle(nullptr, drawing(), empty, true);
  EXPECT_EQ(doc.currentStyleId(), empty);
  EXPECT_EQ(doc.currentComponent(), -1);
  EXPECT_EQ(views.hints, std::vector<int>({4}));
}

TEST_F(QorUiDocWallStyleSelectionTest, AnIdThatIsNoStyleKeepsTheComponentAndTellsNothing)
{
  start("PQR", 2);
  // The dictionary's own id is a real id in the right drawing, but the object behind it is not a
  // wall style.
  QorDictWallStyle styles(drawing());
  ASSERT_TRUE(styles.isValid(false));
  doc.selectStyle(nullptr, drawing(), styles.getId(), true);
  EXPECT_EQ(doc.currentComponent(), 2);
  EXPECT_TRUE(views.hints.empty());
}

TEST_F(QorUiDocWallStyleSelectionTest, TheHostDrawingsOwnFileIsNotOpenedASecondTime)
{
  const std::string path = (std::filesystem::path(testing::TempDir()) / "host.qdf").string();
  // A file left by an earlier run must not stand in for the one saved here.
  std::filesystem::remove(path);
  ASSERT_EQ(drawing()->saveAs(path), Kymo::eOk);
  start("PQR");
  // The answer has to be waiting before openDrawing is called, because the message comes up inside
  // that call.
  KyWinScript().answer("ok");
  testing::internal::CaptureStdout();
  doc.openDrawing(path, true);
  const std::string told = testing::internal::GetCapturedStdout();
  EXPECT_NE(told.find("This drawing is open in the list already."), std::string::npos) << told;
  EXPECT_EQ(doc.databaseCount(), 1);
  EXPECT_TRUE(views.hints.empty());
}

TEST_F(QorUiDocWallStyleSelectionTest, ClosingTheCurrentDrawingMakesTheFirstOpenedOneLeftCurrent)
{
  start("PQR", 1);
  KyDbDatabase* first = open(drawingFile("first.qdf", "First", "AB"));
  KyDbDatabase* second = open(drawingFile("second.qdf", "Second", "CDE"));
  KyDbDatabase* third = open(drawingFile("third.qdf", "Third", "F"));
  ASSERT_TRUE(first && second && third);
  // The last opened drawing is made current, so that closing it forces the document to choose
  // another.
  doc.selectStyle(nullptr, third, doc.findStyleByName("Third", third), true);
  views.clear();
  doc.closeDrawing(third, true);
  EXPECT_EQ(doc.databaseCount(), 3);
  // The choice falls on the drawing opened first, at index 1, and not on the host drawing at index
  // 0.
  EXPECT_EQ(doc.currentDatabase(), first);
  EXPECT_EQ(qorTestComponentNames(doc.currentStyleId()), "AB");
  EXPECT_EQ(doc.currentComponent(), 0);
  EXPECT_EQ(views.hints, std::vector<int>({12, 4}));
  // Only the address is compared, since the drawing has been closed by now.
  EXPECT_EQ(views.databases[0], third);
  // The later drawings move up in the list.
  doc.closeDrawing(first, true);
  // With the third already gone, closing the first moves the second from index 2 to index 1.
  EXPECT_EQ(doc.databaseAt(1), second);
  EXPECT_EQ(doc.currentDatabase(), second);
  EXPECT_EQ(qorTestComponentNames(doc.currentStyleId()), "CDE");
}

TEST_F(QorUiDocWallStyleSelectionTest, ComponentsAddedInAnOpenedDrawingAreGoneWhenItOpensAgain)
{
  start("PQR");
  const std::string path = drawingFile("kept.qdf");
  KyDbDatabase* other = open(path);
  ASSERT_NE(other, nullptr);
  doc.selectStyle(nullptr, other, doc.findStyleByName("Other", other), true);
  doc.addComponent(true);
  // The current component, X, was copied beside itself, so XY became XXY.
  EXPECT_EQ(qorTestComponentNames(doc.currentStyleId()), "XXY");
  doc.closeDrawing(other, true);
  // The old pointer belongs to the closed drawing and must not be used again, so it is replaced by
  // the drawing read afresh.
  other = open(path);
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(qorTestComponentNames(doc.findStyleByName("Other", other)), "XY");
}

TEST_F(QorUiDocWallStyleSelectionTest, ADrawingOpenedFromAFileIsGivenItsSetUp)
{
  start("PQR");
  const std::string path = drawingFile("set-up.qdf");
  {
    // The file is read directly first, to show that it holds no set-up of its own. What is found
    // after open() must therefore have been added while opening. The scope ends this database
    // before the document reads the same file.
    KyDbDatabase saved(false);
    ASSERT_EQ(saved.readQdfFile(path), Kymo::eOk);
    ASSERT_TRUE(QorDbVarsQdfSetup::idForDatabase(&saved).isNull());
  }
  KyDbDatabase* other = open(path);
  ASSERT_NE(other, nullptr);
  // Its units are there for the grid and the preview before anything reads them.
  EXPECT_FALSE(QorDbVarsQdfSetup::idForDatabase(other).isNull());
}

} // namespace
