// QorUiPropertyInspector.cpp - the property inspector in its dialog, its
// theme, and the sinks of its input events and its buttons.
#include "QorUiPropertyInspector.h"

#include <cstdlib>

#include "KyComFont.h"
#include "KyUiTheme.h"
#include "KyWinPaint.h"

// Hosts an ActiveX property inspector in a dialog and forwards its COM events to virtual methods.
// Creation swaps a placeholder window for the control, hands over the sources, applies colours and
// fonts, and last connects the event sink; buttons get a sink each when they are added. Sinks are
// reference counted and can outlive the inspector, so they hold a weak pointer to a shared cell
// with its address. The destructor empties that cell first, after which late events find no owner.
KyComModule& qorPanelsComModule()
{
  static KyComModule module;
  return module;
}

// Listener ---------------------------------------------------------------

QorPropertiesListener::~QorPropertiesListener()
{
  disconnect();
}

void QorPropertiesListener::setConnection(IConnectionPoint* point, DWORD cookie)
{
  mPoint = point;
  mCookie = cookie;
}

HRESULT QorPropertiesListener::disconnect()
{
  HRESULT result = S_OK;
  // Cookie 0 means not connected. The fields are cleared even when Unadvise fails, so a second
  // call, such as the destructor's after an explicit disconnect, does nothing and answers S_OK.
  if (mCookie != 0 && mPoint)
    result = mPoint->Unadvise(mCookie);
  mCookie = 0;
  mPoint.Release();
  return result;
}

// Sinks ------------------------------------------------------------------

void QorPropertySinkOwner::set(QorUiPropertyInspector* owner,
                               std::weak_ptr<QorUiPropertyInspector* const> live)
{
  mOwner = owner ? std::move(live) : std::weak_ptr<QorUiPropertyInspector* const>();
}

QorUiPropertyInspector* QorPropertySinkOwner::get() const
{
  // The lock keeps alive only the shared cell that holds the address, not the inspector, so the
  // pointer is meant for an immediate call and not for storing.
  const auto live = mOwner.lock();
  return live ? *live : nullptr;
}

void QorUiPropertyInspector::PropertyInspectorEvents::setOwner(QorUiPropertyInspector* owner)
{
  mOwner.set(owner, owner ? owner->liveness() : std::weak_ptr<QorUiPropertyInspector* const>());
}

HRESULT QorUiPropertyInspector::PropertyInspectorEvents::OnInputEvent(LONG event, LPARAM parameter)
{
  QorUiPropertyInspector* owner = mOwner.get();
  if (event != kForwardedInputEvent || !owner)
    return E_FAIL;
  return owner->onInputEvent(parameter);
}

void QorUiPropertyInspector::ButtonNotifySink::setOwner(QorUiPropertyInspector* owner)
{
  mOwner.set(owner, owner ? owner->liveness() : std::weak_ptr<QorUiPropertyInspector* const>());
}

HRESULT QorUiPropertyInspector::ButtonNotifySink::OnChanged(DISPID id)
{
  QorUiPropertyInspector* owner = mOwner.get();
  return owner ? owner->onButtonChanged(id) : E_NOTIMPL;
}

HRESULT QorUiPropertyInspector::ButtonNotifySink::OnRequestEdit(DISPID id)
{
  QorUiPropertyInspector* owner = mOwner.get();
  return owner ? owner->onButtonRequestEdit(id) : E_NOTIMPL;
}

// Inspector --------------------------------------------------------------

QorUiPropertyInspector::QorUiPropertyInspector()
    : mSelf(std::make_shared<QorUiPropertyInspector* const>(this))
{
}

QorUiPropertyInspector::~QorUiPropertyInspector()
{
  // Sinks the buttons still hold reach no inspector from here on.
  mSelf.reset();
  mParent = nullptr;
  mControlId = 0;
  mHost.reset();
  if (mEvents) {
    // Releasing the pointer alone would not end the connection, since the connection point holds
    // its own reference to the sink. The listener keeps that point alive, so Unadvise can still be
    // called after the host window has gone.
    mEvents->disconnect();
    mEvents.Release();
  }
  mButtons.clear();
  mInspector.Release();
}

HRESULT QorUiPropertyInspector::create(CWnd* parent, int controlId)
{
  if (!parent)
    return E_POINTER;
  if (controlId == 0)
    return E_INVALIDARG;
  if (mHost)
    return E_ACCESSDENIED;
  mParent = parent;
  mControlId = controlId;
  const HWND placeholder = ::GetDlgItem(parent->GetSafeHwnd(), controlId);
  if (!placeholder)
    return E_INVALIDARG;
  // The place is read before the placeholder is destroyed. It comes in screen coordinates and is
  // mapped, as two points, to the parent's client area, where the control is created.
  RECT place;
  ::GetWindowRect(placeholder, &place);
  ::MapWindowPoints(nullptr, parent->m_hWnd, reinterpret_cast<POINT*>(&place), 2);
  ::DestroyWindow(placeholder);
  auto host = std::make_unique<CKyAfxControlWnd>();
  if (!host->CreateControl(CLSID_KyPiPropertyInspector, nullptr,
                           WS_CHILD | WS_VISIBLE | WS_GROUP | WS_TABSTOP, place, parent,
                           static_cast<UINT>(controlId)))
    return E_OUTOFMEMORY;
  ::SetWindowLongPtr(host->m_hWnd, GWLP_ID, controlId);
  ::SetWindowLong(host->m_hWnd, GWL_EXSTYLE,
                  ::GetWindowLong(host->m_hWnd, GWL_EXSTYLE) | WS_EX_CONTROLPARENT);
  mInspector = kyComQuery<IKyPiPropertyInspector>(host->GetControlUnknown());
  // From here on a second create answers E_ACCESSDENIED, even when one of the steps below fails.
  mHost = std::move(host);
  if (!mInspector)
    return E_OUTOFMEMORY;
  if (const HRESULT hr = refresh(); FAILED(hr))
    return hr;
  // The result is dropped on purpose of the flow: a missing palette theme leaves the control its
  // own look and does not fail create.
  applyPaletteTheme();
  return connectInputEvents();
}

HRESULT QorUiPropertyInspector::connectInputEvents()
{
  mEvents = CComObject<PropertyInspectorEvents>::create();
  if (!mEvents)
    return E_OUTOFMEMORY;
  // The owner is set before Advise, so an event sent while connecting already finds it.
  mEvents->setOwner(this);
  CComPtr<IConnectionPointContainer> container = kyComQuery<IConnectionPointContainer>(mInspector);
  if (!container)
    return E_NOINTERFACE;
  CComPtr<IConnectionPoint> point;
  HRESULT hr =
      container->FindConnectionPoint(kyIidOf<IKyPiPropertyInspectorInputEventSink>, &point.p);
  if (FAILED(hr))
    return hr;
  DWORD cookie = 0;
  hr = point->Advise(static_cast<IKyPiPropertyInspectorInputEventSink*>(mEvents.p), &cookie);
  // The cookie is kept only on success; otherwise it stays 0 and disconnect has nothing to undo.
  if (SUCCEEDED(hr))
    mEvents->setConnection(point, cookie);
  return hr;
}

HRESULT QorUiPropertyInspector::refresh()
{
  if (!mInspector)
    return E_NOINTERFACE;
  return mInspector->SetSources(getControlSource(), getControlSourceExtra(), TRUE);
}

namespace {

// The control's colour index i takes this theme element, set in kColorOrder.
constexpr int kThemeElements[KyPiPropertyInspector::kColors] = {40, 41, 42, 43, 44, 45, 46, 47, 48,
                                                                49, 50, 51, 26, 27, 28, 52, 53, 54};
// Holds each index from 0 to 17 once. The first call sets index 2 from element 42, and index 12
// takes element 26. A further colour needs an entry in both tables, or the zero that fills the gap
// would set index 0 again.
constexpr int kColorOrder[KyPiPropertyInspector::kColors] = {2, 8,  9,  0,  1,  3,  4,  7,  5,
                                                             6, 10, 11, 12, 13, 14, 15, 16, 17};
constexpr int kNormalFont = 6;
constexpr int kBoldFont = 7;

/// The theme's font as an OLE font, its size in points for the device.
HRESULT oleFontOf(const CNuUiTheme& theme, int index, HDC dc, CComPtr<IFontDisp>& out)
{
  LOGFONT font;
  const int pixelsPerInch = ::GetDeviceCaps(dc, LOGPIXELSY);
  // A resolution of 0 is refused here because the size calculation below divides by it.
  if (!theme.GetFont(index, font) || pixelsPerInch == 0)
    return E_FAIL;
  // The description only borrows this string's pointer, so the name must live until the font is
  // created.
  CComBSTR name = CComBSTR::fromUtf8(font.lfFaceName);
  FONTDESC description;
  description.lpstrName = name.m_str;
  // A negative lfHeight is a character height in pixels, hence the absolute value. The size is a
  // currency value, scaled by 10000: -16 at 96 pixels an inch gives 16 * 72 / 96 = 12 points,
  // stored as 120000.
  description.cySize.int64 =
      std::int64_t(::MulDiv(std::abs(font.lfHeight), 72, pixelsPerInch)) * 10000;
  description.sWeight = static_cast<short>(font.lfWeight);
  description.sCharset = font.lfCharSet;
  description.fItalic = font.lfItalic;
  description.fUnderline = font.lfUnderline;
  description.fStrikethrough = font.lfStrikeOut;
  // The call below writes straight into the raw pointer, so an earlier font must be released first
  // or it would leak; applyTheme passes the same variable twice.
  out.Release();
  return OleCreateFontIndirect(&description, kyIidOf<IFontDisp>, reinterpret_cast<void**>(&out.p));
}

/// A window's device context while it lives.
class QorWindowDc {
public:
  // For a null window GetDC answers the screen's context, so a resolution can still be read.
  explicit QorWindowDc(HWND window) : mWindow(window), mDc(::GetDC(window)) {}
  ~QorWindowDc()
  {
    if (mDc)
      ::ReleaseDC(mWindow, mDc);
  }
  QorWindowDc(const QorWindowDc&) = delete;
  QorWindowDc& operator=(const QorWindowDc&) = delete;
  HDC get() const { return mDc; }

private:
  HWND mWindow;
  HDC mDc;
};

} // namespace

HRESULT QorUiPropertyInspector::applyTheme(CNuUiTheme* theme)
{
  if (!theme)
    return E_POINTER;
  if (!mInspector)
    return E_NOINTERFACE;
  for (const int index : kColorOrder)
    mInspector->SetColor(index, theme->GetColor(kThemeElements[index]));
  const HWND parent = mParent ? mParent->GetSafeHwnd() : nullptr;
  HRESULT result = E_FAIL;
  {
    const QorWindowDc dc(parent);
    if (!dc.get())
      return E_FAIL;
    CComPtr<IFontDisp> font;
    // A failed bold font is passed over; the normal font alone decides the result.
    if (SUCCEEDED(oleFontOf(*theme, kBoldFont, dc.get(), font)))
      mInspector->putref_BoldFont(font);
    result = oleFontOf(*theme, kNormalFont, dc.get(), font);
    if (SUCCEEDED(result))
      result = mInspector->putref_Font(font);
  }
  // InvalidateRect with a null window would repaint every window on the desktop, so the handle is
  // checked.
  if (::IsWindow(parent))
    ::InvalidateRect(parent, nullptr, TRUE);
  return result;
}

HRESULT QorUiPropertyInspector::applyPaletteTheme()
{
  CNuUiTheme* theme = CNuUiThemeManager::Instance().GetTheme("PropertyPalette");
  return theme ? applyTheme(theme) : E_FAIL;
}

HRESULT QorUiPropertyInspector::addButton(IUnknown* button)
{
  if (!button)
    return E_POINTER;
  CComPtr<IConnectionPointContainer> container = kyComQuery<IConnectionPointContainer>(button);
  if (!container)
    return E_NOINTERFACE;
  CComPtr<IConnectionPoint> point;
  HRESULT hr = container->FindConnectionPoint(kyIidOf<IPropertyNotifySink>, &point.p);
  if (FAILED(hr))
    return hr;
  auto sink = CComObject<ButtonNotifySink>::create();
  if (!sink)
    return E_OUTOFMEMORY;
  // The entry holds a reference to the button, so its address, used as the key, can't pass to
  // another object meanwhile. It is stored before Advise and stays when Advise fails.
  mButtons[reinterpret_cast<std::uintptr_t>(button)] = Button{button, sink};
  sink->setOwner(this);
  DWORD cookie = 0;
  hr = point->Advise(static_cast<IPropertyNotifySink*>(sink.p), &cookie);
  if (SUCCEEDED(hr))
    sink->setConnection(point, cookie);
  return hr;
}

HRESULT QorUiPropertyInspector::removeButton(IUnknown* button)
{
  if (!button)
    return E_POINTER;
  // The key is the pointer value itself, so the caller must pass the same interface pointer that
  // addButton got.
  return mButtons.erase(reinterpret_cast<std::uintptr_t>(button)) ? S_OK : E_NOTIMPL;
}
