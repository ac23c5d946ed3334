// QorUiDlgCeilingGridModify.cpp - the ceiling-grid modify dialog: loading
// from several grids, the divide boxes and what they enable, the values
// written into each grid, and the command-line prompt beside it.
#include "QorUiDlgCeilingGridModify.h"

#include <cmath>

#include "EdifexApp.h"
#include "KyGeContext.h"
#include "KyRxHost.h"
#include "QorCeilingGridEditCommands.h"
#include "QorDbCeilingGrid.h"
#include "QorEdUtils.h"
#include "QorEditBox.h"
#include "QorLayers.h"
#include "QorStreamKymo.h"
#include "QorUiPrBase.h"
#include "QorUiPrEntity.h"
#include "QorUiPromptShared.h"

namespace {

enum ModifyText : unsigned {
  kWidthLabel = 3970,
  kDepthLabel = 3965,
  kXSpacingLabel = 3963,
  kYSpacingLabel = 3964,
  kXCountLabel = 3961,
  kYCountLabel = 3962,
  kPromptText = 6019,
  kMatchPick = 6018,
  kMatchWhat = 6048,
  kCustomMatchRefused = 7315,
};

constexpr int kXDirection = QorGeGridUV::kU;
constexpr int kYDirection = QorGeGridUV::kV;
// The layout modes the dialog can edit: a repeating axis is shown as divided by spacing, a spaced
// one as divided by count. An axis in any other mode loads as kMixed, with a varying spacing.
constexpr int kRepeatMode = 1;
constexpr int kSpaceMode = 2;
constexpr int kCountUnits = 2;

// A difference of exactly the tolerance still counts as equal, so rounding noise between grids
// does not make a box vary.
bool differs(double a, double b)
{
  return std::fabs(a - b) > KyGeContext::gTol.equalPoint();
}

/// One direction of a grid as the dialog shows it.
struct AxisValues {
  int divide;
  double spacing; // below 0 when the grid's mode shows none
  double count;
};
// Reads one axis into the dialog's terms. The count is of bays, not lines: lines at 0, 600, 1200
// and 1800 give a count of 3 and, in space mode, a spacing of 600. applyAxis adds the one back.
AxisValues valuesOf(const QorGeGridUV& uv, int axis)
{
  const std::vector<double>& lines = uv.lines(axis);
  // The empty case is tested first because size() is unsigned, and 0 - 1 would wrap to a huge
  // count.
  const double count = lines.empty() ? 0.0 : static_cast<double>(lines.size() - 1);
  switch (uv.axis(axis).layoutType) {
  case kSpaceMode:
    // Space mode takes its spacing from the first two lines alone; with fewer than two there is
    // none, and the -1 makes loadAxis show the box as varying.
    return {QorUiDlgCeilingGridModify::kByCount, lines.size() > 1 ? lines[1] - lines[0] : -1.0,
            count};
  case kRepeatMode:
    return {QorUiDlgCeilingGridModify::kBySpacing, uv.axis(axis).baySize, count};
  default:
    return {QorUiDlgCeilingGridModify::kMixed, -1.0, count};
  }
}

/// The first grid's value as entered; a later grid's that differs makes it vary.
void loadValue(QorEditBoxDist& box, double value, bool first)
{
  if (first)
    box.setValue(value, true);
  else if (box.varies || differs(box.value(), value))
    box.varies = true;
}

// Null for a null object, for one that is no ceiling grid and for a grid without a gridUV, so
// callers need a single test to skip all three.
QorGeGridUV* regularGrid(KyDbObject* object)
{
  auto* grid = object ? QorDbCeilingGrid::cast(object) : nullptr;
  return grid ? grid->gridUV() : nullptr;
}

} // namespace

// Each box may show a varying value and sends kValueChanged on a commit, which WindowProc turns
// into the modified mark and a viewer redraw.
QorUiDlgCeilingGridModify::QorUiDlgCeilingGridModify(QorAppKpx* application,
                                                     const KyDbObjectIdArray& ids)
    : QorUiDlgObjModify(application, kTemplate, ids),
      mWidth(qorEdifexText(kWidthLabel).c_str(), QorEditBoxDist::kPositive),
      mDepth(qorEdifexText(kDepthLabel).c_str(), QorEditBoxDist::kPositive),
      mXSpacing(qorEdifexText(kXSpacingLabel).c_str(), QorEditBoxDist::kPositive),
      mYSpacing(qorEdifexText(kYSpacingLabel).c_str(), QorEditBoxDist::kPositive),
      mXCount(qorEdifexText(kXCountLabel).c_str(), QorEditBoxDist::kPositive),
      mYCount(qorEdifexText(kYCountLabel).c_str(), QorEditBoxDist::kPositive)
{
  for (QorEditBoxDist* each : {&mWidth, &mDepth, &mXSpacing, &mYSpacing, &mXCount, &mYCount}) {
    each->allowVaries = true;
    each->notifyMessage = kValueChanged;
  }
  // Counts are whole numbers whatever the drawing's units.
  for (QorEditBoxDist* count : {&mXCount, &mYCount}) {
    count->units = kCountUnits;
    count->precision = 0;
  }
}

// The flag is shared with whoever took aliveHandle, so it can still be read after the dialog is
// deleted; the prompt hands it to its base class together with the raw dialog pointer.
QorUiDlgCeilingGridModify::~QorUiDlgCeilingGridModify()
{
  *mAlive = false;
}

// Gathers one direction's members so that loading, applying and matching are written once for
// both. The struct holds references, so assigning through even a const Axis changes the dialog's
// own boxes and divide value.
QorUiDlgCeilingGridModify::Axis QorUiDlgCeilingGridModify::axis(int which)
{
  if (which == kXDirection)
    return {mXSpacing, mXCount, mWidth, mXDivide, kXDivideCheck};
  return {mYSpacing, mYCount, mDepth, mYDivide, kYDivideCheck};
}

QorEditBoxDist& QorUiDlgCeilingGridModify::box(Control id)
{
  switch (id) {
  case kDepthBox:
    return mDepth;
  case kXSpacingBox:
    return mXSpacing;
  case kYSpacingBox:
    return mYSpacing;
  case kXCountBox:
    return mXCount;
  case kYCountBox:
    return mYCount;
  default:
    return mWidth;
  }
}

// Runs in both directions, from members to controls and back. DDX_Check moves 0, 1 or 2, which are
// the Divide values kBySpacing, kByCount and kMixed, so no translation is needed.
void QorUiDlgCeilingGridModify::DoDataExchange(CDataExchange* dx)
{
  QorUiDlgObjModify::DoDataExchange(dx);
  for (Control id : {kWidthBox, kDepthBox, kXSpacingBox, kYSpacingBox, kXCountBox, kYCountBox})
    qorDdxEditBox(dx, id, box(id));
  DDX_Check(dx, kXDivideCheck, mXDivide);
  DDX_Check(dx, kYDivideCheck, mYDivide);
}

bool QorUiDlgCeilingGridModify::hasMixedValues() const
{
  for (const QorEditBoxDist* shown : {&mWidth, &mDepth, &mXSpacing, &mYSpacing, &mXCount, &mYCount})
    if (shown->varies)
      return true;
  return mXDivide == kMixed || mYDivide == kMixed;
}

// The first grid sets the divide value, count and spacing; later ones can only turn them to mixed
// or varying. A first grid by count and a second by spacing leave divide at kMixed, and no later
// grid brings it back.
void QorUiDlgCeilingGridModify::loadAxis(const QorGeGridUV& uv, int which, bool first)
{
  const Axis a = axis(which);
  const AxisValues values = valuesOf(uv, which);
  loadValue(a.count, values.count, first);
  if (first) {
    a.divide = values.divide;
    if (values.spacing < 0)
      a.spacing.varies = true;
    else
      a.spacing.setValue(values.spacing, true);
    return;
  }
  if (a.divide != values.divide)
    a.divide = kMixed;
  if (values.spacing < 0 || a.spacing.varies || differs(a.spacing.value(), values.spacing))
    a.spacing.varies = true;
}

void QorUiDlgCeilingGridModify::loadFromObject(KyDbObject* object)
{
  const QorGeGridUV* uv = regularGrid(object);
  if (!uv)
    return;
  const bool first = getLoadCount() == 0;
  loadValue(mWidth, uv->uLength(), first);
  loadValue(mDepth, uv->vLength(), first);
  loadAxis(*uv, kXDirection, first);
  loadAxis(*uv, kYDirection, first);
}

// Brings one direction of a grid to the dialog's count by removing lines from the end or adding
// them after the last. A mixed divide value, or neither box changed, leaves the grid's own
// divisions alone.
void QorUiDlgCeilingGridModify::applyAxis(QorGeGridUV& uv, int which)
{
  const Axis a = axis(which);
  if (a.divide == kMixed || !(a.count.isValueChanged() || a.spacing.isValueChanged()))
    return;
  // A fraction is dropped and the closing line added: 4.7 becomes 4 bays, hence 5 lines. The value
  // stays a double until the refusal test has let it through, and a refusal comes before anything
  // in this direction is changed.
  const double count = std::trunc(a.count.value()) + 1;
  if (qorRefuseCeilingGridLineCount(uv, which, count))
    return;
  uv.setLayoutType(which, a.divide == kByCount ? kSpaceMode : kRepeatMode);
  // This copy is taken before lines are added or removed, so its indices and its last position
  // stay valid while the grid itself changes.
  const std::vector<double> lines = uv.lines(which);
  const auto have = static_cast<long>(lines.size());
  const auto wanted = static_cast<long>(count);
  // Goes from the last line down. With lines at 0, 600, 1200 and 1800 and 3 wanted, only 1800 is
  // removed.
  for (long i = have - 1; i >= wanted; --i)
    uv.removeLine(which, lines[static_cast<std::size_t>(i)]);
  if (have < wanted && have > 0) {
    // When the grids' spacings vary, the step comes from this grid's first two lines instead of
    // the box. Lines at 0, 2 and 4 with 5 wanted and a step of 2 gain 6 and 8, both measured from
    // the old last line.
    const double step = a.spacing.varies && have > 1 ? lines[1] - lines[0] : a.spacing.value();
    for (long k = 1; k <= wanted - have; ++k)
      uv.addLine(which, lines.back() + static_cast<double>(k) * step);
  }
  // Grids of several extents keep their own: the box then shows the first
  // grid's, which would otherwise be written over every other grid.
  if (have != wanted && !a.extent.varies)
    uv.setLength(which, a.extent.value());
  if (a.divide == kBySpacing)
    uv.setBaySize(which, a.spacing.value());
}

// Sizes are written before the divisions, and update() comes last, once both directions are done.
// drawInViewer sends its preview grid through here too.
void QorUiDlgCeilingGridModify::applyToObject(KyDbObject* object)
{
  QorGeGridUV* uv = regularGrid(object);
  if (!uv)
    return;
  if (mWidth.isValueChanged())
    uv->setULength(mWidth.value());
  if (mDepth.isValueChanged())
    uv->setVLength(mDepth.value());
  applyAxis(*uv, kXDirection);
  applyAxis(*uv, kYDirection);
  uv->update();
}

// Only a three-state button can show the mixed mark. Once the value is definite the two-state
// style returns, so that clicking can't bring the mixed state back.
void QorUiDlgCeilingGridModify::setCheckStyle(Control check)
{
  if (CWnd* button = GetSafeHwnd() ? GetDlgItem(check) : nullptr)
    ::SendMessage(button->m_hWnd, BM_SETSTYLE,
                  divide(check) == kMixed ? BS_AUTO3STATE : BS_AUTOCHECKBOX, TRUE);
}

void QorUiDlgCeilingGridModify::enableAxis(int which)
{
  if (!GetSafeHwnd())
    return;
  // Grids that differ enable neither box: one value can't stand for both.
  const int value = divide(which == kXDirection ? kXDivideCheck : kYDivideCheck);
  GetDlgItem(which == kXDirection ? kXCountBox : kYCountBox)->EnableWindow(value == kByCount);
  GetDlgItem(which == kXDirection ? kXSpacingBox : kYSpacingBox)->EnableWindow(value == kBySpacing);
}

void QorUiDlgCeilingGridModify::initControls()
{
  QorUiDlgObjModify::initControls();
  for (Control check : {kXDivideCheck, kYDivideCheck})
    setCheckStyle(check);
  enableAxis(kXDirection);
  enableAxis(kYDirection);
}

void QorUiDlgCeilingGridModify::enableControls()
{
  QorUiDlgObjModify::enableControls();
  if (!GetSafeHwnd())
    return;
  for (Control check : {kXDivideCheck, kYDivideCheck})
    setCheckStyle(check);
  enableAxis(kXDirection);
  enableAxis(kYDirection);
  // Until this has run with a window, a committed value redraws the viewer but does not mark the
  // dialog modified.
  mInitialised = true;
  UpdateData(FALSE);
}

// The new value is stored first because setCheckStyle and enableAxis both read it. A click on a
// mixed box gives the unchecked state, 0, which is kBySpacing.
void QorUiDlgCeilingGridModify::onDivideClicked(Control check)
{
  int& value = check == kXDivideCheck ? mXDivide : mYDivide;
  value = static_cast<int>(IsDlgButtonChecked(check));
  CheckDlgButton(check, static_cast<UINT>(value));
  setCheckStyle(check);
  enableAxis(check == kXDivideCheck ? kXDirection : kYDirection);
  setModified(true);
  updateViewer(true);
}

BOOL QorUiDlgCeilingGridModify::OnCommand(WPARAM wParam, LPARAM lParam)
{
  const int id = LOWORD(wParam);
  if (HIWORD(wParam) == BN_CLICKED && (id == kXDivideCheck || id == kYDivideCheck)) {
    onDivideClicked(static_cast<Control>(id));
    return TRUE;
  }
  return QorUiDlgObjModify::OnCommand(wParam, lParam);
}

LRESULT QorUiDlgCeilingGridModify::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
  if (message != kValueChanged)
    return QorUiDlgObjModify::WindowProc(message, wParam, lParam);
  if (mInitialised)
    setModified(true);
  updateViewer(true);
  return 1;
}

// If the exchange fails, the dialog stays open with its values. Otherwise it is hidden rather than
// ended, since the prompt still needs its members.
void QorUiDlgCeilingGridModify::OnOK()
{
  if (!UpdateData(TRUE))
    return;
  setApplyMode(0);
  ShowWindow(SW_HIDE);
}

// Only a pick that yields a value marks the dialog modified; any other status goes back to the
// caller with nothing redrawn.
int QorUiDlgCeilingGridModify::pickValue(Control id)
{
  const int status = box(id).pickInDrawing();
  if (status == kQorPromptValue) {
    setModified(true);
    updateViewer(true);
  }
  return status;
}

void QorUiDlgCeilingGridModify::toggleDivide(Control check)
{
  int& value = check == kXDivideCheck ? mXDivide : mYDivide;
  value = value == kBySpacing ? kByCount : kBySpacing;
  if (GetSafeHwnd())
    CheckDlgButton(check, static_cast<UINT>(value));
  setCheckStyle(check);
  enableAxis(check == kXDivideCheck ? kXDirection : kYDirection);
  updateViewer(true);
}

// Copies the parts asked for into the boxes; the selected grids are not touched here. Matching
// kMatchY from a space-mode grid with 5 lines in that direction sets it to by count with 4 and
// skips X.
void QorUiDlgCeilingGridModify::matchFrom(const QorDbCeilingGrid& grid, MatchPart part)
{
  const QorGeGridUV* uv = grid.gridUV();
  if (!uv)
    return;
  if (part == kMatchWidth || part == kMatchAll)
    mWidth.setValue(uv->uLength(), true);
  if (part == kMatchDepth || part == kMatchAll)
    mDepth.setValue(uv->vLength(), true);
  for (int which : {kXDirection, kYDirection}) {
    if (part != kMatchAll && part != (which == kXDirection ? kMatchX : kMatchY))
      continue;
    const Axis a = axis(which);
    const AxisValues values = valuesOf(*uv, which);
    if (uv->axis(which).layoutType == kSpaceMode) {
      a.divide = kByCount;
      a.count.setValue(values.count, true);
    } else {
      a.divide = kBySpacing;
      a.spacing.setValue(uv->axis(which).baySize, true);
    }
  }
  // Must follow the assignments: it restyles the checks, enables the matching boxes and writes the
  // members to the controls.
  enableControls();
  setModified(true);
  updateViewer(true);
}

void QorUiDlgCeilingGridModify::drawInViewer(QorStreamKymo* stream)
{
  if (!stream)
    return;
  // Grids that differ have no one picture: the viewer says so, as every
  // modify dialog's viewer does for several objects.
  if (hasMixedValues()) {
    stream->textWithHeight(KyGePoint3d::kOrigin, KyGeVector3d::kZAxis, KyGeVector3d::kXAxis, 10, 1,
                           0, qorVariesText);
    return;
  }
  QorDbCeilingGrid preview;
  preview.setDatabaseDefaults(getDatabase());
  qorApplyDefaultLayerKey(&preview);
  applyToObject(&preview);
  stream->drawEntity(&preview, true);
}

// The prompt ---------------------------------------------------------------

namespace {

// The order is fixed by runKeyword, which works by position counted from 1: the first six pick a
// value, in the order of kPickedBoxes, the next two toggle a divide check, and the ninth is Match.
constexpr QorModifyKeyword kModifyKeywords[] = {
    {"WIdth", 5633, 5036},          {"Depth", 5619, 5022},          {"XSpacing", 5634, 5037},
    {"YSpacing", 5636, 5039},       {"XCount", 5635, 5038, false},  {"YCount", 5637, 5040, false},
    {"XDivide", 5620, 5023, false}, {"YDivide", 5621, 5024, false}, {"Match", 5623, 5026},
};
enum KeywordIndex : int { kMatchKeyword = 9 };
constexpr QorUiDlgCeilingGridModify::Control kPickedBoxes[] = {
    QorUiDlgCeilingGridModify::kWidthBox,    QorUiDlgCeilingGridModify::kDepthBox,
    QorUiDlgCeilingGridModify::kXSpacingBox, QorUiDlgCeilingGridModify::kYSpacingBox,
    QorUiDlgCeilingGridModify::kXCountBox,   QorUiDlgCeilingGridModify::kYCountBox,
};

} // namespace

// Delegates so that the one new dialog can be given both to the base class and to mGrid.
QorUiPromptCeilingGridModify::QorUiPromptCeilingGridModify(const KyDbObjectIdArray& ids,
                                                           bool owningCommand)
    : QorUiPromptCeilingGridModify(new QorUiDlgCeilingGridModify(qorEdifexApp(), ids),
                                   owningCommand)
{
}

QorUiPromptCeilingGridModify::QorUiPromptCeilingGridModify(QorUiDlgCeilingGridModify* dialog,
                                                           bool owningCommand)
    : QorUiPromptDialogModify(dialog, dialog->aliveHandle(), owningCommand), mGrid(dialog)
{
  addKeywords(kModifyKeywords);
}

std::string QorUiPromptCeilingGridModify::promptText(const std::string& choices) const
{
  return qorEdifexText(kPromptText) + " " + choices;
}

// Index 3, XSpacing, picks for kPickedBoxes[2], the X spacing box; 7 toggles the X check and 8 the
// Y check.
void QorUiPromptCeilingGridModify::runKeyword(int index)
{
  QorUiDlgCeilingGridModify* shown = gridDialog();
  if (!shown)
    return;
  if (index == kMatchKeyword)
    match();
  else if (index <= 6)
    shown->pickValue(kPickedBoxes[index - 1]);
  else
    shown->toggleDivide(index == 7 ? QorUiDlgCeilingGridModify::kXDivideCheck
                                   : QorUiDlgCeilingGridModify::kYDivideCheck);
}

void QorUiPromptCeilingGridModify::match()
{
  QorUiPrEntity pick(qorEdifexText(kMatchPick).c_str(), nullptr);
  pick.addClass(QorDbCeilingGrid::desc(), 0);
  if (pick.acquire() != kQorPromptValue)
    return;
  // The keywords stand in MatchPart order, because the answer's index is cast straight to that
  // type: Xspacing is third, index 2, which is kMatchX.
  QorKeywordArray parts(qorEdifexAppName().c_str());
  parts.add(5626, "Width", 5029, 1, 1);
  parts.add(5625, "Depth", 5028, 1, 1);
  parts.add(5627, "Xspacing", 5030, 1, 1);
  parts.add(5628, "Yspacing", 5031, 1, 1);
  parts.add(5624, "All", 5027, 1, 1);
  parts.setDefault(QorUiDlgCeilingGridModify::kMatchAll);
  const int part = qorAskKeywordIndex(parts, [](const std::string& choices) {
    std::string text = qorEdifexText(kMatchWhat);
    if (const auto at = text.find("%s"); at != std::string::npos)
      text.replace(at, 2, choices);
    return text;
  });
  if (part < 0)
    return;
  KyDbOpenGuard<QorDbCeilingGrid> grid(pick.objectId(), KyDbOpenMode::eForRead);
  // Asked for only after both questions, as the modeless dialog may have gone while the user was
  // answering.
  QorUiDlgCeilingGridModify* shown = gridDialog();
  if (!grid || !shown)
    return;
  // A custom grid has no size or divisions to give.
  if (!grid->gridUV()) {
    kyutPrintf("%s", qorEdifexText(kCustomMatchRefused).c_str());
    return;
  }
  shown->matchFrom(*grid, static_cast<QorUiDlgCeilingGridModify::MatchPart>(part));
}
