// QorGripManager.h - the process-wide grip manager, the per-drawing
// grip-dimension sessions and the per-drawing table of in-place editors.
#pragma once
#include <map>

#include "KyDbObjectId.h"

/// Enabled-grip cache, grip colours and settings; owned by the services object.
class QorGripManager {};

/// Per-drawing editing state of grip dimensions; lives with the drawing's data packet.
class QorGripDimEditSessionManager {};

/// The in-place editors of one drawing: which object is edited by which editor record.
class QorInPlaceEditorTable {
public:
  /// Replaces the editor of an object that has one.
  void insert(KyDbObjectId objectId, KyDbObjectId editorId) { mEditors[objectId] = editorId; }
  void remove(KyDbObjectId objectId) { mEditors.erase(objectId); }
  int size() const { return static_cast<int>(mEditors.size()); }
  /// Appends the ids of the editor records.
  void collectRecordIds(KyDbObjectIdArray& ids) const
  {
    for (const auto& entry : mEditors)
      ids.push_back(entry.second);
  }

private:
  std::map<KyDbObjectId, KyDbObjectId> mEditors;
};
