// QorUiDlgAddWallModifier.h - sets up one wall modifier before a command adds
// it to a wall: the style giving its shape, the component it changes and its
// two elevations, each an offset from one of four references.
#pragma once
#include <string>

#include "KyDbObjectId.h"
#include "QorEditBoxDist.h"
#include "QorStrObjIdList.h"
#include "QorUiComboBoxEx.h"
#include "QorUiComboExWallComponent.h"
#include "QorUiDlgWorksheet.h"
#include "QorWallRecords.h"

class QorUiDlgAddWallModifier : public QorUiDlgWorksheet {
public:
  static constexpr UINT kTemplate = 1946;
  static constexpr int kStyle = 2883;
  static constexpr int kComponent = 2833;
  static constexpr int kOppositeFace = 1406;
  static constexpr int kFirstReference = 2887;
  static constexpr int kSecondReference = 2888;
  static constexpr int kFirstOffset = 2094;
  static constexpr int kSecondOffset = 2257;
  /// The elevation reference each position of the reference boxes stands for.
  static constexpr int kReferenceAt[4] = {2, 1, 0, 3};

  /// The modifier and the wall style id stay the caller's. With `fixedStyle`
  /// the style box offers only `fixedName` and is never written.
  QorUiDlgAddWallModifier(CWnd* parent, QorWallPlanModifier* modifier,
                          const KyDbObjectId* wallStyleId, bool fixedStyle,
                          const std::string* fixedName);

  /// Checked: the caller also adds the modifier to the component's other face.
  int oppositeFace = 0;

  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  void OnOK() override;

private:
  void onStyleAccepted();
  /// The position of the reference box for the code; 0 for a code it lacks.
  static int positionOfReference(int reference);

  QorUiComboExObject mStyleBox;
  QorUiComboExWallComponent mComponentBox;
  CComboBox mFirstReferenceBox;
  CComboBox mSecondReferenceBox;
  QorEditBoxDist mFirstOffset;
  QorEditBoxDist mSecondOffset;
  QorWallPlanModifier* mModifier;
  QorStrObjIdList mStyles;
  KyDbObjectId mStyleId;
  int mStyleIndex = 0;
  bool mFixedStyle;
  std::string mFixedName;
  KyDbObjectId mWallStyleId;

  DECLARE_MESSAGE_MAP()
};
