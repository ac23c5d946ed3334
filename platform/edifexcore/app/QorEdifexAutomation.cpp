// QorEdifexAutomation.cpp - property tables and the automation object base.
#include "QorEdifexAutomation.h"

#include <algorithm>
#include <cctype>
#include <limits>

#include "KyComRegistry.h"
#include "QorVariantPacking.h"

// Keeps automation property values by DISPID and serves them both to direct callers and to
// IDispatch clients through one get and put path. A class table finds a property by id or caseless
// name; the object then converts an incoming value, has it validated, compares it with the kept
// one, and only on a difference stores it, calls the derived class and tells the sinks. The rest
// passes word of copied elements to a COM service and registers a recorder for it, whose instances
// all share one process-wide list.
bool QorAutomationClass::CaselessLess::operator()(std::string_view a, std::string_view b) const
{
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    // The cast matters: tolower is undefined for a negative char, which bytes above 0x7F can be.
    return std::tolower(static_cast<unsigned char>(x)) <
           std::tolower(static_cast<unsigned char>(y));
  });
}

namespace {

// The variant comparison knows scalars only: objects compare by identity and
// arrays always count as a change.
bool sameValue(const VARIANT& a, const VARIANT& b)
{
  // A differing type is a change even for equal numbers, so an entry still empty never equals a
  // converted number or text.
  if (a.vt != b.vt || (a.vt & VT_ARRAY))
    return false;
  if (a.vt == VT_UNKNOWN || a.vt == VT_DISPATCH)
    return a.punkVal == b.punkVal;
  return qorVariantCompare(a, b, 0.0) == 0;
}

} // namespace

// The maps hold indexes into mProperties, not copies. With a repeated id or name the first entry
// wins, since emplace leaves an existing key alone.
QorAutomationClass::QorAutomationClass(const CLSID& classId, const IID& interfaceId,
                                       std::vector<QorAutomationProperty> properties)
    : mClassId(classId), mInterfaceId(interfaceId), mProperties(std::move(properties))
{
  for (std::size_t i = 0; i < mProperties.size(); ++i) {
    mById.emplace(mProperties[i].id, i);
    mByName.emplace(mProperties[i].name, i);
  }
}

const QorAutomationProperty* QorAutomationClass::find(DISPID id) const
{
  const auto it = mById.find(id);
  return it == mById.end() ? nullptr : &mProperties[it->second];
}

const QorAutomationProperty* QorAutomationClass::find(std::string_view name) const
{
  const auto it = mByName.find(name);
  return it == mByName.end() ? nullptr : &mProperties[it->second];
}

// Keeps only a reference to the class, which must outlive the object. The handlers capture `this`,
// which stays valid because the object can't be copied.
QorAutomationObject::QorAutomationObject(const QorAutomationClass& automationClass)
    : mClass(automationClass), mTable(automationClass.interfaceId())
{
  for (const QorAutomationProperty& property : mClass.properties()) {
    // An unset value reads as its type's zero.
    CComVariant initial;
    // A type that an empty variant can't convert to gets no entry here; getProperty then answers
    // with an empty variant.
    if (SUCCEEDED(initial.ChangeType(property.type)))
      mValues[property.id] = initial;
    const DISPID id = property.id;
    mTable.add(id, property.name, INVOKE_PROPERTYGET,
               [this, id](const std::vector<VARIANT*>&, VARIANT* result) {
                 return getProperty(id, result);
               });
    mTable.add(id, property.name, INVOKE_PROPERTYPUT,
               [this, id](const std::vector<VARIANT*>& args, VARIANT* /*result*/) {
                 return args.size() == 1 ? putProperty(id, *args.front()) : DISP_E_BADPARAMCOUNT;
               });
  }
}

HRESULT QorAutomationObject::getProperty(DISPID id, VARIANT* value) const
{
  if (!value)
    return E_POINTER;
  if (!mClass.find(id))
    return DISP_E_MEMBERNOTFOUND;
  const auto it = mValues.find(id);
  // The caller's variant must be initialised beforehand, since both calls first release what it
  // holds.
  return it == mValues.end() ? VariantClear(value) : VariantCopy(value, &it->second);
}

HRESULT QorAutomationObject::getProperty(std::string_view name, VARIANT* value) const
{
  const QorAutomationProperty* property = mClass.find(name);
  return property ? getProperty(property->id, value) : DISP_E_UNKNOWNNAME;
}

// Dispatch calls, writes by name and putTextProperty all end here, so conversion, validation and
// notification apply to each of them.
HRESULT QorAutomationObject::putProperty(DISPID id, const VARIANT& value)
{
  const QorAutomationProperty* property = mClass.find(id);
  if (!property)
    return DISP_E_MEMBERNOTFOUND;
  CComVariant converted;
  // Converts into a temporary, so a failed conversion or a refusal leaves the kept value
  // untouched.
  if (HRESULT hr = VariantChangeType(&converted, &value, 0, property->type); FAILED(hr))
    return hr;
  if (HRESULT hr = validate(id, converted); FAILED(hr))
    return hr;
  CComVariant& stored = mValues[id];
  if (sameValue(stored, converted))
    return S_OK;
  // The order counts: changed() and the sinks read the new value through getProperty, and values
  // that changed() brings into step are ready before the sinks hear of this id.
  stored = converted;
  changed(id);
  fire([id](IPropertyNotifySink* sink) { sink->OnChanged(id); });
  return S_OK;
}

HRESULT QorAutomationObject::putProperty(std::string_view name, const VARIANT& value)
{
  const QorAutomationProperty* property = mClass.find(name);
  return property ? putProperty(property->id, value) : DISP_E_UNKNOWNNAME;
}

// Converts a copy, so the kept value retains its type: a VT_I4 of 5 reads as 5.0.
double QorAutomationObject::realProperty(DISPID id) const
{
  // Integers, flags and numeric texts are kept in their own types; the
  // union's real member reads their bits, not their value.
  CComVariant value;
  CComVariant real;
  if (FAILED(getProperty(id, &value)) || FAILED(VariantChangeType(&real, &value, 0, VT_R8)))
    return std::numeric_limits<double>::quiet_NaN();
  return real.dblVal;
}

std::string QorAutomationObject::textProperty(DISPID id) const
{
  CComVariant value;
  // The status can be ignored: on failure the variant stays empty and the text comes back empty.
  getProperty(id, &value);
  std::string out;
  if (value.vt == VT_BSTR)
    kyUtf8FromUtf16(kyBstrView(value.bstrVal), out);
  return out;
}

// The text is still converted to the property's own type, so "12" written to a VT_I4 property is
// kept as the integer 12.
HRESULT QorAutomationObject::putTextProperty(DISPID id, const std::string& text)
{
  std::u16string wide;
  kyUtf16FromUtf8(text, wide);
  return putProperty(id, CComVariant(std::u16string_view(wide)));
}

namespace {

std::vector<std::pair<KyDbObjectId, KyDbObjectId>>& elementCopyRecords()
{
  // Built on first use and never emptied here, so the pairs outlast the recorder that added them
  // and unregistering the service.
  static std::vector<std::pair<KyDbObjectId, KyDbObjectId>> records;
  return records;
}

/// Keeps the pairs; what a full service does with them is its own.
class QorElementCopyRecorder : public IQorElementCopy {
public:
  using Interfaces = KyInterfaces<IQorElementCopy>;
  HRESULT ElementMade(KyDbObjectId source, KyDbObjectId made) override
  {
    elementCopyRecords().emplace_back(source, made);
    return S_OK;
  }
};

} // namespace

void qorTellElementCopied(KyDbObjectId source, KyDbObjectId made)
{
  // Checked first, so that an element made from nothing doesn't cost a service lookup.
  if (source.isNull())
    return;
  CComPtr<IQorElementCopy> service;
  if (SUCCEEDED(CoCreateInstance(kQorElementCopyServiceClsid, nullptr, CLSCTX_ALL,
                                 IQorElementCopy::iid, reinterpret_cast<void**>(&service))) &&
      service)
    service->ElementMade(source, made); // what it answers changes nothing here
}

const std::vector<std::pair<KyDbObjectId, KyDbObjectId>>& qorElementCopyRecords()
{
  return elementCopyRecords();
}

void qorRegisterElementCopyService()
{
  // Each request makes a new recorder; no state is lost by that, as the records live outside it.
  kyComRegisterClass(kQorElementCopyServiceClsid, "", [](REFIID iid, void** out) {
    return CComObject<QorElementCopyRecorder>::create()->QueryInterface(iid, out);
  });
}

void qorUnregisterElementCopyService()
{
  kyComUnregisterClass(kQorElementCopyServiceClsid);
}
