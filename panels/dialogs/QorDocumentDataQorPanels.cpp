// QorDocumentDataQorPanels.cpp - grip drawing resources per document and the
// editor services that reach them.
#include "QorDocumentDataQorPanels.h"

#include "KyApDocManager.h"
#include "KyDbDatabase.h"
#include "KyDbHostApplicationServices.h"
#include "KyDbSymbolTable.h"
#include "QorClassInfoRecord.h"
#include "QorDbVarsQdfSetup.h"
#include "QorGripManager.h"
#include "QorLayers.h"
#include "QorPanelsApp.h"
#include "QorPanelsServices.h"
#include "QorPanelsStatusBarPanes.h"

namespace {
// Keeps the linetypes, dimension style, text style and arrow block that grips use in each
// document's drawing. Every resource has an entry with an id and a stale flag: a fetch finds or
// makes the record when the id is null or stale, and brings it back when it is erased. The
// dimension resources are counted by acquire and release and erased at the last release, while the
// linetypes have an erase call of their own. The editor services look up the packet of the working
// database, or of a given one, and forward to it. Records are changed under a write lock of the
// document.
KyRxObject* newPanelsPacket()
{
  return new QorDocumentDataQorPanels;
}
} // namespace

KYRX_DEFINE_MEMBERS(QorDocumentDataQorPanels, QorDocumentData, kQorRxProxyFlags, newPanelsPacket)
QOR_CLASS_INFO(QorDocumentDataQorPanels, QorDocumentData, gQorPanelsModule, -1, -1);

namespace {

// The two arrays run in parallel and are indexed by kind: kind 1 copies DASHDOT to
// _QOR_GRIPS_LT_DASHDOT. The same number is the key into mEntries, so the linetype keys must
// follow this order.
constexpr const char* kGripLinetypeSources[] = {"HIDDENX2", "DASHDOT", "DOT", "DASHEDX2"};
constexpr const char* kGripLinetypeNames[] = {"_QOR_GRIPS_LT_HIDDENX2", "_QOR_GRIPS_LT_DASHDOT",
                                              "_QOR_GRIPS_LT_DOT", "_QOR_GRIPS_LT_DASHEDX2"};
// These statuses are returned as plain ints, with 0 for success.
constexpr int kStatusNoDocument = 3;
constexpr int kStatusResourcesInUse = 14;

/// A write lock of the document for its scope, when it can be had.
class GripDocumentLock {
public:
  explicit GripDocumentLock(KyApDocument* document) : mDocument(document)
  {
    // A null document or a missing manager leaves the object unlocked, so callers test it before
    // they write.
    KyApDocManager* documents = kyDocManagerPtr();
    mLocked = document && documents &&
              documents->lockDocument(document, KyAp::kWrite, nullptr, nullptr, false) == Kymo::eOk;
  }
  ~GripDocumentLock()
  {
    // Only a lock that was obtained is given back, which keeps lock and unlock calls paired.
    if (mLocked)
      kyDocManagerPtr()->unlockDocument(mDocument);
  }
  // A copy would unlock the document a second time.
  GripDocumentLock(const GripDocumentLock&) = delete;
  GripDocumentLock& operator=(const GripDocumentLock&) = delete;
  explicit operator bool() const { return mLocked; }

private:
  KyApDocument* mDocument;
  bool mLocked = false;
};

/// The grip setting's size class as a text height; the smallest without settings.
double gripDimensionTextHeight()
{
  const QorGripManager* manager = qorGripManager();
  switch (manager ? manager->dimensionTextSize() : 0) {
  case 1:
    return 0.15625;
  case 2:
    return 0.1825;
  default:
    return 0.125;
  }
}

bool isInchDrawing(KyDbDatabase* database)
{
  QorDbVarsQdfSetup* setUp = QorDbVarsQdfSetup::openForDatabase(KyDbOpenMode::eForRead, database);
  // Without a setup record the answer is false, so the linetypes are then looked for in
  // kymoiso.lin first.
  const bool inches = setUp && setUp->linearUnit() == 31;
  if (setUp)
    setUp->close();
  return inches;
}

Kymo::ErrorStatus loadGripLinetype(KyDbDatabase& database, const char* name)
{
  Kymo::ErrorStatus es =
      database.loadLineTypeFile(name, isInchDrawing(&database) ? "kymo.lin" : "kymoiso.lin");
  // Any failure with the file for the drawing's units leads to a second try in ltypeshp.lin, and
  // the status returned is then that of the second try.
  if (es != Kymo::eOk)
    es = database.loadLineTypeFile(name, "ltypeshp.lin");
  return es;
}

/// The record's id in a table, erased records included when asked; null when none.
template <typename Table>
KyDbObjectId tableRecordId(KyDbObjectId tableId, const char* name, bool getErased)
{
  KyDbOpenGuard<Table> table(tableId, KyDbOpenMode::eForRead);
  KyDbObjectId id;
  if (!table || table->getAt(name, id, getErased) != Kymo::eOk)
    return {};
  return id;
}

Kymo::ErrorStatus setErased(KyDbObjectId id, bool erased)
{
  // Erased records are opened as well; otherwise none could be brought back.
  KyDbOpenGuard<KyDbObject> record(id, KyDbOpenMode::eForWrite, true);
  if (!record)
    return record.status();
  // A record already in the wanted state counts as success and isn't touched.
  if (record->isErased() == erased)
    return Kymo::eOk;
  return record->erase(erased);
}

QorDocumentDataQorPanels* workingDocumentData()
{
  // Services, host and document manager can each be absent, so every caller has to expect null.
  QorPanelsServices* services = QorPanelsServices::existingInstance();
  KyDbHostApplicationServices* host = hostApplicationServices();
  KyApDocManager* documents = kyDocManagerPtr();
  if (!services || !host || !documents)
    return nullptr;
  return services->documentData(documents->document(host->workingDatabase()));
}

QorDocumentDataQorPanels* documentDataOf(const KyDbDatabase* database)
{
  QorPanelsServices* services = QorPanelsServices::existingInstance();
  KyApDocManager* documents = kyDocManagerPtr();
  if (!services || !documents)
    return nullptr;
  return services->documentData(documents->document(database));
}

} // namespace

QorDocumentDataQorPanels::QorDocumentDataQorPanels()
{
  // Every key gets an entry up front, with a null id that makes the first fetch look the record
  // up.
  for (int key = 0; key < kResourceCount; ++key)
    mEntries[key] = Entry{};
}

QorDocumentDataQorPanels::~QorDocumentDataQorPanels()
{
  // The purge refuses while the count is above zero, so the count is cleared first to erase what
  // is still in use.
  if (mUseCount != 0) {
    mUseCount = 0;
    purgeDimensionResources();
  }
}

void QorDocumentDataQorPanels::init()
{
  QorDocumentData::init();
  mStatusBarPanes = std::make_unique<QorPanelsStatusBarPanes>();
  mStatusBarPanes->update(document());
}

const char* QorDocumentDataQorPanels::linetypeName(int kind)
{
  // Gives the name of the drawing's copy, not of its source. Null outside 0 to 3 also serves
  // gripLinetypeId as its range check.
  return kind >= 0 && kind < 4 ? kGripLinetypeNames[kind] : nullptr;
}

KyDbDatabase* QorDocumentDataQorPanels::database() const
{
  return document() ? document()->database() : nullptr;
}

int QorDocumentDataQorPanels::acquireDimensionResources()
{
  // Only counts; the records themselves are made by updateGripDimensionStyle.
  ++mUseCount;
  return 0;
}

int QorDocumentDataQorPanels::releaseDimensionResources()
{
  // After two acquires the first release goes from 2 to 1 and erases nothing, the second reaches 0
  // and purges. A further release returns 0 and keeps the count from going negative.
  if (mUseCount <= 0)
    return 0;
  return --mUseCount == 0 ? purgeDimensionResources() : 0;
}

int QorDocumentDataQorPanels::purgeDimensionResources()
{
  if (mUseCount > 0)
    return kStatusResourcesInUse;
  // The erased entries are a range of keys, so the order of the keys decides what goes with the
  // dimension style.
  return eraseEntries(kDimStyle, kArrowBlock);
}

int QorDocumentDataQorPanels::eraseGripLinetypes()
{
  return eraseEntries(kHiddenX2, kDashedX2);
}

int QorDocumentDataQorPanels::eraseEntries(int first, int last)
{
  GripDocumentLock lock(document());
  if (!lock)
    return kStatusNoDocument;
  // The ids stay in their entries after erasing, so the next fetch can bring the same records back
  // instead of adding new ones.
  for (int key = first; key <= last; ++key)
    if (const KyDbObjectId id = mEntries[key].id; !id.isNull() && !id.isErased())
      setErased(id, true);
  return 0;
}

KyDbObjectId QorDocumentDataQorPanels::gripLinetypeId(int kind)
{
  if (!linetypeName(kind) || !database())
    return {};
  return fetchLinetype(kind);
}

KyDbObjectId QorDocumentDataQorPanels::fetchLinetype(int kind)
{
  Entry& entry = mEntries[kind];
  // Null means never fetched or failed before; stale means the record was taken out of the
  // drawing, so its id can't be relied on. A failed copy leaves the entry stale and the next call
  // tries again.
  if (entry.id.isNull() || entry.stale) {
    GripDocumentLock lock(document());
    if (!lock)
      return {};
    entry.id = copyLinetype(kind);
    entry.stale = entry.id.isNull();
    return entry.id;
  }
  // The usual case, answered without locking the document.
  if (!entry.id.isErased())
    return entry.id;
  // Undo or a purge erased our copy: bring it back, or make it anew.
  GripDocumentLock lock(document());
  // Declared after the lock, so the record is let go before the document is unlocked.
  KyDbOpenGuard<KyDbObject> record(entry.id, KyDbOpenMode::eForWrite, true);
  if (!lock || !record)
    return {};
  if (record->erase(false) != Kymo::eOk) {
    entry.id = copyLinetype(kind);
    entry.stale = entry.id.isNull();
  }
  return entry.id;
}

KyDbObjectId QorDocumentDataQorPanels::copyLinetype(int kind)
{
  // The caller has checked the database and holds the document lock.
  KyDbDatabase* db = database();
  const KyDbObjectId tableId = db->linetypeTableId();
  // A live copy already in the table is adopted, so a drawing doesn't get a second one. Erased
  // copies aren't considered here.
  if (KyDbObjectId own = tableRecordId<KyDbLinetypeTable>(tableId, kGripLinetypeNames[kind], false);
      !own.isNull())
    return own;
  const char* sourceName = kGripLinetypeSources[kind];
  // A drawing keeps the source linetype only when it held it before.
  bool eraseSourceAgain = false;
  // Erased records are asked for too, which separates three cases: a live source is used and left
  // alone, an erased one is brought back and erased again, and a missing one is loaded and then
  // erased.
  KyDbObjectId source = tableRecordId<KyDbLinetypeTable>(tableId, sourceName, true);
  if (!source.isNull() && source.isErased()) {
    if (setErased(source, false) != Kymo::eOk)
      return {};
    eraseSourceAgain = true;
  }
  if (source.isNull()) {
    if (loadGripLinetype(*db, sourceName) != Kymo::eOk)
      return {};
    eraseSourceAgain = true;
    source = tableRecordId<KyDbLinetypeTable>(tableId, sourceName, false);
    if (source.isNull())
      return {};
  }
  KyDbObjectId copy;
  {
    // The inner scope closes the source before setErased opens it for writing below.
    KyDbOpenGuard<KyDbLinetypeTableRecord> linetype(source, KyDbOpenMode::eForRead);
    if (!linetype ||
        qorCopyLinetypeRecord(*db, *linetype, kGripLinetypeNames[kind], copy) != Kymo::eOk)
      copy = {};
  }
  // Runs after a failed copy as well, so a source that was only borrowed doesn't stay in the
  // drawing.
  if (eraseSourceAgain)
    setErased(source, true);
  return copy;
}

bool QorDocumentDataQorPanels::fetchDimStyle(bool force)
{
  // Returns whether the style's values have to be written: when forced, or when the record was
  // looked up or created here. A style that was merely brought back still has its values and
  // doesn't count as changed.
  Entry& entry = mEntries[kDimStyle];
  bool changed = force;
  if (entry.id.isNull() || entry.stale) {
    KyDbDatabase* db = database();
    entry.id = tableRecordId<KyDbDimStyleTable>(db->dimStyleTableId(), kDimStyleName, false);
    if (entry.id.isNull()) {
      KyDbOpenGuard<KyDbDimStyleTable> table(db->dimStyleTableId(), KyDbOpenMode::eForWrite);
      auto style = std::make_unique<KyDbDimStyleTableRecord>();
      // The record is named before it is added, since the table files it by name.
      style->setName(kDimStyleName);
      if (!table || table->add(std::move(style), entry.id) != Kymo::eOk)
        entry.id = {};
    }
    entry.stale = entry.id.isNull();
    changed = true;
  } else if (entry.id.isErased() && setErased(entry.id, false) != Kymo::eOk) {
    // Marking the entry stale sends the second call into the branch above, so the recursion ends
    // after one step.
    entry.stale = true;
    return fetchDimStyle(true);
  }
  return changed;
}

bool QorDocumentDataQorPanels::fetchTextStyle(bool force)
{
  Entry& entry = mEntries[kTextStyle];
  bool changed = force;
  if (entry.id.isNull() || entry.stale) {
    KyDbOpenGuard<KyDbTextStyleTable> table(database()->textStyleTableId(),
                                            KyDbOpenMode::eForWrite);
    // Without the table the entry stays as it was, and a later call can try again.
    if (!table)
      return changed;
    if (table->getAt(kTextStyleName, entry.id, false) != Kymo::eOk) {
      auto style = std::make_unique<KyDbTextStyleTableRecord>();
      style->setName(kTextStyleName);
      style->setFileName("Arial");
      if (table->add(std::move(style), entry.id) != Kymo::eOk)
        entry.id = {};
    }
    entry.stale = entry.id.isNull();
    changed = true;
  } else if (entry.id.isErased() && setErased(entry.id, false) != Kymo::eOk) {
    entry.stale = true;
    return fetchTextStyle(true);
  }
  return changed;
}

void QorDocumentDataQorPanels::fetchArrowBlock()
{
  Entry& entry = mEntries[kArrowBlock];
  if (entry.id.isNull() || entry.stale) {
    KyDbOpenGuard<KyDbBlockTable> table(database()->blockTableId(), KyDbOpenMode::eForWrite);
    if (!table)
      return;
    // Unlike the two styles, an erased block is accepted here and brought back below, so no second
    // block of the same name is added.
    if (table->getAt(kBlockName, entry.id, true) != Kymo::eOk) {
      auto block = std::make_unique<KyDbBlockTableRecord>();
      block->setName(kBlockName);
      if (table->add(std::move(block), entry.id) != Kymo::eOk)
        entry.id = {};
    }
    entry.stale = entry.id.isNull();
  }
  // If it can't be brought back, the id is cleared and the next call looks the block up afresh.
  if (!entry.id.isNull() && entry.id.isErased() && setErased(entry.id, false) != Kymo::eOk)
    entry.id = {};
}

void QorDocumentDataQorPanels::updateGripDimensionStyle(bool force)
{
  KyDbDatabase* db = database();
  GripDocumentLock lock(document());
  if (!db || !lock)
    return;
  // All three fetches come before the style is opened for writing, because they may have to open
  // that same record themselves.
  const bool styleChanged = fetchDimStyle(force);
  const bool textChanged = fetchTextStyle(force);
  fetchArrowBlock();
  KyDbOpenGuard<KyDbDimStyleTableRecord> style(mEntries[kDimStyle].id, KyDbOpenMode::eForWrite);
  if (!style)
    return;
  // The precision follows the drawing at each call, even when nothing else changed, and is kept
  // within 0 to 8: a value of 9 would give 8.
  style->setDimdec(std::clamp(db->luprec(), 0, 8));
  if (styleChanged) {
    // Small text without arrowheads: a grip dimension shows only its value.
    style->setDimscale(1.0);
    style->setDimasz(0.0);
    style->setDimtxt(gripDimensionTextHeight());
    style->setDimexe(0.0);
    style->setDimexo(0.0);
    style->setDimgap(0.05);
  }
  // Either change breaks the link: a new text style has another id, and a new dimension style
  // doesn't refer to one yet.
  if (textChanged || styleChanged)
    style->setDimtxsty(mEntries[kTextStyle].id);
}

bool QorDocumentDataQorPanels::markRecord(KyDbObjectId id, bool stale)
{
  // A null id matches nothing, although entries not fetched yet hold null ids themselves. Only the
  // flag changes and the id is kept, so a record that returns to the drawing can be used again
  // without a lookup.
  for (auto& [key, entry] : mEntries)
    if (!id.isNull() && entry.id == id) {
      entry.stale = stale;
      return true;
    }
  return false;
}

KyDbObjectId QorAppEditorServicesGuiKymo::gripLinetypeId(int kind)
{
  QorDocumentDataQorPanels* data = workingDocumentData();
  return data ? data->gripLinetypeId(kind) : KyDbObjectId{};
}

int QorAppEditorServicesGuiKymo::eraseGripLinetypes()
{
  QorDocumentDataQorPanels* data = workingDocumentData();
  return data ? data->eraseGripLinetypes() : kStatusNoDocument;
}

int QorAppEditorServicesGuiKymo::acquireDimensionResources()
{
  QorDocumentDataQorPanels* data = workingDocumentData();
  // The other calls below follow the same pattern; without a packet nothing is counted or erased.
  return data ? data->acquireDimensionResources() : kStatusNoDocument;
}

int QorAppEditorServicesGuiKymo::releaseDimensionResources()
{
  QorDocumentDataQorPanels* data = workingDocumentData();
  return data ? data->releaseDimensionResources() : kStatusNoDocument;
}

int QorAppEditorServicesGuiKymo::purgeDimensionResources()
{
  QorDocumentDataQorPanels* data = workingDocumentData();
  return data ? data->purgeDimensionResources() : kStatusNoDocument;
}

void QorAppEditorServicesGuiKymo::updateGripDimensionStyle(bool force)
{
  if (QorDocumentDataQorPanels* data = workingDocumentData())
    data->updateGripDimensionStyle(force);
}

void QorAppEditorServicesGuiKymo::updateAllGripDimensionStyles()
{
  QorPanelsServices* services = QorPanelsServices::existingInstance();
  if (!services)
    return;
  std::vector<QorDocumentDataQorPanels*> packets;
  services->allDocumentData(packets);
  // Forced, so every open document's style takes the current text height even if its records are
  // unchanged.
  for (QorDocumentDataQorPanels* data : packets)
    data->updateGripDimensionStyle(true);
}

bool QorAppEditorServicesGuiKymo::markRecordUnappended(const KyDbDatabase* database,
                                                       const KyDbObject* object)
{
  QorDocumentDataQorPanels* data = documentDataOf(database);
  // True only when the object is one of this document's grip resources. The entry is then stale,
  // and the next fetch looks the record up by name instead of using the id.
  return data && object && data->markRecord(object->objectId(), true);
}

bool QorAppEditorServicesGuiKymo::markRecordReappended(const KyDbDatabase* database,
                                                       const KyDbObject* object)
{
  QorDocumentDataQorPanels* data = documentDataOf(database);
  // The counterpart of the call above: the flag is cleared and the kept id is valid again.
  return data && object && data->markRecord(object->objectId(), false);
}
