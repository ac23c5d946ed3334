// QorBoundSettings.h - element settings that, besides lending themselves to
// an element in memory, bind to an element of a drawing by its id. The
// element stays open for write (so that its undo keeps what they change)
// until they go or bind to another.
#pragma once
#include <optional>

#include "KyAxDbObject.h"
#include "KyDbObject.h"

template <class Settings, class Element>
class QorBoundSettings : public Settings, public IKyaDbObject {
public:
  using Interfaces = KyInterfaces<IDispatch, IConnectionPointContainer, IConnectionPoint,
                                  IKyaDbObjectHolder, IKyaDbObject>;
  using Settings::Settings;
  ~QorBoundSettings() override { unbind(); }

  HRESULT get_ObjectID(KyDbObjectId* id) override
  {
    if (!id)
      return E_POINTER;
    *id = mBound ? (*mBound)->objectId() : KyDbObjectId();
    return S_OK;
  }
  /// E_INVALIDARG for an id of no element of the class or of one that can't
  /// be opened for write; bound to nothing then.
  HRESULT SetObjectIds(KyDbObjectId id, KyDbObjectId, void*) override
  {
    unbind();
    mBound.emplace(id, KyDbOpenMode::eForWrite);
    if (!*mBound || FAILED(this->attachObject(mBound->get()))) {
      mBound.reset();
      return E_INVALIDARG;
    }
    return S_OK;
  }

private:
  void unbind()
  {
    if (!mBound)
      return;
    this->detachObject();
    mBound.reset();
  }

  std::optional<KyDbOpenGuard<Element>> mBound;
};
