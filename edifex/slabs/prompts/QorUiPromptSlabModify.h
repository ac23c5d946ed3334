// QorUiPromptSlabModify.h - "-QorSlabModify": the slab modify dialog beside a
// command-line prompt whose keywords set the style, the thickness, the slope
// and the pivot point, or copy them from another slab; Enter applies.
#pragma once
#include "QorUiDlgSlabModify.h"

class QorUiPromptSlabModify : public QorUiPromptElementModify {
public:
  QorUiPromptSlabModify(const KyDbObjectIdArray& ids, bool roofSlabs, bool showDialog);

  /// Null once the dialog is gone.
  QorUiDlgSlabModify* slabDialog() const
  {
    return static_cast<QorUiDlgSlabModify*>(elementDialog());
  }
  void onDialogAction() override { promptMatch(); }
  /// The pivot button's mode asks the point; the others as the base does.
  bool handleDialogResult(int action, int* status, int* keepGoing) override;
  void promptStyle();
  void pickThickness();
  void promptSlope();
  void promptPivot();
  void promptMatch();

protected:
  std::string promptText(const std::string& choices) const override;
  void runKeyword(int index) override;

private:
  bool mRoof;
};

/// "-QorSlabModify" of the kind (0 slabs, 1 roof slabs): the selected
/// elements in the dialog beside the prompt.
void qorSlabModifyCommand(int kind);
