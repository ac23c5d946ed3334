// QorUiPsSpaceBoundaryEdges.cpp - the edge dimensions and edge rules pages:
// loading every chosen edge of several boundaries (values they disagree on
// shown mixed), writing back only what is not mixed or was changed, the
// link between the two pages, and the sheet that holds them.
#include "QorUiPsSpaceBoundaryEdges.h"

#include <cmath>
#include <utility>

#include "EdifexApp.h"
#include "KyGeContext.h"
#include "QorDbSpaceBoundary.h"
#include "QorDlgItems.h"
#include "QorEditBox.h"
#include "QorTextUtils.h"
#include "QorUiControlHelpers.h"

// Edits the edges of one or more space boundaries on two linked pages. Each page folds the edges
// it is given into one set of values, where the first edge sets a value and a differing later one
// marks it mixed, and applying writes back to the same edges while leaving mixed values alone. An
// empty id list stands for all edges of a boundary. The pages hold pointers to each other: the
// dimensions page passes on the edge kind, which enables or disables the rules, and the rules page
// passes on the height, which the dimensions page only displays.
IMPLEMENT_DYNAMIC(QorUiPpBoundaryEdgeDims, QorUiPpFloatingViewerBased)
IMPLEMENT_DYNAMIC(QorUiPpBoundaryEdgeRules, QorUiPpFloatingViewerBased)
IMPLEMENT_DYNAMIC(QorUiPsSpaceBoundaryEdges, QorUiPsObject)

namespace {

enum BoundaryEdgePageText : unsigned {
  kEdgeRulesHeightLabel = 4048,
  kEdgeRulesFootLabel = 4049,
  kEdgeRulesHeadLabel = 4050,
  kEdgeDimsWidthLabel = 4051,
  kEdgeDimsCaption = 6840,
  kEdgeRulesCaption = 6842,
};

// Sent by the edit boxes to their page, where WindowProc() picks it up; the constructors put it
// into every box.
constexpr UINT kEdgePageValueChanged = 3024;
constexpr double kEdgePageJustifyTolerance = 1e-8;
// Indexed by mJustifyIndex, and so the reverse of the choice at the end of the dimensions page's
// loadFromObject(): index 0 is 1.0, 1 is 0.5 and 2 is 0.0. Change both together.
constexpr double kEdgePageFractions[] = {1.0, 0.5, 0.0};

bool edgePageDiffers(double a, double b)
{
  return std::fabs(a - b) >= KyGeContext::gTol.equalPoint();
}

/// The first edge's value as loaded; a later edge's that differs marks it varying.
void edgePageLoad(QorEditBoxDist& box, double value, bool first)
{
  // Later values are compared with the first one, which the box keeps: 100, 100, 150 leaves 100 in
  // the box and marks it varying, and nothing clears the mark again.
  if (first)
    box.setValue(value, false);
  else if (edgePageDiffers(box.value(), value))
    box.varies = true;
}

void edgePageLoad(int& held, int value, bool first)
{
  // 2 means mixed and sticks once reached: 0, 1, 0 ends as 2. It fits both kinds of control, being
  // the indeterminate state of a check box and the index of the third radio button.
  if (first)
    held = value;
  else if (held != 2 && held != value)
    held = 2;
}

QorDbSpaceBoundary* edgePageBoundary(KyDbObject* object)
{
  // Null for a null object or one of another class, which the load and apply methods then skip.
  return object && object->isKindOf(QorDbSpaceBoundary::desc()) ? QorDbSpaceBoundary::cast(object)
                                                                : nullptr;
}

} // namespace

std::vector<QorBoundaryEdge*> qorBoundaryEdgesOf(QorDbSpaceBoundary& boundary,
                                                 const std::vector<int>& edgeIds)
{
  // The pointers lead to the boundary's own edges, so setters called on them change the boundary.
  // With ids 3 and 7 and a boundary that holds only 3, the list has one entry; it may also be
  // empty.
  std::vector<QorBoundaryEdge*> edges;
  if (edgeIds.empty()) {
    for (int i = 0; i < boundary.edgeCount(); ++i)
      edges.push_back(boundary.edgeAt(i));
    return edges;
  }
  // An id this boundary does not hold is another boundary's edge.
  for (int id : edgeIds)
    if (QorBoundaryEdge* edge = boundary.edgeById(id))
      edges.push_back(edge);
  return edges;
}

// The dimensions page ---------------------------------------------------------

QorUiPpBoundaryEdgeDims::QorUiPpBoundaryEdgeDims()
    : QorUiPpFloatingViewerBased(qorEdifexApp(), kTemplate, kEdgeDimsCaption),
      mJustifyCombo(0, false),
      mWidth(qorEdifexText(kEdgeDimsWidthLabel).c_str(), QorEditBoxDist::kPositive)
{
  mWidth.notifyMessage = kEdgePageValueChanged;
}

void QorUiPpBoundaryEdgeDims::onAddedToSheet()
{
  mWidth.allowVaries = allowsVaries();
}

bool QorUiPpBoundaryEdgeDims::hasVaryingValues(int)
{
  return mLoadedBoundaries > 1;
}

void QorUiPpBoundaryEdgeDims::DoDataExchange(CDataExchange* dx)
{
  QorUiPpFloatingViewerBased::DoDataExchange(dx);
  qorDdxComboExJustify(dx, kJustifyCombo, mJustifyCombo);
  qorDdxEditBox(dx, kWidthBox, mWidth);
  DDX_Check(dx, kManageCheck, mManage);
  // The radio value is the index within the group that starts at kSolidRadio: 0 solid, 1
  // separation, 2 mixed.
  DDX_Radio(dx, kSolidRadio, mKind);
}

void QorUiPpBoundaryEdgeDims::loadFromObject(KyDbObject* object)
{
  QorDbSpaceBoundary* boundary = edgePageBoundary(object);
  if (!boundary)
    return;
  // Called once for each boundary. The two counters run on across the calls, so "first" is true
  // only once for the whole selection and values are compared between boundaries as well as within
  // one.
  const bool firstBoundary = mLoadedBoundaries++ == 0;
  // Managing contained spaces belongs to the whole boundary, so it is left out, here and when
  // applying, as soon as single edges were chosen.
  if (mEdgeIds.empty())
    edgePageLoad(mManage, boundary->manageContainedSpaces() ? 1 : 0, firstBoundary);
  for (const QorBoundaryEdge* edge : qorBoundaryEdgesOf(*boundary, mEdgeIds)) {
    const bool first = mLoadedEdges++ == 0;
    const int kind = edge->boundaryType() != 0 ? 1 : 0;
    edgePageLoad(mWidth, edge->width(), first);
    edgePageLoad(mKind, kind, first);
    if (first) {
      mHeight = edge->height();
      mJustification = edge->justification();
    } else {
      mHeightVaries = mHeightVaries || edgePageDiffers(mHeight, edge->height());
      mJustifyVaries = mJustifyVaries || std::fabs(mJustification - edge->justification()) >=
                                             kEdgePageJustifyTolerance;
    }
  }
  // Worked out again after each boundary from what was gathered so far, so the last call leaves
  // the final index.
  if (mJustifyVaries)
    mJustifyIndex = kMixedJustify;
  else if (std::fabs(mJustification) < kEdgePageJustifyTolerance)
    mJustifyIndex = 2;
  else if (std::fabs(mJustification - 1.0) < kEdgePageJustifyTolerance)
    mJustifyIndex = 0;
  else
    mJustifyIndex = 1;
}

void QorUiPpBoundaryEdgeDims::applyToObject(KyDbObject* object)
{
  QorDbSpaceBoundary* boundary = edgePageBoundary(object);
  if (!boundary)
    return;
  if (mEdgeIds.empty() && mManage != kMixed)
    boundary->setManageContainedSpaces(mManage != 0);
  for (QorBoundaryEdge* edge : qorBoundaryEdgesOf(*boundary, mEdgeIds)) {
    // A fraction between the three is written back centred.
    if (mJustifyIndex >= 0 && mJustifyIndex < 3) {
      mJustification = kEdgePageFractions[mJustifyIndex];
      edge->setJustification(mJustification);
    }
    // Width is written only when the user changed it, so edges with different widths keep them.
    if (mWidth.isValueChanged())
      edge->setWidth(mWidth.value());
    if (mKind != kMixed)
      edge->setBoundaryType(mKind == 0 ? QorBoundaryEdge::kSolid : QorBoundaryEdge::kSeparation);
  }
}

BOOL QorUiPpBoundaryEdgeDims::OnInitDialog()
{
  QorUiPpFloatingViewerBased::OnInitDialog();
  // Set after the base class has built the dialog and before drawHeightText(), which does nothing
  // until the page counts as initialized.
  setInitialized();
  if (!mEdgeIds.empty())
    qorHideDlgItem(this, kManageCheck, true);
  else if (mManage == kMixed && qorMakeCheckThreeState(this, kManageCheck))
    CheckDlgButton(kManageCheck, BST_INDETERMINATE);
  if (mJustifyVaries) {
    mJustifyCombo.showVariesItem(true);
    mJustifyCombo.addVariesItem(false);
    mJustifyIndex = mJustifyCombo.selectVariesItem();
  } else {
    mJustifyCombo.selectJustifyIndex(mJustifyIndex);
  }
  // The third radio button appears only when the kinds loaded differ; choosing it again later
  // leaves each edge its kind.
  qorHideDlgItem(this, kMixedRadio, mKind != kMixed);
  drawHeightText();
  updateEnabling();
  return TRUE;
}

void QorUiPpBoundaryEdgeDims::showHeight(bool varies, double height)
{
  // The state is stored even when the page has no window yet, and OnInitDialog() draws it then.
  // While the heights vary, the last single height is kept.
  mHeightVaries = varies;
  if (!varies)
    mHeight = height;
  drawHeightText();
}

void QorUiPpBoundaryEdgeDims::drawHeightText()
{
  if (!isInitialized() || !GetSafeHwnd())
    return;
  std::string text = qorVariesText;
  if (!mHeightVaries)
    qorFormatLength(mHeight, text);
  SetDlgItemText(kHeightText, text.c_str());
}

void QorUiPpBoundaryEdgeDims::updateEnabling()
{
  if (!GetSafeHwnd())
    return;
  // Width and justification are closed for separations (1) and stay open for solid (0) and mixed
  // (2) edges.
  qorEnableDlgItem(this, kWidthBox, mKind != 1);
  qorEnableDlgItem(this, kJustifyCombo, mKind != 1);
}

BOOL QorUiPpBoundaryEdgeDims::OnCommand(WPARAM wParam, LPARAM lParam)
{
  const int id = LOWORD(wParam);
  const int code = HIWORD(wParam);
  if (id == kJustifyCombo && code == CBN_SELENDOK) {
    // Without a selection the index is negative and the earlier choice stands.
    const int at = mJustifyCombo.GetCurSel();
    if (at >= 0)
      mJustifyIndex =
          at == mJustifyCombo.findVariesItem() ? kMixedJustify : mJustifyCombo.justifyIndexAt(at);
    refreshViewer(true);
    return TRUE;
  }
  if (code == BN_CLICKED && (id == kSolidRadio || id == kSeparationRadio || id == kMixedRadio)) {
    // Brings the clicked button into mKind, which everything below reads; without it the rules
    // page would be given the previous kind.
    UpdateData(TRUE);
    if (mRulesPage) {
      mRulesPage->setKindFlag(mKind == 1 ? 1 : 0);
      // Has no effect while the rules page has no window of its own; its OnInitDialog() then
      // applies the flag stored by the line above.
      mRulesPage->updateEnabling();
    }
    updateEnabling();
    refreshViewer(true);
    return TRUE;
  }
  return QorUiPpFloatingViewerBased::OnCommand(wParam, lParam);
}

LRESULT QorUiPpBoundaryEdgeDims::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
  if (message != kEdgePageValueChanged)
    return QorUiPpFloatingViewerBased::WindowProc(message, wParam, lParam);
  refreshViewer(true);
  // 1 marks the message as handled; it never reaches the base class.
  return 1;
}

// The rules page --------------------------------------------------------------

QorUiPpBoundaryEdgeRules::QorUiPpBoundaryEdgeRules()
    : QorUiPpFloatingViewerBased(qorEdifexApp(), kTemplate, kEdgeRulesCaption),
      mHeight(qorEdifexText(kEdgeRulesHeightLabel).c_str(), QorEditBoxDist::kNotZero),
      mSecondDistance(qorEdifexText(kEdgeRulesFootLabel).c_str(), QorEditBoxDist::kNotNegative),
      mFirstDistance(qorEdifexText(kEdgeRulesHeadLabel).c_str(), QorEditBoxDist::kNotNegative)
{
  // The constructor above pairs the second distance with the foot label and the first with the
  // head label; keep this pairing in mind when reading the first and second rule members.
  for (QorEditBoxDist* box : {&mHeight, &mSecondDistance, &mFirstDistance})
    box->notifyMessage = kEdgePageValueChanged;
}

void QorUiPpBoundaryEdgeRules::onAddedToSheet()
{
  for (QorEditBoxDist* box : {&mHeight, &mSecondDistance, &mFirstDistance})
    box->allowVaries = allowsVaries();
}

void QorUiPpBoundaryEdgeRules::DoDataExchange(CDataExchange* dx)
{
  QorUiPpFloatingViewerBased::DoDataExchange(dx);
  qorDdxEditBox(dx, kHeightBox, mHeight);
  qorDdxEditBox(dx, kFirstDistanceBox, mFirstDistance);
  qorDdxEditBox(dx, kSecondDistanceBox, mSecondDistance);
  DDX_Check(dx, kFirstFlagCheck, mFirstFlag);
  DDX_Check(dx, kSecondFlagCheck, mSecondFlag);
  DDX_Radio(dx, kFirstModeOn, mFirstMode);
  DDX_Radio(dx, kSecondModeOn, mSecondMode);
}

void QorUiPpBoundaryEdgeRules::loadFromObject(KyDbObject* object)
{
  QorDbSpaceBoundary* boundary = edgePageBoundary(object);
  if (!boundary)
    return;
  for (const QorBoundaryEdge* edge : qorBoundaryEdgesOf(*boundary, mEdgeIds)) {
    // Counts across all boundaries, as on the dimensions page, so only the very first edge sets
    // the values.
    const bool first = mLoadedEdges++ == 0;
    edgePageLoad(mHeight, edge->height(), first);
    edgePageLoad(mSecondDistance, edge->secondRuleDistance(), first);
    edgePageLoad(mFirstDistance, edge->firstRuleDistance(), first);
    edgePageLoad(mSecondFlag, edge->secondRuleFlag() ? 1 : 0, first);
    edgePageLoad(mFirstFlag, edge->firstRuleFlag() ? 1 : 0, first);
    // Radio index 0 is the rule that extends the edge.
    edgePageLoad(mSecondMode, edge->secondRuleMode() != 0 ? 0 : 1, first);
    edgePageLoad(mFirstMode, edge->firstRuleMode() != 0 ? 0 : 1, first);
  }
}

void QorUiPpBoundaryEdgeRules::applyToObject(KyDbObject* object)
{
  QorDbSpaceBoundary* boundary = edgePageBoundary(object);
  if (!boundary)
    return;
  for (QorBoundaryEdge* edge : qorBoundaryEdgesOf(*boundary, mEdgeIds)) {
    if (mHeight.isValueChanged())
      edge->setHeight(mHeight.value());
    if (mSecondDistance.isValueChanged())
      edge->setSecondRuleDistance(mSecondDistance.value());
    if (mFirstDistance.isValueChanged())
      edge->setFirstRuleDistance(mFirstDistance.value());
    if (mSecondFlag != kMixed)
      edge->setSecondRuleFlag(mSecondFlag != 0);
    if (mFirstFlag != kMixed)
      edge->setFirstRuleFlag(mFirstFlag != 0);
    // Turns round the mapping made on loading: mode 1 is loaded as radio 0 and written back as 1,
    // mode 0 as radio 1 and back as 0.
    if (mSecondMode != kMixed)
      edge->setSecondRuleMode(mSecondMode == 0 ? 1 : 0);
    if (mFirstMode != kMixed)
      edge->setFirstRuleMode(mFirstMode == 0 ? 1 : 0);
  }
  // Called once after all edges have their new values, not after each of them.
  boundary->refreshEdges();
}

BOOL QorUiPpBoundaryEdgeRules::OnInitDialog()
{
  QorUiPpFloatingViewerBased::OnInitDialog();
  setInitialized();
  for (auto [check, value] :
       {std::pair{int(kFirstFlagCheck), mFirstFlag}, std::pair{int(kSecondFlagCheck), mSecondFlag}})
    if (value == kMixed && qorMakeCheckThreeState(this, check))
      CheckDlgButton(check, BST_INDETERMINATE);
  // The mixed buttons are shown only for modes on which the loaded edges disagree.
  qorHideDlgItem(this, kFirstModeMixed, mFirstMode != kMixed);
  qorHideDlgItem(this, kSecondModeMixed, mSecondMode != kMixed);
  updateEnabling();
  return TRUE;
}

void QorUiPpBoundaryEdgeRules::updateEnabling()
{
  // The dimensions page may call this before this page has been created, so it must return quietly
  // then.
  if (!isInitialized() || !GetSafeHwnd())
    return;
  // A mixed flag counts as set.
  const bool on = mKindFlag == 0;
  qorEnableDlgItem(this, kFirstFlagCheck, on);
  qorEnableDlgItem(this, kSecondFlagCheck, on);
  for (int id : {int(kSecondModeOn), int(kSecondModeOff), int(kSecondModeMixed)})
    qorEnableDlgItem(this, id, on && mSecondFlag == 0);
  for (int id : {int(kFirstModeOn), int(kFirstModeOff), int(kFirstModeMixed), int(kHeightBox)})
    qorEnableDlgItem(this, id, on && mFirstFlag == 0);
  // A distance needs three things: a solid or mixed kind, its flag clear, and mode radio 0. With
  // the flag clear and radio 1 chosen, the mode buttons stay open but the distance is closed.
  qorEnableDlgItem(this, kSecondDistanceBox, on && mSecondFlag == 0 && mSecondMode == 0);
  qorEnableDlgItem(this, kFirstDistanceBox, on && mFirstFlag == 0 && mFirstMode == 0);
}

BOOL QorUiPpBoundaryEdgeRules::OnCommand(WPARAM wParam, LPARAM lParam)
{
  const int id = LOWORD(wParam);
  if (HIWORD(wParam) == BN_CLICKED &&
      (id == kFirstFlagCheck || id == kSecondFlagCheck || id == kFirstModeOn ||
       id == kFirstModeOff || id == kFirstModeMixed || id == kSecondModeOn ||
       id == kSecondModeOff || id == kSecondModeMixed)) {
    // updateEnabling() reads the members and not the controls, so the click has to be fetched into
    // them first.
    UpdateData(TRUE);
    updateEnabling();
    return TRUE;
  }
  return QorUiPpFloatingViewerBased::OnCommand(wParam, lParam);
}

LRESULT QorUiPpBoundaryEdgeRules::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
  if (message != kEdgePageValueChanged)
    return QorUiPpFloatingViewerBased::WindowProc(message, wParam, lParam);
  // Fetches the typed text before the height is passed on; otherwise the dimensions page would
  // show the old one. Any of the three boxes leads here, so a changed distance sends the same
  // height again.
  UpdateData(TRUE);
  if (mDimsPage)
    mDimsPage->showHeight(mHeight.varies, mHeight.value());
  refreshViewer(true);
  return 1;
}

// The sheet -------------------------------------------------------------------

QorUiPsSpaceBoundaryEdges::QorUiPsSpaceBoundaryEdges(CWnd* parent, const KyDbObjectIdArray& ids,
                                                     const std::vector<int>& edgeIds)
    : QorUiPsObject(qorEdifexApp(), kCaption, parent, "SPACEBOUNDARYEDGES", ids, 0),
      mDims(new QorUiPpBoundaryEdgeDims), mRules(new QorUiPpBoundaryEdgeRules)
{
  // Ids and cross links are set before either page joins the sheet. Both pages need the same ids,
  // since an empty list would make a page load and change every edge.
  mDims->setEdgeIds(edgeIds);
  mRules->setEdgeIds(edgeIds);
  mDims->setRulesPage(mRules);
  mRules->setDimensionsPage(mDims);
  addObjectPage(mDims);
  addObjectPage(mRules);
  setCustomPagesAdded();
}
