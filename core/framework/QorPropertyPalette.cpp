// QorPropertyPalette.cpp - command buttons and the queries of dynamic properties.
#include "QorPropertyPalette.h"

#include <string>

#include "KyAfxModule.h"
#include "KyRxClass.h"
#include "KyWinDialog.h"
#include "QorCommonResources.h"
#include "QorDbEntity.h"
#include "QorResourceManager.h"
#include "QorXObjectPointer.h"

CComCmdBtn::CComCmdBtn() : mLock(qorCoreComModule()) {}
CComCmdBtn::~CComCmdBtn() = default;

HRESULT CComCmdBtn::FindConnectionPoint(REFIID iid, IConnectionPoint** point)
{
  return findConnectionPoint(iid, point);
}

HRESULT CComCmdBtn::get_Caption(std::int32_t, BSTR* caption)
{
  if (!caption)
    return E_POINTER;
  if (!mInitialised)
    return E_NOTIMPL;
  *caption = mCaption.Copy();
  return S_OK;
}

HRESULT CComCmdBtn::get_Picture(IPicture** picture)
{
  if (!picture)
    return E_POINTER;
  return mInitialised ? mPicture.CopyTo(picture) : E_NOTIMPL;
}

HRESULT CComCmdBtn::get_SecondPicture(IPicture** picture)
{
  if (!picture)
    return E_POINTER;
  return mInitialised ? mSecondPicture.CopyTo(picture) : E_NOTIMPL;
}

HRESULT CComCmdBtn::get_Enabled(VARIANT_BOOL* enabled)
{
  if (!enabled)
    return E_POINTER;
  *enabled = mEnabled;
  return S_OK;
}

HRESULT CComCmdBtn::put_Enabled(VARIANT_BOOL enabled)
{
  mEnabled = enabled;
  fire([](IPropertyNotifySink* sink) { sink->OnChanged(DISPID_KYPI_ENABLED); });
  return S_OK;
}

HRESULT CComCmdBtn::get_SecondState(VARIANT_BOOL* state)
{
  if (!state)
    return E_POINTER;
  *state = mSecondState;
  return S_OK;
}

HRESULT CComCmdBtn::put_SecondState(VARIANT_BOOL state)
{
  mSecondState = state;
  fire([](IPropertyNotifySink* sink) { sink->OnChanged(DISPID_KYPI_SECONDSTATE); });
  return S_OK;
}

HRESULT CComCmdBtn::get_Style(std::int32_t* style)
{
  if (!style)
    return E_POINTER;
  *style = mStyle;
  return S_OK;
}

HRESULT CComCmdBtn::Execute(VARIANT argument)
{
  if (!mInitialised)
    return E_NOTIMPL;
  return mCallback && mCallback(this, argument) ? S_OK : E_FAIL;
}

HRESULT CComCmdBtn::initialise(const BSTR* caption, IPicture* picture, IPicture* secondPicture,
                               std::int32_t style, QorCommandButtonCallback callback,
                               VARIANT_BOOL secondState)
{
  mCaption = caption && *caption ? CComBSTR(kyBstrView(*caption)) : CComBSTR();
  mPicture = picture;
  mSecondPicture = secondPicture;
  mStyle = style;
  mCallback = callback;
  mSecondState = secondState;
  mInitialised = true;
  return S_OK;
}

HRESULT qorCreateCommandButton(const BSTR* caption, IPicture* picture, IPicture* secondPicture,
                               std::int32_t style, QorCommandButtonCallback callback,
                               IUnknown** button, bool secondState)
{
  if (!button || !picture || !secondPicture)
    return E_POINTER;
  return kyComGuard([&] {
    const auto made = CComObject<CComCmdBtn>::create();
    const CComPtr<IButtonInitializer> initializer =
        kyComQuery<IButtonInitializer>(made->GetUnknown());
    if (!initializer)
      return E_FAIL;
    initializer->initialise(caption, picture, secondPicture, style, callback,
                            secondState ? VARIANT_TRUE : VARIANT_FALSE);
    *button = made->GetUnknown();
    (*button)->AddRef();
    return S_OK;
  });
}

namespace {

// Text `id` of a module's texts into `out`; E_FAIL when the module lacks it.
HRESULT moduleText(HINSTANCE module, std::int32_t id, BSTR* out)
{
  if (!out)
    return E_POINTER;
  std::string text;
  if (!module || id <= 0 ||
      !QorResourceManager::loadString(text, kyWinResourceModuleName(module),
                                      static_cast<unsigned>(id)))
    return E_FAIL;
  return kyComGuard([&] {
    *out = CComBSTR::fromUtf8(text).Detach();
    return S_OK;
  });
}

HRESULT copyText(const char16_t* text, BSTR* out)
{
  *out = SysAllocString(text);
  return *out ? S_OK : E_OUTOFMEMORY;
}

HRESULT buttonPicture(std::int32_t kind, HINSTANCE module, const char* image, std::int32_t type,
                      IPicture** picture)
{
  return kind ? qorCommonButtonPicture(kind, picture)
              : qorLoadResourcePicture(module, image, type, picture);
}

// A 32-bit answer of a record: the field when set (not `none`), else `missing`.
HRESULT answerIfSet(std::int32_t field, std::int32_t none, HRESULT missing, std::int32_t* value)
{
  if (!value)
    return E_POINTER;
  if (field == none)
    return missing;
  *value = field;
  return S_OK;
}

// Whether the common resources service (made when needed) asks the
// unspecified test of a class: its class flag 4.
bool qorClassFlagsAsk(const std::string& className)
{
  CComPtr<IQorCommonResourcesService> service;
  if (!qorGetCommonResources(service, true))
    return false;
  std::int32_t flags = 0;
  const CComBSTR name = CComBSTR::fromUtf8(className);
  return SUCCEEDED(service->classFlags(name.m_str, &flags)) && (flags & 4) != 0;
}

// The library's own module state, current while the palette queries a
// property: what it loads without naming a module comes from this library.
AFX_MODULE_STATE* coreState()
{
  return kyAfxModuleState("QorCore40");
}

} // namespace

namespace QorDynamicPropertyImpl {

HRESULT propertyGuid(const QorPropertyGeneral& general, GUID* guid)
{
  AFX_MANAGE_STATE(coreState());
  if (!guid)
    return E_POINTER;
  *guid = GUID_NULL;
  guid->Data1 = static_cast<std::uint32_t>(general.dispId);
  return S_OK;
}

HRESULT valueType(const QorPropertyGeneral& general, VARTYPE* type)
{
  AFX_MANAGE_STATE(coreState());
  if (!type)
    return E_POINTER;
  *type = general.valueType;
  return general.valueType == VT_EMPTY ? E_FAIL : S_OK;
}

HRESULT isEnabled(const QorPropertyGeneral& general, std::int32_t* enabled)
{
  AFX_MANAGE_STATE(coreState());
  if (!enabled)
    return E_POINTER;
  *enabled = general.enabled ? 1 : 0;
  return S_OK;
}

HRESULT setEnabled(QorPropertyGeneral& general, std::int32_t enabled)
{
  AFX_MANAGE_STATE(coreState());
  general.enabled = enabled != 0;
  return S_OK;
}

HRESULT unspecifiedText(BSTR* text)
{
  AFX_MANAGE_STATE(coreState());
  if (!text)
    return E_POINTER;
  *text = SysAllocString(u"--");
  return *text ? S_OK : E_OUTOFMEMORY;
}

HRESULT setUnspecified(QorPropertyGeneral& general, VARIANT_BOOL unspecified)
{
  AFX_MANAGE_STATE(coreState());
  general.unspecified = unspecified != 0;
  return S_OK;
}

HRESULT choiceValueB(const QorPropertyChoice& choice, std::int32_t dispId, std::int32_t* value)
{
  AFX_MANAGE_STATE(coreState());
  if (dispId != choice.dispId)
    return value ? E_NOTIMPL : E_POINTER;
  return answerIfSet(choice.valueB, -1, E_NOTIMPL, value);
}

HRESULT choiceValueA(const QorPropertyChoice& choice, std::int32_t dispId, std::int32_t* value)
{
  AFX_MANAGE_STATE(coreState());
  if (!value)
    return E_POINTER;
  *value = -12;
  return answerIfSet(dispId == choice.dispId ? choice.valueA : -1, -1, S_FALSE, value);
}

HRESULT valueAsVariant(std::int32_t n, VARIANT* value)
{
  AFX_MANAGE_STATE(coreState());
  if (!value)
    return E_POINTER;
  return CComVariant(n).Detach(value);
}

HRESULT valueAsText(std::int32_t n, BSTR* text)
{
  AFX_MANAGE_STATE(coreState());
  if (!text)
    return E_POINTER;
  *text = kyBstrFromUtf8(std::to_string(n));
  return *text ? S_OK : E_OUTOFMEMORY;
}

HRESULT buttons(const QorPropertyButton& button, std::int32_t dispId, VARIANT* out)
{
  AFX_MANAGE_STATE(coreState());
  if (!out)
    return E_POINTER;
  if (dispId != button.dispId)
    return E_FAIL;
  if (!button.image && button.imageType == -1 && !button.commonKind && !button.callback)
    return E_NOTIMPL;
  return kyComGuard([&] {
    VariantClear(out);
    CComVariant list;
    list.parray = SafeArrayCreateVector(VT_UNKNOWN, 0, 1);
    if (!list.parray)
      return E_FAIL;
    list.vt = VT_ARRAY | VT_UNKNOWN;
    CComBSTR caption;
    if (button.captionId == 0 && button.commonKind)
      qorCommonButtonText(button.commonKind, &caption);
    else if (button.captionId != 0)
      moduleText(button.module, button.captionId, &caption);
    CComPtr<IPicture> picture, secondPicture;
    if (HRESULT hr = buttonPicture(button.commonKind, button.module, button.image, button.imageType,
                                   &picture);
        FAILED(hr))
      return hr;
    // Without a second picture of its own the button shows the first one twice.
    if (FAILED(buttonPicture(button.secondCommonKind, button.module, button.secondImage,
                             button.secondImageType, &secondPicture)))
      secondPicture = picture;
    CComPtr<IUnknown> made;
    const HRESULT hr =
        qorCreateCommandButton(caption.m_str ? &caption.m_str : nullptr, picture, secondPicture,
                               button.style, button.callback, &made, button.flag);
    if (FAILED(hr))
      return hr;
    const std::int32_t first = 0;
    kyComCheck(SafeArrayPutElement(list.parray, &first, made.p));
    return list.Detach(out);
  });
}

HRESULT ownGuid(const QorPropertyValue& value, GUID* guid)
{
  AFX_MANAGE_STATE(coreState());
  if (!guid)
    return E_POINTER;
  *guid = GUID_NULL;
  if (!value.guid1 || *value.guid1 == GUID_NULL)
    return E_NOTIMPL;
  *guid = *value.guid1;
  return S_OK;
}

HRESULT displayName(const QorPropertyGeneral& general, BSTR* name)
{
  AFX_MANAGE_STATE(coreState());
  return moduleText(general.module, general.nameId, name);
}

HRESULT valueText(const QorPropertyValue& value, BSTR* text)
{
  AFX_MANAGE_STATE(coreState());
  return moduleText(value.module, value.textId, text);
}

HRESULT description(const QorPropertyGeneral& general, BSTR* text)
{
  AFX_MANAGE_STATE(coreState());
  if (!text)
    return E_POINTER;
  std::string found;
  if (general.descriptionId <= 0 ||
      !QorResourceManager::loadString(found, "QorCore40",
                                      static_cast<unsigned>(general.descriptionId)))
    return E_FAIL;
  return kyComGuard([&] {
    *text = CComBSTR::fromUtf8(found).Detach();
    return S_OK;
  });
}

HRESULT setReadOnly(QorPropertyValue& value, std::int32_t readOnly)
{
  AFX_MANAGE_STATE(coreState());
  value.writable = readOnly == 0;
  return S_OK;
}

HRESULT isReadOnly(const QorDynamicPropertyData& data, std::int32_t* readOnly)
{
  AFX_MANAGE_STATE(coreState());
  if (!readOnly)
    return E_POINTER;
  std::int32_t connected = 0;
  if (FAILED(isConnectedTrue(data, &connected)) || connected == 0)
    connected = data.value.writable ? 0 : 1;
  *readOnly = connected;
  return S_OK;
}

HRESULT wideName(const QorPropertyValue& value, BSTR* name)
{
  AFX_MANAGE_STATE(coreState());
  if (!name)
    return E_POINTER;
  *name = nullptr;
  if (!value.wideText || !*value.wideText)
    return E_NOTIMPL;
  return copyText(value.wideText, name);
}

HRESULT displayText(const QorPropertyValue& value, BSTR* text)
{
  AFX_MANAGE_STATE(coreState());
  if (!text)
    return E_POINTER;
  if (!value.text)
    return E_NOTIMPL;
  return kyComGuard([&] {
    *text = CComBSTR::fromUtf8(value.text).Detach();
    return S_OK;
  });
}

HRESULT connect(QorDynamicPropertyData& data, IDynamicPropertyNotify2* sink)
{
  AFX_MANAGE_STATE(coreState());
  if (!sink)
    return E_POINTER;
  data.sink = sink;
  return S_OK;
}

HRESULT disconnect(QorDynamicPropertyData& data)
{
  AFX_MANAGE_STATE(coreState());
  // Cleared before it is released, so a sink that calls back finds none.
  const CComPtr<IDynamicPropertyNotify2> sink = std::move(data.sink);
  return S_OK;
}

HRESULT notifyChanged(IUnknown* property, const QorDynamicPropertyData& data)
{
  AFX_MANAGE_STATE(coreState());
  return kyComGuard([&] { return data.sink ? data.sink->OnChanged(property) : E_FAIL; });
}

HRESULT connectObject(QorDynamicPropertyData& data, IUnknown* object)
{
  AFX_MANAGE_STATE(coreState());
  data.connected = object;
  return S_OK;
}

HRESULT isConnectedTrue(const QorDynamicPropertyData& data, std::int32_t* state)
{
  AFX_MANAGE_STATE(coreState());
  if (!state)
    return E_POINTER;
  if (!data.connected)
    return E_FAIL;
  const CComPtr<IKyTcCatalogItem> item = kyComQuery<IKyTcCatalogItem>(data.connected);
  if (!item)
    return E_NOINTERFACE;
  VARIANT_BOOL answer = VARIANT_FALSE;
  VARIANT_BOOL automatic = VARIANT_FALSE;
  if (HRESULT hr = item->GetRefresh(&answer, &automatic); FAILED(hr))
    return hr;
  *state = answer != VARIANT_FALSE ? 1 : 0;
  return S_OK;
}

HRESULT choiceText(const QorPropertyChoice& choice, std::int32_t dispId, BSTR* text)
{
  AFX_MANAGE_STATE(coreState());
  if (!text)
    return E_POINTER;
  if (dispId != choice.dispId)
    return E_FAIL;
  return moduleText(choice.module, choice.secondTextId, text);
}

HRESULT choiceOrDisplayText(const QorDynamicPropertyData& data, std::int32_t dispId, BSTR* text)
{
  AFX_MANAGE_STATE(coreState());
  if (!text)
    return E_POINTER;
  const QorPropertyDisplay& display = data.display;
  if (dispId == display.dispId && display.textId && display.module)
    return moduleText(display.module, display.textId, text);
  if (dispId == data.choice.dispId)
    return moduleText(data.choice.module, data.choice.firstTextId, text);
  return E_FAIL;
}

HRESULT isUnspecified(const QorPropertyGeneral& general, VARIANT_BOOL* unspecified)
{
  AFX_MANAGE_STATE(coreState());
  if (!unspecified)
    return E_POINTER;
  *unspecified = VARIANT_FALSE;
  const KyRxClass* cls = QorDbEntity::desc();
  if (!cls)
    return E_POINTER;
  if (qorClassFlagsAsk(cls->name()) && general.unspecified)
    *unspecified = VARIANT_TRUE;
  return S_OK;
}

HRESULT isUnspecifiedFor(const QorPropertyGeneral& general, const VARIANT& object,
                         VARIANT_BOOL* unspecified)
{
  AFX_MANAGE_STATE(coreState());
  if (!unspecified)
    return E_POINTER;
  *unspecified = VARIANT_FALSE;
  if (!general.checkUnspecified)
    return S_OK;
  if (object.vt != VT_UNKNOWN)
    return E_INVALIDARG;
  const QorXObjectUnkPtr<QorDbEntity> entity(object.punkVal, KyDbOpenMode::eForRead);
  if (!entity)
    return S_OK;
  const KyRxClass* cls = entity->isA();
  if (!cls)
    return E_POINTER;
  if (qorClassFlagsAsk(cls->name()))
    *unspecified = VARIANT_TRUE;
  return S_OK;
}

HRESULT flagsValue(const QorPropertyDisplay& display, std::int32_t* flags)
{
  AFX_MANAGE_STATE(coreState());
  if (!flags)
    return E_POINTER;
  *flags = -12;
  return answerIfSet(display.value8, 0, S_FALSE, flags);
}

HRESULT fullView(const QorDynamicPropertyData& data, VARIANT_BOOL* visible, std::int32_t* value)
{
  AFX_MANAGE_STATE(coreState());
  if (!visible || !value)
    return E_POINTER;
  if (data.display.value2 == -1)
    return E_NOTIMPL;
  *value = data.display.value2;
  *visible = data.value.shortValue ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

HRESULT displayValue(const QorPropertyDisplay& display, std::int32_t* value)
{
  AFX_MANAGE_STATE(coreState());
  return answerIfSet(display.value1, 0, E_NOTIMPL, value);
}

HRESULT displayValueOrFail(const QorPropertyDisplay& display, std::int32_t* value)
{
  AFX_MANAGE_STATE(coreState());
  return answerIfSet(display.value7, 0, E_FAIL, value);
}

HRESULT icon(const QorPropertyButton& button, IUnknown** picture)
{
  AFX_MANAGE_STATE(coreState());
  if (!picture)
    return E_POINTER;
  if (!button.commonKind && !button.image)
    return E_FAIL;
  CComPtr<IPicture> made;
  if (FAILED(
          buttonPicture(button.commonKind, button.module, button.image, button.imageType, &made)))
    return E_FAIL;
  *picture = made.Detach();
  return S_OK;
}

HRESULT oneAsVariant(VARIANT* value)
{
  AFX_MANAGE_STATE(coreState());
  return valueAsVariant(1, value);
}

HRESULT oneAsVariantNotImpl(VARIANT* value)
{
  AFX_MANAGE_STATE(coreState());
  const HRESULT hr = valueAsVariant(1, value);
  return FAILED(hr) ? hr : E_NOTIMPL;
}

HRESULT zero(std::int32_t* value)
{
  AFX_MANAGE_STATE(coreState());
  if (!value)
    return E_POINTER;
  *value = 0;
  return S_OK;
}

HRESULT noOperation()
{
  AFX_MANAGE_STATE(coreState());
  return S_OK;
}

HRESULT notImplemented()
{
  AFX_MANAGE_STATE(coreState());
  return E_NOTIMPL;
}

} // namespace QorDynamicPropertyImpl
