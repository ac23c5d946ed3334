// QorDynamicProperty.cpp - text-valued dynamic properties of the property
// palette: their records, value, enabled state, palette sinks, watched
// objects and their order on the palette.
#include "QorDynamicProperty.h"

#include <memory>

#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include "KyAfxModule.h"
#include "QorEditBox.h"
#include "QorPanelsApp.h"

namespace {

// Text the constructor puts into the value record; it stays there until `setUp` replaces the whole
// record with the caller's.
constexpr const char* kNoUnitsName = "KYMO_NOUNITS";
constexpr const char* kTextEditorProgId = "QorX.QorPeCtrlText";

/// Each call from the host runs under the panel module's state; what it
/// throws becomes its result.
template <class Body> HRESULT underModuleState(Body&& body)
{
  AFX_MANAGE_STATE(kyAfxModuleState(qorPanelsAppName()));
  return kyComGuard(std::forward<Body>(body));
}

// The caller receives a newly allocated BSTR and has to free it; `Detach` gives up the wrapper's
// ownership so that it isn't freed here.
HRESULT copyText(const std::string& text, BSTR* out)
{
  if (!out)
    return E_POINTER;
  *out = CComBSTR::fromUtf8(text).Detach();
  return S_OK;
}

// A VARIANT of another type gives an empty text, so callers that must tell the two apart check
// `vt` first, as `SetCurrentValueData` does.
std::string textOf(const VARIANT& value)
{
  std::string text;
  if (value.vt == VT_BSTR)
    kyUtf8FromUtf16(kyBstrView(value.bstrVal), text);
  return text;
}

/// The mark shown where the selected objects differ, shared by every property.
std::string& variesMark()
{
  static std::string mark;
  return mark;
}

/// The collator of ICU's default locale, made again when that locale changes;
/// null when ICU has none for it.
const icu::Collator* localeCollator()
{
  static std::string madeFor;
  static std::unique_ptr<icu::Collator> collator;
  const icu::Locale& locale = icu::Locale::getDefault();
  if (collator && madeFor == locale.getName())
    return collator.get();
  UErrorCode status = U_ZERO_ERROR;
  collator.reset(icu::Collator::createInstance(locale, status));
  if (U_FAILURE(status))
    collator.reset();
  madeFor = locale.getName();
  return collator.get();
}

} // namespace

// The byte order is also the fallback when the comparison itself fails. It differs visibly from a
// collation: by bytes "Z" (0x5A) comes before "a" (0x61), while collations usually put "a" first.
int qorCollate(const std::string& a, const std::string& b)
{
  const icu::Collator* collator = localeCollator();
  if (!collator)
    return a.compare(b);
  UErrorCode status = U_ZERO_ERROR;
  const UCollationResult order =
      collator->compare(icu::UnicodeString::fromUTF8(a), icu::UnicodeString::fromUTF8(b), status);
  return U_SUCCESS(status) ? static_cast<int>(order) : a.compare(b);
}

// Connection manager --------------------------------------------------------

QorComConnectionManager::QorComConnectionManager() : mInterfaceId(IID_IUnknown) {}

QorComConnectionManager::QorComConnectionManager(const IID& interfaceId) : mInterfaceId(interfaceId)
{
}

// Only releases the references held and doesn't call `Unadvise`; an owner that wants the sinks
// taken off calls `unadviseEverything` before, as the destructor of `QorDynamicProperty` does.
QorComConnectionManager::~QorComConnectionManager()
{
  mHeld = nullptr;
  mConnections.clear();
}

HRESULT QorComConnectionManager::connectionPoint(IUnknown* object,
                                                 CComPtr<IConnectionPoint>& point) const
{
  CComPtr<IConnectionPointContainer> container = kyComQuery<IConnectionPointContainer>(object);
  if (!container)
    return E_NOINTERFACE;
  return container->FindConnectionPoint(mInterfaceId, &point);
}

HRESULT QorComConnectionManager::advise(IUnknown* object, IUnknown* sink)
{
  if (!object || !sink)
    return E_POINTER;
  CComPtr<IConnectionPoint> point;
  if (HRESULT hr = connectionPoint(object, point); FAILED(hr))
    return hr;
  DWORD cookie = 0;
  if (HRESULT hr = point->Advise(sink, &cookie); FAILED(hr))
    return hr;
  // Recorded only once `Advise` has succeeded, so each record has a valid cookie. The key is the
  // raw pointer, kept alive by the reference in the record; `unadvise` must be given that same
  // pointer, as another interface pointer of the same object isn't found.
  mConnections[object] = Connection{CComPtr<IUnknown>(object), cookie};
  return S_OK;
}

HRESULT QorComConnectionManager::unadvise(IUnknown* object)
{
  if (!object)
    return E_POINTER;
  const auto found = mConnections.find(object);
  if (found == mConnections.end())
    return E_INVALIDARG;
  CComPtr<IConnectionPoint> point;
  HRESULT hr = connectionPoint(object, point);
  if (SUCCEEDED(hr))
    hr = point->Unadvise(found->second.cookie);
  // A failed `Unadvise` keeps the record and its cookie, so the call can be repeated. Erasing it
  // releases the manager's reference to the object.
  if (SUCCEEDED(hr))
    mConnections.erase(found);
  return hr;
}

HRESULT QorComConnectionManager::adviseAll(const std::vector<IUnknown*>& objects, IUnknown* sink)
{
  for (IUnknown* object : objects) {
    const HRESULT hr = object ? advise(object, sink) : E_INVALIDARG;
    if (FAILED(hr)) {
      // The earlier connections are taken back; the failing object has none.
      unadviseAll(objects);
      return hr;
    }
  }
  return S_OK;
}

// `adviseAll` relies on the stop at the first failure: when the third of three new objects can't
// be connected, the first two are disconnected here and the loop ends at the third, which has no
// record. The result of that clean-up is dropped in favour of the original error.
HRESULT QorComConnectionManager::unadviseAll(const std::vector<IUnknown*>& objects)
{
  for (IUnknown* object : objects)
    if (const HRESULT hr = object ? unadvise(object) : E_INVALIDARG; FAILED(hr))
      return hr;
  return S_OK;
}

HRESULT QorComConnectionManager::unadviseEverything()
{
  HRESULT last = S_OK;
  // The map isn't changed inside the loop, which keeps the iteration valid, and one object's
  // failure doesn't keep the others connected. The records go afterwards even where `Unadvise`
  // failed, so unlike `unadvise` this can't be retried.
  for (const auto& entry : mConnections) {
    CComPtr<IConnectionPoint> point;
    HRESULT hr = connectionPoint(entry.first, point);
    if (SUCCEEDED(hr))
      hr = point->Unadvise(entry.second.cookie);
    if (FAILED(hr))
      last = hr;
  }
  mConnections.clear();
  return last;
}

// Dynamic property ------------------------------------------------------------

QorDynamicProperty::QorDynamicProperty()
    : mValue(CComBSTR::fromUtf8("").view()), mWatched(IDynamicPropertyNotify2::iid)
{
  // The first property constructed fills the shared mark; later ones find it set.
  if (variesMark().empty())
    variesMark() = qorVariesText;
  mData.value.text = kNoUnitsName;
  mData.general.valueType = VT_BSTR;
}

QorDynamicProperty::~QorDynamicProperty()
{
  mValue.Clear();
  mSecond.Clear();
  mEnabledState = kDisabledForGood;
  // Has to happen here, while the cookies still exist: the manager's own destructor drops them
  // without disconnecting.
  mWatched.unadviseEverything();
}

HRESULT QorDynamicProperty::GetGUID(GUID* id)
{
  if (!id)
    return E_POINTER;
  *id = kGuid;
  return S_OK;
}

HRESULT QorDynamicProperty::GetDisplayName(BSTR* name)
{
  return underModuleState([&] { return textResult(mName, name); });
}

HRESULT QorDynamicProperty::GetCategoryName(BSTR* name)
{
  // A property without category answers an empty text, not an error.
  return underModuleState([&] { return textResult(mCategory ? *mCategory : "", name); });
}

HRESULT QorDynamicProperty::IsPropertyEnabled(IUnknown*, std::int32_t* enabled)
{
  if (!enabled)
    return E_POINTER;
  *enabled = isEnabled() ? 1 : 0;
  return S_OK;
}

HRESULT QorDynamicProperty::IsPropertyReadOnly(std::int32_t* readOnly)
{
  if (!readOnly)
    return E_POINTER;
  *readOnly = 0;
  return S_OK;
}

HRESULT QorDynamicProperty::GetDescription(BSTR* text)
{
  return underModuleState([&] { return textResult(mDescription, text); });
}

HRESULT QorDynamicProperty::GetCurrentValueType(VARTYPE* type)
{
  if (!type)
    return E_POINTER;
  *type = VT_BSTR;
  return S_OK;
}

HRESULT QorDynamicProperty::GetCurrentValueData(IUnknown*, VARIANT* value)
{
  if (!value)
    return E_POINTER;
  // `VariantCopy` clears the destination before copying, so the caller must pass an initialised
  // VARIANT.
  return underModuleState([&] { return VariantCopy(value, &mValue); });
}

HRESULT QorDynamicProperty::SetCurrentValueData(IUnknown*, const VARIANT value)
{
  if (value.vt != VT_BSTR)
    return E_INVALIDARG;
  return underModuleState([&] {
    // Besides saving work, this ends the round trip between properties that serve each other: A
    // takes "5" and notifies B, B takes "5" and notifies A, and A finds its text unchanged and
    // stops.
    if (textOf(value) == textOf(mValue))
      return S_OK;
    CComVariant previous(mValue);
    // Stored before `applyValue`, because the object notified there may read the value back
    // through `GetCurrentValueData` and must get the new one. The copy in `previous` allows the
    // return to the old value on failure.
    mValue = CComVariant(value);
    const HRESULT hr = applyValue(true, previous);
    if (FAILED(hr))
      mValue = previous;
    return hr;
  });
}

// `mOwnSinks` chooses where the sink is kept, and `Disconnect` goes by the same flag, so it
// shouldn't change while sinks are connected.
HRESULT QorDynamicProperty::Connect(IDynamicPropertyNotify2* sink)
{
  return underModuleState([&] {
    if (!mOwnSinks)
      return QorDynamicPropertyImpl::connect(mData, sink);
    return sink ? connectSink(sink) : E_POINTER;
  });
}

HRESULT QorDynamicProperty::Disconnect()
{
  return underModuleState(
      [&] { return mOwnSinks ? disconnectSinks() : QorDynamicPropertyImpl::disconnect(mData); });
}

HRESULT QorDynamicProperty::GetNumPropertyValues(std::int32_t* count)
{
  if (!count)
    return E_POINTER;
  *count = 0;
  return S_OK;
}

HRESULT QorDynamicProperty::GetPropValueName(std::int32_t, BSTR* name)
{
  return name ? E_NOTIMPL : E_POINTER;
}

HRESULT QorDynamicProperty::GetPropValueData(std::int32_t, VARIANT*)
{
  return E_NOTIMPL;
}

// Takes over the watched object's value through `SetCurrentValueData`, so the same rules hold: a
// value that isn't a text is refused, an equal one changes nothing, and a new one is passed on by
// `applyValue`.
HRESULT QorDynamicProperty::OnChanged(IUnknown* object)
{
  return underModuleState([&] {
    CComPtr<IDynamicProperty2> watched = kyComQuery<IDynamicProperty2>(object);
    if (!watched)
      return E_NOINTERFACE;
    CComVariant value;
    if (HRESULT hr = watched->GetCurrentValueData(object, &value); FAILED(hr))
      return hr;
    return SetCurrentValueData(object, value);
  });
}

void QorDynamicProperty::setUp(const std::string& name, const std::string& description,
                               const std::string* category, std::int32_t propertyId,
                               const QorPropertyValue& record)
{
  mName = name;
  mDescription = description;
  // Only the pointer is stored, so the category string must outlive the property or its next
  // `setUp`.
  mCategory = category;
  mPropertyId = propertyId;
  mData.value = record;
  mData.general = QorPropertyGeneral(record.key, record.value1, VT_BSTR);
  mData.display.dispId = record.key;
  mSettingsLoaded = true;
}

void QorDynamicProperty::reset(const VARIANT& value, bool keepRecord)
{
  mSettingsLoaded = false;
  mData.general.valueType = VT_BSTR;
  mValue = CComVariant(value);
  mSecond.Clear();
  // `setEnabled` can't lift this state, so the property stays disabled even if it is enabled
  // later.
  mEnabledState = kDisabledForGood;
  if (!keepRecord)
    mData.general.descriptionId = 0;
}

// Keeps the identifier equal in all four records. The value record's key is also what `operator==`
// compares, so this changes which properties count as equal.
void QorDynamicProperty::setOwnerData(std::int32_t value)
{
  mData.general.dispId = value;
  mData.value.key = value;
  mData.display.dispId = value;
  mData.choice.dispId = value;
  mChanged = true;
}

void QorDynamicProperty::setEnabled(bool enabled)
{
  if (mEnabledState != kDisabledForGood)
    mEnabledState = enabled ? kEnabled : kDisabled;
}

HRESULT QorDynamicProperty::connectTo(IUnknown* object)
{
  // The cast picks one of the three interface bases; a direct conversion to `IUnknown` would be
  // ambiguous.
  return mWatched.advise(object, static_cast<IDynamicPropertyNotify2*>(this));
}

HRESULT QorDynamicProperty::disconnectAll()
{
  return mWatched.unadviseEverything();
}

HRESULT QorDynamicProperty::variesText(BSTR* text) const
{
  return copyText(variesMark(), text);
}

HRESULT QorDynamicProperty::editorProgId(BSTR* progId) const
{
  return copyText(kTextEditorProgId, progId);
}

HRESULT QorDynamicProperty::notifyConnected()
{
  auto* self = static_cast<IDynamicProperty2*>(this);
  // Works on a copy that holds its own references, since a sink may connect or disconnect during
  // `OnChanged` and change `mSinks`.
  std::vector<CComPtr<IDynamicPropertyNotify2>> sinks = mSinks;
  if (mData.sink)
    sinks.push_back(mData.sink);
  for (const auto& sink : sinks) {
    CComPtr<IDynamicPropertyNotify2> notify = kyComQuery<IDynamicPropertyNotify2>(sink);
    if (!notify)
      continue;
    const HRESULT hr = notify->OnChanged(self);
    // `E_NOTIMPL` counts as not interested; another failure ends the round, and the sinks after it
    // aren't told.
    if (FAILED(hr) && hr != E_NOTIMPL)
      return hr;
  }
  return S_OK;
}

// With own sinks, or while the value is the varies mark, it answers S_OK without writing to
// `text`, so the caller should set it to null beforehand.
HRESULT QorDynamicProperty::valueText(BSTR* text)
{
  if (!text)
    return E_POINTER;
  if (mOwnSinks)
    return S_OK;
  const std::string current = textOf(mValue);
  if (current == variesMark())
    return S_OK;
  return textResult(current, text);
}

bool QorDynamicProperty::operator==(const QorDynamicProperty& other) const
{
  if (this == &other)
    return true;
  if (mData.value.key != other.mData.value.key)
    return false;
  // Pointer equality is a shortcut before the texts are compared. A property without category
  // equals only itself.
  return mCategory && other.mCategory &&
         (mCategory == other.mCategory || *mCategory == *other.mCategory) && mName == other.mName;
}

bool QorDynamicProperty::precedes(const QorDynamicProperty& other) const
{
  if (this == &other)
    return false;
  if (!mCategory || !other.mCategory)
    return !mCategory && !other.mCategory;
  // A shared category pointer means the same category, so the names decide. Otherwise the category
  // texts go first: "Geometry"/"Width" precedes "Text"/"Height", though "Height" sorts before
  // "Width".
  if (mCategory == other.mCategory)
    return qorCollate(mName, other.mName) < 0;
  const int byCategory = qorCollate(*mCategory, *other.mCategory);
  return byCategory != 0 ? byCategory < 0 : qorCollate(mName, other.mName) < 0;
}

bool QorDynamicProperty::isLessThan(const QorDynamicProperty& other) const
{
  // Two properties without category each precede the other; the second test turns that into
  // neither being less.
  return precedes(other) && !other.precedes(*this);
}

// Passes the change to the served object. Its result decides whether `SetCurrentValueData` keeps
// the new value; with no served object, or one without the notify interface, the value is kept.
HRESULT QorDynamicProperty::applyValue(bool apply, const VARIANT&)
{
  if (!apply || !mServed)
    return S_OK;
  CComPtr<IDynamicPropertyNotify2> served = kyComQuery<IDynamicPropertyNotify2>(mServed);
  return served ? served->OnChanged(static_cast<IDynamicProperty2*>(this)) : S_OK;
}

HRESULT QorDynamicProperty::connectSink(IDynamicPropertyNotify2* sink)
{
  mSinks.emplace_back(sink);
  return S_OK;
}

// Drops every sink at once, as `Disconnect` isn't told which one is leaving.
HRESULT QorDynamicProperty::disconnectSinks()
{
  mSinks.clear();
  return S_OK;
}

HRESULT QorDynamicProperty::textResult(const std::string& text, BSTR* out) const
{
  return copyText(text, out);
}
