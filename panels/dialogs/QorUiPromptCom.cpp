// QorUiPromptCom.cpp - the new element's automation object for the
// property palette, its sink, the running command's object, and text
// properties read and written through late binding.
#include "QorUiPromptCom.h"

#include "KyApDocManager.h"
#include "KyComRegistry.h"
#include "KyDbDatabase.h"
#include "KyEdInput.h"
#include "KyPpPropertyPalette.h"
#include "QorDict.h"
#include "QorPanelsApp.h"
#include "QorStrObjIdList.h"
#include "QorUiPromptShared.h"

namespace {

// Keeps a new element's automation object beside a create prompt and moves text between it and the
// command line. The object is created and connected to a sink, handed to the host as the current
// command's object, and later taken back and released; a property change reported to the sink
// interrupts the waiting prompt. The style functions build on the late-bound property functions,
// which find a name's dispatch id and read or write through IDispatch.
constexpr const char* kStyleNameProperty = "StyleName";

template <class T> void releaseAndClear(T*& pointer)
{
  if (pointer)
    pointer->Release();
  pointer = nullptr;
}

CComPtr<IConnectionPoint> notifyConnectionPoint(IUnknown* object)
{
  CComPtr<IConnectionPointContainer> container = kyComQuery<IConnectionPointContainer>(object);
  CComPtr<IConnectionPoint> point;
  if (container)
    container->FindConnectionPoint(IPropertyNotifySink::iid, &point);
  return point;
}

HRESULT invokePut(IDispatch& dispatch, DISPID id, WORD flags, VARIANT& value)
{
  // A property write through IDispatch must pass its new value as the named argument
  // DISPID_PROPERTYPUT.
  DISPID named = DISPID_PROPERTYPUT;
  DISPPARAMS put{&value, &named, 1, 1};
  return dispatch.Invoke(id, GUID_NULL, 0, flags, &put, nullptr, nullptr, nullptr);
}

} // namespace

HRESULT qorCreateComObjectForPrompt(KyApDocument* document, IPropertyNotifySink* sink,
                                    DWORD* cookie, REFCLSID classId, REFIID interfaceId,
                                    IUnknown** object, IUnknown** objectInterface,
                                    IQorObject** qorObject)
{
  if (!object || !objectInterface || !qorObject)
    return E_POINTER;
  *object = *objectInterface = nullptr;
  *qorObject = nullptr;
  HRESULT hr = CoCreateInstance(classId, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown,
                                reinterpret_cast<void**>(object));
  if (FAILED(hr))
    return hr;
  hr = (*object)->QueryInterface(interfaceId, reinterpret_cast<void**>(objectInterface));
  if (FAILED(hr)) {
    // Undoes the creation, so the caller has nothing to release after a failure.
    releaseAndClear(*object);
    *objectInterface = nullptr;
    return hr;
  }
  (*object)->QueryInterface(IQorObject::iid, reinterpret_cast<void**>(qorObject));
  // An object without IQorObject still counts as success, with *qorObject null and no set-up;
  // without a database the set-up gets a null space id.
  if (*qorObject) {
    KyDbDatabase* database = document ? document->database() : nullptr;
    (*qorObject)->SetUp(database ? database->currentSpaceId() : KyDbObjectId(), 0);
  }
  // Without a sink or a connection point nothing is connected, yet S_OK is returned and *cookie
  // isn't written, so its earlier value stays.
  if (CComPtr<IConnectionPoint> point = notifyConnectionPoint(*objectInterface); point && sink)
    point->Advise(sink, cookie);
  return S_OK;
}

void qorReleaseComObjectForPrompt(KyApDocument*, IPropertyNotifySink*, DWORD cookie,
                                  IUnknown* object, IUnknown* objectInterface,
                                  IQorObject* qorObject)
{
  // Disconnected while the interface is still held, since the connection point is reached through
  // it. The pointers come by value, so the caller's own copies aren't cleared and must not be used
  // afterwards.
  if (objectInterface)
    if (CComPtr<IConnectionPoint> point = notifyConnectionPoint(objectInterface))
      point->Unadvise(cookie);
  releaseAndClear(object);
  releaseAndClear(objectInterface);
  releaseAndClear(qorObject);
}

ULONG qorPromptSinkAddRef(QorPromptSink*, ULONG* count)
{
  return ++*count;
}

ULONG qorPromptSinkRelease(QorPromptSink* sink, ULONG* count)
{
  // The old count is kept in a local because the counter may belong to the sink being deleted:
  // from 2 this answers 1, from 1 it deletes and answers 0.
  const ULONG was = (*count)--;
  if (was == 1)
    delete sink;
  return was - 1;
}

HRESULT qorPromptSinkQueryInterface(QorPromptSink* sink, ULONG* count, REFIID iid, void** out)
{
  if (!out)
    return E_POINTER;
  if (iid != IID_IUnknown && iid != IPropertyNotifySink::iid) {
    *out = nullptr;
    return E_NOINTERFACE;
  }
  *out = static_cast<IPropertyNotifySink*>(sink);
  ++*count;
  return S_OK;
}

HRESULT qorPromptSinkOnChanged(KyApDocument* document, DISPID)
{
  // The property id is ignored: whichever property changed, the prompt is woken.
  if (document)
    kyDocManagerPtr()->sendModelessInterrupt(document);
  return S_OK;
}

HRESULT qorPromptSinkOnRequestEdit()
{
  // S_FALSE would refuse the edit.
  return S_OK;
}

QorPaletteState* qorSetCommandObject(IUnknown* object, bool enabled)
{
  if (!enabled || !object)
    return nullptr;
  QorPaletteState* record = qorBeginTemporaryPalette();
  kyedSetIUnknownForCurrentCommand(object);
  return record;
}

void qorClearCommandObject(QorPaletteState*& record)
{
  if (!record)
    return;
  // Undoes qorSetCommandObject in reverse order: the object goes first, then the palette state.
  kyedSetIUnknownForCurrentCommand(nullptr);
  qorEndTemporaryPalette(record);
}

DISPID qorGetDispId(IUnknown* object, const char* name)
{
  CComPtr<IDispatch> dispatch = kyComQuery<IDispatch>(object);
  if (!dispatch || !name)
    return DISPID_UNKNOWN;
  const CComBSTR wide = CComBSTR::fromUtf8(name);
  const OLECHAR* names[] = {wide.m_str};
  DISPID id = DISPID_UNKNOWN;
  return SUCCEEDED(dispatch->GetIDsOfNames(GUID_NULL, names, 1, 0, &id)) ? id : DISPID_UNKNOWN;
}

bool qorGetStringProperty(IUnknown* object, DISPID id, std::string& text)
{
  CComPtr<IDispatch> dispatch = kyComQuery<IDispatch>(object);
  DISPPARAMS none;
  CComVariant value;
  // Values that aren't text are converted, so an integer 12 reads as "12"; one that can't be
  // converted counts as unreadable.
  if (!dispatch ||
      FAILED(dispatch->Invoke(id, GUID_NULL, 0, DISPATCH_PROPERTYGET, &none, &value, nullptr,
                              nullptr)) ||
      FAILED(value.ChangeType(VT_BSTR)))
    return false;
  return kyUtf8FromUtf16(kyBstrView(value.bstrVal), text);
}

bool qorSetStringProperty(IUnknown* object, DISPID id, const std::string& text)
{
  CComPtr<IDispatch> dispatch = kyComQuery<IDispatch>(object);
  if (!dispatch)
    return false;
  CComVariant value(CComBSTR::fromUtf8(text).view());
  // The second try covers objects that take the property only by reference. IQorObject is told
  // only after one of the two has succeeded.
  if (FAILED(invokePut(*dispatch, id, DISPATCH_PROPERTYPUT, value)) &&
      FAILED(invokePut(*dispatch, id, DISPATCH_PROPERTYPUTREF, value)))
    return false;
  if (CComPtr<IQorObject> family = kyComQuery<IQorObject>(object))
    family->PropertyChanged(id);
  return true;
}

bool qorGetStyleName(IUnknown* object, std::string& text)
{
  return qorGetStringProperty(object, qorGetDispId(object, kStyleNameProperty), text);
}

bool qorSetStyleName(IUnknown* object, const std::string& text)
{
  return qorSetStringProperty(object, qorGetDispId(object, kStyleNameProperty), text);
}

void qorPrepareStyleList(KyApDocument* document, const char* dictionaryName,
                         const KyRxClass* recordClass, QorStrObjIdList& styles, IUnknown* object)
{
  KyDbDatabase* database = document ? document->database() : nullptr;
  if (!recordClass || !dictionaryName || !*dictionaryName || !database || !object)
    return;
  QorDict dictionary(dictionaryName, recordClass, nullptr, true, database);
  if (!dictionary.isValid() || dictionary.getNameIdList(styles) != Kymo::eOk)
    return;
  std::string current;
  // Only a name that was read and is empty gets replaced; a failed read or an existing name leaves
  // the object as it is.
  if (qorGetStyleName(object, current) && current.empty())
    qorSetStyleName(object, QorDict::standardName());
}

bool qorPromptStyleName(const QorStrObjIdList& styles, IUnknown* object, DISPID id,
                        const char* label)
{
  std::string current;
  int index = -1;
  if (!qorGetStringProperty(object, id, current) || !styles.findName(current, index))
    return false;
  const int chosen = qorAskStyleName(styles, label ? label : "", current, kQorCreateStyleTexts);
  QorRmCString name;
  KyDbObjectId styleId;
  if (chosen < 0 || !styles.getAt(chosen, name, styleId))
    return false;
  // True only once the object has taken the name; a refusal is reported with the label and the
  // chosen name.
  if (qorSetStringProperty(object, id, name.str()))
    return true;
  kyutPrintf(qorPanelsText(23398).c_str(), label ? label : "", name.c_str());
  return false;
}

bool qorPromptStyleNameDefault(const QorStrObjIdList& styles, IUnknown* object)
{
  return qorPromptStyleName(styles, object, qorGetDispId(object, kStyleNameProperty),
                            qorPanelsText(23402).c_str());
}
