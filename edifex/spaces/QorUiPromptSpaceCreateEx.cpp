// QorUiPromptSpaceCreateEx.cpp - the space jig: its keywords, the placing
// loop with its location, size and rotation steps, the typed sizes clamped
// into the style's limits, the insertion corner, matching another space,
// and the adding and taking back of each placed space.
#include "QorUiPromptSpaceCreateEx.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "EdifexApp.h"
#include "KyGeContext.h"
#include "QorCommonResources.h"
#include "QorCoordSystems.h"
#include "QorDbAccessUtils.h"
#include "QorDbSpaceStyle.h"
#include "QorEdVars.h"
#include "QorEdifexStyles.h"
#include "QorElementMade.h"
#include "QorGeShapeBuilders.h"
#include "QorGeTolerance.h"
#include "QorRegDefs.h"
#include "QorSpaces.h"
#include "QorTextUtils.h"
#include "QorUiPrBase.h"
#include "QorUiPrEntity.h"

namespace {

// Runs the loop that places rectangular spaces one after another: a finished pass adds a copy of
// the preview space to the drawing, and the preview lives on for the next pass. doPrompt() orders
// the steps; step() sets mMode, which tells sampler() what to acquire and update() what to change,
// and hands keywords to dispatchKeyword(). The size step writes to the settings object, and
// refreshOutline() reshapes the preview from there. persistSettings() loads the last-used values
// into the preview and, after a placement, writes back those that differ from mStart. mCreated
// lists the added spaces, newest last, for Undo.
constexpr double kSpaceStartSide = 1200.0;
// Angles closer than this count as unmoved in sampler(), so tiny cursor noise does not redraw the
// preview.
constexpr double kSpaceAngleTolerance = 1e-8;

// The location, rotation, size and match-what texts go through spaceJigText() and receive the list
// of choices; the others are shown as they are, after a line break.
enum SpaceJigText : unsigned {
  kLocationPrompt = 6145,
  kRotationPrompt = 6146,
  kSizePrompt = 6147,
  kAreaPrompt = 4062,
  kLengthPrompt = 4074,
  kWidthPrompt = 4075,
  kHeightPrompt = 4073,
  kMatchPickPrompt = 3871,
  kMatchWhatPrompt = 6152,
};

/// What "MAtch" copies, in the order of its keyword list; "All" is the default.
enum SpaceMatchWhat { kMatchStyle, kMatchLength, kMatchWidth, kMatchHeight, kMatchAll };

// One row of a keyword table: the three values handed to QorKeywordArray::add(), where the global
// name is the one matchSpace() looks an answer up by.
struct SpaceKeyword {
  unsigned localId;
  const char* global;
  unsigned displayId;
};
// The rows must stay in the order of the Keyword enum, because dispatchKeyword() switches on the
// row index; the local ids follow another order. Names that begin alike differ in their capitals:
// STyle and SIze, MOve and MAtch.
constexpr SpaceKeyword kSpaceKeywords[] = {
    {5514, "STyle", 4924},  {5507, "Area", 4917}, {5510, "Length", 4920}, {5516, "WIdth", 4926},
    {5509, "Height", 4919}, {5512, "MOve", 4922}, {5513, "SIze", 4923},   {5508, "Drag", 4918},
    {5511, "MAtch", 4921},  {5515, "Undo", 4925}};
// The rows must stay in the order of SpaceMatchWhat: matchSpace() compares the row index with
// those values and sets the default by kMatchAll.
constexpr SpaceKeyword kSpaceMatchKeywords[] = {{5714, "Style", 5113},
                                                {5713, "Length", 5112},
                                                {5715, "Width", 5114},
                                                {5712, "Height", 5111},
                                                {5711, "All", 5110}};

/// Which corner "Drag" puts on the insertion point next: kept while the
/// module is loaded, so that it goes on from one command to the next.
int gSpaceDragCounter = 0;

/// The text of the plug-in's library with the choice list and a value put in.
std::string spaceJigText(unsigned id, const std::string& list, const std::string& value = {})
{
  // The text from the library is used as a printf format, so its conversions have to be string
  // ones, the list first and the value second. A format that takes only the list is fine, as
  // surplus arguments are ignored.
  const std::string format = qorEdifexText(id);
  std::string out(format.size() + list.size() + value.size() + 64, '\0');
  const int written =
      std::snprintf(out.data(), out.size(), format.c_str(), list.c_str(), value.c_str());
  // Cuts the buffer to the characters written; a formatting error, reported as a negative count,
  // gives an empty prompt.
  out.resize(written > 0 ? std::size_t(written) : 0);
  return out;
}

/// The rectangle with its lower left corner at the origin.
void spaceRectangleAtOrigin(double length, double width, QorGeProfile& profile)
{
  // The ring is placed by its centre, so half of each side brings the lower left corner to the
  // origin: 1200 by 800 is centred on (600, 400).
  qorAddRectangleRing(length, width, 0.0, KyGeVector2d(length / 2.0, width / 2.0), profile);
}

} // namespace

// The normal, rotation and elevation of the UCS are read once here and used for the whole run;
// only the elevation changes later, with each point sampled. All keywords are added at the start,
// and preparePrompt() switches Undo on and off.
QorUiPromptSpaceCreateEx::QorUiPromptSpaceCreateEx()
    : QorUiPromptCreateStyleBasedEx("QOR_SPACE_STYLES", QorDbSpaceStyle::desc()),
      mKeywords(qorEdifexAppName().c_str())
{
  KyDbDatabase* db = database();
  mNormal = qorGetUcsZAxis(db);
  mUcsRotation = qorGetUcsRotationAngle(db);
  mElevation = qorCurrentElevation();
  for (const SpaceKeyword& keyword : kSpaceKeywords)
    mKeywords.add(keyword.localId, keyword.global, keyword.displayId, 1, 1);
}

// The outline -------------------------------------------------------------------

void QorUiPromptSpaceCreateEx::resetOutline()
{
  QorDbSpace* space = preview();
  KyDbDatabase* db = database();
  if (!space || !db)
    return;
  // The square is set first and stays as the outline when the style cannot be opened or lacks one
  // of its nominal sizes.
  QorGeProfile square;
  spaceRectangleAtOrigin(kSpaceStartSide, kSpaceStartSide, square);
  space->setProfile(square);
  qorTransformByUcs(*space, db);
  QorDbSpaceStyle* style = nullptr;
  if (qorOpenSpaceStyle(style, space->styleId(), KyDbOpenMode::eForRead) != Kymo::eOk)
    return;
  if (style->nominalLength() > 0.0 && style->nominalWidth() > 0.0 && space->profile()) {
    space->profile()->scaleToSize(style->nominalLength(), style->nominalWidth());
    // The profile was scaled in place through its pointer, so the space has to be told;
    // setProfile() above needs no such call here.
    space->profileChanged();
  }
  style->close();
}

// Sizes flow one way here, from the settings to the preview. When length or width is 0 the early
// return also leaves the height as it was.
void QorUiPromptSpaceCreateEx::refreshOutline()
{
  QorDbSpace* space = preview();
  const double length = settings()->realProperty(kQorSpaceLength);
  const double width = settings()->realProperty(kQorSpaceWidth);
  // A length or width of 0 would leave no outline to place.
  if (!space || length <= 0.0 || width <= 0.0)
    return;
  if (QorGeProfile* outline = space->profile();
      outline && outline->scaleToSize(length, width) == Kymo::eOk) {
    space->profileChanged();
  } else {
    // Without an outline that can be scaled a new rectangle is made. It has its lower left corner
    // on the insertion point, whichever corner Drag had put there.
    QorGeProfile rectangle;
    spaceRectangleAtOrigin(length, width, rectangle);
    space->setProfile(rectangle);
  }
  space->setHeight(settings()->realProperty(kQorSpaceHeight));
}

void QorUiPromptSpaceCreateEx::onPropertyChanged(DISPID id)
{
  // The size-on-screen and constrain values shape nothing until a size is given.
  if (id == kQorSpaceSizeOnScreen || id == kQorSpaceConstrain)
    return;
  // The base class handles the change first. A new style then brings new limits into the settings,
  // quietly, because this write comes from the code and not from the palette; the outline follows
  // last, from the settings as they then stand.
  QorUiPromptCreateStyleBasedEx::onPropertyChanged(id);
  if (id == kQorSpaceStyleName)
    if (QorDbSpace* space = preview())
      quietly([&] { settings()->takeLimitsFrom(*space); });
  refreshOutline();
}

void QorUiPromptSpaceCreateEx::prepareSeededObject(const QorDbSpace& source, QorDbSpace& preview)
{
  // A space like the source, not on its outline: a rectangle as large as
  // its extents, free of what the source was linked to.
  preview.setRotation(0.0);
  // A source without a positive length or width gets a side of 1, so that the rectangle never
  // collapses and can still be scaled later.
  const double length = source.length() > 0.0 ? source.length() : 1.0;
  const double width = source.width() > 0.0 ? source.width() : 1.0;
  QorGeProfile rectangle;
  spaceRectangleAtOrigin(length, width, rectangle);
  preview.setProfile(rectangle);
  preview.setLinkedId(KyDbObjectId());
  // Runs backwards because removing an entry moves the later ones down: with three links, a
  // forward loop would remove 0, then skip the one that slid into its place.
  for (int k = preview.linkedIdCount() - 1; k >= 0; --k)
    preview.removeLinkedId(k);
}

// The palette's creation values -------------------------------------------------

IDynamicProperty2* QorUiPromptSpaceCreateEx::creationProperty(DISPID id) const
{
  // Every id other than size-on-screen shares the constrain slot, so a third property would need a
  // slot of its own.
  CComPtr<IDynamicProperty2>& held =
      id == kQorSpaceSizeOnScreen ? mSizeOnScreenProperty : mConstrainProperty;
  // The member keeps the reference and callers get a bare pointer, which they must not release. A
  // failed lookup is not remembered: the next call tries again.
  if (held)
    return held;
  CComPtr<IQorCommonResourcesService> service;
  CComPtr<IUnknown> handler;
  if (qorGetCommonResources(service, true) && service &&
      service->getPropertyHandler(CComBSTR::fromUtf8(QorDbSpace::desc()->name()), id, &handler) ==
          S_OK &&
      handler)
    held = kyComQuery<IDynamicProperty2>(handler);
  return held;
}

bool QorUiPromptSpaceCreateEx::sizeOnScreen() const
{
  IDynamicProperty2* property = creationProperty(kQorSpaceSizeOnScreen);
  CComVariant value, flag;
  // A missing property, a failed read and a value that does not convert to a boolean all count as
  // "not on screen", which makes doPrompt() leave out the size step.
  if (!property || FAILED(property->GetCurrentValueData(settingsUnknown(), &value)) ||
      FAILED(VariantChangeType(&flag, &value, 0, VT_BOOL)))
    return false;
  return flag.boolVal != VARIANT_FALSE;
}

void QorUiPromptSpaceCreateEx::setSizeOnScreen(bool on)
{
  if (IDynamicProperty2* property = creationProperty(kQorSpaceSizeOnScreen))
    property->SetCurrentValueData(settingsUnknown(), CComVariant(on));
}

int QorUiPromptSpaceCreateEx::constrain() const
{
  constexpr int kAreaConstrained = 3;
  IDynamicProperty2* property = creationProperty(kQorSpaceConstrain);
  CComVariant value, number;
  // The same three failures give the area constraint here, which applySize() turns into a write to
  // the area.
  if (!property || FAILED(property->GetCurrentValueData(settingsUnknown(), &value)) ||
      FAILED(VariantChangeType(&number, &value, 0, VT_I4)))
    return kAreaConstrained;
  return int(number.lVal);
}

void QorUiPromptSpaceCreateEx::setConstrain(int value)
{
  if (IDynamicProperty2* property = creationProperty(kQorSpaceConstrain))
    property->SetCurrentValueData(settingsUnknown(), CComVariant(std::int32_t(value)));
}

// Last-used values ------------------------------------------------------------

QorUiPromptSpaceCreateEx::LastUsed QorUiPromptSpaceCreateEx::valuesInForce() const
{
  // Without a preview the four lengths keep the zeros of LastUsed, while the style name, constrain
  // and size-on-screen values still come from the settings.
  LastUsed values;
  values.styleName = settings()->textProperty(kQorSpaceStyleName);
  if (const QorDbSpace* space = preview()) {
    values.ceilingThickness = space->ceilingThickness();
    values.height = space->height();
    values.floorThickness = space->floorThickness();
    values.heightAboveCeiling = space->heightAboveCeiling();
  }
  values.constrain = constrain();
  values.sizeOnScreen = sizeOnScreen();
  return values;
}

void QorUiPromptSpaceCreateEx::rememberSettings()
{
  // Has to run after the loading and before the first placement: otherwise persistSettings(false)
  // would compare with the zeros of LastUsed and write values nobody changed.
  mStart = valuesInForce();
}

void QorUiPromptSpaceCreateEx::persistSettings(bool load)
{
  KyDbDatabase* db = database();
  QorDbSpace* space = preview();
  const std::string section = registrySection();
  // The outline and rotation are reset even when there is no registry section to read, since the
  // check for the section comes only afterwards.
  if (load && space) {
    // Each command starts from the square, sized by the style it was given,
    // along the UCS x axis.
    resetOutline();
    // Same formula as in update(), mRotation - mUcsRotation, with mRotation at 0.
    space->setRotation(-mUcsRotation);
  }
  if (!db || !space || section.empty())
    return;
  const QorRegDefsUi registry(db, qorEdifexApp(), section);
  if (load) {
    // The style name is only kept (written when missing): the space takes
    // the style the command chose in this drawing, which may lack the other.
    registry.getString("StyleName", settings()->textProperty(kQorSpaceStyleName).c_str());
    // The defaults depend on the unit system of the registry, not of the drawing: a missing
    // SpaceHeight starts from 108 when imperial and from 2750 otherwise.
    const bool imperial = registry.isImperial();
    // Registry-unit defaults: the reads convert them with the value.
    space->setCeilingThickness(registry.getUnitDouble("CeilingThickness", imperial ? 2.0 : 50.0));
    space->setHeight(registry.getUnitDouble("SpaceHeight", imperial ? 108.0 : 2750.0));
    space->setFloorThickness(registry.getUnitDouble("FloorThickness", imperial ? 6.0 : 150.0));
    space->setHeightAboveCeiling(
        registry.getUnitDouble("HeightAboveCeiling", imperial ? 40.0 : 1015.0));
    setConstrain(registry.getInt("Constrain", 0));
    setSizeOnScreen(registry.getBool("SetOnScreen", false));
    showPreviewValues();
    return;
  }
  if (!seedId().isNull())
    return; // a copy of a space the user picked says nothing of the next command
  const LastUsed now = valuesInForce();
  if (now.styleName != mStart.styleName)
    registry.setString("StyleName", now.styleName.c_str());
  const struct {
    const char* name;
    double now, start;
  } reals[] = {
      {"CeilingThickness", now.ceilingThickness, mStart.ceilingThickness},
      {"SpaceHeight", now.height, mStart.height},
      {"FloorThickness", now.floorThickness, mStart.floorThickness},
      {"HeightAboveCeiling", now.heightAboveCeiling, mStart.heightAboveCeiling},
  };
  // Exact comparison is enough, as a value nobody touched is still the very number remembered.
  // With 2750 loaded, a height of 3000 is written after the first space; mStart then holds 3000
  // and the next space writes nothing.
  for (const auto& value : reals)
    if (value.now != value.start)
      registry.setUnitDouble(value.name, value.now);
  if (now.constrain != mStart.constrain)
    registry.setInt("Constrain", now.constrain);
  if (now.sizeOnScreen != mStart.sizeOnScreen)
    registry.setBool("SetOnScreen", now.sizeOnScreen);
  // A value written is not written again after the next space.
  mStart = now;
}

// The placing loop ------------------------------------------------------------

int QorUiPromptSpaceCreateEx::doPrompt()
{
  // A result of 0 ends the run from any step and drops the space in hand; 3, from Move, goes back
  // to the location without placing. Size-on-screen is asked only after the location step, so that
  // the SIze keyword given there already counts for this space.
  for (;;) {
    int result = step(kLocation);
    if (result == 1 && sizeOnScreen())
      result = step(kSizeMode);
    if (result == 1)
      result = step(kRotation);
    if (result == 0)
      break;
    if (result == 1)
      placeSpace();
  }
  return 3;
}

/// 1 go on, 0 stop, 3 start again at the location.
int QorUiPromptSpaceCreateEx::step(Mode mode)
{
  mMode = mode;
  for (;;) {
    // Repeated on every pass, because a keyword may have changed what the prompt shows: after Undo
    // takes back the last space, Undo itself must leave the list.
    preparePrompt();
    const KyEdJig::DragStatus status = drag();
    // At the location step kOther is accepted as well as a picked point; in the later steps it
    // only asks again.
    if (status == KyEdJig::kNormal || (mode == kLocation && status == KyEdJig::kOther)) {
      if (mode != kLocation)
        mDefaultRotation = mRotation;
      return 1;
    }
    if (status == KyEdJig::kCancel || status == KyEdJig::kNull)
      return 0;
    // Positive statuses are keywords. An answer of 2 from dispatchKeyword() means "handled, ask
    // again" and never leaves this loop, so callers see only 0, 1 or 3.
    if (status > 0)
      if (const int answer = dispatchKeyword(status); answer != 2)
        return answer;
    // Anything else, a palette change among them, asks again.
  }
}

void QorUiPromptSpaceCreateEx::preparePrompt()
{
  // Undo is offered only while this run has a space to take back.
  mKeywords.setEnabled(mCreated.empty() ? 0 : 1, kUndo, kUndo);
  std::string list;
  mKeywords.bracketList(list);
  mKeywords.keywordString(mJigKeywords);
  setKeywordList(mJigKeywords.c_str());
  if (mMode == kRotation) {
    std::string angle;
    qorFormatAngle(mDefaultRotation, angle);
    setDispPrompt(spaceJigText(kRotationPrompt, list, angle).c_str());
  } else if (mMode == kSizeMode) {
    mDefaultSize = settings()->realProperty(kQorSpaceLength);
    std::string size;
    qorFormatLength(mDefaultSize, size);
    setDispPrompt(spaceJigText(kSizePrompt, list, size).c_str());
  } else {
    setDispPrompt(spaceJigText(kLocationPrompt, list).c_str());
  }
}

KyGePoint3d QorUiPromptSpaceCreateEx::placed(const KyGePoint3d& point) const
{
  const KyGePlane plane = qorGetUcsPlane(database());
  // Drops the point onto the UCS plane along the normal, then lifts it to mElevation: a point 250
  // above the plane ends at 100 when mElevation is 100.
  return point - mNormal * plane.signedDistanceTo(point) + mNormal * mElevation;
}

KyEdJig::DragStatus QorUiPromptSpaceCreateEx::sampler()
{
  if (!preview() || !database())
    return KyEdJig::kCancel;
  setKeywordList(mJigKeywords.c_str());
  constexpr int kControls = KyEdJig::kNullResponseAccepted | KyEdJig::kAnyBlankTerminatesInput;
  if (mMode == kLocation) {
    setUserInputControls(kControls | KyEdJig::kAccept3dCoordinates);
    KyGePoint3d point;
    if (const auto status = acquirePoint(point); status != KyEdJig::kNormal)
      return status;
    // Must come before placed(), which lifts the point to mElevation; with the order turned round
    // the point would get the height of the one before.
    mElevation = qorUcsElevation(point);
    point = placed(point);
    // mLastLocation is the point update() last drew. Reporting no change for the same point spares
    // the preview a redraw.
    if (point.isEqualTo(mLastLocation))
      return KyEdJig::kNoChange;
    mLocation = point;
    return KyEdJig::kNormal;
  }
  setUserInputControls(kControls | KyEdJig::kAccept3dCoordinates | KyEdJig::kGovernedByOrthoMode);
  if (mMode == kSizeMode) {
    double distance = 0.0;
    const auto status = acquireDist(distance, mLocation);
    if (status == KyEdJig::kNull) {
      mSizeDistance = mDefaultSize;
      return KyEdJig::kNormal;
    }
    if (status != KyEdJig::kNormal)
      return status;
    if (qorIsEqualWithinTolerance(distance, mSizeDistance, KyGeContext::gTol.equalPoint()))
      return KyEdJig::kNoChange;
    mSizeDistance = distance;
    return KyEdJig::kNormal;
  }
  double angle = 0.0;
  const auto status = acquireAngle(angle, mLocation);
  // Enter accepts the angle shown in the prompt, so it is turned into a normal answer; passed on
  // as kNull it would make step() end the whole run.
  if (status == KyEdJig::kNull) {
    mRotation = mDefaultRotation;
    return KyEdJig::kNormal;
  }
  if (status != KyEdJig::kNormal)
    return status;
  if (std::fabs(angle - mRotation) <= kSpaceAngleTolerance)
    return KyEdJig::kNoChange;
  mRotation = angle;
  return KyEdJig::kNormal;
}

bool QorUiPromptSpaceCreateEx::update()
{
  QorDbSpace* space = preview();
  if (!space)
    return false;
  // Only what the current step asks for is changed, so location, size and rotation settled earlier
  // stay as they are.
  if (mMode == kLocation) {
    mLastLocation = mLocation;
    space->setLocation(mLocation);
  } else if (mMode == kSizeMode) {
    // The settings' own change, not the palette's: the drag goes on.
    quietly([&] { applySize(mSizeDistance); });
    refreshOutline();
  } else {
    // The angle is acquired in one frame and stored in another, so the UCS rotation is taken off:
    // 0.75 acquired with a UCS rotation of 0.5 stores 0.25.
    space->setRotation(mRotation - mUcsRotation);
  }
  return true;
}

void QorUiPromptSpaceCreateEx::applySize(double distance)
{
  struct Dimension {
    DISPID value, minimum, maximum;
  };
  constexpr Dimension kLength{kQorSpaceLength, kQorSpaceMinimumLength, kQorSpaceMaximumLength};
  constexpr Dimension kWidth{kQorSpaceWidth, kQorSpaceMinimumWidth, kQorSpaceMaximumWidth};
  constexpr Dimension kArea{kQorSpaceArea, kQorSpaceMinimumArea, kQorSpaceMaximumArea};
  const int by = constrain();
  // 1 drives the width, 0 and 2 the length, and any other value the area.
  const Dimension& set = by == 1 ? kWidth : by == 0 || by == 2 ? kLength : kArea;
  const double low = settings()->realProperty(set.minimum);
  const double high = settings()->realProperty(set.maximum); // 0: none
  // With limits of 500 and 3000, a distance of 200 becomes 500 and 4000 becomes 3000; with a
  // maximum of 0 the 4000 stays.
  double value = std::max(distance, low);
  if (high > 0.0)
    value = std::min(value, high);
  settings()->putProperty(set.value, CComVariant(value));
}

void QorUiPromptSpaceCreateEx::placeSpace()
{
  QorDbSpace* space = preview();
  KyDbDatabase* db = database();
  if (!space || !db)
    return;
  auto added = std::make_unique<QorDbSpace>();
  KyDbObjectId id;
  // The copy is appended only when it succeeded; otherwise the unique pointer deletes it. Only an
  // id that really entered the drawing is listed, announced and followed by the writing of
  // settings.
  if (copyElement(*space, *added, db) == Kymo::eOk &&
      qorAppendToCurrentSpace(std::move(added), id) == Kymo::eOk) {
    mCreated.push_back(id);
    qorAnnounceElementMade(document(), seedId(), id);
    persistSettings(false);
  }
  // The next space starts along the UCS x axis; the default rotation stays.
  space->setRotation(-mUcsRotation);
  // Has to go together with the line above: sampler() compares the next angle with mRotation, so
  // the two must describe the same direction.
  mRotation = 0.0;
}

// Keywords --------------------------------------------------------------------

int QorUiPromptSpaceCreateEx::dispatchKeyword(KyEdJig::DragStatus status)
{
  int index = -1;
  // The status is a keyword number of the prompt, which findEnabled() turns into a row of
  // kSpaceKeywords; an unknown one just asks again.
  if (!mKeywords.findEnabled(int(status), index))
    return 2;
  switch (index) {
  case kStyle:
    chooseStyle();
    break;
  case kArea:
    askSetting(kAreaPrompt, kQorSpaceArea, kQorSpaceMinimumArea, kQorSpaceMaximumArea, true);
    break;
  case kLength:
    askSetting(kLengthPrompt, kQorSpaceLength, kQorSpaceMinimumLength, kQorSpaceMaximumLength,
               false);
    break;
  case kWidth:
    askSetting(kWidthPrompt, kQorSpaceWidth, kQorSpaceMinimumWidth, kQorSpaceMaximumWidth, false);
    break;
  case kHeight:
    askSetting(kHeightPrompt, kQorSpaceHeight, 0, 0, false);
    break;
  case kMove:
    // Move gives up the current step and leads back to the location; the preview keeps its size
    // and nothing is added.
    return 3;
  case kSize:
    setSizeOnScreen(!sizeOnScreen());
    break;
  case kDrag:
    dragCorner();
    break;
  case kMatch:
    matchSpace();
    break;
  case kUndo:
    undoLastSpace();
    break;
  default:
    break;
  }
  return 2;
}

bool QorUiPromptSpaceCreateEx::askSetting(unsigned textId, DISPID property, DISPID minimum,
                                          DISPID maximum, bool area)
{
  const std::string text = "\n" + qorEdifexText(textId) + " ";
  // The present value is offered as the default. Any outcome other than a value returns false and
  // leaves the property untouched.
  const double current = settings()->realProperty(property);
  // A limit of 0 is none; a value outside the style's limits is refused
  // and asked again, a length or area of 0 never taken.
  const double low = minimum ? settings()->realProperty(minimum) : 0.0;
  const double high = maximum ? settings()->realProperty(maximum) : 0.0;
  const bool ranged = low > 0.0 || high > 0.0;
  const auto ask = [&](QorUiPrNumber& prompt) {
    // With only one limit the other end is filled in: a maximum of 5000 alone gives a range from
    // the smallest positive double to 5000, which still refuses 0; a minimum of 10 alone gives 10
    // up to the largest double.
    if (ranged)
      prompt.setRange(low > 0.0 ? low : std::numeric_limits<double>::min(),
                      high > 0.0 ? high : std::numeric_limits<double>::max());
    return prompt.acquire() == kQorPromptValue;
  };
  const int kind = ranged ? kQorInRange : kQorPositive;
  double answer = 0.0;
  // Area is asked as a plain number, the lengths as distances; the limits are handled alike for
  // both.
  if (area) {
    QorUiPrDoubleDef prompt(text.c_str(), nullptr, kind, current);
    if (!ask(prompt))
      return false;
    answer = prompt.value();
  } else {
    QorUiPrDistDef prompt(text.c_str(), nullptr, kind, current);
    if (!ask(prompt))
      return false;
    answer = prompt.value();
  }
  return SUCCEEDED(settings()->putProperty(property, CComVariant(answer)));
}

void QorUiPromptSpaceCreateEx::dragCorner()
{
  QorDbSpace* space = preview();
  QorGeProfile* outline = space ? space->profile() : nullptr;
  if (!outline)
    return;
  KyGePoint2d upperLeft, lowerRight;
  outline->getExtents(upperLeft, lowerRight);
  // Lower right, upper right, upper left, lower left onto the point in turn.
  const KyGeVector2d moves[] = {
      {-lowerRight.x, 0.0}, {0.0, -upperLeft.y}, {-upperLeft.x, 0.0}, {0.0, -lowerRight.y}};
  // Each move works from the extents as they are now. From a 1200 square with its lower left
  // corner at the origin and the counter at 0, the moves are -1200 in x, -1200 in y, +1200 in x
  // and +1200 in y, and the square is back where it began.
  outline->translateBy(moves[gSpaceDragCounter]);
  space->profileChanged();
  gSpaceDragCounter = (gSpaceDragCounter + 1) % 4;
}

void QorUiPromptSpaceCreateEx::matchSpace()
{
  QorUiPrEntitySetSingle pick(("\n" + qorEdifexText(kMatchPickPrompt)).c_str());
  pick.addClass(QorDbSpace::desc(), 0);
  if (pick.acquire() != kQorPromptValue || pick.objectId().isNull())
    return;
  QorKeywordArray what(qorEdifexAppName().c_str());
  for (const SpaceKeyword& keyword : kSpaceMatchKeywords)
    what.add(keyword.localId, keyword.global, keyword.displayId, 1, 1);
  what.setDefault(kMatchAll);
  std::string list, defaultGlobal, defaultShown, keywordString;
  what.bracketList(list, defaultGlobal, defaultShown, true);
  what.keywordString(keywordString);
  QorUiPrKeyWordDef ask(spaceJigText(kMatchWhatPrompt, list).c_str(), keywordString.c_str(),
                        defaultGlobal.c_str(), defaultShown.c_str());
  int index = -1;
  // An answer without a keyword means the default, All; a cancelled prompt copies nothing.
  if (ask.acquire() != kQorPromptValue ||
      !what.findGlobal(ask.keyword() ? ask.keyword() : defaultGlobal.c_str(), index))
    return;
  // Opened only after both prompts, so the source is not held open while the user answers.
  KyDbOpenGuard<QorDbSpace> source(pick.objectId(), KyDbOpenMode::eForRead);
  QorDbSpace* space = preview();
  if (!source || !space)
    return;
  const bool all = index == kMatchAll;
  if (all || index == kMatchStyle)
    space->setStyleId(source->styleId());
  QorGeProfile* outline = space->profile();
  // Each side copied keeps the other as it was.
  if (outline && source->length() > 0.0 && source->width() > 0.0) {
    const double length = all || index == kMatchLength ? source->length() : space->length();
    const double width = all || index == kMatchWidth ? source->width() : space->width();
    if (outline->scaleToSize(length, width) == Kymo::eOk)
      space->profileChanged();
  }
  if (all || index == kMatchHeight)
    space->setHeight(source->height());
  source.close();
  showPreviewValues();
  // Comes last because it takes length, width and height from the settings, not from the preview
  // just changed.
  refreshOutline();
}

void QorUiPromptSpaceCreateEx::chooseStyle()
{
  qorPromptStyleNameDefault(styleNames(), settingsUnknown());
}

void QorUiPromptSpaceCreateEx::undoLastSpace()
{
  if (mCreated.empty())
    return;
  KyDbOpenGuard<QorDbSpace> added(mCreated.back(), KyDbOpenMode::eForWrite);
  // The id stays in mCreated when the space cannot be opened, so Undo remains on offer and can be
  // tried again.
  if (added.status() != Kymo::eOk) {
    qorTraceError(added.status());
    return;
  }
  // The space taken back gives its values to the next one.
  if (QorDbSpace* space = preview();
      space && copyElement(*added.get(), *space, database()) == Kymo::eOk) {
    mLastLocation = space->location();
    showPreviewValues();
  }
  // The values were copied out above, while the space was still there; the id leaves the list only
  // after the erasing, which keeps mCreated to spaces not yet taken back.
  added->erase();
  mCreated.pop_back();
}
