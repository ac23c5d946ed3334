// KyComObject.h - the ATL-like helpers: counted interface pointers, owned
// texts and variants, the object template that implements IUnknown over a
// list of interfaces, and the module object that counts live objects.
#pragma once
#include <atomic>
#include <cassert>
#include <string_view>
#include <utility>

#include "KyComVariant.h"

/// Holds one reference on an interface; releases it when it goes.
template <class T> class CComPtr {
public:
  CComPtr() = default;
  CComPtr(T* p) : p(p) // NOLINT: converting, as ATL's
  {
    if (p)
      p->AddRef();
  }
  CComPtr(const CComPtr& other) : CComPtr(other.p) {}
  CComPtr(CComPtr&& other) noexcept : p(std::exchange(other.p, nullptr)) {}
  CComPtr& operator=(CComPtr other) noexcept
  {
    std::swap(p, other.p);
    return *this;
  }
  ~CComPtr() { Release(); }

  T* operator->() const { return p; }
  operator T*() const { return p; } // NOLINT
  /// The address to fill with a fresh reference; the holder must be empty.
  T** operator&()
  {
    assert(!p && "filling a pointer that holds a reference would leak it");
    return &p;
  }
  void Release()
  {
    if (T* old = std::exchange(p, nullptr))
      old->Release();
  }
  /// Takes over a reference without adding one.
  void Attach(T* other)
  {
    Release();
    p = other;
  }
  T* Detach() { return std::exchange(p, nullptr); }
  /// Hands out a further reference.
  HRESULT CopyTo(T** out) const
  {
    if (!out)
      return E_POINTER;
    *out = p;
    if (p)
      p->AddRef();
    return S_OK;
  }
  template <class Q> HRESULT QueryInterface(Q** out) const
  {
    if (!out)
      return E_POINTER;
    *out = nullptr;
    return p ? p->QueryInterface(kyIidOf<Q>, reinterpret_cast<void**>(out)) : E_POINTER;
  }

  T* p = nullptr;
};

/// Asks `object` for interface Q; an empty pointer when it has none.
template <class Q> CComPtr<Q> kyComQuery(IUnknown* object)
{
  CComPtr<Q> out;
  if (object)
    object->QueryInterface(kyIidOf<Q>, reinterpret_cast<void**>(&out));
  return out;
}

/// Owns one text.
class CComBSTR {
public:
  CComBSTR() = default;
  explicit CComBSTR(const OLECHAR* text) : m_str(SysAllocString(text)) {}
  explicit CComBSTR(std::u16string_view text)
      : m_str(SysAllocStringLen(text.data(), static_cast<UINT>(text.size())))
  {
  }
  /// From UTF-8; empty when the bytes are no UTF-8.
  static CComBSTR fromUtf8(std::string_view text)
  {
    CComBSTR out;
    out.m_str = kyBstrFromUtf8(text);
    return out;
  }
  CComBSTR(const CComBSTR& other) : CComBSTR(kyBstrView(other.m_str)) {}
  CComBSTR(CComBSTR&& other) noexcept : m_str(std::exchange(other.m_str, nullptr)) {}
  CComBSTR& operator=(CComBSTR other) noexcept
  {
    std::swap(m_str, other.m_str);
    return *this;
  }
  ~CComBSTR() { SysFreeString(m_str); }

  operator BSTR() const { return m_str; } // NOLINT
  UINT Length() const { return SysStringLen(m_str); }
  std::u16string_view view() const { return kyBstrView(m_str); }
  /// A new copy the caller owns.
  BSTR Copy() const { return m_str ? SysAllocStringLen(m_str, Length()) : nullptr; }
  BSTR Detach() { return std::exchange(m_str, nullptr); }
  void Attach(BSTR text)
  {
    SysFreeString(m_str);
    m_str = text;
  }
  BSTR* operator&()
  {
    assert(!m_str && "filling a text that holds one would leak it");
    return &m_str;
  }

  BSTR m_str = nullptr;
};

/// A variant that clears itself.
class CComVariant : public VARIANT {
public:
  CComVariant() = default;
  CComVariant(std::int32_t value) // NOLINT
  {
    vt = VT_I4;
    lVal = value;
  }
  CComVariant(double value) // NOLINT
  {
    vt = VT_R8;
    dblVal = value;
  }
  CComVariant(bool value) // NOLINT
  {
    vt = VT_BOOL;
    boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
  }
  CComVariant(std::u16string_view text) // NOLINT
  {
    vt = VT_BSTR;
    bstrVal = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
  }
  CComVariant(const OLECHAR* text)
      : CComVariant(std::u16string_view(text ? text : u"")) {} // NOLINT
  CComVariant(IUnknown* object)                                // NOLINT
  {
    vt = VT_UNKNOWN;
    punkVal = object;
    if (object)
      object->AddRef();
  }
  CComVariant(const VARIANT& other) { kyComCheck(VariantCopy(this, &other)); } // NOLINT
  CComVariant(const CComVariant& other) : CComVariant(static_cast<const VARIANT&>(other)) {}
  CComVariant& operator=(const CComVariant& other)
  {
    kyComCheck(VariantCopy(this, &other));
    return *this;
  }
  ~CComVariant() { VariantClear(this); }

  HRESULT Clear() { return VariantClear(this); }
  HRESULT ChangeType(VARTYPE type) { return VariantChangeType(this, this, 0, type); }
  /// Moves the value into `out` (cleared first); this variant is left empty.
  HRESULT Detach(VARIANT* out)
  {
    if (!out)
      return E_POINTER;
    if (HRESULT hr = VariantClear(out); FAILED(hr))
      return hr;
    *out = *this;
    VariantInit(this);
    return S_OK;
  }
};

/// A library's count of live COM objects and outside locks (ATL's module
/// object): the library may go only when it is zero.
class KyComModule {
public:
  long Lock() { return ++mLocks; }
  long Unlock() { return --mLocks; }
  long GetLockCount() const { return mLocks; }

private:
  std::atomic<long> mLocks{0};
};

/// Holds a lock on a module while it lives: a member of every COM object.
class KyComModuleLock {
public:
  explicit KyComModuleLock(KyComModule& module) : mModule(module) { mModule.Lock(); }
  ~KyComModuleLock() { mModule.Unlock(); }
  KyComModuleLock(const KyComModuleLock&) = delete;
  KyComModuleLock& operator=(const KyComModuleLock&) = delete;

private:
  KyComModule& mModule;
};

/// The interfaces an object answers; an interface that derives from
/// another names it as `KyBase`, so the object answers that one too.
template <class... I> struct KyInterfaces {
};

namespace kycom {
template <class I>
concept HasBase = requires
{
  typename I::KyBase;
};

template <class Object, class I> bool tryInterface(Object* object, REFIID iid, void** out)
{
  if (iid == kyIidOf<I>) {
    *out = static_cast<I*>(object);
    return true;
  }
  if constexpr (HasBase<I>)
    if (iid == kyIidOf<typename I::KyBase>) {
      *out = static_cast<typename I::KyBase*>(static_cast<I*>(object));
      return true;
    }
  return false;
}

template <class Object, class First, class... Rest>
IUnknown* identity(Object* object, KyInterfaces<First, Rest...>)
{
  return static_cast<First*>(object);
}

template <class Object, class First, class... Rest>
HRESULT query(Object* object, KyInterfaces<First, Rest...>, REFIID iid, void** out)
{
  if (!out)
    return E_POINTER;
  *out = nullptr;
  if (iid == IID_IUnknown)
    *out = static_cast<IUnknown*>(static_cast<First*>(object));
  else if (!(tryInterface<Object, First>(object, iid, out) ||
             (tryInterface<Object, Rest>(object, iid, out) || ...)))
    return E_NOINTERFACE;
  static_cast<IUnknown*>(*out)->AddRef();
  return S_OK;
}
} // namespace kycom

/// Makes a class `T` (deriving from its interfaces, with a member type
/// `Interfaces`) a reference-counted COM object, as ATL's object template.
/// Made only through `CreateInstance`; deleted by its last `Release`.
template <class T> class CComObject final : public T {
public:
  template <class... Args> explicit CComObject(Args&&... args) : T(std::forward<Args>(args)...) {}

  /// A new object with one reference, for the caller to hold.
  template <class... Args> static CComPtr<CComObject> create(Args&&... args)
  {
    CComPtr<CComObject> out;
    out.Attach(new CComObject(std::forward<Args>(args)...));
    out->mRefs = 1;
    return out;
  }
  HRESULT QueryInterface(REFIID iid, void** out) override
  {
    return kycom::query(this, typename T::Interfaces{}, iid, out);
  }
  /// The object's identity: its IUnknown through its first interface.
  IUnknown* GetUnknown() { return kycom::identity(this, typename T::Interfaces{}); }
  ULONG AddRef() override { return ++mRefs; }
  ULONG Release() override
  {
    const ULONG left = --mRefs;
    if (left == 0)
      delete this;
    return left;
  }

private:
  std::atomic<ULONG> mRefs{0};
};
