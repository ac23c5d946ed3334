// KyPpPaletteSet.h - the host's property palette as a palette set: one COM
// object (made by its class id) with visibility, docking state and its
// palettes, telling connected sinks when it is shown, hidden or changed.
#pragma once
#include <cstddef>

#include "KyComDispatch.h"
#include "KyWinTypes.h"

inline constexpr CLSID CLSID_KyPpPaletteSet = {
    0x2FAA8BEA, 0xAB1B, 0x479A, {0x97, 0xB2, 0x6E, 0x7A, 0xAB, 0x38, 0x75, 0x0E}};

/// Where the palette set sits: docked at a side of the main frame, or floating.
enum KyPpDockSide : int {
  kKyPpFloating = -1,
  kKyPpDockLeft = 0,
  kKyPpDockRight = 1,
};

/// The content of one palette of the set.
struct IKyPpPalette : IUnknown {
  static constexpr IID iid = {
      0x7BA4C47F, 0x4488, 0x4B78, {0xA9, 0xF1, 0x42, 0xF6, 0x40, 0xF3, 0x6D, 0x4E}};
  /// Reads what it shows anew; the arguments say how much (the host's own).
  virtual HRESULT Refresh(std::int32_t reason, std::int32_t scope, std::int32_t force) = 0;
};

struct IKyPpPaletteSet : IUnknown {
  static constexpr IID iid = {
      0x0CC0CED7, 0x7D69, 0x490B, {0xA8, 0x4B, 0xA7, 0x50, 0x06, 0x74, 0xA2, 0x9C}};
  virtual HRESULT get_Visible(VARIANT_BOOL* visible) = 0;
  virtual HRESULT put_Visible(VARIANT_BOOL visible) = 0;
  /// The dock side (kKyPpFloating when floating) and the docked rectangle.
  virtual HRESULT GetDockingState(std::int32_t* side, RECT* rect) = 0;
  /// Docks at `side` within `rect`, or floats at `rect` (kKyPpFloating).
  virtual HRESULT SetDockingState(std::int32_t side, RECT rect) = 0;
  virtual HRESULT GetFloatingRect(RECT* rect) = 0;
  virtual HRESULT get_ActivePaletteIndex(std::int32_t* index) = 0;
  /// DISP_E_BADINDEX for an index past the last palette.
  virtual HRESULT GetPalette(std::int32_t index, IKyPpPalette** palette) = 0;
};

/// The events of the palette set, in the host's order.
struct IKyPpPaletteSetEvents : IUnknown {
  static constexpr IID iid = {
      0xC3F530AF, 0xE211, 0x49FA, {0x9E, 0x02, 0x28, 0x29, 0x0E, 0x41, 0x41, 0xF6}};
  virtual HRESULT OnPaletteActivated(VARIANT index) = 0;
  /// A palette is removed; the argument is its content object.
  virtual HRESULT OnPaletteRemoved(VARIANT palette) = 0;
  virtual HRESULT OnPaletteAdded(VARIANT palette) = 0;
  virtual HRESULT OnDockingChanged(VARIANT side) = 0;
  /// What the palette shows changed: the objects listed (count) or a value set.
  virtual HRESULT OnContentChanged(VARIANT document, VARIANT count) = 0;
  virtual HRESULT OnShowHide(VARIANT_BOOL visible) = 0;
};

/// The host's palette set; `kyppPaletteSet` hands out the one object.
class KyPpPaletteSet : public IKyPpPaletteSet,
                       public IConnectionPointContainer,
                       public KyConnectionPoint<IKyPpPaletteSetEvents> {
public:
  using Interfaces = KyInterfaces<IKyPpPaletteSet, IConnectionPointContainer, IConnectionPoint>;
  KyPpPaletteSet();
  HRESULT get_Visible(VARIANT_BOOL* visible) override;
  /// Shows or hides; the sinks hear it only when the visibility changes.
  HRESULT put_Visible(VARIANT_BOOL visible) override;
  HRESULT GetDockingState(std::int32_t* side, RECT* rect) override;
  /// E_INVALIDARG for an unknown side or an empty rectangle.
  HRESULT SetDockingState(std::int32_t side, RECT rect) override;
  HRESULT GetFloatingRect(RECT* rect) override;
  HRESULT get_ActivePaletteIndex(std::int32_t* index) override;
  HRESULT GetPalette(std::int32_t index, IKyPpPalette** palette) override;
  HRESULT FindConnectionPoint(REFIID iid, IConnectionPoint** point) override;

  /// Tells the sinks that what the palette shows changed.
  void contentChanged(std::int32_t count);
  /// The sinks connected now.
  std::size_t connectedSinks() const { return sinkCount(); }

private:
  bool mVisible = false;
  std::int32_t mDockSide = kKyPpDockLeft;
  RECT mDockRect{0, 0, 300, 600};
  RECT mFloatingRect{100, 100, 400, 700};
  CComPtr<IKyPpPalette> mProperties;
};

/// The one palette set of the host, made at first use.
CComObject<KyPpPaletteSet>& kyppPaletteSet();
/// Registers the palette set's class, so that CoCreateInstance makes it.
HRESULT kyppRegisterPaletteSetClass();
