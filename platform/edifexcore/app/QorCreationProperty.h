// QorCreationProperty.h - a value that a create prompt's settings object
// keeps beside its automation properties, shown on the palette for the
// objects of an element class: each command's settings object has its own.
#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "KyComVariant.h"
#include "KyPiDynamicProperty.h"
#include "KyPpPropertyPalette.h"
#include "KyRxClass.h"
#include "QorEdifexCommonResources.h"

/// `Settings` keeps the values (`creationValue` (id) and `setCreationValue`
/// (id, double) answering an HRESULT); `settingsOf` finds it behind the
/// object the palette hands over, null for another object. The property's
/// GUID is `family` with the DISPID as its first part.
template <class Settings, Settings* (*settingsOf)(IUnknown*)>
class QorCreationProperty : public IDynamicProperty2 {
public:
  using Interfaces = KyInterfaces<IDynamicProperty2>;
  QorCreationProperty(DISPID id, const char* name, const char* category, VARTYPE type,
                      const GUID& family)
      : mId(id), mName(name), mCategory(category), mType(type), mFamily(family)
  {
  }
  virtual ~QorCreationProperty() = default;

  HRESULT GetGUID(GUID* id) override
  {
    if (!id)
      return E_POINTER;
    *id = mFamily;
    id->Data1 = static_cast<std::uint32_t>(mId);
    return S_OK;
  }
  HRESULT GetDisplayName(BSTR* name) override { return text(mName, name); }
  HRESULT GetCategoryName(BSTR* name) override { return text(mCategory, name); }
  HRESULT IsPropertyEnabled(IUnknown* object, std::int32_t* enabled) override
  {
    if (!enabled)
      return E_POINTER;
    *enabled = settingsOf(object) ? 1 : 0;
    return S_OK;
  }
  HRESULT IsPropertyReadOnly(std::int32_t* readOnly) override
  {
    if (!readOnly)
      return E_POINTER;
    *readOnly = 0;
    return S_OK;
  }
  HRESULT GetDescription(BSTR* description) override { return text(mName, description); }
  HRESULT GetCurrentValueType(VARTYPE* type) override
  {
    if (!type)
      return E_POINTER;
    *type = mType;
    return S_OK;
  }
  HRESULT GetCurrentValueData(IUnknown* object, VARIANT* value) override
  {
    const Settings* settings = settingsOf(object);
    if (!value)
      return E_POINTER;
    if (!settings)
      return E_INVALIDARG;
    const double held = settings->creationValue(mId);
    if (mType == VT_BOOL)
      return CComVariant(held != 0.0).Detach(value);
    return mType == VT_I4 ? CComVariant(std::int32_t(held)).Detach(value)
                          : CComVariant(held).Detach(value);
  }
  HRESULT SetCurrentValueData(IUnknown* object, const VARIANT value) override
  {
    Settings* settings = settingsOf(object);
    CComVariant number;
    if (!settings)
      return E_INVALIDARG;
    if (FAILED(VariantChangeType(&number, &value, 0, VT_R8)))
      return DISP_E_TYPEMISMATCH;
    // A flag is kept as 0 or 1, whatever true was written as.
    const double held = mType == VT_BOOL ? (number.dblVal != 0.0 ? 1.0 : 0.0) : number.dblVal;
    const HRESULT hr = settings->setCreationValue(mId, held);
    if (SUCCEEDED(hr) && mSink)
      mSink->OnChanged(static_cast<IDynamicProperty2*>(this));
    return hr;
  }
  HRESULT Connect(IDynamicPropertyNotify2* sink) override
  {
    mSink = sink;
    return S_OK;
  }
  HRESULT Disconnect() override
  {
    mSink.Release();
    return S_OK;
  }

protected:
  DISPID id() const { return mId; }
  static HRESULT text(const char* utf8, BSTR* out)
  {
    if (!out)
      return E_POINTER;
    *out = CComBSTR::fromUtf8(utf8).Detach();
    return S_OK;
  }

private:
  DISPID mId;
  const char* mName;
  const char* mCategory;
  VARTYPE mType;
  GUID mFamily;
  CComPtr<IDynamicPropertyNotify2> mSink;
};

/// The creation properties of one element class: on the palette of its
/// objects and behind the common-resources handlers of its name, one
/// handler a property for the process, so that the palette lists the ones
/// the create prompts ask.
class QorCreationPropertySet {
public:
  void add(const KyRxClass* cls, DISPID id, CComPtr<IDynamicProperty2> property)
  {
    kyppPropertyManager(cls)->AddProperty(property);
    qorRegisterPropertyHandler(cls->name(), id, [property](IUnknown** handler) {
      return property.p->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(handler));
    });
    mProperties.push_back(std::move(property));
  }
  /// Takes every handler of the class and the properties added away.
  void removeAll(const KyRxClass* cls)
  {
    qorUnregisterPropertyHandlers(cls->name());
    const CComPtr<IKyPpPropertyManager> palette = kyppPropertyManager(cls);
    for (const CComPtr<IDynamicProperty2>& property : mProperties)
      palette->RemoveProperty(property);
    mProperties.clear();
  }

private:
  std::vector<CComPtr<IDynamicProperty2>> mProperties;
};
