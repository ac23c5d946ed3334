// QorPropertyPalette.h - what the panels module's dynamic properties of the
// host's property palette are built on: the descriptor records a property
// embeds, the buttons beside a property, and the queries that answer from them.
#pragma once
#include <cstdint>

#include "KyComDispatch.h"
#include "KyPiCommandButton.h"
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

/// The queries a dynamic property forwards to, answering from its records.
namespace QorDynamicPropertyImpl {
/// The property's GUID: its dispatch id followed by zeros.
HRESULT propertyGuid(const QorPropertyGeneral& general, GUID* guid);
HRESULT valueType(const QorPropertyGeneral& general, VARTYPE* type);
HRESULT isEnabled(const QorPropertyGeneral& general, std::int32_t* enabled);
HRESULT setEnabled(QorPropertyGeneral& general, std::int32_t enabled);
/// Always "--", whatever the property.
HRESULT unspecifiedText(BSTR* text);
HRESULT setUnspecified(QorPropertyGeneral& general, VARIANT_BOOL unspecified);
/// valueB of the choice record for its property; E_NOTIMPL otherwise.
HRESULT choiceValueB(const QorPropertyChoice& choice, std::int32_t dispId, std::int32_t* value);
/// valueA of the choice record for its property (S_OK); else S_FALSE with -12.
HRESULT choiceValueA(const QorPropertyChoice& choice, std::int32_t dispId, std::int32_t* value);
HRESULT valueAsVariant(std::int32_t n, VARIANT* value);
HRESULT valueAsText(std::int32_t n, BSTR* text);
/// The button list of a property: VT_ARRAY|VT_UNKNOWN with one new button.
/// E_FAIL for another property, E_NOTIMPL when the record defines no button.
HRESULT buttons(const QorPropertyButton& button, std::int32_t dispId, VARIANT* out);
/// Tells the connected sink that the property changed; E_FAIL without one.
HRESULT notifyChanged(IPropertyNotifySink* sink, DISPID dispId);
} // namespace QorDynamicPropertyImpl
