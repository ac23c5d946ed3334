// QorEdVarsTest.cpp - typed system variables and LISP symbols, of the current
// drawing and of another; scoped settings; view, space and elevation helpers.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "KyApDocManager.h"
#include "KyApLongTransaction.h"
#include "KyDbDatabase.h"
#include "KyDbHostApplicationServices.h"
#include "KyDbLine.h"
#include "KyDbSymbolTable.h"
#include "KyEdLisp.h"
#include "KyEdSysVar.h"
#include "KyWinDriver.h"
#include "QorCoreServices.h"
#include "QorDatabaseData.h"
#include "QorEdVars.h"
#include "QorVerbixModuleTest.h"

namespace {

// Reads and writes system variables and LISP symbols by type through the Qor helpers, and checks
// the result against the drawing's own data. Calls without a database argument work on the current
// drawing; with one, the helper serves that drawing and leaves the current document as it was.
// Status 0 is success, and 3 is what the tests expect from a refused or failed call. The later
// tests derive view, elevation and display values from the same settings, and end with release
// checks and long transactions. Each test starts with one open document, mDoc, which is the
// current one until a second is opened.
class QorEdVarsTest : public QorVerbixModuleTest {
protected:
  void SetUp() override
  {
    QorVerbixModuleTest::SetUp();
    ASSERT_TRUE(load("QorVerbix40")) << mOutput.take();
    mDoc = kyDocManagerPtr()->newDocument();
    mOutput.take();
  }
  void TearDown() override
  {
    kyDocManagerPtr()->closeAll();
    QorVerbixModuleTest::TearDown();
  }
  static int pickbox()
  {
    // Starts at -1, which none of the tests sets, so a failed read can't pass for a real value.
    int value = -1;
    EXPECT_EQ(qorGetSysVarInt("PICKBOX", &value), 0);
    return value;
  }
  KyApDocument* mDoc = nullptr;
};

TEST_F(QorEdVarsTest, TypedValuesGoThereAndBack)
{
  ASSERT_EQ(qorSetSysVarInt("PICKBOX", 7), 0);
  EXPECT_EQ(pickbox(), 7);
  ASSERT_EQ(qorSetSysVarReal("LTSCALE", 2.5), 0);
  double real = 0;
  // Written as LTSCALE and read as ltscale: the name is found in either case.
  ASSERT_EQ(qorGetSysVarReal("ltscale", &real), 0);
  EXPECT_DOUBLE_EQ(real, 2.5);
  ASSERT_EQ(qorSetSysVarString("HPNAME", "ANSI31"), 0);
  std::string text;
  ASSERT_EQ(qorGetSysVarString("HPNAME", text), 0);
  EXPECT_EQ(text, "ANSI31");
  ASSERT_EQ(qorSetSysVarPoint3d("LASTPOINT", KyGePoint3d(1, 2, 3)), 0);
  KyGePoint3d point;
  ASSERT_EQ(qorGetSysVarPoint3d("LASTPOINT", &point), 0);
  EXPECT_EQ(point, KyGePoint3d(1, 2, 3));
  ASSERT_EQ(qorSetSysVarPoint2d("LASTPOINT", KyGePoint2d(4, 5)), 0);
  ASSERT_EQ(qorGetSysVarPoint3d("LASTPOINT", &point), 0);
  EXPECT_EQ(point, KyGePoint3d(4, 5, 0)); // a 2d value's third coordinate is 0
  KyGePoint2d screen;
  // The screen height of 600 read here is also the divisor in the pixel size test.
  ASSERT_EQ(qorGetSysVarPoint2d("SCREENSIZE", &screen), 0);
  EXPECT_EQ(screen, KyGePoint2d(800, 600));
}

TEST_F(QorEdVarsTest, AFailedReadLeavesTheOutValueAlone)
{
  int value = 42;
  EXPECT_EQ(qorGetSysVarInt("NOSUCHVAR", &value), 3);
  EXPECT_EQ(qorGetSysVarInt("LTSCALE", &value), 3); // a real is no integer
  EXPECT_EQ(value, 42);
  std::string text = "kept";
  // An integer is not turned into text. A read fails unless the variable has the type asked for,
  // and the caller's value stays as it was.
  EXPECT_EQ(qorGetSysVarString("PICKBOX", text), 3);
  EXPECT_EQ(text, "kept");
  double real = 1.5;
  EXPECT_EQ(qorGetSysVarReal("HPNAME", &real), 3);
  EXPECT_EQ(real, 1.5);
}

TEST_F(QorEdVarsTest, AnIntegerBeyondSixteenBitsIsRefusedAndNothingChanges)
{
  qorSetSysVarInt("PICKBOX", 5);
  // Cut to 16 bits, 65541 would be 5, the value already set. Reading the variable back could not
  // show the mistake, so the returned status is what counts here.
  EXPECT_EQ(qorSetSysVarInt("PICKBOX", 65541), 3); // would wrap to 5 + 65536
  // One below -32768, the smallest 16-bit value.
  EXPECT_EQ(qorSetSysVarInt("PICKBOX", -32769), 3);
  // 60 fits into 16 bits, so this refusal comes from the variable itself and is passed on to the
  // caller.
  EXPECT_EQ(qorSetSysVarInt("PICKBOX", 60), 3); // the host's own range
  EXPECT_EQ(pickbox(), 5);
  // The same limit holds for LISP symbols: 40000 is above 32767.
  EXPECT_EQ(qorPutLispSymInt("n", 40000), 3);
}

TEST_F(QorEdVarsTest, AScopedSettingComesBackAlsoAfterAnError)
{
  qorSetSysVarInt("PICKBOX", 4);
  try {
    // The constructor reads the old value 4 first and then sets 9. status tells whether that
    // worked, and savedValue is what the destructor puts back.
    QorScopedSysVarInt scoped("PICKBOX", 9);
    EXPECT_EQ(scoped.status(), 0);
    EXPECT_EQ(scoped.savedValue(), 4);
    EXPECT_EQ(pickbox(), 9);
    // Unwinding destroys scoped before the handler is entered, so the old value is back by the
    // time the exception is caught.
    throw std::runtime_error("inside the scope");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(pickbox(), 4);
  {
    QorScopedSysVarInt nested("PICKBOX", 12);
    {
      // Each object saves what it finds: the outer one 4, this one 12. As they end in reverse
      // order, the value goes from 20 to 12 and then to 4.
      QorScopedSysVarInt inner("PICKBOX", 20);
      EXPECT_EQ(pickbox(), 20);
    }
    EXPECT_EQ(pickbox(), 12);
  }
  EXPECT_EQ(pickbox(), 4);
}

TEST_F(QorEdVarsTest, AScopedSettingOfAnUnreadableOrRefusedValue)
{
  {
    // An unknown variable throws nothing; the failure shows only in status.
    QorScopedSysVarInt unknown("NOSUCHVAR", 1);
    EXPECT_EQ(unknown.status(), 3);
  }
  qorSetSysVarInt("PICKBOX", 4);
  {
    QorScopedSysVarInt refused("PICKBOX", 99); // beyond the host's range
    EXPECT_EQ(refused.status(), 3);
    // The value is changed to 6 inside the scope so that putting back can be seen. Without this
    // line it would be 4 at the end whether or not the destructor did anything.
    qorSetSysVarInt("PICKBOX", 6);
  }
  EXPECT_EQ(pickbox(), 4); // the value read is still the one put back
}

TEST_F(QorEdVarsTest, LispSymbolsAreTyped)
{
  int number = 0;
  EXPECT_EQ(qorGetLispSymInt("unset", &number), 3);
  ASSERT_EQ(qorPutLispSymInt("n", -12), 0);
  ASSERT_EQ(qorGetLispSymInt("n", &number), 0);
  EXPECT_EQ(number, -12);
  ASSERT_EQ(qorPutLispSymReal("r", 0.25), 0);
  double real = 0;
  ASSERT_EQ(qorGetLispSymReal("r", &real), 0);
  EXPECT_EQ(real, 0.25);
  // n holds an integer, and it is not converted when a real is asked for.
  EXPECT_EQ(qorGetLispSymReal("n", &real), 3);
  std::string text = "kept";
  EXPECT_EQ(qorGetLispSymString("n", text), 3);
  EXPECT_EQ(text, "kept");
  // Set through the interpreter because qorPutLispSymInt would refuse 70000. Reading it back as an
  // integer fails instead of returning a cut value, so number still holds -12.
  ASSERT_TRUE(kyedEvaluateLisp("(setq big 70000)").ok);
  EXPECT_EQ(qorGetLispSymInt("big", &number), 3); // no 16-bit value
  EXPECT_EQ(number, -12);
  ASSERT_TRUE(kyedEvaluateLisp("(setq s \"wall\")").ok);
  ASSERT_EQ(qorGetLispSymString("s", text), 0);
  EXPECT_EQ(text, "wall");
}

TEST_F(QorEdVarsTest, ATextSymbolIsSetWhenTheQueuedExpressionIsRead)
{
  // The call only queues an expression in the document. The symbol has no value until that
  // expression is evaluated, so the first read below fails although this call succeeded.
  ASSERT_EQ(qorSetLispSymString("label", R"(say "hi" \ bye)"), 0);
  std::string text;
  EXPECT_EQ(qorGetLispSymString("label", text), 3);
  ASSERT_TRUE(mDoc->hasQueuedText());
  const std::string queued = mDoc->takeQueuedText();
  // The test takes the part of the host and evaluates the queued text itself. The quotes and the
  // backslash must survive that reading, so they have to be escaped in the expression.
  ASSERT_TRUE(kyedEvaluateLisp(queued).ok) << queued;
  ASSERT_EQ(qorGetLispSymString("label", text), 0);
  EXPECT_EQ(text, R"(say "hi" \ bye)"); // quotes stay inside the text
}

TEST_F(QorEdVarsTest, ATextSymbolThatCanNotBeQueuedSafelyIsRefused)
{
  // The name stands unquoted in the queued expression, so it has to be one plain symbol. A
  // parenthesis or a quote in it would change the expression, and an empty name would leave it
  // without a symbol.
  EXPECT_EQ(qorSetLispSymString("a) (command \"erase\"", "x"), 3);
  EXPECT_EQ(qorSetLispSymString("", "x"), 3);
  EXPECT_EQ(qorSetLispSymString("a'b", "x"), 3);
  // The longest text accepted is 500 characters; with one more it is refused.
  EXPECT_EQ(qorSetLispSymString("s", std::string(501 - 1, 'x').c_str()), 0);
  // Empties the queue of the accepted text, so the last check shows that the refused one put
  // nothing there.
  mDoc->takeQueuedText();
  EXPECT_EQ(qorSetLispSymString("s", std::string(501, 'x').c_str()), 3);
  EXPECT_FALSE(mDoc->hasQueuedText());
}

TEST_F(QorEdVarsTest, AnotherDrawingIsServedAndTheActiveOneIsCurrentAfterwards)
{
  KyDbDatabase* first = mDoc->database();
  KyApDocument* second = kyDocManagerPtr()->newDocument();
  // A new document becomes the current one, so first now belongs to a document that is not
  // current.
  ASSERT_EQ(kyDocManagerPtr()->curDocument(), second);
  ASSERT_EQ(qorSetSysVarReal("LTSCALE", 3.0, first), 0);
  // Serving the other drawing must not leave it current, or the next call without a database would
  // reach the wrong drawing.
  EXPECT_EQ(kyDocManagerPtr()->curDocument(), second);
  EXPECT_EQ(first->ltscale(), 3.0);
  // The second drawing still has its scale of 1.0, so the value went to the first drawing alone.
  EXPECT_EQ(second->database()->ltscale(), 1.0);
  double real = 0;
  ASSERT_EQ(qorGetSysVarReal("LTSCALE", &real, first), 0);
  EXPECT_EQ(real, 3.0);
  ASSERT_EQ(qorPutLispSymInt("n", 1, first), 0);
  int number = 0;
  EXPECT_EQ(qorGetLispSymInt("n", &number), 3); // LISP symbols belong to their drawing
  ASSERT_EQ(qorGetLispSymInt("n", &number, first), 0);
  EXPECT_EQ(number, 1);
}

// Each kind of value of another drawing is read and written in that drawing.
TEST_F(QorEdVarsTest, EveryKindOfValueOfAnotherDrawingIsItsOwn)
{
  KyDbDatabase* first = mDoc->database();
  {
    // The layer is added to the first drawing only. Setting CLAYER to it below can succeed only if
    // the call really runs in that drawing.
    KyDbOpenGuard<KyDbLayerTable> layers(first->layerTableId(), KyDbOpenMode::eForWrite);
    auto record = std::make_unique<KyDbLayerTableRecord>();
    record->setName("A-WALL");
    KyDbObjectId id;
    ASSERT_EQ(layers->add(std::move(record), id), Kymo::eOk);
  }
  // The first drawing gets its own user system before the second document is opened, so an origin
  // of (5,6,7) can come only from the first.
  ASSERT_EQ(first->setUcs(KyGePoint3d(5, 6, 7), KyGeVector3d::kXAxis, KyGeVector3d::kYAxis),
            Kymo::eOk);
  KyApDocument* second = kyDocManagerPtr()->newDocument();
  mOutput.take();

  ASSERT_EQ(qorSetSysVarInt("LUNITS", 4, first), 0);
  int number = 0;
  ASSERT_EQ(qorGetSysVarInt("LUNITS", &number, first), 0);
  EXPECT_EQ(number, 4);
  EXPECT_NE(second->database()->lunits(), 4);

  ASSERT_EQ(qorSetSysVarString("CLAYER", "A-WALL", first), 0) << "a layer of that drawing only";
  std::string text;
  ASSERT_EQ(qorGetSysVarString("CLAYER", text, first), 0);
  EXPECT_EQ(text, "A-WALL");
  ASSERT_EQ(qorGetSysVarString("CLAYER", text), 0);
  EXPECT_EQ(text, "0");

  KyGePoint3d origin;
  ASSERT_EQ(qorGetSysVarPoint3d("UCSORG", &origin, first), 0);
  EXPECT_EQ(origin, KyGePoint3d(5, 6, 7));
  KyGePoint2d flat;
  // Read as a 2d point, the value loses its third coordinate: (5,6,7) becomes (5,6).
  ASSERT_EQ(qorGetSysVarPoint2d("UCSORG", &flat, first), 0);
  EXPECT_EQ(flat, KyGePoint2d(5, 6));

  ASSERT_EQ(qorPutLispSymReal("r", 0.5, first), 0);
  double real = 0;
  EXPECT_EQ(qorGetLispSymReal("r", &real), 3);
  ASSERT_EQ(qorGetLispSymReal("r", &real, first), 0);
  EXPECT_EQ(real, 0.5);
  // Evaluated with the second document current, so s exists there and is unknown in the first
  // drawing.
  ASSERT_TRUE(kyedEvaluateLisp("(setq s \"slab\")").ok);
  EXPECT_EQ(qorGetLispSymString("s", text, first), 3) << "set in the current drawing only";
  // The expression is queued in the document of the drawing given, not in the current one, and
  // will be evaluated there.
  ASSERT_EQ(qorSetLispSymString("label", "wall", first), 0);
  EXPECT_TRUE(mDoc->hasQueuedText());
  EXPECT_FALSE(second->hasQueuedText());
  EXPECT_EQ(kyDocManagerPtr()->curDocument(), second);
}

TEST_F(QorEdVarsTest, ADrawingOfNoDocumentIsServedAsTheCurrentOne)
{
  KyDbDatabase loose;
  // No document belongs to this drawing, so there is none to switch to. The value lands in the
  // current drawing, and loose keeps its 1.0.
  ASSERT_EQ(qorSetSysVarReal("LTSCALE", 4.0, &loose), 0);
  EXPECT_EQ(mDoc->database()->ltscale(), 4.0);
  EXPECT_EQ(loose.ltscale(), 1.0);
  EXPECT_EQ(kyDocManagerPtr()->curDocument(), mDoc);
}

TEST_F(QorEdVarsTest, PixelSizeIsTheViewHeightOverTheScreenHeight)
{
  double viewSize = 0;
  ASSERT_EQ(qorGetSysVarReal("VIEWSIZE", &viewSize), 0);
  // 600 is the screen height from SCREENSIZE, so the result is the size of one pixel in drawing
  // units.
  EXPECT_DOUBLE_EQ(qorPixelSize(), viewSize / 600);
}

TEST_F(QorEdVarsTest, TheViewMatrixIsAnOrthonormalSystemAlongTheViewDirection)
{
  KyGeMatrix3d matrix;
  qorViewMatrix(matrix);
  KyGePoint3d origin;
  KyGeVector3d x, y, z;
  // Splits the matrix into its origin and three axes, so each axis can be checked by itself.
  matrix.getCoordSystem(origin, x, y, z);
  EXPECT_TRUE(z.isEqualTo(qorViewDirection()));
  EXPECT_NEAR(x.dotProduct(y), 0, 1e-12);
  EXPECT_NEAR(x.dotProduct(z), 0, 1e-12);
  EXPECT_NEAR(x.length(), 1, 1e-12);
  EXPECT_NEAR(y.length(), 1, 1e-12);
  EXPECT_TRUE(x.crossProduct(y).isEqualTo(z)); // right-handed
}

// A twisted view turns both axes by minus the twist about the view direction.
TEST_F(QorEdVarsTest, TheViewMatrixTurnsAgainstTheViewTwist)
{
  KyGeMatrix3d flat;
  // The untwisted axes are the reference for the comparison below.
  qorViewMatrix(flat);
  KyGePoint3d origin;
  KyGeVector3d x0, y0, z0;
  flat.getCoordSystem(origin, x0, y0, z0);
  {
    // The table is closed before the view record is opened for writing, and the record closes with
    // this block. The second matrix is thus computed after the change is finished.
    KyDbOpenGuard<KyDbViewportTable> table(mDoc->database()->viewportTableId(),
                                           KyDbOpenMode::eForRead);
    KyDbObjectId id;
    ASSERT_EQ(table->getAt("*Active", id), Kymo::eOk);
    table.close();
    KyDbOpenGuard<KyDbViewportTableRecord> view(id, KyDbOpenMode::eForWrite);
    ASSERT_EQ(view->setViewTwist(0.5), Kymo::eOk);
  }
  KyGeMatrix3d turned;
  qorViewMatrix(turned);
  KyGeVector3d x, y, z;
  turned.getCoordSystem(origin, x, y, z);
  EXPECT_TRUE(z.isEqualTo(z0));
  // With a twist of 0.5 the new x axis is cos(0.5) * x0 - sin(0.5) * y0, and the new y axis is
  // sin(0.5) * x0 + cos(0.5) * y0. The four products read off these factors; the signs show the
  // direction of the turn.
  EXPECT_NEAR(x.dotProduct(x0), std::cos(0.5), 1e-12);
  EXPECT_NEAR(x.dotProduct(y0), -std::sin(0.5), 1e-12);
  EXPECT_NEAR(y.dotProduct(x0), std::sin(0.5), 1e-12);
  EXPECT_NEAR(y.dotProduct(y0), std::cos(0.5), 1e-12);
}

TEST_F(QorEdVarsTest, APixelIsNeverSmallerThanTheFineTolerance)
{
  KyDbOpenGuard<KyDbViewportTable> table(mDoc->database()->viewportTableId(),
                                         KyDbOpenMode::eForRead);
  KyDbObjectId id;
  ASSERT_EQ(table->getAt("*Active", id), Kymo::eOk);
  table.close();
  {
    KyDbOpenGuard<KyDbViewportTableRecord> view(id, KyDbOpenMode::eForWrite);
    // A height of 1e-9 over 600 pixels would be about 1.7e-12. That is below the limit of 1e-11,
    // which is returned instead.
    ASSERT_EQ(view->setHeight(1e-9), Kymo::eOk);
  }
  EXPECT_EQ(qorPixelSize(), 1e-11);
}

TEST_F(QorEdVarsTest, TheViewDirectionIsGivenInWorldAndAsTheHostKeepsIt)
{
  KyDbDatabase* db = mDoc->database();
  // A user system turned about world x: its z axis is world -y.
  ASSERT_EQ(db->setUcs(KyGePoint3d::kOrigin, KyGeVector3d::kXAxis, KyGeVector3d::kZAxis),
            Kymo::eOk);
  EXPECT_TRUE(qorViewDirection().isEqualTo(KyGeVector3d::kZAxis));
  // The user system's y axis is world z, so a view along world z reads (0,1,0) in user
  // coordinates.
  EXPECT_TRUE(qorViewDirectionUcs().isEqualTo(KyGeVector3d(0, 1, 0)));
}

TEST_F(QorEdVarsTest, PaperSpaceIsActiveOnlyOnASheet)
{
  KyDbDatabase* db = mDoc->database();
  EXPECT_FALSE(qorIsPaperSpaceActive(db, true));
  // Without a drawing the answer is false, even with the flag set.
  EXPECT_FALSE(qorIsPaperSpaceActive(nullptr, true));
  // With TILEMODE at 0 the drawing shows a sheet instead of the model tab.
  ASSERT_EQ(qorSetSysVarInt("TILEMODE", 0), 0);
  mOutput.take();
  // With false the function answers without telling the user. With true, as below, it also shows a
  // message about paper space.
  EXPECT_TRUE(qorIsPaperSpaceActive(db, false));
  EXPECT_EQ(mOutput.take(), "");
  // The answer has to be queued before the call that opens the box. The box's text goes to
  // standard output, which is why that is captured.
  KyWinDriver::instance().queue({"answer", "ok"});
  testing::internal::CaptureStdout();
  EXPECT_TRUE(qorIsPaperSpaceActive(db, true));
  const std::string box = testing::internal::GetCapturedStdout();
  EXPECT_NE(box.find("paper space"), std::string::npos) << box;
}

TEST_F(QorEdVarsTest, ElevationsFollowTheSpaceInUse)
{
  KyDbDatabase* db = mDoc->database();
  ASSERT_EQ(qorSetSysVarReal("ELEVATION", 5.0), 0);
  EXPECT_EQ(db->elevation(), 5.0);
  EXPECT_EQ(qorCurrentElevation(), 5.0);
  ASSERT_EQ(db->setUcs(KyGePoint3d(0, 0, 2), KyGeVector3d::kXAxis, KyGeVector3d::kYAxis),
            Kymo::eOk);
  // The user system's origin is at height 2, so a point at world height 9 lies 9 - 2 = 7 above its
  // plane.
  EXPECT_DOUBLE_EQ(qorUcsElevation(KyGePoint3d(1, 1, 9)), 7.0);
  ASSERT_EQ(qorSetSysVarInt("TILEMODE", 0), 0);
  // On a sheet the same variable name reaches the sheet's elevation, and the 5.0 of model space is
  // kept beside it.
  ASSERT_EQ(qorSetSysVarReal("ELEVATION", -1.5), 0);
  EXPECT_EQ(db->pelevation(), -1.5);
  EXPECT_EQ(db->elevation(), 5.0);
  EXPECT_EQ(qorCurrentElevation(), -1.5);
  // On a sheet the point's own height plays no part: z is still 9, and the sheet's elevation of
  // -1.5 is returned.
  EXPECT_EQ(qorUcsElevation(KyGePoint3d(1, 1, 9)), -1.5);
}

TEST_F(QorEdVarsTest, DisplayPointsMoveThroughTheUserSystem)
{
  // With the origin moved to (10,20,0), world (12,25,0) is (2,5,0) in the user system, so mixing
  // up the two systems would show.
  ASSERT_EQ(
      mDoc->database()->setUcs(KyGePoint3d(10, 20, 0), KyGeVector3d::kXAxis, KyGeVector3d::kYAxis),
      Kymo::eOk);
  const KyGePoint3d world(12, 25, 0);
  const KyGePoint2d display = qorWcsToDcs2d(world);
  // The display point has lost its depth, and 0 is put in for it. The way back still gives the
  // same point because it lies at height 0 and the view looks straight down on it.
  EXPECT_EQ(qorDcsToWcs(KyGePoint3d(display.x, display.y, 0)), world);
  EXPECT_EQ(qorDcsToUcs(KyGePoint3d(display.x, display.y, 0)), KyGePoint3d(2, 5, 0));
  const KyGePoint2d fromUser = qorUcsToDcs2d(KyGePoint3d(2, 5, 0));
  EXPECT_EQ(fromUser, display);
}

TEST_F(QorEdVarsTest, OpenDocumentsAreAppended)
{
  KyApDocument* second = kyDocManagerPtr()->newDocument();
  // The null entry already in the list must still be there afterwards: the function appends in the
  // order of opening and doesn't clear.
  std::vector<KyApDocument*> documents{nullptr};
  qorGetOpenDocuments(documents);
  EXPECT_EQ(documents, (std::vector<KyApDocument*>{nullptr, mDoc, second}));
}

TEST_F(QorEdVarsTest, TheReleaseThatWroteADrawingIsOlderOrNewerThanThisOne)
{
  KyDbDatabase* db = mDoc->database();
  // The data kept with the drawing holds the release generation that both checks read. The test
  // changes it directly instead of loading files written by other releases.
  QorDatabaseDataQorCore* packet = QorCoreServices::instance()->databaseData(db);
  ASSERT_TRUE(packet);
  struct Case {
    const char* name;
    int generation;
    bool older;
    bool newer;
  };
  // Generation 4 is this release and counts as neither older nor newer. The large 32767 of the
  // unreadable case lands on the newer side, so such a drawing is not taken for an old one.
  const Case cases[] = {
      {"first", 1, true, false}, {"previous", 3, true, false},       {"this", 4, false, false},
      {"next", 5, false, true},  {"unreadable", 32767, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    packet->setReleaseGeneration(c.generation, 0);
    EXPECT_EQ(qorIsOlderDrawingRelease(db), c.older);
    EXPECT_EQ(qorIsNewerDrawingRelease(db), c.newer);
  }
  KyDbDatabase unknown(false);
  // Where the release can't be told, neither question is answered with yes; the null drawing below
  // is treated alike.
  EXPECT_FALSE(qorIsOlderDrawingRelease(&unknown));
  EXPECT_FALSE(qorIsNewerDrawingRelease(nullptr));
}

// Records are taken only from a drawing this release can read, and written
// only into one it can also save over its file.
TEST_F(QorEdVarsTest, ADrawingIsRefusedForReadingWhenNewerAndForWritingAlsoWhenPartial)
{
  KyDbDatabase* db = mDoc->database();
  QorDatabaseDataQorCore* packet = QorCoreServices::instance()->databaseData(db);
  ASSERT_TRUE(packet);
  struct Case {
    const char* name;
    int generation;
    bool refused;
  };
  const Case cases[] = {{"previous", 3, false}, {"this", 4, false}, {"next", 5, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    packet->setReleaseGeneration(c.generation, 0);
    EXPECT_EQ(qorRefuseDrawing(db), c.refused);
    // For a drawing that is fully open, reading and writing are refused alike. They part only with
    // the partial drawing further down.
    EXPECT_EQ(qorRefuseDrawingForWrite(db), c.refused);
  }
  // The loop left generation 5 behind, which would have the drawing refused as newer. It is set
  // back before the drawing is saved.
  packet->setReleaseGeneration(4, 0);
  // A missing drawing is refused, unlike in the release checks, where null simply gives false.
  EXPECT_TRUE(qorRefuseDrawing(nullptr));
  EXPECT_TRUE(qorRefuseDrawingForWrite(nullptr));

  // The process id in the name keeps test runs going on at the same time from using one another's
  // file.
  const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                     ("qor-partial-" + std::to_string(::getpid()) + ".qdf");
  ASSERT_EQ(db->saveAs(file.string()), Kymo::eOk);
  KyDbDatabase partial(false);
  ASSERT_EQ(partial.readDrawingFilePartially(file.string(), {"0"}), Kymo::eOk);
  // Deleted before the checks that follow, so a failure among them leaves no file behind.
  std::filesystem::remove(file);
  ASSERT_TRUE(partial.isPartiallyOpen());
  EXPECT_FALSE(qorRefuseDrawing(&partial)) << "its records are all there to read";
  EXPECT_TRUE(qorRefuseDrawingForWrite(&partial)) << "it can't be saved over its file";
}

// A long transaction puts the objects of the working drawing out as copies in
// its model space; at check-in the copies' changes land on the objects.
TEST_F(QorEdVarsTest, CheckedOutCopiesGoBackOnTheirObjectsAtCheckIn)
{
  KyDbDatabase* db = mDoc->database();
  // Check-out works on the working drawing, so that has to be the document's own before anything
  // is put out.
  ASSERT_EQ(hostApplicationServices()->workingDatabase(), db);
  KyDbObjectId line;
  {
    KyDbOpenGuard<KyDbBlockTableRecord> space(db->modelSpaceId(), KyDbOpenMode::eForWrite);
    ASSERT_EQ(space->appendKyDbEntity(
                  line, std::make_unique<KyDbLine>(KyGePoint3d(), KyGePoint3d(1, 0, 0))),
              Kymo::eOk);
  }
  KyDbObjectIdArray none;
  KyDbObjectId transactionId;
  // An empty list is refused, and so is the check-in below with an id that does not yet name a
  // transaction.
  EXPECT_EQ(qorCheckOutToModelSpace(none, transactionId), Kymo::eInvalidInput);
  EXPECT_EQ(qorCheckInLongTransaction(transactionId), Kymo::eInvalidInput);
  KyDbObjectIdArray ids{line};
  ASSERT_EQ(qorCheckOutToModelSpace(ids, transactionId), Kymo::eOk);
  // The new transaction becomes the document's current one and stays so until it is checked in.
  EXPECT_EQ(kyapLongTransactionManagerPtr()->currentLongTransactionFor(mDoc), transactionId);
  KyDbObjectId copy;
  {
    KyDbOpenGuard<KyDbLongTransaction> transaction(transactionId, KyDbOpenMode::eForRead);
    ASSERT_TRUE(transaction);
    EXPECT_EQ(transaction->destinationBlock(), db->modelSpaceId());
    ASSERT_EQ(transaction->workSet().size(), 1u);
    // The work set holds pairs of ids, and the second of a pair is the copy in model space. One
    // object was put out, so there is one pair.
    copy = transaction->workSet().front().second;
  }
  {
    // Only the copy is changed; the line itself still ends at (1,0,0). The guard closes the copy
    // at the end of this block, before the check-in.
    KyDbOpenGuard<KyDbLine> edited(copy, KyDbOpenMode::eForWrite);
    ASSERT_EQ(edited->setEndPoint(KyGePoint3d(3, 0, 0)), Kymo::eOk);
  }
  ASSERT_EQ(qorCheckInLongTransaction(transactionId), Kymo::eOk);
  KyDbOpenGuard<KyDbLine> checkedIn(line, KyDbOpenMode::eForRead);
  // The line that was put out now has the copy's end point, under the id it had from the start.
  EXPECT_EQ(checkedIn->endPoint(), KyGePoint3d(3, 0, 0));
  EXPECT_TRUE(kyapLongTransactionManagerPtr()->currentLongTransactionFor(mDoc).isNull());
  // Checked in once, the transaction is no longer there to check in.
  EXPECT_EQ(qorCheckInLongTransaction(transactionId), Kymo::eInvalidInput);
}

} // namespace
