// QorUiPromptStairModify.h - "-QorStairModify": the stair modify dialog
// beside a command-line prompt whose keywords set the style, width, height,
// tread, justification and, for spiral stairs only, the radius, or copy
// values from another stair; Enter applies, a cancel discards.
#pragma once
#include "QorUiDlgStairModify.h"

class QorUiPromptStairModify : public QorUiPromptElementModify {
public:
  QorUiPromptStairModify(const KyDbObjectIdArray& ids, bool showDialog);

  /// Null once the dialog is gone.
  QorUiDlgStairModify* stairDialog() const
  {
    return static_cast<QorUiDlgStairModify*>(elementDialog());
  }
  /// The dialog's control states, for the current selection.
  void updateDialogControls();
  void onDialogAction() override { onMatch(); }
  void onStyle();
  void onJustify();
  void onMatch();

protected:
  /// "Radius" only for spiral stairs, "Tread" only while the tread box is open.
  void updateKeywords() override;
  std::string promptText(const std::string& choices) const override;
  void runKeyword(int index) override;
};

/// "-QorStairModify": the selected stairs in the dialog beside the prompt.
void qorStairModifyCommand();
