// QorToolApply.cpp - copying a tool's carried settings onto objects through
// the property-state protocol, its layer key, and the document-level entries.
#include "QorToolApply.h"

#include <set>
#include <utility>

#include "KyApDocManager.h"
#include "KyAxDbObject.h"
#include "KyComRegistry.h"
#include "KyDbDatabase.h"
#include "KyDbEntity.h"
#include "KyPiDynamicProperty.h"
#include "KyRxClass.h"
#include "QorCommonResources.h"
#include "QorDbEntity.h"
#include "QorDocumentLock.h"
#include "QorLayerKeyAPI.h"
#include "QorLayers.h"
#include "QorObjExPtr.h"
#include "QorPanelsDocReactor.h"
#include "QorPanelsServices.h"
#include "QorSameText.h"
#include "QorSymbolTables.h"
#include "QorToolBase.h"

namespace {

// Carries a tool's settings over to a drawing object. An entry that names no tool takes the one
// recorded for the object's document, and one that gets an id or a bare object wraps it in a new
// automation object; both end in qorApplyToolProperties. There the tool's held object is the
// source: when its class equals the target's, the carried properties are read from it and written
// to the target, priority ones first. The layer key and the tool's applyToObject follow in that
// order. Not-carried flags, kept per property, decide what is left out.
constexpr LCID kToolApplyLocale = 0x800;

HRESULT getProperty(IDispatch& dispatch, DISPID id, VARIANT* value)
{
  return qorToolGetProperty(dispatch, id, value);
}

// IDispatch expects a put to name its one argument DISPID_PROPERTYPUT; without it a server may
// refuse the call. The value is copied first because DISPPARAMS takes a non-const pointer. The
// caller chooses in `flags` between a put by value and one by reference.
HRESULT putProperty(IDispatch& dispatch, DISPID id, WORD flags, const VARIANT& value)
{
  DISPID named = DISPID_PROPERTYPUT;
  CComVariant argument(value);
  DISPPARAMS put{&argument, &named, 1, 1};
  return dispatch.Invoke(id, GUID_NULL, kToolApplyLocale, flags, &put, nullptr, nullptr, nullptr);
}

// Null means no object could be opened behind the automation object. qorApplyToolProperties then
// finds it unequal to the target's class and copies nothing.
const KyRxClass* classBehind(IUnknown* automation)
{
  QorObjExPtr<KyDbObject> object(automation, KyDbOpenMode::eForRead);
  return object ? object->isA() : nullptr;
}

/// What the target is before anything is copied: its class, and whether it
/// is in a drawing already. Gives an ownerless object in memory its owner.
struct TargetFacts {
  const KyRxClass* cls = nullptr;
  bool inDrawing = false;
};
TargetFacts examineTarget(QorToolBase& tool, IUnknown* target, std::uint32_t flags)
{
  TargetFacts facts;
  QorObjExPtr<KyDbObject> object(target, KyDbOpenMode::eForRead);
  GUID classId{};
  // Returning here leaves cls null, on which qorApplyToolProperties gives up with false. A target
  // that can't be opened or reports no class id is thus turned away before any property is
  // written.
  if (!object || object->getClassID(classId) != Kymo::eOk || classId == GUID{})
    return facts;
  facts.cls = object->isA();
  facts.inDrawing = !object->objectId().isNull();
  // All four conditions must hold: the caller asked for it, the object has no id, it has no owner
  // yet, and the tool has a drawing. An object in a drawing therefore keeps its owner. With an
  // owner set, databaseOf can find the drawing of an object that has no id, which the layer key
  // step relies on.
  if ((flags & kQorApplyGiveOwner) && !facts.inDrawing && object->ownerId().isNull() &&
      tool.database())
    if (KyDbOpenGuard<KyDbBlockTableRecord> space =
            qorOpenCurrentSpace(KyDbOpenMode::eForRead, tool.database()))
      object->setOwnerId(space->objectId());
  return facts;
}

/// The carried properties, the priority ones first, dynamic ones before the
/// plain ones left; those the tool excludes now are left out, and
/// creation-only ones are kept off objects in a drawing.
void copyCarriedProperties(QorToolBase& tool, IUnknown* held, IUnknown* target, bool inDrawing)
{
  std::set<DISPID> ids;
  std::set<IUnknown*> objects;
  if (!tool.carriedProperties(ids, objects))
    return;
  // Runs one of the tool's queries into fresh sets and takes what it names out of the carried
  // sets. A query that returns false removes nothing, and naming a property that isn't carried
  // does no harm.
  const auto leaveOut = [&](auto&& named) {
    std::set<DISPID> outIds;
    std::set<IUnknown*> outObjects;
    if (!named(outIds, outObjects))
      return;
    for (DISPID id : outIds)
      ids.erase(id);
    for (IUnknown* property : outObjects)
      objects.erase(property);
  };
  leaveOut(
      [&](auto& outIds, auto& outObjects) { return tool.excludedProperties(outIds, outObjects); });
  if (inDrawing)
    leaveOut([&](auto& outIds, auto& outObjects) {
      return tool.creationOnlyProperties(outIds, outObjects);
    });
  std::vector<std::pair<DISPID, IUnknown*>> priority;
  tool.priorityProperties(priority);
  // A property leaves the sets once its copy succeeds, so the loops below don't copy it again;
  // entries that aren't carried are passed over. Example: with ids {3, 7, 9} and priority 7 the
  // order is 7, 3, 9, since a std::set runs in ascending order.
  for (const auto& [id, property] : priority) {
    if (id != 0 && ids.count(id)) {
      if (SUCCEEDED(qorCopyToolProperty(id, held, target)))
        ids.erase(id);
    } else if (property && objects.count(property)) {
      if (SUCCEEDED(qorCopyToolDynamicProperty(property, held, target)))
        objects.erase(property);
    }
  }
  for (IUnknown* property : objects)
    qorCopyToolDynamicProperty(property, held, target);
  for (DISPID id : ids)
    qorCopyToolProperty(id, held, target);
}

/// A new automation object of the class the object names.
CComPtr<IUnknown> automationFor(const GUID& classId)
{
  CComPtr<IUnknown> made;
  if (classId == GUID{} || FAILED(CoCreateInstance(classId, nullptr, CLSCTX_ALL, IID_IUnknown,
                                                   reinterpret_cast<void**>(&made))))
    made.Release();
  return made;
}

/// The document of the drawing (the current one without), its tool and, with
/// kQorApplyOnce, the record of it forgotten.
CComPtr<IUnknown> documentTool(KyDbDatabase* database, std::uint32_t flags)
{
  CComPtr<IUnknown> tool;
  QorPanelsDocReactor* map = qorToolDocuments();
  KyApDocument* document = database ? kyDocManagerPtr()->document(database) : nullptr;
  // A null database, or one for which the manager finds no document, falls back to the current
  // document. An object in memory without an owner is thus handled by the current document's tool.
  if (!document)
    document = kyDocManagerPtr()->curDocument();
  if (!map || !document || FAILED(map->getPendingTool(document, &tool)) || !tool)
    return {};
  // The record goes before the tool is applied, so it is gone even when the application then fails
  // or has nothing to do. The local pointer still holds the tool for the caller.
  if (flags & kQorApplyOnce)
    map->setPendingTool(document, nullptr);
  return tool;
}

// An object in a drawing answers through its own id. One still in memory has no id, but its owner
// id, if set, already leads to the drawing it is meant for.
KyDbDatabase* databaseOf(const KyDbObject* object)
{
  if (!object)
    return nullptr;
  if (!object->objectId().isNull())
    return object->objectId().database();
  return object->ownerId().isNull() ? nullptr : object->ownerId().database();
}

/// The text value a dynamic property has for the object, unless the
/// keeper's flag says the property is not carried.
std::string carriedText(IUnknown* property, IUnknown* keeper, IUnknown* object)
{
  CComPtr<IDynamicProperty2> dynamic = kyComQuery<IDynamicProperty2>(property);
  CComVariant value;
  std::string text;
  // Empty text stands for each way of having no value: not a dynamic property, flagged as not
  // carried, unreadable, or not convertible to a string. The flag is looked up under the keeper
  // while the value is read from the object; the two differ when a tool's held object is passed as
  // the carrier.
  if (!dynamic || qorToolNotCarried(property, CComVariant(keeper)) ||
      FAILED(dynamic->GetCurrentValueData(object, &value)) || FAILED(value.ChangeType(VT_BSTR)))
    return text;
  kyUtf8FromUtf16(kyBstrView(value.bstrVal), text);
  return text;
}

/// Gives each empty field of the drawing's layer-key style the override's
/// value at its position, while the override names that style; the fields
/// it filled, which must be emptied again.
std::vector<std::string> fillOverrideFields(KyDbDatabase* database,
                                            const QorLayerOverride& layerOverride)
{
  std::vector<std::string> filled;
  QorLayerKeyAPI keys(database, true);
  std::string style;
  std::vector<std::string> fields;
  if (keys.layerKeyStyleName(style) != Kymo::eOk || !qorSameText(style, layerOverride.styleName) ||
      keys.standardFieldNames(style, fields) != Kymo::eOk)
    return filled;
  // Values and fields are paired by position, and the surplus of the longer list is ignored. With
  // values A, empty, C and a style whose first field is already set, just the third field is
  // written: the first is taken and the second has nothing to give. A field is listed only after
  // its write succeeded, so the later emptying leaves the others alone.
  for (std::size_t i = 0; i < layerOverride.values.size() && i < fields.size(); ++i) {
    std::string current;
    if (layerOverride.values[i].empty() ||
        keys.overrideValue(style, fields[i], current) != Kymo::eOk || !current.empty() ||
        keys.setOverrideValue(style, fields[i], layerOverride.values[i]) != Kymo::eOk)
      continue;
    filled.push_back(fields[i]);
  }
  return filled;
}

void emptyOverrideFields(KyDbDatabase* database, const std::vector<std::string>& fields)
{
  QorLayerKeyAPI keys(database, true);
  std::string style;
  if (fields.empty() || keys.layerKeyStyleName(style) != Kymo::eOk)
    return;
  for (const std::string& field : fields)
    keys.setOverrideValue(style, field, "");
}

} // namespace

HRESULT qorToolGetProperty(IDispatch& object, DISPID id, VARIANT* value)
{
  DISPPARAMS none;
  return object.Invoke(id, GUID_NULL, kToolApplyLocale, DISPATCH_PROPERTYGET, &none, value, nullptr,
                       nullptr);
}

HRESULT qorToolPutProperty(IDispatch& object, DISPID id, const VARIANT& value)
{
  return putProperty(object, id, DISPATCH_PROPERTYPUT, value);
}

CComPtr<IUnknown> qorAutomationObjectOfId(KyDbObjectId id)
{
  GUID classId{};
  // The object is closed at the end of this statement, before SetObjectIds binds the wrapper to
  // the same id. If it can't be opened, classId stays zero, automationFor makes nothing and the
  // result is null.
  if (KyDbOpenGuard<KyDbObject> object(id, KyDbOpenMode::eForRead); object)
    object->getClassID(classId);
  CComPtr<IUnknown> automation = automationFor(classId);
  CComPtr<IKyaDbObject> wrapper = kyComQuery<IKyaDbObject>(automation);
  if (!wrapper || FAILED(wrapper->SetObjectIds(id, KyDbObjectId(), nullptr)))
    return {};
  return automation;
}

QorToolBase* qorToolOf(IUnknown* tool)
{
  // Only the family's tools are recorded per document.
  CComPtr<IKymoTool> kymoTool = kyComQuery<IKymoTool>(tool);
  return kymoTool ? static_cast<QorToolBase*>(kymoTool.p) : nullptr;
}

HRESULT qorCopyToolProperty(DISPID id, IUnknown* source, IUnknown* target)
{
  if (!source || !target)
    return E_POINTER;
  CComPtr<IDispatch> from = kyComQuery<IDispatch>(source);
  CComPtr<IDispatch> to = kyComQuery<IDispatch>(target);
  if (!from || !to)
    return E_INVALIDARG;
  // A flagged property counts as dealt with. The S_OK lets the priority loop in
  // copyCarriedProperties drop it from the set instead of trying it again.
  if (qorToolNotCarried(source, qorToolPropertyKey(id)))
    return S_OK;
  CComVariant value;
  // The value is put by value first; if the target refuses, the same value is put by reference,
  // which is how some automation properties take objects. When the read fails no put is tried, and
  // the target keeps the value it had.
  if (SUCCEEDED(getProperty(*from, id, &value)) &&
      FAILED(putProperty(*to, id, DISPATCH_PROPERTYPUT, value)))
    putProperty(*to, id, DISPATCH_PROPERTYPUTREF, value);
  return S_OK;
}

HRESULT qorCopyToolDynamicProperty(IUnknown* property, IUnknown* source, IUnknown* target)
{
  if (!property || !source || !target)
    return E_POINTER;
  CComPtr<IDynamicProperty2> dynamic = kyComQuery<IDynamicProperty2>(property);
  if (qorToolNotCarried(property, CComVariant(source)) || !dynamic)
    return S_OK;
  CComVariant value;
  if (SUCCEEDED(dynamic->GetCurrentValueData(source, &value)))
    dynamic->SetCurrentValueData(target, value);
  return S_OK;
}

bool qorIsPropertyFlagged(IUnknown* object, DISPID id)
{
  return object && qorToolNotCarried(object, qorToolPropertyKey(id));
}

bool qorIsPropertyObjectFlagged(IUnknown* property, IUnknown* object)
{
  return property && object && qorToolNotCarried(property, CComVariant(object));
}

bool qorToolHeldObjectClass(QorToolBase* tool, const KyRxClass*& cls)
{
  cls = nullptr;
  CComPtr<IUnknown> held;
  if (tool && tool->propertyStateInterface(held, false) && held)
    cls = classBehind(held);
  return cls != nullptr;
}

namespace {

// `edited` chooses the record to ask: the running tool, set by beginEdit and cleared by endEdit,
// or the pending tool, set by registerWithDocument. The result is true only with a non-null held
// object.
bool heldObjectOfDocument(CComPtr<IUnknown>& held, bool edited)
{
  held.Release();
  QorPanelsDocReactor* map = qorToolDocuments();
  KyApDocument* document = kyDocManagerPtr()->curDocument();
  CComPtr<IUnknown> tool;
  if (!map || !document ||
      FAILED(edited ? map->getRunningTool(document, &tool) : map->getPendingTool(document, &tool)))
    return false;
  QorToolBase* base = qorToolOf(tool);
  return base && base->propertyStateInterface(held, false) && held;
}

} // namespace

bool qorDocumentToolHeldObject(CComPtr<IUnknown>& held)
{
  return heldObjectOfDocument(held, false);
}

bool qorDocumentEditedToolHeldObject(CComPtr<IUnknown>& held)
{
  return heldObjectOfDocument(held, true);
}

bool qorGetToolPropertyValue(QorToolBase* tool, DISPID id, VARIANT* value)
{
  if (value)
    VariantClear(value);
  if (!tool || !value || id == 0)
    return false;
  // Lives until the function returns, so the reads below happen with the tool's class in edit
  // mode, provided the shared resources object already exists.
  QorToolPropertyScope scope(tool, false);
  CComPtr<IUnknown> held;
  CComPtr<IDispatch> dispatch;
  if (!tool->propertyStateInterface(held, false) || !(dispatch = kyComQuery<IDispatch>(held)))
    return false;
  std::set<DISPID> ids;
  std::set<IUnknown*> objects;
  tool->carriedProperties(ids, objects);
  if (ids.count(id))
    return SUCCEEDED(getProperty(*dispatch, id, value));
  bool read = false;
  for (IUnknown* property : objects) {
    CComPtr<IDynamicProperty2> dynamic = kyComQuery<IDynamicProperty2>(property);
    GUID guid{};
    // The first 32 bits of a dynamic property's GUID serve as its id: one beginning 00010004
    // answers to id 0x10004. The search stops at the first match, even when its value can't be
    // read.
    if (!dynamic || FAILED(dynamic->GetGUID(&guid)) || static_cast<DISPID>(guid.Data1) != id)
      continue;
    read = SUCCEEDED(dynamic->GetCurrentValueData(held, value));
    break;
  }
  return read;
}

bool qorGetDocumentToolPropertyValue(DISPID id, VARIANT* value)
{
  CComPtr<IUnknown> tool;
  qorFindDocumentTool(tool, nullptr);
  return qorGetToolPropertyValue(qorToolOf(tool), id, value);
}

bool QorLayerOverride::inForce() const
{
  for (const std::string& value : values)
    if (!value.empty())
      return true;
  return false;
}

QorLayerOverride qorParseLayerOverride(const std::string& text)
{
  QorLayerOverride parsed;
  const std::size_t colon = text.find(':');
  if (colon == std::string::npos || colon == 0)
    return parsed;
  parsed.styleName = text.substr(0, colon);
  for (std::size_t start = colon + 1;;) {
    const std::size_t comma = text.find(',', start);
    // Empty pieces are kept because fillOverrideFields goes by position: "S:a,,b" gives style S
    // and the values a, empty, b. For the last piece comma is npos, and substr cuts the huge count
    // npos - start to the end of the text. "S:" gives one empty value, so inForce is false.
    parsed.values.push_back(text.substr(start, comma - start));
    if (comma == std::string::npos)
      break;
    start = comma + 1;
  }
  return parsed;
}

int qorApplyLayerKeyFromProperties(IUnknown* target, KyDbEntity* entity, IUnknown* carrier)
{
  CComPtr<IQorCommonResourcesService> shared;
  if (!kyComQuery<IKyaDbObjectHolder>(target) || !QorDbEntity::desc() ||
      !qorGetCommonResources(shared, true))
    return 0;
  const CComBSTR entityClass = CComBSTR::fromUtf8(QorDbEntity::desc()->name());
  CComPtr<IUnknown> keyProperty;
  CComPtr<IUnknown> overrideProperty;
  shared->getPropertyHandler(entityClass, kQorLayerKeyProperty, &keyProperty);
  shared->getPropertyHandler(entityClass, kQorLayerOverrideProperty, &overrideProperty);
  if (!kyComQuery<IKyPiPropertyState>(keyProperty) ||
      !kyComQuery<IKyPiPropertyState>(overrideProperty))
    return 0;
  // A dynamic property's flag is kept under the object that carries it.
  IUnknown* keeper = carrier ? carrier : target;
  const std::string key = carriedText(keyProperty, keeper, target);
  const QorLayerOverride layerOverride =
      qorParseLayerOverride(carriedText(overrideProperty, keeper, target));
  // With an entity given, the target is not opened a second time. Without one, the object behind
  // the target is opened for write here and stays open until the return.
  QorObjExPtr<KyDbObject> behind(entity ? nullptr : target, KyDbOpenMode::eForWrite);
  KyDbEntity* onto = entity ? entity : KyDbEntity::cast(behind.get());
  KyDbDatabase* database = entity ? databaseOf(entity) : behind.database();
  // The fields are filled before the key is applied and emptied after it. If they stayed filled,
  // the drawing's style would keep the tool's override for objects that have nothing to do with
  // this tool.
  const std::vector<std::string> filled = database && layerOverride.inForce()
                                              ? fillOverrideFields(database, layerOverride)
                                              : std::vector<std::string>();
  if (onto && !key.empty())
    qorApplyLayerKey(onto, key.c_str());
  else if (onto && layerOverride.inForce())
    qorApplyDefaultLayerKey(onto);
  emptyOverrideFields(database, filled);
  return 0;
}

bool qorApplyToolProperties(QorToolBase* tool, IUnknown* target, std::int32_t context,
                            std::uint32_t flags)
{
  if (!tool || !target)
    return false;
  QorDocLockWrite lock(tool->document());
  // The lock lasts until the function returns, so it covers the property copy, the layer key and
  // applyToObject. A tool whose document has closed has none to lock.
  if (tool->document())
    lock.lock(false);
  CComPtr<IUnknown> held;
  if (!tool->propertyStateInterface(held, false) || !held)
    return false;
  const TargetFacts facts = examineTarget(*tool, target, flags);
  if (!facts.cls)
    return false;
  QorToolPropertyScope scope(tool, false);
  // A tool of another class leaves the object alone: not a failure.
  if (classBehind(held) != facts.cls)
    return true;
  // The property copy needs automation and an object holder on the target. A target without them
  // skips it but still goes on to the layer key and applyToObject.
  if (kyComQuery<IDispatch>(target) && kyComQuery<IKyaDbObjectHolder>(target)) {
    if (flags & kQorApplyExecuteHooks)
      tool->canExecute(context);
    copyCarriedProperties(*tool, held, target, facts.inDrawing);
    if (flags & kQorApplyExecuteHooks)
      tool->endExecute(context);
  }
  // The object is opened for write after the copy, so it isn't held open here while the automation
  // puts run. The held object is passed as the carrier because the tool's not-carried flags are
  // kept for it, not for the target.
  if (QorObjExPtr<KyDbObject> object(target, KyDbOpenMode::eForWrite); object) {
    qorApplyLayerKeyFromProperties(target, KyDbEntity::cast(object.get()), held);
    tool->applyToObject(context, target);
  }
  return true;
}

bool qorApplyToolToObjectId(QorToolBase* tool, KyDbObjectId id, std::int32_t context,
                            std::uint32_t flags)
{
  if (!tool || id.isNull())
    return false;
  CComPtr<IUnknown> automation = qorAutomationObjectOfId(id);
  return automation && qorApplyToolProperties(tool, automation, context, flags);
}

bool qorApplyToolToNewObject(QorToolBase* tool, KyDbObject* object, std::int32_t context,
                             std::uint32_t flags)
{
  if (!tool || !object)
    return false;
  GUID classId{};
  object->getClassID(classId);
  CComPtr<IUnknown> automation = automationFor(classId);
  CComPtr<IKyaDbObjectHolder> holder = kyComQuery<IKyaDbObjectHolder>(automation);
  if (!holder || FAILED(holder->attachObject(object)))
    return false;
  const bool applied = qorApplyToolProperties(tool, automation, context, flags);
  // The automation object has merely borrowed `object`. It is handed back whatever the result,
  // before the automation object is released, so the caller goes on owning it.
  holder->detachObject();
  return applied;
}

bool qorApplyToolToObject(IUnknown* target, std::int32_t context, std::uint32_t flags)
{
  KyDbDatabase* database = nullptr;
  // The object is closed again at the end of this statement; qorApplyToolProperties opens it anew
  // for read and then for write.
  if (QorObjExPtr<KyDbObject> object(target, KyDbOpenMode::eForRead); object)
    database = object.database();
  CComPtr<IUnknown> tool = documentTool(database, flags);
  return qorApplyToolProperties(qorToolOf(tool), target, context, flags);
}

bool qorApplyDocumentToolToObjectId(KyDbObjectId id, std::int32_t context, std::uint32_t flags)
{
  CComPtr<IUnknown> tool = documentTool(id.isNull() ? nullptr : id.database(), flags);
  return qorApplyToolToObjectId(qorToolOf(tool), id, context, flags);
}

bool qorApplyToolToObjectDocument(KyDbObject* object, std::int32_t context, std::uint32_t flags)
{
  CComPtr<IUnknown> tool = documentTool(databaseOf(object), flags);
  return qorApplyToolToNewObject(qorToolOf(tool), object, context, flags);
}
