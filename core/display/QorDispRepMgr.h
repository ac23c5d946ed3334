// QorDispRepMgr.h - the display manager of one drawing: chooses what each
// viewport draws and draws objects by their display representations.
#pragma once

#include <vector>

#include "KyDbObjectId.h"

class KyDbDatabase;
class KyDbEntity;
class QorDisplayCache;
class QorStreamKymo;

/// One per drawing, owned by the drawing's data packet.
class QorDispRepMgr {
public:
  explicit QorDispRepMgr(KyDbDatabase* database) : mDatabase(database) {}
  KyDbDatabase* database() const { return mDatabase; }

  /// Draws the stream's current object by the representations that the
  /// stream's current display set switches on for its class (a placeholder
  /// entity as the square marker): 0; 2 while drawing is suppressed; 3
  /// without object or set.
  int draw(QorStreamKymo* stream) const;
  /// The set every view draws with until display configurations choose
  /// one per view: the drawing's model set (usage 3); null without one.
  KyDbObjectId drawingSetId() const;
  /// Draws an entity through the stream; a family entity, when the stream
  /// has no display set, with the drawing's set pushed meanwhile.
  void drawEntity(QorStreamKymo* stream, const KyDbEntity& entity) const;
  bool drawingSuppressed() const { return mDrawingSuppressed; }
  void setDrawingSuppressed(bool on) { mDrawingSuppressed = on; }
  /// While the top switch is off, failing configurations and sets are not
  /// reported; an empty stack reports.
  void pushErrorReporting(bool on) { mErrorReporting.push_back(on); }
  void popErrorReporting()
  {
    if (!mErrorReporting.empty())
      mErrorReporting.pop_back();
  }
  bool errorReporting() const { return mErrorReporting.empty() || mErrorReporting.back(); }

  /// The caches kept for this manager join and leave by themselves.
  void addCache(QorDisplayCache* cache) { mCaches.push_back(cache); }
  void removeCache(QorDisplayCache* cache);
  const std::vector<QorDisplayCache*>& caches() const { return mCaches; }
  /// Empties every cache kept for this manager.
  void flushCaches() const;

private:
  KyDbDatabase* mDatabase;
  bool mDrawingSuppressed = false;
  std::vector<bool> mErrorReporting;
  std::vector<QorDisplayCache*> mCaches;
};
