// QorCommonResources.cpp - the common-resources service and its users, the
// common button kinds, and pictures from resources.
#include "QorCommonResources.h"

#include <algorithm>
#include <new>
#include <vector>

#include "KyComRegistry.h"
#include "KyWinResources.h"
#include "QorCommonImages.h"

namespace {

struct Service {
  CComPtr<IQorCommonResourcesService> service;
  // In order of arrival, with repeats: an application that joined twice is listed twice and has to
  // leave twice.
  std::vector<std::string> users;
};

Service& shared()
{
  static Service s;
  return s;
}

// Answers the common kinds from the shared icon set; made per request.
class CQorCommonResources : public IQorCommonResources {
public:
  using Interfaces = KyInterfaces<IQorCommonResources>;
  // On entry *picture must be null or a reference the caller owns, because it is released on
  // success. A failure leaves it untouched.
  HRESULT getPicture(std::int32_t kind, IPicture** picture) override
  {
    if (!picture)
      return E_POINTER;
    CComPtr<IPicture> made;
    if (HRESULT hr = QorCommonImages::iconPictureOf(qorCommonButtonIcon(kind), &made); FAILED(hr))
      return hr;
    if (*picture)
      (*picture)->Release();
    *picture = made.Detach();
    return S_OK;
  }
  // Unlike getPicture(), this overwrites *text without freeing it, so the caller must not pass a
  // string it still owns; the new one is the caller's to free.
  HRESULT getText(std::int32_t kind, BSTR* text) override
  {
    if (!text)
      return E_POINTER;
    const QorCommonImages images;
    *text = kyBstrFromUtf8(images.getIconText(qorCommonButtonIcon(kind)));
    return *text ? S_OK : E_FAIL;
  }

private:
  KyComModuleLock mLock{qorCoreComModule()};
};

// Makes a resources object that lives for the one call. Running out of memory becomes an HRESULT
// here, since the functions built on this report by result and not by exception.
template <class Call> HRESULT withCommonResources(Call call)
{
  try {
    const auto resources = CComObject<CQorCommonResources>::create();
    return call(static_cast<IQorCommonResources*>(resources.p));
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
}

} // namespace

KyComModule& qorCoreComModule()
{
  static KyComModule module;
  return module;
}

// With create false this only asks for a service that already exists. On failure the caller's
// pointer is unchanged, and nothing is stored, so the next call tries again.
bool qorGetCommonResources(CComPtr<IQorCommonResourcesService>& service, bool create)
{
  Service& s = shared();
  if (!s.service) {
    if (!create)
      return false;
    CComPtr<IQorCommonResourcesService> made;
    if (FAILED(CoCreateInstance(kQorCommonResourcesServiceClsid, nullptr, CLSCTX_INPROC_SERVER,
                                IQorCommonResourcesService::iid, reinterpret_cast<void**>(&made))))
      return false;
    s.service = made;
  }
  service = s.service; // the holder's old reference is released, not leaked
  return true;
}

// Drops the shared reference but keeps the list of users; others who hold the service keep it
// alive.
void qorReleaseCommonResources()
{
  shared().service.Release();
}

bool qorAddCommonResourcesUser(const std::string& appName)
{
  if (appName.empty())
    return false;
  shared().users.push_back(appName);
  return true;
}

// False means only an empty name. A name not in the list still gives true, and a running service
// is still told of it.
bool qorRemoveCommonResourcesUser(const std::string& appName)
{
  if (appName.empty())
    return false;
  Service& s = shared();
  if (auto found = std::find(s.users.begin(), s.users.end(), appName); found != s.users.end())
    s.users.erase(found);
  if (s.service) {
    const CComBSTR name = CComBSTR::fromUtf8(appName);
    s.service->userLeft(name);
    if (s.users.empty()) {
      s.service.Release();
      // Follows the release, because COM can unload the server's library only when no object of it
      // is left.
      CoFreeUnusedLibraries();
    }
  }
  return true;
}

const std::vector<std::string>& qorCommonResourcesUsers()
{
  return shared().users;
}

int qorCommonButtonIcon(std::int32_t kind)
{
  return QorCommonImages::imageOfComImageId(kind);
}

HRESULT qorCommonButtonPicture(std::int32_t kind, IPicture** picture)
{
  if (!picture)
    return E_POINTER;
  return withCommonResources([&](IQorCommonResources* r) { return r->getPicture(kind, picture); });
}

HRESULT qorCommonButtonText(std::int32_t kind, BSTR* text)
{
  if (!text)
    return E_POINTER;
  return withCommonResources([&](IQorCommonResources* r) { return r->getText(kind, text); });
}

HRESULT qorLoadResourcePicture(HINSTANCE module, const char* resource, int imageType,
                               IPicture** picture)
{
  if (!picture)
    return E_POINTER;
  if (imageType != kQorPictureIcon && imageType != kQorPictureBitmap)
    return E_FAIL;
  PICTDESC desc;
  if (imageType == kQorPictureIcon) {
    desc.picType = PICTYPE_ICON;
    // Zero width and height without LR_DEFAULTSIZE load the image at the size stored in the
    // resource.
    desc.hicon = static_cast<HICON>(LoadImage(module, resource, IMAGE_ICON, 0, 0, 0));
  } else {
    desc.picType = PICTYPE_BITMAP;
    desc.hbitmap = static_cast<HBITMAP>(LoadImage(module, resource, IMAGE_BITMAP, 0, 0, 0));
  }
  if (!desc.hicon && !desc.hbitmap)
    return E_FAIL;
  // The picture owns what it was made over: each load gives a handle of its own.
  CComPtr<IPicture> made;
  if (HRESULT hr =
          OleCreatePictureIndirect(&desc, IPicture::iid, true, reinterpret_cast<void**>(&made));
      FAILED(hr)) {
    // No picture has taken the handle over, so it is freed here, by the call that fits its kind.
    if (desc.hicon)
      DestroyIcon(desc.hicon);
    else
      DeleteObject(desc.hbitmap);
    return hr;
  }
  // The caller's old picture is let go only now that the new one exists, so every failure above
  // leaves it in place.
  if (*picture)
    (*picture)->Release();
  *picture = made.Detach();
  return S_OK;
}
