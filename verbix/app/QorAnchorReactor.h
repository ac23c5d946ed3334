// QorAnchorReactor.h - objects anchored to a curve follow the curve through
// the host's stretch, trim, extend and break: they keep their place along the
// part that survives, go with the part cut away, move to a broken-off piece.
#pragma once
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "KyDbDatabase.h"
#include "KyDbObjectId.h"
#include "KyGeMatrix3d.h"

class KyDbCurve;
class QorDbAnchorEntToCurve;

/// One per drawing, owned by the command module's per-drawing packet. It
/// records a curve and its anchored objects when the curve is opened for
/// write, adjusts them when it has been modified and forgets the records
/// when the command ends. Work per command grows with the objects anchored
/// to the curves the command changes, never with the drawing.
class QorAnchorReactor : public KyDbDatabaseReactor {
public:
  KYRX_DECLARE_MEMBERS(QorAnchorReactor)

  /// The anchored object of a curve as it was when the curve was recorded.
  struct AnchoredObjectRecord {
    std::unique_ptr<KyDbCurve> objectCurve;
    KyDbObjectId objectId;
    KyGeMatrix3d ecs;
    int baseReference = 0;
    bool selected = false;
    bool processed = false;
    bool erasedByHandler = false;
    KyDbObjectId anchorId;
    bool moved = false;
  };
  /// A recorded curve: its anchor curve before the change and its objects.
  struct TriExtData {
    std::unique_ptr<KyDbCurve> curve;
    std::vector<AnchoredObjectRecord> records;
  };
  /// What the reactor does with an object whose part of the curve is gone.
  enum LossMode { kEraseObject = 0, kKeepObject = 1, kReleaseObject = 2 };

  /// Watches the database, erasing what loses its part; a null database is never told anything.
  explicit QorAnchorReactor(KyDbDatabase* database);
  /// Places what waits to be placed, then stops watching.
  ~QorAnchorReactor() override;
  QorAnchorReactor(const QorAnchorReactor&) = delete;
  QorAnchorReactor& operator=(const QorAnchorReactor&) = delete;

  void objectAppended(const KyDbDatabase* database, const KyDbObject* object) override;
  void objectOpenedForModify(const KyDbDatabase* database, const KyDbObject* object) override;
  void objectModified(const KyDbDatabase* database, const KyDbObject* object) override;

  /// At the end of every command: places the objects waiting for it once and forgets the records.
  void finishCommand();

  void setStretchTargetId(KyDbObjectId id) { mStretchTargetId = id; }
  KyDbObjectId stretchTargetId() const { return mStretchTargetId; }
  void setEnabled(bool enabled) { mEnabled = enabled; }
  void setLossHandlerMode(LossMode mode) { mLossMode = mode; }
  /// Enabled, and an object's loss does something.
  bool isActive() const { return mEnabled && mLossMode != kKeepObject; }

  /// Objects anchors placed during a stretch.
  KyDbObjectIdArray& extraIds() { return mExtraIds; }
  /// The curves recorded in this command, in order.
  KyDbObjectIdArray& recordedCurveIds() { return mRecordedCurveIds; }
  /// Objects to be placed again from their anchors.
  KyDbObjectIdArray& refreshIds() { return mRefreshIds; }

private:
  void collectAnchored(const KyDbCurve& curve);
  void stretchStep(const KyDbCurve& curve, TriExtData& data);
  void breakStep(const KyDbCurve& curve, TriExtData& data);
  void trimStep(const KyDbCurve& curve, TriExtData& data);
  void loseObject(AnchoredObjectRecord& record);
  /// Moves the object's anchor to the curve, offset by how the curve's start moved.
  void reanchor(const TriExtData& data, AnchoredObjectRecord& record, const KyDbCurve& anchorCurve,
                KyDbObjectId curveId);
  /// Takes the object off the waiting list and places it from its anchor
  /// again; false (and left waiting) when it doesn't open.
  bool replace(KyDbObjectId id);

  LossMode mLossMode = kKeepObject;
  std::unordered_map<KyDbObjectId, TriExtData> mRecords;
  KyDbObjectId mAppendedCurveId;
  bool mEnabled = true;
  KyDbObjectId mOrphanCurveId;
  KyDbObjectIdArray mExtraIds;
  KyDbObjectIdArray mRecordedCurveIds;
  KyDbObjectIdArray mRefreshIds;
  KyDbObjectId mStretchTargetId;
  KyDbDatabase* mDatabase;
};
