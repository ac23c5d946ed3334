// QorGaOverridesList.cpp - the overrides' rows, their choices and removal.
#include "QorGaOverridesList.h"

#include <algorithm>

#include "EdifexApp.h"
#include "KyDbObject.h"
#include "QorDbGridAssembly.h"
#include "QorDbGridAssemblyStyle.h"
#include "QorDbProfileDef.h"
#include "QorDictionaryUtils.h"
#include "QorGaComponentSet.h"
#include "QorGeGridAssemblyDef.h"
#include "QorGeNestedGridComponents.h"
#include "QorGeNestedGridDef.h"
#include "QorGeNestedGridDivision.h"
#include "QorGeNgAssignments.h"
#include "QorGridAssemblyCells.h"
#include "QorRegDefs.h"
#include "QorRmWindows.h"
#include "QorUiControlHelpers.h"
#include "QorUiGaCompImages.h"
#include "QorUiGaUnnamedComponents.h"

namespace {

// Shows the overrides of one grid assembly, or of its style, as rows of a category tree and writes
// edits straight into the override records. fill() builds the rows and mEntries in step: a row's
// userData is its index in mEntries, and entryOf() leads from there back to the record and its
// kind. onNotify() passes the tree's request for a drop-down list to onGetChoices(), which leaves
// the offered components in mChoices. onValueChanged() then reads mChoices by position, so the
// list must have been filled for the same row first. load() has to come before fill(), or the
// groups stay empty.
constexpr unsigned kNoneText = 3648;
constexpr std::uint32_t kChoiceFlags = CATF_LIST;
constexpr std::uint32_t kReadOnlyFlags = CATF_READONLY;

using Kind = QorGaOverrideKind;

std::string noneText()
{
  return qorEdifexText(kNoneText);
}

// The static_cast holds only because an entry keeps the kind of the list its record came from. A
// null record or another kind gives null, so a chain of recordOf() tests works as a switch over
// the kinds.
template <class T> T* recordOf(const QorGaOverridesList::Entry& entry)
{
  return entry.kind == qorGaOverrideKindOf<T>() ? static_cast<T*>(entry.record) : nullptr;
}

/// The nested grid a cell assignment of that id places, searched depth
/// first: the default assignment, then the listed ones.
const QorGeNestedGridDef* gridPlacedBy(const QorGeGridAssemblyDef* grid, std::uint16_t id)
{
  if (!grid)
    return nullptr;
  // An assignment that places no nested grid is passed over even when its id matches. The id is
  // compared before going deeper, so an outer match wins over one inside the grid it places.
  const auto visit = [id](const QorGeNgCellAssignment* cell) -> const QorGeNestedGridDef* {
    if (!cell || !cell->nestedGrid())
      return nullptr;
    if (cell->id() == id)
      return cell->nestedGrid();
    return gridPlacedBy(cell->nestedGrid(), id);
  };
  if (const QorGeNestedGridDef* found = visit(grid->defaultCellAssignment()))
    return found;
  for (int i = 0; i < grid->cellAssignmentCount(); ++i)
    if (const QorGeNestedGridDef* found = visit(grid->cellAssignmentAt(i)))
      return found;
  return nullptr;
}

// One loop serves infills, edges and divisions through the member pointer, comparing addresses and
// not ids. A null component would match an empty slot, which is why take() in onValueChanged()
// tests for null as well.
template <class T>
bool holds(int count, T* (QorGaComponentSet::*at)(int) const, const QorGaComponentSet& set,
           const QorImpObj* component)
{
  for (int i = 0; i < count; ++i)
    if ((set.*at)(i) == component)
      return true;
  return false;
}

} // namespace

/// The component set and top grid of what is edited: the style's, the
/// object's own, or those of the object's style, open only while this lives.
class QorGaOverridesList::Definitions {
public:
  // A style takes precedence over an assembly. If the assembly's style can't be opened, set and
  // grid both stay null, and the code using them has to allow for that.
  Definitions(QorDbGridAssemblyStyle* style, QorDbGridAssembly* assembly)
  {
    if (style) {
      set = style->componentSet();
      grid = style->gridDefinition();
    } else if (assembly && !assembly->usesStyleDefinition()) {
      set = assembly->componentSet();
      grid = assembly->gridDefinition();
    } else if (assembly) {
      // Assigned to the member and not to a local guard, so that the style stays open for as long
      // as set and grid point into it.
      mStyle = KyDbOpenGuard<QorDbGridAssemblyStyle>(assembly->styleId(), KyDbOpenMode::eForRead);
      if (mStyle) {
        set = mStyle->componentSet();
        grid = mStyle->gridDefinition();
      }
    }
  }
  // Borrowed pointers: don't keep them, or anything reached through them, as open objects beyond
  // the life of this Definitions.
  const QorGaComponentSet* set = nullptr;
  const QorGeGridAssemblyDef* grid = nullptr;

private:
  KyDbOpenGuard<QorDbGridAssemblyStyle> mStyle{KyDbObjectId(), KyDbOpenMode::eForRead};
};

QorGaOverridesList::QorGaOverridesList(QorUiGaCompImages* images, QorUiGaUnnamedComponents* unnamed,
                                       KyDbDatabase* database)
    : mImages(images), mUnnamed(unnamed), mProfileImage(QorUiGaCompImages::kNone)
{
  // Only looked up: a drawing without profiles gets no dictionary from a page.
  QorDictProfileDef profiles(database);
  // The order of the tests matters: isValid(true) is reached only once the lookup has found a
  // dictionary. Without one mProfileNames stays empty, and profile rows then show no name.
  if (database && !qorGetNamedDictionaryId(QorDictProfileDef::kName, false, database).isNull() &&
      profiles.isValid(true))
    profiles.getNameIdList(mProfileNames);
  if (mImages)
    mProfileImage = mImages->classImage(profiles.recordClass());
}

QorGaOverridesList::~QorGaOverridesList()
{
  // setUp() tied mRows to mTree. The link is cut here, while both members still exist, since they
  // are destroyed right after this body.
  mRows.detachTreeView();
}

void QorGaOverridesList::load(KyDbObject* object)
{
  // The first object that fits is kept and later calls do nothing. At most one of mStyle and
  // mAssembly is ever set here; an object of neither type leaves both null.
  if (mStyle || mAssembly)
    return;
  mStyle = dynamic_cast<QorDbGridAssemblyStyle*>(object);
  if (!mStyle)
    mAssembly = dynamic_cast<QorDbGridAssembly*>(object);
}

KyDbDatabase* QorGaOverridesList::database() const
{
  if (mStyle)
    return mStyle->database();
  return mAssembly ? mAssembly->database() : nullptr;
}

void QorGaOverridesList::buildUnnamedNames() const
{
  if (!mUnnamed)
    return;
  // Takes the same source as Definitions does, so the names made up for unnamed components belong
  // to the components the rows refer to.
  if (mStyle) {
    mUnnamed->buildFromStyle(*mStyle);
  } else if (mAssembly && !mAssembly->usesStyleDefinition()) {
    mUnnamed->buildFromObject(*mAssembly);
  } else if (mAssembly) {
    KyDbOpenGuard<QorDbGridAssemblyStyle> style(mAssembly->styleId(), KyDbOpenMode::eForRead);
    if (style)
      mUnnamed->buildFromStyle(*style);
  }
}

QorGaOverrideLists* QorGaOverridesList::lists() const
{
  // Unlike the definitions, the overrides of an assembly come from the assembly itself, even when
  // its grid and components are taken from the style.
  if (mStyle)
    return &mStyle->overrideLists();
  return mAssembly ? &mAssembly->assemblyImp()->overrideLists() : nullptr;
}

Kymo::ErrorStatus QorGaOverridesList::removeEntry(const Entry& entry)
{
  QorGaOverrideLists* all = lists();
  if (!all)
    return Kymo::eInvalidInput;
  const QorImpArray& list = all->array(entry.kind);
  // The record is looked up by address because each removal shifts the later indices; a position
  // remembered from fill() could hit another override.
  for (int i = 0; i < list.count(); ++i) {
    if (list.at(i) != entry.record)
      continue;
    // In a style, overridesChanging() has to succeed before its list is touched, and its error
    // ends the removal. An assembly removes the override through its own object instead.
    if (mStyle) {
      if (auto es = mStyle->overridesChanging(); es != Kymo::eOk)
        return es;
      return all->removeAt(entry.kind, i);
    }
    return mAssembly->assemblyImp()->removeOverrideAt(entry.kind, i);
  }
  // Already gone from its list: the row goes all the same.
  return Kymo::eOk;
}

// --- set-up and filling ----------------------------------------------------------

void QorGaOverridesList::setUp(CWnd& dialog, DWORD style)
{
  mDialog = &dialog;
  // Rows keep the order in which they are added, as do the groups with category sorting off below.
  // addGroup() settles that order, and insertRow() takes the last row as the one just added.
  mRows.modifyStyle(0, style | CATS_UNSORTEDITEMS, true);
  mRows.attachTreeView(&mTree);
  if (mImages)
    mRows.setImageList(&mImages->imageList(), QorUiGaCompImages::kCategoryGlyphs);
  mTree.setSortCategories(false);
  if (mTree.GetSafeHwnd()) {
    RECT client{};
    mTree.GetClientRect(&client);
    mTree.setColumnWidths(client.right - client.left, 0.5);
  }
  qorUiEnableControl(&dialog, kRemoveId, false);
}

void QorGaOverridesList::fill()
{
  // Rows and entries are emptied together: a row left over would index an entry of the new
  // filling.
  mRows.removeAllItems();
  mEntries.clear();
  {
    // The block ends the life of defs, and with it any style opened for reading, before the layout
    // is loaded and a row selected.
    const Definitions defs(mStyle, mAssembly);
    addGroup(kCellOverridesCaption, Kind::eCellOverride, defs);
    addGroup(kEdgeOverridesCaption, Kind::eEdgeOverride, defs);
    addGroup(kProfileOverridesCaption, Kind::eEdgeProfileOverride, defs);
    addGroup(kMergesCaption, Kind::eCellMerge, defs);
    addGroup(kDivisionOverridesCaption, Kind::eDivisionOverride, defs);
  }
  if (KyDbDatabase* db = database(); db && mTree.GetSafeHwnd())
    mTree.loadLayout(QorRegDefsUi(db, qorEdifexApp(), kSection));
  if (mRows.getItemCount() > 0 && mTree.GetSafeHwnd()) {
    mRows.selectByIndex(0, true);
    if (const CCatDisplayItem* first = mRows.getItemPtr(0))
      mTree.EnsureVisible(mTree.findRow(first), FALSE);
    updateRemoveButton();
  }
}

void QorGaOverridesList::saveLayout()
{
  if (KyDbDatabase* db = database(); db && mTree.GetSafeHwnd())
    mTree.saveLayout(QorRegDefsUi(db, qorEdifexApp(), kSection));
}

void QorGaOverridesList::addGroup(unsigned caption, Kind kind, const Definitions& defs)
{
  const std::string group = qorEdifexText(caption);
  // The heading is added before the list is looked at, so a group without overrides still shows as
  // an empty category.
  mRows.addCategory(group.c_str());
  QorGaOverrideLists* all = lists();
  QorImpArray* made = all ? all->arrayIfMade(kind) : nullptr;
  if (!made)
    return;
  QorImpArray& list = *made;
  const bool merges = kind == Kind::eCellMerge;
  const std::uint32_t flags = merges ? kReadOnlyFlags : kChoiceFlags;
  for (int n = 0; n < list.count(); ++n) {
    // Merges from the last to the first.
    const Entry entry{list.at(merges ? list.count() - 1 - n : n), kind};
    std::string text, value;
    int image = -1;
    // A record that rowFor() can't describe gets no row but stays in its list. Merges are inserted
    // with unique off, so their labels are never padded.
    if (entry.record && rowFor(entry, defs, text, value, image))
      insertRow(group, std::move(text), value, image, flags, entry, !merges);
  }
}

bool QorGaOverridesList::rowFor(const Entry& entry, const Definitions& defs, std::string& text,
                                std::string& value, int& image) const
{
  if (const auto* cell = recordOf<QorGeNgCellOverride>(entry)) {
    Description infill;
    // An override that takes the infill away has no component to look up and still gets a row. One
    // whose infill id isn't in the set gets none.
    if (cell->hasNoInfill())
      infill.name = noneText();
    else if (!describeInfill(defs.set, cell->infillId(), infill))
      return false;
    value = infill.name;
    image = infill.image;
    text = locationOrSegments(cell->cellPath(), cell->cellPath().size(), defs);
    return true;
  }
  if (const auto* edge = recordOf<QorGeNgEdgeOverride>(entry)) {
    // The edge is described even when the override removes it, because the image has to tell
    // boundary from internal: onGetChoices() and onValueChanged() read the row's image to pick the
    // list of edges.
    const Description member = describeEdge(defs.set, edge->edgeId());
    value = edge->hasNoEdge() ? noneText() : member.name;
    image = member.image;
    text = edgeLocation(edge->edgePath(), defs);
    return true;
  }
  if (const auto* profile = recordOf<QorGeNgEdgeProfileOverride>(entry)) {
    value = profileName(profile->profileDefId());
    image = mProfileImage;
    text = edgeLocation(profile->edgePath(), defs);
    return true;
  }
  // A merge has no replacement to show, so the value column holds the place of the second cell.
  if (const auto* merge = recordOf<QorGeNgCellMergeData>(entry)) {
    text = locationOrSegments(merge->firstCellPath(), merge->firstCellPath().size(), defs);
    value = locationOrSegments(merge->secondCellPath(), merge->secondCellPath().size(), defs);
    image = QorUiGaCompImages::kMerge;
    return true;
  }
  const auto* division = recordOf<QorGeNgDivisionOverride>(entry);
  Description replacement;
  // The last kind in the chain: a record of none of the kinds above and not a division ends here
  // as well, without a row.
  if (!division || !describeDivision(defs.set, division->divisionId(), replacement))
    return false;
  value = replacement.name;
  image = replacement.image;
  text = divisionGridText(division->cellAssignmentId(), defs);
  return true;
}

void QorGaOverridesList::insertRow(const std::string& group, std::string text,
                                   const std::string& value, int image, std::uint32_t flags,
                                   const Entry& entry, bool unique)
{
  CCategoryData row(group.c_str(), text.c_str(), qorCatTextValue(value));
  // Rows of one group tell equal places apart by trailing blanks.
  while (unique && mRows.storedItem(row)) {
    text += ' ';
    row.setLabel(text.c_str());
  }
  // A failed insertion returns before mEntries grows, which keeps the indices of the rows in step.
  if (!mRows.insertItem(row, -1, flags, image, true))
    return;
  CCatDisplayItem* stored = mRows.getItemPtr(mRows.getItemCount() - 1);
  if (!stored)
    return;
  // The size before push_back is the index the entry is about to get: with four entries stored,
  // the row gets 4 and the entry lands at 4.
  stored->userData = static_cast<std::int32_t>(mEntries.size());
  mEntries.push_back(entry);
}

const QorGaOverridesList::Entry* QorGaOverridesList::entryOf(const CCategoryData* row) const
{
  // Null for a row that isn't a display item, for an index outside mEntries and for an entry whose
  // record was removed. The pointer returned goes into mEntries, so it is good only until fill()
  // clears or extends that vector.
  const auto* stored = dynamic_cast<const CCatDisplayItem*>(row);
  if (!stored || stored->userData < 0 ||
      static_cast<std::size_t>(stored->userData) >= mEntries.size())
    return nullptr;
  const Entry& entry = mEntries[static_cast<std::size_t>(stored->userData)];
  return entry.record ? &entry : nullptr;
}

// --- places ------------------------------------------------------------------------

void QorGaOverridesList::appendSegments(const QorGeNgPath& path, std::size_t from, std::size_t to,
                                        std::string& text)
{
  // Segments are shown counted from one, and values above 999 lose 1000 first. The path {0, 2,
  // 1004} from 1 on gives 2 + 1 and 4 + 1, so "(3).(5)"; after a text "G" it becomes "G.(3).(5)".
  for (std::size_t i = from; i < to && i < path.size(); ++i) {
    if (!text.empty())
      text += '.';
    const std::int32_t index = path[i] > 999 ? path[i] - 1000 : path[i];
    text += '(' + std::to_string(index + 1) + ')';
  }
}

std::string QorGaOverridesList::displayName(const QorImpObj* component,
                                            const std::string& name) const
{
  // The component's own name wins. An unnamed one is looked up in mUnnamed, and without that the
  // result stays empty.
  std::string shown = name;
  if (shown.empty() && mUnnamed)
    std::as_const(*mUnnamed).componentName(shown, component);
  return shown;
}

bool QorGaOverridesList::cellLocation(const QorGeNgPath& path, std::size_t length,
                                      const Definitions& defs, std::string& text) const
{
  text.clear();
  // Cells are found through the assembly, so a style always fails here. Segment 0 is never shown,
  // hence at least two segments.
  if (!mAssembly || !defs.grid || length < 2 || length > path.size())
    return false;
  text = defs.grid->name();
  appendSegments(path, 1, 2, text);
  const QorImpGridAssembly* assembly = mAssembly->assemblyImp();
  for (std::size_t i = 2; i < length; ++i) {
    // Each further segment is named after the nested grid that holds it: the prefix finds the
    // cell, its assignment id the assignment, and that one its owner. With a top grid "G" and a
    // nested grid "N", {0, 2, 1004} at length 3 gives "G.(3).N.(5)".
    const QorGeNgPath prefix(path.begin(), path.begin() + static_cast<std::ptrdiff_t>(i) + 1);
    const QorGridAssemblyCell* cell = assembly->cellWithPath(prefix);
    const QorGeNgCellAssignment* assignment =
        cell ? defs.grid->findCellAssignment(static_cast<std::uint16_t>(cell->assignmentId()))
             : nullptr;
    const QorGeGridAssemblyDef* holder = assignment ? assignment->ownerGridDef() : nullptr;
    if (!holder) {
      // The half-built name is dropped, because locationOrSegments() and edgeLocation() append the
      // bare numbers to this same text.
      text.clear();
      return false;
    }
    if (!text.empty())
      text += '.';
    text += displayName(holder, holder->name());
    appendSegments(path, i, i + 1, text);
  }
  return true;
}

bool QorGaOverridesList::edgeName(const QorGeNgPath& path, const Definitions& defs,
                                  std::string& text) const
{
  // Testing for an empty path here also covers path.size() - 1 below, which is reached only when
  // an edge was found.
  const QorGridAssemblyEdge* edge = mAssembly && defs.grid && !path.empty()
                                        ? mAssembly->assemblyImp()->edgeWithPath(path)
                                        : nullptr;
  const QorGeNgEdgeAssignment* assignment = nullptr;
  if (edge) {
    const auto id = static_cast<std::uint16_t>(edge->assignmentId());
    // The edge carries just an assignment id, so the boundary assignments are searched first and
    // the internal ones only if that finds nothing.
    assignment = defs.grid->findBoundaryEdgeAssignment(id);
    if (!assignment)
      assignment = defs.grid->findInternalEdgeAssignment(id);
  }
  const QorGeGridAssemblyDef* holder = assignment ? assignment->ownerGridDef() : nullptr;
  if (!holder) {
    text.clear();
    return false;
  }
  text += displayName(holder, holder->name());
  appendSegments(path, path.size() - 1, path.size(), text);
  return true;
}

std::string QorGaOverridesList::locationOrSegments(const QorGeNgPath& path, std::size_t length,
                                                   const Definitions& defs) const
{
  std::string text;
  // Falls back to the bare numbers when a cell can't be named, so {0, 2, 1004} reads "(3).(5)".
  // That is the form rows of a style show.
  if (!cellLocation(path, length, defs, text))
    appendSegments(path, 1, path.size(), text);
  return text;
}

std::string QorGaOverridesList::edgeLocation(const QorGeNgPath& path, const Definitions& defs) const
{
  std::string text;
  // In a longer path all but the last segment name the cell and the last one the edge. A path of
  // two segments or fewer has no nested cell to name, and edgeName() gives the whole text.
  if (path.size() > 2) {
    if (!cellLocation(path, path.size() - 1, defs, text)) {
      appendSegments(path, 1, path.size(), text);
      return text;
    }
    // An edge that can't be named leaves the cell's name standing.
    std::string name;
    edgeName(path, defs, name);
    return text + '.' + name;
  }
  if (!edgeName(path, defs, text))
    appendSegments(path, 1, path.size(), text);
  return text;
}

std::string QorGaOverridesList::divisionGridText(std::uint16_t cellAssignmentId,
                                                 const Definitions& defs) const
{
  if (!defs.grid)
    return {};
  // Id 0 stands for the top grid, which no assignment places; any other id is searched for through
  // the nested grids.
  if (cellAssignmentId == 0)
    return defs.grid->name();
  const QorGeNestedGridDef* grid = gridPlacedBy(defs.grid, cellAssignmentId);
  return grid ? displayName(grid, grid->name()) : std::string();
}

// --- replacements ------------------------------------------------------------------

bool QorGaOverridesList::describeInfill(const QorGaComponentSet* set, std::uint16_t id,
                                        Description& out) const
{
  // A missing set or an unknown id returns false with out unchanged, and rowFor() then leaves the
  // row out.
  const QorGeNestedGridInfillDef* infill = set ? set->infillById(id) : nullptr;
  if (!infill)
    return false;
  out.name = displayName(infill, infill->name());
  out.image = mImages ? mImages->infillImage(infill) : QorUiGaCompImages::kInfill;
  out.component = infill;
  return true;
}

bool QorGaOverridesList::describeDivision(const QorGaComponentSet* set, std::uint16_t id,
                                          Description& out) const
{
  const QorGeNestedGridDivision* division = set ? set->divisionById(id) : nullptr;
  if (!division)
    return false;
  out.name = displayName(division, division->name());
  out.image = QorUiGaCompImages::divisionImage(division);
  out.component = division;
  return true;
}

QorGaOverridesList::Description QorGaOverridesList::describeEdge(const QorGaComponentSet* set,
                                                                 std::uint16_t id) const
{
  Description out;
  out.image = QorUiGaCompImages::kBoundaryEdge;
  const QorGeNestedGridEdgeDef* edge = set ? set->boundaryEdgeById(id) : nullptr;
  // Internal edges are searched only when no boundary edge has the id, and the image records which
  // search succeeded. With no match at all the name is empty and the image stays that of a
  // boundary edge.
  if (!edge && set && (edge = set->internalEdgeById(id)))
    out.image = QorUiGaCompImages::kInternalEdge;
  if (edge) {
    out.name = displayName(edge, edge->name());
    out.component = edge;
  }
  return out;
}

std::string QorGaOverridesList::profileName(KyDbObjectId id) const
{
  // A null id means no profile and shows the text for none; an id missing from the names gives an
  // empty text.
  if (id.isNull())
    return noneText();
  QorRmCString name;
  return mProfileNames.getNameById(id, name) ? std::string(name.c_str()) : std::string();
}

// --- the tree's notifications ------------------------------------------------------

bool QorGaOverridesList::onCommand(WPARAM command)
{
  if (LOWORD(command) != kRemoveId || HIWORD(command) != BN_CLICKED)
    return false;
  removeSelected();
  return true;
}

bool QorGaOverridesList::onNotify(LPARAM lParam, LRESULT* answer)
{
  const auto* header = reinterpret_cast<const NMHDR*>(lParam);
  LRESULT ignored = 0;
  LRESULT& result = answer ? *answer : ignored;
  // The header is read as an NMCATEGORY only after the control id and the code range match; other
  // notifications are left to the caller by returning false.
  if (!header || static_cast<int>(header->idFrom) != kListId || header->code < CATN_SELECTITEM ||
      header->code > CATN_GETBUTTONIMAGE)
    return false;
  const auto& record = *reinterpret_cast<const NMCATEGORY*>(header);
  result = 0;
  switch (header->code) {
  case CATN_SELECTITEM:
  case CATN_SELECTCATEGORY:
    updateRemoveButton();
    break;
  case CATN_VALUECHANGED:
    result = onValueChanged(record);
    break;
  case CATN_GETLIST:
    result = onGetChoices(record);
    break;
  case CATN_GETLISTSTYLE:
    // Sorting is switched off for the drop-down list because onValueChanged() takes the position
    // picked as an index into mChoices. A list that sorted itself would pair positions with the
    // wrong components.
    if (record.item && record.subItem == &record.item->getSubItem(kCatValueCell) && record.data)
      *reinterpret_cast<DWORD*>(record.data) &= ~kSortStyle;
    break;
  case CATN_CONTEXTMENU:
    if (const auto* at = reinterpret_cast<const POINT*>(record.data))
      showContextMenu(*at);
    break;
  default:
    break;
  }
  return true;
}

LRESULT QorGaOverridesList::onGetChoices(const NMCATEGORY& record)
{
  if (!record.item || record.subItem != &record.item->getSubItem(kCatValueCell) || !record.data)
    return 0;
  const Entry* entry = entryOf(record.item);
  if (!entry)
    return 0;
  const Definitions defs(mStyle, mAssembly);
  mChoices.clear();
  const QorImpObj* current = nullptr;
  const auto offer = [&](const auto* component, std::uint16_t chosen) {
    if (!component)
      return;
    // Collects the component and remembers it as current when its id is the chosen one. Callers
    // pass 0 when the override removes the component, which is meant to match nothing.
    mChoices.emplace_back(displayName(component, component->name()), component, 0);
    if (component->id() == chosen)
      current = component;
  };
  const QorGaComponentSet* set = defs.set;
  bool withNone = false;
  if (const auto* cell = recordOf<QorGeNgCellOverride>(*entry)) {
    for (int i = 0; set && i < set->infillCount(); ++i)
      offer(set->infillAt(i), cell->hasNoInfill() ? 0 : cell->infillId());
    withNone = true;
  } else if (const auto* edge = recordOf<QorGeNgEdgeOverride>(*entry)) {
    // The row's image decides which edges are offered, so a boundary edge can be replaced only by
    // boundary edges and an internal one by internal edges.
    const bool boundary = dynamic_cast<const CCatDisplayItem*>(record.item)->image ==
                          QorUiGaCompImages::kBoundaryEdge;
    const int count = !set ? 0 : boundary ? set->boundaryEdgeCount() : set->internalEdgeCount();
    for (int i = 0; i < count; ++i)
      offer(boundary ? set->boundaryEdgeAt(i) : set->internalEdgeAt(i),
            edge->hasNoEdge() ? 0 : edge->edgeId());
    withNone = true;
  } else if (recordOf<QorGeNgEdgeProfileOverride>(*entry)) {
    for (int i = 0; i < mProfileNames.count(); ++i) {
      QorRmCString name;
      KyDbObjectId id;
      mProfileNames.getAt(i, name, id);
      // Profiles are offered by name without an object; onValueChanged() finds them again by the
      // row's text.
      mChoices.emplace_back(name.c_str(), nullptr, 0);
    }
  } else if (const auto* division = recordOf<QorGeNgDivisionOverride>(*entry)) {
    for (int i = 0; set && i < set->divisionCount(); ++i)
      offer(set->divisionAt(i), division->divisionId());
  }
  // Sorted before the entry for none is added, so that this one stays last. The final return below
  // relies on it for a cell or edge override without a component.
  std::stable_sort(mChoices.begin(), mChoices.end());
  if (withNone)
    mChoices.emplace_back(noneText(), nullptr, 0);
  auto& entries = *reinterpret_cast<std::vector<std::string>*>(record.data);
  // The strings go out in the order of mChoices, one for each, which is what makes a position in
  // the list an index there.
  for (const auto& choice : mChoices)
    entries.push_back(choice.name);
  const int last = static_cast<int>(mChoices.size()) - 1;
  if (const auto* profile = recordOf<QorGeNgEdgeProfileOverride>(*entry)) {
    if (profile->profileDefId().isNull())
      return last;
    int position = -1;
    return mProfileNames.findId(profile->profileDefId(), position) ? position : -1;
  }
  for (int i = 0; current && i <= last; ++i)
    if (mChoices[static_cast<std::size_t>(i)].object == current)
      return i;
  return last;
}

LRESULT QorGaOverridesList::onValueChanged(const NMCATEGORY& record)
{
  const Entry* entry = entryOf(record.item);
  auto* row = dynamic_cast<CCatDisplayItem*>(record.item);
  if (!entry || !row || record.subItem != &row->getSubItem(kCatValueCell))
    return 0;
  const Definitions defs(mStyle, mAssembly);
  const QorGaComponentSet* set = defs.set;
  const std::size_t position = static_cast<std::size_t>(record.value);
  // The entry for none holds a null object, so picking it leaves chosen null, as does a position
  // outside mChoices. The cell and edge branches take null as removing the component.
  const QorImpObj* chosen = position < mChoices.size() ? mChoices[position].object : nullptr;
  int image = row->image;
  std::uint16_t id = 0;
  // A component that isn't of the kind in the expected list is refused.
  const auto take = [&](bool present, int newImage, const auto* component) {
    if (!present || !component)
      return false;
    image = newImage;
    id = component->id();
    return true;
  };
  bool changed = false;
  if (auto* cell = recordOf<QorGeNgCellOverride>(*entry)) {
    if (!chosen) {
      // Taking the infill away changes the layout as much as replacing it.
      cell->clearInfill();
      image = -1;
      changed = true;
    } else {
      const auto* infill = dynamic_cast<const QorGeNestedGridInfillDef*>(chosen);
      if (!take(set && holds(set->infillCount(), &QorGaComponentSet::infillAt, *set, infill),
                mImages ? mImages->infillImage(infill) : QorUiGaCompImages::kInfill, infill))
        return 1;
      cell->setInfillId(id);
      changed = true;
    }
  } else if (auto* edge = recordOf<QorGeNgEdgeOverride>(*entry)) {
    if (!chosen) {
      edge->clearEdge();
      changed = true;
    } else {
      const auto* member = dynamic_cast<const QorGeNestedGridEdgeDef*>(chosen);
      const bool boundary = row->image == QorUiGaCompImages::kBoundaryEdge;
      const bool present =
          set &&
          (boundary
               ? holds(set->boundaryEdgeCount(), &QorGaComponentSet::boundaryEdgeAt, *set, member)
               : holds(set->internalEdgeCount(), &QorGaComponentSet::internalEdgeAt, *set, member));
      // The row keeps its image, since that is what marks the override as boundary or internal for
      // the next edit.
      if (!take(present, row->image, member))
        return 1;
      edge->setEdgeId(id);
      changed = true;
    }
  } else if (auto* profile = recordOf<QorGeNgEdgeProfileOverride>(*entry)) {
    KyDbObjectId profileId;
    // The row's text is looked up here because the choices of a profile carry no object. A text
    // that names no profile leaves the override as it is.
    if (mProfileNames.getIdByName(record.subItem->getText().c_str(), profileId) &&
        !profileId.isNull()) {
      profile->setProfileDefId(profileId);
      changed = true;
    }
  } else if (auto* division = recordOf<QorGeNgDivisionOverride>(*entry)) {
    const auto* replacement = dynamic_cast<const QorGeNestedGridDivision*>(chosen);
    if (!take(set && holds(set->divisionCount(), &QorGaComponentSet::divisionAt, *set, replacement),
              QorUiGaCompImages::divisionImage(replacement), replacement))
      return 1;
    division->setDivisionId(id);
    changed = true;
  }
  if (changed && mAssembly)
    mAssembly->setNeedsUpdate(true);
  if (image != row->image)
    mRows.setImage(mRows.findItem(*row), image);
  if (mChanged)
    mChanged();
  return 0;
}

// --- removal -------------------------------------------------------------------------

void QorGaOverridesList::removeSelected()
{
  // Each pass takes the first selected row and either removes or deselects it, so the selection
  // shrinks until the loop ends.
  while (mRows.getSelectionCount() > 0) {
    CCatDisplayItem* row = mRows.getSelected(0);
    if (!row)
      break;
    if (const Entry* entry = entryOf(row)) {
      removeEntry(*entry);
      // The entry is blanked and not erased: erasing it would shift the later entries and leave
      // the remaining rows with wrong indices.
      mEntries[static_cast<std::size_t>(row->userData)].record = nullptr;
    }
    // A row that can't go would keep the loop from ending.
    if (!mRows.removeItem(*row))
      mRows.setSelected(*row, false);
  }
  // The message gives -1 when no row has the focus; chooseRow() turns that into the first row. The
  // button is updated last, after the new selection.
  if (mRows.getItemCount() > 0 && mTree.GetSafeHwnd())
    chooseRow(static_cast<int>(mTree.SendMessage(LVM_GETNEXTITEM, WPARAM(-1), LVNI_FOCUSED)));
  if (mChanged)
    mChanged();
  updateRemoveButton();
}

void QorGaOverridesList::chooseRow(int row)
{
  const int rows = mTree.GetItemCount();
  // Besides having nothing to select, an empty tree would give std::clamp an upper bound of -1
  // below its lower bound of 0, which is undefined.
  if (rows <= 0)
    return;
  // With five rows, 5 becomes 4 and -1 becomes 0, so removing the last row selects the one now at
  // the end.
  row = std::clamp(row, 0, rows - 1);
  // Every selected row went: only this one is set, never every row cleared.
  mTree.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  mTree.SendMessage(LVM_ENSUREVISIBLE, WPARAM(row), FALSE);
}

void QorGaOverridesList::updateRemoveButton()
{
  if (!mDialog || !mDialog->GetSafeHwnd())
    return;
  const bool enable = mRows.getSelectionCount() > 0;
  CWnd* button = mDialog->GetDlgItem(kRemoveId);
  // Disabling the button while it has the focus would leave the keyboard without a target, so the
  // dialog is asked to move the focus to the tree. With TRUE as lParam, WM_NEXTDLGCTL takes a
  // window handle in wParam.
  if (!enable && button && CWnd::GetFocus() == button)
    mDialog->PostMessage(WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(mTree.GetSafeHwnd()), TRUE);
  qorUiEnableControl(mDialog, kRemoveId, enable);
}

void QorGaOverridesList::showContextMenu(POINT at)
{
  CMenu menu;
  {
    // The resource switch is confined to this block, so it covers loading the menu and is over
    // before the menu is shown.
    QorRmResourceSwitch resources(qorEdifexAppName());
    if (!menu.LoadMenu(kMenu))
      return;
  }
  const bool selected = mRows.getSelectionCount() > 0;
  if (!selected)
    menu.EnableMenuItem(kRemoveCommand, MF_BYCOMMAND | MF_DISABLED | MF_GRAYED);
  CMenu* popup = menu.GetSubMenu(0);
  // TPM_RETURNCMD makes the call return the chosen command, or 0 when the menu is dismissed, and
  // TPM_NONOTIFY keeps the tree from being sent messages about it. The removal is therefore
  // started right here.
  if (popup &&
      popup->TrackPopupMenu(TPM_RIGHTBUTTON | TPM_NONOTIFY | TPM_RETURNCMD, at.x, at.y, &mTree) ==
          static_cast<BOOL>(kRemoveCommand) &&
      selected)
    removeSelected();
}
