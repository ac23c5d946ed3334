// KyAxDbObject.h - the host's automation face of a database object: what an
// automation wrapper answers about the object it stands for.
#pragma once
#include "KyComBase.h"
#include "KyDbObjectId.h"

/// Answered by every automation wrapper of a database object.
struct IKyaDbObject : IUnknown {
  static constexpr IID iid = {
      0x5F3C54C0, 0x49E1, 0x11CF, {0x93, 0xD5, 0x08, 0x00, 0x09, 0x9E, 0xB3, 0xB7}};
  /// The id of the object the wrapper stands for.
  virtual HRESULT get_ObjectID(KyDbObjectId* id) = 0;
};

/// Answered by the newer wrappers, which may hold their object in memory.
struct IKyaDbObjectHolder : IUnknown {
  static constexpr IID iid = {
      0xADAAAEC4, 0xC7FE, 0x11D5, {0x8D, 0x60, 0x00, 0x10, 0x83, 0x02, 0x43, 0xCE}};
};
