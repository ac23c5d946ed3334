// QorDocumentDataTest.cpp - per-document packets appear and vanish with the
// documents, their registry comes and goes with its managers, and the
// command module's packets follow documents and drawings while it is loaded.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "KyApDocManager.h"
#include "KyDbDatabase.h"
#include "KyRxDictionary.h"
#include "QorDocumentData.h"
#include "QorVerbixModuleTest.h"
#include "QorVerbixServices.h"

namespace {

// A test loads the module by itself and not in a shared SetUp(), so it can look at the registry
// and at open documents from before the load.
class QorDocumentDataTest : public QorVerbixModuleTest {
protected:
  // The document manager is shared between tests, so documents go here, ahead of the base class's
  // own teardown, and none stays open for the next test.
  void TearDown() override
  {
    kyDocManagerPtr()->closeAll();
    QorVerbixModuleTest::TearDown();
  }
  static KyApDocManager* documents() { return kyDocManagerPtr(); }
  static bool registryPresent() { return kyrxSysRegistry()->at("QorDocumentDataRegistry"); }
};

TEST_F(QorDocumentDataTest, RegistryLivesWhileAnyManagerDoes)
{
  KyApDocument* before = documents()->newDocument();
  EXPECT_FALSE(registryPresent());
  ASSERT_TRUE(load("QorVerbix40")) << mOutput.take();
  EXPECT_TRUE(registryPresent());
  EXPECT_EQ(qorRegisterDocumentDataClass("Probe", QorDocumentData::desc()), Kymo::eOk);
  // A document open before the module registered gets its packet at once.
  ASSERT_NE(qorFindDocumentDataMgr("Probe"), nullptr);
  const QorDocumentData* packet = qorFindDocumentDataMgr("Probe")->data(before);
  ASSERT_NE(packet, nullptr);
  EXPECT_EQ(packet->document(), before);

  // A taken name is refused, and the refusal must leave the first manager alone: the same packet
  // pointer comes back.
  EXPECT_EQ(qorRegisterDocumentDataClass("Probe", QorDocumentData::desc()), Kymo::eInvalidInput);
  EXPECT_EQ(qorFindDocumentDataMgr("Probe")->data(before), packet); // the first stays
  std::vector<QorDocumentDataMgr*> managers;
  qorAllDocumentDataMgrs(managers);
  // Two managers: Probe and the one the command module registers for itself.
  EXPECT_EQ(managers.size(), 2u);

  EXPECT_EQ(qorUnregisterDocumentDataClass("Probe"), Kymo::eOk);
  EXPECT_TRUE(registryPresent()); // the command module's remains
  EXPECT_EQ(qorFindDocumentDataMgr("Probe"), nullptr);
  // With Probe gone the module's manager is the last one, so unloading takes the registry away
  // too. Unregistering after that still reports eInvalidInput.
  ASSERT_TRUE(linker()->unloadApp("QorVerbix40", false)) << mOutput.take();
  EXPECT_FALSE(registryPresent());
  EXPECT_EQ(qorUnregisterDocumentDataClass("Probe"), Kymo::eInvalidInput);
}

TEST_F(QorDocumentDataTest, APacketClassOfAnotherKindMakesNoPacketAndSaysSo)
{
  KyApDocument* doc = documents()->newDocument();
  ASSERT_TRUE(load("QorVerbix40")) << mOutput.take();
  // Registration accepts a class of the wrong kind. The mismatch surfaces where a packet is made,
  // so the manager exists but its data for the document is null.
  ASSERT_EQ(qorRegisterDocumentDataClass("Wrong", QorDatabaseDataQorVerbix::desc()), Kymo::eOk);
  EXPECT_EQ(qorFindDocumentDataMgr("Wrong")->data(doc), nullptr);
  EXPECT_NE(mOutput.take().find("ERROR: QorDocumentData not of correct type!"), std::string::npos);
  EXPECT_EQ(qorUnregisterDocumentDataClass("Wrong"), Kymo::eOk);
}

TEST_F(QorDocumentDataTest, TheCommandModulesPacketsFollowDocumentsAndDrawings)
{
  KyApDocument* early = documents()->newDocument();
  ASSERT_TRUE(load("QorVerbix40")) << mOutput.take();
  QorVerbixServices* services = QorVerbixServices::instance();
  EXPECT_NE(services->documentData(early), nullptr);
  EXPECT_NE(services->databaseData(early->database()), nullptr);

  KyApDocument* late = documents()->newDocument();
  QorDocumentDataQorVerbix* packet = services->documentData(late);
  ASSERT_NE(packet, nullptr);
  EXPECT_EQ(services->documentDataOf(late->database()), packet);
  EXPECT_NE(services->databaseData(late->database()), nullptr);

  // Saved before the close, because late may not be dereferenced afterwards. Both pointers then
  // serve only as keys for the lookups.
  const KyDbDatabase* lateDrawing = late->database();
  ASSERT_EQ(documents()->closeDocument(late), Kymo::eOk);
  EXPECT_EQ(services->documentData(late), nullptr);
  EXPECT_EQ(services->databaseData(lateDrawing), nullptr);
  EXPECT_NE(services->documentData(early), nullptr);

  ASSERT_TRUE(linker()->unloadApp("QorVerbix40", false)) << mOutput.take();
  EXPECT_FALSE(registryPresent());
}

TEST(QorDocumentDataQorVerbix, CommandDepthNeverGoesBelowZero)
{
  QorDocumentDataQorVerbix packet;
  // An end without a start leaves the depth at 0 instead of -1, so the two starts and one end that
  // follow give 1.
  packet.commandEnded();
  EXPECT_EQ(packet.depth(), 0);
  packet.commandStarted();
  packet.commandStarted();
  packet.commandEnded();
  EXPECT_EQ(packet.depth(), 1);
}

TEST(QorDocumentDataQorVerbix, InitClearsTheCommandFlagsButKeepsTheLookupMark)
{
  KyApDocument* doc = kyDocManagerPtr()->newDocument();
  QorDocumentDataQorVerbix packet;
  // init() needs a document: without one it ends the process, as the last test shows.
  packet.setDocument(doc);
  packet.plotRunning = packet.eraseRunning = packet.pickfirstRefreshWanted = true;
  packet.layerKeyMenuLookupDone = packet.dimLinearRunning = true;
  packet.commandStarted();
  packet.init();
  EXPECT_FALSE(packet.isPlotRunning());
  EXPECT_FALSE(packet.isEraseRunning());
  EXPECT_FALSE(packet.pickfirstRefreshWanted);
  EXPECT_TRUE(packet.layerKeyMenuLookupDone);
  // Like the lookup mark, this flag survives init(), while the depth falls from 1 to 0.
  EXPECT_TRUE(packet.isDimLinearRunning());
  EXPECT_EQ(packet.depth(), 0);
  KyGeVector3d direction(1, 2, 3);
  EXPECT_FALSE(packet.renderLispViewDirection(direction));
  packet.renderLispRunning = true;
  packet.savedViewDirection = KyGeVector3d(0, 0, 1);
  // Once the flag is set the saved direction overwrites the argument, so z turns from 3 into 1.
  ASSERT_TRUE(packet.renderLispViewDirection(direction));
  EXPECT_EQ(direction.z, 1.0);
  kyDocManagerPtr()->closeAll();
}

TEST(QorDocumentDataDeathTest, APacketWithoutDocumentStopsTheHost)
{
  QorDocumentData packet;
  // The statement runs in a child process, so the test run survives it. The pattern is a regular
  // expression, hence the escaped parentheses.
  EXPECT_DEATH(packet.init(), "QorDocumentData::init\\(\\) NULL document!");
}

} // namespace
