// QorWallConvertTest.cpp - walls made from linework: the pieces each kind of
// object gives, the appending that keeps what failed, and the commands run
// as a user answers them.
#include <numbers>

#include "KyDb2dPolyline.h"
#include "KyDbCircle.h"
#include "KyDbLine.h"
#include "KyDbPolyline.h"
#include "KyDbText.h"
#include "KyEdSelection.h"
#include "KyGeContext.h"
#include "QorEdifexModuleTest.h"
#include "QorEdifexStyles.h"
#include "QorWallConvert.h"
#include "QorWallGeometry.h"

namespace {

/// A closed square of side 4000 whose first side bulges outward.
std::unique_ptr<KyDbPolyline> bulgedSquare()
{
  // A vertex's bulge belongs to the side that leaves it, so only the side from (0, 0) to (4000, 0)
  // is curved. Bulge is the tangent of a quarter of the arc's angle: 0.5 gives about 106 degrees,
  // and the minus sign turns it clockwise.
  auto square = std::make_unique<KyDbPolyline>();
  square->addVertexAt(0, KyGePoint2d(0, 0), -0.5);
  square->addVertexAt(1, KyGePoint2d(4000, 0));
  square->addVertexAt(2, KyGePoint2d(4000, 4000));
  square->addVertexAt(3, KyGePoint2d(0, 4000));
  // Closing supplies the fourth side, from (0, 4000) back to (0, 0), without a fifth vertex; left
  // open, the square would have three sides and the counts of 4 in the tests would not hold.
  square->setClosed(true);
  return square;
}

// One kind of linework with the number of walls it must give and how many of those are arcs. The
// maker is a plain function pointer, so a case can be copied into the test parameters and each run
// builds an object of its own; its lambdas can't capture anything.
struct LineworkCase {
  const char* name;
  std::unique_ptr<KyDbEntity> (*make)();
  std::size_t walls;
  std::size_t curved;
};
// A closed polyline gives one wall a side, curved where the side has a bulge. A circle has no ends
// and gives two half circles, a line or an arc gives one wall, and text, which has no baseline to
// offer, gives an empty list rather than an error.
const LineworkCase kLineworkCases[] = {
    {"ClosedSquareWithOneBulge", [] { return std::unique_ptr<KyDbEntity>(bulgedSquare()); }, 4, 1},
    {"Circle",
     [] {
       return std::unique_ptr<KyDbEntity>(
           std::make_unique<KyDbCircle>(KyGePoint3d(10, 20, 0), KyGeVector3d::kZAxis, 500.0));
     },
     2, 2},
    {"Line",
     [] {
       return std::unique_ptr<KyDbEntity>(
           std::make_unique<KyDbLine>(KyGePoint3d(0, 0, 0), KyGePoint3d(3000, 0, 0)));
     },
     1, 0},
    {"Arc",
     [] {
       return std::unique_ptr<KyDbEntity>(std::make_unique<KyDbArc>(
           KyGePoint3d(0, 0, 0), KyGeVector3d::kZAxis, 2000.0, 0.0, std::numbers::pi / 2));
     },
     1, 1},
    {"Text", [] { return std::unique_ptr<KyDbEntity>(std::make_unique<KyDbText>()); }, 0, 0},
};

// Built on the document fixture because the prototype wall takes its defaults from a drawing; the
// linework itself is never added to it.
class QorWallConvertPieces : public QorEdifexDocumentTest,
                             public ::testing::WithParamInterface<LineworkCase> {};

TEST_P(QorWallConvertPieces, EachKindGivesItsWalls)
{
  const LineworkCase& c = GetParam();
  QorDbWall prototype;
  prototype.setDatabaseDefaults(drawing());
  // The width is set on the prototype alone, so finding 321 on a wall shows that it was copied
  // from there and not filled in from the drawing's defaults.
  ASSERT_EQ(prototype.setWidth(321.0), Kymo::eOk);
  const std::unique_ptr<KyDbEntity> linework = c.make();
  const auto walls = qorWallsFromLinework(*linework, prototype);
  ASSERT_EQ(walls.size(), c.walls);
  std::size_t curved = 0;
  // For the text case the list is empty and the loop doesn't run; the size check above is then the
  // whole test.
  for (const auto& wall : walls) {
    curved += wall->curveType() == QorDbWall::kArc ? 1 : 0;
    EXPECT_EQ(wall->width(), 321.0) << "copies the prototype";
    EXPECT_TRUE(wall->baselineNormal().isEqualTo(KyGeVector3d::kZAxis));
  }
  EXPECT_EQ(curved, c.curved);
}
INSTANTIATE_TEST_SUITE_P(Cases, QorWallConvertPieces, ::testing::ValuesIn(kLineworkCases),
                         [](const auto& info) { return std::string(info.param.name); });

using QorWallConvertTest = QorEdifexDocumentTest;

TEST_F(QorWallConvertTest, ACircleGivesTwoHalvesFromTheNormalsPerpendicular)
{
  const KyGePoint3d centre(10, 20, 0);
  const KyDbCircle circle(centre, KyGeVector3d::kZAxis, 500.0);
  QorDbWall prototype;
  prototype.setDatabaseDefaults(drawing());
  const auto walls = qorWallsFromLinework(circle, prototype);
  ASSERT_EQ(walls.size(), 2u);
  // The starting point follows from the normal's perpendicular and is worked out the same way
  // here, not written as a fixed coordinate. The second half starts where the first ends and comes
  // back to its start, so together the walls close the circle.
  const KyGePoint3d first = centre + KyGeVector3d::kZAxis.perpVector().normal() * 500.0;
  const KyGePoint3d opposite = centre - KyGeVector3d::kZAxis.perpVector().normal() * 500.0;
  EXPECT_TRUE(walls[0]->startPoint().isEqualTo(first));
  EXPECT_TRUE(walls[0]->endPoint().isEqualTo(opposite));
  EXPECT_TRUE(walls[1]->startPoint().isEqualTo(opposite));
  EXPECT_TRUE(walls[1]->endPoint().isEqualTo(first));
  for (const auto& wall : walls) {
    const QorWallBaseline baseline = wall->baselineGeometry();
    EXPECT_NEAR(baseline.radius(), 500.0, 1e-9);
    // Half the circumference: pi * 500, about 1570.8. With the radius this shows that each wall is
    // a half circle and not a longer or shorter arc.
    EXPECT_NEAR(baseline.length(), std::numbers::pi * 500.0, 1e-6);
  }
}

// The first half turns from the perpendicular of the normal round the normal,
// whatever way the circle faces.
TEST_F(QorWallConvertTest, EachHalfOfACircleRunsRoundItsNormal)
{
  const KyGePoint3d centre(10, 20, 30);
  for (const KyGeVector3d& normal :
       {KyGeVector3d::kZAxis, -KyGeVector3d::kZAxis, KyGeVector3d(1, 1, 1).normal()}) {
    SCOPED_TRACE(std::to_string(normal.x) + "," + std::to_string(normal.y) + "," +
                 std::to_string(normal.z));
    const KyDbCircle circle(centre, normal, 500.0);
    QorDbWall prototype;
    prototype.setDatabaseDefaults(drawing());
    const auto walls = qorWallsFromLinework(circle, prototype);
    ASSERT_EQ(walls.size(), 2u);
    // Start and quarter are unit directions in the circle's plane, a right angle apart. Crossing
    // the normal with start turns it a quarter round the normal: were start +x, quarter would be
    // +y for a normal of +z and -y for -z.
    const KyGeVector3d start = normal.perpVector().normal();
    const KyGeVector3d quarter = normal.crossProduct(start).normal();
    for (int i = 0; i < 2; ++i) {
      // The second half begins on the opposite side, so both its start and its middle are mirrored
      // through the centre.
      const double sign = i == 0 ? 1.0 : -1.0;
      KyGePoint3d middle;
      // The parameter is a distance along the baseline, so half the length gives the middle of the
      // arc. The middle is what tells the direction: a half circle turning the wrong way has the
      // same two ends but its middle on the other side of the centre.
      ASSERT_EQ(walls[i]->getPointAtParam(walls[i]->baselineGeometry().length() / 2, middle),
                Kymo::eOk);
      EXPECT_TRUE(middle.isEqualTo(centre + quarter * (500.0 * sign), KyGeTol(1e-6, 1e-6)))
          << "half " << i;
      EXPECT_TRUE(
          walls[i]->startPoint().isEqualTo(centre + start * (500.0 * sign), KyGeTol(1e-6, 1e-6)));
    }
  }
}

TEST_F(QorWallConvertTest, AZeroRadiusMakesNoWall)
{
  // Both objects are built with radius 1 before the tolerance is raised, while 1 still counts as a
  // real radius.
  KyDbArc arc(KyGePoint3d(100, 100, 0), KyGeVector3d::kZAxis, 1.0, 0.0, std::numbers::pi / 2);
  KyDbCircle circle(KyGePoint3d(100, 100, 0), KyGeVector3d::kZAxis, 1.0);
  // The host's setters refuse 0; a damaged or imported object can still carry it.
  ASSERT_NE(arc.setRadius(0.0), Kymo::eOk);
  QorDbWall prototype;
  prototype.setDatabaseDefaults(drawing());
  // The tolerance is global to the process, so it is put back by hand before the checks run. The
  // sizes go into locals for that reason; no failing check can leave later tests with a tolerance
  // of 2.
  KyGeTol saved = KyGeContext::gTol;
  KyGeContext::gTol = KyGeTol(2.0, 1e-9); // a radius of 1 is 0 within this tolerance
  const std::size_t fromArc = qorWallsFromLinework(arc, prototype).size();
  const std::size_t fromCircle = qorWallsFromLinework(circle, prototype).size();
  KyGeContext::gTol = saved;
  EXPECT_EQ(fromArc, 0u);
  EXPECT_EQ(fromCircle, 0u);
}

TEST_F(QorWallConvertTest, ARefusedWallIsCountedAndKeepsItsLinework)
{
  QorDbWall prototype;
  prototype.setDatabaseDefaults(drawing());
  std::vector<QorConvertedLinework> converted;
  const KyDbObjectId square = add(bulgedSquare());
  const KyDbObjectId line =
      add(std::make_unique<KyDbLine>(KyGePoint3d(0, 0, 0), KyGePoint3d(3000, 0, 0)));
  {
    KyDbOpenGuard<KyDbEntity> a(square, KyDbOpenMode::eForRead);
    converted.push_back({square, qorWallsFromLinework(*a.get(), prototype)});
    KyDbOpenGuard<KyDbEntity> b(line, KyDbOpenMode::eForRead);
    converted.push_back({line, qorWallsFromLinework(*b.get(), prototype)});
  }
  // The walls come in order: calls 1 to 4 are the square's sides and call 5 is the line. Refusing
  // call 2 must not stop the rest, so 5 - 1 = 4 walls are added.
  int call = 0;
  const QorWallAppendResult result =
      qorAppendConvertedWalls(converted, [&](std::unique_ptr<QorDbWall> wall, KyDbObjectId& id) {
        if (++call == 2)
          return Kymo::eInvalidInput; // the square's second side is refused
        return qorAppendToCurrentSpace(std::move(wall), id);
      });
  EXPECT_EQ(result.added.size(), 4u);
  EXPECT_EQ(result.refused, 1u);
  // Only the object with a refused wall is listed, once, although three of its four walls went in.
  // The line gave its one wall and is absent.
  EXPECT_EQ(result.incomplete, KyDbObjectIdArray{square});
  EXPECT_EQ(walls().size(), 4u);
}

// The answer to the question about erasing and how many source objects should remain. The test
// adds three objects, so keeping leaves 3 and erasing leaves 0.
struct ConvertAnswerCase {
  const char* name;
  const char* erase;
  std::size_t lineworkLeft;
};
const ConvertAnswerCase kConvertAnswerCases[] = {
    {"EraseNoKeepsTheLinework", "No", 3},
    {"EraseYesRemovesIt", "Yes", 0},
};
class QorWallConvertCommand : public QorEdifexDocumentTest,
                              public ::testing::WithParamInterface<ConvertAnswerCase> {};

TEST_P(QorWallConvertCommand, ThePolylineCircleArcAndLineGiveTheirWalls)
{
  const ConvertAnswerCase& c = GetParam();
  add(bulgedSquare());
  add(std::make_unique<KyDbCircle>(KyGePoint3d(10000, 0, 0), KyGeVector3d::kZAxis, 1500.0));
  add(std::make_unique<KyDbLine>(KyGePoint3d(0, -3000, 0), KyGePoint3d(5000, -3000, 0)));
  // "all" and an empty answer make the selection, then comes the erase answer, and the last empty
  // answer ends the width and style options. The count is 4 sides + 2 half circles + 1 line = 7.
  const std::string said = runCommand("-QorWallConvert", {"all", "", c.erase, ""});
  EXPECT_NE(said.find("7 walls added."), std::string::npos) << said;
  EXPECT_EQ(walls().size(), 7u);
  EXPECT_EQ(lineworkCount(), c.lineworkLeft);
}
INSTANTIATE_TEST_SUITE_P(Cases, QorWallConvertCommand, ::testing::ValuesIn(kConvertAnswerCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorWallConvertTest, AnOldStylePolylineGivesAWallPerSegment)
{
  // The polyline goes into the drawing empty and gets its vertices while open for write. The block
  // closes it before the command has to read it.
  const KyDbObjectId id = add(std::make_unique<KyDb2dPolyline>());
  {
    KyDbOpenGuard<KyDb2dPolyline> polyline(id, KyDbOpenMode::eForWrite);
    // The middle bulge curves the side from (4000, 0) to (4000, 3000). Closing adds the side from
    // (4000, 3000) back to (0, 0), so three vertices give three walls, one of them an arc.
    const double bulges[] = {0.0, 0.5, 0.0};
    const KyGePoint3d corners[] = {{0, 0, 0}, {4000, 0, 0}, {4000, 3000, 0}};
    for (int i = 0; i < 3; ++i) {
      KyDbObjectId vertexId;
      ASSERT_EQ(
          polyline->appendVertex(vertexId, std::make_unique<KyDb2dVertex>(corners[i], bulges[i])),
          Kymo::eOk);
    }
    polyline->setClosed(true);
  }
  const std::string said = runCommand("-QorWallConvert", {"all", "", "No", ""});
  EXPECT_NE(said.find("3 walls added."), std::string::npos) << said;
  std::size_t curved = 0;
  for (KyDbObjectId wallId : walls()) {
    KyDbOpenGuard<QorDbWall> wall(wallId, KyDbOpenMode::eForRead);
    curved += wall->curveType() == QorDbWall::kArc ? 1 : 0;
  }
  EXPECT_EQ(curved, 1u);
}

TEST_F(QorWallConvertTest, OneWallIsCountedInTheSingular)
{
  add(std::make_unique<KyDbLine>(KyGePoint3d(0, 0, 0), KyGePoint3d(5000, 0, 0)));
  const std::string said = runCommand("-QorWallConvert", {"all", "", "No", ""});
  // The full stop and the singular are part of the text looked for, so "1 walls added." would
  // fail.
  EXPECT_NE(said.find("1 wall added."), std::string::npos) << said;
}

TEST_F(QorWallConvertTest, NoWallMadeIsCountedAsNoneNotOne)
{
  // The circle is added before the tolerance grows, so it enters the drawing as an ordinary circle
  // and becomes a zero radius only for the command.
  add(std::make_unique<KyDbCircle>(KyGePoint3d(100, 100, 0), KyGeVector3d::kZAxis, 1.0));
  const KyGeTol saved = KyGeContext::gTol;
  KyGeContext::gTol = KyGeTol(2.0, 1e-9); // a radius of 1 is 0 within this tolerance
  const std::string said = runCommand("-QorWallConvert", {"all", "", "No", ""});
  // Restored before the checks, so a failure below can't carry the wide tolerance into other
  // tests.
  KyGeContext::gTol = saved;
  EXPECT_NE(said.find("0 walls added."), std::string::npos) << said;
  // Checked as well as the plural form, so that a message that takes "not more than one" for the
  // singular is caught at zero.
  EXPECT_EQ(said.find("1 wall added."), std::string::npos) << said;
  EXPECT_TRUE(walls().empty());
}

// Walls converted in a drawing that has no wall style yet are styled as the
// walls drawn are, and an audit of the drawing finds nothing to mend.
TEST_F(QorWallConvertTest, ConvertedWallsAreStyledAndAuditClean)
{
  add(std::make_unique<KyDbCircle>(KyGePoint3d(0, 0, 0), KyGeVector3d::kZAxis, 2000.0));
  add(std::make_unique<KyDbLine>(KyGePoint3d(0, -3000, 0), KyGePoint3d(5000, -3000, 0)));
  const std::string said = runCommand("-QorWallConvert", {"all", "", "Yes", ""});
  const KyDbObjectIdArray made = walls();
  // Two halves of the circle and the line. The check is fatal so that the style loop below can't
  // pass on an empty list.
  ASSERT_EQ(made.size(), 3u) << said;
  // The styles are read after the command, since the drawing had none of its own before. The
  // converted walls must carry the id of the standard record itself, not a null id that merely
  // displays alike.
  QorDictWallStyle styles(drawing());
  ASSERT_TRUE(styles.isValid());
  for (KyDbObjectId id : made) {
    KyDbOpenGuard<QorDbWall> wall(id, KyDbOpenMode::eForRead);
    EXPECT_EQ(wall->styleId(), styles.getStandardRecordId());
  }
  KyDbAuditInfo audit(false);
  ASSERT_EQ(drawing()->audit(&audit), Kymo::eOk);
  EXPECT_EQ(audit.numErrors(), 0);
}

TEST_F(QorWallConvertTest, StyleAndWidthSetEveryNewWall)
{
  add(bulgedSquare());
  // "?" lists the styles and asks for the name again, which "Brick" answers. That name is unknown,
  // so the command says so and returns to its options, where "Style" must be given a second time.
  // The width given earlier has to survive this detour and reach all four walls.
  const std::string said = runCommand("-QorWallConvert", {"all", "", "No", "Width", "300", "Style",
                                                          "?", "Brick", "Style", "standard", ""});
  EXPECT_NE(said.find("Wall styles of this drawing:"), std::string::npos) << said;
  EXPECT_NE(said.find("\n  Standard "), std::string::npos) << said;
  EXPECT_NE(said.find("There is no wall style \"Brick\"."), std::string::npos) << said;
  const KyDbObjectIdArray made = walls();
  ASSERT_EQ(made.size(), 4u);
  for (KyDbObjectId id : made) {
    KyDbOpenGuard<QorDbWall> wall(id, KyDbOpenMode::eForRead);
    EXPECT_EQ(wall->width(), 300.0);
  }
}

TEST_F(QorWallConvertTest, TheConvertCommandHandsTheNewWallsToThePalette)
{
  add(std::make_unique<KyDbLine>(KyGePoint3d(0, 0, 0), KyGePoint3d(5000, 0, 0)));
  // This form of the command ends after the erase answer, with no width or style options. Instead
  // it leaves the new walls as the current selection, where they can be edited.
  runCommand("QorWallConvert", {"all", "", "No"});
  KyDbObjectIdArray picked;
  kyedGetCurrentSelectionSet(picked);
  // Compares ids and not just the count: the selection must hold the new wall and not the line,
  // which was kept and would also make one.
  EXPECT_EQ(picked, walls());
  EXPECT_EQ(picked.size(), 1u);
}

/// A wall style of the drawing with nothing of its own; its id.
KyDbObjectId addPlainWallStyle(KyDbDatabase* drawing, const char* name)
{
  // Uses non-fatal checks, because the function returns a value and the ASSERT macros can only
  // leave a void function. On failure the id returned may be null, and the tests comparing it then
  // fail too.
  QorDictWallStyle styles(drawing);
  EXPECT_TRUE(styles.isValid());
  KyDbObjectId id;
  EXPECT_EQ(styles.setAt(name, styles.createRecord(), &id), Kymo::eOk);
  return id;
}

// A style name as typed and whether it should move the walls off the standard style.
struct StyleAnswerCase {
  const char* name;
  const char* typed;
  bool changed;
};
// The second row differs from the stored name in every letter's case. The third names the style
// new walls have anyway, so it must be accepted and leave them as they are.
const StyleAnswerCase kStyleAnswerCases[] = {
    {"AsListed", "Brick", true},
    {"InOtherCapitals", "bRICK", true},
    {"TheWallsOwnStyle", "STANDARD", false},
};
class QorWallConvertStyleAnswer : public QorEdifexDocumentTest,
                                  public ::testing::WithParamInterface<StyleAnswerCase> {};

// The name is looked up whatever its capitals; every new wall takes the style.
TEST_P(QorWallConvertStyleAnswer, GivesEveryNewWallTheStyleNamed)
{
  const StyleAnswerCase& c = GetParam();
  // The style has to be in the drawing before the command runs, or "Brick" would be turned down as
  // unknown.
  const KyDbObjectId brick = addPlainWallStyle(drawing(), "Brick");
  add(bulgedSquare());
  const std::string said = runCommand("-QorWallConvert", {"all", "", "No", "Style", c.typed, ""});
  // Checked separately because for "STANDARD" a refused name would leave the walls with the same
  // style as an accepted one.
  EXPECT_EQ(said.find("There is no wall style"), std::string::npos) << said;
  const KyDbObjectIdArray made = walls();
  ASSERT_EQ(made.size(), 4u) << said;
  QorDictWallStyle styles(drawing());
  ASSERT_TRUE(styles.isValid());
  const KyDbObjectId standard = styles.getStandardRecordId();
  for (KyDbObjectId id : made) {
    KyDbOpenGuard<QorDbWall> wall(id, KyDbOpenMode::eForRead);
    EXPECT_EQ(wall->styleId(), c.changed ? brick : standard);
  }
}
INSTANTIATE_TEST_SUITE_P(Cases, QorWallConvertStyleAnswer, ::testing::ValuesIn(kStyleAnswerCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A name for the test and the unit normal that the linework is given.
struct FacingCase {
  const char* name;
  KyGeVector3d normal;
};
// Straight down keeps the plane but flips its facing, which code comparing planes alone would
// overlook; the tilted normal has no zero component.
const FacingCase kFacingCases[] = {
    {"Down", -KyGeVector3d::kZAxis},
    {"Tilted", KyGeVector3d(1, 1, 1).normal()},
};
class QorWallConvertFacing : public QorEdifexDocumentTest,
                             public ::testing::WithParamInterface<FacingCase> {};

// Linework drawn in another plane gives walls standing on that plane.
TEST_P(QorWallConvertFacing, EveryWallTakesTheNormalOfItsLinework)
{
  const KyGeVector3d& normal = GetParam().normal;
  QorDbWall prototype;
  prototype.setDatabaseDefaults(drawing());
  std::unique_ptr<KyDbPolyline> square = bulgedSquare();
  // The polyline's vertices are 2D points in its own plane, so setting the normal turns the whole
  // square to face that way.
  ASSERT_EQ(square->setNormal(normal), Kymo::eOk);
  // A line has no plane of its own. Its direction is taken perpendicular to the normal so that it
  // lies in the plane, and the normal is then set to say which way it faces.
  KyDbLine line(KyGePoint3d::kOrigin, KyGePoint3d::kOrigin + normal.perpVector() * 3000.0);
  ASSERT_EQ(line.setNormal(normal), Kymo::eOk);
  const KyDbArc arc(KyGePoint3d(0, 0, 0), normal, 2000.0, 0.0, std::numbers::pi / 2);
  const std::pair<const char*, const KyDbEntity*> linework[] = {
      {"polyline", square.get()}, {"line", &line}, {"arc", &arc}};
  for (const auto& [kind, entity] : linework) {
    SCOPED_TRACE(kind);
    const auto made = qorWallsFromLinework(*entity, prototype);
    // Without this an empty result would pass, as the loop below would have nothing to check.
    ASSERT_FALSE(made.empty());
    for (const auto& wall : made)
      EXPECT_TRUE(wall->baselineNormal().isEqualTo(normal, KyGeTol(1e-9, 1e-9)));
  }
}
INSTANTIATE_TEST_SUITE_P(Cases, QorWallConvertFacing, ::testing::ValuesIn(kFacingCases),
                         [](const auto& info) { return std::string(info.param.name); });

// On a sheet the walls go where the linework is, not into the model.
TEST_F(QorWallConvertTest, LineworkOnASheetBecomesWallsOnThatSheet)
{
  // Turning tile mode off makes a sheet the current space, so the line is added there. It must
  // come before the line, which would otherwise land in the model.
  drawing()->setTilemode(false);
  add(std::make_unique<KyDbLine>(KyGePoint3d(0, 0, 0), KyGePoint3d(5000, 0, 0)));
  const std::string said = runCommand("-QorWallConvert", {"all", "", "No", ""});
  EXPECT_EQ(walls().size(), 1u) << said;
  KyDbOpenGuard<KyDbBlockTableRecord> model(drawing()->modelSpaceId(), KyDbOpenMode::eForRead);
  ASSERT_TRUE(model);
  // Walks every object in model space and tries to open it as a wall. The guard tests false when
  // that fails, so a single true one means that a wall went into the model.
  for (KyDbIdIterator it = model->newIterator(); !it.done(); it.step())
    EXPECT_FALSE(KyDbOpenGuard<QorDbWall>(it.objectId(), KyDbOpenMode::eForRead)) << said;
}

} // namespace
