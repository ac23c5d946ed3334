// QorDbBlockRefPathTest.cpp - shared block-reference paths, their filing and audit.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <numbers>
#include <random>

#include "KyDbBlockReference.h"
#include "KyDbDxfFiler.h"
#include "KyDbLine.h"
#include "KyDbSymbolTable.h"
#include "KyDbTransactionManager.h"
#include "QorAnchorsTestEnv.h"
#include "QorAuditReporter.h"
#include "QorCoreServices.h"
#include "QorCoreTexts.h"
#include "QorDbAccessUtils.h"
#include "QorDbAnchorToRef.h"
#include "QorDbBlockRefPath.h"
#include "QorDbRefAuditContext.h"

namespace {

/// A line seen through two nested block references: model space shows
/// "Outer" (scaled, moved), which shows "Inner" (turned, based off the origin).
class QorBlockRefPathTest : public QorAnchorsTest {
protected:
  // Blocks are filled from the inside out, because a reference can only be made once the block it
  // shows has an id. The line lies in Inner, innerRef in Outer and outerRef in model space, so the
  // full chain down to the line is {outerRef, innerRef}, outermost first.
  void SetUp() override
  {
    QorAnchorsTest::SetUp();
    const KyDbObjectId inner = addBlock("Inner", KyGePoint3d(1, 0, 0));
    line = append(std::make_unique<KyDbLine>(KyGePoint3d(0, 0, 0), KyGePoint3d(1, 1, 0)), inner);
    const KyDbObjectId outer = addBlock("Outer");
    auto innerShown = std::make_unique<KyDbBlockReference>(KyGePoint3d(10, 0, 0), inner);
    // The base offset, the turn and the scale make the order of the two placements visible:
    // applying them the wrong way round would take the line's start to (-40, 99, 0) instead of
    // (120, 48, 0).
    innerShown->setRotation(std::numbers::pi / 2);
    innerRef = append(std::move(innerShown), outer);
    auto outerShown = std::make_unique<KyDbBlockReference>(KyGePoint3d(100, 50, 0), outer);
    outerShown->setScaleFactors(KyGeScale3d(2, 2, 2));
    outerRef = append(std::move(outerShown));
  }

  /// A family object holding a path reference to the line.
  KyDbObjectId addHolder(KyDbDatabase& db, KyDbObjectId target, const KyDbObjectIdArray& chain)
  {
    auto holder = std::make_unique<QorDbAnchorToRef>();
    // Building the path reference also files a path for the chain in the container of db. Tests
    // that need no more than a listed path call this helper and ignore the id it returns. The 5 is
    // an arbitrary reference type that the file test reads back.
    holder->addReference(QorDbPathRefId(target, chain, &db), 5);
    KyDbObjectId id;
    EXPECT_EQ(db.addObject(std::move(holder), id), Kymo::eOk);
    return id;
  }

  KyDbObjectId line, innerRef, outerRef;
};

// Ids come in listing order, which scannedPath relies on. A drawing without a container gives the
// same empty array as a container with no paths, so a test that must tell them apart asks exists()
// or containerId().
KyDbObjectIdArray containerPaths(KyDbDatabase& db)
{
  KyDbObjectIdArray ids;
  KyDbOpenGuard<QorDbBlockRefPathDictRec> container(QorDictBlockRefPath(&db).containerId(),
                                                    KyDbOpenMode::eForRead);
  if (container)
    container->getPathIds(ids);
  return ids;
}

// Takes one holder through a save and a read, then uses the drawing that was read for placement,
// sharing and lookup by block, so everything after the read works on filed data and not on objects
// still in memory.
TEST_F(QorBlockRefPathTest, APathComesBackFromTheFileSharedAndPlacedByBothReferences)
{
  const KyDbObjectId holderId = addHolder(mDb, line, {outerRef, innerRef});
  const std::string file = path("paths.qdf");
  ASSERT_EQ(mDb.saveAs(file), Kymo::eOk);

  KyDbDatabase read(false);
  ASSERT_EQ(read.readDrawingFile(file), Kymo::eOk) << read.lastFileMessage();
  // Object ids belong to one database, so the holder is found again by its handle, which the file
  // keeps. The chain and the target are compared by handle below for the same reason.
  KyDbObjectId holder;
  ASSERT_EQ(read.getKyDbObjectId(holder, holderId.handle()), Kymo::eOk);
  // Declared outside the block because the rest of the test works with the reference after the
  // holder has been closed.
  QorDbPathRefId target;
  {
    KyDbOpenGuard<QorDbAnchorToRef> anchor(holder, KyDbOpenMode::eForRead);
    ASSERT_TRUE(anchor);
    int type = 0;
    ASSERT_EQ(anchor->getReference(0, target, type), Kymo::eOk);
    EXPECT_EQ(type, 5);
  }
  EXPECT_EQ(target.ref.objectId().handle(), line.handle());
  KyDbObjectIdArray chain;
  ASSERT_EQ(target.getPath(chain), Kymo::eOk);
  ASSERT_EQ(chain.size(), 2u);
  EXPECT_EQ(chain[0].handle(), outerRef.handle());
  EXPECT_EQ(chain[1].handle(), innerRef.handle());
  // The container lists one path, and it is the very one the reference names: reading the holder
  // back has not filed a second.
  EXPECT_EQ(containerPaths(read), KyDbObjectIdArray{target.pathId});

  // Inner: (0,0,0) less the base (1,0,0), turned a quarter, moved by (10,0,0):
  // (10,-1,0); outer: doubled and moved by (100,50,0).
  KyDbOpenGuard<QorDbBlockRefPath> path(target.pathId, KyDbOpenMode::eForRead);
  ASSERT_TRUE(path);
  KyGeMatrix3d transform;
  ASSERT_EQ(path->getTransform(transform), Kymo::eOk);
  // Step by step: less the base gives (-1,0,0), turned (0,-1,0), moved (10,-1,0), doubled
  // (20,-2,0), moved (120,48,0).
  EXPECT_TRUE(KyGePoint3d(0, 0, 0).transformBy(transform).isEqualTo(KyGePoint3d(120, 48, 0)));
  KyGeMatrix3d inverse;
  ASSERT_EQ(path->getInverseTransform(inverse), Kymo::eOk);
  EXPECT_TRUE(KyGePoint3d(120, 48, 0).transformBy(inverse).isEqualTo(KyGePoint3d(0, 0, 0)));
  // Closed by hand, since the guard would otherwise hold the path open for the rest of the test
  // while the calls below look it up.
  path.close();

  // One chain, one path; another chain, another path.
  KyDbObjectId again, shorter;
  // The same two elements in the same order must give the filed path back. The one-element chain
  // below is a prefix of it, and a prefix is no match, so that call makes a second path.
  ASSERT_EQ(qorGetOrCreateBlockRefPath(&read, {chain[0], chain[1]}, again), Kymo::eOk);
  EXPECT_EQ(again, target.pathId);
  ASSERT_EQ(qorGetOrCreateBlockRefPath(&read, {chain[0]}, shorter), Kymo::eOk);
  EXPECT_NE(shorter, target.pathId);
  // The two refusals have statuses of their own: an empty chain is bad input even with a good
  // database, and a null database is reported although the chain is good.
  EXPECT_EQ(qorGetOrCreateBlockRefPath(&read, {}, shorter), Kymo::eInvalidInput);
  EXPECT_EQ(qorGetOrCreateBlockRefPath(nullptr, {chain[0]}, shorter), Kymo::eNoDatabase);
  KyDbObjectId innerBlock;
  {
    KyDbOpenGuard<KyDbBlockReference> inner(chain[1], KyDbOpenMode::eForRead);
    innerBlock = inner->blockTableRecord();
  }
  KyDbObjectIdArray through;
  // Two paths are listed by now. The one of {outerRef, innerRef} is found because innerRef shows
  // Inner; the shorter one holds just outerRef, which shows Outer, so it is left out.
  ASSERT_EQ(qorFindBlockRefPathsThroughBlock(&read, innerBlock, through), Kymo::eOk);
  EXPECT_EQ(through, KyDbObjectIdArray{target.pathId});
}

// An empty chain is refused before anything is made; a container another
// reader holds open takes no new path, and the drawing keeps none it can't list.
TEST_F(QorBlockRefPathTest, APathThatCantBeListedIsNotMade)
{
  KyDbObjectId id;
  EXPECT_EQ(qorGetOrCreateBlockRefPath(&mDb, {}, id), Kymo::eInvalidInput);
  // The chain is checked before the container is created, so a refused call leaves no empty
  // container behind in the drawing.
  EXPECT_FALSE(QorDictBlockRefPath(&mDb).exists());
  KyDbObjectId first;
  ASSERT_EQ(qorGetOrCreateBlockRefPath(&mDb, {outerRef, innerRef}, first), Kymo::eOk);
  // The handle seed moves on whenever an object is added, so an unchanged seed at the end shows
  // that no path object was made, not even one erased again afterwards.
  const KyDbHandle next = mDb.handseed();
  {
    KyDbOpenGuard<QorDbBlockRefPathDictRec> reader(QorDictBlockRefPath(&mDb).containerId(),
                                                   KyDbOpenMode::eForRead);
    ASSERT_TRUE(reader);
    KyDbObjectId again;
    // Finding needs no more than read access to the container, so the lookup succeeds beside the
    // open reader.
    ASSERT_EQ(qorGetOrCreateBlockRefPath(&mDb, {outerRef, innerRef}, again), Kymo::eOk)
        << "an existing path is found while others read the container";
    EXPECT_EQ(again, first);
    // A new path has to be written into the container's list, which the open reader prevents. The
    // test asks for a failure of any kind and does not pin the status.
    EXPECT_NE(qorGetOrCreateBlockRefPath(&mDb, {outerRef}, id), Kymo::eOk);
  }
  EXPECT_EQ(containerPaths(mDb), KyDbObjectIdArray{first});
  EXPECT_EQ(mDb.handseed(), next) << "no path object was added";
}

// Runs the audit twice over the same damage: first without fixing, which must leave the list as it
// was, then with fixing, which must unlist the path and erase it.
TEST_F(QorBlockRefPathTest, AuditWithFixDropsAPathWhoseBlockReferenceWasErased)
{
  addHolder(mDb, line, {outerRef, innerRef});
  const KyDbObjectIdArray paths = containerPaths(mDb);
  ASSERT_EQ(paths.size(), 1u);
  {
    // outerRef is the first element of the chain, so erasing it breaks the path although innerRef
    // and the line are still there.
    KyDbOpenGuard<KyDbBlockReference> outer(outerRef, KyDbOpenMode::eForWrite);
    ASSERT_EQ(outer->erase(), Kymo::eOk);
  }
  KyDbAuditInfo check(false);
  ASSERT_EQ(mDb.audit(&check), Kymo::eOk);
  EXPECT_EQ(containerPaths(mDb), paths) << "without fixing, the path is only reported";
  // A lower bound, because the audit runs over the whole drawing and other objects may add errors
  // of their own.
  EXPECT_GE(check.numErrors(), 1);

  // Created after the first audit, so the text searched at the end comes from the fixing run
  // alone.
  QorPrintedText printed;
  KyDbAuditInfo fix(true);
  ASSERT_EQ(mDb.audit(&fix), Kymo::eOk);
  EXPECT_TRUE(containerPaths(mDb).empty());
  // Taking the id off the list is not enough: the path object itself must be erased as well, or it
  // would stay in the drawing with nothing listing it.
  EXPECT_TRUE(paths[0].isErased());
  EXPECT_GE(fix.numFixes(), 1);
  EXPECT_NE(printed.text().find(qorCoreMessage(14354)), std::string::npos) << printed.text();
}

TEST_F(QorBlockRefPathTest, WithoutAHostAuditTheHeaderIsPrintedOnce)
{
  // Both paths run through outerRef, so erasing it breaks two of them. With a single broken path
  // the test could not tell a header printed once from one printed for each report.
  addHolder(mDb, line, {outerRef, innerRef});
  addHolder(mDb, line, {outerRef});
  {
    KyDbOpenGuard<KyDbBlockReference> outer(outerRef, KyDbOpenMode::eForWrite);
    ASSERT_EQ(outer->erase(), Kymo::eOk);
  }
  // Opened for write because an audit that fixes takes ids off this container's list.
  KyDbOpenGuard<QorDbBlockRefPathDictRec> container(QorDictBlockRefPath(&mDb).containerId(),
                                                    KyDbOpenMode::eForWrite);
  ASSERT_TRUE(container);
  QorPrintedText printed;
  QorDbRefAuditContext context(&mDb, 0, true);
  EXPECT_EQ(container->auditReferences(&context), 1);
  const std::string header = qorCoreMessage(13598, "UNNAMED");
  // The second search starts one character behind the first hit, so it can find nothing but
  // another header. The drawing goes by UNNAMED in it.
  const std::size_t first = printed.text().find(header);
  ASSERT_NE(first, std::string::npos) << printed.text();
  EXPECT_EQ(printed.text().find(header, first + 1), std::string::npos) << printed.text();
  EXPECT_NE(printed.text().find(qorCoreMessage(14355)), std::string::npos);
}

// Compares the printed text as a whole, so a missing header, a second header or a stray line fails
// it as surely as a wrong message.
TEST_F(QorBlockRefPathTest, AReporterNamesEachObjectByItsClassAndHandleUnderOneHeader)
{
  KyDbOpenGuard<KyDbLine> shown(line, KyDbOpenMode::eForRead);
  KyDbOpenGuard<KyDbBlockReference> outer(outerRef, KyDbOpenMode::eForRead);
  ASSERT_TRUE(shown && outer);
  // Builds the line expected for one object: message 14338 joins the class name and the handle,
  // and 13599 puts that together with the text of the given message and the value.
  const auto lineFor = [](const char* cls, KyDbObjectId id, unsigned message, const char* value) {
    return qorCoreMessage(13599, qorCoreMessage(14338, cls, id.handle().text()),
                          qorCoreMessage(message), value);
  };
  {
    QorPrintedText printed;
    QorAuditReporter reporter(nullptr, &mDb, false);
    // The number passed chooses the message text: 2 gives 13597 and 3 gives 14337, while 1 gives
    // 13600 in the next block.
    reporter.reportObject(shown.get(), 2, "first");
    // A null object has no class or handle to name, so it is passed over, and the expected text
    // below has no trace of "nobody".
    reporter.reportObject(nullptr, 1, "nobody");
    reporter.reportObject(outer.get(), 3, "second");
    EXPECT_EQ(printed.text(), qorCoreMessage(13598, "UNNAMED") +
                                  lineFor("KyDbLine", line, 13597, "first") +
                                  lineFor("KyDbBlockReference", outerRef, 14337, "second"));
  }
  {
    // Each block catches its own text, so what one reporter prints does not run into the next
    // comparison.
    QorPrintedText printed;
    KyDbAuditInfo info(false);
    QorAuditReporter reporter(&info, &mDb, false);
    reporter.reportObject(outer.get(), 1, "held");
    EXPECT_EQ(printed.text(), "KyDbBlockReference " + qorCoreMessage(13600) + " held\n")
        << "the host's audit prints it, without header or handle";
  }
  QorPrintedText printed;
  // The last argument silences the reporter: with true neither the header nor the line comes out,
  // even though the object is a good one.
  QorAuditReporter quiet(nullptr, &mDb, true);
  quiet.reportObject(shown.get(), 2, "hushed");
  EXPECT_EQ(printed.text(), "");
}

TEST_F(QorBlockRefPathTest, AnErasedPathLeavesItsContainerForGood)
{
  addHolder(mDb, line, {outerRef, innerRef});
  const KyDbObjectIdArray paths = containerPaths(mDb);
  ASSERT_EQ(paths.size(), 1u);
  // Stays open to the end of the test, so erasing and un-erasing work on the same open object
  // while the container is read beside it.
  KyDbOpenGuard<QorDbBlockRefPath> path(paths[0], KyDbOpenMode::eForWrite);
  ASSERT_TRUE(path->isValid());
  // This one call takes the path off the container's list. Un-erasing below brings the object back
  // but not its place in the list, so a listed path and a live path are not the same thing.
  ASSERT_EQ(path->blockRefDeleted(), Kymo::eOk);
  EXPECT_TRUE(containerPaths(mDb).empty());
  ASSERT_EQ(path->erase(false), Kymo::eOk);
  EXPECT_TRUE(containerPaths(mDb).empty()) << "un-erasing does not list it again";
}

// Works on the implementation alone, outside any drawing. The list doesn't look at what an id
// names, so the line and a block reference can stand in for paths.
TEST_F(QorBlockRefPathTest, TheContainerListsEachPathOnce)
{
  QorImpBlockRefPathDictRec container;
  KyDbObjectIdArray ids;
  // An empty list answers eNotApplicable and not eOk, both before the first id is added and after
  // the last one is removed. Callers must not take that status for a failure of the container.
  EXPECT_EQ(container.getPathIds(ids), Kymo::eNotApplicable);
  EXPECT_EQ(container.addPathId(KyDbObjectId()), Kymo::eNullObjectId);
  EXPECT_EQ(container.addPathId(line), Kymo::eOk);
  // A second add of the same id is refused and not listed twice, so the single removal below is
  // enough to empty the list.
  EXPECT_EQ(container.addPathId(line), Kymo::eAlreadyPresent);
  EXPECT_EQ(container.removePathId(outerRef), Kymo::eKeyNotFound);
  EXPECT_EQ(container.removePathId(line), Kymo::eOk);
  EXPECT_EQ(container.getPathIds(ids), Kymo::eNotApplicable);
}

// The referrer is a line in model space. It may refer directly to things in its own block, and to
// something inside another block when a path leads there from the referrer's block.
TEST_F(QorBlockRefPathTest, AReferenceIntoABlockIsValidThroughItsPathOnly)
{
  const KyDbObjectId referrerId =
      append(std::make_unique<KyDbLine>(KyGePoint3d(0, 0, 5), KyGePoint3d(1, 0, 5)));
  const KyDbObjectId erased =
      append(std::make_unique<KyDbLine>(KyGePoint3d(0, 0, 6), KyGePoint3d(1, 0, 6)));
  {
    KyDbOpenGuard<KyDbLine> gone(erased, KyDbOpenMode::eForWrite);
    ASSERT_EQ(gone->erase(), Kymo::eOk);
  }
  QorDbRefId waiting;
  // The resolver gives the reference a null id and a handle still to be looked up, so it is
  // neither null nor resolved.
  waiting.setResolver(new QorDbRefResolver(KyDbObjectId(), KyDbHandle(0x10)));
  struct Case {
    const char* name;
    QorDbPathRefId reference;
    const KyRxClass* cls;
    bool allow;
    Kymo::ErrorStatus want;
    int reason;
  };
  // The line lies in Inner, so a direct reference to it is eNotInBlock. {outerRef, innerRef}
  // starts in model space, where the referrer is, and passes. {innerRef} starts inside Outer, so
  // it is refused although it does lead to the line. In the wrong-class row outerRef is in model
  // space, which leaves the class as the one thing to object to.
  const Case cases[] = {
      {"nullAllowed", QorDbPathRefId(), nullptr, true, Kymo::eOk, 0},
      {"nullRefused", QorDbPathRefId(), nullptr, false, Kymo::eInvalidInput, 2},
      {"erasedAllowed", QorDbPathRefId(erased), nullptr, true, Kymo::eOk, 0},
      {"erasedRefused", QorDbPathRefId(erased), nullptr, false, Kymo::eWasErased, 2},
      {"wrongClass", QorDbPathRefId(outerRef), KyDbLine::desc(), false, Kymo::eWrongObjectType, 3},
      {"otherBlock", QorDbPathRefId(line), nullptr, false, Kymo::eNotInBlock, 2},
      {"throughItsPath", QorDbPathRefId(line, {outerRef, innerRef}, &mDb), KyDbLine::desc(), false,
       Kymo::eOk, 0},
      {"throughAnInnerPath", QorDbPathRefId(line, {innerRef}, &mDb), nullptr, false,
       Kymo::eNotInBlock, 2},
  };
  KyDbOpenGuard<KyDbLine> referrer(referrerId, KyDbOpenMode::eForRead);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Set to a value that no row expects, so a call that forgets to fill in the reason is noticed.
    int reason = -1;
    // c.allow goes into both flags, so each row runs with both allowances on or both off. The rows
    // don't show what one flag does without the other.
    EXPECT_EQ(
        qorValidateRefIdReference(referrer.get(), c.reference, c.cls, c.allow, c.allow, reason),
        c.want);
    EXPECT_EQ(reason, c.reason);
  }
  int reason = -1;
  // Both allowances are on here, and the reference is still refused: they excuse null and erased
  // targets, not one that is still waiting to be resolved.
  QorDbPathRefId unresolved;
  unresolved.ref = waiting;
  EXPECT_EQ(qorValidateRefIdReference(referrer.get(), unresolved, nullptr, true, true, reason),
            Kymo::eInvalidInput)
      << "an unresolved reference is never stored";
  EXPECT_EQ(qorValidateRefIdReference(nullptr, QorDbPathRefId(line), nullptr, true, true, reason),
            Kymo::eInvalidInput);
}

// innerRef stands second in one path and first in another, so a search that looked at one end of
// the chain would miss one of them.
TEST_F(QorBlockRefPathTest, PathsWithAnObjectAreFoundWhereverItStandsInThem)
{
  KyDbObjectId both, outerOnly, innerOnly;
  ASSERT_EQ(qorGetOrCreateBlockRefPath(&mDb, {outerRef, innerRef}, both), Kymo::eOk);
  ASSERT_EQ(qorGetOrCreateBlockRefPath(&mDb, {outerRef}, outerOnly), Kymo::eOk);
  ASSERT_EQ(qorGetOrCreateBlockRefPath(&mDb, {innerRef}, innerOnly), Kymo::eOk);
  KyDbOpenGuard<KyDbBlockReference> inner(innerRef, KyDbOpenMode::eForRead);
  KyDbObjectIdArray found{line}; // what was there stays: the ids are appended
  ASSERT_EQ(qorFindBlockRefPathsWithObject(&mDb, inner.get(), found), Kymo::eOk);
  // The matches follow in the order their paths were listed, behind the id that was already there;
  // outerOnly does not hold innerRef and is left out.
  EXPECT_EQ(found, (KyDbObjectIdArray{line, both, innerOnly}));
  EXPECT_EQ(qorFindBlockRefPathsWithObject(nullptr, inner.get(), found), Kymo::eNoDatabase);
  EXPECT_EQ(qorFindBlockRefPathsWithObject(&mDb, nullptr, found), Kymo::eInvalidInput);
  EXPECT_EQ(qorFindBlockRefPathsThroughBlock(&mDb, KyDbObjectId(), found), Kymo::eInvalidInput);
  // The three refused calls added nothing and cleared nothing: the line and the two matches are
  // still there.
  EXPECT_EQ(found.size(), 3u);
}

// setPath takes whatever elements it is given apart from an empty chain, and isValid judges them
// afterwards. A path can therefore be stored and still be invalid, so callers have to ask.
TEST_F(QorBlockRefPathTest, APathIsValidOnlyWhileEveryElementIsABlockReference)
{
  QorDbBlockRefPath path;
  EXPECT_TRUE(path.isValid()) << "an empty path";
  // A path is empty when made, and counts as valid then, but it can't be set back to empty.
  EXPECT_EQ(path.setPath({}), Kymo::eInvalidInput);
  ASSERT_EQ(path.setPath({QorDbRefId(outerRef), QorDbRefId(innerRef)}), Kymo::eOk);
  EXPECT_TRUE(path.isValid());
  ASSERT_EQ(path.setPath({QorDbRefId(outerRef), QorDbRefId(line)}), Kymo::eOk);
  EXPECT_FALSE(path.isValid()) << "a line is no block reference";
  KyGeMatrix3d transform;
  // One bad element is enough to refuse the transform; there is no partial result for the good
  // part of the chain.
  EXPECT_NE(path.getTransform(transform), Kymo::eOk);
  ASSERT_EQ(path.setPath({QorDbRefId(outerRef), QorDbRefId(KyDbObjectId())}), Kymo::eOk);
  EXPECT_FALSE(path.isValid()) << "a null element";
}

TEST_F(QorBlockRefPathTest, AContainersCopyListsTheSamePaths)
{
  QorImpBlockRefPathDictRec container;
  ASSERT_EQ(container.addPathId(line), Kymo::eOk);
  ASSERT_EQ(container.addPathId(outerRef), Kymo::eOk);
  QorImpBlockRefPathDictRec copy;
  ASSERT_EQ(copy.copyFrom(&container), Kymo::eOk);
  KyDbObjectIdArray ids;
  ASSERT_EQ(copy.getPathIds(ids), Kymo::eOk);
  // The copy keeps the order of the ids as well as the ids themselves. Order matters, because the
  // first listed of several equal paths is the one a lookup returns.
  EXPECT_EQ(ids, (KyDbObjectIdArray{line, outerRef}));
  QorImpAnchorToRef other;
  // An implementation of another class is refused before the copy's own list is touched, so both
  // ids are still there afterwards.
  EXPECT_EQ(copy.copyFrom(&other), Kymo::eInvalidInput);
  ASSERT_EQ(copy.getPathIds(ids), Kymo::eOk);
  EXPECT_EQ(ids.size(), 2u);
  EXPECT_EQ(container.queryStatus(KyDb::kDcInsert, line), 3)
      << "a container is never merged by name";
}

// What dxfOutFields does depends on the kind of filer: a file filer is refused and gets no data,
// while a copy filer succeeds with a record that reads back to its end.
TEST_F(QorBlockRefPathTest, PathsAndTheirContainerWriteNothingToADxfFile)
{
  QorDbBlockRefPath path;
  ASSERT_EQ(path.setPath({QorDbRefId(outerRef)}), Kymo::eOk);
  QorDbBlockRefPathDictRec container;
  QorImpBlockRefPathDictRec containerData;
  const std::vector<std::pair<const char*, KyDbObject*>> records = {{"path", &path},
                                                                    {"container", &container}};
  for (const auto& [name, record] : records) {
    SCOPED_TRACE(name);
    KyDbDxfMemoryFiler file(KyDb::kFileFiler, &mDb);
    EXPECT_EQ(record->dxfOutFields(&file), Kymo::eNotImplemented);
    file.rewind();
    // The refusal must come before the first group is written, or a file would be left with half a
    // record.
    EXPECT_TRUE(file.atEOF());
    KyDbDxfMemoryFiler copy(KyDb::kCopyFiler, &mDb);
    ASSERT_EQ(record->dxfOutFields(&copy), Kymo::eOk);
    copy.rewind();
    ASSERT_EQ(record->dxfInFields(&copy), Kymo::eOk) << copy.errorMessage();
    EXPECT_TRUE(copy.atEOF());
  }
  // The record was read back into the same path. As it carries no elements, the one set at the
  // start is still there, neither doubled nor cleared.
  EXPECT_EQ(path.path().size(), 1u) << "DXF carries no elements";
  KyDbDxfMemoryFiler file(KyDb::kFileFiler, &mDb);
  EXPECT_EQ(containerData.dxfOutFields(&file), Kymo::eNotImplemented);
  // Reading from a file filer has a status of its own, eDxfNotSupported, where writing to one
  // answers eNotImplemented.
  EXPECT_EQ(containerData.dxfInFields(&file), Kymo::eDxfNotSupported);
  KyDbDxfMemoryFiler copy(KyDb::kCopyFiler, &mDb);
  ASSERT_EQ(containerData.dxfOutFields(&copy), Kymo::eOk);
  copy.rewind();
  EXPECT_EQ(QorImpBlockRefPathDictRec().dxfInFields(&copy), Kymo::eOk) << copy.errorMessage();
}

TEST_F(QorBlockRefPathTest, APathOpensInATransactionAsAPathOnly)
{
  KyDbObjectId pathId;
  ASSERT_EQ(qorGetOrCreateBlockRefPath(&mDb, {outerRef}, pathId), Kymo::eOk);
  KyDbTransactionManager* manager = mDb.transactionManager();
  ASSERT_NE(manager, nullptr);
  // openInTransaction is meant to be called inside a transaction, so one is started before the
  // three opens and ended after them.
  manager->startTransaction();
  QorDbBlockRefPath* path = nullptr;
  EXPECT_EQ(QorDbBlockRefPath::openInTransaction(path, pathId, KyDbOpenMode::eForRead), Kymo::eOk);
  EXPECT_NE(path, nullptr);
  QorDbBlockRefPath* other = nullptr;
  // The line exists and could be opened, but not as a path, so the class is checked and the
  // pointer is not handed out under the wrong type.
  EXPECT_EQ(QorDbBlockRefPath::openInTransaction(other, line, KyDbOpenMode::eForRead),
            Kymo::eNotThatKindOfClass);
  EXPECT_EQ(QorDbBlockRefPath::openInTransaction(other, KyDbObjectId(), KyDbOpenMode::eForRead),
            Kymo::eNullObjectId);
  manager->endTransaction();
}

TEST_F(QorBlockRefPathTest, ErasedBlockReferencesOfAnExternalDrawingAreFoundOnce)
{
  KyDbObjectIdArray ids;
  // Both calls come before any path has been made, so mDb has no path container yet.
  EXPECT_EQ(qorFindErasedXrefBlockRefs(&mDb, KyDbObjectId(), ids), Kymo::eNotApplicable);
  EXPECT_EQ(qorFindErasedXrefBlockRefs(nullptr, KyDbObjectId(), ids), Kymo::eNoDatabase);

  // Plays the external drawing: its model space shows FarBlock through farShown, the reference
  // that is erased later.
  KyDbDatabase far;
  KyDbObjectId farShown;
  {
    KyDbOpenGuard<KyDbBlockTable> blocks(far.blockTableId(), KyDbOpenMode::eForWrite);
    auto block = std::make_unique<KyDbBlockTableRecord>();
    block->setName("FarBlock");
    KyDbObjectId farBlock;
    ASSERT_EQ(blocks->add(std::move(block), farBlock), Kymo::eOk);
    blocks.close();
    KyDbOpenGuard<KyDbBlockTableRecord> space(far.modelSpaceId(), KyDbOpenMode::eForWrite);
    ASSERT_EQ(space->appendKyDbEntity(
                  farShown, std::make_unique<KyDbBlockReference>(KyGePoint3d(), farBlock)),
              Kymo::eOk);
  }
  const KyDbObjectId xref = addBlock("far");
  // Links the block record "far" of mDb to the second database. The search is given the block's id
  // and gets from it to the drawing whose erased references it should report.
  QorCoreServices::instance()->xrefDatabases()[xref] = &far;
  KyDbObjectId first, second;
  // Two paths hold farShown, so a search that gathered one id for each path would list it twice.
  // The second path also holds outerRef, which belongs to mDb and must stay out of the result.
  ASSERT_EQ(qorGetOrCreateBlockRefPath(&mDb, {QorDbRefId(farShown)}, first), Kymo::eOk);
  ASSERT_EQ(qorGetOrCreateBlockRefPath(&mDb, {QorDbRefId(farShown), QorDbRefId(outerRef)}, second),
            Kymo::eOk);
  ASSERT_EQ(qorFindErasedXrefBlockRefs(&mDb, xref, ids), Kymo::eOk);
  EXPECT_TRUE(ids.empty()) << "nothing erased yet";
  {
    KyDbOpenGuard<KyDbBlockReference> gone(farShown, KyDbOpenMode::eForWrite);
    ASSERT_EQ(gone->erase(), Kymo::eOk);
  }
  ASSERT_EQ(qorFindErasedXrefBlockRefs(&mDb, xref, ids), Kymo::eOk);
  EXPECT_EQ(ids, KyDbObjectIdArray{farShown});
}

} // namespace

namespace {

using Chain = std::vector<QorDbRefId>;

// The first listed path of exactly these elements, found by opening every path.
KyDbObjectId scannedPath(KyDbDatabase& db, const Chain& elements)
{
  // The yardstick for the index: it goes through the container in listing order and compares whole
  // chains, so of several equal paths it returns the first listed.
  for (KyDbObjectId id : containerPaths(db)) {
    KyDbOpenGuard<QorDbBlockRefPath> path(id, KyDbOpenMode::eForRead);
    if (path && path->path() == elements)
      return id;
  }
  return {};
}

// Turns "not found" into a null id, so the answer can be compared directly with that of
// scannedPath.
KyDbObjectId foundPath(KyDbDatabase& db, const Chain& elements)
{
  KyDbObjectId id;
  return qorFindBlockRefPath(&db, elements, id) ? id : KyDbObjectId();
}

// A path listed behind the others even when an equal one is listed already.
KyDbObjectId addListedPath(KyDbDatabase& db, const Chain& elements)
{
  // Goes round qorGetOrCreateBlockRefPath, which would return the equal path already listed. The
  // container must exist by now, because this helper does not make it.
  auto path = std::make_unique<QorDbBlockRefPath>();
  EXPECT_EQ(path->setPath(elements), Kymo::eOk);
  const KyDbObjectId containerId = QorDictBlockRefPath(&db).containerId();
  KyDbObjectId id;
  // The container becomes the owner of the path, and addPathId then puts it at the end of the
  // list. Both steps are needed: adding the object alone would not list it.
  EXPECT_EQ(db.addObject(std::move(path), id, containerId), Kymo::eOk);
  KyDbOpenGuard<QorDbBlockRefPathDictRec> container(containerId, KyDbOpenMode::eForWrite);
  EXPECT_EQ(container->addPathId(id), Kymo::eOk);
  return id;
}

// A failed ASSERT leaves this helper and not the test that called it; the test then goes on and
// fails at its own comparison.
void erasePath(KyDbObjectId id)
{
  KyDbOpenGuard<QorDbBlockRefPath> path(id, KyDbOpenMode::eForWrite);
  ASSERT_TRUE(path);
  ASSERT_EQ(path->blockRefDeleted(), Kymo::eOk);
}

// The path keeps its id and its place in the list while its elements change, so an index keyed by
// elements has to move the entry from the old chain to the new one.
void changePath(KyDbObjectId id, const Chain& elements)
{
  KyDbOpenGuard<QorDbBlockRefPath> path(id, KyDbOpenMode::eForWrite);
  ASSERT_TRUE(path);
  ASSERT_EQ(path->setPath(elements), Kymo::eOk);
}

/// What a step leaves: the chains and the paths made for them.
struct LookupState {
  KyDbDatabase& db;
  Chain both, outerOnly, innerOnly;
  KyDbObjectId bothPath, outerPath, extraPath;

  /// Runs `step` as one undo group.
  void grouped(const std::function<void()>& step)
  {
    // Everything the step does falls into one group, so a single undo() takes it back as a whole,
    // however many objects it touched.
    db.undoController()->beginGroup();
    step();
    db.undoController()->endGroup();
  }
  Kymo::ErrorStatus undo() { return db.undoController()->undo(); }
  Kymo::ErrorStatus redo() { return db.undoController()->redo(); }
};

// Both members are functions because the ids don't exist when the table is built: the state is
// filled in by the test and, for extraPath, by the step itself.
struct LookupCase {
  const char* name;
  std::function<void(LookupState&)> step;
  // The path expected for both, outer only and inner only (null: none).
  std::function<std::array<KyDbObjectId, 3>(const LookupState&)> expected;
};

/// Two paths made and looked up (so the index is built) before each step.
class QorBlockRefPathLookupTest : public QorBlockRefPathTest,
                                  public testing::WithParamInterface<LookupCase> {};

TEST_P(QorBlockRefPathLookupTest, TheIndexAnswersAsAScanOfEveryPath)
{
  LookupState state{mDb, {outerRef, innerRef}, {outerRef}, {innerRef}, {}, {}, {}};
  ASSERT_EQ(qorGetOrCreateBlockRefPath(&mDb, state.both, state.bothPath), Kymo::eOk);
  ASSERT_EQ(qorGetOrCreateBlockRefPath(&mDb, state.outerOnly, state.outerPath), Kymo::eOk);
  ASSERT_EQ(foundPath(mDb, state.both), state.bothPath);
  GetParam().step(state);
  // Asked for after the step has run, since steps may set extraPath, which some of the expected
  // answers name.
  const std::array<KyDbObjectId, 3> expected = GetParam().expected(state);
  const std::array<const Chain*, 3> chains{&state.both, &state.outerOnly, &state.innerOnly};
  for (std::size_t i = 0; i < chains.size(); ++i) {
    SCOPED_TRACE((std::array{"both", "outer only", "inner only"}[i]));
    // The scan is held to the expected ids too, so an index and a scan that are wrong in the same
    // way don't pass as agreeing.
    EXPECT_EQ(scannedPath(mDb, *chains[i]), expected[i]);
    EXPECT_EQ(foundPath(mDb, *chains[i]), expected[i]);
  }
}

using Ids = std::array<KyDbObjectId, 3>;

INSTANTIATE_TEST_SUITE_P(
    Steps, QorBlockRefPathLookupTest,
    testing::Values(
        LookupCase{"Made", [](LookupState&) {},
                   [](const LookupState& s) {
                     return Ids{s.bothPath, s.outerPath, KyDbObjectId()};
                   }},
        LookupCase{"OneMore",
                   [](LookupState& s) {
                     ASSERT_EQ(qorGetOrCreateBlockRefPath(&s.db, s.innerOnly, s.extraPath),
                               Kymo::eOk);
                   },
                   [](const LookupState& s) {
                     return Ids{s.bothPath, s.outerPath, s.extraPath};
                   }},
        LookupCase{"Erased", [](LookupState& s) { erasePath(s.bothPath); },
                   [](const LookupState& s) {
                     return Ids{KyDbObjectId(), s.outerPath, KyDbObjectId()};
                   }},
        LookupCase{"ErasedThenUndone",
                   [](LookupState& s) {
                     s.grouped([&] { erasePath(s.bothPath); });
                     // Looked up between the erase and the undo, so the index has already dropped
                     // the path and must take it in again when the undo brings it back.
                     ASSERT_EQ(foundPath(s.db, s.both), KyDbObjectId());
                     ASSERT_EQ(s.undo(), Kymo::eOk);
                   },
                   [](const LookupState& s) {
                     return Ids{s.bothPath, s.outerPath, KyDbObjectId()};
                   }},
        LookupCase{"MadeThenUndone",
                   [](LookupState& s) {
                     s.grouped([&] {
                       ASSERT_EQ(qorGetOrCreateBlockRefPath(&s.db, s.innerOnly, s.extraPath),
                                 Kymo::eOk);
                     });
                     ASSERT_EQ(foundPath(s.db, s.innerOnly), s.extraPath);
                     ASSERT_EQ(s.undo(), Kymo::eOk);
                   },
                   [](const LookupState& s) {
                     return Ids{s.bothPath, s.outerPath, KyDbObjectId()};
                   }},
        LookupCase{"MadeUndoneAndRedone",
                   [](LookupState& s) {
                     s.grouped([&] {
                       ASSERT_EQ(qorGetOrCreateBlockRefPath(&s.db, s.innerOnly, s.extraPath),
                                 Kymo::eOk);
                     });
                     ASSERT_EQ(s.undo(), Kymo::eOk);
                     // Looked up after the undo and before the redo, so the index has an answer of
                     // "none" for this chain that the redo must replace.
                     ASSERT_EQ(foundPath(s.db, s.innerOnly), KyDbObjectId());
                     ASSERT_EQ(s.redo(), Kymo::eOk);
                   },
                   [](const LookupState& s) {
                     return Ids{s.bothPath, s.outerPath, s.extraPath};
                   }},
        LookupCase{"ElementsChanged", [](LookupState& s) { changePath(s.bothPath, s.innerOnly); },
                   [](const LookupState& s) {
                     // One path changes sides: bothPath now answers for the inner chain, and the
                     // chain it was made for has none.
                     return Ids{KyDbObjectId(), s.outerPath, s.bothPath};
                   }},
        LookupCase{"ElementsChangedThenUndone",
                   [](LookupState& s) {
                     s.grouped([&] { changePath(s.bothPath, s.innerOnly); });
                     ASSERT_EQ(foundPath(s.db, s.innerOnly), s.bothPath);
                     ASSERT_EQ(s.undo(), Kymo::eOk);
                   },
                   [](const LookupState& s) {
                     return Ids{s.bothPath, s.outerPath, KyDbObjectId()};
                   }},
        LookupCase{"EqualPathListedBehind",
                   [](LookupState& s) { s.extraPath = addListedPath(s.db, s.outerOnly); },
                   [](const LookupState& s) {
                     // extraPath has the same elements as outerPath but stands behind it, so
                     // outerPath goes on being the answer.
                     return Ids{s.bothPath, s.outerPath, KyDbObjectId()};
                   }},
        LookupCase{"FirstOfEqualPathsErased",
                   [](LookupState& s) {
                     // The equal path listed behind takes over once the first is erased, so the
                     // index can't simply forget the chain when the path it answers with goes
                     // away.
                     s.extraPath = addListedPath(s.db, s.outerOnly);
                     ASSERT_EQ(foundPath(s.db, s.outerOnly), s.outerPath);
                     erasePath(s.outerPath);
                   },
                   [](const LookupState& s) {
                     return Ids{s.bothPath, s.extraPath, KyDbObjectId()};
                   }},
        LookupCase{"ChangedToEqualAnEarlierPath",
                   [](LookupState& s) {
                     ASSERT_EQ(qorGetOrCreateBlockRefPath(&s.db, s.innerOnly, s.extraPath),
                               Kymo::eOk);
                     // extraPath moves from the inner chain to the outer one. outerPath is listed
                     // earlier and still wins, although extraPath was the last to change.
                     changePath(s.extraPath, s.outerOnly);
                   },
                   [](const LookupState& s) {
                     return Ids{s.bothPath, s.outerPath, KyDbObjectId()};
                   }}),
    [](const testing::TestParamInfo<LookupCase>& info) { return std::string(info.param.name); });

TEST_F(QorBlockRefPathTest, LookupsAgreeWithAScanOfEveryPathThroughRandomChanges)
{
  std::vector<KyDbObjectId> refs;
  for (int i = 0; i < 5; ++i)
    refs.push_back(append(std::make_unique<KyDbBlockReference>(KyGePoint3d(i, 0, 0),
                                                               addBlock("B" + std::to_string(i)))));
  // The fixed seed repeats the same steps on each run, so a failure can be reached again by the
  // step number in the trace.
  std::mt19937 random(20261216);
  // Gives 0 to count - 1. The count must not be zero, because count - 1 would wrap round to the
  // largest size_t; anyPath checks for an empty list for this reason.
  const auto pick = [&](std::size_t count) {
    return std::uniform_int_distribution<std::size_t>(0, count - 1)(random);
  };
  const auto chain = [&] {
    // One to three elements out of five references, repeats allowed, makes 5 + 25 + 125 = 155
    // possible chains. That is few enough for 600 steps to meet equal chains often.
    Chain made(1 + pick(3));
    for (QorDbRefId& element : made)
      element = refs[pick(refs.size())];
    return made;
  };
  const auto anyPath = [&] {
    const KyDbObjectIdArray listed = containerPaths(mDb);
    return listed.empty() ? KyDbObjectId() : listed[pick(listed.size())];
  };
  KyDbUndoController& undo = *mDb.undoController();
  for (int step = 0; step < 600; ++step) {
    SCOPED_TRACE(step);
    undo.beginGroup();
    KyDbObjectId id;
    bool changed = true;
    // Values 0 to 3 make, change, erase or list a path; 4 and 5 fall to the default, so about a
    // third of the steps change nothing and just look up.
    switch (pick(6)) {
    case 0:
      ASSERT_EQ(qorGetOrCreateBlockRefPath(&mDb, chain(), id), Kymo::eOk);
      break;
    case 1:
      // Picks a path and notes in changed whether there was one; with nothing listed the step does
      // nothing and is not undone below.
      if (changed = !(id = anyPath()).isNull(); changed)
        changePath(id, chain());
      break;
    case 2:
      if (changed = !(id = anyPath()).isNull(); changed)
        erasePath(id);
      break;
    case 3:
      // addListedPath needs a container, and there is none until the first path has been made.
      if (changed = !QorDictBlockRefPath(&mDb).containerId().isNull(); changed)
        addListedPath(mDb, chain());
      break;
    default:
      changed = false;
      break;
    }
    undo.endGroup();
    // About one in four of the changing steps is undone at once. Steps that did nothing are left
    // out, since they have no change of their own to take back.
    if (changed && pick(4) == 0) {
      ASSERT_EQ(undo.undo(), Kymo::eOk);
    }
    const Chain wanted = chain();
    // Compared after each step, so the first step that leads the index astray is the one reported.
    ASSERT_EQ(foundPath(mDb, wanted), scannedPath(mDb, wanted));
  }
}

} // namespace
