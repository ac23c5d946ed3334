// QorToolBlock.cpp - a block reference's scales and rotation in the tool's
// XML, and the drawing files the tool refuses.
#include "QorToolBlock.h"

#include <memory>

#include "KyPiDynamicProperty.h"
#include "KyRxClass.h"
#include "QorClassInfoRecord.h"
#include "QorCommonResources.h"
#include "QorDbBlockRef.h"
#include "QorPanelsApp.h"
#include "QorPanelsServices.h"
#include "QorToolApply.h"
#include "QorToolDropMgr.h"
#include "QorToolXmlAccess.h"

KYRX_DEFINE_MEMBERS(QorToolBlock, QorToolGeo, 0, nullptr)
QOR_CLASS_INFO(QorToolBlock, QorToolGeo, gQorPanelsModule, -1, -1);

namespace {

constexpr const char* kAxes[] = {"X", "Y", "Z"};
constexpr const char* kOnScreen = "SpecOnScrn";

CComPtr<IDispatch> blockRefOf(IUnknown* object)
{
  CComPtr<IQorBlockRefAutomation> reference = kyComQuery<IQorBlockRefAutomation>(object);
  return CComPtr<IDispatch>(reference.p);
}

HRESULT valueOf(IUnknown* property, IUnknown* held, VARIANT* value)
{
  CComPtr<IDynamicProperty2> dynamic = kyComQuery<IDynamicProperty2>(property);
  return dynamic ? dynamic->GetCurrentValueData(held, value) : E_NOINTERFACE;
}

HRESULT setValueOf(IUnknown* property, IUnknown* held, const VARIANT& value)
{
  CComPtr<IDynamicProperty2> dynamic = kyComQuery<IDynamicProperty2>(property);
  return dynamic ? dynamic->SetCurrentValueData(held, value) : E_NOINTERFACE;
}

} // namespace

QorToolBlock::~QorToolBlock() = default;

void QorToolBlock::acquirePropertyObjects()
{
  QorToolGeo::acquirePropertyObjects();
  CComPtr<IQorCommonResourcesService> shared;
  if ((mScaleOnScreen && mRotationOnScreen && mRotation) || !qorGetCommonResources(shared, true))
    return;
  const CComBSTR referenceClass = CComBSTR::fromUtf8(QorDbBlockRef::desc()->name());
  const std::pair<DISPID, CComPtr<IUnknown>*> wanted[] = {
      {kScaleOnScreen, std::addressof(mScaleOnScreen)},
      {kRotationOnScreen, std::addressof(mRotationOnScreen)},
      {kRotation, std::addressof(mRotation)}};
  for (const auto& [id, property] : wanted)
    if (!*property)
      shared->getPropertyHandler(referenceClass, id, &*property);
}

HRESULT QorToolBlock::saveToXml(pugi::xml_node node)
{
  const HRESULT hr = QorToolGeo::saveToXml(node);
  CComPtr<IUnknown> held;
  if (FAILED(hr) || !propertyStateInterface(held, false))
    return hr;
  CComPtr<IDispatch> reference = blockRefOf(held);
  if (!reference)
    return hr;
  QorToolXmlAccess xml(node, QorDbBlockRef::desc());
  for (int i = 0; i < 3; ++i) {
    if (isPropertyFlagged(kScaleIds[i]))
      continue;
    CComVariant factor;
    const bool read = SUCCEEDED(qorToolGetProperty(*reference, kScaleIds[i], &factor)) &&
                      SUCCEEDED(factor.ChangeType(VT_R8));
    xml.setChildValue("Scale", kAxes[i], read ? factor.dblVal : 1.0, false);
  }
  const auto carried = [&](IUnknown* property, CComVariant& value) {
    return property && !isPropertyObjectFlagged(property) &&
           SUCCEEDED(valueOf(property, held, &value));
  };
  if (CComVariant value; carried(mScaleOnScreen, value))
    xml.setAttribute("Scale", kOnScreen, value);
  if (CComVariant value; carried(mRotation, value) && SUCCEEDED(value.ChangeType(VT_R8)))
    xml.setValue("Rotation", value.dblVal, false);
  if (CComVariant value; carried(mRotationOnScreen, value))
    xml.setAttribute("Rotation", kOnScreen, value);
  return hr;
}

HRESULT QorToolBlock::loadFromXml(pugi::xml_node node)
{
  const HRESULT hr = QorToolGeo::loadFromXml(node);
  CComPtr<IUnknown> held;
  if (!propertyStateInterface(held, false))
    return hr;
  CComPtr<IDispatch> reference = blockRefOf(held);
  if (!reference)
    return hr;
  QorToolXmlAccess xml(node, QorDbBlockRef::desc());
  // A value the held object refuses keeps the tool from running.
  const auto take = [&](HRESULT put) {
    if (FAILED(put))
      setLoadFailed();
  };
  for (int i = 0; i < 3; ++i) {
    double factor = 0;
    if (FAILED(xml.getChildValue("Scale", kAxes[i], factor, false)))
      continue;
    take(qorToolPutProperty(*reference, kScaleIds[i], CComVariant(factor)));
    addPropertyId(kScaleIds[i]);
  }
  const std::pair<const char*, IUnknown*> switches[] = {{"Scale", mScaleOnScreen},
                                                        {"Rotation", mRotationOnScreen}};
  // No class's palette properties list the reference's own, so the load's
  // flagging misses them: one the XML does not name is flagged here.
  for (const auto& [element, property] : switches) {
    std::int32_t on = 0;
    if (property && SUCCEEDED(xml.getAttribute(element, kOnScreen, on))) {
      take(setValueOf(property, held, CComVariant(on != 0)));
      addPropertyObject(property);
    } else if (property) {
      setPropertyObjectFlag(property, true);
    }
  }
  if (double rotation = 0; mRotation && SUCCEEDED(xml.getValue("Rotation", rotation, false))) {
    take(setValueOf(mRotation, held, CComVariant(rotation)));
    addPropertyObject(mRotation);
  } else if (mRotation) {
    setPropertyObjectFlag(mRotation, true);
  }
  return hr;
}

HRESULT QorToolBlock::onDragEnter(IDataObject* data, DWORD keys, POINTL point, DROPEFFECT* effect)
{
  // The drop manager learns what is dragged as the base examines it.
  const HRESULT hr = QorToolGeo::onDragEnter(data, keys, point, effect);
  QorPanelsServices* services = QorPanelsServices::existingInstance();
  QorToolDropMgr* drops = services ? services->toolDropMgr() : nullptr;
  bool file = false;
  if (!drops || FAILED(drops->isDrawingFileDrop(file)) || !file)
    return hr;
  if (effect)
    *effect = DROPEFFECT_NONE;
  return S_OK;
}
