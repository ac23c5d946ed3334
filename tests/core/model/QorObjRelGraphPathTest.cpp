// QorObjRelGraphPathTest.cpp - references through block references: the
// graph's records of them and the events of the block references watched.
#include <gtest/gtest.h>

#include "KyDbBlockReference.h"
#include "KyDbDatabase.h"
#include "KyDbHostApplicationServices.h"
#include "KyDbLine.h"
#include "KyDbSymbolTable.h"
#include "KyRxClass.h"
#include "KyRxEvent.h"
#include "KyRxHost.h"
#include "QorDbBlockRefPath.h"
#include "QorDbObject.h"
#include "QorObjReferenceMap.h"
#include "QorObjRelGraph.h"
#include "QorSpaces.h"

/// Refers to its targets through block-reference paths and remembers what
/// it hears about them.
class QorTestImpPathLink : public QorImpObj {
public:
  KYRX_DECLARE_MEMBERS(QorTestImpPathLink)
  void getReferences(QorObjReferenceMap& map) const override
  {
    // One record per entry, even where two entries share a path, so an object with two entries
    // hears an event twice. The map takes ownership of the records.
    for (const QorDbPathRefId& entry : entries)
      map.addReferenceInfo(std::make_unique<QorObjReferenceInfo>(entry, 0, 0, 0));
  }
  void enhancedReferenceMessage(KyDbObjectId blockReference, int event) override
  {
    // Nothing is filtered or merged, so the tests can check the number and order of the messages.
    heard.emplace_back(blockReference, event);
  }
  // What getReferences reports. After changing it on an object already in the drawing, call
  // setReferencesChanged so the graph looks again.
  std::vector<QorDbPathRefId> entries;
  std::vector<std::pair<KyDbObjectId, int>> heard;
};

class QorTestDbPathLink : public QorDbObject {
public:
  KYRX_DECLARE_MEMBERS(QorTestDbPathLink)
  QorTestDbPathLink() : QorDbObject(true) { setImp(std::make_unique<QorTestImpPathLink>()); }
  // The cast holds because the constructor installs a QorTestImpPathLink.
  QorTestImpPathLink* link() { return static_cast<QorTestImpPathLink*>(imp()); }
};

KYRX_DEFINE_MEMBERS(QorTestImpPathLink, QorImpObj, 40,
                    []() -> KyRxObject* { return new QorTestImpPathLink; })
KYRX_DEFINE_MEMBERS(QorTestDbPathLink, QorDbObject, 0,
                    []() -> KyRxObject* { return new QorTestDbPathLink; })

namespace {

using Heard = std::vector<std::pair<KyDbObjectId, int>>;

/// A block "Door" with a line, shown by one reference in model space; a
/// path through that reference.
class QorObjRelGraphPathTest : public ::testing::Test {
protected:
  // Runs once for the suite. Both classes are initialized first, so that rebuilding the hierarchy
  // takes them in.
  static void SetUpTestSuite()
  {
    QorTestImpPathLink::rxInit();
    QorTestDbPathLink::rxInit();
    kyrxBuildClassHierarchy();
  }
  void SetUp() override
  {
    mSavedWorking = hostApplicationServices()->workingDatabase();
    hostApplicationServices()->setWorkingDatabase(&mDb);
    // The graph is fetched before the drawing gets its block and objects; the tests use this same
    // pointer throughout.
    mGraph = QorObjRelGraph::ofDatabase(&mDb);
    ASSERT_NE(mGraph, nullptr);
    KyDbOpenGuard<KyDbSymbolTable> table(mDb.blockTableId(), KyDbOpenMode::eForWrite);
    auto block = std::make_unique<KyDbBlockTableRecord>();
    block->setName("Door");
    ASSERT_EQ(table->add(std::move(block), mBlock), Kymo::eOk);
    // Closed by hand, since the guard would otherwise keep the table open for writing until the
    // end of SetUp.
    table.close();
    KyDbOpenGuard<KyDbBlockTableRecord> opened(mBlock, KyDbOpenMode::eForWrite);
    ASSERT_EQ(qorAppendToBlock(std::make_unique<KyDbLine>(KyGePoint3d(), KyGePoint3d(1, 0, 0)),
                               mLine, opened.get()),
              Kymo::eOk);
    // The block is closed again before a reference to it is placed in model space.
    opened.close();
    ASSERT_EQ(
        qorAppendToModelSpace(std::make_unique<KyDbBlockReference>(KyGePoint3d(5, 0, 0), mBlock),
                              mReference, &mDb),
        Kymo::eOk);
    // The path has a single step, mReference, so an event of that one block reference concerns the
    // whole path.
    ASSERT_EQ(qorGetOrCreateBlockRefPath(&mDb, {QorDbRefId(mReference)}, mPath), Kymo::eOk);
  }
  void TearDown() override { hostApplicationServices()->setWorkingDatabase(mSavedWorking); }

  /// Added and closed once, so the graph records it.
  KyDbObjectId addReferrer(const std::vector<QorDbPathRefId>& entries)
  {
    // The entries are set before the object joins the drawing, so they are in place when the guard
    // below closes it.
    auto object = std::make_unique<QorTestDbPathLink>();
    object->link()->entries = entries;
    KyDbObjectId id;
    EXPECT_EQ(mDb.addObject(std::move(object), id), Kymo::eOk);
    KyDbOpenGuard<KyDbObject> closing(id, KyDbOpenMode::eForWrite);
    return id;
  }
  // An entry names both the target and the path leading to it; without pathId it would be a plain
  // reference.
  QorDbPathRefId throughPath(KyDbObjectId target) const
  {
    QorDbPathRefId entry(target);
    entry.pathId = mPath;
    return entry;
  }
  // Returns a copy, so the object is closed again before the caller compares. An object that does
  // not open gives an empty list.
  static Heard heard(KyDbObjectId id)
  {
    KyDbOpenGuard<QorTestDbPathLink> object(id, KyDbOpenMode::eForRead);
    return object ? object->link()->heard : Heard{};
  }
  void eraseReference(bool erasing)
  {
    // The last argument lets an erased object be opened, which the unerase needs: by then the
    // reference is already erased.
    KyDbOpenGuard<KyDbObject> reference(mReference, KyDbOpenMode::eForWrite, true);
    ASSERT_EQ(reference->erase(erasing), Kymo::eOk);
  }

  KyDbDatabase mDb;
  KyDbDatabase* mSavedWorking = nullptr;
  QorObjRelGraph* mGraph = nullptr;
  KyDbObjectId mBlock, mLine, mReference, mPath;
};

TEST_F(QorObjRelGraphPathTest, ABlockReferenceOnAPathTellsItsReferrersOfChangesAndErasure)
{
  const KyDbObjectId once = addReferrer({throughPath(mLine)});
  const KyDbObjectId twice = addReferrer({throughPath(mLine), throughPath(mBlock)});
  EXPECT_TRUE(mGraph->hasEnhancedReferences(once));
  // Three entries in two objects go through mReference, yet it is watched once.
  ASSERT_EQ(mGraph->watchedBlockReferences(), KyDbObjectIdArray{mReference});
  {
    // The inner scope closes the reference before the messages are checked.
    KyDbOpenGuard<KyDbBlockReference> reference(mReference, KyDbOpenMode::eForWrite);
    ASSERT_EQ(reference->setPosition(KyGePoint3d(6, 0, 0)), Kymo::eOk);
  }
  EXPECT_EQ(heard(once), (Heard{{mReference, QorObjRelGraph::kBlockRefModified}}));
  // Two messages for one change, as this object has two entries through the reference.
  EXPECT_EQ(heard(twice).size(), 2u);
  eraseReference(true);
  EXPECT_EQ(heard(once).back().second, QorObjRelGraph::kBlockRefErased);
  // The path loses its one block reference and is erased along with it.
  EXPECT_TRUE(mPath.isErased());
  // Unerasing sends nothing along the paths.
  const std::size_t before = heard(once).size();
  eraseReference(false);
  EXPECT_EQ(heard(once).size(), before);
}

TEST_F(QorObjRelGraphPathTest, UnresolvedEntriesLeaveAnEmptyRecordAndNoEntriesNone)
{
  QorDbPathRefId unresolved;
  // The resolver has a null id and the handle 0x42 to work with, so the target stays unresolved.
  unresolved.ref.setResolver(new QorDbRefResolver(KyDbObjectId(), KyDbHandle(0x42)));
  unresolved.pathId = mPath;
  // A resolver that fails lets go of itself, so its state is not asked here.
  const KyDbObjectId referrer = addReferrer({unresolved});
  // The referrer still gets a record, but with no resolved entry no block reference is watched.
  EXPECT_TRUE(mGraph->hasEnhancedReferences(referrer));
  EXPECT_FALSE(mGraph->isReferenceUnloaded(referrer));
  EXPECT_TRUE(mGraph->watchedBlockReferences().empty());
  {
    KyDbOpenGuard<QorTestDbPathLink> object(referrer, KyDbOpenMode::eForWrite);
    object->link()->entries.clear();
    // Clearing the list alone tells the graph nothing; this call makes it read the references
    // again, and with none left the record goes.
    object->setReferencesChanged();
  }
  EXPECT_FALSE(mGraph->hasEnhancedReferences(referrer));
}

TEST_F(QorObjRelGraphPathTest, BlockEventsReachEveryReferrerThroughTheBlock)
{
  const KyDbObjectId referrer = addReferrer({throughPath(mLine)});
  // A referrer without entries, to show that the events pass it by.
  const KyDbObjectId stranger = addReferrer({});
  mGraph->xrefReloaded(mBlock);
  mGraph->relayNotificationForBlockModify(mBlock, true);
  // These messages carry the id of the block, unlike those for a moved or erased reference, which
  // carry the block reference.
  EXPECT_EQ(heard(referrer), (Heard{{mBlock, QorObjRelGraph::kXrefReloaded},
                                    {mBlock, QorObjRelGraph::kBlockModified}}));
  EXPECT_TRUE(heard(stranger).empty());
  KyDbObjectIdArray ids;
  mGraph->getEnhancedReferenceObjects(ids);
  EXPECT_EQ(ids, KyDbObjectIdArray{referrer});
}

TEST_F(QorObjRelGraphPathTest, TheHostsReferenceEventsReachTheReferrers)
{
  const KyDbObjectId referrer = addReferrer({throughPath(mLine)});
  KyDbDatabase* db = &mDb;
  const KyDbObjectId block = mBlock;
  // Unload and reload once done, detach while the block is still there.
  kyrxEvent()->fireEvent([&](KyRxEventReactor& r) {
    // Five events make three messages. Unload and reload count at their end, while detach counts
    // at its start, when the block can still be reached, so its end adds nothing.
    r.xrefSubcommandUnloadItem(db, KyRx::kXrefItemStart, block);
    r.xrefSubcommandUnloadItem(db, KyRx::kXrefItemEnd, block);
    r.xrefSubcommandReloadItem(db, KyRx::kXrefItemEnd, block);
    r.xrefSubcommandDetachItem(db, KyRx::kXrefItemStart, block);
    r.xrefSubcommandDetachItem(db, KyRx::kXrefItemEnd, block);
  });
  EXPECT_EQ(heard(referrer), (Heard{{mBlock, QorObjRelGraph::kXrefUnloaded},
                                    {mBlock, QorObjRelGraph::kXrefReloaded},
                                    {mBlock, QorObjRelGraph::kXrefDetached}}));
}

TEST_F(QorObjRelGraphPathTest, DumpsListTheRecordsAndTheirFlags)
{
  const KyDbObjectId referrer = addReferrer({throughPath(mLine)});
  std::string text;
  // The sink writes into a local string, so the old one is put back before the checks and before
  // the string goes out of scope.
  const KyutSink previous = kyutSetOutputSink([&text](std::string_view t) { text += t; });
  mGraph->dumpEnhancedReferenceObjects();
  {
    KyDbOpenGuard<KyDbObject> object(referrer, KyDbOpenMode::eForRead);
    mGraph->dumpEnhancedReferences(object.get());
    KyDbOpenGuard<KyDbObject> line(mLine, KyDbOpenMode::eForRead);
    // The line is a target and refers to nothing itself, so it has no record; this call accounts
    // for the "NOT IN THE SYSTEM" text checked below.
    mGraph->dumpEnhancedReferences(line.get());
  }
  kyutSetOutputSink(previous);
  EXPECT_NE(text.find("IsRefUnloaded: No, NeedsUpdate: No"), std::string::npos) << text;
  EXPECT_NE(text.find("Referenced Object <KyDbLine"), std::string::npos) << text;
  EXPECT_NE(text.find("**NOT IN THE SYSTEM**"), std::string::npos) << text;
  // A number without an event name gives a fixed text rather than null.
  EXPECT_STREQ(QorObjRelGraph::blockRefEventName(4), "Unknown");
}

} // namespace
