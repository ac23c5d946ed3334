// QorDynamicProperty.h - the base of the family's text-valued dynamic
// properties of the host's property palette, and the connections a property
// keeps to the objects it watches.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "KyComDispatch.h"
#include "QorPropertyPalette.h"

/// Event connections to watched objects: one sink advised on each object's
/// connection point of one outgoing interface, the cookie kept per object.
class QorComConnectionManager {
public:
  /// Connects to IUnknown's connection points.
  QorComConnectionManager();
  explicit QorComConnectionManager(const IID& interfaceId);
  virtual ~QorComConnectionManager();
  QorComConnectionManager(const QorComConnectionManager&) = delete;
  QorComConnectionManager& operator=(const QorComConnectionManager&) = delete;

  /// E_POINTER for a null object or sink, E_NOINTERFACE for an object
  /// without connection points, else the connection point's answers.
  HRESULT advise(IUnknown* object, IUnknown* sink);
  /// E_POINTER for null, E_INVALIDARG for an object never advised.
  HRESULT unadvise(IUnknown* object);
  /// Each object in order (a null one is E_INVALIDARG). A failure takes
  /// back the connections made before it and is answered.
  HRESULT adviseAll(const std::vector<IUnknown*>& objects, IUnknown* sink);
  /// Each object in order, stopping at the first failure.
  HRESULT unadviseAll(const std::vector<IUnknown*>& objects);
  /// Every connection; the last failure is answered, the records all go.
  HRESULT unadviseEverything();
  std::size_t connectionCount() const { return mConnections.size(); }

private:
  HRESULT connectionPoint(IUnknown* object, CComPtr<IConnectionPoint>& point) const;
  struct Connection {
    CComPtr<IUnknown> object; // one reference held while connected
    DWORD cookie = 0;
  };
  IID mInterfaceId;
  CComPtr<IUnknown> mHeld;
  std::map<IUnknown*, Connection> mConnections;
};

/// A dynamic property whose value is a text. Derived classes make it a COM
/// object (CComObject over them with the three interfaces) and supply what
/// setting a value does; every call the host makes runs under the panel
/// module's state and turns what is thrown into a result.
class QorDynamicProperty : public IDynamicProperty2,
                           public IDynamicEnumProperty,
                           public IDynamicPropertyNotify2 {
public:
  using Interfaces = KyInterfaces<IDynamicProperty2, IDynamicEnumProperty, IDynamicPropertyNotify2>;
  /// The identifier every such property answers with.
  static constexpr GUID kGuid = {
      0x832B28F0, 0x813A, 0x421A, {0xA1, 0xA6, 0xEB, 0xB0, 0xF4, 0xAA, 0x7D, 0x61}};
  /// The value interface of a watched object.
  static constexpr IID kValueInterface = IDynamicProperty2::iid;

  QorDynamicProperty();
  virtual ~QorDynamicProperty();
  QorDynamicProperty(const QorDynamicProperty&) = delete;
  QorDynamicProperty& operator=(const QorDynamicProperty&) = delete;

  // IDynamicProperty2
  HRESULT GetGUID(GUID* id) override;
  HRESULT GetDisplayName(BSTR* name) override;
  HRESULT GetCategoryName(BSTR* name) override;
  HRESULT IsPropertyEnabled(IUnknown* object, std::int32_t* enabled) override;
  /// Never read only.
  HRESULT IsPropertyReadOnly(std::int32_t* readOnly) override;
  HRESULT GetDescription(BSTR* text) override;
  HRESULT GetCurrentValueType(VARTYPE* type) override;
  HRESULT GetCurrentValueData(IUnknown* object, VARIANT* value) override;
  /// Texts only (E_INVALIDARG otherwise). A text other than the current one
  /// is stored and `applyValue` called with the previous one; its failure
  /// puts the previous value back. The same text calls nothing.
  HRESULT SetCurrentValueData(IUnknown* object, const VARIANT value) override;
  HRESULT Connect(IDynamicPropertyNotify2* sink) override;
  HRESULT Disconnect() override;
  // IDynamicEnumProperty: no listed values unless a derived class lists them.
  HRESULT GetNumPropertyValues(std::int32_t* count) override;
  HRESULT GetPropValueName(std::int32_t index, BSTR* name) override;
  HRESULT GetPropValueData(std::int32_t index, VARIANT* value) override;
  // IDynamicPropertyNotify2: a watched object changed; its value is taken.
  HRESULT OnChanged(IUnknown* object) override;

  /// Stores the texts, category (kept by pointer: the sort key) and id and
  /// the caller's description record; settings loaded.
  void setUp(const std::string& name, const std::string& description, const std::string* category,
             std::int32_t propertyId, const QorPropertyValue& record);
  /// Settings unloaded, the value stored, disabled for good; the record's
  /// text id cleared unless `keepRecord`.
  void reset(const VARIANT& value, bool keepRecord);
  /// One owner value into the records; marks the property changed.
  void setOwnerData(std::int32_t value);
  void markChanged() { mChanged = true; }
  void clearChanged() { mChanged = false; }
  bool isChanged() const { return mChanged; }
  bool settingsLoaded() const { return mSettingsLoaded; }
  void disable() { mEnabledState = kDisabledForGood; }
  /// Nothing once disabled for good.
  void setEnabled(bool enabled);
  bool isEnabled() const { return mEnabledState == kEnabled; }
  HRESULT connectTo(IUnknown* object);
  HRESULT disconnectAll();
  /// E_POINTER without output.
  HRESULT variesText(BSTR* text) const;
  HRESULT editorProgId(BSTR* progId) const;
  /// The palette's sinks are each told that the property changed; sinks
  /// that don't implement it are passed over.
  HRESULT notifyConnected();
  /// The value as the palette shows it: nothing for the varies mark.
  HRESULT valueText(BSTR* text);
  bool operator==(const QorDynamicProperty& other) const;
  /// By category text, then display name, in the locale's collation;
  /// properties without category are all equivalent.
  virtual bool precedes(const QorDynamicProperty& other) const;
  bool isLessThan(const QorDynamicProperty& other) const;

  const std::string& displayName() const { return mName; }
  const CComVariant& currentValue() const { return mValue; }
  const QorDynamicPropertyData& records() const { return mData; }
  std::int32_t propertyId() const { return mPropertyId; }

protected:
  /// What a new value does; `apply` false does nothing. S_OK keeps it.
  virtual HRESULT applyValue(bool apply, const VARIANT& previous);
  /// The property's own sink handling, used when it keeps the palette's sinks.
  virtual HRESULT connectSink(IDynamicPropertyNotify2* sink);
  virtual HRESULT disconnectSinks();
  /// A text as the host gets it.
  virtual HRESULT textResult(const std::string& text, BSTR* out) const;
  void keepOwnSinks(bool own) { mOwnSinks = own; }
  std::vector<CComPtr<IDynamicPropertyNotify2>>& paletteSinks() { return mSinks; }
  void serve(IUnknown* object) { mServed = object; }

private:
  enum EnabledState : int { kEnabled = 0, kDisabled = 1, kDisabledForGood = 2 };
  QorDynamicPropertyData mData;
  std::vector<CComPtr<IDynamicPropertyNotify2>> mSinks;
  bool mOwnSinks = false;
  CComPtr<IUnknown> mServed;
  bool mSettingsLoaded = false;
  bool mChanged = false;
  int mEnabledState = kEnabled;
  CComVariant mValue;
  CComVariant mSecond;
  const std::string* mCategory = nullptr;
  std::int32_t mPropertyId = 0;
  std::string mName;
  std::string mDescription;
  QorComConnectionManager mWatched;
};

/// The order of two texts in the collation of ICU's default locale (negative,
/// 0, positive); by bytes where ICU has no collator for it.
int qorCollate(const std::string& a, const std::string& b);
