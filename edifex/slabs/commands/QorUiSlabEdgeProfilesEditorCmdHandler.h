// QorUiSlabEdgeProfilesEditorCmdHandler.h - the steps of the in-place edit
// of the profiles of one slab or roof-slab edge: a begin hands the edge and
// the pick point to the new editor and shows the profiles the edge's style
// sweeps along it; a save into a new profile copies the chosen definition
// under a name the user gives first; around the end of an edit the edge
// style the editor recorded is noted and afterwards purged from the style
// dictionary of the element's kind once nothing uses it.
#pragma once
#include <cstdint>

#include "KyDbObjectId.h"
#include "KyGePoint3d.h"
#include "QorUiInplaceEditorCommandHandler.h"

class QorUiSlabEdgeProfilesEditorCmdHandler : public QorUiInplaceEditorCommandHandler {
public:
  /// A save into a new profile definition, whose name is asked first.
  static constexpr Mode kSaveAsNew = kChange;
  static constexpr std::uint16_t kNoEdge = 0xFFFF;

  /// Mode 1 saves into a new profile rather than discarding.
  QorUiSlabEdgeProfilesEditorCmdHandler() { discardOtherModes = 0; }

  /// Where the edge was picked; handed to the new editor.
  KyGePoint3d editPoint;
  /// The edge, counted through the rings as the slab's edge list shows them.
  std::uint16_t edgeIndex = kNoEdge;
  /// Non-zero for a roof slab: its edge styles have a dictionary of their own.
  int roofSlab = 0;

  /// The edge style noted at the start of the last ending step; null before.
  KyDbObjectId purgeStyleId() const { return mPurgeStyleId; }

protected:
  /// False without a new editor or without a profile on the edge; else
  /// the editor takes the edge, the pick point and a component for each
  /// profile its style uses.
  bool canCreateEditor() override;
  bool canSave() override { return selectComponent() && rememberEdgeStyle(); }
  bool finishSave() override { return purgeEdgeStyle(); }
  bool canDiscard() override { return rememberEdgeStyle(); }
  bool finishDiscard() override { return purgeEdgeStyle(); }
  bool changeEdit() override { return saveEdit(); }
  /// The component the save addresses: the one of the change component
  /// when set (its index becomes the component slot), else the first
  /// active one; false when there is none. In a save into a new profile
  /// its definition is copied under the name the user gives first (false
  /// when cancelled).
  virtual bool selectComponent();
  /// Notes the editor's edge style; false when the editor does not open as one.
  virtual bool rememberEdgeStyle();
  /// Purges the noted style from the edge styles of the element's kind:
  /// false when none was noted or something still uses it.
  virtual bool purgeEdgeStyle();

private:
  KyDbObjectId mPurgeStyleId;
};

/// Runs the handler over the slab in the mode; a begin (mode 0) with a new
/// editor of the edge at the point. The kind is read from the slab.
bool qorSlabRunEdgeProfileHandler(
    KyDbObjectId slabId, int mode,
    std::uint16_t edgeIndex = QorUiSlabEdgeProfilesEditorCmdHandler::kNoEdge,
    const KyGePoint3d& editPoint = KyGePoint3d::kOrigin);
/// Ends the edge-profile edit of the slab through the handler, saving or
/// discarding it: eOk when it ended, else the status of what stopped it.
Kymo::ErrorStatus qorEndSlabEdgeProfileEdit(KyDbObjectId slabId, bool save);
