// QorToolBase.cpp - the tool as a COM object: reference counting, load and
// save, running it, the property palette, not-carried flags and drops.
#include "QorToolBase.h"

#include <new>
#include <stdexcept>

#include "KyApDocManager.h"
#include "KyComRegistry.h"
#include "KyDbDatabase.h"
#include "KyDbEntity.h"
#include "KyDbHostApplicationServices.h"
#include "KyEdSelection.h"
#include "KyPiDynamicProperty.h"
#include "KyPpPropertyPalette.h"
#include "KyRxClass.h"
#include "KyUiHostWindows.h"
#include "KyWinUser.h"
#include "QorClassInfoRecord.h"
#include "QorCommonResources.h"
#include "QorDbVarsQdfSetup.h"
#include "QorDocumentLock.h"
#include "QorLayerKeyAPI.h"
#include "QorPanelsApp.h"
#include "QorPanelsDocReactor.h"
#include "QorPanelsServices.h"
#include "QorShortcuts.h"
#include "QorToolContentPaths.h"
#include "QorToolDocumentCommands.h"
#include "QorToolDropMgr.h"
#include "QorToolXmlAccess.h"
#include "QorUiPaletteVisibility.h"

// Implements a palette tool as a COM object: interface methods check their arguments and pass on
// to hooks that derived tools override. A tool belongs to the document that was current at its
// construction. Its settings live in a held object, which attachProperties has created, connects
// to the dynamic properties of the entity class chain and has released. Loading raises a
// not-carried flag on properties, adding a property lowers its flag, and carriedProperties gathers
// the result. QorToolPropertyScope keeps the entity class in edit mode during an operation and
// then puts the old mode back.
KYRX_DEFINE_MEMBERS(QorToolBase, KyRxObject, 0, nullptr)
QOR_CLASS_INFO(QorToolBase, KyRxObject, gQorPanelsModule, -1, -1);

namespace {

constexpr IID kIidDispatch = {
    0x00020400, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
constexpr unsigned kLoadFailedText = 23864;
constexpr std::int32_t kEditClassMode = 4;
constexpr WORD kFuncRestricted = 0x1;

/// The dispatch ids of an automation object's properties from its type
/// information, hidden and restricted members left out.
std::set<DISPID> automationPropertyIds(IUnknown* object)
{
  std::set<DISPID> ids;
  CComPtr<IDispatch> dispatch = kyComQuery<IDispatch>(object);
  CComPtr<ITypeInfo> type;
  TYPEATTR* attributes = nullptr;
  // Without automation or type information the set stays empty. Callers then flag no automation
  // property, and carriedProperties is left with the ids added by addPropertyId.
  if (!dispatch || FAILED(dispatch->GetTypeInfo(0, 0, &type)) || !type ||
      FAILED(type->GetTypeAttr(&attributes)))
    return ids;
  for (UINT i = 0; i < attributes->cFuncs; ++i) {
    FUNCDESC* function = nullptr;
    if (FAILED(type->GetFuncDesc(i, &function)))
      continue;
    // Get and put of one property are separate functions with the same member id, so the set keeps
    // one entry: a read-write property 5 is met twice and stored once. Ordinary methods are
    // INVOKE_FUNC and are skipped. Each description fetched must be released, also when it is
    // skipped.
    if (function->invkind != INVOKE_FUNC &&
        !(function->wFuncFlags & (FUNCFLAG_FHIDDEN | kFuncRestricted)))
      ids.insert(function->memid);
    type->ReleaseFuncDesc(function);
  }
  for (UINT i = 0; i < attributes->cVars; ++i) {
    VARDESC* variable = nullptr;
    if (FAILED(type->GetVarDesc(i, &variable)))
      continue;
    if (!(variable->wVarFlags & VARFLAG_FHIDDEN))
      ids.insert(variable->memid);
    type->ReleaseVarDesc(variable);
  }
  type->ReleaseTypeAttr(attributes);
  return ids;
}

/// The state that keeps the flag of `key` by `keeper`: a dynamic property
/// that keeps no flags of its own (keyed by object) leaves them to the
/// object, which keys them by the property.
CComPtr<IKyPiPropertyState> flagState(IUnknown* keeper, const VARIANT& key, CComVariant& usedKey)
{
  // The returned state must be used with usedKey, not with `key`, as the two roles may have been
  // swapped. Example: for keeper P, a property without flags, and key H, the held object, the
  // state comes from H and usedKey becomes P. An integer key has no object to turn to, so the
  // result is null.
  usedKey = key;
  if (CComPtr<IKyPiPropertyState> state = kyComQuery<IKyPiPropertyState>(keeper))
    return state;
  if (key.vt != VT_UNKNOWN || !key.punkVal)
    return nullptr;
  usedKey = CComVariant(keeper);
  return kyComQuery<IKyPiPropertyState>(key.punkVal);
}

HRESULT writeFlag(IUnknown* keeper, const VARIANT& key, bool flagged)
{
  CComVariant usedKey;
  CComPtr<IKyPiPropertyState> state = flagState(keeper, key, usedKey);
  if (!state)
    return E_FAIL;
  return state->SetNotCarried(usedKey, flagged ? VARIANT_TRUE : VARIANT_FALSE);
  return state->SetNotCarried(key, flagged ? VARIANT_TRUE : VARIANT_FALSE);
}

QorToolDropMgr* dropManager()
{
  QorPanelsServices* services = QorPanelsServices::existingInstance();
  return services ? services->toolDropMgr() : nullptr;
}

CComPtr<IQorCommonResourcesService> sharedObject(bool mayCreate)
{
  CComPtr<IQorCommonResourcesService> shared;
  // The pointer is released on failure, so callers can test it alone and needn't look at the
  // call's result.
  if (!qorGetCommonResources(shared, mayCreate))
    shared.Release();
  return shared;
}

std::string toolUtf8Of(const OLECHAR* text)
{
  std::string out;
  kyUtf8FromUtf16(text ? std::u16string_view(text) : std::u16string_view(), out);
  return out;
}

} // namespace

// An integer key, unlike an object key, is not swapped with its keeper in flagState, so an
// automation property's flag has to be kept by the object itself.
CComVariant qorToolPropertyKey(DISPID id)
{
  return CComVariant(static_cast<std::int32_t>(id));
}

// False also covers the cases where no state is found or it can't be read. A property without a
// readable flag therefore counts as carried.
bool qorToolNotCarried(IUnknown* keeper, const VARIANT& key)
{
  CComVariant usedKey;
  CComPtr<IKyPiPropertyState> state = flagState(keeper, key, usedKey);
  std::int32_t notCarried = 0;
  return state && SUCCEEDED(state->GetNotCarried(usedKey, &notCarried)) && notCarried != 0;
}

QorPanelsDocReactor* qorToolDocuments()
{
  QorPanelsServices* services = QorPanelsServices::existingInstance();
  return services ? services->docReactor() : nullptr;
}

/// What the document reactor asks of a tool whose held object exists.
class QorToolBase::LiveTool : public QorPanelsActiveTool {
public:
  explicit LiveTool(QorToolBase& tool) : mTool(tool) {}
  void activate(bool) override {}
  // The host quits: the held object goes before the modules do.
  void release() override { mTool.releaseHeldObject(); }

private:
  QorToolBase& mTool;
};

/// Hears the host close the tool's document. It stops listening then, so
/// that a tool let go after the host's documents are gone asks nothing of them.
class QorToolBase::DocumentWatch : public KyApDocManagerReactor {
public:
  // Listening starts with construction, so a watch is made only for a tool that has a document.
  explicit DocumentWatch(QorToolBase& tool) : mTool(tool) { kyDocManagerPtr()->addReactor(this); }
  ~DocumentWatch() override
  {
    if (mListening)
      kyDocManagerPtr()->removeReactor(this);
  }
  DocumentWatch(const DocumentWatch&) = delete;
  DocumentWatch& operator=(const DocumentWatch&) = delete;
  void documentToBeDestroyed(KyApDocument* document) override
  {
    // Other documents closing leave the tool alone. For its own, the watch is removed from the
    // manager first and mListening cleared, so that the destructor doesn't remove it again.
    if (!mListening || document != mTool.mDocument)
      return;
    kyDocManagerPtr()->removeReactor(this);
    mListening = false;
    mTool.forgetDocument();
  }

private:
  QorToolBase& mTool;
  bool mListening = true;
};

// Construction and COM ------------------------------------------------------

QorToolBase::QorToolBase() : mDocument(kyDocManagerPtr()->curDocument())
{
  if (mDocument)
    mDocumentWatch = std::make_unique<DocumentWatch>(*this);
}

QorToolBase::QorToolBase(IUnknown* stockTool) : QorToolBase()
{
  setStockTool(stockTool);
}

QorToolBase::~QorToolBase()
{
  // The reactor was given a bare pointer to mLiveTool, which is destroyed along with this object.
  // Taking it out first keeps the reactor from calling into freed memory.
  if (QorPanelsDocReactor* map = qorToolDocuments(); map && mLiveTool)
    map->setToolActive(mLiveTool.get(), false);
}

HRESULT QorToolBase::QueryInterface(REFIID iid, void** object)
{
  if (!object)
    return E_POINTER;
  *object = nullptr;
  // IUnknown and IDispatch are answered with the IKymoTool pointer. Both bases of the tool derive
  // from IUnknown, and COM compares identity by that pointer, so a query for IUnknown must give
  // the same one each time.
  if (iid == IID_IUnknown || iid == kIidDispatch || iid == IKymoTool::iid)
    *object = static_cast<IKymoTool*>(this);
  else if (iid == IDropTarget::iid)
    *object = static_cast<IDropTarget*>(this);
  else
    return E_NOINTERFACE;
  AddRef();
  return S_OK;
}

ULONG QorToolBase::AddRef()
{
  return ++mReferences;
}

ULONG QorToolBase::Release()
{
  if (--mReferences != 0)
    return mReferences;
  // Detaching happens here and not in the destructor: it calls hooks such as entityClass and
  // propertyStateInterface, and a base destructor would reach the base versions, which return
  // false. Creation is not allowed, so a missing shared resources object isn't made just to let go
  // of a tool.
  if (mStateFlags & kAttached)
    attachProperties(false, false);
  delete static_cast<KyRxObject*>(this);
  // The object is gone by now, so nothing below may touch a member; the count is returned as a
  // literal 0.
  CoFreeUnusedLibraries();
  return 0;
}

// The tool interface --------------------------------------------------------

HRESULT QorToolBase::getToolKind(std::int32_t* kind)
{
  return qorToolGuard([&] { return toolKind(kind); });
}

HRESULT QorToolBase::getStockToolObject(IUnknown** stockTool)
{
  if (!stockTool)
    return E_POINTER;
  *stockTool = nullptr;
  return qorToolGuard([&]() -> HRESULT {
    CComPtr<IUnknown> stock;
    if (FAILED(getStockTool(stock)) || !stock)
      return E_NOINTERFACE;
    // The query gives the caller a reference of its own, independent of the local pointer that is
    // released on return.
    return stock->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(stockTool));
  });
}

HRESULT QorToolBase::setCatalogItem(IUnknown* item)
{
  if (!item)
    return E_NOINTERFACE;
  return qorToolGuard([&]() -> HRESULT {
    // The item is stored before the hook runs and stays stored whatever the hook returns. With the
    // base catalogItemChanged the caller gets E_NOTIMPL, yet mCatalogItem is set.
    mCatalogItem = kyComQuery<IKyTcCatalogItem>(item);
    if (!mCatalogItem)
      return E_NOINTERFACE;
    item->AddRef(); // the hook lets go of what it is handed
    return catalogItemChanged(item);
  });
}

HRESULT QorToolBase::load(pugi::xml_node node)
{
  if (!node)
    return S_OK;
  return qorToolGuard([&]() -> HRESULT {
    // The order matters. The held object must exist before its flags can be raised, and the flags
    // must be up before the XML is read, as addPropertyId and addPropertyObject lower them one by
    // one. Raising them afterwards would miss nothing new but flag properties that were left
    // unlisted during the read.
    attachProperties(true, true);
    mLoadFailureFlags = 0;
    QorToolPropertyScope scope(this, true);
    flagUncarriedProperties(true);
    return loadFromXml(node);
  });
}

HRESULT QorToolBase::save(pugi::xml_node node)
{
  if (!node)
    return E_NOINTERFACE;
  return qorToolGuard([&]() -> HRESULT {
    // The element's old children are removed so that the saved content replaces them instead of
    // being added after them. Its attributes stay.
    if (node.type() == pugi::node_element)
      while (pugi::xml_node child = node.first_child())
        node.remove_child(child);
    QorToolPropertyScope scope(this, true);
    if (mCatalogItem)
      qorRemoveToolDependencies(mCatalogItem);
    const HRESULT hr = saveToXml(node);
    // Puts the class mode back now, not at the end of the block, because disconnectProperties
    // opens a scope of its own, which should find the original mode and not the edit mode.
    scope.restore();
    // The flags a load raised stay: a property the XML did not name is not
    // carried until the user sets it, so the next save writes the same.
    mStateFlags &= ~kFlagsRaised;
    disconnectProperties();
    return hr;
  });
}

HRESULT QorToolBase::execute(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d)
{
  return qorToolGuard([&]() -> HRESULT {
    // Bit 0 marks a failed load: the user is warned and nothing runs. load clears the flags before
    // each new attempt.
    if (mLoadFailureFlags & 1) {
      qorShowWarning(qorPanelsText(kLoadFailedText).c_str());
      return E_ABORT;
    }
    // Without its drawing the tool has nowhere to run.
    if (!mDocument)
      return E_FAIL;
    HRESULT can = E_FAIL;
    {
      // The document is locked for canExecute alone; the inner block ends the lock before
      // onExecute runs.
      QorDocLockWrite lock(mDocument);
      lock.lock(false);
      can = canExecute(1);
    }
    if (FAILED(can))
      return can;
    registerWithDocument(true);
    // c packs two signed 16-bit numbers. 0x00020005 gives low 5 and high 2, and a half of 0xFFFF
    // becomes -1.
    const auto low = static_cast<std::int16_t>(c & 0xFFFF);
    const auto high = static_cast<std::int16_t>((c >> 16) & 0xFFFF);
    const HRESULT hr = onExecute(a, b, low, high, d);
    // Runs whatever onExecute returned, so what canExecute set up can be undone; the result of
    // onExecute is still what the caller gets. It is not reached when canExecute fails.
    endExecute(1);
    if (HWND view = kyedGetKymoQdfView())
      ::SetFocus(view);
    return hr;
  });
}

HRESULT QorToolBase::getPropertySources(VARIANT* objects, VARIANT* extensions)
{
  return qorToolGuard([&] { return propertySources(objects, extensions); });
}

HRESULT QorToolBase::beginEdit()
{
  return qorToolGuard([&]() -> HRESULT {
    // The hook runs before the tool is recorded as running and before kEditing is set. From then
    // on connectHeldObject tells the properties that editing is on, and qorFindDocumentTool
    // prefers this tool to the pending one.
    const HRESULT hr = onBeginEdit();
    if (QorPanelsDocReactor* map = qorToolDocuments())
      map->setRunningTool(mDocument, static_cast<IKymoTool*>(this));
    mStateFlags |= kEditing;
    return hr;
  });
}

HRESULT QorToolBase::checkCatalogItem(IUnknown* item, std::int32_t value, VARIANT_BOOL* ok)
{
  CComPtr<IKyTcCatalogItem> catalogItem = kyComQuery<IKyTcCatalogItem>(item);
  if (!catalogItem)
    return E_NOINTERFACE;
  return qorToolGuard([&]() -> HRESULT {
    bool answer = false;
    catalogItem.p->AddRef(); // the hook lets go of what it is handed
    const HRESULT hr = checkCatalogItemImpl(catalogItem, value, answer);
    if (ok)
      *ok = answer ? VARIANT_TRUE : VARIANT_FALSE;
    return hr;
  });
}

HRESULT QorToolBase::endEdit(std::int16_t keep)
{
  return qorToolGuard([&]() -> HRESULT {
    // Flag and record are cleared before the hook, so during onEndEdit the document no longer
    // reports this tool as the edited one.
    mStateFlags &= ~kEditing;
    if (QorPanelsDocReactor* map = qorToolDocuments())
      map->setRunningTool(mDocument, nullptr);
    return onEndEdit(keep != 0);
  });
}

HRESULT QorToolBase::connectProperties()
{
  return qorToolGuard([&]() -> HRESULT {
    attachProperties(true, true);
    return onPropertiesAttached();
  });
}

HRESULT QorToolBase::getDropTarget(IUnknown** target)
{
  if (!target)
    return E_POINTER;
  *target = nullptr;
  IDropTarget* drop = nullptr;
  // QueryInterface has already added a reference, which passes to the caller with the pointer.
  if (FAILED(QueryInterface(IDropTarget::iid, reinterpret_cast<void**>(&drop))))
    return E_NOINTERFACE;
  *target = drop;
  return S_OK;
}

HRESULT QorToolBase::buildContextMenu(std::int32_t kind, HMENU menu, UINT firstId, UINT lastId,
                                      std::int32_t* extra)
{
  if (!menu || !extra)
    return E_POINTER;
  return qorToolGuard([&]() -> HRESULT {
    // For kind 1 the tool's own commands start 512 ids higher: a firstId of 1000 becomes 1512
    // while lastId stays. Both hooks below get the shifted value.
    if (kind == 1)
      firstId += 512;
    QorToolPropertyScope scope(this, true);
    const HRESULT hr = onBuildContextMenu(kind, menu, firstId, lastId, extra);
    if (SUCCEEDED(hr))
      afterContextMenu(kind, menu, firstId, lastId);
    return hr;
  });
}

HRESULT QorToolBase::queryValue(std::int32_t value, std::int32_t* answer)
{
  if (!answer)
    return E_POINTER;
  return qorToolGuard([&] { return queryValueImpl(value, answer); });
}

HRESULT QorToolBase::invokeContextCommand(UINT id, HWND window)
{
  if (!window)
    return E_POINTER;
  return qorToolGuard([&]() -> HRESULT {
    // As in execute, the tool is recorded for its document before the command runs, so code that
    // the command starts can find it there.
    registerWithDocument(true);
    return onInvokeContextCommand(id, window);
  });
}

HRESULT QorToolBase::acceptObject(IUnknown* object, std::int32_t* first, std::int32_t* second)
{
  if (!object || !first || !second)
    return E_POINTER;
  return qorToolGuard([&]() -> HRESULT {
    object->AddRef(); // the hook lets go of what it is handed
    return acceptObjectImpl(object, first, second);
  });
}

HRESULT QorToolBase::copyDependencies(const OLECHAR* xmlFile)
{
  if (!xmlFile)
    return E_POINTER;
  return qorToolGuard([&] { return onCopyDependencies(toolUtf8Of(xmlFile)); });
}

HRESULT QorToolBase::takeText(const OLECHAR* text)
{
  if (!text)
    return E_POINTER;
  return qorToolGuard([&] { return takeTextImpl(toolUtf8Of(text)); });
}

HRESULT QorToolBase::attachWindow(HWND window, IUnknown* object)
{
  if (!::IsWindow(window) || !object)
    return E_POINTER;
  return qorToolGuard([&] { return attachWindowImpl(window, object); });
}

HRESULT QorToolBase::refresh()
{
  return qorToolGuard([&] { return refreshImpl(); });
}

HRESULT QorToolBase::getToolObject(IUnknown** object)
{
  if (!object)
    return E_POINTER;
  *object = nullptr;
  return qorToolGuard([&]() -> HRESULT {
    CComPtr<IUnknown> made;
    const HRESULT hr = toolObject(made);
    // A failure is passed on as it is; success without an object is turned into E_NOINTERFACE, so
    // S_OK from the hook alone is not enough.
    if (FAILED(hr) || !made)
      return FAILED(hr) ? hr : E_NOINTERFACE;
    return made->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(object));
  });
}

// The drop target ------------------------------------------------------------

HRESULT QorToolBase::DragEnter(IDataObject* data, DWORD keys, POINTL point, DROPEFFECT* effect)
{
  return qorToolGuard([&] { return onDragEnter(data, keys, point, effect); });
}

HRESULT QorToolBase::DragOver(DWORD keys, POINTL point, DROPEFFECT* effect)
{
  return qorToolGuard([&] { return onDragOver(keys, point, effect); });
}

HRESULT QorToolBase::DragLeave()
{
  return qorToolGuard([&] { return onDragLeave(); });
}

HRESULT QorToolBase::Drop(IDataObject* data, DWORD keys, POINTL point, DROPEFFECT* effect)
{
  return qorToolGuard([&]() -> HRESULT {
    // Keeps the tool's class in edit mode while the dropped settings are taken over, and restores
    // it on return.
    QorToolPropertyScope scope(this, true);
    return onDrop(data, keys, point, effect);
  });
}

// Own operations ------------------------------------------------------------

HRESULT QorToolBase::toolKind(std::int32_t* kind)
{
  if (kind)
    *kind = 0;
  return S_OK;
}

HRESULT QorToolBase::getStockTool(CComPtr<IUnknown>& stockTool)
{
  stockTool = mStockTool;
  return stockTool ? S_OK : E_FAIL;
}

HRESULT QorToolBase::catalogItemChanged(IUnknown* item)
{
  // The caller added a reference for this hook, so each override has to release the item exactly
  // once too, as the base does here.
  item->Release();
  return E_NOTIMPL;
}

HRESULT QorToolBase::toolObject(CComPtr<IUnknown>&)
{
  return E_NOTIMPL;
}

HRESULT QorToolBase::checkCatalogItemImpl(IUnknown* item, std::int32_t, bool&)
{
  item->Release();
  return E_NOTIMPL;
}

HRESULT QorToolBase::propertySources(VARIANT* objects, VARIANT* extensions)
{
  CComPtr<IUnknown> held;
  if (!objects || !extensions || !propertyStateInterface(held, false) || !held)
    return E_FAIL;
  if (HRESULT hr = qorVariantArrayFromValue(CComVariant(held.p), objects); FAILED(hr))
    return hr;
  // The palette's extension of each class of the chain, the entity class
  // first; one empty value without a class.
  const std::vector<const KyRxClass*> chain = classChain();
  // The managers are gathered in an inner array that then becomes the one element of `extensions`.
  // A chain of three classes gives an outer array of one VARIANT that holds an array of three
  // objects. This matches `objects`, which also has one element, the held object.
  CComVariant inner;
  HRESULT hr = chain.empty() ? qorVariantArrayFromValue(CComVariant(), &inner) : S_OK;
  for (std::size_t i = 0; i < chain.size() && SUCCEEDED(hr); ++i) {
    const CComVariant extension(static_cast<IUnknown*>(kyppPropertyManager(chain[i]).p));
    hr = i == 0 ? qorVariantArrayFromValue(extension, &inner)
                : qorVariantArrayAppend(extension, &inner);
  }
  return FAILED(hr) ? hr : qorVariantArrayFromValue(inner, extensions);
}

HRESULT QorToolBase::onBeginEdit()
{
  qorCancelDocumentInput(mDocument);
  // A running command's object is what the palette shows: it is told to
  // read it anew; else the selection would stand in for the tool.
  if (kyedGetIUnknownForCurrentCommand())
    qorRefreshPropertyPalette();
  else
    kyedSSSetFirst(nullptr, nullptr);
  const KyRxClass* cls = nullptr;
  CComPtr<IQorCommonResourcesService> shared;
  if (entityClass(cls) && cls && (shared = sharedObject(true))) {
    CComBSTR name = CComBSTR::fromUtf8(cls->name());
    // The old mode is read before edit mode is set. If it can't be read, mSavedClassMode isn't set
    // here; onEndEdit does nothing as long as it is empty.
    if (std::int32_t mode = 0; SUCCEEDED(shared->getClassMode(name, &mode)))
      mSavedClassMode = mode;
    shared->setClassMode(name, kEditClassMode, hostApplicationServices()->workingDatabase());
    notifyPropertyExtensions(true);
  }
  return S_OK;
}

HRESULT QorToolBase::onEndEdit(bool)
{
  if (!mSavedClassMode)
    return S_OK;
  const KyRxClass* cls = nullptr;
  CComPtr<IQorCommonResourcesService> shared;
  if (entityClass(cls) && cls && (shared = sharedObject(false))) {
    registerWithDocument(false);
    notifyPropertyExtensions(false);
    shared->setClassMode(CComBSTR::fromUtf8(cls->name()), *mSavedClassMode,
                         hostApplicationServices()->workingDatabase());
  }
  return S_OK;
}

HRESULT QorToolBase::queryValueImpl(std::int32_t, std::int32_t*)
{
  return E_NOTIMPL;
}

HRESULT QorToolBase::acceptObjectImpl(IUnknown* object, std::int32_t*, std::int32_t*)
{
  object->Release();
  return E_NOTIMPL;
}

HRESULT QorToolBase::takeTextImpl(const std::string&)
{
  return E_NOTIMPL;
}

HRESULT QorToolBase::attachWindowImpl(HWND, IUnknown*)
{
  return E_NOTIMPL;
}

HRESULT QorToolBase::refreshImpl()
{
  return E_NOTIMPL;
}

HRESULT QorToolBase::onDragEnter(IDataObject* data, DWORD keys, POINTL point, DROPEFFECT* effect)
{
  // OLE hands the data object over on entry but not with later DragOver calls, so it is kept for
  // onDragOver.
  mDraggedData = data;
  return onDragOver(keys, point, effect);
}

HRESULT QorToolBase::onDragOver(DWORD, POINTL, DROPEFFECT* effect)
{
  if (effect)
    *effect = DROPEFFECT_NONE;
  QorToolDropMgr* drops = dropManager();
  if (!drops)
    return E_FAIL;
  // DragOver comes again and again during a drag, so the data is examined only while the manager
  // has none. A failure ends the call at once in the style state; otherwise the checks below
  // decide.
  bool has = false;
  drops->hasDropData(has);
  if (!has) {
    std::int32_t accepted = 0;
    const HRESULT hr = drops->examineDragData(this, mDraggedData, accepted);
    if (FAILED(hr) && drops->state() == QorToolDropMgr::kStyle)
      return hr;
  }
  const KyRxClass* mine = nullptr;
  const bool haveClass = entityClass(mine) && mine;
  HRESULT hr = E_FAIL;
  if (drops->state() == QorToolDropMgr::kStyle) {
    std::string name;
    std::string source;
    const KyRxClass* dropped = nullptr;
    // A style is accepted only for exactly the tool's class and with a name; a style of a derived
    // class is refused.
    if (SUCCEEDED(drops->getDropResult(name, source, dropped)) && dropped && haveClass &&
        dropped == mine && !name.empty())
      hr = S_OK;
  } else {
    KyDbObjectIdArray ids;
    // Exactly one entity must be dropped, and its class must equal the tool's, not merely derive
    // from it. Two entities of the right class are refused.
    if (SUCCEEDED(drops->droppedEntityIds(ids)) && ids.size() == 1 && haveClass &&
        mine != KyRxObject::desc())
      if (KyDbOpenGuard<KyDbEntity> entity(ids.front(), KyDbOpenMode::eForRead);
          entity && entity->isA() == mine)
        hr = S_OK;
  }
  if (effect && SUCCEEDED(hr))
    *effect = DROPEFFECT_COPY;
  return hr;
}

HRESULT QorToolBase::onDragLeave()
{
  // Forgets what was examined, so that the next drag over the tool is looked at afresh.
  resetDropManager();
  return S_OK;
}

HRESULT QorToolBase::onDrop(IDataObject*, DWORD, POINTL, DROPEFFECT* effect)
{
  QorToolDropMgr* drops = dropManager();
  if (!drops)
    return E_FAIL;
  bool has = false;
  drops->hasDropData(has);
  HRESULT hr = S_OK;
  if (has) {
    // The flags go up first, so that properties taken from the drop can lower theirs and the rest
    // stay not carried. The manager is reset only after nameFromDrop, which still reads its state
    // and result.
    flagUncarriedProperties(true);
    takeDroppedProperties();
    hr = nameFromDrop();
  }
  drops->reset();
  if (effect)
    *effect = DROPEFFECT_COPY;
  return hr;
}

HRESULT QorToolBase::nameFromDrop()
{
  QorToolDropMgr* drops = dropManager();
  if (!mCatalogItem)
    return S_OK;
  if (drops && drops->state() == QorToolDropMgr::kStyle)
    nameFromDroppedStyle(*drops);
  if (QorPanelsServices::existingInstance())
    createImageFromObject(false);
  return S_OK;
}

void QorToolBase::nameFromDroppedStyle(QorToolDropMgr& drops)
{
  std::string name;
  std::string source;
  const KyRxClass* cls = nullptr;
  drops.getDropResult(name, source, cls);
  // A style without a name of its own gives the item the display name of its class. The
  // description is replaced only by one that isn't empty, whereas the name is written in any case.
  if (name.empty() && cls)
    qorClassDisplayName(cls, name);
  std::string description;
  if (SUCCEEDED(drops.getDropDescription(description)) && !description.empty())
    mCatalogItem->SetDescription(CComBSTR::fromUtf8(description));
  mCatalogItem->SetName(CComBSTR::fromUtf8(name));
}

bool QorToolBase::propertyStateInterface(CComPtr<IUnknown>& heldObject, bool)
{
  // A tool that doesn't override this has no held object. Setting a flag then fails with E_FAIL,
  // flags read as not raised, and carriedProperties returns just the listed properties.
  heldObject.Release();
  return false;
}

bool QorToolBase::entityClass(const KyRxClass*& cls)
{
  // Without a class the chain is empty, so the tool has no dynamic properties and the property
  // scope changes no class mode.
  cls = nullptr;
  return false;
}

HRESULT QorToolBase::detachProperties()
{
  attachProperties(false, true);
  return S_OK;
}

void QorToolBase::forgetDocument()
{
  // Has to come before mDocument is cleared, as attachProperties returns E_POINTER without a
  // document and the held object would stay. kHeldObjectLive is tested too because save ends the
  // attachment but keeps the held object.
  if (mStateFlags & (kAttached | kHeldObjectLive))
    attachProperties(false, false);
  mDocument = nullptr;
}

// Members for the derived tools --------------------------------------------

KyDbDatabase* QorToolBase::database() const
{
  return mDocument ? mDocument->database() : nullptr;
}

HRESULT QorToolBase::addPropertyId(DISPID id)
{
  // The list and the flag both record that a property is carried. With no held object yet the flag
  // can't be written, but the id is still listed, and flagUncarriedProperties later passes it
  // over.
  mPropertyIds.insert(id);
  setPropertyFlag(id, false);
  return S_OK;
}

HRESULT QorToolBase::addPropertyObject(IUnknown* property)
{
  if (property) {
    mPropertyObjects.insert(property);
    setPropertyObjectFlag(property, false);
  }
  return S_OK;
}

bool QorToolBase::isPropertyFlagged(DISPID id)
{
  CComPtr<IUnknown> held;
  return propertyStateInterface(held, false) && held &&
         qorToolNotCarried(held, qorToolPropertyKey(id));
}

bool QorToolBase::isPropertyObjectFlagged(IUnknown* property)
{
  CComPtr<IUnknown> held;
  return property && propertyStateInterface(held, false) && held &&
         qorToolNotCarried(property, CComVariant(held.p));
}

HRESULT QorToolBase::setPropertyFlag(DISPID id, bool flagged)
{
  CComPtr<IUnknown> held;
  if (!propertyStateInterface(held, false) || !held)
    return E_FAIL;
  return writeFlag(held, qorToolPropertyKey(id), flagged);
}

HRESULT QorToolBase::setPropertyObjectFlag(IUnknown* property, bool flagged)
{
  CComPtr<IUnknown> held;
  if (!property || !propertyStateInterface(held, false) || !held)
    return E_FAIL;
  return writeFlag(property, CComVariant(held.p), flagged);
}

bool QorToolBase::carriedProperties(std::set<DISPID>& ids, std::set<IUnknown*>& objects)
{
  // The result is the listed properties plus those of the held object whose flag isn't raised.
  // With 5 listed, and 5, 6 and 7 found on the object of which 6 is flagged, ids becomes {5, 7}.
  ids = mPropertyIds;
  objects = mPropertyObjects;
  CComPtr<IUnknown> held;
  if (!propertyStateInterface(held, false) || !held)
    return true;
  for (DISPID id : automationPropertyIds(held))
    if (!qorToolNotCarried(held, qorToolPropertyKey(id)))
      ids.insert(id);
  for (const CComPtr<IUnknown>& property : dynamicProperties())
    if (!qorToolNotCarried(property, CComVariant(held.p)))
      objects.insert(property.p);
  return true;
}

void QorToolBase::flagUncarriedProperties(bool raise)
{
  // kFlagsRaised is set only when raising. With `raise` false the same loops lower the flags of
  // the unlisted properties; listed ones are touched in neither case.
  if (raise)
    mStateFlags |= kFlagsRaised;
  CComPtr<IUnknown> held;
  if (!propertyStateInterface(held, false) || !held)
    return;
  for (DISPID id : automationPropertyIds(held))
    if (!mPropertyIds.count(id))
      writeFlag(held, qorToolPropertyKey(id), raise);
  for (const CComPtr<IUnknown>& property : dynamicProperties())
    if (!mPropertyObjects.count(property.p))
      writeFlag(property, CComVariant(held.p), raise);
}

std::vector<const KyRxClass*> QorToolBase::classChain()
{
  std::vector<const KyRxClass*> chain;
  const KyRxClass* cls = nullptr;
  if (!entityClass(cls))
    return chain;
  // Runs from the entity class up to the root, each class followed by its parent. propertySources
  // relies on the entity class coming first.
  for (; cls; cls = cls->myParent())
    chain.push_back(cls);
  return chain;
}

std::vector<CComPtr<IUnknown>> QorToolBase::dynamicProperties()
{
  std::vector<CComPtr<IUnknown>> properties;
  for (const KyRxClass* cls : classChain()) {
    CComPtr<IKyPpPropertyManager> manager = kyppPropertyManager(cls);
    std::int32_t count = 0;
    // A class without a manager, or whose count can't be read, is skipped, and the other classes
    // of the chain still contribute.
    if (!manager || FAILED(manager->GetDynamicPropertyCount(&count)))
      continue;
    for (std::int32_t i = 0; i < count; ++i) {
      CComPtr<IDynamicProperty2> property;
      if (SUCCEEDED(manager->GetDynamicProperty(i, &property)) && property)
        properties.emplace_back(property.p);
    }
  }
  return properties;
}

HRESULT QorToolBase::attachProperties(bool attach, bool mayCreate)
{
  if (!mDocument)
    return E_POINTER;
  QorPanelsDocReactor* map = qorToolDocuments();
  const KyRxClass* cls = nullptr;
  // The held object is live but the shared resources object is missing and may not or could not be
  // created. The held object is let go and the tool reported inactive, so an attach below starts
  // with a new one.
  if (entityClass(cls) && cls && !sharedObject(mayCreate) && (mStateFlags & kHeldObjectLive)) {
    releaseHeldObject();
    mStateFlags &= ~kHeldObjectLive;
    if (map && mLiveTool)
      map->setToolActive(mLiveTool.get(), false);
  }
  if (attach) {
    // Attaching twice first detaches fully, which releases the held object, so a fresh one is made
    // below. After disconnectProperties kAttached is down while the held object is still live;
    // then it is kept along with its settings.
    if (mStateFlags & kAttached)
      attachProperties(false, true);
    mStateFlags |= kAttached;
    QorDocLockWrite lock(mDocument);
    lock.lock(false);
    if (!(mStateFlags & kHeldObjectLive)) {
      mStateFlags |= kHeldObjectLive;
      // Made once and used again at later attachments. The reactor is told before the held object
      // is created, so it can release it if the host quits.
      if (!mLiveTool)
        mLiveTool = std::make_unique<LiveTool>(*this);
      if (map)
        map->setToolActive(mLiveTool.get(), true);
      createHeldObject();
      prepareHeldObject();
    }
  }
  // Sits between creation and release on purpose: the dynamic properties are connected once the
  // held object exists, and disconnected while it still does.
  connectHeldObject(attach, mayCreate);
  if (!attach) {
    if (mStateFlags & kHeldObjectLive) {
      releaseHeldObject();
      mStateFlags &= ~kHeldObjectLive;
      if (map && mLiveTool)
        map->setToolActive(mLiveTool.get(), false);
    }
    mStateFlags &= ~kAttached;
  }
  return S_OK;
}

void QorToolBase::disconnectProperties()
{
  // The held object stays: it carries the tool's settings, and the palette
  // uses the tool again without loading it first.
  connectHeldObject(false, true);
  mStateFlags &= ~kAttached;
}

void QorToolBase::connectHeldObject(bool connect, bool mayCreate)
{
  QorToolPropertyScope scope(this, mayCreate);
  CComPtr<IUnknown> held;
  if (!propertyStateInterface(held, !connect) || !held)
    return;
  // Tells each property whether the tool is being edited: 1 between beginEdit and endEdit, else 0.
  // Properties without IKyPiToolProperty are skipped.
  const CComVariant editing(static_cast<std::int32_t>((mStateFlags & kEditing) ? 1 : 0));
  for (const CComPtr<IUnknown>& property : dynamicProperties()) {
    CComPtr<IKyPiToolProperty> toolProperty = kyComQuery<IKyPiToolProperty>(property);
    if (!toolProperty)
      continue;
    if (connect)
      toolProperty->ConnectHeldObject(held, editing);
    else
      toolProperty->DisconnectHeldObject(held, editing);
  }
}

void QorToolBase::notifyPropertyExtensions(bool on)
{
  const KyRxClass* cls = nullptr;
  CComPtr<IUnknown> held;
  if (!entityClass(cls) || !cls || !sharedObject(false) || !propertyStateInterface(held, false) ||
      !held)
    return;
  // Switching off sends null, so the held object and the properties are told to stop using the
  // catalog item.
  IUnknown* item = on ? static_cast<IUnknown*>(mCatalogItem.p) : nullptr;
  if (CComPtr<IKyTcCatalogItemSink> sink = kyComQuery<IKyTcCatalogItemSink>(held))
    sink->SetCatalogItem(item);
  for (const CComPtr<IUnknown>& property : dynamicProperties())
    if (CComPtr<IKyTcCatalogItemSink> sink = kyComQuery<IKyTcCatalogItemSink>(property))
      sink->SetCatalogItem(item);
}

void QorToolBase::prepareHeldObject()
{
  prepareAutomation();
  acquirePropertyObjects();
  registerWithDocument(false);
}

void QorToolBase::registerWithDocument(bool record)
{
  QorPanelsDocReactor* map = qorToolDocuments();
  // Does nothing unless `record` is true and the tool agrees through registersWithDocument. What
  // it records is the pending tool that the document-level entries later apply.
  if (map && mDocument && record && registersWithDocument())
    map->setPendingTool(mDocument, static_cast<IKymoTool*>(this));
}

bool QorToolBase::setStockTool(IUnknown* stockTool)
{
  mStockTool = stockTool;
  if (mDocument && mDocument->database()) {
    // The set-up variables exist, and the drawing has had its import of the
    // office's layer keys, before the tool is first used.
    QorDocLockWrite lock(mDocument);
    lock.lock(false);
    if (QorDbVarsQdfSetup* setUp =
            QorDbVarsQdfSetup::openForDatabase(KyDbOpenMode::eForRead, mDocument->database()))
      setUp->close();
    QorLayerKeyAPI layerKeys(mDocument->database());
  }
  return mStockTool != nullptr;
}

bool QorToolBase::catalogItemId(GUID& id) const
{
  id = GUID{};
  if (mCatalogItem)
    mCatalogItem->GetID(&id);
  // False when there is no catalog item, or when its id is all zero; `id` is then zero too.
  return id != GUID{};
}

bool QorToolBase::findSelectedEntityOfClass(const KyRxClass* cls, KyDbObjectId& id)
{
  QorToolDropMgr* drops = dropManager();
  KyDbObjectIdArray ids;
  if (!drops || FAILED(drops->droppedEntityIds(ids)))
    return false;
  for (KyDbObjectId candidate : ids) {
    KyDbOpenGuard<KyDbEntity> entity(candidate, KyDbOpenMode::eForRead);
    // Set before the test, so after a false result `id` may hold the last candidate; callers must
    // go by the return value. Unlike onDragOver, this accepts derived classes as well.
    id = candidate;
    if (entity && entity->isKindOf(cls))
      return true;
  }
  return false;
}

void QorToolBase::resetDropManager()
{
  if (QorToolDropMgr* drops = dropManager())
    drops->reset();
}

// The property scope --------------------------------------------------------

QorToolPropertyScope::QorToolPropertyScope(QorToolBase* tool, bool useToolDatabase)
{
  if (!tool)
    return;
  CComPtr<IQorCommonResourcesService> shared = sharedObject(useToolDatabase);
  if (!shared)
    return;
  mShared = shared.p;
  tool->entityClass(mEntityClass);
  // The modes are read and written for the tool's own drawing or for the working database. The
  // same flag also decides whether the shared object may be created.
  mDatabase = useToolDatabase ? tool->database() : hostApplicationServices()->workingDatabase();
  CComBSTR current;
  std::int32_t kind = 1;
  std::string currentName;
  // Kind 1, a failed call or a name without a known class leaves mCurrentClass null, and the
  // tool's entity class stands in for it.
  if (SUCCEEDED(shared->getCurrentClass(mDatabase, &current, &kind)) && kind != 1 &&
      kyUtf8FromUtf16(current.view(), currentName))
    mCurrentClass = kyrxFindClass(currentName);
  if (!mCurrentClass)
    mCurrentClass = mEntityClass;
  if (!mEntityClass)
    return;
  CComBSTR name = CComBSTR::fromUtf8(mEntityClass->name());
  std::int32_t currentMode = 0, entity = 0;
  // Both modes must be read before the entity class is switched to edit mode. If either can't be,
  // nothing is saved and nothing changed, so restore has nothing to undo.
  if (SUCCEEDED(shared->getClassMode(CComBSTR::fromUtf8(mCurrentClass->name()), &currentMode)) &&
      SUCCEEDED(shared->getClassMode(name, &entity))) {
    mSavedCurrentMode = currentMode;
    mSavedEntityMode = entity;
    shared->setClassMode(name, kEditClassMode, mDatabase);
  }
}

QorToolPropertyScope::~QorToolPropertyScope()
{
  restore();
}

void QorToolPropertyScope::restore()
{
  CComPtr<IQorCommonResourcesService> shared = kyComQuery<IQorCommonResourcesService>(mShared);
  if (!shared)
    return;
  // Each saved mode is cleared once written back, so the destructor does nothing more after an
  // explicit restore. When both classes are the same, both modes were read before the change and
  // are equal, so the second write repeats the first.
  if (mEntityClass && mSavedEntityMode) {
    shared->setClassMode(CComBSTR::fromUtf8(mEntityClass->name()), *mSavedEntityMode, mDatabase);
    mSavedEntityMode.reset();
  }
  if (mCurrentClass && mSavedCurrentMode) {
    shared->setClassMode(CComBSTR::fromUtf8(mCurrentClass->name()), *mSavedCurrentMode, mDatabase);
    mSavedCurrentMode.reset();
  }
}

// Free functions ------------------------------------------------------------

namespace {
/// An object goes to an array of IUnknown, any other value to one of VARIANT.
bool isObject(const VARIANT& value)
{
  return value.vt == VT_UNKNOWN || value.vt == VT_DISPATCH;
}
} // namespace

HRESULT qorVariantArrayFromValue(const VARIANT& value, VARIANT* array)
{
  if (!array)
    return E_POINTER;
  const bool object = isObject(value);
  SAFEARRAY* made = SafeArrayCreateVector(object ? VT_UNKNOWN : VT_VARIANT, 0, 1);
  const std::int32_t first = 0;
  // SafeArrayPutElement takes an interface pointer itself but a VARIANT by address. The element is
  // in the new array before the caller's variant is cleared, so a value held by that same variant
  // is not lost.
  if (!made || FAILED(object ? SafeArrayPutElement(made, &first, value.punkVal)
                             : SafeArrayPutElement(made, &first, &value))) {
    SafeArrayDestroy(made);
    return E_OUTOFMEMORY;
  }
  VariantClear(array);
  array->vt = VT_ARRAY | (object ? VT_UNKNOWN : VT_VARIANT);
  array->parray = made;
  return S_OK;
}

HRESULT qorVariantArrayAppend(const VARIANT& value, VARIANT* array)
{
  if (!array || !(array->vt & VT_ARRAY) || !array->parray)
    return E_POINTER;
  const VARTYPE type = array->vt & VT_TYPEMASK;
  // An object array takes objects only, while a VARIANT array takes any value, objects included.
  // Other element types are refused.
  if ((type != VT_VARIANT && type != VT_UNKNOWN) || (type == VT_UNKNOWN && !isObject(value)))
    return E_INVALIDARG;
  std::int32_t lower = 0;
  std::int32_t upper = -1;
  SafeArrayGetLBound(array->parray, 1, &lower);
  SafeArrayGetUBound(array->parray, 1, &upper);
  // With bounds 0 to 1 the count is 2, the new array gets 3 elements and the added value goes to
  // index 2. An empty array, with upper one below lower, gives a count of 0 and a new array of
  // one.
  const std::uint32_t count = static_cast<std::uint32_t>(upper - lower + 1);
  SAFEARRAY* grown = SafeArrayCreateVector(type, lower, count + 1);
  if (!grown)
    return E_OUTOFMEMORY;
  for (std::int32_t i = lower; i <= upper; ++i) {
    if (type == VT_UNKNOWN) {
      CComPtr<IUnknown> element;
      SafeArrayGetElement(array->parray, &i, &element);
      SafeArrayPutElement(grown, &i, element.p);
    } else {
      CComVariant element;
      SafeArrayGetElement(array->parray, &i, &element);
      SafeArrayPutElement(grown, &i, &element);
    }
  }
  const std::int32_t last = upper + 1;
  const HRESULT hr = type == VT_UNKNOWN ? SafeArrayPutElement(grown, &last, value.punkVal)
                                        : SafeArrayPutElement(grown, &last, &value);
  // The old array is replaced only once the new one is complete, so a failure here leaves the
  // caller's array as it was.
  if (FAILED(hr)) {
    SafeArrayDestroy(grown);
    return hr;
  }
  SafeArrayDestroy(array->parray);
  array->parray = grown;
  return S_OK;
}

bool qorFindDocumentTool(CComPtr<IUnknown>& tool, KyApDocument* document)
{
  tool.Release();
  QorPanelsDocReactor* map = qorToolDocuments();
  if (!document)
    document = kyDocManagerPtr()->curDocument();
  if (!map || !document)
    return false;
  IUnknown* found = nullptr;
  // The tool being edited comes before the pending one. Attach takes over the reference that the
  // reactor's call handed out, without adding another.
  if (SUCCEEDED(map->getRunningTool(document, &found)) ||
      SUCCEEDED(map->getPendingTool(document, &found))) {
    tool.Attach(found);
    return true;
  }
  return false;
}
