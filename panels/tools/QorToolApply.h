// QorToolApply.h - applying a palette tool to objects: the settings its held
// object carries are copied onto an object of the same class, its layer key
// applied and the tool's own final step run.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "KyComObject.h"
#include "KyComVariant.h"
#include "KyDbObjectId.h"

class KyDbEntity;
class KyDbObject;
class KyRxClass;
class QorToolBase;

/// The entity class's dynamic properties of the layer key and override.
inline constexpr DISPID kQorLayerKeyProperty = 0x10004;
inline constexpr DISPID kQorLayerOverrideProperty = 0x10005;

/// The document-level entries forget the document's tool before applying it.
inline constexpr std::uint32_t kQorApplyOnce = 0x1;
/// The tool's `canExecute` runs before the copy and `endExecute` after.
inline constexpr std::uint32_t kQorApplyExecuteHooks = 0x2;
/// A target with neither id nor owner is given the current space of the
/// tool's drawing as its owner.
inline constexpr std::uint32_t kQorApplyGiveOwner = 0x4;

/// Copies one automation property unless the source flags it as not
/// carried: E_POINTER for a missing object, E_INVALIDARG for one without
/// automation; else S_OK, also when the value could not be read or taken.
HRESULT qorCopyToolProperty(DISPID id, IUnknown* source, IUnknown* target);
/// The same for a dynamic property (its flag kept under the source).
HRESULT qorCopyToolDynamicProperty(IUnknown* property, IUnknown* source, IUnknown* target);
/// The object's own not-carried flag of an automation property; false
/// whenever it can't be read.
bool qorIsPropertyFlagged(IUnknown* object, DISPID id);
/// The dynamic property's not-carried flag for the object.
bool qorIsPropertyObjectFlagged(IUnknown* property, IUnknown* object);

/// The class of the object behind the tool's held object.
bool qorToolHeldObjectClass(QorToolBase* tool, const KyRxClass*& cls);
/// The held object of the current document's tool, or of its edited tool.
bool qorDocumentToolHeldObject(CComPtr<IUnknown>& held);
bool qorDocumentEditedToolHeldObject(CComPtr<IUnknown>& held);
/// A carried value of the tool: an automation property by id, else the
/// dynamic property whose identifier begins with the id.
bool qorGetToolPropertyValue(QorToolBase* tool, DISPID id, VARIANT* value);
bool qorGetDocumentToolPropertyValue(DISPID id, VARIANT* value);

/// A layer override text: the style name before the first ":", the values
/// after it split at every ","; no values when the name is empty or there
/// is no ":". In force when a value is not empty.
struct QorLayerOverride {
  std::string styleName;
  std::vector<std::string> values;
  bool inForce() const;
};
QorLayerOverride qorParseLayerOverride(const std::string& text);
/// Puts the entity (else the object behind the target) on the layer of the
/// layer key the target carries, or of its own key when only an override is
/// carried; while it does, the empty fields of the drawing's layer-key style
/// that the override names take its values. A property counts as carried by
/// the not-carried flag it keeps for `carrier` (the target when null: a
/// tool's held object keeps the flags of what the tool carries). Always 0.
int qorApplyLayerKeyFromProperties(IUnknown* target, KyDbEntity* entity,
                                   IUnknown* carrier = nullptr);

/// Copies the tool's carried properties onto the target when the object
/// behind it is exactly of the held object's class (else nothing, still
/// true), then the layer key and the tool's `applyToObject`. False for a
/// missing tool, target or held object, or a target of no known class.
bool qorApplyToolProperties(QorToolBase* tool, IUnknown* target, std::int32_t context,
                            std::uint32_t flags);
/// Through a new automation object of the object's class bound to the id.
bool qorApplyToolToObjectId(QorToolBase* tool, KyDbObjectId id, std::int32_t context,
                            std::uint32_t flags);
/// Through a new automation object lent the object (in a drawing or not).
bool qorApplyToolToNewObject(QorToolBase* tool, KyDbObject* object, std::int32_t context,
                             std::uint32_t flags);
/// The same with the tool recorded for the object's document.
bool qorApplyToolToObject(IUnknown* target, std::int32_t context, std::uint32_t flags);
bool qorApplyDocumentToolToObjectId(KyDbObjectId id, std::int32_t context, std::uint32_t flags);
bool qorApplyToolToObjectDocument(KyDbObject* object, std::int32_t context, std::uint32_t flags);

/// An automation property read and written as a tool does (the system's
/// default locale, the value as the one named argument of a put).
HRESULT qorToolGetProperty(IDispatch& object, DISPID id, VARIANT* value);
HRESULT qorToolPutProperty(IDispatch& object, DISPID id, const VARIANT& value);
/// A new automation object of the object's class bound to the id; null when
/// the class makes none.
CComPtr<IUnknown> qorAutomationObjectOfId(KyDbObjectId id);

/// The tool behind an entry of the per-document tool map; null for another.
QorToolBase* qorToolOf(IUnknown* tool);
