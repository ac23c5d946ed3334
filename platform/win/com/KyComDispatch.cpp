// KyComDispatch.cpp - type descriptions, registered type libraries and
// dispatch by table.
#include "KyComDispatch.h"

#include <algorithm>
#include <cctype>

namespace {

using LibraryPtr = std::shared_ptr<const KyTypeLibDescription>;

std::vector<LibraryPtr>& libraries()
{
  static std::vector<LibraryPtr> all;
  return all;
}

// IUnknown and IDispatch, which every library's interfaces derive from
// without describing them.
LibraryPtr standardLibrary()
{
  static const LibraryPtr library = [] {
    KyTypeLibDescription standard;
    standard.types.push_back({IID_IUnknown, TKIND_INTERFACE, {}, {}});
    standard.types.push_back({IDispatch::iid, TKIND_INTERFACE, {IID_IUnknown}, {}});
    return std::make_shared<const KyTypeLibDescription>(std::move(standard));
  }();
  return library;
}

std::shared_ptr<const KyTypeDescription> findType(const LibraryPtr& library, const GUID& guid)
{
  if (!library)
    return nullptr;
  for (const KyTypeDescription& type : library->types)
    if (type.guid == guid)
      return std::shared_ptr<const KyTypeDescription>(library, &type);
  return nullptr;
}

std::vector<const KyTypeMember*> membersOf(const KyTypeDescription& type, bool variables)
{
  std::vector<const KyTypeMember*> members;
  for (const KyTypeMember& member : type.members)
    if (member.isVariable == variables)
      members.push_back(&member);
  return members;
}

class TypeInfo : public ITypeInfo {
public:
  using Interfaces = KyInterfaces<ITypeInfo>;
  TypeInfo(std::shared_ptr<const KyTypeDescription> type, LibraryPtr library)
      : mType(std::move(type)), mLibrary(std::move(library))
  {
  }

  HRESULT GetTypeAttr(TYPEATTR** attr) override
  {
    if (!attr)
      return E_POINTER;
    *attr =
        new TYPEATTR{mType->guid, mType->kind, static_cast<WORD>(membersOf(*mType, false).size()),
                     static_cast<WORD>(membersOf(*mType, true).size()),
                     static_cast<WORD>(mType->implemented.size())};
    return S_OK;
  }
  void ReleaseTypeAttr(TYPEATTR* attr) override { delete attr; }
  HRESULT GetFuncDesc(UINT index, FUNCDESC** desc) override
  {
    if (!desc)
      return E_POINTER;
    const auto members = membersOf(*mType, false);
    if (index >= members.size())
      return TYPE_E_ELEMENTNOTFOUND;
    *desc = new FUNCDESC{members[index]->id, members[index]->kind, members[index]->flags};
    return S_OK;
  }
  void ReleaseFuncDesc(FUNCDESC* desc) override { delete desc; }
  HRESULT GetVarDesc(UINT index, VARDESC** desc) override
  {
    if (!desc)
      return E_POINTER;
    const auto members = membersOf(*mType, true);
    if (index >= members.size())
      return TYPE_E_ELEMENTNOTFOUND;
    *desc = new VARDESC{members[index]->id, members[index]->flags};
    return S_OK;
  }
  void ReleaseVarDesc(VARDESC* desc) override { delete desc; }
  HRESULT GetDocumentation(DISPID id, BSTR* name, BSTR* doc, DWORD* helpContext,
                           BSTR* helpFile) override
  {
    const auto member = std::ranges::find(mType->members, id, &KyTypeMember::id);
    if (member == mType->members.end())
      return TYPE_E_ELEMENTNOTFOUND;
    if (name)
      *name = kyBstrFromUtf8(member->name);
    for (BSTR* empty : {doc, helpFile})
      if (empty)
        *empty = nullptr;
    if (helpContext)
      *helpContext = 0;
    return S_OK;
  }
  HRESULT GetRefTypeOfImplType(UINT index, HREFTYPE* ref) override
  {
    if (!ref)
      return E_POINTER;
    if (index >= mType->implemented.size())
      return TYPE_E_ELEMENTNOTFOUND;
    *ref = index;
    return S_OK;
  }
  HRESULT GetRefTypeInfo(HREFTYPE ref, ITypeInfo** info) override
  {
    if (!info)
      return E_POINTER;
    *info = nullptr;
    if (ref >= mType->implemented.size())
      return TYPE_E_ELEMENTNOTFOUND;
    const GUID& guid = mType->implemented[ref];
    // A type is found in its own library first, then in every registered one.
    auto type = findType(mLibrary, guid);
    LibraryPtr owner = mLibrary;
    for (const LibraryPtr& library : libraries())
      if (!type && (type = findType(library, guid)))
        owner = library;
    if (!type && (type = findType(standardLibrary(), guid)))
      owner = standardLibrary();
    if (!type)
      return TYPE_E_ELEMENTNOTFOUND;
    *info = kyComTypeInfo(std::move(type), std::move(owner)).Detach();
    return S_OK;
  }

private:
  std::shared_ptr<const KyTypeDescription> mType;
  LibraryPtr mLibrary;
};

class TypeLib : public ITypeLib {
public:
  using Interfaces = KyInterfaces<ITypeLib>;
  explicit TypeLib(LibraryPtr library) : mLibrary(std::move(library)) {}
  HRESULT GetTypeInfoOfGuid(REFIID guid, ITypeInfo** info) override
  {
    if (!info)
      return E_POINTER;
    *info = nullptr;
    auto type = findType(mLibrary, guid);
    if (!type)
      return TYPE_E_ELEMENTNOTFOUND;
    *info = kyComTypeInfo(std::move(type), mLibrary).Detach();
    return S_OK;
  }

private:
  LibraryPtr mLibrary;
};

bool sameName(std::u16string_view a, const std::string& b)
{
  std::string narrow;
  if (!kyUtf8FromUtf16(a, narrow) || narrow.size() != b.size())
    return false;
  return std::equal(narrow.begin(), narrow.end(), b.begin(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

} // namespace

void kyComRegisterTypeLib(KyTypeLibDescription library)
{
  kyComUnregisterTypeLib(library.libId, library.major, library.minor);
  libraries().push_back(std::make_shared<const KyTypeLibDescription>(std::move(library)));
}

void kyComUnregisterTypeLib(const GUID& libId, WORD major, WORD minor)
{
  std::erase_if(libraries(), [&](const LibraryPtr& library) {
    return library->libId == libId && library->major == major && library->minor == minor;
  });
}

std::vector<KyTypeLibDescription> kyComRegisteredTypeLibs()
{
  std::vector<KyTypeLibDescription> out;
  for (const LibraryPtr& library : libraries())
    out.push_back({library->libId, library->major, library->minor, {}});
  return out;
}

HRESULT LoadRegTypeLib(const GUID& libId, WORD major, WORD minor, LCID, ITypeLib** library)
{
  if (!library)
    return E_POINTER;
  *library = nullptr;
  for (const LibraryPtr& known : libraries())
    if (known->libId == libId && known->major == major && known->minor == minor) {
      *library = CComObject<TypeLib>::create(known).Detach();
      return S_OK;
    }
  return TYPE_E_LIBNOTREGISTERED;
}

CComPtr<ITypeInfo> kyComTypeInfo(std::shared_ptr<const KyTypeDescription> type,
                                 std::shared_ptr<const KyTypeLibDescription> library)
{
  return CComObject<TypeInfo>::create(std::move(type), std::move(library)).p;
}

KyDispatchTable& KyDispatchTable::add(DISPID id, const std::string& name, INVOKEKIND kind,
                                      Body body, WORD flags)
{
  mType->members.push_back({id, name, kind, false, flags});
  mBodies[{id, static_cast<WORD>(kind)}] = std::move(body);
  return *this;
}

HRESULT KyDispatchTable::idsOfNames(const OLECHAR* const* names, UINT count, DISPID* ids) const
{
  if (!names || !ids)
    return E_POINTER;
  HRESULT result = S_OK;
  for (UINT i = 0; i < count; ++i) {
    ids[i] = DISPID_UNKNOWN;
    const std::u16string_view name = names[i] ? std::u16string_view(names[i]) : u"";
    // Only the first name is a member; the others would name its arguments.
    if (i == 0)
      for (const KyTypeMember& member : mType->members)
        if (sameName(name, member.name)) {
          ids[i] = member.id;
          break;
        }
    if (ids[i] == DISPID_UNKNOWN)
      result = DISP_E_UNKNOWNNAME;
  }
  return result;
}

HRESULT KyDispatchTable::invoke(DISPID id, WORD flags, DISPPARAMS* params, VARIANT* result) const
{
  for (WORD kind :
       {DISPATCH_METHOD, DISPATCH_PROPERTYGET, DISPATCH_PROPERTYPUT, DISPATCH_PROPERTYPUTREF}) {
    if (!(flags & kind))
      continue;
    const auto body = mBodies.find({id, kind});
    if (body == mBodies.end())
      continue;
    std::vector<VARIANT*> args;
    if (params)
      for (UINT i = params->cArgs; i > 0; --i)
        args.push_back(&params->rgvarg[i - 1]);
    VARIANT ignored;
    const HRESULT hr = kyComGuard([&] { return body->second(args, result ? result : &ignored); });
    VariantClear(&ignored);
    return hr;
  }
  return DISP_E_MEMBERNOTFOUND;
}

HRESULT KyDispatchTable::typeInfo(UINT index, ITypeInfo** info) const
{
  if (!info)
    return E_POINTER;
  *info = nullptr;
  if (index != 0)
    return DISP_E_BADINDEX;
  *info = kyComTypeInfo(mType).Detach();
  return S_OK;
}
