// QorCursor.h - a command's own cursor over the drawing view. The host sets
// its cursor again at every mouse move, so a window-message filter puts the
// command's back, finding it through the view's record in the service's
// per-view data.
#pragma once
#include <cstdint>

#include "KyRxObject.h"
#include "KyWinUserTypes.h"

class CView;
template <class Key> class QorAnythingDataManager;

/// The cursor record of one drawing view.
class QorCursor : public KyRxObject {
public:
  KYRX_DECLARE_MEMBERS(QorCursor)
  /// Shows the module's cursor `id` over the view current now, until deactivate.
  void activate(std::uint16_t id);
  /// Gives the view the cursor shown before activate and its own at once.
  void deactivate();
  /// True from activate until deactivate.
  bool isActive() const { return mActive; }
  HCURSOR commandCursor() const { return mCommand; }
  HCURSOR replacedCursor() const { return mReplaced; }
  CView* view() const { return mView; }
  /// The window of the view, null without one or once it is gone.
  HWND viewWindow() const;

private:
  void postMouseMove(LPARAM position) const;
  bool mActive = false;
  HCURSOR mCommand = nullptr;
  HCURSOR mReplaced = nullptr;
  CView* mView = nullptr;
  /// The view's window at activation: a view whose window went is no longer used.
  HWND mViewWindow = nullptr;
};

/// Shows the command cursor again where the host would reset it; true drops
/// the message.
bool qorCursorMessageFilter(MSG* message);

/// The matching cursor over the drawing view for the scope of a command.
class QorMatchCursor {
public:
  QorMatchCursor();
  virtual ~QorMatchCursor();
  QorMatchCursor(const QorMatchCursor&) = delete;
  QorMatchCursor& operator=(const QorMatchCursor&) = delete;

  /// The resource id of the matching cursor.
  static constexpr std::uint16_t kCursorId = 28639;

private:
  /// The record this scope activated; null for a scope inside another's,
  /// which leaves the outer scope's record as it is.
  QorCursor* mCursor = nullptr;
  QorAnythingDataManager<CView*>* mManager = nullptr;
};
