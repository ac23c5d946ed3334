// QorListCtrlSweep.cpp - rows of a wall's sweeps and their edits.
#include "QorListCtrlSweep.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "EdifexApp.h"
#include "KyAfxMenu.h"
#include "KyDbUnits.h"
#include "QorCategoryEditors.h"
#include "QorDbAccessUtils.h"
#include "QorDbProfileDef.h"
#include "QorDbWall.h"
#include "QorDbWallStyle.h"
#include "QorRmCString.h"
#include "QorRmWindows.h"
#include "QorTextUtils.h"
#include "QorUiCtrlListCat.h"

namespace {

// Lists a wall's sweeps as rows and edits private copies of them, leaving the wall alone until
// applyToWall replaces its sweeps. Each row's hidden cell holds a raw pointer to its copy, which
// mCopies owns, so a row must go before its copy does. Notifications arrive at onNotify, which
// hands them to the handlers that store edits, supply display text and choices, or delete rows.
// The wall style is reopened by id whenever component names are needed.
constexpr unsigned kColumnTitles[] = {5811, 5807, 5812, 5808, 5809, 5810};
constexpr std::uint32_t kRowFlags = CATF_IMAGELIST | CATF_RENAME;
// Four value cells and the hidden pointer cell that addRow adds; the handlers ignore an item with
// fewer.
constexpr int kCells = 5;
/// The drop-down list style that sorts its entries.
constexpr DWORD kSortStyle = 0x100;
constexpr int kDeleteKey = 0x2E;
constexpr UINT kRowMenu = 2464;
constexpr UINT kDeleteCommand = 2463;

/// "n (name)" of the style's component at a position, counted from 1.
std::string componentText(int position, const QorWallStyleComp& component)
{
  return std::to_string(position + 1) + " (" + component.name() + ")";
}

std::string angleText(double radians)
{
  std::string text;
  return qorFormatAngle(radians, text, 0, -1);
}

std::string lengthText(double value)
{
  std::string text;
  return qorFormatLength(value, text, -1, -1);
}

CComVariant copyValue(const QorWallSweep* sweep)
{
  // The pointer travels as a 64-bit integer, wide enough for 32-bit and 64-bit builds. sweepOf
  // reverses the casts and gives null for any other variant type.
  VARIANT value;
  VariantInit(&value);
  value.vt = VT_I8;
  value.llVal = static_cast<std::int64_t>(reinterpret_cast<std::intptr_t>(sweep));
  return CComVariant(value);
}

QorWallSweep* sweepOf(const CCategoryData& item)
{
  if (item.getSubItemCount() < kCells)
    return nullptr;
  const CComVariant value = item.getSubItem(QorListCtrlSweep::kHidden).getValue();
  return value.vt == VT_I8 ? reinterpret_cast<QorWallSweep*>(std::intptr_t(value.llVal)) : nullptr;
}

CCatDataSubItem textCell(const std::string& text)
{
  return CCatDataSubItem(text.c_str(), qorCatTextValue(text), 0);
}

} // namespace

QorListCtrlSweep::~QorListCtrlSweep()
{
  // The rows go before the copies they point at.
  removeAllItems();
}

void QorListCtrlSweep::init(const QorDbWall* wall)
{
  // The profile list is read once here, and its indexes serve onGetChoices and onValueChanged for
  // as long as it stays unchanged.
  QorDictProfileDef definitions(qorWorkingDatabase());
  if (definitions.isValid(false))
    definitions.getNameIdList(mProfiles);
  setupColumns();
  loadFromWall(wall);
}

void QorListCtrlSweep::setupColumns()
{
  // Rows first, then the copies, because the hidden cells point into mCopies.
  removeAllItems();
  mCopies.clear();
  if (!listView())
    return;
  for (int column = 0; column < 6; ++column)
    listView()->setColumnText(column, qorEdifexText(kColumnTitles[column]));
}

void QorListCtrlSweep::loadFromWall(const QorDbWall* wall)
{
  if (!wall)
    return;
  // Kept so that the handlers can open the style again after this guard has closed it.
  mStyleId = wall->styleId();
  KyDbOpenGuard<QorDbWallStyle> style(mStyleId, KyDbOpenMode::eForRead);
  if (!style)
    return;
  for (int i = 0; i < wall->sweeps().count(); ++i)
    addRow(i, std::make_unique<QorWallSweep>(*wall->sweeps().at(i)), *style);
}

void QorListCtrlSweep::addRow(int n, std::unique_ptr<QorWallSweep> sweep,
                              const QorDbWallStyle& style)
{
  std::string profileName;
  // A sweep whose profile can't be read, or whose component isn't in the style, gets no row.
  // applyToWall writes back rows only, so such a sweep isn't among those it adds.
  if (KyDbOpenGuard<QorDbProfileDef> profile(sweep->profileId, KyDbOpenMode::eForRead);
      !profile || profile->getEntryName(profileName) != Kymo::eOk)
    return;
  int position = -1;
  if (style.findComponentById(std::uint16_t(sweep->componentId), position) != Kymo::eOk)
    return;
  CCategoryData item(std::to_string(n).c_str(), profileName.c_str(),
                     qorCatTextValue(componentText(position, *style.componentAt(position))));
  item.getSubItem(kCatValueCell).setFlags(CATF_LIST);
  item.setMaxSubItems(kCells);
  // These cells must follow the order of the Cell values, because the handlers find them by those
  // indexes.
  item.addSubItem(textCell(angleText(sweep->startMiterAngle)));
  item.addSubItem(textCell(angleText(sweep->endMiterAngle)));
  item.addSubItem(textCell(lengthText(sweep->xOffset)));
  item.addSubItem(textCell(lengthText(sweep->yOffset)));
  item.addSubItem(CCatDataSubItem("Hidden", copyValue(sweep.get()), CATF_HIDDEN));
  // The copy is kept only if the list took the row; otherwise it is freed on return. Moving the
  // unique_ptr leaves the sweep's address as it was, so the pointer in the hidden cell stays
  // valid.
  if (addItem(item, kRowFlags, 0, false))
    mCopies.push_back(std::move(sweep));
}

void QorListCtrlSweep::applyToWall(QorDbWall& wall) const
{
  // Backwards, so that each removal leaves the lower indexes valid. The sweeps are then added in
  // row order.
  for (int i = wall.sweeps().count() - 1; i >= 0; --i)
    wall.removeSweep(i);
  for (int i = 0; i < getItemCount(); ++i) {
    const QorWallSweep* sweep = sweepOf(*getItemPtr(i));
    if (!sweep)
      break;
    wall.addSweep(*sweep);
  }
}

void QorListCtrlSweep::deleteSelectedRow()
{
  CCatDisplayItem* item = getItemPtr(getNextItem(-1, kCatNextSelected));
  if (!item)
    return;
  // Read before removeItem, because the hidden cell goes with the row. The copy is freed only
  // after the row is gone, and stays if the removal is refused.
  const QorWallSweep* sweep = sweepOf(*item);
  if (!removeItem(*item))
    return;
  std::erase_if(mCopies, [&](const auto& copy) { return copy.get() == sweep; });
}

QorWallSweep* QorListCtrlSweep::rowSweep(int index) const
{
  const CCatDisplayItem* item = index >= 0 ? getItemPtr(index) : nullptr;
  return item ? sweepOf(*item) : nullptr;
}

KyDbObjectId QorListCtrlSweep::rowProfileId(int index) const
{
  const QorWallSweep* sweep = rowSweep(index);
  return sweep ? sweep->profileId : KyDbObjectId();
}

LRESULT QorListCtrlSweep::onNotify(const NMCATEGORY& record)
{
  switch (record.hdr.code) {
  case CATN_VALUECHANGED:
    return onValueChanged(record);
  case CATN_GETDISPLAYTEXT:
    return onGetValueText(record);
  case CATN_GETLIST:
    return onGetChoices(record);
  case CATN_GETLISTSTYLE:
    onComboStyle(record);
    return 0;
  case CATN_KEYDOWN:
    return onKeyDown(record);
  case CATN_CONTEXTMENU:
    if (const auto* at = reinterpret_cast<const POINT*>(record.data))
      showContextMenu(at->x, at->y);
    return 0;
  default:
    return 0;
  }
}

// Stores an edited cell in the row's sweep. It returns 1, with the sweep unchanged, when the text
// can't be read or the profile isn't found.
LRESULT QorListCtrlSweep::onValueChanged(const NMCATEGORY& record)
{
  if (!record.item || !record.subItem || record.item->getSubItemCount() < kCells)
    return 0;
  QorWallSweep* sweep = sweepOf(*record.item);
  CCategoryData& item = *record.item;
  const std::string text = record.subItem->getText();
  if (record.subItem == &item.getSubItem(kCatValueCell)) {
    KyDbOpenGuard<QorDbWallStyle> style(mStyleId, KyDbOpenMode::eForRead);
    if (!sweep || !style)
      return 0;
    int id = 0;
    // The text is matched against the same "n (name)" form that the choices show. The number keeps
    // components of the same name apart, such as "1 (Brick)" and "3 (Brick)".
    for (int i = 0; i < style->componentCount() && id == 0; ++i)
      if (componentText(i, *std::as_const(*style).componentAt(i)) == text)
        id = std::as_const(*style).componentAt(i)->id();
    sweep->componentId = id;
    return 0;
  }
  if (record.subItem == &item.getSubItem(kCatNameCell)) {
    QorRmCString name;
    KyDbObjectId id;
    // The data is an index into mProfiles, the one onGetChoices gives each entry, and not the
    // place in the drop-down, which sorting can change.
    if (!mProfiles.getAt(int(record.data), name, id) || id.isNull() || !sweep)
      return 1;
    sweep->profileId = id;
    return 0;
  }
  for (const Cell cell : {kStartMiter, kEndMiter, kXOffset, kYOffset}) {
    if (record.subItem != &item.getSubItem(cell))
      continue;
    const bool angle = cell == kStartMiter || cell == kEndMiter;
    double value = 0.0;
    // Miters are read as angles and offsets as distances; the value goes into the sweep only after
    // the reading has succeeded.
    const int read = angle ? kydbAngToF(text, -1, value) : kydbDisToF(text, -1, value);
    if (read != kKyDbRtNorm || !sweep)
      return 1;
    (cell == kStartMiter ? sweep->startMiterAngle
     : cell == kEndMiter ? sweep->endMiterAngle
     : cell == kXOffset  ? sweep->xOffset
                         : sweep->yOffset) = value;
    return 0;
  }
  return 0;
}

// Returns 1 when it has written the text. The text is formatted from the stored number, so the
// cell shows the value in the drawing's format and not as it was typed.
LRESULT QorListCtrlSweep::onGetValueText(const NMCATEGORY& record)
{
  if (!record.item || !record.subItem || !record.data || record.item->getSubItemCount() < kCells)
    return 0;
  const QorWallSweep* sweep = sweepOf(*record.item);
  if (!sweep)
    return 0;
  // Indexed by Cell below, so the order must match the Cell values: start miter, end miter, X
  // offset, Y offset.
  const double values[] = {sweep->startMiterAngle, sweep->endMiterAngle, sweep->xOffset,
                           sweep->yOffset};
  for (const Cell cell : {kStartMiter, kEndMiter, kXOffset, kYOffset})
    if (record.subItem == &record.item->getSubItem(cell)) {
      const bool angle = cell == kStartMiter || cell == kEndMiter;
      *reinterpret_cast<std::string*>(record.data) =
          angle ? angleText(values[cell]) : lengthText(values[cell]);
      return 1;
    }
  return 0;
}

LRESULT QorListCtrlSweep::onGetChoices(const NMCATEGORY& record)
{
  if (!record.item || !record.subItem || !record.data || record.item->getSubItemCount() < kCells)
    return 0;
  const QorWallSweep* sweep = sweepOf(*record.item);
  if (!sweep)
    return 0;
  if (record.subItem == &record.item->getSubItem(kCatValueCell)) {
    // The data points to plain strings for the component cell but to CCatComboItem entries for the
    // profile cell below; mixing up the casts would corrupt the caller's vector.
    auto& entries = *reinterpret_cast<std::vector<std::string>*>(record.data);
    KyDbOpenGuard<QorDbWallStyle> style(mStyleId, KyDbOpenMode::eForRead);
    int current = 0;
    for (int i = 0; style && i < style->componentCount(); ++i) {
      const QorWallStyleComp& component = *std::as_const(*style).componentAt(i);
      entries.push_back(componentText(i, component));
      if (component.id() == sweep->componentId)
        current = i;
    }
    // The result is the position of the entry to preselect, 0 when none matches.
    return current;
  }
  auto& entries = *reinterpret_cast<std::vector<CCatComboItem>*>(record.data);
  int current = 0;
  for (int i = 0; i < mProfiles.count(); ++i) {
    QorRmCString name;
    KyDbObjectId id;
    mProfiles.getAt(i, name, id);
    KyDbOpenGuard<QorDbProfileDef> profile(id, KyDbOpenMode::eForRead);
    if (!profile)
      break;
    // Taken before the entry is appended, so the present size is the position it is about to get.
    if (id == sweep->profileId)
      current = int(entries.size());
    std::string entry;
    profile->getEntryName(entry);
    entries.emplace_back(entry, i, 0);
  }
  return current;
}

void QorListCtrlSweep::onComboStyle(const NMCATEGORY& record)
{
  // The components keep the order of the style; the profiles stay sorted.
  if (record.item && record.subItem && record.data && record.item->getSubItemCount() >= kCells &&
      record.subItem == &record.item->getSubItem(kCatValueCell))
    *reinterpret_cast<DWORD*>(record.data) &= ~kSortStyle;
}

LRESULT QorListCtrlSweep::onKeyDown(const NMCATEGORY& record)
{
  if (!record.item)
    return 1;
  const auto keys = static_cast<std::uint32_t>(record.data);
  // Any bit set in the upper 16 bits of the data keeps the Delete key from removing the row.
  if ((keys >> 16) == 0 && (keys & 0xFFFF) == kDeleteKey)
    deleteSelectedRow();
  return 0;
}

void QorListCtrlSweep::showContextMenu(int x, int y)
{
  if (!listView() || getNextItem(-1, kCatNextSelected) < 0)
    return;
  CMenu menu;
  {
    // The block ends the resource switch as soon as the menu is loaded, so it isn't in force while
    // the menu is open.
    QorRmResourceSwitch resources(qorEdifexAppName());
    if (!menu.LoadMenu(kRowMenu))
      return;
  }
  CMenu* popup = menu.GetSubMenu(1);
  // TPM_RETURNCMD makes the call return the chosen command instead of posting it, so the deletion
  // is done here; a dismissed menu returns 0 and changes nothing. The popup belongs to menu, which
  // must stay alive until the call returns.
  if (popup && popup->TrackPopupMenu(TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTBUTTON, x, y,
                                     listView()) == kDeleteCommand)
    deleteSelectedRow();
}
