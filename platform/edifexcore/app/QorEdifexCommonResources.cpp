// QorEdifexCommonResources.cpp - the common-resources service: class modes
// kept by class name, property handlers from the table elements fill.
#include "QorEdifexCommonResources.h"

#include <map>
#include <new>
#include <utility>

#include "KyComRegistry.h"
#include "KyComVariant.h"

namespace {

using HandlerKey = std::pair<std::string, std::int32_t>;

std::map<HandlerKey, QorPropertyHandlerMaker>& handlers()
{
  static std::map<HandlerKey, QorPropertyHandlerMaker> table;
  return table;
}

std::string textOf(BSTR text)
{
  std::string utf8;
  if (text)
    kyUtf8FromUtf16(kyBstrView(text), utf8);
  return utf8;
}

class QorEdifexCommonResourcesService : public IQorCommonResourcesService {
public:
  using Interfaces = KyInterfaces<IQorCommonResourcesService>;

  HRESULT userLeft(BSTR) override { return S_OK; }
  // No class of the library asks the palette for the per-object test.
  HRESULT classFlags(BSTR, std::int32_t* flags) override
  {
    if (!flags)
      return E_POINTER;
    *flags = 0;
    return S_OK;
  }
  HRESULT getPropertyHandler(BSTR className, std::int32_t propertyId, IUnknown** handler) override
  {
    if (!handler)
      return E_POINTER;
    *handler = nullptr;
    const auto found = handlers().find({textOf(className), propertyId});
    if (found == handlers().end())
      return S_FALSE;
    return found->second(handler);
  }
  HRESULT getClassMode(BSTR className, std::int32_t* mode) override
  {
    if (!mode)
      return E_POINTER;
    const auto found = mModes.find(textOf(className));
    *mode = found == mModes.end() ? 0 : found->second.mode;
    return S_OK;
  }
  /// The mode belongs to the drawing named, else to the current one.
  HRESULT setClassMode(BSTR className, std::int32_t mode, KyDbDatabase* database) override
  {
    const std::string name = textOf(className);
    if (name.empty())
      return E_INVALIDARG;
    mModes[name] = {mode, database ? database : mCurrentDrawing};
    return S_OK;
  }
  HRESULT setCurrentDrawing(KyDbDatabase* database) override
  {
    mCurrentDrawing = database;
    return S_OK;
  }
  /// A mode a command set in the closing drawing would otherwise hold in the
  /// next one, even in a drawing made where the closed one was.
  HRESULT forgetDrawing(KyDbDatabase* database) override
  {
    if (!database)
      return S_FALSE;
    std::erase_if(mModes,
                  [database](const auto& entry) { return entry.second.drawing == database; });
    if (mCurrentDrawing == database)
      mCurrentDrawing = nullptr;
    return S_OK;
  }

private:
  struct ClassMode {
    std::int32_t mode;
    const KyDbDatabase* drawing; // null: set outside any drawing
  };
  std::map<std::string, ClassMode> mModes;
  KyDbDatabase* mCurrentDrawing = nullptr;
};

HRESULT makeService(REFIID iid, void** out)
{
  try {
    const auto service = CComObject<QorEdifexCommonResourcesService>::create();
    return service->QueryInterface(iid, out);
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
}

} // namespace

void qorRegisterPropertyHandler(const std::string& className, std::int32_t propertyId,
                                QorPropertyHandlerMaker maker)
{
  handlers()[{className, propertyId}] = std::move(maker);
}

void qorUnregisterPropertyHandlers(const std::string& className)
{
  std::erase_if(handlers(), [&](const auto& entry) { return entry.first.first == className; });
}

void qorRegisterCommonResources()
{
  kyComRegisterClass(kQorCommonResourcesServiceClsid, "", makeService);
}

void qorUnregisterCommonResources()
{
  kyComUnregisterClass(kQorCommonResourcesServiceClsid);
  qorReleaseCommonResources();
}
