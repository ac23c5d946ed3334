// QorPanelsDemoPalette.cpp - the demonstration's extended data on the palette.
#include "QorPanelsDemoPalette.h"

#include <filesystem>

#include "KyApDocManager.h"
#include "QorUiPropPalSetEvents.h"

namespace {

constexpr DISPID kDemoDrawingId = 1;

std::string currentDrawingName()
{
  KyApDocument* document = kyDocManagerPtr()->curDocument();
  return document ? std::filesystem::path(document->fileName()).filename().string() : "";
}

/// The data the palette lists: the name of the drawing it was made for.
class QorDemoPaletteData : public KyDispatchImpl<IDispatch> {
public:
  using Interfaces = KyInterfaces<IDispatch>;
  QorDemoPaletteData() : mTable(IDispatch::iid)
  {
    mTable.add(kDemoDrawingId, "Drawing", INVOKE_PROPERTYGET,
               [this](const std::vector<VARIANT*>&, VARIANT* result) {
                 return CComVariant(CComBSTR::fromUtf8(drawing).view()).Detach(result);
               });
  }
  std::string drawing = currentDrawingName();

protected:
  const KyDispatchTable& dispatchTable() const override { return mTable; }

private:
  KyDispatchTable mTable;
};

class QorDemoPaletteSink : public QorUiPropPalSetEventsExtendedData {
protected:
  HRESULT createExtendedData(IUnknown** out) override
  {
    mData = CComObject<QorDemoPaletteData>::create();
    *out = mData->GetUnknown();
    (*out)->AddRef();
    return S_OK;
  }
  HRESULT refreshExtendedData() override
  {
    mData->drawing = currentDrawingName();
    return updateExtension();
  }

private:
  CComPtr<CComObject<QorDemoPaletteData>> mData;
};

CComPtr<CComObject<QorDemoPaletteSink>>& demoSink()
{
  static CComPtr<CComObject<QorDemoPaletteSink>> sink;
  return sink;
}

} // namespace

void qorDemoConnectPalette()
{
  if (demoSink())
    return;
  demoSink() = CComObject<QorDemoPaletteSink>::create();
  if (FAILED(demoSink()->connect()))
    qorDemoDisconnectPalette();
}

void qorDemoDisconnectPalette()
{
  if (CComPtr<CComObject<QorDemoPaletteSink>> sink = std::exchange(demoSink(), {}))
    sink->disconnect();
}
