// QorEndcapStylesTest.cpp - endcap styles from polylines and back, the five
// sample styles, the endcap style commands and group answers, the sheets of
// endcap styles and cleanup group definitions, and the new endcap style
// worksheet of an opening, driven as a user drives them.
#include <cmath>
#include <string>
#include <vector>

#include "KyDbPolyline.h"
#include "KyWinDriver.h"
#include "QorEdifexStyles.h"
#include "QorEndcapPolylines.h"
#include "QorGePolyline2d.h"
#include "QorGeSegment2d.h"
#include "QorStreamKymo.h"
#include "QorUiCmdEndcapStyle.h"
#include "QorUiCmdWall.h"
#include "QorUiDlgDictEditor.h"
#include "QorUiDlgGenericDefId.h"
#include "QorUiDlgSymbolName.h"
#include "QorUiPsWallPartStyles.h"
#include "QorUiWshtOpeningAutoEndcapNewEndcapStyle.h"
#include "QorWallPartStyles.h"
#include "walls/commands/QorWallTest.h"

namespace {

/// The tabs of a property sheet.
constexpr int kSheetTabs = 12320;

// The bulge and width belong to the segment that starts at this vertex, so on the last vertex of
// an open polyline they have no effect. The defaults let a plain corner be written as {x, y}.
struct EndcapVertex {
  double x, y, bulge = 0.0, width = 0.0;
};

std::unique_ptr<KyDbPolyline> endcapPolyline(const std::vector<EndcapVertex>& vertices,
                                             bool closed = false)
{
  auto polyline = std::make_unique<KyDbPolyline>();
  // The index equals the number of vertices so far, so each call appends. The one width is used
  // for both ends of the segment, which therefore does not taper.
  for (unsigned i = 0; i < vertices.size(); ++i) {
    polyline->addVertexAt(i, KyGePoint2d(vertices[i].x, vertices[i].y), vertices[i].bulge);
    polyline->setWidthsAt(i, vertices[i].width, vertices[i].width);
  }
  polyline->setClosed(closed);
  return polyline;
}

/// The outline's vertices, first to last.
std::vector<KyGePoint2d> outlinePoints(const QorGeCompCurve2d& outline)
{
  // An outline of n segments has n + 1 corners: the start of each segment and the end of the last.
  // Without segments the list stays empty and endPoint is not asked for.
  std::vector<KyGePoint2d> points;
  for (int s = 0; s < outline.numSegments(); ++s)
    points.push_back(outline.segmentAt(s)->startPoint());
  if (outline.numSegments() > 0)
    points.push_back(outline.endPoint());
  return points;
}

// Holds one flag per segment, not per vertex, so an open outline of four corners gives three
// flags.
std::vector<bool> outlineVisibility(const QorGeCompCurve2d& outline)
{
  std::vector<bool> shown;
  for (int s = 0; s < outline.numSegments(); ++s)
    shown.push_back(outline.segmentAt(s)->isVisible());
  return shown;
}

// Corners are compared with isEqualTo and not bit by bit, since rotating a polyline leaves
// rounding behind. The size check returns before the loop could read past the shorter list, but it
// leaves only this helper; the calling test goes on.
void expectPoints(const std::vector<KyGePoint2d>& got, const std::vector<KyGePoint2d>& expected)
{
  ASSERT_EQ(got.size(), expected.size());
  for (std::size_t i = 0; i < got.size(); ++i)
    EXPECT_TRUE(got[i].isEqualTo(expected[i]))
        << i << ": (" << got[i].x << ", " << got[i].y << ") not (" << expected[i].x << ", "
        << expected[i].y << ")";
}

// Gives the greatest x of the outline, which is how far it stands out from the Y axis its chord
// lies on. An arc counts with its full swell and not just its end points.
double outlineReach(const QorGeCompCurve2d& outline)
{
  KyGePoint2d upperLeft, lowerRight;
  outline.getExtents(upperLeft, lowerRight);
  return lowerRight.x;
}

// Runs endcap commands and dialogs against the drawing of the wall test fixture. Dialog steps are
// queued first and played when the code under test opens its dialog, so a test scripts the dialogs
// in the order they will appear and then runs the command.
class QorEndcapStylesTest : public QorWallTest {
protected:
  void SetUp() override
  {
    QorWallTest::SetUp();
    // The driver is one shared instance, so steps left by an earlier test are cleared before this
    // one queues its own. The handler turns trouble the driver reports into a failure of the
    // running test.
    KyWinDriver::instance().reset();
    KyWinDriver::instance().setFailureHandler(
        [](const std::string& what) { ADD_FAILURE() << what; });
  }
  void TearDown() override
  {
    KyWinDriver::instance().reset();
    QorWallTest::TearDown();
  }
  // Answers a null id when the dictionary is not valid or has no such style. Tests rely on this to
  // show that a style was not made.
  KyDbObjectId styleId(const char* name) const
  {
    QorDictEndcapStyle styles(drawing());
    KyDbObjectId id;
    if (styles.isValid(false))
      styles.getAt(name, id);
    return id;
  }
  std::size_t styleCount() const
  {
    QorDictEndcapStyle styles(drawing());
    std::vector<std::string> names;
    if (styles.isValid(false))
      styles.getNames(names);
    return names.size();
  }
  /// A style of the drawing with the outlines, each under its index.
  KyDbObjectId addStyle(const char* name, std::vector<std::unique_ptr<QorGePolyline2d>> outlines)
  {
    QorDictEndcapStyle styles(drawing());
    EXPECT_TRUE(styles.isValid(false));
    auto style = std::make_unique<QorDbEndcapStyle>();
    // The position in the vector becomes the component's index, and the outline moves into the
    // style. The style is complete before setAt hands it to the dictionary.
    for (std::size_t i = 0; i < outlines.size(); ++i)
      EXPECT_EQ(style->addComponent(std::move(outlines[i]), int(i)), Kymo::eOk);
    KyDbObjectId id;
    EXPECT_EQ(styles.setAt(name, std::move(style), &id), Kymo::eOk);
    return id;
  }
  // Finds a command group by its C++ type and answers the first match, or null when there is none.
  // The pointer is borrowed from the application's list and must not be deleted.
  template <class Group> Group* group() const
  {
    for (const auto& each : qorEdifexApp()->commandGroups())
      if (auto* found = dynamic_cast<Group*>(each.get()))
        return found;
    return nullptr;
  }
  /// The polylines of the current space, in drawing order.
  std::vector<KyDbObjectId> polylines() const
  {
    std::vector<KyDbObjectId> found;
    KyDbOpenGuard<KyDbBlockTableRecord> space(drawing()->currentSpaceId(), KyDbOpenMode::eForRead);
    // An entity of another type leaves the guard empty and is passed over. The guard lives in the
    // if, so each polyline is closed before the iterator steps on.
    for (KyDbIdIterator it = space->newIterator(); !it.done(); it.step())
      if (KyDbOpenGuard<KyDbPolyline> polyline(it.objectId(), KyDbOpenMode::eForRead); polyline)
        found.push_back(it.objectId());
    return found;
  }
};

TEST_F(QorEndcapStylesTest, APolylineBecomesAnOutlineFromTheOriginUpTheYAxisBulgingTowardsPlusX)
{
  // The chord from first to last vertex is laid on the Y axis from the origin, and a middle vertex
  // becomes (distance off the chord, distance along it). For (10,10), (15,12), (20,10) the middle
  // lies 5 along and 2 off, giving (2,5). For (0,0), (3,4), (6,8) it lies 5 along a chord of 10
  // and 0 off, giving (0,5).
  const struct {
    const char* name;
    std::vector<EndcapVertex> drawn;
    std::vector<KyGePoint2d> outline;
  } cases[] = {
      {"bulging right of its chord", {{0, 0}, {4, 2}, {0, 10}}, {{0, 0}, {4, 2}, {0, 10}}},
      // Mirrored across y = L/2: the chord still runs up, the bulge still on +X.
      {"the same drawn the other way", {{0, 10}, {4, 2}, {0, 0}}, {{0, 0}, {4, 8}, {0, 10}}},
      {"elsewhere, bulging left of its chord",
       {{10, 10}, {15, 12}, {20, 10}},
       {{0, 0}, {2, 5}, {0, 10}}},
      {"straight, its middle on the chord", {{0, 0}, {3, 4}, {6, 8}}, {{0, 0}, {0, 5}, {0, 10}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto outline = qorEndcapComponentFromPolyline(*endcapPolyline(c.drawn));
    expectPoints(outlinePoints(*outline), c.outline);
    // These polylines are drawn without width, so each of the n - 1 edges between n vertices must
    // be visible.
    EXPECT_EQ(outlineVisibility(*outline), std::vector<bool>(c.drawn.size() - 1, true));
  }
}

// A bulge of 1 is a half circle, so a chord of 10 gives a radius of 5 and a reach of 5. A positive
// bulge runs counterclockwise: drawn upwards it already swells towards +X, drawn downwards towards
// -X. The second polyline therefore passes only if the arc is turned over along with its end
// points.
TEST_F(QorEndcapStylesTest, AnArcBulgesTowardsPlusXWhicheverWayItRuns)
{
  for (const auto& drawn : {std::vector<EndcapVertex>{{0, 0, 1.0}, {0, 10}},
                            std::vector<EndcapVertex>{{0, 10, 1.0}, {0, 0}}}) {
    const auto outline = qorEndcapComponentFromPolyline(*endcapPolyline(drawn));
    ASSERT_EQ(outline->numSegments(), 1);
    EXPECT_TRUE(outline->segmentAt(0)->isArc());
    expectPoints(outlinePoints(*outline), {{0, 0}, {0, 10}});
    EXPECT_NEAR(outlineReach(*outline), 5.0, 1e-9);
  }
}

// The 0.5 stands on the second vertex, so it hides the edge from (2,2) to (2,8). An outline keeps
// the fact that an edge is hidden but not the width it was drawn with, so the polyline made from
// the style has width 1 there.
TEST_F(QorEndcapStylesTest, ASegmentDrawnWithWidthIsHiddenAndComesBackWithWidthOne)
{
  const auto outline =
      qorEndcapComponentFromPolyline(*endcapPolyline({{0, 0}, {2, 2, 0.0, 0.5}, {2, 8}, {0, 10}}));
  EXPECT_EQ(outlineVisibility(*outline), (std::vector<bool>{true, false, true}));
  std::vector<std::unique_ptr<QorGePolyline2d>> outlines;
  // The style takes ownership of its outlines, so it gets a clone and the outline checked above
  // stays with the test. The cast brings the clone back to the polyline type that addStyle
  // expects.
  outlines.push_back(std::unique_ptr<QorGePolyline2d>(QorGePolyline2d::cast(outline->clone())));
  addStyle("Hidden", std::move(outlines));
  KyWinScript()
      .dialog(QorUiDlgGenericDefId::kTemplate)
      .select(QorUiDlgGenericDefId::kList, "Hidden");
  KyWinScript().click(IDOK);
  const std::string said = runCommand("QorWallEndCap", {"Pline", "100,100", ""});
  EXPECT_NE(said.find("1 polylines made from the endcap style."), std::string::npos) << said;
  ASSERT_EQ(polylines().size(), 1u);
  KyDbOpenGuard<KyDbPolyline> drawn(polylines().front(), KyDbOpenMode::eForRead);
  ASSERT_TRUE(drawn);
  std::vector<double> widths;
  // Writing i + 1 < numVerts() skips the last vertex, which starts no segment in an open polyline,
  // and avoids subtracting from an unsigned count. Three segments with two widths each give the
  // six values compared below.
  for (unsigned i = 0; i + 1 < drawn->numVerts(); ++i) {
    double from = 0.0, to = 0.0;
    drawn->getWidthsAt(i, from, to);
    widths.push_back(from);
    widths.push_back(to);
  }
  EXPECT_EQ(widths, (std::vector<double>{0, 0, 1, 1, 0, 0}));
  // The first outline's top lies on the point.
  KyGePoint3d last;
  drawn->getEndPoint(last);
  EXPECT_TRUE(last.isEqualTo(KyGePoint3d(100, 100, 0))) << last.x << ", " << last.y;
  // Defined again from the polyline, the hidden edge stays hidden.
  EXPECT_EQ(outlineVisibility(*qorEndcapComponentFromPolyline(*drawn)),
            (std::vector<bool>{true, false, true}));
}

// The Standard style has no components. The command still takes a point and reports a count of 0,
// so an empty style is an ordinary case and not an error.
TEST_F(QorEndcapStylesTest, AStyleWithoutComponentsMakesNoPolyline)
{
  KyWinScript()
      .dialog(QorUiDlgGenericDefId::kTemplate)
      .select(QorUiDlgGenericDefId::kList, "Standard");
  KyWinScript().click(IDOK);
  const std::string said = runCommand("QorWallEndCap", {"Pline", "0,0", ""});
  EXPECT_NE(said.find("0 polylines made from the endcap style."), std::string::npos) << said;
  EXPECT_TRUE(polylines().empty());
}

TEST_F(QorEndcapStylesTest, DefineMakesANamedStyleFromPolylinesAndRefusesAClosedOne)
{
  add(endcapPolyline({{0, 0}, {4, 5}, {0, 10}}));
  add(endcapPolyline({{100, 0}, {104, 5}, {100, 10}}, true));
  add(endcapPolyline({{200, 0}, {202, 2}, {202, 8}, {200, 10}}));
  // The closed one is refused and the definition goes on; the index typed is 1-based.
  const std::string said =
      runCommand("-QorWallEndCapStyle", {"Define", "Mine", at(2, 2.5), "1", "Yes", at(102, 2.5),
                                         "2", "Yes", at(202, 5), "3", "No", "-4", ""});
  EXPECT_NE(said.find("That polyline can't be a component"), std::string::npos) << said;
  KyDbOpenGuard<QorDbEndcapStyle> style(styleId("Mine"), KyDbOpenMode::eForRead);
  ASSERT_TRUE(style) << said;
  // The indices typed were 1, 2 and 3, and index 2 went to the closed polyline that was refused.
  // The accepted ones are stored as 0 and 2, so a refusal leaves a gap and does not renumber what
  // follows.
  ASSERT_EQ(style->componentCount(), 2);
  EXPECT_EQ(style->componentIndexAt(0), 0);
  EXPECT_EQ(style->componentIndexAt(1), 2);
  EXPECT_EQ(style->offset(), -4.0);
  // This polyline was drawn from x = 200, so its corners show that a component is moved to the
  // origin when it is defined.
  expectPoints(outlinePoints(*style->componentAt(1)), {{0, 0}, {2, 2}, {2, 8}, {0, 10}});
}

TEST_F(QorEndcapStylesTest, ADefinitionEndingWithoutComponentsLeavesNoStyle)
{
  add(endcapPolyline({{100, 0}, {104, 5}, {100, 10}}, true));
  // The first row gives up before any polyline is picked. The second picks one, but it is closed
  // and refused, so in the end both have nothing to store.
  const struct {
    const char* name;
    std::deque<std::string> answers;
  } cases[] = {
      {"cancelled at the first polyline", {"Define", "Mine", "", ""}},
      {"only a closed polyline", {"Define", "Mine", at(102, 2.5), "1", "No", ""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The count is compared as well as the name, so a style left behind under some other name
    // would be noticed too.
    const std::size_t before = styleCount();
    const std::string said = runCommand("-QorWallEndCapStyle", c.answers);
    EXPECT_NE(said.find("No component was defined: no endcap style made."), std::string::npos)
        << said;
    EXPECT_TRUE(styleId("Mine").isNull());
    EXPECT_EQ(styleCount(), before);
  }
}

TEST_F(QorEndcapStylesTest, ATakenNameIsAskedAgain)
{
  add(endcapPolyline({{0, 0}, {4, 5}, {0, 10}}));
  // Standard is already taken, so the command shows a message before it asks again. Its answer
  // must be queued first; the next typed answer, Mine, is then taken as the name.
  KyWinScript().answer("ok");
  const std::string said = runCommand(
      "-QorWallEndCapStyle", {"Define", "Standard", "Mine", at(2, 2.5), "1", "No", "", ""});
  EXPECT_FALSE(styleId("Mine").isNull()) << said;
}

TEST_F(QorEndcapStylesTest, WithoutTheCommandLineTheNewStylesNameIsAskedInTheNameDialog)
{
  add(endcapPolyline({{0, 0}, {4, 5}, {0, 10}}));
  KyWinScript()
      .dialog(QorUiDlgSymbolName::kTemplate)
      .set(QorUiDlgSymbolName::kNameBox, "Named")
      .key("Tab")
      .click(IDOK);
  // The function is called directly and not through runCommand, so this object supplies the prompt
  // answers. It has to stay alive until the call returns, hence a named local. The name is not
  // among the answers, because it comes from the dialog scripted above.
  QorPromptTestInput input({at(2, 2.5), "1", "No", ""});
  qorDefineEndcapStyle(false);
  KyDbOpenGuard<QorDbEndcapStyle> style(styleId("Named"), KyDbOpenMode::eForRead);
  ASSERT_TRUE(style) << mOutput.take();
  EXPECT_EQ(style->componentCount(), 1);
}

TEST_F(QorEndcapStylesTest, TheFiveSamplesAreAddedOnceAndSaidEachTime)
{
  // The messages show the names in capitals, while the styles are looked up below as Rounded,
  // Angled and so on.
  constexpr const char* kShown[] = {"ROUNDED", "ANGLED", "CAVCAP", "CAVOPCAP", "INTCAP"};
  const std::string first = runCommand("QorWallEndCap", {"Hardwire", ""});
  // The second run goes through the other command, so it also shows that both add the same five
  // styles and see what the other has added.
  const std::string second = runCommand("-QorWallEndCapStyle", {"Hardwire", ""});
  for (const char* name : kShown) {
    SCOPED_TRACE(name);
    const std::string added = "Hardwired endcap style \"" + std::string(name) + "\".";
    const std::string there = "Endcap style \"" + std::string(name) + "\" already there.";
    EXPECT_NE(first.find(added), std::string::npos) << first;
    EXPECT_EQ(second.find(added), std::string::npos) << second;
    EXPECT_NE(second.find(there), std::string::npos) << second;
  }
  EXPECT_EQ(styleCount(), 6u) << "the five and Standard";
  // The reach is the greatest x over a style's outlines together. Cavopcap's first outline reaches
  // 4 and its second 8, so 8 is expected; Rounded is a half circle over a chord of 10 and reaches
  // 5.
  const struct {
    const char* name;
    std::vector<int> indices;
    double offset, reach;
  } samples[] = {
      {"Rounded", {0}, 0.0, 5.0},      {"Angled", {0}, 0.0, 2.0},
      {"Cavcap", {0, 1}, 0.0, 6.0},    {"Cavopcap", {0, 1}, -4.0, 8.0},
      {"Intcap", {0, 1, 2}, 0.0, 1.0},
  };
  for (const auto& sample : samples) {
    SCOPED_TRACE(sample.name);
    KyDbOpenGuard<QorDbEndcapStyle> style(styleId(sample.name), KyDbOpenMode::eForRead);
    ASSERT_TRUE(style);
    std::vector<int> indices;
    double reach = 0.0;
    for (int j = 0; j < style->componentCount(); ++j) {
      indices.push_back(style->componentIndexAt(j));
      reach = std::max(reach, outlineReach(*style->componentAt(j)));
      // Every outline starts at the origin and ends on the Y axis, but not at a common height:
      // Angled ends at 10 and Cavcap's outlines at 4. So only x is checked for the end point.
      EXPECT_TRUE(style->componentAt(j)->startPoint().isEqualTo(KyGePoint2d(0, 0)));
      EXPECT_NEAR(style->componentAt(j)->endPoint().x, 0.0, 1e-9);
    }
    EXPECT_EQ(indices, sample.indices);
    EXPECT_EQ(style->offset(), sample.offset);
    EXPECT_NEAR(reach, sample.reach, 1e-9);
  }
  KyDbOpenGuard<QorDbEndcapStyle> rounded(styleId("Rounded"), KyDbOpenMode::eForRead);
  EXPECT_TRUE(rounded->componentAt(0)->endPoint().isEqualTo(KyGePoint2d(0, 10)));
}

// Each sample's outlines, vertex by vertex (an arc counts as one edge), all
// of them shown, under the sample's description.
TEST_F(QorEndcapStylesTest, EverySampleHasItsDescriptionAndRunsThroughItsOwnCorners)
{
  runCommand("QorWallEndCap", {"Hardwire", ""});
  // Rounded lists two corners although it swells out to 5, because its single arc is one edge.
  // Intcap's middle outline is a single straight edge from (0,0) to (0,1).
  const struct {
    const char* name;
    const char* description;
    std::vector<std::vector<KyGePoint2d>> outlines;
  } samples[] = {
      {"Rounded", "Rounded endcap", {{{0, 0}, {0, 10}}}},
      {"Angled", "Angled endcap", {{{0, 0}, {2, 2}, {2, 8}, {0, 10}}}},
      {"Cavcap",
       "Cavity wallstyle endcap",
       {{{0, 0}, {2, 0}, {6, 4}, {6, 6}, {2, 6}, {0, 4}},
        {{0, 0}, {2, -2}, {6, -2}, {6, 2}, {2, 4}, {0, 4}}}},
      {"Cavopcap",
       "Cavity Opening endcap",
       {{{0, 0}, {3, 0}, {4, 1}, {4, 4}, {4, 8}, {0, 8}, {0, 4}},
        {{0, 0}, {8, 0}, {8, 2}, {6, 4}, {0, 4}}}},
      {"Intcap",
       "Interior wallstyle endcap",
       {{{0, 0}, {1, 0}, {1, 4}, {0, 4}, {0, 1}},
        {{0, 0}, {0, 1}},
        {{0, 0}, {0, -3}, {1, -3}, {1, 1}, {0, 1}}}},
  };
  for (const auto& sample : samples) {
    SCOPED_TRACE(sample.name);
    KyDbOpenGuard<QorDbEndcapStyle> style(styleId(sample.name), KyDbOpenMode::eForRead);
    ASSERT_TRUE(style);
    EXPECT_EQ(style->description(), sample.description);
    // This must stop the test on a mismatch, because the loop uses j to index the expected
    // outlines as well.
    ASSERT_EQ(style->componentCount(), int(sample.outlines.size()));
    for (int j = 0; j < style->componentCount(); ++j) {
      SCOPED_TRACE(j);
      const QorGePolyline2d& outline = *style->componentAt(j);
      expectPoints(outlinePoints(outline), sample.outlines[j]);
      EXPECT_EQ(outlineVisibility(outline), std::vector<bool>(outline.numSegments(), true));
    }
  }
}

// A sample already in the drawing is said to be there and kept as it is;
// the others are added beside it.
TEST_F(QorEndcapStylesTest, ASampleAlreadyThereIsKeptAndTheOthersAreAdded)
{
  // These three corners differ from the four of the sample named Angled, so the checks at the end
  // would notice if the command had overwritten the style.
  auto own = std::make_unique<QorGePolyline2d>();
  ASSERT_EQ(own->addPoints({{0, 0}, {7, 3}, {0, 6}}), Kymo::eOk);
  std::vector<std::unique_ptr<QorGePolyline2d>> outlines;
  outlines.push_back(std::move(own));
  const KyDbObjectId mine = addStyle("Angled", std::move(outlines));
  const std::string said = runCommand("QorWallEndCap", {"Hardwire", ""});
  EXPECT_NE(said.find("Endcap style \"ANGLED\" already there."), std::string::npos) << said;
  EXPECT_EQ(said.find("Hardwired endcap style \"ANGLED\"."), std::string::npos) << said;
  for (const char* added : {"ROUNDED", "CAVCAP", "CAVOPCAP", "INTCAP"})
    EXPECT_NE(said.find("Hardwired endcap style \"" + std::string(added) + "\"."),
              std::string::npos)
        << said;
  // The same id shows that the entry was not erased and made anew, which would break whatever
  // refers to the style by id.
  EXPECT_EQ(styleId("Angled"), mine);
  KyDbOpenGuard<QorDbEndcapStyle> kept(mine, KyDbOpenMode::eForRead);
  ASSERT_EQ(kept->componentCount(), 1);
  expectPoints(outlinePoints(*kept->componentAt(0)), {{0, 0}, {7, 3}, {0, 6}});
}

TEST_F(QorEndcapStylesTest, TheGroupEditsOneStyleAndDefinesOnlyEndcapStyles)
{
  auto* styles = group<QorUiCmdEndcapStyle>();
  ASSERT_NE(styles, nullptr);
  const KyDbObjectId standard = styleId("Standard");
  // It starts as true so that a refusal which cleared the flag would be seen. Both refusals below,
  // for two objects and for a wall style, must return false and leave the caller's value as it
  // was.
  bool handled = true;
  EXPECT_FALSE(
      styles->editObjects(QorDictEndcapStyle::desc(), {standard, standard}, nullptr, &handled));
  EXPECT_FALSE(styles->editObjects(QorDictWallStyle::desc(), {standard}, nullptr, &handled));
  EXPECT_TRUE(handled) << "left alone when not handled";
  KyWinScript()
      .window("Endcap Style Properties - Standard")
      .select(kSheetTabs, "Dimensions")
      .set(QorUiPpEndcapStyleDim::kOffset, "-3")
      .key("Tab");
  KyWinScript().click(IDOK);
  EXPECT_TRUE(styles->editObjects(QorDictEndcapStyle::desc(), {standard}, nullptr, &handled));
  EXPECT_TRUE(handled);
  {
    KyDbOpenGuard<QorDbEndcapStyle> style(standard, KyDbOpenMode::eForRead);
    EXPECT_EQ(style->offset(), -3.0);
  }
  // A second argument of 1 asks whether the group can define endcap styles and needs no object.
  // With 0 a definition is really wanted, so a null object and a style of another kind are both
  // answered with 0.
  EXPECT_EQ(styles->defineObject(nullptr, 1), 1) << "the query alone";
  EXPECT_EQ(styles->defineObject(nullptr, 0), 0);
  QorDbWallModStyle other;
  EXPECT_EQ(styles->defineObject(&other, 0), 0);
}

TEST_F(QorEndcapStylesTest, QorWallCleanupEditsADefinitionsDesignRulesOnItsSheet)
{
  // The dialogs nest: the editor's Edit button opens the property sheet, so the sheet's steps are
  // queued after the click. Of the two OKs that follow, the first closes the sheet and the second
  // the editor beneath it.
  KyWinScript()
      .dialog(QorUiDlgDictEditor::kTemplate)
      .select(QorUiDlgDictEditor::kList, "Standard")
      .click(QorUiDlgDictEditor::kEdit);
  KyWinScript()
      .window("Cleanup Group Definition Properties - Standard")
      .select(kSheetTabs, "Design Rules")
      .check(QorUiPpCleanupGroupDesignRules::kFirstRule)
      .check(QorUiPpCleanupGroupDesignRules::kSecondRule, false);
  KyWinScript().click(IDOK);
  KyWinScript().click(IDOK);
  const std::string said = runCommand("QorWall", {"Cleanup", ""});
  QorDictCleanupGroupDef definitions(drawing());
  ASSERT_TRUE(definitions.isValid(false));
  KyDbObjectId id;
  ASSERT_EQ(definitions.getAt("Standard", id), Kymo::eOk) << said;
  KyDbOpenGuard<QorDbCleanupGroupDef> definition(id, KyDbOpenMode::eForRead);
  EXPECT_TRUE(definition->firstDesignRule()) << said;
  EXPECT_FALSE(definition->secondDesignRule());
  // Two definitions are not the wall group's to edit.
  bool handled = false;
  EXPECT_FALSE(group<QorUiCmdWall>()->editObjects(QorDbCleanupGroupDef::desc(), {id, id}, nullptr,
                                                  &handled));
}

TEST_F(QorEndcapStylesTest, TheDesignRulesPageLoadsAndAppliesTheFirstDefinitionOnly)
{
  // The first definition's rules are the reverse of what a new page shows, 1 and 0 against 0 and
  // 1, so the values checked after loading cannot be the page's own defaults. The second keeps its
  // defaults and would undo them if it were loaded too.
  QorDbCleanupGroupDef first, second;
  ASSERT_EQ(first.setFirstDesignRule(true), Kymo::eOk);
  ASSERT_EQ(first.setSecondDesignRule(false), Kymo::eOk);
  QorUiPpCleanupGroupDesignRules page;
  EXPECT_EQ(page.firstRule(), 0) << "a new page: rule one clear";
  EXPECT_EQ(page.secondRule(), 1) << "a new page: rule two set";
  page.setLoadCount(0);
  page.loadFromObject(&first);
  page.setLoadCount(1);
  page.loadFromObject(&second);
  EXPECT_EQ(page.firstRule(), 1);
  EXPECT_EQ(page.secondRule(), 0);
  // Apply is called with a count of 1 only, as if this were the second object selected. The page
  // shows rule one set, so a write to this definition would make it true.
  page.setApplyCount(1);
  page.applyToObject(&second);
  EXPECT_FALSE(second.firstDesignRule()) << "a later object is left alone";
}

/// The lines a viewer's stream is given.
class EndcapViewerLines : public QorStreamKymo {
public:
  using QorStreamKymo::QorStreamKymo;
  // Keeps the lines drawn in the plane for counting. Lines that arrive through linePrimitive are
  // dropped, so they do not enter the totals the tests compare.
  void line2d(const KyGePoint2d& from, const KyGePoint2d& to) override
  {
    lines.emplace_back(from, to);
  }
  void linePrimitive(const KyGePoint3d&, const KyGePoint3d&) override {}
  std::vector<std::pair<KyGePoint2d, KyGePoint2d>> lines;
};

/// The editor's preview, drawn three times as it opens: the second time
/// just after the editor was told to skip one.
class WatchedEndcapDict : public QorUiDlgEndcapStyleDict {
public:
  WatchedEndcapDict(QorDict* styles, KyDbDatabase* database)
      : QorUiDlgEndcapStyleDict(nullptr, styles), mDatabase(database)
  {
  }
  // The base class runs first, so that the dialog and its selection are set up before anything is
  // drawn. Drawing here puts the previews ahead of the scripted Cancel that ends DoModal.
  BOOL OnInitDialog() override
  {
    const BOOL result = QorUiDlgEndcapStyleDict::OnInitDialog();
    for (int draw = 0; draw < 3; ++draw) {
      // A new viewer for each draw starts with an empty list, so the sizes are separate counts and
      // not running totals. The flag is set for the middle draw and explicitly cleared before the
      // third.
      EndcapViewerLines viewer(mDatabase);
      setReadOnly(draw == 1);
      drawInViewer(&viewer);
      drawn.push_back(viewer.lines.size());
    }
    return result;
  }
  std::vector<std::size_t> drawn;

private:
  KyDbDatabase* mDatabase;
};

TEST_F(QorEndcapStylesTest, TheEditorPreviewsTheSelectedStylesOutlinesButSkipsOnceWhenTold)
{
  runCommand("QorWallEndCap", {"Hardwire", ""});
  QorDictEndcapStyle styles(drawing());
  ASSERT_TRUE(styles.isValid(false));
  WatchedEndcapDict editor(&styles, drawing());
  // The record is chosen before DoModal, because the previews are drawn while the dialog is
  // opening and would miss a later choice.
  editor.setSelectedRecordId(styleId("Cavcap"));
  KyWinScript().dialog(QorUiDlgDictEditor::kTemplate).click(IDCANCEL);
  editor.DoModal();
  // Cavcap: two outlines of five lines each.
  EXPECT_EQ(editor.drawn, (std::vector<std::size_t>{10, 0, 10}));
  // The cleanup group definitions have nothing to show.
  QorDictCleanupGroupDef definitions(drawing());
  ASSERT_TRUE(definitions.isValid(false));
  QorUiDlgCleanupGroupDefDict cleanups(nullptr, &definitions);
  EXPECT_FALSE(cleanups.getViewerEnabled());
}

// A profile of three points has two edges, so two lines are expected. The style without a profile
// is drawn first to show that the missing profile is accepted and gives no lines.
TEST_F(QorEndcapStylesTest, AWallModifierStylesPreviewIsItsProfile)
{
  QorDbWallModStyle style;
  EndcapViewerLines none(drawing());
  QorUiStreamDrawable emptyDrawable(none);
  qorDrawWallModStyleSample(style, emptyDrawable);
  EXPECT_TRUE(none.lines.empty()) << "a style without a profile shows nothing";
  auto profile = std::make_unique<QorGeCompCurve2d>();
  ASSERT_EQ(profile->addPoints({{0, 0}, {100, 50}, {200, 0}}), Kymo::eOk);
  ASSERT_EQ(style.setProfile(std::move(profile)), Kymo::eOk);
  EndcapViewerLines viewer(drawing());
  QorUiStreamDrawable drawable(viewer);
  qorDrawWallModStyleSample(style, drawable);
  EXPECT_EQ(viewer.lines.size(), 2u);
}

TEST_F(QorEndcapStylesTest, TheDimensionPageLoadsAndAppliesTheFirstStyleOnly)
{
  QorDbEndcapStyle first, second;
  ASSERT_EQ(first.setOffset(-2.0), Kymo::eOk);
  ASSERT_EQ(second.setOffset(-5.0), Kymo::eOk);
  QorUiPpEndcapStyleDim page;
  page.setLoadCount(0);
  page.loadFromObject(&first);
  page.setLoadCount(1);
  page.loadFromObject(&second);
  EXPECT_EQ(page.offsetBox().value(), -2.0) << "the first style's offset is shown";
  // The new value is put into the page after loading, then applied with count 0 and count 1. The
  // first style goes from -2 to -7 while the second stays at -5, so the count passed beforehand
  // decides whether a style is written.
  page.offsetBox().setValue(-7.0, true);
  page.setApplyCount(0);
  page.applyToObject(&first);
  page.setApplyCount(1);
  page.applyToObject(&second);
  EXPECT_EQ(first.offset(), -7.0);
  EXPECT_EQ(second.offset(), -5.0) << "a later style is left alone";
}

// The sheets are only constructed and asked, not opened, so no dialog steps are queued. Each is
// given the same endcap style id, since the answer depends on the kind of sheet.
TEST_F(QorEndcapStylesTest, OnlyTheCleanupGroupSheetOpensWithoutAViewer)
{
  const KyDbObjectIdArray ids = {styleId("Standard")};
  EXPECT_TRUE(QorUiPsEndcapStyle(nullptr, ids).isViewerEnabled());
  EXPECT_TRUE(QorUiPsWallModStyle(nullptr, ids).isViewerEnabled());
  EXPECT_FALSE(QorUiPsCleanupGroupDef(nullptr, ids).isViewerEnabled());
}

TEST_F(QorEndcapStylesTest, TheEditorTakesAnEditAsDoneOnlyWhenItsSheetEndsWithOK)
{
  QorDictEndcapStyle styles(drawing());
  ASSERT_TRUE(styles.isValid(false));
  QorUiDlgEndcapStyleDict editor(nullptr, &styles);
  const KyDbObjectId standard = styleId("Standard");
  // Both rows type the same offset, so the button alone makes the difference. OK must return the
  // edited record's id and Cancel a null id, which is how a caller can tell that nothing was
  // accepted.
  const struct {
    const char* name;
    int sheetButton;
    KyDbObjectId edited;
  } cases[] = {
      {"OK", IDOK, standard},
      {"Cancel", IDCANCEL, KyDbObjectId()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    KyWinScript()
        .window("Endcap Style Properties - Standard")
        .select(kSheetTabs, "Dimensions")
        .set(QorUiPpEndcapStyleDim::kOffset, "-3")
        .key("Tab")
        .click(c.sheetButton);
    // The record is already open for writing when it is handed to editRecord, so the editor must
    // work with the open object it is given. The guard closes it before the next row opens it
    // again.
    KyDbOpenGuard<QorDbEndcapStyle> style(standard, KyDbOpenMode::eForWrite);
    ASSERT_TRUE(style);
    QorStrListUnsorted otherNames;
    EXPECT_EQ(editor.editRecord(style.get(), otherNames), c.edited);
  }
}

TEST_F(QorEndcapStylesTest, EachEditorKeepsItsSettingsInASectionOfItsOwn)
{
  QorDictEndcapStyle endcaps(drawing());
  QorDictWallModStyle modifiers(drawing());
  QorDictCleanupGroupDef cleanups(drawing());
  ASSERT_TRUE(endcaps.isValid(false));
  ASSERT_TRUE(modifiers.isValid(false));
  ASSERT_TRUE(cleanups.isValid(false));
  std::string endcap, modifier, cleanup;
  // Each editor is a temporary that lives for one statement. The section name is written into a
  // string the test owns, so it is still there after the editor has gone.
  QorUiDlgEndcapStyleDict(nullptr, &endcaps).defaultSectionName(endcap);
  QorUiDlgWallModStyleDict(nullptr, &modifiers).defaultSectionName(modifier);
  QorUiDlgCleanupGroupDefDict(nullptr, &cleanups).defaultSectionName(cleanup);
  // Settings saved by earlier sessions stay where they were.
  EXPECT_EQ(endcap, "EndcapStyleDictEditor");
  EXPECT_EQ(modifier, "WallModStyleDictEditor");
  EXPECT_EQ(cleanup, "CleanupGroupDefDictEditor");
}

/// The editor's preview drawn twice as it opens, after it was told once to skip one.
class SkipOnceEndcapDict : public QorUiDlgEndcapStyleDict {
public:
  SkipOnceEndcapDict(QorDict* styles, KyDbDatabase* database)
      : QorUiDlgEndcapStyleDict(nullptr, styles), mDatabase(database)
  {
  }
  // The flag is set once, ahead of the loop, and nothing here clears it. Counts of 0 and then 10
  // therefore show that the skipped preview uses the flag up by itself, which the other editor
  // class cannot show because it clears the flag between draws.
  BOOL OnInitDialog() override
  {
    const BOOL result = QorUiDlgEndcapStyleDict::OnInitDialog();
    setReadOnly(true);
    for (int draw = 0; draw < 2; ++draw) {
      EndcapViewerLines viewer(mDatabase);
      drawInViewer(&viewer);
      drawn.push_back(viewer.lines.size());
    }
    return result;
  }
  std::vector<std::size_t> drawn;

private:
  KyDbDatabase* mDatabase;
};

TEST_F(QorEndcapStylesTest, TheEditorSkipsOnlyTheNextPreviewWhenTold)
{
  runCommand("QorWallEndCap", {"Hardwire", ""});
  QorDictEndcapStyle styles(drawing());
  ASSERT_TRUE(styles.isValid(false));
  SkipOnceEndcapDict editor(&styles, drawing());
  editor.setSelectedRecordId(styleId("Cavcap"));
  KyWinScript().dialog(QorUiDlgDictEditor::kTemplate).click(IDCANCEL);
  editor.DoModal();
  EXPECT_EQ(editor.drawn, (std::vector<std::size_t>{0, 10}));
}

TEST_F(QorEndcapStylesTest, TheKeywordLoopsComeBackAfterEachActionAndRefuseANewerDrawing)
{
  // Serves the Styles keyword, which opens the editor; closing it must lead back to the keyword
  // prompt.
  KyWinScript().dialog(QorUiDlgDictEditor::kTemplate).click(IDCANCEL);
  const std::string said = runCommand("QorWallEndCap", {"Styles", "Hardwire", ""});
  std::size_t prompts = 0;
  // Searching on from at + 1 finds each later prompt once. Three are expected: the first, one
  // after Styles and one after Hardwire, which the empty answer then ends.
  for (std::size_t at = said.find("Endcap [Styles/Pline]"); at != std::string::npos;
       at = said.find("Endcap [Styles/Pline]", at + 1))
    ++prompts;
  EXPECT_EQ(prompts, 3u) << said;
  EXPECT_NE(said.find("Hardwired endcap style \"ROUNDED\"."), std::string::npos) << said;
  // From here on the drawing counts as saved by a newer release. Each command must refuse before
  // its first prompt, so the output may not contain the start of the keyword prompt at all.
  markNewer();
  for (const char* command : {"QorWallEndCap", "-QorWallEndCapStyle", "QorWallEndCapStyle"}) {
    SCOPED_TRACE(command);
    const std::string refused = runCommand(command, {"Hardwire", ""});
    EXPECT_NE(refused.find("saved by a newer release"), std::string::npos) << refused;
    EXPECT_EQ(refused.find("Endcap ["), std::string::npos) << refused;
  }
}

/// The worksheet, with what OK and Cancel showed after each check changed.
class WatchedNewEndcapSheet : public QorUiWshtOpeningAutoEndcapNewEndcapStyle {
public:
  using QorUiWshtOpeningAutoEndcapNewEndcapStyle::QorUiWshtOpeningAutoEndcapNewEndcapStyle;
  BOOL OnInitDialog() override
  {
    const BOOL result = QorUiWshtOpeningAutoEndcapNewEndcapStyle::OnInitDialog();
    // Read after the base class has filled the list and set the boxes, so this is what the user
    // sees first. The comparison with FALSE turns the BOOL, for which any nonzero value means
    // true, into a plain bool.
    openedChecked = checks();
    openedBoxesEnabled = {GetDlgItem(kEndcapName)->IsWindowEnabled() != FALSE,
                          GetDlgItem(kOpeningEndcapName)->IsWindowEnabled() != FALSE};
    return result;
  }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
  {
    // The worksheet handles the message first and the state is read afterwards, so what is
    // recorded is its reaction to the change. WM_COMMAND has the control in the low word and the
    // notification in the high word, which narrows this to check changes in the list of sides.
    const LRESULT result =
        QorUiWshtOpeningAutoEndcapNewEndcapStyle::WindowProc(message, wParam, lParam);
    if (message == WM_COMMAND && LOWORD(wParam) == kSides && HIWORD(wParam) == CLBN_CHKCHANGE) {
      enabled.push_back({GetDlgItem(IDOK)->IsWindowEnabled() != FALSE,
                         GetDlgItem(IDCANCEL)->IsWindowEnabled() != FALSE});
      checkedAfterChange.push_back(checks());
    }
    return result;
  }
  std::vector<int> openedChecked;
  std::pair<bool, bool> openedBoxesEnabled;
  std::vector<std::pair<bool, bool>> enabled;
  std::vector<std::vector<int>> checkedAfterChange;

private:
  // Reads the checks straight from the list control, one per item. Item 0 stands for all sides and
  // items 1 to 4 for the single ones, so the result has five entries.
  std::vector<int> checks() const
  {
    std::vector<int> checked;
    for (int item = 0; item < kSideCount; ++item)
      checked.push_back(int(::SendDlgItemMessage(m_hWnd, kSides, LB_KYGETCHECK, WPARAM(item), 0)));
    return checked;
  }
};

// Queues a raw driver step that names the item by its position, as in #2, so tests do not depend
// on the text shown for a side.
void checkSide(int item, bool on)
{
  KyWinDriver::instance().queue({"check", std::to_string(WatchedNewEndcapSheet::kSides),
                                 "#" + std::to_string(item), on ? "on" : "off"});
}

TEST_F(QorEndcapStylesTest, TheNewEndcapWorksheetOpensWithTheSidesAndAnswersThemInItsOrder)
{
  {
    SCOPED_TRACE("all sides given, OK at once");
    WatchedNewEndcapSheet sheet;
    // Given 0 for all sides, the sheet opens with items 1 to 4 checked and item 0 itself clear. OK
    // at once then answers the four sides one by one, in the sheet's own order 1, 4, 2, 3 and not
    // by item number.
    sheet.sides = {0};
    sheet.newEndcapStyleName = "Endcap Style 1";
    KyWinScript().dialog(WatchedNewEndcapSheet::kTemplate).click(IDOK);
    ASSERT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(sheet.openedChecked, (std::vector<int>{0, 1, 1, 1, 1}));
    EXPECT_EQ(sheet.sides, (std::vector<int>{1, 4, 2, 3}));
    EXPECT_EQ(sheet.endcapStyleName(), "Endcap Style 1");
  }
  {
    SCOPED_TRACE("every side unchecked, then all sides checked");
    WatchedNewEndcapSheet sheet;
    sheet.sides = {2, 9};
    KyWinScript().dialog(WatchedNewEndcapSheet::kTemplate);
    // Clearing the one checked side leaves nothing chosen, so OK is disabled; checking item 0
    // enables it again. These are the two pairs expected in the record, and the answer is then
    // just 0.
    checkSide(2, false);
    checkSide(0, true);
    KyWinScript().click(IDOK);
    ASSERT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(sheet.openedChecked, (std::vector<int>{0, 0, 1, 0, 0})) << "9 is no side";
    // OK waits for a side; Cancel can always leave.
    EXPECT_EQ(sheet.enabled, (std::vector<std::pair<bool, bool>>{{false, true}, {true, true}}));
    EXPECT_EQ(sheet.sides, (std::vector<int>{0}));
  }
}

TEST_F(QorEndcapStylesTest, CheckingAllSidesInTheNewEndcapWorksheetChecksEverySide)
{
  WatchedNewEndcapSheet sheet;
  sheet.sides = {3};
  KyWinScript().dialog(WatchedNewEndcapSheet::kTemplate);
  checkSide(0, true);
  KyWinScript().click(IDOK);
  ASSERT_EQ(sheet.DoModal(), IDOK);
  // One click must be recorded as one change, although four further checks are set in response.
  // Item 0 now stays checked with the rest, and the answer shrinks to the single 0, not a list of
  // sides.
  ASSERT_EQ(sheet.checkedAfterChange.size(), 1u);
  EXPECT_EQ(sheet.checkedAfterChange.front(), (std::vector<int>{1, 1, 1, 1, 1}));
  EXPECT_EQ(sheet.sides, (std::vector<int>{0}));
}

TEST_F(QorEndcapStylesTest, TheNewEndcapWorksheetAnswersBothNamesAndADisabledBoxsProposal)
{
  const struct {
    const char* name;
    bool endcapEnabled, openingEnabled;
    std::string endcap, opening;
  } cases[] = {
      {"both typed", true, true, "Typed Endcap", "Typed Opening Endcap"},
      {"the endcap name fixed", false, true, "Proposed Endcap", "Typed Opening Endcap"},
      {"the opening endcap name fixed", true, false, "Typed Endcap", "Proposed Opening Endcap"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WatchedNewEndcapSheet sheet;
    sheet.sides = {1};
    sheet.newEndcapStyleName = "Proposed Endcap";
    sheet.newOpeningEndcapStyleName = "Proposed Opening Endcap";
    sheet.endcapNameEnabled = c.endcapEnabled;
    sheet.openingEndcapNameEnabled = c.openingEnabled;
    // The script is kept in a variable because its steps depend on the row: text is typed only
    // into a box that is enabled. For a disabled box the answer must be the name proposed before
    // the sheet opened.
    KyWinScript script;
    script.dialog(WatchedNewEndcapSheet::kTemplate);
    if (c.endcapEnabled)
      script.set(WatchedNewEndcapSheet::kEndcapName, "Typed Endcap").key("Tab");
    if (c.openingEnabled)
      script.set(WatchedNewEndcapSheet::kOpeningEndcapName, "Typed Opening Endcap").key("Tab");
    script.click(IDOK);
    ASSERT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(sheet.openedBoxesEnabled, std::make_pair(c.endcapEnabled, c.openingEnabled));
    EXPECT_EQ(sheet.endcapStyleName(), c.endcap);
    EXPECT_EQ(sheet.openingEndcapStyleName(), c.opening);
  }
}

} // namespace
