// KyRxEvent.h - the host's process-wide event source ("KyRxEvent" of the
// system registry) and the reactors that follow the life of every drawing.
#pragma once
#include <vector>

#include "KyRxObject.h"

class KyDbDatabase;

/// Watcher of process-wide events. Every notification does nothing by default.
class KyRxEventReactor : public KyRxObject {
public:
  KYRX_DECLARE_MEMBERS(KyRxEventReactor)
  /// The database is fully built (also one about to read a file).
  virtual void databaseConstructed(KyDbDatabase*) {}
  /// The database is about to be destroyed; its objects are still there.
  virtual void databaseToBeDestroyed(KyDbDatabase*) {}
};

/// The event source. Reactors are told in the order they were added; a
/// reactor may remove itself (or another) while being told.
class KyRxEvent : public KyRxObject {
public:
  KYRX_DECLARE_MEMBERS(KyRxEvent)
  /// Adding a reactor twice keeps one entry.
  void addReactor(KyRxEventReactor* reactor);
  void removeReactor(KyRxEventReactor* reactor);

  void fireDatabaseConstructed(KyDbDatabase* database);
  void fireDatabaseToBeDestroyed(KyDbDatabase* database);

private:
  template <class Notify> void fire(Notify notify);
  std::vector<KyRxEventReactor*> mReactors;
};

/// "KyRxEvent" of the system registry.
KyRxEvent* kyrxEvent();
