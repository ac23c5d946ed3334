// QorGripDimensionsTest.cpp - dimension sets of grips, the drawing's session
// of typed values and followers, edit-mode switches and the dynamic
// constraint switch.
#include <gtest/gtest.h>

#include <cmath>

#include "KyDbDatabase.h"
#include "KyDbHostApplicationServices.h"
#include "KyDbLine.h"
#include "KyDbSymbolTable.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"
#include "QorGripConstraint.h"
#include "QorGripDimensions.h"
#include "QorGripEditMode.h"
#include "QorGripGraphicsTraits.h"
#include "QorGripManager.h"
#include "QorStreamKymo.h"
#include "QorTestGuiServices.h"
#include "QorWorkingPlane.h"

namespace {

/// Counts what its grip tells it.
class QorTestDimensions : public QorGripDimensions {
public:
  using QorGripDimensions::QorGripDimensions;
  void hoverDimension(KyDbObjectId, double, KyDbDimDataPtrArray&) override { ++hovers; }
  void hotGripDimension(KyDbObjectId, double, KyDbDimDataPtrArray&) override { ++hots; }
  void update(KyDbEntity*, int) override { ++updates; }
  void setSwitchedOff(bool off) override { mSwitchedOff = off; }
  void dimDataDeleted() override { ++released; }
  void setAxes(const KyGeVector3d& x, const KyGeVector3d& y) override
  {
    xAxis = x;
    yAxis = y;
  }
  // Counted so that a test can tell that each change of the text size asks for one refresh.
  void refresh() override { ++refreshes; }
  int hovers = 0, hots = 0, updates = 0, released = 0, refreshes = 0;
  // Both stay zero vectors until setAxes is called, which lets a test recognise a set that was
  // never told of a turn.
  KyGeVector3d xAxis, yAxis;
};

/// Applies nothing itself: the session sets the value and asks the offset,
/// here the value along X; values below zero are refused.
class QorTestSetter : public QorGripDimSetValue {
public:
  using QorGripDimSetValue::QorGripDimSetValue;
  // Records the value before judging it, so refused values are in the list too. Refusal is told by
  // the status alone.
  Kymo::ErrorStatus setValue(KyDbEntity*, double value) override
  {
    values.push_back(value);
    return value < 0 ? Kymo::eInvalidInput : Kymo::eOk;
  }
  void onValueRejected(KyDbEntity*, double value) override { rejected.push_back(value); }
  // Returns this setter's share only and ignores the offset so far; the session does the adding
  // up.
  KyGeVector3d offsetForValue(KyDbEntity*, double value, const KyGeVector3d&) override
  {
    return {value, 0, 0};
  }
  std::vector<double> values, rejected;
};

/// Applies values itself and fails: it hands back an offset it wants ignored.
class QorFailingSetter : public QorTestSetter {
public:
  using QorTestSetter::QorTestSetter;
  // Overriding applyValue bypasses setValue, so the inherited list of values stays empty. The
  // offset is deliberately not zero: if the session counted it despite the failed status, the grip
  // would visibly move.
  Kymo::ErrorStatus applyValue(KyDbEntity*, double, KyGeVector3d& offset) override
  {
    offset = {9, 9, 0};
    return Kymo::eNotApplicable;
  }
};

/// Sets part 0 or 1; remembers what it was told.
class QorTwoPartConstraint : public QorGripConstraintNone {
public:
  using QorGripConstraintNone::QorGripConstraintNone;
  // Every call is recorded before the part is judged, so a refused part such as 2 appears in the
  // list as well.
  Kymo::ErrorStatus setPart(int part, const KyGeVector3d& offset) override
  {
    parts.emplace_back(part, offset);
    return part == 0 || part == 1 ? Kymo::eOk : Kymo::eInvalidInput;
  }
  std::vector<std::pair<int, KyGeVector3d>> parts;
};

// Keeps the current plane in a member. A test can set it before a drag and read afterwards what
// the base class activated and what it put back.
class QorTestPlane : public QorWorkingPlane {
public:
  using QorWorkingPlane::QorWorkingPlane;
  Kymo::ErrorStatus getCurrentPlane(KyGePlane& plane) override
  {
    plane = current;
    return Kymo::eOk;
  }
  Kymo::ErrorStatus setCurrentPlane(const KyGePlane& plane) override
  {
    current = plane;
    return Kymo::eOk;
  }
  Kymo::ErrorStatus restoreCurrentPlane(const KyGePlane& plane) override
  {
    current = plane;
    return Kymo::eOk;
  }
  KyGePlane current;
};

/// A switch whose modes the test fills.
class QorTestModeSwitch : public QorGripEditModeSwitchBase {
public:
  using QorGripEditModeSwitchBase::modes;
  using QorGripEditModeSwitchBase::QorGripEditModeSwitchBase;
  // Writes straight into the switch's own modes, because addMode answers eNotImplemented. Using a
  // key again replaces that mode and ends the life of the earlier one, along with any reference
  // returned for it.
  QorGripEditModeData& add(int key, const std::string& text)
  {
    auto& mode = modes()[key];
    mode = std::make_unique<QorGripEditModeData>();
    mode->setModeText(text);
    return *mode;
  }
  Kymo::ErrorStatus leaveMode() override
  {
    trail += "L";
    return Kymo::eOk;
  }
  Kymo::ErrorStatus enterMode() override
  {
    // The number is read inside enterMode, so the trail also proves that the current mode has
    // already changed by the time the hook runs. L stands for leaving, S for a drag's start and D
    // for its end.
    trail += "E" + std::to_string(currentMode());
    return Kymo::eOk;
  }
  void onDragStart() override { trail += "S"; }
  void onDragEnd() override { trail += "D"; }
  std::string trail;
};

class QorGripDimensionsTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() { registerModuleClasses(gQorCoreModule, qorCoreAppName()); }
  // Each call makes a separate entity. The block table record is open for writing only until the
  // function returns, so the caller can open the line itself afterwards.
  KyDbObjectId addLine()
  {
    KyDbOpenGuard<KyDbBlockTableRecord> space(db.modelSpaceId(), KyDbOpenMode::eForWrite);
    KyDbObjectId id;
    space->appendKyDbEntity(id, std::make_unique<KyDbLine>(KyGePoint3d(), KyGePoint3d(10, 0, 0)));
    return id;
  }
  /// A grip of the entity at the point, with the None constraint and one dimension set.
  QorGrip& grip(KyDbObjectId entity, const KyGePoint3d& at)
  {
    // The entity is open only while the grip is built. The guard closes it on return, which lets
    // the tests open the same line for writing.
    KyDbOpenGuard<KyDbEntity> opened(entity, KyDbOpenMode::eForRead);
    auto made = std::make_unique<QorGrip>(nullptr, opened.get());
    made->setGripPoint(at);
    // The constraint and the dimension set both keep a pointer to the grip. It lives on the heap,
    // so moving its unique_ptr into the vector, or growing the vector later, leaves these pointers
    // and the returned reference valid.
    made->setConstraint(std::make_shared<QorGripConstraintNone>(made.get()));
    made->addDimensions(std::make_unique<QorTestDimensions>(made.get()));
    grips.push_back(std::move(made));
    return *grips.back();
  }
  // The cast is unchecked. It holds for grips made by grip(), whose first set is a
  // QorTestDimensions, and for others only if the test added such a set first.
  static QorTestDimensions& dims(const QorGrip& grip)
  {
    return *static_cast<QorTestDimensions*>(grip.firstDimensions());
  }
  // Members are destroyed in reverse order: the session goes first, then the grips it points to,
  // and the database last. Keep this order when adding members.
  KyDbDatabase db{true};
  std::vector<std::unique_ptr<QorGrip>> grips;
  QorGripDimEditSessionManager session;
};

TEST_F(QorGripDimensionsTest, TwoGripsDraggedTogetherLoseConstraintsUntilOneIsAborted)
{
  const KyDbObjectId line = addLine();
  QorGrip& a = grip(line, {0, 0, 0});
  QorGrip& b = grip(line, {10, 0, 0});
  // At the same point as the first grip but on a line of its own, to show that grips are counted
  // by entity and not by position.
  QorGrip& other = grip(addLine(), {0, 0, 0});
  EXPECT_EQ(session.registerGrip(&a), Kymo::eOk);
  EXPECT_TRUE(a.constraint()->isEnabled());
  EXPECT_FALSE(session.hasSeveralGrips(line));
  EXPECT_EQ(session.registerGrip(&a), Kymo::eInvalidInput);
  EXPECT_EQ(session.registerGrip(&other), Kymo::eOk);
  EXPECT_TRUE(other.constraint()->isEnabled());
  EXPECT_EQ(session.registerGrip(&b), Kymo::eOk);
  EXPECT_TRUE(session.hasSeveralGrips(line));
  // The second grip of the line switches off the constraints and dimensions of both, including
  // those of the one registered earlier.
  for (const QorGrip* g : {&a, &b}) {
    EXPECT_FALSE(g->constraint()->isEnabled());
    EXPECT_TRUE(dims(*g).isSwitchedOff());
  }
  EXPECT_FALSE(dims(other).isSwitchedOff());
  EXPECT_EQ(session.unregisterGrip(&a), Kymo::eOk);
  b.setDraggedPoint({12, 0, 0});
  session.storePoint(&b);
  // The drag went from x 10 to x 12, so 2 is recorded. The grip that was unregistered has no
  // record left and answers zero.
  EXPECT_EQ(session.recordedOffset(&b), KyGeVector3d(2, 0, 0));
  EXPECT_EQ(session.recordedOffset(&a), KyGeVector3d());
  // Only the aborted grip gets its constraint back. The other one stays disabled, even though it
  // is now the line's single registered grip.
  EXPECT_TRUE(a.constraint()->isEnabled());
  EXPECT_FALSE(b.constraint()->isEnabled());
  EXPECT_FALSE(session.hasSeveralGrips(line));
  EXPECT_EQ(session.unregisterGrip(&b), Kymo::eOk);
  EXPECT_EQ(session.unregisterGrip(&b), Kymo::eInvalidInput);
  EXPECT_EQ(session.forgetEntity(KyDbObjectId()), Kymo::eInvalidInput);
  EXPECT_EQ(session.forgetEntity(line), Kymo::eOk);
}

TEST_F(QorGripDimensionsTest, RecordedOffsetIsWhereTheDragEnded)
{
  QorGrip& g = grip(addLine(), {4, 5, 0});
  // A grip the session doesn't know gives a zero offset, unlike one that is registered but not yet
  // stored.
  EXPECT_EQ(session.recordedOffset(&g), KyGeVector3d());
  session.registerGrip(&g);
  // Registered, never stored: the origin less the base point.
  EXPECT_EQ(session.recordedOffset(&g), KyGeVector3d(-4, -5, 0));
  g.setDraggedPoint({7, 5, 0});
  EXPECT_EQ(session.storePoint(&g), Kymo::eOk);
  EXPECT_EQ(session.recordedOffset(&g), KyGeVector3d(3, 0, 0));
}

TEST_F(QorGripDimensionsTest, TypedValuesKeepOneTrackerPerPartOfTheSwitch)
{
  struct Case {
    const char* name;
    // From 0 up, the switch holds the setter for that part. With -1 the setter points to the
    // switch without being held by it, so both setters look up as -1 and count as the same part.
    int firstPart, secondPart; ///< -2: the setter is not on a switch
    int trackers;
    // X offset after typing 2 into the first setter and 5 into the second: 5 when the second
    // tracker replaces the first, 7 when both count.
    double offset;
  };
  const Case cases[] = {
      {"same part replaces", 0, 0, 1, 5},
      {"two parts add up", 0, 1, 2, 7},
      {"without a switch the last replaces all", 0, -2, 1, 5},
      {"two setters the switch does not hold match", -1, -1, 1, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new line for each case gives it trackers of its own, since the session outlives the loop
    // body and counts trackers by entity.
    const KyDbObjectId line = addLine();
    QorGrip& g = grip(line, {1, 1, 0});
    QorGripDynamicConstraintSwitch sw(&g, g.constraint().get());
    QorTestSetter first(&g), second(&g);
    for (auto [setter, part] : {std::pair{&first, c.firstPart}, {&second, c.secondPart}})
      if (part >= 0)
        sw.addSetter(part, setter);
      else if (part == -1)
        setter->setDynamicConstraintSwitch(&sw);
    KyGeVector3d offset;
    KyDbOpenGuard<KyDbEntity> entity(line, KyDbOpenMode::eForWrite);
    EXPECT_EQ(session.setDimValue(entity.get(), &first, 2, offset), Kymo::eOk);
    EXPECT_EQ(offset, KyGeVector3d(2, 0, 0));
    EXPECT_EQ(session.setDimValue(entity.get(), &second, 5, offset), Kymo::eOk);
    EXPECT_EQ(session.trackerCount(line), c.trackers);
    // The out parameter receives the total of the entity's trackers, not an increment to what the
    // caller passed in.
    EXPECT_EQ(offset, KyGeVector3d(c.offset, 0, 0));
    // The total is added to the base point, not to where the last value left the grip: with two
    // parts, x is 1 + 7 = 8.
    EXPECT_EQ(g.currentPoint(), KyGePoint3d(1 + c.offset, 1, 0));
    EXPECT_EQ(session.currentGrip(), &g);
  }
}

TEST_F(QorGripDimensionsTest, ARefusedValueIsReportedAndTheOthersStillCount)
{
  const KyDbObjectId line = addLine();
  QorGrip& g = grip(line, {0, 0, 0});
  // The switch gets a raw pointer to this constraint, so the shared pointer is declared first and
  // outlives it. The grip itself keeps the None constraint that grip() gave it.
  auto constraint = std::make_shared<QorTwoPartConstraint>(&g);
  QorGripDynamicConstraintSwitch sw(&g, constraint.get());
  QorTestSetter first(&g), second(&g);
  sw.addSetter(0, &first);
  sw.addSetter(1, &second);
  KyGeVector3d offset;
  KyDbOpenGuard<KyDbEntity> entity(line, KyDbOpenMode::eForWrite);
  session.setDimValue(entity.get(), &first, -3, offset);
  session.setDimValue(entity.get(), &second, 4, offset);
  // Typing into the second setter applies the first one's value again, so -3 is refused and
  // reported twice.
  EXPECT_EQ(first.rejected, std::vector<double>({-3, -3}));
  EXPECT_TRUE(second.rejected.empty());
  // The refused value still adds the offset its setter gives: -3 + 4 = 1.
  EXPECT_EQ(offset, KyGeVector3d(1, 0, 0));
  // The switch sets the part of the setter typed into last, by the whole offset.
  ASSERT_FALSE(constraint->parts.empty());
  EXPECT_EQ(constraint->parts.back(), std::make_pair(1, KyGeVector3d(1, 0, 0)));
  // A setter without a grip is refused by the session.
  QorTestSetter lost(nullptr);
  EXPECT_EQ(session.setDimValue(entity.get(), &lost, 1, offset), Kymo::eInvalidInput);
  // An offset of no finite size answers 154 and moves nothing.
  EXPECT_EQ(session.setDimValue(entity.get(), &second, std::nan(""), offset),
            Kymo::eDegenerateGeometry);
  // The NaN takes the place of the 4 typed into the second setter and adds nothing, which leaves
  // the -3 of the first.
  EXPECT_EQ(offset, KyGeVector3d(-3, 0, 0));
  EXPECT_TRUE(g.currentPoint().isEqualTo(KyGePoint3d(-3, 0, 0)));
  // The abort of the grip's drag forgets the entity's typed values.
  session.registerGrip(&g);
  g.gripOpStatus(2);
  EXPECT_EQ(session.forgetEntity(line), Kymo::eOk);
  EXPECT_EQ(session.trackerCount(line), 0);
}

/// Gives the offset of a typed value only while told to: the value along Y
/// added to what the setters before gave.
class QorOffsetConstraint : public QorGripConstraintNone {
public:
  using QorGripConstraintNone::QorGripConstraintNone;
  bool offsetForValue(QorGripDimSetValue*, double value, const KyGeVector3d& current,
                      KyGeVector3d& offset) override
  {
    offset = current + KyGeVector3d(0, value, 0);
    // The offset has been written even when the answer is false, so a caller that ignored the
    // answer would be found out.
    return answers;
  }
  bool answers = true;
};

/// Sets values and leaves their offset to the base.
class QorPlainSetter : public QorGripDimSetValue {
public:
  using QorGripDimSetValue::QorGripDimSetValue;
  Kymo::ErrorStatus setValue(KyDbEntity*, double) override { return Kymo::eOk; }
};

// A setter's offset comes from its switch's constraint when that gives one,
// else from its edit dimension; with neither, there is none.
TEST_F(QorGripDimensionsTest, TheSwitchsConstraintGivesTheOffsetOfATypedValue)
{
  const KyDbObjectId line = addLine();
  QorGrip& g = grip(line, {1, 0, 0});
  auto constraint = std::make_shared<QorOffsetConstraint>(&g);
  QorGripDynamicConstraintSwitch sw(&g, constraint.get());
  // The second setter is never added to the switch and has no edit dimension either, so nothing
  // can give it an offset.
  QorPlainSetter setter(&g), loose(&g);
  sw.addSetter(0, &setter);
  KyDbOpenGuard<KyDbEntity> entity(line, KyDbOpenMode::eForWrite);
  // The constraint adds the value along Y to the offset passed in: (1, 0, 0) and 3 give (1, 3, 0).
  EXPECT_EQ(setter.offsetForValue(entity.get(), 3, {1, 0, 0}), KyGeVector3d(1, 3, 0));
  EXPECT_EQ(loose.offsetForValue(entity.get(), 3, {1, 0, 0}), KyGeVector3d());
  KyGeVector3d offset;
  EXPECT_EQ(session.setDimValue(entity.get(), &setter, 4, offset), Kymo::eOk);
  // This is the entity's only tracker, so the constraint starts from a zero offset: 4 along Y,
  // which takes the grip from (1, 0, 0) to (1, 4, 0).
  EXPECT_EQ(offset, KyGeVector3d(0, 4, 0));
  EXPECT_EQ(g.currentPoint(), KyGePoint3d(1, 4, 0));
  constraint->answers = false;
  // The constraint did write (1, 3, 0), but it answered false and the setter falls back to no
  // offset.
  EXPECT_EQ(setter.offsetForValue(entity.get(), 3, {1, 0, 0}), KyGeVector3d());
}

TEST_F(QorGripDimensionsTest, AFailedApplyAddsNoOffsetAndItsStatusIsTheLastTrackers)
{
  const KyDbObjectId line = addLine();
  QorGrip& g = grip(line, {1, 0, 0});
  auto constraint = std::make_shared<QorTwoPartConstraint>(&g);
  QorGripDynamicConstraintSwitch sw(&g, constraint.get());
  QorFailingSetter failing(&g);
  QorTestSetter plain(&g);
  sw.addSetter(0, &failing);
  sw.addSetter(1, &plain);
  KyGeVector3d offset;
  KyDbOpenGuard<KyDbEntity> entity(line, KyDbOpenMode::eForWrite);
  EXPECT_EQ(session.setDimValue(entity.get(), &failing, 4, offset), Kymo::eNotApplicable);
  EXPECT_EQ(offset, KyGeVector3d());
  EXPECT_TRUE(failing.values.empty());
  EXPECT_EQ(g.currentPoint(), KyGePoint3d(1, 0, 0));
  // The plain setter, typed into after, gives the status; only its offset counts.
  EXPECT_EQ(session.setDimValue(entity.get(), &plain, 2, offset), Kymo::eOk);
  // Only the plain setter's 2 counts, and the grip goes from x 1 to x 3. The (9, 9, 0) of the
  // failing setter, which holds the switch's other part, is left out.
  EXPECT_EQ(offset, KyGeVector3d(2, 0, 0));
  EXPECT_EQ(g.currentPoint(), KyGePoint3d(3, 0, 0));
  EXPECT_TRUE(failing.values.empty());
}

TEST_F(QorGripDimensionsTest, AnAbortedGripIsNoLongerTheCurrentOne)
{
  const KyDbObjectId line = addLine();
  QorGrip& g = grip(line, {0, 0, 0});
  QorGrip& other = grip(addLine(), {5, 0, 0});
  QorTestSetter setter(&g);
  KyGeVector3d offset;
  KyDbOpenGuard<KyDbEntity> entity(line, KyDbOpenMode::eForWrite);
  ASSERT_EQ(session.registerGrip(&g), Kymo::eOk);
  ASSERT_EQ(session.registerGrip(&other), Kymo::eOk);
  // A typed value makes the setter's grip the current one, which registering alone is not relied
  // on to do here.
  session.setDimValue(entity.get(), &setter, 1, offset);
  ASSERT_EQ(session.currentGrip(), &g);
  // Another grip's abort leaves the current one.
  EXPECT_EQ(session.unregisterGrip(&other), Kymo::eOk);
  EXPECT_EQ(session.currentGrip(), &g);
  EXPECT_EQ(session.unregisterGrip(&g), Kymo::eOk);
  EXPECT_EQ(session.currentGrip(), nullptr);
  // Preparing followers for a grip that is no longer registered is accepted and isn't an error.
  EXPECT_EQ(session.prepareFollowers(&g, KyGeVector3d(1, 0, 0)), Kymo::eOk);
}

TEST_F(QorGripDimensionsTest, FollowersOfTheHotGrip)
{
  struct Case {
    const char* name;
    KyGePoint3d otherAt;
    bool ending;
    bool follows;
  };
  const Case cases[] = {
      {"single grip at the hot grip's point follows", {0, 0, 0}, false, true},
      {"single grip elsewhere stays", {5, 0, 0}, false, false},
      {"single grip elsewhere follows once a drag ended", {5, 0, 0}, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A session for each case, because the ending mark and the registered grips would otherwise
    // carry over to the next one.
    QorGripDimEditSessionManager fresh;
    QorGrip& hot = grip(addLine(), {0, 0, 0});
    QorGrip& other = grip(addLine(), c.otherAt);
    fresh.registerGrip(&hot);
    fresh.registerGrip(&other);
    if (c.ending)
      fresh.setEnding();
    fresh.prepareFollowers(&hot, {});
    EXPECT_EQ(other.followsHotGrip(), c.follows);
    // The hot grip's own entity never follows itself.
    EXPECT_FALSE(hot.followsHotGrip());
  }
  // Two grips of one entity both follow.
  const KyDbObjectId line = addLine();
  // Neither grip is at the hot grip's point and no drag has ended, so sharing one entity is the
  // only reason left for them to follow.
  QorGrip& a = grip(line, {3, 0, 0});
  QorGrip& b = grip(line, {4, 0, 0});
  QorGrip& hot = grip(addLine(), {0, 0, 0});
  session.registerGrip(&a);
  session.registerGrip(&b);
  session.registerGrip(&hot);
  session.prepareFollowers(&hot, {});
  EXPECT_TRUE(a.followsHotGrip() && b.followsHotGrip());
}

TEST_F(QorGripDimensionsTest, AFollowerMovesByTheHotGripsOffsetThroughItsConstraint)
{
  QorGrip& hot = grip(addLine(), {0, 0, 0});
  QorGrip& follower = grip(addLine(), {5, 5, 0});
  hot.setDraggedPoint({2, 1, 0});
  // Without the working drawing's session nothing follows.
  EXPECT_EQ(follower.followHotGrip(), Kymo::eOk);
  EXPECT_EQ(follower.currentPoint(), KyGePoint3d(5, 5, 0));
}

TEST_F(QorGripDimensionsTest, ResetForgetsTheEndingMark)
{
  QorGrip& hot = grip(addLine(), {0, 0, 0});
  QorGrip& other = grip(addLine(), {5, 0, 0});
  session.setEnding();
  session.reset();
  EXPECT_FALSE(session.isEnding());
  session.registerGrip(&hot);
  session.registerGrip(&other);
  session.prepareFollowers(&hot, {});
  // With the ending mark still set, this grip would follow although it is away from the hot grip's
  // point; that makes it the proof that reset cleared the mark.
  EXPECT_FALSE(other.followsHotGrip());
  // prepareFollowers makes the hot grip the current one, and the reset below drops it again.
  EXPECT_EQ(session.currentGrip(), &hot);
  session.reset();
  EXPECT_EQ(session.currentGrip(), nullptr);
  EXPECT_FALSE(session.hasSeveralGrips(hot.objectId()));
}

TEST_F(QorGripDimensionsTest, AGripOwnsItsDimensionSetsAndPassesItsCallsOn)
{
  QorGrip& g = grip(addLine(), {0, 0, 0});
  EXPECT_EQ(g.dimensionsAt(-1), nullptr);
  EXPECT_EQ(g.dimensionsAt(1), nullptr);
  // A null set is ignored: the count reaches 2 from the set grip() added and the one added next.
  g.addDimensions(nullptr);
  g.addDimensions(std::make_unique<QorTestDimensions>(&g));
  ASSERT_EQ(g.numDimensions(), 2);
  QorTestDimensions& first = dims(g);
  auto& second = *static_cast<QorTestDimensions*>(g.dimensionsAt(1));
  second.setSwitchedOff(true);
  KyDbDimDataPtrArray records;
  g.hoverDimension(g.objectId(), 1.0, records);
  g.hotGripDimension(g.objectId(), 1.0, records);
  g.notifyDimensions(nullptr, 0);
  g.gripStatus(nullptr, 2);
  // Four calls were passed on and the first set got them all. The switched-off set misses exactly
  // one; the sum doesn't tell which.
  EXPECT_EQ(first.hovers + first.hots + first.updates + first.released, 4);
  EXPECT_EQ(second.hovers + second.hots + second.updates + second.released, 3);
  // Setting null removes every set. The grip owned them, so the references to the first and second
  // set must not be used from here on, and the counters are read before.
  g.setDimensions(nullptr);
  EXPECT_EQ(g.numDimensions(), 0);
  EXPECT_EQ(g.firstDimensions(), nullptr);
}

TEST_F(QorGripDimensionsTest, TurningAGripTellsItsConstraintPlaneAndFollowingSets)
{
  // Static because a member function of a local class can't use the automatic variables of the
  // function around it.
  static QorGripData turning(3, 0, 1, QorGripData::kEnabledByDefault);
  struct Turning : QorGrip {
    using QorGrip::QorGrip;
    const QorGripData* gripData() const override { return &turning; }
  } g;
  // A static setting that applies to all grips and isn't put back when the test ends.
  QorGrip::setViewDirReorientThreshold(10);
  g.setXAxis(KyGeVector3d::kXAxis);
  g.setYAxis(KyGeVector3d::kYAxis);
  auto plane =
      std::make_shared<QorTestPlane>(KyGePlane(KyGePoint3d(1, 2, 3), KyGeVector3d::kZAxis));
  g.setWorkingPlane(plane);
  g.addDimensions(std::make_unique<QorTestDimensions>(&g));
  g.addDimensions(std::make_unique<QorTestDimensions>(&g));
  // This set opts out of axis changes, so its recorded Y axis must still be the zero vector after
  // the turn.
  static_cast<QorTestDimensions*>(g.dimensionsAt(1))->setFollowsAxes(false);
  // Seen from the side the grip's plane turns up.
  ASSERT_TRUE(g.reorientToView(KyGeVector3d(0, -1, 0)));
  // The view runs along Y, so the XY plane is seen edge on. X stays and Y turns to Z, which leaves
  // the normal along the Y direction.
  EXPECT_EQ(g.yAxis(), KyGeVector3d::kZAxis);
  EXPECT_EQ(dims(g).yAxis, KyGeVector3d::kZAxis);
  EXPECT_EQ(static_cast<QorTestDimensions*>(g.dimensionsAt(1))->yAxis, KyGeVector3d());
  // The working plane turns about its own point: the normal changes and the origin stays.
  EXPECT_EQ(plane->plane().pointOnPlane(), KyGePoint3d(1, 2, 3));
  EXPECT_TRUE(plane->plane().normal().isParallelTo(KyGeVector3d::kYAxis));
  // The plane is current while the grip is dragged.
  plane->current = KyGePlane();
  // Status 0 starts the drag and makes the grip's plane current; status 1 below ends it and
  // restores the earlier plane.
  g.gripOpStatus(0);
  EXPECT_TRUE(plane->isActive());
  EXPECT_TRUE(plane->current.normal().isParallelTo(KyGeVector3d::kYAxis));
  g.gripOpStatus(1);
  EXPECT_FALSE(plane->isActive());
  // Back to the plane that was current before the drag, the default one put there by the test,
  // with its normal along Z.
  EXPECT_TRUE(plane->current.normal().isParallelTo(KyGeVector3d::kZAxis));
}

TEST_F(QorGripDimensionsTest, DimensionSetTextSizeAndFlags)
{
  // Disabled implies hidden, but not the other way round: the set built below with only the hidden
  // flag is still enabled.
  EXPECT_EQ(QorGripDimensions::normalizeFlags(QorGripDimensions::kDisabled),
            unsigned(QorGripDimensions::kDisabled | QorGripDimensions::kHidden));
  EXPECT_EQ(QorGripDimensions::normalizeFlags(0), 0u);
  QorTestDimensions set(nullptr, QorGripDimensions::kHidden);
  EXPECT_FALSE(set.isShown());
  EXPECT_TRUE(set.isEnabled());
  const double standard = set.textSize();
  set.setTextSize(8);
  // The size in effect and the size asked for are kept apart: a request for 8 takes effect as 4
  // and can still be read back as 8.
  EXPECT_EQ(set.textSize(), 4);
  EXPECT_EQ(set.requestedTextSize(), 8);
  // Zero means the standard size. The call still counts as a change, hence two refreshes in all.
  set.setTextSize(0);
  EXPECT_EQ(set.textSize(), standard);
  EXPECT_EQ(set.refreshes, 2);
}

TEST_F(QorGripDimensionsTest, TraitsTakeGripLinetypeZeroOfTheUserInterfaceServices)
{
  QorTestDimensions set(nullptr, 0);
  set.initTraits();
  EXPECT_TRUE(set.linetype().isNull()) << "without the panel module's services";
  // Constructing the object is enough to make its linetypes available; nothing hands it to the
  // set. The first argument is linetype zero.
  QorTestGuiServices gui(db.byLayerLinetype(), db.byBlockLinetype());
  set.initTraits();
  EXPECT_EQ(set.linetype(), db.byLayerLinetype());
}

/// Draws nothing; the test reads the trait stacks.
class QorTraitStream : public QorStreamKymo {
public:
  using QorStreamKymo::QorStreamKymo;
  void linePrimitive(const KyGePoint3d&, const KyGePoint3d&) override {}
};

TEST_F(QorGripDimensionsTest, DragGraphicsTraitsPushOneSetAndPopAll)
{
  const KyDbObjectId hidden = qorAddTestLinetype(db, "HIDDEN"),
                     dashDot = qorAddTestLinetype(db, "DASHDOT");
  QorTestGuiServices gui(hidden, dashDot);
  QorGripGraphicsTraits traits;
  traits.initFromSettings();
  EXPECT_EQ(traits.linetype(0), hidden);
  EXPECT_EQ(traits.linetype(1), dashDot);
  EXPECT_EQ(traits.lineweight(0), 5);
  EXPECT_EQ(traits.lineweight(1), 5);
  // Taken while no drawing is the working one, so it serves as the scale before any division.
  const double unscaled = traits.linetypeScale(0);
  EXPECT_GT(unscaled, 0.0);
  EXPECT_DOUBLE_EQ(traits.linetypeScale(1), unscaled);

  // The working drawing's linetype scale divides both.
  ASSERT_EQ(db.setLtscale(4.0), Kymo::eOk);
  // The drawing's scale counts only while it is the working database. The traits copy it during
  // initFromSettings, so the database can be withdrawn right after, before the fixture destroys
  // it.
  hostApplicationServices()->setWorkingDatabase(&db);
  traits.initFromSettings();
  hostApplicationServices()->setWorkingDatabase(nullptr);
  EXPECT_DOUBLE_EQ(traits.linetypeScale(0), unscaled / 4);
  EXPECT_DOUBLE_EQ(traits.linetypeScale(1), unscaled / 4);

  QorTraitStream stream(&db);
  const std::uint16_t color = stream.currentColorIndex();
  // There are two sets of traits, 0 and 1. The number 2 checks that anything else falls back to
  // set 0, with the hidden linetype.
  for (int which : {0, 1, 2}) {
    SCOPED_TRACE(which);
    traits.apply(&stream, which);
    EXPECT_EQ(stream.currentColorIndex(), 254);
    EXPECT_EQ(stream.currentLinetype(), which == 1 ? dashDot : hidden);
    EXPECT_DOUBLE_EQ(stream.currentLinetypeScale(), unscaled / 4);
    EXPECT_EQ(stream.currentLineWeight(), 5);
    // Takes off what one apply put on, so the two calls must be paired. The values below are those
    // the stream had at the start.
    qorGripGraphicsRestoreTraits(&stream);
    EXPECT_EQ(stream.currentColorIndex(), color);
    EXPECT_EQ(stream.currentLinetype(), db.continuousLinetype());
    EXPECT_DOUBLE_EQ(stream.currentLinetypeScale(), 1.0);
    EXPECT_EQ(stream.currentLineWeight(), 0);
  }
}

// A constraint's rubber line and its second line take their linetype scales
// from the view's height, both divided by the grip's drawing's linetype scale.
TEST_F(QorGripDimensionsTest, ConstraintTraitsScaleBothLinesByTheDrawingsLinetypeScale)
{
  // No working database is set here: the divisor has to come from the drawing that the grip's
  // entity belongs to.
  ASSERT_EQ(db.setLtscale(4.0), Kymo::eOk);
  QorGrip& g = grip(addLine(), KyGePoint3d(0, 0, 0));
  const QorGripConstraint& constraint = *g.constraint();
  // Without a command module the view is 100 high.
  struct Traits {
    int which;
    std::uint16_t color;
    double scale;
    int lineweight;
  } const rows[] = {{0, 253, 0.02 * 100 / 4, 15}, {1, 1, 0.025 * 100 / 4, 5}};
  QorTraitStream stream(&db);
  for (const Traits& row : rows) {
    SCOPED_TRACE(row.which);
    constraint.applyTraits(&stream, row.which);
    EXPECT_EQ(stream.currentColorIndex(), row.color);
    EXPECT_DOUBLE_EQ(stream.currentLinetypeScale(), row.scale);
    EXPECT_EQ(stream.currentLineWeight(), row.lineweight);
    // Each row starts from a bare stream, because the traits of the previous one are taken off
    // here.
    constraint.restoreTraits(&stream);
    EXPECT_DOUBLE_EQ(stream.currentLinetypeScale(), 1.0);
    EXPECT_EQ(stream.currentLineWeight(), 0);
  }
}

// A dimension set's own traits go on the stream together and come off
// together.
TEST_F(QorGripDimensionsTest, DimensionTraitsPushTheirThreeAndPopThem)
{
  const KyDbObjectId dashed = qorAddTestLinetype(db, "DASHED");
  QorTestGuiServices gui(dashed, db.byBlockLinetype());
  QorTestDimensions set(nullptr, 0);
  set.initTraits();
  QorTraitStream stream(&db);
  const KyDbObjectId linetype = stream.currentLinetype();
  set.applyTraits(&stream);
  EXPECT_EQ(stream.currentLinetype(), dashed);
  EXPECT_EQ(stream.currentLineWeight(), 15);
  // The exact scale is left open; being positive is all this test asks of it.
  EXPECT_GT(stream.currentLinetypeScale(), 0.0);
  set.restoreTraits(&stream);
  EXPECT_EQ(stream.currentLinetype(), linetype);
  EXPECT_EQ(stream.currentLineWeight(), 0);
  EXPECT_DOUBLE_EQ(stream.currentLinetypeScale(), 1.0);
}

// ---- edit-mode switches ----

TEST_F(QorGripDimensionsTest, ModesCycleBothWaysOnlyWhileActive)
{
  QorGrip g;
  QorTestModeSwitch sw(&g);
  sw.add(0, "Stretch");
  sw.add(1, "Offset");
  sw.add(2, "Move");
  ASSERT_EQ(sw.prepare(), Kymo::eOk);
  // Preparing the switch doesn't activate it, and until then every change of mode is refused.
  EXPECT_EQ(sw.nextMode(), Kymo::eInvalidInput);
  EXPECT_EQ(sw.setMode(0), Kymo::eInvalidInput);
  sw.setActive(true);
  EXPECT_EQ(sw.setMode(3), Kymo::eInvalidInput);
  EXPECT_EQ(sw.setMode(2), Kymo::eOk);
  // Stepping wraps at both ends: from 2 the next mode is 0, and from 0 the previous one is 2.
  EXPECT_EQ(sw.nextMode(), Kymo::eOk);
  EXPECT_EQ(sw.currentMode(), 0);
  EXPECT_EQ(sw.previousMode(), Kymo::eOk);
  EXPECT_EQ(sw.currentMode(), 2);
  // Each accepted change leaves the old mode before entering the new one. The refused calls left
  // no mark in the trail.
  EXPECT_EQ(sw.trail, "LE2LE0LE2");
  EXPECT_EQ(sw.gripOpStatus(0), 0);
  EXPECT_EQ(sw.gripOpStatus(2), 0);
  // An unknown status is handed back unchanged and calls no hook. Start gives S, while abort (2)
  // and end (1) each give D, hence the SDD.
  EXPECT_EQ(sw.gripOpStatus(7), 7);
  EXPECT_EQ(sw.gripOpStatus(1), 0);
  EXPECT_EQ(sw.trail, "LE2LE0LE2SDD");
  // Steps inside the range move by one.
  sw.trail.clear();
  ASSERT_EQ(sw.setMode(0), Kymo::eOk);
  EXPECT_EQ(sw.nextMode(), Kymo::eOk);
  EXPECT_EQ(sw.currentMode(), 1);
  EXPECT_EQ(sw.setMode(2), Kymo::eOk);
  EXPECT_EQ(sw.previousMode(), Kymo::eOk);
  EXPECT_EQ(sw.currentMode(), 1);
  EXPECT_EQ(sw.trail, "LE0LE1LE2LE1");
  sw.setActive(false);
  EXPECT_EQ(sw.previousMode(), Kymo::eInvalidInput);
  // The refused step leaves the current mode where it was.
  EXPECT_EQ(sw.currentMode(), 1);
}

// A mode has a cursor bitmap only with a positive id and a module to find it in.
TEST_F(QorGripDimensionsTest, AModeHasACursorBitmapWithAnIdAndAModule)
{
  struct Case {
    int id;
    const char* module;
    bool has;
  };
  for (const Case& c : {Case{5, "QorTexts40", true}, Case{0, "QorTexts40", false},
                        Case{-1, "QorTexts40", false}, Case{5, "", false}}) {
    SCOPED_TRACE(c.id);
    SCOPED_TRACE(c.module);
    QorGripEditModeData mode;
    EXPECT_EQ(mode.setCursorBitmap(c.id, c.module), c.has);
    EXPECT_EQ(mode.hasCursorBitmap(), c.has);
    // The id and the module name are stored even when setCursorBitmap answers false, so they don't
    // show by themselves whether a bitmap is set.
    EXPECT_EQ(mode.cursorBitmapId(), c.id);
    EXPECT_EQ(mode.cursorBitmapModule(), c.module);
  }
  QorGripEditModeData mode;
  QorGrip g;
  QorTestDimensions set(&g);
  // The mode keeps only a pointer: the set is a local of the test and has to outlive its use by
  // the mode.
  mode.addDimensionSet(&set);
  EXPECT_EQ(mode.dimensionSetAt(0), &set);
  EXPECT_EQ(mode.dimensionSetAt(-1), nullptr);
  EXPECT_EQ(mode.dimensionSetAt(1), nullptr);
}

TEST_F(QorGripDimensionsTest, PrepareGivesEveryModeAConstraintAndShowsOnlyTheInitialSets)
{
  QorGrip g;
  QorTestModeSwitch empty(&g);
  // A switch without modes can't be prepared.
  EXPECT_EQ(empty.prepare(), Kymo::eInvalidInput);
  QorTestModeSwitch sw(&g);
  QorTestDimensions first(&g), second(&g);
  sw.add(0, "").addDimensionSet(&first);
  sw.add(1, "").addDimensionSet(&second);
  auto own = std::make_shared<QorTwoPartConstraint>(&g);
  sw.add(2, "").setConstraint(own);
  // There is no mode 5, so prepare falls back to mode 0 and shows the sets of that mode.
  sw.setInitialMode(5);
  second.setSwitchedOff(true);
  ASSERT_EQ(sw.prepare(), Kymo::eOk);
  EXPECT_EQ(sw.initialMode(), 0);
  EXPECT_EQ(sw.modeCount(), 3);
  // Modes without a constraint of their own get the None constraint.
  EXPECT_TRUE(QorGripConstraintNone::cast(sw.modes()[0]->constraint().get()));
  EXPECT_TRUE(QorGripConstraintNone::cast(sw.modes()[1]->constraint().get()));
  EXPECT_EQ(sw.modes()[2]->constraint(), own);
  EXPECT_FALSE(first.isSwitchedOff());
  EXPECT_TRUE(second.isSwitchedOff());
  EXPECT_EQ(sw.dimensionSetCount(0), 1);
  // An unknown mode answers a count of 0 and a null set, so callers can ask without checking the
  // mode first.
  EXPECT_EQ(sw.dimensionSetCount(9), 0);
  EXPECT_EQ(sw.dimensionSetAt(1, 0), &second);
  EXPECT_EQ(sw.dimensionSetAt(1, 1), nullptr);
  EXPECT_EQ(sw.dimensionSetAt(9, 0), nullptr);
  sw.setInitialMode(1);
  // Preparing again applies the new initial mode: the sets of mode 1 come on and those of mode 0
  // go off.
  sw.prepare();
  EXPECT_TRUE(first.isSwitchedOff());
  EXPECT_FALSE(second.isSwitchedOff());
  EXPECT_EQ(sw.addMode(nullptr), Kymo::eNotImplemented);
  EXPECT_EQ(sw.addModeAt(3, nullptr), Kymo::eNotImplemented);
}

TEST_F(QorGripDimensionsTest, TheDynamicSwitchSetsThePartOfItsSetter)
{
  QorGrip g;
  auto constraint = std::make_shared<QorTwoPartConstraint>(&g);
  QorGripDynamicConstraintSwitch sw(&g, constraint.get());
  QorTestSetter first(&g), second(&g), stranger(&g);
  sw.addSetter(1, &first);
  // A setter keeps the part it was first added for, so this second call leaves its index at 1.
  sw.addSetter(0, &first);
  EXPECT_EQ(first.dynamicConstraintSwitch(), &sw);
  EXPECT_EQ(sw.indexOf(&first), 1);
  EXPECT_EQ(sw.indexOf(&stranger), -1);
  sw.addSetter(2, &second);
  sw.activate(&first, {3, 0, 0});
  // The constraint accepted part 1, and the current part is back at -1. Part 2 below is refused by
  // the constraint and stays the current part.
  EXPECT_EQ(sw.currentPart(), -1);
  EXPECT_EQ(sw.lastOffset(), KyGeVector3d(3, 0, 0));
  sw.activate(&second, {4, 0, 0});
  EXPECT_EQ(sw.currentPart(), 2);
  ASSERT_EQ(constraint->parts.size(), 2u);
  EXPECT_EQ(constraint->parts[0], std::make_pair(1, KyGeVector3d(3, 0, 0)));
  // A setter the switch doesn't hold clears the part and the last offset, and the constraint isn't
  // called at all.
  sw.activate(&stranger, {5, 0, 0});
  EXPECT_EQ(sw.currentPart(), -1);
  EXPECT_EQ(sw.lastOffset(), KyGeVector3d());
  EXPECT_EQ(constraint->parts.size(), 2u);
  // The setter tells its switch which part its offset sets.
  first.notifySwitch({6, 0, 0});
  EXPECT_EQ(constraint->parts.back(), std::make_pair(1, KyGeVector3d(6, 0, 0)));
}

} // namespace
