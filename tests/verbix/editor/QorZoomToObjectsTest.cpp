// QorZoomToObjectsTest.cpp - the window the host's zoom is given for
// objects measured as they draw, alone and inside block references.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "KyApDocManager.h"
#include "KyDbBlockReference.h"
#include "KyDbLine.h"
#include "KyDbSymbolTable.h"
#include "KyDbViewport.h"
#include "KyEdCommandStack.h"
#include "KyEdSysVar.h"
#include "QorDbMassElem.h"
#include "QorEdVars.h"
#include "QorNestedEntitySet.h"
#include "QorVerbixDrawingTest.h"
#include "QorZoomToObjects.h"

namespace {

/// A ZOOM that keeps what it was answered and the command echo it ran under.
class QorZoomToObjectsTest : public QorVerbixDrawingTest {
protected:
  // The base fixture is set up first because the steps after it, and the tests, work on what it
  // provides, such as mDb.
  void SetUp() override
  {
    QorVerbixDrawingTest::SetUp();
    ASSERT_EQ(kyedRegCmds()->addCommand("QorTestZoom", "ZOOM", "ZOOM", 0,
                                        [this] {
                                          ++mRuns;
                                          // CMDECHO is read while the command runs, because by the
                                          // time zoomToObjects returns the old value is back and
                                          // the change could no longer be seen.
                                          qorGetSysVarInt("CMDECHO", &mEcho);
                                          // Three prompts are answered in turn: the option, then
                                          // the two corners. Each run overwrites the strings of
                                          // the run before.
                                          for (std::string& answer : mAnswers)
                                            kyedGetString(0, "", answer);
                                        }),
              Kymo::eOk);
  }
  void TearDown() override
  {
    // The group goes before the base fixture is torn down, while the object its lambda points to
    // is still whole.
    kyedRegCmds()->removeGroup("QorTestZoom");
    QorVerbixDrawingTest::TearDown();
  }
  KyDbObjectId addLine(KyDbObjectId space, const KyGePoint3d& from, const KyGePoint3d& to) const
  {
    return add(space, std::make_unique<KyDbLine>(from, to));
  }

  int mRuns = 0;
  // Starts at -1, which is neither of the values 0 and 1 the tests expect, so an echo that was not
  // read can't pass for one that was.
  int mEcho = -1;
  std::string mAnswers[3];
};

// The default margin factor scales the box about its centre. The line's box is 10 by 20 about
// (5,10); half sizes 5 and 10 become 5.5 and 11, which gives -0.5 to 10.5 and -1 to 21.
TEST_F(QorZoomToObjectsTest, TheWindowIsTheBoxEnlargedAboutItsCentreInUserCoordinates)
{
  const KyDbObjectId line =
      addLine(mDb->currentSpaceId(), KyGePoint3d(0, 0, 0), KyGePoint3d(10, 20, 0));
  QorZoomToObjects zoom(mDb);
  EXPECT_TRUE(zoom.configurationId().isValid());
  EXPECT_EQ(zoom.zoomToObjects({line}), Kymo::eOk);
  EXPECT_EQ(mRuns, 1);
  EXPECT_EQ(mAnswers[0], "_Window");
  EXPECT_EQ(mAnswers[1], "-0.500000,-1.000000,0.000000");
  EXPECT_EQ(mAnswers[2], "10.500000,21.000000,0.000000");
  EXPECT_EQ(mEcho, 0);
  int echo = -1;
  // The echo is 0 during the command and 1 again afterwards, so the caller's setting survives the
  // zoom.
  EXPECT_EQ(qorGetSysVarInt("CMDECHO", &echo), 0);
  EXPECT_EQ(echo, 1);

  KyGeMatrix3d ucs;
  // With the user origin at x = 100, world x 0 and 10 read as -100 and -90. Corners sent in world
  // coordinates would show the wrong place under such a system.
  ucs.setCoordSystem(KyGePoint3d(100, 0, 0), KyGeVector3d::kXAxis, KyGeVector3d::kYAxis,
                     KyGeVector3d::kZAxis);
  ASSERT_EQ(kyedSetCurrentUCS(ucs), kKyEdNormal);
  zoom.setMarginFactor(1.0);
  EXPECT_EQ(zoom.zoomToObjects({line}), Kymo::eOk);
  EXPECT_EQ(mAnswers[1], "-100.000000,0.000000,0.000000");
  EXPECT_EQ(mAnswers[2], "-90.000000,20.000000,0.000000");
}

// A family object is measured as the display configuration in force draws it.
TEST_F(QorZoomToObjectsTest, AMassElementIsMeasuredAsItDraws)
{
  auto box = QorDbMassElem::create(kQorMassElemBox);
  // Width 4 and depth 2 about the location give x from -2 to 2 and y from -1 to 1. The height of 3
  // leaves no trace in the window, since both corners have z = 0.
  box->setWidth(4);
  box->setDepth(2);
  box->setHeight(3);
  const KyDbObjectId id = add(mDb->currentSpaceId(), std::move(box));
  QorZoomToObjects zoom(mDb);
  zoom.setMarginFactor(1.0);
  EXPECT_EQ(zoom.zoomToObjects({id}), Kymo::eOk);
  // Drawn in plan: its footprint about its location.
  EXPECT_EQ(mAnswers[1], "-2.000000,-1.000000,0.000000");
  EXPECT_EQ(mAnswers[2], "2.000000,1.000000,0.000000");
}

TEST_F(QorZoomToObjectsTest, ANestedObjectIsMeasuredUnderItsBlockReferences)
{
  const KyDbObjectId block = addBlock("Inner");
  const KyDbObjectId line = addLine(block, KyGePoint3d(0, 0, 0), KyGePoint3d(2, 1, 0));
  auto placed = std::make_unique<KyDbBlockReference>(KyGePoint3d(50, 10, 0), block);
  // The scale applies before the placement: (0,0) goes to (50,10), and (2,1) doubles to (4,2) and
  // goes to (54,12).
  placed->setScaleFactors(KyGeScale3d(2.0));
  const KyDbObjectId reference = add(mDb->currentSpaceId(), std::move(placed));
  QorNestedEntitySet paths;
  ASSERT_EQ(paths.add(line, {reference}), Kymo::eOk);
  QorZoomToObjects zoom(mDb);
  zoom.setMarginFactor(1.0);
  EXPECT_EQ(zoom.zoomToPaths(paths), Kymo::eOk);
  EXPECT_EQ(mAnswers[1], "50.000000,10.000000,0.000000");
  EXPECT_EQ(mAnswers[2], "54.000000,12.000000,0.000000");

  // A second reference's transform doesn't stay on for what follows it.
  const KyDbObjectId other = add(
      mDb->currentSpaceId(), std::make_unique<KyDbBlockReference>(KyGePoint3d(-10, 0, 0), block));
  ASSERT_EQ(paths.add(line, {other}), Kymo::eOk);
  // The same line may stand in the set more than once; without a path it is measured where it lies
  // in its own block, with no reference applied.
  ASSERT_EQ(paths.addWithoutPath(line), Kymo::eOk);
  EXPECT_EQ(zoom.zoomToPaths(paths), Kymo::eOk);
  EXPECT_EQ(mAnswers[1], "-10.000000,0.000000,0.000000");
  EXPECT_EQ(mAnswers[2], "54.000000,12.000000,0.000000");
}

TEST_F(QorZoomToObjectsTest, NothingToMeasureOrALockedViewportSendsNothing)
{
  QorZoomToObjects zoom(mDb);
  // The two failures differ: an empty set is bad input, while a null id is input that yields no
  // box.
  EXPECT_EQ(zoom.zoomToPaths(QorNestedEntitySet()), Kymo::eInvalidInput);
  EXPECT_EQ(zoom.zoomToObjects({KyDbObjectId()}), Kymo::eInvalidExtents);

  // The line can be measured, so the refusal below can come only from the viewport. It is added
  // before tilemode goes off, while the current space is still the one the test started in.
  const KyDbObjectId line =
      addLine(mDb->currentSpaceId(), KyGePoint3d(0, 0, 0), KyGePoint3d(1, 1, 0));
  auto viewport = std::make_unique<KyDbViewport>();
  ASSERT_EQ(viewport->setLocked(), Kymo::eOk);
  add(mDb->paperSpaceId(), std::move(viewport));
  mDb->setTilemode(false);
  EXPECT_EQ(zoom.zoomToObjects({line}), Kymo::eLockRefused);
  EXPECT_EQ(mRuns, 0);
}

TEST_F(QorZoomToObjectsTest, AQueuedZoomWaitsAsFourLinesWithTheEchoAlreadyBack)
{
  const KyDbObjectId line =
      addLine(mDb->currentSpaceId(), KyGePoint3d(0, 0, 0), KyGePoint3d(4, 2, 0));
  QorZoomToObjects zoom(mDb);
  // Queued, the zoom returns eOk without having run. The echo must therefore be restored before
  // return, since the command takes its input later.
  zoom.setQueueCommand(true);
  EXPECT_EQ(zoom.zoomToObjects({line}), Kymo::eOk);
  EXPECT_EQ(mRuns, 0);
  int echo = -1;
  qorGetSysVarInt("CMDECHO", &echo);
  EXPECT_EQ(echo, 1);
  KyApDocument* document = kyDocManagerPtr()->curDocument();
  // Each entry ends in a newline and answers one prompt, so the order matters. The corners carry
  // the default margin: half sizes 2 and 1 about (2,1) become 2.2 and 1.1.
  for (const char* line : {"_.zoom\n", "_Window\n", "-0.200000,-0.100000,0.000000\n",
                           "4.200000,2.100000,0.000000\n"}) {
    ASSERT_TRUE(document->hasQueuedText());
    EXPECT_EQ(document->takeQueuedText(), line);
  }
}

// The outer reference's transform comes first: the inner one places the
// line in the outer block, the outer one places that block in the drawing.
TEST_F(QorZoomToObjectsTest, NestedReferencesComposeOutermostFirst)
{
  const KyDbObjectId inner = addBlock("Inner");
  const KyDbObjectId line = addLine(inner, KyGePoint3d(0, 0, 0), KyGePoint3d(2, 1, 0));
  const KyDbObjectId outer = addBlock("Outer");
  auto innerPlaced = std::make_unique<KyDbBlockReference>(KyGePoint3d(10, 0, 0), inner);
  // Inside the outer block the line runs from (10,0) to (14,2). The quarter turn sends (x,y) to
  // (-y,x), giving x -2 to 0 and y 10 to 14, and the outer position adds 100 to x. Composed the
  // other way round, the start would land at 2 * 100 + 10 = 210.
  innerPlaced->setScaleFactors(KyGeScale3d(2.0));
  const KyDbObjectId innerReference = add(outer, std::move(innerPlaced));
  auto outerPlaced = std::make_unique<KyDbBlockReference>(KyGePoint3d(100, 0, 0), outer);
  outerPlaced->setRotation(M_PI / 2);
  const KyDbObjectId outerReference = add(mDb->currentSpaceId(), std::move(outerPlaced));
  QorNestedEntitySet paths;
  // A path lists its references from the drawing inwards, the outermost first.
  ASSERT_EQ(paths.add(line, {outerReference, innerReference}), Kymo::eOk);
  QorZoomToObjects zoom(mDb);
  zoom.setMarginFactor(1.0);
  EXPECT_EQ(zoom.zoomToPaths(paths), Kymo::eOk);
  EXPECT_EQ(mAnswers[1], "98.000000,10.000000,0.000000");
  EXPECT_EQ(mAnswers[2], "100.000000,14.000000,0.000000");
}

// A referenced drawing's own objects sit where its block's origin puts them,
// not shifted back by it as the reference's transform alone would.
TEST_F(QorZoomToObjectsTest, AnExternalReferencesObjectIsPlacedByItsOrigin)
{
  // The process id in the folder name keeps test runs at the same time from sharing a file.
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("qor-zoom-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const std::string site = (folder / "site.qdf").string();
  {
    KyDbDatabase drawing;
    addLine(drawing.modelSpaceId(), KyGePoint3d(0, 0, 0), KyGePoint3d(2, 1, 0));
    ASSERT_EQ(drawing.saveAs(site), Kymo::eOk);
  }
  KyDbObjectId block;
  ASSERT_EQ(mDb->attachXref(block, site, "Site"), Kymo::eOk);
  // The file can go as soon as it is attached, because the steps below work on the database the
  // block record holds.
  std::filesystem::remove_all(folder);
  KyDbDatabase* referenced = nullptr;
  {
    // The guard's scope closes the record again before the reference is added and the zoom opens
    // what it needs.
    KyDbOpenGuard<KyDbBlockTableRecord> record(block, KyDbOpenMode::eForWrite);
    ASSERT_TRUE(record);
    ASSERT_EQ(record->setOrigin(KyGePoint3d(10, 0, 0)), Kymo::eOk);
    referenced = record->xrefDatabase();
  }
  ASSERT_NE(referenced, nullptr);
  KyDbObjectId line;
  {
    KyDbOpenGuard<KyDbBlockTableRecord> space(referenced->modelSpaceId(), KyDbOpenMode::eForRead);
    KyDbIdIterator it = space->newIterator();
    ASSERT_FALSE(it.done());
    // The saved line is the one object put in that model space, so the first id is its own. It
    // must come from the attached database, as the one that wrote the file is gone.
    line = it.objectId();
  }
  const KyDbObjectId reference = add(
      mDb->currentSpaceId(), std::make_unique<KyDbBlockReference>(KyGePoint3d(100, 0, 0), block));
  QorNestedEntitySet paths;
  ASSERT_EQ(paths.add(line, {reference}), Kymo::eOk);
  QorZoomToObjects zoom(mDb);
  zoom.setMarginFactor(1.0);
  EXPECT_EQ(zoom.zoomToPaths(paths), Kymo::eOk);
  // With the origin at x = 10, the plain reference transform would put the line at 90 to 92; the
  // expected window starts at 100, the insertion point.
  EXPECT_EQ(mAnswers[1], "100.000000,0.000000,0.000000");
  EXPECT_EQ(mAnswers[2], "102.000000,1.000000,0.000000");
}

TEST_F(QorZoomToObjectsTest, WithoutAConfigurationTheWorkingDrawingsIsUsed)
{
  const KyDbObjectId line =
      addLine(mDb->currentSpaceId(), KyGePoint3d(0, 0, 0), KyGePoint3d(4, 2, 0));
  // Without a database there is no configuration to start with. The first zoom finds one and keeps
  // it, which is why the id is valid afterwards.
  QorZoomToObjects zoom(nullptr);
  EXPECT_TRUE(zoom.configurationId().isNull());
  zoom.setMarginFactor(1.0);
  EXPECT_EQ(zoom.zoomToObjects({line}), Kymo::eOk);
  EXPECT_EQ(mAnswers[2], "4.000000,2.000000,0.000000");
  EXPECT_TRUE(zoom.configurationId().isValid());
  // What isn't a configuration draws nothing.
  zoom.setConfigurationId(line);
  EXPECT_EQ(zoom.zoomToObjects({line}), Kymo::eInvalidExtents);
  EXPECT_EQ(mRuns, 1);
}

TEST_F(QorZoomToObjectsTest, WhatCannotBeOpenedIsSkippedAndAnUnlockedViewportZooms)
{
  const KyDbObjectId line =
      addLine(mDb->currentSpaceId(), KyGePoint3d(1, 1, 0), KyGePoint3d(3, 2, 0));
  add(mDb->paperSpaceId(), std::make_unique<KyDbViewport>());
  mDb->setTilemode(false);
  QorZoomToObjects zoom(mDb);
  zoom.setMarginFactor(1.0);
  // A null id beside a good one is passed over and the window is the good one's box. Given alone,
  // as in the test of nothing to measure, it makes the zoom fail.
  EXPECT_EQ(zoom.zoomToObjects({KyDbObjectId(), line}), Kymo::eOk);
  EXPECT_EQ(mAnswers[1], "1.000000,1.000000,0.000000");
  EXPECT_EQ(mAnswers[2], "3.000000,2.000000,0.000000");
}

} // namespace
