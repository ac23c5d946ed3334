// QorObjRelGraphTest.cpp - references of family objects through the
// drawing's relation graph: recording, messages to related objects and
// receivers, the reference audit, component ids and their swap.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "KyComRegistry.h"
#include "KyDbAccess.h"
#include "KyDbAlloc.h"
#include "KyDbDatabase.h"
#include "KyDbDictionary.h"
#include "KyDbHostApplicationServices.h"
#include "KyDbIdMapping.h"
#include "KyDbQdfFiler.h"
#include "KyDbRecover.h"
#include "KyDbSymbolTable.h"
#include "KyDbTransactionManager.h"
#include "KyRxClass.h"
#include "KyRxHost.h"
#include "QorAppOvx.h"
#include "QorCoreServices.h"
#include "QorDatabaseData.h"
#include "QorDatabaseSetUp.h"
#include "QorDbAnchor.h"
#include "QorDbAnchorToRef.h"
#include "QorDbBlockRef.h"
#include "QorDbRefAuditContext.h"
#include "QorGUID.h"
#include "QorGenericOverride.h"
#include "QorModelTestClasses.h"
#include "QorMsgObject.h"
#include "QorObjReferenceMap.h"
#include "QorObjRelGraph.h"
#include "QorRelatedChange.h"
#include "QorTestFile.h"
#include "QorTextUtils.h"

/// Refers to one target under a chosen kind and holds one material component.
class QorTestImpLink : public QorImpObj {
public:
  KYRX_DECLARE_MEMBERS(QorTestImpLink)
  void getReferences(QorObjReferenceMap& map) const override
  {
    // The target goes in before the material, and that order shows in the graph: when both are the
    // same object, the kind recorded first is the one kept. An owning link whose target and
    // material are both T is recorded as T under kind 5, not as T under the display kind 1. The
    // results are ignored, so a null target or material just leaves no entry.
    if (owner)
      map.addOwnerReference(target);
    else
      map.addDisplayReference(target);
    map.addDisplayReference(material);
  }
  // A link whose target was erased is no longer valid; a check that may not
  // repair says it needs repair.
  int auditReferences(QorDbRefAuditContext* context) override
  {
    // The last argument lets the guard open an erased object too, so that the erased state is read
    // from the object itself. A target that cannot be opened at all, a null id included, falls
    // through to the error branch below just as an erased one does.
    KyDbOpenGuard<KyDbObject> object(target, KyDbOpenMode::eForRead, true);
    if (object && !object->isErased())
      return 0;
    // An audit context may come without an audit info, so the error is counted only when there is
    // somewhere to count it. The return value below doesn't depend on that.
    if (context->auditInfo())
      context->auditInfo()->errorsFound(1);
    // The tests expect 2 to end with the link erased and 3 to leave it in place. Which one is
    // returned hangs on the context's right to repair, not on how the link is broken.
    return context->fixErrors() ? 2 : 3;
  }
  Kymo::ErrorStatus getComponentIds(std::vector<int>& indices, std::vector<std::string>& names,
                                    KyDbObjectIdArray& ids) const override
  {
    // The three lists run in parallel, so one entry goes into each. The index 1 is the key by
    // which `setComponentIds` recognises the material when the ids come back, so the two methods
    // have to agree on it.
    indices.push_back(1);
    names.push_back("Material");
    ids.push_back(material);
    return Kymo::eOk;
  }
  Kymo::ErrorStatus setComponentIds(const std::vector<int>& indices,
                                    const KyDbObjectIdArray& ids) override
  {
    // Stops at the shorter of the two lists, so an index without an id is ignored. Indices other
    // than 1 belong to no component of this object and are passed over without an error.
    for (std::size_t i = 0; i < indices.size() && i < ids.size(); ++i) {
      if (indices[i] != 1)
        continue;
      // The write check comes before the member is changed. If it fails, its error is returned and
      // the material stays what it was.
      if (auto es = assertWriteEnabled(); es != Kymo::eOk)
        return es;
      // This local hides the member `owner`: here it is the database object holding this
      // implementation, or null if there is none or it is of another class. Its swapping flag is
      // copied now because it is cleared again once the swap is over.
      const auto* owner = QorDbObject::cast(ownerObject());
      sawSwapping = owner && owner->isSwappingReferences();
      material = ids[i];
      // Assigning the id alone would leave the graph with the old material. The owner has to be
      // told that its references changed so that they are recorded again.
      setOwnerReferencesChanged();
    }
    return Kymo::eOk;
  }
  // The material is filed, so the host's swap of references reaches it.
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override
  {
    // The base fields go first and the material after them. `qdfInFields` reads in the same order,
    // and the two must stay in step, since a filer hands values back in sequence. The target is
    // not written, so it is null in an object read from a file.
    if (auto es = QorImpObj::qdfOutFields(filer); es != Kymo::eOk)
      return es;
    return filer->writeSoftPointerId(material);
  }
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override
  {
    if (auto es = QorImpObj::qdfInFields(filer); es != Kymo::eOk)
      return es;
    const auto* holder = QorDbObject::cast(ownerObject());
    // The flag is taken here as well as in `setComponentIds`, because the host's own swap of ids
    // reaches the material through filing and not through component ids. A plain read sets it to
    // false again.
    sawSwapping = holder && holder->isSwappingReferences();
    return filer->readSoftPointerId(&material);
  }
  // The object referred to, under the owner kind or the display kind. It is not filed, so a test
  // that saves and reopens a drawing has to use `material` to get a reference across.
  KyDbObjectId target;
  KyDbObjectId material;
  // True records the target as this object's owner, so that changes travel both ways between them.
  // False records a display reference, which carries changes from the target to this object only.
  bool owner = false;
  // Whether the holder was in the middle of a swap of references when the material was last set or
  // read. Tests use it to tell a swap from an ordinary change, since the resulting id alone would
  // not show it.
  bool sawSwapping = false;
};

/// Remembers every message the graph relays to it.
class QorTestDbLink : public QorDbObject {
public:
  KYRX_DECLARE_MEMBERS(QorTestDbLink)
  QorTestDbLink() : QorDbObject(true) { setImp(std::make_unique<QorTestImpLink>()); }
  // The cast is unchecked and relies on the constructor having installed a `QorTestImpLink`. A
  // derived class that put in another implementation would break it.
  QorTestImpLink* link() { return static_cast<QorTestImpLink*>(imp()); }
  Kymo::ErrorStatus message(const KyDbObject* sender, int messageKind, int relationKind) override
  {
    // Recorded before the reactions below run, so the list shows the messages in the order they
    // arrived even when a reaction sets off further relays.
    received.emplace_back(sender->objectId(), messageKind, relationKind);
    // Marks this object as changed by the message, which makes the graph send a change of its own
    // on from here. Its referrers then hear with this link as the sender, not the object whose
    // change started it.
    if (changesItself)
      qorRecordRelatedChange(*this);
    // With a null id the guard holds no object and the step is skipped, which is the case for
    // links a test has not configured. Otherwise the other object is really changed and closed
    // here, while the first relay is still running.
    if (KyDbOpenGuard<QorDbObject> other(changesToo, KyDbOpenMode::eForWrite); other)
      other->setDescription("told");
    // Repointing happens inside the relay on purpose: the guard closes at the end of this block,
    // so the graph's links are rewritten while it is still working through the referrers of the
    // sender.
    if (KyDbOpenGuard<QorTestDbLink> other(repoints, KyDbOpenMode::eForWrite); other) {
      other->link()->target = repointsTo;
      other->setReferencesChanged();
    }
    // The base class gets the message last, after the reactions, and its result is what the graph
    // sees.
    return QorDbObject::message(sender, messageKind, relationKind);
  }
  // Sender, message kind and relation kind, in that order. The relation kind is the one the
  // receiver has in the sender's list: a display referrer gets 0, an owned object hearing its
  // owner gets 4, an owner hearing its part gets 5.
  std::vector<std::tuple<KyDbObjectId, int, int>> received;
  // What a message makes the link change.
  bool changesItself = false;
  // Null means there is no second object to change. If set, it must name another object than this
  // one, since the id is opened for write while this object is handling its message.
  KyDbObjectId changesToo;
  // Another link, made to refer to `repointsTo` and to record that at once.
  KyDbObjectId repoints;
  KyDbObjectId repointsTo;
};

/// A link filing a level of its own, as each class of the library does: the
/// end of its read records its references.
class QorTestDbFiledLink : public QorTestDbLink {
public:
  KYRX_DECLARE_MEMBERS(QorTestDbFiledLink)
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override
  {
    // The guard has to live across the base call: the level counts as read when the guard goes out
    // of scope, after the return value is computed. Reading the base fields outside it would
    // record references before the material is known.
    QorQdfInFieldsGuard guard(filer, this, desc());
    return QorTestDbLink::qdfInFields(filer);
  }
};

/// Files a value its read leaves unread: its record reads as damaged once
/// its own level has recorded its references.
class QorTestDbOverlongLink : public QorTestDbFiledLink {
public:
  KYRX_DECLARE_MEMBERS(QorTestDbOverlongLink)
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override
  {
    // The base level is written completely first and the extra value follows it. On reading,
    // everything up to the material therefore comes back properly, and the damage shows only as a
    // value left over.
    if (auto es = QorTestDbFiledLink::qdfOutFields(filer); es != Kymo::eOk)
      return es;
    return filer->writeInt32(7);
  }
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override
  {
    // Two guards are nested on this path. The one in `QorTestDbFiledLink` ends first, so that
    // level has finished before this one ends, which gives the failing read an object that was
    // already put forward for recording.
    QorQdfInFieldsGuard guard(filer, this, desc());
    return QorTestDbFiledLink::qdfInFields(filer);
  }
};

// Each class names its base and a factory for empty objects. The bases must match the C++
// inheritance, since casts and class queries go by these descriptions, and the factory is what a
// read uses to make an object before filling it in.
KYRX_DEFINE_MEMBERS(QorTestImpLink, QorImpObj, 40,
                    []() -> KyRxObject* { return new QorTestImpLink; })
KYRX_DEFINE_MEMBERS(QorTestDbLink, QorDbObject, 0,
                    []() -> KyRxObject* { return new QorTestDbLink; })
KYRX_DEFINE_MEMBERS(QorTestDbFiledLink, QorTestDbLink, 0,
                    []() -> KyRxObject* { return new QorTestDbFiledLink; })
KYRX_DEFINE_MEMBERS(QorTestDbOverlongLink, QorTestDbFiledLink, 0,
                    []() -> KyRxObject* { return new QorTestDbOverlongLink; })

namespace {

// A listener outside the drawing. Unlike a related object it gets no relation kind, and it can be
// registered for one object or for a whole class.
class QorTestReceiver : public QorMsgObject {
public:
  void message(const KyDbObject* object, int messageKind) override
  {
    // Keeps the id and not the pointer, since the object is open only for the length of the call
    // and may be closed or erased by the time a test looks at the list.
    received.emplace_back(object->objectId(), messageKind);
  }
  std::vector<std::pair<KyDbObjectId, int>> received;
};

// The library's services exist once per process, as in the host.
class QorLinkServicesEnvironment : public ::testing::Environment {
public:
  void SetUp() override
  {
    // The order matters: the model's own classes come first, then the test classes from base to
    // derived, then the hierarchy is built over all of them. The services are acquired last, when
    // the classes they work with are known.
    qorModelTestSetUp();
    QorTestImpLink::rxInit();
    QorTestDbLink::rxInit();
    QorTestDbFiledLink::rxInit();
    QorTestDbOverlongLink::rxInit();
    kyrxBuildClassHierarchy();
    ASSERT_EQ(QorCoreServices::acquire(&mApp), 0);
  }
  // Gives back what `SetUp` acquired, with the same application object. That object is a member of
  // the environment, so it is still alive at this point.
  void TearDown() override { QorCoreServices::release(&mApp); }

private:
  QorAppOvx mApp{"QorObjMsgTest", nullptr, nullptr, QOR_CORE_TEXTS};
};
// Runs during static initialisation, before the tests start. GoogleTest takes ownership of the
// environment and deletes it, so the pointer must not be deleted here; the constant exists only to
// have something to initialise.
const auto* const gServices = ::testing::AddGlobalTestEnvironment(new QorLinkServicesEnvironment);

using Relations = std::vector<std::pair<KyDbObjectId, int>>;

// Gives each test a fresh drawing with its relation graph, and helpers that act on it by id. The
// helpers open and close objects themselves, because closing is what makes the graph record
// references and relay changes; a test that holds an object open sees neither yet.
class QorObjRelGraphTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    // The working database is shared by the whole process, so the old one is kept and put back in
    // `TearDown`. That runs before the members are destroyed, so the host is not left pointing at
    // a drawing that is gone.
    mSavedWorking = hostApplicationServices()->workingDatabase();
    hostApplicationServices()->setWorkingDatabase(&mDb);
    mGraph = QorObjRelGraph::ofDatabase(&mDb);
    // A fatal failure in `SetUp` keeps the test body from running, which is why the tests use
    // `mGraph` without checking it.
    ASSERT_NE(mGraph, nullptr);
  }
  void TearDown() override { hostApplicationServices()->setWorkingDatabase(mSavedWorking); }

  // Adds a family object that refers to nothing. It serves as a target, and it stands for objects
  // the class queries must tell apart from the links.
  KyDbObjectId addPlain()
  {
    KyDbObjectId id;
    // `ASSERT_EQ` needs a function returning void, so the helpers that return an id use
    // `EXPECT_EQ`. After a failure the test goes on with whatever id came back, normally a null
    // one.
    EXPECT_EQ(mDb.addObject(std::make_unique<QorDbObject>(), id), Kymo::eOk);
    return id;
  }
  /// Added: the host closes it as it joins, and that first close registers its references.
  template <class Link = QorTestDbLink>
  KyDbObjectId addLink(KyDbObjectId target, bool owner = false, KyDbObjectId material = {})
  {
    // The references are set while the object is still outside the drawing. Setting them after
    // `addObject` would come too late for the first recording and would need an explicit
    // `setReferencesChanged`, as the repointing tests do.
    auto object = std::make_unique<Link>();
    object->link()->target = target;
    object->link()->owner = owner;
    object->link()->material = material;
    KyDbObjectId id;
    EXPECT_EQ(mDb.addObject(std::move(object), id), Kymo::eOk);
    return id;
  }
  /// As `addLink`, while the drawing (set up or not) is being saved.
  KyDbObjectId addLinkDuringSave(KyDbObjectId target, bool setUp)
  {
    // Reaches into the data the services keep for this drawing, because the save has to look
    // active at the moment the new link closes. A real save would leave no chance to add an object
    // in between.
    QorDatabaseDataQorCore* packet = QorCoreServices::instance()->databaseData(&mDb);
    EXPECT_NE(packet, nullptr);
    if (!packet)
      return {};
    packet->m_saveActive = true;
    // The set-up flag decides what happens to the update: with true it waits in the delayed list,
    // with false it is recorded at once. Only the save flag is put back afterwards; the set-up
    // flag stays as given.
    packet->setSetUp(setUp);
    const KyDbObjectId link = addLink(target);
    packet->m_saveActive = false;
    return link;
  }
  /// Opens for write and closes: the host's modified notification follows.
  void touch(KyDbObjectId id)
  {
    // Toggles between two texts so that every call is a real change of value. From an empty
    // description the calls give "a", "b", "a" and so on; setting the same text again might not
    // count as a change.
    KyDbOpenGuard<QorDbObject> object(id, KyDbOpenMode::eForWrite);
    ASSERT_TRUE(object);
    ASSERT_EQ(object->setDescription(object->description() == "a" ? "b" : "a"), Kymo::eOk);
  }
  void erase(KyDbObjectId id, bool erasing = true)
  {
    // Opens erased objects as well, which is needed to bring one back with `erasing` set to false.
    KyDbOpenGuard<KyDbObject> object(id, KyDbOpenMode::eForWrite, true);
    ASSERT_TRUE(object);
    ASSERT_EQ(object->erase(erasing), Kymo::eOk);
  }
  std::vector<std::tuple<KyDbObjectId, int, int>> received(KyDbObjectId id)
  {
    // Returns a copy, and can read an erased link too. An empty result has two possible meanings:
    // the link heard nothing, or it could not be opened.
    KyDbOpenGuard<QorTestDbLink> object(id, KyDbOpenMode::eForRead, true);
    return object ? object->received : decltype(object->received){};
  }
  // The forward direction lists odd kinds (1 display, 3 location, 5 owner) and the backward one
  // their inverses (0, 2, 4). One display reference from L to T thus reads as {T, 1} from L and as
  // {L, 0} from T.
  Relations referenced(KyDbObjectId id) const { return relations(id, false); }
  Relations referrers(KyDbObjectId id) const { return relations(id, true); }
  Relations relations(KyDbObjectId id, bool back) const
  {
    // Erased objects open too, so that relations can be examined after an erase. The graph is
    // asked by object, not by id, hence the guard.
    KyDbOpenGuard<KyDbObject> object(id, KyDbOpenMode::eForRead, true);
    KyDbObjectIdArray ids;
    std::vector<int> kinds;
    if (back)
      mGraph->getRelatedObjects(object.get(), ids, kinds);
    else
      mGraph->getReferencedObjects(object.get(), ids, kinds);
    Relations result;
    // The graph fills two lists in parallel. They are joined into pairs so that a test can compare
    // target, kind and order in one go.
    for (std::size_t i = 0; i < ids.size(); ++i)
      result.emplace_back(ids[i], kinds[i]);
    return result;
  }

  KyDbDatabase mDb;
  // Belongs to the drawing's data and not to the fixture, so it is not deleted here and is of no
  // use once `mDb` is gone.
  QorObjRelGraph* mGraph = nullptr;
  KyDbDatabase* mSavedWorking = nullptr;
};

TEST(QorObjReferenceMapTest, EqualEntriesAreKeptOnceOtherKindsApart)
{
  KyDbDatabase db;
  KyDbObjectId target;
  ASSERT_EQ(db.addObject(std::make_unique<QorDbObject>(), target), Kymo::eOk);
  QorObjReferenceMap map;
  // Four calls, three entries: the second display reference repeats the first, while the location
  // and owner references to the same target differ in kind. The map then holds kinds 1, 3 and 5 in
  // the order in which they were added.
  EXPECT_EQ(map.addDisplayReference(target), Kymo::eOk);
  EXPECT_EQ(map.addDisplayReference(target), Kymo::eOk);
  EXPECT_EQ(map.length(), 1);
  EXPECT_EQ(map.addLocationReference(target), Kymo::eOk);
  EXPECT_EQ(map.addOwnerReference(target), Kymo::eOk);
  ASSERT_EQ(map.length(), 3);
  EXPECT_EQ(map.at(0)->kind(), 1);
  EXPECT_EQ(map.at(1)->kind(), 3);
  EXPECT_EQ(map.at(2)->kind(), 5);
  EXPECT_EQ(map.at(2)->wblockClone(), 1);
  // A null target is refused with an error and leaves the length at 3, so callers may add ids
  // without testing them first, as `getReferences` above does.
  EXPECT_EQ(map.addClonedReference(KyDbObjectId()), Kymo::eNullObjectId);
  EXPECT_EQ(map.length(), 3);
  // Past either end there is no entry to read.
  EXPECT_EQ(map.at(3), nullptr);
  EXPECT_EQ(map.at(-1), nullptr);
  // A map refilled after clearing takes every entry again.
  map.clear();
  EXPECT_EQ(map.addDisplayReference(target), Kymo::eOk);
  EXPECT_EQ(map.length(), 1);
}

// A path reference to a target of the collected object's drawing, through no
// block reference, is kept as a plain reference to it, and found again as one.
TEST(QorObjReferenceMapTest, APathToALocalTargetBecomesAPlainReference)
{
  KyDbDatabase db;
  KyDbObjectId owner, target;
  ASSERT_EQ(db.addObject(std::make_unique<QorDbObject>(), owner), Kymo::eOk);
  ASSERT_EQ(db.addObject(std::make_unique<QorDbObject>(), target), Kymo::eOk);
  QorObjReferenceMap map;
  // The map must know whose references it collects before it can tell that the target is in the
  // same drawing. Without this call there is no owner to compare the path with.
  map.startCollectingNonAnchor(owner);
  ASSERT_EQ(map.addReferenceInfo(std::make_unique<QorObjReferenceInfo>(QorDbPathRefId(target))),
            Kymo::eOk);
  ASSERT_EQ(map.length(), 1);
  // The target can be read directly, which shows that the entry was turned into a plain one on the
  // way in. An entry kept as a path has a null target id and carries the object in its path
  // reference.
  EXPECT_EQ(map.at(0)->targetId(), target);
  // The second path goes through the same conversion before it is looked up. Comparing it in its
  // original form would miss the converted entry and store the target twice.
  EXPECT_EQ(map.addReferenceInfo(std::make_unique<QorObjReferenceInfo>(QorDbPathRefId(target))),
            Kymo::eOk);
  EXPECT_EQ(map.length(), 1);
}

namespace {

/// One call on a reference map: a way of adding a reference to one of three
/// targets, or a fresh start of collecting.
struct RefMapStep {
  // The number in `target` picks one of the three targets and has to be 0, 1 or 2, since it
  // indexes an array of that size. The foreign path and the restart make no use of it and keep the
  // default.
  enum How { kDisplay, kLocation, kCloned, kOwner, kLocalPath, kForeignPath, kRestart } how;
  int target = 0;
};

/// Target 9 stands for the object of another drawing, kept as a path reference.
struct RefMapEntry {
  // The entry in a form that can be written down in a table: object ids differ from run to run,
  // indexes don't. A kept path reference has kind -1. The defaulted comparison covers all three
  // numbers.
  int target, kind, disposition;
  bool operator==(const RefMapEntry&) const = default;
};

// One sequence of calls and the complete list expected after the last of them. The name becomes
// part of the test's name, so it may hold letters and digits only and must be unique in the table.
struct RefMapCase {
  const char* name;
  std::vector<RefMapStep> steps;
  std::vector<RefMapEntry> want;
};

using RMS = RefMapStep;
// An example from the table: targets 2, 0, 2 (location), 1, 0, 2 are given in six calls. The first
// four are new, as 2 comes once as display and once as location; the last two repeat earlier
// display entries. What remains is {2,1}, {0,1}, {2,3}, {1,1}. The case with a display and then a
// cloned reference shows that these two count as equal, and that the first one's disposition
// stays.
const RefMapCase kRefMapCases[] = {
    {"RepeatsAreDropped",
     {{RMS::kDisplay, 0}, {RMS::kDisplay, 0}, {RMS::kDisplay, 1}, {RMS::kDisplay, 0}},
     {{0, 1, 0}, {1, 1, 0}}},
    {"TheFirstOfEqualEntriesWins", {{RMS::kDisplay, 0}, {RMS::kCloned, 0}}, {{0, 1, 0}}},
    {"KindsOfOneTargetStayApart",
     {{RMS::kDisplay, 0}, {RMS::kLocation, 0}, {RMS::kOwner, 0}, {RMS::kLocation, 0}},
     {{0, 1, 0}, {0, 3, 0}, {0, 5, 0}}},
    {"EntriesKeepTheOrderTheyCameIn",
     {{RMS::kDisplay, 2},
      {RMS::kDisplay, 0},
      {RMS::kLocation, 2},
      {RMS::kDisplay, 1},
      {RMS::kDisplay, 0},
      {RMS::kDisplay, 2}},
     {{2, 1, 0}, {0, 1, 0}, {2, 3, 0}, {1, 1, 0}}},
    {"ALocalPathIsTheOwnerReferenceAfterIt", {{RMS::kOwner, 1}, {RMS::kLocalPath, 1}}, {{1, 5, 0}}},
    {"ALocalPathIsTheOwnerReferenceBeforeIt",
     {{RMS::kLocalPath, 1}, {RMS::kOwner, 1}, {RMS::kDisplay, 1}},
     {{1, 5, 0}, {1, 1, 0}}},
    {"APathIntoAnotherDrawingIsKeptOnceBesidePlainOnes",
     {{RMS::kForeignPath}, {RMS::kDisplay, 0}, {RMS::kForeignPath}, {RMS::kDisplay, 0}},
     {{9, -1, 0}, {0, 1, 0}}},
    {"ARestartForgetsEveryEntry",
     {{RMS::kDisplay, 0}, {RMS::kOwner, 1}, {RMS::kRestart}, {RMS::kOwner, 1}, {RMS::kDisplay, 0}},
     {{1, 5, 0}, {0, 1, 0}}},
};

class QorObjReferenceMapSteps : public ::testing::TestWithParam<RefMapCase> {};

} // namespace

// Equal entries are found through an index beside the list: whatever the
// calls, the list holds each entry once, the first one, in the order of
// first coming, and a restart leaves nothing behind in either.
TEST_P(QorObjReferenceMapSteps, GiveEachEntryOnceInTheOrderItFirstCame)
{
  // Two drawings are needed: a path into the second one cannot be turned into a plain reference
  // and must survive as a path.
  KyDbDatabase db, other;
  KyDbObjectId owner, foreign;
  std::array<KyDbObjectId, 3> targets;
  ASSERT_EQ(other.addObject(std::make_unique<QorDbObject>(), foreign), Kymo::eOk);
  ASSERT_EQ(db.addObject(std::make_unique<QorDbObject>(), owner), Kymo::eOk);
  for (KyDbObjectId& target : targets)
    ASSERT_EQ(db.addObject(std::make_unique<QorDbObject>(), target), Kymo::eOk);
  QorObjReferenceMap map;
  map.startCollectingNonAnchor(owner);
  for (const RefMapStep& step : GetParam().steps) {
    const KyDbObjectId target = targets[step.target];
    switch (step.how) {
    case RefMapStep::kDisplay:
      EXPECT_EQ(map.addDisplayReference(target), Kymo::eOk);
      break;
    case RefMapStep::kLocation:
      EXPECT_EQ(map.addLocationReference(target), Kymo::eOk);
      break;
    case RefMapStep::kCloned:
      EXPECT_EQ(map.addClonedReference(target), Kymo::eOk);
      break;
    case RefMapStep::kOwner:
      EXPECT_EQ(map.addOwnerReference(target), Kymo::eOk);
      break;
    case RefMapStep::kLocalPath:
      EXPECT_EQ(map.addReferencePath(QorDbPathRefId(target)), Kymo::eOk);
      break;
    case RefMapStep::kForeignPath:
      EXPECT_EQ(map.addReferencePath(QorDbPathRefId(foreign)), Kymo::eOk);
      break;
    case RefMapStep::kRestart:
      // Starting over with the same owner must empty both the list and the index. If the index
      // kept its entries, the references added after the restart would be dropped as repeats and
      // the list would stay short.
      map.startCollectingNonAnchor(owner);
      break;
    }
  }
  std::vector<RefMapEntry> got;
  for (int i = 0; i < map.length(); ++i) {
    // For a target that is none of the three, `found` is the end of the array and the index comes
    // out as 3. No expected entry uses that number, so a stray target shows up as a mismatch.
    const auto found = std::find(targets.begin(), targets.end(), map.at(i)->targetId());
    // A path entry is recognised by two things together: its plain target id is null, and the path
    // leads to the foreign object. It is written as 9, since its index would otherwise come out as
    // 3.
    const bool path =
        map.at(i)->targetId().isNull() && map.at(i)->pathReference().ref.rawId() == foreign;
    got.push_back({path ? 9 : static_cast<int>(found - targets.begin()), map.at(i)->kind(),
                   map.at(i)->disposition()});
  }
  EXPECT_EQ(got, GetParam().want);
}

INSTANTIATE_TEST_SUITE_P(Cases, QorObjReferenceMapSteps, ::testing::ValuesIn(kRefMapCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Nothing to collect from: refused, and what the map held before is gone.
TEST(QorObjReferenceMapTest, ANullObjectIsRefusedAndEmptiesTheMap)
{
  KyDbDatabase db;
  KyDbObjectId target;
  ASSERT_EQ(db.addObject(std::make_unique<QorDbObject>(), target), Kymo::eOk);
  QorObjReferenceMap map;
  ASSERT_EQ(map.addDisplayReference(target), Kymo::eOk);
  // The cast picks the overload that takes an object; the other one takes an id and reports a null
  // id with a different error.
  EXPECT_EQ(map.collectReferences(static_cast<const KyDbObject*>(nullptr)), Kymo::eNullPtr);
  EXPECT_EQ(map.length(), 0);
  // The same reference that was in the map before is accepted again. A leftover in the index would
  // drop it as a repeat, and the length would be 0.
  EXPECT_EQ(map.addDisplayReference(target), Kymo::eOk);
  EXPECT_EQ(map.length(), 1);
}

// Many targets, each given twice the second time round: the index answers
// for every one of them, not only the last few.
TEST(QorObjReferenceMapTest, AManyTimesRepeatedListKeepsOneEntryPerTarget)
{
  KyDbDatabase db;
  std::vector<KyDbObjectId> targets(2000);
  for (KyDbObjectId& target : targets)
    ASSERT_EQ(db.addObject(std::make_unique<QorDbObject>(), target), Kymo::eOk);
  QorObjReferenceMap map;
  // The first round fills the map with 2000 entries, the second offers the same 2000 again, so
  // 4000 calls must leave 2000 entries. The check afterwards goes by position, so it also covers
  // the order.
  for (int round = 0; round < 2; ++round)
    for (const KyDbObjectId target : targets)
      map.addDisplayReference(target);
  ASSERT_EQ(map.length(), static_cast<int>(targets.size()));
  for (int i = 0; i < map.length(); ++i)
    ASSERT_EQ(map.at(i)->targetId(), targets[i]) << i;
}

TEST(QorObjReferenceMapTest, OnlyFamilyObjectsAreCollected)
{
  KyDbDatabase db;
  QorObjReferenceMap map;
  // The dictionary is an object of the host and has no references the map could ask for, so its
  // class is the reason for the refusal. A null id is told apart from that and gets an error of
  // its own.
  EXPECT_EQ(map.collectReferences(db.namedObjectsDictionaryId()), Kymo::eWrongObjectType);
  EXPECT_EQ(map.collectReferences(KyDbObjectId()), Kymo::eNullObjectId);
}

TEST(QorObjReferenceMapTest, CopyOfObjectsKeepsTargetsOutsideTheCloneOwner)
{
  KyDbDatabase db;
  KyDbOpenGuard<KyDbDictionary> owner(db.namedObjectsDictionaryId(), KyDbOpenMode::eForWrite);
  ASSERT_TRUE(owner);
  KyDbObjectId inside, outside;
  // Adding through `setAt` makes the dictionary the owner of this object, while `addObject` below
  // gives the other one a different owner. The two dispositions rest on that difference.
  ASSERT_EQ(owner->setAt("inside", std::make_unique<QorDbObject>(), inside), Kymo::eOk);
  ASSERT_EQ(db.addObject(std::make_unique<QorDbObject>(), outside), Kymo::eOk);
  KyDbIdMapping mapping(&db, KyDb::kDcObjects);
  QorObjReferenceMap map(QorObjReferenceMap::kDeepClone, owner.get(), &mapping);
  map.addDisplayReference(inside);
  map.addDisplayReference(outside);
  ASSERT_EQ(map.length(), 2);
  // The inside object is owned by the dictionary the copy goes into, so its reference needs no
  // special treatment. The outside one is marked to keep pointing at the original.
  EXPECT_EQ(map.at(0)->disposition(), QorObjReferenceInfo::kNothing);
  EXPECT_EQ(map.at(1)->disposition(), QorObjReferenceInfo::kKeepTarget);
  // Owned by the clone owner: not cloned along in a copy of objects.
  QorObjReferenceMap cloned(QorObjReferenceMap::kDeepClone, owner.get(), &mapping);
  // With this call the roles turn round: a target outside the clone owner is marked to be cloned
  // along, and the one inside is left alone.
  cloned.addClonedReferenceExceptCopy(inside);
  cloned.addClonedReferenceExceptCopy(outside);
  ASSERT_EQ(cloned.length(), 2);
  EXPECT_EQ(cloned.at(0)->disposition(), QorObjReferenceInfo::kNothing);
  EXPECT_EQ(cloned.at(1)->disposition(), QorObjReferenceInfo::kCloneTarget);
  int value = -1;
  QorObjReferenceMap plain;
  // A map made without a mode has no copy to decide for. It answers 2 and doesn't write to
  // `value`; starting from -1 makes an accidental write visible.
  EXPECT_EQ(plain.cloneDisposition(inside, value), 2);
  EXPECT_EQ(value, -1);
}

// Only the command module's mode clones an owner along; the other kinds of
// reference are the same in that mode as in the relation graph's.
TEST(QorObjReferenceMapTest, OnlyTheCommandModeMarksOwnersForCloning)
{
  KyDbDatabase db;
  KyDbObjectId target;
  ASSERT_EQ(db.addObject(std::make_unique<QorDbObject>(), target), Kymo::eOk);
  KyDbIdMapping mapping(&db, KyDb::kDcObjects);
  for (int mode : {QorObjReferenceMap::kRelationGraph, QorObjReferenceMap::kWblockClone,
                   QorObjReferenceMap::kDeepClone, QorObjReferenceMap::kCommand}) {
    SCOPED_TRACE(mode);
    // The map is given no clone owner, so a difference between the rounds can come only from the
    // mode.
    QorObjReferenceMap map(mode, nullptr, &mapping);
    ASSERT_EQ(map.addOwnerReference(target), Kymo::eOk);
    ASSERT_EQ(map.addLocationReference(target), Kymo::eOk);
    ASSERT_EQ(map.length(), 2);
    EXPECT_EQ(map.at(0)->kind(), 5);
    EXPECT_EQ(map.at(0)->disposition(), mode == QorObjReferenceMap::kCommand
                                            ? QorObjReferenceInfo::kCloneTarget
                                            : QorObjReferenceInfo::kNothing);
    EXPECT_EQ(map.at(1)->kind(), 3);
    // A deep clone may mark a target to be kept according to who owns it, as the test of copies
    // above shows with `kKeepTarget`. For that mode only the kind is checked here, not the
    // disposition.
    if (mode != QorObjReferenceMap::kDeepClone)
      EXPECT_EQ(map.at(1)->disposition(), QorObjReferenceInfo::kNothing);
  }
}

// An anchor, of whatever anchor class, gives its references through the
// entity it anchors: collecting from it is refused and leaves the map empty.
TEST(QorObjReferenceMapTest, AnAnchorGivesNoReferencesOfItsOwn)
{
  KyDbDatabase db;
  KyDbObjectId target, plain, derived;
  ASSERT_EQ(db.addObject(std::make_unique<QorDbObject>(), target), Kymo::eOk);
  ASSERT_EQ(db.addObject(std::make_unique<QorDbAnchor>(), plain), Kymo::eOk);
  auto toRef = std::make_unique<QorDbAnchorToRef>();
  // The derived anchor is given a reference before it joins the drawing. It has something to refer
  // to, so the refusal below can't be explained by an anchor that is merely empty.
  toRef->addReference(target, 5);
  ASSERT_EQ(db.addObject(std::move(toRef), derived), Kymo::eOk);
  for (KyDbObjectId anchor : {plain, derived}) {
    QorObjReferenceMap map;
    // Puts an entry in first, so that the length of 0 afterwards proves the map was emptied and
    // not just left as it was made.
    ASSERT_EQ(map.addDisplayReference(target), Kymo::eOk);
    EXPECT_EQ(map.collectReferences(anchor), Kymo::eNotApplicable);
    EXPECT_EQ(map.length(), 0);
    // The map still remembers which object it was asked about, even though it took nothing from
    // it.
    EXPECT_EQ(map.objectId(), anchor);
  }
  // The same object as a plain family object gives what it refers to.
  QorObjReferenceMap map;
  EXPECT_EQ(map.collectReferences(target), Kymo::eOk);
}

TEST_F(QorObjRelGraphTest, FirstCloseRecordsTheReferencesBothWays)
{
  const KyDbObjectId target = addPlain();
  const KyDbObjectId display = addLink(target);
  const KyDbObjectId owned = addLink(target, true);
  // Each reference is stored from both ends at once, with the kind seen from that end: 1 and 0 for
  // display, 5 and 4 for ownership. The target lists its referrers in the order in which they were
  // recorded.
  EXPECT_EQ(referenced(display), (Relations{{target, 1}}));
  EXPECT_EQ(referenced(owned), (Relations{{target, 5}}));
  EXPECT_EQ(referrers(target), (Relations{{display, 0}, {owned, 4}}));
  KyDbObjectIdArray links;
  // The last argument limits the answer to objects of exactly this class. The test of the reopened
  // drawing relies on the same: asked for `QorDbObject`, the graph leaves out the links derived
  // from it.
  mGraph->getObjectsOfClass(QorTestDbLink::desc(), links, true);
  EXPECT_EQ(links, (KyDbObjectIdArray{display, owned}));
}

TEST_F(QorObjRelGraphTest, ChangedReferencesReplaceTheOldOnes)
{
  const KyDbObjectId first = addPlain();
  const KyDbObjectId second = addPlain();
  const KyDbObjectId link = addLink(first);
  {
    // The guard sits in a block of its own because the new references are recorded when the object
    // closes. Asking the graph while it is still open would show the old target.
    KyDbOpenGuard<QorTestDbLink> object(link, KyDbOpenMode::eForWrite);
    ASSERT_TRUE(object);
    object->link()->target = second;
    object->setReferencesChanged();
  }
  EXPECT_EQ(referenced(link), (Relations{{second, 1}}));
  EXPECT_TRUE(referrers(first).empty());
  EXPECT_EQ(referrers(second), (Relations{{link, 0}}));
}

TEST_F(QorObjRelGraphTest, DisplayReferencesCarryChangesToTheReferrerOnly)
{
  const KyDbObjectId target = addLink({});
  const KyDbObjectId referrer = addLink(target);
  // The change is sent from the target to the link that shows it, with relation kind 0. The second
  // touch goes the other way and must reach nobody, since a link that shows something doesn't
  // affect it.
  touch(target);
  EXPECT_EQ(received(referrer), (std::vector<std::tuple<KyDbObjectId, int, int>>{
                                    {target, QorObjRelGraph::kModified, 0}}));
  touch(referrer);
  EXPECT_TRUE(received(target).empty());
}

TEST_F(QorObjRelGraphTest, OwnershipCarriesChangesBothWays)
{
  const KyDbObjectId owner = addLink({});
  const KyDbObjectId owned = addLink(owner, true);
  // Both objects are touched once and each hears exactly one message, from the other. The part
  // hears its owner under 4 and the owner hears its part under 5, so a receiver can tell from the
  // kind which side it is on.
  touch(owner);
  touch(owned);
  EXPECT_EQ(received(owned), (std::vector<std::tuple<KyDbObjectId, int, int>>{
                                 {owner, QorObjRelGraph::kModified, 4}}));
  EXPECT_EQ(received(owner), (std::vector<std::tuple<KyDbObjectId, int, int>>{
                                 {owned, QorObjRelGraph::kModified, 5}}));
}

TEST_F(QorObjRelGraphTest, EraseIsRelayedOnceWithoutAModified)
{
  const KyDbObjectId target = addLink({});
  const KyDbObjectId referrer = addLink(target);
  // Erasing and bringing back open the object for write and close it, much as a change does. Each
  // must arrive as its own kind and without a modified message beside it, so two operations give
  // two entries.
  erase(target);
  erase(target, false);
  EXPECT_EQ(received(referrer),
            (std::vector<std::tuple<KyDbObjectId, int, int>>{
                {target, QorObjRelGraph::kErased, 0}, {target, QorObjRelGraph::kUnErased, 0}}));
}

TEST_F(QorObjRelGraphTest, ReceiversHearWhileRelatedObjectsAreHeldBack)
{
  QorTestReceiver perClass, perObject;
  // Registered before the objects are made, since a class receiver hears of new objects only from
  // then on. The object receiver can be added only once the target has an id.
  mGraph->addClassMessageObject(QorTestDbLink::desc(), &perClass);
  const KyDbObjectId target = addLink({});
  const KyDbObjectId referrer = addLink(target);
  mGraph->addMessageObject(target, &perObject);
  // Between push and pop the referrer is not told, but receivers are. The counts at the end follow
  // from this: of the two touches the object receiver hears the first, before it is removed, and
  // the referrer hears the second.
  mGraph->pushDelayUpdates();
  touch(target);
  mGraph->popDelayUpdates();
  // The receivers live on the stack while the graph keeps pointers to them, so they have to be
  // removed before the test ends. Removing them ahead of the second touch also keeps that change
  // out of their lists.
  mGraph->removeMessageObject(&perObject);
  mGraph->removeClassMessageObject(QorTestDbLink::desc(), &perClass);
  touch(target);

  EXPECT_EQ(perClass.received,
            (std::vector<std::pair<KyDbObjectId, int>>{{target, QorMsgObject::kNewObject},
                                                       {referrer, QorMsgObject::kNewObject}}));
  EXPECT_EQ(perObject.received,
            (std::vector<std::pair<KyDbObjectId, int>>{{target, QorMsgObject::kModified}}));
  // Only the second change, made after the delay, reached the referrer.
  EXPECT_EQ(received(referrer).size(), 1u);
}

TEST_F(QorObjRelGraphTest, UpdateDuringASaveWaitsAndIsNotLost)
{
  const KyDbObjectId target = addPlain();
  // The link closes while the save is active in a drawing that is set up, so the graph notes its
  // id instead of recording its references. That is why the target has no referrers until the
  // waiting updates are fired.
  const KyDbObjectId link = addLinkDuringSave(target, true);
  EXPECT_EQ(mGraph->delayedUpdates(), (KyDbObjectIdArray{link}));
  EXPECT_TRUE(referrers(target).empty());
  mGraph->fireDelayedUpdates();
  EXPECT_TRUE(mGraph->delayedUpdates().empty());
  EXPECT_EQ(referrers(target), (Relations{{link, 0}}));
}

TEST_F(QorObjRelGraphTest, ClearedDelayedUpdatesAreDroppedNotFired)
{
  const KyDbObjectId target = addPlain();
  const KyDbObjectId link = addLinkDuringSave(target, true);
  ASSERT_EQ(mGraph->delayedUpdates(), (KyDbObjectIdArray{link}));
  // After clearing, a later fire has nothing left to do, so the link's reference stays unrecorded.
  // Clearing is therefore right only where the updates are no longer wanted.
  mGraph->clearDelayedUpdates();
  EXPECT_TRUE(mGraph->delayedUpdates().empty());
  mGraph->fireDelayedUpdates();
  EXPECT_TRUE(referrers(target).empty());
}

// All related objects: those referring to the object, then those it refers to.
TEST_F(QorObjRelGraphTest, AllRelatedObjectsAreReferrersThenTargets)
{
  const KyDbObjectId target = addPlain();
  const KyDbObjectId middle = addLink(target);
  const KyDbObjectId top = addLink(middle);
  const auto all = [this](KyDbObjectId id) {
    KyDbOpenGuard<KyDbObject> object(id, KyDbOpenMode::eForRead);
    KyDbObjectIdArray ids;
    std::vector<int> kinds;
    mGraph->getAllRelatedObjects(object.get(), ids, kinds);
    Relations result;
    for (std::size_t i = 0; i < ids.size(); ++i)
      result.emplace_back(ids[i], kinds[i]);
    return result;
  };
  // The expected list is put together from the two one-sided queries, {top, 0} followed by
  // {target, 1}, so the test depends on the order between the groups and not on how each query
  // works.
  Relations want = referrers(middle);
  const Relations forward = referenced(middle);
  ASSERT_EQ(want.size(), 1u);
  ASSERT_EQ(forward.size(), 1u);
  EXPECT_EQ(want.front().first, top);
  EXPECT_EQ(forward.front().first, target);
  want.insert(want.end(), forward.begin(), forward.end());
  EXPECT_EQ(all(middle), want);
  // An object that refers to nothing has only its referrers to show, so both queries give the same
  // list.
  EXPECT_EQ(all(target), referrers(target));
  KyDbObjectIdArray none;
  std::vector<int> kinds;
  // No object means no relations: the call returns and leaves both lists empty.
  mGraph->getAllRelatedObjects(nullptr, none, kinds);
  EXPECT_TRUE(none.empty());
}

TEST_F(QorObjRelGraphTest, UpdateDuringASaveOfADrawingNotSetUpWithoutEditorIsRecordedAtOnce)
{
  const KyDbObjectId target = addPlain();
  // The same moment as in the delayed case, with the save active, but the drawing isn't set up.
  // The save flag alone therefore doesn't make an update wait.
  const KyDbObjectId link = addLinkDuringSave(target, false);
  EXPECT_TRUE(mGraph->delayedUpdates().empty());
  EXPECT_EQ(referrers(target), (Relations{{link, 0}}));
}

TEST_F(QorObjRelGraphTest, AnUpdateOfNoObjectRecordsNothing)
{
  KyDbObjectIdArray before;
  mGraph->getObjectIds(before);
  // A null object neither adds a node nor leaves an entry waiting. The ids are compared before and
  // after, as the drawing may already hold objects the graph knows.
  mGraph->update(nullptr, QorObjReferenceMap());
  KyDbObjectIdArray after;
  mGraph->getObjectIds(after);
  EXPECT_EQ(after, before);
  EXPECT_TRUE(mGraph->delayedUpdates().empty());
}

TEST_F(QorObjRelGraphTest, AuditFindsAnErasedTargetAndErasesTheLinkWhenFixing)
{
  const KyDbObjectId target = addPlain();
  const KyDbObjectId link = addLink(target);
  erase(target);
  // Checking has to come before fixing: the fixing round erases the link, and there would be
  // nothing left for a check to find.
  for (bool fix : {false, true}) {
    SCOPED_TRACE(fix ? "fixing" : "checking");
    KyDbAuditInfo info(fix);
    {
      // A fixing audit erases the link and so needs it open for write; a check gets by with read.
      // The guard closes at the end of the block, before the link is opened again to see whether
      // it was erased.
      KyDbOpenGuard<QorDbObject> object(link,
                                        fix ? KyDbOpenMode::eForWrite : KyDbOpenMode::eForRead);
      ASSERT_TRUE(object);
      EXPECT_EQ(object->audit(&info), Kymo::eOk);
    }
    // One broken target gives one error in both rounds. Fixing it doesn't take the error out of
    // the count.
    EXPECT_EQ(info.numErrors(), 1);
    KyDbOpenGuard<KyDbObject> object(link, KyDbOpenMode::eForRead, true);
    ASSERT_TRUE(object);
    EXPECT_EQ(object->isErased(), fix);
  }
}

// The drawing's audit reaches every family object the graph knows, in each
// pass, and lets each fix itself when the audit fixes errors.
TEST_F(QorObjRelGraphTest, TheDrawingsAuditReachesEveryFamilyObjectOfTheGraph)
{
  QorDatabaseDataQorCore* packet = QorCoreServices::instance()->databaseData(&mDb);
  ASSERT_NE(packet, nullptr);
  const KyDbObjectId broken = addPlain(), whole = addPlain();
  const KyDbObjectId brokenLink = addLink(broken), wholeLink = addLink(whole);
  erase(broken); // cannot open: skipped
  // Without an audit info there is nothing to audit for, so the call leaves the pass flags as they
  // were.
  packet->audit(nullptr);
  EXPECT_FALSE(packet->m_auditPass1Seen);
  for (bool fix : {false, true}) {
    SCOPED_TRACE(fix ? "fixing" : "checking");
    // The flags remember which passes were seen, so they are cleared in each round; otherwise the
    // second round would pass on the first one's result.
    packet->clearAuditFlags();
    KyDbAuditInfo info(fix);
    info.setPass(2);
    packet->audit(&info);
    EXPECT_FALSE(packet->m_auditPass1Seen);
    EXPECT_TRUE(packet->m_auditPass2Seen);
    // Four objects were added and one of them is erased, so three are reached: the intact target
    // and the two links. One of the links is broken, which gives the single error.
    EXPECT_EQ(info.numEntities(), 3);
    EXPECT_EQ(info.numErrors(), 1);
    KyDbOpenGuard<KyDbObject> link(brokenLink, KyDbOpenMode::eForRead, true);
    EXPECT_EQ(link->isErased(), fix);
    KyDbOpenGuard<KyDbObject> other(wholeLink, KyDbOpenMode::eForRead, true);
    EXPECT_FALSE(other->isErased());
  }
  // An audit info made without arguments stands for the first pass, which is why the other flag is
  // set here.
  KyDbAuditInfo first;
  packet->audit(&first);
  EXPECT_TRUE(packet->m_auditPass1Seen);
}

TEST_F(QorObjRelGraphTest, TheSetUpPassErasesObjectsWhoseReferencesBroke)
{
  const KyDbObjectId target = addPlain();
  const KyDbObjectId broken = addLink(target);
  const KyDbObjectId sound = addLink(addPlain());
  erase(target);
  // There is no audit by the user here: setting up the drawing checks the references itself and
  // erases the link whose target is gone. The second link has a live target and must come through
  // untouched.
  setUpDatabase(&mDb, false);
  EXPECT_TRUE(broken.isErased());
  EXPECT_FALSE(sound.isErased());
}

TEST_F(QorObjRelGraphTest, ComponentIdsRoundTripAndFollowAnIdSwap)
{
  const KyDbObjectId material = addPlain();
  const KyDbObjectId other = addPlain();
  const KyDbObjectId link = addLink({}, false, material);
  // The link stays open for write during the whole test. What is checked is therefore the state
  // held by the object, not what the graph has recorded.
  KyDbOpenGuard<QorTestDbLink> object(link, KyDbOpenMode::eForWrite);
  ASSERT_TRUE(object);
  std::vector<int> indices;
  std::vector<std::string> names;
  KyDbObjectIdArray ids;
  ASSERT_EQ(object->getComponentIds(indices, names, ids), Kymo::eOk);
  EXPECT_EQ(indices, std::vector<int>{1});
  EXPECT_EQ(names, std::vector<std::string>{"Material"});
  EXPECT_EQ(ids, KyDbObjectIdArray{material});
  // Setting a component directly is no swap, so the link must see the swapping flag as false. The
  // later swap reaches the same member and must show it as true.
  EXPECT_EQ(object->setComponentIds({1}, {other}), Kymo::eOk);
  EXPECT_EQ(object->link()->material, other);
  EXPECT_FALSE(object->link()->sawSwapping);

  // The object the link holds now answers to `material`'s id: the link follows it.
  {
    KyDbOpenGuard<KyDbObject> swapped(other, KyDbOpenMode::eForWrite);
    ASSERT_TRUE(swapped);
    // From here on the two ids have changed places: the object added as `other` answers to the id
    // `material`. The link still holds the old id and would now point at the wrong object.
    ASSERT_EQ(swapped->swapIdWith(material), Kymo::eOk);
  }
  KyDbIdMapping mapping;
  // The pair says that what was `other` is now `material`. `swapReferences` looks up the id the
  // link holds, finds `other` and replaces it, so the link ends on the same object under its new
  // id.
  mapping.assign(KyDbIdPair(other, material, false));
  EXPECT_EQ(object->swapReferences(mapping), Kymo::eOk);
  EXPECT_EQ(object->link()->material, material);
  EXPECT_TRUE(object->link()->sawSwapping);
  // The flag is true only while the swap is going on. If it stayed set, a later ordinary change
  // would look like part of a swap.
  EXPECT_FALSE(object->isSwappingReferences());
}

TEST_F(QorObjRelGraphTest, SwapReferencesPointsAtTheClones)
{
  const KyDbObjectId material = addPlain();
  const KyDbObjectId link = addLink({}, false, material);
  KyDbIdMapping mapping;
  // The copy fills the mapping with the pair of original and clone, and `translated` reads the
  // clone's id from it. Swapping the link's references with this mapping moves them from the
  // original to the copy.
  ASSERT_EQ(mDb.deepCloneObjects({material}, mDb.namedObjectsDictionaryId(), mapping), Kymo::eOk);
  const KyDbObjectId clone = mapping.translated(material);
  ASSERT_FALSE(clone.isNull());
  KyDbOpenGuard<QorTestDbLink> object(link, KyDbOpenMode::eForWrite);
  ASSERT_TRUE(object);
  EXPECT_EQ(object->swapReferences(mapping), Kymo::eOk);
  EXPECT_EQ(object->link()->material, clone);
  // A mapping without the held id changes nothing.
  EXPECT_EQ(object->swapReferences(KyDbIdMapping()), Kymo::eOk);
  EXPECT_EQ(object->link()->material, clone);
  EXPECT_FALSE(object->isSwappingReferences());
}

TEST_F(QorObjRelGraphTest, TheHostSwapsReferencesWhenItSwapsIds)
{
  const KyDbObjectId material = addPlain();
  const KyDbObjectId link = addLink({}, false, material);
  KyDbOpenGuard<KyDbObject> object(link, KyDbOpenMode::eForWrite);
  // The link changes ids with the very object it refers to. Its own id becomes `material`, the
  // material answers to `link`, and the id it holds has to change from `material` to `link` to
  // stay with the same object.
  ASSERT_EQ(object->swapIdWith(material), Kymo::eOk);
  // The link now answers to the material's old id and still holds the material.
  auto* moved = QorTestDbLink::cast(object.get());
  ASSERT_NE(moved, nullptr);
  EXPECT_EQ(moved->objectId(), material);
  EXPECT_EQ(moved->link()->material, link);
  EXPECT_TRUE(moved->link()->sawSwapping);
  EXPECT_FALSE(moved->isSwappingReferences());
}

TEST_F(QorObjRelGraphTest, ImplementationObjectsLiveInTheDatabaseHeap)
{
  // Counts blocks before and after, so other allocations still alive don't matter. The two objects
  // must add exactly two blocks and give both back, which shows that both types allocate from the
  // database's heap.
  const std::size_t before = kydbAllocatedBlocks();
  auto imp = std::make_unique<QorImpObj>();
  auto agent = std::make_unique<QorRxObject>();
  EXPECT_EQ(kydbAllocatedBlocks(), before + 2);
  imp.reset();
  agent.reset();
  EXPECT_EQ(kydbAllocatedBlocks(), before);
}

TEST_F(QorObjRelGraphTest, ClassIdIsTheDefaultObjectClassId)
{
  QorDbObject object;
  GUID id{};
  // Through the host's slot: the family's id, not the host's generic one.
  EXPECT_EQ(static_cast<const KyDbObject&>(object).getClassID(id), Kymo::eOk);
  std::string text;
  QorGUID(id).toString(text);
  EXPECT_EQ(text, "{979F9A0A-9738-40FC-A216-84BD6DD27A88}");
}

/// An automation object offering only the interface its class is made for.
class QorAutomationStub final : public IUnknown {
public:
  // Remembers the one interface it answers to besides `IUnknown`. The reference count starts at 0,
  // so whoever creates the object has to take a reference before doing anything else with it.
  explicit QorAutomationStub(const IID& offered) : mOffered(offered) {}
  HRESULT QueryInterface(REFIID iid, void** out) override
  {
    *out = iid == mOffered || iid == IID_IUnknown ? this : nullptr;
    // On refusal the output pointer has already been set to null and no reference is taken, as COM
    // asks of `QueryInterface`. On success the caller owns the reference added here.
    if (!*out)
      return E_NOINTERFACE;
    AddRef();
    return S_OK;
  }
  ULONG AddRef() override { return ++mRefs; }
  ULONG Release() override
  {
    // The count is copied first, because the object may delete itself below and its members must
    // not be read after that.
    const ULONG left = --mRefs;
    if (left == 0)
      delete this;
    return left;
  }

private:
  IID mOffered;
  ULONG mRefs = 0;
};

/// Registers a class under a ProgID whose objects offer one interface.
CLSID registerAutomationClass(std::uint32_t tag, const std::string& progId, const IID& offered)
{
  // The tag goes into the first field, so that each registration gets an id of its own: tag 1
  // gives 0x5EED0101 and tag 2 gives 0x5EED0102. Tests that could overlap should use different
  // tags.
  const CLSID id = {0x5EED0100 + tag, 1, 2, {3, 4, 5, 6, 7, 8, 9, 10}};
  EXPECT_EQ(kyComRegisterClass(id, progId,
                               [offered](REFIID iid, void** out) {
                                 // The extra reference keeps the object alive while it is being
                                 // asked. If the interface is offered, the count goes 1, 2, 1 and
                                 // the caller keeps the last one. If not, it goes 1, 0 and the
                                 // object deletes itself, so nothing leaks.
                                 auto* made = new QorAutomationStub(offered);
                                 made->AddRef();
                                 const HRESULT hr = made->QueryInterface(iid, out);
                                 made->Release();
                                 return hr;
                               }),
            S_OK);
  return id;
}

// Ids are compared as text, so that a failing test prints them in a readable form.
std::string guidText(const GUID& id)
{
  std::string text;
  QorGUID(id).toString(text);
  return text;
}

TEST_F(QorObjRelGraphTest, ClassIdTextsResolveToClassesOfferingTheirInterface)
{
  const CLSID object = registerAutomationClass(1, "Test.QorObject", kQorObjectAutomationIid);
  const CLSID entity = registerAutomationClass(2, "Test.QorEntity", kQorEntityAutomationIid);
  struct Case {
    const char* name;
    std::string text;
    GUID asObject, asEntity;
    bool entityUnnamed;
  };
  // For each text, the id expected when an object class is asked for and when an entity class is.
  // A known class that lacks the wanted interface gives the default id of that kind. An unknown or
  // broken text gives the default for objects, but an empty id for entities, and only then is the
  // last column true.
  const Case cases[] = {
      {"object ProgID", "Test.QorObject", object, kQorDefaultEntityClassId, false},
      {"entity ProgID", "Test.QorEntity", kQorDefaultObjectClassId, entity, false},
      {"class-id text", guidText(entity), kQorDefaultObjectClassId, entity, false},
      {"unknown ProgID", "Test.Nothing", kQorDefaultObjectClassId, GUID{}, true},
      {"broken class-id text", "{5EED", kQorDefaultObjectClassId, GUID{}, true},
      {"empty", "", kQorDefaultObjectClassId, GUID{}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GUID id{};
    // Reports success even when the text names nothing, because falling back to the default id is
    // a valid answer for objects. The entity version says instead, by its return value, whether
    // the text went unresolved.
    EXPECT_EQ(qorGetObjectClassId(c.text, id), Kymo::eOk);
    EXPECT_EQ(guidText(id), guidText(c.asObject));
    EXPECT_EQ(qorGetEntityClassId(c.text, id), c.entityUnnamed);
    EXPECT_EQ(guidText(id), guidText(c.asEntity));
  }
  // The registration is not tied to the test's drawing, so it is undone here and later tests don't
  // find these classes.
  kyComUnregisterClass(object);
  kyComUnregisterClass(entity);
}

TEST_F(QorObjRelGraphTest, EachClassHasTheClassIdItsOwnTextNames)
{
  // The names have to be exactly those the two classes ask for, and the interfaces have to fit:
  // the anchor is registered as an object and the block reference as an entity.
  const CLSID anchor = registerAutomationClass(3, "Qor.Anchor", kQorObjectAutomationIid);
  const CLSID blockRef = registerAutomationClass(4, "Qor.DbBlockRef", kQorEntityAutomationIid);
  GUID id{};
  EXPECT_EQ(QorDbAnchor().getClassID(id), Kymo::eOk);
  EXPECT_EQ(guidText(id), guidText(anchor));
  EXPECT_EQ(QorDbBlockRef().getClassID(id), Kymo::eOk);
  EXPECT_EQ(guidText(id), guidText(blockRef));
  // An entity class whose name no class answers to has no id yet.
  EXPECT_EQ(QorDbGeo().getClassID(id), Kymo::eOk);
  EXPECT_EQ(guidText(id), guidText(GUID{}));
  // Resolved once: the class keeps its id after its automation class goes.
  kyComUnregisterClass(anchor);
  kyComUnregisterClass(blockRef);
  // A new anchor is made for this call, so the id can't have been kept in the earlier object. It
  // is held per class and outlives the registration.
  EXPECT_EQ(QorDbAnchor().getClassID(id), Kymo::eOk);
  EXPECT_EQ(guidText(id), guidText(anchor));
}

// While the services hold updates, what the delay keeps from related objects
// waits, each object and kind once, until the delay is over; then each
// referrer hears it once. Receivers heard each change as it came, and only then.
TEST_F(QorObjRelGraphTest, HeldChangesWaitForTheDelaysEndAndReachEachReferrerOnce)
{
  QorTestReceiver perObject;
  const KyDbObjectId moved = addLink({});
  const KyDbObjectId gone = addLink({});
  const KyDbObjectId movedReferrer = addLink(moved);
  const KyDbObjectId goneReferrer = addLink(gone);
  mGraph->addMessageObject(moved, &perObject);
  QorCoreServices* services = QorCoreServices::instance();
  // The hold and the delay work together: the delay keeps messages from related objects, and the
  // hold makes the graph remember them instead of dropping them.
  services->setUpdatesHeld(true);
  mGraph->pushDelayUpdates();
  touch(moved);
  touch(moved);
  erase(gone);
  // Firing while the delay is on changes nothing. Three changes were made, but the two touches of
  // the same object count once, so two messages wait: one modified and one erased.
  mGraph->fireHeldMessages();
  EXPECT_TRUE(received(movedReferrer).empty()) << "nothing goes while the delay holds";
  EXPECT_EQ(mGraph->heldMessageCount(), 2u);
  mGraph->popDelayUpdates();
  services->setUpdatesHeld(false);
  // The second call finds nothing left to send. If sent messages stayed in the list, the referrers
  // would hear them twice.
  mGraph->fireHeldMessages();
  mGraph->fireHeldMessages();
  mGraph->removeMessageObject(&perObject);
  using Told = std::vector<std::tuple<KyDbObjectId, int, int>>;
  EXPECT_EQ(received(movedReferrer), (Told{{moved, QorObjRelGraph::kModified, 0}}));
  EXPECT_EQ(received(goneReferrer), (Told{{gone, QorObjRelGraph::kErased, 0}}));
  EXPECT_EQ(perObject.received,
            (std::vector<std::pair<KyDbObjectId, int>>{{moved, QorMsgObject::kModified},
                                                       {moved, QorMsgObject::kModified}}));
  EXPECT_EQ(mGraph->heldMessageCount(), 0u);
  // Without the hold a delayed change is dropped, as for bulk operations.
  mGraph->pushDelayUpdates();
  touch(moved);
  mGraph->popDelayUpdates();
  EXPECT_EQ(mGraph->heldMessageCount(), 0u);
}

TEST_F(QorObjRelGraphTest, TransactionHoldsMessagesUntilItsEndAndSendsEachOnce)
{
  const KyDbObjectId target = addLink({});
  const KyDbObjectId referrer = addLink(target);
  KyDbTransactionManager* transactions = mDb.transactionManager();
  transactions->startTransaction();
  // Two transactions are nested, to show that the end of the inner one isn't enough: the messages
  // wait until the outermost one ends.
  transactions->startTransaction();
  KyDbObject* object = nullptr;
  // Opened through the transaction, which closes the object itself at its end. No guard is used,
  // because a guard would close it a second time.
  ASSERT_EQ(transactions->getObject(object, target, KyDbOpenMode::eForWrite), Kymo::eOk);
  QorDbObject::cast(object)->setDescription("changed");
  transactions->endTransaction();
  EXPECT_TRUE(received(referrer).empty()) << "held while the outer transaction runs";
  // Opened again in the outer transaction: the same change is not sent twice.
  ASSERT_EQ(transactions->getObject(object, target, KyDbOpenMode::eForWrite), Kymo::eOk);
  QorDbObject::cast(object)->setDescription("again");
  // The end of the outermost transaction sends what has gathered. Target and kind were the same
  // both times, so the referrer hears one message for two changes.
  transactions->endTransaction();
  EXPECT_EQ(received(referrer), (std::vector<std::tuple<KyDbObjectId, int, int>>{
                                    {target, QorObjRelGraph::kModified, 0}}));
}

// A new outermost transaction drops what an earlier one left waiting.
TEST_F(QorObjRelGraphTest, ClearedTransactionDelayedMessagesAreNeverSent)
{
  const KyDbObjectId target = addLink({});
  const KyDbObjectId referrer = addLink(target);
  // Puts the message in the waiting list directly, without a transaction, so that clearing and
  // firing can be tested by themselves.
  mGraph->delayMessage(target, QorObjRelGraph::kModified);
  mGraph->clearTransactionDelayedMessages();
  mGraph->fireTransactionDelayedMessages();
  EXPECT_TRUE(received(referrer).empty());
  // Waiting messages are kept without repeats, so clearing has to forget the pair as well. If it
  // didn't, this second message would be taken for a repeat and lost.
  mGraph->delayMessage(target, QorObjRelGraph::kModified);
  mGraph->fireTransactionDelayedMessages();
  EXPECT_EQ(received(referrer).size(), 1u) << "a message cleared once can wait again";
}

TEST_F(QorObjRelGraphTest, SaveCompleteRecordsTheUpdatesThatWaited)
{
  QorDatabaseDataQorCore* packet = QorCoreServices::instance()->databaseData(&mDb);
  const KyDbObjectId target = addPlain();
  // The flag is set by hand and not through `addLinkDuringSave`, since that would switch it off
  // again. Here it has to stay on until the real save below ends it.
  packet->m_saveActive = true;
  packet->setSetUp(true);
  const KyDbObjectId link = addLink(target);
  EXPECT_TRUE(referrers(target).empty());
  const std::string file = qorTestFilePath("graphsave.qdf");
  // The end of the save does three things the checks below look at: it clears the flag, empties
  // the waiting list and records the link's references. No call to `fireDelayedUpdates` is needed.
  ASSERT_EQ(mDb.saveAs(file), Kymo::eOk);
  EXPECT_FALSE(packet->m_saveActive);
  EXPECT_TRUE(mGraph->delayedUpdates().empty());
  EXPECT_EQ(referrers(target), (Relations{{link, 0}}));
}

TEST_F(QorObjRelGraphTest, RelatedClassesAndExtraRecipientsHearChanges)
{
  const KyDbObjectId plain = addPlain();
  const KyDbObjectId link = addLink(plain);
  const KyDbObjectId other = addLink({});
  // Every link hears of every plain object's change, besides the one that refers to it.
  mGraph->addRelatedClass(QorDbObject::desc(), QorTestDbLink::desc(), 0, true);
  // The same relation is added twice and removed once further down. The later counts hold only if
  // the second call changed nothing; otherwise one copy would be left and `other` would go on
  // hearing changes.
  mGraph->addRelatedClass(QorDbObject::desc(), QorTestDbLink::desc(), 0, true);
  touch(plain);
  mGraph->removeRelatedClass(QorDbObject::desc(), QorTestDbLink::desc(), 0, true);
  EXPECT_EQ(received(link).size(), 1u) << "a relation already met is not sent twice";
  EXPECT_EQ(received(other), (std::vector<std::tuple<KyDbObjectId, int, int>>{
                                 {plain, QorObjRelGraph::kModified, 0}}));
  // An extra recipient is used up by the next relay.
  mGraph->addMessageRecipient(other);
  touch(plain);
  touch(plain);
  EXPECT_EQ(received(other).size(), 2u);
}

// Objects of a related class follow the referrers under the class's kind, for
// every object of the class and for none of another.
TEST_F(QorObjRelGraphTest, RelatedObjectsIncludeEveryObjectOfARelatedClass)
{
  const KyDbObjectId plain = addPlain();
  const KyDbObjectId link = addLink(plain);
  const KyDbObjectId other = addLink({});
  const Relations before = referrers(plain);
  ASSERT_EQ(before.size(), 1u);
  // Uses kind 6, which is none of the reference kinds, so that the entries made by the class
  // relation can be told from the direct referrer under kind 0.
  mGraph->addRelatedClass(QorDbObject::desc(), QorTestDbLink::desc(), 6, true);
  Relations related = referrers(plain);
  mGraph->removeRelatedClass(QorDbObject::desc(), QorTestDbLink::desc(), 6, true);
  // The three entries are the direct referrer once more under its own kind and both links under
  // kind 6. So `link` is listed twice, since the same object under another kind is another
  // relation.
  ASSERT_EQ(related.size(), 3u);
  EXPECT_EQ(related.front(), before.front());
  // Only the part after the direct referrer is sorted: the order in which the objects of a class
  // are listed is not what the test is about.
  std::sort(related.begin() + 1, related.end());
  Relations byClass{{link, 6}, {other, 6}};
  std::sort(byClass.begin(), byClass.end());
  EXPECT_EQ(Relations(related.begin() + 1, related.end()), byClass);
  EXPECT_EQ(referrers(link), Relations{}) << "a link's class has no related class";
  EXPECT_EQ(referrers(plain), before);
}

TEST_F(QorObjRelGraphTest, AReceiversOwnChangeAndOneItMakesTravelOnFromEach)
{
  const KyDbObjectId style = addLink({});
  const KyDbObjectId told = addLink(style);
  const KyDbObjectId showsTold = addLink(told);
  const KyDbObjectId other = addLink({});
  const KyDbObjectId showsOther = addLink(other);
  {
    KyDbOpenGuard<QorTestDbLink> link(told, KyDbOpenMode::eForWrite);
    ASSERT_TRUE(link);
    link->changesItself = true;
    link->changesToo = other;
  }
  // One touch sets off three relays. The style tells `told`, which changes itself and `other`;
  // each of these tells the link that shows it. The sender changes along the way, so `showsTold`
  // hears from `told` and not from the style.
  touch(style);
  using Received = std::vector<std::tuple<KyDbObjectId, int, int>>;
  EXPECT_EQ(received(told), (Received{{style, QorObjRelGraph::kModified, 0}}));
  EXPECT_EQ(received(showsTold), (Received{{told, QorObjRelGraph::kModified, 0}}));
  EXPECT_EQ(received(showsOther), (Received{{other, QorObjRelGraph::kModified, 0}}));
}

TEST_F(QorObjRelGraphTest, EachNodeCountsItsReceiversAndTheLinksThatCarryItsChangeOn)
{
  QorTestReceiver receiver;
  // Gives -1 if the graph has no node for the object, so that an unknown object isn't mistaken for
  // one that passes nothing on.
  const auto passesOnTo = [this](KyDbObjectId id) {
    const QorObjRel* node = mGraph->node(id);
    return node ? int(node->passesOnTo()) : -1;
  };
  const auto repoint = [](KyDbObjectId link, KyDbObjectId target) {
    KyDbOpenGuard<QorTestDbLink> object(link, KyDbOpenMode::eForWrite);
    ASSERT_TRUE(object);
    object->link()->target = target;
    object->setReferencesChanged();
  };
  struct Case {
    const char* name;
    bool owner;                   // the link owns its target, else shows it
    bool repointed;               // the link then refers to nothing
    int receivers;                // times the one receiver is added to the link
    bool removed;                 // the receiver then goes
    int linkPasses, targetPasses; // expected
  };
  // The count answers whether a change of this object has anyone to go to. A display link adds one
  // on the target's side only, ownership adds one on both sides, and a receiver adds one to its
  // object. Adding the same receiver twice still gives 1. With ownership and a removed receiver,
  // the 1 that is left is the ownership.
  const Case cases[] = {
      {"a display referrer passes nothing on, its target to it", false, false, 0, false, 0, 1},
      {"an owner and its part pass changes both ways", true, false, 0, false, 1, 1},
      {"a dropped display reference leaves both passing nothing", false, true, 0, false, 0, 0},
      {"a dropped ownership leaves both passing nothing", true, true, 0, false, 0, 0},
      {"a receiver of the referrer counts once however often added", false, false, 2, false, 1, 1},
      {"a receiver that went counts no more", true, false, 1, true, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // New objects are made for each case, so that links and counts of an earlier case don't add
    // up.
    const KyDbObjectId target = addLink({});
    const KyDbObjectId link = addLink(target, c.owner);
    if (c.repointed)
      repoint(link, {});
    for (int i = 0; i < c.receivers; ++i)
      mGraph->addMessageObject(link, &receiver);
    if (c.removed)
      mGraph->removeMessageObject(&receiver);
    EXPECT_EQ(passesOnTo(link), c.linkPasses);
    EXPECT_EQ(passesOnTo(target), c.targetPasses);
    // Done for each case, also where the receiver is already gone, so the next case starts without
    // it. Removing a receiver that isn't registered does nothing.
    mGraph->removeMessageObject(&receiver);
  }
}

TEST_F(QorObjRelGraphTest, AChangeOfAnObjectWithoutLinksThatCarryItOnStillReachesItsListeners)
{
  using Received = std::vector<std::tuple<KyDbObjectId, int, int>>;
  using Heard = std::vector<std::pair<KyDbObjectId, int>>;
  const KyDbObjectId style = addPlain();
  const KyDbObjectId told = addLink(style);
  const KyDbObjectId listener = addLink({});
  {
    KyDbOpenGuard<QorTestDbLink> link(told, KyDbOpenMode::eForWrite);
    ASSERT_TRUE(link);
    // The told link changes itself in reply to the style, but nothing refers to it. Each block
    // below adds a single listener of another sort, and the change must reach it although the
    // node's links carry it nowhere.
    link->changesItself = true;
  }
  {
    SCOPED_TRACE("a receiver of the told referrer");
    QorTestReceiver receiver;
    mGraph->addMessageObject(told, &receiver);
    touch(style);
    mGraph->removeMessageObject(&receiver);
    EXPECT_EQ(receiver.received, (Heard{{told, QorObjRelGraph::kModified}}));
  }
  {
    SCOPED_TRACE("every object of a class related to the told referrer's");
    // The class is related to itself, so a change of one link is told to the other links, under
    // kind 0. The listener has no reference to the told link and hears only because of this
    // relation.
    mGraph->addRelatedClass(QorTestDbLink::desc(), QorTestDbLink::desc(), 0, true);
    touch(style);
    mGraph->removeRelatedClass(QorTestDbLink::desc(), QorTestDbLink::desc(), 0, true);
    EXPECT_EQ(received(listener), (Received{{told, QorObjRelGraph::kModified, 0}}));
  }
  {
    SCOPED_TRACE("an extra recipient waiting for the next relay");
    mGraph->addMessageRecipient(listener);
    // The told link is touched directly here. The listener's list still holds the message from the
    // block before, so two equal entries are expected.
    touch(told);
    EXPECT_EQ(received(listener), (Received{{told, QorObjRelGraph::kModified, 0},
                                            {told, QorObjRelGraph::kModified, 0}}));
  }
  {
    SCOPED_TRACE("a receiver of the class hearing of an object never recorded itself");
    KyDbObjectId dictionary;
    ASSERT_EQ(mDb.addObject(std::make_unique<KyDbDictionary>(), dictionary), Kymo::eOk);
    // The dictionary isn't a family object and is known to the graph only through this link. The
    // link then drops it, which leaves an object that was referred to once but not recorded for
    // its own sake.
    const KyDbObjectId dropped = addLink(dictionary);
    {
      KyDbOpenGuard<QorTestDbLink> link(dropped, KyDbOpenMode::eForWrite);
      link->link()->target = KyDbObjectId();
      link->setReferencesChanged();
    }
    QorTestReceiver perClass;
    mGraph->addClassMessageObject(KyDbDictionary::desc(), &perClass);
    {
      KyDbOpenGuard<KyDbObject> object(dictionary, KyDbOpenMode::eForWrite);
      // Asking for write access is enough to have the dictionary count as modified when it closes.
      // The class receiver hears of it as a new object, since this is the first time the graph
      // meets it by itself.
      ASSERT_EQ(object->assertWriteEnabled(), Kymo::eOk);
    }
    mGraph->removeClassMessageObject(KyDbDictionary::desc(), &perClass);
    EXPECT_EQ(perClass.received, (Heard{{dictionary, QorObjRelGraph::kNewObject}}));
  }
}

TEST_F(QorObjRelGraphTest, ReferrersRepointedWhileAChangeIsRelayedHearAsTheyReferredWhenItBegan)
{
  enum Repointed { kSecond = 1, kLast = 2, kNewcomer = 3 };
  struct Case {
    const char* name;
    Repointed repointed;
    bool toTarget; // or to nothing
  };
  // The first referrer is told first and changes another link at once, in the middle of the relay.
  // The number says which one: 1 and 2 are referrers still waiting for their message, 3 refers to
  // nothing yet.
  const Case cases[] = {
      {"a later referrer records the target again", kSecond, true},
      {"a later referrer drops the target", kSecond, false},
      {"the last referrer records the target again", kLast, true},
      {"the last referrer drops the target", kLast, false},
      {"an object starts referring to the target", kNewcomer, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const KyDbObjectId target = addLink({});
    const KyDbObjectId links[] = {addLink(target), addLink(target), addLink(target), addLink({})};
    {
      KyDbOpenGuard<QorTestDbLink> first(links[0], KyDbOpenMode::eForWrite);
      ASSERT_TRUE(first);
      first->repoints = links[c.repointed];
      first->repointsTo = c.toTarget ? target : KyDbObjectId();
    }
    // The relay must go by the referrers as they stood when it started. Links that record again or
    // drop the target still hear once, neither twice nor not at all, and the newcomer doesn't hear
    // of a change made before it referred to the target.
    touch(target);
    using Received = std::vector<std::tuple<KyDbObjectId, int, int>>;
    for (int i : {0, 1, 2})
      EXPECT_EQ(received(links[i]), (Received{{target, QorObjRelGraph::kModified, 0}})) << i;
    EXPECT_TRUE(received(links[kNewcomer]).empty());
  }
}

TEST_F(QorObjRelGraphTest, ReferringObjectsFollowTheChainOnce)
{
  const KyDbObjectId a = addLink({});
  const KyDbObjectId b = addLink(a, true);
  const KyDbObjectId c = addLink(b);
  KyDbOpenGuard<KyDbObject> object(a, KyDbOpenMode::eForRead);
  KyDbObjectIdArray ids;
  std::vector<int> kinds;
  // Follows the referrers of referrers: b belongs to a and comes under kind 4, c shows b and comes
  // under kind 0. Each object is listed once, with the kind by which it was reached.
  mGraph->getReferringObjects(object.get(), 0, false, ids, kinds);
  EXPECT_EQ(ids, (KyDbObjectIdArray{b, c}));
  EXPECT_EQ(kinds, (std::vector<int>{4, 0}));
  ids.clear();
  kinds.clear();
  // Now only kind 0 is followed. The step from a to b has kind 4, so the walk ends there and
  // doesn't find c either, although c shows b under kind 0.
  mGraph->getReferringObjects(object.get(), 0, true, ids, kinds);
  EXPECT_TRUE(ids.empty()) << "b refers to a as owned, not by display";
}

TEST_F(QorObjRelGraphTest, DumpsShowRelationsOrThatTheObjectIsUnknown)
{
  const KyDbObjectId target = addLink({});
  const KyDbObjectId referrer = addLink(target);
  KyDbObjectId stranger;
  // An object of the host that nothing refers to, so the graph has no node for it and its dump has
  // to say so.
  ASSERT_EQ(mDb.addObject(std::make_unique<KyDbXrecord>(), stranger), Kymo::eOk);
  std::string text;
  // The dumps go to a sink shared by the process. It writes into a local string, so the former
  // sink is put back as soon as the dumps are done, before the string goes.
  const KyutSink previous = kyutSetOutputSink([&text](std::string_view t) { text += t; });
  {
    KyDbOpenGuard<KyDbObject> known(target, KyDbOpenMode::eForRead);
    mGraph->dumpObject(known.get());
  }
  {
    KyDbOpenGuard<KyDbObject> unknown(stranger, KyDbOpenMode::eForRead);
    mGraph->dumpObject(unknown.get());
  }
  mGraph->dumpClasses();
  kyutSetOutputSink(previous);
  std::string handle;
  qorGetHandleTextOfId(referrer, handle);
  EXPECT_NE(text.find("BackPtrs   : <QorTestDbLink"), std::string::npos) << text;
  EXPECT_NE(text.find("[RelType = DispRefOf]"), std::string::npos) << text;
  EXPECT_NE(text.find("\n**NOT IN THE SYSTEM**"), std::string::npos) << text;
  EXPECT_NE(text.find("\n\nClass:  QorTestDbLink"), std::string::npos) << text;
  EXPECT_NE(text.find("** IS CURRENT DRAWING **"), std::string::npos) << text;
}

TEST_F(QorObjRelGraphTest, ReRecordingMovesAReferrerLastAndAPairKeepsItsFirstKind)
{
  const KyDbObjectId target = addPlain();
  const KyDbObjectId a = addLink(target);
  const KyDbObjectId b = addLink(target);
  const KyDbObjectId c = addLink(target);
  {
    KyDbOpenGuard<QorTestDbLink> object(a, KyDbOpenMode::eForWrite);
    ASSERT_TRUE(object);
    // The references haven't changed, but recording them again takes the old ones out and adds
    // them anew. So `a` moves behind `b` and `c` in the target's list.
    object->setReferencesChanged();
  }
  EXPECT_EQ(referrers(target), (Relations{{b, 0}, {c, 0}, {a, 0}}));
  // Owned and shown by the same target: the kind declared first stays.
  const KyDbObjectId both = addLink(target, true, target);
  // The link names the target twice, first as owner and then as its material. Only one relation
  // per pair is kept, with the first kind: 5 seen from the link, 4 seen from the target.
  EXPECT_EQ(referenced(both), (Relations{{target, 5}}));
  EXPECT_EQ(referrers(target), (Relations{{b, 0}, {c, 0}, {a, 0}, {both, 4}}));
}

TEST_F(QorObjRelGraphTest, AReferrerOfManyTargetsKeepsThePairsFirstKindToo)
{
  const KyDbObjectId x = addPlain();
  const KyDbObjectId y = addPlain();
  const KyDbObjectId target = addPlain();
  auto object = std::make_unique<QorDbObject>();
  auto shows = std::make_unique<QorGenericOverride>();
  shows->addReference(x, QorGenericOverride::kDisplay);
  shows->addReference(y, QorGenericOverride::kDisplay);
  // The target comes first as a location and then as a display reference. The pair keeps the
  // location kind, so it reads 3 forward and 2 backward, and the later display call adds nothing.
  shows->addReference(target, QorGenericOverride::kLocation);
  shows->addReference(target, QorGenericOverride::kDisplay);
  // The references are given through an override and not through a link class, because an override
  // takes as many targets and kinds as the test wants. It is attached before the object joins the
  // drawing.
  ASSERT_EQ(object->addOverride(std::move(shows)), Kymo::eOk);
  KyDbObjectId referrer;
  ASSERT_EQ(mDb.addObject(std::move(object), referrer), Kymo::eOk);
  EXPECT_EQ(referenced(referrer), (Relations{{x, 1}, {y, 1}, {target, 3}}));
  EXPECT_EQ(referrers(target), (Relations{{referrer, 2}}));
  EXPECT_EQ(referrers(x), (Relations{{referrer, 0}}));
}

TEST_F(QorObjRelGraphTest, AReopenedDrawingRecordsEveryObjectAndItsLinksBeforeAnyIsTouched)
{
  // The link's material is filed; its target is not, and reads back null.
  const KyDbObjectId material = addPlain();
  const KyDbObjectId other = addPlain();
  const KyDbObjectId first = addLink<QorTestDbFiledLink>({}, false, material);
  const KyDbObjectId second = addLink<QorTestDbFiledLink>({}, false, material);
  const KyDbObjectId third = addLink<QorTestDbFiledLink>({}, false, other);
  const std::string file = qorTestFilePath("QorObjRelGraphReopened.qdf");
  ASSERT_EQ(mDb.saveAs(file), Kymo::eOk);

  KyDbDatabase read(false);
  ASSERT_EQ(read.readQdfFile(file), Kymo::eOk) << read.lastFileMessage();
  QorObjRelGraph* graph = QorObjRelGraph::ofDatabase(&read);
  ASSERT_NE(graph, nullptr);
  // Ids hold for one drawing only, while handles survive the file. Objects of the read drawing are
  // therefore looked up by the handles they had in the first one.
  const auto reopened = [&read](KyDbObjectId id) {
    KyDbObjectId found;
    EXPECT_EQ(read.getKyDbObjectId(found, id.handle()), Kymo::eOk);
    return found;
  };
  const KyDbObjectIdArray links{reopened(first), reopened(second), reopened(third)};
  const auto linksOf = [graph] {
    KyDbObjectIdArray found;
    graph->getObjectsOfClass(QorTestDbFiledLink::desc(), found, true);
    return found;
  };
  const auto referencedIn = [graph](KyDbObjectId id) {
    KyDbOpenGuard<KyDbObject> object(id, KyDbOpenMode::eForRead);
    KyDbObjectIdArray ids;
    std::vector<int> kinds;
    graph->getReferencedObjects(object.get(), ids, kinds);
    return std::make_pair(ids, kinds);
  };
  // Run twice, after reading and after `updateAll`. None of the objects is opened for write in
  // between, so what it finds comes from the read itself. The link references are opened for read
  // only.
  const auto expectRecorded = [&] {
    EXPECT_EQ(linksOf(), links);
    KyDbObjectIdArray plain;
    graph->getObjectsOfClass(QorDbObject::desc(), plain, true);
    EXPECT_EQ(plain, (KyDbObjectIdArray{reopened(material), reopened(other)}));
    for (std::size_t i = 0; i < links.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(referencedIn(links[i]).first,
                (KyDbObjectIdArray{reopened(i < 2 ? material : other)}));
      EXPECT_EQ(referencedIn(links[i]).second, std::vector<int>{1});
    }
  };
  expectRecorded();
  // Recording everything anew changes nothing.
  graph->updateAll();
  expectRecorded();
  KyDbObjectIdArray all;
  graph->getObjectIds(all);
  // Two plain objects and three links. Recording anew must not leave second nodes behind.
  EXPECT_EQ(all.size(), 5u);

  // A change of the shared material reaches both its referrers and no one else.
  const KyDbDatabase* working = hostApplicationServices()->workingDatabase();
  // The change is made in the read drawing, so that drawing is made the working one for it. The
  // old one is put back right after the object has closed.
  hostApplicationServices()->setWorkingDatabase(&read);
  {
    KyDbOpenGuard<QorDbObject> shared(reopened(material), KyDbOpenMode::eForWrite);
    ASSERT_TRUE(shared);
    ASSERT_EQ(shared->setDescription("changed"), Kymo::eOk);
  }
  hostApplicationServices()->setWorkingDatabase(const_cast<KyDbDatabase*>(working));
  for (std::size_t i = 0; i < links.size(); ++i) {
    KyDbOpenGuard<QorTestDbLink> link(links[i], KyDbOpenMode::eForRead);
    ASSERT_TRUE(link);
    // The first two links hold the changed material and hear once. The third holds the other
    // object and must hear nothing. Lists aren't filed, so they were empty after the read.
    EXPECT_EQ(link->received.size(), i < 2 ? 1u : 0u) << i;
  }
  std::filesystem::remove(file);
}

TEST_F(QorObjRelGraphTest, RecordingIsTracedOnlyWhileDiagnosticsAreOn)
{
  for (const bool on : {false, true}) {
    SCOPED_TRACE(on);
    // Switched on before the text is captured and off again before it is examined. The switch is
    // shared by all graphs, so leaving it on would put traces into later tests.
    QorObjRelGraph::setDiagnostics(on);
    const QorPrintedText printed;
    addLink(addPlain());
    QorObjRelGraph::setDiagnostics(false);
    for (const char* line : {"QorObjRelGraph::update   <", "QorObjRelGraph::adding   <"})
      EXPECT_EQ(printed.text().find(line) != std::string::npos, on) << line << printed.text();
  }
}

TEST_F(QorObjRelGraphTest, ItsEndStopsWatchingEachObjectItRecordedOnce)
{
  // More objects than the end fetches ahead, so that some wait for later ones.
  constexpr int kObjects = 40;
  std::vector<std::string> recorded;
  // Tracing stays off while the objects are made, so that the captured text holds only what the
  // end of the drawing prints.
  QorObjRelGraph::setDiagnostics(false);
  const QorPrintedText printed;
  {
    KyDbDatabase db;
    hostApplicationServices()->setWorkingDatabase(&db);
    ASSERT_NE(QorObjRelGraph::ofDatabase(&db), nullptr);
    for (int i = 0; i < kObjects; ++i) {
      KyDbObjectId id;
      ASSERT_EQ(db.addObject(std::make_unique<QorTestDbLink>(), id), Kymo::eOk);
      recorded.push_back(id.handle().text());
    }
    // The drawing is about to go at the end of this block, so the host must stop using it as
    // working database first. The trace is then switched on for its destruction alone.
    hostApplicationServices()->setWorkingDatabase(&mDb);
    QorObjRelGraph::setDiagnostics(true);
  }
  QorObjRelGraph::setDiagnostics(false);
  std::map<std::string, int> removed;
  const std::string line = "QorObjRelGraph::removing <";
  for (std::size_t at = printed.text().find(line); at != std::string::npos;
       at = printed.text().find(line, at + 1)) {
    // The text after the bracket starts with a class name and a handle closed by a bracket. From
    // "QorTestDbLink 2F>" the stream takes the name, then "2F>", which is cut to "2F".
    std::istringstream fields(printed.text().substr(at + line.size()));
    std::string name, handle;
    fields >> name >> handle;
    ++removed[handle.substr(0, handle.find('>'))];
  }
  // Looking up a handle that was not printed adds it with the count 0, so an object that was
  // missed fails the comparison just like one let go twice.
  for (const std::string& handle : recorded)
    EXPECT_EQ(removed[handle], 1) << handle << printed.text();
}

/// How a test reads a drawing file: as a drawing file (the graph records the
/// objects that refer to nothing together once the read is done), or object
/// by object into a drawing, each recorded as it is read; either as a salvage.
enum class ReadWay { kWholeFile, kObjectByObject };

/// What a read leaves, by handle: each class's nodes in order with their
/// links both ways, what a receiver of the classes' new objects heard, and
/// the objects the graph lets go at its end (sorted).
struct QorReadOutcome {
  Kymo::ErrorStatus status = Kymo::eOk;
  // One line of text for each class, as `graphPicture` writes it. Text can be compared between two
  // drawings, where node pointers and ids would differ.
  std::string graph;
  std::vector<std::string> heard;
  std::vector<std::string> letGo;
  // Compares all four parts, so two ways of reading count as equal only if status, links, messages
  // and watched objects agree.
  bool operator==(const QorReadOutcome&) const = default;
};

// Lets GoogleTest print an outcome in readable form when two of them differ.
std::ostream& operator<<(std::ostream& out, const QorReadOutcome& outcome)
{
  out << "status " << outcome.status << "\n" << outcome.graph << "heard:";
  for (const std::string& handle : outcome.heard)
    out << ' ' << handle;
  out << "\nlet go:";
  for (const std::string& handle : outcome.letGo)
    out << ' ' << handle;
  return out;
}

// The exact classes whose objects the read tests put into their files. The same list serves for
// registering receivers and for drawing the picture, so an object of a class left out here would
// go unnoticed in both.
std::vector<const KyRxClass*> recordedClasses()
{
  return {QorDbObject::desc(), QorTestDbFiledLink::desc(), QorTestDbOverlongLink::desc()};
}

std::string graphPicture(const QorObjRelGraph& graph)
{
  std::ostringstream out;
  for (const KyRxClass* cls : recordedClasses()) {
    KyDbObjectIdArray ids;
    graph.getObjectsOfClass(cls, ids, true);
    out << cls->name() << ':';
    for (KyDbObjectId id : ids) {
      // For each object its handle is followed by its links, forward with `>` and backward with
      // `<`, each with the kind. If 2F shows 2E, the text is " 2F >2E/1" for the one and " 2E
      // <2F/0" for the other.
      out << ' ' << id.handle().text();
      const QorObjRel* node = graph.node(id);
      for (const auto& [other, kind] : node->forward())
        out << " >" << other->id().handle().text() << '/' << kind;
      for (const auto& [other, kind] : node->back())
        out << " <" << other->id().handle().text() << '/' << kind;
    }
    out << '\n';
  }
  return out.str();
}

/// The handles of the "removing" lines of the trace.
std::vector<std::string> removedHandles(const std::string& text)
{
  std::vector<std::string> handles;
  const std::string line = "QorObjRelGraph::removing <";
  for (std::size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1)) {
    std::istringstream fields(text.substr(at + line.size()));
    std::string name, handle;
    fields >> name >> handle;
    handles.push_back(handle.substr(0, handle.find('>')));
  }
  // Sorted, because the order in which the graph lets its objects go is not part of the
  // comparison.
  std::ranges::sort(handles);
  return handles;
}

Kymo::ErrorStatus readInto(KyDbDatabase& db, const std::string& file, ReadWay way, bool salvage)
{
  // The whole-file way goes through the public call for drawing files, or through the salvage one.
  // The other way hands the bytes to the lower-level reader, which does not take the drawing-file
  // path.
  if (way == ReadWay::kWholeFile)
    return salvage ? kydbSalvageDrawingFile(db, file) : db.readQdfFile(file);
  std::ifstream in(file, std::ios::binary);
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                        std::istreambuf_iterator<char>()};
  // The lower-level reader is called directly, so the settings for the read are made by hand: no
  // undo, and salvage as asked. The message it returns is dropped, as the status is all that is
  // compared.
  KyDbAccess::contents(db).suppressUndo = true;
  KyDbAccess::contents(db).salvage = salvage;
  std::string message;
  return kydbReadQdf(db, bytes, message);
}

/// Hears of new objects; on hearing of the object of one handle, opens the
/// object of another, which the read then reads at once if it hasn't yet.
class QorTestOpeningReceiver : public QorTestReceiver {
public:
  void message(const KyDbObject* object, int messageKind) override
  {
    // The message is recorded first, so the list keeps the order of arrival even if opening the
    // other object leads to another message.
    QorTestReceiver::message(object, messageKind);
    // The serial is taken from the object heard of, so that the handle to open is looked up in the
    // same drawing. The guard closes the object at once, as opening it is all that's wanted.
    const KyDbObjectId id = object->objectId();
    if (id.handle() == heard)
      KyDbOpenGuard<KyDbObject> opened(KyDbObjectId(id.databaseSerial(), opens),
                                       KyDbOpenMode::eForRead);
  }
  KyDbHandle heard;
  KyDbHandle opens;
};

/// `opening`: the receiver opens the second handle's object on hearing of the first's.
QorReadOutcome readOutcome(const std::string& file, ReadWay way, bool salvage = false,
                           std::pair<KyDbHandle, KyDbHandle> opening = {})
{
  QorReadOutcome outcome;
  QorTestOpeningReceiver receiver;
  std::tie(receiver.heard, receiver.opens) = opening;
  QorObjRelGraph::setDiagnostics(false);
  const QorPrintedText printed;
  // Held by pointer so that the drawing can be ended at a chosen point, while the captured text is
  // still there to receive the trace. The receiver is declared before it and so outlives it.
  auto read = std::make_unique<KyDbDatabase>(false);
  QorObjRelGraph* graph = QorObjRelGraph::ofDatabase(read.get());
  EXPECT_NE(graph, nullptr);
  if (!graph)
    return outcome;
  // Registered before the read, so that the receiver can hear of the objects the read brings in.
  for (const KyRxClass* cls : recordedClasses())
    graph->addClassMessageObject(cls, &receiver);
  outcome.status = readInto(*read, file, way, salvage);
  outcome.graph = graphPicture(*graph);
  // A message of another kind than a new object gets a question mark, so it makes the outcomes
  // differ instead of passing for the expected one.
  for (const auto& [id, kind] : receiver.received)
    outcome.heard.push_back(id.handle().text() + (kind == QorObjRelGraph::kNewObject ? "" : "?"));
  // Tracing is on only while the drawing is destroyed, which limits the "removing" lines to the
  // objects still watched at its end.
  QorObjRelGraph::setDiagnostics(true);
  read.reset();
  QorObjRelGraph::setDiagnostics(false);
  outcome.letGo = removedHandles(printed.text());
  return outcome;
}

class QorObjRelGraphReadTest;

// A named way of filling a drawing. The lambdas below capture nothing and so convert to the plain
// function pointer.
struct QorReadCase {
  const char* name;
  /// Fills the test's drawing.
  void (*fill)(QorObjRelGraphReadTest& test);
};

// Usable for plain and parameterised tests alike. The helpers are protected in the base, so they
// are made public here for the lambdas, which are not members.
class QorObjRelGraphReadTest : public QorObjRelGraphTest,
                               public ::testing::WithParamInterface<QorReadCase> {
public:
  using QorObjRelGraphTest::addLink;
  using QorObjRelGraphTest::addPlain;
  /// Refers to a material made after it, so that a read meets it first.
  void addLinkToALaterMaterial()
  {
    // Made before its material, so its handle is the lower one. The reference can be set only once
    // the material exists, which is why the link is opened again and its references are recorded a
    // second time.
    const KyDbObjectId link = addLink<QorTestDbFiledLink>({});
    const KyDbObjectId material = addPlain();
    KyDbOpenGuard<QorTestDbFiledLink> object(link, KyDbOpenMode::eForWrite);
    ASSERT_TRUE(object);
    object->link()->material = material;
    object->setReferencesChanged();
  }
  /// What the receiver of `readOutcome` opens on hearing of what.
  std::pair<KyDbHandle, KyDbHandle> mOpening;
  std::string save(const char* name)
  {
    const std::string file = qorTestFilePath(name);
    // The file takes its place under a name given by the test, which also has to remove it at the
    // end.
    EXPECT_EQ(mDb.saveAs(file), Kymo::eOk) << mDb.lastFileMessage();
    return file;
  }
};

// Reading a drawing file records the objects that refer to nothing in one
// pass at its end: the graph, the new-object messages and the objects
// watched come out as when each object is recorded as it is read, referrers
// of objects read before and after them included.
TEST_P(QorObjRelGraphReadTest, AWholeFileReadRecordsAsEachObjectRecordedWhenRead)
{
  GetParam().fill(*this);
  const std::string file = save("QorObjRelGraphRead.qdf");
  const QorReadOutcome whole = readOutcome(file, ReadWay::kWholeFile, false, mOpening);
  EXPECT_EQ(whole.status, Kymo::eOk);
  // Both lists must hold something. Two reads that recorded nothing at all would also be equal,
  // and the comparison would prove nothing.
  EXPECT_FALSE(whole.heard.empty());
  EXPECT_FALSE(whole.letGo.empty());
  // The second read goes into a drawing of its own, from the same file. The recording object by
  // object is the yardstick for the one done together at the end.
  EXPECT_EQ(whole, readOutcome(file, ReadWay::kObjectByObject, false, mOpening));
  std::filesystem::remove(file);
}

INSTANTIATE_TEST_SUITE_P(
    Drawings, QorObjRelGraphReadTest,
    ::testing::Values(QorReadCase{"ObjectsReferringToNothing",
                                  [](QorObjRelGraphReadTest& test) {
                                    test.addPlain();
                                    test.addLink<QorTestDbFiledLink>({});
                                    test.addPlain();
                                  }},
                      QorReadCase{"ReferrersOfObjectsReadBeforeAndAfterThem",
                                  [](QorObjRelGraphReadTest& test) {
                                    // The first object has referrers behind it in the file, while
                                    // the link with the later material refers ahead. The objects
                                    // without references lie between them, so recording those
                                    // together must not upset the order or the links.
                                    const KyDbObjectId early = test.addPlain();
                                    test.addLink<QorTestDbFiledLink>({}, false, early);
                                    test.addLinkToALaterMaterial();
                                    test.addPlain();
                                    test.addLink<QorTestDbFiledLink>({}, false, early);
                                    test.addLink<QorTestDbFiledLink>({});
                                  }},
                      QorReadCase{"AReceiverOpeningAnObjectNotReadYet",
                                  [](QorObjRelGraphReadTest& test) {
                                    // The object heard of comes first and the one to open comes
                                    // last. A message sent during the read would therefore open an
                                    // object that hasn't been read yet.
                                    const KyDbObjectId heard = test.addPlain();
                                    test.addLink<QorTestDbFiledLink>({}, false, heard);
                                    const KyDbObjectId opened =
                                        test.addLink<QorTestDbFiledLink>({});
                                    test.mOpening = {heard.handle(), opened.handle()};
                                  }},
                      QorReadCase{"AnObjectReferringToItself",
                                  [](QorObjRelGraphReadTest& test) {
                                    test.addPlain();
                                    const KyDbObjectId link = test.addLink<QorTestDbFiledLink>({});
                                    KyDbOpenGuard<QorTestDbFiledLink> object(
                                        link, KyDbOpenMode::eForWrite);
                                    // Source and target are the same node, which must get the link
                                    // both forward and backward.
                                    object->link()->material = link;
                                    object->setReferencesChanged();
                                  }}),
    [](const auto& info) { return std::string(info.param.name); });

// Outside a read, before one and after one, an object is recorded as it
// joins the drawing: the receivers hear of it at once.
TEST_F(QorObjRelGraphReadTest, OutsideAReadANewObjectIsHeardOfAtOnce)
{
  QorTestReceiver receiver;
  mGraph->addClassMessageObject(QorDbObject::desc(), &receiver);
  addPlain();
  EXPECT_EQ(receiver.received.size(), 1u);
  mGraph->removeClassMessageObject(QorDbObject::desc(), &receiver);
  const std::string file = save("QorObjRelGraphReadThenAdd.qdf");

  KyDbDatabase read(false);
  QorObjRelGraph* graph = QorObjRelGraph::ofDatabase(&read);
  ASSERT_NE(graph, nullptr);
  // The same receiver is now used with the second graph, and its list goes on: one message from
  // before the file was written, a second from the read, a third from the object added afterwards.
  graph->addClassMessageObject(QorDbObject::desc(), &receiver);
  ASSERT_EQ(read.readQdfFile(file), Kymo::eOk);
  EXPECT_EQ(receiver.received.size(), 2u);
  KyDbObjectId added;
  ASSERT_EQ(read.addObject(std::make_unique<QorDbObject>(), added), Kymo::eOk);
  ASSERT_EQ(receiver.received.size(), 3u);
  EXPECT_EQ(receiver.received.back().first, added);
  graph->removeClassMessageObject(QorDbObject::desc(), &receiver);
  std::filesystem::remove(file);
}

/// Adds a plain object to the drawing when it hears of its first object.
class QorTestAddingReceiver : public QorTestReceiver {
public:
  explicit QorTestAddingReceiver(KyDbDatabase& db) : mDb(db) {}
  void message(const KyDbObject* object, int messageKind) override
  {
    QorTestReceiver::message(object, messageKind);
    // Only the first message adds an object. The addition itself sends a message while this one is
    // running; by then the list holds two entries, so it stops there instead of adding without
    // end.
    if (received.size() == 1) {
      EXPECT_EQ(mDb.addObject(std::make_unique<QorDbObject>(), added), Kymo::eOk);
    }
  }
  KyDbObjectId added;

private:
  KyDbDatabase& mDb;
};

// While the objects a read put aside are recorded, an object a receiver adds
// is recorded at once, between them, as it was when each was recorded as read.
TEST_F(QorObjRelGraphReadTest, AnObjectAddedWhileTheReadsObjectsAreRecordedIsRecordedBetweenThem)
{
  QorTestAddingReceiver receiver(mDb);
  mGraph->addClassMessageObject(QorDbObject::desc(), &receiver);
  // Begins the read by hand, so the objects added next are put aside as in a file read, without a
  // file being needed.
  mGraph->beginRead();
  const KyDbObjectId first = addPlain();
  const KyDbObjectId second = addPlain();
  EXPECT_TRUE(receiver.received.empty()) << "put aside";
  KyDbObjectIdArray plain;
  // Asking for the objects of a class makes the graph record the ones put aside first, as its
  // answer would otherwise miss them. The receiver is told in the course of this call, before
  // `endRead`.
  mGraph->getObjectsOfClass(QorDbObject::desc(), plain, true);
  mGraph->endRead(true);
  ASSERT_GE(plain.size(), 3u);
  // Only the last three are compared, as the drawing may have had plain objects before. The object
  // added by the receiver comes between the two put aside, since it was recorded while the first
  // one was being handled.
  EXPECT_EQ(KyDbObjectIdArray(plain.end() - 3, plain.end()),
            (KyDbObjectIdArray{first, receiver.added, second}));
  using Heard = std::vector<std::pair<KyDbObjectId, int>>;
  EXPECT_EQ(receiver.received, (Heard{{first, QorObjRelGraph::kNewObject},
                                      {receiver.added, QorObjRelGraph::kNewObject},
                                      {second, QorObjRelGraph::kNewObject}}));
  mGraph->removeClassMessageObject(QorDbObject::desc(), &receiver);
}

// A receiver that joins during a read hears of the objects recorded after
// it only, however late the objects put aside before it are recorded.
TEST_F(QorObjRelGraphReadTest, AReceiverJoiningDuringAReadHearsOnlyOfLaterObjects)
{
  mGraph->beginRead();
  addPlain();
  // The first object is already put aside when the receiver joins, though it is not recorded yet.
  // Being told of it at the end would differ from a read that records each object as it comes.
  QorTestReceiver receiver;
  mGraph->addClassMessageObject(QorDbObject::desc(), &receiver);
  const KyDbObjectId later = addPlain();
  mGraph->endRead(true);
  EXPECT_EQ(receiver.received,
            (std::vector<std::pair<KyDbObjectId, int>>{{later, QorObjRelGraph::kNewObject}}));
  mGraph->removeClassMessageObject(QorDbObject::desc(), &receiver);
}

// A drawing read again lets go of the first read's objects as they go: at
// its end the graph stops watching the second read's objects, each once.
TEST_F(QorObjRelGraphReadTest, ReadingAgainLetsGoOfTheFirstReadsObjects)
{
  addPlain();
  addLink<QorTestDbFiledLink>({});
  const std::string file = save("QorObjRelGraphReadAgain.qdf");
  QorObjRelGraph::setDiagnostics(false);
  const QorPrintedText printed;
  auto read = std::make_unique<KyDbDatabase>(false);
  ASSERT_EQ(read->readQdfFile(file), Kymo::eOk);
  // The second read replaces the objects of the first. If the graph still held those, the end
  // would print more lines than the end of a drawing that was read once.
  ASSERT_EQ(read->readQdfFile(file), Kymo::eOk);
  QorObjRelGraph::setDiagnostics(true);
  read.reset();
  QorObjRelGraph::setDiagnostics(false);
  EXPECT_EQ(removedHandles(printed.text()), readOutcome(file, ReadWay::kWholeFile).letGo);
  std::filesystem::remove(file);
}

// A read that fails leaves nothing of its objects in the graph and tells no
// receiver of them; the drawing then reads a whole file as ever.
TEST_F(QorObjRelGraphReadTest, AFailedReadLeavesNothingOfItsObjects)
{
  addPlain();
  addLink<QorTestDbFiledLink>({});
  const std::string good = save("QorObjRelGraphReadGood.qdf");
  // Added after the good file was saved, so the two files differ by this one object and the damage
  // comes from it alone.
  addLink<QorTestDbOverlongLink>({});
  const std::string damaged = save("QorObjRelGraphReadDamaged.qdf");

  QorTestReceiver receiver;
  KyDbDatabase read(false);
  QorObjRelGraph* graph = QorObjRelGraph::ofDatabase(&read);
  ASSERT_NE(graph, nullptr);
  for (const KyRxClass* cls : recordedClasses())
    graph->addClassMessageObject(cls, &receiver);
  EXPECT_EQ(read.readQdfFile(damaged), Kymo::eInvalidInput);
  KyDbObjectIdArray ids;
  graph->getObjectIds(ids);
  // The plain object and the intact link were read before the failure, yet they must be gone too:
  // a read counts as a whole or not at all.
  EXPECT_TRUE(ids.empty()) << ids.size();
  EXPECT_TRUE(receiver.received.empty()) << receiver.received.size();
  // The read is over: an object added now is recorded at once.
  KyDbObjectId added;
  ASSERT_EQ(read.addObject(std::make_unique<QorDbObject>(), added), Kymo::eOk);
  EXPECT_EQ(receiver.received,
            (std::vector<std::pair<KyDbObjectId, int>>{{added, QorObjRelGraph::kNewObject}}));
  // Empties the list, so that the count for the good file starts from zero and can be compared
  // with that of a drawing read for the first time.
  receiver.received.clear();

  ASSERT_EQ(read.readQdfFile(good), Kymo::eOk);
  EXPECT_EQ(receiver.received.size(), readOutcome(good, ReadWay::kWholeFile).heard.size());
  std::filesystem::remove(good);
  std::filesystem::remove(damaged);
}

// A salvage leaves out a damaged record after the object's own level
// recorded it: the graph neither keeps nor watches the object that went, and
// no receiver hears of it.
TEST_F(QorObjRelGraphReadTest, ARecordASalvageLeavesOutIsNeitherRecordedNorWatched)
{
  addPlain();
  addLink<QorTestDbFiledLink>({});
  const KyDbObjectId overlong = addLink<QorTestDbOverlongLink>({});
  const std::string file = save("QorObjRelGraphReadSalvage.qdf");
  const std::string left = overlong.handle().text();
  for (const ReadWay way : {ReadWay::kWholeFile, ReadWay::kObjectByObject}) {
    SCOPED_TRACE(way == ReadWay::kWholeFile ? "whole file" : "object by object");
    const QorReadOutcome outcome = readOutcome(file, way, true);
    EXPECT_EQ(outcome.status, Kymo::eOk);
    // Three objects were saved and one is left out, so two are still watched when the drawing
    // ends.
    EXPECT_EQ(outcome.letGo.size(), 2u) << outcome;
    EXPECT_EQ(std::ranges::count(outcome.letGo, left), 0) << outcome;
    // The rest is asked only of the whole-file way, where objects that refer to nothing are
    // recorded once the read is done, and so after the damaged record has been left out.
    if (way == ReadWay::kWholeFile) {
      EXPECT_EQ(outcome.heard.size(), 2u) << outcome;
      EXPECT_EQ(std::ranges::count(outcome.heard, left), 0) << outcome;
      EXPECT_EQ(outcome.graph.find(left), std::string::npos) << outcome;
    }
  }
  std::filesystem::remove(file);
}

TEST(QorObjRelVisitsTest, ANestedRelayPutsBackTheMarksItTookOver)
{
  // The nodes are made without a graph, since the marks need no more than a node and its id. The
  // third id has no node and is kept track of by the id alone.
  QorObjRel a(KyDbObjectId(1, KyDbHandle(1)), nullptr);
  QorObjRel b(KyDbObjectId(1, KyDbHandle(2)), nullptr);
  const KyDbObjectId loose(1, KyDbHandle(3));
  QorObjRelVisits outer;
  outer.insert(&a, a.id());
  // Marking the same node twice in one relay must do no harm when the marks are put back later.
  outer.insert(&a, a.id());
  outer.insert(nullptr, loose);
  {
    QorObjRelVisits inner;
    // The inner relay starts with no marks, although the node was marked by the outer one. It may
    // mark the node for itself, and its end must bring back the outer mark and not simply clear
    // it.
    EXPECT_FALSE(inner.contains(&a, a.id()));
    EXPECT_FALSE(inner.contains(nullptr, loose));
    inner.insert(&a, a.id());
    inner.insert(&b, b.id());
    EXPECT_TRUE(inner.contains(&a, a.id()));
    EXPECT_TRUE(inner.contains(&b, b.id()));
  }
  EXPECT_TRUE(outer.contains(&a, a.id()));
  EXPECT_FALSE(outer.contains(&b, b.id())) << "the inner relay's own mark goes with it";
  EXPECT_TRUE(outer.contains(nullptr, loose));
  EXPECT_FALSE(outer.contains(nullptr, KyDbObjectId(1, KyDbHandle(4))));
}

TEST(QorObjRelVisitsTest, AFinishedRelaysMarksMeanNothingToTheNext)
{
  QorObjRel a(KyDbObjectId(1, KyDbHandle(1)), nullptr);
  {
    // The block ends the first relay before the next begins. The node lives on, so a mark left on
    // it would make the next relay pass it over.
    QorObjRelVisits finished;
    finished.insert(&a, a.id());
  }
  const QorObjRelVisits next;
  EXPECT_FALSE(next.contains(&a, a.id()));
}

TEST(QorObjRelNodeIndexTest, FindsEveryNodeOfTwoDrawingsAndNoStranger)
{
  // A deque keeps its elements in place when it grows at the end. The index stores pointers to the
  // nodes, and a vector would move them away under it.
  std::deque<QorObjRel> nodes;
  QorObjRelNodeIndex index;
  // Searching before the first insertion has to give null and not touch a table that doesn't exist
  // yet.
  EXPECT_EQ(index.find(KyDbObjectId(1, KyDbHandle(1))), nullptr);
  for (std::uint64_t handle = 1; handle <= 1000; ++handle)
    for (std::uint32_t serial : {1u, 2u}) {
      // Both drawings use the same handles, so there are 2000 nodes for 1000 handles and only the
      // serial tells a pair apart.
      nodes.emplace_back(KyDbObjectId(serial, KyDbHandle(handle)), nullptr);
      index.insert(&nodes.back());
    }
  for (const QorObjRel& node : nodes)
    ASSERT_EQ(index.find(node.id()), &node) << node.id().text();
  EXPECT_EQ(index.find(KyDbObjectId(3, KyDbHandle(5))), nullptr);
  EXPECT_EQ(index.find(KyDbObjectId(1, KyDbHandle(1001))), nullptr);
}

// Ids spaced as drawings space them, and ids whose keys in the index are equal.
struct NodeIndexCase {
  const char* name;
  // The drawing's serial, 0 for ids without a drawing. The handles run from `first` in steps of
  // `step`, and `count` of them are made.
  std::uint32_t serial;
  std::uint64_t first;
  std::uint64_t step;
  std::uint64_t count;
};

TEST(QorObjRelNodeIndexTest, FindsEveryNodeHoweverItsHandlesAreSpaced)
{
  const NodeIndexCase cases[] = {
      {"one after another", 1, 1, 1, 5000},  {"every eighth", 1, 3, 8, 5000},
      {"every 1024th", 1, 1024, 1024, 5000}, {"a million apart", 1, 7, 1000000, 2000},
      {"with no drawing", 0, 1, 1, 100},
  };
  for (const NodeIndexCase& c : cases) {
    std::deque<QorObjRel> nodes;
    QorObjRelNodeIndex index;
    for (std::uint64_t i = 0; i < c.count; ++i) {
      // With the first handle 3 and a step of 8 the handles are 3, 11, 19 and so on up to 39995.
      // The regular gaps are a trial for the index, since handles that share their low bits could
      // pile up in the same places.
      nodes.emplace_back(KyDbObjectId(c.serial, KyDbHandle(c.first + i * c.step)), nullptr);
      index.insert(&nodes.back());
    }
    for (const QorObjRel& node : nodes)
      ASSERT_EQ(index.find(node.id()), &node) << c.name << ": " << node.id().text();
    // The handle that would come next in the row, 40003 in the case of every eighth. It follows
    // the pattern but was not inserted, so finding something there would be a false match.
    const std::uint64_t beyond = c.first + c.count * c.step;
    EXPECT_EQ(index.find(KyDbObjectId(c.serial, KyDbHandle(beyond))), nullptr) << c.name;
    EXPECT_EQ(index.find(KyDbObjectId(c.serial + 1, KyDbHandle(c.first))), nullptr) << c.name;
  }
}

TEST(QorObjRelNodeIndexTest, TellsApartIdsWhoseKeysAreEqual)
{
  // A handle's bit 40 stands where the drawing's serial goes into the key.
  const std::uint64_t handle = 5;
  // Both ids give the key 2^40 + 5: the first from serial 1 and handle 5, the second from serial 0
  // and a handle with bit 40 set. The index must therefore compare the full id when keys meet.
  const KyDbObjectId inDrawing(1, KyDbHandle(handle));
  const KyDbObjectId alike(0, KyDbHandle(handle | (std::uint64_t(1) << 40)));
  QorObjRel node(inDrawing, nullptr);
  QorObjRelNodeIndex index;
  index.insert(&node);
  EXPECT_EQ(index.find(alike), nullptr);
  QorObjRel other(alike, nullptr);
  index.insert(&other);
  // With both nodes in the index, the one found first along the way may be the wrong one. Each
  // search has to go on until the id itself matches.
  EXPECT_EQ(index.find(inDrawing), &node);
  EXPECT_EQ(index.find(alike), &other);
}

TEST(QorObjRelGraphKinds, InversesAndNames)
{
  // Kinds come in pairs, 0 with 1, 2 with 3, 4 with 5, and the even one is how the target sees the
  // odd one. Kind 6 is its own inverse. Numbers outside 0 to 6 give 0.
  const int inverses[] = {1, 0, 3, 2, 5, 4, 6};
  for (int kind = 0; kind < 7; ++kind)
    EXPECT_EQ(QorObjRelGraph::inverseKind(kind), inverses[kind]);
  EXPECT_EQ(QorObjRelGraph::inverseKind(7), 0);
  EXPECT_EQ(QorObjRelGraph::inverseKind(-1), 0);
  EXPECT_STREQ(QorObjRelGraph::relationKindName(5), "OwnedBy");
  // An unknown kind has an empty name and not a null pointer, so the text can be printed without a
  // check.
  EXPECT_STREQ(QorObjRelGraph::relationKindName(9), "");
}

/// Hears which objects the drawing is told were modified.
class ModifiedIds : public KyDbDatabaseReactor {
public:
  // Registers itself for as long as it lives and signs off in the destructor. The database must
  // therefore outlive it, and it has to stay where it was made, as the database keeps its address.
  explicit ModifiedIds(KyDbDatabase* db) : mDb(db) { db->addReactor(this); }
  ~ModifiedIds() override { mDb->removeReactor(this); }
  void objectModified(const KyDbDatabase*, const KyDbObject* object) override
  {
    ids.push_back(object->objectId());
  }
  KyDbObjectIdArray ids;

private:
  KyDbDatabase* mDb;
};

TEST_F(QorObjRelGraphTest, TouchingMarksEveryEntityOfTheGraphModifiedWithoutUndo)
{
  addPlain();
  KyDbObjectId entity;
  {
    // The block reference joins model space, which makes it an entity of the drawing. The plain
    // object added before it is known to the graph too, but must not be touched.
    KyDbOpenGuard<KyDbBlockTableRecord> space(mDb.modelSpaceId(), KyDbOpenMode::eForWrite);
    ASSERT_EQ(space->appendKyDbEntity(entity, std::make_unique<QorDbBlockRef>()), Kymo::eOk);
  }
  KyDbUndoController* undo = mDb.undoController();
  // Runs with undo recording on and then off. The call has to leave the switch as it found it, so
  // a version that merely turned recording on at the end would fail in the second round.
  for (const bool recording : {true, false}) {
    SCOPED_TRACE(recording);
    undo->setRecording(recording);
    // The steps are counted before the group opens and compared after it closes, so that a step
    // slipped into the group would be seen.
    const std::size_t steps = undo->undoSteps();
    ModifiedIds heard(&mDb);
    undo->beginGroup();
    QorCoreServices::instance()->touchEntities(&mDb);
    undo->endGroup();
    EXPECT_EQ(heard.ids, KyDbObjectIdArray{entity}) << "the plain object is no entity";
    EXPECT_EQ(undo->isRecording(), recording);
    EXPECT_EQ(undo->undoSteps(), steps) << "nothing recorded to undo";
  }
  // The loop ends with recording off, so it is switched on again before the last check.
  undo->setRecording(true);
  ModifiedIds none(&mDb);
  // Without a drawing the call must return quietly; the reactor on the test's drawing shows that
  // no other drawing is touched in its place.
  QorCoreServices::instance()->touchEntities(nullptr);
  EXPECT_TRUE(none.ids.empty());
}

} // namespace
