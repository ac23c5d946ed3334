// QorUiDlgStdSizeModify.cpp - the standard-size dialog: its boxes enabled
// by the fields that may change, opened under the grid, and its checks of
// the shape and of sizes already there before it closes.
#include "QorUiDlgStdSizeModify.h"

#include <memory>

#include "EdifexApp.h"
#include "KyWinPaint.h"
#include "QorDlgItems.h"
#include "QorOpeningShape.h"
#include "QorShortcuts.h"
#include "QorStdSizes.h"

namespace {

// The caller sets sizes, shape code, units and field mask before the dialog opens, since
// OnInitDialog reads the mask just once to enable boxes and pick the focus. DoDataExchange then
// carries text between the controls and the members, and the getters read those members after
// closing. OnOK runs the exchange first, then the checks, which work on the exchanged values and
// leave their text in mMessage.
enum StdSizeDialogText : unsigned {
  kStdSizeHeightLabel = 4099,
  kStdSizeLeafLabel = 4100,
  kStdSizeRiseLabel = 4101,
  kStdSizeWidthLabel = 4102,
  kStdSizeAddTitle = 6165,
  kStdSizeModifyTitle = 6166,
  kStdSizeEqualText = 6623,
  kStdSizeNeedsRiseText = 6624,
  kStdSizeShapeText = 6625,
  kStdSizeSecondLeafLabel = 6806,
};

} // namespace

// Both pointers are kept as they are, not copied: the rectangle must last until OnInitDialog has
// run, the collection until OnOK has. A mode other than kAdd gets the modify title.
QorUiDlgStdSizeModify::QorUiDlgStdSizeModify(CWnd* parent, int mode,
                                             const QorStdSizeCollection* sizes, const RECT* place)
    : QorRmCDialog(qorEdifexAppName().c_str(), kTemplate, parent),
      mHeight(qorEdifexText(kStdSizeHeightLabel).c_str(), QorEditBoxDist::kPositive),
      mRise(qorEdifexText(kStdSizeRiseLabel).c_str(), QorEditBoxDist::kNotNegative),
      mWidth(qorEdifexText(kStdSizeWidthLabel).c_str(), QorEditBoxDist::kPositive),
      mLeaf(qorEdifexText(kStdSizeLeafLabel).c_str(), QorEditBoxDist::kNotNegative),
      mTitle(qorEdifexText(mode == kAdd ? kStdSizeAddTitle : kStdSizeModifyTitle)), mMode(mode),
      mPlace(place), mSizes(sizes)
{
}

QorEditBoxDist* QorUiDlgStdSizeModify::box(int index)
{
  // The array follows the Index enum, 0 for width up to 3 for leaf. Index 4, the description,
  // gives null, and the varies methods rely on that to tell it from a box.
  QorEditBoxDist* boxes[] = {&mWidth, &mHeight, &mRise, &mLeaf};
  return index >= kWidth && index <= kLeaf ? boxes[index] : nullptr;
}

const QorEditBoxDist* QorUiDlgStdSizeModify::box(int index) const
{
  return const_cast<QorUiDlgStdSizeModify*>(this)->box(index);
}

void QorUiDlgStdSizeModify::setUnits(int code)
{
  for (int index = kWidth; index <= kLeaf; ++index)
    box(index)->units = code;
}

void QorUiDlgStdSizeModify::allowVaries(int index, bool on)
{
  if (QorEditBoxDist* b = box(index))
    b->allowVaries = on;
}

void QorUiDlgStdSizeModify::showVaries(int index, bool on)
{
  if (QorEditBoxDist* b = box(index))
    b->varies = on;
  else if (index == kDescriptionIndex)
    mDescription = qorVariesText;
}

bool QorUiDlgStdSizeModify::showsVaries(int index) const
{
  // Both flags are needed: a box told to show varies but not allowed to counts as holding a plain
  // value.
  if (const QorEditBoxDist* b = box(index))
    return b->allowVaries && b->varies;
  return index == kDescriptionIndex && mDescription == qorVariesText;
}

void QorUiDlgStdSizeModify::DoDataExchange(CDataExchange* dx)
{
  QorRmCDialog::DoDataExchange(dx);
  qorDdxEditBox(dx, kHeightBox, mHeight);
  qorDdxEditBox(dx, kRiseBox, mRise);
  qorDdxEditBox(dx, kWidthBox, mWidth);
  qorDdxEditBox(dx, kLeafBox, mLeaf);
  DDX_Control(dx, kDescription, mDescriptionControl);
  DDX_Text(dx, kDescription, mDescription);
}

BOOL QorUiDlgStdSizeModify::OnInitDialog()
{
  QorRmCDialog::OnInitDialog();
  SetWindowText(mTitle.c_str());
  if (mPlace) {
    SetWindowPos(nullptr, mPlace->left, mPlace->top, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
  }
  // This needs the control attached by DoDataExchange, so it follows the base call, which in MFC
  // runs the first exchange.
  mDescriptionControl.LimitText(kMaxDescription);
  // The order matters twice: the first enabled entry gets the focus, and the code below reaches
  // rise as fields[2] and leaf as fields[3]. With a mask of 0x14, rise (0x04) and second leaf
  // (0x10) are on, and the focus goes to rise.
  const struct {
    int id;
    bool on;
  } fields[] = {{kWidthBox, (mMask & kWidthField) != 0},
                {kHeightBox, (mMask & kHeightField) != 0},
                {kRiseBox, (mMask & kRiseField) != 0},
                {kLeafBox, (mMask & (kLeafField | kSecondLeafField)) != 0},
                {kDescription, (mMask & kDescriptionField) != 0}};
  for (const auto& field : fields)
    qorEnableDlgItem(this, field.id, field.on);
  // An enabled rise or leaf is a length of its own: 0 is no answer.
  if (fields[2].on)
    mRise.checkKind = QorEditBoxDist::kPositive;
  if (fields[3].on)
    mLeaf.checkKind = QorEditBoxDist::kPositive;
  for (const auto& field : fields) {
    if (!field.on)
      continue;
    if (CWnd* control = GetDlgItem(field.id))
      GotoDlgCtrl(control);
    if (field.id != kDescription && (mMask & kSecondLeafField))
      SetDlgItemText(kLeafLabel, qorEdifexText(kStdSizeSecondLeafLabel).c_str());
    // FALSE tells Windows that the focus is already placed; TRUE would move it to the first
    // control.
    return FALSE;
  }
  return TRUE;
}

bool QorUiDlgStdSizeModify::checkShape(int shapeCode)
{
  const QorOpeningShape shape(shapeCode, mWidth.value(), mHeight.value(), mRise.value(), 0.0, 0.0,
                              0);
  const std::string name = QorOpeningShape::name(shapeCode);
  // Tested before the outline, so that a missing rise gets its own message rather than the general
  // one.
  if (shape.hasRise() && mRise.value() == 0.0) {
    mMessage = qorEdifexText(kStdSizeNeedsRiseText, name);
    return false;
  }
  // A custom profile is its own outline: any width and height make it.
  const bool valid = shapeCode == QorOpeningShape::kCustom
                         ? mWidth.value() > 0.0 && mHeight.value() > 0.0
                         : !shape.rings().empty();
  if (!valid) {
    mMessage = qorEdifexText(kStdSizeShapeText, name);
    return false;
  }
  return true;
}

void QorUiDlgStdSizeModify::OnOK()
{
  // A box that refused its text has said so and keeps the focus.
  if (!UpdateData(TRUE))
    return;
  // A varying box holds no single value to test, so a modify with one skips the shape check. The
  // loop stops at leaf: a varying description skips nothing.
  bool anyVaries = false;
  for (int index = kWidth; index <= kLeaf; ++index)
    anyVaries = anyVaries || showsVaries(index);
  if (mMode != kModify || !anyVaries) {
    mMessage.clear();
    if (!checkShape(mShapeCode)) {
      qorShowWarning(mMessage.c_str());
      return;
    }
    int index = 0;
    // Equality is tested for a new size only, as a modified one may equal itself in the
    // collection.
    if (mMode == kAdd && mSizes &&
        mSizes->findEqual(QorStdSizeRecord(width(), height(), rise(), leaf()), index)) {
      mMessage = qorEdifexText(kStdSizeEqualText);
      qorShowWarning(mMessage.c_str());
      return;
    }
  }
  QorRmCDialog::OnOK();
}
