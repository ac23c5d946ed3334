// QorUiWshtRailing.cpp - the railing worksheets: the frame that reads,
// merges, locks by the style, copies from it and writes back, and the
// extensions, post locations and rail locations worksheets on it.
#include "QorUiWshtRailing.h"

#include <cmath>

#include "EdifexApp.h"
#include "KyGeContext.h"
#include "QorDbRailing.h"
#include "QorDbRailingStyle.h"
#include "QorDlgItems.h"
#include "QorEditBox.h"
#include "QorUiControlHelpers.h"

namespace {

// Two lengths count as equal up to and including the geometry tolerance for points, so rounding
// noise between railings that show the same length doesn't turn a box into a varying one. The rail
// locations rules also use it to tell a zero offset from a real one.
bool railingWshtDiffers(double a, double b)
{
  return std::fabs(a - b) > KyGeContext::gTol.equalPoint();
}

} // namespace

// The frame ------------------------------------------------------------------

QorUiWshtRailing::QorUiWshtRailing(CWnd* parent, KyDbObject* railing, UINT templateId,
                                   StatusTexts texts, int hiddenControl)
    : QorUiDlgWorksheetObject(qorEdifexApp(), templateId, parent, railing), mTexts(texts),
      mHiddenControl(hiddenControl)
{
}

QorUiWshtRailing::QorUiWshtRailing(CWnd* parent, const std::vector<KyDbObjectId>& ids,
                                   UINT templateId, StatusTexts texts, int hiddenControl)
    : QorUiDlgWorksheetObject(qorEdifexApp(), templateId, parent, ids), mTexts(texts),
      mHiddenControl(hiddenControl)
{
}

QorEditBoxDist QorUiWshtRailing::labelled(unsigned label, int checkKind)
{
  return QorEditBoxDist(qorEdifexText(label).c_str(), checkKind);
}

// The derived constructors call this for their edit boxes, after the base has been given its
// object or ids, since the answer of isSingleObject() decides whether a box may show differing
// values. The message set here comes back through WindowProc, which applies the enabling rules
// again.
void QorUiWshtRailing::prepareBox(QorEditBoxDist& box)
{
  box.notifyMessage = kValueChanged;
  box.allowVaries = !isSingleObject();
}

// Takes in one railing per call and merges it with those loaded before. The first call sets the
// status, the common style and the boxes; later calls can only widen them to "differs". An object
// that isn't a railing is passed over.
void QorUiWshtRailing::loadFromObject(KyDbObject* object)
{
  const auto* railing = object ? QorDbRailing::cast(object) : nullptr;
  if (!railing)
    return;
  const bool first = getLoadCount() == 0;
  if (KyDbOpenGuard<QorDbRailingStyle> style(railing->styleId(), KyDbOpenMode::eForRead); style) {
    const bool locked = isLocked(*style);
    if (first) {
      mStyleStatus = locked ? kStyleLocked : kStyleEditable;
      mCommonStyle = railing->styleId();
    } else {
      // Once the status is kStylesDiffer neither test matches, so it stays there for the rest of
      // the load.
      if ((locked && mStyleStatus == kStyleEditable) || (!locked && mStyleStatus == kStyleLocked))
        mStyleStatus = kStylesDiffer;
      // A null common style stands for "more than one style" and stays null. With styles A, A, B,
      // A the member goes A, A, null, null: the last A doesn't bring it back.
      if (!mCommonStyle.isNull() && mCommonStyle != railing->styleId())
        mCommonStyle = KyDbObjectId();
    }
  }
  // Reached even when the style couldn't be opened, so the railing's values still take part in the
  // merge.
  read(*railing, first);
}

// The lock is asked for each railing by its own style, not taken from the merged status. In a
// selection with locked and unlocked styles the controls are open for input, and it is this test
// that keeps the locked railings as they are.
void QorUiWshtRailing::applyToObject(KyDbObject* object)
{
  auto* railing = object ? QorDbRailing::cast(object) : nullptr;
  if (!railing)
    return;
  // A railing whose style can't be read, or locks these settings, keeps them.
  KyDbOpenGuard<QorDbRailingStyle> style(railing->styleId(), KyDbOpenMode::eForRead);
  if (!style || isLocked(*style))
    return;
  write(*railing);
}

std::string QorUiWshtRailing::styleText(int status) const
{
  const unsigned id = status == kStyleLocked    ? mTexts.locked
                      : status == kStylesDiffer ? mTexts.mixed
                                                : mTexts.editable;
  return qorEdifexText(id);
}

// Brings the status text and the enabled controls in line with the current input. It begins by
// reading the controls into the members, as enableRules() decides from the members. Code that has
// changed a member must therefore show it with UpdateData(FALSE) before calling this, or the old
// control content overwrites the change.
void QorUiWshtRailing::updateControls()
{
  if (!GetSafeHwnd())
    return;
  UpdateData(TRUE);
  mStatusText = styleText(mStyleStatus);
  // With differing styles the worksheet stays editable; applyToObject() sorts out the locked
  // railings later.
  bool editable = mStyleStatus != kStyleLocked;
  // If all loaded styles were the same one, its lock is asked again here and replaces the merged
  // status. With a null id the guard holds no style and the merged status stands.
  if (KyDbOpenGuard<QorDbRailingStyle> style(mCommonStyle, KyDbOpenMode::eForRead); style) {
    editable = !isLocked(*style);
    mStatusText = styleText(editable ? kStyleEditable : kStyleLocked);
  }
  SetDlgItemText(kStatusText, mStatusText.c_str());
  enableRules(editable);
  // Copying needs one style to copy from, so the button is off for railings of several styles even
  // where their values may be edited.
  qorEnableDlgItem(this, kCopyFromStyle, editable && !mCommonStyle.isNull());
  UpdateData(FALSE);
}

// Replaces the worksheet's values with those of the common style; the railings themselves change
// later, through applyToObject(). It does nothing without a common style, and the window checks
// let it run before the dialog exists.
void QorUiWshtRailing::copyFromStyle()
{
  KyDbOpenGuard<QorDbRailingStyle> style(mCommonStyle, KyDbOpenMode::eForRead);
  if (!style)
    return;
  if (GetSafeHwnd())
    UpdateData(TRUE);
  takeStyle(*style);
  // Has to come before updateControls(), which reads the controls first and would otherwise put
  // the values from before the copy back into the members.
  if (GetSafeHwnd())
    UpdateData(FALSE);
  updateControls();
}

// The order matters: the base class sets up the dialog, setUp() then adjusts check boxes and lists
// to what was merged, the members are shown again, and last updateControls() reads them back and
// applies the rules.
BOOL QorUiWshtRailing::OnInitDialog()
{
  QorUiDlgWorksheetObject::OnInitDialog();
  qorHideDlgItem(this, kStatusText, false);
  qorHideDlgItem(this, mHiddenControl, true);
  setUp();
  // Shown again: a box made three-state only now shows its mixed mark.
  UpdateData(FALSE);
  updateControls();
  return TRUE;
}

void QorUiWshtRailing::DoDataExchange(CDataExchange* dx)
{
  QorUiDlgWorksheetObject::DoDataExchange(dx);
}

// Handles the copy button and the check boxes that the derived worksheet claims through isCheck();
// other commands go on to the base class.
BOOL QorUiWshtRailing::OnCommand(WPARAM wParam, LPARAM lParam)
{
  const int id = LOWORD(wParam);
  if (HIWORD(wParam) == BN_CLICKED && id == kCopyFromStyle) {
    copyFromStyle();
    return TRUE;
  }
  if (HIWORD(wParam) == BN_CLICKED && isCheck(id)) {
    // The new check mark must be in the members before onCheckClicked() looks at them. If that
    // method then changes another state, it has to show it itself, because updateControls() reads
    // the controls once more.
    UpdateData(TRUE);
    onCheckClicked(id);
    updateControls();
    return TRUE;
  }
  return QorUiDlgWorksheetObject::OnCommand(wParam, lParam);
}

// An edit box reports a changed value with kValueChanged, the message set in prepareBox(). The
// rules are applied again at once, since some depend on values: a rail's placement list, for
// instance, depends on its offset.
LRESULT QorUiWshtRailing::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
  if (message != kValueChanged)
    return QorUiDlgWorksheetObject::WindowProc(message, wParam, lParam);
  updateControls();
  return 1;
}

void QorUiWshtRailing::enable(std::initializer_list<int> ids, bool on)
{
  for (int id : ids)
    qorEnableDlgItem(this, id, on);
}

// Translates between the worksheet's state constants and the button's check values in both
// directions. The member is assigned only while saving, so showing a state can't alter it.
void QorUiWshtRailing::ddxState(CDataExchange* dx, int id, int& state)
{
  // Checked is on, unchecked off, the indeterminate mark mixed.
  int check = state == kOn ? BST_CHECKED : state == kMixed ? BST_INDETERMINATE : BST_UNCHECKED;
  DDX_Check(dx, id, check);
  if (dx->m_bSaveAndValidate)
    state = check == BST_CHECKED ? kOn : check == BST_INDETERMINATE ? kMixed : kOff;
}

// The first railing sets the state and a later one that disagrees makes it mixed, which is final:
// on, on, off, on gives on, on, mixed, mixed.
void QorUiWshtRailing::mergeState(int& state, bool value, bool first)
{
  if (first)
    state = value ? kOn : kOff;
  else if (state != kMixed && (state == kOn) != value)
    state = kMixed;
}

// The box keeps the first railing's value, and each later railing is compared with that one. For
// 900, 900, 1000 it ends with the value 900 and varies set; a further 900 doesn't clear varies
// again.
void QorUiWshtRailing::mergeLength(QorEditBoxDist& box, double value, bool first, bool markChanged)
{
  if (first) {
    box.varies = false;
    box.setValue(value, markChanged);
  } else if (railingWshtDiffers(box.value(), value)) {
    box.varies = true;
  }
}

// Counts are compared as whole numbers without the length tolerance, after the box's double has
// gone through countOf().
void QorUiWshtRailing::mergeCount(QorEditBoxDist& box, int count, bool first, bool markChanged)
{
  if (first) {
    box.varies = false;
    box.setValue(count, markChanged);
  } else if (countOf(box) != count) {
    box.varies = true;
  }
}

// Cuts the fraction off instead of rounding, so 3.9 in the box is taken as 3.
int QorUiWshtRailing::countOf(const QorEditBoxDist& box)
{
  return static_cast<int>(std::trunc(box.value()));
}

// Puts one merged state into a railing's own flags, where mixed leaves the bit as that railing has
// it. With flags 5 and bit 4, on gives 5, off gives 1 and mixed gives 5; with flags 1, on gives 5
// and mixed gives 1.
int QorUiWshtRailing::withState(int flags, int bit, int state)
{
  if (state == kOn)
    return flags | bit;
  if (state == kOff)
    return flags & ~bit;
  return flags;
}

// When the railings agree, the user should be able to choose just on or off. For mixed railings
// the third state is kept, so the user can go back to leaving each railing its own setting.
void QorUiWshtRailing::twoStateUnlessMixed(int id, int state)
{
  if (state != kMixed)
    qorSetThreeState(this, id, false);
}

// The extensions worksheet ---------------------------------------------------

namespace {

constexpr QorUiWshtRailing::StatusTexts kExtensionTexts{6246, 6245, 6247};
constexpr int kExtensionsHidden = 1278;
constexpr int kGuard = QorDbRailing::kGuardrailBit, kHand = QorDbRailing::kHandrailBit;

/// The floor-level ends are positions 0 and 1, the landing ends 2 and 3.
bool atFloor(const QorUiWshtRailingExtensions::Slot& slot)
{
  return slot.position < QorRailingData::kEndAtLanding;
}

} // namespace

// The order of the rows is the index into mLengths and mFlags as well: makeBoxes() creates the
// lengths by walking this table, and reading, writing and data exchange pair them by index. The
// four guardrail ends come first, then the four handrail ends. Rows and arrays have to change
// together.
const std::array<QorUiWshtRailingExtensions::Slot, QorUiWshtRailingExtensions::kSlots>&
QorUiWshtRailingExtensions::slots()
{
  static const std::array<Slot, kSlots> table = {{
      {0, kGuard, 2077, 6233, 1335},
      {1, kGuard, 2280, 6229, 1473},
      {2, kGuard, 2079, 6227, 1337},
      {3, kGuard, 2282, 6231, 1475},
      {0, kHand, 2078, 6226, 1336},
      {1, kHand, 2281, 6230, 1474},
      {2, kHand, 2080, 6228, 1338},
      {3, kHand, 2283, 6232, 1476},
  }};
  return table;
}

QorUiWshtRailingExtensions::QorUiWshtRailingExtensions(CWnd* parent, KyDbObject* railing)
    : QorUiWshtRailing(parent, railing, kTemplate, kExtensionTexts, kExtensionsHidden)
{
  makeBoxes();
}

QorUiWshtRailingExtensions::QorUiWshtRailingExtensions(CWnd* parent,
                                                       const std::vector<KyDbObjectId>& ids)
    : QorUiWshtRailing(parent, ids, kTemplate, kExtensionTexts, kExtensionsHidden)
{
  makeBoxes();
}

void QorUiWshtRailingExtensions::makeBoxes()
{
  // No sign check: a negative length falls short of the end.
  for (const Slot& slot : slots())
    prepareBox(mLengths.emplace_back(qorEdifexText(slot.label).c_str(), QorEditBoxDist::kAny));
}

bool QorUiWshtRailingExtensions::isLocked(const QorDbRailingStyle& style) const
{
  return style.extensionsLocked();
}

// Merges the two switches and, for each slot, a length and a flag. The check boxes use the same
// rule as mergeState() but hold the plain numbers that DDX_Check exchanges.
void QorUiWshtRailingExtensions::read(const QorDbRailing& railing, bool first)
{
  // Check boxes here hold 0 off, 1 on, 2 mixed.
  const auto merge = [first](int& box, bool value) {
    // A box at 2 stays there. A later true differs from "box is 1" and sets 2 again, while a later
    // false matches and changes nothing.
    if (first)
      box = value ? 1 : 0;
    else if ((box == 1) != value)
      box = 2;
  };
  merge(mFloor, railing.floorExtensionSwitch());
  merge(mLanding, railing.landingExtensionSwitch());
  for (int i = 0; i < kSlots; ++i) {
    const Slot& slot = slots()[std::size_t(i)];
    mergeLength(mLengths[std::size_t(i)], railing.extension(slot.position, slot.rail), first);
    merge(mFlags[std::size_t(i)], railing.extensionFlag(slot.position, slot.rail));
  }
}

// Mixed switches and flags are skipped, and so are lengths not marked as changed, so each railing
// keeps its own value wherever the worksheet has no common answer.
void QorUiWshtRailingExtensions::write(QorDbRailing& railing) const
{
  if (mFloor != 2)
    railing.setFloorExtensionSwitch(mFloor == 1);
  if (mLanding != 2)
    railing.setLandingExtensionSwitch(mLanding == 1);
  for (int i = 0; i < kSlots; ++i)
    if (mLengths[std::size_t(i)].isValueChanged())
      railing.setExtension(slots()[std::size_t(i)].position, slots()[std::size_t(i)].rail,
                           mLengths[std::size_t(i)].value());
  for (int i = 0; i < kSlots; ++i)
    if (mFlags[std::size_t(i)] != 2)
      railing.setExtensionFlag(slots()[std::size_t(i)].position, slots()[std::size_t(i)].rail,
                               mFlags[std::size_t(i)] == 1);
}

// Clears every mixed mark: after the copy all switches, flags and lengths have one definite value.
// The lengths are marked as changed, because write() would pass over them otherwise.
void QorUiWshtRailingExtensions::takeStyle(const QorDbRailingStyle& style)
{
  mFloor = style.floorExtensionSwitch() ? 1 : 0;
  mLanding = style.landingExtensionSwitch() ? 1 : 0;
  for (int i = 0; i < kSlots; ++i) {
    const Slot& slot = slots()[std::size_t(i)];
    mLengths[std::size_t(i)].varies = false;
    mLengths[std::size_t(i)].setValue(style.extension(slot.position, slot.rail), true);
    mFlags[std::size_t(i)] = style.extensionFlag(slot.position, slot.rail) ? 1 : 0;
  }
}

// A mixed switch counts as not on, so its ends stay open for input. With mFloor 1 and mLanding 0,
// the rows for positions 0 and 1 of both rails are disabled and those for positions 2 and 3
// enabled.
void QorUiWshtRailingExtensions::enableRules(bool editable)
{
  enable({kFloorSwitch, kLandingSwitch}, editable);
  // A switch that is on leaves its ends to the style.
  for (const Slot& slot : slots()) {
    const bool on = editable && (atFloor(slot) ? mFloor : mLanding) != 1;
    enable({slot.lengthBox, slot.flagBox}, on);
  }
}

// Names the check boxes whose clicks the frame handles itself. A box left out here would be
// treated as an ordinary command, and the enabling rules wouldn't follow its click.
bool QorUiWshtRailingExtensions::isCheck(int id) const
{
  if (id == kFloorSwitch || id == kLandingSwitch)
    return true;
  for (const Slot& slot : slots())
    if (slot.flagBox == id)
      return true;
  return false;
}

// Only boxes that merged to mixed are given a third state. The frame shows the members again after
// this, since the mark couldn't appear on a two-state box.
void QorUiWshtRailingExtensions::setUp()
{
  for (int i = 0; i < kSlots; ++i)
    if (mFlags[std::size_t(i)] == 2)
      qorMakeCheckThreeState(this, slots()[std::size_t(i)].flagBox);
  if (mFloor == 2)
    qorMakeCheckThreeState(this, kFloorSwitch);
  if (mLanding == 2)
    qorMakeCheckThreeState(this, kLandingSwitch);
}

void QorUiWshtRailingExtensions::DoDataExchange(CDataExchange* dx)
{
  QorUiWshtRailing::DoDataExchange(dx);
  // These members go straight to DDX_Check without ddxState(), as their 0, 1 and 2 are already the
  // button's unchecked, checked and indeterminate values.
  DDX_Check(dx, kFloorSwitch, mFloor);
  DDX_Check(dx, kLandingSwitch, mLanding);
  for (int i = 0; i < kSlots; ++i) {
    qorDdxEditBox(dx, slots()[std::size_t(i)].lengthBox, mLengths[std::size_t(i)]);
    DDX_Check(dx, slots()[std::size_t(i)].flagBox, mFlags[std::size_t(i)]);
  }
}

void QorUiWshtRailingExtensions::OnCancel()
{
  // Fetched before the base class closes the dialog. The cancel command is then posted rather than
  // sent, so the opener handles it after this handler has returned.
  CWnd* opener = GetParent();
  QorUiWshtRailing::OnCancel();
  // The window that opened the worksheet is cancelled with it.
  if (opener)
    opener->PostMessage(WM_COMMAND, IDCANCEL, 0);
}

// The post locations worksheet ---------------------------------------------

namespace {

constexpr QorUiWshtRailing::StatusTexts kLocationTexts{6258, 6257, 6259};
constexpr int kLocationsHidden = 1277;
using PostWsht = QorUiWshtRailingPostLocations;

/// The component boxes with their railing bits, in the order of `mStates`.
struct PostBit {
  int control, bit;
};
// Rows here are settings kept as bits of the railing's component flags. The baluster count switch
// isn't among them: it has a getter and setter of its own and is merged and written separately.
constexpr PostBit kPostBits[] = {
    {PostWsht::kMainPosts, QorDbRailing::kMainPostBit},
    {PostWsht::kSubPosts, QorDbRailing::kSubPostBit},
    {PostWsht::kCornerPosts, QorDbRailing::kCornerPostBit},
    {PostWsht::kBalusters, QorDbRailing::kBalusterBit},
};

} // namespace

QorUiWshtRailingPostLocations::QorUiWshtRailingPostLocations(CWnd* parent, KyDbObject* railing)
    : QorUiWshtRailing(parent, railing, kTemplate, kLocationTexts, kLocationsHidden)
{
  prepareBoxes();
}

QorUiWshtRailingPostLocations::QorUiWshtRailingPostLocations(CWnd* parent,
                                                             const std::vector<KyDbObjectId>& ids)
    : QorUiWshtRailing(parent, ids, kTemplate, kLocationTexts, kLocationsHidden)
{
  prepareBoxes();
}

void QorUiWshtRailingPostLocations::prepareBoxes()
{
  mBalusterCount.units = 2;
  mBalusterCount.precision = 0;
  for (QorEditBoxDist* box : {&mPostSpacing, &mBalusterSpacing, &mPostTop, &mPostBottom,
                              &mBalusterBottom, &mBalusterCount})
    prepareBox(*box);
}

// Maps a control to its merged state. The count switch has no case of its own and takes the
// default slot, so a new check box needs a case here or it would share that slot.
int& QorUiWshtRailingPostLocations::stateOf(int control)
{
  switch (control) {
  case kMainPosts:
    return mStates[0];
  case kSubPosts:
    return mStates[1];
  case kCornerPosts:
    return mStates[2];
  case kBalusters:
    return mStates[3];
  default:
    return mStates[4];
  }
}

// The cast only lets the const methods use the one lookup in stateOf(); nothing is modified
// through it.
int QorUiWshtRailingPostLocations::state(int control) const
{
  return const_cast<QorUiWshtRailingPostLocations*>(this)->stateOf(control);
}

QorEditBoxDist& QorUiWshtRailingPostLocations::box(int control)
{
  switch (control) {
  case kPostSpacing:
    return mPostSpacing;
  case kBalusterSpacing:
    return mBalusterSpacing;
  case kPostTop:
    return mPostTop;
  case kPostBottom:
    return mPostBottom;
  case kBalusterBottom:
    return mBalusterBottom;
  default:
    return mBalusterCount;
  }
}

bool QorUiWshtRailingPostLocations::isLocked(const QorDbRailingStyle& style) const
{
  return style.postLocationsLocked();
}

// The top and bottom post extensions shown are those of the main post. A railing without the post
// in question counts as having the extension 0, which can make the box vary against railings that
// do have one.
void QorUiWshtRailingPostLocations::read(const QorDbRailing& railing, bool first)
{
  for (const PostBit& entry : kPostBits)
    mergeState(stateOf(entry.control), railing.hasComponent(entry.bit), first);
  mergeState(stateOf(kCountSwitch), railing.balusterCountSwitch(), first);
  mergeLength(mPostSpacing, railing.postSpacing(), first);
  mergeLength(mBalusterSpacing, railing.balusterSpacing(), first);
  mergeLength(mPostTop, qorRailingPostTopExtension(railing.mainPost()), first);
  mergeLength(mPostBottom, qorRailingPostBottomExtension(railing.mainPost()), first);
  mergeLength(mBalusterBottom, qorRailingPostBottomExtension(railing.baluster()), first);
  mergeCount(mBalusterCount, railing.balusterCount(), first);
}

void QorUiWshtRailingPostLocations::write(QorDbRailing& railing) const
{
  int flags = railing.componentFlags();
  for (const PostBit& entry : kPostBits)
    flags = withState(flags, entry.bit, state(entry.control));
  // The flags are set only if they come out different, so a railing that already has the wanted
  // components isn't touched on their account.
  if (flags != railing.componentFlags())
    railing.setComponentFlags(flags);
  if (state(kCountSwitch) != kMixed)
    railing.setBalusterCountSwitch(state(kCountSwitch) == kOn);
  if (mPostSpacing.isValueChanged())
    railing.setPostSpacing(mPostSpacing.value());
  if (mBalusterSpacing.isValueChanged())
    railing.setBalusterSpacing(mBalusterSpacing.value());
  if (mBalusterCount.isValueChanged())
    railing.setBalusterCount(countOf(mBalusterCount));
  // The post extensions reach the sub-posts as well as the main posts.
  for (QorRailingPost* post : {railing.mainPost(), railing.subPost()}) {
    // Either post may be missing, hence the null test. The sub-post receives the value read from
    // the main post's box, even if its own extension was different before, but only once that box
    // is marked as changed.
    if (post && mPostTop.isValueChanged())
      post->setTopExtension(mPostTop.value());
    if (post && mPostBottom.isValueChanged())
      post->setBottomExtension(mPostBottom.value());
  }
  if (QorRailingPost* baluster = railing.baluster(); baluster && mBalusterBottom.isValueChanged())
    baluster->setBottomExtension(mBalusterBottom.value());
}

// All states become definite and each box gets the style's value marked as changed, so write()
// passes the whole set on to every railing that may be edited.
void QorUiWshtRailingPostLocations::takeStyle(const QorDbRailingStyle& style)
{
  stateOf(kMainPosts) = style.hasMainPosts() ? kOn : kOff;
  stateOf(kSubPosts) = style.hasSubPosts() ? kOn : kOff;
  stateOf(kCornerPosts) = style.hasCornerPosts() ? kOn : kOff;
  stateOf(kBalusters) = style.hasBalusters() ? kOn : kOff;
  stateOf(kCountSwitch) = style.balusterCountSwitch() ? kOn : kOff;
  const std::pair<QorEditBoxDist*, double> values[] = {
      {&mPostSpacing, style.postSpacing()},
      {&mBalusterSpacing, style.balusterSpacing()},
      {&mPostTop, qorRailingPostTopExtension(style.mainPost())},
      {&mPostBottom, qorRailingPostBottomExtension(style.mainPost())},
      {&mBalusterBottom, qorRailingPostBottomExtension(style.baluster())},
      {&mBalusterCount, double(style.balusterCount())},
  };
  for (const auto& [box, value] : values) {
    box->varies = false;
    box->setValue(value, true);
  }
}

// A mixed state counts as present, because some of the railings have the component. Post spacing
// needs both main posts and sub-posts, and the baluster count needs balusters and its switch.
void QorUiWshtRailingPostLocations::enableRules(bool editable)
{
  const bool main = state(kMainPosts) != kOff;
  const bool balusters = state(kBalusters) != kOff;
  enable({kMainPosts, kBalusters}, editable);
  enable({kSubPosts, kCornerPosts, kPostTop, kPostBottom}, editable && main);
  enable({kCountSwitch, kBalusterSpacing, kBalusterBottom}, editable && balusters);
  enable({kPostSpacing}, editable && main && state(kSubPosts) != kOff);
  enable({kBalusterCount}, editable && balusters && state(kCountSwitch) != kOff);
}

bool QorUiWshtRailingPostLocations::isCheck(int id) const
{
  return id == kMainPosts || id == kSubPosts || id == kCornerPosts || id == kBalusters ||
         id == kCountSwitch;
}

// The sub-post box is disabled while main posts are off, so what this changes in practice is a
// mixed main-post box, which becomes on. Without showing it at once, updateControls() would read
// the old mark back.
void QorUiWshtRailingPostLocations::onCheckClicked(int id)
{
  // Sub-posts stand between main posts.
  if (id == kSubPosts && state(kSubPosts) == kOn) {
    stateOf(kMainPosts) = kOn;
    UpdateData(FALSE);
  }
}

void QorUiWshtRailingPostLocations::setUp()
{
  for (const PostBit& entry : kPostBits)
    twoStateUnlessMixed(entry.control, state(entry.control));
}

void QorUiWshtRailingPostLocations::DoDataExchange(CDataExchange* dx)
{
  QorUiWshtRailing::DoDataExchange(dx);
  for (int control : {kMainPosts, kSubPosts, kCornerPosts, kBalusters, kCountSwitch})
    ddxState(dx, control, stateOf(control));
  for (int control :
       {kPostSpacing, kBalusterSpacing, kPostTop, kPostBottom, kBalusterBottom, kBalusterCount})
    qorDdxEditBox(dx, control, box(control));
}

// The rail locations worksheet ---------------------------------------------

namespace {

using RailWsht = QorUiWshtRailingRailLocations;

/// A value box: its control, label and check, and the railing's and the
/// style's value of it.
struct RailValue {
  int control;
  unsigned label;
  int checkKind;
  // The three member pointers are null in the row of the bottom rail count, whose value is a whole
  // number and goes through mergeCount() and setBottomRailCount(). Loops over the table must
  // single out that row before calling through them.
  double (QorDbRailing::*read)() const;
  Kymo::ErrorStatus (QorDbRailing::*set)(double);
  double (QorDbRailingStyle::*fromStyle)() const;
};
constexpr int kNotNegative = QorEditBoxDist::kNotNegative, kPositive = QorEditBoxDist::kPositive;
// The position in this table is also the index into mBoxes, and RailGroup refers to it by number.
// Inserting or moving a row means adjusting the group ranges, kCountValue and kBottomOffsetValue.
const RailValue kRailValues[] = {
    {RailWsht::kGuardrailHeight, 4012, kNotNegative, &QorDbRailing::guardrailHeight,
     &QorDbRailing::setGuardrailHeight, &QorDbRailingStyle::guardrailHeight},
    {RailWsht::kGuardrailSecondHeight, 4013, kNotNegative, &QorDbRailing::guardrailSecondHeight,
     &QorDbRailing::setGuardrailSecondHeight, &QorDbRailingStyle::guardrailSecondHeight},
    {RailWsht::kGuardrailOffset, 4014, kNotNegative, &QorDbRailing::guardrailOffset,
     &QorDbRailing::setGuardrailOffset, &QorDbRailingStyle::guardrailOffset},
    {RailWsht::kHandrailHeight, 4015, kNotNegative, &QorDbRailing::handrailHeight,
     &QorDbRailing::setHandrailHeight, &QorDbRailingStyle::handrailHeight},
    {RailWsht::kHandrailSecondHeight, 4016, kNotNegative, &QorDbRailing::handrailSecondHeight,
     &QorDbRailing::setHandrailSecondHeight, &QorDbRailingStyle::handrailSecondHeight},
    {RailWsht::kHandrailOffset, 4017, kNotNegative, &QorDbRailing::handrailOffset,
     &QorDbRailing::setHandrailOffset, &QorDbRailingStyle::handrailOffset},
    {RailWsht::kBottomRailHeight, 4008, kNotNegative, &QorDbRailing::bottomRailHeight,
     &QorDbRailing::setBottomRailHeight, &QorDbRailingStyle::bottomRailHeight},
    {RailWsht::kBottomRailSecondHeight, 4009, kNotNegative, &QorDbRailing::bottomRailSecondHeight,
     &QorDbRailing::setBottomRailSecondHeight, &QorDbRailingStyle::bottomRailSecondHeight},
    {RailWsht::kBottomRailCount, 4007, kPositive, nullptr, nullptr, nullptr},
    {RailWsht::kBottomRailSpacing, 4011, kPositive, &QorDbRailing::bottomRailSpacing,
     &QorDbRailing::setBottomRailSpacing, &QorDbRailingStyle::bottomRailSpacing},
    {RailWsht::kBottomRailOffset, 3994, kNotNegative, &QorDbRailing::bottomRailOffset,
     &QorDbRailing::setBottomRailOffset, &QorDbRailingStyle::bottomRailOffset},
};

/// Each rail's state box, railing bit, placement list and the values
/// written before its placement (indices into kRailValues).
struct RailGroup {
  int check, bit, list;
  // A half-open range: 0 to 3 covers rows 0, 1 and 2, the guardrail's two heights and its offset.
  // The three ranges 0 to 3, 3 to 6 and 6 to 11 together cover all eleven rows once.
  std::size_t firstValue, endValue;
  int (QorDbRailing::*placement)() const;
  Kymo::ErrorStatus (QorDbRailing::*setPlacement)(int);
  int (QorDbRailingStyle::*stylePlacement)() const;
  bool (QorDbRailingStyle::*styleHas)() const;
};
// The row number is the index into mPlacements, and placementEntries() relies on the handrail
// being row 1.
const RailGroup kRailGroups[] = {
    {RailWsht::kGuardrail, QorDbRailing::kGuardrailBit, RailWsht::kGuardrailPlacement, 0, 3,
     &QorDbRailing::guardrailPlacement, &QorDbRailing::setGuardrailPlacement,
     &QorDbRailingStyle::guardrailPlacement, &QorDbRailingStyle::hasGuardrail},
    {RailWsht::kHandrail, QorDbRailing::kHandrailBit, RailWsht::kHandrailPlacement, 3, 6,
     &QorDbRailing::handrailPlacement, &QorDbRailing::setHandrailPlacement,
     &QorDbRailingStyle::handrailPlacement, &QorDbRailingStyle::hasHandrail},
    {RailWsht::kLowerRail, QorDbRailing::kBottomRailBit, RailWsht::kBottomRailPlacement, 6, 11,
     &QorDbRailing::bottomRailPlacement, &QorDbRailing::setBottomRailPlacement,
     &QorDbRailingStyle::bottomRailPlacement, &QorDbRailingStyle::hasBottomRails},
};
constexpr std::size_t kCountValue = 8;
constexpr std::size_t kBottomOffsetValue = 10;

/// The entries of a rail's list: the handrail has one more.
std::size_t placementEntries(std::size_t rail)
{
  return rail == 1 ? 5 : 4;
}

} // namespace

QorUiWshtRailingRailLocations::QorUiWshtRailingRailLocations(CWnd* parent, KyDbObject* railing)
    : QorUiWshtRailing(parent, railing, kTemplate, kLocationTexts, kLocationsHidden)
{
  makeBoxes();
}

QorUiWshtRailingRailLocations::QorUiWshtRailingRailLocations(CWnd* parent,
                                                             const std::vector<KyDbObjectId>& ids)
    : QorUiWshtRailing(parent, ids, kTemplate, kLocationTexts, kLocationsHidden)
{
  makeBoxes();
}

// Boxes are appended in table order, which is what makes mBoxes[i] belong to kRailValues[i].
void QorUiWshtRailingRailLocations::makeBoxes()
{
  for (const RailValue& value : kRailValues)
    prepareBox(mBoxes.emplace_back(qorEdifexText(value.label).c_str(), value.checkKind));
  // The bottom rails are counted in whole numbers.
  mBoxes[kCountValue].units = 2;
  mBoxes[kCountValue].precision = 0;
}

int& QorUiWshtRailingRailLocations::stateOf(int control)
{
  return mStates[control == kGuardrail ? 0 : control == kHandrail ? 1 : 2];
}

int QorUiWshtRailingRailLocations::state(int control) const
{
  return const_cast<QorUiWshtRailingRailLocations*>(this)->stateOf(control);
}

QorEditBoxDist& QorUiWshtRailingRailLocations::box(int control)
{
  for (std::size_t i = 0; i < std::size(kRailValues); ++i)
    if (kRailValues[i].control == control)
      return mBoxes[i];
  return mBoxes[kCountValue];
}

bool QorUiWshtRailingRailLocations::isLocked(const QorDbRailingStyle& style) const
{
  return style.railLocationsLocked();
}

// Merges states, placements and values. For a placement the first railing's code is kept, and a
// later railing with another code only sets the mixed mark.
void QorUiWshtRailingRailLocations::read(const QorDbRailing& railing, bool first)
{
  for (std::size_t rail = 0; rail < std::size(kRailGroups); ++rail) {
    const RailGroup& group = kRailGroups[rail];
    mergeState(stateOf(group.check), railing.hasComponent(group.bit), first);
    const int code = (railing.*group.placement)();
    Placement& placement = mPlacements[rail];
    if (first)
      placement = {code, false};
    else if (code != placement.code)
      placement.mixed = true;
  }
  // The first railing's values are written to all unless another differs.
  for (std::size_t i = 0; i < std::size(kRailValues); ++i) {
    // The bottom rail offset is the one value loaded without the changed mark.
    const bool mark = i != kBottomOffsetValue;
    if (i == kCountValue)
      mergeCount(mBoxes[i], railing.bottomRailCount(), first, mark);
    else
      mergeLength(mBoxes[i], (railing.*kRailValues[i].read)(), first, mark);
  }
}

// Writes the component flags first, then, rail by rail, the values marked as changed, followed by
// the placement. A placement that isn't mixed is written without a test for change.
void QorUiWshtRailingRailLocations::write(QorDbRailing& railing) const
{
  int flags = railing.componentFlags();
  for (const RailGroup& group : kRailGroups)
    flags = withState(flags, group.bit, state(group.check));
  // A railing keeps a guardrail or a handrail: mixed boxes may leave neither.
  if (flags != railing.componentFlags() && QorRailingData::isComponentSet(flags))
    railing.setComponentFlags(flags);
  for (std::size_t rail = 0; rail < std::size(kRailGroups); ++rail) {
    const RailGroup& group = kRailGroups[rail];
    for (std::size_t i = group.firstValue; i < group.endValue; ++i) {
      if (!mBoxes[i].isValueChanged())
        continue;
      // The count has to be caught before the general branch, since its row has no setter to call
      // through.
      if (i == kCountValue)
        railing.setBottomRailCount(countOf(mBoxes[i]));
      else
        (railing.*kRailValues[i].set)(mBoxes[i].value());
    }
    if (!mPlacements[rail].mixed)
      (railing.*group.setPlacement)(mPlacements[rail].code);
  }
}

void QorUiWshtRailingRailLocations::takeStyle(const QorDbRailingStyle& style)
{
  for (std::size_t rail = 0; rail < std::size(kRailGroups); ++rail) {
    const RailGroup& group = kRailGroups[rail];
    stateOf(group.check) = (style.*group.styleHas)() ? kOn : kOff;
    // A mixed placement stays mixed: the railings keep theirs.
    mPlacements[rail].code = (style.*group.stylePlacement)();
  }
  for (std::size_t i = 0; i < std::size(kRailValues); ++i) {
    mBoxes[i].varies = false;
    mBoxes[i].setValue(i == kCountValue ? double(style.bottomRailCount())
                                        : (style.*kRailValues[i].fromStyle)(),
                       true);
  }
  // The placement lists aren't part of DoDataExchange(), so UpdateData() alone would leave the old
  // entry selected; showPlacements() selects the style's.
  if (GetSafeHwnd()) {
    UpdateData(FALSE);
    showPlacements();
  }
}

void QorUiWshtRailingRailLocations::enableRules(bool editable)
{
  // Offsets that vary count as not zero, because at least one of the railings then has an offset
  // for which the side matters.
  const auto offsetNotZero = [this](int control) {
    const QorEditBoxDist& offset = box(control);
    return offset.varies || railingWshtDiffers(offset.value(), 0.0);
  };
  enable({kGuardrail, kHandrail, kLowerRail}, editable);
  const bool guardrail = editable && state(kGuardrail) != kOff;
  enable({kGuardrailHeight, kGuardrailSecondHeight, kGuardrailOffset}, guardrail);
  enable({kGuardrailPlacement}, guardrail && offsetNotZero(kGuardrailOffset));
  const bool handrail = editable && state(kHandrail) != kOff;
  enable({kHandrailHeight, kHandrailSecondHeight, kHandrailOffset}, handrail);
  enable({kHandrailPlacement}, handrail && offsetNotZero(kHandrailOffset));
  const bool lower = editable && state(kLowerRail) != kOff;
  enable({kBottomRailHeight, kBottomRailSecondHeight, kBottomRailCount, kBottomRailOffset}, lower);
  // Spacing lies between bottom rails, so it opens with more than one of them: a count of 1 keeps
  // the box disabled, 2 enables it.
  enable({kBottomRailSpacing}, lower && box(kBottomRailCount).value() > 1.0);
  enable({kBottomRailPlacement}, lower && offsetNotZero(kBottomRailOffset));
}

bool QorUiWshtRailingRailLocations::isCheck(int id) const
{
  return id == kGuardrail || id == kHandrail || id == kLowerRail;
}

// Keeps at least one of guardrail and handrail on. Mixed doesn't count as on: if the handrail is
// switched off while the guardrail is mixed, the guardrail becomes on for all railings. The bottom
// rail is free of this rule.
void QorUiWshtRailingRailLocations::onCheckClicked(int id)
{
  if (id == kLowerRail || state(kGuardrail) == kOn || state(kHandrail) == kOn)
    return;
  // Neither rail on: the other one takes over.
  stateOf(id == kGuardrail ? kHandrail : kGuardrail) = kOn;
  // Shows the box just switched on, as the updateControls() that follows reads the controls first.
  UpdateData(FALSE);
}

// Adds the texts in the order of the placement codes, because the other two methods treat a list
// position as an index into kPlacementCodes. The entry for differing placements comes last, and
// only if the railings differ.
void QorUiWshtRailingRailLocations::fillPlacements()
{
  for (std::size_t rail = 0; rail < std::size(kRailGroups); ++rail) {
    CWnd* list = GetDlgItem(kRailGroups[rail].list);
    if (!list)
      continue;
    ::SendMessage(list->m_hWnd, CB_RESETCONTENT, 0, 0);
    for (std::size_t entry = 0; entry < placementEntries(rail); ++entry)
      ::SendMessage(list->m_hWnd, CB_ADDSTRING, 0,
                    reinterpret_cast<LPARAM>(qorEdifexText(kQorRailPlacementTexts[entry]).c_str()));
    if (mPlacements[rail].mixed)
      ::SendMessage(list->m_hWnd, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(qorVariesText));
  }
}

// Selects the entry that matches each rail's merged placement. A code that isn't among the rail's
// entries leaves the list's selection as it was.
void QorUiWshtRailingRailLocations::showPlacements()
{
  for (std::size_t rail = 0; rail < std::size(kRailGroups); ++rail) {
    CWnd* list = GetDlgItem(kRailGroups[rail].list);
    if (!list)
      continue;
    LRESULT at = -1;
    if (mPlacements[rail].mixed) {
      // The search covers the whole list, and the marker is added if it isn't there yet, so a
      // mixed placement can be shown in either case.
      at = ::SendMessage(list->m_hWnd, CB_FINDSTRINGEXACT, WPARAM(-1),
                         reinterpret_cast<LPARAM>(qorVariesText));
      if (at < 0)
        at = ::SendMessage(list->m_hWnd, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(qorVariesText));
    } else {
      for (std::size_t entry = 0; entry < placementEntries(rail); ++entry)
        if (kPlacementCodes[entry] == mPlacements[rail].code)
          at = LRESULT(entry);
    }
    if (at >= 0)
      ::SendMessage(list->m_hWnd, CB_SETCURSEL, WPARAM(at), 0);
  }
}

// Reads all three lists, whichever one sent the notification; rereading an unchanged list gives
// the same placement again. The marker's position depends on the rail: 4 is the marker for the
// guardrail and the bottom rail but still a code for the handrail, whose marker is at 5.
void QorUiWshtRailingRailLocations::onPlacementSelected()
{
  for (std::size_t rail = 0; rail < std::size(kRailGroups); ++rail) {
    CWnd* list = GetDlgItem(kRailGroups[rail].list);
    const LRESULT at = list ? ::SendMessage(list->m_hWnd, CB_GETCURSEL, 0, 0) : -1;
    if (at < 0)
      continue;
    // The marker entry after the codes leaves each railing its own.
    if (std::size_t(at) < placementEntries(rail))
      mPlacements[rail] = {kPlacementCodes[std::size_t(at)], false};
    else
      mPlacements[rail].mixed = true;
  }
}

// Catches the list selections before the frame sees them. The enabling rules needn't run
// afterwards, as none of them depends on a placement.
BOOL QorUiWshtRailingRailLocations::OnCommand(WPARAM wParam, LPARAM lParam)
{
  const int id = LOWORD(wParam);
  if ((id == kGuardrailPlacement || id == kHandrailPlacement || id == kBottomRailPlacement) &&
      (HIWORD(wParam) == CBN_SELENDOK || HIWORD(wParam) == CBN_SELCHANGE)) {
    onPlacementSelected();
    return TRUE;
  }
  return QorUiWshtRailing::OnCommand(wParam, lParam);
}

// The lists have to be filled before an entry can be selected in them.
void QorUiWshtRailingRailLocations::setUp()
{
  for (const RailGroup& group : kRailGroups)
    twoStateUnlessMixed(group.check, state(group.check));
  fillPlacements();
  showPlacements();
}

void QorUiWshtRailingRailLocations::DoDataExchange(CDataExchange* dx)
{
  QorUiWshtRailing::DoDataExchange(dx);
  for (const RailGroup& group : kRailGroups)
    ddxState(dx, group.check, stateOf(group.check));
  for (std::size_t i = 0; i < std::size(kRailValues); ++i)
    qorDdxEditBox(dx, kRailValues[i].control, mBoxes[i]);
}

// Lets railings and styles without the post be read like the others: a null post gives 0. The same
// holds for the bottom extension below.
double qorRailingPostTopExtension(const QorRailingPost* post)
{
  return post ? post->topExtension() : 0.0;
}

double qorRailingPostBottomExtension(const QorRailingPost* post)
{
  return post ? post->bottomExtension() : 0.0;
}
