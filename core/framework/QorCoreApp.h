// QorCoreApp.h - the application object of the object library QorCore40.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "QorAppOvx.h"

class KyRxClass;

/// Created by the library's start routine; the entry point hands it every
/// host message.
class QorCoreApp : public QorAppOvx {
public:
  KYRX_DECLARE_MEMBERS(QorCoreApp)
  QorCoreApp(KyModuleHandle moduleHandle, void* extensionModule);

  ~QorCoreApp() override;

  int initApplication() override;
  int unloadApplication() override;
  void getRequiredApps(std::vector<std::string>& apps) const override;
  QorDatabaseDataMgr* databaseDataMgr() const override;
  /// Clean-ups of every drawing: round-trip data of older releases and, for
  /// the drawing itself, the grip samplers that editing sessions left behind.
  void setUpXrefDatabase(KyDbDatabase* database, int occasion, KyDbObjectIdArray& work) override;
  /// The drawing's model display set and its set-up object are never purged.
  void beforePurge(KyDbDatabase* database, KyDbObjectIdArray& candidates) override;
  /// Merges each classification system an insert brought under a new name into its namesake.
  void afterIdSwap(KyDbDatabase* destination) override;
  int createServices() override;
  void destroyServices() override;
  /// Registers the display-representation classes that the registry key
  /// "DisplayRepresentations" names, each with its view categories.
  void registerDispReps() override;
  void unregisterDispReps() override;

  /// The view categories of each registered representation class.
  const std::map<const KyRxClass*, std::vector<std::string>>& dispRepRegistrations() const
  {
    return mDispRepRegistrations;
  }

private:
  std::map<const KyRxClass*, std::vector<std::string>> mDispRepRegistrations;
};

/// The library's application object; null outside the library's lifetime.
QorCoreApp* qorCoreApp();
/// "QorCore40": the module name under which the library's strings load.
const std::string& qorCoreAppName();
/// The library's module handle, filled by its start routine.
extern KyModuleHandle gQorCoreModule;
