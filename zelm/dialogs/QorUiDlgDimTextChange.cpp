// QorUiDlgDimTextChange.cpp - the checks and fields of one dimension's text,
// committed when a field loses the focus, and "DBOX" on each button.
#include "QorUiDlgDimTextChange.h"

#include "KyApDocManager.h"
#include "KyUiHostWindows.h"
#include "QorCommandSending.h"
#include "QorDbDimensionGroup.h"
#include "QorNumberText.h"
#include "QorShortcuts.h"
#include "QorTazmirApp.h"
#include "QorTextUtils.h"
#include "QorUiCmdDimension.h"
#include "QorZelmDatabaseData.h"

namespace {

constexpr unsigned kMeasuredLabelText = 30559;
constexpr unsigned kTooLongText = 30846;
constexpr unsigned kOutOfRangeText = 30849;
/// The labels that go with the text fields.
constexpr int kFieldLabels[] = {28852, 28848, 28849, 28850};
/// The linear unit format of dimension texts: the host's dimension styles
/// here keep no unit of their own, so every one measures in decimals.
constexpr int kDimLinearUnit = 2;

} // namespace

bool qorDimTextHoldsOverride(const QorDimensionTextOverride& record)
{
  QorDimensionTextOverride plain = record;
  if (plain.kind == QorDimensionTextOverride::kNone)
    plain.number = 0.0;
  return plain != QorDimensionTextOverride();
}

void qorDimSendDialogKeyword()
{
  qorSendStringToExecute("DBOX", true);
}

QorUiDlgDimTextChange::QorUiDlgDimTextChange(QorDimensionTextOverride* record, bool* hideAll,
                                             CWnd* parent)
    : QorUiDlgBase(qorTazmirApp(), kTemplate, parent),
      mMeasured(qorTazmirLoadString(kMeasuredLabelText).c_str(), QorEditBoxDist::kAny),
      mHideAllFlag(hideAll), mRecord(record)
{
  setUseCommonSettings(true);
  mMeasured.units = kDimLinearUnit;
}

bool QorUiDlgDimTextChange::createModeless()
{
  const HWND view = kyedGetKymoQdfView();
  if (!view || !Create(kTemplate, CWnd::FromHandle(view)))
    return false;
  return kyDocManagerPtr()->disableDocumentActivation() == Kymo::eOk;
}

void QorUiDlgDimTextChange::PostNcDestroy()
{
  QorUiDlgBase::PostNcDestroy();
  kyDocManagerPtr()->enableDocumentActivation();
  delete this;
}

void QorUiDlgDimTextChange::DoDataExchange(CDataExchange* dx)
{
  QorUiDlgBase::DoDataExchange(dx);
  DDX_Control(dx, kHideTextCheck, mHideText);
  DDX_Control(dx, kHideAllCheck, mHideAll);
  DDX_Control(dx, kMeasuredBox, mMeasured);
  DDX_Control(dx, kTextBox, mText);
  DDX_Control(dx, kUnderlineCheck, mUnderline);
  DDX_Control(dx, kPrefixBox, mPrefix);
  DDX_Control(dx, kSuffixBox, mSuffix);
}

void QorUiDlgDimTextChange::resetControls()
{
  for (CButton* check : {&mHideText, &mHideAll, &mUnderline})
    check->SetCheck(BST_UNCHECKED);
  for (CEdit* box : {&mText, &mPrefix, &mSuffix})
    box->SetWindowText("");
  const bool notes = QorZelmDatabaseData::read(nullptr).threeState != 2;
  for (int note : {kNoteFirst, kNoteSecond})
    if (CWnd* text = GetDlgItem(note))
      text->ShowWindow(notes ? SW_SHOW : SW_HIDE);
}

void QorUiDlgDimTextChange::setDimensionStyle(KyDbObjectId style)
{
  mStyle = style;
  showMeasured();
}

void QorUiDlgDimTextChange::setMeasuredValue(double value)
{
  if (mStyle.isNull())
    return;
  mValue = value;
  showMeasured();
}

void QorUiDlgDimTextChange::showMeasured()
{
  mMeasured.setValue(mValue, false);
  if (mMeasured.GetSafeHwnd())
    mMeasured.showValue(nullptr);
}

void QorUiDlgDimTextChange::showText()
{
  std::string shown;
  if (mRecord->kind == QorDimensionTextOverride::kNumber) {
    qorFormatLength(mRecord->number, mNumberText, kDimLinearUnit);
    shown = mNumberText;
  } else if (mRecord->kind == QorDimensionTextOverride::kText) {
    shown = mRecord->text;
  }
  if (mText.GetSafeHwnd())
    mText.SetWindowText(shown.c_str());
}

void QorUiDlgDimTextChange::loadFromRecord()
{
  showMeasured();
  showText();
  if (!GetSafeHwnd())
    return;
  mHideText.SetCheck(mRecord->visible ? BST_UNCHECKED : BST_CHECKED);
  mHideAll.SetCheck(*mHideAllFlag ? BST_CHECKED : BST_UNCHECKED);
  updateEnabling();
  mUnderline.SetCheck(mRecord->underline ? BST_CHECKED : BST_UNCHECKED);
  mPrefix.SetWindowText(mRecord->prefix.c_str());
  mSuffix.SetWindowText(mRecord->suffix.c_str());
}

void QorUiDlgDimTextChange::updateEnabling()
{
  if (!GetSafeHwnd())
    return;
  const bool fields = mRecord->visible && !*mHideAllFlag;
  for (CWnd* control : std::initializer_list<CWnd*>{&mText, &mUnderline, &mPrefix, &mSuffix})
    control->EnableWindow(fields);
  for (int label : kFieldLabels)
    if (CWnd* text = GetDlgItem(label))
      text->EnableWindow(fields);
  mHideText.EnableWindow(!*mHideAllFlag);
}

void QorUiDlgDimTextChange::updateUnderline()
{
  const bool overridden = mRecord->kind != QorDimensionTextOverride::kNone;
  if (!overridden)
    setUnderline(false);
  if (mUnderline.GetSafeHwnd())
    mUnderline.EnableWindow(overridden);
}

int QorUiDlgDimTextChange::commitText(const std::string& text)
{
  double value = 0.0;
  const int kind = qorClassifyDimensionText(text, value);
  if (kind == QorNumberText::kEmpty) {
    if (mRecord->kind != QorDimensionTextOverride::kNone)
      mModified = true;
    mRecord->kind = QorDimensionTextOverride::kNone;
    mRecord->number = mValue;
    mRecord->text.clear();
    return kChanged;
  }
  int status = kUnchanged;
  if (text.size() > kMaxText) {
    status = kTooLong;
  } else if (kind == QorNumberText::kNumber) {
    const bool change = mRecord->kind != QorDimensionTextOverride::kNumber || text != mNumberText;
    if (change && (value < -kMaxNumber || value > kMaxNumber)) {
      status = kRefused;
    } else if (change) {
      mRecord->kind = QorDimensionTextOverride::kNumber;
      mRecord->number = value;
      mRecord->text.clear();
      mModified = true;
      status = kChanged;
    }
  } else if (mRecord->kind == QorDimensionTextOverride::kNumber || text != mRecord->text) {
    mRecord->kind = QorDimensionTextOverride::kText;
    mRecord->text = text;
    mModified = true;
    status = kChanged;
  }
  updateUnderline();
  return status;
}

int QorUiDlgDimTextChange::commitAffix(std::string& affix, const std::string& text)
{
  if (text.size() > kMaxText)
    return kRefused;
  if (text == affix)
    return kUnchanged;
  affix = text;
  mModified = true;
  return kChanged;
}

int QorUiDlgDimTextChange::commitPrefix(const std::string& text)
{
  return commitAffix(mRecord->prefix, text);
}

int QorUiDlgDimTextChange::commitSuffix(const std::string& text)
{
  return commitAffix(mRecord->suffix, text);
}

int QorUiDlgDimTextChange::turnCheck(CButton& check, bool was, bool on)
{
  if (was == on)
    return kUnchanged;
  mModified = true;
  if (check.GetSafeHwnd())
    check.SetCheck(on ? BST_CHECKED : BST_UNCHECKED);
  return kChanged;
}

int QorUiDlgDimTextChange::setTextHidden(bool hidden)
{
  const int status = turnCheck(mHideText, mRecord->visible == 0, hidden);
  mRecord->visible = hidden ? 0 : 1;
  updateEnabling();
  return status;
}

int QorUiDlgDimTextChange::setHideAll(bool on)
{
  const int status = turnCheck(mHideAll, *mHideAllFlag, on);
  *mHideAllFlag = on;
  updateEnabling();
  return status;
}

int QorUiDlgDimTextChange::setUnderline(bool on)
{
  const int status = turnCheck(mUnderline, mRecord->underline != 0, on);
  mRecord->underline = on ? 1 : 0;
  return status;
}

std::string QorUiDlgDimTextChange::boxText(int box) const
{
  return GetDlgItemText(box);
}

void QorUiDlgDimTextChange::commitTextBox()
{
  const int status = commitText(boxText(kTextBox));
  if (status == kRefused)
    qorShowWarning(qorTazmirLoadString(kOutOfRangeText).c_str());
  else if (status == kTooLong)
    qorShowWarning(qorDimText(kTooLongText, int(kMaxText)).c_str());
  if (status != kChanged)
    showText();
}

void QorUiDlgDimTextChange::commitAffixBox(int box)
{
  const int status = box == kPrefixBox ? commitPrefix(boxText(box)) : commitSuffix(boxText(box));
  if (status != kRefused)
    return;
  qorShowWarning(qorDimText(kTooLongText, int(kMaxText)).c_str());
  SetDlgItemText(box, (box == kPrefixBox ? mRecord->prefix : mRecord->suffix).c_str());
}

void QorUiDlgDimTextChange::removeOverride()
{
  if (!qorDimTextHoldsOverride(*mRecord) && !*mHideAllFlag)
    return;
  close(kRemoveOverride);
  mModified = true;
}

void QorUiDlgDimTextChange::close(int answer)
{
  mAnswer = answer;
  qorDimSendDialogKeyword();
}

BOOL QorUiDlgDimTextChange::OnCommand(WPARAM wParam, LPARAM lParam)
{
  const int id = int(LOWORD(wParam));
  const UINT code = HIWORD(wParam);
  // A click turns a check over: the setters set it from what it now stands
  // for, so the buttons' own turning is not asked for.
  if (code == BN_CLICKED && id == kHideTextCheck) {
    setTextHidden(mRecord->visible != 0);
  } else if (code == BN_CLICKED && id == kHideAllCheck) {
    setHideAll(!*mHideAllFlag);
  } else if (code == BN_CLICKED && id == kUnderlineCheck) {
    setUnderline(mRecord->underline == 0);
  } else if (code == BN_CLICKED && id == kRemoveButton) {
    removeOverride();
  } else if (code == EN_KILLFOCUS && id == kTextBox) {
    commitTextBox();
  } else if (code == EN_KILLFOCUS && (id == kPrefixBox || id == kSuffixBox)) {
    commitAffixBox(id);
  } else {
    return QorUiDlgBase::OnCommand(wParam, lParam);
  }
  return TRUE;
}

void QorUiDlgDimTextChange::OnOK()
{
  // A field being edited loses the focus and is committed first.
  SetFocus();
  if (!UpdateData(TRUE))
    return;
  QorUiDlgBase::OnOK();
  close(kConfirmed);
}

void QorUiDlgDimTextChange::OnCancel()
{
  QorUiDlgBase::OnCancel();
  close(kCancelled);
}
