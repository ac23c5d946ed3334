// QorBodyMapperTest.cpp - a material's hatches laid on a body's faces by face
// class, running on across the facets of cylinders, and faces rendered with
// the material's render material placed by the traits' mapper.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <numbers>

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
      if (c.mode == 1 || std::find(top.begin(), top.end(), &p) == top.end())
        EXPECT_EQ(p.traits.material, c.mode == 1 ? brick : KyDbObjectId());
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
      if (c.body == &box && z.isEqualTo(KyGeVector3d::kZAxis))
        EXPECT_NEAR(origin.asVector().dotProduct(x), c.topShift, 1e-9);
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
      if (p->kind == KyGiPrimitiveKind::kShell)
        EXPECT_EQ(p->traits.material, plaster) << z;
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
