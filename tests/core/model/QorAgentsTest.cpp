// QorAgentsTest.cpp - agent factories: lookup through the class hierarchy,
// simple registrations, replacement, applications leaving, the dump; the class tree.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "../../platform/host/rx/KyRxTestOutput.h"
#include "KyDbLine.h"
#include "KyRxClass.h"
#include "QorAgents.h"
#include "QorDbEntity.h"
#include "QorDbGeo.h"
#include "QorGeProfile.h"

class QorTestBodyAgent : public QorBodyAgent {
public:
  KYRX_DECLARE_MEMBERS(QorTestBodyAgent)
  Kymo::ErrorStatus getBody(const KyDbEntity*, Formix::Body&) override { return Kymo::eOk; }
};
class QorTestBetterBodyAgent : public QorTestBodyAgent {
public:
  KYRX_DECLARE_MEMBERS(QorTestBetterBodyAgent)
};
class QorTestProfileAgent : public QorProfileAgent {
public:
  KYRX_DECLARE_MEMBERS(QorTestProfileAgent)
  std::unique_ptr<QorGeProfile> getProfile(const KyDbObject*, const KyGePlane&,
                                           KyGeMatrix3d&) override
  {
    return nullptr;
  }
};
class QorTestOtherProfileAgent : public QorTestProfileAgent {
public:
  KYRX_DECLARE_MEMBERS(QorTestOtherProfileAgent)
};
KYRX_DEFINE_MEMBERS(QorTestProfileAgent, QorProfileAgent, 40,
                    []() -> KyRxObject* { return new QorTestProfileAgent; })
KYRX_DEFINE_MEMBERS(QorTestOtherProfileAgent, QorTestProfileAgent, 40,
                    []() -> KyRxObject* { return new QorTestOtherProfileAgent; })
KYRX_DEFINE_MEMBERS(QorTestBodyAgent, QorBodyAgent, 40,
                    []() -> KyRxObject* { return new QorTestBodyAgent; })
KYRX_DEFINE_MEMBERS(QorTestBetterBodyAgent, QorTestBodyAgent, 40,
                    []() -> KyRxObject* { return new QorTestBetterBodyAgent; })

namespace {

// Applications are only compared, never reached.
const QorAppOvx* const kLibrary = reinterpret_cast<const QorAppOvx*>(0x10);
const QorAppOvx* const kPlugIn = reinterpret_cast<const QorAppOvx*>(0x20);

class QorAgentsTest : public ::testing::Test {
protected:
  static void SetUpTestSuite()
  {
    QorTestBodyAgent::rxInit();
    QorTestBetterBodyAgent::rxInit();
    QorTestProfileAgent::rxInit();
    QorTestOtherProfileAgent::rxInit();
    kyrxBuildClassHierarchy();
  }
  const KyRxClass* body = QorBodyAgent::desc();
  const KyRxClass* plain = QorTestBodyAgent::desc();
  const KyRxClass* better = QorTestBetterBodyAgent::desc();
};

TEST_F(QorAgentsTest, LookupServesEveryFamilyEntityFromTheEntityRegistration)
{
  auto factory = QorAgentFactory::createLookUp();
  factory->registerAgent(QorDbEntity::desc(), body, plain, kLibrary);
  QorAbstractAgent* agent = factory->getAgent(QorDbGeo::desc(), body, kLibrary);
  ASSERT_NE(agent, nullptr);
  EXPECT_EQ(agent->isA(), plain);
  EXPECT_EQ(agent->agentType(), body);
  // One instance per implementation class.
  EXPECT_EQ(factory->getAgent(QorDbEntity::desc(), body, kLibrary), agent);
  EXPECT_EQ(factory->getAgent(KyDbLine::desc(), body, kLibrary), nullptr);
  EXPECT_EQ(factory->getAgent(nullptr, body, kLibrary), nullptr);
  EXPECT_EQ(factory->getAgent(QorDbGeo::desc(), QorProfileAgent::desc(), kLibrary), nullptr);
}

TEST_F(QorAgentsTest, SecondRegistrationTakesOverAndTheFirstStaysInTheStore)
{
  auto factory = QorAgentFactory::createLookUp();
  factory->registerAgent(QorDbEntity::desc(), body, plain, kLibrary);
  factory->registerAgent(QorDbEntity::desc(), body, better, kPlugIn);
  EXPECT_EQ(factory->getAgent(QorDbGeo::desc(), body, kLibrary)->isA(), better);
  EXPECT_TRUE(factory->setActiveAgent(QorDbEntity::desc(), body, plain));
  EXPECT_EQ(factory->getAgent(QorDbGeo::desc(), body, kLibrary)->isA(), plain);
  // An implementation the store lacks changes nothing; an unregistered pair is refused.
  EXPECT_TRUE(factory->setActiveAgent(QorDbEntity::desc(), body, KyDbLine::desc()));
  EXPECT_EQ(factory->getAgent(QorDbGeo::desc(), body, kLibrary)->isA(), plain);
  EXPECT_FALSE(factory->setActiveAgent(QorDbGeo::desc(), body, better));
}

// The body and profile factories: registered per class, served to its
// descendants, the active one chosen among those registered.
TEST_F(QorAgentsTest, BodyAndProfileFactoriesServeTheirRegistrations)
{
  QorBodyFactory bodies;
  QorBodyAgent* bodyAgent = nullptr;
  EXPECT_EQ(bodies.getBodyAgent(KyDbLine::desc(), bodyAgent), Kymo::eNotAvailable);
  EXPECT_FALSE(bodies.setBodyAgent(KyDbLine::desc(), better));
  bodies.registerBodyAgent(QorDbEntity::desc(), plain, kLibrary);
  bodies.registerBodyAgent(QorDbEntity::desc(), better, kPlugIn);
  ASSERT_EQ(bodies.getBodyAgent(QorDbGeo::desc(), bodyAgent), Kymo::eOk);
  EXPECT_EQ(bodyAgent->isA(), better);
  EXPECT_TRUE(bodies.setBodyAgent(QorDbEntity::desc(), plain));
  ASSERT_EQ(bodies.getBodyAgent(QorDbGeo::desc(), bodyAgent), Kymo::eOk);
  EXPECT_EQ(bodyAgent->isA(), plain);

  QorProfileFactory profiles;
  const KyRxClass* profile = QorTestProfileAgent::desc();
  const KyRxClass* other = QorTestOtherProfileAgent::desc();
  QorProfileAgent* profileAgent = nullptr;
  EXPECT_FALSE(profiles.setProfileAgent(KyDbLine::desc(), profile));
  profiles.registerProfileAgent(QorDbEntity::desc(), profile, kLibrary);
  profiles.registerProfileAgent(QorDbEntity::desc(), other, kPlugIn);
  ASSERT_EQ(profiles.getProfileAgent(QorDbGeo::desc(), profileAgent), Kymo::eOk);
  EXPECT_EQ(profileAgent->isA(), other);
  EXPECT_TRUE(profiles.setProfileAgent(QorDbEntity::desc(), profile));
  ASSERT_EQ(profiles.getProfileAgent(QorDbGeo::desc(), profileAgent), Kymo::eOk);
  EXPECT_EQ(profileAgent->isA(), profile);
  EXPECT_EQ(profiles.getProfileAgent(KyDbLine::desc(), profileAgent), Kymo::eNotAvailable);
}

TEST_F(QorAgentsTest, SimpleFactoryRegistersTheAgentTypeAsItsOwnImplementation)
{
  auto factory = QorAgentFactory::createSimple();
  factory->registerAgent(QorDbEntity::desc(), plain, plain, kLibrary);
  EXPECT_EQ(factory->getAgent(QorDbEntity::desc(), plain, kLibrary)->isA(), plain);
  // No walk up the hierarchy: the pair gets registered with the type itself.
  EXPECT_EQ(factory->getAgent(QorDbGeo::desc(), better, kLibrary)->isA(), better);
  KyRxTestOutput output;
  factory->dump("");
  const std::string text = output.take();
  EXPECT_NE(text.find("CONTENT OF THE SIMPLE AGENT FACTORY"), std::string::npos);
  EXPECT_NE(text.find("(  2 elments)"), std::string::npos) << text;
  // An abstract agent type makes no agent.
  EXPECT_EQ(factory->getAgent(QorDbGeo::desc(), body, kLibrary), nullptr);
}

TEST_F(QorAgentsTest, AgentsOfOtherApplicationsOutliveAnApplicationsLeaving)
{
  auto factory = QorAgentFactory::createLookUp();
  factory->registerAgent(QorDbEntity::desc(), body, plain, kPlugIn);
  factory->registerAgent(KyDbLine::desc(), body, better, kLibrary);
  factory->registerAgent(KyDbCurve::desc(), body, better, kLibrary);
  std::vector<const QorAgentStoreEntry*> entries;
  EXPECT_EQ(factory->collectAgents(KyDbCurve::desc(), body, entries, kLibrary), 2u);
  ASSERT_EQ(entries.size(), 1u); // the line's registration; the entity's is the plug-in's
  EXPECT_EQ(entries[0]->implementation, better);
  factory->unregisterApplication(kPlugIn);
  // Family entities now fall through to the curve's registration.
  ASSERT_NE(factory->getAgent(QorDbGeo::desc(), body, kLibrary), nullptr);
  EXPECT_EQ(factory->getAgent(QorDbGeo::desc(), body, kLibrary)->isA(), better);
  ASSERT_NE(factory->getAgent(KyDbLine::desc(), body, kLibrary), nullptr);
  EXPECT_EQ(factory->getAgent(KyDbLine::desc(), body, kLibrary)->isA(), better);
  EXPECT_EQ(factory->getAgent(KyDbCurve::desc(), body, kLibrary)->isA(), better);
}

TEST_F(QorAgentsTest, LookupDumpNamesClassesBetweenRegisteredOnes)
{
  auto factory = QorAgentFactory::createLookUp();
  factory->registerAgent(KyDbEntity::desc(), body, plain, kLibrary);
  KyRxTestOutput output;
  factory->dump("Bodies");
  EXPECT_NE(output.take().find("\nNo Agent-less problem classes detected."), std::string::npos);
  factory->registerAgent(KyDbLine::desc(), body, better, kLibrary);
  factory->dump("Bodies");
  const std::string text = output.take();
  EXPECT_EQ(text.rfind("\nBodies\nCONTENT OF THE LOOKUP AGENT FACTORY", 0), 0u) << text;
  EXPECT_NE(text.find("\nDetected 1 Agent-less problem classes:\n    " +
                      std::string(30 - KyDbCurve::desc()->name().size(), ' ') + "KyDbCurve"),
            std::string::npos)
      << text;
}

TEST_F(QorAgentsTest, AgentTypesMustDeriveFromTheAbstractAgent)
{
  EXPECT_THROW(QorAbstractAgent{KyDbLine::desc()}, std::invalid_argument);
  EXPECT_THROW(QorAbstractAgent{plain}, std::invalid_argument);
  EXPECT_NO_THROW(QorAbstractAgent{body});
}

TEST_F(QorAgentsTest, ClassTreeChildrenDescendantsAndLeaves)
{
  QorRxClassTree tree;
  tree.build();
  std::vector<const KyRxClass*> children, descendants, leaves, all;
  tree.getChildren(QorBodyAgent::desc(), children);
  tree.getDescendants(QorBodyAgent::desc(), descendants);
  tree.getLeaves(QorBodyAgent::desc(), leaves);
  tree.getAllClasses(all);
  // The library's default body agent is a child and a leaf as well.
  auto sorted = [](std::vector<const KyRxClass*> classes) {
    std::sort(classes.begin(), classes.end());
    return classes;
  };
  const KyRxClass* libraryDefault = QorBodyAgentDefault::desc();
  EXPECT_EQ(sorted(children), sorted({libraryDefault, plain}));
  EXPECT_EQ(descendants.size(), 4u);
  EXPECT_EQ(sorted(leaves), sorted({libraryDefault, better}));
  EXPECT_EQ(std::count(all.begin(), all.end(), KyRxObject::desc()), 0);
  EXPECT_EQ(std::count(all.begin(), all.end(), better), 1);
}

} // namespace
