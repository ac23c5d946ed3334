// QorDbRefIdTest.cpp - reference values, resolvers, records and the base contexts.
#include <gtest/gtest.h>

#include <fstream>

#include "KyDbAccess.h"
#include "KyDbBlockReference.h"
#include "KyDbDatabase.h"
#include "KyDbLine.h"
#include "KyDbQdfFiler.h"
#include "KyDbSymbolTable.h"
#include "QorAnchorsTestEnv.h"
#include "QorCoreServices.h"
#include "QorDbAnchorToRef.h"
#include "QorDbRefContext.h"
#include "QorDbRefId.h"

namespace {

/// Counts its deletions, so sharing can be checked.
class QorCountedResolver : public QorDbRefResolver {
public:
  // The counter is held by reference and belongs to the test, so it has to outlive each reference
  // that shares the resolver.
  QorCountedResolver(KyDbObjectId blockId, KyDbHandle handle, int& deleted)
      : QorDbRefResolver(blockId, handle), mDeleted(deleted)
  {
  }
  ~QorCountedResolver() override { ++mDeleted; }

private:
  int& mDeleted;
};

std::unique_ptr<KyDbLine> unitLine()
{
  return std::make_unique<KyDbLine>(KyGePoint3d(0, 0, 0), KyGePoint3d(1, 0, 0));
}

using QorRefIdTest = QorAnchorsTest;

// Follows the count through each way of sharing: 1 for first, 2 with second, 3 with third, 2 once
// third takes a plain id, 1 after the inner scope and none at the end, which deletes the resolver
// exactly once.
TEST_F(QorRefIdTest, CopiesShareOneResolverThatTheLastDeletes)
{
  int deleted = 0;
  // The pointer is kept just to read the count. From setResolver on, the references decide its
  // lifetime, so it may be used only while first is alive.
  auto* resolver = new QorCountedResolver(addBlock("Far"), KyDbHandle(0x42), deleted);
  {
    QorDbRefId first;
    first.setResolver(resolver);
    {
      QorDbRefId second(first);
      QorDbRefId third;
      third = second;
      // Self-assignment must leave the count at 3. An assignment that let go of the old resolver
      // before taking the new one could delete it when it is the last holder.
      third = third;
      EXPECT_EQ(resolver->count(), 3);
      EXPECT_EQ(third.resolver(), resolver);
      third = KyDbObjectId(); // a plain value over a resolver lets it go
      EXPECT_EQ(resolver->count(), 2);
      EXPECT_EQ(third.resolver(), nullptr);
    }
    EXPECT_EQ(resolver->count(), 1);
    EXPECT_EQ(deleted, 0);
    // The handle comes from the resolver and can be asked for without resolving the reference.
    EXPECT_EQ(first.handle(), KyDbHandle(0x42));
  }
  EXPECT_EQ(deleted, 1);
}

TEST_F(QorRefIdTest, AResolverOnAnOrdinaryBlockBecomesNullWithStatusZero)
{
  int deleted = 0;
  const KyDbObjectId line = append(unitLine());
  QorDbRefId ref;
  // The handle is that of a real line in the drawing, so the null result below comes from the
  // block not being external and not from a handle that finds nothing.
  ref.setResolver(new QorCountedResolver(addBlock("Plain"), line.handle(), deleted));
  // Asking for the status is what sets off the resolution; the checks after it look at the state
  // it leaves behind, so the order counts.
  EXPECT_EQ(ref.status(), 0);
  EXPECT_TRUE(ref.isNull());
  EXPECT_EQ(ref.resolver(), nullptr);
  EXPECT_EQ(deleted, 1);

  // A block that is gone: unresolved, and the resolver is let go.
  ref.setResolver(new QorCountedResolver(KyDbObjectId(), line.handle(), deleted));
  // Unlike an ordinary block, a null block id gives status 3. The resolver is let go here too,
  // which brings the count of deletions to 2.
  EXPECT_EQ(ref.status(), 3);
  EXPECT_EQ(deleted, 2);
}

TEST_F(QorRefIdTest, ANullIdIsLocalAndPathIdsCompareTheirTarget)
{
  const QorDbRefId none;
  EXPECT_FALSE(none.isExternal(&mDb));
  EXPECT_FALSE(none.isExternal(nullptr));

  const KyDbObjectId line = append(unitLine()), other = append(unitLine());
  const QorDbPathRefId target(line);
  // A target built from an id alone has no path, and so equals the id with an empty list of block
  // references.
  EXPECT_TRUE(target.isEqual(line, {}));
  EXPECT_FALSE(target.isEqual(other, {})) << "another target on the same (empty) path";
}

TEST_F(QorRefIdTest, ResolversFollowTheStateOfTheirExternalReference)
{
  KyDbDatabase far;
  KyDbObjectId farLine;
  {
    KyDbOpenGuard<KyDbBlockTableRecord> space(far.modelSpaceId(), KyDbOpenMode::eForWrite);
    ASSERT_EQ(space->appendKyDbEntity(farLine, unitLine()), Kymo::eOk);
  }
  const std::string file = path("far.qdf");
  ASSERT_EQ(far.saveAs(file), Kymo::eOk);
  KyDbObjectId xref;
  ASSERT_EQ(mDb.attachXref(xref, file, "far"), Kymo::eOk);
  // The host reads its own copy of the drawing from the file, so the line has to be looked up in
  // that copy by the handle it had in far.
  KyDbDatabase* shown = qorXrefDatabaseOf(xref);
  ASSERT_NE(shown, nullptr) << "the host keeps the drawing it loaded";
  EXPECT_EQ(qorXrefBlockIdOf(shown), xref);
  KyDbObjectId shownLine;
  ASSERT_EQ(shown->getKyDbObjectId(shownLine, farLine.handle()), Kymo::eOk);

  QorDbRefId ref;
  ref.setResolver(new QorDbRefResolver(xref, farLine.handle()));
  // Made while ref is still unresolved, so it shares the resolver. Resolving ref changes ref
  // alone, and copy still has its resolver when the comparison below begins.
  QorDbRefId copy(ref);
  EXPECT_EQ(ref.objectId(), shownLine);
  EXPECT_EQ(ref.resolver(), nullptr) << "resolved in place";
  EXPECT_TRUE(ref.isExternal());
  EXPECT_EQ(ref.xrefBlockId(), xref);
  EXPECT_TRUE(copy == ref) << "equality resolves first";
  QorDbRefId unresolved;
  unresolved.setResolver(new QorDbRefResolver(xref, farLine.handle()));
  EXPECT_TRUE(ref == unresolved) << "the other side resolves too";

  ASSERT_EQ(mDb.unloadXrefs({xref}), Kymo::eOk);
  // The raw id is read because it comes back as stored, with no attempt to resolve it or to turn a
  // stale id into null.
  EXPECT_EQ(ref.rawId().database(), nullptr) << "the drawing it pointed into is gone";
  QorDbRefId waiting;
  waiting.setResolver(new QorDbRefResolver(xref, farLine.handle()));
  EXPECT_EQ(waiting.status(), 1) << "unloaded: away until it is loaded again";
  EXPECT_TRUE(waiting.isXrefUnavailable());
}

TEST_F(QorRefIdTest, ResolversAreEqualByBlockAndHandleAndNeverToAPlainId)
{
  // A reference whose file is missing stays unresolved, so its resolvers stay.
  KyDbObjectId missing, other;
  // The result isn't checked, since the file doesn't exist. What the test needs is the block,
  // whose reference can't be loaded.
  mDb.attachXref(missing, path("gone.qdf"), "gone");
  mDb.attachXref(other, path("gone2.qdf"), "gone2");
  const KyDbObjectId line = append(unitLine());
  // Makes a new resolver on each call, so two equal references hold different resolver objects and
  // equality has to go by block and handle.
  const auto resolverRef = [](KyDbObjectId block, KyDbHandle handle) {
    QorDbRefId ref;
    ref.setResolver(new QorDbRefResolver(block, handle));
    return ref;
  };
  const QorDbRefId base = resolverRef(missing, line.handle());
  struct Case {
    const char* name;
    QorDbRefId other;
    bool equal;
  };
  // The last row has the handle of the same line but as a plain id, which must not equal an
  // unresolved reference.
  const Case cases[] = {
      {"sameBlockAndHandle", resolverRef(missing, line.handle()), true},
      {"otherHandle", resolverRef(missing, KyDbHandle(0x7777)), false},
      {"otherBlock", resolverRef(other, line.handle()), false},
      {"plainIdOfThatHandle", QorDbRefId(line), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Compared both ways round, as each side may be the one that tries to resolve.
    EXPECT_EQ(base == c.other, c.equal);
    EXPECT_EQ(c.other == base, c.equal);
    ASSERT_NE(base.resolver(), nullptr) << "a failed resolution keeps the resolver";
  }
}

TEST_F(QorRefIdTest, TheStatusTellsHowAReferenceStandsToItsExternalDrawing)
{
  KyDbDatabase far;
  const std::string file = path("far.qdf");
  ASSERT_EQ(far.saveAs(file), Kymo::eOk);
  const std::string damaged = path("damaged.qdf");
  // The temporary stream writes its text and closes at the end of this statement, so the file is
  // complete before it is attached. Its content isn't a drawing, which makes the reference
  // unresolved and not missing.
  std::ofstream(damaged) << "no drawing";
  KyDbObjectId unloaded, notLoaded, missing, unresolved;
  ASSERT_EQ(mDb.attachXref(unloaded, file, "unloaded"), Kymo::eOk);
  ASSERT_EQ(mDb.attachXref(notLoaded, file, "notLoaded"), Kymo::eOk);
  ASSERT_EQ(mDb.unloadXrefs({unloaded, notLoaded}), Kymo::eOk);
  {
    // Marked loaded while its drawing isn't there yet.
    KyDbOpenGuard<KyDbBlockTableRecord> block(notLoaded, KyDbOpenMode::eForWrite);
    // Forces the status to resolved on a reference that was just unloaded. Block and drawing then
    // disagree, which is the state that status 4 stands for.
    KyDbAccess::setXrefStatus(*block, KyDb::kXrfResolved);
  }
  mDb.attachXref(missing, path("gone.qdf"), "missing");
  mDb.attachXref(unresolved, damaged, "unresolved");
  // A drawing the services still show for the unloaded reference.
  QorCoreServices::instance()->xrefDatabases()[unloaded] = &far;
  const auto resolverRef = [](KyDbObjectId block) {
    QorDbRefId ref;
    ref.setResolver(new QorDbRefResolver(block, KyDbHandle(0x42)));
    return ref;
  };
  struct Case {
    const char* name;
    QorDbRefId ref;
    int status;
  };
  // Each row is one way to stand to a drawing: 0 for local, 1 for unloaded, 2 for a missing file,
  // 3 for one that can't be resolved, and 4 for marked as loaded but without its drawing. The
  // first row is a plain id, which is traced back to its block through the entry added above.
  const Case cases[] = {
      {"plainIdInUnloadedReference", QorDbRefId(far.modelSpaceId()), 1},
      {"resolverOnMissingFile", resolverRef(missing), 2},
      {"resolverOnUnloadedReference", resolverRef(unloaded), 1},
      {"resolverOnUnresolvedReference", resolverRef(unresolved), 3},
      {"resolverOnReferenceNotYetLoaded", resolverRef(notLoaded), 4},
      {"plainLocalId", QorDbRefId(mDb.modelSpaceId()), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.ref.status(), c.status);
  }
  // The entry points at a drawing local to this test, so it has to go before that drawing is
  // destroyed.
  QorCoreServices::instance()->xrefDatabases().erase(unloaded);

  KyDbObjectId loaded;
  ASSERT_EQ(mDb.attachXref(loaded, file, "loaded"), Kymo::eOk);
  // These resolvers are asked directly, with no reference around them. Handle 0x42 needn't exist,
  // as the answer depends on the block alone.
  EXPECT_FALSE(QorDbRefResolver(loaded, KyDbHandle(0x42)).isXrefUnavailable());
  EXPECT_FALSE(QorDbRefResolver(addBlock("Plain"), KyDbHandle(0x42)).isXrefUnavailable());
  EXPECT_TRUE(QorDbRefResolver(unloaded, KyDbHandle(0x42)).isXrefUnavailable());
}

TEST_F(QorRefIdTest, AStaleIdBecomesNull)
{
  QorDbRefId ref;
  {
    KyDbDatabase gone;
    // The id is taken from a drawing that ends with this scope, so that afterwards the reference
    // names an object of a drawing that no longer exists.
    ref.setObjectId(gone.modelSpaceId());
    EXPECT_TRUE(ref.isExternal()) << "an id of another drawing";
  }
  // The raw id carries the stale value over as it is; building a reference from it is what has to
  // turn it into null.
  QorDbRefId later(ref.rawId());
  EXPECT_TRUE(later.isNull());
  EXPECT_EQ(later.flags(), 0);
}

/// Notes which kind of id each read and write files. Every read goes to the
/// base's one reader, so that no read is noted twice.
class QorKindRecorder : public KyDbQdfMemoryFiler {
public:
  using KyDbQdfMemoryFiler::KyDbQdfMemoryFiler;
  // The base call is an argument of note, so it runs first and its status is passed on unchanged.
  // The kind is noted even if the call fails.
  Kymo::ErrorStatus writeSoftPointerId(KyDbObjectId id) override
  {
    return note(0, KyDbQdfMemoryFiler::writeSoftPointerId(id));
  }
  Kymo::ErrorStatus writeHardPointerId(KyDbObjectId id) override
  {
    return note(1, KyDbQdfMemoryFiler::writeHardPointerId(id));
  }
  Kymo::ErrorStatus writeSoftOwnershipId(KyDbObjectId id) override
  {
    return note(2, KyDbQdfMemoryFiler::writeSoftOwnershipId(id));
  }
  Kymo::ErrorStatus writeHardOwnershipId(KyDbObjectId id) override
  {
    return note(3, KyDbQdfMemoryFiler::writeHardOwnershipId(id));
  }
  Kymo::ErrorStatus readSoftPointerId(KyDbObjectId* id) override
  {
    // The qualified name calls the base directly and skips the overrides of this class. An
    // unqualified call would go to readHardOwnershipId below and add a kind 3 that no caller asked
    // for.
    return note(0, KyDbQdfMemoryFiler::readHardOwnershipId(id));
  }
  Kymo::ErrorStatus readHardPointerId(KyDbObjectId* id) override
  {
    return note(1, KyDbQdfMemoryFiler::readHardOwnershipId(id));
  }
  Kymo::ErrorStatus readSoftOwnershipId(KyDbObjectId* id) override
  {
    return note(2, KyDbQdfMemoryFiler::readHardOwnershipId(id));
  }
  Kymo::ErrorStatus readHardOwnershipId(KyDbObjectId* id) override
  {
    return note(3, KyDbQdfMemoryFiler::readHardOwnershipId(id));
  }
  // Kinds in the order of the calls: 0 soft pointer, 1 hard pointer, 2 soft ownership, 3 hard
  // ownership. They have to equal the kQor constants, as the test compares the two directly.
  std::vector<int> kinds;

private:
  Kymo::ErrorStatus note(int kind, Kymo::ErrorStatus es)
  {
    kinds.push_back(kind);
    return es;
  }
};

TEST_F(QorRefIdTest, AnIdRecordFilesItsIdAsTheKindItIsGiven)
{
  const KyDbObjectId line = append(unitLine());
  for (const int kind : {kQorSoftPointer, kQorHardPointer, kQorSoftOwnership, kQorHardOwnership}) {
    SCOPED_TRACE(kind);
    QorKindRecorder filer(KyDb::kFileFiler, &mDb);
    ASSERT_EQ(qorWriteRefIdRecord(&filer, line, kind), Kymo::eOk);
    filer.rewind();
    // Starts as true so that reading an id record has to clear it.
    bool placeholder = true;
    KyDbObjectId id;
    KyDbHandle handle;
    ASSERT_EQ(qorReadRefRecord(&filer, placeholder, id, handle, kind), Kymo::eOk);
    // One write and one read, both of the kind asked for. For kQorHardPointer, for instance, the
    // list is 1, 1.
    EXPECT_EQ(filer.kinds, (std::vector<int>{kind, kind}));
    EXPECT_EQ(id, line);
    EXPECT_FALSE(placeholder);
  }
}

// For an object of this drawing the status is 0 if it needs no path, 1 if it lies in a block and
// has none, and 2 if it has one. For an object of another drawing it is 3 without a path and 4
// with one.
TEST_F(QorRefIdTest, AReferencesStatusTellsWhereItsTargetStandsAndWhetherAPathLeadsThere)
{
  const KyDbObjectId inModel = append(unitLine());
  const KyDbObjectId block = addBlock("Box");
  const KyDbObjectId inBlock = append(unitLine(), block);
  const KyDbObjectId shown = append(std::make_unique<KyDbBlockReference>(KyGePoint3d(), block));
  KyDbDatabase other;
  struct Row {
    const char* name;
    QorDbPathRefId reference;
    int status;
  };
  const Row rows[] = {
      {"anEntityInTheModel", QorDbPathRefId(inModel), 0},
      {"anEntityInABlock", QorDbPathRefId(inBlock), 1},
      {"anEntityInABlockThroughAPath", QorDbPathRefId(inBlock, {shown}, &mDb), 2},
      {"noEntity", QorDbPathRefId(mDb.layerZero()), 0},
      {"anotherDrawingsObject", QorDbPathRefId(other.modelSpaceId()), 3},
      {"anotherDrawingsObjectThroughAPath",
       [&] {
         // The path id is set by hand to a block reference, not to a path object. The row still
         // gives 4, so the status asks whether there is a path id and not what it names.
         QorDbPathRefId reference(other.modelSpaceId());
         reference.pathId = shown;
         return reference;
       }(),
       4},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(row.reference.referenceStatus(), row.status);
  }
}

TEST_F(QorRefIdTest, APathReferenceSetTakesTheIdAndThePathAndAnIdAloneDropsThePath)
{
  const KyDbObjectId block = addBlock("Box");
  const KyDbObjectId inBlock = append(unitLine(), block);
  const KyDbObjectId shown = append(std::make_unique<KyDbBlockReference>(KyGePoint3d(), block));
  QorDbPathRefId reference;
  ASSERT_EQ(reference.set(inBlock, {shown}, &mDb), Kymo::eOk);
  EXPECT_EQ(reference.ref.objectId(), inBlock);
  EXPECT_TRUE(reference.isEqual(inBlock, {shown}));
  EXPECT_FALSE(reference.isEqual(inBlock, {}));
  EXPECT_FALSE(reference.isEqual(shown, {shown}));
  // Without a drawing there is nowhere to keep the path object, so the call is refused.
  EXPECT_EQ(reference.set(inBlock, {shown}, nullptr), Kymo::eInvalidInput) << "no drawing";
  // Assigning an id replaces the whole value. A path left over from the old target would lead to
  // the wrong object.
  reference = shown;
  EXPECT_EQ(reference.ref.objectId(), shown);
  EXPECT_TRUE(reference.pathId.isNull());
  EXPECT_TRUE(reference.isEqual(shown, {}));
}

TEST_F(QorRefIdTest, PlainReferencesOrderAsTheirIds)
{
  const KyDbObjectId first = append(unitLine());
  const KyDbObjectId second = append(unitLine());
  // Settles the order of the raw ids first, because the comparisons below are meaningful only if
  // first really is the smaller one.
  ASSERT_LT(first, second);
  EXPECT_TRUE(QorDbRefId(first) < QorDbRefId(second));
  EXPECT_FALSE(QorDbRefId(second) < QorDbRefId(first));
  // A reference must not be less than itself, as sorted containers need a strict order.
  EXPECT_FALSE(QorDbRefId(first) < QorDbRefId(first));
}

// ---- records ----

struct RecordCase {
  const char* name;
  KyDb::FilerType filer;
  // The first byte of a record, which decides what follows it and how it is read.
  std::int8_t tag;
  // The status the reader has to return. An unknown tag is refused from a file, but on a copy it
  // reads as a null reference without an error.
  Kymo::ErrorStatus want;
  bool placeholder;
};
// Tag 0 is an id, 1 a block id with a handle as text, 2 a handle alone, and 3 two handles, block
// first. Tags 1 and 3 name an object through a block and so read as placeholders. Tag 9 stands for
// a tag the reader doesn't know.
const RecordCase kRecordCases[] = {
    {"idOnFile", KyDb::kFileFiler, 0, Kymo::eOk, false},
    {"placeholder", KyDb::kFileFiler, 1, Kymo::eOk, true},
    {"byHandle", KyDb::kCopyFiler, 2, Kymo::eOk, false},
    {"byTwoHandles", KyDb::kCopyFiler, 3, Kymo::eOk, true},
    {"unknownOnFile", KyDb::kFileFiler, 9, Kymo::eInvalidDxfCode, false},
    {"unknownOnCopy", KyDb::kCopyFiler, 9, Kymo::eOk, false},
};

TEST_F(QorRefIdTest, RecordsReadByTheirTag)
{
  const KyDbObjectId line = append(unitLine());
  const KyDbObjectId block = addBlock("Far");
  for (const RecordCase& c : kRecordCases) {
    SCOPED_TRACE(c.name);
    KyDbQdfMemoryFiler filer(c.filer, &mDb);
    // The records are put together by hand and not by the library's writers, so the test pins down
    // the layout itself. A change to the layout has to show up here.
    filer.writeInt8(c.tag);
    switch (c.tag) {
    case 0:
      filer.writeHardPointerId(line);
      break;
    case 1:
      filer.writeHardPointerId(block);
      filer.writeString(line.handle().text());
      break;
    case 2:
      filer.writeString(line.handle().text());
      break;
    case 3:
      filer.writeString(block.handle().text());
      filer.writeString(line.handle().text());
      break;
    default:
      filer.writeHardPointerId(line);
    }
    filer.rewind();
    bool placeholder = false;
    KyDbObjectId id;
    KyDbHandle handle;
    EXPECT_EQ(qorReadRefRecord(&filer, placeholder, id, handle, kQorHardPointer), c.want);
    EXPECT_EQ(placeholder, c.placeholder);
    // A refused or unknown record has to leave the id null, and there is no handle to compare, so
    // the case ends here.
    if (c.want != Kymo::eOk || c.tag == 9) {
      EXPECT_TRUE(id.isNull());
      continue;
    }
    // For a placeholder the id is the block and the handle is the object's. For the other tags the
    // id is the object itself and the handle stays null, even if the record held a handle.
    EXPECT_EQ(id, placeholder ? block : line);
    EXPECT_EQ(handle, placeholder ? line.handle() : KyDbHandle());
  }
}

TEST_F(QorRefIdTest, AMalformedHandleTextIsRefusedAndTheReferenceKept)
{
  const KyDbObjectId line = append(unitLine());
  KyDbQdfMemoryFiler filer(KyDb::kFileFiler, &mDb);
  filer.writeInt8(1);
  filer.writeHardPointerId(addBlock("Far"));
  filer.writeString("not hex");
  filer.rewind();
  // Starts with a real target, so the last check can tell a reference that was left alone from one
  // cleared before the failure was noticed.
  QorDbRefId ref(line);
  QorDbRefNullContext context;
  EXPECT_NE(context.processReference(ref, &filer, kQorSoftPointer), Kymo::eOk);
  EXPECT_EQ(ref.objectId(), line);
}

TEST_F(QorRefIdTest, TheUndoFilerKeepsAResolverUnresolved)
{
  const KyDbObjectId block = addBlock("Far");
  QorDbRefId ref;
  // The block is an ordinary one, so resolving this reference would turn it into null. It has to
  // go through the undo stream without being resolved on the way.
  ref.setResolver(new QorDbRefResolver(block, KyDbHandle(0x7F)));
  KyDbQdfMemoryFiler filer(KyDb::kUndoFiler, &mDb);
  ASSERT_EQ(ref.qdfOutFields(&filer, kQorHardPointer), Kymo::eOk);
  filer.rewind();
  QorDbRefId back;
  ASSERT_EQ(back.qdfInFields(&filer, kQorHardPointer), Kymo::eOk);
  // The test asks for the resolver first, since asking for the object id or the status would set
  // off the resolution and lose it.
  ASSERT_NE(back.resolver(), nullptr);
  EXPECT_EQ(back.resolver()->blockId(), block);
  EXPECT_EQ(back.handle(), KyDbHandle(0x7F));
}

// ---- the base contexts ----

TEST_F(QorRefIdTest, TheStackAnswersItsNullContextWhenEmpty)
{
  QorDbRefContextStack stack;
  EXPECT_EQ(stack.top()->kind(), QorDbRefRestoreContext::kNull);
  // Popping an empty stack is allowed and gives null. The null context answered by top is not an
  // entry and can't be popped.
  EXPECT_EQ(stack.pop(true), nullptr);
  // A null context is ignored and not stored, so top can be used without a check.
  stack.push(nullptr);
  EXPECT_EQ(stack.size(), 0u);
  stack.push(std::make_unique<QorDbRefCopyContext>());
  EXPECT_EQ(stack.top()->kind(), QorDbRefRestoreContext::kCopy);
  // With false the caller gets the context back and owns it, which lets it be pushed again below.
  // Other tests pass true and drop the result.
  std::unique_ptr<QorDbRefRestoreContext> taken = stack.pop(false);
  ASSERT_NE(taken, nullptr);
  EXPECT_EQ(stack.top()->kind(), QorDbRefRestoreContext::kNull);
  stack.push(std::move(taken));
  stack.push(std::make_unique<QorDbRefNullContext>());
  stack.clear();
  EXPECT_EQ(stack.size(), 0u);
}

TEST_F(QorRefIdTest, AWriteBlockNamesEachDrawingByTheBlockThatShowsItInTheSource)
{
  const std::string file = path("far.qdf");
  {
    KyDbDatabase far;
    ASSERT_EQ(far.saveAs(file), Kymo::eOk);
  }
  KyDbObjectId xref;
  ASSERT_EQ(mDb.attachXref(xref, file, "Far"), Kymo::eOk);
  KyDbDatabase* far = nullptr;
  {
    KyDbOpenGuard<KyDbBlockTableRecord> block(xref, KyDbOpenMode::eForRead);
    // The drawing is taken from the block itself and not from the services, so the lookup by
    // drawing below is checked against an independent source.
    far = block->xrefDatabase();
  }
  ASSERT_NE(far, nullptr);
  KyDbDatabase written, unrelated;
  QorDbRefWblockContext context(&mDb, &written);
  struct Row {
    const char* name;
    KyDbDatabase* database;
    KyDbObjectId block;
  };
  const Row rows[] = {
      {"theSource", &mDb, mDb.modelSpaceId()},
      {"aDrawingTheSourceShows", far, qorXrefBlockIdOf(far)},
      {"aDrawingTheSourceDoesNotShow", &unrelated, KyDbObjectId()},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Starts as a valid id that is wrong in each row, so a null result has to have been written by
    // the call.
    KyDbObjectId block = mDb.layerZero();
    // A drawing the source doesn't show is not an error: the call returns eOk with a null block.
    ASSERT_EQ(context.blockIdForDatabase(block, row.database), Kymo::eOk);
    EXPECT_EQ(block, row.block);
  }
  // Keeps the second row honest: if this were null, the row would have compared null with null.
  EXPECT_FALSE(qorXrefBlockIdOf(far).isNull());
  KyDbObjectId block = mDb.layerZero();
  // Without a source drawing there is nothing to look blocks up in, so even mDb gets a null block.
  QorDbRefWblockContext sourceless(nullptr, &written);
  ASSERT_EQ(sourceless.blockIdForDatabase(block, &mDb), Kymo::eOk);
  EXPECT_TRUE(block.isNull());

  EXPECT_EQ(context.database(), &mDb);
  // Before the switch the context answers for the drawing being read, and after it for the one
  // being written. This is what the pending context of a write-block relies on.
  context.switchToDestination();
  EXPECT_EQ(context.database(), &written);
}

TEST_F(QorRefIdTest, SavingAnExternalDrawingNamesAThirdDrawingByTheBlockThatShowsItThere)
{
  // The host shows "A" and "B"; "A" shows "B" too, under a block of its own.
  const std::string bFile = path("b.qdf"), aFile = path("a.qdf");
  KyDbObjectId bLine;
  {
    KyDbDatabase b;
    KyDbOpenGuard<KyDbBlockTableRecord> space(b.modelSpaceId(), KyDbOpenMode::eForWrite);
    ASSERT_EQ(space->appendKyDbEntity(bLine, unitLine()), Kymo::eOk);
    // Closed before the save, as the guard would otherwise keep model space open for writing until
    // the end of the scope.
    space.close();
    ASSERT_EQ(b.saveAs(bFile), Kymo::eOk);
  }
  {
    KyDbDatabase a;
    KyDbObjectId shown;
    // This gives drawing A its own block for B. The host gets another one below, so one drawing is
    // known by two blocks in two drawings.
    ASSERT_EQ(a.attachXref(shown, bFile, "B"), Kymo::eOk);
    ASSERT_EQ(a.saveAs(aFile), Kymo::eOk);
  }
  KyDbObjectId aBlock, bBlock;
  ASSERT_EQ(mDb.attachXref(aBlock, aFile, "A"), Kymo::eOk);
  ASSERT_EQ(mDb.attachXref(bBlock, bFile, "B"), Kymo::eOk);
  KyDbDatabase* a = qorXrefDatabaseOf(aBlock);
  KyDbDatabase* b = qorXrefDatabaseOf(bBlock);
  ASSERT_TRUE(a && b);
  KyDbObjectId bInA, shownLine;
  {
    // Looks up A's own block for B in the copy of A that the host loaded, as that is the id the
    // context has to find.
    KyDbOpenGuard<KyDbBlockTable> blocks(a->blockTableId(), KyDbOpenMode::eForRead);
    ASSERT_EQ(blocks->getAt("B", bInA), Kymo::eOk);
  }
  ASSERT_EQ(b->getKyDbObjectId(shownLine, bLine.handle()), Kymo::eOk);
  KyDbDatabase unrelated;

  // Built for the external drawing that is being saved, not for the host, so blocks are named as A
  // knows them.
  QorDbRefXrefSaveContext context(a);
  EXPECT_EQ(context.kind(), QorDbRefRestoreContext::kXrefSave);
  EXPECT_EQ(context.database(), a);
  struct Row {
    const char* name;
    KyDbDatabase* database;
    KyDbObjectId block;
  };
  // For b, the drawing the host loaded through its own block, the answer has to be bInA and not
  // bBlock. The host and the unrelated drawing have no block in A and give null.
  const Row rows[] = {
      {"theDrawingBothShow", b, bInA},
      {"theHostItself", &mDb, KyDbObjectId()},
      {"aDrawingNeitherShows", &unrelated, KyDbObjectId()},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyDbObjectId block = mDb.layerZero();
    ASSERT_EQ(context.blockIdForDatabase(block, row.database), Kymo::eOk);
    EXPECT_EQ(block, row.block);
  }
  // Written into "A", a reference into the host's "B" names A's own block and the handle.
  struct Written {
    const char* name;
    QorDbRefId ref;
    bool placeholder;
    KyDbObjectId id;
  };
  // The first reference can be written as a block with a handle. The second has no block in A to
  // go through, so it is written as a null id and the target is lost in the file.
  const Written written[] = {
      {"intoTheDrawingBothShow", QorDbRefId(shownLine), true, bInA},
      {"intoADrawingNeitherShows", QorDbRefId(unrelated.modelSpaceId()), false, KyDbObjectId()},
  };
  for (const Written& w : written) {
    SCOPED_TRACE(w.name);
    KyDbQdfMemoryFiler filer(KyDb::kFileFiler, a);
    ASSERT_EQ(context.translateReference(w.ref, &filer, kQorSoftPointer), Kymo::eOk);
    filer.rewind();
    bool placeholder = false;
    // Starts as a valid id, so the null expected in the second row has to come from the record.
    KyDbObjectId id = mDb.layerZero();
    KyDbHandle handle;
    ASSERT_EQ(qorReadRefRecord(&filer, placeholder, id, handle, kQorSoftPointer), Kymo::eOk);
    EXPECT_EQ(placeholder, w.placeholder);
    EXPECT_EQ(id, w.id);
    EXPECT_EQ(handle, w.placeholder ? bLine.handle() : KyDbHandle());
  }
}

TEST_F(QorRefIdTest, TheReleasingReadDropsAPlaceholderThatComesOutNull)
{
  KyDbDatabase far;
  const std::string file = path("far.qdf");
  ASSERT_EQ(far.saveAs(file), Kymo::eOk);
  KyDbObjectId unloaded;
  ASSERT_EQ(mDb.attachXref(unloaded, file, "unloaded"), Kymo::eOk);
  ASSERT_EQ(mDb.unloadXrefs({unloaded}), Kymo::eOk);
  const KyDbObjectId line = append(unitLine());
  // An id put together from this drawing's serial and a handle that no object has yet, as a
  // reference to something later in a file would be.
  const KyDbObjectId ahead(mDb.serial(), KyDbHandle(0xFFFF));
  KyDbQdfMemoryFiler filer(KyDb::kFileFiler, &mDb);
  // Writes the same three records twice: a placeholder, an id that lies ahead and a null. The
  // plain read uses up the first set and the releasing read the second, so there is one rewind for
  // both.
  for (int pass = 0; pass < 2; ++pass) {
    qorWriteRefPlaceholderRecord(&filer, unloaded, KyDbHandle(0x42));
    qorWriteRefIdRecord(&filer, ahead, kQorSoftPointer);
    qorWriteRefIdRecord(&filer, KyDbObjectId(), kQorSoftPointer);
  }
  filer.rewind();
  QorDbRefNullContext context;
  for (const bool releasing : {false, true}) {
    SCOPED_TRACE(releasing);
    const auto read = [&](QorDbRefId& ref) {
      return releasing ? context.processReferenceReleasingNull(ref, &filer, kQorSoftPointer)
                       : context.processReference(ref, &filer, kQorSoftPointer);
    };
    // The third reference starts at a real line, so that it is the null record that clears it. The
    // reads below have to follow the order of the records.
    QorDbRefId waiting, later, null(line);
    ASSERT_EQ(read(waiting), Kymo::eOk);
    ASSERT_EQ(read(later), Kymo::eOk);
    ASSERT_EQ(read(null), Kymo::eOk);
    EXPECT_TRUE(waiting.isNull());
    // Only the plain read keeps the way back into the unloaded drawing.
    EXPECT_EQ(waiting.resolver() != nullptr, !releasing);
    EXPECT_EQ(later.rawId(), ahead) << "an object later in the file is kept by either";
    EXPECT_TRUE(null.isNull());
  }
  // Nothing left to read: the failure is returned and the reference kept.
  QorDbRefId held(line);
  // Both sets are used up by now, so the stream ends here and the read fails before it has a value
  // to assign.
  EXPECT_NE(context.processReferenceReleasingNull(held, &filer, kQorSoftPointer), Kymo::eOk);
  EXPECT_EQ(held.objectId(), line);
}

TEST_F(QorRefIdTest, AWriteBlockKeepsAPlaceholderRecordAsAPlaceholderOfItsOwn)
{
  const KyDbObjectId line = append(unitLine());
  const KyDbObjectId block = addBlock("Far");
  KyDbDatabase written;
  QorDbRefWblockContext context(&mDb, &written);
  KyDbQdfMemoryFiler filer(KyDb::kFileFiler, &mDb);
  ASSERT_EQ(qorWriteRefPlaceholderRecord(&filer, block, KyDbHandle(0x42)), Kymo::eOk);
  ASSERT_EQ(qorWriteRefIdRecord(&filer, line, kQorSoftPointer), Kymo::eOk);
  filer.rewind();
  // Starts at a real line to show that the placeholder record clears it, although the target isn't
  // found.
  QorDbRefId held(line);
  ASSERT_EQ(context.processReference(held, &filer, kQorSoftPointer), Kymo::eOk);
  // The write-block context doesn't put a resolver into the reference as a plain file read does.
  // It leaves the reference null and keeps block and handle itself, under that reference.
  EXPECT_TRUE(held.isNull());
  EXPECT_EQ(held.resolver(), nullptr);
  const QorDbRefPlaceholder* kept = context.placeholderFor(held);
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(kept->blockId, block);
  EXPECT_EQ(kept->handle, KyDbHandle(0x42));
  // The next record is a plain id. It goes straight into the reference, and the context keeps
  // nothing for it.
  QorDbRefId plain;
  ASSERT_EQ(context.processReference(plain, &filer, kQorSoftPointer), Kymo::eOk);
  EXPECT_EQ(plain.objectId(), line);
  EXPECT_EQ(context.placeholderFor(plain), nullptr);
}

TEST_F(QorRefIdTest, ACopyContextTranslatesReferencesIntoExternalDrawingsToPlaceholders)
{
  KyDbDatabase far;
  const KyDbObjectId farSpace = far.modelSpaceId();
  const KyDbObjectId xref = addBlock("far");
  // Makes the block stand for far by adding the entry directly, so no file has to be written or
  // attached. The reference counts as external through its drawing.
  QorCoreServices::instance()->xrefDatabases()[xref] = &far;
  const QorDbRefId ref(farSpace);
  ASSERT_TRUE(ref.isExternal());

  struct Case {
    QorDbRefRestoreContext* context;
    bool placeholder;
  };
  QorDbRefNullContext null;
  QorDbRefCopyContext copy;
  // The two contexts get the same reference and the same kind of stream. The null context writes
  // the id as it is, while the copy context writes the block and the handle, which can be looked
  // up again after the copy.
  for (const Case& c : {Case{&null, false}, Case{&copy, true}}) {
    SCOPED_TRACE(c.context->kind());
    KyDbQdfMemoryFiler filer(KyDb::kIdXlateFiler, &mDb);
    ASSERT_EQ(c.context->translateReference(ref, &filer, kQorSoftPointer), Kymo::eOk);
    filer.rewind();
    bool placeholder = false;
    KyDbObjectId id;
    KyDbHandle handle;
    ASSERT_EQ(qorReadRefRecord(&filer, placeholder, id, handle, kQorSoftPointer), Kymo::eOk);
    EXPECT_EQ(placeholder, c.placeholder);
    if (c.placeholder) {
      EXPECT_EQ(id, xref);
      EXPECT_EQ(handle, farSpace.handle());
    }
  }
}

TEST_F(QorRefIdTest, AFileReadTakesPlaceholdersAsResolversAndIdsAsTheyStand)
{
  const KyDbObjectId block = addBlock("Far");
  KyDbQdfMemoryFiler filer(KyDb::kFileFiler, &mDb);
  qorWriteRefPlaceholderRecord(&filer, block, KyDbHandle(0x99));
  qorWriteRefIdRecord(&filer, KyDbObjectId(mDb.serial(), KyDbHandle(0xFFFF)), kQorSoftPointer);
  filer.rewind();
  QorDbRefNullContext context;
  // The names follow the two records in the stream. The first has to become a resolver and not be
  // looked up during the read, since its block may not be loaded yet.
  QorDbRefId placeholder, ahead;
  ASSERT_EQ(context.processReference(placeholder, &filer, kQorSoftPointer), Kymo::eOk);
  ASSERT_EQ(context.processReference(ahead, &filer, kQorSoftPointer), Kymo::eOk);
  ASSERT_NE(placeholder.resolver(), nullptr);
  EXPECT_EQ(placeholder.resolver()->handle(), KyDbHandle(0x99));
  // An object later in the file isn't there yet: its id must survive the read.
  EXPECT_EQ(ahead.rawId().handle(), KyDbHandle(0xFFFF));
}

// ---- path references ----

TEST_F(QorRefIdTest, APathReferenceFilesItsPathOnlyWhenItHasOne)
{
  const KyDbObjectId line = append(unitLine());
  const KyDbObjectId block = addBlock("Inner");
  const KyDbObjectId reference = append(std::make_unique<KyDbBlockReference>(KyGePoint3d(), block));
  for (bool withPath : {false, true}) {
    SCOPED_TRACE(withPath);
    QorDbPathRefId ref(line);
    if (withPath) {
      // The drawing is passed because a path is an object of its own and has to be stored there;
      // the reference holds just its id.
      ASSERT_EQ(ref.setPath({reference}, &mDb), Kymo::eOk);
    }
    KyDbQdfMemoryFiler filer(KyDb::kFileFiler, &mDb);
    ASSERT_EQ(ref.qdfOutFields(&filer, nullptr, kQorSoftPointer), Kymo::eOk);
    // The first byte tells the reader whether a path follows: 2 with one and 0 without.
    EXPECT_EQ(filer.buffer().at(0), withPath ? 2 : 0);
    filer.rewind();
    QorDbPathRefId back;
    ASSERT_EQ(back.qdfInFields(&filer, nullptr, kQorSoftPointer), Kymo::eOk);
    // The read has to take exactly what was written. In a real drawing a byte too many or too few
    // would shift everything after the reference.
    EXPECT_EQ(filer.bytesRemaining(), 0u);
    EXPECT_TRUE(back == ref);
    EXPECT_EQ(back.pathId.isNull(), !withPath);
  }
}

TEST_F(QorRefIdTest, AnIdTranslationKeepsTheReferenceOfAnOwnerThatKeepsItsReferences)
{
  const KyDbObjectId line = append(unitLine());
  for (bool keep : {false, true}) {
    SCOPED_TRACE(keep);
    KyDbQdfMemoryFiler filer(KyDb::kIdXlateFiler, &mDb);
    // The stream is laid out by hand as an id translation writes it: the keep flag, the reference
    // record and the path's id. Both ids are null, as if the translation had found no counterpart
    // for them.
    filer.writeBool(keep);
    qorWriteRefIdRecord(&filer, KyDbObjectId(), kQorSoftPointer);
    filer.writeHardPointerId(KyDbObjectId());
    filer.rewind();
    // The old target is in place before the read, because keeping means leaving this value alone
    // when a null comes in.
    QorDbPathRefId ref(line);
    ASSERT_EQ(ref.qdfInFields(&filer, nullptr, kQorSoftPointer), Kymo::eOk);
    EXPECT_EQ(ref.ref.objectId(), keep ? line : KyDbObjectId());
  }
}

TEST(QorRefGraphNode, FlagsAreIndependentBits)
{
  // The braces make this a variable. With empty parentheses after KyDbObjectId the line would
  // declare a function.
  QorRefGraphNode node(KyDbObjectId{});
  node.setRefUnloaded(true);
  node.setNeedsUpdate(true);
  // Clearing one flag must not disturb the other, so needsUpdate has to be still set afterwards.
  node.setRefUnloaded(false);
  EXPECT_FALSE(node.isRefUnloaded());
  EXPECT_TRUE(node.needsUpdate());
}

/// Writes every reference as a record of a tag no release knows.
class QorUnknownTagContext : public QorDbRefRestoreContext {
public:
  int kind() const override { return kOpen; }
  Kymo::ErrorStatus translateReference(const QorDbRefId&, KyDbQdfFiler* filer, int) override
  {
    // The id after the tag gives the record a body, so it is the unknown tag that the reader
    // stumbles over and not the end of the data.
    filer->writeInt8(9);
    return filer->writeHardPointerId(KyDbObjectId());
  }
};

TEST_F(QorRefIdTest, AFileWithAnUnknownReferenceRecordIsRefusedAndTheDrawingKept)
{
  KyDbDatabase far;
  auto anchor = std::make_unique<QorDbAnchorToRef>();
  // The anchor needs a reference for the context to be asked to write one; with an empty anchor
  // the file would hold no such record.
  anchor->addReference(far.modelSpaceId(), 5);
  KyDbObjectId anchorId;
  ASSERT_EQ(mDb.addObject(std::move(anchor), anchorId), Kymo::eOk);
  const std::string file = path("damaged.qdf");
  QorDbRefContextStack* stack = QorCoreServices::instance()->refContexts();
  // On the stack just for the save, so the odd record goes into the file. It is popped before the
  // read, which then runs under the usual null context.
  stack->push(std::make_unique<QorUnknownTagContext>());
  ASSERT_EQ(mDb.saveAs(file), Kymo::eOk);
  stack->pop(true);

  KyDbDatabase kept;
  KyDbObjectId keptLine;
  {
    KyDbOpenGuard<KyDbBlockTableRecord> space(kept.modelSpaceId(), KyDbOpenMode::eForWrite);
    // Gives the drawing a content of its own, so the test can tell whether a failed read had
    // already begun to replace it.
    ASSERT_EQ(space->appendKyDbEntity(keptLine, unitLine()), Kymo::eOk);
  }
  EXPECT_NE(kept.readDrawingFile(file), Kymo::eOk);
  // The message is checked too, so that the read can't pass by failing for some other reason.
  EXPECT_NE(kept.lastFileMessage().find("unknown reference record"), std::string::npos)
      << kept.lastFileMessage();
  KyDbOpenGuard<KyDbLine> line(keptLine, KyDbOpenMode::eForRead);
  EXPECT_TRUE(line) << "the drawing's own contents stay";
}

} // namespace
