// QorUiPropPalSetEvents.h - sinks of the property palette's events for
// plug-ins: each event goes to an operation of the sink, and a sink with
// extended data hands its own object to the palette while it is shown.
#pragma once
#include "KyPpPaletteExtension.h"
#include "KyPpPaletteSet.h"

class KyApDocument;

/// Hears the palette set's events and hands each to an operation of its
/// own (each E_NOTIMPL here, for derived classes to fill). Made as a
/// CComObject; the owner calls `connect` and, before letting it go,
/// `disconnect`. Nothing thrown by an operation leaves the event.
class QorUiPropPalSetEvents : public IKyPpPaletteSetEvents {
public:
  using Interfaces = KyInterfaces<IKyPpPaletteSetEvents>;
  virtual ~QorUiPropPalSetEvents();

  /// Connects to the palette set and at once tells itself whether the
  /// palette is shown. The first failing result; E_NOINTERFACE when the
  /// palette set has no connection points.
  virtual HRESULT connect();
  /// Ends the connection; S_FALSE when there was none.
  virtual HRESULT disconnect();
  /// Reads the palette's visibility and tells itself (onShown or onHidden).
  /// A hidden palette that may be about to open ("OPMSTATE" 3, or not
  /// readable) is read again before the next content change.
  HRESULT updateState(IKyPpPaletteSet* paletteSet);

  HRESULT OnPaletteActivated(VARIANT index) final;
  HRESULT OnPaletteRemoved(VARIANT palette) final;
  HRESULT OnPaletteAdded(VARIANT palette) final;
  HRESULT OnDockingChanged(VARIANT side) final;
  HRESULT OnContentChanged(VARIANT document, VARIANT count) final;
  HRESULT OnShowHide(VARIANT_BOOL visible) final;

protected:
  virtual HRESULT onPaletteActivated(const VARIANT& index);
  virtual HRESULT onPaletteRemoved(const VARIANT& palette);
  virtual HRESULT onPaletteAdded(const VARIANT& palette);
  virtual HRESULT onDockingChanged(const VARIANT& side);
  virtual HRESULT onContentChanged(const VARIANT& document, const VARIANT& count);
  virtual HRESULT onShown();
  virtual HRESULT onHidden();

private:
  CComPtr<IConnectionPoint> mPoint;
  DWORD mCookie = 0;
  bool mStateRecheck = false;
};

/// While the palette is shown, gives the palette's extension the derived
/// class's data object (made by `createExtendedData`), first and enabled, and
/// asks for it anew (`refreshExtendedData`) when another drawing became
/// current. Lets the data go when the palette drops it and when destroyed.
class QorUiPropPalSetEventsExtendedData : public QorUiPropPalSetEvents {
public:
  ~QorUiPropPalSetEventsExtendedData() override;
  /// Asks the extension to read the data anew and show it.
  HRESULT updateExtension();

protected:
  HRESULT onPaletteRemoved(const VARIANT& palette) override;
  HRESULT onContentChanged(const VARIANT& document, const VARIANT& count) override;
  HRESULT onShown() override;
  HRESULT onHidden() override;
  virtual HRESULT refreshExtendedData();
  virtual HRESULT createExtendedData(IUnknown** data);
  IUnknown* extendedData() const { return mExtendedData; }

private:
  void detach();
  CComPtr<IUnknown> mExtendedData;
  CComPtr<IKyPpPaletteExtension> mExtension;
  KyApDocument* mDocument = nullptr;
};
