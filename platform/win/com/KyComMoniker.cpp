// KyComMoniker.cpp - address monikers: reference resolution of RFC 3986.
#include "KyComMoniker.h"

#include <cstdlib>
#include <cstring>
#include <optional>
#include <regex>
#include <string>

#include "KyComObject.h"

namespace {

struct Address {
  std::optional<std::u16string> scheme, authority, query, fragment;
  std::u16string path;
};

/// The five parts of an address, by the pattern of RFC 3986 appendix B.
Address parse(const std::u16string& text)
{
  static const std::regex pattern(R"(^(([^:/?#]+):)?(//([^/?#]*))?([^?#]*)(\?([^#]*))?(#(.*))?)");
  std::string narrow;
  kyUtf8FromUtf16(text, narrow);
  std::smatch m;
  std::regex_search(narrow, m, pattern);
  auto part = [&](int i) -> std::optional<std::u16string> {
    if (!m[i].matched)
      return std::nullopt;
    std::u16string wide;
    kyUtf16FromUtf8(m[i].str(), wide);
    return wide;
  };
  return {part(2), part(4), part(7), part(9), part(5).value_or(u"")};
}

std::u16string removeDotSegments(std::u16string in)
{
  std::u16string out;
  while (!in.empty()) {
    if (in.starts_with(u"../"))
      in.erase(0, 3);
    else if (in.starts_with(u"./") || in.starts_with(u"/./"))
      in.erase(0, 2);
    else if (in == u"/.")
      in = u"/";
    else if (in.starts_with(u"/../") || in == u"/..") {
      in = u"/" + in.substr(in == u"/.." ? 3 : 4);
      out.erase(std::min(out.size(), out.rfind(u'/')));
    } else if (in == u"." || in == u"..")
      in.clear();
    else {
      const std::size_t end = in.find(u'/', 1);
      out += in.substr(0, end);
      in.erase(0, end == std::u16string::npos ? in.size() : end);
    }
  }
  return out;
}

std::u16string merge(const Address& base, const std::u16string& path)
{
  if (base.authority && base.path.empty())
    return u"/" + path;
  const std::size_t slash = base.path.rfind(u'/');
  return (slash == std::u16string::npos ? std::u16string() : base.path.substr(0, slash + 1)) + path;
}

Address resolve(const Address& base, const Address& r)
{
  Address t;
  t.fragment = r.fragment;
  if (r.scheme) {
    t = r;
    t.path = removeDotSegments(r.path);
    return t;
  }
  t.scheme = base.scheme;
  if (r.authority) {
    t.authority = r.authority;
    t.path = removeDotSegments(r.path);
    t.query = r.query;
    return t;
  }
  t.authority = base.authority;
  if (r.path.empty()) {
    t.path = base.path;
    t.query = r.query ? r.query : base.query;
  } else {
    t.path = removeDotSegments(r.path.starts_with(u'/') ? r.path : merge(base, r.path));
    t.query = r.query;
  }
  return t;
}

std::u16string text(const Address& a)
{
  std::u16string out;
  if (a.scheme)
    out += *a.scheme + u':';
  if (a.authority)
    out += u"//" + *a.authority;
  out += a.path;
  if (a.query)
    out += u'?' + *a.query;
  if (a.fragment)
    out += u'#' + *a.fragment;
  return out;
}

class KyBindCtx : public IBindCtx {
public:
  using Interfaces = KyInterfaces<IBindCtx>;
};

class KyUrlMoniker : public IMoniker {
public:
  using Interfaces = KyInterfaces<IMoniker>;
  explicit KyUrlMoniker(std::u16string address) : mAddress(std::move(address)) {}
  HRESULT GetDisplayName(IBindCtx*, IMoniker*, OLECHAR** name) override
  {
    if (!name)
      return E_POINTER;
    const std::size_t bytes = (mAddress.size() + 1) * sizeof(OLECHAR);
    *name = static_cast<OLECHAR*>(CoTaskMemAlloc(bytes));
    if (!*name)
      return E_OUTOFMEMORY;
    std::memcpy(*name, mAddress.c_str(), bytes);
    return S_OK;
  }
  const std::u16string& address() const { return mAddress; }

private:
  std::u16string mAddress;
};

} // namespace

HRESULT CreateBindCtx(DWORD, IBindCtx** context)
{
  if (!context)
    return E_POINTER;
  *context = CComObject<KyBindCtx>::create().Detach();
  return S_OK;
}

HRESULT CreateURLMoniker(IMoniker* context, const OLECHAR* url, IMoniker** moniker)
{
  if (!moniker || !url)
    return E_POINTER;
  *moniker = nullptr;
  Address address = parse(url);
  if (context) {
    OLECHAR* base = nullptr;
    if (HRESULT hr = context->GetDisplayName(nullptr, nullptr, &base); FAILED(hr))
      return hr;
    address = resolve(parse(base), address);
    CoTaskMemFree(base);
  }
  if (!address.scheme)
    return MK_E_SYNTAX;
  *moniker = CComObject<KyUrlMoniker>::create(text(address)).Detach();
  return S_OK;
}

void* CoTaskMemAlloc(std::size_t bytes)
{
  return std::malloc(bytes);
}

void CoTaskMemFree(void* block)
{
  std::free(block);
}
