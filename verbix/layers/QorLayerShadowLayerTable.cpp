// QorLayerShadowLayerTable.cpp - the working copy of a drawing's layers.
#include "QorLayerShadowLayerTable.h"

#include <strings.h>

#include "KyAfxWnd.h"
#include "KyDbDatabase.h"
#include "KyDbSymbolTable.h"
#include "KyDbViewport.h"
#include "KyEdSysVar.h"
#include "KyQorUkLayerStandardsList.h"
#include "KyWinCommonDialogs.h"
#include "LayerManagerStore.h"
#include "QorAppXdata.h"
#include "QorCorePreferences.h"
#include "QorDocumentLock.h"
#include "QorLayerTexts.h"

namespace {
constexpr unsigned kCommitStuck = 11735;
constexpr unsigned kLayerExists = 11742;
constexpr unsigned kNoStandardText = 11816;

std::string upper(const std::string& name)
{
  // The map's keys all pass through here, so adding, finding and removing agree on one spelling
  // whatever case the caller uses.
  return qorLayerUpper(name);
}

/// The texts of the application's group-1000 items on the layer.
std::vector<std::string> standardTexts(const KyDbLayerTableRecord* layer)
{
  std::vector<std::string> texts;
  KyResBufPtr chain = layer ? layer->xData(kQorLayerStandardApp) : nullptr;
  // Items of other types, such as the 1001 that carries the application name, are passed over. The
  // order is kept, and the readers below depend on it: the first text is the standard and the
  // second the description.
  for (const resbuf* link = chain.get(); link; link = link->rbnext)
    if (link->restype == 1000 && link->resval.rstring)
      texts.emplace_back(link->resval.rstring);
  return texts;
}
} // namespace

// ---- extended data of a layer ----

Kymo::ErrorStatus writeLayerStandardData(KyDbLayerTableRecord* layer, const std::string& standard,
                                         const std::string* description)
{
  if (!layer)
    return Kymo::eNullObjectPointer;
  std::vector<std::string> wanted{standard};
  if (description)
    wanted.push_back(*description);
  // Data that already matches is not written again, so an unchanged layer isn't modified. The
  // whole list is compared: going from a standard with a description to the standard alone counts
  // as a change and drops the description.
  if (standardTexts(layer) == wanted)
    return Kymo::eOk;
  QorAppXdata registrar(kQorLayerStandardApp, layer->database(), true);
  KyResBufPtr chain(description
                        ? kyutBuildList(1001, kQorLayerStandardApp, 1000, standard.c_str(), 1000,
                                        description->c_str(), 0)
                        : kyutBuildList(1001, kQorLayerStandardApp, 1000, standard.c_str(), 0));
  if (!chain)
    return Kymo::eOutOfMemory;
  return layer->setXData(chain.get());
}

Kymo::ErrorStatus readLayerStandardName(const KyDbLayerTableRecord* layer, std::string& standard,
                                        const KyQorUkLayerStandardsList* list)
{
  const std::vector<std::string> texts = standardTexts(layer);
  if (texts.empty())
    return Kymo::eKeyNotFound;
  // A name is accepted only if the list knows it or if it is the text for having no standard.
  // Otherwise the caller's string is left alone. With a null list, only that text passes.
  if ((list && list->find(texts[0])) || texts[0] == qorLayerText(kNoStandardText)) {
    standard = texts[0];
    return Kymo::eOk;
  }
  return Kymo::eKeyNotFound;
}

Kymo::ErrorStatus readLayerDescription(const KyDbLayerTableRecord* layer, std::string& description)
{
  const std::vector<std::string> texts = standardTexts(layer);
  // A single text is the standard alone, so there is no description to give, and the caller's
  // string stays unchanged.
  if (texts.size() < 2)
    return Kymo::eKeyNotFound;
  description = texts[1];
  return Kymo::eOk;
}

Kymo::ErrorStatus removeLayerStandardData(KyDbLayerTableRecord* layer)
{
  if (!layer)
    return Kymo::eNullObjectPointer;
  // The list names the application but carries no values, so no text is left for the readers above
  // to find.
  KyResBufPtr chain(kyutBuildList(1001, kQorLayerStandardApp, 0));
  return layer->setXData(chain.get());
}

// ---- the shadow table ----

QorLayerShadowLayerTable::QorLayerShadowLayerTable(KyDbDatabase* database) : mDatabase(database) {}

CLayerInfo* QorLayerShadowLayerTable::findLayer(const std::string& name) const
{
  const auto found = mLayers.find(upper(name));
  return found == mLayers.end() ? nullptr : found->second.get();
}

CLayerInfo* QorLayerShadowLayerTable::addLayer(std::unique_ptr<CLayerInfo> state)
{
  state->setShadowTable(this);
  // The key is taken from the state before it is moved. An entry already under that key is
  // destroyed, so pointers to it become invalid; the pointer returned is owned by the table.
  auto& slot = mLayers[upper(state->name())];
  slot = std::move(state);
  return slot.get();
}

void QorLayerShadowLayerTable::removeLayer(const std::string& name)
{
  mLayers.erase(upper(name));
}

CLayerInfo* QorLayerShadowLayerTable::addNewLayer(const std::string& name)
{
  if (findLayer(name)) {
    AfxMessageBox(qorLayerMessage(kLayerExists, name.c_str()).c_str(), MB_ICONINFORMATION);
    return nullptr;
  }
  auto state = std::make_unique<CLayerInfo>(mDatabase, name, this);
  // The layer exists only in this working copy for now. The flag makes commitEntry create it in
  // the drawing rather than look for it there.
  state->setNew(true);
  return addLayer(std::move(state));
}

void QorLayerShadowLayerTable::rebuild()
{
  // commit sets the flag while it holds plain pointers to the states, so a rebuild started by its
  // own changes must not replace them.
  if (mRebuilding || !mDatabase)
    return;
  std::map<std::string, std::unique_ptr<CLayerInfo>> previous;
  // The old states are set aside and reused by name, so pointers to layers that are still in the
  // drawing stay valid. Those not reused are destroyed at the end, including new layers that were
  // never committed.
  previous.swap(mLayers);
  KyDbOpenGuard<KyDbSymbolTable> table(mDatabase->layerTableId(), KyDbOpenMode::eForRead);
  if (!table)
    return;
  const KyQorUkLayerStandardsList list(mDatabase);
  for (KyDbIdIterator it = table->newIterator(); !it.done(); it.step()) {
    KyDbOpenGuard<KyDbLayerTableRecord> layer(it.objectId(), KyDbOpenMode::eForRead);
    if (!layer) {
      qorTraceErrorStatus(layer.status());
      continue;
    }
    const std::string key = upper(layer->getName());
    std::unique_ptr<CLayerInfo> state;
    if (auto reused = previous.find(key); reused != previous.end())
      state = std::move(reused->second);
    else
      state = std::make_unique<CLayerInfo>(mDatabase);
    state->setShadowTable(this);
    // -1 stands for not determined; markInUse replaces it with 1 or 0, unless it is skipped.
    state->setInUse(-1);
    state->setOrigin(layer->isErased() ? 0 : 1);
    state->captureFrom(layer.get(), &list);
    state->setOriginalName(layer->getName());
    state->setNew(false);
    mLayers[key] = std::move(state);
  }
  // Both steps look the layers up in the map, so they come after the loop that fills it.
  markInUse();
  readViewportFreezing();
}

KyDbObjectId QorLayerShadowLayerTable::layoutViewport() const
{
  const KyDbObjectId id = kyedGetCurViewportObjectId();
  // The current viewport may belong to another drawing. The null id then means that freezing is
  // neither read nor written.
  return id.database() == mDatabase ? id : KyDbObjectId();
}

void QorLayerShadowLayerTable::readViewportFreezing()
{
  KyDbObjectIdArray frozen;
  if (KyDbOpenGuard<KyDbViewport> viewport(layoutViewport(), KyDbOpenMode::eForRead); viewport)
    viewport->getFrozenLayerList(frozen);
  for (KyDbObjectId id : frozen) {
    KyDbOpenGuard<KyDbLayerTableRecord> layer(id, KyDbOpenMode::eForRead);
    if (CLayerInfo* state = layer ? findLayer(layer->getName()) : nullptr)
      state->set(NodeState::kVpFrozen, true);
  }
}

void QorLayerShadowLayerTable::writeViewportFreezing()
{
  const KyDbObjectId viewportId = layoutViewport();
  if (viewportId.isNull())
    return;
  KyDbObjectIdArray freeze, thaw;
  // The table is closed again when this statement ends, before the viewport is opened for writing.
  // Layers are found by their present names, so commit calls this after the renaming.
  if (KyDbOpenGuard<KyDbSymbolTable> table(mDatabase->layerTableId(), KyDbOpenMode::eForRead);
      table)
    for (const auto& [key, state] : mLayers)
      if (KyDbObjectId id; table->getAt(state->name(), id) == Kymo::eOk)
        (state->is(NodeState::kVpFrozen) ? freeze : thaw).push_back(id);
  KyDbOpenGuard<KyDbViewport> viewport(viewportId, KyDbOpenMode::eForWrite);
  if (!viewport)
    return;
  // Thawing follows only when freezing worked.
  if (viewport->freezeLayersInViewport(freeze) == Kymo::eOk)
    viewport->thawLayersInViewport(thaw);
}

void QorLayerShadowLayerTable::markInUse()
{
  if (QorCorePreferences::quickLayerManager() || mLayers.empty())
    return;
  KyDbObjectIdArray ids;
  std::map<KyDbObjectId, CLayerInfo*> byId;
  KyDbOpenGuard<KyDbSymbolTable> table(mDatabase->layerTableId(), KyDbOpenMode::eForRead);
  for (const auto& [key, state] : mLayers) {
    KyDbObjectId id;
    if (table && table->getAt(state->name(), id) == Kymo::eOk) {
      ids.push_back(id);
      byId[id] = state.get();
    }
  }
  // Closed before the purge call, which has to examine these same layers.
  table.close();
  // purge cuts the list down to the layers that could be removed, so it works on a copy. With A, B
  // and C given and only B left, B is marked 0 and the others 1.
  KyDbObjectIdArray purgeable = ids;
  if (mDatabase->purge(purgeable) != Kymo::eOk)
    return;
  for (auto& [id, state] : byId)
    state->setInUse(std::find(purgeable.begin(), purgeable.end(), id) == purgeable.end() ? 1 : 0);
}

bool QorLayerShadowLayerTable::commitEntry(KyDbSymbolTable& table, CLayerInfo& state,
                                           bool& regenerate, KyDbObjectIdArray& toErase)
{
  // False is returned only when the wanted name is still taken, which asks commit to try again.
  // The other outcomes return true, so a layer that can't be opened doesn't hold up the passes.
  if (state.isNew()) {
    if (state.createLayer(&table) == 1 || table.has(state.name()))
      state.setNew(false);
    state.setOriginalName(state.name());
    return true;
  }
  KyDbObjectId id;
  // The drawing still has the layer under its old name until the renaming below, so the original
  // name is the one to search for.
  if (table.getAt(state.originalName(), id) != Kymo::eOk)
    return true;
  KyDbOpenGuard<KyDbLayerTableRecord> layer(id, KyDbOpenMode::eForWrite);
  if (!layer) {
    qorTraceErrorStatus(layer.status());
    return true;
  }
  // applyTo stands first because `||` would skip it once regenerate is true, and the later layers
  // would then not be written.
  regenerate = state.applyTo(layer.get()) || regenerate;
  const std::string description = state.description();
  writeLayerStandardData(layer.get(), state.standard(),
                         state.hasDescription() ? &description : nullptr);
  if (state.isMarkedForErase()) {
    // Erasing waits until the layer table is closed. A marked layer isn't renamed either.
    toErase.push_back(id);
    return true;
  }
  if (state.name() == layer->getName())
    return true;
  if (layer->setName(state.name()) == Kymo::eDuplicateKey)
    return false;
  state.setOriginalName(state.name());
  return true;
}

bool QorLayerShadowLayerTable::commit()
{
  if (!mDatabase)
    return false;
  // There is no early return between here and the reset below, so the flag can't stay set and
  // block rebuild.
  mRebuilding = true;
  QorDocLockWrite lock(mDatabase);
  bool regenerate = false;
  KyDbObjectIdArray toErase;
  if (KyDbOpenGuard<KyDbSymbolTable> table(mDatabase->layerTableId(), KyDbOpenMode::eForWrite);
      table) {
    std::vector<CLayerInfo*> waiting;
    for (const auto& [key, state] : mLayers)
      waiting.push_back(state.get());
    // A renaming whose name is still taken waits for the pass after the one that frees it.
    while (!waiting.empty()) {
      std::vector<CLayerInfo*> again;
      // With A to become B and B to become C, the first pass puts A back and renames B, and the
      // second renames A.
      for (CLayerInfo* state : waiting)
        if (!commitEntry(*table, *state, regenerate, toErase))
          again.push_back(state);
      // A pass that settles nothing would repeat for ever, as when A and B are to swap names, so
      // the user is told and those renamings are given up.
      if (again.size() == waiting.size()) {
        AfxMessageBox(qorLayerText(kCommitStuck).c_str(), MB_ICONINFORMATION);
        break;
      }
      waiting.swap(again);
    }
  }
  writeViewportFreezing();
  eraseMarked(toErase);
  mRebuilding = false;
  // Tells whether the drawing needs regenerating, not whether the commit succeeded.
  return regenerate;
}

void QorLayerShadowLayerTable::eraseMarked(KyDbObjectIdArray ids)
{
  // purge drops the layers still in use from this method's own copy of the list, so those stay in
  // the drawing although they were marked.
  if (ids.empty() || mDatabase->purge(ids) != Kymo::eOk)
    return;
  for (KyDbObjectId id : ids) {
    KyDbOpenGuard<KyDbLayerTableRecord> layer(id, KyDbOpenMode::eForWrite);
    if (layer && layer->erase() == Kymo::eOk)
      removeLayer(layer->getName());
  }
}

// ---- the drawing's layer-standard objects ----

bool qorCreateLayerStandardObjects(KyDbDatabase* database,
                                   std::unique_ptr<LayerManagerStore>& store,
                                   std::unique_ptr<KyQorUkLayerStandardsList>& list,
                                   std::unique_ptr<QorLayerShadowLayerTable>& table)
{
  static bool creating = false;
  // The flag is shared by all drawings. A call made while another is still building returns true
  // at once and leaves its three outputs as they were.
  if (creating)
    return true;
  creating = true;
  store = std::make_unique<LayerManagerStore>(database, true);
  list = std::make_unique<KyQorUkLayerStandardsList>(database);
  list->reload();
  table = std::make_unique<QorLayerShadowLayerTable>(database);
  table->rebuild();
  creating = false;
  return store && list && table;
}
