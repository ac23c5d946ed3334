// KyPpPropertyPalette.h - what the host's property palette lists and sets:
// the current command's object, or the pick-first selection with its general
// properties and the dynamic properties modules add to its classes.
#pragma once
#include <string>
#include <vector>

#include "KyComDispatch.h"
#include "KyPiDynamicProperty.h"

class KyRxClass;

/// The text the palette shows where the selected objects' values differ.
inline constexpr const char* kKyPpVaries = "*VARIES*";

/// The dynamic properties a module added to a class (objects of derived
/// classes show them too).
struct IKyPpPropertyManager : IUnknown {
  static constexpr IID iid = {
      0xFABC1C70, 0x1044, 0x4AA0, {0xBF, 0x8D, 0x91, 0xFF, 0xF9, 0x05, 0x27, 0x15}};
  /// E_POINTER for null; S_FALSE when the property is there already.
  virtual HRESULT AddProperty(IDynamicProperty2* property) = 0;
  /// S_FALSE when the property is not there.
  virtual HRESULT RemoveProperty(IDynamicProperty2* property) = 0;
  virtual HRESULT GetDynamicPropertyCount(std::int32_t* count) = 0;
  virtual HRESULT GetDynamicProperty(std::int32_t index, IDynamicProperty2** property) = 0;
};

/// The property manager of a class, made at first use; null for a null class.
CComPtr<IKyPpPropertyManager> kyppPropertyManager(const KyRxClass* cls);
/// Forgets the dynamic properties of every class (a module that added them unloads).
void kyppClearPropertyManagers();

/// Makes `object` the running command's object: the palette lists its
/// automation properties instead of the selection's. Null clears it. The
/// palette tells its sinks of the change.
void kyedSetIUnknownForCurrentCommand(IUnknown* object);
CComPtr<IUnknown> kyedGetIUnknownForCurrentCommand();

/// How many objects the palette lists: 1 for the command's object, else the
/// pick-first selection's size.
std::int32_t kyppListedCount();

/// One line of the palette.
struct KyPpRow {
  std::string category;
  std::string name;
  std::string value; // kKyPpVaries where the selected objects differ
  bool enabled = true;
  bool readOnly = false;
};

/// What the palette lists now: the current command's object's readable
/// properties (category "Command") and the dynamic properties of the class
/// of the database object it stands for (the one it holds in memory, else
/// the one of its id), asked with the command's object as owner; else for a
/// selection the "General" properties Layer, Color and Linetype and the
/// dynamic properties every selected object's class has; nothing for no
/// selection. A dynamic property enabled for none of the listed objects is
/// left out. Each object is opened once. The extended data a module gave the palette's extension
/// follows (or, switched so, comes first) under "Extended".
std::vector<KyPpRow> kyppRows();
/// The rows as the palette shows them, one category heading then its rows.
std::string kyppDump(const std::vector<KyPpRow>& rows);

/// Sets property `name` (any case) to the text `value` on what the palette
/// lists: every selected object in one undo step, or the current command's
/// object (its own property of that name, else its class's dynamic one). Then the palette tells its
/// sinks and a waiting prompt is interrupted. Empty on success, else why nothing was set.
std::string kyppSetValue(const std::string& name, const std::string& value);
