// QorEdifexAutomation.h - the automation base of the element library: a
// class's identity and its property tables (by DISPID and by name), and the
// object that keeps property values, reads and writes them either way and
// tells connected sinks of each change.
#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "KyAxDbObject.h"
#include "KyComDispatch.h"
#include "KyComObject.h"
#include "KyDbObjectId.h"
#include "QorEdifexCore.h"

/// One property: its DISPID, its automation name and the type it keeps.
struct QorAutomationProperty {
  DISPID id;
  const char* name;
  VARTYPE type;
};

/// An automation class: class id, interface id and the property tables.
/// Made once per class and kept for the process.
class QOR_EDIFEX_API QorAutomationClass {
public:
  QorAutomationClass(const CLSID& classId, const IID& interfaceId,
                     std::vector<QorAutomationProperty> properties);
  const CLSID& classId() const { return mClassId; }
  const IID& interfaceId() const { return mInterfaceId; }
  const std::vector<QorAutomationProperty>& properties() const { return mProperties; }
  /// Null for a DISPID or name the class does not have; names match without regard to case.
  const QorAutomationProperty* find(DISPID id) const;
  const QorAutomationProperty* find(std::string_view name) const;

private:
  struct CaselessLess {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const;
  };
  CLSID mClassId;
  IID mInterfaceId;
  std::vector<QorAutomationProperty> mProperties;
  std::map<DISPID, std::size_t> mById;
  std::map<std::string, std::size_t, CaselessLess> mByName;
};

/// The base of the library's automation objects (palette settings objects of
/// create prompts and tools). Values are kept converted to each property's
/// type; a write that changes a value tells every connected
/// IPropertyNotifySink once, a write of the same value tells none.
class QOR_EDIFEX_API QorAutomationObject : public KyDispatchImpl<IDispatch>,
                                           public IConnectionPointContainer,
                                           public KyConnectionPoint<IPropertyNotifySink>,
                                           public IKyaDbObjectHolder {
public:
  using Interfaces =
      KyInterfaces<IDispatch, IConnectionPointContainer, IConnectionPoint, IKyaDbObjectHolder>;

  explicit QorAutomationObject(const QorAutomationClass& automationClass);
  virtual ~QorAutomationObject() = default;
  QorAutomationObject(const QorAutomationObject&) = delete;
  QorAutomationObject& operator=(const QorAutomationObject&) = delete;

  const QorAutomationClass& automationClass() const { return mClass; }
  /// DISP_E_MEMBERNOTFOUND (DISP_E_UNKNOWNNAME by name) for another property.
  HRESULT getProperty(DISPID id, VARIANT* value) const;
  HRESULT getProperty(std::string_view name, VARIANT* value) const;
  /// DISP_E_TYPEMISMATCH or DISP_E_OVERFLOW when the value does not convert,
  /// or the refusal of `validate`; the property keeps its value then.
  HRESULT putProperty(DISPID id, const VARIANT& value);
  HRESULT putProperty(std::string_view name, const VARIANT& value);
  /// A kept value as a number (NaN, which setters refuse, for another
  /// property or a value that is no number), or as text in UTF-8 (empty
  /// unless it is text).
  double realProperty(DISPID id) const;
  std::string textProperty(DISPID id) const;
  /// Writes text given in UTF-8 as automation keeps it.
  HRESULT putTextProperty(DISPID id, const std::string& text);

  HRESULT FindConnectionPoint(REFIID iid, IConnectionPoint** point) override
  {
    return findConnectionPoint(iid, point);
  }

  /// The element the settings stand for while it is in no drawing (a create
  /// prompt's preview); its owner keeps it, null lets it go.
  void holdObject(KyDbObject* object) { mHeld = object; }
  HRESULT heldObject(KyDbObject** object) override
  {
    if (!object)
      return E_POINTER;
    *object = mHeld;
    return S_OK;
  }
  HRESULT objectTaken() override { return S_OK; }
  HRESULT objectReturned(KyDbObject*) override { return S_OK; }

protected:
  const KyDispatchTable& dispatchTable() const override { return mTable; }
  /// A derived class refuses a converted value here (E_INVALIDARG).
  virtual HRESULT validate(DISPID /*id*/, const VARIANT& /*value*/) const { return S_OK; }
  /// After a write changed the value, before the sinks hear of it: a derived
  /// class keeps the values that follow it in step.
  virtual void changed(DISPID /*id*/) {}

private:
  const QorAutomationClass& mClass;
  KyDbObject* mHeld = nullptr;
  std::map<DISPID, CComVariant> mValues;
  KyDispatchTable mTable;
};

/// The automation object of class T behind `object`; null for another one.
template <class T> T* qorAutomationObjectOf(IUnknown* object)
{
  CComPtr<IDispatch> dispatch = object ? kyComQuery<IDispatch>(object) : CComPtr<IDispatch>();
  return dispatch ? dynamic_cast<T*>(static_cast<IDispatch*>(dispatch)) : nullptr;
}

/// The values of a settings object's creation properties, each 0 until set.
class QorCreationValues {
public:
  double value(DISPID id) const
  {
    const auto found = mValues.find(id);
    return found == mValues.end() ? 0.0 : found->second;
  }
  /// Whether the value changed: a value set before and set again is none.
  bool set(DISPID id, double value)
  {
    const auto [held, added] = mValues.try_emplace(id, value);
    if (!added && held->second == value)
      return false;
    held->second = value;
    return true;
  }

private:
  std::map<DISPID, double> mValues;
};

/// The element family's copy service: told of every element a command made
/// from a picked one, so that it can carry the source's extra data over.
struct IQorElementCopy : IUnknown {
  static constexpr IID iid = {
      0x70511ADA, 0x7AB4, 0x4ED3, {0x85, 0x3C, 0x69, 0xBD, 0x3A, 0x53, 0x5A, 0xF1}};
  virtual HRESULT ElementMade(KyDbObjectId source, KyDbObjectId made) = 0;
};
inline constexpr CLSID kQorElementCopyServiceClsid = {
    0x5080CFAB, 0x35A8, 0x4396, {0xA6, 0xB4, 0xB0, 0x1C, 0x18, 0xB3, 0x98, 0xC0}};

/// Tells the copy service that `made` was made from `source`; without the
/// service (or with a null source) nothing is done and the element stays.
QOR_EDIFEX_API void qorTellElementCopied(KyDbObjectId source, KyDbObjectId made);
/// What the library's stand-in of the service was told, oldest first.
QOR_EDIFEX_API const std::vector<std::pair<KyDbObjectId, KyDbObjectId>>& qorElementCopyRecords();
/// Serves the stand-in; the second call takes it away.
void qorRegisterElementCopyService();
void qorUnregisterElementCopyService();
