// QorGiAdaptersTest.cpp - a stream as the host's draw context: traits that
// replace the tops of its stacks, queries answered by the stream, markers
// each geometry passes on, and the calls only a host viewport can take.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KyCmColor.h"
#include "KyDbHatch.h"
#include "KyDbLine.h"
#include "KyDbPolyline.h"
#include "QorGiAdapters.h"
#include "QorStreamTestDrawing.h"

namespace {

/// Answers the draw queries as the test sets them and keeps each polyline's
/// marker.
class QorQueriedStream : public QorRecordingStream {
public:
  using QorRecordingStream::QorRecordingStream;
  // Keep the marker, then pass the call on to the base stream. One marker is kept for each
  // polyline, so markers[i] belongs to polylines[i]; the marker test reads index 2 of both lists
  // for the same line.
  void polyline(std::uint32_t count, const KyGePoint3d* points, const KyGeVector3d* normal,
                std::intptr_t marker) override
  {
    markers.push_back(marker);
    QorRecordingStream::polyline(count, points, normal, marker);
  }
  int regenType() const override { return regen; }
  bool regenAbort() const override { return aborts; }
  bool isDragging() const override { return dragging; }
  double deviation(KyGiDeviationType, const KyGePoint3d&) const override { return deviates; }
  std::uint32_t numberOfIsolines() const override { return isolines; }

  std::vector<std::intptr_t> markers;
  // The answers are public fields read on each query, so a test can change one after the draws are
  // built and see whether they ask the stream again.
  int regen = 4;
  bool aborts = true;
  bool dragging = true;
  double deviates = 0.25;
  std::uint32_t isolines = 9;
};

class QorGiAdaptersTest : public ::testing::Test {
protected:
  // Members are built in the order written: db refers into drawing and sink takes the address of
  // db, so these three lines can't be reordered.
  QorStreamTestDrawing drawing;
  KyDbDatabase& db = drawing.db;
  QorQueriedStream sink{&db};
};

// Each setter pops the top it replaces (the stack holds one value after a
// replaced push, none after one pop) and the getter reads the stream.
TEST_F(QorGiAdaptersTest, TraitsReplaceTheTopsOfTheStreamsStacks)
{
  // An untouched stream over the same database supplies the expected bottom values, so the test
  // need not spell out any default.
  const QorQueriedStream fresh(&db);
  QorGiWorldDraw world(sink);
  KyGiSubEntityTraits& traits = world.subEntityTraits();

  // Push l2, then set l1. If the setter added a value instead of replacing the top, the single pop
  // below would uncover l2 rather than the stream's default layer.
  sink.pushLayer(drawing.l2);
  traits.setLayer(drawing.l1);
  EXPECT_EQ(sink.currentLayer(), drawing.l1);
  EXPECT_EQ(traits.layerId(), drawing.l1);
  sink.popLayer();
  EXPECT_EQ(sink.currentLayer(), fresh.currentLayer());

  const KyDbObjectId linetype = db.linetypeTableId();
  sink.pushLinetype(KyDbObjectId());
  traits.setLineType(linetype);
  // The getter is compared with the stream's own current linetype, not with the id passed in, so
  // this line checks only that the two agree.
  EXPECT_EQ(traits.lineTypeId(), sink.currentLinetype());
  sink.popLinetype();
  EXPECT_EQ(sink.currentLinetype(), fresh.currentLinetype());

  sink.pushFillType(kKyGiFillNever);
  traits.setFillType(kKyGiFillAlways);
  EXPECT_EQ(traits.fillType(), kKyGiFillAlways);
  sink.popFillType();
  EXPECT_EQ(sink.currentFillType(), fresh.currentFillType());

  sink.pushLineWeight(25);
  traits.setLineWeight(KyDb::LineWeight(50));
  EXPECT_EQ(sink.currentLineWeight(), 50);
  EXPECT_EQ(traits.lineWeight(), KyDb::LineWeight(50));
  sink.popLineWeight();
  EXPECT_EQ(sink.currentLineWeight(), fresh.currentLineWeight());

  sink.pushLinetypeScale(2.0);
  traits.setLineTypeScale(3.0);
  EXPECT_DOUBLE_EQ(traits.lineTypeScale(), 3.0);
  sink.popLinetypeScale();
  EXPECT_DOUBLE_EQ(sink.currentLinetypeScale(), fresh.currentLinetypeScale());

  // A plot style is a pair of type and id, and both halves must be replaced together. The layer id
  // l1 serves here only as a non-null id to recognise.
  sink.pushPlotStyle(KyDb::kPlotStyleNameByBlock, KyDbObjectId());
  traits.setPlotStyleName(KyDb::kPlotStyleNameById, drawing.l1);
  KyDbObjectId style;
  EXPECT_EQ(traits.getPlotStyleNameId(style), KyDb::kPlotStyleNameById);
  EXPECT_EQ(style, drawing.l1);
  sink.popPlotStyle();
  // Two ids are needed because currentPlotStyle returns the type and writes the id through its
  // argument; the returned types and then the ids are compared.
  KyDbObjectId freshStyle, left;
  EXPECT_EQ(sink.currentPlotStyle(left), fresh.currentPlotStyle(freshStyle));
  EXPECT_EQ(left, freshStyle);

  // Thickness is checked without a push before or a pop after it: the value set must read back the
  // same from the stream and from the traits.
  traits.setThickness(1.5);
  EXPECT_DOUBLE_EQ(sink.thickness(), 1.5);
  EXPECT_DOUBLE_EQ(traits.thickness(), 1.5);

  // Unlike the cases above, no colour is pushed first. The first setter leaves index 1 current,
  // the second replaces it with index 3, and one pop must then reach the default; a second added
  // value would leave index 1 behind.
  traits.setColor(1);
  EXPECT_EQ(traits.color(), 1);
  KyCmColor green;
  ASSERT_EQ(green.setColorIndex(3), Kymo::eOk);
  traits.setTrueColor(green.entityColor());
  // The entity colour was made from index 3, so both getters must describe it: color() as the
  // index, trueColor() as the entity colour itself.
  EXPECT_EQ(traits.color(), 3);
  EXPECT_EQ(traits.trueColor(), green.entityColor());
  sink.popColor();
  EXPECT_EQ(sink.currentColorIndex(), fresh.currentColorIndex()) << "one colour replaced twice";

  // A material is not taken: the id read back stays null although l1 is not.
  traits.setMaterial(drawing.l1);
  EXPECT_TRUE(traits.materialId().isNull());
  EXPECT_NE(traits.mapper(), nullptr);
  // The second draw is a temporary over the same stream, so equal pointers show that the mapper
  // does not belong to one draw.
  EXPECT_EQ(traits.mapper(), QorGiWorldDraw(sink).subEntityTraits().mapper()) << "one mapper";
}

TEST_F(QorGiAdaptersTest, AMarkerIsTakenOnlyFromAHostHatchUnderTheModuleSwitch)
{
  KyDbHatch hatch;
  KyDbLine line;
  struct Case {
    const char* name;
    bool on;
    const KyDbObject* drawn;
    std::intptr_t want;
  };
  // Every case starts at marker 4 and asks for 9, so a want of 9 means the new marker was taken
  // and 4 means it was ignored.
  const Case cases[] = {
      {"a hatch under the switch", true, &hatch, 9},
      {"a hatch, switch off", false, &hatch, 4},
      {"a line under the switch", true, &line, 4},
      {"nothing drawn under the switch", true, nullptr, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The switch belongs to the module, not to a stream, so it outlasts each case. Each pass sets
    // it, and the line after the loop turns it off for the tests that follow.
    qorSetHatchSelectionMarkers(c.on);
    // The drawn object is pushed and not popped, so each case needs its own stream or the hatch of
    // an earlier case would still be on it.
    QorQueriedStream stream(&db);
    stream.pushSelectionMarker(4);
    if (c.drawn)
      stream.pushObject(c.drawn);
    QorGiWorldDraw(stream).subEntityTraits().setSelectionMarker(9);
    EXPECT_EQ(stream.currentSelectionMarker(), c.want);
    // One pop must reach 0 whether the marker was taken or ignored. Had 9 been added above 4, the
    // pop would show 4 instead.
    stream.popSelectionMarker();
    EXPECT_EQ(stream.currentSelectionMarker(), 0) << "replaced, not added";
  }
  qorSetHatchSelectionMarkers(false);
}

TEST_F(QorGiAdaptersTest, BothDrawsAnswerTheStreamsQueriesAndNeverANonPositiveDeviation)
{
  struct Case {
    const char* name;
    double stream, answered;
  };
  // The first number is what the stream says, the second what the draw must answer. Zero and -1.0
  // both become 0.5, while 0.25 passes unchanged.
  const Case cases[] = {{"positive", 0.25, 0.25}, {"zero", 0.0, 0.5}, {"negative", -1.0, 0.5}};
  QorGiWorldDraw world(sink);
  QorGiViewportDraw viewport(sink);
  // The casts give both pointers one type; a braced list of two different pointer types could not
  // be deduced for the loop.
  for (KyGiCommonDraw* draw :
       {static_cast<KyGiCommonDraw*>(&world), static_cast<KyGiCommonDraw*>(&viewport)}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      sink.deviates = c.stream;
      EXPECT_DOUBLE_EQ(draw->deviation(kKyGiMaxDevForCurve, KyGePoint3d()), c.answered);
    }
    // The 4 and the 9 below are the sink's own field values, which shows that the answers come
    // from the stream.
    EXPECT_EQ(draw->regenType(), KyGiRegenType(4));
    EXPECT_TRUE(draw->regenAbort());
    EXPECT_TRUE(draw->isDragging());
    EXPECT_EQ(draw->numberOfIsolines(), 9u);
    // This check must stop the test on failure, since the next lines go through the pointer.
    ASSERT_NE(draw->context(), nullptr);
    EXPECT_EQ(draw->context()->database(), &db);
    EXPECT_FALSE(draw->context()->isPlotGeneration());
  }
  // Both draws have already answered true, so the false answers below show that they ask the
  // stream on each call and keep no copy.
  sink.aborts = sink.dragging = false;
  EXPECT_FALSE(world.regenAbort());
  EXPECT_FALSE(viewport.isDragging());
  EXPECT_EQ(world.rawGeometry(), &world.geometry());
  EXPECT_EQ(viewport.rawGeometry(), &viewport.geometry());
}

TEST_F(QorGiAdaptersTest, TheWorldGeometryKeepsAPolylinesMarkerAndTheViewportsDropsIt)
{
  const KyGePoint3d points[2] = {{0, 0, 0}, {1, 0, 0}};
  QorGiWorldDraw world(sink);
  QorGiViewportDraw viewport(sink);
  // Both calls pass marker 9 and differ only in the geometry used. The sink sees the world's first
  // and the viewport's second, hence 9 and then -1, the value for no marker.
  EXPECT_FALSE(world.geometry().polyline(2, points, nullptr, 9));
  EXPECT_FALSE(viewport.geometry().polyline(2, points, nullptr, 9));
  EXPECT_EQ(sink.markers, (std::vector<std::intptr_t>{9, -1}));
  // A world line arrives in model space as a two-point polyline without a marker.
  ASSERT_FALSE(world.geometry().pushModelTransform(KyGeMatrix3d::translation({5, 0, 0})));
  // The ends are given in world coordinates while a shift of 5 along x is in force. They must be
  // recorded at x = 5 and 6; applying the shift once more would give 10 and 11.
  const KyGePoint3d ends[2] = {{5, 1, 0}, {6, 1, 0}};
  world.geometry().worldLine(ends);
  world.geometry().popModelTransform();
  ASSERT_EQ(sink.markers.size(), 3u);
  EXPECT_EQ(sink.markers[2], -1);
  ASSERT_EQ(sink.polylines.size(), 3u);
  EXPECT_TRUE(sink.polylines[2].points[0].isEqualTo(KyGePoint3d(5, 1, 0)));
  EXPECT_TRUE(sink.polylines[2].points[1].isEqualTo(KyGePoint3d(6, 1, 0)));
  EXPECT_TRUE(world.geometry().pushClipBoundary(nullptr));
  world.geometry().popClipBoundary();
}

/// Names each host-style geometry call the stream receives.
class QorCallNamingStream : public QorRecordingStream {
public:
  using QorRecordingStream::QorRecordingStream;
  void circleThrough3Points(const KyGePoint3d&, const KyGePoint3d&, const KyGePoint3d&) override
  {
    calls.push_back("circle through three points");
  }
  void circle(const KyGePoint3d&, double radius, const KyGeVector3d&) override
  {
    // Casting to int keeps the label short, \"circle 2\" where a double would print as 2.000000.
    // It also drops any fraction, so the radii used here are whole.
    calls.push_back("circle " + std::to_string(int(radius)));
  }
  void circularArcThrough3Points(const KyGePoint3d&, const KyGePoint3d&, const KyGePoint3d&,
                                 KyGiArcType) override
  {
    calls.push_back("arc through three points");
  }
  void circularArc(const KyGePoint3d&, double radius, const KyGeVector3d&, const KyGeVector3d&,
                   double, KyGiArcType) override
  {
    calls.push_back("arc " + std::to_string(int(radius)));
  }
  void polygon(std::uint32_t count, const KyGePoint3d*) override
  {
    calls.push_back("polygon " + std::to_string(count));
  }
  void textWithHeight(const KyGePoint3d&, const KyGeVector3d&, const KyGeVector3d&, double, double,
                      double, const char* message) override
  {
    calls.push_back(std::string("text ") + message);
  }
  void xline(const KyGePoint3d&, const KyGePoint3d&) override { calls.push_back("xline"); }
  void ray(const KyGePoint3d&, const KyGePoint3d&) override { calls.push_back("ray"); }
  void mesh(std::uint32_t rows, std::uint32_t columns, const KyGePoint3d*, const KyGiEdgeData*,
            const KyGiFaceData*, const KyGiVertexData*) override
  {
    calls.push_back("mesh " + std::to_string(rows) + "x" + std::to_string(columns));
  }
  void shell(std::uint32_t vertexCount, const KyGePoint3d*, std::uint32_t, const std::int32_t*,
             const KyGiEdgeData*, const KyGiFaceData*, const KyGiVertexData*) override
  {
    calls.push_back("shell " + std::to_string(vertexCount));
  }
  void text(const KyGePoint3d&, const KyGeVector3d&, const KyGeVector3d&, const char* message,
            std::int32_t length, bool, const KyGiTextStyle&) override
  {
    // The label takes exactly length characters, so \"doors\" with length 4 reads \"door\" and
    // proves the length was passed on. A negative length would turn into a huge count here.
    calls.push_back("styled text " + std::string(message, std::size_t(length)));
  }
  void pline(const KyDbPolyline& polyline, std::uint32_t from, std::uint32_t count) override
  {
    // The label holds the vertex total as well as the range, so a geometry that drew the whole
    // polyline instead of the requested part would give a different text.
    calls.push_back("pline " + std::to_string(polyline.numVerts()) + " from " +
                    std::to_string(from) + " for " + std::to_string(count));
  }
  void draw(KyGiDrawable* drawable) override
  {
    // The pointer is only tested, not followed, which lets the test pass null.
    calls.push_back(drawable ? "drawable" : "no drawable");
  }
  void pushClipBoundary(const KyGiClipBoundary*) override { calls.push_back("clip"); }
  void popClipBoundary() override { calls.push_back("unclip"); }
  std::vector<std::string> calls;
};

// The viewport geometry passes the drawing calls on exactly as the world
// geometry does: each reaches the stream's own call and answers false.
TEST_F(QorGiAdaptersTest, BothGeometriesPassEachDrawingCallToTheStream)
{
  const KyGePoint3d a(0, 0, 0), b(1, 0, 0), c(0, 1, 0);
  const KyGePoint3d triangle[3] = {a, b, c};
  // The points run row by row as the 2 by 2 mesh needs them, (0,0), (1,0), then (0,1), (1,1), not
  // around the square's edge.
  const KyGePoint3d square[4] = {a, b, c, KyGePoint3d(1, 1, 0)};
  // The face list opens with its vertex count, 3, followed by the indices 0, 1 and 2; that makes
  // four entries, the 4 given to shell().
  const std::int32_t face[4] = {3, 0, 1, 2};
  KyDbPolyline polyline;
  for (unsigned i = 0; i < 3; ++i)
    polyline.addVertexAt(i, KyGePoint2d(i, 0));
  const auto drawAll = [&](KyGiGeometry& geometry) {
    const KyGeVector3d z = KyGeVector3d::kZAxis, x = KyGeVector3d::kXAxis;
    // Elements of a braced list are evaluated left to right, so the calls reach the stream in the
    // order written, which the comparison with the expected list depends on.
    const bool answers[] = {
        geometry.circle(a, 2, z),
        geometry.circle(a, b, c),
        geometry.circularArc(a, 3, z, x, 1.0, kKyGiArcSimple),
        geometry.circularArc(a, b, c, kKyGiArcSimple),
        geometry.polygon(3, triangle),
        geometry.text(a, z, x, 1.0, 1.0, 0.0, "door"),
        geometry.xline(a, b),
        geometry.ray(a, b),
        geometry.mesh(2, 2, square, nullptr, nullptr, nullptr),
        geometry.shell(3, triangle, 4, face, nullptr, nullptr, nullptr, nullptr),
        geometry.text(a, z, x, "doors", 4, false, KyGiTextStyle()),
        geometry.pline(polyline, 1, 1),
        geometry.draw(nullptr),
    };
    EXPECT_TRUE(geometry.pushClipBoundary(nullptr)) << "the boundary is taken";
    geometry.popClipBoundary();
    for (bool answer : answers)
      EXPECT_FALSE(answer) << "the drawable goes on";
  };
  // The order matters as much as the texts: thirteen drawing calls from the array, then the clip
  // and its removal.
  const std::vector<std::string> expected = {"circle 2",
                                             "circle through three points",
                                             "arc 3",
                                             "arc through three points",
                                             "polygon 3",
                                             "text door",
                                             "xline",
                                             "ray",
                                             "mesh 2x2",
                                             "shell 3",
                                             "styled text door",
                                             "pline 3 from 1 for 1",
                                             "no drawable",
                                             "clip",
                                             "unclip"};
  for (bool viewportDraw : {false, true}) {
    SCOPED_TRACE(viewportDraw ? "viewport" : "world");
    QorCallNamingStream stream(&db);
    if (viewportDraw) {
      QorGiViewportDraw draw(stream);
      drawAll(draw.geometry());
      // Model transforms push and pop on the stream through the viewport geometry too.
      EXPECT_FALSE(draw.geometry().pushModelTransform(KyGeMatrix3d::translation({0, 0, 4})));
      // One matrix is reused for both directions: the push of +4 along z reads back as +4 from
      // model to world and as -4 from world to model.
      KyGeMatrix3d pushed;
      draw.geometry().getModelToWorldTransform(pushed);
      EXPECT_TRUE(pushed.isEqualTo(KyGeMatrix3d::translation({0, 0, 4})));
      draw.geometry().getWorldToModelTransform(pushed);
      EXPECT_TRUE(pushed.isEqualTo(KyGeMatrix3d::translation({0, 0, -4})));
      draw.geometry().popModelTransform();
      EXPECT_TRUE(stream.modelTransform().isEqualTo(KyGeMatrix3d::kIdentity));
      // A pushed normal is a plane there too.
      EXPECT_FALSE(draw.geometry().pushModelTransform(KyGeVector3d(3, 0, 0)));
      EXPECT_TRUE(KyGeVector3d(KyGeVector3d::kZAxis)
                      .transformBy(stream.modelTransform())
                      .isEqualTo(KyGeVector3d::kXAxis));
      draw.geometry().popModelTransform();
    } else {
      QorGiWorldDraw draw(stream);
      drawAll(draw.geometry());
    }
    EXPECT_EQ(stream.calls, expected);
  }
}

TEST_F(QorGiAdaptersTest, APushedNormalBecomesAPlaneWhoseZAxisItIs)
{
  struct Case {
    const char* name;
    KyGeVector3d normal, z;
  };
  // Lengths 2 and 3 must drop out of the result, and (0, -1, 1), of length about 1.414, must give
  // a z axis near (0, -0.707, 0.707).
  const Case cases[] = {{"up, twice as long", {0, 0, 2}, {0, 0, 1}},
                        {"along x", {3, 0, 0}, {1, 0, 0}},
                        {"slanted", {0, -1, 1}, KyGeVector3d(0, -1, 1).normal()}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QorQueriedStream stream(&db);
    QorGiWorldDraw world(stream);
    EXPECT_FALSE(world.geometry().pushModelTransform(c.normal));
    KyGeMatrix3d plane;
    world.geometry().getModelToWorldTransform(plane);
    const KyGeVector3d x = KyGeVector3d(KyGeVector3d::kXAxis).transformBy(plane);
    const KyGeVector3d y = KyGeVector3d(KyGeVector3d::kYAxis).transformBy(plane);
    EXPECT_TRUE(KyGeVector3d(KyGeVector3d::kZAxis).transformBy(plane).isEqualTo(c.z));
    // The normal alone leaves the turn about it open. The x axis is fixed as the normal's
    // perpendicular vector and y as z cross x, which makes the axes right-handed.
    EXPECT_TRUE(x.isEqualTo(c.z.perpVector().normal()));
    EXPECT_TRUE(y.isEqualTo(c.z.crossProduct(x).normal()));
    // A normal carries no position, so the plane must go through the origin and the transform must
    // hold no shift.
    EXPECT_TRUE(
        KyGePoint3d(KyGePoint3d::kOrigin).transformBy(plane).isEqualTo(KyGePoint3d::kOrigin));
    world.geometry().popModelTransform();
    EXPECT_TRUE(stream.modelTransform().isEqualTo(KyGeMatrix3d::kIdentity));
  }
}

TEST_F(QorGiAdaptersTest, WithoutAHostViewportEyeAndDisplayCallsDrawNothing)
{
  QorGiViewportDraw viewport(sink);
  const KyGePoint3d points[3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  KyGiViewportGeometry& geometry = viewport.geometry();
  EXPECT_FALSE(geometry.polylineEye(3, points));
  EXPECT_FALSE(geometry.polygonEye(3, points));
  EXPECT_FALSE(geometry.polygonDc(3, points));
  const std::uint32_t pixel = 0;
  EXPECT_FALSE(
      geometry.rasterImageDc(points[0], KyGeVector3d::kXAxis, KyGeVector3d::kYAxis, 1, 1, &pixel));
  // A false answer is also what a passed-on drawing call gives, so only the empty lists show that
  // nothing was drawn.
  EXPECT_TRUE(sink.lines.empty());
  EXPECT_TRUE(sink.polylines.empty());
  EXPECT_EQ(viewport.sequenceNumber(), 0u);
  EXPECT_FALSE(viewport.isValidId(1));
  EXPECT_TRUE(viewport.viewportObjectId().isNull());
  // The matrix starts as a shift, so finding the identity proves that the call wrote to it.
  KyGeMatrix3d eye = KyGeMatrix3d::translation({1, 0, 0});
  viewport.viewport().getModelToEyeTransform(eye);
  EXPECT_TRUE(eye.isEqualTo(KyGeMatrix3d::kIdentity));
  EXPECT_FALSE(viewport.viewport().isPerspective());
}

} // namespace
