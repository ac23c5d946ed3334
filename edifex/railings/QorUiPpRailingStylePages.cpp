// QorUiPpRailingStylePages.cpp - the rail locations, post locations and
// extensions pages of a railing style.
#include "QorUiPpRailingStylePages.h"

#include <algorithm>
#include <cmath>

#include "EdifexApp.h"
#include "KyGeContext.h"
#include "QorDbRailing.h"
#include "QorDbRailingStyle.h"
#include "QorDlgItems.h"
#include "QorEditBox.h"
#include "QorUiControlHelpers.h"

// Edits a railing style's extensions, rail locations and post locations on three pages with a
// shared base. Each page loads the first style into members and edit boxes, DoDataExchange moves
// them to and from the controls, and applyToObject writes them back. Committed values and clicks
// on registered checks arrive in the base's WindowProc, which updates the enabled controls through
// the page's enableRules and refreshes the viewer. Constant tables tie controls to style data by
// index, so boxes are created in table order and switches are numbered by it.
IMPLEMENT_DYNAMIC(QorUiPpRailingStylePage, QorUiPpFloatingViewerBased)
IMPLEMENT_DYNAMIC(QorUiPpRailingStyleExtensions, QorUiPpRailingStylePage)
IMPLEMENT_DYNAMIC(QorUiPpRailingStyleHDims, QorUiPpRailingStylePage)
IMPLEMENT_DYNAMIC(QorUiPpRailingStyleVDims, QorUiPpRailingStylePage)

namespace {

/// Shown as a whole number, written back truncated.
void railingPageWholeNumber(QorEditBoxDist& box)
{
  box.units = 2;
  box.precision = 0;
}

int railingPageCount(const QorEditBoxDist& box)
{
  // Cuts toward zero, so a box holding 3.9 counts as 3.
  return int(std::trunc(box.value()));
}

/// A rail group's box: its control, label, check kind, group and the
/// location value it shows (none for the bottom rails' count).
struct StyleRailBox {
  int control;
  unsigned label;
  int checkKind;
  int group;
  // A pointer to member lets one loop reach every distance, as location.*value. Null marks the
  // count, which is an integer and has to be converted separately.
  double QorRailingRailLocation::*value;
};
using Rails = QorUiWshtRailingRailLocations;
constexpr int kValueNotNegative = QorEditBoxDist::kNotNegative,
              kValuePositive = QorEditBoxDist::kPositive;
// Entry i describes mBoxes[i]. The group number indexes kStyleRailGroups and is also what
// railLocation takes: 0 for the guardrail, 1 for the handrail, 2 for the bottom rails.
constexpr StyleRailBox kStyleRailBoxes[] = {
    {Rails::kGuardrailHeight, 4012, kValueNotNegative, 0, &QorRailingRailLocation::height},
    {Rails::kGuardrailSecondHeight, 4013, kValueNotNegative, 0,
     &QorRailingRailLocation::secondHeight},
    {Rails::kGuardrailOffset, 4014, kValueNotNegative, 0, &QorRailingRailLocation::offset},
    {Rails::kHandrailHeight, 4015, kValueNotNegative, 1, &QorRailingRailLocation::height},
    {Rails::kHandrailSecondHeight, 4016, kValueNotNegative, 1,
     &QorRailingRailLocation::secondHeight},
    {Rails::kHandrailOffset, 4017, kValueNotNegative, 1, &QorRailingRailLocation::offset},
    {Rails::kBottomRailCount, 4007, kValuePositive, 2, nullptr},
    {Rails::kBottomRailHeight, 4008, kValueNotNegative, 2, &QorRailingRailLocation::height},
    {Rails::kBottomRailSecondHeight, 4009, kValueNotNegative, 2,
     &QorRailingRailLocation::secondHeight},
    {Rails::kBottomRailOffset, 3994, kValueNotNegative, 2, &QorRailingRailLocation::offset},
    {Rails::kBottomRailSpacing, 4011, kValuePositive, 2, &QorRailingRailLocation::spacing},
};
// The position of kBottomRailCount in the table above; it has to move along when entries are added
// before it.
constexpr std::size_t kRailCountBox = 6;

/// A rail group's switch, the railing component bit it sets, its choice box
/// and how many choices the box offers.
struct StyleRailGroup {
  int check, bit, list;
  std::size_t choices;
};
// The order fixes the indices of mSwitches and mPlacements, which the rules below use as plain
// numbers. The last value limits both the texts and the placement codes, so only the handrail
// offers the fifth.
constexpr StyleRailGroup kStyleRailGroups[] = {
    {Rails::kGuardrail, QorDbRailing::kGuardrailBit, Rails::kGuardrailPlacement, 4},
    {Rails::kHandrail, QorDbRailing::kHandrailBit, Rails::kHandrailPlacement, 5},
    {Rails::kLowerRail, QorDbRailing::kBottomRailBit, Rails::kBottomRailPlacement, 4},
};

using Posts = QorUiWshtRailingPostLocations;
/// The post switches in the order the page keeps them, with the railing
/// component bit each sets (0: the baluster count switch).
struct StylePostSwitch {
  int check, bit;
};
// Index order matters: enableRules and applyToObject use 0 for main posts, 2 for sub posts, 3 for
// balusters and 4 for the count switch. The 0 bit sends the last entry to the style's own count
// switch instead of the component flags.
constexpr StylePostSwitch kStylePostSwitches[] = {
    {Posts::kMainPosts, QorDbRailing::kMainPostBit},
    {Posts::kCornerPosts, QorDbRailing::kCornerPostBit},
    {Posts::kSubPosts, QorDbRailing::kSubPostBit},
    {Posts::kBalusters, QorDbRailing::kBalusterBit},
    {Posts::kCountSwitch, 0}};
struct PostBox {
  int control;
  unsigned label;
  int checkKind;
};
// Entry i describes mBoxes[i]; box() relies on the constructor adding boxes in this order.
constexpr PostBox kPostBoxes[] = {
    {Posts::kPostTop, 4004, QorEditBoxDist::kAny},
    {Posts::kPostBottom, 4003, QorEditBoxDist::kAny},
    {Posts::kPostSpacing, 3996, kValuePositive},
    {Posts::kBalusterBottom, 3989, QorEditBoxDist::kAny},
    {Posts::kBalusterSpacing, 3990, kValuePositive},
    {Posts::kBalusterCount, 3988, kValuePositive},
};

int withBit(int flags, int bit, bool on)
{
  // Changes just the given bit: flags 5 with bit 4 off gives 1, and 5 with bit 2 on gives 7.
  return on ? flags | bit : flags & ~bit;
}

} // namespace

// The shared behaviour.

QorUiPpRailingStylePage::QorUiPpRailingStylePage(UINT templateId, UINT valueMessage,
                                                 bool commitMarks, std::vector<int> checks)
    : QorUiPpFloatingViewerBased(qorEdifexApp(), templateId, 0), mValueMessage(valueMessage),
      mCommitMarks(commitMarks), mChecks(std::move(checks))
{
}

void QorUiPpRailingStylePage::addBox(std::deque<QorEditBoxDist>& boxes, unsigned label,
                                     int checkKind) const
{
  // emplace_back returns the new box, which is told to report with this page's message; WindowProc
  // listens for that same number. A deque does not move its elements as it grows, so earlier boxes
  // stay where they are.
  boxes.emplace_back(qorEdifexText(label).c_str(), checkKind).notifyMessage = mValueMessage;
}

void QorUiPpRailingStylePage::enable(std::initializer_list<int> ids, bool on)
{
  for (int id : ids)
    qorEnableDlgItem(this, id, on);
}

void QorUiPpRailingStylePage::updateControls()
{
  if (!GetSafeHwnd())
    return;
  // The rules look at members, so these are first read from the controls, and the members are
  // written back once the rules have run. Any change made to a member alone has to reach the
  // controls before this call, or it is overwritten here.
  UpdateData(TRUE);
  enableRules();
  UpdateData(FALSE);
}

void QorUiPpRailingStylePage::setUpPage(int lockCheck)
{
  qorUiHideControl(this, lockCheck, false);
  qorUiHideControl(this, kWorksheetNote, true);
  // Loaded values have to be on the controls before updateControls, whose first step reads the
  // controls back; otherwise the template's initial state would replace them. The modified mark is
  // cleared last, so setting up does not count as an edit.
  UpdateData(FALSE);
  updateControls();
  SetModified(FALSE);
}

void QorUiPpRailingStylePage::onChanged(bool mark)
{
  updateControls();
  if (mark)
    SetModified(TRUE);
  refreshViewer(true);
}

LRESULT QorUiPpRailingStylePage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
  // The mark depends on the page: the extensions page passes true, while on the two location pages
  // a committed value updates controls and viewer but sets no modified mark here.
  if (message == mValueMessage) {
    onChanged(mCommitMarks);
    return 1;
  }
  if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED &&
      std::ranges::find(mChecks, int(LOWORD(wParam))) != mChecks.end()) {
    // The click is read into the members, the page's rule may correct them, and the correction
    // goes back to the controls. Without the second UpdateData, onChanged would read the
    // uncorrected checks and lose it.
    UpdateData(TRUE);
    onCheckClicked(LOWORD(wParam));
    UpdateData(FALSE);
    onChanged(true);
    // A registered check is finished here; its click does not go on to the base class or
    // OnCommand.
    return 0;
  }
  return QorUiPpFloatingViewerBased::WindowProc(message, wParam, lParam);
}

// Extensions.

namespace {

std::vector<int> extensionChecks()
{
  std::vector<int> checks{QorUiWshtRailingExtensions::kFloorSwitch,
                          QorUiWshtRailingExtensions::kLandingSwitch};
  for (const QorUiWshtRailingExtensions::Slot& slot : QorUiWshtRailingExtensions::slots())
    checks.push_back(slot.flagBox);
  return checks;
}

} // namespace

QorUiPpRailingStyleExtensions::QorUiPpRailingStyleExtensions()
    : QorUiPpRailingStylePage(kTemplate, kValueCommitted, true, extensionChecks())
{
  // One length box per slot, in slot order, so that mLengths[i] and mUsed[i] both belong to
  // slots()[i] in the exchange, the load and the apply.
  for (const Slot& slot : QorUiWshtRailingExtensions::slots())
    addBox(mLengths, slot.label, QorEditBoxDist::kAny);
}

void QorUiPpRailingStyleExtensions::DoDataExchange(CDataExchange* dx)
{
  QorUiPpRailingStylePage::DoDataExchange(dx);
  DDX_Check(dx, kMayDiffer, mMayDiffer);
  DDX_Check(dx, QorUiWshtRailingExtensions::kFloorSwitch, mFloorOff);
  DDX_Check(dx, QorUiWshtRailingExtensions::kLandingSwitch, mLandingOff);
  for (std::size_t i = 0; i < mLengths.size(); ++i) {
    const Slot& slot = QorUiWshtRailingExtensions::slots()[i];
    DDX_Check(dx, slot.flagBox, mUsed[i]);
    qorDdxEditBox(dx, slot.lengthBox, mLengths[i]);
  }
}

BOOL QorUiPpRailingStyleExtensions::OnInitDialog()
{
  QorUiPpRailingStylePage::OnInitDialog();
  setUpPage(kMayDiffer);
  return TRUE;
}

void QorUiPpRailingStyleExtensions::enableRules()
{
  // A half switch leaves its ends to the railings; the use checks leave
  // their own boxes alone.
  for (const Slot& slot : QorUiWshtRailingExtensions::slots()) {
    // Positions 0 and 1 follow the floor switch and higher ones the landing switch, so setting
    // mFloorOff greys both boxes of a slot at position 1 and leaves one at position 2 alone.
    const bool off = slot.position < 2 ? mFloorOff != 0 : mLandingOff != 0;
    enable({slot.lengthBox, slot.flagBox}, !off);
  }
}

void QorUiPpRailingStyleExtensions::loadFromObject(KyDbObject* object)
{
  const auto* style = object ? QorDbRailingStyle::cast(object) : nullptr;
  if (!style || !isFirstObjectLoad())
    return;
  // The check is the inverse of the style's lock: a locked style shows it cleared, and
  // applyToObject turns it round again.
  mMayDiffer = style->extensionsLocked() ? 0 : 1;
  mFloorOff = style->isHalfOff(0) ? 1 : 0;
  mLandingOff = style->isHalfOff(1) ? 1 : 0;
  for (std::size_t i = 0; i < mLengths.size(); ++i) {
    const Slot& slot = QorUiWshtRailingExtensions::slots()[i];
    mLengths[i].setValue(style->extensionLength(slot.position, slot.rail), false);
    mUsed[i] = style->isExtensionUsed(slot.position, slot.rail) ? 1 : 0;
  }
}

void QorUiPpRailingStyleExtensions::applyToObject(KyDbObject* object)
{
  auto* style = object ? QorDbRailingStyle::cast(object) : nullptr;
  if (!style || !isFirstObjectApply())
    return;
  style->setLocked(QorDbRailingStyle::kExtensions, mMayDiffer == 0);
  style->setHalfOff(0, mFloorOff != 0);
  style->setHalfOff(1, mLandingOff != 0);
  const auto& slots = QorUiWshtRailingExtensions::slots();
  // All lengths are written before any use flag, so the page's flags are the last thing written
  // for each slot.
  for (std::size_t i = 0; i < mLengths.size(); ++i)
    style->setExtensionLength(slots[i].position, slots[i].rail, mLengths[i].value());
  for (std::size_t i = 0; i < mLengths.size(); ++i)
    style->setExtensionUsed(slots[i].position, slots[i].rail, mUsed[i] != 0);
}

// Rail locations.

namespace {

std::vector<int> railChecks()
{
  return {Rails::kGuardrail, Rails::kHandrail, Rails::kLowerRail,
          QorUiPpRailingStylePage::kLockCheck};
}

} // namespace

QorUiPpRailingStyleHDims::QorUiPpRailingStyleHDims()
    : QorUiPpRailingStylePage(kTemplate, kValueCommitted, false, railChecks())
{
  for (const StyleRailBox& each : kStyleRailBoxes)
    addBox(mBoxes, each.label, each.checkKind);
  // Runs after the loop, because the box has to exist before it can be set up.
  railingPageWholeNumber(mBoxes[kRailCountBox]);
}

QorEditBoxDist& QorUiPpRailingStyleHDims::box(int control)
{
  // An id that is not in the table yields the first box, so callers have to pass a control listed
  // in kStyleRailBoxes.
  for (std::size_t i = 0; i < std::size(kStyleRailBoxes); ++i)
    if (kStyleRailBoxes[i].control == control)
      return mBoxes[i];
  return mBoxes.front();
}

void QorUiPpRailingStyleHDims::DoDataExchange(CDataExchange* dx)
{
  QorUiPpRailingStylePage::DoDataExchange(dx);
  DDX_Check(dx, kLockCheck, mMayDiffer);
  for (std::size_t group = 0; group < std::size(kStyleRailGroups); ++group)
    DDX_Check(dx, kStyleRailGroups[group].check, mSwitches[group]);
  for (std::size_t i = 0; i < std::size(kStyleRailBoxes); ++i)
    qorDdxEditBox(dx, kStyleRailBoxes[i].control, mBoxes[i]);
}

BOOL QorUiPpRailingStyleHDims::OnInitDialog()
{
  QorUiPpRailingStylePage::OnInitDialog();
  for (const StyleRailGroup& group : kStyleRailGroups) {
    CWnd* list = GetDlgItem(group.list);
    if (!list)
      continue;
    ::SendMessage(list->m_hWnd, CB_RESETCONTENT, 0, 0);
    // Entry n has to stand for kPlacementCodes[n], both when a selection is shown and when it is
    // read, so the boxes must keep the order of insertion and not sort.
    for (std::size_t entry = 0; entry < group.choices; ++entry)
      ::SendMessage(list->m_hWnd, CB_ADDSTRING, 0,
                    reinterpret_cast<LPARAM>(qorEdifexText(kQorRailPlacementTexts[entry]).c_str()));
  }
  // The placement boxes are not part of DoDataExchange, so their selections are set separately,
  // once the entries exist.
  showPlacements();
  setUpPage(kLockCheck);
  return TRUE;
}

void QorUiPpRailingStyleHDims::showPlacements()
{
  for (std::size_t group = 0; group < std::size(kStyleRailGroups); ++group) {
    CWnd* list = GetDlgItem(kStyleRailGroups[group].list);
    if (!list)
      continue;
    // A value without an entry leaves the box without a selection.
    LRESULT at = -1;
    // Only the codes the group offers are searched. A guardrail holding the fifth code therefore
    // shows no selection, yet mPlacements keeps the code and applyToObject writes it back until
    // the user picks another.
    for (std::size_t entry = 0; entry < kStyleRailGroups[group].choices; ++entry)
      if (kPlacementCodes[entry] == mPlacements[group])
        at = LRESULT(entry);
    ::SendMessage(list->m_hWnd, CB_SETCURSEL, WPARAM(at), 0);
  }
}

BOOL QorUiPpRailingStyleHDims::OnCommand(WPARAM wParam, LPARAM lParam)
{
  const int id = LOWORD(wParam);
  // Handles the two selection notifications of the three placement boxes; everything else goes to
  // the base class.
  for (std::size_t group = 0; group < std::size(kStyleRailGroups); ++group) {
    if (id != kStyleRailGroups[group].list ||
        (HIWORD(wParam) != CBN_SELENDOK && HIWORD(wParam) != CBN_SELCHANGE))
      continue;
    const LRESULT at = ::SendMessage(GetDlgItem(id)->m_hWnd, CB_GETCURSEL, 0, 0);
    // The selection index is turned into its code. With no selection (-1) or an index past the
    // group's entries, the former placement stays.
    if (at >= 0 && std::size_t(at) < kStyleRailGroups[group].choices)
      mPlacements[group] = kPlacementCodes[std::size_t(at)];
    onChanged(true);
    return TRUE;
  }
  return QorUiPpRailingStylePage::OnCommand(wParam, lParam);
}

// Called after the click has been read into mSwitches. Clearing the guardrail while the handrail
// is off thus finds both at 0 and switches the handrail on; clearing the handrail does the
// reverse. The bottom rails are free of this rule.
void QorUiPpRailingStyleHDims::onCheckClicked(int id)
{
  // The guardrail and the handrail are never both off.
  if (id == Rails::kGuardrail && mSwitches[0] == 0 && mSwitches[1] == 0)
    mSwitches[1] = 1;
  else if (id == Rails::kHandrail && mSwitches[0] == 0 && mSwitches[1] == 0)
    mSwitches[0] = 1;
}

void QorUiPpRailingStyleHDims::enableRules()
{
  // An offset of 0 needs no reference. The offset stays open whatever the
  // reference, or a first reference and an offset of 0 would lock each other.
  const auto offsetGiven = [this](int control) {
    const QorEditBoxDist& offset = box(control);
    // The absolute value lets negative offsets count, and anything within the point tolerance
    // counts as 0. A box marked as varying counts as given, since its number cannot settle the
    // question.
    return offset.varies || std::fabs(offset.value()) > KyGeContext::gTol.equalPoint();
  };
  const bool guard = mSwitches[0] != 0, hand = mSwitches[1] != 0, lower = mSwitches[2] != 0;
  enable({Rails::kGuardrailHeight, Rails::kGuardrailSecondHeight, Rails::kGuardrailOffset}, guard);
  enable({Rails::kGuardrailPlacement}, guard && offsetGiven(Rails::kGuardrailOffset));
  enable({Rails::kHandrailHeight, Rails::kHandrailSecondHeight, Rails::kHandrailOffset}, hand);
  enable({Rails::kHandrailPlacement}, hand && offsetGiven(Rails::kHandrailOffset));
  enable({Rails::kBottomRailHeight, Rails::kBottomRailSecondHeight, Rails::kBottomRailCount,
          Rails::kBottomRailOffset},
         lower);
  // A single rail has nothing to be spaced from, so the spacing opens only above a count of 1.
  enable({Rails::kBottomRailSpacing}, lower && box(Rails::kBottomRailCount).value() > 1.0);
  enable({Rails::kBottomRailPlacement}, lower && offsetGiven(Rails::kBottomRailOffset));
}

void QorUiPpRailingStyleHDims::loadFromObject(KyDbObject* object)
{
  const auto* style = object ? QorDbRailingStyle::cast(object) : nullptr;
  if (!style || !isFirstObjectLoad())
    return;
  mMayDiffer = style->railLocationsLocked() ? 0 : 1;
  for (std::size_t group = 0; group < std::size(kStyleRailGroups); ++group) {
    // Tested and reduced to 0 or 1, because the raw masked bit may be any power of two and
    // DDX_Check expects a check state.
    mSwitches[group] = (style->componentFlags() & kStyleRailGroups[group].bit) ? 1 : 0;
    mPlacements[group] = style->railLocation(int(group)).offsetReference;
  }
  for (std::size_t i = 0; i < std::size(kStyleRailBoxes); ++i) {
    // The location is looked up for each box by its group: box 5, the handrail offset, reads the
    // offset of location 1, and box 6 has no member pointer and takes the count.
    const QorRailingRailLocation location = style->railLocation(kStyleRailBoxes[i].group);
    mBoxes[i].setValue(kStyleRailBoxes[i].value ? location.*kStyleRailBoxes[i].value
                                                : double(location.count),
                       false);
  }
}

void QorUiPpRailingStyleHDims::applyToObject(KyDbObject* object)
{
  auto* style = object ? QorDbRailingStyle::cast(object) : nullptr;
  if (!style || !isFirstObjectApply())
    return;
  style->setLocked(QorDbRailingStyle::kRailLocations, mMayDiffer == 0);
  int flags = style->componentFlags();
  // A style from before the components were kept leaves its railings theirs.
  if (flags != 0) {
    // Only the three rail bits are replaced; the post and baluster bits pass through as the style
    // holds them.
    for (std::size_t group = 0; group < std::size(kStyleRailGroups); ++group)
      flags = withBit(flags, kStyleRailGroups[group].bit, mSwitches[group] != 0);
    style->setComponentFlags(flags);
  }
  for (int group = 0; group < 3; ++group) {
    // The whole location is read, changed and set again, so values without a box survive, such as
    // the guardrail's and handrail's spacing and count.
    QorRailingRailLocation location = style->railLocation(group);
    for (std::size_t i = 0; i < std::size(kStyleRailBoxes); ++i) {
      if (kStyleRailBoxes[i].group != group)
        continue;
      if (kStyleRailBoxes[i].value)
        location.*kStyleRailBoxes[i].value = mBoxes[i].value();
      else
        location.count = railingPageCount(mBoxes[i]);
    }
    location.offsetReference = mPlacements[std::size_t(group)];
    style->setRailLocation(group, location);
  }
}

// Post locations.

namespace {

std::vector<int> postChecks()
{
  return {QorUiPpRailingStylePage::kLockCheck, Posts::kMainPosts, Posts::kSubPosts,
          Posts::kBalusters, Posts::kCountSwitch};
}

} // namespace

QorUiPpRailingStyleVDims::QorUiPpRailingStyleVDims()
    : QorUiPpRailingStylePage(kTemplate, kValueCommitted, false, postChecks())
{
  for (const PostBox& each : kPostBoxes)
    addBox(mBoxes, each.label, each.checkKind);
  // Looked up by control, not by a fixed index, so the table may be reordered freely.
  railingPageWholeNumber(box(Posts::kBalusterCount));
}

QorEditBoxDist& QorUiPpRailingStyleVDims::box(int control)
{
  // As on the rail page, an unlisted control falls back to the first box, here the post top.
  for (std::size_t i = 0; i < std::size(kPostBoxes); ++i)
    if (kPostBoxes[i].control == control)
      return mBoxes[i];
  return mBoxes.front();
}

void QorUiPpRailingStyleVDims::DoDataExchange(CDataExchange* dx)
{
  QorUiPpRailingStylePage::DoDataExchange(dx);
  DDX_Check(dx, kLockCheck, mMayDiffer);
  for (std::size_t i = 0; i < std::size(kStylePostSwitches); ++i)
    DDX_Check(dx, kStylePostSwitches[i].check, mSwitches[i]);
  for (std::size_t i = 0; i < std::size(kPostBoxes); ++i)
    qorDdxEditBox(dx, kPostBoxes[i].control, mBoxes[i]);
}

BOOL QorUiPpRailingStyleVDims::OnInitDialog()
{
  QorUiPpRailingStylePage::OnInitDialog();
  setUpPage(kLockCheck);
  return TRUE;
}

void QorUiPpRailingStyleVDims::enableRules()
{
  const bool main = mSwitches[0] != 0, sub = mSwitches[2] != 0;
  const bool balusters = mSwitches[3] != 0, counted = mSwitches[4] != 0;
  // Corner and sub posts depend on main posts, and post spacing needs both main and sub posts.
  // Greying does not clear a check: with main posts off, a set sub post switch keeps its value and
  // is still applied.
  enable({Posts::kPostTop, Posts::kPostBottom, Posts::kCornerPosts, Posts::kSubPosts}, main);
  enable({Posts::kPostSpacing}, main && sub);
  enable({Posts::kBalusterSpacing, Posts::kBalusterBottom, Posts::kCountSwitch}, balusters);
  // The count needs both switches, so turning balusters off greys it even while the count switch
  // stays set.
  enable({Posts::kBalusterCount}, balusters && counted);
}

void QorUiPpRailingStyleVDims::loadFromObject(KyDbObject* object)
{
  const auto* style = object ? QorDbRailingStyle::cast(object) : nullptr;
  if (!style || !isFirstObjectLoad())
    return;
  mMayDiffer = style->postLocationsLocked() ? 0 : 1;
  for (std::size_t i = 0; i < std::size(kStylePostSwitches); ++i) {
    const int bit = kStylePostSwitches[i].bit;
    // An entry with a bit reads the component flags; the one with bit 0 asks the style for its
    // baluster count switch.
    mSwitches[i] =
        (bit ? (style->componentFlags() & bit) != 0 : style->balusterCountSwitch()) ? 1 : 0;
  }
  // Both post boxes show the main post's extensions, though applying writes them to two post
  // components. The baluster has a box for its bottom only.
  box(Posts::kPostTop).setValue(qorRailingPostTopExtension(style->mainPost()), false);
  box(Posts::kPostBottom).setValue(qorRailingPostBottomExtension(style->mainPost()), false);
  box(Posts::kBalusterBottom).setValue(qorRailingPostBottomExtension(style->baluster()), false);
  box(Posts::kPostSpacing).setValue(style->postSpacing(), false);
  box(Posts::kBalusterSpacing).setValue(style->balusterSpacing(), false);
  box(Posts::kBalusterCount).setValue(double(style->balusterCount()), false);
}

void QorUiPpRailingStyleVDims::applyToObject(KyDbObject* object)
{
  auto* style = object ? QorDbRailingStyle::cast(object) : nullptr;
  if (!style || !isFirstObjectApply())
    return;
  style->setLocked(QorDbRailingStyle::kPostLocations, mMayDiffer == 0);
  int flags = style->componentFlags();
  // Skips the count switch, whose bit is 0; it goes through its own setter below.
  for (std::size_t i = 0; i < std::size(kStylePostSwitches); ++i)
    if (kStylePostSwitches[i].bit)
      flags = withBit(flags, kStylePostSwitches[i].bit, mSwitches[i] != 0);
  // A style whose flags are 0 keeps them at 0, so the switches gathered above are not recorded for
  // it.
  if (style->componentFlags() != 0)
    style->setComponentFlags(flags);
  style->setBalusterCountSwitch(mSwitches[4] != 0);
  // Components 0 and 1 get the same top and bottom, and a missing one is passed over. The
  // components page reads these values back when it applies, so they have to be in the style by
  // then.
  for (int post : {0, 1})
    if (QorRailingPost* component = style->postComponent(post))
      component->setExtensions(box(Posts::kPostTop).value(), box(Posts::kPostBottom).value());
  if (QorRailingPost* baluster = style->baluster())
    baluster->setBottomExtension(box(Posts::kBalusterBottom).value());
  // The setter takes all the post location values at once, so those this page does not edit are
  // handed back as the style reports them and only the two spacings are new.
  style->setPostLocations(style->postLocationsOn(), style->postsAtVertices(), style->balustersOn(),
                          box(Posts::kPostSpacing).value(), box(Posts::kBalusterSpacing).value(),
                          style->postLocationCount());
  style->setBalusterCount(railingPageCount(box(Posts::kBalusterCount)));
}
