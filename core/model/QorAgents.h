// QorAgents.h - agents: stateless objects that perform one service (the
// agent type) for objects of a class (the problem class), and the factories
// that answer which agent serves a class, either for exact registrations only
// (simple) or by walking up the class hierarchy (lookup).
#pragma once
#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "QorImpObj.h"

class KyDbEntity;
class KyDbObject;
class KyGeMatrix3d;
class KyGePlane;
class KyRxClass;
class QorAppOvx;
class QorGeProfile;
namespace Formix {
class Body;
}

/// Base of every agent type; an agent type's class derives directly from this one's.
class QorAbstractAgent : public QorRxObject {
public:
  KYRX_DECLARE_MEMBERS(QorAbstractAgent)
  /// Throws std::invalid_argument unless `agentType`'s parent is this class.
  explicit QorAbstractAgent(const KyRxClass* agentType);
  const KyRxClass* agentType() const { return mAgentType; }

private:
  const KyRxClass* mAgentType;
};

/// The agent type that gives an entity's solid body.
class QorBodyAgent : public QorAbstractAgent {
public:
  KYRX_DECLARE_MEMBERS(QorBodyAgent)
  QorBodyAgent() : QorAbstractAgent(desc()) {}
  virtual Kymo::ErrorStatus getBody(const KyDbEntity* entity, Formix::Body& body) = 0;
};

/// The agent type that gives an object's section profile; keeps the status of its last answer.
class QorProfileAgent : public QorAbstractAgent {
public:
  KYRX_DECLARE_MEMBERS(QorProfileAgent)
  QorProfileAgent() : QorAbstractAgent(desc()) {}
  /// The profile of the object cut by the plane, and the matrix that places it in the world.
  virtual std::unique_ptr<QorGeProfile> getProfile(const KyDbObject* object, const KyGePlane& plane,
                                                   KyGeMatrix3d& matrix) = 0;
  int status() const { return mStatus; }

protected:
  int mStatus = 0;
};

/// The body every family entity draws by its drawing's model set.
class QorBodyAgentDefault : public QorBodyAgent {
public:
  KYRX_DECLARE_MEMBERS(QorBodyAgentDefault)
  /// 0; the body stays empty when the entity draws no solid.
  Kymo::ErrorStatus getBody(const KyDbEntity* entity, Formix::Body& body) override;
};

/// A family entity's section profile, placed by the drawing's UCS; status 3
/// and null for other objects, 2 when the plane meets nothing.
class QorProfileAgentDefault : public QorProfileAgent {
public:
  KYRX_DECLARE_MEMBERS(QorProfileAgentDefault)
  std::unique_ptr<QorGeProfile> getProfile(const KyDbObject* object, const KyGePlane& plane,
                                           KyGeMatrix3d& matrix) override;
};

/// One implementation class of the store: the agent made from it on first
/// use (owned by the factory) and the application that registered it.
struct QorAgentStoreEntry {
  const KyRxClass* implementation = nullptr;
  std::unique_ptr<QorAbstractAgent> instance;
  const QorAppOvx* application = nullptr;
};

/// The implementation behind a factory front.
class ImpAgentFactory {
public:
  virtual ~ImpAgentFactory() = default;
  virtual QorAbstractAgent* getAgent(const KyRxClass* problem, const KyRxClass* agentType,
                                     const QorAppOvx* application) = 0;
  virtual void dump(const std::string& title) const = 0;

  std::size_t registerAgentClass(const KyRxClass* implementation, const QorAppOvx* application);
  void registerAgent(const KyRxClass* problem, const KyRxClass* agentType,
                     const KyRxClass* implementation, const QorAppOvx* application);
  bool setActiveAgent(const KyRxClass* problem, const KyRxClass* agentType,
                      const KyRxClass* implementation);
  QorAbstractAgent* getAgentInstance(const KyRxClass* implementation, const QorAppOvx* application);
  std::size_t collectAgents(const KyRxClass* problem, const KyRxClass* agentType,
                            std::vector<const QorAgentStoreEntry*>& entries,
                            const QorAppOvx* application) const;
  void unregisterApplication(const QorAppOvx* application);

protected:
  struct ActiveEntry {
    const KyRxClass* problem;
    const KyRxClass* agentType;
    std::size_t storePosition;
  };
  /// The position of (problem, agent type) in the active table; its size when absent.
  std::size_t findActive(const KyRxClass* problem, const KyRxClass* agentType) const;
  void dumpTables(const std::string& title, const char* kind) const;
  std::vector<std::unique_ptr<QorAgentStoreEntry>> mStore;
  std::vector<ActiveEntry> mActive;

private:
  std::size_t findStore(const KyRxClass* implementation) const;
};

/// Serves exact registrations; an unregistered pair registers the agent type
/// as its own implementation.
class ImpSimpleAgentFactory : public ImpAgentFactory {
public:
  QorAbstractAgent* getAgent(const KyRxClass* problem, const KyRxClass* agentType,
                             const QorAppOvx* application) override;
  void dump(const std::string& title) const override;
};

/// Serves a class by the registration of its nearest registered ancestor.
class ImpLookUpAgentFactory : public ImpAgentFactory {
public:
  QorAbstractAgent* getAgent(const KyRxClass* problem, const KyRxClass* agentType,
                             const QorAppOvx* application) override;
  void dump(const std::string& title) const override;
};

/// The exported front of a factory.
class QorAgentFactory {
public:
  static std::unique_ptr<QorAgentFactory> createSimple();
  static std::unique_ptr<QorAgentFactory> createLookUp();

  std::size_t registerAgentClass(const KyRxClass* implementation, const QorAppOvx* application)
  {
    return mImp->registerAgentClass(implementation, application);
  }
  /// The active agent of (problem, agent type) becomes `implementation`; an
  /// earlier implementation stays in the store.
  void registerAgent(const KyRxClass* problem, const KyRxClass* agentType,
                     const KyRxClass* implementation, const QorAppOvx* application)
  {
    mImp->registerAgent(problem, agentType, implementation, application);
  }
  /// False when (problem, agent type) has no registration.
  bool setActiveAgent(const KyRxClass* problem, const KyRxClass* agentType,
                      const KyRxClass* implementation)
  {
    return mImp->setActiveAgent(problem, agentType, implementation);
  }
  /// Null when no agent serves the class.
  QorAbstractAgent* getAgent(const KyRxClass* problem, const KyRxClass* agentType,
                             const QorAppOvx* application)
  {
    return mImp->getAgent(problem, agentType, application);
  }
  /// Made on first use; null when the class can't make an agent.
  QorAbstractAgent* getAgentInstance(const KyRxClass* implementation, const QorAppOvx* application)
  {
    return mImp->getAgentInstance(implementation, application);
  }
  /// The application's store entries of the active entries before that of
  /// (problem, agent type); answers that entry's position (the table's size when absent).
  std::size_t collectAgents(const KyRxClass* problem, const KyRxClass* agentType,
                            std::vector<const QorAgentStoreEntry*>& entries,
                            const QorAppOvx* application) const
  {
    return mImp->collectAgents(problem, agentType, entries, application);
  }
  /// Forgets the application's registrations and deletes its agents.
  void unregisterApplication(const QorAppOvx* application)
  {
    mImp->unregisterApplication(application);
  }
  /// Prints the store and the active table on the command line.
  void dump(const std::string& title) const { mImp->dump(title); }

private:
  explicit QorAgentFactory(std::unique_ptr<ImpAgentFactory> imp) : mImp(std::move(imp)) {}
  std::unique_ptr<ImpAgentFactory> mImp;
};

/// Which body agent serves a class: the default one for every family
/// entity until a module registers its own.
class QorBodyFactory {
public:
  QorBodyFactory();
  virtual ~QorBodyFactory() = default;
  void registerBodyAgent(const KyRxClass* problem, const KyRxClass* implementation,
                         const QorAppOvx* application);
  /// False when the class has no body agent registered.
  bool setBodyAgent(const KyRxClass* problem, const KyRxClass* implementation);
  /// eNotAvailable when no agent serves the class.
  Kymo::ErrorStatus getBodyAgent(const KyRxClass* problem, QorBodyAgent*& agent);
  /// The body by the agent of the entity's class.
  Kymo::ErrorStatus getBody(const KyDbEntity* entity, Formix::Body& body);

private:
  std::unique_ptr<QorAgentFactory> mFactory;
};

/// Which profile agent serves a class, as `QorBodyFactory` for bodies.
class QorProfileFactory {
public:
  QorProfileFactory();
  virtual ~QorProfileFactory() = default;
  void registerProfileAgent(const KyRxClass* problem, const KyRxClass* implementation,
                            const QorAppOvx* application);
  bool setProfileAgent(const KyRxClass* problem, const KyRxClass* implementation);
  Kymo::ErrorStatus getProfileAgent(const KyRxClass* problem, QorProfileAgent*& agent);
  /// The agent's profile and the matrix that places it; null without an agent.
  std::unique_ptr<QorGeProfile> getProfile(const KyDbObject* object, const KyGePlane& plane,
                                           KyGeMatrix3d& matrix);
  /// The profile placed by its matrix.
  std::unique_ptr<QorGeProfile> getProfileInWorld(const KyDbObject* object, const KyGePlane& plane);
  /// The profile taken into the drawing's UCS first, then placed by its matrix.
  std::unique_ptr<QorGeProfile> getProfileTransformed(const KyDbObject* object,
                                                      const KyGePlane& plane);

private:
  std::unique_ptr<QorAgentFactory> mFactory;
};

/// Every run-time class of the host with its parent (a root maps to itself).
class QorRxClassTree {
public:
  /// Fills the tree from the host's class dictionary, the root object class left out.
  void build();
  void getChildren(const KyRxClass* cls, std::vector<const KyRxClass*>& out) const;
  void getAllClasses(std::vector<const KyRxClass*>& out) const;
  /// The class itself and every class derived from it.
  void getDescendants(const KyRxClass* cls, std::vector<const KyRxClass*>& out) const;
  /// The descendants that no other descendant derives from.
  void getLeaves(const KyRxClass* cls, std::vector<const KyRxClass*>& out) const;

private:
  std::map<const KyRxClass*, const KyRxClass*> mParents;
};
