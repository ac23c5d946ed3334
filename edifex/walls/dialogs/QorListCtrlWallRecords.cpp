// QorListCtrlWallRecords.cpp - rows of a wall's body modifiers, interference
// records and priority overrides, their choices and edits, written back on apply.
#include "QorListCtrlWallRecords.h"

#include <charconv>
#include <cstdio>

#include "EdifexApp.h"
#include "KyAfxMenu.h"
#include "QorDbAccessUtils.h"
#include "QorDbEntity.h"
#include "QorDbWall.h"
#include "QorDbWallStyle.h"
#include "QorRmWindows.h"
#include "QorTextUtils.h"
#include "QorUiCtrlListCat.h"

namespace {

// Fills three property lists from a wall's records and writes them back. Each row carries a hidden
// pointer to its own copy of a record; onNotify sends cell events to handlers that change this
// copy, and the wall stays as it is until applyToWall empties its list and refills it from the
// copies. Components are stored by id but shown by position and name, so the wall's style is
// opened for read whenever one has to be translated. The choice lists and the index returned with
// them depend on one fixed order, which is why sorting is turned off for their combo boxes.
enum QorListCtrlWallRecordsText : unsigned {
  kOperationAdditive = 5817,
  kOperationSubtractive = 5831,
  kOperationReplace = 5829,
  kOperationAdditiveWall = 3660,
  kComponentMissing = 4552,
  kModeIgnore = 5828,
  kModeAdditive = 5816,
  kModeSubtractive = 5830,
  kEndStart = 6813,
  kEndEnd = 6809,
  kInvalidComponent = 7283,
  kUnnamed = 7270,
};

constexpr std::array<unsigned, 3> kBodyModifierTitles = {6807, 6810, 6808};
constexpr std::array<unsigned, 3> kInterferenceTitles = {5805, 5806, 5804};
constexpr std::array<unsigned, 3> kPriorityTitles = {6807, 6811, 6812};
constexpr std::uint32_t kComponentCellFlags = CATF_IMAGELIST | CATF_RENAME;

/// A row of a component, a value cell of choices and one text cell.
CCategoryData componentRow(const std::string& label, const std::string& value,
                           const std::string& text)
{
  // The category is left empty here; addCopyRow fills it in just before the row is added.
  CCategoryData row("", label.c_str(), qorCatTextValue(value));
  row.setMaxSubItems(2);
  row.getSubItem(kCatValueCell).setFlags(CATF_LIST);
  row.addSubItem(CCatDataSubItem("", qorCatTextValue(text), 0));
  return row;
}

std::string componentLabel(int position, const std::string& name)
{
  // Even the longest int needs only 15 characters here with the closing null. Position 2 and the
  // name Brick give "(2) Brick".
  char text[32];
  std::snprintf(text, sizeof text, "(%d) ", position);
  return text + name;
}

/// The wall's style opened for read, or nothing.
KyDbOpenGuard<QorDbWallStyle> openStyle(KyDbObjectId id)
{
  return KyDbOpenGuard<QorDbWallStyle>(id, KyDbOpenMode::eForRead);
}

// Accepts a text only if all of it is one decimal number. "12" gives 12, while "12a", " 12", "+5",
// an empty text and a number too large for int set ok to false. "-3" passes, so a caller that
// wants no negatives has to test for them.
int asInteger(const std::string& text, bool& ok)
{
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [at, error] = std::from_chars(text.data(), end, value);
  ok = error == std::errc() && at == end && !text.empty();
  return value;
}

} // namespace

std::vector<CCatComboItem> qorWallComponentChoices(const QorDbWallStyle* style)
{
  std::vector<CCatComboItem> entries;
  // A null style gives an empty list. The label counts from 1 but the entry stores the position
  // from 0, so the first component reads "(1) ..." and carries 0.
  for (int i = 0; style && i < style->componentCount(); ++i)
    if (const QorWallStyleComp* component = style->componentAt(i))
      entries.emplace_back(componentLabel(i + 1, component->name()), i, 0);
  return entries;
}

std::string qorWallComponentText(const QorDbWallStyle* style, int componentId)
{
  int index = -1;
  // The range test has to come before the cast: 65536 would otherwise wrap to 0 and find the
  // component with id 0.
  if (!style || componentId < 0 || componentId > 0xFFFF ||
      style->findComponentById(static_cast<std::uint16_t>(componentId), index) != Kymo::eOk)
    return {};
  return componentLabel(index + 1, style->componentAt(index)->name());
}

std::optional<int> qorWallComponentIdAt(KyDbObjectId styleId, int position)
{
  const auto style = openStyle(styleId);
  const QorWallStyleComp* component = style ? std::as_const(*style).componentAt(position) : nullptr;
  if (!component)
    return std::nullopt;
  // The id is copied out because the guard closes the style on return, after which the component
  // pointer must not be used.
  return component->id();
}

int qorWallComponentChoice(KyDbObjectId styleId, int componentId)
{
  const auto style = openStyle(styleId);
  int index = -1;
  // A component that is not found, or a style that does not open, falls back to 0, the first
  // entry. Callers can't tell this from a real match at position 0.
  if (!style || componentId < 0 || componentId > 0xFFFF ||
      style->findComponentById(static_cast<std::uint16_t>(componentId), index) != Kymo::eOk)
    return 0;
  return index;
}

bool qorWallStyleHasComponent(KyDbObjectId styleId, int componentId)
{
  const auto style = openStyle(styleId);
  // The label serves as the test because it has at least its "(n) " prefix: a component without a
  // name still counts as present.
  return style && !qorWallComponentText(style.get(), componentId).empty();
}

// ---- the rows every list shares ----

LRESULT QorListCtrlWallRecordsBase::onNotify(const NMCATEGORY& record)
{
  LRESULT result = 0;
  switch (record.hdr.code) {
  case CATN_VALUECHANGED:
    return onValueChanged(record);
  case CATN_GETLIST:
    return onGetChoices(record);
  case CATN_GETLISTSTYLE:
    // The base turns sorting off for the name and value cells, then keepChoiceOrder lets a list do
    // the same for a further cell of its own.
    onComboStyle(record, result);
    keepChoiceOrder(record);
    return result;
  case CATN_CONTEXTMENU:
    onContextMenu(record);
    return 0;
  case CATN_KEYDOWN:
    return onKeyDown(record);
  default:
    return 0;
  }
}

void QorListCtrlWallRecordsBase::onComboStyle(const NMCATEGORY& record, LRESULT& result)
{
  result = 0;
  // data has to be tested here because unsorted writes through it.
  if (!record.item || !record.subItem || !record.data || record.item->getSubItemCount() < 2)
    return;
  if (record.subItem == &record.item->getSubItem(kCatValueCell) || record.value == kCatNameCell)
    unsorted(record);
}

// Clears CBS_SORT in the style that data points to. The handlers of CATN_GETLIST return the
// current choice as an index into the order in which they filled the list, so a sorted combo box
// would show the wrong entry.
void QorListCtrlWallRecordsBase::unsorted(const NMCATEGORY& record)
{
  *reinterpret_cast<DWORD*>(record.data) &= ~DWORD(CBS_SORT);
}

bool QorListCtrlWallRecordsBase::isCell(const NMCATEGORY& record, int n)
{
  // A cell is recognised by its address within the row, so subItem must be the row's own cell and
  // not a copy of it. The count is tested before getSubItem is called.
  return record.item && record.subItem && record.item->getSubItemCount() >= 2 &&
         record.subItem == &record.item->getSubItem(n);
}

void QorListCtrlWallRecordsBase::setColumnTitles(const std::array<unsigned, 3>& titles)
{
  // Rows go before copies, because each row holds a bare pointer to its copy. Setting titles
  // therefore empties the list, and has to come before any row is added.
  removeAllItems();
  forgetAllCopies();
  if (!listView())
    return;
  for (int column = 0; column < 3; ++column)
    listView()->setColumnText(column, qorEdifexText(titles[std::size_t(column)]));
}

const void* QorListCtrlWallRecordsBase::copyOf(const CCategoryData& row)
{
  return row.getSubItemCount() < 2 ? nullptr : qorCatPointerOf(row.getSubItem(kCopyCell));
}

bool QorListCtrlWallRecordsBase::addCopyRow(CCategoryData& row, const void* copy,
                                            std::uint32_t flags, int image, bool applyFlags)
{
  row.setCategory(qorCatFreeCategory(*this).c_str());
  // The hidden cell goes in after the visible ones, so that it lands at the index copyOf reads. It
  // holds only the address; the row does not own the copy.
  row.addSubItem(CCatDataSubItem("", qorCatPointerValue(copy), CATF_HIDDEN));
  return addItem(row, flags, image, applyFlags);
}

LRESULT QorListCtrlWallRecordsBase::componentChoices(const NMCATEGORY& record, KyDbObjectId styleId,
                                                     const int* componentId)
{
  // For the name cell data points to a vector of combo items, while the value and text cells get a
  // vector of strings. Each handler must settle which cell it has before it casts.
  auto& entries = *reinterpret_cast<std::vector<CCatComboItem>*>(record.data);
  const auto style = openStyle(styleId);
  entries = qorWallComponentChoices(style.get());
  return componentId ? qorWallComponentChoice(styleId, *componentId) : 0;
}

LRESULT QorListCtrlWallRecordsBase::chooseComponent(const NMCATEGORY& record, KyDbObjectId styleId,
                                                    int* componentId)
{
  // In a change event data is the chosen position itself, not a pointer. If the style has no
  // component there, the answer is 1 and the record keeps its old id.
  const std::optional<int> id = qorWallComponentIdAt(styleId, static_cast<int>(record.data));
  if (!id || !componentId)
    return 1;
  *componentId = *id;
  return 0;
}

CCatDisplayItem* QorListCtrlWallRecordsBase::selectedRow() const
{
  // Starting from -1 searches from the top, so the first selected row is the one found.
  return getItemPtr(getNextItem(-1, kCatNextSelected));
}

bool QorListCtrlWallRecordsBase::deleteSelectedRow()
{
  CCatDisplayItem* row = selectedRow();
  if (!row)
    return false;
  // The pointer is read while the row still exists. The copy is dropped only after removeItem
  // succeeds; if it fails, the row stays and its pointer remains valid.
  const void* copy = copyOf(*row);
  if (!removeItem(*row))
    return false;
  forgetCopy(copy);
  return true;
}

LRESULT QorListCtrlWallRecordsBase::onKeyDown(const NMCATEGORY& record)
{
  if (!record.item)
    return 1;
  // The low word holds the key, and the delete counts only while the rest of data is zero.
  if ((record.data >> 16) == 0 && (record.data & 0xFFFF) == VK_DELETE)
    deleteSelectedRow();
  return 0;
}

void QorListCtrlWallRecordsBase::onContextMenu(const NMCATEGORY& record)
{
  const bool selected = selectedRow() != nullptr;
  // Without a selected row only adding makes sense, so a list that can't add rows shows no menu at
  // all.
  if (!listView() || (!selected && !addsRows()))
    return;
  CMenu menu;
  {
    // The switch lives only in this block, so the resources are switched back before the menu is
    // tracked or a command runs.
    QorRmResourceSwitch resources(qorEdifexAppName());
    if (!menu.LoadMenu(kQorWallRecordMenu))
      return;
  }
  // Submenu 1 is for a selected row, submenu 0 for a click with none selected.
  CMenu* popup = menu.GetSubMenu(selected ? 1 : 0);
  if (!popup)
    return;
  POINT at = {0, 0};
  if (record.data)
    at = *reinterpret_cast<const POINT*>(record.data);
  // TPM_RETURNCMD makes the call return the chosen id instead of sending a command message.
  // Dismissing the menu gives 0, which matches neither branch below.
  const UINT chosen = static_cast<UINT>(popup->TrackPopupMenu(
      TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTBUTTON, at.x, at.y, listView()));
  if (chosen == kQorWallRecordDelete)
    deleteSelectedRow();
  else if (chosen == kQorWallRecordAdd)
    addRow();
}

// ---- body modifiers ----

std::string QorListCtrlBodyModifiers::operationText(int operation)
{
  // The operation number is the index: 0 additive, 1 subtractive, 2 replace, 3 additive wall.
  // Reordering this table would change what stored records are shown as.
  static constexpr unsigned kTexts[] = {kOperationAdditive, kOperationSubtractive,
                                        kOperationReplace, kOperationAdditiveWall};
  return operation >= 0 && operation < 4 ? qorEdifexText(kTexts[operation]) : std::string();
}

void QorListCtrlBodyModifiers::init(const QorDbWall* wall, const KyDbObjectId* styleId)
{
  // Without a style id the list still works, but each component reads as missing and there are
  // none to choose from.
  mStyleId = styleId ? *styleId : KyDbObjectId();
  // Has to run before loadFromWall, because setting the titles clears the rows.
  setupColumns();
  loadFromWall(wall);
}

void QorListCtrlBodyModifiers::setupColumns()
{
  setColumnTitles(kBodyModifierTitles);
}

void QorListCtrlBodyModifiers::loadFromWall(const QorDbWall* wall)
{
  if (!wall)
    return;
  // Listed also when the style does not open: applying an empty list would
  // take the wall's modifiers away.
  const auto style = openStyle(mStyleId);
  const auto& modifiers = wall->bodyModifiers();
  for (int i = 0; i < modifiers.count(); ++i)
    addModifierRow(*modifiers.at(i), style.get());
}

bool QorListCtrlBodyModifiers::addModifierRow(const QorWallBodyModifier& modifier,
                                              const QorDbWallStyle* style)
{
  std::string component = qorWallComponentText(style, modifier.componentId);
  // Only the label is replaced. The copy keeps the unknown component id, and applying writes it
  // back unchanged.
  if (component.empty())
    component = qorEdifexText(kComponentMissing);
  CCategoryData row =
      componentRow(component, operationText(modifier.operation), modifier.description);
  return addRecordRow(row, modifier, kComponentCellFlags, 0, false);
}

void QorListCtrlBodyModifiers::applyToWall(QorDbWall* wall)
{
  if (!wall)
    return;
  // Counting down keeps the remaining indices valid as entries are removed: with three modifiers
  // the calls are for 2, 1 and 0.
  for (int i = wall->bodyModifiers().count() - 1; i >= 0; --i)
    wall->removeBodyModifier(i);
  for (const QorWallBodyModifier& modifier : rowRecords())
    wall->addBodyModifier(modifier);
}

int QorListCtrlBodyModifiers::rowComponent(int index) const
{
  const QorWallBodyModifier* modifier = rowRecord(index);
  // 0 is also the answer for a row without a record.
  return modifier ? modifier->componentId : 0;
}

bool QorListCtrlBodyModifiers::componentInUse(int componentId,
                                              const QorWallBodyModifier* except) const
{
  for (int i = 0; i < getItemCount(); ++i)
    if (const QorWallBodyModifier* modifier = rowRecord(i))
      if (modifier != except && modifier->componentId == componentId)
        return true;
  return false;
}

LRESULT QorListCtrlBodyModifiers::onValueChanged(const NMCATEGORY& record)
{
  if (!record.item || !record.subItem || record.item->getSubItemCount() < 2)
    return 0;
  QorWallBodyModifier* modifier = recordOf(*record.item);
  if (!modifier)
    return 0;
  if (isCell(record, kCatValueCell)) {
    const std::string text = record.subItem->getText();
    // The cell gives back only its displayed text, which is matched against the same texts that
    // filled the choices. Anything that matches none of the three becomes 2, replace.
    modifier->operation = text == operationText(0)   ? 0
                          : text == operationText(3) ? 3
                          : text == operationText(1) ? 1
                                                     : 2;
    return 0;
  }
  if (isCell(record, kTextCell)) {
    const std::string text = record.subItem->getText();
    // A description of exactly kMaxDescription bytes is still accepted. A longer one answers 1 and
    // leaves the old text in the record.
    if (text.size() > kMaxDescription)
      return 1;
    modifier->description = text;
    return 0;
  }
  if (isCell(record, kCatNameCell))
    return chooseComponent(record, mStyleId, &modifier->componentId);
  return 0;
}

LRESULT QorListCtrlBodyModifiers::onGetChoices(const NMCATEGORY& record)
{
  if (!record.data || !record.item || !record.subItem || record.item->getSubItemCount() < 2)
    return 0;
  const QorWallBodyModifier* modifier = recordOf(*record.item);
  if (isCell(record, kCatValueCell)) {
    auto& texts = *reinterpret_cast<std::vector<std::string>*>(record.data);
    // The choices are shown in the order 3, 0, 1, 2, and the index returned below is the inverse
    // of it: operation 0 is entry 1, operation 2 is entry 3. Both have to change together. A row
    // without a record selects entry 0.
    for (const int operation : {3, 0, 1, 2})
      texts.push_back(operationText(operation));
    if (!modifier)
      return 0;
    return modifier->operation == 3   ? 0
           : modifier->operation == 0 ? 1
           : modifier->operation == 1 ? 2
                                      : 3;
  }
  if (isCell(record, kCatNameCell))
    return componentChoices(record, mStyleId, modifier ? &modifier->componentId : nullptr);
  return 0;
}

// ---- interference ----

std::string QorListCtrlInterferenceObjects::modeText(int mode)
{
  static constexpr unsigned kTexts[] = {kModeIgnore, kModeAdditive, kModeSubtractive};
  return mode >= 0 && mode < 3 ? qorEdifexText(kTexts[mode]) : std::string();
}

void QorListCtrlInterferenceObjects::init(const QorDbWall* wall)
{
  setColumnTitles(kInterferenceTitles);
  if (!wall)
    return;
  const auto& interferences = wall->interferences();
  for (int i = 0; i < interferences.count(); ++i)
    addInterferenceRow(*interferences.at(i));
}

bool QorListCtrlInterferenceObjects::addInterferenceRow(const QorWallInterference& interference)
{
  std::string name;
  std::string className;
  // If the object does not open, name and class stay blank, but the row is added all the same so
  // that applying keeps the record. An object that opens but has no description is shown with the
  // unnamed text.
  if (KyDbOpenGuard<KyDbObject> object(interference.objectId, KyDbOpenMode::eForRead); object) {
    const QorDbEntity* entity = QorDbEntity::cast(object.get());
    name = entity ? entity->description() : std::string();
    if (name.empty())
      name = qorEdifexText(kUnnamed);
    qorGetClassDisplayName(object->isA(), className);
  }
  CCategoryData row("", name.c_str(), qorCatTextValue(className));
  row.setMaxSubItems(2);
  // The mode sits in the text cell and is a list here, unlike the free text that componentRow puts
  // there.
  row.addSubItem(CCatDataSubItem("", qorCatTextValue(modeText(interference.kind)), CATF_LIST));
  return addRecordRow(row, interference, CATF_LIST, -1, true);
}

void QorListCtrlInterferenceObjects::applyToWall(QorDbWall* wall)
{
  if (!wall)
    return;
  for (int i = wall->interferences().count() - 1; i >= 0; --i)
    wall->removeInterference(i);
  for (const QorWallInterference& interference : rowRecords())
    wall->addInterference(interference);
}

LRESULT QorListCtrlInterferenceObjects::onValueChanged(const NMCATEGORY& record)
{
  if (!isCell(record, kTextCell))
    return 0;
  QorWallInterference* interference = recordOf(*record.item);
  const std::string text = record.subItem->getText();
  // A text that matches no mode leaves the record's kind as it was.
  for (const int mode : {0, 1, 2})
    if (interference && text == modeText(mode)) {
      interference->kind = mode;
      break;
    }
  return 0;
}

LRESULT QorListCtrlInterferenceObjects::onGetChoices(const NMCATEGORY& record)
{
  if (!record.data || !isCell(record, kTextCell))
    return 0;
  auto& texts = *reinterpret_cast<std::vector<std::string>*>(record.data);
  // Shown as additive, subtractive, ignore, so the index below turns mode 1 into 0, 2 into 1 and 0
  // into 2. A row without a record selects the first entry.
  for (const int mode : {1, 2, 0})
    texts.push_back(modeText(mode));
  const QorWallInterference* interference = recordOf(*record.item);
  const int mode = interference ? interference->kind : -1;
  return mode == 0 ? 2 : mode == 2 ? 1 : 0;
}

void QorListCtrlInterferenceObjects::keepChoiceOrder(const NMCATEGORY& record) const
{
  // Needed because the base covers only the name and value cells, while this list has its choices
  // in the text cell.
  if (record.data && isCell(record, kTextCell))
    unsorted(record);
}

// ---- priority overrides ----

namespace {

/// The slot kept aside for an endcap or radius override at its end.
int asideSlot(const QorWallComponentOverride& override)
{
  // Endcap start and end take slots 0 and 1, the other kind 2 and 3. A later override of the same
  // kind and end takes the place of the earlier one in its slot.
  const int kind = override.kind == QorWallComponentOverride::kEndcap ? 0 : 1;
  return kind * 2 + (override.end == kQorWallEnd ? 1 : 0);
}

} // namespace

std::string QorListCtrlPriorityOverrides::endText(int end)
{
  return qorEdifexText(end == kQorWallStart ? kEndStart : kEndEnd);
}

void QorListCtrlPriorityOverrides::init(const QorDbWall* wall)
{
  setColumnTitles(kPriorityTitles);
  // Cleared before the wall is tested, so that overrides kept from an earlier wall can't reach the
  // next one through applyToWall.
  mAside = {};
  if (!wall)
    return;
  mStyleId = wall->styleId();
  // Listed and kept aside also when the style does not open: applying an
  // empty list would take all the wall's overrides away.
  const auto style = openStyle(mStyleId);
  const auto& overrides = wall->overrides();
  for (int i = 0; i < overrides.count(); ++i) {
    const QorWallComponentOverride& held = *overrides.at(i);
    // Only priorities become rows. The other kinds can't be edited here and wait in mAside until
    // they are written back.
    if (held.kind == QorWallComponentOverride::kPriority)
      addOverrideRow(held, style.get());
    else
      mAside[std::size_t(asideSlot(held))] = held;
  }
}

bool QorListCtrlPriorityOverrides::addOverrideRow(const QorWallComponentOverride& override,
                                                  const QorDbWallStyle* style)
{
  std::string component = qorWallComponentText(style, override.componentId);
  if (component.empty())
    component = qorEdifexText(kInvalidComponent);
  CCategoryData row =
      componentRow(component, endText(override.end), std::to_string(override.priority));
  return addRecordRow(row, override, kComponentCellFlags, 0, false);
}

void QorListCtrlPriorityOverrides::addOverride(KyDbObjectId styleId)
{
  QorWallComponentOverride added;
  added.kind = QorWallComponentOverride::kPriority;
  const auto style = openStyle(styleId);
  // With a row selected the new override starts as a duplicate of it, otherwise it takes the
  // style's first component. Nothing is added when the style does not open.
  if (const CCatDisplayItem* selected = selectedRow()) {
    const QorWallComponentOverride* copy = recordOf(*selected);
    if (!copy)
      return;
    added = *copy;
  } else if (style && style->componentCount() > 0) {
    added.componentId = std::as_const(*style).componentAt(0)->id();
  }
  if (style)
    addOverrideRow(added, style.get());
}

int QorListCtrlPriorityOverrides::firstInvalidRow() const
{
  for (int i = 0; i < getItemCount(); ++i)
    if (const QorWallComponentOverride* override = rowRecord(i))
      if (!qorWallStyleHasComponent(mStyleId, override->componentId))
        return i;
  return -1;
}

void QorListCtrlPriorityOverrides::applyToWall(QorDbWall* wall)
{
  if (!wall)
    return;
  for (int i = wall->overrides().count() - 1; i >= 0; --i)
    wall->removeOverride(i);
  for (const QorWallComponentOverride& override : rowRecords())
    wall->addOverride(override);
  // The loop above took every override off the wall, so those without a row have to be added back
  // here. They now come after all the priorities, whatever their place was before.
  for (const auto& kept : mAside)
    if (kept)
      wall->addOverride(*kept);
}

LRESULT QorListCtrlPriorityOverrides::onValueChanged(const NMCATEGORY& record)
{
  if (!record.item || !record.subItem || record.item->getSubItemCount() < 2)
    return 0;
  QorWallComponentOverride* override = recordOf(*record.item);
  const std::string text = record.subItem->getText();
  if (isCell(record, kCatValueCell)) {
    // The start or end is found from the displayed text; another text changes nothing and still
    // answers 0.
    if (override && text == endText(kQorWallStart))
      override->end = kQorWallStart;
    else if (override && text == endText(kQorWallEnd))
      override->end = kQorWallEnd;
    return 0;
  }
  if (isCell(record, kTextCell)) {
    bool ok = false;
    const int priority = asInteger(text, ok);
    // Zero is a valid priority. A text that is not a whole number, or a negative one, answers 1
    // and the record keeps its old value.
    if (!ok || priority < 0 || !override)
      return 1;
    override->priority = priority;
    return 0;
  }
  if (isCell(record, kCatNameCell))
    return chooseComponent(record, mStyleId, override ? &override->componentId : nullptr);
  return 0;
}

LRESULT QorListCtrlPriorityOverrides::onGetChoices(const NMCATEGORY& record)
{
  if (!record.data || !record.item || !record.subItem || record.item->getSubItemCount() < 2)
    return 0;
  const QorWallComponentOverride* override = recordOf(*record.item);
  if (isCell(record, kCatValueCell)) {
    auto& texts = *reinterpret_cast<std::vector<std::string>*>(record.data);
    // The order fixes the index returned next: start is 0 and end is 1, with start also chosen for
    // a row without a record.
    texts = {endText(kQorWallStart), endText(kQorWallEnd)};
    return override && override->end == kQorWallEnd ? 1 : 0;
  }
  if (isCell(record, kCatNameCell))
    return componentChoices(record, mStyleId, override ? &override->componentId : nullptr);
  return 0;
}

LRESULT QorListCtrlPriorityOverrides::onKeyDown(const NMCATEGORY& record)
{
  if (!record.item)
    return 1;
  // Replaces the base handling to add the insert key, and passes over keys under the same
  // condition on the upper part of data.
  if ((record.data >> 16) != 0)
    return 0;
  if ((record.data & 0xFFFF) == VK_INSERT)
    addOverride(mStyleId);
  else if ((record.data & 0xFFFF) == VK_DELETE)
    deleteSelectedRow();
  return 0;
}
