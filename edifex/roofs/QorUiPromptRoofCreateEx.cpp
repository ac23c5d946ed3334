// QorUiPromptRoofCreateEx.cpp - the corner loop, the edges and the roof
// they make, the keywords, the preview and the remembered values.
#include "QorUiPromptRoofCreateEx.h"

#include <cmath>
#include <cstdio>
#include <new>
#include <numbers>
#include <strings.h>

#include "EdifexApp.h"
#include "KyGeContext.h"
#include "KyGeLineSeg2d.h"
#include "QorCoreServices.h"
#include "QorDbDispRepConfig.h"
#include "QorDispRepMgr.h"
#include "QorEdUtils.h"
#include "QorEdVars.h"
#include "QorGeTolerance.h"
#include "QorPromptMessage.h"
#include "QorRegDefs.h"
#include "QorRoofCreateSettings.h"
#include "QorShortcuts.h"
#include "QorSpaces.h"
#include "QorStreamKymo.h"
#include "QorUiPrBase.h"
#include "QorUiPrEntity.h"
#include "QorUiPromptRoofMatch.h"

namespace {

// Collects corners through a jig and turns them into a roof. doPrompt moves between
// acquireFirstPoint and acquireNextPoint; sampler leaves the cursor in mCursorPoint, and a click
// sends it through addPointGuarded and appendEdge into the open outline mOutline.
// updateRoofFromOutline closes a copy of that outline and sets it on the preview roof, and
// createRoof copies the preview into the drawing, so the update has to succeed first. Keyword
// handlers write palette values with setValue, and applySettingsToEdge reads them back for the
// edges. mRoofShown tells drawPreview and createRoof whether the preview holds the closed outline.
enum RoofPromptText : unsigned {
  kCornerPrompt = 6067,
  kNoSuchShape = 6084,
  kListShapesWord = 6286,
  kShapeListHeading = 6287,
  kGableQuestion = 6291,
  kBuildFailed = 6293,
  kOverhangIsOff = 6294,
  kGableHasNoPlateRise = 6296,
  kGableHasNoPlateHeight = 6295,
  kGableHasNoPlateSlope = 6297,
  kRoofMatchPick = 6301,
  kShapePrompt = 6303,
  kSingleHasNoUpperHeight = 6304,
  kSingleHasNoUpperRise = 6305,
  kSingleHasNoUpperSlope = 6306,
  kOverhangQuestion = 6307,
  kEdgeRefusesValues = 6312,
  kShapeWord = 5924,
  kOverhangValuePrompt = 4029,
  kPlateHeightPrompt = 4030,
  kPlateRisePrompt = 4031,
  kPlateSlopePrompt = 4032,
  kUpperHeightPrompt = 4033,
  kUpperRisePrompt = 4034,
  kUpperSlopePrompt = 4035,
};

struct RoofPromptKeywordRow {
  const char* global;
  unsigned localId;
  unsigned displayId;
};
// Row order is the contract: the constructor adds the rows in this order and dispatchKeyword
// switches on the index found, so each row must stand where the Keyword enum has its name. The
// assertion below checks the count only; two swapped rows would still compile and run each other's
// handler.
constexpr RoofPromptKeywordRow kRoofPromptKeywords[] = {
    {"Shape", 5453, 4863},         {"Gable", 5446, 4856},   {"Overhang", 5448, 4858},
    {"overhangValue", 5449, 4859}, {"PHeight", 5450, 4860}, {"PRise", 5451, 4861},
    {"PSlope", 5452, 4862},        {"UHeight", 5454, 4864}, {"URise", 5456, 4866},
    {"USlope", 5457, 4867},        {"Match", 5447, 4857},   {"Undo", 5455, 4865},
};
static_assert(std::size(kRoofPromptKeywords) == QorUiPromptRoofCreateEx::kKeywordCount);

// Indexed by Slot, so the ids must follow that enum's order. These are the palette's creation
// properties; the settings object has its own shape id, kQorRoofShape, which setValue keeps in
// step.
constexpr DISPID kRoofSlotIds[QorUiPromptRoofCreateEx::kSlotCount] = {
    kQorRoofCreateShape,     kQorRoofCreateOverhang,   kQorRoofCreatePlateHeight,
    kQorRoofCreatePlateRise, kQorRoofCreatePlateSlope, kQorRoofCreateUpperHeight,
    kQorRoofCreateUpperRise, kQorRoofCreateUpperSlope,
};

/// The resource text formatted with the texts given.
template <class... Args> std::string roofText(unsigned id, const Args&... arguments)
{
  // The buffer takes the format, each argument once and 64 spare bytes. snprintf returns the
  // length without the terminator, so the resize cuts the unused tail; a negative result, an
  // encoding error, gives an empty string.
  const std::string format = qorEdifexText(id);
  std::string out(format.size() + (std::string(arguments).size() + ... + 64), '\0');
  const int written = std::snprintf(out.data(), out.size(), format.c_str(), arguments.c_str()...);
  out.resize(written > 0 ? std::size_t(written) : 0);
  return out;
}

std::string roofUpper(std::string text)
{
  // The cast matters: toupper is undefined for a negative char, which is what bytes of non-ASCII
  // UTF-8 text are where char is signed.
  for (char& c : text)
    c = char(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

/// Beyond this many edges the roof made again at every corner, or the open
/// outline drawn at every sample, costs more than it shows: the rubber band
/// alone is drawn until the outline closes.
constexpr int kPreviewedEdges = 1000;

// Read anew on each call, while mTolerance keeps the value from when the prompt was constructed.
double roofEqualPoint()
{
  return KyGeContext::gTol.equalPoint();
}

} // namespace

// The preview entity is bound to this object's address and calls back into it to draw, so the
// prompt must stay where it was constructed for as long as the entity is in use.
QorUiPromptRoofCreateEx::QorUiPromptRoofCreateEx()
    : mKeywords(qorEdifexAppName().c_str()), mTolerance(KyGeContext::gTol.equalPoint()),
      mElevation(qorCurrentElevation()),
      mPreviewEntity(Binder(qortl::mem_fun1_t_void<QorUiPromptRoofCreateEx, QorStreamKymo*>(
                                &QorUiPromptRoofCreateEx::drawPreviewThunk),
                            this))
{
  for (const RoofPromptKeywordRow& row : kRoofPromptKeywords)
    mKeywords.add(row.localId, row.global, row.displayId, 1, 1);
  setSpecialCursorType(kCrosshair);
  // A starting state only: sampler sets the cursor and the input controls again for every sample.
  setUserInputControls(kNullResponseAccepted | kAccept3dCoordinates | kAnyBlankTerminatesInput);
}

// The palette values ------------------------------------------------------

IDynamicProperty2* QorUiPromptRoofCreateEx::property(Slot slot) const
{
  // Looked up on first use and then held. A failed lookup leaves the slot empty, so the next call
  // tries again. The pointer returned is owned by mProperties; callers must not release it.
  CComPtr<IDynamicProperty2>& held = mProperties[slot];
  if (!held)
    held = qorRoofCreationProperty(kRoofSlotIds[slot]);
  return held;
}

double QorUiPromptRoofCreateEx::value(Slot slot) const
{
  // Everything is read as a double because the shape is stored as an integer and the other slots
  // as doubles. A missing property, a failed read and a failed conversion all give 0, which a
  // caller can't tell from a stored 0.
  IDynamicProperty2* held = property(slot);
  CComVariant read, number;
  if (!held || FAILED(held->GetCurrentValueData(settingsUnknown(), &read)) ||
      FAILED(VariantChangeType(&number, &read, 0, VT_R8)))
    return 0.0;
  return number.dblVal;
}

bool QorUiPromptRoofCreateEx::setValue(Slot slot, double value)
{
  IDynamicProperty2* held = property(slot);
  // The shape has to be written as a 32-bit integer; shape() casts it back from the double that
  // value() returns.
  const CComVariant written =
      slot == kShapeSlot ? CComVariant(std::int32_t(value)) : CComVariant(value);
  if (!held || FAILED(held->SetCurrentValueData(settingsUnknown(), written)))
    return false;
  // The settings object's own shape, for the edges made next, says the same.
  if (slot == kShapeSlot)
    quietly([&] { settings()->putProperty(kQorRoofShape, written); });
  return true;
}

// Carries a shape set on the settings object over to the palette slot. setValue then puts the same
// kQorRoofShape property again, which is why that put is wrapped in quietly.
void QorUiPromptRoofCreateEx::onPropertyChanged(DISPID id)
{
  QorUiPromptCreateEx::onPropertyChanged(id);
  if (id == kQorRoofShape)
    setValue(kShapeSlot, settings()->realProperty(kQorRoofShape));
}

// The corner loop ---------------------------------------------------------

int QorUiPromptRoofCreateEx::doPrompt()
{
  // The overhang switch starts on for each run, and the palette property is told the same, so a
  // switch-off from an earlier run does not carry over.
  mOverhangOff = false;
  if (IDynamicProperty2* overhang = property(kOverhangSlot))
    if (CComPtr<IQorRoofOverhangState> state = kyComQuery<IQorRoofOverhangState>(overhang))
      state->SetOverhangOff(settingsUnknown(), 0);
  // The acquire methods share their answers: 0 ends the command, 1 is a first corner taken, 2 asks
  // for another corner, and 3 means the first corner was undone, which brings the loop back here
  // to start over.
  for (;;) {
    const int first = acquireFirstPoint();
    if (first == 3)
      continue;
    if (first != 1)
      return 0;
    addPointGuarded();
    int next = 2;
    while (next == 2)
      next = acquireNextPoint();
    if (next != 3)
      return 0;
  }
}

int QorUiPromptRoofCreateEx::acquireFirstPoint()
{
  // Mode 0 makes sampler ask for a free point, without a rubber band from an earlier corner.
  mPickMode = 0;
  preparePrompt();
  for (;;) {
    const DragStatus status = drag();
    if (status == kNormal)
      return 1;
    // Before there is a corner, Enter has nothing to build and ends the command just as cancel
    // does.
    if (status == kCancel || status == kNull) {
      freeOutline();
      return 0;
    }
    if (status == kModeless)
      continue;
    // A positive status is a keyword. Answer 2 means it was handled and the corner is still
    // wanted, so only other answers leave the loop.
    if (status > 0)
      if (const int answer = dispatchKeyword(status); answer != 2)
        return answer;
    preparePrompt();
  }
}

// Takes corners until the command ends or the first corner is undone. Enter updates the roof once
// more before creating it, since keywords may have changed the values after the last corner, and
// an outline above kPreviewedEdges has no roof in the preview yet.
int QorUiPromptRoofCreateEx::acquireNextPoint()
{
  mPickMode = 1;
  for (;;) {
    preparePrompt();
    const DragStatus status = drag();
    if (status == kNormal) {
      addPointGuarded();
    } else if (status == kCancel) {
      freeOutline();
      return 0;
    } else if (status == kNull) {
      // Fewer corners than three make no roof and need no word.
      if (mOutline && mOutline->count() >= 2 &&
          (updateRoofFromOutline() != Kymo::eOk || createRoof() != Kymo::eOk))
        kyutPrintf("\n%s", qorEdifexText(kBuildFailed).c_str());
      freeOutline();
      return 0;
    } else if (status == kModeless) {
      // Control goes back to doPrompt, whose inner loop calls this method again on a 2; the
      // corners so far are kept.
      return 2;
    } else if (status > 0) {
      if (const int answer = dispatchKeyword(status); answer != 2)
        return answer;
    }
  }
}

void QorUiPromptRoofCreateEx::preparePrompt()
{
  // Undo is offered only once there is a first corner. This has to come before the bracket list
  // and the keyword string are built, since both are made from the array's current state.
  mKeywords.setEnabled(mFirstPoint ? 1 : 0, kUndo, kUndo);
  std::string list;
  mKeywords.bracketList(list);
  // Kept in a member because sampler hands the same string to the jig again at every sample.
  mKeywords.keywordString(mKeywordInput);
  setKeywordList(mKeywordInput.c_str());
  setDispPrompt(roofText(kCornerPrompt, list).c_str());
}

KyEdJig::DragStatus QorUiPromptRoofCreateEx::sampler()
{
  setKeywordList(mKeywordInput.c_str());
  // A height can be given only with the first corner: once the outline exists, 3D coordinates are
  // no longer among the accepted input.
  setUserInputControls(mOutline ? kNullResponseAccepted | kAnyBlankTerminatesInput
                                : kNullResponseAccepted | kAccept3dCoordinates |
                                      kAnyBlankTerminatesInput);
  KyGePoint3d point;
  DragStatus status;
  if (mPickMode == 0 || !mLastPoint) {
    setSpecialCursorType(kCrosshair);
    status = acquirePoint(point);
  } else {
    setSpecialCursorType(kRubberBand);
    status = acquirePoint(point, *mLastPoint);
  }
  if (status != kNormal)
    return status;
  // An unmoved cursor reports no change, which spares the jig a redraw. Otherwise the point is
  // stored, and a click later adds exactly this stored point as the corner.
  if (point.isEqualTo(mCursorPoint))
    return kNoChange;
  mCursorPoint = point;
  return kNormal;
}

int QorUiPromptRoofCreateEx::dispatchKeyword(DragStatus status)
{
  int index = -1;
  // An unknown or disabled keyword changes nothing and the corner is asked for again.
  if (!mKeywords.findEnabled(int(status), index))
    return 2;
  switch (index) {
  case kShape:
    onShape();
    break;
  case kGable:
    onGable();
    break;
  case kOverhang:
    onOverhang();
    break;
  case kOverhangValue:
    onOverhangValue();
    break;
  case kPlateHeight:
    onPlateHeight();
    break;
  case kPlateRise:
    onPlateRise();
    break;
  case kPlateSlope:
    onPlateSlope();
    break;
  case kUpperHeight:
    onUpperHeight();
    break;
  case kUpperRise:
    onUpperRise();
    break;
  case kUpperSlope:
    onUpperSlope();
    break;
  case kMatch:
    onMatch();
    break;
  case kUndo:
    // The only handler whose answer can differ from 2: it gives 3 when no edge is left to take
    // back.
    return onUndo();
  default:
    break;
  }
  return 2;
}

// Corners and edges ---------------------------------------------------------

int QorUiPromptRoofCreateEx::addPointGuarded()
{
  try {
    addPoint(mCursorPoint);
    return 0;
  } catch (const std::bad_alloc&) {
    // The corner is dropped; the outline and the drawing stay as they were.
    qorShowWarning(qorEdifexText(kBuildFailed).c_str());
    return 6;
  }
}

// A first corner only sets the points and an empty outline, because an edge needs mLastPoint. From
// then on each corner adds an edge, and mLastPoint moves only if that edge was taken, so after a
// refused corner the rubber band still starts at the last good one.
void QorUiPromptRoofCreateEx::addPoint(const KyGePoint3d& point)
{
  mElevation = point.z;
  if (!mFirstPoint)
    mFirstPoint = point;
  if (!mOutline)
    mOutline = std::make_unique<QorRoofEdges>();
  if (mLastPoint && appendEdge({point.x, point.y}) != Kymo::eOk)
    return;
  mLastPoint = point;
  // With 1000 edges the roof is still made again; with the 1001st mRoofShown is cleared instead,
  // and the roof waits for Enter.
  if (mOutline->count() <= kPreviewedEdges)
    updateRoofFromOutline();
  else
    mRoofShown = false;
}

// Works in two stages: the segment and values are tried on the scratch edge mCurrentEdge, then a
// copy goes into the outline. mCurrentEdge stays behind for updateRoofFromOutline, which uses it
// for the closing edge.
Kymo::ErrorStatus QorUiPromptRoofCreateEx::appendEdge(const KyGePoint2d& point)
{
  if (!mLastPoint || !mOutline)
    return Kymo::eOk;
  if (!mCurrentEdge)
    mCurrentEdge = std::make_unique<QorRoofEdge>();
  // Fails before the outline is touched, for instance when the segment is refused at the point
  // tolerance.
  if (const Kymo::ErrorStatus es = mCurrentEdge->setSegment({mLastPoint->x, mLastPoint->y}, point,
                                                            KyGeContext::gTol.equalPoint());
      es != Kymo::eOk)
    return es;
  // An edge that refuses the values would keep others the user never chose.
  if (const Kymo::ErrorStatus es = applySettingsToEdge(*mCurrentEdge); es != Kymo::eOk) {
    kyutPrintf("%s", qorEdifexText(kEdgeRefusesValues).c_str());
    return es;
  }
  if (!mCurrentEdge->isValid(mTolerance))
    return Kymo::eInvalidInput;
  QorRoofEdge added = *mCurrentEdge;
  applySettingsToEdge(added);
  mOutline->append(added);
  // The edge is checked in place, as part of the still open outline, and taken out again if the
  // outline is no longer valid with it. The outline is therefore either one good edge longer or
  // unchanged.
  if (!mOutline->isValid(false, KyGeContext::gTol.equalPoint())) {
    mOutline->removeLastEdge();
    return Kymo::eInvalidInput;
  }
  return Kymo::eOk;
}

// Reads the palette at the moment of the call. Edges already in the outline keep the values they
// were added with, so a keyword affects the corners that follow and the closing edge. A gable
// takes only the plate height; other shapes take both heights and slopes, with the upper face only
// for the double slope.
Kymo::ErrorStatus QorUiPromptRoofCreateEx::applySettingsToEdge(QorRoofEdge& edge) const
{
  Kymo::ErrorStatus es = Kymo::eOk;
  const int current = shape();
  if (current == kQorRoofShapeGable)
    es = edge.setGable(value(kPlateHeightSlot));
  else
    es = edge.setSlopes(value(kPlateHeightSlot), value(kPlateSlopeSlot), value(kUpperHeightSlot),
                        value(kUpperSlopeSlot), current == kQorRoofShapeDouble, roofEqualPoint());
  // With the overhang off the edge gets 0, while the palette slot keeps its value for when it is
  // switched on again.
  const Kymo::ErrorStatus overhang = edge.setOverhang(mOverhangOff ? 0.0 : value(kOverhangSlot));
  edge.setSegmentCount(1);
  return mOverhangOff ? overhang : es;
}

Kymo::ErrorStatus QorUiPromptRoofCreateEx::updateRoofFromOutline()
{
  QorDbRoof* roof = preview();
  if (!mOutline || !roof)
    return Kymo::eInvalidInput;
  // Cleared before the checks, so every early return leaves the open outline to be drawn instead
  // of an outdated roof.
  mRoofShown = false;
  // Two edges are the least that closing can turn into a ring: with the closing edge they make a
  // triangle.
  if (!mCurrentEdge || mOutline->count() < 2)
    return Kymo::eInvalidInput;
  if (const Kymo::ErrorStatus es = applySettingsToEdge(*mCurrentEdge); es != Kymo::eOk)
    return es;
  // Closed on a copy, so the closing edge never enters mOutline and the next corner continues the
  // open outline.
  QorRoofEdges closed = *mOutline;
  if (const Kymo::ErrorStatus es = closed.buildClosed(*mCurrentEdge, roofEqualPoint());
      es != Kymo::eOk)
    return es;
  if (!closed.isValid(true, roofEqualPoint()))
    return Kymo::eInvalidInput;
  // A roof its edges can't make keeps the edges and faces it had.
  const KyGePoint2d base = closed.basePoint();
  Kymo::ErrorStatus es = roof->setEdges(closed);
  // Placed only when the edges were accepted. The outline is flat, so the height comes in here,
  // from the z of the last corner sampled.
  if (es == Kymo::eOk)
    es = roof->setPlacement({base.x, base.y, mElevation}, {base.x, base.y, 0.0},
                            KyGeVector3d::kZAxis, mTolerance);
  mRoofShown = es == Kymo::eOk;
  return es;
}

// Needs a successful updateRoofFromOutline just before, because it copies whatever the preview
// holds. The new roof is a separate object, which leaves the preview with the jig and passes
// ownership of the copy to the append.
Kymo::ErrorStatus QorUiPromptRoofCreateEx::createRoof()
{
  const QorDbRoof* roof = preview();
  if (!roof || !mRoofShown)
    return Kymo::eNotApplicable;
  Kymo::ErrorStatus es = Kymo::eOutOfMemory;
  try {
    auto made = std::make_unique<QorDbRoof>();
    made->setDatabaseDefaults(database());
    es = copyElement(*roof, *made, database());
    KyDbObjectId id;
    if (es == Kymo::eOk)
      es = qorAppendToCurrentSpace(std::move(made), id);
  } catch (const std::bad_alloc&) {
    // Nothing was added: the caller says the roof could not be built.
  }
  // Only a roof built is one the next command starts from.
  if (es == Kymo::eOk)
    persistSettings(false);
  // The outline goes whether or not the roof was added, so a failed build does not leave it on
  // screen.
  freeOutline();
  return es;
}

// Leaves mFirstPoint and mLastPoint alone; onUndo resets those itself before it starts over.
void QorUiPromptRoofCreateEx::freeOutline()
{
  mOutline.reset();
  mCurrentEdge.reset();
  mRoofShown = false;
}

// Takes back one corner. With corners A, B and C, the first undo drops edge B-C and returns to B,
// the second drops A-B and returns to A through mFirstPoint, and the third clears both points and
// answers 3, so a new first corner is asked for.
int QorUiPromptRoofCreateEx::onUndo()
{
  if (!mOutline || mOutline->count() == 0) {
    mFirstPoint.reset();
    mLastPoint.reset();
    freeOutline();
    return 3;
  }
  mOutline->removeLastEdge();
  if (mOutline->count() > 0) {
    const KyGePoint2d last = mOutline->lastPoint();
    // The outline has no heights, so z is 0 here; mElevation still holds the height for the roof.
    mLastPoint = KyGePoint3d(last.x, last.y, 0.0);
    updateRoofFromOutline();
  } else {
    // An empty outline has no last point to ask for, but the first corner still stands.
    mLastPoint = mFirstPoint;
    mRoofShown = false;
  }
  return 2;
}

// The keywords --------------------------------------------------------------

bool QorUiPromptRoofCreateEx::refused(bool when, unsigned message) const
{
  if (when)
    kyutPrintf("%s", qorEdifexText(message).c_str());
  return when;
}

void QorUiPromptRoofCreateEx::askLength(Slot slot, unsigned promptText, int kind)
{
  QorUiPrDistDef ask(qorEdifexText(promptText).c_str(), nullptr, kind, value(slot));
  if (ask.acquire() == kQorPromptValue)
    setValue(slot, ask.value());
}

void QorUiPromptRoofCreateEx::askSlope(Slot slot, unsigned promptText)
{
  QorUiPrAngleDef ask(qorEdifexText(promptText).c_str(), nullptr, kQorNotZero, value(slot));
  // Above 0, up to a half turn.
  ask.setRange(1e-10, std::numbers::pi);
  if (ask.acquire() == kQorPromptValue)
    setValue(slot, ask.value());
}

void QorUiPromptRoofCreateEx::onShape()
{
  IDynamicProperty2* held = property(kShapeSlot);
  CComPtr<IDynamicEnumProperty> names = held ? kyComQuery<IDynamicEnumProperty>(held) : nullptr;
  std::int32_t count = 0;
  // Without the list of names there is nothing to choose from, and the keyword does nothing.
  if (!names || FAILED(names->GetNumPropertyValues(&count)) || count <= 0)
    return;
  std::vector<std::string> shapes;
  for (std::int32_t i = 0; i < count; ++i) {
    CComBSTR name;
    names->GetPropValueName(i, &name);
    std::string utf8;
    if (name)
      kyUtf8FromUtf16(kyBstrView(name), utf8);
    // A shape without a name still gets an empty entry, because the position in this list is the
    // number written to the shape slot.
    shapes.push_back(utf8);
  }
  if (const int found = qorRoofAskShape(shapes, shape()); found >= 0)
    setValue(kShapeSlot, found);
}

// Switches between gable and the shape used before it. From a double slope, Yes stores the double
// slope in mLastNonGableShape and sets gable; a later No brings the double slope back. An answer
// equal to the present state changes nothing.
void QorUiPromptRoofCreateEx::onGable()
{
  const int current = shape();
  const int defaultYes = current == kQorRoofShapeGable ? 1 : 0;
  int answer = defaultYes;
  if (qorAskYesNo(qorEdifexText(kGableQuestion).c_str(), answer, defaultYes) != kQorPromptValue ||
      answer == defaultYes)
    return;
  if (current != kQorRoofShapeGable)
    mLastNonGableShape = current;
  setValue(kShapeSlot, answer ? kQorRoofShapeGable : mLastNonGableShape);
}

void QorUiPromptRoofCreateEx::onOverhang()
{
  // The question is whether there is an overhang, so the default is the opposite of mOverhangOff.
  const int defaultYes = mOverhangOff ? 0 : 1;
  int answer = defaultYes;
  if (qorAskYesNo(qorEdifexText(kOverhangQuestion).c_str(), answer, defaultYes) !=
          kQorPromptValue ||
      answer == defaultYes)
    return;
  mOverhangOff = answer == 0;
  // The palette property keeps an off state of its own and has to be told, or it would disagree
  // with the edges.
  if (IDynamicProperty2* overhang = property(kOverhangSlot))
    if (CComPtr<IQorRoofOverhangState> state = kyComQuery<IQorRoofOverhangState>(overhang))
      state->SetOverhangOff(settingsUnknown(), mOverhangOff ? 1 : 0);
}

void QorUiPromptRoofCreateEx::onOverhangValue()
{
  if (!refused(mOverhangOff, kOverhangIsOff))
    askLength(kOverhangSlot, kOverhangValuePrompt, kQorNotNegative);
}

void QorUiPromptRoofCreateEx::onPlateHeight()
{
  if (!refused(shape() == kQorRoofShapeGable, kGableHasNoPlateHeight))
    askLength(kPlateHeightSlot, kPlateHeightPrompt, kQorAnyValue);
}

void QorUiPromptRoofCreateEx::onPlateRise()
{
  if (!refused(shape() == kQorRoofShapeGable, kGableHasNoPlateRise))
    askLength(kPlateRiseSlot, kPlateRisePrompt, kQorNotNegative);
}

void QorUiPromptRoofCreateEx::onPlateSlope()
{
  if (!refused(shape() == kQorRoofShapeGable, kGableHasNoPlateSlope))
    askSlope(kPlateSlopeSlot, kPlateSlopePrompt);
}

// Every shape other than the double slope is refused here, the gable included; the same holds for
// the upper rise and slope.
void QorUiPromptRoofCreateEx::onUpperHeight()
{
  if (!refused(shape() != kQorRoofShapeDouble, kSingleHasNoUpperHeight))
    askLength(kUpperHeightSlot, kUpperHeightPrompt, kQorAnyValue);
}

void QorUiPromptRoofCreateEx::onUpperRise()
{
  if (!refused(shape() != kQorRoofShapeDouble, kSingleHasNoUpperRise))
    askLength(kUpperRiseSlot, kUpperRisePrompt, kQorNotNegative);
}

void QorUiPromptRoofCreateEx::onUpperSlope()
{
  if (!refused(shape() != kQorRoofShapeDouble, kSingleHasNoUpperSlope))
    askSlope(kUpperSlopeSlot, kUpperSlopePrompt);
}

// Takes values from a picked roof: first the roof, then which values, then each one the picked
// roof's edges agree on. Values they do not agree on leave the palette as it was.
void QorUiPromptRoofCreateEx::onMatch()
{
  QorUiPrEntity pick(qorEdifexText(kRoofMatchPick).c_str(), nullptr);
  pick.addClass(QorDbRoof::desc(), 0);
  if (pick.acquire() != kQorPromptValue)
    return;
  QorUiPromptRoofMatch match;
  if (match.run() != 3)
    return;
  QorDbRoof* target = preview();
  KyDbOpenGuard<QorDbRoof> picked(pick.objectId(), KyDbOpenMode::eForRead);
  if (!target || !picked)
    return;
  const QorDbRoof* source = picked.get();
  const double tol = roofEqualPoint();
  using M = QorUiPromptRoofMatch;
  // A roof of gables only passes both tests; as the single slope is asked first, it sets the
  // single shape.
  if (match.flag(M::kShape)) {
    if (qorRoofIsSingleSlope(source))
      setValue(kShapeSlot, kQorRoofShapeSingle);
    else if (qorRoofIsDoubleSlope(source))
      setValue(kShapeSlot, kQorRoofShapeDouble);
  }
  double found = 0.0;
  if (match.flag(M::kOverhang) && qorRoofCommonOverhang(source, found, tol))
    setValue(kOverhangSlot, found);
  // Face 0 is the plate face and face 1 the upper one; one loop handles both through this table.
  const struct {
    M::Flag height, rise, slope;
    int face;
    Slot heightSlot, riseSlot, slopeSlot;
  } faces[] = {
      {M::kPlateHeight, M::kPlateRise, M::kPlateSlope, 0, kPlateHeightSlot, kPlateRiseSlot,
       kPlateSlopeSlot},
      {M::kUpperHeight, M::kUpperRise, M::kUpperSlope, 1, kUpperHeightSlot, kUpperRiseSlot,
       kUpperSlopeSlot},
  };
  for (const auto& face : faces) {
    if (match.flag(face.height) && qorRoofCommonHeight(source, found, face.face, tol))
      setValue(face.heightSlot, found);
    if (match.flag(face.slope) && qorRoofCommonSlope(source, found, face.face, tol))
      setValue(face.slopeSlot, found);
    // A rise is not compared on its own: it is worked out from the common slope, with the picked
    // roof's database for the conversion.
    if (match.flag(face.rise) && qorRoofCommonSlope(source, found, face.face, tol))
      setValue(face.riseSlot, QorDbRoof::riseFromSlope(found, source->database()));
  }
  // These two go straight to the preview roof, as they have no palette slot.
  if (match.flag(M::kRoofValue)) {
    double shared = 0.0;
    if (target->setMatchSelector(source->matchSelector()) == Kymo::eOk &&
        source->matchValue(shared))
      target->setMatchValue(shared);
  }
}

// The preview ---------------------------------------------------------------

void QorUiPromptRoofCreateEx::drawPreview(QorStreamKymo* stream)
{
  if (!stream)
    return;
  // The roof is drawn inside the drawing's current display configuration. If that can't be found,
  // opened or entered, the roof is left out and only the rubber band can appear. Each successful
  // enter must be matched by the leave.
  const QorDbRoof* roof = preview();
  if (roof && mRoofShown) {
    const QorCoreServices* services = QorCoreServices::existingInstance();
    QorDispRepMgr* manager = services && database() ? services->dispRepMgr(database()) : nullptr;
    KyDbObjectId configId;
    if (manager && manager->currentConfigurationId(configId) == Kymo::eOk) {
      KyDbOpenGuard<QorDbDispRepConfig> config(configId, KyDbOpenMode::eForRead);
      if (config && stream->enterDisplayConfiguration(config.get()) == Kymo::eOk) {
        stream->drawEntity(roof, true);
        stream->leaveDisplayConfiguration();
      }
    }
  }
  // The band is a plan segment, so it is drawn only when looking straight down, and left out when
  // the cursor is on the last corner in plan, where it would have no length.
  if (mLastPoint &&
      !KyGePoint2d(mCursorPoint.x, mCursorPoint.y).isEqualTo({mLastPoint->x, mLastPoint->y}) &&
      qorViewDirection().isEqualTo(KyGeVector3d::kZAxis))
    stream->lineSeg2d(
        KyGeLineSeg2d({mLastPoint->x, mLastPoint->y}, {mCursorPoint.x, mCursorPoint.y}));
  if (mOutline && !mRoofShown && mOutline->count() <= kPreviewedEdges)
    mOutline->draw(*stream);
}

// The remembered values -----------------------------------------------------

std::string QorUiPromptRoofCreateEx::registrySection() const
{
  return qorRoofSettingsSection();
}

void QorUiPromptRoofCreateEx::persistSettings(bool load)
{
  KyDbDatabase* db = database();
  const std::string section = registrySection();
  // Loading and saving are both skipped without a database, a section or a preview roof.
  if (!db || section.empty() || !preview())
    return;
  const QorRegDefsUi registry(db, qorEdifexApp(), section);
  if (load) {
    // The loaded shape also seeds mLastNonGableShape, so answering No to Gable has a shape to
    // return to from the start.
    mLastNonGableShape = qorRoofSettingsShapeName(registry);
    setValue(kShapeSlot, mLastNonGableShape);
    setValue(kOverhangSlot, qorRoofSettingsOverhang(registry));
    setValue(kPlateHeightSlot, qorRoofSettingsPlateHeight(registry));
    const double plateSlope = qorRoofSettingsPlateSlope(registry);
    setValue(kPlateSlopeSlot, plateSlope);
    // Rises are not stored: they are worked out again from the loaded slopes, here and for the
    // upper face.
    setValue(kPlateRiseSlot, QorDbRoof::riseFromSlope(plateSlope, db));
    setValue(kUpperHeightSlot, qorRoofSettingsUpperHeight(registry));
    const double upperSlope = qorRoofSettingsUpperSlope(registry);
    setValue(kUpperSlopeSlot, upperSlope);
    setValue(kUpperRiseSlot, QorDbRoof::riseFromSlope(upperSlope, db));
    return;
  }
  // Gable itself is not saved; the shape used before it is, so the next command does not start in
  // gable.
  const int current = shape() == kQorRoofShapeGable ? mLastNonGableShape : shape();
  if (current != mRemembered.shape)
    registry.setUInt("ShapeName", unsigned(current));
  const struct {
    const char* name;
    double now, remembered;
  } lengths[] = {
      {"Overhang", value(kOverhangSlot), mRemembered.overhang},
      {"PlateHeight", value(kPlateHeightSlot), mRemembered.plateHeight},
      {"UpperHeight", value(kUpperHeightSlot), mRemembered.upperHeight},
  };
  for (const auto& length : lengths)
    if (length.now != length.remembered)
      registry.setUnitDouble(length.name, length.now);
  // The slots hold radians and the registry gets degrees: a slope of pi/4 is written as 45.
  const struct {
    const char* name;
    double now, remembered;
  } slopes[] = {
      {"PlateSlope", qorRadiansToDegrees(value(kPlateSlopeSlot)), mRemembered.plateSlopeDegrees},
      {"UpperSlope", qorRadiansToDegrees(value(kUpperSlopeSlot)), mRemembered.upperSlopeDegrees},
  };
  for (const auto& slope : slopes)
    if (slope.now != slope.remembered)
      registry.setDouble(slope.name, slope.now);
}

void QorUiPromptRoofCreateEx::rememberSettings()
{
  // Filled by position, so the order must follow the members of Remembered; swapping two doubles
  // would still compile. The values must take the same form as in persistSettings, degrees and the
  // non-gable shape, or unchanged values would compare as different and be written.
  mRemembered = {value(kOverhangSlot),
                 value(kPlateHeightSlot),
                 value(kUpperHeightSlot),
                 qorRadiansToDegrees(value(kPlateSlopeSlot)),
                 qorRadiansToDegrees(value(kUpperSlopeSlot)),
                 shape() == kQorRoofShapeGable ? mLastNonGableShape : shape()};
}

int qorRoofAskShape(const std::vector<std::string>& shapes, int current)
{
  const int count = static_cast<int>(shapes.size());
  // Also covers an empty list, for which no index is in range.
  if (current < 0 || current >= count)
    return -1;
  const std::string word = qorEdifexText(kShapeWord);
  const std::string currentName = shapes[std::size_t(current)];
  for (;;) {
    QorUiPrString ask(roofText(kShapePrompt, word, roofUpper(currentName)).c_str(), 1);
    // Enter alone is let through: its empty answer becomes the current name further down.
    if (const int got = ask.acquire(); got != kQorPromptValue && got != kQorPromptNone)
      return -1;
    const std::string answer = ask.value();
    // Listing the names is the one answer that asks again; a name that isn't found ends with -1.
    if (answer == qorEdifexText(kListShapesWord)) {
      std::string listed = roofText(kShapeListHeading, word);
      for (const std::string& name : shapes)
        listed += "\n  " + roofUpper(name);
      kyutPrintf("%s", listed.c_str());
      continue;
    }
    const std::string wanted = answer.empty() ? currentName : answer;
    // Two passes, so that a full name wins over a longer one listed earlier: with "Hip end" before
    // "Hip", typing "hip" gives "Hip". If only beginnings match, the first in the list is taken.
    int found = -1;
    for (int i = 0; i < count && found < 0; ++i)
      if (strcasecmp(shapes[std::size_t(i)].c_str(), wanted.c_str()) == 0)
        found = i;
    for (int i = 0; i < count && found < 0; ++i)
      if (roofUpper(shapes[std::size_t(i)]).rfind(roofUpper(wanted), 0) == 0)
        found = i;
    if (found < 0)
      kyutPrintf("%s", roofText(kNoSuchShape, word, wanted).c_str());
    return found;
  }
}
