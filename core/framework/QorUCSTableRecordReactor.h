// QorUCSTableRecordReactor.h - the per-drawing reactor that lets anchored
// labels follow the named coordinate systems they measure in, sets the
// display up again when UNDO or REDO takes display records away or brings
// them back, and passes the drawing's un-append and re-append events to the
// panels' services.
#pragma once
#include "KyDbDatabase.h"

/// Made by the drawing's data packet and deleted with it; watches that one drawing.
class QorUCSTableRecordReactor : public KyDbDatabaseReactor {
public:
  KYRX_DECLARE_MEMBERS(QorUCSTableRecordReactor)

  explicit QorUCSTableRecordReactor(KyDbDatabase* database);
  ~QorUCSTableRecordReactor() override;
  QorUCSTableRecordReactor(const QorUCSTableRecordReactor&) = delete;
  QorUCSTableRecordReactor& operator=(const QorUCSTableRecordReactor&) = delete;

  void objectUnAppended(const KyDbDatabase* database, const KyDbObject* object) override;
  void objectReAppended(const KyDbDatabase* database, const KyDbObject* object) override;
  /// A changed UCS record updates each anchor that refers to it; an erased
  /// one leaves them referring to the world (the drawing's UCS table).
  void objectModified(const KyDbDatabase* database, const KyDbObject* object) override;

private:
  KyDbDatabase* mDatabase; // not owned
};
