// QorWallModStylesAuditTest.cpp - more of what a user sees of wall modifier
// styles: hidden edges by either width, a refused polyline keeping the old
// profile, cancelled steps leaving the drawing alone, and the style sheet.
#include <deque>
#include <string>
#include <vector>

#include "KyDbPolyline.h"
#include "KyWinDriver.h"
#include "QorEdifexStyles.h"
#include "QorGePolyline2d.h"
#include "QorGeSegment2d.h"
#include "QorUiCmdWallModStyle.h"
#include "QorUiDlgGenericDefId.h"
#include "QorWallModProfile.h"
#include "QorWallPartStyles.h"
#include "walls/commands/QorWallTest.h"

namespace {

// Drives wall modifier styles through their commands and command group and checks what happens at
// the edges: hidden segments, refused polylines, cancelled prompts and the style sheet's changed
// flag. The polylines come from one bump shape, 8 wide and 2 high, which is either converted
// straight to a profile or added to the drawing to be picked. The fixture counts styles and
// polylines in the drawing to show that a cancelled step left nothing behind. Dialog answers are
// scripted before the command runs, and the window driver's failure handler turns trouble there
// into a test failure.
std::unique_ptr<KyDbPolyline> auditBump(double x, bool closed = false)
{
  auto polyline = std::make_unique<KyDbPolyline>();
  const KyGePoint2d points[] = {{x, 0}, {x, 2}, {x + 8, 2}, {x + 8, 0}};
  for (unsigned i = 0; i < 4; ++i)
    polyline->addVertexAt(i, points[i]);
  polyline->setClosed(closed);
  return polyline;
}

// Takes the start of each segment and then the end of the last, so three segments give four points
// and a profile without segments gives none.
std::vector<KyGePoint2d> auditProfilePoints(const QorGeCompCurve2d& profile)
{
  std::vector<KyGePoint2d> points;
  for (int s = 0; s < profile.numSegments(); ++s)
    points.push_back(profile.segmentAt(s)->startPoint());
  if (profile.numSegments() > 0)
    points.push_back(profile.endPoint());
  return points;
}

class QorWallModStylesAuditTest : public QorWallTest {
protected:
  // The window driver is a shared instance, so it is reset before the handler is set, and scripts
  // left by an earlier test cannot answer this one's windows.
  void SetUp() override
  {
    QorWallTest::SetUp();
    KyWinDriver::instance().reset();
    KyWinDriver::instance().setFailureHandler(
        [](const std::string& what) { ADD_FAILURE() << what; });
  }
  void TearDown() override
  {
    KyWinDriver::instance().reset();
    QorWallTest::TearDown();
  }
  // The checks are EXPECT and not ASSERT because a helper that returns a value cannot use the
  // fatal form. The profile is handed over to the style, and the style to the dictionary.
  KyDbObjectId addStyle(const char* name, std::unique_ptr<QorGePolyline2d> profile)
  {
    QorDictWallModStyle styles(drawing());
    EXPECT_TRUE(styles.isValid(false));
    auto style = std::make_unique<QorDbWallModStyle>();
    EXPECT_EQ(style->setProfile(std::move(profile)), Kymo::eOk);
    KyDbObjectId id;
    EXPECT_EQ(styles.setAt(name, std::move(style), &id), Kymo::eOk);
    return id;
  }
  // Gives an empty list when the dictionary is not valid, so a caller comparing two lists sees no
  // difference in that case.
  std::vector<std::string> styleNames() const
  {
    QorDictWallModStyle styles(drawing());
    std::vector<std::string> names;
    if (styles.isValid(false))
      styles.getNames(names);
    return names;
  }
  std::size_t polylineCount() const
  {
    std::size_t count = 0;
    KyDbOpenGuard<KyDbBlockTableRecord> space(drawing()->currentSpaceId(), KyDbOpenMode::eForRead);
    // Walks the current space and tries each entity as a polyline; the guard tests false for other
    // entities, which are skipped.
    for (KyDbIdIterator it = space->newIterator(); !it.done(); it.step())
      if (KyDbOpenGuard<KyDbPolyline> polyline(it.objectId(), KyDbOpenMode::eForRead); polyline)
        ++count;
    return count;
  }
  // Finds the group the application itself registered, so tests call the same object the commands
  // use. Null when there is none, hence the ASSERT in the callers.
  QorUiCmdWallModStyle* group() const
  {
    for (const auto& each : qorEdifexApp()->commandGroups())
      if (auto* found = dynamic_cast<QorUiCmdWallModStyle*>(each.get()))
        return found;
    return nullptr;
  }
};

TEST_F(QorWallModStylesAuditTest, ASegmentDrawnWithEitherWidthBecomesAHiddenEdge)
{
  const struct {
    const char* name;
    double startWidth, endWidth;
    bool shown;
  } cases[] = {
      {"no width", 0.0, 0.0, true},
      {"a start width only", 0.5, 0.0, false},
      {"an end width only", 0.0, 0.5, false},
      {"both widths", 1.0, 1.0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto polyline = auditBump(0);
    // Vertex 1 starts the top of the bump, so only the middle of the three segments gets a width.
    // Its neighbours are checked too, as a width must not spread to them.
    polyline->setWidthsAt(1, c.startWidth, c.endWidth);
    const auto profile = qorWallModProfileFromPolyline(*polyline);
    ASSERT_NE(profile, nullptr);
    ASSERT_EQ(profile->numSegments(), 3);
    EXPECT_TRUE(profile->segmentAt(0)->isVisible());
    EXPECT_EQ(profile->segmentAt(1)->isVisible(), c.shown);
    EXPECT_TRUE(profile->segmentAt(2)->isVisible());
  }
}

// The style starts with a peaked profile, so its middle point (1, 1) tells the kept profile from
// the bump, which has no such vertex.
TEST_F(QorWallModStylesAuditTest, ARefusedPolylineLeavesTheStyleItsFormerProfile)
{
  QorUiCmdWallModStyle* styles = group();
  ASSERT_NE(styles, nullptr);
  add(auditBump(100, true));
  QorDbWallModStyle style;
  auto former = std::make_unique<QorGePolyline2d>();
  ASSERT_EQ(former->addPoints({{0, 0}, {1, 1}, {2, 0}}), Kymo::eOk);
  ASSERT_EQ(style.setProfile(std::move(former)), Kymo::eOk);
  {
    // The pick at (100, 1) lies on the bump's left side, which runs from (100, 0) to (100, 2). The
    // closed polyline is therefore found and then refused, rather than missed.
    QorPromptTestInput input({at(100, 1)});
    EXPECT_EQ(styles->defineObject(&style, 0), 0);
  }
  ASSERT_NE(style.profile(), nullptr);
  const std::vector<KyGePoint2d> kept = auditProfilePoints(*style.profile());
  ASSERT_EQ(kept.size(), 3u);
  EXPECT_TRUE(kept[1].isEqualTo(KyGePoint2d(1, 1)));
}

TEST_F(QorWallModStylesAuditTest, PlineEndedBeforeThePointDrawsNothing)
{
  // The source polyline is only held in memory and never added to the drawing, so a count of zero
  // later means that nothing was drawn.
  addStyle("Bump", qorWallModProfileFromPolyline(*auditBump(0)));
  const struct {
    const char* name;
    int button;
    // The last empty input ends the keyword loop. The second case has one more, which ends the
    // point prompt that appears after the list is closed with OK.
    std::deque<std::string> input;
  } cases[] = {
      {"the style list cancelled", IDCANCEL, {"Pline", ""}},
      {"the point prompt cancelled", IDOK, {"Pline", "", ""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    KyWinScript()
        .dialog(QorUiDlgGenericDefId::kTemplate)
        .select(QorUiDlgGenericDefId::kList, "Bump");
    KyWinScript().click(c.button);
    const std::string said = runCommand("QorWallModifier", c.input);
    EXPECT_EQ(polylineCount(), 0u) << said;
  }
}

// The first empty answer ends the name prompt and the second the keyword loop. The names are
// compared with those before the run, since a drawing may already hold styles.
TEST_F(QorWallModStylesAuditTest, DefineEndedAtTheNameAsksForNoPolylineAndAddsNoStyle)
{
  add(auditBump(0));
  const std::vector<std::string> before = styleNames();
  const std::string said = runCommand("-QorWallModifier", {"Define", "", ""});
  EXPECT_EQ(said.find("Select a polyline"), std::string::npos) << said;
  EXPECT_EQ(styleNames(), before);
}

TEST_F(QorWallModStylesAuditTest, ADefinedStyleIsAddedWithoutAWarning)
{
  add(auditBump(0));
  // Any message box the define run opened would be unanswered and fail here.
  const std::string said = runCommand("-QorWallModifier", {"Define", "Bump", at(0, 1), ""});
  QorDictWallModStyle styles(drawing());
  ASSERT_TRUE(styles.isValid(false));
  EXPECT_TRUE(styles.has("Bump")) << said;
  EXPECT_EQ(said.find("Failed adding"), std::string::npos) << said;
}

TEST_F(QorWallModStylesAuditTest, TheStyleSheetSaysChangedOnlyWhenClosedWithOk)
{
  QorUiCmdWallModStyle* styles = group();
  ASSERT_NE(styles, nullptr);
  const KyDbObjectId one = addStyle("One", qorWallModProfileFromPolyline(*auditBump(0)));
  const struct {
    const char* name;
    int button;
    bool changed;
  } cases[] = {{"closed with OK", IDOK, true}, {"cancelled", IDCANCEL, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    KyWinScript().window("Wall Modifier Style Properties - One").click(c.button);
    // Starts as the opposite of the expected value, so editObjects has to write the flag in both
    // cases. It returns true even when cancelled: the return value says the request was handled,
    // the flag whether anything changed.
    bool changed = !c.changed;
    EXPECT_TRUE(styles->editObjects(QorDictWallModStyle::desc(), {one}, nullptr, &changed));
    EXPECT_EQ(changed, c.changed);
  }
}

} // namespace
