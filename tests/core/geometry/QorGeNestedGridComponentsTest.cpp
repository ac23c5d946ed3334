// QorGeNestedGridComponentsTest.cpp - edge and infill definitions in a
// drawing: section extents from profile definitions, materials, scaling,
// flags, old records and audit.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <numbers>

#include <gtest/gtest.h>

#include "../../platform/host/rx/KyRxTestOutput.h"
#include "KyDbDxfFiler.h"
#include "KyDbQdfFiler.h"
#include "QorDbMaterialDef.h"
#include "QorDbProfileDef.h"
#include "QorDbVarsQdfSetup.h"
#include "QorGeNestedGridComponents.h"
#include "QorGeNestedGridDivision.h"
#include "QorGeNgOverrides.h"
#include "QorGeRing.h"
#include "QorModelTestClasses.h"
#include "QorScaleInfo.h"
#include "QorUnitType.h"
#include "QorValueFiling.h"

namespace {

using P2 = KyGePoint2d;

// Fixture for edge and infill definitions: each test works in the drawing mDb that the base
// fixture supplies, and builds the profile definitions it needs through addProfile. The tests set
// fields on a free-standing definition, call the operation under test, then compare values that
// are chosen to differ, so that a swapped field or axis shows.
class QorGeNestedGridComponentsTest : public QorWorkingDrawingTest {
protected:
  // Files a profile of one ring in the drawing's profile dictionary and returns its id. The checks
  // are EXPECT and not ASSERT because a fatal assertion needs a function returning void; after a
  // failure the id may therefore come back null. Extents are later measured from the insertion
  // point, not from the shape's own origin.
  KyDbObjectId addProfile(const char* name, std::vector<P2> points, const P2& insertion)
  {
    QorGeProfile shape;
    shape.addRing(std::make_unique<QorGeRing>(points));
    QorDictProfileDef definitions(&mDb);
    EXPECT_TRUE(definitions.isValid());
    auto record = std::make_unique<QorDbProfileDef>();
    EXPECT_EQ(record->setProfile(shape, false, insertion), Kymo::eOk);
    KyDbObjectId id;
    // The dictionary takes over the record, so nothing may be read from it after this call; only
    // the id leads back to it.
    EXPECT_EQ(definitions.setAt(name, std::move(record), &id), Kymo::eOk);
    return id;
  }

  /// A square of side 4 from the origin, inserted at its lower-left corner.
  KyDbObjectId square() { return addProfile("Square", {{0, 0}, {4, 0}, {4, 4}, {0, 4}}, P2()); }
};

// Compares the four reaches of the section from its origin. All are distances, so a box from x =
// -4 to x = 0 reads as minus x 4 and plus x 0. Mind the order of the arguments: minus x, plus x,
// then plus y before minus y.
void expectExtents(const QorGeNestedGridEdgeDef& edge, double minusX, double plusX, double plusY,
                   double minusY)
{
  EXPECT_NEAR(edge.extentMinusX(), minusX, 1e-9);
  EXPECT_NEAR(edge.extentPlusX(), plusX, 1e-9);
  EXPECT_NEAR(edge.extentPlusY(), plusY, 1e-9);
  EXPECT_NEAR(edge.extentMinusY(), minusY, 1e-9);
}

// Depth runs along x and width along y, each split evenly about the origin: 20 gives 10 and 10, 10
// gives 5 and 5.
TEST_F(QorGeNestedGridComponentsTest, WithoutAProfileTheSectionIsThePlainRectangle)
{
  QorGeNestedGridEdgeDef edge;
  EXPECT_EQ(edge.name(), "Edge");
  edge.setDepth(20);
  edge.setWidth(10);
  // The setters leave the stored extents alone; they stay 0 until updateProfileExtents is called,
  // so a caller must update after the last change.
  expectExtents(edge, 0, 0, 0, 0);
  edge.updateProfileExtents();
  expectExtents(edge, 10, 10, 5, 5);
}

// The depth is left at 0, so there is nothing to fit the square to. The result is the plain
// rectangle of depth 0 and width 6, thus 3 each way in y; the square itself would have reached 4
// on the plus side and 0 on the minus side.
TEST_F(QorGeNestedGridComponentsTest, AFitToNoDepthIgnoresTheProfile)
{
  QorGeNestedGridEdgeDef edge;
  edge.setProfileDefId(square());
  edge.setWidth(6);
  edge.setFitsProfileToDepth(true);
  edge.updateProfileExtents();
  expectExtents(edge, 0, 0, 3, 3);
}

// One row of the section table: the flag bits to set, the turn in radians, and the four extents in
// the order expectExtents takes them.
struct SectionCase {
  const char* name;
  std::uint16_t flags;
  double rotation;
  double minusX, plusX, plusY, minusY;
};

// Joins the drawing fixture with the table rows, so every row runs as a test of its own with its
// own definition.
class QorGeNestedGridSection : public QorGeNestedGridComponentsTest,
                               public ::testing::WithParamInterface<SectionCase> {};

// Every row starts from the square of side 4 lying in the positive quarter, with depth 10 and
// width 6. Those sizes matter only where a fit flag is set: without one the square keeps its 4.
TEST_P(QorGeNestedGridSection, TheSquareFittedMirroredAndTurned)
{
  const SectionCase& c = GetParam();
  QorGeNestedGridEdgeDef edge;
  edge.setProfileDefId(square());
  edge.setDepth(10);
  edge.setWidth(6);
  // The row's bits are taken apart and go in through the public setters; any bit that is set
  // converts to true.
  edge.setFitsProfileToDepth(c.flags & QorGeNestedGridEdgeDef::kFitDepth);
  edge.setFitsProfileToWidth(c.flags & QorGeNestedGridEdgeDef::kFitWidth);
  edge.setMirrorsProfileX(c.flags & QorGeNestedGridEdgeDef::kMirrorX);
  edge.setMirrorsProfileY(c.flags & QorGeNestedGridEdgeDef::kMirrorY);
  edge.setRotation(c.rotation);
  edge.updateProfileExtents();
  expectExtents(edge, c.minusX, c.plusX, c.plusY, c.minusY);
  // The definition itself is never changed.
  KyDbOpenGuard<QorDbProfileDef> definition(edge.profileDefId(), KyDbOpenMode::eForRead);
  KyGePoint2d upperLeft, lowerRight;
  definition->profile()->getExtents(upperLeft, lowerRight);
  // The lower right corner pairs the largest x with the smallest y. A fit done on the stored shape
  // would have moved its x to 10, a mirror in x to 0.
  EXPECT_TRUE(lowerRight.isEqualTo(P2(4, 0)));
  EXPECT_GT(definition->profile()->area(), 0);
}

// Flags add up: 1 fits to depth, 2 fits to width, 8 mirrors in x, 16 mirrors in y. The last row,
// 11 = 1 + 2 + 8, stretches the square to x 0..10 and y 0..6, then turns x into -10..0, so minus x
// is 10 and plus x is 0. The quarter turn sends (x, y) to (-y, x), which gives x -4..0 and y 0..4.
const SectionCase kSections[] = {
    {"AsDefined", 0, 0, 0, 4, 4, 0},
    {"FittedToDepthAndWidth", 3, 0, 0, 10, 6, 0},
    {"FittedToDepthOnly", 1, 0, 0, 10, 4, 0},
    {"MirroredInX", 8, 0, 4, 0, 4, 0},
    {"MirroredInY", 16, 0, 0, 4, 0, 4},
    {"MirroredInBoth", 24, 0, 4, 0, 0, 4},
    {"TurnedAQuarter", 0, std::numbers::pi / 2, 4, 0, 4, 0},
    {"FittedThenMirrored", 11, 0, 10, 0, 6, 0},
};

// The row's name becomes part of the test's name, so it must be unique in the table and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Flags, QorGeNestedGridSection, ::testing::ValuesIn(kSections),
                         [](const auto& info) { return std::string(info.param.name); });

// The box spans x 0..4 and y 0..2. Seen from the insertion point (1, 0.5) it reaches 1 back and 3
// forward in x, 1.5 up and 0.5 down in y.
TEST_F(QorGeNestedGridComponentsTest, AnInsertionPointInsideShiftsTheReach)
{
  QorGeNestedGridEdgeDef edge;
  edge.setProfileDefId(addProfile("Off", {{0, 0}, {4, 0}, {4, 2}, {0, 2}}, P2(1, 0.5)));
  edge.updateProfileExtents();
  expectExtents(edge, 1, 3, 1.5, 0.5);
}

TEST_F(QorGeNestedGridComponentsTest, AProfileThatCannotOpenGivesThePlainRectangle)
{
  QorGeNestedGridEdgeDef edge;
  edge.setDepth(2);
  edge.setWidth(4);
  KyDbObjectId other;
  // An object of another class: its id is valid and not null, yet it does not open as a profile
  // definition. The update must then fall back to depth 2 and width 4 halved, not fail or keep old
  // extents.
  ASSERT_EQ(mDb.addObject(std::make_unique<QorTestDbThing>(), other), Kymo::eOk);
  edge.setProfileDefId(other);
  edge.updateProfileExtents();
  expectExtents(edge, 1, 1, 2, 2);
}

TEST_F(QorGeNestedGridComponentsTest, MaterialsAreNeverCleared)
{
  QorGeNestedGridEdgeDef edge;
  QorGeNestedGridInfillDef infill;
  // A profile reference may be null, meaning the plain rectangle; a material reference may not be
  // set back to null once it holds something.
  EXPECT_EQ(edge.setProfileDefId(KyDbObjectId()), Kymo::eOk);
  EXPECT_EQ(edge.setMaterialDefId(KyDbObjectId()), Kymo::eOk); // equal to the one held
  edge.setDatabaseDefaults(&mDb);
  infill.setDatabaseDefaults(&mDb);
  const KyDbObjectId standard = qorStandardMaterialDefId(&mDb);
  ASSERT_FALSE(standard.isNull());
  EXPECT_EQ(edge.materialDefId(), standard);
  EXPECT_EQ(infill.materialDefId(), standard);
  // The same call that succeeded above is now refused, since null no longer equals the id held.
  // The refusal leaves the standard material in place.
  EXPECT_EQ(edge.setMaterialDefId(KyDbObjectId()), Kymo::eInvalidInput);
  EXPECT_EQ(infill.setMaterialDefId(KyDbObjectId()), Kymo::eInvalidInput);
  EXPECT_EQ(edge.materialDefId(), standard);
}

// Depth and x offset grow by the size of the x factor without its sign: with -2 the offset 2
// becomes 4, not -4. Width and y offset take the y factor 3, so -4 becomes -12. Extensions and
// rotation come through unchanged.
TEST_F(QorGeNestedGridComponentsTest, ScalingTakesEachAxisItsOwnWay)
{
  QorGeNestedGridEdgeDef edge;
  edge.setDepth(1);
  edge.setOffsetX(2);
  edge.setWidth(3);
  edge.setOffsetY(-4);
  edge.setStartExtension(5);
  edge.setEndExtension(6);
  edge.setRotation(0.5);
  QorScaleInfo scale(1.0);
  scale.scale = KyGeScale3d(-2, 3, 1);
  ASSERT_EQ(edge.scaleBy(scale), Kymo::eOk);
  EXPECT_DOUBLE_EQ(edge.depth(), 2);
  EXPECT_DOUBLE_EQ(edge.offsetX(), 4);
  EXPECT_DOUBLE_EQ(edge.width(), 9);
  EXPECT_DOUBLE_EQ(edge.offsetY(), -12);
  EXPECT_DOUBLE_EQ(edge.startExtension(), 5);
  EXPECT_DOUBLE_EQ(edge.endExtension(), 6);
  EXPECT_DOUBLE_EQ(edge.rotation(), 0.5);
  QorGeNestedGridInfillDef infill;
  infill.setOffset(2);
  ASSERT_EQ(infill.scaleBy(scale), Kymo::eOk);
  EXPECT_DOUBLE_EQ(infill.offset(), 6);
  // Unlike the edge's x offset, the infill's offset follows the sign of its factor: it uses y, and
  // 6 times -1 gives -6.
  scale.scale = KyGeScale3d(1, -1, 1);
  infill.scaleBy(scale);
  EXPECT_DOUBLE_EQ(infill.offset(), -6);
}

// The two lowest flag bits hold the kind, the next three the options 4, 8 and 16, together 0x1C.
// Setting the kind must replace only its own bits: 0x1C with kind 2 is 0x1E, then with kind 1 it
// is 0x1D.
TEST_F(QorGeNestedGridComponentsTest, InfillKindsAndOptionsShareTheFlags)
{
  QorGeNestedGridInfillDef infill;
  EXPECT_EQ(infill.name(), "Infill");
  infill.setOptions(true, true, true);
  EXPECT_EQ(infill.flags(), 0x1C);
  ASSERT_EQ(infill.setKind(2), Kymo::eOk);
  EXPECT_EQ(infill.flags(), 0x1E);
  infill.setKind(1);
  EXPECT_EQ(infill.flags(), 0x1D);
  // A kind out of range is stored as 0; it is not masked down to its low bits, which would have
  // made 9 read as 1.
  infill.setKind(9);
  EXPECT_EQ(infill.kind(), 0);
  infill.setOptions(false, true, false);
  bool first = true, second = false, third = true;
  infill.getOptions(first, second, third);
  EXPECT_FALSE(first);
  EXPECT_TRUE(second);
  EXPECT_FALSE(third);
  // Kind bits 3 come only from a file and read as 2.
  KyDbDxfMemoryFiler out(KyDb::kCopyFiler, nullptr);
  ASSERT_EQ(infill.dxfOutFields(&out), Kymo::eOk);
  std::vector<KyDbDxfItem> items = out.items();
  // Group 71 carries the whole flags value, so writing 3 into it sets both kind bits and clears
  // the options. The items are a copy, which leaves the first filer's own record as written.
  for (KyDbDxfItem& item : items)
    if (item.code == 71)
      item.value = std::int64_t{3};
  KyDbDxfMemoryFiler in(KyDb::kCopyFiler, nullptr, items);
  QorGeNestedGridInfillDef read;
  ASSERT_EQ(read.dxfInFields(&in), Kymo::eOk);
  EXPECT_EQ(read.kind(), 2);
  EXPECT_FALSE(infill.isPanel());
  EXPECT_TRUE(infill.hook6());
  EXPECT_EQ(infill.frontOffset(), 0.0);
  EXPECT_EQ(infill.backOffset(), 0.0);
}

// Nearly every field gets a number of its own, so a field read from another's place shows. The
// rotation 7 is more than a full turn (about 6.28) and must come back as it is, not reduced. The
// same source goes through both the DXF and the native form.
TEST_F(QorGeNestedGridComponentsTest, EdgeDefinitionsReadBackWhole)
{
  QorGeNestedGridEdgeDef edge;
  edge.setId(3);
  edge.setName("Mullion");
  edge.setDepth(1);
  edge.setWidth(2);
  edge.setOffsetY(3);
  edge.setOffsetX(4);
  edge.setStartExtension(5);
  edge.setEndExtension(6);
  edge.setRotation(7);
  edge.setOption2(true);
  edge.setProfileDefId(square());
  edge.setMaterialDefId(qorStandardMaterialDefId(&mDb));
  for (const bool dxf : {false, true}) {
    SCOPED_TRACE(dxf);
    QorGeNestedGridEdgeDef read;
    if (dxf) {
      KyDbDxfMemoryFiler filer(KyDb::kCopyFiler, &mDb);
      ASSERT_EQ(edge.dxfOutFields(&filer), Kymo::eOk);
      filer.rewind();
      ASSERT_EQ(read.dxfInFields(&filer), Kymo::eOk);
    } else {
      KyDbQdfMemoryFiler filer(KyDb::kCopyFiler, &mDb);
      ASSERT_EQ(edge.qdfOutFields(&filer), Kymo::eOk);
      // The filer stands at the end after writing; reading has to start again from the first byte.
      filer.rewind();
      ASSERT_EQ(read.qdfInFields(&filer), Kymo::eOk);
    }
    EXPECT_EQ(read.id(), 3);
    EXPECT_EQ(read.name(), "Mullion");
    EXPECT_EQ(read.flags(), QorGeNestedGridEdgeDef::kOption2);
    EXPECT_DOUBLE_EQ(read.offsetY(), 3);
    EXPECT_DOUBLE_EQ(read.offsetX(), 4);
    EXPECT_DOUBLE_EQ(read.endExtension(), 6);
    EXPECT_DOUBLE_EQ(read.rotation(), 7);
    EXPECT_EQ(read.profileDefId(), edge.profileDefId());
    EXPECT_EQ(read.materialDefId(), edge.materialDefId());
  }
}

// Sets every flag and field away from its default, so a field the copy leaves out would still show
// its initial value.
TEST_F(QorGeNestedGridComponentsTest, CopiesTakeEveryFieldAndEveryFlag)
{
  QorGeNestedGridEdgeDef edge;
  edge.setId(7);
  edge.setName("Transom");
  edge.setDepth(1);
  edge.setWidth(2);
  edge.setOffsetY(3);
  edge.setOffsetX(4);
  edge.setStartExtension(5);
  edge.setEndExtension(6);
  edge.setRotation(0.5);
  edge.setFitsProfileToDepth(true);
  edge.setFitsProfileToWidth(true);
  edge.setOption2(true);
  edge.setMirrorsProfileX(true);
  edge.setMirrorsProfileY(true);
  edge.setProfileDefId(square());
  edge.setMaterialDefId(qorStandardMaterialDefId(&mDb));
  QorGeNestedGridEdgeDef copy;
  ASSERT_EQ(copy.copyFrom(&edge), Kymo::eOk);
  EXPECT_EQ(copy.id(), 7);
  EXPECT_EQ(copy.name(), "Transom");
  // All five flags together: 1 + 2 + 4 + 8 + 16.
  EXPECT_EQ(copy.flags(), 0x1F);
  EXPECT_DOUBLE_EQ(copy.depth(), 1);
  EXPECT_DOUBLE_EQ(copy.width(), 2);
  EXPECT_DOUBLE_EQ(copy.offsetY(), 3);
  EXPECT_DOUBLE_EQ(copy.offsetX(), 4);
  EXPECT_DOUBLE_EQ(copy.startExtension(), 5);
  EXPECT_DOUBLE_EQ(copy.endExtension(), 6);
  EXPECT_DOUBLE_EQ(copy.rotation(), 0.5);
  EXPECT_EQ(copy.profileDefId(), edge.profileDefId());
  // Checked before the comparison, because two null ids would also be equal and prove nothing.
  EXPECT_FALSE(copy.materialDefId().isNull());
  EXPECT_EQ(copy.materialDefId(), edge.materialDefId());

  QorGeNestedGridInfillDef infill;
  infill.setId(9);
  infill.setName("Panel");
  infill.setOffset(1.5);
  infill.setKind(2);
  infill.setOptions(true, true, true);
  infill.setMaterialDefId(qorStandardMaterialDefId(&mDb));
  QorGeNestedGridInfillDef infillCopy;
  ASSERT_EQ(infillCopy.copyFrom(&infill), Kymo::eOk);
  EXPECT_EQ(infillCopy.id(), 9);
  EXPECT_EQ(infillCopy.name(), "Panel");
  EXPECT_DOUBLE_EQ(infillCopy.offset(), 1.5);
  EXPECT_EQ(infillCopy.flags(), 0x1E);
  EXPECT_EQ(infillCopy.materialDefId(), infill.materialDefId());

  // Each copies only its own kind.
  EXPECT_EQ(copy.copyFrom(&infill), Kymo::eInvalidInput);
  EXPECT_EQ(infillCopy.copyFrom(&edge), Kymo::eInvalidInput);
}

TEST_F(QorGeNestedGridComponentsTest, NewEdgesTakeTheImperialOrMetricSizeInTheDrawingsUnit)
{
  // Opens the drawing's settings, changes the unit and closes them again, so they are not held
  // open when the defaults are applied. A failed ASSERT in here leaves only the lambda, not the
  // test.
  auto setUnit = [&](int unit) {
    QorDbVarsQdfSetup* setUp = QorDbVarsQdfSetup::openForDatabase(KyDbOpenMode::eForWrite, &mDb);
    ASSERT_NE(setUp, nullptr);
    EXPECT_EQ(setUp->setLinearUnit(unit), Kymo::eOk);
    setUp->close();
  };
  int kept = 0;
  {
    QorDbVarsQdfSetup* setUp = QorDbVarsQdfSetup::openForDatabase(KyDbOpenMode::eForRead, &mDb);
    ASSERT_NE(setUp, nullptr);
    // The drawing's own unit is remembered and put back after the loop, so the test leaves the
    // setting as it found it.
    kept = setUp->linearUnit();
    setUp->close();
  }
  // The size is expected for both width and depth of a new edge, the cell for a repeated division,
  // both in the row's unit: 2 inches are 2/12 foot and 60 inches are 5 feet.
  struct Case {
    const char* name;
    int unit;
    double size;
    double cell;
  };
  // 2 inches for imperial drawings, 20 millimetres for metric ones; repeated
  // cells of 60 inches and 1200 millimetres.
  const Case cases[] = {
      {"inches", QorUnitCode::kInch, 2, 60},
      {"feet", QorUnitCode::kFoot, 2.0 / 12, 5},
      {"millimetres", QorUnitCode::kMillimeter, 20, 1200},
      {"metres", QorUnitCode::kMeter, 0.02, 1.2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    setUnit(c.unit);
    QorGeNestedGridEdgeDef edge;
    edge.applyObjectDefaults(&mDb);
    EXPECT_NEAR(edge.width(), c.size, 1e-9);
    EXPECT_NEAR(edge.depth(), c.size, 1e-9);
    QorGeNestedGridDivisionRepeat repeat;
    repeat.applyObjectDefaults(&mDb);
    EXPECT_NEAR(repeat.fixedCellSize(), c.cell, 1e-9);
  }
  setUnit(kept);
}

/// An edge definition record as version 30 filed it: no material.
std::vector<std::uint8_t> version30Edge(const QorGeNestedGridEdgeDef& source)
{
  KyDbQdfMemoryFiler filer(KyDb::kCopyFiler, nullptr);
  // The qualified call writes only the base class's part; an unqualified one would write the whole
  // record in its current version. The writes that follow must keep the order the reader expects.
  source.QorImpObj::qdfOutFields(&filer);
  filer.writeInt16(30);
  qorQdfOutString(&filer, source.name());
  filer.writeUInt16(source.id());
  filer.writeUInt16(source.flags());
  // Each number is its own position, so the reader can be checked for order: the sixth, 5, must
  // arrive as the end extension.
  for (int i = 0; i < 6; ++i)
    filer.writeDouble(i);
  filer.writeHardPointerId(KyDbObjectId());
  filer.writeDouble(0);
  return filer.buffer();
}

TEST_F(QorGeNestedGridComponentsTest, OldRecordsInADrawingTakeTheStandardMaterial)
{
  KyDbObjectId holderId;
  ASSERT_EQ(mDb.addObject(std::make_unique<QorTestDbThing>(), holderId), Kymo::eOk);
  KyDbOpenGuard<QorTestDbThing> holder(holderId, KyDbOpenMode::eForWrite);
  QorGeNestedGridEdgeDef edge;
  edge.setName("Old");
  const std::vector<std::uint8_t> bytes = version30Edge(edge);
  QorGeNestedGridEdgeDef read;
  // The owner must be set before reading, since the definition itself is not a database object and
  // the holder ties it to a drawing.
  read.setOwnerObject(holder.get());
  KyDbQdfMemoryFiler filer(KyDb::kCopyFiler, &mDb, bytes);
  ASSERT_EQ(read.qdfInFields(&filer), Kymo::eOk) << filer.errorMessage();
  // The version stays as read, although the missing material has been filled in.
  EXPECT_EQ(read.version(), 30);
  EXPECT_EQ(read.name(), "Old");
  EXPECT_DOUBLE_EQ(read.endExtension(), 5);
  EXPECT_EQ(read.materialDefId(), qorStandardMaterialDefId(&mDb));
  // Without a drawing the material stays unset.
  QorGeNestedGridEdgeDef loose;
  KyDbQdfMemoryFiler again(KyDb::kCopyFiler, nullptr, bytes);
  ASSERT_EQ(loose.qdfInFields(&again), Kymo::eOk);
  EXPECT_TRUE(loose.materialDefId().isNull());
}

// While a drawing file is read no object may be added to it: an old record
// read from one takes the standard material the drawing already has, and
// makes none when it has none.
TEST_F(QorGeNestedGridComponentsTest, OldRecordsReadFromAFileTakeOnlyAStandardMaterialThatIsThere)
{
  const std::vector<std::uint8_t> bytes = version30Edge(QorGeNestedGridEdgeDef());
  // Reads the old record into a definition held by a new object of the given drawing, through a
  // file filer instead of a copy filer; that filer type is what forbids adding objects. Returns
  // the material the definition ended up with.
  const auto readFromFile = [&bytes](KyDbDatabase& db) {
    KyDbObjectId holderId;
    EXPECT_EQ(db.addObject(std::make_unique<QorTestDbThing>(), holderId), Kymo::eOk);
    KyDbOpenGuard<QorTestDbThing> holder(holderId, KyDbOpenMode::eForWrite);
    QorGeNestedGridEdgeDef read;
    read.setOwnerObject(holder.get());
    KyDbQdfMemoryFiler filer(KyDb::kFileFiler, &db, bytes);
    EXPECT_EQ(read.qdfInFields(&filer), Kymo::eOk) << filer.errorMessage();
    return read.materialDefId();
  };
  KyDbDatabase bare(true);
  // Without this the check after reading would prove nothing: the dictionary must be absent
  // before, so that its absence afterwards shows that reading made none.
  ASSERT_FALSE(QorDictMaterialDef(&bare).exists());
  EXPECT_TRUE(readFromFile(bare).isNull());
  EXPECT_FALSE(QorDictMaterialDef(&bare).exists()) << "no material made mid-read";
  // Asking for the id first ensures that mDb has its standard material before the read that should
  // find it.
  const KyDbObjectId standard = qorStandardMaterialDefId(&mDb);
  ASSERT_FALSE(standard.isNull());
  EXPECT_EQ(readFromFile(mDb), standard);
}

// The stranger is a real object of the wrong class for both references. An audit without fixing
// counts and reports but changes nothing; one with fixing clears the profile and replaces the
// material by the standard one.
TEST_F(QorGeNestedGridComponentsTest, AuditMendsBadReferences)
{
  KyDbObjectId holderId, stranger;
  ASSERT_EQ(mDb.addObject(std::make_unique<QorTestDbThing>(), holderId), Kymo::eOk);
  ASSERT_EQ(mDb.addObject(std::make_unique<QorTestDbThing>(), stranger), Kymo::eOk);
  KyDbOpenGuard<QorTestDbThing> holder(holderId, KyDbOpenMode::eForWrite);
  QorGeNestedGridEdgeDef edge;
  edge.setOwnerObject(holder.get());
  edge.setProfileDefId(stranger);
  edge.setMaterialDefId(stranger);
  QorGeNestedGridInfillDef infill;
  infill.setOwnerObject(holder.get());
  infill.setMaterialDefId(stranger);
  {
    // Catches what the audit prints. The block ends its life before the fixing run, whose messages
    // are not examined.
    KyRxTestOutput output;
    KyDbAuditInfo look(false);
    EXPECT_NE(edge.audit(&look), Kymo::eOk);
    EXPECT_EQ(look.numErrors(), 2);
    EXPECT_EQ(look.numFixes(), 0);
    EXPECT_EQ(edge.profileDefId(), stranger);
    // Each bad reference is reported on a line of its own; the material's
    // names the default it would take.
    const std::string said = output.take();
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 2) << said;
    EXPECT_NE(said.find("Standard"), std::string::npos) << said;
  }
  KyDbAuditInfo fix(true);
  edge.audit(&fix);
  infill.audit(&fix);
  // Two from the edge and one from the infill, which share this audit info.
  EXPECT_EQ(fix.numErrors(), 3);
  EXPECT_EQ(fix.numFixes(), 3);
  EXPECT_TRUE(edge.profileDefId().isNull());
  EXPECT_EQ(edge.materialDefId(), qorStandardMaterialDefId(&mDb));
  EXPECT_EQ(infill.materialDefId(), qorStandardMaterialDefId(&mDb));
  EXPECT_EQ(edge.audit(&fix), Kymo::eOk);
}

// The second argument decides the mode: null only looks, a counter asks for mending. When mending,
// a definition without an owner asks to be removed; with one, both bad references are mended and
// counted.
TEST_F(QorGeNestedGridComponentsTest, PurgingWithFixesCountsEachMend)
{
  KyDbObjectId holderId, stranger;
  ASSERT_EQ(mDb.addObject(std::make_unique<QorTestDbThing>(), holderId), Kymo::eOk);
  ASSERT_EQ(mDb.addObject(std::make_unique<QorTestDbThing>(), stranger), Kymo::eOk);
  KyDbOpenGuard<QorTestDbThing> holder(holderId, KyDbOpenMode::eForWrite);
  QorGeNestedGridEdgeDef edge;
  int count = 0;
  EXPECT_EQ(edge.purgeReferences(count, nullptr), 0);
  EXPECT_EQ(edge.purgeReferences(count, &count), Kymo::eRemoveSubObject);
  edge.setOwnerObject(holder.get());
  edge.setProfileDefId(stranger);
  edge.setMaterialDefId(stranger);
  EXPECT_EQ(edge.purgeReferences(count, &count), 0);
  // Both mends belong to the last call; the two calls before the owner was set added nothing.
  EXPECT_EQ(count, 2);
  EXPECT_TRUE(edge.profileDefId().isNull());
  EXPECT_EQ(edge.materialDefId(), qorStandardMaterialDefId(&mDb));
}

} // namespace

namespace {

// Tells whether at least one item carries the group code, whatever its value.
bool hasGroup(const std::vector<KyDbDxfItem>& items, int code)
{
  return std::any_of(items.begin(), items.end(), [code](const auto& i) { return i.code == code; });
}

// Both definitions hold a real material, so a missing group can only come from the older drawing
// format and not from a null id. The edge files its material under group 341, the infill under
// 340.
TEST_F(QorGeNestedGridComponentsTest, OldDrawingsCarryNoMaterialGroup)
{
  QorGeNestedGridEdgeDef edge;
  QorGeNestedGridInfillDef infill;
  edge.setMaterialDefId(qorStandardMaterialDefId(&mDb));
  infill.setMaterialDefId(qorStandardMaterialDefId(&mDb));
  for (const bool old : {false, true}) {
    SCOPED_TRACE(old);
    // Held by the common base type, so the writing and checking below are the same for both
    // formats.
    std::unique_ptr<KyDbDxfMemoryFiler> forEdge, forInfill;
    if (old) {
      forEdge = std::make_unique<QorOldDrawingFiler>(KyDb::kCopyFiler, &mDb);
      forInfill = std::make_unique<QorOldDrawingFiler>(KyDb::kCopyFiler, &mDb);
    } else {
      forEdge = std::make_unique<KyDbDxfMemoryFiler>(KyDb::kCopyFiler, &mDb);
      forInfill = std::make_unique<KyDbDxfMemoryFiler>(KyDb::kCopyFiler, &mDb);
    }
    ASSERT_EQ(edge.dxfOutFields(forEdge.get()), Kymo::eOk);
    ASSERT_EQ(infill.dxfOutFields(forInfill.get()), Kymo::eOk);
    EXPECT_EQ(hasGroup(forEdge->items(), 341), !old);
    EXPECT_EQ(hasGroup(forInfill->items(), 340), !old);
  }
}

// The infill follows the same rule as the edge. Its material was never set, and once it has a
// holder that null counts as one mend and becomes the standard material.
TEST_F(QorGeNestedGridComponentsTest, AnInfillWithoutAHolderAsksToBeRemovedWhenFixing)
{
  QorGeNestedGridInfillDef infill;
  int count = 0;
  EXPECT_EQ(infill.purgeReferences(count, nullptr), 0);
  EXPECT_EQ(infill.purgeReferences(count, &count), Kymo::eRemoveSubObject);
  KyDbObjectId holderId;
  ASSERT_EQ(mDb.addObject(std::make_unique<QorTestDbThing>(), holderId), Kymo::eOk);
  KyDbOpenGuard<QorTestDbThing> holder(holderId, KyDbOpenMode::eForWrite);
  infill.setOwnerObject(holder.get());
  EXPECT_EQ(infill.purgeReferences(count, &count), 0);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(infill.materialDefId(), qorStandardMaterialDefId(&mDb));
}

} // namespace

namespace {

// The limit is 255 characters: that length is accepted and one more is refused. The two setters
// belong to different classes, so each is wrapped in a function of one common type to run through
// the same checks.
TEST_F(QorGeNestedGridComponentsTest, NamesAreRefusedWhenMissingOrTooLong)
{
  QorGeNestedGridEdgeDef edge;
  QorGeNestedGridInfillDef infill;
  const std::string longest(255, 'e'), tooLong(256, 'e');
  for (auto setName : {std::function<Kymo::ErrorStatus(const char*)>(
                           [&](const char* text) { return edge.setName(text); }),
                       std::function<Kymo::ErrorStatus(const char*)>(
                           [&](const char* text) { return infill.setName(text); })}) {
    EXPECT_EQ(setName(nullptr), Kymo::eInvalidInput);
    EXPECT_EQ(setName(tooLong.c_str()), Kymo::eStringTooLong);
    EXPECT_EQ(setName(longest.c_str()), Kymo::eOk);
  }
  EXPECT_EQ(edge.name(), longest);
  EXPECT_EQ(infill.name(), longest);
}

// The plain infill makes no cell object: updating succeeds and leaves the id null, and refreshing
// accepts null for all its arguments.
TEST_F(QorGeNestedGridComponentsTest, ThePlainInfillFillsNothingAndReachesNowhere)
{
  QorGeNestedGridInfillDef infill;
  EXPECT_FALSE(infill.isPanel());
  EXPECT_EQ(infill.frontOffset(), 0.0);
  EXPECT_EQ(infill.backOffset(), 0.0);
  EXPECT_TRUE(infill.hook6());
  KyDbObjectId object;
  EXPECT_EQ(infill.updateCellObject(object, nullptr, false, 0), Kymo::eOk);
  EXPECT_TRUE(object.isNull());
  EXPECT_EQ(infill.refreshCellObject(nullptr, nullptr, nullptr, nullptr), Kymo::eOk);
}

} // namespace

namespace {

// The override is judged by its profile reference in two ways: purging with a counter asks for the
// whole override to be removed, while a fixing audit keeps it and only clears the reference.
TEST_F(QorGeNestedGridComponentsTest, AnEdgesProfileOverrideIsAuditedAndPurgedByItsProfile)
{
  KyDbObjectId holderId, stranger;
  ASSERT_EQ(mDb.addObject(std::make_unique<QorTestDbThing>(), holderId), Kymo::eOk);
  ASSERT_EQ(mDb.addObject(std::make_unique<QorTestDbThing>(), stranger), Kymo::eOk);
  const KyDbObjectId profile = square();
  KyDbOpenGuard<QorTestDbThing> holder(holderId, KyDbOpenMode::eForWrite);
  QorGeNgEdgeProfileOverride override;
  int count = 0;
  // The setter accepts an id of the wrong class; only purging or auditing finds it out.
  ASSERT_EQ(override.setProfileDefId(stranger), Kymo::eOk);
  EXPECT_EQ(override.purgeReferences(count, nullptr), 0);
  // This result comes from the missing holder. Once the holder is set, the next call gives the
  // same answer because of the profile, so the order of the steps separates the two causes.
  EXPECT_EQ(override.purgeReferences(count, &count), Kymo::eRemoveSubObject); // no holder
  override.setOwnerObject(holder.get());
  EXPECT_EQ(override.purgeReferences(count, &count), Kymo::eRemoveSubObject); // no profile
  ASSERT_EQ(override.setProfileDefId(profile), Kymo::eOk);
  EXPECT_EQ(override.purgeReferences(count, &count), 0);
  KyDbAuditInfo look(false);
  EXPECT_EQ(override.audit(&look), Kymo::eOk);
  EXPECT_EQ(look.numErrors(), 0);

  ASSERT_EQ(override.setProfileDefId(stranger), Kymo::eOk);
  {
    KyRxTestOutput output;
    EXPECT_NE(override.audit(&look), Kymo::eOk);
    // The same info was used for the audit that passed, so the count goes from 0 to 1 by this
    // reference alone.
    EXPECT_EQ(look.numErrors(), 1);
    EXPECT_EQ(override.profileDefId(), stranger);
    EXPECT_FALSE(output.take().empty());
  }
  KyDbAuditInfo fix(true);
  {
    KyRxTestOutput output;
    override.audit(&fix);
  }
  EXPECT_EQ(fix.numFixes(), 1);
  EXPECT_TRUE(override.profileDefId().isNull());
  // A null profile is no error to the audit, so a second run finds nothing left to mend.
  EXPECT_EQ(override.audit(&fix), Kymo::eOk);
}

} // namespace
