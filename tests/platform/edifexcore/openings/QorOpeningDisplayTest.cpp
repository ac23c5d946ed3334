// QorOpeningDisplayTest.cpp - how doors, windows and openings draw in their
// walls: the leaf at its open percentage and the swing mirrored by the flips,
// the window's sash, glass and sill, the outline of each shape, and the
// solids shared by openings alike.
#include "QorOpeningDisplay.h"

#include <cmath>
#include <limits>
#include <numbers>
#include <set>
#include <string>
#include <vector>

#include "FormixBody.h"
#include "KyDbQdfFiler.h"
#include "KyDbSymbolTable.h"
#include "KyGeCircArc2d.h"
#include "QorDbAnchorEntToGridAssembly.h"
#include "QorDbAnchorOpeningBaseToWall.h"
#include "QorDbDispPropsMaterial.h"
#include "QorDbMaterialDef.h"
#include "QorDbProfileDef.h"
#include "QorDbVarsQdfSetup.h"
#include "QorDict.h"
#include "QorDispComp.h"
#include "QorEdifexElements.h"
#include "QorEdifexFields.h"
#include "QorEdifexStyles.h"
#include "QorEdifexTestDrawing.h"
#include "QorGeProfile.h"
#include "QorGeRing.h"
#include "QorGeSegment2d.h"
#include "QorGenericDbObject.h"
#include "QorOverrideMaterial.h"
#include "QorSpaces.h"
#include "QorStreamKymo.h"

namespace {

/// The lines and solids a draw reaches, where the model transform put them.
class QorOpeningDrawRecorder : public QorStreamKymo {
public:
  using QorStreamKymo::QorStreamKymo;
  // Lines handed over one at a time are dropped, so the counts in the tests speak of polylines
  // only.
  void linePrimitive(const KyGePoint3d&, const KyGePoint3d&) override {}
  // The address goes into a set while the calls are counted apart. A solid drawn twice gives one
  // entry in bodies and two in bodyCount, and the tests of sharing live on that difference. The
  // addresses are compared, not followed, so a body need not outlive its draw.
  void body(const Formix::Body& body, const QorStreamColorToPropsMap*) override
  {
    bodies.insert(&body);
    ++bodyCount;
    const QorDbMaterialDef* material = currentMaterial();
    // A null id is stored when no material is in force, so that this list stays in step with
    // bodyColors, index by index.
    bodyMaterials.push_back(material ? material->objectId() : KyDbObjectId());
    bodyColors.push_back(currentColorIndex());
  }
  void polyline(std::uint32_t count, const KyGePoint3d* points, const KyGeVector3d*,
                std::intptr_t) override
  {
    // The points are copied, since the pointer belongs to the caller, and then moved by the
    // stream's current model transform. That has to happen during the call, while the transform of
    // this draw is still the current one.
    polylines.emplace_back(points, points + count);
    for (KyGePoint3d& p : polylines.back())
      p.transformBy(modelTransform());
    markers.push_back(currentSelectionMarker());
  }
  // Only the id is kept, in drawing order. The block's contents are not drawn, so they add nothing
  // to the polylines or the bodies.
  void drawBlock(const KyDbBlockTableRecord* block, const std::vector<const KyDbEntity*>&) override
  {
    blocks.push_back(block->objectId());
  }
  std::set<const Formix::Body*> bodies;
  std::size_t bodyCount = 0;
  /// The material and the colour each body drew with.
  std::vector<KyDbObjectId> bodyMaterials;
  std::vector<std::uint16_t> bodyColors;
  std::vector<std::vector<KyGePoint3d>> polylines;
  /// The selection marker of each polyline.
  std::vector<std::intptr_t> markers;
  std::vector<KyDbObjectId> blocks;
};

// About 636.4. It serves for both directions, along the wall and across it, because sine and
// cosine of 45 degrees are equal.
constexpr double kHalfOpen = 900.0 * std::numbers::sqrt2 / 2.0; // a 900 leaf at 45 degrees
constexpr double kOpeningPropsInf = std::numeric_limits<double>::infinity();

class QorOpeningDisplayTest : public QorEdifexTestDrawing {
protected:
  /// A straight wall 4000 long along X from the origin, 200 wide about its baseline.
  KyDbObjectId addWall()
  {
    auto wall = std::make_unique<QorDbWall>();
    EXPECT_EQ(wall->setLine({0, 0, 0}, {4000, 0, 0}, {0, 0, 1}), Kymo::eOk);
    EXPECT_EQ(wall->setWidth(200), Kymo::eOk);
    // This code puts the baseline in the middle of the wall. The faces then lie at Y -100 and 100,
    // and the expected Y values throughout these tests count on that.
    EXPECT_EQ(wall->setJustification(1), Kymo::eOk);
    KyDbObjectId id;
    EXPECT_EQ(qorAppendToModelSpace(std::move(wall), id, &mDb), Kymo::eOk);
    return id;
  }
  /// The element appended, then anchored in the wall with its start side
  /// `along` from the wall's start, flipped as asked.
  template <class T>
  KyDbObjectId anchorIn(KyDbObjectId wallId, std::unique_ptr<T> element, double along,
                        bool flipX = false, bool flipY = false)
  {
    // The element is appended first because its id is needed to open it again; the unique_ptr is
    // empty after the move. The anchor is finished before setAnchor takes it over, so the element
    // gets its offset and flips in one step.
    KyDbObjectId id;
    EXPECT_EQ(qorAppendToModelSpace(std::move(element), id, &mDb), Kymo::eOk);
    auto anchor = std::make_unique<QorDbAnchorOpeningBaseToWall>();
    EXPECT_EQ(anchor->setCurve(wallId), Kymo::eOk);
    anchor->xAnchor().setOffset(along);
    EXPECT_EQ(anchor->setFlipX(flipX), Kymo::eOk);
    EXPECT_EQ(anchor->setFlipY(flipY), Kymo::eOk);
    KyDbOpenGuard<QorDbOpeningBase> opened(id, KyDbOpenMode::eForWrite);
    EXPECT_EQ(opened->setAnchor(std::move(anchor)), Kymo::eOk);
    return id;
  }
  /// A 900 door in a frame of 50 measured inside, standing open by the percentage.
  std::unique_ptr<QorDbDoor> door(double percent)
  {
    // The width stays at its default of 900. With 50 of frame on each side outside that, the door
    // is 1000 overall: placed at 1200 it ends at 2200, and its inside runs from 1250 to 2150.
    auto made = std::make_unique<QorDbDoor>();
    EXPECT_EQ(made->setFrameWidth(50), Kymo::eOk);
    EXPECT_EQ(made->setOpenPercent(percent), Kymo::eOk);
    return made;
  }
  // The look is returned by value after the opening is closed, so a test may change it (shape,
  // rise, muntins) without touching the drawing. If the opening does not open, the failure is
  // recorded and a default look comes back.
  QorOpeningLook lookOf(KyDbObjectId id)
  {
    KyDbOpenGuard<QorDbOpeningBase> opening(id, KyDbOpenMode::eForRead);
    EXPECT_EQ(opening.status(), Kymo::eOk);
    return opening ? QorOpeningLook::of(*opening) : QorOpeningLook{};
  }
  // Plans are in the opening's own coordinates, X along from its start and Y across. Its ECS takes
  // such a point to the world, where the expected positions of the door tests are given.
  KyGePoint3d inWorld(KyDbObjectId id, const KyGePoint2d& p)
  {
    KyDbOpenGuard<QorDbOpeningBase> opening(id, KyDbOpenMode::eForRead);
    KyGeMatrix3d ecs;
    opening->getEcs(ecs);
    return KyGePoint3d(p.x, p.y, 0).transformBy(ecs);
  }
  /// What the representation of the class draws of the object.
  template <class Rep> void draw(KyDbObjectId id, QorOpeningDrawRecorder& stream)
  {
    KyDbOpenGuard<KyDbEntity> object(id, KyDbOpenMode::eForRead);
    EXPECT_EQ(object.status(), Kymo::eOk);
    // The representation is made on the spot, not opened from the drawing as in drawWithProps, so
    // properties stored in the drawing play no part. The push and the pop have to stay in pairs
    // round the draw.
    Rep rep;
    stream.pushObject(object.get());
    EXPECT_EQ(rep.draw(&stream), 1);
    stream.popObject();
  }
  /// The drawing's facet deviation.
  void setDeviation(double deviation)
  {
    // A plain pointer and not a guard, so close must be called by hand once it is not null. The
    // ASSERT leaves only this helper; the calling test goes on.
    QorDbVarsQdfSetup* setUp = QorDbVarsQdfSetup::openForDatabase(KyDbOpenMode::eForWrite, &mDb);
    ASSERT_NE(setUp, nullptr);
    EXPECT_EQ(setUp->setFacetDev(deviation), Kymo::eOk);
    setUp->close();
  }
  KyDbObjectId addProfile(const char* name, const std::vector<KyGePoint2d>& outline)
  {
    // The outline may be in any units: tests pass shapes of 2 x 2 and the opening fits them to its
    // own width and height. The dictionary takes the definition over and writes the new id.
    QorGeProfile shape;
    EXPECT_EQ(shape.addRing(std::make_unique<QorGeRing>(outline)), Kymo::eOk);
    auto definition = std::make_unique<QorDbProfileDef>();
    EXPECT_EQ(definition->setProfile(shape, false, {0, 0}), Kymo::eOk);
    QorDictProfileDef profiles(&mDb);
    EXPECT_TRUE(profiles.isValid());
    KyDbObjectId id;
    EXPECT_EQ(profiles.setAt(name, std::move(definition), &id), Kymo::eOk);
    return id;
  }
};

// The door's plan: its hinge and the open leaf's tip in the world, for the
// flips of its anchor and its open percentage. The wall runs along X with
// its faces 100 either side of its baseline; the door stands from 1200 to
// 2200, its leaf hinged 65 from the baseline (half the stop, then the
// leaf's 45) at the inside of the frame.
struct DoorPlanCase {
  const char* name;
  bool flipX, flipY;
  double percent;
  KyGePoint2d hinge, tip;
};
// The numbers follow from the door standing at 1200: the hinge is at 1200 + 50 = 1250 and the shut
// tip at 1250 + 900 = 2150. Wide open the tip is straight above the hinge at 65 + 900 = 965. The X
// flip mirrors the door between its jambs, so 1250 becomes 2150, and the Y flip turns 65 into -65.
const DoorPlanCase kDoorPlanCases[] = {
    {"Shut", false, false, 0, {1250, 65}, {2150, 65}},
    {"HalfOpenIsAt45Degrees", false, false, 50, {1250, 65}, {1250 + kHalfOpen, 65 + kHalfOpen}},
    {"WideOpenIsARightAngle", false, false, 100, {1250, 65}, {1250, 965}},
    {"XFlipTakesTheHingeToTheOtherJamb",
     true,
     false,
     50,
     {2150, 65},
     {2150 - kHalfOpen, 65 + kHalfOpen}},
    {"YFlipSwingsToTheOtherSide",
     false,
     true,
     50,
     {1250, -65},
     {1250 + kHalfOpen, -65 - kHalfOpen}},
    {"BothFlipsWideOpen", true, true, 100, {2150, -65}, {2150, -965}},
    {"BothFlipsShut", true, true, 0, {2150, -65}, {1250, -65}},
};

class QorDoorPlanTest : public QorOpeningDisplayTest,
                        public ::testing::WithParamInterface<DoorPlanCase> {};

TEST_P(QorDoorPlanTest, TheLeafTurnsFromItsHingeByThePercentageAndTheFlipsMirrorIt)
{
  const DoorPlanCase& c = GetParam();
  const KyDbObjectId id = anchorIn(addWall(), door(c.percent), 1200, c.flipX, c.flipY);
  const QorOpeningPlan plan = qorOpeningPlan(lookOf(id));
  ASSERT_EQ(plan.leaves.size(), 1u);
  const std::vector<KyGePoint2d>& leaf = plan.leaves[0];
  ASSERT_EQ(leaf.size(), 4u);
  // The order of a leaf's four corners matters to the tests here: corner 3 is at the hinge and
  // corner 2 is the tip along the same face.
  const KyGePoint3d hinge = inWorld(id, leaf[3]), tip = inWorld(id, leaf[2]);
  EXPECT_NEAR(hinge.x, c.hinge.x, 1e-6);
  EXPECT_NEAR(hinge.y, c.hinge.y, 1e-6);
  EXPECT_NEAR(tip.x, c.tip.x, 1e-6);
  EXPECT_NEAR(tip.y, c.tip.y, 1e-6);
  // Nothing is left to check for a shut door, and front() on the missing swing would be undefined.
  if (c.percent == 0) {
    EXPECT_TRUE(plan.swings.empty()) << "a shut door draws no swing";
    return;
  }
  ASSERT_EQ(plan.swings.size(), 1u);
  // The swing runs from the shut leaf's tip, a leaf's length from the hinge,
  // to the open tip.
  const KyGePoint3d from = inWorld(id, plan.swings[0].front());
  const KyGePoint3d to = inWorld(id, plan.swings[0].back());
  // The start of the swing is fixed by two facts: it is a leaf's length of 900 from the hinge, and
  // it is level with the hinge across the wall, as the shut leaf's tip is.
  EXPECT_NEAR(from.distanceTo(hinge), 900, 1e-6);
  EXPECT_NEAR(from.y, c.hinge.y, 1e-6);
  EXPECT_NEAR(to.x, c.tip.x, 1e-6);
  EXPECT_NEAR(to.y, c.tip.y, 1e-6);
  // The swing is a chain of chords whose points lie on the circle, so each of them must be 900
  // from the hinge.
  for (const KyGePoint2d& p : plan.swings[0])
    EXPECT_NEAR(inWorld(id, p).distanceTo(hinge), 900, 1e-6) << "the swing is an arc";
}
INSTANTIATE_TEST_SUITE_P(Cases, QorDoorPlanTest, ::testing::ValuesIn(kDoorPlanCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorOpeningDisplayTest, ADoorsPlanDrawsInsideItsGapWithItsFrameStopsAndThresholds)
{
  const KyDbObjectId id = anchorIn(addWall(), door(100), 1200);
  const QorOpeningPlan plan = qorOpeningPlan(lookOf(id));
  EXPECT_EQ(plan.frames.size(), 2u);
  EXPECT_EQ(plan.stops.size(), 2u);
  ASSERT_EQ(plan.thresholds.size(), 2u);
  // Thresholds of no length lie on the wall's faces across the inside.
  for (const auto& threshold : plan.thresholds) {
    ASSERT_EQ(threshold.size(), 2u);
    // Wherever a threshold lies, its Y is -100 or 100, the two faces, and it runs 900 along, the
    // inside of the frame and not the 1000 overall.
    EXPECT_NEAR(std::abs(threshold[0].y), 100, 1e-9);
    EXPECT_NEAR(threshold[1].x - threshold[0].x, 900, 1e-9);
  }
  QorOpeningDrawRecorder drawn(&mDb);
  draw<QorDbDispRepDoorPlan>(id, drawn);
  // Two jambs, two stops, the leaf, the swing of the open leaf and two thresholds: eight in all.
  EXPECT_EQ(drawn.polylines.size(), 2u + 2u + 1u + 1u + 2u);
  // Each part carries its component's marker, so that a pick names it.
  const std::vector<std::intptr_t> markers = {
      kQorOpeningPartFrame + 1,     kQorOpeningPartFrame + 1,    kQorOpeningPartStop + 1,
      kQorOpeningPartStop + 1,      kQorOpeningPartLeaf + 1,     kQorOpeningPartSwing + 1,
      kQorOpeningPartThreshold + 1, kQorOpeningPartThreshold + 1};
  EXPECT_EQ(drawn.markers, markers);
  // Only X is checked. Across the wall the open leaf and its swing reach out to 965, far past the
  // face.
  for (const auto& line : drawn.polylines)
    for (const KyGePoint3d& p : line) {
      EXPECT_GE(p.x, 1200 - 1e-6);
      EXPECT_LE(p.x, 2200 + 1e-6);
    }
}

TEST_F(QorOpeningDisplayTest, AnUnevenPairHingesALeafAtEachJambMeetingAtTheLeafWidth)
{
  auto pair = door(0);
  ASSERT_EQ(pair->setLeaf(300), Kymo::eOk);
  const KyDbObjectId id = anchorIn(addWall(), std::move(pair), 1200);
  const QorOpeningPlan plan = qorOpeningPlan(lookOf(id));
  ASSERT_EQ(plan.leaves.size(), 2u);
  // The leaf width of 300 goes to the first leaf, from 50 to 350. The second takes the other 600
  // of the inside and hinges at 950, so both tips are at 350. Its corner 3 is still the hinge,
  // which puts it at the larger X.
  EXPECT_NEAR(plan.leaves[0][3].x, 50, 1e-9) << "the first leaf hinges at the start jamb";
  EXPECT_NEAR(plan.leaves[0][2].x, 350, 1e-9);
  EXPECT_NEAR(plan.leaves[1][3].x, 950, 1e-9) << "the second at the end jamb";
  EXPECT_NEAR(plan.leaves[1][2].x, 350, 1e-9);
}

// A shut 900 door of the style "Framed" (a frame of 50): the frame it draws
// is the one its overall width counts, so the leaf fills the gap's inside;
// a frame width below 0 draws the style's inside the width.
struct DoorFrameCase {
  const char* name;
  // The door's own frame width: 0 for none, below 0 for the frame of its style.
  double ownFrame;
  bool measuredOutside;
  // All three are along the wall in the door's own coordinates; overall is the width with its
  // frame.
  double overall, leafStart, leafLength;
};
// A frame of 40 outside the width gives 900 + 2 x 40 = 980 overall and leaves the leaf its 900.
// Measured to the outside, the overall stays 900 and the leaf gets 900 - 80 = 820. The style's 50
// counts inside the width whichever way the door is measured: 900 overall, 800 for the leaf.
const DoorFrameCase kDoorFrameCases[] = {
    {"NoFrameOfItsOwnDrawsNoneOfTheStyles", 0, false, 900, 0, 900},
    {"ItsOwnFrameStandsOutsideTheWidth", 40, false, 980, 40, 900},
    {"MeasuredOutsideItsFrameStandsInside", 40, true, 900, 40, 820},
    {"BelowZeroTheStylesStandsInside", -1, false, 900, 50, 800},
    {"BelowZeroMeasuredOutsideTheStylesStandsInside", -1, true, 900, 50, 800},
};

class QorDoorFrameTest : public QorOpeningDisplayTest,
                         public ::testing::WithParamInterface<DoorFrameCase> {};

TEST_P(QorDoorFrameTest, TheLeafAndJambsFollowTheFrameTheOverallWidthCounts)
{
  const DoorFrameCase& c = GetParam();
  auto style = std::make_unique<QorDbDoorStyle>();
  // 50 differs from the doors' own 40, so taking the frame from the wrong place shows in the
  // numbers.
  ASSERT_EQ(style->setFrameWidth(50), Kymo::eOk);
  QorDictDoorStyle styles(&mDb);
  ASSERT_TRUE(styles.isValid());
  KyDbObjectId styleId;
  ASSERT_EQ(styles.setAt("Framed", std::move(style), &styleId), Kymo::eOk);
  auto made = std::make_unique<QorDbDoor>();
  ASSERT_EQ(made->setStyleId(styleId), Kymo::eOk);
  ASSERT_EQ(made->setWidth(900), Kymo::eOk);
  ASSERT_EQ(made->setFrameWidth(c.ownFrame), Kymo::eOk);
  ASSERT_EQ(made->setMeasureToOutside(c.measuredOutside), Kymo::eOk);
  const QorOpeningLook look = lookOf(anchorIn(addWall(), std::move(made), 1200));
  // The look's width is the overall one, not the width property of 900 that was set.
  EXPECT_NEAR(look.width, c.overall, 1e-9);
  const QorOpeningPlan plan = qorOpeningPlan(look);
  ASSERT_EQ(plan.leaves.size(), 1u);
  EXPECT_NEAR(plan.leaves[0][3].x, c.leafStart, 1e-9) << "the hinge at the inside of the jamb";
  EXPECT_NEAR(plan.leaves[0][2].x - plan.leaves[0][3].x, c.leafLength, 1e-9);
  // Without a frame there are no jambs, and the checks below would index into an empty list.
  if (c.ownFrame == 0) {
    EXPECT_TRUE(plan.frames.empty());
    return;
  }
  // The width of the jambs expected: the style's 50 for a value below 0, else the door's own.
  const double drawn = c.ownFrame < 0 ? 50 : c.ownFrame;
  ASSERT_EQ(plan.frames.size(), 2u);
  EXPECT_NEAR(plan.frames[0][0].x, 0, 1e-9);
  EXPECT_NEAR(plan.frames[0][1].x, drawn, 1e-9);
  EXPECT_NEAR(plan.frames[1][0].x, c.overall - drawn, 1e-9);
  EXPECT_NEAR(plan.frames[1][1].x, c.overall, 1e-9);
}
INSTANTIATE_TEST_SUITE_P(Cases, QorDoorFrameTest, ::testing::ValuesIn(kDoorFrameCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorOpeningDisplayTest, AWindowsPlanHasItsFrameSashGlassAndTheSillOutside)
{
  // The default window is 1000 wide, so with its frame it is 1100 overall. The sash runs from 50
  // to 1050, and the sill goes 50 past both ends, from -50 to 1150, and 50 out from the face at
  // -100.
  auto window = std::make_unique<QorDbWindow>();
  ASSERT_EQ(window->setFrameWidth(50), Kymo::eOk);
  const KyDbObjectId id = anchorIn(addWall(), std::move(window), 1000);
  const QorOpeningPlan plan = qorOpeningPlan(lookOf(id));
  EXPECT_EQ(plan.frames.size(), 2u);
  ASSERT_EQ(plan.leaves.size(), 1u);
  ASSERT_EQ(plan.glass.size(), 1u);
  EXPECT_TRUE(plan.swings.empty()) << "a shut sash";
  // The sash fills the frame's inside, its glass along its middle.
  EXPECT_NEAR(plan.leaves[0][0].x, 50, 1e-9);
  EXPECT_NEAR(plan.leaves[0][1].x, 1050, 1e-9);
  EXPECT_NEAR(plan.glass[0][0].y, 0, 1e-9);
  EXPECT_NEAR(plan.glass[0][1].x - plan.glass[0][0].x, 1000, 1e-9);
  // The sill lies outside the face opposite the swing side, past both jambs.
  ASSERT_EQ(plan.sills.size(), 1u);
  const std::vector<KyGePoint2d>& sill = plan.sills[0];
  EXPECT_NEAR(sill[0].x, -50, 1e-9);
  EXPECT_NEAR(sill[1].x, 1150, 1e-9);
  EXPECT_NEAR(sill[0].y, -150, 1e-9);
  EXPECT_NEAR(sill[2].y, -100, 1e-9);
}

TEST_F(QorOpeningDisplayTest, AnOpeningsPlanIsItsOutlineAcrossTheWall)
{
  const KyDbObjectId id = anchorIn(addWall(), std::make_unique<QorDbOpening>(), 500);
  QorOpeningDrawRecorder drawn(&mDb);
  draw<QorDbDispRepOpeningPlan>(id, drawn);
  ASSERT_EQ(drawn.polylines.size(), 1u);
  const std::vector<KyGePoint3d>& outline = drawn.polylines[0];
  // The first point is repeated at the end to close the rectangle, so index 2 is the corner across
  // from index 0.
  ASSERT_EQ(outline.size(), 5u) << "closed";
  EXPECT_TRUE(outline[0].isEqualTo({500, -100, 0}));
  EXPECT_TRUE(outline[2].isEqualTo({1500, 100, 0}));
}

// The model.

TEST_F(QorOpeningDisplayTest, TheModelsLeafTurnsAsThePlansDoes)
{
  for (double percent : {0.0, 50.0, 100.0}) {
    SCOPED_TRACE(percent);
    const QorOpeningLook look = lookOf(anchorIn(addWall(), door(percent), 1200));
    // The solid is made shut and the placement turns it. That is what lets doors open by different
    // amounts use the same solid.
    const std::vector<QorOpeningModelPiece> pieces = qorOpeningModel(look);
    ASSERT_EQ(pieces.size(), 2u) << "frame and leaf";
    EXPECT_EQ(pieces[0].part, QorOpeningModelPiece::kFrame);
    ASSERT_EQ(pieces[1].part, QorOpeningModelPiece::kLeaf);
    const KyGePoint2d tip = qorOpeningPlan(look).leaves[0][2];
    // The shut leaf's far corner on its swing-side face, turned.
    const KyGePoint3d corner = KyGePoint3d(950, 65, 0).transformBy(pieces[1].placement);
    EXPECT_NEAR(corner.x, tip.x, 1e-6);
    EXPECT_NEAR(corner.y, tip.y, 1e-6);
  }
}

TEST_F(QorOpeningDisplayTest, TheFrameLeafAndGlassHoldTheirVolume)
{
  auto window = std::make_unique<QorDbWindow>();
  ASSERT_EQ(window->setFrameWidth(50), Kymo::eOk);
  const QorOpeningLook look = lookOf(anchorIn(addWall(), std::move(window), 1000));
  const std::vector<QorOpeningModelPiece> pieces = qorOpeningModel(look);
  // The order is frame, sash, glass. The window inside its frame is 1000 x 1200, its default size,
  // and the frame goes round the foot as well, hence 1300 high. The volumes come to 46000000,
  // 12600000 and 5940000.
  ASSERT_EQ(pieces.size(), 3u);
  // 1100 x 1300 overall, a frame of 50 all round across the wall's 200.
  EXPECT_NEAR(pieces[0].body->volume(), (1100.0 * 1300 - 1000.0 * 1200) * 200, 1e-3);
  // The sash of 50 by 60 deep round glass of 900 x 1100 x 6.
  EXPECT_NEAR(pieces[1].body->volume(), (1000.0 * 1200 - 900.0 * 1100) * 60, 1e-3);
  EXPECT_NEAR(pieces[2].body->volume(), 900.0 * 1100 * 6, 1e-3);
}

TEST_F(QorOpeningDisplayTest, OpeningsAlikeShareTheirSolidsAndAnotherSizeGetsItsOwn)
{
  const KyDbObjectId wall = addWall();
  const KyDbObjectId first = anchorIn(wall, door(50), 200);
  const KyDbObjectId second = anchorIn(wall, door(50), 1500);
  auto wider = door(50);
  // 1000 wide makes this door 1100 overall. From 2800 it ends at 3900, still within the wall of
  // 4000.
  ASSERT_EQ(wider->setWidth(1000), Kymo::eOk);
  const KyDbObjectId third = anchorIn(wall, std::move(wider), 2800);
  QorOpeningDrawRecorder a(&mDb);
  draw<QorDbDispRepDoorModel>(first, a);
  QorOpeningDrawRecorder b(&mDb);
  draw<QorDbDispRepDoorModel>(second, b);
  QorOpeningDrawRecorder c(&mDb);
  draw<QorDbDispRepDoorModel>(third, c);
  EXPECT_EQ(a.bodyCount, 2u);
  // The sets hold addresses, so equal sets mean the same objects. The doors stand in different
  // places, which means that the place must come from the transform and not be built into the
  // solid.
  EXPECT_EQ(a.bodies, b.bodies) << "the same solids, not copies";
  for (const Formix::Body* body : c.bodies)
    EXPECT_EQ(a.bodies.count(body), 0u);
}

// Two arched doors alike but for one size: the solids that size shapes are
// each made for their own door, and a solid it leaves alone stays shared.
struct DoorSolidKeyCase {
  const char* name;
  // Changes one size in a copy of the look; the door in the drawing stays as it is.
  void (*change)(QorOpeningLook&);
  bool frameShared, leafShared;
};
// The solids are found again by the sizes that shape them, so a size left out of that would hand a
// door the solid of another. The look's width is the overall one, so a frame 10 wider takes 20 off
// the leaf, and the frame width changes both solids. The leaf's thickness does not reach the
// frame.
const DoorSolidKeyCase kDoorSolidKeyCases[] = {
    {"Height", [](QorOpeningLook& l) { l.height += 100; }, false, false},
    {"Rise", [](QorOpeningLook& l) { l.rise += 100; }, false, false},
    {"FrameWidth", [](QorOpeningLook& l) { l.frameWidth += 10; }, false, false},
    // The frame stands about the wall's middle, so a shallower one leaves
    // the leaf where it was.
    {"FrameDepth", [](QorOpeningLook& l) { l.frameDepth = 150; }, false, true},
    {"LeafThickness", [](QorOpeningLook& l) { l.leafThickness += 5; }, true, false},
    // Another drawing's facet settings cut the curves otherwise.
    {"FacetDeviation", [](QorOpeningLook& l) { l.facetDeviation += 1; }, false, false},
    {"MaxFacetsOnCircle", [](QorOpeningLook& l) { l.maxFacets = 100; }, false, false},
};

class QorDoorSolidKeyTest : public QorOpeningDisplayTest,
                            public ::testing::WithParamInterface<DoorSolidKeyCase> {
protected:
  static const Formix::Body* solidOf(const std::vector<QorOpeningModelPiece>& pieces, int part)
  {
    // A plain pointer into the list, good only while the list is kept; null if the door has no
    // such part.
    for (const QorOpeningModelPiece& piece : pieces)
      if (piece.part == part)
        return piece.body.get();
    return nullptr;
  }
};

TEST_P(QorDoorSolidKeyTest, ASizeThatShapesASolidGetsItsOwn)
{
  const DoorSolidKeyCase& c = GetParam();
  QorOpeningLook first = lookOf(anchorIn(addWall(), door(0), 1200));
  // Set on the look only. An arch makes the rise and the facet settings count, since a rectangle
  // has no curve to cut.
  first.shapeCode = QorOpeningShape::kArch;
  first.rise = 300;
  QorOpeningLook second = first;
  c.change(second);
  // Both lists are kept until the comparison is done. While they hold their solids, a new one
  // cannot turn up at an old address and pass for shared.
  const std::vector<QorOpeningModelPiece> a = qorOpeningModel(first);
  const std::vector<QorOpeningModelPiece> b = qorOpeningModel(second);
  for (int part : {QorOpeningModelPiece::kFrame, QorOpeningModelPiece::kLeaf}) {
    SCOPED_TRACE(part == QorOpeningModelPiece::kFrame ? "frame" : "leaf");
    const Formix::Body* mine = solidOf(a, part);
    const Formix::Body* theirs = solidOf(b, part);
    ASSERT_NE(mine, nullptr);
    ASSERT_NE(theirs, nullptr);
    const bool shared = part == QorOpeningModelPiece::kFrame ? c.frameShared : c.leafShared;
    EXPECT_EQ(mine == theirs, shared);
  }
}
INSTANTIATE_TEST_SUITE_P(Cases, QorDoorSolidKeyTest, ::testing::ValuesIn(kDoorSolidKeyCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Each shape's outline as a plain opening draws it on the wall's faces: its
// area, and the points round it (curves in chords of at most 10 degrees).
struct OpeningOutlineCase {
  const char* name;
  int code;
  double width, height, rise;
  // Without the repeated closing point, which the test adds.
  std::size_t points;
  // 0 means the area is not checked, as for the Gothic arch.
  double area;
};
// The counts follow from chords of 10 degrees. A full turn has 36 points, a half turn 18 chords
// and so 19 points, and a quarter 10 points and its corner, 11. The oval has two half turns, 38.
// The arch has 19 points and the two corners at its foot, 21; its area is a rectangle up to 1500 -
// 300 = 1200 with half an ellipse on top. Without a rise it falls back to four corners.
const OpeningOutlineCase kOpeningOutlineCases[] = {
    {"Rectangular", 0, 1000, 2000, 0, 4, 1000.0 * 2000},
    {"Round", 1, 1000, 600, 0, 36, std::numbers::pi * 500 * 300},
    {"HalfRound", 2, 1000, 500, 0, 19, std::numbers::pi * 500 * 500 / 2},
    {"QuarterRound", 3, 800, 600, 0, 11, std::numbers::pi * 800 * 600 / 4},
    {"Oval", 4, 1000, 400, 0, 38, 600.0 * 400 + std::numbers::pi * 200 * 200},
    {"Arch", 5, 1000, 1500, 300, 21, 1000.0 * 1200 + std::numbers::pi * 500 * 300 / 2},
    {"ArchWithoutRiseIsFlat", 5, 1000, 1500, 0, 4, 1000.0 * 1500},
    {"GothicArch", 6, 1000, 1500, 500, 21, 0},
    {"IsoscelesTriangle", 7, 1000, 600, 0, 3, 300000},
    {"RightTriangle", 8, 1000, 600, 0, 3, 300000},
    {"PeakPentagon", 9, 1000, 1500, 500, 5, 1000.0 * 1000 + 1000.0 * 500 / 2},
    {"Octagon", 10, 1000, 1000, 0, 8, 1000.0 * 1000 * 2 * (std::numbers::sqrt2 - 1)},
    {"Hexagon", 11, 1000, 800, 0, 6, 1000.0 * 800 * 0.75},
    {"Trapezoid", 12, 1000, 1500, 500, 4, 1000.0 * 1000 + 1000.0 * 500 / 2},
    // The profile, an L of 2 x 2 less a 1 x 1 corner, fitted to the sizes.
    {"CustomProfile", 13, 1000, 2000, 0, 6, 1000.0 * 2000 * 3 / 4},
};

double outlineArea(const std::vector<KyGePoint3d>& outline)
{
  // The shoelace formula in X and Z, because the wall runs along X and the outline stands upright.
  // It sums over neighbouring points only, so it needs the closing point to be there. The sign
  // depends on the direction of the outline and is dropped at the end.
  double twice = 0.0;
  for (std::size_t i = 0; i + 1 < outline.size(); ++i)
    twice += outline[i].x * outline[i + 1].z - outline[i + 1].x * outline[i].z;
  return std::abs(twice) / 2.0;
}

class QorOpeningOutlineTest : public QorOpeningDisplayTest,
                              public ::testing::WithParamInterface<OpeningOutlineCase> {};

TEST_P(QorOpeningOutlineTest, EachShapeDrawsItsOutlineOnBothFaces)
{
  const OpeningOutlineCase& c = GetParam();
  auto opening = std::make_unique<QorDbOpening>();
  // A custom opening gets its shape through the profile alone; the other codes are set directly.
  if (c.code == QorOpeningShape::kCustom)
    ASSERT_EQ(
        opening->setProfileId(addProfile("L", {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}})),
        Kymo::eOk);
  else
    ASSERT_EQ(opening->setShapeCode(c.code), Kymo::eOk);
  // The width and the height go in before the rise, so the rise is judged against the size it
  // belongs to.
  ASSERT_EQ(opening->setWidth(c.width), Kymo::eOk);
  ASSERT_EQ(opening->setHeight(c.height), Kymo::eOk);
  ASSERT_EQ(opening->setRise(c.rise), Kymo::eOk);
  const KyDbObjectId id = anchorIn(addWall(), std::move(opening), 0);
  QorOpeningDrawRecorder drawn(&mDb);
  draw<QorDbDispRepOpeningModel>(id, drawn);
  EXPECT_EQ(drawn.bodyCount, 0u) << "a plain opening has no solids";
  // One outline for each face of the wall.
  ASSERT_EQ(drawn.polylines.size(), 2u);
  for (const std::vector<KyGePoint3d>& outline : drawn.polylines) {
    EXPECT_EQ(outline.size(), c.points + 1) << "closed";
    EXPECT_NEAR(std::abs(outline.front().y), 100, 1e-9) << "on a face of the wall";
    if (c.area > 0) {
      // Chords cut off a little of a curve's area: with 10 degrees each, a full circle loses about
      // 0.5 percent, so 1 percent lets the right shapes pass.
      EXPECT_NEAR(outlineArea(outline), c.area, c.area * 0.01);
    }
  }
}
INSTANTIATE_TEST_SUITE_P(Shapes, QorOpeningOutlineTest, ::testing::ValuesIn(kOpeningOutlineCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(QorOpeningModel, SizesThatMakeNoOutlineDrawNothing)
{
  // NaN has a turn of its own because it compares false with each number, so a check such as width
  // <= 0 lets it through.
  for (double width : {0.0, -10.0, kNaN}) {
    SCOPED_TRACE(width);
    QorOpeningLook look;
    look.width = width;
    const QorOpeningPlan plan = qorOpeningPlan(look);
    EXPECT_TRUE(plan.frames.empty() && plan.leaves.empty() && plan.thresholds.empty());
    EXPECT_TRUE(qorOpeningModel(look).empty());
    // The outlines belong to a plain opening, so the kind is changed before they are asked for.
    look.kind = QorOpeningDrawKind::kOpening;
    EXPECT_TRUE(qorOpeningModelOutlines(look).empty());
  }
  // A custom shape whose profile spans no area.
  QorOpeningLook flat;
  flat.kind = QorOpeningDrawKind::kOpening;
  flat.shapeCode = QorOpeningShape::kCustom;
  // Three points in a line: enough points for a ring, but no area to fit to a width and height.
  flat.profile = {{0, 0}, {1, 0}, {2, 0}};
  EXPECT_TRUE(qorOpeningModelOutlines(flat).empty());
}

TEST(QorOpeningModel, ACustomShapeWithoutAProfileDrawsNothing)
{
  for (QorOpeningDrawKind kind :
       {QorOpeningDrawKind::kDoor, QorOpeningDrawKind::kWindow, QorOpeningDrawKind::kOpening}) {
    SCOPED_TRACE(int(kind));
    QorOpeningLook look;
    look.kind = kind;
    look.frameWidth = 50;
    // The profile list is left empty. The shape must not fall back to a rectangle for any of the
    // three kinds.
    look.shapeCode = QorOpeningShape::kCustom;
    EXPECT_TRUE(qorOpeningModel(look).empty());
    EXPECT_TRUE(qorOpeningModelOutlines(look).empty());
  }
}

TEST(QorOpeningModel, ASolidIsMadeOnceForItsSizesAndKeptInTheStore)
{
  QorOpeningLook look;
  // The store is shared by the tests of one run, so the count of solids made rises by 2 only if no
  // other test has drawn this size before.
  look.width = 913.25; // a size no other test draws
  look.frameWidth = 50;
  // Counted as made, not as held: a store another test filled holds no more.
  const std::size_t before = qorOpeningSolidsMade();
  const std::vector<QorOpeningModelPiece> pieces = qorOpeningModel(look);
  ASSERT_EQ(pieces.size(), 2u) << "frame and leaf";
  EXPECT_EQ(qorOpeningSolidsMade(), before + 2);
  // The same pointer, so the second call found the leaf again instead of building an equal one.
  EXPECT_EQ(qorOpeningModel(look)[1].body, pieces[1].body);
  EXPECT_EQ(qorOpeningSolidsMade(), before + 2) << "drawn again, made no more";
}

TEST(QorOpeningModel, APlainOpeningAndASashTooSmallForItsFrameMakeNoSolids)
{
  QorOpeningLook look;
  look.kind = QorOpeningDrawKind::kOpening;
  EXPECT_TRUE(qorOpeningModel(look).empty());
  look.kind = QorOpeningDrawKind::kWindow;
  // A width of 120 less two frames of 50 leaves 20 inside, and a sash border of 50 on each side
  // would need 100. There is no room for glass, so two pieces are left, not three.
  look.width = 120;
  look.frameWidth = 50;
  look.sashWidth = 50;
  const std::vector<QorOpeningModelPiece> pieces = qorOpeningModel(look);
  ASSERT_EQ(pieces.size(), 2u) << "the frame and the sash round no glass";
  EXPECT_EQ(pieces[0].part, QorOpeningModelPiece::kFrame);
  EXPECT_EQ(pieces[1].part, QorOpeningModelPiece::kSash);
}

// Display properties.

class QorOpeningDispPropsTest : public QorOpeningDisplayTest {
protected:
  template <class Rep> KyDbObjectId addRep(const char* key)
  {
    // The representation is filed under the key it is looked up by. Tests open its properties
    // right after this call, so it must have them from the moment it is in the dictionary.
    QorDict reps("QOR_DISP_REPS", QorDbDispRep::desc(), nullptr, false, &mDb);
    EXPECT_TRUE(reps.isValid());
    KyDbObjectId id;
    EXPECT_EQ(reps.setAt(key, std::make_unique<Rep>(), &id), Kymo::eOk);
    return id;
  }
  KyDbObjectId propsOf(KyDbObjectId repId)
  {
    KyDbOpenGuard<QorDbDispRep> rep(repId, KyDbOpenMode::eForRead);
    EXPECT_EQ(rep.status(), Kymo::eOk);
    return rep ? rep->dispPropsId() : KyDbObjectId();
  }
  KyDbObjectId addBlock(const char* name)
  {
    // The table is open for write only inside this helper. The block stays empty, as the tests
    // look at its id and not at what it would draw.
    KyDbOpenGuard<KyDbBlockTable> blocks(mDb.blockTableId(), KyDbOpenMode::eForWrite);
    auto block = std::make_unique<KyDbBlockTableRecord>();
    block->setName(name);
    KyDbObjectId id;
    EXPECT_EQ(blocks->add(std::move(block), id), Kymo::eOk);
    return id;
  }
  /// Saves the drawing as .qdf and as DXF under the name and hands `check`,
  /// for each drawing read back, the id there of an id here.
  template <class Check> void readBackInBothFormats(const std::string& name, Check check)
  {
    for (const char* suffix : {".qdf", ".dxf"}) {
      SCOPED_TRACE(suffix);
      const std::string file = path(name + suffix);
      const bool dxf = file.ends_with(".dxf");
      ASSERT_EQ(dxf ? mDb.dxfOut(file) : mDb.saveAs(file), Kymo::eOk);
      KyDbDatabase read(false);
      ASSERT_EQ(dxf ? read.readDxfFile(file) : read.readQdfFile(file), Kymo::eOk)
          << read.lastFileMessage();
      check([&](KyDbObjectId id) {
        // An id belongs to one database, while the handle is saved with the object, so the handle
        // is the way from an object here to its copy there. The function given to check refers to
        // the drawing just read and must not be kept after the call.
        KyDbObjectId found;
        EXPECT_EQ(read.getKyDbObjectId(found, id.handle()), Kymo::eOk);
        return found;
      });
    }
  }
  /// What the representation draws of the object with its display properties.
  void drawWithProps(KyDbObjectId repId, KyDbObjectId id, QorOpeningDrawRecorder& stream)
  {
    // Both objects are opened for read and the representation reads its stored properties. Tests
    // that change those properties do so in a block of their own, so that the write guard is
    // closed before this runs.
    KyDbOpenGuard<KyDbEntity> object(id, KyDbOpenMode::eForRead);
    KyDbOpenGuard<QorDbDispRep> rep(repId, KyDbOpenMode::eForRead);
    ASSERT_TRUE(object && rep);
    stream.pushObject(object.get());
    EXPECT_EQ(rep->draw(&stream), 1);
    stream.popObject();
  }
};

/// A block of bars two up and one across, 30 wide and 25 deep.
QorMuntinsBlock twoByOneMuntins(const char* name)
{
  QorMuntinsBlock block;
  block.name = name;
  block.count1 = 2;
  block.count2 = 1;
  block.distance1 = 30;
  block.distance2 = 25;
  block.windowPattern = 3;
  block.switch2 = 1;
  return block;
}

TEST_F(QorOpeningDispPropsTest, PropertiesOfEveryKindAreEqualAfterBothFormats)
{
  const KyDbObjectId doorPlan = propsOf(addRep<QorDbDispRepDoorPlan>("QorDbDispRepDoorPlan"));
  const KyDbObjectId sillPlan = propsOf(addRep<QorDbDispRepWindowPlan>("QorDbDispRepWindowPlan"));
  const KyDbObjectId windowModel =
      propsOf(addRep<QorDbDispRepWindowModel>("QorDbDispRepWindowModel"));
  const KyDbObjectId block = addBlock("LEAF");
  {
    KyDbOpenGuard<QorDbDispPropsOpening> door(doorPlan, KyDbOpenMode::eForWrite);
    ASSERT_EQ(door->setHatchType(kQorOpeningHatchAlong), Kymo::eOk);
    ASSERT_EQ(door->setOpenPercentOverride(true, 30), Kymo::eOk);
    ASSERT_EQ(door->setThresholdLengths(40, 15), Kymo::eOk);
    // A record of the leaf is added and then another appended, so the list holds two for one
    // component and the round trip has to keep both, in order.
    ASSERT_EQ(door->addCustomBlock(kQorOpeningPartLeaf, block), Kymo::eOk);
    ASSERT_EQ(door->appendCustomBlock(kQorOpeningPartLeaf, block), Kymo::eOk);
    QorOpeningCustomBlock placed;
    placed.component = kQorOpeningPartFrame;
    placed.block = block;
    // The two rows of flags differ, as do the three codes and the three offsets below, so fields
    // written or read in the wrong order show up.
    placed.firstFlags = {true, false, true};
    placed.secondFlags = {false, true, true};
    placed.singleFlag = placed.doorFlag = true;
    placed.justifyX = 1;
    placed.justifyY = 4;
    placed.justifyZ = 6;
    placed.offset = {12.5, -7, 300};
    placed.mode = 3;
    placed.attachCode = 6;
    // The largest number that fits: 256 is refused, as the damage cases show.
    placed.attachNumber = 255;
    ASSERT_EQ(door->appendCustomBlock(placed), Kymo::eOk);
    ASSERT_EQ(door->setThresholdPastJambs(-20, 35), Kymo::eOk);
    ASSERT_EQ(door->setThresholdSwitch(false), Kymo::eOk);
    ASSERT_EQ(door->setBlockListSwitch(true), Kymo::eOk);
    ASSERT_EQ(door->setSecondSwitch(false), Kymo::eOk);
    ASSERT_EQ(door->setDoorFlag(true), Kymo::eOk);
    ASSERT_EQ(door->setRepresentationFlag(true), Kymo::eOk);
    KyDbOpenGuard<QorDbDispPropsWindowSillPlan> sill(sillPlan, KyDbOpenMode::eForWrite);
    // Negative, zero and positive values are all mixed in, since the sill takes each of them.
    ASSERT_EQ(sill->setSillValue1(-10), Kymo::eOk);
    ASSERT_EQ(sill->setSillValue4(0), Kymo::eOk);
    ASSERT_EQ(sill->setSillValue3(75), Kymo::eOk);
    ASSERT_EQ(sill->setSillSwitch(false), Kymo::eOk);
    KyDbOpenGuard<QorDbDispPropsWindowModel> model(windowModel, KyDbOpenMode::eForWrite);
    ASSERT_EQ(model->addMuntinsBlock(twoByOneMuntins("Grid")), Kymo::eOk);
    QorMuntinsBlock second = twoByOneMuntins("Second");
    second.doorPatternKind = 3;
    second.doorPatternVariant = 4;
    second.useMaterial = 0;
    ASSERT_EQ(model->addMuntinsBlock(second), Kymo::eOk);
    ASSERT_EQ(model->setMuntinsSwitch(false), Kymo::eOk);
    ASSERT_EQ(model->setHatchType(kQorOpeningHatchLast), Kymo::eOk);
  }
  // Copies, so that they are still there when the objects are closed and the drawing is being
  // saved.
  QorOpeningDispData doorWritten;
  QorWindowSillData sillWritten;
  QorOpenFillerModelData modelWritten;
  {
    KyDbOpenGuard<QorDbDispPropsOpening> door(doorPlan, KyDbOpenMode::eForRead);
    doorWritten = door->openingData();
    KyDbOpenGuard<QorDbDispPropsWindowSillPlan> sill(sillPlan, KyDbOpenMode::eForRead);
    sillWritten = sill->sillData();
    KyDbOpenGuard<QorDbDispPropsWindowModel> model(windowModel, KyDbOpenMode::eForRead);
    modelWritten = model->modelData();
  }
  readBackInBothFormats("QorOpeningDisplay", [&](const auto& idIn) {
    KyDbOpenGuard<QorDbDispPropsOpening> door(idIn(doorPlan), KyDbOpenMode::eForRead);
    ASSERT_EQ(door.status(), Kymo::eOk);
    // The block ids are the one thing that cannot be equal in two drawings. They are exchanged for
    // the ids over there before the comparison; the sill and muntins data are compared as they
    // are.
    QorOpeningDispData doorWant = doorWritten;
    for (QorOpeningCustomBlock& each : doorWant.blocks)
      each.block = idIn(block);
    EXPECT_TRUE(door->openingData() == doorWant);
    KyDbOpenGuard<QorDbDispPropsWindowSillPlan> sill(idIn(sillPlan), KyDbOpenMode::eForRead);
    ASSERT_EQ(sill.status(), Kymo::eOk);
    EXPECT_TRUE(sill->sillData() == sillWritten);
    KyDbOpenGuard<QorDbDispPropsWindowModel> model(idIn(windowModel), KyDbOpenMode::eForRead);
    ASSERT_EQ(model.status(), Kymo::eOk);
    EXPECT_TRUE(model->modelData() == modelWritten);
    EXPECT_EQ(model->hatchType(), kQorOpeningHatchLast);
  });
}

struct OpeningPropsDamage {
  const char* name;
  // The subclass marker that opens the level to damage. It is needed because levels use the same
  // codes: 70 is the hatch in one and the sill's switch in another.
  const char* marker;
  int code;
  // Which group of that code to replace, counted from 0 inside the level.
  int nth;
  KyDbDxfItem::Value value;
};
// Each entry spoils one group and leaves the rest as written. The groups from 91 on exist only
// because the test files one custom block with the properties. The three justification codes have
// ranges of their own: 4 is good across the wall and refused along it.
const OpeningPropsDamage kOpeningPropsDamages[] = {
    {"HatchPastOneByte", "QorDbDispPropsOpening", 70, 0, std::int64_t(256)},
    {"OverrideNeitherOnNorOff", "QorDbDispPropsOpening", 71, 0, std::int64_t(2)},
    {"PercentNotWhole", "QorDbDispPropsOpening", 40, 0, 12.5},
    {"PercentPastARightAngle", "QorDbDispPropsOpening", 40, 0, 101.0},
    {"ThresholdNotFinite", "QorDbDispPropsOpening", 41, 0, kOpeningPropsInf},
    {"ThresholdPastAJambNotANumber", "QorDbDispPropsOpening", 43, 0, kNaN},
    {"ThresholdSwitchNeitherOnNorOff", "QorDbDispPropsOpening", 72, 0, std::int64_t(2)},
    {"BlockListSwitchNeitherOnNorOff", "QorDbDispPropsOpening", 73, 0, std::int64_t(-1)},
    {"SecondSwitchNeitherOnNorOff", "QorDbDispPropsOpening", 74, 0, std::int64_t(2)},
    {"DoorFlagNeitherOnNorOff", "QorDbDispPropsOpening", 75, 0, std::int64_t(2)},
    {"RepresentationFlagNeitherOnNorOff", "QorDbDispPropsOpening", 76, 0, std::int64_t(2)},
    {"NegativeBlockCount", "QorDbDispPropsOpening", 90, 0, std::int64_t(-1)},
    {"BlockCountPastTheCap", "QorDbDispPropsOpening", 90, 0, std::int64_t(100000)},
    {"ComponentPastTheOutline", "QorDbDispPropsOpening", 91, 0, std::int64_t(8)},
    {"AlongJustifiedByAnAcrossCode", "QorDbDispPropsOpening", 93, 0, std::int64_t(4)},
    {"AcrossJustifiedPastItsCodes", "QorDbDispPropsOpening", 94, 0, std::int64_t(5)},
    {"UpJustifiedBelowItsCodes", "QorDbDispPropsOpening", 95, 0, std::int64_t(1)},
    {"BlockOffsetNotFinite", "QorDbDispPropsOpening", 141, 0, kOpeningPropsInf},
    {"BlockModePastTheList", "QorDbDispPropsOpening", 96, 0, std::int64_t(4)},
    {"NoAttachment", "QorDbDispPropsOpening", 97, 0, std::int64_t(0)},
    {"AttachmentNumberPastAByte", "QorDbDispPropsOpening", 98, 0, std::int64_t(256)},
    {"SillSwitchNeitherOnNorOff", "QorDbDispPropsWindowSillPlan", 70, 0, std::int64_t(2)},
};

TEST_F(QorOpeningDispPropsTest, DamagedPropertiesAreRefusedAndKept)
{
  // Values that differ from the defaults in the blocks, the thresholds and the sill, so that a
  // reset to defaults would not pass for values kept.
  QorDbDispPropsWindowSillPlan props;
  ASSERT_EQ(props.addCustomBlock(kQorOpeningPartSill, addBlock("SILL")), Kymo::eOk);
  ASSERT_EQ(props.setThresholdLengths(20, 30), Kymo::eOk);
  ASSERT_EQ(props.setSillValue2(80), Kymo::eOk);
  const QorOpeningDispData written = props.openingData();
  const QorWindowSillData sillWritten = props.sillData();

  KyDbQdfMemoryFiler whole(KyDb::kFileFiler, &mDb);
  ASSERT_EQ(props.qdfOutFields(&whole), Kymo::eOk);
  const std::vector<std::uint8_t> bytes = whole.buffer();
  // One cut falls in the middle, the other takes off just the last byte, which must be noticed as
  // well.
  for (std::size_t length : {bytes.size() / 2, bytes.size() - 1}) {
    SCOPED_TRACE(length);
    KyDbQdfMemoryFiler cut(KyDb::kFileFiler, &mDb, {bytes.data(), length});
    QorDbDispPropsWindowSillPlan damaged;
    EXPECT_NE(damaged.qdfInFields(&cut), Kymo::eOk);
    EXPECT_TRUE(damaged.sillData() == QorWindowSillData{}) << "the cut level is not taken";
  }

  KyDbDxfMemoryFiler dxf(KyDb::kCopyFiler, &mDb);
  ASSERT_EQ(props.dxfOutFields(&dxf), Kymo::eOk) << dxf.errorMessage();
  const std::vector<KyDbDxfItem> items = dxf.items();
  for (const OpeningPropsDamage& damage : kOpeningPropsDamages) {
    SCOPED_TRACE(damage.name);
    KyDbDxfMemoryFiler in(
        KyDb::kCopyFiler, &mDb,
        qorReplacedDxfGroup(items, damage.marker, damage.code, damage.nth, damage.value));
    // Read into the object that already holds the good values. Apart from one group the record
    // agrees with it, so a bad value that got in would make one of the two comparisons fail.
    EXPECT_NE(props.dxfInFields(&in), Kymo::eOk);
    EXPECT_TRUE(props.openingData() == written);
    EXPECT_TRUE(props.sillData() == sillWritten);
  }
  // The same groups undamaged are taken, so the refusals above came from the damage and not from
  // the way the groups are read back.
  KyDbDxfMemoryFiler intact(KyDb::kCopyFiler, &mDb, items);
  EXPECT_EQ(props.dxfInFields(&intact), Kymo::eOk) << intact.errorMessage();
  EXPECT_TRUE(props.openingData() == written);
}

TEST_F(QorOpeningDispPropsTest, DamagedMuntinsBlocksAreRefusedAndKept)
{
  QorDbDispPropsWindowModel props;
  ASSERT_EQ(props.addMuntinsBlock(twoByOneMuntins("Grid")), Kymo::eOk);
  ASSERT_EQ(props.addMuntinsBlock(twoByOneMuntins("Second")), Kymo::eOk);
  const QorOpenFillerModelData written = props.modelData();
  KyDbDxfMemoryFiler dxf(KyDb::kCopyFiler, &mDb);
  ASSERT_EQ(props.dxfOutFields(&dxf), Kymo::eOk) << dxf.errorMessage();
  const std::vector<KyDbDxfItem> items = dxf.items();
  // The window's muntins are filed at the level of the door model, hence the marker. Group 90
  // comes first as the number of blocks and then as the first block's number of uprights, so
  // occurrence 0 tests the cap with 65 and occurrence 1 the bars. Group 1 is the name: the second
  // one set to "Grid" repeats the first block's.
  const OpeningPropsDamage damages[] = {
      {"NoUprightBars", "QorDbDispPropsDoorModel", 90, 1, std::int64_t(0)},
      {"CountPastEightBits", "QorDbDispPropsDoorModel", 91, 0, std::int64_t(256)},
      {"BarOfNoWidth", "QorDbDispPropsDoorModel", 40, 0, 0.0},
      {"TwoBlocksOfOneName", "QorDbDispPropsDoorModel", 1, 1, std::string("Grid")},
      {"UnnamedBlock", "QorDbDispPropsDoorModel", 1, 0, std::string()},
      {"MuntinsCountPastTheCap", "QorDbDispPropsDoorModel", 90, 0, std::int64_t(65)},
      {"DoorPatternKindPastTheLast", "QorDbDispPropsDoorModel", 74, 0, std::int64_t(4)},
      {"VariantNotOfItsKind", "QorDbDispPropsDoorModel", 75, 1, std::int64_t(0)},
      {"UseMaterialNeitherOnNorOff", "QorDbDispPropsDoorModel", 78, 0, std::int64_t(2)},
      {"UseMaterialComponentNeitherOnNorOff", "QorDbDispPropsDoorModel", 79, 1, std::int64_t(-1)},
  };
  for (const OpeningPropsDamage& damage : damages) {
    SCOPED_TRACE(damage.name);
    KyDbDxfMemoryFiler in(
        KyDb::kCopyFiler, &mDb,
        qorReplacedDxfGroup(items, damage.marker, damage.code, damage.nth, damage.value));
    EXPECT_NE(props.dxfInFields(&in), Kymo::eOk);
    EXPECT_TRUE(props.modelData() == written);
  }
}

TEST_F(QorOpeningDispPropsTest, AnOlderSillLevelReadsAsTheDefaultSill)
{
  QorDbDispPropsWindowSillPlan props;
  ASSERT_EQ(props.setThresholdLengths(20, 30), Kymo::eOk);
  // Not the default, so if 120 were read from the record the comparison with a default sill would
  // fail.
  ASSERT_EQ(props.setSillValue3(120), Kymo::eOk);
  KyDbDxfMemoryFiler dxf(KyDb::kCopyFiler, &mDb);
  ASSERT_EQ(props.dxfOutFields(&dxf), Kymo::eOk) << dxf.errorMessage();
  // The sill's level as a drawing of version 40 files it: the level alone.
  std::vector<KyDbDxfItem> items = dxf.items();
  // Finds the marker that starts the sill's level. The group right after it holds the version,
  // which becomes 40; what follows is erased. The sill's level is the last in the record, so
  // cutting to the end takes nothing from the levels below.
  const auto level = std::find_if(items.begin(), items.end(), [](const KyDbDxfItem& item) {
    return item.code == 100 && item.asString() == "QorDbDispPropsWindowSillPlan";
  });
  ASSERT_NE(level, items.end());
  ASSERT_TRUE(level + 1 != items.end());
  (level + 1)->value = std::int64_t(40);
  items.erase(level + 2, items.end());
  QorDbDispPropsWindowSillPlan older;
  KyDbDxfMemoryFiler in(KyDb::kCopyFiler, &mDb, items);
  ASSERT_EQ(older.dxfInFields(&in), Kymo::eOk) << in.errorMessage();
  EXPECT_TRUE(older.sillData() == QorWindowSillData{});
  EXPECT_EQ(older.thresholdOtherSide(), 30) << "the levels below read as written";
}
/// The look of each part's component: a colour index, or -1 when switched off.
std::vector<int> partLooks(const QorDbDispPropsOpening& props)
{
  std::vector<int> looks;
  for (int part = 0; part < kQorOpeningPartCount; ++part) {
    // A part without a component gives -2, which keeps it apart from one that is switched off.
    const QorDispCompEnt* component = props.partComponent(part);
    looks.push_back(!component ? -2 : component->isVisible() ? int(component->colorIndex()) : -1);
  }
  return looks;
}

TEST_F(QorOpeningDispPropsTest, EachPartsComponentTravelsInBothFormats)
{
  const KyDbObjectId sillPlan = propsOf(addRep<QorDbDispRepWindowPlan>("QorDbDispRepWindowPlan"));
  const KyDbObjectId doorModel = propsOf(addRep<QorDbDispRepDoorModel>("QorDbDispRepDoorModel"));
  std::vector<int> sillWritten, modelWritten;
  {
    KyDbOpenGuard<QorDbDispPropsWindowSillPlan> sill(sillPlan, KyDbOpenMode::eForWrite);
    // A colour on some parts and one part switched off, with the others at their defaults. The
    // comparison covers the whole list, so a component read into its neighbour's place is found.
    ASSERT_EQ(sill->partComponent(kQorOpeningPartFrame)->setColorIndex(51), Kymo::eOk);
    ASSERT_EQ(sill->partComponent(kQorOpeningPartSill)->setColorIndex(141), Kymo::eOk);
    KyDbOpenGuard<QorDbDispPropsDoorModel> model(doorModel, KyDbOpenMode::eForWrite);
    ASSERT_EQ(model->partComponent(kQorOpeningPartLeaf)->setVisible(false), Kymo::eOk);
    ASSERT_EQ(model->partComponent(kQorOpeningPartOutline)->setColorIndex(201), Kymo::eOk);
    sillWritten = partLooks(*sill);
    modelWritten = partLooks(*model);
  }
  readBackInBothFormats("QorOpeningParts", [&](const auto& idIn) {
    KyDbOpenGuard<QorDbDispPropsWindowSillPlan> sill(idIn(sillPlan), KyDbOpenMode::eForRead);
    ASSERT_TRUE(sill);
    EXPECT_EQ(partLooks(*sill), sillWritten);
    KyDbOpenGuard<QorDbDispPropsDoorModel> model(idIn(doorModel), KyDbOpenMode::eForRead);
    ASSERT_TRUE(model);
    EXPECT_EQ(partLooks(*model), modelWritten);
  });
}

TEST_F(QorOpeningDispPropsTest, ALevelFiledBeforeTheComponentsReadsWithTheDefaultOnes)
{
  QorDbDispPropsWindowSillPlan props;
  ASSERT_EQ(props.setThresholdLengths(20, 30), Kymo::eOk);
  ASSERT_EQ(props.setSillValue3(120), Kymo::eOk);
  ASSERT_EQ(props.partComponent(kQorOpeningPartFrame)->setColorIndex(51), Kymo::eOk);
  KyDbDxfMemoryFiler dxf(KyDb::kCopyFiler, &mDb);
  ASSERT_EQ(props.dxfOutFields(&dxf), Kymo::eOk) << dxf.errorMessage();
  // The opening's level as level 43 filed it: its record without the
  // components, the sill's level after it.
  std::vector<KyDbDxfItem> items = dxf.items();
  // Searches the list anew at each call and returns a position in it. Erasing makes such positions
  // invalid, so the version is set and both ends of the cut are found before anything is erased.
  const auto marker = [&](const char* name) {
    return std::find_if(items.begin(), items.end(), [name](const KyDbDxfItem& item) {
      return item.code == 100 && item.asString() == name;
    });
  };
  const auto level = marker("QorDbDispPropsOpening");
  ASSERT_NE(level, items.end());
  ASSERT_EQ((level + 1)->code, 170);
  (level + 1)->value = std::int64_t(43);
  const auto components = std::find_if(level, items.end(), [](const KyDbDxfItem& item) {
    return item.code == 102 && item.asString() == "{QOR_SUBOBJECT";
  });
  const auto sillLevel = marker("QorDbDispPropsWindowSillPlan");
  ASSERT_NE(components, items.end());
  ASSERT_NE(sillLevel, items.end());
  // Makes sure that the first component found belongs to the opening's level. Were it behind the
  // sill's marker, the range to erase would run backwards.
  ASSERT_TRUE(components < sillLevel);
  items.erase(components, sillLevel);
  QorDbDispPropsWindowSillPlan older;
  // Taken before reading, as these are what must still be there afterwards. The 51 given to the
  // frame was in the part cut out.
  const std::vector<int> defaults = partLooks(older);
  KyDbDxfMemoryFiler in(KyDb::kCopyFiler, &mDb, items);
  ASSERT_EQ(older.dxfInFields(&in), Kymo::eOk) << in.errorMessage();
  EXPECT_EQ(older.thresholdOtherSide(), 30);
  EXPECT_EQ(older.sillValue3(), 120) << "the sill's level read after it";
  EXPECT_EQ(partLooks(older), defaults);
}

TEST_F(QorOpeningDispPropsTest, DamagedComponentsAreRefusedAndTheOldOnesKept)
{
  QorDbDispPropsWindowSillPlan props;
  ASSERT_EQ(props.partComponent(kQorOpeningPartStop)->setColorIndex(45), Kymo::eOk);
  KyDbDxfMemoryFiler dxf(KyDb::kCopyFiler, &mDb);
  ASSERT_EQ(props.dxfOutFields(&dxf), Kymo::eOk) << dxf.errorMessage();
  std::vector<KyDbDxfItem> items = dxf.items();
  // The last component's record dropped: the level ends a component short.
  const auto last = std::find_if(items.rbegin(), items.rend(), [](const KyDbDxfItem& item) {
    return item.code == 102 && item.asString() == "{QOR_SUBOBJECT";
  });
  ASSERT_NE(last, items.rend());
  const auto end = std::find_if(last.base(), items.end(), [](const KyDbDxfItem& item) {
    return item.code == 102 && item.asString() == "QOR_SUBOBJECT}";
  });
  ASSERT_NE(end, items.end());
  items.erase(last.base() - 1, end + 1);
  QorDbDispPropsWindowSillPlan read;
  // A colour that is neither the default's nor in the record, so it shows whether the reader kept
  // its own components.
  ASSERT_EQ(read.partComponent(kQorOpeningPartFrame)->setColorIndex(7), Kymo::eOk);
  const std::vector<int> before = partLooks(read);
  KyDbDxfMemoryFiler in(KyDb::kCopyFiler, &mDb, items);
  EXPECT_NE(read.dxfInFields(&in), Kymo::eOk);
  EXPECT_EQ(partLooks(read), before);
}

/// A record of the block put in place of the component.
static QorOpeningCustomBlock openingBlockRecord(int component, KyDbObjectId block)
{
  // The placement fields stay at their defaults, which is also what appendCustomBlock stores when
  // given only a component and a block. The comparisons below rely on that.
  QorOpeningCustomBlock record;
  record.component = component;
  record.block = block;
  return record;
}

TEST_F(QorOpeningDispPropsTest, ABlockSetAtItsPlaceLeavesTheOthersEvenOnesWhoseDefinitionIsGone)
{
  QorDbDispPropsDoorModel props;
  const KyDbObjectId gone = addBlock("GONE"), kept = addBlock("KEPT"), fresh = addBlock("FRESH");
  ASSERT_EQ(props.appendCustomBlock(kQorOpeningPartFrame, gone), Kymo::eOk);
  ASSERT_EQ(props.appendCustomBlock(kQorOpeningPartStop, kept), Kymo::eOk);
  // Erased after its record was made. The record stays in the list, and changing another one must
  // not trip over it.
  ASSERT_EQ(KyDbOpenGuard<KyDbBlockTableRecord>(gone, KyDbOpenMode::eForWrite)->erase(), Kymo::eOk);
  QorOpeningCustomBlock placed = openingBlockRecord(kQorOpeningPartGlass, fresh);
  placed.offset = {10, -20, 30};
  placed.attachCode = 4;
  placed.attachNumber = 3;
  placed.secondFlags[1] = true;
  ASSERT_EQ(props.setCustomBlockAt(1, placed), Kymo::eOk);
  const std::vector<QorOpeningCustomBlock> expected = {
      openingBlockRecord(kQorOpeningPartFrame, gone), placed};
  EXPECT_EQ(props.openingData().blocks, expected);
  // 2 is the size of the list. Setting there is refused and does not append.
  EXPECT_EQ(props.setCustomBlockAt(2, placed), Kymo::eInvalidIndex);
  EXPECT_EQ(props.setCustomBlockAt(-1, placed), Kymo::eInvalidIndex);
  // The same erased block that is tolerated in an old record is refused in a new one, and record 0
  // stays as it was.
  EXPECT_EQ(props.setCustomBlockAt(0, openingBlockRecord(kQorOpeningPartLeaf, gone)),
            Kymo::eInvalidInput)
      << "a definition no longer there";
  EXPECT_EQ(props.openingData().blocks, expected);
}

// Each field of a block's placement out of its range: the record is refused.
TEST_F(QorOpeningDispPropsTest, ABlockPlacedOutOfRangeIsRefusedAndNothingChanges)
{
  const struct {
    const char* name;
    // Spoils one field of a record that is otherwise good; plain functions are enough as nothing
    // is captured.
    void (*spoil)(QorOpeningCustomBlock&);
  } cases[] = {
      {"along: a code of the other axes", [](QorOpeningCustomBlock& b) { b.justifyX = 3; }},
      {"across: the start", [](QorOpeningCustomBlock& b) { b.justifyY = 0; }},
      {"up: below the codes", [](QorOpeningCustomBlock& b) { b.justifyZ = 4; }},
      {"offset not finite", [](QorOpeningCustomBlock& b) { b.offset.z = kNaN; }},
      {"mode past the list", [](QorOpeningCustomBlock& b) { b.mode = 4; }},
      {"no attachment", [](QorOpeningCustomBlock& b) { b.attachCode = 0; }},
      {"attachment past the door's", [](QorOpeningCustomBlock& b) { b.attachCode = 7; }},
      {"number past a byte", [](QorOpeningCustomBlock& b) { b.attachNumber = 256; }},
      {"negative number", [](QorOpeningCustomBlock& b) { b.attachNumber = -1; }},
  };
  const KyDbObjectId block = addBlock("PLACED");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // New properties for each case, with one good record in the list, so that setting at index 0
    // is refused for the value and not for the index.
    QorDbDispPropsDoorModel props;
    ASSERT_EQ(props.appendCustomBlock(kQorOpeningPartFrame, block), Kymo::eOk);
    QorOpeningCustomBlock spoilt = openingBlockRecord(kQorOpeningPartStop, block);
    c.spoil(spoilt);
    EXPECT_EQ(props.appendCustomBlock(spoilt), Kymo::eInvalidInput);
    EXPECT_EQ(props.setCustomBlockAt(0, spoilt), Kymo::eInvalidInput);
    EXPECT_EQ(props.openingData().blocks,
              std::vector<QorOpeningCustomBlock>{openingBlockRecord(kQorOpeningPartFrame, block)});
  }
}

struct OpeningPropsRefusal {
  const char* name;
  // The test adds one muntins block named "Grid" and no custom block before it calls this, and
  // several cases count on that.
  Kymo::ErrorStatus (*change)(QorDbDispPropsDoorModel&);
};
// With one block "Grid" in place, adding another "Grid" repeats a name and index 1 is one past the
// list. With no custom block there is none to remove. The rest are values out of range: 101 or
// 45.5 percent, a hatch of 256 or -1, lengths that are not finite, and a null block.
const OpeningPropsRefusal kOpeningPropsRefusals[] = {
    {"HatchPastOneByte", [](QorDbDispPropsDoorModel& p) { return p.setHatchType(256); }},
    {"NegativeHatch", [](QorDbDispPropsDoorModel& p) { return p.setHatchType(-1); }},
    {"PercentPastARightAngle",
     [](QorDbDispPropsDoorModel& p) { return p.setOpenPercentOverride(true, 101); }},
    {"PercentNotWhole",
     [](QorDbDispPropsDoorModel& p) { return p.setOpenPercentOverride(true, 45.5); }},
    {"ThresholdPastAJambNotFinite",
     [](QorDbDispPropsDoorModel& p) { return p.setThresholdPastJambs(0, kOpeningPropsInf); }},
    {"RemovingTheLastOfNone", [](QorDbDispPropsDoorModel& p) { return p.removeLastCustomBlock(); }},
    {"AppendingNoBlock",
     [](QorDbDispPropsDoorModel& p) { return p.appendCustomBlock(kQorOpeningPartFrame, {}); }},
    {"ThresholdNotANumber",
     [](QorDbDispPropsDoorModel& p) { return p.setThresholdLengths(kNaN, 10); }},
    {"BlockOfNoObject",
     [](QorDbDispPropsDoorModel& p) { return p.addCustomBlock(kQorOpeningPartLeaf, {}); }},
    {"MuntinsOfAnotherBlocksName",
     [](QorDbDispPropsDoorModel& p) { return p.addMuntinsBlock(twoByOneMuntins("Grid")); }},
    {"MuntinsWithoutBars",
     [](QorDbDispPropsDoorModel& p) {
       QorMuntinsBlock block = twoByOneMuntins("None");
       block.count2 = 0;
       return p.addMuntinsBlock(block);
     }},
    {"MuntinsIndexPastTheList",
     [](QorDbDispPropsDoorModel& p) { return p.setMuntinsBlockAt(1, twoByOneMuntins("X")); }},
    {"RemovingPastTheList", [](QorDbDispPropsDoorModel& p) { return p.removeMuntinsBlock(1); }},
};

TEST_F(QorOpeningDispPropsTest, ValuesOutOfRangeAreRefusedAndNothingChanges)
{
  for (const OpeningPropsRefusal& c : kOpeningPropsRefusals) {
    SCOPED_TRACE(c.name);
    QorDbDispPropsDoorModel props;
    ASSERT_EQ(props.addMuntinsBlock(twoByOneMuntins("Grid")), Kymo::eOk);
    // Both levels are copied, since a refused change to one must leave the other alone too.
    const QorOpeningDispData opening = props.openingData();
    const QorOpenFillerModelData model = props.modelData();
    EXPECT_NE(c.change(props), Kymo::eOk);
    EXPECT_TRUE(props.openingData() == opening);
    EXPECT_TRUE(props.modelData() == model);
  }
}

// Each sill setter on fresh properties: its own field takes the value and
// the other four keep their defaults.
struct SillSetterCase {
  const char* name;
  Kymo::ErrorStatus (*set)(QorDbDispPropsWindowSillPlan&);
  // Makes the same change by hand in default data. Comparing the whole record then also catches a
  // setter that writes a neighbour's field.
  void (*expect)(QorWindowSillData&);
};
const SillSetterCase kSillSetterCases[] = {
    {"PastTheStartJamb", [](QorDbDispPropsWindowSillPlan& p) { return p.setSillValue1(11); },
     [](QorWindowSillData& d) { d.sillValue1 = 11; }},
    {"PastTheEndJamb", [](QorDbDispPropsWindowSillPlan& p) { return p.setSillValue2(22); },
     [](QorWindowSillData& d) { d.sillValue2 = 22; }},
    {"OutFromTheFace", [](QorDbDispPropsWindowSillPlan& p) { return p.setSillValue3(-33); },
     [](QorWindowSillData& d) { d.sillValue3 = -33; }},
    {"BackUnderTheFrame", [](QorDbDispPropsWindowSillPlan& p) { return p.setSillValue4(44); },
     [](QorWindowSillData& d) { d.sillValue4 = 44; }},
    {"SwitchedOff", [](QorDbDispPropsWindowSillPlan& p) { return p.setSillSwitch(false); },
     [](QorWindowSillData& d) { d.sillSwitch = 0; }},
};

TEST_F(QorOpeningDispPropsTest, EachSillSetterChangesItsOwnFieldAlone)
{
  for (const SillSetterCase& c : kSillSetterCases) {
    SCOPED_TRACE(c.name);
    QorDbDispPropsWindowSillPlan props;
    QorWindowSillData expected;
    c.expect(expected);
    ASSERT_EQ(c.set(props), Kymo::eOk);
    EXPECT_TRUE(props.sillData() == expected);
  }
}

TEST_F(QorOpeningDispPropsTest, SixtyFourMuntinsBlocksAreTakenAndTheNextRefused)
{
  QorDbDispPropsWindowModel props;
  for (int i = 0; i < QorOpenFillerModelData::kMaximumMuntins; ++i) {
    const std::string name = "Grid " + std::to_string(i + 1);
    ASSERT_EQ(props.addMuntinsBlock(twoByOneMuntins(name.c_str())), Kymo::eOk) << name;
  }
  // The number is written out as well as the constant, so changing the constant alone fails here.
  // The damage case with a count of 65 rests on the same limit when reading.
  EXPECT_EQ(props.muntinsBlockCount(), 64);
  const QorOpenFillerModelData full = props.modelData();
  EXPECT_NE(props.addMuntinsBlock(twoByOneMuntins("Grid 65")), Kymo::eOk);
  EXPECT_TRUE(props.modelData() == full);
}

// A muntins block with one field out of range, all else as a good block.
struct MuntinsRefusalCase {
  const char* name;
  void (*spoil)(QorMuntinsBlock&);
};
const MuntinsRefusalCase kMuntinsRefusalCases[] = {
    {"BarOfNoDepth", [](QorMuntinsBlock& b) { b.distance2 = 0; }},
    {"NegativeThirdDistance", [](QorMuntinsBlock& b) { b.distance3 = -1; }},
    {"FourthDistanceOfNothing", [](QorMuntinsBlock& b) { b.distance4 = 0; }},
    {"NegativeFifthDistance", [](QorMuntinsBlock& b) { b.distance5 = -5; }},
    {"FourthCountOfNone", [](QorMuntinsBlock& b) { b.count4 = 0; }},
    {"NegativeThirdCount", [](QorMuntinsBlock& b) { b.count3 = -1; }},
    {"BlockModePastTheLast", [](QorMuntinsBlock& b) { b.blockMode = 3; }},
    {"PatternOptionNotASwitch", [](QorMuntinsBlock& b) { b.patternOption = 2; }},
    {"FirstSwitchNotASwitch", [](QorMuntinsBlock& b) { b.switch1 = 2; }},
    {"SecondSwitchNotASwitch", [](QorMuntinsBlock& b) { b.switch2 = 2; }},
    {"NegativePattern", [](QorMuntinsBlock& b) { b.pattern = -1; }},
};

TEST_F(QorOpeningDispPropsTest, AMuntinsBlockWithAFieldOutOfRangeIsRefusedAndNothingChanges)
{
  for (const MuntinsRefusalCase& c : kMuntinsRefusalCases) {
    SCOPED_TRACE(c.name);
    QorDbDispPropsWindowModel props;
    ASSERT_EQ(props.addMuntinsBlock(twoByOneMuntins("Grid")), Kymo::eOk);
    const QorOpenFillerModelData before = props.modelData();
    QorMuntinsBlock spoiled = twoByOneMuntins("Other");
    // Tried on throwaway properties before it is spoiled. The refusals that follow can then only
    // come from the one spoiled field.
    ASSERT_EQ(QorDbDispPropsWindowModel().addMuntinsBlock(spoiled), Kymo::eOk)
        << "good before it is spoiled";
    c.spoil(spoiled);
    EXPECT_NE(props.addMuntinsBlock(spoiled), Kymo::eOk);
    // Setting has to check as strictly as adding, although the name "Other" repeats none and index
    // 0 exists.
    EXPECT_NE(props.setMuntinsBlockAt(0, spoiled), Kymo::eOk);
    EXPECT_TRUE(props.modelData() == before);
  }
}

// The display properties drawn.

TEST_F(QorOpeningDispPropsTest, ThePlanDrawsThePropertiesPercentageThresholdsAndBlock)
{
  const KyDbObjectId repId = addRep<QorDbDispRepDoorPlan>("QorDbDispRepDoorPlan");
  const KyDbObjectId id = anchorIn(addWall(), door(0), 1200);
  QorOpeningDrawRecorder own(&mDb);
  drawWithProps(repId, id, own);
  EXPECT_EQ(own.polylines.size(), 2u + 2u + 1u + 2u) << "frames, stops, leaf, thresholds";
  {
    KyDbOpenGuard<QorDbDispPropsOpening> props(propsOf(repId), KyDbOpenMode::eForWrite);
    // The door itself is shut at 0 percent. The override applies to what this representation
    // draws, and the swing appears as an eighth polyline.
    ASSERT_EQ(props->setOpenPercentOverride(true, 100), Kymo::eOk);
    ASSERT_EQ(props->setThresholdLengths(60, 0), Kymo::eOk);
  }
  QorOpeningDrawRecorder open(&mDb);
  drawWithProps(repId, id, open);
  ASSERT_EQ(open.polylines.size(), 2u + 2u + 1u + 1u + 2u) << "and the swing";
  // The threshold on the swing side reaches 60 out from the face at 100.
  double farthest = 0;
  // A threshold with a length is drawn with four points, and that picks it out from the swing and
  // the open leaf, which reach to 965. The farthest is the face at 100 plus 60.
  for (const auto& line : open.polylines)
    if (line.size() == 4)
      for (const KyGePoint3d& p : line)
        farthest = std::max(farthest, p.y);
  EXPECT_NEAR(farthest, 160, 1e-6);
  const KyDbObjectId block = addBlock("LEAF");
  {
    KyDbOpenGuard<QorDbDispPropsOpening> props(propsOf(repId), KyDbOpenMode::eForWrite);
    ASSERT_EQ(props->addCustomBlock(kQorOpeningPartLeaf, block), Kymo::eOk);
  }
  QorOpeningDrawRecorder custom(&mDb);
  drawWithProps(repId, id, custom);
  // One polyline fewer for the leaf. The swing is a component of its own and is still drawn.
  EXPECT_EQ(custom.polylines.size(), open.polylines.size() - 1) << "the block for the leaf";
  EXPECT_EQ(custom.blocks, std::vector<KyDbObjectId>{block});
}

TEST_F(QorOpeningDispPropsTest, AModelBlockStandsForItsComponentOnce)
{
  const KyDbObjectId repId = addRep<QorDbDispRepWindowModel>("QorDbDispRepWindowModel");
  auto made = std::make_unique<QorDbWindow>();
  ASSERT_EQ(made->setFrameWidth(50), Kymo::eOk);
  // A leaf width of 400 makes a pair of sashes, so the glass is two solids. The block takes the
  // place of both: 5 - 2 = 3 bodies, and the block is drawn once, not once for each pane.
  ASSERT_EQ(made->setLeaf(400), Kymo::eOk);
  const KyDbObjectId window = anchorIn(addWall(), std::move(made), 1000);
  QorOpeningDrawRecorder plain(&mDb);
  drawWithProps(repId, window, plain);
  ASSERT_EQ(plain.bodyCount, 5u) << "the frame, two sashes and their glass";
  const KyDbObjectId glass = addBlock("GLASS");
  {
    KyDbOpenGuard<QorDbDispPropsWindowModel> props(propsOf(repId), KyDbOpenMode::eForWrite);
    ASSERT_EQ(props->addCustomBlock(kQorOpeningPartGlass, glass), Kymo::eOk);
  }
  QorOpeningDrawRecorder custom(&mDb);
  drawWithProps(repId, window, custom);
  EXPECT_EQ(custom.bodyCount, 3u);
  EXPECT_EQ(custom.blocks, std::vector<KyDbObjectId>{glass}) << "once for both panes";
}

TEST_F(QorOpeningDispPropsTest, RecordsAreReplacedForTheirComponentOrNameAndRemoved)
{
  QorDbDispPropsDoorModel props;
  const KyDbObjectId first = addBlock("FIRST"), second = addBlock("SECOND");
  ASSERT_EQ(props.addCustomBlock(kQorOpeningPartFrame, first), Kymo::eOk);
  // addCustomBlock gives a component a single record, so the second call replaces the first.
  // appendCustomBlock would have kept both.
  ASSERT_EQ(props.addCustomBlock(kQorOpeningPartFrame, second), Kymo::eOk);
  ASSERT_EQ(props.customBlockCount(), 1) << "one block a component";
  EXPECT_EQ(props.customBlockAt(0).block, second);
  // Reading past the list gives a default record, while removing there is an error.
  EXPECT_TRUE(props.customBlockAt(1).block.isNull()) << "past the list: a default record";
  EXPECT_EQ(props.removeCustomBlock(1), Kymo::eInvalidIndex);
  EXPECT_EQ(props.removeCustomBlock(0), Kymo::eOk);
  EXPECT_EQ(props.customBlockCount(), 0);

  ASSERT_EQ(props.addMuntinsBlock(twoByOneMuntins("Grid")), Kymo::eOk);
  ASSERT_EQ(props.addMuntinsBlock(twoByOneMuntins("Bars")), Kymo::eOk);
  QorMuntinsBlock changed = twoByOneMuntins("Grid");
  changed.count1 = 5;
  // Setting a block under its own name is allowed; only the name of a different block counts as
  // taken.
  ASSERT_EQ(props.setMuntinsBlockAt(0, changed), Kymo::eOk);
  EXPECT_EQ(props.muntinsBlockAt(0).count1, 5);
  EXPECT_EQ(props.setMuntinsBlockAt(0, twoByOneMuntins("Bars")), Kymo::eInvalidInput)
      << "the other block's name";
  EXPECT_EQ(props.muntinsBlockAt(2).name, QorMuntinsBlock{}.name);
  // The blocks behind a removed one move up, so "Bars" is now at 0.
  ASSERT_EQ(props.removeMuntinsBlock(0), Kymo::eOk);
  ASSERT_EQ(props.muntinsBlockCount(), 1);
  EXPECT_EQ(props.muntinsBlockAt(0).name, "Bars");
}

TEST_F(QorOpeningDispPropsTest, TheSillSwitchAndAnOpeningsHatchDraw)
{
  const KyDbObjectId windowRep = addRep<QorDbDispRepWindowPlan>("QorDbDispRepWindowPlan");
  const KyDbObjectId window = anchorIn(addWall(), std::make_unique<QorDbWindow>(), 1000);
  QorOpeningDrawRecorder withSill(&mDb);
  drawWithProps(windowRep, window, withSill);
  {
    KyDbOpenGuard<QorDbDispPropsWindowSillPlan> props(propsOf(windowRep), KyDbOpenMode::eForWrite);
    ASSERT_EQ(props->setSillSwitch(false), Kymo::eOk);
  }
  QorOpeningDrawRecorder without(&mDb);
  drawWithProps(windowRep, window, without);
  // Switching the sill off takes one polyline away and leaves the rest.
  EXPECT_EQ(without.polylines.size(), withSill.polylines.size() - 1);

  const KyDbObjectId openingRep = addRep<QorDbDispRepOpeningPlan>("QorDbDispRepOpeningPlan");
  const KyDbObjectId opening = anchorIn(addWall(), std::make_unique<QorDbOpening>(), 500);
  {
    KyDbOpenGuard<QorDbDispPropsOpening> props(propsOf(openingRep), KyDbOpenMode::eForWrite);
    ASSERT_EQ(props->setHatchType(kQorOpeningHatchCross), Kymo::eOk);
  }
  QorOpeningDrawRecorder hatched(&mDb);
  drawWithProps(openingRep, opening, hatched);
  // The outline comes first and the hatch after it, which is why the checks start at index 1.
  ASSERT_EQ(hatched.polylines.size(), 3u) << "the outline and two diagonals";
  EXPECT_TRUE(hatched.polylines[1].front().isEqualTo({500, -100, 0}));
  EXPECT_TRUE(hatched.polylines[1].back().isEqualTo({1500, 100, 0}));
  {
    KyDbOpenGuard<QorDbDispPropsOpening> props(propsOf(openingRep), KyDbOpenMode::eForWrite);
    ASSERT_EQ(props->setHatchType(kQorOpeningHatchAlong), Kymo::eOk);
  }
  QorOpeningDrawRecorder along(&mDb);
  drawWithProps(openingRep, opening, along);
  ASSERT_EQ(along.polylines.size(), 4u) << "the outline and three lines along";
  for (int i = 1; i <= 3; ++i) {
    // Three lines a quarter of the wall's 200 apart: Y -50, 0 and 50.
    EXPECT_NEAR(along.polylines[std::size_t(i)].front().y, -100 + 50 * i, 1e-9);
    EXPECT_NEAR(along.polylines[std::size_t(i)].back().x, 1500, 1e-9);
  }
}

// A 1000 window of no frame standing from 1000 in the wall, its faces 100
// either side: the sill's box from its four values, in the window's own
// terms (X along from its start, Y across with the low face at -100).
struct SillBoxCase {
  const char* name;
  // How far the sill goes past the start jamb and the end jamb, then its outer and its inner edge
  // measured from the low face, outward and into the wall.
  double start, end, out, back;
  double x0, y0, x1, y1;
};
// In the first case X runs from -10 to 1000 + 80 = 1080 and Y from -100 - 50 = -150 to the face at
// -100. In the second an outward value of -20 puts the outer edge inside the wall at -80, and 30
// back puts the inner edge at -100 + 30 = -70.
const SillBoxCase kSillBoxCases[] = {
    {"ShortPastTheStartLongPastTheEnd", 10, 80, 50, 0, -10, -150, 1080, -100},
    {"SetBackIntoTheWall", 50, 50, -20, 30, -50, -80, 1050, -70},
    {"FlushWithTheStartJamb", 0, 120, 50, 0, 0, -150, 1120, -100},
};

class QorSillBoxTest : public QorOpeningDispPropsTest,
                       public ::testing::WithParamInterface<SillBoxCase> {};

TEST_P(QorSillBoxTest, TheSillValuesPlaceTheCornersOfItsBox)
{
  const SillBoxCase& c = GetParam();
  auto made = std::make_unique<QorDbWindow>();
  ASSERT_EQ(made->setWidth(1000), Kymo::eOk);
  QorOpeningLook look = lookOf(anchorIn(addWall(), std::move(made), 1000));
  QorDbDispPropsWindowSillPlan props;
  ASSERT_EQ(props.setSillValue1(c.start), Kymo::eOk);
  ASSERT_EQ(props.setSillValue2(c.end), Kymo::eOk);
  ASSERT_EQ(props.setSillValue3(c.out), Kymo::eOk);
  ASSERT_EQ(props.setSillValue4(c.back), Kymo::eOk);
  // Lays the properties over the look directly. This way the sill is tested without a
  // representation in the drawing.
  look.take(props);
  const QorOpeningPlan plan = qorOpeningPlan(look);
  ASSERT_EQ(plan.sills.size(), 1u);
  // Counter-clockwise from the start of the outer edge; the plan must give its corners in this
  // order.
  const std::vector<KyGePoint2d> corners = {{c.x0, c.y0}, {c.x1, c.y0}, {c.x1, c.y1}, {c.x0, c.y1}};
  ASSERT_EQ(plan.sills[0].size(), corners.size());
  for (std::size_t i = 0; i < corners.size(); ++i) {
    EXPECT_NEAR(plan.sills[0][i].x, corners[i].x, 1e-9) << "corner " << i;
    EXPECT_NEAR(plan.sills[0][i].y, corners[i].y, 1e-9) << "corner " << i;
  }
}
INSTANTIATE_TEST_SUITE_P(Cases, QorSillBoxTest, ::testing::ValuesIn(kSillBoxCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorOpeningDispPropsTest, TheMuntinsBlockPutsItsBarsOnTheGlassShared)
{
  const KyDbObjectId repId = addRep<QorDbDispRepWindowModel>("QorDbDispRepWindowModel");
  auto made = std::make_unique<QorDbWindow>();
  ASSERT_EQ(made->setFrameWidth(50), Kymo::eOk);
  const KyDbObjectId window = anchorIn(addWall(), std::move(made), 1000);
  QorOpeningDrawRecorder plain(&mDb);
  drawWithProps(repId, window, plain);
  {
    KyDbOpenGuard<QorDbDispPropsWindowModel> props(propsOf(repId), KyDbOpenMode::eForWrite);
    ASSERT_EQ(props->addMuntinsBlock(twoByOneMuntins("Grid")), Kymo::eOk);
  }
  QorOpeningDrawRecorder barred(&mDb);
  drawWithProps(repId, window, barred);
  EXPECT_EQ(barred.bodyCount, plain.bodyCount + 3) << "two upright bars and one level";
  // Three bars but two new solids: the uprights have the same size and differ only in their
  // placement, while the level bar has its own length.
  EXPECT_EQ(barred.bodies.size(), plain.bodies.size() + 2) << "the uprights share a solid";
  const QorOpeningLook look = [&] {
    QorOpeningLook l = lookOf(window);
    l.muntins = {twoByOneMuntins("Grid")};
    return l;
  }();
  // Across the glass of 900 x 1100 from (100, 100), inside a frame and a
  // sash of 50 each: uprights at a third and two thirds, each 30 wide.
  std::vector<double> uprights;
  // The limit of 750000 separates the bars: an upright has 30 x 25 x 1100 = 825000, and a level
  // bar along the glass's 900 has less. The point at 15 is the middle of a bar 30 wide, so the
  // values are the bars' middles in the window.
  for (const QorOpeningModelPiece& piece : qorOpeningModel(look))
    if (piece.part == QorOpeningModelPiece::kMuntins && piece.body->volume() > 30.0 * 25 * 1000)
      uprights.push_back(KyGePoint3d(15, 0, 0).transformBy(piece.placement).x);
  ASSERT_EQ(uprights.size(), 2u);
  // Two bars divide the 900 of glass in three, so they stand 300 apart from its edge at 100.
  EXPECT_NEAR(uprights[0], 100 + 300, 1e-6);
  EXPECT_NEAR(uprights[1], 100 + 600, 1e-6);
  {
    KyDbOpenGuard<QorDbDispPropsWindowModel> props(propsOf(repId), KyDbOpenMode::eForWrite);
    ASSERT_EQ(props->setMuntinsSwitch(false), Kymo::eOk);
  }
  QorOpeningDrawRecorder off(&mDb);
  drawWithProps(repId, window, off);
  EXPECT_EQ(off.bodyCount, plain.bodyCount) << "switched off";
}

// A window whose muntins are given the drawing's standard material, drawn
// where materials show by a representation whose model component has
// colour 5 (or where none does): a block's switches say whether its bars
// draw with that material, and whether by its component or by their own
// look, the frame's.
struct MuntinsMaterialCase {
  const char* name;
  int useMaterial, useComponent;
  bool assigned, materialView;
  // How many bars the draw adds to the frame, the sash and the glass.
  std::size_t bars;
  bool withMaterial;
  std::uint16_t color; // 0: the frame's
};
// A block draws two uprights and one level bar, hence 3. With both switches on, the bars take the
// colour 5 of the material's component. If no material is shown, that component is missing and the
// bars are left out, 0. Without the component switch they are drawn anyway, in the frame's colour,
// and still carry the material.
const MuntinsMaterialCase kMuntinsMaterialCases[] = {
    {"BothSwitchesDrawByTheMaterialsComponent", 1, 1, true, true, 3, true, 5},
    {"UseMaterialAloneKeepsTheBarsOwnLook", 1, 0, true, true, 3, true, 0},
    {"UseMaterialOffTakesNoMaterial", 0, 1, true, true, 3, false, 0},
    {"BothOffTakeNoMaterial", 0, 0, true, true, 3, false, 0},
    {"NoMaterialAssignedDrawsThemAsTheyAre", 1, 1, false, true, 3, false, 0},
    {"AMaterialNotShownLeavesTheComponentsBarsOut", 1, 1, true, false, 0, false, 0},
    {"AMaterialNotShownStillGoesWithTheBarsOfNoComponent", 1, 0, true, false, 3, true, 0},
};

class QorMuntinsMaterialTest : public QorOpeningDispPropsTest,
                               public ::testing::WithParamInterface<MuntinsMaterialCase> {};

TEST_P(QorMuntinsMaterialTest, TheBarsDrawByTheBlocksMaterialSwitches)
{
  const MuntinsMaterialCase& c = GetParam();
  const KyDbObjectId repId = addRep<QorDbDispRepWindowModel>("QorDbDispRepWindowModel");
  const KyDbObjectId materialRepId = addRep<QorDbDispRepMaterial>("QorDbDispRepMaterial");
  {
    KyDbOpenGuard<QorDbDispPropsMaterial> props(propsOf(materialRepId), KyDbOpenMode::eForWrite);
    ASSERT_TRUE(props);
    ASSERT_EQ(props->entityComponent(2)->setColorIndex(5), Kymo::eOk);
  }
  const KyDbObjectId standard = qorStandardMaterialDefId(&mDb);
  ASSERT_FALSE(standard.isNull());
  auto made = std::make_unique<QorDbWindow>();
  ASSERT_EQ(made->setFrameWidth(50), Kymo::eOk);
  const KyDbObjectId window = anchorIn(addWall(), std::move(made), 1000);
  // The material goes to the window as an override for the muntins alone. That is why the frame,
  // the sash and the glass are expected to draw without one.
  if (c.assigned) {
    KyDbOpenGuard<QorDbWindow> opened(window, KyDbOpenMode::eForWrite);
    auto assignment = std::make_unique<QorOverrideMaterialAssignment>();
    ASSERT_EQ(assignment->setMaterialDefId(standard), Kymo::eOk);
    ASSERT_EQ(assignment->setComponentIndex(kQorOpeningMuntinsMaterialIndex), Kymo::eOk);
    ASSERT_EQ(assignment->setAssignmentKind(1), Kymo::eOk);
    ASSERT_EQ(QorGenericDbObject(opened.get(), true).addOverride(std::move(assignment)), Kymo::eOk);
  }
  // Drawn before the muntins block exists. It gives the number of bodies without bars and the
  // colour of the frame, which the checks below compare with.
  QorOpeningDrawRecorder plain(&mDb);
  drawWithProps(repId, window, plain);
  ASSERT_FALSE(plain.bodyColors.empty());
  {
    KyDbOpenGuard<QorDbDispPropsWindowModel> props(propsOf(repId), KyDbOpenMode::eForWrite);
    QorMuntinsBlock block = twoByOneMuntins("Grid");
    block.useMaterial = c.useMaterial;
    block.useMaterialComponent = c.useComponent;
    ASSERT_EQ(props->addMuntinsBlock(block), Kymo::eOk);
  }
  // Opened before the recorder and so closed after it. The recorder is given a plain pointer,
  // which must stay good as long as it draws.
  KyDbOpenGuard<QorDbDispRep> materialView(materialRepId, KyDbOpenMode::eForRead);
  QorOpeningDrawRecorder barred(&mDb);
  if (c.materialView)
    barred.pushMaterialDisplayRep(materialView.get());
  drawWithProps(repId, window, barred);
  ASSERT_EQ(barred.bodyCount, plain.bodyCount + c.bars);
  const std::uint16_t color = c.color ? c.color : plain.bodyColors.front();
  for (std::size_t i = 0; i < barred.bodyCount; ++i) {
    SCOPED_TRACE(i);
    // The bars are drawn after the other bodies, so the bodies past the plain count are the bars.
    const bool bar = i >= plain.bodyCount;
    EXPECT_EQ(barred.bodyMaterials[i], bar && c.withMaterial ? standard : KyDbObjectId());
    EXPECT_EQ(barred.bodyColors[i], bar ? color : plain.bodyColors.front());
  }
  EXPECT_EQ(barred.currentMaterial(), nullptr) << "every material pushed was popped";
  // An object that someone still has open cannot be opened for write, so this shows that the draw
  // closed the material.
  EXPECT_TRUE(KyDbOpenGuard<KyDbObject>(standard, KyDbOpenMode::eForWrite)) << "left open";
}
INSTANTIATE_TEST_SUITE_P(Cases, QorMuntinsMaterialTest, ::testing::ValuesIn(kMuntinsMaterialCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorOpeningDisplayTest, AnUnevenPairOpenSwingsBothLeavesAndTurnsBothInTheModel)
{
  auto pair = door(100);
  ASSERT_EQ(pair->setLeaf(300), Kymo::eOk);
  const QorOpeningLook look = lookOf(anchorIn(addWall(), std::move(pair), 1200));
  const QorOpeningPlan plan = qorOpeningPlan(look);
  ASSERT_EQ(plan.swings.size(), 2u);
  // Wide open, each leaf stands at its own jamb, the second swung the other way round.
  EXPECT_TRUE(plan.swings[0].back().isEqualTo({50, 65 + 300}));
  // Both swings start at 350, where the shut leaves meet. The first ends above the hinge at 50,
  // 300 out, the second above the one at 950, 600 out: 65 + 300 = 365 and 65 + 600 = 665.
  EXPECT_TRUE(plan.swings[1].front().isEqualTo({350, 65}));
  EXPECT_TRUE(plan.swings[1].back().isEqualTo({950, 65 + 600}));
  const std::vector<QorOpeningModelPiece> pieces = qorOpeningModel(look);
  ASSERT_EQ(pieces.size(), 3u) << "the frame and two leaves";
  const KyGePoint3d meeting(350, 65, 0);
  // A copy is turned each time, because transformBy changes the point it is called on and meeting
  // is needed twice.
  EXPECT_TRUE(KyGePoint3d(meeting).transformBy(pieces[1].placement).isEqualTo({50, 365, 0}));
  EXPECT_TRUE(KyGePoint3d(meeting).transformBy(pieces[2].placement).isEqualTo({950, 665, 0}));
  EXPECT_NE(pieces[1].body, pieces[2].body) << "leaves of two widths";
}

TEST_F(QorOpeningDisplayTest, WindowsOfTwoCustomProfilesOfOneSizeGetSolidsOfTheirOwn)
{
  const KyDbObjectId wall = addWall();
  std::vector<const Formix::Body*> glass;
  // The outlines mirror each other: the same box of 2 x 2 and the same area of 3, so the glass has
  // the same sizes and volume. Only the points tell them apart, and the shared solids have to be
  // kept apart by these.
  for (const auto& outline : {std::vector<KyGePoint2d>{{0, 0}, {2, 0}, {2, 1}, {0, 2}},
                              std::vector<KyGePoint2d>{{0, 0}, {2, 0}, {2, 2}, {0, 1}}}) {
    auto style = std::make_unique<QorDbWindowStyle>();
    ASSERT_EQ(style->setProfileId(addProfile(glass.empty() ? "Left" : "Right", outline)),
              Kymo::eOk);
    ASSERT_EQ(style->setShapeCode(QorOpeningShape::kCustom), Kymo::eOk);
    QorDictWindowStyle styles(&mDb);
    ASSERT_TRUE(styles.isValid());
    KyDbObjectId styleId;
    ASSERT_EQ(styles.setAt(glass.empty() ? "Left" : "Right", std::move(style), &styleId),
              Kymo::eOk);
    auto window = std::make_unique<QorDbWindow>();
    ASSERT_EQ(window->setStyleId(styleId), Kymo::eOk);
    ASSERT_EQ(window->setFrameWidth(50), Kymo::eOk);
    ASSERT_EQ(window->setMeasureToOutside(true), Kymo::eOk);
    // The first window starts at 500 and the second at 2000, as glass holds one entry by then.
    const QorOpeningLook look =
        lookOf(anchorIn(wall, std::move(window), 500 + 1500 * glass.size()));
    ASSERT_EQ(look.profile.size(), 4u);
    const std::vector<QorOpeningModelPiece> pieces = qorOpeningModel(look);
    ASSERT_FALSE(pieces.empty());
    glass.push_back(pieces.back().body.get());
    // Inside its frame of 50 (within the window's 1000 x 1200) and the style's
    // sash of 50: the glass is the profile fitted to 800 x 1000, 6 thick.
    EXPECT_NEAR(pieces.back().body->volume(), 800.0 * 1000 * 3 / 4 * 6, 1e-3);
  }
  EXPECT_NE(glass[0], glass[1]);
}

TEST_F(QorOpeningDisplayTest, OutsideAWallAnOpeningTakesADepthAboutItsAxisAndATooWideFrameIsDropped)
{
  auto narrow = std::make_unique<QorDbDoor>();
  ASSERT_EQ(narrow->setWidth(80), Kymo::eOk);
  ASSERT_EQ(narrow->setMeasureToOutside(true), Kymo::eOk);
  KyDbObjectId id;
  ASSERT_EQ(qorAppendToModelSpace(std::move(narrow), id, &mDb), Kymo::eOk);
  const QorOpeningLook look = lookOf(id);
  // There is no wall to give the faces, so the door takes 200 about its own axis.
  EXPECT_EQ(look.faceLow, -100);
  EXPECT_EQ(look.faceHigh, 100);
  EXPECT_EQ(look.frameWidth, 0) << "a style frame of 50 each side would leave no inside";
}

// A door whose model draws muntins holds glass in its leaf: the 900 door in
// its frame of 50 (1000 x 2150 overall) has glass from 100 to 900 along and
// from 100 to 2050 up, inside the leaf's border of the sash width (50), in
// the leaf's middle plane (20 to 65 across). The bars' middles, shut.
struct DoorMuntinsCase {
  const char* name;
  int count1, count2;
  double leaf;
  std::vector<double> uprightsAt, levelsAt;
  double barWidth = 30;
};
// Bars split the glass evenly. The 800 wide glass from 100 gets uprights every 800 / 3, and the
// 1950 high one three level bars every 487.5: 587.5, 1075, 1562.5. In the pair each glass has its
// own bars, with middles at 200 and 650. A bar of 250 does not fit the glass of 200, which then
// gets no level bar either.
const DoorMuntinsCase kDoorMuntinsCases[] = {
    {"TwoUprightsAndOneLevel", 2, 1, 0, {100 + 800.0 / 3, 100 + 1600.0 / 3}, {1075}},
    {"OneUprightAndThreeLevels", 1, 3, 0, {500}, {587.5, 1075, 1562.5}},
    // Leaves of 300 and 600: glass from 100 to 300 and from 400 to 900.
    {"AnUnevenPairBarsEachLeafsGlass", 1, 1, 300, {200, 650}, {1075, 1075}},
    // Bars of 250 fit the glass of the longer leaf alone.
    {"BarsWiderThanAGlassAreLeftOutOfIt", 1, 1, 300, {650}, {1075}, 250},
};

class QorDoorMuntinsTest : public QorOpeningDisplayTest,
                           public ::testing::WithParamInterface<DoorMuntinsCase> {};

TEST_P(QorDoorMuntinsTest, TheBarsStandEvenlyAcrossTheGlassOfEachLeaf)
{
  const DoorMuntinsCase& c = GetParam();
  auto made = door(0);
  if (c.leaf > 0) {
    ASSERT_EQ(made->setLeaf(c.leaf), Kymo::eOk);
  }
  QorOpeningLook look = lookOf(anchorIn(addWall(), std::move(made), 1200));
  // Put into the look directly, so it needs no name and does not pass the checks of
  // addMuntinsBlock.
  QorMuntinsBlock block;
  block.count1 = c.count1;
  block.count2 = c.count2;
  block.distance1 = c.barWidth;
  block.distance2 = 25;
  look.muntins = {block};
  std::vector<double> uprights, levels;
  std::size_t glass = 0;
  for (const QorOpeningModelPiece& piece : qorOpeningModel(look)) {
    if (piece.part == QorOpeningModelPiece::kGlass)
      ++glass;
    if (piece.part != QorOpeningModelPiece::kMuntins)
      continue;
    double area = 0, volume = 0;
    Formix::Point3d centroid;
    Formix::Vector3d moments, products;
    piece.body->massProperties(area, volume, centroid, moments, products);
    // The solid is made in coordinates of its own, so its centre has to go through the placement
    // before it is compared with positions in the door.
    const KyGePoint3d middle =
        KyGePoint3d(centroid.x, centroid.y, centroid.z).transformBy(piece.placement);
    // The middle of the leaf, which lies from 20 to 65 across: 42.5. The volume then tells the
    // bars apart: an upright of 30 has 30 x 25 x 1950 = 1462500, while a level bar is at most 800
    // long in these cases.
    EXPECT_NEAR(middle.y, 42.5, 1e-6) << "in the glass's plane";
    // An upright spans the glass's height of 1950, a level bar its width.
    if (std::abs(volume - c.barWidth * 25 * 1950) < 1e-3)
      uprights.push_back(middle.x);
    else
      levels.push_back(middle.z);
  }
  EXPECT_EQ(glass, c.leaf > 0 ? 2u : 1u);
  ASSERT_EQ(uprights.size(), c.uprightsAt.size());
  for (std::size_t i = 0; i < uprights.size(); ++i)
    EXPECT_NEAR(uprights[i], c.uprightsAt[i], 1e-6) << i;
  ASSERT_EQ(levels.size(), c.levelsAt.size());
  for (std::size_t i = 0; i < levels.size(); ++i)
    EXPECT_NEAR(levels[i], c.levelsAt[i], 1e-6) << i;
}
INSTANTIATE_TEST_SUITE_P(Cases, QorDoorMuntinsTest, ::testing::ValuesIn(kDoorMuntinsCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorOpeningDispPropsTest, ADoorModelDrawsGlassAndBarsFromItsMuntinsBlocks)
{
  const KyDbObjectId repId = addRep<QorDbDispRepDoorModel>("QorDbDispRepDoorModel");
  const KyDbObjectId id = anchorIn(addWall(), door(0), 1200);
  QorOpeningDrawRecorder plain(&mDb);
  drawWithProps(repId, id, plain);
  EXPECT_EQ(plain.bodyCount, 2u) << "frame and a leaf of no glass";
  {
    KyDbOpenGuard<QorDbDispPropsDoorModel> props(propsOf(repId), KyDbOpenMode::eForWrite);
    // A door's leaf is one solid until a block of muntins is there. The glass comes with the bars
    // and goes with them again when the switch is off.
    ASSERT_EQ(props->addMuntinsBlock(twoByOneMuntins("Grid")), Kymo::eOk);
  }
  QorOpeningDrawRecorder barred(&mDb);
  drawWithProps(repId, id, barred);
  EXPECT_EQ(barred.bodyCount, 2u + 1 + 3) << "the glass, two upright bars and one level";
  QorOpeningLook look = lookOf(id);
  look.muntins = {twoByOneMuntins("Grid")};
  const std::vector<QorOpeningModelPiece> pieces = qorOpeningModel(look);
  ASSERT_GE(pieces.size(), 3u);
  // The leaf is 900 x 2100 and the glass 800 x 1950: a border of 50 at the sides and the top, and
  // 100 at the foot. With a thickness of 45 that leaves 14850000.
  EXPECT_NEAR(pieces[1].body->volume(), (900.0 * 2100 - 800.0 * 1950) * 45, 1e-3)
      << "the leaf less its glass";
  EXPECT_NEAR(pieces[2].body->volume(), 800.0 * 1950 * 6, 1e-3);
  {
    KyDbOpenGuard<QorDbDispPropsDoorModel> props(propsOf(repId), KyDbOpenMode::eForWrite);
    ASSERT_EQ(props->setMuntinsSwitch(false), Kymo::eOk);
  }
  QorOpeningDrawRecorder off(&mDb);
  drawWithProps(repId, id, off);
  EXPECT_EQ(off.bodyCount, 2u) << "switched off, the leaf has no glass";
}

// Flipping a half-open door: the hinge and the open leaf's tip in the world.
// In the wall of 4000 the door stands from 1200 to 2200 and the anchor
// mirrors it about its own middle whatever its flip-hinge offset; outside a
// wall (1000 wide from the origin along X, its leaf hinged 65 across at 50)
// the hinge flip moves its origin by the flip-hinge offset.
struct DoorFlipCase {
  const char* name;
  bool inWall;
  double hingeOffset;
  // Made one after the other, so naming a flip twice tests that it undoes itself.
  std::vector<QorOpeningFlip> flips;
  KyGePoint2d hinge, tip;
};
// In the wall the door is mirrored about 1700, so the hinge goes from 1250 to 2150 and the offset
// of 400 does not count. Outside a wall the origin moves by the offset and X runs the other way:
// the hinge at 50 lands on 1000 - 50 = 950, or on 400 - 50 = 350. Only an offset equal to the
// width of 1000 keeps the door in its place.
const DoorFlipCase kDoorFlipCases[] = {
    {"InAWallTheHingeGoesToTheOtherJamb",
     true,
     400,
     {QorOpeningFlip::kHinge},
     {2150, 65},
     {2150 - kHalfOpen, 65 + kHalfOpen}},
    {"InAWallTheSwingGoesToTheOtherFace",
     true,
     400,
     {QorOpeningFlip::kSwing},
     {1250, -65},
     {1250 + kHalfOpen, -65 - kHalfOpen}},
    {"InAWallBoth",
     true,
     400,
     {QorOpeningFlip::kBoth},
     {2150, -65},
     {2150 - kHalfOpen, -65 - kHalfOpen}},
    {"InAWallTwiceIsAsBefore",
     true,
     400,
     {QorOpeningFlip::kBoth, QorOpeningFlip::kBoth},
     {1250, 65},
     {1250 + kHalfOpen, 65 + kHalfOpen}},
    {"FreeAnOffsetOfTheWidthFlipsTheHingeInPlace",
     false,
     1000,
     {QorOpeningFlip::kHinge},
     {950, 65},
     {950 - kHalfOpen, 65 + kHalfOpen}},
    {"FreeTheHingeMovesByTheOffset",
     false,
     400,
     {QorOpeningFlip::kHinge},
     {350, 65},
     {350 - kHalfOpen, 65 + kHalfOpen}},
    {"FreeTheSwingTurnsOverAboutItsLine",
     false,
     400,
     {QorOpeningFlip::kSwing},
     {50, -65},
     {50 + kHalfOpen, -65 - kHalfOpen}},
    {"FreeBothMoveByTheOffset",
     false,
     1000,
     {QorOpeningFlip::kBoth},
     {950, -65},
     {950 - kHalfOpen, -65 - kHalfOpen}},
    {"FreeTheHingeTwiceComesBack",
     false,
     1000,
     {QorOpeningFlip::kHinge, QorOpeningFlip::kHinge},
     {50, 65},
     {50 + kHalfOpen, 65 + kHalfOpen}},
};

class QorDoorFlipTest : public QorOpeningDisplayTest,
                        public ::testing::WithParamInterface<DoorFlipCase> {};

TEST_P(QorDoorFlipTest, TheLeafAndSwingStandWhereTheFlipPutsThem)
{
  const DoorFlipCase& c = GetParam();
  auto made = door(50);
  ASSERT_EQ(made->setFlipHingeOffset(c.hingeOffset), Kymo::eOk);
  KyDbObjectId id;
  if (c.inWall)
    id = anchorIn(addWall(), std::move(made), 1200);
  else
    ASSERT_EQ(qorAppendToModelSpace(std::move(made), id, &mDb), Kymo::eOk);
  for (QorOpeningFlip flip : c.flips) {
    // Opened anew for each flip and closed at the end of the turn, so lookOf can open the door for
    // read afterwards.
    KyDbOpenGuard<QorDbOpeningBase> opening(id, KyDbOpenMode::eForWrite);
    ASSERT_EQ(qorFlipOpening(*opening, flip), Kymo::eOk);
  }
  const QorOpeningPlan plan = qorOpeningPlan(lookOf(id));
  ASSERT_EQ(plan.leaves.size(), 1u);
  ASSERT_EQ(plan.swings.size(), 1u);
  const KyGePoint3d hinge = inWorld(id, plan.leaves[0][3]), tip = inWorld(id, plan.leaves[0][2]);
  EXPECT_NEAR(hinge.x, c.hinge.x, 1e-6);
  EXPECT_NEAR(hinge.y, c.hinge.y, 1e-6);
  EXPECT_NEAR(tip.x, c.tip.x, 1e-6);
  EXPECT_NEAR(tip.y, c.tip.y, 1e-6);
  const KyGePoint3d from = inWorld(id, plan.swings[0].front());
  const KyGePoint3d to = inWorld(id, plan.swings[0].back());
  EXPECT_NEAR(from.y, c.hinge.y, 1e-6) << "the swing starts at the shut leaf's tip";
  EXPECT_NEAR(from.distanceTo(hinge), 900, 1e-6);
  EXPECT_NEAR(to.distanceTo(KyGePoint3d(c.tip.x, c.tip.y, 0)), 0, 1e-6);
}
INSTANTIATE_TEST_SUITE_P(Cases, QorDoorFlipTest, ::testing::ValuesIn(kDoorFlipCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The display properties' record of level 41: the level's version set to 41
// and the groups added since left out, up to the next level.
std::vector<KyDbDxfItem> openingPropsAtLevel(std::vector<KyDbDxfItem> items, const char* marker,
                                             const std::set<int>& added, std::int64_t filedAt = 41)
{
  // The levels of the record each start with a group 100. The group after the marker holds the
  // version, and the next group 100 ends the level, so groups are taken out of the named level
  // only, even if another level uses the same codes.
  auto level = std::find_if(items.begin(), items.end(), [&](const KyDbDxfItem& item) {
    return item.code == 100 && item.asString() == marker;
  });
  EXPECT_TRUE(level != items.end() && level + 1 != items.end()) << marker;
  // The expectation above does not stop the function, so it returns here before it would write
  // past the end.
  if (level == items.end() || level + 1 == items.end())
    return items;
  (level + 1)->value = filedAt;
  const auto end = std::find_if(level + 2, items.end(),
                                [](const KyDbDxfItem& item) { return item.code == 100; });
  // remove_if moves the groups that stay to the front of the level and the erase closes the gap,
  // leaving the levels behind it untouched.
  items.erase(std::remove_if(level + 2, end,
                             [&](const KyDbDxfItem& item) { return added.contains(item.code); }),
              end);
  return items;
}

// Level 41 knew hatches 0 to 2 (none, both diagonals, lines along).
struct OlderHatchCase {
  const char* name;
  // The hatch number as level 41 wrote it. It has to be translated to the present code when read.
  int filed;
  bool read;
  int hatch;
};
// 3 is refused in a record of level 41 although the setter now takes hatches up to a byte: the
// range that counts is the one of the record's own level.
const OlderHatchCase kOlderHatchCases[] = {
    {"NoneStaysNone", 0, true, kQorOpeningHatchNone},
    {"OneIsBothDiagonals", 1, true, kQorOpeningHatchCross},
    {"TwoIsLinesAlong", 2, true, kQorOpeningHatchAlong},
    {"PastTheOlderLastIsRefused", 3, false, kQorOpeningHatchNone},
};

class QorOlderOpeningPropsTest : public QorOpeningDispPropsTest,
                                 public ::testing::WithParamInterface<OlderHatchCase> {};

TEST_P(QorOlderOpeningPropsTest, ALevel41RecordReadsWithTheValuesAddedSinceAtTheirDefaults)
{
  const OlderHatchCase& c = GetParam();
  QorDbDispPropsDoorModel props;
  ASSERT_EQ(props.setThresholdLengths(20, 30), Kymo::eOk);
  // This and the setters after it give the later fields values other than their defaults. If one
  // of them were still read from the cut record, the checks at the end would see it.
  ASSERT_EQ(props.setThresholdPastJambs(5, 6), Kymo::eOk);
  ASSERT_EQ(props.setBlockListSwitch(true), Kymo::eOk);
  ASSERT_EQ(props.setSecondSwitch(false), Kymo::eOk);
  QorMuntinsBlock block = twoByOneMuntins("Grid");
  block.useMaterial = block.useMaterialComponent = 0;
  ASSERT_EQ(props.addMuntinsBlock(block), Kymo::eOk);
  KyDbDxfMemoryFiler dxf(KyDb::kCopyFiler, &mDb);
  ASSERT_EQ(props.dxfOutFields(&dxf), Kymo::eOk) << dxf.errorMessage();
  // Each level is cut by its own list of codes: the opening's loses the lengths past the jambs and
  // the switches, the door model's the two material switches of its blocks.
  std::vector<KyDbDxfItem> items =
      openingPropsAtLevel(dxf.items(), "QorDbDispPropsOpening", {43, 44, 72, 73, 74, 75, 76});
  items = openingPropsAtLevel(std::move(items), "QorDbDispPropsDoorModel", {78, 79});
  items =
      qorReplacedDxfGroup(std::move(items), "QorDbDispPropsOpening", 70, 0, std::int64_t(c.filed));
  QorDbDispPropsDoorModel older;
  KyDbDxfMemoryFiler in(KyDb::kCopyFiler, &mDb, items);
  if (!c.read) {
    EXPECT_NE(older.dxfInFields(&in), Kymo::eOk);
    // The levels are read into data of their own first, so a refused record leaves the properties
    // as they were made.
    EXPECT_TRUE(older.openingData() == QorOpeningDispData{}) << "nothing taken";
    return;
  }
  ASSERT_EQ(older.dxfInFields(&in), Kymo::eOk) << in.errorMessage();
  EXPECT_EQ(older.hatchType(), c.hatch);
  EXPECT_EQ(older.thresholdSwingSide(), 20);
  EXPECT_EQ(older.thresholdOtherSide(), 30);
  EXPECT_EQ(older.thresholdPastStart(), 0);
  EXPECT_EQ(older.thresholdPastEnd(), 0);
  EXPECT_FALSE(older.blockListSwitch());
  EXPECT_TRUE(older.secondSwitch());
  EXPECT_TRUE(older.thresholdSwitch());
  ASSERT_EQ(older.muntinsBlockCount(), 1);
  EXPECT_EQ(older.muntinsBlockAt(0).count1, 2);
  EXPECT_EQ(older.muntinsBlockAt(0).useMaterial, 1) << "a block of then took its material";
  EXPECT_EQ(older.muntinsBlockAt(0).useMaterialComponent, 1);
}
INSTANTIATE_TEST_SUITE_P(Cases, QorOlderOpeningPropsTest, ::testing::ValuesIn(kOlderHatchCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorOpeningDispPropsTest, ALevel42RecordReadsItsBlocksPlacedAsANewBlockIs)
{
  QorDbDispPropsOpening props;
  const KyDbObjectId first = addBlock("FIRST"), second = addBlock("SECOND");
  ASSERT_EQ(props.appendCustomBlock(kQorOpeningPartFrame, first), Kymo::eOk);
  ASSERT_EQ(props.appendCustomBlock(kQorOpeningPartOutline, second), Kymo::eOk);
  ASSERT_EQ(props.setThresholdPastJambs(5, 6), Kymo::eOk);
  KyDbDxfMemoryFiler dxf(KyDb::kCopyFiler, &mDb);
  ASSERT_EQ(props.dxfOutFields(&dxf), Kymo::eOk) << dxf.errorMessage();
  // The groups taken out are those that place a block; the component and the block stay. Both
  // blocks were appended without a placement, so their defaults are what the reader has to fill
  // in, and the whole data can be compared.
  const std::vector<KyDbDxfItem> items = openingPropsAtLevel(
      dxf.items(), "QorDbDispPropsOpening", {92, 93, 94, 95, 96, 97, 98, 140, 141, 142}, 42);
  QorDbDispPropsOpening older;
  KyDbDxfMemoryFiler in(KyDb::kCopyFiler, &mDb, items);
  ASSERT_EQ(older.dxfInFields(&in), Kymo::eOk) << in.errorMessage();
  EXPECT_TRUE(older.openingData() == props.openingData());
  EXPECT_EQ(older.thresholdPastEnd(), 6) << "the fields of level 42 read as written";
}

// A plain opening 1000 wide from 500 in the wall, its faces 100 either side:
// the hatch lines its type draws after the outline, and the first of them.
struct OpeningHatchCase {
  const char* name;
  int type;
  // Not counting the outline, which is drawn before them.
  std::size_t lines;
  KyGePoint2d from, to;
};
// The lines stand a quarter apart: across the opening 1000 / 4 = 250, so the first is at 500 + 250
// = 750, and along it 200 / 4 = 50, so the first is at -50. Code 7 and the last byte are stored
// without complaint but draw no lines.
const OpeningHatchCase kOpeningHatchCases[] = {
    {"NoneDrawsNoLines", kQorOpeningHatchNone, 0, {}, {}},
    {"LinesAcrossAQuarterApart", kQorOpeningHatchAcross, 3, {750, -100}, {750, 100}},
    {"OneDiagonal", kQorOpeningHatchDiagonal, 1, {500, -100}, {1500, 100}},
    {"BothDiagonals", kQorOpeningHatchCross, 2, {500, -100}, {1500, 100}},
    {"LinesAlongAQuarterApart", kQorOpeningHatchAlong, 3, {500, -50}, {1500, -50}},
    {"AnotherCodeDrawsNone", 7, 0, {}, {}},
    {"TheLastByteDrawsNone", kQorOpeningHatchLast, 0, {}, {}},
};

class QorOpeningHatchTest : public QorOpeningDispPropsTest,
                            public ::testing::WithParamInterface<OpeningHatchCase> {};

TEST_P(QorOpeningHatchTest, TheHatchTypeDrawsItsLines)
{
  const OpeningHatchCase& c = GetParam();
  const KyDbObjectId repId = addRep<QorDbDispRepOpeningPlan>("QorDbDispRepOpeningPlan");
  const KyDbObjectId opening = anchorIn(addWall(), std::make_unique<QorDbOpening>(), 500);
  {
    KyDbOpenGuard<QorDbDispPropsOpening> props(propsOf(repId), KyDbOpenMode::eForWrite);
    ASSERT_EQ(props->setHatchType(c.type), Kymo::eOk);
  }
  QorOpeningDrawRecorder drawn(&mDb);
  drawWithProps(repId, opening, drawn);
  ASSERT_EQ(drawn.polylines.size(), 1 + c.lines);
  // The hatch lines carry the outline's marker, so picking one of them names the outline.
  for (std::intptr_t marker : drawn.markers)
    EXPECT_EQ(marker, kQorOpeningPartOutline + 1) << "the hatch is the outline's";
  if (c.lines == 0)
    return;
  const std::vector<KyGePoint3d>& first = drawn.polylines[1];
  ASSERT_EQ(first.size(), 2u);
  EXPECT_TRUE(first.front().isEqualTo({c.from.x, c.from.y, 0}));
  EXPECT_TRUE(first.back().isEqualTo({c.to.x, c.to.y, 0}));
}
INSTANTIATE_TEST_SUITE_P(Cases, QorOpeningHatchTest, ::testing::ValuesIn(kOpeningHatchCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The 900 door in its frame of 50: where its thresholds run along the wall
// in its own coordinates (the inside from 50 to 950), for the lengths past
// the jambs and the switch.
struct DoorThresholdCase {
  const char* name;
  double pastStart, pastEnd;
  bool on;
  std::size_t lines;
  double from, to;
};
// The inside runs from 50 to 950. 30 past the start gives 50 - 30 = 20, and -100 gives 150. With
// -450 at both ends the threshold would go from 500 to 500, no length, and is not drawn; with -449
// it goes from 499 to 500 and is.
const DoorThresholdCase kDoorThresholdCases[] = {
    {"AcrossTheInside", 0, 0, true, 2, 50, 950},
    {"PastBothJambs", 30, 40, true, 2, 20, 990},
    {"ShortOfTheStartJamb", -100, 0, true, 2, 150, 950},
    {"PulledBackPastEachOtherDrawsNone", -500, -500, true, 0, 0, 0},
    {"PulledBackToMeetDrawsNone", -450, -450, true, 0, 0, 0},
    {"PulledBackJustShortOfMeetingDrawsThem", -449, -450, true, 2, 499, 500},
    {"SwitchedOffDrawsNone", 0, 0, false, 0, 0, 0},
};

class QorDoorThresholdTest : public QorOpeningDispPropsTest,
                             public ::testing::WithParamInterface<DoorThresholdCase> {};

TEST_P(QorDoorThresholdTest, TheThresholdsRunPastTheJambsAsTheirLengthsSay)
{
  const DoorThresholdCase& c = GetParam();
  QorDbDispPropsOpening props;
  // 60 on the swing side and 0 on the other, so the first threshold has four points and reaches
  // out from the face.
  ASSERT_EQ(props.setThresholdLengths(60, 0), Kymo::eOk);
  ASSERT_EQ(props.setThresholdPastJambs(c.pastStart, c.pastEnd), Kymo::eOk);
  ASSERT_EQ(props.setThresholdSwitch(c.on), Kymo::eOk);
  QorOpeningLook look = lookOf(anchorIn(addWall(), door(0), 1200));
  look.take(props);
  const QorOpeningPlan plan = qorOpeningPlan(look);
  ASSERT_EQ(plan.thresholds.size(), c.lines);
  for (const std::vector<KyGePoint2d>& line : plan.thresholds) {
    EXPECT_NEAR(line.front().x, c.from, 1e-9);
    EXPECT_NEAR(line.back().x, c.to, 1e-9);
  }
  if (c.lines > 0) {
    EXPECT_EQ(plan.thresholds[0].size(), 4u) << "reaching 60 out on the swing side";
  }
}
INSTANTIATE_TEST_SUITE_P(Cases, QorDoorThresholdTest, ::testing::ValuesIn(kDoorThresholdCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorOpeningDispPropsTest, BlocksAppendedForAComponentAllDrawAndTheLastComesOffAgain)
{
  const KyDbObjectId repId = addRep<QorDbDispRepDoorPlan>("QorDbDispRepDoorPlan");
  const KyDbObjectId id = anchorIn(addWall(), door(0), 1200);
  const KyDbObjectId first = addBlock("FIRST"), second = addBlock("SECOND");
  // A new recorder each time, so the lists of two draws do not add up.
  const auto drawn = [&] {
    QorOpeningDrawRecorder stream(&mDb);
    drawWithProps(repId, id, stream);
    return stream.blocks;
  };
  {
    KyDbOpenGuard<QorDbDispPropsOpening> props(propsOf(repId), KyDbOpenMode::eForWrite);
    ASSERT_EQ(props->appendCustomBlock(kQorOpeningPartFrame, first), Kymo::eOk);
    ASSERT_EQ(props->appendCustomBlock(kQorOpeningPartFrame, second), Kymo::eOk);
    EXPECT_EQ(props->customBlockCount(), 2);
  }
  EXPECT_EQ(drawn(), (std::vector<KyDbObjectId>{first, second})) << "both, in their order";
  {
    KyDbOpenGuard<QorDbDispPropsOpening> props(propsOf(repId), KyDbOpenMode::eForWrite);
    ASSERT_EQ(props->removeLastCustomBlock(), Kymo::eOk);
    EXPECT_EQ(props->customBlockAt(0).block, first);
  }
  EXPECT_EQ(drawn(), std::vector<KyDbObjectId>{first});
  {
    KyDbOpenGuard<QorDbDispPropsOpening> props(propsOf(repId), KyDbOpenMode::eForWrite);
    ASSERT_EQ(props->appendCustomBlock(kQorOpeningPartFrame, first), Kymo::eOk);
    ASSERT_EQ(props->appendCustomBlock(kQorOpeningPartLeaf, first), Kymo::eOk);
    // Adding replaces each record the component has: the two frame records become one, in the
    // first one's place, and the leaf's record comes after it.
    ASSERT_EQ(props->addCustomBlock(kQorOpeningPartFrame, second), Kymo::eOk);
    ASSERT_EQ(props->customBlockCount(), 2) << "the frame's two gave way to one";
    EXPECT_EQ(props->customBlockAt(0).block, second);
    EXPECT_EQ(props->customBlockAt(1).component, kQorOpeningPartLeaf);
  }
  QorOpeningDrawRecorder plain(&mDb);
  {
    KyDbOpenGuard<QorDbDispPropsOpening> props(propsOf(repId), KyDbOpenMode::eForWrite);
    // True switches the list off. The records stay, but no block is drawn and the parts that had
    // given way to blocks are drawn themselves again.
    ASSERT_EQ(props->setBlockListSwitch(true), Kymo::eOk);
  }
  drawWithProps(repId, id, plain);
  EXPECT_TRUE(plain.blocks.empty()) << "the list switched off";
  EXPECT_EQ(plain.polylines.size(), 2u + 2u + 1u + 2u) << "frames, stops, leaf, thresholds";
}

// A muntins block's door pattern as it is taken, added or set.
struct MuntinsPatternCase {
  const char* name;
  int kind, variant;
  int keptKind, keptVariant;
};
// Only 2 and 3 are kept as kinds; 4 and -1 become 2. Each kind then has its own variants: kind 2
// turns variant 0 into 5, and kind 3 turns variant 5 into 0, while variant 2 of kind 2 and variant
// 4 of kind 3 stay. This is how the setters treat such values; read from a file, kind 4 is
// refused.
const MuntinsPatternCase kMuntinsPatternCases[] = {
    {"KindFourBecomesTwoAndItsVariantFive", 4, 0, 2, 5},
    {"KindThreeTakesNoVariantFive", 3, 5, 3, 0},
    {"KindTwoTakesNoVariantZero", 2, 0, 2, 5},
    {"KindTwoKeepsVariantTwo", 2, 2, 2, 2},
    {"KindThreeKeepsVariantFour", 3, 4, 3, 4},
    {"NegativeKindBecomesTwo", -1, 5, 2, 5},
};

TEST_F(QorOpeningDispPropsTest, AMuntinsBlocksDoorPatternIsNormalisedWhenAddedOrSet)
{
  for (const MuntinsPatternCase& c : kMuntinsPatternCases) {
    SCOPED_TRACE(c.name);
    QorMuntinsBlock block = twoByOneMuntins("Grid");
    block.pattern = 2;
    block.doorPatternKind = c.kind;
    block.doorPatternVariant = c.variant;
    QorDbDispPropsDoorModel props;
    ASSERT_EQ(props.addMuntinsBlock(block), Kymo::eOk);
    // Given another name, as "Grid" is already taken by the block at index 0. The block "Other" is
    // only there to be replaced.
    block.name = "Set";
    ASSERT_EQ(props.addMuntinsBlock(twoByOneMuntins("Other")), Kymo::eOk);
    ASSERT_EQ(props.setMuntinsBlockAt(1, block), Kymo::eOk);
    for (int i = 0; i < 2; ++i) {
      EXPECT_EQ(props.muntinsBlockAt(i).doorPatternKind, c.keptKind) << i;
      EXPECT_EQ(props.muntinsBlockAt(i).doorPatternVariant, c.keptVariant) << i;
      // The pattern is a field of its own and must come through unchanged when kind and variant
      // are corrected.
      EXPECT_EQ(props.muntinsBlockAt(i).pattern, 2) << i;
    }
  }
}

// Each switch and flag of the opening's properties: its own field alone.
struct OpeningFlagCase {
  const char* name;
  Kymo::ErrorStatus (*set)(QorDbDispPropsOpening&);
  // Makes the same change in default data, so that the comparison of the whole record shows a
  // setter that touched a second field.
  void (*expect)(QorOpeningDispData&);
};
const OpeningFlagCase kOpeningFlagCases[] = {
    {"ThresholdSwitchOff", [](QorDbDispPropsOpening& p) { return p.setThresholdSwitch(false); },
     [](QorOpeningDispData& d) { d.thresholdSwitch = 0; }},
    {"BlockListSwitchOn", [](QorDbDispPropsOpening& p) { return p.setBlockListSwitch(true); },
     [](QorOpeningDispData& d) { d.blockListSwitch = 1; }},
    {"SecondSwitchOff", [](QorDbDispPropsOpening& p) { return p.setSecondSwitch(false); },
     [](QorOpeningDispData& d) { d.secondSwitch = 0; }},
    {"DoorFlagOn", [](QorDbDispPropsOpening& p) { return p.setDoorFlag(true); },
     [](QorOpeningDispData& d) { d.doorFlag = 1; }},
    {"RepresentationFlagOn", [](QorDbDispPropsOpening& p) { return p.setRepresentationFlag(true); },
     [](QorOpeningDispData& d) { d.representationFlag = 1; }},
    {"PastTheJambs", [](QorDbDispPropsOpening& p) { return p.setThresholdPastJambs(-7, 8); },
     [](QorOpeningDispData& d) {
       d.thresholdPastStart = -7;
       d.thresholdPastEnd = 8;
     }},
    {"ThresholdsOutAnyWay", [](QorDbDispPropsOpening& p) { return p.setThresholdLengths(-5, 9); },
     [](QorOpeningDispData& d) {
       d.thresholdSwingSide = -5;
       d.thresholdOtherSide = 9;
     }},
};

TEST_F(QorOpeningDispPropsTest, EachSwitchAndFlagChangesItsOwnFieldAlone)
{
  for (const OpeningFlagCase& c : kOpeningFlagCases) {
    SCOPED_TRACE(c.name);
    QorDbDispPropsOpening props;
    QorOpeningDispData expected;
    c.expect(expected);
    ASSERT_EQ(c.set(props), Kymo::eOk);
    EXPECT_TRUE(props.openingData() == expected);
  }
}

TEST_F(QorOpeningDispPropsTest, SixtyFourCustomBlocksAreTakenAndTheNextRefused)
{
  QorDbDispPropsOpening props;
  const KyDbObjectId block = addBlock("FRAME");
  // Appended and not added: adding would replace the frame's record each time, and the list would
  // stay at one.
  for (int i = 0; i < QorOpeningDispData::kMaximumBlocks; ++i)
    ASSERT_EQ(props.appendCustomBlock(kQorOpeningPartFrame, block), Kymo::eOk) << i;
  const QorOpeningDispData full = props.openingData();
  EXPECT_NE(props.appendCustomBlock(kQorOpeningPartFrame, block), Kymo::eOk);
  EXPECT_TRUE(props.openingData() == full);
}

TEST_F(QorOpeningDispPropsTest, ALevel41RecordReadsFromANativeFileToo)
{
  QorOpeningDispData filed;
  filed.hatchType = 1; // both diagonals, as level 41 knew them
  filed.thresholdSwingSide = 25;
  filed.blocks = {{kQorOpeningPartLeaf, addBlock("LEAF")}};
  // Writes the bytes a level 41 object would have: the fields of the base class first, then the
  // older record under the version 41. The base call names its class, so it does not go to the
  // override, which would write today's level as well.
  const auto filedAt41 = [&](const QorOpeningDispData& data) {
    QorDbDispPropsOpening base;
    KyDbQdfMemoryFiler out(KyDb::kFileFiler, &mDb);
    EXPECT_EQ(qorQdfOutLevel(
                  &out, 41, [&] { return base.QorDbDispProps::qdfOutFields(&out); },
                  QorOlderRecord<QorOpeningDispData>{data}),
              Kymo::eOk);
    return out.buffer();
  };
  const std::vector<std::uint8_t> bytes = filedAt41(filed);
  KyDbQdfMemoryFiler in(KyDb::kFileFiler, &mDb, {bytes.data(), bytes.size()});
  QorDbDispPropsOpening read;
  ASSERT_EQ(read.qdfInFields(&in), Kymo::eOk);
  QorOpeningDispData want = filed;
  // The rest of the data is expected as filed. Only the hatch differs, as the 1 of level 41 is
  // translated.
  want.hatchType = kQorOpeningHatchCross;
  EXPECT_TRUE(read.openingData() == want) << "the values added since at their defaults";

  QorOpeningDispData damaged = filed;
  damaged.hatchType = 3; // past the last hatch level 41 knew
  const std::vector<std::uint8_t> spoiled = filedAt41(damaged);
  KyDbQdfMemoryFiler spoiledIn(KyDb::kFileFiler, &mDb, {spoiled.data(), spoiled.size()});
  EXPECT_NE(read.qdfInFields(&spoiledIn), Kymo::eOk);
  // The object still holds what the good record gave it, so this shows that the refused one
  // changed nothing.
  EXPECT_TRUE(read.openingData() == want) << "kept as it was";
}

TEST_F(QorOpeningDisplayTest, ADoorInAGridCellFlipsByTheCellsAxisFlags)
{
  KyDbObjectId id;
  ASSERT_EQ(qorAppendToModelSpace(door(50), id, &mDb), Kymo::eOk);
  {
    KyDbOpenGuard<QorDbOpeningBase> opening(id, KyDbOpenMode::eForWrite);
    ASSERT_EQ(opening->setAnchor(std::make_unique<QorDbAnchorEntToGridAssembly>()), Kymo::eOk);
  }
  struct Step {
    QorOpeningFlip flip;
    bool x, y;
  };
  // The steps build on each other, as each flip turns a flag over: the swing sets y, the hinge
  // then sets x, and both together turn the two back off. Another order of the steps would need
  // other values.
  for (const Step& step :
       {Step{QorOpeningFlip::kSwing, false, true}, Step{QorOpeningFlip::kHinge, true, true},
        Step{QorOpeningFlip::kBoth, false, false}}) {
    KyDbOpenGuard<QorDbOpeningBase> opening(id, KyDbOpenMode::eForWrite);
    qorFlipOpening(*opening, step.flip);
    QorDbAnchor* anchor = opening->openAnchor();
    // z starts as true, so the check below fails if getAxisFlags does not write it.
    bool x = false, y = false, z = true;
    ASSERT_NE(QorDbAnchorEntToGridAssembly::cast(anchor), nullptr);
    QorDbAnchorEntToGridAssembly::cast(anchor)->getAxisFlags(x, y, z);
    // The anchor was opened through the opening and is closed through it as well, before the next
    // turn opens it again.
    opening->closeAnchor();
    EXPECT_EQ(x, step.x);
    EXPECT_EQ(y, step.y);
    EXPECT_FALSE(z);
  }
}

TEST_F(QorOpeningDisplayTest, AnOpeningOpenOnlyForReadIsNotFlipped)
{
  const KyDbObjectId id = anchorIn(addWall(), door(50), 1200);
  const KyGePoint3d hinge = inWorld(id, qorOpeningPlan(lookOf(id)).leaves[0][3]);
  KyDbObjectId anchorId;
  {
    KyDbOpenGuard<QorDbOpeningBase> opening(id, KyDbOpenMode::eForRead);
    anchorId = opening->anchorId();
    // Both directions are asked for, and neither may go through. The anchor's flags are looked at
    // as well as the hinge, since the change would be made in the anchor.
    EXPECT_NE(qorFlipOpening(*opening, QorOpeningFlip::kBoth), Kymo::eOk);
  }
  KyDbOpenGuard<QorDbAnchorOpeningBaseToWall> anchor(anchorId, KyDbOpenMode::eForRead);
  ASSERT_TRUE(anchor);
  EXPECT_FALSE(anchor->flipX());
  EXPECT_FALSE(anchor->flipY());
  EXPECT_TRUE(inWorld(id, qorOpeningPlan(lookOf(id)).leaves[0][3]).isEqualTo(hinge));
}

TEST_F(QorOpeningDisplayTest, TheStylesFrameOfADoorWithoutAStyleIsNone)
{
  auto unstyled = std::make_unique<QorDbDoor>();
  // The marker asks for the frame of a style that is not there. That comes out as 0 and not as a
  // width below 0, so the leaf gets the whole 900.
  ASSERT_EQ(unstyled->setFrameWidth(QorDbOpenFiller::kFrameOfStyle), Kymo::eOk);
  const QorOpeningLook look = lookOf(anchorIn(addWall(), std::move(unstyled), 1200));
  EXPECT_EQ(look.frameWidth, 0);
  const QorOpeningPlan plan = qorOpeningPlan(look);
  EXPECT_TRUE(plan.frames.empty());
  ASSERT_EQ(plan.leaves.size(), 1u);
  EXPECT_NEAR(plan.leaves[0][2].x - plan.leaves[0][3].x, 900, 1e-9) << "the leaf fills the width";
}

TEST_F(QorOpeningDisplayTest, AFrameThatLeavesNoInsideIsNotDrawn)
{
  auto narrow = std::make_unique<QorDbDoor>();
  ASSERT_EQ(narrow->setWidth(80), Kymo::eOk);
  ASSERT_EQ(narrow->setMeasureToOutside(true), Kymo::eOk);
  // Two frames of 50 need 100, more than the 80 there are. The look drops the frame to 0 instead
  // of giving the leaf a width of -20.
  ASSERT_EQ(narrow->setFrameWidth(50), Kymo::eOk);
  const QorOpeningLook look = lookOf(anchorIn(addWall(), std::move(narrow), 1200));
  EXPECT_EQ(look.frameWidth, 0) << "frames of 50 each side of 80";
  const QorOpeningPlan plan = qorOpeningPlan(look);
  EXPECT_TRUE(plan.frames.empty());
  ASSERT_EQ(plan.leaves.size(), 1u);
  EXPECT_NEAR(plan.leaves[0][2].x - plan.leaves[0][3].x, 80, 1e-9) << "the leaf fills the width";
}

// The solids' curves are cut by the drawing's facet deviation: an arched
// door's leaf, 900 wide inside its frame of 50 with a rise of 250 above its
// springing line, has its foot and jambs and then the chords of its arch
// (half a turn of the ellipse, its radius 450); its prism adds the two faces.
struct DoorFacetCase {
  const char* name;
  double deviation;
  int leafFaces;
};
// A chord that sags by d from a circle of radius r spans 2 acos(1 - d / r). For a radius of 450
// that gives about 33.3 chords to half a turn at 0.5, 7.4 at 10 and 3.3 at 50. The first two come
// out as 33 and 7; the last is raised to 4, since a full turn has at least eight. Foot, jambs and
// the two faces add 5.
const DoorFacetCase kDoorFacetCases[] = {
    {"Fine", 0.5, 3 + 33 + 2},
    {"Coarse", 10, 3 + 7 + 2},
    {"CoarsestKeepsEightToATurn", 50, 3 + 4 + 2},
};

class QorDoorFacetTest : public QorOpeningDisplayTest,
                         public ::testing::WithParamInterface<DoorFacetCase> {
protected:
  std::shared_ptr<const Formix::Body> archedLeaf(KyDbObjectId id)
  {
    QorOpeningLook look = lookOf(id);
    look.shapeCode = QorOpeningShape::kArch;
    // 300 overall, of which the frame of 50 takes its part, so the leaf's own rise is 250.
    look.rise = 300;
    const std::vector<QorOpeningModelPiece> pieces = qorOpeningModel(look);
    EXPECT_EQ(pieces.size(), 2u) << "frame and leaf";
    return pieces.size() == 2 ? pieces[1].body : nullptr;
  }
};

TEST_P(QorDoorFacetTest, AChangedDeviationMakesANewLeafWithItsFacets)
{
  const DoorFacetCase& c = GetParam();
  const KyDbObjectId id = anchorIn(addWall(), door(0), 1200);
  // Starts from a setting other than the one tested, so that setDeviation below is a real change
  // in each case.
  setDeviation(c.deviation == 10 ? 0.5 : 10);
  // Held as a shared pointer to the end of the test. The store could drop it otherwise, and a new
  // solid at the same address would look like the old one.
  const std::shared_ptr<const Formix::Body> before = archedLeaf(id);
  ASSERT_NE(before, nullptr);
  const int facesBefore = before->faceCount();
  setDeviation(c.deviation);
  const std::shared_ptr<const Formix::Body> after = archedLeaf(id);
  ASSERT_NE(after, nullptr);
  EXPECT_NE(after, before) << "not the solid made for the other setting";
  EXPECT_EQ(after->faceCount(), c.leafFaces);
  // Solids are shared, so a change of the setting has to make new ones and may not alter one that
  // others hold.
  EXPECT_EQ(before->faceCount(), facesBefore) << "the other solid is left as it was";
  EXPECT_EQ(archedLeaf(id), after) << "drawn again at this setting, shared";
}
INSTANTIATE_TEST_SUITE_P(Cases, QorDoorFacetTest, ::testing::ValuesIn(kDoorFacetCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The shared store keeps the solids drawn most recently: a run of ever new
// sizes leaves it no fuller than its capacity, the sizes drawn last are still
// made, and one drawn before the run is made again.
TEST(QorOpeningSolidStore, NewSizesPastTheCapacityDropTheSolidsDrawnLongestAgo)
{
  const auto leafOf = [](double width) {
    QorOpeningLook look; // a door without a frame: its leaf alone
    look.width = width;
    // Without a frame there is one piece, so each new width makes exactly one solid and the counts
    // below can be exact.
    const std::vector<QorOpeningModelPiece> pieces = qorOpeningModel(look);
    EXPECT_EQ(pieces.size(), 1u);
    return pieces.empty() ? nullptr : pieces[0].body;
  };
  const double firstWidth = 700.125; // sizes no other test draws
  const std::shared_ptr<const Formix::Body> first = leafOf(firstWidth);
  // 100 more than the store holds, so it overflows whatever other tests have left in it, and the
  // first size is pushed out.
  const std::size_t sizes = kQorOpeningSolidStoreCapacity + 100;
  for (std::size_t i = 1; i <= sizes; ++i)
    leafOf(firstWidth + 0.5 * double(i));
  EXPECT_EQ(qorOpeningSolidCount(), kQorOpeningSolidStoreCapacity);
  // Counted after the run. Drawing the last size twice must add nothing, which shows that the
  // newest sizes are the ones kept.
  const std::size_t made = qorOpeningSolidsMade();
  const std::shared_ptr<const Formix::Body> last = leafOf(firstWidth + 0.5 * double(sizes));
  EXPECT_EQ(qorOpeningSolidsMade(), made) << "the last size drawn again is made once";
  EXPECT_EQ(leafOf(firstWidth + 0.5 * double(sizes)), last);
  const std::shared_ptr<const Formix::Body> again = leafOf(firstWidth);
  EXPECT_EQ(qorOpeningSolidsMade(), made + 1) << "the first size was dropped and is made again";
  // The first solid is still held here, so its address cannot have been used again and a different
  // pointer really means a new solid.
  EXPECT_NE(again, first);
  EXPECT_NEAR(first->volume(), again->volume(), 1e-6) << "the dropped solid kept by its drawer";
  // Making the first size again pushed another one out, so the store is as full as before.
  EXPECT_EQ(qorOpeningSolidCount(), kQorOpeningSolidStoreCapacity);
}

TEST_F(QorOpeningDisplayTest, ACustomProfilesArcsFollowTheDrawingsFacetDeviation)
{
  QorGeProfile circle;
  auto ring = std::make_unique<QorGeRing>();
  // The circle is a single arc and not a list of points, so its points are chosen when the look is
  // taken, by the deviation set at that time.
  ASSERT_EQ(ring->addSegment(std::make_unique<QorGeSegment2d>(std::make_unique<KyGeCircArc2d>(
                KyGePoint2d(0, 0), 500.0, 0.0, 2 * std::numbers::pi, KyGeVector2d::kXAxis, false))),
            Kymo::eOk);
  ASSERT_EQ(circle.addRing(std::move(ring)), Kymo::eOk);
  auto definition = std::make_unique<QorDbProfileDef>();
  ASSERT_EQ(definition->setProfile(circle, false, {0, 0}), Kymo::eOk);
  QorDictProfileDef profiles(&mDb);
  ASSERT_TRUE(profiles.isValid());
  KyDbObjectId profileId;
  ASSERT_EQ(profiles.setAt("Round", std::move(definition), &profileId), Kymo::eOk);
  auto opening = std::make_unique<QorDbOpening>();
  ASSERT_EQ(opening->setProfileId(profileId), Kymo::eOk);
  const KyDbObjectId id = anchorIn(addWall(), std::move(opening), 1000);
  setDeviation(0.5);
  const std::size_t fine = lookOf(id).profile.size();
  setDeviation(50);
  const std::size_t coarse = lookOf(id).profile.size();
  // The coarsest setting still keeps eight points to a turn, the same lower limit as for the
  // arched leaf.
  EXPECT_GE(coarse, 8u);
  EXPECT_GT(fine, coarse) << "the drawing's coarser deviation samples fewer points";
}

TEST_F(QorOpeningDisplayTest, ACustomOpeningWhoseProfileIsErasedDrawsNoOutline)
{
  const KyDbObjectId profileId = addProfile("Gone", {{0, 0}, {2, 0}, {2, 1}, {0, 1}});
  auto opening = std::make_unique<QorDbOpening>();
  ASSERT_EQ(opening->setProfileId(profileId), Kymo::eOk);
  const KyDbObjectId id = anchorIn(addWall(), std::move(opening), 1000);
  {
    KyDbOpenGuard<KyDbObject> profile(profileId, KyDbOpenMode::eForWrite);
    ASSERT_TRUE(profile);
    // Erased after the opening was anchored, so the opening still refers to it. The look then has
    // a custom shape with an empty profile, and that must draw nothing.
    ASSERT_EQ(profile->erase(), Kymo::eOk);
  }
  const QorOpeningLook look = lookOf(id);
  EXPECT_TRUE(look.profile.empty());
  EXPECT_TRUE(qorOpeningModelOutlines(look).empty());
}

} // namespace
