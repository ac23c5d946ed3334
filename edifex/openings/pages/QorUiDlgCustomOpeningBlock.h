// QorUiDlgCustomOpeningBlock.h - the dialog in which one custom block of an
// opening's display properties is edited: the block definition drawn and the
// component it is drawn instead of.
#pragma once
#include <vector>

#include "KyAfxControls.h"
#include "QorOpeningDispProps.h"
#include "QorRmWindows.h"

/// Works on a copy: OK writes it into the caller's block, Cancel leaves the
/// block as it was. OK stays disabled until a block definition is chosen.
class QorUiDlgCustomOpeningBlock : public QorRmCDialog {
public:
  static constexpr UINT kTemplate = 1958;
  static constexpr int kBlockName = 6945;
  static constexpr int kChooseButton = 1250;
  static constexpr int kComponentCombo = 2850;
  /// Shown for a block with no definition or one that doesn't open.
  static constexpr unsigned kNoBlockText = 6946;

  /// `pageKind` is the opening page's kind: a plain opening draws no leaf,
  /// swing, glass, threshold or sill, so those are not offered.
  QorUiDlgCustomOpeningBlock(CWnd* parent, QorOpeningCustomBlock& block, int pageKind);

  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnOK() override;

  const QorOpeningCustomBlock& edited() const { return mEdited; }
  /// The components offered, in the combo's order.
  const std::vector<int>& components() const { return mComponents; }

private:
  void onChooseBlock();
  void showBlockName();

  QorOpeningCustomBlock& mBlock;
  QorOpeningCustomBlock mEdited;
  std::vector<int> mComponents;
  CComboBox mComponentCombo;
};
