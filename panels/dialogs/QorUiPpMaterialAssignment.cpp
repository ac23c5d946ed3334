// QorUiPpMaterialAssignment.cpp - the material list and the Materials page.
#include "QorUiPpMaterialAssignment.h"

#include <algorithm>
#include <utility>

#include "KyAfxCollections.h"
#include "KyDbDatabase.h"
#include "KyDbObject.h"
#include "KyWinGdi.h"
#include "KyWinPaint.h"
#include "QorCommonImages.h"
#include "QorDbAccessUtils.h"
#include "QorDbDictRecord.h"
#include "QorDbEntity.h"
#include "QorDbMaterialDef.h"
#include "QorOverrideMaterial.h"
#include "QorPanelsApp.h"
#include "QorRmWindows.h"
#include "QorShortcuts.h"
#include "QorStrList.h"
#include "QorTextUtils.h"
#include "QorUiCtrlToolTip.h"
#include "QorUiDlgSymbolName.h"
#include "QorUiMarkers.h"
#include "QorUiPpGeneral.h"
#include "QorUiPsFloatingViewerBased.h"
#include "QorUiPsMaterialDef.h"

namespace {

// Lists the material components of a style or an entity and edits their materials. setStyle or
// setEntity turns the object into entries, each noting whether its material is the object's own, a
// style's or an override's, and prepare turns the entries into rows. Edits go back at once through
// applyEntry, to the place the entry's source names. The list reports through notifyPage to its
// page, which then updates the Edit button and the viewer; the page hands its loaded object to the
// list in OnInitDialog.
enum MaterialText : unsigned {
  kToggleTitle = 23557,
  kComponentTitle = 23558,
  kSourceTitle = 23559,
  kMaterialTitle = 23560,
  kNoMaterialToEdit = 23561,
  kNewTip = 23562,
  kEditTip = 23563,
  kNewMaterialTitle = 23566,
  kOverrideWord = 23631,
};

// Shared icons of the rows' images, and the buttons' own icons.
constexpr int kNoneIcon = 3;
constexpr int kFromStyleIcon = 12;
constexpr int kOverriddenIcon = 11;
constexpr UINT kNewIcon = 22971;
constexpr UINT kEditIcon = 22972;

/// Both texts with `separator` between them; either alone when the other is empty.
std::string joined(const std::string& first, const char* separator, const std::string& second)
{
  // The separator appears only between two texts: "A" and "B" with " - " give "A - B", while "A"
  // and an empty text give "A".
  if (first.empty() || second.empty())
    return first.empty() ? second : first;
  return first + separator + second;
}

std::string descriptionOf(const QorGenericDbObject& holder)
{
  const std::string* text = holder.description();
  return text ? *text : std::string();
}

/// The record opened through the top transaction; null when it can't be.
template <class T = KyDbObject> T* openInTransaction(KyDbObjectId id, KyDbOpenMode mode)
{
  KyDbObject* object = nullptr;
  // The transaction owns what is opened, so callers use the pointer without closing it. A null id
  // is turned away before the open, and an object of another class than T comes back as null from
  // the cast.
  if (id.isNull() || qorOpenObjectInTransaction(object, id, mode) != Kymo::eOk)
    return nullptr;
  return T::cast(object);
}

/// A record's material components: indices, names and materials.
struct Components {
  std::vector<int> indices;
  std::vector<std::string> names;
  KyDbObjectIdArray ids;
  Kymo::ErrorStatus read(const QorGenericDbObject& holder)
  {
    return holder.getComponentIds(indices, names, ids);
  }
  // The shortest array sets the count, so an index below it is valid in all three.
  std::size_t size() const { return std::min({indices.size(), names.size(), ids.size()}); }
  /// The entry of component `i` with where it comes from still to be said.
  QorMaterialEntry entry(std::size_t i) const
  {
    QorMaterialEntry made;
    made.materialId = ids[i];
    made.componentName = names[i];
    // The position is the place in the arrays, while the component index is the holder's own
    // number for it. Writing back and matching overrides go by the latter.
    made.position = static_cast<int>(i);
    made.componentIndex = static_cast<std::int16_t>(indices[i]);
    return made;
  }
};

/// Whether the override assigns the material of the entry's component.
bool assignsComponent(const QorOverrideMaterialAssignment& assignment,
                      const QorMaterialEntry& entry)
{
  // Both sides are compared unsigned, with the same casts toggleSource uses when it stores them: a
  // component index of -1 is kept as 65535 and matches as 65535.
  return assignment.componentIndex() == static_cast<std::uint16_t>(entry.componentIndex) &&
         assignment.assignmentKind() == static_cast<std::uint32_t>(entry.representationKey);
}

} // namespace

// --- QorListCtrlMaterialsEdit ---------------------------------------------------

QorListCtrlMaterialsEdit::QorListCtrlMaterialsEdit()
{
  mEntries.reserve(8);
}

QorListCtrlMaterialsEdit::~QorListCtrlMaterialsEdit() = default;

// Null while nothing is edited; callers check for that before they use a dictionary.
KyDbDatabase* QorListCtrlMaterialsEdit::database() const
{
  const KyDbObject* object = mEdited.object();
  return object ? object->database() : nullptr;
}

// In style mode the edited object is itself the source, so its components become kFromStyle
// entries carrying its own id, and applyEntry writes to the style through that id. Calling this
// again re-reads the style and drops the former entries.
void QorListCtrlMaterialsEdit::setStyle(KyDbObject* style)
{
  mStyleMode = true;
  mEntries.clear();
  mEdited.setObject(style, true);
  Components components;
  if (style && components.read(mEdited) == Kymo::eOk) {
    const auto* record = QorDbDictRecord::cast(style);
    const std::string text =
        joined(descriptionOf(mEdited), " - ", record ? qorRecordEntryName(*record) : "");
    for (std::size_t i = 0; i < components.size(); ++i) {
      QorMaterialEntry entry = components.entry(i);
      entry.source = QorMaterialEntry::kFromStyle;
      entry.sourceRecordId = style->objectId();
      entry.sourceText = text;
      mEntries.push_back(std::move(entry));
    }
  }
  // The material column's place equals the number of plain columns before it: none here, one
  // (source) for an entity without style records, two (source and toggle) otherwise.
  mMaterialColumnIndex = 0;
  prepare();
}

// The entity's own components come first, then those of each style record it refers to, with the
// overrides already worked in. The flags set on the way decide which columns setupColumns makes,
// so prepare has to come last.
void QorListCtrlMaterialsEdit::setEntity(KyDbObject* entity)
{
  mStyleMode = false;
  mNoStyleRecords = false;
  mMaterialColumnIndex = 2;
  mEntries.clear();
  mEdited.setObject(entity, true);
  Components own;
  if (!entity || own.read(mEdited) != Kymo::eOk)
    return; // no rows at all
  mObjectSourceText = descriptionOf(mEdited);
  mOverrideSourceText = joined(mObjectSourceText, " ", qorPanelsText(kOverrideWord));
  for (std::size_t i = 0; i < own.size(); ++i) {
    QorMaterialEntry entry = own.entry(i);
    entry.representationKey = 0;
    mEntries.push_back(std::move(entry));
  }
  std::vector<int> keys;
  KyDbObjectIdArray records;
  const QorDbEntity* family = mEdited.dbEntity();
  if (family && family->getStyleReferences(keys, records) == Kymo::eOk) {
    // Without style records nothing can be overridden, so the toggle column is left out and the
    // material column moves one place left.
    if (records.empty()) {
      mNoStyleRecords = true;
      mMaterialColumnIndex = 1;
    }
    // Gathered once for all the records. The pointers are borrowed from mEdited and are used only
    // until the entries are built, while no override is added or removed.
    std::vector<QorOverrideMaterialAssignment*> overrides;
    for (int i = 0; i < mEdited.overrideCount(); ++i)
      if (auto* assignment = QorOverrideMaterialAssignment::cast(mEdited.getOverride(i)))
        overrides.push_back(assignment);
    // Keys and records are paired by position; a surplus in either is ignored.
    for (std::size_t i = 0; i < records.size() && i < keys.size(); ++i)
      addRecordEntries(records[i], keys[i], overrides);
  }
  prepare();
}

// Adds one entry per component of a style record. The key goes into each entry because a component
// index alone can occur in several records; only index and key together pick out an override.
void QorListCtrlMaterialsEdit::addRecordEntries(
    const KyDbObjectId& recordId, int key,
    const std::vector<QorOverrideMaterialAssignment*>& overrides)
{
  auto* record = openInTransaction<QorDbDictRecord>(recordId, KyDbOpenMode::eForRead);
  Components components;
  if (!record || components.read(QorGenericDbObject(record, true)) != Kymo::eOk)
    return; // a record that can't be read adds nothing
  const std::string text =
      joined(descriptionOf(QorGenericDbObject(record, true)), " - ", qorRecordEntryName(*record));
  for (std::size_t i = 0; i < components.size(); ++i) {
    QorMaterialEntry entry = components.entry(i);
    entry.sourceRecordId = recordId;
    entry.source = QorMaterialEntry::kFromStyle;
    entry.sourceText = text;
    entry.representationKey = key;
    const auto found =
        std::find_if(overrides.begin(), overrides.end(),
                     [&](const auto* assignment) { return assignsComponent(*assignment, entry); });
    if (found != overrides.end()) {
      // The override's material replaces the style's, but sourceRecordId still names the style
      // record, so toggleSource can later fetch the style's material from it.
      entry.materialId = (*found)->materialDefId();
      entry.source = QorMaterialEntry::kOverridden;
    }
    mEntries.push_back(std::move(entry));
  }
}

// Reads the edited style again after it was changed elsewhere; entity lists are left alone.
void QorListCtrlMaterialsEdit::refreshForStyle()
{
  if (mStyleMode)
    setStyle(mEdited.object());
}

// The order matters: rows look up their names in mMaterials and need the columns to exist. The
// images are made only once, and mImages keeps owning them while the list uses them.
void QorListCtrlMaterialsEdit::prepare()
{
  if (!mImages) {
    mImages = std::make_unique<CImageList>();
    mImages->Create(16, 16, ILC_COLOR32 | ILC_MASK, 3, 1);
    const QorCommonImages shared;
    mImageNone = mImages->Add(shared.getIconHandle(kNoneIcon));
    mImageFromStyle = mImages->Add(shared.getIconHandle(kFromStyleIcon));
    mImageOverridden = mImages->Add(shared.getIconHandle(kOverriddenIcon));
    setImageList(mImages.get());
  }
  refillMaterials();
  setupColumns();
  fillRows();
}

void QorListCtrlMaterialsEdit::refillMaterials()
{
  // Emptied first, so without a database or a valid dictionary no names of an earlier fill remain.
  mMaterials.removeAll();
  QorDictMaterialDef dictionary(database());
  if (database() && dictionary.isValid(true))
    dictionary.getNameIdList(mMaterials);
}

// The three sets of columns each store their layout under a section of their own, so widths saved
// for one are not applied to another.
std::string QorListCtrlMaterialsEdit::layoutSection() const
{
  if (mStyleMode)
    return "Dialogs\\QorUiPpMaterialAssignmentStyle_List";
  return mNoStyleRecords ? "Dialogs\\QorUiPpMaterialAssignmentObject_List"
                         : "Dialogs\\QorUiPpMaterialAssignmentObject2_List";
}

void QorListCtrlMaterialsEdit::saveLayout()
{
  if (m_hWnd)
    CGroupedListCtrl::saveLayout(layoutSection(), false);
}

void QorListCtrlMaterialsEdit::setupColumns()
{
  // A list keeps its mode, so its columns are made once: a refill keeps
  // them, and the editors their keys registered.
  if (!m_hWnd || mMaterialColumn)
    return;
  SendMessage(WM_SETREDRAW, FALSE);
  RECT client;
  GetClientRect(&client);
  const double w = client.right - client.left;
  HDC dc = ::GetDC(m_hWnd);
  // Gives a column its share of the list, but no less than its title's text needs: with a list 500
  // wide, a share of 0.12 is 60, and a title 75 wide makes it 75. Without a device context the
  // share alone counts.
  auto width = [dc](unsigned titleId, double share) {
    const std::string title = qorPanelsText(titleId);
    SIZE size = {0, 0};
    if (dc)
      GetTextExtentPoint32(dc, title.c_str(), static_cast<int>(title.size()), &size);
    return std::max(static_cast<int>(share), static_cast<int>(size.cx));
  };
  setName(qorPanelsText(kComponentTitle).c_str());
  const bool toggles = !mStyleMode && !mNoStyleRecords;
  // The shares of each set add up to the whole width: 0.5 + 0.5 for a style, 0.2 + 0.36 + 0.12 +
  // 0.32 with the toggle, 0.33 + 0.34 + 0.33 without it.
  const double titleShare = mStyleMode ? 0.5 : toggles ? 0.2 : 0.33;
  setTitleWidth(width(kComponentTitle, titleShare * w));
  if (!mStyleMode)
    mSourceColumn =
        addPlainColumn(qorPanelsText(kSourceTitle),
                       width(kSourceTitle, (toggles ? 0.36 : 0.34) * w), 0, nullptr, VT_BSTR);
  if (toggles)
    mToggleColumn = addPlainColumn(qorPanelsText(kToggleTitle), width(kToggleTitle, 0.12 * w), 1,
                                   nullptr, VT_BSTR);
  const double materialShare = mStyleMode ? 0.5 : toggles ? 0.32 : 0.33;
  mMaterialColumn =
      addChoiceColumn(qorPanelsText(kMaterialTitle), width(kMaterialTitle, materialShare * w),
                      mMaterialColumnIndex, nullptr);
  if (dc)
    ::ReleaseDC(m_hWnd, dc);
  // Comes after the columns are added, since a stored layout can only apply to columns that exist.
  loadLayout(layoutSection(), false);
  SendMessage(WM_SETREDRAW, TRUE);
}

std::string QorListCtrlMaterialsEdit::materialName(KyDbObjectId id) const
{
  // From the dictionary's names, not by opening the material: one left open
  // in the sheet's transaction could no longer be edited in the dictionary.
  QorRmCString name;
  // An id missing from the names, a null one among them, is shown with the "none" text.
  return mMaterials.getNameById(id, name) ? std::string(name.c_str()) : qorUiNoneText();
}

void QorListCtrlMaterialsEdit::showMaterial(int row, const QorMaterialEntry& entry)
{
  setItemText(mMaterialColumn, row, materialName(entry.materialId).c_str());
  if (!mStyleMode) {
    // A material still coming from a style is marked as such and loses the mark once it is
    // overridden, so toggling a row needs no refill.
    const bool fromStyle = entry.source == QorMaterialEntry::kFromStyle;
    setItemFlags(mMaterialColumn, row, fromStyle ? 0 : kStyleMaterialState,
                 fromStyle ? kStyleMaterialState : 0);
  }
}

void QorListCtrlMaterialsEdit::showSource(int row, const QorMaterialEntry& entry)
{
  if (mStyleMode)
    return;
  // Own and overridden entries share a text for the whole object; a style entry carries the text
  // of its own record.
  const std::string& text = entry.source == QorMaterialEntry::kOwn          ? mObjectSourceText
                            : entry.source == QorMaterialEntry::kOverridden ? mOverrideSourceText
                                                                            : entry.sourceText;
  setItemText(mSourceColumn, row, text.c_str());
  setItemFlags(mSourceColumn, row, 0, kSourceCellState);
  if (!mToggleColumn)
    return;
  CLgcData cell;
  // The cell is read, changed and written back, so that whatever else it holds survives the new
  // flag and image.
  getItemValue(mToggleColumn, row, cell);
  cell.flags |= kToggleCellState;
  cell.image = entry.source == QorMaterialEntry::kOverridden  ? mImageOverridden
               : entry.source == QorMaterialEntry::kFromStyle ? mImageFromStyle
                                                              : mImageNone;
  setItemValue(mToggleColumn, row, cell);
}

void QorListCtrlMaterialsEdit::fillRows()
{
  if (!m_hWnd || !mMaterialColumn)
    return;
  SendMessage(WM_SETREDRAW, FALSE);
  deleteAllRows();
  for (std::size_t i = 0; i < mEntries.size(); ++i) {
    // The row carries the index of its entry rather than relying on its position; entryOfRow reads
    // it back.
    const int row = insertRow(mEntries[i].componentName, static_cast<LPARAM>(i), -1);
    showSource(row, mEntries[i]);
    showMaterial(row, mEntries[i]);
  }
  if (getRowCount() > 0) {
    setHeaderColumn(mMaterialColumn);
    setCurSel(0);
  }
  SendMessage(WM_SETREDRAW, TRUE);
  redraw();
}

// Null for a row outside the list. A negative item turns into a huge unsigned index and fails the
// size check. The pointer leads into mEntries, so it holds only until the entries are rebuilt.
QorMaterialEntry* QorListCtrlMaterialsEdit::entryOfRow(int row)
{
  const auto index = static_cast<std::size_t>(getRowItem(row));
  return row >= 0 && row < getRowCount() && index < mEntries.size() ? &mEntries[index] : nullptr;
}

const QorMaterialEntry* QorListCtrlMaterialsEdit::entryOfRow(int row) const
{
  return const_cast<QorListCtrlMaterialsEdit*>(this)->entryOfRow(row);
}

// Decides whether one material can be edited for the whole selection. No rows give false and a
// single row true. Rows without a material share the null id and count as equal, which is why
// editMaterialDefinition checks for null itself.
bool QorListCtrlMaterialsEdit::selectionSharesMaterial() const
{
  const std::vector<int> rows = getSelectedRows();
  if (rows.empty())
    return false;
  const QorMaterialEntry* first = entryOfRow(rows.front());
  return first && std::all_of(rows.begin(), rows.end(), [&](int row) {
           const QorMaterialEntry* entry = entryOfRow(row);
           return entry && entry->materialId == first->materialId;
         });
}

// Returns the position among the object's overrides of all kinds, or -1. It is looked up anew each
// time, because deleting an override can shift the ones after it.
int QorListCtrlMaterialsEdit::findOverride(const QorMaterialEntry& entry) const
{
  for (int i = 0; i < mEdited.overrideCount(); ++i) {
    const auto* assignment = QorOverrideMaterialAssignment::cast(mEdited.getOverride(i));
    if (assignment && assignsComponent(*assignment, entry))
      return i;
  }
  return -1;
}

// Reads what the style record assigns now, matching by index and name. When the record can't be
// read or no longer has the component, the entry's present material is returned, so the row keeps
// a value.
KyDbObjectId QorListCtrlMaterialsEdit::styleMaterial(const QorMaterialEntry& entry) const
{
  auto* record = openInTransaction<QorDbDictRecord>(entry.sourceRecordId, KyDbOpenMode::eForRead);
  Components components;
  if (!record || components.read(QorGenericDbObject(record, true)) != Kymo::eOk)
    return entry.materialId;
  for (std::size_t i = 0; i < components.size(); ++i)
    if (components.indices[i] == entry.componentIndex && components.names[i] == entry.componentName)
      return components.ids[i];
  return entry.materialId;
}

// Writes the entry's material where its source says: into the edited object, into the style record
// itself, or into the matching override. The caller has already stored the new id in the entry.
void QorListCtrlMaterialsEdit::applyEntry(const QorMaterialEntry& entry)
{
  const std::vector<int> index{entry.componentIndex};
  const KyDbObjectIdArray material{entry.materialId};
  switch (entry.source) {
  case QorMaterialEntry::kOwn:
    qorTraceErrorStatus(mEdited.setComponentIds(index, material));
    return;
  case QorMaterialEntry::kFromStyle:
    if (KyDbObject* record = openInTransaction(entry.sourceRecordId, KyDbOpenMode::eForWrite))
      qorTraceErrorStatus(QorGenericDbObject(record, true).setComponentIds(index, material));
    return;
  default:
    // An entry marked overridden whose override is not found writes nothing.
    if (const int at = findOverride(entry); at >= 0)
      if (auto* assignment = QorOverrideMaterialAssignment::cast(mEdited.getOverride(at)))
        qorTraceErrorStatus(assignment->setMaterialDefId(entry.materialId));
    return;
  }
}

// Switches a component between its style's material and an override of the object. Components of
// the object itself have no style to go back to and are left out.
void QorListCtrlMaterialsEdit::toggleSource(int row)
{
  QorMaterialEntry* entry = entryOfRow(row);
  if (!entry || entry->source == QorMaterialEntry::kOwn)
    return;
  if (entry->source == QorMaterialEntry::kFromStyle) {
    auto assignment = std::make_unique<QorOverrideMaterialAssignment>();
    // The override starts with the style's material, so the switch alone changes nothing visible
    // about the component until another material is chosen.
    assignment->setMaterialDefId(entry->materialId);
    assignment->setComponentIndex(static_cast<std::uint16_t>(entry->componentIndex));
    assignment->setAssignmentKind(static_cast<std::uint32_t>(entry->representationKey));
    // The entry changes only after the override was accepted; on failure row and object still
    // agree.
    if (mEdited.addOverride(std::move(assignment)) != Kymo::eOk)
      return;
    entry->source = QorMaterialEntry::kOverridden;
  } else {
    const int at = findOverride(*entry);
    // The style's material has to be fetched anew, since the entry's id was replaced by the
    // override's.
    entry->materialId = styleMaterial(*entry);
    if (at >= 0)
      qorTraceErrorStatus(mEdited.deleteOverride(at));
    entry->source = QorMaterialEntry::kFromStyle;
  }
  showMaterial(row, *entry);
  showSource(row, *entry);
  redraw();
  notifyPage();
}

// Runs after the base class has taken the new cell text. The text is turned back into an id by
// name, and an unchanged material is not written, so no style record is opened for writing without
// need.
void QorListCtrlMaterialsEdit::afterMaterialEdit(int row)
{
  QorMaterialEntry* entry = entryOfRow(row);
  if (!entry)
    return;
  std::string name;
  getItemText(mMaterialColumn, row, name);
  KyDbObjectId id;
  if (!mMaterials.getIdByName(name.c_str(), id)) {
    showMaterial(row, *entry); // not a material of the drawing: the old one stays
    return;
  }
  if (entry->materialId != id) {
    entry->materialId = id;
    applyEntry(*entry);
  }
  notifyPage();
}

// The names are read again first, because the material may have just been created and the list
// would not know it. On an entity, rows that follow a style are skipped: changing them would
// change the style instead of the object.
void QorListCtrlMaterialsEdit::setMaterialForSelection(const std::string& name, KyDbObjectId id)
{
  refillMaterials();
  for (int row : getSelectedRows()) {
    QorMaterialEntry* entry = entryOfRow(row);
    if (!entry || (!mStyleMode && entry->source == QorMaterialEntry::kFromStyle) ||
        entry->materialId == id)
      continue;
    entry->materialId = id;
    applyEntry(*entry);
    // An editable row is never greyed: its text alone changes.
    setItemText(mMaterialColumn, row, name.c_str());
  }
  redraw();
}

int QorListCtrlMaterialsEdit::dropDownChoices(int row, CStringArray& choices)
{
  int current = -1;
  const QorMaterialEntry* entry = entryOfRow(row);
  QorStrObjIdListIterator it(mMaterials);
  for (; !it.done(); it.next()) {
    QorRmCString name;
    KyDbObjectId id;
    it.getCurrent(name, id);
    // The size before the name is added is the index the name will get.
    if (entry && id == entry->materialId && !id.isNull())
      current = static_cast<int>(choices.GetSize());
    choices.Add(name.c_str());
  }
  // Without a match the last name is the current one: three names give 2, and an empty list gives
  // -1.
  return current >= 0 ? current : static_cast<int>(choices.GetSize()) - 1;
}

void QorListCtrlMaterialsEdit::notifyPage()
{
  if (mOwnerPage)
    mOwnerPage->selectionChanged();
}

void QorListCtrlMaterialsEdit::editMaterialDefinition()
{
  const std::vector<int> rows = getSelectedRows();
  const QorMaterialEntry* entry = rows.empty() ? nullptr : entryOfRow(rows.front());
  if (!entry || entry->materialId.isNull()) {
    qorShowWarning(qorPanelsText(kNoMaterialToEdit).c_str());
    return;
  }
  QorDictMaterialDef dictionary(database());
  if (!database() || !dictionary.isValid(true))
    return;
  // Copied out, so that after the modal dialog the material is still known without going through
  // the entry.
  const KyDbObjectId material = entry->materialId;
  if (mOwnerPage)
    mOwnerPage->hideViewer(true);
  QorUiDlgMaterialDefDict editor(mOwnerPage ? static_cast<CWnd*>(mOwnerPage) : this, &dictionary);
  editor.setSelectedRecordId(material);
  QorRmCString name;
  bool found = false;
  if (editor.DoModal() == IDOK) {
    if (mOwnerPage)
      mOwnerPage->refreshViewer(false);
    refillMaterials();
    // The dictionary editor may have renamed or removed the material. If its name is gone, found
    // stays false and the rows keep their old text.
    found = mMaterials.getNameById(material, name);
  }
  // Runs after Cancel as well, so the viewer hidden above always comes back.
  if (mOwnerPage) {
    mOwnerPage->hideViewer(false);
    mOwnerPage->UpdateData(FALSE);
  }
  // A rename leaves the ids as they were, so showing the selected rows again is enough.
  if (found)
    for (int row : getSelectedRows())
      if (const QorMaterialEntry* shown = entryOfRow(row))
        showMaterial(row, *shown);
  redraw();
  notifyPage();
}

// Asks for a name, starting from an unused one, creates the material and gives it to the selected
// rows. Nothing is created before the dialog ends with OK.
void QorListCtrlMaterialsEdit::newMaterial()
{
  KyDbDatabase* db = database();
  std::string proposed;
  if (!db || !qorUniqueMaterialDefName(db, proposed))
    return;
  QorDictMaterialDef dictionary(db);
  if (!dictionary.isValid(false))
    return;
  std::vector<std::string> names;
  dictionary.getNames(names);
  // The dialog gets only a pointer to these names, so they have to live until DoModal returns.
  QorStrListUnsorted inUse;
  for (const std::string& name : names)
    inUse.add(name.c_str());
  QorUiDlgSymbolName dialog(qorPanelsApp(), mOwnerPage ? static_cast<CWnd*>(mOwnerPage) : this);
  dialog.setCaption(qorPanelsText(kNewMaterialTitle));
  dialog.setNamesInUse(&inUse);
  dialog.setSymbolName(proposed);
  if (dialog.DoModal() != IDOK)
    return;
  const std::string name = dialog.nameBox.name();
  KyDbObjectId id;
  if (!qorCreateMaterialDef(db, name.c_str(), id))
    return;
  setMaterialForSelection(name, id);
  notifyPage();
}

// Handles the notifications the list itself sent and leaves others to the base class. Those
// answered in the switch do not reach the base; the rest go there first and are followed up
// afterwards.
BOOL QorListCtrlMaterialsEdit::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam,
                                             LRESULT* result)
{
  auto* record = reinterpret_cast<GLNMHDR*>(lParam);
  if (message != WM_NOTIFY || !record || record->hdr.hwndFrom != m_hWnd)
    return QorUiGroupedListCtrl::OnChildNotify(message, wParam, lParam, result);
  // The caller may pass no place for the result, so it is checked before each answer.
  auto answer = [result](LRESULT value) {
    if (result)
      *result = value;
    return TRUE;
  };
  switch (record->hdr.code) {
  case GLN_CURROW:
    notifyPage();
    return answer(0);
  case GLN_DBLCLICK:
    // Column 0 is the component title; a double click there edits the material, if the selection
    // shares one.
    if (!record->column && record->row >= 0 && selectionSharesMaterial())
      editMaterialDefinition();
    return answer(0);
  case GLN_LBUTTONUP:
    // The first test is needed because the toggle column's number is 0 when there is none, and a
    // click on the title column would then match it.
    if (mToggleColumn && record->column == mToggleColumn && record->row >= 0) {
      toggleSource(record->row);
      return answer(1);
    }
    return answer(0);
  case GLN_GETCHOICES:
    if (record->column != mMaterialColumn)
      break;
    return answer(dropDownChoices(record->row, *reinterpret_cast<CStringArray*>(record->extra)));
  default:
    break;
  }
  const BOOL handled = QorUiGroupedListCtrl::OnChildNotify(message, wParam, lParam, result);
  // Checked only after the base class has handled the change, as afterMaterialEdit reads the new
  // text from the cell.
  if (record->hdr.code == GLN_VALUECHANGED && record->column == mMaterialColumn)
    afterMaterialEdit(record->row);
  return handled;
}

// --- QorUiPpMaterialAssignment --------------------------------------------------

IMPLEMENT_DYNAMIC(QorUiPpMaterialAssignment, QorUiPpFloatingViewerBased)

QorUiPpMaterialAssignment::QorUiPpMaterialAssignment()
    : QorUiPpFloatingViewerBased(qorPanelsApp(), kTemplate, 0),
      mList(std::make_unique<QorListCtrlMaterialsEdit>())
{
}

QorUiPpMaterialAssignment::~QorUiPpMaterialAssignment() = default;

// A later object replaces an earlier one, and the list is filled from it in OnInitDialog, so
// loading has to come first.
void QorUiPpMaterialAssignment::loadFromObject(KyDbObject* object)
{
  mEdited.setObject(object, true);
}

void QorUiPpMaterialAssignment::persistSettings(bool load, int reason)
{
  QorUiPpFloatingViewerBased::persistSettings(load, reason);
  // The column layout is written on saving only, and not for reason 2; loading it is left to
  // setupColumns.
  if (!load && reason != 2)
    mList->saveLayout();
}

// The list calls this after a change of row, source or material, so that the Edit button and the
// viewer follow the selection.
void QorUiPpMaterialAssignment::selectionChanged()
{
  if (CWnd* edit = GetDlgItem(kEditButton))
    edit->EnableWindow(mList->selectionSharesMaterial());
  refreshViewer(true);
}

BOOL QorUiPpMaterialAssignment::OnInitDialog()
{
  QorUiPpFloatingViewerBased::OnInitDialog();
  // Stays in scope to the end of the method, so the icons below are loaded while it is in effect.
  QorRmResourceSwitch resources(getApplication() ? getApplication()->appName() : std::string());
  mNewButton.SubclassDlgItem(kNewButton, this);
  mEditButton.SubclassDlgItem(kEditButton, this);
  mNewButton.setIconFromResource(AfxGetResourceHandle(), kNewIcon);
  mEditButton.setIconFromResource(AfxGetResourceHandle(), kEditIcon);
  if (mList->createOverControl(WS_CHILD | WS_VISIBLE | QorListCtrlMaterialsEdit::kListStyles, this,
                               kList))
    mList->SetFont(GetFont());
  KyDbObject* object = mEdited.object();
  // The owner is set before the list is filled, so that notifications sent during the filling
  // already find the page.
  mList->setOwnerPage(this);
  // The class of the object picks the mode. A null object goes to setEntity, which then shows no
  // rows.
  if (QorDbDictRecord::cast(object))
    mList->setStyle(object);
  else
    mList->setEntity(object);
  if (QorUiCtrlToolTip* tips = getToolTip(); tips && tips->GetSafeHwnd()) {
    tips->addTool(&mNewButton, qorPanelsText(kNewTip).c_str());
    tips->addTool(&mEditButton, qorPanelsText(kEditTip).c_str());
  }
  if (window()) {
    addDynamicControl(mList.get(), 0, 100, 0, 100);
    addDynamicControl(&mNewButton, 100, 100, 0, 0);
    addDynamicControl(&mEditButton, 100, 100, 0, 0);
  }
  // Sets the Edit button and the viewer for the first time, once the rows exist.
  selectionChanged();
  return TRUE;
}

BOOL QorUiPpMaterialAssignment::OnSetActive()
{
  auto* styleSheet = dynamic_cast<QorUiPsStyleBased*>(getOwnerSheet());
  if (styleSheet && mList->isStyleMode() && mList->GetSafeHwnd()) {
    // The sheet's pending values go into the style first; only then does the list read the style
    // again, or it would show the state before them.
    styleSheet->applyToStyle();
    mList->refreshForStyle();
  }
  return QorUiPpFloatingViewerBased::OnSetActive();
}

LRESULT QorUiPpMaterialAssignment::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
  // Only clicks on the two buttons are consumed; everything else goes on to the base page.
  if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
    if (LOWORD(wParam) == kNewButton) {
      mList->newMaterial();
      return 0;
    }
    if (LOWORD(wParam) == kEditButton) {
      mList->editMaterialDefinition();
      return 0;
    }
  }
  return QorUiPpFloatingViewerBased::WindowProc(message, wParam, lParam);
}
