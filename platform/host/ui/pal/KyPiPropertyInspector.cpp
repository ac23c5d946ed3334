// KyPiPropertyInspector.cpp - the property-inspector control's model.
#include "KyPiPropertyInspector.h"

#include "KyComRegistry.h"

// Keeps what a property inspector is given (sources, colours, fonts) and passes input events to
// its connected sinks. The class is registered by a static initialiser at load, and each request
// for it creates a new object.
HRESULT KyPiPropertyInspector::SetSources(IUnknown* source, IUnknown* extra, BOOL refresh)
{
  mSource = source;
  mExtra = extra;
  // The new sources are kept either way; refresh only adds to the count of reads.
  if (refresh)
    ++mReads;
  return S_OK;
}

HRESULT KyPiPropertyInspector::SetColor(LONG index, COLORREF color)
{
  if (index < 0 || index >= kColors)
    return E_INVALIDARG;
  mColors[static_cast<std::size_t>(index)] = color;
  // Only accepted indices are logged, and repeats stay: setting 3, 5, 3 records all three.
  mColorOrder.push_back(index);
  return S_OK;
}

HRESULT KyPiPropertyInspector::GetColor(LONG index, COLORREF* color)
{
  if (!color)
    return E_POINTER;
  if (index < 0 || index >= kColors)
    return E_INVALIDARG;
  *color = mColors[static_cast<std::size_t>(index)];
  return S_OK;
}

namespace {

HRESULT keepFont(IFontDisp* font, CComPtr<IFont>& kept)
{
  if (!font)
    return E_POINTER;
  CComPtr<IFont> typed = kyComQuery<IFont>(font);
  if (!typed)
    return E_NOINTERFACE;
  // Reached only with a usable font, so a null or unsuitable one leaves the earlier font in place.
  kept = std::move(typed);
  return S_OK;
}

} // namespace

HRESULT KyPiPropertyInspector::putref_Font(IFontDisp* font)
{
  return keepFont(font, mFont);
}

HRESULT KyPiPropertyInspector::putref_BoldFont(IFontDisp* font)
{
  return keepFont(font, mBoldFont);
}

HRESULT KyPiPropertyInspector::FindConnectionPoint(REFIID iid, IConnectionPoint** point)
{
  return findConnectionPoint(iid, point);
}

HRESULT KyPiPropertyInspector::GetTypeInfoCount(UINT* count)
{
  if (!count)
    return E_POINTER;
  *count = 0;
  return S_OK;
}

std::vector<HRESULT> KyPiPropertyInspector::fireInputEvent(LONG event, LPARAM parameter)
{
  std::vector<HRESULT> answers;
  fire([&](IKyPiPropertyInspectorInputEventSink* sink) {
    // A failing answer is recorded like any other, so the caller has to look through the results
    // itself.
    answers.push_back(sink->OnInputEvent(event, parameter));
  });
  return answers;
}

HRESULT kypiRegisterPropertyInspectorClass()
{
  return kyComRegisterClass(CLSID_KyPiPropertyInspector, "", [](REFIID iid, void** object) {
    return CComObject<KyPiPropertyInspector>::create()->QueryInterface(iid, object);
  });
}

namespace {
// The host's controls are registered from the start, as its setup registers them.
const HRESULT inspectorRegistered = kypiRegisterPropertyInspectorClass();
} // namespace
