// QorGeNestedGridTest.cpp - the grid definition tree: index specifiers,
// side flags, segment kinds, assignments and overrides, searches by id and
// precedence, the component set, and filing in every filer and in files.
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "KyDbDatabase.h"
#include "KyDbDictionary.h"
#include "KyDbDxfFiler.h"
#include "KyDbQdfFiler.h"
#include "KyGeLineSeg2d.h"
#include "KyRxClass.h"
#include "QorDesc.h"
#include "QorGaComponentSet.h"
#include "QorGeNestedGridComponents.h"
#include "QorGeNestedGridDef.h"
#include "QorGeNestedGridDivision.h"
#include "QorGeNgAssignments.h"
#include "QorGeNgOverrides.h"
#include "QorIndexSpecifierBoundaryEdge.h"
#include "QorModelTestClasses.h"
#include "QorNestedGridTestTree.h"

namespace {

// Index specifiers ----------------------------------------------------------

struct SelectionCase {
  // Doubles as the test's name suffix through the generator passed to INSTANTIATE_TEST_SUITE_P, so
  // it must be unique in the table and hold only letters, digits and underscores, as GoogleTest
  // requires.
  const char* name;
  // A plain function pointer, which free functions and captureless lambdas both convert to. A
  // lambda that captured something would not compile here.
  std::unique_ptr<QorIndexSpecifier> (*make)();
  // Both ends belong to the run: 0 and 9 make ten items, 0 and 0 make one.
  int first, last;
  // Must be written in ascending order without repeats, because the test gathers indices by
  // counting upwards and compares the vectors as a whole.
  std::vector<int> chosen; // of first - 2 .. last + 2
};

// The list is unsorted and holds 3 twice, yet the cases expect {1, 3}: the test asks about each
// index once, so neither order nor repeats can show in the result.
std::unique_ptr<QorIndexSpecifier> listed313()
{
  auto specifier = std::make_unique<QorIndexSpecifierExplicit>();
  specifier->indices() = {3, 1, 3};
  return specifier;
}

// The arguments follow the order of the flag bits 1, 2 and 4, so located(true, false, true) gives
// flags 5. Every flag is set explicitly, which keeps the helper independent of the constructor's
// defaults.
std::unique_ptr<QorIndexSpecifier> located(bool first, bool last, bool middle)
{
  auto specifier = std::make_unique<QorIndexSpecifierLocation>();
  specifier->setSelectsFirst(first);
  specifier->setSelectsLast(last);
  specifier->setSelectsMiddle(middle);
  return specifier;
}

// The middle is taken from the run's own ends. Halving 2 + 7 gives 4.5, so an even count chooses
// both neighbours, 4 and 5; for 2 to 6 the half is exactly 4 and one item is chosen. A listed
// index, in contrast, is matched as it stands: 1 and 3 are chosen even for a run from 5 to 9.
const SelectionCase kSelectionCases[] = {
    {"ListedWhateverTheRun", listed313, 5, 9, {1, 3}},
    {"ListedInsideTheRun", listed313, 0, 3, {1, 3}},
    {"EmptyListChoosesNothing",
     [] { return std::unique_ptr<QorIndexSpecifier>(new QorIndexSpecifierExplicit); },
     0,
     5,
     {}},
    {"NoFlagsChooseNothing", [] { return located(false, false, false); }, 0, 5, {}},
    {"MiddleOfSixIsTwoAndThree", [] { return located(false, false, true); }, 0, 5, {2, 3}},
    {"MiddleOfSevenIsThree", [] { return located(false, false, true); }, 0, 6, {3}},
    {"MiddleOfFiveIsTwo", [] { return located(false, false, true); }, 0, 4, {2}},
    {"MiddleOfARunFromTwo", [] { return located(false, false, true); }, 2, 6, {4}},
    {"FirstAndLastOfTen", [] { return located(true, true, false); }, 0, 9, {0, 9}},
    {"FirstOfARunFromTwo", [] { return located(true, false, false); }, 2, 7, {2}},
    {"LastOfARunFromTwo", [] { return located(false, true, false); }, 2, 7, {7}},
    {"MiddleOfSixFromTwoIsFourAndFive", [] { return located(false, false, true); }, 2, 7, {4, 5}},
    {"OneItemIsFirstLastAndMiddle", [] { return located(true, true, true); }, 0, 0, {0}},
    {"TheBaseChoosesNothing", [] { return std::make_unique<QorIndexSpecifier>(); }, 0, 5, {}},
    {"BoundarySidesChooseNoIndex",
     [] {
       auto sides = std::make_unique<QorIndexSpecifierBoundaryEdge>();
       // All four sides are flagged, the strongest case for showing that side flags do not answer
       // questions about indices.
       sides->setSides(0xF);
       // The conversion to the base pointer is spelled out because the lambda's return type must
       // be exactly that of `make`; a lambda returning a pointer to the derived specifier would
       // not convert to the function pointer.
       return std::unique_ptr<QorIndexSpecifier>(std::move(sides));
     },
     0,
     5,
     {}},
};

class QorIndexSpecifierSelection : public ::testing::TestWithParam<SelectionCase> {};

TEST_P(QorIndexSpecifierSelection, ChoosesExactlyItsItems)
{
  const SelectionCase& c = GetParam();
  const auto specifier = c.make();
  std::vector<int> chosen;
  // The probe reaches past both the run and the range 0 to 9, so wrongly chosen neighbours and
  // listed indices outside the run are seen too. For the run 5 to 9 it goes from -2 to 11, which
  // is how 1 and 3 can be found at all.
  for (int index = std::min(c.first, 0) - 2; index <= std::max(c.last, 9) + 2; ++index)
    if (specifier->isSelected(index, c.first, c.last))
      chosen.push_back(index);
  // Comparing the whole vector fails on a missing index as well as on one too many.
  EXPECT_EQ(chosen, c.chosen);
}

INSTANTIATE_TEST_SUITE_P(Runs, QorIndexSpecifierSelection, ::testing::ValuesIn(kSelectionCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(QorIndexSpecifier, EachLocationFlagIsItsOwnBit)
{
  // One object serves all three rounds, so each round has to leave the flags at 0 for the next
  // round's exact comparison to hold.
  QorIndexSpecifierLocation location;
  const struct {
    Kymo::ErrorStatus (QorIndexSpecifierLocation::*set)(bool);
    bool (QorIndexSpecifierLocation::*get)() const;
    std::uint16_t bit;
  } flags[] = {
      {&QorIndexSpecifierLocation::setSelectsFirst, &QorIndexSpecifierLocation::selectsFirst, 1},
      {&QorIndexSpecifierLocation::setSelectsLast, &QorIndexSpecifierLocation::selectsLast, 2},
      {&QorIndexSpecifierLocation::setSelectsMiddle, &QorIndexSpecifierLocation::selectsMiddle, 4}};
  for (const auto& flag : flags) {
    SCOPED_TRACE(flag.bit);
    EXPECT_EQ((location.*flag.set)(true), Kymo::eOk);
    EXPECT_TRUE((location.*flag.get)());
    // Setting a flag that is already set must change nothing. A setter that toggled would give 0
    // here and one that added would give 2 for the first bit; the exact check on flags() below
    // catches both.
    EXPECT_EQ((location.*flag.set)(true), Kymo::eOk);
    EXPECT_EQ(location.flags(), flag.bit);
    EXPECT_EQ((location.*flag.set)(false), Kymo::eOk);
    EXPECT_FALSE((location.*flag.get)());
    EXPECT_EQ(location.flags(), 0);
  }
}

TEST(QorIndexSpecifier, CopiesOnlyBetweenTheirOwnKind)
{
  auto location = located(true, false, true);
  QorIndexSpecifierExplicit list;
  list.indices() = {4};
  // A specifier of another kind is accepted with eOk but leaves the list as it was, so the status
  // does not tell a caller whether anything was copied. Assignments and overrides differ: they
  // answer eInvalidInput.
  EXPECT_EQ(list.copyFrom(location.get()), Kymo::eOk);
  EXPECT_EQ(list.indices(), std::vector<std::int32_t>{4});
  QorIndexSpecifierLocation other;
  EXPECT_EQ(other.copyFrom(location.get()), Kymo::eOk);
  // First is 1 and middle is 4, together 5.
  EXPECT_EQ(other.flags(), 5);
  QorIndexSpecifierExplicit copy;
  EXPECT_EQ(copy.copyFrom(&list), Kymo::eOk);
  EXPECT_EQ(copy.indices(), std::vector<std::int32_t>{4});
}

TEST(QorIndexSpecifierBoundaryEdge, SidesComeFromTheLowFourBits)
{
  QorIndexSpecifierBoundaryEdge sides;
  EXPECT_FALSE(sides.isTop() || sides.isStartSide() || sides.isBottom() || sides.isEndSide());
  // 0x13 is binary 1 0011. Bit 4 is dropped and the low four bits, 0011, flag the top (1) and the
  // start side (2), so sides() gives 0x3.
  ASSERT_EQ(sides.setSides(0x13), Kymo::eOk);
  EXPECT_TRUE(sides.isTop());
  EXPECT_TRUE(sides.isStartSide());
  EXPECT_FALSE(sides.isBottom());
  EXPECT_FALSE(sides.isEndSide());
  EXPECT_EQ(sides.sides(), 0x3);
  // Setting replaces the earlier sides instead of adding to them: 0xC is bottom (4) plus end side
  // (8), and the top flagged before is gone.
  sides.setSides(0xC);
  EXPECT_TRUE(sides.isBottom() && sides.isEndSide() && !sides.isTop());
  QorIndexSpecifierBoundaryEdge copy;
  EXPECT_EQ(copy.copyFrom(&sides), Kymo::eOk);
  EXPECT_EQ(copy.sides(), 0xC);
  // As with the other specifiers, a foreign kind yields eOk and the sides stay as they were.
  EXPECT_EQ(copy.copyFrom(located(true, true, true).get()), Kymo::eOk);
  EXPECT_EQ(copy.sides(), 0xC);
}

TEST(QorIndexSpecifierBoundaryEdge, TheSidesGoThroughBothFilersAndTheLastDxfGroupWins)
{
  QorIndexSpecifierBoundaryEdge sides;
  ASSERT_EQ(sides.setSides(0xA), Kymo::eOk);
  KyDbQdfMemoryFiler native(KyDb::kCopyFiler, nullptr);
  ASSERT_EQ(sides.qdfOutFields(&native), Kymo::eOk);
  // Writing leaves the filer's position behind the last byte, so it has to go back to the start
  // before the same buffer can be read.
  native.rewind();
  QorIndexSpecifierBoundaryEdge fromNative;
  ASSERT_EQ(fromNative.qdfInFields(&native), Kymo::eOk);
  EXPECT_EQ(fromNative.sides(), 0xA);
  KyDbDxfMemoryFiler dxf(KyDb::kCopyFiler, nullptr);
  ASSERT_EQ(sides.dxfOutFields(&dxf), Kymo::eOk);
  std::vector<KyDbDxfItem> items = dxf.items();
  // The group with the sides is the last one written, so a second 70 appended below directly
  // follows it, as part of the same record.
  ASSERT_EQ(items.back().code, 70);
  EXPECT_EQ(items.back().asInt(), 0xA);
  items.push_back({70, std::int64_t(5)});
  items.push_back({71, std::int64_t(1)}); // the next object's
  KyDbDxfMemoryFiler in(KyDb::kCopyFiler, nullptr, items);
  QorIndexSpecifierBoundaryEdge fromDxf;
  ASSERT_EQ(fromDxf.dxfInFields(&in), Kymo::eOk) << in.errorMessage();
  EXPECT_EQ(fromDxf.sides(), 5);
  // The reader must look at the 71 to learn that its own groups have ended, and then give it back.
  // If it swallowed the group, the object filed next would lose its first value.
  KyDbDxfItem next;
  ASSERT_EQ(in.readItem(&next), Kymo::eOk);
  EXPECT_EQ(next.code, 71);
}

// Grid segments -------------------------------------------------------------

TEST(QorGeNestedGridSegment, KindsSwapTheirMiddleValuesWhenStored)
{
  // Pairs of the kind given and the byte stored for it. 1 and 2 trade places, 0 and 3 stand for
  // themselves, and anything outside 0 to 3 is taken as 3. The stored value is also the side
  // number that boundaryEdgeAssignmentForSide() expects.
  const std::pair<int, int> stored[] = {{0, 0}, {1, 2}, {2, 1}, {3, 3}, {7, 3}, {-1, 3}};
  for (const auto& [kind, byte] : stored) {
    SCOPED_TRACE(kind);
    QorGeNestedGridSegment segment(
        std::make_unique<KyGeLineSeg2d>(KyGePoint2d(0, 0), KyGePoint2d(1, 0)), kind);
    EXPECT_EQ(segment.storedKind(), byte);
    // kind() undoes the swap, so callers get back the number they passed, or 3 where it was out of
    // range: 1 is stored as 2 and read as 1, while 7 and -1 both read as 3.
    EXPECT_EQ(segment.kind(), kind >= 0 && kind <= 3 ? kind : 3);
  }
  const QorGeNestedGridSegment plain(
      std::make_unique<KyGeLineSeg2d>(KyGePoint2d(0, 0), KyGePoint2d(1, 0)));
  EXPECT_EQ(plain.kind(), 0);
  EXPECT_TRUE(plain.endPoint().isEqualTo(KyGePoint2d(1, 0)));
}

TEST(QorGeNestedGridSegment, BothFilersCarryTheStoredByte)
{
  for (int kind = 0; kind <= 3; ++kind) {
    SCOPED_TRACE(kind);
    const QorGeNestedGridSegment segment(
        std::make_unique<KyGeLineSeg2d>(KyGePoint2d(0, 0), KyGePoint2d(1, 0)), kind);
    KyDbQdfMemoryFiler native(KyDb::kCopyFiler, nullptr);
    ASSERT_EQ(segment.qdfOutFields(&native), Kymo::eOk);
    // The stored byte is the last thing the segment writes, after its curve. Appending a field to
    // the native form would break this check.
    EXPECT_EQ(native.buffer().back(), segment.storedKind());
    native.rewind();
    QorGeNestedGridSegment fromNative;
    ASSERT_EQ(fromNative.qdfInFields(&native), Kymo::eOk);
    EXPECT_EQ(fromNative.kind(), kind);
    // Nothing left over means that the reader took exactly what the writer wrote; in a larger
    // stream a difference would shift every later field.
    EXPECT_EQ(native.bytesRemaining(), 0u);

    KyDbDxfMemoryFiler dxf(KyDb::kCopyFiler, nullptr);
    ASSERT_EQ(segment.dxfOutFields(&dxf), Kymo::eOk);
    ASSERT_EQ(dxf.items().back().code, 280);
    EXPECT_EQ(dxf.items().back().asInt(), segment.storedKind());
    dxf.rewind();
    QorGeNestedGridSegment fromDxf;
    ASSERT_EQ(fromDxf.dxfInFields(&dxf), Kymo::eOk);
    EXPECT_EQ(fromDxf.kind(), kind);
  }
}

TEST(QorGeNestedGridSegment, AStoredByteAboveTwoReadsAsThree)
{
  QorGeNestedGridSegment segment(
      std::make_unique<KyGeLineSeg2d>(KyGePoint2d(0, 0), KyGePoint2d(1, 0)), 1);
  KyDbDxfMemoryFiler filer(KyDb::kCopyFiler, nullptr);
  ASSERT_EQ(segment.dxfOutFields(&filer), Kymo::eOk);
  std::vector<KyDbDxfItem> items = filer.items();
  ASSERT_EQ(items.back().code, 280);
  // The value is planted in the filed group because the constructor would turn an out-of-range
  // kind into 3 and could not produce a stored 4.
  items.back().value = std::int64_t{4};
  KyDbDxfMemoryFiler damaged(KyDb::kCopyFiler, nullptr, items);
  QorGeNestedGridSegment read;
  ASSERT_EQ(read.dxfInFields(&damaged), Kymo::eOk);
  // The raw byte is kept as it was read, and the limit is applied in kind(). The two therefore
  // differ here: 4 stored, 3 reported.
  EXPECT_EQ(read.storedKind(), 4);
  EXPECT_EQ(read.kind(), 3);
  EXPECT_TRUE(read.endPoint().isEqualTo(KyGePoint2d(1, 0)));
  QorGeNestedGridSegment copy;
  EXPECT_EQ(copy.copyFrom(&segment), Kymo::eOk);
  EXPECT_EQ(copy.kind(), 1);
  QorGeSegment2d plain(std::make_unique<KyGeLineSeg2d>(KyGePoint2d(0, 0), KyGePoint2d(2, 0)));
  // A plain segment has no kind to copy, so it is refused rather than given a default one.
  EXPECT_EQ(copy.copyFrom(&plain), Kymo::eInvalidInput);
}

// Assignments ---------------------------------------------------------------

TEST(QorGeNgCellAssignment, HoldsAnInfillOrANestedGridNeverBoth)
{
  QorGeNgCellAssignment assignment;
  EXPECT_TRUE(assignment.isEmpty());
  ASSERT_EQ(assignment.setNestedGrid(std::make_unique<QorGeNestedGridDef>()), Kymo::eOk);
  // The assignment takes over the grid definition and makes itself its parent; ownerless
  // definitions would break the walk up the tree.
  EXPECT_EQ(assignment.nestedGrid()->parentImp(), &assignment);
  // Id 0 stands for no infill, so setting it is no reason to drop the nested grid. A real id such
  // as 5 below does drop it.
  EXPECT_EQ(assignment.setInfillId(0), Kymo::eOk);
  EXPECT_NE(assignment.nestedGrid(), nullptr);
  ASSERT_EQ(assignment.setInfillId(5), Kymo::eOk);
  EXPECT_EQ(assignment.nestedGrid(), nullptr);
  EXPECT_EQ(assignment.infillId(), 5);
  ASSERT_EQ(assignment.setNestedGrid(std::make_unique<QorGeNestedGridDef>()), Kymo::eOk);
  // The exclusion works in the other direction too: taking a grid resets the infill id from 5 to
  // 0.
  EXPECT_EQ(assignment.infillId(), 0);
  // Null is a valid argument here and removes the grid, unlike in setIndexSpecifier(), which
  // refuses it. With the infill id already 0, the assignment ends up empty.
  ASSERT_EQ(assignment.setNestedGrid(nullptr), Kymo::eOk);
  EXPECT_TRUE(assignment.isEmpty());
  assignment.setInfillId(3);
  EXPECT_EQ(assignment.clear(), Kymo::eOk);
  EXPECT_TRUE(assignment.isEmpty());
}

TEST(QorGeNgCellAssignment, ANullSpecifierIsRefusedAndAMissingOneChoosesNothing)
{
  QorGeNgCellAssignment cell;
  QorGeNgEdgeAssignment edge;
  // The arguments are the index and the two ends of the run. Index 0 of a run of one would satisfy
  // any location flag, so false can come only from the specifier being absent.
  EXPECT_FALSE(cell.selects(0, 0, 0));
  EXPECT_FALSE(edge.selects(0, 0, 0));
  EXPECT_EQ(cell.setIndexSpecifier(nullptr), Kymo::eInvalidInput);
  EXPECT_EQ(edge.setIndexSpecifier(nullptr), Kymo::eInvalidInput);
  ASSERT_EQ(cell.setIndexSpecifier(located(true, false, false)), Kymo::eOk);
  EXPECT_EQ(cell.indexSpecifier()->parentImp(), &cell);
  // The refusal must leave the present specifier in place, which the next line shows: index 0 is
  // still chosen as the first of 0 to 3.
  EXPECT_EQ(cell.setIndexSpecifier(nullptr), Kymo::eInvalidInput);
  EXPECT_TRUE(cell.selects(0, 0, 3));
}

// Handing back what is held keeps it, held once.
TEST(QorGeNgCellAssignment, SettingWhatIsHeldKeepsIt)
{
  QorGeNestedGridDef definition;
  definition.setDefaultCellAssignment(std::make_unique<QorGeNgCellAssignment>());
  // A raw pointer to an object the definition owns. It stays usable only as long as the definition
  // keeps that very object, which is what the rest of the test relies on.
  QorGeNgCellAssignment* held = definition.defaultCellAssignment();
  held->setNestedGrid(std::make_unique<QorGeNestedGridDef>());
  held->setIndexSpecifier(located(true, false, false));
  // The argument wraps a pointer that the definition already owns, so for the length of the call
  // there are two owners. The setter has to recognise its own object and let go of the argument
  // without deleting; a plain move assignment would destroy it. The two setters below are held to
  // the same rule for the grid and the specifier.
  EXPECT_EQ(definition.setDefaultCellAssignment(std::unique_ptr<QorGeNgCellAssignment>(held)),
            Kymo::eOk);
  EXPECT_EQ(held->setNestedGrid(std::unique_ptr<QorGeNestedGridDef>(held->nestedGrid())),
            Kymo::eOk);
  EXPECT_EQ(held->setIndexSpecifier(std::unique_ptr<QorIndexSpecifier>(held->indexSpecifier())),
            Kymo::eOk);
  // From here on the objects are read again through `held`, so one deleted by a setter would show
  // up here, most clearly under a memory checker.
  EXPECT_EQ(definition.defaultCellAssignment(), held);
  EXPECT_EQ(held->nestedGrid()->divisionId(), 0);
  EXPECT_TRUE(held->selects(0, 0, 1));
}

TEST(QorGeNgCellAssignment, KnowsTheGridDefinitionHoldingIt)
{
  QorGeNgCellAssignment loose;
  // Without a parent there is no owner to report, and the answer is null.
  EXPECT_EQ(loose.ownerGridDef(), nullptr);
  QorGeNestedGridDef definition;
  definition.setDefaultCellAssignment(std::make_unique<QorGeNgCellAssignment>());
  definition.addCellAssignment(std::make_unique<QorGeNgCellAssignment>());
  definition.addInternalEdgeAssignment(std::make_unique<QorGeNgEdgeAssignment>());
  EXPECT_EQ(definition.defaultCellAssignment()->ownerGridDef(), &definition);
  EXPECT_EQ(definition.cellAssignmentAt(0)->ownerGridDef(), &definition);
  EXPECT_EQ(definition.internalEdgeAssignmentAt(0)->ownerGridDef(), &definition);
  // An index past the end, or a negative one, gives null, so callers can probe without asking for
  // the count first.
  EXPECT_EQ(definition.cellAssignmentAt(1), nullptr);
  EXPECT_EQ(definition.internalEdgeAssignmentAt(-1), nullptr);
}

TEST(QorGeNgAssignments, CopiesCloneWhatTheyHold)
{
  QorGeNgCellAssignment source;
  source.setId(4);
  source.setName("Upper");
  source.setIndexSpecifier(located(false, true, false));
  auto grid = std::make_unique<QorGeNestedGridDef>();
  grid->setDivisionId(9);
  source.setNestedGrid(std::move(grid));
  QorGeNgCellAssignment copy;
  // The target starts with an infill, so the copy has to replace earlier contents and not merely
  // fill an empty assignment.
  copy.setInfillId(2);
  ASSERT_EQ(copy.copyFrom(&source), Kymo::eOk);
  EXPECT_EQ(copy.id(), 4);
  EXPECT_EQ(copy.name(), "Upper");
  ASSERT_NE(copy.nestedGrid(), nullptr);
  // The grid must be cloned. Sharing the pointer would have both assignments delete the same
  // definition.
  EXPECT_NE(copy.nestedGrid(), source.nestedGrid());
  EXPECT_EQ(copy.nestedGrid()->divisionId(), 9);
  // The clone belongs to the copy; a parent copied along with the other fields would still point
  // to `source`.
  EXPECT_EQ(copy.nestedGrid()->parentImp(), &copy);
  // Index 3 is the last of 0 to 3, so the location specifier with its flag for the last item came
  // across.
  EXPECT_TRUE(copy.selects(3, 0, 3));
  QorGeNgEdgeAssignment edge;
  // Cell and edge assignments are both assignments, but neither can be copied from the other.
  EXPECT_EQ(copy.copyFrom(&edge), Kymo::eInvalidInput);
  edge.setEdgeDefId(6);
  edge.setThirdValue(11);
  QorGeNgEdgeAssignment edgeCopy;
  ASSERT_EQ(edgeCopy.copyFrom(&edge), Kymo::eOk);
  EXPECT_EQ(edgeCopy.edgeDefId(), 6);
  EXPECT_EQ(edgeCopy.thirdValue(), 11);
  // The source has no specifier, and the copy reports none either instead of making up an empty
  // one.
  EXPECT_EQ(edgeCopy.indexSpecifier(), nullptr);
  EXPECT_EQ(edgeCopy.clear(), Kymo::eOk);
  EXPECT_TRUE(edgeCopy.isEmpty());
}

// Overrides -----------------------------------------------------------------

TEST(QorGeNgCellOverride, SideFlagsReplaceBitsTwoToFiveOnly)
{
  QorGeNgCellOverride override;
  std::vector<KyDbDxfItem> items;
  {
    // An override is written out just to obtain a valid list of groups. Its last group holds the
    // flags, so the test can plant bits there that setSideFlags() does not reach.
    KyDbDxfMemoryFiler filer(KyDb::kCopyFiler, nullptr);
    ASSERT_EQ(override.dxfOutFields(&filer), Kymo::eOk);
    items = filer.items();
  }
  items.back().value = std::int64_t{0x23};
  KyDbDxfMemoryFiler filer(KyDb::kCopyFiler, nullptr, items);
  ASSERT_EQ(override.dxfInFields(&filer), Kymo::eOk);
  ASSERT_EQ(override.flags(), 0x23);
  // The side bits 2 to 5 form the mask 0x3C. 0x23 without them is 0x03, and adding 0x14 gives
  // 0x17: old side bit 5 is cleared, while bits 0 and 1 survive.
  override.setSideFlags(0x14);
  EXPECT_EQ(override.flags(), 0x17);
  EXPECT_TRUE(override.isObjectOnly());
  // With all eight bits set, sideFlags() must hide those outside its mask: 0xFF & 0x3C is 0x3C.
  items.back().value = std::int64_t{0xFF};
  KyDbDxfMemoryFiler all(KyDb::kCopyFiler, nullptr, items);
  ASSERT_EQ(override.dxfInFields(&all), Kymo::eOk);
  EXPECT_EQ(override.sideFlags(), 0x3C);
}

TEST(QorGeNgEdgeProfileOverride, NeedsAProfileOrAsksToBeRemoved)
{
  QorGeNgEdgeProfileOverride override;
  EXPECT_EQ(override.setProfileDefId(KyDbObjectId()), Kymo::eNullObjectId);
  int count = 0;
  // An override without a profile has nothing to apply, so it returns the status that asks its
  // holder to drop it. The result is the same whether or not a pointer is passed as the second
  // argument.
  EXPECT_EQ(override.purgeReferences(count, nullptr), Kymo::eRemoveSubObject);
  // Fixing without an owning drawing object can't validate: removed as well.
  EXPECT_EQ(override.purgeReferences(count, &count), Kymo::eRemoveSubObject);
}

TEST(QorGeNgEdgeProfileOverride, ItsEdgeProfileAndScopeGoThroughCopiesAndDxf)
{
  // The profile is held as an object id, which has meaning only within a database; the copy filers
  // in the other tests can do without one because their records hold plain numbers.
  KyDbDatabase db;
  QorGeNgEdgeProfileOverride source;
  ASSERT_EQ(source.setEdgePath({1, 3}), Kymo::eOk);
  // The id of layer zero serves as a ready non-null id. The setter accepts it, so it does not
  // check what kind of object the id names.
  ASSERT_EQ(source.setProfileDefId(db.layerZero()), Kymo::eOk);
  ASSERT_EQ(source.setObjectOnly(true), Kymo::eOk);
  const auto expectSame = [&](const QorGeNgEdgeProfileOverride& read) {
    EXPECT_EQ(read.edgePath(), source.edgePath());
    EXPECT_EQ(read.profileDefId(), db.layerZero());
    EXPECT_TRUE(read.isObjectOnly());
  };
  QorGeNgEdgeProfileOverride copy;
  ASSERT_EQ(copy.copyFrom(&source), Kymo::eOk);
  expectSame(copy);
  const QorGeNgEdgeOverride edge;
  // The two edge overrides are separate kinds, and the refusal keeps an edge override without a
  // profile from passing for one that has it.
  EXPECT_EQ(copy.copyFrom(&edge), Kymo::eInvalidInput);

  // Writer and reader are given the same database, so that the id read back can be compared with
  // the one written.
  KyDbDxfMemoryFiler out(KyDb::kCopyFiler, &db);
  ASSERT_EQ(source.dxfOutFields(&out), Kymo::eOk);
  KyDbDxfMemoryFiler in(KyDb::kCopyFiler, &db, out.items());
  QorGeNgEdgeProfileOverride read;
  ASSERT_EQ(read.dxfInFields(&in), Kymo::eOk) << in.errorMessage();
  // Reaching the end shows that the reader accepted every group the writer produced, including the
  // last.
  EXPECT_TRUE(in.atEOF());
  expectSame(read);
}

TEST(QorGeNgOverrides, CopiesNeedTheirOwnKind)
{
  QorGeNgCellOverride cell;
  cell.setCellPath({2, 0});
  cell.setInfillId(3);
  QorGeNgEdgeOverride edge;
  EXPECT_EQ(edge.copyFrom(&cell), Kymo::eInvalidInput);
  QorGeNgCellOverride copy;
  ASSERT_EQ(copy.copyFrom(&cell), Kymo::eOk);
  // The outer parentheses are needed: without them the preprocessor would split the braced list at
  // its comma and see three macro arguments.
  EXPECT_EQ(copy.cellPath(), (QorGeNgPath{2, 0}));
  EXPECT_FALSE(copy.hasNoInfill());
  // Clearing the infill is a state of its own, reported by hasNoInfill(); before it, the copied id
  // 3 makes that false.
  copy.clearInfill();
  EXPECT_TRUE(copy.hasNoInfill());
  QorGeNgCellMergeData merge;
  merge.setFirstCellPath({1});
  merge.setSecondCellPath({1, 2});
  QorGeNgCellMergeData mergeCopy;
  ASSERT_EQ(mergeCopy.copyFrom(&merge), Kymo::eOk);
  EXPECT_EQ(mergeCopy.secondCellPath(), (QorGeNgPath{1, 2}));
  QorGeNgDivisionOverride division;
  division.setCellAssignmentId(4);
  division.setDivisionId(8);
  QorGeNgDivisionOverride divisionCopy;
  ASSERT_EQ(divisionCopy.copyFrom(&division), Kymo::eOk);
  EXPECT_EQ(divisionCopy.divisionId(), 8);
  EXPECT_EQ(divisionCopy.copyFrom(&merge), Kymo::eInvalidInput);
}

// Ends every index with a dot, so {2, 0, 5} becomes "2.0.5." and {1, 2} cannot be mistaken for
// {12}. An empty path gives an empty string.
std::string pathText(const QorGeNgPath& path)
{
  std::string text;
  for (auto index : path)
    text += std::to_string(index) + ".";
  return text;
}

// Describes one record class to the shared test: how to build it with telling values and how to
// turn it into text for comparison. A new field has to be added to both functions, or its loss in
// filing would go unnoticed.
struct OverrideKind {
  const char* name;
  std::function<std::unique_ptr<QorImpObj>()> make;
  /// Every field of the record as text.
  std::function<std::string(const QorImpObj&)> image;
};

const OverrideKind kOverrideKinds[] = {
    {"CellOverride",
     [] {
       auto o = std::make_unique<QorGeNgCellOverride>();
       o->setCellPath({2, 0, 5});
       o->setInfillId(7);
       o->setObjectOnly(true);
       // 0x28 sets bits 3 and 5, both inside the side mask, so the flags word carries side bits
       // together with the object-only flag.
       o->setSideFlags(0x28);
       return std::unique_ptr<QorImpObj>(std::move(o));
     },
     [](const QorImpObj& r) {
       // The cast is unchecked, here and in the rows below. It holds because the test passes an
       // image function only records made by the same row or created from their class.
       const auto& o = static_cast<const QorGeNgCellOverride&>(r);
       return pathText(o.cellPath()) + " " + std::to_string(o.infillId()) + " " +
              std::to_string(o.flags());
     }},
    {"EdgeOverride",
     [] {
       auto o = std::make_unique<QorGeNgEdgeOverride>();
       o->setEdgePath({1, 4});
       o->setEdgeId(9);
       o->setObjectOnly(true);
       return std::unique_ptr<QorImpObj>(std::move(o));
     },
     [](const QorImpObj& r) {
       const auto& o = static_cast<const QorGeNgEdgeOverride&>(r);
       return pathText(o.edgePath()) + " " + std::to_string(o.edgeId()) + " " +
              std::to_string(o.isObjectOnly());
     }},
    {"DivisionOverride",
     [] {
       auto o = std::make_unique<QorGeNgDivisionOverride>();
       o->setCellAssignmentId(4);
       o->setDivisionId(8);
       o->setObjectOnly(true);
       return std::unique_ptr<QorImpObj>(std::move(o));
     },
     [](const QorImpObj& r) {
       const auto& o = static_cast<const QorGeNgDivisionOverride&>(r);
       return std::to_string(o.cellAssignmentId()) + " " + std::to_string(o.divisionId()) + " " +
              std::to_string(o.isObjectOnly());
     }},
    {"CellMergeData",
     [] {
       auto o = std::make_unique<QorGeNgCellMergeData>();
       // The two paths differ, one being longer, so a reader that mixed them up or read the first
       // one twice would give a different image.
       o->setFirstCellPath({1});
       o->setSecondCellPath({1, 2});
       o->setObjectOnly(true);
       return std::unique_ptr<QorImpObj>(std::move(o));
     },
     [](const QorImpObj& r) {
       const auto& o = static_cast<const QorGeNgCellMergeData&>(r);
       return pathText(o.firstCellPath()) + " " + pathText(o.secondCellPath()) + " " +
              std::to_string(o.isObjectOnly());
     }},
};

class QorGeNgOverrideRecords : public ::testing::TestWithParam<OverrideKind> {};

TEST_P(QorGeNgOverrideRecords, EveryFieldGoesThroughCopiesAndBothFilers)
{
  const OverrideKind& kind = GetParam();
  const auto source = kind.make();
  const std::string want = kind.image(*source);
  // Creates an empty record through the runtime class of the source, which lets one test body
  // serve every row without naming the concrete type.
  const auto fresh = [&] {
    return std::unique_ptr<QorImpObj>(QorImpObj::cast(source->isA()->create()));
  };
  // Guards the test itself. If the source looked like a new record, a filer that dropped every
  // field would still pass the comparisons below.
  EXPECT_NE(kind.image(*fresh()), want) << "the test needs fields away from their defaults";
  const auto copy = fresh();
  ASSERT_EQ(copy->copyFrom(source.get()), Kymo::eOk);
  EXPECT_EQ(kind.image(*copy), want);

  KyDbQdfMemoryFiler native(KyDb::kCopyFiler, nullptr);
  ASSERT_EQ(source->qdfOutFields(&native), Kymo::eOk);
  native.rewind();
  const auto fromNative = fresh();
  ASSERT_EQ(fromNative->qdfInFields(&native), Kymo::eOk);
  // Equal images alone would not reveal bytes written but never read; an empty remainder does.
  EXPECT_EQ(native.bytesRemaining(), 0u);
  EXPECT_EQ(kind.image(*fromNative), want);

  KyDbDxfMemoryFiler dxf(KyDb::kCopyFiler, nullptr);
  ASSERT_EQ(source->dxfOutFields(&dxf), Kymo::eOk);
  dxf.rewind();
  const auto fromDxf = fresh();
  ASSERT_EQ(fromDxf->dxfInFields(&dxf), Kymo::eOk);
  EXPECT_EQ(kind.image(*fromDxf), want);
}

INSTANTIATE_TEST_SUITE_P(Kinds, QorGeNgOverrideRecords, ::testing::ValuesIn(kOverrideKinds),
                         [](const auto& info) { return std::string(info.param.name); });

// The tree ------------------------------------------------------------------

TEST(QorGeGridAssemblyDef, ANewDefinitionIsNamedAndEmpty)
{
  QorGeGridAssemblyDef definition;
  EXPECT_EQ(definition.name(), "Grid Definition");
  EXPECT_EQ(definition.defaultCellAssignment(), nullptr);
  EXPECT_EQ(definition.cellAssignmentCount() + definition.boundaryEdgeAssignmentCount() +
                definition.internalEdgeAssignmentCount(),
            0);
  // The argument is the starting value of the search, returned as it is when no assignment has a
  // larger id.
  EXPECT_EQ(definition.maxCellAssignmentId(0), 0);
  EXPECT_EQ(definition.setName(nullptr), Kymo::eInvalidInput);
  // The longest name accepted is 255 characters: 256 are refused and 255 pass.
  EXPECT_EQ(definition.setName(std::string(256, 'n').c_str()), Kymo::eStringTooLong);
  EXPECT_EQ(definition.setName(std::string(255, 'n').c_str()), Kymo::eOk);
  EXPECT_EQ(definition.setDefaultCellAssignment(nullptr), Kymo::eInvalidInput);
  EXPECT_EQ(definition.removeCellAssignmentAt(0), Kymo::eInvalidIndex);
}

/// Adds ids 1 and 2 to one list, puts 7 in place of 2, checks the refusals
/// and then removes 1.
template <class T, class Add, class Set, class At, class Remove>
void expectReplacesInPlace(QorGeGridAssemblyDef& definition, Add add, Set set, At at, Remove remove)
{
  // The list goes from [1, 2] to [1, 7] and ends as [7], so every caller is left with one
  // assignment in the list.
  for (const std::uint16_t id : {1, 2}) {
    auto assignment = std::make_unique<T>();
    assignment->setId(id);
    ASSERT_EQ((definition.*add)(std::move(assignment)), Kymo::eOk);
  }
  auto replacement = std::make_unique<T>();
  replacement->setId(7);
  // The functions arrive as pointers to members, hence the `.*` calls. Index 1 replaces the second
  // entry; the first must keep its id and place.
  ASSERT_EQ((definition.*set)(1, std::move(replacement)), Kymo::eOk);
  ASSERT_NE((definition.*at)(1), nullptr);
  EXPECT_EQ((definition.*at)(0)->id(), 1);
  EXPECT_EQ((definition.*at)(1)->id(), 7);
  // A replacement needs the definition as its owner just as an added assignment does.
  EXPECT_EQ((definition.*at)(1)->ownerGridDef(), &definition);
  EXPECT_EQ((definition.*at)(2), nullptr);
  // An index equal to the count is refused, so the setter cannot be used to append.
  EXPECT_EQ((definition.*set)(2, std::make_unique<T>()), Kymo::eInvalidIndex);
  EXPECT_EQ((definition.*set)(-1, std::make_unique<T>()), Kymo::eInvalidIndex);
  // Null at a valid index is refused before the old assignment is given up, as the id still found
  // at 0 shows.
  EXPECT_EQ((definition.*set)(0, nullptr), Kymo::eInvalidInput);
  EXPECT_EQ((definition.*at)(0)->id(), 1);
  EXPECT_EQ((definition.*remove)(2), Kymo::eInvalidIndex);
  EXPECT_EQ((definition.*remove)(-1), Kymo::eInvalidIndex);
  ASSERT_EQ((definition.*remove)(0), Kymo::eOk);
  EXPECT_EQ((definition.*at)(0)->id(), 7);
  EXPECT_EQ((definition.*at)(1), nullptr);
}

TEST(QorGeGridAssemblyDef, AReplacedAssignmentTakesThePlaceOfTheOldInItsOwnList)
{
  QorGeGridAssemblyDef definition;
  // The same definition runs through all three calls, so the lists left by earlier calls are still
  // there when a later one works on its own.
  expectReplacesInPlace<QorGeNgCellAssignment>(definition, &QorGeGridAssemblyDef::addCellAssignment,
                                               &QorGeGridAssemblyDef::setCellAssignmentAt,
                                               &QorGeGridAssemblyDef::cellAssignmentAt,
                                               &QorGeGridAssemblyDef::removeCellAssignmentAt);
  expectReplacesInPlace<QorGeNgEdgeAssignment>(
      definition, &QorGeGridAssemblyDef::addBoundaryEdgeAssignment,
      &QorGeGridAssemblyDef::setBoundaryEdgeAssignmentAt,
      &QorGeGridAssemblyDef::boundaryEdgeAssignmentAt,
      &QorGeGridAssemblyDef::removeBoundaryEdgeAssignmentAt);
  // Boundary and internal edges share one assignment type, so the compiler would not notice a
  // method that touched the wrong list. The counts at the end do.
  expectReplacesInPlace<QorGeNgEdgeAssignment>(
      definition, &QorGeGridAssemblyDef::addInternalEdgeAssignment,
      &QorGeGridAssemblyDef::setInternalEdgeAssignmentAt,
      &QorGeGridAssemblyDef::internalEdgeAssignmentAt,
      &QorGeGridAssemblyDef::removeInternalEdgeAssignmentAt);
  // Each removal took from its own list only.
  EXPECT_EQ(definition.cellAssignmentCount(), 1);
  EXPECT_EQ(definition.boundaryEdgeAssignmentCount(), 1);
  EXPECT_EQ(definition.internalEdgeAssignmentCount(), 1);
}

TEST(QorGeGridAssemblyDef, FindsAssignmentsAnywhereInTheTree)
{
  const auto top = qorTestGridTree();
  // The search goes down into nested grids, which is how an assignment that does not stand at the
  // top level is found.
  QorGeNgCellAssignment* deep = top->findCellAssignment(kTestDeepCellId);
  ASSERT_NE(deep, nullptr);
  EXPECT_EQ(deep->infillId(), kTestDeepInfillId);
  // The default is searched before the list, so it wins a shared id.
  EXPECT_EQ(top->findCellAssignment(1), top->defaultCellAssignment());
  EXPECT_EQ(top->findCellAssignment(999), nullptr);
  QorGeNgEdgeAssignment* boundary = top->findBoundaryEdgeAssignment(kTestNestedBoundaryId);
  ASSERT_NE(boundary, nullptr);
  EXPECT_EQ(boundary->edgeDefId(), 7);
  // Boundary and internal assignments are searched apart: the id just found as a boundary edge is
  // unknown among the internal ones.
  EXPECT_EQ(top->findInternalEdgeAssignment(kTestNestedBoundaryId), nullptr);
  EXPECT_EQ(top->maxCellAssignmentId(0), kTestDeepCellId);
  EXPECT_EQ(top->maxEdgeAssignmentId(0), kTestNestedBoundaryId);
  // Here the starting value exceeds every edge id in the tree and comes back unchanged.
  EXPECT_EQ(top->maxEdgeAssignmentId(500), 500);
}

TEST(QorGeGridAssemblyDef, LargestIdsCompareUnsigned)
{
  QorGeGridAssemblyDef definition;
  // Read as a signed 16-bit number, 0xFFF0 is -16 and would lose against 3. The comparison has to
  // be unsigned for the larger id to win.
  for (const std::uint16_t id : {3, 0xFFF0}) {
    auto assignment = std::make_unique<QorGeNgCellAssignment>();
    assignment->setId(id);
    definition.addCellAssignment(std::move(assignment));
  }
  EXPECT_EQ(definition.maxCellAssignmentId(0), 0xFFF0);
  // The default cell assignment's id is no edge id.
  auto cell = std::make_unique<QorGeNgCellAssignment>();
  cell->setId(0x8000);
  definition.setDefaultCellAssignment(std::move(cell));
  // The definition holds cell assignments alone, so the search for edge ids finds nothing and
  // returns its starting value, in spite of the default cell's 0x8000.
  EXPECT_EQ(definition.maxEdgeAssignmentId(0), 0);
  EXPECT_EQ(definition.maxCellAssignmentId(0), 0xFFF0);
}

TEST(QorGeGridAssemblyDef, ALaterAssignmentWinsTheSameCell)
{
  // The lookups below take an index and a count, so (2, 4) asks for index 2 in a run from 0 to 3.
  const auto top = qorTestGridTree();
  // Cells of four: the middle two (1, 2) by the location specifier, then 2
  // by the explicit list that comes later; 0 and 3 take the default.
  EXPECT_EQ(top->cellAssignmentFor(0, 4), top->defaultCellAssignment());
  EXPECT_EQ(top->cellAssignmentFor(1, 4), top->cellAssignmentAt(0));
  // Both listed assignments choose index 2, and the later one is returned. Changing the order of
  // the list therefore changes the grid.
  EXPECT_EQ(top->cellAssignmentFor(2, 4), top->cellAssignmentAt(1));
  EXPECT_EQ(top->cellAssignmentFor(3, 4), top->defaultCellAssignment());
  EXPECT_EQ(top->internalEdgeAssignmentFor(0, 3), top->defaultInternalEdgeAssignment());
  EXPECT_EQ(top->internalEdgeAssignmentFor(1, 3), top->internalEdgeAssignmentAt(0));
}

TEST(QorGeGridAssemblyDef, TheLastAssignmentFlaggingASideWins)
{
  const auto top = qorTestGridTree();
  // Sides: the first listed flags top and bottom, the second bottom alone.
  EXPECT_EQ(top->boundaryEdgeAssignmentForSide(0), top->boundaryEdgeAssignmentAt(0));
  // Side 2 is the bottom, bit 4 of the side flags. Both listed assignments flag it, and the one
  // listed last is taken.
  EXPECT_EQ(top->boundaryEdgeAssignmentForSide(2), top->boundaryEdgeAssignmentAt(1));
  EXPECT_EQ(top->boundaryEdgeAssignmentForSide(1), top->defaultBoundaryEdgeAssignment());
  // Sides are numbered 0 to 3. A number beyond them is flagged by no assignment and falls back to
  // the default, just like the unflagged side 1.
  EXPECT_EQ(top->boundaryEdgeAssignmentForSide(4), top->defaultBoundaryEdgeAssignment());
  // A segment's stored kind is the bit of its side.
  QorGeNestedGridSegment bottom(
      std::make_unique<KyGeLineSeg2d>(KyGePoint2d(0, 0), KyGePoint2d(1, 0)), 1);
  // Kind 1 is stored as 2, and side 2 is the bottom, so the stored value has to be passed. Passing
  // kind() would ask for side 1 and give the default.
  EXPECT_EQ(top->boundaryEdgeAssignmentForSide(bottom.storedKind()),
            top->boundaryEdgeAssignmentAt(1));
}

TEST(QorGeGridAssemblyDef, CopiesTheWholeTree)
{
  const auto top = qorTestGridTree();
  QorGeNestedGridDef copy;
  ASSERT_EQ(copy.copyFrom(top.get()), Kymo::eOk);
  // The two trees are compared by their DXF groups, which covers every filed field at every level
  // without a comparison written by hand.
  EXPECT_EQ(qorTestDxfImage(copy), qorTestDxfImage(*top));
  ASSERT_NE(copy.findCellAssignment(kTestDeepCellId), nullptr);
  // The same id must lead to different objects, or the two trees would share the nested
  // assignment.
  EXPECT_NE(copy.findCellAssignment(kTestDeepCellId), top->findCellAssignment(kTestDeepCellId));
  EXPECT_EQ(copy.defaultCellAssignment()->ownerGridDef(), &copy);
  // From a plain grid definition: its part copied, then refused.
  QorGeGridAssemblyDef plain;
  plain.setName("Plain");
  // The refusal comes after the base class has done its share, so eInvalidInput does not mean the
  // target is untouched: the name is now "Plain", while the division id of the derived class is
  // kept.
  EXPECT_EQ(copy.copyFrom(&plain), Kymo::eInvalidInput);
  EXPECT_EQ(copy.name(), "Plain");
  EXPECT_EQ(copy.divisionId(), top->divisionId());
}

// Filing --------------------------------------------------------------------

struct FilerCase {
  const char* name;
  KyDb::FilerType type;
};

const FilerCase kFilers[] = {{"Copy", KyDb::kCopyFiler},
                             {"Undo", KyDb::kUndoFiler},
                             {"DeepClone", KyDb::kDeepCloneFiler},
                             {"Bag", KyDb::kBagFiler}};

class QorGeNestedGridFiling : public ::testing::TestWithParam<FilerCase> {};

TEST_P(QorGeNestedGridFiling, TheTreeReadsBackEqualInBothForms)
{
  // The tree is used because it exercises nested grids, defaults, lists and specifiers in one
  // pass; a single record would not show whether the levels hand the filer on correctly.
  const auto top = qorTestGridTree();
  {
    // The memory filer reports the type it is given, so the object runs its code for undo, deep
    // clone or bag filing without any such operation taking place.
    KyDbQdfMemoryFiler filer(GetParam().type, nullptr);
    ASSERT_EQ(top->qdfOutFields(&filer), Kymo::eOk);
    filer.rewind();
    QorGeNestedGridDef read;
    ASSERT_EQ(read.qdfInFields(&filer), Kymo::eOk) << filer.errorMessage();
    EXPECT_EQ(filer.bytesRemaining(), 0u);
    EXPECT_EQ(qorTestDxfImage(read), qorTestDxfImage(*top));
    EXPECT_NE(read.findCellAssignment(kTestDeepCellId), nullptr);
  }
  KyDbDxfMemoryFiler filer(GetParam().type, nullptr);
  ASSERT_EQ(top->dxfOutFields(&filer), Kymo::eOk);
  filer.rewind();
  QorGeNestedGridDef read;
  ASSERT_EQ(read.dxfInFields(&filer), Kymo::eOk) << filer.errorMessage();
  EXPECT_TRUE(filer.atEOF());
  EXPECT_EQ(qorTestDxfImage(read), qorTestDxfImage(*top));
}

INSTANTIATE_TEST_SUITE_P(Filers, QorGeNestedGridFiling, ::testing::ValuesIn(kFilers),
                         [](const auto& info) { return std::string(info.param.name); });

/// Swaps the first two groups of these codes at the level of the class.
std::vector<KyDbDxfItem> swapped(std::vector<KyDbDxfItem> items, int first, int second)
{
  auto a = std::find_if(items.begin(), items.end(), [&](const auto& i) { return i.code == first; });
  // The search starts at the first hit, so `second` has to occur behind `first` in the list; an
  // earlier occurrence is not considered.
  auto b = std::find_if(a, items.end(), [&](const auto& i) { return i.code == second; });
  // A non-fatal check, because GoogleTest's ASSERT macros return without a value and cannot be
  // used in a function that returns one. The condition below then keeps std::iter_swap from
  // dereferencing the end.
  EXPECT_TRUE(a != items.end() && b != items.end());
  if (a != items.end() && b != items.end())
    std::iter_swap(a, b);
  return items;
}

// Gives the groups of an object as a list that tests can edit and feed to a new filer. The list is
// returned by value, since the filer holding it ends with the function.
std::vector<KyDbDxfItem> dxfItemsOf(const QorImpObj& object)
{
  KyDbDxfMemoryFiler filer(KyDb::kCopyFiler, nullptr);
  EXPECT_EQ(object.dxfOutFields(&filer), Kymo::eOk);
  return filer.items();
}

TEST(QorGeNestedGridFiling, AssignmentGroupsOutOfOrderAreRefused)
{
  QorGeNgCellAssignment cell;
  cell.setId(1);
  cell.setInfillId(2);
  // The assignment writes group 71 before 70. With the two exchanged, the reader meets 70 where 71
  // must stand and reports a missing field instead of searching ahead.
  KyDbDxfMemoryFiler filer(KyDb::kCopyFiler, nullptr, swapped(dxfItemsOf(cell), 71, 70));
  QorGeNgCellAssignment read;
  EXPECT_EQ(read.dxfInFields(&filer), Kymo::eMissingDxfField);

  QorGeNgEdgeAssignment edge;
  // Makes sure there is a specifier record between the brackets that are looked for and cut out
  // below.
  edge.setIndexSpecifier(located(true, false, false));
  auto items = dxfItemsOf(edge);
  // No specifier record where one must stand.
  const auto start = std::find_if(items.begin(), items.end(), [](const auto& i) {
    return i.code == 102 && i.asString() == "{QOR_SUBOBJECT";
  });
  // Looks for the closing bracket from the opening one onwards. If the opening one was not found,
  // this search is empty and the assertion below stops the test before anything is erased.
  const auto end = std::find_if(start, items.end(), [](const auto& i) {
    return i.code == 102 && i.asString() == "QOR_SUBOBJECT}";
  });
  ASSERT_TRUE(start != items.end() && end != items.end());
  // The + 1 takes the closing bracket out as well; left alone, it would be a stray group rather
  // than a missing record.
  items.erase(start, end + 1);
  KyDbDxfMemoryFiler missing(KyDb::kCopyFiler, nullptr, items);
  QorGeNgEdgeAssignment readEdge;
  EXPECT_EQ(readEdge.dxfInFields(&missing), Kymo::eMissingDxfField);
}

TEST(QorGeNestedGridFiling, DefinitionPartsOutOfOrderOrMissingAreRefused)
{
  QorGeGridAssemblyDef definition;
  auto items = dxfItemsOf(definition);
  // The internal-edge array where the boundary-edge one belongs.
  std::vector<KyDbDxfItem> reordered = items;
  // Renames every bracket group that mentions the boundary-edge array. "BOUNDARY" and "INTERNAL"
  // are both eight letters long, so the rest of the name stays intact and the group is still a
  // well-formed bracket.
  for (auto& item : reordered)
    if (item.code == 102 && item.asString().find("BOUNDARY_EDGE") != std::string::npos)
      item.value =
          std::string(item.asString()).replace(item.asString().find("BOUNDARY"), 8, "INTERNAL");
  KyDbDxfMemoryFiler filer(KyDb::kCopyFiler, nullptr, reordered);
  QorGeGridAssemblyDef read;
  EXPECT_EQ(read.dxfInFields(&filer), Kymo::eMissingDxfField);
  items.pop_back(); // the name
  KyDbDxfMemoryFiler nameless(KyDb::kCopyFiler, nullptr, items);
  // The object of the refused read is used again, so a failed read must not keep a later one from
  // reporting its own error.
  EXPECT_EQ(read.dxfInFields(&nameless), Kymo::eMissingDxfField);
}

TEST(QorGeNestedGridFiling, AMissingArrayLeavesTheGroupMetForTheCaller)
{
  QorImpArray array;
  array.setName("QOR_NESTED_GRID_CELL_ASSIGNMENTS");
  KyDbDxfItem name;
  name.code = 3;
  name.value = std::string("Top");
  // The filer holds nothing but the name group, so the reader expecting the array's opening
  // bracket meets the name at once.
  KyDbDxfMemoryFiler filer(KyDb::kCopyFiler, nullptr, {name});
  EXPECT_EQ(qorGridDxfInArray(&filer, array), Kymo::eMissingDxfField);
  // A failed read leaves its error in the filer. It is cleared first so that the next read can
  // show whether the group was put back.
  filer.resetFilerStatus();
  KyDbDxfItem next;
  ASSERT_EQ(filer.readItem(&next), Kymo::eOk);
  EXPECT_EQ(next.asString(), "Top");
}

/// Every class-version group of the class's own marker made `version`.
std::vector<KyDbDxfItem> withVersion(std::vector<KyDbDxfItem> items, const char* className,
                                     std::int64_t version)
{
  // The condition is written as i + 1 < size because size() - 1 would wrap around for an empty
  // list. A version group counts only directly behind the marker of the named class, so other
  // levels of the same record keep theirs.
  for (std::size_t i = 0; i + 1 < items.size(); ++i)
    if (items[i].code == 100 && items[i].asString() == className && items[i + 1].code == 170)
      items[i + 1].value = version;
  return items;
}

TEST(QorGeNestedGridFiling, NewerVersionsAreRefused)
{
  // An array and not a vector, since the unique pointers could not be copied out of an initializer
  // list. QorGeGridAssemblyDef is tested on a nested definition, which shows that a newer version
  // at the base level alone is enough for a refusal.
  const std::pair<const char*, std::unique_ptr<QorImpObj>> records[] = {
      {"QorGeNgDivisionOverride", std::make_unique<QorGeNgDivisionOverride>()},
      {"QorGeGridAssemblyDef", std::make_unique<QorGeNestedGridDef>()},
      {"QorGeNestedGridDef", std::make_unique<QorGeNestedGridDef>()},
      {"QorGaComponentSet", std::make_unique<QorGaComponentSet>()},
      {"QorGeNestedGridEdgeDef", std::make_unique<QorGeNestedGridEdgeDef>()},
      {"QorIndexSpecifierBoundaryEdge", std::make_unique<QorIndexSpecifierBoundaryEdge>()},
  };
  for (const auto& [name, record] : records) {
    SCOPED_TRACE(name);
    KyDbDxfMemoryFiler filer(KyDb::kCopyFiler, nullptr, withVersion(dxfItemsOf(*record), name, 41));
    std::unique_ptr<QorImpObj> read(QorImpObj::cast(record->isA()->create()));
    // Version 40 is the newest one accepted, and 41 gives the status that keeps the object as a
    // proxy.
    EXPECT_EQ(read->dxfInFields(&filer), Kymo::eMakeMeProxy);
    // Natively: the class's version comes right after the level below it.
    KyDbDxfMemoryFiler same(KyDb::kCopyFiler, nullptr, withVersion(dxfItemsOf(*record), name, 40));
    // The counterpart to the refusal: the same edit with version 40 reads well, so it is the
    // number 41 that is refused and not the edited list.
    std::unique_ptr<QorImpObj> again(QorImpObj::cast(record->isA()->create()));
    EXPECT_EQ(again->dxfInFields(&same), Kymo::eOk);
  }
  // A division override written here is version 40 natively, and 41 is refused.
  QorGeNgDivisionOverride division;
  KyDbQdfMemoryFiler filer(KyDb::kCopyFiler, nullptr);
  ASSERT_EQ(division.qdfOutFields(&filer), Kymo::eOk);
  std::vector<std::uint8_t> bytes = filer.buffer();
  std::int16_t version = 0;
  // The override's own fields fill the last five bytes, and its two-byte version stands right
  // before them. A change to those fields moves this offset; the assertion on 40 below then fails
  // before a wrong place is overwritten.
  const std::size_t at = bytes.size() - 5 - sizeof(std::int16_t);
  std::memcpy(&version, bytes.data() + at, sizeof version);
  ASSERT_EQ(version, 40);
  version = 41;
  // Copied bytewise, because the offset need not be aligned for a 16-bit value.
  std::memcpy(bytes.data() + at, &version, sizeof version);
  KyDbQdfMemoryFiler newer(KyDb::kCopyFiler, nullptr, bytes);
  QorGeNgDivisionOverride read;
  EXPECT_EQ(read.qdfInFields(&newer), Kymo::eMakeMeProxy);
}

// Every record tells the version it was read with, whatever its level.
TEST(QorGeNestedGridFiling, RecordsKnowTheVersionTheyWereReadWith)
{
  // Covers the tree, the component set, specifiers, divisions, assignments and overrides in one
  // list, so a class that did not record its version when read would fail under its own name in
  // the trace.
  const std::unique_ptr<QorImpObj> records[] = {
      qorTestGridTree(),
      std::make_unique<QorGaComponentSet>(),
      std::make_unique<QorIndexSpecifierExplicit>(),
      std::make_unique<QorIndexSpecifierLocation>(),
      std::make_unique<QorIndexSpecifierBoundaryEdge>(),
      std::make_unique<QorGeNestedGridDivisionDivideBy>(),
      std::make_unique<QorGeNestedGridDivisionManual>(),
      std::make_unique<QorGeNestedGridDivisionRepeat>(),
      std::make_unique<QorGeNestedGridDivisionManualEdgeDef>(),
      std::make_unique<QorGeNestedGridEdgeDef>(),
      std::make_unique<QorGeNestedGridInfillDef>(),
      std::make_unique<QorGeNgCellAssignment>(),
      std::make_unique<QorGeNgEdgeAssignment>(),
      std::make_unique<QorGeNgCellOverride>(),
      std::make_unique<QorGeNgEdgeOverride>(),
      std::make_unique<QorGeNgEdgeProfileOverride>(),
      std::make_unique<QorGeNgDivisionOverride>(),
      std::make_unique<QorGeNgCellMergeData>(),
  };
  for (const auto& record : records) {
    SCOPED_TRACE(record->isA()->name());
    KyDbQdfMemoryFiler filer(KyDb::kCopyFiler, nullptr);
    ASSERT_EQ(record->qdfOutFields(&filer), Kymo::eOk);
    filer.rewind();
    std::unique_ptr<QorImpObj> read(QorImpObj::cast(record->isA()->create()));
    // A new object has no version yet, which is what makes the 40 after reading meaningful: it
    // must come from the stream.
    EXPECT_EQ(read->version(), 0);
    ASSERT_EQ(read->qdfInFields(&filer), Kymo::eOk);
    EXPECT_EQ(read->version(), 40);
    EXPECT_EQ(filer.bytesRemaining(), 0u);
  }
}

TEST(QorGeNestedGridFiling, DxfFilesAreNotServed)
{
  const auto top = qorTestGridTree();
  KyDbDxfMemoryFiler file(KyDb::kFileFiler, nullptr);
  // Writing and reading are both refused for DXF files, but with different statuses:
  // eNotImplemented here and eDxfNotSupported when reading.
  EXPECT_EQ(top->dxfOutFields(&file), Kymo::eNotImplemented);
  // The refusal must come before the first group is written, or the file would be left with part
  // of an object.
  EXPECT_TRUE(file.items().empty());
  // The groups come from a copy filer and are well formed, so the filer's type is the reason for
  // the refusal.
  KyDbDxfMemoryFiler read(KyDb::kFileFiler, nullptr, dxfItemsOf(*top));
  QorGeNestedGridDef definition;
  EXPECT_EQ(definition.dxfInFields(&read), Kymo::eDxfNotSupported);
}

TEST(QorGeNestedGridFiling, AbsurdCountsAndDepthsAreRefusedWithoutCrashing)
{
  // An index list that claims four billion entries.
  QorIndexSpecifierExplicit list;
  KyDbQdfMemoryFiler filer(KyDb::kCopyFiler, nullptr);
  ASSERT_EQ(list.qdfOutFields(&filer), Kymo::eOk);
  std::vector<std::uint8_t> bytes = filer.buffer();
  // The list is empty, so its count is the last four bytes of the buffer. Filling them with 0xFF
  // claims 4294967295 entries with no data behind them; the reader has to fail without reserving
  // room for them all.
  std::memset(bytes.data() + bytes.size() - 4, 0xFF, 4);
  KyDbQdfMemoryFiler absurd(KyDb::kCopyFiler, nullptr, bytes);
  QorIndexSpecifierExplicit read;
  EXPECT_NE(read.qdfInFields(&absurd), Kymo::eOk);
  // The refused read must not leave a partly filled or resized list behind.
  EXPECT_TRUE(read.indices().empty());

  // Grids nested two hundred deep.
  auto top = std::make_unique<QorGeNestedGridDef>();
  // Walks down the chain as it is built. The pointer does not own anything; each definition is
  // owned by the cell assignment above it.
  QorGeNestedGridDef* level = top.get();
  for (int depth = 0; depth < 200; ++depth) {
    auto cell = std::make_unique<QorGeNgCellAssignment>();
    cell->setNestedGrid(std::make_unique<QorGeNestedGridDef>());
    // Taken before the assignment is moved away, since `cell` is null afterwards. The definition
    // itself stays at the same address.
    QorGeNestedGridDef* next = cell->nestedGrid();
    level->setDefaultCellAssignment(std::move(cell));
    level = next;
  }
  KyDbQdfMemoryFiler deep(KyDb::kCopyFiler, nullptr);
  // Writing has no trouble with this depth. The limit is on the reading side, where the depth
  // comes from the data and would otherwise drive the recursion.
  ASSERT_EQ(top->qdfOutFields(&deep), Kymo::eOk);
  deep.rewind();
  QorGeNestedGridDef readDeep;
  EXPECT_NE(readDeep.qdfInFields(&deep), Kymo::eOk);
}

// Component sets ------------------------------------------------------------

TEST(QorGaComponentSet, HandsOutIdsAcrossKinds)
{
  QorGaComponentSet set;
  auto infill = std::make_unique<QorGeNestedGridInfillDef>();
  // The id set beforehand does not survive: addInfill() gives out the next number of the set, 1,
  // as checked below.
  infill->setId(40);
  ASSERT_EQ(set.addInfill(std::move(infill)), Kymo::eOk);
  ASSERT_EQ(set.addDivision(std::make_unique<QorGeNestedGridDivisionDivideBy>()), Kymo::eOk);
  ASSERT_EQ(set.addInternalEdge(std::make_unique<QorGeNestedGridEdgeDef>()), Kymo::eOk);
  EXPECT_EQ(set.infillAt(0)->id(), 1);
  // One counter serves every kind, so the first division gets 2 and not 1, and an id is unique
  // across the whole set.
  EXPECT_EQ(set.divisionAt(0)->id(), 2);
  EXPECT_EQ(set.internalEdgeAt(0)->id(), 3);
  // Id 2 exists but belongs to a division, and a search by kind does not look beyond its own list.
  EXPECT_EQ(set.infillById(2), nullptr);
  EXPECT_EQ(set.divisionById(2), set.divisionAt(0));
  EXPECT_EQ(set.nextComponentId(), 4);
  // An unknown id is eInvalidInput, while a bad position, as in the last check, is eInvalidIndex.
  EXPECT_EQ(set.removeInfillById(9), Kymo::eInvalidInput);
  EXPECT_EQ(set.removeInfillById(1), Kymo::eOk);
  EXPECT_EQ(set.infillCount(), 0);
  EXPECT_EQ(set.removeBoundaryEdgeAt(0), Kymo::eInvalidIndex);
}

TEST(QorGaComponentSet, RemovingTakesOnlyFromItsOwnKind)
{
  QorGaComponentSet set;
  ASSERT_EQ(set.addInfill(std::make_unique<QorGeNestedGridInfillDef>()), Kymo::eOk);
  ASSERT_EQ(set.addInfill(std::make_unique<QorGeNestedGridInfillDef>()), Kymo::eOk);
  ASSERT_EQ(set.addInternalEdge(std::make_unique<QorGeNestedGridEdgeDef>()), Kymo::eOk);
  ASSERT_EQ(set.addInternalEdge(std::make_unique<QorGeNestedGridEdgeDef>()), Kymo::eOk);
  ASSERT_EQ(set.addInternalEdge(std::make_unique<QorGeNestedGridEdgeDef>()), Kymo::eOk);
  ASSERT_EQ(set.addBoundaryEdge(std::make_unique<QorGeNestedGridEdgeDef>()), Kymo::eOk);
  // ids 1 and 2 are infills, 3 to 5 internal edges, 6 a boundary edge
  EXPECT_EQ(set.removeInternalEdgeById(1), Kymo::eInvalidInput);
  // Id 6 has the same class as an internal edge but lies in the boundary list, so it is refused as
  // firmly as the infill's id 1.
  EXPECT_EQ(set.removeInternalEdgeById(6), Kymo::eInvalidInput);
  // The internal edges go from 3, 4, 5 to 3, 5, and removing position 0 leaves 5. Ids are not
  // renumbered when others go, so references by id stay valid.
  ASSERT_EQ(set.removeInternalEdgeById(4), Kymo::eOk);
  ASSERT_EQ(set.removeInternalEdgeAt(0), Kymo::eOk);
  ASSERT_EQ(set.internalEdgeCount(), 1);
  EXPECT_EQ(set.internalEdgeAt(0)->id(), 5);
  EXPECT_EQ(set.removeInternalEdgeAt(1), Kymo::eInvalidIndex);
  ASSERT_EQ(set.removeInfillAt(1), Kymo::eOk);
  ASSERT_EQ(set.infillCount(), 1);
  EXPECT_EQ(set.infillAt(0)->id(), 1);
  EXPECT_EQ(set.boundaryEdgeCount(), 1);
}

TEST(QorGaComponentSet, DuplicateIdsReachOnlyTheFirst)
{
  QorGaComponentSet set;
  set.addBoundaryEdge(std::make_unique<QorGeNestedGridEdgeDef>());
  set.addBoundaryEdge(std::make_unique<QorGeNestedGridEdgeDef>());
  // Adding gave the two edges ids 1 and 2. Setting the id directly on a held component bypasses
  // the set's numbering, which is how a duplicate can arise.
  set.boundaryEdgeAt(1)->setId(1);
  set.boundaryEdgeAt(1)->setName("Second");
  EXPECT_EQ(set.boundaryEdgeById(1), set.boundaryEdgeAt(0));
  // Removes one component and not every match; the name checked below tells that the second edge
  // is the one left.
  ASSERT_EQ(set.removeBoundaryEdgeById(1), Kymo::eOk);
  ASSERT_EQ(set.boundaryEdgeCount(), 1);
  EXPECT_EQ(set.boundaryEdgeAt(0)->name(), "Second");
}

TEST(QorGaComponentSet, AReplacedDivisionKeepsPlaceAndId)
{
  QorGaComponentSet set;
  set.addDivision(std::make_unique<QorGeNestedGridDivisionDivideBy>());
  set.addDivision(std::make_unique<QorGeNestedGridDivisionDivideBy>());
  // The new division takes over id 1 from the one it replaces, so cell assignments and overrides
  // that name a division by id need no change. It also gets the set as its parent.
  ASSERT_EQ(set.replaceDivisionAt(0, std::make_unique<QorGeNestedGridDivisionRepeat>()), Kymo::eOk);
  // The cast gives null for another class, so this shows that the object itself was exchanged and
  // not just its values.
  EXPECT_NE(QorGeNestedGridDivisionRepeat::cast(set.divisionAt(0)), nullptr);
  EXPECT_EQ(set.divisionAt(0)->id(), 1);
  EXPECT_EQ(set.divisionAt(0)->parentImp(), &set);
  EXPECT_EQ(set.divisionAt(1)->id(), 2);
  EXPECT_EQ(set.replaceDivisionAt(2, std::make_unique<QorGeNestedGridDivision>()),
            Kymo::eInvalidIndex);
}

TEST(QorGaComponentSet, ArraysMayComeInAnyOrderInDxf)
{
  QorGaComponentSet set;
  set.addInfill(std::make_unique<QorGeNestedGridInfillDef>());
  set.addInternalEdge(std::make_unique<QorGeNestedGridEdgeDef>());
  auto items = dxfItemsOf(set);
  // Move the internal-edge array (the last one) in front of the infill array.
  auto isBracket = [](const KyDbDxfItem& item, const char* text) {
    return item.code == 102 && item.asString() == text;
  };
  auto internal = std::find_if(items.begin(), items.end(), [&](const auto& i) {
    return isBracket(i, "{QOR_GRID_INTERNAL_EDGE_COMPONENTS");
  });
  auto infills = std::find_if(items.begin(), items.end(), [&](const auto& i) {
    return isBracket(i, "{QOR_GRID_INFILL_COMPONENTS");
  });
  ASSERT_TRUE(internal != items.end() && infills != items.end());
  // Turns the stretch from the infill array to the end so that it begins with the internal-edge
  // array. This needs the internal edges to come last and behind the infills, as they do when
  // written; the order of the other arrays is kept.
  std::rotate(infills, internal, items.end());
  KyDbDxfMemoryFiler filer(KyDb::kCopyFiler, nullptr, items);
  QorGaComponentSet read;
  ASSERT_EQ(read.dxfInFields(&filer), Kymo::eOk) << filer.errorMessage();
  EXPECT_EQ(read.infillCount(), 1);
  EXPECT_EQ(read.internalEdgeCount(), 1);
  // The infill was added first and has id 1, the edge id 2. Ids are read back as filed, so they do
  // not depend on the order in which the arrays arrive.
  EXPECT_EQ(read.internalEdgeById(2), read.internalEdgeAt(0));
  // The next id is 3, one above the largest in use, even though the array with the larger id came
  // first.
  EXPECT_EQ(read.nextComponentId(), 3);
}

TEST(QorGaComponentSet, DescribesEachKindWithItsCount)
{
  QorGaComponentSet set;
  QorDescInfo list;
  set.describe(list);
  // An empty set still lists its four kinds, each with the count 0.
  ASSERT_EQ(list.length(), 4);
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(list.value(i), "0");
  set.addDivision(std::make_unique<QorGeNestedGridDivisionDivideBy>());
  QorDescInfo more;
  set.describe(more);
  // One division adds a row of its own, directly below the count of its kind: four count rows and
  // one item make five.
  ASSERT_EQ(more.length(), 5);
  EXPECT_EQ(more.label(1), "Divisions");
  EXPECT_EQ(more.value(1), "1");
  // The item's label is its zero-based position within its kind, not its component id, which would
  // be 1.
  EXPECT_EQ(more.label(2), "0");
  EXPECT_EQ(more.value(2), "Division");
}

} // namespace
