// QorPanelsDemoToolObject.cpp - a mass element's sizes through automation,
// on an element opened by id or one held in memory.
#include "QorPanelsDemoToolObject.h"

#include <cmath>

#include "KyComRegistry.h"
#include "QorDbMassElem.h"
#include "QorDbObject.h"

namespace {

// Exposes a mass element's width, depth, height and description as automation properties. Calls
// come in through a dispatch table filled in the constructor, whose handlers convert VARIANTs and
// pass on to the typed methods. Those work on the first target there is: an element the object
// owns, one lent through attachObject, or the database element with the stored id, opened just for
// the call. The not-carried flags are kept apart from the element, in a map by key.
constexpr IID kDemoMassElemInterface = {
    0x4C6F1D22, 0x5B3A, 0x4E7D, {0x9A, 0x41, 0x27, 0xC8, 0x3E, 0x11, 0x90, 0x5B}};
constexpr const char* kSizeNames[] = {"Width", "Depth", "Height"};
constexpr DISPID kDescriptionId = 0x10000;

struct SizeAccess {
  Kymo::ErrorStatus (QorDbMassElem::*get)(double&) const;
  Kymo::ErrorStatus (QorDbMassElem::*set)(double);
};
// Rows must follow the order of kSizeNames, since one index picks both: index 1 is named Depth and
// reads and writes the depth.
constexpr SizeAccess kSizes[] = {
    {&QorDbMassElem::getWidth, &QorDbMassElem::setWidth},
    {&QorDbMassElem::getDepth, &QorDbMassElem::setDepth},
    {&QorDbMassElem::getHeight, &QorDbMassElem::setHeight},
};

constexpr CLSID kDemoMassElemObjectClass = {
    0x4C6F1D23, 0x5B3A, 0x4E7D, {0x9A, 0x41, 0x27, 0xC8, 0x3E, 0x11, 0x90, 0x5B}};
// The name mass elements give for their automation class.
constexpr const char* kMassElemProgId = "Qor.DbMassElem";

} // namespace

QorDemoMassElemObject::QorDemoMassElemObject() : mTable(kDemoMassElemInterface)
{
  // The handlers copy i, so each keeps its own index after the loop ends. They also hold this,
  // which stays good because the table is the object's own member.
  for (int i = 0; i < 3; ++i) {
    mTable.add(i + 1, kSizeNames[i], INVOKE_PROPERTYGET,
               [this, i](const std::vector<VARIANT*>&, VARIANT* result) {
                 double value = 0;
                 const HRESULT hr = size(i, value);
                 return FAILED(hr) ? hr : CComVariant(value).Detach(result);
               });
    mTable.add(i + 1, kSizeNames[i], INVOKE_PROPERTYPUT,
               [this, i](const std::vector<VARIANT*>& args, VARIANT*) {
                 return args.empty() ? DISP_E_BADPARAMCOUNT : putSize(i, *args[0]);
               });
  }
  mTable.add(kDescriptionId, "Description", INVOKE_PROPERTYGET,
             [this](const std::vector<VARIANT*>&, VARIANT* result) {
               std::string text;
               const HRESULT hr = description(text);
               return FAILED(hr) ? hr : CComVariant(CComBSTR::fromUtf8(text).view()).Detach(result);
             });
  mTable.add(kDescriptionId, "Description", INVOKE_PROPERTYPUT,
             [this](const std::vector<VARIANT*>& args, VARIANT*) {
               CComVariant text;
               // A missing argument and one that won't convert to a string give the same code.
               if (args.empty() || FAILED(VariantChangeType(&text, args[0], 0, VT_BSTR)))
                 return DISP_E_TYPEMISMATCH;
               std::string utf8;
               kyUtf8FromUtf16(kyBstrView(text.bstrVal), utf8);
               return setDescription(utf8);
             });
}

HRESULT QorDemoMassElemObject::description(std::string& text) const
{
  // The plain cast below relies on ownBox making a mass element and attachObject refusing other
  // kinds of object.
  if (KyDbObject* held = mOwned ? mOwned.get() : mLent) {
    text = static_cast<QorDbMassElem*>(held)->description();
    return S_OK;
  }
  KyDbOpenGuard<QorDbMassElem> element(mId, KyDbOpenMode::eForRead);
  if (!element)
    return E_FAIL;
  text = element->description();
  return S_OK;
}

HRESULT QorDemoMassElemObject::setDescription(const std::string& text)
{
  if (KyDbObject* held = mOwned ? mOwned.get() : mLent)
    return static_cast<QorDbMassElem*>(held)->setDescription(text.c_str()) == Kymo::eOk ? S_OK
                                                                                        : E_FAIL;
  KyDbOpenGuard<QorDbMassElem> element(mId, KyDbOpenMode::eForWrite);
  return element && element->setDescription(text.c_str()) == Kymo::eOk ? S_OK : E_FAIL;
}

QorDemoMassElemObject::~QorDemoMassElemObject() = default;

void QorDemoMassElemObject::ownBox()
{
  // A second call keeps the element, with whatever sizes it has by then.
  if (!mOwned)
    mOwned = QorDbMassElem::create(kQorMassElemBox);
}

// The index is used unchecked to pick a row of kSizes, so callers must pass 0 to 2.
HRESULT QorDemoMassElemObject::size(int index, double& value) const
{
  if (KyDbObject* held = mOwned ? mOwned.get() : mLent)
    return (static_cast<QorDbMassElem*>(held)->*kSizes[index].get)(value) == Kymo::eOk ? S_OK
                                                                                       : E_FAIL;
  KyDbOpenGuard<QorDbMassElem> element(mId, KyDbOpenMode::eForRead);
  return element && (element.get()->*kSizes[index].get)(value) == Kymo::eOk ? S_OK : E_FAIL;
}

HRESULT QorDemoMassElemObject::setSize(int index, double value)
{
  // The negated test refuses NaN along with zero and negatives, since NaN > 0 is false; isfinite
  // then catches positive infinity. This comes before an element is opened for writing.
  if (!(value > 0) || !std::isfinite(value))
    return E_INVALIDARG;
  const auto set = [&](QorDbMassElem* element) {
    return element && (element->*kSizes[index].set)(value) == Kymo::eOk ? S_OK : E_FAIL;
  };
  if (KyDbObject* held = mOwned ? mOwned.get() : mLent)
    return set(QorDbMassElem::cast(held));
  KyDbOpenGuard<QorDbMassElem> element(mId, KyDbOpenMode::eForWrite);
  return set(element.get());
}

HRESULT QorDemoMassElemObject::putSize(int index, const VARIANT& value)
{
  CComVariant converted;
  if (FAILED(VariantChangeType(&converted, &value, 0, VT_R8)))
    return DISP_E_TYPEMISMATCH;
  return setSize(index, converted.dblVal);
}

HRESULT QorDemoMassElemObject::get_ObjectID(KyDbObjectId* id)
{
  if (!id)
    return E_POINTER;
  *id = mId;
  return S_OK;
}

HRESULT QorDemoMassElemObject::SetObjectIds(KyDbObjectId id, KyDbObjectId, void*)
{
  // Opened only to prove that the id leads to a mass element; a refused id leaves mId as it was.
  // The guard ends with the if statement, so the element is closed again before the id is stored.
  if (KyDbOpenGuard<QorDbMassElem> element(id, KyDbOpenMode::eForRead); !element)
    return E_INVALIDARG;
  mId = id;
  return S_OK;
}

HRESULT QorDemoMassElemObject::heldObject(KyDbObject** object)
{
  if (!object)
    return E_POINTER;
  *object = mOwned ? mOwned.get() : mLent;
  return S_OK;
}

// The pointer is kept past the call, so detachObject has to come before the object goes away. An
// owned box, where there is one, still takes precedence over the lent object.
HRESULT QorDemoMassElemObject::attachObject(KyDbObject* object)
{
  if (!QorDbMassElem::cast(object))
    return E_INVALIDARG;
  mLent = object;
  return S_OK;
}

HRESULT QorDemoMassElemObject::detachObject()
{
  mLent = nullptr;
  return S_OK;
}

HRESULT QorDemoMassElemObject::GetNotCarried(const VARIANT key, std::int32_t* notCarried)
{
  if (!notCarried)
    return E_POINTER;
  if (key.vt != VT_I4)
    return E_INVALIDARG;
  // Looking up with find adds no entry for a key never set, and such a key reads as 0.
  const auto found = mFlags.find(key.lVal);
  *notCarried = found != mFlags.end() && found->second ? 1 : 0;
  return S_OK;
}

HRESULT QorDemoMassElemObject::SetNotCarried(const VARIANT key, std::int32_t notCarried)
{
  if (key.vt != VT_I4)
    return E_INVALIDARG;
  // Only zero or nonzero is kept, so a flag set to 5 reads back as 1.
  mFlags[key.lVal] = notCarried != 0;
  return S_OK;
}

void qorDemoRegisterMassElemObject()
{
  kyComRegisterClass(kDemoMassElemObjectClass, kMassElemProgId, [](REFIID iid, void** out) {
    // The family's entity automation interface is a dispatch interface.
    const IID& asked = iid == kQorEntityAutomationIid ? IDispatch::iid : iid;
    return CComObject<QorDemoMassElemObject>::create()->QueryInterface(asked, out);
  });
}

void qorDemoUnregisterMassElemObject()
{
  kyComUnregisterClass(kDemoMassElemObjectClass);
}
