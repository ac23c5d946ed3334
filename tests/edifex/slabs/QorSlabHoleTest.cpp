// QorSlabHoleTest.cpp - holes cut into slabs from polylines as a user
// answers QorSlabAddHole, "QorSlabHole" and its keyword under "QorSlab",
// and a polyline's points in world coordinates.
#include <cmath>
#include <numbers>

#include "KyDb3dSolid.h"
#include "KyDbPolyline.h"
#include "QorDbSlabBase.h"
#include "QorEdifexModuleTest.h"
#include "QorSlabHelpers.h"
#include "QorUiCmd.h"

namespace {

// Fixture whose builders each put one entity into the test drawing and hand back its id, not the
// object. What a command did is then read by opening that id afresh, so the checks see the state
// of the drawing rather than of a pointer kept from before.
class QorSlabHoleTest : public QorEdifexDocumentTest {
protected:
  /// A 100 x 100 slab at the origin.
  KyDbObjectId addSlab(int kind = 0)
  {
    // Held by the base class so that both kinds share the setup below. Kind 0 gives a plain slab,
    // any other value a roof slab.
    std::unique_ptr<QorDbSlabBase> slab;
    if (kind == 0)
      slab = std::make_unique<QorDbSlab>();
    else
      slab = std::make_unique<QorDbRoofSlab>();
    slab->setDatabaseDefaults(drawing());
    QorSlabOutline outline;
    EXPECT_EQ(outline.addRing(QorSlabOutline::ringOf({{0, 0}, {100, 0}, {100, 100}, {0, 100}})),
              Kymo::eOk);
    EXPECT_EQ(slab->setOutline(outline), Kymo::eOk);
    return add(std::move(slab));
  }
  // The points are in the polyline's own plane and the elevation is measured along its normal. The
  // result is always closed, with straight edges only.
  KyDbObjectId addPolyline(const std::vector<KyGePoint2d>& points, double elevation = 0.0)
  {
    auto polyline = std::make_unique<KyDbPolyline>();
    // The index equals the number of vertices so far, so each point is appended and the order of
    // the list is kept.
    for (unsigned i = 0; i < points.size(); ++i)
      EXPECT_EQ(polyline->addVertexAt(i, points[i]), Kymo::eOk);
    polyline->setClosed(true);
    polyline->setElevation(elevation);
    return add(std::move(polyline));
  }
  /// The 10 x 10 square at (20, 20).
  KyDbObjectId addSquare(double elevation = 0.0)
  {
    // Lies wholly inside the slab of addSlab(), so its hole is one the slab accepts and takes 100
    // off the area of 10000.
    return addPolyline({{20, 20}, {30, 20}, {30, 30}, {20, 30}}, elevation);
  }
  QorSlabOutline outlineOf(KyDbObjectId id) const
  {
    // Opened as the base class, so that it reads slabs and roof slabs alike. An id that does not
    // open gives a default outline, which lets the caller's check fail instead of the test
    // crashing.
    KyDbOpenGuard<QorDbSlabBase> slab(id, KyDbOpenMode::eForRead);
    return slab ? slab->outline() : QorSlabOutline();
  }
  static bool isThere(KyDbObjectId id)
  {
    // An erased object does not open for an ordinary read, so the status of the open tells whether
    // it is still there. KyDbEntity as the type lets polylines, solids and slabs all be asked
    // about.
    KyDbOpenGuard<KyDbEntity> entity(id, KyDbOpenMode::eForRead);
    return entity.status() == Kymo::eOk;
  }
  static std::string handle(KyDbObjectId id) { return id.handle().text(); }
  // Runs the command with the slab's handle as the first answer, followed by `rest`, which is
  // taken by value because it is changed here. For a polyline `rest` is its handle, an empty
  // string (Enter) to end the selection, and the answer to the erase question. Bodies need one
  // more answer, which side to keep.
  std::string addHole(KyDbObjectId slab, std::deque<std::string> rest)
  {
    rest.push_front(handle(slab));
    return runCommand("QorSlabAddHole", rest);
  }
  // Looks a message up by its number, so the tests hold whatever its wording is.
  static bool says(const std::string& said, unsigned message)
  {
    std::string text = qorEdifexText(message);
    // One leading line break is dropped from the text before the search, so a message is found
    // whether or not the output has a line break in front of it.
    if (!text.empty() && text.front() == '\n')
      text.erase(0, 1);
    return said.find(text) != std::string::npos;
  }
};

struct SlabHoleEraseCase {
  const char* name;
  const char* answer; // to the erase question
  bool erased;
};

class QorSlabHoleEraseCases : public QorSlabHoleTest,
                              public ::testing::WithParamInterface<SlabHoleEraseCase> {};

// Two rings mean the outer one and one hole. The area is checked as well, because a hole of the
// wrong size or a skewed projection would leave the ring count the same: 10000 - 100 = 9900.
TEST_P(QorSlabHoleEraseCases, AClosedPolylineCutsItsHole)
{
  const SlabHoleEraseCase& c = GetParam();
  const KyDbObjectId slab = addSlab();
  const KyDbObjectId square = addSquare(40.0);
  const std::string said = addHole(slab, {handle(square), "", c.answer});
  const QorSlabOutline outline = outlineOf(slab);
  ASSERT_EQ(outline.ringCount(), 2) << said;
  // Projected down along the UCS z axis, whatever the polyline's elevation.
  EXPECT_NEAR(outline.area(), 100.0 * 100.0 - 10.0 * 10.0, 1e-6);
  EXPECT_EQ(isThere(square), !c.erased) << said;
}

// Enter must act as No, so a user who just presses on does not lose the polyline.
INSTANTIATE_TEST_SUITE_P(Erase, QorSlabHoleEraseCases,
                         ::testing::Values(SlabHoleEraseCase{"Yes", "Yes", true},
                                           SlabHoleEraseCase{"No", "No", false},
                                           SlabHoleEraseCase{"EnterKeepsIt", "", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorSlabHoleTest, AnArcOfThePolylineShapesTheHole)
{
  const KyDbObjectId slab = addSlab();
  auto polyline = std::make_unique<KyDbPolyline>();
  // A 10 x 10 square whose top edge bulges out into a half circle.
  polyline->addVertexAt(0, {20, 20});
  polyline->addVertexAt(1, {30, 20});
  // The bulge is the tangent of a quarter of the arc's angle, so 1.0 is tan 45 degrees, a half
  // circle. It belongs to the edge that starts at this vertex, and being positive it turns
  // counter-clockwise: from (30, 30) over (25, 35) to (20, 30), outside the square.
  polyline->addVertexAt(2, {30, 30}, 1.0);
  polyline->addVertexAt(3, {20, 30});
  polyline->setClosed(true);
  const KyDbObjectId arcs = add(std::move(polyline));
  const std::string said = addHole(slab, {handle(arcs), "", "No"});
  const QorSlabOutline outline = outlineOf(slab);
  ASSERT_EQ(outline.ringCount(), 2) << said;
  // The arc is sampled at the drawing's facet deviation: points on it, so
  // the hole is a little smaller than the true shape, far more than the square.
  const double half = std::numbers::pi * 25.0 / 2.0;
  // The outline reports the area without its hole, so the hole's own area is what the full slab
  // has lost.
  const double hole = 100.0 * 100.0 - outline.area();
  // With radius 5 the half circle is about 39.27, so the hole has to be between 131.4 and 139.3.
  // An arc taken as its chord would give 100 and fail the lower bound. Chords between points on
  // the arc stay inside it, which is why the true area is the upper bound, with a little room for
  // rounding.
  EXPECT_GT(hole, 100.0 + 0.8 * half);
  EXPECT_LE(hole, 100.0 + half + 1e-9);
}

TEST_F(QorSlabHoleTest, AHoleTheSlabRefusesKeepsThePolylineAndSaysSo)
{
  const KyDbObjectId slab = addSlab();
  // Runs from x = 90 to x = 130 and so crosses the slab's edge at x = 100, which no hole may do.
  const KyDbObjectId across = addPolyline({{90, 20}, {130, 20}, {130, 30}, {90, 30}});
  const std::string said = addHole(slab, {handle(across), "", "Yes"});
  // The erase question was answered Yes, so the polyline survives only if erasing waits for the
  // hole to be made. Both messages have to appear, not just one of them.
  EXPECT_EQ(outlineOf(slab).ringCount(), 1);
  EXPECT_TRUE(isThere(across)) << "erased though its hole was not made";
  EXPECT_TRUE(says(said, 4257)) << said;
  EXPECT_TRUE(says(said, 4264)) << said;
}

TEST_F(QorSlabHoleTest, TheSlabItselfIsRefusedBeforeTheEraseQuestion)
{
  const KyDbObjectId slab = addSlab();
  // The slab is offered as its own cutter. The Yes is there only for a command that wrongly goes
  // on; the erase question must not show up in the output.
  const std::string said = addHole(slab, {handle(slab), "", "Yes"});
  EXPECT_TRUE(says(said, 6341)) << said;
  EXPECT_FALSE(says(said, 4164)) << said;
  EXPECT_TRUE(isThere(slab));
  EXPECT_EQ(outlineOf(slab).ringCount(), 1);
}

TEST_F(QorSlabHoleTest, ASlabEdgeOnToTheUcsTakesNoHole)
{
  const KyDbObjectId slab = addSlab();
  const KyDbObjectId square = addSquare();
  // The UCS stands up: its z axis runs along the slab.
  ASSERT_EQ(drawing()->setUcs(KyGePoint3d::kOrigin, KyGeVector3d::kXAxis, KyGeVector3d::kZAxis),
            Kymo::eOk);
  // With x along world X and y along world Z, the UCS z axis is world -Y. That direction lies in
  // the slab's plane, so a point moved along it never reaches the plane and there is nothing to
  // project onto.
  const std::string said = addHole(slab, {handle(square), "", "Yes"});
  EXPECT_TRUE(says(said, 4265)) << said;
  EXPECT_EQ(outlineOf(slab).ringCount(), 1);
  EXPECT_TRUE(isThere(square));
}

// Only the first selected object decides: a polyline first cuts its hole
// and leaves the solid after it alone; a solid first sends all to the
// body holes, where an empty solid and a polyline cut nothing, erasing
// nothing.
TEST_F(QorSlabHoleTest, TheFirstSelectedObjectChoosesPolylineOrBodies)
{
  const KyDbObjectId slab = addSlab();
  const KyDbObjectId square = addSquare();
  const KyDbObjectId solid = add(std::make_unique<KyDb3dSolid>());
  // The body route asks one question more than the polyline route, hence the "Inside" at the end.
  // The second run below has no such answer.
  std::string said = addHole(slab, {handle(solid), handle(square), "", "Yes", "Inside"});
  EXPECT_TRUE(says(said, 6389)) << said;
  EXPECT_EQ(outlineOf(slab).ringCount(), 1);
  EXPECT_TRUE(isThere(square));
  EXPECT_TRUE(isThere(solid));

  // The first run left the slab whole, so the ring count of 2 here comes from this run alone.
  said = addHole(slab, {handle(square), handle(solid), "", "Yes"});
  EXPECT_EQ(outlineOf(slab).ringCount(), 2) << said;
  EXPECT_FALSE(isThere(square));
  EXPECT_TRUE(isThere(solid)) << "only the polyline takes part";
}

// Bodies cut the slab where they pass through it (its middle, 100 below its
// top): Outside keeps the slab around them, Inside what lies within them.
// A body that only touches the slab, or lies beside it, cuts nothing, nor
// does one that would leave nothing, and nothing is erased; one across the
// slab leaves two slabs.
TEST_F(QorSlabHoleTest, BodiesThroughTheSlabCutItWhereTheyPass)
{
  // Opposite corners of an upright box. The slab's middle is at height -100, so a box from -150 to
  // -50 cuts it as well as one from -500 to 500, while one that starts at 0 and goes up does not
  // reach it.
  struct Box {
    KyGePoint3d low, high;
  };
  struct Case {
    const char* name;
    std::vector<Box> solids;
    bool slabCutter; // a 20 x 20 slab at (40, 40) besides the solids
    // An empty string is Enter, which takes the default. The case with two solids shows this to be
    // Outside: 10000 - 2 * 100 is left, with two holes.
    const char* keep;
    int rings;
    // Area of the slab that was picked, not of all pieces together. The solid across it takes the
    // strip from y = 40 to y = 60 and leaves two pieces of 100 x 40, so the picked slab has 4000
    // whichever piece it keeps.
    double area;
    std::size_t slabs; // in the drawing afterwards, the cutter slab not counted
    // Stands for two results at once: when false, the command says that nothing was cut and each
    // cutter is still there; when true, neither holds.
    bool made;
  } cases[] = {
      {"a solid through it, outside kept",
       {{{40, 40, -500}, {60, 60, 500}}},
       false,
       "Outside",
       2,
       10000 - 400,
       1,
       true},
      {"a solid through it, inside kept",
       {{{40, 40, -500}, {60, 60, 500}}},
       false,
       "Inside",
       1,
       400,
       1,
       true},
      {"two solids, the default keep",
       {{{10, 10, -500}, {20, 20, 500}}, {{70, 70, -150}, {80, 80, -50}}},
       false,
       "",
       3,
       10000 - 200,
       1,
       true},
      {"another slab", {}, true, "Outside", 2, 10000 - 400, 1, true},
      {"a solid standing on it",
       {{{40, 40, 0}, {60, 60, 500}}},
       false,
       "Outside",
       1,
       10000,
       1,
       false},
      {"a solid beside it",
       {{{200, 40, -500}, {220, 60, 500}}},
       false,
       "Outside",
       1,
       10000,
       1,
       false},
      {"a solid across it",
       {{{-10, 40, -500}, {110, 60, 500}}},
       false,
       "Outside",
       1,
       100 * 40,
       2,
       true},
      {"inside a solid beside it",
       {{{200, 40, -500}, {220, 60, 500}}},
       false,
       "Inside",
       1,
       10000,
       1,
       false},
      {"a solid over all of it, outside kept",
       {{{-10, -10, -500}, {110, 110, 500}}},
       false,
       "Outside",
       1,
       10000,
       1,
       false},
  };
  for (const Case& c : cases) {
    const KyDbObjectId slab = addSlab();
    std::deque<std::string> answers;
    KyDbObjectIdArray cutters;
    for (const Box& box : c.solids) {
      auto solid = std::make_unique<KyDb3dSolid>();
      solid->setDatabaseDefaults(drawing());
      EXPECT_EQ(solid->setBody({1, 2, 3}, KyDbExtents(box.low, box.high)), Kymo::eOk);
      cutters.push_back(add(std::move(solid)));
    }
    // Stays null in the cases without a cutter slab. The count further down then leaves out no
    // slab, as no object in the drawing has a null id.
    KyDbObjectId cutterSlab;
    if (c.slabCutter) {
      auto other = std::make_unique<QorDbSlab>();
      other->setDatabaseDefaults(drawing());
      QorSlabOutline outline;
      ASSERT_EQ(outline.addRing(QorSlabOutline::ringOf({{40, 40}, {60, 40}, {60, 60}, {40, 60}})),
                Kymo::eOk);
      ASSERT_EQ(other->setOutline(outline), Kymo::eOk);
      cutterSlab = add(std::move(other));
      cutters.push_back(cutterSlab);
    }
    for (KyDbObjectId id : cutters)
      answers.push_back(handle(id));
    // Erasing is asked for in every case, so a cutter that is still there was kept because nothing
    // was cut, not because of the answer.
    answers.insert(answers.end(), {"", "Yes", c.keep});
    const std::string said = addHole(slab, answers);
    const QorSlabOutline outline = outlineOf(slab);
    EXPECT_EQ(outline.ringCount(), c.rings) << c.name << ": " << said;
    EXPECT_NEAR(outline.area(), c.area, 1e-6) << c.name << ": " << said;
    EXPECT_EQ(says(said, 6389), !c.made) << c.name << ": " << said;
    // Holds for a slab used as a cutter too: it is erased like a solid.
    for (KyDbObjectId id : cutters)
      EXPECT_EQ(isThere(id), !c.made) << c.name << ": erased only when the slab was cut";
    // Counts the slabs in the space itself, since a second piece is a new object whose id the test
    // does not know.
    std::size_t slabs = 0;
    KyDbOpenGuard<KyDbBlockTableRecord> space(drawing()->currentSpaceId(), KyDbOpenMode::eForRead);
    for (KyDbIdIterator it = space->newIterator(); !it.done(); it.step())
      if (KyDbOpenGuard<QorDbSlab> found(it.objectId(), KyDbOpenMode::eForRead);
          found && it.objectId() != cutterSlab)
        ++slabs;
    // Ends the read of the space before its entities are opened for write and erased.
    space.close();
    EXPECT_EQ(slabs, c.slabs) << c.name;
    // Each case starts from an empty drawing.
    for (KyDbIdIterator it = KyDbOpenGuard<KyDbBlockTableRecord>(drawing()->currentSpaceId(),
                                                                 KyDbOpenMode::eForRead)
                                 ->newIterator();
         !it.done(); it.step())
      if (KyDbOpenGuard<KyDbEntity> entity(it.objectId(), KyDbOpenMode::eForWrite); entity)
        entity->erase();
  }
}

// Leaving the Inside/Outside question without an answer cuts nothing and
// erases nothing, though erasing was asked for.
TEST_F(QorSlabHoleTest, LeavingTheKeepQuestionCutsNothing)
{
  const KyDbObjectId slab = addSlab();
  auto made = std::make_unique<KyDb3dSolid>();
  made->setDatabaseDefaults(drawing());
  ASSERT_EQ(made->setBody({1, 2, 3}, KyDbExtents({40, 40, -500}, {60, 60, 500})), Kymo::eOk);
  const KyDbObjectId solid = add(std::move(made));
  // The same box cuts a 20 x 20 hole when the last question is answered, so the cancel alone makes
  // the difference. A cancel is not Enter, which would take Outside and cut.
  const std::string said = addHole(slab, {handle(solid), "", "Yes", "*Cancel*"});
  const QorSlabOutline outline = outlineOf(slab);
  EXPECT_EQ(outline.ringCount(), 1) << said;
  EXPECT_NEAR(outline.area(), 10000.0, 1e-6) << said;
  EXPECT_TRUE(isThere(solid)) << said;
}

TEST_F(QorSlabHoleTest, AHoleGoesIntoASlabOfTheCommandsKindOnly)
{
  const KyDbObjectId roofSlab = addSlab(1);
  const KyDbObjectId square = addSquare();
  // The roof slab's handle is not accepted by the plain slab command, and the Enter after it
  // leaves the slab question. The remaining answers would only be used by a command that carried
  // on regardless.
  const std::string said = addHole(roofSlab, {"", handle(square), "", "Yes"});
  EXPECT_EQ(outlineOf(roofSlab).ringCount(), 1) << said;
  EXPECT_TRUE(isThere(square));
  EXPECT_FALSE(says(said, 4164)) << "asked on though no slab was picked: " << said;
}

struct SlabPolylinePointsCase {
  const char* name;
  bool arc;
  KyGeVector3d normal;
  KyGePoint3d first; // where the vertex (3, 4) lands
};

// Needs no drawing: the polyline lives on the stack and is never added to a database.
class QorSlabPolylinePointsCases : public ::testing::TestWithParam<SlabPolylinePointsCase> {};

TEST_P(QorSlabPolylinePointsCases, LandInWorldCoordinates)
{
  const SlabPolylinePointsCase& c = GetParam();
  KyDbPolyline polyline;
  polyline.addVertexAt(0, {3, 4});
  polyline.addVertexAt(1, {13, 4}, c.arc ? 0.5 : 0.0);
  polyline.addVertexAt(2, {13, 14});
  polyline.setClosed(true);
  // For a normal of -Z the polyline's own x axis is world -X and its y axis stays world Y. The
  // vertex (3, 4) at elevation 7 therefore lands at (-3, 4, -7).
  ASSERT_EQ(polyline.setNormal(c.normal), Kymo::eOk);
  ASSERT_EQ(polyline.setElevation(7.0), Kymo::eOk);
  std::vector<KyGePoint3d> points;
  ASSERT_TRUE(qorPolylineToPoints(polyline, points));
  // Three straight edges give their three vertices. An arc has to add at least one point between
  // its ends, or it would have been flattened to its chord.
  ASSERT_GE(points.size(), c.arc ? 4u : 3u);
  EXPECT_TRUE(points.front().isEqualTo(c.first))
      << points.front().x << "," << points.front().y << "," << points.front().z;
  // Both normals used are vertical, so the points sampled on the arc must share the height of the
  // vertices.
  for (const KyGePoint3d& p : points)
    EXPECT_NEAR(p.z, c.first.z, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Polylines, QorSlabPolylinePointsCases,
    ::testing::Values(
        SlabPolylinePointsCase{"StraightUp", false, KyGeVector3d::kZAxis, {3, 4, 7}},
        SlabPolylinePointsCase{"StraightUpsideDown", false, -KyGeVector3d::kZAxis, {-3, 4, -7}},
        SlabPolylinePointsCase{"ArcsUpsideDown", true, -KyGeVector3d::kZAxis, {-3, 4, -7}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorSlabHoleTest, ErasingSkipsWhatDoesNotOpen)
{
  const KyDbObjectId square = addSquare();
  // The null id comes first on purpose: it must not stop the ids after it from being erased.
  qorEraseObjects({KyDbObjectId(), square});
  EXPECT_FALSE(isThere(square));
}

struct SlabHoleQuestionCase {
  const char* name;
  // "SLAB" and "POLY" are replaced by the handles of the slab and the second polyline, which are
  // known only once the test has made them.
  std::deque<std::string> answers; // after the command
  int rings;                       // of the slab with one hole afterwards
};

class QorSlabHoleQuestionCases : public QorSlabHoleTest,
                                 public ::testing::WithParamInterface<SlabHoleQuestionCase> {};

// "QorSlabHole" asks once: Enter adds a hole, Remove takes one out, Esc
// does nothing.
TEST_P(QorSlabHoleQuestionCases, RunsTheChosenCommand)
{
  const SlabHoleQuestionCase& c = GetParam();
  const KyDbObjectId slab = addSlab();
  const KyDbObjectId square = addSquare();
  // Gives the slab its first hole, so each case starts at two rings and can go up to three, down
  // to one or stay.
  addHole(slab, {handle(square), "", "Yes"});
  ASSERT_EQ(outlineOf(slab).ringCount(), 2);
  const KyDbObjectId another = addPolyline({{60, 60}, {70, 60}, {70, 70}, {60, 70}});
  std::deque<std::string> answers;
  for (const std::string& a : c.answers)
    answers.push_back(a == "SLAB" ? handle(slab) : a == "POLY" ? handle(another) : a);
  const std::string said = runCommand("QorSlabHole", answers);
  EXPECT_EQ(outlineOf(slab).ringCount(), c.rings) << said;
}

// "25,20" is the middle of the first hole's lower edge. The empty list of answers is the Esc case.
INSTANTIATE_TEST_SUITE_P(
    Answers, QorSlabHoleQuestionCases,
    ::testing::Values(SlabHoleQuestionCase{"EnterAdds", {"", "SLAB", "POLY", "", "No"}, 3},
                      SlabHoleQuestionCase{"AddAdds", {"Add", "SLAB", "POLY", "", "No"}, 3},
                      SlabHoleQuestionCase{"RemoveRemoves", {"Remove", "25,20"}, 1},
                      SlabHoleQuestionCase{"EscDoesNothing", {}, 2}),
    [](const auto& info) { return std::string(info.param.name); });

// Picked away from its hole, the slab keeps it, and nothing is said either way.
TEST_F(QorSlabHoleTest, RemovingSaysNothingWhetherOrNotAHoleWasThere)
{
  const KyDbObjectId slab = addSlab();
  addHole(slab, {handle(addSquare()), "", "Yes"});
  ASSERT_EQ(outlineOf(slab).ringCount(), 2);
  // The order counts, as both picks work on the same slab. "50,0" is on the outer edge and leaves
  // two rings; "20,25" is on the hole's left edge and brings it down to one.
  for (const auto& [at, rings] : {std::pair{"50,0", 2}, {"20,25", 1}}) {
    SCOPED_TRACE(at);
    QorPromptTestInput input({at});
    qorSlabRemoveHoleCommand(0);
    EXPECT_EQ(outlineOf(slab).ringCount(), rings);
    std::string said = mOutput.take();
    // The prompts are output too, so each one asked is taken out first. Only blanks and line
    // breaks may be left.
    for (const std::string& prompt : input.asked)
      if (const std::size_t found = said.find(prompt); found != std::string::npos)
        said.erase(found, prompt.size());
    EXPECT_EQ(said.find_first_not_of(" \n"), std::string::npos) << said;
  }
}

TEST_F(QorSlabHoleTest, TheSlabKeywordAsksAgainAfterAHole)
{
  const KyDbObjectId slab = addSlab();
  const KyDbObjectId square = addSquare();
  const KyDbObjectId larger = addPolyline({{50, 50}, {70, 50}, {70, 70}, {50, 70}});
  // Three rounds in one command: Enter at the hole question adds the square's hole, Remove takes
  // it out, and Enter adds the larger one. The last empty answer ends QorSlab itself.
  const std::string said =
      runCommand("QorSlab", {"Hole", "", handle(slab), handle(square), "", "Yes", "Hole", "Remove",
                             "20,25", "Hole", "", handle(slab), handle(larger), "", "Yes", ""});
  const QorSlabOutline outline = outlineOf(slab);
  EXPECT_EQ(outline.ringCount(), 2) << said;
  // The ring count would be 2 with either hole alone, so the area tells which one is left: 10000 -
  // 400 = 9600.
  EXPECT_NEAR(outline.area(), 100.0 * 100.0 - 20.0 * 20.0, 1e-6) << "the square's hole is gone";
  EXPECT_NE(said.find("Slab command [Add/Convert/Modify/Properties/Edit/edGes/Hole]"), std::string::npos)
      << said;
  // A placeholder left in the output would mean that a prompt was shown without its keyword or
  // default filled in.
  EXPECT_EQ(said.find("%s"), std::string::npos) << said;
}

TEST_F(QorSlabHoleTest, ADrawingOfANewerReleaseIsRefused)
{
  const KyDbObjectId slab = addSlab();
  const KyDbObjectId square = addSquare();
  // Marked only after the slab and the square have been added, so that the commands, not the
  // setup, meet the newer drawing.
  markNewer();
  for (const char* command : {"QorSlabAddHole", "QorSlabHole"}) {
    SCOPED_TRACE(command);
    const std::string said = runCommand(command, {"", handle(slab), handle(square), "", "No"});
    EXPECT_TRUE(says(said, 3739)) << said;
    EXPECT_EQ(outlineOf(slab).ringCount(), 1);
  }
}

} // namespace
