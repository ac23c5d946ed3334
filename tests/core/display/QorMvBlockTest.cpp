// QorMvBlockTest.cpp - multi-view blocks in a loaded library: view flags,
// filing that drops empty entries, the standard definition, view instances
// and attributes following the definition, and the blocks, grips and view
// codes of their display.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "FormixBody.h"
#include "KyDbDatabase.h"
#include "KyDbDxfFiler.h"
#include "KyDbIdMapping.h"
#include "KyDbLine.h"
#include "KyDbPoint.h"
#include "KyDbQdfFiler.h"
#include "KyDbSymbolTable.h"
#include "KyDbText.h"
#include "KyGePlane.h"
#include "KyRxEvent.h"
#include "QorCoreModuleTest.h"
#include "QorDbDispRepMvBlockRef.h"
#include "QorDbMassElem.h"
#include "QorDbMvBlockDef.h"
#include "QorDbMvBlockRef.h"
#include "QorDispRepMgr.h"
#include "QorFilingConvention.h"
#include "QorScaleInfo.h"
#include "QorStreamKymo.h"
#include "QorUnitType.h"

namespace {

/// Keeps the lengths of the lines that reach it.
class QorLineRecorder : public QorStreamKymo {
public:
  using QorStreamKymo::QorStreamKymo;
  // Lengths are rounded to three decimals so that tests can compare whole vectors with plain
  // equality. A line that a rotation leaves at 1.9999999 is kept as 2. The end points are stored
  // unrounded and have to be compared with a tolerance.
  void linePrimitive(const KyGePoint3d& from, const KyGePoint3d& to) override
  {
    lengths.push_back(std::round(from.distanceTo(to) * 1000) / 1000);
    ends.push_back(to);
  }
  std::vector<double> lengths;
  // Holds the far end of each line, in the order drawn. In a closed outline each corner is the end
  // of one of its lines, so the far ends are enough to find all corners.
  std::vector<KyGePoint3d> ends;
};

// The mask counts by view code, bit n standing for code n, and is not the flag word that the
// definition stores. setViewOn translates between the two: mask 0x04 means code 2, which is stored
// as 0x10. That is why literals such as 1, 2 and 4 in the tests mean codes 0, 1 and 2. Bits above
// the seventh are ignored by the loop.
std::unique_ptr<QorMvBlockViewDefinition> view(KyDbObjectId block, std::uint32_t views)
{
  auto made = std::make_unique<QorMvBlockViewDefinition>();
  // An EXPECT, because the fatal ASSERT macros return without a value and do not compile in a
  // function that returns something. The other helpers with a result follow the same rule.
  EXPECT_EQ(made->setBlockId(block), Kymo::eOk);
  for (int code = 0; code < 7; ++code)
    if (views & (1u << code))
      made->setViewOn(code, true);
  return made;
}

// Gives the mask bit for view(), so a code outside 0 to 6 has no effect there. The result must not
// be compared with flags(), whose bits are ordered differently.
constexpr std::uint32_t bitOf(int code)
{
  return 1u << code;
}

class QorMvBlockTest : public QorCoreModuleTest {
protected:
  // The order matters: the module is loaded before its services are asked for the representation
  // manager, and the two representation ids must be known before a test builds a definition. A
  // failed ASSERT in here leaves only SetUp, but gtest then skips the test body and still runs
  // TearDown.
  void SetUp() override
  {
    QorCoreModuleTest::SetUp();
    ASSERT_TRUE(loadCore());
    // The host keeps a plain pointer to a member of this fixture, so TearDown has to take it back
    // before the fixture and its database are destroyed.
    hostApplicationServices()->setWorkingDatabase(&db);
    QorDispRepMgr* manager = QorCoreServices::existingInstance()->dispRepMgr(&db);
    ASSERT_NE(manager, nullptr);
    ASSERT_EQ(manager->getDispRepId(QorDbDispRepMvBlockRef::desc(), planRep), Kymo::eOk);
    ASSERT_EQ(manager->getDispRepId(QorDbDispRepMvBlockRefModel::desc(), modelRep), Kymo::eOk);
    ASSERT_FALSE(planRep.isNull());
    ASSERT_FALSE(modelRep.isNull());
    // Blocks of one line each, the line's length telling them apart.
    for (int i = 0; i < 3; ++i)
      blocks.push_back(addBlock("B" + std::to_string(i), i + 1.0));
  }
  void TearDown() override
  {
    // Done before the base class tears down, while the database still exists; db itself goes
    // later, with the fixture object.
    hostApplicationServices()->setWorkingDatabase(nullptr);
    QorCoreModuleTest::TearDown();
  }
  KyDbObjectId addBlock(const std::string& name, double length)
  {
    auto record = std::make_unique<KyDbBlockTableRecord>();
    record->setName(name);
    KyDbObjectId id;
    {
      // The inner scope closes the block table before the line is appended, so the table is not
      // held open while the new record is opened for write.
      KyDbOpenGuard<KyDbBlockTable> table(db.blockTableId(), KyDbOpenMode::eForWrite);
      EXPECT_EQ(table->add(std::move(record), id), Kymo::eOk);
    }
    append(id, std::make_unique<KyDbLine>(KyGePoint3d(0, 0, 0), KyGePoint3d(length, 0, 0)));
    return id;
  }
  // The block record takes over the entity, so callers set its properties before handing it in and
  // reach it afterwards through the returned id.
  KyDbObjectId append(KyDbObjectId block, std::unique_ptr<KyDbEntity> entity)
  {
    KyDbOpenGuard<KyDbBlockTableRecord> opened(block, KyDbOpenMode::eForWrite);
    KyDbObjectId id;
    EXPECT_EQ(opened->appendKyDbEntity(id, std::move(entity)), Kymo::eOk);
    return id;
  }
  // The prompt is the tag with a question mark and the value is "default". Several tests rely on
  // both, for example when they expect "NUMBER?" in a view instance or "default" in a reference
  // whose value was not edited.
  KyDbObjectId addAttributeDefinition(KyDbObjectId block, const std::string& tag, bool constant,
                                      const KyGePoint3d& at = KyGePoint3d(0, 1, 0))
  {
    auto definition = std::make_unique<KyDbAttributeDefinition>();
    definition->setDatabaseDefaults(&db);
    EXPECT_EQ(definition->setTag(tag), Kymo::eOk);
    definition->setPrompt(tag + "?");
    definition->setTextString("default");
    definition->setConstant(constant);
    definition->setPosition(at);
    return append(block, std::move(definition));
  }
  /// A definition of parts (representation, views per block).
  KyDbObjectId addDefinition(
      const std::string& name,
      const std::vector<
          std::pair<KyDbObjectId, std::vector<std::pair<KyDbObjectId, std::uint32_t>>>>& parts)
  {
    auto definition = std::make_unique<QorDbMvBlockDef>();
    // Parts and views are appended in the order given, and a block named twice in one part makes
    // two view definitions. Tests count on this order when they address entries by index or
    // compare the list of blocks.
    for (const auto& [rep, views] : parts) {
      auto part = std::make_unique<QorMvBlockDispRepDef>();
      EXPECT_EQ(part->setDispRepId(rep), Kymo::eOk);
      for (const auto& [block, flags] : views)
        part->appendViewDefinition(view(block, flags));
      definition->data()->appendDispRepDef(std::move(part));
    }
    // The definition is filled before it goes into the dictionary, which takes ownership and gives
    // back the id. Later changes have to open that id for write.
    QorDictMvBlockDef definitions(&db);
    EXPECT_TRUE(definitions.isValid());
    KyDbObjectId id;
    EXPECT_EQ(definitions.setAt(name.c_str(), std::move(definition), &id), Kymo::eOk);
    return id;
  }
  // Placement and definition are both set while the reference is still outside the drawing, and it
  // joins model space last. Tests read the view instances straight after this call without asking
  // for an update.
  KyDbObjectId addReference(KyDbObjectId definition, const KyGeMatrix3d& ecs = KyGeMatrix3d())
  {
    auto reference = std::make_unique<QorDbMvBlockRef>();
    reference->setDatabaseDefaults(&db);
    EXPECT_EQ(reference->setEcs(ecs), Kymo::eOk);
    EXPECT_EQ(reference->setDefinitionId(definition), Kymo::eOk);
    KyDbOpenGuard<KyDbBlockTableRecord> space(db.modelSpaceId(), KyDbOpenMode::eForWrite);
    KyDbObjectId id;
    EXPECT_EQ(space->appendKyDbEntity(id, std::move(reference)), Kymo::eOk);
    return id;
  }
  /// The lengths of the lines one draw gave, looking from `towardsViewer`;
  /// `drawn` is what the representation answered.
  std::vector<double> drawnLengths(KyDbObjectId id, KyDbObjectId repId,
                                   const KyGeVector3d& towardsViewer, int* drawn = nullptr)
  {
    KyDbOpenGuard<QorDbMvBlockRef> reference(id, KyDbOpenMode::eForRead);
    KyDbOpenGuard<QorDbDispRep> rep(repId, KyDbOpenMode::eForRead);
    QorLineRecorder stream(&db);
    // The object and the view direction are the context that draw reads from the stream, so both
    // are pushed first and popped in reverse order. The recorder is new for each call, so the
    // lengths belong to this one draw.
    stream.pushObject(reference.get());
    stream.pushViewDirection(towardsViewer);
    const int result = rep->draw(&stream);
    if (drawn)
      *drawn = result;
    stream.popViewDirection();
    stream.popObject();
    return stream.lengths;
  }
  // Opens the reference anew at each call and closes it on return, so a test can call it before
  // and after a change to the definition without holding the reference open in between.
  std::vector<KyDbObjectId> instanceBlocks(KyDbObjectId id)
  {
    KyDbOpenGuard<QorDbMvBlockRef> reference(id, KyDbOpenMode::eForRead);
    std::vector<KyDbObjectId> found;
    for (int i = 0; i < reference->viewInstanceCount(); ++i)
      found.push_back(reference->viewInstanceAt(i)->blockId());
    return found;
  }

  KyDbDatabase db{true};
  KyDbObjectId planRep, modelRep;
  // Index i holds a block whose line is i + 1 long, so a drawn length of 1, 2 or 3 names
  // blocks[0], blocks[1] or blocks[2]. Attribute definitions and points added by tests do not show
  // up among the line lengths.
  std::vector<KyDbObjectId> blocks;
};

// Pins the flag bit behind each view code. The bits do not run in the order of the codes: code 2
// is 0x10 while code 4 is 0x04. The flag word is filed as it stands, so another assignment of bits
// would change the meaning of drawings already stored.
TEST_F(QorMvBlockTest, EachViewCodeHasItsOwnFlagBit)
{
  const std::uint32_t bits[] = {0x01, 0x02, 0x10, 0x20, 0x04, 0x08, 0x40};
  for (int code = 0; code < 7; ++code) {
    SCOPED_TRACE(code);
    // A new definition for each code, so the flag word holds the one bit just set and the inner
    // loop can demand that every other code reads as off.
    QorMvBlockViewDefinition definition;
    ASSERT_EQ(definition.setViewOn(code, true), Kymo::eOk);
    EXPECT_EQ(definition.flags(), bits[code]);
    for (int other = 0; other < 7; ++other)
      EXPECT_EQ(definition.isViewOn(other), other == code);
  }
  QorMvBlockViewDefinition definition;
  // Code 7 is the first one past the valid range. Setting it is refused with an error, while
  // asking for it or for a negative code simply answers false.
  EXPECT_EQ(definition.setViewOn(7, true), Kymo::eInvalidInput);
  EXPECT_FALSE(definition.isViewOn(7));
  EXPECT_FALSE(definition.isViewOn(-1));
  // All seven views give 0x7F and the grip switch adds 0x80, together 0xFF. Clearing the views
  // must mask out 0x7F and not write zero, or the grip switch would be lost with them.
  ASSERT_EQ(definition.setAllViews(true), Kymo::eOk);
  ASSERT_EQ(definition.setNoAttributeGrips(true), Kymo::eOk);
  EXPECT_EQ(definition.flags(), 0xFFu);
  ASSERT_EQ(definition.setAllViews(false), Kymo::eOk);
  EXPECT_EQ(definition.flags(), 0x80u) << "the attribute-grip bit stays";
  ASSERT_EQ(definition.setNoAttributeGrips(false), Kymo::eOk);
  EXPECT_EQ(definition.flags(), 0u);
}

// Both setters check what an id names before they take it. A refused id leaves the definition as
// it was, which is why the block id is still null after two failed attempts.
TEST_F(QorMvBlockTest, BlocksOfExternalReferencesAndNullRepresentationsAreRefused)
{
  QorMvBlockViewDefinition definition;
  auto xref = std::make_unique<KyDbBlockTableRecord>();
  xref->setName("X");
  // The path name is what makes this record an external reference. The record lives in the same
  // database as the other blocks and is refused nevertheless.
  xref->setPathName("other.qdf");
  KyDbObjectId xrefId;
  {
    KyDbOpenGuard<KyDbBlockTable> table(db.blockTableId(), KyDbOpenMode::eForWrite);
    ASSERT_EQ(table->add(std::move(xref), xrefId), Kymo::eOk);
  }
  EXPECT_EQ(definition.setBlockId(xrefId), Kymo::eWrongDatabase);
  // The id is valid but names a layer. The test demands a refusal without fixing which error code
  // it has to be.
  EXPECT_NE(definition.setBlockId(db.layerZero()), Kymo::eOk) << "no block";
  EXPECT_TRUE(definition.blockId().isNull());
  QorMvBlockDispRepDef part;
  EXPECT_EQ(part.setDispRepId(KyDbObjectId()), Kymo::eNullObjectId);
}

// A native file drops parts without a representation and views without a
// block; flag and body block go through it but not through DXF.
TEST_F(QorMvBlockTest, FilingDropsEmptyEntriesAndKeepsTheBodyBlockNativeOnly)
{
  // The source holds two parts, the first with two views, the second without a representation.
  // After the empty entries are dropped, one part with one view remains.
  QorDbMvBlockDef source;
  {
    auto kept = std::make_unique<QorMvBlockDispRepDef>();
    kept->setDispRepId(planRep);
    kept->appendViewDefinition(view(blocks[0], bitOf(kQorMvViewTop)));
    kept->appendViewDefinition(std::make_unique<QorMvBlockViewDefinition>()); // no block
    source.data()->appendDispRepDef(std::move(kept));
    source.data()->appendDispRepDef(std::make_unique<QorMvBlockDispRepDef>()); // no representation
    ASSERT_EQ(source.data()->setBodyBlockId(blocks[2]), Kymo::eOk);
  }
  // An ASSERT that fails in this lambda leaves the lambda and not the test, so the checks after
  // the call still run.
  const auto expectPurged = [&](const QorDbMvBlockDef& read) {
    ASSERT_EQ(read.data()->dispRepDefCount(), 1);
    const QorMvBlockDispRepDef& part = *read.data()->dispRepDefAt(0);
    EXPECT_EQ(part.dispRepId(), planRep);
    ASSERT_EQ(part.viewDefinitionCount(), 1);
    EXPECT_EQ(part.viewDefinitionAt(0)->blockId(), blocks[0]);
    EXPECT_EQ(part.viewDefinitionAt(0)->flags(), 0x01u);
  };
  {
    // Nothing may be left in the filer after reading. Bytes left over would mean that the counts
    // written include entries that were not written, or that reader and writer disagree about the
    // fields.
    KyDbQdfMemoryFiler filer(KyDb::kFileFiler, &db);
    ASSERT_EQ(source.qdfOutFields(&filer), Kymo::eOk);
    filer.rewind();
    QorDbMvBlockDef read;
    ASSERT_EQ(read.qdfInFields(&filer), Kymo::eOk) << filer.errorMessage();
    EXPECT_EQ(filer.bytesRemaining(), 0u);
    expectPurged(read);
    EXPECT_EQ(read.data()->bodyBlockId(), blocks[2]);
  }
  {
    // Undo has to restore the object exactly, including entries that are still incomplete, so the
    // purge is tied to the kind of filer: two parts come back here and one from the file filer.
    KyDbQdfMemoryFiler filer(KyDb::kUndoFiler, &db);
    ASSERT_EQ(source.qdfOutFields(&filer), Kymo::eOk);
    filer.rewind();
    QorDbMvBlockDef read;
    ASSERT_EQ(read.qdfInFields(&filer), Kymo::eOk);
    EXPECT_EQ(read.data()->dispRepDefCount(), 2) << "undo keeps the definition as it was";
  }
  // Both kinds of DXF filer drop the empty entries as the native file does, but the body block has
  // no place in DXF and reads back as null.
  for (KyDb::FilerType type : {KyDb::kCopyFiler, KyDb::kBagFiler}) {
    SCOPED_TRACE(type);
    KyDbDxfMemoryFiler filer(type, &db);
    ASSERT_EQ(source.dxfOutFields(&filer), Kymo::eOk);
    filer.rewind();
    QorDbMvBlockDef read;
    ASSERT_EQ(read.dxfInFields(&filer), Kymo::eOk) << filer.errorMessage();
    EXPECT_TRUE(filer.atEOF());
    expectPurged(read);
    EXPECT_TRUE(read.data()->bodyBlockId().isNull());
  }
}

/// A view definition of the block as a DXF copy brings it with the flag word given.
std::unique_ptr<QorMvBlockViewDefinition> viewRead(KyDbDatabase& db, KyDbObjectId block,
                                                   std::uint32_t flags)
{
  KyDbDxfMemoryFiler filer(KyDb::kCopyFiler, &db);
  // The record is written by hand because the setters cannot produce a flag word with unknown
  // bits. The qualified call writes the base class part alone; the version, the block and the
  // flags must then follow in the order in which dxfInFields reads them.
  QorMvBlockViewDefinition().QorImpObj::dxfOutFields(&filer);
  qorDxfOutVersion(&filer, "QorMvBlockViewDefinition", QorMvBlockViewDefinition::kCurrentVersion);
  filer.writeObjectId(341, block);
  filer.writeInt32(90, static_cast<std::int32_t>(flags));
  filer.rewind();
  auto read = std::make_unique<QorMvBlockViewDefinition>();
  EXPECT_EQ(read->dxfInFields(&filer), Kymo::eOk) << filer.errorMessage();
  return read;
}

/// The flag words of every view definition, part by part.
std::vector<std::uint32_t> viewFlags(const QorDbMvBlockDef& definition)
{
  // The words come out in the order of addDefinition, parts first and views within each part, so a
  // test can compare them with one flat list.
  std::vector<std::uint32_t> flags;
  for (int i = 0; i < definition.data()->dispRepDefCount(); ++i) {
    const QorMvBlockDispRepDef& part = *definition.data()->dispRepDefAt(i);
    for (int v = 0; v < part.viewDefinitionCount(); ++v)
      flags.push_back(part.viewDefinitionAt(v)->flags());
  }
  return flags;
}

// The definition switches the attribute grips of every view of every
// representation; the views shown stay, and a reference offers the grips of
// its attributes again once they are switched back on.
TEST_F(QorMvBlockTest, TheDefinitionSwitchesAttributeGripsOfAllItsViewsAtOnce)
{
  addAttributeDefinition(blocks[0], "TAG", false, KyGePoint3d(1, 0, 0));
  // The views start with the words 0x01, 0x7F and 0x10. Only blocks[0] carries an attribute, and
  // it is shown from the top in the plan part, so its grip is the one that comes and goes.
  const KyDbObjectId id =
      addDefinition("D", {{planRep, {{blocks[0], bitOf(kQorMvViewTop)}, {blocks[1], 0x7F}}},
                          {modelRep, {{blocks[2], bitOf(kQorMvViewFront)}}}});
  {
    KyDbOpenGuard<QorDbMvBlockDef> definition(id, KyDbOpenMode::eForWrite);
    // A word of a later release, with a bit above the grip switch.
    definition->data()->dispRepDefAt(1)->appendViewDefinition(viewRead(db, blocks[2], 0x101));
  }
  const KyDbObjectId reference = addReference(id);
  // The grip count depends on the drawing's attribute mode, so the mode is set here and not left
  // to the default of a new drawing.
  ASSERT_EQ(db.setAttmode(1), Kymo::eOk);
  const auto gripCount = [&] {
    KyDbOpenGuard<QorDbMvBlockRef> opened(reference, KyDbOpenMode::eForRead);
    KyDbOpenGuard<QorDbDispRep> rep(planRep, KyDbOpenMode::eForRead);
    std::vector<KyGePoint3d> points;
    std::vector<int> modes, geometry;
    rep->getGripPoints(opened.get(), points, modes, geometry);
    return points.size();
  };
  ASSERT_EQ(gripCount(), 2u) << "the location and the attribute";
  const auto switchTo = [&](bool off) {
    KyDbOpenGuard<QorDbMvBlockDef> definition(id, KyDbOpenMode::eForWrite);
    definition->setNoAttributeGrips(off);
    return viewFlags(*definition);
  };
  // Switching off adds 0x80 to each word and leaves the rest alone, so 0x101 becomes 0x181. The
  // unknown bit survives in this direction.
  EXPECT_EQ(switchTo(true), (std::vector<std::uint32_t>{0x81, 0xFF, 0x90, 0x181}));
  EXPECT_EQ(gripCount(), 1u);
  // Switching off a second time must change nothing, which shows that the bit is set and not
  // toggled.
  EXPECT_EQ(switchTo(true), (std::vector<std::uint32_t>{0x81, 0xFF, 0x90, 0x181}));
  // Switching on masks each word with 0x7F, which removes more than the grip bit: 0x181 becomes
  // 0x01, losing 0x100 as well.
  EXPECT_EQ(switchTo(false), (std::vector<std::uint32_t>{0x01, 0x7F, 0x10, 0x01}))
      << "switched on, only the seven view bits stay";
  EXPECT_EQ(gripCount(), 2u);
}

// Purging drops the parts and views that name nothing; asked to validate, it
// also drops those naming an object of the wrong kind or one erased.
TEST_F(QorMvBlockTest, PurgingDropsPartsAndViewsNamingNothingOrNothingValid)
{
  const KyDbObjectId gone = addBlock("Gone", 1);
  QorDbMvBlockDef definition;
  {
    auto part = std::make_unique<QorMvBlockDispRepDef>();
    part->setDispRepId(planRep);
    part->appendViewDefinition(view(blocks[0], 1));
    part->appendViewDefinition(std::make_unique<QorMvBlockViewDefinition>()); // no block
    // The block is still alive when the view definition takes it and is erased below, so this
    // entry keeps an id that is not null but whose object is gone.
    part->appendViewDefinition(view(gone, 1));
    part->appendViewDefinition(view(blocks[1], 1));
    definition.data()->appendDispRepDef(std::move(part));
    definition.data()->appendDispRepDef(std::make_unique<QorMvBlockDispRepDef>()); // none
    auto wrongKind = std::make_unique<QorMvBlockDispRepDef>();
    wrongKind->setDispRepId(blocks[2]); // a block where a representation belongs
    definition.data()->appendDispRepDef(std::move(wrongKind));
  }
  ASSERT_EQ(KyDbOpenGuard<KyDbBlockTableRecord>(gone, KyDbOpenMode::eForWrite)->erase(), Kymo::eOk);
  // Each row starts with the representation of a part, followed by the blocks of its views. A part
  // without views is therefore a row of one id.
  const auto parts = [&] {
    std::vector<std::vector<KyDbObjectId>> found;
    for (int i = 0; i < definition.data()->dispRepDefCount(); ++i) {
      const QorMvBlockDispRepDef& part = *definition.data()->dispRepDefAt(i);
      found.push_back({part.dispRepId()});
      for (int v = 0; v < part.viewDefinitionCount(); ++v)
        found.back().push_back(part.viewDefinitionAt(v)->blockId());
    }
    return found;
  };
  int count = 0;
  // Without a validation flag only null ids are dropped: the view without a block and the part
  // without a representation, which makes 2. The erased block and the part that names a block as
  // its representation stay.
  EXPECT_EQ(definition.purgeReferences(count, nullptr), 0);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(parts(), (std::vector<std::vector<KyDbObjectId>>{{planRep, blocks[0], gone, blocks[1]},
                                                             {blocks[2]}}));
  int validate = 1;
  // Cleared so that the next 2 stands for the second pass alone: the view of the erased block and
  // the part of the wrong kind.
  count = 0;
  EXPECT_EQ(definition.purgeReferences(count, &validate), 0);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(parts(), (std::vector<std::vector<KyDbObjectId>>{{planRep, blocks[0], blocks[1]}}));
}

// A copy keeps what the definition shows, as cloning and filing do.
TEST_F(QorMvBlockTest, ACopyOfADefinitionKeepsItsParts)
{
  const KyDbObjectId id = addDefinition("D", {{planRep, {{blocks[0], bitOf(kQorMvViewTop)}}}});
  KyDbOpenGuard<QorDbMvBlockDef> source(id, KyDbOpenMode::eForRead);
  // The copy is the bare data object, outside any dictionary or entity, so nothing but copyFrom
  // can have filled it.
  QorImpMvBlockDef copy;
  ASSERT_EQ(copy.copyFrom(source->data()), Kymo::eOk);
  ASSERT_EQ(copy.dispRepDefCount(), 1);
  ASSERT_NE(copy.findDispRepDef(planRep), nullptr);
  EXPECT_EQ(copy.findDispRepDef(planRep)->viewDefinitionAt(0)->blockId(), blocks[0]);
  // The argument is one part of a definition and not a whole definition. It is accepted by the
  // compiler, so the mismatch has to be found at run time and answered with an error.
  EXPECT_EQ(copy.copyFrom(source->data()->dispRepDefAt(0)), Kymo::eInvalidInput);
}

// The walk goes through the parts in order and keeps a block at its first appearance. Here it
// meets 1, 0, 1 in the plan part and 0, 2 in the model part, which leaves 1, 0, 2. The view
// instances of a reference follow the same order.
TEST_F(QorMvBlockTest, TheBlocksOfADefinitionAreListedOnceInTheOrderFirstNamed)
{
  const KyDbObjectId id =
      addDefinition("D", {{planRep, {{blocks[1], 1}, {blocks[0], 2}, {blocks[1], 4}}},
                          {modelRep, {{blocks[0], 1}, {blocks[2], 2}}}});
  KyDbOpenGuard<QorDbMvBlockDef> definition(id, KyDbOpenMode::eForRead);
  KyDbObjectIdArray ids;
  definition->getBlockIds(ids);
  EXPECT_EQ(ids, (KyDbObjectIdArray{blocks[1], blocks[0], blocks[2]}));
  int at = -1;
  // The index counts within the one part searched: blocks[0] is the second view of the plan part,
  // hence 1. A block that only another part names is not found.
  EXPECT_TRUE(definition->findDispRepDef(planRep)->findViewDefinition(blocks[0], at));
  EXPECT_EQ(at, 1);
  EXPECT_FALSE(definition->findDispRepDef(modelRep)->findViewDefinition(blocks[1], at));
  EXPECT_EQ(definition->findDispRepDef(KyDbObjectId()), nullptr);
}

// The first request creates the definition and its block, later ones return the same id. It has
// one part for each of the two representations, and each part shows the square in all seven views,
// so the flags are 0x7F with the grip switch clear.
TEST_F(QorMvBlockTest, TheStandardDefinitionShowsTheUnitSquareEverywhereAndIsMadeOnce)
{
  const KyDbObjectId standard = QorDictMvBlockDef::getStandardDefId(&db);
  ASSERT_FALSE(standard.isNull());
  EXPECT_EQ(QorDictMvBlockDef::getStandardDefId(&db), standard);
  KyDbObjectId square;
  {
    KyDbOpenGuard<KyDbBlockTable> table(db.blockTableId(), KyDbOpenMode::eForRead);
    ASSERT_EQ(table->getAt(QorDictMvBlockDef::kUnitSquareName, square), Kymo::eOk);
  }
  KyDbOpenGuard<QorDbMvBlockDef> definition(standard, KyDbOpenMode::eForRead);
  ASSERT_EQ(definition->data()->dispRepDefCount(), 2);
  for (const KyDbObjectId rep : {planRep, modelRep}) {
    const QorMvBlockDispRepDef* part = definition->findDispRepDef(rep);
    ASSERT_NE(part, nullptr);
    ASSERT_EQ(part->viewDefinitionCount(), 1);
    EXPECT_EQ(part->viewDefinitionAt(0)->blockId(), square);
    EXPECT_EQ(part->viewDefinitionAt(0)->flags(), 0x7Fu);
  }
  // Closed by hand, since the guard would otherwise keep the definition open to the end of the
  // test, through the making and drawing of the reference.
  definition.close();
  const KyDbObjectId reference = addReference(standard);
  // One direction along an axis and one oblique direction, which fall under different view codes.
  // Both must give the four sides of length 1.
  for (const KyGeVector3d& from : {KyGeVector3d(0, 0, 1), KyGeVector3d(1, -1, 1)})
    EXPECT_EQ(drawnLengths(reference, planRep, from), (std::vector<double>{1, 1, 1, 1}));
}

TEST_F(QorMvBlockTest, AnExistingUnitSquareBlockIsUsedAsItIs)
{
  // The block has to exist before the standard definition is first asked for, because that request
  // is what would create the square. The single line of length 7 tells this block from the four
  // unit lines of the built one.
  const KyDbObjectId own = addBlock(QorDictMvBlockDef::kUnitSquareName, 7);
  const KyDbObjectId standard = QorDictMvBlockDef::getStandardDefId(&db);
  KyDbOpenGuard<QorDbMvBlockDef> definition(standard, KyDbOpenMode::eForRead);
  EXPECT_EQ(definition->findDispRepDef(planRep)->viewDefinitionAt(0)->blockId(), own);
  definition.close();
  EXPECT_EQ(drawnLengths(addReference(standard), planRep, KyGeVector3d(0, 0, 1)),
            std::vector<double>{7});
}

// Looking from above draws the Top blocks; the view is taken in the
// reference's own frame.
TEST_F(QorMvBlockTest, EachViewDrawsTheBlocksOfItsCode)
{
  const KyDbObjectId definition =
      addDefinition("D", {{planRep,
                           {{blocks[0], bitOf(kQorMvViewTop)},
                            {blocks[1], bitOf(kQorMvViewFront) | bitOf(kQorMvViewBack)},
                            {blocks[2], bitOf(kQorMvViewOther) | bitOf(kQorMvViewBottom)}}}});
  KyGeMatrix3d standing; // turned a quarter about x: its y axis points up
  standing.setToRotation(M_PI / 2, KyGeVector3d::kXAxis);
  KyGeMatrix3d upsideDown;
  upsideDown.setToRotation(M_PI, KyGeVector3d::kXAxis);
  const KyDbObjectId flat = addReference(definition);
  const KyDbObjectId upright = addReference(definition, standing);
  const KyDbObjectId flipped = addReference(definition, upsideDown);
  struct Case {
    const char* name;
    KyDbObjectId reference;
    KyGeVector3d towardsViewer;
    double drawn;
  };
  // The expected number is the line length of the block drawn. For the standing reference the
  // world's z direction is its own y axis, so a plan view counts as Back and draws blocks[1],
  // length 2. For the one turned by half a turn the same direction is its own negative z, which is
  // Bottom and draws blocks[2], length 3.
  for (const Case& c : {Case{"plan", flat, {0, 0, 1}, 1}, Case{"front", flat, {0, -1, 0}, 2},
                        Case{"back", flat, {0, 1, 0}, 2}, Case{"iso", flat, {-1, -1, 1}, 3},
                        Case{"from below", flat, {0, 0, -1}, 3},
                        Case{"plan of a standing one", upright, {0, 0, 1}, 2},
                        Case{"plan of an upside-down one", flipped, {0, 0, 1}, 3}}) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(drawnLengths(c.reference, planRep, c.towardsViewer), std::vector<double>{c.drawn});
  }
  // Starts at -1 so that the 0 below must come from the representation and cannot be the initial
  // value.
  int drawn = -1;
  EXPECT_TRUE(drawnLengths(flat, modelRep, {0, 0, 1}, &drawn).empty());
  EXPECT_EQ(drawn, 0) << "no part for the model representation";
}

// The six axis directions have codes 0 to 5 and an oblique one falls to 6. The directions point
// from the object towards the viewer, so looking down from above is positive z.
TEST_F(QorMvBlockTest, ViewCodesFollowTheTableOfDirections)
{
  struct Case {
    KyGeVector3d towardsViewer;
    int code;
  };
  for (const Case& c :
       {Case{{0, 0, 1}, 0}, Case{{0, 0, -1}, 1}, Case{{0, -1, 0}, 2}, Case{{0, 1, 0}, 3},
        Case{{-1, 0, 0}, 4}, Case{{1, 0, 0}, 5}, Case{{1, 1, 1}, 6}}) {
    SCOPED_TRACE(c.code);
    QorLineRecorder stream(&db);
    // Tripled so that the direction is not of unit length; the code must depend on where it points
    // and not on how long it is.
    stream.pushViewDirection(c.towardsViewer * 3);
    EXPECT_EQ(QorDbDispRepMvBlockRef::viewCode(&stream, KyGeMatrix3d()), c.code);
  }
}

// One instance per block, in the definition's order, with attributes of
// the attribute definitions that are not constant.
TEST_F(QorMvBlockTest, ReferencesKeepAViewInstancePerBlockWithItsAttributes)
{
  // Two definitions on the same block, one constant. Only NUMBER may turn up in the view instance,
  // as a constant text has no value of its own in a reference.
  addAttributeDefinition(blocks[1], "NUMBER", false);
  addAttributeDefinition(blocks[1], "MAKER", true);
  const KyDbObjectId definition =
      addDefinition("D", {{planRep, {{blocks[1], 1}, {blocks[0], 2}, {blocks[1], 4}}},
                          {modelRep, {{blocks[1], 1}}}});
  const KyDbObjectId id = addReference(definition);
  // The definition names blocks[1] three times, across both parts, yet the reference holds one
  // instance for it, placed where the block was first named.
  EXPECT_EQ(instanceBlocks(id), (std::vector<KyDbObjectId>{blocks[1], blocks[0]}));
  {
    KyDbOpenGuard<QorDbMvBlockRef> reference(id, KyDbOpenMode::eForWrite);
    const QorMvBlockViewInstance* instance = reference->findViewInstance(blocks[1]);
    ASSERT_EQ(instance->attributeCount(), 1);
    EXPECT_EQ(instance->attributeAt(0)->tag(), "NUMBER");
    EXPECT_EQ(instance->attributeAt(0)->prompt(), "NUMBER?");
    int at = -1;
    // The tag was stored in capitals and is searched in small letters, so the search must ignore
    // case.
    EXPECT_TRUE(instance->findAttributeByTag("number", at));
    instance->attributeAt(0)->attributeForWrite()->setTextString("D-17");
    EXPECT_EQ(reference->findViewInstance(blocks[2]), nullptr);
  }

  // The definition drops its second block and takes a third: the message
  // of its change brings the reference in step, keeping the value.
  addAttributeDefinition(blocks[2], "FIRE", false);
  addAttributeDefinition(blocks[1], "ROOM", false);
  {
    KyDbOpenGuard<QorDbMvBlockDef> changed(definition, KyDbOpenMode::eForWrite);
    QorMvBlockDispRepDef& part = *changed->findDispRepDef(planRep);
    // Entry 1 is the view of blocks[0]. Nothing else names that block, so its instance goes, while
    // blocks[1] is still named by entries in both parts. The reference is read after this scope,
    // once the definition has been closed.
    part.removeViewDefinitionAt(1);
    part.appendViewDefinition(view(blocks[2], 1));
  }
  EXPECT_EQ(instanceBlocks(id), (std::vector<KyDbObjectId>{blocks[1], blocks[2]}));
  KyDbOpenGuard<QorDbMvBlockRef> reference(id, KyDbOpenMode::eForRead);
  const QorMvBlockViewInstance* kept = reference->findViewInstance(blocks[1]);
  // The surviving instance keeps NUMBER with its edited value and gains ROOM behind it. Rebuilding
  // the instance from the block would have put "default" back in place of "D-17".
  ASSERT_EQ(kept->attributeCount(), 2);
  EXPECT_EQ(kept->attributeAt(0)->attribute()->textString(), "D-17");
  EXPECT_EQ(kept->attributeAt(1)->tag(), "ROOM");
  EXPECT_EQ(reference->findViewInstance(blocks[2])->attributeAt(0)->tag(), "FIRE");
}

// Changing a block does not by itself touch the references that show it. The instance reports that
// it is out of step, and the update by tag then removes the attribute whose definition was erased.
// A second update finds nothing to do and says so with eNotApplicable, which callers must not take
// for a failure.
TEST_F(QorMvBlockTest, ATagGoneFromTheBlockTakesItsAttributeAlong)
{
  const KyDbObjectId gone = addAttributeDefinition(blocks[0], "OLD", false);
  addAttributeDefinition(blocks[0], "NEW", false);
  const KyDbObjectId id = addReference(addDefinition("D", {{planRep, {{blocks[0], 1}}}}));
  ASSERT_EQ(KyDbOpenGuard<KyDbObject>(gone, KyDbOpenMode::eForWrite)->erase(), Kymo::eOk);
  KyDbOpenGuard<QorDbMvBlockRef> reference(id, KyDbOpenMode::eForWrite);
  bool outOfStep = false;
  ASSERT_EQ(reference->viewInstanceAt(0)->isInStepByTag(outOfStep), Kymo::eOk);
  EXPECT_TRUE(outOfStep);
  ASSERT_EQ(reference->updateFromDefinitionByTag(), Kymo::eOk);
  ASSERT_EQ(reference->viewInstanceAt(0)->attributeCount(), 1);
  EXPECT_EQ(reference->viewInstanceAt(0)->attributeAt(0)->tag(), "NEW");
  EXPECT_EQ(reference->updateFromDefinitionByTag(), Kymo::eNotApplicable) << "already in step";
}

// Runs one reference through native filing, undo, DXF and a data copy and puts the same checks on
// each result. A field added to the instance or the attribute has to go through all of these
// paths, and belongs in expectSame as well.
TEST_F(QorMvBlockTest, ReferencesFileTheirInstancesAndAttributes)
{
  addAttributeDefinition(blocks[0], "NUMBER", false, KyGePoint3d(2, 3, 0));
  const KyDbObjectId id = addReference(addDefinition("D", {{planRep, {{blocks[0], 1}}}}));
  KyDbOpenGuard<QorDbMvBlockRef> source(id, KyDbOpenMode::eForWrite);
  source->viewInstanceAt(0)->setOffset(KyGeVector3d(0, 0, 4));
  // Mirroring is set in y and left off in x, and the alignment point differs from the position, so
  // fields that are swapped on the way show up as well as fields that are lost.
  KyDbAttribute& written = *source->viewInstanceAt(0)->attributeAt(0)->attributeForWrite();
  written.setTextString("D-17");
  written.setHorizontalMode(KyDbText::kTextCenter);
  written.setVerticalMode(KyDbText::kTextTop);
  written.setAlignmentPoint(KyGePoint3d(4, 3, 0));
  written.setOblique(0.1);
  written.setWidthFactor(0.8);
  written.mirrorInY(true);
  written.setThickness(2);
  written.setColorIndex(3);
  written.setFieldLength(5);
  // Takes the reference as const and reads it through the public accessors, so the same checks
  // serve objects filled by filing and by copying, none of which is in the database.
  const auto expectSame = [&](const QorDbMvBlockRef& read) {
    ASSERT_EQ(read.viewInstanceCount(), 1);
    const QorMvBlockViewInstance& instance = *read.viewInstanceAt(0);
    EXPECT_EQ(instance.blockId(), blocks[0]);
    EXPECT_TRUE(instance.offset().isEqualTo(KyGeVector3d(0, 0, 4)));
    ASSERT_EQ(instance.attributeCount(), 1);
    EXPECT_EQ(instance.attributeAt(0)->tag(), "NUMBER");
    EXPECT_EQ(instance.attributeAt(0)->prompt(), "NUMBER?");
    EXPECT_EQ(instance.attributeAt(0)->attribute()->textString(), "D-17");
    const KyDbAttribute& text = *instance.attributeAt(0)->attribute();
    EXPECT_TRUE(text.position().isEqualTo(KyGePoint3d(2, 3, 0)));
    EXPECT_EQ(text.horizontalMode(), KyDbText::kTextCenter);
    EXPECT_EQ(text.verticalMode(), KyDbText::kTextTop);
    EXPECT_TRUE(text.alignmentPoint().isEqualTo(KyGePoint3d(4, 3, 0)));
    EXPECT_DOUBLE_EQ(text.oblique(), 0.1);
    EXPECT_DOUBLE_EQ(text.widthFactor(), 0.8);
    EXPECT_EQ(text.isMirroredInX(), false);
    EXPECT_EQ(text.isMirroredInY(), true);
    EXPECT_DOUBLE_EQ(text.thickness(), 2);
    EXPECT_EQ(text.colorIndex(), 3);
    EXPECT_EQ(text.fieldLength(), 5);
    EXPECT_TRUE(text.normal().isEqualTo(KyGeVector3d::kZAxis));
  };
  for (KyDb::FilerType type : {KyDb::kFileFiler, KyDb::kUndoFiler}) {
    SCOPED_TRACE(type);
    KyDbQdfMemoryFiler filer(type, &db);
    ASSERT_EQ(source->qdfOutFields(&filer), Kymo::eOk);
    filer.rewind();
    QorDbMvBlockRef read;
    ASSERT_EQ(read.qdfInFields(&filer), Kymo::eOk) << filer.errorMessage();
    EXPECT_EQ(filer.bytesRemaining(), 0u);
    expectSame(read);
  }
  // In DXF the data of a reference outside the drawing.
  KyDbDxfMemoryFiler filer(KyDb::kCopyFiler, &db);
  // Only the data object goes through DXF here, and the reading side must match: it is data() of
  // the second reference that reads, not the reference itself.
  ASSERT_EQ(source->data()->dxfOutFields(&filer), Kymo::eOk);
  filer.rewind();
  QorDbMvBlockRef read;
  ASSERT_EQ(read.data()->dxfInFields(&filer), Kymo::eOk) << filer.errorMessage();
  EXPECT_TRUE(filer.atEOF());
  expectSame(read);
  // A copy of the data: every instance and attribute field goes along.
  QorDbMvBlockRef copy;
  ASSERT_EQ(copy.data()->copyFrom(source->data()), Kymo::eOk);
  expectSame(copy);
  // The pointers must differ. If both references shared one attribute, editing the text in one
  // would change the other.
  EXPECT_NE(copy.viewInstanceAt(0)->attributeAt(0)->attribute(),
            source->viewInstanceAt(0)->attributeAt(0)->attribute())
      << "the copy owns attributes of its own";
  EXPECT_TRUE(copy.viewInstanceAt(0)->attributeAt(0)->isModified()) << "its text is laid out anew";
}

// The location and, by the drawing's attribute mode, the attributes of the
// blocks in view are grips; grip 0 moves the reference alone.
TEST_F(QorMvBlockTest, AttributeGripsFollowTheAttributeModeAndTheView)
{
  addAttributeDefinition(blocks[0], "SHOWN", false, KyGePoint3d(1, 0, 0));
  // Made invisible on the definition before the reference is created, so the attribute in the view
  // instance takes that state over from the start.
  const KyDbObjectId hidden =
      addAttributeDefinition(blocks[0], "HIDDEN", false, KyGePoint3d(2, 0, 0));
  KyDbOpenGuard<KyDbAttributeDefinition>(hidden, KyDbOpenMode::eForWrite)->setInvisible(true);
  addAttributeDefinition(blocks[1], "NOGRIP", false, KyGePoint3d(3, 0, 0));
  addAttributeDefinition(blocks[2], "FRONT", false, KyGePoint3d(4, 0, 0));
  auto noGrips = view(blocks[1], 1);
  noGrips->setNoAttributeGrips(true);
  // Built by hand because addDefinition has no way to pass the grip switch. The lambda returns an
  // id, so its checks are EXPECTs.
  const KyDbObjectId definition = [&] {
    auto made = std::make_unique<QorDbMvBlockDef>();
    auto part = std::make_unique<QorMvBlockDispRepDef>();
    part->setDispRepId(planRep);
    part->appendViewDefinition(view(blocks[0], 1));
    part->appendViewDefinition(std::move(noGrips));
    part->appendViewDefinition(view(blocks[2], bitOf(kQorMvViewFront)));
    made->data()->appendDispRepDef(std::move(part));
    QorDictMvBlockDef definitions(&db);
    EXPECT_TRUE(definitions.isValid());
    KyDbObjectId id;
    EXPECT_EQ(definitions.setAt("D", std::move(made), &id), Kymo::eOk);
    return id;
  }();
  // The shift of 10 makes grips easy to tell apart: each lies at 10 plus the x of its attribute,
  // and the location itself at 10.
  KyGeMatrix3d moved;
  moved.setToTranslation(KyGeVector3d(10, 0, 0));
  const KyDbObjectId id = addReference(definition, moved);
  KyDbOpenGuard<QorDbDispRep> rep(planRep, KyDbOpenMode::eForRead);
  const auto grips = [&] {
    KyDbOpenGuard<QorDbMvBlockRef> reference(id, KyDbOpenMode::eForRead);
    std::vector<KyGePoint3d> points;
    std::vector<int> modes, geometry;
    rep->getGripPoints(reference.get(), points, modes, geometry);
    std::vector<double> xs;
    for (const KyGePoint3d& p : points)
      xs.push_back(p.x);
    return xs;
  };
  // Mode 0 gives the location alone, mode 1 adds the visible attribute at 11, and mode 2 also the
  // invisible one at 12. Neither 13 nor 14 may appear in any mode: one view has its attribute
  // grips switched off, the other is shown from the front only.
  for (const auto& [mode, expected] : std::vector<std::pair<int, std::vector<double>>>{
           {0, {10}}, {1, {10, 11}}, {2, {10, 11, 12}}}) {
    SCOPED_TRACE(mode);
    ASSERT_EQ(db.setAttmode(mode), Kymo::eOk);
    EXPECT_EQ(grips(), expected);
  }
  {
    KyDbOpenGuard<QorDbMvBlockRef> reference(id, KyDbOpenMode::eForWrite);
    EXPECT_EQ(rep->moveGripPointsAt(reference.get(), {1}, KyGeVector3d()), Kymo::eZeroLength);
    // Grip numbers are positions in the list that getGripPoints returns. The loop above left the
    // mode at 2, so index 2 is the hidden attribute; in mode 1 there would be no such grip.
    ASSERT_EQ(rep->moveGripPointsAt(reference.get(), {2}, KyGeVector3d(0, 5, 0)), Kymo::eOk);
  }
  EXPECT_EQ(grips(), (std::vector<double>{10, 11, 12})) << "the hidden one moved in y only";
  {
    KyDbOpenGuard<QorDbMvBlockRef> reference(id, KyDbOpenMode::eForRead);
    // The position is kept in the block's coordinates: the drag of 5 in y is added to (2, 0, 0),
    // and the reference's shift of 10 does not enter.
    EXPECT_TRUE(reference->viewInstanceAt(0)->attributeAt(1)->attribute()->position().isEqualTo(
        KyGePoint3d(2, 5, 0)));
  }
  {
    KyDbOpenGuard<QorDbMvBlockRef> reference(id, KyDbOpenMode::eForWrite);
    // With grip 0 in the list the reference takes the move and the attribute grip is ignored.
    // Applying both would carry the hidden attribute twice, to 14 instead of 13.
    ASSERT_EQ(rep->moveGripPointsAt(reference.get(), {2, 0}, KyGeVector3d(1, 0, 0)), Kymo::eOk);
  }
  EXPECT_EQ(grips(), (std::vector<double>{11, 12, 13})) << "the reference moved, nothing else";
  KyDbOpenGuard<QorDbMvBlockRef> reference(id, KyDbOpenMode::eForRead);
  EXPECT_TRUE(reference->viewInstanceAt(0)->attributeAt(1)->attribute()->position().isEqualTo(
      KyGePoint3d(2, 5, 0)));
}

// Blocks, attribute grips and snaps take the view instance's offset in the
// reference's axes and then its unequal scale factors; a grip's drag is
// taken back into the block through both.
TEST_F(QorMvBlockTest, AScaledReferenceSizesBlocksGripsAndSnapsAfterTheOffset)
{
  addAttributeDefinition(blocks[0], "TAG", false, KyGePoint3d(1, 1, 0));
  append(blocks[1], std::make_unique<KyDbPoint>(KyGePoint3d(1, 2, 0)));
  const KyDbObjectId definition = addDefinition("D", {{planRep, {{blocks[0], 1}, {blocks[1], 1}}}});
  KyGeMatrix3d moved;
  moved.setToTranslation(KyGeVector3d(10, 0, 0));
  const KyDbObjectId id = addReference(definition, moved);
  {
    KyDbOpenGuard<QorDbMvBlockRef> reference(id, KyDbOpenMode::eForWrite);
    ASSERT_EQ(reference->setScale(KyGeScale3d(2, 3, 1)), Kymo::eOk);
    ASSERT_NE(reference->findViewInstance(blocks[0]), nullptr);
    // The offset is not multiplied by the scale. The attribute at x 1 is scaled to 2, moved by 5
    // and then by the reference's 10, which gives 17; scaling the offset as well would give 22.
    ASSERT_EQ(reference->findViewInstance(blocks[0])->setOffset(KyGeVector3d(5, 0, 0)), Kymo::eOk);
  }
  // The x factor of 2 doubles the lines of length 1 and 2. The offset moves the first block
  // without changing its length.
  EXPECT_EQ(drawnLengths(id, planRep, {0, 0, 1}), (std::vector<double>{2, 4}));
  KyDbOpenGuard<QorDbDispRep> rep(planRep, KyDbOpenMode::eForRead);
  const auto grips = [&] {
    KyDbOpenGuard<QorDbMvBlockRef> reference(id, KyDbOpenMode::eForRead);
    std::vector<KyGePoint3d> points;
    std::vector<int> modes, geometry;
    rep->getGripPoints(reference.get(), points, modes, geometry);
    return points;
  };
  ASSERT_EQ(db.setAttmode(1), Kymo::eOk);
  std::vector<KyGePoint3d> points = grips();
  ASSERT_EQ(points.size(), 2u);
  EXPECT_TRUE(points[0].isEqualTo(KyGePoint3d(10, 0, 0)));
  EXPECT_TRUE(points[1].isEqualTo(KyGePoint3d(17, 3, 0)));
  {
    KyDbOpenGuard<QorDbMvBlockRef> reference(id, KyDbOpenMode::eForWrite);
    // The drag comes in world units and is divided by the scale before it is stored: (2, 3) over
    // factors 2 and 3 is (1, 1), which takes the attribute from (1, 1) to (2, 2). Its grip then
    // lies at 10 + 5 + 4 = 19 and 2 * 3 = 6, exactly where it was dragged.
    ASSERT_EQ(rep->moveGripPointsAt(reference.get(), {1}, KyGeVector3d(2, 3, 0)), Kymo::eOk);
    EXPECT_TRUE(reference->viewInstanceAt(0)->attributeAt(0)->attribute()->position().isEqualTo(
        KyGePoint3d(2, 2, 0)));
  }
  points = grips();
  ASSERT_EQ(points.size(), 2u);
  EXPECT_TRUE(points[1].isEqualTo(KyGePoint3d(19, 6, 0)));
  KyDbOpenGuard<QorDbMvBlockRef> reference(id, KyDbOpenMode::eForRead);
  std::vector<KyGePoint3d> snaps;
  std::vector<int> geometry;
  ASSERT_EQ(rep->getOsnapPoints(reference.get(), 4, 0, KyGePoint3d(), KyGePoint3d(), KyGeMatrix3d(),
                                snaps, geometry),
            Kymo::eOk);
  ASSERT_EQ(snaps.size(), 1u);
  // The point belongs to blocks[1], whose instance has no offset: 10 + 1 * 2 = 12 and 2 * 3 = 6.
  // Offsets are kept per block, so the 5 of the first instance must not leak into this one.
  EXPECT_TRUE(snaps[0].isEqualTo(KyGePoint3d(12, 6, 0)));
}

// Node snaps find the points of the blocks shown where they are drawn;
// other snap modes and the blocks of other views give none.
TEST_F(QorMvBlockTest, NodeSnapsGiveThePointsOfTheBlocksShown)
{
  append(blocks[0], std::make_unique<KyDbPoint>(KyGePoint3d(1, 2, 0)));
  append(blocks[2], std::make_unique<KyDbPoint>(KyGePoint3d(5, 5, 0)));
  const KyDbObjectId definition =
      addDefinition("D", {{planRep, {{blocks[0], 1}, {blocks[2], bitOf(kQorMvViewFront)}}}});
  KyGeMatrix3d moved;
  moved.setToTranslation(KyGeVector3d(10, 0, 0));
  const KyDbObjectId id = addReference(definition, moved);
  KyDbOpenGuard<QorDbDispRep> rep(planRep, KyDbOpenMode::eForRead);
  KyDbOpenGuard<QorDbMvBlockRef> reference(id, KyDbOpenMode::eForRead);
  // The point (1, 2) of the block in view appears at (11, 2). A mode that finds nothing still
  // answers eOk with an empty list, so callers have to look at the list and not at the status. The
  // point of the front block would show as (15, 5) if views were ignored.
  for (const auto& [mode, expected] : std::vector<std::pair<int, std::vector<KyGePoint3d>>>{
           {1, {}}, {4, {KyGePoint3d(11, 2, 0)}}}) {
    SCOPED_TRACE(mode);
    std::vector<KyGePoint3d> points;
    std::vector<int> geometry;
    EXPECT_EQ(rep->getOsnapPoints(reference.get(), mode, 0, KyGePoint3d(), KyGePoint3d(),
                                  KyGeMatrix3d(), points, geometry),
              Kymo::eOk);
    EXPECT_EQ(points, expected);
  }
}

// A text with a line break shows as a multiline text built at the next
// draw; a break at the very end makes none, and one taken out again goes
// at the next draw after the reference closed.
TEST_F(QorMvBlockTest, AttributeTextsWithLineBreaksShowAsMultilineTexts)
{
  addAttributeDefinition(blocks[0], "NOTE", false);
  const KyDbObjectId id = addReference(addDefinition("D", {{planRep, {{blocks[0], 1}}}}));
  const auto setText = [&](const std::string& text) {
    KyDbOpenGuard<QorDbMvBlockRef> reference(id, KyDbOpenMode::eForWrite);
    // The new text is set on an attribute the reference holds, so the reference itself is told of
    // the change here. Its close then makes the next draw look at the text again.
    reference->assertWriteEnabled();
    reference->viewInstanceAt(0)->attributeAt(0)->attributeForWrite()->setTextString(text);
  };
  // Draws first, because the multiline text is built by the draw and not when the string is set.
  // Without the draw this would read the result of the previous text.
  const auto mtextAfterDraw = [&]() -> std::string {
    drawnLengths(id, planRep, KyGeVector3d(0, 0, 1));
    KyDbOpenGuard<QorDbMvBlockRef> reference(id, KyDbOpenMode::eForRead);
    const KyDbMText* mtext = reference->viewInstanceAt(0)->attributeAt(0)->mtext();
    return mtext ? mtext->contents() : "none";
  };
  // The break becomes the paragraph mark \P, and the \mt at the end of the string is taken off and
  // not shown as text.
  setText("first\r\nsecond\\mt");
  EXPECT_EQ(mtextAfterDraw(), "first\\Psecond");
  // After the first break there is nothing but a blank and another break, so no second line exists
  // to show. The multiline text built for the previous string has to go too.
  setText("first line\r\n \r\n");
  EXPECT_EQ(mtextAfterDraw(), "none");
  setText("a\r\nb");
  EXPECT_EQ(mtextAfterDraw(), "a\\Pb");
  { // changed without a close of the reference: the next draw keeps what it built
    // The reference is open for read and the text is changed behind its back, so no close reports
    // a change. The draw therefore keeps the earlier multiline text, although "plain" has no
    // break.
    KyDbOpenGuard<QorDbMvBlockRef> reference(id, KyDbOpenMode::eForRead);
    const_cast<KyDbAttribute*>(reference->viewInstanceAt(0)->attributeAt(0)->attribute())
        ->setTextString("plain");
  }
  EXPECT_EQ(mtextAfterDraw(), "a\\Pb");
}

// The multiline text hangs from its top edge, so the point of the single-line text must be lifted
// by the part of the height that lies above it. Left-aligned text on the baseline starts from the
// position, the other cases from the alignment point.
TEST_F(QorMvBlockTest, MultilineTextsArePlacedByTheAttributesAlignment)
{
  struct Case {
    const char* name;
    KyDbText::HorzMode horizontal;
    KyDbText::VertMode vertical;
    double rotation;
    KyDbMText::AttachmentPoint attachment;
    KyGePoint3d location;
  };
  // Position (1, 0), alignment point (5, 0), height 2.
  for (const Case& c :
       {Case{"left", KyDbText::kTextLeft, KyDbText::kTextBase, 0, KyDbMText::kTopLeft, {1, 2, 0}},
        Case{"center on the bottom",
             KyDbText::kTextCenter,
             KyDbText::kTextBottom,
             0,
             KyDbMText::kTopCenter,
             {5, 3, 0}},
        Case{"right at the top",
             KyDbText::kTextRight,
             KyDbText::kTextTop,
             0,
             KyDbMText::kTopRight,
             {5, 0, 0}},
        Case{
            "middle", KyDbText::kTextMid, KyDbText::kTextBase, 0, KyDbMText::kTopCenter, {5, 1, 0}},
        Case{"left, turned a quarter",
             KyDbText::kTextLeft,
             KyDbText::kTextBase,
             M_PI / 2,
             KyDbMText::kTopLeft,
             {-1, 0, 0}}}) {
    SCOPED_TRACE(c.name);
    auto attribute = std::make_unique<KyDbAttribute>();
    attribute->setPosition(KyGePoint3d(1, 0, 0));
    attribute->setAlignmentPoint(KyGePoint3d(5, 0, 0));
    attribute->setHeight(2);
    attribute->setHorizontalMode(c.horizontal);
    attribute->setVerticalMode(c.vertical);
    attribute->setRotation(c.rotation);
    attribute->setTextString("a\r\nb");
    QorMvBlockAttribute held("", std::move(attribute));
    // Called directly, without a draw, as the attribute here belongs to no reference. With height
    // 2 the point goes up by 2 from the baseline, by 3 from the bottom, by 1 from the middle and
    // by 0 from the top. Turned a quarter, up is the negative x direction, so (1, 0) becomes (-1,
    // 0).
    held.updateMText();
    ASSERT_NE(held.mtext(), nullptr);
    EXPECT_EQ(held.mtext()->attachment(), c.attachment);
    EXPECT_TRUE(held.mtext()->location().isEqualTo(c.location))
        << held.mtext()->location().x << "," << held.mtext()->location().y;
    EXPECT_DOUBLE_EQ(held.mtext()->textHeight(), 2);
  }
  auto standing = std::make_unique<KyDbAttribute>();
  standing->setNormal(KyGeVector3d(0, 1, 0));
  standing->setTextString("a\r\nb");
  QorMvBlockAttribute held("", std::move(standing));
  held.updateMText();
  EXPECT_TRUE(held.mtext()->normal().isEqualTo(KyGeVector3d(0, 1, 0))) << "in the text's plane";
}

// A reference mirrored turns its attributes so that they read right; a
// second mirroring puts the flags back.
TEST_F(QorMvBlockTest, MirroringTurnsTheAttributesTextsBack)
{
  addAttributeDefinition(blocks[0], "NOTE", false, KyGePoint3d(1, 0, 0));
  const KyDbObjectId id = addReference(addDefinition("D", {{planRep, {{blocks[0], 1}}}}));
  KyGeMatrix3d mirrored;
  mirrored.setToMirroring(KyGePlane(KyGePoint3d::kOrigin, KyGeVector3d::kXAxis));
  // All calls act on the same reference, so each result depends on the placement before it. The
  // flag turns when the handedness changes between the old and the new placement, not whenever the
  // new one is mirrored.
  const auto mirrorFlag = [&](const KyGeMatrix3d& ecs) {
    KyDbOpenGuard<QorDbMvBlockRef> reference(id, KyDbOpenMode::eForWrite);
    EXPECT_EQ(reference->setEcs(ecs), Kymo::eOk);
    return reference->viewInstanceAt(0)->attributeAt(0)->attribute()->isMirroredInX();
  };
  KyGeMatrix3d moved;
  moved.setToTranslation(KyGeVector3d(5, 0, 0));
  EXPECT_FALSE(mirrorFlag(moved)) << "a move mirrors nothing";
  EXPECT_TRUE(mirrorFlag(mirrored));
  EXPECT_TRUE(mirrorFlag(moved * mirrored)) << "still mirrored: nothing more to turn";
  EXPECT_FALSE(mirrorFlag(moved));
}

// Audit reports a view definition whose block is gone; fixing drops it.
TEST_F(QorMvBlockTest, AuditDropsViewDefinitionsWhoseBlockIsGone)
{
  const KyDbObjectId id = addDefinition("D", {{planRep, {{blocks[0], 1}, {blocks[1], 2}}}});
  ASSERT_EQ(KyDbOpenGuard<KyDbObject>(blocks[1], KyDbOpenMode::eForWrite)->erase(), Kymo::eOk);
  // The pass without fixing must come first: it reports the error and leaves both views in place,
  // so the second pass finds the same error again and can remove it.
  for (const bool fix : {false, true}) {
    SCOPED_TRACE(fix);
    KyDbAuditInfo audit(fix);
    KyDbOpenGuard<QorDbMvBlockDef> definition(id, KyDbOpenMode::eForWrite);
    definition->audit(&audit);
    EXPECT_EQ(audit.numErrors(), 1);
    EXPECT_EQ(audit.numFixes(), fix ? 1 : 0);
    EXPECT_EQ(definition->findDispRepDef(planRep)->viewDefinitionCount(), fix ? 1 : 2);
  }
}

// An index equal to the number of parts appends, so 0 is valid on an empty list and 1 is not.
// Reading outside the list gives a null pointer instead of an error, which callers have to check.
TEST_F(QorMvBlockTest, PartsAreInsertedOnlyWithinTheList)
{
  QorImpMvBlockDef definition;
  EXPECT_EQ(definition.insertDispRepDefAt(1, std::make_unique<QorMvBlockDispRepDef>()),
            Kymo::eInvalidInput);
  EXPECT_EQ(definition.insertDispRepDefAt(-1, std::make_unique<QorMvBlockDispRepDef>()),
            Kymo::eInvalidInput);
  ASSERT_EQ(definition.insertDispRepDefAt(0, std::make_unique<QorMvBlockDispRepDef>()), Kymo::eOk);
  EXPECT_EQ(definition.dispRepDefCount(), 1);
  EXPECT_EQ(definition.dispRepDefAt(1), nullptr);
  EXPECT_EQ(definition.dispRepDefAt(-1), nullptr);
}

// A view instance whose attribute array is damaged in DXF is refused.
TEST_F(QorMvBlockTest, AViewInstanceWithADamagedAttributeArrayIsRefused)
{
  QorMvBlockViewInstance written;
  KyDbDxfMemoryFiler filer(KyDb::kCopyFiler, &db);
  // A valid beginning is written first, base fields and version, so that reading gets as far as
  // the attribute group. There a plain string stands where the array should start, and the reader
  // must report it and not go on with an empty list.
  written.QorImpObj::dxfOutFields(&filer);
  qorDxfOutVersion(&filer, "QorMvBlockViewInstance", QorMvBlockViewInstance::kCurrentVersion);
  filer.writeString(102, "{QOR_ATTRIBUTES");
  filer.writeString(1, "not an array");
  filer.rewind();
  QorMvBlockViewInstance read;
  EXPECT_NE(read.dxfInFields(&filer), Kymo::eOk);
}

// Audit reports a reference without a multi-view block definition; fixing
// gives it the standard one.
TEST_F(QorMvBlockTest, AuditGivesAReferenceWithoutDefinitionTheStandardOne)
{
  const KyDbObjectId id = addReference(addDefinition("D", {{planRep, {{blocks[0], 1}}}}));
  {
    KyDbOpenGuard<QorDbMvBlockRef> reference(id, KyDbOpenMode::eForWrite);
    // The id of a layer is accepted here, so a reference can end up with a definition of the wrong
    // kind. Its view instances stay as they were, which the pass without fixing relies on.
    ASSERT_EQ(reference->setDefinitionId(db.layerZero()), Kymo::eOk);
  }
  for (const bool fix : {false, true}) {
    SCOPED_TRACE(fix);
    KyDbAuditInfo audit(fix);
    KyDbOpenGuard<QorDbMvBlockRef> reference(id, KyDbOpenMode::eForWrite);
    reference->audit(&audit);
    KyDbObjectId definition;
    reference->definitionId(definition);
    // The standard definition is asked for only when fixing, because asking creates it. The pass
    // that only reports thus runs in a drawing that has none yet.
    EXPECT_EQ(definition, fix ? QorDictMvBlockDef::getStandardDefId(&db) : db.layerZero());
    EXPECT_EQ(audit.numErrors(), 1);
    EXPECT_EQ(audit.numFixes(), fix ? 1 : 0);
    ASSERT_EQ(reference->viewInstanceCount(), 1);
    EXPECT_EQ(reference->viewInstanceAt(0)->blockId() == blocks[0], !fix)
        << "the standard definition brings the unit square's instance";
  }
}

// A reference whose definition cannot be opened still shows where it is: the
// rectangle of its size about its location beside the placeholder's marker.
TEST_F(QorMvBlockTest, AReferenceWithoutItsDefinitionDrawsItsPlaceholder)
{
  const KyDbObjectId id = addReference(addDefinition("D", {{planRep, {{blocks[0], 1}}}}));
  {
    KyDbOpenGuard<QorDbMvBlockRef> reference(id, KyDbOpenMode::eForWrite);
    ASSERT_EQ(reference->setDefinitionId(db.layerZero()), Kymo::eOk);
    ASSERT_EQ(reference->setScale(KyGeScale3d(4, 2, 1)), Kymo::eOk);
  }
  KyDbOpenGuard<QorDbMvBlockRef> reference(id, KyDbOpenMode::eForRead);
  KyDbOpenGuard<QorDbDispRep> rep(planRep, KyDbOpenMode::eForRead);
  QorLineRecorder stream(&db);
  stream.pushObject(reference.get());
  // The answer is 1 although the definition cannot be opened, so the reference counts as drawn and
  // stays visible to the user.
  EXPECT_EQ(rep->draw(&stream), 1);
  stream.popObject();
  // The scale factors 4 and 2 are the sides of the rectangle about the origin, so its corners lie
  // at plus or minus 2 and 1. They are searched among all line ends, since the marker's lines are
  // recorded too and the order does not matter.
  for (const KyGePoint3d& corner :
       {KyGePoint3d(2, -1, 0), KyGePoint3d(2, 1, 0), KyGePoint3d(-2, 1, 0), KyGePoint3d(-2, -1, 0)})
    EXPECT_TRUE(
        std::ranges::any_of(stream.ends, [&](const auto& p) { return p.isEqualTo(corner); }))
        << corner.x << ", " << corner.y;
}

// The body of a reference is the solid of its definition's body block where
// the reference puts it, scale included; without a body block it is what
// the reference draws, and lines make no solid.
TEST_F(QorMvBlockTest, TheBodyBlockGivesEveryReferenceItsSolid)
{
  const KyDbObjectId definition = addDefinition("D", {{modelRep, {{blocks[0], bitOf(6)}}}});
  KyGeMatrix3d at;
  at.setToTranslation(KyGeVector3d(10, 0, 0));
  const KyDbObjectId id = addReference(definition, at);
  {
    KyDbOpenGuard<QorDbMvBlockRef> reference(id, KyDbOpenMode::eForWrite);
    ASSERT_EQ(reference->setScale(KyGeScale3d(2, 1, 1)), Kymo::eOk);
  }
  // Opens the reference anew for each question, so every body is computed from the definition as
  // it is at that moment. The expected status is passed in because a null body can come with eOk
  // as well as with an error.
  const auto bodyOf = [&](Kymo::ErrorStatus expected = Kymo::eOk) {
    KyDbOpenGuard<QorDbMvBlockRef> reference(id, KyDbOpenMode::eForRead);
    Formix::Body body;
    EXPECT_EQ(reference->getBody(body), expected);
    return body;
  };
  EXPECT_TRUE(bodyOf().isNull()) << "the blocks' lines are no solid";

  const KyDbObjectId solid = addBlock("SOLID", 1);
  // The box measures 1 by 3 by 4, a volume of 12. The reference's x factor of 2 doubles it to 24
  // and makes the body 2 wide.
  std::unique_ptr<QorDbMassElem> box = QorDbMassElem::create(kQorMassElemBox);
  box->setWidth(1);
  box->setDepth(3);
  box->setHeight(4);
  append(solid, std::move(box));
  {
    KyDbOpenGuard<QorDbMvBlockDef> changed(definition, KyDbOpenMode::eForWrite);
    ASSERT_EQ(changed->setBodyBlockId(solid), Kymo::eOk);
    EXPECT_EQ(changed->bodyBlockId(), solid);
  }
  const Formix::Body body = bodyOf();
  ASSERT_FALSE(body.isNull());
  EXPECT_NEAR(body.volume(), 24, 1e-9) << "twice as wide as the block's box";
  const Formix::Interval3d box3 = body.interval();
  EXPECT_NEAR(box3.upper.x - box3.lower.x, 2, 1e-9);
  // The bound is the location 10 less the full width of 2, so it holds however the box lies about
  // its own origin, but fails for a body left at the block's origin.
  EXPECT_GE(box3.lower.x, 8 - 1e-9) << "placed at the reference";

  ASSERT_EQ(KyDbOpenGuard<KyDbObject>(solid, KyDbOpenMode::eForWrite)->erase(), Kymo::eOk);
  // An erased body block is an error and does not fall back to the blocks drawn; that way is open
  // only while no body block is set.
  EXPECT_TRUE(bodyOf(Kymo::eWasErased).isNull());
  {
    KyDbOpenGuard<QorDbMvBlockRef> reference(id, KyDbOpenMode::eForWrite);
    ASSERT_EQ(reference->setDefinitionId(db.layerZero()), Kymo::eOk);
  }
  // With a layer in place of the definition there is nothing to take a body from, and the status
  // differs from that of an erased body block.
  bodyOf(Kymo::eInvalidInput);
}

// A change of drawing units takes the attributes along with their blocks;
// a transformation leaves them to the reference's own frame.
TEST_F(QorMvBlockTest, AUnitChangeScalesTheAttributes)
{
  const KyDbObjectId id = addReference(addDefinition("D", {{planRep, {{blocks[0], 1}}}}));
  {
    KyDbOpenGuard<QorDbMvBlockRef> reference(id, KyDbOpenMode::eForRead);
    EXPECT_FALSE(reference->hasAttributes());
  }
  addAttributeDefinition(blocks[0], "NUMBER", false, KyGePoint3d(2, 3, 0));
  KyDbOpenGuard<QorDbMvBlockRef> reference(id, KyDbOpenMode::eForWrite);
  // The reference was made before the block had an attribute definition, so it has to be updated
  // before there is anything to scale.
  ASSERT_EQ(reference->updateFromDefinitionByTag(), Kymo::eOk);
  EXPECT_TRUE(reference->hasAttributes());
  // The reference is held across both calls of scaleBy, so the attribute must be changed in place
  // and not replaced by a new object.
  const KyDbAttribute& attribute = *reference->viewInstanceAt(0)->attributeAt(0)->attribute();
  const double height = attribute.height();
  // A scaling by matrix acts on the reference's frame, and the stored position stays (2, 3).
  // Scaling the attribute too would apply the factor twice when it is drawn.
  ASSERT_EQ(reference->scaleBy(QorScaleInfo(KyGeMatrix3d::scaling(2))), Kymo::eOk);
  EXPECT_TRUE(attribute.position().isEqualTo(KyGePoint3d(2, 3, 0)));
  ASSERT_EQ(reference->scaleBy(QorScaleInfo(QorUnitCode::kFoot, QorUnitCode::kInch, &db)),
            Kymo::eOk);
  // From feet to inches the factor is 12, so (2, 3) becomes (24, 36) and the text height grows
  // with it. The block's contents are stored in drawing units, so here the attribute must change
  // itself.
  EXPECT_TRUE(attribute.position().isEqualTo(KyGePoint3d(24, 36, 0)));
  EXPECT_DOUBLE_EQ(attribute.height(), 12 * height);
}

// After a block changed, the definition brings the view instances of that
// block in step in every reference, keeping the values of kept tags.
TEST_F(QorMvBlockTest, UpdatingReferencesAfterABlockChangeSyncsItsAttributes)
{
  addAttributeDefinition(blocks[0], "NUMBER", false);
  const KyDbObjectId definition = addDefinition("D", {{planRep, {{blocks[0], 1}, {blocks[1], 2}}}});
  const KyDbObjectId first = addReference(definition), second = addReference(definition);
  {
    KyDbOpenGuard<QorDbMvBlockRef> reference(first, KyDbOpenMode::eForWrite);
    reference->findViewInstance(blocks[0])->attributeAt(0)->attributeForWrite()->setTextString(
        "D-17");
  }
  // Both blocks gain an attribute after the references exist, but only blocks[0] is named in the
  // update. The missing FIRE shows that the update does not spread to the other instances.
  addAttributeDefinition(blocks[0], "ROOM", false);
  addAttributeDefinition(blocks[1], "FIRE", false);
  {
    KyDbOpenGuard<QorDbMvBlockDef> changed(definition, KyDbOpenMode::eForRead);
    ASSERT_EQ(changed->updateReferences(blocks[0]), Kymo::eOk);
  }
  for (const KyDbObjectId id : {first, second}) {
    KyDbOpenGuard<QorDbMvBlockRef> reference(id, KyDbOpenMode::eForRead);
    const QorMvBlockViewInstance& synced = *reference->findViewInstance(blocks[0]);
    ASSERT_EQ(synced.attributeCount(), 2);
    // Each reference keeps its own value: the edited one still reads "D-17" and the other the
    // definition's text.
    EXPECT_EQ(synced.attributeAt(0)->attribute()->textString(), id == first ? "D-17" : "default");
    EXPECT_EQ(synced.attributeAt(1)->tag(), "ROOM");
    EXPECT_EQ(reference->findViewInstance(blocks[1])->attributeCount(), 0)
        << "only the block named is synced";
  }
}

// The full update also gives kept attributes their definition's prompt and
// properties, keeping their values; text style, slant, mirroring and width
// follow only when asked.
TEST_F(QorMvBlockTest, AFullUpdateTakesTheDefinitionsPropertiesAndKeepsTheValue)
{
  const KyDbObjectId tagId = addAttributeDefinition(blocks[0], "NUMBER", false);
  const KyDbObjectId id = addReference(addDefinition("D", {{planRep, {{blocks[0], 1}}}}));
  {
    KyDbOpenGuard<QorDbMvBlockRef> reference(id, KyDbOpenMode::eForWrite);
    reference->viewInstanceAt(0)->attributeAt(0)->attributeForWrite()->setTextString("D-17");
  }
  {
    KyDbOpenGuard<KyDbAttributeDefinition> tag(tagId, KyDbOpenMode::eForWrite);
    tag->setPosition(KyGePoint3d(5, 5, 0));
    tag->setHeight(2.5);
    tag->setPrompt("Door number");
    tag->setOblique(0.2);
  }
  KyDbOpenGuard<QorDbMvBlockRef> reference(id, KyDbOpenMode::eForWrite);
  const QorMvBlockViewInstance& instance = *reference->viewInstanceAt(0);
  // The comparison by tag looks at the tags alone, so moved, resized and newly prompted
  // definitions go unnoticed. It takes isInStep and the full update to see them.
  EXPECT_EQ(reference->updateFromDefinitionByTag(), Kymo::eNotApplicable) << "the tags agree";
  bool outOfStep = false;
  ASSERT_EQ(instance.isInStep(outOfStep, false), Kymo::eOk);
  EXPECT_TRUE(outOfStep);
  ASSERT_EQ(reference->updateFromDefinition(false), Kymo::eOk);
  // Taken once and read again after the later updates, so a full update has to change a kept
  // attribute in place.
  const QorMvBlockAttribute& attribute = *instance.attributeAt(0);
  EXPECT_EQ(attribute.prompt(), "Door number");
  EXPECT_TRUE(attribute.attribute()->position().isEqualTo(KyGePoint3d(5, 5, 0)));
  EXPECT_DOUBLE_EQ(attribute.attribute()->height(), 2.5);
  EXPECT_EQ(attribute.attribute()->textString(), "D-17");
  EXPECT_EQ(attribute.attribute()->oblique(), 0.0) << "the slant only with the text style";
  // The slant still differs from the definition at this point, yet nothing is reported: properties
  // that are not asked for must be left out of the comparison too, or the update would claim work
  // each time it runs.
  EXPECT_EQ(reference->updateFromDefinition(false), Kymo::eNotApplicable);
  ASSERT_EQ(reference->updateFromDefinition(true), Kymo::eOk);
  EXPECT_DOUBLE_EQ(attribute.attribute()->oblique(), 0.2);
  EXPECT_EQ(attribute.attribute()->textString(), "D-17");
  EXPECT_EQ(reference->updateFromDefinition(true), Kymo::eNotApplicable);
}

// A reference copied within the drawing, and into another drawing with its
// definition and blocks, keeps its instances and the values of its attributes.
TEST_F(QorMvBlockTest, CopiesKeepTheAttributeValues)
{
  addAttributeDefinition(blocks[0], "NUMBER", false);
  addAttributeDefinition(blocks[1], "ROOM", false);
  const KyDbObjectId id =
      addReference(addDefinition("D", {{planRep, {{blocks[0], 1}, {blocks[1], 2}}}}));
  {
    KyDbOpenGuard<QorDbMvBlockRef> reference(id, KyDbOpenMode::eForWrite);
    reference->viewInstanceAt(0)->attributeAt(0)->attributeForWrite()->setTextString("D-17");
    reference->viewInstanceAt(1)->attributeAt(0)->attributeForWrite()->setTextString("R-2");
  }
  const auto expectValues = [](KyDbObjectId copy) {
    KyDbOpenGuard<QorDbMvBlockRef> reference(copy, KyDbOpenMode::eForRead);
    ASSERT_TRUE(reference);
    ASSERT_EQ(reference->viewInstanceCount(), 2);
    EXPECT_EQ(reference->viewInstanceAt(0)->attributeAt(0)->attribute()->textString(), "D-17");
    EXPECT_EQ(reference->viewInstanceAt(1)->attributeAt(0)->attribute()->textString(), "R-2");
    // The instance's block has to lie in the same drawing as the copy. An id left untranslated
    // would still name the block of the source drawing.
    EXPECT_EQ(reference->viewInstanceAt(0)->blockId().database(), reference->database());
  };
  {
    KyDbIdMapping map;
    ASSERT_EQ(db.deepCloneObjects({id}, db.modelSpaceId(), map), Kymo::eOk);
    // The pair is filled with the source id as the key, and compute looks up what it was copied
    // to. The clone is then found in value().
    KyDbIdPair pair(id, KyDbObjectId(), false);
    ASSERT_TRUE(map.compute(pair));
    expectValues(pair.value());
  }
  KyDbDatabase other{true};
  KyDbIdMapping map;
  ASSERT_EQ(other.wblockCloneObjects({id}, other.modelSpaceId(), map), Kymo::eOk);
  KyDbIdPair pair(id, KyDbObjectId(), false);
  ASSERT_TRUE(map.compute(pair));
  expectValues(pair.value());
  // A copy of the data takes each instance's block, offset, attributes and prompts.
  {
    KyDbOpenGuard<QorDbMvBlockRef> reference(id, KyDbOpenMode::eForWrite);
    // Offset and prompt are changed on the second instance, so that the copy below has to carry
    // fields of an instance other than the first.
    ASSERT_EQ(reference->viewInstanceAt(1)->setOffset(KyGeVector3d(0, 4, 0)), Kymo::eOk);
    ASSERT_EQ(reference->viewInstanceAt(1)->attributeAt(0)->setPrompt("Room?"), Kymo::eOk);
  }
  // The target starts with a different definition and a single instance for blocks[2]. Two
  // instances with the source's blocks and values can thus only come from copyFrom.
  const KyDbObjectId copied = addReference(addDefinition("E", {{planRep, {{blocks[2], 1}}}}));
  {
    KyDbOpenGuard<QorDbMvBlockRef> source(id, KyDbOpenMode::eForRead);
    KyDbOpenGuard<QorDbMvBlockRef> copy(copied, KyDbOpenMode::eForWrite);
    ASSERT_EQ(copy->data()->copyFrom(source->data()), Kymo::eOk);
    // One view instance is not the data of a reference, so it is refused. The checks that follow
    // also show that the refused call left the copied data alone.
    EXPECT_EQ(copy->data()->copyFrom(source->viewInstanceAt(0)), Kymo::eInvalidInput);
  }
  expectValues(copied);
  KyDbOpenGuard<QorDbMvBlockRef> copy(copied, KyDbOpenMode::eForRead);
  EXPECT_EQ(copy->viewInstanceAt(1)->blockId(), blocks[1]);
  EXPECT_TRUE(copy->viewInstanceAt(1)->offset().isEqualTo(KyGeVector3d(0, 4, 0)));
  EXPECT_EQ(copy->viewInstanceAt(1)->attributeAt(0)->prompt(), "Room?");
  EXPECT_EQ(copy->viewInstanceAt(1)->attributeAt(0)->tag(), "ROOM");
}

// A definition changed while a clone is under way is followed only when the
// clone ends, by then with every id translated.
TEST_F(QorMvBlockTest, ADefinitionChangedMidCloneIsFollowedWhenTheCloneEnds)
{
  const KyDbObjectId definition = addDefinition("D", {{planRep, {{blocks[0], 1}}}});
  const KyDbObjectId id = addReference(definition);
  KyDbIdMapping mapping(&db, KyDb::kDcCopy);
  // The events are fired by hand and nothing is cloned in between, which leaves the begin and end
  // notifications as the only thing that can hold the update back.
  kyrxEvent()->fireEvent([&](KyRxEventReactor& r) { r.beginDeepClone(&db, mapping); });
  {
    KyDbOpenGuard<QorDbMvBlockDef> changed(definition, KyDbOpenMode::eForWrite);
    // The definition is closed with its change while the clone is still under way. The reference
    // must remember it and not act on it, as ids may still name objects of the source at that
    // time.
    changed->findDispRepDef(planRep)->appendViewDefinition(view(blocks[1], 2));
  }
  EXPECT_EQ(instanceBlocks(id), (std::vector<KyDbObjectId>{blocks[0]})) << "not yet";
  // The end event triggers the update that was put off, so blocks[1] gets its instance without a
  // further change to the definition.
  kyrxEvent()->fireEvent([&](KyRxEventReactor& r) { r.endDeepClone(mapping); });
  EXPECT_EQ(instanceBlocks(id), (std::vector<KyDbObjectId>{blocks[0], blocks[1]}));
}

} // namespace
