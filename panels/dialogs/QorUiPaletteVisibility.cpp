// QorUiPaletteVisibility.cpp - the property palette shown, hidden, refreshed
// and shown for an operation, through the host's palette-set object.
#include "QorUiPaletteVisibility.h"

#include <memory>

#include "KyComRegistry.h"
#include "KyPpPaletteExtension.h"
#include "KyPpPaletteSet.h"
#include "KyUiHostWindows.h"
#include "KyWinUser.h"
#include "QorEdVars.h"

namespace {

CComPtr<IKyPpPaletteSet> paletteSet()
{
  CComPtr<IKyPpPaletteSet> set;
  CoCreateInstance(CLSID_KyPpPaletteSet, nullptr, CLSCTX_INPROC_SERVER, IKyPpPaletteSet::iid,
                   reinterpret_cast<void**>(&set));
  return set;
}

CComPtr<IKyPpPaletteExtension> paletteExtension()
{
  CComPtr<IKyPpPaletteExtension> extension;
  CoCreateInstance(CLSID_KyPpPaletteExtension, nullptr, CLSCTX_INPROC_SERVER,
                   IKyPpPaletteExtension::iid, reinterpret_cast<void**>(&extension));
  return extension;
}

using PaletteSwitchGet = HRESULT (IKyPpPaletteExtension::*)(VARIANT_BOOL*);
using PaletteSwitchPut = HRESULT (IKyPpPaletteExtension::*)(VARIANT_BOOL);

/// Sets one switch of the extension, only when it is not as wanted already.
void setExtensionSwitch(PaletteSwitchGet get, PaletteSwitchPut put, bool on)
{
  CComPtr<IKyPpPaletteExtension> extension = paletteExtension();
  if (!extension)
    return;
  const VARIANT_BOOL wanted = on ? VARIANT_TRUE : VARIANT_FALSE;
  VARIANT_BOOL now = VARIANT_FALSE;
  if (FAILED((extension->*get)(&now)) || now != wanted)
    (extension->*put)(wanted);
}

/// A docked palette beside a maximised drawing would cover it: it opens
/// floating at its floating place instead.
void floatBesideMaximisedDrawing(IKyPpPaletteSet& set, std::int32_t side)
{
  if (side == kKyPpFloating)
    return;
  CFrameWnd* frame = kyedGetKymoFrame();
  RECT floating{};
  if (frame && IsZoomed(frame->GetSafeHwnd()) && SUCCEEDED(set.GetFloatingRect(&floating)))
    set.SetDockingState(kKyPpFloating, floating);
}

/// The palette's visibility; false in `known` when it can't be read.
bool isVisible(IKyPpPaletteSet& set, bool& known)
{
  VARIANT_BOOL visible = VARIANT_FALSE;
  known = SUCCEEDED(set.get_Visible(&visible));
  return visible != VARIANT_FALSE;
}

/// Shows a hidden palette, its docking state kept in the record. The
/// status: 0 visible at the end (`alreadyVisible` for one visible before),
/// -1 when the visibility can't be read or the show fails.
void showInto(IKyPpPaletteSet& set, QorPaletteState& state, int alreadyVisible)
{
  bool known = false;
  if (isVisible(set, known)) {
    state.status = alreadyVisible;
    return;
  }
  if (!known)
    return;
  RECT rect{};
  if (SUCCEEDED(set.GetDockingState(&state.dockSide, &rect))) {
    state.left = rect.left;
    state.top = rect.top;
    state.right = rect.right;
    state.bottom = rect.bottom;
    floatBesideMaximisedDrawing(set, state.dockSide);
  }
  if (SUCCEEDED(set.put_Visible(VARIANT_TRUE)))
    state.status = 0;
}

} // namespace

QorPaletteState qorShowPropertyPalette()
{
  QorPaletteState state;
  CComPtr<IKyPpPaletteSet> set = paletteSet();
  if (!set) {
    state.status = 1;
    return state;
  }
  showInto(*set, state, 0);
  return state;
}

int qorHidePropertyPalette()
{
  int opmState = 0;
  if (qorGetSysVarInt("OPMSTATE", &opmState) != 0)
    return -1;
  if (opmState == 0)
    return 0;
  CComPtr<IKyPpPaletteSet> set = paletteSet();
  return set && SUCCEEDED(set->put_Visible(VARIANT_FALSE)) ? 1 : -1;
}

HRESULT qorRefreshPropertyPalette()
{
  CComPtr<IKyPpPaletteSet> set = paletteSet();
  if (!set)
    return E_FAIL;
  bool known = false;
  if (!isVisible(*set, known))
    return known ? S_OK : E_FAIL;
  std::int32_t index = 0;
  CComPtr<IKyPpPalette> palette;
  HRESULT hr = set->get_ActivePaletteIndex(&index);
  if (SUCCEEDED(hr))
    hr = set->GetPalette(index, &palette);
  return SUCCEEDED(hr) ? palette->Refresh(0, 0, 1) : hr;
}

void qorSetPaletteExtensionSwitchA(bool on)
{
  setExtensionSwitch(&IKyPpPaletteExtension::get_Listed, &IKyPpPaletteExtension::put_Listed, on);
}

void qorSetPaletteExtensionSwitchB(bool on)
{
  setExtensionSwitch(&IKyPpPaletteExtension::get_First, &IKyPpPaletteExtension::put_First, on);
}

QorPaletteState* qorBeginTemporaryPalette()
{
  qorSetPaletteExtensionSwitchA(false);
  auto state = std::make_unique<QorPaletteState>();
  if (CComPtr<IKyPpPaletteSet> set = paletteSet())
    showInto(*set, *state, 1);
  return state.release();
}

void qorEndTemporaryPalette(QorPaletteState*& state)
{
  qorSetPaletteExtensionSwitchA(true);
  const std::unique_ptr<QorPaletteState> record(std::exchange(state, nullptr));
  if (!record || record->status != 0)
    return;
  CComPtr<IKyPpPaletteSet> set = paletteSet();
  bool known = false;
  if (!set || !isVisible(*set, known) || FAILED(set->put_Visible(VARIANT_FALSE)) ||
      record->dockSide == -1)
    return;
  // Shown undocked for the operation: it goes back to the side it was docked at.
  std::int32_t side = -1;
  RECT rect{};
  if (SUCCEEDED(set->GetDockingState(&side, &rect)) && side == -1)
    set->SetDockingState(record->dockSide,
                         RECT{record->left, record->top, record->right, record->bottom});
}
