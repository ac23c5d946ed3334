// QorUiWshtSubdivisions.cpp - subdivision heights of the selected clip volumes.
#include "QorUiWshtSubdivisions.h"

#include <algorithm>
#include <cctype>

#include "KyAfxMenu.h"
#include "KyDbUnits.h"
#include "QorDbClipVol.h"
#include "QorPanelsApp.h"
#include "QorRmWindows.h"
#include "QorShortcuts.h"
#include "QorTextUtils.h"

namespace {

enum QorUiWshtSubdivisionsText : unsigned {
  kAlreadyThere = 23574,
  kEditedAlreadyThere = 23577,
  kElevationLabel = 23645,
};

constexpr int kAddHeightIcon = 29;
constexpr int kDeleteHeightIcon = 30;
constexpr int kHeightsHelpButton = 57670;
constexpr double kHeightStep = 120.0;
constexpr const char* kElevationLineClass = "bldg elevation line";

bool anyModifierDown()
{
  return GetKeyState(VK_SHIFT) < 0 || GetKeyState(VK_CONTROL) < 0 || GetKeyState(VK_MENU) < 0;
}

// Compares exactly, with no tolerance: 120.0 and 120.001 count as two heights.
bool hasHeight(const std::vector<double>& values, double value)
{
  return std::find(values.begin(), values.end(), value) != values.end();
}

std::string lowerCaseName(std::string text)
{
  // tolower is undefined for negative values other than EOF, so each char passes through unsigned
  // char first.
  for (char& c : text)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

} // namespace

QorUiWshtSubdivisions::QorUiWshtSubdivisions(CWnd* parent, const KyDbObject* object)
    : QorUiDlgWorksheetObject(qorPanelsApp(), kTemplate, parent,
                              {object ? object->objectId() : KyDbObjectId()})
{
}

QorUiWshtSubdivisions::QorUiWshtSubdivisions(CWnd* parent, const std::vector<KyDbObjectId>& ids)
    : QorUiDlgWorksheetObject(qorPanelsApp(), kTemplate, parent, ids)
{
}

void QorUiWshtSubdivisions::DoDataExchange(CDataExchange* dx)
{
  QorUiDlgWorksheetObject::DoDataExchange(dx);
  DDX_Control(dx, kAddButton, mAddButton);
  DDX_Control(dx, kDeleteButton, mDeleteButton);
}

// The first volume fills mValues in ascending order; later ones are only compared with it. mLoaded
// marks the first one, because a first volume without subdivisions leaves mValues empty and must
// still count. After {120, 240}, a volume with {240, 120} agrees, while {120, 360} or {120} sets
// mVaries. That flag makes updateControls disable editing and applyToObject leave the volumes
// alone.
void QorUiWshtSubdivisions::loadFromObject(KyDbObject* object)
{
  const QorDbClipVol* volume = QorDbClipVol::cast(object);
  if (!volume)
    return;
  std::vector<double> theirs;
  for (int i = 0; i < volume->subdivisionCount(); ++i)
    theirs.push_back(volume->subdivisionAt(i));
  if (!mLoaded) {
    volume->getClassDisplayName(mClassName);
    mValues = theirs;
    std::sort(mValues.begin(), mValues.end());
    mLoaded = true;
    return;
  }
  // The same values in another order are the same subdivisions.
  if (theirs.size() != mValues.size() ||
      std::any_of(theirs.begin(), theirs.end(),
                  [this](double value) { return !hasHeight(mValues, value); }))
    mVaries = true;
}

void QorUiWshtSubdivisions::applyToObject(KyDbObject* object)
{
  QorDbClipVol* volume = QorDbClipVol::cast(object);
  if (!volume || mVaries)
    return;
  // Removal runs from the last index down, so the indexes still to be visited do not shift.
  for (int i = volume->subdivisionCount() - 1; i >= 0; --i)
    volume->removeSubdivisionAt(i);
  for (const double value : mValues)
    volume->addSubdivision(value);
}

bool QorUiWshtSubdivisions::getCommandString(std::string& out) const
{
  out = std::to_string(mValues.size());
  return true;
}

BOOL QorUiWshtSubdivisions::OnInitDialog()
{
  const BOOL result = QorUiDlgWorksheetObject::OnInitDialog();
  mAddButton.setCommonIcon(kAddHeightIcon, true);
  mDeleteButton.setCommonIcon(kDeleteHeightIcon, true);
  getToolTip()->addTool(&mAddButton);
  getToolTip()->addTool(&mDeleteButton);
  mList.SubclassDlgItem(kList, this);
  mList.setTheme(GetTheme());
  RECT client;
  mList.GetClientRect(&client);
  mList.InsertColumn(0, "", LVCFMT_LEFT, client.right - client.left);
  // The constant is in lower case because the display name is lowered before the comparison. With
  // no volume loaded the name is empty, and the template's label stays.
  if (lowerCaseName(mClassName) == kElevationLineClass)
    SetDlgItemText(kLabel, qorPanelsText(kElevationLabel).c_str());
  // Set before fill, which selects this row; -1 means there is no current value.
  mCurrent = mValues.empty() ? -1 : 0;
  fill();
  updateControls();
  SetControlProperty(kLabel, NUUI_SIZE_X);
  SetControlProperty(kList, NUUI_SIZE_X | NUUI_SIZE_Y);
  SetControlProperty(kAddButton, NUUI_MOVE_X);
  SetControlProperty(kDeleteButton, NUUI_MOVE_X);
  for (const int button : {IDOK, IDCANCEL, kHeightsHelpButton})
    SetControlProperty(button, NUUI_MOVE_X | NUUI_MOVE_Y);
  return result;
}

// ---- the values

void QorUiWshtSubdivisions::sortKeepingCurrent()
{
  // The value is looked up again after the sort, since its index may have moved. If index 0 of
  // {120, 240, 360} is edited to 300, the sort turns {300, 240, 360} into {240, 300, 360}, and
  // mCurrent goes from 0 to 1.
  const bool hasCurrent = mCurrent >= 0 && mCurrent < static_cast<int>(mValues.size());
  const double current = hasCurrent ? mValues[static_cast<std::size_t>(mCurrent)] : 0.0;
  std::sort(mValues.begin(), mValues.end());
  if (hasCurrent)
    mCurrent =
        static_cast<int>(std::find(mValues.begin(), mValues.end(), current) - mValues.begin());
}

void QorUiWshtSubdivisions::addValue()
{
  // An empty list starts at 120, and {120, 300} gives 420.
  const double value = mValues.empty()
                           ? kHeightStep
                           : *std::max_element(mValues.begin(), mValues.end()) + kHeightStep;
  // The new height is normally above every other, so it can match only when the largest value is
  // so big that adding 120 rounds back to it.
  if (hasHeight(mValues, value)) {
    qorShowWarning(qorPanelsText(kAlreadyThere).c_str());
    return;
  }
  mValues.push_back(value);
  mCurrent = static_cast<int>(mValues.size()) - 1;
  sortKeepingCurrent();
  fill();
  updateControls();
}

void QorUiWshtSubdivisions::deleteCurrent()
{
  if (mCurrent < 0 || mCurrent >= static_cast<int>(mValues.size()))
    return;
  mValues.erase(mValues.begin() + mCurrent);
  // The following value becomes current, or the new last one. From {120, 240, 360}, deleting index
  // 0 leaves 0, which is now 240; deleting index 2 gives min(2, 1) = 1. Deleting the only value
  // gives -1.
  mCurrent = std::min(mCurrent, static_cast<int>(mValues.size()) - 1);
  fill();
  updateControls();
}

bool QorUiWshtSubdivisions::editCurrent(const std::string& text)
{
  if (mCurrent < 0 || mCurrent >= static_cast<int>(mValues.size()))
    return false;
  double value = 0.0;
  if (kydbDisToF(text, -1, value) != kKyDbRtNorm)
    return false;
  // Refers to the slot in mValues, so the assignment below changes the list itself. Sorting may
  // put another value in that slot, so it is not read after that.
  double& current = mValues[static_cast<std::size_t>(mCurrent)];
  // Retyping the current height is allowed: the list has it already, but as this same entry.
  if (value != current && hasHeight(mValues, value)) {
    qorShowWarning(qorPanelsText(kEditedAlreadyThere).c_str());
    return false;
  }
  current = value;
  sortKeepingCurrent();
  fill();
  updateControls();
  return true;
}

// ---- the list

void QorUiWshtSubdivisions::fill()
{
  if (!mList.GetSafeHwnd())
    return;
  // Inserting and selecting rows raises LVN_ITEMCHANGED while this runs. The flag makes OnNotify
  // ignore it, so the refill cannot change mCurrent. That also skips the updateControls call
  // there, which is why callers run it after fill.
  mFilling = true;
  mList.DeleteAllItems();
  std::string text;
  for (std::size_t i = 0; i < mValues.size(); ++i)
    mList.InsertItem(static_cast<int>(i), qorFormatLength(mValues[i], text).c_str());
  mList.selectItem(mCurrent);
  mFilling = false;
}

void QorUiWshtSubdivisions::updateControls()
{
  if (!mList.GetSafeHwnd())
    return;
  mAddButton.EnableWindow(!mVaries);
  mList.EnableWindow(!mVaries);
  const bool selected = mList.GetNextItem(-1, LVNI_SELECTED) >= 0;
  mDeleteButton.EnableWindow(!mVaries && !mValues.empty() && selected);
}

BOOL QorUiWshtSubdivisions::OnCommand(WPARAM wParam, LPARAM lParam)
{
  if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == kAddButton) {
    addValue();
    return TRUE;
  }
  if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == kDeleteButton) {
    deleteCurrent();
    return TRUE;
  }
  return QorUiDlgWorksheetObject::OnCommand(wParam, lParam);
}

BOOL QorUiWshtSubdivisions::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
  const NMHDR* header = reinterpret_cast<const NMHDR*>(lParam);
  if (!header || header->idFrom != static_cast<UINT_PTR>(kList))
    return QorUiDlgWorksheetObject::OnNotify(wParam, lParam, result);
  switch (header->code) {
  case LVN_KEYDOWN:
    if (onKey(reinterpret_cast<const NMLVKEYDOWN*>(lParam)->wVKey) && result)
      *result = 1;
    return TRUE;
  case NM_RCLICK:
    onRightClick();
    return TRUE;
  case LVN_ITEMCHANGED: {
    const NMLISTVIEW& change = *reinterpret_cast<const NMLISTVIEW*>(lParam);
    // Only a row that becomes selected counts. Moving from row 0 to row 2 reports both rows, and
    // the one losing the selection must not set mCurrent.
    if (!mFilling && (change.uNewState & LVIS_SELECTED) && !(change.uOldState & LVIS_SELECTED)) {
      mCurrent = change.iItem;
      updateControls();
    }
    return TRUE;
  }
  case LVN_ENDLABELEDIT: {
    // pszText is null when the user cancels the edit, and then nothing is taken.
    const NMLVDISPINFO& edit = *reinterpret_cast<const NMLVDISPINFO*>(lParam);
    if (edit.item.pszText && edit.item.iSubItem == 0)
      editCurrent(edit.item.pszText);
    // The refill shows the value as the drawing formats it, never as typed.
    if (result)
      *result = FALSE;
    return TRUE;
  }
  default:
    return QorUiDlgWorksheetObject::OnNotify(wParam, lParam, result);
  }
}

bool QorUiWshtSubdivisions::onKey(UINT key)
{
  if (anyModifierDown())
    return false;
  if (key == VK_INSERT) {
    addValue();
    return true;
  }
  // The button's state carries the rules of updateControls, so Delete does nothing while the
  // volumes vary or no row is selected.
  if (key == VK_DELETE && mDeleteButton.IsWindowEnabled()) {
    deleteCurrent();
    return true;
  }
  if (key == VK_F2) {
    const int focused = mList.GetNextItem(-1, LVNI_FOCUSED);
    if (focused >= 0)
      mList.EditLabel(focused);
    return true;
  }
  return false;
}

void QorUiWshtSubdivisions::onRightClick()
{
  POINT at;
  GetCursorPos(&at);
  // HitTest needs the list's coordinates and TrackPopupMenu the screen's, so both points are kept.
  POINT client = at;
  ::ScreenToClient(mList.m_hWnd, &client);
  LVHITTESTINFO hit{};
  hit.pt = client;
  int item = mList.HitTest(&hit);
  if (item < 0)
    item = mList.GetNextItem(-1, LVNI_SELECTED);
  CMenu menu;
  {
    QorRmResourceSwitch resources(qorPanelsAppName());
    if (!menu.LoadMenu(kMenu))
      return;
  }
  // A click that hits no row falls back to the selected one. Submenu 1 serves a row, submenu 0 the
  // case where none was found.
  CMenu* popup = menu.GetSubMenu(item >= 0 ? 1 : 0);
  if (!popup)
    return;
  runCommand(
      popup->TrackPopupMenu(TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, at.x, at.y, this));
}

// A dismissed menu returns 0, which matches neither command.
void QorUiWshtSubdivisions::runCommand(UINT command)
{
  if (command == kAdd)
    addValue();
  else if (command == kDelete)
    deleteCurrent();
}
