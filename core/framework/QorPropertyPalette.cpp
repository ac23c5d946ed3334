// QorPropertyPalette.cpp - command buttons and the queries of dynamic properties.
#include "QorPropertyPalette.h"

#include <string>

#include "KyWinDialog.h"
#include "QorCommonResources.h"
#include "QorResourceManager.h"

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

// String `id` of a module's texts; empty when it has none.
CComBSTR moduleText(HINSTANCE module, std::int32_t id)
{
  std::string text;
  if (!module || id <= 0 ||
      !QorResourceManager::loadString(text, kyWinResourceModuleName(module),
                                      static_cast<unsigned>(id)))
    return {};
  return CComBSTR::fromUtf8(text);
}

HRESULT buttonPicture(std::int32_t kind, HINSTANCE module, const char* image, std::int32_t type,
                      IPicture** picture)
{
  return kind ? qorCommonButtonPicture(kind, picture)
              : qorLoadResourcePicture(module, image, type, picture);
}

} // namespace

namespace QorDynamicPropertyImpl {

HRESULT propertyGuid(const QorPropertyGeneral& general, GUID* guid)
{
  if (!guid)
    return E_POINTER;
  *guid = GUID_NULL;
  guid->Data1 = static_cast<std::uint32_t>(general.dispId);
  return S_OK;
}

HRESULT valueType(const QorPropertyGeneral& general, VARTYPE* type)
{
  if (!type)
    return E_POINTER;
  *type = general.valueType;
  return general.valueType == VT_EMPTY ? E_FAIL : S_OK;
}

HRESULT isEnabled(const QorPropertyGeneral& general, std::int32_t* enabled)
{
  if (!enabled)
    return E_POINTER;
  *enabled = general.enabled ? 1 : 0;
  return S_OK;
}

HRESULT setEnabled(QorPropertyGeneral& general, std::int32_t enabled)
{
  general.enabled = enabled != 0;
  return S_OK;
}

HRESULT unspecifiedText(BSTR* text)
{
  if (!text)
    return E_POINTER;
  *text = SysAllocString(u"--");
  return *text ? S_OK : E_OUTOFMEMORY;
}

HRESULT setUnspecified(QorPropertyGeneral& general, VARIANT_BOOL unspecified)
{
  general.unspecified = unspecified != 0;
  return S_OK;
}

HRESULT choiceValueB(const QorPropertyChoice& choice, std::int32_t dispId, std::int32_t* value)
{
  if (!value)
    return E_POINTER;
  if (dispId != choice.dispId || choice.valueB == -1)
    return E_NOTIMPL;
  *value = choice.valueB;
  return S_OK;
}

HRESULT choiceValueA(const QorPropertyChoice& choice, std::int32_t dispId, std::int32_t* value)
{
  if (!value)
    return E_POINTER;
  *value = -12;
  if (dispId != choice.dispId || choice.valueA == -1)
    return S_FALSE;
  *value = choice.valueA;
  return S_OK;
}

HRESULT valueAsVariant(std::int32_t n, VARIANT* value)
{
  if (!value)
    return E_POINTER;
  return CComVariant(n).Detach(value);
}

HRESULT valueAsText(std::int32_t n, BSTR* text)
{
  if (!text)
    return E_POINTER;
  *text = kyBstrFromUtf8(std::to_string(n));
  return *text ? S_OK : E_OUTOFMEMORY;
}

HRESULT buttons(const QorPropertyButton& button, std::int32_t dispId, VARIANT* out)
{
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
      caption = moduleText(button.module, button.captionId);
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

HRESULT notifyChanged(IPropertyNotifySink* sink, DISPID dispId)
{
  return kyComGuard([&] { return sink ? sink->OnChanged(dispId) : E_FAIL; });
}

} // namespace QorDynamicPropertyImpl
