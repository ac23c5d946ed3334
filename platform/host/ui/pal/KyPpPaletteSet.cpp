// KyPpPaletteSet.cpp - the palette set: visibility, docking, the properties
// palette and the events its sinks hear.
#include "KyPpPaletteSet.h"

#include "KyComRegistry.h"
#include "KyEdSysVar.h"
#include "KyPpPropertyPalette.h"

namespace {

bool isEmpty(const RECT& rect)
{
  return rect.right <= rect.left || rect.bottom <= rect.top;
}

/// The palette that lists properties; its refresh tells the sinks.
class PropertiesPalette : public IKyPpPalette {
public:
  using Interfaces = KyInterfaces<IKyPpPalette>;
  HRESULT Refresh(std::int32_t, std::int32_t, std::int32_t) override
  {
    return kyComGuard([] {
      kyppPaletteSet().contentChanged(kyppListedCount());
      return S_OK;
    });
  }
};

} // namespace

KyPpPaletteSet::KyPpPaletteSet() : mProperties(CComObject<PropertiesPalette>::create()) {}

HRESULT KyPpPaletteSet::get_Visible(VARIANT_BOOL* visible)
{
  if (!visible)
    return E_POINTER;
  *visible = mVisible ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

HRESULT KyPpPaletteSet::put_Visible(VARIANT_BOOL visible)
{
  const bool shown = visible != VARIANT_FALSE;
  if (shown == mVisible)
    return S_OK;
  mVisible = shown;
  kyedSetPaletteState(shown ? 1 : 0);
  fire([shown](IKyPpPaletteSetEvents* sink) {
    sink->OnShowHide(shown ? VARIANT_TRUE : VARIANT_FALSE);
  });
  return S_OK;
}

HRESULT KyPpPaletteSet::GetDockingState(std::int32_t* side, RECT* rect)
{
  if (!side || !rect)
    return E_POINTER;
  *side = mDockSide;
  *rect = mDockSide == kKyPpFloating ? mFloatingRect : mDockRect;
  return S_OK;
}

HRESULT KyPpPaletteSet::SetDockingState(std::int32_t side, RECT rect)
{
  if (side < kKyPpFloating || side > kKyPpDockRight || isEmpty(rect))
    return E_INVALIDARG;
  (side == kKyPpFloating ? mFloatingRect : mDockRect) = rect;
  if (side != mDockSide) {
    mDockSide = side;
    fire([side](IKyPpPaletteSetEvents* sink) { sink->OnDockingChanged(CComVariant(side)); });
  }
  return S_OK;
}

HRESULT KyPpPaletteSet::GetFloatingRect(RECT* rect)
{
  if (!rect)
    return E_POINTER;
  *rect = mFloatingRect;
  return S_OK;
}

HRESULT KyPpPaletteSet::get_ActivePaletteIndex(std::int32_t* index)
{
  if (!index)
    return E_POINTER;
  *index = 0;
  return S_OK;
}

HRESULT KyPpPaletteSet::GetPalette(std::int32_t index, IKyPpPalette** palette)
{
  if (!palette)
    return E_POINTER;
  *palette = nullptr;
  return index == 0 ? mProperties.CopyTo(palette) : DISP_E_BADINDEX;
}

HRESULT KyPpPaletteSet::FindConnectionPoint(REFIID iid, IConnectionPoint** point)
{
  return findConnectionPoint(iid, point);
}

void KyPpPaletteSet::contentChanged(std::int32_t count)
{
  fire([count](IKyPpPaletteSetEvents* sink) {
    sink->OnContentChanged(CComVariant(std::int32_t(0)), CComVariant(count));
  });
}

CComObject<KyPpPaletteSet>& kyppPaletteSet()
{
  // Lives as long as the host: the sinks of modules still loaded at exit
  // would otherwise be released after their code went.
  static CComObject<KyPpPaletteSet>* one = CComObject<KyPpPaletteSet>::create().Detach();
  return *one;
}

HRESULT kyppRegisterPaletteSetClass()
{
  return kyComRegisterClass(CLSID_KyPpPaletteSet, "", [](REFIID iid, void** object) {
    return kyppPaletteSet().QueryInterface(iid, object);
  });
}

namespace {
// The host offers its palette set from the start, as the class registry's script does.
const HRESULT paletteSetRegistered = kyppRegisterPaletteSetClass();
} // namespace
