// QorRailingAddTest.cpp - railings drawn and changed by the railing commands
// as a user answers them: free paths, Undo, Match, the stair attachment,
// the last-used values, conversion, the post commands, reverse, elevate and
// the command group's rows.
#include <algorithm>
#include <cmath>

#include "KyDbPolyline.h"
#include "KyEdCommandStack.h"
#include "KyEdTestInput.h"
#include "KyPiDynamicProperty.h"
#include "QorCommonResources.h"
#include "QorDbMassElem.h"
#include "QorDbRailing.h"
#include "QorDbRailingStyle.h"
#include "QorDbStair.h"
#include "QorEdifexModuleTest.h"
#include "QorEdifexStyles.h"
#include "QorRailingAnchors.h"
#include "QorRailingCommands.h"
#include "QorRegDefs.h"
#include "QorRegistryInfo.h"
#include "QorSpaces.h"
#include "QorUiCmdRailing.h"
#include "QorUiPromptRailingCreateEx.h"

namespace {

// Each test feeds a scripted list of answers to a command through runCommand, then opens the
// railings found in the current space and compares them with values worked out by hand. An empty
// answer stands for Enter: in the free-path scripts the first ends the path and the next ends the
// command. Besides the drawing, commands share their last-used values under the RailingAdd
// registry key, so a second command in one test can rely on answers given to the first. Objects
// are opened through guards, and inner braces close a write guard before the next command runs.
class QorRailingAddTest : public QorEdifexDocumentTest {
protected:
  /// The railings of the current space, in drawing order.
  KyDbObjectIdArray railings() const
  {
    // Tests take back() of this list as the railing made last, so the iteration order matters and
    // must not be sorted away.
    KyDbObjectIdArray found;
    KyDbOpenGuard<KyDbBlockTableRecord> space(drawing()->currentSpaceId(), KyDbOpenMode::eForRead);
    // Opening as QorDbRailing doubles as the type test: a stair, polyline or mass element in the
    // same space gives an empty guard and is skipped.
    for (KyDbIdIterator it = space->newIterator(); !it.done(); it.step())
      if (KyDbOpenGuard<QorDbRailing> railing(it.objectId(), KyDbOpenMode::eForRead); railing)
        found.push_back(it.objectId());
    return found;
  }
  /// The U stair of the example building: flights 1000 wide from
  /// (11000, 3000) north and back down at x 12200.
  KyDbObjectId addUStair()
  {
    // With Center justification the two picked points lie on the flights' middle lines, so a width
    // of 1000 puts the edges at 11000 ± 500 and 12200 ± 500. The picks at x 10500, 11500, 11700
    // and 12700 in the tests below come from this.
    const std::string said = runCommand(
        "-QorStairAdd", {"SHape", "U-shaped", "Height", "3000", "Width", "1000", "Justify",
                         "Center", "Next", "HLanding", "11000,3000", "12200,3000", ""});
    // The first stair found is returned, which is the new one as long as the drawing held no stair
    // before the call.
    KyDbOpenGuard<KyDbBlockTableRecord> space(drawing()->currentSpaceId(), KyDbOpenMode::eForRead);
    for (KyDbIdIterator it = space->newIterator(); !it.done(); it.step())
      if (KyDbOpenGuard<QorDbStair> stair(it.objectId(), KyDbOpenMode::eForRead); stair)
        return it.objectId();
    // ADD_FAILURE records the failure but does not leave the function, so a null id goes back to
    // the caller.
    ADD_FAILURE() << said;
    return {};
  }
  /// A free railing along the points, made directly.
  KyDbObjectId addRailing(const std::vector<KyGePoint2d>& points, int bits = 1 | 4 | 8 | 32)
  {
    // The default bits 1 | 4 | 8 | 32 leave out 2, the guardrail, and 16. The checks here are
    // EXPECT because an ASSERT returns without a value and cannot stand in a function that returns
    // an id.
    auto railing = std::make_unique<QorDbRailing>();
    railing->setDatabaseDefaults(drawing());
    EXPECT_EQ(railing->setPathPoints(points), Kymo::eOk);
    EXPECT_EQ(railing->setComponentFlags(bits), Kymo::eOk);
    return add(std::move(railing));
  }
  /// What the registry of the add commands holds under `name`; -1 for none.
  int storedInt(const char* name) const
  {
    // The fallback of -1 keeps a value that was never written apart from one written as 0, which
    // is how a component switched off is stored.
    const QorRegDefsUi registry(drawing(), qorEdifexApp(), "RailingAdd");
    return registry.registryInfo()->getDword(registry.key(), name, -1, false);
  }
};

TEST_F(QorRailingAddTest, EnterRightAfterTheFirstPointAddsARailingOfTwoPostWidthsAlongX)
{
  // The path gets one point only: the first empty answer comes where a second point was asked for,
  // so the command has to supply the far end itself.
  const std::string said = runCommand("-QorRailingAdd", {"Attach", "None", "300,400", "", ""});
  ASSERT_EQ(railings().size(), 1u) << said;
  KyDbOpenGuard<QorDbRailing> railing(railings()[0], KyDbOpenMode::eForRead);
  const double width = qorRailingMainPostWidth(*railing.get());
  ASSERT_GT(width, 0.0);
  EXPECT_NEAR(railing->pathLength(), 2.0 * width, 1e-9);
  std::vector<KyGePoint3d> points;
  ASSERT_EQ(railing->getPathPoints(points), Kymo::eOk);
  KyGeMatrix3d ecs;
  // Path points are in the railing's own coordinates, so they go through its ecs before being
  // compared with the point typed in the drawing.
  railing->getEcs(ecs);
  const KyGePoint3d start = KyGePoint3d(points.front()).transformBy(ecs);
  const KyGePoint3d end = KyGePoint3d(points.back()).transformBy(ecs);
  EXPECT_NEAR(start.distanceTo({300, 400, 0}), 0.0, 1e-9);
  EXPECT_NEAR(end.distanceTo({300 + 2.0 * width, 400, 0}), 0.0, 1e-9);
  // Its end posts stand half a post in from either end.
  ASSERT_EQ(railing->fixedPostCount(), 2);
  // With width w the path is 2w long, and the post centres fall at w/2 from the start and w/2 from
  // the end, which leaves exactly w between them. The second post is measured from the end, so it
  // would move with that end if the path grew.
  EXPECT_EQ(railing->fixedPostDistance(0), width / 2.0);
  EXPECT_EQ(railing->fixedPostFlags(1), QorRailingFixedPost::kFromEnd);
}

TEST_F(QorRailingAddTest, WithoutAMainPostARailingOfOnePointIsTenUnitsLong)
{
  // Without a main post there is no post width to double, so the length falls back to a fixed 10.
  runCommand("-QorRailingAdd", {"Attach", "None", "Posts", "No", "0,0", "", ""});
  ASSERT_EQ(railings().size(), 1u);
  KyDbOpenGuard<QorDbRailing> railing(railings()[0], KyDbOpenMode::eForRead);
  EXPECT_EQ(railing->mainPost(), nullptr);
  EXPECT_NEAR(railing->pathLength(), 10.0, 1e-9);
}

TEST_F(QorRailingAddTest, ThreeUndosTakeBothVerticesAndThenTheRailingWhoseSettingsComeBack)
{
  // The first railing with a guardrail; the preview then loses it, and the
  // third Undo erases the railing and brings its guardrail back.
  const std::string said =
      runCommand("-QorRailingAdd",
                 {"Attach", "None", "Guardrail", "Yes", "0,0", "1000,0", "", "Guardrail", "No",
                  "0,500", "1000,500", "Undo", "Undo", "Undo", "0,900", "800,900", "", ""});
  // The first two Undos take back 1000,500 and 0,500, and the third removes the railing from 0,0
  // to 1000,0. Only the one from 0,900 to 800,900 is left, and it has the guardrail although the
  // last typed answer was No.
  ASSERT_EQ(railings().size(), 1u) << said;
  KyDbOpenGuard<QorDbRailing> railing(railings()[0], KyDbOpenMode::eForRead);
  EXPECT_TRUE(railing->hasComponent(QorDbRailing::kGuardrailBit)) << said;
  EXPECT_NEAR(railing->pathLength(), 800.0, 1e-9);
}

TEST_F(QorRailingAddTest, MatchCopiesWhatTheAnswerNames)
{
  // The two flags are what the new railing must have after the match, so a false marks a component
  // that was copied as missing from the source.
  struct Case {
    const char* answer;
    bool bottomRail, balusters;
  };
  // The picked railing has neither bottom rail nor balusters; the preview both.
  for (const Case& c : {Case{"Lower", false, true}, Case{"BOttomrail", false, true},
                        Case{"BAlusters", true, false}, Case{"All", false, false}}) {
    SCOPED_TRACE(c.answer);
    // The source lies at y -5000, far from the new railings at y 0, so the pick at 1200,-4975 is
    // 25 from it and nowhere near a railing left by an earlier case.
    const KyDbObjectId source = addRailing({{0, -5000}, {3000, -5000}}, 1 | 8);
    const std::size_t before = railings().size();
    // Both components are switched on by typed answers in each case, so last-used values from the
    // case before cannot decide the result.
    const std::string said =
        runCommand("-QorRailingAdd", {"Attach", "None", "BOttomrail", "Yes", "BAlusters", "Yes",
                                      "Match", "1200,-4975", c.answer, "0,0", "900,0", "", ""});
    ASSERT_EQ(railings().size(), before + 1) << said;
    KyDbOpenGuard<QorDbRailing> made(railings().back(), KyDbOpenMode::eForRead);
    EXPECT_EQ(made->hasComponent(QorDbRailing::kBottomRailBit), c.bottomRail) << said;
    EXPECT_EQ(made->hasComponent(QorDbRailing::kBalusterBit), c.balusters) << said;
    // The source is erased so that the next case, which draws one at the same place, has just one
    // railing under its pick. The temporary guard closes at the end of the statement.
    KyDbOpenGuard<QorDbRailing>(source, KyDbOpenMode::eForWrite)->erase();
  }
}

TEST_F(QorRailingAddTest, AddSelectedTakesThePickedRailingsSettingsAndRemembersNothing)
{
  addRailing({{0, 0}, {3000, 0}}, 1 | 2 | 8);
  const std::string said =
      runCommand("QorRailingAddSelected", {"last", "0,1000", "900,1000", "", ""});
  ASSERT_EQ(railings().size(), 2u) << said;
  KyDbOpenGuard<QorDbRailing> made(railings().back(), KyDbOpenMode::eForRead);
  // The mask keeps the six component bits. The source's 1 | 2 | 8 is 11, while the first-run
  // defaults are 61, so a match can only come from the picked railing. Had the command saved its
  // settings, Guardrail would read 2 below.
  EXPECT_EQ(made->componentFlags() & 63, 1 | 2 | 8) << said;
  EXPECT_NEAR(made->pathLength(), 900.0, 1e-9);
  EXPECT_EQ(storedInt("Guardrail"), -1) << "a command started from a railing writes nothing";
}

TEST_F(QorRailingAddTest, AStyleLockingItsRailsHidesTheirSwitchesThatStillRunWhenTyped)
{
  {
    // The scope closes the style, open for write, before the command needs to read it.
    QorDictRailingStyle styles(drawing());
    ASSERT_TRUE(styles.isValid());
    KyDbOpenGuard<QorDbRailingStyle> style(styles.getStandardRecordId(), KyDbOpenMode::eForWrite);
    ASSERT_EQ(style->setLocked(QorDbRailingStyle::kRailLocations, true), Kymo::eOk);
  }
  const std::string said =
      runCommand("-QorRailingAdd", {"Attach", "None", "BOttomrail", "No", "0,0", "900,0", "", ""});
  // The option list must match in full, brackets included, so a rail keyword added anywhere in it
  // would fail the test. The next check shows that the typed BOttomrail still reached its own
  // question.
  EXPECT_NE(said.find("[Style/Attach/BAlusters/Posts/Match/Undo]"), std::string::npos) << said;
  EXPECT_NE(said.find("Bottom rail? [Yes/No]"), std::string::npos) << said;
}

TEST_F(QorRailingAddTest, SwitchingOffTheGuardrailWhileTheHandrailIsOffKeepsAHandrail)
{
  // The order of answers matters: the handrail may go off while the guardrail is on, and switching
  // the guardrail off then would leave neither, so the handrail comes back.
  runCommand("-QorRailingAdd", {"Attach", "None", "Guardrail", "Yes", "Handrail", "No", "Guardrail",
                                "No", "0,0", "900,0", "", ""});
  ASSERT_EQ(railings().size(), 1u);
  KyDbOpenGuard<QorDbRailing> railing(railings()[0], KyDbOpenMode::eForRead);
  EXPECT_TRUE(railing->hasComponent(QorDbRailing::kHandrailBit));
  EXPECT_FALSE(railing->hasComponent(QorDbRailing::kGuardrailBit));
}

TEST_F(QorRailingAddTest, AFlightPickAttachesToTheNearestFlightAndSide)
{
  const KyDbObjectId stairId = addUStair();
  ASSERT_FALSE(stairId.isNull());
  struct Case {
    const char* name;
    KyGePoint3d pick;
    // Flights count from 0, so the first flight is index 0. A side of -1 means that the side is
    // not checked for that pick.
    int flight, side;
  };
  // Flight 1 spans x 10500 to 11500 going north, flight 2 x 11700 to 12700.
  const Case cases[] = {
      {"first flight's west edge", {10500, 4000, 0}, 0, QorRailingStairAnchorData::kLeft},
      {"first flight's east edge", {11500, 4000, 0}, 0, QorRailingStairAnchorData::kRight},
      {"nearer the second flight", {11620, 4000, 0}, 1, -1},
      {"exactly between the flights", {11600, 4000, 0}, 0, -1},
  };
  KyDbOpenGuard<QorDbStair> stair(stairId, KyDbOpenMode::eForRead);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // At x 11620 the first flight's edge is 120 away and the second's 80, which gives index 1. At
    // 11600 both are 100 away, and the tie goes to the lower index.
    EXPECT_EQ(QorUiPromptRailingCreateEx::nearestFlight(*stair.get(), c.pick), c.flight);
    if (c.side < 0)
      continue;
    KyGeMatrix3d ecs;
    stair->getEcs(ecs);
    // sideOfStair works in the stair's own coordinates, unlike nearestFlight, which is given the
    // pick as it stands in the drawing.
    const KyGePoint3d local = KyGePoint3d(c.pick).transformBy(ecs.inverse());
    EXPECT_EQ(QorUiPromptRailingCreateEx::sideOfStair(*stair.get(), {local.x, local.y}), c.side);
  }
}

TEST_F(QorRailingAddTest, FlightPicksAddRailingsThatRiseWithTheirFlights)
{
  const KyDbObjectId stairId = addUStair();
  // Each flight pick makes its railing at once, without further points, so the Offset typed
  // between the two picks changes the second railing and not the first.
  const std::string said = runCommand(
      "-QorRailingAdd", {"Attach", "Flight", "10500,4000", "Offset", "80", "12700,4000", ""});
  ASSERT_EQ(railings().size(), 2u) << said;
  // The second after Offset; the first at the creation default.
  const int flights[] = {0, 1};
  const double offsets[] = {50.0, 80.0};
  for (std::size_t i = 0; i < 2; ++i) {
    KyDbOpenGuard<QorDbRailing> railing(railings()[i], KyDbOpenMode::eForRead);
    // This is a plain pointer that no guard closes, so each anchor opened this way needs its own
    // close().
    QorDbAnchorRailingToStair* anchor = nullptr;
    ASSERT_EQ(qorOpenAnchorRailingToStair(anchor, railing->anchorId(), KyDbOpenMode::eForRead),
              Kymo::eOk)
        << said;
    EXPECT_EQ(anchor->stairId(), stairId);
    EXPECT_EQ(anchor->flightIndex(), flights[i]);
    EXPECT_EQ(anchor->sideOffset(), offsets[i]);
    anchor->close();
    // Its vertices climb the flight's nosings.
    const std::vector<double>& heights = railing->vertexElevations();
    // Both railings must end higher than they start, although the second flight runs the opposite
    // way in plan: a path follows the climb and not a compass direction.
    ASSERT_FALSE(heights.empty());
    EXPECT_GT(heights.back(), heights.front());
  }
  // Automatic placement fits the rails to the side: the first on the stair's left.
  KyDbOpenGuard<QorDbRailing> first(railings()[0], KyDbOpenMode::eForRead);
  EXPECT_EQ(first->guardrailPlacement(), QorRailingData::kByOffset);
}

// The example building's four stair railings, attached by Flight picks on
// the flights' edges, stand where the retired stand-in command put them
// from its answers (flight, side, offset 50): the same stair, flight, side
// and offset, style and layer, the path along the same edge at the same
// heights. What differs comes from the creation defaults and the fitting
// to the post width: the path starts half a main post in.
TEST_F(QorRailingAddTest, TheExampleBuildingsStairRailingsAreTheOnesItsStandInMade)
{
  const KyDbObjectId stairId = addUStair();
  const std::string said =
      runCommand("-QorRailingAdd",
                 {"Attach", "Flight", "10500,4000", "11500,4000", "11700,4000", "12700,4000", ""});
  const KyDbObjectIdArray made = railings();
  ASSERT_EQ(made.size(), 4u) << said;
  struct StandIn {
    int flight, side;
  };
  // Sides are seen in the direction of climbing. On the first flight, going north, left is the
  // west edge at 10500; on the second, coming back, left is the east edge at 12700. The order
  // follows the four picks above.
  const StandIn answers[] = {{0, QorRailingStairAnchorData::kLeft},
                             {0, QorRailingStairAnchorData::kRight},
                             {1, QorRailingStairAnchorData::kRight},
                             {1, QorRailingStairAnchorData::kLeft}};
  for (std::size_t i = 0; i < made.size(); ++i) {
    SCOPED_TRACE(i);
    auto standIn = std::make_unique<QorDbRailing>();
    standIn->setDatabaseDefaults(drawing());
    QorDictRailingStyle styles(drawing());
    ASSERT_TRUE(styles.isValid());
    ASSERT_EQ(standIn->setStyleId(styles.getStandardRecordId()), Kymo::eOk);
    auto anchor = std::make_unique<QorDbAnchorRailingToStair>();
    ASSERT_EQ(anchor->setStair(stairId), Kymo::eOk);
    ASSERT_EQ(anchor->setFlightIndex(answers[i].flight), Kymo::eOk);
    ASSERT_EQ(anchor->setSide(answers[i].side), Kymo::eOk);
    ASSERT_EQ(anchor->setOffsets(50.0, 0.0, 0.0), Kymo::eOk);
    // The anchor moves into the railing here and the local pointer is empty afterwards, so all its
    // values must be set before this line.
    ASSERT_EQ(standIn->setAnchor(std::move(anchor)), Kymo::eOk);
    // The path is worked out from the stair here, and the lengths and end points compared below
    // depend on it.
    ASSERT_EQ(standIn->recompute(), Kymo::eOk);
    const KyDbObjectId standInId = add(std::move(standIn));
    KyDbOpenGuard<QorDbRailing> ours(made[i], KyDbOpenMode::eForRead);
    KyDbOpenGuard<QorDbRailing> theirs(standInId, KyDbOpenMode::eForRead);
    EXPECT_EQ(ours->styleId(), theirs->styleId());
    EXPECT_EQ(ours->layerId(), theirs->layerId());
    QorDbAnchorRailingToStair *a = nullptr, *b = nullptr;
    ASSERT_EQ(qorOpenAnchorRailingToStair(a, ours->anchorId(), KyDbOpenMode::eForRead), Kymo::eOk);
    ASSERT_EQ(qorOpenAnchorRailingToStair(b, theirs->anchorId(), KyDbOpenMode::eForRead),
              Kymo::eOk);
    EXPECT_EQ(a->stairId(), b->stairId());
    EXPECT_EQ(a->flightIndex(), b->flightIndex());
    EXPECT_EQ(a->side(), b->side());
    EXPECT_EQ(a->sideOffset(), b->sideOffset());
    const double inset = qorRailingMainPostWidth(*ours.get()) / 2.0;
    EXPECT_EQ(a->startOffset(), inset);
    a->close();
    b->close();
    // The same edge, the stand-in's a half post longer at the start.
    EXPECT_NEAR(theirs->pathLength() - ours->pathLength(), inset, 1e-6);
    KyGePoint3d end, theirEnd;
    ASSERT_EQ(ours->getPointAtDistance(ours->pathLength(), end), Kymo::eOk);
    ASSERT_EQ(theirs->getPointAtDistance(theirs->pathLength(), theirEnd), Kymo::eOk);
    EXPECT_NEAR(end.distanceTo(theirEnd), 0.0, 1e-6);
  }
}

// The last-used values put the prompt on a whole stair without automatic
// placement: a pick on the stair, then two points give the railing's ends.
TEST_F(QorRailingAddTest, OnAStairWithoutAutomaticPlacementTwoPointsGiveTheEnds)
{
  addUStair();
  {
    // The values are stored before the command starts, which is why the script below has no Attach
    // answer and its first point is already the pick on the stair.
    const QorRegDefsUi registry(drawing(), qorEdifexApp(), "RailingAdd");
    registry.setInt("AttachedTo", kQorRailingOnStair);
    registry.setInt("Automatic", 0);
  }
  const std::string said =
      runCommand("-QorRailingAdd", {"10500,4000", "10500,3500", "10500,4500", ""});
  ASSERT_EQ(railings().size(), 1u) << said;
  KyDbOpenGuard<QorDbRailing> railing(railings()[0], KyDbOpenMode::eForRead);
  QorDbAnchorRailingToStair* anchor = nullptr;
  ASSERT_EQ(qorOpenAnchorRailingToStair(anchor, railing->anchorId(), KyDbOpenMode::eForRead),
            Kymo::eOk);
  EXPECT_EQ(anchor->flightIndex(), QorRailingStairAnchorData::kWholeStair);
  EXPECT_FALSE(anchor->automaticPlacement());
  // The stair begins at y 3000, so the first end at y 3500 is 500 along it, and the ends at 3500
  // and 4500 give the length of 1000.
  EXPECT_NEAR(anchor->startOffset(), 500.0, 1e-6);
  anchor->close();
  EXPECT_NEAR(railing->pathLength(), 1000.0, 1e-6) << said;
}

TEST_F(QorRailingAddTest, TheAttachValuesAreCreationPropertiesEachSettingsObjectKeepsItsOwn)
{
  // The result expected from setting the value is part of the case: attach mode 2 is accepted and
  // 3 is refused.
  struct Case {
    DISPID id;
    double value;
    HRESULT want;
  };
  for (const Case& c :
       {Case{kQorRailingAttachMode, 2.0, S_OK}, Case{kQorRailingAttachMode, 3.0, E_INVALIDARG},
        Case{kQorRailingStairOffset, 75.0, S_OK}, Case{kQorRailingAutomaticPlacement, 0.0, S_OK}}) {
    SCOPED_TRACE(c.id);
    CComPtr<IQorCommonResourcesService> resources;
    ASSERT_TRUE(qorGetCommonResources(resources, true));
    CComPtr<IUnknown> handler;
    ASSERT_EQ(resources->getPropertyHandler(CComBSTR::fromUtf8("QorDbRailing"), c.id, &handler),
              S_OK);
    CComPtr<IDynamicProperty2> property = kyComQuery<IDynamicProperty2>(handler);
    ASSERT_TRUE(property);
    // One property handler serves both settings objects, so a value kept in the handler instead of
    // the object would show up in the second one.
    auto first = CComObject<QorRailingCreateSettings>::create();
    auto second = CComObject<QorRailingCreateSettings>::create();
    CComVariant before;
    // The value is read from the untouched object before the change. Both objects are new and
    // start alike, so it also serves as the value the first must still have after a refusal.
    ASSERT_EQ(property->GetCurrentValueData(second->GetUnknown(), &before), S_OK);
    EXPECT_EQ(property->SetCurrentValueData(first->GetUnknown(), CComVariant(c.value)), c.want);
    CComVariant got, other;
    ASSERT_EQ(property->GetCurrentValueData(first->GetUnknown(), &got), S_OK);
    ASSERT_EQ(property->GetCurrentValueData(second->GetUnknown(), &other), S_OK);
    // The properties may come back as different variant types, and dblVal may be read only once
    // the variant holds a double.
    ASSERT_EQ(got.ChangeType(VT_R8), S_OK);
    ASSERT_EQ(other.ChangeType(VT_R8), S_OK);
    ASSERT_EQ(before.ChangeType(VT_R8), S_OK);
    EXPECT_EQ(other.dblVal, before.dblVal) << "the other settings object keeps its own";
    if (c.want == S_OK)
      EXPECT_EQ(got.dblVal, c.value);
    else
      EXPECT_EQ(got.dblVal, before.dblVal);
  }
}

TEST_F(QorRailingAddTest, FirstRunDefaultsOfAMetricDrawingAndOnlyChangedValuesAreWritten)
{
  runCommand("-QorRailingAdd", {"Attach", "None", "0,0", "2000,0", "", ""});
  ASSERT_EQ(railings().size(), 1u);
  {
    KyDbOpenGuard<QorDbRailing> railing(railings()[0], KyDbOpenMode::eForRead);
    // The bits add up to 61, which is all six components except the guardrail, bit 2.
    EXPECT_EQ(railing->componentFlags() & 63, 1 | 4 | 8 | 16 | 32);
    EXPECT_EQ(railing->guardrailOffset(), 50.0);
    EXPECT_EQ(railing->handrailOffset(), 70.0);
    EXPECT_EQ(railing->postSpacing(), 1500.0);
    EXPECT_EQ(railing->balusterSpacing(), 120.0);
    ASSERT_NE(railing->mainPost(), nullptr);
    EXPECT_EQ(railing->mainPost()->topExtension(), 150.0);
  }
  // A 0 here, and not -1, shows that the first command did write the value, as switched off.
  EXPECT_EQ(storedInt("Guardrail"), 0);
  // The guardrail switched on is written as its bit; nothing unchanged is.
  runCommand("-QorRailingAdd", {"Guardrail", "Yes", "0,500", "2000,500", "", ""});
  // The second command was given no Attach answer and went on with None from the first. The stored
  // value is the component's bit, 2, and not a plain 1 for yes.
  EXPECT_EQ(storedInt("Guardrail"), 2);
  EXPECT_EQ(storedInt("Handrail"), 1);
}

TEST_F(QorRailingAddTest, RemoveOrHideNextToAPlacedPostSaysSoAndChangesNothing)
{
  // Posts at 0, 1200, 2400, 3600 and 4800 from the spacing; fixed ones at 600 and 4800.
  const KyDbObjectId id = addRailing({{0, 0}, {4800, 0}});
  {
    // The guard must close before the commands below, which have to open the same railing to
    // change it.
    KyDbOpenGuard<QorDbRailing> railing(id, KyDbOpenMode::eForWrite);
    ASSERT_EQ(railing->setPostSpacing(1200.0), Kymo::eOk);
    ASSERT_EQ(railing->addFixedPost(600.0, 0), Kymo::eOk);
  }
  struct Case {
    const char* command;
    const char* said;
  };
  // The two texts tell the refusals apart, since neither contains the other: the remove text has
  // its full stop right after "stays".
  for (const Case& c :
       {Case{"QorRailingPostRemove", "it stays."}, Case{"QorRailingPostHide", "it stays shown."}}) {
    SCOPED_TRACE(c.command);
    // Next to the placed post at 1200; the fixed one at 600 is farther.
    const std::string said = runCommand(c.command, {"1150,0", ""});
    EXPECT_NE(said.find(c.said), std::string::npos) << said;
    KyDbOpenGuard<QorDbRailing> railing(id, KyDbOpenMode::eForRead);
    EXPECT_EQ(railing->fixedPostCount(), 1);
    EXPECT_FALSE(railing->isFixedPostHidden(0));
  }
  // The pick at 610 is 10 from the fixed post and 590 from the spaced one at 1200, so this time
  // the fixed post is meant.
  runCommand("QorRailingPostHide", {"610,0", ""});
  {
    KyDbOpenGuard<QorDbRailing> railing(id, KyDbOpenMode::eForRead);
    EXPECT_TRUE(railing->isFixedPostHidden(0));
  }
  // The pick at 2000 is nearer to the spaced posts at 1200 and 2400 than to the hidden one at 600,
  // yet the hidden one comes back, so showing does not stop at the nearest visible post.
  runCommand("QorRailingPostShow", {"2000,0", ""});
  {
    KyDbOpenGuard<QorDbRailing> railing(id, KyDbOpenMode::eForRead);
    EXPECT_FALSE(railing->isFixedPostHidden(0));
  }
  runCommand("QorRailingPostRemove", {"590,0", ""});
  KyDbOpenGuard<QorDbRailing> railing(id, KyDbOpenMode::eForRead);
  EXPECT_EQ(railing->fixedPostCount(), 0);
}

TEST_F(QorRailingAddTest, RemoveOrHideOnARailingWithoutPostsSaysThereIsNoPost)
{
  // Rails without main posts: the spacing keeps places for posts, none is drawn.
  addRailing({{0, 0}, {4800, 0}}, 1);
  for (const char* command : {"QorRailingPostRemove", "QorRailingPostHide"}) {
    SCOPED_TRACE(command);
    const std::string said = runCommand(command, {"1200,20", ""});
    EXPECT_NE(said.find("The railing has no post there."), std::string::npos) << said;
    // The refusal for posts set by the spacing must not appear, because with main posts switched
    // off there is no such post to speak of.
    EXPECT_EQ(said.find("placed itself"), std::string::npos) << said;
  }
}

TEST_F(QorRailingAddTest, PostAddPutsThePostOnTheNearestSelectedRailing)
{
  // The farther railing is added first, so picking simply the first of the selection would fail.
  // The pick at 500,100 is 900 from it and 100 from the other.
  const KyDbObjectId far = addRailing({{0, 1000}, {5000, 1000}});
  const KyDbObjectId near = addRailing({{0, 0}, {5000, 0}});
  const std::string said = runCommand("QorRailingPostAdd", {"all", "", "500,100", ""});
  KyDbOpenGuard<QorDbRailing> farRailing(far, KyDbOpenMode::eForRead);
  KyDbOpenGuard<QorDbRailing> nearRailing(near, KyDbOpenMode::eForRead);
  EXPECT_EQ(farRailing->fixedPostCount(), 0) << said;
  ASSERT_EQ(nearRailing->fixedPostCount(), 1) << said;
  // The post sits at the foot of the pick on the path: the x of 500 becomes the position and the
  // 100 to the side is dropped.
  EXPECT_NEAR(nearRailing->fixedPostPosition(0), 500.0, 1e-9);
}

TEST_F(QorRailingAddTest, AReversedRailingKeepsEachHeightWhereItStands)
{
  const KyDbObjectId id = addRailing({{0, 0}, {2000, 0}, {5000, 0}});
  {
    KyDbOpenGuard<QorDbRailing> railing(id, KyDbOpenMode::eForWrite);
    // There is one elevation for each vertex, in path order. Reversing must turn this list round
    // together with the points, or the vertex at x 5000 would drop from 500 to 0.
    ASSERT_EQ(railing->setVertexElevations({0.0, 200.0, 500.0}), Kymo::eOk);
  }
  ASSERT_EQ(qorReverseRailing(id), Kymo::eOk);
  KyDbOpenGuard<QorDbRailing> railing(id, KyDbOpenMode::eForRead);
  std::vector<KyGePoint3d> path;
  ASSERT_EQ(railing->getPathPoints(path), Kymo::eOk);
  ASSERT_EQ(path.size(), 3u);
  EXPECT_NEAR(path[0].distanceTo({5000, 0, 500}), 0.0, 1e-9);
  EXPECT_NEAR(path[1].distanceTo({2000, 0, 200}), 0.0, 1e-9);
  EXPECT_NEAR(path[2].distanceTo({0, 0, 0}), 0.0, 1e-9);
}

TEST_F(QorRailingAddTest, ReversingTwiceGivesTheRailingBackAndKeepsItsPostsOnTheGround)
{
  const KyDbObjectId id = addRailing({{0, 0}, {3000, 0}, {3000, 2000}});
  {
    KyDbOpenGuard<QorDbRailing> railing(id, KyDbOpenMode::eForWrite);
    // The posts stand at the start, at the end and 700 from the start of a path 5000 long. After
    // one reversal the last of them is 4300 from the new start, though its place on the ground is
    // the same.
    ASSERT_EQ(railing->addFixedPost(0.0, 0, false), Kymo::eOk);
    ASSERT_EQ(railing->addFixedPost(0.0, QorRailingFixedPost::kFromEnd, false), Kymo::eOk);
    ASSERT_EQ(railing->addFixedPost(700.0, 0), Kymo::eOk);
  }
  const auto postPoints = [&] {
    KyDbOpenGuard<QorDbRailing> railing(id, KyDbOpenMode::eForRead);
    std::vector<KyGePoint3d> points(std::size_t(railing->fixedPostCount()));
    for (int i = 0; i < railing->fixedPostCount(); ++i)
      railing->getFixedPostPoint(i, points[std::size_t(i)]);
    // Posts are compared by place and not by index, as a reversal may list them in another order.
    // The three have different x values (0, 700 and 3000), so rounding cannot swap them in the
    // sort.
    std::sort(points.begin(), points.end(),
              [](const auto& a, const auto& b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
    return points;
  };
  const std::vector<KyGePoint3d> before = postPoints();
  ASSERT_EQ(qorReverseRailing(id), Kymo::eOk);
  const std::vector<KyGePoint3d> reversed = postPoints();
  ASSERT_EQ(reversed.size(), before.size());
  for (std::size_t i = 0; i < before.size(); ++i)
    EXPECT_NEAR(reversed[i].distanceTo(before[i]), 0.0, 1e-9) << i;
  ASSERT_EQ(qorReverseRailing(id), Kymo::eOk);
  KyDbOpenGuard<QorDbRailing> railing(id, KyDbOpenMode::eForRead);
  std::vector<KyGePoint3d> path;
  railing->getPathPoints(path);
  ASSERT_EQ(path.size(), 3u);
  EXPECT_NEAR(path.front().distanceTo({0, 0, 0}), 0.0, 1e-9);
  // After the second reversal the indexes are checked as well: post 0 is measured from the start
  // again, and post 2 is back at its distance of 700.
  EXPECT_EQ(railing->fixedPostFlags(0) & QorRailingFixedPost::kFromEnd, 0);
  EXPECT_EQ(railing->fixedPostDistance(2), 700.0);
}

TEST_F(QorRailingAddTest, ConvertMakesARailingAPolylineWithTwoEndPostsAndCornerPosts)
{
  for (const char* erase : {"No", "Yes"}) {
    SCOPED_TRACE(erase);
    auto polyline = std::make_unique<KyDbPolyline>();
    polyline->addVertexAt(0, {0, 0});
    polyline->addVertexAt(1, {2000, 0});
    polyline->addVertexAt(2, {2000, 1000});
    polyline->setClosed(true);
    // The polyline is added after the railing of the previous round, so "last" in the command
    // picks it and not that railing.
    const KyDbObjectId source = add(std::move(polyline));
    const std::size_t before = railings().size();
    const std::string said = runCommand("-QorRailingConvert", {"last", "", erase});
    ASSERT_EQ(railings().size(), before + 1) << said;
    KyDbOpenGuard<QorDbRailing> railing(railings().back(), KyDbOpenMode::eForRead);
    ASSERT_TRUE(railing) << said;
    // Its closing segment too.
    EXPECT_NEAR(railing->pathLength(), 3000.0 + std::hypot(2000.0, 1000.0), 1e-6);
    // The corners get no fixed posts of their own. Only the two ends are fixed, and the posts at
    // the corners come from the component bit checked below.
    EXPECT_EQ(railing->fixedPostCount(), 2);
    EXPECT_EQ(railing->fixedPostFlags(1), QorRailingFixedPost::kFromEnd);
    EXPECT_TRUE(railing->hasComponent(QorDbRailing::kCornerPostBit));
    KyDbOpenGuard<KyDbPolyline> kept(source, KyDbOpenMode::eForRead);
    // Opening an erased object fails, so the guard's status tells whether the polyline outlived
    // the command.
    EXPECT_EQ(kept.status() == Kymo::eOk, std::string(erase) == "No");
  }
}

TEST_F(QorRailingAddTest, ElevateAndAnchorToObjectsEachOfferTheirOwnLastAnswers)
{
  // The mass element comes first, so that "last" in the answers means the railing and "all" brings
  // in the element.
  add(std::make_unique<QorDbMassElem>());
  const KyDbObjectId id = addRailing({{0, 0}, {3000, 0}});
  // Flags 6 or 7, with 0x10 after a yes: the railing then keeps to the
  // objects through an anchor, following their surface with 7.
  const auto keptTo = [&](bool& followsSurface) {
    KyDbOpenGuard<QorDbRailing> railing(id, KyDbOpenMode::eForRead);
    KyDbOpenGuard<QorDbAnchorRailingToObjects> anchor(railing->anchorId(), KyDbOpenMode::eForRead);
    if (!anchor)
      return false;
    followsSurface = !anchor->atPostLocationsOnly();
    return anchor->option();
  };
  const std::deque<std::string> select = {"last", "all", ""};
  // The answers are a copy added after the fixed selection, so each call starts with the same
  // railing and objects and differs only in its two replies.
  const auto elevate = [&](std::deque<std::string> answers) {
    std::deque<std::string> all = select;
    all.insert(all.end(), answers.begin(), answers.end());
    return runCommand("QorRailingElevate", all);
  };
  // The answers are kept for the process: each pair starts from answers of
  // this test's own (the first defaults are a kymo script's to see).
  runCommand("QorRailingAnchorToObjects", {"last", "all", "", "No", "Atpostlocationsonly"});
  std::string said = elevate({"No", "Atpostlocationsonly"});
  bool followsSurface = false;
  EXPECT_FALSE(keptTo(followsSurface)) << said;
  elevate({"Yes", "Followsurface"});
  EXPECT_TRUE(keptTo(followsSurface));
  EXPECT_TRUE(followsSurface);
  // Two empty answers take the defaults offered, which must be the Yes and Followsurface just
  // given to this command.
  said = elevate({"", ""});
  EXPECT_NE(said.find("[Yes/No] <Yes>"), std::string::npos) << said;
  EXPECT_NE(said.find("<Followsurface>"), std::string::npos) << said;
  // The anchor command keeps a pair of its own.
  said = runCommand("QorRailingAnchorToObjects", {"last", "all", "", "", ""});
  EXPECT_NE(said.find("[Yes/No] <No>"), std::string::npos) << said;
  EXPECT_NE(said.find("<Atpostlocationsonly>"), std::string::npos) << said;
}

TEST_F(QorRailingAddTest, TheGroupRegistersItsRowsAndItsMenuItemsSendTheirCommands)
{
  // The rows come from the group's own table, so a row added there is checked for registration
  // without a change to this test.
  for (const QorOpeningCommandRow& row : QorUiCmdRailing::commands())
    EXPECT_NE(command(row.globalName), nullptr) << row.globalName;
  QorUiCmdRailing group;
  group.setApplication(qorEdifexApp());
  EXPECT_EQ(group.getContextMenu(QorDbStair::desc(), {}), nullptr);
  const std::unique_ptr<QorUiMenu> menu = group.getContextMenu(QorDbRailing::desc(), {});
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->items()[1].data, 12u) << "add selected goes with the commands that copy";
  for (const auto& [item, sent] : {std::pair{1023u, "QorRailingAdd"},
                                   {2567u, "QorRailingAddSelected"},
                                   {2559u, "QorRailingPostAdd"},
                                   {2570u, "QorRailingReverse"},
                                   {2568u, "QorRailingAnchorToStair"},
                                   {1025u, "-QorRailingModify"},
                                   {1026u, "QorRailingProps"}}) {
    SCOPED_TRACE(item);
    ASSERT_TRUE(group.onContextMenuCommand(item));
    // A menu item queues the command's text on the document and does not run it; the newline acts
    // as Enter. Taking the text also empties the queue, so the next item is compared with its own
    // text alone.
    EXPECT_EQ(mDocument->takeQueuedText(), std::string(sent) + "\n");
  }
  EXPECT_FALSE(group.onContextMenuCommand(9999)) << "an item of no command";
}

TEST_F(QorRailingAddTest, TheRailingCommandAsksAgainAfterEachCommandUntilEnter)
{
  // After the first Add, one empty answer ends the path and one ends the adding, and the railing
  // prompt asks again. The second Add needs no Attach, as None is the last-used value, and the
  // final empty answer leaves the prompt.
  const std::string said = runCommand("QorRailing", {"Add", "Attach", "None", "0,0", "900,0", "",
                                                     "", "Add", "0,500", "900,500", "", "", ""});
  EXPECT_EQ(railings().size(), 2u) << said;
  EXPECT_NE(said.find("Railing command [Add/Convert/PRoperties/POsts]"), std::string::npos) << said;
  // Accepted though not listed.
  const std::string hardwired = runCommand("QorRailing", {"Hardwire", ""});
  EXPECT_EQ(hardwired.find("Invalid"), std::string::npos) << hardwired;
  QorDictRailingStyle styles(drawing());
  EXPECT_TRUE(styles.isValid());
  EXPECT_FALSE(styles.getStandardRecordId().isNull());
}

TEST_F(QorRailingAddTest, ASampleRailingIsThreeHandrailHeightsLongWithItsThreeRails)
{
  QorUiCmdRailing group;
  // The sample lives on the stack and is never added to a drawing, so approveObject has to give it
  // a path and rails without one.
  QorDbRailing railing;
  ASSERT_EQ(railing.setComponentFlags(QorDbRailing::kHandrailBit), Kymo::eOk);
  ASSERT_EQ(group.approveObject(&railing), 0);
  EXPECT_NEAR(railing.pathLength(), 3.0 * railing.handrailHeight(), 1e-9);
  // Only the handrail was set before the call, so the other two of the three low bits were
  // switched on by approveObject.
  EXPECT_EQ(railing.componentFlags() & 7, 7);
  QorDbStair stair;
  // A railing is answered with 0, while an object of another class gets 3.
  EXPECT_EQ(group.approveObject(&stair), 3);
}

} // namespace
