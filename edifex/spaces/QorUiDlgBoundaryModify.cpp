// QorUiDlgBoundaryModify.cpp - the boundary modify dialog: loading from every
// edge of several boundaries, the kind buttons and what they enable, the
// values written back only where the user changed them, the sample boundary
// in the viewer, and the command-line prompt beside it.
#include "QorUiDlgBoundaryModify.h"

#include <cmath>
#include <cstdio>

#include "EdifexApp.h"
#include "KyGeContext.h"
#include "KyRxHost.h"
#include "QorDbSpaceBoundary.h"
#include "QorDlgItems.h"
#include "QorEdUtils.h"
#include "QorEditBox.h"
#include "QorLayers.h"
#include "QorStreamKymo.h"
#include "QorUiControlHelpers.h"
#include "QorUiPaletteVisibility.h"
#include "QorUiPrBase.h"
#include "QorUiPrEntity.h"
#include "QorUiPromptShared.h"

namespace {

// Edits several boundaries at once through a dialog and a command-line prompt that share the same
// values. Loading compares every edge with the first one and marks as mixed what differs; applying
// writes back the settled or changed values and leaves mixed ones to each edge. The prompt keeps
// no values of its own: it sets them in the dialog, then has the controls and the viewer
// refreshed. Either may outlast the other, so the prompt asks for the dialog anew and stops when
// it is gone.
enum BoundaryModifyText : unsigned {
  kBoundaryModifyWidthLabel = 4065,
  kBoundaryModifyHeightLabel = 4063,
  kBoundaryModifyPrompt = 6144,
  kBoundaryModifyJustifyMixed = 6136,
  kBoundaryModifyJustify = 6137,
  kBoundaryModifyMatchPick = 3860,
  kBoundaryModifyMatchWhat = 6128,
};

// In the order of the justification items left, centred, right, so an item's index finds its
// fraction. boundaryModifyIndexOf goes the other way, and the prompt's Left, Center, Right
// keywords follow the same order.
constexpr double kBoundaryModifyFractions[] = {1.0, 0.5, 0.0};
// A fraction has no length unit, so it gets a fixed tolerance; widths and heights are compared
// with the host's point tolerance instead.
constexpr double kBoundaryModifyJustifyTolerance = 1e-8;

bool boundaryModifyDiffers(double a, double b)
{
  return std::fabs(a - b) > KyGeContext::gTol.equalPoint();
}

/// The justification item of a fraction: 0 left, 1 centred, 2 right.
int boundaryModifyIndexOf(double fraction)
{
  // Tested with a tolerance, so 0.999999999 still counts as left. What is near neither 1 nor 0
  // falls through to centred.
  if (std::fabs(fraction - 1.0) <= kBoundaryModifyJustifyTolerance)
    return 0;
  if (std::fabs(fraction) <= kBoundaryModifyJustifyTolerance)
    return 2;
  return 1;
}

// The text of this id must hold a single %s, which the argument fills.
std::string boundaryModifyText(unsigned id, const std::string& argument)
{
  const std::string format = qorEdifexText(id);
  // Room for the whole format, the whole argument and some spare, so the filled text fits; the
  // string is then cut to the length written, or to nothing when formatting fails.
  std::string out(format.size() + argument.size() + 64, '\0');
  const int written = std::snprintf(out.data(), out.size(), format.c_str(), argument.c_str());
  out.resize(written > 0 ? std::size_t(written) : 0);
  return out;
}

// Start x, start y, end x, end y. The first six lines each begin where the one before ended, and
// the sixth returns to 0,0, closing the outline. The seventh cuts off the bay from x 150 to 200,
// the eighth divides the main room at y 75.
constexpr double kBoundarySampleLines[][4] = {
    {0, 0, 150, 0},     {150, 0, 150, 50}, {150, 50, 200, 50},  {200, 50, 200, 150},
    {200, 150, 0, 150}, {0, 150, 0, 0},    {150, 50, 150, 150}, {0, 75, 150, 75},
};

} // namespace

std::vector<QorBoundaryEdge> qorBoundarySampleEdges(KyDbDatabase* db)
{
  std::vector<QorBoundaryEdge> edges;
  for (const auto& line : kBoundarySampleLines) {
    QorBoundaryEdge edge;
    // The defaults go on before the line, so they can't disturb the geometry set next.
    edge.applyObjectDefaults(db);
    edge.setLine({line[0], line[1]}, {line[2], line[3]});
    edges.push_back(edge);
  }
  return edges;
}

QorUiDlgBoundaryModify::QorUiDlgBoundaryModify(QorAppKpx* application, const KyDbObjectIdArray& ids)
    : QorUiDlgObjModify(application, kTemplate, ids), mJustifyCombo(0, false),
      mWidth(qorEdifexText(kBoundaryModifyWidthLabel).c_str(), QorEditBoxDist::kNotNegative),
      mHeight(qorEdifexText(kBoundaryModifyHeightLabel).c_str(), QorEditBoxDist::kPositive)
{
  // Both boxes may show that the edges differ, and both report a change with the message that
  // WindowProc handles.
  for (QorEditBoxDist* box : {&mWidth, &mHeight}) {
    box->allowVaries = true;
    box->notifyMessage = kValueChanged;
  }
}

QorUiDlgBoundaryModify::~QorUiDlgBoundaryModify()
{
  *mAlive = false;
}

// The radio buttons are read as a number counted from kSolidRadio, so solid must stay first and
// separation second in the template to match the 0 and 1 used for mBoundaryType.
void QorUiDlgBoundaryModify::DoDataExchange(CDataExchange* dx)
{
  QorUiDlgObjModify::DoDataExchange(dx);
  qorDdxComboExJustify(dx, kJustifyCombo, mJustifyCombo);
  qorDdxEditBox(dx, kHeightBox, mHeight);
  qorDdxEditBox(dx, kWidthBox, mWidth);
  DDX_Radio(dx, kSolidRadio, mBoundaryType);
  DDX_Check(dx, kManageCheck, mManageSpaces);
}

// The manage flag is left out on purpose of the test: the viewer's sample doesn't depend on it, so
// a mixed flag needn't stop the drawing.
bool QorUiDlgBoundaryModify::hasMixedValues() const
{
  return mWidth.varies || mHeight.varies || mJustifyMixed || mBoundaryType == kMixed;
}

// Called for one boundary after another. The first edge of the first boundary sets the values, and
// each later edge can only mark them as differing. With widths 4, 4 and 6 the box keeps 4, and the
// third edge sets varies.
void QorUiDlgBoundaryModify::loadFromObject(KyDbObject* object)
{
  const auto* boundary = object ? QorDbSpaceBoundary::cast(object) : nullptr;
  if (!boundary)
    return;
  const bool firstObject = getLoadCount() == 0;
  const int manage = boundary->manageContainedSpaces() ? 1 : 0;
  if (firstObject)
    mManageSpaces = manage;
  else if (mManageSpaces != kMixed && mManageSpaces != manage)
    mManageSpaces = kMixed;
  // A load after the palette or a pick reads the justification anew.
  if (firstObject)
    mJustifyMixed = false;
  mFlaggedEdge = false;
  for (int i = 0; i < boundary->edgeCount(); ++i) {
    const QorBoundaryEdge& edge = *boundary->edgeAt(i);
    mFlaggedEdge = mFlaggedEdge || edge.firstRuleFlag();
    // Any kind other than 0 counts as 1, the separation button's number.
    const int type = edge.boundaryType() != 0 ? 1 : 0;
    if (firstObject && i == 0) {
      // The false marks the value as loaded, not as the user's change, so that applying doesn't
      // write it back; matchFrom passes true for the opposite effect.
      mWidth.setValue(edge.width(), false);
      mHeight.setValue(edge.height(), false);
      mBoundaryType = type;
      mJustification = edge.justification();
      continue;
    }
    if (boundaryModifyDiffers(edge.width(), mWidth.value()))
      mWidth.varies = true;
    if (boundaryModifyDiffers(edge.height(), mHeight.value()))
      mHeight.varies = true;
    if (std::fabs(edge.justification() - mJustification) > kBoundaryModifyJustifyTolerance)
      mJustifyMixed = true;
    if (mBoundaryType != kMixed && type != mBoundaryType)
      mBoundaryType = kMixed;
  }
  mJustifyIndex = mJustifyMixed ? kMixedJustify : boundaryModifyIndexOf(mJustification);
}

// Justification and kind are written whenever they aren't mixed, width and height only when
// changed. For edges 4 and 6 wide where only the height is set to 100, both heights become 100 and
// the widths stay 4 and 6.
void QorUiDlgBoundaryModify::applyToObject(KyDbObject* object)
{
  auto* boundary = object ? QorDbSpaceBoundary::cast(object) : nullptr;
  if (!boundary)
    return;
  if (mManageSpaces != kMixed)
    boundary->setManageContainedSpaces(mManageSpaces != 0);
  // What is still mixed stays each edge's own.
  for (int i = 0; i < boundary->edgeCount(); ++i) {
    QorBoundaryEdge& edge = *boundary->edgeAt(i);
    // The three real items are below 3; the mixed item is not, and so leaves each edge its own
    // justification.
    if (mJustifyIndex < 3) {
      mJustification = kBoundaryModifyFractions[mJustifyIndex];
      edge.setJustification(mJustification);
    }
    if (mWidth.isValueChanged())
      edge.setWidth(mWidth.value());
    if (mHeight.isValueChanged())
      edge.setHeight(mHeight.value());
    if (mBoundaryType != kMixed)
      edge.setBoundaryType(mBoundaryType == 0 ? QorBoundaryEdge::kSolid
                                              : QorBoundaryEdge::kSeparation);
  }
  // Once, after all edges have their new values, so the boundary is never updated half changed.
  boundary->updateEdges();
}

void QorUiDlgBoundaryModify::showKindControls()
{
  // The prompt can change values while the dialog has no window; then there are no controls to
  // touch.
  if (!GetSafeHwnd())
    return;
  // The mixed button shows only while the kinds differ. Once solid or separation is chosen it
  // goes, and mixed can't be chosen again.
  qorHideDlgItem(this, kMixedRadio, mBoundaryType != kMixed);
  // Separation edges have no band to give a width or justification.
  qorEnableDlgItem(this, kWidthBox, mBoundaryType == 0);
  qorEnableDlgItem(this, kJustifyCombo, mBoundaryType == 0);
  qorHideDlgItem(this, kFlaggedNote, !mFlaggedEdge);
}

void QorUiDlgBoundaryModify::initControls()
{
  QorUiDlgObjModify::initControls();
  if (!GetSafeHwnd())
    return;
  mJustifyCombo.showVariesItem(mJustifyMixed);
  if (mJustifyMixed)
    mJustifyCombo.addVariesItem(false);
  // An ordinary check box knows only on and off, so the third state is added only where the
  // boundaries disagree.
  if (mManageSpaces == kMixed)
    qorMakeCheckThreeState(this, kManageCheck);
  showKindControls();
}

// Carries the members into the controls. Code that sets members directly, such as the prompt or
// matchFrom, must call this for the user to see the change.
void QorUiDlgBoundaryModify::enableControls()
{
  QorUiDlgObjModify::enableControls();
  if (!mJustifyMixed)
    mJustifyIndex = mJustification == 1.0 ? 0 : mJustification == 0.0 ? 2 : 1;
  if (!GetSafeHwnd())
    return;
  if (mJustifyMixed) {
    mJustifyCombo.showVariesItem(true);
    mJustifyCombo.addVariesItem(false);
    mJustifyIndex = mJustifyCombo.selectVariesItem();
  } else {
    mJustifyCombo.selectJustifyIndex(mJustifyIndex);
  }
  showKindControls();
  // From here on, a change reported by an edit box marks the dialog as modified; reports that came
  // earlier belong to the filling of the controls.
  mInitialised = true;
  UpdateData(FALSE);
}

// Settles the justification for all edges, but only in the members; matchFrom and the prompt
// refresh the controls afterwards.
void QorUiDlgBoundaryModify::setJustification(double fraction)
{
  mJustification = fraction;
  mJustifyMixed = false;
  mJustifyIndex = boundaryModifyIndexOf(fraction);
}

void QorUiDlgBoundaryModify::onJustifyChosen()
{
  const int at = mJustifyCombo.GetCurSel();
  if (at < 0)
    return;
  // The varies item can take a place in the list, so a list position isn't yet a justification
  // index and has to be translated.
  const int index =
      at == mJustifyCombo.findVariesItem() ? kMixedJustify : mJustifyCombo.justifyIndexAt(at);
  if (index < 0)
    return;
  // Choosing the varies item again gives up a choice made before: each edge keeps its own
  // justification.
  if (index == kMixedJustify)
    mJustifyMixed = true;
  else if (index < 3)
    setJustification(kBoundaryModifyFractions[index]);
  mJustifyIndex = index;
  setModified(true);
  updateViewer(true);
}

BOOL QorUiDlgBoundaryModify::OnCommand(WPARAM wParam, LPARAM lParam)
{
  const int id = LOWORD(wParam);
  const int code = HIWORD(wParam);
  if (id == kJustifyCombo && (code == CBN_SELENDOK || code == CBN_SELCHANGE)) {
    onJustifyChosen();
    return TRUE;
  }
  if (code == BN_CLICKED &&
      (id == kSolidRadio || id == kSeparationRadio || id == kMixedRadio || id == kManageCheck)) {
    // Reads the buttons into the members first, since showKindControls decides from mBoundaryType
    // and would otherwise use the old kind.
    UpdateData(TRUE);
    if (id != kManageCheck)
      showKindControls();
    setModified(true);
    updateViewer(true);
    return TRUE;
  }
  return QorUiDlgObjModify::OnCommand(wParam, lParam);
}

LRESULT QorUiDlgBoundaryModify::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
  if (message != kValueChanged)
    return QorUiDlgObjModify::WindowProc(message, wParam, lParam);
  // The viewer is redrawn in either case, but only a change after the controls were filled counts
  // as the user's.
  if (mInitialised)
    setModified(true);
  updateViewer(true);
  return 1;
}

void QorUiDlgBoundaryModify::OnOK()
{
  // A value that the exchange refuses keeps the dialog open with nothing applied.
  if (!UpdateData(TRUE))
    return;
  setApplyMode(0);
  // The window is hidden, not ended, and the base OnOK isn't called, so the dialog object is still
  // there for the prompt working beside it.
  ShowWindow(SW_HIDE);
}

int QorUiDlgBoundaryModify::editInPropertyPalette()
{
  qorShowPropertyPalette();
  return qorHandIdsToPalette(getIds()) ? 1 : 0;
}

// Takes width, height and justification; the kind and the manage flag aren't matched, not even
// with kMatchAll.
void QorUiDlgBoundaryModify::matchFrom(const QorDbSpaceBoundary& boundary, MatchPart part)
{
  // The first edge, whatever edge was picked.
  if (const QorBoundaryEdge* edge = boundary.edgeAt(0)) {
    // Setting with true marks the value as changed, so applying writes it to every edge, even
    // where the edges differed before.
    if (part == kMatchWidth || part == kMatchAll)
      mWidth.setValue(edge->width(), true);
    if (part == kMatchHeight || part == kMatchAll)
      mHeight.setValue(edge->height(), true);
    if (part == kMatchJustify || part == kMatchAll)
      setJustification(edge->justification());
  }
  enableControls();
  setModified(true);
  updateViewer(true);
}

void QorUiDlgBoundaryModify::drawInViewer(QorStreamKymo* stream)
{
  if (!stream)
    return;
  // One sample can't show several values at once, so the varies text stands in its place. Past
  // this test the kind is 0 or 1 and can be given to the edges directly.
  if (hasMixedValues()) {
    stream->textWithHeight(KyGePoint3d::kOrigin, KyGeVector3d::kZAxis, KyGeVector3d::kXAxis, 10, 1,
                           0, qorVariesText);
    return;
  }
  // The sample lives on the stack for this one drawing and isn't added to the drawing's database.
  QorDbSpaceBoundary sample;
  sample.setDatabaseDefaults(getDatabase());
  qorApplyDefaultLayerKey(&sample);
  sample.setManageContainedSpaces(false);
  std::vector<QorBoundaryEdge> edges = qorBoundarySampleEdges(getDatabase());
  for (QorBoundaryEdge& edge : edges) {
    edge.setFirstRuleFlag(false);
    edge.setSecondRuleFlag(false);
    edge.setWidth(mWidth.value());
    edge.setHeight(mHeight.value());
    edge.setBoundaryType(mBoundaryType);
    edge.setJustification(mJustification);
  }
  sample.appendEdges(edges);
  sample.updateEdges();
  stream->drawEntity(&sample, true);
}

// The prompt ---------------------------------------------------------------

namespace {

// The position of a row is the index that runKeyword receives, so the order must follow its cases.
// SOlid and SEparation share S and take two capitals; MATch and MANage share MA and take three.
constexpr QorModifyKeyword kBoundaryModifyKeywords[] = {
    {"SOlid", 5362, 4774},  {"SEparation", 5361, 4773}, {"Width", 5363, 4775},
    {"Height", 5357, 4769}, {"Justify", 5358, 4770},    {"MATch", 5360, 4772},
    {"MANage", 5359, 4771},
};

QorKeywordArray boundaryModifyJustifyKeywords()
{
  QorKeywordArray keywords(qorEdifexAppName().c_str());
  keywords.add(5705, "Left", 5104, 1, 1);
  keywords.add(5704, "Center", 5103, 1, 1);
  keywords.add(5706, "Right", 5105, 1, 1);
  return keywords;
}

} // namespace

// Creates the dialog and passes it on, because the other constructor needs the same pointer both
// for its base and for mBoundary.
QorUiPromptBoundaryModify::QorUiPromptBoundaryModify(const KyDbObjectIdArray& ids, bool showDialog)
    : QorUiPromptBoundaryModify(new QorUiDlgBoundaryModify(qorEdifexApp(), ids), showDialog)
{
}

// The alive handle is how the prompt learns that the dialog has been destroyed, so that it doesn't
// follow a dead pointer.
QorUiPromptBoundaryModify::QorUiPromptBoundaryModify(QorUiDlgBoundaryModify* dialog,
                                                     bool showDialog)
    : QorUiPromptDialogModify(dialog, dialog->aliveHandle(), showDialog), mBoundary(dialog)
{
  addKeywords(kBoundaryModifyKeywords);
}

std::string QorUiPromptBoundaryModify::promptText(const std::string& choices) const
{
  return boundaryModifyText(kBoundaryModifyPrompt, choices);
}

// Every keyword that changes a value ends here or in matchFrom. The controls are refreshed before
// the viewer, so both show the same values.
void QorUiPromptBoundaryModify::changed(bool refreshControls, bool redrawViewer)
{
  QorUiDlgBoundaryModify* shown = boundaryDialog();
  if (!shown)
    return;
  shown->setModified(true);
  if (refreshControls)
    shown->enableControls();
  if (redrawViewer)
    shown->updateViewer(true);
}

void QorUiPromptBoundaryModify::runKeyword(int index)
{
  QorUiDlgBoundaryModify* shown = boundaryDialog();
  if (!shown)
    return;
  switch (index) {
  case kSolid:
  case kSeparation:
    shown->setBoundaryType(index == kSolid ? 0 : 1);
    changed(true, true);
    return;
  case kWidth:
  case kHeight:
    // The box takes the picked value itself, so only the viewer needs refreshing; a cancelled pick
    // changes nothing.
    if ((index == kWidth ? shown->widthBox() : shown->heightBox()).pickInDrawing() ==
        kQorPromptValue)
      changed(false, true);
    return;
  case kJustify:
    onJustify();
    return;
  case kMatch:
    onMatch();
    return;
  case kManage:
    // From mixed the flag goes off for every boundary.
    shown->setManageSpaces(shown->manageSpaces() == 0 ? 1 : 0);
    // The sample is always drawn with the manage flag off, so the viewer needn't be redrawn.
    changed(true, false);
    return;
  default:
    return;
  }
}

void QorUiPromptBoundaryModify::onJustify()
{
  QorUiDlgBoundaryModify* shown = boundaryDialog();
  if (!shown)
    return;
  QorKeywordArray keywords = boundaryModifyJustifyKeywords();
  std::string list, keywordString;
  keywords.keywordString(keywordString);
  int index = -1;
  // With mixed justification there is no single default to offer: the prompt shows the varies text
  // in its place, and Enter leaves the edges as they are.
  if (shown->justifyMixed()) {
    keywords.bracketList(list);
    QorUiPrKeyWord ask(
        boundaryModifyText(kBoundaryModifyJustifyMixed, list + " <" + qorVariesText + ">").c_str(),
        keywordString.c_str());
    ask.setAllowNone(1);
    if (ask.acquire() != kQorPromptValue || !ask.keyword() ||
        !keywords.findGlobal(ask.keyword(), index))
      return;
  } else {
    // The current justification becomes the default, so Enter keeps it.
    if (shown->justifyIndex() >= 0 && shown->justifyIndex() < 3)
      keywords.setDefault(shown->justifyIndex());
    index = qorAskKeywordIndex(keywords, [](const std::string& choices) {
      return boundaryModifyText(kBoundaryModifyJustify, choices);
    });
  }
  if (index < 0 || index >= 3)
    return;
  // The keyword's index is also the index of the fraction: Right is 2, which gives 0.0.
  shown->setJustification(kBoundaryModifyFractions[index]);
  changed(true, true);
}

void QorUiPromptBoundaryModify::onMatch()
{
  QorUiPrEntity pick(qorEdifexText(kBoundaryModifyMatchPick).c_str(), nullptr);
  pick.addClass(QorDbSpaceBoundary::desc(), 0);
  if (pick.acquire() != kQorPromptValue)
    return;
  QorKeywordArray parts(qorEdifexAppName().c_str());
  parts.add(5710, "Width", 5109, 1, 1);
  parts.add(5708, "Height", 5107, 1, 1);
  parts.add(5709, "Justify", 5108, 1, 1);
  parts.add(5707, "All", 5106, 1, 1);
  // The keywords stand in the order of MatchPart, which lets the index be cast to it below; a new
  // part must be added in the same place in both.
  parts.setDefault(QorUiDlgBoundaryModify::kMatchAll);
  const int part = qorAskKeywordIndex(parts, [](const std::string& choices) {
    return boundaryModifyText(kBoundaryModifyMatchWhat, choices);
  });
  if (part < 0)
    return;
  // Opened for read only after both questions are answered, so the boundary isn't held open while
  // the user thinks; the guard closes it at the end.
  KyDbOpenGuard<QorDbSpaceBoundary> boundary(pick.objectId(), KyDbOpenMode::eForRead);
  // Fetched after the questions, because the dialog may have been closed while they were being
  // asked.
  QorUiDlgBoundaryModify* shown = boundaryDialog();
  if (!shown || !boundary)
    return;
  shown->matchFrom(*boundary, static_cast<QorUiDlgBoundaryModify::MatchPart>(part));
}
