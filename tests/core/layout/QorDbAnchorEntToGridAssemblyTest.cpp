// QorDbAnchorEntToGridAssemblyTest.cpp - objects anchored to grid-assembly
// cells: placed by their cell's infill, following a resize, erased with
// their cell and brought back by undo, kept through a refused layout; the
// options, scaling and filing of the anchor.
#include <gtest/gtest.h>

#include "KyDbDxfFiler.h"
#include "KyDbQdfFiler.h"
#include "KyDbTransactionManager.h"
#include "QorDbAnchorEntToGridAssembly.h"
#include "QorDbBlockRef.h"
#include "QorGaComponentSet.h"
#include "QorGaEditTestKit.h"
#include "QorGeNestedGridDivision.h"
#include "QorGeNgOverrides.h"
#include "QorGridAssemblyCells.h"
#include "QorScaleInfo.h"

namespace {

using Imp = QorImpAnchorEntToGridAssembly;

// Fixture that anchors block references to cells of a test assembly. Cells are named by path in
// the tests and by id in the anchor, so the helpers translate between the two and read results
// back from the closed objects.
class QorAnchorToCellTest : public QorGaEditTest {
protected:
  std::uint32_t cellId(KyDbObjectId assembly, const QorGeNgPath& path)
  {
    KyDbOpenGuard<QorDbGridAssembly> opened(assembly, KyDbOpenMode::eForRead);
    const QorGridAssemblyCell* cell = opened->assemblyImp()->cellWithPath(path);
    // A path without a cell gives 0 instead of a failure, so callers that need the cell have to
    // use a path the assembly really has.
    return cell ? cell->id() : 0;
  }

  /// An object at (-1,-1,-1) anchored to the cell at the path.
  KyDbObjectId anchorAt(KyDbObjectId assembly, const QorGeNgPath& path)
  {
    // The anchor needs both the assembly and the cell id before the object takes it over, since
    // after the move it can be reached only through the object or the database.
    auto anchor = std::make_unique<QorDbAnchorEntToGridAssembly>();
    EXPECT_EQ(anchor->setReferenceId(assembly), Kymo::eOk);
    anchor->setCellId(cellId(assembly, path));
    auto object = std::make_unique<QorDbBlockRef>();
    // No cell corner in these tests has negative coordinates, so an object still at (-1, -1, -1)
    // was not moved by its anchor.
    object->setLocation(KyGePoint3d(-1, -1, -1));
    EXPECT_EQ(object->setAnchor(std::move(anchor)), Kymo::eOk);
    const KyDbObjectId id = append(std::move(object));
    // The forced update makes the anchor place the object now. The guard is a temporary, so the
    // object is closed again at the end of this statement and the tests can open it freely.
    KyDbOpenGuard<QorDbGeo>(id, KyDbOpenMode::eForWrite)->updateEcs(true);
    return id;
  }

  struct Placed {
    KyGePoint3d location;
    bool erased = false;
  };
  Placed placed(KyDbObjectId id)
  {
    // The last argument lets erased objects be opened as well; without it the tests could not look
    // at an object whose cell has gone.
    KyDbOpenGuard<QorDbGeo> object(id, KyDbOpenMode::eForRead, true);
    Placed p;
    KyGeMatrix3d ecs;
    object->getEcs(ecs);
    // The location is where the object's frame takes the origin, so it reflects what the anchor
    // did to the frame and not a separately stored point.
    p.location = KyGePoint3d(KyGePoint3d::kOrigin).transformBy(ecs);
    p.erased = object->isErased();
    return p;
  }

  /// Gives the assembly's own columns division the count; the close lays it out.
  void setColumns(KyDbObjectId assembly, int count)
  {
    KyDbOpenGuard<QorDbGridAssembly> opened(assembly, KyDbOpenMode::eForWrite);
    // The division is changed in the assembly's own component set, so a test that uses this helper
    // creates its assembly with addAssembly(true).
    auto* columns = QorGeNestedGridDivisionDivideBy::cast(
        opened->componentSet()->divisionById(kQorTestColumns));
    // A failed check leaves only this helper, which returns void; the calling test carries on with
    // the old column count.
    ASSERT_NE(columns, nullptr);
    columns->setCellCount(static_cast<std::uint16_t>(count));
    // Changing the division doesn't by itself tell the assembly that its layout is out of date.
    // This mark is what makes the close lay the cells out again.
    opened->setNeedsUpdate(true);
  }
};

TEST_F(QorAnchorToCellTest, AnObjectFollowsItsCellThroughAResize)
{
  const KyDbObjectId assembly = addAssembly();
  const KyDbObjectId object = anchorAt(assembly, {0, 1, 1});
  // In the path {0, 1, 1} the second number is the column and the third the row, both counted from
  // 0. The object sits at the cell's lower left corner, one 1000 wide column across and one 1000
  // high row up.
  qorExpectPoint(placed(object).location, KyGePoint3d(1000, 0, 1000));
  resize(assembly, 6000, 3000);
  // The cell keeps its path and id while its size changes: 6000 / 3 columns = 2000 across and 3000
  // / 2 rows = 1500 up.
  qorExpectPoint(placed(object).location, KyGePoint3d(2000, 0, 1500));
}

TEST_F(QorAnchorToCellTest, ACellGoneErasesItsObjectAndUndoBringsItBack)
{
  const KyDbObjectId assembly = addAssembly(true);
  const KyDbObjectId kept = anchorAt(assembly, {0, 1, 0});
  const KyDbObjectId lost = anchorAt(assembly, {0, 2, 0});
  KyDbUndoController& undo = *mDb.undoController();
  // The column change sits in one undo group, so a single undo takes back the new layout together
  // with the erasing and moving it caused in the anchored objects.
  undo.beginGroup();
  setColumns(assembly, 2);
  undo.endGroup();
  EXPECT_TRUE(placed(lost).erased);
  EXPECT_FALSE(placed(kept).erased);
  // Two columns over the same 3000 width are 1500 wide each, so column 1 now starts at 1500.
  // Column 2 no longer exists, and its object was erased, not moved to a neighbour.
  qorExpectPoint(placed(kept).location, KyGePoint3d(1500, 0, 0));
  ASSERT_EQ(undo.undo(), Kymo::eOk);
  EXPECT_FALSE(placed(lost).erased);
  qorExpectPoint(placed(lost).location, KyGePoint3d(2000, 0, 0));
  KyDbOpenGuard<QorDbGridAssembly> opened(assembly, KyDbOpenMode::eForRead);
  // The restored layout has to agree with itself: the id found by path must lead back to a cell by
  // id, as that id is what the anchor looks up.
  EXPECT_NE(opened->assemblyImp()->cellWithId(cellId(assembly, {0, 2, 0})), nullptr);
}

TEST_F(QorAnchorToCellTest, AResizeThroughZeroKeepsTheCellsAndTheObject)
{
  const KyDbObjectId assembly = addAssembly();
  const KyDbObjectId object = anchorAt(assembly, {0, 2, 1});
  // A width of 0 can't be laid out. The old cells stay in force, so the object is neither erased
  // nor moved and still stands at the corner from the last good layout.
  resize(assembly, 0, 2000);
  EXPECT_FALSE(placed(object).erased);
  qorExpectPoint(placed(object).location, KyGePoint3d(2000, 0, 1000));
  // The next workable size is laid out with the same cells: 6000 / 3 = 2000 per column puts column
  // 2 at 4000, and the row height stays 1000.
  resize(assembly, 6000, 2000);
  EXPECT_FALSE(placed(object).erased);
  qorExpectPoint(placed(object).location, KyGePoint3d(4000, 0, 1000));
}

// One way for a cell to get its infill, from the style, from the assembly's own assignments or
// from an override on the cell, and whether that infill is one that places anchored objects.
struct InfillCase {
  const char* name;
  bool own;
  std::int16_t overrideInfill; // 0: none
  bool placed;
};

void PrintTo(const InfillCase& c, std::ostream* os)
{
  *os << c.name;
}

const InfillCase kInfills[] = {
    {"styleAssignmentsInfillPlaces", false, 0, true},
    {"ownAssignmentsInfillPlaces", true, 0, true},
    {"overridesPlacingInfillPlaces", true, kQorTestPlacing, true},
    {"baseInfillLeavesTheObject", true, kQorTestPlain, false},
};

class QorAnchorToCellInfills : public QorAnchorToCellTest,
                               public ::testing::WithParamInterface<InfillCase> {};

TEST_P(QorAnchorToCellInfills, PlaceTheObjectOrLeaveIt)
{
  const InfillCase& c = GetParam();
  const KyDbObjectId assembly = addAssembly(c.own);
  // The override is added and its guard closed before the object is anchored, so the cell already
  // has the infill under test when the first placing happens.
  if (c.overrideInfill != 0) {
    KyDbOpenGuard<QorDbGridAssembly> opened(assembly, KyDbOpenMode::eForWrite);
    auto record = std::make_unique<QorGeNgCellOverride>();
    record->setCellPath({0, 1, 0});
    record->setInfillId(static_cast<std::uint16_t>(c.overrideInfill));
    ASSERT_EQ(opened->assemblyImp()->addCellOverride(std::move(record)), Kymo::eOk);
  }
  // The counter is static and shared by all cases run in the process, so it must start from 0 here
  // or an earlier case could make this one pass.
  QorTestPlacingInfill::placements = 0;
  const KyDbObjectId object = anchorAt(assembly, {0, 1, 0});
  // Only whether the infill was asked is checked, not how often, because anchoring updates the
  // object on the close and again in the forced update.
  EXPECT_EQ(QorTestPlacingInfill::placements > 0, c.placed);
  // Column 1 of row 0 starts at (1000, 0, 0). An infill that doesn't place objects leaves this one
  // at its starting point, and that is not treated as an error.
  qorExpectPoint(placed(object).location,
                 c.placed ? KyGePoint3d(1000, 0, 0) : KyGePoint3d(-1, -1, -1));
}

INSTANTIATE_TEST_SUITE_P(Kinds, QorAnchorToCellInfills, ::testing::ValuesIn(kInfills),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorAnchorToCellTest, AnAnchorToAnotherKindOfObjectLeavesTheObjectWhereItIs)
{
  auto line = std::make_unique<QorDbBlockRef>();
  const KyDbObjectId other = append(std::move(line));
  auto anchor = std::make_unique<QorDbAnchorEntToGridAssembly>();
  // The reference is an existing object but not a grid assembly, so there are no cells in which to
  // look up id 1. This differs from a cell that has gone: the object is left alone and not erased.
  anchor->setReferenceId(other);
  anchor->setCellId(1);
  auto object = std::make_unique<QorDbBlockRef>();
  object->setLocation(KyGePoint3d(5, 6, 7));
  object->setAnchor(std::move(anchor));
  const KyDbObjectId id = append(std::move(object));
  KyDbOpenGuard<QorDbGeo>(id, KyDbOpenMode::eForWrite)->updateEcs(true);
  EXPECT_FALSE(placed(id).erased);
  qorExpectPoint(placed(id).location, KyGePoint3d(5, 6, 7));
}

// The flip grips write all three flips back: those unchanged need no write.
TEST_F(QorAnchorToCellTest, OptionsSetToWhatTheyAreNeedNoWriteAccess)
{
  const KyDbObjectId assembly = addAssembly();
  const KyDbObjectId object = anchorAt(assembly, {0, 1, 0});
  KyDbObjectId anchorId;
  {
    KyDbOpenGuard<QorDbGeo> opened(object, KyDbOpenMode::eForRead);
    // Once the object is in the drawing its anchor is a database object with an id of its own,
    // which lets the test open the anchor by itself in either mode.
    anchorId = opened->anchorId();
  }
  {
    KyDbOpenGuard<QorDbAnchorEntToGridAssembly> anchor(anchorId, KyDbOpenMode::eForWrite);
    ASSERT_TRUE(anchor);
    ASSERT_EQ(anchor->setAxisFlags(true, false, true), Kymo::eOk);
  }
  // From here on the anchor is open for read only. Setting the values it already has succeeds,
  // while a real change is refused and leaves the flags as they were.
  KyDbOpenGuard<QorDbAnchorEntToGridAssembly> anchor(anchorId, KyDbOpenMode::eForRead);
  ASSERT_TRUE(anchor);
  EXPECT_EQ(anchor->setAxisFlags(true, false, true), Kymo::eOk);
  EXPECT_EQ(anchor->setPlacementMode(0), Kymo::eOk);
  EXPECT_NE(anchor->setAxisFlags(true, true, true), Kymo::eOk);
  EXPECT_NE(anchor->setPlacementMode(1), Kymo::eOk);
  // x and y start as the opposite of what is expected, so a call that left them unwritten would
  // fail the checks.
  bool x = false, y = true, z = false;
  EXPECT_TRUE(anchor->getAxisFlags(x, y, z));
  EXPECT_TRUE(x);
  EXPECT_FALSE(y);
}

TEST(QorAnchorToCellOptions, ThePlacementModeKeepsTheFlipsAndAStoredThreeReadsAsTwo)
{
  Imp anchor;
  anchor.setAxisFlags(true, false, true);
  anchor.setPlacementMode(1);
  bool x = false, y = true, z = false;
  EXPECT_TRUE(anchor.getAxisFlags(x, y, z));
  EXPECT_TRUE(x);
  EXPECT_FALSE(y);
  EXPECT_EQ(anchor.placementMode(), 1);
  // The mode and the flips share one word, with the mode in its low bits. Setting either part has
  // to leave the other alone, so the whole word is compared.
  EXPECT_EQ(anchor.flags(), 1 | Imp::kFlipX | Imp::kFlipZ);
  // A mode out of range is taken as 0 and does not spill into the flip bits: 7 leaves exactly the
  // two flips set before.
  anchor.setPlacementMode(7);
  EXPECT_EQ(anchor.placementMode(), 0);
  EXPECT_EQ(anchor.flags(), Imp::kFlipX | Imp::kFlipZ);
  anchor.setPlacementMode(2);
  anchor.setAxisFlags(false, true, false);
  EXPECT_EQ(anchor.flags(), 2 | Imp::kFlipY);
}

TEST(QorAnchorToCellOptions, ScalingTakesXDistancesByXAndTheOthersByY)
{
  Imp anchor;
  anchor.setUsesDistances(true);
  // Only the first pair spells out its type; the rest of the list takes it from there. The values
  // all differ, so a distance scaled by the wrong factor or mixed up with another shows.
  for (auto [which, value] : {std::pair{Imp::kExtra, 1.0},
                              {Imp::kX1, 2.0},
                              {Imp::kX2, 3.0},
                              {Imp::kY1, 4.0},
                              {Imp::kY2, 5.0}})
    anchor.setDistance(which, value);
  KyGeMatrix3d m;
  // The axes have lengths 2, 3 and 1. X distances go by 2 (2 to 4, 3 to 6), Y distances by 3 (4 to
  // 12, 5 to 15), and the extra distance follows Y (1 to 3).
  m.setCoordSystem(KyGePoint3d::kOrigin, {2, 0, 0}, {0, 3, 0}, {0, 0, 1});
  ASSERT_EQ(anchor.scaleBy(QorScaleInfo(m)), Kymo::eOk);
  EXPECT_DOUBLE_EQ(anchor.distance(Imp::kExtra), 3.0);
  EXPECT_DOUBLE_EQ(anchor.distance(Imp::kX1), 4.0);
  EXPECT_DOUBLE_EQ(anchor.distance(Imp::kX2), 6.0);
  EXPECT_DOUBLE_EQ(anchor.distance(Imp::kY1), 12.0);
  EXPECT_DOUBLE_EQ(anchor.distance(Imp::kY2), 15.0);
  // With the x and y distances out of use a second scaling leaves them, so X1 stays at 4. The
  // extra distance doesn't depend on this switch and goes from 3 to 9.
  anchor.setUsesDistances(false);
  ASSERT_EQ(anchor.scaleBy(QorScaleInfo(m)), Kymo::eOk);
  EXPECT_DOUBLE_EQ(anchor.distance(Imp::kX1), 4.0);
  EXPECT_DOUBLE_EQ(anchor.distance(Imp::kExtra), 9.0);
}

// Fixture for the anchor's filing. fill() gives an anchor no default values, and the tests use it
// both as the source to write and as a reader with stale values that a read has to replace.
class QorAnchorToCellFiling : public QorAnchorToCellTest {
protected:
  /// Cell 7, mode 2, flip Y, both distance sets in use.
  static void fill(Imp& anchor)
  {
    anchor.setCellId(7);
    anchor.setPlacementMode(2);
    anchor.setAxisFlags(false, true, false);
    anchor.setUsesDistances(true);
    anchor.setUsesExtraDistance(true);
    // The distances run 10, 11, 12 and so on by index, so two that were filed in swapped order
    // would be noticed.
    for (int i = 0; i < Imp::kDistanceCount; ++i)
      anchor.setDistance(static_cast<Imp::Distance>(i), 10.0 + i);
  }
  static void expectFilled(const Imp& read)
  {
    EXPECT_EQ(read.cellId(), 7u);
    // Comparing the whole word also catches a bit that should not be set, which separate getters
    // would miss.
    EXPECT_EQ(read.flags(), 2 | Imp::kFlipY | Imp::kUsesDistances | Imp::kUsesExtraDistance);
    for (int i = 0; i < Imp::kDistanceCount; ++i)
      EXPECT_EQ(read.distance(static_cast<Imp::Distance>(i)), 10.0 + i) << i;
  }
};

TEST_F(QorAnchorToCellFiling, EveryOptionSurvivesTheNativeAndTheCopyFilers)
{
  Imp anchor;
  fill(anchor);
  KyDbQdfMemoryFiler qdf(KyDb::kFileFiler, &mDb);
  ASSERT_EQ(anchor.qdfOutFields(&qdf), Kymo::eOk);
  qdf.rewind();
  Imp fromQdf;
  ASSERT_EQ(fromQdf.qdfInFields(&qdf), Kymo::eOk);
  expectFilled(fromQdf);
  for (const auto kind : {KyDb::kCopyFiler, KyDb::kBagFiler}) {
    KyDbDxfMemoryFiler dxf(kind, &mDb);
    ASSERT_EQ(anchor.dxfOutFields(&dxf), Kymo::eOk);
    // The record ends with the last y distance.
    EXPECT_EQ(dxf.items().back().code, 43);
    dxf.rewind();
    Imp fromDxf;
    ASSERT_EQ(fromDxf.dxfInFields(&dxf), Kymo::eOk);
    expectFilled(fromDxf);
  }
  Imp copy;
  ASSERT_EQ(copy.copyFrom(&anchor), Kymo::eOk);
  expectFilled(copy);
}

TEST_F(QorAnchorToCellFiling, ANewAnchorEndsItsDxfFormWithTheFlagWord)
{
  Imp anchor;
  KyDbDxfMemoryFiler dxf(KyDb::kCopyFiler, &mDb);
  ASSERT_EQ(anchor.dxfOutFields(&dxf), Kymo::eOk);
  const std::vector<KyDbDxfItem>& items = dxf.items();
  // The size is checked first because items.size() - 2 would wrap round on a shorter list.
  ASSERT_GE(items.size(), 2u);
  EXPECT_EQ(items[items.size() - 2].code, 90);
  EXPECT_EQ(items.back().code, 70);
  EXPECT_EQ(items.back().asInt(), 0);
}

TEST_F(QorAnchorToCellFiling, DistancesNotInUseReadAsZero)
{
  Imp anchor;
  anchor.setCellId(3);
  KyDbQdfMemoryFiler qdf(KyDb::kFileFiler, &mDb);
  ASSERT_EQ(anchor.qdfOutFields(&qdf), Kymo::eOk);
  qdf.rewind();
  Imp read;
  // The reader starts with all distances filled. The record carries none, so reading has to set
  // them to zero and may not keep what was there before.
  fill(read);
  ASSERT_EQ(read.qdfInFields(&qdf), Kymo::eOk);
  EXPECT_EQ(read.cellId(), 3u);
  for (int i = 0; i < Imp::kDistanceCount; ++i)
    EXPECT_EQ(read.distance(static_cast<Imp::Distance>(i)), 0.0) << i;
}

// The extra distance and the four x and y distances each go with their own bit.
TEST_F(QorAnchorToCellFiling, EachSetOfDistancesIsFiledOnlyWithItsOwnBit)
{
  for (const bool extra : {true, false}) {
    SCOPED_TRACE(extra ? "extra distance only" : "x and y distances only");
    Imp anchor;
    fill(anchor);
    anchor.setUsesExtraDistance(extra);
    anchor.setUsesDistances(!extra);
    // The set that was not filed must read as 0 and not as its value from fill(), and the set that
    // was filed must keep its values. With extra on, that means 10 for the extra distance and 0
    // for the x and y distances.
    const auto expectRead = [&](const Imp& read) {
      EXPECT_EQ(read.distance(Imp::kExtra), extra ? 10.0 : 0.0);
      for (int i = Imp::kX1; i < Imp::kDistanceCount; ++i)
        EXPECT_EQ(read.distance(static_cast<Imp::Distance>(i)), extra ? 0.0 : 10.0 + i) << i;
    };
    KyDbQdfMemoryFiler qdf(KyDb::kFileFiler, &mDb);
    ASSERT_EQ(anchor.qdfOutFields(&qdf), Kymo::eOk);
    qdf.rewind();
    Imp fromQdf;
    fill(fromQdf);
    ASSERT_EQ(fromQdf.qdfInFields(&qdf), Kymo::eOk);
    expectRead(fromQdf);
    KyDbDxfMemoryFiler dxf(KyDb::kCopyFiler, &mDb);
    ASSERT_EQ(anchor.dxfOutFields(&dxf), Kymo::eOk);
    // The last group shows which set was written: 44 is the extra distance, 43 the last y
    // distance. Either one alone must end the record, with no empty groups for the other set.
    EXPECT_EQ(dxf.items().back().code, extra ? 44 : 43);
    dxf.rewind();
    Imp fromDxf;
    fill(fromDxf);
    ASSERT_EQ(fromDxf.dxfInFields(&dxf), Kymo::eOk) << dxf.errorMessage();
    expectRead(fromDxf);
  }
}

TEST_F(QorAnchorToCellFiling, DamagedRecordsAreRefusedAndTheAnchorKept)
{
  Imp anchor;
  fill(anchor);
  {
    KyDbQdfMemoryFiler newer(KyDb::kFileFiler, &mDb);
    // The qualified call writes a sound base part, so the read gets as far as the anchor's own
    // fields and fails there and not earlier.
    ASSERT_EQ(anchor.QorImpAnchorToRef::qdfOutFields(&newer), Kymo::eOk);
    // Version 41 is one above the 40 that the anchor's records carry, and it has to be refused
    // before any field after it is taken.
    newer.writeInt16(41);
    newer.rewind();
    Imp read;
    // Cell 9 appears in none of the records, so finding it after the failed read shows that
    // nothing was taken over.
    read.setCellId(9);
    EXPECT_NE(read.qdfInFields(&newer), Kymo::eOk);
    EXPECT_EQ(read.cellId(), 9u);
  }
  {
    // The flags promise distances the record doesn't carry.
    KyDbQdfMemoryFiler cut(KyDb::kFileFiler, &mDb);
    ASSERT_EQ(anchor.QorImpAnchorToRef::qdfOutFields(&cut), Kymo::eOk);
    cut.writeInt16(40);
    cut.writeUInt32(3);
    cut.writeUInt16(Imp::kUsesDistances);
    // One double stands where the flags call for four. The cell id 3 ahead of it reads well, so it
    // must be held back until the whole record has been read.
    cut.writeDouble(1.0);
    cut.rewind();
    Imp read;
    read.setCellId(9);
    EXPECT_NE(read.qdfInFields(&cut), Kymo::eOk);
    EXPECT_EQ(read.cellId(), 9u);
  }
  // DXF groups out of their order.
  KyDbDxfMemoryFiler dxf(KyDb::kCopyFiler, &mDb);
  ASSERT_EQ(anchor.QorImpAnchorToRef::dxfOutFields(&dxf), Kymo::eOk);
  dxf.writeString(100, "QorImpAnchorEntToGridAssembly");
  dxf.writeInt16(170, 40);
  // The flag word in group 70 comes before the cell id in group 90, the reverse of the order in
  // which the anchor writes them. The reader goes by order and reports the missing group instead
  // of searching for it.
  dxf.writeInt16(70, 0);
  dxf.writeInt32(90, 3);
  dxf.rewind();
  Imp read;
  read.setCellId(9);
  EXPECT_EQ(read.dxfInFields(&dxf), Kymo::eMissingDxfField);
  EXPECT_EQ(read.cellId(), 9u);
}

TEST_F(QorAnchorToCellFiling, ADxfFileFilerIsRefused)
{
  Imp anchor;
  KyDbDxfMemoryFiler file(KyDb::kFileFiler, &mDb);
  EXPECT_NE(anchor.dxfOutFields(&file), Kymo::eOk);
  // The refusal has to come before the base class writes its part, or half a record would be left
  // in the filer.
  EXPECT_TRUE(file.items().empty());
}

TEST_F(QorAnchorToCellTest, AnAnchoredObjectRoundTripsThroughADrawingFile)
{
  const KyDbObjectId assembly = addAssembly();
  const KyDbObjectId object = anchorAt(assembly, {0, 2, 1});
  // The cell id is noted before saving, since the anchor stores the id and not the path.
  const std::uint32_t cell = cellId(assembly, {0, 2, 1});
  const std::string file = path("anchored.qdf");
  ASSERT_EQ(mDb.saveAs(file), Kymo::eOk);
  KyDbDatabase read(false);
  ASSERT_EQ(read.readDrawingFile(file), Kymo::eOk) << read.lastFileMessage();
  KyDbObjectId readObject, readAssembly;
  ASSERT_EQ(read.getKyDbObjectId(readObject, object.handle()), Kymo::eOk);
  ASSERT_EQ(read.getKyDbObjectId(readAssembly, assembly.handle()), Kymo::eOk);
  KyDbOpenGuard<QorDbGeo> geo(readObject, KyDbOpenMode::eForRead);
  ASSERT_TRUE(geo);
  KyDbOpenGuard<QorDbAnchorEntToGridAssembly> anchor(geo->anchorId(), KyDbOpenMode::eForRead);
  ASSERT_TRUE(anchor);
  EXPECT_EQ(anchor->cellId(), cell);
  // The reference must have been turned into an id of the database just read. Comparing with the
  // assembly found there by handle shows it doesn't point back into the drawing that was saved.
  EXPECT_EQ(anchor->referenceId(), readAssembly);
}

} // namespace
