// QorStyleDropCursorCycler.h - the drag cursors of a style drop, which a key
// steps through while the styles are dragged, and the key that does it.
#pragma once
#include <cstddef>
#include <utility>
#include <vector>

#include "KyWinUser.h"

/// Steps through the drag cursors of a style drop, the current one shown.
class QorStyleDropCursorCycler {
public:
  explicit QorStyleDropCursorCycler(std::vector<HCURSOR> cursors = {})
      : mCursors(std::move(cursors))
  {
  }
  virtual ~QorStyleDropCursorCycler() = default;

  /// The next cursor, the first again after the last, made current; null
  /// when there are none.
  HCURSOR next();
  /// The cursor the cycler is at; null when there are none.
  HCURSOR current() const { return mCursors.empty() ? nullptr : mCursors[mAt]; }

private:
  std::vector<HCURSOR> mCursors;
  std::size_t mAt = 0;
};

/// The key that steps the style drop's cursor while styles are dragged.
struct QorStyleDropKeyWatcher {
  UINT key = 0; ///< a virtual-key code
  QorStyleDropCursorCycler* cycler = nullptr;
};

/// The key-up of the watcher's key steps its cycler and moves the drawing
/// view's mouse a pixel and back, so that the view shows the new cursor at
/// once. Any other message or key does nothing.
void qorStyleDropKeyUp(const QorStyleDropKeyWatcher& watcher, const MSG& message);
