// QorUCSTableRecordReactor.cpp - UCS records changed or erased reach the anchors that use them.
#include "QorUCSTableRecordReactor.h"

#include "KyDbDictionary.h"
#include "KyDbSymbolTable.h"
#include "KyRxClass.h"
#include "QorAppEditorServices.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"
#include "QorCoreServices.h"
#include "QorDbAnchorMVBToUCS.h"
#include "QorDbDispRep.h"
#include "QorDbDispRepConfig.h"
#include "QorDbDispRepSet.h"
#include "QorDispRepMgr.h"
#include "QorObjRelGraph.h"
#include "QorTextUtils.h"

KYRX_DEFINE_MEMBERS(QorUCSTableRecordReactor, KyDbDatabaseReactor, 0, nullptr)
QOR_CLASS_INFO(QorUCSTableRecordReactor, KyDbDatabaseReactor, gQorCoreModule, -1, -1);

QorUCSTableRecordReactor::QorUCSTableRecordReactor(KyDbDatabase* database) : mDatabase(database)
{
  if (mDatabase)
    mDatabase->addReactor(this);
}

QorUCSTableRecordReactor::~QorUCSTableRecordReactor()
{
  if (mDatabase)
    mDatabase->removeReactor(this);
}

namespace {
/// Display records (or their dictionaries) that UNDO or REDO takes away or
/// brings back leave the display manager's picture of the drawing stale:
/// it sets the drawing up again when next asked.
void resetDisplayOnUndo(const KyDbDatabase* database, const KyDbObject* object)
{
  if (KyDbDictionary::cast(object) || QorDbDispRep::cast(object) || QorDbDispRepSet::cast(object) ||
      QorDbDispRepConfig::cast(object))
    QorDispRepMgr::resetFor(database);
}
} // namespace

void QorUCSTableRecordReactor::objectUnAppended(const KyDbDatabase* database,
                                                const KyDbObject* object)
{
  resetDisplayOnUndo(database, object);
  if (QorAppEditorServicesGui* gui = QorCoreServices::guiServices())
    gui->markRecordUnappended(database, object);
}

void QorUCSTableRecordReactor::objectReAppended(const KyDbDatabase* database,
                                                const KyDbObject* object)
{
  resetDisplayOnUndo(database, object);
  if (QorAppEditorServicesGui* gui = QorCoreServices::guiServices())
    gui->markRecordReappended(database, object);
}

void QorUCSTableRecordReactor::objectModified(const KyDbDatabase*, const KyDbObject* object)
{
  if (!KyDbUCSTableRecord::cast(object))
    return;
  const bool erased = object->isErased();
  KyDbObjectId worldId;
  if (qorGetUcsTableId(object->database(), worldId) != Kymo::eOk)
    return;
  QorCoreServices* services = QorCoreServices::existingInstance();
  const QorObjRelGraph* graph = services ? services->relationGraph(object->database()) : nullptr;
  if (!graph)
    return;
  KyDbObjectIdArray anchors;
  graph->getObjectsOfClass(QorDbAnchorMVBToUCS::desc(), anchors, false);
  for (KyDbObjectId id : anchors) {
    if (id.isErased())
      continue;
    QorDbAnchorMVBToUCS* anchor = nullptr;
    if (auto es = QorDbAnchorMVBToUCS::open(anchor, id, KyDbOpenMode::eForRead); es != Kymo::eOk) {
      if (es != Kymo::eWasOpenForRead)
        qorTraceErrorStatus(es);
      continue;
    }
    if (anchor->ucsId() == object->objectId()) {
      // Back to read before the entity updates: it opens its anchor to collect references.
      if (erased && anchor->upgradeOpen() == Kymo::eOk) {
        anchor->setUcs(object->database(), worldId);
        anchor->downgradeOpen();
      }
      anchor->update(anchor->ownerId());
    }
    anchor->close();
  }
}
