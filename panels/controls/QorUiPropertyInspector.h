// QorUiPropertyInspector.h - the host's property-inspector control put into a
// dialog in place of a placeholder, in the colours and fonts of the host's
// "PropertyPalette" theme; its input events and the changes of command
// buttons shown in it reach virtual operations a derived class fills in.
#pragma once
#include <cstdint>
#include <map>
#include <memory>

#include "KyAfxOleControl.h"
#include "KyPiPropertyInspector.h"

class CNuUiTheme;

/// The panel module's count of live COM objects.
KyComModule& qorPanelsComModule();

/// Remembers where a sink is connected and disconnects it when it goes.
class QorPropertiesListener {
public:
  QorPropertiesListener() = default;
  virtual ~QorPropertiesListener();
  QorPropertiesListener(const QorPropertiesListener&) = delete;
  QorPropertiesListener& operator=(const QorPropertiesListener&) = delete;
  /// Keeps the point (dropping an earlier one) and the cookie.
  void setConnection(IConnectionPoint* point, DWORD cookie);
  /// Unadvises a kept cookie at its point and answers that (S_OK when
  /// there was none); then it is not connected.
  HRESULT disconnect();
  DWORD cookie() const { return mCookie; }

private:
  DWORD mCookie = 0;
  CComPtr<IConnectionPoint> mPoint;
};

class QorUiPropertyInspector {
public:
  class PropertyInspectorEvents;
  class ButtonNotifySink;
  /// The input event the inspector hands on; the others are refused.
  static constexpr LONG kForwardedInputEvent = 9;

  QorUiPropertyInspector();
  virtual ~QorUiPropertyInspector();
  QorUiPropertyInspector(const QorUiPropertyInspector&) = delete;
  QorUiPropertyInspector& operator=(const QorUiPropertyInspector&) = delete;

  /// Puts the control in place of the parent's child `controlId`: E_POINTER
  /// without a parent, E_INVALIDARG for id 0 or an id the parent lacks (no
  /// window made then), E_ACCESSDENIED once created, E_OUTOFMEMORY when the
  /// control can't be made; else the result of handing it its sources, of
  /// connecting to its input events, or S_OK.
  virtual HRESULT create(CWnd* parent, int controlId);
  /// Hands the control its sources again; E_NOINTERFACE before create.
  virtual HRESULT refresh();
  virtual IUnknown* getControlSource() { return nullptr; }
  virtual IUnknown* getControlSourceExtra() { return nullptr; }
  virtual HRESULT onInputEvent(LPARAM) { return S_OK; }
  virtual HRESULT onButtonChanged(DISPID) { return E_NOTIMPL; }
  virtual HRESULT onButtonRequestEdit(DISPID) { return E_NOTIMPL; }
  /// The theme's colours and its fonts 7 and 6 on the control, then the
  /// parent repainted; the result of the second font, E_FAIL without a
  /// device context or a font, E_NOINTERFACE before create.
  virtual HRESULT applyTheme(CNuUiTheme* theme);
  /// applyTheme with the host's "PropertyPalette" theme; E_FAIL without it.
  virtual HRESULT applyPaletteTheme();
  /// Tells onButtonChanged and onButtonRequestEdit of the button's changes.
  virtual HRESULT addButton(IUnknown* button);
  /// E_POINTER for none, E_NOTIMPL for a button never added; else S_OK.
  virtual HRESULT removeButton(IUnknown* button);

protected:
  IKyPiPropertyInspector* inspector() const { return mInspector; }
  CWnd* hostWindow() const { return mHost.get(); }

private:
  HRESULT connectInputEvents();
  /// What the sinks hold of the inspector: empty once it is gone.
  std::weak_ptr<QorUiPropertyInspector* const> liveness() const { return mSelf; }
  struct Button {
    CComPtr<IUnknown> button;
    CComPtr<CComObject<ButtonNotifySink>> sink;
  };

  int mControlId = 0;
  CWnd* mParent = nullptr;
  std::unique_ptr<CKyAfxControlWnd> mHost;
  CComPtr<IKyPiPropertyInspector> mInspector;
  CComPtr<CComObject<PropertyInspectorEvents>> mEvents;
  std::map<std::uintptr_t, Button> mButtons;
  std::shared_ptr<QorUiPropertyInspector* const> mSelf;
};

/// A sink's way back to its inspector, which may be gone first.
class QorPropertySinkOwner {
public:
  void set(QorUiPropertyInspector* owner, std::weak_ptr<QorUiPropertyInspector* const> live);
  /// The inspector, or null when none was set or it is gone.
  QorUiPropertyInspector* get() const;

private:
  std::weak_ptr<QorUiPropertyInspector* const> mOwner;
  KyComModuleLock mLock{qorPanelsComModule()};
};

class QorUiPropertyInspector::PropertyInspectorEvents
    : public QorPropertiesListener,
      public IKyPiPropertyInspectorInputEventSink {
public:
  using Interfaces = KyInterfaces<IKyPiPropertyInspectorInputEventSink>;
  void setOwner(QorUiPropertyInspector* owner);
  /// Event 9 goes to the owner's onInputEvent; any other, or no owner, E_FAIL.
  HRESULT OnInputEvent(LONG event, LPARAM parameter) override;
  HRESULT OnInputQuery(LONG, LPARAM, LPARAM*) override { return E_NOTIMPL; }
  HRESULT OnInputCancel(LONG) override { return E_NOTIMPL; }

private:
  QorPropertySinkOwner mOwner;
};

class QorUiPropertyInspector::ButtonNotifySink : public QorPropertiesListener,
                                                 public IPropertyNotifySink {
public:
  using Interfaces = KyInterfaces<IPropertyNotifySink>;
  void setOwner(QorUiPropertyInspector* owner);
  HRESULT OnChanged(DISPID id) override;
  HRESULT OnRequestEdit(DISPID id) override;

private:
  QorPropertySinkOwner mOwner;
};
