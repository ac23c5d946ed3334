// QorUiCmdRailingGroupAuditTest.cpp - the railing group's commands as a user
// meets them away from the simple case: railings that stand elsewhere than
// the origin or turned, several posts or railings to choose from, the
// property palette, the menu's commands and the current coordinate system.
#include <algorithm>
#include <cmath>

#include "KyDbPolyline.h"
#include "KyEdSelection.h"
#include "KyPpPropertyPalette.h"
#include "QorDbRailing.h"
#include "QorDbRailingStyle.h"
#include "QorEdifexModuleTest.h"
#include "QorEdifexStyles.h"
#include "QorUiCmdRailing.h"

namespace {

// Sets up railings and polylines in a test drawing, runs the railing commands with scripted
// answers, and reads the resulting railings back to check them. A test that runs a command making
// railings counts railingIds() first, and where it needs the new railing it takes the last id,
// which relies on drawing order putting the newest at the end. Railings made directly go through
// addRailingAt(), while worldPath() and fixedPositions() turn a railing's stored state into values
// that compare with plain coordinates and distances. Selection, active document and coordinate
// system outlive a single command, so tests looping over cases reset what they depend on.
class QorRailingGroupAuditTest : public QorEdifexDocumentTest {
protected:
  /// The railings of the current space, in drawing order.
  KyDbObjectIdArray railingIds() const
  {
    KyDbObjectIdArray found;
    KyDbOpenGuard<KyDbBlockTableRecord> space(drawing()->currentSpaceId(), KyDbOpenMode::eForRead);
    // The typed open is the filter: an object that is not a railing gives a guard that tests false
    // and is skipped, so polylines and other entities in the space never reach the count.
    for (KyDbIdIterator it = space->newIterator(); !it.done(); it.step())
      if (KyDbOpenGuard<QorDbRailing> railing(it.objectId(), KyDbOpenMode::eForRead); railing)
        found.push_back(it.objectId());
    return found;
  }
  /// A free railing along the points in its own coordinates, standing by
  /// `ecs`, with posts every `spacing`.
  KyDbObjectId addRailingAt(const std::vector<KyGePoint2d>& points,
                            const KyGeMatrix3d& ecs = KyGeMatrix3d::kIdentity,
                            double spacing = 1200.0, int bits = 1 | 8)
  {
    auto railing = std::make_unique<QorDbRailing>();
    railing->setDatabaseDefaults(drawing());
    // EXPECT is used instead of ASSERT because a fatal assertion returns without a value, which
    // does not compile in a function that returns an id. A setter that fails is therefore
    // reported, but the railing is still added.
    EXPECT_EQ(railing->setPathPoints(points), Kymo::eOk);
    EXPECT_EQ(railing->setComponentFlags(bits), Kymo::eOk);
    EXPECT_EQ(railing->setPostSpacing(spacing), Kymo::eOk);
    EXPECT_EQ(railing->setEcs(ecs), Kymo::eOk);
    return add(std::move(railing));
  }
  /// Where the fixed posts stand along the path, each as far from the start.
  std::vector<double> fixedPositions(KyDbObjectId id) const
  {
    KyDbOpenGuard<QorDbRailing> railing(id, KyDbOpenMode::eForRead);
    std::vector<double> at;
    // The index follows the order in which posts were added, not their place on the path. Posts
    // added at 600, at the end of a 4800 path and at 3000 are read as 600, 4800, 3000 and need the
    // sort below to compare as 600, 3000, 4800.
    for (int i = 0; i < railing->fixedPostCount(); ++i)
      at.push_back(railing->fixedPostPosition(i));
    std::sort(at.begin(), at.end());
    return at;
  }
  /// The railing's path vertices in the drawing.
  static std::vector<KyGePoint3d> worldPath(const QorDbRailing& railing)
  {
    std::vector<KyGePoint3d> points;
    EXPECT_EQ(railing.getPathPoints(points), Kymo::eOk);
    KyGeMatrix3d ecs;
    railing.getEcs(ecs);
    // Path points come back in the railing's own coordinates, so each goes through the railing's
    // matrix before it can be compared with points in the drawing.
    for (KyGePoint3d& p : points)
      p.transformBy(ecs);
    return points;
  }
  /// What the property palette was handed last.
  static std::vector<KyDbObjectId> onPalette()
  {
    std::vector<KyDbObjectId> ids;
    // The palette is judged by the current selection set. A selection left by an earlier step
    // would read as handed over, so a test expecting nothing must empty the set first.
    kyedGetCurrentSelectionSet(ids);
    return ids;
  }
};

/// A railing's coordinates turned a quarter round and moved to (10000, 2000):
/// its x axis runs north in the drawing.
KyGeMatrix3d turnedNorthAt10000()
{
  // A point (x, y) of the railing lands at (10000 - y, 2000 + x) in the drawing. For example,
  // (1000, 0) stands at (10000, 3000).
  KyGeMatrix3d ecs;
  ecs.setCoordSystem({10000, 2000, 0}, KyGeVector3d::kYAxis, -KyGeVector3d::kXAxis,
                     KyGeVector3d::kZAxis);
  return ecs;
}

// A polyline's railing stands on the polyline, wherever the polyline lies:
// its coordinates start at the polyline's start point, and the path runs
// through the polyline's vertices in the drawing.
TEST_F(QorRailingGroupAuditTest, AConvertedRailingStandsOnItsPolylineWhereverThatLies)
{
  struct Case {
    const char* name;
    KyGeVector3d normal;
    double elevation;
  };
  const Case cases[] = {
      {"flat, away from the origin", KyGeVector3d::kZAxis, 0.0},
      {"raised", KyGeVector3d::kZAxis, 300.0},
      {"in a tilted plane", KyGeVector3d(0, -1, 1).normal(), 250.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto polyline = std::make_unique<KyDbPolyline>();
    ASSERT_EQ(polyline->setNormal(c.normal), Kymo::eOk);
    ASSERT_EQ(polyline->setElevation(c.elevation), Kymo::eOk);
    // Vertices are given in the polyline's own plane. The normal and elevation set above decide
    // where they lie in the drawing, which is why the expected points are read back below and not
    // written out by hand.
    polyline->addVertexAt(0, {1000, 500});
    polyline->addVertexAt(1, {3000, 500});
    polyline->addVertexAt(2, {3000, 1500});
    // The expected points must be read before add() takes the polyline over, because the pointer
    // is empty after the move.
    std::vector<KyGePoint3d> vertices(3);
    for (unsigned i = 0; i < 3; ++i)
      ASSERT_EQ(polyline->getPointAt(i, vertices[i]), Kymo::eOk);
    add(std::move(polyline));
    const std::size_t before = railingIds().size();
    // "last" selects the polyline just added, so nothing else may be added to the drawing between
    // it and this call. The empty answer ends the selection.
    const std::string said = runCommand("-QorRailingConvert", {"last", "", "No"});
    ASSERT_EQ(railingIds().size(), before + 1) << said;
    KyDbOpenGuard<QorDbRailing> railing(railingIds().back(), KyDbOpenMode::eForRead);
    EXPECT_NEAR(railing->location().distanceTo(vertices[0]), 0.0, 1e-6);
    const std::vector<KyGePoint3d> path = worldPath(*railing.get());
    // Fatal, since the loop below indexes both lists by the path's size and would read past the
    // vertices if the path had more points.
    ASSERT_EQ(path.size(), vertices.size());
    for (std::size_t i = 0; i < path.size(); ++i)
      EXPECT_NEAR(path[i].distanceTo(vertices[i]), 0.0, 1e-6) << "vertex " << i;
  }
}

// The palette shows the new railings after the interactive form only, and
// only when a railing was made.
TEST_F(QorRailingGroupAuditTest, OnlyTheInteractiveConvertHandsItsNewRailingsToThePalette)
{
  // The third case puts its polyline on the layer "Locked", so that layer has to exist before the
  // loop starts.
  addLockedLayer();
  struct Case {
    const char* name;
    const char* command;
    bool locked;
    bool handed;
  };
  const Case cases[] = {
      {"interactive", "QorRailingConvert", false, true},
      {"at the command line", "-QorRailingConvert", false, false},
      {"interactive, nothing converted", "QorRailingConvert", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Without emptying the selection, the railing handed over by the first case would still be
    // there when the second case expects nothing.
    kyedSSSetFirst(nullptr, nullptr);
    auto polyline = std::make_unique<KyDbPolyline>();
    polyline->addVertexAt(0, {0, 0});
    polyline->addVertexAt(1, {2000, 0});
    const KyDbObjectId source = add(std::move(polyline));
    if (c.locked)
      ASSERT_EQ(KyDbOpenGuard<KyDbPolyline>(source, KyDbOpenMode::eForWrite)->setLayer("Locked"),
                Kymo::eOk);
    const std::size_t before = railingIds().size();
    const std::string said = runCommand(c.command, {"last", "", "No"});
    // The polyline on the locked layer must yield no railing. The count is settled here because
    // the expected selection below takes the last railing, which is the new one only if one was
    // made.
    ASSERT_EQ(railingIds().size(), before + (c.locked ? 0 : 1)) << said;
    const std::vector<KyDbObjectId> expected =
        c.handed ? std::vector<KyDbObjectId>{railingIds().back()} : std::vector<KyDbObjectId>{};
    EXPECT_EQ(onPalette(), expected) << said;
  }
}

/// Answers the prompts and notes whether the palette showed the running
/// command's settings at any of them.
class RailingAuditPaletteProbe : public QorPromptTestInput {
public:
  using QorPromptTestInput::QorPromptTestInput;
  std::optional<std::string> answer(const std::string& prompt) override
  {
    // Checked before the answer is returned, so the command is still running at that moment. Once
    // true the flag stays true, so one prompt with the settings on show is enough, while a false
    // result means that no prompt had them.
    shown = shown || kyedGetIUnknownForCurrentCommand() != nullptr;
    return QorPromptTestInput::answer(prompt);
  }
  bool shown = false;
};

// Each form of the add command draws one railing under the probe. The two names without a leading
// dash must expose their settings during the prompts, the dashed one must not, and none may leave
// them behind.
TEST_F(QorRailingGroupAuditTest, OnlyThePaletteFormsShowTheNewRailingsSettingsWhileDrawing)
{
  // Serves as the railing to copy from for QorRailingAddSelected, which gets it by handle. It lies
  // at y -3000, well away from the railings drawn by the cases.
  const KyDbObjectId picked = addRailingAt({{0, -3000}, {2000, -3000}});
  const struct {
    const char* name;
    std::deque<std::string> answers;
    bool onPalette;
  } cases[] = {
      {"QorRailingAdd", {"Attach", "None", "0,0", "900,0", "", ""}, true},
      {"-QorRailingAdd", {"Attach", "None", "0,500", "900,500", "", ""}, false},
      {"QorRailingAddSelected", {picked.handle().text(), "0,900", "900,900", "", ""}, true},
  };
  for (const auto& c : cases) {
    const std::size_t before = railingIds().size();
    // The probe is not passed to the command, so it must be constructed before the call and live
    // until the command returns. The command's function is called directly for the same reason,
    // and its output is then taken from mOutput by hand.
    RailingAuditPaletteProbe probe(c.answers);
    command(c.name)->function();
    const std::string said = mOutput.take();
    EXPECT_EQ(railingIds().size(), before + 1) << c.name << "\n" << said;
    EXPECT_EQ(probe.shown, c.onPalette) << c.name << "\n" << said;
    EXPECT_EQ(kyedGetIUnknownForCurrentCommand().p, nullptr) << c.name << ": put back at the end";
  }
}

// The menu's add commands wait for the drawing window; the commands on the
// selected railings bring it forward.
TEST_F(QorRailingGroupAuditTest, TheMenuItemsThatChangeTheSelectionBringTheDrawingForward)
{
  QorUiCmdRailing group;
  group.setApplication(qorEdifexApp());
  KyApDocument* other = kyDocManagerPtr()->newDocument("other.qdf");
  struct Case {
    unsigned item;
    const char* sent;
    bool broughtForward;
  };
  const Case cases[] = {
      {1023, "QorRailingAdd", false},
      {2567, "QorRailingAddSelected", false},
      {1024, "QorRailingConvert", true},
      {2559, "QorRailingPostAdd", true},
      {2560, "QorRailingPostHide", true},
      {2561, "QorRailingPostRemove", true},
      {2562, "QorRailingPostShow", true},
      {2564, "QorRailingAnchorToObjects", true},
      {2568, "QorRailingAnchorToStair", true},
      {2570, "QorRailingReverse", true},
      {2571, "QorRailingRedistributePosts", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sent);
    // Every case starts with the other document active and the test's document merely current.
    // This must be repeated per case, because an item that brings the drawing forward leaves it
    // active and would make the next check meaningless.
    ASSERT_EQ(kyDocManagerPtr()->activateDocument(other), Kymo::eOk);
    ASSERT_EQ(kyDocManagerPtr()->setCurDocument(mDocument), Kymo::eOk);
    ASSERT_TRUE(group.onContextMenuCommand(c.item));
    // The menu item only queues the command's text, with the newline that enters it. The command
    // itself does not run here, so no railings or answers are needed.
    EXPECT_EQ(mDocument->takeQueuedText(), std::string(c.sent) + "\n");
    EXPECT_EQ(kyDocManagerPtr()->mdiActiveDocument() == mDocument, c.broughtForward);
  }
  kyDocManagerPtr()->closeDocument(other);
  kyDocManagerPtr()->activateDocument(mDocument);
}

// The sample's path must start at the origin of the current coordinate system and run three
// handrail heights along its x axis. That axis points along the drawing's y axis here, so a
// handrail height of 1000 would put the end at (100, 3200). An origin off zero and a turned axis
// expose a path laid out in drawing coordinates.
TEST_F(QorRailingGroupAuditTest, ASampleRailingRunsAlongTheCurrentCoordinateSystemsXAxis)
{
  const KyGePoint3d origin(100, 200, 0);
  ASSERT_EQ(drawing()->setUcs(origin, KyGeVector3d::kYAxis, -KyGeVector3d::kXAxis), Kymo::eOk);
  QorUiCmdRailing group;
  QorDbRailing railing;
  ASSERT_EQ(group.approveObject(&railing), 0);
  const std::vector<KyGePoint3d> path = worldPath(railing);
  ASSERT_EQ(path.size(), 2u);
  EXPECT_NEAR(path.front().distanceTo(origin), 0.0, 1e-9);
  const KyGePoint3d end = origin + KyGeVector3d::kYAxis * (3.0 * railing.handrailHeight());
  EXPECT_NEAR(path.back().distanceTo(end), 0.0, 1e-9);
}

// Each keyword must lead to its own prompt and to none of the other three, and the posts prompt
// must come back afterwards. Of the two empty answers, the first ends the chosen command and the
// second ends the repeated posts prompt.
TEST_F(QorRailingGroupAuditTest, EachPostsKeywordRunsItsOwnCommandAndAsksAgain)
{
  struct Case {
    const char* keyword;
    const char* asks;
  };
  for (const Case& c :
       {Case{"Add", "Select railings to add posts to"}, Case{"Remove", "Select a post to remove"},
        Case{"Hide", "Select a post to hide"},
        Case{"Show", "Select railings to show their posts"}}) {
    SCOPED_TRACE(c.keyword);
    const std::string said = runCommand("QorRailingPosts", {c.keyword, "", ""});
    const std::size_t asked = said.find(c.asks);
    ASSERT_NE(asked, std::string::npos) << said;
    // The search starts at the sub-command's prompt, so the first "Railing posts" question,
    // printed before it, cannot satisfy the check.
    EXPECT_NE(said.find("Railing posts", asked), std::string::npos) << "asked again\n" << said;
    for (const char* other : {"Select railings to add posts to", "Select a post to remove",
                              "Select a post to hide", "Select railings to show their posts"})
      if (std::string(other) != c.asks)
        EXPECT_EQ(said.find(other), std::string::npos) << other << "\n" << said;
  }
}

// Of railings equally near the point the one selected first takes the post;
// each point adds one post.
TEST_F(QorRailingGroupAuditTest, PostAddGivesEachPointsPostToTheFirstSelectedOfEquallyNearRailings)
{
  // The two paths lie 500 on either side of y 0, so both points picked on that line are equally
  // far from each railing and only the selection order can decide.
  const KyDbObjectId north = addRailingAt({{0, 500}, {4000, 500}});
  const KyDbObjectId south = addRailingAt({{0, -500}, {4000, -500}});
  struct Case {
    const char* name;
    KyDbObjectId first, second;
  };
  for (const Case& c : {Case{"north first", north, south}, Case{"south first", south, north}}) {
    SCOPED_TRACE(c.name);
    // Both railings serve both cases, so posts from the first order must go before the second is
    // tried.
    for (KyDbObjectId id : {north, south})
      ASSERT_EQ(KyDbOpenGuard<QorDbRailing>(id, KyDbOpenMode::eForWrite)->removeAllFixedPosts(),
                Kymo::eOk);
    const std::string said =
        runCommand("QorRailingPostAdd",
                   {c.first.handle().text(), c.second.handle().text(), "", "1000,0", "2500,0", ""});
    EXPECT_EQ(fixedPositions(c.first), (std::vector<double>{1000.0, 2500.0})) << said;
    EXPECT_TRUE(fixedPositions(c.second).empty()) << said;
  }
}

// Picks are measured in the railing's own coordinates, wherever it stands.
TEST_F(QorRailingGroupAuditTest, PostCommandsFindTheirPlaceOnAMovedAndTurnedRailing)
{
  const KyDbObjectId id = addRailingAt({{0, 0}, {4000, 0}}, turnedNorthAt10000());
  // In the railing's coordinates this pick is (1000, -40): 40 off the path, level with 1000 along
  // it. The post is expected on the path at 1000.
  std::string said = runCommand("QorRailingPostAdd", {"last", "", "10040,3000", ""});
  ASSERT_EQ(fixedPositions(id), std::vector<double>{1000.0}) << said;
  said = runCommand("QorRailingPostHide", {"10000,3010", ""});
  EXPECT_TRUE(KyDbOpenGuard<QorDbRailing>(id, KyDbOpenMode::eForRead)->isFixedPostHidden(0))
      << said;
  // The two picks lie at 1010 and 990 along the path, 10 to either side of the post. The post is
  // already hidden by now, so this also shows that a hidden post can still be picked for removal.
  said = runCommand("QorRailingPostRemove", {"10000,2990", ""});
  EXPECT_TRUE(fixedPositions(id).empty()) << said;
}

// Fixed posts at 600, at the path's end and at 3000 of a railing 4800 long;
// the railing places its own at 0, 1800 and 3900.
TEST_F(QorRailingGroupAuditTest, RemoveTakesTheFixedPostPickedAndLeavesTheOthers)
{
  struct Case {
    const char* name;
    const char* pick;
    std::vector<double> left;
  };
  const Case cases[] = {
      {"the first added", "610,0", {3000.0, 4800.0}},
      {"the one at the path's end", "4790,0", {600.0, 3000.0}},
      {"the last added", "2990,0", {600.0, 4800.0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const KyDbObjectId id = addRailingAt({{0, 0}, {4800, 0}});
    {
      // The block closes the railing again before the command has to open it. The second post is
      // measured from the end, so its offset of 0 puts it at 4800.
      KyDbOpenGuard<QorDbRailing> railing(id, KyDbOpenMode::eForWrite);
      ASSERT_EQ(railing->addFixedPost(600.0, 0), Kymo::eOk);
      ASSERT_EQ(railing->addFixedPost(0.0, QorRailingFixedPost::kFromEnd), Kymo::eOk);
      ASSERT_EQ(railing->addFixedPost(3000.0, 0), Kymo::eOk);
    }
    const std::string said = runCommand("QorRailingPostRemove", {c.pick, ""});
    EXPECT_EQ(fixedPositions(id), c.left) << said;
    // The next case draws its railing in the same place, so this one must be gone or the pick
    // would meet two railings.
    KyDbOpenGuard<QorDbRailing>(id, KyDbOpenMode::eForWrite)->erase();
  }
}

// Two fixed posts at one point: remove and hide act on the one added first.
TEST_F(QorRailingGroupAuditTest, OfTwoFixedPostsAtOnePointTheFirstAddedIsActedOn)
{
  const KyDbObjectId id = addRailingAt({{0, 0}, {4800, 0}});
  {
    KyDbOpenGuard<QorDbRailing> railing(id, KyDbOpenMode::eForWrite);
    ASSERT_EQ(railing->addFixedPost(1500.0, 0), Kymo::eOk);
    ASSERT_EQ(railing->addFixedPost(1500.0, 0), Kymo::eOk);
  }
  std::string said = runCommand("QorRailingPostHide", {"1510,0", ""});
  {
    KyDbOpenGuard<QorDbRailing> railing(id, KyDbOpenMode::eForRead);
    EXPECT_TRUE(railing->isFixedPostHidden(0)) << said;
    EXPECT_FALSE(railing->isFixedPostHidden(1)) << said;
  }
  // Both posts stand at 1500, so their positions cannot tell which one was removed. The hidden
  // mark can: the first was hidden above, so a visible post left at index 0 must be the second.
  said = runCommand("QorRailingPostRemove", {"1490,0", ""});
  KyDbOpenGuard<QorDbRailing> railing(id, KyDbOpenMode::eForRead);
  ASSERT_EQ(railing->fixedPostCount(), 1) << said;
  EXPECT_FALSE(railing->isFixedPostHidden(0)) << "the hidden one went\n" << said;
}

// Two railings each get three fixed posts with the first and last hidden and the middle one
// visible. A command that stopped after one post or one railing would leave a hidden post behind.
TEST_F(QorRailingGroupAuditTest, ShowMakesEveryFixedPostOfEverySelectedRailingVisible)
{
  const KyDbObjectId first = addRailingAt({{0, 0}, {4800, 0}});
  const KyDbObjectId second = addRailingAt({{0, 2000}, {4800, 2000}});
  for (KyDbObjectId id : {first, second}) {
    KyDbOpenGuard<QorDbRailing> railing(id, KyDbOpenMode::eForWrite);
    for (double at : {600.0, 2000.0, 3000.0})
      ASSERT_EQ(railing->addFixedPost(at, 0), Kymo::eOk);
    ASSERT_EQ(railing->setFixedPostHidden(0, true), Kymo::eOk);
    ASSERT_EQ(railing->setFixedPostHidden(2, true), Kymo::eOk);
  }
  const std::string said = runCommand("QorRailingPostShow", {"all", ""});
  for (KyDbObjectId id : {first, second}) {
    KyDbOpenGuard<QorDbRailing> railing(id, KyDbOpenMode::eForRead);
    for (int i = 0; i < railing->fixedPostCount(); ++i)
      EXPECT_FALSE(railing->isFixedPostHidden(i)) << i << "\n" << said;
  }
}

// Spread anew, every selected railing takes the post spacing its style locks.
TEST_F(QorRailingGroupAuditTest, RedistributingGivesEachSelectedRailingThePostsItsStyleLocks)
{
  QorDictRailingStyle styles(drawing());
  ASSERT_TRUE(styles.isValid());
  const KyDbObjectId standard = styles.getStandardRecordId();
  {
    KyDbOpenGuard<QorDbRailingStyle> style(standard, KyDbOpenMode::eForWrite);
    // The 900 is the post spacing expected at the end. It differs from the 1200 that
    // addRailingAt() gives by default, so the change can be seen.
    ASSERT_EQ(style->setPostLocations(true, false, true, 900.0, 110.0, 0), Kymo::eOk);
    ASSERT_EQ(style->setLocked(QorDbRailingStyle::kPostLocations, true), Kymo::eOk);
  }
  const KyDbObjectIdArray ids = {addRailingAt({{0, 0}, {4800, 0}}),
                                 addRailingAt({{0, 2000}, {4800, 2000}})};
  for (KyDbObjectId id : ids) {
    KyDbOpenGuard<QorDbRailing> railing(id, KyDbOpenMode::eForWrite);
    ASSERT_EQ(railing->setStyleId(standard), Kymo::eOk);
    // Assigning the style alone leaves the spacing at 1200. This is checked so that the 900 found
    // later can only come from the command.
    ASSERT_EQ(railing->postSpacing(), 1200.0);
  }
  const std::string said = runCommand("QorRailingRedistributePosts", {"all", ""});
  for (KyDbObjectId id : ids)
    EXPECT_EQ(KyDbOpenGuard<QorDbRailing>(id, KyDbOpenMode::eForRead)->postSpacing(), 900.0)
        << said;
}

// A double-click on railings shows them on the palette; on other objects
// the group leaves the answer alone.
TEST_F(QorRailingGroupAuditTest, ADoubleClickShowsOnlyRailingsOnThePalette)
{
  QorUiCmdRailing group;
  const KyDbObjectId id = addRailingAt({{0, 0}, {4800, 0}});
  // Starting from true shows that the refused request leaves the flag untouched. It is set to
  // false before the second call so that a true result there must have been written by the group.
  // Both calls pass the same railing and differ only in the class they name.
  bool shown = true;
  EXPECT_FALSE(group.handleSelectionRequest(QorDbGeo::desc(), {id}, 0, &shown));
  EXPECT_TRUE(shown);
  shown = false;
  EXPECT_TRUE(group.handleSelectionRequest(QorDbRailing::desc(), {id}, 0, &shown));
  EXPECT_TRUE(shown);
  EXPECT_EQ(onPalette(), std::vector<KyDbObjectId>{id});
}

// A drawing from a newer release is refused by each command before it asks
// anything.
TEST_F(QorRailingGroupAuditTest, EachCommandRefusesADrawingOfANewerReleaseBeforeAsking)
{
  // The railing is added before the drawing is marked, so that the commands have something to
  // select if they get past the check.
  const KyDbObjectId id = addRailingAt({{0, 0}, {4800, 0}});
  markNewer();
  for (const char* name : {"QorRailing", "QorRailingAdd", "-QorRailingAdd", "QorRailingAddSelected",
                           "QorRailingConvert", "-QorRailingConvert", "QorRailingPosts",
                           "QorRailingPostAdd", "QorRailingPostRemove", "QorRailingPostHide",
                           "QorRailingPostShow", "QorRailingRedistributePosts"}) {
    SCOPED_TRACE(name);
    // One list of answers serves every command: a selection and its end, a point, and empty
    // answers to finish. A command that failed to refuse could thus go on, and its prompts would
    // show up as "asked:" in the output.
    const std::string said = runCommand(name, {"all", "", "1000,0", "", ""});
    EXPECT_NE(said.find("saved by a newer release"), std::string::npos) << said;
    EXPECT_EQ(said.find("asked:"), std::string::npos) << said;
  }
  // A refusal must also leave the drawing as it was, with no railing added or lost and no post
  // added to the existing one.
  EXPECT_EQ(railingIds(), KyDbObjectIdArray{id});
  EXPECT_TRUE(fixedPositions(id).empty());
}

} // namespace
