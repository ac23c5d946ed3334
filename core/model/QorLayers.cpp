// QorLayers.cpp - layers, their states and the binding of external-reference records.
#include "QorLayers.h"

#include <algorithm>

#include "KyDbDatabase.h"
#include "KyDbDictionary.h"
#include "KyDbEntity.h"
#include "KyDbPlaceHolder.h"
#include "KyDbSymbolTable.h"
#include "KyDbViewport.h"
#include "QorAppEditorServices.h"
#include "QorCoreServices.h"
#include "QorDbAccessUtils.h"
#include "QorDbEntity.h"
#include "QorDbLayerKeyStyle.h"
#include "QorSymbolTables.h"
#include "QorTextUtils.h"

namespace {

// Any lookup failure, not just a missing name, comes back as a null id.
KyDbObjectId recordId(const KyRxClass* recordClass, std::string_view name, KyDbDatabase* database)
{
  KyDbObjectId id;
  if (qorGetSymbolTableRecordId(recordClass, name, id, database) != Kymo::eOk)
    return {};
  return id;
}

// Adds the record to its table in `database`, open for write only while adding.
template <class Record>
Kymo::ErrorStatus addRecord(KyDbDatabase& database, std::unique_ptr<Record> record,
                            KyDbObjectId& newId)
{
  // If the table can't be opened, the record is destroyed with its unique_ptr and newId is not
  // written.
  KyDbOpenGuard<KyDbSymbolTable> table =
      qorOpenSymbolTable(Record::desc(), KyDbOpenMode::eForWrite, &database);
  if (!table)
    return Kymo::eInvalidInput;
  return table->add(std::move(record), newId);
}

/// Whether the editor's current viewport freezes the layer: for a layer of an
/// external reference by the viewport's list, else by the viewport's own test.
bool frozenInCurrentViewport(const KyDbLayerTableRecord& layer)
{
  // Without an editor the id stays null, no viewport opens and the layer counts as not frozen
  // here.
  QorAppEditorServices* editor = QorCoreServices::editorServices();
  KyDbObjectId viewportId;
  if (editor)
    editor->currentViewportId(viewportId);
  KyDbOpenGuard<KyDbViewport> viewport(viewportId, KyDbOpenMode::eForRead);
  if (!viewport)
    return false;
  if (!layer.isDependent())
    return viewport->isLayerFrozenInViewport(layer.objectId());
  // A dependent layer is searched for by id in the viewport's own list of frozen layers.
  KyDbObjectIdArray frozen;
  viewport->getFrozenLayerList(frozen);
  return std::find(frozen.begin(), frozen.end(), layer.objectId()) != frozen.end();
}

} // namespace

KyDbObjectId qorGetLayerId(std::string_view name, KyDbDatabase* database)
{
  return recordId(KyDbLayerTableRecord::desc(), name, database);
}

KyDbObjectId qorGetLinetypeId(std::string_view name, KyDbDatabase* database)
{
  return recordId(KyDbLinetypeTableRecord::desc(), name, database);
}

Kymo::ErrorStatus qorEnsureLayer(std::string_view name, KyDbDatabase* database)
{
  database = qorDatabaseOrWorking(database);
  if (!database)
    return Kymo::eNoDatabase;
  // An existing layer is left exactly as it is, even if it is off, frozen or has another linetype.
  if (qorHasSymbolTableRecord(KyDbLayerTableRecord::desc(), name, database))
    return Kymo::eOk;
  auto layer = std::make_unique<KyDbLayerTableRecord>();
  if (layer->setName(std::string(name)) != Kymo::eOk)
    return Kymo::eInvalidInput;
  // The linetype is set before the layer enters the table, so the record is complete when it is
  // added.
  layer->setLinetypeObjectId(database->continuousLinetype());
  KyDbObjectId id;
  return addRecord(*database, std::move(layer), id);
}

Kymo::ErrorStatus qorSetCurrentLayer(KyDbObjectId layerId, KyDbDatabase* database)
{
  database = qorDatabaseOrWorking(database);
  // A null layer id is reported with the same eNoDatabase as a missing database, so callers can't
  // tell the two apart.
  if (!database || layerId.isNull())
    return Kymo::eNoDatabase;
  return database->setClayer(layerId);
}

Kymo::ErrorStatus qorGetCurrentLayerName(KyDbObjectId& layerId, std::string& name,
                                         KyDbDatabase* database)
{
  database = qorDatabaseOrWorking(database);
  if (!database)
    return Kymo::eNoDatabase;
  // The id is handed out even if the layer then fails to open; in that case the name keeps its old
  // value and the status tells why.
  layerId = database->clayer();
  KyDbOpenGuard<KyDbLayerTableRecord> layer(layerId, KyDbOpenMode::eForRead);
  if (layer)
    name = layer->getName();
  return layer.status();
}

void qorGetGripLinetype(KyDbObjectId& id, int index)
{
  QorAppEditorServicesGui* gui = QorCoreServices::guiServices();
  // Without the GUI services the id is reset to null, so no earlier value survives.
  id = gui ? gui->gripLinetypeId(index) : KyDbObjectId();
}

int qorGetLayerColorIndex(KyDbObjectId layerId)
{
  KyDbOpenGuard<KyDbLayerTableRecord> layer(layerId, KyDbOpenMode::eForRead);
  // 7 is the answer for a null id or a layer that can't be opened, so it does not prove that the
  // layer has that color.
  return layer ? layer->color().colorIndex() : 7;
}

KyDbObjectId qorGetLayerLinetypeId(KyDbObjectId layerId, KyDbDatabase* database)
{
  KyDbOpenGuard<KyDbLayerTableRecord> layer(layerId, KyDbOpenMode::eForRead);
  if (layer)
    return layer->linetypeObjectId();
  // The database matters only for this fallback; a layer that opens answers by itself. The result
  // is null only when no database is found, or if the chosen record holds a null id.
  database = qorDatabaseOrWorking(database);
  return database ? database->continuousLinetype() : KyDbObjectId();
}

int qorGetLayerLineWeight(KyDbObjectId layerId)
{
  KyDbOpenGuard<KyDbLayerTableRecord> layer(layerId, KyDbOpenMode::eForRead);
  // 0 also stands for a layer that can't be opened.
  return layer ? layer->lineWeight() : 0;
}

int qorGetLayerPlotStyleNameId(KyDbObjectId layerId, KyDbObjectId& id)
{
  KyDbOpenGuard<KyDbLayerTableRecord> layer(layerId, KyDbOpenMode::eForRead);
  // The id is written only together with kPlotStyleNameById; with kPlotStyleNameIsDictDefault the
  // caller's value is left alone.
  if (!layer)
    return KyDb::kPlotStyleNameIsDictDefault;
  id = layer->plotStyleNameId();
  return KyDb::kPlotStyleNameById;
}

bool qorIsLayerHidden(KyDbObjectId layerId, bool checkViewport)
{
  KyDbOpenGuard<KyDbLayerTableRecord> layer(layerId, KyDbOpenMode::eForRead);
  if (!layer)
    return false;
  // The viewport test comes last, so no viewport is opened for a layer that is already frozen or
  // off. A layer that can't be opened counts as visible.
  return layer->isFrozen() || layer->isOff() || (checkViewport && frozenInCurrentViewport(*layer));
}

Kymo::ErrorStatus qorGetLayerState(KyDbObjectId layerId, bool& off, bool& frozen, bool& plottable,
                                   bool checkViewport)
{
  // All three flags are cleared first, so a failed call leaves false in each; plottable false then
  // says nothing about the layer.
  off = frozen = plottable = false;
  KyDbOpenGuard<KyDbLayerTableRecord> layer(layerId, KyDbOpenMode::eForRead);
  if (!layer)
    return Kymo::eInvalidInput;
  off = layer->isOff();
  // Freezing in the layer and in the current viewport are merged into one flag, so with
  // checkViewport the caller can't tell which of them applied.
  frozen = layer->isFrozen() || (checkViewport && frozenInCurrentViewport(*layer));
  plottable = layer->isPlottable();
  return Kymo::eOk;
}

bool qorIsEntityOnLockedLayer(const KyDbEntity& entity, bool report)
{
  KyDbOpenGuard<KyDbLayerTableRecord> layer(entity.layerId(), KyDbOpenMode::eForRead);
  // A layer that can't be opened counts as unlocked, and the message is printed only for a lock
  // that was really found.
  const bool locked = layer && layer->isLocked();
  if (locked && report)
    qorPrintMessage("QorCore40", 13863);
  return locked;
}

bool qorIsEntityIdOnLockedLayer(KyDbObjectId id, bool report)
{
  KyDbOpenGuard<KyDbEntity> entity(id, KyDbOpenMode::eForRead);
  // An entity that can't be opened counts as locked, the opposite of an unreadable layer above, so
  // callers leave it alone. No message is printed in that case.
  return !entity || qorIsEntityOnLockedLayer(*entity, report);
}

Kymo::ErrorStatus qorApplyLayerKey(KyDbEntity* entity, const char* keyName)
{
  if (!entity)
    return Kymo::eNullObjectId;
  KyDbDatabase* database = qorDatabaseOrWorking(entity->database());
  if (!database)
    return Kymo::eNoDatabase;
  if (!keyName)
    return Kymo::eNullObjectPointer;
  // Called before the style dictionary is looked at, so whatever the callback sets up in the
  // drawing is there for the exists test.
  QorDbLayerKeyStyle::callDrawingCallback(database);
  QorDictLayerKeyStyle styles(database);
  if (!styles.exists())
    return Kymo::eNoStyleDictionary;
  KyDbObjectId layerId;
  const Kymo::ErrorStatus es = styles.getLayerForKey(keyName, layerId);
  // A key without a layer is no error: the entity keeps its layer and eOk is returned when the
  // lookup itself succeeded.
  if (es != Kymo::eOk || layerId.isNull())
    return es;
  return entity->setLayer(layerId, true);
}

Kymo::ErrorStatus qorApplyDefaultLayerKey(KyDbEntity* entity)
{
  if (!entity)
    return Kymo::eNullPtr;
  std::string key;
  // Only family entities can name a default key; for others the key stays empty and the result is
  // eNotImplemented.
  if (const QorDbEntity* family = QorDbEntity::cast(entity))
    family->defaultLayerKey(key);
  if (key.empty())
    return Kymo::eNotImplemented;
  return qorApplyLayerKey(entity, key.c_str());
}

Kymo::ErrorStatus qorBindXrefLayer(KyDbObjectId layerId, KyDbDatabase& database,
                                   KyDbObjectId& boundLayerId)
{
  // Set first so that the caller holds layer zero after each failure below; it is replaced only
  // once a layer has been found or copied.
  boundLayerId = database.layerZero();
  KyDbOpenGuard<KyDbLayerTableRecord> layer(layerId, KyDbOpenMode::eForRead);
  if (!layer)
    return layer.status();
  // A layer that doesn't come from an external reference needs no binding and is returned as it
  // is.
  if (!layer->isDependent()) {
    boundLayerId = layerId;
    return Kymo::eOk;
  }
  std::string plain;
  if (const Kymo::ErrorStatus es = qorStripXrefPrefix(*layer, plain); es != Kymo::eOk)
    return es;
  // A layer of the plain name wins over a copy: if the stripped name is WALL and the database has
  // a WALL, that one is used with its own color and linetype.
  if (const KyDbObjectId existing = qorGetLayerId(plain, &database); !existing.isNull()) {
    boundLayerId = existing;
    return Kymo::eOk;
  }
  KyDbObjectId copy;
  const Kymo::ErrorStatus es = qorCopyLayerRecord(database, *layer, plain, copy);
  // Success with a null id is turned into an error, so eOk from here means a usable layer.
  if (es == Kymo::eOk && copy.isNull())
    return Kymo::eInvalidInput;
  if (es == Kymo::eOk)
    boundLayerId = copy;
  return es;
}

Kymo::ErrorStatus qorBindXrefLinetype(KyDbObjectId linetypeId, KyDbDatabase& database,
                                      KyDbObjectId& boundLinetypeId)
{
  // No fallback is set in advance, unlike in qorBindXrefLayer, so the output means something only
  // with eOk.
  KyDbOpenGuard<KyDbLinetypeTableRecord> linetype(linetypeId, KyDbOpenMode::eForRead);
  if (!linetype)
    return Kymo::eInvalidInput;
  if (!linetype->isDependent()) {
    boundLinetypeId = linetypeId;
    return Kymo::eOk;
  }
  std::string plain;
  if (qorStripXrefPrefix(*linetype, plain) != Kymo::eOk)
    return Kymo::eInvalidInput;
  KyDbObjectId existing;
  const Kymo::ErrorStatus found =
      qorGetSymbolTableRecordId(KyDbLinetypeTableRecord::desc(), plain, existing, &database);
  if (found == Kymo::eOk) {
    boundLinetypeId = existing;
    return Kymo::eOk;
  }
  // Only a name that is truly absent leads to a copy; any other lookup error stops here, so a
  // failed search can't create a second record.
  if (found != Kymo::eKeyNotFound)
    return Kymo::eInvalidInput;
  return qorCopyLinetypeRecord(database, *linetype, plain, boundLinetypeId);
}

Kymo::ErrorStatus qorCopyLayerRecord(KyDbDatabase& database, const KyDbLayerTableRecord& layer,
                                     const std::string& name, KyDbObjectId& newId)
{
  // The linetype and the plot style are settled before the layer is made, so their failure adds no
  // layer. What they have added to the database by then remains there.
  KyDbObjectId linetype;
  if (const Kymo::ErrorStatus es =
          qorBindXrefLinetype(layer.linetypeObjectId(), database, linetype);
      es != Kymo::eOk)
    return es;
  KyDbObjectId plotStyle;
  // An empty name means there is no style to carry over; plotStyle then stays null and the last
  // step is skipped.
  if (const std::string plotStyleName = layer.plotStyleName(); !plotStyleName.empty())
    if (const Kymo::ErrorStatus es = qorEnsurePlotStyleName(database, plotStyleName, plotStyle);
        es != Kymo::eOk)
      return es;
  auto copy = std::make_unique<KyDbLayerTableRecord>();
  if (const Kymo::ErrorStatus es = copy->setName(name); es != Kymo::eOk)
    return es;
  copy->setColor(layer.color());
  copy->setIsFrozen(layer.isFrozen());
  copy->setIsLocked(layer.isLocked());
  copy->setIsOff(layer.isOff());
  copy->setIsPlottable(layer.isPlottable());
  copy->setLinetypeObjectId(linetype);
  copy->setLineWeight(layer.lineWeight());
  copy->setVPDFLT(layer.VPDFLT());
  // The table is opened only once the copy is complete, so an early return never leaves a
  // half-filled layer in it.
  KyDbOpenGuard<KyDbSymbolTable> layers =
      qorOpenSymbolTable(KyDbLayerTableRecord::desc(), KyDbOpenMode::eForWrite, &database);
  if (!layers)
    return Kymo::eInvalidInput;
  if (const Kymo::ErrorStatus es = layers->add(std::move(copy), newId); es != Kymo::eOk)
    return es;
  // The plot style is an entry of the drawing's dictionary, set once the layer is in it.
  if (plotStyle.isNull())
    return Kymo::eOk;
  // The new layer is opened again by its id because the table took over the copy. An error from
  // here on comes after the layer was added.
  KyDbOpenGuard<KyDbLayerTableRecord> added(newId, KyDbOpenMode::eForWrite);
  return added ? added->setPlotStyleName(plotStyle) : added.status();
}

Kymo::ErrorStatus qorCopyLinetypeRecord(KyDbDatabase& database,
                                        const KyDbLinetypeTableRecord& linetype,
                                        const std::string& name, KyDbObjectId& newId)
{
  auto copy = std::make_unique<KyDbLinetypeTableRecord>();
  if (copy->setName(name) != Kymo::eOk)
    return Kymo::eInvalidInput;
  copy->setComments(linetype.comments());
  copy->setDashes(linetype.dashes());
  // Any failure while adding is reported as eInvalidInput, whatever the table answered.
  return addRecord(database, std::move(copy), newId) == Kymo::eOk ? Kymo::eOk : Kymo::eInvalidInput;
}

Kymo::ErrorStatus qorEnsurePlotStyleName(KyDbDatabase& database, const std::string& name,
                                         KyDbObjectId& id)
{
  // Opened for read first: a name that exists already is found without write access to the
  // dictionary.
  KyDbOpenGuard<KyDbDictionary> names(database.plotStyleNameDictionaryId(), KyDbOpenMode::eForRead);
  if (!names)
    return names.status();
  const Kymo::ErrorStatus found = names->getAt(name, id);
  // Returns at once both when the entry was found, with its id filled in, and on any error other
  // than a missing key.
  if (found != Kymo::eKeyNotFound)
    return found;
  // Write access is taken on the same open dictionary, and only when an entry has to be made.
  if (const Kymo::ErrorStatus es = names->upgradeOpen(); es != Kymo::eOk)
    return es;
  // The entry is an empty placeholder object: the name is what counts, and its id is what the
  // layer refers to.
  return names->setAt(name, std::make_unique<KyDbPlaceHolder>(), id);
}
