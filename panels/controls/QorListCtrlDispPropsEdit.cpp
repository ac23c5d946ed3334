// QorListCtrlDispPropsEdit.cpp - the override list.
#include "QorListCtrlDispPropsEdit.h"

#include <algorithm>

#include "KyDbDatabase.h"
#include "KyDbDictionary.h"
#include "KyWinImage.h"
#include "QorCommonImages.h"
#include "QorCoreServices.h"
#include "QorDbAccessUtils.h"
#include "QorDbDictRecord.h"
#include "QorDbDispProps.h"
#include "QorDbDispRep.h"
#include "QorDictionaryUtils.h"
#include "QorDispRepMgr.h"
#include "QorDisplayCache.h"
#include "QorEdUtils.h"
#include "QorOverride.h"
#include "QorPanelsApp.h"
#include "QorShortcuts.h"
#include "QorTextUtils.h"
#include "QorUiPp.h"
#include "QorUiPpGeneral.h"
#include "QorUiPsFloatingViewerBased.h"
#include "QorVerbixServices.h"

namespace {

enum : unsigned {
  kOvlSourceColumnTitle = 23389,
  kOvlListName = 23390,
  kOvlStyleSwitchTitle = 23391,
  kOvlAskDropDefault = 23522,
  kOvlInEffectUnreadable = 23525,
  kOvlNoRepresentations = 23527,
  kOvlDrawingDefaultLabel = 23531,
  kOvlObjectSwitchTitle = 23557,
  kOvlOverrideWord = 23631,
};
constexpr int kOverrideIconFallback = 3;
constexpr int kOverrideIconOff = 12;
constexpr int kOverrideIconOn = 11;
constexpr const char* kOverrideListDefaults = "QOR_DISPLAY_PROPS_DEFAULTS";

/// The index of the source's display-properties override for the representation; -1 for none.
int dispPropsOverrideIndex(const QorGenericDbObject& source, KyDbObjectId repId)
{
  // Overrides of other kinds fail the cast and are passed over. The index is a position, so it is
  // looked up afresh before each use rather than kept.
  for (int i = 0; i < source.overrideCount(); ++i)
    if (const auto* found = QorOverrideDispProps::cast(source.getOverride(i));
        found && found->dispRepId() == repId)
      return i;
  return -1;
}

std::unique_ptr<QorOverrideDispProps> cloneDispPropsOverride(const QorOverrideDispProps& original)
{
  std::unique_ptr<KyRxObject> copy(original.clone());
  if (!QorOverrideDispProps::cast(copy.get()))
    return nullptr;
  return std::unique_ptr<QorOverrideDispProps>(static_cast<QorOverrideDispProps*>(copy.release()));
}

/// The source's override for the copy's representation takes the copy's
/// values, or a clone of the copy is added to the source.
void giveDispPropsOverride(const QorGenericDbObject& source, const QorOverrideDispProps& copy)
{
  if (const int index = dispPropsOverrideIndex(source, copy.dispRepId()); index >= 0) {
    source.getOverride(index)->copyFrom(&copy);
    return;
  }
  // The source gets a clone of its own because the entry keeps its copy for apply. A failed clone
  // is reported as eCopyFailed.
  std::unique_ptr<QorOverrideDispProps> clone = cloneDispPropsOverride(copy);
  const Kymo::ErrorStatus es = clone ? source.addOverride(std::move(clone)) : Kymo::eCopyFailed;
  qorReportErrorStatus(es, QorOverrideDispProps::desc());
}

/// Display properties made live again or dropped; nothing for a null id.
void markOverrideDispProps(KyDbObjectId id, bool live)
{
  if (id.isNull())
    return;
  KyDbObject* props = nullptr;
  if (auto es = qorOpenObjectInTransaction(props, id, KyDbOpenMode::eForWrite, true);
      es != Kymo::eOk) {
    qorReportErrorStatus(es, QorDbDispProps::desc());
    return;
  }
  // isErased equal to live means the object is in the wrong state: erased but wanted gives
  // erase(false), present but unwanted gives erase(true). In the other two cases nothing is
  // written.
  if (props->isErased() == live)
    qorReportErrorStatus(props->erase(!live), QorDbDispProps::desc());
}

// Joins the listed name, the override word and, for a source that is a dictionary record, " - "
// with the record's name. labelledIndex recognises an entry by this text and renameStyleEntries
// cuts it at " - ", so both depend on its form.
std::string overrideEntryLabel(const std::string& listedName, const KyDbObject& source)
{
  std::string label = listedName + " " + qorPanelsText(kOvlOverrideWord);
  if (const auto* record = QorDbDictRecord::cast(&source))
    label += " - " + qorRecordEntryName(*record);
  return label;
}

} // namespace

QorUiDispPropsTmpInfo::~QorUiDispPropsTmpInfo() = default;

KyDbObjectId QorUiDispPropsTmpInfo::dispPropsId() const
{
  // The drawing default's id is read from the representation each time, so it follows
  // setDispPropsId. An override's id comes from the entry's copy and is null until there is one.
  if (drawingDefault)
    return rep ? rep->dispPropsId() : KyDbObjectId();
  return overrideCopy ? overrideCopy->dispPropsId() : KyDbObjectId();
}

QorListCtrlDispPropsEdit::QorListCtrlDispPropsEdit(const KyRxClass* objectClass,
                                                   const QorRxClassToObjectIdArray* representations)
    : mClass(objectClass)
{
  KyDbObjectIdArray* ids = nullptr;
  if (mClass && representations && representations->find(mClass, ids))
    mRepIds = *ids;
  // Without services or a manager mActiveIds stays empty; then no row is bold and buildRows
  // selects the first.
  const QorCoreServices* services = QorCoreServices::existingInstance();
  if (QorDispRepMgr* manager = services ? services->dispRepMgr(qorWorkingDatabase()) : nullptr)
    manager->getActiveDispReps(mClass, nullptr, mActiveIds);
}

QorListCtrlDispPropsEdit::~QorListCtrlDispPropsEdit() = default;

bool QorListCtrlDispPropsEdit::hasClassData() const
{
  if (mClass && !mRepIds.empty())
    return true;
  qorShowError(qorPanelsText(kOvlNoRepresentations).c_str());
  return false;
}

// mStyleEdit is worked out here, so mOwnerPage has to be set first; buildColumns, editableHere and
// renameStyleEntries rely on the result. A null object keeps the earlier one.
void QorListCtrlDispPropsEdit::setObject(KyDbObject* object)
{
  if (!object)
    return;
  mObject = object;
  // Styles are edited in style sheets, objects in object sheets.
  mStyleEdit =
      mOwnerPage && dynamic_cast<QorUiPsStyleBased*>(mOwnerPage->getOwnerSheet()) != nullptr;
}

QorListCtrlDispPropsEdit::RepEntries* QorListCtrlDispPropsEdit::entriesOf(const QorDbDispRep* rep)
{
  const auto found = std::find_if(mEntries.begin(), mEntries.end(),
                                  [&](const RepEntries& bucket) { return bucket.rep == rep; });
  return found == mEntries.end() ? nullptr : &*found;
}

const QorListCtrlDispPropsEdit::RepEntries*
QorListCtrlDispPropsEdit::entriesOf(const QorDbDispRep* rep) const
{
  return const_cast<QorListCtrlDispPropsEdit*>(this)->entriesOf(rep);
}

// The pointers are borrowed from mEntries and hold until loadEntries clears it. The order is that
// of the bucket, so an index from labelledIndex fits this list too.
std::vector<QorUiDispPropsTmpInfo*> QorListCtrlDispPropsEdit::entriesOfRow(int row) const
{
  std::vector<QorUiDispPropsTmpInfo*> out;
  if (const RepEntries* bucket = entriesOf(reinterpret_cast<const QorDbDispRep*>(getRowItem(row))))
    for (const auto& entry : bucket->entries)
      out.push_back(entry.get());
  return out;
}

// Needs the object from setObject and has to run before buildRows, which reads the buckets.
// Representations are opened for write because fileDrawingDefault and apply change them later; one
// that doesn't open is traced and gets no row.
void QorListCtrlDispPropsEdit::loadEntries()
{
  mEntries.clear();
  for (const KyDbObjectId& id : mRepIds) {
    QorDbDispRep* rep = nullptr;
    if (auto es = QorDbDispRep::openInTransaction(rep, id, KyDbOpenMode::eForWrite);
        es != Kymo::eOk) {
      qorTraceErrorStatus(es);
      continue;
    }
    RepEntries& bucket = mEntries.emplace_back();
    bucket.rep = rep;
    // Without a display properties class the bucket stays empty, so the representation still gets
    // a row, but no label and no switch.
    if (!rep->dispPropsClass())
      continue;
    // The order counts: the first entry that is on is the one shown as in effect, so the drawing
    // default goes last, as the level that applies when no source has an override.
    loadSources(bucket);
    loadDrawingDefault(bucket);
  }
}

void QorListCtrlDispPropsEdit::loadSources(RepEntries& bucket)
{
  KyDbObjectIdArray ids;
  std::vector<std::string> names;
  bucket.rep->collectObject(mObject, ids, names);
  for (std::size_t i = 0; i < ids.size(); ++i) {
    KyDbObject* source = nullptr;
    if (qorOpenObjectInTransaction(source, ids[i], KyDbOpenMode::eForWrite) != Kymo::eOk)
      continue;
    auto entry = std::make_unique<QorUiDispPropsTmpInfo>();
    entry->rep = bucket.rep;
    entry->source.setObject(source, false);
    entry->label = overrideEntryLabel(names[i], *source);
    if (const int index = dispPropsOverrideIndex(entry->source, bucket.rep->objectId());
        index >= 0) {
      entry->overrideOn = true;
      // The entry holds a clone, and that clone is what dispPropsId reads and apply writes back to
      // the source.
      entry->overrideCopy =
          cloneDispPropsOverride(*QorOverrideDispProps::cast(entry->source.getOverride(index)));
    }
    bucket.entries.push_back(std::move(entry));
  }
}

void QorListCtrlDispPropsEdit::loadDrawingDefault(RepEntries& bucket)
{
  auto entry = std::make_unique<QorUiDispPropsTmpInfo>();
  entry->rep = bucket.rep;
  entry->label = qorPanelsText(kOvlDrawingDefaultLabel);
  entry->drawingDefault = true;
  entry->overrideOn = !bucket.rep->dispPropsId().isNull();
  // A representation without a drawing default is given one at once, so loading alone can add to
  // the drawing. If that fails the entry stays off.
  if (!entry->overrideOn)
    entry->overrideOn = fileDrawingDefault(*bucket.rep, newDispProps(*bucket.rep));
  bucket.entries.push_back(std::move(entry));
}

std::unique_ptr<QorDbDispProps> QorListCtrlDispPropsEdit::newDispProps(QorDbDispRep& rep) const
{
  std::unique_ptr<QorDbDispProps> props = rep.createDefaultDispProps();
  if (!props)
    return nullptr;
  KyDbDatabase* drawing = rep.database();
  props->setObjectDefaults(drawing);
  props->setDatabaseDefaults(drawing);
  props->initialiseForRep(&rep);
  return props;
}

bool QorListCtrlDispPropsEdit::fileDrawingDefault(QorDbDispRep& rep,
                                                  std::unique_ptr<QorDbDispProps> props) const
{
  if (!props)
    return false;
  KyDbDictionary* dictionary =
      qorOpenOrCreateNamedDictionary(kOverrideListDefaults, true, rep.database());
  if (!dictionary) {
    qorReportErrorStatus(Kymo::eInvalidInput, KyDbDictionary::desc());
    return false;
  }
  KyDbObjectId id;
  const Kymo::ErrorStatus es = dictionary->setAt("*A", std::move(props), id);
  dictionary->close();
  if (es != Kymo::eOk) {
    qorReportErrorStatus(es, QorDbDispProps::desc());
    return false;
  }
  rep.setDispPropsId(id);
  QorGenericDbObject(&rep, false).updateRelationGraph();
  return true;
}

void QorListCtrlDispPropsEdit::initialize()
{
  // Images come first because rows store image indexes, and columns come before the rows that fill
  // them. The title width set last replaces the one from buildColumns: 30 percent, so 120 of 400.
  buildImages();
  buildColumns();
  buildRows();
  RECT client;
  GetClientRect(&client);
  setTitleWidth((client.right - client.left) * 30 / 100);
  redraw();
}

void QorListCtrlDispPropsEdit::buildImages()
{
  if (mImages)
    return;
  mImages = std::make_unique<CImageList>();
  mImages->Create(16, 16, ILC_COLOR32 | ILC_MASK, 5, 1);
  const QorCommonImages shared;
  mFallbackImage = mImages->Add(shared.getIconHandle(kOverrideIconFallback));
  mOffImage = mImages->Add(shared.getIconHandle(kOverrideIconOff));
  mOnImage = mImages->Add(shared.getIconHandle(kOverrideIconOn));
  const QorDbDispRep probe;
  auto repImage = [&](int kind) {
    const std::unique_ptr<QorIcon> icon = probe.getIcon(kind);
    HICON handle =
        icon ? kyGdiIconFromPixels(icon->width, icon->height, icon->rgba.data()) : nullptr;
    if (!handle)
      return mFallbackImage;
    const int index = mImages->Add(handle);
    // The image list keeps its own copy of the icon, so the handle made here is destroyed. A
    // missing icon or a failed Add gives the fallback image instead.
    DestroyIcon(handle);
    return index < 0 ? mFallbackImage : index;
  };
  mRepImage = repImage(0);
  mNamedRepImage = repImage(2);
  setImageList(mImages.get());
}

void QorListCtrlDispPropsEdit::buildColumns()
{
  resetContent();
  RECT client;
  GetClientRect(&client);
  const int width = client.right - client.left;
  const std::string name = qorPanelsText(kOvlListName);
  setName(name.c_str());
  // The columns ask for 25, 45 and 15 percent, but each is at least as wide as its title: 400 wide
  // gives 100, 180 and 60 when the titles fit.
  setTitleWidth(std::max(width * 25 / 100, textWidth(name)));
  const std::string sourceTitle = qorPanelsText(kOvlSourceColumnTitle);
  addTextColumn(sourceTitle, std::max(width * 45 / 100, textWidth(sourceTitle)), kLabelKey,
                nullptr);
  const std::string switchTitle =
      qorPanelsText(mStyleEdit ? kOvlStyleSwitchTitle : kOvlObjectSwitchTitle);
  CListGroup* switches =
      addPlainColumn(switchTitle, std::max(width * 15 / 100, textWidth(switchTitle)), kSwitchKey,
                     nullptr, VT_BSTR);
  setColumnFlags(switches, CListGroup::kAlignMask, DT_CENTER);
  loadLayout(kQorDispPropsOverrideListSection, false);
  redraw();
}

void QorListCtrlDispPropsEdit::buildRows()
{
  deleteAllRows();
  int selected = -1;
  for (const RepEntries& bucket : mEntries) {
    std::string name;
    bucket.rep->getDisplayName(name);
    // The row item is the representation's address, which entriesOfRow turns back to find the
    // bucket, so after loadEntries the rows have to be built again.
    const int row = insertRow(" " + name, reinterpret_cast<LPARAM>(bucket.rep), -1);
    const bool active = isActive(*bucket.rep);
    setRowState(row, 0, CGlcRow::kImageBeforeTitle | (active ? CGlcRow::kBoldTitle : 0));
    setRowImage(row, bucket.rep->iconKind() != 0 ? mNamedRepImage : mRepImage);
    if (active && selected < 0)
      selected = row;
    // Entries run from the sources to the drawing default, so the first that is on takes effect.
    // Its switch shows the on image when the override can be edited in this sheet, otherwise the
    // off image.
    const auto on = std::find_if(bucket.entries.begin(), bucket.entries.end(),
                                 [](const auto& entry) { return entry->overrideOn; });
    if (on != bucket.entries.end())
      showEntry(row, **on, editableHere(**on) ? mOnImage : mOffImage);
  }
  if (getRowCount() > 0) {
    setCurSel(selected < 0 ? 0 : selected);
    setCurCell(columnOfKey(kLabelKey), getCurSel());
  }
  redraw();
}

void QorListCtrlDispPropsEdit::showEntry(int row, const QorUiDispPropsTmpInfo& entry, int image)
{
  showLabel(row, entry);
  CLgcData cell;
  cell.flags = CLgcData::kImageOnly | CLgcData::kHasImage | CLgcData::kReadOnly;
  cell.image = image;
  setItemValue(columnOfKey(kSwitchKey), row, cell);
}

void QorListCtrlDispPropsEdit::showLabel(int row, const QorUiDispPropsTmpInfo& entry)
{
  CListGroup* labels = columnOfKey(kLabelKey);
  setItemText(labels, row, entry.label.c_str());
  // Flags are set after the text because setItemText stores a fresh cell. Bold is cleared first
  // and set again for an active representation.
  setItemFlags(labels, row, CLgcData::kBold,
               CLgcData::kReadOnly | (isActive(*entry.rep) ? CLgcData::kBold : 0));
}

bool QorListCtrlDispPropsEdit::isActive(const QorDbDispRep& rep) const
{
  return std::find(mActiveIds.begin(), mActiveIds.end(), rep.objectId()) != mActiveIds.end();
}

bool QorListCtrlDispPropsEdit::editableHere(const QorUiDispPropsTmpInfo& entry) const
{
  // The drawing default is never editable here. In a style sheet every other entry is; in an
  // object sheet an override on a dictionary record, such as a style, isn't, while one on any
  // other source is.
  return !entry.drawingDefault && (mStyleEdit || !QorDbDictRecord::cast(entry.source.object()));
}

int QorListCtrlDispPropsEdit::labelledIndex(int row) const
{
  std::string label;
  // The label shown in the row is the link back to the entry, so labels within one representation
  // have to differ; of equal ones the first is found. A text that matches no entry gives -1.
  if (!getItemText(columnOfKey(kLabelKey), row, label))
    return -1;
  const std::vector<QorUiDispPropsTmpInfo*> entries = entriesOfRow(row);
  const auto found = std::find_if(entries.begin(), entries.end(),
                                  [&](const auto* entry) { return entry->label == label; });
  return found == entries.end() ? -1 : static_cast<int>(found - entries.begin());
}

QorUiDispPropsTmpInfo* QorListCtrlDispPropsEdit::getCurrentEntry() const
{
  const int row = getCurSel();
  const int index = row < 0 ? -1 : labelledIndex(row);
  return index < 0 ? nullptr : entriesOfRow(row)[index];
}

void QorListCtrlDispPropsEdit::getCurrentLabel(std::string& label) const
{
  if (const QorUiDispPropsTmpInfo* entry = getCurrentEntry())
    label = entry->label;
}

LRESULT QorListCtrlDispPropsEdit::onSwitchClick(int row)
{
  CLgcData cell;
  if (!getItemValue(columnOfKey(kSwitchKey), row, cell) || !(cell.flags & CLgcData::kImageOnly) ||
      cell.image < 0)
    return 0;
  std::vector<QorUiDispPropsTmpInfo*> entries = entriesOfRow(row);
  const int k = labelledIndex(row);
  if (k < 0)
    return 0;
  // The image is the switch's state. Take an object without override, a style with one and the
  // drawing default: the object's sheet shows the style with the off image. A click makes entry 0,
  // the object's, effective and shows the on image; the next click switches it off and goes back
  // to the style at index 1.
  const bool wasOn = cell.image == mOnImage;
  std::size_t chosen = 0;
  if (wasOn) {
    if (!switchOff(*entries[k]))
      return 0; // the user kept the drawing default
    const auto next = std::find_if(entries.begin() + 1, entries.end(),
                                   [](const auto* entry) { return entry->overrideOn; });
    if (next == entries.end())
      return 0;
    chosen = static_cast<std::size_t>(next - entries.begin());
  }
  if (!makeEffective(entries, chosen))
    return 0;
  showEntry(row, *entries[chosen], wasOn ? mOffImage : mOnImage);
  if (wasOn)
    return 1;
  bool modified = false;
  const std::optional<bool> confirmed = editEntry(*entries[chosen], modified);
  // Only an editor the user cancelled takes the new override back; without
  // an editor the override stays on, to be edited later.
  if (confirmed.has_value() && !*confirmed)
    onSwitchClick(row);
  return 1;
}

bool QorListCtrlDispPropsEdit::makeEffective(std::vector<QorUiDispPropsTmpInfo*>& entries,
                                             std::size_t index)
{
  if (index >= entries.size())
    return false;
  QorUiDispPropsTmpInfo& entry = *entries[index];
  // On the switching-off path the next entry is on already, and it is shown without anything new
  // being created.
  if (entry.overrideOn)
    return true;
  std::unique_ptr<QorDbDispProps> props = newDispProps(*entry.rep);
  if (!props)
    return true;
  if (entry.drawingDefault) {
    entry.overrideOn = fileDrawingDefault(*entry.rep, std::move(props));
    refreshOwnerViewer();
    return true;
  }
  // The new override starts as a copy of what drew the object until now.
  const auto inEffect = std::find_if(entries.begin() + index + 1, entries.end(),
                                     [](const auto* other) { return other->overrideOn; });
  // If the properties in effect can't be read, an error is shown and the new override goes on with
  // the defaults from newDispProps.
  if (inEffect != entries.end()) {
    KyDbObject* current = nullptr;
    if (qorOpenObjectInTransaction(current, (*inEffect)->dispPropsId(), KyDbOpenMode::eForRead) ==
        Kymo::eOk)
      props->copyFrom(current);
    else
      qorShowError(qorPanelsText(kOvlInEffectUnreadable).c_str());
  }
  // addToObject takes a pointer to the base class by reference, hence the move. The copy made next
  // needs the propsId it fills in.
  std::unique_ptr<KyDbObject> record(std::move(props));
  KyDbObjectId propsId;
  if (auto es = QorOverride::addToObject(entry.source.object(), record, propsId); es != Kymo::eOk) {
    qorReportErrorStatus(es, QorDbDispProps::desc());
    return true;
  }
  auto copy = std::make_unique<QorOverrideDispProps>();
  copy->setDispRepId(entry.rep->objectId());
  copy->setDispPropsId(propsId);
  entry.overrideCopy = std::move(copy);
  entry.overrideOn = true;
  // The override that ties the properties to the representation is written to the source before
  // the viewer refreshes, so the viewer can draw with it.
  giveDispPropsOverride(entry.source, *entry.overrideCopy);
  refreshOwnerViewer();
  return true;
}

bool QorListCtrlDispPropsEdit::switchOff(QorUiDispPropsTmpInfo& entry)
{
  if (entry.drawingDefault &&
      qorQuestionBox(qorPanelsText(kOvlAskDropDefault).c_str(), kQorQuestionYesNo) == IDNO)
    return false;
  // This just marks the entry; the override and its properties stay in the drawing until apply
  // deletes them.
  entry.overrideOn = false;
  refreshOwnerViewer();
  return true;
}

bool QorListCtrlDispPropsEdit::editCurrentDisplayProps()
{
  const QorUiDispPropsTmpInfo* entry = getCurrentEntry();
  bool modified = false;
  if (entry && entry->overrideOn)
    editEntry(*entry, modified);
  return modified;
}

// Three answers: true when the user confirmed, false when they cancelled, and no value when the
// properties didn't open or no editor is available. onSwitchClick takes a new override back on
// false alone.
std::optional<bool> QorListCtrlDispPropsEdit::editEntry(const QorUiDispPropsTmpInfo& entry,
                                                        bool& modified)
{
  KyDbObject* props = nullptr;
  if (auto es = qorOpenObjectInTransaction(props, entry.dispPropsId(), KyDbOpenMode::eForRead);
      es != Kymo::eOk) {
    qorReportErrorStatus(es, QorDbDispProps::desc());
    return std::nullopt;
  }
  // The viewer is hidden while the editor runs and, after a confirmed edit, refreshed before it is
  // shown again, so it comes back up to date.
  hideOwnerViewer(true);
  const std::optional<bool> confirmed = runEditor(props->isA(), props->objectId(), modified);
  if (confirmed.value_or(false))
    refreshOwnerViewer();
  hideOwnerViewer(false);
  return confirmed;
}

std::optional<bool> QorListCtrlDispPropsEdit::runEditor(const KyRxClass* propsClass,
                                                        KyDbObjectId propsId, bool& modified)
{
  QorVerbixServices* services = QorVerbixServices::existingInstance();
  QorDispPropsEditor* editor = services ? services->dispPropsEditor() : nullptr;
  if (!editor)
    return std::nullopt;
  return qorEditDisplayProps(editor, propsClass, {propsId}, this, modified) != 0;
}

void QorListCtrlDispPropsEdit::apply()
{
  for (RepEntries& bucket : mEntries)
    for (const auto& entry : bucket.entries) {
      if (entry->drawingDefault) {
        // The id is read before the representation lets go of it; afterwards it would be null and
        // the properties would not be erased.
        const KyDbObjectId id = bucket.rep->dispPropsId();
        if (!entry->overrideOn)
          bucket.rep->setDispPropsId(KyDbObjectId());
        markOverrideDispProps(id, entry->overrideOn);
        continue;
      }
      markOverrideDispProps(entry->dispPropsId(), entry->overrideOn);
      // Entries that are on get their copy written into the source; for the others the source's
      // override for this representation is deleted if it is still there.
      if (entry->overrideOn && entry->overrideCopy)
        giveDispPropsOverride(entry->source, *entry->overrideCopy);
      else if (const int index = dispPropsOverrideIndex(entry->source, bucket.rep->objectId());
               index >= 0)
        qorReportErrorStatus(entry->source.deleteOverride(index), QorOverrideDispProps::desc());
    }
}

void QorListCtrlDispPropsEdit::renameStyleEntries(const char* name)
{
  if (!mClass || !mStyleEdit || !name)
    return;
  for (int row = 0; row < getRowCount(); ++row) {
    // Has to be read before the loop changes the labels: labelledIndex compares the cell's text
    // with them, and a renamed entry would no longer match.
    const int shown = labelledIndex(row);
    const std::vector<QorUiDispPropsTmpInfo*> entries = entriesOfRow(row);
    for (std::size_t i = 0; i < entries.size(); ++i) {
      QorUiDispPropsTmpInfo& entry = *entries[i];
      if (entry.drawingDefault || !entry.rep->dispPropsClass() ||
          !QorDbDictRecord::cast(entry.source.object()))
        continue;
      // The label keeps what names the level; only the style's name follows.
      entry.label = entry.label.substr(0, entry.label.find(" - ")) + " - " + name;
      if (entry.overrideOn && static_cast<int>(i) == shown)
        showLabel(row, entry);
    }
  }
}

void QorListCtrlDispPropsEdit::saveLayout()
{
  CGroupedListCtrl::saveLayout(kQorDispPropsOverrideListSection, false);
}

BOOL QorListCtrlDispPropsEdit::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam,
                                             LRESULT* result)
{
  const auto* record = reinterpret_cast<const GLNMHDR*>(lParam);
  if (message != WM_NOTIFY || !record || record->hdr.hwndFrom != m_hWnd)
    return QorUiGroupedListCtrl::OnChildNotify(message, wParam, lParam, result);
  switch (record->hdr.code) {
  case GLN_CURROW:
    return TRUE; // the row the list shows is the list's business alone
  case GLN_DBLCLICK:
    if (!record->column && record->row >= 0)
      editCurrentDisplayProps();
    break;
  case GLN_LBUTTONUP:
    if (record->row >= 0 && record->row < getRowCount() &&
        record->column == columnOfKey(kSwitchKey)) {
      const LRESULT answer = onSwitchClick(record->row);
      if (result)
        *result = answer;
      // The click is used up here, so the base class and the parent don't see it.
      return TRUE;
    }
    break;
  default:
    break;
  }
  return QorUiGroupedListCtrl::OnChildNotify(message, wParam, lParam, result);
}

void QorListCtrlDispPropsEdit::refreshOwnerViewer() const
{
  // Without an owner page, or on one without a floating viewer, the cast gives null and nothing
  // happens; hideOwnerViewer works the same way.
  if (auto* page = dynamic_cast<QorUiPpFloatingViewerBased*>(mOwnerPage))
    page->refreshViewer(false);
}

void QorListCtrlDispPropsEdit::hideOwnerViewer(bool hide) const
{
  if (auto* page = dynamic_cast<QorUiPpFloatingViewerBased*>(mOwnerPage))
    page->hideViewer(hide);
}
