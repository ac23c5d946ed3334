// KyPpPaletteExtension.cpp - the one extension object of the host's palette.
#include "KyPpPaletteExtension.h"

#include "KyComRegistry.h"
#include "KyPpPaletteSet.h"
#include "KyPpPropertyPalette.h"

namespace {

VARIANT_BOOL extensionVariantBool(bool on)
{
  return on ? VARIANT_TRUE : VARIANT_FALSE;
}

// COM promises one IUnknown pointer per object, whatever interface it is asked through, so two
// pointers belong to the same object when their results here are equal.
IUnknown* extensionIdentityOf(IUnknown* object)
{
  CComPtr<IUnknown> unknown = kyComQuery<IUnknown>(object);
  return unknown.p; // the object still holds it: only compared
}

class KyPpPaletteExtensionObject : public IKyPpPaletteExtension {
public:
  using Interfaces = KyInterfaces<IKyPpPaletteExtension>;
  HRESULT SetExtendedData(IUnknown* data) override
  {
    if (!data)
      return E_POINTER;
    // Storing tells no sink; a module that wants the new data shown at once follows with Refresh
    // and a true force.
    mData = data;
    return S_OK;
  }
  HRESULT RemoveExtendedData() override
  {
    if (!mData)
      return S_FALSE;
    mData.Release();
    return S_OK;
  }
  HRESULT put_Listed(VARIANT_BOOL listed) override { return put(mListed, listed); }
  HRESULT get_Listed(VARIANT_BOOL* listed) override { return get(mListed, listed); }
  HRESULT put_First(VARIANT_BOOL first) override { return put(mFirst, first); }
  HRESULT get_First(VARIANT_BOOL* first) override { return get(mFirst, first); }
  HRESULT put_Enabled(VARIANT_BOOL enabled) override { return put(mEnabled, enabled); }
  HRESULT Refresh(VARIANT_BOOL force) override
  {
    // Nothing is cached between listings: kyppRows asks the held object for its values on every
    // call, so an unforced refresh has nothing to do.
    if (force != VARIANT_FALSE)
      kyppPaletteSet().contentChanged(kyppListedCount());
    return S_OK;
  }
  HRESULT IsOwnerOf(IUnknown* object, VARIANT_BOOL* owns) override
  {
    if (!owns)
      return E_POINTER;
    *owns = extensionVariantBool(object && mData &&
                                 extensionIdentityOf(object) == extensionIdentityOf(mData));
    return S_OK;
  }
  KyPpListedData listed() const
  {
    // Switching the listing off hands out null but keeps mData, so put_Listed can bring the same
    // object back without another SetExtendedData.
    return {mListed ? mData : CComPtr<IUnknown>(), mFirst, mEnabled};
  }

private:
  static HRESULT put(bool& field, VARIANT_BOOL on)
  {
    // A nonzero value counts as true, so 1 is stored as true and read back as VARIANT_TRUE, which
    // is -1.
    field = on != VARIANT_FALSE;
    return S_OK;
  }
  static HRESULT get(bool field, VARIANT_BOOL* out)
  {
    if (!out)
      return E_POINTER;
    *out = extensionVariantBool(field);
    return S_OK;
  }
  CComPtr<IUnknown> mData;
  bool mListed = true;
  bool mFirst = false;
  bool mEnabled = false;
};

CComObject<KyPpPaletteExtensionObject>& paletteExtensionObject()
{
  // Lives as long as the host, as the palette set does.
  static CComObject<KyPpPaletteExtensionObject>* one =
      CComObject<KyPpPaletteExtensionObject>::create().Detach();
  return *one;
}

} // namespace

KyPpListedData kyppListedExtendedData()
{
  return paletteExtensionObject().listed();
}

HRESULT kyppRegisterPaletteExtensionClass()
{
  // Creating the class hands out a further reference to the one shared object, so what one module
  // sets is seen by the others.
  return kyComRegisterClass(CLSID_KyPpPaletteExtension, "", [](REFIID iid, void** object) {
    return paletteExtensionObject().QueryInterface(iid, object);
  });
}

namespace {
const HRESULT paletteExtensionRegistered = kyppRegisterPaletteExtensionClass();
} // namespace
