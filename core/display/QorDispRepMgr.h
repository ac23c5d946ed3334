// QorDispRepMgr.h - the display manager of one drawing: chooses what each
// viewport draws and draws objects by their display representations.
#pragma once

#include <string>
#include <vector>

#include "KyDbObjectId.h"
#include "KyErrorStatus.h"
#include "KyGeVector3d.h"

class KyDbDatabase;
class KyDbEntity;
class QorDisplayCache;
class KyRxClass;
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
  /// Gives every entry of the drawing's "QOR_DISP_REPS" whose key is not
  /// its representation's own key that key, made unique with "$1", "$2"...
  void fixRecordNames() const;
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

  /// The manager, configuration, set and view direction to draw a viewport
  /// of the drawing with: the viewport's configuration, else the drawing's,
  /// asked for the set of the view direction. A drawing without any
  /// configuration draws with its model set (null configuration). Null
  /// without a drawing or its manager; a configuration that doesn't open
  /// comes back by id with no set.
  static QorDispRepMgr* viewportDisplaySet(KyDbObjectId viewportId,
                                           const KyGeVector3d& viewDirection,
                                           KyDbDatabase* entityDatabase,
                                           KyDbDatabase* drawingDatabase, KyDbObjectId& configId,
                                           KyDbObjectId& setId, KyGeVector3d& effectiveDirection);
  /// The configuration recorded on the drawing's configuration dictionary
  /// when it resolves, else its "Standard" record, else null. Nothing is
  /// created.
  KyDbObjectId drawingConfigurationId() const;
  /// The current viewport's configuration when it carries one, else the drawing's.
  Kymo::ErrorStatus currentConfigurationId(KyDbObjectId& id) const;
  /// eInvalidInput (nothing changed) unless the id is a record of the
  /// drawing's configuration dictionary.
  Kymo::ErrorStatus setDrawingConfigurationId(KyDbObjectId id);
  /// The configuration recorded on an object (null when none); the open's status.
  Kymo::ErrorStatus getObjectConfigurationId(KyDbObjectId objectId, KyDbObjectId& id) const;
  /// Records a configuration on an object, or with a null id removes it.
  Kymo::ErrorStatus setObjectConfigurationId(KyDbObjectId objectId, KyDbObjectId id);

private:
  /// The set the configuration gives for the direction; a failed open's status.
  Kymo::ErrorStatus setForViewport(KyDbObjectId viewportId, const KyGeVector3d& viewDirection,
                                   KyDbObjectId& configId, KyDbObjectId& setId,
                                   KyGeVector3d& effectiveDirection) const;

  KyDbDatabase* mDatabase;
  bool mDrawingSuppressed = false;
  std::vector<bool> mErrorReporting;
  std::vector<QorDisplayCache*> mCaches;
};

// Process-wide switches of the display system, 0 at load; the library's
// preferences put them in force.
void setViewManagementDiagnosticsSwitch(int value);
int viewManagementDiagnosticsSwitch();
void setQuickOsnapsSwitch(int value);
int quickOsnapsSwitch();

/// Registers a representation class for the view categories ("Plan",
/// "Model"); a class registered twice needs two unregistrations.
void registerDispRepClass(const KyRxClass* cls, const std::vector<std::string>& categories);
void unregisterDispRepClass(const KyRxClass* cls);
/// The class's categories; null when it is not registered.
const std::vector<std::string>* dispRepClassCategories(const KyRxClass* cls);

/// The name of the drawing's dictionary of display configurations.
inline constexpr const char* kQorDispRepConfigDictName = "QOR_DISP_REP_CONFIGURATIONS";
