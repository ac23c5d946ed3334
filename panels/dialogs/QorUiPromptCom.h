// QorUiPromptCom.h - what the family's create prompts use to show the new
// element on the property palette: its automation object with a sink for its
// property changes, the object handed to the host as the running command's,
// its "StyleName" read and written, and the style question on it.
#pragma once
#include <string>

#include "KyComDispatch.h"
#include "KyDbObjectId.h"
#include "QorUiPaletteVisibility.h"

class KyApDocument;
class KyRxClass;
class QorStrObjIdList;

/// The family's automation interface of its objects, shared by every module.
struct IQorObject : IUnknown {
  static constexpr IID iid = {
      0x3C1D6A52, 0x8E07, 0x4F3B, {0x9D, 0x24, 0x61, 0x5A, 0x0E, 0x73, 0xB2, 0x48}};
  /// Readies the object for a new element of `ownerSpace`; `flags` 0.
  virtual HRESULT SetUp(KyDbObjectId ownerSpace, std::int32_t flags) = 0;
  /// A property was written through automation.
  virtual HRESULT PropertyChanged(DISPID id) = 0;
};

/// Makes the object of `classId`, its interface `interfaceId` and its
/// IQorObject, sets it up for the document's current space and connects
/// `sink` to its property changes (the cookie kept). A failure leaves all
/// three outputs null.
HRESULT qorCreateComObjectForPrompt(KyApDocument* document, IPropertyNotifySink* sink,
                                    DWORD* cookie, REFCLSID classId, REFIID interfaceId,
                                    IUnknown** object, IUnknown** objectInterface,
                                    IQorObject** qorObject);
/// Disconnects the sink (when there is an interface) and releases what was made.
void qorReleaseComObjectForPrompt(KyApDocument* document, IPropertyNotifySink* sink, DWORD cookie,
                                  IUnknown* object, IUnknown* objectInterface,
                                  IQorObject* qorObject);

/// The property-change sink of a create prompt. It lives inside the prompt,
/// which keeps one reference for its whole life; made on its own, its last
/// release deletes it.
class QorPromptSink : public IPropertyNotifySink {
public:
  virtual ~QorPromptSink() = default;
};

// The reference counting of a prompt's sink over the count it keeps.
ULONG qorPromptSinkAddRef(QorPromptSink* sink, ULONG* count);
/// Deletes the sink when the count was 1; answers the new count.
ULONG qorPromptSinkRelease(QorPromptSink* sink, ULONG* count);
/// IUnknown and IPropertyNotifySink give the sink (counted); else null and E_NOINTERFACE.
HRESULT qorPromptSinkQueryInterface(QorPromptSink* sink, ULONG* count, REFIID iid, void** out);
/// Interrupts the document's waiting prompt so it asks again; nothing without
/// document, and a prompt waiting in another document is left alone.
HRESULT qorPromptSinkOnChanged(KyApDocument* document, DISPID id);
/// Every edit is allowed.
HRESULT qorPromptSinkOnRequestEdit();

/// With `enabled` and an object: the palette shown and the object made the
/// running command's, so the palette lists it; the record to give back.
/// Otherwise nothing is touched and there is no record.
QorPaletteState* qorSetCommandObject(IUnknown* object, bool enabled);
/// Clears the running command's object and puts the palette back; nothing without record.
void qorClearCommandObject(QorPaletteState*& record);

/// The dispatch id of a property name; -1 without IDispatch or for an unknown name.
DISPID qorGetDispId(IUnknown* object, const char* name);
/// A text property read, in UTF-8; false when it can't be read.
bool qorGetStringProperty(IUnknown* object, DISPID id, std::string& text);
/// A text property written (as a value, else by reference); the object's
/// IQorObject is told. False when the object refuses it.
bool qorSetStringProperty(IUnknown* object, DISPID id, const std::string& text);
bool qorGetStyleName(IUnknown* object, std::string& text);
bool qorSetStyleName(IUnknown* object, const std::string& text);

/// Fills `styles` with the names and ids of the document's style dictionary
/// of `dictionaryName` (made when missing) and gives the object the standard
/// name when its "StyleName" is empty. Nothing unless all are given.
void qorPrepareStyleList(KyApDocument* document, const char* dictionaryName,
                         const KyRxClass* recordClass, QorStrObjIdList& styles, IUnknown* object);
/// The style question on the object's property `id`: the current name must
/// be in the list; a chosen one is written. False when nothing was written.
bool qorPromptStyleName(const QorStrObjIdList& styles, IUnknown* object, DISPID id,
                        const char* label);
bool qorPromptStyleNameDefault(const QorStrObjIdList& styles, IUnknown* object);
