// KyWinPicture.cpp - picture objects over icon and bitmap handles.
#include "KyWinPicture.h"

namespace {

class Picture : public IPicture {
public:
  using Interfaces = KyInterfaces<IPicture>;
  Picture(const PICTDESC& desc, bool own) : mDesc(desc), mOwn(own) {}
  ~Picture()
  {
    if (!mOwn)
      return;
    if (mDesc.picType == PICTYPE_ICON)
      DestroyIcon(mDesc.hicon);
    else
      DeleteObject(mDesc.hbitmap);
  }
  HRESULT get_Handle(OLE_HANDLE* handle) override
  {
    if (!handle)
      return E_POINTER;
    *handle = mDesc.picType == PICTYPE_ICON ? reinterpret_cast<OLE_HANDLE>(mDesc.hicon)
                                            : reinterpret_cast<OLE_HANDLE>(mDesc.hbitmap);
    return S_OK;
  }
  HRESULT get_Type(std::int16_t* type) override
  {
    if (!type)
      return E_POINTER;
    *type = mDesc.picType;
    return S_OK;
  }

private:
  PICTDESC mDesc;
  bool mOwn;
};

} // namespace

HRESULT OleCreatePictureIndirect(const PICTDESC* desc, REFIID iid, bool own, void** picture)
{
  if (!picture)
    return E_POINTER;
  *picture = nullptr;
  if (!desc || (desc->picType == PICTYPE_ICON && !desc->hicon) ||
      (desc->picType == PICTYPE_BITMAP && !desc->hbitmap) ||
      (desc->picType != PICTYPE_ICON && desc->picType != PICTYPE_BITMAP))
    return E_INVALIDARG;
  return CComObject<Picture>::create(*desc, own)->QueryInterface(iid, picture);
}
