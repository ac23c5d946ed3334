// QorDocLockWrite.h - guards that give code outside a command write access to
// a drawing: a document lock with the command module, else a switch of the
// host's working database.
#pragma once
#include "KyErrorStatus.h"

class KyDbDatabase;

/// Handed out by the editor services' `lockDocument`; the caller deletes it.
class QorDocLockWriteBase {
public:
  virtual ~QorDocLockWriteBase() = default;
  virtual Kymo::ErrorStatus lockDatabase(KyDbDatabase* database, bool prompt) = 0;
  virtual Kymo::ErrorStatus lock(bool prompt) = 0;
  virtual Kymo::ErrorStatus unlock() = 0;
};

/// Without documents, write access means making the drawing the working
/// database for a while; the guard puts the previous one back.
class QorWorkingDatabase : public QorDocLockWriteBase {
public:
  /// Switches nothing yet.
  explicit QorWorkingDatabase(KyDbDatabase* database);
  ~QorWorkingDatabase() override;
  QorWorkingDatabase(const QorWorkingDatabase&) = delete;
  QorWorkingDatabase& operator=(const QorWorkingDatabase&) = delete;

  /// Switches to another database than the guard's own (its own: nothing).
  Kymo::ErrorStatus lockDatabase(KyDbDatabase* database, bool prompt) override;
  /// Switches to the guard's own database.
  Kymo::ErrorStatus lock(bool prompt) override;
  /// Restores the database that was working at construction.
  Kymo::ErrorStatus unlock() override;
  bool isSwitched() const { return mSwitched; }

private:
  void switchTo(KyDbDatabase* database);
  KyDbDatabase* mDatabase;
  KyDbDatabase* mPreviousDatabase;
  bool mSwitched = false;
};
