// QorStreamHatchTest.cpp - the hatch operations: loops from profiles and
// outlines, where the pattern lies, solid fills with holes, too dense a
// pattern, and the component and material road.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

#include "KyDbHatch.h"
#include "KyDbLine.h"
#include "KyDbPolyline.h"
#include "KyGePlane.h"
#include "KyRxClass.h"
#include "QorDbDispProps.h"
#include "QorDbDispPropsMaterial.h"
#include "QorDbDispRep.h"
#include "QorDbMaterialDef.h"
#include "QorDict.h"
#include "QorDispComp.h"
#include "QorGeProfile.h"
#include "QorGeRing.h"
#include "QorStreamCurves.h"
#include "QorStreamTestDrawing.h"

namespace {

/// Keeps what each hatch drawn into it looked like and where it was placed.
class QorHatchCatcher : public QorStreamKymo {
public:
  using QorStreamKymo::QorStreamKymo;
  // A snapshot of one hatch as it was drawn. Loops are in the hatch's own plane coordinates, so
  // they mean nothing in the stream until placement is applied; placed() does that.
  struct Caught {
    std::vector<KyDbHatch::Loop> loops;
    KyGeMatrix3d placement;
    double angle;
    bool solid;
    KyDbObjectId layer;
    // The flag as the caller passed it to drawEntity, kept so a test can tell whether the hatch
    // was drawn with the stream's properties or with its own.
    bool pushProperties;
  };
  // Records a hatch instead of drawing it and hands other entities to the base class. A caught
  // hatch is not passed on, so it is not broken down into pattern lines here.
  void drawEntity(const KyDbEntity* entity, bool pushProperties) override
  {
    const auto* hatch = KyDbHatch::cast(entity);
    if (!hatch) {
      QorStreamKymo::drawEntity(entity, pushProperties);
      return;
    }
    // The transform and layer belong to the stream, not to the hatch, and callers pop them once
    // the draw returns. They have to be read now, while they are still in force.
    Caught caught{{},
                  modelTransform(),
                  hatch->patternAngle(),
                  hatch->isSolidFill(),
                  currentLayer(),
                  pushProperties};
    for (int i = 0; i < hatch->numLoops(); ++i) {
      // The empty loop is added first and then filled in place, so loops[i] matches loop i of the
      // hatch.
      caught.loops.emplace_back();
      hatch->getLoopAt(i, caught.loops.back());
    }
    hatches.push_back(caught);
  }
  // Line output is swallowed; the tests look at hatches and not at the lines they would give.
  void linePrimitive(const KyGePoint3d&, const KyGePoint3d&) override {}
  // Grows over successive draws in call order. A test that draws more than once into the same
  // catcher has to count cumulatively or clear it first.
  std::vector<Caught> hatches;
};

/// A square ring with its lower left corner at the point, counter-clockwise
/// (an outer ring) or clockwise (a hole).
std::unique_ptr<QorGeRing> square(double x, double y, double side, bool hole)
{
  // Four corners without a repeated end point. For x = 0, y = 0, side = 4 they run (0,0), (4,0),
  // (4,4), (0,4), which is counter-clockwise.
  std::vector<KyGePoint2d> points{{x, y}, {x + side, y}, {x + side, y + side}, {x, y + side}};
  // Reversing the order turns the winding round, which is what marks the ring as a hole. A hole's
  // first vertex is therefore the upper left corner, not the lower left.
  if (hole)
    std::reverse(points.begin(), points.end());
  return std::make_unique<QorGeRing>(points);
}

/// Where a caught hatch's first loop point lands in the stream.
KyGePoint3d placed(const QorHatchCatcher::Caught& hatch, std::size_t vertex = 0)
{
  // Reads the first loop without a bounds check, so callers assert that a hatch was caught before
  // they call this.
  const KyGePoint2d p = hatch.loops[0].vertices[vertex];
  return KyGePoint3d(p.x, p.y, 0).transformBy(hatch.placement);
}

// Shares one drawing, one catcher and one component among the steps of a test. Google Test builds
// a new fixture for each test, so settings changed on the component do not carry over to the next
// one.
class QorStreamHatchTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    component.setPatternType(QorDispCompHatch::kUserDefined);
    component.setSpacing(1.0);
  }
  // Declared before the stream, whose initializer takes the address of this drawing's database;
  // members are built in the order they are declared.
  QorStreamTestDrawing drawing;
  QorHatchCatcher stream{&drawing.db};
  QorDispCompHatch component;
};

TEST_F(QorStreamHatchTest, SolidFillMakesOneHatchPerOuterRingWithItsHoles)
{
  QorGeProfile profile;
  profile.addRing(square(0, 0, 10, false));
  profile.addRing(square(1, 1, 2, true));
  profile.addRing(square(5, 5, 2, true));
  profile.addRing(square(20, 0, 4, false)); // a second island
  component.setPatternType(QorDispCompHatch::kSolidFill);
  stream.hatchProfile(KyGeMatrix3d(), &component, profile);
  // Four rings give two hatches: the first outer ring takes both holes (three loops), the island
  // stands alone (one loop). This is an ASSERT because the lines below index the vector.
  ASSERT_EQ(stream.hatches.size(), 2u);
  EXPECT_TRUE(stream.hatches[0].solid);
  EXPECT_FALSE(stream.hatches[0].pushProperties) << "the hatch draws with the stream's";
  EXPECT_EQ(stream.hatches[0].loops.size(), 3u);
  EXPECT_EQ(stream.hatches[1].loops.size(), 1u);
  // Each loop is closed by repeating its first point.
  const auto& outer = stream.hatches[0].loops[0].vertices;
  // Four corners plus the repeated first one make five vertices.
  EXPECT_EQ(outer.size(), 5u);
  EXPECT_TRUE(outer.front().isEqualTo(outer.back()));
}

TEST_F(QorStreamHatchTest, AlignedPatternLiesOnTheMatrixPlaneAndKeepsTheProfileWhereItIs)
{
  QorGeProfile profile;
  profile.addRing(square(0, 0, 4, false));
  component.setOffsetX(1.0);
  component.setOffsetY(2.0);
  const double turn = std::numbers::pi / 6;
  // The right factor acts first: the pattern is turned by 30 degrees about the origin and then
  // moved by (5, 5).
  const KyGeMatrix3d matrix = KyGeMatrix3d::translation(KyGeVector3d(5, 5, 0)) *
                              KyGeMatrix3d::rotation(turn, KyGeVector3d::kZAxis);
  stream.hatchProfile(matrix, &component, profile);
  ASSERT_EQ(stream.hatches.size(), 1u);
  // The matrix only orients the pattern: the hatch lands on the profile.
  EXPECT_TRUE(placed(stream.hatches[0]).isEqualTo(KyGePoint3d(0, 0, 0)));
  // The corner opposite the first is checked too. One point alone would not show a wrong rotation
  // about it.
  EXPECT_TRUE(placed(stream.hatches[0], 2).isEqualTo(KyGePoint3d(4, 4, 0)));
  EXPECT_NEAR(stream.hatches[0].angle, -turn, 1e-9) << "the object's turn comes off the angle";

  // Not aligned: offsets less the mapping origin, straight pattern.
  QorHatchCatcher plain(&drawing.db);
  // Orientation 1 is the unaligned case; the first half of the test ran with the component's
  // initial orientation.
  component.setOrientation(1);
  // Pushed on a catcher of its own and left there, so the mapping does not reach the fixture's
  // stream.
  plain.pushMappingTransform(KyGeMatrix3d::translation(KyGeVector3d(3, 0, 0)));
  plain.hatchProfile(matrix, &component, profile);
  ASSERT_EQ(plain.hatches.size(), 1u);
  // Offsets (1, 2) less the mapping origin (3, 0) give (-2, 2), which is where profile point (0,
  // 0) lies in hatch coordinates. The placement has to carry the opposite shift, (2, -2), for the
  // next check to hold.
  EXPECT_TRUE(plain.hatches[0].loops[0].vertices[0].isEqualTo(KyGePoint2d(-2, 2)));
  EXPECT_TRUE(placed(plain.hatches[0]).isEqualTo(KyGePoint3d(0, 0, 0)));
  EXPECT_DOUBLE_EQ(plain.hatches[0].angle, 0.0);
}

// Unlike a profile, an outline is moved by the matrix itself. Here (4, 0, 0) turns to (0, 4, 0)
// and lands at (5, 9, 1), whether the pattern is aligned or not.
TEST_F(QorStreamHatchTest, OutlinesLandWhereTheMatrixPutsTheirPoints)
{
  const KyGePoint3d points[] = {{0, 0, 0}, {4, 0, 0}, {4, 3, 0}};
  // Only the segment from the second point to the third is an arc, so a bulge shifted to a
  // neighbouring vertex would show.
  const double bulges[] = {0.0, 0.5, 0.0};
  const KyGeMatrix3d matrix = KyGeMatrix3d::translation(KyGeVector3d(5, 5, 1)) *
                              KyGeMatrix3d::rotation(std::numbers::pi / 2, KyGeVector3d::kZAxis);
  component.setOffsetX(1.0);
  for (int orientation : {0, 1}) {
    SCOPED_TRACE(orientation);
    QorHatchCatcher catcher(&drawing.db);
    component.setOrientation(orientation);
    catcher.hatchOutline(matrix, &component, 3, points, bulges);
    ASSERT_EQ(catcher.hatches.size(), 1u);
    for (std::size_t i = 0; i < 3; ++i)
      EXPECT_TRUE(
          placed(catcher.hatches[0], i).isEqualTo(KyGePoint3d(points[i]).transformBy(matrix)))
          << i;
    EXPECT_DOUBLE_EQ(catcher.hatches[0].loops[0].bulges[1], 0.5);
  }
  // Aligned, the pattern's origin is the plane's point nearest the world
  // origin, less the offset along the matrix's x axis (here world y).
  QorHatchCatcher aligned(&drawing.db);
  component.setOrientation(0);
  aligned.hatchOutline(matrix, &component, 3, points, bulges);
  ASSERT_EQ(aligned.hatches.size(), 1u);
  // The plane is z = 1, so its nearest point to the origin is (0, 0, 1). Taking off 1 along world
  // y leaves (0, -1, 1).
  EXPECT_TRUE(aligned.hatches[0].placement.translation().isEqualTo(KyGeVector3d(0, -1, 1)));
}

/// Where the arc from a caught hatch's loop vertex to the next has its
/// middle, placed in the stream.
KyGePoint3d placedArcMiddle(const QorHatchCatcher::Caught& hatch, std::size_t vertex)
{
  // Works in the hatch's plane and places the result last, so a placement that turns the plane
  // over is taken into account. The last segment's end is found because loops repeat their first
  // point.
  const KyDbHatch::Loop& loop = hatch.loops[0];
  const KyGePoint2d from = loop.vertices[vertex], to = loop.vertices[vertex + 1];
  // The perpendicular is as long as the chord, and an arc's height is bulge times half the chord.
  // For chord (4, 0) and bulge 1 the shift is (0, -4) * 0.5 = (0, -2), so from (0, 0) the middle
  // is (2, -2).
  const KyGeVector2d chord = to - from;
  // A positive bulge runs counter-clockwise: its middle lies right of the chord.
  const KyGePoint2d middle =
      from + chord / 2 + KyGeVector2d(chord.y, -chord.x) * (loop.bulges[vertex] / 2);
  return KyGePoint3d(middle.x, middle.y, 0).transformBy(hatch.placement);
}

// A square whose lower side is a half circle bulging down to (2, -2): the
// hatch's arc must bulge the same way wherever the matrix puts the pattern,
// also when the matrix turns the plane over.
TEST_F(QorStreamHatchTest, ArcsOfAProfileKeepTheirSideUnderEveryMatrix)
{
  KyDbPolyline outline;
  // Bulge 1 is a half circle. On the segment from (0, 0) to (4, 0) it has radius 2 and runs below
  // the chord.
  outline.addVertexAt(0, {0, 0}, 1.0);
  outline.addVertexAt(1, {4, 0});
  outline.addVertexAt(2, {4, 4});
  outline.addVertexAt(3, {0, 4});
  outline.setClosed(true);
  auto ring = std::make_unique<QorGeRing>();
  ASSERT_EQ(ring->addPolyline(outline), Kymo::eOk);
  QorGeProfile profile;
  profile.addRing(std::move(ring));
  struct Case {
    const char* name;
    KyGeMatrix3d matrix;
    int orientation;
  };
  // Scaling and mirroring are included because both could leak into the profile: a half-size
  // matrix must not shrink it, and a mirroring one reverses the sense in which a bulge is read.
  const Case cases[] = {
      {"alignedPlain", KyGeMatrix3d::translation(KyGeVector3d(5, 1, 0)), 0},
      {"alignedHalfSize", KyGeMatrix3d::scaling(0.5), 0},
      {"alignedMirrored",
       KyGeMatrix3d().setToMirroring(KyGePlane(KyGePoint3d(), KyGeVector3d::kXAxis)), 0},
      {"alignedMirroredAndTurned",
       KyGeMatrix3d::rotation(0.3, KyGeVector3d::kZAxis) *
           KyGeMatrix3d().setToMirroring(KyGePlane(KyGePoint3d(), KyGeVector3d::kYAxis)),
       0},
      {"unalignedMirrored",
       KyGeMatrix3d().setToMirroring(KyGePlane(KyGePoint3d(), KyGeVector3d::kXAxis)), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QorHatchCatcher catcher(&drawing.db);
    component.setOrientation(c.orientation);
    catcher.hatchProfile(c.matrix, &component, profile);
    ASSERT_EQ(catcher.hatches.size(), 1u);
    ASSERT_EQ(catcher.hatches[0].loops.size(), 1u);
    EXPECT_TRUE(placed(catcher.hatches[0]).isEqualTo(KyGePoint3d(0, 0, 0)));
    // An arc whose bulge had kept the wrong sign would have its middle at (2, 2), inside the
    // square, while the vertex check above still passed.
    EXPECT_TRUE(placedArcMiddle(catcher.hatches[0], 0).isEqualTo(KyGePoint3d(2, -2, 0)))
        << placedArcMiddle(catcher.hatches[0], 0).x << ", "
        << placedArcMiddle(catcher.hatches[0], 0).y;
  }
}

TEST_F(QorStreamHatchTest, TooDenseAPatternPrintsWhyAndDrawsNothing)
{
  QorGeProfile profile;
  profile.addRing(square(0, 0, 100, false));
  component.setSpacing(0.001);
  // The refusal is reported on standard output, so capture has to start before the call and end
  // before the text is examined.
  testing::internal::CaptureStdout();
  stream.hatchProfile(KyGeMatrix3d(), &component, profile);
  const std::string printed = testing::internal::GetCapturedStdout();
  EXPECT_TRUE(stream.hatches.empty());
  EXPECT_NE(printed.find("too dense"), std::string::npos) << printed;
  // The host's own count: 100,001 lines across, refused before any is made.
  KyDbHatch hatch;
  hatch.setPattern(KyDbHatch::kUserDefined, "_USER");
  hatch.setPatternSpace(0.001);
  EXPECT_EQ(hatch.evaluateHatch(), Kymo::eNotApplicable) << "no loops";
  hatch.appendLoop(KyDbHatch::kDefault, {{0, 0}, {100, 0}, {100, 100}, {0, 100}});
  EXPECT_EQ(hatch.evaluateHatch(), Kymo::eHatchTooDense);
  // The same loop at spacing 1 needs about 101 lines and is accepted, so the refusal above came
  // from the spacing and not from the loop.
  hatch.setPatternSpace(1.0);
  EXPECT_EQ(hatch.evaluateHatch(), Kymo::eOk);
  hatch.setPatternDouble(true);
  // 100 / 0.02 is 5,000 gaps, hence 5,001 lines; the doubled pattern brings that to 10,002.
  hatch.setPatternSpace(0.02); // 5,001 lines each way
  EXPECT_EQ(hatch.evaluateHatch(), Kymo::eHatchTooDense);
}

TEST_F(QorStreamHatchTest, ComponentsHatchWithTheirPropertiesOrNotAtAll)
{
  const KyGePoint3d points[] = {{0, 0, 0}, {4, 0, 0}, {4, 3, 0}};
  // A layer that differs from the stream's current one, so the caught layer tells whether the
  // component's properties were pushed.
  component.setLayerId(drawing.l2);
  // No material: the component as it stands, its properties not pushed.
  stream.hatchOutlineWithComponent(KyGeMatrix3d(), &component, {}, 3, points, nullptr);
  ASSERT_EQ(stream.hatches.size(), 1u);
  EXPECT_NE(stream.hatches[0].layer, drawing.l2);
  // A material that does not open: the component with its properties pushed.
  const KyDbObjectId notMaterial =
      drawing.append(drawing.db.modelSpaceId(), std::make_unique<KyDbLine>());
  stream.hatchOutlineWithComponent(KyGeMatrix3d(), &component, notMaterial, 3, points, nullptr);
  ASSERT_EQ(stream.hatches.size(), 2u);
  EXPECT_EQ(stream.hatches[1].layer, drawing.l2);
  EXPECT_EQ(stream.currentMaterial(), nullptr) << "the material pop is paired";
  // Taking the hatch from a material that is not there: nothing.
  component.setUseMaterialComponent(true);
  stream.hatchOutlineWithComponent(KyGeMatrix3d(), &component, notMaterial, 3, points, nullptr);
  stream.hatchOutlineWithComponent(KyGeMatrix3d(), &component, {}, 3, points, nullptr);
  // Switched back so that visibility alone decides the last call.
  component.setUseMaterialComponent(false);
  // An invisible component: nothing.
  component.setVisible(false);
  stream.hatchOutlineWithComponent(KyGeMatrix3d(), &component, {}, 3, points, nullptr);
  // Still two: neither of the calls that asked for the material's hatch nor the invisible
  // component added one.
  EXPECT_EQ(stream.hatches.size(), 2u);
}

/// A material representation by name whose default properties carry the
/// hatch that deferring hatches take (H2) on the layer, shown or not.
KyDbObjectId addMaterialRep(QorStreamTestDrawing& drawing, const char* name, bool visible)
{
  QorDict records("QOR_TEST_PROPS", QorDbDispProps::desc(), nullptr, false, &drawing.db);
  QorDict reps("QOR_DISP_REPS", QorDbDispRep::desc(), nullptr, false, &drawing.db);
  // EXPECT and not ASSERT, because a fatal assertion returns without a value and cannot be used in
  // a function that returns an id.
  EXPECT_TRUE(records.isValid() && reps.isValid());
  auto made = std::make_unique<QorDbDispPropsMaterial>();
  // Points into the properties object, so the hatch is set up before that object is moved into the
  // dictionary.
  QorDispCompHatch* hatch = made->hatchComponent(2);
  hatch->setPatternType(QorDispCompHatch::kUserDefined);
  hatch->setSpacing(1.0);
  hatch->setLayerId(drawing.l2);
  hatch->setVisible(visible);
  KyDbObjectId props, rep;
  // The properties are stored first because the representation refers to them by the id this call
  // fills in.
  EXPECT_EQ(records.setAt(name, std::move(made), &props), Kymo::eOk);
  auto material = std::make_unique<QorDbDispRepMaterial>();
  material->setDispPropsId(props);
  EXPECT_EQ(reps.setAt(name, std::move(material), &rep), Kymo::eOk);
  return rep;
}

TEST_F(QorStreamHatchTest, ComponentsTakingTheMaterialsHatchDrawItWhenItShows)
{
  const KyDbObjectId shown = addMaterialRep(drawing, "Shown", true);
  const KyDbObjectId hidden = addMaterialRep(drawing, "Hidden", false);
  const KyDbObjectId material = qorStandardMaterialDefId(&drawing.db);
  ASSERT_FALSE(material.isNull());
  struct Case {
    const char* name;
    KyDbObjectId view;
    std::size_t hatches;
  };
  // The three cases share one material and one component; the view pushed on the stream is what
  // changes the outcome.
  const Case cases[] = {
      {"the material's hatch shows", shown, 1},
      {"the material's hatch is hidden", hidden, 0},
      {"no material view", {}, 0},
  };
  const KyGePoint3d points[] = {{0, 0, 0}, {4, 0, 0}, {4, 3, 0}};
  component.setUseMaterialComponent(true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QorHatchCatcher caught(&drawing.db);
    // With the null id of the last case the guard holds nothing and no view is pushed. Otherwise
    // it keeps the representation open while the stream uses the raw pointer.
    KyDbOpenGuard<QorDbDispRep> view(c.view, KyDbOpenMode::eForRead);
    if (view)
      caught.pushMaterialDisplayRep(view.get());
    const KyDbObjectId layer = caught.currentLayer();
    caught.hatchOutlineWithComponent(KyGeMatrix3d(), &component, material, 3, points, nullptr);
    EXPECT_EQ(caught.currentLayer(), layer) << "the hatch's properties are popped";
    ASSERT_EQ(caught.hatches.size(), c.hatches);
    if (c.hatches) {
      // The component's own layer is not set in this test, so this layer can come only from the
      // material's hatch.
      EXPECT_EQ(caught.hatches[0].layer, drawing.l2) << "drawn with the material's hatch";
    }
    EXPECT_EQ(caught.currentMaterial(), nullptr) << "the material pop is paired";
    // Opening for write fails while a reader still holds the object, so success shows that the
    // hatch call closed the material. The temporary guard closes it again at once.
    EXPECT_TRUE(KyDbOpenGuard<KyDbObject>(material, KyDbOpenMode::eForWrite)) << "left open";
  }
}

TEST_F(QorStreamHatchTest, EveryEntryWithAComponentEndsInItsPlainHatch)
{
  const KyGePoint3d points[] = {{0, 0, 0}, {4, 0, 0}, {4, 3, 0}};
  QorGeProfile profile;
  profile.addRing(square(0, 0, 4, false));
  KyDbLine host;
  const KyGeMatrix3d moved = KyGeMatrix3d::translation(KyGeVector3d(5, 0, 0));
  // The null material id leaves the component to be hatched as it stands. The two ECS entries take
  // an entity where the others take a matrix.
  const std::pair<const char*, std::function<void()>> entries[] = {
      {"outline",
       [&] { stream.hatchOutlineWithComponent(moved, &component, {}, 3, points, nullptr); }},
      {"profile", [&] { stream.hatchProfileWithComponent(moved, &component, {}, profile); }},
      {"outline in ECS",
       [&] { stream.hatchOutlineInEcsWithComponent(host, &component, {}, 3, points, nullptr); }},
      {"profile in ECS",
       [&] { stream.hatchProfileInEcsWithComponent(host, &component, {}, profile); }},
  };
  for (const auto& [name, draw] : entries) {
    SCOPED_TRACE(name);
    // Cleared so that the count below belongs to this entry alone.
    stream.hatches.clear();
    draw();
    EXPECT_EQ(stream.hatches.size(), 1u);
    EXPECT_FALSE(stream.isTransformActive()) << "the hatch's placement is popped";
  }
}

TEST_F(QorStreamHatchTest, SinksThatGatherCurvesLeaveHatchesOutUnlessAsked)
{
  KyDbLine host;
  QorGeProfile profile;
  profile.addRing(square(0, 0, 4, false));
  QorStreamCurves curves(&drawing.db);
  curves.hatchProfileInEcs(host, &component, profile);
  EXPECT_TRUE(curves.lines().empty());
  const KyGePoint3d outline[4] = {{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}};
  const double bulges[4] = {0, 0, 0, 0};
  curves.hatchOutlineInEcs(host, &component, 4, outline, bulges);
  EXPECT_TRUE(curves.lines().empty());
  // Skipping is in force from the start, as the empty results above show; it has to be turned off
  // before hatch lines are gathered.
  curves.setSkipHatches(false);
  curves.hatchProfileInEcs(host, &component, profile);
  // The lines pile up over calls, so the outline's share is shown by growth beyond this count and
  // not by a non-empty result.
  const std::size_t profileLines = curves.lines().size();
  EXPECT_GT(profileLines, 0u) << "the hatch's lines";
  curves.hatchOutlineInEcs(host, &component, 4, outline, bulges);
  EXPECT_GT(curves.lines().size(), profileLines) << "the outline's hatch lines";
}

} // namespace
