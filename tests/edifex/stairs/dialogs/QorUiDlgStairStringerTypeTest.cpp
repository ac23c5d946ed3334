// QorUiDlgStairStringerTypeTest.cpp - the stringer pickers open with the
// button of their code checked (none for a code without one) and give the
// code of the button the user checks.
#include "QorUiDlgStairStringerType.h"
#include "KyWinDriver.h"
#include "QorEdifexDialogTest.h"

namespace {

using TypePicker = QorUiDlgStairStringerType;
using AnchorPicker = QorUiDlgStairStringerAnchorType;

/// The buttons checked, as the user sees them, when the picker opens and
/// when OK is pressed: one character a button, '1' checked, '0' not.
template <class Picker> class Watched : public Picker {
public:
  explicit Watched(std::vector<int> buttons) : mButtons(std::move(buttons)) {}
  BOOL OnInitDialog() override
  {
    opened = Picker::OnInitDialog();
    atOpen = checked();
    return opened;
  }
  void OnOK() override
  {
    atOk = checked();
    Picker::OnOK();
  }
  BOOL opened = FALSE;
  std::string atOpen, atOk;

private:
  std::string checked()
  {
    std::string marks;
    for (int button : mButtons)
      marks += this->IsDlgButtonChecked(button) == BST_CHECKED ? '1' : '0';
    return marks;
  }
  std::vector<int> mButtons;
};

struct PickerCase {
  const char* name;
  bool anchor;
  int preset;
  int click; // 0: none
  const char* atOpen;
  const char* atOk;
  int value;
};

// Type buttons: saddled, housed. Anchor buttons: left, right, centre.
const PickerCase kPickerCases[] = {
    {"typeSaddledOpensChecked", false, 1, 0, "10", "10", 1},
    {"typeHousedOpensChecked", false, 2, 0, "01", "01", 2},
    {"typeSlabOpensWithNoneChecked", false, 3, 0, "00", "00", 3},
    {"typeRampClickedHoused", false, 4, TypePicker::kHoused, "00", "01", 2},
    {"typeHousedClickedSaddled", false, 2, TypePicker::kSaddled, "01", "10", 1},
    {"anchorLeftOpensChecked", true, 1, 0, "100", "100", 1},
    {"anchorRightOpensChecked", true, 2, 0, "010", "010", 2},
    {"anchorCentreOpensChecked", true, 3, 0, "001", "001", 3},
    {"anchorFullWidthOpensWithNoneChecked", true, 4, 0, "000", "000", 4},
    {"anchorRightClickedCentre", true, 2, AnchorPicker::kCentre, "010", "001", 3},
    {"anchorFullWidthClickedLeft", true, 4, AnchorPicker::kLeft, "000", "100", 1},
};

class QorUiDlgStairStringerPickers : public QorEdifexDialogTest,
                                     public ::testing::WithParamInterface<PickerCase> {
protected:
  template <class Picker> void run(std::vector<int> buttons, UINT templateId)
  {
    const PickerCase& c = GetParam();
    Watched<Picker> picker(std::move(buttons));
    picker.setValue(c.preset);
    KyWinScript script;
    script.dialog(templateId);
    if (c.click)
      script.click(c.click);
    script.click(IDOK);
    EXPECT_EQ(picker.DoModal(), IDOK);
    EXPECT_TRUE(picker.opened);
    EXPECT_EQ(picker.atOpen, c.atOpen);
    EXPECT_EQ(picker.atOk, c.atOk);
    EXPECT_EQ(picker.value(), c.value);
  }
};

TEST_P(QorUiDlgStairStringerPickers, ShowTheCodeAndGiveTheCheckedOne)
{
  if (GetParam().anchor)
    run<AnchorPicker>({AnchorPicker::kLeft, AnchorPicker::kRight, AnchorPicker::kCentre},
                      AnchorPicker::kTemplate);
  else
    run<TypePicker>({TypePicker::kSaddled, TypePicker::kHoused}, TypePicker::kTemplate);
}

INSTANTIATE_TEST_SUITE_P(Pickers, QorUiDlgStairStringerPickers, ::testing::ValuesIn(kPickerCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
