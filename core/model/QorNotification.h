// QorNotification.h - drawing-wide change notifications between modules: a
// short text for a drawing, delivered at once or queued until the command
// module flushes the queue, and optionally recorded in the drawing's undo
// history through a hidden tracker object so that undo announces it again.
#pragma once
#include <string>
#include <vector>

#include "KyDbObject.h"

class KyDbDatabase;

/// A receiver of notifications; registered with the dispatcher, never owned by it.
class QorNotificationReactor {
public:
  virtual ~QorNotificationReactor() = default;
  virtual void notify(KyDbDatabase* database, const std::string& text) = 0;
};

/// Owned by the services object.
class QorNotificationDispatcher {
public:
  /// Nothing when the reactor is registered already.
  void addReactor(QorNotificationReactor* reactor);
  void removeReactor(QorNotificationReactor* reactor);
  /// While suppressed, notifications are dropped (a reactor's own ones among them).
  void suppress() { mSuppress.push_back(true); }
  void unsuppress();
  bool isSuppressed() const { return !mSuppress.empty() && mSuppress.back(); }
  /// Delivered at once with `immediate`, else queued for the drawing (once
  /// per text); with `record` also written into the drawing's undo history.
  /// Nothing without a command module's editor services.
  void notify(KyDbDatabase* database, const std::string& text, bool record, bool immediate);
  /// Delivers the drawing's queued texts in order and empties the queue.
  void flushPending(KyDbDatabase* database);
  /// Keeps the tracker out of saved drawings: erased when a save begins,
  /// unerased when it ends.
  void eraseNotificationTracker(KyDbDatabase* database);
  void restoreNotificationTracker(KyDbDatabase* database);

private:
  void deliver(KyDbDatabase* database, const std::string& text);
  void record(KyDbDatabase* database, const std::string& text);

  std::vector<bool> mSuppress;
  std::vector<QorNotificationReactor*> mReactors; // not owned
};

/// True when the drawing has queued notifications.
bool hasPendingNotifications(const KyDbDatabase* database);

/// The drawing's hidden record of the last recorded notification. Only the
/// undo filer carries its text, so undo restores and announces it.
class QorDbNotificationTracker : public KyDbObject {
public:
  KYRX_DECLARE_MEMBERS(QorDbNotificationTracker)

  const std::string& text() const { return mText; }
  /// Recorded for undo before it changes.
  Kymo::ErrorStatus setText(const std::string& text);
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;

private:
  std::string mText;
};
