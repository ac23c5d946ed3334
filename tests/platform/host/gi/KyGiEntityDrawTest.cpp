// KyGiEntityDrawTest.cpp - the display lists the host's entities draw, as
// golden dumps.
#include "KyGiEntityDraw.h"

#include <gtest/gtest.h>
#include <map>
#include <numbers>
#include <sstream>

#include "KyDb2dPolyline.h"
#include "KyDb3dSolid.h"
#include "KyDbBlockReference.h"
#include "KyDbDimension.h"
#include "KyDbEllipse.h"
#include "KyDbFace.h"
#include "KyDbHatch.h"
#include "KyDbLeader.h"
#include "KyDbLine.h"
#include "KyDbMText.h"
#include "KyDbPoint.h"
#include "KyDbPolyline.h"
#include "KyDbRay.h"
#include "KyDbSolid.h"
#include "KyDbSpline.h"
#include "KyDbText.h"
#include "KyDbTransactionManager.h"
#include "KyGeCircArc3d.h"
#include "KyGiAnnotationDraw.h"
#include "KyGiRecorder.h"
#include "KyGiStrokeFont.h"
#include "KyGiTestUtil.h"
#include "KyRxClass.h"

namespace {

constexpr double kPi = std::numbers::pi;

class KyGiEntityDrawTest : public ::testing::Test {
protected:
  std::string dumpOf(KyDbObjectId id)
  {
    KyDbOpenGuard<KyDbEntity> entity(id, KyDbOpenMode::eForRead);
    EXPECT_TRUE(entity);
    return entity ? kygiDumpDisplayList(recorder.record(*entity.get())) : std::string();
  }
  template <class T> KyDbObjectId add(std::unique_ptr<T> entity)
  {
    return addEntity(db, std::move(entity));
  }
  /// The traits part of a dump line of an entity on layer 0.
  std::string traits(const std::string& extra = "", const std::string& color = "bylayer")
  {
    return " | c=" + color + " la=" + hex(db.layerZero()) + " lt=" + hex(db.byLayerLinetype()) +
           " lw=-1 lts=1" + extra;
  }

  KyDbObjectId addBlock(const std::string& name)
  {
    KyDbOpenGuard<KyDbBlockTable> blocks(db.blockTableId(), KyDbOpenMode::eForWrite);
    auto block = std::make_unique<KyDbBlockTableRecord>();
    block->setName(name);
    KyDbObjectId id;
    blocks->add(std::move(block), id);
    return id;
  }
  /// Appends the entity to the block; answers its id.
  KyDbObjectId appendTo(KyDbObjectId blockId, std::unique_ptr<KyDbEntity> entity)
  {
    KyDbOpenGuard<KyDbBlockTableRecord> block(blockId, KyDbOpenMode::eForWrite);
    KyDbObjectId id;
    block->appendKyDbEntity(id, std::move(entity));
    return id;
  }
  static std::unique_ptr<KyDbLine> unitLine()
  {
    return std::make_unique<KyDbLine>(KyGePoint3d(0, 0, 0), KyGePoint3d(1, 0, 0));
  }
  KyDbHatch::Edge circleEdge(const KyGePoint2d& center, double radius)
  {
    KyDbHatch::Edge edge;
    edge.kind = KyDbHatch::Edge::kCirArc;
    edge.center = center;
    edge.radius = radius;
    edge.endAngle = 2 * kPi;
    return edge;
  }

  KyDbDatabase db;
  // Half a unit of deviation: arcs of radius 2 to 5 take eight chords a turn.
  KyGiRecorder recorder{&db};
};

TEST_F(KyGiEntityDrawTest, PointsCurvesAndPolylines)
{
  auto spline = std::make_unique<KyDbSpline>();
  ASSERT_EQ(spline->setNurbsData(2, {{0, 0, 0}, {1, 2, 0}, {2, 0, 0}}, {0, 0, 0, 1, 1, 1}),
            Kymo::eOk);
  const auto splineId = add(std::move(spline));
  const auto ellipseId = add(std::make_unique<KyDbEllipse>(
      KyGePoint3d(0, 0, 0), KyGeVector3d(0, 0, 1), KyGeVector3d(2, 0, 0), 0.5, 0.0, kPi / 2));
  const auto polyline3d = add(std::make_unique<KyDb3dPolyline>());
  {
    KyDbOpenGuard<KyDb3dPolyline> polyline(polyline3d, KyDbOpenMode::eForWrite);
    KyDbObjectId vertex;
    for (KyGePoint3d p : {KyGePoint3d(0, 0, 0), KyGePoint3d(1, 0, 1), KyGePoint3d(1, 1, 2)})
      polyline->appendVertex(vertex, std::make_unique<KyDb3dPolylineVertex>(p));
    polyline->setClosed(true);
  }
  const struct {
    const char* name;
    KyDbObjectId id;
    std::string dump;
  } cases[] = {
      {"point", add(std::make_unique<KyDbPoint>(KyGePoint3d(1, 2, 3))),
       "polyline (1,2,3)" + traits()},
      // A quarter of the ellipse (2 cos t, sin t), in the eight first spans of the sampler.
      {"ellipse", ellipseId,
       "polyline (2,0,0) (1.961571,0.19509,0) (1.847759,0.382683,0) (1.662939,0.55557,0) "
       "(1.414214,0.707107,0) (1.11114,0.83147,0) (0.765367,0.92388,0) (0.390181,0.980785,0) "
       "(0,1,0)" +
           traits()},
      // The parabola (2t, 4t(1 - t)).
      {"spline", splineId,
       "polyline (0,0,0) (0.25,0.4375,0) (0.5,0.75,0) (0.75,0.9375,0) (1,1,0) "
       "(1.25,0.9375,0) (1.5,0.75,0) (1.75,0.4375,0) (2,0,0)" +
           traits()},
      {"3d polyline", polyline3d, "polyline (0,0,0) (1,0,1) (1,1,2) (0,0,0)" + traits()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(dumpOf(c.id), c.dump + "\n");
  }
}

TEST_F(KyGiEntityDrawTest, LightweightPolylineArcsAreTheArcsOfTheirSegments)
{
  // Bit for bit: a picture of the polyline is the same whichever way its arcs are made.
  const struct {
    const char* name;
    KyGeVector3d normal;
    double elevation;
  } planes[] = {
      {"flat", {0, 0, 1}, 0.0},
      {"upside down", {0, 0, -1}, 2.5},
      {"tilted", KyGeVector3d(1, -2, 3).normal(), -7.25},
  };
  for (const auto& plane : planes) {
    SCOPED_TRACE(plane.name);
    auto polyline = std::make_unique<KyDbPolyline>();
    const double bulges[] = {0.5, -1.0, 0.0, 1e-3, -2.5};
    for (unsigned k = 0; k < 5; ++k)
      polyline->addVertexAt(k, KyGePoint2d(1000.3 + k * 1.7, -20.1 + (k % 2) * 0.9), bulges[k]);
    polyline->setClosed(true);
    ASSERT_EQ(polyline->setNormal(plane.normal), Kymo::eOk);
    ASSERT_EQ(polyline->setElevation(plane.elevation), Kymo::eOk);
    const auto id = add(std::move(polyline));
    KyDbOpenGuard<KyDbPolyline> source(id, KyDbOpenMode::eForRead);
    const auto drawn = recorder.record(*source.get()).primitives;
    ASSERT_EQ(drawn.size(), 5u);
    for (unsigned k = 0; k < 5; ++k) {
      SCOPED_TRACE(k);
      KyGeCircArc3d arc;
      if (source->getArcSegAt(k, arc) != Kymo::eOk) {
        EXPECT_EQ(drawn[k].kind, KyGiPrimitiveKind::kPolyline);
        continue;
      }
      const KyGiPrimitive& p = drawn[k];
      ASSERT_EQ(p.kind, KyGiPrimitiveKind::kArc);
      const KyGeVector3d direction = (arc.startPoint() - arc.center()).normal();
      const KyGeVector3d normal = arc.normal().normal();
      const KyGePoint3d center = arc.center();
      const std::pair<const KyGeVector3d, const KyGeVector3d> vectors[] = {
          {p.center.asVector(), center.asVector()}, {p.normal, normal}, {p.direction, direction}};
      for (const auto& [got, expected] : vectors) {
        EXPECT_EQ(got.x, expected.x);
        EXPECT_EQ(got.y, expected.y);
        EXPECT_EQ(got.z, expected.z);
      }
      EXPECT_EQ(p.radius, arc.radius());
      EXPECT_EQ(p.sweep, arc.endAng() - arc.startAng());
    }
  }
}

TEST_F(KyGiEntityDrawTest, PolylineWidthsFillOutlinesMitredAtCorners)
{
  // Constant width 1 along x, then tapering from 2 to nothing up to (10,10).
  auto tapered = std::make_unique<KyDbPolyline>();
  tapered->addVertexAt(0, {0, 0}, 0, 1, 1);
  tapered->addVertexAt(1, {10, 0}, 0, 2, 0);
  tapered->addVertexAt(2, {10, 10});
  EXPECT_EQ(dumpOf(add(std::move(tapered))),
            "polygon (0,0.5,0) (9,0.5,0) (11,-0.5,0) (0,-0.5,0)" + traits(" fill") + "\n" +
                "polygon (9,0.5,0) (10,10,0) (10,10,0) (11,-0.5,0)" + traits(" fill") + "\n");
  // A half circle below its chord, one wide: radii 4.5 and 5.5 round (5,0).
  auto arc = std::make_unique<KyDbPolyline>();
  arc->addVertexAt(0, {0, 0}, 1, 1, 1);
  arc->addVertexAt(1, {10, 0});
  EXPECT_EQ(dumpOf(add(std::move(arc))),
            "polygon (0.5,0,0) (1.818019,-3.181981,0) (5,-4.5,0) (8.181981,-3.181981,0) "
            "(9.5,0,0) (10.5,0,0) (8.889087,-3.889087,0) (5,-5.5,0) (1.110913,-3.889087,0) "
            "(-0.5,0,0)" +
                traits(" fill") + "\n");
  // A 2d polyline draws in its plane: its frame vertex is left out, its thin
  // segment is a line, its wide one an outline.
  const auto id = add(std::make_unique<KyDb2dPolyline>());
  {
    KyDbOpenGuard<KyDb2dPolyline> polyline(id, KyDbOpenMode::eForWrite);
    polyline->setElevation(2);
    KyDbObjectId vertex;
    polyline->appendVertex(vertex, std::make_unique<KyDb2dVertex>(KyGePoint3d(0, 0, 2)));
    auto frame = std::make_unique<KyDb2dVertex>(KyGePoint3d(9, 9, 2));
    frame->setVertexType(KyDbVertex::kSplineControl);
    polyline->appendVertex(vertex, std::move(frame));
    polyline->appendVertex(vertex, std::make_unique<KyDb2dVertex>(KyGePoint3d(4, 0, 2), 0, 1, 1));
    polyline->appendVertex(vertex, std::make_unique<KyDb2dVertex>(KyGePoint3d(4, 3, 2)));
  }
  const std::string lifted = " xf=[1 0 0 0 0 1 0 0 0 0 1 2]";
  EXPECT_EQ(dumpOf(id), "polyline (0,0,0) (4,0,0)" + traits() + lifted + "\n" +
                            "polygon (3.5,0,0) (3.5,3,0) (4.5,3,0) (4.5,0,0)" + traits(" fill") +
                            lifted + "\n");
}

TEST_F(KyGiEntityDrawTest, FacesAreShellsWithTheirEdgeVisibility)
{
  EXPECT_EQ(dumpOf(add(std::make_unique<KyDbFace>(KyGePoint3d(0, 0, 0), KyGePoint3d(2, 0, 0),
                                                  KyGePoint3d(2, 1, 0), KyGePoint3d(0, 1, 1)))),
            "shell (0,0,0) (2,0,0) (2,1,0) (0,1,1) f=[4,0,1,2,3]" + traits() + "\n");
  auto triangle = std::make_unique<KyDbFace>(KyGePoint3d(0, 0, 0), KyGePoint3d(2, 0, 0),
                                             KyGePoint3d(2, 1, 0), KyGePoint3d(2, 1, 0));
  triangle->makeEdgeInvisibleAt(1);
  EXPECT_EQ(dumpOf(add(std::move(triangle))),
            "shell (0,0,0) (2,0,0) (2,1,0) f=[3,0,1,2] vis=[1,0,1]" + traits() + "\n");
}

// A 2d solid's corners cross over in the file's order: they are filled 0, 1, 3, 2.
TEST_F(KyGiEntityDrawTest, PlaneSolidsAndTracesFillTheirOutline)
{
  EXPECT_EQ(dumpOf(add(std::make_unique<KyDbSolid>(KyGePoint3d(0, 0, 0), KyGePoint3d(2, 0, 0),
                                                   KyGePoint3d(0, 1, 0), KyGePoint3d(2, 1, 0)))),
            "polygon (0,0,0) (2,0,0) (2,1,0) (0,1,0)" + traits(" fill") + "\n");
  EXPECT_EQ(dumpOf(add(std::make_unique<KyDbTrace>(KyGePoint3d(0, 0, 0), KyGePoint3d(2, 0, 0),
                                                   KyGePoint3d(1, 1, 0), KyGePoint3d(1, 1, 0)))),
            "polygon (0,0,0) (2,0,0) (1,1,0)" + traits(" fill") + "\n");
}

TEST_F(KyGiEntityDrawTest, SolidHatchIsOneFilledFaceWithItsHoles)
{
  auto hatch = std::make_unique<KyDbHatch>();
  hatch->appendLoop(KyDbHatch::kExternal | KyDbHatch::kPolyline,
                    {{0, 0}, {10, 0}, {10, 10}, {0, 10}});
  hatch->appendLoop(KyDbHatch::kDefault, std::vector{circleEdge({5, 5}, 2)});
  EXPECT_EQ(dumpOf(add(std::move(hatch))),
            "shell (0,0,0) (10,0,0) (10,10,0) (0,10,0) (7,5,0) (6.414214,6.414214,0) (5,7,0) "
            "(3.585786,6.414214,0) (3,5,0) (3.585786,3.585786,0) (5,3,0) (6.414214,3.585786,0) "
            "f=[4,0,1,2,3,-8,4,5,6,7,8,9,10,11]" +
                traits(" fill") + "\n");
}

TEST_F(KyGiEntityDrawTest, PatternHatchIsItsBoundaryAndClippedLines)
{
  // A user pattern: lines along x every 2.5, in a triangle lifted to z = 1.
  auto user = std::make_unique<KyDbHatch>();
  user->setPattern(KyDbHatch::kUserDefined, "_USER");
  user->setPatternSpace(2.5);
  user->setElevation(1);
  user->appendLoop(KyDbHatch::kPolyline, {{0, 0}, {10, 0}, {0, 10}});
  const std::string lifted = " xf=[1 0 0 0 0 1 0 0 0 0 1 1]";
  EXPECT_EQ(dumpOf(add(std::move(user))),
            "polyline (0,0,0) (10,0,0) (0,10,0) (0,0,0)" + traits() + lifted + "\n" +
                "polyline (0,2.5,0) (7.5,2.5,0)" + traits() + lifted + "\n" +
                "polyline (0,5,0) (5,5,0)" + traits() + lifted + "\n" +
                "polyline (0,7.5,0) (2.5,7.5,0)" + traits() + lifted + "\n");
  // Any named pattern is ANSI31's 45 degrees and 3.175 spacing, here turned by
  // another 45 degrees and scaled by 2: upright lines 6.35 apart.
  auto named = std::make_unique<KyDbHatch>();
  named->setPattern(KyDbHatch::kPreDefined, "ANSI37");
  named->setPatternScale(2);
  named->setPatternAngle(kPi / 4);
  named->appendLoop(KyDbHatch::kPolyline, {{0, 0}, {10, 0}, {10, 10}, {0, 10}});
  EXPECT_EQ(dumpOf(add(std::move(named))), "polyline (0,0,0) (10,0,0) (10,10,0) (0,10,0) (0,0,0)" +
                                               traits() + "\n" + "polyline (6.35,0,0) (6.35,10,0)" +
                                               traits() + "\n" + "polyline (0,0,0) (0,10,0)" +
                                               traits() + "\n");
}

TEST_F(KyGiEntityDrawTest, GridOfInsertsDrawsEachCopyInTheReferenceColour)
{
  const KyDbObjectId blockId = addBlock("B");
  {
    KyCmColor byBlock;
    byBlock.setColorMethod(KyCm::kByBlock);
    KyDbOpenGuard<KyDbEntity>(appendTo(blockId, unitLine()), KyDbOpenMode::eForWrite)
        ->setColor(byBlock);
  }
  auto grid = std::make_unique<KyDbMInsertBlock>();
  grid->setBlockTableRecord(blockId);
  grid->setPosition({10, 0, 0});
  grid->setRotation(kPi / 2);
  grid->setColumns(2);
  grid->setRows(2);
  grid->setColumnSpacing(5);
  grid->setRowSpacing(3);
  const auto id = add(std::move(grid));
  KyDbOpenGuard<KyDbEntity>(id, KyDbOpenMode::eForWrite)->setColorIndex(3);
  // Turned a quarter: columns run up y, rows back along x.
  std::string expected;
  for (const char* at : {"10 1 0 0 0", "10 1 0 0 5", "7 1 0 0 0", "7 1 0 0 5"})
    expected += "polyline (0,0,0) (1,0,0)" + traits("", "3") + " xf=[0 -1 0 " + at + " 0 0 1 0]\n";
  EXPECT_EQ(dumpOf(id), expected);
}

TEST_F(KyGiEntityDrawTest, SolidsShowTheirBoxAndEmptyOnesNothing)
{
  auto body = std::make_unique<KyDb3dSolid>();
  body->setBody({1, 2, 3}, KyDbExtents({0, 0, 0}, {1, 2, 3}));
  body->transformBy(KyGeMatrix3d::translation({10, 0, 0}));
  EXPECT_EQ(dumpOf(add(std::move(body))),
            "shell (10,0,0) (11,0,0) (10,2,0) (11,2,0) (10,0,3) (11,0,3) (10,2,3) (11,2,3) "
            "f=[4,0,2,3,1,4,4,5,7,6,4,0,1,5,4,4,2,6,7,3,4,0,4,6,2,4,1,3,7,5]" +
                traits() + "\n");
  EXPECT_EQ(dumpOf(add(std::make_unique<KyDb3dSolid>())), "");
}

TEST_F(KyGiEntityDrawTest, MirroredTextIsFlippedAboutItsAnchor)
{
  struct Case {
    bool inX, inY;
    KyDbText::HorzMode mode;
    const char* placed;
  };
  // "AB" at height 2 is 4 wide; left texts stand at (1,1), centred ones round (10,10).
  const Case cases[] = {
      {true, false, KyDbText::kTextLeft, "p=(1,1,0) n=(0,0,-1) d=(-1,0,0)"},
      {false, true, KyDbText::kTextLeft, "p=(1,1,0) n=(0,0,-1) d=(1,0,0)"},
      {true, true, KyDbText::kTextLeft, "p=(1,1,0) n=(0,0,1) d=(-1,0,0)"},
      {true, false, KyDbText::kTextCenter, "p=(12,10,0) n=(0,0,-1) d=(-1,0,0)"},
      {true, false, KyDbText::kTextAlign, "p=(10,10,0) n=(0,0,-1) d=(-0.707107,-0.707107,0)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.placed);
    auto text = std::make_unique<KyDbText>();
    text->setPosition({1, 1, 0});
    text->setAlignmentPoint({10, 10, 0});
    text->setHeight(2.0);
    text->setTextString("AB");
    text->setHorizontalMode(c.mode);
    text->mirrorInX(c.inX);
    text->mirrorInY(c.inY);
    const auto id = add(std::move(text));
    const std::string dump = dumpOf(id);
    EXPECT_EQ(dump.substr(0, dump.find(" h=")), std::string("text ") + c.placed);
  }
}

/// The "text p=... h=... \"line\"" parts of a dump, one a line.
std::vector<std::string> textLines(const std::string& dump)
{
  std::vector<std::string> lines;
  for (std::size_t at = dump.find("text p="); at != std::string::npos;
       at = dump.find("text p=", at + 1)) {
    const std::size_t quote = dump.find('"', at);
    lines.push_back(dump.substr(at + 5, dump.find(" n=", at) - at - 5) + " " +
                    dump.substr(quote, dump.find('"', quote + 1) - quote + 1));
  }
  return lines;
}

TEST_F(KyGiEntityDrawTest, MultilineTextBreaksAndPlacesItsLines)
{
  struct Case {
    const char* contents;
    double width;
    KyDbMText::AttachmentPoint attachment;
    std::vector<std::string> lines;
  };
  // Height 3, lines 5 apart: "AB" is 6 wide, "ABCD" 12.
  const Case cases[] = {
      {"AB\\PABCD", 0, KyDbMText::kTopLeft, {"p=(10,17,0) \"AB\"", "p=(10,12,0) \"ABCD\""}},
      {"AB\\PABCD", 0, KyDbMText::kBottomRight, {"p=(4,25,0) \"AB\"", "p=(-2,20,0) \"ABCD\""}},
      {"AB\\PABCD", 0, KyDbMText::kMiddleCenter, {"p=(7,21,0) \"AB\"", "p=(4,16,0) \"ABCD\""}},
      // Formatting codes and braces leave their text; "\~" is a space, "\\" a backslash.
      {"{\\fArial|b1;\\C1;A}\\~\\\\\\S1^2;", 0, KyDbMText::kTopLeft, {"p=(10,17,0) \"A \\1/2\""}},
      // Wrapped between words at the width; the long word stands alone.
      {"AB CD ABCDEF G",
       15,
       KyDbMText::kTopLeft,
       {"p=(10,17,0) \"AB CD\"", "p=(10,12,0) \"ABCDEF\"", "p=(10,7,0) \"G\""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.contents);
    auto text = std::make_unique<KyDbMText>();
    text->setLocation({10, 20, 0});
    ASSERT_EQ(text->setTextHeight(3), Kymo::eOk);
    ASSERT_EQ(text->setWidth(c.width), Kymo::eOk);
    ASSERT_EQ(text->setAttachment(c.attachment), Kymo::eOk);
    text->setContents(c.contents);
    EXPECT_EQ(textLines(dumpOf(add(std::move(text)))), c.lines);
  }
}

TEST_F(KyGiEntityDrawTest, ConstructionLinesAndRaysDrawUnbounded)
{
  EXPECT_EQ(dumpOf(add(std::make_unique<KyDbXline>(KyGePoint3d(1, 2, 0), KyGeVector3d(0, 3, 0)))),
            "xline (1,2,0) (1,3,0)" + traits() + "\n");
  EXPECT_EQ(dumpOf(add(std::make_unique<KyDbRay>(KyGePoint3d(1, 2, 0), KyGeVector3d(1, 0, 0)))),
            "ray (1,2,0) (2,2,0)" + traits() + "\n");
}

TEST(KyGiStrokeFontTest, LowerCaseHasItsOwnShapes)
{
  auto box = [](const std::string& text) {
    double low = 1e9, high = -1e9;
    for (const auto& stroke : kygiStrokeText(text))
      for (const auto& p : stroke) {
        low = std::min(low, p.y);
        high = std::max(high, p.y);
      }
    return std::pair{low, high};
  };
  for (char c = 'a'; c <= 'z'; ++c) {
    SCOPED_TRACE(std::string(1, c));
    const std::string lower(1, c), upper(1, char(c - 'a' + 'A'));
    EXPECT_NE(kygiStrokeText(lower), kygiStrokeText(upper));
    // Nothing reaches above the capitals; descenders go below the base line.
    const auto [low, high] = box(lower);
    EXPECT_LE(high, 1.0);
    EXPECT_EQ(low < 0.0, std::string("gjpqy").find(c) != std::string::npos);
  }
  EXPECT_EQ(box("ace"), (std::pair{0.0, 4.0 / 6.0}));
}

/// The UTF-8 form of a character below U+0800.
std::string utf8(char32_t c)
{
  if (c < 0x80)
    return std::string(1, char(c));
  return {char(0xC0 | (c >> 6)), char(0x80 | (c & 0x3F))};
}

TEST(KyGiStrokeFontTest, AccentedLettersAreTheirBaseWithAMark)
{
  auto strokes = [](char32_t c) { return kygiStrokeText(utf8(c)); };
  auto highest = [](const std::vector<std::vector<KyGePoint2d>>& glyph) {
    double high = -1e9;
    for (const auto& stroke : glyph)
      for (const auto& p : stroke)
        high = std::max(high, p.y);
    return high;
  };
  const auto missing = kygiStrokeText("\x7f");
  // Every letter of both blocks has a glyph of its own.
  for (char32_t c = 0xC0; c < 0x180; ++c) {
    SCOPED_TRACE(int(c));
    EXPECT_NE(strokes(c), missing);
  }
  const struct {
    const char* name;
    char32_t letter;
    char base;
    double markAbove; // the mark reaches higher than this
  } cases[] = {{"e acute", 0xE9, 'e', 4.0 / 6.0},
               {"E acute", 0xC9, 'E', 1.0},
               {"n tilde", 0xF1, 'n', 4.0 / 6.0},
               {"u diaeresis", 0xFC, 'u', 4.0 / 6.0},
               {"l acute over the ascender", 0x13A, 'l', 1.0},
               {"z dot", 0x17C, 'z', 4.0 / 6.0},
               {"C caron", 0x10C, 'C', 1.0}};
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    const auto letter = strokes(test.letter), base = kygiStrokeText(std::string(1, test.base));
    ASSERT_GT(letter.size(), base.size());
    EXPECT_TRUE(std::equal(base.begin(), base.end(), letter.begin()));
    EXPECT_GT(highest(letter), test.markAbove);
  }
  // Eth and D with stroke are one capital; a no-break space draws nothing,
  // and a character the font lacks draws the box.
  EXPECT_EQ(strokes(0xD0), strokes(0x110));
  EXPECT_TRUE(strokes(0xA0).empty());
  EXPECT_EQ(strokes(0xA9), missing);
  // An accented i stands on the dotless i: its mark replaces the dot.
  EXPECT_EQ(strokes(0xED).front(), strokes(0x131).front());
  EXPECT_EQ(strokes(0x131).size(), 1u);
  // A cedilla hangs below the base line.
  double low = 0.0;
  for (const auto& stroke : strokes(0xE7))
    for (const auto& p : stroke)
      low = std::min(low, p.y);
  EXPECT_LT(low, 0.0);
}

TEST(KyGiStrokeFontTest, TextReadsAsUtf8)
{
  const struct {
    const char* name;
    std::string text;
    double width;
    std::vector<char32_t> characters;
  } cases[] = {
      {"two-byte letters",
       "\xC5\x81\xC3\xB3"
       "d\xC5\xBA",
       4,
       {0x141, 0xF3, 'd', 0x17A}},
      {"three bytes", "\xE2\x82\xAC", 1, {0x20AC}},
      {"a lone lead byte", "\xC3(", 2, {kKyGiNoCharacter, '('}},
      {"a lone continuation byte",
       "\xA9"
       "a",
       2,
       {kKyGiNoCharacter, 'a'}},
      {"a cut sequence at the end", "a\xE2\x82", 2, {'a', kKyGiNoCharacter}},
      {"an overlong form", "\xC0\xAF", 2, {kKyGiNoCharacter, kKyGiNoCharacter}},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    EXPECT_EQ(kygiStrokeTextWidth(test.text), test.width);
    std::vector<char32_t> read;
    for (std::size_t at = 0; at < test.text.size();)
      read.push_back(kygiNextCharacter(test.text, at));
    EXPECT_EQ(read, test.characters);
  }
}

TEST(KyGiStrokeFontTest, EveryGlyphLiesInTheGlyphBox)
{
  const KyGiStrokeBox& box = kygiStrokeGlyphBox();
  // Each printable character, one the font lacks (drawn as a box), and one
  // of several bytes.
  std::vector<std::string> texts = {"\x7f", "\xC3\xA9", "\xE2\x82\xAC"};
  for (char c = ' '; c <= '~'; ++c)
    texts.emplace_back(1, c);
  for (char32_t c = 0xA0; c < 0x180; ++c)
    texts.push_back(utf8(c));
  for (const auto& text : texts) {
    SCOPED_TRACE(text);
    for (const auto& stroke : kygiStrokeText(text))
      for (const auto& p : stroke) {
        EXPECT_GE(p.x, box.minX);
        EXPECT_LE(p.x, box.maxX);
        EXPECT_GE(p.y, box.minY);
        EXPECT_LE(p.y, box.maxY);
      }
  }
}

// In a reference, a constant definition shows its text; the others show
// nothing, as the reference's attributes stand for them.
TEST_F(KyGiEntityDrawTest, ReferencesShowOnlyConstantDefinitions)
{
  const struct {
    const char* name;
    bool constant;
  } cases[] = {{"to be answered", false}, {"constant", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const KyDbObjectId blockId = addBlock(c.name);
    auto definition = std::make_unique<KyDbAttributeDefinition>();
    definition->setTag("NUMBER");
    definition->setTextString("12");
    definition->setConstant(c.constant);
    appendTo(blockId, std::move(definition));
    auto text = std::make_unique<KyDbText>();
    text->setTextString("12");
    const std::string asText = dumpOf(add(std::move(text)));
    ASSERT_NE(asText, "");
    EXPECT_EQ(dumpOf(add(std::make_unique<KyDbBlockReference>(KyGePoint3d(0, 0, 0), blockId))),
              c.constant ? asText : "");
  }
}

TEST_F(KyGiEntityDrawTest, BlockInsideItselfDrawsTheDefectSignOnce)
{
  const KyDbObjectId blockId = addBlock("LOOP");
  appendTo(blockId, unitLine());
  // Two references to itself: 2^64 copies if nesting alone stopped it.
  for (double x : {5.0, 9.0})
    appendTo(blockId, std::make_unique<KyDbBlockReference>(KyGePoint3d(x, 0, 0), blockId));
  const auto id = add(std::make_unique<KyDbBlockReference>(KyGePoint3d(0, 0, 0), blockId));
  const std::string dump = dumpOf(id);
  auto count = [&dump](const std::string& what) {
    int n = 0;
    for (auto at = dump.find(what); at != std::string::npos; at = dump.find(what, at + 1))
      ++n;
    return n;
  };
  EXPECT_EQ(count("polyline (0,0,0) (1,0,0)"), 1) << dump;
  EXPECT_EQ(count("circle c=(5,0,0) r=1"), 1) << dump;
  EXPECT_EQ(count("circle c=(9,0,0) r=1"), 1) << dump;
  EXPECT_EQ(count("\n"), 5) << dump;
  KyDbOpenGuard<KyDbEntity> reference(id, KyDbOpenMode::eForRead);
  KyDbExtents extents;
  ASSERT_EQ(reference->getGeomExtents(extents), Kymo::eOk);
  EXPECT_EQ(extents.maxPoint().x, 1.0);
}

TEST_F(KyGiEntityDrawTest, HugeGridDrawsABoundedNumberOfCopiesToItsFarCorner)
{
  const KyDbObjectId blockId = addBlock("DOT");
  appendTo(blockId, unitLine());
  auto grid = std::make_unique<KyDbMInsertBlock>();
  grid->setBlockTableRecord(blockId);
  ASSERT_EQ(grid->setColumns(32767), Kymo::eOk);
  ASSERT_EQ(grid->setRows(32767), Kymo::eOk);
  grid->setColumnSpacing(1);
  grid->setRowSpacing(1);
  const std::string dump = dumpOf(add(std::move(grid)));
  const auto copies = std::count(dump.begin(), dump.end(), '\n');
  EXPECT_GT(copies, 10'000);
  EXPECT_LE(copies, 1 << 17);
  EXPECT_NE(dump.find("xf=[1 0 0 32766 0 1 0 32766 0 0 1 0]"), std::string::npos);
  EXPECT_NE(dump.find("xf=[1 0 0 32766 0 1 0 0 0 0 1 0]"), std::string::npos);
}

} // namespace

namespace {
std::unique_ptr<KyDbRotatedDimension> rotatedDimension(const std::string& text = "")
{
  auto dimension = std::make_unique<KyDbRotatedDimension>();
  dimension->setXLine1Point({0, 0, 0});
  dimension->setXLine2Point({4, 1, 0});
  dimension->setDimLinePoint({1, 2, 0});
  dimension->setDimensionText(text);
  return dimension;
}

// A length's text shows its measurement times the dimension's measurement
// scale, to its own decimal places; setting either remakes what it draws.
TEST_F(KyGiEntityDrawTest, ALengthTextShowsItsMeasurementScaled)
{
  const KyDbObjectId id = add(rotatedDimension("<> m"));
  EXPECT_NE(dumpOf(id).find("\"4.00 m\""), std::string::npos);
  {
    KyDbOpenGuard<KyDbRotatedDimension> dimension(id, KyDbOpenMode::eForWrite);
    ASSERT_EQ(dimension->setDimlfac(0.25), Kymo::eOk);
    ASSERT_EQ(dimension->setDimdec(3), Kymo::eOk);
    double measured = 0.0;
    ASSERT_EQ(dimension->measurement(measured), Kymo::eOk);
    EXPECT_EQ(measured, 4.0); // the measurement itself stays unscaled
  }
  const std::string drawn = dumpOf(id);
  EXPECT_NE(drawn.find("\"1.000 m\""), std::string::npos) << drawn;
}

// A dimension's own scale (DIMSCALE set on it alone) sizes its arrowheads
// and text in place of its style's.
TEST_F(KyGiEntityDrawTest, ADimensionsOwnScaleSizesWhatItDraws)
{
  const std::string plain = dumpOf(add(rotatedDimension()));
  auto scaled = rotatedDimension();
  ASSERT_EQ(scaled->setDimscale(10.0), Kymo::eOk);
  const std::string drawn = dumpOf(add(std::move(scaled)));
  // The style's text of 2.5 stands ten times as high.
  EXPECT_NE(plain.find(" h=2.5 "), std::string::npos) << plain;
  EXPECT_NE(drawn.find(" h=25 "), std::string::npos) << drawn;
}

// Closing a new or changed dimension gives it an anonymous block of what it
// draws: lines, a filled solid per arrowhead and its text, on layer 0 in the
// dimension's colour. It then draws that block; a later change makes a new
// one and leaves the old for undo to take back.
TEST_F(KyGiEntityDrawTest, DimensionsKeepWhatTheyDrawInTheirOwnBlock)
{
  KyDbObjectId current;
  {
    KyDbOpenGuard<KyDbLayerTable> layers(db.layerTableId(), KyDbOpenMode::eForWrite);
    auto layer = std::make_unique<KyDbLayerTableRecord>();
    layer->setName("Notes");
    ASSERT_EQ(layers->add(std::move(layer), current), Kymo::eOk);
  }
  ASSERT_EQ(db.setClayer(current), Kymo::eOk);
  const KyDbObjectId id = add(rotatedDimension());
  const std::string drawn = dumpOf(id);
  KyDbObjectId first;
  {
    KyDbOpenGuard<KyDbRotatedDimension> dimension(id, KyDbOpenMode::eForRead);
    first = dimension->dimBlockId();
  }
  KyDbOpenGuard<KyDbBlockTableRecord> block(first, KyDbOpenMode::eForRead);
  ASSERT_TRUE(block);
  EXPECT_EQ(block->getName().substr(0, 2), "*D");
  EXPECT_TRUE(block->isAnonymous());
  std::map<std::string, int> kinds;
  KyDbObjectId text;
  for (KyDbIdIterator it = block->newIterator(); !it.done(); it.step()) {
    KyDbOpenGuard<KyDbEntity> part(it.objectId(), KyDbOpenMode::eForRead);
    ++kinds[part->isA()->name()];
    EXPECT_EQ(part->layerId(), db.layerZero());
    EXPECT_TRUE(part->color().isByBlock());
    if (const auto* label = KyDbText::cast(part.get())) {
      EXPECT_EQ(label->textString(), "4.00");
      text = it.objectId();
    }
  }
  block.close();
  EXPECT_EQ(kinds,
            (std::map<std::string, int>{{"KyDbLine", 3}, {"KyDbSolid", 2}, {"KyDbText", 1}}));
  // What the dimension draws is the block's: without its text, no text.
  KyDbOpenGuard<KyDbEntity>(text, KyDbOpenMode::eForWrite)->erase();
  EXPECT_EQ(dumpOf(id).find("text "), std::string::npos);
  KyDbOpenGuard<KyDbEntity>(text, KyDbOpenMode::eForWrite, true)->erase(false);
  EXPECT_EQ(dumpOf(id), drawn);

  db.undoController()->beginGroup();
  {
    KyDbOpenGuard<KyDbRotatedDimension> dimension(id, KyDbOpenMode::eForWrite);
    ASSERT_EQ(dimension->setDimBlockId({}), Kymo::eOk);
    EXPECT_TRUE(dimension->dimBlockId().isNull());
    dimension->setXLine2Point({6, 1, 0});
  }
  db.undoController()->endGroup();
  KyDbObjectId second;
  {
    KyDbOpenGuard<KyDbRotatedDimension> dimension(id, KyDbOpenMode::eForRead);
    second = dimension->dimBlockId();
  }
  EXPECT_FALSE(second.isNull());
  EXPECT_NE(second, first);
  EXPECT_FALSE(first.isErased());
  EXPECT_NE(dumpOf(id).find("\"6.00\""), std::string::npos);
  ASSERT_EQ(db.undoController()->undo(), Kymo::eOk);
  EXPECT_TRUE(second.isErased());
  {
    KyDbOpenGuard<KyDbRotatedDimension> dimension(id, KyDbOpenMode::eForRead);
    EXPECT_EQ(dimension->dimBlockId(), first);
  }
  EXPECT_EQ(dumpOf(id), drawn);
}

// The style's colours go to the parts they are for in the dimension's block:
// its dimension line and arrowheads, its extension lines and its text; a
// part whose colour is by block keeps the dimension's.
TEST_F(KyGiEntityDrawTest, DimensionPartsTakeTheirStylesColours)
{
  const auto indexColor = [](std::uint16_t index) {
    KyCmColor color;
    color.setColorIndex(index);
    return color;
  };
  {
    KyDbOpenGuard<KyDbDimStyleTableRecord> style(db.dimstyle(), KyDbOpenMode::eForWrite);
    ASSERT_EQ(style->setDimclrd(indexColor(1)), Kymo::eOk);
    ASSERT_EQ(style->setDimclre(indexColor(3)), Kymo::eOk);
  }
  const KyDbObjectId id = add(rotatedDimension());
  dumpOf(id);
  KyDbObjectId blockId;
  {
    KyDbOpenGuard<KyDbRotatedDimension> dimension(id, KyDbOpenMode::eForRead);
    blockId = dimension->dimBlockId();
  }
  KyDbOpenGuard<KyDbBlockTableRecord> block(blockId, KyDbOpenMode::eForRead);
  ASSERT_TRUE(block);
  std::map<std::pair<std::string, int>, int> parts; // (kind, colour index): count
  for (KyDbIdIterator it = block->newIterator(); !it.done(); it.step()) {
    KyDbOpenGuard<KyDbEntity> part(it.objectId(), KyDbOpenMode::eForRead);
    ++parts[{part->isA()->name(), part->color().colorIndex()}];
  }
  EXPECT_EQ(parts, (std::map<std::pair<std::string, int>, int>{{{"KyDbLine", 1}, 1},
                                                               {{"KyDbLine", 3}, 2},
                                                               {{"KyDbSolid", 1}, 2},
                                                               {{"KyDbText", 0}, 1}}));
}

// A change that draws a dimension anew erases the block it replaces, unless
// another dimension still draws it; undo brings the old block back.
TEST_F(KyGiEntityDrawTest, ReplacedDimensionBlocksGoWhenNothingElseDrawsThem)
{
  const auto blockOf = [](KyDbObjectId id) {
    return KyDbOpenGuard<KyDbDimension>(id, KyDbOpenMode::eForRead)->dimBlockId();
  };
  const auto liveDimensionBlocks = [&] {
    std::vector<KyDbObjectId> found;
    KyDbOpenGuard<KyDbBlockTable> blocks(db.blockTableId(), KyDbOpenMode::eForRead);
    for (KyDbIdIterator it = blocks->newIterator(); !it.done(); it.step())
      if (KyDbOpenGuard<KyDbBlockTableRecord>(it.objectId(), KyDbOpenMode::eForRead)
              ->getName()
              .starts_with("*D"))
        found.push_back(it.objectId());
    return found;
  };
  const KyDbObjectId id = add(rotatedDimension()), other = add(rotatedDimension());
  const KyDbObjectId first = blockOf(id), otherFirst = blockOf(other);
  ASSERT_FALSE(first.isNull());
  db.undoController()->beginGroup();
  {
    // Two changes in one open replace the block once.
    KyDbOpenGuard<KyDbRotatedDimension> dimension(id, KyDbOpenMode::eForWrite);
    dimension->setXLine2Point({6, 1, 0});
    dimension->transformBy(KyGeMatrix3d::translation({0, 1, 0}));
  }
  KyDbOpenGuard<KyDbRotatedDimension>(other, KyDbOpenMode::eForWrite)->setXLine2Point({5, 1, 0});
  // The replaced blocks go together as the group ends, in it.
  EXPECT_FALSE(first.isErased());
  db.undoController()->endGroup();
  const KyDbObjectId second = blockOf(id);
  EXPECT_NE(second, first);
  EXPECT_TRUE(first.isErased());
  EXPECT_TRUE(otherFirst.isErased());
  EXPECT_EQ(liveDimensionBlocks(), (std::vector<KyDbObjectId>{second, blockOf(other)}));
  ASSERT_EQ(db.undoController()->undo(), Kymo::eOk);
  EXPECT_FALSE(first.isErased());
  EXPECT_FALSE(otherFirst.isErased());
  EXPECT_TRUE(second.isErased());
  EXPECT_EQ(blockOf(id), first);

  // A dimension that shares the block keeps it through the other's change.
  const KyDbObjectId sharer = add(rotatedDimension());
  ASSERT_EQ(KyDbOpenGuard<KyDbDimension>(sharer, KyDbOpenMode::eForWrite)->setDimBlockId(first),
            Kymo::eOk);
  KyDbOpenGuard<KyDbRotatedDimension>(id, KyDbOpenMode::eForWrite)->setXLine2Point({7, 1, 0});
  EXPECT_NE(blockOf(id), first);
  EXPECT_FALSE(first.isErased());
  EXPECT_EQ(blockOf(sharer), first);
  // A block a caller sets in place of the dimension's own is the caller's to keep.
  const KyDbObjectId own = blockOf(id);
  ASSERT_EQ(KyDbOpenGuard<KyDbDimension>(id, KyDbOpenMode::eForWrite)->setDimBlockId(first),
            Kymo::eOk);
  EXPECT_FALSE(own.isErased());
  // Outside an undo group the replaced block goes as the dimension closes.
  const KyDbObjectId lone = add(rotatedDimension());
  const KyDbObjectId loneBlock = blockOf(lone);
  KyDbOpenGuard<KyDbRotatedDimension>(lone, KyDbOpenMode::eForWrite)->setXLine2Point({8, 1, 0});
  EXPECT_TRUE(loneBlock.isErased());
  EXPECT_FALSE(blockOf(lone).isErased());
}

/// The dump's lines without their traits.
std::string shapesOf(const std::string& dump)
{
  std::istringstream in(dump);
  std::string shapes;
  for (std::string line; std::getline(in, line);)
    shapes += line.substr(0, line.find(" | ")) + "\n";
  return shapes;
}

// Whatever plane a dimension lies in, its block draws what its points do: the
// arc from the same start, the text on the same line. The graphics' text is
// never filled after an arrowhead.
TEST_F(KyGiEntityDrawTest, DimensionBlocksDrawAsTheirPointsInAnyPlane)
{
  auto front = std::make_unique<KyDb3PointAngularDimension>();
  front->setNormal({0, -1, 0});
  front->setXLine1Point({2, 0, 0});
  front->setXLine2Point({0, 0, 1});
  front->setArcPoint({1, 0, 1});
  auto slanted = std::make_unique<KyDbRotatedDimension>();
  slanted->setNormal({1, 1, 1});
  slanted->setXLine1Point({1, -1, 0});
  slanted->setXLine2Point({0, 1, -1});
  slanted->setDimLinePoint({1, 0, -1});
  const struct {
    const char* name;
    KyDbObjectId id;
  } cases[] = {{"angle in the front plane", add(std::move(front))},
               {"length in a slanted plane", add(std::move(slanted))}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    KyDbOpenGuard<KyDbDimension> dimension(c.id, KyDbOpenMode::eForRead);
    ASSERT_FALSE(dimension->dimBlockId().isNull());
    recorder.begin(c.id);
    kygiDrawDimensionGraphics(*dimension.get(), recorder.worldDraw());
    const std::string graphics = kygiDumpDisplayList(recorder.end());
    dimension.close();
    EXPECT_EQ(shapesOf(dumpOf(c.id)), shapesOf(graphics));
    const auto text = graphics.find("\ntext ");
    ASSERT_NE(text, std::string::npos) << graphics;
    EXPECT_EQ(graphics.find(" fill", text), std::string::npos) << graphics;
  }
}

// A dimension scale of 0 counts as 1; an arrow size of 0 draws no arrowheads.
TEST_F(KyGiEntityDrawTest, DimensionsOfAStyleWithoutArrowsOrScale)
{
  {
    KyDbOpenGuard<KyDbDimStyleTableRecord> style(db.dimstyle(), KyDbOpenMode::eForWrite);
    ASSERT_EQ(style->setDimscale(0.0), Kymo::eOk);
    ASSERT_EQ(style->setDimasz(0.0), Kymo::eOk);
  }
  const std::string dump = dumpOf(add(rotatedDimension()));
  EXPECT_EQ(dump.find("polygon"), std::string::npos) << dump;
  EXPECT_NE(dump.find(" h=2.5 "), std::string::npos) << dump;
}

// A block that can't be filled is taken away again: the dimension draws from its points.
TEST_F(KyGiEntityDrawTest, ADimensionWhoseBlockFailsDrawsFromItsPoints)
{
  const auto filler = KyDbDimension::setBlockFiller(
      [](const KyDbDimension&, KyDbObjectId) { return Kymo::eInvalidInput; });
  const KyDbObjectId id = add(rotatedDimension());
  KyDbDimension::setBlockFiller(filler);
  {
    KyDbOpenGuard<KyDbDimension> dimension(id, KyDbOpenMode::eForRead);
    EXPECT_TRUE(dimension->dimBlockId().isNull());
  }
  KyDbOpenGuard<KyDbBlockTable> blocks(db.blockTableId(), KyDbOpenMode::eForRead);
  for (KyDbIdIterator it = blocks->newIterator(); !it.done(); it.step()) {
    KyDbOpenGuard<KyDbBlockTableRecord> block(it.objectId(), KyDbOpenMode::eForRead);
    EXPECT_FALSE(block->isAnonymous()) << block->getName();
  }
  blocks.close();
  EXPECT_NE(dumpOf(id).find("polyline (0,2,0) (4,2,0)"), std::string::npos);
}

// A dimension without a block draws from its points and the drawing's style:
// extension lines from just off the measured points to just past the
// dimension line, arrows at its ends and the measurement centred above it
// (the text's "<>" standing for it); an angle draws its arc on the arc
// point's side. One with a block a file brought draws that block as it is.
TEST_F(KyGiEntityDrawTest, DimensionsDrawTheirLinesArrowsAndText)
{
  auto aligned = std::make_unique<KyDbAlignedDimension>();
  aligned->setXLine1Point({0, 0, 0});
  aligned->setXLine2Point({0, 3, 0});
  aligned->setDimLinePoint({-1, 0, 0});
  auto angular = std::make_unique<KyDb3PointAngularDimension>();
  angular->setCenterPoint({0, 0, 0});
  angular->setXLine1Point({2, 0, 0});
  angular->setXLine2Point({0, 1, 0});
  angular->setArcPoint({-1, -1, 0});
  auto radial = std::make_unique<KyDbRadialDimension>();
  radial->setChordPoint({3, 0, 0});
  radial->setLeaderLength(1.0);
  auto diametric = std::make_unique<KyDbDiametricDimension>();
  diametric->setChordPoint({2, 0, 0});
  diametric->setFarChordPoint({-2, 0, 0});
  auto ordinate = std::make_unique<KyDbOrdinateDimension>();
  ordinate->setDefiningPoint({3, 2, 0});
  ordinate->setLeaderEndPoint({3, 5, 0});
  ordinate->useXAxis();
  auto lines = std::make_unique<KyDb2LineAngularDimension>();
  lines->setXLine1End({2, 0, 0});
  lines->setXLine2Start({0, 1, 0});
  lines->setXLine2End({1, 2, 0});
  lines->setArcPoint({-1, 4, 0});
  auto leader = std::make_unique<KyDbLeader>();
  for (KyGePoint3d p : {KyGePoint3d(1, 1, 0), KyGePoint3d(3, 1, 0), KyGePoint3d(3, 2, 0)})
    leader->appendVertex(p);
  auto plain = std::make_unique<KyDbLeader>();
  for (KyGePoint3d p : {KyGePoint3d(1, 1, 0), KyGePoint3d(3, 1, 0)})
    plain->appendVertex(p);
  plain->disableArrowHead();
  const KyDbObjectId block = addBlock("*D1");
  appendTo(block, unitLine());
  auto kept = rotatedDimension();
  const KyDbObjectId keptId = add(std::move(kept));
  {
    KyDbOpenGuard<KyDbRotatedDimension> dimension(keptId, KyDbOpenMode::eForWrite);
    ASSERT_EQ(dimension->setDimBlockId(block), Kymo::eOk);
  }
  // The drawing's style: arrows and text 2.5 high, extension lines 0.625 off
  // and 1.25 past, text 0.625 above its line, two decimals.
  // Arrowheads are filled.
  auto dump = [&](std::initializer_list<std::string> primitives) {
    std::string lines;
    for (const std::string& primitive : primitives)
      lines += primitive + traits() + (primitive.starts_with("polygon") ? " fill\n" : "\n");
    return lines;
  };
  const struct {
    const char* name;
    KyDbObjectId id;
    std::string dump;
  } cases[] = {
      {"rotated", add(rotatedDimension("<> typ.")),
       dump({"polyline (0,0.625,0) (0,3.25,0)", "polyline (4,1.625,0) (4,3.25,0)",
             "polyline (0,2,0) (4,2,0)", "polygon (0,2,0) (2.5,2.416667,0) (2.5,1.583333,0)",
             "polygon (4,2,0) (1.5,1.583333,0) (1.5,2.416667,0)",
             "text p=(-9.25,2.625,0) n=(0,0,1) d=(1,0,0) h=2.5 w=1 ob=0 \"4.00 typ.\""})},
      // Upwards, the text reads from the bottom, on the line's left.
      {"aligned", add(std::move(aligned)),
       dump({"polyline (-0.625,0,0) (-2.25,0,0)", "polyline (-0.625,3,0) (-2.25,3,0)",
             "polyline (-1,0,0) (-1,3,0)", "polygon (-1,0,0) (-1.416667,2.5,0) (-0.583333,2.5,0)",
             "polygon (-1,3,0) (-0.583333,0.5,0) (-1.416667,0.5,0)",
             "text p=(-1.625,-3.5,0) n=(0,0,1) d=(0,1,0) h=2.5 w=1 ob=0 \"3.00\""})},
      // The arc point lies outside the legs' quarter: three quarters from the
      // second leg round to the first; the legs reach out and in to the arc.
      {"angular", add(std::move(angular)),
       dump({"polyline (1.375,0,0) (0.164214,0,0)", "polyline (0,1.625,0) (0,2.664214,0)",
             "arc c=(0,0,0) r=1.414214 n=(0,0,1) s=(0,1,0) sweep=4.712389 type=0",
             "polygon (0,1.414214,0) (-2.5,0.997547,0) (-2.5,1.83088,0)",
             "polygon (1.414214,0,0) (1.83088,-2.5,0) (0.997547,-2.5,0)",
             "text p=(-4.093592,2.977476,0) n=(0,0,1) d=(0.707107,-0.707107,0) h=2.5 w=1 ob=0 "
             "\"270\xC2\xB0\""})},
      // A radius runs from the centre out past the chord point by the leader;
      // a diameter has arrows at both ends; an ordinate writes its value at
      // its leader's end; two lines are measured where they cross, on the
      // arc point's side (the first line lies wholly behind the crossing).
      {"radial", add(std::move(radial)),
       dump({"polyline (0,0,0) (4,0,0)", "polygon (3,0,0) (0.5,-0.416667,0) (0.5,0.416667,0)",
             "text p=(-4.75,0.625,0) n=(0,0,1) d=(1,0,0) h=2.5 w=1 ob=0 \"R3.00\""})},
      {"diametric", add(std::move(diametric)),
       dump({"polyline (-2,0,0) (2,0,0)", "polygon (2,0,0) (-0.5,-0.416667,0) (-0.5,0.416667,0)",
             "polygon (-2,0,0) (0.5,0.416667,0) (0.5,-0.416667,0)",
             "text p=(-6.25,0.625,0) n=(0,0,1) d=(1,0,0) h=2.5 w=1 ob=0 \"\xC3\x98"
             "4.00\""})},
      {"ordinate", add(std::move(ordinate)),
       dump({"polyline (3,2.625,0) (3,5,0)",
             "text p=(2.375,0,0) n=(0,0,1) d=(0,1,0) h=2.5 w=1 ob=0 \"3.00\""})},
      {"two lines", add(std::move(lines)),
       dump({"polyline (-1.625,0,0) (-6.25,0,0)",
             "polyline (1.441942,2.441942,0) (2.712311,3.712311,0)",
             "arc c=(-1,0,0) r=4 n=(0,0,1) s=(0.707107,0.707107,0) sweep=2.356194 type=0",
             "polygon (1.828427,2.828427,0) (-0.233968,4.301566,0) (0.355288,4.890822,0)",
             "polygon (-5,0,0) (-5.416667,2.5,0) (-4.583333,2.5,0)",
             "text p=(-7.389309,2.359526,0) n=(0,0,1) d=(0.92388,0.382683,0) h=2.5 w=1 ob=0 "
             "\"135\xC2\xB0\""})},
      {"kept block", keptId, dump({"polyline (0,0,0) (1,0,0)"})},
      {"leader", add(std::move(leader)),
       dump({"polyline (1,1,0) (3,1,0) (3,2,0)",
             "polygon (1,1,0) (3.5,1.416667,0) (3.5,0.583333,0)"})},
      {"leader without arrowhead", add(std::move(plain)), dump({"polyline (1,1,0) (3,1,0)"})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(dumpOf(c.id), c.dump);
  }
  // A change to the points drops the block: the dimension draws its own again.
  {
    KyDbOpenGuard<KyDbRotatedDimension> dimension(keptId, KyDbOpenMode::eForWrite);
    ASSERT_EQ(dimension->setDimLinePoint({1, 3, 0}), Kymo::eOk);
    EXPECT_TRUE(dimension->dimBlockId().isNull());
  }
  EXPECT_NE(dumpOf(keptId).find("polyline (0,3,0) (4,3,0)"), std::string::npos);
}

} // namespace
