// QorWindowWatchers.h - per-drawing handlers of the host's window messages:
// while a drawing is the working one, its handlers hear every message the
// host's windows get (the grip edit-mode switch watches the keys with them).
#pragma once
#include "KyWinUserTypes.h"

class KyDbDatabase;

/// Hears window messages; the caller keeps it alive while it is registered.
class QorWinMessageHandler {
public:
  virtual ~QorWinMessageHandler() = default;
  virtual void handleMessage(const MSG& message) = 0;
};

/// A drawing and the handler that hears the messages while it is the working drawing.
struct QorWindowWatcher {
  KyDbDatabase* database = nullptr;
  QorWinMessageHandler* handler = nullptr;
};

/// Adds the watcher (a drawing may have several, heard in the order of
/// adding); one without a drawing or a handler is ignored. The first watcher
/// puts the host's window-message watch on.
void qorRegisterWindowWatcher(const QorWindowWatcher& watcher);
/// Removes the first entry of the drawing with that handler (none: nothing
/// happens); the last one takes the host's watch off again.
void qorUnregisterWindowWatcher(const QorWindowWatcher& watcher);
/// The host's watch: hands the message to the working drawing's handlers.
void qorWindowMessageWatch(const MSG* message);
