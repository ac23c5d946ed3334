// QorUiGridAssemblyEdgeProfEditorCmdHandler.h - the steps of the in-place
// edit of an edge profile of a curtain wall, unit or window assembly: a
// begin hands the edge and the pick point to the new editor and shows the
// edge's profile; a save into a new profile copies the definition under a
// name the user gives first; around the end of an edit the id the editor
// reports is noted and afterwards purged from the style dictionary of the
// object's kind once nothing uses it.
#pragma once
#include <cstdint>

#include "KyDbObjectId.h"
#include "KyGePoint3d.h"
#include "QorUiInplaceEditorCommandHandler.h"

class QorUiGridAssemblyEdgeProfEditorCmdHandler : public QorUiInplaceEditorCommandHandler {
public:
  /// A save into a new profile definition, whose name is asked first.
  static constexpr Mode kSaveAsNew = kChange;

  /// Mode 1 saves into a new profile rather than discarding.
  QorUiGridAssemblyEdgeProfEditorCmdHandler() { discardOtherModes = 0; }

  /// Where the edge was picked; handed to a profile-definition editor.
  KyGePoint3d pickPoint;
  /// The edge to edit (its marker index), handed to the editor.
  std::uint32_t edge = 0;

  /// The id the editor reported before the edit ended; null before.
  KyDbObjectId resultId() const { return mResultId; }

protected:
  /// False without a new editor; else the editor takes the edge and, as a
  /// profile-definition editor, the pick point and the edge's profile.
  bool canCreateEditor() override;
  bool canSave() override { return prepareProfileCopy() && rememberResult(); }
  bool finishSave() override { return purgeResult(); }
  bool canDiscard() override { return prepareProfileCopy() && rememberResult(); }
  bool finishDiscard() override { return purgeResult(); }
  bool changeEdit() override { return saveEdit(); }
  /// In a save into a new profile: the copy under a new name; true in the other modes.
  virtual bool prepareProfileCopy();
  /// Notes the id the editor reports; false when the editor does not open as one.
  virtual bool rememberResult();
  /// Purges the noted record from the style dictionary of the edited
  /// object's kind: false when none was noted, the object is of another
  /// kind, or the record is still in use.
  virtual bool purgeResult();

private:
  KyDbObjectId mResultId;
};

/// Runs the handler over the grid assembly in the mode; a begin (mode 0)
/// with a new editor of the edge at the point.
bool qorGaRunEdgeProfileHandler(KyDbObjectId id, int mode, std::uint32_t edge = 0,
                                const KyGePoint3d& pickPoint = KyGePoint3d::kOrigin);
