// KyWinDataObject.cpp - data objects over global memory blocks.
#include "KyWinDataObject.h"

#include <cstring>

void ReleaseStgMedium(STGMEDIUM* medium)
{
  if (!medium)
    return;
  if (medium->pUnkForRelease)
    medium->pUnkForRelease->Release();
  else if (medium->tymed == TYMED_HGLOBAL)
    GlobalFree(medium->hGlobal);
  *medium = {};
}

HRESULT KyWinDataObject::QueryGetData(const FORMATETC* format)
{
  if (!format)
    return E_POINTER;
  return (format->tymed & TYMED_HGLOBAL) && mData.contains(format->cfFormat) ? S_OK : S_FALSE;
}

HRESULT KyWinDataObject::GetData(const FORMATETC* format, STGMEDIUM* medium)
{
  if (!format || !medium)
    return E_POINTER;
  *medium = {};
  if (QueryGetData(format) != S_OK)
    return DV_E_FORMATETC;
  const std::vector<BYTE>& bytes = mData.at(format->cfFormat);
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
  if (!block)
    return E_OUTOFMEMORY;
  if (!bytes.empty()) {
    std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
    GlobalUnlock(block);
  }
  medium->tymed = TYMED_HGLOBAL;
  medium->hGlobal = block;
  return S_OK;
}

std::vector<BYTE> kyWinDataBytes(IDataObject* data, CLIPFORMAT format)
{
  FORMATETC wanted;
  wanted.cfFormat = format;
  STGMEDIUM medium;
  if (!data || data->GetData(&wanted, &medium) != S_OK)
    return {};
  std::vector<BYTE> bytes(GlobalSize(medium.hGlobal));
  if (const void* block = GlobalLock(medium.hGlobal); block && !bytes.empty())
    std::memcpy(bytes.data(), block, bytes.size());
  GlobalUnlock(medium.hGlobal);
  ReleaseStgMedium(&medium);
  return bytes;
}
