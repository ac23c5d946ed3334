// QorUiPropPalSetEvents.cpp - the palette-set event sinks.
#include "QorUiPropPalSetEvents.h"

#include "KyApDocManager.h"
#include "KyComRegistry.h"
#include "QorEdVars.h"

namespace {

/// "OPMSTATE" while the palette is on its way to open.
constexpr int kPaletteSinkOpening = 3;

// Creates the host object in-process and reports the outcome through `hr`; on failure the returned
// pointer is empty, so callers test one or the other.
template <class Interface> CComPtr<Interface> paletteSinkHostObject(REFCLSID clsid, HRESULT& hr)
{
  CComPtr<Interface> object;
  hr = CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, kyIidOf<Interface>,
                        reinterpret_cast<void**>(&object));
  return object;
}

// The pointer is borrowed from the variant without a reference of its own, so it is good just as
// long as the variant. Other variant types, by-reference ones included, give null.
IUnknown* paletteSinkUnknownOf(const VARIANT& value)
{
  if (value.vt == VT_UNKNOWN)
    return value.punkVal;
  if (value.vt == VT_DISPATCH)
    return value.pdispVal;
  return nullptr;
}

KyApDocument* paletteSinkDocument()
{
  KyApDocManager* manager = kyDocManagerPtr();
  return manager ? manager->curDocument() : nullptr;
}

} // namespace

QorUiPropPalSetEvents::~QorUiPropPalSetEvents() = default;

HRESULT QorUiPropPalSetEvents::connect()
{
  HRESULT hr = S_OK;
  CComPtr<IKyPpPaletteSet> set = paletteSinkHostObject<IKyPpPaletteSet>(CLSID_KyPpPaletteSet, hr);
  if (FAILED(hr))
    return hr;
  CComPtr<IConnectionPointContainer> container = kyComQuery<IConnectionPointContainer>(set);
  if (!container)
    return E_NOINTERFACE;
  CComPtr<IConnectionPoint> point;
  if (FAILED(hr = container->FindConnectionPoint(kyIidOf<IKyPpPaletteSetEvents>, &point)) ||
      FAILED(hr = point->Advise(this, &mCookie)))
    return hr;
  // Kept after `Advise` succeeded, so a failed connection leaves `disconnect` nothing to end. It
  // is also kept before the state is read: if `updateState` fails, the sink is still connected and
  // must be disconnected.
  mPoint = point;
  return updateState(set);
}

HRESULT QorUiPropPalSetEvents::disconnect()
{
  if (!mPoint)
    return S_FALSE;
  // The connection holds this sink: let the point go first, then unadvise.
  CComPtr<IConnectionPoint> point = std::exchange(mPoint, {});
  // Both members are cleared before the call, so a second `disconnect`, even one made during
  // `Unadvise`, finds no point and answers S_FALSE.
  return point->Unadvise(std::exchange(mCookie, 0));
}

HRESULT QorUiPropPalSetEvents::updateState(IKyPpPaletteSet* paletteSet)
{
  if (!paletteSet)
    return E_POINTER;
  VARIANT_BOOL visible = VARIANT_FALSE;
  if (HRESULT hr = paletteSet->get_Visible(&visible); FAILED(hr))
    return hr;
  int opmState = 0;
  // A hidden palette is read again later if "OPMSTATE" is 3 or can't be read; a visible one clears
  // the flag. It is set before the sink is told, so that what the sink does sees the new state.
  mStateRecheck = visible == VARIANT_FALSE &&
                  (qorGetSysVarInt("OPMSTATE", &opmState) != 0 || opmState == kPaletteSinkOpening);
  // What the sink makes of it is its own business, not the state's.
  OnShowHide(visible);
  return S_OK;
}

HRESULT QorUiPropPalSetEvents::OnPaletteActivated(VARIANT index)
{
  return kyComGuard([&] { return onPaletteActivated(index); });
}

HRESULT QorUiPropPalSetEvents::OnPaletteRemoved(VARIANT palette)
{
  return kyComGuard([&] { return onPaletteRemoved(palette); });
}

HRESULT QorUiPropPalSetEvents::OnPaletteAdded(VARIANT palette)
{
  return kyComGuard([&] { return onPaletteAdded(palette); });
}

HRESULT QorUiPropPalSetEvents::OnDockingChanged(VARIANT side)
{
  return kyComGuard([&] { return onDockingChanged(side); });
}

HRESULT QorUiPropPalSetEvents::OnContentChanged(VARIANT document, VARIANT count)
{
  return kyComGuard([&] {
    // The recheck comes before the content operation, so a palette that has opened meanwhile gets
    // `onShown` first. While the palette stays hidden and opening, or its object can't be created,
    // the flag stays set and the next content change tries again.
    if (mStateRecheck) {
      HRESULT hr = S_OK;
      if (CComPtr<IKyPpPaletteSet> set =
              paletteSinkHostObject<IKyPpPaletteSet>(CLSID_KyPpPaletteSet, hr))
        updateState(set);
    }
    return onContentChanged(document, count);
  });
}

HRESULT QorUiPropPalSetEvents::OnShowHide(VARIANT_BOOL visible)
{
  return kyComGuard([&] { return visible == VARIANT_TRUE ? onShown() : onHidden(); });
}

HRESULT QorUiPropPalSetEvents::onPaletteActivated(const VARIANT&)
{
  return E_NOTIMPL;
}

HRESULT QorUiPropPalSetEvents::onPaletteRemoved(const VARIANT&)
{
  return E_NOTIMPL;
}

HRESULT QorUiPropPalSetEvents::onPaletteAdded(const VARIANT&)
{
  return E_NOTIMPL;
}

HRESULT QorUiPropPalSetEvents::onDockingChanged(const VARIANT&)
{
  return E_NOTIMPL;
}

HRESULT QorUiPropPalSetEvents::onContentChanged(const VARIANT&, const VARIANT&)
{
  return E_NOTIMPL;
}

HRESULT QorUiPropPalSetEvents::onShown()
{
  return E_NOTIMPL;
}

HRESULT QorUiPropPalSetEvents::onHidden()
{
  return E_NOTIMPL;
}

QorUiPropPalSetEventsExtendedData::~QorUiPropPalSetEventsExtendedData()
{
  detach();
}

// S_FALSE says there is no extension to refresh, which is no failure.
HRESULT QorUiPropPalSetEventsExtendedData::updateExtension()
{
  return mExtension ? mExtension->Refresh(VARIANT_TRUE) : S_FALSE;
}

HRESULT QorUiPropPalSetEventsExtendedData::onPaletteRemoved(const VARIANT& palette)
{
  VARIANT_BOOL owns = VARIANT_FALSE;
  // The palette may drop pages of other plug-ins too, so the data goes just when the extension
  // says the removed one is its own.
  if (mExtension && SUCCEEDED(mExtension->IsOwnerOf(paletteSinkUnknownOf(palette), &owns)) &&
      owns != VARIANT_FALSE)
    detach();
  return S_OK;
}

HRESULT QorUiPropPalSetEventsExtendedData::onContentChanged(const VARIANT&, const VARIANT&)
{
  KyApDocument* document = paletteSinkDocument();
  // Before the first show, and after a detach, there is no data, so a change of drawing is not
  // recorded here; `onShown` notes the document when it makes the data.
  if (document != mDocument && mExtendedData) {
    // Remembered first: the refresh tells the palette, which tells this sink again.
    mDocument = document;
    refreshExtendedData();
  }
  return S_OK;
}

HRESULT QorUiPropPalSetEventsExtendedData::onShown()
{
  // Data and extension are made once and kept, so a later show hands over the same object. If the
  // extension can't be created, the data made here stays for the next try.
  if (!mExtendedData) {
    CComPtr<IUnknown> data;
    if (HRESULT hr = createExtendedData(&data); FAILED(hr) || !data)
      return FAILED(hr) ? hr : E_FAIL;
    mExtendedData = data;
    mDocument = paletteSinkDocument();
  }
  if (!mExtension) {
    HRESULT hr = S_OK;
    mExtension = paletteSinkHostObject<IKyPpPaletteExtension>(CLSID_KyPpPaletteExtension, hr);
    if (FAILED(hr))
      return hr;
  }
  // Data, first place and enabling go in this order, and the first failure stops the rest, so the
  // extension is not enabled without its data.
  HRESULT hr = mExtension->SetExtendedData(mExtendedData);
  if (SUCCEEDED(hr))
    hr = mExtension->put_First(VARIANT_TRUE);
  if (SUCCEEDED(hr))
    hr = mExtension->put_Enabled(VARIANT_TRUE);
  return hr;
}

HRESULT QorUiPropPalSetEventsExtendedData::onHidden()
{
  return E_NOTIMPL;
}

HRESULT QorUiPropPalSetEventsExtendedData::refreshExtendedData()
{
  return E_NOTIMPL;
}

HRESULT QorUiPropPalSetEventsExtendedData::createExtendedData(IUnknown**)
{
  return E_NOTIMPL;
}

void QorUiPropPalSetEventsExtendedData::detach()
{
  // The extension is told to drop the data while both references are still held. With both empty
  // afterwards, a second call does nothing and the next `onShown` starts anew.
  if (mExtension)
    mExtension->RemoveExtendedData();
  mExtension.Release();
  mExtendedData.Release();
}
