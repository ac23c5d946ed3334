// QorEditDimensionTest.cpp - editable dimensions with the object library
// loaded: line offset and size, flags on the host record, limits and scale
// in the drawing's unit, and a typed value that moves its grip.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "KyDbCircle.h"
#include "KyDbDatabase.h"
#include "KyDbDimension.h"
#include "KyDbHostApplicationServices.h"
#include "KyDbLine.h"
#include "KyDbSymbolTable.h"
#include "QorAppEditorServices.h"
#include "QorCoreModuleTest.h"
#include "QorDatabaseData.h"
#include "QorDbVarsQdfSetup.h"
#include "QorEditDimension.h"
#include "QorGrip.h"
#include "QorGripConstraint.h"
#include "QorGripDimensions.h"
#include "QorGripEditMode.h"
#include "QorGripGeometry.h"
#include "QorGripGlyph.h"
#include "QorGripManager.h"
#include "QorTestGuiServices.h"
#include "QorUnitType.h"

namespace {

/// A length along X: the typed value is the grip's offset; owns its record.
class QorTestEditDimension : public QorEditDimension {
public:
  QorTestEditDimension(KyDbObjectId owner, void* setter) : QorEditDimension(owner, setter, true) {}
  void setPoint(const KyGePoint3d&) override {}
  // The division relies on setScale() refusing zero. The sign of the value passes straight into
  // the offset.
  KyGeVector3d offsetForValue(double value) override { return {value / scale(), 0, 0}; }
  // Gives the typed value the direction of the drag: it is negated for an offset towards negative
  // X, while a zero offset leaves it as typed.
  double convertValue(const KyGeVector3d& offset, double value) override
  {
    return offset.x < 0 ? -value : value;
  }
  // Adds a record only while none exists, so a second call leaves the caller's array as it was.
  void appendDimData(KyDbDimDataPtrArray& records) override
  {
    if (!dimData())
      records.push_back(createDimData());
  }
  // The dimension entity is released into makeDimData(), and the record that returns is released
  // into setDimData(). From then on the edit dimension holds the record, and the caller gets a
  // plain pointer that it must not delete.
  KyDbDimData* createDimData() override
  {
    auto dimension = std::make_unique<KyDbAlignedDimension>();
    setDimData(makeDimData(dimension.release(), applicationData(), flags()).release());
    return dimData();
  }
  // Counts the requests, so a test can tell which setters asked for a refresh.
  void update() override { ++updates; }
  int updates = 0;
};

/// A grip that calls itself an edge.
struct QorEdgeGrip : QorGrip {
  // The mode switch is expected to put this text in front of its own list.
  const char* toolTip(KyDbGripData*) override { return "Edge"; }
};

/// A switch whose modes the test names.
class QorTestModes : public QorGripEditModeSwitchBase {
public:
  using QorGripEditModeSwitchBase::QorGripEditModeSwitchBase;
  // A key used twice gets a new data object, so the earlier text is lost rather than merged.
  void add(int key, const std::string& text)
  {
    modes()[key] = std::make_unique<QorGripEditModeData>();
    modes()[key]->setModeText(text);
  }
};

/// Sets nothing on the object; the edit dimension gives the offset.
class QorTestLengthSetter : public QorGripDimSetValue {
public:
  using QorGripDimSetValue::QorGripDimSetValue;
  // Sees the value after convertValue() has given it its sign, which is why the tests look here
  // for a negative number.
  Kymo::ErrorStatus setValue(KyDbEntity*, double value) override
  {
    last = value;
    return Kymo::eOk;
  }
  double last = 0;
};

// Loads the object library and works on a database with one line from the origin to (10, 0, 0).
// The database is a member, so each test gets a new one and, with it, a grip dimension session of
// its own.
class QorEditDimensionTest : public QorCoreModuleTest {
protected:
  void SetUp() override
  {
    QorCoreModuleTest::SetUp();
    // On failure ASSERT_TRUE leaves SetUp() at once; gtest then skips the test body but still runs
    // TearDown().
    ASSERT_TRUE(loadCore());
    db.setMeasurement(1);
    hostApplicationServices()->setWorkingDatabase(&db);
    KyDbOpenGuard<KyDbBlockTableRecord> space(db.modelSpaceId(), KyDbOpenMode::eForWrite);
    // The append fills lineId, which the tests use both to open the line and to name the owner of
    // their dimensions.
    space->appendKyDbEntity(lineId,
                            std::make_unique<KyDbLine>(KyGePoint3d(), KyGePoint3d(10, 0, 0)));
  }
  // The working database is cleared first, because db dies with the fixture and the host would
  // otherwise keep a pointer to it.
  void TearDown() override
  {
    hostApplicationServices()->setWorkingDatabase(nullptr);
    QorCoreModuleTest::TearDown();
  }
  // The session belongs to the drawing and is reached through its data, so this works only once
  // SetUp() has loaded the library.
  QorGripDimEditSessionManager& session()
  {
    return QorCoreServices::instance()->databaseData(&db)->gripDimSessions();
  }
  KyDbDatabase db{true};
  KyDbObjectId lineId;
};

/// Grips as the library sees them.
using QorGripWithLibraryTest = QorEditDimensionTest;

/// The view as the library's own editor services give it.
class QorGripViewTest : public QorCoreModuleTest {
protected:
  // No drawing is made here: the tests set the view direction directly and use entities that are
  // in no database.
  void SetUp() override
  {
    QorCoreModuleTest::SetUp();
    ASSERT_TRUE(loadCoreWithoutCommandModule());
  }
  // The default view direction outlives a test. Putting the plan view back here covers a body that
  // ended early on a failed assertion as well as one that leaves its last view set.
  void TearDown() override
  {
    qorSetDefaultViewDirection(KyGeVector3d::kZAxis);
    QorCoreModuleTest::TearDown();
  }
};

TEST_F(QorEditDimensionTest, LineOffsetFollowsTheSizeOrThePixels)
{
  QorTestEditDimension dimension(lineId, nullptr);
  // Eleven grip widths of the editor's pixels.
  QorAppEditorServices* editor = QorCoreServices::editorServices();
  ASSERT_TRUE(editor);
  const double pixels = editor->gripSizeReal() * editor->gripSize() * 11;
  EXPECT_DOUBLE_EQ(dimension.lineOffset(), pixels);
  // A size takes precedence over the pixels, and the offset becomes half of it: 10 gives 5, and
  // later 12 gives 6.
  dimension.setSize(10);
  EXPECT_DOUBLE_EQ(dimension.lineOffset(), 5);
  // There is no record yet, so the new size has nothing to refresh.
  EXPECT_EQ(dimension.updates, 0);
  KyDbDimDataPtrArray records;
  dimension.appendDimData(records);
  dimension.appendDimData(records);
  ASSERT_EQ(records.size(), 1u);
  // Setting the same size again is no change and must not refresh the record; the 12 that follows
  // is the first change made with a record in place.
  dimension.setSize(10);
  EXPECT_EQ(dimension.updates, 0);
  dimension.setSize(12);
  EXPECT_EQ(dimension.updates, 1);
  EXPECT_DOUBLE_EQ(dimension.lineOffset(), 6);
  // Zero does not replace the stored size: size() still gives 12, yet the offset goes back to the
  // pixel rule.
  dimension.setSize(0);
  EXPECT_DOUBLE_EQ(dimension.lineOffset(), pixels);
  EXPECT_DOUBLE_EQ(dimension.size(), 12);
  dimension.setLineOffset(2);
  // The count was 1 after the size of 12, so setSize(0) and setLineOffset(2) together add one
  // update.
  EXPECT_EQ(dimension.updates, 2);
  EXPECT_EQ(dimension.setDimensionText("<>"), Kymo::eOk);
  // Read back from the dimension entity inside the record, to show that the text gets through to
  // it.
  EXPECT_EQ(KyDbDimension::cast(records[0]->dimension())->dimensionText(), "<>");
}

TEST_F(QorEditDimensionTest, FlagsReachTheHostRecord)
{
  QorTestEditDimension dimension(lineId, nullptr);
  // Hiding at zero is the one flag a new dimension starts with.
  EXPECT_EQ(dimension.flags(), unsigned(QorEditDimension::kHideIfZero));
  KyDbDimDataPtrArray records;
  dimension.appendDimData(records);
  EXPECT_TRUE(records[0]->hideIfValueIsZero());
  dimension.setEditable(true);
  dimension.setFocal(true);
  // The comparison is exact, so hiding at zero must not appear among these bits; it is read
  // through hideIfValueIsZero() instead.
  EXPECT_EQ(records[0]->bitFlags(), unsigned(KyDbDimData::kDimEditable | KyDbDimData::kDimFocal));
  // One flag goes on and another off while the record exists. Both changes must arrive, and the
  // editable bit must survive them.
  dimension.setInvisible(true);
  dimension.setFocal(false);
  EXPECT_EQ(records[0]->bitFlags(),
            unsigned(KyDbDimData::kDimEditable | KyDbDimData::kDimInvisible));
  // The record holds a plain function pointer, so the callback is a static member and receives the
  // record as its first argument.
  EXPECT_EQ(records[0]->dimValueFunc(), &QorEditDimension::setDimValueCallback);
  // With dimData() null again, the test class's appendDimData() would create a new record on its
  // next call.
  dimension.releaseDimData();
  EXPECT_EQ(dimension.dimData(), nullptr);
}

TEST_F(QorEditDimensionTest, ValuesAreCheckedAgainstLimitsInTheDrawingsUnit)
{
  // The table depends on this unit, as its limits are in metres and its values in millimetres.
  ASSERT_EQ(QorEditDimension::drawingUnit(), QorUnitCode::kMillimeter);
  struct Case {
    const char* name;
    double minimum, maximum; ///< metres; 0: none
    bool negatives;
    double value; ///< millimetres
    int want;
  };
  // 2 m is 2000 mm, so 2500 is above the maximum while 2000 itself is still in range; 500 lies
  // below 1 m, which is 1000 mm. A refused negative is reported even where no limits are set, and
  // an accepted value without limits gives kNoLimits rather than kInRange.
  const Case cases[] = {
      {"negative refused", 0, 0, false, -1, QorEditDimension::kNegative},
      {"negative allowed, no limits", 0, 0, true, -1, QorEditDimension::kNoLimits},
      {"above a maximum of 2 m", 0, 2, false, 2500, QorEditDimension::kAboveMaximum},
      {"at the maximum", 0, 2, false, 2000, QorEditDimension::kInRange},
      {"below a minimum of 1 m", 1, 2, false, 500, QorEditDimension::kBelowMinimum},
      {"inside both", 1, 2, false, 1500, QorEditDimension::kInRange},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new dimension for each row keeps the limits of one case out of the next.
    QorTestEditDimension dimension(lineId, nullptr);
    dimension.setAllowsNegative(c.negatives);
    if (c.minimum)
      dimension.setMinimum(c.minimum, QorUnitCode::kMeter);
    if (c.maximum)
      dimension.setMaximum(c.maximum, QorUnitCode::kMeter);
    EXPECT_EQ(dimension.checkValue(c.value), c.want);
  }
}

// Limits and scales are given in any length unit and judged in the drawing's.
TEST_F(QorEditDimensionTest, InAnInchDrawingLimitsAndScalesCountInInches)
{
  // The assertion sits inside a lambda, so a failed open leaves the lambda but not the test; the
  // unit check after the first call is what stops it.
  const auto setUnit = [&](int unit) {
    QorDbVarsQdfSetup* setUp = QorDbVarsQdfSetup::openForDatabase(KyDbOpenMode::eForWrite, &db);
    ASSERT_NE(setUp, nullptr);
    EXPECT_EQ(setUp->setLinearUnit(unit), Kymo::eOk);
    setUp->close();
  };
  setUnit(QorUnitCode::kInch);
  ASSERT_EQ(QorEditDimension::drawingUnit(), QorUnitCode::kInch);
  QorTestEditDimension dimension(lineId, nullptr);
  // A foot is 12 of the drawing's inches, so 11 is too small and 13 is not. The two limits may
  // come in different units because each carries its own.
  dimension.setMinimum(1, QorUnitCode::kFoot);
  dimension.setMaximum(1, QorUnitCode::kMeter);
  EXPECT_EQ(dimension.checkValue(11), QorEditDimension::kBelowMinimum);
  EXPECT_EQ(dimension.checkValue(13), QorEditDimension::kInRange);
  EXPECT_EQ(dimension.checkValue(40), QorEditDimension::kAboveMaximum) << "1 m is 39.37 inches";
  // Two feet are 24 inches, and the display value is the drawing value divided by that: 48 / 24 =
  // 2.
  ASSERT_EQ(dimension.setScale(2, QorUnitCode::kFoot), Kymo::eOk);
  EXPECT_DOUBLE_EQ(dimension.scale(), 24);
  EXPECT_DOUBLE_EQ(dimension.toDisplayValue(48), 2);
  setUnit(QorUnitCode::kMillimeter);
}

TEST_F(QorEditDimensionTest, LimitsKeepTheirUnitAndOnlyLengthsCount)
{
  QorTestEditDimension dimension(lineId, nullptr);
  double value = 0;
  int unit = -1;
  EXPECT_FALSE(dimension.minimum(value, unit));
  // The refusal of this unit code shows in the getter, which still reports that there is no
  // minimum.
  dimension.setMinimum(3, 8);
  EXPECT_FALSE(dimension.minimum(value, unit));
  dimension.setMinimum(3, QorUnitCode::kFoot);
  dimension.setMaximum(40, QorUnitCode::kCentimeter);
  ASSERT_TRUE(dimension.minimum(value, unit));
  // The limit comes back as it was given, 3 with the foot as its unit, and not as the 914.4
  // millimetres it amounts to in the drawing.
  EXPECT_EQ(value, 3);
  EXPECT_EQ(unit, QorUnitCode::kFoot);
  ASSERT_TRUE(dimension.maximum(value, unit));
  EXPECT_EQ(value, 40);
  EXPECT_EQ(unit, QorUnitCode::kCentimeter);
}

TEST_F(QorEditDimensionTest, ScaleAndUnitConversion)
{
  QorTestEditDimension dimension(lineId, nullptr);
  // Both a factor of zero, by which no display value could be divided, and a unit of area are
  // refused, and the scale stays at its initial 1.
  EXPECT_EQ(dimension.setScale(0, QorUnitCode::kMillimeter), Kymo::eInvalidInput);
  EXPECT_EQ(dimension.setScale(1, QorUnitCode::kSquareMeter), Kymo::eInvalidInput);
  EXPECT_EQ(dimension.scale(), 1);
  // One metre is 1000 of the drawing's millimetres, so 3000 in the drawing is displayed as 3.
  EXPECT_EQ(dimension.setScale(1, QorUnitCode::kMeter), Kymo::eOk);
  EXPECT_DOUBLE_EQ(dimension.scale(), 1000);
  EXPECT_DOUBLE_EQ(dimension.toDisplayValue(3000), 3);
  double out = 0;
  EXPECT_EQ(QorEditDimension::convertUnits(2, QorUnitCode::kFoot, out, QorUnitCode::kInch),
            Kymo::eOk);
  EXPECT_DOUBLE_EQ(out, 24);
  // The output is written even on refusal: it receives the input 2 unconverted, replacing the 24
  // of the call before. A caller must go by the status and not by the output.
  EXPECT_EQ(QorEditDimension::convertUnits(2, QorUnitCode::kFoot, out, QorUnitCode::kSquareFoot),
            Kymo::eInvalidInput);
  EXPECT_EQ(out, 2);
}

TEST_F(QorEditDimensionTest, ATypedValueMovesItsGripUnlessTwoGripsAreDragged)
{
  KyDbOpenGuard<KyDbEntity> line(lineId, KyDbOpenMode::eForWrite);
  QorGrip grip(nullptr, line.get());
  grip.setGripPoint({10, 0, 0});
  QorTestLengthSetter setter(&grip);
  QorTestEditDimension dimension(lineId, &setter);
  // The link runs both ways: the dimension was built with the setter's address, and the setter now
  // learns which dimension supplies its offset.
  setter.setEditDimension(&dimension);
  dimension.setScale(1, QorUnitCode::kMeter);
  dimension.setEditable(true);
  KyDbDimDataPtrArray records;
  dimension.appendDimData(records);
  // The drag ended left of where it started: the length counts backwards.
  grip.gripOpStatus(0);
  // From (10, 0, 0) to (8, 0, 0) the offset is -2 along X, and this is what makes convertValue()
  // negate the typed number.
  grip.setDraggedPoint({8, 0, 0});
  grip.dragStatus(line.get(), 1);
  // The typed 2000 reaches the setter as -2000, and the scale of 1000 turns that into an offset of
  // -2. Added to the grip's starting point this gives 10 - 2 = 8, where the grip is expected.
  KyGeVector3d moved = records[0]->setValue(line.get(), 2000, {});
  EXPECT_EQ(setter.last, -2000);
  EXPECT_DOUBLE_EQ(moved.x, -2);
  EXPECT_EQ(grip.currentPoint(), KyGePoint3d(8, 0, 0));
  // Not while a second grip of the line is dragged too.
  QorGrip second(nullptr, line.get());
  // This grip is built on the same line, and status 0 makes it count as dragged beside the first
  // one.
  second.setGripPoint({0, 0, 0});
  second.gripOpStatus(0);
  // The answer is a zero offset and the setter is not called, so its last value is still -2000 and
  // not 500.
  EXPECT_EQ(records[0]->setValue(line.get(), 500, {}), KyGeVector3d());
  EXPECT_EQ(setter.last, -2000);
  // The host deleting the grips ends the session, ending mark and all.
  grip.gripOpStatus(1);
  // The ending mark stays until reset() clears it.
  EXPECT_TRUE(session().isEnding());
  session().reset();
  EXPECT_FALSE(session().isEnding());
  // Without an entity the callback has nothing to move and answers with a zero offset.
  EXPECT_EQ(QorEditDimension::setDimValueCallback(records[0], nullptr, 1, {}), KyGeVector3d());
}

/// Makes no grips; notes whether the session still lists the line's two
/// dragged grips when the host's grip status reaches it.
class QorSessionWatchingFactory : public QorGripFactory {
public:
  explicit QorSessionWatchingFactory(KyDbObjectId line)
      : QorGripFactory("QorTest", KyDbLine::desc(), false), mLine(line)
  {
  }
  Kymo::ErrorStatus createGrips(KyDbEntity*, double, const KyGeVector3d&,
                                QorGripPointArray2&) override
  {
    return Kymo::eOk;
  }
  // Notes the session before the base class acts, so the result is the state on arrival and not
  // one the base class may have changed.
  void gripStatus(const KyDbEntity* entity, int status) override
  {
    sawDraggedGrips = QorGrip::dimensionSession()->hasSeveralGrips(mLine);
    QorGripFactory::gripStatus(entity, status);
  }
  // Starts as true, so that the false expected after status 1 can come only from a call that got
  // here.
  bool sawDraggedGrips = true;

private:
  KyDbObjectId mLine;
};

// The factories delete their grips at status 1: the session must have let
// go of them by then.
TEST_F(QorEditDimensionTest, GripsToBeDeletedResetTheSessionBeforeTheFactoriesHear)
{
  QorGripManager manager;
  auto watching = std::make_unique<QorSessionWatchingFactory>(lineId);
  // The reference is taken before the move, because registration takes over the owning pointer. It
  // stays usable while the manager keeps the factory.
  QorSessionWatchingFactory& factory = *watching;
  manager.registerGripFactory(std::move(watching));
  KyDbOpenGuard<KyDbEntity> line(lineId, KyDbOpenMode::eForWrite);
  QorGrip first(nullptr, line.get()), second(nullptr, line.get());
  // The grips are registered with the session directly, without a drag; two grips on one line are
  // what hasSeveralGrips() looks for.
  ASSERT_EQ(session().registerGrip(&first), Kymo::eOk);
  ASSERT_EQ(session().registerGrip(&second), Kymo::eOk);
  manager.gripStatus(line.get(), 0);
  EXPECT_TRUE(factory.sawDraggedGrips) << "other statuses keep the session";
  manager.gripStatus(line.get(), 1);
  EXPECT_FALSE(factory.sawDraggedGrips);
  EXPECT_FALSE(session().hasSeveralGrips(lineId));
}

TEST_F(QorEditDimensionTest, TextSettingsRestyleTheGripDimensions)
{
  QorGripManager manager;
  QorTestGuiServices gui;
  manager.setDimensionTextSize(0);
  EXPECT_EQ(gui.restyles, 0) << "nothing is shown before the settings load";
  manager.loadSettings();
  EXPECT_EQ(gui.restyles, 0) << "loading restyles nothing";
  // Once the settings are loaded, each of these two changes, text size and colour alike, asks for
  // one restyle.
  manager.setDimensionTextSize(2);
  EXPECT_EQ(gui.restyles, 1);
  manager.setFocalTextColor(qorIndexColor(3));
  EXPECT_EQ(gui.restyles, 2);
  EXPECT_EQ(manager.dimensionTextSize(), 2);
}

TEST_F(QorEditDimensionTest, AFollowerTakesTheHotGripsOffsetThroughItsConstraint)
{
  KyDbOpenGuard<KyDbEntity> line(lineId, KyDbOpenMode::eForWrite);
  QorGrip hot(nullptr, line.get());
  hot.setGripPoint({0, 0, 0});
  QorGrip follower;
  follower.setGripPoint({5, 5, 0});
  // The follower has no entity; its constraint decides what it makes of the hot grip's offset, and
  // this one lets the offset through unchanged.
  follower.setConstraint(std::make_shared<QorGripConstraintNone>(&follower));
  // followHotGrip() takes no argument, so the hot grip must be known beforehand: it is registered
  // and its followers are prepared before it moves.
  session().registerGrip(&hot);
  session().prepareFollowers(&hot, {});
  hot.setDraggedPoint({2, 1, 0});
  // The hot grip has moved by (2, 1, 0), so the follower goes from (5, 5, 0) to (7, 6, 0).
  EXPECT_EQ(follower.followHotGrip(), Kymo::eOk);
  EXPECT_EQ(follower.currentPoint(), KyGePoint3d(7, 6, 0));
}

TEST_F(QorGripWithLibraryTest, TheTooltipListsTheModesWithTexts)
{
  struct Case {
    const char* name;
    std::vector<std::string> texts;
    const char* want;
  };
  // A single mode adds nothing to the grip's own text. With more, the wording follows the number
  // of modes and not the number of lines: three modes of which one has an empty text still get the
  // hint for cycling, although two are listed.
  const Case cases[] = {
      {"one mode shows only the grip", {"Stretch"}, "Edge"},
      {"two modes",
       {"Stretch", "Offset"},
       "Edge\nPress Ctrl to switch between the two modes:\n  - Stretch\n  - Offset\n"},
      {"an empty text still counts",
       {"Stretch", "", "Move"},
       "Edge\nPress Ctrl to cycle through the modes:\n  - Stretch\n  - Move\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QorEdgeGrip g;
    QorTestModes sw(&g);
    // The keys count up from 0 in the order of the texts, which is the order the list is expected
    // to have.
    for (std::size_t i = 0; i < c.texts.size(); ++i)
      sw.add(int(i), c.texts[i]);
    EXPECT_STREQ(sw.toolTip(nullptr), c.want);
  }
}

TEST_F(QorGripViewTest, SideViewsBetweenTheBounds)
{
  struct Case {
    const char* name;
    KyGeVector3d view;
    bool side;
  };
  // Angles are measured from the Z axis: a view at angle a is (0, -sin a, cos a), so 0 degrees is
  // the plan and 90 the front.
  const double c60 = std::cos(std::numbers::pi / 3), s60 = std::sin(std::numbers::pi / 3);
  const double c61 = std::cos(61 * std::numbers::pi / 180),
               s61 = std::sin(61 * std::numbers::pi / 180);
  // Both bounds are exclusive: 60 and 120 degrees are not side views, while 61 is.
  const Case cases[] = {
      {"plan", {0, 0, 1}, false},
      {"front", {0, -1, 0}, true},
      {"60 degrees exactly", {0, -s60, c60}, false},
      {"61 degrees", {0, -s61, c61}, true},
      {"120 degrees exactly", {0, -s60, -c60}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    qorSetDefaultViewDirection(c.view);
    EXPECT_EQ(qorIsSideView(), c.side);
  }
  // This view rises out of the horizontal by atan(0.3), about 16.7 degrees, which is within 30 but
  // not within 10. It is not a unit vector, so the length must not matter.
  qorSetDefaultViewDirection({0, -1, 0.3});
  EXPECT_TRUE(qorIsSideViewWithin(30));
  EXPECT_FALSE(qorIsSideViewWithin(10));
  qorSetDefaultViewDirection(KyGeVector3d::kZAxis);
}

TEST_F(QorGripViewTest, ViewAlongAVectorInTheEntitysPlane)
{
  KyDbLine line(KyGePoint3d(), KyGePoint3d(1, 0, 0));
  struct Case {
    const char* name;
    KyGeVector3d view, vector;
    bool along;
  };
  // The first view rises about 26.6 degrees out of the plane and still counts with a tolerance of
  // 5, so it is the view's part in the entity's plane that is compared. A view or a vector along Z
  // has no such part and gives false. Looking along the vector or against it makes no difference.
  const Case cases[] = {
      {"looking down the vector", {-1, 0, 0.5}, {1, 0, 0}, true},
      {"looking back along it", {1, 0, 0}, {1, 0, 0}, true},
      {"across it", {0, 1, 0}, {1, 0, 0}, false},
      {"from above", {0, 0, 1}, {1, 0, 0}, false},
      {"a vector along Z", {1, 0, 0}, {0, 0, 1}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    qorSetDefaultViewDirection(c.view);
    EXPECT_EQ(qorIsViewAlong(&line, c.vector, 5, false), c.along);
  }
  qorSetDefaultViewDirection({0, -1, 0});
  EXPECT_TRUE(qorIsSideViewInEcs(&line, 30));
  // A null entity gives false in both functions, whatever the view.
  EXPECT_FALSE(qorIsSideViewInEcs(nullptr, 30));
  EXPECT_FALSE(qorIsViewAlong(nullptr, {1, 0, 0}, 5, false));
  qorSetDefaultViewDirection(KyGeVector3d::kZAxis);
}

// An entity standing on its side (its Z along world X, its X along world Y,
// its Y along world Z) is seen from its side in the plan view, and the view
// is measured against a vector in its own plane.
TEST_F(QorGripViewTest, ViewsAreMeasuredInTheEntitysOwnSystem)
{
  // The normal alone fixes the circle's system: its X is world Z crossed with the normal, (0, 0,
  // 1) x (1, 0, 0) = (0, 1, 0), and its Y is the normal crossed with that, (0, 0, 1).
  const KyDbCircle upright(KyGePoint3d(), KyGeVector3d::kXAxis, 1);
  const double pi = std::numbers::pi;
  // Takes degrees and returns radians, as std::cos and std::sin need.
  const auto degrees = [pi](double d) { return d * pi / 180; };
  struct Case {
    const char* name;
    KyGeVector3d view;
    bool sideWithin30;
    KyGeVector3d vector;
    bool vectorInEcs, along;
  };
  // World (0, 1, 0) and (1, 0, 0) in the circle's system are the same direction, so the flag
  // decides how a vector is read. The four slanted views stay in the circle's plane, 4 or 6
  // degrees from the line of its X, just inside and just outside the tolerance of 5, once for each
  // way of looking.
  const Case cases[] = {
      {"plan: the entity's side", {0, 0, 1}, true, {0, 1, 0}, false, false},
      {"down its Z axis", {-1, 0, 0}, false, {0, 1, 0}, false, false},
      {"along its X, given in the world", {0, -1, 0}, true, {0, 1, 0}, false, true},
      {"along its X, given in its system", {0, -1, 0}, true, {1, 0, 0}, true, true},
      {"its Y, given in its system", {0, -1, 0}, true, {0, 1, 0}, true, false},
      {"its Z, given in the world", {0, -1, 0}, true, {1, 0, 0}, false, false},
      {"4 degrees off its X",
       {0, -std::cos(degrees(4)), -std::sin(degrees(4))},
       true,
       {1, 0, 0},
       true,
       true},
      {"6 degrees off its X",
       {0, -std::cos(degrees(6)), -std::sin(degrees(6))},
       true,
       {1, 0, 0},
       true,
       false},
      {"174 degrees from its X",
       {0, std::cos(degrees(6)), -std::sin(degrees(6))},
       true,
       {1, 0, 0},
       true,
       false},
      {"176 degrees from its X",
       {0, std::cos(degrees(4)), -std::sin(degrees(4))},
       true,
       {1, 0, 0},
       true,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    qorSetDefaultViewDirection(c.view);
    EXPECT_EQ(qorIsSideViewInEcs(&upright, 30), c.sideWithin30);
    EXPECT_EQ(qorIsViewAlong(&upright, c.vector, 5, c.vectorInEcs), c.along);
  }
  // 80 degrees from its Z: within 30 of its side, not within 5.
  qorSetDefaultViewDirection({-std::cos(degrees(80)), 0, -std::sin(degrees(80))});
  // 90 - 80 leaves 10 degrees between the view and the circle's plane, which is under 30 but over
  // 5.
  EXPECT_TRUE(qorIsSideViewInEcs(&upright, 30));
  EXPECT_FALSE(qorIsSideViewInEcs(&upright, 5));
}

} // namespace
