// QorCoreEditorReactorTest.cpp - the command module's editor reactor raises a
// command's flags while it runs and clears them at its end, erases what an
// explode noted; the drawing's anchor reactor keeps objects anchored to a
// curve in step with the curve's stretch, trim and break.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "KyApDocManager.h"
#include "KyDbDatabase.h"
#include "KyDbLine.h"
#include "KyDbSymbolTable.h"
#include "KyEdCommandStack.h"
#include "KyEdInput.h"
#include "KyEdSelection.h"
#include "KyResBuf.h"
#include "QorAnchorReactor.h"
#include "QorAppEditorServices.h"
#include "QorCoreDocumentReactor.h"
#include "QorCoreServices.h"
#include "QorDbAnchorEntToCurve.h"
#include "QorDbBlockRef.h"
#include "QorDbRefContext.h"
#include "QorDocumentData.h"
#include "QorObjRelGraph.h"
#include "QorVerbixModuleTest.h"
#include "QorVerbixServices.h"

namespace {

using P = QorDocumentDataQorVerbix;

class QorCoreEditorReactorTest : public QorVerbixModuleTest {
protected:
  void SetUp() override
  {
    QorVerbixModuleTest::SetUp();
    mDocument = kyDocManagerPtr()->newDocument();
    ASSERT_TRUE(load("QorVerbix40")) << mOutput.take();
    mPacket = QorVerbixServices::instance()->documentData(mDocument);
    ASSERT_NE(mPacket, nullptr);
    const QorDatabaseDataQorVerbix* drawingData =
        QorVerbixServices::instance()->databaseData(drawing());
    ASSERT_NE(drawingData, nullptr);
    mAnchors = drawingData->anchorReactor.get();
    ASSERT_NE(mAnchors, nullptr);
    mOutput.take();
  }
  void TearDown() override
  {
    for (const std::string& name : mCommands)
      kyedRegCmds()->removeCmd("EDITORTEST", name.c_str());
    kyDocManagerPtr()->closeAll();
    QorVerbixModuleTest::TearDown();
  }
  KyDbDatabase* drawing() const { return mDocument->database(); }

  /// Runs the body as the host runs a command of that name.
  void runCommand(const std::string& name, const std::function<void()>& body, bool ends = true)
  {
    const KyEdCommand* command = kyedRegCmds()->lookupGlobalCmd(name);
    if (!command) {
      ASSERT_EQ(kyedRegCmds()->addCommand("EDITORTEST", name.c_str(), name.c_str(), 0, [] {}),
                Kymo::eOk);
      mCommands.push_back(name);
      command = kyedRegCmds()->lookupGlobalCmd(name);
    }
    kyedRegCmds()->run(*command, [&] {
      body();
      return ends;
    });
  }

  KyDbObjectId append(std::unique_ptr<KyDbEntity> entity)
  {
    KyDbObjectId id;
    KyDbOpenGuard<KyDbBlockTableRecord> space(drawing()->modelSpaceId(), KyDbOpenMode::eForWrite);
    EXPECT_EQ(space->appendKyDbEntity(id, std::move(entity)), Kymo::eOk);
    return id;
  }
  KyDbObjectId addLine(const KyGePoint3d& start, const KyGePoint3d& end)
  {
    return append(std::make_unique<KyDbLine>(start, end));
  }
  /// An entity 1 wide anchored at the offset from the base end, placed by its start side.
  KyDbObjectId addAnchored(KyDbObjectId curve, double offset, int base = 0)
  {
    auto entity = std::make_unique<QorDbBlockRef>();
    auto anchor = std::make_unique<QorDbAnchorEntToCurve>();
    EXPECT_EQ(anchor->setCurve(curve), Kymo::eOk);
    anchor->xAnchor().setOffset(offset);
    anchor->xAnchor().setObjectJustification(1);
    anchor->xAnchor().setBaseReference(base);
    EXPECT_EQ(entity->setAnchor(std::move(anchor)), Kymo::eOk);
    const KyDbObjectId id = append(std::move(entity));
    KyDbOpenGuard<QorDbGeo> geo(id, KyDbOpenMode::eForWrite);
    geo->updateEcs(true);
    return id;
  }
  double offsetOf(KyDbObjectId id)
  {
    KyDbOpenGuard<QorDbGeo> geo(id, KyDbOpenMode::eForRead, true);
    if (!geo)
      return -1e300;
    auto* anchor = QorDbAnchorEntToCurve::cast(geo->openAnchor());
    const double offset = anchor ? anchor->xAnchor().offset() : -1e300;
    geo->closeAnchor();
    return offset;
  }
  static KyGePoint3d locationOf(KyDbObjectId id)
  {
    KyDbOpenGuard<QorDbGeo> geo(id, KyDbOpenMode::eForRead);
    return geo->location();
  }
  KyDbObjectId curveOf(KyDbObjectId id)
  {
    KyDbOpenGuard<QorDbGeo> geo(id, KyDbOpenMode::eForRead, true);
    if (!geo)
      return {};
    auto* anchor = QorDbAnchorEntToCurve::cast(geo->openAnchor());
    const KyDbObjectId curve = anchor ? anchor->curveId() : KyDbObjectId();
    geo->closeAnchor();
    return curve;
  }
  static bool isErased(KyDbObjectId id)
  {
    KyDbOpenGuard<KyDbObject> object(id, KyDbOpenMode::eForRead, true);
    return object && object->isErased();
  }
  static void setLine(KyDbObjectId id, const KyGePoint3d& start, const KyGePoint3d& end)
  {
    KyDbOpenGuard<KyDbLine> line(id, KyDbOpenMode::eForWrite);
    ASSERT_TRUE(line);
    line->setStartPoint(start);
    line->setEndPoint(end);
  }

  KyApDocument* mDocument = nullptr;
  QorDocumentDataQorVerbix* mPacket = nullptr;
  QorAnchorReactor* mAnchors = nullptr;
  std::vector<std::string> mCommands;
};

struct CommandFlagCase {
  const char* name;
  const char* command;
  std::vector<bool P::*> raised;
};

class QorCoreEditorReactorFlagTest : public QorCoreEditorReactorTest,
                                     public testing::WithParamInterface<CommandFlagCase> {};

TEST_P(QorCoreEditorReactorFlagTest, ACommandRaisesItsFlagsWhileItRunsOnly)
{
  const std::vector<bool P::*> all = {
      &P::gripEditRunning, &P::gripStretchRunning, &P::stretchRunning, &P::curveEditRunning,
      &P::undoRunning,     &P::redoRunning,        &P::breakRunning,   &P::trimRunning,
      &P::refEditRunning,  &P::auditRunning,       &P::eraseRunning,   &P::dimLinearRunning,
      &P::ucsRunning,      &P::explodeRunning};
  const auto& raised = GetParam().raised;
  int depth = -1;
  runCommand(GetParam().command, [&] {
    depth = mPacket->depth();
    for (std::size_t i = 0; i < all.size(); ++i)
      EXPECT_EQ(mPacket->*all[i], std::find(raised.begin(), raised.end(), all[i]) != raised.end())
          << "flag " << i;
  });
  EXPECT_EQ(depth, 1);
  EXPECT_EQ(mPacket->depth(), 0);
  for (std::size_t i = 0; i < all.size(); ++i)
    EXPECT_FALSE(mPacket->*all[i]) << "flag " << i << " after the end";
}

INSTANTIATE_TEST_SUITE_P(
    Commands, QorCoreEditorReactorFlagTest,
    testing::Values(
        CommandFlagCase{"Break", "BREAK", {&P::breakRunning, &P::curveEditRunning}},
        CommandFlagCase{"Trim", "TRIM", {&P::trimRunning, &P::curveEditRunning}},
        CommandFlagCase{"Extend", "EXTEND", {&P::trimRunning, &P::curveEditRunning}},
        CommandFlagCase{"WallCleanup", "QORWALLCLEANUPL", {&P::trimRunning, &P::curveEditRunning}},
        CommandFlagCase{"Stretch", "STRETCH", {&P::stretchRunning}},
        CommandFlagCase{
            "GripStretch", "GRIP_STRETCH", {&P::gripEditRunning, &P::gripStretchRunning}},
        CommandFlagCase{"GripMove", "GRIP_MOVE", {&P::gripEditRunning}},
        CommandFlagCase{"Offset", "OFFSET", {&P::curveEditRunning}},
        CommandFlagCase{"U", "U", {&P::undoRunning}},
        CommandFlagCase{"Undo", "UNDO", {&P::undoRunning}},
        CommandFlagCase{"Redo", "REDO", {&P::undoRunning, &P::redoRunning}},
        CommandFlagCase{"Mredo", "MREDO", {&P::undoRunning, &P::redoRunning}},
        CommandFlagCase{"Refedit", "REFEDIT", {&P::refEditRunning}},
        CommandFlagCase{"Audit", "AUDIT", {&P::auditRunning}},
        CommandFlagCase{"Erase", "ERASE", {&P::eraseRunning}},
        CommandFlagCase{"DimLinear", "DIMLINEAR", {&P::dimLinearRunning}},
        CommandFlagCase{"Ucs", "UCS", {&P::ucsRunning}},
        CommandFlagCase{"Explode", "EXPLODE", {&P::explodeRunning}},
        CommandFlagCase{"Line", "LINE", {}}),
    [](const testing::TestParamInfo<CommandFlagCase>& info) { return info.param.name; });

TEST_F(QorCoreEditorReactorTest, NamesAreComparedInTheirEnglishGlobalForm)
{
  ASSERT_EQ(kyedRegCmds()->addCommand("EDITORTEST", "Wallcut", "Mauerschnitt", 0, [] {}),
            Kymo::eOk);
  mCommands.push_back("Wallcut");
  EXPECT_EQ(QorCoreEditorReactor::globalCommandName("Wallcut"), "WALLCUT");
  EXPECT_EQ(QorCoreEditorReactor::globalCommandName("Mauerschnitt"), "WALLCUT");
  EXPECT_EQ(QorCoreEditorReactor::globalCommandName("grip_stretch"), "GRIP_STRETCH");
  EXPECT_EQ(QorCoreEditorReactor::globalCommandName("Unheard"), "Unheard");
}

TEST_F(QorCoreEditorReactorTest, AnInnerCommandsEndClearsTheOuterCommandsFlags)
{
  runCommand("BREAK", [&] {
    runCommand("ZOOM", [] {});
    EXPECT_FALSE(mPacket->breakRunning);
    EXPECT_EQ(mPacket->depth(), 1);
  });
  EXPECT_EQ(mPacket->depth(), 0);
}

TEST_F(QorCoreEditorReactorTest, ExplodeErasesWhatItNotedAndOtherCommandsOnlyForgetIt)
{
  const KyDbObjectId kept = addLine({0, 0, 0}, {1, 0, 0});
  const KyDbObjectId noted = addLine({0, 1, 0}, {1, 1, 0});
  QorAppEditorServices* editor = QorCoreServices::editorServices();
  runCommand("COPY", [&] { editor->addPendingObject(kept); });
  EXPECT_FALSE(isErased(kept));
  EXPECT_TRUE(mPacket->explodeResultIds.empty());
  runCommand("EXPLODE", [&] { editor->addPendingObject(noted); });
  EXPECT_TRUE(isErased(noted));
  EXPECT_FALSE(isErased(kept));
  EXPECT_TRUE(mPacket->explodeResultIds.empty());
}

TEST_F(QorCoreEditorReactorTest, ACancelledCommandStillClearsItsFlagsAndTheAnchorLists)
{
  runCommand(
      "TRIM",
      [&] {
        mAnchors->extraIds().push_back(drawing()->modelSpaceId());
        mAnchors->recordedCurveIds().push_back(drawing()->modelSpaceId());
      },
      false);
  EXPECT_FALSE(mPacket->trimRunning);
  EXPECT_EQ(mPacket->depth(), 0);
  EXPECT_TRUE(mAnchors->extraIds().empty());
  EXPECT_TRUE(mAnchors->recordedCurveIds().empty());
}

TEST_F(QorCoreEditorReactorTest, TheEditorServicesHandOutTheDrawingsAnchorLists)
{
  QorAppEditorServices* editor = QorCoreServices::editorServices();
  EXPECT_EQ(editor->documentIdListA(drawing()), &mAnchors->extraIds());
  EXPECT_EQ(editor->documentIdListB(drawing()), &mAnchors->recordedCurveIds());
  EXPECT_EQ(editor->documentIdListC(drawing()), &mAnchors->refreshIds());
  EXPECT_EQ(editor->documentIdListA(nullptr), nullptr);
  const KyDbObjectId line = addLine({0, 0, 0}, {1, 0, 0});
  editor->recordObjectId(line);
  EXPECT_EQ(mAnchors->stretchTargetId(), line);
}

// ---- the anchor reactor ----

struct StretchCase {
  const char* name;
  KyGePoint3d start, end; // the line's ends after the stretch (before: 0,0 to 10,0)
  int baseReference;
  double offset; // after (before: 4)
};

class QorAnchorReactorStretchTest : public QorCoreEditorReactorTest,
                                    public testing::WithParamInterface<StretchCase> {};

TEST_P(QorAnchorReactorStretchTest, AnOffsetFromTheEndThatMovedFollowsIt)
{
  const KyDbObjectId line = addLine({0, 0, 0}, {10, 0, 0});
  const KyDbObjectId door = addAnchored(line, 4, GetParam().baseReference);
  runCommand("STRETCH", [&] { setLine(line, GetParam().start, GetParam().end); });
  EXPECT_NEAR(offsetOf(door), GetParam().offset, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Ends, QorAnchorReactorStretchTest,
    testing::Values(StretchCase{"StartOutLonger", {-2, 0, 0}, {10, 0, 0}, 0, 6},
                    StretchCase{"StartInShorter", {2, 0, 0}, {10, 0, 0}, 0, 2},
                    StretchCase{"EndOutFromTheStart", {0, 0, 0}, {12, 0, 0}, 0, 4},
                    StretchCase{"BothEndsOut", {-2, 0, 0}, {12, 0, 0}, 0, 4},
                    StretchCase{"EndOutFromTheEnd", {0, 0, 0}, {12, 0, 0}, 1, 2},
                    StretchCase{"StartOutFromTheEnd", {-2, 0, 0}, {10, 0, 0}, 1, 4}),
    [](const testing::TestParamInfo<StretchCase>& info) { return info.param.name; });

TEST_F(QorAnchorReactorStretchTest, OutsideTheCurveCommandsNothingIsRecordedOrShifted)
{
  const KyDbObjectId line = addLine({0, 0, 0}, {10, 0, 0});
  const KyDbObjectId door = addAnchored(line, 4);
  runCommand("MOVE", [&] {
    setLine(line, {-2, 0, 0}, {10, 0, 0});
    EXPECT_TRUE(mAnchors->recordedCurveIds().empty());
  });
  EXPECT_NEAR(offsetOf(door), 4, 1e-9);
}

TEST_F(QorCoreEditorReactorTest, ATrimErasesWhatLostItsPartAndKeepsTheRestInPlace)
{
  const KyDbObjectId line = addLine({0, 0, 0}, {10, 0, 0});
  const KyDbObjectId near = addAnchored(line, 1);
  const KyDbObjectId far = addAnchored(line, 7);
  runCommand("TRIM", [&] {
    setLine(line, {5, 0, 0}, {10, 0, 0});
    EXPECT_EQ(mAnchors->recordedCurveIds(), KyDbObjectIdArray{line});
  });
  EXPECT_TRUE(isErased(near));
  EXPECT_FALSE(isErased(far));
  EXPECT_NEAR(offsetOf(far), 2, 1e-9);
  EXPECT_TRUE(mAnchors->recordedCurveIds().empty());
}

TEST_F(QorCoreEditorReactorTest, ABreakMovesWhatLiesOnTheNewPieceToIt)
{
  for (const bool appendFirst : {true, false}) {
    SCOPED_TRACE(appendFirst ? "piece appended first" : "curve changed first");
    const KyDbObjectId line = addLine({0, 0, 0}, {10, 0, 0});
    const KyDbObjectId kept = addAnchored(line, 1);
    const KyDbObjectId moved = addAnchored(line, 7);
    const KyDbObjectId lost = addAnchored(line, 4.5);
    KyDbObjectId piece;
    runCommand("BREAK", [&] {
      if (appendFirst) {
        KyDbOpenGuard<KyDbLine> opened(line, KyDbOpenMode::eForWrite);
        piece = addLine({6, 0, 0}, {10, 0, 0});
        opened->setEndPoint({4, 0, 0});
      } else {
        setLine(line, {0, 0, 0}, {4, 0, 0});
        piece = addLine({6, 0, 0}, {10, 0, 0});
      }
    });
    EXPECT_EQ(curveOf(kept), line);
    EXPECT_NEAR(offsetOf(kept), 1, 1e-9);
    EXPECT_FALSE(isErased(moved));
    EXPECT_EQ(curveOf(moved), piece);
    EXPECT_NEAR(offsetOf(moved), 1, 1e-9);
    EXPECT_TRUE(isErased(lost));
  }
}

TEST_F(QorCoreEditorReactorTest, AnObjectMovedAlongItsUnchangedCurveByAStretchIsPlacedOnceAtTheEnd)
{
  const KyDbObjectId line = addLine({0, 0, 0}, {10, 0, 0});
  const KyDbObjectId door = addAnchored(line, 4);
  // Picked for the stretch.
  ads_name name{}, set{};
  ASSERT_EQ(kydbGetAdsName(name, door), Kymo::eOk);
  ASSERT_EQ(kyedSSAdd(name, nullptr, set), kKyEdNormal);
  ASSERT_EQ(kyedSSSetFirst(set, set), kKyEdNormal);
  kyedSSFree(set);
  const KyGePoint3d before = locationOf(door);
  runCommand("STRETCH", [&] {
    KyDbOpenGuard<QorDbGeo> geo(door, KyDbOpenMode::eForWrite);
    ASSERT_EQ(geo->transformBy(KyGeMatrix3d::translation({3, 0, 0})), Kymo::eOk);
    geo.close();
    // Waiting for the command's end, its anchor not yet changed.
    EXPECT_EQ(mAnchors->extraIds(), KyDbObjectIdArray{door});
    EXPECT_EQ(mAnchors->refreshIds(), KyDbObjectIdArray{door});
    EXPECT_NEAR(offsetOf(door), 4, 1e-9);
  });
  // Placed by its anchor where the stretch put it: 3 further along, now measured from the end.
  EXPECT_TRUE(locationOf(door).isEqualTo(before + KyGeVector3d(3, 0, 0))) << locationOf(door).x;
  EXPECT_NEAR(offsetOf(door), -3, 1e-9);
  EXPECT_TRUE(mAnchors->refreshIds().empty());
  EXPECT_TRUE(mAnchors->extraIds().empty());
}

TEST_F(QorCoreEditorReactorTest, DelayedUpdatesWaitForTheOutermostCommandsEnd)
{
  const KyDbObjectId line = addLine({0, 0, 0}, {10, 0, 0});
  QorObjRelGraph* graph = QorCoreServices::instance()->relationGraph(drawing());
  ASSERT_NE(graph, nullptr);
  runCommand("COPY", [&] {
    graph->delayUpdate(line);
    runCommand("ZOOM", [] {});
    EXPECT_EQ(graph->delayedUpdates(), KyDbObjectIdArray{line});
  });
  EXPECT_TRUE(graph->delayedUpdates().empty());
}

TEST_F(QorCoreEditorReactorTest, AnInnerCommandStoppingShortKeepsTheOuterCommandsContexts)
{
  QorDbRefContextStack* contexts = QorCoreServices::instance()->refContexts();
  ASSERT_NE(contexts, nullptr);
  runCommand(
      "XRELOAD",
      [&] {
        contexts->push(std::make_unique<QorDbRefMergeContext>());
        runCommand(
            "ZOOM", [] {}, false);
        EXPECT_EQ(contexts->size(), 1u);
      },
      false);
  EXPECT_EQ(contexts->size(), 0u);
}

} // namespace
