// QorAgents.cpp - agent types, the agent store and active table of a factory,
// and the class tree.
#include "QorAgents.h"

#include <algorithm>
#include <set>
#include <stdexcept>

#include "FormixBody.h"
#include "KyDbHostApplicationServices.h"
#include "KyRxClass.h"
#include "KyRxDictionary.h"
#include "KyRxHost.h"
#include "QorClassInfoRecord.h"
#include "QorCoordSystems.h"
#include "QorCoreApp.h"
#include "QorDbEntity.h"
#include "QorGeProfile.h"

KYRX_DEFINE_MEMBERS(QorAbstractAgent, QorRxObject, 0, nullptr)
KYRX_DEFINE_MEMBERS(QorBodyAgent, QorAbstractAgent, 0, nullptr)
KYRX_DEFINE_MEMBERS(QorProfileAgent, QorAbstractAgent, 0, nullptr)
QOR_CLASS_INFO(QorAbstractAgent, QorRxObject, gQorCoreModule, -1, -1);
QOR_CLASS_INFO(QorBodyAgent, QorAbstractAgent, gQorCoreModule, -1, -1);
QOR_CLASS_INFO(QorProfileAgent, QorAbstractAgent, gQorCoreModule, -1, -1);
KYRX_DEFINE_MEMBERS(QorBodyAgentDefault, QorBodyAgent, kQorRxProxyFlags,
                    []() -> KyRxObject* { return new QorBodyAgentDefault; })
KYRX_DEFINE_MEMBERS(QorProfileAgentDefault, QorProfileAgent, kQorRxProxyFlags,
                    []() -> KyRxObject* { return new QorProfileAgentDefault; })
QOR_CLASS_INFO(QorBodyAgentDefault, QorBodyAgent, gQorCoreModule, -1, -1);
QOR_CLASS_INFO(QorProfileAgentDefault, QorProfileAgent, gQorCoreModule, -1, -1);

QorAbstractAgent::QorAbstractAgent(const KyRxClass* agentType) : mAgentType(agentType)
{
  if (!agentType || agentType->myParent() != QorAbstractAgent::desc())
    throw std::invalid_argument("agent type does not derive directly from QorAbstractAgent");
}

std::size_t ImpAgentFactory::findStore(const KyRxClass* implementation) const
{
  const auto found = std::find_if(mStore.begin(), mStore.end(), [implementation](const auto& e) {
    return e->implementation == implementation;
  });
  return std::size_t(found - mStore.begin());
}

std::size_t ImpAgentFactory::findActive(const KyRxClass* problem, const KyRxClass* agentType) const
{
  const auto found = std::find_if(mActive.begin(), mActive.end(), [&](const ActiveEntry& e) {
    return e.problem == problem && e.agentType == agentType;
  });
  return std::size_t(found - mActive.begin());
}

std::size_t ImpAgentFactory::registerAgentClass(const KyRxClass* implementation,
                                                const QorAppOvx* application)
{
  const std::size_t at = findStore(implementation);
  if (at == mStore.size())
    mStore.push_back(std::make_unique<QorAgentStoreEntry>(
        QorAgentStoreEntry{implementation, nullptr, application}));
  return at;
}

void ImpAgentFactory::registerAgent(const KyRxClass* problem, const KyRxClass* agentType,
                                    const KyRxClass* implementation, const QorAppOvx* application)
{
  if (agentType != implementation)
    registerAgentClass(agentType, application);
  const std::size_t position = registerAgentClass(implementation, application);
  if (const std::size_t at = findActive(problem, agentType); at < mActive.size())
    mActive[at].storePosition = position;
  else
    mActive.push_back({problem, agentType, position});
}

bool ImpAgentFactory::setActiveAgent(const KyRxClass* problem, const KyRxClass* agentType,
                                     const KyRxClass* implementation)
{
  const std::size_t at = findActive(problem, agentType);
  if (at == mActive.size())
    return false;
  if (const std::size_t position = findStore(implementation); position < mStore.size())
    mActive[at].storePosition = position;
  return true;
}

QorAbstractAgent* ImpAgentFactory::getAgentInstance(const KyRxClass* implementation,
                                                    const QorAppOvx* application)
{
  QorAgentStoreEntry& entry = *mStore[registerAgentClass(implementation, application)];
  if (!entry.instance && implementation) {
    // A class that makes something other than an agent gives none.
    std::unique_ptr<KyRxObject> made(implementation->create());
    if (QorAbstractAgent* agent = QorAbstractAgent::cast(made.get())) {
      made.release();
      entry.instance.reset(agent);
    }
  }
  return entry.instance.get();
}

std::size_t ImpAgentFactory::collectAgents(const KyRxClass* problem, const KyRxClass* agentType,
                                           std::vector<const QorAgentStoreEntry*>& entries,
                                           const QorAppOvx* application) const
{
  const std::size_t found = findActive(problem, agentType);
  for (std::size_t i = 0; i < found; ++i)
    if (const QorAgentStoreEntry& entry = *mStore[mActive[i].storePosition];
        entry.application == application)
      entries.push_back(&entry);
  return found;
}

void ImpAgentFactory::unregisterApplication(const QorAppOvx* application)
{
  std::erase_if(mActive, [&](const ActiveEntry& e) {
    return mStore[e.storePosition]->application == application;
  });
  // Each remaining entry keeps naming its implementation class across the removal.
  std::vector<const KyRxClass*> named;
  for (const ActiveEntry& e : mActive)
    named.push_back(mStore[e.storePosition]->implementation);
  std::erase_if(mStore, [&](const auto& entry) { return entry->application == application; });
  for (std::size_t i = 0; i < mActive.size(); ++i)
    mActive[i].storePosition = findStore(named[i]);
}

namespace {
const char* className(const KyRxClass* cls)
{
  return cls ? cls->name().c_str() : "";
}
} // namespace

void ImpAgentFactory::dumpTables(const std::string& title, const char* kind) const
{
  if (!title.empty())
    kyutPrintf("\n%s", title.c_str());
  kyutPrintf("\nCONTENT OF THE %s AGENT FACTORY", kind);
  kyutPrintf("\n   Agent Store         (%3d elments) [PC/ACP/AP]:", int(mStore.size()));
  for (std::size_t i = 0; i < mStore.size(); ++i)
    kyutPrintf("\n%2d.\t%30s\t%p\t%p", int(i), className(mStore[i]->implementation),
               static_cast<const void*>(mStore[i]->instance.get()),
               static_cast<const void*>(mStore[i]->application));
  kyutPrintf("\n   Active Agents Table (%3d elments) [PC/ATC/store position]:",
             int(mActive.size()));
  for (const ActiveEntry& e : mActive)
    kyutPrintf("\n%30s\t%30s\t%2d", className(e.problem), className(e.agentType),
               int(e.storePosition));
  kyutPrintf("\n");
}

QorAbstractAgent* ImpSimpleAgentFactory::getAgent(const KyRxClass* problem,
                                                  const KyRxClass* agentType,
                                                  const QorAppOvx* application)
{
  std::size_t at = findActive(problem, agentType);
  if (at == mActive.size()) {
    registerAgent(problem, agentType, agentType, application);
    at = findActive(problem, agentType);
  }
  return getAgentInstance(mStore[mActive[at].storePosition]->implementation, application);
}

void ImpSimpleAgentFactory::dump(const std::string& title) const
{
  dumpTables(title, "SIMPLE");
}

QorAbstractAgent* ImpLookUpAgentFactory::getAgent(const KyRxClass* problem,
                                                  const KyRxClass* agentType,
                                                  const QorAppOvx* application)
{
  for (const KyRxClass* cls = problem; cls; cls = cls->myParent())
    if (const std::size_t at = findActive(cls, agentType); at < mActive.size())
      return getAgentInstance(mStore[mActive[at].storePosition]->implementation, application);
  return nullptr;
}

void ImpLookUpAgentFactory::dump(const std::string& title) const
{
  dumpTables(title, "LOOKUP");
  const auto registered = [this](const KyRxClass* cls) {
    return std::any_of(mActive.begin(), mActive.end(),
                       [cls](const ActiveEntry& e) { return e.problem == cls; });
  };
  // Classes between a registered class and its nearest registered ancestor
  // get their agents from that ancestor: listed, by name.
  std::set<std::string> agentless;
  for (const ActiveEntry& e : mActive) {
    std::vector<const KyRxClass*> passed;
    const KyRxClass* cls = e.problem ? e.problem->myParent() : nullptr;
    for (; cls && !registered(cls); cls = cls->myParent())
      passed.push_back(cls);
    if (cls)
      for (const KyRxClass* p : passed)
        agentless.insert(p->name());
  }
  if (agentless.empty()) {
    kyutPrintf("\nNo Agent-less problem classes detected.");
    return;
  }
  kyutPrintf("\nDetected %d Agent-less problem classes:", int(agentless.size()));
  for (const std::string& name : agentless)
    kyutPrintf("\n    %30s", name.c_str());
}

std::unique_ptr<QorAgentFactory> QorAgentFactory::createSimple()
{
  return std::unique_ptr<QorAgentFactory>(
      new QorAgentFactory(std::make_unique<ImpSimpleAgentFactory>()));
}

std::unique_ptr<QorAgentFactory> QorAgentFactory::createLookUp()
{
  return std::unique_ptr<QorAgentFactory>(
      new QorAgentFactory(std::make_unique<ImpLookUpAgentFactory>()));
}

void QorRxClassTree::build()
{
  mParents.clear();
  for (const auto& [name, object] : kyrxClassDictionary()->entries()) {
    const KyRxClass* cls = KyRxClass::cast(object);
    if (!cls || cls == KyRxObject::desc())
      continue;
    mParents[cls] = cls->myParent() ? cls->myParent() : cls;
  }
}

void QorRxClassTree::getChildren(const KyRxClass* cls, std::vector<const KyRxClass*>& out) const
{
  for (const auto& [child, parent] : mParents)
    if (parent == cls && child != cls)
      out.push_back(child);
}

void QorRxClassTree::getAllClasses(std::vector<const KyRxClass*>& out) const
{
  for (const auto& entry : mParents)
    out.push_back(entry.first);
}

void QorRxClassTree::getDescendants(const KyRxClass* cls, std::vector<const KyRxClass*>& out) const
{
  for (const auto& entry : mParents)
    if (entry.first->isDerivedFrom(cls))
      out.push_back(entry.first);
}

void QorRxClassTree::getLeaves(const KyRxClass* cls, std::vector<const KyRxClass*>& out) const
{
  std::vector<const KyRxClass*> descendants;
  getDescendants(cls, descendants);
  for (const KyRxClass* d : descendants)
    if (std::none_of(descendants.begin(), descendants.end(),
                     [&](const KyRxClass* other) { return other != d && mParents.at(other) == d; }))
      out.push_back(d);
}

Kymo::ErrorStatus QorBodyAgentDefault::getBody(const KyDbEntity* entity, Formix::Body& body)
{
  body.init(true);
  if (!entity)
    return Kymo::eOk;
  // By the model set of the entity's own drawing; the working one for an entity of none.
  KyDbDatabase* database = entity->database();
  if (KyDbHostApplicationServices* host = hostApplicationServices(); !database && host)
    database = host->workingDatabase();
  qorDrawnBody(*entity, database, body);
  return Kymo::eOk;
}

std::unique_ptr<QorGeProfile> QorProfileAgentDefault::getProfile(const KyDbObject* object,
                                                                 const KyGePlane& plane,
                                                                 KyGeMatrix3d& matrix)
{
  mStatus = Kymo::eOk;
  const QorDbEntity* entity = QorDbEntity::cast(object);
  if (!entity) {
    mStatus = Kymo::eInvalidInput;
    return nullptr;
  }
  std::unique_ptr<QorGeProfile> profile = entity->createSectionProfile(plane);
  qorGetUcsToWorldMatrix(matrix, entity->database());
  if (!profile)
    mStatus = Kymo::eNotApplicable;
  return profile;
}

namespace {

/// The factory's agent of the type for the class, as that type; null when none.
template <class Agent> Agent* agentFor(QorAgentFactory& factory, const KyRxClass* problem)
{
  return static_cast<Agent*>(factory.getAgent(problem, Agent::desc(), qorCoreApp()));
}

} // namespace

QorBodyFactory::QorBodyFactory() : mFactory(QorAgentFactory::createLookUp())
{
  mFactory->registerAgent(QorDbEntity::desc(), QorBodyAgent::desc(), QorBodyAgentDefault::desc(),
                          qorCoreApp());
}

void QorBodyFactory::registerBodyAgent(const KyRxClass* problem, const KyRxClass* implementation,
                                       const QorAppOvx* application)
{
  mFactory->registerAgent(problem, QorBodyAgent::desc(), implementation, application);
}

bool QorBodyFactory::setBodyAgent(const KyRxClass* problem, const KyRxClass* implementation)
{
  return mFactory->setActiveAgent(problem, QorBodyAgent::desc(), implementation);
}

Kymo::ErrorStatus QorBodyFactory::getBodyAgent(const KyRxClass* problem, QorBodyAgent*& agent)
{
  agent = agentFor<QorBodyAgent>(*mFactory, problem);
  return agent ? Kymo::eOk : Kymo::eNotAvailable;
}

Kymo::ErrorStatus QorBodyFactory::getBody(const KyDbEntity* entity, Formix::Body& body)
{
  QorBodyAgent* agent = nullptr;
  if (const auto es = getBodyAgent(entity ? entity->isA() : nullptr, agent); es != Kymo::eOk)
    return es;
  return agent->getBody(entity, body);
}

QorProfileFactory::QorProfileFactory() : mFactory(QorAgentFactory::createLookUp())
{
  mFactory->registerAgent(QorDbEntity::desc(), QorProfileAgent::desc(),
                          QorProfileAgentDefault::desc(), qorCoreApp());
}

void QorProfileFactory::registerProfileAgent(const KyRxClass* problem,
                                             const KyRxClass* implementation,
                                             const QorAppOvx* application)
{
  mFactory->registerAgent(problem, QorProfileAgent::desc(), implementation, application);
}

bool QorProfileFactory::setProfileAgent(const KyRxClass* problem, const KyRxClass* implementation)
{
  return mFactory->setActiveAgent(problem, QorProfileAgent::desc(), implementation);
}

Kymo::ErrorStatus QorProfileFactory::getProfileAgent(const KyRxClass* problem,
                                                     QorProfileAgent*& agent)
{
  agent = agentFor<QorProfileAgent>(*mFactory, problem);
  return agent ? Kymo::eOk : Kymo::eNotAvailable;
}

std::unique_ptr<QorGeProfile> QorProfileFactory::getProfile(const KyDbObject* object,
                                                            const KyGePlane& plane,
                                                            KyGeMatrix3d& matrix)
{
  QorProfileAgent* agent = nullptr;
  if (getProfileAgent(object ? object->isA() : nullptr, agent) != Kymo::eOk)
    return nullptr;
  return agent->getProfile(object, plane, matrix);
}

std::unique_ptr<QorGeProfile> QorProfileFactory::getProfileInWorld(const KyDbObject* object,
                                                                   const KyGePlane& plane)
{
  KyGeMatrix3d matrix;
  std::unique_ptr<QorGeProfile> profile = getProfile(object, plane, matrix);
  if (profile)
    profile->transformBy(matrix);
  return profile;
}

std::unique_ptr<QorGeProfile> QorProfileFactory::getProfileTransformed(const KyDbObject* object,
                                                                       const KyGePlane& plane)
{
  KyGeMatrix3d matrix;
  std::unique_ptr<QorGeProfile> profile = getProfile(object, plane, matrix);
  if (!profile)
    return nullptr;
  KyGeMatrix3d worldToUcs;
  qorGetWorldToUcsMatrix(worldToUcs, object->database());
  profile->transformBy(matrix * worldToUcs);
  return profile;
}
