// QorToolHeldSettings.h - the settings object a palette tool of building
// elements holds: the library's settings object over an element of the
// tool's own, which belongs to no drawing, with the not-carried flags the
// tool keeps for each property.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <utility>

#include "KyPiDynamicProperty.h"
#include "QorEdifexAutomation.h"
#include "QorSymbolTables.h"

/// Gives the tool's element, which belongs to no drawing yet, the current
/// space of the tool's drawing as owner, so that it names its styles from that
/// drawing; nothing without a drawing.
inline void qorToolOwnByCurrentSpace(KyDbObject& element, KyDbDatabase* database)
{
  if (!database)
    return;
  if (KyDbOpenGuard<KyDbBlockTableRecord> space =
          qorOpenCurrentSpace(KyDbOpenMode::eForRead, database))
    element.setOwnerId(space->objectId());
}

/// Settings lent the tool's element without taking its values (they come
/// from the add command's prompt): `Settings` is the element's settings
/// object, `Element` the element; E_INVALIDARG for another object.
template <class Settings, class Element> class QorToolLentSettings : public Settings {
public:
  HRESULT attachObject(KyDbObject* object) override
  {
    Element* element = object ? Element::cast(object) : nullptr;
    if (!element)
      return E_INVALIDARG;
    this->holdObject(element);
    return S_OK;
  }
  HRESULT detachObject() override
  {
    this->holdObject(nullptr);
    return S_OK;
  }
};

/// `Settings` is the element's settings object (a QorAutomationObject that
/// lends itself to an element with `attachObject`), `Element` the element.
/// Flags are keyed by property id (VT_I4) or by property object (VT_UNKNOWN).
template <class Settings, class Element>
class QorToolHeldSettings : public Settings, public IKyPiPropertyState {
public:
  using Interfaces = KyInterfaces<IDispatch, IConnectionPointContainer, IConnectionPoint,
                                  IKyaDbObjectHolder, IKyPiPropertyState>;

  ~QorToolHeldSettings() override
  {
    if (mElement)
      this->detachObject();
  }

  /// Takes the element and lends itself to it: its values become the
  /// settings' and each setting goes on to it. E_INVALIDARG for none.
  HRESULT own(std::unique_ptr<Element> element)
  {
    if (!element)
      return E_INVALIDARG;
    if (mElement)
      this->detachObject();
    mElement = std::move(element);
    return this->attachObject(mElement.get());
  }
  Element* element() const { return mElement.get(); }

  HRESULT GetNotCarried(const VARIANT key, std::int32_t* notCarried) override
  {
    if (!notCarried)
      return E_POINTER;
    const auto found = mFlags.find(keyOf(key));
    *notCarried = found != mFlags.end() && found->second ? 1 : 0;
    return S_OK;
  }
  HRESULT SetNotCarried(const VARIANT key, std::int32_t notCarried) override
  {
    mFlags[keyOf(key)] = notCarried != 0;
    return S_OK;
  }

private:
  /// A property id, or the address of a property object.
  static std::pair<int, std::intptr_t> keyOf(const VARIANT& key)
  {
    if (key.vt == VT_UNKNOWN)
      return {1, reinterpret_cast<std::intptr_t>(key.punkVal)};
    CComVariant id(key);
    if (FAILED(id.ChangeType(VT_I4)))
      return {2, 0};
    return {0, id.lVal};
  }

  std::unique_ptr<Element> mElement;
  std::map<std::pair<int, std::intptr_t>, bool> mFlags;
};
