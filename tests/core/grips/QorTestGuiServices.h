// QorTestGuiServices.h - a stand-in for the panel module's user-interface
// services: grip linetypes the test picks, and a count of restyles.
#pragma once
#include <array>

#include "KyDbDatabase.h"
#include "KyDbSymbolTable.h"
#include "QorAppEditorServices.h"
#include "QorCoreServices.h"

/// A dashed linetype of that name added to the drawing.
inline KyDbObjectId qorAddTestLinetype(KyDbDatabase& db, const char* name)
{
  KyDbOpenGuard<KyDbLinetypeTable> table(db.linetypeTableId(), KyDbOpenMode::eForWrite);
  auto record = std::make_unique<KyDbLinetypeTableRecord>();
  record->setName(name);
  record->setDashes({5.0, -5.0});
  KyDbObjectId id;
  table->add(std::move(record), id);
  return id;
}

/// Registered for its scope; the services before it come back at '}'.
class QorTestGuiServices : public QorAppEditorServicesGui {
public:
  /// The grip linetypes of kinds 0 to 3.
  explicit QorTestGuiServices(KyDbObjectId hidden = {}, KyDbObjectId dashDot = {},
                              KyDbObjectId dot = {}, KyDbObjectId dashed = {})
      : mLinetypes{hidden, dashDot, dot, dashed}, mSaved(QorCoreServices::guiServices())
  {
    QorCoreServices::setGuiServices(this);
  }
  ~QorTestGuiServices() override { QorCoreServices::setGuiServices(mSaved); }
  QorTestGuiServices(const QorTestGuiServices&) = delete;
  QorTestGuiServices& operator=(const QorTestGuiServices&) = delete;

  KyDbObjectId gripLinetypeId(int kind) override
  {
    return kind >= 0 && kind < 4 ? mLinetypes[kind] : KyDbObjectId();
  }
  int eraseGripLinetypes() override { return 0; }
  int acquireDimensionResources() override { return 0; }
  int releaseDimensionResources() override { return 0; }
  int purgeDimensionResources() override { return 0; }
  void updateGripDimensionStyle(bool) override {}
  void updateAllGripDimensionStyles() override { ++restyles; }
  bool markRecordUnappended(const KyDbDatabase*, const KyDbObject*) override { return false; }
  bool markRecordReappended(const KyDbDatabase*, const KyDbObject*) override { return false; }

  int restyles = 0;

private:
  std::array<KyDbObjectId, 4> mLinetypes;
  QorAppEditorServicesGui* mSaved;
};
