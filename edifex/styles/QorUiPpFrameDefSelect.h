// QorUiPpFrameDefSelect.h - the opening endcap style of the selected doors,
// windows, openings and window assemblies, as their anchors to the wall
// name it: one of the drawing's styles, none (the wall style's default for
// the kind), or *VARIES* while the objects differ and the user chose none.
#pragma once
#include "QorStrObjIdList.h"
#include "QorUiComboBoxEx.h"
#include "QorUiPp.h"

class QorUiPpFrameDefSelect : public QorUiPpObject {
  DECLARE_DYNCREATE(QorUiPpFrameDefSelect)
public:
  static constexpr UINT kTemplate = 2755;
  static constexpr int kStyle = 2842;
  /// The entry that names no style of the object's own.
  static constexpr unsigned kNoStyleText = 3705;

  /// The styles offered are the working drawing's, taken now.
  QorUiPpFrameDefSelect();

  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void loadFromObject(KyDbObject* object) override;
  /// The chosen style into the anchor, unless it varies or the anchor has it.
  void applyToObject(KyDbObject* object) override;
  bool hasVaryingValues(int) override { return mVarying; }

  KyDbObjectId chosenStyle() const { return mChosen; }

private:
  QorUiComboExObject mStyleBox;
  QorStrObjIdList mStyles{false};
  KyDbObjectId mChosen;
  int mChosenIndex = 0;
  bool mVarying = false;
};
