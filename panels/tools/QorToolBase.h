// QorToolBase.h - the base of every tool on the host's tool palettes: a
// reference-counted COM object with the host's tool interface and a drop
// target, whose held automation object carries the tool's property values.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "KyComObject.h"
#include "KyRxObject.h"
#include "KyTcCatalog.h"
#include "KyWinDataObject.h"

class KyApDocument;
class KyDbDatabase;
class KyDbObject;
class KyDbObjectId;
class KyRxClass;
class QorStreamKymo;
class QorPanelsDocReactor;
class QorToolDropMgr;
class QorGsViewer;

/// The key under which a tool's property-state keeper files a property id.
CComVariant qorToolPropertyKey(DISPID id);
/// Whether the keeper flags the property as not carried; false whenever the
/// flag can't be read. A dynamic property that keeps no flags, asked for an
/// object's, leaves them to the object, keyed by the property.
bool qorToolNotCarried(IUnknown* keeper, const VARIANT& key);
/// Which drawing ran which tool: the panel services' record; null before
/// the services exist.
QorPanelsDocReactor* qorToolDocuments();

/// A tool. The host's palette owns it through its reference count; the last
/// `Release` detaches the held object first, then deletes the tool. The
/// tool works in the document that was current when it was made; once the
/// host closes that document the tool has none (and lets its held object
/// go), so it no longer runs. Every
/// operation of the two interfaces answers an HRESULT: what it throws comes
/// back as a result (a COM error its own code, a lack of memory
/// E_OUTOFMEMORY, anything else E_FAIL).
///
/// Properties: each property of the held object (by dispatch id) and each
/// dynamic property of the entity class's chain (by object) has a
/// not-carried flag, kept behind the property-state interface. A load flags
/// every property the tool's XML did not name (the derived `loadFromXml`
/// records those it reads with `addPropertyId`); a flagged property is
/// neither saved nor applied.
class QorToolBase : public IKymoTool, public IDropTarget, public KyRxObject {
public:
  KYRX_DECLARE_MEMBERS(QorToolBase)
  QorToolBase();
  /// Keeps the stock tool that made the tool (`setStockTool`).
  explicit QorToolBase(IUnknown* stockTool);
  ~QorToolBase() override;
  QorToolBase(const QorToolBase&) = delete;
  QorToolBase& operator=(const QorToolBase&) = delete;

  // IUnknown: IUnknown, IDispatch and IKymoTool give the tool interface,
  // IDropTarget the drop target.
  HRESULT QueryInterface(REFIID iid, void** object) override;
  ULONG AddRef() override;
  ULONG Release() override;

  // IKymoTool.
  HRESULT getToolKind(std::int32_t* kind) override;
  HRESULT getStockToolObject(IUnknown** stockTool) override;
  HRESULT setCatalogItem(IUnknown* item) override;
  /// Makes and attaches the held object, flags every property, then reads
  /// the XML (`loadFromXml`); a null node does nothing.
  HRESULT load(pugi::xml_node node) override;
  /// Empties the element and writes it anew (`saveToXml`): two saves give
  /// the same XML; the held object is disconnected, not let go. E_NOINTERFACE
  /// for a null node.
  HRESULT save(pugi::xml_node node) override;
  /// Refused (E_ABORT, with a warning) while a setting of the last load
  /// failed, and E_FAIL without a document; else `canExecute`, then `execute`.
  HRESULT execute(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d) override;
  HRESULT getPropertySources(VARIANT* objects, VARIANT* extensions) override;
  HRESULT beginEdit() override;
  HRESULT checkCatalogItem(IUnknown* item, std::int32_t value, VARIANT_BOOL* ok) override;
  HRESULT endEdit(std::int16_t keep) override;
  HRESULT connectProperties() override;
  HRESULT getDropTarget(IUnknown** target) override;
  HRESULT buildContextMenu(std::int32_t kind, HMENU menu, UINT firstId, UINT lastId,
                           std::int32_t* extra) override;
  HRESULT queryValue(std::int32_t value, std::int32_t* answer) override;
  HRESULT invokeContextCommand(UINT id, HWND window) override;
  HRESULT acceptObject(IUnknown* object, std::int32_t* first, std::int32_t* second) override;
  HRESULT copyDependencies(const OLECHAR* xmlFile) override;
  HRESULT takeText(const OLECHAR* text) override;
  HRESULT attachWindow(HWND window, IUnknown* object) override;
  HRESULT refresh() override;
  HRESULT getToolObject(IUnknown** object) override;

  // IDropTarget.
  HRESULT DragEnter(IDataObject* data, DWORD keys, POINTL point, DROPEFFECT* effect) override;
  HRESULT DragOver(DWORD keys, POINTL point, DROPEFFECT* effect) override;
  HRESULT DragLeave() override;
  HRESULT Drop(IDataObject* data, DWORD keys, POINTL point, DROPEFFECT* effect) override;

  // What the derived tools supply or refine.
  virtual void prepareAutomation() {}
  virtual bool createHeldObject() { return false; }
  virtual bool releaseHeldObject() { return false; }
  virtual void acquirePropertyObjects() {}
  virtual HRESULT toolKind(std::int32_t* kind);
  virtual HRESULT getStockTool(CComPtr<IUnknown>& stockTool);
  virtual HRESULT catalogItemChanged(IUnknown* item);
  virtual HRESULT toolObject(CComPtr<IUnknown>& object);
  virtual HRESULT checkCatalogItemImpl(IUnknown* item, std::int32_t value, bool& ok);
  virtual HRESULT propertySources(VARIANT* objects, VARIANT* extensions);
  virtual HRESULT onBeginEdit();
  virtual HRESULT onEndEdit(bool keep);
  virtual HRESULT loadFromXml(pugi::xml_node node) = 0;
  virtual HRESULT saveToXml(pugi::xml_node node) = 0;
  virtual HRESULT onExecute(std::int32_t a, std::int32_t b, std::int16_t low, std::int16_t high,
                            std::int32_t d) = 0;
  virtual HRESULT onPropertiesAttached() = 0;
  virtual HRESULT onBuildContextMenu(std::int32_t kind, HMENU menu, UINT firstId, UINT lastId,
                                     std::int32_t* extra);
  virtual HRESULT queryValueImpl(std::int32_t value, std::int32_t* answer);
  virtual HRESULT onInvokeContextCommand(UINT id, HWND window);
  virtual HRESULT acceptObjectImpl(IUnknown* object, std::int32_t* first, std::int32_t* second);
  virtual HRESULT onCopyDependencies(const std::string& xmlFile);
  virtual HRESULT takeTextImpl(const std::string& text);
  virtual HRESULT attachWindowImpl(HWND window, IUnknown* object);
  virtual HRESULT refreshImpl();
  virtual HRESULT onDragEnter(IDataObject* data, DWORD keys, POINTL point, DROPEFFECT* effect);
  virtual HRESULT onDragOver(DWORD keys, POINTL point, DROPEFFECT* effect);
  virtual HRESULT onDragLeave();
  virtual HRESULT onDrop(IDataObject* data, DWORD keys, POINTL point, DROPEFFECT* effect);
  /// Names the catalog item after a dropped style, then makes its picture.
  virtual HRESULT nameFromDrop();
  /// A picture of the tool in a PNG file; the caller deletes the file.
  virtual HRESULT createImageFile(std::string& path)
  {
    path.clear();
    return E_NOTIMPL;
  }
  /// Gives the catalog item the picture of `createImageFile`; E_POINTER
  /// when the tool has no catalog item to take it.
  virtual HRESULT createImageFromObject(bool useViewer);
  virtual HRESULT takeDroppedProperties() { return E_NOTIMPL; }
  virtual bool applyToObject(std::int32_t, IUnknown*) { return true; }
  virtual HRESULT canExecute(std::int32_t) { return S_FALSE; }
  virtual HRESULT endExecute(std::int32_t) { return S_FALSE; }
  virtual bool registersWithDocument() { return true; }
  /// The held object (one reference to the caller); false without one.
  virtual bool propertyStateInterface(CComPtr<IUnknown>& heldObject, bool detaching);
  /// The class of the objects the tool makes; false without one.
  virtual bool entityClass(const KyRxClass*& entityClass);
  virtual bool creationOnlyProperties(std::set<DISPID>&, std::set<IUnknown*>&) { return false; }
  /// Properties the tool carries but does not apply now (a setting that
  /// another one of its settings switches off); false when it has none.
  virtual bool excludedProperties(std::set<DISPID>&, std::set<IUnknown*>&) { return false; }
  /// Draws a copy of the held object's style, with the tool applied, into the
  /// stream (a viewer's preview); false when it drew nothing.
  virtual bool exportHeldStyle(QorStreamKymo*) { return false; }
  /// Takes over a copy made with the tool applied (a viewer's preview),
  /// when the tool keeps what it shows; false when it keeps nothing.
  virtual bool adoptStyleObject(KyDbObject*) { return false; }
  /// Properties applied before the others, in order: an id (non-zero) or a
  /// property object each.
  virtual HRESULT priorityProperties(std::vector<std::pair<DISPID, IUnknown*>>&)
  {
    return E_NOTIMPL;
  }
  /// Runs after `onBuildContextMenu` succeeded, with the same values.
  virtual HRESULT afterContextMenu(std::int32_t, HMENU, UINT, UINT) { return E_NOTIMPL; }
  HRESULT detachProperties();

  KyApDocument* document() const { return mDocument; }
  /// The document's drawing; null without document.
  KyDbDatabase* database() const;
  /// Records the property as carried and clears its flag.
  HRESULT addPropertyId(DISPID id);
  HRESULT addPropertyObject(IUnknown* property);
  /// The not-carried flag; false whenever it can't be read.
  bool isPropertyFlagged(DISPID id);
  bool isPropertyObjectFlagged(IUnknown* property);
  /// E_FAIL without held object or property-state interface.
  HRESULT setPropertyFlag(DISPID id, bool flagged);
  HRESULT setPropertyObjectFlag(IUnknown* property, bool flagged);
  /// The recorded properties and every other property not flagged.
  bool carriedProperties(std::set<DISPID>& ids, std::set<IUnknown*>& objects);
  /// Sets (or clears) the flag of every property not recorded.
  void flagUncarriedProperties(bool raise);
  /// Attaches the held object (making it when missing) or detaches it.
  HRESULT attachProperties(bool attach, bool mayCreate);
  /// Tells the held object and the class chain's dynamic properties the
  /// catalog item (`on`) or that the palette no longer edits the tool.
  void notifyPropertyExtensions(bool on);
  void prepareHeldObject();
  /// Records the tool as its document's tool (with `record`).
  void registerWithDocument(bool record);
  bool setStockTool(IUnknown* stockTool);
  bool catalogItemId(GUID& id) const;
  /// The viewer the property palette shows for the held object's viewer
  /// property; null when it shows none.
  QorGsViewer* findViewerWindow(IUnknown* heldObject, IUnknown* viewerProperty);
  IKyTcCatalogItem* catalogItem() const { return mCatalogItem; }
  /// The drop manager's first recorded entity of the class (or a derived one).
  bool findSelectedEntityOfClass(const KyRxClass* cls, KyDbObjectId& id);
  void resetDropManager();
  std::uint32_t loadFailureFlags() const { return mLoadFailureFlags; }
  /// A derived load marks a setting it could not apply: the tool then
  /// refuses to run until it is loaded again.
  void setLoadFailed() { mLoadFailureFlags |= 1; }
  std::uint32_t stateFlags() const { return mStateFlags; }
  ULONG referenceCount() const { return mReferences; }

  static constexpr std::uint32_t kHeldObjectLive = 0x1;
  static constexpr std::uint32_t kFlagsRaised = 0x2;
  static constexpr std::uint32_t kAttached = 0x4;
  static constexpr std::uint32_t kEditing = 0x8;

private:
  class LiveTool;
  class DocumentWatch;
  /// The document closes: the held object, made for its drawing, goes with it.
  void forgetDocument();
  void nameFromDroppedStyle(QorToolDropMgr& drops);
  /// The image entry, while the palette shows the held object's viewer;
  /// E_OUTOFMEMORY when entities have no viewer property.
  HRESULT buildPropertiesMenu(HMENU menu, UINT firstId, UINT lastId);
  /// The entity class and its parents, up to the root class.
  std::vector<const KyRxClass*> classChain();
  /// After a save: the held object no longer meets the class chain's
  /// dynamic properties but is kept.
  void disconnectProperties();
  /// Connects the held object to (or disconnects it from) the dynamic
  /// properties of the class chain that take one.
  void connectHeldObject(bool connect, bool mayCreate);
  /// The dynamic properties of the class chain.
  std::vector<CComPtr<IUnknown>> dynamicProperties();

  CComPtr<IKyTcCatalogItem> mCatalogItem;
  CComPtr<IDataObject> mDraggedData;
  KyApDocument* mDocument = nullptr;
  std::uint32_t mLoadFailureFlags = 0;
  UINT mImageCommandId = 0;
  UINT mDetachCommandId = 0;
  ULONG mReferences = 0;
  CComPtr<IUnknown> mStockTool;
  /// The class mode an edit found; none when it could not be read.
  std::optional<std::int32_t> mSavedClassMode;
  std::uint32_t mStateFlags = 0;
  std::set<DISPID> mPropertyIds;
  std::set<IUnknown*> mPropertyObjects; // ordered by address, not held
  std::unique_ptr<LiveTool> mLiveTool;
  std::unique_ptr<DocumentWatch> mDocumentWatch;
};

/// Holds the class mode of the tool's entity class at 4 while it lives and
/// puts back the modes it found.
class QorToolPropertyScope {
public:
  /// `useToolDatabase`: the tool's drawing (and the shared object may be
  /// made); else the working drawing.
  QorToolPropertyScope(QorToolBase* tool, bool useToolDatabase);
  ~QorToolPropertyScope();
  QorToolPropertyScope(const QorToolPropertyScope&) = delete;
  QorToolPropertyScope& operator=(const QorToolPropertyScope&) = delete;
  /// Writes the saved modes back (each once).
  void restore();

private:
  CComPtr<IUnknown> mShared;
  const KyRxClass* mEntityClass = nullptr;
  const KyRxClass* mCurrentClass = nullptr;
  // Mode 0 is a mode like any other: only a mode read is written back.
  std::optional<std::int32_t> mSavedEntityMode;
  std::optional<std::int32_t> mSavedCurrentMode;
  KyDbDatabase* mDatabase = nullptr;
};

/// A one-element array: of IUnknown for an object, else of VARIANT.
HRESULT qorVariantArrayFromValue(const VARIANT& value, VARIANT* array);
/// Grows an array of VARIANT or IUnknown by the value; an array of IUnknown
/// refuses a value that is not an object (E_INVALIDARG).
HRESULT qorVariantArrayAppend(const VARIANT& value, VARIANT* array);
/// The document's (null: current) edited tool, else its tool; AddRef'd.
bool qorFindDocumentTool(CComPtr<IUnknown>& tool, KyApDocument* document);
