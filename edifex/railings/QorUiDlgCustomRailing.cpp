// QorUiDlgCustomRailing.cpp - the custom block and custom profile dialogs:
// the record read into the controls, the rules that keep its switches and
// components consistent, the block or profile chosen, and the record written.
#include "QorUiDlgCustomRailing.h"

#include <cmath>

#include "EdifexApp.h"
#include "KyDbSymbolTable.h"
#include "QorDbAccessUtils.h"
#include "QorDbProfileDef.h"
#include "QorDbRailing.h"
#include "QorDlgItems.h"
#include "QorRailingDisplay.h"
#include "QorUiDlgGenericSelect.h"
#include "QorUiDlgSelectRecord.h"

namespace {

// Switch n sits at position n - 1, so the order must follow the record's switch numbers.
constexpr int kSwitchControls[QorRailingCustomRecord::kSwitches] = {
    1432, 1433, 1434, 1307, 1397, 1398, 1399, 1389, 1276, 1436, 1477, 1414};
/// Switches only a block has.
constexpr int kBlockSwitches[] = {3, 7, 9, 10, 11};
// Same order as mComponents and kComponentControls. The first three are rails and the last three
// posts and balusters, a split enableRules relies on by position.
constexpr int kComponentBits[] = {QorDbRailing::kHandrailBit,   QorDbRailing::kGuardrailBit,
                                  QorDbRailing::kBottomRailBit, QorDbRailing::kMainPostBit,
                                  QorDbRailing::kSubPostBit,    QorDbRailing::kBalusterBit};
/// The library's part of each component bit, in the same order.
constexpr int kComponentParts[] = {kQorRailingHandrail, kQorRailingGuardrail, kQorRailingBottomRail,
                                   kQorRailingMainPost, kQorRailingSubPost,   kQorRailingBaluster};
// Row is the axis, column the combo item. Code 2 stands in both the X and the Y row, so a code has
// a meaning only together with its axis.
constexpr int kAxisCodes[3][3] = {{0, 2, 1}, {3, 2, 4}, {7, 6, 5}};
// Laid out like kAxisCodes: the text at a position must describe the code at the same position,
// since only the item's position is kept.
constexpr unsigned kAxisTexts[3][3] = {{5911, 5915, 5913}, {5910, 5916, 5908}, {5909, 5912, 5914}};
constexpr unsigned kProfileCaption = 6349;
constexpr const char* kNoGraphics = "*NONE*";

bool isBlockSwitch(int n)
{
  return std::find(std::begin(kBlockSwitches), std::end(kBlockSwitches), n) !=
         std::end(kBlockSwitches);
}

/// A 1-based index box's value as the record's 0-based index.
int indexOf(const QorEditBoxDist& box)
{
  // Rounds before the cast, which would otherwise cut 2.9999 down to 2. A shown 3 gives floor(3.5)
  // - 1 = 2.
  return static_cast<int>(std::floor(box.value() + 0.5)) - 1;
}

/// A whole-number box sending `committed` once a value was entered.
void makeIndexBox(QorEditBoxDist& box, UINT committed)
{
  box.units = 2;
  box.precision = 0;
  box.notifyMessage = committed;
}

QorEditBoxDist offsetBox(unsigned label)
{
  return QorEditBoxDist(qorEdifexText(label).c_str(), QorEditBoxDist::kAny);
}

} // namespace

// n runs from 1 to 12 and is not checked here.
int QorUiDlgCustomRailingRecord::switchControl(int n)
{
  return kSwitchControls[std::size_t(n - 1)];
}

int QorUiDlgCustomRailingRecord::codeOf(int axis, int item)
{
  return kAxisCodes[axis][item];
}

int QorUiDlgCustomRailingRecord::itemOf(int axis, int code)
{
  // Searches the axis's own row: code 4 on axis 1 gives item 2, while code 7 is not in that row
  // and falls back to item 0.
  for (int item = 0; item < 3; ++item)
    if (kAxisCodes[axis][item] == code)
      return item;
  return 0;
}

QorUiDlgCustomRailingRecord::QorUiDlgCustomRailingRecord(CWnd* parent,
                                                         const QorRailingCustomRecord& record,
                                                         bool block)
    : QorRmCDialog(qorEdifexAppName().c_str(),
                   block ? QorUiDlgCustomRailingBlock::kTemplate
                         : QorUiDlgCustomRailingProfile::kTemplate,
                   parent),
      mBlock(block), mFirst(qorEdifexText(3545).c_str(), QorEditBoxDist::kInRange),
      mLast(qorEdifexText(3546).c_str(), QorEditBoxDist::kAtLeast), mOffsetX(offsetBox(3547)),
      mOffsetY(offsetBox(3548)), mOffsetZ(offsetBox(3549)),
      mAngle(qorEdifexText(block ? 2013 : 2014).c_str(), QorEditBoxAngle::kAnyAngle)
{
  makeIndexBox(mFirst, kFirstCommitted);
  makeIndexBox(mLast, kLastCommitted);
  // Every switch is loaded, even the block-only ones for a profile; DoDataExchange and writeCommon
  // then leave those out.
  for (int n = 1; n <= QorRailingCustomRecord::kSwitches; ++n)
    mSwitches[std::size_t(n - 1)] = record.switchOn(n) ? 1 : 0;
  for (std::size_t i = 0; i < mComponents.size(); ++i)
    mComponents[i] = (record.componentSet & kComponentBits[i]) != 0 ? 1 : 0;
  mCombos = {itemOf(0, record.xCode), itemOf(1, record.yCode), itemOf(2, record.zCode)};
  // An occurrence outside the known modes selects the first radio button.
  mOccurrence =
      record.occurrence >= 0 && record.occurrence < QorRailingCustomRecord::kOccurrenceModes
          ? record.occurrence
          : 0;
  mOffsetX.setValue(record.offset.x, false);
  mOffsetY.setValue(record.offset.y, false);
  mOffsetZ.setValue(record.offset.z, false);
  mAngle.setValue(record.angle, false);
  // Shown from 1; the first no later than the last.
  mFirst.setValue(record.firstIndex + 1, false);
  // With record indexes 0 and 4, the first box shows 1 and accepts 1 to 5, and the last box shows
  // 5 and accepts 1 or more.
  mFirst.setRange(1, record.lastIndex + 1);
  mLast.setValue(record.lastIndex + 1, false);
  mLast.setBound(record.firstIndex + 1);
}

void QorUiDlgCustomRailingRecord::DoDataExchange(CDataExchange* dx)
{
  QorRmCDialog::DoDataExchange(dx);
  // A profile skips the block-only switches, as DDX_Check fails on a control that its dialog does
  // not have.
  for (int n = 1; n <= QorRailingCustomRecord::kSwitches; ++n)
    if (mBlock || !isBlockSwitch(n))
      DDX_Check(dx, switchControl(n), mSwitches[std::size_t(n - 1)]);
  for (std::size_t i = 0; i < mComponents.size(); ++i)
    DDX_Check(dx, kComponentControls[i], mComponents[i]);
  // Exchanges the button's position in its group, not its id; with no button set it reads -1,
  // which writeCommon turns into 0.
  DDX_Radio(dx, kFirstOccurrence, mOccurrence);
  qorDdxEditBox(dx, kFirstIndex, mFirst);
  qorDdxEditBox(dx, kLastIndex, mLast);
  qorDdxEditBox(dx, kOffsetX, mOffsetX);
  qorDdxEditBox(dx, kOffsetY, mOffsetY);
  if (mBlock)
    qorDdxEditBox(dx, kOffsetZ, mOffsetZ);
  qorDdxEditBox(dx, kAngle, mAngle);
}

void QorUiDlgCustomRailingRecord::showGraphicsName(const std::string& name)
{
  SetDlgItemText(kGraphicsName, name.empty() ? kNoGraphics : name.c_str());
}

BOOL QorUiDlgCustomRailingRecord::OnInitDialog()
{
  QorRmCDialog::OnInitDialog();
  showGraphicsName(graphicsName());
  // Relies on the three combo ids being consecutive, X first. A profile stops after Y.
  for (int axis = 0; axis < axes(); ++axis) {
    CWnd* combo = GetDlgItem(kXCombo + axis);
    if (!combo)
      continue;
    ::SendMessage(combo->m_hWnd, CB_RESETCONTENT, 0, 0);
    for (unsigned text : kAxisTexts[axis])
      ::SendMessage(combo->m_hWnd, CB_ADDSTRING, 0,
                    reinterpret_cast<LPARAM>(qorEdifexText(text).c_str()));
    ::SendMessage(combo->m_hWnd, CB_SETCURSEL, WPARAM(mCombos[std::size_t(axis)]), 0);
  }
  // Comes last because it greys controls according to the members loaded by the constructor.
  enableRules();
  return TRUE;
}

// With switch 8 on, exactly one of the grouped switches survives: 1 wins over 2, and 2 over the
// rest. A block with 1 and 3 on keeps only 1. The caller must have read the controls into the
// members first.
bool QorUiDlgCustomRailingRecord::applyGrouping()
{
  const auto on = [this](int n) -> int& { return mSwitches[std::size_t(n - 1)]; };
  const std::array<int, QorRailingCustomRecord::kSwitches> before = mSwitches;
  if (!on(8)) {
    // Switches 1 and 4 are never both on.
    if (on(1))
      on(4) = 0;
  } else if (on(1)) {
    on(2) = 0;
    on(4) = 0;
    if (mBlock)
      on(3) = 0;
  } else if (on(2)) {
    on(4) = 0;
    if (mBlock)
      on(3) = 0;
  } else if (mBlock) {
    // With 1 and 2 off, a block has either 3 or 4: when neither is on, 3 is switched on.
    on(3) = on(4) ? 0 : 1;
  } else if (!on(4)) {
    // A profile has no switch 3, so with nothing chosen it falls back to 2.
    on(2) = 1;
  }
  return before != mSwitches;
}

// Only greys or frees controls; the ticks themselves stay as they are. It must run after each
// change to the switches, components, occurrence or graphics.
void QorUiDlgCustomRailingRecord::enableRules()
{
  const auto on = [this](int n) { return mSwitches[std::size_t(n - 1)] != 0; };
  const bool rails = mComponents[0] || mComponents[1] || mComponents[2];
  const bool posts = mComponents[3] || mComponents[4] || mComponents[5];
  // Switch 8 freezes the choice among 1 to 4; it has to be cleared before another can be picked.
  if (on(8)) {
    for (int n : {1, 2, 3, 4})
      qorEnableDlgItem(this, switchControl(n), false);
  } else {
    qorEnableDlgItem(this, switchControl(2), true);
    qorEnableDlgItem(this, switchControl(3), true);
    // Without rails, 1 and 4 lock each other out. With a rail ticked, 4 is greyed and 1 stays free
    // even if 4 is still on; ticking 1 then clears 4 in applyGrouping.
    qorEnableDlgItem(this, switchControl(4), !on(1) && !rails);
    qorEnableDlgItem(this, switchControl(1), !on(4) || rails);
  }
  // Switch 8 can be turned on only when exactly one grouped switch counts: 1 and 2 together give 2
  // and grey it. Once on, it stays enabled so that it can be cleared.
  const int single = int(on(1)) + int(on(2)) + int(mBlock && on(3)) + int(!rails && on(4));
  qorEnableDlgItem(this, switchControl(8), on(8) || single == 1);
  if (mBlock) {
    // A chain: 10 needs 9 on and no rails, and 11 also needs 10 off.
    const bool tenth = on(9) && !rails;
    qorEnableDlgItem(this, switchControl(10), tenth);
    qorEnableDlgItem(this, switchControl(11), tenth && !on(10));
  }
  // The index range applies only to the fourth occurrence button, position 3.
  qorEnableDlgItem(this, kFirstIndex, mOccurrence == 3);
  qorEnableDlgItem(this, kLastIndex, mOccurrence == 3);
  // A record applies to rails or to posts and balusters, never to both.
  for (std::size_t i = 0; i < 3; ++i)
    qorEnableDlgItem(this, kComponentControls[i], !posts);
  for (std::size_t i = 3; i < 6; ++i)
    qorEnableDlgItem(this, kComponentControls[i], !rails);
  if (mBlock)
    qorEnableDlgItem(this, kAngle, !rails);
  // OK stays greyed until a block or profile is chosen.
  qorEnableDlgItem(this, IDOK, hasGraphics());
}

void QorUiDlgCustomRailingRecord::onSwitchClicked()
{
  // Order matters: read the controls, apply the grouping, write back if it changed a switch, then
  // set the enabled states from the final values.
  UpdateData(TRUE);
  if (applyGrouping())
    UpdateData(FALSE);
  enableRules();
}

// Each box limits the other. Entering 3 as the first makes 3 the least last index; entering 7 as
// the last lets the first run from 1 to 7.
void QorUiDlgCustomRailingRecord::onIndexCommitted(bool first)
{
  UpdateData(TRUE);
  if (first)
    mLast.setBound(mFirst.value());
  else
    mFirst.setRange(1, mLast.value());
}

BOOL QorUiDlgCustomRailingRecord::OnCommand(WPARAM wParam, LPARAM lParam)
{
  const int id = LOWORD(wParam);
  const int code = HIWORD(wParam);
  // The combos are not part of DoDataExchange, so this is where a new choice reaches mCombos.
  if (code == CBN_SELENDOK && id >= kXCombo && id < kXCombo + axes()) {
    const LRESULT item = ::SendMessage(GetDlgItem(id)->m_hWnd, CB_GETCURSEL, 0, 0);
    // CB_GETCURSEL gives a negative value when nothing is selected; the earlier choice is then
    // kept.
    if (item >= 0)
      mCombos[std::size_t(id - kXCombo)] = int(item);
    return TRUE;
  }
  if (code != BN_CLICKED)
    return QorRmCDialog::OnCommand(wParam, lParam);
  if (id == (mBlock ? kChooseBlock : kChooseProfile)) {
    chooseGraphics();
    // The choice may have given the dialog its first graphics, which frees OK.
    enableRules();
    return TRUE;
  }
  const bool radio = id >= kFirstOccurrence && id < kFirstOccurrence + 4;
  const bool component = std::find(kComponentControls.begin(), kComponentControls.end(), id) !=
                         kComponentControls.end();
  bool grouped = false;
  // Switches 5 to 7 take no part in the rules, so their clicks go to the base class and their
  // values are read at the next exchange.
  for (int n = 1; n <= QorRailingCustomRecord::kSwitches; ++n)
    grouped =
        grouped || (id == switchControl(n) && (n < 5 || n > 7) && (mBlock || !isBlockSwitch(n)));
  if (radio || component || grouped) {
    onSwitchClicked();
    return TRUE;
  }
  return QorRmCDialog::OnCommand(wParam, lParam);
}

LRESULT QorUiDlgCustomRailingRecord::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
  // Sent by the index boxes through the notifyMessage set in makeIndexBox.
  if (message == kFirstCommitted || message == kLastCommitted) {
    onIndexCommitted(message == kFirstCommitted);
    return 1;
  }
  return QorRmCDialog::WindowProc(message, wParam, lParam);
}

void QorUiDlgCustomRailingRecord::writeCommon(QorRailingCustomRecord& record) const
{
  // A profile's block-only switches keep whatever the record held.
  for (int n = 1; n <= QorRailingCustomRecord::kSwitches; ++n)
    if (mBlock || !isBlockSwitch(n))
      record.setSwitch(n, mSwitches[std::size_t(n - 1)] != 0);
  // Rebuilt from zero so that unticked components lose their bits.
  record.componentSet = 0;
  for (std::size_t i = 0; i < mComponents.size(); ++i)
    if (mComponents[i])
      record.componentSet |= kComponentBits[i];
  // The display properties keep a record under the first of its components.
  for (std::size_t i = 0; i < mComponents.size(); ++i)
    if (mComponents[i]) {
      // Guardrail and bottom rail ticked together store the guardrail's part. With nothing ticked,
      // the record's component stays unchanged.
      record.component = kComponentParts[i];
      break;
    }
  record.xCode = codeOf(0, mCombos[0]);
  record.yCode = codeOf(1, mCombos[1]);
  record.firstIndex = indexOf(mFirst);
  record.lastIndex = indexOf(mLast);
  record.occurrence =
      mOccurrence >= 0 && mOccurrence < QorRailingCustomRecord::kOccurrenceModes ? mOccurrence : 0;
  record.angle = mAngle.value();
  record.offset.x = mOffsetX.value();
  record.offset.y = mOffsetY.value();
  // For a profile, the Z code and Z offset in the record are left alone.
  if (mBlock) {
    record.zCode = codeOf(2, mCombos[2]);
    record.offset.z = mOffsetZ.value();
  }
}

// The block dialog -------------------------------------------------------------

QorUiDlgCustomRailingBlock::QorUiDlgCustomRailingBlock(CWnd* parent,
                                                       const QorRailingCustomBlock& record)
    : QorUiDlgCustomRailingRecord(parent, record, true), mBlockId(record.blockId())
{
}

std::string QorUiDlgCustomRailingBlock::graphicsName() const
{
  // Open for reading only during this call. A null or unreadable id gives an empty name, which is
  // shown as "*NONE*".
  KyDbOpenGuard<KyDbBlockTableRecord> block(mBlockId, KyDbOpenMode::eForRead);
  return block ? block->getName() : std::string();
}

void QorUiDlgCustomRailingBlock::chooseGraphics()
{
  QorUiDlgBlockSelect select(this, KyDbObjectId());
  select.setDatabase(qorWorkingDatabase());
  if (select.DoModal() != IDOK)
    return;
  // Id and shown name come from the same selection; a cancelled dialog changes neither.
  mBlockId = select.getSelectedId();
  showGraphicsName(select.getSelectedName());
}

void QorUiDlgCustomRailingBlock::writeToBlock(QorRailingCustomBlock& record) const
{
  record.setBlockId(mBlockId);
  writeCommon(record);
}

// The profile dialog -------------------------------------------------------------

QorUiDlgCustomRailingProfile::QorUiDlgCustomRailingProfile(CWnd* parent,
                                                           const QorRailingCustomProfile& record)
    : QorUiDlgCustomRailingRecord(parent, record, false)
{
  // The dialog keeps the profile's name rather than its id. If the name cannot be found it stays
  // empty, and OK is greyed until a profile is chosen.
  QorDictProfileDef profiles(qorWorkingDatabase());
  if (!record.profileDefId().isNull() && profiles.isValid(false))
    profiles.nameAt(record.profileDefId(), mProfileName);
}

void QorUiDlgCustomRailingProfile::chooseGraphics()
{
  QorDictProfileDef profiles(qorWorkingDatabase());
  QorStrObjIdList names(false);
  // With no profile definitions to offer, the selection dialog is not opened.
  if (!profiles.isValid(false) || profiles.getNameIdList(names) != Kymo::eOk || names.count() == 0)
    return;
  QorUiDlgSelectRecord select(this, &names);
  select.setTitle(qorEdifexText(kProfileCaption));
  if (select.DoModal() != IDOK)
    return;
  mProfileName = select.selectedName();
  showGraphicsName(mProfileName);
}

void QorUiDlgCustomRailingProfile::writeToProfile(QorRailingCustomProfile& record) const
{
  QorDictProfileDef profiles(qorWorkingDatabase());
  KyDbObjectId id;
  // The name is turned back into an id only now; if the dictionary no longer has it, the record
  // gets a null id.
  if (!profiles.isValid(false) || profiles.getAt(mProfileName.c_str(), id) != Kymo::eOk)
    id = KyDbObjectId();
  record.setProfileDefId(id);
  writeCommon(record);
}
