// KyComFont.cpp - the OLE font object.
#include "KyComFont.h"

#include <string>

#include "KyComObject.h"

namespace {

class KyComFont : public IFont, public IFontDisp {
public:
  using Interfaces = KyInterfaces<IFont, IFontDisp, IDispatch>;
  explicit KyComFont(const FONTDESC& description)
      : mName(description.lpstrName ? description.lpstrName : u""), mSize(description.cySize),
        mWeight(description.sWeight), mCharset(description.sCharset), mItalic(description.fItalic),
        mUnderline(description.fUnderline), mStrikethrough(description.fStrikethrough)
  {
  }
  HRESULT get_Name(BSTR* name) override { return give(name, SysAllocString(mName.c_str())); }
  HRESULT get_Size(CY* size) override { return give(size, mSize); }
  HRESULT get_Bold(BOOL* bold) override { return give(bold, BOOL(mWeight >= 600)); }
  HRESULT get_Italic(BOOL* italic) override { return give(italic, mItalic); }
  HRESULT get_Underline(BOOL* underline) override { return give(underline, mUnderline); }
  HRESULT get_Strikethrough(BOOL* strikethrough) override
  {
    return give(strikethrough, mStrikethrough);
  }
  HRESULT get_Weight(short* weight) override { return give(weight, mWeight); }
  HRESULT get_Charset(short* charset) override { return give(charset, mCharset); }
  // No late-bound members: callers read the font through IFont.
  HRESULT GetTypeInfoCount(UINT* count) override { return give(count, UINT(0)); }
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT GetIDsOfNames(REFIID, const OLECHAR* const*, UINT, LCID, DISPID*) override
  {
    return DISP_E_UNKNOWNNAME;
  }
  HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, void*, UINT*) override
  {
    return DISP_E_MEMBERNOTFOUND;
  }

private:
  template <class T> static HRESULT give(T* out, T value)
  {
    if (!out)
      return E_POINTER;
    *out = value;
    return S_OK;
  }
  std::u16string mName;
  CY mSize;
  short mWeight, mCharset;
  BOOL mItalic, mUnderline, mStrikethrough;
};

} // namespace

HRESULT OleCreateFontIndirect(const FONTDESC* description, REFIID iid, void** font)
{
  if (!font)
    return E_POINTER;
  *font = nullptr;
  if (!description)
    return E_POINTER;
  if (description->cbSizeofstruct != sizeof(FONTDESC))
    return E_INVALIDARG;
  return CComObject<KyComFont>::create(*description)->QueryInterface(iid, font);
}
