// KyPiDynamicProperty.h - the property palette's side of dynamic properties:
// the properties modules add, the sink a property tells when its value
// changed, and the state of properties a tool does not carry.
#pragma once
#include "KyComVariant.h"

/// Handed to a dynamic property when the palette shows it.
struct IDynamicPropertyNotify2 : IUnknown {
  static constexpr IID iid = {
      0x975112B5, 0x5403, 0x4197, {0xAF, 0xB8, 0x90, 0xC6, 0xCA, 0x73, 0xB9, 0xE1}};
  /// The property (given as itself) changed; the palette shows it anew.
  virtual HRESULT OnChanged(IUnknown* property) = 0;
};

/// A property a module adds to the palette for the objects of a class: the
/// palette asks it for each selected object (`object` is the object's
/// automation wrapper, or the current command's object).
struct IDynamicProperty2 : IUnknown {
  static constexpr IID iid = {
      0x9CAF41C2, 0xCA86, 0x4FFB, {0xB0, 0x5A, 0xAC, 0x43, 0xC4, 0x24, 0xD0, 0x76}};
  virtual HRESULT GetGUID(GUID* id) = 0;
  virtual HRESULT GetDisplayName(BSTR* name) = 0;
  /// The group the palette lists the property under; empty for none.
  virtual HRESULT GetCategoryName(BSTR* name) = 0;
  virtual HRESULT IsPropertyEnabled(IUnknown* object, std::int32_t* enabled) = 0;
  virtual HRESULT IsPropertyReadOnly(std::int32_t* readOnly) = 0;
  virtual HRESULT GetDescription(BSTR* text) = 0;
  virtual HRESULT GetCurrentValueType(VARTYPE* type) = 0;
  virtual HRESULT GetCurrentValueData(IUnknown* object, VARIANT* value) = 0;
  virtual HRESULT SetCurrentValueData(IUnknown* object, const VARIANT value) = 0;
  /// The palette's sink, told when the value changes from elsewhere.
  virtual HRESULT Connect(IDynamicPropertyNotify2* sink) = 0;
  virtual HRESULT Disconnect() = 0;
};

/// A dynamic property whose value is one of a list: the palette shows the
/// name of the listed value the current value equals.
struct IDynamicEnumProperty : IUnknown {
  static constexpr IID iid = {
      0x97FF5311, 0xADBB, 0x4715, {0xA6, 0x98, 0xA1, 0x09, 0x82, 0xD6, 0x5D, 0x56}};
  virtual HRESULT GetNumPropertyValues(std::int32_t* count) = 0;
  virtual HRESULT GetPropValueName(std::int32_t index, BSTR* name) = 0;
  virtual HRESULT GetPropValueData(std::int32_t index, VARIANT* value) = 0;
};

/// Whether a property is not carried (a tool leaves it out): keyed by the
/// property id (VT_I4) on the held object, or by the held object (VT_UNKNOWN)
/// on a dynamic property.
struct IKyPiPropertyState : IUnknown {
  static constexpr IID iid = {
      0x63ECCF04, 0x51B1, 0x4FE1, {0x97, 0x2C, 0x9E, 0xFD, 0x42, 0x0A, 0xDE, 0xF4}};
  virtual HRESULT GetNotCarried(const VARIANT key, std::int32_t* notCarried) = 0;
  virtual HRESULT SetNotCarried(const VARIANT key, std::int32_t notCarried) = 0;
};

/// A dynamic property that connects to a tool's held object while the tool
/// is attached: `editing` (VT_I4) is 1 while the property palette shows
/// the tool, else 0.
struct IKyPiToolProperty : IUnknown {
  static constexpr IID iid = {
      0xDD91DEDB, 0x2A60, 0x47DF, {0xAA, 0xC3, 0x8E, 0xBF, 0xE1, 0x59, 0x9C, 0xE2}};
  virtual HRESULT ConnectHeldObject(IUnknown* heldObject, const VARIANT editing) = 0;
  virtual HRESULT DisconnectHeldObject(IUnknown* heldObject, const VARIANT editing) = 0;
};

/// Which properties of an object the palette shows now.
struct IKyPiPropertyShown : IUnknown {
  static constexpr IID iid = {
      0x1236EAA4, 0x7715, 0x11D1, {0xA2, 0xDA, 0x00, 0x60, 0xB0, 0x6B, 0x2D, 0x46}};
  virtual HRESULT IsPropertyShown(DISPID property, VARIANT_BOOL* shown) = 0;
};

/// The control the palette shows a dynamic property of an object in
/// (`property` holds the dynamic property as VT_UNKNOWN); it answers IOleWindow.
struct IKyPiPropertyControls : IUnknown {
  static constexpr IID iid = {
      0x02992276, 0x1224, 0x4E08, {0x90, 0x35, 0x50, 0xEE, 0xF0, 0xA2, 0x2C, 0x7C}};
  virtual HRESULT GetPropertyControl(const VARIANT property, IUnknown** control) = 0;
};
