// QorUiFloatingViewerWindow.h - what the floating viewer's controller uses
// of the floating 3D viewer: a window beside a dialog showing the object
// being edited, its embedded view, and the state a viewer leaves behind when
// the user closes it. The viewer registers its maker with the panel module;
// until one is registered, owners have no viewer.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "KyDbObjectId.h"
#include "KyWinUserTypes.h"

class CWnd;

/// What the dialogs ask of the view inside a floating viewer; the floating
/// viewer answers it with its embedded `QorGsViewer`.
class QorUiFloatingView {
public:
  virtual ~QorUiFloatingView() = default;
  /// Non-zero holds back intermediate updates.
  virtual void setBatchMode(int on) = 0;
  virtual void setViewDirection(int code) = 0;
  virtual int viewDirection() const = 0;
  virtual void setDisplayConfiguration(KyDbObjectId id) = 0;
  virtual void updateView() = 0;
  /// Copies the main view's camera to the linked second view.
  virtual void syncViews() = 0;
  virtual void zoomExtents() = 0;
};

/// A floating viewer window. It tells its owner window with message
/// `kQorViewerNotify`: wParam 0 asks for the content to be refreshed, 1 says
/// the user closed the viewer, which deletes itself after telling.
class QorUiFloatingViewerWindow {
public:
  virtual ~QorUiFloatingViewerWindow() = default;
  /// Opens the window at x, y, width, height with those `SetWindowPos` flags.
  virtual bool create(const int rect[4], UINT swpFlags) = 0;
  /// The window told of refreshes and closing; null detaches the viewer.
  virtual void setOwnerWindow(HWND owner) = 0;
  virtual std::string configName() const = 0;
  /// Null until the window is made.
  virtual QorUiFloatingView* view() = 0;
  virtual HWND window() const = 0;
};

inline constexpr UINT kQorViewerNotify = 21000;

/// What a viewer closed by the user leaves for the next one, process-wide.
struct QorUiFloatingViewerLastState {
  int direction = 2;
  std::string configName;
  WINDOWPLACEMENT placement{};
};
QorUiFloatingViewerLastState& qorFloatingViewerLastState();

/// Makes a viewer for the owner dialog with a display configuration name.
using QorUiFloatingViewerMaker = std::function<std::unique_ptr<QorUiFloatingViewerWindow>(
    CWnd* owner, const std::string& config)>;
/// The viewer module registers its maker (null: none); the previous one is answered.
QorUiFloatingViewerMaker qorSetFloatingViewerMaker(QorUiFloatingViewerMaker maker);
const QorUiFloatingViewerMaker& qorFloatingViewerMaker();
