// QorUiPromptSlabBaseCreateEx.cpp - the point loop, the outline's plane,
// the temporary edge lines, Undo, Ortho and Close, the element built of the
// outline, the keywords that change settings and the remembered values.
#include "QorUiPromptSlabBaseCreateEx.h"

#include <cmath>
#include <cstdio>
#include <numbers>
#include <strings.h>

#include "EdifexApp.h"
#include "KyDbLine.h"
#include "KyDbSymbolTable.h"
#include "KyGeContext.h"
#include "KyGeLine3d.h"
#include "QorCoordSystems.h"
#include "QorCoreTexts.h"
#include "QorEdifexStyles.h"
#include "QorElementMade.h"
#include "QorGePoints.h"
#include "QorRegDefs.h"
#include "QorShortcuts.h"
#include "QorSlabConvert.h"
#include "QorSlabHelpers.h"
#include "QorSlabKeywordPrompts.h"
#include "QorSlabStyles.h"
#include "QorSpaces.h"
#include "QorTextUtils.h"
#include "QorUiPrBase.h"
#include "QorUiPrEntity.h"

namespace {

// Ids of the texts this prompt shows. The texts of the first-point and next-point ids serve as
// printf formats that receive the keyword list as a string, through slabCreateText.
enum SlabCreateText : unsigned {
  kSlabCreateFirstPoint = 6111,
  kSlabCreateNextPoint = 6110,
  kSlabCreateNotClosed = 4247,
  kSlabCreateSamePoint = 6401,
  kSlabCreateFailed = 6402,
  kSlabCreateVerticalPlane = 4225,
  kSlabCreateBadOutline = 4246,
  kSlabCreateCoincident = 4259,
  kSlabCreateOrthoFailed = 6413,
  kSlabCreateNoMeeting = 6407,
  kSlabCreateStyle = 6999,
  kSlabCreateMode = 6053,
  kSlabCreateHeight = 3915,
  kSlabCreateThickness = 4045,
  kSlabCreateSlope = 6124,
  kSlabCreateDirection = 6123,
  kSlabCreateAngle = 6443,
  kSlabCreateOverhang = 4044,
  kSlabCreateJustify = 6119,
  kRoofSlabCreateJustify = 6080,
  kSlabCreateMatchPick = 6360,
  kRoofSlabCreateMatchPick = 6355,
  kSlabCreateMatchWhat = 6081,
};

// The constructor adds the rows to mKeywords in this order, and dispatchKeyword and preparePrompt
// address them by index through kStyle, kMode and the rest. A row that moves here must move there
// too.
constexpr QorSlabKeyword kSlabCreateKeywords[] = {
    {5500, "STyle", 4910},     {5495, "MOde", 4905},  {5498, "Height", 4908},
    {5501, "Thickness", 4911}, {5499, "SLope", 4909}, {5497, "OVerhang", 4907},
    {5493, "Justify", 4903},   {5494, "MAtch", 4904}, {5502, "Undo", 4912},
    {5496, "Ortho", 4906},     {5492, "Close", 4902},
};

/// The keywords of the option questions, by row number.
constexpr QorSlabKeyword kSlabOptionKeywords[] = {
    {5614, "Direct", 5019},    {5673, "Projected", 5072}, // 0, 1: mode
    {5703, "Direction", 5102}, {5702, "Angle", 5101},     // 2, 3: slope
    {5646, "Left", 5046},      {5686, "Right", 5085},     // 4, 5: direction
    {5774, "Top", 5170},       {5604, "Center", 5011},    // 6..9: justification
    {5603, "Bottom", 5010},    {5701, "Slopeline", 5100}, {5650, "STyle", 5050},
    {5651, "Thickness", 5051}, // 10..14: match
    {5649, "SLope", 5049},     {5699, "Overhang", 5098},  {5648, "All", 5048},
};

std::string slabCreateText(unsigned id, const std::string& argument)
{
  const std::string format = qorEdifexText(id);
  // With one %s in the format, the result is no longer than format and argument together, so this
  // buffer holds it.
  std::string out(format.size() + argument.size() + 64, '\0');
  const int written = std::snprintf(out.data(), out.size(), format.c_str(), argument.c_str());
  // Cuts the buffer to the written length; a failed format gives an empty string.
  out.resize(written > 0 ? std::size_t(written) : 0);
  return out;
}

void slabCreateSay(unsigned id)
{
  // The text goes in as an argument, so a percent sign in it is printed and not read as a format.
  kyutPrintf("%s", qorEdifexText(id).c_str());
}

double slabCreateTolerance()
{
  // Read at each call, so a change to the global tolerance takes effect with the next comparison.
  return KyGeContext::gTol.equalPoint();
}

/// The new element's data beside the outline: a placeholder triangle, so
/// that the settings' overhang and edge styles have an edge to live on.
void slabCreatePlaceholder(QorDbSlabBase& element)
{
  QorSlabOutline outline;
  if (outline.addRing(QorSlabOutline::ringOf({{0, 0}, {1, 0}, {0, 1}})) == Kymo::eOk)
    element.setOutline(outline);
}

} // namespace

// Fills the keyword table, reads the UCS axes and gives the preview element its starting values.
// The axes are read once and used for the whole run of the prompt: for the outline's plane, for
// projection and for rotation.
template <class T, class I>
QorUiPromptSlabBaseCreateEx<T, I>::QorUiPromptSlabBaseCreateEx()
    : Base(isRoof() ? "QOR_ROOFSLAB_STYLES" : "QOR_SLAB_STYLES",
           isRoof() ? QorDbRoofSlabStyle::desc() : QorDbSlabStyle::desc()),
      mJigPolyline(std::make_unique<KyDbPolyline>()), mKeywords(qorEdifexAppName().c_str()),
      mNoEdgeStyle(qorCoreLabel(14011, "*NONE*"))
{
  mJigPolyline->setPlinegen(true);
  mJigPolyline->setClosed(false);
  for (const QorSlabKeyword& row : kSlabCreateKeywords)
    mKeywords.add(row.localId, row.global, row.displayId, 1, 1);
  mXAxis = qorGetUcsXAxis(this->database());
  mZAxis = qorGetUcsZAxis(this->database());
  if (T* element = this->preview()) {
    slabCreatePlaceholder(*element);
    this->showPreviewValues();
    // Starting values: a roof slab begins raised, with an overhang and in mode 1 (Projected), a
    // slab at zero and in mode 0 (Direct). Justification 3 is Slopeline. persistSettings(true)
    // sets these same settings again from the registry.
    setSetting(kQorSlabBaseHeight, isRoof() ? 96.0 : 0.0);
    setSetting(kQorSlabOverhang, isRoof() ? 12.0 : 0.0);
    setSetting(kQorSlabMode, isRoof() ? 1 : 0);
    setSetting(kQorSlabJustify, 3);
  }
}

template <class T, class I> QorUiPromptSlabBaseCreateEx<T, I>::~QorUiPromptSlabBaseCreateEx()
{
  // The edge lines are real entities in the drawing and would stay there if the prompt went away
  // in the middle of an outline.
  eraseEdgeLines(false);
}

// The settings ---------------------------------------------------------------

template <class T, class I> double QorUiPromptSlabBaseCreateEx<T, I>::setting(DISPID id) const
{
  // Whole-number settings come back as double too; callers cast mode, justification and slope
  // direction to int.
  return this->settings()->realProperty(id);
}

// Writes one setting and, for the values the element holds itself, calls onPropertyChanged so that
// the preview follows. Mode, justification, slope direction, run and rise stay in the settings
// object; computeBaseOutline, createElement, orthoClose and persistSettings read them from there
// when needed. Returns false when the property is refused, and then the element is left alone.
template <class T, class I>
bool QorUiPromptSlabBaseCreateEx<T, I>::setSetting(DISPID id, double value)
{
  // These three are stored as 32-bit integers, so a justification passed as 3.0 is written as the
  // integer 3.
  const bool integer = id == kQorSlabMode || id == kQorSlabJustify || id == kQorSlabSlopeDirection;
  const CComVariant written = integer ? CComVariant(std::int32_t(value)) : CComVariant(value);
  HRESULT hr = E_FAIL;
  this->quietly([&] { hr = this->settings()->putProperty(id, written); });
  if (FAILED(hr))
    return false;
  // The element holds these itself (the base height as its pivot's): it
  // follows at once.
  if (id == kQorSlabThickness || id == kQorSlabSlopeAngle || id == kQorSlabOverhang ||
      id == kQorSlabVerticalOffset || id == kQorSlabHorizontalOffset || id == kQorSlabBaseHeight)
    onPropertyChanged(id);
  return true;
}

// Brings the preview element in line with a changed setting and then applies the rules that hang
// on it. It can be entered again through applyEdgeStyleRules, which sets the overhang; that id
// triggers no rule here, so the recursion ends at once.
template <class T, class I> void QorUiPromptSlabBaseCreateEx<T, I>::onPropertyChanged(DISPID id)
{
  T* element = this->preview();
  if (!element)
    return;
  // mThickness keeps the user's own thickness, to be given back when a style with a fixed
  // thickness is left. A thickness reported while the style fixes it must not overwrite that.
  if (id == kQorSlabThickness && !mThicknessFixed)
    mThickness = setting(kQorSlabThickness);
  if (id == kQorSlabBaseHeight) {
    // Just the height changes; x and y of the pivot are kept.
    KyGePoint3d pivot = element->pivot();
    pivot.z = setting(kQorSlabBaseHeight);
    element->setPivot(pivot);
  }
  // The base class handles the change before the style rules run, because applyStyleRules reads
  // the style from the element and not from the settings.
  Base::onPropertyChanged(id);
  if (id == kQorSlabStyleName || id == kQorRoofSlabStyleName)
    applyStyleRules();
  if (id == (isRoof() ? kQorRoofSlabBaselineEdgeStyle : kQorSlabPerimeterEdgeStyle))
    applyEdgeStyleRules();
}

// Looks the edge style up by name among those of this element's kind and, if it carries a default
// overhang, writes that into the settings over the present value.
template <class T, class I> void QorUiPromptSlabBaseCreateEx<T, I>::applyEdgeStyleRules()
{
  const std::string name = this->settings()->textProperty(isRoof() ? kQorRoofSlabBaselineEdgeStyle
                                                                   : kQorSlabPerimeterEdgeStyle);
  // Reset before the lookup, so that each early return below leaves the state "no overhang from an
  // edge style".
  mEdgeStyleGivesOverhang = false;
  mEdgeStyleOverhang = 0.0;
  QorStrObjIdList styles;
  KyDbObjectId id;
  // The tests run in order: no name or the *NONE* label in any letter case, then a list that can't
  // be read, then a name not in it. Each ends the search without touching the overhang setting.
  if (name.empty() || strcasecmp(name.c_str(), mNoEdgeStyle.c_str()) == 0 ||
      qorListSlabEdgeStylesOfKind(isRoof() ? 1 : 0, styles) != Kymo::eOk ||
      !styles.getIdByName(name, id))
    return;
  KyDbOpenGuard<QorDbDictRecord> record(id, KyDbOpenMode::eForRead);
  const auto* style = dynamic_cast<const QorSlabEdgeStyleBase*>(record.get());
  if (!style || !style->data().useDefaultOverhang)
    return;
  mEdgeStyleGivesOverhang = true;
  mEdgeStyleOverhang = style->data().overhang;
  setSetting(kQorSlabOverhang, mEdgeStyleOverhang);
}

// Switches between a thickness fixed by the style and the user's own. With 8 set by the user, a
// style that fixes 6 stores 8 in mThickness and sets 6; a later style without a fixed thickness
// puts 8 back.
template <class T, class I> void QorUiPromptSlabBaseCreateEx<T, I>::applyStyleRules()
{
  T* element = this->preview();
  if (!element)
    return;
  KyDbOpenGuard<QorDbDictRecord> record(element->styleId(), KyDbOpenMode::eForRead);
  const auto* style = dynamic_cast<const QorSlabStyleBase*>(record.get());
  if (!style)
    return;
  if (style->fixesThickness()) {
    // Saved on entering the fixed state only. Going from one fixing style to another keeps the
    // user's value and not the first style's.
    if (!mThicknessFixed)
      mThickness = element->thickness();
    mThicknessFixed = true;
    element->applyStyleDefaults();
    // Set after the style defaults, so the fixed thickness is what stays.
    element->setThickness(style->fixedThickness());
  } else if (mThicknessFixed) {
    mThicknessFixed = false;
    element->setThickness(mThickness);
  }
  this->showPreviewValues();
}

// After the base class has done its part, derives run and rise from the element's slope, so that
// the settings show the slope as a ratio as well as an angle.
template <class T, class I> void QorUiPromptSlabBaseCreateEx<T, I>::applyLayerKey()
{
  Base::applyLayerKey();
  T* element = this->preview();
  if (!element)
    return;
  const QorRegDefsUi registry(this->database(), qorEdifexApp(), registrySection());
  const double run = qorSlabReferenceRun(this->database());
  double rise = qorSlabRiseFromSlope(element->slope(), run);
  // The rise of a 45 degree slope: equal to the run of 100 in metric or 12 otherwise. Without a
  // database 12 is used.
  const double snap = this->database() && !registry.isImperial() ? 100.0 : 12.0;
  // Takes out rounding noise: a rise within the tolerance of 12 is stored as exactly 12.
  if (std::abs(rise - snap) <= slabCreateTolerance())
    rise = snap;
  setSetting(kQorSlabRun, run);
  setSetting(kQorSlabRise, rise);
  mThickness = element->thickness();
  // Runs last, since a style that fixes the thickness replaces the one just remembered.
  applyStyleRules();
}

// With load true, reads the remembered values from the registry into settings and element; with
// false, writes back those that differ from the snapshot in mLoaded. Without a database, a
// registry section or a preview element it does nothing.
template <class T, class I> void QorUiPromptSlabBaseCreateEx<T, I>::persistSettings(bool load)
{
  KyDbDatabase* db = this->database();
  T* element = this->preview();
  const std::string section = registrySection();
  if (!db || section.empty() || !element)
    return;
  const QorRegDefsUi registry(db, qorEdifexApp(), section);
  const DISPID styleId = isRoof() ? kQorRoofSlabStyleName : kQorSlabStyleName;
  if (load) {
    const std::string style = this->settings()->textProperty(styleId);
    // The style comes first: onPropertyChanged leads to applyStyleRules, which settles
    // mThicknessFixed, and the thickness read below depends on that. The present style name is the
    // default.
    this->settings()->putTextProperty(styleId, registry.getString("StyleName", style.c_str()));
    onPropertyChanged(styleId);
    const bool imperial = registry.isImperial();
    // The default is stated in registry units: 4 for a slab in imperial, otherwise the element's
    // present thickness converted to them.
    const double thicknessDefault =
        !isRoof() && imperial ? 4.0 : registry.toRegistryUnits(element->thickness());
    const double slopeDefault = isRoof() ? std::numbers::pi / 4.0 : 0.0;
    const double heightDefault = isRoof() ? (imperial ? 96.0 : 2750.0) : 0.0;
    const double overhangDefault = isRoof() ? (imperial ? 12.0 : 300.0) : 0.0;
    const double run = qorSlabReferenceRun(db);
    setSetting(kQorSlabMode, registry.getInt("ModeName", isRoof() ? 1 : 0));
    // Registry-unit defaults: the reads convert them with the value.
    setSetting(kQorSlabOverhang, registry.getUnitDouble("Overhang", overhangDefault));
    setSetting(kQorSlabBaseHeight, registry.getUnitDouble("BaseHeight", heightDefault));
    // A thickness fixed by the style is not replaced by the remembered one.
    if (!mThicknessFixed)
      setSetting(kQorSlabThickness, registry.getUnitDouble("Thickness", thicknessDefault));
    // An angle has no length unit, so it is read without conversion.
    const double slope = registry.getDouble("SlopeAngle", slopeDefault);
    setSetting(kQorSlabSlopeAngle, slope);
    setSetting(kQorSlabRun, registry.getUnitDouble("Run", registry.toRegistryUnits(run)));
    // The default rise is worked out from the slope and the run set just above, so both must be in
    // place first. A slope of pi / 4 over a run of 12 gives a default rise of 12.
    setSetting(kQorSlabRise,
               registry.getUnitDouble("Rise", registry.toRegistryUnits(qorSlabRiseFromSlope(
                                                  slope, setting(kQorSlabRun)))));
    setSetting(kQorSlabJustify, registry.getInt("Justify", 3));
    setSetting(kQorSlabSlopeDirection, registry.getInt("SlopeDirection", 0));
    setSetting(kQorSlabVerticalOffset, registry.getUnitDouble("VerticalOffset", 0.0));
    setSetting(kQorSlabHorizontalOffset, registry.getUnitDouble("HorizontalOffset", 0.0));
    // The rules run once more after the single values are in, because the loaded overhang would
    // otherwise stand over the one the edge style gives.
    applyStyleRules();
    applyEdgeStyleRules();
    return;
  }
  if (!this->seedId().isNull())
    return; // a copy of an element the user picked says nothing of the next command
  const std::string style = this->settings()->textProperty(styleId);
  if (style != mLoaded.styleName)
    registry.setString("StyleName", style.c_str());
  // Each row pairs the value in force with the one in mLoaded; equal pairs are skipped below, so
  // an untouched setting causes no registry write.
  const struct {
    const char* name;
    int now, loaded;
  } integers[] = {
      {"ModeName", int(setting(kQorSlabMode)), mLoaded.mode},
      {"Justify", int(setting(kQorSlabJustify)), mLoaded.justify},
      {"SlopeDirection", int(setting(kQorSlabSlopeDirection)), mLoaded.slopeDirection},
  };
  for (const auto& value : integers)
    if (value.now != value.loaded)
      registry.setInt(value.name, value.now);
  // For a thickness fixed by the style, the loaded value stands on both sides of the pair, so it
  // compares equal and the style's thickness is not stored as the user's choice.
  const struct {
    const char* name;
    double now, loaded;
    bool unit;
  } reals[] = {
      {"Overhang", setting(kQorSlabOverhang), mLoaded.overhang, true},
      {"BaseHeight", setting(kQorSlabBaseHeight), mLoaded.baseHeight, true},
      {"Thickness", mThicknessFixed ? mLoaded.thickness : setting(kQorSlabThickness),
       mLoaded.thickness, true},
      {"SlopeAngle", setting(kQorSlabSlopeAngle), mLoaded.slopeAngle, false},
      {"Run", setting(kQorSlabRun), mLoaded.run, true},
      {"Rise", setting(kQorSlabRise), mLoaded.rise, true},
      {"VerticalOffset", setting(kQorSlabVerticalOffset), mLoaded.verticalOffset, true},
      {"HorizontalOffset", setting(kQorSlabHorizontalOffset), mLoaded.horizontalOffset, true},
  };
  for (const auto& value : reals)
    if (value.now != value.loaded) {
      // Lengths are converted to registry units on the way out, the counterpart of getUnitDouble
      // in the load branch; the slope angle is written as it is.
      if (value.unit)
        registry.setUnitDouble(value.name, value.now);
      else
        registry.setDouble(value.name, value.now);
    }
}

// Takes the snapshot that persistSettings(false) compares with. Both sides are read through
// setting(), so a value nobody touched compares exactly equal, even as a double.
template <class T, class I> void QorUiPromptSlabBaseCreateEx<T, I>::rememberSettings()
{
  mLoaded.styleName =
      this->settings()->textProperty(isRoof() ? kQorRoofSlabStyleName : kQorSlabStyleName);
  mLoaded.baseHeight = setting(kQorSlabBaseHeight);
  mLoaded.overhang = setting(kQorSlabOverhang);
  mLoaded.thickness = setting(kQorSlabThickness);
  mLoaded.slopeAngle = setting(kQorSlabSlopeAngle);
  mLoaded.run = setting(kQorSlabRun);
  mLoaded.rise = setting(kQorSlabRise);
  mLoaded.justify = int(setting(kQorSlabJustify));
  mLoaded.slopeDirection = int(setting(kQorSlabSlopeDirection));
  mLoaded.mode = int(setting(kQorSlabMode));
  mLoaded.verticalOffset = setting(kQorSlabVerticalOffset);
  mLoaded.horizontalOffset = setting(kQorSlabHorizontalOffset);
}

// The point loop -------------------------------------------------------------

template <class T, class I> int QorUiPromptSlabBaseCreateEx<T, I>::doPrompt()
{
  // One turn of the outer loop is one outline, one turn of the inner loop a run of nextPoints. The
  // answer 3 from nextPoints means "look at mRestart"; any other answer ends the prompt.
  for (;;) {
    if (firstPoint() != 1)
      return 3;
    mVertices.push_back(mLastPoint);
    // A provisional second point, two units along the UCS X axis, stands in until the cursor gives
    // a real one.
    mCurrentPoint = mLastPoint + 2.0 * mXAxis;
    for (;;) {
      const int answer = nextPoints();
      if (answer != 3)
        return 3;
      const int restart = mRestart;
      // After an element was built or taken back, or the outline's one point was dropped, the next
      // thing to ask for is a new first point.
      if (restart == kBuilt || restart == kElementTakenBack || restart == kOutlineDropped) {
        mRestart = kNone;
        break;
      }
      // undoLast empties the outline when it goes back from two points to one. The first point
      // still stands in mLastPoint and is put back here, so the user goes on from it.
      if (restart == kPointsTakenBack && mVertices.empty()) {
        mRestart = kNone;
        mVertices.push_back(mLastPoint);
        mCurrentPoint = mLastPoint + 2.0 * mXAxis;
      }
    }
  }
}

// Asks until a point, Enter or Cancel comes. Returns 1 with the point in mLastPoint, or 0 when the
// prompt is to end.
template <class T, class I> int QorUiPromptSlabBaseCreateEx<T, I>::firstPoint()
{
  mInputState = 0;
  for (;;) {
    preparePrompt();
    const KyEdJig::DragStatus status = this->drag();
    if (status == KyEdJig::kNormal) {
      // The jig updates only on a changed sample: the point that ended
      // the drag is taken here.
      mLastPoint = mLastSampled;
      return 1;
    }
    if (status == KyEdJig::kCancel || status == KyEdJig::kNull) {
      endOutline();
      return 0;
    }
    // With no vertices yet, the answer 3 comes from an Undo that took back an element. The prompt
    // is already at a first point, so the restart mark is cleared and the question asked again.
    if (status > 0 && dispatchKeyword(status) == 3) {
      mRestart = kNone;
      continue;
    }
  }
}

// Collects the points after the first. Returns 3 when doPrompt is to act on mRestart, and 0 when
// the prompt is to end.
template <class T, class I> int QorUiPromptSlabBaseCreateEx<T, I>::nextPoints()
{
  mInputState = 1;
  for (;;) {
    preparePrompt();
    const KyEdJig::DragStatus status = this->drag();
    if (status == KyEdJig::kNormal) {
      // A refused point adds nothing; the loop asks for another from the same last point.
      if (acceptPoint())
        addVertex();
    } else if (status == KyEdJig::kCancel) {
      endOutline();
      return 0;
    } else if (status == KyEdJig::kNull) {
      // Enter builds the element if the user has come back to the first point: A, B, C, A makes
      // four vertices, the least that passes. In any other state the points are dropped with a
      // message.
      if (mVertices.size() > 3 && mVertices.back().isEqualTo(mVertices.front()))
        return closeOutline();
      slabCreateSay(kSlabCreateNotClosed);
      endOutline();
      return 0;
    } else if (status > 0) {
      // The answer 2 means the keyword is dealt with and the same question goes on.
      if (const int answer = dispatchKeyword(status); answer != 2)
        return answer;
    }
  }
}

template <class T, class I> void QorUiPromptSlabBaseCreateEx<T, I>::preparePrompt()
{
  const std::size_t n = mVertices.size();
  // Undo needs either a second point or an element made during this prompt. With a single point
  // and nothing made, it is not offered.
  mKeywords.setEnabled(n >= 2 || !mCreated.empty() ? 1 : 0, kUndo, kUndo);
  mKeywords.setEnabled(n >= 2 ? 1 : 0, kOrtho, kOrtho);
  // Close needs three points, the least that span an area, while Ortho finds its missing corners
  // from two.
  mKeywords.setEnabled(n >= 3 ? 1 : 0, kClose, kClose);
  // A thickness the style fixes can't be asked for.
  mKeywords.setEnabled(mThicknessFixed ? 0 : 1, kThickness, kThickness);
  std::string list;
  mKeywords.bracketList(list);
  mKeywords.keywordString(mKeywordList);
  // The list is kept in a member because sampler hands it over again at each sample.
  this->setKeywordList(mKeywordList.c_str());
  this->setDispPrompt(
      slabCreateText(mInputState == 0 ? kSlabCreateFirstPoint : kSlabCreateNextPoint, list)
          .c_str());
}

template <class T, class I> KyEdJig::DragStatus QorUiPromptSlabBaseCreateEx<T, I>::sampler()
{
  this->setKeywordList(mKeywordList.c_str());
  KyGePoint3d point;
  if (mInputState == 0) {
    this->setUserInputControls(KyEdJig::kNullResponseAccepted | KyEdJig::kAccept3dCoordinates |
                               KyEdJig::kAnyBlankTerminatesInput);
    const KyEdJig::DragStatus status = this->acquirePoint(point);
    if (status != KyEdJig::kNormal)
      return status;
    // The point is stored but reported as no change, so no update follows. firstPoint reads it
    // from mLastSampled when the drag ends.
    mLastSampled = point;
    return KyEdJig::kNoChange;
  }
  this->setUserInputControls(KyEdJig::kNullResponseAccepted | KyEdJig::kAccept3dCoordinates |
                             KyEdJig::kAnyBlankTerminatesInput | KyEdJig::kGovernedByOrthoMode);
  this->setSpecialCursorType(KyEdJig::kRubberBand);
  // The rubber band starts at the last accepted vertex, which is also the base point for Ortho
  // mode.
  const KyEdJig::DragStatus status = this->acquirePoint(point, mLastPoint);
  if (status != KyEdJig::kNormal)
    return status;
  // A cursor that has not moved asks for no update.
  if (point.isEqualTo(mLastSampled))
    return KyEdJig::kNoChange;
  mLastSampled = point;
  return KyEdJig::kNormal;
}

template <class T, class I> bool QorUiPromptSlabBaseCreateEx<T, I>::update()
{
  T* element = this->preview();
  if (!element)
    return false;
  if (mInputState == 0)
    return true;
  // From here on the cursor point is the current point. The element is turned only while there is
  // one vertex and the cursor has left it, since two equal points give no direction.
  mCurrentPoint = mLastSampled;
  if (mCurrentPoint.isEqualTo(mLastPoint) || mVertices.size() != 1)
    return true;
  // Before the second point the element turns with the rubber band.
  const KyGeVector3d along = mCurrentPoint - mLastPoint;
  const KyGeVector3d x = qorGetXAxisForNormal(mZAxis);
  // The angle is measured about the UCS Z axis from the X axis that belongs to it, the same
  // reference createElement uses.
  element->setRotation(x.angleTo(along, mZAxis));
  return true;
}

// Checks a picked point and may move it onto the outline's plane; addVertex then takes the result
// from mCurrentPoint. False means the point is refused and the vertices are unchanged.
template <class T, class I> bool QorUiPromptSlabBaseCreateEx<T, I>::acceptPoint()
{
  mCurrentPoint = mLastSampled;
  // Two equal neighbours would make an edge of zero length.
  if (!mVertices.empty() && mCurrentPoint.isEqualTo(mVertices.back())) {
    slabCreateSay(kSlabCreateSamePoint);
    return false;
  }
  const std::size_t n = mVertices.size();
  if (n < 2)
    return true;
  if (!mPlaneFixed) {
    const KyGeVector3d last = mVertices[n - 1] - mVertices[n - 2];
    const KyGeVector3d next = mCurrentPoint - mVertices[n - 1];
    // Three points in line do not define a plane. The point is accepted and the plane waits for
    // the first real corner.
    if (last.isParallelTo(next))
      return true;
    mPlane = KyGePlane(mVertices[n - 2], mVertices[n - 1], mCurrentPoint);
    // A plane that contains the UCS Z direction can't carry the outline, and later points could
    // not be projected onto it along Z. The point is refused before mPlaneFixed is set.
    if (mPlane.normal().isPerpendicularTo(mZAxis)) {
      qorShowWarning(qorEdifexText(kSlabCreateVerticalPlane).c_str());
      return false;
    }
    mPlaneFixed = true;
    return true;
  }
  KyGePoint3d onPlane;
  // Later points are carried along UCS Z onto the plane. With the plane z = 0 and Z upright, a
  // pick at (4, 2, 7) becomes (4, 2, 0).
  if (!mPlane.isOn(mCurrentPoint) &&
      KyGeLine3d(mCurrentPoint, mZAxis).intersectWith(mPlane, onPlane))
    mCurrentPoint = onPlane;
  return true;
}

// Must follow an accepting acceptPoint, because it takes mCurrentPoint as that left it. From the
// second vertex on, it also draws the new edge as a temporary line in the current space.
template <class T, class I> void QorUiPromptSlabBaseCreateEx<T, I>::addVertex()
{
  mLastPoint = mCurrentPoint;
  mVertices.push_back(mLastPoint);
  const std::size_t n = mVertices.size();
  T* element = this->preview();
  if (n < 2 || !element)
    return;
  auto line = std::make_unique<KyDbLine>(mVertices[n - 2], mVertices[n - 1]);
  line->setDatabaseDefaults(this->database());
  // Set after the database defaults, so the line ends up on the element's layer.
  line->setLayer(element->layerId());
  KyDbObjectId id;
  // A line that could not be added is not listed for erasing; the vertex counts all the same.
  if (qorAppendToCurrentSpace(std::move(line), id) == Kymo::eOk)
    mEdgeLines.push_back(id);
}

// Drops the points, the plane and the edge lines together, so the next outline starts from
// nothing. mRestart is left to the callers.
template <class T, class I> void QorUiPromptSlabBaseCreateEx<T, I>::endOutline()
{
  mVertices.clear();
  mPlaneFixed = false;
  eraseEdgeLines(false);
}

// Erases the newest edge line or the whole set. Without a preview element it does nothing, since
// the layer to unlock is taken from there.
template <class T, class I> void QorUiPromptSlabBaseCreateEx<T, I>::eraseEdgeLines(bool lastOnly)
{
  T* element = this->preview();
  if (mEdgeLines.empty() || !element)
    return;
  // A locked layer keeps no line of ours: unlocked for the while.
  KyDbOpenGuard<KyDbLayerTableRecord> layer(element->layerId(), KyDbOpenMode::eForWrite);
  const bool locked = layer && layer->isLocked();
  if (locked)
    layer->setIsLocked(false);
  // With four lines, lastOnly starts at index 3 and touches that one; otherwise the loop starts at
  // 0.
  const std::size_t first = lastOnly ? mEdgeLines.size() - 1 : 0;
  bool erased = false;
  for (std::size_t i = first; i < mEdgeLines.size(); ++i)
    if (KyDbOpenGuard<KyDbEntity> line(mEdgeLines[i], KyDbOpenMode::eForWrite); line)
      erased = line->erase() == Kymo::eOk;
  // The full clean-up forgets the ids whatever happened, while the single step forgets its id only
  // if the line was really erased.
  if (!lastOnly)
    mEdgeLines.clear();
  else if (erased)
    mEdgeLines.pop_back();
  // Locked again just when it was found locked, so the user's layer state is unchanged afterwards.
  if (locked)
    layer->setIsLocked(true);
}

// Undo, Ortho and Close -------------------------------------------------------

template <class T, class I>
int QorUiPromptSlabBaseCreateEx<T, I>::dispatchKeyword(KyEdJig::DragStatus status)
{
  // Answers 2 to go on with the same question and 3 to leave it for doPrompt or firstPoint to sort
  // out. The keywords that change settings end in 2, as does a status that matches no enabled
  // keyword.
  int index = -1;
  if (!mKeywords.findEnabled(int(status), index))
    return 2;
  switch (index) {
  case kStyle:
    promptStyle();
    break;
  case kMode:
    promptMode();
    break;
  case kHeight:
    promptHeight();
    break;
  case kThickness:
    promptThickness();
    break;
  case kSlope:
    promptSlope();
    break;
  case kOverhang:
    promptOverhang();
    break;
  case kJustify:
    promptJustify();
    break;
  case kMatch:
    promptMatch();
    break;
  case kUndo:
    return undoLast();
  case kOrtho:
    return orthoClose();
  case kClose:
    return closeOutline();
  default:
    break;
  }
  return 2;
}

// Takes back one step, chosen by the number of vertices: a point when there are two or more,
// otherwise the newest element made by this prompt.
template <class T, class I> int QorUiPromptSlabBaseCreateEx<T, I>::undoLast()
{
  const std::size_t n = mVertices.size();
  if (n > 2) {
    mVertices.pop_back();
    // The vertex now last becomes the base of the rubber band again.
    mLastPoint = mCurrentPoint = mVertices.back();
    eraseEdgeLines(true);
    mRestart = kPointsTakenBack;
    return 2;
  }
  // Back to one point: endOutline also frees the plane and erases the single line. The first point
  // survives in mLastPoint, which doPrompt puts back into the list.
  if (n == 2) {
    mLastPoint = mCurrentPoint = mVertices.front();
    endOutline();
    mRestart = kPointsTakenBack;
    return 3;
  }
  mVertices.clear();
  // Its one point gone, the outline starts again at a first point, whether
  // or not the newest element can be taken back.
  const int answer = n == 1 ? 3 : 2;
  if (n == 1)
    mRestart = kOutlineDropped;
  if (mCreated.empty())
    return answer;
  T* element = this->preview();
  KyDbOpenGuard<T> last(mCreated.back(), KyDbOpenMode::eForWrite);
  // If the element can't be opened, its id stays in mCreated and the preview keeps its settings.
  if (!last || !element) {
    qorTraceError(last.status());
    return answer;
  }
  mCreated.pop_back();
  // Its settings become the current ones again; the base height is the
  // prompt's own and stays (the element's pivot holds it raised by the
  // justification).
  const KyGePoint3d pivot = element->pivot();
  // The preview takes over the data of the element about to go, so this copy has to come before
  // the erase.
  this->copyElement(*last.get(), *element, this->database());
  element->setPivot(pivot);
  last->erase();
  this->showPreviewValues();
  // The copy may have brought another style and edge style, so their rules on thickness and
  // overhang are applied afresh.
  applyStyleRules();
  applyEdgeStyleRules();
  // Replaces the dropped-outline mark set above for the one-point case; doPrompt treats both
  // alike.
  mRestart = kElementTakenBack;
  return 3;
}

// Answers 3 whether or not an element came out: buildFromOutline marks kBuilt before it tries, so
// a failed outline also leads to a new first point.
template <class T, class I> int QorUiPromptSlabBaseCreateEx<T, I>::closeOutline()
{
  buildFromOutline();
  endOutline();
  return 3;
}

// Closes the outline with right angles: two points become a square, three or more get one more
// corner. When that can't be done, a warning is shown, the points are kept and the answer is 2.
template <class T, class I> int QorUiPromptSlabBaseCreateEx<T, I>::orthoClose()
{
  const std::size_t n = mVertices.size();
  if (n < 2)
    return 2;
  const double tol = slabCreateTolerance();
  if (n == 2) {
    const KyGePoint3d p0 = mVertices[0], p1 = mVertices[1];
    if (p0.distanceTo(p1) <= tol || mZAxis.length() == 0.0) {
      slabCreateSay(kSlabCreateCoincident);
      qorShowWarning(qorEdifexText(kSlabCreateOrthoFailed).c_str());
      return 2;
    }
    // Crossing the edge with Z gives its right side; slope direction 0 (Left) turns it round. From
    // (0, 0) to (10, 0) with Left, side is (0, 1) and the added corners are (10, 10) and (0, 10).
    KyGeVector3d side = (p1 - p0).crossProduct(mZAxis).normal();
    if (int(setting(kQorSlabSlopeDirection)) == 0)
      side = -side;
    const double length = p0.distanceTo(p1);
    // The corner beside the second point goes in first, so the loop runs round the square and does
    // not cross itself.
    mVertices.push_back(p1 + length * side);
    mVertices.push_back(p0 + length * side);
    return closeOutline();
  }
  // Two lines are intersected: one square to the first edge through the first vertex, one square
  // to the last edge through the last vertex. For (0, 0), (10, 0), (10, 6) these are x = 0 and y =
  // 6, and the corner is (0, 6).
  const KyGeLine3d first(mVertices[0], (mVertices[1] - mVertices[0]).crossProduct(mZAxis));
  const KyGeLine3d last(mVertices[n - 1],
                        (mVertices[n - 1] - mVertices[n - 2]).crossProduct(mZAxis));
  KyGePoint3d meeting;
  if (!first.intersectWith(last, meeting)) {
    qorShowWarning(qorEdifexText(kSlabCreateNoMeeting).c_str());
    return 2;
  }
  mLastPoint = meeting;
  // A meeting point on the first vertex adds no corner; the loop already closes there.
  if (!meeting.isEqualTo(mVertices.front()))
    mVertices.push_back(meeting);
  return closeOutline();
}

// Building the element ----------------------------------------------------------

template <class T, class I> bool QorUiPromptSlabBaseCreateEx<T, I>::buildFromOutline()
{
  // Marked before the first test, so each way out of this method leads doPrompt to a new outline.
  mRestart = kBuilt;
  KyGePoint3d pivot;
  // Also moves mVertices to where the outline is placed, so the normal and the direction below are
  // taken from the placed points.
  if (!computeBaseOutline(pivot)) {
    slabCreateSay(kSlabCreateFailed);
    return false;
  }
  KyGeVector3d normal;
  bool counterClockwise = true;
  if (!qorGetPolygonNormal(mVertices, mZAxis, normal, counterClockwise)) {
    mVertices.clear();
    slabCreateSay(kSlabCreateVerticalPlane);
    return false;
  }
  // Taken before a reversal, while the first two vertices are still the ones the user picked
  // first.
  KyGeVector3d direction = mVertices[1] - mVertices[0];
  // The element is built counter-clockwise. Reversing the loop turns the first edge round, hence
  // the negated direction; a repeated start point is removed first so that it does not end up
  // inside the reversed loop.
  if (!counterClockwise) {
    direction = -direction;
    if (mVertices.back().isEqualTo(mVertices.front()))
      mVertices.pop_back();
    qorReverseLoop(mVertices);
  }
  if (!createElement(direction, pivot)) {
    slabCreateSay(kSlabCreateFailed);
    mVertices.clear();
    return false;
  }
  // The settings are remembered once an element has been made with them, not after a failed
  // attempt.
  persistSettings(false);
  mVertices.clear();
  return true;
}

template <class T, class I>
bool QorUiPromptSlabBaseCreateEx<T, I>::computeBaseOutline(KyGePoint3d& pivot)
{
  const T* element = this->preview();
  if (mVertices.size() < 3 || !element)
    return false;
  // Placed as the conversions place their outlines: raised by the base
  // height when projected, the top face found by the justification.
  return qorPlaceSlabOutline(mVertices, pivot, element->styleId(), setting(kQorSlabThickness),
                             int(setting(kQorSlabJustify)), setting(kQorSlabBaseHeight),
                             int(setting(kQorSlabMode)) == 1);
}

// Builds the element from the placed vertices and adds it to the current space. Until the append,
// the unique_ptr owns it, so each early return discards a half-built element.
template <class T, class I>
bool QorUiPromptSlabBaseCreateEx<T, I>::createElement(const KyGeVector3d& direction,
                                                      const KyGePoint3d& pivot)
{
  const T* element = this->preview();
  if (!element)
    return false;
  std::unique_ptr<QorDbSlabBase> made;
  if (qorCreateSlabObject(isRoof() ? 1 : 0, made) != Kymo::eOk)
    return false;
  // The picked points close by themselves: a repeated start point goes.
  std::vector<KyGePoint3d> ring = mVertices;
  // A, B, C, A becomes A, B, C. The work is done on a copy, so mVertices stays whole for the
  // caller.
  if (ring.size() > 3 && ring.back().isEqualTo(ring.front()))
    ring.pop_back();
  Kymo::ErrorStatus es = Kymo::eOk;
  // Projected mode hands over the points in space with the UCS Z as direction; Direct mode uses
  // their x and y alone and drops the height.
  if (int(setting(kQorSlabMode)) == 1) {
    es = made->setOutlineProjected({ring}, mZAxis);
  } else {
    std::vector<KyGePoint2d> plan;
    plan.reserve(ring.size());
    for (const KyGePoint3d& p : ring)
      plan.emplace_back(p.x, p.y);
    QorSlabOutline outline;
    es = outline.addRing(QorSlabOutline::ringOf(plan));
    if (es == Kymo::eOk)
      es = made->setOutline(outline);
  }
  if (es != Kymo::eOk) {
    if (es == Kymo::eSetterFailed || int(es) == 150)
      slabCreateSay(kSlabCreateBadOutline);
    return false;
  }
  made->setSlope(setting(kQorSlabSlopeAngle));
  if (this->settings()->applyTo(*made) != Kymo::eOk)
    return false;
  // Set after the settings have been applied, so the pivot found by computeBaseOutline is the one
  // that stays.
  made->setPivot(pivot);
  // The slope rises from the first edge into the outline, on its left.
  const KyGeVector3d x = qorGetXAxisForNormal(mZAxis);
  // The quarter turn leads from the edge to its left side: for an edge along the reference X the
  // angle is 0 and the rotation pi / 2, which points along Y.
  made->setRotation(x.angleTo(direction, mZAxis) + std::numbers::pi / 2.0);
  made->update();
  KyDbObjectId id;
  if (qorAppendToCurrentSpace(std::move(made), id) != Kymo::eOk)
    return false;
  // Elements are added at the end, and undoLast takes them from there, newest first.
  mCreated.push_back(id);
  qorAnnounceElementMade(this->document(), this->seedId(), id);
  return true;
}

// The option keywords ------------------------------------------------------------

template <class T, class I>
int QorUiPromptSlabBaseCreateEx<T, I>::askKeyword(unsigned message, std::initializer_list<int> rows,
                                                  int defaultIndex) const
{
  // At most the five keywords of Match.
  QorSlabKeyword chosen[5];
  // The result is the position within rows, not the row number in the table, and -1 when no
  // keyword was given. With rows {4, 5}, Right is 1. Callers store this position as the setting's
  // value, so the order in which they list the rows matters.
  std::size_t count = 0;
  for (int row : rows)
    if (count < std::size(chosen))
      chosen[count++] = kSlabOptionKeywords[row];
  int index = -1;
  return qorSlabAskKeyword(message, std::span<const QorSlabKeyword>(chosen, count), defaultIndex,
                           index) == 3
             ? index
             : -1;
}

// Offers the present value as default and stores a new one only when the user gives a value; any
// other answer leaves the setting as it is. The kind flags limit what can be entered.
template <class T, class I>
void QorUiPromptSlabBaseCreateEx<T, I>::askDistance(DISPID id, unsigned message, int kind)
{
  QorUiPrDistDef ask(qorEdifexText(message).c_str(), nullptr, kind, setting(id));
  if (ask.acquire() == kQorPromptValue)
    setSetting(id, ask.value());
}

template <class T, class I> void QorUiPromptSlabBaseCreateEx<T, I>::promptStyle()
{
  const DISPID id = isRoof() ? kQorRoofSlabStyleName : kQorSlabStyleName;
  const std::string current = this->settings()->textProperty(id);
  QorUiPrStringDef ask(qorEdifexText(kSlabCreateStyle).c_str(), current.c_str(), 1);
  // An empty answer is let through along with a typed name; any other result leaves the style
  // alone.
  if (const int got = ask.acquire(); got != kQorPromptValue && got != kQorPromptNone)
    return;
  const std::string previous = current;
  if (FAILED(this->settings()->putTextProperty(id, ask.value())))
    return;
  onPropertyChanged(id);
  // A name the drawing lacks is put back.
  if (this->settings()->applyTo(*this->preview()) != Kymo::eOk) {
    this->settings()->putTextProperty(id, previous);
    onPropertyChanged(id);
  }
}

template <class T, class I> void QorUiPromptSlabBaseCreateEx<T, I>::promptMode()
{
  // Direct is 0 and Projected 1, both as answer and as stored mode.
  const int current = int(setting(kQorSlabMode));
  if (const int index = askKeyword(kSlabCreateMode, {0, 1}, current);
      index >= 0 && index != current)
    setSetting(kQorSlabMode, index);
}

template <class T, class I> void QorUiPromptSlabBaseCreateEx<T, I>::promptHeight()
{
  // Any height is accepted, so a slab may start below zero.
  askDistance(kQorSlabBaseHeight, kSlabCreateHeight, kQorAnyValue);
}

template <class T, class I> void QorUiPromptSlabBaseCreateEx<T, I>::promptThickness()
{
  askDistance(kQorSlabThickness, kSlabCreateThickness, kQorNotZero | kQorNotNegative);
}

template <class T, class I> void QorUiPromptSlabBaseCreateEx<T, I>::promptSlope()
{
  // The answer counts within {2, 3}: 0 is Direction and 1 is Angle, which is also the default.
  const int index = askKeyword(kSlabCreateSlope, {2, 3}, 1);
  if (index == 0) {
    const int current = int(setting(kQorSlabSlopeDirection));
    // Left answers 0 and Right 1, as the setting stores them.
    if (const int side = askKeyword(kSlabCreateDirection, {4, 5}, current); side >= 0)
      setSetting(kQorSlabSlopeDirection, side);
  } else if (index == 1) {
    QorUiPrAngleDef ask(qorEdifexText(kSlabCreateAngle).c_str(), nullptr, kQorAnyValue,
                        setting(kQorSlabSlopeAngle));
    if (ask.acquire() == kQorPromptValue)
      setSetting(kQorSlabSlopeAngle, ask.value());
  }
}

template <class T, class I> void QorUiPromptSlabBaseCreateEx<T, I>::promptOverhang()
{
  // Zero is allowed here, unlike for the thickness: an edge may have no overhang.
  askDistance(kQorSlabOverhang, kSlabCreateOverhang, kQorNotNegative);
}

template <class T, class I> void QorUiPromptSlabBaseCreateEx<T, I>::promptJustify()
{
  const int current = int(setting(kQorSlabJustify));
  // The position is the stored value: Top 0, Center 1, Bottom 2, Slopeline 3.
  const int index =
      askKeyword(isRoof() ? kRoofSlabCreateJustify : kSlabCreateJustify, {6, 7, 8, 9}, current);
  if (index >= 0 && index <= 3 && index != current)
    setSetting(kQorSlabJustify, index);
}

// Copies style, thickness, slope, overhang or all of them from a picked element of the same class
// to the settings for the next one.
template <class T, class I> void QorUiPromptSlabBaseCreateEx<T, I>::promptMatch()
{
  QorUiPrEntity pick(
      qorEdifexText(isRoof() ? kRoofSlabCreateMatchPick : kSlabCreateMatchPick).c_str(), nullptr);
  pick.addClass(T::desc(), 0);
  if (pick.acquire() != kQorPromptValue)
    return;
  // The answers run from 0 for the style to 4 for All, which is the default.
  const int what = askKeyword(kSlabCreateMatchWhat, {10, 11, 12, 13, 14}, 4);
  if (what < 0)
    return;
  KyDbOpenGuard<T> picked(pick.objectId(), KyDbOpenMode::eForRead);
  T* element = this->preview();
  if (!picked || !element)
    return;
  const bool all = what == 4;
  // The style goes first, because its rules decide whether the thickness is fixed, and the
  // thickness step below asks for that.
  if (all || what == 0) {
    element->setStyleId(picked->styleId());
    this->showPreviewValues();
    applyStyleRules();
  }
  if ((all || what == 1) && !mThicknessFixed)
    setSetting(kQorSlabThickness, picked->thickness());
  if (all || what == 2)
    setSetting(kQorSlabSlopeAngle, picked->slope());
  // The overhang is read from the first edge of the first ring and stands for the whole element;
  // if there is no such edge, the setting is kept.
  if (const QorSlabEdge* first = picked->outline().edgeAt(0, 0); first && (all || what == 3))
    setSetting(kQorSlabOverhang, first->overhang);
}

// The member bodies live in this source file, so these two instantiations are what other sources
// link against. A further element type needs its own line here.
template class QorUiPromptSlabBaseCreateEx<QorDbSlab, IQorSlab>;
template class QorUiPromptSlabBaseCreateEx<QorDbRoofSlab, IQorRoofSlab>;
