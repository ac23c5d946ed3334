// QorUndoController.h - one UNDO step for everything a piece of code changes
// in a drawing, however deeply the code nests its groups.
#pragma once
#include "KyDbObjectId.h"

class KyDbDatabase;

/// Scoped: constructed at the start of an operation, destroyed at its end.
/// Only the first controller to open on a database and the last to close
/// talk to the host's document, so nested controllers make one UNDO step.
class QorUndoController {
public:
  explicit QorUndoController(KyDbDatabase* database);
  explicit QorUndoController(KyDbObjectId id);
  virtual ~QorUndoController();
  QorUndoController(const QorUndoController&) = delete;
  QorUndoController& operator=(const QorUndoController&) = delete;

  /// Lets go without closing: the group stays open for whoever else holds it.
  virtual void detach();
  /// False without a database, or when the host's document opens no mark.
  virtual bool begin();
  /// False when this controller holds nothing (any more).
  virtual bool end();
  bool isOpen() const { return mOpened; }

  /// Controllers open on the database (0 when none is).
  static unsigned depth(const KyDbDatabase* database);

private:
  KyDbDatabase* mDatabase;
  bool mOpened = false;
};
