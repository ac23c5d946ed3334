// QorPropertyPalette.h - what the panels module's dynamic properties of the
// host's property palette are built on: the descriptor records a property
// embeds, the buttons beside a property, and the queries that answer from them.
#pragma once
#include <cstdint>

#include "KyComDispatch.h"
#include "KyPiCommandButton.h"
#include "KyPiDynamicProperty.h"
#include "KyTcCatalogItem.h"
#include "KyWinUserTypes.h"

class CComCmdBtn;
/// Called when a command button is pressed; true when it did its work.
using QorCommandButtonCallback = bool (*)(CComCmdBtn* button, VARIANT argument);

/// General data of a property.
struct QorPropertyGeneral {
  QorPropertyGeneral() = default;
  QorPropertyGeneral(std::int32_t dispId, std::int32_t descriptionId, VARTYPE valueType)
      : dispId(dispId), descriptionId(descriptionId), valueType(valueType)
  {
  }
  QorPropertyGeneral(std::int32_t dispId, std::int32_t descriptionId, VARTYPE valueType,
                     std::int32_t nameId, HINSTANCE module)
      : dispId(dispId), nameId(nameId), descriptionId(descriptionId), valueType(valueType),
        module(module)
  {
  }
  std::int32_t dispId = 0; // also the first part of the property's GUID
  std::int32_t nameId = 0;
  std::int32_t descriptionId = 0; // in QorCore40's own texts
  VARTYPE valueType = VT_EMPTY;
  HINSTANCE module = nullptr;
  bool checkUnspecified = true;
  bool unspecified = false; // the value differs among the selected objects
  bool enabled = true;
};

/// Value data of a property: its texts, GUIDs and whether it can be written.
struct QorPropertyValue {
  QorPropertyValue() = default;
  QorPropertyValue(std::int32_t key, std::int32_t value1, std::int32_t value2, std::int32_t value3,
                   HINSTANCE module)
      : key(key), value1(value1), value2(value2), value3(value3), module(module)
  {
  }
  QorPropertyValue(std::int32_t key, std::int32_t value1, std::int32_t value2, std::int32_t value3,
                   std::int32_t textId, HINSTANCE module)
      : key(key), value1(value1), value2(value2), value3(value3), textId(textId), module(module)
  {
  }
  std::int32_t key = 0;
  std::int32_t value1 = 0;
  std::int32_t value2 = 0;
  std::int32_t value3 = 0;
  std::int32_t textId = 0; // the value's text in `module`
  std::int32_t spare = 0;
  const char* text = "";       // the text shown for the value
  std::int16_t shortValue = 0; // shown in full view when not 0
  bool writable = true;
  const GUID* guid1 = &GUID_NULL; // the property's own GUID when not the null one
  const GUID* guid2 = &GUID_NULL;
  const IID* interfaceId = &IDispatch::iid;
  const char16_t* wideText = u""; // the property's name for programs
  HINSTANCE module = nullptr;
};

/// Display data of a property: how the palette shows it.
struct QorPropertyDisplay {
  QorPropertyDisplay() = default;
  QorPropertyDisplay(std::int32_t dispId, HINSTANCE module) : dispId(dispId), module(module) {}
  QorPropertyDisplay(std::int32_t dispId, HINSTANCE module, std::int32_t value8)
      : dispId(dispId), module(module), value8(value8)
  {
  }
  QorPropertyDisplay(std::int32_t dispId, HINSTANCE module, std::int32_t value1,
                     std::int32_t value2, std::int32_t value7)
      : dispId(dispId), value1(value1), value2(value2), module(module), value7(value7)
  {
  }
  std::int32_t dispId = 0;
  std::int32_t textId = 0;  // the display text in `module` for `dispId`
  std::int32_t value1 = 0;  // the display value; 0 none
  std::int32_t value2 = -1; // the full-view value; -1 none
  std::int32_t value3 = 0;
  std::int32_t value4 = -1;
  std::int32_t value5 = 0;
  bool flag = false;
  std::int32_t value6 = -1;
  HINSTANCE module = nullptr;
  std::int32_t value7 = 0; // the display value that must be there; 0 none
  std::int32_t value8 = 0; // the property's flags; 0 none
};

/// Choice data: texts of a property's choices.
struct QorPropertyChoice {
  QorPropertyChoice() = default;
  QorPropertyChoice(std::int32_t dispId, std::int32_t firstTextId, std::int32_t secondTextId,
                    std::int32_t valueA, std::int32_t valueB, HINSTANCE module)
      : dispId(dispId), firstTextId(firstTextId), secondTextId(secondTextId), valueA(valueA),
        valueB(valueB), module(module)
  {
  }
  std::int32_t dispId = -1;
  std::int32_t firstTextId = 0;
  std::int32_t secondTextId = 0;
  std::int32_t valueA = -1;
  std::int32_t valueB = -1;
  HINSTANCE module = nullptr;
};

/// The button shown beside a property: caption and pictures from the
/// module's resources or from a common button kind, and what a press calls.
struct QorPropertyButton {
  QorPropertyButton() = default;
  QorPropertyButton(std::int32_t dispId, std::int32_t captionId, std::int32_t commonKind,
                    QorCommandButtonCallback callback)
      : dispId(dispId), captionId(captionId), callback(callback), commonKind(commonKind)
  {
  }
  QorPropertyButton(std::int32_t dispId, std::int32_t captionId, std::int32_t commonKind,
                    std::int32_t secondCommonKind, QorCommandButtonCallback callback, bool flag)
      : dispId(dispId), captionId(captionId), callback(callback), commonKind(commonKind),
        secondCommonKind(secondCommonKind), flag(flag)
  {
  }
  QorPropertyButton(std::int32_t dispId, std::int32_t captionId, const char* image,
                    std::int32_t imageType, QorCommandButtonCallback callback, HINSTANCE module)
      : dispId(dispId), captionId(captionId), image(image), imageType(imageType),
        callback(callback), module(module)
  {
  }
  QorPropertyButton(std::int32_t dispId, std::int32_t captionId, const char* image,
                    std::int32_t imageType, const char* secondImage, std::int32_t secondImageType,
                    QorCommandButtonCallback callback, HINSTANCE module)
      : dispId(dispId), captionId(captionId), image(image), imageType(imageType),
        secondImage(secondImage), secondImageType(secondImageType), callback(callback),
        module(module)
  {
  }
  std::int32_t dispId = -1;
  std::int32_t captionId = 0;  // 0: the caption of commonKind
  const char* image = nullptr; // resource name or integer id in `module`
  std::int32_t imageType = -1; // 1 bitmap, 3 icon, -1 none
  const char* secondImage = nullptr;
  std::int32_t secondImageType = -1;
  std::int32_t style = 2;
  QorCommandButtonCallback callback = nullptr;
  HINSTANCE module = nullptr;
  std::int32_t commonKind = 0; // 0: none
  std::int32_t secondCommonKind = 0;
  bool flag = false; // the button's second state
};

/// Sets a command button up: its caption (null clears it), pictures (a null
/// one clears its slot), style, callback and second state.
struct IButtonInitializer : IUnknown {
  static constexpr IID iid = {
      0x1144A88A, 0xFC8C, 0x4BBA, {0xB9, 0x2F, 0xDA, 0x55, 0xC3, 0xFE, 0xDD, 0xF8}};
  virtual HRESULT initialise(const BSTR* caption, IPicture* picture, IPicture* secondPicture,
                             std::int32_t style, QorCommandButtonCallback callback,
                             VARIANT_BOOL secondState) = 0;
};

/// The button object the palette shows; it tells connected property sinks
/// when its enabled or second state changes. Answers nothing but E_NOTIMPL
/// (or E_POINTER) until initialised.
class CComCmdBtn : public IConnectionPointContainer,
                   public KyConnectionPoint<IPropertyNotifySink>,
                   public IKyPiCommandButton,
                   public IButtonInitializer {
public:
  using Interfaces = KyInterfaces<IConnectionPointContainer, IConnectionPoint, IKyPiCommandButton,
                                  IButtonInitializer>;
  CComCmdBtn();
  ~CComCmdBtn();
  HRESULT FindConnectionPoint(REFIID iid, IConnectionPoint** point) override;
  HRESULT get_Caption(std::int32_t ignored, BSTR* caption) override;
  HRESULT get_Picture(IPicture** picture) override;
  HRESULT get_SecondPicture(IPicture** picture) override;
  HRESULT get_Enabled(VARIANT_BOOL* enabled) override;
  HRESULT put_Enabled(VARIANT_BOOL enabled) override;
  HRESULT get_SecondState(VARIANT_BOOL* state) override;
  HRESULT put_SecondState(VARIANT_BOOL state) override;
  HRESULT get_Style(std::int32_t* style) override;
  /// Calls the callback with this button and the argument: S_OK when it
  /// answers true, E_FAIL when it answers false or there is none.
  HRESULT Execute(VARIANT argument) override;
  HRESULT initialise(const BSTR* caption, IPicture* picture, IPicture* secondPicture,
                     std::int32_t style, QorCommandButtonCallback callback,
                     VARIANT_BOOL secondState) override;

private:
  KyComModuleLock mLock;
  CComPtr<IPicture> mPicture;
  CComPtr<IPicture> mSecondPicture;
  CComBSTR mCaption;
  VARIANT_BOOL mEnabled = VARIANT_TRUE;
  VARIANT_BOOL mSecondState = VARIANT_FALSE;
  std::int32_t mStyle = 0;
  QorCommandButtonCallback mCallback = nullptr;
  bool mInitialised = false;
};

/// A new, initialised button; E_POINTER for a null output or picture.
HRESULT qorCreateCommandButton(const BSTR* caption, IPicture* picture, IPicture* secondPicture,
                               std::int32_t style, QorCommandButtonCallback callback,
                               IUnknown** button, bool secondState);

/// What a dynamic property embeds: its five records and its links, the
/// palette's sink (between connect and disconnect) and a connected object.
struct QorDynamicPropertyData {
  QorPropertyGeneral general;
  QorPropertyValue value;
  QorPropertyDisplay display;
  QorPropertyChoice choice;
  QorPropertyButton button;
  CComPtr<IDynamicPropertyNotify2> sink;
  CComPtr<IUnknown> connected;
};

/// The queries a dynamic property forwards to, answering from its records.
/// Each runs with this library's module state current and restores the one
/// before, also when it fails. Every output pointer may not be null
/// (E_POINTER); the ones that build texts or variants turn what is thrown
/// into a result.
namespace QorDynamicPropertyImpl {
/// The property's GUID: its dispatch id followed by zeros.
HRESULT propertyGuid(const QorPropertyGeneral& general, GUID* guid);
/// The GUID the value record names (cleared first); E_NOTIMPL for the null GUID.
HRESULT ownGuid(const QorPropertyValue& value, GUID* guid);
/// The name from the general record's module; E_FAIL when it has none.
HRESULT displayName(const QorPropertyGeneral& general, BSTR* name);
/// The value's text from the value record's module; E_FAIL when it has none.
HRESULT valueText(const QorPropertyValue& value, BSTR* text);
/// The description from the library's own texts; E_FAIL when it has none.
HRESULT description(const QorPropertyGeneral& general, BSTR* text);
HRESULT valueType(const QorPropertyGeneral& general, VARTYPE* type);
HRESULT isEnabled(const QorPropertyGeneral& general, std::int32_t* enabled);
HRESULT setEnabled(QorPropertyGeneral& general, std::int32_t enabled);
HRESULT setReadOnly(QorPropertyValue& value, std::int32_t readOnly);
/// 1 when the connected object says so, else when the value is not writable.
HRESULT isReadOnly(const QorDynamicPropertyData& data, std::int32_t* readOnly);
/// The property's name for programs; E_NOTIMPL when it has none.
HRESULT wideName(const QorPropertyValue& value, BSTR* name);
/// The value record's text; E_NOTIMPL when there is none.
HRESULT displayText(const QorPropertyValue& value, BSTR* text);
/// Keeps the palette's sink (releasing the one before); E_POINTER for null.
HRESULT connect(QorDynamicPropertyData& data, IDynamicPropertyNotify2* sink);
HRESULT disconnect(QorDynamicPropertyData& data);
/// Tells the kept sink that `property` changed; E_FAIL without one.
HRESULT notifyChanged(IUnknown* property, const QorDynamicPropertyData& data);
HRESULT connectObject(QorDynamicPropertyData& data, IUnknown* object);
/// 1 when the connected catalog item is refreshed from its source (what the
/// user sets would be overwritten), else 0; E_FAIL without one,
/// E_NOINTERFACE for an object that is no catalog item, or the failure of
/// asking it.
HRESULT isConnectedTrue(const QorDynamicPropertyData& data, std::int32_t* state);
/// The second text of the choice record for its property; else E_FAIL.
HRESULT choiceText(const QorPropertyChoice& choice, std::int32_t dispId, BSTR* text);
/// The display record's text for its property, else the choice record's
/// first text for its; else E_FAIL.
HRESULT choiceOrDisplayText(const QorDynamicPropertyData& data, std::int32_t dispId, BSTR* text);
/// Always "--", whatever the property.
HRESULT unspecifiedText(BSTR* text);
HRESULT setUnspecified(QorPropertyGeneral& general, VARIANT_BOOL unspecified);
/// Whether the values differ among the selected objects, when the common
/// resources service asks that of family entities (class flag 4); else false.
HRESULT isUnspecified(const QorPropertyGeneral& general, VARIANT_BOOL* unspecified);
/// Whether the service asks the per-object test of the class of the object
/// behind an automation object (VT_UNKNOWN, else E_INVALIDARG); false when
/// the property makes no such test, the object can't be opened or there is
/// no service.
HRESULT isUnspecifiedFor(const QorPropertyGeneral& general, const VARIANT& object,
                         VARIANT_BOOL* unspecified);
/// valueB of the choice record for its property; E_NOTIMPL otherwise.
HRESULT choiceValueB(const QorPropertyChoice& choice, std::int32_t dispId, std::int32_t* value);
/// valueA of the choice record for its property (S_OK); else S_FALSE with -12.
HRESULT choiceValueA(const QorPropertyChoice& choice, std::int32_t dispId, std::int32_t* value);
/// The display record's flags (S_OK); else S_FALSE with -12.
HRESULT flagsValue(const QorPropertyDisplay& display, std::int32_t* flags);
/// The full-view value and whether the value is visible; E_NOTIMPL without one.
HRESULT fullView(const QorDynamicPropertyData& data, VARIANT_BOOL* visible, std::int32_t* value);
/// The display value; E_NOTIMPL without one.
HRESULT displayValue(const QorPropertyDisplay& display, std::int32_t* value);
/// The display value that must be there; E_FAIL without one.
HRESULT displayValueOrFail(const QorPropertyDisplay& display, std::int32_t* value);
/// A picture of the property's icon: the button record's common kind, else
/// its image resource; E_FAIL when it names neither or the picture fails.
HRESULT icon(const QorPropertyButton& button, IUnknown** picture);
HRESULT valueAsVariant(std::int32_t n, VARIANT* value);
HRESULT valueAsText(std::int32_t n, BSTR* text);
/// VT_I4 1, answered with S_OK and with E_NOTIMPL.
HRESULT oneAsVariant(VARIANT* value);
HRESULT oneAsVariantNotImpl(VARIANT* value);
HRESULT zero(std::int32_t* value);
HRESULT noOperation();
HRESULT notImplemented();
/// The button list of a property: VT_ARRAY|VT_UNKNOWN with one new button.
/// E_FAIL for another property, E_NOTIMPL when the record defines no button.
HRESULT buttons(const QorPropertyButton& button, std::int32_t dispId, VARIANT* out);
} // namespace QorDynamicPropertyImpl
