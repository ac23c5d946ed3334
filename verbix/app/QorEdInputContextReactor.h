// QorEdInputContextReactor.h - the command module's watcher of one document's
// input requests: an "Undo" answered to a point request, the UCS command's
// object keyword, the last selection set, and the quiescent moment that
// delivers the drawing's pending change notifications.
#pragma once
#include "KyDbObjectId.h"
#include "KyEdInputPoint.h"

class KyApDocument;

/// Owned by the document's command-module packet; it adds itself to the
/// document's input-point manager and takes itself off again.
class QorEdInputContextReactor : public KyEdInputContextReactor {
public:
  KYRX_DECLARE_MEMBERS(QorEdInputContextReactor)
  explicit QorEdInputContextReactor(KyApDocument* document);
  ~QorEdInputContextReactor() override;
  QorEdInputContextReactor(const QorEdInputContextReactor&) = delete;
  QorEdInputContextReactor& operator=(const QorEdInputContextReactor&) = delete;

  /// True when the last point request ended with the keyword "Undo".
  bool lastPointWasUndo() const { return mLastPointWasUndo; }
  /// Replaces the ids by those of the last selection set that ended.
  void copyLastSelection(KyDbObjectIdArray& ids) const { ids = mLastSelectionIds; }

  void endGetPoint(int status, const KyGePoint3d& point, const char* keyword) override;
  void beginGetKeyword(const char* prompt, int initGetFlags, const char* keywords) override;
  void endGetKeyword(int status, const char* keyword) override;
  void endSSGet(int status, const std::vector<KyDbObjectId>& ids) override;
  void beginQuiescentState() override;

private:
  KyDbObjectIdArray mLastSelectionIds;
  bool mLastPointWasUndo = false;
  KyApDocument* mDocument;
};
