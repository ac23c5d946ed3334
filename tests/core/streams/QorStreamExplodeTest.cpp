// QorStreamExplodeTest.cpp - the explode streams: the host entities each
// primitive becomes, recorded drawing entities, and the finishes.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "FormixBody.h"
#include "KyDb2dPolyline.h"
#include "KyDbBlockReference.h"
#include "KyDbEllipse.h"
#include "KyDbFace.h"
#include "KyDbLine.h"
#include "KyDbPoint.h"
#include "KyDbPolyline.h"
#include "KyDbRay.h"
#include "KyDbText.h"
#include "KyGeEllipArc3d.h"
#include "KyRxClass.h"
#include "QorStreamExplode.h"
#include "QorStreamTestDrawing.h"

namespace {

using Entities = QorStreamExplodeBase::Entities;

/// The entity ids of a block, in order.
std::vector<KyDbObjectId> idsOf(KyDbObjectId block)
{
  std::vector<KyDbObjectId> ids;
  KyDbOpenGuard<KyDbBlockTableRecord> record(block, KyDbOpenMode::eForRead);
  EXPECT_TRUE(record) << "no block";
  // The EXPECT above reports a block that cannot be opened but does not leave the function. The
  // loop then walks an iterator over an empty list, and the caller gets no ids instead of a crash.
  for (KyDbIdIterator it = record ? record->newIterator() : KyDbIdIterator({}); !it.done();
       it.step())
    ids.push_back(it.objectId());
  return ids;
}

/// Class names of what a stream made, in order.
std::vector<std::string> kinds(const Entities& entities)
{
  std::vector<std::string> names;
  for (const auto& entity : entities)
    names.emplace_back(entity->isA()->name());
  return names;
}

// Gives each test its own drawing, an empty output list and a stream writing to both. Tests draw
// through the stream, look at newEntities() for what is still held by it, call a finish, and then
// look at output or at the blocks of the drawing.
class QorStreamExplodeTest : public ::testing::Test {
protected:
  /// Places the one reference handed back and answers its block.
  KyDbObjectId placedBlock()
  {
    EXPECT_EQ(output.size(), 1u);
    // The EXPECT does not stop the helper, so the size is tested again before output[0] is read. A
    // wrong result gives a null id, which idsOf then reports as no block.
    if (output.size() != 1 || !KyDbBlockReference::cast(output[0].get()))
      return {};
    // The reference is moved into model space, which leaves a null pointer in output[0]. A test
    // can therefore call this once for each finish.
    KyDbOpenGuard<KyDbBlockReference> reference(
        drawing.append(db.modelSpaceId(), std::move(output[0])), KyDbOpenMode::eForRead);
    return reference->blockTableRecord();
  }

  // The order of these members matters: db refers into drawing, and the stream is built with the
  // addresses of db and output. Being last, it is also destroyed first, while what it points to
  // still exists.
  QorStreamTestDrawing drawing;
  KyDbDatabase& db = drawing.db;
  Entities output;
  QorStreamExplode stream{&db, &output};
};

// One call of polylinePrimitive and the class names of the entities it should leave in
// newEntities(), in order. An empty list means that the points are expected to make nothing.
struct PolylineCase {
  const char* name;
  std::vector<KyGePoint3d> points;
  bool closed;
  int kind;
  std::vector<std::string> made;
};

class QorStreamExplodePolylines : public QorStreamExplodeTest,
                                  public ::testing::WithParamInterface<PolylineCase> {};

TEST_P(QorStreamExplodePolylines, MakeTheirEntities)
{
  const PolylineCase& c = GetParam();
  // Calls the primitive directly with no normal, so the plane of a plain list has to be found from
  // its points alone.
  stream.polylinePrimitive(c.points.data(), std::uint32_t(c.points.size()), c.closed, c.kind,
                           nullptr);
  EXPECT_EQ(kinds(stream.newEntities()), c.made);
}

using P = KyGePoint3d;
// Segments make one entity for each step: 0 to 1 is a line, the repeated 1 to 1 a point, 1 to 2 a
// line. A closed run gets one more line back to its start, unless its last point is already there.
// An area of three points fits a face, one of five does not. A plain list with z = 5 throughout
// lies in a plane and becomes a lightweight polyline; the corner (4, 3, 2) leaves the plane z = 0
// of the other points, so that list needs a 3d polyline.
INSTANTIATE_TEST_SUITE_P(
    QorStreamExplodeTest, QorStreamExplodePolylines,
    ::testing::Values(PolylineCase{"SegmentsWithARepeatGiveAPoint",
                                   {P(0, 0, 0), P(1, 0, 0), P(1, 0, 0), P(2, 0, 0)},
                                   false,
                                   kQorPointsSegments,
                                   {"KyDbLine", "KyDbPoint", "KyDbLine"}},
                      PolylineCase{"ClosedSegmentsEndingAtTheStartAddNoClosingLine",
                                   {P(0, 0, 0), P(1, 0, 0), P(0, 0, 0)},
                                   true,
                                   kQorPointsSegments,
                                   {"KyDbLine", "KyDbLine"}},
                      PolylineCase{"ClosedSegmentsGetAClosingLine",
                                   {P(0, 0, 0), P(1, 0, 0), P(1, 1, 0)},
                                   true,
                                   kQorPointsSegments,
                                   {"KyDbLine", "KyDbLine", "KyDbLine"}},
                      PolylineCase{"TriangleAreaGivesAFace",
                                   {P(0, 0, 0), P(1, 0, 0), P(1, 1, 0)},
                                   true,
                                   kQorPointsArea,
                                   {"KyDbFace"}},
                      PolylineCase{"FivePointAreaGivesNothing",
                                   {P(0, 0, 0), P(2, 0, 0), P(3, 1, 0), P(1, 2, 0), P(-1, 1, 0)},
                                   true,
                                   kQorPointsArea,
                                   {}},
                      PolylineCase{"PlanarListGivesALightweightPolyline",
                                   {P(0, 0, 5), P(4, 0, 5), P(4, 3, 5)},
                                   false,
                                   kQorPointsPlain,
                                   {"KyDbPolyline"}},
                      PolylineCase{"ListOutOfPlaneGivesA3dPolyline",
                                   {P(0, 0, 0), P(4, 0, 0), P(4, 3, 2), P(0, 3, 0), P(0, 0, 0)},
                                   true,
                                   kQorPointsPlain,
                                   {"KyDb3dPolyline"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorStreamExplodeTest, UnboundedLinesAndEllipsesKeepTheirGeometry)
{
  // Both unbounded lines are given as a base point and a through point. The length between them is
  // dropped: 3 units along y here and 2 along z for the ray both come back as unit directions.
  stream.xlinePrimitive(P(1, 2, 0), P(1, 5, 0));
  stream.rayPrimitive(P(3, 0, 0), P(3, 0, 2));
  stream.ellipArcPrimitive(
      KyGeEllipArc3d(P(4, 4, 0), KyGeVector3d::kXAxis, KyGeVector3d::kYAxis, 3, 1));
  const Entities& made = stream.newEntities();
  // Has to be fatal: the indexing and the static casts below rely on these three classes in this
  // order.
  ASSERT_EQ(kinds(made), (std::vector<std::string>{"KyDbXline", "KyDbRay", "KyDbEllipse"}));
  const auto* xline = static_cast<const KyDbUnboundedLine*>(made[0].get());
  EXPECT_TRUE(xline->basePoint().isEqualTo(P(1, 2, 0)));
  EXPECT_TRUE(xline->unitDir().isEqualTo(KyGeVector3d::kYAxis));
  const auto* ray = static_cast<const KyDbUnboundedLine*>(made[1].get());
  EXPECT_TRUE(ray->basePoint().isEqualTo(P(3, 0, 0)));
  EXPECT_TRUE(ray->unitDir().isEqualTo(KyGeVector3d::kZAxis))
      << "from the base to the through point";
  const auto* ellipse = KyDbEllipse::cast(made[2].get());
  ASSERT_NE(ellipse, nullptr);
  EXPECT_TRUE(ellipse->center().isEqualTo(P(4, 4, 0)));
  // The major axis carries its radius, so the unit x axis with radius 3 becomes (3, 0, 0), and the
  // minor radius 1 is kept only as the ratio 1/3.
  EXPECT_TRUE(ellipse->majorAxis().isEqualTo(KyGeVector3d(3, 0, 0)));
  EXPECT_DOUBLE_EQ(ellipse->radiusRatio(), 1.0 / 3.0);
}

TEST_F(QorStreamExplodeTest, PolylinesKeepTheirPlaneAndDropRepeatedPoints)
{
  const P flat[] = {P(0, 0, 5), P(4, 0, 5), P(4, 3, 5)};
  stream.polylinePrimitive(flat, 3, true, kQorPointsPlain, nullptr);
  const auto* light = KyDbPolyline::cast(stream.newEntities()[0].get());
  ASSERT_NE(light, nullptr);
  // The common z of the points is stored once as the elevation, and getPointAt puts it back, which
  // is why corner 2 is again (4, 3, 5).
  EXPECT_DOUBLE_EQ(light->elevation(), 5.0);
  EXPECT_TRUE(light->isClosed());
  ASSERT_EQ(light->numVerts(), 3u);
  KyGePoint3d corner;
  light->getPointAt(2, corner);
  EXPECT_TRUE(corner.isEqualTo(P(4, 3, 5)));

  // The last point repeats the first and the list is also closed. Keeping both would give the
  // polyline an edge of no length at its start, so four of the five points should remain.
  const P bent[] = {P(0, 0, 0), P(4, 0, 0), P(4, 3, 2), P(0, 3, 0), P(0, 0, 0)};
  stream.polylinePrimitive(bent, 5, true, kQorPointsPlain, nullptr);
  ASSERT_NE(KyDb3dPolyline::cast(stream.newEntities()[1].get()), nullptr);
  stream.finishIntoBlock();
  const auto ids = idsOf(placedBlock());
  ASSERT_EQ(ids.size(), 2u);
  // Index 1, because the block holds the entities in the order they were made and the flat
  // polyline came first.
  KyDbOpenGuard<KyDb3dPolyline> poly(ids[1], KyDbOpenMode::eForRead);
  ASSERT_TRUE(poly);
  EXPECT_EQ(poly->numVertices(), 4u) << "the repeated start is left out";
  EXPECT_TRUE(poly->isClosed());
}

// Points on one line span no plane: the polyline lies in the given normal's
// plane when that holds the line, else in plan, else in a plane square to
// plan through the line.
TEST_F(QorStreamExplodeTest, PointsOnOneLineTakeAPlaneThatHoldsTheLine)
{
  struct Case {
    const char* name;
    std::vector<P> points;
    // Left empty, it is passed to the stream as a null normal.
    std::optional<KyGeVector3d> given;
    // A zero vector stands for no single right answer: for an upright line the test then accepts
    // any unit normal square to the z axis.
    KyGeVector3d normal;
  };
  const std::vector<P> alongX = {P(0, 0, 5), P(2, 0, 5), P(4, 0, 5)};
  const std::vector<P> upright = {P(1, 1, 0), P(1, 1, 2), P(1, 1, 4)};
  // The points along x can lie in a plane with normal (0, -2, 0), so that normal is used, scaled
  // to (0, -1, 0). The x axis as normal runs along the line itself, so no plane square to it holds
  // the line and plan is taken instead. The upright points run along z, so plan cannot hold them
  // either.
  for (const Case& c :
       {Case{"in plan", alongX, {}, KyGeVector3d::kZAxis},
        Case{"in the given plane", alongX, KyGeVector3d(0, -2, 0), {0, -1, 0}},
        Case{"a given normal along the line", alongX, KyGeVector3d::kXAxis, KyGeVector3d::kZAxis},
        Case{"upright", upright, {}, {}}}) {
    SCOPED_TRACE(c.name);
    Entities made;
    QorStreamExplode exploding(&db, &made);
    exploding.polylinePrimitive(c.points.data(), std::uint32_t(c.points.size()), false,
                                kQorPointsPlain, c.given ? &*c.given : nullptr);
    ASSERT_EQ(kinds(exploding.newEntities()), std::vector<std::string>{"KyDbPolyline"});
    const auto* light = KyDbPolyline::cast(exploding.newEntities()[0].get());
    if (c.normal.isZeroLength()) {
      EXPECT_TRUE(light->normal().isPerpendicularTo(KyGeVector3d::kZAxis));
      EXPECT_NEAR(light->normal().length(), 1.0, 1e-12);
    } else {
      EXPECT_TRUE(light->normal().isEqualTo(c.normal));
    }
    // Whichever plane was chosen, the stored vertices must lead back to the points given, so a
    // wrong origin or elevation would show here.
    KyGePoint3d last;
    light->getPointAt(2, last);
    EXPECT_TRUE(last.isEqualTo(c.points.back()));
  }
}

TEST_F(QorStreamExplodeTest, ShellsAndPolygonsGiveFacesOrTheirVisibleEdges)
{
  const P pentagon[] = {P(0, 0, 0), P(2, 0, 0), P(3, 1, 0), P(1, 2, 0), P(-1, 1, 0)};
  // Each loop is its vertex count followed by that many indexes: five for the pentagon, then three
  // for the triangle, ten numbers in all.
  const std::int32_t faces[] = {5, 0, 1, 2, 3, 4, 3, 0, 1, 2};
  // The flags run on through the loops, one for each edge. The pentagon's third edge is hidden, so
  // it gives four lines; the triangle's second edge is hidden, yet it still gives a whole face
  // that remembers the flag.
  const std::uint8_t flags[] = {1, 1, 0, 1, 1, /* triangle */ 1, 0, 1};
  KyGiEdgeData edges;
  edges.setVisibility(flags);
  stream.shellPrimitive(5, pentagon, 10, faces, &edges, nullptr, nullptr);
  EXPECT_EQ(kinds(stream.newEntities()),
            (std::vector<std::string>{"KyDbLine", "KyDbLine", "KyDbLine", "KyDbLine", "KyDbFace"}));
  const auto* face = KyDbFace::cast(stream.newEntities()[4].get());
  bool visible = true;
  // Edges are counted from 0, so 1 is the triangle's second edge, the one with flag 0.
  face->isEdgeVisibleAt(1, visible);
  EXPECT_FALSE(visible);
  face->isEdgeVisibleAt(3, visible);
  EXPECT_TRUE(visible) << "a triangle's fourth edge goes as its third";

  // A polygon of five points: its five edges as lines.
  QorStreamExplode polygon(&db, nullptr);
  // Without a visibility array no edge counts as hidden, so all five are drawn.
  polygon.polygonPrimitive(pentagon, nullptr, 5);
  EXPECT_EQ(kinds(polygon.newEntities()), std::vector<std::string>(5, "KyDbLine"));

  // A loop past the list's end or naming a missing vertex gives nothing.
  QorStreamExplode damaged(&db, nullptr);
  // The first loop names vertex 9 in a list of five points. The second asks for four indexes when
  // only two are left, so following it would read past the array.
  const std::int32_t bad[] = {3, 0, 1, 9, 4, 0, 1};
  damaged.shellPrimitive(5, pentagon, 7, bad, nullptr, nullptr, nullptr);
  EXPECT_TRUE(damaged.newEntities().empty());
}

TEST_F(QorStreamExplodeTest, NewEntitiesTakeThePropertiesAndTheExplodeTransform)
{
  // Applied on top of what is drawn: the line starts at the origin and is found at z = 7 in the
  // block.
  stream.setExplodeTransform(KyGeMatrix3d::translation(KyGeVector3d(0, 0, 7)));
  stream.pushLayer(drawing.l2);
  stream.pushColorIndex(5);
  stream.pushLinetype(db.continuousLinetype());
  stream.pushLineWeight(30);
  stream.pushLinetypeScale(2.5);
  stream.pushPlotStyle(KyDb::kPlotStyleNameByBlock, KyDbObjectId());
  stream.line3d(P(0, 0, 0), P(1, 0, 0));
  // The stacks are emptied before the finish, so the values checked below can only have been put
  // on the line when it was drawn.
  stream.popPlotStyle();
  stream.popLinetypeScale();
  stream.popLineWeight();
  stream.popLinetype();
  stream.popColor();
  stream.popLayer();
  stream.finishIntoBlock();
  const auto ids = idsOf(placedBlock());
  ASSERT_EQ(ids.size(), 1u);
  KyDbOpenGuard<KyDbLine> line(ids[0], KyDbOpenMode::eForRead);
  EXPECT_EQ(line->layerId(), drawing.l2);
  EXPECT_EQ(line->colorIndex(), 5);
  EXPECT_EQ(line->linetypeId(), db.continuousLinetype());
  EXPECT_EQ(line->lineWeight(), 30);
  EXPECT_DOUBLE_EQ(line->linetypeScale(), 2.5);
  KyDbObjectId style;
  // The call answers the kind of plot style and fills in an id. For a style by block the kind is
  // what counts, so the id is not looked at.
  EXPECT_EQ(line->getPlotStyleNameId(style), KyDb::kPlotStyleNameByBlock);
  EXPECT_TRUE(line->startPoint().isEqualTo(P(0, 0, 7)));
}

// The reference handed back takes the values pushed first, those of the
// exploded object itself, not the ones its parts pushed later.
TEST_F(QorStreamExplodeTest, TheBlockReferenceTakesTheFirstPushedProperties)
{
  stream.pushLayer(drawing.l1);
  stream.pushColorIndex(4);
  stream.pushLinetype(db.continuousLinetype());
  stream.pushLineWeight(50);
  stream.pushLinetypeScale(3.0);
  // These values cover the first ones and are what the line itself is drawn with. Nothing is
  // popped before the finish, so the reference has to take its values from the bottom of each
  // stack and not from the top.
  stream.pushLayer(drawing.l2);
  stream.pushColorIndex(6);
  stream.pushLineWeight(13);
  stream.pushLinetypeScale(0.5);
  stream.line3d(P(0, 0, 0), P(1, 0, 0));
  stream.finishIntoBlock();
  ASSERT_EQ(output.size(), 1u);
  ASSERT_NE(KyDbBlockReference::cast(output[0].get()), nullptr);
  KyDbOpenGuard<KyDbBlockReference> reference(
      drawing.append(db.modelSpaceId(), std::move(output[0])), KyDbOpenMode::eForRead);
  ASSERT_TRUE(reference);
  EXPECT_EQ(reference->layerId(), drawing.l1);
  EXPECT_EQ(reference->colorIndex(), 4);
  EXPECT_EQ(reference->linetypeId(), db.continuousLinetype());
  EXPECT_EQ(reference->lineWeight(), 50);
  EXPECT_DOUBLE_EQ(reference->linetypeScale(), 3.0);
}

// A block drawn through the stream stays a block: a reference placed by the
// stream's transform, keeping the attributes drawn with it, placed the same way.
TEST_F(QorStreamExplodeTest, ABlockDrawnBecomesAReferenceWithItsAttributes)
{
  const KyDbObjectId door = drawing.addBlock("Door");
  drawing.append(door, std::make_unique<KyDbLine>(P(0, 0, 0), P(1, 0, 0)));
  // A local object that is never added to the drawing. The stream gets only its address, so the
  // attributes found later on the reference are separate objects in the drawing.
  KyDbAttribute label;
  ASSERT_EQ(label.setTag("NUMBER"), Kymo::eOk);
  label.setTextString("7");
  label.setPosition(P(1, 1, 0));
  {
    KyDbOpenGuard<KyDbBlockTableRecord> block(door, KyDbOpenMode::eForRead);
    stream.pushModelTransform(KyGeMatrix3d::translation(KyGeVector3d(10, 0, 0)));
    stream.drawBlock(block.get(), {&label});
    // Pushed on top of the first transform, so the two combine: the second reference stands at
    // (10, 5, 0) and the first at (10, 0, 0).
    stream.pushModelTransform(KyGeMatrix3d::translation(KyGeVector3d(0, 5, 0)));
    stream.drawBlockForReference(block.get(), nullptr);
    stream.popModelTransform();
    stream.popModelTransform();
    // A null block is passed over, as the count of two references below shows.
    stream.drawBlock(nullptr, {});
  }
  ASSERT_EQ(kinds(stream.newEntities()),
            (std::vector<std::string>{"KyDbBlockReference", "KyDbBlockReference"}));
  stream.finishIntoBlock();
  const auto ids = idsOf(placedBlock());
  ASSERT_EQ(ids.size(), 2u);
  const struct {
    KyGeVector3d offset;
    std::vector<std::string> attributes;
  } expected[] = {{{10, 0, 0}, {"NUMBER"}}, {{10, 5, 0}, {}}};
  // The references come in drawing order. The first has the one attribute, moved from (1, 1, 0) to
  // (11, 1, 0) with its reference; the second was drawn without any, so its tag list must stay
  // empty.
  for (std::size_t i = 0; i < ids.size(); ++i) {
    SCOPED_TRACE(i);
    KyDbOpenGuard<KyDbBlockReference> reference(ids[i], KyDbOpenMode::eForRead);
    ASSERT_TRUE(reference);
    EXPECT_EQ(reference->blockTableRecord(), door);
    EXPECT_TRUE(
        reference->blockTransform().isEqualTo(KyGeMatrix3d::translation(expected[i].offset)));
    std::vector<std::string> tags;
    for (KyDbIdIterator it = reference->attributeIterator(); !it.done(); it.step()) {
      KyDbOpenGuard<KyDbAttribute> attribute(it.objectId(), KyDbOpenMode::eForRead);
      tags.push_back(attribute->tag());
      EXPECT_TRUE(attribute->position().isEqualTo(P(11, 1, 0)));
      EXPECT_EQ(attribute->textString(), "7");
    }
    EXPECT_EQ(tags, expected[i].attributes);
  }
}

// A body explodes into faces covering it, and the faces the stream was told to
// keep are its choice again afterwards.
TEST_F(QorStreamExplodeTest, ABodyBecomesFacesAndTheStreamKeepsItsFaceChoice)
{
  // Drawing a body uses a choice of faces of its own for a while. A value set beforehand shows
  // whether the caller's choice is put back.
  stream.setFaceAttributeMask(0x40);
  stream.drawBody(Formix::Body::box(Formix::Point3d(0, 0, 0), Formix::Vector3d(2, 2, 1)), nullptr);
  EXPECT_EQ(stream.faceAttributeMask(), 0x40);
  const auto made = kinds(stream.newEntities());
  // With no entities at all the count below would compare 0 with 0 and pass, so an empty result is
  // stopped here.
  ASSERT_FALSE(made.empty());
  EXPECT_EQ(std::ranges::count(made, std::string("KyDbFace")), std::ssize(made)) << made.size();
  // Gathers the corners of all the faces. However the body was split up, together they must reach
  // exactly from (0, 0, 0) to (2, 2, 1).
  KyGeBoundBlock3d box;
  for (const auto& entity : stream.newEntities()) {
    const auto* face = KyDbFace::cast(entity.get());
    for (int corner = 0; face && corner < 4; ++corner) {
      KyGePoint3d point;
      face->getVertexAt(corner, point);
      box.extend(point);
    }
  }
  KyGePoint3d low, high;
  box.getMinMaxPoints(low, high);
  EXPECT_TRUE(low.isEqualTo(P(0, 0, 0)));
  EXPECT_TRUE(high.isEqualTo(P(2, 2, 1)));
}

TEST_F(QorStreamExplodeTest, FinishingIntoABlockClonesRecordedEntitiesWhereTheyWereDrawn)
{
  stream.finishIntoBlock();
  EXPECT_TRUE(output.empty()) << "nothing drawn: no block";

  // This line already belongs to the drawing, so the stream cannot take it over. It keeps the id
  // with the transform in force and makes a clone at the finish.
  const KyDbObjectId resident =
      drawing.append(db.modelSpaceId(), std::make_unique<KyDbLine>(P(0, 0, 0), P(1, 0, 0)));
  stream.pushLayer(drawing.l1);
  stream.line3d(P(5, 5, 0), P(6, 5, 0));
  stream.pushModelTransform(KyGeMatrix3d::translation(KyGeVector3d(10, 0, 0)));
  {
    KyDbOpenGuard<KyDbEntity> line(resident, KyDbOpenMode::eForRead);
    stream.drawEntity(line.get(), true);
  }
  stream.popModelTransform();
  EXPECT_EQ(stream.newEntities().size(), 1u) << "the drawing's line is only recorded";
  EXPECT_EQ(stream.recordedIds().size(), 1u);
  // Its properties were popped with it: the next line is on the layer pushed.
  stream.line3d(P(7, 5, 0), P(8, 5, 0));
  stream.finishIntoBlock();
  stream.popLayer();

  ASSERT_EQ(output.size(), 1u);
  ASSERT_NE(KyDbBlockReference::cast(output[0].get()), nullptr);
  KyDbOpenGuard<KyDbBlockReference> reference(
      drawing.append(db.modelSpaceId(), std::move(output[0])), KyDbOpenMode::eForRead);
  EXPECT_EQ(reference->layerId(), drawing.l1) << "the layer pushed first";
  // The new entities come first in drawing order and the clones after them. The second line drawn
  // is thus at index 1, and the clone at index 2, although the drawing's line was drawn between
  // the two.
  const auto ids = idsOf(reference->blockTableRecord());
  ASSERT_EQ(ids.size(), 3u);
  KyDbOpenGuard<KyDbLine> after(ids[1], KyDbOpenMode::eForRead);
  EXPECT_EQ(after->layerId(), drawing.l1);
  KyDbOpenGuard<KyDbLine> cloned(ids[2], KyDbOpenMode::eForRead);
  ASSERT_TRUE(cloned);
  // The original starts at the origin; the 10 along x is the transform recorded with its id, which
  // had been popped before the finish.
  EXPECT_TRUE(cloned->startPoint().isEqualTo(P(10, 0, 0)));
}

TEST_F(QorStreamExplodeTest, CollectOnlyHandsEverythingOverInOrder)
{
  const KyDbObjectId resident =
      drawing.append(db.modelSpaceId(), std::make_unique<KyDbLine>(P(0, 0, 0), P(1, 0, 0)));
  // With this set, finishIntoBlock makes neither a block nor a reference: the entities themselves
  // go to output.
  stream.setCollectOnly(1);
  stream.line3d(P(5, 5, 0), P(6, 5, 0));
  stream.circle(P(0, 0, 0), 2, KyGeVector3d::kZAxis);
  stream.pushModelTransform(KyGeMatrix3d::translation(KyGeVector3d(0, 3, 0)));
  {
    KyDbOpenGuard<KyDbEntity> line(resident, KyDbOpenMode::eForRead);
    stream.drawEntity(line.get(), true);
  }
  stream.popModelTransform();
  stream.finishIntoBlock();
  EXPECT_EQ(kinds(output), (std::vector<std::string>{"KyDbLine", "KyDbCircle", "KyDbLine"}));
  // The drawing's line comes as a copy moved by its recorded transform.
  const auto* copy = KyDbLine::cast(output[2].get());
  // A null id shows that the copy is in no drawing, so output is its owner. The line in model
  // space stays as it was.
  EXPECT_TRUE(copy->objectId().isNull());
  EXPECT_TRUE(copy->startPoint().isEqualTo(P(0, 3, 0)));
}

TEST_F(QorStreamExplodeTest, ClearForgetsWhatWasGatheredAndTheStacks)
{
  const KyDbObjectId resident =
      drawing.append(db.modelSpaceId(), std::make_unique<KyDbLine>(P(0, 0, 0), P(1, 0, 0)));
  // Put in by hand to show that clear() also empties the caller's list and not just what the
  // stream gathered.
  output.push_back(std::make_unique<KyDbLine>(P(0, 0, 0), P(1, 0, 0)));
  stream.setCollectOnly(1);
  // This transform and the layer after it are never popped; clear() has to take them off the
  // stacks.
  stream.pushModelTransform(KyGeMatrix3d::translation(KyGeVector3d(0, 0, 3)));
  stream.pushLayer(drawing.l2);
  stream.line3d(P(0, 0, 0), P(1, 0, 0));
  {
    KyDbOpenGuard<KyDbEntity> line(resident, KyDbOpenMode::eForRead);
    stream.drawEntity(line.get(), true);
  }
  ASSERT_EQ(stream.newEntities().size(), 1u);
  ASSERT_EQ(stream.recordedIds().size(), 1u);
  stream.clear();
  EXPECT_TRUE(stream.newEntities().empty());
  EXPECT_TRUE(stream.recordedIds().empty());
  EXPECT_TRUE(output.empty());
  // What comes next is neither moved nor on the layer pushed before.
  stream.line3d(P(0, 0, 0), P(2, 0, 0));
  stream.finishIntoBlock();
  // A plain line and not a block reference: collecting only is a setting that outlives clear(),
  // unlike the stacks. Had the transform stayed, the line would start at z = 3.
  ASSERT_EQ(kinds(output), std::vector<std::string>{"KyDbLine"});
  const auto* line = KyDbLine::cast(output[0].get());
  EXPECT_TRUE(line->startPoint().isEqualTo(P(0, 0, 0)));
  EXPECT_NE(line->layerId(), drawing.l2);

  // Built without a drawing or an output list, so clear() has to cope with a null list.
  QorStreamExplode unlisted;
  unlisted.line3d(P(0, 0, 0), P(1, 0, 0));
  unlisted.clear(); // no list of its own to clear
  EXPECT_TRUE(unlisted.newEntities().empty());
}

TEST_F(QorStreamExplodeTest, SmoothEdgesStayWholeInADrawingShowingSilhouettes)
{
  // Set before a new stream is made, because the fixture's own was built while the drawing still
  // had its earlier setting.
  db.setDispSilh(true);
  QorStreamExplode explode(&db, &output);
  EXPECT_FALSE(explode.silhouetteMode());
  explode.clear(); // resets the stream's state from the drawing
  EXPECT_FALSE(explode.silhouetteMode());
}

TEST_F(QorStreamExplodeTest, FinishingIntoTheCurrentSpaceUsesTheRecordedTransforms)
{
  const KyDbObjectId resident =
      drawing.append(db.modelSpaceId(), std::make_unique<KyDbLine>(P(0, 0, 0), P(1, 0, 0)));
  // The count includes the resident line, which stays in place. What the finish adds follows it,
  // so the new line is at index before and the clone at before + 1.
  const std::size_t before = idsOf(db.modelSpaceId()).size();
  stream.pushModelTransform(KyGeMatrix3d::translation(KyGeVector3d(0, 0, 4)));
  {
    KyDbOpenGuard<KyDbEntity> line(resident, KyDbOpenMode::eForRead);
    stream.drawEntity(line.get(), true);
  }
  stream.line3d(P(1, 1, 0), P(2, 2, 0));
  stream.popModelTransform();
  // The stream stands elsewhere now: the clone goes where it was drawn.
  stream.pushModelTransform(KyGeMatrix3d::translation(KyGeVector3d(50, 0, 0)));
  // The shift of 50 along x must reach neither entity. The new line was moved when drawn, to (1,
  // 1, 4), and the clone uses its recorded transform, which gives (0, 0, 4).
  stream.finishIntoCurrentSpace();
  stream.popModelTransform();
  const auto ids = idsOf(db.modelSpaceId());
  ASSERT_EQ(ids.size(), before + 2);
  KyDbOpenGuard<KyDbLine> drawn(ids[before], KyDbOpenMode::eForRead);
  EXPECT_TRUE(drawn->startPoint().isEqualTo(P(1, 1, 4)));
  KyDbOpenGuard<KyDbLine> cloned(ids[before + 1], KyDbOpenMode::eForRead);
  EXPECT_TRUE(cloned->startPoint().isEqualTo(P(0, 0, 4)));
}

TEST_F(QorStreamExplodeTest, ObjectExplodeFillsAnExistingBlockOfItsDrawing)
{
  const KyDbObjectId block = drawing.addBlock("PARTS");
  QorStreamObjExplode parts(&db, &output);
  parts.setExplodeTransform(KyGeMatrix3d::translation(KyGeVector3d(1, 0, 0)));
  parts.line3d(P(0, 0, 0), P(1, 0, 0));
  KyDbDatabase other;
  // A block can take only entities made for its own drawing. The call is refused without losing
  // anything, so the same line can still go into the right block afterwards.
  parts.finishIntoExistingBlock(other.modelSpaceId());
  EXPECT_EQ(parts.newEntities().size(), 1u) << "a block of another drawing takes nothing";
  parts.finishIntoExistingBlock(block);
  // Ownership has passed to the block. If the stream kept them, the next finish would place the
  // same line a second time.
  EXPECT_TRUE(parts.newEntities().empty()) << "the block holds them now";
  const auto ids = idsOf(block);
  ASSERT_EQ(ids.size(), 1u);
  KyDbOpenGuard<KyDbLine> line(ids[0], KyDbOpenMode::eForRead);
  EXPECT_TRUE(line->startPoint().isEqualTo(P(1, 0, 0)));
  EXPECT_TRUE(output.empty());

  // Without a block of its own it hands back a reference to a new one.
  parts.line3d(P(0, 0, 0), P(0, 2, 0));
  // The new block must hold only the second line. The explode transform is still in force after
  // the first finish, so its end (0, 2, 0) is found at (1, 2, 0).
  parts.finishIntoBlock();
  const auto made = idsOf(placedBlock());
  ASSERT_EQ(made.size(), 1u);
  KyDbOpenGuard<KyDbLine> second(made[0], KyDbOpenMode::eForRead);
  EXPECT_TRUE(second->endPoint().isEqualTo(P(1, 2, 0)));
}

TEST_F(QorStreamExplodeTest, AnExplodedBlockSurvivesDxf)
{
  stream.pushLayer(drawing.l1);
  stream.line3d(P(0, 0, 0), P(1, 0, 0));
  stream.popLayer();
  stream.pushLayer(drawing.l2);
  const P triangle[] = {P(0, 0, 0), P(1, 0, 0), P(1, 1, 0)};
  // The triangle becomes a face, and the path, flat at z = 2, a lightweight polyline. With the
  // line before them, three kinds of entity on two layers go through the file.
  stream.polylinePrimitive(triangle, 3, true, kQorPointsArea, nullptr);
  const P path[] = {P(0, 0, 2), P(3, 0, 2), P(3, 3, 2)};
  stream.polylinePrimitive(path, 3, false, kQorPointsPlain, nullptr);
  stream.popLayer();
  stream.finishIntoBlock();
  ASSERT_EQ(output.size(), 1u);
  // The reference has to stand in model space, since it is looked for there once the file is read
  // back.
  drawing.append(db.modelSpaceId(), std::move(output[0]));
  const auto file = std::filesystem::temp_directory_path() / "QorStreamExplodeTest.dxf";
  ASSERT_EQ(db.saveAs(file.string()), Kymo::eOk);

  KyDbDatabase read(false);
  ASSERT_EQ(read.readDrawingFile(file.string()), Kymo::eOk);
  // Removed as soon as it has been read, so a failure in the checks that follow leaves no file
  // behind.
  std::filesystem::remove(file);
  const auto placed = idsOf(read.modelSpaceId());
  ASSERT_EQ(placed.size(), 1u);
  KyDbOpenGuard<KyDbBlockReference> reference(placed[0], KyDbOpenMode::eForRead);
  ASSERT_TRUE(reference);
  // Compared by class and layer name, because object ids of the first drawing mean nothing in the
  // one read back. The order of the list is checked as well.
  std::vector<std::pair<std::string, std::string>> found;
  for (KyDbObjectId id : idsOf(reference->blockTableRecord())) {
    KyDbOpenGuard<KyDbEntity> entity(id, KyDbOpenMode::eForRead);
    found.emplace_back(entity->isA()->name(), entity->layer());
  }
  EXPECT_EQ(found, (std::vector<std::pair<std::string, std::string>>{
                       {"KyDbLine", "L1"}, {"KyDbFace", "L2"}, {"KyDbPolyline", "L2"}}));
}

} // namespace
