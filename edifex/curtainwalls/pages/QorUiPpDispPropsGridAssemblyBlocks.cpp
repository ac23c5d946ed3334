// QorUiPpDispPropsGridAssemblyBlocks.cpp - the model and plan pages of the
// grid-assembly display properties.
#include "QorUiPpDispPropsGridAssemblyBlocks.h"

#include "EdifexApp.h"
#include "QorGridAssemblyDispProps.h"
#include "QorUiControlHelpers.h"
#include "QorUiDlgCustomGaCompCustom.h"

// Keeps the custom block entries of one display-properties object in step with a list box, and
// changes them on the object itself as the buttons are pressed. Loading stores the object and its
// owner; the two derived pages choose through `edited` which class they accept, and hand the base
// the plan or model setting. An add, edit or removal goes to the object first and the list is
// refilled from it afterwards. The selected row is used directly as the entry's index, so the list
// box must show the entries in their stored order.
IMPLEMENT_DYNCREATE(QorUiPpDispPropsGridAssemblyModel, QorUiPpObject)
IMPLEMENT_DYNCREATE(QorUiPpDispPropsGridAssemblyPlan, QorUiPpObject)

namespace {

constexpr unsigned kGaModelLengthLabel = 3913;

} // namespace

QorUiPpGaBlockEntries::QorUiPpGaBlockEntries(UINT templateId, bool plan)
    : QorUiPpObject(qorEdifexApp(), templateId, 0), mPlan(plan)
{
}

void QorUiPpGaBlockEntries::loadFromObject(KyDbObject* object)
{
  // An object of another class gives null and leaves the earlier object and owner in place.
  // `mProps` is a plain pointer that the buttons use later, so the object has to stay open while
  // the page can change it.
  if (QorDbDispPropsGridAssembly* props = edited(object)) {
    mProps = props;
    mOwner = qorGaDisplayPropsOwner(*props);
  }
}

void QorUiPpGaBlockEntries::DoDataExchange(CDataExchange* dx)
{
  QorUiPpObject::DoDataExchange(dx);
  DDX_Control(dx, kEntryList, mList);
}

BOOL QorUiPpGaBlockEntries::OnInitDialog()
{
  QorUiPpObject::OnInitDialog();
  fillList();
  // `mSelected` starts at -1, which `fillList` leaves alone, so the first row is chosen here. With
  // no rows it stays -1, and Edit and Remove are disabled.
  if (mList.GetCount() > 0) {
    mSelected = 0;
    mList.SetCurSel(0);
  }
  enableControls();
  return TRUE;
}

void QorUiPpGaBlockEntries::fillList()
{
  mList.ResetContent();
  if (!mProps)
    return;
  for (int i = 0; i < mProps->customBlockEntryCount(); ++i)
    mList.AddString(mProps->customBlockEntryAt(i).displayName.c_str());
  // A selection past the end of the list would reach no entry.
  if (mSelected >= mList.GetCount())
    mSelected = mList.GetCount() - 1;
  if (mSelected >= 0)
    mList.SetCurSel(mSelected);
}

void QorUiPpGaBlockEntries::enableControls()
{
  qorUiEnableControl(this, kAddButton, mProps != nullptr);
  qorUiEnableControl(this, kEntryList, true);
  qorUiEnableControl(this, kEditButton, mSelected >= 0);
  qorUiEnableControl(this, kRemoveButton, mSelected >= 0);
}

void QorUiPpGaBlockEntries::addEntry()
{
  if (!mProps)
    return;
  QorGaCustomBlockEntry entry;
  entry.planFlag = mPlan ? 1 : 0;
  QorUiDlgCustomGaCompCustom dialog(this, entry, mPlan, mOwner);
  if (dialog.DoModal() != IDOK)
    return;
  dialog.applyToEntry(entry);
  // Listed by its component until it is named otherwise.
  if (entry.displayName.empty())
    entry.displayName = entry.componentName;
  if (mProps->addCustomBlockEntry(entry) != Kymo::eOk)
    return;
  // The new entry is taken to be the last: with two entries before, the count is now 3 and index 2
  // is selected. A failed add returns earlier and leaves list and selection as they were.
  mSelected = mProps->customBlockEntryCount() - 1;
  fillList();
  enableControls();
}

void QorUiPpGaBlockEntries::editEntry()
{
  if (!mProps || mSelected < 0 || mSelected >= mProps->customBlockEntryCount())
    return;
  // The dialog works from a copy, so Cancel drops it and the stored entry is untouched. After OK
  // the list is refilled because the display name may have changed; the selection, and with it the
  // buttons, stays the same.
  QorGaCustomBlockEntry entry = mProps->customBlockEntryAt(mSelected);
  QorUiDlgCustomGaCompCustom dialog(this, entry, mPlan, mOwner);
  if (dialog.DoModal() != IDOK)
    return;
  dialog.applyToEntry(entry);
  if (mProps->setCustomBlockEntryAt(mSelected, entry) == Kymo::eOk)
    fillList();
}

void QorUiPpGaBlockEntries::removeEntry()
{
  if (!mProps || mSelected < 0 || mProps->removeCustomBlockEntry(mSelected) != Kymo::eOk)
    return;
  if (mProps->customBlockEntryCount() == 0)
    mSelected = -1;
  // The index is kept where it can be: removing row 0 of three selects the entry that moved up,
  // while removing row 2 leaves 2 against two rows, which `fillList` lowers to 1.
  fillList();
  enableControls();
}

BOOL QorUiPpGaBlockEntries::OnCommand(WPARAM wParam, LPARAM lParam)
{
  const int id = LOWORD(wParam);
  const WORD code = HIWORD(wParam);
  if (code == BN_CLICKED && (id == kAddButton || id == kEditButton || id == kRemoveButton)) {
    UpdateData(TRUE);
    if (id == kAddButton)
      addEntry();
    else if (id == kEditButton)
      editEntry();
    else
      removeEntry();
    return TRUE;
  }
  if (code == LBN_SELCHANGE && id == kEntryList) {
    // `GetCurSel` gives a negative value when no row is selected; the former index is then kept.
    if (const int at = mList.GetCurSel(); at >= 0)
      mSelected = at;
    enableControls();
    return TRUE;
  }
  return QorUiPpObject::OnCommand(wParam, lParam);
}

// The model page ---------------------------------------------------------------

QorUiPpDispPropsGridAssemblyModel::QorUiPpDispPropsGridAssemblyModel()
    : QorUiPpGaBlockEntries(kTemplate, false),
      mLength(qorEdifexText(kGaModelLengthLabel).c_str(), QorEditBoxDist::kPositive)
{
}

QorDbDispPropsGridAssembly* QorUiPpDispPropsGridAssemblyModel::edited(KyDbObject* object) const
{
  return QorDbDispPropsGridAssemblyModel::cast(object);
}

void QorUiPpDispPropsGridAssemblyModel::loadFromObject(KyDbObject* object)
{
  auto* props = QorDbDispPropsGridAssemblyModel::cast(object);
  if (!props)
    return;
  // The base casts through `edited` to the same class as the test above, so entries, length and
  // flag come from one object.
  QorUiPpGaBlockEntries::loadFromObject(object);
  mLength.setValue(props->length(), false);
  mFlag = props->flag() ? 1 : 0;
}

void QorUiPpDispPropsGridAssemblyModel::applyToObject(KyDbObject* object)
{
  auto* props = QorDbDispPropsGridAssemblyModel::cast(object);
  if (!props)
    return;
  if (mLength.isValueChanged())
    props->setLength(mLength.value());
  props->setFlag(mFlag != 0);
}

void QorUiPpDispPropsGridAssemblyModel::DoDataExchange(CDataExchange* dx)
{
  QorUiPpGaBlockEntries::DoDataExchange(dx);
  qorDdxEditBox(dx, kLengthBox, mLength);
  DDX_Check(dx, kFlag, mFlag);
}

// The plan page ----------------------------------------------------------------

QorUiPpDispPropsGridAssemblyPlan::QorUiPpDispPropsGridAssemblyPlan()
    : QorUiPpGaBlockEntries(kTemplate, true)
{
}

QorDbDispPropsGridAssembly* QorUiPpDispPropsGridAssemblyPlan::edited(KyDbObject* object) const
{
  return QorDbDispPropsGridAssemblyPlan::cast(object);
}
