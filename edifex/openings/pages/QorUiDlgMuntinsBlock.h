// QorUiDlgMuntinsBlock.h - the dialog in which one muntins block of a door's
// or window's model display properties is edited: its name, mode, pattern,
// the counts of its bars, their width, depth and spacings, a door's pattern
// kind and variant, and its two switches.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "KyAfxControls.h"
#include "QorEditBoxDist.h"
#include "QorGsDrawable.h"
#include "QorGsViewer.h"
#include "QorOpeningDispProps.h"
#include "QorRmWindows.h"

/// Works on a copy: OK writes it into the caller's block, Cancel leaves the
/// block as it was, field by field. A sample door or window drawn with the
/// copy shows each change as it is made. OK stays disabled while the name is
/// empty and refuses a name another block of the list has.
class QorUiDlgMuntinsBlock : public QorRmCDialog {
public:
  static constexpr UINT kTemplate = 1981;
  static constexpr int kNameBox = 2154;
  static constexpr int kModeFirst = 2945;
  static constexpr int kModeSecond = 2944;
  static constexpr int kModeOneOrTwoFirst = 2942;
  static constexpr int kModeOneOrTwoSecond = 2943;
  static constexpr int kPatternCombo = 1401;
  static constexpr int kCount1Box = 2159;
  static constexpr int kCount2Box = 2155;
  static constexpr int kDistance1Box = 2160;
  static constexpr int kDistance2Box = 2156;
  static constexpr int kCount3Box = 2158;
  static constexpr int kCount4Box = 2161;
  static constexpr int kDistance3Box = 2157;
  static constexpr int kDistance4Box = 2294;
  static constexpr int kDistance5Box = 2295;
  static constexpr int kOptionCombo = 1404;
  static constexpr int kDoorKindCombo = 1402;
  static constexpr int kDoorVariantCombo = 1403;
  static constexpr int kDoorKindLabel = 3359;
  static constexpr int kDoorVariantLabel = 3364;
  /// The arrows stepping count1, count2, count3 and count4 by one.
  static constexpr int kCountSpins[4] = {2978, 2979, 2980, 2977};
  static constexpr int kSwitch1 = 1498;
  static constexpr int kSwitch2 = 1497;
  /// The labels of the first two boxes: counts, or spacings for patterns 5 and 6.
  static constexpr int kFirstLabel = 3370;
  static constexpr int kSecondLabel = 3368;
  /// Said when the name is another block's.
  static constexpr unsigned kNameTakenText = 3555;
  /// The place of the preview.
  static constexpr int kPreview = 7084;
  /// What a value box sends when the user has entered a value.
  static constexpr UINT kValueAccepted = 3024;

  /// `otherNames` are the names of the list's other blocks; `sampleShape`
  /// the shape code of the style of a sample window (0 for none), which
  /// decides the window patterns offered.
  QorUiDlgMuntinsBlock(CWnd* parent, QorMuntinsBlock& block, bool isWindow, int sampleShape,
                       std::vector<std::string> otherNames);

  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  void OnOK() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  /// The pattern codes offered for the block's kind, mode and the sample's shape.
  static std::vector<int> patternsOffered(bool isWindow, int mode, int sampleShape);
  const QorMuntinsBlock& edited() const { return mEdited; }

private:
  /// The sample door or window with the edited block's bars.
  class PreviewSource : public QorGsDrawSource {
  public:
    explicit PreviewSource(const QorUiDlgMuntinsBlock& dialog) : mDialog(dialog) {}
    void draw(QorStreamKymo* stream) override;

  private:
    const QorUiDlgMuntinsBlock& mDialog;
  };

  /// False, with the box's message said, when a value is refused.
  bool readControls();
  /// The boxes' accepted values into the edited block.
  void takeBoxValues();
  void createPreview();
  /// The sample drawn anew; nothing before the viewer is there.
  void drawPreview();
  void fillPatterns();
  void fillDoorLists();
  void enableControls();
  /// Whether the sample's shape takes the inner bars and their spacing.
  bool shapeAllows() const;
  int& effectivePattern();
  /// The count box each spin steps, in the spins' order.
  QorEditBoxDist* countBoxOfSpin(int spin);

  QorMuntinsBlock& mBlock;
  QorMuntinsBlock mEdited;
  bool mIsWindow;
  int mSampleShape;
  std::vector<std::string> mOtherNames;
  std::string mName;
  /// The mode as two radio groups: 0 or not, and then 1 or 2.
  int mModeGroup1 = 0;
  int mModeGroup2 = 0;
  CComboBox mPatternCombo;
  std::vector<int> mPatterns;
  QorEditBoxDist mCount1Box;
  QorEditBoxDist mCount2Box;
  QorEditBoxDist mDistance1Box;
  QorEditBoxDist mDistance2Box;
  QorEditBoxDist mCount3Box;
  QorEditBoxDist mCount4Box;
  QorEditBoxDist mDistance3Box;
  QorEditBoxDist mDistance4Box;
  QorEditBoxDist mDistance5Box;
  CComboBox mOptionCombo;
  CComboBox mDoorKindCombo;
  CComboBox mDoorVariantCombo;
  std::vector<int> mDoorVariants;
  int mSwitch1 = 0;
  int mSwitch2 = 0;
  PreviewSource mPreviewSource{*this};
  std::unique_ptr<QorGsViewer> mPreview;
};
