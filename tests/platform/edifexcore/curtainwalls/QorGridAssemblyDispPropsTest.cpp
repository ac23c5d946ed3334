// QorGridAssemblyDispPropsTest.cpp - the display properties of grid elements:
// setters refuse what is out of range with nothing changed, the values keep
// field by field through both drawing formats, and damaged records are
// refused with the values held kept.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "KyDbDxfFiler.h"
#include "KyDbQdfFiler.h"
#include "KyDbSymbolTable.h"
#include "QorDict.h"
#include "QorEdifexTestDrawing.h"
#include "QorGridAssemblyDispProps.h"
#include "QorGridAssemblyDisplay.h"

namespace {

// The two flag triples differ on the first two axes, and the justifications and offsets differ on
// all three, so a swapped axis or swapped triple breaks the comparison of whole entries. The block
// id comes from the caller: null where no drawing is involved, a block record's id where the
// reference has to come through a file.
QorGaCustomBlockEntry placedEntry(KyDbObjectId block)
{
  QorGaCustomBlockEntry entry;
  entry.displayName = "Mullion caps";
  entry.componentName = "Mullion";
  entry.kind = QorGaCustomBlockEntry::kInternalEdge;
  entry.planFlag = 1;
  entry.entryFlag = 1;
  entry.hasPlacement = 1;
  entry.block = block;
  entry.flagsA = {1, 0, 1};
  entry.flagsB = {0, 1, 1};
  entry.coupling = 1;
  entry.justification = {2, 4, 6};
  entry.offset = {10, -20, 30};
  // 3 is the highest choice accepted; the refused cases below use 4.
  entry.displayChoice = 3;
  return entry;
}

// One way of spoiling a good entry. The name becomes part of the test's name, so it has to be
// unique and made of letters and digits. The damage is a plain function pointer, so its lambda
// can't capture anything.
struct QorGaEntryCase {
  const char* name;
  void (*damage)(QorGaCustomBlockEntry&);
};
// Each row changes a single field of an entry that was accepted as it stood, so a refusal points
// to the check on that field. Most values lie one step outside their range: a kind of -1 or 3, a
// flag of 2, a justification of 8.
const QorGaEntryCase kRefusedEntries[] = {
    {"KindPastInternalEdges", [](QorGaCustomBlockEntry& e) { e.kind = 3; }},
    {"NegativeKind", [](QorGaCustomBlockEntry& e) { e.kind = -1; }},
    {"PlanFlagTwo", [](QorGaCustomBlockEntry& e) { e.planFlag = 2; }},
    {"PlacementFlagTwo", [](QorGaCustomBlockEntry& e) { e.hasPlacement = 2; }},
    {"AxisFlagTwo", [](QorGaCustomBlockEntry& e) { e.flagsB[2] = 2; }},
    {"FirstFlagOfTheOtherAxesTwo", [](QorGaCustomBlockEntry& e) { e.flagsA[0] = 2; }},
    {"CouplingNegative", [](QorGaCustomBlockEntry& e) { e.coupling = -1; }},
    {"JustificationPastSeven", [](QorGaCustomBlockEntry& e) { e.justification[1] = 8; }},
    {"OffsetNotFinite", [](QorGaCustomBlockEntry& e) { e.offset.z = kNaN; }},
    {"DisplayChoicePastThree", [](QorGaCustomBlockEntry& e) { e.displayChoice = 4; }},
};

class QorGaRefusedEntry : public ::testing::TestWithParam<QorGaEntryCase> {};

// Adding and setting are separate ways into the list, so the same bad entry is tried through both.
// Afterwards the count shows that nothing was appended and the comparison shows that nothing was
// overwritten.
TEST_P(QorGaRefusedEntry, IsRefusedOnAddAndOnSetWithTheListKept)
{
  QorDbDispPropsGridAssemblyModel props;
  // A null block id is accepted even with the placement flag set, so this test needs no drawing.
  const QorGaCustomBlockEntry kept = placedEntry({});
  ASSERT_EQ(props.addCustomBlockEntry(kept), Kymo::eOk);
  QorGaCustomBlockEntry bad = kept;
  GetParam().damage(bad);
  EXPECT_EQ(props.addCustomBlockEntry(bad), Kymo::eInvalidInput);
  EXPECT_EQ(props.setCustomBlockEntryAt(0, bad), Kymo::eInvalidInput);
  ASSERT_EQ(props.customBlockEntryCount(), 1);
  EXPECT_TRUE(props.customBlockEntryAt(0) == kept);
}

// The generator names each run after its row instead of its index, so a failure reads as the
// damage that caused it.
INSTANTIATE_TEST_SUITE_P(Entries, QorGaRefusedEntry, ::testing::ValuesIn(kRefusedEntries),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(QorGaCustomBlockEntries, AreAddedWrittenAndRemovedByIndex)
{
  QorDbDispPropsGridAssemblyPlan props;
  QorGaCustomBlockEntry first, second;
  first.displayName = "First";
  second.displayName = "Second";
  ASSERT_EQ(props.addCustomBlockEntry(first), Kymo::eOk);
  ASSERT_EQ(props.addCustomBlockEntry(second), Kymo::eOk);
  EXPECT_EQ(props.customBlockEntryAt(1).displayName, "Second");
  EXPECT_EQ(props.customBlockEntryAt(2).displayName, "") << "past the end: a default entry";
  EXPECT_EQ(props.customBlockEntryAt(-1).displayName, "");
  second.displayName = "Renamed";
  EXPECT_EQ(props.setCustomBlockEntryAt(1, second), Kymo::eOk);
  EXPECT_EQ(props.customBlockEntryAt(1).displayName, "Renamed");
  // Index 2 equals the count here. Setting doesn't append, so the first index past the end is
  // refused just like one further out.
  EXPECT_EQ(props.setCustomBlockEntryAt(2, second), Kymo::eInvalidIndex);
  EXPECT_EQ(props.removeCustomBlockEntry(2), Kymo::eInvalidIndex);
  EXPECT_EQ(props.removeCustomBlockEntry(-1), Kymo::eInvalidIndex);
  // Removing the first entry moves the second down, which is why the renamed entry is then found
  // at index 0.
  EXPECT_EQ(props.removeCustomBlockEntry(0), Kymo::eOk);
  ASSERT_EQ(props.customBlockEntryCount(), 1);
  EXPECT_EQ(props.customBlockEntryAt(0).displayName, "Renamed");
}

// Takes the base class, so it reads the list of the model and plan properties alike, in index
// order.
std::vector<std::string> entryNames(const QorDbDispPropsGridAssembly& props)
{
  std::vector<std::string> names;
  for (int i = 0; i < props.customBlockEntryCount(); ++i)
    names.push_back(props.customBlockEntryAt(i).displayName);
  return names;
}

// The page's Remove takes out the selected row: the entry at that index,
// whichever it is, with the others kept in their order.
TEST(QorGaCustomBlockEntries, RemovingOneKeepsTheOthersInTheirOrder)
{
  QorDbDispPropsGridAssemblyModel props;
  for (const char* name : {"Caps", "Brackets", "Fins"}) {
    QorGaCustomBlockEntry entry;
    entry.displayName = name;
    ASSERT_EQ(props.addCustomBlockEntry(entry), Kymo::eOk);
  }
  ASSERT_EQ(props.removeCustomBlockEntry(1), Kymo::eOk);
  EXPECT_EQ(entryNames(props), (std::vector<std::string>{"Caps", "Fins"}));
  // The list closed up after the first removal, so index 1 now means "Fins" and no longer
  // "Brackets".
  ASSERT_EQ(props.removeCustomBlockEntry(1), Kymo::eOk);
  EXPECT_EQ(entryNames(props), std::vector<std::string>{"Caps"});
}

TEST(QorGaCustomBlockEntries, StopAtTheListsCap)
{
  QorDbDispPropsGridAssemblyModel props;
  // A default entry is valid in itself, so the refusal after the loop can come from the count
  // alone.
  for (int i = 0; i < QorGaCustomBlockList::kMaximumEntries; ++i)
    ASSERT_EQ(props.addCustomBlockEntry({}), Kymo::eOk) << i;
  EXPECT_EQ(props.addCustomBlockEntry({}), Kymo::eInvalidInput);
  EXPECT_EQ(props.customBlockEntryCount(), QorGaCustomBlockList::kMaximumEntries);
}

TEST(QorGaModelDispProps, TheLengthMustBePositiveAndFinite)
{
  QorDbDispPropsGridAssemblyModel props;
  EXPECT_EQ(props.setLength(250.0), Kymo::eOk);
  // NaN compares false with everything, so a check for "zero or less" alone would let it through;
  // HUGE_VAL, infinite on IEEE platforms, is positive and would pass it too. The length of 250 has
  // to outlast all four attempts.
  for (const double bad : {0.0, -1.0, kNaN, HUGE_VAL}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(props.setLength(bad), Kymo::eInvalidInput);
    EXPECT_EQ(props.length(), 250.0);
  }
  // There is no smallest useful length: anything above zero is taken, however tiny.
  EXPECT_EQ(props.setLength(1e-9), Kymo::eOk);
  EXPECT_FALSE(props.flag());
  EXPECT_EQ(props.setFlag(true), Kymo::eOk);
  EXPECT_TRUE(props.flag());
}

TEST(QorGaPlanDispProps, CutHeightsAreCheckedAndTheSecondFlagCutsAtTheDefault)
{
  QorDbDispPropsGridAssemblyPlan props;
  // New properties start with one cut height, not an empty list, in keeping with the refusal of an
  // empty list below.
  ASSERT_EQ(props.cutHeights(), std::vector<double>{1000.0});
  // The heights are out of order on purpose of the next check: cutHeight() gives the first of the
  // list, 1800, neither the lowest, 300, nor the highest, 2400.
  EXPECT_EQ(props.setCutHeights({1800.0, 300.0, 2400.0}), Kymo::eOk);
  EXPECT_EQ(props.cutHeight(), 1800.0);
  const std::vector<double> kept = props.cutHeights();
  EXPECT_EQ(props.setCutHeights({}), Kymo::eInvalidInput);
  // One bad height refuses the whole list; the good 1800 before it isn't taken over.
  EXPECT_EQ(props.setCutHeights({1800.0, kNaN}), Kymo::eInvalidInput);
  // 257 heights are refused here and 256 are accepted below, which fixes the cap from both sides.
  EXPECT_EQ(props.setCutHeights(std::vector<double>(257, 1.0)), Kymo::eInvalidInput);
  EXPECT_EQ(props.cutHeights(), kept);
  EXPECT_EQ(props.setCutHeights(std::vector<double>(256, -5.0)), Kymo::eOk);
  EXPECT_EQ(props.cutHeight(), -5.0) << "a cut below the base is a height too";
  EXPECT_TRUE(props.firstFlag());
  EXPECT_FALSE(props.secondFlag());
  EXPECT_EQ(props.setSecondFlag(true), Kymo::eOk);
  // The list still begins with -5 from the call above, so the default returned here shows that the
  // second flag takes precedence over the list.
  EXPECT_EQ(props.cutHeight(), QorGridAssemblyPlanDispData::kDefaultCutHeight);
  EXPECT_EQ(props.setFirstFlag(false), Kymo::eOk);
  EXPECT_FALSE(props.firstFlag());
}

TEST(QorGaSillPlanDispProps, EachLengthIsSetByItsNumber)
{
  QorDbDispPropsWindowAssemblySillPlan props;
  // The numbers count from 1, and each length gets its own value, so a number led to the wrong
  // field would show. 0 and 5 are the nearest numbers outside the range.
  for (int which = 1; which <= 4; ++which)
    EXPECT_EQ(props.setSillValue(which, 10.0 * which), Kymo::eOk);
  EXPECT_EQ(props.sillValue1(), 10.0);
  EXPECT_EQ(props.sillValue2(), 20.0);
  EXPECT_EQ(props.sillValue3(), 30.0);
  EXPECT_EQ(props.sillValue4(), 40.0);
  EXPECT_EQ(props.setSillValue(0, 1.0), Kymo::eInvalidInput);
  EXPECT_EQ(props.setSillValue(5, 1.0), Kymo::eInvalidInput);
  EXPECT_EQ(props.setSillValue(3, kNaN), Kymo::eInvalidInput);
  EXPECT_EQ(props.sillValue3(), 30.0);
  EXPECT_EQ(props.setSillValue(4, -15.0), Kymo::eOk) << "a sill drawn short";
  EXPECT_EQ(props.setSillSwitch(false), Kymo::eOk);
  EXPECT_FALSE(props.sillSwitch());
}

// In a drawing: the display components, both formats, and damaged records.

class QorGaDispPropsDrawing : public QorEdifexTestDrawing {
protected:
  // Stores a new object in a dictionary of the test drawing, so that it is written with the
  // drawing, and returns its id for reopening. The checks are EXPECT because ASSERT returns
  // without a value and can't be used in a function that returns one; after a failure the id may
  // not be usable.
  template <class Props> KyDbObjectId addProps(const char* key)
  {
    QorDict all("QOR_TEST_DISP_PROPS", QorDbDispProps::desc(), nullptr, false, &mDb);
    EXPECT_TRUE(all.isValid());
    KyDbObjectId id;
    EXPECT_EQ(all.setAt(key, std::make_unique<Props>(), &id), Kymo::eOk);
    return id;
  }
  // Adds an empty block definition, so that an entry has a real record to refer to when the
  // drawing is written and read.
  KyDbObjectId addBlock(const char* name)
  {
    KyDbOpenGuard<KyDbBlockTable> blocks(mDb.blockTableId(), KyDbOpenMode::eForWrite);
    auto block = std::make_unique<KyDbBlockTableRecord>();
    block->setName(name);
    KyDbObjectId id;
    EXPECT_EQ(blocks->add(std::move(block), id), Kymo::eOk);
    return id;
  }
};

TEST_F(QorGaDispPropsDrawing, EachComponentHasAnOutlineAndAHatchListedForTheSheet)
{
  QorDbDispPropsGridAssemblyPlan props;
  // New properties have no components until a count is set, and an index outside the list gives
  // null instead of an error.
  EXPECT_EQ(props.entityAt(0), nullptr);
  ASSERT_EQ(props.setComponentCount(3), Kymo::eOk);
  EXPECT_EQ(props.componentCount(), 3);
  ASSERT_NE(props.entityAt(2), nullptr);
  EXPECT_TRUE(props.entityAt(2)->isVisible());
  ASSERT_NE(props.hatchAt(2), nullptr);
  EXPECT_FALSE(props.hatchAt(2)->isVisible()) << "a new hatch starts off";
  EXPECT_EQ(props.entityAt(3), nullptr);
  EXPECT_EQ(props.setComponentCount(-1), Kymo::eInvalidInput);
  // A smaller count is reported as success yet changes nothing, so callers can't use it to drop
  // components.
  EXPECT_EQ(props.setComponentCount(1), Kymo::eOk);
  EXPECT_EQ(props.componentCount(), 3) << "the list only grows";
  std::vector<std::string> names;
  std::vector<QorDispComp*> components;
  props.getDispComponents(names, components);
  // Three components give six rows, the outline before its hatch. The component at index i
  // therefore takes rows 2i and 2i + 1, and index 2 takes rows 4 and 5, named from 1 as "Component
  // 3".
  ASSERT_EQ(names.size(), 6u);
  EXPECT_EQ(names[4], "Component 3");
  EXPECT_EQ(names[5], "Component 3 hatch");
  EXPECT_EQ(components[5], props.hatchAt(2));
}

// Gives the three kinds of properties values that differ from their defaults, writes the drawing
// in each format, reads it into a second database and compares there. A field left out by the
// writer or reader would come back as its default and fail.
TEST_F(QorGaDispPropsDrawing, AreEqualFieldByFieldAfterBothFormats)
{
  const KyDbObjectId block = addBlock("CAP");
  const KyDbObjectId modelId = addProps<QorDbDispPropsGridAssemblyModel>("GaModel");
  const KyDbObjectId planId = addProps<QorDbDispPropsGridAssemblyPlan>("GaPlan");
  const KyDbObjectId sillId = addProps<QorDbDispPropsWindowAssemblySillPlan>("WaSill");
  {
    KyDbOpenGuard<QorDbDispPropsGridAssemblyModel> model(modelId, KyDbOpenMode::eForWrite);
    ASSERT_EQ(model->addCustomBlockEntry(placedEntry(block)), Kymo::eOk);
    ASSERT_EQ(model->setLength(321.5), Kymo::eOk);
    ASSERT_EQ(model->setFlag(true), Kymo::eOk);
    ASSERT_EQ(model->setComponentCount(2), Kymo::eOk);
    // A new hatch starts off, so the second is turned on and the first left alone; reading both
    // back shows that visibility is kept per component.
    model->hatchAt(1)->setVisible(true);
    KyDbOpenGuard<QorDbDispPropsGridAssemblyPlan> plan(planId, KyDbOpenMode::eForWrite);
    QorGaCustomBlockEntry bare;
    bare.displayName = "Bare";
    ASSERT_EQ(plan->addCustomBlockEntry(bare), Kymo::eOk);
    ASSERT_EQ(plan->setCutHeights({1750.0, 200.0, 2600.0}), Kymo::eOk);
    ASSERT_EQ(plan->setFirstFlag(false), Kymo::eOk);
    ASSERT_EQ(plan->setSecondFlag(true), Kymo::eOk);
    ASSERT_EQ(plan->setComponentCount(4), Kymo::eOk);
    plan->entityAt(3)->setVisible(false);
    KyDbOpenGuard<QorDbDispPropsWindowAssemblySillPlan> sill(sillId, KyDbOpenMode::eForWrite);
    for (int which = 1; which <= 4; ++which)
      ASSERT_EQ(sill->setSillValue(which, 11.0 * which), Kymo::eOk);
    ASSERT_EQ(sill->setSillSwitch(false), Kymo::eOk);
  }
  for (const char* name : {"QorGaDispProps.qdf", "QorGaDispProps.dxf"}) {
    SCOPED_TRACE(name);
    const std::string file = path(name);
    const bool dxf = file.ends_with(".dxf");
    ASSERT_EQ(dxf ? mDb.dxfOut(file) : mDb.saveAs(file), Kymo::eOk);
    KyDbDatabase read(false);
    ASSERT_EQ(dxf ? read.readDxfFile(file) : read.readQdfFile(file), Kymo::eOk)
        << read.lastFileMessage();
    // Object ids belong to one database, so an id from the written drawing is turned into its
    // counterpart through the handle, which the file keeps.
    const auto idIn = [&](KyDbObjectId id) {
      KyDbObjectId found;
      EXPECT_EQ(read.getKyDbObjectId(found, id.handle()), Kymo::eOk);
      return found;
    };
    KyDbOpenGuard<QorDbDispPropsGridAssemblyModel> model(idIn(modelId), KyDbOpenMode::eForRead);
    ASSERT_EQ(model.status(), Kymo::eOk);
    // The expected entry is built anew with the block's id in the database just read, since the id
    // from the written drawing would not compare equal.
    QorGaCustomBlockEntry entry = placedEntry(idIn(block));
    ASSERT_EQ(model->customBlockEntryCount(), 1);
    EXPECT_TRUE(model->customBlockEntryAt(0) == entry);
    EXPECT_EQ(model->length(), 321.5);
    EXPECT_TRUE(model->flag());
    ASSERT_EQ(model->componentCount(), 2);
    EXPECT_TRUE(model->hatchAt(1)->isVisible());
    EXPECT_FALSE(model->hatchAt(0)->isVisible());
    KyDbOpenGuard<QorDbDispPropsGridAssemblyPlan> plan(idIn(planId), KyDbOpenMode::eForRead);
    ASSERT_EQ(plan.status(), Kymo::eOk);
    ASSERT_EQ(plan->customBlockEntryCount(), 1);
    EXPECT_EQ(plan->customBlockEntryAt(0).displayName, "Bare");
    EXPECT_EQ(plan->cutHeights(), (std::vector<double>{1750.0, 200.0, 2600.0}));
    EXPECT_FALSE(plan->firstFlag());
    EXPECT_TRUE(plan->secondFlag());
    ASSERT_EQ(plan->componentCount(), 4);
    EXPECT_FALSE(plan->entityAt(3)->isVisible());
    EXPECT_TRUE(plan->entityAt(2)->isVisible());
    KyDbOpenGuard<QorDbDispPropsWindowAssemblySillPlan> sill(idIn(sillId), KyDbOpenMode::eForRead);
    ASSERT_EQ(sill.status(), Kymo::eOk);
    EXPECT_EQ(sill->sillValue1(), 11.0);
    EXPECT_EQ(sill->sillValue2(), 22.0);
    EXPECT_EQ(sill->sillValue3(), 33.0);
    EXPECT_EQ(sill->sillValue4(), 44.0);
    EXPECT_FALSE(sill->sillSwitch());
  }
}

// Names one group to replace in a written record: the class level it stands under, its group code,
// which occurrence counted from 0, and the value put there. With two cut heights written,
// occurrence 1 of code 41 is the second.
struct QorGaPropsDamage {
  const char* name;
  const char* level;
  int code;
  int nth;
  KyDbDxfItem::Value value;
};

TEST_F(QorGaDispPropsDrawing, DamagedRecordsAreRefusedAndTheValuesKept)
{
  QorDbDispPropsGridAssemblyPlan props;
  ASSERT_EQ(props.addCustomBlockEntry(placedEntry({})), Kymo::eOk);
  ASSERT_EQ(props.setCutHeights({1500.0, 100.0}), Kymo::eOk);
  ASSERT_EQ(props.setComponentCount(2), Kymo::eOk);
  // Copies taken before any damage, to compare with after each refused read.
  const QorGaCustomBlockList entries = props.customBlocks();
  const QorGridAssemblyPlanDispData values = props.data();

  KyDbQdfMemoryFiler whole(KyDb::kFileFiler, &mDb);
  ASSERT_EQ(props.qdfOutFields(&whole), Kymo::eOk);
  const std::vector<std::uint8_t> bytes = whole.buffer();
  // The record is cut at three depths, so the reader runs out of data at different points. Each
  // length gets a new object, which has to stay at its defaults: no entries, no components and the
  // single height of 1000. Fields read before the cut must not show.
  for (std::size_t length : {std::size_t(40), bytes.size() / 3, bytes.size() / 2}) {
    SCOPED_TRACE(length);
    KyDbQdfMemoryFiler cut(KyDb::kFileFiler, &mDb, {bytes.data(), length});
    QorDbDispPropsGridAssemblyPlan damaged;
    EXPECT_NE(damaged.qdfInFields(&cut), Kymo::eOk);
    EXPECT_EQ(damaged.customBlockEntryCount(), 0);
    EXPECT_EQ(damaged.componentCount(), 0);
    EXPECT_EQ(damaged.cutHeights(), std::vector<double>{1000.0});
  }

  KyDbDxfMemoryFiler dxf(KyDb::kCopyFiler, &mDb);
  ASSERT_EQ(props.dxfOutFields(&dxf), Kymo::eOk) << dxf.errorMessage();
  const std::vector<KyDbDxfItem> items = dxf.items();
  const char* shared = "QorDbDispPropsGridAssembly";
  const char* plan = "QorDbDispPropsGridAssemblyPlan";
  const QorGaPropsDamage damages[] = {
      {"NegativeEntryCount", shared, 90, 0, std::int64_t(-1)},
      {"EntryCountPastTheCap", shared, 90, 0, std::int64_t(100000)},
      {"EntryKindPastInternalEdges", shared, 70, 0, std::int64_t(3)},
      {"DisplayChoicePastThree", shared, 78, 0, std::int64_t(4)},
      {"NoCutHeights", plan, 91, 0, std::int64_t(0)},
      {"CutHeightNotFinite", plan, 41, 1, kNaN},
      {"FirstFlagTwo", plan, 172, 0, std::int64_t(2)},
      {"SecondFlagNegative", plan, 173, 0, std::int64_t(-1)},
  };
  // The same object takes every damaged record in turn, so anything a refused read left behind
  // would also upset the rounds after it.
  for (const QorGaPropsDamage& damage : damages) {
    SCOPED_TRACE(damage.name);
    KyDbDxfMemoryFiler in(
        KyDb::kCopyFiler, &mDb,
        qorReplacedDxfGroup(items, damage.level, damage.code, damage.nth, damage.value));
    EXPECT_NE(props.dxfInFields(&in), Kymo::eOk);
    EXPECT_TRUE(props.customBlocks() == entries);
    EXPECT_TRUE(props.data() == values);
    EXPECT_EQ(props.componentCount(), 2);
  }
  // The unaltered groups are accepted by the same object, which shows that the refusals above came
  // from the replaced values and not from the way the records are fed back in.
  KyDbDxfMemoryFiler intact(KyDb::kCopyFiler, &mDb, items);
  EXPECT_EQ(props.dxfInFields(&intact), Kymo::eOk) << intact.errorMessage();
  EXPECT_TRUE(props.data() == values);
}

TEST_F(QorGaDispPropsDrawing, DamagedModelAndSillRecordsAreRefused)
{
  QorDbDispPropsGridAssemblyModel model;
  ASSERT_EQ(model.setLength(40.0), Kymo::eOk);
  KyDbDxfMemoryFiler out(KyDb::kCopyFiler, &mDb);
  ASSERT_EQ(model.dxfOutFields(&out), Kymo::eOk) << out.errorMessage();
  // Reading applies the same rule as setLength(): a length has to be above zero and finite, and a
  // refused record leaves the 40 in place.
  for (const double length : {0.0, -3.0, kNaN}) {
    KyDbDxfMemoryFiler in(
        KyDb::kCopyFiler, &mDb,
        qorReplacedDxfGroup(out.items(), "QorDbDispPropsGridAssemblyModel", 40, 0, length));
    EXPECT_NE(model.dxfInFields(&in), Kymo::eOk) << length;
    EXPECT_EQ(model.length(), 40.0);
  }
  QorDbDispPropsWindowAssemblySillPlan sill;
  ASSERT_EQ(sill.setSillValue(2, 75.0), Kymo::eOk);
  KyDbDxfMemoryFiler sillOut(KyDb::kCopyFiler, &mDb);
  ASSERT_EQ(sill.dxfOutFields(&sillOut), Kymo::eOk) << sillOut.errorMessage();
  // The switch is stored as a number, and 2 is neither off nor on. The read is refused as a whole,
  // with the switch still at its starting value of true.
  KyDbDxfMemoryFiler sillIn(KyDb::kCopyFiler, &mDb,
                            qorReplacedDxfGroup(sillOut.items(),
                                                "QorDbDispPropsWindowAssemblySillPlan", 70, 0,
                                                std::int64_t(2)));
  EXPECT_NE(sill.dxfInFields(&sillIn), Kymo::eOk);
  EXPECT_EQ(sill.sillValue2(), 75.0);
  EXPECT_TRUE(sill.sillSwitch());
}

} // namespace
