// QorClassificationManager.h - classification systems that applications keep
// for one class each: found or made per drawing on demand and cached, and the
// process-wide list of such managers.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "KyDbObjectId.h"
#include "KyErrorStatus.h"

class KyDbDatabase;
class KyRxClass;

/// One managed system: registered with the executive manager, which owns it.
class QorClassificationManager {
public:
  QorClassificationManager(const KyRxClass* cls, std::string systemName);

  bool isRegistered() const;
  /// The managed system of the drawing, made (managed, applying to the
  /// class) when missing: 431 unregistered, 3 no drawing, 22 no dictionary.
  Kymo::ErrorStatus systemDefId(KyDbDatabase* database, KyDbObjectId& id);
  /// The system's classification of the name (ignoring case), added when missing.
  Kymo::ErrorStatus classificationDefId(KyDbDatabase* database, const char* name, KyDbObjectId& id);
  /// Drops the drawing from the caches: 22 when it wasn't cached.
  Kymo::ErrorStatus forgetDatabase(KyDbDatabase* database);

private:
  const KyRxClass* mClass;
  std::string mSystemName;
  std::map<const KyDbDatabase*, KyDbObjectId> mSystems;
  /// Per system: the classifications this manager added, by exact name.
  std::map<KyDbObjectId, std::map<std::string, KyDbObjectId>> mClassifications;
};

/// Held by the library's services for the process.
class QorClassificationExecutiveManager {
public:
  /// Takes the manager: 3 for null; 127 (and the manager kept, not deleted)
  /// for one already held.
  Kymo::ErrorStatus addManager(std::unique_ptr<QorClassificationManager> manager);
  /// Removes and deletes the manager; 3 when it isn't held.
  Kymo::ErrorStatus removeManager(const QorClassificationManager* manager);
  bool hasManager(const QorClassificationManager* manager) const;
  void forgetDatabase(KyDbDatabase* database);

private:
  std::vector<std::unique_ptr<QorClassificationManager>> mManagers;
};
