// QorUiWallEndcapPlineEditorCmdHandler.h - the steps of the in-place edit
// of a wall's endcap: a begin hands the new endcap editor what the wall
// gives for the picked end; a save or discard notes the editor's working
// style and purges it afterwards; a save as a new style copies the edited
// style under a name the user gives first.
#pragma once
#include "KyGePoint3d.h"
#include "QorUiInplaceEditorCommandHandler.h"

class QorUiWallEndcapPlineEditorCmdHandler : public QorUiInplaceEditorCommandHandler {
public:
  /// A save into a new endcap style, whose name is asked first.
  static constexpr Mode kSaveAsNew = kChange;
  /// Title of the name dialog of a save as a new style.
  static constexpr unsigned kNewStyleTitle = 5871;
  /// Whether the new style goes to this wall's end only (yes) or to its style.
  static constexpr unsigned kTargetQuestion = 6330;

  /// Mode 1 saves as a new style rather than discarding.
  QorUiWallEndcapPlineEditorCmdHandler() { discardOtherModes = 0; }

  // The start data, handed to the new editor by a begin.
  double length = 0.0;
  int firstSetting = 1, secondSetting = 1, thirdSetting = 0;
  KyDbObjectId endcapStyleId;
  /// The picked point, in the wall's own coordinates.
  KyGePoint3d point;
  /// 0 or 1 a wall end, 2 to 5 an opening's edge.
  int side = 0;
  KyDbObjectId openingId;

  /// The working style the last save or discard noted.
  KyDbObjectId workingStyleId() const { return mWorkingStyleId; }

protected:
  /// False without a new endcap editor, or when it refuses the start data.
  bool canCreateEditor() override;
  bool canSave() override { return prepareSave() && recordWorkingStyle(); }
  bool finishSave() override { return purgeWorkingStyle(); }
  bool canDiscard() override { return recordWorkingStyle(); }
  bool finishDiscard() override { return purgeWorkingStyle(); }
  bool changeEdit() override { return saveEdit(); }
  /// Notes the editor's working style; false when the editor does not open.
  bool recordWorkingStyle();
  /// Purges the noted style from the endcap style dictionary: true only
  /// when it was erased.
  bool purgeWorkingStyle();
  /// In a save as a new style: the edited style copied under a name the
  /// user gives, its target asked; false when cancelled. True in the other
  /// modes, and when the editor does not open (nothing prepared).
  bool prepareSave();

private:
  /// What a save as a new style takes from the editor.
  struct SaveSource {
    KyDbObjectId endcapStyleId, openingEndcapStyleId, openingId;
    int side = 0;
    bool confirmed = false, offerChoice = true;
  };
  /// An endcap of no opening endcap style: the name asked in the name
  /// dialog, the target asked unless the editor is confirmed.
  bool preparePlainSave(const SaveSource& source);
  /// An endcap an opening takes from its opening endcap style: name, target
  /// and sides asked in the save-as worksheet.
  bool prepareOpeningSave(const SaveSource& source);

  KyDbObjectId mWorkingStyleId;
};
