// QorToolGeo.cpp - a geometric object's description and layer settings in
// the tool's XML.
#include "QorToolGeo.h"

#include <cstdio>

#include "KyComRegistry.h"
#include "KyDbDatabase.h"
#include "KyDbTransactionManager.h"

#include "KyPiDynamicProperty.h"
#include "KyRxClass.h"
#include "QorClassInfoRecord.h"
#include "QorCommonResources.h"
#include "QorDbEntity.h"
#include "QorDbGeo.h"
#include "QorDict.h"
#include "QorDocumentLock.h"
#include "QorDrawingUnits.h"
#include "QorObjExPtr.h"
#include "QorPanelsApp.h"
#include "QorStyleRegister.h"
#include "QorToolApply.h"
#include "QorToolContentPaths.h"
#include "QorToolImages.h"
#include "QorToolMenuItems.h"
#include "QorToolXmlAccess.h"

// Carries a geometric object's description and layer settings between the tool's XML and the
// object the tool holds, and offers the styles the tool refers to in its context menu. The layer
// settings go through two property handlers, fetched once by acquirePropertyObjects and then used
// by loading and saving alike. Loading flags layer properties that have no usable value, and
// saving leaves flagged ones out. In the menu each style entry is remembered by its index;
// choosing it looks the reference up again and copies the style from its source drawing.
KYRX_DEFINE_MEMBERS(QorToolGeo, QorToolEntity, 0, nullptr)
QOR_CLASS_INFO(QorToolGeo, QorToolEntity, gQorPanelsModule, -1, -1);

namespace {

// Loading adds the description under this id and saving asks for its flag by the same id, so both
// must use this constant.
constexpr DISPID kDescriptionProperty = 0x10000;

/// The dynamic property's value for the held object, into the element.
HRESULT saveDynamic(QorToolXmlAccess& xml, const char* name, IUnknown* property, IUnknown* held)
{
  CComPtr<IDynamicProperty2> dynamic = kyComQuery<IDynamicProperty2>(property);
  CComVariant value;
  // A value that can't be read or turned into text is left out of the XML and is no error, so one
  // property does not stop the save.
  if (!dynamic || FAILED(dynamic->GetCurrentValueData(held, &value)) ||
      FAILED(value.ChangeType(VT_BSTR)))
    return S_OK;
  return xml.setValue(name, value);
}

// The element library's automation class and interface.
constexpr CLSID kElementAutomationClass = {
    0xE7B8C306, 0xBF69, 0x431B, {0x91, 0x53, 0x1F, 0xF0, 0xDE, 0xF8, 0xF6, 0x13}};
constexpr IID kElementAutomationInterface = {
    0xE7B8C305, 0xBF69, 0x431B, {0x91, 0x53, 0x1F, 0xF0, 0xDE, 0xF8, 0xF6, 0x13}};
constexpr unsigned kStylePresent = 23871;
constexpr unsigned kStyleAbsent = 23872;

/// The registered style kind of the dictionary name; null for none.
const QorStyleRegisterData* styleKind(const std::string& dictionaryName)
{
  const QorStyleRegister& kinds = qorStyleRegister();
  for (std::size_t i = 0; i < kinds.registrationCount(); ++i) {
    const QorStyleRegisterData* kind = nullptr;
    // Names are compared letter by letter, case included; the first match wins.
    if (kinds.getRegistration(i, kind) && kind->dictionaryName() == dictionaryName)
      return kind;
  }
  return nullptr;
}

/// The style's id in the drawing's dictionary of the kind; null when absent.
KyDbObjectId styleId(KyDbDatabase* database, const QorStyleRegisterData& kind,
                     const std::string& name)
{
  if (!database)
    return {};
  QorDict styles(kind.dictionaryName().c_str(), kind.recordClass(), nullptr, false, database);
  KyDbObjectId id;
  if (!styles.isValid(true) || styles.getAt(name.c_str(), id) != Kymo::eOk)
    return {};
  return id;
}

/// The entry's text: the style's name and its kind, and whether the drawing has it.
std::string styleEntryText(bool present, const std::string& name, const QorStyleRegisterData& kind)
{
  std::string kindName;
  qorClassDisplayName(kind.recordClass(), kindName);
  const std::string format = qorPanelsText(present ? kStylePresent : kStyleAbsent);
  // Room for the format and both arguments, put in as style name, then kind name. "%s (%s)" with
  // "Brick" and "Wall Style" gets 7 + 5 + 10 + 16 = 38 bytes and uses 18.
  std::string text(format.size() + name.size() + kindName.size() + 16, '\0');
  text.resize(static_cast<std::size_t>(
      std::snprintf(text.data(), text.size(), format.c_str(), name.c_str(), kindName.c_str())));
  return text;
}

} // namespace

QorToolGeo::~QorToolGeo() = default;

void QorToolGeo::prepareAutomation()
{
  QorToolEntity::prepareAutomation();
  // Shared by all tools of this class: after one success the object is not created again, while a
  // failure is tried again at the next call. The object itself is released on return; only its
  // creation matters.
  static bool made = false;
  CComPtr<IUnknown> automation;
  if (!made && SUCCEEDED(CoCreateInstance(kElementAutomationClass, nullptr, CLSCTX_INPROC_SERVER,
                                          kElementAutomationInterface,
                                          reinterpret_cast<void**>(&automation))))
    made = true;
}

HRESULT QorToolGeo::onBuildContextMenu(std::int32_t kind, HMENU menu, UINT firstId, UINT lastId,
                                       std::int32_t* extra)
{
  HRESULT hr = QorToolEntity::onBuildContextMenu(kind, menu, firstId, lastId, extra);
  if (kind != 0)
    return hr;
  const std::int32_t count = styleReferenceCount();
  for (std::int32_t i = 0; i < count; ++i) {
    std::string kindName, source, name;
    const QorStyleRegisterData* style = nullptr;
    // A reference without name, source or registered kind gets no entry, since importStyle could
    // do nothing with it.
    if (FAILED(styleReference(i, kindName, source, name)) || name.empty() || source.empty() ||
        !(style = styleKind(kindName)))
      continue;
    hr = S_OK;
    // The lock lives for one turn of the loop, while the drawing's dictionary is searched and the
    // entry is made.
    QorDocLockWrite lock(document());
    if (document())
      lock.lock(false);
    // This changes only the wording; a style the drawing has already can still be chosen.
    const bool present = !styleId(database(), *style, name).isNull();
    UINT id = 0;
    if (qorInsertMenuItem(menu, menu, styleEntryText(present, name, *style).c_str(), firstId,
                          lastId, id))
      mStyleCommands.emplace(id, i);
  }
  return hr;
}

HRESULT QorToolGeo::onInvokeContextCommand(UINT id, HWND window)
{
  const HRESULT hr = QorToolEntity::onInvokeContextCommand(id, window);
  const auto found = mStyleCommands.find(id);
  // The base's result counts only for ids that are not style entries.
  if (found == mStyleCommands.end())
    return hr;
  std::string kind, source, name;
  const HRESULT referenced = styleReference(found->second, kind, source, name);
  if (SUCCEEDED(referenced) && !name.empty() && !source.empty())
    importStyle(kind, source, name);
  // The result tells whether the reference could be read; importStyle reports nothing back.
  return referenced;
}

void QorToolGeo::importStyle(const std::string& kindName, const std::string& source,
                             const std::string& name)
{
  const QorStyleRegisterData* kind = styleKind(kindName);
  KyDbDatabase* target = database();
  if (!kind || !target)
    return;
  std::string path = source;
  // When the path can't be resolved, as with a URL, the source is tried as it was given.
  if (std::string resolved; qorResolveToolContentPath(source.c_str(), true, resolved))
    path = resolved;
  // A drawing that can't be read, or lacks the style, leaves this one as it was.
  KyDbDatabase drawing(false);
  // The file is read before the document is locked, so a slow or failing read does not hold the
  // lock.
  if (drawing.readDrawingFile(qorToolLocalPath(path)) != Kymo::eOk)
    return;
  const KyDbObjectId id = styleId(&drawing, *kind, name);
  // The lock is taken before the transaction and, being a local, is released after it has ended.
  QorDocLockWrite lock(document());
  if (id.isNull() || lock.lock(false) != Kymo::eOk)
    return;
  KyDbTransactionManager* transactions = target->transactionManager();
  if (transactions)
    transactions->startTransaction();
  // A style of the same name is replaced, so choosing the entry of a present style brings it up to
  // the source's version. `drawing` must stay alive up to here, because the id belongs to it.
  qorCopyDictRecords(&drawing, KyDbObjectIdArray{id}, kind->recordClass(), kQorReplaceDuplicates,
                     target);
  if (transactions)
    transactions->endTransaction();
}

void QorToolGeo::acquirePropertyObjects()
{
  CComPtr<IQorCommonResourcesService> shared;
  // Handlers are fetched only while one is missing, and below each only if it is still null, so
  // one already held is not overwritten.
  if ((mLayerKey && mLayerOverride) || !qorGetCommonResources(shared, true))
    return;
  const CComBSTR entityClass = CComBSTR::fromUtf8(QorDbEntity::desc()->name());
  if (!mLayerKey)
    shared->getPropertyHandler(entityClass, kQorLayerKeyProperty, &mLayerKey);
  if (!mLayerOverride)
    shared->getPropertyHandler(entityClass, kQorLayerOverrideProperty, &mLayerOverride);
}

HRESULT QorToolGeo::loadFromXml(pugi::xml_node node)
{
  const HRESULT hr = QorToolEntity::loadFromXml(node);
  QorToolXmlAccess xml(node, QorDbGeo::desc());
  CComPtr<IUnknown> held;
  // Without a held object there is nowhere to put the values; that is no error, and the base's
  // result stands.
  if (!propertyStateInterface(held, false) || !held)
    return hr;
  QorObjExPtr<QorDbGeo> geo(held.p, KyDbOpenMode::eForWrite);
  if (!geo)
    return hr;
  // An empty description in the XML is treated like a missing one: the object keeps its own and
  // the property is not added.
  if (std::string description; SUCCEEDED(xml.getValue("Description", description)) &&
                               !description.empty() &&
                               geo->setDescription(description.c_str()) == Kymo::eOk)
    addPropertyId(kDescriptionProperty);
  // The names must match those in saveToXml, or stored settings would not be found again. A
  // handler that was not acquired is skipped in the loop.
  const std::pair<const char*, IUnknown*> layers[] = {{"LayerKey", mLayerKey},
                                                      {"LayerOverride", mLayerOverride}};
  for (const auto& [name, property] : layers) {
    CComPtr<IDynamicProperty2> dynamic = kyComQuery<IDynamicProperty2>(property);
    CComVariant value;
    if (!dynamic)
      continue;
    // Exactly S_OK is asked for: another success code means the value is not used and the property
    // is flagged.
    if (xml.getValue(name, &value) == S_OK && SUCCEEDED(dynamic->SetCurrentValueData(held, value)))
      addPropertyObject(property);
    else
      setPropertyObjectFlag(property, true); // also when no class lists it
  }
  return hr;
}

HRESULT QorToolGeo::saveToXml(pugi::xml_node node)
{
  const HRESULT hr = QorToolEntity::saveToXml(node);
  if (FAILED(hr))
    return hr;
  QorToolXmlAccess xml(node, QorDbGeo::desc());
  CComPtr<IUnknown> held;
  if (!propertyStateInterface(held, false) || !held)
    return hr;
  QorObjExPtr<QorDbGeo> geo(held.p, KyDbOpenMode::eForRead);
  if (!geo)
    return hr;
  // Flagged properties are not written. A tool loaded without a "LayerKey" thus stays without one
  // when saved, instead of picking up the held object's current value.
  if (!isPropertyFlagged(kDescriptionProperty))
    xml.setValue("Description", geo->description());
  if (mLayerKey && !isPropertyObjectFlagged(mLayerKey))
    saveDynamic(xml, "LayerKey", mLayerKey, held);
  if (mLayerOverride && !isPropertyObjectFlagged(mLayerOverride))
    saveDynamic(xml, "LayerOverride", mLayerOverride, held);
  return hr;
}

HRESULT QorToolGeo::createImageFile(std::string& path)
{
  qorCreateToolImageFile(this, path);
  return S_OK;
}
