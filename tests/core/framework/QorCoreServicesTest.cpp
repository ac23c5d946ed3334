// QorCoreServicesTest.cpp - the services object with the object library
// loaded as the host loads it: packets per drawing, the stream pool, editor
// services and the working-database guard.
#include <gtest/gtest.h>

#include <algorithm>
#include <numbers>

#include <memory>
#include <vector>

#include "KyDbDatabase.h"
#include "KyDbEntity.h"
#include "KyDbHostApplicationServices.h"
#include "KyDbLine.h"
#include "KyDbSymbolTable.h"
#include "KyRxDictionary.h"
#include "KyRxDynamicLinker.h"
#include "KyRxEntryPoint.h"
#include "QorAppEditorServices.h"
#include "QorAppOvx.h"
#include "QorCoreApp.h"
#include "QorCoreModuleTest.h"
#include "QorCoreServices.h"
#include "QorDatabaseData.h"
#include "QorDocLockWrite.h"
#include "QorMassElemOps.h"
#include "QorRegistryInfo.h"
#include "QorShortcuts.h"
#include "QorStreamKyGi.h"
#include "QorStreamNull.h"
#include "QorStreamOSnap.h"

namespace {

// A further module of the family, joining the services with the object
// library's own texts.
class QorSecondApp : public QorAppOvx {
public:
  // The object is used as a plain argument: the tests make it on the stack and hand it to acquire
  // and release, without going through the dynamic linker.
  QorSecondApp() : QorAppOvx("QorSecond", nullptr, nullptr, QOR_CORE_TEXTS) {}
};

// Each test loads the library itself, since some need drawings that exist before the load and some
// need no load at all. Objects local to a test body are destroyed before TearDown unloads the
// library, so their drawings close while it is still there.
class QorCoreServicesTest : public QorCoreModuleTest {
protected:
  // Asked afresh on each call and not kept, because the object goes with the last release. Call it
  // only after a successful load: instance() ends the process when there is no services object,
  // while existingInstance() answers null.
  static QorCoreServices* services() { return QorCoreServices::instance(); }
};

// Lists the drawing behind each packet the services hold at this moment. The services must exist.
// The test uses the size of the list, so nothing here relies on its order.
std::vector<KyDbDatabase*> packetDatabases()
{
  std::vector<QorDatabaseData*> packets;
  QorCoreServices::instance()->collectDatabaseData(packets);
  std::vector<KyDbDatabase*> databases;
  for (QorDatabaseData* packet : packets)
    databases.push_back(packet->database());
  return databases;
}

// Three drawings are made before the load, so the library cannot have heard of their construction;
// the one called opened comes after it. Both kinds must end up with a packet that names its own
// drawing and carries the managers.
TEST_F(QorCoreServicesTest, PacketsFollowTheDrawingsOpenBeforeAndAfter)
{
  auto first = std::make_unique<KyDbDatabase>();
  auto second = std::make_unique<KyDbDatabase>();
  auto third = std::make_unique<KyDbDatabase>();
  ASSERT_TRUE(loadCore()) << mOutput.take();
  for (KyDbDatabase* db : {first.get(), second.get(), third.get()}) {
    QorDatabaseDataQorCore* packet = services()->databaseData(db);
    ASSERT_NE(packet, nullptr);
    EXPECT_EQ(packet->database(), db);
    EXPECT_NE(services()->relationGraph(db), nullptr);
    EXPECT_NE(services()->dispRepMgr(db), nullptr);
    EXPECT_NE(services()->transactionReactor(db), nullptr);
  }
  // Still the three drawings made above, so loading the library has left no further drawing open.
  EXPECT_EQ(kydbActiveDatabaseArray().size(), 3u);

  // A drawing closed in between loses its packet and nothing else.
  QorDatabaseDataQorCore* firstPacket = services()->databaseData(first.get());
  // Destroying the object is what closes the drawing. The first packet must keep its address,
  // which shows that the others are not rebuilt when one goes; the count drops from 3 to 2.
  second.reset();
  EXPECT_EQ(services()->databaseData(first.get()), firstPacket);
  EXPECT_NE(services()->databaseData(third.get()), nullptr);
  EXPECT_EQ(packetDatabases().size(), 2u);

  KyDbDatabase opened;
  EXPECT_NE(services()->databaseData(&opened), nullptr);
  EXPECT_EQ(services()->databaseData(nullptr), nullptr);
}

// The danger here is an answer remembered by address. The packet is asked for twice, the drawing
// is destroyed, and the old address is asked about again, then a new drawing that may sit at that
// very address.
TEST_F(QorCoreServicesTest, AClosedDrawingsPacketIsNeverHandedOutAgain)
{
  ASSERT_TRUE(loadCore());
  auto drawing = std::make_unique<KyDbDatabase>();
  // Kept as a bare address. After the reset below it points at a destroyed drawing, so it may be
  // passed as a key but not followed.
  const KyDbDatabase* closed = drawing.get();
  QorDatabaseDataQorCore* packet = services()->databaseData(drawing.get());
  ASSERT_NE(packet, nullptr);
  EXPECT_EQ(services()->databaseData(drawing.get()), packet);
  drawing.reset();
  EXPECT_EQ(services()->databaseData(closed), nullptr);
  // A drawing opened next, at the freed address or not, has a packet of its own.
  auto next = std::make_unique<KyDbDatabase>();
  // If the allocator reuses the freed address, a remembered answer would hand out the dead packet
  // here. The check on database() alone could not tell, so the relation graph is compared with the
  // fresh packet's own member too.
  QorDatabaseDataQorCore* fresh = services()->databaseData(next.get());
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(fresh->database(), next.get());
  EXPECT_EQ(services()->relationGraph(next.get()), fresh->m_relationGraph.get());
}

// The drawings exist before the manager is registered, so it has to supply packets for drawings it
// never saw being made. The second half removes the manager and registers it again under the same
// name, with the library's manager present throughout.
TEST_F(QorCoreServicesTest, ManagersCreatePacketsInTheHostsOrder)
{
  ASSERT_TRUE(loadCore());
  std::vector<std::unique_ptr<KyDbDatabase>> drawings;
  for (int i = 0; i < 3; ++i)
    drawings.push_back(std::make_unique<KyDbDatabase>());
  ASSERT_EQ(qorRegisterDatabaseDataMgr("QorProbeModule", QorDatabaseData::desc()), Kymo::eOk);
  QorDatabaseDataMgr* manager = qorDatabaseDataMgr("QorProbeModule");
  ASSERT_NE(manager, nullptr);
  for (const auto& drawing : drawings)
    EXPECT_NE(manager->databaseData(drawing.get()), nullptr);
  // A second manager of the name is refused and the first stays.
  EXPECT_EQ(qorRegisterDatabaseDataMgr("QorProbeModule", QorDatabaseData::desc()), 3);
  EXPECT_EQ(qorDatabaseDataMgr("QorProbeModule"), manager);
  QorDatabaseData* packet = manager->databaseData(drawings[0].get());
  // Repeats by hand the notice for a drawing that already has a packet. It must leave that packet
  // in place, as others may hold pointers to it.
  manager->databaseConstructed(drawings[0].get());
  EXPECT_EQ(manager->databaseData(drawings[0].get()), packet);
  EXPECT_EQ(qorRemoveDatabaseDataMgr("QorProbeModule"), Kymo::eOk);
  EXPECT_EQ(qorDatabaseDataMgr("QorProbeModule"), nullptr);
  EXPECT_NE(kyrxSysRegistry()->at("QorDatabaseDataRegistry"), nullptr); // the library's remains

  // A manager made again hands out its own packets, not those its forerunner dropped.
  ASSERT_EQ(qorRegisterDatabaseDataMgr("QorProbeModule", QorDatabaseData::desc()), Kymo::eOk);
  QorDatabaseDataMgr* again = qorDatabaseDataMgr("QorProbeModule");
  ASSERT_NE(again, nullptr);
  // The list is replaced, not added to.
  std::vector<QorDatabaseData*> packets{nullptr};
  // The list goes in with one null entry. Finding no null afterwards proves that the call emptied
  // it before filling it.
  again->collectDatabaseData(packets);
  EXPECT_EQ(std::count(packets.begin(), packets.end(), nullptr), 0);
  for (const auto& drawing : drawings) {
    QorDatabaseData* own = again->databaseData(drawing.get());
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->database(), drawing.get());
    EXPECT_NE(std::find(packets.begin(), packets.end(), own), packets.end());
    // Two managers asked in turn about one drawing each answer with their own packet.
    QorDatabaseDataQorCore* core = services()->databaseData(drawing.get());
    // The questions alternate between the two managers for the same drawing. An answer remembered
    // by drawing alone, without the manager, would return the other one's packet in one of the
    // four checks.
    ASSERT_NE(core, nullptr);
    EXPECT_NE(static_cast<QorDatabaseData*>(core), own);
    EXPECT_EQ(again->databaseData(drawing.get()), own);
    EXPECT_EQ(services()->databaseData(drawing.get()), core);
  }
  // Taken out before TearDown, so that the library unloads with just its own manager left in the
  // registry.
  EXPECT_EQ(qorRemoveDatabaseDataMgr("QorProbeModule"), Kymo::eOk);
}

// Follows the count of modules that share the services: 2 after the load, 3 when a further module
// joins, 2 when it leaves. The object must stay the same throughout and go when the count runs out
// at the unload.
TEST_F(QorCoreServicesTest, LastReleaseRemovesTheServiceAndTheManagerRegistry)
{
  ASSERT_TRUE(loadCore());
  QorCoreServices* shared = services();
  // The library and the command module it loads.
  EXPECT_EQ(shared->dependencyCount(), 2);
  QorSecondApp second;
  // Joining existing services returns 0 and adds one to the count; it makes no second object. The
  // matching release must come before the local app object is gone.
  EXPECT_EQ(QorCoreServices::acquire(&second), 0);
  EXPECT_EQ(services(), shared);
  EXPECT_EQ(shared->dependencyCount(), 3);
  QorCoreServices::release(&second);
  EXPECT_TRUE(kyrxServiceIsRegistered("QorCoreServices"));
  EXPECT_EQ(shared->dependencyCount(), 2);

  ASSERT_TRUE(linker()->unloadApp("QorCore40", false));
  EXPECT_FALSE(kyrxServiceIsRegistered("QorCoreServices"));
  EXPECT_EQ(kyrxSysRegistry()->at("QorDatabaseDataRegistry"), nullptr);
  // After the shutdown this static call answers null, while instance() on the next line ends the
  // process. EXPECT_DEATH runs that statement in a child process, so the test program itself goes
  // on.
  EXPECT_EQ(QorCoreServices::editorServices(), nullptr);
  EXPECT_DEATH(QorCoreServices::instance(), "Attempt to access QorCoreServices after shutdown!");
}

// This program keeps the library mapped through the unload; after the restart
// it loads again as the host's fresh load does, with services of its own.
TEST_F(QorCoreServicesTest, LoadsAgainAfterItsUnloadAndRestart)
{
  // Stays open across the unload and the second load. The reloaded library must make a new packet
  // for a drawing that had one from the earlier services.
  KyDbDatabase drawing;
  ASSERT_TRUE(loadCore());
  qorUnloadCore();
  EXPECT_EQ(QorCoreServices::existingInstance(), nullptr);
  ASSERT_TRUE(loadCore()) << mOutput.take();
  ASSERT_NE(QorCoreServices::existingInstance(), nullptr);
  EXPECT_TRUE(kyrxServiceIsRegistered("QorCoreServices"));
  EXPECT_NE(services()->databaseData(&drawing), nullptr) << "packets for open drawings again";
}

// The library is not loaded here: the test calls acquire directly while the dictionary that should
// hold the service is out of the system registry. The call must fail with 3 and leave no half-made
// object behind.
TEST_F(QorCoreServicesTest, AcquireWithoutServiceDictionaryFailsAndCreatesNothing)
{
  // The removed dictionary is kept and put back below, before the registration is asked about and
  // before later tests load the library.
  KyRxObject* services = kyrxSysRegistry()->remove("ServiceDictionary");
  QorSecondApp app;
  EXPECT_EQ(QorCoreServices::acquire(&app), 3);
  kyrxSysRegistry()->atPut("ServiceDictionary", services);
  EXPECT_FALSE(kyrxServiceIsRegistered("QorCoreServices"));
  // The message differs from the one after a shutdown. For it to appear here, the restart in an
  // earlier test's TearDown must have wiped the note that services once existed.
  EXPECT_DEATH(QorCoreServices::instance(), "QorCoreServices::m_instance == NULL!");
}

// The pool starts with one stream. Lending three makes it grow to 3, and streams that come back
// are lent again before it grows further.
TEST_F(QorCoreServicesTest, StreamPoolLendsGrowsAndReusesTheFirstFreed)
{
  KyDbDatabase drawing;
  ASSERT_TRUE(loadCore());
  QorDatabaseDataQorCore* packet = services()->databaseData(&drawing);
  ASSERT_EQ(packet->streamPoolSize(), 1u);
  QorStreamKyGi* a = services()->acquireStream(&drawing);
  QorStreamKyGi* b = services()->acquireStream(&drawing);
  QorStreamKyGi* c = services()->acquireStream(&drawing);
  EXPECT_EQ(packet->streamPoolSize(), 3u);
  EXPECT_NE(a, b);
  EXPECT_EQ(b->database(), &drawing);
  // Given back in the order c, b but lent again as b, c: the search goes by place in the pool, not
  // by the time of return. A last-in, first-out list would return b as well, then c, so the size
  // check matters too: it stays at 3.
  services()->releaseStream(c);
  services()->releaseStream(b);
  EXPECT_EQ(services()->acquireStream(&drawing), b); // the first free one
  EXPECT_EQ(services()->acquireStream(&drawing), c);
  EXPECT_EQ(packet->streamPoolSize(), 3u);
  QorStreamKyGi foreign(&drawing);
  services()->releaseStream(&foreign); // not of the pool: nothing
  // At this point a, b and c are all lent. The foreign stream must not have freed any place, so
  // this request cannot be answered with a.
  EXPECT_NE(services()->acquireStream(&drawing), a);
}

// Goes through the small tables of one packet: what each does with a duplicate, with an id of
// another drawing and with a null. The ids used are ones that a new drawing already has; what they
// name does not matter.
TEST_F(QorCoreServicesTest, PacketListsAndTables)
{
  KyDbDatabase drawing, other;
  ASSERT_TRUE(loadCore());
  QorDatabaseDataQorCore* packet = services()->databaseData(&drawing);
  const KyDbObjectId source = drawing.layerZero(), clone1 = drawing.modelSpaceId(),
                     clone2 = drawing.paperSpaceId();
  packet->recordClone(source, clone1);
  // A second clone of the same source replaces the first: the table keeps one entry and answers
  // clone2. The way back from clone2 to the source works as well.
  packet->recordClone(source, clone2);
  EXPECT_EQ(packet->m_cloneSources.size(), 1u);
  KyDbObjectId found;
  EXPECT_TRUE(services()->cloneOfSource(source, found));
  EXPECT_EQ(found, clone2);
  EXPECT_TRUE(services()->sourceOfClone(clone2, found));
  EXPECT_EQ(found, source);
  EXPECT_TRUE(services()->hasClone(source));
  packet->recordClone(other.layerZero(), clone1); // another drawing's source: nothing
  EXPECT_EQ(packet->m_cloneSources.size(), 1u);
  EXPECT_FALSE(services()->cloneOfSource(KyDbObjectId(), found)); // no working database

  EXPECT_EQ(packet->setSetUpVarsId(other.layerZero()), Kymo::eWrongDatabase);
  EXPECT_TRUE(packet->m_setUpVarsId.isNull());
  // A null dictionary is accepted, and the second call is refused because of its name alone, not
  // because of its value.
  EXPECT_EQ(packet->addClonedDictionary("QOR_X", nullptr), Kymo::eOk);
  EXPECT_EQ(packet->addClonedDictionary("QOR_X", nullptr), Kymo::eDuplicateKey);
  KyDbDictionary* dictionary = nullptr;
  EXPECT_EQ(packet->findClonedDictionary("QOR_Y", dictionary), Kymo::eKeyNotFound);
  packet->addScheduleNotifyId(source);
  packet->addScheduleNotifyId(source);
  EXPECT_EQ(packet->m_scheduleNotifyIds.size(), 1u);
  packet->addChangedDispProps(source);
  packet->addChangedDispProps(clone1);
  packet->addChangedDispProps(source);
  // The source was added first and third. The repeat neither adds an entry nor moves the first
  // one, so the order is that of first addition.
  EXPECT_EQ(packet->m_changedDispProps, (KyDbObjectIdArray{source, clone1}));

  // Setting the object id list replaces what it held.
  services()->addObjectId(source);
  services()->addObjectId(clone1);
  services()->setObjectId(clone2);
  EXPECT_FALSE(services()->containsObjectId(source));
  EXPECT_FALSE(services()->containsObjectId(clone1));
  EXPECT_TRUE(services()->containsObjectId(clone2));
  services()->clearObjectIds();

  // While this flag is set the relation graph is withheld, yet the packet itself is still handed
  // out. Code that asks for the graph must therefore accept null for a drawing that has a packet.
  packet->m_wblockActive = true;
  EXPECT_EQ(services()->relationGraph(&drawing), nullptr);
  EXPECT_EQ(services()->databaseData(&drawing), packet);
}

// Without the command module no editor services are registered, so the library answers with an
// object of its own, the same one on repeated calls. A registered one must win at once, even
// though the fallback has already been given out.
TEST_F(QorCoreServicesTest, EditorServicesFallBackUntilOneIsRegistered)
{
  ASSERT_TRUE(loadCoreWithoutCommandModule()) << mOutput.take();
  QorAppEditorServices* own = QorCoreServices::editorServices();
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(QorCoreServices::editorServices(), own);

  auto registered = std::make_unique<QorAppEditorServices>();
  kyrxServiceDictionary()->atPut(qorEditorServicesName(), registered.get());
  EXPECT_EQ(QorCoreServices::editorServices(), registered.get());
  // Its destruction clears the cache; the fallback answers again.
  kyrxServiceDictionary()->remove(qorEditorServicesName());
  // The unique_ptr owns the object and the dictionary was given a plain pointer, so the entry has
  // to go first. The other order would leave the dictionary pointing at a destroyed object.
  registered.reset();
  EXPECT_EQ(QorCoreServices::editorServices(), own);
}

TEST_F(QorCoreServicesTest, WarningsAndErrorsPrintUnchangedWithoutTheCommandModule)
{
  // Warnings must come out even before the library is loaded, when there are no services to pass
  // them on.
  qorShowWarning("before the services");
  EXPECT_EQ(mOutput.take(), "before the services");
  ASSERT_TRUE(loadCoreWithoutCommandModule()) << mOutput.take();
  // Drops whatever the load printed, so that the comparisons below see the message and nothing
  // else.
  mOutput.take();
  for (auto show : {qorShowWarning, qorShowError, qorShowInformation}) {
    // The text holds a per cent sign followed by a letter. It must come out as it is, which it
    // would not if it were used as a format string.
    EXPECT_EQ(show("\nCheck 100%s"), 0);
    EXPECT_EQ(mOutput.take(), "\nCheck 100%s");
  }
  // A feature not built here is named on the command line by default.
  EXPECT_EQ(qorShowStubMessage("WALLADD"), 0);
  EXPECT_NE(mOutput.take().find("WALLADD"), std::string::npos);
  // These three answer 3 when no command module is there to keep the data.
  EXPECT_EQ(QorCoreServices::retainGuiDocumentData(), 3);
  EXPECT_EQ(QorCoreServices::releaseGuiDocumentData(), 3);
  EXPECT_EQ(QorCoreServices::flushGuiDocumentData(), 3);
}

// A screen size and the length in drawing units it stands for. A positive size is taken as it is;
// a negative one is a percentage of the view height; zero takes a default percentage.
struct ScreenSizeCase {
  double size;
  double expected;
};

// Runs through the answers of the default class one after another, with no view or document behind
// it. Many results are preset to something else first, so that a call that leaves its output alone
// is noticed.
TEST_F(QorCoreServicesTest, DefaultEditorServicesAnswers)
{
  ASSERT_TRUE(loadCore());
  // An earlier command module handed its own view size over when it went.
  qorSetDefaultViewSize(100.0);
  QorAppEditorServices library; // the command module's own are registered now
  QorAppEditorServices* editor = &library;
  for (const ScreenSizeCase& c :
       {ScreenSizeCase{4.0, 4.0}, ScreenSizeCase{-10.0, 5.0}, ScreenSizeCase{0.0, 2.5}}) {
    SCOPED_TRACE(c.size);
    // With a view height of 100, a size of -10 gives 10 per cent, halved: 5. Zero gives 2.5, which
    // is what -5 would give by the same sum.
    EXPECT_DOUBLE_EQ(editor->resolveScreenSize(nullptr, c.size), c.expected);
  }
  qorSetDefaultViewSize(250.0);
  // Two separate values: viewSize() stays at 100 while the default view size is 250. The size sum
  // uses the latter, 250 * 0.05 / 2 = 6.25.
  EXPECT_DOUBLE_EQ(editor->viewSize(), 100.0);
  EXPECT_DOUBLE_EQ(editor->resolveScreenSize(nullptr, 0.0), 6.25);
  qorSetDefaultViewSize(100.0);
  KyDbDatabase drawing;
  QorStreamKyGi stream(&drawing);
  // The corners are 40 apart in height, with the second below the first. The viewport's height
  // replaces the default one: 40 * 0.10 / 2 = 2, where the default of 100 would have given 5.
  stream.attachViewport({KyGePoint2d(0, 10), KyGePoint2d(30, -30)});
  EXPECT_DOUBLE_EQ(editor->resolveScreenSize(&stream, -10.0), 2.0);

  std::string pattern;
  double angle = -1, scale = -1, spacing = -1;
  bool doubled = true;
  editor->getHatchDefaults(pattern, angle, scale, spacing, doubled);
  EXPECT_EQ(pattern, "_U");
  EXPECT_EQ(angle, 0.0);
  EXPECT_EQ(scale, 1.0);
  EXPECT_EQ(spacing, 1.0);
  EXPECT_FALSE(doubled);

  std::unique_ptr<KyDbIdIterator> iterator;
  KyDbOpenGuard<KyDbBlockTableRecord> space(drawing.modelSpaceId(), KyDbOpenMode::eForRead);
  // The default class does not list model space and says so. An ordinary block is listed, as
  // BlockEntitiesOfAnOrdinaryBlock shows.
  EXPECT_EQ(editor->newBlockIterator(space.get(), iterator, true, true), Kymo::eNotApplicable);
  KyDbObjectIdArray ids;
  EXPECT_EQ(editor->collectBlockEntities(space.get(), ids, true), Kymo::eNotApplicable);

  KyDbDatabase another;
  EXPECT_EQ(editor->streamForDatabase(&drawing), &qorNullStream());
  EXPECT_EQ(editor->streamForDatabase(&another), &qorNullStream());
  // There is one null stream for the program and it is bound to the drawing asked about last.
  // Whoever needs its database has to read it before the next request.
  EXPECT_EQ(qorNullStream().database(), &another);
  qorNullStream().line3d(KyGePoint3d(0, 0, 0), KyGePoint3d(1, 1, 1));

  std::string name;
  EXPECT_EQ(editor->getDrawingFileName(nullptr, name), Kymo::eNoDatabase);
  std::string text;
  EXPECT_EQ(editor->formatDistance(1.5, text, 2, 4), Kymo::eOk);
  // The two numbers passed after the text have no effect here: the result has six decimals
  // whatever they are.
  EXPECT_EQ(text, "1.500000");
  EXPECT_FALSE(editor->isReadingDxf(&drawing));
  // The answer comes from this flag in the drawing's packet, so it needs the loaded library and a
  // packet for the drawing.
  services()->databaseData(&drawing)->m_dxfInActive = true;
  EXPECT_TRUE(editor->isReadingDxf(&drawing));
  EXPECT_FALSE(editor->isCurrentCommand("LINE"));
  text.clear();
  EXPECT_EQ(editor->formatDistanceDefault(2.25, text, 2, 4), Kymo::eOk);
  EXPECT_EQ(text, "2.250000");

  // Without an editor: plan view of the world, no documents, nothing the host is asked.
  KyGePoint2d onScreen;
  // The view is a plan of the world, so z is dropped: (3, -4, 5) becomes (3, -4). The point is
  // both returned and written to the first argument.
  EXPECT_EQ(editor->worldToDisplay(onScreen, KyGePoint3d(3, -4, 5)), KyGePoint2d(3, -4));
  EXPECT_EQ(onScreen, KyGePoint2d(3, -4));
  KyGeVector3d axis(1, 0, 0);
  EXPECT_EQ(editor->currentUcsZAxis(axis), KyGeVector3d(0, 0, 1));
  EXPECT_EQ(axis, KyGeVector3d(0, 0, 1));
  KyGeVector3d vector;
  EXPECT_FALSE(editor->getDocumentVector(vector, &drawing));
  EXPECT_EQ(editor->currentDocumentValue(), 0);
  EXPECT_EQ(editor->currentViewportNumber(), 0);
  EXPECT_FALSE(editor->isShadedView(KyDbObjectId()));
  for (auto state : {&QorAppEditorServices::documentStateA, &QorAppEditorServices::documentStateC,
                     &QorAppEditorServices::documentStateE, &QorAppEditorServices::documentStateG})
    EXPECT_FALSE((editor->*state)(&drawing));
  for (auto list : {&QorAppEditorServices::documentIdListA, &QorAppEditorServices::documentIdListB,
                    &QorAppEditorServices::documentIdListC})
    EXPECT_EQ((editor->*list)(&drawing), nullptr);
  std::string names = "kept";
  EXPECT_EQ(editor->getCommandNames(names), Kymo::eNotApplicable);
  // The list is emptied even though the call reports that it does not apply, so a caller cannot
  // mistake old names for an answer.
  EXPECT_TRUE(names.empty());
  EXPECT_EQ(editor->setLispString("a", "b", &drawing), Kymo::eNotApplicable);
  EXPECT_EQ(editor->setLispReal("a", 1.0, &drawing), Kymo::eNotApplicable);
  EXPECT_EQ(editor->setLispInteger("a", 1, &drawing), Kymo::eNotApplicable);
  int index = 5;
  EXPECT_EQ(editor->indexControl(index, &drawing), Kymo::eNotApplicable);
  EXPECT_EQ(editor->setIndexControl(1, &drawing), Kymo::eNotApplicable);
  KyDbObjectIdArray others;
  EXPECT_EQ(editor->collectBlockEntities2(space.get(), ids, others, true), Kymo::eNotApplicable);
  EXPECT_EQ(editor->modelSpaceEntityIds(&drawing, ids), Kymo::eInvalidInput);
  qorSetEditorFlag(true);
  EXPECT_TRUE(qorEditorFlag());
  // The flag belongs to the whole program, so it is put back for the tests that follow.
  qorSetEditorFlag(false);
  EXPECT_FALSE(qorEditorFlag());
}

// An editor that reports a current command, to show how names compare.
class QorCommandEditor : public QorAppEditorServices {
public:
  Kymo::ErrorStatus getCurrentCommand(std::string& name) override
  {
    // Written in mixed case on purpose: the test expects LINE to match it and LINES not to, so the
    // comparison ignores case but takes the whole name.
    name = "Line";
    return Kymo::eOk;
  }
};

// Needs no loaded library, since the editor object lives in the test. It covers the answers that
// depend on a current command and on the program-wide view direction.
TEST_F(QorCoreServicesTest, DefaultEditorConvertsAnglesAndKeepsTheViewDefaults)
{
  QorCommandEditor editor;
  EXPECT_TRUE(editor.isCurrentCommand("LINE"));
  EXPECT_FALSE(editor.isCurrentCommand("LINES"));
  std::string text;
  // A quarter turn in radians comes out as 90 degrees with six decimals; the other two arguments
  // do not change it.
  EXPECT_EQ(editor.formatAngle(std::numbers::pi / 2, text, 0, 4), Kymo::eOk);
  EXPECT_EQ(text, "90.000000");
  KyGeVector3d direction;
  EXPECT_EQ(editor.currentViewDirection(direction), KyGeVector3d(0, 0, 1));
  qorSetDefaultViewDirection(KyGeVector3d(1, 0, 0));
  EXPECT_EQ(editor.currentViewDirection(direction), KyGeVector3d(1, 0, 0));
  EXPECT_EQ(direction, KyGeVector3d(1, 0, 0));
  // Back to the plan view. The default direction outlives this editor object, and the test above
  // expects the z axis.
  qorSetDefaultViewDirection(KyGeVector3d(0, 0, 1));
  EXPECT_EQ(editor.getXrefName(nullptr, text), Kymo::eNotApplicable);
  // The text is filled in although the call fails, so callers must go by the status and not by
  // whether the text is empty.
  EXPECT_EQ(text, "FAKEXREF");
  EXPECT_EQ(editor.gripSize(), 3);
  EXPECT_DOUBLE_EQ(editor.gripSizeReal(), 3.0);
  EXPECT_EQ(editor.displayModeFor(0, 0), 1);
  EXPECT_EQ(editor.resolveXrefs(nullptr), Kymo::eInvalidInput);
}

// An ordinary block of three lines whose middle one is erased.
std::vector<KyDbObjectId> addBlockOfLines(KyDbDatabase& drawing, KyDbObjectId& blockId)
{
  // The table, the block and the middle line are all open for write at once, and the guards close
  // them in the reverse order when the function returns. The caller can open the block for read
  // only after that.
  KyDbOpenGuard<KyDbBlockTable> table(drawing.blockTableId(), KyDbOpenMode::eForWrite);
  auto record = std::make_unique<KyDbBlockTableRecord>();
  record->setName("B");
  EXPECT_EQ(table->add(std::move(record), blockId), Kymo::eOk);
  KyDbOpenGuard<KyDbBlockTableRecord> block(blockId, KyDbOpenMode::eForWrite);
  std::vector<KyDbObjectId> lines(3);
  for (KyDbObjectId& id : lines)
    block->appendKyDbEntity(id,
                            std::make_unique<KyDbLine>(KyGePoint3d(0, 0, 0), KyGePoint3d(1, 0, 0)));
  // Erasing keeps the object and its id. The returned list therefore has three valid ids, the
  // second of them of an erased line.
  KyDbOpenGuard<KyDbEntity> middle(lines[1], KyDbOpenMode::eForWrite);
  EXPECT_EQ(middle->erase(), Kymo::eOk);
  return lines;
}

// The same block is listed with and without its erased line, then walked with an iterator. It
// stays open for read the whole time, because the calls take the open record and not its id.
TEST_F(QorCoreServicesTest, BlockEntitiesOfAnOrdinaryBlock)
{
  ASSERT_TRUE(loadCore());
  QorAppEditorServices* editor = QorCoreServices::editorServices();
  KyDbDatabase drawing;
  KyDbObjectId blockId;
  const std::vector<KyDbObjectId> lines = addBlockOfLines(drawing, blockId);
  KyDbOpenGuard<KyDbBlockTableRecord> block(blockId, KyDbOpenMode::eForRead);
  ASSERT_TRUE(block);

  struct Case {
    bool skipErased;
    KyDbObjectIdArray expected;
  };
  // Skipping erased entities leaves the first and third line; otherwise the list has all three, in
  // the order in which they were added.
  for (const Case& c : {Case{true, {lines[0], lines[2]}}, Case{false, lines}}) {
    SCOPED_TRACE(c.skipErased);
    KyDbObjectIdArray ids{drawing.modelSpaceId()}; // what the list held goes
    EXPECT_EQ(editor->collectBlockEntities(block.get(), ids, c.skipErased), Kymo::eOk);
    EXPECT_EQ(ids, c.expected);
  }

  std::unique_ptr<KyDbIdIterator> iterator;
  EXPECT_EQ(editor->newBlockIterator(block.get(), iterator, true, true), Kymo::eOk);
  EXPECT_EQ(iterator->objectId(), lines[0]);
  EXPECT_EQ(editor->newBlockIterator(block.get(), iterator, false, true), Kymo::eOk);
  // With false as the third argument the new iterator stands at its end until start() is called. A
  // loop that tests done() straight away would visit nothing.
  EXPECT_TRUE(iterator->done());
  iterator->start();
  EXPECT_EQ(iterator->objectId(), lines[0]);
}

// An unsaved drawing has a name that is empty, and this counts as success; the stale text must go.
// After saving, the answer is the full path. A null drawing is an error instead, as tested above.
TEST_F(QorCoreServicesTest, AnUnsavedDrawingHasAnEmptyFileName)
{
  ASSERT_TRUE(loadCore());
  QorAppEditorServices* editor = QorCoreServices::editorServices();
  KyDbDatabase drawing;
  std::string name = "stale";
  EXPECT_EQ(editor->getDrawingFileName(&drawing, name), Kymo::eOk);
  EXPECT_EQ(name, "");
  const std::string path = mRegistry.path() + "/named.qdf";
  ASSERT_EQ(drawing.saveAs(path), Kymo::eOk);
  EXPECT_EQ(editor->getDrawingFileName(&drawing, name), Kymo::eOk);
  EXPECT_EQ(name, path);
}

TEST_F(QorCoreServicesTest, StubMessagesFollowTheRegistry)
{
  struct Case {
    const char* label;
    // For -1 nothing is written, so that the case meets a registry without the value.
    int value; // -1: not set
    bool printed;
  };
  ASSERT_TRUE(loadCore());
  QorAppOvx* core = qorFindApp(qorCoreAppName());
  ASSERT_NE(core, nullptr);
  ASSERT_NE(core->machineRegistryInfo(), nullptr);
  QorAppEditorServices library;
  QorAppEditorServices* editor = &library;
  // The default case has to stay first: a value written by a later case is not taken out again.
  // The message is printed when the value is missing, 1 or 2, and withheld for 0 and for an
  // unknown 7.
  for (const Case& c :
       {Case{"default", -1, true}, Case{"printed", 1, true}, Case{"printer", 2, true},
        Case{"silent", 0, false}, Case{"unknown", 7, false}}) {
    SCOPED_TRACE(c.label);
    if (c.value >= 0) {
      ASSERT_TRUE(core->machineRegistryInfo()->setDword("Messages", "stubmsg", c.value));
    }
    mOutput.take();
    editor->showStubMessage("MASSELEMENT");
    const std::string said = mOutput.take();
    EXPECT_EQ(said.find("MASSELEMENT") != std::string::npos, c.printed) << said;
  }
}

TEST_F(QorCoreServicesTest, IfcSupportIsTheMassElementSectionsMachineSwitch)
{
  ASSERT_TRUE(loadCore());
  QorAppOvx* core = qorFindApp(qorCoreAppName());
  ASSERT_NE(core, nullptr);
  ASSERT_NE(core->machineRegistryInfo(), nullptr);
  // A null application reads as switched off, the same as a missing value.
  EXPECT_EQ(qorMassElemIfcSupport(nullptr), 0);
  EXPECT_EQ(qorMassElemIfcSupport(core), 0);
  // Read with a default of -1 and without storing it. Getting -1 back proves that the question
  // just before did not write its own 0 into the registry.
  EXPECT_EQ(core->machineRegistryInfo()->getDword("MassElem", "IFC_Support", -1, false), -1)
      << "a missing value is not stored";
  ASSERT_TRUE(
      core->machineRegistryInfo()->setDword(qorMassElemRegistrySection(), "IFC_Support", 1));
  EXPECT_EQ(qorMassElemIfcSupport(core), 1);
}

// A guard holds a drawing and makes it the working one only between lock and unlock. On its way
// out it must bring back the database that was working before the first lock.
TEST_F(QorCoreServicesTest, DocumentLockSwitchesTheWorkingDatabaseForAWhile)
{
  KyDbDatabase working, edited, third;
  KyDbHostApplicationServices* host = hostApplicationServices();
  host->setWorkingDatabase(&working);
  ASSERT_TRUE(loadCore());
  QorAppEditorServices library; // the command module's own lock documents
  {
    auto guard = library.lockDocument(&edited);
    EXPECT_EQ(host->workingDatabase(), &working); // nothing switched yet
  }
  {
    auto guard = library.lockDocument(&edited);
    EXPECT_EQ(guard->lockDatabase(&edited, false), Kymo::eOk); // its own: nothing
    EXPECT_EQ(host->workingDatabase(), &working);
    EXPECT_EQ(guard->unlock(), Kymo::eOk); // without lock: nothing
    guard->lock(false);
    // The second lock must not note the edited drawing as the previous one, or the end of the
    // scope would bring back that drawing.
    guard->lock(false);
    EXPECT_EQ(host->workingDatabase(), &edited);
    // Moves on to a third drawing under the same guard. When the scope ends the working database
    // is the one from before the first lock, not the edited drawing in between.
    guard->lockDatabase(&third, false);
    EXPECT_EQ(host->workingDatabase(), &third);
  }
  EXPECT_EQ(host->workingDatabase(), &working);
  {
    auto previous = std::make_unique<KyDbDatabase>();
    host->setWorkingDatabase(previous.get());
    QorWorkingDatabase guard(&edited);
    guard.lock(false);
    // The database to go back to is destroyed while the guard is still locked, so the guard has to
    // learn of this. It then leaves no working database.
    previous.reset();
    guard.unlock(); // a destroyed database never comes back as working
    EXPECT_EQ(host->workingDatabase(), nullptr);
  }
  // The drawings on this stack are destroyed before TearDown runs. Clearing the host's pointer
  // here keeps it from outliving them even when a check above has failed.
  host->setWorkingDatabase(nullptr);
}

} // namespace
