// QorCoreEventReactor.h - the object library's reactor on the host's
// process-wide events: follows the life of every drawing.
#pragma once
#include "KyRxEvent.h"
#include "QorNotification.h"

/// Created and deleted by the services object; registered with "KyRxEvent"
/// while it lives.
class QorCoreEventReactor : public KyRxEventReactor {
public:
  KYRX_DECLARE_MEMBERS(QorCoreEventReactor)
  QorCoreEventReactor();
  ~QorCoreEventReactor() override;
  QorCoreEventReactor(const QorCoreEventReactor&) = delete;
  QorCoreEventReactor& operator=(const QorCoreEventReactor&) = delete;

  /// Every registered data manager makes its packet for the database.
  void databaseConstructed(KyDbDatabase* database) override;
  /// Every registered data manager drops its packet of the database.
  void databaseToBeDestroyed(KyDbDatabase* database) override;
  /// References that change during a save wait until it ends.
  void beginSave(KyDbDatabase* database, const char* intendedName) override;
  /// The references that had to wait are recorded now.
  void saveComplete(KyDbDatabase* database, const char* actualName) override;
  void abortSave(KyDbDatabase* database) override;
  /// While a DXF file is read into the drawing, its packet says so.
  void beginDxfIn(KyDbDatabase* database) override;
  void abortDxfIn(KyDbDatabase* database) override;
  void dxfInComplete(KyDbDatabase* database) override;
};

/// The library's own receiver of notifications: a changed facet deviation
/// regenerates the drawing's family objects, block references first.
class QorCoreNotificationReactor : public QorNotificationReactor {
public:
  void notify(KyDbDatabase* database, const std::string& text) override;
};
