// QorStairAddTest.cpp - stairs drawn with the stair creation prompt as a user
// answers it: each shape, the turn bookkeeping, the keywords offered per
// shape, Undo, the settings refused and remembered, and the commands that
// work without the prompt.
#include <algorithm>
#include <cmath>
#include <set>

#include "KyDbPolyline.h"
#include "KyEdSelection.h"
#include "KyEdTestInput.h"
#include "KyGiDisplayList.h"
#include "QorDbMassElem.h"
#include "QorDbStairStyle.h"
#include "QorDbVarsQdfSetup.h"
#include "QorDbWall.h"
#include "QorEdUtils.h"
#include "QorEdifexCoreDatabaseData.h"
#include "QorEdifexModuleTest.h"
#include "QorEdifexStyles.h"
#include "QorGeTolerance.h"
#include "QorRegDefs.h"
#include "QorRegistryInfo.h"
#include "QorSpaces.h"
#include "QorStairLandingAnchor.h"
#include "QorUiCmdStair.h"
#include "QorUiPromptStairCreateEx.h"
#include "QorUnitType.h"

namespace {

// Runs the stair commands on a test drawing with scripted answers, then checks the stairs left in
// the database, the text the commands wrote, and the settings they stored for the next command.
// Most tests hand a command line its answers; those that need the turn bookkeeping or the list of
// created stairs hold the prompt object and run it themselves. The fixture's helpers read the
// stairs back in drawing order, join output and questions into one text, and look up a stored
// length. Commands run in one test share its drawing and remembered settings, so their order
// matters, and the parameterised suites below build on the same fixture.
class QorStairAddTest : public QorEdifexDocumentTest {
protected:
  /// The stairs of the current space, in drawing order.
  KyDbObjectIdArray stairs() const
  {
    // New stairs come last here, so tests that draw several take stairs().back(), or the highest
    // index, as the one just made. An erased stair is no longer found, which is how the Undo test
    // can count what is left.
    KyDbObjectIdArray found;
    KyDbOpenGuard<KyDbBlockTableRecord> space(drawing()->currentSpaceId(), KyDbOpenMode::eForRead);
    // The guard tests false when the object is not a stair, so polylines, walls and mass elements
    // in the same space are passed over instead of ending the walk.
    for (KyDbIdIterator it = space->newIterator(); !it.done(); it.step())
      if (KyDbOpenGuard<QorDbStair> stair(it.objectId(), KyDbOpenMode::eForRead); stair)
        found.push_back(it.objectId());
    return found;
  }
  /// Runs the prompt as "-QorStairAdd" does with the answers; what it asked.
  std::string runPrompt(QorUiPromptStairCreateEx& prompt, std::deque<std::string> answers)
  {
    // The questions are appended after all the output and in the order asked, so searching
    // backwards for "asked: " gives the last prompt shown. Tests that cut the text there need at
    // least one question to have been asked.
    QorPromptTestInput input(std::move(answers));
    prompt.run(true, false);
    std::string said = mOutput.take();
    for (const std::string& asked : input.asked)
      said += "\nasked: " + asked;
    return said;
  }
  /// A length of the command's registry section, NaN when none was written.
  double storedLength(const char* name) const
  {
    // Lengths are kept under the key of the drawing's unit, apart from the settings that have no
    // unit. NaN serves as the default because no width a command writes can equal it: std::isnan
    // then tells a missing value from a stored one.
    const QorRegDefsUi registry(drawing(), qorEdifexApp(), "StairCreate");
    return registry.registryInfo()->getDouble(registry.unitKey(), name, std::nan(""), false);
  }
};

TEST_F(QorStairAddTest, AHeightOf3000UnderARiserOfAtMost180Takes17RisersOf17647)
{
  // An empty answer is Enter, and the last one ends the command. The second point is only 100 away
  // although the run is far longer, so it can give the direction but not the length.
  const std::string said =
      runCommand("-QorStairAdd", {"SHape", "sTraight", "Height", "3000", "0,0", "100,0", ""});
  const KyDbObjectIdArray made = stairs();
  ASSERT_EQ(made.size(), 1u) << said;
  KyDbOpenGuard<QorDbStair> stair(made[0], KyDbOpenMode::eForRead);
  EXPECT_EQ(stair->calculationRules().riserCount(), 17);
  EXPECT_NEAR(stair->calculationRules().riserHeight(), 3000.0 / 17.0, 1e-9);
  // The straight stair runs its rules' length towards the second point.
  const auto* path = QorStairShapeMultiLanding::cast(stair->shape());
  // A straight stair has no shape class of its own: it is a multi-landing path with just two
  // vertices. The cast gives null for another shape, so it is asserted before use.
  ASSERT_NE(path, nullptr);
  ASSERT_EQ(path->vertexCount(), 2);
  EXPECT_NEAR(path->pathPoints()[1].x, stair->calculationRules().runLength(), 1e-6);
  EXPECT_NEAR(path->pathPoints()[1].y, 0.0, 1e-9);
}

// The example building's U stair, drawn with the answers examples/building.scr
// gives, is the one the retired stand-in command made from its two points: a
// stair of the drawing's defaults on a U from (11000, 3000) to (12200, 3000),
// a half landing, turning clockwise, climbing 3000. It is placed at its
// first point where the stand-in's stood at the origin: compared in world
// coordinates.
TEST_F(QorStairAddTest, TheExampleBuildingsUStairIsTheOneItsStandInMade)
{
  // The tread is typed with all these digits because it is compared below, within 1e-9, with the
  // tread the other stair's rules work out for themselves. A rounded 282.06 would fail there.
  const std::string said =
      runCommand("-QorStairAdd",
                 {"SHape", "U-shaped", "Height", "3000", "Tread", "282.05882352941", "Width",
                  "1000", "Justify", "Center", "Next", "HLanding", "11000,3000", "12200,3000", ""});
  ASSERT_EQ(stairs().size(), 1u) << said;
  KyDbOpenGuard<QorDbStair> made(stairs()[0], KyDbOpenMode::eForRead);

  // The stand-in's answers: the default style, "Standard", and Enter for the width.
  auto appended = std::make_unique<QorDbStair>();
  // This reference is only good while the unique_ptr owns the stair. The append further down moves
  // it into the drawing, and from then on the stair is reached through its id.
  QorDbStair& built = *appended;
  built.setDatabaseDefaults(drawing());
  QorDictStairStyle styles(drawing());
  ASSERT_TRUE(styles.isValid());
  ASSERT_EQ(built.setStyleId(styles.getStandardRecordId()), Kymo::eOk);
  auto u = std::make_unique<QorStairShapeU>();
  ASSERT_EQ(u->setStartPoint({11000, 3000}), Kymo::eOk);
  ASSERT_EQ(u->setEndPoint({12200, 3000}), Kymo::eOk);
  ASSERT_EQ(u->setTurnType(QorStairShapeU::kHalfLanding), Kymo::eOk);
  ASSERT_EQ(u->setHorizontalOrientation(1), Kymo::eOk);
  ASSERT_EQ(built.setShape(std::move(u)), Kymo::eOk);
  // This is a copy: setting the height on it leaves the stair as it was until setCalculationRules
  // hands it back. Only then can recalculate work out risers and treads from the 3000, and update
  // follows with the new numbers in place.
  QorStairCalculationRules rules = built.calculationRules();
  ASSERT_EQ(rules.setHeight(3000.0), Kymo::eOk);
  ASSERT_EQ(built.setCalculationRules(rules), Kymo::eOk);
  ASSERT_EQ(built.recalculate(QorStairCalculationRules::kBase), Kymo::eOk);
  ASSERT_EQ(built.update(), Kymo::eOk);
  KyDbObjectId standInId;
  // Appended only after the first stair was counted and opened as stairs()[0]; from here on the
  // drawing holds two stairs.
  ASSERT_EQ(qorAppendToCurrentSpace(std::move(appended), standInId), Kymo::eOk);
  KyDbOpenGuard<QorDbStair> standIn(standInId, KyDbOpenMode::eForRead);
  ASSERT_TRUE(standIn);

  EXPECT_EQ(made->styleId(), standIn->styleId());
  EXPECT_EQ(made->layerId(), standIn->layerId());
  EXPECT_EQ(made->getWidth(), standIn->getWidth());
  EXPECT_EQ(made->justification(), standIn->justification());
  EXPECT_EQ(made->terminateWith(), standIn->terminateWith());
  EXPECT_EQ(made->flags(), standIn->flags());
  const QorStairCalculationRules& ours = made->calculationRules();
  const QorStairCalculationRules& theirs = standIn->calculationRules();
  EXPECT_EQ(ours.riserCount(), theirs.riserCount());
  EXPECT_NEAR(ours.riserHeight(), theirs.riserHeight(), 1e-9);
  EXPECT_NEAR(ours.tread(), theirs.tread(), 1e-9);
  EXPECT_NEAR(ours.runLength(), theirs.runLength(), 1e-6);
  EXPECT_EQ(made->treadCount(), standIn->treadCount());
  const auto* ourU = QorStairShapeU::cast(made->shape());
  const auto* theirU = QorStairShapeU::cast(standIn->shape());
  ASSERT_NE(ourU, nullptr);
  EXPECT_EQ(ourU->turnType(), theirU->turnType());
  EXPECT_EQ(ourU->horizontalOrientation(), theirU->horizontalOrientation());
  ASSERT_EQ(made->componentCount(), standIn->componentCount());
  // The counts were asserted equal first, so the index is valid for both stairs. Kinds are
  // compared position by position, which means the components must also come in the same order.
  for (int i = 0; i < made->componentCount(); ++i)
    EXPECT_EQ(made->component(i)->kind(), standIn->component(i)->kind()) << i;
  // Every corner of every outline where the stand-in's was.
  KyGeMatrix3d placement;
  // Only the prompted stair's corners are transformed. Its outline is relative to its first point,
  // while the other stair's U was given its points in world coordinates and so already has
  // outlines there. A corner at (0, 0) of the one belongs at (11000, 3000) of the other.
  made->getEcs(placement);
  const auto ourOutlines = made->getOutlines();
  const auto theirOutlines = standIn->getOutlines();
  ASSERT_EQ(ourOutlines.size(), theirOutlines.size());
  for (std::size_t i = 0; i < ourOutlines.size(); ++i) {
    ASSERT_EQ(ourOutlines[i].size(), theirOutlines[i].size()) << i;
    for (std::size_t k = 0; k < ourOutlines[i].size(); ++k) {
      const KyGePoint3d at =
          KyGePoint3d(ourOutlines[i][k].x, ourOutlines[i][k].y, 0).transformBy(placement);
      EXPECT_NEAR(at.x, theirOutlines[i][k].x, 1e-6) << i << " " << k;
      EXPECT_NEAR(at.y, theirOutlines[i][k].y, 1e-6) << i << " " << k;
    }
  }
}

TEST_F(QorStairAddTest, AUStairsTurnCodesFollowItsTurnAndItsTurnPromptOffersOnlyHalfTurns)
{
  // The codes are those of the start, the first corner and the second corner. 1 is a vertex that
  // is no part of a half turn; 2 and 3 are the two corners of a half landing, 4 and 5 those of a
  // half turn.
  struct Case {
    const char* turn;
    std::array<int, 3> codes;
    int type;
  };
  for (const Case& c : {Case{"HLanding", {1, 2, 3}, QorStairShapeU::kHalfLanding},
                        Case{"HTurn", {1, 4, 5}, QorStairShapeU::kHalfTurn}}) {
    SCOPED_TRACE(c.turn);
    QorUiPromptStairCreateEx prompt;
    const std::string said = runPrompt(
        prompt, {"SHape", "U-shaped", "Height", "3000", "Next", c.turn, "0,0", "1200,0", ""});
    // The closing bracket is part of the text searched for, so a further keyword at the end of the
    // list would fail the test as well.
    EXPECT_NE(said.find("Turn at the next corner [HLanding/HTurn]"), std::string::npos) << said;
    EXPECT_EQ(said.find("QLanding"), std::string::npos) << said;
    EXPECT_EQ((std::array{prompt.turnCodes()[0], prompt.turnCodes()[1], prompt.turnCodes()[2]}),
              c.codes);
    // Both passes draw in the same drawing, so the second pass finds two stairs and must look at
    // the newest.
    KyDbOpenGuard<QorDbStair> stair(stairs().back(), KyDbOpenMode::eForRead);
    const auto* u = QorStairShapeU::cast(stair->shape());
    ASSERT_NE(u, nullptr) << said;
    EXPECT_EQ(u->turnType(), c.type);
  }
}

// The points are 300 apart and the width is 1000, so the end is moved to 1000 * 1.000001 =
// 1000.001 from the start. The first point stays where it was picked.
TEST_F(QorStairAddTest, TwoUPointsCloserThanTheWidthArePushedApartToJustOverIt)
{
  const std::string said =
      runCommand("-QorStairAdd", {"SHape", "U-shaped", "Width", "1000", "0,0", "300,0", ""});
  ASSERT_EQ(stairs().size(), 1u) << said;
  KyDbOpenGuard<QorDbStair> stair(stairs()[0], KyDbOpenMode::eForRead);
  const auto* u = QorStairShapeU::cast(stair->shape());
  ASSERT_NE(u, nullptr);
  // The tolerance is far below the added 0.001, so this checks the factor itself and not merely
  // that the points are at least a width apart.
  EXPECT_NEAR(u->startPoint().distanceTo(u->endPoint()), 1000.0 * 1.000001, 1e-9);
  EXPECT_NEAR(u->endPoint().y, 0.0, 1e-12) << "along the picked direction";
}

// Half of 1000 is 500. 400 lies below it and 500 exactly on it, so the limit itself must be raised
// too; both end at 500 * 1.00001 = 500.005.
TEST_F(QorStairAddTest, ASpiralRadiusAtOrBelowHalfTheWidthBecomesJustOverIt)
{
  for (const char* radius : {"400", "500"}) {
    SCOPED_TRACE(radius);
    const std::string said = runCommand(
        "-QorStairAdd", {"SHape", "Spiral", "Width", "1000", "Radius", radius, "0,0", "0,900", ""});
    KyDbOpenGuard<QorDbStair> stair(stairs().back(), KyDbOpenMode::eForRead);
    const auto* spiral = QorStairShapeSpiral::cast(stair->shape());
    ASSERT_NE(spiral, nullptr) << said;
    EXPECT_NEAR(spiral->radius(), 500.0 * 1.00001, 1e-9);
    // The start lies towards the second point from the centre.
    EXPECT_NEAR(spiral->startPoint().x, 0.0, 1e-9);
    // The second point is 900 from the centre, yet the start stands at 500.005: with a radius
    // typed, that point gives only the direction.
    EXPECT_NEAR(spiral->startPoint().y, 500.0 * 1.00001, 1e-9);
  }
}

TEST_F(QorStairAddTest, AStraightStairIsNotOfferedTheTurnOrTheFlightLength)
{
  QorUiPromptStairCreateEx prompt;
  const std::string said = runPrompt(prompt, {"SHape", "sTraight", ""});
  // From the last question on, so that the prompts shown before the shape was chosen, which may
  // list other keywords, don't count.
  const std::string lastPrompt = said.substr(said.rfind("asked: "));
  EXPECT_EQ(lastPrompt.find("Next"), std::string::npos) << said;
  EXPECT_EQ(lastPrompt.find("Flightlength"), std::string::npos) << said;
  // Searching for the list as one piece also fixes its order, and shows that no other keyword
  // stands between these.
  EXPECT_NE(lastPrompt.find("SHape/STyle/Tread/Height/Width/Justify/Match/Undo"), std::string::npos)
      << said;
  // The keywords are refused too, not only left out of the list.
  int index = -1;
  // The index is only meaningful when the keyword was found. The && keeps at() from being called
  // with the -1 it starts with; a keyword that is missing and one that is disabled both pass.
  EXPECT_FALSE(prompt.keywords().findGlobal("Next", index) &&
               prompt.keywords().at(index)->isEnabled());
}

TEST_F(QorStairAddTest, RadiusIsOfferedOnlyForSpirals)
{
  QorUiPromptStairCreateEx prompt;
  const std::string said = runPrompt(prompt, {"SHape", "Spiral", "SHape", "Multi-landing", ""});
  // The search for Radius starts at the first spiral prompt, since nothing before it matters. The
  // slashes on both sides match it as an entry in the middle of the list. After the change back to
  // a path only the last question is looked at, because the earlier spiral prompts are still in
  // the text.
  const std::size_t spiral = said.find("Centre point or [");
  ASSERT_NE(spiral, std::string::npos) << said;
  EXPECT_NE(said.find("/Radius/", spiral), std::string::npos) << said;
  EXPECT_EQ(said.substr(said.rfind("asked: ")).find("Radius"), std::string::npos) << said;
}

TEST_F(QorStairAddTest, UndoDropsTheLastVertexAndItsTurnThenTheLastStairWithItsSettings)
{
  QorUiPromptStairCreateEx prompt;
  // A multi-landing stair of 3000: 17 risers want 16 treads of 270 and
  // the landing; the third point's path is still short, Undo takes it back
  // and the turn it made is made again by the next point.
  const std::string said = runPrompt(
      prompt, {"SHape", "Multi-landing", "Height", "3000", "0,0", "1000,0", "1000,1000", "Undo"});
  // The second vertex took the first corner of a half landing and set the mode to the second
  // corner. The third vertex took that and set the mode back to the first. Undo drops the third
  // vertex, so the mode is the second corner again, while the code of the second vertex stays.
  EXPECT_EQ(prompt.turnMode(), kQorHalfLandingSecond) << said;
  EXPECT_EQ(prompt.turnCodes()[1], kQorHalfLandingFirst);
  EXPECT_TRUE(stairs().empty());

  // A finished stair, then Undo without a point: the stair goes, and the
  // next stair takes its width again.
  QorUiPromptStairCreateEx again;
  // The 900 is typed after the stair of 1300 is finished. Undo removes that stair and brings back
  // the settings it was drawn with, so the next one is 1300 wide and the 900 is gone.
  const std::string undone = runPrompt(again, {"SHape", "sTraight", "Width", "1300", "0,0", "100,0",
                                               "Width", "900", "Undo", "0,5000", "100,5000", ""});
  ASSERT_EQ(stairs().size(), 1u) << undone;
  // The prompt's own list must drop the undone stair as well, or it would hold the id of an erased
  // object.
  EXPECT_EQ(again.createdStairs().size(), 1u);
  KyDbOpenGuard<QorDbStair> next(stairs()[0], KyDbOpenMode::eForRead);
  EXPECT_EQ(next->getWidth(), 1300.0);
  EXPECT_TRUE(next->location().isEqualTo(KyGePoint3d(0, 5000, 0)));
}

// The straight stair is drawn second so that the last shape used is not the U. A copy that comes
// out as a U can then only have its shape from the stair picked at (0, 1000).
TEST_F(QorStairAddTest, AStairStartedFromAPickedOneTakesItsShapeAndSettings)
{
  runCommand("-QorStairAdd", {"SHape", "U-shaped", "Width", "1200", "0,0", "1500,0", ""});
  runCommand("-QorStairAdd", {"SHape", "sTraight", "0,9000", "100,9000", ""});
  const std::string said = runCommand("QorStairAddSelected", {"0,1000", "0,5000", "2000,5000", ""});
  ASSERT_EQ(stairs().size(), 3u) << said;
  KyDbOpenGuard<QorDbStair> copy(stairs()[2], KyDbOpenMode::eForRead);
  EXPECT_NE(QorStairShapeU::cast(copy->shape()), nullptr) << said;
  EXPECT_EQ(copy->getWidth(), 1200.0);
}

TEST_F(QorStairAddTest, AHundredAndFirstVertexIsRefused)
{
  // At most 180 a riser, a height of 100000 needs at least 556 risers. The path of some 20600
  // drawn here is much too short for their treads, so the stair can't be complete before the
  // vertex limit is reached.
  std::deque<std::string> answers = {"SHape", "Multi-landing", "Height", "100000"};
  // The y value alternates between 0 and 50, since % and * have the same precedence and are taken
  // from left to right: i % 2 * 50 is (i % 2) * 50. Each point is therefore a real corner and no
  // two flights in a row lie on one line.
  for (int i = 0; i < 101; ++i)
    answers.push_back(std::to_string(i * 200) + "," + std::to_string(i % 2 * 50));
  answers.push_back("");
  const std::string said = runCommand("-QorStairAdd", answers);
  EXPECT_NE(said.find("A stair has at most 100 vertices"), std::string::npos) << said;
}

TEST_F(QorStairAddTest, ATreadOfZeroFromThePaletteIsRefusedAndTheStairKeepsItsTread)
{
  // The smart pointer keeps the settings object alive; the reference below is valid only as long
  // as it does.
  CComPtr<CComObject<QorStairCreateSettings>> made(CComObject<QorStairCreateSettings>::create());
  QorStairCreateSettings& settings = *made;
  ASSERT_EQ(settings.putProperty(kQorStairTread, CComVariant(280.0)), S_OK);
  // Zero and a negative value are both turned down. The read afterwards shows that a refused call
  // leaves the value set before, 280, untouched.
  for (double tread : {0.0, -5.0})
    EXPECT_EQ(settings.putProperty(kQorStairTread, CComVariant(tread)), E_INVALIDARG) << tread;
  EXPECT_EQ(settings.realProperty(kQorStairTread), 280.0);
}

// A setting is written when it differs from the value the command started with. The second command
// starts at 1200: 1500 differs and is stored, the later 1200 equals the start value and is not, so
// 1500 stays although the last stair is 1200 wide.
TEST_F(QorStairAddTest, AWidthSetBackToItsStartValueIsNotWrittenAgain)
{
  runCommand("-QorStairAdd", {"SHape", "sTraight", "Width", "1200", "0,0", "100,0", ""});
  EXPECT_DOUBLE_EQ(storedLength("Width"), 1200.0);
  // Started at 1200: a first stair of 1500, then one of 1200 again, in one command.
  runCommand("-QorStairAdd",
             {"Width", "1500", "0,5000", "100,5000", "Width", "1200", "0,9000", "100,9000", ""});
  EXPECT_DOUBLE_EQ(storedLength("Width"), 1500.0);
  EXPECT_EQ(stairs().size(), 3u);
}

TEST_F(QorStairAddTest, APolylineBecomesAStairAlongItFromItsStart)
{
  auto polyline = std::make_unique<KyDbPolyline>();
  for (const KyGePoint2d& p :
       {KyGePoint2d(2000, 1000), KyGePoint2d(6000, 1000), KyGePoint2d(6000, 4000)})
    polyline->addVertexAt(polyline->numVerts(), p);
  // Three vertices, closed, give a path of four points, the last one equal to the first.
  polyline->setClosed(true);
  const KyDbObjectId source = add(std::move(polyline));
  // The answers select the object added last, end the selection with Enter, and agree to erase the
  // source.
  const std::string said = runCommand("-QorStairConvert", {"last", "", "Yes"});
  ASSERT_EQ(stairs().size(), 1u) << said;
  KyDbOpenGuard<QorDbStair> stair(stairs()[0], KyDbOpenMode::eForRead);
  EXPECT_TRUE(stair->location().isEqualTo(KyGePoint3d(2000, 1000, 0)));
  const auto* path = QorStairShapeMultiLanding::cast(stair->shape());
  ASSERT_NE(path, nullptr);
  // Closed: the path comes back to its start.
  const std::vector<KyGePoint2d> points = path->pathPoints();
  ASSERT_EQ(points.size(), 4u);
  EXPECT_TRUE(points[0].isEqualTo(KyGePoint2d(0, 0)));
  EXPECT_TRUE(points[2].isEqualTo(KyGePoint2d(4000, 3000)));
  EXPECT_TRUE(points[3].isEqualTo(KyGePoint2d(0, 0)));
  // Opening an erased object fails, so the status is what shows that the polyline is gone; the
  // guard must not be used to reach it.
  KyDbOpenGuard<KyDbPolyline> erased(source, KyDbOpenMode::eForRead);
  EXPECT_NE(erased.status(), Kymo::eOk) << "the polyline was to be erased";
}

TEST_F(QorStairAddTest, FitNoClearsOnlyTheFitBit)
{
  runCommand("-QorStairAdd", {"SHape", "sTraight", "0,0", "100,0", ""});
  {
    // The scope closes the stair before the command runs, as the command has to open it for
    // writing itself. 0x800 is the fit bit; 0x10 and 4 stand for settings that must survive.
    KyDbOpenGuard<QorDbStair> stair(stairs()[0], KyDbOpenMode::eForWrite);
    ASSERT_EQ(stair->setFlags(0x800 | 0x10 | 4), Kymo::eOk);
  }
  runCommand("QorStairFit", {"last", "", "No"});
  KyDbOpenGuard<QorDbStair> stair(stairs()[0], KyDbOpenMode::eForRead);
  EXPECT_EQ(stair->flags(), 0x10 | 4);
}

// One answer to the fit question, with the flags of a stair before and after it.
struct FitCase {
  const char* name;
  const char* answer;
  std::int32_t before;
  std::int32_t after;
};

// GoogleTest finds this by argument-dependent lookup and shows the case's name in a failure where
// it would otherwise dump the bytes of the struct. It has to stay in the namespace of its type;
// the same holds for the other PrintTo functions.
void PrintTo(const FitCase& c, std::ostream* os)
{
  *os << c.name;
}

class QorStairFitTest : public QorStairAddTest, public ::testing::WithParamInterface<FitCase> {};

// Two stairs are drawn in one command and both are selected, so a command that changed only the
// first would fail.
TEST_P(QorStairFitTest, SwitchesOnlyTheFitBitOfEachSelectedStair)
{
  runCommand("-QorStairAdd", {"SHape", "sTraight", "0,0", "100,0", "0,3000", "100,3000", ""});
  ASSERT_EQ(stairs().size(), 2u);
  for (KyDbObjectId id : stairs()) {
    KyDbOpenGuard<QorDbStair> stair(id, KyDbOpenMode::eForWrite);
    ASSERT_EQ(stair->setFlags(GetParam().before), Kymo::eOk);
  }
  const std::string said = runCommand("QorStairFit", {"all", "", GetParam().answer});
  for (KyDbObjectId id : stairs()) {
    KyDbOpenGuard<QorDbStair> stair(id, KyDbOpenMode::eForRead);
    EXPECT_EQ(stair->flags(), GetParam().after) << said;
  }
}

// Yes sets the bit with an OR and does not toggle it: 0x801 stays 0x801. No clears just that bit:
// 0x820 becomes 0x20. Enter counts as Yes.
const FitCase kFitCases[] = {
    {"yesKeepsTheOtherBits", "Yes", 0x10 | 4, 0x800 | 0x10 | 4},
    {"enterTakesYes", "", 0x10, 0x800 | 0x10},
    {"yesOnAFittedStairChangesNothing", "Yes", 0x800 | 1, 0x800 | 1},
    {"noKeepsTheOtherBits", "No", 0x800 | 0x20, 0x20},
};

// The case name becomes part of the test's name, so it must be unique within the table and may
// hold only letters, digits and underscores. This applies to each suite instantiated this way.
INSTANTIATE_TEST_SUITE_P(Answers, QorStairFitTest, ::testing::ValuesIn(kFitCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct ConvertPaletteCase {
  const char* name;
  const char* command;
  bool selectsTheStairs;
};

void PrintTo(const ConvertPaletteCase& c, std::ostream* os)
{
  *os << c.name;
}

class QorStairConvertPaletteTest : public QorStairAddTest,
                                   public ::testing::WithParamInterface<ConvertPaletteCase> {};

// The command with the palette leaves exactly the stairs it made selected, and the one for the
// command line leaves nothing selected. The polyline is kept by answering No, so a selection still
// holding the source would show up too.
TEST_P(QorStairConvertPaletteTest, SelectsTheNewStairsForThePaletteOnlyWithIt)
{
  auto polyline = std::make_unique<KyDbPolyline>();
  polyline->addVertexAt(0, KyGePoint2d(0, 0));
  polyline->addVertexAt(1, KyGePoint2d(4000, 0));
  add(std::move(polyline));
  const std::string said = runCommand(GetParam().command, {"last", "", "No"});
  ASSERT_EQ(stairs().size(), 1u) << said;
  std::vector<KyDbObjectId> selected;
  kyedGetCurrentSelectionSet(selected);
  if (GetParam().selectsTheStairs)
    EXPECT_EQ(selected, stairs()) << said;
  else
    EXPECT_TRUE(selected.empty()) << said;
}

// The leading dash marks the form of the command that works without the palette.
const ConvertPaletteCase kConvertPaletteCases[] = {
    {"withThePalette", "QorStairConvert", true},
    {"atTheCommandLine", "-QorStairConvert", false},
};

INSTANTIATE_TEST_SUITE_P(Commands, QorStairConvertPaletteTest,
                         ::testing::ValuesIn(kConvertPaletteCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Both polylines are selected, but only the one at y = 5000 can be changed. The stair's location
// shows which of them was converted, and that the locked one did not end the command for the
// other.
TEST_F(QorStairAddTest, APolylineOnALockedLayerIsLeftAndTheOthersStillBecomeStairs)
{
  addLockedLayer();
  for (const double y : {0.0, 5000.0}) {
    auto polyline = std::make_unique<KyDbPolyline>();
    polyline->addVertexAt(0, KyGePoint2d(0, y));
    polyline->addVertexAt(1, KyGePoint2d(4000, y));
    const KyDbObjectId id = add(std::move(polyline));
    // The guard is a temporary and closes the polyline at the end of the statement, before the
    // command opens it. The layer is set after adding, and only on the polyline at y = 0.
    if (y == 0.0)
      ASSERT_EQ(KyDbOpenGuard<KyDbPolyline>(id, KyDbOpenMode::eForWrite)->setLayer("Locked"),
                Kymo::eOk);
  }
  const std::string said = runCommand("-QorStairConvert", {"all", "", "No"});
  ASSERT_EQ(stairs().size(), 1u) << said;
  KyDbOpenGuard<QorDbStair> stair(stairs()[0], KyDbOpenMode::eForRead);
  EXPECT_DOUBLE_EQ(stair->location().y, 5000.0);
}

TEST_F(QorStairAddTest, TheStairPromptAsksAgainAfterEachCommandUntilEnter)
{
  // The first empty answer ends the Add, after which the stair prompt asks again; of the two at
  // the end, one closes the second Add and the other the prompt itself. The second Add names no
  // shape and goes on with the straight one used before.
  const std::string said = runCommand("QorStair", {"Add", "SHape", "sTraight", "0,0", "100,0", "",
                                                   "Add", "0,5000", "100,5000", "", ""});
  EXPECT_EQ(stairs().size(), 2u) << said;
}

TEST_F(QorStairAddTest, StairsGetTheirMenuAndEachItemSendsItsCommand)
{
  QorUiCmdStair group;
  group.setApplication(qorEdifexApp());
  // The stair class gets a menu and the wall class null, so a caller must expect to get none.
  const std::unique_ptr<QorUiMenu> menu = group.getContextMenu(QorDbStair::desc(), {});
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->items().size(), 7u) << "the edge commands in one submenu";
  EXPECT_EQ(menu->items()[1].data, 12u) << "add selected goes with the commands that copy";
  EXPECT_EQ(group.getContextMenu(QorDbWall::desc(), {}), nullptr);
  // Each menu item's id with the command it stands for. An id that is renumbered in the menu has
  // to be changed here as well.
  for (const auto& [item, sent] : {std::pair{1052u, "QorStairAdd"},
                                   {2644u, "QorStairAddSelected"},
                                   {1053u, "QorStairConvert"},
                                   {1054u, "-QorStairModify"},
                                   {1055u, "QorStairProps"},
                                   {2638u, "QorStairCustomizeEdge"},
                                   {2639u, "QorStairGeneratePolyline"},
                                   {2640u, "QorStairOffset"},
                                   {2641u, "QorStairProject"},
                                   {2642u, "QorStairRemoveCustomization"},
                                   {7348u, "QorRailingAdd"}}) {
    SCOPED_TRACE(item);
    ASSERT_TRUE(group.onContextMenuCommand(item));
    // The command is put in the document's queue and not run on the spot; the line break at the
    // end is what enters it. The text is taken out on each pass, so every item is compared with
    // its own command alone.
    EXPECT_EQ(mDocument->takeQueuedText(), std::string(sent) + "\n");
  }
}

TEST_F(QorStairAddTest, PropertiesHandTheSelectedStairsToThePalette)
{
  runCommand("-QorStairAdd", {"SHape", "sTraight", "0,0", "100,0", "0,5000", "100,5000", ""});
  ASSERT_EQ(stairs().size(), 2u);
  std::vector<KyDbObjectId> shown;
  // The first Enter ends the selection and the second leaves the stair prompt.
  const std::string said = runCommand("QorStair", {"Properties", "all", "", ""});
  kyedGetCurrentSelectionSet(shown);
  EXPECT_EQ(shown, stairs()) << said;
  EXPECT_NE(said.find("Stair command [Add/Convert/Properties/Edge]"), std::string::npos) << said;

  // Selected before: taken without asking.
  ASSERT_TRUE(qorSetPickfirst(stairs()[1]));
  // No answers are supplied. The stair selected beforehand must do, and the missing question in
  // the text confirms that none was asked.
  const std::string taken = runCommand("QorStairProps", {});
  kyedGetCurrentSelectionSet(shown);
  EXPECT_EQ(shown, std::vector<KyDbObjectId>{stairs()[1]}) << taken;
  EXPECT_EQ(taken.find("Select stairs"), std::string::npos) << taken;
  const KyEdCommand* props = command("QorStairProps");
  ASSERT_NE(props, nullptr);
  EXPECT_EQ(props->flags, KyEd::kUsePickSet | KyEd::kRedraw);
}

TEST_F(QorStairAddTest, OnlyStairsGoToThePaletteOnDoubleClick)
{
  runCommand("-QorStairAdd", {"SHape", "sTraight", "0,0", "100,0", ""});
  QorUiCmdStair group;
  // Starts as true to show that a refused request does not write to it; before the stair request
  // it is set to false, so the true afterwards must come from the call.
  bool handled = true;
  EXPECT_FALSE(group.handleSelectionRequest(QorDbWall::desc(), stairs(), 0, &handled));
  EXPECT_TRUE(handled) << "left as it was";
  handled = false;
  EXPECT_TRUE(group.handleSelectionRequest(QorDbStair::desc(), stairs(), 0, &handled));
  EXPECT_TRUE(handled);
  std::vector<KyDbObjectId> shown;
  kyedGetCurrentSelectionSet(shown);
  EXPECT_EQ(shown, stairs());
}

struct NewStairCase {
  const char* name;
  bool imperial;
  // A metre is 1000 in millimetres and 1000 / 25.4 = 39.37 in inches.
  double metre; // in the drawing's unit
};
const NewStairCase kNewStairCases[] = {{"Millimetres", false, 1000.0},
                                       {"Inches", true, 1000.0 / 25.4}};
void PrintTo(const NewStairCase& c, std::ostream* os)
{
  *os << c.name;
}
class QorNewStairTest : public QorStairAddTest,
                        public ::testing::WithParamInterface<NewStairCase> {};

// The object is filled in by approveObject before it is in any drawing. Its result is 0 for a
// stair it has set up and 3 for an object it turns down, null included. The expected sizes scale
// with the unit: the height is 600 in millimetres and 23.62 in inches.
TEST_P(QorNewStairTest, IsAStraightFlightAMetreLongAndWideClimbingSixTenthsOfOne)
{
  // The unit must be set and the record closed before the factor is read and the stair approved,
  // because both take their sizes from the drawing's unit.
  if (GetParam().imperial) {
    QorDbVarsQdfSetup* setUp =
        QorDbVarsQdfSetup::openForDatabase(KyDbOpenMode::eForWrite, drawing());
    ASSERT_NE(setUp, nullptr);
    ASSERT_EQ(setUp->setLinearUnit(QorUnitCode::kInch), Kymo::eOk);
    setUp->close();
  }
  const double metre = GetParam().metre;
  EXPECT_NEAR(qorStairMetreFactor(), metre, 1e-9);
  QorUiCmdStair group;
  QorDbStair stair;
  ASSERT_EQ(group.approveObject(&stair), 0);
  EXPECT_NEAR(stair.calculationRules().height(), 0.6 * metre, 1e-9);
  EXPECT_GT(stair.calculationRules().riserCount(), 0);
  EXPECT_NEAR(stair.getWidth(), metre, 1e-9);
  EXPECT_TRUE(stair.location().isEqualTo(KyGePoint3d::kOrigin));
  const auto* flight = QorStairShapeMultiLanding::cast(stair.shape());
  ASSERT_NE(flight, nullptr);
  ASSERT_EQ(flight->vertexCount(), 2);
  EXPECT_TRUE(flight->pathPoints()[0].isEqualTo(KyGePoint2d(0, 0)));
  EXPECT_TRUE(flight->pathPoints()[1].isEqualTo(KyGePoint2d(metre, 0)));
  EXPECT_GT(stair.componentCount(), 0) << "laid out";
  QorDbWall wall;
  EXPECT_EQ(group.approveObject(&wall), 3);
  EXPECT_EQ(group.approveObject(nullptr), 3);
}
INSTANTIATE_TEST_SUITE_P(Drawings, QorNewStairTest, ::testing::ValuesIn(kNewStairCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorStairAddTest,
       ANewStairTakesTheCurrentLayerAndColourStandsAtTheUcsOriginAndRunsAlongItsXAxis)
{
  KyDbObjectId layer;
  {
    // The table is closed at the end of this scope. Adding the record hands over its ownership and
    // gives back the id that the drawing needs for its current layer.
    KyDbOpenGuard<KyDbSymbolTable> layers(drawing()->layerTableId(), KyDbOpenMode::eForWrite);
    auto record = std::make_unique<KyDbLayerTableRecord>();
    record->setName("Stairs");
    ASSERT_EQ(layers->add(std::move(record), layer), Kymo::eOk);
  }
  ASSERT_EQ(drawing()->setClayer(layer), Kymo::eOk);
  KyCmColor red;
  ASSERT_EQ(red.setColorIndex(1), Kymo::eOk);
  drawing()->setCecolor(red);
  const KyGePoint3d origin(5000, 2000, 0);
  // The UCS X axis points along world Y and its Y axis along negative world X. A point 1000 along
  // the flight therefore lands 1000 up from the origin: (5000, 2000 + 1000) = (5000, 3000).
  ASSERT_EQ(drawing()->setUcs(origin, KyGeVector3d::kYAxis, -KyGeVector3d::kXAxis), Kymo::eOk);
  QorUiCmdStair group;
  auto made = std::make_unique<QorDbStair>();
  ASSERT_EQ(group.approveObject(made.get()), 0);
  // Checked before the stair is added, so the colour is known to come from approveObject and not
  // from the drawing filling in its defaults on adding.
  EXPECT_EQ(made->colorIndex(), 1) << "before it is in the drawing";
  KyDbOpenGuard<QorDbStair> stair(add(std::move(made)), KyDbOpenMode::eForRead);
  EXPECT_EQ(stair->layerId(), layer);
  EXPECT_EQ(stair->colorIndex(), 1);
  EXPECT_TRUE(stair->location().isEqualTo(origin))
      << stair->location().x << "," << stair->location().y;
  KyGeMatrix3d ecs;
  stair->getEcs(ecs);
  KyGePoint3d end(1000, 0, 0); // the flight's end in the stair's own coordinates
  end.transformBy(ecs);
  EXPECT_TRUE(end.isEqualTo(KyGePoint3d(5000, 3000, 0))) << end.x << "," << end.y;
}

// The value in angle brackets is the one Enter takes. It follows the state kept in the drawing:
// Strict at first, and Relaxed on the second run because the first one stored it.
TEST_F(QorStairAddTest, TheCalculatorLimitsOfferTheCurrentModeAndEnterKeepsIt)
{
  const std::string first = runCommand("QorStairCalculatorLimits", {"Relaxed"});
  EXPECT_NE(first.find("[Relaxed/Strict] <Strict>"), std::string::npos) << first;
  EXPECT_TRUE(QorEdifexCoreDatabaseData::stairRelaxedLimits(drawing()));
  const std::string second = runCommand("QorStairCalculatorLimits", {""});
  EXPECT_NE(second.find("<Relaxed>"), std::string::npos) << second;
  EXPECT_TRUE(QorEdifexCoreDatabaseData::stairRelaxedLimits(drawing()));
}

TEST_F(QorStairAddTest, AnObjectAnchoredToALandingStaysOnItWhenTheStairMoves)
{
  runCommand("-QorStairAdd",
             {"SHape", "U-shaped", "Height", "3000", "Next", "HLanding", "0,0", "1200,0", ""});
  ASSERT_EQ(stairs().size(), 1u);
  const KyDbObjectId stairId = stairs()[0];
  auto post = std::make_unique<QorDbMassElem>();
  // Added after the stair, so the answer "last" picks this element and not the stair.
  const KyDbObjectId postId = add(std::move(post));
  KyGePoint3d start, end;
  double height = 0.0;
  {
    KyDbOpenGuard<QorDbStair> stair(stairId, KyDbOpenMode::eForRead);
    // The landing's line comes in the stair's own coordinates. The start is moved to world
    // coordinates because the point is typed there; the end is not needed here.
    ASSERT_TRUE(qorStairLandingLine(*stair.get(), 0, start, end, height));
    KyGeMatrix3d ecs;
    stair->getEcs(ecs);
    start.transformBy(ecs);
  }
  // std::to_string writes six decimals, so the typed point is off by at most half of 1e-6, which
  // stays within the tolerances below.
  const std::string at = std::to_string(start.x + 300) + "," + std::to_string(start.y);
  const std::string said = runCommand("QorAnchorToStairLanding", {"last", at});
  {
    KyDbOpenGuard<QorDbGeo> geo(postId, KyDbOpenMode::eForRead);
    KyDbOpenGuard<QorDbAnchorEntToStairLanding> anchor(geo->anchorId(), KyDbOpenMode::eForRead);
    // Opening the anchor succeeds only if the command gave the element one of this type. When it
    // fails, the message shows what the command said.
    ASSERT_EQ(anchor.status(), Kymo::eOk) << said;
    EXPECT_EQ(anchor->stairId(), stairId);
    EXPECT_NEAR(geo->location().z, height, 1e-6) << "on the landing's top";
  }
  {
    // The stair is closed again before the element is read, and nobody touches the element itself.
    // Its x grows by the 5000 of the move on top of the 300 it was placed from the landing's
    // start.
    KyDbOpenGuard<QorDbStair> stair(stairId, KyDbOpenMode::eForWrite);
    ASSERT_EQ(stair->transformBy(KyGeMatrix3d::translation({5000, 2000, 0})), Kymo::eOk);
  }
  KyDbOpenGuard<QorDbGeo> geo(postId, KyDbOpenMode::eForRead);
  EXPECT_NEAR(geo->location().x - start.x, 5000.0 + 300.0, 1e-6) << said;
  EXPECT_NEAR(geo->location().z, height, 1e-6);
}

TEST_F(QorStairAddTest, APointPickedOffTheLandingStandsTheObjectAtItsNearestEdge)
{
  runCommand("-QorStairAdd",
             {"SHape", "U-shaped", "Height", "3000", "Next", "HLanding", "0,0", "1200,0", ""});
  ASSERT_EQ(stairs().size(), 1u);
  double width = 0.0, length = 0.0;
  {
    KyDbOpenGuard<QorDbStair> stair(stairs()[0], KyDbOpenMode::eForRead);
    KyGePoint3d start, end;
    double height = 0.0;
    // The line is left in the stair's coordinates, since only its length is used and moving or
    // turning a stair does not change that.
    ASSERT_TRUE(qorStairLandingLine(*stair.get(), 0, start, end, height));
    width = stair->getWidth();
    length = start.distanceTo(end);
  }
  // The first point of the stair lies on its first flight, far below the landing.
  const KyDbObjectId postId = add(std::make_unique<QorDbMassElem>());
  const std::string said = runCommand("QorAnchorToStairLanding", {"last", "0,1000"});
  KyDbOpenGuard<QorDbGeo> geo(postId, KyDbOpenMode::eForRead);
  KyDbOpenGuard<QorDbAnchorEntToStairLanding> anchor(geo->anchorId(), KyDbOpenMode::eForRead);
  ASSERT_EQ(anchor.status(), Kymo::eOk) << said;
  // The anchor's offsets are measured along the landing's line and across it. They are held within
  // 0 to the line's length and half the stair's width to either side; 1e-9 allows for rounding
  // when the element stands exactly on the edge.
  const double along = anchor->xAnchor().offset();
  const double across = anchor->yAnchor().offset();
  EXPECT_GE(along, 0.0);
  EXPECT_LE(along, length);
  EXPECT_LE(std::fabs(across), 0.5 * width + 1e-9) << "beside the landing, not in the air";
}

// Typed coordinates are read in the current UCS, so the command must add its origin to them before
// it looks for the landing.
TEST_F(QorStairAddTest, AnObjectAnchoredInAMovedUcsStandsWhereThePointWasPicked)
{
  runCommand("-QorStairAdd",
             {"SHape", "U-shaped", "Height", "3000", "Next", "HLanding", "0,0", "1200,0", ""});
  ASSERT_EQ(stairs().size(), 1u);
  KyGePoint3d start, end;
  double height = 0.0;
  {
    KyDbOpenGuard<QorDbStair> stair(stairs()[0], KyDbOpenMode::eForRead);
    ASSERT_TRUE(qorStairLandingLine(*stair.get(), 0, start, end, height));
    KyGeMatrix3d ecs;
    stair->getEcs(ecs);
    start.transformBy(ecs);
  }
  const KyDbObjectId postId = add(std::make_unique<QorDbMassElem>());
  const KyGePoint3d origin(10000, 20000, 0);
  ASSERT_EQ(drawing()->setUcs(origin, KyGeVector3d::kXAxis, KyGeVector3d::kYAxis), Kymo::eOk);
  // The world point 300 from the landing's start, expressed in the UCS: with parallel axes it is
  // enough to subtract the origin, 10000 in x and 20000 in y.
  const KyGePoint3d typed = start + KyGeVector3d(300, 0, 0) - origin.asVector();
  const std::string said = runCommand(
      "QorAnchorToStairLanding", {"last", std::to_string(typed.x) + "," + std::to_string(typed.y)});
  KyDbOpenGuard<QorDbGeo> geo(postId, KyDbOpenMode::eForRead);
  EXPECT_FALSE(geo->anchorId().isNull()) << said;
  EXPECT_NEAR(geo->location().x, start.x + 300, 1e-6) << said;
  EXPECT_NEAR(geo->location().y, start.y, 1e-6) << said;
  EXPECT_NEAR(geo->location().z, height, 1e-6) << said;
}

// The stair is the only object, so "last" selects it and the picked point lies on the same stair.
// The command must refuse with this message.
TEST_F(QorStairAddTest, TheStairCantBeAnchoredToItself)
{
  runCommand("-QorStairAdd", {"SHape", "sTraight", "0,0", "100,0", ""});
  const std::string said = runCommand("QorAnchorToStairLanding", {"last", "100,0"});
  EXPECT_NE(said.find("A stair can't stand on its own landing."), std::string::npos) << said;
}

TEST_F(QorStairAddTest, ADrawingOfANewerReleaseIsLeftAlone)
{
  // Every command is tried on a drawing marked as newer, those with and without the palette alike.
  // Each must name the newer release in its output, and at the end no stair may have been drawn.
  markNewer();
  for (const char* command : {"-QorStairAdd", "-QorStairConvert", "QorStair", "QorStairAdd",
                              "QorStairConvert", "QorStairAddSelected", "QorStairProps"}) {
    const std::string said = runCommand(command, {"SHape"});
    EXPECT_NE(said.find("newer release"), std::string::npos) << command << said;
  }
  EXPECT_TRUE(stairs().empty());
}

// The defaults are expected as the prompts show them, in angle brackets and with four decimals.
// The imperial ones are round values of their own and not the metric ones converted: 1000
// millimetres would be 39.37 inches, not 44.
struct StairDefaultsCase {
  const char* name;
  bool imperial;
  const char* width;
  const char* height;
  const char* tread;
  const char* radius;
};
const StairDefaultsCase kStairDefaultsCases[] = {
    {"Metric", false, "<1000.0000>", "<2680.0000>", "<270.0000>", "<1500.0000>"},
    {"Imperial", true, "<44.0000>", "<120.0000>", "<11.0000>", "<54.0000>"},
};
void PrintTo(const StairDefaultsCase& c, std::ostream* os)
{
  *os << c.name;
}
class QorStairDefaults : public QorStairAddTest,
                         public ::testing::WithParamInterface<StairDefaultsCase> {};

TEST_P(QorStairDefaults, AreThoseOfTheDrawingsUnits)
{
  const StairDefaultsCase& c = GetParam();
  if (c.imperial) {
    QorDbVarsQdfSetup* setUp =
        QorDbVarsQdfSetup::openForDatabase(KyDbOpenMode::eForWrite, drawing());
    ASSERT_NE(setUp, nullptr);
    EXPECT_EQ(setUp->setLinearUnit(QorUnitCode::kInch), Kymo::eOk);
    setUp->close();
  }
  // Each keyword is answered with Enter, which makes the prompt show its default and keep it. The
  // shape is set to a spiral first because Radius is offered for no other shape, and the cancel at
  // the end leaves without drawing a stair.
  const std::string said = runCommand("-QorStairAdd", {"SHape", "Spiral", "Width", "", "Height", "",
                                                       "Tread", "", "Radius", "", "^C"});
  for (const char* value : {c.width, c.height, c.tread, c.radius})
    EXPECT_NE(said.find(value), std::string::npos) << value << "\n" << said;
}
INSTANTIATE_TEST_SUITE_P(Drawings, QorStairDefaults, ::testing::ValuesIn(kStairDefaultsCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorStairAddTest, AStairStartedFromAPickedOneLeavesTheRememberedSettingsAlone)
{
  runCommand("-QorStairAdd", {"SHape", "sTraight", "Width", "1200", "0,0", "100,0", ""});
  runCommand("-QorStairAdd", {"Width", "1500", "0,9000", "100,9000", ""});
  // The stored width differs from both the 1200 of the picked stair and the 900 typed next, so
  // writing either of them would show.
  ASSERT_DOUBLE_EQ(storedLength("Width"), 1500.0);
  // The picked stair's width, then another typed: neither is the user's
  // choice for the next stairs.
  const std::string said =
      runCommand("QorStairAddSelected", {"1000,0", "Width", "900", "0,5000", "100,5000", ""});
  ASSERT_EQ(stairs().size(), 3u) << said;
  EXPECT_DOUBLE_EQ(storedLength("Width"), 1500.0);
}

TEST_F(QorStairAddTest, AStairStartedFromAPickedOneNeitherReadsNorWritesTheRememberedSettings)
{
  runCommand("-QorStairAdd", {"SHape", "sTraight", "Width", "1200", "0,0", "100,0", ""});
  const QorRegDefsUi registry(drawing(), qorEdifexApp(), "StairCreate");
  // Setting null removes the value, which the assertion below confirms for the width. The width
  // lies under the unit's key and TopToBottom under the general one, so both places are covered.
  registry.registryInfo()->setString(registry.unitKey(), "Width", nullptr);
  registry.setString("TopToBottom", nullptr);
  ASSERT_TRUE(std::isnan(storedLength("Width")));
  const std::string said = runCommand("QorStairAddSelected", {"1000,0", ""});
  EXPECT_TRUE(std::isnan(storedLength("Width"))) << said;
  EXPECT_EQ(registry.registryInfo()->getString(registry.key(), "TopToBottom", "none", false),
            "none")
      << said;
}

// With the radius given on screen it comes from the second point: (0, 3000) is 3000 from the
// centre. The keyword is therefore left out of the list.
TEST_F(QorStairAddTest, ARememberedRadiusOnScreenIsOnThePaletteAndRadiusIsNotOffered)
{
  const QorRegDefsUi registry(drawing(), qorEdifexApp(), "StairCreate");
  registry.setBool("SpecifyOnScreen", true);
  QorUiPromptStairCreateEx prompt;
  const std::string said = runPrompt(prompt, {"SHape", "Spiral", "0,0", "0,3000", ""});
  const std::size_t centre = said.find("Centre point or [");
  ASSERT_NE(centre, std::string::npos) << said;
  EXPECT_EQ(said.find("/Radius/", centre), std::string::npos) << said;
  ASSERT_EQ(prompt.createdStairs().size(), 1u) << said;
  KyDbOpenGuard<QorDbStair> stair(prompt.createdStairs().back(), KyDbOpenMode::eForRead);
  const auto* spiral = QorStairShapeSpiral::cast(stair->shape());
  ASSERT_NE(spiral, nullptr) << said;
  EXPECT_NEAR(spiral->radius(), 3000.0, 1e-9) << said;
}

// The justification line is at y = 0 and the stair is 1000 wide, running along positive x.
// Centred, the two edges lie at -500 and 500. Justified left, the picked line is the left edge, so
// the centre lies at -500 and the right edge at -1000; justified right is the mirror image.
struct JigPreviewCase {
  const char* name;
  const char* justification;
  std::set<double> otherLines; // where the lines beside the blue one run
};
const JigPreviewCase kJigPreviewCases[] = {{"centred", "Center", {-500.0, 500.0}},
                                           {"left", "Left", {-1000.0, -500.0}},
                                           {"right", "Right", {500.0, 1000.0}}};
void PrintTo(const JigPreviewCase& c, std::ostream* os)
{
  *os << c.name;
}
class QorStairJigPreview : public QorStairAddTest,
                           public ::testing::WithParamInterface<JigPreviewCase> {};

TEST_P(QorStairJigPreview, ShowsTheJustificationLineInBlueAndTheRisersWithRoomOfThoseNeeded)
{
  // Earlier previews are cleared so that the last one kept is sure to come from this run.
  kyedClearJigPreviews();
  const KyEdCommand* add = command("-QorStairAdd");
  ASSERT_NE(add, nullptr);
  {
    // 17 risers of 270: a flight of 2000 has room for 8 of them.
    KyEdTestLines lines({"SHape", "Multi-landing", "Height", "3000", "Justify",
                         GetParam().justification, "0,0", "drag 2000,0", ""});
    add->function();
  }
  const std::string said = mOutput.take();
  ASSERT_FALSE(kyedJigPreviews().empty()) << said;
  const KyGiDisplayList& shown = kyedJigPreviews().back().picture;
  // The colour method goes in the top byte and the colour index in the low bits; index 5 is blue.
  const KyCmEntityColor kBlue((std::uint32_t(KyCm::kByACI) << 24) | 5);
  std::vector<const KyGiPrimitive*> blue, labels;
  std::set<double> others;
  for (const KyGiPrimitive& p : shown.primitives) {
    // Keeps the two-point lines that run the whole dragged length from x = 0 to 2000, which leaves
    // out risers and other short lines. A set is used for the others, so a line drawn twice at the
    // same y counts once.
    const bool alongTheFlight = p.kind == KyGiPrimitiveKind::kPolyline && p.points.size() == 2 &&
                                p.points[0].x == 0.0 && p.points[1].x == 2000.0;
    if (alongTheFlight && p.traits.color == kBlue)
      blue.push_back(&p);
    else if (alongTheFlight)
      others.insert(p.points[0].y);
    if (p.kind == KyGiPrimitiveKind::kText)
      labels.push_back(&p);
  }
  const std::string dump = kygiDumpDisplayList(shown);
  // The picked points lie on the justification line.
  ASSERT_EQ(blue.size(), 1u) << dump;
  for (KyGePoint3d point : blue.front()->points)
    EXPECT_NEAR(point.transformBy(blue.front()->transform).y, 0.0, 1e-9) << dump;
  EXPECT_EQ(others, GetParam().otherLines) << dump;
  ASSERT_EQ(labels.size(), 1u) << dump;
  EXPECT_EQ(labels.front()->text, "8/17") << dump;
}
INSTANTIATE_TEST_SUITE_P(Justifications, QorStairJigPreview, ::testing::ValuesIn(kJigPreviewCases),
                         [](const auto& info) { return std::string(info.param.name); });

// 100 is less than a tread of 270, so no whole tread fits and the flight has one riser and a
// length of zero. Such a line would have no direction, so the shared small length is used for it.
TEST_F(QorStairAddTest, AFlightOfOneRiserByTreadCountIsTheSharedSmallLengthLong)
{
  kyedClearJigPreviews();
  const KyEdCommand* add = command("-QorStairAdd");
  ASSERT_NE(add, nullptr);
  {
    // Nearer than a tread: one riser, a flight of no length.
    KyEdTestLines lines(
        {"SHape", "Multi-landing", "Flightlength", "Treadlength", "0,0", "drag 100,0", ""});
    add->function();
  }
  const std::string said = mOutput.take();
  ASSERT_FALSE(kyedJigPreviews().empty()) << said;
  const KyGiDisplayList& shown = kyedJigPreviews().back().picture;
  const KyCmEntityColor kBlue((std::uint32_t(KyCm::kByACI) << 24) | 5);
  // The flight is recognised by the justification line's colour, since its length is the very
  // thing under test.
  const auto blue = std::find_if(shown.primitives.begin(), shown.primitives.end(),
                                 [&](const KyGiPrimitive& p) { return p.traits.color == kBlue; });
  ASSERT_NE(blue, shown.primitives.end()) << kygiDumpDisplayList(shown);
  ASSERT_EQ(blue->points.size(), 2u) << kygiDumpDisplayList(shown);
  EXPECT_NEAR(blue->points[0].distanceTo(blue->points[1]), qorDefaultLength, 1e-12)
      << kygiDumpDisplayList(shown);
}

TEST_F(QorStairAddTest, AStraightStairRunsOnByTheTreadItEndsWith)
{
  // With 16 treads of 270 the run is 4320. A stair ending with a riser stops there, and one ending
  // with a tread goes one tread further, to 4590.
  for (const auto& [ending, extra] :
       {std::pair{QorDbStair::kRiser, 0.0}, {QorDbStair::kTread, 1.0}}) {
    SCOPED_TRACE(ending);
    // The ending is stored before the command starts, because the command reads its remembered
    // settings at that point.
    QorRegDefsUi(drawing(), qorEdifexApp(), "StairCreate").setInt("TerminateWith", ending);
    const std::string said =
        runCommand("-QorStairAdd", {"SHape", "sTraight", "Height", "3000", "0,0", "100,0", ""});
    KyDbOpenGuard<QorDbStair> stair(stairs().back(), KyDbOpenMode::eForRead);
    ASSERT_EQ(stair->terminateWith(), ending) << said;
    const auto* path = QorStairShapeMultiLanding::cast(stair->shape());
    ASSERT_NE(path, nullptr);
    ASSERT_EQ(path->vertexCount(), 2);
    const QorStairCalculationRules& rules = stair->calculationRules();
    EXPECT_NEAR(path->pathPoints()[1].x, rules.runLength() + extra * rules.tread(), 1e-6);
  }
}

TEST_F(QorStairAddTest, AFlightByTreadCountEndsOnItsLastTreadAndOneByDistanceAtThePoint)
{
  // A height of 3000 climbs in 17 risers: 16 treads of 270, 4320 long.
  struct Case {
    const char* input;
    const char* point;
    double end;
  };
  // 4400 and 4374 both hold 16 whole treads, so by tread count each ends at 4320 and the rest is
  // dropped; by distance the flight reaches the picked 4400.
  for (const Case& c : {Case{"Distance", "4400,0", 4400.0}, Case{"Treadlength", "4400,0", 4320.0},
                        Case{"Treadlength", "4374,0", 4320.0}}) {
    SCOPED_TRACE(std::string(c.input) + " " + c.point);
    QorUiPromptStairCreateEx prompt;
    const std::string said =
        runPrompt(prompt, {"SHape", "Multi-landing", "Height", "3000", "Tread", "270",
                           "Flightlength", c.input, "0,0", c.point, ""});
    ASSERT_EQ(prompt.createdStairs().size(), 1u) << said;
    KyDbOpenGuard<QorDbStair> stair(prompt.createdStairs().back(), KyDbOpenMode::eForRead);
    const auto* path = QorStairShapeMultiLanding::cast(stair->shape());
    ASSERT_NE(path, nullptr);
    ASSERT_EQ(path->vertexCount(), 2);
    EXPECT_NEAR(path->pathPoints()[1].x, c.end, 1e-6) << said;
  }
}

// The corners alternate between first and second of a half landing: after the start, the five
// points take 2, 3, 2, 3, 2, and the mode left over asks for the second corner. The height is far
// too great for a path of 8000, so Enter makes no stair and the codes can still be read.
TEST_F(QorStairAddTest, EachHalfLandingOfAPathTakesTwoCornersAndTheNextOneStartsAfresh)
{
  QorUiPromptStairCreateEx prompt;
  const std::string said =
      runPrompt(prompt, {"SHape", "Multi-landing", "Height", "100000", "Next", "HLanding", "0,0",
                         "2000,0", "2000,1000", "0,1000", "0,2000", "2000,2000", ""});
  EXPECT_TRUE(prompt.createdStairs().empty()) << said;
  EXPECT_EQ((std::array{prompt.turnCodes()[1], prompt.turnCodes()[2], prompt.turnCodes()[3],
                        prompt.turnCodes()[4], prompt.turnCodes()[5]}),
            (std::array{2, 3, 2, 3, 2}));
  EXPECT_EQ(prompt.turnMode(), kQorHalfLandingSecond);
}

TEST_F(QorStairAddTest, MatchTakesTheChosenValueOrAllOfThemFromThePickedStair)
{
  runCommand("-QorStairAdd", {"SHape", "sTraight", "Width", "1300", "Height", "3000", "Tread",
                              "280", "0,0", "100,0", ""});
  // The picked stair is of a style of its own.
  QorDictStairStyle styles(drawing());
  ASSERT_TRUE(styles.isValid());
  const KyDbObjectId standard = styles.getStandardRecordId();
  KyDbObjectId steep;
  // The style is stored under a name of its own so that it has an id to compare, and the picked
  // stair is given it after drawing. The prompts start with the standard style, so a match is
  // visible.
  ASSERT_EQ(styles.setAt("Steep", styles.createRecord(), &steep), Kymo::eOk);
  {
    KyDbOpenGuard<QorDbStair> picked(stairs()[0], KyDbOpenMode::eForWrite);
    ASSERT_EQ(picked->setStyleId(steep), Kymo::eOk);
  }
  struct Case {
    const char* choice;
    bool style;
    double width, height, tread;
  };
  // Width, height and tread are typed anew on each pass, so they don't depend on what an earlier
  // pass left behind. The picked stair has 1300, 3000 and 280: a single choice replaces one value
  // and keeps the other two, and Enter means the same as All.
  for (const Case& c :
       {Case{"Style", true, 900.0, 2000.0, 250.0}, Case{"Width", false, 1300.0, 2000.0, 250.0},
        Case{"Height", false, 900.0, 3000.0, 250.0}, Case{"Tread", false, 900.0, 2000.0, 280.0},
        Case{"All", true, 1300.0, 3000.0, 280.0}, Case{"", true, 1300.0, 3000.0, 280.0}}) {
    SCOPED_TRACE(c.choice);
    QorUiPromptStairCreateEx prompt;
    const std::string said =
        runPrompt(prompt, {"SHape", "sTraight", "Width", "900", "Height", "2000", "Tread", "250",
                           "Match", "1000,0", c.choice, "0,5000", "100,5000", ""});
    ASSERT_EQ(prompt.createdStairs().size(), 1u) << said;
    KyDbOpenGuard<QorDbStair> made(prompt.createdStairs().back(), KyDbOpenMode::eForRead);
    EXPECT_EQ(made->styleId(), c.style ? steep : standard) << said;
    EXPECT_EQ(made->getWidth(), c.width) << said;
    EXPECT_NEAR(made->calculationRules().height(), c.height, 1e-9);
    EXPECT_NEAR(made->calculationRules().tread(), c.tread, 1e-9);
  }
}

// If choosing the shape again dropped the first point, (5000, 0) would be the start of a new path
// and no stair would be finished. With it kept, the flight is 5000 long, enough for the 4320 that
// 3000 needs.
TEST_F(QorStairAddTest, ChoosingTheCurrentShapeAgainKeepsThePointsPicked)
{
  QorUiPromptStairCreateEx prompt;
  const std::string said = runPrompt(prompt, {"SHape", "Multi-landing", "Height", "3000", "0,0",
                                              "SHape", "Multi-landing", "5000,0", ""});
  ASSERT_EQ(prompt.createdStairs().size(), 1u) << said;
  KyDbOpenGuard<QorDbStair> stair(prompt.createdStairs().back(), KyDbOpenMode::eForRead);
  EXPECT_TRUE(stair->location().isEqualTo(KyGePoint3d(0, 0, 0))) << said;
}

TEST_F(QorStairAddTest, TheNextCommandStartsWithTheRememberedTurnAndArcConstraint)
{
  const QorRegDefsUi registry(drawing(), qorEdifexApp(), "StairCreate");
  registry.setInt("Shape", kQorStairShapeU);
  // Turn type 1 stands for the half turn, which the U must have although no turn is typed. The
  // stair is closed in its own scope before the next command runs.
  registry.setInt("TurnType", 1);
  const std::string u = runCommand("-QorStairAdd", {"0,0", "1500,0", ""});
  {
    KyDbOpenGuard<QorDbStair> stair(stairs().back(), KyDbOpenMode::eForRead);
    const auto* shape = QorStairShapeU::cast(stair->shape());
    ASSERT_NE(shape, nullptr) << u;
    EXPECT_EQ(shape->turnType(), QorStairShapeU::kHalfTurn) << u;
  }
  registry.setInt("ArcConstraint", QorStairShapeSpiral::kFixedArcAngle);
  const std::string spiral = runCommand("-QorStairAdd", {"SHape", "Spiral", "0,0", "0,3000", ""});
  KyDbOpenGuard<QorDbStair> stair(stairs().back(), KyDbOpenMode::eForRead);
  const auto* shape = QorStairShapeSpiral::cast(stair->shape());
  ASSERT_NE(shape, nullptr) << spiral;
  EXPECT_EQ(shape->arcConstraint(), QorStairShapeSpiral::kFixedArcAngle) << spiral;
}

TEST_F(QorStairAddTest, AStraightStairLeavesTheRememberedTurnForTheNextPath)
{
  const QorRegDefsUi registry(drawing(), qorEdifexApp(), "StairCreate");
  registry.setInt("Shape", kQorStairShapeMulti);
  registry.setInt("TurnType", 2);
  runCommand("-QorStairAdd", {"SHape", "sTraight", "0,0", "100,0", ""});
  // Type 2 is the quarter landing. The default of -1 is no turn type, so a value that was deleted
  // would fail as clearly as one that was changed.
  EXPECT_EQ(registry.getInt("TurnType", -1), 2) << "a straight stair has no turn to remember";
}

struct StepPromptCase {
  const char* name;
  std::deque<std::string> answers;
  const char* asked;
};
// A half landing takes two corners, so after its first one the next point begins a flight; a
// quarter landing has one corner, so the next point already ends a flight. The last case changes
// to a straight stair between the two corners: the half landing left open must be forgotten, and
// the second point is asked for as an end. The comparison is case-sensitive, so "Flight start
// point" does not match the U's "First flight start point".
const StepPromptCase kStepPromptCases[] = {
    {"aPathsFirstPoint", {"SHape", "Multi-landing", ""}, "Flight start point"},
    {"aStraightStairsFirstPoint", {"SHape", "sTraight", ""}, "Flight start point"},
    {"aUStairsFirstPoint", {"SHape", "U-shaped", ""}, "First flight start point"},
    {"aHalfLandingsSecondCorner",
     {"SHape", "Multi-landing", "Height", "100000", "Next", "HLanding", "0,0", "2000,0", ""},
     "Flight start point"},
    {"aQuarterLandingsNextFlight",
     {"SHape", "Multi-landing", "Height", "100000", "Next", "QLanding", "0,0", "2000,0", ""},
     "Flight end point"},
    {"aStraightStairAfterAHalfLandingsFirstCorner",
     {"SHape", "Multi-landing", "Height", "100000", "Next", "HLanding", "0,0", "2000,0", "SHape",
      "sTraight", "0,5000", ""},
     "Flight end point"},
};
void PrintTo(const StepPromptCase& c, std::ostream* os)
{
  *os << c.name;
}
class QorStairStepPrompt : public QorStairAddTest,
                           public ::testing::WithParamInterface<StepPromptCase> {};

TEST_P(QorStairStepPrompt, AsksForWhatTheNextPointIs)
{
  QorUiPromptStairCreateEx prompt;
  const std::string said = runPrompt(prompt, GetParam().answers);
  const std::string last = said.substr(said.rfind("asked: "));
  EXPECT_NE(last.find(GetParam().asked), std::string::npos) << said;
}
INSTANTIATE_TEST_SUITE_P(Cases, QorStairStepPrompt, ::testing::ValuesIn(kStepPromptCases),
                         [](const auto& info) { return std::string(info.param.name); });

// One mode for each vertex, the turn chosen when it was picked, and the code expected for the same
// vertex.
struct PathCodesCase {
  const char* name;
  std::vector<int> modes;
  std::vector<std::int32_t> codes;
};

// Needs no drawing, as the function works on the list of modes alone; hence the plain GoogleTest
// base.
class QorStairPathCodesTest : public ::testing::TestWithParam<PathCodesCase> {};

TEST_P(QorStairPathCodesTest, GiveThePathsCodes)
{
  EXPECT_EQ(qorStairPathCodes(GetParam().modes), GetParam().codes);
}

// A pair of 2 and 3, or 4 and 5, is kept only when both corners are there and another vertex
// follows to take the next flight. So {0, 2, 3} gives {1, 1, 1}, and a first corner without its
// second also becomes 1. The final vertex is 1 even when its mode is 2, as in the first case,
// because nothing turns at the end of a path.
const PathCodesCase kPathCodes[] = {
    {"aHalfLandingBetweenTwoFlights", {0, 2, 3, 2}, {1, 2, 3, 1}},
    {"aHalfTurnBetweenTwoFlights", {0, 4, 5, 4}, {1, 4, 5, 1}},
    {"aHalfLandingWhoseSecondCornerIsTheLastVertex", {0, 2, 3}, {1, 1, 1}},
    {"quarterLandingsAndTurnsAreCorners", {0, 0, 1, 0}, {1, 1, 1, 1}},
    {"aFirstCornerWithoutItsSecond", {0, 2, 0, 2, 3, 0}, {1, 1, 1, 2, 3, 1}},
    {"twoLandingsInARow", {0, 2, 3, 2, 3, 2}, {1, 2, 3, 2, 3, 1}},
};

INSTANTIATE_TEST_SUITE_P(Cases, QorStairPathCodesTest, ::testing::ValuesIn(kPathCodes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(QorStairTurnModeTest, TurnTypesAndModesConvertBothWays)
{
  EXPECT_EQ(qorStairTurnModeOf(0), kQorHalfLandingFirst);
  EXPECT_EQ(qorStairTurnModeOf(1), kQorHalfTurnFirst);
  EXPECT_EQ(qorStairTurnModeOf(2), kQorQuarterLanding);
  EXPECT_EQ(qorStairTurnModeOf(3), kQorQuarterTurn);
  // A type outside 0 to 3 falls back to the quarter landing.
  EXPECT_EQ(qorStairTurnModeOf(7), kQorQuarterLanding);
  // The way back is not one to one: both corners of a half landing, modes 2 and 3, give type 0,
  // and both of a half turn, 4 and 5, give type 1. A first corner survives the round trip, while a
  // second corner comes back as the first.
  for (const auto& [mode, type] :
       {std::pair{0, 2}, {1, 3}, {2, 0}, {3, 0}, {4, 1}, {5, 1}, {6, 0}, {9, 2}})
    EXPECT_EQ(qorStairTurnTypeOf(mode), type) << mode;
}

} // namespace
