// QorUiGaCompAssignments.cpp - the rows of the grid-definition editor, their
// texts and choices, and what typed labels and index texts change.
#include "QorUiGaCompAssignments.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <limits>

#include "EdifexApp.h"
#include "KyRxClass.h"
#include "QorGaComponentSet.h"
#include "QorGeCustomGrid.h"
#include "QorGeGridAssemblyDef.h"
#include "QorGeIndexSpecifier.h"
#include "QorGeNestedGridComponents.h"
#include "QorGeNestedGridDef.h"
#include "QorGeNestedGridDivision.h"
#include "QorGeNgAssignments.h"
#include "QorIndexSpecifierBoundaryEdge.h"
#include "QorShortcuts.h"
#include "QorStrList.h"
#include "QorUiDlgCheckList.h"
#include "QorUiDocGaCompBase.h"
#include "QorUiGaCompImages.h"
#include "QorUiGaCompServices.h"
#include "QorUiGaUnnamedComponents.h"
#include "QorUiMarkers.h"

namespace {

// Builds the rows for one grid definition, its cell assignments and its edge assignments, and
// writes typed or ticked changes back into the objects behind them. setGrid stores the document
// first, since reset and the row builders work through it. A hidden cell of a row holds the
// pointer to its object, and the edit methods start from that pointer. Index texts run both ways
// over shared word and flag tables: specifierText writes them and parseSpecifierText reads them
// back. Row names are also entered in the document's assignment validator while the rows are
// built.
enum : unsigned {
  kAsgBoundaryNameBase = 3787,
  kAsgBoundaryCategory = 3617,
  kAsgBoundaryCaptionN = 3618,
  kAsgBoundaryCaption1 = 3619,
  kAsgSidesPrompt = 3620,
  kAsgSidesCaption = 3621,
  kAsgCellCaptionN = 3622,
  kAsgCellCaption1 = 3623,
  kAsgTypeKey = 3624,
  kAsgIndexKey = 3625,
  kAsgNestedGrid = 3626,
  kAsgDefaultBoundary = 3627,
  kAsgAllBoundaryEdges = 3628,
  kAsgDefaultCell = 3629,
  kAsgAllCells = 3630,
  kAsgDefaultInternal = 3631,
  kAsgAllInternalEdges = 3632,
  kAsgGridCaption = 3633,
  kAsgBadNumber = 3634,
  kAsgInternalCategory = 3635,
  kAsgInternalCaptionN = 3636,
  kAsgEdgePlacesPrompt = 3637,
  kAsgEdgePlacesCaption = 3638,
  kAsgInternalCaption1 = 3639,
  kAsgCellPlacesPrompt = 3640,
  kAsgCellPlacesCaption = 3641,
  kAsgNoSpecifier = 3648,
  kAsgExplicit = 3649,
  kAsgLocation = 3650,
  kAsgCellCategory = 3754,
  kAsgCellNameBase = 3788,
  kAsgInternalNameBase = 3789,
  kAsgGridCategory = 4371,
  kAsgGridType = 4372,
  kAsgWholeGrid = 4373,
};
/// The words of bit 1, bit 3, bit 0 and bit 2 of a boundary-edge specifier.
constexpr unsigned kAsgSideWords[] = {3645, 3646, 3647, 3644};
// Entry i belongs to entry i of kAsgSideWords and of mSideWords, so the tables must change
// together. Sides 5 has bits 0 and 2 set: entries 0 and 1 test 2 and 8 and fail, entries 2 and 3
// test 1 and 4 and match, which gives the words 3647 and 3644 in that order.
constexpr unsigned kAsgSideBits[] = {1u << 1, 1u << 3, 1u << 0, 1u << 2};
/// Location flags in the order start, middle, end.
constexpr std::uint16_t kAsgPlaceFlags[] = {QorIndexSpecifierLocation::kFirst,
                                            QorIndexSpecifierLocation::kMiddle,
                                            QorIndexSpecifierLocation::kLast};
// For cells that show a fixed text and offer no editing, such as the type and index of the grid
// row.
constexpr std::uint32_t kAsgGrayedReadOnly = CATF_GRAYED | CATF_READONLY;
constexpr char kAsgObjectKey[] = "AssignmentObject";
// Comma and space are both here because asgJoin puts them between words; a text it wrote can
// therefore be parsed again unchanged.
constexpr char kAsgSeparators[] = " ,;|\t";

// An empty list becomes the none text instead of an empty string. commitSpecifierText and
// specifierText compare with that same text to recognise an empty choice.
std::string asgJoin(const std::vector<std::string>& words)
{
  std::string text;
  for (const std::string& word : words)
    text += (text.empty() ? "" : ", ") + word;
  return text.empty() ? qorUiNoneText() : text;
}

bool asgSameFolded(const std::string& a, const std::string& b)
{
  // The sizes are compared first because this form of std::equal reads b as far as a reaches. The
  // casts matter too: tolower is undefined for a negative char, which a byte above 127 may be.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

// Takes off white space at both ends. Line breaks are no separators for asgTokens, so a token such
// as "3" followed by a line break keeps it until this function removes it.
std::string asgTrimmed(const std::string& text)
{
  const auto space = [](unsigned char c) { return c < 0x80 && std::isspace(c); };
  std::size_t from = 0, to = text.size();
  while (from < to && space(static_cast<unsigned char>(text[from])))
    ++from;
  while (to > from && space(static_cast<unsigned char>(text[to - 1])))
    --to;
  return text.substr(from, to - from);
}

/// The text cut at the separators; two separators in a row give an empty token.
std::vector<std::string> asgTokens(std::string text)
{
  // Each pass removes at least one character, so the loop ends. "1, 3" gives "1" and "3": the
  // comma goes with the first token and the space is skipped before the second. "1,,3" gives "1",
  // an empty token and "3"; parseSpecifierText drops the empty one.
  std::vector<std::string> tokens;
  while (!text.empty()) {
    // Bytes of multibyte characters are never white space.
    std::size_t start = 0;
    while (start < text.size() && static_cast<unsigned char>(text[start]) < 0x80 &&
           std::isspace(static_cast<unsigned char>(text[start])))
      ++start;
    text.erase(0, start);
    if (text.empty())
      break;
    // Without a further separator find_first_of gives npos, and the minimum turns that into the
    // length, so the rest of the text is the last token.
    const std::size_t end = std::min(text.find_first_of(kAsgSeparators), text.size());
    tokens.push_back(text.substr(0, end));
    text.erase(0, std::min(end + 1, text.size()));
  }
  return tokens;
}

/// The decimal number the token starts with; 0 when it starts with none.
long asgLeadingNumber(const std::string& token)
{
  // Text after the digits is ignored: "12a" gives 12. A word such as "abc" gives 0, which
  // parseSpecifierText refuses because shown indices start at 1.
  return std::strtol(token.c_str(), nullptr, 10);
}

CCatDataSubItem asgCell(const std::string& key, const std::string& text, std::uint32_t style)
{
  return CCatDataSubItem(key.c_str(), qorCatTextValue(text), style);
}

template <class Assignment> QorIndexSpecifier* asgSpecifierOf(const QorImpObj* object)
{
  // The cast doubles as the type test, so an object of another class, or a null one, gives null.
  // The specifier comes back writable although the object is const, which the parsing and the
  // button dialog rely on.
  auto* assignment = dynamic_cast<const Assignment*>(object);
  return assignment ? assignment->indexSpecifier() : nullptr;
}

/// The specifier chooses exactly the places of the flags.
bool asgSetPlaces(QorIndexSpecifierLocation& place, std::uint32_t flags)
{
  return place.setSelectsFirst(flags & QorIndexSpecifierLocation::kFirst) == Kymo::eOk &&
         place.setSelectsMiddle(flags & QorIndexSpecifierLocation::kMiddle) == Kymo::eOk &&
         place.setSelectsLast(flags & QorIndexSpecifierLocation::kLast) == Kymo::eOk;
}

// Works for cell and edge rows alike. The grid row's object is neither kind of assignment and
// gives null, so commitSpecifierText and editSpecifierByButton both refuse that row.
QorIndexSpecifier* asgRowSpecifier(const QorImpObj* object)
{
  if (QorIndexSpecifier* specifier = asgSpecifierOf<QorGeNgCellAssignment>(object))
    return specifier;
  return asgSpecifierOf<QorGeNgEdgeAssignment>(object);
}

} // namespace

// Loads the texts once for the life of the object. The three name sequences start here with an
// empty base; reset gives them their real bases before rows are built.
QorUiGaCompAssignments::QorUiGaCompAssignments()
    : mBoundaryNameBase(qorEdifexText(kAsgBoundaryNameBase)),
      mBoundaryCategory(qorEdifexText(kAsgBoundaryCategory)),
      mCellNameBase(qorEdifexText(kAsgCellNameBase)),
      mCellCategory(qorEdifexText(kAsgCellCategory)),
      mDefaultCellName(qorEdifexText(kAsgDefaultCell)),
      mDefaultBoundaryName(qorEdifexText(kAsgDefaultBoundary)),
      mDefaultInternalName(qorEdifexText(kAsgDefaultInternal)),
      mGridCategory(qorEdifexText(kAsgGridCategory)), mGridTypeText(qorEdifexText(kAsgGridType)),
      mCellNames({}, 0, 2, -1), mBoundaryNames({}, 0, 2, -1), mInternalNames({}, 0, 2, -1),
      mInternalNameBase(qorEdifexText(kAsgInternalNameBase)),
      mInternalCategory(qorEdifexText(kAsgInternalCategory)),
      mNestedGridText(qorEdifexText(kAsgNestedGrid)), mNoSpecifier(qorEdifexText(kAsgNoSpecifier)),
      mExplicitType(qorEdifexText(kAsgExplicit)), mLocationType(qorEdifexText(kAsgLocation)),
      mTypeColumnKey(qorEdifexText(kAsgTypeKey)), mIndexColumnKey(qorEdifexText(kAsgIndexKey))
{
  // The words keep the order of kAsgSideWords, because their position picks the bit from
  // kAsgSideBits.
  for (const unsigned id : kAsgSideWords)
    mSideWords.push_back(qorEdifexText(id));
}

QorUiGaCompAssignments::~QorUiGaCompAssignments() = default;

// Needs mDoc, so setGrid stores the document before calling this. Restarting the name sequences
// makes the unnamed assignments of a new grid count from the beginning instead of going on from
// the last grid.
void QorUiGaCompAssignments::reset()
{
  mCellNames = QorRmNameSequence(mCellNameBase, 0, 2, -1);
  mBoundaryNames = QorRmNameSequence(mBoundaryNameBase, 0, 2, -1);
  mInternalNames = QorRmNameSequence(mInternalNameBase, 0, 2, -1);
  removeAllItems();
  // The strip holds the category glyphs at 18 already.
  setImageList(&mDoc->images().imageList(), QorUiGaCompImages::kCategoryGlyphs);
  for (const std::string* category :
       {&mGridCategory, &mCellCategory, &mBoundaryCategory, &mInternalCategory})
    addCategory(category->c_str());
  QorUniqueNameValidator& names = mDoc->assignmentNames();
  mDoc->fillNameValidator(names, 10);
  // The default cell's name is entered here whether or not its row shows it: a default cell with a
  // nested grid is labelled with the grid's name instead.
  names.keptNames().addTail(mDefaultCellName.c_str());
  mDoc->setNestedGridChoiceLabel(mNestedGridText);
}

// Without a document nothing changes and the result is false. A null grid is accepted: the
// categories are set up but stay without rows, and the result is still true.
bool QorUiGaCompAssignments::setGrid(QorUiDocGaCompBase* doc, QorGeGridAssemblyDef* grid)
{
  if (!doc)
    return false;
  // Both members are set before any row is built: reset reads the document, and rowKindOf asks
  // about edge assignments with mGrid.
  mDoc = doc;
  mGrid = grid;
  reset();
  const int measuring = measuringOf(grid);
  addGridRow(grid, measuring);
  addAssignmentRows(grid, measuring);
  expandCategory(mGridCategory.c_str(), true);
  expandCategory(mCellCategory.c_str(), true);
  expandCategory(mBoundaryCategory.c_str(), false);
  expandCategory(mInternalCategory.c_str(), false);
  return true;
}

// The result selects which three words placeWords returns, so texts must be written and parsed
// with the measuring of the same grid.
int QorUiGaCompAssignments::measuringOf(const QorGeGridAssemblyDef* grid) const
{
  return QorUiGaCompServices::measuringChoiceOfGrid(grid, mDoc ? mDoc->componentSet() : nullptr);
}

// Each call uses up a name, so call it once for a row and only when the assignment has no name of
// its own.
std::string QorUiGaCompAssignments::takeName(QorRmNameSequence& names)
{
  std::string name = names.current();
  names.next();
  return name;
}

// Returns the image for the grid row and puts the division's name into out. A custom grid is
// tested first because it has no division to look up. Without a document, a grid or a division
// that can be found, the result is kNoRow and out stays empty.
int QorUiGaCompAssignments::gridDivisionText(const QorGeGridAssemblyDef* grid,
                                             std::string& out) const
{
  out.clear();
  if (!mDoc || !grid)
    return kNoRow;
  if (dynamic_cast<const QorGeCustomAssemblyDef*>(grid)) {
    if (const QorUiGaUnnamedComponents* unnamed = mDoc->unnamedComponents())
      unnamed->defaultGridName(grid, out);
    return QorUiGaCompImages::kCustomGrid;
  }
  auto* nested = dynamic_cast<const QorGeNestedGridDef*>(grid);
  const QorImpObj* division =
      nested ? mDoc->componentById(kQorGaCompDivision, nested->divisionId()) : nullptr;
  if (!division)
    return kNoRow;
  out = mDoc->displayName(division);
  return QorUiGaCompImages::divisionImage(division);
}

int QorUiGaCompAssignments::addGridRow(QorGeGridAssemblyDef* grid, int)
{
  if (!mDoc || !grid)
    return -1;
  std::string division;
  const int image = gridDivisionText(grid, division);
  CCategoryData row(mGridCategory.c_str(), mDoc->displayName(grid).c_str(),
                    qorCatTextValue(division));
  // The three extra cells are type, index and object, added in this order. kTypeCell, kIndexCell
  // and kObjectCell address them by position, so this row and the assignment rows must keep the
  // same order.
  row.setMaxSubItems(3);
  row.addSubItem(asgCell(mTypeColumnKey, mGridTypeText, kAsgGrayedReadOnly));
  row.addSubItem(asgCell(mIndexColumnKey, qorEdifexText(kAsgWholeGrid), kAsgGrayedReadOnly));
  // The key differs from kAsgObjectKey of the assignment rows, but rowObject finds the pointer by
  // position and so reads both kinds of row.
  row.addSubItem(CCatDataSubItem(mGridCategory.c_str(), qorCatPointerValue(grid), CATF_HIDDEN));
  if (!addItem(row, kRenamable, image, true))
    return -1;
  return getItemCount() - 1;
}

// The image also tells the two text functions the kind of row when there is no specifier:
// kBoundaryRow and kInternalRow select the texts for all such edges, and an image that is no row
// kind they know selects the text for all cells. Edge rows therefore pass their kind as the image,
// while cell rows pass the picture of an infill or division.
int QorUiGaCompAssignments::addAssignmentRow(const std::string& category, const std::string& label,
                                             const std::string& value, int image, int measuring,
                                             const QorImpObj* object,
                                             const QorIndexSpecifier* specifier, bool isDefault)
{
  CCategoryData row(category.c_str(), label.c_str(), qorCatTextValue(value));
  row.setMaxSubItems(3);
  std::uint32_t typeStyle = 0;
  std::uint32_t indexStyle = 0;
  const std::string type = specifierTypeText(specifier, image, typeStyle);
  const std::string index = specifierText(specifier, image, measuring, indexStyle);
  row.addSubItem(asgCell(mTypeColumnKey, type, typeStyle));
  row.addSubItem(asgCell(mIndexColumnKey, index, indexStyle));
  row.addSubItem(CCatDataSubItem(kAsgObjectKey, qorCatPointerValue(object), CATF_HIDDEN));
  // A default assignment gets a fixed name, the others can be renamed in place.
  if (!addItem(row, isDefault ? kFixedName : kRenamable, image, true))
    return -1;
  return getItemCount() - 1;
}

// A cell holds either a nested grid or an infill, and the nested grid is looked at first. Its row
// then shows the grid's name as label and the nested-grid text as value, where an infill row shows
// the assignment's name and the infill's name.
int QorUiGaCompAssignments::addCellAssignmentRow(QorGeNgCellAssignment* assignment, int measuring,
                                                 bool isDefault)
{
  if (!mDoc || !assignment)
    return -1;
  QorUniqueNameValidator& names = mDoc->assignmentNames();
  if (QorGeNestedGridDef* nested = assignment->nestedGrid()) {
    std::string division;
    const int image = gridDivisionText(nested, division);
    // The last argument is false even for the default cell, since the label is the nested grid's
    // name and that may be edited.
    const int index =
        addAssignmentRow(mCellCategory, mDoc->displayName(nested), mNestedGridText, image,
                         measuring, assignment, assignment->indexSpecifier(), false);
    if (index < 0)
      return -1;
    // The label belongs to the grid names here, so it is entered with them too; renameFromLabel
    // checks a new label of this row against the same validator.
    if (QorUniqueNameValidator* grids = mDoc->validatorForKind(kQorGaCompGrid))
      grids->add(mDoc->displayName(nested));
    // The assignment's own name is not visible in this row but is still entered, so that it counts
    // as taken among the assignment names. An unnamed assignment uses up a generated name for
    // this.
    const std::string own = assignment->name().empty() ? takeName(mCellNames) : assignment->name();
    isDefault ? (void)names.keptNames().addTail(own.c_str()) : (void)names.add(own);
    return index;
  }
  // A generated name is shown and entered in the validator but not stored in the assignment here.
  std::string label = isDefault                     ? mDefaultCellName
                      : !assignment->name().empty() ? assignment->name()
                                                    : takeName(mCellNames);
  std::string value = qorUiNoneText();
  int image = kNoRow;
  // Id 0 means no infill. An id that finds no component ends the same way, with the none text and
  // kNoRow as the image.
  if (assignment->infillId() != 0)
    if (const QorImpObj* infill = mDoc->componentById(kQorGaCompInfill, assignment->infillId())) {
      value = mDoc->displayName(infill);
      image = mDoc->infillImage(infill);
    }
  const int index = addAssignmentRow(mCellCategory, label, value, image, measuring, assignment,
                                     assignment->indexSpecifier(), isDefault);
  // The name is entered after the row exists, so a row that could not be added leaves no name
  // behind in the validator. Default names go to the kept names, the others to the ordinary ones.
  if (index >= 0)
    isDefault ? (void)names.keptNames().addTail(label.c_str()) : (void)names.add(label);
  return index;
}

// Looks among the boundary edges first and then among the internal ones, so the caller need not
// know which kind the assignment refers to. Null means that neither has the id.
const QorImpObj*
QorUiGaCompAssignments::edgeOfAssignment(const QorGeNgEdgeAssignment* assignment) const
{
  if (!mDoc || !assignment)
    return nullptr;
  if (const QorImpObj* boundary = mDoc->edgeOf(assignment->edgeDefId(), true))
    return boundary;
  return mDoc->edgeOf(assignment->edgeDefId(), false);
}

// The kind serves as category choice, name sequence and row image at once, so kinds other than
// kBoundaryRow and kInternalRow are refused. An edge that cannot be found still gets a row, with
// the none text as its value.
int QorUiGaCompAssignments::addEdgeAssignmentRow(QorGeNgEdgeAssignment* assignment, int kind,
                                                 int measuring, bool isDefault)
{
  if (!mDoc || !assignment || (kind != kBoundaryRow && kind != kInternalRow))
    return -1;
  const bool boundary = kind == kBoundaryRow;
  QorRmNameSequence& generator = boundary ? mBoundaryNames : mInternalNames;
  const std::string label = isDefault ? (boundary ? mDefaultBoundaryName : mDefaultInternalName)
                            : !assignment->name().empty() ? assignment->name()
                                                          : takeName(generator);
  const QorImpObj* edge = edgeOfAssignment(assignment);
  const int index =
      addAssignmentRow(boundary ? mBoundaryCategory : mInternalCategory, label,
                       edge ? mDoc->displayName(edge) : qorUiNoneText(), kind, measuring,
                       assignment, assignment->indexSpecifier(), isDefault);
  QorUniqueNameValidator& names = mDoc->assignmentNames();
  if (index >= 0)
    isDefault ? (void)names.keptNames().addTail(label.c_str()) : (void)names.add(label);
  return index;
}

// Adds the default of each group before its numbered assignments. A missing default is skipped,
// because the row builders refuse a null assignment, and a null grid adds nothing but still gives
// true.
bool QorUiGaCompAssignments::addAssignmentRows(QorGeGridAssemblyDef* grid, int measuring)
{
  if (!grid)
    return true;
  addCellAssignmentRow(grid->defaultCellAssignment(), measuring, true);
  for (int i = 0; i < grid->cellAssignmentCount(); ++i)
    addCellAssignmentRow(grid->cellAssignmentAt(i), measuring, false);
  addEdgeAssignmentRow(grid->defaultBoundaryEdgeAssignment(), kBoundaryRow, measuring, true);
  for (int i = 0; i < grid->boundaryEdgeAssignmentCount(); ++i)
    addEdgeAssignmentRow(grid->boundaryEdgeAssignmentAt(i), kBoundaryRow, measuring, false);
  addEdgeAssignmentRow(grid->defaultInternalEdgeAssignment(), kInternalRow, measuring, true);
  for (int i = 0; i < grid->internalEdgeAssignmentCount(); ++i)
    addEdgeAssignmentRow(grid->internalEdgeAssignmentAt(i), kInternalRow, measuring, false);
  return true;
}

std::string QorUiGaCompAssignments::specifierTypeText(const QorIndexSpecifier* specifier, int image,
                                                      std::uint32_t& style) const
{
  // The list style is the starting value and stays for explicit and location specifiers, the two
  // kinds a user can switch between. The other branches replace it.
  style = CATF_LIST;
  if (!specifier) {
    style = kAsgGrayedReadOnly;
    return image == kGridRow ? mGridTypeText : mNoSpecifier;
  }
  if (dynamic_cast<const QorIndexSpecifierExplicit*>(specifier))
    return mExplicitType;
  if (dynamic_cast<const QorIndexSpecifierLocation*>(specifier))
    return mLocationType;
  if (dynamic_cast<const QorIndexSpecifierBoundaryEdge*>(specifier)) {
    // A boundary edge has no other kind to change to.
    style = CATF_READONLY;
    return mLocationType;
  }
  style = kAsgGrayedReadOnly;
  // A specifier of some other class shows its class name, grayed and read-only.
  return specifier->isA()->name();
}

// The order start, middle, end must match kAsgPlaceFlags, as both writing and parsing go from a
// word's position to its flag. Without a document the list is empty, and locationText then gives
// the none text.
std::vector<std::string> QorUiGaCompAssignments::placeWords(int measuring) const
{
  int start = 0, middle = 0, end = 0;
  QorUiGaCompServices::placeWordIndices(measuring, start, middle, end);
  if (!mDoc)
    return {};
  QorUiGaCompServices& services = mDoc->services();
  return {services.placeWord(start), services.placeWord(middle), services.placeWord(end)};
}

// With the first and last flags set, entries 0 and 2 match and the result is the start word, a
// comma and the end word. No flag gives the none text.
std::string QorUiGaCompAssignments::locationText(std::uint16_t flags, int measuring) const
{
  const std::vector<std::string> words = placeWords(measuring);
  std::vector<std::string> set;
  for (std::size_t i = 0; i < words.size(); ++i)
    if (flags & kAsgPlaceFlags[i])
      set.push_back(words[i]);
  return asgJoin(set);
}

std::string QorUiGaCompAssignments::sidesText(std::uint16_t sides) const
{
  std::vector<std::string> set;
  for (std::size_t i = 0; i < mSideWords.size(); ++i)
    if (sides & kAsgSideBits[i])
      set.push_back(mSideWords[i]);
  return asgJoin(set);
}

// Also sets the cell's style: an explicit list is typed directly, while places and sides get a
// button for the check-list dialog. Without a specifier the text says that the assignment covers
// everything of its kind, grayed.
std::string QorUiGaCompAssignments::specifierText(const QorIndexSpecifier* specifier, int image,
                                                  int measuring, std::uint32_t& style) const
{
  std::string text;
  if (!specifier) {
    style = kAsgGrayedReadOnly;
    const unsigned id = image == kGridRow       ? kAsgWholeGrid
                        : image == kBoundaryRow ? kAsgAllBoundaryEdges
                        : image == kInternalRow ? kAsgAllInternalEdges
                                                : kAsgAllCells;
    return qorEdifexText(id);
  }
  if (auto* list = dynamic_cast<const QorIndexSpecifierExplicit*>(specifier)) {
    style = 0;
    std::vector<std::string> numbers;
    // Indices are stored from 0 and shown from 1, so stored 0 and 2 appear as "1, 3".
    // parseSpecifierText takes the 1 off again.
    for (const std::int32_t index : list->indices())
      numbers.push_back(std::to_string(index + 1));
    text = asgJoin(numbers);
  } else if (auto* place = dynamic_cast<const QorIndexSpecifierLocation*>(specifier)) {
    style = CATF_BUTTON;
    text = locationText(place->flags(), measuring);
  } else if (auto* sides = dynamic_cast<const QorIndexSpecifierBoundaryEdge*>(specifier)) {
    style = CATF_BUTTON;
    text = sidesText(sides->sides());
  } else {
    style = CATF_READONLY;
    return text;
  }
  // Graying is added to the style rather than replacing it, so an empty choice keeps its button or
  // its typing and can still be filled.
  if (text == qorUiNoneText())
    style |= CATF_GRAYED;
  return text;
}

// Writes type and index together, since the style of each depends on the specifier. Rows too short
// to have an index cell are left alone.
void QorUiGaCompAssignments::showSpecifier(CCatDisplayItem& row, const QorIndexSpecifier* specifier,
                                           int image, int measuring)
{
  if (row.getSubItemCount() <= kIndexCell)
    return;
  std::uint32_t style = 0;
  CCatDataSubItem& type = row.getSubItem(kTypeCell);
  type.setValue(qorCatTextValue(specifierTypeText(specifier, image, style)));
  type.setFlags(style);
  CCatDataSubItem& index = row.getSubItem(kIndexCell);
  index.setValue(qorCatTextValue(specifierText(specifier, image, measuring, style)));
  index.setFlags(style);
  refreshItem(row);
}

// Reads all tokens before it writes, so a bad token leaves the specifier as it was. A repeated
// entry is dropped and reported as kParsedRepeats, which callers treat as success. A text without
// tokens is valid and empties the choice.
int QorUiGaCompAssignments::parseSpecifierText(QorIndexSpecifier* specifier, int measuring,
                                               const std::string& text) const
{
  if (!specifier)
    return kNoSpecifier;
  std::vector<std::string> tokens;
  for (const std::string& token : asgTokens(text))
    if (std::string trimmed = asgTrimmed(token); !trimmed.empty())
      tokens.push_back(std::move(trimmed));
  int status = kParsed;
  // A repeat must not end the loop; the later tokens still have to be read and may still fail.
  const auto failed = [&] { return status != kParsed && status != kParsedRepeats; };
  if (auto* list = dynamic_cast<QorIndexSpecifierExplicit*>(specifier)) {
    std::vector<std::int32_t> indices;
    // "3, 1, 3" stores 2 and 0 in the order typed and returns kParsedRepeats, because the second 3
    // is already in the list.
    for (const std::string& token : tokens) {
      const long value = asgLeadingNumber(token);
      // Past the largest number an index can be shown as, it would wrap to another cell.
      if (value < 1 || value > std::numeric_limits<std::int32_t>::max())
        status = kBadNumber;
      else if (std::find(indices.begin(), indices.end(), value - 1) != indices.end())
        status = kParsedRepeats;
      else
        indices.push_back(std::int32_t(value - 1));
      if (failed())
        return status;
    }
    // The object has to be open for writing before its list is replaced; if it is not, the list
    // stays untouched.
    if (list->assertWriteEnabled() != Kymo::eOk)
      return kNoSpecifier;
    list->indices() = std::move(indices);
    return status;
  }
  if (auto* place = dynamic_cast<QorIndexSpecifierLocation*>(specifier)) {
    const std::vector<std::string> words = placeWords(measuring);
    std::uint16_t flags = 0;
    for (const std::string& token : tokens) {
      // Case is ignored, but the whole word must match; an abbreviation ends the parse with
      // kBadPlace.
      const auto word = std::find_if(words.begin(), words.end(),
                                     [&](const std::string& w) { return asgSameFolded(w, token); });
      if (word == words.end())
        return kBadPlace;
      const std::uint16_t flag = kAsgPlaceFlags[word - words.begin()];
      if (flags & flag)
        status = kParsedRepeats;
      flags |= flag;
    }
    return asgSetPlaces(*place, flags) ? status : kNoSpecifier;
  }
  if (auto* sides = dynamic_cast<QorIndexSpecifierBoundaryEdge*>(specifier)) {
    std::uint32_t bits = 0;
    for (const std::string& token : tokens) {
      const auto word = std::find_if(mSideWords.begin(), mSideWords.end(),
                                     [&](const std::string& w) { return asgSameFolded(w, token); });
      if (word == mSideWords.end())
        return kBadSide;
      // The position in mSideWords selects the bit, the reverse of what sidesText does.
      const std::uint32_t bit = kAsgSideBits[word - mSideWords.begin()];
      if (bits & bit)
        status = kParsedRepeats;
      bits |= bit;
    }
    return sides->setSides(bits) == Kymo::eOk ? status : kNoSpecifier;
  }
  return kNoSpecifier;
}

// Null for a row without an object cell. The pointer says nothing about the kind of object, so
// callers find that out with dynamic_cast or rowKindOf.
QorImpObj* QorUiGaCompAssignments::rowObject(const CCategoryData& row)
{
  if (row.getSubItemCount() <= kObjectCell)
    return nullptr;
  return static_cast<QorImpObj*>(const_cast<void*>(qorCatPointerOf(row.getSubItem(kObjectCell))));
}

int QorUiGaCompAssignments::rowOf(const QorImpObj* object) const
{
  // The test for a null object sits in the loop condition, so null gives -1 and does not match a
  // row that has no object.
  for (int i = 0; object && i < getItemCount(); ++i)
    if (rowObject(*getItemPtr(i)) == object)
      return i;
  return -1;
}

// Boundary and internal edges share one class, so the grid in mGrid has to tell them apart. An
// edge assignment not reported as a boundary one counts as internal, which makes the result depend
// on mGrid being the grid shown.
int QorUiGaCompAssignments::rowKindOf(const QorImpObj* object) const
{
  if (dynamic_cast<const QorGeNgCellAssignment*>(object))
    return kCellRow;
  if (dynamic_cast<const QorGeNgEdgeAssignment*>(object)) {
    const int kind = QorUiDocGaCompBase::edgeAssignmentImage(mGrid, object);
    return kind == kBoundaryRow ? kBoundaryRow : kInternalRow;
  }
  return dynamic_cast<const QorGeGridAssemblyDef*>(object) ? kGridRow : kNoRow;
}

bool QorUiGaCompAssignments::commitSpecifierText(const QorGeGridAssemblyDef* grid,
                                                 CCatDisplayItem& row)
{
  const QorImpObj* object = rowObject(row);
  QorIndexSpecifier* specifier = asgRowSpecifier(object);
  if (!specifier || row.getSubItemCount() <= kIndexCell)
    return false;
  // The copy is taken before parsing, so that a refused text can be replaced in the row by the
  // earlier choice.
  const std::unique_ptr<QorIndexSpecifier> before(QorIndexSpecifier::cast(specifier->clone()));
  const std::string text = row.getSubItem(kIndexCell).getText();
  const int measuring = measuringOf(grid);
  int status = kNoSpecifier;
  // The none text is what an empty choice looks like, not something to parse; left in the cell, it
  // changes nothing and the result is false.
  if (text != qorUiNoneText()) {
    status = parseSpecifierText(specifier, measuring, text);
    if (status == kBadNumber)
      qorShowWarning(qorEdifexText(kAsgBadNumber, row.getLabel()).c_str());
  }
  const bool applied = status == kParsed || status == kParsedRepeats;
  // The row is rewritten on success too, which brings the typed text into standard form: "3,1,3"
  // becomes "3, 1".
  showSpecifier(row, applied ? specifier : before.get(), rowKindOf(object), measuring);
  return applied;
}

// Handles places and sides, the two specifiers whose cell has a button; others give false. The new
// text goes to out, and the row itself is not refreshed here. Cancel leaves specifier and out
// unchanged.
bool QorUiGaCompAssignments::editSpecifierByButton(CWnd* parent, const QorGeGridAssemblyDef* grid,
                                                   CCatDisplayItem& row, std::string& out)
{
  const QorImpObj* object = rowObject(row);
  QorIndexSpecifier* specifier = asgRowSpecifier(object);
  auto* place = dynamic_cast<QorIndexSpecifierLocation*>(specifier);
  auto* sides = dynamic_cast<QorIndexSpecifierBoundaryEdge*>(specifier);
  if (!place && !sides)
    return false;
  const int measuring = measuringOf(grid);
  const std::vector<std::string> items = place ? placeWords(measuring) : mSideWords;
  std::vector<int> ticked;
  for (std::size_t i = 0; i < items.size(); ++i)
    if (place ? (place->flags() & kAsgPlaceFlags[i]) : (sides->sides() & kAsgSideBits[i]))
      ticked.push_back(int(i));
  const bool cell = dynamic_cast<const QorGeNgCellAssignment*>(object) != nullptr;
  const unsigned caption = sides  ? kAsgSidesCaption
                           : cell ? kAsgCellPlacesCaption
                                  : kAsgEdgePlacesCaption;
  const unsigned prompt = sides  ? kAsgSidesPrompt
                          : cell ? kAsgCellPlacesPrompt
                                 : kAsgEdgePlacesPrompt;
  // The dialog returns positions, and these index the flag tables below, so the names must be
  // handed over in table order.
  QorStrListUnsorted names;
  for (const std::string& item : items)
    names.addTail(item.c_str());
  QorUiDlgCheckListBox dialog(parent, names, ticked, qorEdifexText(caption), qorEdifexText(prompt));
  if (dialog.DoModal() != IDOK)
    return false;
  // Starts from nothing and not from the old choice, so an item the user unticked is really
  // cleared. With no ticks the value is 0 and the text becomes the none text.
  std::uint32_t bits = 0;
  for (const int index : dialog.getMarked())
    bits |= place ? kAsgPlaceFlags[index] : kAsgSideBits[index];
  if (place) {
    if (!asgSetPlaces(*place, bits))
      return false;
    out = locationText(place->flags(), measuring);
  } else {
    if (sides->setSides(bits) != Kymo::eOk)
      return false;
    out = sidesText(sides->sides());
  }
  return true;
}

Kymo::ErrorStatus QorUiGaCompAssignments::renameFromLabel(CView* view, CCatDisplayItem& row)
{
  constexpr Kymo::ErrorStatus kRefused = Kymo::eInvalidInput;
  QorImpObj* object = rowObject(row);
  if (!mDoc || !object)
    return kRefused;
  std::string name = row.getLabel();
  Kymo::ErrorStatus status = kRefused;
  auto* cell = dynamic_cast<QorGeNgCellAssignment*>(object);
  // The label of such a row is the nested grid's name, so the edit renames the grid and not the
  // assignment. The name is therefore checked among the grid names, after the validator has been
  // told which name is current.
  if (cell && cell->nestedGrid()) {
    QorUniqueNameValidator* grids = mDoc->validatorForKind(kQorGaCompGrid);
    grids->setCurrentName(mDoc->displayName(cell->nestedGrid()));
    if (!grids->isValid(name, true))
      return kRefused;
    status = mDoc->renameGrid(view, cell->nestedGrid(), name);
  } else {
    // The document checks assignment and grid names against their scopes.
    status = mDoc->commitNodeText(view, object, name);
  }
  // The name was copied from the label at the start, so the two differ only when the call above
  // has changed one of them. The row is then brought back in step.
  if (status == Kymo::eOk && row.getLabel() != name)
    relabelRow(row, name);
  return status;
}

void QorUiGaCompAssignments::relabelRow(CCatDisplayItem& row, const std::string& label)
{
  relabel(row, label.c_str());
  refreshItem(row);
}

// Brings a cell row up to date after its content has changed between infill and nested grid. The
// caller supplies the image; label and editing flags are worked out here from the cell.
void QorUiGaCompAssignments::refreshCellRow(CCatDisplayItem& row, int image, bool isDefault)
{
  auto* cell = dynamic_cast<QorGeNgCellAssignment*>(rowObject(row));
  if (!mDoc || !cell)
    return;
  row.image = image;
  std::string label;
  if (QorGeNestedGridDef* nested = cell->nestedGrid()) {
    label = mDoc->displayName(nested);
    // A nested grid's name can be edited even in the default row, the same rule as in
    // addCellAssignmentRow.
    isDefault = false;
  } else {
    label = isDefault ? mDefaultCellName : mDoc->displayName(cell);
  }
  const std::uint32_t style = isDefault ? kFixedName : kRenamable;
  row.itemFlags = style;
  row.getSubItem(kCatValueCell).setFlags(style);
  row.getSubItem(kCatNameCell).setFlags(isDefault ? CATF_READONLY : CATF_RENAME);
  if (label != row.getLabel())
    relabel(row, label.c_str());
  refreshItem(row);
}

// Keeps the grid row and replaces all the others, which lets the caller go on using its reference
// to that row. The hidden pointer is changed as well, otherwise rowObject would still lead to the
// old grid.
bool QorUiGaCompAssignments::rebuildForGrid(QorGeGridAssemblyDef* grid, CCatDisplayItem& gridRow)
{
  if (!grid || gridRow.getSubItemCount() <= kObjectCell)
    return false;
  mGrid = grid;
  gridRow.getSubItem(kObjectCell).setValue(qorCatPointerValue(grid));
  std::string division;
  gridRow.image = gridDivisionText(grid, division);
  gridRow.setValue(qorCatTextValue(division));
  refreshItem(gridRow);
  // Goes from the last row to the first, because removing a row moves the ones after it to lower
  // positions.
  for (int i = getItemCount() - 1; i >= 0; --i)
    if (CCatDisplayItem* row = getItemPtr(i); row != &gridRow)
      removeItem(*row);
  return addAssignmentRows(grid, measuringOf(grid));
}

int QorUiGaCompAssignments::categoryCaption(const std::string& key,
                                            const QorGeGridAssemblyDef* grid,
                                            std::string& out) const
{
  out.clear();
  if (!grid)
    return 0;
  // The callers add 1 for the default assignment, which the grid's counts leave out. Three cell
  // assignments give n = 4 and the plural caption with "4"; none gives n = 1 and the singular
  // caption.
  const auto counted = [&](int n, unsigned one, unsigned many) {
    out = n <= 1 ? qorEdifexText(one) : qorEdifexText(many, std::to_string(n));
    return n;
  };
  if (asgSameFolded(key, mGridCategory)) {
    std::string division;
    gridDivisionText(grid, division);
    out = qorEdifexText(kAsgGridCaption, division);
    return 1;
  }
  if (asgSameFolded(key, mCellCategory))
    return counted(grid->cellAssignmentCount() + 1, kAsgCellCaption1, kAsgCellCaptionN);
  if (asgSameFolded(key, mBoundaryCategory))
    return counted(grid->boundaryEdgeAssignmentCount() + 1, kAsgBoundaryCaption1,
                   kAsgBoundaryCaptionN);
  if (asgSameFolded(key, mInternalCategory))
    return counted(grid->internalEdgeAssignmentCount() + 1, kAsgInternalCaption1,
                   kAsgInternalCaptionN);
  return 0;
}

// Returns the position of the type now shown, or -1 when it is not among the choices. A boundary
// row offers a single type, as its specifier cannot change kind.
int QorUiGaCompAssignments::typeChoices(const CCatDisplayItem& row, const CCatDataSubItem& cell,
                                        std::vector<std::string>& out) const
{
  const int kind = rowKindOf(rowObject(row));
  if (kind == kCellRow || kind == kInternalRow)
    out = {mExplicitType, mLocationType};
  else if (kind == kBoundaryRow)
    out = {mLocationType};
  const std::string text = cell.getText();
  for (std::size_t i = 0; i < out.size(); ++i)
    if (asgSameFolded(out[i], text))
      return int(i);
  return -1;
}

// Fills out with what the row's element can be set to and returns the element in use, which may be
// null. The row's object decides the list: infills for a cell, edges of the matching kind for an
// edge, divisions for the grid.
QorImpObj* QorUiGaCompAssignments::elementChoices(QorGeGridAssemblyDef* grid,
                                                  const CCatDisplayItem& row,
                                                  std::vector<Pair>& out)
{
  out.clear();
  if (!mDoc)
    return nullptr;
  const QorGaComponentSet& set = *mDoc->componentSet();
  QorImpObj* object = rowObject(row);
  QorImpObj* current = nullptr;
  // Kept apart from the components so that sorting cannot mix the two; these entries are sorted by
  // themselves and appended at the end of the list.
  std::vector<Pair> extra;
  const auto add = [&](QorImpObj* component) {
    out.push_back({mDoc->displayName(component), component, 0});
  };
  QorUiGaCompServices& services = mDoc->services();
  if (auto* cell = dynamic_cast<QorGeNgCellAssignment*>(object)) {
    for (int i = 0; i < set.infillCount(); ++i)
      add(set.infillAt(i));
    // Carries the cell's present nested grid, or null when it has none. It is sorted in among the
    // infills, as it is not one of the extra entries.
    out.push_back({mNestedGridText, cell->nestedGrid(), 0});
    extra = {{qorUiNoneText(), nullptr, 0}, {services.infillExtraChoice, nullptr, 0}};
    current = mDoc->componentById(kQorGaCompInfill, cell->infillId());
  } else if (auto* edge = dynamic_cast<QorGeNgEdgeAssignment*>(object)) {
    const bool boundary = rowKindOf(edge) == kBoundaryRow;
    const int count = boundary ? set.boundaryEdgeCount() : set.internalEdgeCount();
    for (int i = 0; i < count; ++i)
      add(boundary ? set.boundaryEdgeAt(i) : set.internalEdgeAt(i));
    extra = {{services.edgeExtraChoice, nullptr, 0}};
    current = mDoc->edgeOf(edge->edgeDefId(), boundary);
  } else if (grid && object == grid) {
    for (int i = 0; i < set.divisionCount(); ++i)
      add(set.divisionAt(i));
    auto* nested = dynamic_cast<QorGeNestedGridDef*>(grid);
    // Only the top grid may be drawn freely.
    if (grid == mDoc->gridDefinition())
      if (QorGeGridAssemblyDef* custom = mDoc->customGrid()) {
        std::string text;
        if (const QorUiGaUnnamedComponents* unnamed = mDoc->unnamedComponents())
          unnamed->defaultGridName(custom, text);
        out.push_back({text, custom, 0});
      }
    // A grid that is not nested has no division, so the custom grid is returned as its current
    // element.
    current =
        nested ? mDoc->componentById(kQorGaCompDivision, nested->divisionId()) : mDoc->customGrid();
    extra = {{services.gridExtraChoice, nullptr, 0}};
  }
  std::stable_sort(out.begin(), out.end());
  std::stable_sort(extra.begin(), extra.end());
  out.insert(out.end(), extra.begin(), extra.end());
  return current;
}
