// QorUiPpDispPropsRailing.cpp - the railing display pages: the list of
// custom blocks or profiles kept on the display properties as the user
// adds, edits and removes them, and the options written on OK.
#include "QorUiPpDispPropsRailing.h"

#include "EdifexApp.h"
#include "KyDbSymbolTable.h"
#include "QorDbAccessUtils.h"
#include "QorDbProfileDef.h"
#include "QorDlgItems.h"
#include "QorRailingDisplay.h"
#include "QorUiDlgCustomRailing.h"

// Runs two property pages through one base class, which holds the list, the buttons and the
// selection, while each derived page supplies the hooks that count, read, show, edit, store and
// remove its own kind of record. loadFromObject comes first: it keeps the pointer to the display
// properties that the record hooks work through. A button click brings the boxes into the members,
// lets a hook change those properties at once, and then rebuilds the list from them. The option
// boxes take a slower path and stay in members until applyToObject writes them. mSelection ties
// the two halves together: it is both list line and record index, with -1 for none.
IMPLEMENT_DYNCREATE(QorUiPpDispPropsRailingModelOther, QorUiPpObject)
IMPLEMENT_DYNCREATE(QorUiPpDispPropsRailingPlanOther, QorUiPpObject)

namespace {
/// The line of a record whose block no longer opens: the list keeps one
/// line a record, so Edit and Remove reach the record chosen.
constexpr const char* kRailingMissingBlock = "*NONE*";
/// Said when the display properties refuse an added or edited record, so a
/// refused edit is not taken for a kept one.
constexpr unsigned kRecordRefusedText = 9865;

/// Whether `status` kept the record; tells the user when it did not.
bool recordKept(Kymo::ErrorStatus status)
{
  // Any status but eOk counts as refused; the caller then skips fillList, and the list goes on
  // showing the records as they are stored.
  if (status == Kymo::eOk)
    return true;
  AfxMessageBox(qorEdifexText(kRecordRefusedText).c_str(), MB_OK | MB_ICONWARNING);
  return false;
}
} // namespace

// The derived page passes its own template and control ids, so the handlers here address controls
// through mControls and serve both pages.
QorUiPpDispPropsRailingCustom::QorUiPpDispPropsRailingCustom(UINT templateId, Controls controls)
    : QorUiPpObject(qorEdifexApp(), templateId, 0), mControls(controls)
{
}

// An object of another class is ignored and leaves the page as it was. The class check is also
// what makes the static_casts in the derived hooks valid. The page keeps the pointer for later
// clicks but does not own the object.
void QorUiPpDispPropsRailingCustom::loadFromObject(KyDbObject* object)
{
  if (!object || !object->isKindOf(propsClass()))
    return;
  mListChanged = false;
  mProps = static_cast<QorDbDispProps*>(object);
  readOptions(*mProps);
}

// Writes to the object passed in, not to mProps, and only the options: the records were already
// stored when their dialogs ended.
void QorUiPpDispPropsRailingCustom::applyToObject(KyDbObject* object)
{
  if (object && object->isKindOf(propsClass()))
    writeOptions(*static_cast<QorDbDispProps*>(object));
}

void QorUiPpDispPropsRailingCustom::DoDataExchange(CDataExchange* dx)
{
  QorUiPpObject::DoDataExchange(dx);
  DDX_Check(dx, mControls.disabling, mDisabled);
}

BOOL QorUiPpDispPropsRailingCustom::OnInitDialog()
{
  QorUiPpObject::OnInitDialog();
  fillList();
  // Opens with the first record chosen, whatever fillList had kept, so Edit and Remove have a
  // target from the start.
  if (mProps && recordCount() > 0) {
    mSelection = 0;
    ::SendDlgItemMessage(m_hWnd, mControls.list, LB_SETCURSEL, 0, 0);
  }
  enableControls();
  return TRUE;
}

void QorUiPpDispPropsRailingCustom::fillList()
{
  ::SendDlgItemMessage(m_hWnd, mControls.list, LB_RESETCONTENT, 0, 0);
  // The count and record hooks dereference props(), so nothing below may run before an object is
  // loaded.
  if (!mProps)
    return;
  // The list position later serves as the record index in onEdit and onRemove, so the lines go in
  // by record order.
  for (int i = 0; i < recordCount(); ++i) {
    const std::string line = lineOf(recordAt(i));
    ::SendDlgItemMessage(m_hWnd, mControls.list, LB_ADDSTRING, 0,
                         reinterpret_cast<LPARAM>(line.c_str()));
  }
  // A sole record is chosen without a click: after the first Add, mSelection goes from -1 to 0.
  if (recordCount() == 1)
    mSelection = 0;
  // A kept position past the new end reaches no record.
  if (mSelection >= recordCount())
    mSelection = recordCount() - 1;
  // Emptying the list dropped its highlight, so it is set again here. With three records and the
  // last one removed, mSelection 2 meets a count of 2 and becomes 1; with none left, 0 becomes -1
  // and no line is highlighted.
  if (mSelection >= 0)
    ::SendDlgItemMessage(m_hWnd, mControls.list, LB_SETCURSEL, WPARAM(mSelection), 0);
}

void QorUiPpDispPropsRailingCustom::enableControls()
{
  // Reads the member, not the box itself, so a change of the box has to pass through
  // UpdateData(TRUE) before this is called.
  const bool on = mDisabled == 0;
  const bool selected = on && mSelection >= 0;
  qorEnableDlgItem(this, mControls.add, on);
  qorEnableDlgItem(this, mControls.list, on);
  qorEnableDlgItem(this, mControls.edit, selected);
  qorEnableDlgItem(this, mControls.remove, selected);
}

void QorUiPpDispPropsRailingCustom::onAdd()
{
  UpdateData(TRUE);
  // Set by the click itself, so listChanged() is also true after a cancelled dialog.
  mListChanged = true;
  QorRailingCustomRecord record;
  // The order matters: a cancelled dialog stores nothing, and a refused record does not rebuild
  // the list. Index -1 asks store for a new record.
  if (mProps && edit(record) && recordKept(store(-1, record)))
    fillList();
  // Needed after fillList, which may just have chosen the first record and so given Edit and
  // Remove a target.
  enableControls();
}

void QorUiPpDispPropsRailingCustom::onEdit()
{
  UpdateData(TRUE);
  mListChanged = true;
  if (!mProps || mSelection < 0 || mSelection >= recordCount())
    return;
  // Works on a copy; the stored record stays as it is until store accepts the edited one.
  QorRailingCustomRecord record = recordAt(mSelection);
  // A record from before the sets were kept applies to its own component.
  if (record.componentSet == 0)
    record.componentSet = qorRailingPartBit(record.component);
  if (edit(record) && recordKept(store(mSelection, record)))
    fillList();
}

void QorUiPpDispPropsRailingCustom::onRemove()
{
  UpdateData(TRUE);
  mListChanged = true;
  // The position is kept, so the record that followed the removed one becomes the chosen one;
  // fillList pulls it back when the last line went.
  if (mProps && mSelection >= 0 && removeAt(mSelection) == Kymo::eOk)
    fillList();
  // Without an object fillList never ran, so the selection is cleared here. The null test must
  // come first, as recordCount() needs the object.
  if (!mProps || recordCount() == 0)
    mSelection = -1;
  enableControls();
}

BOOL QorUiPpDispPropsRailingCustom::OnCommand(WPARAM wParam, LPARAM lParam)
{
  const int id = LOWORD(wParam);
  const int code = HIWORD(wParam);
  if (id == mControls.list && code == LBN_SELCHANGE) {
    // LB_GETCURSEL gives LB_ERR, which is -1, when no line is chosen; the earlier selection then
    // stays. Windows does not send LBN_SELCHANGE for LB_SETCURSEL, so fillList does not lead back
    // here.
    const LRESULT at = ::SendDlgItemMessage(m_hWnd, mControls.list, LB_GETCURSEL, 0, 0);
    if (at >= 0)
      mSelection = int(at);
    enableControls();
    return TRUE;
  }
  if (code != BN_CLICKED)
    return QorUiPpObject::OnCommand(wParam, lParam);
  if (id == mControls.add)
    onAdd();
  else if (id == mControls.edit)
    onEdit();
  else if (id == mControls.remove)
    onRemove();
  else if (id == mControls.disabling) {
    // Brings the new state of the box into mDisabled, which enableControls reads next.
    UpdateData(TRUE);
    enableControls();
  } else {
    return QorUiPpObject::OnCommand(wParam, lParam);
  }
  return TRUE;
}

// The model page -----------------------------------------------------------------

QorUiPpDispPropsRailingModelOther::QorUiPpDispPropsRailingModelOther()
    : QorUiPpDispPropsRailingCustom(kTemplate, kControls)
{
}

void QorUiPpDispPropsRailingModelOther::DoDataExchange(CDataExchange* dx)
{
  QorUiPpDispPropsRailingCustom::DoDataExchange(dx);
  DDX_Check(dx, kSecondOption, mSecondOptionOff);
  DDX_Check(dx, kThirdOption, mThirdOptionOff);
}

const KyRxClass* QorUiPpDispPropsRailingModelOther::propsClass() const
{
  return QorDbDispPropsRailingModel::desc();
}

void QorUiPpDispPropsRailingModelOther::readOptions(const QorDbDispProps& props)
{
  const auto& model = static_cast<const QorDbDispPropsRailingModel&>(props);
  mDisabled = model.customBlocksDisabled() ? 1 : 0;
  // The boxes say "off": checked clears the option.
  mSecondOptionOff = model.secondOption() ? 0 : 1;
  mThirdOptionOff = model.thirdOption() ? 0 : 1;
}

// Reverses the inversion made in readOptions: an option that is on loads as 0, and 0 == 0 writes
// it back as true. The disabling option is not inverted in either direction.
void QorUiPpDispPropsRailingModelOther::writeOptions(QorDbDispProps& props) const
{
  auto& model = static_cast<QorDbDispPropsRailingModel&>(props);
  model.setCustomBlocksDisabled(mDisabled != 0);
  model.setSecondOption(mSecondOptionOff == 0);
  model.setThirdOption(mThirdOptionOff == 0);
}

// Needs a loaded object, as do the other record hooks; the base tests mProps before it calls them.
int QorUiPpDispPropsRailingModelOther::recordCount() const
{
  return static_cast<const QorDbDispPropsRailingModel*>(props())->customBlockCount();
}

QorRailingCustomRecord QorUiPpDispPropsRailingModelOther::recordAt(int index) const
{
  return static_cast<const QorDbDispPropsRailingModel*>(props())->customBlockAt(index);
}

std::string QorUiPpDispPropsRailingModelOther::lineOf(const QorRailingCustomRecord& record) const
{
  KyDbOpenGuard<KyDbBlockTableRecord> block(record.blockId(), KyDbOpenMode::eForRead);
  return block ? block->getName() : kRailingMissingBlock;
}

bool QorUiPpDispPropsRailingModelOther::edit(QorRailingCustomRecord& record)
{
  QorUiDlgCustomRailingBlock dialog(this, record);
  if (dialog.DoModal() != IDOK)
    return false;
  dialog.writeToBlock(record);
  return true;
}

// A negative index appends and any other replaces in place. The status goes back unchanged for
// recordKept to judge.
Kymo::ErrorStatus QorUiPpDispPropsRailingModelOther::store(int index,
                                                           const QorRailingCustomRecord& record)
{
  auto* model = static_cast<QorDbDispPropsRailingModel*>(props());
  return index < 0 ? model->addCustomBlock(record) : model->setCustomBlockAt(index, record);
}

Kymo::ErrorStatus QorUiPpDispPropsRailingModelOther::removeAt(int index)
{
  return static_cast<QorDbDispPropsRailingModel*>(props())->removeCustomBlock(index);
}

// The plan page --------------------------------------------------------------------

QorUiPpDispPropsRailingPlanOther::QorUiPpDispPropsRailingPlanOther()
    : QorUiPpDispPropsRailingCustom(kTemplate, kControls)
{
}

const KyRxClass* QorUiPpDispPropsRailingPlanOther::propsClass() const
{
  return QorDbDispPropsRailingPlan::desc();
}

void QorUiPpDispPropsRailingPlanOther::readOptions(const QorDbDispProps& props)
{
  mDisabled = static_cast<const QorDbDispPropsRailingPlan&>(props).customProfilesDisabled() ? 1 : 0;
}

void QorUiPpDispPropsRailingPlanOther::writeOptions(QorDbDispProps& props) const
{
  static_cast<QorDbDispPropsRailingPlan&>(props).setCustomProfilesDisabled(mDisabled != 0);
}

int QorUiPpDispPropsRailingPlanOther::recordCount() const
{
  return static_cast<const QorDbDispPropsRailingPlan*>(props())->customProfileCount();
}

QorRailingCustomRecord QorUiPpDispPropsRailingPlanOther::recordAt(int index) const
{
  return static_cast<const QorDbDispPropsRailingPlan*>(props())->customProfileAt(index);
}

// The name stays empty also when the dictionary is not valid; the record still gets its line, so
// the later lines keep matching their record indexes.
std::string QorUiPpDispPropsRailingPlanOther::lineOf(const QorRailingCustomRecord& record) const
{
  // A definition the dictionary doesn't name gives an empty line.
  QorDictProfileDef profiles(qorWorkingDatabase());
  std::string name;
  if (profiles.isValid(false))
    profiles.nameAt(record.profileDefId(), name);
  return name;
}

// Writes into the record only after OK; on false the callers store nothing.
bool QorUiPpDispPropsRailingPlanOther::edit(QorRailingCustomRecord& record)
{
  QorUiDlgCustomRailingProfile dialog(this, record);
  if (dialog.DoModal() != IDOK)
    return false;
  dialog.writeToProfile(record);
  return true;
}

Kymo::ErrorStatus QorUiPpDispPropsRailingPlanOther::store(int index,
                                                          const QorRailingCustomRecord& record)
{
  auto* plan = static_cast<QorDbDispPropsRailingPlan*>(props());
  return index < 0 ? plan->addCustomProfile(record) : plan->setCustomProfileAt(index, record);
}

// The status decides whether onRemove rebuilds the list.
Kymo::ErrorStatus QorUiPpDispPropsRailingPlanOther::removeAt(int index)
{
  return static_cast<QorDbDispPropsRailingPlan*>(props())->removeCustomProfile(index);
}
