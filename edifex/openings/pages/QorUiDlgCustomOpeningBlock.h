// QorUiDlgCustomOpeningBlock.h - the dialog in which one custom block of an
// opening's display properties is edited: the block definition drawn, the
// component it is drawn instead of, its justification, offset, switches and
// plan mode, and what a door's, window's or opening's block attaches to.
#pragma once
#include <memory>
#include <vector>

#include "KyAfxControls.h"
#include "QorEditBoxDist.h"
#include "QorGsDrawable.h"
#include "QorGsViewer.h"
#include "QorOpeningDispProps.h"
#include "QorRmWindows.h"
#include "QorUiComboExJustify.h"

/// Works on a copy: OK writes it into the caller's block, Cancel leaves the
/// block as it was. OK stays disabled until a block definition is chosen.
class QorUiDlgCustomOpeningBlock : public QorRmCDialog {
public:
  static constexpr UINT kTemplate = 1958;
  static constexpr int kBlockName = 6945;
  static constexpr int kChooseButton = 1250;
  static constexpr int kComponentCombo = 2850;
  static constexpr int kFirstFlags[3] = {1432, 1433, 1434};
  static constexpr int kSecondFlags[3] = {1397, 1398, 1399};
  static constexpr int kSingleFlag = 1390;
  static constexpr int kJustifyCombos[3] = {2847, 2848, 2849};
  static constexpr int kOffsetBoxes[3] = {2167, 2168, 2169};
  static constexpr int kModeCombo = 2836;
  static constexpr int kModeLabel = 3336;
  /// The attachment buttons: the opening's, the window's, the door's two.
  static constexpr int kAttachButtons[4] = {2924, 2976, 2939, 2925};
  /// Each attachment's two sub-choices.
  static constexpr int kAttachSubButtons[4][2] = {
      {2947, 2938}, {2892, 2966}, {2891, 2965}, {2890, 2964}};
  /// The number of the window's attachment and of the door's two.
  static constexpr int kNumberBoxes[4] = {0, 2293, 2138, 2099};
  static constexpr int kAttachLabels[2] = {3334, 3335};
  static constexpr int kDoorFlag = 7292;
  /// Shown for a block with no definition or one that doesn't open.
  static constexpr unsigned kNoBlockText = 6946;

  /// Which attachments a block offers: by the representation its display
  /// properties draw.
  enum BlockKind { kOtherBlock = 0, kDoorBlock = 1, kWindowBlock = 2, kOpeningBlock = 3 };

  /// `pageKind` is the opening page's kind: a plain opening draws no leaf,
  /// swing, glass, threshold or sill, so those are not offered; a model
  /// offers no plan mode.
  QorUiDlgCustomOpeningBlock(CWnd* parent, QorOpeningCustomBlock& block, int pageKind,
                             bool planRep);

  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnOK() override;

  const QorOpeningCustomBlock& edited() const { return mEdited; }
  /// The components offered, in the combo's order.
  const std::vector<int>& components() const { return mComponents; }
  int blockKind() const { return mBlockKind; }

  /// The place of the preview.
  static constexpr int kPreview = 7083;

private:
  /// A sample of the element with the edited block standing in for its component.
  class PreviewSource : public QorGsDrawSource {
  public:
    explicit PreviewSource(const QorUiDlgCustomOpeningBlock& dialog) : mDialog(dialog) {}
    void draw(QorStreamKymo* stream) override;

  private:
    const QorUiDlgCustomOpeningBlock& mDialog;
  };

  void createPreview();
  /// The sample drawn anew; nothing before the viewer is there.
  void drawPreview();
  void onChooseBlock();
  void showBlockName();
  void showControls();
  void enableControls();
  void readAttachment();
  void writeAttachment();

  QorOpeningCustomBlock& mBlock;
  QorOpeningCustomBlock mEdited;
  std::vector<int> mComponents;
  int mBlockKind = kOtherBlock;
  bool mPlanRep = true;
  CComboBox mComponentCombo;
  CComboBox mModeCombo;
  QorUiComboExJustify mJustifyCombos[3];
  QorEditBoxDist mOffsetBoxes[3];
  int mFirstFlags[3] = {};
  int mSecondFlags[3] = {};
  int mSingleFlag = 0;
  int mDoorFlag = 0;
  /// The justification combos' item indexes.
  int mJustify[3] = {0, 0, 2};
  int mAttachKind = 0;
  int mAttachSub[4] = {};
  int mNumbers[4] = {1, 1, 1, 1};
  PreviewSource mPreviewSource{*this};
  std::unique_ptr<QorGsViewer> mPreview;
};
