// QorWallSweepTest.h - walls of styles with components, profiles and sweeps
// for the tests of sweeps: their commands, their list and their worksheet.
#pragma once
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "KyWinDriver.h"
#include "QorDbProfileDef.h"
#include "QorDbWallStyle.h"
#include "QorEdifexStyles.h"
#include "QorGePolyline2d.h"
#include "QorWallEndcaps.h"
#include "walls/commands/QorWallTest.h"

/// A component of a test wall style: its id, width (0: none of its own) and
/// the heights of its bottom and top above the baseline.
struct TestComponent {
  int id;
  double width;
  double bottom, top;
};

// Builds wall styles, walls, profiles, sweeps and endcaps in the test's drawing and hands back ids
// or copies, so that callers need not keep objects open. The builders use EXPECT and go on after a
// failure, which may leave the returned id null.
class QorWallSweepTest : public QorWallTest {
protected:
  // The window driver is a single shared instance, so it is reset before and after each test to
  // keep one test's dialog script from reaching the next.
  void SetUp() override
  {
    QorWallTest::SetUp();
    KyWinDriver::instance().reset();
    // Reports the driver's failures as failures of the running test; they do not stop it.
    KyWinDriver::instance().setFailureHandler(
        [](const std::string& what) { ADD_FAILURE() << what; });
  }
  void TearDown() override
  {
    KyWinDriver::instance().reset();
    QorWallTest::TearDown();
  }
  // The order of the list matters: the sweep command takes the style's first component, so the
  // tests put the one they expect it to use in front.
  KyDbObjectId addStyle(const char* name, const std::vector<TestComponent>& components)
  {
    QorDictWallStyle styles(drawing());
    EXPECT_TRUE(styles.isValid(false));
    std::unique_ptr<KyDbObject> record = styles.createRecord();
    auto* style = QorDbWallStyle::cast(record.get());
    // Clears whatever components a new record brings, so that the style holds just those passed
    // in.
    while (style->componentCount() > 0)
      style->removeComponent(0);
    for (const TestComponent& made : components) {
      auto component = std::make_unique<QorWallStyleComp>();
      // Ids are narrowed to 16 bits, so a test id must stay within 0 to 65535 to be found again.
      component->setId(std::uint16_t(made.id));
      component->setName("Band " + std::to_string(made.id));
      EXPECT_EQ(component->setWidth(QorInstanceBasedValue::fixed(made.width)), Kymo::eOk);
      EXPECT_EQ(component->bottomElevation().setOffset(made.bottom), Kymo::eOk);
      EXPECT_EQ(component->topElevation().setOffset(made.top), Kymo::eOk);
      // Both elevations are measured from the baseline, so a component's height is top minus
      // bottom: 500 to 2500 makes 2000, however high the wall is.
      EXPECT_EQ(component->topElevation().setReference(QorWallModifierElevation::kBaseline),
                Kymo::eOk);
      EXPECT_EQ(component->bottomElevation().setReference(QorWallModifierElevation::kBaseline),
                Kymo::eOk);
      EXPECT_EQ(style->addComponent(std::move(component)), Kymo::eOk);
    }
    KyDbObjectId id;
    EXPECT_EQ(styles.setAt(name, std::move(record), &id), Kymo::eOk);
    return id;
  }
  // Expects a style already in the drawing, as the wall keeps just its id.
  KyDbObjectId addStyledWall(const KyGePoint3d& start, const KyGePoint3d& end, KyDbObjectId style)
  {
    const KyDbObjectId id = addWall(start, end);
    KyDbOpenGuard<QorDbWall> wall(id, KyDbOpenMode::eForWrite);
    EXPECT_EQ(wall->setStyleId(style), Kymo::eOk);
    return id;
  }
  // The profile is the record as created, with no shape set here; it serves where a test needs a
  // name to choose or an id to compare.
  KyDbObjectId addProfile(const char* name)
  {
    QorDictProfileDef definitions(drawing());
    EXPECT_TRUE(definitions.isValid());
    KyDbObjectId id;
    EXPECT_EQ(definitions.setAt(name, definitions.createRecord(), &id), Kymo::eOk);
    return id;
  }
  // The miter angles are left as a new sweep has them, and without a profile argument the profile
  // id is null, which is enough for tests of angles alone.
  void addSweep(KyDbObjectId wallId, int componentId, KyDbObjectId profile = {})
  {
    KyDbOpenGuard<QorDbWall> wall(wallId, KyDbOpenMode::eForWrite);
    QorWallSweep sweep;
    sweep.componentId = componentId;
    sweep.profileId = profile;
    EXPECT_EQ(wall->addSweep(sweep), Kymo::eOk);
  }
  // Returns copies in the wall's own order, valid after the wall is closed. A wall that can't be
  // opened gives an empty list.
  std::vector<QorWallSweep> sweepsOf(KyDbObjectId wallId) const
  {
    KyDbOpenGuard<QorDbWall> wall(wallId, KyDbOpenMode::eForRead);
    std::vector<QorWallSweep> found;
    for (int i = 0; wall && i < wall->sweeps().count(); ++i)
      found.push_back(*wall->sweeps().at(i));
    return found;
  }
  // The style has no outline, so it has an id and a name but draws nothing; addPointedEndcap
  // builds on it.
  KyDbObjectId addEndcapStyle(const char* name)
  {
    QorDictEndcapStyle styles(drawing());
    EXPECT_TRUE(styles.isValid(false));
    KyDbObjectId id;
    EXPECT_EQ(styles.setAt(name, styles.createRecord(), &id), Kymo::eOk);
    return id;
  }
  /// An endcap style "Pointed": a cap standing 50 out of a component 200
  /// wide, across it.
  KyDbObjectId addPointedEndcap()
  {
    const KyDbObjectId id = addEndcapStyle("Pointed");
    KyDbOpenGuard<QorDbEndcapStyle> cap(id, KyDbOpenMode::eForWrite);
    auto outline = std::make_unique<QorGePolyline2d>();
    EXPECT_EQ(outline->addPoints({{0, 0}, {50, 100}, {0, 200}}), Kymo::eOk);
    EXPECT_EQ(cap->addComponent(std::move(outline), 0), Kymo::eOk);
    return id;
  }
  /// How many edges of the wall's jamb endcaps in plan lie within 60 of
  /// `along` the wall.
  int jambCapEdgesNear(KyDbObjectId wallId, KyDbObjectId style, double along) const
  {
    KyDbOpenGuard<QorDbWall> wall(wallId, KyDbOpenMode::eForRead);
    KyDbOpenGuard<QorDbWallStyle> wallStyle(style, KyDbOpenMode::eForRead);
    int near = 0;
    for (const QorWallPlanCell& cell : qorWallJambEndcapCells(*wall, wallStyle.get()))
      for (const auto& edge : cell.edges) {
        KyGePoint2d from, to;
        edge->hasStartPoint(from);
        edge->hasEndPoint(to);
        // Adds 1 when both ends of the edge are in range. The pointed cap stands 50 out from its
        // jamb, so 60 takes in the whole cap with a little to spare.
        near += std::abs(from.x - along) <= 60 && std::abs(to.x - along) <= 60;
      }
    return near;
  }
  /// The endcap override styles at the wall's end (0 start, 1 end).
  std::vector<KyDbObjectId> overridesAt(KyDbObjectId wallId, int end) const
  {
    KyDbOpenGuard<QorDbWall> wall(wallId, KyDbOpenMode::eForRead);
    // Holds one entry per override, so an empty list means the end has none and a duplicate would
    // show as a second entry.
    std::vector<KyDbObjectId> found;
    for (int i = 0; i < wall->overrides().count(); ++i)
      if (const QorWallComponentOverride* held = wall->overrides().at(i);
          held->kind == QorWallComponentOverride::kEndcap && held->end == end)
        found.push_back(held->endcapStyleId);
    return found;
  }
  /// A style "Two" of the bands 5 and 9, and the profiles "Cornice" and "Base".
  void addTwoBandsAndProfiles()
  {
    mStyle = addStyle("Two", {{5, 100, 0, 3000}, {9, 100, 0, 3000}});
    mCornice = addProfile("Cornice");
    mBase = addProfile("Base");
  }
  // Null until addTwoBandsAndProfiles has run, so a test that uses them has to call it first.
  KyDbObjectId mStyle, mCornice, mBase;
};
