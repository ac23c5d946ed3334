// QorUiFvDivisionParameterEditor.cpp - the division pane of the component
// editor: the fields of each division kind, values written into the
// division as they are committed, kind and measuring changes through the
// document, and the conversion into manual gridlines.
#include "QorUiFvDivisionParameterEditor.h"

#include <cmath>
#include <span>

#include "EdifexApp.h"
#include "KyAfxMenu.h"
#include "KyAfxModule.h"
#include "KyGeContext.h"
#include "KyWinDialog.h"
#include "KyWinPaint.h"
#include "QorCurtainWallGridParts.h"
#include "QorGeCustomGrid.h"
#include "QorGeNestedGridDivision.h"
#include "QorRmWindows.h"
#include "QorShortcuts.h"
#include "QorUiDlgGridAssemblyConvert.h"
#include "QorUiDocGaCompBase.h"
#include "QorUiGaCompImages.h"
#include "QorUiGaCompServices.h"

namespace {

// Each field has two texts: the caption is stored in the edit box and named in the refusal
// warning, the label is written to the static control beside it. The curve variants replace the
// plain start and end ones unless measuring is by chords.
enum : unsigned {
  kDivNameCaption = 3958,
  kDivStartCaption = 3950,
  kDivEndCaption = 3948,
  kDivStartCurveCaption = 7280,
  kDivEndCurveCaption = 7282,
  kDivCellSizeCaption = 3944,
  kDivCellCountCaption = 3945,
  kDivSingleOffsetCaption = 3949,
  kDivFirstOffsetCaption = 3947,
  kDivSecondOffsetCaption = 3946,
  kDivStartLabel = 6653,
  kDivEndLabel = 6651,
  kDivStartCurveLabel = 7279,
  kDivEndCurveLabel = 7281,
  kDivCellSizeLabel = 6649,
  kDivCellCountLabel = 6650,
  kDivSingleOffsetLabel = 6652,
  kDivSharedWithNeighbours = 3833,
  kDivSharedCells = 3834,
  kDivRefusedValue = 3951,
};
/// The gridlines' menu: a sub-menu of the component editor's menus.
constexpr UINT kDivGridlineMenu = 2414;
// GetSubMenu counts positions from zero, so 8 picks the ninth entry of the menu resource; an entry
// inserted before it would shift this number.
constexpr int kDivGridlineSubMenu = 8;
enum : UINT {
  kDivAddIcon = 2327,
  kDivDeleteIcon = 2328,
  kDivChordIcon = 2329,
  kDivAlongCurveIcon = 2330,
};

using Repeat = QorGeNestedGridDivisionRepeat;
// Indexes into mRemembered, whose size must cover the last slot. The cell box uses two slots, size
// and count, so that one never turns up as the other.
enum Slot : std::size_t { kStartSlot, kEndSlot, kCellSizeSlot, kCellCountSlot, kSingleSlot };

/// The controls each kind's fields are made of, shown and hidden together.
constexpr int kOffsetControls[] = {6982, 2106, 6979, 2103};
// Used for hiding only: the label, the box and the convert button. showPanel brings them back one
// at a time, because the label text depends on the kind.
constexpr int kCellControls[] = {6978, 2102, 1201};
// These numbers repeat ids of the Control enum: 1366 is the remainder check, 1369 the sharing
// combo, 1370, 1368 and 1367 the three places, 1364 the at-least-half check. A renumbered control
// has to be changed in both places.
constexpr int kRepeatControls[] = {1366, 6991, 6977, 6976, 1369, 1370, 1368, 1367, 1364};
constexpr int kManualControls[] = {2376, 1202, 1203};
constexpr int kTwoOffsetControls[] = {1372, 1371, 2105, 2104, 6980, 6981};

int divisionKindOf(const QorGeNestedGridDivision* division)
{
  return QorUiGaCompServices::divisionKind(division);
}

} // namespace

// MFC makes the view from its runtime class, hence the constructor without parameters. In the map
// below, the three places and the sharing combo share a handler because they all end up in one
// flag byte.
IMPLEMENT_DYNCREATE(QorUiFvDivisionParameterEditor, QorUiFvGridAssemblyComponent)

BEGIN_MESSAGE_MAP(QorUiFvDivisionParameterEditor, QorUiFvGridAssemblyComponent)
ON_MESSAGE(qorNotifyNameCommitted, onNameCommitted)
ON_MESSAGE(qorNotifyValueCommitted, onValueCommitted)
ON_BN_CLICKED(QorUiFvDivisionParameterEditor::kAlongCurveButton, onMeasuringClicked)
ON_BN_CLICKED(QorUiFvDivisionParameterEditor::kChordButton, onMeasuringClicked)
ON_BN_CLICKED(QorUiFvDivisionParameterEditor::kRemainderCheck, onRemainderSwitch)
ON_BN_CLICKED(QorUiFvDivisionParameterEditor::kAtLeastHalfCheck, onAtLeastHalf)
ON_BN_CLICKED(QorUiFvDivisionParameterEditor::kAtStartButton, onRemainderPlace)
ON_BN_CLICKED(QorUiFvDivisionParameterEditor::kAtMiddleButton, onRemainderPlace)
ON_BN_CLICKED(QorUiFvDivisionParameterEditor::kAtEndButton, onRemainderPlace)
ON_CBN_SELCHANGE(QorUiFvDivisionParameterEditor::kSharingCombo, onRemainderPlace)
ON_BN_CLICKED(QorUiFvDivisionParameterEditor::kUseFirstCheck, onTwoOffsetChecks)
ON_BN_CLICKED(QorUiFvDivisionParameterEditor::kUseSecondCheck, onTwoOffsetChecks)
ON_BN_CLICKED(QorUiFvDivisionParameterEditor::kAddButton, onAddGridline)
ON_BN_CLICKED(QorUiFvDivisionParameterEditor::kDeleteButton, onDeleteGridlines)
ON_BN_CLICKED(QorUiFvDivisionParameterEditor::kConvertButton, onConvert)
// The kind is read when a choice is confirmed, not while the list is browsed:
// each new kind replaces the division.
ON_CONTROL(CBN_SELENDOK, QorUiFvDivisionParameterEditor::kKindCombo, onKindChosen)
END_MESSAGE_MAP()

QorUiFvDivisionParameterEditor::QorUiFvDivisionParameterEditor()
    : QorUiFvGridAssemblyComponent(kTemplate), mName(qorEdifexText(kDivNameCaption).c_str()),
      mStart(qorEdifexText(kDivStartCaption).c_str(), QorEditBoxDist::kNotNegative),
      mEnd(qorEdifexText(kDivEndCaption).c_str(), QorEditBoxDist::kNotNegative),
      mCell(qorEdifexText(kDivCellSizeCaption).c_str(), QorEditBoxDist::kPositive),
      mFirstOffset(qorEdifexText(kDivFirstOffsetCaption).c_str(), QorEditBoxDist::kAny),
      mSecondOffset(qorEdifexText(kDivSecondOffsetCaption).c_str(), QorEditBoxDist::kAny)
{
  // The name and the distances are committed through separate messages. All five distance boxes
  // send the same one, and onValueCommitted tells them apart by the control id in its first
  // parameter.
  mName.setNotifyMessage(qorNotifyNameCommitted);
  for (QorEditBoxDist* box : {&mStart, &mEnd, &mCell, &mFirstOffset, &mSecondOffset})
    box->notifyMessage = qorNotifyValueCommitted;
}

// Names are checked against the document's validator for divisions; without a document there is no
// validator, and null is returned.
QorUniqueNameValidator* QorUiFvDivisionParameterEditor::nameValidator()
{
  QorUiDocGaCompBase* doc = GetDocument();
  return doc ? doc->validatorForKind(kQorGaCompDivision) : nullptr;
}

// Runs in both directions. When loading, members go to the controls; when saving, the controls are
// read first and pending text is committed last, so a handler that starts with UpdateData(TRUE)
// finds typed values already offered to the division.
void QorUiFvDivisionParameterEditor::DoDataExchange(CDataExchange* dx)
{
  QorUiFvGridAssemblyComponent::DoDataExchange(dx);
  qorDdxEditBox(dx, kNameBox, mName);
  qorDdxEditBox(dx, kStartBox, mStart);
  qorDdxEditBox(dx, kEndBox, mEnd);
  qorDdxEditBox(dx, kCellBox, mCell);
  qorDdxEditBox(dx, kFirstOffsetBox, mFirstOffset);
  qorDdxEditBox(dx, kSecondOffsetBox, mSecondOffset);
  DDX_Control(dx, kKindCombo, mKindCombo);
  DDX_Control(dx, kSharingCombo, mSharing);
  DDX_Control(dx, kAtStartButton, mAtStart);
  DDX_Control(dx, kAtMiddleButton, mAtMiddle);
  DDX_Control(dx, kAtEndButton, mAtEnd);
  DDX_Control(dx, kAddButton, mAdd);
  DDX_Control(dx, kDeleteButton, mDelete);
  DDX_Control(dx, kAlongCurveButton, mAlongCurve);
  DDX_Control(dx, kChordButton, mChord);
  // The measuring radio pair: 2 (not applicable) checks neither.
  if (dx->m_bSaveAndValidate)
    mMeasuring = IsDlgButtonChecked(kAlongCurveButton) ? 0
                 : IsDlgButtonChecked(kChordButton)    ? 1
                                                       : 2;
  else {
    CheckDlgButton(kAlongCurveButton, mMeasuring == 0);
    CheckDlgButton(kChordButton, mMeasuring == 1);
  }
  DDX_Check(dx, kRemainderCheck, mRemainderOn);
  // The combo index is the stored choice itself: 0 shares with the neighbours, 1 makes separate
  // cells. It therefore depends on the order in which layoutControls adds the strings.
  DDX_CBIndex(dx, kSharingCombo, mSharingIndex);
  DDX_Check(dx, kAtStartButton, mAtStartOn);
  DDX_Check(dx, kAtMiddleButton, mAtMiddleOn);
  DDX_Check(dx, kAtEndButton, mAtEndOn);
  DDX_Check(dx, kUseFirstCheck, mUseFirst);
  DDX_Check(dx, kUseSecondCheck, mUseSecond);
  DDX_Check(dx, kAtLeastHalfCheck, mAtLeastHalf);
  if (!dx->m_bSaveAndValidate)
    return;
  // What was typed and not yet committed is committed now.
  if (mName.isValueChanged())
    SendMessage(qorNotifyNameCommitted, kNameBox, LPARAM(mName.GetSafeHwnd()));
  // The id travels with the box because onValueCommitted switches on it, not on the window handle.
  const std::pair<QorEditBoxDist*, int> boxes[] = {{&mStart, kStartBox},
                                                   {&mEnd, kEndBox},
                                                   {&mCell, kCellBox},
                                                   {&mFirstOffset, kFirstOffsetBox},
                                                   {&mSecondOffset, kSecondOffsetBox}};
  // SendMessage returns only when the value has been accepted or refused. A disabled box, such as
  // a second offset whose check is off, is passed over and its text stays out of the division.
  for (const auto& [box, id] : boxes)
    if (box->isValueChanged() && box->IsWindowEnabled())
      SendMessage(qorNotifyValueCommitted, WPARAM(id), LPARAM(box->GetSafeHwnd()));
}

void QorUiFvDivisionParameterEditor::layoutControls()
{
  const HINSTANCE module = kyWinResourceModule(qorEdifexAppName().c_str());
  mChord.setIconFromResource(module, kDivChordIcon);
  mAlongCurve.setIconFromResource(module, kDivAlongCurveIcon);
  mAdd.setIconFromResource(module, kDivAddIcon);
  mDelete.setIconFromResource(module, kDivDeleteIcon);
  // Emptied first so that a repeated layout does not double the entries. The order is fixed:
  // loadValues and onRemainderPlace treat index 1 as separate cells.
  mSharing.ResetContent();
  mSharing.AddString(qorEdifexText(kDivSharedWithNeighbours).c_str());
  mSharing.AddString(qorEdifexText(kDivSharedCells).c_str());
  // The list is created once, in place of a control of the dialog template. Putting it behind the
  // at-end button in the z-order also sets its place in the tab order, which follows the z-order
  // in a dialog.
  if (!mGridlines.GetSafeHwnd() &&
      mGridlines.createOverControl(
          WS_CHILD | WS_TABSTOP | QorManualGridlineListCtrl::kControlStyles, this, kGridlineList)) {
    ::SetWindowPos(mGridlines.GetSafeHwnd(), ::GetDlgItem(m_hWnd, kAtEndButton), 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    mGridlines.initColumns();
  }
  setupNameBox(mName);
  for (CWnd* tool : {static_cast<CWnd*>(&mChord), static_cast<CWnd*>(&mAlongCurve),
                     static_cast<CWnd*>(&mAdd), static_cast<CWnd*>(&mDelete)})
    toolTip().addTool(tool);
  // These tips have no fixed text, since the words depend on the measuring; the tooltip asks for
  // them through TTN_NEEDTEXT and OnNotify answers from mPlaceTips.
  for (const int id : {kAtStartButton, kAtMiddleButton, kAtEndButton})
    toolTip().addDlgItemTool(this, id, LPSTR_TEXTCALLBACK);

  for (const int id : {int(kNameBox), int(kKindCombo)})
    addDynamicControl(GetDlgItem(id), 0, 100, 0, 0);
  addDynamicControl(GetDlgItem(kMeasuringFrame), 100, 100, 0, 100);
  addDynamicControl(&mGridlines, 100, 100, 0, 100);
  addDynamicControl(GetDlgItem(kConvertButton), 100, 100, 100, 100);
  // Covers the controls of the groups at the top, except the gridline list and the convert button,
  // which have their own calls above. A control added to a group needs its id here as well to be
  // laid out like the rest.
  for (const int id : {6982, 6979, 6978, 2106, 2103, 2102, 2105, 2104, 1366, 1364, 1372, 1371,
                       6991, 6977, 6976, 6980, 6981, 1369, 1370, 1368, 1367, 1202, 1203})
    addDynamicControl(GetDlgItem(id), 100, 100, 0, 0);
}

void QorUiFvDivisionParameterEditor::OnInitialUpdate()
{
  QorUiFvGridAssemblyComponent::OnInitialUpdate();
  load();
}

// Handles the hints that concern the shown division and passes the others to the base class.
// Components are matched by address, so hints about other divisions leave this pane alone.
void QorUiFvDivisionParameterEditor::OnUpdate(CView* sender, LPARAM hint, CObject* hintObject)
{
  using Doc = QorUiDocGaCompBase;
  // The hint object is the view that is kept; other panes receive the same hint and must not
  // reload.
  if (hint == Doc::kHintViewKept) {
    if (hintObject == this) {
      load();
      ::InvalidateRect(m_hWnd, nullptr, TRUE);
      ::UpdateWindow(m_hWnd);
    }
    return;
  }
  if (hint == Doc::kHintDivisionRenamed) {
    const auto* change = dynamic_cast<const Doc::CNameChange*>(hintObject);
    if (change && mDivision && change->component == mDivision && change->newName) {
      mName.setName(*change->newName, false);
      mName.showValue(nullptr);
    }
    return;
  }
  if (hint == Doc::kHintDivisionType) {
    // Another pane replaced the shown division: the old one is gone.
    const auto* change = dynamic_cast<const Doc::CDivTypeChange*>(hintObject);
    // A measuring change sends the same hint with a null previous division and is ignored here.
    // The sender is skipped because it already holds the new division when it notifies.
    if (change && change->previous && change->previous == mDivision && sender != this) {
      // Forgotten before load(), which then sees no shown division and rebuilds the panel. The old
      // pointer may be compared but not followed.
      mDivision = nullptr;
      load();
    }
    return;
  }
  // Both the pane and the list drop their pointers, and nothing is loaded. Until another division
  // is loaded, the handlers find mDivision null and return.
  if (hint == Doc::kHintDivisionDeleted) {
    const auto* notice = dynamic_cast<const Doc::CComponentNotice*>(hintObject);
    if (notice && notice->component == mDivision) {
      mDivision = nullptr;
      mGridlines.setDivision(nullptr);
    }
    return;
  }
  QorUiFvGridAssemblyComponent::OnUpdate(sender, hint, hintObject);
}

// Does its work only when the document's current division differs from the shown one; for the same
// division the members are merely written to the controls again. Drawing is off while controls are
// shown and hidden, to avoid flicker.
bool QorUiFvDivisionParameterEditor::load()
{
  SendMessage(WM_SETREDRAW, FALSE, 0);
  QorUiDocGaCompBase* doc = GetDocument();
  QorGeNestedGridDivision* current = doc ? doc->currentDivision() : nullptr;
  bool rebuild = false;
  if (current && current != mDivision) {
    const int kind = divisionKindOf(current);
    const int measuring = QorUiGaCompServices::measuringChoiceOfDivision(current);
    // Compared before mMeasuring is overwritten below. Going from one divide-by division to
    // another with the same measuring gives false, so only the values are reloaded; a different
    // kind or measuring changes fields or wording and needs the whole panel.
    rebuild = !mDivision || kind != mKind || measuring != mMeasuring;
    mDivision = current;
    mMeasuring = measuring;
    const std::string name = doc->displayName(current);
    mName.setName(name, false);
    refreshNameBox(mName, name);
    // Reads mDivision and mMeasuring, so both have to be set by now.
    fillKindCombo();
    showPanel(kind, rebuild);
  }
  SendMessage(WM_SETREDRAW, TRUE, 0);
  UpdateData(FALSE);
  if (rebuild) {
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
    // The whole pane has just been invalidated, which makes the marks on single controls
    // superfluous. Without a rebuild only the marked controls are redrawn.
    discardMarked();
  } else {
    redrawMarked();
  }
  return current != nullptr;
}

// Refilled whenever the measuring may have changed, because the content depends on it; the current
// kind is handed over to be selected.
void QorUiFvDivisionParameterEditor::fillKindCombo()
{
  if (QorUiDocGaCompBase* doc = GetDocument(); doc && mKindCombo.GetSafeHwnd()) {
    doc->images().fillDivisionTypeCombo(mKindCombo, mMeasuring, divisionKindOf(mDivision));
    markForRedraw(&mKindCombo);
  }
}

// Shows or hides one box with its label. Hiding stores the box's value in the caller's slot and
// ignores the caption, label and check kind; showing sets those three and puts the slot's value
// back. The division's own value comes afterwards, from loadValues.
void QorUiFvDivisionParameterEditor::showField(const Field& field, bool on, unsigned caption,
                                               unsigned labelText, int checkKind,
                                               double& remembered)
{
  if (on) {
    SetDlgItemText(field.label, qorEdifexText(labelText).c_str());
    field.box->label = qorEdifexText(caption);
    field.box->checkKind = checkKind;
    field.box->setValue(remembered, false);
  } else {
    remembered = field.box->value();
  }
  showItem(field.label, on);
  showItem(field.box->GetDlgCtrlID(), on);
}

// Only the wording depends on the measuring: 1 takes the chord texts, 0 and 2 the curve texts.
// mMeasuring must be up to date before the call.
void QorUiFvDivisionParameterEditor::showOffsets(bool on)
{
  const bool chords = mMeasuring == 1;
  showField({&mStart, kStartLabel}, on, chords ? kDivStartCaption : kDivStartCurveCaption,
            chords ? kDivStartLabel : kDivStartCurveLabel, QorEditBoxDist::kNotNegative,
            mRemembered[kStartSlot]);
  showField({&mEnd, kEndLabel}, on, chords ? kDivEndCaption : kDivEndCurveCaption,
            chords ? kDivEndLabel : kDivEndCurveLabel, QorEditBoxDist::kNotNegative,
            mRemembered[kEndSlot]);
}

// Rebuilds by hiding every group and then showing what the kind needs, so no step has to know
// which fields were visible before. Without a rebuild only the kind and the values are taken over.
void QorUiFvDivisionParameterEditor::showPanel(int kind, bool rebuild)
{
  if (rebuild) {
    ++mRebuilds;
    // The fields shown so far keep their values while hidden.
    showOffsets(false);
    // mKind is still the previous kind here and decides the slot. Leaving a repeat division with
    // cell size 1200 stores 1200 as a size; a divide-by division shown next starts from the count
    // slot and does not read 1200 as a number of cells.
    showField({&mCell, kCellLabel}, false, 0, 0, 0,
              mRemembered[mKind == kQorGaDivisionDivideBy ? kCellCountSlot : kCellSizeSlot]);
    for (const std::span<const int> group :
         {std::span<const int>(kCellControls), std::span<const int>(kRepeatControls),
          std::span<const int>(kManualControls), std::span<const int>(kTwoOffsetControls)})
      for (const int id : group)
        showItem(id, false);
    // Undoes the whole-number format a divide-by division leaves on the shared box. It must come
    // before the count case below, which sets that format again.
    mCell.units = mCellUnits;
    mCell.precision = mCellPrecision;
    for (const int id : {int(kMeasuringFrame), int(kAlongCurveButton), int(kChordButton),
                         int(kKindCombo), int(kNameBox)})
      showItem(id, true);
    // The comparison relies on the order of the enumerators: the kinds from divide-by to manual
    // are those with start and end offsets. loadValues tests the same range.
    if (kind >= kQorGaDivisionDivideBy && kind <= kQorGaDivisionManual)
      showOffsets(true);
    if (kind == kQorGaDivisionDivideBy || kind == kQorGaDivisionRepeat) {
      const bool count = kind == kQorGaDivisionDivideBy;
      showField({&mCell, kCellLabel}, true, count ? kDivCellCountCaption : kDivCellSizeCaption,
                count ? kDivCellCountLabel : kDivCellSizeLabel, QorEditBoxDist::kPositive,
                mRemembered[count ? kCellCountSlot : kCellSizeSlot]);
      showItem(kConvertButton, true);
      if (count) {
        // Whole numbers of cells.
        mCell.units = 2;
        mCell.precision = 0;
      }
    }
    // Kinds without a group of their own get an empty span, and the loop below does nothing for
    // them.
    const std::span<const int> group = kind == kQorGaDivisionRepeat   ? kRepeatControls
                                       : kind == kQorGaDivisionManual ? kManualControls
                                       : kind == kQorGaDivisionTwoOffsets
                                           ? std::span<const int>(kTwoOffsetControls)
                                           : std::span<const int>();
    for (const int id : group)
      showItem(id, true);
    // The single offset borrows the start box with its own caption and accepts any sign, while a
    // start offset may not be negative. onValueCommitted makes the same distinction when the box
    // is committed.
    if (kind == kQorGaDivisionSingleOffset)
      showField({&mStart, kStartLabel}, true, kDivSingleOffsetCaption, kDivSingleOffsetLabel,
                QorEditBoxDist::kAny, mRemembered[kSingleSlot]);
    // For these two kinds the frame and the chord button are greyed, so chords cannot be chosen.
    if (kind == kQorGaDivisionTwoOffsets || kind == kQorGaDivisionSingleOffset) {
      GetDlgItem(kMeasuringFrame)->EnableWindow(FALSE);
      mChord.EnableWindow(FALSE);
    }
    if (kind == kQorGaDivisionFixed || kind == kQorGaDivisionOther)
      showItem(kMeasuringFrame, false);
    if (kind == kQorGaDivisionFixed)
      mAlongCurve.EnableWindow(FALSE);
    // A division of a kind this pane does not know can be looked at but not renamed, measured
    // differently or given another kind.
    if (kind == kQorGaDivisionOther)
      for (const int id :
           {int(kKindCombo), int(kAlongCurveButton), int(kChordButton), int(kNameBox)})
        GetDlgItem(id)->EnableWindow(FALSE);
  }
  // Assigned only now, because the hiding above needed the previous kind, while loadValues tests
  // the new one.
  mKind = kind;
  loadValues();
}

// Copies the division's stored values into the fields, picking the kind by its class. Checks,
// places and the sharing index go only into members; they reach the screen with the caller's
// UpdateData(FALSE).
void QorUiFvDivisionParameterEditor::loadValues()
{
  if (!mDivision)
    return;
  if (mKind >= kQorGaDivisionDivideBy && mKind <= kQorGaDivisionManual) {
    mStart.setValue(mDivision->startOffset(), false);
    mEnd.setValue(mDivision->endOffset(), false);
  }
  if (auto* divideBy = dynamic_cast<QorGeNestedGridDivisionDivideBy*>(mDivision))
    mCell.setValue(divideBy->cellCount(), false);
  if (auto* repeat = dynamic_cast<Repeat*>(mDivision)) {
    mCell.setValue(repeat->fixedCellSize(), false);
    // One byte holds places, sharing and the at-least-half choice. With kAtStart and
    // kSeparateCells set, the start button is on, middle and end are off, and the sharing index is
    // 1.
    const std::uint8_t flags = repeat->remainderFlags();
    mRemainderOn = repeat->adjustsRemainder() ? 1 : 0;
    mAtStartOn = flags & Repeat::kAtStart ? 1 : 0;
    mAtMiddleOn = flags & Repeat::kAtMiddle ? 1 : 0;
    mAtEndOn = flags & Repeat::kAtEnd ? 1 : 0;
    mAtLeastHalf = flags & Repeat::kAtLeastHalf ? 1 : 0;
    mSharingIndex = flags & Repeat::kSeparateCells ? 1 : 0;
    updatePlaceIcons();
    // Places and sharing mean something only while the remainder is adjusted; they are greyed
    // otherwise but keep showing the stored flags.
    for (const int id :
         {int(kSharingCombo), int(kAtStartButton), int(kAtMiddleButton), int(kAtEndButton)})
      GetDlgItem(id)->EnableWindow(mRemainderOn);
    updateAtLeastHalf();
    markForRedraw(&mSharing);
  }
  if (auto* manual = dynamic_cast<QorGeNestedGridDivisionManual*>(mDivision)) {
    // The list works on the division itself, not on a copy, so it has to be given the new pointer
    // after each change of division.
    mGridlines.setDivision(manual);
    updateGridlineButtons();
    markForRedraw(&mGridlines);
  }
  if (auto* two = dynamic_cast<QorGeNestedGridDivisionTwoOffsets*>(mDivision)) {
    mFirstOffset.setValue(two->firstOffset(), false);
    mSecondOffset.setValue(two->secondOffset(), false);
    // Mode 0 uses the first offset, 1 the second and 2 both; any other value uses neither.
    // onTwoOffsetChecks does the reverse.
    const int mode = two->mode();
    mUseFirst = mode == 0 || mode == 2;
    mUseSecond = mode == 1 || mode == 2;
    mFirstOffset.EnableWindow(mUseFirst);
    mSecondOffset.EnableWindow(mUseSecond);
  }
  if (auto* single = dynamic_cast<QorGeNestedGridDivisionSingleOffset*>(mDivision))
    mStart.setValue(single->offset(), false);
}

std::uint8_t QorUiFvDivisionParameterEditor::remainderFlags() const
{
  const auto* repeat = dynamic_cast<const Repeat*>(mDivision);
  return repeat ? repeat->remainderFlags() : 0;
}

// The check is enabled only if the remainder is adjusted, goes into separate cells and is split
// over at least two places. Start and end together count 2 and enable it; the middle alone counts
// 1 and greys it. The flags come from the division, so callers store their change first.
void QorUiFvDivisionParameterEditor::updateAtLeastHalf()
{
  const std::uint8_t flags = remainderFlags();
  const int places = ((flags & Repeat::kAtStart) ? 1 : 0) + ((flags & Repeat::kAtMiddle) ? 1 : 0) +
                     ((flags & Repeat::kAtEnd) ? 1 : 0);
  const auto* repeat = dynamic_cast<const Repeat*>(mDivision);
  const bool on =
      repeat && repeat->adjustsRemainder() && (flags & Repeat::kSeparateCells) && places >= 2;
  if (CWnd* check = GetDlgItem(kAtLeastHalfCheck))
    check->EnableWindow(on);
}

// Gives the three place buttons the icons and tips that fit the measuring. One index selects both
// the image and the word, which keeps them in step.
void QorUiFvDivisionParameterEditor::updatePlaceIcons()
{
  QorUiDocGaCompBase* doc = GetDocument();
  if (!doc)
    return;
  int start = 0, middle = 0, end = 0;
  QorUiGaCompServices::placeWordIndices(mMeasuring, start, middle, end);
  QorUiGaCompServices& services = doc->services();
  const std::pair<QorUiButtonIcon*, int> places[] = {
      {&mAtStart, start}, {&mAtMiddle, middle}, {&mAtEnd, end}};
  for (const auto& [button, index] : places) {
    if (!button->GetSafeHwnd())
      continue;
    // ImageList_GetIcon makes a new icon on each call. If it fails, the button keeps the icon it
    // has.
    if (HICON icon = ImageList_GetIcon(services.placeIcons().GetSafeHandle(), index, 0))
      button->setIcon(icon, true);
    mPlaceTips[std::size_t(button == &mAtStart    ? 0
                           : button == &mAtMiddle ? 1
                                                  : 2)] = services.placeWord(index);
    markForRedraw(button);
  }
}

// Tooltip requests for the three places are answered first, then the gridline list's notices.
// Whatever neither takes goes on to the base class, tips of other tools included.
BOOL QorUiFvDivisionParameterEditor::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
  auto* header = reinterpret_cast<NMHDR*>(lParam);
  if (header && header->code == TTN_NEEDTEXT) {
    // The remainder places tell where the remainder goes, as measured.
    auto* request = reinterpret_cast<NMTTDISPINFOA*>(lParam);
    // A control's tool names its window.
    const int id = (request->uFlags & TTF_IDISHWND)
                       ? ::GetDlgCtrlID(reinterpret_cast<HWND>(header->idFrom))
                       : int(header->idFrom);
    // The same numbering as in updatePlaceIcons: 0 start, 1 middle, 2 end. -1 leaves the request
    // to the base class.
    const int place = id == kAtStartButton    ? 0
                      : id == kAtMiddleButton ? 1
                      : id == kAtEndButton    ? 2
                                              : -1;
    if (place >= 0) {
      QorUiCtrlToolTip::setDispText(request, mPlaceTips[std::size_t(place)].c_str());
      return TRUE;
    }
  }
  if (header && header->hwndFrom == mGridlines.GetSafeHwnd() && onGridlineNotify(header)) {
    if (result)
      *result = 1;
    return TRUE;
  }
  return QorUiFvGridAssemblyComponent::OnNotify(wParam, lParam, result);
}

bool QorUiFvDivisionParameterEditor::onGridlineNotify(const NMHDR* header)
{
  const auto* record = reinterpret_cast<const GLNMHDR*>(header);
  // A new current row only affects the delete button; the notice is reported as not taken, so the
  // base class sees it too.
  if (header->code == GLN_CURROW) {
    updateGridlineButtons();
    return false;
  }
  if (header->code == GLN_RBUTTONUP || header->code == GLN_CONTEXTMENU) {
    // A right click opens the menu at the cursor. The menu key has no mouse position, so the
    // list's upper left corner, client point 0,0, is used.
    POINT at{};
    if (header->code == GLN_RBUTTONUP)
      ::GetCursorPos(&at);
    else
      ::ClientToScreen(mGridlines.GetSafeHwnd(), &at);
    showGridlineMenu(at);
    return true;
  }
  if (header->code != GLN_KEYDOWN)
    return false;
  // The low word is the key. A non-zero high word makes the pane decline the notice, and so does
  // Delete while its button is disabled.
  const UINT key = LOWORD(record->extra);
  if (HIWORD(record->extra) != 0)
    return false;
  if (key == VK_INSERT)
    onAddGridline();
  else if (key == VK_DELETE && mDelete.IsWindowEnabled())
    onDeleteGridlines();
  else
    return false;
  return true;
}

void QorUiFvDivisionParameterEditor::showGridlineMenu(POINT at)
{
  CMenu menu;
  {
    // The resource switch is confined to this block, since only loading the menu needs it.
    QorRmResourceSwitch resources(qorEdifexAppName());
    if (!menu.LoadMenu(kDivGridlineMenu))
      return;
  }
  CMenu* popup = menu.GetSubMenu(kDivGridlineSubMenu);
  if (!popup)
    return;
  // The menu items carry the ids of the buttons, so the delete button's state can be copied
  // directly to the item.
  if (!mDelete.IsWindowEnabled())
    popup->EnableMenuItem(kDeleteButton, MF_BYCOMMAND | MF_GRAYED);
  // TPM_RETURNCMD hands back the chosen id instead of sending a command message; 0 means the menu
  // was dismissed, and nothing happens.
  const int command =
      popup->TrackPopupMenu(TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, at.x, at.y, this);
  if (command == kAddButton)
    onAddGridline();
  else if (command == kDeleteButton)
    onDeleteGridlines();
}

void QorUiFvDivisionParameterEditor::updateGridlineButtons()
{
  if (!mDelete.GetSafeHwnd())
    return;
  // Deleting needs at least one selected row; adding is possible at all times.
  const bool rows = mGridlines.getSelectedCount() > 0;
  mDelete.EnableWindow(rows);
  const HWND focus = ::GetFocus();
  // A disabled button cannot serve the keyboard. If the focus was on Delete, or is nowhere after
  // the disabling, it moves to Add; a focus elsewhere is left alone.
  if (!rows && (!focus || focus == mDelete.GetSafeHwnd()))
    mAdd.SetFocus();
  markForRedraw(&mDelete);
}

// The common end of every distance commit: the caller passes the division's answer, and only an
// accepted value clears the changed mark and is announced through changed().
void QorUiFvDivisionParameterEditor::settle(QorEditBox& box, Kymo::ErrorStatus status)
{
  if (status != Kymo::eOk) {
    // Said, and the box shows the stored value again; it stays changed.
    qorShowWarning(qorEdifexText(kDivRefusedValue, box.label).c_str());
    loadValues();
    box.showValue(nullptr);
    // Set last, after loadValues and showValue have rewritten the box. The mark makes the next
    // saving data exchange commit the box again.
    box.valueChanged = true;
    return;
  }
  box.valueChanged = false;
  changed();
}

// Writes one committed box into the division. The box id alone does not settle the target: start
// and cell boxes serve several kinds, so the division's class decides which setter is called.
LRESULT QorUiFvDivisionParameterEditor::onValueCommitted(WPARAM id, LPARAM)
{
  if (!mDivision)
    return 0;
  switch (int(id)) {
  case kStartBox:
    if (auto* single = dynamic_cast<QorGeNestedGridDivisionSingleOffset*>(mDivision))
      settle(mStart, single->setOffset(mStart.value()));
    else
      settle(mStart, mDivision->setStartOffset(mStart.value()));
    break;
  case kEndBox:
    settle(mEnd, mDivision->setEndOffset(mEnd.value()));
    break;
  case kCellBox:
    if (auto* divideBy = dynamic_cast<QorGeNestedGridDivisionDivideBy*>(mDivision)) {
      // The fraction is cut off, not rounded: 4.7 becomes 4 cells. 0.6 becomes 0, which is refused
      // here as invalid input without asking the division.
      const auto count =
          static_cast<std::uint16_t>(static_cast<long long>(std::trunc(mCell.value())));
      settle(mCell, count == 0 ? Kymo::eInvalidInput : divideBy->setCellCount(count));
    } else if (auto* repeat = dynamic_cast<Repeat*>(mDivision)) {
      settle(mCell, repeat->setFixedCellSize(mCell.value()));
    }
    break;
  case kFirstOffsetBox:
    if (auto* two = dynamic_cast<QorGeNestedGridDivisionTwoOffsets*>(mDivision))
      settle(mFirstOffset, two->setFirstOffset(mFirstOffset.value()));
    break;
  case kSecondOffsetBox:
    if (auto* two = dynamic_cast<QorGeNestedGridDivisionTwoOffsets*>(mDivision))
      settle(mSecondOffset, two->setSecondOffset(mSecondOffset.value()));
    break;
  default:
    break;
  }
  return 0;
}

// The document does the renaming, so that other panes can be told with this view as the sender. On
// success the box is refreshed from the document's display name, not from the typed text.
LRESULT QorUiFvDivisionParameterEditor::onNameCommitted(WPARAM, LPARAM)
{
  QorUiDocGaCompBase* doc = GetDocument();
  if (!doc || !mDivision)
    return 0;
  if (applyName(mName, true, [&](QorEditBoxSymbolName& box) {
        return doc->renameDivision(this, mDivision, box.name());
      }) == Kymo::eOk) {
    refreshNameBox(mName, doc->displayName(mDivision));
    changed();
  }
  return 0;
}

void QorUiFvDivisionParameterEditor::finishChange()
{
  redrawMarked();
  changed();
}

// Applies the along-curve or chord choice to the same division and rewords everything that depends
// on it. A measuring of 2, with neither button checked, changes nothing.
void QorUiFvDivisionParameterEditor::onMeasuringClicked()
{
  UpdateData(TRUE);
  if (!mDivision || mMeasuring > 1)
    return;
  const bool along = mMeasuring == 0;
  if (mDivision->measuresAlongCurve() != along)
    mDivision->setMeasuresAlongCurve(along);
  updatePlaceIcons();
  // Rewording the fields also fills them from the remembered values, which may be out of date;
  // loadValues must follow to bring back the stored offsets.
  showOffsets(true);
  loadValues();
  if (mKind == kQorGaDivisionManual)
    mGridlines.refreshOffsetBaseTexts();
  fillKindCombo();
  UpdateData(FALSE);
  // The null previous division says that no division was replaced, so other panes keep their
  // pointer.
  if (QorUiDocGaCompBase* doc = GetDocument())
    doc->notifyDivisionTypeChange(this, mDivision, nullptr);
  finishChange();
}

void QorUiFvDivisionParameterEditor::replaceDivision(int kind)
{
  QorUiDocGaCompBase* doc = GetDocument();
  if (!doc || !mDivision)
    return;
  QorGeNestedGridDivision* old = mDivision;
  // The document returns the same pointer when it made no new division; the pane then stays as it
  // is.
  QorGeNestedGridDivision* made = doc->changeDivisionKind(old, kind);
  if (made == old)
    return;
  // The pane and the document move to the new division before anyone is notified, so a pane that
  // reloads on the notice finds the new one as current.
  mDivision = made;
  doc->setCurrentDivision(made);
  fillKindCombo();
  showPanel(divisionKindOf(made), true);
  UpdateData(FALSE);
  // The old division is gone: the notice carries only its address.
  doc->notifyDivisionTypeChange(this, made, old);
  ::InvalidateRect(m_hWnd, nullptr, TRUE);
  discardMarked();
  changed();
}

// 0 stands for no usable choice. Confirming the kind already shown is ignored too, as replacing
// the division would discard its settings.
void QorUiFvDivisionParameterEditor::onKindChosen()
{
  const auto kind = int(QorUiGaCompServices::selectedComboData(mKindCombo));
  if (kind != 0 && kind != mKind)
    replaceDivision(kind);
}

// Turns a divide-by or repeat division into a manual one with a gridline at each computed edge.
// The cells depend on the total length, which the division does not hold, so the dialog asks for
// it.
void QorUiFvDivisionParameterEditor::onConvert()
{
  if (!mDivision || (mKind != kQorGaDivisionDivideBy && mKind != kQorGaDivisionRepeat))
    return;
  QorUiDlgGridAssemblyConvert dialog(this, mDivision->startOffset() + mDivision->endOffset(),
                                     mMeasuring == 0);
  if (dialog.DoModal() != IDOK)
    return;
  std::vector<double> positions;
  // Computed while the old division still exists, and before anything is changed, so a failure
  // leaves it untouched. With offsets 100 and 50 and a length of 1000, the edges are sought
  // between 100 and 950.
  if (mDivision->computeEdgePositions(mDivision->startOffset(),
                                      dialog.length() - mDivision->endOffset(), positions, 0.0,
                                      nullptr) != Kymo::eOk)
    return;
  QorUiDocGaCompBase* doc = GetDocument();
  QorGeNestedGridDivision* old = mDivision;
  auto* manual = dynamic_cast<QorGeNestedGridDivisionManual*>(
      doc ? doc->changeDivisionKind(old, kQorGaDivisionManual) : nullptr);
  if (!manual || manual == old)
    return;
  // Clears the gridlines the new division may start with. Removing from the end keeps the
  // remaining indices valid.
  while (manual->edgeDefCount() > 0)
    manual->removeEdgeDefAt(manual->edgeDefCount() - 1);
  // One definition serves as a pattern: its offset is set for each position and a clone is handed
  // over, so the division owns separate objects. All offsets count from the start.
  QorGeNestedGridDivisionManualEdgeDef edge;
  edge.setReference(QorGeNestedGridDivisionManualEdgeDef::kStart);
  for (const double position : positions) {
    edge.setOffset(position);
    manual->addEdgeDef(std::unique_ptr<QorGeNestedGridDivisionManualEdgeDef>(
        static_cast<QorGeNestedGridDivisionManualEdgeDef*>(edge.clone())));
  }
  mDivision = manual;
  doc->setCurrentDivision(manual);
  fillKindCombo();
  showPanel(kQorGaDivisionManual, true);
  UpdateData(FALSE);
  doc->notifyDivisionTypeChange(this, manual, old);
  finishChange();
}

// Turns the adjusting on or off without touching the place flags, so earlier choices are still
// there when it is switched on again.
void QorUiFvDivisionParameterEditor::onRemainderSwitch()
{
  UpdateData(TRUE);
  auto* repeat = dynamic_cast<Repeat*>(mDivision);
  if (!repeat)
    return;
  if (repeat->adjustsRemainder() != bool(mRemainderOn))
    repeat->setAdjustsRemainder(mRemainderOn);
  for (const int id :
       {int(kSharingCombo), int(kAtStartButton), int(kAtMiddleButton), int(kAtEndButton)})
    GetDlgItem(id)->EnableWindow(mRemainderOn);
  updateAtLeastHalf();
  changed();
}

void QorUiFvDivisionParameterEditor::onRemainderPlace()
{
  UpdateData(TRUE);
  auto* repeat = dynamic_cast<Repeat*>(mDivision);
  if (!repeat)
    return;
  // Starts from the stored byte and replaces four bits only. If start and at-least-half are stored
  // and the user adds the end, all three are set afterwards; a byte built from the buttons alone
  // would lose at-least-half.
  std::uint8_t flags = repeat->remainderFlags();
  const std::pair<int, std::uint8_t> bits[] = {{mAtStartOn, Repeat::kAtStart},
                                               {mAtMiddleOn, Repeat::kAtMiddle},
                                               {mAtEndOn, Repeat::kAtEnd},
                                               {mSharingIndex == 1, Repeat::kSeparateCells}};
  for (const auto& [on, bit] : bits)
    flags = on ? (flags | bit) : (flags & ~bit);
  if (flags != repeat->remainderFlags())
    repeat->setRemainderFlags(flags);
  updateAtLeastHalf();
  changed();
}

// Changes this single bit and leaves places and sharing as stored.
void QorUiFvDivisionParameterEditor::onAtLeastHalf()
{
  UpdateData(TRUE);
  auto* repeat = dynamic_cast<Repeat*>(mDivision);
  if (!repeat)
    return;
  const std::uint8_t flags = repeat->remainderFlags();
  repeat->setRemainderFlags(mAtLeastHalf ? (flags | Repeat::kAtLeastHalf)
                                         : (flags & ~Repeat::kAtLeastHalf));
  changed();
}

// UpdateData(TRUE) runs before the boxes are enabled or disabled, so text typed into an offset
// that is just being switched off is still committed.
void QorUiFvDivisionParameterEditor::onTwoOffsetChecks()
{
  UpdateData(TRUE);
  auto* two = dynamic_cast<QorGeNestedGridDivisionTwoOffsets*>(mDivision);
  if (!two)
    return;
  // Both checks give 2, the second alone 1, the first alone 0, and none gives -1, which loadValues
  // shows again as two empty checks.
  const int mode = mUseFirst && mUseSecond ? 2 : mUseSecond ? 1 : mUseFirst ? 0 : -1;
  if (mode != two->mode()) {
    two->setMode(mode);
    changed();
  }
  mFirstOffset.EnableWindow(mUseFirst);
  mSecondOffset.EnableWindow(mUseSecond);
}

void QorUiFvDivisionParameterEditor::onAddGridline()
{
  if (mGridlines.addGridline())
    changed();
  updateGridlineButtons();
}

void QorUiFvDivisionParameterEditor::onDeleteGridlines()
{
  // The row count before and after tells whether anything was deleted; with an unchanged count no
  // change is announced.
  const int before = mGridlines.getRowCount();
  mGridlines.deleteSelectedGridlines();
  if (mGridlines.getRowCount() != before)
    changed();
  updateGridlineButtons();
}
