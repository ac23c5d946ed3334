// KyAxDbObject.h - the host's automation face of a database object: what an
// automation wrapper answers about the object it stands for.
#pragma once
#include "KyComBase.h"
#include "KyDbObjectId.h"

class KyDbObject;

/// Answered by every automation wrapper of a database object.
struct IKyaDbObject : IUnknown {
  static constexpr IID iid = {
      0x5F3C54C0, 0x49E1, 0x11CF, {0x93, 0xD5, 0x08, 0x00, 0x09, 0x9E, 0xB3, 0xB7}};
  /// The id of the object the wrapper stands for.
  virtual HRESULT get_ObjectID(KyDbObjectId* id) = 0;
  /// Binds a new wrapper to the object `id` (owner and key unused here);
  /// E_NOTIMPL for a wrapper that can't be bound.
  virtual HRESULT SetObjectIds(KyDbObjectId /*id*/, KyDbObjectId /*owner*/, void* /*key*/)
  {
    return E_NOTIMPL;
  }
};

/// Answered by the newer wrappers, which may hold their object in memory
/// (one that belongs to no database yet). A wrapper that holds none keeps
/// these defaults.
struct IKyaDbObjectHolder : IUnknown {
  static constexpr IID iid = {
      0xADAAAEC4, 0xC7FE, 0x11D5, {0x8D, 0x60, 0x00, 0x10, 0x83, 0x02, 0x43, 0xCE}};
  /// The object held in memory; null when there is none.
  virtual HRESULT heldObject(KyDbObject** object)
  {
    if (!object)
      return E_POINTER;
    *object = nullptr;
    return S_OK;
  }
  /// A caller took the held object; it hands it back with `objectReturned`.
  virtual HRESULT objectTaken() { return E_NOTIMPL; }
  virtual HRESULT objectReturned(KyDbObject*) { return E_NOTIMPL; }
  /// The caller that had the object open for write changed property `dispId`.
  virtual HRESULT objectChanged(DISPID) { return E_NOTIMPL; }
  /// Lends the wrapper an object (in a drawing or not) to stand for until
  /// `detachObject` takes it back; the caller keeps owning it.
  virtual HRESULT attachObject(KyDbObject*) { return E_NOTIMPL; }
  virtual HRESULT detachObject() { return E_NOTIMPL; }
};
