// QorDbRefContextTest.cpp - references of anchored entities through copy,
// insert, write-block and external references, with the contexts and the
// tracker each host notification leaves in force.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "KyDbBlockReference.h"
#include "KyDbIdMapping.h"
#include "KyDbLine.h"
#include "KyDbQdfFiler.h"
#include "KyDbSymbolTable.h"
#include "KyRxClass.h"
#include "KyRxDictionary.h"
#include "KyRxEvent.h"
#include "QorAnchorsTestEnv.h"
#include "QorAppEditorServices.h"
#include "QorCoreServices.h"
#include "QorDbAnchorToRef.h"
#include "QorDbBlockRefPath.h"
#include "QorDbDeepCloneTracker.h"
#include "QorDbGeo.h"
#include "QorDbRefContext.h"
#include "QorDbRefId.h"
#include "QorDbRefIdXlateFiler.h"
#include "QorObjRelGraph.h"
#include "QorRegDefs.h"

/// Editor services that name the command the test says runs.
class QorCommandServices : public QorAppEditorServices {
public:
  // Pairs with KYRX_DEFINE_MEMBERS further down and with the rxInit call in SetUp. The class sits
  // outside the unnamed namespaces, so that definition has to stay outside them too.
  KYRX_DECLARE_MEMBERS(QorCommandServices)
  // The base compares the name it is asked about with this one, ignoring case.
  Kymo::ErrorStatus getCurrentCommand(std::string& name) override
  {
    // The name is written even when it is empty; the status is what tells a caller that no command
    // runs.
    name = command;
    return command.empty() ? Kymo::eNotApplicable : Kymo::eOk;
  }
  // Empty means that no command runs. Tests set it before the clone starts or the tracker is
  // built, because the tracker's kind depends on it.
  std::string command;
};

namespace {

/// Writes down each clone, insert, write-block and save notification with the
/// context on top and whether a tracker runs once the library has handled it.
class QorStackRecorder : public KyRxEventReactor {
public:
  // The reactor list is given this object's address, so the destructor has to take it out again. A
  // recorder logs just what happens between its construction and the end of its scope.
  QorStackRecorder() { kyrxEvent()->addReactor(this); }
  ~QorStackRecorder() override { kyrxEvent()->removeReactor(this); }
  // A copy would not be registered itself, yet its destructor would call removeReactor, so copying
  // is ruled out.
  QorStackRecorder(const QorStackRecorder&) = delete;
  QorStackRecorder& operator=(const QorStackRecorder&) = delete;

  void beginDeepClone(KyDbDatabase*, KyDbIdMapping&) override { note("beginDeepClone"); }
  void beginDeepCloneXlation(KyDbIdMapping&, Kymo::ErrorStatus*) override { note("xlation"); }
  void abortDeepClone(KyDbIdMapping&) override { note("abortDeepClone"); }
  void endDeepClone(KyDbIdMapping&) override { note("endDeepClone"); }
  // Both overloads of beginInsert log the same word, so the text doesn't show whether the insert
  // went by block name or by matrix.
  void beginInsert(KyDbDatabase*, const char*, KyDbDatabase*) override { note("beginInsert"); }
  void beginInsert(KyDbDatabase*, const KyGeMatrix3d&, KyDbDatabase*) override
  {
    note("beginInsert");
  }
  void endInsert(KyDbDatabase*) override { note("endInsert"); }
  void beginWblock(KyDbDatabase*, KyDbDatabase*, const KyGePoint3d&) override
  {
    note("beginWblock");
  }
  void beginWblockObjects(KyDbDatabase*, KyDbIdMapping&) override { note("beginWblockObjects"); }
  void endWblock(KyDbDatabase*) override { note("endWblock"); }
  void beginSave(KyDbDatabase*, const char*) override { note("beginSave"); }
  void saveComplete(KyDbDatabase*, const char*) override { note("saveComplete"); }
  // Activities other than the start and end of an item are dropped, which keeps the expected
  // strings down to the two edges of a reload.
  void xrefSubcommandReloadItem(KyDbDatabase*, int activity, const KyDbObjectId&) override
  {
    if (activity == KyRx::kXrefItemStart || activity == KyRx::kXrefItemEnd)
      note(activity == KyRx::kXrefItemStart ? "reloadStart" : "reloadEnd");
  }

  // One entry per notification: the event, a colon, the context's kind, then "/t" and the
  // tracker's kind if one runs, then a space. "beginDeepClone:10/t0 " is context 10 with tracker
  // 0. Tests compare the whole text, so an extra, absent or reordered notification fails them.
  std::string text;
  /// The placeholders the context on top keeps at the end of a clone.
  std::size_t insertPlaceholders = 0;

private:
  // Reads the state at the moment of the call and appends it. The top is used without a null check
  // because an empty stack answers with its null context, which is why entries with nothing pushed
  // still carry a number.
  void note(const char* event)
  {
    QorCoreServices* services = QorCoreServices::instance();
    QorDbRefRestoreContext* top = services->refContexts()->top();
    text += std::string(event) + ":" + std::to_string(top->kind());
    if (const QorDbDeepCloneTracker* tracker = services->cloneTracker())
      text += "/t" + std::to_string(tracker->kind());
    // The space goes after each entry, the last one included, so expected strings have to end in a
    // space.
    text += " ";
    // The count is taken here because an insert's context is still on top at endDeepClone but gone
    // at endInsert, when nothing is left to ask. Making a std::string of the event compares the
    // text and not the pointers.
    if (std::string(event) == "endDeepClone")
      if (auto* kept = dynamic_cast<QorDbRefPlaceholderContext*>(top))
        insertPlaceholders = kept->placeholderCount();
  }
};

/// A block "Box" holding a line, its reference `outer` in model space, and
/// two geo entities anchored to that line as seen through `outer`.
class QorRefContextTest : public QorAnchorsTest {
protected:
  // The base fixture has to come first, since the blocks and entities below go into its drawing.
  // The services are put in place before anything is cloned, so that the first tracker already
  // asks them for the command.
  void SetUp() override
  {
    QorAnchorsTest::SetUp();
    // A function-local static runs its initializer once per process, so the class is registered a
    // single time although SetUp runs before each test.
    static const bool registered = [] {
      QorCommandServices::rxInit();
      kyrxBuildClassHierarchy();
      return true;
    }();
    (void)registered;
    // From here the dictionary holds the services object; mServices stays as a plain pointer
    // through which tests set the command until TearDown deletes it.
    kyrxServiceDictionary()->atPut(qorEditorServicesName(), mServices);
    const KyDbObjectId box = addBlock("Box");
    // The line runs from x = 0 to x = 2 in the block's own coordinates. With the reference placed
    // at x = 10, it is seen from x = 10 to x = 12 in model space.
    boxLine = append(std::make_unique<KyDbLine>(KyGePoint3d(), KyGePoint3d(2, 0, 0)), box);
    outer = append(std::make_unique<KyDbBlockReference>(KyGePoint3d(10, 0, 0), box));
    // The two targets are equal but built separately. The copy tests rely on this pair to show
    // that two anchors on one path end up on one path again after the clone.
    first = anchoredTo(QorDbPathRefId(boxLine, {outer}, &mDb));
    second = anchoredTo(QorDbPathRefId(boxLine, {outer}, &mDb));
    // Taken before a test touches anything, as the value that later paths are compared with.
    oldPath = pathOf(first);
    // A null path here would make later comparisons with oldPath meaningless. A fatal failure in
    // SetUp keeps GoogleTest from running the test body.
    ASSERT_FALSE(oldPath.isNull());
  }
  void TearDown() override
  {
    // remove hands back the stored object, and deleting it here ends the ownership begun by the
    // new in mServices. It happens before the base tears down its environment.
    delete kyrxServiceDictionary()->remove(qorEditorServicesName());
    QorAnchorsTest::TearDown();
  }

  // Builds an anchor that refers to the target, gives it to a new geo entity and appends that
  // entity to model space, of the fixture's drawing if no database is given. The checks are EXPECT
  // and not ASSERT because a fatal assertion can't be used in a function that returns a value.
  KyDbObjectId anchoredTo(const QorDbPathRefId& target, KyDbDatabase* database = nullptr)
  {
    auto anchor = std::make_unique<QorDbAnchorToRef>();
    anchor->addReference(target, 5);
    auto geo = std::make_unique<QorDbGeo>();
    EXPECT_EQ(geo->setAnchor(std::move(anchor)), Kymo::eOk);
    if (!database)
      return append(std::move(geo));
    // The guard holds the model space open for writing until the return, so a caller can open it
    // again right after the call.
    KyDbOpenGuard<KyDbBlockTableRecord> space(database->modelSpaceId(), KyDbOpenMode::eForWrite);
    KyDbObjectId id;
    EXPECT_EQ(space->appendKyDbEntity(id, std::move(geo)), Kymo::eOk);
    return id;
  }

  /// The anchor's first reference of the geo entity.
  static QorDbPathRefId referenceOf(KyDbObjectId geoId)
  {
    // Goes from the entity to its anchor's id, then from the anchor to its first reference. Where
    // there is no anchor to open, or it has no references, the result is a default value with a
    // null id and a null path, which callers see as a failed expectation and not as a crash.
    KyDbObjectId anchorId;
    // The guard lives just as long as this if statement, so the entity is closed again before its
    // anchor is opened.
    if (KyDbOpenGuard<QorDbGeo> geo(geoId, KyDbOpenMode::eForRead); geo)
      anchorId = geo->anchorId();
    QorDbAnchorToRef* anchor = nullptr;
    QorDbPathRefId target;
    if (QorDbAnchorToRef::open(anchor, anchorId, KyDbOpenMode::eForRead) != Kymo::eOk)
      return target;
    // The reference is copied out while the anchor is open, because the list belongs to the
    // anchor. The empty check has to come before front(), which is undefined on an empty
    // container.
    if (!anchor->refImp()->references().empty())
      target = anchor->refImp()->references().front().target;
    // The anchor was opened through a plain pointer, so no guard closes it. Without this call it
    // would stay open for reading and get in the way of a later open for writing.
    anchor->close();
    return target;
  }
  static KyDbObjectId pathOf(KyDbObjectId geoId) { return referenceOf(geoId).pathId; }

  /// The copies of the ids, in their order.
  KyDbObjectIdArray copy(const KyDbObjectIdArray& ids)
  {
    // The mapping is made by the caller and filled by the clone, and it is what ties each original
    // to its copy once deepCloneObjects has returned.
    KyDbIdMapping mapping;
    EXPECT_EQ(mDb.deepCloneObjects(ids, mDb.modelSpaceId(), mapping), Kymo::eOk);
    KyDbObjectIdArray copies;
    // The order of the ids carries over, so copies[0] and copies[1] belong to first and second,
    // and copies[2] to outer where a case adds it.
    for (KyDbObjectId id : ids)
      copies.push_back(mapping.translated(id));
    return copies;
  }

  /// The outermost block reference of the path.
  static KyDbObjectId outermost(KyDbObjectId pathId)
  {
    // The front element of a path is its outermost reference. A path that can't be opened and an
    // empty one both give a null id; the guard is tested before it is dereferenced.
    KyDbOpenGuard<QorDbBlockRefPath> path(pathId, KyDbOpenMode::eForRead);
    return path && !path->path().empty() ? path->path().front().objectId() : KyDbObjectId();
  }

  // GoogleTest builds a new fixture object for each test, so each test gets services of its own
  // whose command starts out empty.
  QorCommandServices* mServices = new QorCommandServices;
  KyDbObjectId boxLine, outer, first, second, oldPath;
};

} // namespace

// Member definitions must stand in a namespace that encloses the class, so the unnamed namespace
// is closed before this line and opened again after it.
KYRX_DEFINE_MEMBERS(QorCommandServices, QorAppEditorServices, 0, nullptr)

namespace {

// What the copied anchors' path turns into: a new path starting at the copy of outer, the very
// path object the originals use, or no path.
enum class PathAfter { kCopiedOuter, kOld, kNone };

// One row of the copy test: what is selected, which command runs, and the path and log expected
// from it.
struct CopyCase {
  // Becomes the suffix of the test's name, so it has to be unique in the suite and hold nothing
  // but letters, digits and underscores.
  const char* name;
  bool withOuter;
  const char* command;
  PathAfter path;
  // The full log for the recorder. In the two block-making rows the context is 1 from the start
  // while tracker 2 runs, so no copy context is pushed there; the ordinary copies show context 10
  // with tracker 0.
  const char* notifications;
};

class QorRefCopyTest : public QorRefContextTest, public ::testing::WithParamInterface<CopyCase> {};

// Copies both geo entities, with or without the block reference their path goes through, and looks
// at the path each copy holds. Under BLOCK without outer the copies lose the path, while an
// ordinary copy keeps the old one, since outer still stands in model space.
TEST_P(QorRefCopyTest, ACopyGetsAPathThatHoldsWhereItGoes)
{
  const CopyCase& c = GetParam();
  mServices->command = c.command;
  KyDbObjectIdArray ids{first, second};
  if (c.withOuter)
    ids.push_back(outer);
  // Constructed after the fixture's own work and just before the copy, so that the log starts with
  // the copy's beginDeepClone.
  QorStackRecorder recorder;
  const KyDbObjectIdArray copies = copy(ids);
  EXPECT_EQ(recorder.text, c.notifications);
  const KyDbObjectId firstPath = pathOf(copies[0]);
  EXPECT_EQ(pathOf(copies[1]), firstPath) << "one new path for one old path";
  switch (c.path) {
  case PathAfter::kCopiedOuter:
    EXPECT_NE(firstPath, oldPath);
    // copies[2] exists only if the row selects outer; both rows that expect kCopiedOuter do. A new
    // row with this outcome has to set withOuter as well.
    EXPECT_EQ(outermost(firstPath), copies[2]);
    break;
  case PathAfter::kOld:
    EXPECT_EQ(firstPath, oldPath);
    break;
  case PathAfter::kNone:
    EXPECT_TRUE(firstPath.isNull());
    break;
  }
  EXPECT_EQ(pathOf(first), oldPath) << "the originals keep theirs";
  // A context left on the stack would govern the references of whatever is cloned or saved next,
  // so the stack has to be empty and the tracker gone after each clone.
  EXPECT_EQ(QorCoreServices::instance()->refContexts()->size(), 0u);
  EXPECT_EQ(QorCoreServices::instance()->cloneTracker(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Copies, QorRefCopyTest,
    ::testing::Values(CopyCase{"WithTheOuterBlockReference", true, "", PathAfter::kCopiedOuter,
                               "beginDeepClone:10/t0 xlation:10/t0 endDeepClone:1 "},
                      CopyCase{"WithoutTheOuterBlockReference", false, "", PathAfter::kOld,
                               "beginDeepClone:10/t0 xlation:10/t0 endDeepClone:1 "},
                      CopyCase{"UnderBlock", false, "BLOCK", PathAfter::kNone,
                               "beginDeepClone:1/t2 xlation:1/t2 endDeepClone:1 "},
                      CopyCase{"UnderBmake", true, "BMAKE", PathAfter::kCopiedOuter,
                               "beginDeepClone:1/t2 xlation:1/t2 endDeepClone:1 "}),
    [](const ::testing::TestParamInfo<CopyCase>& info) { return std::string(info.param.name); });

// The kind follows the mapping's clone type unless the current command is BLOCK or BMAKE, which
// turn it into kDcBlock. The whole name has to match: "BLOCKS" leaves a copy a copy, while "block"
// in small letters counts. Under "Bmake" even an insert becomes kDcBlock.
TEST_F(QorRefContextTest, ATrackersKindIsTheClonesUnlessABlockIsBeingMade)
{
  struct Row {
    const char* name;
    KyDb::DeepCloneType context;
    const char* command;
    int kind;
  };
  const Row rows[] = {
      {"copy", KyDb::kDcCopy, "", KyDb::kDcCopy},
      {"copyUnderAnotherCommand", KyDb::kDcCopy, "BLOCKS", KyDb::kDcCopy},
      {"copyUnderBlockInSmallLetters", KyDb::kDcCopy, "block", KyDb::kDcBlock},
      {"insertUnderBmake", KyDb::kDcInsert, "Bmake", KyDb::kDcBlock},
      {"wblock", KyDb::kDcWblock, "", KyDb::kDcWblock},
      {"bind", KyDb::kDcXrefBind, "", KyDb::kDcXrefBind},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Has to be set before the tracker in this pass is built, and is set in each row so that no
    // command carries over from the row before.
    mServices->command = row.command;
    const KyDbIdMapping mapping(&mDb, row.context);
    EXPECT_EQ(QorDbDeepCloneTracker(&mDb, &mapping).kind(), row.kind);
  }
}

// A tracker's life forks at its end, so two trackers are needed: one taken to kEnded and one to
// kAborted. Both can use the same mapping, as neither keeps a copy of it.
TEST_F(QorRefContextTest, ATrackerGoesFromBegunThroughTranslationToItsEndOrAbort)
{
  const KyDbIdMapping mapping(&mDb, KyDb::kDcCopy);
  QorDbDeepCloneTracker ended(&mDb, &mapping);
  EXPECT_EQ(ended.state(), QorDbDeepCloneTracker::kBegun);
  ended.beginTranslation();
  EXPECT_EQ(ended.state(), QorDbDeepCloneTracker::kTranslating);
  ended.endDeepClone(mapping);
  EXPECT_EQ(ended.state(), QorDbDeepCloneTracker::kEnded);
  QorDbDeepCloneTracker aborted(&mDb, &mapping);
  aborted.beginTranslation();
  aborted.abortDeepClone();
  EXPECT_EQ(aborted.state(), QorDbDeepCloneTracker::kAborted);
}

TEST_F(QorRefContextTest, AKeptMappingOutlivesTheHostsMapping)
{
  auto host = std::make_unique<KyDbIdMapping>(&mDb, KyDb::kDcInsert);
  // Gives the mapping one pair, first to second, so that a lookup after the host's mapping is gone
  // has something to find.
  host->assign(KyDbIdPair(first, second, true));
  QorDbDeepCloneTracker tracker(&mDb, host.get());
  EXPECT_EQ(tracker.mapping(), host.get()) << "the host's own until it is kept";
  tracker.keepMapping();
  // Destroys the host's mapping. A tracker that had not kept its own would now hold a dangling
  // pointer, so keepMapping has to come before this point.
  host.reset();
  ASSERT_NE(tracker.mapping(), nullptr);
  EXPECT_EQ(tracker.mapping()->translated(first), second);
  // Keeping a mapping must carry over the clone type and the destination drawing as well as the id
  // pairs.
  EXPECT_EQ(tracker.mapping()->deepCloneContext(), KyDb::kDcInsert);
  EXPECT_EQ(tracker.mapping()->destDb(), &mDb);
}

// Attaching a drawing merges its symbol tables through deep-clone notifications too. No entry has
// a "/t" part, so no tracker ran, and the context stays at 1 throughout.
TEST_F(QorRefContextTest, ASymbolTableMergeMakesNoTrackerAndPushesNothing)
{
  const std::string file = path("plain.qdf");
  {
    // The scope ends the drawing's life before the file is attached, so what is attached comes
    // from the file alone.
    KyDbDatabase plain;
    ASSERT_EQ(plain.saveAs(file), Kymo::eOk);
  }
  QorStackRecorder recorder;
  KyDbObjectId xref;
  ASSERT_EQ(mDb.attachXref(xref, file, "Plain"), Kymo::eOk);
  EXPECT_EQ(recorder.text, "beginDeepClone:1 xlation:1 endDeepClone:1 ");
}

// Three drawings take part: source is inserted into mDb, and one of its anchors points into third,
// which is neither source nor destination. The insert has no copy of that line to offer, so the
// reference is noted as a placeholder and ends up null, while the anchor on source's own line
// follows it.
TEST_F(QorRefContextTest, AnInsertedReferenceIntoAThirdDrawingIsKeptAsAPlaceholderAndLeftNull)
{
  KyDbDatabase third;
  KyDbObjectId farLine;
  {
    KyDbOpenGuard<KyDbBlockTableRecord> space(third.modelSpaceId(), KyDbOpenMode::eForWrite);
    ASSERT_EQ(space->appendKyDbEntity(
                  farLine, std::make_unique<KyDbLine>(KyGePoint3d(), KyGePoint3d(1, 0, 0))),
              Kymo::eOk);
  }
  KyDbDatabase source;
  KyDbObjectId sourceLine;
  {
    KyDbOpenGuard<KyDbBlockTableRecord> space(source.modelSpaceId(), KyDbOpenMode::eForWrite);
    ASSERT_EQ(space->appendKyDbEntity(
                  sourceLine, std::make_unique<KyDbLine>(KyGePoint3d(), KyGePoint3d(1, 0, 0))),
              Kymo::eOk);
  }
  const KyDbObjectId intoThird = anchoredTo(QorDbPathRefId(farLine), &source);
  const KyDbObjectId local = anchoredTo(QorDbPathRefId(sourceLine), &source);
  // Makes sure that the reference across drawings held before the insert; otherwise the null found
  // afterwards would prove nothing.
  ASSERT_EQ(referenceOf(intoThird).ref.objectId(), farLine);

  QorStackRecorder recorder;
  ASSERT_EQ(mDb.insert(KyGeMatrix3d(), &source), Kymo::eOk);
  // The context starts at beginInsert, one step before the tracker, and lasts until the library
  // handles endInsert. The tracker runs from beginDeepClone and is gone after the insert.
  EXPECT_EQ(recorder.text, "beginInsert:3 beginDeepClone:3/t10 xlation:3/t10 endDeepClone:3/t10 "
                           "endInsert:1 ");
  EXPECT_EQ(recorder.insertPlaceholders, 1u) << "the reference into the third drawing";
  EXPECT_EQ(QorCoreServices::instance()->refContexts()->size(), 0u);
  EXPECT_EQ(QorCoreServices::instance()->cloneTracker(), nullptr);

  // This insert returns no id mapping, so the new entities have to be found by going through model
  // space and sorted by where their anchors point.
  int kept = 0, copied = 0;
  KyDbOpenGuard<KyDbBlockTableRecord> space(mDb.modelSpaceId(), KyDbOpenMode::eForRead);
  for (KyDbIdIterator it = space->newIterator(); !it.done(); it.step()) {
    // Skips what isn't a geo entity and the two that SetUp made. The temporary guard closes at the
    // end of the condition, so referenceOf can open the entity again below.
    if (!KyDbOpenGuard<QorDbGeo>(it.objectId(), KyDbOpenMode::eForRead) || it.objectId() == first ||
        it.objectId() == second)
      continue;
    const KyDbObjectId target = referenceOf(it.objectId()).ref.objectId();
    if (target.isNull())
      ++kept; // no copy of the third drawing's line is here
    else if (target.database() == &mDb && target != sourceLine)
      ++copied; // the inserted line's copy
  }
  EXPECT_EQ(kept, 1);
  EXPECT_EQ(copied, 1);
  (void)intoThird, (void)local;
}

// The context of a write-block outlives the operation: it is set aside as the pending context,
// moved over to the written drawing, and used once more when that drawing is saved. The host is
// saved in between to show that a save of another drawing neither uses it nor uses it up.
TEST_F(QorRefContextTest, AWriteBlockSavesTheWrittenDrawingWithItsOwnContext)
{
  QorStackRecorder recorder;
  std::unique_ptr<KyDbDatabase> written;
  ASSERT_EQ(mDb.wblock(written, {first, outer}, KyGePoint3d()), Kymo::eOk);
  ASSERT_NE(QorCoreServices::instance()->pendingWblockContext(), nullptr);
  EXPECT_EQ(QorCoreServices::instance()->pendingWblockContext()->database(), written.get())
      << "references are the written drawing's now";
  // Saving the host first is what the test turns on: its beginSave must show 1, while the written
  // drawing's beginSave shows 8.
  ASSERT_EQ(mDb.saveAs(path("host.qdf")), Kymo::eOk);
  ASSERT_EQ(written->saveAs(path("written.qdf")), Kymo::eOk);
  EXPECT_EQ(recorder.text, "beginDeepClone:8/t7 beginWblock:8/t7 beginWblockObjects:8/t7 "
                           "xlation:8/t7 endDeepClone:8/t7 endWblock:1 beginSave:1 "
                           "saveComplete:1 beginSave:8 saveComplete:1 ");
  // The pending context is used up by the written drawing's own save, so it can't reach a later
  // one.
  EXPECT_EQ(QorCoreServices::instance()->pendingWblockContext(), nullptr);

  KyDbDatabase reopened;
  ASSERT_EQ(reopened.readQdfFile(path("written.qdf")), Kymo::eOk);
  KyDbOpenGuard<KyDbBlockTableRecord> space(reopened.modelSpaceId(), KyDbOpenMode::eForRead);
  // The ids of the written drawing are not known here, so its entities are told apart by class:
  // opening one as the wrong class gives a guard that tests false.
  KyDbObjectId geoId, outerCopy;
  for (KyDbIdIterator it = space->newIterator(); !it.done(); it.step()) {
    if (KyDbOpenGuard<QorDbGeo>(it.objectId(), KyDbOpenMode::eForRead))
      geoId = it.objectId();
    else if (KyDbOpenGuard<KyDbBlockReference>(it.objectId(), KyDbOpenMode::eForRead))
      outerCopy = it.objectId();
  }
  // Model space is closed by hand because its guard would otherwise stay open to the end of the
  // test.
  space.close();
  const QorDbPathRefId kept = referenceOf(geoId);
  EXPECT_EQ(kept.ref.objectId().database(), &reopened) << "the anchor holds in the written drawing";
  EXPECT_EQ(outermost(kept.pathId), outerCopy);
}

// The anchor is cloned into another drawing without the line it refers to. In the new drawing it
// goes on naming the line in mDb, and the original isn't touched.
TEST_F(QorRefContextTest, AWriteOutOfObjectsKeepsTheReferencesToObjectsLeftBehind)
{
  KyDbDatabase destination;
  const KyDbObjectId target =
      append(std::make_unique<KyDbLine>(KyGePoint3d(), KyGePoint3d(1, 1, 0)));
  const KyDbObjectId geoId = anchoredTo(QorDbPathRefId(target));
  KyDbIdMapping mapping;
  QorStackRecorder recorder;
  ASSERT_EQ(destination.wblockCloneObjects({geoId}, destination.modelSpaceId(), mapping),
            Kymo::eOk);
  // The context is pushed at beginWblockObjects, one notification after the tracker, and is gone
  // at endDeepClone. That differs from a full write-block, where context and tracker are both
  // still there at endDeepClone.
  EXPECT_EQ(recorder.text, "beginDeepClone:1/t11 beginWblockObjects:8/t11 xlation:8/t11 "
                           "endDeepClone:1 ");
  const KyDbObjectId copied = mapping.translated(geoId);
  ASSERT_EQ(copied.database(), &destination);
  EXPECT_EQ(referenceOf(copied).ref.objectId(), target) << "the id it held before";
  EXPECT_EQ(referenceOf(geoId).ref.objectId(), target);
}

/// A drawing "far.qdf" with two lines, attached as "Far", and a geo entity
/// anchored to its second line.
class QorRefReloadTest : public QorRefContextTest {
protected:
  // The order matters: file is set before writeFar saves to it, the drawing is attached after it
  // is written, and the anchor is made once the attached line can be looked up.
  void SetUp() override
  {
    QorRefContextTest::SetUp();
    file = path("far.qdf");
    writeFar(true);
    ASSERT_EQ(mDb.attachXref(xref, file, "Far"), Kymo::eOk);
    // This is the drawing the host loaded from the file and not the one writeFar built, which is
    // gone by now. The line is therefore found again by its handle.
    KyDbDatabase* shown = qorXrefDatabaseOf(xref);
    ASSERT_NE(shown, nullptr);
    ASSERT_EQ(shown->getKyDbObjectId(shownLine, farLine.handle()), Kymo::eOk);
    geoId = anchoredTo(QorDbPathRefId(shownLine));
  }

  /// Writes the drawing, with or without its second line.
  void writeFar(bool withLine)
  {
    // The drawing lives just for this call. Afterwards farLine is useful for its handle alone, and
    // the tests ask it for nothing else.
    KyDbDatabase far;
    KyDbOpenGuard<KyDbBlockTableRecord> space(far.modelSpaceId(), KyDbOpenMode::eForWrite);
    KyDbObjectId firstLine;
    ASSERT_EQ(space->appendKyDbEntity(
                  firstLine, std::make_unique<KyDbLine>(KyGePoint3d(), KyGePoint3d(1, 0, 0))),
              Kymo::eOk);
    ASSERT_EQ(space->appendKyDbEntity(
                  farLine, std::make_unique<KyDbLine>(KyGePoint3d(), KyGePoint3d(0, 1, 0))),
              Kymo::eOk);
    space.close();
    // Erasing before the save keeps the line out of the file, so a later reload finds no object
    // under its handle. Model space is closed first.
    if (!withLine)
      KyDbOpenGuard<KyDbLine>(farLine, KyDbOpenMode::eForWrite)->erase();
    ASSERT_EQ(far.saveAs(file), Kymo::eOk);
  }

  std::string file;
  // farLine is the line in the drawing written to disk, shownLine the same line in the copy the
  // host first loaded. They share a handle but not a drawing, and after a reload shownLine no
  // longer names the line in use.
  KyDbObjectId xref, farLine, shownLine, geoId;
};

// A reload swaps the attached drawing for a newly read one, so the old id can't serve. The anchor
// has to come out with the id in the new drawing that has the same handle, and the relation graph
// has to know of it.
TEST_F(QorRefReloadTest, AReloadRePointsTheAnchorByHandleIntoTheNewDrawing)
{
  QorStackRecorder recorder;
  ASSERT_EQ(mDb.reloadXrefs({xref}), Kymo::eOk);
  // Context 6 spans the whole item from reloadStart and is gone by reloadEnd. There is no "/t"
  // part, so the clone inside a reload runs without a tracker.
  EXPECT_EQ(recorder.text, "reloadStart:6 beginDeepClone:6 xlation:6 endDeepClone:6 reloadEnd:1 ");
  KyDbDatabase* reloaded = qorXrefDatabaseOf(xref);
  ASSERT_NE(reloaded, nullptr);
  EXPECT_EQ(referenceOf(geoId).ref.resolver(), nullptr)
      << "the reload hands the anchor the object itself, not a block and handle to look up";
  const KyDbObjectId target = referenceOf(geoId).ref.objectId();
  EXPECT_EQ(target.database(), reloaded);
  EXPECT_EQ(target.handle(), farLine.handle());
  EXPECT_TRUE(target.isValid());
  QorObjRelGraph* graph = QorObjRelGraph::ofDatabase(&mDb);
  ASSERT_NE(graph, nullptr);
  EXPECT_TRUE(graph->hasEnhancedReferences(geoId)) << "the graph holds the new reference";
  EXPECT_FALSE(graph->isReferenceUnloaded(geoId));
  // The reload told the entity of its reference; that left no open of the anchor behind.
  KyDbObjectId anchorId;
  {
    KyDbOpenGuard<QorDbGeo> geo(geoId, KyDbOpenMode::eForRead);
    anchorId = geo->anchorId();
  }
  // Opening for writing succeeds only if the anchor isn't open elsewhere, so this would show an
  // open left behind by the reload. The scope above has closed the entity itself.
  EXPECT_TRUE(KyDbOpenGuard<QorDbAnchorToRef>(anchorId, KyDbOpenMode::eForWrite));
}

TEST_F(QorRefReloadTest, AReloadWithoutTheTargetLeavesTheReferenceNull)
{
  // Overwrites the attached file with one that lacks the second line, so the reload succeeds as
  // such but finds nothing under the handle.
  writeFar(false);
  ASSERT_EQ(mDb.reloadXrefs({xref}), Kymo::eOk);
  EXPECT_TRUE(referenceOf(geoId).ref.isNull());
  EXPECT_EQ(QorCoreServices::instance()->refContexts()->size(), 0u);
  // Nothing of the reload is kept: the anchor can go, and a second reload too.
  KyDbOpenGuard<QorDbGeo>(geoId, KyDbOpenMode::eForWrite)->erase();
  // Runs with the geo entity erased. A leftover of the first reload that still pointed at the
  // anchor's reference would be used here.
  ASSERT_EQ(mDb.reloadXrefs({xref}), Kymo::eOk);
}

TEST_F(QorRefReloadTest, AReloadOfAMissingFileWaitsForTheDrawingToComeBack)
{
  // Moving the file away, and not deleting it, lets the same drawing come back with the same
  // handles below.
  std::filesystem::rename(file, file + ".away");
  EXPECT_NE(mDb.reloadXrefs({xref}), Kymo::eOk);
  EXPECT_EQ(referenceOf(geoId).status(), 2) << "its file is missing";
  // A failed reload has to take its context off the stack just as a successful one does.
  EXPECT_EQ(QorCoreServices::instance()->refContexts()->size(), 0u);
  std::filesystem::rename(file + ".away", file);
  ASSERT_EQ(mDb.reloadXrefs({xref}), Kymo::eOk);
  const KyDbObjectId target = referenceOf(geoId).ref.objectId();
  EXPECT_EQ(target.database(), qorXrefDatabaseOf(xref));
  // The reference survived the failed attempt as block and handle, which is what lets the second
  // reload find the line again.
  EXPECT_EQ(target.handle(), farLine.handle());
}

// Unloading gives status 1, where a missing file gives 2. In both states the reference keeps
// enough to find its object once the drawing is back.
TEST_F(QorRefReloadTest, AnUnloadedReferenceFindsItsObjectAgainAtTheReload)
{
  ASSERT_EQ(mDb.unloadXrefs({xref}), Kymo::eOk);
  EXPECT_EQ(referenceOf(geoId).status(), 1) << "away, not broken";
  ASSERT_EQ(mDb.reloadXrefs({xref}), Kymo::eOk);
  const KyDbObjectId target = referenceOf(geoId).ref.objectId();
  EXPECT_EQ(target.database(), qorXrefDatabaseOf(xref));
  EXPECT_EQ(target.handle(), farLine.handle());
}

TEST_F(QorRefReloadTest, AReferenceIntoAnUnloadedDrawingKeepsItsBlockAndHandleInTheFile)
{
  ASSERT_EQ(mDb.unloadXrefs({xref}), Kymo::eOk);
  ASSERT_EQ(mDb.saveAs(path("host.qdf")), Kymo::eOk);
  KyDbDatabase reopened;
  ASSERT_EQ(reopened.readQdfFile(path("host.qdf")), Kymo::eOk);
  // Handles are kept in the file but ids are not shared between drawings, so the entity's id is
  // put together from the new drawing's serial and the old handle.
  const QorDbPathRefId kept = referenceOf(KyDbObjectId(reopened.serial(), geoId.handle()));
  // Handles are compared, not ids: xref belongs to mDb, and the block found here to the reopened
  // drawing.
  EXPECT_EQ(kept.ref.xrefBlockId().handle(), xref.handle());
  EXPECT_EQ(kept.ref.handle(), farLine.handle());
}

TEST_F(QorRefReloadTest, OnlyDrawingsThatShowTheReferenceAreScanned)
{
  KyDbDatabase other;
  // Starts with an unrelated drawing in the list, so the empty result shows that the function
  // clears what it is given before it collects.
  std::vector<KyDbDatabase*> databases{&other};
  qorCollectReferencingDatabases({}, databases);
  EXPECT_TRUE(databases.empty());
  // outer is a block reference and not an external block, so it adds nothing, and the result is
  // mDb from xref alone.
  qorCollectReferencingDatabases({xref, outer}, databases);
  EXPECT_EQ(databases, std::vector<KyDbDatabase*>{&mDb}) << "attached here, not yet placed";
  const KyDbObjectId placed = append(std::make_unique<KyDbBlockReference>(KyGePoint3d(), xref));
  // The same block is given twice and now has a reference in model space, yet its drawing is
  // listed a single time.
  qorCollectReferencingDatabases({xref, xref}, databases);
  EXPECT_EQ(databases, std::vector<KyDbDatabase*>{&mDb}) << "once";
  EXPECT_EQ(qorBlockReferencesOf(xref), KyDbObjectIdArray{placed});
}

TEST_F(QorRefReloadTest, TheWorkingDrawingsExternalBlockGivesItsDrawingOrItsState)
{
  // The successful call fills this in first, so the null after the call on an ordinary block shows
  // that a failure clears it and doesn't just leave it alone.
  KyDbDatabase* database = nullptr;
  int xrefStatus = 0;
  EXPECT_TRUE(qorIsWorkingDbXrefBlock(xref));
  EXPECT_FALSE(qorIsWorkingDbXrefBlock(outer)) << "not a block";
  EXPECT_EQ(qorGetXrefDatabase(xref, database, xrefStatus), Kymo::eOk);
  EXPECT_EQ(database, qorXrefDatabaseOf(xref));
  const KyDbObjectId box =
      KyDbOpenGuard<KyDbBlockReference>(outer, KyDbOpenMode::eForRead)->blockTableRecord();
  EXPECT_FALSE(qorIsWorkingDbXrefBlock(box)) << "an ordinary block";
  EXPECT_EQ(qorGetXrefDatabase(box, database, xrefStatus), Kymo::eInvalidInput);
  EXPECT_EQ(database, nullptr);
  ASSERT_EQ(mDb.unloadXrefs({xref}), Kymo::eOk);
  // The call gives no drawing for an unloaded block, but still reports the state, so a caller can
  // tell why there is none.
  EXPECT_EQ(qorGetXrefDatabase(xref, database, xrefStatus), Kymo::eInvalidInput);
  EXPECT_EQ(xrefStatus, KyDb::kXrfUnloaded);
}

// The context finds a placeholder by the reference object itself, not by its value. Each way a
// reference can die, move or be assigned over therefore has to update the context, or it would
// keep a key to an object that is no longer there.
TEST_F(QorRefContextTest, APlaceholderGoesWithItsReference)
{
  QorDbRefXrefReloadContext context;
  {
    QorDbRefId gone(boxLine);
    context.addPlaceholder(gone, outer, KyDbHandle(0x42));
    ASSERT_NE(context.placeholderFor(gone), nullptr);
    ASSERT_EQ(context.placeholderCount(), 1u);
  }
  EXPECT_EQ(context.placeholderCount(), 0u) << "no key left to write through";
  std::vector<QorDbRefId> growing(1, QorDbRefId(boxLine));
  context.addPlaceholder(growing.front(), outer, KyDbHandle(0x42));
  // Growing from 1 to 64 elements reallocates the vector, so the first reference gets a new
  // address. A vector moves its elements when their move constructor is noexcept or they can't be
  // copied, and copies them otherwise; the placeholder has to arrive with the element.
  growing.resize(64);
  EXPECT_NE(context.placeholderFor(growing.front()), nullptr) << "moved along with its reference";
  QorDbRefId taken = std::move(growing.front());
  EXPECT_NE(context.placeholderFor(taken), nullptr);
  EXPECT_EQ(context.placeholderFor(growing.front()), nullptr);
  // Gives the moved-from slot a second placeholder, so that two exist: 0x42 on taken and 0x7 on
  // the slot.
  context.addPlaceholder(growing.front(), outer, KyDbHandle(0x7));
  // Move assignment drops the slot's 0x7 and brings 0x42 over from taken, which leaves one
  // placeholder and not two.
  growing.front() = std::move(taken);
  ASSERT_NE(context.placeholderFor(growing.front()), nullptr);
  EXPECT_EQ(context.placeholderFor(growing.front())->handle, KyDbHandle(0x42))
      << "the moved reference's placeholder, not the one it replaced";
  EXPECT_EQ(context.placeholderCount(), 1u);
  growing.clear();
  EXPECT_EQ(context.placeholderCount(), 0u);
}

TEST_F(QorRefContextTest, ANullReferenceGoesAsItsPlaceholderWhereContextsWritePlaceholders)
{
  QorDbRefWblockContext wblock(&mDb, nullptr);
  QorDbRefMergeContext merge;
  const QorDbRefId empty;
  struct Case {
    const char* name;
    QorDbRefRestoreContext* context;
    bool placeholder;
  };
  for (const Case& c : {Case{"WriteBlock", &wblock, true}, Case{"Merge", &merge, false}}) {
    SCOPED_TRACE(c.name);
    // The same null reference is used as the key in both contexts. Each keeps its own entry, so
    // the rows don't affect one another.
    c.context->addPlaceholder(empty, outer, KyDbHandle(0x42));
    KyDbQdfMemoryFiler filer(KyDb::kFileFiler, &mDb);
    ASSERT_EQ(c.context->translateReference(empty, &filer, kQorSoftPointer), Kymo::eOk);
    filer.rewind();
    bool placeholder = false;
    KyDbObjectId id;
    KyDbHandle handle;
    ASSERT_EQ(qorReadRefRecord(&filer, placeholder, id, handle, kQorSoftPointer), Kymo::eOk);
    EXPECT_EQ(placeholder, c.placeholder);
    // The write-block context writes the stored block and handle 0x42 in place of the null. The
    // merge context ignores its entry and writes a plain null id, so no handle comes back.
    EXPECT_EQ(handle, c.placeholder ? KyDbHandle(0x42) : KyDbHandle());
  }
}

} // namespace

namespace {

TEST_F(QorRefContextTest, AnIdTranslationWritesWhetherTheOwnerKeepsItsReferences)
{
  KyDbOpenGuard<QorDbGeo> geo(first, KyDbOpenMode::eForWrite);
  ASSERT_TRUE(geo);
  const QorDbPathRefId reference(boxLine);
  for (bool keep : {false, true}) {
    SCOPED_TRACE(keep);
    // The flag belongs to the owner and not to the reference, which is why the owner is passed to
    // qdfOutFields.
    geo->setKeepsReferences(keep);
    KyDbQdfMemoryFiler filer(KyDb::kIdXlateFiler, &mDb);
    ASSERT_EQ(reference.qdfOutFields(&filer, geo.get(), kQorSoftPointer), Kymo::eOk);
    filer.rewind();
    // Starts as the opposite of what is expected, so a read that leaves it alone can't pass. The
    // flag is the first thing in the stream, ahead of the reference itself.
    bool written = !keep;
    filer.readBool(&written);
    EXPECT_EQ(written, keep);
  }
}

TEST_F(QorRefContextTest, APathOfAnOwnerThatKeepsReferencesKeepsElementsATranslationLoses)
{
  KyDbOpenGuard<QorDbBlockRefPath> path(oldPath, KyDbOpenMode::eForWrite);
  ASSERT_TRUE(path);
  for (bool keep : {false, true}) {
    SCOPED_TRACE(keep);
    path->setKeepsReferences(keep);
    // Written by a write-out of objects that leaves the block reference behind.
    QorDbRefContextStack& contexts = *QorCoreServices::instance()->refContexts();
    // The context has to be on the stack while the path is written, because it decides how the
    // element is translated. It is taken off before the read.
    contexts.push(std::make_unique<QorDbRefWblockObjectsContext>(&mDb, nullptr));
    KyDbQdfMemoryFiler filer(KyDb::kIdXlateFiler, &mDb);
    ASSERT_EQ(path->qdfOutFields(&filer), Kymo::eOk);
    contexts.pop(true);
    filer.rewind();
    // Reads back into the same path, whose element still holds outer. With the flag set, the null
    // from the stream leaves that element as it was; without it the element becomes null.
    ASSERT_EQ(path->qdfInFields(&filer), Kymo::eOk);
    EXPECT_EQ(path->path().front().objectId(), keep ? outer : KyDbObjectId());
    // Puts the element back, since the first pass leaves it null and the second needs outer there
    // to have something to keep.
    path->setPath({QorDbRefId(outer)});
  }
}

} // namespace
