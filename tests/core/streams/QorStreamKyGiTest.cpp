// QorStreamKyGiTest.cpp - the stream to the host: traits sent once per
// change, primitives handed over whole, a drawing drawn into the host's
// recorder, blocks that contain themselves, adapters and shapes.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "FormixBody.h"
#include "KyDbBlockReference.h"
#include "KyDbCircle.h"
#include "KyDbLine.h"
#include "KyDbPolyline.h"
#include "KyDbText.h"
#include "KyGeCircArc3d.h"
#include "KyGeEllipArc2d.h"
#include "KyGeEllipArc3d.h"
#include "KyGiRecorder.h"
#include "KyRxClass.h"
#include "KyRxDictionary.h"
#include "KyRxHost.h"
#include "OrvDrawableTraits.h"
#include "QorAppEditorServices.h"
#include "QorCoreServices.h"
#include "QorDrawShape.h"
#include "QorGeProfile.h"
#include "QorGeRing.h"
#include "QorGiAdapters.h"
#include "QorImpMaskProfile.h"
#include "QorStreamKyGi.h"
#include "QorStreamSaveAsProxy.h"
#include "QorStreamTestDrawing.h"

namespace {

/// The recorder's world draw, with every trait sent counted by name and a
/// deviation that can be set.
template <class Base> class QorCountingTraitsOn : public Base {
public:
  // Keeps only a reference, so the wrapped traits must outlive this object. Each setter that
  // changes a trait bumps its own counter first and then forwards the value unchanged, so the
  // recorder still ends up with the same state as if the stream had talked to it directly.
  explicit QorCountingTraitsOn(KyGiSubEntityTraits& host) : mHost(host) {}
  // Index colours and true colours have separate counters, because the tests have to tell by which
  // of the two calls a colour reached the host, not merely that it did.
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
  // Type and id travel in one call and count as one. A stream that sends (by block, null) before
  // the layer and the real style after it therefore shows up as 2 for a single primitive.
  void setPlotStyleName(KyDb::PlotStyleNameType t, KyDbObjectId id) override
  {
    count("plotStyle");
    mHost.setPlotStyleName(t, id);
  }
  // The getters answer from the wrapped host and are not counted, so a stream that reads its
  // starting values from the traits sees what the recorder holds and leaves the counters alone.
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

  // Calls by trait name. Reading a missing name with [] adds it with 0, and that entry would then
  // make a comparison of the whole map fail, so tests that expect a trait to be absent compare the
  // map before indexing it or ask count() instead.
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
  // The three calls that follow are kept as text in the order they arrive and go neither to the
  // wrapped host nor into the counters. Name and value are joined into a std::string, so neither
  // may be null.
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

// Stands between the stream and the recorder. By default every question goes on to the recorder's
// own world draw, while the public members let a test swap in other traits, another context or
// geometry, fixed deviations or an abort request. The members are read at each call, so a change
// takes effect on a stream already attached.
class QorCountingWorldDraw : public KyGiWorldDraw {
public:
  explicit QorCountingWorldDraw(KyGiRecorder& recorder)
      : mHost(recorder.worldDraw()), traits(mHost.subEntityTraits())
  {
  }
  KyGiRegenType regenType() const override { return mHost.regenType(); }
  bool regenAbort() const override { return aborting; }
  // A const method that hands out a changeable reference, which is why the traits member is
  // mutable. The replacement wins when it is set, and the built-in counters then stay still.
  KyGiSubEntityTraits& subEntityTraits() const override
  {
    return otherTraits ? *otherTraits : traits;
  }
  KyGiGeometry* rawGeometry() const override { return mHost.rawGeometry(); }
  bool isDragging() const override { return mHost.isDragging(); }
  /// Unless the host answers, the fixed deviation plus a step per deviation type.
  double deviation(KyGiDeviationType type, const KyGePoint3d& p) const override
  {
    // With fixedDeviation 0.25 and typeStep 0.01, type 0 gives 0.25 and type 4 gives 0.25 + 4 *
    // 0.01 = 0.29, so a test can read from the answer which type the stream asked for. The point
    // is ignored in that case.
    return hostDeviation ? mHost.deviation(type, p) : fixedDeviation + typeStep * int(type);
  }
  std::uint32_t numberOfIsolines() const override { return mHost.numberOfIsolines(); }
  KyGiContext* context() override { return otherContext ? otherContext : mHost.context(); }
  KyGiWorldGeometry& geometry() const override
  {
    return otherGeometry ? *otherGeometry : mHost.geometry();
  }

  // While this is true the two numbers below have no effect. Switched off with both left at 0, the
  // host answers 0.0 for every type.
  bool hostDeviation = true;
  double fixedDeviation = 0.0, typeStep = 0.0;
  // Answers regenAbort() on its own; the recorder is not asked.
  bool aborting = false;
  // None of the three replacements is owned. Null means the default, and whatever a test puts here
  // must live as long as a stream may still draw through this world draw.
  KyGiSubEntityTraits* otherTraits = nullptr;
  KyGiContext* otherContext = nullptr;
  KyGiWorldGeometry* otherGeometry = nullptr;

private:
  // Must stay declared before the traits member: members are initialised in the order of their
  // declaration, and traits is built from mHost.subEntityTraits().
  KyGiWorldDraw& mHost;

public:
  // Public so that tests can read and clear the counts, and placed in a second public section to
  // come after mHost, on which its initialiser depends.
  mutable QorCountingTraits traits;
};

} // namespace

/// Editor services that show bodies in every window as the test says.
class QorWindowModes : public QorAppEditorServices {
public:
  KYRX_DECLARE_MEMBERS(QorWindowModes)
  int displayModeFor(int window, int regenType) override
  {
    // Remembers the arguments so a test can check which window and regeneration type were passed
    // on, then gives the same scripted answer whatever they were.
    asked = {window, regenType};
    return mode;
  }
  int mode = 1;
  // Starts at a pair that no case in this file uses as a window and regeneration type, so an
  // unasked editor can be told from an asked one.
  std::pair<int, int> asked{-1, -1};
};

// Defined outside the unnamed namespace that surrounds the tests, like the class itself. Before an
// instance goes into the service dictionary, the tests run rxInit() and rebuild the class
// hierarchy through registerWindowModes().
KYRX_DEFINE_MEMBERS(QorWindowModes, QorAppEditorServices, 0, nullptr)

namespace {

// Every test gets a fresh fixture, so recorder, counters and drawing start clean. The members
// build on each other in the order of their declaration: the database belongs to the drawing, the
// recorder points at the database, and the counting world draw wraps the recorder. Reordering them
// would use a member before it exists.
class QorStreamKyGiTest : public ::testing::Test {
protected:
  QorStreamTestDrawing drawing;
  KyDbDatabase& db = drawing.db;
  KyGiRecorder recorder{&db};
  QorCountingWorldDraw worldDraw{recorder};

  /// Draws the entity through a stream around the recorder's world draw.
  KyGiDisplayList drawn(KyDbObjectId id)
  {
    // The guard keeps the entity open for reading until the function returns, which covers the
    // whole draw call. Any write guard on the same entity has to be closed before this is called.
    KyDbOpenGuard<KyDbEntity> entity(id, KyDbOpenMode::eForRead);
    // An EXPECT and not an ASSERT, since GoogleTest's fatal assertions return without a value and
    // so cannot be used in a function that returns a list.
    EXPECT_TRUE(entity);
    // Recording runs from begin() to end(), and end() hands back what was drawn between them. The
    // stream is built inside that span around the recorder's plain world draw, so nothing is
    // counted here.
    recorder.begin(id);
    QorStreamKyGi stream(&db, &recorder.worldDraw());
    stream.drawEntity(entity.get(), true);
    return recorder.end();
  }
  KyDbObjectId add(std::unique_ptr<KyDbEntity> entity)
  {
    // Gives the entity the drawing's default properties before ownership moves to the block. Tests
    // that need another layer or colour set it afterwards.
    entity->setDatabaseDefaults(&db);
    return drawing.append(db.modelSpaceId(), std::move(entity));
  }
  static KyCmEntityColor indexColor(std::uint16_t index)
  {
    // Goes through KyCmColor so that the result has the form in which the recorder stores a
    // colour; tests can then compare value() on both sides.
    KyCmColor color;
    color.setColorIndex(index);
    return color.entityColor();
  }
};

// Two equal lines, then one changed attribute at a time. The first line sends all the traits, the
// second only the thickness, and each later push makes the following line send the set again.
TEST_F(QorStreamKyGiTest, TraitsAreSentOncePerChange)
{
  recorder.begin();
  QorStreamKyGi stream(&db, &worldDraw);
  const KyGePoint3d a(0, 0, 0), b(1, 0, 0);
  stream.line3d(a, b);
  stream.line3d(a, b);
  // A reference into the live counters, so the expectations further down see the calls made after
  // this line too.
  auto& sent = worldDraw.traits.sent;
  EXPECT_EQ(sent["layer"], 1);
  EXPECT_EQ(sent["linetype"], 1);
  EXPECT_EQ(sent["plotStyle"], 2); // (by block, null) before the layer, then the style
  EXPECT_EQ(sent["fill"], 0);      // the fill type the traits had
  EXPECT_EQ(sent["thickness"], 2); // thickness goes every time

  // Only the linetype scale changes, yet layer and lineweight go again as well, because one
  // difference makes the stream resend the group. The fill type is left out until it is itself the
  // value that changed.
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
  // Primitives 0 and 1 are the lines before any push, 2 the line with scale 2.0 and 3 the line
  // with the fill type on top of it.
  EXPECT_EQ(list.primitives[2].traits.linetypeScale, 2.0);
  EXPECT_EQ(list.primitives[3].traits.fill, kKyGiFillAlways);
}

TEST_F(QorStreamKyGiTest, ByBlockColourReachesTheHostAsIndex7AndIsCachedAsByBlock)
{
  recorder.begin();
  QorStreamKyGi stream(&db, &worldDraw);
  // With by-block resolution on, a 0 could be replaced before it got to the host. Switched off,
  // the 0 itself goes through the sending step, which is what is tested here.
  stream.setResolveByBlock(false);
  stream.pushColorIndex(0);
  stream.line3d(KyGePoint3d(0, 0, 0), KyGePoint3d(1, 0, 0));
  EXPECT_EQ(worldDraw.traits.sent["color"], 1);
  EXPECT_EQ(worldDraw.traits.sent["trueColor"], 0);
  // The comparison is against the cached 0 and not the 7 that was sent. Were 7 remembered, 0 would
  // differ from it at every primitive and the count here would be 2.
  stream.pushColorIndex(0);
  stream.line3d(KyGePoint3d(0, 0, 0), KyGePoint3d(1, 0, 0));
  EXPECT_EQ(worldDraw.traits.sent["color"], 1); // nothing changed
  const KyGiDisplayList list = recorder.end();
  EXPECT_EQ(list.primitives.back().traits.color.value(), indexColor(7).value());
}

// A pushed layer would normally be sent with the next primitive. Once by-layer colours are
// resolved in the stream the layer call is left out, and so is the (by block, null) plot style
// that goes ahead of it, leaving a plot-style count of 1 where other tests see 2.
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

// Six calls, six primitives: none is broken into lines on the way. The expectations follow the
// order of the calls, from the closed area at index 0 to the polygon with edge flags at index 5.
TEST_F(QorStreamKyGiTest, PrimitivesReachTheHostWhole)
{
  recorder.begin();
  QorStreamKyGi stream(&db, &recorder.worldDraw());
  const KyGePoint3d p[3] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}};
  stream.polylinePrimitive(p, 3, true, kQorPointsArea, nullptr);
  // A single point marked closed still arrives, as a polyline with one point.
  stream.polylinePrimitive(p, 1, true, 0, nullptr);
  // Start and end are the same point, and the recorder gets it once: primitive 2 has one point,
  // not two.
  stream.linePrimitive(p[1], p[1]);
  stream.circle(KyGePoint3d(0, 0, 0), 2.0, KyGeVector3d::kZAxis);
  stream.circularArc(KyGePoint3d(0, 0, 0), 2.0, KyGeVector3d::kZAxis, KyGeVector3d::kYAxis,
                     std::numbers::pi / 2, kKyGiArcSimple);
  // One flag for each edge, in the order of the points: the middle edge, from (1, 0, 0) to (1, 1,
  // 0), is hidden. A polygon call has no room for this, so the polygon arrives as a shell with the
  // face list {3, 0, 1, 2} and the same three flags.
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

// The second argument of both calls is a point on the line and not a direction. For the ray, (3,
// 4, 0) arrives as it is; as a direction taken from its start it would have been (0, 4, 0).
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
  // The regeneration type given to the recorder marks its world draw as one that saves graphics
  // for proxies; the stream built around it is the matching kind.
  KyGiRecorder proxy(&db, kKyGiSaveWorldDrawForProxy);
  proxy.begin();
  QorStreamSaveAsProxy stream(&db, &proxy.worldDraw(), 1);
  const KyGePoint3d p[3] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}};
  // Three points closed, two closed, three open, one closed: the first two become polygons and the
  // others polylines. The single point stays a polyline although it is marked closed.
  stream.polyline3d(p, 3, true, kQorPointsPlain, nullptr);
  stream.polyline3d(p, 2, true, kQorPointsPlain, nullptr);
  stream.polyline3d(p, 3, false, kQorPointsPlain, nullptr);
  stream.polyline3d(p, 1, true, kQorPointsPlain, nullptr);
  KyDbPolyline bent;
  bent.addVertexAt(0, KyGePoint2d(0, 0));
  // The 1.0 on vertex 1 bends the piece that starts there, from (2, 0) to (4, 0). The piece before
  // it is straight, so the polyline comes out as one polyline and one arc.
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
  // A counting world draw of its own, because the one in the fixture wraps the screen recorder and
  // not the proxy one.
  QorCountingWorldDraw counting(proxy);
  proxy.begin();
  QorStreamSaveAsProxy stream(&db, &counting, 1);
  const KyGePoint3d a(0, 0, 0), b(1, 0, 0);
  auto& sent = counting.traits.sent;
  stream.line3d(a, b);
  stream.line3d(a, b);
  using Sent = std::map<std::string, int>;
  // Compares the whole map, so it also proves that thickness, marker, lineweight, scale and plot
  // style were not sent at all, not even by the first line. The second line adds nothing.
  EXPECT_EQ(sent, (Sent{{"layer", 1}, {"linetype", 1}, {"color", 1}}));
  // The lineweight has no place in proxy graphics, and no "lineWeight" entry appears. Its change
  // still counts as a difference and makes layer, linetype and colour go once more.
  stream.pushLineWeight(50);
  stream.line3d(a, b);
  EXPECT_EQ(sent, (Sent{{"layer", 2}, {"linetype", 2}, {"color", 2}}));
  // Two changes before one primitive cost a single round of sending: each count rises from 2 to 3,
  // and the fill type goes once because it changed.
  stream.pushFillType(kKyGiFillAlways);
  stream.pushLinetypeScale(3.0);
  stream.line3d(a, b);
  EXPECT_EQ(sent, (Sent{{"layer", 3}, {"linetype", 3}, {"color", 3}, {"fill", 1}}));
  KyCmColor rgb;
  ASSERT_EQ(rgb.setRGB(10, 200, 30), Kymo::eOk);
  stream.pushColor(rgb);
  stream.line3d(a, b);
  // An RGB colour raises the index counter from 3 to 4, so it went through setColor. The next
  // check uses count() so that asking does not itself create a "trueColor" entry.
  EXPECT_EQ(sent["color"], 4) << "as an index";
  EXPECT_EQ(sent.count("trueColor"), 0u);
  EXPECT_EQ(sent["fill"], 1);
  proxy.end();
}

TEST_F(QorStreamKyGiTest, ProxyGraphicsDrawEveryLayerAndNeitherSilhouettesNorMaterials)
{
  // Turned on to show that the stream answers false to silhouetteMode() even when the drawing asks
  // for silhouettes.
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
  // Eight facets give 8 edges round the bottom, 8 round the top and 8 up the sides, 24 in all,
  // each recorded as its own primitive.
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
  // The five calls differ in one thing at a time: closed plain, closed area, open area, closed
  // plain with fill always, closed plain with fill never. Only the second and the fourth become
  // polygons.
  stream.polylinePrimitive(p, 3, true, kQorPointsPlain, nullptr);
  stream.polylinePrimitive(p, 3, true, kQorPointsArea, nullptr);
  stream.polylinePrimitive(p, 3, false, kQorPointsArea, nullptr);
  stream.pushFillType(kKyGiFillAlways);
  stream.polylinePrimitive(p, 3, true, kQorPointsPlain, nullptr);
  // Taken off before the next fill type goes on, so each pushed value applies to one outline only.
  stream.popFillType();
  stream.pushFillType(kKyGiFillNever);
  stream.polylinePrimitive(p, 3, true, kQorPointsPlain, nullptr);
  stream.popFillType();
  const KyGiDisplayList list = recorder.end();
  ASSERT_EQ(list.primitives.size(), 5u);
  EXPECT_EQ(list.primitives[3].kind, KyGiPrimitiveKind::kPolygon);
  EXPECT_EQ(list.primitives[4].kind, KyGiPrimitiveKind::kPolyline);
  EXPECT_EQ(list.primitives[0].kind, KyGiPrimitiveKind::kPolyline);
  // Three points become four, as the first is repeated to close the line. The polygon at index 1
  // keeps its three, since a polygon closes itself.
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
  // Two triangles that share the diagonal from point 0 to point 2. Each starts with its corner
  // count, 3, which makes 2 * (1 + 3) = 8 entries, the size passed to shell().
  const std::int32_t faces[8] = {3, 0, 1, 2, 3, 0, 2, 3};
  // One colour for each face. With 5 as the current colour {0, 3} becomes {5, 3}, while {2, 3}
  // holds no 0 and arrives unchanged.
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
  // Two rows of three points enclose (2 - 1) * (3 - 1) = 2 faces, so the colour array has two
  // entries. The 0 in the first turns into the current colour 4.
  stream.mesh(2, 3, p, nullptr, &faces);

  const KyGeMatrix3d model = KyGeMatrix3d::translation(KyGeVector3d(5, 0, 0));
  // The clip boundary is pushed while this transform is on the stack. The stream then sends the
  // boundary's own matrix times the inverse of the transform, and puts that inverse into
  // xInverseBlockRefXForm too.
  stream.pushModelTransform(model);
  KyGiClipBoundary boundary;
  boundary.points = {{0, 0}, {1, 0}, {1, 1}};
  boundary.xToClipSpace = KyGeMatrix3d::scaling(2.0);
  stream.pushClipBoundary(&boundary);
  // Undone in the opposite order of the pushes: the boundary first, then the transform it was
  // pushed under.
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
  // Has neither a database nor a draw context, so the answers below are the stream's built-in
  // ones.
  QorStreamKyGi lone;
  EXPECT_EQ(lone.numberOfIsolines(), 3u);
  EXPECT_EQ(lone.regenType(), 2);
  EXPECT_EQ(lone.deviation(kKyGiMaxDevForCircle, KyGePoint3d()), 0.5);
  lone.linePrimitive(KyGePoint3d(), KyGePoint3d(1, 0, 0)); // nothing to draw into: nothing

  // The two fixed numbers are both 0 here, so the host now answers 0.0. The general deviation()
  // replaces that with 0.5, while circleDeviation() hands the 0.0 on.
  worldDraw.hostDeviation = false;
  QorStreamKyGi stream(&db, &worldDraw);
  EXPECT_EQ(stream.deviation(kKyGiMaxDevForCircle, KyGePoint3d()), 0.5);
  EXPECT_EQ(stream.circleDeviation(KyGePoint3d()), 0.0); // passed on unchanged

  // No editor is registered in this test, so the body mode comes from the regeneration type alone:
  // 9 for a shaded display and 8 for the hide command. Attaching another viewport to the same
  // stream switches the answer at once.
  KyGiRecorder shaded(&db, kKyGiShadedDisplay);
  QorStreamKyGi viewport(&db, &shaded.viewportDraw());
  EXPECT_EQ(viewport.bodyDisplayMode(), 9);
  EXPECT_TRUE(viewport.usesRenderMaterials());
  KyGiRecorder hide(&db, kKyGiHideOrShadeCommand);
  viewport.setViewportDraw(&hide.viewportDraw());
  EXPECT_EQ(viewport.bodyDisplayMode(), 8);
  EXPECT_FALSE(viewport.usesRenderMaterials());
}

/// The editor services' window modes, registered once for the program.
void registerWindowModes()
{
  // The initialiser of a static local runs once, on the first call. Tests can therefore call this
  // function in any order and as often as they like without registering the class again.
  static const bool registered = [] {
    QorWindowModes::rxInit();
    kyrxBuildClassHierarchy();
    return true;
  }();
  (void)registered;
}

// The editor says how each window shows bodies; window 0 and no editor
// leave it to the regeneration type. One row a case.
TEST_F(QorStreamKyGiTest, EachWindowShowsBodiesAsItsEditorSays)
{
  registerWindowModes();
  // The first three members are the input (window, regeneration type, the editor's answer); the
  // last two are the body mode the stream must report and whether it uses render materials.
  struct Case {
    std::int16_t window;
    KyGiRegenType regen;
    int editorMode;
    int mode;
    bool shaded;
  };
  // In a window other than 0 the editor's mode is taken, except that a 1 under the hide command
  // becomes 8; a 5 under the same command stays 5. In window 0 the editor's 5 is not used and the
  // type decides: 9 shaded, 8 hidden, 1 standard. Modes 4, 5, 6, 7 and 9 use materials in this
  // table, and 1, 3, 8 and 10 do not.
  const Case cases[] = {
      {2, kKyGiStandardDisplay, 1, 1, false},    {2, kKyGiHideOrShadeCommand, 1, 8, false},
      {2, kKyGiShadedDisplay, 5, 5, true},       {2, kKyGiStandardDisplay, 9, 9, true},
      {2, kKyGiShadedDisplay, 3, 3, false},      {0, kKyGiShadedDisplay, 5, 9, true},
      {0, kKyGiHideOrShadeCommand, 5, 8, false}, {2, kKyGiStandardDisplay, 4, 4, true},
      {2, kKyGiStandardDisplay, 6, 6, true},     {2, kKyGiStandardDisplay, 7, 7, true},
      {2, kKyGiStandardDisplay, 8, 8, false},    {2, kKyGiShadedDisplay, 10, 10, false},
      {2, kKyGiHideOrShadeCommand, 5, 5, true},  {0, kKyGiStandardDisplay, 5, 1, false},
  };
  auto* editor = new QorWindowModes;
  // Makes the editor services reachable by name for every stream in the process, hence the removal
  // at the end of the test.
  kyrxServiceDictionary()->atPut(qorEditorServicesName(), editor);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "window " << c.window << " regen " << int(c.regen));
    editor->mode = c.editorMode;
    // Cleared for each row, so a question asked in an earlier row cannot satisfy the check for
    // this one.
    editor->asked = {-1, -1};
    KyGiRecorder view(&db, c.regen);
    KyGiViewParams params;
    params.windowId = c.window;
    // The view with its window number is set before the stream is built around the recorder's
    // viewport draw.
    view.setView(params);
    QorStreamKyGi stream(&db, &view.viewportDraw());
    EXPECT_EQ(stream.bodyDisplayMode(), c.mode);
    EXPECT_EQ(stream.usesRenderMaterials(), c.shaded);
    // Only for a numbered window is the question itself checked, with the regeneration type passed
    // as a plain integer.
    if (c.window != 0) {
      EXPECT_EQ(editor->asked, (std::pair<int, int>{c.window, int(c.regen)}));
    }
  }
  // remove() gives the pointer back and the test deletes it, so later tests run without an editor.
  // The loop above uses EXPECT only, which never leaves the test early, so this line is reached
  // after a failed check as well.
  delete kyrxServiceDictionary()->remove(qorEditorServicesName());
}

// A drawing of a line, an arc, a wide and thick polyline, a text and a
// block with an attribute, whose by-block line takes the reference's colour.
TEST_F(QorStreamKyGiTest, ADrawingDrawsThroughTheStreamIntoTheRecorder)
{
  auto line = std::make_unique<KyDbLine>(KyGePoint3d(0, 0, 0), KyGePoint3d(4, 0, 0));
  const KyDbObjectId lineId = add(std::move(line));
  {
    // The inner braces end the write guard before drawn() opens the same line for reading.
    KyDbOpenGuard<KyDbEntity> entity(lineId, KyDbOpenMode::eForWrite);
    entity->setLayer(drawing.l1);
  }
  const KyDbObjectId arcId = add(std::make_unique<KyDbArc>(
      KyGePoint3d(0, 0, 0), KyGeVector3d::kZAxis, 2.0, 0.0, std::numbers::pi / 2));
  auto polyline = std::make_unique<KyDbPolyline>();
  // Start and end width are 0.5 at both vertices, which makes this a wide polyline; the 0.0 before
  // them keeps the segment straight.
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
    // Colour index 0 means by block. The line has no colour of its own and must take index 1 from
    // the reference that shows it.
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
    // The attribute's ownership moves into the reference. The test stops here on failure, since
    // the expectations on the second primitive depend on it.
    ASSERT_EQ(reference->appendAttribute(attributeId, std::move(attribute)), Kymo::eOk);
  }

  const KyGiDisplayList lineList = drawn(lineId);
  ASSERT_EQ(lineList.primitives.size(), 1u);
  EXPECT_EQ(lineList.primitives[0].traits.layer, drawing.l1);
  // The colour arrives as by layer and is not resolved to the colour of the layer, because a
  // stream around a world draw leaves that to the host.
  EXPECT_EQ(lineList.primitives[0].traits.color.colorMethod(), KyCm::kByLayer);

  const KyGiDisplayList arcList = drawn(arcId);
  ASSERT_EQ(arcList.primitives.size(), 1u);
  EXPECT_EQ(arcList.primitives[0].kind, KyGiPrimitiveKind::kArc);

  const KyGiDisplayList polylineList = drawn(polylineId);
  // How many primitives a wide polyline takes is left open, but an empty list would let the loop
  // below pass without checking anything.
  ASSERT_FALSE(polylineList.primitives.empty());
  for (const KyGiPrimitive& p : polylineList.primitives)
    EXPECT_EQ(p.traits.thickness, 1.5);

  const KyGiDisplayList textList = drawn(textId);
  ASSERT_EQ(textList.primitives.size(), 1u);
  EXPECT_EQ(textList.primitives[0].text, "Qor");

  const KyGiDisplayList blockList = drawn(referenceId);
  // The block's line comes first and the attribute after it. The line's points are still in block
  // coordinates: (1, 1, 0) becomes (11, 1, 0) only through the recorded transform, which holds the
  // insertion point (10, 0, 0).
  ASSERT_EQ(blockList.primitives.size(), 2u);
  const KyGiPrimitive& nested = blockList.primitives[0];
  EXPECT_EQ(nested.traits.color.value(), indexColor(1).value()); // by block: the reference's
  EXPECT_TRUE(
      KyGePoint3d(nested.points[1]).transformBy(nested.transform).isEqualTo(KyGePoint3d(11, 1, 0)));
  EXPECT_EQ(blockList.primitives[1].text, "101");
}

TEST_F(QorStreamKyGiTest, ABlockThatContainsItselfPrintsItsMessageAndDrawsTheDefectSign)
{
  // The block is created empty so that its id exists, and then gets a line and a reference to
  // itself. One more reference in model space starts the drawing.
  const KyDbObjectId blockId = drawing.addBlock("LOOP");
  auto line = std::make_unique<KyDbLine>(KyGePoint3d(0, 0, 0), KyGePoint3d(5, 0, 0));
  line->setDatabaseDefaults(&db);
  drawing.append(blockId, std::move(line));
  auto self = std::make_unique<KyDbBlockReference>(KyGePoint3d(0, 0, 0), blockId);
  self->setDatabaseDefaults(&db);
  drawing.append(blockId, std::move(self));
  const KyDbObjectId referenceId =
      add(std::make_unique<KyDbBlockReference>(KyGePoint3d(0, 0, 0), blockId));

  // Has to exist before the drawing starts, so that the message printed on the way is in its text.
  const QorStreamPrinted printed;
  const KyGiDisplayList list = drawn(referenceId);
  EXPECT_EQ(printed.text(), "\nA block contains itself and is drawn as a defect sign.");
  // Recognises the block's own line by its two points and its end at (5, 0, 0). The sign is
  // recorded as primitives as well, so the plain size of the list would not show how often the
  // line was drawn.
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
  // Still too small for a sign: nothing is added to the sink. At radius 1.0 the same object draws
  // lines, so the shape looks at its radius on every call and can be reused.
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
  // The side line runs from the base to the end of the axis vector, so the height of 3 comes from
  // the length of the axis and not from a field of its own.
  EXPECT_TRUE(cylinderSink.lines[0].to.isEqualTo(KyGePoint3d(0, 0, 3)));
  cylinder.segments = 4;
  cylinder.solid = true;
  cylinder.drawShape(&cylinderSink);
  // For 4 segments this is 7 * 4 + 9 = 37 entries in the face list.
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
  // Recording is started by hand here, because viewportDraw() is called directly and not through
  // recorder.record().
  symbol.viewportDraw(&recorder.viewportDraw());
  EXPECT_EQ(recorder.end().primitives.size(), 3u);
}

TEST_F(QorStreamKyGiTest, AdaptersReplaceTopsAndAnswerForAMissingViewport)
{
  QorRecordingStream sink(&db);
  QorGiWorldDraw world(sink);
  // The traits of the adapter are a front for the stream's stacks: a colour set on them becomes
  // the stream's current colour, and one popColor() brings back the 7 that was there before.
  world.subEntityTraits().setColor(3);
  EXPECT_EQ(sink.currentColorIndex(), 3);
  sink.popColor();
  EXPECT_EQ(sink.currentColorIndex(), 7); // the set added one colour only

  QorGiViewportDraw viewport(sink);
  KyGePoint3d camera, target;
  KyGeVector3d up;
  // The recording stream has no viewport behind it, so the adapter answers with a fixed camera,
  // target and up vector. They are plain stand-by values: the up vector (1, 1, 1) is not even of
  // unit length.
  viewport.viewport().getCameraLocation(camera);
  viewport.viewport().getCameraTarget(target);
  viewport.viewport().getCameraUpVector(up);
  EXPECT_TRUE(camera.isEqualTo(KyGePoint3d(0, 1, 2)));
  EXPECT_TRUE(target.isEqualTo(KyGePoint3d(0, 0, 0)));
  EXPECT_TRUE(up.isEqualTo(KyGeVector3d(1, 1, 1)));
  const KyGePoint3d points[2] = {{0, 0, 0}, {1, 0, 0}};
  // Device coordinates mean nothing without a viewport. The call draws nothing, as the empty list
  // of lines shows.
  EXPECT_FALSE(viewport.geometry().polylineDc(2, points));
  EXPECT_TRUE(sink.lines.empty());
  // With no host to ask, the deviation is the drawing's facetres value.
  EXPECT_EQ(viewport.deviation(kKyGiMaxDevForCircle, KyGePoint3d()), db.facetres());
}

TEST_F(QorStreamKyGiTest, WorldGeometryHandsItsCallsToTheStreamUnderItsTransform)
{
  QorRecordingStream sink(&db);
  QorGiWorldDraw world(sink);
  KyGiWorldGeometry& geometry = world.geometry();
  const KyGeMatrix3d moved = KyGeMatrix3d::translation({5, 0, 0});
  // The geometry calls in this test return false while the sink shows that they did their work, so
  // false must not be read as a failure.
  EXPECT_FALSE(geometry.pushModelTransform(moved));
  KyGeMatrix3d toWorld, toModel;
  geometry.getModelToWorldTransform(toWorld);
  geometry.getWorldToModelTransform(toModel);
  EXPECT_TRUE(toWorld.isEqualTo(moved));
  EXPECT_TRUE(toModel.isEqualTo(moved.inverse()));

  EXPECT_FALSE(geometry.circle(KyGePoint3d(), 1.0, KyGeVector3d::kZAxis));
  ASSERT_EQ(sink.polylines.size(), 1u);
  // The circle is centred on the origin in model space. Every sampled point lies at distance 1
  // from (5, 0, 0), so the points reach the sink already moved.
  for (const KyGePoint3d& p : sink.polylines[0].points)
    EXPECT_NEAR(p.distanceTo(KyGePoint3d(5, 0, 0)), 1.0, 1e-9);
  EXPECT_FALSE(geometry.circularArc(KyGePoint3d(), 2.0, KyGeVector3d::kZAxis, KyGeVector3d::kXAxis,
                                    std::numbers::pi / 2));
  ASSERT_EQ(sink.polylines.size(), 2u);
  // Radius 2 from the X axis starts at (2, 0, 0) and a quarter turn ends at (0, 2, 0); the move by
  // 5 in x gives (7, 0, 0) and (5, 2, 0).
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
  // The fixture's counting traits do not derive from OrvDrawableTraits, so this stream finds no
  // render traits, and the owner name below is dropped without harm.
  QorStreamKyGi plain(&db, &worldDraw);
  EXPECT_FALSE(plain.hasRenderTraits());
  EXPECT_FALSE(plain.usesRenderMaterials());
  plain.setRenderTraitsOwnerName("Name", "ignored"); // nothing to tell

  QorRenderTraits render(recorder.worldDraw().subEntityTraits());
  // Put in place before the second stream is built around the same world draw, so that this stream
  // meets the render traits when it attaches.
  worldDraw.otherTraits = &render;
  QorStreamKyGi stream(&db, &worldDraw);
  EXPECT_TRUE(stream.hasRenderTraits());
  EXPECT_TRUE(stream.usesRenderMaterials());
  EXPECT_EQ(stream.bodyDisplayMode(), 10);
  KyDbLine outer, inner;
  // The owner name is told only while one object is on the stack: "Wall" arrives and "Door", set
  // under the second object, does not. The block name and the body switch, also set at that depth,
  // do arrive.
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
  // Four entries with 7 as the current colour: {3, 0, 5, 0} becomes {3, 7, 5, 7}. The result tests
  // false when there is nothing to replace or no array at all, which tells a caller to keep using
  // its own data.
  const std::int16_t colors[] = {3, 0, 5, 0};
  const auto replaced = qorReplaceByBlockColors(4, colors, 7);
  ASSERT_TRUE(replaced);
  EXPECT_EQ(*replaced, (std::vector<std::int16_t>{3, 7, 5, 7}));
  const std::int16_t none[] = {1, 2};
  EXPECT_FALSE(qorReplaceByBlockColors(2, none, 7));
  EXPECT_FALSE(qorReplaceByBlockColors(2, nullptr, 7));

  KyDbDatabase db;
  // Model space serves only as a second valid id that differs from layer 0; the function compares
  // ids and does not care what they name.
  const KyDbObjectId zero = db.layerZero(), other = db.modelSpaceId();
  const KyDbObjectId ids[] = {other, zero};
  const auto swapped = qorReplaceObjectIds(2, ids, zero, other);
  ASSERT_TRUE(swapped);
  EXPECT_EQ(*swapped, (std::vector<KyDbObjectId>{other, other}));
  // The count limits the search: the first id is not layer 0, and the matching second one lies
  // beyond it.
  EXPECT_FALSE(qorReplaceObjectIds(1, ids, zero, other)) << "only the first id is looked at";
  EXPECT_FALSE(qorReplaceObjectIds(2, nullptr, zero, other));
}

namespace {

/// A context drawing for a plot.
class QorPlotContext : public KyGiContext {
public:
  // Holds the database pointer without owning it; all that sets this context apart is the answer
  // to isPlotGeneration().
  explicit QorPlotContext(KyDbDatabase* database) : mDatabase(database) {}
  bool isPlotGeneration() const override { return true; }
  KyDbDatabase* database() const override { return mDatabase; }

private:
  KyDbDatabase* mDatabase;
};

/// The recorder's viewport, seen in perspective.
class QorPerspectiveViewport : public KyGiViewport {
public:
  // Everything but isPerspective() goes to the wrapped viewport, the projection calls included.
  // Only the answer to that question changes, not the view itself.
  explicit QorPerspectiveViewport(const KyGiViewport& host) : h(host) {}
  void getModelToEyeTransform(KyGeMatrix3d& m) const override { h.getModelToEyeTransform(m); }
  void getEyeToModelTransform(KyGeMatrix3d& m) const override { h.getEyeToModelTransform(m); }
  void getWorldToEyeTransform(KyGeMatrix3d& m) const override { h.getWorldToEyeTransform(m); }
  void getEyeToWorldTransform(KyGeMatrix3d& m) const override { h.getEyeToWorldTransform(m); }
  bool isPerspective() const override { return true; }
  bool doPerspective(KyGePoint3d& p) const override { return h.doPerspective(p); }
  bool doInversePerspective(KyGePoint3d& p) const override { return h.doInversePerspective(p); }
  void getNumPixelsInUnitSquare(const KyGePoint3d& p, KyGePoint2d& pixels,
                                bool perspective) const override
  {
    h.getNumPixelsInUnitSquare(p, pixels, perspective);
  }
  void getCameraLocation(KyGePoint3d& p) const override { h.getCameraLocation(p); }
  void getCameraTarget(KyGePoint3d& p) const override { h.getCameraTarget(p); }
  void getCameraUpVector(KyGeVector3d& v) const override { h.getCameraUpVector(v); }
  std::uint32_t viewportId() const override { return h.viewportId(); }
  std::int16_t windowId() const override { return h.windowId(); }
  void getViewportDcCorners(KyGePoint2d& lower, KyGePoint2d& upper) const override
  {
    h.getViewportDcCorners(lower, upper);
  }
  bool getFrontAndBackClipValues(bool& front, bool& back, double& f, double& b) const override
  {
    return h.getFrontAndBackClipValues(front, back, f, b);
  }
  double linetypeScaleMultiplier() const override { return h.linetypeScaleMultiplier(); }
  double linetypeGenerationCriteria() const override { return h.linetypeGenerationCriteria(); }

private:
  const KyGiViewport& h;
};

/// The recorder's viewport draw, drawing for a plot or in perspective as the test says.
class QorScriptedViewportDraw : public KyGiViewportDraw {
public:
  // The viewport wrapper is built from h.viewport(), so h has to be declared ahead of it. The
  // fixture's recorder must outlive this object.
  QorScriptedViewportDraw(KyGiRecorder& recorder, KyDbDatabase* database)
      : h(recorder.viewportDraw()), mPerspective(h.viewport()), mPlot(database)
  {
  }
  KyGiRegenType regenType() const override { return h.regenType(); }
  bool regenAbort() const override { return h.regenAbort(); }
  KyGiSubEntityTraits& subEntityTraits() const override { return h.subEntityTraits(); }
  KyGiGeometry* rawGeometry() const override { return h.rawGeometry(); }
  bool isDragging() const override { return h.isDragging(); }
  double deviation(KyGiDeviationType type, const KyGePoint3d& p) const override
  {
    return h.deviation(type, p);
  }
  std::uint32_t numberOfIsolines() const override { return h.numberOfIsolines(); }
  KyGiContext* context() override { return plotting ? &mPlot : h.context(); }
  // Returns a changeable reference from a const method, which is why mPerspective is mutable.
  // context() is not const, so mPlot needs no such mark.
  KyGiViewport& viewport() const override { return perspective ? mPerspective : h.viewport(); }
  KyGiViewportGeometry& geometry() const override { return h.geometry(); }
  std::uint32_t sequenceNumber() const override { return h.sequenceNumber(); }
  bool isValidId(std::uint32_t id) const override { return h.isValidId(id); }
  KyDbObjectId viewportObjectId() const override { return h.viewportObjectId(); }

  // Read at every call, so a test can flip them on a viewport that is already attached.
  bool plotting = false, perspective = false;

private:
  KyGiViewportDraw& h;
  mutable QorPerspectiveViewport mPerspective;
  QorPlotContext mPlot;
};

// Takes exactly count entries, as a bare pointer carries no length; the caller must know that the
// array is that long. A null array gives an empty vector, so an absent array compares unequal to
// an expected one with entries.
template <class T> std::vector<T> copied(const T* values, std::size_t count)
{
  return values ? std::vector<T>(values, values + count) : std::vector<T>{};
}

/// The recorder's world geometry, keeping what the recorder does not: the
/// attribute arrays of the last shell or mesh (as many entries as the test
/// says it has edges and faces), each polyline's normal and the
/// lightweight polylines handed over whole.
class QorCapturingGeometry : public KyGiWorldGeometry {
public:
  explicit QorCapturingGeometry(KyGiWorldGeometry& host) : h(host) {}
  void getModelToWorldTransform(KyGeMatrix3d& m) const override { h.getModelToWorldTransform(m); }
  void getWorldToModelTransform(KyGeMatrix3d& m) const override { h.getWorldToModelTransform(m); }
  bool pushModelTransform(const KyGeMatrix3d& m) override { return h.pushModelTransform(m); }
  bool pushModelTransform(const KyGeVector3d& n) override { return h.pushModelTransform(n); }
  bool popModelTransform() override { return h.popModelTransform(); }
  bool circle(const KyGePoint3d& c, double r, const KyGeVector3d& n) override
  {
    return h.circle(c, r, n);
  }
  bool circle(const KyGePoint3d& a, const KyGePoint3d& b, const KyGePoint3d& c) override
  {
    return h.circle(a, b, c);
  }
  bool circularArc(const KyGePoint3d& c, double r, const KyGeVector3d& n, const KyGeVector3d& s,
                   double sweep, KyGiArcType type) override
  {
    return h.circularArc(c, r, n, s, sweep, type);
  }
  bool circularArc(const KyGePoint3d& a, const KyGePoint3d& b, const KyGePoint3d& c,
                   KyGiArcType type) override
  {
    return h.circularArc(a, b, c, type);
  }
  bool polyline(std::uint32_t count, const KyGePoint3d* points, const KyGeVector3d* normal,
                std::intptr_t marker) override
  {
    // The normal is copied, as the pointer is only good during the call. A missing one is stored
    // as an empty optional, so the list keeps one entry for each polyline, in order.
    normals.push_back(normal ? std::optional(*normal) : std::nullopt);
    return h.polyline(count, points, normal, marker);
  }
  bool polygon(std::uint32_t count, const KyGePoint3d* points) override
  {
    return h.polygon(count, points);
  }
  bool mesh(std::uint32_t rows, std::uint32_t columns, const KyGePoint3d* points,
            const KyGiEdgeData* e, const KyGiFaceData* f, const KyGiVertexData* v) override
  {
    // Kept before the call is passed on, while the arrays are sure to be alive. A copy made by the
    // stream may be gone once the call has returned.
    keep(e, f);
    return h.mesh(rows, columns, points, e, f, v);
  }
  bool shell(std::uint32_t vertexCount, const KyGePoint3d* points, std::uint32_t size,
             const std::int32_t* faceList, const KyGiEdgeData* e, const KyGiFaceData* f,
             const KyGiVertexData* v, const resbuf* extra) override
  {
    keep(e, f);
    return h.shell(vertexCount, points, size, faceList, e, f, v, extra);
  }
  bool text(const KyGePoint3d& p, const KyGeVector3d& n, const KyGeVector3d& d, const char* m,
            std::int32_t length, bool raw, const KyGiTextStyle& style) override
  {
    return h.text(p, n, d, m, length, raw, style);
  }
  bool text(const KyGePoint3d& p, const KyGeVector3d& n, const KyGeVector3d& d, double height,
            double width, double oblique, const char* m) override
  {
    return h.text(p, n, d, height, width, oblique, m);
  }
  bool xline(const KyGePoint3d& a, const KyGePoint3d& b) override { return h.xline(a, b); }
  bool ray(const KyGePoint3d& a, const KyGePoint3d& b) override { return h.ray(a, b); }
  bool pline(const KyDbPolyline& polyline, std::uint32_t from, std::uint32_t count) override
  {
    // Counts the polylines that arrive whole; one that the stream takes apart reaches the other
    // methods and leaves this number alone.
    ++plines;
    return h.pline(polyline, from, count);
  }
  bool draw(KyGiDrawable* drawable) const override { return h.draw(drawable); }
  bool pushClipBoundary(const KyGiClipBoundary* b) override { return h.pushClipBoundary(b); }
  void popClipBoundary() override { h.popClipBoundary(); }
  void setExtents(const KyGePoint3d* extents) const override { h.setExtents(extents); }

  // The two pointers are there only to compare addresses, which shows whether the stream passed on
  // the caller's data or a copy. They must not be followed after the call; the vectors hold the
  // contents.
  struct Kept {
    const KyGiEdgeData* edgeData = nullptr;
    const KyGiFaceData* faceData = nullptr;
    std::vector<std::int16_t> edgeColors, faceColors;
    std::vector<KyDbObjectId> edgeLayers, edgeLinetypes, faceLayers;
    std::vector<std::intptr_t> edgeMarkers, faceMarkers;
    std::vector<std::uint8_t> edgeVisibility, faceVisibility;
    std::vector<KyGeVector3d> faceNormals;
    bool edgeTrueColors = false, faceTrueColors = false;
  };
  // Set by the test before it draws. These are the lengths used to copy the arrays, so a number
  // larger than the real count would read past their end, and 0 keeps nothing.
  std::size_t edges = 0, faces = 0;
  Kept kept;
  std::vector<std::optional<KyGeVector3d>> normals;
  int plines = 0;

private:
  void keep(const KyGiEdgeData* e, const KyGiFaceData* f)
  {
    // Starts from an empty record, so arrays of an earlier shell or mesh cannot pass for those of
    // this one.
    kept = Kept();
    kept.edgeData = e;
    kept.faceData = f;
    if (e) {
      kept.edgeColors = copied(e->colors(), edges);
      kept.edgeLayers = copied(e->layerIds(), edges);
      kept.edgeLinetypes = copied(e->linetypeIds(), edges);
      kept.edgeMarkers = copied(e->selectionMarkers(), edges);
      kept.edgeVisibility = copied(e->visibility(), edges);
      // Only the presence of true colours is noted, since the tests ask whether they were passed
      // on and not what they were.
      kept.edgeTrueColors = e->trueColors() != nullptr;
    }
    if (f) {
      kept.faceColors = copied(f->colors(), faces);
      kept.faceLayers = copied(f->layerIds(), faces);
      kept.faceMarkers = copied(f->selectionMarkers(), faces);
      kept.faceVisibility = copied(f->visibility(), faces);
      kept.faceNormals = copied(f->normals(), faces);
      kept.faceTrueColors = f->trueColors() != nullptr;
    }
  }
  KyGiWorldGeometry& h;
};

TEST_F(QorStreamKyGiTest, EachConstructorChoosesWhichLayersAndPropertiesItResolves)
{
  struct Case {
    const char* name;
    // A function and not a finished stream, so that each one is built inside the loop under the
    // trace of its own row.
    std::function<std::unique_ptr<QorStreamKyGi>()> make;
    KyDbDatabase* database;
    bool skipsOff, resolvesByLayer;
  };
  // A stream without a host skips layers that are off; around a world or viewport draw it does
  // not. Only the one from the class system resolves by-layer properties at once. Frozen layers
  // are skipped and by-block values resolved in all four rows.
  const Case cases[] = {
      {"the class system's", [] { return std::make_unique<QorStreamKyGi>(); }, nullptr, true, true},
      {"the pool's", [&] { return std::make_unique<QorStreamKyGi>(&db); }, &db, true, false},
      {"around a world draw",
       [&] { return std::make_unique<QorStreamKyGi>(&db, &recorder.worldDraw()); }, &db, false,
       false},
      {"around a viewport draw",
       [&] { return std::make_unique<QorStreamKyGi>(&db, &recorder.viewportDraw()); }, &db, false,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::unique_ptr<QorStreamKyGi> stream = c.make();
    EXPECT_EQ(stream->database(), c.database);
    EXPECT_EQ(stream->skipOffLayers(), c.skipsOff);
    EXPECT_TRUE(stream->skipFrozenLayers());
    EXPECT_TRUE(stream->resolveByBlock());
    EXPECT_EQ(stream->resolveByLayer(), c.resolvesByLayer);
  }
}

// The stacks start from the host's traits as they stand, and every new
// draw context starts them again and sends every trait with its first
// primitive, whatever the last draw call left.
TEST_F(QorStreamKyGiTest, AttachingStartsFromTheHostTraitsAndForgetsTheLastDrawCall)
{
  recorder.begin();
  // The starting values are set through the counting traits, so they are counted too; the counters
  // are cleared afterwards to leave only what the stream sends.
  KyGiSubEntityTraits& host = worldDraw.traits;
  host.setLayer(drawing.l2);
  host.setColor(3);
  host.setLineType(db.continuousLinetype());
  host.setFillType(kKyGiFillAlways);
  host.setLineWeight(KyDb::LineWeight(50));
  host.setLineTypeScale(2.5);
  host.setPlotStyleName(KyDb::kPlotStyleNameById, drawing.l1);
  worldDraw.traits.sent.clear();
  QorStreamKyGi stream(&db, &worldDraw);
  // Used twice, right after construction and after attaching again, so both ways of starting are
  // held to the same values.
  const auto expectSeeded = [&] {
    EXPECT_EQ(stream.currentLayer(), drawing.l2);
    EXPECT_EQ(stream.currentColorIndex(), 3);
    EXPECT_EQ(stream.currentLinetype(), db.continuousLinetype());
    EXPECT_EQ(stream.currentFillType(), kKyGiFillAlways);
    EXPECT_EQ(stream.currentLineWeight(), 50);
    EXPECT_EQ(stream.currentLinetypeScale(), 2.5);
    KyDbObjectId style;
    EXPECT_EQ(stream.currentPlotStyle(style), KyDb::kPlotStyleNameById);
    EXPECT_EQ(style, drawing.l1);
    EXPECT_EQ(stream.currentSelectionMarker(), 1);
  };
  expectSeeded();
  const KyGePoint3d a(0, 0, 0), b(1, 0, 0);
  stream.line3d(a, b);
  // These values equal what the host already has, and still go once: the stream compares with what
  // it has sent itself, and so far it has sent nothing.
  EXPECT_EQ(worldDraw.traits.sent["layer"], 1) << "the values the host holds, sent once";
  EXPECT_EQ(worldDraw.traits.sent["fill"], 0) << "the host's own fill type";

  // Both are left on the stacks on purpose. Attaching again has to drop them, so the second line
  // is drawn with colour 3 on layer l2 and not with 6 on l1.
  stream.pushColorIndex(6);
  stream.pushLayer(drawing.l1);
  stream.setWorldDraw(&worldDraw);
  expectSeeded();
  stream.line3d(a, b);
  EXPECT_EQ(worldDraw.traits.sent["layer"], 2);
  EXPECT_EQ(worldDraw.traits.sent["trueColor"], 2);
  const KyGiDisplayList list = recorder.end();
  ASSERT_EQ(list.primitives.size(), 2u);
  EXPECT_EQ(list.primitives[1].traits.color.value(), indexColor(3).value());
  EXPECT_EQ(list.primitives[1].traits.layer, drawing.l2);
  EXPECT_EQ(list.primitives[1].traits.marker, 1);
}

// Any one of the nine compared values changed sends every trait again (the
// fill type only when it is the one changed) and the new value reaches the host.
TEST_F(QorStreamKyGiTest, AChangeOfAnyComparedTraitSendsThemAllAgain)
{
  // A row gives the change to make between two lines and a test on the traits recorded with the
  // second. The defaults fit the usual row, so only "nothing" and "fill type" set the flags.
  struct Case {
    const char* name;
    std::function<void(QorStreamKyGi&)> change;
    std::function<bool(const KyGiTraitsState&)> reached;
    bool changed = true, fill = false;
  };
  const KyDbObjectId l1 = drawing.l1, l2 = drawing.l2, continuous = db.continuousLinetype();
  const Case cases[] = {
      {"nothing", [](QorStreamKyGi&) {}, [](const KyGiTraitsState&) { return true; }, false},
      {"selection marker", [](QorStreamKyGi& s) { s.pushSelectionMarker(9); },
       [](const KyGiTraitsState& t) { return t.marker == 9; }},
      {"layer", [&](QorStreamKyGi& s) { s.pushLayer(l2); },
       [&](const KyGiTraitsState& t) { return t.layer == l2; }},
      {"colour", [](QorStreamKyGi& s) { s.pushColorIndex(3); },
       [](const KyGiTraitsState& t) { return t.color.value() == indexColor(3).value(); }},
      {"linetype", [&](QorStreamKyGi& s) { s.pushLinetype(continuous); },
       [&](const KyGiTraitsState& t) { return t.linetype == continuous; }},
      {"fill type", [](QorStreamKyGi& s) { s.pushFillType(kKyGiFillAlways); },
       [](const KyGiTraitsState& t) { return t.fill == kKyGiFillAlways; }, true, true},
      {"lineweight", [](QorStreamKyGi& s) { s.pushLineWeight(35); },
       [](const KyGiTraitsState& t) { return t.lineWeight == 35; }},
      {"linetype scale", [](QorStreamKyGi& s) { s.pushLinetypeScale(0.5); },
       [](const KyGiTraitsState& t) { return t.linetypeScale == 0.5; }},
      {"plot-style type",
       [](QorStreamKyGi& s) { s.pushPlotStyle(KyDb::kPlotStyleNameById, KyDbObjectId()); },
       [](const KyGiTraitsState& t) { return t.plotStyleType == KyDb::kPlotStyleNameById; }},
      {"plot-style id", [&](QorStreamKyGi& s) { s.pushPlotStyle(KyDb::kPlotStyleNameByLayer, l1); },
       [&](const KyGiTraitsState& t) { return t.plotStyle == l1; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The world draw is shared by all rows, so its counters go back to empty for each of them.
    worldDraw.traits.sent.clear();
    recorder.begin();
    QorStreamKyGi stream(&db, &worldDraw);
    const KyGePoint3d a(0, 0, 0), b(1, 0, 0);
    stream.line3d(a, b);
    c.change(stream);
    stream.line3d(a, b);
    // One round of sending for the first line and a second one only if something changed.
    const int times = c.changed ? 2 : 1;
    using Sent = std::map<std::string, int>;
    // The exact map is compared. Plot style counts double because of the (by block, null) call
    // that goes first, and thickness is 2 in every row, once for each line, whether or not
    // anything changed.
    Sent expected{{"layer", times},      {"trueColor", times}, {"linetype", times},
                  {"lineWeight", times}, {"scale", times},     {"plotStyle", 2 * times},
                  {"marker", times},     {"thickness", 2}};
    // Added only when expected: an entry with 0 would not equal a map in which the fill type is
    // missing.
    if (c.fill)
      expected["fill"] = 1;
    EXPECT_EQ(worldDraw.traits.sent, expected);
    const KyGiDisplayList list = recorder.end();
    ASSERT_EQ(list.primitives.size(), 2u);
    EXPECT_TRUE(c.reached(list.primitives[1].traits));
  }
}

} // namespace

namespace {

// By block (by method or index 0) the host gets index 7; any other colour
// goes as the true colour it is.
TEST_F(QorStreamKyGiTest, ColoursReachTheHostAsIndex7ByBlockAndOtherwiseAsTheyAre)
{
  KyCmColor byBlock, rgb, index;
  // By block is set through the colour method here, where the earlier by-block test used index 0;
  // both must lead to index 7.
  byBlock.setColorMethod(KyCm::kByBlock);
  ASSERT_EQ(rgb.setRGB(10, 200, 30), Kymo::eOk);
  index.setColorIndex(4);
  struct Case {
    const char* name;
    KyCmColor color;
    bool asIndex;
    KyCmEntityColor reached;
  };
  // The plain index 4 goes through setTrueColor as well, as an entity colour that carries the
  // index. Only by block uses setColor.
  const Case cases[] = {
      {"by block", byBlock, true, indexColor(7)},
      {"true colour", rgb, false, rgb.entityColor()},
      {"colour index", index, false, indexColor(4)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    worldDraw.traits.sent.clear();
    recorder.begin();
    QorStreamKyGi stream(&db, &worldDraw);
    stream.setResolveByBlock(false);
    stream.pushColor(c.color);
    stream.line3d(KyGePoint3d(0, 0, 0), KyGePoint3d(1, 0, 0));
    // The second line adds nothing to either counter, so a by-block or RGB colour is recognised as
    // unchanged too.
    stream.line3d(KyGePoint3d(0, 0, 0), KyGePoint3d(1, 0, 0));
    EXPECT_EQ(worldDraw.traits.sent["color"], c.asIndex ? 1 : 0);
    EXPECT_EQ(worldDraw.traits.sent["trueColor"], c.asIndex ? 0 : 1);
    const KyGiDisplayList list = recorder.end();
    ASSERT_EQ(list.primitives.size(), 2u);
    EXPECT_EQ(list.primitives[1].traits.color.value(), c.reached.value());
  }
}

// A closed arc is the host's circle; another starts at its reference vector
// turned by its start angle about its normal, whichever way that faces.
TEST_F(QorStreamKyGiTest, ArcsStartWhereTheirStartAngleTurnsTheReferenceVector)
{
  const double pi = std::numbers::pi;
  struct Case {
    const char* name;
    KyGeVector3d normal;
    double start, end;
    KyGiPrimitiveKind kind;
    KyGeVector3d direction;
  };
  // Facing up, the X axis turned by 45 degrees gives (1, 1, 0) at unit length. Facing down, the
  // turn runs the other way, so 90 degrees lead to (0, -1, 0) and not (0, 1, 0). A span of 2 pi is
  // closed and becomes a circle.
  const Case cases[] = {
      {"facing up", KyGeVector3d::kZAxis, pi / 4, pi, KyGiPrimitiveKind::kArc,
       KyGeVector3d(1, 1, 0).normal()},
      {"facing down", -KyGeVector3d::kZAxis, pi / 2, pi, KyGiPrimitiveKind::kArc,
       KyGeVector3d(0, -1, 0)},
      {"closed", -KyGeVector3d::kZAxis, 0.0, 2 * pi, KyGiPrimitiveKind::kCircle,
       KyGeVector3d::kXAxis},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    recorder.begin();
    QorStreamKyGi stream(&db, &recorder.worldDraw());
    const KyGePoint3d center(1, 1, 0);
    stream.circArcPrimitive(
        KyGeCircArc3d(center, c.normal, KyGeVector3d::kXAxis, 2.0, c.start, c.end));
    const KyGiDisplayList list = recorder.end();
    ASSERT_EQ(list.primitives.size(), 1u);
    const KyGiPrimitive& drawn = list.primitives[0];
    EXPECT_EQ(drawn.kind, c.kind);
    EXPECT_TRUE(drawn.center.isEqualTo(center));
    EXPECT_DOUBLE_EQ(drawn.radius, 2.0);
    EXPECT_TRUE(drawn.normal.isEqualTo(c.normal));
    // A circle has no start direction or sweep to compare.
    if (c.kind != KyGiPrimitiveKind::kArc)
      continue;
    EXPECT_TRUE(drawn.direction.isEqualTo(c.direction))
        << drawn.direction.x << ", " << drawn.direction.y;
    // The sweep is the length of the span and not the end angle: from pi / 4 to pi it is 3 * pi /
    // 4.
    EXPECT_NEAR(drawn.sweep, c.end - c.start, 1e-12);
  }
}

/// A square face with a triangular hole: seven edges, two face-list entries.
struct QorHoledFace {
  KyGePoint3d points[7] = {{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0},
                           {1, 1, 0}, {2, 1, 0}, {1, 2, 0}};
  // The negative count marks the hole: 4 and its corners 0 to 3, then -3 and its corners 4 to 6,
  // which makes 9 entries. Attributes are counted over both loops, so there are 4 + 3 = 7 edges
  // and 2 face entries.
  std::int32_t faces[9] = {4, 0, 1, 2, 3, -3, 4, 5, 6};
};

// By-block edge colours, layer-0 edge layers and by-block edge linetypes,
// and by-block face colours and layer-0 face layers (a hole is a face
// entry too), take the stream's current values in a copy that keeps the
// markers, visibility and normals; what holds none goes as it was given.
TEST_F(QorStreamKyGiTest, ShellsTakeTheCurrentValuesForByBlockEdgesAndFaces)
{
  // Z and B stand for "take the current one" and are what the stream replaces, with L and C, which
  // are pushed below as current layer and linetype. A and D are ordinary values that must come
  // through untouched.
  const KyDbObjectId Z = db.layerZero(), A = drawing.l2, L = drawing.l1;
  const KyDbObjectId B = db.byBlockLinetype(), D = db.byLayerLinetype(),
                     C = db.continuousLinetype();
  using Colors = std::vector<std::int16_t>;
  using Ids = std::vector<KyDbObjectId>;
  struct Arrays {
    Colors edgeColors;
    Ids edgeLayers, edgeLinetypes;
    Colors faceColors;
    Ids faceLayers;
  };
  // Holds no colour 0, no Z and no B, so nothing in it calls for a copy. Each row differs from it
  // in a single array.
  const Arrays plain{{1, 2, 3, 4, 6, 1, 2}, Ids(7, A), Ids(7, D), {3, 2}, {A, A}};
  struct Case {
    const char* name;
    Arrays given, sent;
    bool edgesCopied, facesCopied;
  };
  // Copies the plain arrays and changes one of them, so that a row shows only what matters to it.
  const auto with = [&](auto change) {
    Arrays arrays = plain;
    change(arrays);
    return arrays;
  };
  // Edge and face data are handled apart: a by-block edge colour copies the edge data only, a
  // by-block hole the face data only. With 5 as the current colour {0, 2, 3, 4, 6, 1, 0} becomes
  // {5, 2, 3, 4, 6, 1, 5}; its last entry is an edge of the hole, so a count that stopped at the
  // outer loop would miss it.
  const Case cases[] = {
      {"nothing by block", plain, plain, false, false},
      {"by-block edge colours", with([](Arrays& a) { a.edgeColors = {0, 2, 3, 4, 6, 1, 0}; }),
       with([](Arrays& a) { a.edgeColors = {5, 2, 3, 4, 6, 1, 5}; }), true, false},
      {"edges on layer 0", with([&](Arrays& a) { a.edgeLayers[6] = Z; }),
       with([&](Arrays& a) { a.edgeLayers[6] = L; }), true, false},
      {"by-block edge linetypes", with([&](Arrays& a) { a.edgeLinetypes[0] = B; }),
       with([&](Arrays& a) { a.edgeLinetypes[0] = C; }), true, false},
      {"a by-block hole", with([](Arrays& a) {
         a.faceColors = {3, 0};
       }),
       with([](Arrays& a) {
         a.faceColors = {3, 5};
       }),
       false, true},
      {"a hole on layer 0", with([&](Arrays& a) {
         a.faceLayers = {A, Z};
       }),
       with([&](Arrays& a) {
         a.faceLayers = {A, L};
       }),
       false, true},
  };
  QorCapturingGeometry capture(recorder.worldDraw().geometry());
  // Must match the shape, since these numbers decide how much of each array is copied.
  capture.edges = 7;
  capture.faces = 2;
  worldDraw.otherGeometry = &capture;
  const std::vector<std::intptr_t> edgeMarkers{11, 12, 13, 14, 15, 16, 17}, faceMarkers{21, 22};
  const std::vector<std::uint8_t> edgeVisibility{1, 0, 1, 1, 1, 1, 0}, faceVisibility{1, 0};
  const std::vector<KyGeVector3d> normals{KyGeVector3d::kZAxis, -KyGeVector3d::kZAxis};
  // Seven entries serve the edges and, since only two are needed, the faces as well.
  const std::vector<KyCmEntityColor> trueColors(7, indexColor(9));
  const QorHoledFace shape;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    recorder.begin();
    QorStreamKyGi stream(&db, &worldDraw);
    stream.pushColorIndex(5);
    stream.pushLayer(L);
    stream.pushLinetype(C);
    KyGiEdgeData edges;
    edges.setColors(c.given.edgeColors.data());
    edges.setLayers(c.given.edgeLayers.data());
    edges.setLineTypes(c.given.edgeLinetypes.data());
    edges.setSelectionMarkers(edgeMarkers.data());
    edges.setVisibility(edgeVisibility.data());
    edges.setTrueColors(trueColors.data());
    KyGiFaceData faces;
    faces.setColors(c.given.faceColors.data());
    faces.setLayers(c.given.faceLayers.data());
    faces.setNormals(normals.data());
    faces.setSelectionMarkers(faceMarkers.data());
    faces.setVisibility(faceVisibility.data());
    faces.setTrueColors(trueColors.data());
    stream.shellPrimitive(7, shape.points, 9, shape.faces, &edges, &faces, nullptr);
    recorder.end();
    const QorCapturingGeometry::Kept& kept = capture.kept;
    // A different address means that the stream sent a copy. When nothing needs replacing, the
    // caller's own object has to arrive, not an equal copy.
    EXPECT_EQ(kept.edgeData != &edges, c.edgesCopied);
    EXPECT_EQ(kept.faceData != &faces, c.facesCopied);
    EXPECT_EQ(kept.edgeColors, c.sent.edgeColors);
    EXPECT_EQ(kept.edgeLayers, c.sent.edgeLayers);
    EXPECT_EQ(kept.edgeLinetypes, c.sent.edgeLinetypes);
    EXPECT_EQ(kept.faceColors, c.sent.faceColors);
    EXPECT_EQ(kept.faceLayers, c.sent.faceLayers);
    // Checked in every row, copied or not: replacing colours, layers or linetypes must not lose
    // the markers, the visibility or the normals.
    EXPECT_EQ(kept.edgeMarkers, edgeMarkers);
    EXPECT_EQ(kept.edgeVisibility, edgeVisibility);
    EXPECT_EQ(kept.faceMarkers, faceMarkers);
    EXPECT_EQ(kept.faceVisibility, faceVisibility);
    EXPECT_EQ(kept.faceNormals, normals);
    EXPECT_EQ(kept.edgeTrueColors, !c.edgesCopied) << "true colours stay behind in a copy";
    EXPECT_EQ(kept.faceTrueColors, !c.facesCopied);
  }

  // Without edge and face data the shell goes as it was given.
  recorder.begin();
  QorStreamKyGi stream(&db, &worldDraw);
  stream.shellPrimitive(7, shape.points, 9, shape.faces, nullptr, nullptr, nullptr);
  EXPECT_EQ(recorder.end().primitives.size(), 1u);
  // The null pointers get through as null; the stream does not put empty data in their place.
  EXPECT_FALSE(capture.kept.edgeData);
  EXPECT_FALSE(capture.kept.faceData);
}

// A mesh of two rows and three columns has seven edges and two faces; only
// their by-block colours are replaced, in a copy keeping all else.
TEST_F(QorStreamKyGiTest, MeshesReplaceOnlyByBlockColoursOfEveryEdgeAndFace)
{
  QorCapturingGeometry capture(recorder.worldDraw().geometry());
  // Two rows of three points have 2 * 2 = 4 edges along the rows and 1 * 3 = 3 across them, 7 in
  // all.
  capture.edges = 7;
  capture.faces = 2;
  worldDraw.otherGeometry = &capture;
  const KyDbObjectId Z = db.layerZero(), B = db.byBlockLinetype();
  const std::vector<std::int16_t> edgeColors{1, 2, 3, 4, 6, 1, 0}, faceColors{6, 0};
  // Filled with layer 0 and the by-block linetype, the very values a shell would have replaced, to
  // show that a mesh leaves them alone.
  const std::vector<KyDbObjectId> edgeLayers(7, Z), edgeLinetypes(7, B), faceLayers(2, Z);
  const std::vector<std::intptr_t> edgeMarkers{1, 2, 3, 4, 5, 6, 7}, faceMarkers{8, 9};
  const std::vector<std::uint8_t> edgeVisibility{1, 1, 0, 1, 1, 0, 1}, faceVisibility{0, 1};
  const std::vector<KyGeVector3d> normals(2, KyGeVector3d::kZAxis);
  KyGiEdgeData edges;
  edges.setColors(edgeColors.data());
  edges.setLayers(edgeLayers.data());
  edges.setLineTypes(edgeLinetypes.data());
  edges.setSelectionMarkers(edgeMarkers.data());
  edges.setVisibility(edgeVisibility.data());
  KyGiFaceData faces;
  faces.setColors(faceColors.data());
  faces.setLayers(faceLayers.data());
  faces.setNormals(normals.data());
  faces.setSelectionMarkers(faceMarkers.data());
  faces.setVisibility(faceVisibility.data());
  const KyGePoint3d p[6] = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {0, 1, 0}, {1, 1, 0}, {2, 1, 0}};

  recorder.begin();
  QorStreamKyGi stream(&db, &worldDraw);
  stream.pushColorIndex(4);
  stream.pushLayer(drawing.l1);
  stream.meshPrimitive(2, 3, p, &edges, &faces, nullptr);
  const QorCapturingGeometry::Kept& kept = capture.kept;
  EXPECT_NE(kept.edgeData, &edges);
  EXPECT_NE(kept.faceData, &faces);
  // The single 0 stands at the last edge, and likewise at the last face below. A count one too
  // short would let it through; with the right one both become the current colour 4.
  EXPECT_EQ(kept.edgeColors, (std::vector<std::int16_t>{1, 2, 3, 4, 6, 1, 4}));
  EXPECT_EQ(kept.faceColors, (std::vector<std::int16_t>{6, 4}));
  EXPECT_EQ(kept.edgeLayers, edgeLayers) << "layers and linetypes stay as given";
  EXPECT_EQ(kept.edgeLinetypes, edgeLinetypes);
  EXPECT_EQ(kept.faceLayers, faceLayers);
  EXPECT_EQ(kept.edgeMarkers, edgeMarkers);
  EXPECT_EQ(kept.edgeVisibility, edgeVisibility);
  EXPECT_EQ(kept.faceMarkers, faceMarkers);
  EXPECT_EQ(kept.faceVisibility, faceVisibility);
  EXPECT_EQ(kept.faceNormals, normals);

  // A 0 just past the last edge or face is no entry of theirs.
  const std::vector<std::int16_t> ownEdges{1, 2, 3, 4, 6, 1, 2, 0}, ownFaces{6, 2, 0};
  edges.setColors(ownEdges.data());
  faces.setColors(ownFaces.data());
  stream.meshPrimitive(2, 3, p, &edges, &faces, nullptr);
  // The reference into the capture now shows the second call. Both addresses are the caller's own
  // again, so the search ended at entry 7 for the edges and entry 2 for the faces.
  EXPECT_EQ(kept.edgeData, &edges) << "nothing by block: the given data";
  EXPECT_EQ(kept.faceData, &faces);
  const KyGiDisplayList list = recorder.end();
  ASSERT_EQ(list.primitives.size(), 2u);
  EXPECT_EQ(list.primitives[0].faceColors, (std::vector<std::int16_t>{6, 4}));
}

} // namespace

namespace {

// With a draw context the view's queries are the context's; without one
// they fall back to the drawing, else to fixed answers.
TEST_F(QorStreamKyGiTest, ViewQueriesAnswerFromTheDrawContextElseTheDrawing)
{
  ASSERT_EQ(db.setIsolines(7), Kymo::eOk);
  ASSERT_EQ(db.setFacetres(2.0), Kymo::eOk);
  // Built without a database, so its 4 isolines differ from the 7 of the drawing. The stream
  // attached to it knows both and has to answer 4.
  KyGiRecorder hidden(nullptr, kKyGiHideOrShadeCommand); // isolines 4 without a drawing
  QorStreamKyGi drawn(&db, &hidden.worldDraw());
  EXPECT_EQ(drawn.regenType(), kKyGiHideOrShadeCommand);
  EXPECT_EQ(drawn.numberOfIsolines(), 4u);
  // Has a drawing but no draw context, so isolines and both deviations come from the drawing, and
  // the questions only a host could answer come back false.
  const QorStreamKyGi pooled(&db);
  EXPECT_EQ(pooled.numberOfIsolines(), 7u);
  EXPECT_EQ(pooled.circleDeviation(KyGePoint3d()), 2.0);
  EXPECT_EQ(pooled.facetDeviation(KyGePoint3d()), 2.0);
  EXPECT_FALSE(pooled.regenAbort());
  EXPECT_FALSE(pooled.isDragging());
  EXPECT_FALSE(pooled.isPlotGeneration());
  EXPECT_FALSE(pooled.isPerspective());
  const QorStreamKyGi lone;
  EXPECT_EQ(lone.facetDeviation(KyGePoint3d()), 0.5);
  EXPECT_EQ(lone.circleDeviation(KyGePoint3d()), 0.5);
  recorder.begin();
  QorStreamKyGi detached(&db, &recorder.worldDraw());
  // Takes the draw context away again, although the recorder is still recording. Everything drawn
  // through the stream from here on has to leave the list empty.
  detached.setWorldDraw(nullptr);
  EXPECT_EQ(detached.regenType(), kKyGiStandardDisplay);
  // Every primitive draws nothing without a draw context.
  const KyGePoint3d p[4] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
  const std::int32_t faces[5] = {4, 0, 1, 2, 3};
  KyDbPolyline polyline;
  polyline.addVertexAt(0, KyGePoint2d(0, 0));
  polyline.addVertexAt(1, KyGePoint2d(2, 0));
  // Each primitive method is called once, because each reaches the host by a call of its own and
  // has to do without a draw context by itself.
  detached.linePrimitive(p[0], p[1]);
  detached.polylinePrimitive(p, 3, true, kQorPointsArea, nullptr);
  detached.polygonPrimitive(p, nullptr, 3);
  detached.circArcPrimitive(KyGeCircArc3d(p[0], KyGeVector3d::kZAxis, 1.0));
  detached.shellPrimitive(4, p, 5, faces, nullptr, nullptr, nullptr);
  detached.meshPrimitive(2, 2, p, nullptr, nullptr, nullptr);
  detached.textPrimitive(p[0], KyGeVector3d::kZAxis, KyGeVector3d::kXAxis, "Qor", -1, false,
                         KyGiTextStyle());
  detached.plinePrimitive(polyline, 0, 0);
  detached.xlinePrimitive(p[0], p[1]);
  detached.rayPrimitive(p[0], p[1]);
  EXPECT_TRUE(recorder.end().primitives.empty()) << "no draw context any more";

  // Each deviation asks the host for its own type: circles 0, facets 4.
  worldDraw.hostDeviation = false;
  worldDraw.fixedDeviation = 0.25;
  worldDraw.typeStep = 0.01;
  QorStreamKyGi stream(&db, &worldDraw);
  EXPECT_DOUBLE_EQ(stream.circleDeviation(KyGePoint3d()), 0.25);
  EXPECT_DOUBLE_EQ(stream.facetDeviation(KyGePoint3d()), 0.29);
  // The curve type is number 1: 0.25 + 0.01 = 0.26.
  EXPECT_DOUBLE_EQ(stream.deviation(kKyGiMaxDevForCurve, KyGePoint3d()), 0.26);
  EXPECT_FALSE(stream.regenAbort());
  // Abort, dragging and plotting are changed while the stream stays attached, and it answers with
  // the new state each time, so it asks the host afresh and keeps no copy.
  worldDraw.aborting = true;
  EXPECT_TRUE(stream.regenAbort());
  EXPECT_FALSE(stream.isDragging());
  recorder.setDragging(true);
  EXPECT_TRUE(stream.isDragging());
  EXPECT_FALSE(stream.isPlotGeneration());
  QorPlotContext plot(&db);
  worldDraw.otherContext = &plot;
  EXPECT_TRUE(stream.isPlotGeneration());
  EXPECT_FALSE(stream.isPerspective()) << "a world draw has no perspective";
}

// Only a viewport has a perspective and a camera whose up vector counts;
// a viewport drawn for a plot resolves by-layer properties, so no layer is sent.
TEST_F(QorStreamKyGiTest, AViewportGivesPerspectiveUpVectorAndPlotting)
{
  KyGiViewParams view;
  // Both differ from the stream's fallback, so an answer taken from the camera can be told from a
  // default one. The two vectors are perpendicular.
  view.up = KyGeVector3d::kXAxis;
  view.direction = KyGeVector3d(0, -1, 0);
  recorder.setView(view);
  const QorStreamKyGi lone;
  EXPECT_TRUE(lone.upVector().isEqualTo(KyGeVector3d::kYAxis));
  QorStreamKyGi world(&db, &recorder.worldDraw());
  // The recorder's view looks the same from here, but a stream on the world draw does not use it
  // and answers with the Y axis.
  EXPECT_TRUE(world.upVector().isEqualTo(KyGeVector3d::kYAxis));

  KyGePoint3d camera, target;
  KyGeVector3d up;
  EXPECT_FALSE(lone.viewportCamera(camera, target, up));
  EXPECT_FALSE(world.viewportCamera(camera, target, up));

  QorScriptedViewportDraw viewport(recorder, &db);
  QorStreamKyGi stream(&db);
  // Attached after construction, to show that a stream built with only a drawing can take a
  // viewport later.
  stream.setViewportDraw(&viewport);
  EXPECT_TRUE(stream.upVector().isEqualTo(KyGeVector3d::kXAxis));
  ASSERT_TRUE(stream.viewportCamera(camera, target, up));
  // The camera stands at the target plus the view direction: the origin plus (0, -1, 0).
  EXPECT_TRUE(camera.isEqualTo(KyGePoint3d(0, -1, 0)));
  EXPECT_TRUE(target.isEqualTo(KyGePoint3d::kOrigin));
  EXPECT_TRUE(up.isEqualTo(KyGeVector3d::kXAxis));
  EXPECT_FALSE(stream.isPerspective());
  EXPECT_FALSE(stream.resolveByLayer());
  viewport.perspective = true;
  EXPECT_TRUE(stream.isPerspective());

  viewport.plotting = true;
  // Attached again after the switch to plotting. By-layer resolution turns on with this call, and
  // turns off again when the same viewport is attached without plotting below.
  stream.setViewportDraw(&viewport);
  EXPECT_TRUE(stream.isPlotGeneration());
  EXPECT_TRUE(stream.resolveByLayer());
  recorder.begin();
  stream.pushLayer(drawing.l2);
  stream.line3d(KyGePoint3d(0, 0, 0), KyGePoint3d(1, 0, 0));
  const KyGiDisplayList list = recorder.end();
  ASSERT_EQ(list.primitives.size(), 1u);
  // The pushed layer l2 was never sent, so the recorder still has the null layer it began with.
  EXPECT_TRUE(list.primitives[0].traits.layer.isNull()) << "the host keeps its own layer";
  viewport.plotting = false;
  stream.setViewportDraw(&viewport);
  EXPECT_FALSE(stream.resolveByLayer());
}

} // namespace

/// Editor services whose view-direction override and current view
/// direction the test sets.
class QorEditorViews : public QorAppEditorServices {
public:
  KYRX_DECLARE_MEMBERS(QorEditorViews)
  bool getDocumentViewDirection(KyGeVector3d& direction, KyDbDatabase*) override
  {
    // Writes the direction only when there is an override. Otherwise the caller's vector stays as
    // it was and false tells the caller to look elsewhere.
    if (overridden)
      direction = *overridden;
    return overridden.has_value();
  }
  KyGeVector3d currentViewDirection(KyGeVector3d& direction) override
  {
    // Gives the same vector through the parameter and as the result, so it does not matter which
    // of the two the caller reads.
    return direction = current;
  }
  std::optional<KyGeVector3d> overridden;
  KyGeVector3d current{1, 0, 0};
};

KYRX_DEFINE_MEMBERS(QorEditorViews, QorAppEditorServices, 0, nullptr)

namespace {

// A pushed direction first; then the editor's override; then a world
// draw's current view, a viewport's camera (target to camera) unless the
// two meet; (0, 0, 1) with neither, or without an editor.
TEST_F(QorStreamKyGiTest, TheViewDirectionComesFromThePushOrTheEditorOrTheCamera)
{
  static const bool registered = [] {
    QorEditorViews::rxInit();
    kyrxBuildClassHierarchy();
    return true;
  }();
  (void)registered;
  const KyGeVector3d camera(1, 2, 3);
  KyGiViewParams view;
  view.direction = camera;
  // Perpendicular to the direction (1, 2, 3): 0 * 1 - 3 * 2 + 2 * 3 = 0.
  view.up = KyGeVector3d(0, -3, 2);
  recorder.setView(view);
  KyGiRecorder met(&db);
  KyGiViewParams none;
  // A zero direction puts the camera on its target, so this view has no direction to give.
  none.direction = KyGeVector3d(0, 0, 0);
  met.setView(none);
  QorStreamKyGi lone, world(&db, &recorder.worldDraw()), viewport(&db, &recorder.viewportDraw()),
      meeting(&db, &met.viewportDraw());
  const auto directionOf = [](const QorStreamKyGi& stream) {
    KyGeVector3d direction;
    stream.viewDirection(direction);
    return direction;
  };
  // Checked before the editor is registered: even the viewport, which has a camera, answers with
  // the Z axis while there is no editor.
  EXPECT_TRUE(directionOf(world).isEqualTo(KyGeVector3d::kZAxis)) << "no editor";
  EXPECT_TRUE(directionOf(viewport).isEqualTo(KyGeVector3d::kZAxis));

  auto* editor = new QorEditorViews;
  kyrxServiceDictionary()->atPut(qorEditorServicesName(), editor);
  struct Case {
    const char* name;
    // A reference, so the rows keep pointing at the live streams and the loop can run again once
    // the override is set.
    const QorStreamKyGi& stream;
    KyGeVector3d direction;
  };
  // The viewport uses its own camera; the one whose camera sits on its target falls back to the
  // editor's current direction, as the world draw does. A stream without a draw context does not
  // use that direction.
  const Case cases[] = {
      {"no draw context", lone, KyGeVector3d::kZAxis},
      {"a world draw", world, editor->current},
      {"a viewport", viewport, camera},
      {"a camera on its target", meeting, editor->current},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(directionOf(c.stream).isEqualTo(c.direction));
  }
  // With the override set, all four streams give the same direction, including the one that has no
  // draw context.
  editor->overridden = KyGeVector3d(0, -1, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " with the editor's override");
    EXPECT_TRUE(directionOf(c.stream).isEqualTo(*editor->overridden));
  }
  // The override is still set, so this shows that a direction on the stream's own stack goes
  // before it.
  viewport.pushViewDirection(KyGeVector3d(0, 1, 1));
  EXPECT_TRUE(directionOf(viewport).isEqualTo(KyGeVector3d(0, 1, 1))) << "the pushed one first";
  delete kyrxServiceDictionary()->remove(qorEditorServicesName());
}

} // namespace

namespace {

// Graphics saved for proxies take a lightweight polyline in pieces; any other
// world draw takes it whole, as every other draw context does.
TEST_F(QorStreamKyGiTest, LightweightPolylinesGoWholeButToProxyGraphics)
{
  KyDbPolyline bent;
  bent.addVertexAt(0, KyGePoint2d(0, 0));
  bent.addVertexAt(1, KyGePoint2d(2, 0), 1.0);
  bent.addVertexAt(2, KyGePoint2d(4, 0));
  KyGiRecorder proxy(&db, kKyGiSaveWorldDrawForProxy);
  // The same polyline goes to both hosts. Only the regeneration type of the recorder tells the
  // stream which way to take, since both streams are plain QorStreamKyGi objects.
  for (KyGiRecorder* host : {&recorder, &proxy}) {
    const bool forProxy = host == &proxy;
    SCOPED_TRACE(forProxy ? "for proxy graphics" : "on screen");
    // Made anew for each host, so the trait counts start from nothing on both rounds.
    QorCountingWorldDraw counting(*host);
    QorCapturingGeometry capture(host->worldDraw().geometry());
    counting.otherGeometry = &capture;
    host->begin();
    QorStreamKyGi stream(&db, &counting);
    // The range 0, 0 stands for the whole polyline, as both of its pieces arrive.
    stream.plinePrimitive(bent, 0, 0);
    const KyGiDisplayList list = host->end();
    // The recorder ends up with the same two primitives either way, so its list alone would not
    // show who took the polyline apart. The counter does.
    EXPECT_EQ(capture.plines, forProxy ? 0 : 1);
    ASSERT_EQ(list.primitives.size(), 2u);
    EXPECT_EQ(list.primitives[1].kind, KyGiPrimitiveKind::kArc);
    EXPECT_EQ(counting.traits.sent["layer"], 1) << "the traits go first either way";
  }
}

// Polylines carry the normal they were given and the marker -1; clip
// boundaries pushed outside any model transform go as they are.
TEST_F(QorStreamKyGiTest, PolylinesKeepTheirNormalAndClipBoundariesTheirTransforms)
{
  QorCapturingGeometry capture(recorder.worldDraw().geometry());
  worldDraw.otherGeometry = &capture;
  recorder.begin();
  QorStreamKyGi stream(&db, &worldDraw);
  const KyGePoint3d p[3] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}};
  // Points away from the default Z axis, so a normal that was dropped or replaced would show.
  const KyGeVector3d down = -KyGeVector3d::kZAxis;
  stream.polylinePrimitive(p, 3, false, kQorPointsPlain, &down);
  stream.polylinePrimitive(p, 3, true, kQorPointsPlain, &down);
  stream.linePrimitive(p[0], p[1]);
  KyGiClipBoundary boundary;
  boundary.points = {{0, 0}, {1, 0}, {1, 1}};
  boundary.xToClipSpace = KyGeMatrix3d::scaling(2.0);
  boundary.xInverseBlockRefXForm = KyGeMatrix3d::translation(KyGeVector3d(0, 3, 0));
  stream.pushClipBoundary(&boundary);
  // A null boundary leaves no entry behind: the list holds one clip, and one pop follows.
  stream.pushClipBoundary(nullptr);
  stream.popClipBoundary();
  const KyGiDisplayList list = recorder.end();
  ASSERT_EQ(capture.normals.size(), 3u);
  EXPECT_EQ(capture.normals[0], down);
  EXPECT_EQ(capture.normals[1], down) << "a closed outline too";
  EXPECT_FALSE(capture.normals[2]) << "a line has no normal";
  ASSERT_EQ(list.primitives.size(), 3u);
  for (const KyGiPrimitive& drawn : list.primitives)
    EXPECT_EQ(drawn.traits.marker, 1) << "-1 leaves the traits' marker";
  ASSERT_EQ(list.clips.size(), 1u);
  // There is no model transform on the stack, so neither matrix is combined with anything. In
  // particular the boundary's own xInverseBlockRefXForm is kept and not overwritten.
  EXPECT_TRUE(list.clips[0].boundary.xToClipSpace.isEqualTo(boundary.xToClipSpace));
  EXPECT_TRUE(
      list.clips[0].boundary.xInverseBlockRefXForm.isEqualTo(boundary.xInverseBlockRefXForm));

  QorStreamKyGi lone; // nothing to push into: nothing
  lone.pushClipBoundary(&boundary);
  lone.popClipBoundary();
}

// While a host entity draws, pushing a marker makes the next primitive send
// every trait again, though nothing changed; family geometry sends nothing.
TEST_F(QorStreamKyGiTest, AMarkerPushedForAHostEntitySendsEveryTraitAgain)
{
  recorder.begin();
  QorStreamKyGi stream(&db, &worldDraw);
  const KyGePoint3d a(0, 0, 0), b(1, 0, 0);
  auto& sent = worldDraw.traits.sent;
  stream.line3d(a, b);
  // The marker is 1 already, and as family geometry the push changes nothing, so the following
  // line sends no traits.
  EXPECT_TRUE(stream.pushSelectionMarker(1));
  stream.line3d(a, b);
  EXPECT_EQ(sent["marker"], 1);
  // Turns the stream to host entities. The push now returns false, and the next line sends the
  // full set although the marker is still 1.
  stream.setFamilyGeometry(false);
  EXPECT_FALSE(stream.pushSelectionMarker(1));
  stream.line3d(a, b);
  EXPECT_EQ(sent["marker"], 2);
  EXPECT_EQ(sent["layer"], 2);
  stream.line3d(a, b);
  EXPECT_EQ(sent["layer"], 2) << "and once only";
  recorder.end();
}

// Mapped output is left out only where a shaded regeneration shows bodies
// in mode 3; thickness is the host's unless the stream clips.
TEST_F(QorStreamKyGiTest, MappedOutputAndThicknessFollowTheViewAndTheClipping)
{
  registerWindowModes();
  struct Case {
    KyGiRegenType regen;
    int mode;
    bool mapped;
  };
  // Mode 3 alone is not enough, as the last two rows show, and neither is a shaded regeneration
  // with another mode. Only the two together turn mapped output off.
  const Case cases[] = {
      {kKyGiShadedDisplay, 3, false},
      {kKyGiShadedDisplay, 5, true},
      {kKyGiStandardDisplay, 3, true},
      {kKyGiHideOrShadeCommand, 3, true},
  };
  auto* editor = new QorWindowModes;
  kyrxServiceDictionary()->atPut(qorEditorServicesName(), editor);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "regen " << int(c.regen) << " mode " << c.mode);
    editor->mode = c.mode;
    KyGiRecorder view(&db, c.regen);
    QorStreamKyGi stream(&db, &view.viewportDraw());
    // Stops the test if the scripted mode did not reach the stream, since the expectation below
    // would then be about some other mode.
    ASSERT_EQ(stream.bodyDisplayMode(), c.mode);
    EXPECT_EQ(stream.wantsMappedOutput(), c.mapped);
  }
  delete kyrxServiceDictionary()->remove(qorEditorServicesName());

  QorStreamKyGi stream(&db, &recorder.worldDraw());
  EXPECT_TRUE(stream.wantsMappedOutput());
  EXPECT_TRUE(stream.handlesThickness());
  EXPECT_EQ(stream.collectsSolids(), stream.cutsBodies());
  // A unit square serves as the clipping area. The profile moves into the mask and the mask into
  // the stream, so the test owns neither of them when it draws its conclusions.
  auto profile = std::make_unique<QorGeProfile>();
  profile->addRing(
      std::make_unique<QorGeRing>(std::vector<KyGePoint2d>{{0, 0}, {1, 0}, {1, 1}, {0, 1}}));
  auto mask = std::make_unique<QorImpMaskProfile>();
  mask->setProfile(std::move(profile));
  stream.pushClipProfile(std::move(mask));
  ASSERT_TRUE(stream.isClipping());
  EXPECT_FALSE(stream.handlesThickness()) << "while it clips the stream extrudes itself";
}

// Elliptical arcs reach the host sampled at its circle deviation: a whole
// ellipse as a closed outline, a part as an open one from its start to its
// end; 2d arcs lie in the plane z = 0, a clockwise one turning clockwise.
TEST_F(QorStreamKyGiTest, EllipticalArcsReachTheHostAsSampledOutlines)
{
  const double pi = std::numbers::pi;
  const KyGeVector2d major = KyGeVector2d(1, 1).normal();
  // The major axis turned by 90 degrees, so the ellipse is tilted by 45 degrees and a mix-up of
  // the two axes would put points off the curve.
  const KyGeVector2d minor(-major.y, major.x);
  const KyGePoint2d center(1, 2);
  // Splits the offset from the centre along the two axes and divides by the radii 3 and 1; on the
  // ellipse the squares add up to 1. The z must be exactly 0.
  const auto onEllipse = [&](const KyGePoint3d& p) {
    const KyGeVector2d d = KyGePoint2d(p.x, p.y) - center;
    const double u = d.dotProduct(major) / 3.0, v = d.dotProduct(minor) / 1.0;
    return std::abs(u * u + v * v - 1.0) < 1e-9 && p.z == 0.0;
  };
  const auto drawn = [&](const auto& arc, double deviation) {
    // Fixes the host's answer, so the number of samples depends only on the deviation given for
    // this call.
    worldDraw.hostDeviation = false;
    worldDraw.fixedDeviation = deviation;
    recorder.begin();
    QorStreamKyGi stream(&db, &worldDraw);
    stream.ellipArc2d(arc);
    const KyGiDisplayList list = recorder.end();
    EXPECT_EQ(list.primitives.size(), 1u);
    // An empty list gives a default primitive, so a failed draw shows as failed expectations and
    // not as a read past the end.
    return list.primitives.empty() ? KyGiPrimitive() : list.primitives[0];
  };
  const KyGeEllipArc2d whole(center, major, minor, 3.0, 1.0);
  const KyGiPrimitive coarse = drawn(whole, 0.5), fine = drawn(whole, 0.01);
  for (const KyGiPrimitive* outline : {&coarse, &fine}) {
    EXPECT_EQ(outline->kind, KyGiPrimitiveKind::kPolyline);
    ASSERT_GE(outline->points.size(), 4u);
    EXPECT_TRUE(outline->points.front().isEqualTo(outline->points.back())) << "closed";
    EXPECT_FALSE(outline->points.front().isEqualTo(outline->points[outline->points.size() - 2]))
        << "its first point once more only";
    for (const KyGePoint3d& p : outline->points)
      EXPECT_TRUE(onEllipse(p)) << p.x << ", " << p.y << ", " << p.z;
  }
  EXPECT_GT(fine.points.size(), coarse.points.size()) << "finer for a finer deviation";

  // The minor axis points down, which makes the arc clockwise. It starts at (1, 2) + 3 * (1, 0) =
  // (4, 2) and a quarter later reaches (1, 2) + 1 * (0, -1) = (1, 1).
  const KyGeEllipArc2d clockwise(center, KyGeVector2d(1, 0), KyGeVector2d(0, -1), 3.0, 1.0, 0.0,
                                 pi / 2);
  ASSERT_TRUE(clockwise.isClockWise());
  const KyGiPrimitive part = drawn(clockwise, 0.05);
  ASSERT_GE(part.points.size(), 3u);
  EXPECT_TRUE(part.points.front().isEqualTo(KyGePoint3d(4, 2, 0)));
  EXPECT_TRUE(part.points.back().isEqualTo(KyGePoint3d(1, 1, 0))) << "a quarter turned clockwise";

  // The base stream's own primitive hands on the samples as an elliptical arc's points.
  QorRecordingStream sink(&db);
  // Lies at z = 5, which shows that the 3d primitive keeps its own plane, where 2d arcs are put at
  // z = 0.
  sink.ellipArcPrimitive(KyGeEllipArc3d(KyGePoint3d(1, 2, 5), KyGeVector3d(1, 1, 0).normal(),
                                        KyGeVector3d(-1, 1, 0).normal(), 3.0, 1.0));
  sink.ellipArcPrimitive(KyGeEllipArc3d(KyGePoint3d(1, 2, 5), KyGeVector3d::kXAxis,
                                        KyGeVector3d::kYAxis, 3.0, 1.0, 0.0, pi / 2));
  ASSERT_EQ(sink.polylines.size(), 2u);
  // Closing is told by the flag here, while the host's outline above is closed by repeating its
  // first point.
  EXPECT_TRUE(sink.polylines[0].closed);
  EXPECT_EQ(sink.polylines[0].kind, kQorPointsEllipArc);
  EXPECT_FALSE(sink.polylines[0].points.front().isEqualTo(sink.polylines[0].points.back()))
      << "a closed list holds its first point once";
  EXPECT_FALSE(sink.polylines[1].closed);
  EXPECT_EQ(sink.polylines[1].kind, kQorPointsEllipArc);
  EXPECT_TRUE(sink.polylines[1].points.front().isEqualTo(KyGePoint3d(4, 2, 5)));
  EXPECT_TRUE(sink.polylines[1].points.back().isEqualTo(KyGePoint3d(1, 3, 5)));
}

} // namespace

namespace {

// Without the drawing's pool the host's entity draws through a stream of its
// own around the world draw, which draws on layers that are off.
TEST_F(QorStreamKyGiTest, AHostEntityDrawsThroughAStreamOfItsOwnWithoutAPool)
{
  // Makes sure that no core services have been created, as the test is about the path without a
  // pool.
  ASSERT_FALSE(QorCoreServices::existingInstance());
  {
    KyDbOpenGuard<KyDbLayerTableRecord> layer(drawing.l1, KyDbOpenMode::eForWrite);
    // The line is put on this layer below. A stream that skips layers that are off would record
    // nothing.
    layer->setIsOff(true);
  }
  const KyDbObjectId id =
      add(std::make_unique<KyDbLine>(KyGePoint3d(0, 0, 0), KyGePoint3d(4, 0, 0)));
  KyDbOpenGuard<KyDbEntity> line(id, KyDbOpenMode::eForWrite);
  ASSERT_EQ(line->setLayer(drawing.l1), Kymo::eOk);
  // Hands the drawing of entities over to the stream's function, so that record() on the line goes
  // through a stream and not through the recorder's own way of drawing.
  recorder.setEntityDraw(&qorStreamDrawEntity);
  const KyGiDisplayList list = recorder.record(*line.get());
  ASSERT_EQ(list.primitives.size(), 1u);
  EXPECT_EQ(list.primitives[0].points,
            (std::vector<KyGePoint3d>{KyGePoint3d(0, 0, 0), KyGePoint3d(4, 0, 0)}));
  EXPECT_EQ(list.primitives[0].traits.layer, drawing.l1);
}

} // namespace

namespace {

TEST_F(QorStreamKyGiTest, TextsReachTheHostAsTheyAreGiven)
{
  KyGiTextStyle style;
  style.setTextSize(2.5);
  style.setXScale(0.8);
  style.setObliquingAngle(0.1);
  recorder.begin();
  QorStreamKyGi stream(&db, &recorder.worldDraw());
  // The length of 2 cuts the three letters to "Qo"; other tests pass -1 as the length. Size, width
  // factor and slant travel in the style and are found again on the primitive.
  stream.textPrimitive(KyGePoint3d(1, 2, 3), -KyGeVector3d::kZAxis, KyGeVector3d::kYAxis, "Qor", 2,
                       false, style);
  const KyGiDisplayList list = recorder.end();
  ASSERT_EQ(list.primitives.size(), 1u);
  const KyGiPrimitive& text = list.primitives[0];
  EXPECT_EQ(text.kind, KyGiPrimitiveKind::kText);
  EXPECT_EQ(text.text, "Qo") << "as long as its length says";
  EXPECT_TRUE(text.points[0].isEqualTo(KyGePoint3d(1, 2, 3)));
  EXPECT_TRUE(text.normal.isEqualTo(-KyGeVector3d::kZAxis));
  EXPECT_TRUE(text.direction.isEqualTo(KyGeVector3d::kYAxis));
  EXPECT_DOUBLE_EQ(text.height, 2.5);
  EXPECT_DOUBLE_EQ(text.widthFactor, 0.8);
  EXPECT_DOUBLE_EQ(text.oblique, 0.1);
}

} // namespace

namespace {

// The class system finds the stream by its name under its parent and makes
// one without a database or draw context.
TEST_F(QorStreamKyGiTest, TheClassSystemMakesAStreamWithoutADrawing)
{
  const KyRxClass* found = kyrxFindClass("QorStreamKyGi");
  ASSERT_EQ(found, QorStreamKyGi::desc());
  EXPECT_EQ(found->parentName(), "QorStreamKymo");
  EXPECT_EQ(found->myParent(), QorStreamKymo::desc());
  // create() returns a bare pointer that belongs to the caller, so it goes straight into a
  // unique_ptr; the cast below only looks at the same object.
  const std::unique_ptr<KyRxObject> made(found->create());
  const QorStreamKyGi* stream = QorStreamKyGi::cast(made.get());
  ASSERT_NE(stream, nullptr);
  EXPECT_EQ(stream->isA(), found);
  EXPECT_EQ(stream->database(), nullptr);
  EXPECT_EQ(stream->worldDraw(), nullptr);
  EXPECT_EQ(stream->viewportDraw(), nullptr);
  // No host and no drawing to ask: the body mode falls back to 1 and no materials are used.
  EXPECT_EQ(stream->bodyDisplayMode(), 1);
  EXPECT_FALSE(stream->usesRenderMaterials());
  EXPECT_FALSE(stream->hasRenderTraits());
}

} // namespace
