// QorUiPpOpenFillerStyle.cpp - the dimensions and design-rules pages of door
// and window styles.
#include "QorUiPpOpenFillerStyle.h"

#include "EdifexApp.h"
#include "QorDlgItems.h"
#include "QorOpeningShape.h"
#include "QorUiPpStdSizeOpening.h"
#include "QorUiPsOpenFillerStyle.h"

// Moves a door or window style's values between the style and two property pages. The layout given
// to each constructor says which family, controls and shapes it serves. Values are loaded into
// members or edit boxes and written back in applyToObject; in between, user changes mark the page
// modified, and most also refresh the viewer. The rules page passes each new shape or type to the
// standard sizes page, if it has one, and has the whole sheet applied when it is left.
IMPLEMENT_DYNAMIC(QorUiPpOpenFillerStyleDim, QorUiPpFloatingViewerBased)
IMPLEMENT_DYNAMIC(QorUiPpOpenFillerStyleDgnRules, QorUiPpFloatingViewerBased)

namespace {

// Null for an object that is no such style or belongs to the other family, so that load and apply
// pass over it.
QorDbOpenFillerStyle* familyStyle(KyDbObject* object, QorOpenFillerKind kind)
{
  auto* style = QorDbOpenFillerStyle::cast(object);
  return style && style->kind() == kind ? style : nullptr;
}

} // namespace

// ---- dimensions ------------------------------------------------------------------

QorUiPpOpenFillerStyleDim::QorUiPpOpenFillerStyleDim(const QorStyleDimLayout& layout)
    : QorUiPpFloatingViewerBased(qorEdifexApp(), layout.templateId, 0), mLayout(layout)
{
  // mBoxes gets one box per layout row in the same order; load, apply and the data exchange rely
  // on the shared index.
  for (const QorStyleLengthBox& row : mLayout.boxes) {
    mBoxes.push_back(std::make_unique<QorEditBoxDist>(qorEdifexText(row.label).c_str(), row.check));
    // A box reports a committed value with this message, which WindowProc answers by marking the
    // page modified.
    mBoxes.back()->notifyMessage = kValueCommitted;
  }
}

QorDbOpenFillerStyle* QorUiPpOpenFillerStyleDim::styleOf(KyDbObject* object) const
{
  return familyStyle(object, mLayout.kind);
}

void QorUiPpOpenFillerStyleDim::loadFromObject(KyDbObject* object)
{
  QorDbOpenFillerStyle* style = styleOf(object);
  if (!style || !isFirstObjectLoad())
    return;
  for (std::size_t i = 0; i < mBoxes.size(); ++i)
    mBoxes[i]->setValue((style->*mLayout.boxes[i].get)(), false);
  mAutoFrameDepth = style->autoFrameDepth() ? 1 : 0;
}

void QorUiPpOpenFillerStyleDim::applyToObject(KyDbObject* object)
{
  QorDbOpenFillerStyle* style = styleOf(object);
  if (!style || !isFirstObjectApply())
    return;
  // The boxes refused what the style would refuse; a value it refuses all
  // the same (a negative frame width) leaves the style's own.
  for (std::size_t i = 0; i < mBoxes.size(); ++i)
    (style->*mLayout.boxes[i].set)(mBoxes[i]->value());
  style->setAutoFrameDepth(mAutoFrameDepth != 0);
}

void QorUiPpOpenFillerStyleDim::DoDataExchange(CDataExchange* dx)
{
  QorUiPpFloatingViewerBased::DoDataExchange(dx);
  for (std::size_t i = 0; i < mBoxes.size(); ++i)
    qorDdxEditBox(dx, mLayout.boxes[i].control, *mBoxes[i]);
  DDX_Check(dx, kAutoFrameDepth, mAutoFrameDepth);
}

BOOL QorUiPpOpenFillerStyleDim::OnInitDialog()
{
  QorUiPpFloatingViewerBased::OnInitDialog();
  if (mPicture.SubclassDlgItem(mLayout.picture, this))
    mPicture.setBitmap(mLayout.picture, 0, 0);
  // Sets the first enabled state of the frame depth box. It reads all controls back into the
  // members, so it must follow the base's OnInitDialog, which has filled them.
  onAutoFrameDepthClicked();
  return TRUE;
}

void QorUiPpOpenFillerStyleDim::onAutoFrameDepthClicked()
{
  // Brings mAutoFrameDepth up to date with the check box before it is tested.
  UpdateData(TRUE);
  // A depth taken from the wall needs none typed; the one there is kept.
  qorEnableDlgItem(this, kFrameDepth, mAutoFrameDepth == 0);
}

LRESULT QorUiPpOpenFillerStyleDim::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
  if (message == kValueCommitted) {
    SetModified(TRUE);
    refreshViewer(true);
    return 1;
  }
  if (message == WM_COMMAND && LOWORD(wParam) == kAutoFrameDepth && HIWORD(wParam) == BN_CLICKED) {
    onAutoFrameDepthClicked();
    // Done here and not in onAutoFrameDepthClicked, because OnInitDialog calls that too and merely
    // opening the page must not mark it modified.
    SetModified(TRUE);
    return 0;
  }
  return QorUiPpFloatingViewerBased::WindowProc(message, wParam, lParam);
}

// ---- design rules ----------------------------------------------------------------

QorUiPpOpenFillerStyleDgnRules::QorUiPpOpenFillerStyleDgnRules(const QorStyleRulesLayout& layout)
    : QorUiPpFloatingViewerBased(qorEdifexApp(), layout.templateId, 0), mLayout(layout),
      mChoice(layout.shapes)
{
  // A drawing without profiles is no fault, and opening the sheet makes no dictionary.
  mChoice.readProfiles(false);
}

QorDbOpenFillerStyle* QorUiPpOpenFillerStyleDgnRules::styleOf(KyDbObject* object) const
{
  return familyStyle(object, mLayout.kind);
}

// Judged against the shape chosen on the page, which may not be in the style yet.
bool QorUiPpOpenFillerStyleDgnRules::typeAllowed(int type) const
{
  return qorIsTypeValidForShape(mLayout.kind, type, shape());
}

void QorUiPpOpenFillerStyleDgnRules::loadFromObject(KyDbObject* object)
{
  QorDbOpenFillerStyle* style = styleOf(object);
  if (!style || !isFirstObjectLoad())
    return;
  mType = style->type();
  mChoice.load(style->shapeCode(), style->profileId());
}

void QorUiPpOpenFillerStyleDgnRules::applyToObject(KyDbObject* object)
{
  QorDbOpenFillerStyle* style = styleOf(object);
  if (!style || !isFirstObjectApply())
    return;
  // The profile is written only for the custom shape; with a predefined shape this page leaves the
  // style's profile id alone.
  if (shape() == QorOpeningShape::kCustom)
    style->setProfileId(mChoice.profileId());
  // Type and shape together: each may be valid only with the other.
  style->setTypeAndShape(mType, shape());
}

void QorUiPpOpenFillerStyleDgnRules::DoDataExchange(CDataExchange* dx)
{
  QorUiPpFloatingViewerBased::DoDataExchange(dx);
  DDX_Control(dx, kTypeList, mTypes);
  mChoice.exchange(dx);
}

BOOL QorUiPpOpenFillerStyleDgnRules::OnInitDialog()
{
  QorUiPpFloatingViewerBased::OnInitDialog();
  mChoice.show(this);
  // The list depends on the shape held by mChoice, and selectType searches the rows, so filling
  // must come before selecting.
  fillTypes();
  selectType();
  return TRUE;
}

void QorUiPpOpenFillerStyleDgnRules::fillTypes()
{
  mTypes.ResetContent();
  for (int type = 1; type <= qorLastType(mLayout.kind); ++type)
    if (typeAllowed(type)) {
      // A row number is not a type number, as types the shape forbids are left out. If types 1, 3
      // and 4 are allowed, their rows 0, 1 and 2 carry 1, 3 and 4 as item data. AddString gives
      // the row really used, which may not be the last in a sorted list.
      const int item = mTypes.AddString(qorTypeName(mLayout.kind, type));
      mTypes.SetItemData(item, DWORD_PTR(type));
    }
}

void QorUiPpOpenFillerStyleDgnRules::selectType()
{
  // Looks the type up by item data: with rows carrying 1, 3 and 4, type 3 selects row 1. Without a
  // match the first row is selected and mType keeps its value.
  for (int item = 0; item < mTypes.GetCount(); ++item)
    if (int(mTypes.GetItemData(item)) == mType) {
      mTypes.SetCurSel(item);
      return;
    }
  mTypes.SetCurSel(0);
}

void QorUiPpOpenFillerStyleDgnRules::updateStdSizePage()
{
  // The page pointer may be null; the rules page then works alone.
  if (!mStdSizePage)
    return;
  mStdSizePage->setStyleShape(shape());
  mStdSizePage->setStyleType(mType);
}

// The list is refilled first, then a type the new shape forbids falls back to 1, and only then are
// the row selected and the sizes page told, so both get the final type. A type still allowed is
// kept.
void QorUiPpOpenFillerStyleDgnRules::afterShapeChange()
{
  fillTypes();
  if (!typeAllowed(mType))
    mType = 1;
  selectType();
  updateStdSizePage();
  SetModified(TRUE);
}

void QorUiPpOpenFillerStyleDgnRules::onTypeChanged()
{
  const int item = mTypes.GetCurSel();
  // GetCurSel gives a negative value when no row is selected; mType is then kept.
  if (item < 0)
    return;
  mType = int(mTypes.GetItemData(item));
  updateStdSizePage();
  SetModified(TRUE);
  refreshViewer(true);
}

BOOL QorUiPpOpenFillerStyleDgnRules::OnKillActive()
{
  // Leaving the rules writes every page into the style at once, so that the
  // other pages (and the sample in the viewer) see the shape and type chosen.
  if (auto* sheet = dynamic_cast<QorUiPsOpenFillerStyle*>(getOwnerSheet())) {
    KyDbObject* style = nullptr;
    // If the style cannot be opened for writing nothing is applied, and the base class still
    // decides whether the page may be left.
    if (sheet->getStyleObject(style, KyDbOpenMode::eForWrite) == Kymo::eOk)
      sheet->applyToObject(style);
  }
  return QorUiPpFloatingViewerBased::OnKillActive();
}

LRESULT QorUiPpOpenFillerStyleDgnRules::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
  if (message != WM_COMMAND)
    return QorUiPpFloatingViewerBased::WindowProc(message, wParam, lParam);
  const int id = LOWORD(wParam), code = HIWORD(wParam);
  if (id == kTypeList && code == LBN_SELCHANGE) {
    onTypeChanged();
    return 0;
  }
  // Other commands are offered to mChoice, which gets the reaction to a new shape as a callback.
  // The viewer is refreshed last, after the type has been matched to the shape.
  if (mChoice.onCommand(this, id, code, [this] {
        afterShapeChange();
        refreshViewer(true);
      }))
    return 0;
  return QorUiPpFloatingViewerBased::WindowProc(message, wParam, lParam);
}
