// QorUiFvInfillParameterEditor.cpp - the infill pane of the component
// editor: a simple panel's thickness or a style infill's style and options
// on one of two pages, the kind switched between them keeping the style the
// infill had, and the values written into the infill as they are committed.
#include "QorUiFvInfillParameterEditor.h"

#include "EdifexApp.h"
#include "QorCurtainWallGridParts.h"
#include "QorCurtainWallStyles.h"
#include "QorEdifexStyles.h"
#include "QorStrObjIdList.h"
#include "QorUiDocGaCompBase.h"

namespace {

// Text ids. The captions are loaded through qorEdifexText, while kInfillRefusedValue is handed to
// settleValue as a plain id.
enum : unsigned {
  kInfillNameCaption = 3958,
  kInfillOffsetCaption = 3959,
  kInfillThicknessCaption = 3960,
  kInfillStyleCaption = 6654,
  kInfillPanelCaption = 6655,
  kInfillRefusedValue = 3968,
  kInfillCurtainWallStyles = 3969,
  kInfillUnitStyles = 3971,
  kInfillWindowAssemblyStyles = 3985,
};

using InfillEditor = QorUiFvInfillParameterEditor;

/// The controls of the style page; the panel page is the thickness box.
constexpr int kStylePage[] = {InfillEditor::kStyleTree, InfillEditor::kStyleFrame,
                              InfillEditor::kFirstOptionCheck, InfillEditor::kSecondOptionCheck};

/// The alignment each position of the justification combo sets; positions
/// past the three alignments set 0.
constexpr int kPositionAlignment[] = {1, 0, 2, 0, 0, 0};

/// The captions the two pages' captions are, loaded once for every pane.
const std::string& pageCaption(bool style)
{
  // Both texts are initialised on the first call, whichever one is asked for, and stay for the
  // life of the program.
  static const std::string panel = qorEdifexText(kInfillPanelCaption);
  static const std::string styles = qorEdifexText(kInfillStyleCaption);
  return style ? styles : panel;
}

// Adds one category of styles to the tree. Dict is the dictionary that lists the names and ids,
// and Style supplies the class the category is filed under.
template <class Dict, class Style>
void addStyleCategory(QorUiTreeCtrlObject& tree, KyDbDatabase* database, unsigned caption)
{
  Dict styles(database);
  QorStrObjIdList list;
  // A null database or an invalid dictionary leaves the list empty, which the count test below
  // treats like a dictionary without styles.
  if (database && styles.isValid(true))
    styles.getNameIdList(list);
  // An empty category is left out, so the tree's first root item is the first category that has
  // styles.
  if (list.count() > 0)
    tree.fill(list, Style::desc(), qorEdifexText(caption));
}

} // namespace

// Both combos route two notifications, CBN_SELENDOK and CBN_SELCHANGE, to one handler, so a single
// choice can run it twice. The handlers must therefore stand being repeated: onKindChosen returns
// when the infill already has the chosen kind, and onAlignmentChosen sets the same value again.
IMPLEMENT_DYNCREATE(QorUiFvInfillParameterEditor, QorUiFvGridAssemblyComponent)

BEGIN_MESSAGE_MAP(QorUiFvInfillParameterEditor, QorUiFvGridAssemblyComponent)
ON_MESSAGE(qorNotifyNameCommitted, onNameCommitted)
ON_MESSAGE(qorNotifyValueCommitted, onValueCommitted)
ON_CONTROL(CBN_SELENDOK, QorUiFvInfillParameterEditor::kKindCombo, onKindChosen)
ON_CBN_SELCHANGE(QorUiFvInfillParameterEditor::kKindCombo, onKindChosen)
ON_CONTROL(CBN_SELENDOK, QorUiFvInfillParameterEditor::kAlignmentCombo, onAlignmentChosen)
ON_CBN_SELCHANGE(QorUiFvInfillParameterEditor::kAlignmentCombo, onAlignmentChosen)
ON_BN_CLICKED(QorUiFvInfillParameterEditor::kFirstOptionCheck, onOptionClicked)
ON_BN_CLICKED(QorUiFvInfillParameterEditor::kSecondOptionCheck, onOptionClicked)
END_MESSAGE_MAP()

QorUiFvInfillParameterEditor::QorUiFvInfillParameterEditor()
    : QorUiFvGridAssemblyComponent(kTemplate), mName(qorEdifexText(kInfillNameCaption).c_str()),
      mOffset(qorEdifexText(kInfillOffsetCaption).c_str(), QorEditBoxDist::kAny),
      mAlignment(1, false),
      mThickness(qorEdifexText(kInfillThicknessCaption).c_str(), QorEditBoxDist::kNotNegative)
{
  // The result is not needed; the call makes sure that both captions are loaded by the time a pane
  // exists.
  pageCaption(false);
  mName.setNotifyMessage(qorNotifyNameCommitted);
  // Both distance boxes send the same message, and onValueCommitted tells them apart by the
  // control id in WPARAM.
  mOffset.notifyMessage = qorNotifyValueCommitted;
  mThickness.notifyMessage = qorNotifyValueCommitted;
}

QorUniqueNameValidator* QorUiFvInfillParameterEditor::nameValidator()
{
  QorUiDocGaCompBase* doc = GetDocument();
  return doc ? doc->validatorForKind(kQorGaCompInfill) : nullptr;
}

// Inverse of the first three entries of kPositionAlignment: alignment 1 gives position 0, 0 gives
// 1, and everything else, 2 included, gives 2.
int QorUiFvInfillParameterEditor::alignmentPosition(int alignment)
{
  return alignment == 1 ? 0 : alignment == 0 ? 1 : 2;
}

// The range test also covers the -1 a combo returns when nothing is selected. Position 2 gives
// alignment 2; positions 4, -1 and 9 give 0.
int QorUiFvInfillParameterEditor::positionAlignment(int position)
{
  return position >= 0 && position < 6 ? kPositionAlignment[position] : 0;
}

// Null both when no infill is shown and when the shown one is not of the styled class, so callers
// need only this one test before using a style or a panel thickness.
QorGeNestedGridInfillStyled* QorUiFvInfillParameterEditor::styled() const
{
  return dynamic_cast<QorGeNestedGridInfillStyled*>(mInfill);
}

void QorUiFvInfillParameterEditor::DoDataExchange(CDataExchange* dx)
{
  QorUiFvGridAssemblyComponent::DoDataExchange(dx);
  qorDdxEditBox(dx, kNameBox, mName);
  DDX_Control(dx, kKindCombo, mKindCombo);
  qorDdxEditBox(dx, kOffsetBox, mOffset);
  DDX_Control(dx, kAlignmentCombo, mAlignment);
  DDX_Control(dx, kCaption, mCaption);
  qorDdxEditBox(dx, kThicknessBox, mThickness);
  DDX_Control(dx, kStyleTree, mStyles);
  DDX_Check(dx, kFirstOptionCheck, mOptions[0]);
  DDX_Check(dx, kSecondOptionCheck, mOptions[1]);
  // When values go out to the controls the work ends here; the commits below belong only to
  // reading the controls, as UpdateData(TRUE) does.
  if (!dx->m_bSaveAndValidate)
    return;
  // What was typed and not yet committed is committed now.
  if (mName.isValueChanged())
    SendMessage(qorNotifyNameCommitted, kNameBox, LPARAM(mName.GetSafeHwnd()));
  // SendMessage returns only after the handler has run, so the infill holds the typed values when
  // the exchange ends. A disabled box is passed over.
  for (const auto& [box, id] : {std::pair<QorEditBoxDist*, int>{&mOffset, kOffsetBox},
                                std::pair<QorEditBoxDist*, int>{&mThickness, kThicknessBox}})
    if (box->isValueChanged() && box->IsWindowEnabled())
      SendMessage(qorNotifyValueCommitted, WPARAM(id), LPARAM(box->GetSafeHwnd()));
}

void QorUiFvInfillParameterEditor::layoutControls()
{
  for (const int id : {int(kNameBox), int(kKindCombo), int(kOffsetBox), int(kAlignmentCombo)})
    addDynamicControl(GetDlgItem(id), 0, 100, 0, 0);
  addDynamicControl(GetDlgItem(kLayoutFrame), 100, 100, 0, 100);
  for (const int id : {int(kCaption), int(kThicknessBox)})
    addDynamicControl(GetDlgItem(id), 100, 100, 0, 0);
  addDynamicControl(&mStyles, 100, 100, 0, 100);
  mCaption.ShowWindow(SW_SHOW);
  mAlignment.prepareControl();
  if (QorUiDocGaCompBase* doc = GetDocument()) {
    doc->fillInfillKinds(mKindCombo);
    fillStyles();
  }
  setupNameBox(mName);
}

// Needs a document, which layoutControls has tested for. The order of the three calls sets the
// order of the categories in the tree and so decides which style is found first below.
void QorUiFvInfillParameterEditor::fillStyles()
{
  KyDbDatabase* database = GetDocument()->database();
  mStyles.DeleteAllItems();
  addStyleCategory<QorDictCurtainWallLayoutStyle, QorDbCurtainWallLayoutStyle>(
      mStyles, database, kInfillCurtainWallStyles);
  addStyleCategory<QorDictCurtainWallUnitStyle, QorDbCurtainWallUnitStyle>(mStyles, database,
                                                                           kInfillUnitStyles);
  addStyleCategory<QorDictWindowAssemblyStyle, QorDbWindowAssemblyStyle>(
      mStyles, database, kInfillWindowAssemblyStyles);
  HTREEITEM category = mStyles.GetRootItem();
  HTREEITEM first = category ? mStyles.GetChildItem(category) : nullptr;
  // Until an infill with a style has been shown, the first style of the first category is what a
  // switch from panel to style applies. With an empty tree the id stays null and onKindChosen
  // makes no switch.
  mRememberedStyle = first ? mStyles.objectIdOfNode(first) : KyDbObjectId();
}

void QorUiFvInfillParameterEditor::OnInitialUpdate()
{
  QorUiFvGridAssemblyComponent::OnInitialUpdate();
  load();
}

void QorUiFvInfillParameterEditor::OnUpdate(CView* sender, LPARAM hint, CObject* hintObject)
{
  using Doc = QorUiDocGaCompBase;
  // load runs from inside followShown when that calls for it; the base class gets the update only
  // if followShown reports it as not handled.
  if (!followShown(hint, hintObject, Doc::kHintInfillRenamed, Doc::kHintInfillDeleted, mInfill,
                   mName, [this] { load(); }))
    QorUiFvGridAssemblyComponent::OnUpdate(sender, hint, hintObject);
}

// Shows the document's current infill. The controls are refilled only when it differs from the one
// already shown, but the result is true whenever the document has a current infill.
bool QorUiFvInfillParameterEditor::load()
{
  // Painting is off while the controls change, which avoids flicker. Changed controls are marked
  // instead, and are repainted once painting is on again.
  SendMessage(WM_SETREDRAW, FALSE, 0);
  QorUiDocGaCompBase* doc = GetDocument();
  QorGeNestedGridInfillDef* current = doc ? doc->currentInfill() : nullptr;
  bool whole = false;
  if (current && current != mInfill) {
    const bool style = QorUiDocGaCompBase::infillRefersToStyle(current);
    // Must be worked out before mInfill and the kind combo change below. Going from a panel infill
    // to a styled one swaps the page and repaints the whole pane; going from one styled infill to
    // another repaints only the marked controls.
    whole = !mInfill || style != (mKindCombo.GetCurSel() == kStyleItem);
    discardMarked();
    mInfill = current;
    const std::string name = doc->displayName(current);
    mName.setName(name, false);
    refreshNameBox(mName, name);
    mOffset.setValue(current->offset(), false);
    bool first = false, second = false, third = false;
    current->getOptions(first, second, third);
    mOptions = {first ? 1 : 0, second ? 1 : 0};
    const int before = mAlignment.GetCurSel();
    // kind() of an infill is its alignment here, not the choice between panel and style that
    // mKindCombo shows.
    mAlignment.selectAlternateJustifyIndex(alignmentPosition(current->kind()));
    if (mAlignment.GetCurSel() != before)
      markForRedraw(&mAlignment);
    if (style)
      showStyle();
    else
      showPanel();
  }
  SendMessage(WM_SETREDRAW, TRUE, 0);
  // Puts mOptions into the two check boxes.
  UpdateData(FALSE);
  if (whole)
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
  else
    redrawMarked();
  return current != nullptr;
}

// Switches the controls between the two pages and touches nothing in the infill. The combo is set
// only when it differs, so a switch the user made there does not mark it again.
void QorUiFvInfillParameterEditor::showPage(bool style)
{
  const int item = style ? kStyleItem : kPanelItem;
  if (mKindCombo.GetCurSel() != item) {
    mKindCombo.SetCurSel(item);
    markForRedraw(&mKindCombo);
  }
  for (const int id : kStylePage)
    showItem(id, style);
  showItem(kThicknessBox, !style);
  mCaption.SetWindowText(pageCaption(style).c_str());
  markForRedraw(&mCaption);
}

void QorUiFvInfillParameterEditor::showPanel()
{
  if (QorGeNestedGridInfillStyled* infill = styled())
    mThickness.setValue(infill->panelThickness(), false);
  showPage(false);
}

void QorUiFvInfillParameterEditor::showStyle()
{
  if (QorGeNestedGridInfillStyled* infill = styled()) {
    markStyle(infill->styleId());
    // Remembered across infills too: a panel infill shown next and switched to style gets this
    // style.
    mRememberedStyle = infill->styleId();
  }
  showPage(true);
}

void QorUiFvInfillParameterEditor::setBold(HTREEITEM item, bool on)
{
  TVITEM change{};
  change.mask = TVIF_STATE;
  change.hItem = item;
  change.state = on ? TVIS_BOLD : 0;
  // The mask limits the change to the bold bit, so the item's selected and expanded states stay as
  // they are.
  change.stateMask = TVIS_BOLD;
  mStyles.SetItem(&change);
}

// Moves the bold mark from the old style's item to the new one and selects it. The infill must
// already hold the style: SelectItem can send TVN_SELCHANGED, which comes back into onStyleChosen,
// and that returns only because the style equals the infill's own.
void QorUiFvInfillParameterEditor::markStyle(KyDbObjectId style)
{
  HTREEITEM item = mStyles.findObjectNode(style);
  if (item == mBoldItem)
    return;
  if (mBoldItem) {
    setBold(mBoldItem, false);
    markForRedraw(&mStyles);
  }
  mBoldItem = item;
  if (item) {
    mStyles.SelectItem(item);
    setBold(item, true);
  }
}

// An infill is a panel exactly when its style id is null, so switching kind means setting or
// clearing that id. For an infill with style S, choosing panel remembers S and clears the id;
// choosing style again sets S back.
void QorUiFvInfillParameterEditor::onKindChosen()
{
  QorGeNestedGridInfillStyled* infill = styled();
  QorUiDocGaCompBase* doc = GetDocument();
  if (!infill || !doc)
    return;
  const bool hasStyle = !infill->styleId().isNull();
  if (mKindCombo.GetCurSel() == kStyleItem) {
    if (hasStyle || mRememberedStyle.isNull() || infill->setStyleId(mRememberedStyle) != Kymo::eOk)
      return;
    showStyle();
    doc->notifyInfillStyleChange(this, infill, infill->styleId());
  } else {
    if (!hasStyle)
      return;
    // Has to come before the id is cleared, or the style to return to would be lost.
    mRememberedStyle = infill->styleId();
    if (infill->setStyleId(KyDbObjectId()) != Kymo::eOk)
      return;
    showPanel();
    doc->notifyInfillStyleChange(this, infill, KyDbObjectId());
  }
  UpdateData(FALSE);
  redrawMarked();
  changed();
}

BOOL QorUiFvInfillParameterEditor::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
  const auto* header = reinterpret_cast<const NMHDR*>(lParam);
  if (header && header->hwndFrom == mStyles.GetSafeHwnd() && header->code == TVN_SELCHANGED) {
    onStyleChosen(*reinterpret_cast<const NMTREEVIEW*>(lParam));
    *result = 0;
    return TRUE;
  }
  return QorUiFvGridAssemblyComponent::OnNotify(wParam, lParam, result);
}

void QorUiFvInfillParameterEditor::onStyleChosen(const NMTREEVIEW& change)
{
  QorGeNestedGridInfillStyled* infill = styled();
  HTREEITEM chosen = change.itemNew.hItem;
  // A change with no previously selected item is ignored, since a tree can select an item by
  // itself when it first gets the focus. Category nodes hold no style to apply.
  if (!infill || !change.itemOld.hItem || !chosen || mStyles.isClassNode(chosen))
    return;
  const KyDbObjectId style = mStyles.objectIdOfNode(chosen);
  const KyDbObjectId before = infill->styleId();
  if (style.isNull() || style == before)
    return;
  // Read before setStyleId, while the infill still has its old style. Null for an infill without
  // one, which then counts as a change of category.
  const KyRxClass* oldCategory = before.isNull() ? nullptr : mStyles.classOfObject(before);
  const KyRxClass* newCategory = mStyles.classOfNode(mStyles.GetParentItem(chosen));
  if (infill->setStyleId(style) != Kymo::eOk)
    return;
  mRememberedStyle = style;
  markStyle(style);
  redrawMarked();
  // Another category changes what the other views show of the infill.
  if (QorUiDocGaCompBase* doc = GetDocument(); doc && newCategory != oldCategory) {
    doc->notifyInfillStyleChange(this, infill, style);
    changed();
  }
}

void QorUiFvInfillParameterEditor::onAlignmentChosen()
{
  if (!mInfill)
    return;
  const int position =
      QorUiComboExJustify::positionIn(1, mAlignment.codeAt(mAlignment.GetCurSel()));
  if (mInfill->setKind(positionAlignment(position)) == Kymo::eOk)
    changed();
}

void QorUiFvInfillParameterEditor::onOptionClicked()
{
  // Reads the checks into mOptions and, through DoDataExchange, also commits a name or distance
  // still being typed.
  UpdateData(TRUE);
  if (!mInfill)
    return;
  // The pane has checks for two options only; the third is read first and written back unchanged.
  bool first = false, second = false, third = false;
  mInfill->getOptions(first, second, third);
  mInfill->setOptions(mOptions[0] != 0, mOptions[1] != 0, third);
}

LRESULT QorUiFvInfillParameterEditor::onValueCommitted(WPARAM id, LPARAM)
{
  if (!mInfill)
    return 1;
  if (int(id) == kOffsetBox) {
    const Kymo::ErrorStatus status = mInfill->setOffset(mOffset.value());
    // settleValue gets the outcome together with the value the infill holds after the attempt,
    // which is the old one if the infill kept it.
    settleValue(mOffset, status, kInfillRefusedValue, mInfill->offset());
  } else if (QorGeNestedGridInfillStyled* infill = styled(); infill && int(id) == kThicknessBox) {
    const Kymo::ErrorStatus status = infill->setPanelThickness(mThickness.value());
    settleValue(mThickness, status, kInfillRefusedValue, infill->panelThickness());
  }
  return 1;
}

LRESULT QorUiFvInfillParameterEditor::onNameCommitted(WPARAM, LPARAM)
{
  QorUiDocGaCompBase* doc = GetDocument();
  if (!doc || !mInfill)
    return 1;
  if (applyName(mName, true, [&](QorEditBoxSymbolName& box) {
        return doc->renameInfill(this, mInfill, box.name());
      }) == Kymo::eOk) {
    // The box is refilled from the document's display name rather than from the typed text, and
    // only after the rename succeeded.
    refreshNameBox(mName, doc->displayName(mInfill));
    changed();
  }
  return 1;
}
