// QorUiPpDispPropsStairRiserNumbering.cpp - the riser numbering page of the
// stair plan display properties.
#include "QorUiPpDispPropsStairRiserNumbering.h"

#include <array>

#include "EdifexApp.h"
#include "KyDbSymbolTable.h"
#include "KyEdCommandStack.h"
#include "KyResBuf.h"
#include "QorStairDispProps.h"
#include "QorSymbolTables.h"
#include "QorUiControlHelpers.h"

// Edits how a stair plan's risers are numbered. Loading copies the display properties into boxes
// and members, OnInitDialog sets the combos from those members, and applyToObject writes them
// back. Boxes and the switch go through DoDataExchange, while onComboChosen turns combo positions
// into stored values. The text style is held by id and looked up in a list of names that is read
// again after the host's style dialog.
IMPLEMENT_DYNCREATE(QorUiPpDispPropsStairRiserNumbering, QorUiPpObject)

namespace {

constexpr unsigned kRiserNumberLabel = 4087;
constexpr unsigned kRiserNumberSizeLabel = 4095;
constexpr unsigned kRiserNumberOffsetXLabel = 4090;
constexpr unsigned kRiserNumberOffsetYLabel = 4091;
/// The attachment entries for the values 1 to 9, in that order.
constexpr std::array<unsigned, 9> kRiserAttachmentTexts = {6277, 6276, 6278, 6274, 6273,
                                                           6275, 6271, 6270, 6272};
// The position is the stored value, counted from 0, unlike the attachments, which count from 1.
constexpr std::array<unsigned, 3> kRiserChoiceTexts = {6281, 6280, 6279};

void fillRiserCombo(CComboBox& combo, const unsigned* texts, std::size_t count, int selected)
{
  // Emptied first so that a refill doesn't double the entries.
  combo.ResetContent();
  for (std::size_t i = 0; i < count; ++i)
    combo.AddString(qorEdifexText(texts[i]).c_str());
  combo.SetCurSel(selected);
}

} // namespace

QorUiPpDispPropsStairRiserNumbering::QorUiPpDispPropsStairRiserNumbering()
    : QorUiPpObject(qorEdifexApp(), kTemplate, 0),
      mNumberBox(qorEdifexText(kRiserNumberLabel).c_str(), QorEditBoxDist::kInRange),
      mSizeBox(qorEdifexText(kRiserNumberSizeLabel).c_str(), QorEditBoxDist::kPositive),
      mOffsetXBox(qorEdifexText(kRiserNumberOffsetXLabel).c_str(), QorEditBoxDist::kAny),
      mOffsetYBox(qorEdifexText(kRiserNumberOffsetYLabel).c_str(), QorEditBoxDist::kAny),
      mTextStyles(false)
{
  // These are the limits of a 16-bit signed integer; they bind because the box was made with
  // kInRange, and they keep the cast to int in applyToObject within range.
  mNumberBox.setRange(-32768.0, 32767.0);
  mNumberBox.units = 2; // decimal
  // No decimals are shown, as the first number is a whole one.
  mNumberBox.precision = 0;
  qorGetSymbolTableNames(KyDbTextStyleTableRecord::desc(), mTextStyles, false);
}

void QorUiPpDispPropsStairRiserNumbering::loadFromObject(KyDbObject* object)
{
  const auto* props = QorDbDispPropsStairPlan::cast(object);
  if (!props)
    return;
  // There is no first-object test here, so each object replaces what the one before it loaded.
  mNumberBox.setValue(props->numberingValue(), false);
  mSizeBox.setValue(props->numberingSize(), false);
  mOffsetXBox.setValue(props->numberingOffset().x, false);
  mOffsetYBox.setValue(props->numberingOffset().y, false);
  mTextStyle = props->numberingTextStyle();
  mJustification = props->numberingJustification();
  mAttachment = props->numberingAttachment();
  mChoice = props->numberingChoice();
  mShown = props->numberingFlag() ? 1 : 0;
}

void QorUiPpDispPropsStairRiserNumbering::applyToObject(KyDbObject* object)
{
  auto* props = QorDbDispPropsStairPlan::cast(object);
  if (!props)
    return;
  // The cast drops any fraction towards zero: 2.7 is stored as 2, -2.7 as -2.
  if (mNumberBox.isValueChanged())
    props->setNumberingValue(static_cast<int>(mNumberBox.value()));
  if (mSizeBox.isValueChanged())
    props->setNumberingSize(mSizeBox.value());
  // The offset is one value: a change of either box writes both.
  if (mOffsetXBox.isValueChanged() || mOffsetYBox.isValueChanged())
    props->setNumberingOffset(KyGeVector2d(mOffsetXBox.value(), mOffsetYBox.value()));
  // From here on values are written whether or not they were changed, so a multiple edit makes
  // them equal on each object.
  props->setNumberingTextStyle(mTextStyle);
  props->setNumberingAttachment(mAttachment);
  props->setNumberingJustification(mJustification);
  props->setNumberingChoice(mChoice);
  props->setNumberingFlag(mShown != 0);
}

void QorUiPpDispPropsStairRiserNumbering::onAddedToSheet()
{
  // A box may show a varying value only when several objects are edited together.
  if (!isMultipleObjectEdit())
    return;
  for (QorEditBox* box :
       {static_cast<QorEditBox*>(&mNumberBox), static_cast<QorEditBox*>(&mSizeBox),
        static_cast<QorEditBox*>(&mOffsetXBox), static_cast<QorEditBox*>(&mOffsetYBox)})
    box->allowVaries = true;
}

void QorUiPpDispPropsStairRiserNumbering::DoDataExchange(CDataExchange* dx)
{
  QorUiPpObject::DoDataExchange(dx);
  qorDdxEditBox(dx, kNumberBox, mNumberBox);
  qorDdxEditBox(dx, kSizeBox, mSizeBox);
  qorDdxEditBox(dx, kOffsetXBox, mOffsetXBox);
  qorDdxEditBox(dx, kOffsetYBox, mOffsetYBox);
  // The combos are only attached here; this exchange carries no selection for the first three,
  // which are filled and set in code.
  DDX_Control(dx, kTextStyleCombo, mTextStyleCombo);
  DDX_Control(dx, kAttachmentCombo, mAttachmentCombo);
  DDX_Control(dx, kChoiceCombo, mChoiceCombo);
  qorDdxComboExJustify(dx, kJustifyCombo, mJustifyCombo);
  DDX_Check(dx, kShownCheck, mShown);
}

void QorUiPpDispPropsStairRiserNumbering::fillTextStyleCombo()
{
  int style = 0;
  // A style not in the list shows the first entry while mTextStyle keeps its id, so applying
  // writes the old id until the user picks one.
  if (!mTextStyles.findId(mTextStyle, style))
    style = 0;
  qorUiFillComboFromList(&mTextStyleCombo, mTextStyles, style);
}

void QorUiPpDispPropsStairRiserNumbering::onTextStyleDialog()
{
  // The converted name isn't used further. The conversion serves as a test: when the page's style
  // has none, the dialog isn't opened.
  ads_name style;
  if (kydbGetAdsName(style, mTextStyle) != Kymo::eOk)
    return;
  // Zeroed, so its link to a next item is null and the command list ends after this one string.
  resbuf command{};
  command.restype = RTSTR;
  command.resval.rstring = const_cast<char*>("_DDSTYLE");
  kyedCmd(&command);
  // Styles made in the dialog are listed; the page keeps the one it had.
  mTextStyles.removeAll();
  // Positions may shift when styles are added, so the page's style is found again by its id, not
  // by its old entry.
  qorGetSymbolTableNames(KyDbTextStyleTableRecord::desc(), mTextStyles, false);
  fillTextStyleCombo();
  UpdateData(FALSE);
}

BOOL QorUiPpDispPropsStairRiserNumbering::OnInitDialog()
{
  QorUiPpObject::OnInitDialog();
  fillTextStyleCombo();
  // Attachments are stored as 1 to 9 and combo entries count from 0: the initial value 9 selects
  // entry 8, text 6272. onComboChosen adds the 1 back.
  fillRiserCombo(mAttachmentCombo, kRiserAttachmentTexts.data(), kRiserAttachmentTexts.size(),
                 mAttachment - 1);
  fillRiserCombo(mChoiceCombo, kRiserChoiceTexts.data(), kRiserChoiceTexts.size(), mChoice);
  mJustifyCombo.SetCurSel(mJustification);
  return TRUE;
}

LRESULT QorUiPpDispPropsStairRiserNumbering::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
  if (message == WM_COMMAND && (HIWORD(wParam) == CBN_SELENDOK || HIWORD(wParam) == CBN_SELCHANGE))
    onComboChosen(LOWORD(wParam));
  // The switch is read at once, so mShown is current before the page is applied.
  if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == kShownCheck)
    UpdateData(TRUE);
  if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == kTextStyleButton)
    onTextStyleDialog();
  // The base class still gets the messages handled above.
  return QorUiPpObject::WindowProc(message, wParam, lParam);
}

void QorUiPpDispPropsStairRiserNumbering::onComboChosen(int id)
{
  switch (id) {
  case kTextStyleCombo:
    if (const int index = mTextStyleCombo.GetCurSel(); index >= 0) {
      QorRmCString name;
      // Entries follow the order of mTextStyles, so the entry's position fetches its id; the name
      // is needed only for the call.
      mTextStyles.getAt(index, name, mTextStyle);
      UpdateData(FALSE);
    }
    break;
  case kAttachmentCombo:
    // Entry 4 becomes attachment 5, whose text is 6273.
    mAttachment = mAttachmentCombo.GetCurSel() + 1;
    break;
  case kChoiceCombo:
    mChoice = mChoiceCombo.GetCurSel();
    break;
  case kJustifyCombo:
    mJustification = mJustifyCombo.GetCurSel();
    break;
  default:
    break;
  }
}
