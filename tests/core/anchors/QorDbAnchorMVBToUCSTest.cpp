// QorDbAnchorMVBToUCSTest.cpp - labels anchored to named coordinate systems:
// what the anchor keeps, and how changed or erased UCS records reach it.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>

#include "KyDbDxfFiler.h"
#include "KyDbLeader.h"
#include "KyDbQdfFiler.h"
#include "KyDbSymbolTable.h"
#include "QorAnchorsTestEnv.h"
#include "QorAppEditorServices.h"
#include "QorCoreServices.h"
#include "QorDbAnchorMVBToUCS.h"
#include "QorDbGeo.h"
#include "QorObjRelGraph.h"

namespace {

// A label hears of a change of its UCS twice: from the relation graph, which
// relays the change along its display reference, and from the UCS reactor.
constexpr int kUpdatesPerChange = 2;

/// Counts the modified notifications of the objects it watches.
class ModifiedCounter : public KyDbObjectReactor {
public:
  // Counts are kyed by object id, so one counter serves many labels. operator[] starts an unseen
  // id at 0, so reading the count of a label that was never notified gives 0 too.
  void modified(const KyDbObject* object) override { ++counts[object->objectId()]; }
  std::map<KyDbObjectId, int> counts;
};

class QorAnchorMVBToUCSTest : public QorAnchorsTest {
protected:
  KyDbObjectId addUcs(const std::string& name, const KyGePoint3d& origin)
  {
    // The guard holds the table open for write until the function returns, so callers get the id
    // with the table closed again.
    KyDbOpenGuard<KyDbSymbolTable> table(mDb.UCSTableId(), KyDbOpenMode::eForWrite);
    auto record = std::make_unique<KyDbUCSTableRecord>();
    record->setName(name);
    record->setOrigin(origin);
    KyDbObjectId id;
    EXPECT_EQ(table->add(std::move(record), id), Kymo::eOk);
    return id;
  }

  /// A geo entity anchored to the UCS; its anchor's id in `anchorId`.
  KyDbObjectId addLabel(KyDbObjectId ucs, KyDbObjectId& anchorId, KyDbObjectId leader = {})
  {
    // The anchor is handed to the entity before the entity joins the drawing, so label and anchor
    // enter it together.
    auto geo = std::make_unique<QorDbGeo>();
    EXPECT_EQ(geo->setAnchor(std::make_unique<QorDbAnchorMVBToUCS>(ucs, leader)), Kymo::eOk);
    const KyDbObjectId id = append(std::move(geo));
    {
      // The counter is attached in a block of its own, so the write open has ended before the
      // label is opened for read below to ask for its anchor.
      KyDbOpenGuard<QorDbGeo> label(id, KyDbOpenMode::eForWrite);
      label->addReactor(&mCounter);
    }
    // TearDown walks this list to detach the counter from the labels.
    mWatched.push_back(id);
    // The entity's own anchor joins the drawing when the entity closes.
    KyDbOpenGuard<QorDbGeo> label(id, KyDbOpenMode::eForRead);
    anchorId = label->impGeo()->anchorId();
    return id;
  }

  KyDbObjectId ucsOf(KyDbObjectId anchorId)
  {
    // An anchor that can't be opened gives a null id, so a comparison with a real UCS fails
    // instead of an empty guard being dereferenced.
    KyDbOpenGuard<QorDbAnchorMVBToUCS> anchor(anchorId, KyDbOpenMode::eForRead);
    return anchor ? anchor->ucsId() : KyDbObjectId();
  }

  bool graphLinks(KyDbObjectId from, KyDbObjectId to)
  {
    // The graph is taken from the database of `from`, so the check also works on a drawing read
    // back from a file. An object without a node counts as unlinked.
    const QorObjRel* node = QorObjRelGraph::ofDatabase(from.database())->node(from);
    if (!node)
      return false;
    for (const auto& [target, kind] : node->forward())
      if (target->id() == to)
        return true;
    return false;
  }

  void TearDown() override
  {
    // The labels hold a raw pointer to mCounter, a member of the fixture, so it is detached before
    // the base class tears down. The third argument opens erased objects as well.
    for (KyDbObjectId id : mWatched)
      if (KyDbOpenGuard<KyDbObject> object(id, KyDbOpenMode::eForWrite, true); object)
        object->removeReactor(&mCounter);
    QorAnchorsTest::TearDown();
  }

  ModifiedCounter mCounter;
  KyDbObjectIdArray mWatched;
};

TEST_F(QorAnchorMVBToUCSTest, TheUcsIsFirstAndTheLeaderStaysWhenTheUcsChanges)
{
  const KyDbObjectId north = addUcs("North", {0, 0, 10});
  const KyDbObjectId leader = append(std::make_unique<KyDbLeader>());
  // This anchor is never added to a drawing, so setUcs below is given the database whose UCS table
  // stands for the world.
  QorDbAnchorMVBToUCS anchor(north, leader);
  EXPECT_EQ(anchor.ucsId(), north);
  EXPECT_EQ(anchor.leaderId(), leader);
  EXPECT_FALSE(qorIsWorldUcsId(north));

  // A null id stands for the world: the drawing's UCS table.
  ASSERT_EQ(anchor.setUcs(&mDb, {}), Kymo::eOk);
  EXPECT_EQ(anchor.ucsId(), mDb.UCSTableId());
  EXPECT_TRUE(qorIsWorldUcsId(anchor.ucsId()));
  EXPECT_EQ(anchor.leaderId(), leader);
  // It counts as free although it still holds a leader.
  EXPECT_TRUE(anchor.isFree());

  // An anchor never given a UCS holds a null id, not the UCS table's id that setUcs stores for a
  // null argument.
  QorDbAnchorMVBToUCS bare;
  EXPECT_TRUE(bare.ucsId().isNull());
  EXPECT_TRUE(bare.leaderId().isNull());
  KyDbObjectId world;
  ASSERT_EQ(qorGetUcsTableId(&mDb, world), Kymo::eOk);
  EXPECT_EQ(world, mDb.UCSTableId());
  EXPECT_EQ(qorGetUcsTableId(nullptr, world), Kymo::eNoDatabase);
  EXPECT_FALSE(qorIsWorldUcsId({}));
}

TEST_F(QorAnchorMVBToUCSTest, AChangedUcsUpdatesItsLabelsAndLeavesOthersAlone)
{
  const KyDbObjectId north = addUcs("North", {0, 0, 10});
  const KyDbObjectId south = addUcs("South", {0, 0, -3});
  // The slots of `anchors` exist up front because addLabel fills them by reference: 0 to 2 for the
  // labels on north, 3 for the one on south.
  KyDbObjectIdArray labels, anchors(4);
  for (int i = 0; i < 3; ++i)
    labels.push_back(addLabel(north, anchors[i]));
  const KyDbObjectId other = addLabel(south, anchors[3]);
  // Drops whatever was counted while the labels were being set up, so the expected numbers below
  // start from 0.
  mCounter.counts.clear();

  struct Change {
    const char* what;
    std::function<void(KyDbUCSTableRecord&)> apply;
  };
  const Change changes[] = {
      {"renamed", [](KyDbUCSTableRecord& ucs) { ucs.setName("Level 1"); }},
      {"moved",
       [](KyDbUCSTableRecord& ucs) {
         ucs.setOrigin({0, 0, 12});
       }},
  };
  int round = 0;
  for (const Change& change : changes) {
    SCOPED_TRACE(change.what);
    ++round;
    {
      // The record closes at the end of this block, before the counts are read.
      KyDbOpenGuard<KyDbUCSTableRecord> ucs(north, KyDbOpenMode::eForWrite);
      change.apply(*ucs.get());
    }
    // The counts aren't cleared between rounds, so the expected number grows: 1 * 2 = 2 after the
    // rename, 2 * 2 = 4 after the move.
    for (KyDbObjectId label : labels)
      EXPECT_EQ(mCounter.counts[label], round * kUpdatesPerChange);
    EXPECT_EQ(mCounter.counts[other], 0);
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(ucsOf(anchors[i]), north);
  }
}

TEST_F(QorAnchorMVBToUCSTest, AnErasedUcsLeavesItsLabelsInTheWorld)
{
  const KyDbObjectId north = addUcs("North", {0, 0, 10});
  const KyDbObjectId south = addUcs("South", {0, 0, -3});
  KyDbObjectId anchor, otherAnchor;
  const KyDbObjectId label = addLabel(north, anchor);
  const KyDbObjectId other = addLabel(south, otherAnchor);
  EXPECT_TRUE(graphLinks(label, north));
  mCounter.counts.clear();

  {
    KyDbOpenGuard<KyDbUCSTableRecord> ucs(north, KyDbOpenMode::eForWrite);
    ASSERT_EQ(ucs->erase(), Kymo::eOk);
  }
  // The anchor moves from the erased record to the table's id, the same value setUcs stores for
  // the world.
  EXPECT_EQ(ucsOf(anchor), mDb.UCSTableId());
  // An erase reaches the label as often as a change does, so the switch to the world adds no
  // further notification.
  EXPECT_EQ(mCounter.counts[label], kUpdatesPerChange);
  // The label's relations follow its anchor to the world.
  EXPECT_TRUE(graphLinks(label, mDb.UCSTableId()));
  EXPECT_FALSE(graphLinks(label, north));
  EXPECT_EQ(ucsOf(otherAnchor), south);
  EXPECT_EQ(mCounter.counts[other], 0);
}

TEST_F(QorAnchorMVBToUCSTest, OtherRecordsChangingTouchNoLabel)
{
  const KyDbObjectId north = addUcs("North", {0, 0, 10});
  KyDbObjectId anchor;
  const KyDbObjectId label = addLabel(north, anchor);
  mCounter.counts.clear();
  {
    // Adding a layer and renaming it are both tried: records of another symbol table must not
    // reach the labels.
    KyDbOpenGuard<KyDbLayerTable> layers(mDb.layerTableId(), KyDbOpenMode::eForWrite);
    auto layer = std::make_unique<KyDbLayerTableRecord>();
    layer->setName("Levels");
    KyDbObjectId id;
    ASSERT_EQ(layers->add(std::move(layer), id), Kymo::eOk);
    // Closed by hand, since the guard would otherwise keep the table open until the end of the
    // block, past the renaming of the record.
    layers.close();
    KyDbOpenGuard<KyDbLayerTableRecord> record(id, KyDbOpenMode::eForWrite);
    record->setName("Heights");
  }
  EXPECT_EQ(mCounter.counts[label], 0);
  EXPECT_EQ(ucsOf(anchor), north);
}

TEST_F(QorAnchorMVBToUCSTest, TheAnchorComesBackFromTheFile)
{
  const KyDbObjectId north = addUcs("North", {0, 0, 10});
  const KyDbObjectId leader = append(std::make_unique<KyDbLeader>());
  KyDbObjectId anchor;
  const KyDbObjectId label = addLabel(north, anchor, leader);
  // Checks the premise of the last expectation: the label's handle comes before its anchor's.
  ASSERT_GT(anchor.handle().value(), label.handle().value());
  const std::string file = path("labels.qdf");
  ASSERT_EQ(mDb.saveAs(file), Kymo::eOk);

  KyDbDatabase read(false);
  ASSERT_EQ(read.readDrawingFile(file), Kymo::eOk) << read.lastFileMessage();
  KyDbObjectId readAnchor, readLabel, readUcs;
  // An id belongs to one database, so the objects are found again by handle, which saving and
  // reading preserve. The targets are compared by handle for the same reason.
  ASSERT_EQ(read.getKyDbObjectId(readAnchor, anchor.handle()), Kymo::eOk);
  ASSERT_EQ(read.getKyDbObjectId(readLabel, label.handle()), Kymo::eOk);
  ASSERT_EQ(read.getKyDbObjectId(readUcs, north.handle()), Kymo::eOk);
  {
    KyDbOpenGuard<QorDbAnchorMVBToUCS> kept(readAnchor, KyDbOpenMode::eForRead);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->ucsId().handle(), north.handle());
    EXPECT_EQ(kept->leaderId().handle(), leader.handle());
  }
  // The label is read before its anchor, yet registers the anchor's UCS.
  EXPECT_TRUE(graphLinks(readLabel, readUcs));
}

TEST_F(QorAnchorMVBToUCSTest, BothFormatsCarryTheTargetsAndRefuseNewerRecords)
{
  const KyDbObjectId north = addUcs("North", {0, 0, 10});
  const KyDbObjectId leader = append(std::make_unique<KyDbLeader>());
  const QorDbAnchorMVBToUCS source(north, leader);

  KyDbDxfMemoryFiler dxf(KyDb::kCopyFiler, &mDb);
  ASSERT_EQ(source.dxfOutFields(&dxf), Kymo::eOk);
  // Writing leaves the filer at its end, so it is rewound before the same buffer is read.
  dxf.rewind();
  QorDbAnchorMVBToUCS fromDxf;
  ASSERT_EQ(fromDxf.dxfInFields(&dxf), Kymo::eOk);
  EXPECT_EQ(fromDxf.ucsId(), north);
  EXPECT_EQ(fromDxf.leaderId(), leader);

  KyDbQdfMemoryFiler qdf(KyDb::kCopyFiler, &mDb);
  ASSERT_EQ(source.qdfOutFields(&qdf), Kymo::eOk);
  qdf.rewind();
  QorDbAnchorMVBToUCS fromQdf;
  ASSERT_EQ(fromQdf.qdfInFields(&qdf), Kymo::eOk);
  EXPECT_EQ(fromQdf.ucsId(), north);
  EXPECT_EQ(fromQdf.leaderId(), leader);
  // The last two bytes are the newest level's version: make it one this release doesn't know.
  std::vector<std::uint8_t> newer = qdf.buffer();
  const std::int16_t version = 41;
  // The version is an int16, so exactly the last two bytes are overwritten and the rest of the
  // record stays as it was written.
  std::memcpy(newer.data() + newer.size() - sizeof version, &version, sizeof version);
  KyDbQdfMemoryFiler reader(KyDb::kCopyFiler, &mDb, newer);
  QorDbAnchorMVBToUCS fromNewer;
  EXPECT_NE(fromNewer.qdfInFields(&reader), Kymo::eOk);
}

TEST_F(QorAnchorMVBToUCSTest, APurgeKeepsTheAnchorWhateverItsUcs)
{
  // Strictly, an anchor's targets must be entities beside its own: a UCS isn't.
  KyDbObjectId anchor;
  const KyDbObjectId label = addLabel(addUcs("North", {0, 0, 10}), anchor);
  KyDbOpenGuard<QorDbGeo> entity(label, KyDbOpenMode::eForRead);
  int count = 0;
  // A pointer to a non-zero value asks for the strict purge. The count stays 0 because no anchor
  // is released, and the entity keeps the same anchor id.
  int strict = 1;
  EXPECT_EQ(entity->purgeReferences(count, &strict), 0);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(entity->impGeo()->anchorId(), anchor);
}

} // namespace
