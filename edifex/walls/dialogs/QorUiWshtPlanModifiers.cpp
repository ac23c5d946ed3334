// QorUiWshtPlanModifiers.cpp - the plan modifiers worksheet: copies of the
// first wall's modifiers edited row by row and written back on OK.
#include "QorUiWshtPlanModifiers.h"

#include <iterator>

#include "EdifexApp.h"
#include "KyAfxMenu.h"
#include "KyWinImage.h"
#include "QorCommonImages.h"
#include "QorDbAccessUtils.h"
#include "QorDbWall.h"
#include "QorDbWallStyle.h"
#include "QorDlgItems.h"
#include "QorEdifexStyles.h"
#include "QorRegDefs.h"
#include "QorResourceManager.h"
#include "QorRmWindows.h"
#include "QorTextUtils.h"
#include "QorUiDlgBase.h"

namespace {

// Edits copies of one wall's plan modifiers, held in mModifiers, through a list and a set of
// controls that show one copy at a time. mCurrent is the index that the vector, the list and the
// controls share, and -1 means there is no modifier. showCurrent writes the current copy into the
// controls, storeCurrent reads them back, and writeRow renews its row. makeCurrent moves to
// another row without storing, so it relies on valueChanged having stored each edit as it was
// made. The wall itself changes only in applyToObject, which replaces its modifiers with the
// copies.
enum QorUiWshtPlanModifiersText : unsigned {
  kAddTip = 2418,
  kRemoveTip = 2419,
  kFirstSizeLabel = 4115,
  kFirstOffsetLabel = 4116,
  kSecondSizeLabel = 4117,
  kSecondOffsetLabel = 4118,
  kLocationOffsetLabel = 4119,
  kRowNumberFormat = 6733,
  kLocationFormat = 6734,
};

constexpr int kAddIcon = 29;
constexpr int kRemoveIcon = 30;
constexpr int kHelpButton = 57670;
constexpr unsigned kColumnTitles[4] = {3806, 3803, 3804, 3805};
// Parts of the list's client width, adding up to 1. A list 400 pixels wide gets columns of 100,
// 100, 80 and 120.
constexpr double kColumnShares[4] = {0.25, 0.25, 0.20, 0.30};
// In the order of the endReference values 0, 1 and 2: the combo's position is itself the stored
// value, so there is no table of codes for it.
constexpr unsigned kPositionItems[3] = {6735, 6736, 6732};
// The list column's texts, in the same order as kPositionItems.
constexpr unsigned kPositionTexts[3] = {6702, 6703, 6701};
/// The elevation references by the position of their item, and their texts.
constexpr int kElevationAt[4] = {2, 1, 0, 3};
// Must keep the order of kElevationAt. Reference 0 stands at index 2 there, so its item is text
// 5931.
constexpr unsigned kElevationItems[4] = {5936, 5930, 5931, 5932};
/// The location's base references by the position of their item.
constexpr int kLocationAt[3] = {QorWallModifier::kFromStart, QorWallModifier::kFromMiddle,
                                QorWallModifier::kFromEnd};
// locationText names these same three numbers directly, so a change here has to be made there too.
constexpr unsigned kLocationItems[3] = {5935, 5934, 5933};
/// The controls that edit a modifier, disabled while there is none.
constexpr int kDetailControls[] = {
    QorUiWshtPlanModifiers::kRemove,          QorUiWshtPlanModifiers::kJustification,
    QorUiWshtPlanModifiers::kFirstSwitch,     QorUiWshtPlanModifiers::kSecondSwitch,
    QorUiWshtPlanModifiers::kThirdSwitch,     QorUiWshtPlanModifiers::kFirstSize,
    QorUiWshtPlanModifiers::kFirstOffset,     QorUiWshtPlanModifiers::kSecondSize,
    QorUiWshtPlanModifiers::kSecondOffset,    QorUiWshtPlanModifiers::kLocationOffset,
    QorUiWshtPlanModifiers::kPosition,        QorUiWshtPlanModifiers::kComponent,
    QorUiWshtPlanModifiers::kFirstReference,  QorUiWshtPlanModifiers::kStyle,
    QorUiWshtPlanModifiers::kSecondReference, QorUiWshtPlanModifiers::kLocationReference};

// The index of a code in its table, for selecting the matching combo item. A code that is not in
// the table gives 0, the first item: in kElevationAt, code 0 gives 2 and code 7 gives 0.
template <std::size_t N> int positionOf(const int (&codes)[N], int code)
{
  for (std::size_t i = 0; i < N; ++i)
    if (codes[i] == code)
      return static_cast<int>(i);
  return 0;
}

/// The code of the box's selected item; `keep` when nothing is selected.
template <std::size_t N> int codeAt(const int (&codes)[N], CComboBox& box, int keep)
{
  // GetCurSel gives -1 when nothing is selected, which the range test turns into `keep`.
  const int at = box.GetCurSel();
  return at >= 0 && at < static_cast<int>(N) ? codes[at] : keep;
}

// Adds the items in the order of the table. positionOf and codeAt depend on it, because they take
// a table index for a combo position.
void fillBox(CComboBox& box, const unsigned* texts, std::size_t count)
{
  box.ResetContent();
  for (std::size_t i = 0; i < count; ++i)
    box.AddString(qorEdifexText(texts[i]).c_str());
}

std::string locationText(const QorWallModifier& modifier)
{
  std::string offset;
  qorFormatLength(modifier.startOffset, offset);
  // Any reference that is neither the start nor the end is worded as the middle.
  const unsigned reference = modifier.startReference == QorWallModifier::kFromStart ? 5935
                             : modifier.startReference == QorWallModifier::kFromEnd ? 5933
                                                                                    : 5934;
  std::string text;
  QorResourceManager::formatString(text, qorEdifexAppName(), kLocationFormat, offset.c_str(),
                                   qorEdifexText(reference).c_str());
  return text;
}

} // namespace

QorUiWshtPlanModifiers::DistanceBoxes::DistanceBoxes()
    : firstOffset(qorEdifexText(kFirstOffsetLabel).c_str(), QorEditBoxDist::kAny),
      secondOffset(qorEdifexText(kSecondOffsetLabel).c_str(), QorEditBoxDist::kAny),
      locationOffset(qorEdifexText(kLocationOffsetLabel).c_str(), QorEditBoxDist::kAny),
      firstSize(qorEdifexText(kFirstSizeLabel).c_str(), QorEditBoxDist::kNotNegative),
      secondSize(qorEdifexText(kSecondSizeLabel).c_str(), QorEditBoxDist::kNotNegative)
{
  // Each box reports through this one message, which WindowProc passes to valueChanged; there the
  // whole modifier is stored, so it does not matter which box sent it.
  for (QorEditBoxDist* box :
       {&firstOffset, &secondOffset, &locationOffset, &firstSize, &secondSize})
    box->notifyMessage = kValueMessage;
}

QorUiWshtPlanModifiers::QorUiWshtPlanModifiers(CWnd* parent, KyDbObject* wall)
    : QorUiDlgWorksheetObject(qorEdifexApp(), kTemplate, parent, wall)
{
}

QorUiWshtPlanModifiers::QorUiWshtPlanModifiers(CWnd* parent, const KyDbObjectIdArray& walls)
    : QorUiDlgWorksheetObject(qorEdifexApp(), kTemplate, parent, walls)
{
}

// The four check boxes are not bound here: showCurrent sets them and storeCurrent reads them
// directly.
void QorUiWshtPlanModifiers::DoDataExchange(CDataExchange* dx)
{
  QorUiDlgWorksheetObject::DoDataExchange(dx);
  DDX_Control(dx, kFirstReference, mFirstReferenceBox);
  DDX_Control(dx, kSecondReference, mSecondReferenceBox);
  DDX_Control(dx, kList, mListView);
  DDX_Control(dx, kLocationReference, mLocationReferenceBox);
  DDX_Control(dx, kPosition, mPositionBox);
  qorDdxComboExObject(dx, kStyle, mStyleBox);
  qorDdxComboBoxEx(dx, kComponent, mComponentBox);
  qorDdxEditBox(dx, kFirstOffset, mBoxes.firstOffset);
  qorDdxEditBox(dx, kFirstSize, mBoxes.firstSize);
  qorDdxEditBox(dx, kSecondSize, mBoxes.secondSize);
  qorDdxEditBox(dx, kSecondOffset, mBoxes.secondOffset);
  qorDdxEditBox(dx, kLocationOffset, mBoxes.locationOffset);
  DDX_Control(dx, kAdd, mAddButton);
  DDX_Control(dx, kRemove, mRemoveButton);
}

void QorUiWshtPlanModifiers::loadFromObject(KyDbObject* object)
{
  const QorDbWall* wall = QorDbWall::cast(object);
  // The first wall is the one edited, so its style names the components a
  // modifier may take: another wall's could offer one the first lacks.
  if (!wall || mFirstWall)
    return;
  // Also the mark that a wall has been loaded: with it set, further walls are turned away above.
  mFirstWall = wall;
  // Kept for looking up component names and ids later, when the wall's style is opened again by
  // this id.
  mWallStyleId = wall->styleId();
  mModifiers.clear();
  const auto& held = wall->wallModifiers();
  for (int i = 0; i < held.count(); ++i)
    mModifiers.push_back(*held.at(i));
}

void QorUiWshtPlanModifiers::applyToObject(KyDbObject* object)
{
  QorDbWall* wall = QorDbWall::cast(object);
  if (!wall || !isFirstObjectApply())
    return;
  // Counts down so that a removal does not shift the entries still to go: three modifiers are
  // removed as 2, 1, 0.
  for (int i = wall->wallModifiers().count() - 1; i >= 0; --i)
    wall->removeWallModifier(i);
  for (const QorWallPlanModifier& modifier : mModifiers)
    wall->addWallModifier(modifier);
}

// Gives the number of modifiers as text, so three modifiers give "3".
bool QorUiWshtPlanModifiers::getCommandString(std::string& out) const
{
  out = std::to_string(mModifiers.size());
  return true;
}

BOOL QorUiWshtPlanModifiers::OnInitDialog()
{
  // Goes first, because the controls used below must already be attached to their windows.
  const BOOL result = QorUiDlgWorksheetObject::OnInitDialog();
  mAddButton.setCommonIcon(kAddIcon);
  mRemoveButton.setCommonIcon(kRemoveIcon);
  getToolTip()->addTool(&mAddButton, qorEdifexText(kAddTip).c_str());
  getToolTip()->addTool(&mRemoveButton, qorEdifexText(kRemoveTip).c_str());
  // The list takes up growth in both directions. The controls below it move down by the same
  // height, and of those only the wide ones stretch sideways.
  SetControlProperty(kList, NUUI_SIZE_X | NUUI_SIZE_Y);
  for (const int id : {kRowNumber, kStyle, kComponent, kPosition, kFirstReference, kSecondReference,
                       kLocationReference})
    SetControlProperty(id, NUUI_MOVE_Y | NUUI_SIZE_X);
  for (const int id : {kFirstOffset, kSecondOffset, kLocationOffset})
    SetControlProperty(id, NUUI_MOVE_Y);
  for (const int id : {kJustification, kFirstSwitch, kSecondSwitch, kThirdSwitch, kFirstSize,
                       kSecondSize, IDOK, IDCANCEL, kHelpButton})
    SetControlProperty(id, NUUI_MOVE_X | NUUI_MOVE_Y);
  for (const int id : {kAdd, kRemove})
    SetControlProperty(id, NUUI_MOVE_X);
  mImages.Create(16, 16, ILC_COLOR32 | ILC_MASK, 1, 1);
  if (const std::unique_ptr<QorIcon> icon = qorGetClassIcon(QorDbWallModStyle::desc())) {
    HICON handle = kyGdiIconFromPixels(icon->width, icon->height, icon->rgba.data());
    mImages.Add(handle);
    // The image list keeps its own copy of the icon, so the handle is released at once.
    DestroyIcon(handle);
    mListView.SetImageList(&mImages, LVSIL_SMALL);
  }
  fillBox(mPositionBox, kPositionItems, std::size(kPositionItems));
  fillBox(mFirstReferenceBox, kElevationItems, std::size(kElevationItems));
  fillBox(mSecondReferenceBox, kElevationItems, std::size(kElevationItems));
  fillBox(mLocationReferenceBox, kLocationItems, std::size(kLocationItems));
  mCurrent = mModifiers.empty() ? -1 : 0;
  RECT client;
  mListView.GetClientRect(&client);
  const int width = client.right - client.left;
  mListView.setColumnCount(4);
  for (int i = 0; i < 4; ++i)
    mListView.InsertColumn(i, qorEdifexText(kColumnTitles[i]).c_str(), LVCFMT_LEFT,
                           static_cast<int>(kColumnShares[i] * width));
  // Needs the columns to exist already. The shares above are the widths the columns start with.
  storeColumnWidths(true);
  QorDictWallModStyle styles(getDatabase());
  if (styles.isValid(false))
    styles.getNameIdList(mStyles);
  // The box is filled in the order of mStyles, and showCurrent and storeCurrent use a position in
  // one as a position in the other.
  mStyleBox.fillFromList(mStyles, -1);
  if (KyDbOpenGuard<QorDbWallStyle> style(mWallStyleId, KyDbOpenMode::eForRead); style)
    mComponentBox.fill(*style, -1);
  // Each row shown once, so that a modifier on a component the style lacks
  // takes the style's first before the user sees it.
  for (int row = static_cast<int>(mModifiers.size()) - 1; row >= 0; --row) {
    // Counting down ends at row 0, so the first modifier is the current one afterwards. With no
    // modifiers the loop does not run and mCurrent stays -1.
    mCurrent = row;
    showCurrent();
  }
  // Written after the loop, so that the component column already names any component that was
  // replaced there.
  fillRows();
  showCurrent();
  updateStates();
  if (mCurrent >= 0)
    mListView.selectItem(mCurrent);
  return result;
}

// Loads or saves the list's column widths in the worksheet's own settings section. Without a list
// window there are no columns to read or set, so the call does nothing.
void QorUiWshtPlanModifiers::storeColumnWidths(bool load)
{
  if (!mListView.GetSafeHwnd())
    return;
  const QorRegDefsUi settings(getDatabase(), getApp(), "WallPlanModifiersWorksheet");
  if (load)
    mListView.loadColumnWidths(settings);
  else
    mListView.saveColumnWidths(settings);
}

// Widths are only saved along with the position. Loading them is left to OnInitDialog, which does
// it once the columns have been inserted.
void QorUiWshtPlanModifiers::loadOrSavePosition(bool load, int reason)
{
  QorUiDlgWorksheetObject::loadOrSavePosition(load, reason);
  if (!load)
    storeColumnWidths(false);
}

void QorUiWshtPlanModifiers::fillRows()
{
  // Deleting and inserting rows can send item notices. The flag makes OnNotify pass over them, so
  // a half-filled list cannot move mCurrent.
  mRefilling = true;
  mListView.DeleteAllItems();
  for (int row = 0; row < static_cast<int>(mModifiers.size()); ++row) {
    mListView.InsertItem(row, "", 0);
    writeRow(row);
  }
  mRefilling = false;
}

void QorUiWshtPlanModifiers::writeRow(int row)
{
  const QorWallModifier& modifier = mModifiers[std::size_t(row)];
  KyDbOpenGuard<QorDbWallModStyle> style(modifier.styleId, KyDbOpenMode::eForRead);
  if (!style)
    return;
  std::string name;
  style->getEntryName(name);
  mListView.SetItemText(row, 0, name.c_str());
  std::string component;
  if (KyDbOpenGuard<QorDbWallStyle> wallStyle(mWallStyleId, KyDbOpenMode::eForRead); wallStyle) {
    // A component id that the wall's style does not know leaves the name, and so the column,
    // empty.
    int index = -1;
    if (wallStyle->findComponentById(std::uint16_t(modifier.componentId), index) == Kymo::eOk)
      component = std::as_const(*wallStyle).componentAt(index)->name();
  }
  mListView.SetItemText(row, 1, component.c_str());
  // Values 0 and 1 have texts of their own and anything else takes the third, so both 2 and -1
  // show kPositionTexts[2].
  const int position =
      modifier.endReference >= 0 && modifier.endReference < 2 ? modifier.endReference : 2;
  mListView.SetItemText(row, 2, qorEdifexText(kPositionTexts[position]).c_str());
  mListView.SetItemText(row, 3, locationText(modifier).c_str());
}

// Writes the current modifier into the controls, the reverse of storeCurrent. It can also change
// the modifier, where its component is missing from the wall's style.
void QorUiWshtPlanModifiers::showCurrent()
{
  if (mCurrent < 0)
    return;
  QorWallModifier& modifier = mModifiers[std::size_t(mCurrent)];
  mFirstSwitch = modifier.mirrored;
  mSecondSwitch = modifier.edge;
  mThirdSwitch = modifier.usesStyle;
  mJustified = modifier.justification == QorWallModifier::kForward ? 1 : 0;
  CheckDlgButton(kFirstSwitch, mFirstSwitch);
  CheckDlgButton(kSecondSwitch, mSecondSwitch);
  CheckDlgButton(kThirdSwitch, mThirdSwitch);
  CheckDlgButton(kJustification, mJustified);
  const std::pair<QorEditBoxDist*, double> values[] = {
      {&mBoxes.firstOffset, modifier.bottom.offset()},
      {&mBoxes.secondOffset, modifier.top.offset()},
      {&mBoxes.locationOffset, modifier.startOffset},
      {&mBoxes.firstSize, modifier.length},
      {&mBoxes.secondSize, modifier.depth}};
  for (const auto& [box, value] : values) {
    box->setValue(value, false);
    box->showValue(box);
  }
  mPositionBox.SetCurSel(modifier.endReference);
  mFirstReferenceBox.SetCurSel(positionOf(kElevationAt, modifier.bottom.reference()));
  mSecondReferenceBox.SetCurSel(positionOf(kElevationAt, modifier.top.reference()));
  mLocationReferenceBox.SetCurSel(positionOf(kLocationAt, modifier.startReference));
  int style = -1;
  // A style id that is not in the list clears the selection instead of showing some other style.
  mStyleBox.SetCurSel(mStyles.findId(modifier.styleId, style) ? style : -1);
  // The replacement goes into the modifier as well as the box, so that what is shown and what is
  // held agree. When the box has no components at all, the modifier keeps its id.
  if (mComponentBox.selectComponentId(std::uint16_t(modifier.componentId)) < 0) {
    std::uint16_t first = 0;
    if (mComponentBox.componentIdAt(0, first) == Kymo::eOk) {
      modifier.componentId = first;
      mComponentBox.SetCurSel(0);
    }
  }
  // From the middle there is no side to choose: storeCurrent then sets kForward whatever the check
  // box says.
  qorEnableDlgItem(this, kJustification, modifier.startReference != QorWallModifier::kFromMiddle);
  std::string number;
  // Rows are numbered from 1 for the user, so index 0 shows as 1.
  QorResourceManager::formatString(number, qorEdifexAppName(), kRowNumberFormat, mCurrent + 1);
  SetDlgItemText(kRowNumber, number.c_str());
}

// Reads every control into the current modifier, whichever of them changed. The distance boxes
// give their held values, not text still being typed.
void QorUiWshtPlanModifiers::storeCurrent()
{
  if (mCurrent < 0)
    return;
  QorWallModifier& modifier = mModifiers[std::size_t(mCurrent)];
  mFirstSwitch = IsDlgButtonChecked(kFirstSwitch) == BST_CHECKED;
  mSecondSwitch = IsDlgButtonChecked(kSecondSwitch) == BST_CHECKED;
  mThirdSwitch = IsDlgButtonChecked(kThirdSwitch) == BST_CHECKED;
  mJustified = IsDlgButtonChecked(kJustification) == BST_CHECKED;
  modifier.mirrored = mFirstSwitch;
  modifier.edge = mSecondSwitch;
  modifier.usesStyle = mThirdSwitch;
  modifier.length = mBoxes.firstSize.value();
  modifier.depth = mBoxes.secondSize.value();
  modifier.bottom.setOffset(mBoxes.firstOffset.value());
  modifier.top.setOffset(mBoxes.secondOffset.value());
  modifier.startOffset = mBoxes.locationOffset.value();
  // A combo without a selection keeps the reference the modifier already has.
  modifier.top.setReference(codeAt(kElevationAt, mSecondReferenceBox, modifier.top.reference()));
  modifier.bottom.setReference(
      codeAt(kElevationAt, mFirstReferenceBox, modifier.bottom.reference()));
  // Stored before the justification, which is decided from the new reference. With the middle
  // chosen and the justification box unchecked, the result is still kForward.
  modifier.startReference = codeAt(kLocationAt, mLocationReferenceBox, modifier.startReference);
  // Measured from the middle, the modifier is centred there.
  modifier.justification = mJustified || modifier.startReference == QorWallModifier::kFromMiddle
                               ? QorWallModifier::kForward
                               : QorWallModifier::kBackward;
  if (const int position = mPositionBox.GetCurSel(); position >= 0)
    modifier.endReference = position;
  QorRmCString name;
  KyDbObjectId chosen;
  // A position that mStyles does not hold gives a null style id.
  modifier.styleId = mStyles.getAt(mStyleBox.GetCurSel(), name, chosen) ? chosen : KyDbObjectId();
  std::uint16_t component = 0;
  mComponentBox.componentIdAt(mComponentBox.GetCurSel(), component);
  modifier.componentId = component;
}

void QorUiWshtPlanModifiers::updateStates()
{
  const bool any = !mModifiers.empty();
  // The common state goes first and the exceptions follow. In the other order this loop would
  // enable the sizes and the justification again.
  for (const int id : kDetailControls)
    qorEnableDlgItem(this, id, any);
  if (!any)
    return;
  // With the third switch checked the modifier uses its style, and its own two sizes are closed to
  // editing.
  const bool ownSize = IsDlgButtonChecked(kThirdSwitch) != BST_CHECKED;
  qorEnableDlgItem(this, kFirstSize, ownSize);
  qorEnableDlgItem(this, kSecondSize, ownSize);
  // With no reference selected the start is assumed, which leaves the justification enabled.
  qorEnableDlgItem(this, kJustification,
                   codeAt(kLocationAt, mLocationReferenceBox, QorWallModifier::kFromStart) !=
                       QorWallModifier::kFromMiddle);
}

void QorUiWshtPlanModifiers::valueChanged()
{
  if (mCurrent < 0)
    return;
  // Storing comes first, because the row is written from the modifier and not from the controls.
  storeCurrent();
  writeRow(mCurrent);
  updateStates();
}

// Moves the controls and the list's selection to a row; a row outside the list is ignored.
void QorUiWshtPlanModifiers::makeCurrent(int row)
{
  if (row < 0 || row >= static_cast<int>(mModifiers.size()))
    return;
  mCurrent = row;
  showCurrent();
  updateStates();
  // mCurrent is already set by now, so the selection notice this causes finds the row current and
  // does not call makeCurrent again.
  mListView.selectItem(row);
}

void QorUiWshtPlanModifiers::addModifier()
{
  QorWallPlanModifier added;
  // Starts on the first component of the wall's style, the same one showCurrent falls back to. A
  // style that cannot be opened or has no components leaves the default id.
  if (KyDbOpenGuard<QorDbWallStyle> style(mWallStyleId, KyDbOpenMode::eForRead);
      style && style->componentCount() > 0)
    added.componentId = std::as_const(*style).componentAt(0)->id();
  mModifiers.push_back(added);
  // The new modifier stands last: added to three others, it becomes index 3.
  mCurrent = static_cast<int>(mModifiers.size()) - 1;
  fillRows();
  makeCurrent(mCurrent);
}

void QorUiWshtPlanModifiers::removeModifier()
{
  if (mCurrent < 0)
    return;
  mModifiers.erase(mModifiers.begin() + mCurrent);
  fillRows();
  // The row after the removed one moves up into its place and becomes current. Removing the last
  // of three gives min(2, 1) = 1, and removing the only one gives min(0, -1) = -1.
  mCurrent = std::min(mCurrent, static_cast<int>(mModifiers.size()) - 1);
  if (mCurrent >= 0)
    makeCurrent(mCurrent);
  else
    updateStates();
}

// Insert adds a modifier and Delete removes the current one. While Shift, Ctrl or Alt is held,
// which the high bit of GetKeyState tells, the key is left alone.
void QorUiWshtPlanModifiers::onKey(UINT key)
{
  // Up and Down move the list's selection, which makes the row current.
  if ((GetKeyState(VK_SHIFT) | GetKeyState(VK_CONTROL) | GetKeyState(VK_MENU)) & 0x8000)
    return;
  if (key == VK_INSERT)
    addModifier();
  else if (key == VK_DELETE)
    removeModifier();
}

void QorUiWshtPlanModifiers::onContextMenu(POINT screen)
{
  CMenu menu;
  {
    // The module's resources are switched in just for loading the menu; the block ends the switch
    // before the menu is shown.
    QorRmResourceSwitch resources(qorEdifexAppName());
    if (!menu.LoadMenu(kMenu))
      return;
  }
  // The second submenu serves when there is a current modifier, the first when the list is empty.
  CMenu* popup = menu.GetSubMenu(mCurrent >= 0 ? 1 : 0);
  if (!popup)
    return;
  // TPM_RETURNCMD makes the call return the chosen command instead of posting it. A menu closed
  // without a choice returns 0, which matches neither command. The menu's commands carry the same
  // numbers as the two tool tips.
  const UINT chosen = static_cast<UINT>(popup->TrackPopupMenu(
      TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, screen.x, screen.y, this));
  if (chosen == kRemoveTip)
    removeModifier();
  else if (chosen == kAddTip)
    addModifier();
}

BOOL QorUiWshtPlanModifiers::OnCommand(WPARAM wParam, LPARAM lParam)
{
  const int id = LOWORD(wParam);
  const UINT code = HIWORD(wParam);
  if (code == BN_CLICKED && id == kAdd) {
    addModifier();
    return TRUE;
  }
  if (code == BN_CLICKED && id == kRemove) {
    removeModifier();
    return TRUE;
  }
  const bool box = id == kLocationReference || id == kSecondReference || id == kFirstReference ||
                   id == kPosition || id == kStyle || id == kComponent;
  const bool check =
      id == kFirstSwitch || id == kSecondSwitch || id == kJustification || id == kThirdSwitch;
  // A choice in a combo can send both codes. Each one reads all the controls anew, so nothing has
  // to be remembered between them.
  if ((box && (code == CBN_SELCHANGE || code == CBN_SELENDOK)) || (check && code == BN_CLICKED)) {
    valueChanged();
    return TRUE;
  }
  return QorUiDlgWorksheetObject::OnCommand(wParam, lParam);
}

BOOL QorUiWshtPlanModifiers::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
  const auto* header = reinterpret_cast<const NMHDR*>(lParam);
  if (!header || static_cast<int>(header->idFrom) != kList)
    return QorUiDlgWorksheetObject::OnNotify(wParam, lParam, result);
  if (header->code == LVN_ITEMCHANGED) {
    // A click or a key selected another row: it becomes the current one.
    const auto* change = reinterpret_cast<const NMLISTVIEW*>(lParam);
    // Only a row that has just become selected counts. The notice for the row losing the
    // selection, those sent while refilling and those for the current row are passed over.
    if (!mRefilling && (change->uNewState & LVIS_SELECTED) &&
        !(change->uOldState & LVIS_SELECTED) && change->iItem != mCurrent)
      makeCurrent(change->iItem);
  } else if (header->code == LVN_KEYDOWN) {
    onKey(reinterpret_cast<const NMLVKEYDOWN*>(lParam)->wVKey);
  } else if (header->code == NM_RCLICK) {
    POINT at;
    ::GetCursorPos(&at);
    // The hit test needs the cursor in the list's client coordinates, while the menu needs it on
    // the screen, so both are kept.
    LVHITTESTINFO hit{};
    hit.pt = at;
    ::ScreenToClient(mListView.GetSafeHwnd(), &hit.pt);
    // The clicked row becomes current before the menu opens, so that removing applies to it. A
    // click beside the rows gives -1 and leaves the current row.
    if (const int row = mListView.HitTest(&hit); row >= 0 && row != mCurrent)
      makeCurrent(row);
    onContextMenu(at);
  } else {
    return QorUiDlgWorksheetObject::OnNotify(wParam, lParam, result);
  }
  if (result)
    *result = 0;
  return TRUE;
}

LRESULT QorUiWshtPlanModifiers::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
  if (message == kValueMessage) {
    valueChanged();
    return 1;
  }
  return QorUiDlgWorksheetObject::WindowProc(message, wParam, lParam);
}

void QorUiWshtPlanModifiers::OnOK()
{
  // A box still holding typed text takes it now; one it refuses keeps its value.
  for (QorEditBoxDist* box : {&mBoxes.firstOffset, &mBoxes.secondOffset, &mBoxes.locationOffset,
                              &mBoxes.firstSize, &mBoxes.secondSize})
    if (box->GetSafeHwnd() && box->IsWindowEnabled())
      box->validateText(nullptr, true);
  // Takes the check boxes, combos and box values into the copy one last time, since applyToObject
  // writes from the copies. With no modifiers it does nothing.
  storeCurrent();
  // Closed whatever an exchange would say: each box gave what it last accepted.
  loadOrSavePosition(false, QorUiDlgBase::kAtOk);
  // Comes last, because saving the position also reads the column widths from the list's window.
  EndDialog(IDOK);
}
