// QorStreamCutTest.cpp - the cutting road: lines keep their pieces inside the
// cut volume, faces, texts and boxes outside it are culled, and bodies lose
// what lies outside, which is drawn in the material's cut-away style.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "FormixBody.h"
#include "KyGeBoundBlock3d.h"
#include "KyGePlane.h"
#include "QorDbDispProps.h"
#include "QorDbDispPropsMaterial.h"
#include "QorDbDispRep.h"
#include "QorDbDispRepConfig.h"
#include "QorDbDispRepSet.h"
#include "QorDbMaterialDef.h"
#include "QorDict.h"
#include "QorDispComp.h"
#include "QorGeProfile.h"
#include "QorGeRing.h"
#include "QorImpMaskProfile.h"
#include "QorStreamTestDrawing.h"

namespace {

/// Keeps the layer of each line and the texts that reached it.
class QorCutSink : public QorRecordingStream {
public:
  using QorRecordingStream::QorRecordingStream;
  void linePrimitive(const KyGePoint3d& from, const KyGePoint3d& to) override
  {
    QorRecordingStream::linePrimitive(from, to);
    layers.push_back(currentLayer());
  }
  void polygonPrimitive(const KyGePoint3d*, const std::uint8_t* visibility,
                        std::uint32_t count) override
  {
    ++polygons;
    edges.assign(visibility, visibility + count);
  }
  void textPrimitive(const KyGePoint3d& position, const KyGeVector3d&, const KyGeVector3d&,
                     const char*, std::int32_t, bool, const KyGiTextStyle&) override
  {
    texts.push_back(position);
  }
  std::size_t linesOn(KyDbObjectId layer) const
  {
    return std::size_t(std::count(layers.begin(), layers.end(), layer));
  }
  std::vector<KyDbObjectId> layers;
  std::size_t polygons = 0;
  std::vector<std::uint8_t> edges;
  std::vector<KyGePoint3d> texts;
};

/// A material representation whose default properties draw the cut-away
/// part (component 3) on the layer.
KyDbObjectId addCutAwayRep(QorStreamTestDrawing& drawing, KyDbObjectId layer)
{
  QorDict records("QOR_TEST_PROPS", QorDbDispProps::desc(), nullptr, false, &drawing.db);
  QorDict reps("QOR_DISP_REPS", QorDbDispRep::desc(), nullptr, false, &drawing.db);
  EXPECT_TRUE(records.isValid() && reps.isValid());
  auto made = std::make_unique<QorDbDispPropsMaterial>();
  made->entityComponent(3)->setLayerId(layer);
  KyDbObjectId props, rep;
  EXPECT_EQ(records.setAt("Cut", std::move(made), &props), Kymo::eOk);
  auto material = std::make_unique<QorDbDispRepMaterial>();
  material->setDispPropsId(props);
  EXPECT_EQ(reps.setAt("Cut", std::move(material), &rep), Kymo::eOk);
  return rep;
}

bool between(double value, double low, double high)
{
  return value >= low - 1e-9 && value <= high + 1e-9;
}

/// A plan set cutting at the configuration's heights: everything from z = 0
/// to the height is kept.
class QorStreamCutTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    ASSERT_EQ(set.setCutByRange(true), Kymo::eOk);
    cutAt(1.0);
  }
  void cutAt(double height)
  {
    ASSERT_EQ(config.setBelowRange(0.0), Kymo::eOk);
    ASSERT_EQ(config.setAboveRange(height), Kymo::eOk);
  }
  void enter(QorStreamKymo& stream)
  {
    stream.pushDisplayConfiguration(&config);
    ASSERT_TRUE(stream.pushDisplayRepSet(&set));
  }

  QorStreamTestDrawing drawing;
  KyDbDatabase& db = drawing.db;
  QorDbDispRepSet set;
  QorDbDispRepConfig config;
  QorCutSink stream{&db};
};

TEST_F(QorStreamCutTest, LinesKeepOnlyTheirPiecesInsideTheVolume)
{
  struct Case {
    const char* name;
    KyGePoint3d from, to;
    std::size_t lines;
    KyGePoint3d keptFrom, keptTo;
  };
  const Case cases[] = {
      {"crossing it", {2, 0, -1}, {2, 0, 3}, 1, {2, 0, 0}, {2, 0, 1}},
      {"inside it", {0, 0, 0.5}, {5, 0, 0.5}, 1, {0, 0, 0.5}, {5, 0, 0.5}},
      {"above it", {0, 0, 2}, {5, 0, 2}, 0, {}, {}},
      {"starting inside", {0, 0, 0.5}, {0, 0, -4}, 1, {0, 0, 0.5}, {0, 0, 0}},
  };
  enter(stream);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    stream.lines.clear();
    stream.line3d(c.from, c.to);
    ASSERT_EQ(stream.lines.size(), c.lines);
    if (c.lines) {
      EXPECT_TRUE(stream.lines[0].from.isEqualTo(c.keptFrom));
      EXPECT_TRUE(stream.lines[0].to.isEqualTo(c.keptTo));
    }
  }
  // Under a model transform the moved line is what is cut.
  KyGeMatrix3d up;
  up.setToTranslation(KyGeVector3d(0, 0, 0.5));
  ASSERT_EQ(stream.pushModelTransform(up), Kymo::eOk);
  stream.lines.clear();
  stream.line3d(KyGePoint3d(0, 0, -1), KyGePoint3d(0, 0, 1));
  ASSERT_EQ(stream.lines.size(), 1u);
  EXPECT_TRUE(stream.lines[0].from.isEqualTo(KyGePoint3d(0, 0, 0)));
  EXPECT_TRUE(stream.lines[0].to.isEqualTo(KyGePoint3d(0, 0, 1)));
  stream.popModelTransform();
  // A range of no height makes no volume: nothing is cut away.
  cutAt(0.0);
  stream.pushDisplayConfiguration(&config);
  stream.lines.clear();
  stream.line3d(KyGePoint3d(0, 0, -1), KyGePoint3d(0, 0, 3));
  ASSERT_EQ(stream.lines.size(), 1u);
  EXPECT_TRUE(stream.lines[0].to.isEqualTo(KyGePoint3d(0, 0, 3)));
  stream.popDisplayConfiguration();
  // Without the set nothing is cut.
  stream.popDisplayRepSet();
  stream.lines.clear();
  stream.line3d(KyGePoint3d(0, 0, -1), KyGePoint3d(0, 0, 3));
  ASSERT_EQ(stream.lines.size(), 1u);
  EXPECT_TRUE(stream.lines[0].from.isEqualTo(KyGePoint3d(0, 0, -1)));
}

// The volume is made once per push, so a configuration pushed with other
// heights cuts at its own.
TEST_F(QorStreamCutTest, EachConfigurationCutsAtItsOwnHeights)
{
  enter(stream);
  stream.line3d(KyGePoint3d(0, 0, -1), KyGePoint3d(0, 0, 5));
  QorDbDispRepConfig higher;
  ASSERT_EQ(higher.setBelowRange(0.0), Kymo::eOk);
  ASSERT_EQ(higher.setAboveRange(3.0), Kymo::eOk);
  stream.pushDisplayConfiguration(&higher);
  stream.line3d(KyGePoint3d(0, 0, -1), KyGePoint3d(0, 0, 5));
  stream.popDisplayConfiguration();
  stream.line3d(KyGePoint3d(0, 0, -1), KyGePoint3d(0, 0, 5));
  ASSERT_EQ(stream.lines.size(), 3u);
  EXPECT_NEAR(stream.lines[0].to.z, 1.0, 1e-9);
  EXPECT_NEAR(stream.lines[1].to.z, 3.0, 1e-9);
  EXPECT_NEAR(stream.lines[2].to.z, 1.0, 1e-9);
}

// Faces are culled whole by the volume's box; outlines are cut as lines.
TEST_F(QorStreamCutTest, AreasAreCulledInShadedModeAndCutAsOutlinesInWireframe)
{
  const KyGePoint3d touching[] = {{0, 0, 0.5}, {1, 0, 3}, {1, 1, 3}};
  const KyGePoint3d above[] = {{0, 0, 2}, {1, 0, 3}, {1, 1, 3}};
  enter(stream);
  stream.pushShadeMode(kQorDrawShaded);
  stream.polygon(3, touching);
  stream.polygon(3, above);
  ASSERT_EQ(stream.polylines.size(), 1u) << "only the area reaching into the volume";
  EXPECT_EQ(stream.polylines[0].points.size(), 3u) << "drawn whole";
  EXPECT_EQ(stream.polylines[0].kind, kQorPointsArea);
  const std::uint8_t visible[] = {1, 1, 1};
  stream.polygonWithEdges(touching, visible, 3);
  stream.polygonWithEdges(above, visible, 3);
  EXPECT_EQ(stream.polygons, 1u);
  stream.popShadeMode();
  stream.polylines.clear();
  stream.lines.clear();
  stream.polygon(3, touching);
  EXPECT_TRUE(stream.polylines.empty());
  // Two edges leave the point inside through the top of the volume.
  ASSERT_EQ(stream.lines.size(), 2u);
  for (const auto& line : stream.lines) {
    EXPECT_TRUE(between(line.from.z, 0, 1));
    EXPECT_TRUE(between(line.to.z, 0, 1));
  }
}

TEST_F(QorStreamCutTest, ShellFacesAndMeshCellsAreCulledOneByOne)
{
  // Two triangles side by side, one in the volume and one above it.
  const KyGePoint3d points[] = {{0, 0, 0.5}, {1, 0, 0.5}, {0, 1, 0.5},
                                {0, 0, 4},   {1, 0, 4},   {0, 1, 4}};
  const std::int32_t faces[] = {3, 0, 1, 2, 3, 3, 4, 5};
  enter(stream);
  stream.shell(6, points, 8, faces);
  EXPECT_EQ(stream.polygons, 1u);
  // A mesh of two rows of three: its left cell low, its right one high.
  const KyGePoint3d grid[] = {{0, 0, 0.5}, {1, 0, 4}, {2, 0, 4}, {0, 1, 0.5}, {1, 1, 4}, {2, 1, 4}};
  stream.mesh(2, 3, grid);
  ASSERT_EQ(stream.polylines.size(), 1u) << "a cell without edge flags is an area";
  // With edge data (the two edges of each row, then the one edge of each
  // column), a cell takes the flags of its four edges in the order of its
  // corners: its left column, far row, right column and near row.
  const std::uint8_t flags[] = {1, 0, 0, 1, 0, 1, 0};
  KyGiEdgeData edgeData;
  edgeData.setVisibility(flags);
  stream.mesh(2, 3, grid, &edgeData);
  ASSERT_EQ(stream.polygons, 2u);
  EXPECT_EQ(stream.edges, (std::vector<std::uint8_t>{0, 0, 1, 1}));
  EXPECT_EQ(stream.polylines[0].kind, kQorPointsArea);
  EXPECT_TRUE(stream.polylines[0].points[0].isEqualTo(grid[0]));
}

TEST_F(QorStreamCutTest, TextsAndBoxesOutsideTheVolumeAreLeftOut)
{
  enter(stream);
  KyGiTextStyle style;
  style.setTextSize(1.0);
  stream.text(KyGePoint3d(3, 3, 0.5), KyGeVector3d::kZAxis, KyGeVector3d::kXAxis, "IN", -1, false,
              style);
  stream.text(KyGePoint3d(3, 3, 2), KyGeVector3d::kZAxis, KyGeVector3d::kXAxis, "OUT", -1, false,
              style);
  ASSERT_EQ(stream.texts.size(), 1u);
  EXPECT_NEAR(stream.texts[0].z, 0.5, 1e-12);
  // A box is drawn whole, uncut, when its centre lies in the volume.
  stream.boundBlock(KyGeBoundBlock3d(KyGePoint3d(0, 0, 0), KyGePoint3d(1, 1, 1.5)));
  ASSERT_EQ(stream.lines.size(), 12u);
  EXPECT_TRUE(std::any_of(stream.lines.begin(), stream.lines.end(),
                          [](const auto& line) { return line.to.z > 1.4; }));
  stream.boundBlock(KyGeBoundBlock3d(KyGePoint3d(0, 0, 0.5), KyGePoint3d(1, 1, 4)));
  EXPECT_EQ(stream.lines.size(), 12u);
}

TEST_F(QorStreamCutTest, BodiesDrawTheirCutAwayPartWithTheMaterialsComponent)
{
  const KyDbObjectId rep = addCutAwayRep(drawing, drawing.l2);
  KyDbOpenGuard<QorDbMaterialDef> material(qorStandardMaterialDefId(&db), KyDbOpenMode::eForRead);
  KyDbOpenGuard<QorDbDispRep> view(rep, KyDbOpenMode::eForRead);
  ASSERT_TRUE(material && view);
  // A unit box from z = -1 to 1, half of it below the volume.
  const Formix::Body box = Formix::Body::box(Formix::Point3d(0, 0, -1), Formix::Vector3d(1, 1, 2));
  struct Case {
    const char* name;
    bool removedPartHidden;
    std::size_t cutAway;
  };
  const Case cases[] = {{"drawn", false, 12}, {"hidden by the set", true, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(set.setRemovedPartHidden(c.removedPartHidden), Kymo::eOk);
    QorCutSink sink(&db);
    sink.pushMaterialDisplayRep(view.get());
    sink.pushMaterial(material.get());
    enter(sink);
    sink.body(box, nullptr);
    EXPECT_EQ(sink.linesOn(drawing.l2), c.cutAway);
    ASSERT_EQ(sink.lines.size(), c.cutAway + 12);
    for (std::size_t i = 0; i < sink.lines.size(); ++i) {
      const bool cutAway = sink.layers[i] == drawing.l2;
      EXPECT_TRUE(between(sink.lines[i].from.z, cutAway ? -1 : 0, cutAway ? 0 : 1));
      EXPECT_TRUE(between(sink.lines[i].to.z, cutAway ? -1 : 0, cutAway ? 0 : 1));
    }
    EXPECT_TRUE(sink.cutsBodies()) << "the cutting flag is restored";
  }
  // A body wholly above the volume leaves nothing.
  QorCutSink sink(&db);
  enter(sink);
  sink.body(Formix::Body::box(Formix::Point3d(0, 0, 2), Formix::Vector3d(1, 1, 1)), nullptr);
  EXPECT_TRUE(sink.lines.empty());
}

// While bodies are cut, the masks on the stack wait: only one road is taken.
TEST_F(QorStreamCutTest, MasksStandAsideWhileBodiesAreCut)
{
  auto profile = std::make_unique<QorGeProfile>();
  profile->addRing(std::make_unique<QorGeRing>(
      std::vector<KyGePoint2d>{{10, 10}, {20, 10}, {20, 20}, {10, 20}}));
  auto mask = std::make_unique<QorImpMaskProfile>();
  mask->setPlane(KyGePlane(KyGePoint3d(0, 0, 0.5), KyGeVector3d::kZAxis));
  mask->setKeepInside(true);
  mask->setProfile(std::move(profile));
  stream.pushClipProfile(std::move(mask));
  EXPECT_TRUE(stream.isClipping());
  enter(stream);
  EXPECT_FALSE(stream.isClipping());
  stream.line3d(KyGePoint3d(0, 0, 0.5), KyGePoint3d(5, 0, 0.5)); // outside the mask
  ASSERT_EQ(stream.lines.size(), 1u);
  EXPECT_TRUE(stream.lines[0].to.isEqualTo(KyGePoint3d(5, 0, 0.5)));
  stream.popDisplayRepSet();
  EXPECT_TRUE(stream.isClipping());
}

// Point lists are dropped when no vertex lies in the volume's box, else cut
// segment by segment; without a volume they go whole, as plain lists.
TEST_F(QorStreamCutTest, PointListsAreCulledByTheBoxThenCutSegmentBySegment)
{
  enter(stream);
  const KyGePoint3d across[2] = {{0, 0, -1}, {0, 0, 3}};
  stream.polyline3d(across, 2, false, kQorPointsPlain, nullptr);
  EXPECT_TRUE(stream.lines.empty()) << "no vertex in the box";
  const KyGePoint3d through[3] = {{0, 0, -1}, {0, 0, 0.5}, {3, 0, 0.5}};
  stream.polyline3d(through, 3, true, kQorPointsPlain, nullptr);
  // From the floor up to the middle, the run along it, and the closing edge
  // from (3, 0, 0.5) down to the floor at (2, 0, 0).
  ASSERT_EQ(stream.lines.size(), 3u);
  EXPECT_TRUE(stream.lines[0].from.isEqualTo(KyGePoint3d(0, 0, 0)));
  EXPECT_TRUE(stream.lines[1].to.isEqualTo(KyGePoint3d(3, 0, 0.5)));
  EXPECT_TRUE(stream.lines[2].to.isEqualTo(KyGePoint3d(2, 0, 0)));
  EXPECT_TRUE(stream.polylines.empty());

  // A range of no height: nothing to cut with.
  cutAt(0.0);
  stream.pushDisplayConfiguration(&config);
  stream.lines.clear();
  stream.polyline3d(through, 3, true, kQorPointsSegments, nullptr);
  ASSERT_EQ(stream.polylines.size(), 1u);
  EXPECT_EQ(stream.polylines[0].kind, kQorPointsPlain);
  EXPECT_TRUE(stream.polylines[0].closed);
  EXPECT_EQ(stream.polylines[0].points.size(), 3u);
  const std::uint8_t flags[3] = {1, 0, 1};
  stream.polygonWithEdges(across, flags, 2);
  EXPECT_EQ(stream.polygons, 1u);
  stream.pushShadeMode(kQorDrawShaded);
  stream.polygon(3, through);
  ASSERT_EQ(stream.polylines.size(), 2u);
  EXPECT_EQ(stream.polylines[1].kind, kQorPointsArea);
  EXPECT_TRUE(stream.polylines[1].closed);
}

// A box is its twelve edges, each an edge of the box, moved by the model
// transform; cutting or not.
TEST_F(QorStreamCutTest, ABoxIsDrawnAsItsTwelveEdges)
{
  for (const bool cutting : {false, true}) {
    SCOPED_TRACE(cutting);
    QorCutSink sink(&db);
    if (cutting)
      enter(sink);
    ASSERT_EQ(sink.pushModelTransform(KyGeMatrix3d::translation(KyGeVector3d(10, 0, 0))),
              Kymo::eOk);
    sink.boundBlock(KyGeBoundBlock3d(KyGePoint3d(-10, 0, 0.25), KyGePoint3d(-9, 2, 0.75)));
    ASSERT_EQ(sink.lines.size(), 12u);
    std::vector<std::pair<KyGePoint3d, KyGePoint3d>> seen;
    int along[3] = {};
    for (const auto& line : sink.lines) {
      for (const KyGePoint3d& p : {line.from, line.to}) {
        EXPECT_TRUE(between(p.x, 0, 1) && (p.x < 1e-9 || p.x > 1 - 1e-9));
        EXPECT_TRUE(p.y < 1e-9 || p.y > 2 - 1e-9);
        EXPECT_TRUE(std::fabs(p.z - 0.25) < 1e-9 || std::fabs(p.z - 0.75) < 1e-9);
      }
      const KyGeVector3d d = line.to - line.from;
      const int axes = (std::fabs(d.x) > 1e-9) + (std::fabs(d.y) > 1e-9) + (std::fabs(d.z) > 1e-9);
      ASSERT_EQ(axes, 1) << "an edge runs along one axis";
      ++along[std::fabs(d.x) > 1e-9 ? 0 : std::fabs(d.y) > 1e-9 ? 1 : 2];
      for (const auto& [a, b] : seen)
        EXPECT_FALSE((a.isEqualTo(line.from) && b.isEqualTo(line.to)) ||
                     (a.isEqualTo(line.to) && b.isEqualTo(line.from)))
            << "an edge drawn twice";
      seen.emplace_back(line.from, line.to);
    }
    EXPECT_EQ(along[0], 4);
    EXPECT_EQ(along[1], 4);
    EXPECT_EQ(along[2], 4);
  }
}

// A set of the stream's own drawing cuts in eye space: what is tested is the
// geometry moved by the model-to-eye transform, and what is kept comes back.
TEST_F(QorStreamCutTest, ASetOfTheStreamsDrawingCutsInEyeSpace)
{
  QorDict sets("QOR_TEST_CUT_SETS", QorDbDispRepSet::desc(), nullptr, false, &db);
  ASSERT_TRUE(sets.isValid());
  auto made = std::make_unique<QorDbDispRepSet>();
  ASSERT_EQ(made->setCutByRange(true), Kymo::eOk);
  KyDbObjectId id;
  ASSERT_EQ(sets.setAt("Eye", std::move(made), &id), Kymo::eOk);
  KyDbOpenGuard<QorDbDispRepSet> own(id, KyDbOpenMode::eForRead);
  ASSERT_TRUE(own);
  struct Case {
    const char* name;
    QorDbDispRepSet* set;
    double low, high; // of the piece kept of a line up the z axis
    bool textKept;    // at z = 0.75
  };
  const Case cases[] = {{"own drawing", own.get(), -0.5, 0.5, false},
                        {"no drawing", &set, 0.0, 1.0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QorCutSink sink(&db);
    ASSERT_EQ(sink.pushModelToEyeTransform(KyGeMatrix3d::translation(KyGeVector3d(0, 0, 0.5))),
              Kymo::eOk);
    sink.pushDisplayConfiguration(&config);
    ASSERT_TRUE(sink.pushDisplayRepSet(c.set));
    sink.line3d(KyGePoint3d(0, 0, -3), KyGePoint3d(0, 0, 3));
    ASSERT_EQ(sink.lines.size(), 1u);
    EXPECT_NEAR(sink.lines[0].from.z, c.low, 1e-9);
    EXPECT_NEAR(sink.lines[0].to.z, c.high, 1e-9);
    KyGiTextStyle style;
    sink.text(KyGePoint3d(0, 0, 0.75), KyGeVector3d::kZAxis, KyGeVector3d::kXAxis, "I", -1, false,
              style);
    EXPECT_EQ(sink.texts.size(), c.textKept ? 1u : 0u);
  }
}

// A body drawn under the model transform is cut where the transform puts it:
// a box from z = -1 to 1 moved down by a half keeps z = 0 to 0.5 and loses
// what lies below the floor.
TEST_F(QorStreamCutTest, ABodyIsCutWhereTheModelTransformPutsIt)
{
  const KyDbObjectId rep = addCutAwayRep(drawing, drawing.l2);
  KyDbOpenGuard<QorDbMaterialDef> material(qorStandardMaterialDefId(&db), KyDbOpenMode::eForRead);
  KyDbOpenGuard<QorDbDispRep> view(rep, KyDbOpenMode::eForRead);
  ASSERT_TRUE(material && view);
  ASSERT_EQ(set.setRemovedPartHidden(false), Kymo::eOk);
  stream.pushMaterialDisplayRep(view.get());
  stream.pushMaterial(material.get());
  enter(stream);
  ASSERT_EQ(stream.pushModelTransform(KyGeMatrix3d::translation(KyGeVector3d(0, 0, -0.5))),
            Kymo::eOk);
  stream.body(Formix::Body::box(Formix::Point3d(0, 0, -1), Formix::Vector3d(1, 1, 2)), nullptr);
  ASSERT_EQ(stream.linesOn(drawing.l2), 12u);
  ASSERT_EQ(stream.lines.size(), 24u);
  for (std::size_t i = 0; i < stream.lines.size(); ++i) {
    const bool cutAway = stream.layers[i] == drawing.l2;
    EXPECT_TRUE(between(stream.lines[i].from.z, cutAway ? -1.5 : 0, cutAway ? 0 : 0.5)) << i;
    EXPECT_TRUE(between(stream.lines[i].to.z, cutAway ? -1.5 : 0, cutAway ? 0 : 0.5)) << i;
  }
}

// Shell faces culled while cutting keep the flags of their own edges.
TEST_F(QorStreamCutTest, ShellFacesKeepTheirEdgeFlagsWhileCut)
{
  const KyGePoint3d points[] = {{0, 0, 0.5}, {1, 0, 0.5}, {0, 1, 0.5}, {1, 1, 0.5}};
  const std::int32_t faces[] = {3, 0, 1, 2, 3, 1, 3, 2};
  const std::uint8_t flags[] = {1, 0, 1, 0, 1, 0};
  KyGiEdgeData edgeData;
  edgeData.setVisibility(flags);
  enter(stream);
  stream.shell(4, points, 8, faces, &edgeData);
  EXPECT_EQ(stream.polygons, 2u);
  EXPECT_EQ(stream.edges, (std::vector<std::uint8_t>{0, 1, 0})) << "the second face's";
}

} // namespace

// A set cuts once pushed when it has clip volumes, cuts by its range, or
// holds a body given to it directly; an empty given body cuts nothing.
TEST_F(QorStreamCutTest, ASetCutsWhenItHoldsAGivenBody)
{
  struct Case {
    const char* name;
    bool giveBox, giveEmpty, byRange;
    bool cuts;
  };
  const Case cases[] = {{"nothing given", false, false, false, false},
                        {"a given box", true, false, false, true},
                        {"an empty given body", false, true, false, false},
                        {"a given box, then the range", true, false, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QorDbDispRepSet given;
    ASSERT_EQ(given.setCutByRange(false), Kymo::eOk);
    if (c.giveBox)
      given.setCutBody(Formix::Body::box(Formix::Point3d(0, 0, 0), Formix::Vector3d(1, 1, 1)));
    if (c.giveEmpty)
      given.setCutBody(Formix::Body());
    if (c.byRange)
      ASSERT_EQ(given.setCutByRange(true), Kymo::eOk);
    QorCutSink sink(&db);
    EXPECT_EQ(sink.pushDisplayRepSet(&given), c.cuts);
    EXPECT_EQ(sink.cutsBodies(), c.cuts);
  }
}
