// QorGripDimensionTest.cpp - the grips of a placed dimension group as the
// grip framework drives them: the edit-override state and its kept values,
// how a grip is set up from the frame, a click switching modes, each drag,
// and which grips each factory makes where.
#include <memory>
#include <string>
#include <vector>

#include "KyApDocManager.h"
#include "KyDbLine.h"
#include "KyRxClass.h"
#include "QorDbDimensionGroup.h"
#include "QorDbDimensionStyle.h"
#include "QorDbDispPropsDimGroup.h"
#include "QorDimGroupGripTest.h"
#include "QorGripFactoryDimension.h"
#include "QorGripManager.h"
#include "QorSpaces.h"
#include "QorUiCmdDimension.h"

namespace {

/// The library's grip offset factor times the grip size.
constexpr double kGripOffset = 15.0;

// Fixture for tests that need the edit-override state on a group or the chain offsets it draws
// with. Those two can differ: the state keeps the values a drag starts from, while the offsets
// come from the display properties a drag writes to. A test thus sets the first through
// enterOverrides, drags a grip, and reads the second through chainOffsets.
class QorGripDimensionTest : public QorDimGroupGripTest {
protected:
  // Puts a new override state on the group and returns it as the manager now holds it; the manager
  // owns it, so the pointer is good only until the state is removed. Without values the state
  // starts with an empty list.
  static QorEditStateGripDimensionEditOverride* enterOverrides(KyDbObjectId id,
                                                               std::vector<double> values = {})
  {
    auto state = std::make_unique<QorEditStateGripDimensionEditOverride>();
    state->setValues(values);
    EXPECT_EQ(QorEditStateManager::instance().attach(id, std::move(state)), Kymo::eOk);
    return qorEditOverrideStateOf(id);
  }
  // Reads the offsets the group would draw with, one for each chain, and not those kept in the
  // edit state. A chain without an override answers with its default of 500.
  static std::vector<double> chainOffsets(KyDbObjectId id)
  {
    KyDbOpenGuard<QorDbDimensionGroup> group(id, KyDbOpenMode::eForRead);
    std::vector<double> offsets;
    for (const QorDimChainProps& chain : qorDimGroupDispData(*group).chains)
      offsets.push_back(chain.offset);
    return offsets;
  }
};

struct KeptValueCase {
  const char* name;
  std::vector<double> values;
  int chain;
};
// Both edges of the valid range, 0 to count - 1: for two values -1 and 2 lie just outside, and for
// an empty list already 0 does.
const KeptValueCase kOutsideCases[] = {
    {"NegativeIndex", {5.0, 6.0}, -1},
    {"IndexOfTheCount", {5.0, 6.0}, 2},
    {"EmptyList", {}, 0},
};

TEST_F(QorGripDimensionTest, AnIndexOutsideTheKeptValuesLeavesTheAnswerAlone)
{
  for (const KeptValueCase& c : kOutsideCases) {
    SCOPED_TRACE(c.name);
    QorEditStateGripDimensionEditOverride state;
    state.setValues(c.values);
    // A value found in none of the lists, so that a write to it on a failed call would show.
    double out = 42.0;
    EXPECT_EQ(state.value(c.chain, out), Kymo::eInvalidIndex);
    EXPECT_EQ(out, 42.0);
  }
  QorEditStateGripDimensionEditOverride state;
  state.setValues({5.0, 6.0});
  double out = 0.0;
  EXPECT_EQ(state.value(1, out), Kymo::eOk);
  EXPECT_EQ(out, 6.0);
  // Setting values replaces the whole list: index 0, which held 5.0 a moment ago, is now outside
  // it.
  state.setValues({});
  EXPECT_EQ(state.value(0, out), Kymo::eInvalidIndex);
}

// The chain grip stands for those that move across the dimension line, the text grip for those
// that move freely. Only the axes differ; both keep the point they were given.
TEST_F(QorGripDimensionTest, GripsAcrossTheLineTurnAQuarterAndOthersTakeTheFramesAxes)
{
  QorDimGripFrame frame(nullptr);
  QorGripDimensionChain chain(nullptr, nullptr, 0);
  ASSERT_EQ(chain.setUp(frame, {1, 2, 0}), Kymo::eOk);
  // Turned a quarter clockwise, X points down and Y to the right, which is where X pointed before.
  EXPECT_TRUE(chain.xAxis().isEqualTo({0, -1, 0})) << chain.xAxis().x << "," << chain.xAxis().y;
  EXPECT_TRUE(chain.yAxis().isEqualTo({1, 0, 0}));
  EXPECT_TRUE(chain.gripPoint().isEqualTo({1, 2, 0}));
  QorGripDimensionText text(nullptr, nullptr, 0);
  ASSERT_EQ(text.setUp(frame, {1, 2, 0}), Kymo::eOk);
  EXPECT_TRUE(text.xAxis().isEqualTo({1, 0, 0}));
  EXPECT_TRUE(text.yAxis().isEqualTo({0, 1, 0}));
  EXPECT_NE(chain.constraint(), nullptr);
  EXPECT_NE(text.constraint(), nullptr);
}

/// A grip for which no constraint can be made.
class UnconstrainedGrip : public QorGripDimensionLocation {
public:
  // setUp asks for the constraint through this method, so a null here is enough to take it down
  // its failure path.
  std::unique_ptr<QorGripConstraint> createConstraint(const QorDimGripFrame&) override
  {
    return nullptr;
  }
};

TEST_F(QorGripDimensionTest, AGripWithoutConstraintKeepsItsPointAndAxesAndSaysSo)
{
  QorDimGripFrame frame(nullptr);
  UnconstrainedGrip grip;
  // The failure is reported, yet the point and the turned axes checked below are set all the same,
  // so such a grip can still be placed and drawn.
  EXPECT_EQ(grip.setUp(frame, {4, 5, 0}), Kymo::eHostCallFailed);
  EXPECT_TRUE(grip.gripPoint().isEqualTo({4, 5, 0}));
  EXPECT_TRUE(grip.xAxis().isEqualTo({0, -1, 0}));
  EXPECT_EQ(grip.constraint(), nullptr);
}

TEST_F(QorGripDimensionTest, TwoClicksOnTheEditInPlaceGripEnterAndLeaveTheOverrides)
{
  const KyDbObjectId id = addGroup();
  KyDbOpenGuard<KyDbEntity> group(id, KyDbOpenMode::eForRead);
  QorGripDimensionEditInPlace grip(nullptr, group.get());
  // Closed before the clicks, so the grip has to do its work without relying on the open entity it
  // was built from.
  group.close();
  EXPECT_EQ(std::string(grip.toolTip(nullptr)), "Edit overrides");
  EXPECT_EQ(grip.hotGrip(0), Kymo::eHandledGripClick);
  EXPECT_NE(qorEditOverrideStateOf(id), nullptr);
  // The tool tip changes on the same grip object, so it is worked out from the group's state each
  // time it is asked for and not fixed when the grip is built.
  EXPECT_EQ(std::string(grip.toolTip(nullptr)), "Back to moving the group");
  EXPECT_EQ(grip.hotGrip(0), Kymo::eHandledGripClick);
  // The second click leaves the group with no state whatever, not with the pick state.
  EXPECT_EQ(QorEditStateManager::instance().stateFor(id), nullptr);
  EXPECT_EQ(std::string(grip.toolTip(nullptr)), "Edit overrides");
}

// A click takes off the state it finds and enters the overrides only when there is none. Here the
// pick state is on the group, so after one click nothing is attached, and a further click would be
// needed for the overrides.
TEST_F(QorGripDimensionTest, AClickOnAGroupInAnotherStateTakesItAwayWithoutOverrides)
{
  const KyDbObjectId id = addGroup();
  ASSERT_EQ(QorEditStateManager::instance().attach(id, std::make_unique<QorEditStateGripPick>()),
            Kymo::eOk);
  EXPECT_EQ(qorEditOverrideStateOf(id), nullptr);
  KyDbOpenGuard<KyDbEntity> group(id, KyDbOpenMode::eForRead);
  QorGripDimensionEditInPlace grip(nullptr, group.get());
  group.close();
  EXPECT_EQ(std::string(grip.toolTip(nullptr)), "Edit overrides");
  EXPECT_EQ(grip.hotGrip(0), Kymo::eHandledGripClick);
  EXPECT_EQ(QorEditStateManager::instance().stateFor(id), nullptr);
}

TEST_F(QorGripDimensionTest, TheLocationGripMovesTheGroupByTheWholeDrag)
{
  const KyDbObjectId id = addGroup();
  QorGripDimensionLocation grip;
  EXPECT_EQ(drag(grip, id, {1, 2, 0}), Kymo::eOk);
  // The offset is added to the location: (0,-1000,0) and (1,2,0) give (1,-998,0).
  EXPECT_TRUE(locationOf(id).isEqualTo({1, -998, 0}));
  // A zero drag succeeds and leaves the group where the last one put it; it does not take it back
  // to where it was first.
  EXPECT_EQ(drag(grip, id, {0, 0, 0}), Kymo::eOk);
  EXPECT_TRUE(locationOf(id).isEqualTo({1, -998, 0}));
  KyDbLine line({0, 0, 0}, {1, 0, 0});
  EXPECT_EQ(grip.applyGripMove(&line, {1, 0, 0}), Kymo::eWrongObjectType);
}

TEST_F(QorGripDimensionTest, EachGripClassKeepsOneGripDataShownWhereTheGroupDrawsInPlan)
{
  // Filled by push_back in a lambda, because an initializer list would have to copy the unique
  // pointers.
  const std::vector<std::unique_ptr<QorGrip>> grips = [] {
    std::vector<std::unique_ptr<QorGrip>> made;
    made.push_back(std::make_unique<QorGripDimensionEditInPlace>());
    made.push_back(std::make_unique<QorGripDimensionLocation>());
    made.push_back(std::make_unique<QorGripDimensionChain>());
    made.push_back(std::make_unique<QorGripDimensionExtensionLine>());
    made.push_back(std::make_unique<QorGripDimensionText>());
    return made;
  }();
  // In the order the grips were added above; a grip class put in between needs its rank at the
  // same place here.
  const int ranks[] = {1, 1, 2, 3, 1};
  for (std::size_t i = 0; i < grips.size(); ++i) {
    SCOPED_TRACE(grips[i]->isA()->name());
    const QorGripData* data = grips[i]->gripData();
    // Asking twice must give the same pointer: the data is kept and not built for each call.
    EXPECT_EQ(data, grips[i]->gripData());
    ASSERT_EQ(data->classList().size(), 1u);
    EXPECT_EQ(data->classList()[0], qorDimGroupDispRepClass());
    EXPECT_EQ(data->rank(), ranks[i]);
    // Only the edit-in-place grip, first in the list, acts on a click; the others are there to be
    // dragged.
    EXPECT_EQ(data->flag(QorGripData::kActionGrip), i == 0);
  }
}

// The offset counts downwards from the location, so a drag up by 2 makes it smaller: 5 - 2 = 3.
// The next step starts again from the kept 5 and gives 5 - 3 = 2, where working from the offset
// just written would give 0.
TEST_F(QorGripDimensionTest, EveryStepOfAChainDragSetsTheOffsetFromTheKeptValue)
{
  const KyDbObjectId id = addGroup();
  enterOverrides(id, {5.0, 7.0});
  QorGripDimensionChain grip(nullptr, nullptr, 0);
  EXPECT_EQ(drag(grip, id, {0, 2, 0}), Kymo::eOk);
  // The second chain still shows 500 and not its kept 7: a kept value reaches the properties only
  // through a drag of its own chain.
  EXPECT_EQ(chainOffsets(id), (std::vector<double>{3.0, 500.0}));
  EXPECT_EQ(drag(grip, id, {0, 3, 0}), Kymo::eOk);
  EXPECT_EQ(chainOffsets(id), (std::vector<double>{2.0, 500.0}));
}

// Two ways to have nothing to start from: no state on the group, and a state whose list ends
// before the grip's chain, as index 1 does with one value. Both drags answer eOk and write
// nothing.
TEST_F(QorGripDimensionTest, AChainDragWithoutStateOrKeptValueLeavesThePropertiesAlone)
{
  const KyDbObjectId id = addGroup();
  QorGripDimensionChain first(nullptr, nullptr, 0);
  EXPECT_EQ(drag(first, id, {0, 2, 0}), Kymo::eOk);
  enterOverrides(id, {5.0});
  QorGripDimensionChain second(nullptr, nullptr, 1);
  EXPECT_EQ(drag(second, id, {0, 2, 0}), Kymo::eOk);
  KyDbObjectId props;
  KyDbOpenGuard<QorDbDimensionGroup> group(id, KyDbOpenMode::eForRead);
  EXPECT_EQ(qorDimGroupDispPropsId(*group, props), Kymo::eOk);
  // A null id shows that the ignored drags did not even create display properties, which checking
  // the offsets alone would not reveal.
  EXPECT_TRUE(props.isNull()) << "the style was given display properties";
}

TEST_F(QorGripDimensionTest, InAGroupAlongWorldYADragAlongXMovesTheChainOut)
{
  // Its X axis is world Y and its Y axis world -X: (1,0,0) is (0,-1,0) locally.
  const KyDbObjectId id = addGroup(0, KyGeVector3d::kYAxis);
  enterOverrides(id, {5.0});
  QorGripDimensionChain grip(nullptr, nullptr, 0);
  EXPECT_EQ(drag(grip, id, {1, 0, 0}), Kymo::eOk);
  // The drag is turned into the group's axes before it is applied. Its local Y part is -1, so the
  // offset becomes 5 - (-1) = 6; taken in world axes, Y would be 0 and the offset would stay at 5.
  EXPECT_EQ(chainOffsets(id)[0], 6.0);
}

// Without an object id neither grip changes the group, but the answers differ: the extension line
// grip refuses the drag, while the text grip accepts it and does nothing.
TEST_F(QorGripDimensionTest, OverrideGripsWithoutObjectIdRefuseOrIgnoreTheDrag)
{
  const KyDbObjectId id = addGroup();
  QorGripDimensionExtensionLine line(nullptr, nullptr, 0);
  EXPECT_EQ(drag(line, id, {0, 5, 0}), Kymo::eNotApplicable);
  QorGripDimensionText text(nullptr, nullptr, 0);
  EXPECT_EQ(drag(text, id, {0, 5, 0}), Kymo::eOk);
  EXPECT_TRUE(dataOf(id).movedTexts.empty());
  EXPECT_TRUE(dataOf(id).movedExtensionLines.empty());
}

TEST_F(QorGripDimensionTest, ADragAlongTheNormalMovesNoTextAndNoExtensionLine)
{
  const KyDbObjectId id = addGroup();
  QorGripDimensionText text(nullptr, nullptr, 0);
  text.setObjectId(id);
  text.setKey({0, 1});
  // What remains of this drag in the group's plane is zero, and a zero move must not leave an
  // entry behind, which is why the lists are expected to be empty below.
  EXPECT_EQ(drag(text, id, {0, 0, 50}), Kymo::eOk);
  QorGripDimensionExtensionLine line(nullptr, nullptr, 0);
  line.setObjectId(id);
  line.setKey({0, 1});
  // From the measured point to the dimension line, 1500 long. The drag changes this length, so a
  // grip built by hand needs the line set first.
  line.setLine({3000, 0, 0}, {3000, -1500, 0});
  EXPECT_EQ(drag(line, id, {0, 0, 50}), Kymo::eOk);
  EXPECT_TRUE(dataOf(id).movedTexts.empty());
  EXPECT_TRUE(dataOf(id).movedExtensionLines.empty());
  // The same grip goes on after a step that moved nothing. Of this drag only the part along the
  // normal is dropped, and the first entry appears.
  EXPECT_EQ(drag(text, id, {20, 30, 50}), Kymo::eOk);
  ASSERT_EQ(dataOf(id).movedTexts.size(), 1u);
  EXPECT_TRUE(dataOf(id).movedTexts[0].offset.isEqualTo({20, 30, 0}));
  // Pulled 100 towards the objects, the line of 1500 grows to 1600.
  EXPECT_EQ(drag(line, id, {0, 100, 0}), Kymo::eOk);
  ASSERT_EQ(dataOf(id).movedExtensionLines.size(), 1u);
  EXPECT_DOUBLE_EQ(dataOf(id).movedExtensionLines[0].length, 1600.0);
  // Past its dimension line the line would have no length: refused, kept.
  EXPECT_EQ(drag(line, id, {0, -1600.5, 0}), Kymo::eNotApplicable);
  EXPECT_DOUBLE_EQ(dataOf(id).movedExtensionLines[0].length, 1600.0);
}

// The order of the list matters as much as the places: the edit-in-place grip comes first and the
// location grip second, and moving the group by index relies on that.
TEST_F(QorGripDimensionTest, ThePickModeShowsTheEditInPlaceGripAboveTheLocationGrip)
{
  const KyDbObjectId id = addGroup();
  QorGripFactoryDimensionPick factory;
  const QorGripPointArray2 grips = gripsOf(factory, id);
  ASSERT_EQ(grips.size(), 2u);
  ASSERT_TRUE(QorGripDimensionEditInPlace::cast(grips[0].get()));
  ASSERT_TRUE(QorGripDimensionLocation::cast(grips[1].get()));
  // The first chain's line lies its offset of 500 below the location.
  const KyGePoint3d first(0, -1500, 0);
  // The location grip stands 15 to the left of the line's start, at (-15,-1500,0), and the
  // edit-in-place grip another 15 above it, at (-15,-1485,0).
  EXPECT_TRUE(grips[1]->gripPoint().isEqualTo(first - KyGeVector3d(kGripOffset, 0, 0)));
  EXPECT_TRUE(grips[0]->gripPoint().isEqualTo(first + KyGeVector3d(-kGripOffset, kGripOffset, 0)))
      << grips[0]->gripPoint().x << "," << grips[0]->gripPoint().y;
}

TEST_F(QorGripDimensionTest, TheOverrideModeShowsTwoGripsAChainThenTextsThenExtensionLines)
{
  const KyDbObjectId id = addGroup(-1);
  enterOverrides(id);
  QorGripFactoryDimensionEditOverride factory;
  const QorGripPointArray2 grips = gripsOf(factory, id);
  // Two chains of three points: two dimensions and three extension lines each.
  ASSERT_EQ(grips.size(), 1u + 4u + 4u + 6u);
  EXPECT_TRUE(QorGripDimensionEditInPlace::cast(grips[0].get()));
  std::vector<int> chains;
  // The list is checked by position: 0 is the edit-in-place grip, 1 to 4 are chain grips, 5 to 8
  // texts, and the six left over are extension lines.
  for (std::size_t i = 1; i < 5; ++i) {
    const auto* chain = QorGripDimensionChain::cast(grips[i].get());
    ASSERT_TRUE(chain) << i;
    chains.push_back(chain->chainIndex());
  }
  EXPECT_EQ(chains, (std::vector<int>{0, 0, 1, 1}));
  // The two grips of a chain stand on its dimension line at the first and the last measured point,
  // x = 0 and x = 6000.
  EXPECT_TRUE(grips[1]->gripPoint().isEqualTo({0, -1500, 0}));
  EXPECT_TRUE(grips[2]->gripPoint().isEqualTo({6000, -1500, 0}));
  std::vector<QorDimTextKey> keys;
  for (std::size_t i = 5; i < 9; ++i) {
    const auto* text = QorGripDimensionText::cast(grips[i].get());
    ASSERT_TRUE(text) << i;
    keys.push_back(text->key());
  }
  EXPECT_EQ(keys, (std::vector<QorDimTextKey>{{0, 0}, {0, 1}, {1, 0}, {1, 1}}));
  EXPECT_EQ(count<QorGripDimensionExtensionLine>(grips), 6);
  // The state keeps the offsets the chain grips drag from.
  double kept = 0.0;
  // The state was attached with no values, so the 500 found here was put in while the grips were
  // made. Without that step a chain drag would find no kept value and do nothing.
  EXPECT_EQ(qorEditOverrideStateOf(id)->value(1, kept), Kymo::eOk);
  EXPECT_EQ(kept, 500.0);
}

TEST_F(QorGripDimensionTest, OnlyTheFactoryOfTheGroupsStateMakesItsGrips)
{
  const KyDbObjectId id = addGroup();
  // Goes through the manager and not a single factory, as the choice between factories is what is
  // tested. The group is opened and closed within each call, so its state can be changed in
  // between.
  auto collect = [&] {
    KyDbOpenGuard<KyDbEntity> group(id, KyDbOpenMode::eForRead);
    QorGripPointArray2 grips;
    qorGripManager()->collectGrips(group.get(), grips, 1.0, 10, KyGeVector3d::kZAxis, 0, true);
    return grips;
  };
  // With no state attached the group is served like one in the pick mode.
  EXPECT_EQ(count<QorGripDimensionLocation>(collect()), 1);
  enterOverrides(id);
  EXPECT_EQ(count<QorGripDimensionLocation>(collect()), 0);
  // Only one chain measures anything here, which gives a grip at each of its two ends.
  EXPECT_EQ(count<QorGripDimensionChain>(collect()), 2);
  QorEditStateManager::instance().removeState(id);
  ASSERT_EQ(QorEditStateManager::instance().attach(id, std::make_unique<QorEditStateGripAnchor>()),
            Kymo::eOk);
  // Asked with the base class, so a grip of either dimension factory would be counted. A state
  // that belongs to neither gets none.
  EXPECT_EQ(count<QorGripDimension>(collect()), 0);
}

TEST_F(QorGripDimensionTest, ADisabledGripClassIsMissingAndAllDisabledMakeNoGrip)
{
  const KyDbObjectId id = addGroup();
  QorGripManager& manager = *qorGripManager();
  const KyRxClass* group = QorDbDimensionGroup::desc();
  QorGripFactoryDimensionPick factory;
  manager.setGripEnabled(QorGripDimensionLocation::desc(), group, false, false);
  const QorGripPointArray2 some = gripsOf(factory, id);
  manager.setGripEnabled(QorGripDimensionEditInPlace::desc(), group, false, false);
  const QorGripPointArray2 none = gripsOf(factory, id);
  // Switched on again before the first assertion: a failing ASSERT leaves the test at once and
  // would leave the shared manager without these classes for the tests after it.
  manager.setGripEnabled(QorGripDimensionLocation::desc(), group, true, false);
  manager.setGripEnabled(QorGripDimensionEditInPlace::desc(), group, true, false);
  ASSERT_EQ(some.size(), 1u);
  EXPECT_TRUE(QorGripDimensionEditInPlace::cast(some[0].get()));
  // The request still succeeds with both classes off, as gripsOf expects eOk; an empty list is a
  // valid answer.
  EXPECT_TRUE(none.empty());
}

TEST_F(QorGripDimensionTest, ThePlainGripPointIsTheLocationAndMovesTheGroupAlone)
{
  const KyDbObjectId id = addGroup();
  QorGripFactoryDimensionPick factory;
  KyDbOpenGuard<KyDbEntity> group(id, KyDbOpenMode::eForWrite);
  QorGripPointArray2 grips;
  ASSERT_EQ(factory.getGripPoints(group.get(), kGripSize, KyGeVector3d::kZAxis, grips), Kymo::eOk);
  // The plain call gives the location alone, so it has index 0 here, while in the list createGrips
  // makes it has index 1.
  ASSERT_EQ(grips.size(), 1u);
  EXPECT_TRUE(grips[0]->gripPoint().isEqualTo({0, -1000, 0}));
  // The same index given twice is refused, though both name the location, so the group cannot be
  // moved by the drag twice over.
  EXPECT_EQ(factory.moveGripPointsAtIndices(group.get(), grips, {0, 0}, {5, 0, 0}),
            Kymo::eInvalidInput);
  EXPECT_EQ(factory.moveGripPointsAtIndices(group.get(), grips, {0}, {0, 0, 0}), Kymo::eOk);
  // Closed before the location is read through a guard of its own, and opened for write again for
  // the real move.
  group.close();
  EXPECT_TRUE(locationOf(id).isEqualTo({0, -1000, 0}));
  group = KyDbOpenGuard<KyDbEntity>(id, KyDbOpenMode::eForWrite);
  // The grips were collected before the group was closed and reopened; the list is still good for
  // the move.
  EXPECT_EQ(factory.moveGripPointsAtIndices(group.get(), grips, {0}, {5, 0, 0}), Kymo::eOk);
  group.close();
  EXPECT_TRUE(locationOf(id).isEqualTo({5, -1000, 0}));
}

TEST_F(QorGripDimensionTest, AGroupWhoseStyleIsGoneHasNoGrips)
{
  const KyDbObjectId id = addGroup();
  KyDbObjectId style;
  {
    KyDbOpenGuard<QorDbDimensionGroup> group(id, KyDbOpenMode::eForRead);
    style = group->styleId();
  }
  // The guard is a temporary, so the style is closed again by the end of the statement, before
  // grips are asked for.
  ASSERT_EQ(KyDbOpenGuard<QorDbDimensionStyle>(style, KyDbOpenMode::eForWrite)->erase(), Kymo::eOk);
  QorGripFactoryDimensionPick factory;
  // Making grips answers eOk with an empty list, as gripsOf checks, while the plain grip points
  // below report a failure for the same group. A caller of the first learns of the lost style only
  // from the missing grips.
  EXPECT_TRUE(gripsOf(factory, id).empty());
  KyDbOpenGuard<KyDbEntity> group(id, KyDbOpenMode::eForRead);
  QorGripPointArray2 grips;
  EXPECT_EQ(factory.getGripPoints(group.get(), kGripSize, KyGeVector3d::kZAxis, grips),
            Kymo::eHostCallFailed);
  EXPECT_TRUE(grips.empty());
}

} // namespace
