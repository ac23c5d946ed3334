// QorUiDlgRoofModify.cpp - the roof modify dialog: loading the values the
// roofs share, slope and rise kept together, the shape and overhang switch
// and what they enable, the edges rewritten by shape; and the prompt beside it.
#include "QorUiDlgRoofModify.h"

#include <cmath>
#include <numbers>
#include <tuple>

#include "EdifexApp.h"
#include "KyGeContext.h"
#include "QorDbAccessUtils.h"
#include "QorDbRoof.h"
#include "QorEdUtils.h"
#include "QorEditBox.h"
#include "QorOpeningCommands.h"
#include "QorRegDefs.h"
#include "QorUiPrBase.h"
#include "QorUiPrEntity.h"
#include "QorUiPromptRoofCreateEx.h"
#include "QorUiPromptRoofMatch.h"

namespace {

enum RoofModifyText : unsigned {
  kRoofModifyOverhangLabel = 4029,
  kRoofModifyPlateHeightLabel = 4030,
  kRoofModifyRiseLabel = 4031,
  kRoofModifySlopeLabel = 4032,
  kRoofModifyUpperHeightLabel = 4033,
  kRoofModifyUpperRiseLabel = 4034,
  kRoofModifyUpperSlopeLabel = 4035,
  kRoofModifyDoubleName = 6365,
  kRoofModifySingleName = 6366,
  kRoofModifySelect = 5859,
  kRoofModifyPrompt = 6086,
  kRoofModifyMatchPick = 6301,
  kRoofModifyOverhangAsk = 6307,
  kRoofModifyRefused = 6309,
  kRoofModifyPartlyRefused = 6310,
};

/// A slope box's upper bound after a shape was chosen: just short of upright.
constexpr double kRoofModifySteepest = std::numbers::pi / 2.0 * 0.98888888888888888;

/// A slope typed within this many radians of the one shown is the same slope.
constexpr double kRoofModifySameSlope = 1e-8;

double roofModifyTol()
{
  // The global tolerance is read at each call, so a change to it takes effect while the dialog is
  // open.
  return KyGeContext::gTol.equalPoint();
}

/// A double slope whose upper values do not fit the edge, as a remembered
/// upper height below its plate: the upper face starts where a new one
/// does and takes of those values what fits, so the chosen shape still holds.
/// False when a value was left out.
bool roofModifyFitUpperFace(QorRoofEdge& edge, double plate, double slope, double upperHeight,
                            double upperSlope)
{
  const double tol = KyGeContext::gTol.equalPoint();
  // The edge is first cut to one face so that plate and lower slope can be set without the upper
  // values in the way. Going back to two faces then gives an upper face with a start of its own,
  // which the remaining setters try to replace one by one.
  edge.setFaceCount(1);
  const bool plateTaken = edge.setSlopes(plate, slope, 0.0, 0.0, false, tol) == Kymo::eOk;
  edge.setFaceCount(2);
  const bool slopeTaken = edge.setUpperSlope(upperSlope) == Kymo::eOk;
  // setUpperHeight stands first in the chain so that it runs whatever happened before; after a
  // false flag, && would skip it.
  return edge.setUpperHeight(upperHeight) == Kymo::eOk && plateTaken && slopeTaken;
}

/// The box's value unless it varies or is empty.
bool roofModifyHas(const QorEditBoxDist& box)
{
  return !box.varies && !box.empty;
}

} // namespace

QorUiDlgRoofModify::QorUiDlgRoofModify(const KyDbObjectIdArray& ids)
    : QorUiDlgElementModify(qorEdifexApp(), kTemplate, ids),
      mOverhang(qorEdifexText(kRoofModifyOverhangLabel).c_str(), QorEditBoxDist::kNotNegative),
      mPlateHeight(qorEdifexText(kRoofModifyPlateHeightLabel).c_str(), QorEditBoxDist::kAny),
      mRise(qorEdifexText(kRoofModifyRiseLabel).c_str(), QorEditBoxDist::kNotNegative),
      mSlope(qorEdifexText(kRoofModifySlopeLabel).c_str(), QorEditBoxAngle::kAngleInRange),
      mUpperHeight(qorEdifexText(kRoofModifyUpperHeightLabel).c_str(), QorEditBoxDist::kAny),
      mUpperRise(qorEdifexText(kRoofModifyUpperRiseLabel).c_str(), QorEditBoxDist::kNotNegative),
      mUpperSlope(qorEdifexText(kRoofModifyUpperSlopeLabel).c_str(),
                  QorEditBoxAngle::kAngleInRange),
      mRememberedUpperSlope(std::numbers::pi / 4.0)
{
  // Each message tells onCommitted which box was committed and so which partner to recalculate.
  // The overhang has 0 because no other box follows from it.
  const std::pair<Control, UINT> boxes[] = {
      {kOverhangBox, 0},
      {kPlateHeightBox, kHeightCommitted},
      {kRiseBox, kRiseCommitted},
      {kSlopeBox, kSlopeCommitted},
      {kUpperHeightBox, kUpperHeightCommitted},
      {kUpperRiseBox, kUpperRiseCommitted},
      {kUpperSlopeBox, kUpperSlopeCommitted},
  };
  for (const auto& [id, message] : boxes) {
    box(id).allowVaries = true;
    box(id).notifyMessage = message;
    watchTyping(id, box(id));
  }
  // A single slope has no upper face, so its three boxes must be able to stand empty.
  for (Control upper : {kUpperHeightBox, kUpperRiseBox, kUpperSlopeBox})
    box(upper).allowEmpty = true;
  // The wide range from 0 to 180 degrees holds for roofs as they are loaded. It is narrowed by
  // updateSlopeRanges once a shape is chosen from the list.
  mSlope.setRange(0.0, std::numbers::pi);
  mUpperSlope.setRange(0.0, std::numbers::pi);
}

QorEditBoxDist& QorUiDlgRoofModify::box(Control id)
{
  // Boxes are handed out by control id so that loops and the prompt can treat all seven alike. An
  // id without a case of its own gets the overhang box.
  switch (id) {
  case kPlateHeightBox:
    return mPlateHeight;
  case kRiseBox:
    return mRise;
  case kSlopeBox:
    return mSlope;
  case kUpperHeightBox:
    return mUpperHeight;
  case kUpperRiseBox:
    return mUpperRise;
  case kUpperSlopeBox:
    return mUpperSlope;
  default:
    return mOverhang;
  }
}

void QorUiDlgRoofModify::loadOrSavePosition(bool load, int reason)
{
  QorUiDlgElementModify::loadOrSavePosition(load, reason);
  KyDbDatabase* db = getDatabase();
  if (!db)
    return;
  std::string section;
  defaultSectionName(section);
  const QorRegDefsUi registry(db, qorEdifexApp(), section);
  if (load) {
    // The remembered upper values serve roofs that have no upper face yet. The height is stored in
    // units, with 100 or 2000 as its default by unit system. The slope is stored in degrees and
    // kept in radians: 22.5 becomes about 0.3927.
    mRememberedUpperHeight =
        registry.getUnitDouble("Upper Height", registry.isImperial() ? 100.0 : 2000.0);
    mRememberedUpperSlope = registry.getDouble("Upper Slope", 22.5) * std::numbers::pi / 180.0;
    fillShapeList();
  } else if (reason != 1 && reason != 2 && mShape == kDoubleSlope) {
    if (roofModifyHas(mUpperHeight))
      registry.setUnitDouble("Upper Height", mUpperHeight.value());
    if (roofModifyHas(mUpperSlope))
      registry.setDouble("Upper Slope", mUpperSlope.value() * 180.0 / std::numbers::pi);
  }
}

void QorUiDlgRoofModify::DoDataExchange(CDataExchange* dx)
{
  QorUiDlgElementModify::DoDataExchange(dx);
  for (Control id : {kOverhangBox, kPlateHeightBox, kRiseBox, kSlopeBox, kUpperHeightBox,
                     kUpperRiseBox, kUpperSlopeBox})
    qorDdxEditBox(dx, id, box(id));
}

// Loading --------------------------------------------------------------------

int QorUiDlgRoofModify::getShape(const QorDbRoof& roof)
{
  // A roof that is neither wholly single nor wholly double sloped counts as mixed, the same state
  // that several roofs of different shapes give.
  if (qorRoofIsSingleSlope(&roof))
    return kSingleSlope;
  return qorRoofIsDoubleSlope(&roof) ? kDoubleSlope : kMixed;
}

int QorUiDlgRoofModify::showValueIfChanged(QorEditBoxDist& box, double value, double tol)
{
  // The result tells callers whether the box was written: 3 when it already shows the value within
  // tol, 0 when it was set. A box that varies is written even if the value behind it happens to
  // match.
  if (!box.varies && std::fabs(box.value() - value) <= tol)
    return 3;
  box.setValue(value, true);
  return 0;
}

int QorUiDlgRoofModify::showOverhang(double value)
{
  // A negative overhang is refused with 29 and leaves box and switch alone. Otherwise the switch
  // follows the value: below the tolerance it goes off. The answer is 0 even if the box already
  // showed the value.
  if (value < 0.0)
    return 29;
  showValueIfChanged(mOverhang, value, roofModifyTol());
  mOverhangOn = value >= roofModifyTol();
  return 0;
}

void QorUiDlgRoofModify::loadFromObject(KyDbObject* object)
{
  const QorDbRoof* roof = object ? QorDbRoof::cast(object) : nullptr;
  if (!roof)
    return;
  if (getLoadCount() == 0)
    mLoaded = 0;
  // mLoaded counts the roofs that got this far. The first one clears the state of the boxes and
  // sets the shape; the later ones are compared with it.
  const bool first = mLoaded++ == 0;
  const double tol = roofModifyTol();
  if (first) {
    for (Control id : {kOverhangBox, kPlateHeightBox, kRiseBox, kSlopeBox, kUpperHeightBox,
                       kUpperRiseBox, kUpperSlopeBox}) {
      box(id).varies = false;
      box(id).valueChanged = false;
    }
    mUpperSlopeMissing = mUpperHeightMissing = false;
    mShape = getShape(*roof);
  } else if (getShape(*roof) != mShape) {
    // Mixed is final for the load: after a single and a double slope, a third roof of either kind
    // still differs from kMixed and leaves it so.
    mShape = kMixed;
  }
  // A value this roof doesn't share, or another roof gave differently, varies.
  const auto load = [first](QorEditBoxDist& box, bool found, double value) {
    if (found)
      loadValue(box, value, first);
    else
      box.varies = true;
  };
  double value = 0.0;
  const bool overhang = qorRoofCommonOverhang(roof, value, tol);
  if (overhang && value < 0.0)
    return;
  load(mOverhang, overhang, value);
  // A varying overhang counts as on. Were the switch off, applyEdge would set the overhang of
  // every edge to 0 and the roofs would lose their differing values.
  mOverhangOn = !overhang || mOverhang.varies || value >= tol;
  value = 0.0;
  const bool plate = qorRoofCommonHeight(roof, value, 0, tol);
  load(mPlateHeight, plate, value);
  const bool slope = qorRoofCommonSlope(roof, value, 0, tol);
  load(mSlope, slope, value);
  // The rise isn't read from the roof but worked out from the slope, and shares its `found` flag,
  // so both boxes of the pair vary together.
  load(mRise, slope, QorDbRoof::riseFromSlope(value, roof->database()));
  const bool upperSlope = qorRoofCommonSlope(roof, value, 1, tol);
  load(mUpperSlope, upperSlope, value);
  load(mUpperRise, upperSlope, QorDbRoof::riseFromSlope(value, roof->database()));
  // Once one roof has no common upper value the flag stays set through the rest of the load.
  // fillUpperDefaults uses it to tell where a remembered value has to step in.
  mUpperSlopeMissing = mUpperSlopeMissing || mUpperSlope.varies;
  value = 0.0;
  const bool upperHeight = qorRoofCommonHeight(roof, value, 1, tol);
  load(mUpperHeight, upperHeight, value);
  mUpperHeightMissing = mUpperHeightMissing || mUpperHeight.varies;
}

// The controls ---------------------------------------------------------------

void QorUiDlgRoofModify::fillShapeList()
{
  if (!GetSafeHwnd())
    return;
  // The row order must match the shape values: setShape selects the row numbered like the shape,
  // and onShapeChosen takes the row number as the shape. The varies row comes last and is there
  // just for mixed roofs, so the other two keep their places without it.
  itemMessage(kShapeCombo, CB_RESETCONTENT);
  addComboText(kShapeCombo, qorEdifexText(kRoofModifySingleName));
  addComboText(kShapeCombo, qorEdifexText(kRoofModifyDoubleName));
  if (mShape == kMixed)
    addComboText(kShapeCombo, qorVariesText);
}

void QorUiDlgRoofModify::initControls()
{
  QorUiDlgElementModify::initControls();
  fillShapeList();
  // Both items show the standard run that slopeFromRise works with, cut to a whole number.
  const std::string run = std::to_string(int(QorDbRoof::standardRun(getDatabase())));
  for (int id : {3092, 3093})
    if (CWnd* item = GetSafeHwnd() ? GetDlgItem(id) : nullptr)
      item->SetWindowText(run.c_str());
}

void QorUiDlgRoofModify::enableControls()
{
  QorUiDlgElementModify::enableControls();
  // Passing the present shape always succeeds, kMixed included, and puts the list's selection back
  // in step. Most edits end in this method, since updateShapeControls also writes the boxes out to
  // the window.
  setShape(mShape);
  if (GetSafeHwnd())
    itemMessage(kOverhangCheck, BM_SETCHECK, mOverhangOn ? BST_CHECKED : BST_UNCHECKED);
  updateShapeControls();
}

int QorUiDlgRoofModify::setShape(int index)
{
  // Mixed can be kept but not chosen anew. On a roof shown as single slope, setShape(kMixed)
  // returns 3 and changes nothing, which is what match gets when it picks a roof of mixed shape.
  if (index < 0 || index > kMixed || (index == kMixed && mShape != kMixed))
    return 3;
  mShape = index;
  if (GetSafeHwnd())
    itemMessage(kShapeCombo, CB_SETCURSEL, WPARAM(index));
  return 0;
}

int QorUiDlgRoofModify::listShapes(std::vector<std::string>& names) const
{
  // The names stand in the order of the list control, so the returned shape is also the index of
  // the current name. This works without a window, as the prompt needs.
  names.push_back(qorEdifexText(kRoofModifySingleName));
  names.push_back(qorEdifexText(kRoofModifyDoubleName));
  if (mShape == kMixed)
    names.push_back(qorVariesText);
  return mShape;
}

void QorUiDlgRoofModify::setOverhangOn(bool on)
{
  mOverhangOn = on;
  if (GetSafeHwnd())
    itemMessage(kOverhangCheck, BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED);
}

void QorUiDlgRoofModify::updateShapeControls()
{
  // With mixed shapes the upper boxes stay as loaded, because some of the edges may have an upper
  // face and others none.
  if (mShape != kMixed)
    for (Control id : {kUpperHeightBox, kUpperRiseBox, kUpperSlopeBox}) {
      box(id).empty = mShape == kSingleSlope;
      enableItem(id, mShape == kDoubleSlope);
    }
  // The empty flags are set before UpdateData, which carries the state of the boxes into the
  // controls. Without a window the flags alone are kept, and roofModifyHas reads them on apply.
  mOverhang.empty = !mOverhangOn;
  enableItem(kOverhangBox, mOverhangOn);
  if (!GetSafeHwnd())
    return;
  UpdateData(FALSE);
  // Empty also where the roofs' upper values vary: a single slope has none.
  if (mShape == kSingleSlope)
    for (int id : {kUpperHeightBox, kUpperRiseBox, kUpperSlopeBox})
      ::SetDlgItemText(m_hWnd, id, "");
}

void QorUiDlgRoofModify::fillUpperDefaults()
{
  if (mShape != kDoubleSlope)
    return;
  // Each missing value is filled once. Clearing the flag keeps a later switch from double to
  // single and back from overwriting what the user typed in between. Slope and rise are filled
  // together so that the pair agrees.
  if (mUpperSlopeMissing) {
    mUpperSlope.setValue(mRememberedUpperSlope, true);
    mUpperRise.setValue(QorDbRoof::riseFromSlope(mRememberedUpperSlope, getDatabase()), true);
    mUpperSlopeMissing = false;
  }
  if (mUpperHeightMissing) {
    mUpperHeight.setValue(mRememberedUpperHeight, true);
    mUpperHeightMissing = false;
  }
}

void QorUiDlgRoofModify::updateSlopeRanges()
{
  // kRoofModifySteepest is 90 degrees times 0.98888888888888888, which is 89 degrees. The upper
  // slope gets that bound under any shape; the lower slope may go up to 180 degrees when there are
  // two faces.
  mSlope.setRange(0.0, mShape == kDoubleSlope ? std::numbers::pi : kRoofModifySteepest);
  mUpperSlope.setRange(0.0, kRoofModifySteepest);
}

void QorUiDlgRoofModify::onShapeChosen()
{
  const LRESULT index = itemMessage(kShapeCombo, CB_GETCURSEL);
  // The list answers with a negative number when no row is selected; the shape then stays.
  if (index < 0)
    return;
  mShape = int(index);
  setModified(true);
  // The defaults go in before updateShapeControls, which shows the boxes; in the other order the
  // window would still display the old upper values.
  fillUpperDefaults();
  updateShapeControls();
  updateSlopeRanges();
}

bool QorUiDlgRoofModify::riseFromSlope(int face)
{
  QorEditBoxDist& slope = face == 0 ? static_cast<QorEditBoxDist&>(mSlope) : mUpperSlope;
  // A slope that varies or is empty gives no single rise, so the rise box is left alone and the
  // answer is false.
  if (!roofModifyHas(slope))
    return false;
  showValueIfChanged(face == 0 ? mRise : mUpperRise,
                     QorDbRoof::riseFromSlope(slope.value(), getDatabase()), roofModifyTol());
  return true;
}

bool QorUiDlgRoofModify::slopeFromRise(int face)
{
  QorEditBoxDist& rise = face == 0 ? mRise : mUpperRise;
  if (!roofModifyHas(rise))
    return false;
  // The slope box is rewritten only when the result differs by more than the tolerance. A rise
  // that was itself derived from the shown slope therefore doesn't nudge that slope by rounding.
  showValueIfChanged(face == 0 ? static_cast<QorEditBoxDist&>(mSlope) : mUpperSlope,
                     QorDbRoof::slopeFromRise(rise.value(), QorDbRoof::standardRun(getDatabase())),
                     roofModifyTol());
  return true;
}

void QorUiDlgRoofModify::onCommitted(UINT message)
{
  // Leaving a box without changing it ends here, so its partner isn't recalculated.
  const bool changed = committedChange(true);
  if (!changed)
    return;
  // A rise sets the slope of its face and a slope sets the rise. The plate and upper heights have
  // no partner and fall to the default, but still get the refresh at the end.
  switch (message) {
  case kRiseCommitted:
    slopeFromRise(0);
    break;
  case kSlopeCommitted:
    riseFromSlope(0);
    break;
  case kUpperRiseCommitted:
    slopeFromRise(1);
    break;
  case kUpperSlopeCommitted:
    riseFromSlope(1);
    break;
  default:
    break;
  }
  enableControls();
}

LRESULT QorUiDlgRoofModify::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
  // The test takes the committed messages as one unbroken range from kRiseCommitted to
  // kUpperHeightCommitted. A new one has to get a number between these two or it would go to the
  // base class.
  if (message < kRiseCommitted || message > kUpperHeightCommitted)
    return QorUiDlgElementModify::WindowProc(message, wParam, lParam);
  onCommitted(message);
  return 1;
}

BOOL QorUiDlgRoofModify::OnCommand(WPARAM wParam, LPARAM lParam)
{
  const int id = LOWORD(wParam);
  const WORD code = HIWORD(wParam);
  // One pick in the list can send both notices. Running onShapeChosen twice does no harm: the
  // first run has cleared the missing flags, so the second fills nothing in.
  if (id == kShapeCombo && (code == CBN_SELENDOK || code == CBN_SELCHANGE)) {
    onShapeChosen();
    return TRUE;
  }
  if (id == kOverhangCheck && code == BN_CLICKED) {
    mOverhangOn = itemMessage(kOverhangCheck, BM_GETCHECK) == BST_CHECKED;
    setModified(true);
    enableControls();
    return TRUE;
  }
  if (code == EN_CHANGE) {
    // Of each pair, the box changed last is noted, because applyToObject has to know whether a
    // rise is still waiting to be turned into a slope. The notice then goes on to the base class.
    if (id == kRiseBox || id == kSlopeBox)
      mRiseTypedLast = id == kRiseBox;
    if (id == kUpperRiseBox || id == kUpperSlopeBox)
      mUpperRiseTypedLast = id == kUpperRiseBox;
  }
  return QorUiDlgElementModify::OnCommand(wParam, lParam);
}

// Applying -------------------------------------------------------------------

bool QorUiDlgRoofModify::applyEdge(QorRoofEdge& edge) const
{
  bool taken = true;
  const auto take = [&taken](Kymo::ErrorStatus es) { taken = taken && es == Kymo::eOk; };
  // Gable edges keep their faces as they are and take just the overhang below.
  if (!edge.isGable()) {
    // A box that varies or is empty leaves the edge its own value. With a varying plate height and
    // a slope of 30 degrees in the box, an edge whose plate is at 8 keeps 8 and takes the 30
    // degrees.
    const double plate = roofModifyHas(mPlateHeight) ? mPlateHeight.value() : edge.faceHeight(0);
    const double slope = roofModifyHas(mSlope) ? mSlope.value() : edge.faceSlope(0);
    switch (mShape) {
    case kSingleSlope:
      edge.setFaceCount(1);
      take(edge.setSlopes(plate, slope, 0.0, 0.0, false, roofModifyTol()));
      break;
    case kDoubleSlope: {
      // Noted before the edge changes, since it decides where missing upper values come from:
      // first the box, then the edge's own second face, and last the remembered value. A one-faced
      // edge with a varying upper height and 2000 remembered gets 2000. This also covers a shape
      // chosen at the prompt, which doesn't run fillUpperDefaults.
      const bool had = edge.faceCount() == 2;
      const double upperHeight = roofModifyHas(mUpperHeight) ? mUpperHeight.value()
                                 : had                       ? edge.faceHeight(1)
                                                             : mRememberedUpperHeight;
      const double upperSlope = roofModifyHas(mUpperSlope) ? mUpperSlope.value()
                                : had                      ? edge.faceSlope(1)
                                                           : mRememberedUpperSlope;
      // If the four values don't go together, the edge still becomes double sloped with as many of
      // them as fit. A value left out makes the result false, which leads to the partly refused
      // message.
      if (edge.setSlopes(plate, slope, upperHeight, upperSlope, true, roofModifyTol()) != Kymo::eOk)
        taken = roofModifyFitUpperFace(edge, plate, slope, upperHeight, upperSlope);
      break;
    }
    default:
      // With mixed shapes no edge gains or loses a face: the second face is set where there is
      // one, and the upper boxes are ignored elsewhere.
      take(edge.setFace(0, plate, slope));
      if (edge.faceCount() > 1)
        take(edge.setFace(1,
                          roofModifyHas(mUpperHeight) ? mUpperHeight.value() : edge.faceHeight(1),
                          roofModifyHas(mUpperSlope) ? mUpperSlope.value() : edge.faceSlope(1)));
      break;
    }
  }
  // Switched off, every edge loses its overhang, also where it varied.
  if (!mOverhangOn)
    take(edge.setOverhang(0.0));
  else if (!mOverhang.varies)
    take(edge.setOverhang(mOverhang.value()));
  return taken;
}

void QorUiDlgRoofModify::applyToObject(KyDbObject* object)
{
  QorDbRoof* roof = object ? QorDbRoof::cast(object) : nullptr;
  if (!roof)
    return;
  // A rise typed but never committed still takes effect.
  for (const auto& [typed, id, face] :
       {std::tuple{mRiseTypedLast, kRiseBox, 0}, {mUpperRiseTypedLast, kUpperRiseBox, 1}}) {
    // applyEdge reads the slope boxes and never the rises, so a rise typed last must be turned
    // into its slope before the edges are written.
    if (!typed)
      continue;
    // The text is taken from the control into the box first, as slopeFromRise works from the value
    // in the box. Without a window that value is used as it stands.
    if (CWnd* item = GetSafeHwnd() ? GetDlgItem(id) : nullptr)
      box(id).validateText(item, false);
    slopeFromRise(face);
  }
  QorRoofEdges edges;
  if (!roof->getEdges(edges))
    return;
  bool taken = true;
  for (int i = 0; i < edges.count(); ++i)
    taken = applyEdge(*edges.at(i)) && taken;
  // One message at most per roof. If the roof refuses the whole set, that is what is said; the
  // partly refused text is for a set that went in with some values left out.
  if (roof->setEdges(edges) != Kymo::eOk)
    kyutPrintf("%s", qorElementModifyText(kRoofModifyRefused, {roof->handle().text()}).c_str());
  else if (!taken)
    kyutPrintf("%s",
               qorElementModifyText(kRoofModifyPartlyRefused, {roof->handle().text()}).c_str());
}

// The prompt -----------------------------------------------------------------

namespace {

// The add calls in the constructor don't name these numbers, so the two orders have to agree:
// Shape is added first and is 1, Match last and is 10. A keyword added in one place needs the same
// position in the other.
enum RoofModifyKeyword : int {
  kRoofModifyShapeKey = 1,
  kRoofModifyOverhangValueKey,
  kRoofModifyOverhangKey,
  kRoofModifyPHeightKey,
  kRoofModifyPRiseKey,
  kRoofModifyPSlopeKey,
  kRoofModifyUHeightKey,
  kRoofModifyURiseKey,
  kRoofModifyUSlopeKey,
  kRoofModifyMatchKey,
};

} // namespace

QorUiPromptRoofModify::QorUiPromptRoofModify(const KyDbObjectIdArray& ids, bool showDialog)
    : QorUiPromptElementModify(new QorUiDlgRoofModify(ids), showDialog)
{
  // The prompt works on the dialog object passed to the base above. Its boxes hold values with or
  // without a window, so keywords and controls change the same state.
  mKeywords.add(5481, "Shape", 4891, 1, 1);
  mKeywords.add(5470, "overhangValue", 4880, 1, 1);
  mKeywords.add(5469, "Overhang", 4879, 1, 1);
  mKeywords.add(5472, "PHeight", 4882, 1, 1);
  mKeywords.add(5475, "PRise", 4885, 1, 1);
  mKeywords.add(5478, "PSlope", 4888, 1, 1);
  mKeywords.add(5483, "UHeight", 4893, 1, 1);
  mKeywords.add(5486, "URise", 4896, 1, 1);
  mKeywords.add(5489, "USlope", 4899, 1, 1);
  mKeywords.add(5468, "Match", 4878, 1, 1);
}

std::string QorUiPromptRoofModify::promptText(const std::string& choices) const
{
  return qorElementModifyText(kRoofModifyPrompt, {choices});
}

void QorUiPromptRoofModify::runKeyword(int index)
{
  using Dlg = QorUiDlgRoofModify;
  // The second argument of promptValue names the face whose slope and rise belong together, 0
  // lower and 1 upper. For the overhang and the two heights it has no effect.
  switch (index) {
  case kRoofModifyShapeKey:
    return promptShape();
  case kRoofModifyOverhangValueKey:
    return promptValue(Dlg::kOverhangBox, 0);
  case kRoofModifyOverhangKey:
    return promptOverhang();
  case kRoofModifyPHeightKey:
    return promptValue(Dlg::kPlateHeightBox, 0);
  case kRoofModifyPRiseKey:
    return promptValue(Dlg::kRiseBox, 0);
  case kRoofModifyPSlopeKey:
    return promptValue(Dlg::kSlopeBox, 0);
  case kRoofModifyUHeightKey:
    return promptValue(Dlg::kUpperHeightBox, 1);
  case kRoofModifyURiseKey:
    return promptValue(Dlg::kUpperRiseBox, 1);
  case kRoofModifyUSlopeKey:
    return promptValue(Dlg::kUpperSlopeBox, 1);
  case kRoofModifyMatchKey:
    return match();
  default:
    return;
  }
}

void QorUiPromptRoofModify::promptValue(QorUiDlgRoofModify::Control id, int face)
{
  QorUiDlgRoofModify* shown = roofDialog();
  if (!shown)
    return;
  QorEditBoxDist& box = shown->box(id);
  // Value and varying state are noted before the question, because the box itself is changed by
  // the answer.
  const double before = box.value();
  const bool varied = box.varies;
  const bool slope =
      id == QorUiDlgRoofModify::kSlopeBox || id == QorUiDlgRoofModify::kUpperSlopeBox;
  // Slopes are in radians and get a much finer margin than lengths. With 0.5 shown, an answer of
  // 0.500000001 differs by 1e-9, which is within 1e-8 and counts as unchanged.
  const double margin = slope ? kRoofModifySameSlope : KyGeContext::gTol.equalPoint();
  shown->promptBox(box, true, false, margin);
  // Within the margin the base put the box back: nothing else follows.
  if (!roofDialog() || (!varied && std::fabs(box.value() - before) <= margin))
    return;
  if (slope)
    shown->riseFromSlope(face);
  else if (id == QorUiDlgRoofModify::kRiseBox || id == QorUiDlgRoofModify::kUpperRiseBox)
    shown->slopeFromRise(face);
  shown->enableControls();
}

void QorUiPromptRoofModify::promptOverhang()
{
  QorUiDlgRoofModify* shown = roofDialog();
  if (!shown)
    return;
  int answer = shown->isOverhangOn() ? 1 : 0;
  const int was = answer;
  // A cancelled question, the same answer as before, or a dialog that has gone in the meantime
  // leaves the switch as it was.
  if (qorAskYesNo(qorEdifexText(kRoofModifyOverhangAsk).c_str(), answer, was) != kQorPromptValue ||
      answer == was || !roofDialog())
    return;
  shown->setOverhangOn(answer == 1);
  shown->enableControls();
  shown->updateViewer(true);
}

void QorUiPromptRoofModify::promptShape()
{
  QorUiDlgRoofModify* shown = roofDialog();
  if (!shown)
    return;
  std::vector<std::string> names;
  const int current = shown->listShapes(names);
  const int chosen = qorRoofAskShape(names, current);
  // setShape is the last of the tests, so it isn't called on a dialog that has gone; a shape it
  // refuses ends the keyword without a refresh.
  if (chosen < 0 || !roofDialog() || shown->setShape(chosen) != 0)
    return;
  // Answering with the current shape doesn't mark the dialog as modified.
  if (chosen != current)
    shown->setModified(true);
  shown->enableControls();
  shown->updateViewer(true);
}

void QorUiPromptRoofModify::match()
{
  QorUiPrEntity pick(qorEdifexText(kRoofModifyMatchPick).c_str(), nullptr);
  pick.addClass(QorDbRoof::desc(), 0);
  if (pick.acquire() != kQorPromptValue || !roofDialog())
    return;
  QorUiPromptRoofMatch parts;
  if (parts.run() != kQorPromptValue)
    return;
  // Dialog and roof are fetched after both questions, so the roof isn't held open while the user
  // answers, and neither is taken for granted afterwards.
  QorUiDlgRoofModify* shown = roofDialog();
  KyDbOpenGuard<QorDbRoof> roof(pick.objectId(), KyDbOpenMode::eForRead);
  if (!shown || !roof)
    return;
  using Flag = QorUiPromptRoofMatch::Flag;
  using Dlg = QorUiDlgRoofModify;
  const double tol = KyGeContext::gTol.equalPoint();
  bool wrote = false;
  // The call stands left of || here and below, so that it runs even when an earlier part was
  // already written. A part that returns 3 leaves `wrote` as it was.
  if (parts.flag(Flag::kShape))
    wrote = shown->setShape(Dlg::getShape(*roof)) == 0 || wrote;
  double value = 0.0;
  // A part is copied where all the picked roof's edges share it; with differing overhangs the box
  // keeps what it shows.
  if (parts.flag(Flag::kOverhang) && qorRoofCommonOverhang(roof.get(), value, tol))
    wrote = shown->showOverhang(value) == 0 || wrote;
  for (int face : {0, 1}) {
    const bool upper = face == 1;
    value = 0.0;
    if (parts.flag(upper ? Flag::kUpperHeight : Flag::kPlateHeight) &&
        qorRoofCommonHeight(roof.get(), value, face, tol))
      wrote =
          Dlg::showValueIfChanged(shown->box(upper ? Dlg::kUpperHeightBox : Dlg::kPlateHeightBox),
                                  value, tol) == 0 ||
          wrote;
    // Slope and rise both rest on the face's common slope. Without one, the rest of this pass is
    // skipped and the loop goes on to the upper face.
    if (!qorRoofCommonSlope(roof.get(), value, face, tol))
      continue;
    if (parts.flag(upper ? Flag::kUpperSlope : Flag::kPlateSlope))
      wrote = Dlg::showValueIfChanged(shown->box(upper ? Dlg::kUpperSlopeBox : Dlg::kSlopeBox),
                                      value, tol) == 0 ||
              wrote;
    if (parts.flag(upper ? Flag::kUpperRise : Flag::kPlateRise))
      wrote =
          Dlg::showValueIfChanged(shown->box(upper ? Dlg::kUpperRiseBox : Dlg::kRiseBox),
                                  QorDbRoof::riseFromSlope(value, roof->database()), tol) == 0 ||
          wrote;
  }
  // If the picked roof gave nothing new, for instance the plate height already shown, the dialog
  // isn't marked as modified and the viewer isn't redrawn.
  if (!wrote)
    return;
  shown->enableControls();
  shown->setModified(true);
  shown->updateViewer(true);
}

void qorRoofModifyCommand()
{
  qorRunOpeningModify<QorUiPromptRoofModify>(QorDbRoof::desc(), kRoofModifySelect, true);
}
