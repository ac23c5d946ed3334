// QorUiPpAnchorRailingTest.cpp - the stair anchor page of railings in the
// object sheet the anchor group fills, driven as a user drives it: the
// automatic placement switches the start and end boxes off, sides that
// differ show "*VARIES*" and stay, a side picked goes to every railing, a
// typed offset moves them, and a page left alone writes only what it shows.
#include "QorUiPpAnchorRailing.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "KyWinDriver.h"
#include "QorDbRailing.h"
#include "QorDbStair.h"
#include "QorEdifexModuleTest.h"
#include "QorRailingAnchors.h"
#include "QorRailingDialogsTest.h"
#include "QorUiPs.h"

namespace {

using Page = QorUiPpAnchorRailingToStair;

/// The anchor group's sheet over the railings; the stair page's state as OK reaches it.
struct StairPageSeen {
  bool startEnabled = false;
  bool endEnabled = false;
  std::string side;
};

class QorUiPpAnchorRailingTest : public QorRailingDialogsTest {
protected:
  /// The U stair of the example building and railings on its first flight
  /// (11000, 3000 north), one a pick beside it.
  KyDbObjectIdArray addFlightRailings(std::initializer_list<const char*> picks)
  {
    runCommand("-QorStairAdd", {"SHape", "U-shaped", "Height", "3000", "Width", "1000", "Justify",
                                "Center", "Next", "HLanding", "11000,3000", "12200,3000", ""});
    std::deque<std::string> answers = {"Attach", "Flight"};
    answers.insert(answers.end(), picks.begin(), picks.end());
    answers.push_back("");
    const std::string said = runCommand("-QorRailingAdd", answers);
    KyDbObjectIdArray found;
    KyDbOpenGuard<KyDbBlockTableRecord> space(drawing()->currentSpaceId(), KyDbOpenMode::eForRead);
    for (KyDbIdIterator it = space->newIterator(); !it.done(); it.step())
      if (KyDbOpenGuard<QorDbRailing> railing(it.objectId(), KyDbOpenMode::eForRead); railing)
        found.push_back(it.objectId());
    EXPECT_EQ(found.size(), picks.size()) << said;
    return found;
  }
  template <class Read> static auto anchorOf(KyDbObjectId id, Read read)
  {
    KyDbOpenGuard<QorDbRailing> railing(id, KyDbOpenMode::eForRead);
    KyDbOpenGuard<QorDbAnchorRailingToStair> anchor(railing->anchorId(), KyDbOpenMode::eForRead);
    return read(*anchor);
  }
  static void setAutomatic(KyDbObjectId id, bool on)
  {
    KyDbOpenGuard<QorDbRailing> railing(id, KyDbOpenMode::eForRead);
    KyDbOpenGuard<QorDbAnchorRailingToStair> anchor(railing->anchorId(), KyDbOpenMode::eForWrite);
    ASSERT_EQ(anchor->setAutomatic(on), Kymo::eOk);
  }
  static void setComponents(KyDbObjectId id, int bits)
  {
    KyDbOpenGuard<QorDbRailing> railing(id, KyDbOpenMode::eForWrite);
    ASSERT_EQ(railing->setComponentFlags(bits), Kymo::eOk);
  }
  static int componentsOf(KyDbObjectId id)
  {
    KyDbOpenGuard<QorDbRailing> railing(id, KyDbOpenMode::eForRead);
    return railing->componentFlags();
  }
  /// The object sheet over the railings, its pages from the command groups, run with the
  /// user's steps on its page, then OK; the page as it stood then.
  StairPageSeen runSheet(const KyDbObjectIdArray& ids,
                         const std::function<void(KyWinScript&)>& steps)
  {
    StairPageSeen seen;
    const std::string shown = qorDriveObjectSheet(ids, steps);
    seen.startEnabled = !disabled(shown, Page::kStartOffset);
    seen.endEnabled = !disabled(shown, Page::kEndOffset);
    seen.side = lineOf(shown, Page::kSide);
    return seen;
  }
};

TEST_F(QorUiPpAnchorRailingTest, AutomaticPlacementTurnsTheStartAndEndBoxesOff)
{
  const KyDbObjectIdArray ids = addFlightRailings({"10500,4000"});
  ASSERT_EQ(ids.size(), 1u);
  struct Case {
    const char* name;
    bool automatic;
    bool click;
    bool enabled;
  };
  const Case cases[] = {{"placed by hand", false, false, true},
                        {"automatic", true, false, false},
                        {"automatic, then unchecked", true, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    setAutomatic(ids[0], c.automatic);
    const StairPageSeen seen = runSheet(ids, [&](KyWinScript& s) {
      if (c.click)
        s.click(Page::kAutomatic);
    });
    EXPECT_EQ(seen.startEnabled, c.enabled);
    EXPECT_EQ(seen.endEnabled, c.enabled);
    EXPECT_EQ(anchorOf(ids[0], [](auto& a) { return a.isAutomatic(); }), c.automatic != c.click);
  }
}

TEST_F(QorUiPpAnchorRailingTest, SidesThatDifferShowVariesAndStayUntilOneIsPicked)
{
  const KyDbObjectIdArray ids = addFlightRailings({"10500,4000", "11500,4000"});
  ASSERT_EQ(ids.size(), 2u);
  const auto sides = [&] {
    return std::pair(anchorOf(ids[0], [](auto& a) { return a.side(); }),
                     anchorOf(ids[1], [](auto& a) { return a.side(); }));
  };
  const auto before = sides();
  ASSERT_NE(before.first, before.second);
  const StairPageSeen seen = runSheet(ids, [](KyWinScript&) {});
  EXPECT_NE(seen.side.find("*VARIES*"), std::string::npos) << seen.side;
  EXPECT_EQ(sides(), before) << "each railing keeps its side";
  runSheet(ids, [](KyWinScript& s) { s.select(Page::kSide, "Left"); });
  EXPECT_EQ(sides(), std::pair(0, 0)) << "the first item, side 0, goes to both";
}

TEST_F(QorUiPpAnchorRailingTest, ATypedOffsetGoesToEveryRailingAndTheRestStays)
{
  const KyDbObjectIdArray ids = addFlightRailings({"10500,4000", "11500,4000"});
  ASSERT_EQ(ids.size(), 2u);
  setAutomatic(ids[0], true);
  setAutomatic(ids[1], false);
  setComponents(ids[0], componentsOf(ids[0]) | QorDbRailing::kCornerPostBit);
  const auto starts = [&] {
    return std::pair(anchorOf(ids[0], [](auto& a) { return a.startOffset(); }),
                     anchorOf(ids[1], [](auto& a) { return a.startOffset(); }));
  };
  const auto startsBefore = starts();
  // Automatic flags that differ and nothing typed: nothing is written.
  runSheet(ids, [](KyWinScript&) {});
  EXPECT_NE(componentsOf(ids[0]) & QorDbRailing::kCornerPostBit, 0) << "left alone";
  EXPECT_TRUE(anchorOf(ids[0], [](auto& a) { return a.isAutomatic(); }));
  EXPECT_FALSE(anchorOf(ids[1], [](auto& a) { return a.isAutomatic(); }));
  runSheet(ids, [](KyWinScript& s) { s.set(Page::kOffset, "120"); });
  for (const KyDbObjectId& id : ids)
    EXPECT_NEAR(anchorOf(id, [](auto& a) { return a.offset(); }), 120.0, 1e-9);
  EXPECT_EQ(componentsOf(ids[0]) & QorDbRailing::kCornerPostBit, 0)
      << "a railing changed places its corner posts anew";
  EXPECT_EQ(starts(), startsBefore);
  EXPECT_TRUE(anchorOf(ids[0], [](auto& a) { return a.isAutomatic(); })) << "mixed: kept";
}

// Railings that differ in their automatic placement show the check mixed;
// each may have its own start and end, so those stay open to typing.
TEST_F(QorUiPpAnchorRailingTest, MixedAutomaticPlacementLeavesTheStartAndEndBoxesOn)
{
  const KyDbObjectIdArray ids = addFlightRailings({"10500,4000", "11500,4000"});
  ASSERT_EQ(ids.size(), 2u);
  setAutomatic(ids[0], true);
  setAutomatic(ids[1], false);
  const StairPageSeen seen = runSheet(ids, [](KyWinScript&) {});
  EXPECT_TRUE(seen.startEnabled);
  EXPECT_TRUE(seen.endEnabled);
}

// A page the user leaves alone still writes the automatic flag it shows:
// the railing is placed anew along its stair, its corner posts with it.
TEST_F(QorUiPpAnchorRailingTest, OneRailingLeftAloneIsPlacedAnewAlongItsStair)
{
  const KyDbObjectIdArray ids = addFlightRailings({"10500,4000"});
  ASSERT_EQ(ids.size(), 1u);
  setComponents(ids[0], componentsOf(ids[0]) | QorDbRailing::kCornerPostBit);
  runSheet(ids, [](KyWinScript&) {});
  EXPECT_EQ(componentsOf(ids[0]) & QorDbRailing::kCornerPostBit, 0);
}

// The worksheet twin of the stair page: the same values, and a caption
// that tells what the railings follow.
TEST_F(QorUiPpAnchorRailingTest, TheWorksheetTellsWhatTheRailingsFollowAndKeepsMixedSides)
{
  const KyDbObjectIdArray ids =
      addFlightRailings({"10500,4000", "11500,4000", "11700,4000", "12700,4000"});
  ASSERT_EQ(ids.size(), 4u);
  for (const KyDbObjectId& id : {ids[0], ids[1]}) {
    KyDbOpenGuard<QorDbRailing> railing(id, KyDbOpenMode::eForRead);
    KyDbOpenGuard<QorDbAnchorRailingToStair> anchor(railing->anchorId(), KyDbOpenMode::eForWrite);
    ASSERT_EQ(anchor->setFlightIndex(-1), Kymo::eOk) << "the whole stair";
  }
  const auto sides = [&] {
    std::vector<int> all;
    for (const KyDbObjectId& id : ids)
      all.push_back(anchorOf(id, [](auto& a) { return a.side(); }));
    return all;
  };
  struct Case {
    const char* name;
    KyDbObjectIdArray railings;
    const char* caption;
  };
  const Case cases[] = {
      {"two whole stairs and a flight",
       {ids[0], ids[1], ids[2]},
       "The railings follow whole stairs and single flights."},
      {"two whole stairs", {ids[0], ids[1]}, "The railings follow whole stairs."},
      {"two flights", {ids[2], ids[3]}, "The railings follow single flights."},
      {"one flight", {ids[2]}, "The railing follows a single flight."},
      {"one whole stair", {ids[0]}, "The railing follows a whole stair."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<int> before = sides();
    QorUiWshtAnchorRailingToStair sheet(nullptr, c.railings);
    const std::string shown = qorDriveDumped(
        "Railing Stair Anchor", [](KyWinScript&) {}, [&] { return sheet.DoModal(); });
    EXPECT_NE(lineOf(shown, QorUiWshtAnchorRailingToStair::kCaption).find(c.caption),
              std::string::npos)
        << shown;
    EXPECT_EQ(sides(), before) << "sides that differ stay";
  }
}

TEST_F(QorUiPpAnchorRailingTest, TheWorksheetsAutomaticCheckSwitchesTheStartAndEndBoxes)
{
  const KyDbObjectIdArray ids = addFlightRailings({"10500,4000"});
  ASSERT_EQ(ids.size(), 1u);
  setAutomatic(ids[0], true);
  struct Case {
    const char* name;
    bool click;
    bool enabled;
  };
  const Case cases[] = {{"automatic", false, false}, {"automatic, then unchecked", true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QorUiWshtAnchorRailingToStair sheet(nullptr, ids);
    const std::string shown = qorDriveDumped(
        "Railing Stair Anchor",
        [&](KyWinScript& s) {
          if (c.click)
            s.click(Page::kAutomatic);
        },
        [&] { return sheet.DoModal(); });
    EXPECT_EQ(!disabled(shown, Page::kStartOffset), c.enabled) << shown;
    EXPECT_EQ(!disabled(shown, Page::kEndOffset), c.enabled);
  }
  EXPECT_FALSE(anchorOf(ids[0], [](auto& a) { return a.isAutomatic(); })) << "unchecked at OK";
}

// The objects page ---------------------------------------------------------------

class QorUiPpAnchorRailingObjectsTest : public QorRailingDialogsTest {
protected:
  using Objects = QorUiPpAnchorRailingToObjects;
  /// A free railing taking its heights from objects as `atPostsOnly` says.
  KyDbObjectId addObjectsRailing(bool option, bool atPostsOnly)
  {
    auto anchor = std::make_unique<QorDbAnchorRailingToObjects>();
    EXPECT_EQ(anchor->setOption(option), Kymo::eOk);
    EXPECT_EQ(anchor->setAtPostLocationsOnly(atPostsOnly), Kymo::eOk);
    auto railing = std::make_unique<QorDbRailing>();
    railing->setDatabaseDefaults(drawing());
    EXPECT_EQ(railing->setPathPoints({{0, 0}, {3000, 0}}), Kymo::eOk);
    EXPECT_EQ(railing->setAnchor(std::move(anchor)), Kymo::eOk);
    return add(std::move(railing));
  }
  static std::pair<bool, bool> valuesOf(KyDbObjectId id)
  {
    KyDbOpenGuard<QorDbRailing> railing(id, KyDbOpenMode::eForRead);
    KyDbOpenGuard<QorDbAnchorRailingToObjects> anchor(railing->anchorId(), KyDbOpenMode::eForRead);
    return {anchor->option(), anchor->atPostLocationsOnly()};
  }
  /// The object sheet run with the steps then OK; its dump.
  std::string runSheet(const KyDbObjectIdArray& ids, const std::function<void(KyWinScript&)>& steps)
  {
    return qorDriveObjectSheet(ids, steps);
  }
};

TEST_F(QorUiPpAnchorRailingObjectsTest, OneRailingShowsItsHeightsAndTakesTheButtonPicked)
{
  const KyDbObjectId id = addObjectsRailing(true, false);
  const std::string shown = runSheet({id}, [](KyWinScript&) {});
  EXPECT_NE(lineOf(shown, Objects::kFollowSurface).find("checked"), std::string::npos) << shown;
  EXPECT_EQ(valuesOf(id), std::pair(true, false));
  runSheet({id},
           [](KyWinScript& s) { s.click(Objects::kAtPostLocations).click(Objects::kOption); });
  EXPECT_EQ(valuesOf(id), std::pair(false, true));
}

TEST_F(QorUiPpAnchorRailingObjectsTest, TheHeightButtonPickedGoesToTheRailing)
{
  struct Case {
    const char* name;
    bool atPostsOnly; // before
    int button;
    bool written;
  };
  const Case cases[] = {
      {"at the posts, then the surface", true, Objects::kFollowSurface, false},
      {"on the surface, then at the posts", false, Objects::kAtPostLocations, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const KyDbObjectId id = addObjectsRailing(true, c.atPostsOnly);
    runSheet({id}, [&](KyWinScript& s) { s.click(c.button); });
    EXPECT_EQ(valuesOf(id), std::pair(true, c.written));
  }
}

TEST_F(QorUiPpAnchorRailingObjectsTest, RailingsThatDifferSelectNoButtonAndKeepTheirOwn)
{
  const KyDbObjectIdArray ids = {addObjectsRailing(true, false), addObjectsRailing(false, true)};
  const std::string shown = runSheet(ids, [](KyWinScript&) {});
  EXPECT_EQ(lineOf(shown, Objects::kFollowSurface).find("checked"), std::string::npos) << shown;
  EXPECT_EQ(lineOf(shown, Objects::kAtPostLocations).find("checked"), std::string::npos);
  EXPECT_NE(lineOf(shown, Objects::kOption).find("indeterminate"), std::string::npos) << shown;
  EXPECT_EQ(valuesOf(ids[0]), std::pair(true, false));
  EXPECT_EQ(valuesOf(ids[1]), std::pair(false, true));
}

} // namespace
