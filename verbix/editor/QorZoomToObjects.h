// QorZoomToObjects.h - zooming the current viewport to a set of objects,
// measured as they draw in a display configuration.
#pragma once
#include "KyDbObjectId.h"
#include "KyErrorStatus.h"

class KyDbDatabase;
class QorNestedEntitySet;

/// Measures the objects (also inside block and external references) with
/// the configuration in force and runs the host's window zoom over their
/// box, enlarged about its centre.
class QorZoomToObjects {
public:
  /// The configuration in force for the drawing (null without its display manager).
  explicit QorZoomToObjects(KyDbDatabase* db);

  Kymo::ErrorStatus zoomToObjects(const KyDbObjectIdArray& ids);
  /// 3 for no paths, eLockRefused for a locked current viewport,
  /// eInvalidExtents when nothing measurable was drawn.
  Kymo::ErrorStatus zoomToPaths(const QorNestedEntitySet& paths);

  KyDbObjectId configurationId() const { return mConfigurationId; }
  void setConfigurationId(KyDbObjectId id) { mConfigurationId = id; }
  double marginFactor() const { return mMarginFactor; }
  void setMarginFactor(double factor) { mMarginFactor = factor; }
  /// False: the zoom runs at once; true: it is queued as command-line input.
  bool queueCommand() const { return mQueueCommand; }
  void setQueueCommand(bool queue) { mQueueCommand = queue; }

private:
  KyDbObjectId mConfigurationId;
  double mMarginFactor = 1.1;
  bool mQueueCommand = false;
};
