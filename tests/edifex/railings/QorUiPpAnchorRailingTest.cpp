// QorUiPpAnchorRailingTest.cpp - the stair anchor page of railings in the
// object sheet the anchor group fills, driven as a user drives it: the
// automatic placement switches the start and end boxes off, sides that
// differ show "*VARIES*" and stay, a side picked goes to every railing, a
// typed offset moves them, a page left alone writes only what it shows, the
// posts switch puts fixed posts where the railing meets the stair's edges,
// and each page shows its picture.
#include "QorUiPpAnchorRailing.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include "KyGeContext.h"
#include "KyWinDriver.h"
#include "KyWinImageFile.h"
#include "QorDbRailing.h"
#include "QorDbStair.h"
#include "QorEdifexModuleTest.h"
#include "QorRailingAnchors.h"
#include "QorRailingDialogsTest.h"
#include "QorUiPs.h"

namespace {

using Page = QorUiPpAnchorRailingToStair;
using Post = QorRailingPostToAdd;

/// A file for a snapshot under the tests' temporary folder.
std::string snapshotFile(const std::string& name)
{
  const char* folder = std::getenv("TEST_TMPDIR");
  return ((folder && *folder) ? std::filesystem::path(folder)
                              : std::filesystem::temp_directory_path()) /
         (std::to_string(getpid()) + "-" + name);
}

/// The size of a control as a window dump gives it.
std::pair<int, int> controlSize(const std::string& shown, int id)
{
  const std::string line = qorDumpLineOf(shown, id);
  int left = 0, top = 0, right = 0, bottom = 0;
  const std::size_t at = line.find('(');
  if (at == std::string::npos ||
      std::sscanf(line.c_str() + at, "(%d,%d)-(%d,%d)", &left, &top, &right, &bottom) != 4)
    return {0, 0};
  return {right - left, bottom - top};
}

/// Whether the dark lines of a resource bitmap, stretched over a control of
/// `size`, stand somewhere in the snapshot, as a user sees the picture.
bool showsBitmap(const std::string& snapshot, std::pair<int, int> size, unsigned bitmap)
{
  KyPicturePixels shown, wanted;
  EXPECT_EQ(kyPictureReadFile(snapshot, shown), KyPictureError::None) << snapshot;
  const std::string file =
      std::string(QOR_EDIFEX_RESOURCES) + "/" + std::to_string(bitmap) + ".png";
  EXPECT_EQ(kyPictureReadFile(file, wanted), KyPictureError::None) << file;
  const auto [w, h] = size;
  if (w <= 0 || h <= 0 || shown.bgra.empty() || wanted.bgra.empty())
    return false;
  const auto dark = [](const std::uint8_t* p) { return p[0] < 64 && p[1] < 64 && p[2] < 64; };
  std::vector<char> lines(std::size_t(w) * h);
  int drawn = 0;
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i)
      drawn += lines[std::size_t(j) * w + i] =
          dark(wanted.at(i * wanted.width / w, j * wanted.height / h));
  // Stretching may round a line a pixel aside: a few of its pixels may differ.
  const int allowed = drawn / 10;
  for (int y = 0; y + h <= shown.height; ++y)
    for (int x = 0; x + w <= shown.width; ++x) {
      int differ = 0;
      for (int j = 0; differ <= allowed && j < h; ++j)
        for (int i = 0; differ <= allowed && i < w; ++i)
          differ += dark(shown.at(x + i, y + j)) != bool(lines[std::size_t(j) * w + i]);
      if (differ <= allowed)
        return true;
    }
  return false;
}

/// A straight path of length 100 along x, and an edge across it at `at`.
struct CrossedPath {
  explicit CrossedPath(std::initializer_list<double> crossings)
      : path(qorRailingPolyline({{0, 0}, {100, 0}}))
  {
    for (double at : crossings)
      edges.push_back(qorRailingPolyline({{at, -50}, {at, 50}}));
  }
  std::vector<const QorGeCompCurve2d*> curves() const
  {
    std::vector<const QorGeCompCurve2d*> all;
    for (const auto& edge : edges)
      all.push_back(edge.get());
    return all;
  }
  std::unique_ptr<QorGePolyline2d> path;
  std::vector<std::unique_ptr<QorGePolyline2d>> edges;
};

// Main posts 4 wide, end posts within 5 of an end: a post half a width past
// each crossing, or before it where that leaves the path, and an end post
// at each end that no such post stands close to.
TEST(QorRailingPostsAtStairEdgesTest, APostStandsBesideEachCrossingAndEndPostsWhereNoneIsNear)
{
  const Post atStart{0, 0, false}, atEnd{0, QorRailingFixedPost::kFromEnd, false};
  struct Case {
    const char* name;
    std::initializer_list<double> crossings;
    std::vector<Post> posts;
  };
  const Case cases[] = {
      {"a crossing in the middle", {40}, {{42, 0, true}, atStart, atEnd}},
      {"a crossing half a post before the end", {98}, {{100, 0, true}, atStart}},
      {"a crossing closer to the end: the post goes before it", {99}, {{97, 0, true}, atStart}},
      {"a crossing near the start", {3}, {{5, 0, true}, atEnd}},
      {"two crossings, in the edges' order",
       {60, 20},
       {{62, 0, true}, {22, 0, true}, atStart, atEnd}},
      {"no crossing: both end posts", {}, {atStart, atEnd}},
      {"an edge past the path's end", {130}, {atStart, atEnd}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CrossedPath made(c.crossings);
    const std::vector<Post> posts = qorRailingPostsAtStairEdges(*made.path, made.curves(), 4.0, 5.0,
                                                                KyGeContext::gTol.equalPoint());
    ASSERT_EQ(posts.size(), c.posts.size());
    for (std::size_t i = 0; i < posts.size(); ++i) {
      EXPECT_NEAR(posts[i].distance, c.posts[i].distance, 1e-9) << i;
      EXPECT_EQ(posts[i].flags, c.posts[i].flags) << i;
      EXPECT_EQ(posts[i].update, c.posts[i].update) << i;
    }
  }
}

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
  /// The railing's fixed posts, each its distance and flags, and its path's length.
  static std::pair<std::vector<std::pair<double, int>>, double> fixedPostsOf(KyDbObjectId id)
  {
    KyDbOpenGuard<QorDbRailing> railing(id, KyDbOpenMode::eForRead);
    std::vector<std::pair<double, int>> posts;
    for (int i = 0; i < railing->fixedPostCount(); ++i)
      posts.emplace_back(railing->fixedPostDistance(i), railing->fixedPostFlags(i));
    return {posts, railing->path()->length()};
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

// The railing on the first flight of the U stair ends on the line where the
// flight meets the landing, and starts on the line across the stair's foot
// once its start offset is 0. The switch puts a post half a main post inside
// each line it meets, and an end post only at an end with no such post
// within the end-post distance; the fixed posts it had go. The switch acts
// once: it is never read from the railing.
TEST_F(QorUiPpAnchorRailingTest, ThePostsSwitchPutsFixedPostsWhereTheRailingMeetsTheStairsEdges)
{
  using Posts = std::vector<std::pair<double, int>>;
  const KyDbObjectIdArray ids = addFlightRailings({"10500,4000"});
  ASSERT_EQ(ids.size(), 1u);
  double half = 0.0;
  {
    KyDbOpenGuard<QorDbRailing> railing(ids[0], KyDbOpenMode::eForWrite);
    ASSERT_EQ(railing->addFixedPost(500, 0), Kymo::eOk);
    ASSERT_EQ(railing->setEndPostDistance(100), Kymo::eOk);
    ASSERT_NE(railing->mainPost(), nullptr);
    half = railing->mainPost()->getWidth() / 2;
  }
  ASSERT_GT(half, 0.0);
  ASSERT_GT(anchorOf(ids[0], [](auto& a) { return a.startOffset(); }), 0.0);
  setAutomatic(ids[0], false); // the start offset box open to typing
  runSheet(ids, [](KyWinScript&) {});
  EXPECT_EQ(fixedPostsOf(ids[0]).first, (Posts{{500, 0}}))
      << "without the switch the page leaves the fixed posts";
  const auto expectPosts = [&](const char* name, const std::function<Posts(double)>& expected) {
    SCOPED_TRACE(name);
    const auto [posts, length] = fixedPostsOf(ids[0]);
    const Posts wanted = expected(length);
    ASSERT_EQ(posts.size(), wanted.size());
    for (std::size_t i = 0; i < posts.size(); ++i) {
      EXPECT_NEAR(posts[i].first, wanted[i].first, 1e-6) << i;
      EXPECT_EQ(posts[i].second, wanted[i].second) << i;
    }
  };
  runSheet(ids, [](KyWinScript& s) { s.click(Page::kPostsAtStairEdges); });
  expectPosts("its start set back from the foot: an end post there", [&](double length) {
    return Posts{{length - half, 0}, {0, 0}};
  });
  runSheet(ids,
           [](KyWinScript& s) { s.set(Page::kStartOffset, "0").click(Page::kPostsAtStairEdges); });
  const auto onFoot = [&](double length) { return Posts{{half, 0}, {length - half, 0}}; };
  expectPosts("its start typed onto the foot: a post inside it", onFoot);
  runSheet(ids, [](KyWinScript&) {});
  expectPosts("the switch is not kept", onFoot);
}

// Each page shows its picture over its picture control.
TEST_F(QorUiPpAnchorRailingTest, TheStairPageAndItsWorksheetShowTheirPicture)
{
  const KyDbObjectIdArray ids = addFlightRailings({"10500,4000"});
  ASSERT_EQ(ids.size(), 1u);
  const std::string page = snapshotFile("railing-anchor-stair.png");
  const std::string pageShown = qorDriveObjectSheet(ids, [&](KyWinScript&) {
    KyWinDriver::instance().queue({"snapshot", page});
  });
  EXPECT_TRUE(showsBitmap(page, controlSize(pageShown, Page::kPicture), Page::kPictureBitmap));
  const std::string worksheet = snapshotFile("railing-anchor-stair-worksheet.png");
  QorUiWshtAnchorRailingToStair sheet(nullptr, ids);
  const std::string sheetShown = qorDriveDumped(
      "Railing Stair Anchor",
      [&](KyWinScript&) {
        KyWinDriver::instance().queue({"snapshot", worksheet});
      },
      [&] { return sheet.DoModal(); });
  const auto size = controlSize(sheetShown, Page::kPicture);
  EXPECT_TRUE(showsBitmap(worksheet, size, Page::kPictureBitmap));
  EXPECT_FALSE(showsBitmap(worksheet, size, QorUiPpAnchorRailingToObjects::kPictureBitmap))
      << "the objects page's picture is another";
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

TEST_F(QorUiPpAnchorRailingObjectsTest, ThePageShowsItsPicture)
{
  const std::string shown = snapshotFile("railing-anchor-objects.png");
  const std::string dump = runSheet({addObjectsRailing(true, false)}, [&](KyWinScript&) {
    KyWinDriver::instance().queue({"snapshot", shown});
  });
  EXPECT_TRUE(showsBitmap(shown, controlSize(dump, Objects::kPicture), Objects::kPictureBitmap));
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
