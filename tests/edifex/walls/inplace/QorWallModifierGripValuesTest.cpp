// QorWallModifierGripValuesTest.cpp - what the grips of a wall modifier
// edited in place measure from and what their typed values and drags do:
// the location dimension's reference, each elevation dimension's level, a
// typed change backwards, typed values refused without a profile or for
// another grip, the ends of a modifier whose length runs back from its
// position, and grips that keep their axes in every view.
#include <set>

#include "../commands/QorWallTest.h"
#include "KyWinDriver.h"
#include "QorEditInPlaceProfile.h"
#include "QorGePolyline2d.h"
#include "QorGripDimensionsLength.h"
#include "QorGripFactoryInPlaceEditWallModifier.h"
#include "QorGripManager.h"
#include "QorInplaceEditCommands.h"
#include "QorInplaceEditor.h"
#include "QorWallBody.h"
#include "QorWallEditors.h"
#include "QorWallPartStyles.h"

namespace {

/// A wall 3000 long along X and 200 wide; its first face (y = 100) carries
/// one modifier of a rib style 200 along and 100 out.
class QorWallModifierGripValuesTest : public QorWallTest {
protected:
  // Order matters here: the base fixture comes first because the style and the wall go into its
  // drawing, and the style is stored before the wall is made. No modifier is added yet; each test
  // passes its own to edit(), which puts it on this wall.
  void SetUp() override
  {
    QorWallTest::SetUp();
    KyWinDriver::instance().reset();
    // Whatever the driver reports as failed is recorded against the running test, with the
    // driver's own text as the message.
    KyWinDriver::instance().setFailureHandler(
        [](const std::string& what) { ADD_FAILURE() << what; });
    ASSERT_NE(qorGripManager(), nullptr);
    // This setting belongs to the shared grip manager and outlives the test, so TearDown sets it
    // back to true.
    qorGripManager()->setHideGripsByView(false);
    QorDictWallModStyle styles(drawing());
    ASSERT_TRUE(styles.isValid(false));
    auto style = std::make_unique<QorDbWallModStyle>();
    auto profile = std::make_unique<QorGePolyline2d>();
    // The outline is open: it leaves the face at (0, 0), runs 100 out, 200 along and back to the
    // face at (200, 0), without repeating the first point.
    ASSERT_EQ(profile->addPoints({{0, 0}, {0, 100}, {200, 100}, {200, 0}}), Kymo::eOk);
    ASSERT_EQ(style->setProfile(std::move(profile)), Kymo::eOk);
    // The id written to mStyle is what rib() puts into each modifier, so rib() is of use only
    // after this line.
    ASSERT_EQ(styles.setAt("Rib", std::move(style), &mStyle), Kymo::eOk);
    mWall = addWall({0, 0, 0}, {3000, 0, 0});
  }
  // The edit is ended without a save while the drawing is still there, and only then does the base
  // fixture take its own parts down.
  void TearDown() override
  {
    qorEndInplaceEdits(drawing(), false);
    // TearDown also runs when the assertion on the manager stopped SetUp, so the pointer may be
    // null here.
    if (QorGripManager* grips = qorGripManager())
      grips->setHideGripsByView(true);
    KyWinDriver::instance().reset();
    QorWallTest::TearDown();
  }
  /// A rib 400 long standing out of the first face, placed at the offset.
  QorWallModifier rib(double offset, int justification = QorWallModifier::kForward) const
  {
    QorWallModifier modifier;
    modifier.styleId = mStyle;
    modifier.usesStyle = 1;
    modifier.startOffset = offset;
    // The length is the modifier's own, not the 200 the style's outline spans: at offset 1000 and
    // justified forward the rib covers 1000 to 1400 along the wall.
    modifier.length = 400;
    modifier.mirrored = 1;
    modifier.justification = justification;
    return modifier;
  }
  /// The wall's only modifier becomes this one and its edit begins; the
  /// edit profile shown, null when the edit did not begin.
  KyDbObjectId edit(const QorWallModifier& modifier)
  {
    {
      // The inner block closes the wall before the command runs, so the command doesn't meet it
      // open for write. Removing index 0 until none is left lets a test call edit() once per case;
      // on the first call the wall has no modifier and the loop does nothing.
      KyDbOpenGuard<QorDbWall> wall(mWall, KyDbOpenMode::eForWrite);
      while (wall->wallModifiers().count() > 0)
        EXPECT_EQ(wall->removeWallModifier(0), Kymo::eOk);
      EXPECT_EQ(wall->addWallModifier(modifier), Kymo::eOk);
    }
    // The pick lies on the baseline 500 along, clear of the ribs in these tests, which all begin
    // at 1000.
    const std::string said = runCommand("QorWallModifierEdit", {at(500, 0)});
    KyDbObjectIdArray shown;
    // Without an editor for the wall the array stays empty; the size check below then fails with
    // the command's output as its message, and the caller gets a null id.
    if (KyDbObjectId editorId; qorGetInplaceEditorForObject(mWall, editorId)) {
      KyDbOpenGuard<QorDbInplaceEditor> editor(editorId, KyDbOpenMode::eForRead);
      editor->componentObjectIds(shown);
    }
    EXPECT_EQ(shown.size(), 1u) << said;
    return shown.empty() ? KyDbObjectId() : shown.front();
  }
  /// The first grip of the class the test accepts; null for none.
  template <class Grip>
  std::shared_ptr<QorGrip> grip(KyDbObjectId profileId,
                                const std::function<bool(const Grip&)>& wanted = nullptr)
  {
    // Each call has the factory build a fresh set of grips, so two calls return separate objects
    // even for the same grip. The shared pointer returned keeps its grip alive after the array and
    // the open profile are gone.
    KyDbOpenGuard<KyDbEntity> profile(profileId, KyDbOpenMode::eForRead);
    QorGripPointArray2 grips;
    EXPECT_EQ(mFactory.createGrips(profile.get(), 10.0, -KyGeVector3d::kZAxis, grips), Kymo::eOk);
    for (auto& made : grips)
      if (const Grip* typed = Grip::cast(made.get()); typed && (!wanted || wanted(*typed)))
        return made;
    return nullptr;
  }
  // Reads the wall itself, not the edit profile, so it shows what has really been written so far.
  // It returns a copy because the held pointer is good only while the wall is open; with no wall
  // or no modifier the copy is a default one.
  QorWallModifier modifier() const
  {
    KyDbOpenGuard<QorDbWall> wall(mWall, KyDbOpenMode::eForRead);
    const QorWallModifier* held = wall ? wall->wallModifiers().at(0) : nullptr;
    return held ? *held : QorWallModifier();
  }

  QorGripFactoryInPlaceEditWallModifier mFactory;
  KyDbObjectId mWall, mStyle;
};

using Location = QorGripInPlaceEditWallModifierLocation;
using Vertex = QorGripInPlaceEditWallModifierVertex;
using Elevation = QorGripInPlaceEditWallModifierElevation;

TEST_F(QorWallModifierGripValuesTest, EveryGripKeepsItsAxesWhicheverWayTheViewLooks)
{
  // The grip manager turns each grip to the current view as its data allow:
  // the arrows point along the wall and the outline's grips drag in its
  // plane only while none turns.
  const KyDbObjectId shown = edit(rib(1000));
  KyDbOpenGuard<KyDbEntity> profile(shown, KyDbOpenMode::eForRead);
  QorGripPointArray2 grips;
  ASSERT_EQ(mFactory.createGrips(profile.get(), 10.0, -KyGeVector3d::kZAxis, grips), Kymo::eOk);
  std::set<std::string> kinds;
  // The set keeps one name per class, so the count below is of kinds of grip, however many grips
  // of a kind the outline has.
  for (const auto& made : grips)
    kinds.insert(made->isA()->name());
  EXPECT_EQ(kinds.size(), 4u) << "location, elevation, vertex and edge grips";
  // One view along the wall's thickness, one along its length and one oblique from above, so a
  // grip that turned for just one of them would be caught.
  const KyGeVector3d views[] = {{0, -1, 0}, {1, 0, 0}, {1, 1, -1}};
  for (const auto& made : grips)
    for (const KyGeVector3d& view : views) {
      SCOPED_TRACE(made->isA()->name());
      const KyGeVector3d x = made->xAxis(), y = made->yAxis();
      // A false result alone wouldn't prove much, so the axes are also compared with the copies
      // taken just before the call.
      EXPECT_FALSE(made->reorientToView(view));
      EXPECT_TRUE(made->xAxis().isEqualTo(x));
      EXPECT_TRUE(made->yAxis().isEqualTo(y));
    }
}

// The wall is 200 wide about its baseline, so its first face at the start is (0, 100, 0). That
// point differs both from the baseline's start (0, 0, 0) and from the rib's own start (1000, 100,
// 0).
TEST_F(QorWallModifierGripValuesTest, TheLocationDimensionMeasuresFromTheFaceAtTheWallsStart)
{
  const KyDbObjectId shown = edit(rib(1000));
  std::shared_ptr<QorGrip> location = grip<Location>(shown);
  ASSERT_TRUE(location);
  const auto* length = QorGripDimensionsLength::cast(location->firstDimensions());
  ASSERT_NE(length, nullptr);
  EXPECT_TRUE(length->startPoint().isEqualTo({0, 100, 0}))
      << length->startPoint().x << "," << length->startPoint().y;
}

// The typed number is added to the offset: 1000 + 250 gives 1250, 1000 - 250 gives 750 and 1000 -
// 0.5 gives 999.5. The last case shows that a negative change smaller than one is still taken as a
// change. Each case starts again from 1000 because edit() replaces the modifier.
TEST_F(QorWallModifierGripValuesTest, TypedLocationChangesMoveTheModifierEitherWay)
{
  const struct {
    const char* name;
    double change;
    double offset;
  } cases[] = {
      {"on along the wall", 250.0, 1250},
      {"back along the wall", -250.0, 750},
      {"back by less than a unit", -0.5, 999.5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const KyDbObjectId shown = edit(rib(1000));
    std::shared_ptr<QorGrip> location = grip<Location>(shown);
    ASSERT_TRUE(location);
    KyDbOpenGuard<KyDbEntity> profile(shown, KyDbOpenMode::eForWrite);
    EXPECT_EQ(QorGripDimSetValueInPlaceEditWallModifierLocationDelta(location.get())
                  .setValue(profile.get(), c.change),
              Kymo::eOk);
    // Closed by hand, since the guard would otherwise hold the profile open for write while the
    // wall is read back and the edit is ended.
    profile.close();
    EXPECT_NEAR(modifier().startOffset, c.offset, 1e-6);
    // The offset was checked before this call, so a typed value reaches the wall while the edit is
    // still open. Ending the edit lets the next case begin a new one.
    EXPECT_EQ(qorEndInplaceEdits(drawing(), false), Kymo::eOk);
  }
}

// Two kinds of wrong input are tried: the right grip with a null profile, and a valid profile with
// a grip of another class. Both must give eInvalidInput and leave the wall's modifier as it was.
TEST_F(QorWallModifierGripValuesTest, TypedValuesWithoutAProfileOrForAnotherGripAreRefused)
{
  QorWallModifier tall = rib(1000);
  ASSERT_EQ(tall.top.setOffset(1000), Kymo::eOk);
  const KyDbObjectId shown = edit(tall);
  // Kind 1 is the top elevation and kind 0 the bottom, as the cases of the elevation test below
  // also have it.
  std::shared_ptr<QorGrip> top = grip<Elevation>(shown, [](auto& e) { return e.kind() == 1; });
  std::shared_ptr<QorGrip> location = grip<Location>(shown);
  ASSERT_TRUE(top && location);
  KyDbOpenGuard<KyDbEntity> profile(shown, KyDbOpenMode::eForWrite);
  // The lambdas hold references to the grips and the open profile, so they must run before the
  // profile is closed below.
  const struct {
    const char* name;
    std::function<Kymo::ErrorStatus()> type;
  } cases[] = {
      {"a new elevation without a profile",
       [&] {
         return QorGripDimSetValueInPlaceEditWallModifierElevationNew(top.get()).setValue(nullptr,
                                                                                          500);
       }},
      {"an elevation change without a profile",
       [&] {
         return QorGripDimSetValueInPlaceEditWallModifierElevationDelta(top.get()).setValue(nullptr,
                                                                                            500);
       }},
      {"a new location without a profile",
       [&] {
         return QorGripDimSetValueInPlaceEditWallModifierLocationNew(location.get())
             .setValue(nullptr, 500);
       }},
      {"a new elevation for a location grip",
       [&] {
         return QorGripDimSetValueInPlaceEditWallModifierElevationNew(location.get())
             .setValue(profile.get(), 500);
       }},
      {"an elevation change for a location grip",
       [&] {
         return QorGripDimSetValueInPlaceEditWallModifierElevationDelta(location.get())
             .setValue(profile.get(), 500);
       }},
      {"a new location for an elevation grip",
       [&] {
         return QorGripDimSetValueInPlaceEditWallModifierLocationNew(top.get()).setValue(
             profile.get(), 500);
       }},
      {"a location change for an elevation grip",
       [&] {
         return QorGripDimSetValueInPlaceEditWallModifierLocationDelta(top.get()).setValue(
             profile.get(), 500);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.type(), Kymo::eInvalidInput);
  }
  profile.close();
  // The whole modifier is compared with the copy made before the edit, so a stray change to a
  // field other than the typed one fails too.
  EXPECT_EQ(modifier(), tall) << "nothing was written";
}

// With backward justification the position is the far end. Dragging the end by 200 moves it from
// 1400 to 1600 and the length grows from 400 to 600, the start staying at 1000. Dragging the start
// by -300 takes it from 1000 to 700, so the position stays at 1400 and the length becomes 700.
TEST_F(QorWallModifierGripValuesTest, TheEndsOfAModifierJustifiedBackwardStretchIt)
{
  // Justified backward from its position at 1400, the rib runs from 1000 to 1400.
  const struct {
    const char* name;
    int kind;
    KyGePoint3d at;
    double dx;
    double offset, length;
  } cases[] = {
      {"the end grip moves the position with the end",
       Vertex::kEnd,
       {1400, 100, 0},
       200,
       1600,
       600},
      {"the start grip keeps the position", Vertex::kStart, {1000, 100, 0}, -300, 1400, 700},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const KyDbObjectId shown = edit(rib(1400, QorWallModifier::kBackward));
    std::shared_ptr<QorGrip> end = grip<Vertex>(shown, [&](const Vertex& v) {
      // Kind and place must both match, which also proves that the start and end grips stand at
      // the right ends of a backward modifier.
      return v.kind() == c.kind && v.gripPoint().isEqualTo(c.at);
    });
    ASSERT_TRUE(end);
    {
      KyDbOpenGuard<KyDbEntity> profile(shown, KyDbOpenMode::eForWrite);
      EXPECT_EQ(end->applyGripMove(profile.get(), {c.dx, 0, 0}), Kymo::eOk);
    }
    EXPECT_NEAR(modifier().startOffset, c.offset, 1e-6);
    EXPECT_NEAR(modifier().length, c.length, 1e-6);
    // The stretch must not be reached by turning the modifier round to forward with another
    // offset.
    EXPECT_EQ(modifier().justification, QorWallModifier::kBackward);
    EXPECT_EQ(qorEndInplaceEdits(drawing(), false), Kymo::eOk);
  }
}

TEST_F(QorWallModifierGripValuesTest, ElevationDimensionsMeasureFromTheLevelEachElevationCountsFrom)
{
  // The bottom 200 above the baseline, the top 500 below the wall's base height.
  QorWallModifier modifier = rib(1000);
  ASSERT_EQ(modifier.bottom.setOffset(200), Kymo::eOk);
  ASSERT_EQ(modifier.top.setReference(QorWallModifierElevation::kBaseHeight), Kymo::eOk);
  ASSERT_EQ(modifier.top.setOffset(-500), Kymo::eOk);
  double baseHeight = 0.0;
  {
    // The base height is read from the wall, so the expected levels hold whatever height addWall
    // gives it.
    KyDbOpenGuard<QorDbWall> wall(mWall, KyDbOpenMode::eForRead);
    baseHeight = QorWallLevels::of(*wall).baseHeight;
  }
  // Keeps the top above the bottom: with a base height over 1000 the top lies above 500, clear of
  // the bottom at 200.
  ASSERT_GT(baseHeight, 1000.0);
  const KyDbObjectId shown = edit(modifier);
  const struct {
    const char* name;
    int kind;
    double grip, level;
  } cases[] = {
      {"the bottom from the baseline", 0, 200, 0},
      {"the top from the base height", 1, baseHeight - 500, baseHeight},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::shared_ptr<QorGrip> elevation =
        grip<Elevation>(shown, [&](const Elevation& e) { return e.kind() == c.kind; });
    ASSERT_TRUE(elevation);
    EXPECT_NEAR(elevation->gripPoint().z, c.grip, 1e-6);
    const auto* length = QorGripDimensionsLength::cast(elevation->firstDimensions());
    ASSERT_NE(length, nullptr);
    // The dimension starts at the middle of the rib, 1000 + 400 / 2 = 1200 along, on the face at y
    // = 100. Its z is the reference level, not the grip's height: 0 for the bottom grip at 200,
    // and the base height for the top grip 500 below it.
    EXPECT_TRUE(length->startPoint().isEqualTo({1200, 100, c.level}))
        << length->startPoint().x << "," << length->startPoint().y << "," << length->startPoint().z;
  }
}

} // namespace
