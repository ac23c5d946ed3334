// QorPanelsDemoPalette.cpp - the demonstration's extended data on the palette.
#include "QorPanelsDemoPalette.h"

#include <filesystem>

#include "KyApDocManager.h"
#include "QorUiPropPalSetEvents.h"

namespace {

// Publishes the current drawing's file name to the property palette through a dispatch object. The
// sink creates that object on request and keeps a reference, so a refresh can change the name in
// place and then announce it. One sink exists at a time, held in a function-local static.
constexpr DISPID kDemoDrawingId = 1;

std::string demoPaletteDrawingName()
{
  // Without a current document the name is empty; a path such as /jobs/house/plan.x gives plan.x.
  KyApDocument* document = kyDocManagerPtr()->curDocument();
  return document ? std::filesystem::path(document->fileName()).filename().string() : "";
}

/// The data the palette lists: the name of the drawing it was made for.
class QorDemoPaletteData : public KyDispatchImpl<IDispatch> {
public:
  using Interfaces = KyInterfaces<IDispatch>;
  QorDemoPaletteData() : mTable(IDispatch::iid)
  {
    // The getter captures this and reads the member at call time, so a refreshed name shows
    // without rebuilding the table.
    mTable.add(kDemoDrawingId, "Drawing", INVOKE_PROPERTYGET,
               [this](const std::vector<VARIANT*>&, VARIANT* result) {
                 return CComVariant(CComBSTR::fromUtf8(drawing).view()).Detach(result);
               });
  }
  std::string drawing = demoPaletteDrawingName();

protected:
  const KyDispatchTable& dispatchTable() const override { return mTable; }

private:
  KyDispatchTable mTable;
};

class QorDemoPaletteSink : public QorUiPropPalSetEventsExtendedData {
protected:
  HRESULT createExtendedData(IUnknown** out) override
  {
    // mData keeps one reference for later refreshes, and the AddRef below gives the caller its
    // own.
    mData = CComObject<QorDemoPaletteData>::create();
    *out = mData->GetUnknown();
    (*out)->AddRef();
    return S_OK;
  }
  HRESULT refreshExtendedData() override
  {
    mData->drawing = demoPaletteDrawingName();
    return updateExtension();
  }

private:
  CComPtr<CComObject<QorDemoPaletteData>> mData;
};

CComPtr<CComObject<QorDemoPaletteSink>>& demoPaletteSink()
{
  static CComPtr<CComObject<QorDemoPaletteSink>> sink;
  return sink;
}

} // namespace

void qorDemoConnectPalette()
{
  if (demoPaletteSink())
    return;
  demoPaletteSink() = CComObject<QorDemoPaletteSink>::create();
  if (FAILED(demoPaletteSink()->connect()))
    qorDemoDisconnectPalette();
}

void qorDemoDisconnectPalette()
{
  // Empties the static first; the local pointer keeps the sink alive until disconnect returns.
  if (CComPtr<CComObject<QorDemoPaletteSink>> sink = std::exchange(demoPaletteSink(), {}))
    sink->disconnect();
}
