// QorUiDlgApplyBodyModifier.h - sets up a body modifier before a command
// attaches it to a wall: the component it changes, how its body acts on the
// component and its description.
#pragma once
#include <string>

#include "QorUiComboExWallComponent.h"
#include "QorUiDlgWorksheet.h"
#include "QorWallRecords.h"

class QorDbWallStyle;

class QorUiDlgApplyBodyModifier : public QorUiDlgWorksheet {
public:
  static constexpr UINT kTemplate = 1954;
  static constexpr int kComponent = 2834;
  static constexpr int kOperation = 2855;
  static constexpr int kDescription = 2076;
  static constexpr int kEraseObjects = 1352;
  /// The operation each position of the operation box stands for; the last
  /// is offered only when a replacing body may be chosen.
  static constexpr int kOperationAt[4] = {3, 0, 1, 2};

  /// The modifier and the style (open for read) stay the caller's.
  /// `offerReplace` offers the operation that replaces the component.
  QorUiDlgApplyBodyModifier(CWnd* parent, QorWallBodyModifier* modifier,
                            const QorDbWallStyle* style, bool offerReplace);

  /// Checked: the caller erases the objects the bodies came from.
  int eraseObjects = 0;

  INT_PTR DoModal() override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;

private:
  void onComponentChanged();
  void onOperationChanged();
  /// The position of the operation box for the code.
  static int positionOfOperation(int operation);

  QorUiComboExWallComponent mComponentBox;
  CComboBox mOperationBox;
  CEdit mDescriptionEdit;
  std::string mDescription;
  const QorDbWallStyle* mStyle;
  QorWallBodyModifier* mModifier;
  int mComponentIndex = -1;
  int mOperation;
  bool mOfferReplace;

  DECLARE_MESSAGE_MAP()
};
