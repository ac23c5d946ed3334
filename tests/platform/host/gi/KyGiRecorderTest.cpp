// KyGiRecorderTest.cpp - what entities and drawables leave in display lists.
#include "KyGiRecorder.h"

#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <numbers>

#include "KyDbCircle.h"
#include "KyDbFace.h"
#include "KyDbLine.h"
#include "KyDbPolyline.h"
#include "KyDbText.h"
#include "KyGiEntityDraw.h"
#include "KyGiTestUtil.h"
#include "KyRxClass.h"

namespace {

/// A drawable whose drawing is a test's lambda.
class LambdaDrawable : public KyGiDrawable {
public:
  using Draw = std::function<bool(KyGiWorldDraw&)>;
  using Attributes = std::function<void(KyGiDrawableTraits&)>;
  // Without an attributes function the drawable sets no traits, so its primitives carry the
  // recorder's own starting values, the ones plainTraits() spells out.
  explicit LambdaDrawable(Draw draw, Attributes attributes = {})
      : mDraw(std::move(draw)), mAttributes(std::move(attributes))
  {
  }
  std::uint32_t setAttributes(KyGiDrawableTraits* traits) override
  {
    // Calling an empty std::function throws, and the tests that leave out the attributes have one
    // here.
    if (mAttributes)
      mAttributes(*traits);
    return kDrawableNone;
  }
  // Unlike the other two functions, mDraw is called untested, so each test must give one. Its
  // result goes back to the recorder: false asks for viewportDraw() to follow, true says the
  // drawing is done.
  bool worldDraw(KyGiWorldDraw* wd) override { return mDraw(*wd); }
  void viewportDraw(KyGiViewportDraw* vd) override
  {
    if (mViewportDraw)
      mViewportDraw(*vd);
  }
  bool isPersistent() const override { return false; }
  KyDbObjectId id() const override { return {}; }
  // Public and outside the constructor, since it matters only to a drawable whose worldDraw()
  // returns false. It stays empty otherwise, and viewportDraw() then draws nothing.
  std::function<void(KyGiViewportDraw&)> mViewportDraw;

private:
  Draw mDraw;
  Attributes mAttributes;
};

// Gives each test an empty database and a recorder on it. Both dumpOf() overloads record through
// that one recorder, so settings such as a view or a plan cut last until the end of the test that
// makes them.
class KyGiRecorderTest : public ::testing::Test {
protected:
  // The guard lives to the end of the function, so the entity stays open for reading while it is
  // recorded and dumped. An entity still open for writing elsewhere would get in the way, which is
  // why tests make their changes through short-lived guards.
  std::string dumpOf(KyDbObjectId id)
  {
    KyDbOpenGuard<KyDbEntity> entity(id, KyDbOpenMode::eForRead);
    EXPECT_TRUE(entity);
    return kygiDumpDisplayList(recorder.record(*entity.get()));
  }
  std::string dumpOf(LambdaDrawable& drawable)
  {
    return kygiDumpDisplayList(recorder.record(drawable));
  }
  /// The traits part of a dump line for the default traits of an entity on layer 0.
  std::string entityTraits(const std::string& color = "bylayer")
  {
    // Layer and linetype are printed as hexadecimal ids, which depend on the database, so the
    // expected text is built from db and not written out.
    return "c=" + color + " la=" + hex(db.layerZero()) + " lt=" + hex(db.byLayerLinetype()) +
           " lw=-1 lts=1";
  }
  // A drawable that is no entity has no layer or linetype of its own: both ids are null and print
  // as 0, where entityTraits() has those of the database.
  std::string plainTraits() { return "c=bylayer la=0 lt=0 lw=-1 lts=1"; }

  KyDbDatabase db;
  // Declared after db because it takes its address: members are made in this order and destroyed
  // in reverse, so the database outlives the recorder.
  KyGiRecorder recorder{&db};
};

TEST_F(KyGiRecorderTest, HostEntitiesDrawTheirPrimitivesWithTheirTraits)
{
  const auto lineId =
      addEntity(db, std::make_unique<KyDbLine>(KyGePoint3d(0, 0, 0), KyGePoint3d(10, 5, 0)));
  // The guard is a temporary and ends with this statement, before dumpOf() opens the same line for
  // reading.
  KyDbOpenGuard<KyDbEntity>(lineId, KyDbOpenMode::eForWrite)->setColorIndex(1);
  const auto circleId =
      addEntity(db, std::make_unique<KyDbCircle>(KyGePoint3d(1, 2, 3), KyGeVector3d(0, 0, 1), 2.5));
  // The end angle is less than the start angle, so the sweep must wrap past a full turn: 0 - pi/2
  // + 2 pi = 4.712389. A plain difference would give a negative sweep.
  const auto arcId =
      addEntity(db, std::make_unique<KyDbArc>(KyGePoint3d(0, 0, 0), KyGeVector3d(0, 0, 1), 2.0,
                                              std::numbers::pi / 2, 0.0));
  EXPECT_EQ(dumpOf(lineId), "polyline (0,0,0) (10,5,0) | " + entityTraits("1") + "\n");
  EXPECT_EQ(dumpOf(circleId), "circle c=(1,2,3) r=2.5 n=(0,0,1) | " + entityTraits() + "\n");
  // From 90 degrees round to 0: three quarters of a turn, starting along y.
  EXPECT_EQ(dumpOf(arcId), "arc c=(0,0,0) r=2 n=(0,0,1) s=(0,1,0) sweep=4.712389 type=0 | " +
                               entityTraits() + "\n");
}

TEST_F(KyGiRecorderTest, TextIsPlacedByItsAlignment)
{
  // One pair of modes and the start point expected from it. Only left and baseline together use
  // the text's position; the other pairs work back from the alignment point: centre gives x = 10 -
  // 4/2 = 8, right gives 10 - 4 = 6, top gives y = 10 - 2 = 8, and middle gives (8, 10 - 2/2) =
  // (8, 9).
  struct Case {
    KyDbText::HorzMode horizontal;
    KyDbText::VertMode vertical;
    const char* start;
  };
  // "AB" at height 2 is 4 wide; the alignment point is (10, 10).
  const Case cases[] = {
      {KyDbText::kTextLeft, KyDbText::kTextBase, "(1,1,0)"},
      {KyDbText::kTextCenter, KyDbText::kTextBase, "(8,10,0)"},
      {KyDbText::kTextRight, KyDbText::kTextTop, "(6,8,0)"},
      {KyDbText::kTextMid, KyDbText::kTextBase, "(8,9,0)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.horizontal));
    auto text = std::make_unique<KyDbText>();
    // Position and alignment point differ on purpose, so that a start computed from the wrong one
    // of the two shows in the dump.
    text->setPosition({1, 1, 0});
    text->setAlignmentPoint({10, 10, 0});
    text->setHeight(2.0);
    text->setTextString("AB");
    text->setHorizontalMode(c.horizontal);
    text->setVerticalMode(c.vertical);
    // The texts of earlier rounds stay in the database; they don't disturb the result because
    // dumpOf() records one entity by its id.
    const auto id = addEntity(db, std::move(text));
    EXPECT_EQ(dumpOf(id), std::string("text p=") + c.start +
                              " n=(0,0,1) d=(1,0,0) h=2 w=1 ob=0 \"AB\" | " + entityTraits() +
                              "\n");
  }
}

TEST_F(KyGiRecorderTest, AlignedTextFitsBetweenItsPoints)
{
  auto text = std::make_unique<KyDbText>();
  text->setPosition({0, 0, 0});
  text->setAlignmentPoint({0, 8, 0});
  text->setHeight(1.0);
  text->setTextString("ABCD");
  // In this mode the height set above is only a starting value. At height 1 the four characters
  // are 4 wide; to span the 8 units between the points, the height is doubled and the width factor
  // stays 1.
  text->setHorizontalMode(KyDbText::kTextAlign);
  const auto id = addEntity(db, std::move(text));
  // Four characters over 8 units, turned along y: height 2.
  EXPECT_EQ(dumpOf(id),
            "text p=(0,0,0) n=(0,0,1) d=(0,1,0) h=2 w=1 ob=0 \"ABCD\" | " + entityTraits() + "\n");
}

// The transform pushed last applies to points first: (1,1,0) is scaled to (2,2,0) and then moved
// to (7,2,0). In the other order it would land on (12,2,0).
TEST_F(KyGiRecorderTest, ModelTransformsNestAndUnbalancedPopsAreHarmless)
{
  LambdaDrawable drawable([](KyGiWorldDraw& wd) {
    auto& g = wd.geometry();
    g.pushModelTransform(KyGeMatrix3d::translation({5, 0, 0}));
    g.pushModelTransform(KyGeMatrix3d::scaling(2.0));
    const KyGePoint3d points[2] = {{0, 0, 0}, {1, 0, 0}};
    // The points are recorded in model coordinates as given; the combined transform is kept beside
    // them as xf, three rows of four numbers with the translation last in each row.
    g.polyline(2, points);
    KyGeMatrix3d toWorld;
    g.getModelToWorldTransform(toWorld);
    EXPECT_TRUE(KyGePoint3d(1, 1, 0).transformBy(toWorld).isEqualTo({7, 2, 0}));
    g.popModelTransform();
    g.popModelTransform();
    // One pop more than there were pushes. It must leave the identity in force, which the polygon
    // after it shows by having no xf in its dump.
    g.popModelTransform();
    g.polygon(2, points);
    return true;
  });
  EXPECT_EQ(dumpOf(drawable), "polyline (0,0,0) (1,0,0) | " + plainTraits() +
                                  " xf=[2 0 0 5 0 2 0 0 0 0 2 0]\n"
                                  "polygon (0,0,0) (1,0,0) | " +
                                  plainTraits() + "\n");
}

// Each primitive keeps the traits in force when it was drawn, so the same point drawn three times
// gives three different lines. The first has colour 3 from the attributes function, which runs
// before the drawing.
TEST_F(KyGiRecorderTest, TraitsChangeForWhatFollows)
{
  LambdaDrawable drawable(
      [](KyGiWorldDraw& wd) {
        const KyGePoint3d point[1] = {{0, 0, 0}};
        wd.geometry().polyline(1, point);
        auto& traits = wd.subEntityTraits();
        // Colour 0 stays "byblock" in the dump, since no drawable encloses this one to take a
        // colour from.
        traits.setColor(0);
        traits.setFillType(kKyGiFillAlways);
        traits.setLineWeight(KyDb::LineWeight(50));
        traits.setSelectionMarker(7);
        wd.geometry().polyline(1, point);
        // The low three bytes are red, green and blue: 0x10, 0x20, 0x30 print as 16,32,48. The
        // weight, fill and marker set earlier stay in force.
        traits.setTrueColor(KyCmEntityColor(0xC2102030));
        EXPECT_EQ(traits.trueColor().value(), 0xC2102030u);
        // A marker passed with the primitive wins over the one set in the traits: 9 is recorded,
        // not 7.
        wd.geometry().polyline(1, point, nullptr, 9);
        return true;
      },
      [](KyGiDrawableTraits& traits) { traits.setColor(3); });
  EXPECT_EQ(dumpOf(drawable),
            "polyline (0,0,0) | c=3 la=0 lt=0 lw=-1 lts=1\n"
            "polyline (0,0,0) | c=byblock la=0 lt=0 lw=50 lts=1 fill mk=7\n"
            "polyline (0,0,0) | c=rgb:16,32,48 la=0 lt=0 lw=50 lts=1 fill mk=9\n");
}

TEST_F(KyGiRecorderTest, NestedDrawablesResolveByBlockTraitsAndEndTheirChanges)
{
  LambdaDrawable inner(
      [](KyGiWorldDraw& wd) {
        // Left without its pop on purpose: the recorder must end it when the inner drawable is
        // done, or the outer polyline would also be raised by 1.
        wd.geometry().pushModelTransform(KyGeMatrix3d::translation({0, 0, 1}));
        const KyGePoint3d point[1] = {{1, 1, 1}};
        wd.geometry().polyline(1, point);
        return true;
      },
      [this](KyGiDrawableTraits& traits) {
        // Three values that resolve through the enclosing drawable: colour 0 becomes its 5, the
        // by-block weight its 30, and layer zero gives way to its layer, which is null here and
        // prints as la=0.
        traits.setColor(0);
        traits.setLayer(db.layerZero());
        traits.setLineWeight(KyDb::kLnWtByBlock);
      });
  LambdaDrawable outer(
      [&inner](KyGiWorldDraw& wd) {
        // The inner drawable inherits this transform, so its polyline has both translations, 10
        // along x and 1 along z. The polyline drawn after it has only the 10.
        wd.geometry().pushModelTransform(KyGeMatrix3d::translation({10, 0, 0}));
        wd.geometry().draw(&inner);
        const KyGePoint3d point[1] = {{2, 2, 2}};
        wd.geometry().polyline(1, point);
        return true;
      },
      [](KyGiDrawableTraits& traits) {
        traits.setColor(5);
        traits.setLineWeight(KyDb::LineWeight(30));
      });
  EXPECT_EQ(dumpOf(outer), "polyline (1,1,1) | c=5 la=0 lt=0 lw=30 lts=1 "
                           "xf=[1 0 0 10 0 1 0 0 0 0 1 1]\n"
                           "polyline (2,2,2) | c=5 la=0 lt=0 lw=30 lts=1 "
                           "xf=[1 0 0 10 0 1 0 0 0 0 1 0]\n");
}

// A refused boundary isn't pushed and so needs no pop. Of the three pushes only the first counts,
// and a single pop already ends the clipping.
TEST_F(KyGiRecorderTest, ClipBoundariesApplyUntilPopped)
{
  LambdaDrawable drawable([](KyGiWorldDraw& wd) {
    auto& g = wd.geometry();
    KyGiClipBoundary boundary;
    boundary.points = {{0, 0}, {4, 0}, {4, 4}};
    KyGiClipBoundary degenerate;
    // Two points enclose no area; the push is refused with false, as it is for a null boundary.
    degenerate.points = {{0, 0}, {1, 1}};
    EXPECT_TRUE(g.pushClipBoundary(&boundary));
    EXPECT_FALSE(g.pushClipBoundary(&degenerate));
    EXPECT_FALSE(g.pushClipBoundary(nullptr));
    const KyGePoint3d point[1] = {{1, 1, 0}};
    g.polyline(1, point);
    g.popClipBoundary();
    g.popClipBoundary(); // one too many: ignored
    g.polyline(1, point);
    return true;
  });
  // A primitive names its clips by index into the list's own clips. The boundary therefore stays
  // in the list after the pop and is dumped once at the end, as clip#0.
  EXPECT_EQ(dumpOf(drawable), "polyline (1,1,0) | " + plainTraits() + " clip=[0]\n" +
                                  "polyline (1,1,0) | " + plainTraits() + "\n" +
                                  "clip#0 (0,0) (4,0) (4,4)\n");
}

TEST_F(KyGiRecorderTest, MalformedShellsDrawNothing)
{
  const KyGePoint3d points[4] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
  // A face list is a run of faces, each a count followed by that many vertex indices. With four
  // vertices the indices 0 to 3 are valid. One bad count or index drops the whole shell, as the
  // expected 0 primitives show.
  struct Case {
    const char* name;
    std::vector<std::int32_t> faces;
    bool drawn;
  };
  const Case cases[] = {
      {"quad", {4, 0, 1, 2, 3}, true},
      {"index past the vertices", {3, 0, 1, 4}, false},
      {"count past the list", {5, 0, 1, 2, 3}, false},
      {"zero count", {0, 3, 0, 1, 2}, false},
      {"negative index", {3, 0, -1, 2}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LambdaDrawable drawable([&](KyGiWorldDraw& wd) {
      // The length passed is that of the list itself, so a count of 5 with only four entries after
      // it can be told from the length without reading beyond the end.
      wd.geometry().shell(4, points, std::uint32_t(c.faces.size()), c.faces.data());
      return true;
    });
    EXPECT_EQ(recorder.record(drawable).primitives.size(), c.drawn ? 1u : 0u);
  }
}

// The same arrays serve two shapes of different size. The shell's two triangles use 3 + 3 = 6 edge
// flags and 2 face colours. The 2x2 mesh has 2 + 2 = 4 edges and one cell, so it must take only
// the first four flags and the first colour.
TEST_F(KyGiRecorderTest, ShellAndMeshKeepEdgeVisibilityAndFaceColours)
{
  const KyGePoint3d points[4] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
  const std::int32_t faces[] = {3, 0, 1, 2, 3, 0, 2, 3};
  const std::uint8_t visibility[] = {1, 0, 1, 1, 1, 0};
  const std::int16_t colors[] = {1, 2};
  KyGiEdgeData edges;
  edges.setVisibility(visibility);
  KyGiFaceData faceData;
  faceData.setColors(colors);
  LambdaDrawable drawable([&](KyGiWorldDraw& wd) {
    wd.geometry().shell(4, points, 8, faces, &edges, &faceData);
    wd.geometry().mesh(2, 2, points, &edges, &faceData);
    return true;
  });
  EXPECT_EQ(dumpOf(drawable),
            "shell (0,0,0) (1,0,0) (1,1,0) (0,1,0) f=[3,0,1,2,3,0,2,3] vis=[1,0,1,1,1,0] "
            "fc=[1,2] | " +
                plainTraits() +
                "\nmesh 2x2 (0,0,0) (1,0,0) (1,1,0) (0,1,0) vis=[1,0,1,1] fc=[1] | " +
                plainTraits() + "\n");
}

// Eight calls leave four lines: what can't be drawn is dropped without a trace and without
// disturbing what follows.
TEST_F(KyGiRecorderTest, CurvesThroughThreePointsAndDegenerateInput)
{
  LambdaDrawable drawable([](KyGiWorldDraw& wd) {
    auto& g = wd.geometry();
    // The three points lie on the unit circle about the origin. The arc through them starts at the
    // first and ends at the third, half a turn, hence the sweep of 3.141593.
    g.circle({1, 0, 0}, {0, 1, 0}, {-1, 0, 0});
    g.circularArc({1, 0, 0}, {0, 1, 0}, {-1, 0, 0});
    g.circle({0, 0, 0}, {1, 1, 0}, {2, 2, 0}); // collinear: nothing
    g.circle({0, 0, 0}, 0.0, {0, 0, 1});       // no radius: nothing
    g.xline({0, 0, 0}, {0, 0, 0});             // no direction: nothing
    g.ray({0, 0, 0}, {1, 0, 0});
    // A length of 3 cuts the string to "ABC". In the next call a length of -1 comes with a null
    // string, which must draw nothing.
    g.text({0, 0, 0}, {0, 0, 1}, {1, 0, 0}, "ABCDEF", 3, false, KyGiTextStyle());
    g.text({0, 0, 0}, {0, 0, 1}, {1, 0, 0}, nullptr, -1, false, KyGiTextStyle());
    return true;
  });
  EXPECT_EQ(dumpOf(drawable),
            "circle c=(0,0,0) r=1 n=(0,0,1) | " + plainTraits() +
                "\narc c=(0,0,0) r=1 n=(0,0,1) s=(1,0,0) sweep=3.141593 type=0 | " + plainTraits() +
                "\nray (0,0,0) (1,0,0) | " + plainTraits() +
                "\ntext p=(0,0,0) n=(0,0,1) d=(1,0,0) h=1 w=1 ob=0 \"ABC\" | " + plainTraits() +
                "\n");
}

// The points are given in world coordinates while primitives are kept in model coordinates, so the
// current transform is undone first: x = 1 and 3 become 0 and 2. Applying the recorded xf then
// brings them back to 1 and 3.
TEST_F(KyGiRecorderTest, WorldLineIsBroughtIntoModelSpace)
{
  LambdaDrawable drawable([](KyGiWorldDraw& wd) {
    wd.geometry().pushModelTransform(KyGeMatrix3d::translation({1, 0, 0}));
    const KyGePoint3d points[2] = {{1, 0, 0}, {3, 0, 0}};
    wd.geometry().worldLine(points);
    return true;
  });
  EXPECT_EQ(dumpOf(drawable),
            "polyline (0,0,0) (2,0,0) | " + plainTraits() + " xf=[1 0 0 1 0 1 0 0 0 0 1 0]\n");
}

TEST_F(KyGiRecorderTest, ViewportDrawFollowsWhenWorldDrawAsks)
{
  KyGiViewParams view;
  // With the target at the origin, the view along z and y up, eye axes and world axes coincide.
  // That is why the eye polyline below appears in the dump with its coordinates unchanged.
  view.target = {0, 0, 0};
  view.direction = {0, 0, 1};
  view.up = {0, 1, 0};
  view.pixelsPerUnit = 4.0;
  recorder.setView(view);
  // Returning false is what makes the recorder go on to viewportDraw(); with true the lambda below
  // would not run and its checks would pass unseen, though the dump would then be empty and fail.
  LambdaDrawable drawable([](KyGiWorldDraw&) { return false; });
  drawable.mViewportDraw = [](KyGiViewportDraw& vd) {
    KyGePoint3d target, camera;
    vd.viewport().getCameraTarget(target);
    vd.viewport().getCameraLocation(camera);
    // Only the direction from target to camera is compared, not the distance, which the view
    // parameters don't set here.
    EXPECT_TRUE((camera - target).isCodirectionalTo({0, 0, 1}));
    KyGePoint2d pixels;
    vd.viewport().getNumPixelsInUnitSquare({0, 0, 0}, pixels);
    EXPECT_DOUBLE_EQ(pixels.x, 4.0);
    // At 4 pixels a unit, 0.125 units is half a pixel.
    EXPECT_DOUBLE_EQ(vd.deviation(kKyGiMaxDevForCircle, {0, 0, 0}), 0.125);
    EXPECT_EQ(vd.regenType(), kKyGiStandardDisplay);
    const KyGePoint3d eye[2] = {{0, 0, 0}, {1, 2, 0}};
    vd.geometry().polylineEye(2, eye);
    vd.geometry().polygonDc(2, eye);
    EXPECT_FALSE(vd.geometry().rasterImageDc({}, {1, 0, 0}, {0, 1, 0}, 0, 0, nullptr));
  };
  EXPECT_EQ(dumpOf(drawable), "polyline (0,0,0) (1,2,0) | " + plainTraits() +
                                  "\npolygon-dc (0,0,0) (1,2,0) | " + plainTraits() + "\n");
}

TEST_F(KyGiRecorderTest, RecordBlockSkipsInvisibleEntities)
{
  addEntity(db, std::make_unique<KyDbLine>(KyGePoint3d(0, 0, 0), KyGePoint3d(1, 0, 0)));
  // Twice as long as the visible line, so the end point checked below tells which of the two was
  // recorded.
  auto hidden = std::make_unique<KyDbLine>(KyGePoint3d(0, 0, 0), KyGePoint3d(2, 0, 0));
  hidden->setVisibility(false);
  addEntity(db, std::move(hidden));
  const auto lists = recorder.recordBlock();
  // The hidden entity leaves no list at all, not an empty one.
  ASSERT_EQ(lists.size(), 1u);
  EXPECT_EQ(lists[0].primitives[0].points[1].x, 1.0);
}

/// Dumps each primitive it takes, as the lists' dump would.
struct DumpingSink : KyGiPrimitiveSink {
  void take(const KyGiPrimitive& primitive, const KyGiDisplayList& list) override
  {
    // A list holding just this primitive goes through the ordinary dump, so the joined text can be
    // compared with dumps of whole lists.
    KyGiDisplayList one;
    one.primitives.push_back(primitive);
    dump += kygiDumpDisplayList(one);
    clips += list.clips.size();
  }
  std::string dump;
  std::size_t clips = 0;
};

TEST_F(KyGiRecorderTest, ASinkTakesWhatTheListsWouldKeep)
{
  // A face with a hidden edge before one without: nothing of one primitive
  // may stay on the next.
  auto hiddenEdge = std::make_unique<KyDbFace>(KyGePoint3d(0, 0, 0), KyGePoint3d(1, 0, 0),
                                               KyGePoint3d(1, 1, 0), KyGePoint3d(0, 1, 0));
  hiddenEdge->makeEdgeInvisibleAt(1);
  addEntity(db, std::move(hiddenEdge));
  addEntity(db, std::make_unique<KyDbFace>(KyGePoint3d(0, 0, 1), KyGePoint3d(1, 0, 1),
                                           KyGePoint3d(1, 1, 1), KyGePoint3d(0, 1, 1)));
  auto text = std::make_unique<KyDbText>();
  text->setTextString("Ab");
  addEntity(db, std::move(text));
  addEntity(db, std::make_unique<KyDbArc>(KyGePoint3d(0, 0, 0), KyGeVector3d(0, 0, 1), 2, 0, 1));
  addEntity(db, std::make_unique<KyDbCircle>(KyGePoint3d(0, 0, 0), KyGeVector3d(0, 0, 1), 3));
  addEntity(db, std::make_unique<KyDbLine>(KyGePoint3d(0, 0, 0), KyGePoint3d(1, 0, 0)));
  std::string expected;
  // The expected text comes from the form of recordBlock() that returns lists, and the streamed
  // form must agree with it, primitive by primitive and in the same order.
  for (const auto& list : recorder.recordBlock())
    expected += kygiDumpDisplayList(list);
  DumpingSink sink;
  recorder.recordBlock(sink);
  EXPECT_EQ(sink.dump, expected);
  // Makes sure that an edge flag was recorded at all; if none were, the comparison above would no
  // longer test what one face might leave on the next.
  EXPECT_NE(expected.find(" vis="), std::string::npos) << expected;
}

/// The entity of each list the sink takes a primitive of, once a list.
struct EntitiesSink : KyGiPrimitiveSink {
  void take(const KyGiPrimitive&, const KyGiDisplayList& list) override
  {
    // Only neighbours are merged, so an entity whose primitives came in two separate runs would be
    // listed twice and fail the comparison of orders.
    if (entities.empty() || entities.back() != list.entity)
      entities.push_back(list.entity);
  }
  std::vector<KyDbObjectId> entities;
};

// A plan cut at 1000 draws from the lowest up, whatever the order the
// objects were made in: what lies below the cut by its top, what the cut
// passes through at the cut, what hangs overhead by its bottom; equals keep
// their drawing order. Without a cut the drawing order stands.
TEST_F(KyGiRecorderTest, APlanDrawsWhatStandsHigherOverWhatStandsLower)
{
  // Heights that sort each object, worked out for the cut at 1000: slab and floor 0, landing 900,
  // roof 2700. Wall, window and sill all count as 1000, the sill because its top just reaches the
  // cut. The ties then fall back to the order made: slab before floor, and wall, window, sill.
  struct Stacked {
    const char* name;
    double bottom, top;
  };
  // In the order they are made.
  const Stacked made[] = {{"roof overhead", 2700, 5000}, {"wall through the cut", 0, 2500},
                          {"slab below", -200, 0},       {"window in the wall", 900, 2100},
                          {"floor of a room", 0, 0},     {"landing below the cut", 500, 900},
                          {"sill at the cut", 400, 1000}};
  std::map<KyDbObjectId, std::string> names;
  std::vector<std::string> drawingOrder;
  for (const Stacked& s : made) {
    auto circle =
        std::make_unique<KyDbCircle>(KyGePoint3d(0, 0, s.bottom), KyGeVector3d::kZAxis, 1);
    // Thickness extrudes the circle along z, giving it the range from bottom to top. The floor's
    // is zero, so its bottom and top are the same height.
    ASSERT_EQ(circle->setThickness(s.top - s.bottom), Kymo::eOk);
    names[addEntity(db, std::move(circle))] = s.name;
    drawingOrder.push_back(s.name);
  }
  auto namesOf = [&](const EntitiesSink& sink) {
    std::vector<std::string> order;
    for (const KyDbObjectId id : sink.entities)
      order.push_back(names[id]);
    return order;
  };
  EntitiesSink plan;
  // The cut stays set on the recorder for later calls, so it must be cleared with std::nullopt
  // before the unsorted run below.
  recorder.setPlanCut(1000.0);
  recorder.recordBlock(plan);
  EXPECT_EQ(namesOf(plan),
            (std::vector<std::string>{"slab below", "floor of a room", "landing below the cut",
                                      "wall through the cut", "window in the wall",
                                      "sill at the cut", "roof overhead"}));
  EntitiesSink unordered;
  recorder.setPlanCut(std::nullopt);
  recorder.recordBlock(unordered);
  EXPECT_EQ(namesOf(unordered), drawingOrder);
}

/// Counts the normals of each shell it takes.
struct NormalsSink : KyGiPrimitiveSink {
  void take(const KyGiPrimitive& primitive, const KyGiDisplayList&) override
  {
    // The size is noted during the call and nothing of the primitive is kept, so the sink sees
    // just what a streaming consumer would.
    normals.push_back(primitive.vertexNormals.size());
  }
  std::vector<std::size_t> normals;
};

TEST_F(KyGiRecorderTest, AStreamedShellWithoutNormalsTakesNoneOfTheShellBefore)
{
  // Kept so that the line's usual drawing can be put back after the test replaces it for the whole
  // class.
  const KyGiEntityDrawFunction saved = kygiEntityDrawFunction(KyDbLine());
  // Smooth shading would light the second triangle by the first's normals.
  kygiRegisterEntityDraw(KyDbLine::desc(), [](const KyDbEntity&, KyGiWorldDraw& wd) {
    static const KyGePoint3d points[3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    static const KyGeVector3d up[3] = {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}};
    static const std::int32_t faces[] = {3, 0, 1, 2};
    KyGiVertexData normals;
    normals.setNormals(up);
    wd.geometry().shell(3, points, 4, faces, nullptr, nullptr, &normals);
    wd.geometry().shell(3, points, 4, faces);
    return true;
  });
  // Only a carrier: its end points aren't drawn, since the function registered above draws two
  // shells for any line.
  addEntity(db, std::make_unique<KyDbLine>(KyGePoint3d(0, 0, 0), KyGePoint3d(1, 0, 0)));
  NormalsSink sink;
  recorder.recordBlock(sink);
  kygiRegisterEntityDraw(KyDbLine::desc(), saved); // the table is process-wide
  EXPECT_EQ(sink.normals, (std::vector<std::size_t>{3, 0}));
}

// A drag draws each picture in the memory of one dropped before: whatever
// that one held, longer or shorter, clipped, shaded or lettered, the new
// picture is what it would be afresh.
TEST_F(KyGiRecorderTest, AListDrawnInTheMemoryOfAnotherTakesNothingOfIt)
{
  const KyGePoint3d points[3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  const KyGeVector3d up[3] = {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}};
  const std::int32_t faces[] = {3, 0, 1, 2};
  const std::uint8_t visibility[] = {1, 0, 1};
  const std::int16_t colors[] = {3};
  KyGiEdgeData edges;
  edges.setVisibility(visibility);
  KyGiFaceData faceData;
  faceData.setColors(colors);
  KyGiVertexData normals;
  normals.setNormals(up);
  // Fills as many parts of a list as it can: a clip, a changed colour, edge flags, face colours,
  // normals, text and curves. Anything of these that outlived the list would show up in the
  // pictures drawn after it.
  LambdaDrawable many([&](KyGiWorldDraw& wd) {
    auto& g = wd.geometry();
    KyGiClipBoundary boundary;
    boundary.points = {{0, 0}, {4, 0}, {4, 4}};
    g.pushClipBoundary(&boundary);
    wd.subEntityTraits().setColor(1);
    g.shell(3, points, 4, faces, &edges, &faceData, &normals);
    g.text(points[1], up[0], KyGeVector3d::kXAxis, 2.5, 0.8, 0.1, "Ab");
    g.popClipBoundary();
    g.circle(points[0], 3, up[0]);
    g.circularArc(points[0], 2, up[0], KyGeVector3d::kXAxis, 1.0, kKyGiArcSector);
    g.mesh(1, 3, points, nullptr, nullptr, &normals);
    return true;
  });
  // Shorter than the one above and starting with another kind of primitive, so that leftovers in
  // both the number and the contents of primitives would show.
  LambdaDrawable few([&](KyGiWorldDraw& wd) {
    wd.geometry().polyline(2, points);
    wd.geometry().shell(3, points, 4, faces);
    return true;
  });
  LambdaDrawable none([](KyGiWorldDraw&) { return true; });
  LambdaDrawable* const drawables[] = {&many, &few, &none};
  /// What is kept of a list: its dump and what the dump leaves out.
  const auto kept = [](const KyGiDisplayList& list) {
    // The dump doesn't show normals, and a leftover clip should be noticed even if no primitive
    // uses it, so both counts are added to the text.
    std::string text = kygiDumpDisplayList(list);
    for (const KyGiPrimitive& p : list.primitives)
      text += " normals=" + std::to_string(p.vertexNormals.size());
    return text + " clips=" + std::to_string(list.clips.size());
  };
  // All nine pairs are tried, including each drawable after itself, so lists grow, shrink, empty
  // out and stay the same size.
  for (LambdaDrawable* before : drawables)
    for (LambdaDrawable* drawn : drawables) {
      const std::string afresh = kept(recorder.record(*drawn));
      // The order matters: the reference text is taken first, then a list is handed back through
      // reuse(), and the very next record() is the one compared.
      recorder.reuse(recorder.record(*before));
      EXPECT_EQ(kept(recorder.record(*drawn)), afresh);
    }
  EXPECT_NE(kept(recorder.record(many)).find("clip=[0]"), std::string::npos);
}

// A drag redraws the same shape sample after sample: a plain shell or mesh
// drawn where one with edge visibility and face colours stood is plain.
TEST_F(KyGiRecorderTest, APlainShellOrMeshDrawnInTheMemoryOfADecoratedOneStaysPlain)
{
  const KyGePoint3d points[4] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
  const std::int32_t faces[] = {3, 0, 1, 2, 3, 0, 2, 3};
  const std::uint8_t visibility[] = {1, 0, 1, 1, 1, 0};
  const std::int16_t colors[] = {1, 2};
  KyGiEdgeData edges;
  edges.setVisibility(visibility);
  KyGiFaceData faceData;
  faceData.setColors(colors);
  // Has the same primitives, points and faces as the plain drawable and differs only in flags and
  // colours. Sizes therefore match exactly, and a part not cleared can't be hidden by a change of
  // size.
  LambdaDrawable decorated([&](KyGiWorldDraw& wd) {
    wd.geometry().shell(4, points, 8, faces, &edges, &faceData);
    wd.geometry().mesh(2, 2, points, &edges, &faceData);
    return true;
  });
  LambdaDrawable plain([&](KyGiWorldDraw& wd) {
    wd.geometry().shell(4, points, 8, faces);
    wd.geometry().mesh(2, 2, points);
    return true;
  });
  const std::string afresh = kygiDumpDisplayList(recorder.record(plain));
  recorder.reuse(recorder.record(decorated));
  EXPECT_EQ(kygiDumpDisplayList(recorder.record(plain)), afresh);
  // The comparison alone would pass if both dumps carried the same leftovers; these two checks
  // show that the reference itself is plain.
  EXPECT_EQ(afresh.find("vis="), std::string::npos) << afresh;
  EXPECT_EQ(afresh.find("fc="), std::string::npos) << afresh;
}

TEST_F(KyGiRecorderTest, EntitiesWithoutDrawingFunctionDrawNothing)
{
  const KyGiEntityDrawFunction saved = kygiEntityDrawFunction(KyDbLine());
  // Stops before the table is changed if lines had no drawing function to begin with; the empty
  // dump would then prove nothing.
  ASSERT_NE(saved, nullptr);
  kygiRegisterEntityDraw(KyDbLine::desc(), nullptr);
  const auto id =
      addEntity(db, std::make_unique<KyDbLine>(KyGePoint3d(0, 0, 0), KyGePoint3d(1, 0, 0)));
  // A null function is accepted and the entity simply leaves an empty list: no primitives, no
  // failure.
  EXPECT_EQ(dumpOf(id), "");
  kygiRegisterEntityDraw(KyDbLine::desc(), saved); // the table is process-wide
}

TEST(KyGiClasses, InterfacesAreRunTimeClasses)
{
  EXPECT_EQ(KyGiDrawableTraits::desc()->myParent(), KyGiSubEntityTraits::desc());
  EXPECT_EQ(KyGiWorldDraw::desc()->parentName(), "KyGiCommonDraw");
  EXPECT_EQ(KyGiDrawable::desc()->name(), "KyGiDrawable");
}

} // namespace

namespace {
// Holds a factory, not an entity, so that each entity is made inside the running test and the
// EXPECT checks in the factories count towards that test.
struct ElevationCase {
  const char* name;
  std::function<std::unique_ptr<KyDbEntity>()> make;
};

// GoogleTest finds this by argument lookup, in the namespace of the type, and prints the case's
// name where it would otherwise dump the bytes of the struct.
void PrintTo(const ElevationCase& c, std::ostream* os)
{
  *os << c.name;
}

/// A polyline of points and bulges at an elevation, thickness and normal.
std::function<std::unique_ptr<KyDbEntity>()>
elevatedPolyline(std::vector<std::pair<KyGePoint2d, double>> vertices, double elevation,
                 double thickness, KyGeVector3d normal = {0, 0, 1}, bool closed = false)
{
  // Captured by value because the function runs long after elevatedPolyline() has returned, when
  // references to its parameters would dangle.
  return [=] {
    auto made = std::make_unique<KyDbPolyline>();
    for (unsigned i = 0; i < vertices.size(); ++i)
      EXPECT_EQ(made->addVertexAt(i, vertices[i].first, vertices[i].second), Kymo::eOk);
    EXPECT_EQ(made->setNormal(normal), Kymo::eOk);
    EXPECT_EQ(made->setElevation(elevation), Kymo::eOk);
    EXPECT_EQ(made->setThickness(thickness), Kymo::eOk);
    EXPECT_EQ(made->setClosed(closed), Kymo::eOk);
    return made;
  };
}

// The radius is fixed at 2.5. Angles run from `from` to `to` and may pass through zero, as in the
// case from 3.0 to 0.5.
std::function<std::unique_ptr<KyDbEntity>()> elevatedArc(KyGePoint3d center, double from, double to,
                                                         double thickness,
                                                         KyGeVector3d normal = {0, 0, 1})
{
  return [=] {
    auto made = std::make_unique<KyDbArc>(center, normal, 2.5, from, to);
    EXPECT_EQ(made->setThickness(thickness), Kymo::eOk);
    return made;
  };
}

class KyGiElevationRange : public ::testing::TestWithParam<ElevationCase> {};

// A plan's order comes from each entity's heights: a level polyline's or
// arc's, found from its height and thickness alone, are those its extents
// give, to the bit; others take their extents'.
TEST_P(KyGiElevationRange, IsThatOfTheExtents)
{
  const std::unique_ptr<KyDbEntity> entity = GetParam().make();
  double bottom = 0, top = 0, extentsBottom = 0, extentsTop = 0;
  const Kymo::ErrorStatus es = kygiElevationRange(*entity, bottom, top);
  // Both ways must also agree on failure. When there is no range, the heights say nothing and the
  // test ends after comparing the status.
  ASSERT_EQ(es, entity->getElevationRange(extentsBottom, extentsTop));
  if (es != Kymo::eOk)
    return;
  // Exact equality, not a tolerance: equal heights keep their drawing order in a plan, so a
  // difference in the last bit could swap two objects.
  EXPECT_EQ(bottom, extentsBottom);
  EXPECT_EQ(top, extentsTop);
}

// Leans halfway between y and z, so points of one entity lie at different heights and elevation
// and thickness alone can't give the range.
const KyGeVector3d kTilted = KyGeVector3d(0, 1, 1).normal();
// Elevation and thickness are measured along the normal. Upside down, the polyline at elevation 3
// with thickness 1 spans z from -4 to -3, and the arc centred at z = 3 spans 2 to 3. Negative
// thickness puts the entity's own height on top: -7.1 with -0.35 spans -7.45 to -7.1. Values such
// as 1e6 + 0.3 bring out rounding that a different order of additions would change.
INSTANTIATE_TEST_SUITE_P(
    LevelOrNot, KyGiElevationRange,
    ::testing::Values(
        ElevationCase{"straightPolylineOnTheGround",
                      elevatedPolyline({{{0, 0}, 0}, {{3, 1}, 0}}, 0, 0)},
        ElevationCase{
            "polylineArcsAtAnOddElevation",
            elevatedPolyline({{{0.37, 1.1}, 0.5}, {{1.37, 1.6}, -1.0}, {{2.37, 1.1}, 0.25}}, 0.1, 0,
                             {0, 0, 1}, true)},
        ElevationCase{"polylineBelowTheGroundWithThickness",
                      elevatedPolyline({{{-5, -5}, 1}, {{5, -5}, 0}, {{5, 5}, -0.4}}, -3.7, 2.45,
                                       {0, 0, 1}, true)},
        ElevationCase{
            "polylineThicknessDownwards",
            elevatedPolyline({{{1e6, 2e6}, 0.3}, {{1e6 + 0.1, 2e6}, 0}}, 1e6 + 0.3, -0.7)},
        ElevationCase{"polylineOfOneVertex", elevatedPolyline({{{4, 4}, 0}}, 12.5, 0)},
        ElevationCase{"polylineUpsideDown",
                      elevatedPolyline({{{0, 0}, 0.5}, {{2, 0}, 0}}, 3, 1, {0, 0, -1})},
        ElevationCase{"polylineTilted",
                      elevatedPolyline({{{0, 0}, 0.5}, {{2, 0}, 0}}, 3, 1, kTilted)},
        ElevationCase{"polylineWithoutVertices", elevatedPolyline({}, 2, 0)},
        ElevationCase{"arcOnTheGround", elevatedArc({1, 2, 0}, 0.25, 1.75, 0)},
        ElevationCase{"arcAcrossAQuarterAtAnOddHeight",
                      elevatedArc({0.37, -1.1, 0.3}, 1.2, 5.9, 0)},
        ElevationCase{"arcWithThicknessDownwards", elevatedArc({1e6, 2e6, -7.1}, 3.0, 0.5, -0.35)},
        ElevationCase{"arcUpsideDown", elevatedArc({1, 2, 3}, 0.25, 1.75, 1, {0, 0, -1})},
        ElevationCase{"arcTilted", elevatedArc({1, 2, 3}, 0.25, 1.75, 1, kTilted)}),
    [](const ::testing::TestParamInfo<ElevationCase>& info) { return info.param.name; });
} // namespace
