// QorUiFvEdgeParameterEditor.cpp - the edge pane of the component editor:
// values written into the edge definition as they are committed, the
// profile with its sizing and mirroring switched on and off as a whole.
#include "QorUiFvEdgeParameterEditor.h"

#include <algorithm>

#include "EdifexApp.h"
#include "QorDbProfileDef.h"
#include "QorDictionaryUtils.h"
#include "QorGeNestedGridComponents.h"
#include "QorUiDocGaCompBase.h"

namespace {

// Edits one edge definition through value boxes, a profile combo and check buttons. load takes the
// document's current edge and, only when it differs from the one shown, copies its name, values
// and flags into the controls. The other way, committed boxes send messages whose handlers set the
// value on the edge and read it back, so the box can follow what the edge kept. Saving through
// DoDataExchange first turns pending text into such messages, so a button handler that calls
// UpdateData(TRUE) works on an edge that has received them. The handlers share mEdge, a plain
// pointer, and return early while it is null.
enum : unsigned {
  kEdgeNameCaption = 3958,
  kEdgeDepthCaption = 3957,
  kEdgeWidthCaption = 3966,
  kEdgeOffsetXCaption = 3954,
  kEdgeOffsetYCaption = 3955,
  kEdgeStartCaption = 3953,
  kEdgeEndCaption = 3952,
  kEdgeRotationCaption = 3956,
  kEdgeRefusedValue = 3967,
};

using Edge = QorGeNestedGridEdgeDef;
using EdgeEditor = QorUiFvEdgeParameterEditor;

/// The flag bit each check button shows.
struct FlagCheck {
  int id;
  std::uint16_t bit;
};
// The order has to match mFlagStates, because both are walked with one index: entry 2 is the
// mirror in X in both.
constexpr FlagCheck kFlagChecks[] = {
    {EdgeEditor::kFitDepthCheck, Edge::kFitDepth},
    {EdgeEditor::kFitWidthCheck, Edge::kFitWidth},
    {EdgeEditor::kMirrorXCheck, Edge::kMirrorX},
    {EdgeEditor::kMirrorYCheck, Edge::kMirrorY},
};

/// The controls that only mean something with a profile.
constexpr int kProfileControls[] = {EdgeEditor::kProfileCombo,  EdgeEditor::kFitDepthCheck,
                                    EdgeEditor::kFitWidthCheck, EdgeEditor::kMirrorXCheck,
                                    EdgeEditor::kMirrorYCheck,  EdgeEditor::kRotationBox};

// A bit without its own case ends up as mirroring in Y, so a new flag needs a case here before it
// joins kFlagChecks.
Kymo::ErrorStatus setEdgeFlag(Edge& edge, std::uint16_t bit, bool on)
{
  switch (bit) {
  case Edge::kFitDepth:
    return edge.setFitsProfileToDepth(on);
  case Edge::kFitWidth:
    return edge.setFitsProfileToWidth(on);
  case Edge::kMirrorX:
    return edge.setMirrorsProfileX(on);
  default:
    return edge.setMirrorsProfileY(on);
  }
}

} // namespace

IMPLEMENT_DYNCREATE(QorUiFvEdgeParameterEditor, QorUiFvGridAssemblyComponent)

BEGIN_MESSAGE_MAP(QorUiFvEdgeParameterEditor, QorUiFvGridAssemblyComponent)
ON_MESSAGE(qorNotifyNameCommitted, onNameCommitted)
ON_MESSAGE(qorNotifyValueCommitted, onValueCommitted)
ON_CONTROL(CBN_SELENDOK, QorUiFvEdgeParameterEditor::kProfileCombo, onProfileChosen)
ON_CBN_SELCHANGE(QorUiFvEdgeParameterEditor::kProfileCombo, onProfileChosen)
ON_BN_CLICKED(QorUiFvEdgeParameterEditor::kFitDepthCheck, onFlagClicked)
ON_BN_CLICKED(QorUiFvEdgeParameterEditor::kFitWidthCheck, onFlagClicked)
ON_BN_CLICKED(QorUiFvEdgeParameterEditor::kMirrorXCheck, onFlagClicked)
ON_BN_CLICKED(QorUiFvEdgeParameterEditor::kMirrorYCheck, onFlagClicked)
ON_BN_CLICKED(QorUiFvEdgeParameterEditor::kUseProfileCheck, onUseProfile)
END_MESSAGE_MAP()

QorUiFvEdgeParameterEditor::QorUiFvEdgeParameterEditor()
    : QorUiFvGridAssemblyComponent(kTemplate), mName(qorEdifexText(kEdgeNameCaption).c_str()),
      mDepth(qorEdifexText(kEdgeDepthCaption).c_str(), QorEditBoxDist::kNotNegative),
      mWidth(qorEdifexText(kEdgeWidthCaption).c_str(), QorEditBoxDist::kNotNegative),
      mOffsetX(qorEdifexText(kEdgeOffsetXCaption).c_str(), QorEditBoxDist::kAny),
      mOffsetY(qorEdifexText(kEdgeOffsetYCaption).c_str(), QorEditBoxDist::kAny),
      mStart(qorEdifexText(kEdgeStartCaption).c_str(), QorEditBoxDist::kAny),
      mEnd(qorEdifexText(kEdgeEndCaption).c_str(), QorEditBoxDist::kAny),
      mRotation(qorEdifexText(kEdgeRotationCaption).c_str(), QorEditBoxAngle::kAnyAngle)
{
  mName.setNotifyMessage(qorNotifyNameCommitted);
  // The angle box is cast to its base so that the braced list has a single element type.
  for (QorEditBoxDist* box : {&mDepth, &mWidth, &mOffsetX, &mOffsetY, &mStart, &mEnd,
                              static_cast<QorEditBoxDist*>(&mRotation)})
    box->notifyMessage = qorNotifyValueCommitted;
}

QorUniqueNameValidator* QorUiFvEdgeParameterEditor::nameValidator()
{
  QorUiDocGaCompBase* doc = GetDocument();
  return doc ? doc->validatorForImageType(mKindKey) : nullptr;
}

void QorUiFvEdgeParameterEditor::DoDataExchange(CDataExchange* dx)
{
  QorUiFvGridAssemblyComponent::DoDataExchange(dx);
  qorDdxEditBox(dx, kNameBox, mName);
  DDX_Control(dx, kProfileCombo, mProfileCombo);
  const std::pair<QorEditBoxDist*, int> boxes[] = {
      {&mDepth, kDepthBox},      {&mWidth, kWidthBox}, {&mOffsetX, kOffsetXBox},
      {&mOffsetY, kOffsetYBox},  {&mStart, kStartBox}, {&mEnd, kEndBox},
      {&mRotation, kRotationBox}};
  for (const auto& [box, id] : boxes)
    qorDdxEditBox(dx, id, *box);
  for (std::size_t i = 0; i < mFlagStates.size(); ++i)
    DDX_Check(dx, kFlagChecks[i].id, mFlagStates[i]);
  DDX_Check(dx, kUseProfileCheck, mUseProfile);
  // Filling the controls stops here; the commits below belong to the saving direction only.
  if (!dx->m_bSaveAndValidate)
    return;
  // What was typed and not yet committed is committed now.
  if (mName.isValueChanged())
    SendMessage(qorNotifyNameCommitted, kNameBox, LPARAM(mName.GetSafeHwnd()));
  // A disabled box is skipped, so a rotation left behind when the profile was switched off is not
  // written. SendMessage returns only after the handler has run, so the edge has been offered the
  // values before UpdateData ends.
  for (const auto& [box, id] : boxes)
    if (box->isValueChanged() && box->IsWindowEnabled())
      SendMessage(qorNotifyValueCommitted, WPARAM(id), LPARAM(box->GetSafeHwnd()));
}

void QorUiFvEdgeParameterEditor::layoutControls()
{
  for (const int id : {int(kNameBox), int(kProfileCombo), 6988})
    addDynamicControl(GetDlgItem(id), 0, 100, 0, 0);
  for (const int id : {int(kOffsetXBox), int(kOffsetYBox), int(kStartBox), int(kEndBox), 6983, 6991,
                       6986, 6987, 6985, 6984})
    addDynamicControl(GetDlgItem(id), 100, 100, 0, 0);
  addDynamicControl(GetDlgItem(6993), 100, 100, 0, 100);
  mProfileCombo.prepareControl();
  setupNameBox(mName);
  enableProfileControls();
}

void QorUiFvEdgeParameterEditor::OnInitialUpdate()
{
  QorUiFvGridAssemblyComponent::OnInitialUpdate();
  // The values can be shown only once the base call has attached the controls.
  load();
}

void QorUiFvEdgeParameterEditor::OnUpdate(CView* sender, LPARAM hint, CObject* hintObject)
{
  using Doc = QorUiDocGaCompBase;
  if (!followShown(hint, hintObject, Doc::kHintEdgeRenamed, Doc::kHintEdgeDeleted, mEdge, mName,
                   [this] { load(); }))
    QorUiFvGridAssemblyComponent::OnUpdate(sender, hint, hintObject);
}

void QorUiFvEdgeParameterEditor::fillProfiles()
{
  // A filled list is not read again, so profiles added to the drawing later do not appear in this
  // view. An empty list is tried again when the next edge is loaded.
  if (mProfiles.count() > 0)
    return;
  QorUiDocGaCompBase* doc = GetDocument();
  QorDictProfileDef definitions(doc ? doc->database() : nullptr);
  if (!doc || qorGetNamedDictionaryId(QorDictProfileDef::kName, false, doc->database()).isNull() ||
      !definitions.isValid(true))
    return;
  definitions.getNameIdList(mProfiles);
  mProfileCombo.fillFromList(mProfiles, -1);
}

bool QorUiFvEdgeParameterEditor::load()
{
  SendMessage(WM_SETREDRAW, FALSE, 0);
  QorUiDocGaCompBase* doc = GetDocument();
  Edge* current = doc ? doc->currentEdge() : nullptr;
  // Asking for the edge already shown leaves the boxes as they are. Without the null test a
  // document with no current edge would reach loadValues.
  if (current && current != mEdge) {
    discardMarked();
    // The combo still holds the previous edge's profile here, so the comparison has to come before
    // loadValues moves the selection.
    if (mEdge &&
        current->profileDefId() !=
            mProfileCombo.objectIdAt(mProfileCombo.GetSafeHwnd() ? mProfileCombo.GetCurSel() : -1))
      markForRedraw(&mProfileCombo);
    mEdge = current;
    mKindKey = doc->currentEdgeImage();
    const std::string name = doc->displayName(current);
    mName.setName(name, false);
    refreshNameBox(mName, name);
    // The combo needs its entries before loadValues can select a profile by its id.
    fillProfiles();
    loadValues();
  }
  redrawMarked();
  SendMessage(WM_SETREDRAW, TRUE, 0);
  // Carries the flag states set by loadValues to the check buttons; in this direction nothing is
  // committed to the edge.
  UpdateData(FALSE);
  ::InvalidateRect(m_hWnd, nullptr, TRUE);
  return current != nullptr;
}

void QorUiFvEdgeParameterEditor::loadValues()
{
  ++mValueLoads;
  const KyDbObjectId profile = mEdge->profileDefId();
  mUseProfile = profile.isNull() ? 0 : 1;
  if (mProfileCombo.GetSafeHwnd()) {
    if (profile.isNull())
      mProfileCombo.SetCurSel(-1);
    else
      mProfileCombo.selectObjectId(profile);
  }
  const std::pair<QorEditBoxDist*, double> values[] = {
      {&mDepth, mEdge->depth()},       {&mWidth, mEdge->width()},
      {&mRotation, mEdge->rotation()}, {&mOffsetX, mEdge->offsetX()},
      {&mOffsetY, mEdge->offsetY()},   {&mStart, mEdge->startExtension()},
      {&mEnd, mEdge->endExtension()}};
  for (const auto& [box, value] : values)
    box->setValue(value, false);
  // The masked bit is reduced to 0 or 1, since a check button's state is not the bit's value and 2
  // would mean indeterminate.
  for (std::size_t i = 0; i < mFlagStates.size(); ++i)
    mFlagStates[i] = (mEdge->flags() & kFlagChecks[i].bit) ? 1 : 0;
  enableProfileControls();
}

void QorUiFvEdgeParameterEditor::enableProfileControls()
{
  if (!m_hWnd)
    return;
  for (const int id : kProfileControls)
    if (CWnd* control = GetDlgItem(id))
      control->EnableWindow(mUseProfile);
  // An edge that has a profile keeps the check usable even with an empty list, so that the profile
  // can still be taken off.
  if (CWnd* check = GetDlgItem(kUseProfileCheck))
    check->EnableWindow(mUseProfile || mProfiles.count() > 0);
  // Proposes the first profile when none is selected. This changes only the combo; the edge gets
  // the profile when onUseProfile finds the check set.
  if (mProfileCombo.GetSafeHwnd() && mProfileCombo.GetCurSel() < 0 && mProfileCombo.GetCount() > 0)
    mProfileCombo.SetCurSel(0);
}

LRESULT QorUiFvEdgeParameterEditor::onValueCommitted(WPARAM id, LPARAM)
{
  if (!mEdge)
    return 0;
  // Each box with the field it sets and reads back.
  struct Field {
    int id;
    QorEditBoxDist* box;
    Kymo::ErrorStatus (Edge::*set)(double);
    double (Edge::*get)() const;
  };
  // The message carries only the control id, so each box that sends it needs a row here. An id
  // without a row changes nothing.
  const Field fields[] = {
      {kDepthBox, &mDepth, &Edge::setDepth, &Edge::depth},
      {kWidthBox, &mWidth, &Edge::setWidth, &Edge::width},
      {kOffsetXBox, &mOffsetX, &Edge::setOffsetX, &Edge::offsetX},
      {kOffsetYBox, &mOffsetY, &Edge::setOffsetY, &Edge::offsetY},
      {kStartBox, &mStart, &Edge::setStartExtension, &Edge::startExtension},
      {kEndBox, &mEnd, &Edge::setEndExtension, &Edge::endExtension},
      {kRotationBox, &mRotation, &Edge::setRotation, &Edge::rotation},
  };
  for (const Field& field : fields)
    if (field.id == int(id)) {
      const Kymo::ErrorStatus status = (mEdge->*field.set)(field.box->value());
      // The value is read back from the edge after the setter, so a refused entry is settled with
      // the value the edge still has.
      settleValue(*field.box, status, kEdgeRefusedValue, (mEdge->*field.get)());
    }
  return 0;
}

void QorUiFvEdgeParameterEditor::onFlagClicked()
{
  UpdateData(TRUE);
  if (!mEdge)
    return;
  // Only the clicked button's state differs from its bit.
  for (std::size_t i = 0; i < mFlagStates.size(); ++i) {
    const std::uint16_t bit = kFlagChecks[i].bit;
    // Both sides become bool before they are compared: a set bit of value 4 would otherwise differ
    // from the state 1.
    if (bool(mEdge->flags() & bit) != bool(mFlagStates[i]) &&
        setEdgeFlag(*mEdge, bit, mFlagStates[i]) == Kymo::eOk)
      changed();
  }
}

void QorUiFvEdgeParameterEditor::onUseProfile()
{
  UpdateData(TRUE);
  if (!mEdge)
    return;
  const bool hasProfile = !mEdge->profileDefId().isNull();
  if (!hasProfile && mUseProfile) {
    // With nothing selected GetCurSel gives -1, which becomes entry 0.
    const int selected = std::max(mProfileCombo.GetCurSel(), 0);
    if (mEdge->setProfileDefId(mProfileCombo.objectIdAt(selected)) != Kymo::eOk)
      return;
  } else if (hasProfile && !mUseProfile) {
    // A null id takes the profile off. The combo's selection is left alone here, so setting the
    // check again picks the same profile.
    if (mEdge->setProfileDefId(KyDbObjectId()) != Kymo::eOk)
      return;
  } else {
    // The check already agrees with the edge, so no change is reported.
    return;
  }
  enableProfileControls();
  changed();
}

void QorUiFvEdgeParameterEditor::onProfileChosen()
{
  if (!mEdge || !mProfileCombo.GetSafeHwnd())
    return;
  const KyDbObjectId chosen = mProfileCombo.objectIdAt(mProfileCombo.GetCurSel());
  // Two combo notifications lead here for one choice, CBN_SELENDOK and CBN_SELCHANGE. Once the
  // first has set the profile, the second finds the same id and reports no further change.
  if (chosen != mEdge->profileDefId() && mEdge->setProfileDefId(chosen) == Kymo::eOk)
    changed();
}

LRESULT QorUiFvEdgeParameterEditor::onNameCommitted(WPARAM, LPARAM)
{
  QorUiDocGaCompBase* doc = GetDocument();
  if (!doc || !mEdge)
    return 0;
  // The lambda performs the rename when applyName calls it. Only eOk refreshes the box, with the
  // name as the document displays it, and reports the change.
  if (applyName(mName, true, [&](QorEditBoxSymbolName& box) {
        return doc->renameEdge(this, mEdge, box.name());
      }) == Kymo::eOk) {
    refreshNameBox(mName, doc->displayName(mEdge));
    changed();
  }
  return 0;
}
