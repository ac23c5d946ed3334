// KyPiPropertyInspector.h - the host's property-inspector control, as a
// model: it keeps the sources it lists, the colours and the two fonts it was
// given, and tells its input-event sinks of the user's input. It lists
// nothing on screen; its window is the one its holder made for it.
#pragma once
#include <array>
#include <vector>

#include "KyComDispatch.h"
#include "KyComFont.h"
#include "KyComObject.h"
#include "KyWinGdiTypes.h"
#include "KyWinUserTypes.h"

inline constexpr CLSID CLSID_KyPiPropertyInspector = {
    0x5D3C1E70, 0x7A1B, 0x4C52, {0x9E, 0x61, 0x3B, 0x20, 0xC4, 0x8D, 0x15, 0x42}};

/// What the inspector tells of the user's input.
struct IKyPiPropertyInspectorInputEventSink : IUnknown {
  static constexpr IID iid = {
      0x5D3C1E71, 0x7A1B, 0x4C52, {0x9E, 0x61, 0x3B, 0x20, 0xC4, 0x8D, 0x15, 0x42}};
  /// An input event with its parameter.
  virtual HRESULT OnInputEvent(LONG event, LPARAM parameter) = 0;
  /// A question about an input event, answered in `answer`.
  virtual HRESULT OnInputQuery(LONG event, LPARAM parameter, LPARAM* answer) = 0;
  /// An input event taken back.
  virtual HRESULT OnInputCancel(LONG event) = 0;
};

struct IKyPiPropertyInspector : IDispatch {
  static constexpr IID iid = {
      0x5D3C1E72, 0x7A1B, 0x4C52, {0x9E, 0x61, 0x3B, 0x20, 0xC4, 0x8D, 0x15, 0x42}};
  /// The objects whose properties it lists (either may be null); with
  /// `refresh` it reads them again at once.
  virtual HRESULT SetSources(IUnknown* source, IUnknown* extra, BOOL refresh) = 0;
  /// One of its colours by index (0 to 17); E_INVALIDARG for another index.
  virtual HRESULT SetColor(LONG index, COLORREF color) = 0;
  virtual HRESULT GetColor(LONG index, COLORREF* color) = 0;
  /// The font of its values and the bold font of its categories.
  virtual HRESULT putref_Font(IFontDisp* font) = 0;
  virtual HRESULT putref_BoldFont(IFontDisp* font) = 0;
};

class KyPiPropertyInspector : public IKyPiPropertyInspector,
                              public IConnectionPointContainer,
                              public KyConnectionPoint<IKyPiPropertyInspectorInputEventSink> {
public:
  using Interfaces =
      KyInterfaces<IKyPiPropertyInspector, IDispatch, IConnectionPointContainer, IConnectionPoint>;
  static constexpr int kColors = 18;

  HRESULT SetSources(IUnknown* source, IUnknown* extra, BOOL refresh) override;
  HRESULT SetColor(LONG index, COLORREF color) override;
  HRESULT GetColor(LONG index, COLORREF* color) override;
  HRESULT putref_Font(IFontDisp* font) override;
  HRESULT putref_BoldFont(IFontDisp* font) override;
  HRESULT FindConnectionPoint(REFIID iid, IConnectionPoint** point) override;
  // No late-bound members.
  HRESULT GetTypeInfoCount(UINT* count) override;
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT GetIDsOfNames(REFIID, const OLECHAR* const*, UINT, LCID, DISPID*) override
  {
    return DISP_E_UNKNOWNNAME;
  }
  HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, void*, UINT*) override
  {
    return DISP_E_MEMBERNOTFOUND;
  }

  /// The user's input: every connected sink hears it; their answers in order.
  std::vector<HRESULT> fireInputEvent(LONG event, LPARAM parameter);
  std::size_t connectedSinks() const { return sinkCount(); }
  IUnknown* source() const { return mSource; }
  IUnknown* extraSource() const { return mExtra; }
  /// How often the sources were read.
  int reads() const { return mReads; }
  /// The order colours were set in, by index.
  const std::vector<LONG>& colorOrder() const { return mColorOrder; }
  IFont* font() const { return mFont; }
  IFont* boldFont() const { return mBoldFont; }

private:
  CComPtr<IUnknown> mSource, mExtra;
  int mReads = 0;
  std::array<COLORREF, kColors> mColors{};
  std::vector<LONG> mColorOrder;
  CComPtr<IFont> mFont, mBoldFont;
};

/// Registers the control's class; done as the library loads.
HRESULT kypiRegisterPropertyInspectorClass();
