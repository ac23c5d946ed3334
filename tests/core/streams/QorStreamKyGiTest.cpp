// QorStreamKyGiTest.cpp - the stream to the host: traits sent once per
// change, primitives handed over whole, a drawing drawn into the host's
// recorder, blocks that contain themselves, adapters and shapes.
#include <gtest/gtest.h>

#include <map>
#include <numbers>
#include <string>
#include <vector>

#include "FormixBody.h"
#include "KyDbBlockReference.h"
#include "KyDbCircle.h"
#include "KyDbLine.h"
#include "KyDbPolyline.h"
#include "KyDbText.h"
#include "KyGeCircArc3d.h"
#include "KyGiRecorder.h"
#include "KyRxClass.h"
#include "KyRxDictionary.h"
#include "KyRxHost.h"
#include "OrvDrawableTraits.h"
#include "QorAppEditorServices.h"
#include "QorDrawShape.h"
#include "QorGiAdapters.h"
#include "QorStreamKyGi.h"
#include "QorStreamSaveAsProxy.h"
#include "QorStreamTestDrawing.h"

namespace {

/// The recorder's world draw, with every trait sent counted by name and a
/// deviation that can be set.
template <class Base> class QorCountingTraitsOn : public Base {
public:
  explicit QorCountingTraitsOn(KyGiSubEntityTraits& host) : mHost(host) {}
  void setColor(std::uint16_t index) override
  {
    count("color");
    mHost.setColor(index);
  }
  void setTrueColor(const KyCmEntityColor& c) override
  {
    count("trueColor");
    mHost.setTrueColor(c);
  }
  void setLayer(KyDbObjectId id) override
  {
    count("layer");
    mHost.setLayer(id);
  }
  void setLineType(KyDbObjectId id) override
  {
    count("linetype");
    mHost.setLineType(id);
  }
  void setSelectionMarker(std::intptr_t m) override
  {
    count("marker");
    mHost.setSelectionMarker(m);
  }
  void setFillType(KyGiFillType f) override
  {
    count("fill");
    mHost.setFillType(f);
  }
  void setLineWeight(KyDb::LineWeight w) override
  {
    count("lineWeight");
    mHost.setLineWeight(w);
  }
  void setLineTypeScale(double s) override
  {
    count("scale");
    mHost.setLineTypeScale(s);
  }
  void setThickness(double t) override
  {
    count("thickness");
    mHost.setThickness(t);
  }
  void setPlotStyleName(KyDb::PlotStyleNameType t, KyDbObjectId id) override
  {
    count("plotStyle");
    mHost.setPlotStyleName(t, id);
  }
  std::uint16_t color() const override { return mHost.color(); }
  KyCmEntityColor trueColor() const override { return mHost.trueColor(); }
  KyDbObjectId layerId() const override { return mHost.layerId(); }
  KyDbObjectId lineTypeId() const override { return mHost.lineTypeId(); }
  KyGiFillType fillType() const override { return mHost.fillType(); }
  KyDb::LineWeight lineWeight() const override { return mHost.lineWeight(); }
  double lineTypeScale() const override { return mHost.lineTypeScale(); }
  double thickness() const override { return mHost.thickness(); }
  KyDb::PlotStyleNameType getPlotStyleNameId(KyDbObjectId& id) const override
  {
    return mHost.getPlotStyleNameId(id);
  }

  std::map<std::string, int> sent;

private:
  int count(const std::string& name) { return ++sent[name]; }
  KyGiSubEntityTraits& mHost;
};
using QorCountingTraits = QorCountingTraitsOn<KyGiSubEntityTraits>;

/// The visualisation host's traits, keeping what the stream tells them.
class QorRenderTraits : public QorCountingTraitsOn<OrvDrawableTraits> {
public:
  using QorCountingTraitsOn::QorCountingTraitsOn;
  void setOwnerName(const char* name, const char* value) override
  {
    told.push_back(std::string("owner ") + name + "=" + value);
  }
  void setBlockName(const char* name, const char* value) override
  {
    told.push_back(std::string("block ") + name + "=" + value);
  }
  void setDrawingMaterialBody(bool on) override { told.push_back(on ? "body on" : "body off"); }
  std::vector<std::string> told;
};

class QorCountingWorldDraw : public KyGiWorldDraw {
public:
  explicit QorCountingWorldDraw(KyGiRecorder& recorder)
      : mHost(recorder.worldDraw()), traits(mHost.subEntityTraits())
  {
  }
  KyGiRegenType regenType() const override { return mHost.regenType(); }
  bool regenAbort() const override { return false; }
  KyGiSubEntityTraits& subEntityTraits() const override
  {
    return otherTraits ? *otherTraits : traits;
  }
  KyGiGeometry* rawGeometry() const override { return mHost.rawGeometry(); }
  bool isDragging() const override { return false; }
  double deviation(KyGiDeviationType type, const KyGePoint3d& p) const override
  {
    return hostDeviation ? mHost.deviation(type, p) : fixedDeviation;
  }
  std::uint32_t numberOfIsolines() const override { return mHost.numberOfIsolines(); }
  KyGiContext* context() override { return mHost.context(); }
  KyGiWorldGeometry& geometry() const override { return mHost.geometry(); }

  bool hostDeviation = true;
  double fixedDeviation = 0.0;
  KyGiSubEntityTraits* otherTraits = nullptr;

private:
  KyGiWorldDraw& mHost;

public:
  mutable QorCountingTraits traits;
};

/// Editor services that show bodies in every window as the test says.
class QorWindowModes : public QorAppEditorServices {
public:
  KYRX_DECLARE_MEMBERS(QorWindowModes)
  int displayModeFor(int window, int regenType) override
  {
    asked = {window, regenType};
    return mode;
  }
  int mode = 1;
  std::pair<int, int> asked{-1, -1};
};

} // namespace

KYRX_DEFINE_MEMBERS(QorWindowModes, QorAppEditorServices, 0, nullptr)

namespace {

class QorStreamKyGiTest : public ::testing::Test {
protected:
  QorStreamTestDrawing drawing;
  KyDbDatabase& db = drawing.db;
  KyGiRecorder recorder{&db};
  QorCountingWorldDraw worldDraw{recorder};

  /// Draws the entity through a stream around the recorder's world draw.
  KyGiDisplayList drawn(KyDbObjectId id)
  {
    KyDbOpenGuard<KyDbEntity> entity(id, KyDbOpenMode::eForRead);
    EXPECT_TRUE(entity);
    recorder.begin(id);
    QorStreamKyGi stream(&db, &recorder.worldDraw());
    stream.drawEntity(entity.get(), true);
    return recorder.end();
  }
  KyDbObjectId add(std::unique_ptr<KyDbEntity> entity)
  {
    entity->setDatabaseDefaults(&db);
    return drawing.append(db.modelSpaceId(), std::move(entity));
  }
  static KyCmEntityColor indexColor(std::uint16_t index)
  {
    KyCmColor color;
    color.setColorIndex(index);
    return color.entityColor();
  }
};

TEST_F(QorStreamKyGiTest, TraitsAreSentOncePerChange)
{
  recorder.begin();
  QorStreamKyGi stream(&db, &worldDraw);
  const KyGePoint3d a(0, 0, 0), b(1, 0, 0);
  stream.line3d(a, b);
  stream.line3d(a, b);
  auto& sent = worldDraw.traits.sent;
  EXPECT_EQ(sent["layer"], 1);
  EXPECT_EQ(sent["linetype"], 1);
  EXPECT_EQ(sent["plotStyle"], 2); // (by block, null) before the layer, then the style
  EXPECT_EQ(sent["fill"], 0);      // the fill type the traits had
  EXPECT_EQ(sent["thickness"], 2); // thickness goes every time

  stream.pushLinetypeScale(2.0);
  stream.line3d(a, b);
  EXPECT_EQ(sent["layer"], 2);
  EXPECT_EQ(sent["lineWeight"], 2);
  EXPECT_EQ(sent["fill"], 0);
  stream.pushFillType(kKyGiFillAlways);
  stream.line3d(a, b);
  EXPECT_EQ(sent["fill"], 1);
  const KyGiDisplayList list = recorder.end();
  ASSERT_EQ(list.primitives.size(), 4u);
  EXPECT_EQ(list.primitives[2].traits.linetypeScale, 2.0);
  EXPECT_EQ(list.primitives[3].traits.fill, kKyGiFillAlways);
}

TEST_F(QorStreamKyGiTest, ByBlockColourReachesTheHostAsIndex7AndIsCachedAsByBlock)
{
  recorder.begin();
  QorStreamKyGi stream(&db, &worldDraw);
  stream.setResolveByBlock(false);
  stream.pushColorIndex(0);
  stream.line3d(KyGePoint3d(0, 0, 0), KyGePoint3d(1, 0, 0));
  EXPECT_EQ(worldDraw.traits.sent["color"], 1);
  EXPECT_EQ(worldDraw.traits.sent["trueColor"], 0);
  stream.pushColorIndex(0);
  stream.line3d(KyGePoint3d(0, 0, 0), KyGePoint3d(1, 0, 0));
  EXPECT_EQ(worldDraw.traits.sent["color"], 1); // nothing changed
  const KyGiDisplayList list = recorder.end();
  EXPECT_EQ(list.primitives.back().traits.color.value(), indexColor(7).value());
}

TEST_F(QorStreamKyGiTest, DrawingForAPlotNeverSetsTheLayer)
{
  recorder.begin();
  QorStreamKyGi stream(&db, &worldDraw);
  stream.setResolveByLayerColors(true);
  stream.pushLayer(drawing.l1);
  stream.line3d(KyGePoint3d(0, 0, 0), KyGePoint3d(1, 0, 0));
  EXPECT_EQ(worldDraw.traits.sent["layer"], 0);
  EXPECT_EQ(worldDraw.traits.sent["plotStyle"], 1);
  recorder.end();
}

TEST_F(QorStreamKyGiTest, PrimitivesReachTheHostWhole)
{
  recorder.begin();
  QorStreamKyGi stream(&db, &recorder.worldDraw());
  const KyGePoint3d p[3] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}};
  stream.polylinePrimitive(p, 3, true, kQorPointsArea, nullptr);
  stream.polylinePrimitive(p, 1, true, 0, nullptr);
  stream.linePrimitive(p[1], p[1]);
  stream.circle(KyGePoint3d(0, 0, 0), 2.0, KyGeVector3d::kZAxis);
  stream.circularArc(KyGePoint3d(0, 0, 0), 2.0, KyGeVector3d::kZAxis, KyGeVector3d::kYAxis,
                     std::numbers::pi / 2, kKyGiArcSimple);
  const std::uint8_t flags[3] = {1, 0, 1};
  stream.polygonWithEdges(p, flags, 3);
  const KyGiDisplayList list = recorder.end();
  ASSERT_EQ(list.primitives.size(), 6u);
  EXPECT_EQ(list.primitives[0].kind, KyGiPrimitiveKind::kPolygon);
  EXPECT_EQ(list.primitives[1].kind, KyGiPrimitiveKind::kPolyline);
  EXPECT_EQ(list.primitives[2].points.size(), 1u);
  EXPECT_EQ(list.primitives[3].kind, KyGiPrimitiveKind::kCircle);
  ASSERT_EQ(list.primitives[4].kind, KyGiPrimitiveKind::kArc);
  EXPECT_TRUE(list.primitives[4].direction.isEqualTo(KyGeVector3d::kYAxis));
  EXPECT_NEAR(list.primitives[4].sweep, std::numbers::pi / 2, 1e-12);
  EXPECT_EQ(list.primitives[5].kind, KyGiPrimitiveKind::kShell);
  EXPECT_EQ(list.primitives[5].faceList, (std::vector<std::int32_t>{3, 0, 1, 2}));
  EXPECT_EQ(list.primitives[5].edgeVisibility, (std::vector<std::uint8_t>{1, 0, 1}));
}

TEST_F(QorStreamKyGiTest, ConstructionLinesAndRaysReachTheHostAsTheyAreGiven)
{
  recorder.begin();
  QorStreamKyGi stream(&db, &recorder.worldDraw());
  stream.xline(KyGePoint3d(0, 1, 0), KyGePoint3d(2, 1, 0));
  stream.ray(KyGePoint3d(3, 0, 0), KyGePoint3d(3, 4, 0));
  const KyGiDisplayList list = recorder.end();
  ASSERT_EQ(list.primitives.size(), 2u);
  EXPECT_EQ(list.primitives[0].kind, KyGiPrimitiveKind::kXline);
  EXPECT_EQ(list.primitives[0].points,
            (std::vector<KyGePoint3d>{KyGePoint3d(0, 1, 0), KyGePoint3d(2, 1, 0)}));
  EXPECT_EQ(list.primitives[1].kind, KyGiPrimitiveKind::kRay);
  EXPECT_EQ(list.primitives[1].points,
            (std::vector<KyGePoint3d>{KyGePoint3d(3, 0, 0), KyGePoint3d(3, 4, 0)}));
}

TEST_F(QorStreamKyGiTest, ProxyGraphicsTakeClosedListsAsPolygonsAndPolylinesApart)
{
  KyGiRecorder proxy(&db, kKyGiSaveWorldDrawForProxy);
  proxy.begin();
  QorStreamSaveAsProxy stream(&db, &proxy.worldDraw(), 1);
  const KyGePoint3d p[3] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}};
  stream.polyline3d(p, 3, true, kQorPointsPlain, nullptr);
  stream.polyline3d(p, 2, true, kQorPointsPlain, nullptr);
  stream.polyline3d(p, 3, false, kQorPointsPlain, nullptr);
  stream.polyline3d(p, 1, true, kQorPointsPlain, nullptr);
  KyDbPolyline bent;
  bent.addVertexAt(0, KyGePoint2d(0, 0));
  bent.addVertexAt(1, KyGePoint2d(2, 0), 1.0);
  bent.addVertexAt(2, KyGePoint2d(4, 0));
  stream.pline(bent);
  const KyGiDisplayList list = proxy.end();
  std::vector<KyGiPrimitiveKind> made;
  for (const auto& primitive : list.primitives)
    made.push_back(primitive.kind);
  using K = KyGiPrimitiveKind;
  EXPECT_EQ(made, (std::vector<K>{K::kPolygon, K::kPolygon, K::kPolyline, K::kPolyline,
                                  K::kPolyline, K::kArc}));
  ASSERT_EQ(list.primitives.size(), 6u);
  EXPECT_EQ(list.primitives[1].points.size(), 2u) << "two points closed are a polygon too";
  EXPECT_EQ(list.primitives[3].points.size(), 1u);
}

// Proxy graphics keep layer, linetype, colour index and fill type only: a
// change of any attribute sends the first three again, the fill type when it
// changed, and nothing else ever.
TEST_F(QorStreamKyGiTest, ProxyGraphicsSendOnlyThePlainTraitsAndOnlyOnAChange)
{
  KyGiRecorder proxy(&db, kKyGiSaveWorldDrawForProxy);
  QorCountingWorldDraw counting(proxy);
  proxy.begin();
  QorStreamSaveAsProxy stream(&db, &counting, 1);
  const KyGePoint3d a(0, 0, 0), b(1, 0, 0);
  auto& sent = counting.traits.sent;
  stream.line3d(a, b);
  stream.line3d(a, b);
  using Sent = std::map<std::string, int>;
  EXPECT_EQ(sent, (Sent{{"layer", 1}, {"linetype", 1}, {"color", 1}}));
  stream.pushLineWeight(50);
  stream.line3d(a, b);
  EXPECT_EQ(sent, (Sent{{"layer", 2}, {"linetype", 2}, {"color", 2}}));
  stream.pushFillType(kKyGiFillAlways);
  stream.pushLinetypeScale(3.0);
  stream.line3d(a, b);
  EXPECT_EQ(sent, (Sent{{"layer", 3}, {"linetype", 3}, {"color", 3}, {"fill", 1}}));
  KyCmColor rgb;
  ASSERT_EQ(rgb.setRGB(10, 200, 30), Kymo::eOk);
  stream.pushColor(rgb);
  stream.line3d(a, b);
  EXPECT_EQ(sent["color"], 4) << "as an index";
  EXPECT_EQ(sent.count("trueColor"), 0u);
  EXPECT_EQ(sent["fill"], 1);
  proxy.end();
}

TEST_F(QorStreamKyGiTest, ProxyGraphicsDrawEveryLayerAndNeitherSilhouettesNorMaterials)
{
  db.setDispSilh(true);
  KyGiRecorder proxy(&db, kKyGiSaveWorldDrawForProxy);
  proxy.begin();
  QorStreamSaveAsProxy stream(&db, &proxy.worldDraw(), 2);
  EXPECT_FALSE(stream.skipFrozenLayers());
  EXPECT_FALSE(stream.skipOffLayers());
  EXPECT_FALSE(stream.silhouetteMode());
  EXPECT_FALSE(stream.handlesThickness());
  EXPECT_FALSE(stream.usesRenderMaterials());
  // Every edge of a faceted cylinder, though the drawing shows silhouettes.
  stream.body(Formix::Body::cylinder(
                  Formix::Line3d(Formix::Point3d(0, 0, 0), Formix::Vector3d(0, 0, 2)), 1.0, 8),
              nullptr);
  EXPECT_EQ(proxy.end().primitives.size(), 24u);
}

// An area, or an outline filled always, is a face of the host, which
// shaded views fill; another closed outline stays a line, closed by its
// first point again.
TEST_F(QorStreamKyGiTest, ClosedOutlinesReachTheHostAsLinesAndAreasAsFaces)
{
  recorder.begin();
  QorStreamKyGi stream(&db, &recorder.worldDraw());
  const KyGePoint3d p[3] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}};
  stream.polylinePrimitive(p, 3, true, kQorPointsPlain, nullptr);
  stream.polylinePrimitive(p, 3, true, kQorPointsArea, nullptr);
  stream.polylinePrimitive(p, 3, false, kQorPointsArea, nullptr);
  stream.pushFillType(kKyGiFillAlways);
  stream.polylinePrimitive(p, 3, true, kQorPointsPlain, nullptr);
  stream.popFillType();
  stream.pushFillType(kKyGiFillNever);
  stream.polylinePrimitive(p, 3, true, kQorPointsPlain, nullptr);
  stream.popFillType();
  const KyGiDisplayList list = recorder.end();
  ASSERT_EQ(list.primitives.size(), 5u);
  EXPECT_EQ(list.primitives[3].kind, KyGiPrimitiveKind::kPolygon);
  EXPECT_EQ(list.primitives[4].kind, KyGiPrimitiveKind::kPolyline);
  EXPECT_EQ(list.primitives[0].kind, KyGiPrimitiveKind::kPolyline);
  ASSERT_EQ(list.primitives[0].points.size(), 4u);
  EXPECT_TRUE(list.primitives[0].points[3].isEqualTo(p[0]));
  EXPECT_EQ(list.primitives[1].kind, KyGiPrimitiveKind::kPolygon);
  EXPECT_EQ(list.primitives[1].points.size(), 3u);
  EXPECT_EQ(list.primitives[2].kind, KyGiPrimitiveKind::kPolyline);
  EXPECT_EQ(list.primitives[2].points.size(), 3u);
}

TEST_F(QorStreamKyGiTest, ShellsTakeTheCurrentColourForByBlockFaces)
{
  recorder.begin();
  QorStreamKyGi stream(&db, &recorder.worldDraw());
  stream.pushColorIndex(5);
  const KyGePoint3d p[4] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
  const std::int32_t faces[8] = {3, 0, 1, 2, 3, 0, 2, 3};
  const std::int16_t byBlock[2] = {0, 3}, own[2] = {2, 3};
  for (const std::int16_t* colors : {byBlock, own}) {
    KyGiFaceData faceData;
    faceData.setColors(colors);
    stream.shell(4, p, 8, faces, nullptr, &faceData);
  }
  const KyGiDisplayList list = recorder.end();
  ASSERT_EQ(list.primitives.size(), 2u);
  EXPECT_EQ(list.primitives[0].faceColors, (std::vector<std::int16_t>{5, 3}));
  EXPECT_EQ(list.primitives[1].faceColors, (std::vector<std::int16_t>{2, 3}));
}

TEST_F(QorStreamKyGiTest, MeshesTakeTheCurrentColourAndClipBoundariesTheModelTransform)
{
  recorder.begin();
  QorStreamKyGi stream(&db, &recorder.worldDraw());
  stream.pushColorIndex(4);
  const KyGePoint3d p[6] = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {0, 1, 0}, {1, 1, 0}, {2, 1, 0}};
  const std::int16_t colors[2] = {0, 6};
  KyGiFaceData faces;
  faces.setColors(colors);
  stream.mesh(2, 3, p, nullptr, &faces);

  const KyGeMatrix3d model = KyGeMatrix3d::translation(KyGeVector3d(5, 0, 0));
  stream.pushModelTransform(model);
  KyGiClipBoundary boundary;
  boundary.points = {{0, 0}, {1, 0}, {1, 1}};
  boundary.xToClipSpace = KyGeMatrix3d::scaling(2.0);
  stream.pushClipBoundary(&boundary);
  stream.popClipBoundary();
  stream.popModelTransform();
  const KyGiDisplayList list = recorder.end();
  ASSERT_EQ(list.primitives.size(), 1u);
  EXPECT_EQ(list.primitives[0].faceColors, (std::vector<std::int16_t>{4, 6}));
  ASSERT_EQ(list.clips.size(), 1u);
  EXPECT_TRUE(
      list.clips[0].boundary.xToClipSpace.isEqualTo(KyGeMatrix3d::scaling(2.0) * model.inverse()));
  EXPECT_TRUE(list.clips[0].boundary.xInverseBlockRefXForm.isEqualTo(model.inverse()));
}

TEST_F(QorStreamKyGiTest, QueriesFallBackWithoutADrawContext)
{
  QorStreamKyGi lone;
  EXPECT_EQ(lone.numberOfIsolines(), 3u);
  EXPECT_EQ(lone.regenType(), 2);
  EXPECT_EQ(lone.deviation(kKyGiMaxDevForCircle, KyGePoint3d()), 0.5);
  lone.linePrimitive(KyGePoint3d(), KyGePoint3d(1, 0, 0)); // nothing to draw into: nothing

  worldDraw.hostDeviation = false;
  QorStreamKyGi stream(&db, &worldDraw);
  EXPECT_EQ(stream.deviation(kKyGiMaxDevForCircle, KyGePoint3d()), 0.5);
  EXPECT_EQ(stream.circleDeviation(KyGePoint3d()), 0.0); // passed on unchanged

  KyGiRecorder shaded(&db, kKyGiShadedDisplay);
  QorStreamKyGi viewport(&db, &shaded.viewportDraw());
  EXPECT_EQ(viewport.bodyDisplayMode(), 9);
  EXPECT_TRUE(viewport.usesRenderMaterials());
  KyGiRecorder hide(&db, kKyGiHideOrShadeCommand);
  viewport.setViewportDraw(&hide.viewportDraw());
  EXPECT_EQ(viewport.bodyDisplayMode(), 8);
  EXPECT_FALSE(viewport.usesRenderMaterials());
}

// The editor says how each window shows bodies; window 0 and no editor
// leave it to the regeneration type. One row a case.
TEST_F(QorStreamKyGiTest, EachWindowShowsBodiesAsItsEditorSays)
{
  static const bool registered = [] {
    QorWindowModes::rxInit();
    kyrxBuildClassHierarchy();
    return true;
  }();
  (void)registered;
  struct Case {
    std::int16_t window;
    KyGiRegenType regen;
    int editorMode;
    int mode;
    bool shaded;
  };
  const Case cases[] = {
      {2, kKyGiStandardDisplay, 1, 1, false},    {2, kKyGiHideOrShadeCommand, 1, 8, false},
      {2, kKyGiShadedDisplay, 5, 5, true},       {2, kKyGiStandardDisplay, 9, 9, true},
      {2, kKyGiShadedDisplay, 3, 3, false},      {0, kKyGiShadedDisplay, 5, 9, true},
      {0, kKyGiHideOrShadeCommand, 5, 8, false},
  };
  auto* editor = new QorWindowModes;
  kyrxServiceDictionary()->atPut(qorEditorServicesName(), editor);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "window " << c.window << " regen " << int(c.regen));
    editor->mode = c.editorMode;
    editor->asked = {-1, -1};
    KyGiRecorder view(&db, c.regen);
    KyGiViewParams params;
    params.windowId = c.window;
    view.setView(params);
    QorStreamKyGi stream(&db, &view.viewportDraw());
    EXPECT_EQ(stream.bodyDisplayMode(), c.mode);
    EXPECT_EQ(stream.usesRenderMaterials(), c.shaded);
    if (c.window != 0)
      EXPECT_EQ(editor->asked, (std::pair<int, int>{c.window, int(c.regen)}));
  }
  delete kyrxServiceDictionary()->remove(qorEditorServicesName());
}

// A drawing of a line, an arc, a wide and thick polyline, a text and a
// block with an attribute, whose by-block line takes the reference's colour.
TEST_F(QorStreamKyGiTest, ADrawingDrawsThroughTheStreamIntoTheRecorder)
{
  auto line = std::make_unique<KyDbLine>(KyGePoint3d(0, 0, 0), KyGePoint3d(4, 0, 0));
  const KyDbObjectId lineId = add(std::move(line));
  {
    KyDbOpenGuard<KyDbEntity> entity(lineId, KyDbOpenMode::eForWrite);
    entity->setLayer(drawing.l1);
  }
  const KyDbObjectId arcId = add(std::make_unique<KyDbArc>(
      KyGePoint3d(0, 0, 0), KyGeVector3d::kZAxis, 2.0, 0.0, std::numbers::pi / 2));
  auto polyline = std::make_unique<KyDbPolyline>();
  polyline->addVertexAt(0, KyGePoint2d(0, 0), 0.0, 0.5, 0.5);
  polyline->addVertexAt(1, KyGePoint2d(3, 0), 0.0, 0.5, 0.5);
  polyline->setThickness(1.5);
  const KyDbObjectId polylineId = add(std::move(polyline));
  auto text = std::make_unique<KyDbText>();
  text->setPosition(KyGePoint3d(0, 5, 0));
  text->setTextString("Qor");
  text->setHeight(1.0);
  const KyDbObjectId textId = add(std::move(text));

  const KyDbObjectId blockId = drawing.addBlock("B");
  auto inner = std::make_unique<KyDbLine>(KyGePoint3d(0, 0, 0), KyGePoint3d(1, 1, 0));
  inner->setDatabaseDefaults(&db);
  const KyDbObjectId innerId = drawing.append(blockId, std::move(inner));
  {
    KyDbOpenGuard<KyDbEntity> entity(innerId, KyDbOpenMode::eForWrite);
    entity->setColorIndex(0);
  }
  const KyDbObjectId referenceId =
      add(std::make_unique<KyDbBlockReference>(KyGePoint3d(10, 0, 0), blockId));
  {
    KyDbOpenGuard<KyDbBlockReference> reference(referenceId, KyDbOpenMode::eForWrite);
    reference->setColorIndex(1);
    auto attribute = std::make_unique<KyDbAttribute>();
    attribute->setDatabaseDefaults(&db);
    attribute->setTag("ROOM");
    attribute->setTextString("101");
    attribute->setPosition(KyGePoint3d(10, 2, 0));
    attribute->setHeight(0.5);
    KyDbObjectId attributeId;
    ASSERT_EQ(reference->appendAttribute(attributeId, std::move(attribute)), Kymo::eOk);
  }

  const KyGiDisplayList lineList = drawn(lineId);
  ASSERT_EQ(lineList.primitives.size(), 1u);
  EXPECT_EQ(lineList.primitives[0].traits.layer, drawing.l1);
  EXPECT_EQ(lineList.primitives[0].traits.color.colorMethod(), KyCm::kByLayer);

  const KyGiDisplayList arcList = drawn(arcId);
  ASSERT_EQ(arcList.primitives.size(), 1u);
  EXPECT_EQ(arcList.primitives[0].kind, KyGiPrimitiveKind::kArc);

  const KyGiDisplayList polylineList = drawn(polylineId);
  ASSERT_FALSE(polylineList.primitives.empty());
  for (const KyGiPrimitive& p : polylineList.primitives)
    EXPECT_EQ(p.traits.thickness, 1.5);

  const KyGiDisplayList textList = drawn(textId);
  ASSERT_EQ(textList.primitives.size(), 1u);
  EXPECT_EQ(textList.primitives[0].text, "Qor");

  const KyGiDisplayList blockList = drawn(referenceId);
  ASSERT_EQ(blockList.primitives.size(), 2u);
  const KyGiPrimitive& nested = blockList.primitives[0];
  EXPECT_EQ(nested.traits.color.value(), indexColor(1).value()); // by block: the reference's
  EXPECT_TRUE(
      KyGePoint3d(nested.points[1]).transformBy(nested.transform).isEqualTo(KyGePoint3d(11, 1, 0)));
  EXPECT_EQ(blockList.primitives[1].text, "101");
}

TEST_F(QorStreamKyGiTest, ABlockThatContainsItselfPrintsItsMessageAndDrawsTheDefectSign)
{
  const KyDbObjectId blockId = drawing.addBlock("LOOP");
  auto line = std::make_unique<KyDbLine>(KyGePoint3d(0, 0, 0), KyGePoint3d(5, 0, 0));
  line->setDatabaseDefaults(&db);
  drawing.append(blockId, std::move(line));
  auto self = std::make_unique<KyDbBlockReference>(KyGePoint3d(0, 0, 0), blockId);
  self->setDatabaseDefaults(&db);
  drawing.append(blockId, std::move(self));
  const KyDbObjectId referenceId =
      add(std::make_unique<KyDbBlockReference>(KyGePoint3d(0, 0, 0), blockId));

  const QorStreamPrinted printed;
  const KyGiDisplayList list = drawn(referenceId);
  EXPECT_EQ(printed.text(), "\nA block contains itself and is drawn as a defect sign.");
  const auto lines =
      std::count_if(list.primitives.begin(), list.primitives.end(), [](const auto& p) {
        return p.kind == KyGiPrimitiveKind::kPolyline && p.points.size() == 2 &&
               p.points[1].isEqualTo(KyGePoint3d(5, 0, 0));
      });
  EXPECT_EQ(lines, 1);                   // the block's own line, once
  EXPECT_GT(list.primitives.size(), 1u); // and the sign
}

TEST_F(QorStreamKyGiTest, ShapesDrawThroughAnyStream)
{
  QorRecordingStream sink(&db);
  QorDrawShapeDefectSign sign;
  sign.drawShape(&sink); // default radius: nothing
  sign.radius = 0.00009;
  sign.drawShape(&sink);
  EXPECT_TRUE(sink.lines.empty());
  sign.radius = 1.0;
  sign.drawShape(&sink);
  EXPECT_FALSE(sink.lines.empty());

  QorRecordingStream cylinderSink(&db);
  QorDrawShapeCylinder cylinder;
  cylinder.axis = KyGeVector3d(0, 0, 3);
  cylinder.radius = 1.0;
  cylinder.drawShape(&cylinderSink); // no segments: one vertical line and two points
  ASSERT_EQ(cylinderSink.lines.size(), 3u);
  EXPECT_TRUE(cylinderSink.lines[0].to.isEqualTo(KyGePoint3d(0, 0, 3)));
  cylinder.segments = 4;
  cylinder.solid = true;
  cylinder.drawShape(&cylinderSink);
  EXPECT_EQ(cylinderSink.shellFaces.size(), 7u * 4 + 9);

  QorRecordingStream arrowSink(&db);
  QorDrawShapeArrow arrow;
  arrow.drawShape(&arrowSink);
  ASSERT_EQ(arrowSink.polylines.size(), 1u);
  EXPECT_FALSE(arrowSink.polylines[0].closed); // the head's fourth side is no part of the list
  EXPECT_EQ(arrowSink.polylines[0].points.size(), 4u);

  // Drawn by the host, a shape makes its own host stream; dragging shows plain axes.
  recorder.setDragging(true);
  QorDrawShapeCoordinate symbol;
  symbol.simple = false;
  const KyGiDisplayList list = recorder.record(symbol);
  ASSERT_EQ(list.primitives.size(), 3u);
  EXPECT_EQ(list.primitives[2].traits.color.value(), indexColor(3).value());
  // Asked for the viewport, it draws the same through a stream of its own.
  recorder.begin();
  symbol.viewportDraw(&recorder.viewportDraw());
  EXPECT_EQ(recorder.end().primitives.size(), 3u);
}

TEST_F(QorStreamKyGiTest, AdaptersReplaceTopsAndAnswerForAMissingViewport)
{
  QorRecordingStream sink(&db);
  QorGiWorldDraw world(sink);
  world.subEntityTraits().setColor(3);
  EXPECT_EQ(sink.currentColorIndex(), 3);
  sink.popColor();
  EXPECT_EQ(sink.currentColorIndex(), 7); // the set added one colour only

  QorGiViewportDraw viewport(sink);
  KyGePoint3d camera, target;
  KyGeVector3d up;
  viewport.viewport().getCameraLocation(camera);
  viewport.viewport().getCameraTarget(target);
  viewport.viewport().getCameraUpVector(up);
  EXPECT_TRUE(camera.isEqualTo(KyGePoint3d(0, 1, 2)));
  EXPECT_TRUE(target.isEqualTo(KyGePoint3d(0, 0, 0)));
  EXPECT_TRUE(up.isEqualTo(KyGeVector3d(1, 1, 1)));
  const KyGePoint3d points[2] = {{0, 0, 0}, {1, 0, 0}};
  EXPECT_FALSE(viewport.geometry().polylineDc(2, points));
  EXPECT_TRUE(sink.lines.empty());
  EXPECT_EQ(viewport.deviation(kKyGiMaxDevForCircle, KyGePoint3d()), db.facetres());
}

TEST_F(QorStreamKyGiTest, WorldGeometryHandsItsCallsToTheStreamUnderItsTransform)
{
  QorRecordingStream sink(&db);
  QorGiWorldDraw world(sink);
  KyGiWorldGeometry& geometry = world.geometry();
  const KyGeMatrix3d moved = KyGeMatrix3d::translation({5, 0, 0});
  EXPECT_FALSE(geometry.pushModelTransform(moved));
  KyGeMatrix3d toWorld, toModel;
  geometry.getModelToWorldTransform(toWorld);
  geometry.getWorldToModelTransform(toModel);
  EXPECT_TRUE(toWorld.isEqualTo(moved));
  EXPECT_TRUE(toModel.isEqualTo(moved.inverse()));

  EXPECT_FALSE(geometry.circle(KyGePoint3d(), 1.0, KyGeVector3d::kZAxis));
  ASSERT_EQ(sink.polylines.size(), 1u);
  for (const KyGePoint3d& p : sink.polylines[0].points)
    EXPECT_NEAR(p.distanceTo(KyGePoint3d(5, 0, 0)), 1.0, 1e-9);
  EXPECT_FALSE(geometry.circularArc(KyGePoint3d(), 2.0, KyGeVector3d::kZAxis, KyGeVector3d::kXAxis,
                                    std::numbers::pi / 2));
  ASSERT_EQ(sink.polylines.size(), 2u);
  EXPECT_TRUE(sink.polylines[1].points.front().isEqualTo(KyGePoint3d(7, 0, 0)));
  EXPECT_TRUE(sink.polylines[1].points.back().isEqualTo(KyGePoint3d(5, 2, 0)));
  EXPECT_FALSE(geometry.popModelTransform());

  // Construction lines run both ways from their points, rays only onward.
  sink.lines.clear();
  EXPECT_FALSE(geometry.xline(KyGePoint3d(0, 1, 0), KyGePoint3d(1, 1, 0)));
  EXPECT_FALSE(geometry.ray(KyGePoint3d(0, 2, 0), KyGePoint3d(1, 2, 0)));
  ASSERT_EQ(sink.lines.size(), 2u);
  EXPECT_LT(sink.lines[0].from.x, -1.0);
  EXPECT_GT(sink.lines[0].to.x, 1.0);
  EXPECT_DOUBLE_EQ(sink.lines[0].from.y, 1.0);
  EXPECT_TRUE(sink.lines[1].from.isEqualTo(KyGePoint3d(0, 2, 0)));
  EXPECT_GT(sink.lines[1].to.x, 1.0);

  const KyGePoint3d grid[4] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}};
  EXPECT_FALSE(geometry.mesh(2, 2, grid));
  EXPECT_EQ(sink.meshes, (std::vector<std::pair<std::uint32_t, std::uint32_t>>{{2, 2}}));
}

TEST_F(QorStreamKyGiTest, RenderTraitsHearOfOwnersBlocksAndMaterialBodies)
{
  recorder.begin();
  QorStreamKyGi plain(&db, &worldDraw);
  EXPECT_FALSE(plain.hasRenderTraits());
  EXPECT_FALSE(plain.usesRenderMaterials());
  plain.setRenderTraitsOwnerName("Name", "ignored"); // nothing to tell

  QorRenderTraits render(recorder.worldDraw().subEntityTraits());
  worldDraw.otherTraits = &render;
  QorStreamKyGi stream(&db, &worldDraw);
  EXPECT_TRUE(stream.hasRenderTraits());
  EXPECT_TRUE(stream.usesRenderMaterials());
  EXPECT_EQ(stream.bodyDisplayMode(), 10);
  KyDbLine outer, inner;
  stream.pushObject(&outer);
  stream.setRenderTraitsOwnerName("Name", "Wall");
  stream.pushObject(&inner); // only the outermost object names itself
  stream.setRenderTraitsOwnerName("Name", "Door");
  stream.setRenderTraitsBlockName("Block", "Frame");
  stream.setDrawingMaterialBody(true);
  stream.setDrawingMaterialBody(false);
  stream.popObject();
  stream.popObject();
  EXPECT_EQ(render.told, (std::vector<std::string>{"owner Name=Wall", "block Block=Frame",
                                                   "body on", "body off"}));
  recorder.end();
}

} // namespace

TEST(QorStreamKyGiHelpersTest, ByBlockEntriesAreReplacedInANewArrayOrNone)
{
  const std::int16_t colors[] = {3, 0, 5, 0};
  const auto replaced = qorReplaceByBlockColors(4, colors, 7);
  ASSERT_TRUE(replaced);
  EXPECT_EQ(*replaced, (std::vector<std::int16_t>{3, 7, 5, 7}));
  const std::int16_t none[] = {1, 2};
  EXPECT_FALSE(qorReplaceByBlockColors(2, none, 7));
  EXPECT_FALSE(qorReplaceByBlockColors(2, nullptr, 7));

  KyDbDatabase db;
  const KyDbObjectId zero = db.layerZero(), other = db.modelSpaceId();
  const KyDbObjectId ids[] = {other, zero};
  const auto swapped = qorReplaceObjectIds(2, ids, zero, other);
  ASSERT_TRUE(swapped);
  EXPECT_EQ(*swapped, (std::vector<KyDbObjectId>{other, other}));
  EXPECT_FALSE(qorReplaceObjectIds(1, ids, zero, other)) << "only the first id is looked at";
  EXPECT_FALSE(qorReplaceObjectIds(2, nullptr, zero, other));
}
