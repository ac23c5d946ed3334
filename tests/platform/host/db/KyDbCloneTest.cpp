// KyDbCloneTest.cpp - cloning between drawings: insert under each duplicate
// policy, write-block to a new drawing, copies within a drawing, the clone
// events in order, id swaps and external references.
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "KyDbBlockReference.h"
#include "KyDbDatabase.h"
#include "KyDbDictionary.h"
#include "KyDbIdMapping.h"
#include "KyDbLayout.h"
#include "KyDbLine.h"
#include "KyDbSymbolTable.h"
#include "KyDbTestUtil.h"
#include "KyGeMatrix3d.h"
#include "KyRxEvent.h"

namespace {
// The line is appended first and given its layer second, through its new id, so `setLayer` runs on
// an object that already belongs to a drawing. The line is one unit long and stands at `x`, which
// lets a test recognise a moved copy by its start point. The block is opened for writing here, so
// a caller should not still hold it open.
KyDbObjectId addLineOn(KyDbObjectId block, KyDbObjectId layer, double x)
{
  KyDbOpenGuard<KyDbBlockTableRecord> space(block, KyDbOpenMode::eForWrite);
  KyDbObjectId id;
  space->appendKyDbEntity(id,
                          std::make_unique<KyDbLine>(KyGePoint3d(x, 0, 0), KyGePoint3d(x, 1, 0)));
  KyDbOpenGuard<KyDbEntity> line(id, KyDbOpenMode::eForWrite);
  EXPECT_EQ(line->setLayer(layer), Kymo::eOk);
  return id;
}

/// A dictionary "PLANS" in the named objects holding an xrecord "Sheet".
KyDbObjectId addRecord(KyDbDatabase& db, const std::string& text)
{
  // Both dictionaries stay open for writing until return. The id handed back in `plans` is what
  // allows the new dictionary to be opened at all, because `setAt` has taken over its pointer.
  KyDbOpenGuard<KyDbDictionary> named(db.namedObjectsDictionaryId(), KyDbOpenMode::eForWrite);
  KyDbObjectId plans, sheet;
  named->setAt("PLANS", std::make_unique<KyDbDictionary>(), plans);
  KyDbOpenGuard<KyDbDictionary> dictionary(plans, KyDbOpenMode::eForWrite);
  auto xrecord = std::make_unique<KyDbXrecord>();
  // The list carries `text` as its one item and ends with the 0. `textOf` reads that item back as
  // the front one, so the two helpers have to agree on this layout.
  KyResBufPtr items(kyutBuildList(1000, text.c_str(), 0));
  xrecord->setFromRbChain(items.get());
  dictionary->setAt("Sheet", std::move(xrecord), sheet);
  return sheet;
}

// Returns a null id both when there is no "PLANS" dictionary and when it lacks `key`, so a missing
// entry turns up as a failed comparison in the test and not as a crash.
KyDbObjectId entryOf(KyDbDatabase& db, const std::string& key)
{
  KyDbOpenGuard<KyDbDictionary> named(db.namedObjectsDictionaryId(), KyDbOpenMode::eForRead);
  KyDbObjectId plans, entry;
  named->getAt("PLANS", plans);
  KyDbOpenGuard<KyDbDictionary> dictionary(plans, KyDbOpenMode::eForRead);
  if (dictionary)
    dictionary->getAt(key, entry);
  return entry;
}

// An id that doesn't open as an xrecord and an xrecord without items both give an empty string.
// With a null id from `entryOf`, the test therefore reports a text mismatch.
std::string textOf(KyDbObjectId xrecordId)
{
  KyDbOpenGuard<KyDbXrecord> xrecord(xrecordId, KyDbOpenMode::eForRead);
  return xrecord && !xrecord->items().empty() ? xrecord->items().front().asString() : "";
}

/// A drawing with layer "Walls" (colour 1), a block "Door" of one line on it, a
/// reference to the block and a line on "Walls" in model space, and the xrecord.
struct SourceDrawing {
  // The ids below refer to objects inside `db`, so they are of use as long as the `SourceDrawing`
  // itself lives. Tests keep it alive for the whole operation that reads from it.
  KyDbDatabase db;
  KyDbObjectId walls, door, modelLine, reference, sheet;
  // The order of the steps matters: the layer must exist before lines are put on it, the block
  // before the reference that points at it. Model space receives the line first and the reference
  // second, and tests rely on that by taking index 0 for the line and index 1 for the reference.
  SourceDrawing()
  {
    walls = addLayer(db, "Walls", 1);
    {
      // The inner braces close the block table before `addLineOn` opens the new block for writing.
      KyDbOpenGuard<KyDbBlockTable> blocks(db.blockTableId(), KyDbOpenMode::eForWrite);
      auto block = std::make_unique<KyDbBlockTableRecord>();
      block->setName("Door");
      blocks->add(std::move(block), door);
    }
    addLineOn(door, walls, 5);
    modelLine = addLineOn(db.modelSpaceId(), walls, 0);
    // Opened after `addLineOn` has released model space, as that helper takes the same record for
    // writing.
    KyDbOpenGuard<KyDbBlockTableRecord> space(db.modelSpaceId(), KyDbOpenMode::eForWrite);
    space->appendKyDbEntity(reference,
                            std::make_unique<KyDbBlockReference>(KyGePoint3d(3, 3, 0), door));
    // Closes model space at once instead of at the end of the constructor, so it isn't held open
    // for writing while the dictionaries are filled.
    space.close();
    sheet = addRecord(db, "source");
  }
};
} // namespace

// One row of expected results for a clash on both sides: source and destination each own a layer
// "Walls" and an entry "Sheet". The source has colour 1 and text "source", the destination colour
// 3 and text "destination", so colour and text tell whose data survived. The strings are literals
// and outlive every test.
struct PolicyCase {
  KyDb::DuplicateRecordCloning policy;
  const char* layerName; // the layer the inserted line lands on
  int wallsColor;        // colour of the destination's own "Walls" afterwards
  const char* sheetKey;  // an entry of "PLANS" afterwards
  const char* sheetText; // and its text
};

class KyDbInsertPolicy : public testing::TestWithParam<PolicyCase> {};

TEST_P(KyDbInsertPolicy, RecordsAndEntriesFollowThePolicy)
{
  const PolicyCase& c = GetParam();
  SourceDrawing source;
  KyDbDatabase db;
  // The ids of the destination's own layer and entry are taken before the insert, so the checks
  // can compare identity as well as name and content.
  const KyDbObjectId walls = addLayer(db, "Walls", 3);
  const KyDbObjectId sheet = addRecord(db, "destination");

  KyDbObjectId block;
  ASSERT_EQ(db.insert(block, "Plan", &source.db, c.policy), Kymo::eOk);

  const std::vector<KyDbObjectId> inserted = entitiesOf(block);
  // Size is asserted before `inserted[0]` and `inserted[1]` are used. The positions follow the
  // order in which `SourceDrawing` filled its model space.
  ASSERT_EQ(inserted.size(), 2u);
  const KyDbObjectId lineLayer = layerOf(inserted[0]);
  EXPECT_EQ(lineLayer, lookUp(db.layerTableId(), c.layerName));
  // Reads through the old id, not the name. Colour 3 means the destination's record was left
  // alone; colour 1 means the source's data now sits under that id.
  EXPECT_EQ(colorOf(walls), c.wallsColor);
  EXPECT_EQ(textOf(entryOf(db, c.sheetKey)), c.sheetText);
  EXPECT_EQ(entryOf(db, "Sheet"), sheet) << "the entry keeps its id under every policy";
  // A lookup by name would also succeed if the old record had been dropped and a new one added
  // with a fresh id. Comparing with `walls` rules that out, and with it the loss of whatever
  // already pointed at the layer.
  if (c.policy == KyDb::kDrcReplace) {
    EXPECT_EQ(lineLayer, walls) << "the replacing record takes the existing id";
  }
  // Layouts go with their spaces: the destination keeps its own two.
  KyDbOpenGuard<KyDbDictionary> layouts(kydbLayoutDictionaryId(&db), KyDbOpenMode::eForRead);
  ASSERT_TRUE(layouts);
  EXPECT_EQ(layouts->entries().size(), 2u);

  // The block reference came along with its block, whose line keeps its layer.
  KyDbOpenGuard<KyDbBlockReference> reference(inserted[1], KyDbOpenMode::eForRead);
  ASSERT_TRUE(reference);
  // "Door" is looked up without a prefix under all four policies, because the destination has no
  // block of that name and so nothing to mangle.
  const KyDbObjectId door = lookUp(db.blockTableId(), "Door");
  // The reference must point at the destination's block. An untranslated pointer would still name
  // the one in `source.db`.
  EXPECT_EQ(reference->blockTableRecord(), door);
  const std::vector<KyDbObjectId> doorLines = entitiesOf(door);
  ASSERT_EQ(doorLines.size(), 1u);
  // The line inside the block and the line beside the reference shared one layer in the source, so
  // they must share one here too, whichever record the policy chose.
  EXPECT_EQ(layerOf(doorLines[0]), lineLayer);
  EXPECT_EQ(doorLines[0].database(), &db);
}

// Ignore keeps the destination's records, so the inserted line shows colour 3. Replace puts colour
// 1 and "source" under the existing ids. The two mangling policies keep both sides: "Walls" stays
// at 3 while the source's copy arrives as "$0$Walls", and the entry as "$0$Sheet".
INSTANTIATE_TEST_SUITE_P(
    Policies, KyDbInsertPolicy,
    testing::Values(PolicyCase{KyDb::kDrcIgnore, "Walls", 3, "Sheet", "destination"},
                    PolicyCase{KyDb::kDrcReplace, "Walls", 1, "Sheet", "source"},
                    PolicyCase{KyDb::kDrcXrefMangleName, "$0$Walls", 3, "$0$Sheet", "source"},
                    PolicyCase{KyDb::kDrcMangleName, "$0$Walls", 3, "$0$Sheet", "source"}));

TEST(KyDbInsert, MangleTakesTheNextFreeNumberAndUnmangleRestores)
{
  SourceDrawing source;
  KyDbDatabase db;
  addLayer(db, "Walls", 3);
  // With "$0$Walls" already taken, the source's "Walls" has to move on to "$1$Walls". Its colour 1
  // then proves that the record found there is the source's and neither of the two added here,
  // which have 3 and 4.
  addLayer(db, "$0$Walls", 4);
  KyDbObjectId block;
  ASSERT_EQ(db.insert(block, "Plan", &source.db, KyDb::kDrcMangleName), Kymo::eOk);
  EXPECT_EQ(colorOf(lookUp(db.layerTableId(), "$1$Walls")), 1);

  KyDbDatabase mangled;
  // These layers have no entity on them and are still expected in the target, so an insert brings
  // along symbol records that nothing refers to.
  addLayer(mangled, "$12$Roof", 5);
  addLayer(mangled, "$x$Odd", 6);
  KyDbDatabase target;
  ASSERT_EQ(target.insert(block, "Plan", &mangled, KyDb::kDrcUnmangleName), Kymo::eOk);
  EXPECT_EQ(colorOf(lookUp(target.layerTableId(), "Roof")), 5);
  // "$12$Roof" loses its prefix because a number stands between the dollar signs. "$x$Odd" has a
  // letter there, so it isn't a mangled name and must arrive unchanged.
  EXPECT_EQ(colorOf(lookUp(target.layerTableId(), "$x$Odd")), 6);
}

TEST(KyDbInsert, RefusesBadArguments)
{
  SourceDrawing source;
  KyDbDatabase db;
  KyDbObjectId block;
  EXPECT_EQ(db.insert(block, "Plan", nullptr), Kymo::eNullPtr);
  // A drawing can't be inserted into itself, which is refused before a block is made: "Plan" is
  // still free for the valid call below.
  EXPECT_EQ(db.insert(block, "Plan", &db), Kymo::eInvalidInput);
  EXPECT_EQ(db.insert(block, "bad<name", &source.db), Kymo::eInvalidInput);
  // The one valid call must come before the duplicate check, and it also gives `block` a real id,
  // without which the last expectation would prove nothing.
  ASSERT_EQ(db.insert(block, "Plan", &source.db), Kymo::eOk);
  // "plan" collides with "Plan", so block names are compared without regard to case.
  EXPECT_EQ(db.insert(block, "plan", &source.db), Kymo::eDuplicateKey);
  // A refused insert resets the output id. The caller doesn't keep the id from the earlier
  // success.
  EXPECT_TRUE(block.isNull());
}

TEST(KyDbInsert, IntoModelSpaceByMatrixMovesTheEntities)
{
  SourceDrawing source;
  KyDbDatabase db;
  KyGeMatrix3d move;
  move.setToTranslation(KyGeVector3d(10, 0, 0));
  // The form that takes a matrix makes no block: the entities land directly in model space,
  // transformed on the way.
  ASSERT_EQ(db.insert(move, &source.db), Kymo::eOk);
  const std::vector<KyDbObjectId> entities = entitiesOf(db.modelSpaceId());
  ASSERT_EQ(entities.size(), 2u);
  KyDbOpenGuard<KyDbLine> line(entities[0], KyDbOpenMode::eForRead);
  ASSERT_TRUE(line);
  // The source line starts at x = 0, so the translation by 10 must put it at 10.
  EXPECT_DOUBLE_EQ(line->startPoint().x, 10.0);
}

TEST(KyDbWblock, SelectionGoesToANewDrawingThatSavesAndReopens)
{
  SourceDrawing source;
  std::unique_ptr<KyDbDatabase> written;
  // The braces make a selection of one entity, and the point becomes the base point of the new
  // drawing.
  ASSERT_EQ(source.db.wblock(written, {source.modelLine}, KyGePoint3d(1, 2, 0)), Kymo::eOk);
  ASSERT_TRUE(written);
  EXPECT_EQ(written->insbase(), KyGePoint3d(1, 2, 0));
  KyDbTempFile folder("wblock");
  ASSERT_EQ(written->saveAs(folder.path()), Kymo::eOk);

  // Everything from here on is checked on a drawing read back from disk, so a pointer that was
  // right in memory but saved wrongly would show up.
  KyDbDatabase reopened(false);
  ASSERT_EQ(reopened.readDrawingFile(folder.path()), Kymo::eOk);
  const std::vector<KyDbObjectId> entities = entitiesOf(reopened.modelSpaceId());
  ASSERT_EQ(entities.size(), 1u);
  // The selection named the line alone. Its layer has to follow because the line points at it, and
  // the saved pointer must lead to the record of that name.
  EXPECT_EQ(layerOf(entities[0]), lookUp(reopened.layerTableId(), "Walls"));
  EXPECT_EQ(colorOf(layerOf(entities[0])), 1);
  // The block reference wasn't selected, so nothing in the selection leads to "Door" and the block
  // must stay behind. An insert, by contrast, takes the whole source.
  EXPECT_TRUE(lookUp(reopened.blockTableId(), "Door").isNull()) << "only what is referenced";
}

TEST(KyDbWblock, BlockBecomesTheModelSpaceAndRefusesNonEntities)
{
  SourceDrawing source;
  std::unique_ptr<KyDbDatabase> written;
  ASSERT_EQ(source.db.wblock(written, source.door), Kymo::eOk);
  // The block holds a single line, and that line becomes the content of the new model space. No
  // reference to "Door" is made.
  EXPECT_EQ(entitiesOf(written->modelSpaceId()).size(), 1u);
  // A layer is an object of the drawing but can't stand in a model space, so it is refused as a
  // selection.
  EXPECT_EQ(source.db.wblock(written, {source.walls}, KyGePoint3d()), Kymo::eNotAnEntity);
  // `written` still held the drawing from the call before. A failing call must clear it, so a
  // caller can't mistake the old result for a new one.
  EXPECT_FALSE(written);
  // Without a selection the whole drawing goes, and model space has both its line and its
  // reference again.
  ASSERT_EQ(source.db.wblock(written), Kymo::eOk);
  EXPECT_EQ(entitiesOf(written->modelSpaceId()).size(), 2u);
}

TEST(KyDbDeepClone, CopiesWithOwnedObjectsAndKeepsPointers)
{
  KyDbDatabase db;
  const KyDbObjectId walls = addLayer(db, "Walls", 1);
  const KyDbObjectId line = addLineOn(db.modelSpaceId(), walls, 0);
  {
    // The extension dictionary gives the line something it owns, in contrast to the layer, which
    // it merely points at. The guard's scope ends before the clone so that the line isn't open for
    // writing then.
    KyDbOpenGuard<KyDbLine> opened(line, KyDbOpenMode::eForWrite);
    opened->createExtensionDictionary();
  }
  KyDbIdMapping map;
  ASSERT_EQ(db.deepCloneObjects({line}, db.modelSpaceId(), map), Kymo::eOk);
  // A pair is used as a question here: it goes in with the key alone, and `compute` fills in the
  // value and the flags if the map knows the key.
  KyDbIdPair pair(line, {}, false);
  ASSERT_TRUE(map.compute(pair));
  EXPECT_TRUE(pair.isCloned());
  // The line is primary because it was named in the list passed to the clone.
  EXPECT_TRUE(pair.isPrimary());
  EXPECT_EQ(entitiesOf(db.modelSpaceId()).size(), 2u);
  EXPECT_EQ(layerOf(pair.value()), walls) << "pointers not cloned are kept";
  KyDbOpenGuard<KyDbLine> copy(pair.value(), KyDbOpenMode::eForRead);
  KyDbOpenGuard<KyDbLine> original(line, KyDbOpenMode::eForRead);
  ASSERT_FALSE(copy->extensionDictionary().isNull());
  // An owned object must be copied as well. Were the ids equal, two lines would share one
  // dictionary.
  EXPECT_NE(copy->extensionDictionary(), original->extensionDictionary());
  KyDbOpenGuard<KyDbDictionary> dictionary(copy->extensionDictionary(), KyDbOpenMode::eForRead);
  // The copied dictionary has to name the copied line as its owner and not the original.
  EXPECT_EQ(dictionary->ownerId(), pair.value());
  // The map records objects that came along through ownership too, not just those asked for.
  EXPECT_EQ(map.translated(original->extensionDictionary()), copy->extensionDictionary());
}

TEST(KyDbDeepClone, RefusesIdsOfAnotherDrawing)
{
  KyDbDatabase db, other;
  const KyDbObjectId line = addLine(other, KyGePoint3d(), KyGePoint3d(1, 0, 0));
  KyDbIdMapping map;
  EXPECT_EQ(db.deepCloneObjects({line}, db.modelSpaceId(), map), Kymo::eWrongDatabase);
  // The owner is checked even when there is nothing to copy: an empty list with a null owner is an
  // error and no silent success.
  EXPECT_EQ(db.deepCloneObjects({}, KyDbObjectId(), map), Kymo::eNullObjectId);
}

TEST(KyDbIdMapping, CopiesKeepPairsAndSettings)
{
  KyDbDatabase db;
  const KyDbObjectId a = addLine(db, KyGePoint3d(), KyGePoint3d(1, 0, 0));
  const KyDbObjectId b = addLine(db, KyGePoint3d(), KyGePoint3d(2, 0, 0));
  KyDbIdMapping map(&db, KyDb::kDcXrefBind, KyDb::kDrcMangleName);
  // The three flags are cloned, primary and owner translated. The last one is set against the
  // others so that a copy which mixes them up or falls back on a default is noticed.
  map.assign(KyDbIdPair(a, b, true, true, false));
  const KyDbIdMapping copy = map;
  KyDbIdPair pair(a, {}, false);
  ASSERT_TRUE(copy.compute(pair));
  EXPECT_EQ(pair.value(), b);
  EXPECT_FALSE(pair.isOwnerXlated());
  EXPECT_TRUE(copy.isClone(b));
  EXPECT_EQ(copy.destDb(), &db);
  EXPECT_EQ(copy.deepCloneContext(), KyDb::kDcXrefBind);
  EXPECT_EQ(copy.duplicateRecordCloning(), KyDb::kDrcMangleName);
  // `del` reports whether there was a pair to remove, so the second call on the same key gives
  // false.
  EXPECT_TRUE(map.del(a));
  EXPECT_FALSE(map.del(a));
  EXPECT_FALSE(map.isClone(b));
  // The copy still knows the clone after the original has dropped it, which shows that the two
  // maps don't share their pairs.
  EXPECT_TRUE(copy.isClone(b));
}

namespace {
// Builds an id from bare numbers, a drawing's serial and a handle, so the mapping can be tested
// with thousands of ids without creating drawings or objects.
KyDbObjectId idOf(std::uint32_t serial, std::uint64_t handle)
{
  return KyDbObjectId(serial, KyDbHandle(handle));
}
} // namespace

// Thousands of pairs make the mapping grow many times; every pair stays found
// by its key, cloned values by their value, and nothing else is found.
TEST(KyDbIdMapping, FindsEveryPairAsItGrows)
{
  KyDbIdMapping map;
  constexpr std::uint64_t kCount = 5000;
  // Values differ from keys in both serial and handle, and just the even handles are flagged as
  // cloned. Handle 1 of drawing 1 maps to handle 8 of drawing 2 and is no clone; handle 2 maps to
  // 9 and is one.
  for (std::uint64_t h = 1; h <= kCount; ++h)
    map.assign(KyDbIdPair(idOf(1, h), idOf(2, h + 7), h % 2 == 0));
  ASSERT_EQ(map.size(), kCount);
  for (std::uint64_t h = 1; h <= kCount; ++h) {
    // `translated` answers for uncloned pairs as well. The flag affects `isClone` alone.
    ASSERT_EQ(map.translated(idOf(1, h)), idOf(2, h + 7)) << h;
    ASSERT_EQ(map.isClone(idOf(2, h + 7)), h % 2 == 0) << h;
    ASSERT_EQ(map.pairs()[h - 1].key(), idOf(1, h)) << "pairs keep the order assigned";
  }
  // The same handle of another drawing is another object.
  EXPECT_TRUE(map.translated(idOf(2, 1)).isNull());
  EXPECT_TRUE(map.translated(idOf(1, kCount + 1)).isNull());
  // Handle 8 of drawing 1 is present as a key, but the clones all lie in drawing 2. A lookup that
  // mixed keys with clones or ignored the serial would go wrong here.
  EXPECT_FALSE(map.isClone(idOf(1, 8)));
  KyDbIdPair missing(idOf(3, 1), {}, false);
  EXPECT_FALSE(map.compute(missing));
}

// Deleting pairs here and there: the others keep their order and stay found
// by key and clone, the deleted ones are gone, and a new pair goes last.
TEST(KyDbIdMapping, DeletedPairsLeaveTheOthersFound)
{
  KyDbIdMapping map;
  constexpr std::uint64_t kCount = 300;
  // Keys run from 1 to 300 and clones from 1001 to 1300, so no id is both a key and a clone and
  // each lookup can be judged separately.
  for (std::uint64_t h = 1; h <= kCount; ++h)
    map.assign(KyDbIdPair(idOf(1, h), idOf(1, h + 1000), true));
  std::vector<KyDbObjectId> kept;
  // Every third pair goes, 100 of 300. `kept` records the remaining keys in the order assigned (1,
  // 2, 4, 5, 7 and so on) as the model to compare with.
  for (std::uint64_t h = 1; h <= kCount; ++h) {
    if (h % 3 == 0)
      ASSERT_TRUE(map.del(idOf(1, h)));
    else
      kept.push_back(idOf(1, h));
  }
  ASSERT_EQ(map.size(), kept.size());
  for (std::size_t i = 0; i < kept.size(); ++i) {
    // Position i in the map must match position i in `kept`: the gaps are closed without
    // reordering, for example by moving the last pair into a hole.
    ASSERT_EQ(map.pairs()[i].key(), kept[i]);
    KyDbIdPair pair(kept[i], {}, false);
    ASSERT_TRUE(map.compute(pair));
    ASSERT_EQ(pair.value(), idOf(1, kept[i].handle().value() + 1000));
    ASSERT_TRUE(map.isClone(pair.value()));
  }
  for (std::uint64_t h = 3; h <= kCount; h += 3) {
    ASSERT_TRUE(map.translated(idOf(1, h)).isNull()) << h;
    // Deleting works by key, yet the lookup by clone must forget the pair too, or `isClone` would
    // answer for a pair that no longer exists.
    ASSERT_FALSE(map.isClone(idOf(1, h + 1000))) << h;
    ASSERT_FALSE(map.del(idOf(1, h))) << h;
  }
  // Key 3 was deleted above, so it counts as new and goes to the end instead of its old third
  // place. A key that is still present keeps its place when assigned again.
  map.assign(KyDbIdPair(idOf(1, 3), idOf(1, 9999), true));
  EXPECT_EQ(map.pairs().back().key(), idOf(1, 3));
  EXPECT_EQ(map.translated(idOf(1, 3)), idOf(1, 9999));
  // The last kept key is 299, since 300 was deleted, and it must still lead to 1299 after another
  // pair has been added behind it.
  EXPECT_EQ(map.translated(kept.back()), idOf(1, kept.back().handle().value() + 1000));
}

// A key assigned again keeps its place; only the value of a cloned pair is a clone.
TEST(KyDbIdMapping, AssigningAKeyAgainReplacesItsPair)
{
  KyDbIdMapping map;
  map.assign(KyDbIdPair(idOf(1, 1), idOf(1, 10), true));
  map.assign(KyDbIdPair(idOf(1, 2), idOf(1, 20), true));
  // Key 1 changes from a cloned pair with value 10 to an uncloned one with value 11. The size
  // stays 2, and neither 10 nor 11 may count as a clone afterwards.
  map.assign(KyDbIdPair(idOf(1, 1), idOf(1, 11), false));
  ASSERT_EQ(map.size(), 2u);
  EXPECT_EQ(map.pairs().front().value(), idOf(1, 11));
  EXPECT_FALSE(map.isClone(idOf(1, 10))) << "the replaced copy is no clone any more";
  EXPECT_FALSE(map.isClone(idOf(1, 11)));
  EXPECT_TRUE(map.isClone(idOf(1, 20)));
  map.assign(KyDbIdPair(idOf(1, 1), idOf(1, 12), true));
  EXPECT_TRUE(map.isClone(idOf(1, 12)));
  // The null key is dropped without a pair. The null value after it is accepted under key 3,
  // giving keys 1, 2 and 3, but null never counts as a clone even though the pair is flagged as
  // cloned.
  map.assign(KyDbIdPair(KyDbObjectId(), idOf(1, 30), true));
  map.assign(KyDbIdPair(idOf(1, 3), KyDbObjectId(), true));
  EXPECT_EQ(map.size(), 3u) << "a null key makes no pair";
  EXPECT_FALSE(map.isClone(KyDbObjectId()));
  EXPECT_FALSE(map.del(KyDbObjectId()));
}

// Room made before or after pairs are there loses none of them.
TEST(KyDbIdMapping, ReservingKeepsThePairs)
{
  KyDbIdMapping map;
  map.reserve(1000);
  for (std::uint64_t h = 1; h <= 100; ++h)
    map.assign(KyDbIdPair(idOf(4, h), idOf(4, h + 500), true));
  // Asks for less room than the 100 pairs already need, which must not cut any off. The next call
  // then makes far more room while pairs are present, so both lookups have to survive the growth.
  map.reserve(10);
  map.reserve(5000);
  ASSERT_EQ(map.size(), 100u);
  for (std::uint64_t h = 1; h <= 100; ++h) {
    ASSERT_EQ(map.translated(idOf(4, h)), idOf(4, h + 500)) << h;
    ASSERT_TRUE(map.isClone(idOf(4, h + 500))) << h;
  }
}

TEST(KyDbObject, SwapIdWithTradesReferences)
{
  KyDbDatabase db;
  const KyDbObjectId red = addLayer(db, "Red", 1), blue = addLayer(db, "Blue", 5);
  const KyDbObjectId line = addLineOn(db.modelSpaceId(), red, 0);
  {
    KyDbOpenGuard<KyDbObject> layer(red, KyDbOpenMode::eForWrite);
    // The two objects trade ids while the pointer stays on the same object: the layer opened as
    // `red` answers to `blue` from now on.
    ASSERT_EQ(layer->swapIdWith(blue), Kymo::eOk);
    EXPECT_EQ(layer->objectId(), blue);
    KyDbDatabase other;
    EXPECT_EQ(layer->swapIdWith(other.layerZero()), Kymo::eWrongDatabase);
  }
  // The line was never touched and its pointer still holds the id `red`. That id now belongs to
  // the layer of colour 5, so the line has changed layers through the swap alone.
  EXPECT_EQ(colorOf(layerOf(line)), 5);
  KyDbOpenGuard<KyDbObject> readOnly(red, KyDbOpenMode::eForRead);
  // Swapping changes the object, so one opened for reading refuses it.
  EXPECT_EQ(readOnly->swapIdWith(blue), Kymo::eWasOpenForRead);
}

namespace {
/// Notes the clone events as names, in order.
class EventLog : public KyRxEventReactor {
public:
  // The log registers itself on construction and unregisters on destruction, so it hears exactly
  // the events raised during its own lifetime. The removal matters because the event source was
  // given a plain pointer to this object.
  EventLog() { kyrxEvent()->addReactor(this); }
  ~EventLog() override { kyrxEvent()->removeReactor(this); }
  std::vector<std::string> names;
  // Filled once for each `beginDeepClone`, so comparing it with a list of one value checks both
  // the context and that cloning began a single time.
  std::vector<int> contexts;
  void beginDeepClone(KyDbDatabase*, KyDbIdMapping& map) override
  {
    names.push_back("beginDeepClone");
    contexts.push_back(map.deepCloneContext());
  }
  void beginDeepCloneXlation(KyDbIdMapping& map, Kymo::ErrorStatus* status) override
  {
    names.push_back("beginDeepCloneXlation");
    // A refusal is made by writing an error into `status`, and that error becomes the result of
    // the whole operation. The log refuses only when the map already has pairs, which shows that
    // the copies exist by the time this event arrives.
    if (!map.pairs().empty() && refuse)
      *status = Kymo::eInvalidInput;
  }
  void abortDeepClone(KyDbIdMapping&) override { names.push_back("abortDeepClone"); }
  void endDeepClone(KyDbIdMapping&) override { names.push_back("endDeepClone"); }
  void beginInsert(KyDbDatabase*, const char*, KyDbDatabase*) override
  {
    names.push_back("beginInsert");
  }
  // The overloads of `beginInsert` and `beginWblock` are logged under different names, so a test
  // can tell which form was raised and not just that one was.
  void beginInsert(KyDbDatabase*, const KyGeMatrix3d&, KyDbDatabase*) override
  {
    names.push_back("beginInsertMatrix");
  }
  void otherInsert(KyDbDatabase*, KyDbIdMapping&, KyDbDatabase*) override
  {
    names.push_back("otherInsert");
  }
  void endInsert(KyDbDatabase*) override { names.push_back("endInsert"); }
  void abortInsert(KyDbDatabase*) override { names.push_back("abortInsert"); }
  void wblockNotice(KyDbDatabase*) override { names.push_back("wblockNotice"); }
  void beginWblock(KyDbDatabase*, KyDbDatabase*, const KyGePoint3d&) override
  {
    names.push_back("beginWblockPoint");
  }
  void beginWblock(KyDbDatabase*, KyDbDatabase*, const KyDbObjectId&) override
  {
    names.push_back("beginWblockBlock");
  }
  void beginWblock(KyDbDatabase*, KyDbDatabase*) override { names.push_back("beginWblock"); }
  void beginWblockObjects(KyDbDatabase*, KyDbIdMapping&) override
  {
    names.push_back("beginWblockObjects");
  }
  void otherWblock(KyDbDatabase*, KyDbIdMapping&, KyDbDatabase*) override
  {
    names.push_back("otherWblock");
  }
  void endWblock(KyDbDatabase*) override { names.push_back("endWblock"); }
  void abortWblock(KyDbDatabase*) override { names.push_back("abortWblock"); }
  void beginAttach(KyDbDatabase*, const char*, KyDbDatabase*) override
  {
    names.push_back("beginAttach");
  }
  void otherAttach(KyDbDatabase*, KyDbDatabase*) override { names.push_back("otherAttach"); }
  void endAttach(KyDbDatabase*) override { names.push_back("endAttach"); }
  // The activity number becomes part of the name, so the stages of a reload can be told apart in
  // the log.
  void xrefSubcommandReloadItem(KyDbDatabase*, int activity, const KyDbObjectId&) override
  {
    names.push_back("reloadItem" + std::to_string(activity));
  }
  bool refuse = false;
};
using Names = std::vector<std::string>;
} // namespace

TEST(KyDbCloneEvents, ComeInTheHostsOrder)
{
  SourceDrawing source;
  KyDbDatabase db;
  struct Case {
    const char* operation;
    // The operations are stored and run later in the loop. They capture the locals below by
    // reference, so those must outlive the table, and the cases build on what earlier ones left in
    // `db`.
    std::function<Kymo::ErrorStatus()> run;
    Names events;
    int context;
  };
  std::unique_ptr<KyDbDatabase> written;
  KyDbIdMapping map;
  KyDbObjectId block;
  // An insert announces itself before the deep clone begins, whereas a wblock begins the deep
  // clone before its own `beginWblock`. `beginWblockObjects` comes when single objects are named,
  // not for a block or a whole drawing. A copy within one drawing raises the three deep clone
  // events and no others.
  const Case cases[] = {
      {"insert",
       [&] { return db.insert(block, "Plan", &source.db); },
       {"beginInsert", "beginDeepClone", "otherInsert", "beginDeepCloneXlation", "endDeepClone",
        "endInsert"},
       KyDb::kDcInsert},
      {"insert by a transform",
       [&] { return db.insert(KyGeMatrix3d(), &source.db); },
       {"beginInsertMatrix", "beginDeepClone", "otherInsert", "beginDeepCloneXlation",
        "endDeepClone", "endInsert"},
       KyDb::kDcInsertCopy},
      {"wblock of entities",
       [&] { return source.db.wblock(written, {source.modelLine}, KyGePoint3d()); },
       {"wblockNotice", "beginDeepClone", "beginWblockPoint", "beginWblockObjects", "otherWblock",
        "beginDeepCloneXlation", "endDeepClone", "endWblock"},
       KyDb::kDcWblock},
      {"wblock of a block",
       [&] { return source.db.wblock(written, source.door); },
       {"wblockNotice", "beginDeepClone", "beginWblockBlock", "otherWblock",
        "beginDeepCloneXlation", "endDeepClone", "endWblock"},
       KyDb::kDcWblock},
      {"wblock of the drawing",
       [&] { return source.db.wblock(written); },
       {"wblockNotice", "beginDeepClone", "beginWblock", "otherWblock", "beginDeepCloneXlation",
        "endDeepClone", "endWblock"},
       KyDb::kDcWblock},
      {"wblock clone of objects",
       [&] { return db.wblockCloneObjects({source.modelLine}, db.modelSpaceId(), map); },
       {"beginDeepClone", "beginWblockObjects", "beginDeepCloneXlation", "endDeepClone"},
       KyDb::kDcWblkObjects},
      {"deep clone of objects",
       [&] {
         return source.db.deepCloneObjects({source.modelLine}, source.db.modelSpaceId(), map);
       },
       {"beginDeepClone", "beginDeepCloneXlation", "endDeepClone"},
       KyDb::kDcCopy},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.operation);
    // Two of the cases write into `map`, so each starts with an empty one and finds no pairs from
    // the case before.
    map = KyDbIdMapping();
    // Created inside the loop, after the map is reset, so the log holds the events of one
    // operation.
    EventLog log;
    ASSERT_EQ(c.run(), Kymo::eOk);
    EXPECT_EQ(log.names, c.events);
    EXPECT_EQ(log.contexts, std::vector<int>{c.context});
  }
}

TEST(KyDbCloneEvents, RefusedTranslationAbortsAndLeavesNoCopies)
{
  SourceDrawing source;
  KyDbDatabase db;
  // Counted beforehand so the rollback is measured against what the drawing really held.
  const std::size_t before = entitiesOf(db.modelSpaceId()).size();
  EventLog log;
  log.refuse = true;
  KyDbIdMapping map;
  // The status is the one `EventLog` wrote while refusing, handed through to the caller unchanged.
  EXPECT_EQ(db.wblockCloneObjects({source.modelLine}, db.modelSpaceId(), map), Kymo::eInvalidInput);
  EXPECT_EQ(log.names, (Names{"beginDeepClone", "beginWblockObjects", "beginDeepCloneXlation",
                              "abortDeepClone"}));
  EXPECT_EQ(entitiesOf(db.modelSpaceId()).size(), before);
  // The layer was cloned because the line needs it. Undoing has to take away such dependants as
  // well as the requested line.
  EXPECT_TRUE(lookUp(db.layerTableId(), "Walls").isNull());

  log.names.clear();
  KyDbObjectId block;
  EXPECT_EQ(db.insert(block, "Plan", &source.db), Kymo::eInvalidInput);
  // `abortDeepClone` comes first and the abort of the surrounding operation after it. The plain
  // object clone above has no surrounding operation and ends with `abortDeepClone`.
  EXPECT_EQ(log.names, (Names{"beginInsert", "beginDeepClone", "otherInsert",
                              "beginDeepCloneXlation", "abortDeepClone", "abortInsert"}));
  EXPECT_TRUE(lookUp(db.blockTableId(), "Plan").isNull());

  log.names.clear();
  std::unique_ptr<KyDbDatabase> written;
  EXPECT_EQ(source.db.wblock(written), Kymo::eInvalidInput);
  EXPECT_EQ(log.names, (Names{"wblockNotice", "beginDeepClone", "beginWblock", "otherWblock",
                              "beginDeepCloneXlation", "abortDeepClone", "abortWblock"}));
  // The half-made drawing isn't handed out: the caller gets a null pointer with the error.
  EXPECT_FALSE(written);
}

TEST(KyDbXref, AttachUnloadReloadAndBind)
{
  KyDbTempFile folder("xref");
  {
    // The inner scope destroys the source drawing once it is saved, so the attach can draw on
    // nothing but the file.
    SourceDrawing source;
    ASSERT_EQ(source.db.saveAs(folder.path("site.qdf")), Kymo::eOk);
  }
  KyDbDatabase db;
  EventLog log;
  KyDbObjectId xref;
  ASSERT_EQ(db.attachXref(xref, folder.path("site.qdf"), "Site"), Kymo::eOk);
  // The log isn't compared in full here. It is enough that the attach events enclose whatever is
  // raised in between.
  EXPECT_EQ(log.names.front(), "beginAttach");
  EXPECT_EQ(log.names.back(), "endAttach");
  // Opens the block anew on each call and releases it again, so the current status is read and no
  // guard is left open while the drawing unloads, reloads or binds the reference.
  auto status = [&] {
    KyDbOpenGuard<KyDbBlockTableRecord> block(xref, KyDbOpenMode::eForRead);
    return block->xrefStatus();
  };
  EXPECT_EQ(status(), KyDb::kXrfResolved);
  EXPECT_EQ(entitiesOf(xref).size(), 2u);
  // Records that come from a reference carry its name and a bar in front of their own, so they
  // can't clash with a "Walls" of the host drawing.
  const KyDbObjectId dependent = lookUp(db.layerTableId(), "Site|Walls");
  ASSERT_FALSE(dependent.isNull());
  EXPECT_EQ(layerOf(entitiesOf(xref)[0]), dependent);
  EXPECT_FALSE(lookUp(db.blockTableId(), "Site|Door").isNull());

  ASSERT_EQ(db.unloadXrefs({xref}), Kymo::eOk);
  EXPECT_EQ(status(), KyDb::kXrfUnloaded);
  EXPECT_TRUE(entitiesOf(xref).empty());
  // Binding needs the content of the file, so an unloaded reference has to be reloaded first,
  // which the next step does.
  EXPECT_EQ(db.bindXrefs({xref}), Kymo::eXrefNotLoaded);

  log.names.clear();
  ASSERT_EQ(db.reloadXrefs({xref}), Kymo::eOk);
  EXPECT_EQ(log.names.front(), "reloadItem0");
  EXPECT_EQ(log.names.back(), "reloadItem4");
  EXPECT_EQ(entitiesOf(xref).size(), 2u);
  // Had the reload made a new layer record, objects in the host pointing at the old id would have
  // lost it.
  EXPECT_EQ(layerOf(entitiesOf(xref)[0]), dependent) << "the dependent record is reused";

  ASSERT_EQ(db.bindXrefs({xref}), Kymo::eOk);
  EXPECT_EQ(status(), KyDb::kXrfNotAnXref);
  // Binding renames the dependent record from "Site|Walls" to "Site$0$Walls" and keeps its id, so
  // the entities on it need no change.
  EXPECT_EQ(lookUp(db.layerTableId(), "Site$0$Walls"), dependent);
  // Once bound, the block is an ordinary one with no file behind it, so there is nothing to
  // reload.
  EXPECT_EQ(db.reloadXrefs({xref}), Kymo::eNotApplicable);
}

TEST(KyDbXref, MissingFileLeavesTheReferenceUnresolved)
{
  KyDbDatabase db;
  KyDbObjectId xref;
  // The attach reports an error and still leaves a block behind. `xref` is valid afterwards, and
  // the block's own status records why it has no content.
  EXPECT_EQ(db.attachXref(xref, "/nonexistent/site.qdf", "Site"), Kymo::eFileNotFound);
  KyDbOpenGuard<KyDbBlockTableRecord> block(xref, KyDbOpenMode::eForRead);
  ASSERT_TRUE(block);
  EXPECT_EQ(block->xrefStatus(), KyDb::kXrfFileNotFound);
  EXPECT_EQ(db.attachXref(xref, "", "Other"), Kymo::eInvalidInput);
  // The unresolved reference keeps its name in use, so a second attach as "Site" fails on the
  // name.
  EXPECT_EQ(db.attachXref(xref, "/x.qdf", "Site"), Kymo::eDuplicateKey);
}
