// QorCoreLongTransactionReactor.h - the command module's listener on the
// host's reference edits: the check-out widened by the family objects the
// objects depend on, each drawing's block-reference paths parked while the
// edit runs, anchored objects placed again after the check-in, and every
// family application told.
#pragma once
#include "KyApLongTransaction.h"

class KyDbDatabase;

class QorCoreLongTransactionReactor : public KyApLongTransactionReactor {
public:
  KYRX_DECLARE_MEMBERS(QorCoreLongTransactionReactor)
  static constexpr const char* kContainerName = "QorDbBlockRefPathContainer";
  static constexpr const char* kParkedName = "QorDbBlockRefPathContainer_REFEDIT";

  QorCoreLongTransactionReactor();
  ~QorCoreLongTransactionReactor() override;
  QorCoreLongTransactionReactor(const QorCoreLongTransactionReactor&) = delete;
  QorCoreLongTransactionReactor& operator=(const QorCoreLongTransactionReactor&) = delete;

  void beginCheckOut(KyDbLongTransaction& transaction, KyDbObjectIdArray& originIds) override;
  void endCheckOut(KyDbLongTransaction& transaction) override;
  void beginCheckIn(KyDbLongTransaction& transaction) override;
  void endCheckIn(KyDbLongTransaction& transaction) override;
  void abortLongTransaction(KyDbLongTransaction& transaction) override;

  /// A check-out or check-in is under way.
  bool isEditActive() const { return mEditActive; }
  /// The end of every command clears it.
  void clearEditActive() { mEditActive = false; }

  /// The drawing's path dictionary holds a record of that name.
  static bool containerExists(KyDbDatabase* database, const char* recordName);
  /// The container record takes the parked name: 3 without a drawing, 2
  /// without the record, 22 without the dictionary, 23 when the rename fails.
  static Kymo::ErrorStatus parkContainer(KyDbDatabase* database);
  /// The parked record takes its own name back (statuses as parking).
  static Kymo::ErrorStatus unparkContainer(KyDbDatabase* database);
  /// The paths made while parked join the container record (those equal to
  /// one there are erased), and the parked record goes.
  static void mergeParkedContainer(KyDbDatabase* database);
  /// Appends, once each, what the object depends on for its display.
  static void addReferencedObjects(KyDbObjectId id, KyDbObjectIdArray& ids);

private:
  bool mEditActive = false;
  bool mDestinationParked = false;
  bool mOriginParked = false;
};
