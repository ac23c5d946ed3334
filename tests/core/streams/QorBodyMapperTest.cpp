// QorBodyMapperTest.cpp - a material's hatches laid on a body's faces by face
// class, running on across the facets of cylinders, and faces rendered with
// the material's render material placed by the traits' mapper.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <numbers>
#include <optional>

#include "FormixBody.h"
#include "FormixSurface.h"
#include "FormixTopology.h"
#include "KyDbHatch.h"
#include "KyDbMaterial.h"
#include "KyGiDisplayList.h"
#include "KyGiRecorder.h"
#include "QorBodyMapper.h"
#include "QorDbDispProps.h"
#include "QorDbDispPropsMaterial.h"
#include "QorDbDispRep.h"
#include "QorDbDispRepConfig.h"
#include "QorDbDispRepSet.h"
#include "QorDbGeo.h"
#include "QorDbMaterialDef.h"
#include "QorDict.h"
#include "QorDispComp.h"
#include "QorModelerDiagnostics.h"
#include "QorOverrideMaterial.h"
#include "QorStreamKyGi.h"
#include "QorStreamTestDrawing.h"

namespace {

/// Keeps each hatch drawn into it: its loops in its own plane, where it was
/// placed, its pattern angle and elevation.
class QorHatchedFaces : public QorRecordingStream {
public:
  using QorRecordingStream::QorRecordingStream;
  struct Caught {
    std::vector<KyDbHatch::Loop> loops;
    KyGeMatrix3d placement;
    double angle;
    double elevation;
    int tag;
  };
  void drawEntity(const KyDbEntity* entity, bool pushProperties) override
  {
    const auto* hatch = KyDbHatch::cast(entity);
    if (!hatch) {
      QorRecordingStream::drawEntity(entity, pushProperties);
      return;
    }
    Caught caught{
        {}, modelTransform(), hatch->patternAngle(), hatch->elevation(), mappedOutputTag()};
    for (int i = 0; i < hatch->numLoops(); ++i) {
      caught.loops.emplace_back();
      hatch->getLoopAt(i, caught.loops.back());
    }
    hatches.push_back(caught);
  }
  bool wantsMappedOutput() const override { return culls; }
  bool isPerspective() const override { return perspective; }
  std::vector<Caught> hatches;
  bool culls = false;
  bool perspective = false;
};

/// How many of the stream's hatches were drawn for cut faces.
std::ptrdiff_t cutHatchCount(const QorHatchedFaces& stream)
{
  return std::count_if(stream.hatches.begin(), stream.hatches.end(),
                       [](const auto& h) { return h.tag == QorBodyMapper::kCutClass; });
}

/// Where a caught hatch's loop vertex lands in the stream.
KyGePoint3d placed(const QorHatchedFaces::Caught& hatch, const KyGePoint2d& p)
{
  return KyGePoint3d(p.x, p.y, 0).transformBy(hatch.placement);
}

/// Gives facets of round surfaces class 8, other faces the class of their
/// normal: 1 up, 2 down, 4 any other way.
void classify(Formix::Body& body)
{
  const Formix::Face* first = body.faceList();
  for (Formix::Face* f = body.faceList(); f; f = f->next() == first ? nullptr : f->next()) {
    const double z = f->plane().normal.z;
    f->setAttrib(f->surface() ? 8 : z > 0.99 ? 1 : z < -0.99 ? 2 : 4);
  }
}

Formix::Body cylinderAlong(const Formix::Vector3d& axis)
{
  Formix::Body body =
      Formix::Body::cylinder(Formix::Line3d(Formix::Point3d(0, 0, 0), axis), 1.0, 24);
  classify(body);
  return body;
}

class QorBodyMapperTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    QorDict records("QOR_TEST_PROPS", QorDbDispProps::desc(), nullptr, false, &db);
    QorDict reps("QOR_DISP_REPS", QorDbDispRep::desc(), nullptr, false, &db);
    ASSERT_TRUE(records.isValid() && reps.isValid());
    auto made = std::make_unique<QorDbDispPropsMaterial>();
    for (int h : {0, 1}) {
      made->hatchComponent(h)->setPatternType(QorDispCompHatch::kUserDefined);
      made->hatchComponent(h)->setSpacing(0.25);
      made->hatchComponent(h)->setVisible(true);
      made->hatchComponent(h)->setLayerId(h ? drawing.l1 : drawing.l2);
    }
    made->entityComponent(3)->setVisible(false);
    made->entityComponent(4)->setLayerId(drawing.l2);
    ASSERT_EQ(records.setAt("Faces", std::move(made), &propsId), Kymo::eOk);
    auto rep = std::make_unique<QorDbDispRepMaterial>();
    rep->setDispPropsId(propsId);
    ASSERT_EQ(reps.setAt("Faces", std::move(rep), &repId), Kymo::eOk);
  }
  /// Opens the properties for a change and closes them again.
  template <class F> void change(F edit)
  {
    KyDbOpenGuard<QorDbDispPropsMaterial> props(propsId, KyDbOpenMode::eForWrite);
    ASSERT_TRUE(props);
    edit(*props);
  }
  /// Hatches the faces of the mask's classes, shows the surface hatch, the
  /// cut-face hatch and the cut faces' outlines as asked, and switches
  /// surface hatching off in the set when asked.
  void show(int faceMask, bool surfaceOff, bool faceHatch, bool cutHatch, bool outlines)
  {
    change([&](QorDbDispPropsMaterial& props) {
      props.setFaceMask(faceMask);
      props.hatchComponent(1)->setVisible(faceHatch);
      props.hatchComponent(0)->setVisible(cutHatch);
      props.entityComponent(4)->setVisible(outlines);
    });
    ASSERT_EQ(set.setSurfaceHatchOff(surfaceOff), Kymo::eOk);
  }
  /// Draws the body through the stream with the material and its view.
  void draw(QorStreamKymo& stream, const Formix::Body& body)
  {
    KyDbOpenGuard<QorDbMaterialDef> material(qorStandardMaterialDefId(&db), KyDbOpenMode::eForRead);
    KyDbOpenGuard<QorDbDispRep> view(repId, KyDbOpenMode::eForRead);
    ASSERT_TRUE(material && view);
    stream.pushMaterialDisplayRep(view.get());
    stream.pushDisplayRep(view.get());
    stream.pushMaterial(material.get());
    stream.body(body, nullptr);
    stream.popMaterial();
  }

  /// Cuts everything the stream draws from now on to z 0 to 1; the
  /// faces the cut makes count as cut faces when asked.
  void cutTo0And1(QorStreamKymo& stream, bool markedFaces)
  {
    ASSERT_EQ(set.setCutByRange(true), Kymo::eOk);
    ASSERT_EQ(set.setRangeFaceCut(markedFaces), Kymo::eOk);
    ASSERT_EQ(config.setBelowRange(0.0), Kymo::eOk);
    ASSERT_EQ(config.setAboveRange(1.0), Kymo::eOk);
    stream.pushDisplayConfiguration(&config);
    ASSERT_TRUE(stream.pushDisplayRepSet(&set));
  }

  QorStreamTestDrawing drawing;
  KyDbDatabase& db = drawing.db;
  KyDbObjectId propsId, repId;
  QorDbDispRepSet set;
  QorDbDispRepConfig config;
};

TEST_F(QorBodyMapperTest, FacesAreHatchedByTheClassesTheMaterialNames)
{
  Formix::Body box = Formix::Body::box(Formix::Point3d(0, 0, 0), Formix::Vector3d(2, 2, 1));
  classify(box);
  struct Case {
    const char* name;
    int mask;
    bool culls;
    std::vector<KyGePoint3d> normals;
  };
  const Case cases[] = {
      {"the top only", 1, false, {{0, 0, 1}}},
      {"top and bottom", 3, false, {{0, 0, 1}, {0, 0, -1}}},
      {"the bottom turned from the viewer", 3, true, {{0, 0, 1}}},
      {"sides only", 4, false, {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}}},
      {"none", 0, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    change([&](QorDbDispPropsMaterial& props) { props.setFaceMask(c.mask); });
    QorHatchedFaces stream(&db);
    stream.culls = c.culls;
    draw(stream, box);
    ASSERT_EQ(stream.hatches.size(), c.normals.size());
    for (const auto& hatch : stream.hatches) {
      KyGePoint3d origin;
      KyGeVector3d x, y, z;
      hatch.placement.getCoordSystem(origin, x, y, z);
      const bool expected = std::any_of(c.normals.begin(), c.normals.end(),
                                        [&](const auto& n) { return z.isEqualTo(n.asVector()); });
      EXPECT_TRUE(expected) << z.x << " " << z.y << " " << z.z;
      // Every loop vertex lands on the face the hatch lies on.
      for (const auto& p : hatch.loops[0].vertices)
        EXPECT_NEAR(placed(hatch, p).asVector().dotProduct(z), origin.asVector().dotProduct(z),
                    1e-9);
      EXPECT_EQ(hatch.loops[0].vertices.size(), 5u) << "four corners, the first repeated";
    }
  }
}

// A point shared by two facets lies at the same place in the pattern of
// each, except across the seam where the unrolled cylinder starts again.
/// Where each point of the upright unit cylinder lies in the pattern of
/// each facet that has it (pairs of the point and its pattern coordinates).
using PatternPoints = std::vector<std::pair<KyGePoint3d, KyGePoint2d>>;

/// A point shared by two facets lies at the same place in the pattern of
/// each, except across the seam where the unrolled cylinder starts again.
void expectPatternRunsOn(const PatternPoints& points, double unrolled)
{
  std::map<std::pair<long, long>, std::vector<KyGePoint2d>> seen;
  for (const auto& [at, p] : points) {
    EXPECT_NEAR(hypot(at.x, at.y), 1.0, 1e-9) << "on the cylinder";
    auto& list = seen[{std::lround(std::atan2(at.y, at.x) * 1e6), std::lround(at.z * 1e6)}];
    if (std::none_of(list.begin(), list.end(), [&](auto& q) { return q.isEqualTo(p); }))
      list.push_back(p);
  }
  int shared = 0, seams = 0;
  for (const auto& [where, distinct] : seen) {
    if (distinct.size() == 1)
      ++shared;
    else if (distinct.size() == 2 &&
             std::fabs(std::fabs(distinct[0].x - distinct[1].x) - unrolled) < 1e-9) {
      EXPECT_NEAR(distinct[0].y, distinct[1].y, 1e-9);
      ++seams;
    } else
      ADD_FAILURE() << "a point lies apart in the patterns of its facets";
  }
  EXPECT_EQ(shared, 2 * 23);
  EXPECT_EQ(seams, 2);
}

const double kUnrolled = 24 * 2 * std::sin(std::numbers::pi / 24);

TEST_F(QorBodyMapperTest, CylinderPatternsRunOnAcrossFacets)
{
  ASSERT_NEAR(kUnrolled, 6.2653, 1e-4);
  change([](QorDbDispPropsMaterial& props) { props.setFaceMask(8); });
  QorHatchedFaces stream(&db);
  draw(stream, cylinderAlong(Formix::Vector3d(0, 0, 3)));
  ASSERT_EQ(stream.hatches.size(), 24u);
  PatternPoints points;
  for (const auto& hatch : stream.hatches)
    for (const auto& p : hatch.loops[0].vertices)
      points.emplace_back(placed(hatch, p), p);
  expectPatternRunsOn(points, kUnrolled);
  // Heights count from where the axis meets the plane through the origin.
  for (const auto& [at, p] : points)
    EXPECT_NEAR(p.y, at.z, 1e-9);
}

TEST_F(QorBodyMapperTest, ALyingCylindersPatternIsTurnedAQuarter)
{
  change([](QorDbDispPropsMaterial& props) { props.setFaceMask(8); });
  struct Case {
    const char* name;
    Formix::Vector3d axis;
    double angle;
  };
  const Case cases[] = {{"upright", {0, 0, 3}, 0.0},
                        {"lying", {3, 0, 0}, std::numbers::pi / 2},
                        {"leaning", {0, 3, 3}, 0.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QorHatchedFaces stream(&db);
    draw(stream, cylinderAlong(c.axis));
    ASSERT_FALSE(stream.hatches.empty());
    for (const auto& hatch : stream.hatches)
      EXPECT_NEAR(hatch.angle, c.angle, 1e-12);
  }
}

TEST_F(QorBodyMapperTest, PerspectiveViewsLiftTheHatchOffItsFace)
{
  change([](QorDbDispPropsMaterial& props) { props.setFaceMask(1); });
  Formix::Body box = Formix::Body::box(Formix::Point3d(0, 0, 0), Formix::Vector3d(2, 2, 1));
  classify(box);
  for (bool perspective : {false, true}) {
    SCOPED_TRACE(perspective ? "perspective" : "parallel");
    QorHatchedFaces stream(&db);
    stream.perspective = perspective;
    draw(stream, box);
    ASSERT_EQ(stream.hatches.size(), 1u);
    EXPECT_DOUBLE_EQ(stream.hatches[0].elevation, perspective ? 0.001 : 0.0);
    EXPECT_EQ(stream.hatches[0].tag, 1) << "hatches know the class they were drawn for";
  }
}

// Under a cut, the faces the cut made take the cut-face hatch and their
// outlines are drawn with component 4, each closed by its first point.
TEST_F(QorBodyMapperTest, CutFacesTakeTheirOwnHatchAndOutline)
{
  change([](QorDbDispPropsMaterial& props) { props.setFaceMask(0); });
  QorHatchedFaces stream(&db);
  cutTo0And1(stream, true);
  draw(stream, Formix::Body::box(Formix::Point3d(0, 0, -1), Formix::Vector3d(1, 1, 3)));
  // The volume's top and bottom cut the box.
  ASSERT_EQ(stream.hatches.size(), 2u);
  for (const auto& hatch : stream.hatches)
    EXPECT_EQ(hatch.tag, QorBodyMapper::kCutClass);
  ASSERT_EQ(stream.polylines.size(), 2u);
  for (const auto& outline : stream.polylines) {
    ASSERT_EQ(outline.points.size(), 5u);
    EXPECT_TRUE(outline.points.front().isEqualTo(outline.points.back()));
    const double z = outline.points.front().z;
    EXPECT_TRUE(std::fabs(z) < 1e-9 || std::fabs(z - 1) < 1e-9);
    for (const auto& p : outline.points)
      EXPECT_NEAR(p.z, z, 1e-9);
    EXPECT_FALSE(outline.closed);
  }
}

/// A render material whose map has the placing and tiling, scaled by the
/// scale along u and by the second scale (the same when none) along v.
KyDbObjectId addRenderMaterial(KyDbDatabase& db, const std::string& name,
                               KyDbMaterialMapper::AutoTransform placing,
                               KyDbMaterialMapper::Tiling tiling, double scale, double scaleV = 0.0)
{
  KyDbObjectId dictionaryId, id;
  EXPECT_EQ(kydbMaterialDictionaryId(&db, dictionaryId, true), Kymo::eOk);
  KyDbMaterialMap map;
  map.source = KyDbMaterialMap::kFile;
  map.fileName = "brick.png";
  map.mapper.setAutoTransform(placing);
  map.mapper.setTiling(tiling);
  KyGeMatrix3d scaled = KyGeMatrix3d::scaling(scale);
  scaled(1, 1) = scaleV > 0.0 ? scaleV : scale;
  map.mapper.setTransform(scaled);
  auto material = std::make_unique<KyDbMaterial>();
  EXPECT_EQ(material->setName(name), Kymo::eOk);
  EXPECT_EQ(material->setDiffuse(KyDbMaterialColor(), map), Kymo::eOk);
  KyDbOpenGuard<KyDbDictionary> dictionary(dictionaryId, KyDbOpenMode::eForWrite);
  EXPECT_EQ(dictionary->setAt(name, std::move(material), id), Kymo::eOk);
  return id;
}

/// The primitives whose points all lie at the height.
std::vector<const KyGiPrimitive*> at(const KyGiDisplayList& list, double z)
{
  std::vector<const KyGiPrimitive*> found;
  for (const auto& p : list.primitives)
    if (!p.points.empty() && std::all_of(p.points.begin(), p.points.end(),
                                         [&](const auto& q) { return std::fabs(q.z - z) < 1e-9; }))
      found.push_back(&p);
  return found;
}

// The map is fitted to the face, centred on it as one tile, or tiled from
// the face's plane; the mapper's transform says where its unit square lies.
TEST_F(QorBodyMapperTest, RenderedFacesCarryTheMapperThatPlacesTheMap)
{
  struct Case {
    const char* name;
    int mode;
    KyDbMaterialMapper::AutoTransform placing;
    KyDbMaterialMapper::Tiling tiling;
    double scale;
    Formix::Vector3d size;
    KyGePoint3d origin, corner;
    KyGiMapper::Tiling drawn;
    double scaleV = 0.0, angle = 0.0;
  };
  const Case cases[] = {
      {"fitted to a 2 by 1 face",
       1,
       KyDbMaterialMapper::kObject,
       KyDbMaterialMapper::kTile,
       1.0,
       {2, 1, 1},
       {0, 0, 1},
       {2, 1, 1},
       KyGiMapper::kTile},
      {"one tile of 2 centred on a 4 by 4 face",
       1,
       KyDbMaterialMapper::kNone,
       KyDbMaterialMapper::kClamp,
       0.5,
       {4, 4, 1},
       {1, 1, 1},
       {2, 2, 1},
       KyGiMapper::kClamp},
      {"tiled from the plane's origin",
       1,
       KyDbMaterialMapper::kNone,
       KyDbMaterialMapper::kTile,
       0.5,
       {4, 4, 1},
       {0, 0, 1},
       {1, 1, 1},
       KyGiMapper::kTile},
      {"moved by the surface hatch's offsets",
       2,
       KyDbMaterialMapper::kNone,
       KyDbMaterialMapper::kTile,
       1.0,
       {2, 1, 1},
       {0.5, 0.25, 1},
       {1.5, 1.25, 1},
       KyGiMapper::kTile},
      // The scales along u and v each shift and stretch their own direction.
      {"fitted with a half along u and a quarter along v",
       1,
       KyDbMaterialMapper::kObject,
       KyDbMaterialMapper::kTile,
       0.5,
       {2, 1, 1},
       {0.5, 0.375, 1},
       {1.0, 0.4375, 1},
       KyGiMapper::kTile,
       0.25},
      {"one tile of 2 by 4 centred on a 4 by 4 face",
       1,
       KyDbMaterialMapper::kNone,
       KyDbMaterialMapper::kClamp,
       0.5,
       {4, 4, 1},
       {1, 0, 1},
       {2, 1, 1},
       KyGiMapper::kClamp,
       0.25},
      {"turned by the surface hatch's angle about its offset origin",
       2,
       KyDbMaterialMapper::kNone,
       KyDbMaterialMapper::kTile,
       1.0,
       {2, 1, 1},
       {0.5, 0.25, 1},
       {-0.5, 1.25, 1},
       KyGiMapper::kTile,
       0.0,
       std::numbers::pi / 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const KyDbObjectId brick =
        addRenderMaterial(db, c.name, c.placing, c.tiling, c.scale, c.scaleV);
    change([&](QorDbDispPropsMaterial& props) {
      props.setMappingMode(c.mode);
      props.setRenderMaterialId(brick);
      props.setFaceMask(1);
      props.hatchComponent(1)->setOffsetX(0.5);
      props.hatchComponent(1)->setOffsetY(0.25);
      props.hatchComponent(1)->setAngle(c.angle);
    });
    KyGiRecorder recorder(&db, kKyGiShadedDisplay);
    recorder.begin();
    QorStreamKyGi stream(&db, &recorder.viewportDraw());
    ASSERT_TRUE(stream.usesRenderMaterials());
    Formix::Body box = Formix::Body::box(Formix::Point3d(0, 0, 0), c.size);
    classify(box);
    draw(stream, box);
    const KyGiDisplayList list = recorder.end();
    const auto top = at(list, 1.0);
    ASSERT_FALSE(top.empty());
    for (const KyGiPrimitive* p : top) {
      EXPECT_EQ(p->traits.material, brick);
      ASSERT_TRUE(p->traits.mapper.has_value());
      EXPECT_EQ(p->traits.mapper->tiling(), c.drawn);
      const KyGeMatrix3d& m = p->traits.mapper->transform();
      EXPECT_TRUE(KyGePoint3d(0, 0, 0).transformBy(m).isEqualTo(c.origin));
      EXPECT_TRUE(KyGePoint3d(1, 1, 0).transformBy(m).isEqualTo(c.corner));
    }
    // Mode 1 maps every face; mode 2 only those of the classes named.
    for (const auto& p : list.primitives)
      if (c.mode == 1 || std::find(top.begin(), top.end(), &p) == top.end()) {
        EXPECT_EQ(p.traits.material, c.mode == 1 ? brick : KyDbObjectId());
      }
  }
}

// Without a mapping the body takes the render material whole; under a cut
// the faces the cut made take the cut faces' material with a plain mapper.
TEST_F(QorBodyMapperTest, APlainRenderGivesCutFacesTheirOwnMaterial)
{
  const KyDbObjectId brick =
      addRenderMaterial(db, "brick", KyDbMaterialMapper::kNone, KyDbMaterialMapper::kTile, 1.0);
  const KyDbObjectId plaster =
      addRenderMaterial(db, "plaster", KyDbMaterialMapper::kNone, KyDbMaterialMapper::kTile, 1.0);
  change([&](QorDbDispPropsMaterial& props) {
    props.setMappingMode(0);
    props.setRenderMaterialId(brick);
    props.setKind64RenderMaterialId(plaster);
  });
  for (bool cut : {false, true}) {
    SCOPED_TRACE(cut ? "cut" : "whole");
    KyGiRecorder recorder(&db, kKyGiShadedDisplay);
    recorder.begin();
    QorStreamKyGi stream(&db, &recorder.viewportDraw());
    if (cut)
      cutTo0And1(stream, true);
    draw(stream, Formix::Body::box(Formix::Point3d(0, 0, -1), Formix::Vector3d(1, 1, 3)));
    const KyGiDisplayList list = recorder.end();
    std::size_t faces = 0, cutFaces = 0;
    for (const auto& p : list.primitives) {
      if (p.kind != KyGiPrimitiveKind::kShell) {
        EXPECT_EQ(p.traits.material, cut ? KyDbObjectId() : brick) << "edges and outlines";
        continue;
      }
      ++faces;
      const bool flat = std::all_of(p.points.begin(), p.points.end(), [&](const auto& q) {
        return std::fabs(q.z - p.points.front().z) < 1e-9;
      });
      cutFaces += flat;
      EXPECT_EQ(p.traits.material, flat ? plaster : brick);
      ASSERT_TRUE(p.traits.mapper.has_value());
      EXPECT_TRUE(p.traits.mapper->transform().isEqualTo(KyGeMatrix3d()));
    }
    // Uncut, the body is drawn by the view's mode: as edges here.
    EXPECT_EQ(faces, cut ? 6u : 0u);
    EXPECT_EQ(cutFaces, cut ? 2u : 0u);
  }
}

// Hatch alignments the drawn object carries for this view and material
// leave faces out or move their pattern: per face class, per plane, per cylinder.
TEST_F(QorBodyMapperTest, TheObjectsHatchAlignmentsLeaveOutOrMovePatterns)
{
  Formix::Body box = Formix::Body::box(Formix::Point3d(0, 0, 0), Formix::Vector3d(2, 2, 1));
  classify(box);
  const Formix::Body cylinder = cylinderAlong(Formix::Vector3d(0, 0, 3));
  const KyDbObjectId standard = qorStandardMaterialDefId(&db);
  using Make = std::function<void(QorOverrideHatchAlignment&)>;
  struct Case {
    const char* name;
    const Formix::Body* body;
    Make make;
    std::size_t hatches;
    double topShift;
  };
  const Case cases[] = {
      {"no alignment", &box, nullptr, 5, 0.0},
      {"class 4 left out", &box,
       [](QorOverrideHatchAlignment& a) {
         a.setByFaceKind(true);
         a.setFaceKind(4);
         a.setExcluded(true);
       },
       1, 0.0},
      {"class 1 moved", &box,
       [](QorOverrideHatchAlignment& a) {
         a.setByFaceKind(true);
         a.setFaceKind(1);
         a.setOffsetX(0.5);
       },
       5, 0.5},
      {"the top plane left out", &box,
       [](QorOverrideHatchAlignment& a) {
         a.setPlanar(1, KyGePoint3d(7, 7, 1), KyGeVector3d::kZAxis);
         a.setExcluded(true);
       },
       4, 0.0},
      {"the top plane moved", &box,
       [](QorOverrideHatchAlignment& a) {
         a.setPlanar(1, KyGePoint3d(7, 7, 1), KyGeVector3d::kZAxis);
         a.setOffsetX(0.25);
       },
       5, 0.25},
      {"another plane", &box,
       [](QorOverrideHatchAlignment& a) {
         a.setPlanar(1, KyGePoint3d(0, 0, 3), KyGeVector3d::kZAxis);
         a.setExcluded(true);
       },
       5, 0.0},
      {"another material", &box,
       [](QorOverrideHatchAlignment& a) {
         a.setByFaceKind(true);
         a.setFaceKind(4);
         a.setExcluded(true);
         a.setMaterialDefId(a.dispRepId());
       },
       5, 0.0},
      {"the cylinder left out", &cylinder,
       [](QorOverrideHatchAlignment& a) {
         a.setCylindrical(8, KyGePoint3d(), KyGePoint3d(0, 0, 0), KyGeVector3d::kZAxis, 1.0);
         a.setExcluded(true);
       },
       1, 0.0},
      {"a thicker cylinder", &cylinder,
       [](QorOverrideHatchAlignment& a) {
         a.setCylindrical(8, KyGePoint3d(), KyGePoint3d(0, 0, 0), KyGeVector3d::kZAxis, 2.0);
         a.setExcluded(true);
       },
       25, 0.0},
      {"the cylinder's facets by their class", &cylinder,
       [](QorOverrideHatchAlignment& a) {
         a.setByFaceKind(true);
         a.setFaceKind(8);
         a.setExcluded(true);
       },
       1, 0.0},
  };
  change([](QorDbDispPropsMaterial& props) { props.setFaceMask(1 | 4 | 8); });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QorDbGeo object;
    if (c.make) {
      auto alignment = std::make_unique<QorOverrideHatchAlignment>();
      alignment->setDispRepId(repId);
      alignment->setMaterialDefId(standard);
      c.make(*alignment);
      ASSERT_EQ(object.addOverride(std::move(alignment)), Kymo::eOk);
    }
    QorHatchedFaces stream(&db);
    stream.pushObject(&object);
    draw(stream, *c.body);
    EXPECT_EQ(stream.hatches.size(), c.hatches);
    for (const auto& hatch : stream.hatches) {
      KyGePoint3d origin;
      KyGeVector3d x, y, z;
      hatch.placement.getCoordSystem(origin, x, y, z);
      // The top's pattern origin moves by the offset along the pattern's x axis.
      if (c.body == &box && z.isEqualTo(KyGeVector3d::kZAxis)) {
        EXPECT_NEAR(origin.asVector().dotProduct(x), c.topShift, 1e-9);
      }
    }
  }
}

/// A cube of side 1 at the origin without its top face: no solid.
Formix::Body openBox()
{
  Formix::Body open;
  const int faces[5][4] = {{0, 2, 3, 1}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
  for (const auto& f : faces) {
    Formix::Point3d quad[4];
    for (int k = 0; k < 4; ++k)
      quad[k] = Formix::Point3d(f[k] & 1, (f[k] & 2) / 2, (f[k] & 4) / 4 - 0.5);
    new Formix::Face(&open, quad, 4, 0, false);
  }
  open.stitchFaces(true, false, true);
  return open;
}

// A body the modeller can't cut is reported and left out; the next one draws.
TEST_F(QorBodyMapperTest, ABodyTheModellerCantCutIsLeftOutAlone)
{
  change([](QorDbDispPropsMaterial& props) { props.setFaceMask(4); });
  qorSetGeometryDiagnostics(true);
  QorStreamPrinted printed;
  QorHatchedFaces stream(&db);
  cutTo0And1(stream, false);
  draw(stream, openBox());
  EXPECT_TRUE(stream.lines.empty());
  EXPECT_TRUE(stream.hatches.empty());
  EXPECT_FALSE(printed.text().empty()) << "the failure is reported";
  Formix::Body box = Formix::Body::box(Formix::Point3d(0, 0, -1), Formix::Vector3d(1, 1, 3));
  classify(box);
  draw(stream, box);
  qorSetGeometryDiagnostics(false);
  EXPECT_EQ(stream.lines.size(), 12u);
  EXPECT_EQ(stream.hatches.size(), 4u) << "its sides";
}

// Rendered facets of a cylinder take the map as if it were unrolled.
TEST_F(QorBodyMapperTest, RenderedCylindersTakeTheMapUnrolled)
{
  const KyDbObjectId brick =
      addRenderMaterial(db, "brick", KyDbMaterialMapper::kNone, KyDbMaterialMapper::kTile, 1.0);
  change([&](QorDbDispPropsMaterial& props) {
    props.setMappingMode(2);
    props.setRenderMaterialId(brick);
    props.setFaceMask(8);
  });
  KyGiRecorder recorder(&db, kKyGiShadedDisplay);
  recorder.begin();
  QorStreamKyGi stream(&db, &recorder.viewportDraw());
  draw(stream, cylinderAlong(Formix::Vector3d(0, 0, 3)));
  PatternPoints points;
  for (const auto& p : recorder.end().primitives)
    if (p.traits.material == brick && p.traits.mapper)
      for (const auto& q : p.points) {
        const KyGePoint3d on = KyGePoint3d(q).transformBy(p.traits.mapper->transform().inverse());
        EXPECT_NEAR(on.z, 0.0, 1e-9) << "in the facet's plane";
        points.emplace_back(q, KyGePoint2d(on.x, on.y));
      }
  ASSERT_FALSE(points.empty());
  expectPatternRunsOn(points, kUnrolled);
}

// Cut faces of a mapped render take the cut faces' material, and when the
// material names classes that cover cut faces too, faces of the cut turned
// from the viewer are left out as other faces are.
TEST_F(QorBodyMapperTest, CutFacesOfAMappedRenderTakeTheirOwnMaterial)
{
  const KyDbObjectId brick =
      addRenderMaterial(db, "brick", KyDbMaterialMapper::kNone, KyDbMaterialMapper::kTile, 1.0);
  const KyDbObjectId plaster =
      addRenderMaterial(db, "plaster", KyDbMaterialMapper::kNone, KyDbMaterialMapper::kTile, 1.0);
  change([&](QorDbDispPropsMaterial& props) {
    props.setMappingMode(1);
    props.setRenderMaterialId(brick);
    props.setKind64RenderMaterialId(plaster);
  });
  KyGiRecorder recorder(&db, kKyGiShadedDisplay);
  recorder.begin();
  QorStreamKyGi stream(&db, &recorder.viewportDraw());
  cutTo0And1(stream, true);
  draw(stream, Formix::Body::box(Formix::Point3d(0, 0, -1), Formix::Vector3d(1, 1, 3)));
  const KyGiDisplayList list = recorder.end();
  for (double z : {0.0, 1.0}) {
    const auto flat = at(list, z);
    ASSERT_FALSE(flat.empty()) << z;
    for (const KyGiPrimitive* p : flat)
      if (p->kind == KyGiPrimitiveKind::kShell) {
        EXPECT_EQ(p->traits.material, plaster) << z;
      }
  }
}

TEST_F(QorBodyMapperTest, CutFacesTurnedAwayAreLeftOutUnderEveryMask)
{
  struct Case {
    const char* name;
    int mask;
    bool culls;
    std::size_t hatches;
  };
  const Case cases[] = {{"all seen", 0, false, 2},
                        {"the bottom turned away", 0, true, 1},
                        {"cut faces named by the mask", 64, true, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    change([&](QorDbDispPropsMaterial& props) { props.setFaceMask(c.mask); });
    QorHatchedFaces stream(&db);
    stream.culls = c.culls;
    cutTo0And1(stream, true);
    draw(stream, Formix::Body::box(Formix::Point3d(0, 0, -1), Formix::Vector3d(1, 1, 3)));
    EXPECT_EQ(stream.hatches.size(), c.hatches);
  }
}

} // namespace

namespace {

/// Where a caught hatch's pattern starts and how it lies.
struct PatternFrame {
  KyGePoint3d origin;
  KyGeVector3d x, y, z;
};

PatternFrame frameOf(const QorHatchedFaces::Caught& hatch)
{
  PatternFrame f;
  hatch.placement.getCoordSystem(f.origin, f.x, f.y, f.z);
  return f;
}

/// A box of side 1 from z -1 to 2, its sides class 4; cut to z 0 to 1, its cut faces.
Formix::Body tallBox()
{
  Formix::Body box = Formix::Body::box(Formix::Point3d(0, 0, -1), Formix::Vector3d(1, 1, 3));
  classify(box);
  return box;
}

/// A 4 by 4 by 3 block with an upright hole of radius 1 in 24 facets on the z axis.
Formix::Body tube()
{
  Formix::Body block = Formix::Body::box(Formix::Point3d(-2, -2, 0), Formix::Vector3d(4, 4, 3));
  block -= Formix::Body::cylinder(
      Formix::Line3d(Formix::Point3d(0, 0, -1), Formix::Vector3d(0, 0, 5)), 1.0, 24);
  classify(block);
  return block;
}

// Each hatch starts its pattern at its own component's offsets less the UCS
// origin, measured in the frame the UCS plane takes by the arbitrary-axis
// rule; its lines turn by its angle less the UCS's turn.
TEST_F(QorBodyMapperTest, PatternsStartAtTheirOffsetsLessTheUcsOrigin)
{
  struct Case {
    const char* name;
    KyGePoint3d ucsOrigin;
    KyGeVector3d ucsX, ucsY;
    double faceX, faceY, faceAngle, cutX, cutY, cutAngle;
    KyGePoint2d faceStart, cutStart;
    double faceLines, cutLines;
  };
  const double turn = std::numbers::pi / 6;
  const KyGeVector3d turnedX(std::cos(turn), std::sin(turn), 0);
  const KyGeVector3d turnedY(-std::sin(turn), std::cos(turn), 0);
  const Case cases[] = {
      {"each hatch at its own offsets",
       KyGePoint3d(),
       KyGeVector3d::kXAxis,
       KyGeVector3d::kYAxis,
       0.2,
       0.3,
       0.0,
       -0.4,
       0.1,
       0.0,
       {0.2, 0.3},
       {-0.4, 0.1},
       0.0,
       0.0},
      // The front UCS's normal is -y; its plane's frame has x along x and y along z.
      {"less the origin of a front UCS",
       KyGePoint3d(0.5, 0.7, 0.25),
       KyGeVector3d::kXAxis,
       KyGeVector3d::kZAxis,
       0.2,
       0.3,
       0.0,
       0.0,
       0.0,
       0.0,
       {-0.3, 0.05},
       {-0.5, -0.25},
       0.0,
       0.0},
      {"turned less the UCS's turn",
       KyGePoint3d(),
       turnedX,
       turnedY,
       0.0,
       0.0,
       0.5,
       0.0,
       0.0,
       0.1,
       {0, 0},
       {0, 0},
       0.5 - turn,
       0.1 - turn},
  };
  change([](QorDbDispPropsMaterial& props) { props.setFaceMask(4); });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(db.setUcs(c.ucsOrigin, c.ucsX, c.ucsY), Kymo::eOk);
    change([&](QorDbDispPropsMaterial& props) {
      props.hatchComponent(1)->setOffsetX(c.faceX);
      props.hatchComponent(1)->setOffsetY(c.faceY);
      props.hatchComponent(1)->setAngle(c.faceAngle);
      props.hatchComponent(0)->setOffsetX(c.cutX);
      props.hatchComponent(0)->setOffsetY(c.cutY);
      props.hatchComponent(0)->setAngle(c.cutAngle);
    });
    QorHatchedFaces stream(&db);
    cutTo0And1(stream, true);
    draw(stream, tallBox());
    ASSERT_EQ(stream.hatches.size(), 6u) << "four sides and two cut faces";
    for (const auto& hatch : stream.hatches) {
      const bool cut = hatch.tag == QorBodyMapper::kCutClass;
      const KyGePoint2d& start = cut ? c.cutStart : c.faceStart;
      const PatternFrame f = frameOf(hatch);
      EXPECT_NEAR(f.origin.asVector().dotProduct(f.x), start.x, 1e-9) << hatch.tag;
      EXPECT_NEAR(f.origin.asVector().dotProduct(f.y), start.y, 1e-9) << hatch.tag;
      EXPECT_NEAR(hatch.angle, cut ? c.cutLines : c.faceLines, 1e-9) << hatch.tag;
    }
  }
}

// A hatch oriented to the object lays its pattern in the object's own space,
// so that the pattern moves with the object; otherwise the pattern stays put
// in the world. The surface and cut-face hatches choose apart, and the
// faces, the cut outlines and the body drawn after land where the object is.
TEST_F(QorBodyMapperTest, OrientedPatternsMoveWithTheObject)
{
  const KyGeVector3d moved(0.3, 0.2, 0.0);
  struct Case {
    const char* name;
    bool faceOriented, cutOriented;
    KyGeVector3d mapped;
  };
  const Case cases[] = {{"both stay in the world", false, false, {}},
                        {"both move", true, true, {}},
                        {"the cut faces' pattern moves", false, true, {}},
                        {"the surface pattern moves", true, false, {}},
                        {"both move by the mapping too", true, true, {0.1, 0.4, 0.0}},
                        {"the world's stay under a mapping", false, false, {0.1, 0.4, 0.0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    change([&](QorDbDispPropsMaterial& props) {
      props.setFaceMask(4);
      props.hatchComponent(1)->setOrientation(c.faceOriented);
      props.hatchComponent(0)->setOrientation(c.cutOriented);
    });
    QorHatchedFaces stream(&db);
    cutTo0And1(stream, true);
    ASSERT_EQ(stream.pushModelTransform(KyGeMatrix3d::translation(moved)), Kymo::eOk);
    ASSERT_EQ(stream.pushMappingTransform(KyGeMatrix3d::translation(c.mapped)), Kymo::eOk);
    draw(stream, tallBox());
    stream.popMappingTransform();
    stream.popModelTransform();
    const auto inMovedBox = [&](const KyGePoint3d& p) {
      return p.x > moved.x - 1e-9 && p.x < moved.x + 1 + 1e-9 && p.y > moved.y - 1e-9 &&
             p.y < moved.y + 1 + 1e-9 && p.z > -1e-9 && p.z < 1 + 1e-9;
    };
    ASSERT_EQ(stream.hatches.size(), 6u);
    for (const auto& hatch : stream.hatches) {
      const bool oriented = hatch.tag == QorBodyMapper::kCutClass ? c.cutOriented : c.faceOriented;
      const PatternFrame f = frameOf(hatch);
      const KyGeVector3d inPlane = f.origin.asVector() - f.z * f.origin.asVector().dotProduct(f.z);
      const KyGeVector3d shift = moved + c.mapped;
      const KyGeVector3d expected = oriented ? shift - f.z * shift.dotProduct(f.z) : KyGeVector3d();
      EXPECT_TRUE(inPlane.isEqualTo(expected))
          << hatch.tag << ": " << inPlane.x << " " << inPlane.y;
      for (const auto& p : hatch.loops[0].vertices)
        EXPECT_TRUE(inMovedBox(placed(hatch, p))) << hatch.tag;
    }
    ASSERT_EQ(stream.polylines.size(), 2u);
    for (const auto& outline : stream.polylines)
      for (const auto& p : outline.points)
        EXPECT_TRUE(inMovedBox(p)) << "outline " << p.x << " " << p.y;
    // The body's twelve edges and the outlines' eight.
    ASSERT_EQ(stream.lines.size(), 20u);
    for (const auto& line : stream.lines)
      EXPECT_TRUE(inMovedBox(line.from) && inMovedBox(line.to)) << "edge";
  }
}

// The facets inside a hole look towards its axis: their pattern runs on
// round the hole as outside, and in perspective the hatch is lifted off each
// facet towards the axis, into the hole the viewer sees.
TEST_F(QorBodyMapperTest, FacetsInsideAHoleRunOnAndLiftTowardsItsAxis)
{
  change([](QorDbDispPropsMaterial& props) { props.setFaceMask(8); });
  struct Case {
    const char* name;
    Formix::Body body;
    bool inside;
  };
  const Case cases[] = {{"outside a cylinder", cylinderAlong(Formix::Vector3d(0, 0, 3)), false},
                        {"inside a hole", tube(), true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QorHatchedFaces stream(&db);
    stream.perspective = true;
    draw(stream, c.body);
    ASSERT_EQ(stream.hatches.size(), 24u);
    PatternPoints points;
    for (const auto& hatch : stream.hatches) {
      for (const auto& p : hatch.loops[0].vertices) {
        const KyGePoint3d at = placed(hatch, p);
        points.emplace_back(at, p);
        const KyGePoint3d lifted =
            KyGePoint3d(p.x, p.y, hatch.elevation).transformBy(hatch.placement);
        EXPECT_NEAR(lifted.distanceTo(at), 0.001, 1e-12);
        EXPECT_EQ(std::hypot(lifted.x, lifted.y) < std::hypot(at.x, at.y), c.inside);
      }
    }
    expectPatternRunsOn(points, kUnrolled);
    for (const auto& [at, p] : points)
      EXPECT_NEAR(p.y, at.z, 1e-9);
  }
}

// A face with a hole hands the hatch both its loops, each closed by its first point.
TEST_F(QorBodyMapperTest, AFaceWithAHoleIsHatchedWithBothLoops)
{
  change([](QorDbDispPropsMaterial& props) { props.setFaceMask(1); });
  QorHatchedFaces stream(&db);
  draw(stream, tube());
  ASSERT_EQ(stream.hatches.size(), 1u);
  const auto& loops = stream.hatches[0].loops;
  ASSERT_EQ(loops.size(), 2u);
  std::vector<std::size_t> sizes;
  for (const auto& loop : loops) {
    sizes.push_back(loop.vertices.size());
    EXPECT_TRUE(loop.vertices.front().isEqualTo(loop.vertices.back()));
    for (const auto& p : loop.vertices)
      EXPECT_NEAR(placed(stream.hatches[0], p).z, 3.0, 1e-9);
  }
  std::sort(sizes.begin(), sizes.end());
  EXPECT_EQ(sizes, (std::vector<std::size_t>{5, 25}));
}

/// A box of side 1 whose faces, in the body's order, take the attributes.
Formix::Body boxOfClasses(const std::array<int, 6>& attributes)
{
  Formix::Body box = Formix::Body::box(Formix::Point3d(0, 0, 0), Formix::Vector3d(1, 1, 1));
  Formix::Face* face = box.faceList();
  for (int a : attributes) {
    face->setAttrib(a);
    face = face->next();
  }
  return box;
}

// The class lists are hatched 8, 4, 1, 2, 16, 32 and each hatch knows its
// class; a face of several classes named by the mask is not hatched, and a
// face of class 64 takes the cut-face hatch.
TEST_F(QorBodyMapperTest, ClassesAreHatchedInTheirOrder)
{
  struct Case {
    const char* name;
    std::array<int, 6> attributes;
    int mask;
    std::vector<int> tags;
  };
  const Case cases[] = {
      {"every class in its turn", {1, 2, 4, 8, 16, 32}, 63, {8, 4, 1, 2, 16, 32}},
      {"several classes in one face", {3, 1, 0, 0, 0, 0}, 1, {1}},
      {"a face of a cut and a named class", {65, 64, 0, 0, 0, 0}, 1, {64}},
      {"cut faces named by the mask", {64, 0, 0, 0, 0, 0}, 64, {64}},
      {"no class named", {1, 2, 4, 8, 16, 32}, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    change([&](QorDbDispPropsMaterial& props) { props.setFaceMask(c.mask); });
    const Formix::Body box = boxOfClasses(c.attributes);
    std::map<int, KyGeVector3d> normalOfClass;
    const Formix::Face* face = box.faceList();
    for (int a : c.attributes) {
      const auto& n = face->plane().normal;
      normalOfClass[a] = KyGeVector3d(n.x, n.y, n.z);
      face = face->next();
    }
    QorHatchedFaces stream(&db);
    draw(stream, box);
    std::vector<int> tags;
    for (const auto& hatch : stream.hatches) {
      tags.push_back(hatch.tag);
      EXPECT_TRUE(frameOf(hatch).z.isEqualTo(normalOfClass[hatch.tag])) << hatch.tag;
    }
    EXPECT_EQ(tags, c.tags);
    EXPECT_EQ(stream.mappedOutputTag(), 0) << "the class tag ends with the hatching";
  }
}

// Faces turned from the viewer are left out; a face seen edge on counts as
// turned away in parallel views but is kept in perspective.
TEST_F(QorBodyMapperTest, EdgeOnFacesAreKeptInPerspectiveOnly)
{
  struct Case {
    const char* name;
    KyGeVector3d view;
    bool perspective;
    std::size_t hatches;
  };
  const Case cases[] = {{"from above", KyGeVector3d::kZAxis, false, 0},
                        {"from above in perspective", KyGeVector3d::kZAxis, true, 4},
                        {"from the front", KyGeVector3d(0, -1, 1).normal(), false, 1}};
  change([](QorDbDispPropsMaterial& props) { props.setFaceMask(4); });
  Formix::Body box = Formix::Body::box(Formix::Point3d(0, 0, 0), Formix::Vector3d(1, 1, 1));
  classify(box);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QorHatchedFaces stream(&db);
    stream.culls = true;
    stream.perspective = c.perspective;
    stream.pushViewDirection(c.view);
    draw(stream, box);
    EXPECT_EQ(stream.hatches.size(), c.hatches);
    if (c.hatches == 1) {
      EXPECT_TRUE(frameOf(stream.hatches[0]).z.isEqualTo(-KyGeVector3d::kYAxis));
    }
  }
}

// What the alignments of one face add up to: every alignment of its class,
// every plane it lies on, facing either way; a cylinder takes its facets'
// class once and, of the alignments naming it, the last.
TEST_F(QorBodyMapperTest, HatchAlignmentsAddUp)
{
  using Make = std::function<void(QorOverrideHatchAlignment&)>;
  const auto byClass = [](int faceClass, double x, double y, double angle, bool out = false) {
    return Make([=](QorOverrideHatchAlignment& a) {
      a.setByFaceKind(true);
      a.setFaceKind(faceClass);
      a.setOffsetX(x);
      a.setOffsetY(y);
      a.setRotation(angle);
      a.setExcluded(out);
    });
  };
  const auto byPlane = [](const KyGeVector3d& normal, double x, double y, double angle) {
    return Make([=](QorOverrideHatchAlignment& a) {
      a.setPlanar(1, KyGePoint3d(5, -3, 1), normal);
      a.setOffsetX(x);
      a.setOffsetY(y);
      a.setRotation(angle);
    });
  };
  const auto byCylinder = [](const KyGePoint3d& centre, const KyGeVector3d& axis, double x,
                             double y, double angle, bool out = false) {
    return Make([=](QorOverrideHatchAlignment& a) {
      a.setCylindrical(8, KyGePoint3d(), centre, axis, 1.0);
      a.setOffsetX(x);
      a.setOffsetY(y);
      a.setRotation(angle);
      a.setExcluded(out);
    });
  };
  Formix::Body box = Formix::Body::box(Formix::Point3d(0, 0, 0), Formix::Vector3d(2, 2, 1));
  classify(box);
  const Formix::Body cylinder = cylinderAlong(Formix::Vector3d(0, 0, 3));
  const KyGePoint3d axisPoint(0, 0, 0);
  struct Case {
    const char* name;
    const Formix::Body* body;
    std::vector<Make> alignments;
    std::size_t hatches;
    double x, y, angle; // the top's pattern start and turn, or the facets' shift and turn
  };
  const Case cases[] = {
      {"two of the top's class",
       &box,
       {byClass(1, 0.5, 0, 0.2), byClass(1, 0.25, 0.1, 0.1)},
       5,
       0.75,
       0.1,
       0.3},
      {"the class left out after one that moves it",
       &box,
       {byClass(1, 0.5, 0, 0), byClass(1, 0, 0, 0, true)},
       4,
       0,
       0,
       0},
      {"its plane, moved along y and turned",
       &box,
       {byPlane(KyGeVector3d::kZAxis, 0, 0.3, 0.4)},
       5,
       0,
       0.3,
       0.4},
      {"its plane facing down", &box, {byPlane(-KyGeVector3d::kZAxis, 0.2, 0, 0)}, 5, 0.2, 0, 0},
      {"its class and its plane",
       &box,
       {byClass(1, 0.5, 0, 0), byPlane(KyGeVector3d::kZAxis, 0.25, 0, 0.1)},
       5,
       0.75,
       0,
       0.1},
      {"the cylinder moved and turned",
       &cylinder,
       {byCylinder(axisPoint, KyGeVector3d::kZAxis, 0.5, 0.25, 0.3)},
       25,
       0.5,
       0.25,
       0.3},
      {"the cylinder by its facets' class",
       &cylinder,
       {byClass(8, 0.5, 0.25, 0.3)},
       25,
       0.5,
       0.25,
       0.3},
      {"the last of two naming the cylinder",
       &cylinder,
       {byCylinder(axisPoint, KyGeVector3d::kZAxis, 0.5, 0, 0),
        byCylinder(axisPoint, KyGeVector3d::kZAxis, 0.25, 0, 0)},
       25,
       0.25,
       0,
       0},
      {"another cylinder's axis point",
       &cylinder,
       {byCylinder(KyGePoint3d(0, 1, 0), KyGeVector3d::kZAxis, 0, 0, 0, true)},
       25,
       0,
       0,
       0},
      {"another cylinder's axis",
       &cylinder,
       {byCylinder(axisPoint, KyGeVector3d::kXAxis, 0, 0, 0, true)},
       25,
       0,
       0,
       0},
  };
  change([](QorDbDispPropsMaterial& props) { props.setFaceMask(1 | 4 | 8); });
  const auto hatch = [&](const Formix::Body& body, const std::vector<Make>& alignments,
                         KyDbObjectId view) {
    QorDbGeo object;
    for (const Make& make : alignments) {
      auto alignment = std::make_unique<QorOverrideHatchAlignment>();
      alignment->setDispRepId(view);
      alignment->setMaterialDefId(qorStandardMaterialDefId(&db));
      make(*alignment);
      EXPECT_EQ(object.addOverride(std::move(alignment)), Kymo::eOk);
    }
    QorHatchedFaces stream(&db);
    stream.pushObject(&object);
    draw(stream, body);
    return stream.hatches;
  };
  const auto plain = hatch(cylinder, {}, repId);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto hatches = hatch(*c.body, c.alignments, repId);
    ASSERT_EQ(hatches.size(), c.hatches);
    for (std::size_t i = 0; i < hatches.size(); ++i) {
      const PatternFrame f = frameOf(hatches[i]);
      if (c.body == &box && f.z.isEqualTo(KyGeVector3d::kZAxis)) {
        EXPECT_NEAR(f.origin.asVector().dotProduct(f.x), c.x, 1e-9);
        EXPECT_NEAR(f.origin.asVector().dotProduct(f.y), c.y, 1e-9);
        EXPECT_NEAR(hatches[i].angle, c.angle, 1e-9);
      }
    }
    if (c.body == &cylinder) {
      // The facets come first, in the same order as without alignments.
      for (std::size_t i = 0; i < 24; ++i) {
        EXPECT_NEAR(hatches[i].angle, plain[i].angle + c.angle, 1e-9);
        const auto& moved = hatches[i].loops[0].vertices;
        const auto& was = plain[i].loops[0].vertices;
        ASSERT_EQ(moved.size(), was.size());
        for (std::size_t k = 0; k < moved.size(); ++k) {
          EXPECT_NEAR(moved[k].x, was[k].x - c.x, 1e-9);
          EXPECT_NEAR(moved[k].y, was[k].y - c.y, 1e-9);
        }
      }
      EXPECT_NEAR(hatches[24].angle, 0.0, 1e-9) << "the top turns back";
    }
  }
  // An alignment of another view leaves the faces as they are.
  EXPECT_EQ(hatch(box, {byClass(4, 0, 0, 0, true)}, propsId).size(), 5u);
}

// The surface hatch, the cut-face hatch and the cut outlines each show only
// when their component is shown; the view's set can switch surface hatching off.
TEST_F(QorBodyMapperTest, EachHatchShowsWithItsComponent)
{
  struct Case {
    const char* name;
    bool surfaceOff, faceShown, cutShown, outlinesShown;
    std::size_t faceHatches, cutHatches, outlines;
  };
  const Case cases[] = {
      {"all shown", false, true, true, true, 4, 2, 2},
      {"surface hatching switched off", true, true, true, true, 0, 2, 2},
      {"the surface hatch hidden", false, false, true, true, 0, 2, 2},
      {"the cut-face hatch hidden", false, true, false, true, 4, 0, 2},
      {"only the outlines shown", true, true, false, true, 0, 0, 2},
      {"the outlines hidden", false, true, true, false, 4, 2, 0},
      {"nothing shown", false, false, false, false, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    show(4, c.surfaceOff, c.faceShown, c.cutShown, c.outlinesShown);
    QorHatchedFaces stream(&db);
    cutTo0And1(stream, true);
    draw(stream, tallBox());
    const auto cuts = cutHatchCount(stream);
    EXPECT_EQ(stream.hatches.size() - std::size_t(cuts), c.faceHatches);
    EXPECT_EQ(std::size_t(cuts), c.cutHatches);
    EXPECT_EQ(stream.polylines.size(), c.outlines);
  }
}

// One stream hatches body after body with one hatcher: the second of two
// like draws comes out as the first.
TEST_F(QorBodyMapperTest, TheSecondOfTwoLikeDrawsIsTheSame)
{
  change([](QorDbDispPropsMaterial& props) { props.setFaceMask(1 | 8); });
  QorDbGeo object;
  for (int faceClass : {1, 8}) {
    auto alignment = std::make_unique<QorOverrideHatchAlignment>();
    alignment->setDispRepId(repId);
    alignment->setMaterialDefId(qorStandardMaterialDefId(&db));
    alignment->setByFaceKind(true);
    alignment->setFaceKind(faceClass);
    alignment->setOffsetX(0.5);
    ASSERT_EQ(object.addOverride(std::move(alignment)), Kymo::eOk);
  }
  QorHatchedFaces stream(&db);
  stream.pushObject(&object);
  draw(stream, cylinderAlong(Formix::Vector3d(0, 0, 3)));
  const auto first = stream.hatches;
  stream.hatches.clear();
  draw(stream, cylinderAlong(Formix::Vector3d(0, 0, 3)));
  ASSERT_EQ(stream.hatches.size(), first.size());
  for (std::size_t i = 0; i < first.size(); ++i) {
    EXPECT_TRUE(stream.hatches[i].placement.isEqualTo(first[i].placement)) << i;
    EXPECT_EQ(stream.hatches[i].loops[0].vertices, first[i].loops[0].vertices) << i;
  }
}

/// A hatcher that keeps the record of the first cylinder facet it maps, as
/// it stands then: the body moves on at the end of the run.
class QorWatchedHatcher : public QorBodyHatcher {
public:
  std::optional<Cylinder> seen;
  const Formix::Surface* seenSurface = nullptr;

protected:
  bool mapFace(Formix::Face& face, double x, double y, double angle) override
  {
    if (const Cylinder* cylinder = cylinderOf(face.surface()); cylinder && !seen) {
      seen = *cylinder;
      seenSurface = face.surface();
    }
    return QorBodyHatcher::mapFace(face, x, y, angle);
  }
};

/// Runs a hatcher of the view by hand, for what it keeps between its run and its reset.
class QorBodyHatcherTest : public QorBodyMapperTest {
protected:
  void hatch(QorStreamKymo& stream, Formix::Body& body,
             const std::function<void(QorWatchedHatcher&)>& afterRun)
  {
    KyDbOpenGuard<QorDbMaterialDef> material(qorStandardMaterialDefId(&db), KyDbOpenMode::eForRead);
    KyDbOpenGuard<QorDbDispRep> view(repId, KyDbOpenMode::eForRead);
    KyDbOpenGuard<QorDbDispPropsMaterial> props(propsId, KyDbOpenMode::eForRead);
    ASSERT_TRUE(material && view && props);
    stream.pushMaterialDisplayRep(view.get());
    stream.pushDisplayRep(view.get());
    stream.pushMaterial(material.get());
    hatcher.setUp(stream, body, repId, *props, &outlines);
    hatcher.run();
    afterRun(hatcher);
    hatcher.reset();
    stream.popMaterial();
  }
  QorWatchedHatcher hatcher;
  std::vector<std::vector<KyGePoint3d>> outlines;
};

// Faces of a named class go to their list, or to the back faces when turned
// away; a face of several named classes, and one of no named class, is left
// unmapped whichever way it faces; a cut face is culled as named ones are.
TEST_F(QorBodyHatcherTest, FacesAreSortedByClassAndCulled)
{
  // In the body's order: bottom, top, then the four sides.
  Formix::Body box = boxOfClasses({2, 1, 3, 64, 0, 4});
  std::vector<Formix::Face*> faces;
  for (Formix::Face* f = box.faceList(); faces.size() < 6; f = f->next())
    faces.push_back(f);
  ASSERT_LT(faces[0]->plane().normal.z, -0.99);
  change([](QorDbDispPropsMaterial& props) { props.setFaceMask(3); });
  for (bool perspective : {false, true}) {
    SCOPED_TRACE(perspective ? "perspective" : "parallel");
    QorHatchedFaces stream(&db);
    stream.culls = true;
    stream.perspective = perspective;
    stream.pushViewDirection(KyGeVector3d::kZAxis);
    hatch(stream, box, [&](QorWatchedHatcher& h) {
      EXPECT_TRUE(h.facesOfClass(2).empty()) << "the bottom is turned away";
      EXPECT_EQ(h.facesOfClass(1), std::vector<Formix::Face*>{faces[1]});
      // The edge-on cut face is culled in parallel views only.
      EXPECT_EQ(h.facesOfClass(64).size(), perspective ? 1u : 0u);
      EXPECT_EQ(h.unmappedFaces(), (std::vector<Formix::Face*>{faces[2], faces[4], faces[5]}));
    });
    EXPECT_TRUE(hatcher.facesOfClass(1).empty() && hatcher.unmappedFaces().empty())
        << "a reset forgets the run";
  }
}

// A hatcher tells beforehand whether it could draw on a body, so that a
// stream may draw a body it won't hatch without handing it over: where it
// says no, its run draws no hatch and gathers no outline; where it says yes
// for these bodies, the run draws.
TEST_F(QorBodyHatcherTest, AHatcherSaysBeforehandWhetherItDrawsOnTheBody)
{
  struct Case {
    const char* name;
    std::array<int, 6> classes;
    bool surfaceOff, faceShown, cutShown, outlinesShown;
    bool draws;
  };
  const Case cases[] = {
      {"a face of the hatched class", {1, 2, 4, 4, 4, 4}, false, true, false, false, true},
      {"no face of the hatched class", {2, 2, 4, 4, 4, 4}, false, true, true, true, false},
      {"surface hatching switched off", {1, 2, 4, 4, 4, 4}, true, true, false, false, false},
      {"the surface hatch hidden", {1, 2, 4, 4, 4, 4}, false, false, false, false, false},
      {"a cut face and its hatch shown", {64, 2, 4, 4, 4, 4}, false, false, true, false, true},
      {"a cut face and its outline shown", {64, 2, 4, 4, 4, 4}, false, false, false, true, true},
      {"a cut face and nothing shown", {64, 2, 4, 4, 4, 4}, false, false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    show(1, c.surfaceOff, c.faceShown, c.cutShown, c.outlinesShown);
    QorHatchedFaces stream(&db);
    stream.pushDisplayRepSet(&set); // answers whether the set cuts: it doesn't
    Formix::Body box = boxOfClasses(c.classes);
    {
      KyDbOpenGuard<QorDbDispPropsMaterial> props(propsId, KyDbOpenMode::eForRead);
      ASSERT_TRUE(props);
      EXPECT_EQ(QorBodyHatcher::drawsOn(stream, box, *props), c.draws);
    }
    outlines.clear();
    hatch(stream, box, [](QorWatchedHatcher&) {});
    EXPECT_EQ(!stream.hatches.empty() || !outlines.empty(), c.draws);
  }
}

// The hatcher keeps a record of each cylinder of the body while it runs, and
// puts the body back where it was however the pattern's space lies.
TEST_F(QorBodyHatcherTest, CylindersAreRecordedAndTheBodyPutBack)
{
  change([](QorDbDispPropsMaterial& props) { props.setFaceMask(8); });
  const KyGeMatrix3d turned =
      KyGeMatrix3d::rotation(std::numbers::pi / 2, KyGeVector3d::kXAxis, KyGePoint3d(1, 2, 3)) *
      KyGeMatrix3d::translation(KyGeVector3d(4, 0, 0));
  for (bool oriented : {false, true}) {
    SCOPED_TRACE(oriented ? "oriented" : "in the world");
    change(
        [&](QorDbDispPropsMaterial& props) { props.hatchComponent(1)->setOrientation(oriented); });
    Formix::Body body = Formix::Body::cylinder(
        Formix::Line3d(Formix::Point3d(1, 1, 0), Formix::Vector3d(0, 0, 2)), 0.5, 12);
    classify(body);
    const Formix::Body before = body.copy();
    // An alignment names the cylinder as the object has it.
    QorDbGeo object;
    auto alignment = std::make_unique<QorOverrideHatchAlignment>();
    alignment->setDispRepId(repId);
    alignment->setMaterialDefId(qorStandardMaterialDefId(&db));
    alignment->setCylindrical(8, KyGePoint3d(), KyGePoint3d(1, 1, 0), KyGeVector3d::kZAxis, 0.5);
    alignment->setOffsetX(0.25);
    ASSERT_EQ(object.addOverride(std::move(alignment)), Kymo::eOk);
    QorHatchedFaces stream(&db);
    stream.pushObject(&object);
    ASSERT_EQ(stream.pushModelTransform(turned), Kymo::eOk);
    hatch(stream, body, [](QorWatchedHatcher&) {});
    ASSERT_TRUE(hatcher.seen.has_value());
    const QorBodyMapper::Cylinder& cylinder = *hatcher.seen;
    EXPECT_NEAR(cylinder.unrolled, 12 * 2 * 0.5 * std::sin(std::numbers::pi / 12), 1e-12);
    EXPECT_DOUBLE_EQ(cylinder.circle.radius(), 0.5);
    // Upright in the object, it is not turned though the view shows it lying.
    EXPECT_DOUBLE_EQ(cylinder.angle, 0.0);
    EXPECT_DOUBLE_EQ(cylinder.offsetX, 0.25);
    // Where the axis meets the plane through the origin normal to it.
    const KyGeVector3d axis = cylinder.circle.normal();
    EXPECT_NEAR(cylinder.axisAtOrigin.asVector().dotProduct(axis), 0.0, 1e-9);
    EXPECT_TRUE(axis.crossProduct(cylinder.circle.center() - cylinder.axisAtOrigin).isZeroLength());
    EXPECT_EQ(stream.hatches.size(), 12u);
    EXPECT_EQ(hatcher.cylinderOf(hatcher.seenSurface), nullptr) << "a reset forgets the cylinders";
    hatcher.seen.reset();
    const Formix::Face* was = before.faceList();
    for (const Formix::Face* f = body.faceList(); f;
         f = f->next() == body.faceList() ? nullptr : f->next()) {
      const auto& p = f->edgeLoop()->point();
      const auto& q = was->edgeLoop()->point();
      EXPECT_NEAR(p.x, q.x, 1e-9);
      EXPECT_NEAR(p.y, q.y, 1e-9);
      EXPECT_NEAR(p.z, q.z, 1e-9);
      was = was->next();
    }
  }
}

// A cylinder is recorded wherever its surface stands in the body's list, after
// round surfaces of other kinds too.
TEST_F(QorBodyHatcherTest, ACylinderAfterAConeIsRecorded)
{
  change([](QorDbDispPropsMaterial& props) { props.setFaceMask(8); });
  Formix::Body body = Formix::Body::glue(
      {Formix::Body::cone(Formix::Line3d(Formix::Point3d(5, 0, 0), Formix::Vector3d(0, 0, 2)), 1.0,
                          0.5, 12),
       Formix::Body::cylinder(Formix::Line3d(Formix::Point3d(0, 0, 0), Formix::Vector3d(0, 0, 2)),
                              0.5, 12)});
  classify(body);
  ASSERT_EQ(dynamic_cast<const Formix::CylinderSurface*>(body.surfaceList()), nullptr)
      << "the cone's surface comes first";
  QorHatchedFaces stream(&db);
  hatch(stream, body, [](QorWatchedHatcher&) {});
  ASSERT_TRUE(hatcher.seen.has_value());
  EXPECT_DOUBLE_EQ(hatcher.seen->circle.radius(), 0.5);
}

// Cylinder facets a cut made unroll in the cut-face hatch's own space when
// it and the surface hatch are oriented apart: in the object's space, heights
// count from the object's origin; in the world's, from the world's.
TEST_F(QorBodyMapperTest, CutFacetsUnrollInTheCutHatchsSpace)
{
  const KyGeVector3d moved(2, 0, 0.5);
  change([](QorDbDispPropsMaterial& props) { props.setFaceMask(0); });
  for (bool cutOriented : {false, true}) {
    SCOPED_TRACE(cutOriented ? "the cut hatch oriented" : "the surface hatch oriented");
    change([&](QorDbDispPropsMaterial& props) {
      props.hatchComponent(1)->setOrientation(!cutOriented);
      props.hatchComponent(0)->setOrientation(cutOriented);
    });
    Formix::Body body = cylinderAlong(Formix::Vector3d(0, 0, 3));
    const Formix::Face* first = body.faceList();
    for (Formix::Face* f = body.faceList(); f; f = f->next() == first ? nullptr : f->next())
      f->setAttrib(f->surface() ? 64 : 0);
    QorHatchedFaces stream(&db);
    ASSERT_EQ(stream.pushModelTransform(KyGeMatrix3d::translation(moved)), Kymo::eOk);
    draw(stream, body);
    stream.popModelTransform();
    ASSERT_EQ(stream.hatches.size(), 24u);
    PatternPoints points;
    for (const auto& hatch : stream.hatches) {
      EXPECT_EQ(hatch.tag, QorBodyMapper::kCutClass);
      for (const auto& p : hatch.loops[0].vertices) {
        const KyGePoint3d at = placed(hatch, p);
        points.emplace_back(at - moved, p);
        EXPECT_NEAR(p.y, cutOriented ? at.z - moved.z : at.z, 1e-9);
      }
    }
    expectPatternRunsOn(points, kUnrolled);
  }
}

// A hatch too dense to draw is left out; its face still counts as mapped.
TEST_F(QorBodyHatcherTest, AHatchTooDenseIsLeftOutItsFaceMapped)
{
  change([](QorDbDispPropsMaterial& props) {
    props.setFaceMask(1);
    props.hatchComponent(1)->setSpacing(1e-6);
  });
  Formix::Body box = Formix::Body::box(Formix::Point3d(0, 0, 0), Formix::Vector3d(1, 1, 1));
  classify(box);
  QorHatchedFaces stream(&db);
  hatch(stream, box, [](QorWatchedHatcher& h) {
    ASSERT_EQ(h.facesOfClass(1).size(), 1u);
    const auto& unmapped = h.unmappedFaces();
    EXPECT_EQ(unmapped.size(), 5u);
    EXPECT_EQ(std::find(unmapped.begin(), unmapped.end(), h.facesOfClass(1)[0]), unmapped.end());
  });
  EXPECT_TRUE(stream.hatches.empty());
}

/// A hatch alignment of the view and the standard material, made by the edit.
std::unique_ptr<QorOverrideHatchAlignment>
alignmentOf(KyDbDatabase& db, KyDbObjectId view,
            const std::function<void(QorOverrideHatchAlignment&)>& edit)
{
  auto alignment = std::make_unique<QorOverrideHatchAlignment>();
  alignment->setDispRepId(view);
  alignment->setMaterialDefId(qorStandardMaterialDefId(&db));
  edit(*alignment);
  return alignment;
}

// Plane alignments name a face where the object has it, and faces turned
// from the viewer are culled as the viewer sees them, whichever space the
// pattern is laid in.
TEST_F(QorBodyMapperTest, FacesAreNamedWhereTheObjectHasThemAndCulledAsSeen)
{
  const KyGeMatrix3d upsideDown =
      KyGeMatrix3d::translation(KyGeVector3d(0.5, 0, 5)) *
      KyGeMatrix3d::rotation(std::numbers::pi, KyGeVector3d::kXAxis, KyGePoint3d(0, 0, 0.5));
  struct Case {
    const char* name;
    bool culls, topLeftOut;
    std::size_t hatches;
  };
  const Case cases[] = {{"the top left out", false, true, 0},
                        {"the top turned from the viewer", true, false, 0},
                        {"the top seen", false, false, 1}};
  Formix::Body box = Formix::Body::box(Formix::Point3d(0, 0, 0), Formix::Vector3d(2, 2, 1));
  classify(box);
  for (bool oriented : {false, true}) {
    change([&](QorDbDispPropsMaterial& props) {
      props.setFaceMask(1);
      props.hatchComponent(1)->setOrientation(oriented);
    });
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (oriented ? ", oriented" : ", in the world"));
      QorDbGeo object;
      if (c.topLeftOut) {
        ASSERT_EQ(object.addOverride(alignmentOf(db, repId,
                                                 [](QorOverrideHatchAlignment& a) {
                                                   a.setPlanar(1, KyGePoint3d(0, 0, 1),
                                                               KyGeVector3d::kZAxis);
                                                   a.setExcluded(true);
                                                 })),
                  Kymo::eOk);
      }
      QorHatchedFaces stream(&db);
      stream.culls = c.culls;
      stream.pushViewDirection(KyGeVector3d::kZAxis);
      stream.pushObject(&object);
      ASSERT_EQ(stream.pushModelTransform(upsideDown), Kymo::eOk);
      draw(stream, box);
      EXPECT_EQ(stream.hatches.size(), c.hatches);
    }
  }
}

// A cylinder's pattern starts at the surface hatch's offsets less the UCS
// origin, as a flat face's does.
TEST_F(QorBodyMapperTest, CylinderPatternsStartAtTheOffsetsLessTheUcsOrigin)
{
  change([](QorDbDispPropsMaterial& props) { props.setFaceMask(8); });
  const Formix::Body cylinder = cylinderAlong(Formix::Vector3d(0, 0, 3));
  QorHatchedFaces plain(&db);
  draw(plain, cylinder);
  struct Case {
    const char* name;
    KyGePoint3d ucsOrigin;
    double x, y;
  };
  const Case cases[] = {
      {"the hatch's offsets", KyGePoint3d(), 0.2, 0.3},
      {"less the origin of a front UCS", KyGePoint3d(0.5, 0.7, 0.25), -0.3, 0.05}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(db.setUcs(c.ucsOrigin, KyGeVector3d::kXAxis, KyGeVector3d::kZAxis), Kymo::eOk);
    change([](QorDbDispPropsMaterial& props) {
      props.hatchComponent(1)->setOffsetX(0.2);
      props.hatchComponent(1)->setOffsetY(0.3);
    });
    QorHatchedFaces stream(&db);
    draw(stream, cylinder);
    ASSERT_EQ(stream.hatches.size(), plain.hatches.size());
    for (std::size_t i = 0; i < plain.hatches.size(); ++i) {
      const auto& moved = stream.hatches[i].loops[0].vertices;
      const auto& was = plain.hatches[i].loops[0].vertices;
      ASSERT_EQ(moved.size(), was.size());
      for (std::size_t k = 0; k < moved.size(); ++k) {
        EXPECT_NEAR(moved[k].x, was[k].x - c.x, 1e-9);
        EXPECT_NEAR(moved[k].y, was[k].y - c.y, 1e-9);
      }
    }
  }
}

// A surface hatch whose pattern can't be set hatches nothing; a cut-face
// hatch whose pattern can't be set hatches its faces all the same.
TEST_F(QorBodyMapperTest, APatternThatCantBeSetStopsOnlyTheSurfaceHatch)
{
  struct Case {
    const char* name;
    int broken;
    std::size_t faceHatches, cutHatches;
  };
  const Case cases[] = {{"the surface hatch's", 1, 0, 2}, {"the cut-face hatch's", 0, 4, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    change([&](QorDbDispPropsMaterial& props) {
      props.setFaceMask(4);
      for (int h : {0, 1}) {
        props.hatchComponent(h)->setPatternType(h == c.broken ? QorDispCompHatch::kPredefined
                                                              : QorDispCompHatch::kUserDefined);
        props.hatchComponent(h)->setPatternName("");
      }
    });
    QorHatchedFaces stream(&db);
    cutTo0And1(stream, true);
    draw(stream, tallBox());
    const auto cuts = cutHatchCount(stream);
    EXPECT_EQ(stream.hatches.size() - std::size_t(cuts), c.faceHatches);
    EXPECT_EQ(std::size_t(cuts), c.cutHatches);
  }
}

// Faces the hatcher refuses, by an alignment of their cylinder, their class
// or their plane, are left unmapped with the faces of no named class.
TEST_F(QorBodyHatcherTest, RefusedFacesAreLeftUnmapped)
{
  using Edit = std::function<void(QorOverrideHatchAlignment&)>;
  struct Case {
    const char* name;
    Edit edit;
    std::size_t unmapped, hatches;
  };
  const Case cases[] = {
      {"nothing left out", nullptr, 1, 25},
      {"the cylinder left out",
       [](QorOverrideHatchAlignment& a) {
         a.setCylindrical(8, KyGePoint3d(), KyGePoint3d(0, 0, 0), KyGeVector3d::kZAxis, 1.0);
         a.setExcluded(true);
       },
       25, 1},
      {"its facets' class left out",
       [](QorOverrideHatchAlignment& a) {
         a.setByFaceKind(true);
         a.setFaceKind(8);
         a.setExcluded(true);
       },
       25, 1},
      {"the top's plane left out",
       [](QorOverrideHatchAlignment& a) {
         a.setPlanar(1, KyGePoint3d(0, 0, 3), KyGeVector3d::kZAxis);
         a.setExcluded(true);
       },
       2, 24},
  };
  change([](QorDbDispPropsMaterial& props) { props.setFaceMask(1 | 8); });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QorDbGeo object;
    if (c.edit) {
      ASSERT_EQ(object.addOverride(alignmentOf(db, repId, c.edit)), Kymo::eOk);
    }
    QorHatchedFaces stream(&db);
    stream.pushObject(&object);
    Formix::Body body = cylinderAlong(Formix::Vector3d(0, 0, 3));
    hatch(stream, body,
          [&](QorWatchedHatcher& h) { EXPECT_EQ(h.unmappedFaces().size(), c.unmapped); });
    EXPECT_EQ(stream.hatches.size(), c.hatches);
  }
}

// An alignment naming a cylinder applies to one cylinder only, though two lie alike.
TEST_F(QorBodyMapperTest, ACylinderAlignmentNamesOneCylinder)
{
  change([](QorDbDispPropsMaterial& props) { props.setFaceMask(8); });
  QorDbGeo object;
  ASSERT_EQ(object.addOverride(alignmentOf(db, repId,
                                           [](QorOverrideHatchAlignment& a) {
                                             a.setCylindrical(8, KyGePoint3d(),
                                                              KyGePoint3d(0, 0, 0),
                                                              KyGeVector3d::kZAxis, 1.0);
                                             a.setExcluded(true);
                                           })),
            Kymo::eOk);
  const Formix::Body two = Formix::Body::glue(
      {cylinderAlong(Formix::Vector3d(0, 0, 1)), cylinderAlong(Formix::Vector3d(0, 0, 3))});
  ASSERT_EQ(two.surfaceCount(), 2);
  QorHatchedFaces stream(&db);
  stream.pushObject(&object);
  draw(stream, two);
  EXPECT_EQ(stream.hatches.size(), 24u);
}

} // namespace
