// QorToolGeo.cpp - a geometric object's description and layer settings in
// the tool's XML.
#include "QorToolGeo.h"

#include "KyPiDynamicProperty.h"
#include "KyRxClass.h"
#include "QorClassInfoRecord.h"
#include "QorCommonResources.h"
#include "QorDbEntity.h"
#include "QorDbGeo.h"
#include "QorObjExPtr.h"
#include "QorPanelsApp.h"
#include "QorToolApply.h"
#include "QorToolImages.h"
#include "QorToolXmlAccess.h"

KYRX_DEFINE_MEMBERS(QorToolGeo, QorToolEntity, 0, nullptr)
QOR_CLASS_INFO(QorToolGeo, QorToolEntity, gQorPanelsModule, -1, -1);

namespace {

constexpr DISPID kDescriptionProperty = 0x10000;

/// The dynamic property's value for the held object, into the element.
HRESULT saveDynamic(QorToolXmlAccess& xml, const char* name, IUnknown* property, IUnknown* held)
{
  CComPtr<IDynamicProperty2> dynamic = kyComQuery<IDynamicProperty2>(property);
  CComVariant value;
  if (!dynamic || FAILED(dynamic->GetCurrentValueData(held, &value)) ||
      FAILED(value.ChangeType(VT_BSTR)))
    return S_OK;
  return xml.setValue(name, value);
}

} // namespace

QorToolGeo::~QorToolGeo() = default;

void QorToolGeo::acquirePropertyObjects()
{
  CComPtr<IQorCommonResourcesService> shared;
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
  if (!propertyStateInterface(held, false) || !held)
    return hr;
  QorObjExPtr<QorDbGeo> geo(held.p, KyDbOpenMode::eForWrite);
  if (!geo)
    return hr;
  if (std::string description; SUCCEEDED(xml.getValue("Description", description)) &&
                               !description.empty() &&
                               geo->setDescription(description.c_str()) == Kymo::eOk)
    addPropertyId(kDescriptionProperty);
  const std::pair<const char*, IUnknown*> layers[] = {{"LayerKey", mLayerKey},
                                                      {"LayerOverride", mLayerOverride}};
  for (const auto& [name, property] : layers) {
    CComPtr<IDynamicProperty2> dynamic = kyComQuery<IDynamicProperty2>(property);
    CComVariant value;
    if (!dynamic)
      continue;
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
