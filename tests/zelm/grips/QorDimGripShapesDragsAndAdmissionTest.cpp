// QorDimGripShapesDragsAndAdmissionTest.cpp - what a user sees and gets of
// the override grips of a dimension group: each grip's glyph, axes and
// constraint, a text dragged in a turned group and in several steps, the
// grips a request hands to the host (shown ones only, each class as the
// grip manager enables it), which plain grip point moves the group and
// under which name and class both modes are filed.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "KyDbLine.h"
#include "QorDimGroupGripTest.h"
#include "QorGripConstraints.h"
#include "QorGripGlyph.h"
#include "QorGripManager.h"

namespace {

// Tests the grips of a dimension group, mostly from tables of cases, each row run against a
// freshly made grip or a newly added group. A grip is either built by hand, given its object id
// and key, and dragged, or taken from a factory's request and then counted, moved or dragged. The
// outcome is read back from the group once the drag has closed it. The grip manager and the
// drawing's dimension style decide which grips a request makes; the manager is shared, so a test
// that switches a class off switches it on again.
class QorDimGripShapesDragsAndAdmissionTest : public QorDimGroupGripTest {
protected:
  // Opens the group anew on each call and returns a copy, so it shows the drags finished before
  // the call and nothing of later ones.
  static std::vector<QorDimMovedText> movedTexts(KyDbObjectId id) { return dataOf(id).movedTexts; }
};

// One override grip class and what it should look like. `make` builds a new grip on each call,
// with neither factory nor entity, so two tests can run over the same table without sharing a
// grip's state.
struct GripShapeCase {
  const char* name;
  std::function<std::unique_ptr<QorGripDimension>()> make;
  int glyphKind;
  /// Turned a quarter clockwise, so the triangle points across the dimension line.
  bool turned;
  /// Kept on the line across the dimension line, else in the group's plane.
  bool onLine;
};
// The chain and extension line grips are both turned and bound to a line, the text grip neither.
// The two flags are still checked apart, so a grip with the right axes and the wrong constraint
// fails.
const GripShapeCase kGripShapeCases[] = {
    {"Chain", [] { return std::make_unique<QorGripDimensionChain>(nullptr, nullptr, 0); }, 12, true,
     true},
    {"ExtensionLine",
     [] { return std::make_unique<QorGripDimensionExtensionLine>(nullptr, nullptr, 0); }, 12, true,
     true},
    {"Text", [] { return std::make_unique<QorGripDimensionText>(nullptr, nullptr, 0); }, 8, false,
     false},
};

TEST_F(QorDimGripShapesDragsAndAdmissionTest, EachOverrideGripHasItsGlyphAxesAndConstraint)
{
  // A frame without a group answers with the world axes, which is why the expected vectors below
  // can be written as plain constants.
  QorDimGripFrame frame(nullptr);
  for (const GripShapeCase& c : kGripShapeCases) {
    SCOPED_TRACE(c.name);
    const std::unique_ptr<QorGripDimension> grip = c.make();
    // Asserted, not expected, because the next line reads through the pointer.
    ASSERT_TRUE(grip->glyph());
    EXPECT_EQ(grip->glyph()->kind(), c.glyphKind);
    ASSERT_EQ(grip->setUp(frame, {1, 2, 0}), Kymo::eOk);
    // A quarter turn clockwise takes X (1,0,0) to (0,-1,0) and Y (0,1,0) to (1,0,0); the text grip
    // keeps the frame's axes unchanged.
    EXPECT_TRUE(grip->xAxis().isEqualTo(c.turned ? KyGeVector3d(0, -1, 0) : KyGeVector3d::kXAxis));
    EXPECT_TRUE(grip->yAxis().isEqualTo(c.turned ? KyGeVector3d::kXAxis : KyGeVector3d::kYAxis));
    // The cast gives null for a constraint of another class, so one pointer tells both whether the
    // row's flag holds and which of the two checks below applies.
    const auto* line = QorGripConstrainToLine::cast(grip->constraint().get());
    EXPECT_EQ(line != nullptr, c.onLine);
    if (line) {
      EXPECT_TRUE(line->direction().isParallelTo(KyGeVector3d::kYAxis));
    } else {
      EXPECT_TRUE(QorGripConstrainToPlane::cast(grip->constraint().get()));
    }
  }
}

TEST_F(QorDimGripShapesDragsAndAdmissionTest, OverrideGripsRefuseAnEntityThatIsNoDimensionGroup)
{
  KyDbLine line({0, 0, 0}, {1, 0, 0});
  for (const GripShapeCase& c : kGripShapeCases) {
    SCOPED_TRACE(c.name);
    // The line is in no database and the drag is not zero, so the refusal can only come from the
    // class of the entity handed in.
    EXPECT_EQ(c.make()->applyGripMove(&line, {0, 5, 0}), Kymo::eWrongObjectType);
  }
}

// A drag given in world coordinates and the offset the group should store for it: the drag less
// its part along the group's normal, so (20,30,50) becomes (20,30,0) in a group lying in the XY
// plane.
struct TextDragCase {
  const char* name;
  KyGeVector3d groupDirection;
  KyGeVector3d drag;
  /// Where the text moved, in world coordinates.
  KyGeVector3d moved;
};
// In a group along world Y the drag (1,0,0) is (0,-1,0) in the group's own axes. The second row
// expects (1,0,0) back, so an offset stored in the group's axes would fail there, while the first
// row could not tell the difference.
const TextDragCase kTextDragCases[] = {
    {"AlongWorldX", KyGeVector3d::kXAxis, {20, 30, 50}, {20, 30, 0}},
    // The group's X axis is world Y and its Y axis world -X.
    {"AlongWorldYAcross", KyGeVector3d::kYAxis, {1, 0, 0}, {1, 0, 0}},
    {"AlongWorldYOffItsPlane", KyGeVector3d::kYAxis, {1, 2, 50}, {1, 2, 0}},
};

TEST_F(QorDimGripShapesDragsAndAdmissionTest, ATextFollowsTheDragInTheGroupsPlane)
{
  for (const TextDragCase& c : kTextDragCases) {
    SCOPED_TRACE(c.name);
    // A new group for each row, so that exactly one moved text can be expected below and no row
    // starts from the offset of the one before.
    const KyDbObjectId id = addGroup(-1, c.groupDirection);
    QorGripDimensionText text(nullptr, nullptr, 0);
    text.setObjectId(id);
    // The key names the chain first and the dimension in it second: {0, 1} is the second text of
    // the first chain. A grip built by hand needs this and the object id before a drag can find
    // its text.
    text.setKey({0, 1});
    EXPECT_EQ(drag(text, id, c.drag), Kymo::eOk);
    const std::vector<QorDimMovedText> moved = movedTexts(id);
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_TRUE(moved[0].offset.isEqualTo(c.moved))
        << moved[0].offset.x << "," << moved[0].offset.y << "," << moved[0].offset.z;
  }
}

// Each step carries the whole offset since the drag began, not the part added since the last step.
// The grip must therefore work from the text's place before its first step, and a new grip from
// the place the last drag left.
TEST_F(QorDimGripShapesDragsAndAdmissionTest, EveryStepOfATextDragStartsWhereTheTextStood)
{
  const KyDbObjectId id = addGroup(-1);
  // Each call stands for the grip a new request would make: the same text, but no memory of an
  // earlier drag.
  auto textGrip = [id] {
    auto grip = std::make_unique<QorGripDimensionText>(nullptr, nullptr, 0);
    grip->setObjectId(id);
    grip->setKey({0, 1});
    return grip;
  };
  const auto first = textGrip();
  EXPECT_EQ(drag(*first, id, {10, 0, 0}), Kymo::eOk);
  // The second step replaces the first: the result is (25,5,0), where adding the steps up would
  // give (35,5,0).
  EXPECT_EQ(drag(*first, id, {25, 5, 0}), Kymo::eOk);
  ASSERT_EQ(movedTexts(id).size(), 1u);
  EXPECT_TRUE(movedTexts(id)[0].offset.isEqualTo({25, 5, 0})) << movedTexts(id)[0].offset.x;
  // The next drag, by a grip of the next request, goes on from there.
  const auto second = textGrip();
  EXPECT_EQ(drag(*second, id, {0, 5, 0}), Kymo::eOk);
  // Counted from (25,5,0), where the first drag ended, the last step gives (25,15,0); adding both
  // steps of this drag would give (25,20,0).
  EXPECT_EQ(drag(*second, id, {0, 10, 0}), Kymo::eOk);
  EXPECT_TRUE(movedTexts(id)[0].offset.isEqualTo({25, 15, 0})) << movedTexts(id)[0].offset.y;
}

/// A grip the current viewport does not show.
class HiddenGrip : public QorGripDimensionLocation {
public:
  using QorGripDimensionLocation::QorGripDimensionLocation;
  // Says no for whatever viewport and view direction it is asked about. The rest is inherited from
  // the location grip, so this answer alone makes the difference in the test below.
  bool isShownIn(int, const KyGeVector3d&) override { return false; }
};

TEST_F(QorDimGripShapesDragsAndAdmissionTest, AGripTheViewportDoesNotShowIsNotHandedOut)
{
  const KyDbObjectId id = addGroup(-1);
  KyDbOpenGuard<QorDbDimensionGroup> group(id, KyDbOpenMode::eForRead);
  QorGripFactoryDimensionPick factory;
  const QorDimGripFrame frame(group.get());
  QorGripPointArray2 grips;
  // A grip that is not shown is reported as not applicable and is not added, so a caller must not
  // take this status for a failed request.
  EXPECT_EQ(
      factory.addGrip(frame, {1, 2, 0}, std::make_shared<HiddenGrip>(&factory, group.get()), grips),
      Kymo::eNotApplicable);
  EXPECT_TRUE(grips.empty());
  // A request asks the first grip of each grip data only: the next one is another's.
  const QorDimGripFrame next(group.get());
  // The same list is passed again, so finding one grip in it afterwards also shows that the hidden
  // one left nothing behind.
  EXPECT_EQ(factory.addGrip(next, {1, 2, 0},
                            std::make_shared<QorGripDimensionLocation>(&factory, group.get()),
                            grips),
            Kymo::eOk);
  ASSERT_EQ(grips.size(), 1u);
  EXPECT_TRUE(grips[0]->gripPoint().isEqualTo({1, 2, 0}));
}

// The indices count into the list of grips passed along with them, and the status also tells where
// the group should stand afterwards: only a row that answers eOk moves it.
struct PlainMoveCase {
  const char* name;
  std::vector<int> indices;
  Kymo::ErrorStatus status;
};
// The pick grips: 0 edit in place, 1 location.
const PlainMoveCase kPlainMoveCases[] = {
    {"TheLocationGrip", {1}, Kymo::eOk},         {"TheEditInPlaceGrip", {0}, Kymo::eInvalidInput},
    {"PastTheGrips", {2}, Kymo::eInvalidInput},  {"BeforeTheGrips", {-1}, Kymo::eInvalidInput},
    {"BothAtOnce", {0, 1}, Kymo::eInvalidInput},
};

TEST_F(QorDimGripShapesDragsAndAdmissionTest, OnlyTheLocationGripMovesTheGroupByItsPoint)
{
  for (const PlainMoveCase& c : kPlainMoveCases) {
    SCOPED_TRACE(c.name);
    // Each row needs its own group, as the row that succeeds moves it and the next would start
    // from the wrong place.
    const KyDbObjectId id = addGroup(-1);
    QorGripFactoryDimensionPick factory;
    const QorGripPointArray2 grips = gripsOf(factory, id);
    // With exactly two grips, index 2 is the first one past the end and -1 the last one before the
    // start.
    ASSERT_EQ(grips.size(), 2u);
    {
      // The guard lives in its own block so that the group is closed again before its location is
      // read below.
      KyDbOpenGuard<KyDbEntity> group(id, KyDbOpenMode::eForWrite);
      EXPECT_EQ(factory.moveGripPointsAtIndices(group.get(), grips, c.indices, {5, 0, 0}),
                c.status);
    }
    // A refused call leaves the group at (0,-1000,0), even with {0, 1}, where one of the indices
    // alone would have been accepted: the list is taken as a whole or not at all. An accepted one
    // adds (5,0,0).
    EXPECT_TRUE(locationOf(id).isEqualTo(c.status == Kymo::eOk ? KyGePoint3d(5, -1000, 0)
                                                               : KyGePoint3d(0, -1000, 0)));
  }
}

// The grip classes switched off for a request and the number of grips of each class it should
// still make. Switching one class off must leave the counts of the others as they are.
struct EnabledClassesCase {
  const char* name;
  std::vector<const KyRxClass*> disabled;
  int editInPlace, chains, texts, extensionLines;
};
// The table is a static local, built on the first call from a running test, so no desc() is called
// during static initialisation.
const std::vector<EnabledClassesCase>& enabledClassesCases()
{
  // Two chains of three points: two chain grips, two texts and three extension lines each.
  static const std::vector<EnabledClassesCase> cases = {
      {"AllEnabled", {}, 1, 4, 4, 6},
      {"NoChainGrips", {QorGripDimensionChain::desc()}, 1, 0, 4, 6},
      {"NoTextGrips", {QorGripDimensionText::desc()}, 1, 4, 0, 6},
      {"NoExtensionLineGrips", {QorGripDimensionExtensionLine::desc()}, 1, 4, 4, 0},
      {"NoEditInPlaceGrip", {QorGripDimensionEditInPlace::desc()}, 0, 4, 4, 6},
      {"OnlyTheEditInPlaceGrip",
       {QorGripDimensionChain::desc(), QorGripDimensionText::desc(),
        QorGripDimensionExtensionLine::desc()},
       1,
       0,
       0,
       0},
      {"NoneEnabled",
       {QorGripDimensionChain::desc(), QorGripDimensionText::desc(),
        QorGripDimensionExtensionLine::desc(), QorGripDimensionEditInPlace::desc()},
       0,
       0,
       0,
       0},
  };
  return cases;
}

TEST_F(QorDimGripShapesDragsAndAdmissionTest, TheOverrideModeMakesTheGripsOfEachEnabledClass)
{
  QorGripManager& manager = *qorGripManager();
  const KyRxClass* groupClass = QorDbDimensionGroup::desc();
  for (const EnabledClassesCase& c : enabledClassesCases()) {
    SCOPED_TRACE(c.name);
    const KyDbObjectId id = addGroup(-1);
    ASSERT_EQ(QorEditStateManager::instance().attach(
                  id, std::make_unique<QorEditStateGripDimensionEditOverride>()),
              Kymo::eOk);
    QorGripFactoryDimensionEditOverride factory;
    // The classes are off for the one request only. The manager outlives the row, and the next row
    // counts on finding each class enabled.
    for (const KyRxClass* cls : c.disabled)
      manager.setGripEnabled(cls, groupClass, false, false);
    const QorGripPointArray2 grips = gripsOf(factory, id);
    for (const KyRxClass* cls : c.disabled)
      manager.setGripEnabled(cls, groupClass, true, false);
    // Counting goes by cast and not by position, so a class that is missing does not upset the
    // checks of the others.
    EXPECT_EQ(count<QorGripDimensionEditInPlace>(grips), c.editInPlace);
    EXPECT_EQ(count<QorGripDimensionChain>(grips), c.chains);
    EXPECT_EQ(count<QorGripDimensionText>(grips), c.texts);
    EXPECT_EQ(count<QorGripDimensionExtensionLine>(grips), c.extensionLines);
  }
}

TEST_F(QorDimGripShapesDragsAndAdmissionTest, AGroupMeasuringNothingKeepsItsGripsAtItsLocation)
{
  const KyDbObjectId id = addEmptyGroup();
  QorGripFactoryDimensionPick factory;
  const QorGripPointArray2 grips = gripsOf(factory, id);
  ASSERT_EQ(grips.size(), 2u);
  EXPECT_TRUE(grips[0]->gripPoint().isEqualTo({0, 0, 0}));
  // This is the location itself. With points measured, the same grip would stand beside the first
  // chain's line, at (-15,-1500,0) for the group addGroup makes.
  EXPECT_TRUE(grips[1]->gripPoint().isEqualTo({0, -1000, 0}));
}

} // namespace

// Here the factory itself gives the grips their object ids, keys and lines, so a drag that reaches
// the right entry shows that they were filled in correctly.
TEST_F(QorDimGripShapesDragsAndAdmissionTest, OverrideGripsOfARequestDragWhatTheyStandFor)
{
  const KyDbObjectId id = addGroup(-1);
  ASSERT_EQ(QorEditStateManager::instance().attach(
                id, std::make_unique<QorEditStateGripDimensionEditOverride>()),
            Kymo::eOk);
  QorGripFactoryDimensionEditOverride factory;
  const QorGripPointArray2 grips = gripsOf(factory, id);
  std::vector<QorDimExtensionLineKey> keys;
  // Plain pointers into `grips`, which owns the grips and so has to stay alive until the drags
  // below are done.
  QorGripDimensionExtensionLine* lastLine = nullptr;
  QorGripDimensionText* lastText = nullptr;
  for (const auto& grip : grips) {
    if (auto* line = QorGripDimensionExtensionLine::cast(grip.get())) {
      keys.push_back(line->key());
      lastLine = line;
    }
    if (auto* text = QorGripDimensionText::cast(grip.get()))
      lastText = text;
  }
  // The keys are compared in the order of the request, chain by chain and by index within a chain,
  // so the last line is {1, 2}, as the drag below relies on.
  EXPECT_EQ(keys,
            (std::vector<QorDimExtensionLineKey>{{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}}));
  ASSERT_TRUE(lastLine);
  ASSERT_TRUE(lastText);
  EXPECT_EQ(drag(*lastLine, id, {0, 100, 0}), Kymo::eOk);
  EXPECT_EQ(drag(*lastText, id, {40, 0, 0}), Kymo::eOk);
  // One copy taken after both drags, so it also shows that moving the text did not disturb the
  // entry of the extension line.
  const QorDimGroupData data = dataOf(id);
  ASSERT_EQ(data.movedExtensionLines.size(), 1u);
  EXPECT_EQ(data.movedExtensionLines[0].chain, 1);
  EXPECT_EQ(data.movedExtensionLines[0].index, 2);
  ASSERT_EQ(data.movedTexts.size(), 1u);
  EXPECT_TRUE(data.movedTexts[0].offset.isEqualTo({40, 0, 0}));
}

TEST_F(QorDimGripShapesDragsAndAdmissionTest, TheFactoryAnswersNothingForAnotherEntity)
{
  KyDbLine line({0, 0, 0}, {1, 0, 0});
  QorGripFactoryDimensionPick factory;
  QorGripPointArray2 grips;
  // Making grips for an entity of another class is no error and adds none, while the plain grip
  // point calls below refuse it.
  EXPECT_EQ(factory.createGrips(&line, kGripSize, KyGeVector3d::kZAxis, grips), Kymo::eOk);
  EXPECT_EQ(factory.getGripPoints(&line, kGripSize, KyGeVector3d::kZAxis, grips),
            Kymo::eWrongObjectType);
  EXPECT_EQ(factory.getGripPoints(nullptr, kGripSize, KyGeVector3d::kZAxis, grips),
            Kymo::eWrongObjectType);
  EXPECT_TRUE(grips.empty());
  // The list is empty, so index 0 would be invalid too; the status shows that the entity's class
  // is checked before the indices.
  EXPECT_EQ(factory.moveGripPointsAtIndices(&line, grips, {0}, {1, 0, 0}), Kymo::eWrongObjectType);
  EXPECT_TRUE(line.startPoint().isEqualTo({0, 0, 0}));
}

TEST_F(QorDimGripShapesDragsAndAdmissionTest, TextGripsNeedAHostDimensionStyleThatOpens)
{
  struct Case {
    const char* name;
    KyDbObjectId style;
    Kymo::ErrorStatus status;
    bool allows;
  };
  const KyDbObjectId group = addGroup(-1);
  const Case cases[] = {
      {"TheDrawingsCurrentStyle", mDrawing->dimstyle(), Kymo::eOk, true},
      {"NoStyle", KyDbObjectId(), Kymo::eNullObjectId, false},
      {"NotADimensionStyle", group, Kymo::eNotAvailable, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts out false, so only the row that allows text grips needs the call to change it.
    bool allows = false;
    EXPECT_EQ(qorStyleAllowsTextGrips(c.style, allows), c.status);
    EXPECT_EQ(allows, c.allows);
  }
}

TEST_F(QorDimGripShapesDragsAndAdmissionTest, OnlyTextsThatMoveFreelyGetGrips)
{
  struct Case {
    const char* name;
    int textMovement;
    bool allows;
    int texts;
  };
  // Two chains of three points: two texts each when texts move freely.
  const Case cases[] = {
      {"WithTheDimensionLine", 0, false, 0},
      {"WithALeader", 1, false, 0},
      {"Freely", 2, true, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Set before the group is added and its grips are requested. Nothing has to be put back, as
    // each test works on a drawing of its own.
    setTextMovement(c.textMovement);
    // Starts as the opposite of the expected answer, so a call that leaves it unset fails in each
    // row.
    bool allows = !c.allows;
    EXPECT_EQ(qorStyleAllowsTextGrips(mDrawing->dimstyle(), allows), Kymo::eOk);
    EXPECT_EQ(allows, c.allows);
    const KyDbObjectId id = addGroup(-1);
    ASSERT_EQ(QorEditStateManager::instance().attach(
                  id, std::make_unique<QorEditStateGripDimensionEditOverride>()),
              Kymo::eOk);
    QorGripFactoryDimensionEditOverride factory;
    const QorGripPointArray2 grips = gripsOf(factory, id);
    EXPECT_EQ(count<QorGripDimensionText>(grips), c.texts);
    // The style's setting touches the text grips alone: two grips for each of the two chains
    // remain in each row.
    EXPECT_EQ(count<QorGripDimensionChain>(grips), 4);
  }
}

TEST_F(QorDimGripShapesDragsAndAdmissionTest, BothModesAreFiledUnderTheModuleForGroupsAlone)
{
  QorGripFactoryDimensionPick pick;
  QorGripFactoryDimensionEditOverride overrides;
  // The casts give both pointers one type, without which the braced list could not be looped over.
  for (const QorGripFactory* factory : {static_cast<const QorGripFactory*>(&pick),
                                        static_cast<const QorGripFactory*>(&overrides)}) {
    EXPECT_EQ(factory->name(), "QorZelm40");
    EXPECT_EQ(factory->entityClass(), QorDbDimensionGroup::desc());
    EXPECT_FALSE(factory->appliesToDerivedClasses());
  }
  // The state a factory names ties it to its mode: a group in the override state is served by the
  // second factory and not by the first.
  EXPECT_TRUE(QorEditStateGripPick::cast(pick.editState()));
  EXPECT_TRUE(QorEditStateGripDimensionEditOverride::cast(overrides.editState()));
}
