// QorPanelsDemoToolObject.h - the automation object of a mass element as
// the demonstration module's tool sees it: a box's sizes read and written
// on an element in a drawing (by id) or one lent in memory, each size with
// the not-carried flag a tool keeps.
#pragma once
#include <map>
#include <memory>
#include <string>

#include "KyAxDbObject.h"
#include "KyComDispatch.h"
#include "KyPiDynamicProperty.h"

class QorDbMassElem;

/// Dispatch ids 1 to 3: Width, Depth, Height; 0x10000 the description. A size that is not above
/// zero is refused (E_INVALIDARG) and the element keeps its size; without an element every access
/// fails (E_FAIL).
class QorDemoMassElemObject : public KyDispatchImpl<IDispatch>,
                              public IKyaDbObject,
                              public IKyaDbObjectHolder,
                              public IKyPiPropertyState {
public:
  using Interfaces = KyInterfaces<IDispatch, IKyaDbObject, IKyaDbObjectHolder, IKyPiPropertyState>;
  QorDemoMassElemObject();
  ~QorDemoMassElemObject();

  /// A box element of the object's own, in no drawing (the tool's settings).
  void ownBox();
  /// Size `index` (0 width, 1 depth, 2 height) of the element.
  HRESULT size(int index, double& value) const;
  HRESULT setSize(int index, double value);
  /// The element's description (dispatch id 0x10000).
  HRESULT description(std::string& text) const;
  HRESULT setDescription(const std::string& text);

  HRESULT get_ObjectID(KyDbObjectId* id) override;
  HRESULT SetObjectIds(KyDbObjectId id, KyDbObjectId owner, void* key) override;
  HRESULT heldObject(KyDbObject** object) override;
  HRESULT objectReturned(KyDbObject*) override { return S_OK; }
  HRESULT attachObject(KyDbObject* object) override;
  HRESULT detachObject() override;
  HRESULT GetNotCarried(const VARIANT key, std::int32_t* notCarried) override;
  HRESULT SetNotCarried(const VARIANT key, std::int32_t notCarried) override;

protected:
  const KyDispatchTable& dispatchTable() const override { return mTable; }

private:
  HRESULT putSize(int index, const VARIANT& value);

  KyDispatchTable mTable;
  std::unique_ptr<QorDbMassElem> mOwned;
  KyDbObject* mLent = nullptr;
  KyDbObjectId mId;
  std::map<std::int32_t, bool> mFlags;
};

/// The object answers for mass elements (their class id) while the module is loaded.
void qorDemoRegisterMassElemObject();
void qorDemoUnregisterMassElemObject();
