// QorUiPpRailingStyleComponents.cpp - the components page of a railing style.
#include "QorUiPpRailingStyleComponents.h"

#include <strings.h>

#include <span>
#include <utility>

#include "EdifexApp.h"
#include "KyAfxCollections.h"
#include "KyDbHostApplicationServices.h"
#include "KyDbUnits.h"
#include "QorDbProfileDef.h"
#include "QorDbRailingStyle.h"
#include "QorEditBoxDist.h"
#include "QorTextUtils.h"

// Lets a user edit a railing style's three rails and three posts as six rows of a grouped list.
// Loading clones the first style's components into working copies; an accepted cell goes as text
// through writeText into its row's copy, and the row is then shown again from that copy. The style
// itself changes only in applyToObject, which hands it fresh clones. Rows 0 to 2 are rails and
// rows 3 to 5 posts, and column keys, not positions, decide what a cell means. The post locations
// page has to apply first, since its post extensions are read back from the style here.
IMPLEMENT_DYNAMIC(QorUiPpRailingStyleComponents, QorUiPpFloatingViewerBased)

namespace {

constexpr const char* kComponentListLayout = "Dialogs\\QorsUiPpRailingStyleComponents_List";
constexpr unsigned kComponentListName = 6216;
// Indexed by row in fillList, so the order has to follow the split in componentRowIsPost: three
// rails, then three posts.
constexpr unsigned kRowTitles[] = {6219, 6220, 6215, 7900, 7901, 7902};
// An entry's index is the placement value kept in the copy, so reordering would change the meaning
// of stored placements. Rails and posts share the texts at 3 to 5 and at 9 and differ elsewhere;
// index 4 is the same entry, 4563, in both, which lets kShapePlacement serve either kind.
constexpr unsigned kRailPlacements[] = {4572, 4571, 4573, 4564, 4563, 4565, 4561, 4560, 4562, 4569};
constexpr unsigned kPostPlacements[] = {4567, 4566, 4568, 4564, 4563, 4565, 4558, 4557, 4559, 4569};
// The index is the sizing mode itself: writeText stores it as found, and showRow masks the mode
// with 3 to stay within these four entries.
constexpr unsigned kSizings[] = {6316, 6315, 6314, 6313};
/// A placement only a profile definition offers, and the one a built-in
/// shape takes instead.
constexpr int kDefinitionOnlyPlacement = 9, kShapePlacement = 4;
constexpr int kDefaultSizing = QorRailingPath::kSizedWidth | QorRailingPath::kSizedDepth;

bool componentRowIsPost(int row)
{
  return row >= 3;
}

/// The position of the text among the choices, without regard to case; -1 for none.
int componentChoiceOf(const std::string& text, std::span<const unsigned> choices)
{
  // The displayed texts are compared, not ids, so the result depends on what qorEdifexText returns
  // now. If two choices read the same, the lower index wins.
  for (std::size_t i = 0; i < choices.size(); ++i)
    if (strcasecmp(qorEdifexText(choices[i]).c_str(), text.c_str()) == 0)
      return int(i);
  return -1;
}

std::span<const unsigned> componentPlacements(int row)
{
  return componentRowIsPost(row) ? std::span<const unsigned>(kPostPlacements)
                                 : std::span<const unsigned>(kRailPlacements);
}

// Sets the read-only and grey flags together, so a cell that refuses editing also looks that way.
// showRow builds the cells anew each time, because a change in one column can open or close
// another.
CLgcData componentCell(QorUiGroupedListCtrl& list, const std::string& text, bool editable)
{
  CLgcData cell;
  list.setValueText(nullptr, &cell, text);
  if (!editable)
    cell.flags |= CLgcData::kReadOnly | CLgcData::kGrayText;
  return cell;
}

} // namespace

QorUiPpRailingStyleComponents::QorUiPpRailingStyleComponents()
    : QorUiPpFloatingViewerBased(qorEdifexApp(), kTemplate, 0), mList(*this), mProfiles(false)
{
  // The profile names are collected once, here. Without a valid dictionary the list gets no names,
  // and the profile column offers just the two built-in shapes.
  QorDictProfileDef profiles(hostApplicationServices()->workingDatabase());
  if (profiles.isValid(false))
    profiles.getNameIdList(mProfiles);
}

// Defined here because the header only forward declares the component classes, and the unique_ptr
// members need the complete types to delete them.
QorUiPpRailingStyleComponents::~QorUiPpRailingStyleComponents() = default;

QorRailingPath* QorUiPpRailingStyleComponents::component(int row) const
{
  // Null means either a row outside 0 to 5 or a component that has not been loaded or that the
  // style lacks, so callers test the pointer and not the row. Row 4, for example, yields
  // mPosts[1].
  if (row < 0 || row >= kRows)
    return nullptr;
  return componentRowIsPost(row) ? mPosts[std::size_t(row - 3)].get()
                                 : mRails[std::size_t(row)].get();
}

QorRailingPost* QorUiPpRailingStyleComponents::post(int row) const
{
  // The row test runs before the index is formed, so row - 3 cannot become negative; rails and
  // rows from 6 on give null.
  return componentRowIsPost(row) && row < kRows ? mPosts[std::size_t(row - 3)].get() : nullptr;
}

const QorRailingPath* QorUiPpRailingStyleComponents::workingCopy(int row) const
{
  return component(row);
}

// A definition's name comes from the list gathered in the constructor. An id that is not in that
// list gives an empty text, and the profile cell then shows blank.
std::string QorUiPpRailingStyleComponents::profileText(const QorRailingPath& copy) const
{
  if (!copy.hasProfileDefinition())
    return qorEdifexText(copy.isRound() ? kRoundText : kRectangularText);
  QorRmCString name;
  return mProfiles.getNameById(copy.profileId(), name) ? name.str() : std::string();
}

// Profile and sizing choices are the same for every row. Placement choices depend on the row's
// kind and on its current profile, so they need a loaded copy; any other column gives an empty
// list.
std::vector<std::string> QorUiPpRailingStyleComponents::choices(int column, int row) const
{
  std::vector<std::string> texts;
  const QorRailingPath* copy = component(row);
  if (column == kProfile) {
    texts = {qorEdifexText(kRoundText), qorEdifexText(kRectangularText)};
    for (int i = 0; i < mProfiles.count(); ++i) {
      QorRmCString name;
      KyDbObjectId id;
      if (mProfiles.getAt(i, name, id))
        texts.push_back(name.str());
    }
  } else if (column == kSizing) {
    for (unsigned id : kSizings)
      texts.push_back(qorEdifexText(id));
  } else if (column == kPlacement && copy) {
    // The last placement fits only a profile definition.
    const std::span<const unsigned> placements = componentPlacements(row);
    // For a built-in shape nine of the ten entries remain, indices 0 to 8, which leaves out
    // kDefinitionOnlyPlacement.
    const std::size_t offered =
        copy->hasProfileDefinition() ? placements.size() : placements.size() - 1;
    for (std::size_t i = 0; i < offered; ++i)
      texts.push_back(qorEdifexText(placements[i]));
  }
  return texts;
}

// Parses the text according to the column. A sizing or placement text that matches no choice falls
// back to a default, while a length or angle that does not parse leaves the copy as it was.
void QorUiPpRailingStyleComponents::writeText(int column, int row, const std::string& text)
{
  QorRailingPath* copy = component(row);
  if (!copy)
    return;
  const bool isPost = componentRowIsPost(row);
  // Switching to a built-in shape also clears what only a definition may have: placement 9 becomes
  // 4, and sizing returns to both dimensions, matching the two open dimension cells in showRow.
  const auto shape = [&](bool round) {
    if (copy->placement() == kDefinitionOnlyPlacement)
      copy->setPlacement(kShapePlacement);
    copy->setSizingMode(kDefaultSizing);
    // Rails and posts have their own kind values; the casts to int give both branches one type.
    const int kind =
        isPost ? int(round ? QorRailingPost::kPostRound : QorRailingPost::kPostRectangular)
               : int(round ? QorRailingPath::kRound : QorRailingPath::kRectangular);
    copy->setProfile(kind);
  };
  double number = 0.0;
  switch (column) {
  case kProfile:
    // The built-in names are tested first, so a definition bearing one of them, in any case,
    // selects the shape.
    if (strcasecmp(text.c_str(), qorEdifexText(kRoundText).c_str()) == 0) {
      shape(true);
    } else if (strcasecmp(text.c_str(), qorEdifexText(kRectangularText).c_str()) == 0) {
      shape(false);
    } else {
      KyDbObjectId id;
      mProfiles.getIdByName(QorRmCString(text.c_str()), id);
      copy->setProfile(copy->profileDefinitionKind(), id);
    }
    break;
  case kSizing: {
    const int mode = componentChoiceOf(text, kSizings);
    copy->setSizingMode(mode < 0 ? kDefaultSizing : mode);
    break;
  }
  case kWidth:
  case kDepth: {
    // setDimensions takes both values, so the dimension not being edited is passed back as it is:
    // entering a width of 2 beside a depth of 1.5 sets 2 and 1.5.
    if (kydbDisToF(text, -1, number) == kKyDbRtNorm)
      copy->setDimensions(column == kWidth ? number : copy->width(),
                          column == kDepth ? number : copy->depth());
    break;
  }
  case kAngle:
    if (QorRailingPost* p = post(row); p && kydbAngToF(text, -1, number) == kKyDbRtNorm)
      p->setAngle(number);
    break;
  case kPlacement: {
    const int placement = componentChoiceOf(text, componentPlacements(row));
    copy->setPlacement(placement < 0 ? kShapePlacement : placement);
    break;
  }
  default:
    break;
  }
}

// The list.

BOOL QorUiPpRailingStyleComponents::OnInitDialog()
{
  QorUiPpFloatingViewerBased::OnInitDialog();
  // Also fills the rows, so copies loaded before the window existed appear; a later load fills
  // them again itself.
  setupList();
  return TRUE;
}

void QorUiPpRailingStyleComponents::setupList()
{
  if (!mList.createOverControl(WS_VISIBLE | WS_TABSTOP | GLS_CELLSELECT | GLS_NOCOLUMNHILITE |
                                   GLS_NOCOLUMNMOVE | GLS_CLICKEDIT | GLS_GRIDLINES,
                               this, kList))
    return;
  mList.SendMessage(WM_SETREDRAW, FALSE, 0);
  RECT client;
  mList.GetClientRect(&client);
  // Starting widths are shares of the client width, so a client 500 wide gives the title 100. They
  // add up to more than the whole, and autoSizeColumns refits them when no saved layout loads.
  const double width = client.right - client.left;
  const auto part = [width](double share) { return int(width * share); };
  const auto text = [](unsigned id) { return qorEdifexText(id); };
  mList.setName(text(kComponentListName).c_str());
  mList.setTitleWidth(part(0.20));
  // Each column carries its Column value as a key, which accepted and onGetChoices read back with
  // keyOfColumn.
  mList.addChoiceColumn(text(7903), part(0.30), kProfile, nullptr);
  mList.addChoiceColumn(text(6317), part(0.35), kSizing, nullptr);
  mList.addDistanceColumn(text(7904), part(0.15), kWidth, QorEditBoxDist::kAny, text(7904),
                          nullptr);
  mList.addDistanceColumn(text(7905), part(0.15), kDepth, QorEditBoxDist::kAny, text(7905),
                          nullptr);
  mList.addAngleColumn(text(7906), part(0.20), kAngle, QorEditBoxDist::kAny, text(7906), nullptr);
  mList.addChoiceColumn(text(4570), part(0.20), kPlacement, nullptr);
  mList.SendMessage(WM_SETREDRAW, TRUE, 0);
  mList.redraw();
  fillList();
  // Fitted after filling, so that the components' texts count as well as the headings.
  if (!mList.loadLayout(kComponentListLayout, false))
    mList.autoSizeColumns();
}

void QorUiPpRailingStyleComponents::fillList()
{
  // A load can come before the dialog has its window; the copies are kept and shown once setupList
  // runs.
  if (!mList.GetSafeHwnd())
    return;
  mList.SendMessage(WM_SETREDRAW, FALSE, 0);
  mList.deleteAllRows();
  // A row whose component is missing still gets its title, but showRow leaves its cells unset.
  for (int row = 0; row < kRows; ++row)
    if (mList.insertRow(qorEdifexText(kRowTitles[row]), row, row) >= 0)
      showRow(row);
  mList.SendMessage(WM_SETREDRAW, TRUE, 0);
  mList.redraw();
}

void QorUiPpRailingStyleComponents::showRow(int row)
{
  const QorRailingPath* copy = component(row);
  if (!copy || !mList.GetSafeHwnd())
    return;
  // A built-in shape is sized by both dimensions.
  const bool definition = copy->hasProfileDefinition();
  // With a definition, only the dimensions whose bits are in its mode can be edited: a mode with
  // just kSizedWidth greys the depth. A built-in shape opens both, whatever mode its copy holds.
  const int sizing = definition ? copy->sizingMode() & kDefaultSizing : kDefaultSizing;
  const auto set = [&](int key, const CLgcData& cell) {
    mList.setItemValue(mList.columnOfKey(key), row, cell);
  };
  std::string text;
  set(kProfile, componentCell(mList, profileText(*copy), true));
  set(kSizing, componentCell(mList, qorEdifexText(kSizings[copy->sizingMode() & 3]), definition));
  set(kWidth, componentCell(mList, qorFormatLength(copy->width(), text),
                            (sizing & QorRailingPath::kSizedWidth) != 0));
  set(kDepth, componentCell(mList, qorFormatLength(copy->depth(), text),
                            (sizing & QorRailingPath::kSizedDepth) != 0));
  // Only posts have an angle, so a rail's cell gets a greyed dash.
  const QorRailingPost* p = post(row);
  set(kAngle, p ? componentCell(mList, qorFormatAngle(p->angle(), text), true)
                : componentCell(mList, "-", false));
  const std::span<const unsigned> placements = componentPlacements(row);
  // A stored placement outside the table shows as blank instead of indexing past its end.
  const int placement = copy->placement();
  set(kPlacement, componentCell(mList,
                                placement >= 0 && placement < int(placements.size())
                                    ? qorEdifexText(placements[std::size_t(placement)])
                                    : std::string(),
                                true));
}

void QorUiPpRailingStyleComponents::onGetChoices(const GLNMHDR& record, LRESULT* result)
{
  auto* entries = reinterpret_cast<CStringArray*>(record.extra);
  std::string current;
  mList.getItemText(record.column, record.row, current);
  *result = -1;
  for (const std::string& choice : choices(mList.keyOfColumn(record.column), record.row)) {
    // The size before the Add is the index this choice is about to get, so the third choice added
    // to an empty array reports 2. With no match the result stays -1.
    if (choice == current)
      *result = entries->GetSize();
    entries->Add(choice);
  }
}

int QorUiPpRailingStyleComponents::ComponentList::accepted(CListGroup* column, int row,
                                                           CLgcData* value)
{
  std::string text;
  // A value without text still rewrites the row, as an empty text.
  const int answer = textFromValue(value, text) ? 0 : 1;
  // The write has to precede showRow, which reads the copy back and so replaces the typed text
  // with the formatted value, or with the old one if parsing failed.
  mPage.writeText(keyOfColumn(column), row, text);
  mPage.showRow(row);
  mPage.refreshViewer(true);
  return answer;
}

int QorUiPpRailingStyleComponents::ComponentList::checkAngleValue(CListGroup* column, int row,
                                                                  CLgcData* value,
                                                                  const ColumnRecord&)
{
  return accepted(column, row, value);
}

int QorUiPpRailingStyleComponents::ComponentList::checkChoiceValue(CListGroup* column, int row,
                                                                   CLgcData* value,
                                                                   const ColumnRecord&)
{
  return accepted(column, row, value);
}

int QorUiPpRailingStyleComponents::ComponentList::checkDistanceValue(CListGroup* column, int row,
                                                                     CLgcData* value,
                                                                     const ColumnRecord&)
{
  return accepted(column, row, value);
}

LRESULT QorUiPpRailingStyleComponents::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
  // WM_DESTROY reaches a parent window before its children are destroyed, so the list can still
  // report its layout here.
  if (message == WM_DESTROY && mList.GetSafeHwnd())
    mList.saveLayout(kComponentListLayout, false);
  if (message == WM_NOTIFY) {
    const auto* record = reinterpret_cast<const GLNMHDR*>(lParam);
    if (record && record->hdr.idFrom == UINT_PTR(kList) && record->hdr.code == GLN_GETCHOICES) {
      LRESULT result = -1;
      onGetChoices(*record, &result);
      // Returned directly, because the index of the current choice is the answer to the
      // notification.
      return result;
    }
  }
  return QorUiPpFloatingViewerBased::WindowProc(message, wParam, lParam);
}

// The style.

void QorUiPpRailingStyleComponents::loadFromObject(KyDbObject* object)
{
  const auto* style = object ? QorDbRailingStyle::cast(object) : nullptr;
  if (!style || !isFirstObjectLoad())
    return;
  for (int i = 0; i < 3; ++i) {
    const QorRailingPath* rail = style->railComponent(i);
    const QorRailingPost* p = style->postComponent(i);
    // A component the style lacks resets the pointer, so nothing remains from an earlier load.
    mRails[std::size_t(i)] = rail ? std::make_unique<QorRailingPath>(*rail) : nullptr;
    mPosts[std::size_t(i)] = p ? std::make_unique<QorRailingPost>(*p) : nullptr;
  }
  fillList();
}

void QorUiPpRailingStyleComponents::applyToObject(KyDbObject* object)
{
  auto* style = object ? QorDbRailingStyle::cast(object) : nullptr;
  if (!style || !isFirstObjectApply())
    return;
  // How far the posts reach is the post locations page's, which applied
  // before this page: the new components keep what it wrote, top and bottom.
  std::array<std::pair<double, double>, 3> reach{};
  // Read before the components are replaced. If the locations page has just written a top
  // extension of 2 and the working copy still holds the loaded 1, the 2 is saved here and put back
  // by the last loop.
  for (std::size_t i = 0; i < reach.size(); ++i)
    if (const QorRailingPost* p = style->postComponent(int(i)))
      reach[i] = {p->topExtension(), p->bottomExtension()};
  // The style gets a clone and the page keeps its own copy, so editing can go on after an apply. A
  // null copy leaves the style's component alone.
  for (int i = 0; i < 3; ++i)
    if (mPosts[std::size_t(i)])
      style->setPostComponent(i, std::make_unique<QorRailingPost>(*mPosts[std::size_t(i)]));
  for (int i = 0; i < 3; ++i)
    if (mRails[std::size_t(i)])
      style->setRailComponent(i, std::make_unique<QorRailingPath>(*mRails[std::size_t(i)]));
  for (std::size_t i = 0; i < reach.size(); ++i)
    if (QorRailingPost* p = style->postComponent(int(i)))
      p->setExtensions(reach[i].first, reach[i].second);
}
