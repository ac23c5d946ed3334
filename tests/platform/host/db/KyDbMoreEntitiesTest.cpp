// KyDbMoreEntitiesTest.cpp - rays, construction lines, solids and traces:
// saved and reopened, transformed, measured, and bad values refused.
#include <unistd.h>

#include <cmath>
#include <functional>
#include <limits>
#include <numbers>

#include <gtest/gtest.h>

#include "KyDbDimension.h"
#include "KyDbDxfFiler.h"
#include "KyDbLeader.h"
#include "KyDbMText.h"
#include "KyDbQdfFiler.h"
#include "KyDbRay.h"
#include "KyDbShape.h"
#include "KyDbSolid.h"
#include "KyDbSymbolTable.h"
#include "KyDbTestUtil.h"
#include "KyDbViewport.h"
#include "KyResBuf.h"
#include "KyRxClass.h"

namespace {

// Puts the entity into the model space and hands back its id; ownership passes to the drawing with
// the move. EXPECT stands here because gtest's ASSERT macros return without a value and do not
// compile in a function that returns one, so after a failed append the test runs on with whatever
// id holds.
KyDbObjectId append(KyDbDatabase& db, std::unique_ptr<KyDbEntity> entity)
{
  KyDbOpenGuard<KyDbBlockTableRecord> space(db.modelSpaceId(), KyDbOpenMode::eForWrite);
  KyDbObjectId id;
  EXPECT_EQ(space->appendKyDbEntity(id, std::move(entity)), Kymo::eOk);
  return id;
}

KyDbObjectId addRay(KyDbDatabase& db)
{
  // The direction has length 2 on purpose, so a test can tell a ray that normalizes it, unitDir
  // (0,1,0), from one that keeps it as given.
  return append(db, std::make_unique<KyDbRay>(KyGePoint3d(1, 2, 3), KyGeVector3d(0, 2, 0)));
}

KyDbObjectId addXline(KyDbDatabase& db)
{
  // The direction has length sqrt(2), so a step of one unit along x and y is sqrt(2) in the
  // parameter.
  return append(db, std::make_unique<KyDbXline>(KyGePoint3d(-1, 0, 0), KyGeVector3d(1, 1, 0)));
}

/// Two lines of text, height 0.5, hung from (2,3,0) by its top left corner.
KyDbObjectId addMText(KyDbDatabase& db)
{
  auto text = std::make_unique<KyDbMText>();
  text->setLocation({2, 3, 0});
  text->setTextHeight(0.5);
  // The literal holds backslash and P, the paragraph break of MText, so the lines are "Stairs"
  // with 6 characters and "up 12" with 5. The extents test counts on the 6.
  text->setContents("Stairs\\Pup 12");
  return append(db, std::move(text));
}

/// A locked 4 x 3 viewport around (5,5) looking at the model from above-right,
/// layer 0 frozen in it.
KyDbObjectId addViewport(KyDbDatabase& db)
{
  auto viewport = std::make_unique<KyDbViewport>();
  // Freezing happens before the append, so the call has to work on a viewport that belongs to no
  // drawing yet. The freezing test relies on layer 0 being the sole entry.
  EXPECT_EQ(viewport->freezeLayersInViewport({db.layerZero()}), Kymo::eOk);
  viewport->setCenterPoint({5, 5, 0});
  viewport->setWidth(4.0);
  viewport->setHeight(3.0);
  viewport->setViewTarget({10, 20, 0});
  viewport->setViewDirection({1, 1, 1});
  viewport->setViewCenter({2, -1});
  viewport->setViewHeight(30.0);
  viewport->setNumber(2);
  viewport->setLocked();
  return append(db, std::move(viewport));
}

/// Shape "BOX" of size 2 at (1,1,0), half as wide again as high.
KyDbObjectId addShape(KyDbDatabase& db)
{
  auto shape = std::make_unique<KyDbShape>();
  shape->setPosition({1, 1, 0});
  // The size is the height and the width is size times factor, 2 * 1.5 = 3, which gives the box
  // (1,1)-(4,3) that ShapeTurnsWithItsBox expects.
  shape->setSize(2.0);
  shape->setWidthFactor(1.5);
  shape->setName("BOX");
  return append(db, std::move(shape));
}

/// (0,0)-(3,4) measured along x, its dimension line at y = 6.
KyDbObjectId addRotated(KyDbDatabase& db)
{
  auto dimension = std::make_unique<KyDbRotatedDimension>();
  dimension->setXLine1Point({0, 0, 0});
  // The offsets differ, so the axis shows in the result: 3 along x, 4 along y, and 5 if the points
  // were measured straight across.
  dimension->setXLine2Point({3, 4, 0});
  dimension->setDimLinePoint({0, 6, 0});
  dimension->setDimensionText("<> typ.");
  return append(db, std::move(dimension));
}

/// The right angle at the origin between the x and y axes.
KyDbObjectId addAngular(KyDbDatabase& db)
{
  // No center is set. The angles the tests expect, pi/2 and later 3*pi/2, come out because the
  // center of a new dimension is the origin.
  auto dimension = std::make_unique<KyDb3PointAngularDimension>();
  dimension->setXLine1Point({2, 0, 0});
  dimension->setXLine2Point({0, 2, 0});
  dimension->setArcPoint({1, 1, 0});
  return append(db, std::move(dimension));
}

/// Radius 2 about (1,1), its leader 0.5 beyond the chord point.
KyDbObjectId addRadial(KyDbDatabase& db)
{
  auto dimension = std::make_unique<KyDbRadialDimension>();
  dimension->setCenter({1, 1, 0});
  dimension->setChordPoint({3, 1, 0});
  dimension->setLeaderLength(0.5);
  return append(db, std::move(dimension));
}

/// Diameter 4 from (4,0) across to the origin.
KyDbObjectId addDiametric(KyDbDatabase& db)
{
  auto dimension = std::make_unique<KyDbDiametricDimension>();
  dimension->setChordPoint({4, 0, 0});
  dimension->setFarChordPoint({0, 0, 0});
  dimension->setLeaderLength(1.0);
  return append(db, std::move(dimension));
}

/// The x ordinate of (4,3) from the origin (1,1), its leader up to (4,6).
KyDbObjectId addOrdinate(KyDbDatabase& db)
{
  auto dimension = std::make_unique<KyDbOrdinateDimension>();
  dimension->setOrigin({1, 1, 0});
  // From the origin (1,1) this point lies 3 along x and 2 along y, so the two ordinates cannot be
  // mistaken for each other.
  dimension->setDefiningPoint({4, 3, 0});
  dimension->setLeaderEndPoint({4, 6, 0});
  dimension->useXAxis();
  return append(db, std::move(dimension));
}

/// The x axis from the origin and the line from (0,1) up at 45 degrees,
/// crossing at (-1,0); the arc point in the angle they open to the right.
KyDbObjectId addTwoLineAngular(KyDbDatabase& db)
{
  auto dimension = std::make_unique<KyDb2LineAngularDimension>();
  // The start of the first line is left as constructed; the crossing at (-1,0) needs it to lie on
  // the x axis. The second line is y = x + 1, which meets y = 0 at x = -1.
  dimension->setXLine1End({2, 0, 0});
  dimension->setXLine2Start({0, 1, 0});
  dimension->setXLine2End({1, 2, 0});
  dimension->setArcPoint({2, 1, 0});
  return append(db, std::move(dimension));
}

/// From the arrowhead at (0,0,0) up to (3,4,0), then across to (6,4,0).
KyDbObjectId addLeader(KyDbDatabase& db)
{
  // The first leg is the long side of a 3-4-5 triangle and the second is 3 long, so the whole
  // leader measures 5 + 3 = 8.
  auto leader = std::make_unique<KyDbLeader>();
  for (KyGePoint3d p : {KyGePoint3d(0, 0, 0), KyGePoint3d(3, 4, 0), KyGePoint3d(6, 4, 0)})
    leader->appendVertex(p);
  return append(db, std::move(leader));
}

/// The unit square at z = 0 raised 2 along z.
template <class Quad> KyDbObjectId addQuad(KyDbDatabase& db)
{
  // The corners run row by row, not round the edge: index 2 is (0,1) and index 3 is (1,1).
  // QuadTransformAndExtents reads index 3 and depends on this order.
  auto quad = std::make_unique<Quad>(KyGePoint3d(0, 0, 0), KyGePoint3d(1, 0, 0),
                                     KyGePoint3d(0, 1, 0), KyGePoint3d(1, 1, 0));
  quad->setThickness(2.0);
  return append(db, std::move(quad));
}

// Compares with a tolerance because a turn by pi/2 leaves rounding residue where the exact result
// is 0. A failure is reported at the lines in here, so callers that loop set a SCOPED_TRACE to
// show which case it was.
void expectSamePoint(const KyGePoint3d& actual, const KyGePoint3d& expected)
{
  EXPECT_NEAR(actual.x, expected.x, 1e-9);
  EXPECT_NEAR(actual.y, expected.y, 1e-9);
  EXPECT_NEAR(actual.z, expected.z, 1e-9);
}

/// `change` must answer eInvalidInput and leave every object of the drawing as it was.
void expectRefused(KyDbDatabase& db, KyDbObjectId id,
                   const std::function<Kymo::ErrorStatus(KyDbEntity&)>& change)
{
  // The snapshot covers the drawing, not just the object under test, so a refused change that
  // touched a neighbour would also show.
  const auto before = kydbSnapshot(db);
  {
    // The inner block ends the write access before the second snapshot, so both snapshots are
    // taken with the object closed.
    KyDbOpenGuard<KyDbEntity> entity(id, KyDbOpenMode::eForWrite);
    EXPECT_EQ(change(*entity.get()), Kymo::eInvalidInput);
  }
  EXPECT_EQ(kydbSnapshot(db), before);
}
} // namespace

// Gives the tests that save drawings a place for their files. gtest builds a new fixture for each
// test, so no test sees the files or state of another through it.
class KyDbMoreEntities : public ::testing::Test {
protected:
  // gtest sets current_test_info before it constructs the fixture, so a member initializer can
  // already read the running test's name.
  KyDbTempFile mTemp{::testing::UnitTest::GetInstance()->current_test_info()->name()};
};

TEST_F(KyDbMoreEntities, EveryKindSurvivesSaveAndOpen)
{
  KyDbDatabase db;
  // This array and names below run in parallel: the loop takes the expected class of ids[i] from
  // names[i] and stops at the size of ids. A new kind needs an entry at the same position in both.
  const KyDbObjectId ids[] = {
      addRay(db),           addXline(db),    addQuad<KyDbSolid>(db), addQuad<KyDbTrace>(db),
      addMText(db),         addViewport(db), addShape(db),           addRotated(db),
      addAngular(db),       addRadial(db),   addDiametric(db),       addOrdinate(db),
      addTwoLineAngular(db)};
  const char* const names[] = {"KyDbRay",
                               "KyDbXline",
                               "KyDbSolid",
                               "KyDbTrace",
                               "KyDbMText",
                               "KyDbViewport",
                               "KyDbShape",
                               "KyDbRotatedDimension",
                               "KyDb3PointAngularDimension",
                               "KyDbRadialDimension",
                               "KyDbDiametricDimension",
                               "KyDbOrdinateDimension",
                               "KyDb2LineAngularDimension"};
  // Taken once, before either save, so both file formats are held against the same state.
  const auto before = kydbSnapshot(db);
  for (const std::string file : {"drawing.qdf", "drawing.dxf"}) {
    SCOPED_TRACE(file);
    ASSERT_EQ(db.saveAs(mTemp.path(file)), Kymo::eOk) << db.lastFileMessage();
    KyDbDatabase reopened(false);
    ASSERT_EQ(reopened.readDrawingFile(mTemp.path(file)), Kymo::eOk) << reopened.lastFileMessage();
    const auto after = kydbSnapshot(reopened);
    for (std::size_t i = 0; i < std::size(ids); ++i) {
      SCOPED_TRACE(names[i]);
      EXPECT_EQ(after.at(ids[i].handle().value()), before.at(ids[i].handle().value()));
      KyDbObjectId id;
      // An id belongs to one database, but the handle is kept in the file. Objects are therefore
      // matched between the two drawings by handle, here and in the snapshots.
      ASSERT_EQ(reopened.getKyDbObjectId(id, ids[i].handle()), Kymo::eOk);
      KyDbOpenGuard<KyDbEntity> entity(id, KyDbOpenMode::eForRead);
      // The solid and the trace are built from the same corners and thickness, so this check
      // states outright that neither came back as the other.
      EXPECT_EQ(entity->isA()->name(), names[i]);
    }
  }
}

TEST_F(KyDbMoreEntities, RayAndXlineAnswerCurveQueries)
{
  KyDbDatabase db;
  KyDbOpenGuard<KyDbRay> ray(addRay(db), KyDbOpenMode::eForRead);
  // The start values are deliberately wrong, so the checks below pass only if the calls really
  // write their results.
  double start = 1, end = 0;
  EXPECT_EQ(ray->getStartParam(start), Kymo::eOk);
  EXPECT_EQ(ray->getEndParam(end), Kymo::eOk);
  EXPECT_DOUBLE_EQ(start, 0.0);
  // A ray has no end, so the test asks merely for a very large parameter and does not fix its
  // value.
  EXPECT_GT(end, 1e9);
  expectSamePoint(KyGePoint3d::kOrigin + ray->unitDir(), {0, 1, 0});
  KyGePoint3d point;
  EXPECT_EQ(ray->getPointAtParam(3.0, point), Kymo::eOk);
  // The parameter is a distance: (1,2,3) + 3 * (0,1,0) = (1,5,3). With the direction as given, of
  // length 2, it would be (1,8,3).
  expectSamePoint(point, {1, 5, 3});
  // A ray begins at parameter 0; what lies behind its base point is not on it.
  EXPECT_EQ(ray->getPointAtParam(-1.0, point), Kymo::eInvalidInput);
  // The foot of the perpendicular is at y = -4, six units behind the base, so the answer is held
  // at the base point instead.
  EXPECT_EQ(ray->getClosestPointTo({5, -4, 3}, point), Kymo::eOk);
  expectSamePoint(point, {1, 2, 3});
  KyDbExtents extents;
  // An endless curve has no box, and the call says so rather than returning a huge one.
  EXPECT_EQ(ray->getGeomExtents(extents), Kymo::eNotApplicable);

  KyDbOpenGuard<KyDbXline> xline(addXline(db), KyDbOpenMode::eForRead);
  // A construction line runs both ways, so a negative parameter is valid here: (-1,0,0) - (1,1,0)
  // = (-2,-1,0).
  EXPECT_EQ(xline->getPointAtParam(-std::sqrt(2.0), point), Kymo::eOk);
  expectSamePoint(point, {-2, -1, 0});
  double param = 0;
  EXPECT_EQ(xline->getParamAtPoint({1, 2, 0}, param), Kymo::eOk);
  // From the base (-1,0,0) to (1,2,0) is (2,2,0), a distance of 2 * sqrt(2).
  EXPECT_NEAR(param, 2 * std::sqrt(2.0), 1e-9);
  // The line passes x = 0 at y = 1, so the origin is off it. Such a point is refused, not
  // projected onto the line.
  EXPECT_EQ(xline->getParamAtPoint({0, 0, 0}, param), Kymo::eInvalidInput);
}

TEST_F(KyDbMoreEntities, TransformMovesBaseAndTurnsDirection)
{
  KyDbDatabase db;
  const KyDbObjectId id = addRay(db);
  KyDbOpenGuard<KyDbRay> ray(id, KyDbOpenMode::eForWrite);
  // The product works from right to left. The base (1,2,3) is scaled to (3,6,9), turned to
  // (-6,3,9) and moved to (4,3,9). The direction is turned to -x, keeps unit length despite the
  // factor 3, and ignores the translation.
  const KyGeMatrix3d xform = KyGeMatrix3d::translation({10, 0, 0}) *
                             KyGeMatrix3d::rotation(std::numbers::pi / 2, {0, 0, 1}) *
                             KyGeMatrix3d::scaling(3.0);
  ASSERT_EQ(ray->transformBy(xform), Kymo::eOk);
  expectSamePoint(ray->basePoint(), {4, 3, 9});
  expectSamePoint(KyGePoint3d::kOrigin + ray->unitDir(), {-1, 0, 0});
}

TEST_F(KyDbMoreEntities, QuadTransformAndExtents)
{
  KyDbDatabase db;
  for (const KyDbObjectId id : {addQuad<KyDbSolid>(db), addQuad<KyDbTrace>(db)}) {
    // Opened as a plain entity so that one loop body serves both classes.
    KyDbOpenGuard<KyDbEntity> quad(id, KyDbOpenMode::eForWrite);
    SCOPED_TRACE(quad->isA()->name());
    KyDbExtents extents;
    ASSERT_EQ(quad->getGeomExtents(extents), Kymo::eOk);
    expectSamePoint(extents.minPoint(), {0, 0, 0});
    expectSamePoint(extents.maxPoint(), {1, 1, 2});
    // Turned onto its side about x and doubled: the thickness now runs along -y.
    ASSERT_EQ(quad->transformBy(KyGeMatrix3d::rotation(std::numbers::pi / 2, {1, 0, 0}) *
                                KyGeMatrix3d::scaling(2.0)),
              Kymo::eOk);
    ASSERT_EQ(quad->getGeomExtents(extents), Kymo::eOk);
    // Doubling gives a square of side 2 and a thickness of 4 along z. The quarter turn about x
    // takes (x,y,z) to (x,-z,y), so the square stands in the xz plane and the thickness reaches y
    // = -4.
    expectSamePoint(extents.minPoint(), {0, -4, 0});
    expectSamePoint(extents.maxPoint(), {2, 0, 2});
    // The cast is unchecked; it holds because the ids in this loop are solids and traces, which
    // share this base class.
    auto* solid = static_cast<KyDbQuadEntity*>(quad.get());
    expectSamePoint(KyGePoint3d::kOrigin + solid->normal(), {0, -1, 0});
    EXPECT_NEAR(solid->thickness(), 4.0, 1e-9);
    KyGePoint3d corner;
    EXPECT_EQ(solid->getPointAt(3, corner), Kymo::eOk);
    // Corner 3 goes from (1,1,0) to (2,2,0) by scaling and then to (2,0,2) by the turn.
    expectSamePoint(corner, {2, 0, 2});
    // Indices run from 0 to 3, so 4 is the first one past the end.
    EXPECT_EQ(solid->getPointAt(4, corner), Kymo::eInvalidIndex);
  }
}

/// A second text style, "Narrow", half as wide.
KyDbObjectId addNarrowStyle(KyDbDatabase& db)
{
  KyDbOpenGuard<KyDbSymbolTable> styles(db.textStyleTableId(), KyDbOpenMode::eForWrite);
  auto style = std::make_unique<KyDbTextStyleTableRecord>();
  style->setName("Narrow");
  style->setXScale(0.5);
  KyDbObjectId id;
  EXPECT_EQ(styles->add(std::move(style), id), Kymo::eOk);
  return id;
}

// Lets tests compare styles by name, because ids of the saved and the reopened drawing cannot be
// compared. A style that cannot be opened yields "(none)", which fails the comparison with a
// readable message.
std::string styleNameOf(KyDbObjectId style)
{
  KyDbOpenGuard<KyDbTextStyleTableRecord> record(style, KyDbOpenMode::eForRead);
  return record ? record->getName() : std::string("(none)");
}

TEST_F(KyDbMoreEntities, MTextKeepsItsTextStyleInBothFormats)
{
  KyDbDatabase db;
  const KyDbObjectId narrow = addNarrowStyle(db);
  KyDbMText fresh;
  // This text is never appended; the call alone gives it the drawing's current style.
  fresh.setDatabaseDefaults(&db);
  EXPECT_EQ(fresh.textStyle(), db.textstyle()) << "a new text takes the current style";
  const KyDbObjectId id = addMText(db);
  {
    KyDbOpenGuard<KyDbMText> text(id, KyDbOpenMode::eForWrite);
    // Layer 0 is a valid id of the wrong kind and gets a different error from a null id. Both
    // refusals come before the accepted call, and the block closes the text before the drawing is
    // saved.
    EXPECT_EQ(text->setTextStyle(db.layerZero()), Kymo::eWrongObjectType);
    EXPECT_EQ(text->setTextStyle(KyDbObjectId()), Kymo::eNullObjectId);
    ASSERT_EQ(text->setTextStyle(narrow), Kymo::eOk);
  }
  for (const std::string file : {"styled.qdf", "styled.dxf"}) {
    SCOPED_TRACE(file);
    ASSERT_EQ(db.saveAs(mTemp.path(file)), Kymo::eOk) << db.lastFileMessage();
    KyDbDatabase reopened(false);
    ASSERT_EQ(reopened.readDrawingFile(mTemp.path(file)), Kymo::eOk) << reopened.lastFileMessage();
    KyDbObjectId readId;
    ASSERT_EQ(reopened.getKyDbObjectId(readId, id.handle()), Kymo::eOk);
    KyDbOpenGuard<KyDbMText> text(readId, KyDbOpenMode::eForRead);
    ASSERT_TRUE(text);
    EXPECT_EQ(styleNameOf(text->textStyle()), "Narrow");
  }
}

// Files of format 7 keep no style: their texts read whole and keep none.
TEST(KyDbQdfMText, FieldsOfEarlierFilesHaveNoStyle)
{
  KyDbDatabase db;
  KyDbMText text;
  text.setDatabaseDefaults(&db);
  ASSERT_EQ(text.setContents("Hall"), Kymo::eOk);
  // The second filer exists to measure: it receives one hard pointer, and the size of its buffer
  // is the number of bytes a style reference takes.
  KyDbQdfMemoryFiler out(KyDb::kFileFiler, &db), pointer(KyDb::kFileFiler, &db);
  ASSERT_EQ(text.qdfOutFields(&out), Kymo::eOk);
  pointer.writeHardPointerId(db.textstyle());
  // Cutting that many bytes off the end removes the style, which works as long as the style is the
  // last field written. A field filed after it would be cut in its place.
  const std::vector<std::uint8_t> earlier = kydbWithoutReactorCount(
      {out.buffer().begin(), out.buffer().end() - std::ptrdiff_t(pointer.buffer().size())});
  // The same shortened bytes are read under both versions. Format 7 expects no style and uses them
  // up; format 9 looks for one and finds the data too short.
  for (int version : {7, 9}) {
    SCOPED_TRACE(version);
    KyDbMText read;
    KyDbQdfMemoryFiler in(KyDb::kFileFiler, &db, earlier);
    in.setFormatVersion(version);
    read.qdfInFields(&in);
    // Compares two truth values: for 7 the read must succeed with nothing left over, for 9 it must
    // not. The return value of qdfInFields is ignored above because this line judges the outcome.
    EXPECT_EQ(in.filerStatus() == Kymo::eOk && in.bytesRemaining() == 0, version < 8);
    // The contents come before the style in the stream, so they are read even when the style is
    // missing.
    EXPECT_EQ(read.contents(), "Hall");
  }
}

// A DXF text naming a style the drawing lacks takes the standard one.
TEST(KyDbDxfMText, AMissingStyleReadsAsTheStandardOne)
{
  KyDbDatabase db;
  const KyDbObjectId id = addMText(db);
  std::vector<KyDbDxfItem> items;
  {
    KyDbOpenGuard<KyDbMText> text(id, KyDbOpenMode::eForWrite);
    // The style is set first so that the written items carry a name the loop below can replace.
    ASSERT_EQ(text->setTextStyle(addNarrowStyle(db)), Kymo::eOk);
    KyDbDxfMemoryFiler out(KyDb::kFileFiler, &db);
    ASSERT_EQ(text->dxfOutFields(&out), Kymo::eOk);
    items = out.items();
  }
  bool named = false;
  // Group code 7 is the text style name in DXF. It is renamed to a style that was never added to
  // this drawing.
  for (KyDbDxfItem& item : items)
    if (item.code == 7 && item.asString() == "Narrow") {
      item.value = std::string("Gone");
      named = true;
    }
  // Without this the test could go on with unaltered items and say nothing about a missing style.
  ASSERT_TRUE(named);
  // A second text receives the items, so the style found afterwards comes from reading and not
  // from the text that was written.
  KyDbOpenGuard<KyDbMText> text(addMText(db), KyDbOpenMode::eForWrite);
  KyDbDxfMemoryFiler in(KyDb::kFileFiler, &db, items);
  ASSERT_EQ(text->dxfInFields(&in), Kymo::eOk) << in.errorMessage();
  EXPECT_EQ(styleNameOf(text->textStyle()), "Standard");
}

TEST_F(KyDbMoreEntities, MTextExtentsFollowAttachmentAndTransform)
{
  KyDbDatabase db;
  KyDbOpenGuard<KyDbMText> text(addMText(db), KyDbOpenMode::eForWrite);
  // Six characters on the longer line, two lines 5/3 of the height apart.
  const double width = 6 * 0.5, height = 0.5 + 0.5 * 5.0 / 3.0;
  // For each attachment, the lower left corner of the box while the location stays at (2,3). The
  // box is 3 wide and 4/3 high, so the corners are (2,5/3), (0.5,7/3) and (-1,3).
  struct Case {
    KyDbMText::AttachmentPoint attachment;
    KyGePoint3d low;
  };
  const Case cases[] = {{KyDbMText::kTopLeft, {2, 3 - height, 0}},
                        {KyDbMText::kMiddleCenter, {2 - width / 2, 3 - height / 2, 0}},
                        {KyDbMText::kBottomRight, {2 - width, 3, 0}}};
  KyDbExtents extents;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.attachment);
    ASSERT_EQ(text->setAttachment(c.attachment), Kymo::eOk);
    ASSERT_EQ(text->getGeomExtents(extents), Kymo::eOk);
    expectSamePoint(extents.minPoint(), c.low);
    expectSamePoint(extents.maxPoint(), c.low + KyGeVector3d(width, height, 0));
  }
  // A quarter turn about z and twice the size: the text now runs up the y axis.
  ASSERT_EQ(text->setAttachment(KyDbMText::kBottomLeft), Kymo::eOk);
  // Until here no width was set and the box took the length of the text. A set width decides
  // instead: after doubling, the box is 8 long, not the 6 of the text itself.
  ASSERT_EQ(text->setWidth(4.0), Kymo::eOk);
  ASSERT_EQ(text->transformBy(KyGeMatrix3d::rotation(std::numbers::pi / 2, {0, 0, 1}) *
                              KyGeMatrix3d::scaling(2.0)),
            Kymo::eOk);
  // (2,3,0) is doubled to (4,6,0) and then turned to (-6,4,0).
  expectSamePoint(text->location(), {-6, 4, 0});
  expectSamePoint(KyGePoint3d::kOrigin + text->direction(), {0, 1, 0});
  EXPECT_DOUBLE_EQ(text->textHeight(), 1.0);
  EXPECT_DOUBLE_EQ(text->width(), 8.0);
  ASSERT_EQ(text->getGeomExtents(extents), Kymo::eOk);
  // The text's upward direction is now -x, so with a bottom left attachment the box extends from x
  // = -6 by the doubled height, 8/3, to the left, and from y = 4 by the width 8 up to 12.
  expectSamePoint(extents.minPoint(), {-6 - 2 * height, 4, 0});
  expectSamePoint(extents.maxPoint(), {-6, 12, 0});
}

TEST_F(KyDbMoreEntities, ViewportMovesAndScalesOnTheSheetOnly)
{
  KyDbDatabase db;
  KyDbOpenGuard<KyDbViewport> viewport(addViewport(db), KyDbOpenMode::eForWrite);
  EXPECT_EQ(viewport->number(), 2);
  EXPECT_TRUE(viewport->isLocked());
  // Scaling about its own center leaves (5,5) in place and makes the frame 8 by 6; the shift then
  // puts the center at (6,5), hence (2,2)-(10,8). The viewport is locked, and that does not stop
  // the transform.
  ASSERT_EQ(viewport->transformBy(KyGeMatrix3d::translation({1, 0, 0}) *
                                  KyGeMatrix3d::scaling(2.0, {5, 5, 0})),
            Kymo::eOk);
  KyDbExtents extents;
  ASSERT_EQ(viewport->getGeomExtents(extents), Kymo::eOk);
  expectSamePoint(extents.minPoint(), {2, 2, 0});
  expectSamePoint(extents.maxPoint(), {10, 8, 0});
  // The view height belongs to the model side of the viewport, so scaling the frame on the sheet
  // leaves it alone.
  EXPECT_DOUBLE_EQ(viewport->viewHeight(), 30.0);
  // Turning a viewport off replaces its number: 2 becomes -1.
  viewport->setOff();
  EXPECT_EQ(viewport->number(), -1);
}

TEST_F(KyDbMoreEntities, ViewportFreezesLayersOfItsDrawingOnly)
{
  KyDbDatabase db, other;
  KyDbOpenGuard<KyDbViewport> viewport(addViewport(db), KyDbOpenMode::eForWrite);
  const KyDbObjectIdArray zero{db.layerZero()};
  // Three lists that must be refused: a null id, a layer followed by something that is no layer,
  // and a layer of another drawing. The second shows that one bad entry refuses the list as a
  // whole.
  for (const KyDbObjectIdArray& refused :
       {KyDbObjectIdArray{KyDbObjectId()}, KyDbObjectIdArray{db.layerZero(), db.modelSpaceId()},
        KyDbObjectIdArray{other.layerZero()}}) {
    EXPECT_EQ(viewport->freezeLayersInViewport(refused), Kymo::eInvalidInput);
    KyDbObjectIdArray frozen;
    viewport->getFrozenLayerList(frozen);
    EXPECT_EQ(frozen, zero);
  }
  // Freezing a layer that is already frozen succeeds and adds no second entry.
  EXPECT_EQ(viewport->freezeLayersInViewport(zero), Kymo::eOk);
  KyDbObjectIdArray frozen;
  viewport->getFrozenLayerList(frozen);
  EXPECT_EQ(frozen, zero);
  EXPECT_TRUE(viewport->isLayerFrozenInViewport(db.layerZero()));
  EXPECT_FALSE(viewport->isLayerFrozenInViewport(other.layerZero()));
  // Thawing passes over layers not frozen here.
  EXPECT_EQ(viewport->thawLayersInViewport({other.layerZero(), db.layerZero()}), Kymo::eOk);
  EXPECT_FALSE(viewport->isLayerFrozenInViewport(db.layerZero()));
  // Layer 0 is frozen again so that the viewport files a list of exactly one entry, which the cut
  // below depends on.
  EXPECT_EQ(viewport->freezeLayersInViewport(zero), Kymo::eOk);

  // A viewport filed before it kept frozen layers reads with none.
  KyDbQdfMemoryFiler filer(KyDb::kFileFiler, &db);
  ASSERT_EQ(viewport->qdfOutFields(&filer), Kymo::eOk);
  std::vector<std::uint8_t> bytes = filer.takeBuffer();
  // Removes the 32-bit count and the one 64-bit entry, 12 bytes in all. This holds while the
  // frozen layers are filed last.
  bytes.resize(bytes.size() - sizeof(std::uint32_t) - sizeof(std::uint64_t));
  KyDbQdfMemoryFiler older(KyDb::kFileFiler, &db, bytes);
  KyDbViewport read;
  // No format version is set on this filer, so the end of the data itself has to be read as an
  // empty list and not as an error.
  ASSERT_EQ(read.qdfInFields(&older), Kymo::eOk);
  EXPECT_EQ(older.bytesRemaining(), 0u);
  // The array still holds layer 0 from before, so the check also shows that the call replaces the
  // contents and does not append to them.
  read.getFrozenLayerList(frozen);
  EXPECT_TRUE(frozen.empty());
}

TEST_F(KyDbMoreEntities, ShapeTurnsWithItsBox)
{
  KyDbDatabase db;
  KyDbOpenGuard<KyDbShape> shape(addShape(db), KyDbOpenMode::eForWrite);
  KyDbExtents extents;
  ASSERT_EQ(shape->getGeomExtents(extents), Kymo::eOk);
  expectSamePoint(extents.minPoint(), {1, 1, 0});
  expectSamePoint(extents.maxPoint(), {4, 3, 0});
  ASSERT_EQ(shape->transformBy(KyGeMatrix3d::rotation(std::numbers::pi / 2, {0, 0, 1})), Kymo::eOk);
  expectSamePoint(shape->position(), {-1, 1, 0});
  EXPECT_NEAR(shape->rotation(), std::numbers::pi / 2, 1e-12);
  ASSERT_EQ(shape->getGeomExtents(extents), Kymo::eOk);
  // The turn about the origin takes (x,y) to (-y,x), so the box (1,1)-(4,3) becomes (-3,1)-(-1,4)
  // and the position (1,1) becomes (-1,1).
  expectSamePoint(extents.minPoint(), {-3, 1, 0});
  expectSamePoint(extents.maxPoint(), {-1, 4, 0});
}

TEST_F(KyDbMoreEntities, DimensionsMeasureAndFollowTransforms)
{
  KyDbDatabase db;
  KyDbOpenGuard<KyDbRotatedDimension> rotated(addRotated(db), KyDbOpenMode::eForWrite);
  double value = 0;
  ASSERT_EQ(rotated->measurement(value), Kymo::eOk);
  EXPECT_NEAR(value, 3.0, 1e-12);
  // Rotation sets the direction of measuring, so at a quarter turn the same two points give their
  // y distance, 4.
  ASSERT_EQ(rotated->setRotation(std::numbers::pi / 2), Kymo::eOk);
  ASSERT_EQ(rotated->measurement(value), Kymo::eOk);
  EXPECT_NEAR(value, 4.0, 1e-12);
  // Turned with its points, it still measures the same distance.
  ASSERT_EQ(rotated->transformBy(KyGeMatrix3d::rotation(std::numbers::pi / 6, {0, 0, 1})),
            Kymo::eOk);
  ASSERT_EQ(rotated->measurement(value), Kymo::eOk);
  EXPECT_NEAR(value, 4.0, 1e-12);
  ASSERT_EQ(rotated->transformBy(KyGeMatrix3d::translation({0, 0, 5})), Kymo::eOk);
  // The turn about z kept the points at height 0, so the elevation is just the shift of 5.
  EXPECT_NEAR(rotated->elevation(), 5.0, 1e-12);

  KyDbOpenGuard<KyDb3PointAngularDimension> angular(addAngular(db), KyDbOpenMode::eForWrite);
  ASSERT_EQ(angular->measurement(value), Kymo::eOk);
  EXPECT_NEAR(value, std::numbers::pi / 2, 1e-12);
  // The arc point chooses the side: moved outside the quarter between the axes, it selects the
  // rest of the circle, 2*pi - pi/2.
  ASSERT_EQ(angular->setArcPoint({-1, -1, 0}), Kymo::eOk);
  ASSERT_EQ(angular->measurement(value), Kymo::eOk);
  EXPECT_NEAR(value, 3 * std::numbers::pi / 2, 1e-12);
  KyDbExtents extents;
  ASSERT_EQ(angular->getGeomExtents(extents), Kymo::eOk);
  // The box spans the points (2,0), (0,2) and the arc point (-1,-1).
  expectSamePoint(extents.minPoint(), {-1, -1, 0});
  expectSamePoint(extents.maxPoint(), {2, 2, 0});
}

TEST_F(KyDbMoreEntities, EveryDimensionKindMeasuresFromItsPoints)
{
  KyDbDatabase db;
  // Several cases share these two dimensions, and a change made by one case stays for the next.
  // The x ordinate must therefore come before the case that switches to y.
  const KyDbObjectId ordinate = addOrdinate(db), lines = addTwoLineAngular(db);
  const struct {
    const char* name;
    KyDbObjectId id;
    // Run before measuring; left empty, the dimension is measured as it was built.
    std::function<Kymo::ErrorStatus(KyDbDimension&)> change;
    double value;
  } cases[] = {
      {"radius", addRadial(db), {}, 2.0},
      {"diameter", addDiametric(db), {}, 4.0},
      {"x ordinate", ordinate, {}, 3.0},
      {"y ordinate", ordinate,
       [](KyDbDimension& d) { return static_cast<KyDbOrdinateDimension&>(d).useYAxis(); }, 2.0},
      {"two lines, the angle they open to the right", lines, {}, std::numbers::pi / 4},
      {"two lines, the angle beside it", lines,
       [](KyDbDimension& d) {
         // Seen from the crossing (-1,0) this point lies at 135 degrees, between the second line
         // at 45 and the first line's extension at 180, an opening of 135 degrees.
         return static_cast<KyDb2LineAngularDimension&>(d).setArcPoint({-2, 1, 0});
       },
       3 * std::numbers::pi / 4},
      {"two lines, the angle across the crossing", lines,
       [](KyDbDimension& d) {
         // Seen from the crossing this point lies at about 207 degrees, between the two extensions
         // at 180 and 225, so the angle is 45 degrees again.
         return static_cast<KyDb2LineAngularDimension&>(d).setArcPoint({-3, -1, 0});
       },
       std::numbers::pi / 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    KyDbOpenGuard<KyDbDimension> dimension(c.id, KyDbOpenMode::eForWrite);
    if (c.change) {
      ASSERT_EQ(c.change(*dimension), Kymo::eOk);
    }
    double value = 0;
    ASSERT_EQ(dimension->measurement(value), Kymo::eOk);
    EXPECT_NEAR(value, c.value, 1e-12);
  }
  // Parallel lines open no angle; a leader is never negative.
  KyDbOpenGuard<KyDb2LineAngularDimension> parallel(lines, KyDbOpenMode::eForWrite);
  // The second line now runs from (0,1) to (1,1), parallel to the x axis. The setter accepts this,
  // since points are set one at a time; the measurement is what fails.
  ASSERT_EQ(parallel->setXLine2End({1, 1, 0}), Kymo::eOk);
  double value = 0;
  EXPECT_EQ(parallel->measurement(value), Kymo::eInvalidInput);
  // Only a dimension style is a dimension's style.
  EXPECT_EQ(parallel->setDimensionStyle(db.layerZero()), Kymo::eWrongObjectType);
  EXPECT_EQ(parallel->dimensionStyle(), db.dimstyle());
  KyDbRadialDimension radial;
  EXPECT_EQ(radial.setLeaderLength(-1.0), Kymo::eInvalidInput);
  // NaN needs its own case because a test for less than zero is false for it.
  EXPECT_EQ(radial.setLeaderLength(std::nan("")), Kymo::eInvalidInput);
  EXPECT_EQ(radial.leaderLength(), 0.0);
}

TEST_F(KyDbMoreEntities, LeaderIsACurveThroughItsVertices)
{
  KyDbDatabase db;
  KyDbOpenGuard<KyDbLeader> leader(addLeader(db), KyDbOpenMode::eForWrite);
  KyGePoint3d point;
  ASSERT_EQ(leader->getStartPoint(point), Kymo::eOk);
  expectSamePoint(point, {0, 0, 0});
  double start = 0, end = 0, length = 0;
  ASSERT_EQ(leader->getStartParam(start), Kymo::eOk);
  ASSERT_EQ(leader->getEndParam(end), Kymo::eOk);
  ASSERT_EQ(leader->getDistAtParam(end, length), Kymo::eOk);
  EXPECT_NEAR(length, 8.0, 1e-9);
  ASSERT_EQ(leader->transformBy(KyGeMatrix3d::translation({1, 1, 1})), Kymo::eOk);
  KyDbExtents extents;
  ASSERT_EQ(leader->getGeomExtents(extents), Kymo::eOk);
  expectSamePoint(extents.minPoint(), {1, 1, 1});
  expectSamePoint(extents.maxPoint(), {7, 5, 1});
  // Three vertices have the indices 0 to 2.
  EXPECT_EQ(leader->vertexAt(3, point), Kymo::eInvalidIndex);
  // The ASSERT leaves the test if a removal fails; otherwise the count would not fall and the loop
  // would not end.
  while (leader->numVertices() > 0)
    ASSERT_EQ(leader->removeLastVertex(), Kymo::eOk);
  EXPECT_EQ(leader->removeLastVertex(), Kymo::eNotApplicable);
  // Without vertices a leader is no curve: it has neither a start nor a box, and it reports that
  // instead of making up values.
  EXPECT_EQ(leader->getStartParam(start), Kymo::eNotApplicable);
  EXPECT_EQ(leader->getGeomExtents(extents), Kymo::eNotApplicable);
}

TEST_F(KyDbMoreEntities, BadValuesAreRefusedAndLeaveTheObject)
{
  KyDbDatabase db;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  KyGeMatrix3d flat;
  // With a zero z scale the matrix has no inverse. It is refused for that, even for objects that
  // lie at z = 0 and would not move.
  flat(2, 2) = 0.0;
  const KyDbObjectId ray = addRay(db), xline = addXline(db), solid = addQuad<KyDbSolid>(db),
                     trace = addQuad<KyDbTrace>(db), text = addMText(db),
                     viewport = addViewport(db), shape = addShape(db), dimension = addRotated(db),
                     leader = addLeader(db);
  // One attempt that must fail: the name shown on failure, the object to open and the change to
  // try on it.
  struct Refusal {
    const char* name;
    KyDbObjectId id;
    std::function<Kymo::ErrorStatus(KyDbEntity&)> change;
  };
  // This and the casts below are unchecked, so each row of the table must pair its cast with an id
  // of the matching class.
  const auto asLine = [](KyDbEntity& e) -> KyDbUnboundedLine& {
    return static_cast<KyDbUnboundedLine&>(e);
  };
  const auto asQuad = [](KyDbEntity& e) -> KyDbQuadEntity& {
    return static_cast<KyDbQuadEntity&>(e);
  };
  const auto asText = [](KyDbEntity& e) -> KyDbMText& { return static_cast<KyDbMText&>(e); };
  const auto asViewport = [](KyDbEntity& e) -> KyDbViewport& {
    return static_cast<KyDbViewport&>(e);
  };
  const auto asShape = [](KyDbEntity& e) -> KyDbShape& { return static_cast<KyDbShape&>(e); };
  const auto asDimension = [](KyDbEntity& e) -> KyDbRotatedDimension& {
    return static_cast<KyDbRotatedDimension&>(e);
  };
  const auto asLeader = [](KyDbEntity& e) -> KyDbLeader& { return static_cast<KyDbLeader&>(e); };
  // Doubles x alone. The matrix can be inverted, but text, shapes and viewports refuse it because
  // it would distort them.
  KyGeMatrix3d stretch;
  stretch(0, 0) = 2.0;
  const Refusal refusals[] = {
      {"rayZeroDirection", ray, [&](KyDbEntity& e) { return asLine(e).setUnitDir({}); }},
      {"xlineNanBase", xline,
       [&](KyDbEntity& e) {
         return asLine(e).setBasePoint({nan, 0, 0});
       }},
      {"xlineFlattened", xline, [&](KyDbEntity& e) { return e.transformBy(flat); }},
      {"solidZeroNormal", solid, [&](KyDbEntity& e) { return asQuad(e).setNormal({}); }},
      {"solidNanThickness", solid, [&](KyDbEntity& e) { return asQuad(e).setThickness(nan); }},
      {"traceNanCorner", trace,
       [&](KyDbEntity& e) {
         return asQuad(e).setPointAt(1, {0, nan, 0});
       }},
      {"traceFlattened", trace, [&](KyDbEntity& e) { return e.transformBy(flat); }},
      {"textNegativeWidth", text, [&](KyDbEntity& e) { return asText(e).setWidth(-1.0); }},
      {"textZeroHeight", text, [&](KyDbEntity& e) { return asText(e).setTextHeight(0.0); }},
      {"textZeroDirection", text, [&](KyDbEntity& e) { return asText(e).setDirection({}); }},
      {"textDirectionAlongNormal", text,
       [&](KyDbEntity& e) {
         // The text's normal is z, so this direction, though not zero, leaves nothing in the plane
         // of the text to run along.
         return asText(e).setDirection({0, 0, 3});
       }},
      {"textZeroNormal", text, [&](KyDbEntity& e) { return asText(e).setNormal({}); }},
      {"textBadAttachment", text,
       [&](KyDbEntity& e) { return asText(e).setAttachment(KyDbMText::AttachmentPoint(10)); }},
      {"textStretched", text, [&](KyDbEntity& e) { return e.transformBy(stretch); }},
      {"viewportNegativeWidth", viewport,
       [&](KyDbEntity& e) { return asViewport(e).setWidth(-4.0); }},
      {"viewportZeroHeight", viewport, [&](KyDbEntity& e) { return asViewport(e).setHeight(0); }},
      {"viewportZeroDirection", viewport,
       [&](KyDbEntity& e) { return asViewport(e).setViewDirection({}); }},
      {"viewportZeroViewHeight", viewport,
       [&](KyDbEntity& e) { return asViewport(e).setViewHeight(0); }},
      {"viewportNumberZero", viewport, [&](KyDbEntity& e) { return asViewport(e).setNumber(0); }},
      {"viewportTurned", viewport,
       [&](KyDbEntity& e) {
         // A viewport's frame is given by center, width and height alone, which cannot describe a
         // frame turned by 45 degrees.
         return e.transformBy(KyGeMatrix3d::rotation(std::numbers::pi / 4, {0, 0, 1}));
       }},
      {"viewportStretched", viewport, [&](KyDbEntity& e) { return e.transformBy(stretch); }},
      {"shapeZeroSize", shape, [&](KyDbEntity& e) { return asShape(e).setSize(0); }},
      {"shapeNegativeWidth", shape, [&](KyDbEntity& e) { return asShape(e).setWidthFactor(-1); }},
      {"shapeNoName", shape, [&](KyDbEntity& e) { return asShape(e).setName(""); }},
      {"shapeZeroNormal", shape, [&](KyDbEntity& e) { return asShape(e).setNormal({}); }},
      {"shapeStretched", shape, [&](KyDbEntity& e) { return e.transformBy(stretch); }},
      {"dimensionZeroNormal", dimension,
       [&](KyDbEntity& e) { return asDimension(e).setNormal({}); }},
      {"dimensionNanPoint", dimension,
       [&](KyDbEntity& e) {
         return asDimension(e).setXLine1Point({nan, 0, 0});
       }},
      {"dimensionNanRotation", dimension,
       [&](KyDbEntity& e) { return asDimension(e).setRotation(nan); }},
      {"dimensionFlattened", dimension, [&](KyDbEntity& e) { return e.transformBy(flat); }},
      {"leaderZeroNormal", leader, [&](KyDbEntity& e) { return asLeader(e).setNormal({}); }},
      {"leaderNanVertex", leader,
       [&](KyDbEntity& e) {
         return asLeader(e).appendVertex({0, nan, 0});
       }},
      {"leaderFlattened", leader, [&](KyDbEntity& e) { return e.transformBy(flat); }},
  };
  for (const Refusal& r : refusals) {
    SCOPED_TRACE(r.name);
    // The objects are shared by many rows; that works because a refused change leaves them as
    // built for the next row.
    expectRefused(db, r.id, r.change);
  }
}

// The arrowhead size and text height a dimension draws with: its own
// override, else its style's, found for a dimension in no drawing through
// the drawing that gave it its defaults, else those of a new style.
TEST(KyDbDimensionSizes, OwnOverrideThenStyleThenNewStyle)
{
  // Serves as the expected value wherever no style can be found, so the test does not depend on
  // the actual default sizes.
  const KyDbDimStyleTableRecord newStyle;
  auto loose = std::make_unique<KyDbAlignedDimension>();
  EXPECT_EQ(loose->dimasz(), newStyle.dimasz()) << "no style yet";
  EXPECT_EQ(loose->dimtxt(), newStyle.dimtxt());
  KyDbObjectId id;
  {
    // Held by pointer inside a block so that the drawing is destroyed while loose lives on; the
    // checks at the end need that order.
    auto db = std::make_unique<KyDbDatabase>();
    {
      KyDbOpenGuard<KyDbDimStyleTableRecord> style(db->dimstyle(), KyDbOpenMode::eForWrite);
      ASSERT_TRUE(style);
      ASSERT_EQ(style->setDimasz(4.0), Kymo::eOk);
      ASSERT_EQ(style->setDimtxt(3.5), Kymo::eOk);
    }
    // loose takes its defaults from the drawing without being appended to it, and from then on
    // finds the sizes through that drawing's style.
    ASSERT_EQ(loose->setDatabaseDefaults(db.get()), Kymo::eOk);
    EXPECT_EQ(loose->dimasz(), 4.0);
    EXPECT_EQ(loose->dimtxt(), 3.5);
    {
      KyDbOpenGuard<KyDbBlockTableRecord> space(db->modelSpaceId(), KyDbOpenMode::eForWrite);
      ASSERT_EQ(space->appendKyDbEntity(id, std::make_unique<KyDbAlignedDimension>()), Kymo::eOk);
    }
    // Declared after db, so the guard is destroyed first and closes the dimension while its
    // drawing still exists.
    KyDbOpenGuard<KyDbAlignedDimension> resident(id, KyDbOpenMode::eForWrite);
    EXPECT_EQ(resident->dimasz(), 4.0);
    // The dimension's own list holds what it sets for itself alone.
    ASSERT_EQ(resident->setDimscale(2.0), Kymo::eOk);
    // The override is a DSTYLE list in the extended data: between the braces a 1070 item names the
    // variable and the 1040 item after it gives the value. Here 41 sets dimasz to 7.0 and 140 sets
    // dimtxt to 1.5. The final 0 ends the list.
    KyResBufPtr list(kyutBuildList(1001, "KYMO", 1000, "DSTYLE", 1002, "{", 1070, 41, 1040, 7.0,
                                   1070, 140, 1040, 1.5, 1002, "}", 0));
    ASSERT_EQ(resident->setXData(list.get()), Kymo::eOk);
    EXPECT_EQ(resident->dimasz(), 7.0);
    EXPECT_EQ(resident->dimtxt(), 1.5);
  }
  // The drawing is gone: its style no longer answers.
  EXPECT_EQ(loose->dimasz(), newStyle.dimasz());
  EXPECT_EQ(loose->dimtxt(), newStyle.dimtxt());
}
