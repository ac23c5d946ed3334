// QorWallModStylesTest.cpp - wall modifier profiles from polylines and back,
// the three sample styles, which way a profile rises, and the wall modifier
// style commands and group answers, driven as a user drives them.
#include <string>
#include <vector>

#include "KyDbPolyline.h"
#include "KyWinDriver.h"
#include "QorEdifexStyles.h"
#include "QorEditInPlaceProfile.h"
#include "QorGePolyline2d.h"
#include "QorGeSegment2d.h"
#include "QorUiCmdWallModStyle.h"
#include "QorUiDlgDictEditor.h"
#include "QorUiDlgGenericDefId.h"
#include "QorWallEditors.h"
#include "QorWallModProfile.h"
#include "QorWallPartStyles.h"
#include "walls/commands/QorWallTest.h"

namespace {

// Checks the conversion between drawn polylines and wall modifier profiles, the rule for which way
// a profile rises, and the commands and command group that create, draw and edit the styles. Tests
// list vertices in this struct, where bulge and width belong to the segment that starts at the
// vertex, turn them into a polyline and compare the resulting profile's points and visible
// segments. Command tests put polylines or styles in the drawing, script the dialogs first, feed
// the prompts and then read back the text, the styles or the drawn polylines. An empty input ends
// a prompt, and the last one in a list ends the keyword loop.
struct WallModVertex {
  double x, y, bulge = 0.0, width = 0.0;
};

// Gives each segment the same width at both ends; tests that need them to differ call setWidthsAt
// on the result. The polyline is not in any drawing until a test adds it.
std::unique_ptr<KyDbPolyline> wallModPolyline(const std::vector<WallModVertex>& vertices,
                                              bool closed = false)
{
  auto polyline = std::make_unique<KyDbPolyline>();
  for (unsigned i = 0; i < vertices.size(); ++i) {
    polyline->addVertexAt(i, KyGePoint2d(vertices[i].x, vertices[i].y), vertices[i].bulge);
    polyline->setWidthsAt(i, vertices[i].width, vertices[i].width);
  }
  polyline->setClosed(closed);
  return polyline;
}

// Lists each segment's start and then the profile's end, so n segments give n + 1 points. The end
// is asked for only when there is a segment.
std::vector<KyGePoint2d> profilePoints(const QorGeCompCurve2d& profile)
{
  std::vector<KyGePoint2d> points;
  for (int s = 0; s < profile.numSegments(); ++s)
    points.push_back(profile.segmentAt(s)->startPoint());
  if (profile.numSegments() > 0)
    points.push_back(profile.endPoint());
  return points;
}

// One flag for each segment in order, so the list is one shorter than the list of points.
std::vector<bool> profileVisibility(const QorGeCompCurve2d& profile)
{
  std::vector<bool> shown;
  for (int s = 0; s < profile.numSegments(); ++s)
    shown.push_back(profile.segmentAt(s)->isVisible());
  return shown;
}

// The sizes are asserted first because the loop indexes both lists by the same position. A
// mismatch leaves this helper only, and the calling test goes on.
void expectProfilePoints(const std::vector<KyGePoint2d>& got,
                         const std::vector<KyGePoint2d>& expected)
{
  ASSERT_EQ(got.size(), expected.size());
  for (std::size_t i = 0; i < got.size(); ++i)
    EXPECT_TRUE(got[i].isEqualTo(expected[i]))
        << i << ": (" << got[i].x << ", " << got[i].y << ") not (" << expected[i].x << ", "
        << expected[i].y << ")";
}

std::unique_ptr<QorGePolyline2d> profileThrough(const std::vector<KyGePoint2d>& points)
{
  auto profile = std::make_unique<QorGePolyline2d>();
  EXPECT_EQ(profile->addPoints(points), Kymo::eOk);
  return profile;
}

class QorWallModStylesTest : public QorWallTest {
protected:
  // Clears the shared window driver of earlier scripts before installing the handler, which
  // reports a failure without stopping the test.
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
  // The id stays null when the dictionary is not valid or has no such name, which tests use to
  // show that a style was not added.
  KyDbObjectId styleId(const char* name) const
  {
    QorDictWallModStyle styles(drawing());
    KyDbObjectId id;
    if (styles.isValid(false))
      styles.getAt(name, id);
    return id;
  }
  // Counts the Standard style as well as those a test adds.
  std::size_t styleCount() const
  {
    QorDictWallModStyle styles(drawing());
    std::vector<std::string> names;
    if (styles.isValid(false))
      styles.getNames(names);
    return names.size();
  }
  // A null profile is allowed and gives a style without geometry.
  KyDbObjectId addStyle(const char* name, std::unique_ptr<QorGePolyline2d> profile)
  {
    QorDictWallModStyle styles(drawing());
    EXPECT_TRUE(styles.isValid(false));
    auto style = std::make_unique<QorDbWallModStyle>();
    if (profile)
      EXPECT_EQ(style->setProfile(std::move(profile)), Kymo::eOk);
    KyDbObjectId id;
    EXPECT_EQ(styles.setAt(name, std::move(style), &id), Kymo::eOk);
    return id;
  }
  QorUiCmdWallModStyle* group() const
  {
    for (const auto& each : qorEdifexApp()->commandGroups())
      if (auto* found = dynamic_cast<QorUiCmdWallModStyle*>(each.get()))
        return found;
    return nullptr;
  }
  std::vector<KyDbObjectId> polylines() const
  {
    std::vector<KyDbObjectId> found;
    KyDbOpenGuard<KyDbBlockTableRecord> space(drawing()->currentSpaceId(), KyDbOpenMode::eForRead);
    for (KyDbIdIterator it = space->newIterator(); !it.done(); it.step())
      if (KyDbOpenGuard<KyDbPolyline> polyline(it.objectId(), KyDbOpenMode::eForRead); polyline)
        found.push_back(it.objectId());
    return found;
  }
  // The search resumes one character after each hit, so overlapping matches count as well: "aa"
  // occurs twice in "aaa".
  static std::size_t occurrences(const std::string& said, const std::string& text)
  {
    std::size_t count = 0;
    for (std::size_t at = said.find(text); at != std::string::npos; at = said.find(text, at + 1))
      ++count;
    return count;
  }
};

// The first vertex becomes the origin and the line from first to last vertex the X axis. From (3,
// 4) to (6, 8) is 3 across and 4 up, so the end lands at (5, 0). For the chord from (10, 10) up to
// (10, 20), the vertex (8, 12) is 2 along it and 2 to its left, giving (2, 2).
TEST_F(QorWallModStylesTest, AProfileRunsFromTheFirstVertexAlongItsChordWithTheLeftPositive)
{
  const struct {
    const char* name;
    std::vector<WallModVertex> drawn;
    std::vector<KyGePoint2d> profile;
  } cases[] = {
      {"two vertices", {{3, 4}, {6, 8}}, {{0, 0}, {5, 0}}},
      {"a bump on the left of its chord",
       {{0, 0}, {0, 2}, {8, 2}, {8, 0}},
       {{0, 0}, {0, 2}, {8, 2}, {8, 0}}},
      // The other vertex order turns the profile a half turn about the chord's
      // middle: the bump now lies on the right.
      {"the same bump drawn the other way",
       {{8, 0}, {8, 2}, {0, 2}, {0, 0}},
       {{0, 0}, {0, -2}, {8, -2}, {8, 0}}},
      {"a chord running up the page", {{10, 10}, {8, 12}, {10, 20}}, {{0, 0}, {2, 2}, {10, 0}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto profile = qorWallModProfileFromPolyline(*wallModPolyline(c.drawn));
    ASSERT_NE(profile, nullptr);
    expectProfilePoints(profilePoints(*profile), c.profile);
    // An open polyline has one segment fewer than it has vertices, and without widths all of them
    // are visible.
    EXPECT_EQ(profileVisibility(*profile), std::vector<bool>(c.drawn.size() - 1, true));
  }
}

// A bulge is the tangent of a quarter of the arc's angle, so 1 or -1 is a half circle. On a chord
// of 10 the radius is 5, so the arc reaches 5 to one side.
TEST_F(QorWallModStylesTest, AnArcKeepsItsBulgeOnTheSideItIsDrawn)
{
  const struct {
    const char* name;
    double bulge, reach;
  } cases[] = {
      // A positive bulge runs counter-clockwise: right of the chord.
      {"counter-clockwise half circle", 1.0, -5.0},
      {"clockwise half circle", -1.0, 5.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto profile =
        qorWallModProfileFromPolyline(*wallModPolyline({{0, 0, c.bulge}, {10, 0}}));
    ASSERT_NE(profile, nullptr);
    ASSERT_EQ(profile->numSegments(), 1);
    EXPECT_TRUE(profile->segmentAt(0)->isArc());
    KyGePoint2d upperLeft, lowerRight;
    profile->getExtents(upperLeft, lowerRight);
    // The lower right corner holds the smallest y and the upper left the largest, so the corner is
    // chosen by the side on which the arc should lie.
    EXPECT_NEAR(c.reach < 0 ? lowerRight.y : upperLeft.y, c.reach, 1e-9);
  }
}

TEST_F(QorWallModStylesTest, SegmentsDrawnWithWidthAreHiddenAndEmptyOnesDropped)
{
  // Vertices 1 and 2 coincide, so the segment between them has no length and is dropped. The width
  // sits on vertex 2, whose segment becomes the second of the three that remain; the hidden state
  // must follow the segment and not its old index.
  auto polyline = wallModPolyline({{0, 0}, {0, 2}, {0, 2}, {8, 2}, {8, 0}});
  polyline->setWidthsAt(2, 0.0, 0.5);
  const auto profile = qorWallModProfileFromPolyline(*polyline);
  ASSERT_NE(profile, nullptr);
  expectProfilePoints(profilePoints(*profile), {{0, 0}, {0, 2}, {8, 2}, {8, 0}});
  EXPECT_EQ(profileVisibility(*profile), (std::vector<bool>{true, false, true}));
}

// The first polyline ends where it starts, so its chord has no direction to lay the profile along.
// In the second, the segment from (0, 0) to (8, 2) meets the one from (8, -2) to (0, 2) at x =
// 8/3, y = 2/3.
TEST_F(QorWallModStylesTest, APolylineThatCannotBeAProfileIsRefused)
{
  const struct {
    const char* name;
    std::vector<WallModVertex> drawn;
  } cases[] = {
      {"its last vertex on its first", {{0, 0}, {0, 2}, {8, 2}, {0, 0}}},
      {"crossing itself", {{0, 0}, {8, 2}, {8, -2}, {0, 2}, {10, 0}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(qorWallModProfileFromPolyline(*wallModPolyline(c.drawn)), nullptr);
  }
}

TEST_F(QorWallModStylesTest, DefineNamesAStyleFromAPolylineAndRefusesAClosedOne)
{
  add(wallModPolyline({{0, 0}, {0, 2}, {8, 2}, {8, 0}}));
  // The closed bump stands 100 to the right of the open one, so each pick can reach only the
  // polyline it is meant for.
  add(wallModPolyline({{100, 0}, {100, 2}, {108, 2}, {108, 0}}, true));
  // Answers have to be queued before the command starts, since a message box holds up the run
  // until it is answered.
  KyWinScript().answer("ok");
  const std::string refused = runCommand("-QorWallModifier", {"Define", "Closed", at(100, 1), ""});
  EXPECT_NE(refused.find("can't be a wall modifier profile"), std::string::npos) << refused;
  EXPECT_TRUE(styleId("Closed").isNull());
  const std::string said = runCommand("-QorWallModifier", {"Define", "Bump", at(0, 1), ""});
  KyDbOpenGuard<QorDbWallModStyle> style(styleId("Bump"), KyDbOpenMode::eForRead);
  ASSERT_TRUE(style) << said;
  ASSERT_NE(style->profile(), nullptr);
  expectProfilePoints(profilePoints(*style->profile()), {{0, 0}, {0, 2}, {8, 2}, {8, 0}});
}

// "Taken" is refused and the name asked again, "Fresh" is accepted, and the next empty input
// cancels the pick. The style is kept without a profile, unlike one whose picked polyline is
// refused, which is not added.
TEST_F(QorWallModStylesTest, ATakenNameIsAskedAgainAndACancelledPickStillKeepsTheStyle)
{
  addStyle("Taken", profileThrough({{0, 0}, {1, 1}, {2, 0}}));
  KyWinScript().answer("ok");
  const std::string said = runCommand("-QorWallModifier", {"Define", "Taken", "Fresh", "", ""});
  EXPECT_EQ(occurrences(said, "New wall modifier style name"), 2u) << said;
  KyDbOpenGuard<QorDbWallModStyle> fresh(styleId("Fresh"), KyDbOpenMode::eForRead);
  ASSERT_TRUE(fresh) << said;
  EXPECT_EQ(fresh->profile(), nullptr) << "a new style's geometry";
}

TEST_F(QorWallModStylesTest, PlineDrawsTheProfileWithItsOriginOnThePointAndHiddenEdgesWide)
{
  auto polyline = wallModPolyline({{0, 0}, {0, 2}, {8, 2}, {8, 0}});
  // Only the end width is set, which is enough to hide the top segment. The polyline stays out of
  // the drawing, so the one found after the command is the one it drew.
  polyline->setWidthsAt(1, 0.0, 0.5);
  addStyle("Hidden", qorWallModProfileFromPolyline(*polyline));
  KyWinScript()
      .dialog(QorUiDlgGenericDefId::kTemplate)
      .select(QorUiDlgGenericDefId::kList, "Hidden");
  KyWinScript().click(IDOK);
  const std::string said = runCommand("QorWallModifier", {"Pline", "100,50", ""});
  ASSERT_EQ(polylines().size(), 1u) << said;
  KyDbOpenGuard<KyDbPolyline> drawn(polylines().front(), KyDbOpenMode::eForRead);
  ASSERT_TRUE(drawn);
  ASSERT_EQ(drawn->numVerts(), 4u);
  // The profile's own points moved by the picked (100, 50): its corner (8, 2) lands at (108, 52).
  const KyGePoint3d expected[] = {{100, 50, 0}, {100, 52, 0}, {108, 52, 0}, {108, 50, 0}};
  for (unsigned i = 0; i < 4; ++i) {
    KyGePoint3d point;
    drawn->getPointAt(i, point);
    EXPECT_TRUE(point.isEqualTo(expected[i])) << i << ": " << point.x << ", " << point.y;
  }
  std::vector<double> widths;
  // Three vertices are read because the fourth starts no segment.
  for (unsigned i = 0; i < 3; ++i) {
    double from = 0.0, to = 0.0;
    drawn->getWidthsAt(i, from, to);
    widths.insert(widths.end(), {from, to});
  }
  // A profile keeps only whether a segment is visible, not its width, so the 0.5 drawn at one end
  // comes back as 1 at both ends. Converting the drawn polyline again must hide the same segment.
  EXPECT_EQ(widths, (std::vector<double>{0, 0, 1, 1, 0, 0}));
  EXPECT_EQ(profileVisibility(*qorWallModProfileFromPolyline(*drawn)),
            (std::vector<bool>{true, false, true}));
}

// Both forms of the command accept the keyword though neither prompt shows it. The second run
// finds the samples from the first and must report them without adding more.
TEST_F(QorWallModStylesTest, HardwireAddsTheThreeSamplesOnceThoughThePromptNeverListsIt)
{
  const std::string first = runCommand("QorWallModifier", {"Hardwire", ""});
  EXPECT_NE(first.find("Wall modifier [Styles/Pline]:"), std::string::npos) << first;
  const std::string second = runCommand("-QorWallModifier", {"Hardwire", ""});
  EXPECT_NE(second.find("Wall modifier [Define]:"), std::string::npos) << second;
  for (const char* name : {"COLINSERT", "CAVINS", "INTNICHE"}) {
    SCOPED_TRACE(name);
    EXPECT_NE(first.find("Hardwired wallMod style \"" + std::string(name) + "\"."),
              std::string::npos)
        << first;
    EXPECT_NE(second.find("WallMod style \"" + std::string(name) + "\" already there."),
              std::string::npos)
        << second;
  }
  EXPECT_EQ(styleCount(), 4u) << "the three and Standard";
  // The names are looked up in lower case though they were added in upper case, so this also
  // checks that the lookup ignores case.
  const struct {
    const char* name;
    const char* description;
    std::vector<KyGePoint2d> profile;
    bool risesAbove;
  } samples[] = {
      {"colinsert", "Column insert", {{0, 0}, {0, -4}, {12, -4}, {12, 0}}, false},
      {"cavins", "cav Bend", {{0, 0}, {0, 2}, {8, 2}, {8, 0}}, true},
      {"intniche", "Interior Niche", {{0, 0}, {1, 0}, {1, 2}, {9, 2}, {9, 0}, {10, 0}}, true},
  };
  for (const auto& sample : samples) {
    SCOPED_TRACE(sample.name);
    KyDbOpenGuard<QorDbWallModStyle> style(styleId(sample.name), KyDbOpenMode::eForRead);
    ASSERT_TRUE(style);
    EXPECT_EQ(style->description(), sample.description);
    ASSERT_NE(style->profile(), nullptr);
    expectProfilePoints(profilePoints(*style->profile()), sample.profile);
    // The question is asked once by id and once with a null id and the open style; both ways must
    // agree.
    EXPECT_EQ(qorModifierProfileRisesAbove(style->objectId()), sample.risesAbove);
    EXPECT_EQ(qorModifierProfileRisesAbove(KyDbObjectId(), style.get()), sample.risesAbove);
  }
}

// The highest start point is weighed against the depth of the lowest, and a tie does not count as
// rising. With starts reaching 1 above and 1 below the answer is false; with 2 above and 1 below
// it is true.
TEST_F(QorWallModStylesTest, AProfileRisesAboveOnlyWhenItsHighestStartOutreachesItsLowest)
{
  const struct {
    const char* name;
    std::vector<KyGePoint2d> profile;
    bool risesAbove;
  } cases[] = {
      {"above only", {{0, 0}, {0, 1}, {4, 1}, {4, 0}}, true},
      {"below only", {{0, 0}, {0, -1}, {4, -1}, {4, 0}}, false},
      {"as far above as below", {{0, 0}, {0, 1}, {2, 1}, {2, -1}, {4, -1}, {4, 0}}, false},
      {"further above than below", {{0, 0}, {0, 2}, {2, 2}, {2, -1}, {4, -1}, {4, 0}}, true},
      // Only the segments' start points count: the last point does not.
      {"rising at its last point only", {{0, 0}, {4, 0}, {5, 3}}, false},
      {"flat", {{0, 0}, {4, 0}}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QorDbWallModStyle style;
    ASSERT_EQ(style.setProfile(profileThrough(c.profile)), Kymo::eOk);
    EXPECT_EQ(qorModifierProfileRisesAbove(KyDbObjectId(), &style), c.risesAbove);
  }
  // Without a profile, or without any style, the answer is false rather than an error.
  const KyDbObjectId empty = addStyle("Empty", nullptr);
  EXPECT_FALSE(qorModifierProfileRisesAbove(empty)) << "no profile";
  EXPECT_FALSE(qorModifierProfileRisesAbove(KyDbObjectId())) << "no style";
}

TEST_F(QorWallModStylesTest, TheKeywordLoopComesBackAfterEachActionAndRefusesANewerDrawing)
{
  // "Styles" opens the style editor, which the script cancels so that the loop can go on to the
  // next keyword.
  KyWinScript().dialog(QorUiDlgDictEditor::kTemplate).click(IDCANCEL);
  const std::string said = runCommand("QorWallModifier", {"Styles", "Hardwire", ""});
  // The prompt is shown once for each of the three inputs: before "Styles", before "Hardwire" and
  // before the empty one that ends the loop.
  EXPECT_EQ(occurrences(said, "Wall modifier [Styles/Pline]"), 3u) << said;
  // Marked only now, because the run above needs a drawing that the commands accept. From here
  // each command must stop before its first prompt, so "Hardwire" is never asked for.
  markNewer();
  for (const char* command : {"QorWallModifier", "-QorWallModifier", "QorWallModifierStyle"}) {
    SCOPED_TRACE(command);
    const std::string refused = runCommand(command, {"Hardwire", ""});
    EXPECT_NE(refused.find("saved by a newer release"), std::string::npos) << refused;
    EXPECT_EQ(refused.find("Wall modifier ["), std::string::npos) << refused;
  }
}

TEST_F(QorWallModStylesTest, TheGroupEditsOneStyleDefinesOnlyWallModifierStylesAndRunsItsItem)
{
  QorUiCmdWallModStyle* styles = group();
  ASSERT_NE(styles, nullptr);
  const KyDbObjectId one = addStyle("One", profileThrough({{0, 0}, {1, 1}, {2, 0}}));
  // Set to true beforehand so that a refused call that writes to the flag would show. Two ids at
  // once and another kind of dictionary are both refused.
  bool handled = true;
  EXPECT_FALSE(styles->editObjects(QorDictWallModStyle::desc(), {one, one}, nullptr, &handled));
  EXPECT_FALSE(styles->editObjects(QorDictEndcapStyle::desc(), {one}, nullptr, &handled));
  EXPECT_TRUE(handled) << "left alone when not handled";
  // With 1 the call only asks whether defining is possible, so it needs no object. With 0 it does
  // the work and gives 0 for a null object or another kind of style.
  EXPECT_EQ(styles->defineObject(nullptr, 1), 1) << "the query alone";
  EXPECT_EQ(styles->defineObject(nullptr, 0), 0);
  QorDbEndcapStyle other;
  EXPECT_EQ(styles->defineObject(&other, 0), 0);
  add(wallModPolyline({{0, 0}, {0, 3}, {5, 3}, {5, 0}}));
  QorDbWallModStyle mine;
  {
    QorPromptTestInput input({at(0, 1)});
    EXPECT_EQ(styles->defineObject(&mine, 0), 1);
  }
  ASSERT_NE(mine.profile(), nullptr);
  expectProfilePoints(profilePoints(*mine.profile()), {{0, 0}, {0, 3}, {5, 3}, {5, 0}});
  std::vector<const KyRxClass*> classes;
  styles->getApplicableClasses(classes);
  // The vectors are compared whole, so the order of the classes matters as well as their presence.
  EXPECT_EQ(classes, (std::vector<const KyRxClass*>{
                         QorDbWallModStyle::desc(), QorDictWallModStyle::desc(),
                         QorDbEditInPlaceProfile::desc(), QorDbWallModifierEditor::desc()}));
  // An item the group does not know returns false and must queue no command text.
  EXPECT_FALSE(styles->onContextMenuCommand(1016));
  EXPECT_FALSE(mDocument->hasQueuedText());
  const struct {
    const char* name;
    unsigned item;
    const char* command;
  } items[] = {
      {"the style editor", 1019, "QorWallModifierStyle\n"},
      {"removing a modifier edited in place", 2554, "QorInplaceEditRemoveModifier\n"},
      {"replacing a modifier edited in place", 2555, "QorInplaceEditReplaceModifier\n"},
  };
  for (const auto& c : items) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(styles->onContextMenuCommand(c.item));
    // The newline at the end is part of the queued text. Each pass must get exactly its own
    // command, so text left over from the item before would fail.
    EXPECT_EQ(mDocument->takeQueuedText(), c.command);
  }
}

} // namespace
