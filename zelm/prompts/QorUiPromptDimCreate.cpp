// QorUiPromptDimCreate.cpp - picking, placing, turning and appending a new
// dimension group.
#include "QorUiPromptDimCreate.h"

#include <cmath>

#include "KyDbHostApplicationServices.h"
#include "KyDbSymbolTable.h"
#include "KyEdSelection.h"
#include "KyGeContext.h"
#include "KyWinUser.h"
#include "QorCoordSystems.h"
#include "QorDbDimensionStyle.h"
#include "QorDbDispPropsDimGroup.h"
#include "QorDbLayoutGrid.h"
#include "QorDimChains.h"
#include "QorEdifexKeywords.h"
#include "QorGePoints.h"
#include "QorRegDefs.h"
#include "QorShortcuts.h"
#include "QorSpaces.h"
#include "QorTazmirApp.h"
#include "QorUiCmdDimension.h"
#include "QorUiPrEntity.h"
#include "QorZelmServices.h"

namespace {

// Leads the user through creating a dimension group. doPrompt() loops over mState, from selecting
// to placing and finally finished, with rotating as a side step from placing. Picked objects go
// into mObjects and mGeometry; during a drag sampler() reads the input, update() moves mGeometry,
// and handleDragStatus() picks the next step. An accepted point makes createDimensionGroup() copy
// the preview into a new group, append it and then attach the objects. The keyword flags depend on
// the state, so updateKeywords() has to run before promptText().
constexpr unsigned kRejectedText = 30415;
constexpr unsigned kSelectText = 30481;
constexpr unsigned kAlignText = 30482;
constexpr unsigned kRotateText = 30483;
constexpr unsigned kPlaceText = 30513;
constexpr unsigned kNoClassesText = 30860;
constexpr unsigned kCreateFailedText = 30807;
constexpr unsigned kCreationFailedText = 30814;

// The order is fixed: updateKeywords() has one flag per row in this order, and handleKeyword()
// gets the row's index.
constexpr QorEdifexKeywordRow kDimKeywords[] = {
    {30458, "Style", 30433},
    {30456, "Rotation", 30431},
    {30441, "Align", 30416},
};

/// A 2d layout grid with a custom grid has no points a chain could measure.
bool isRefusedGrid(KyDbObjectId id)
{
  KyDbOpenGuard<QorDbLayoutGrid2d> grid(id, KyDbOpenMode::eForRead);
  // An id that cannot be opened as such a grid is not refused.
  return grid && grid->shapeType() == QorImpLayoutGrid2d::kCustom;
}

std::string dimStyleName(KyDbDatabase* db, KyDbObjectId id)
{
  std::string name;
  // A null id or an unusable dictionary gives an empty name, which applyTo() takes as "leave the
  // style alone".
  if (QorDictDimensionStyle styles(db); !id.isNull() && styles.isValid(true))
    styles.nameAt(id, name);
  return name;
}

/// Unlocks a layer for the life of the guard.
class LayerUnlockGuard {
public:
  explicit LayerUnlockGuard(KyDbObjectId layer) : mLayer(layer)
  {
    // The record is held open only inside the constructor, not for the life of the guard; the
    // destructor opens it anew.
    KyDbOpenGuard<KyDbLayerTableRecord> record(layer, KyDbOpenMode::eForWrite);
    mOpened = bool(record);
    if (mOpened && record->isLocked()) {
      record->setIsLocked(false);
      mWasLocked = true;
    }
  }
  ~LayerUnlockGuard()
  {
    // Only a layer this guard unlocked is locked again; one that was unlocked before stays so.
    if (!mWasLocked)
      return;
    if (KyDbOpenGuard<KyDbLayerTableRecord> record(mLayer, KyDbOpenMode::eForWrite); record)
      record->setIsLocked(true);
  }
  // A copy would lock the layer again when the first of the two ends, while the other still needs
  // it open.
  LayerUnlockGuard(const LayerUnlockGuard&) = delete;
  LayerUnlockGuard& operator=(const LayerUnlockGuard&) = delete;
  bool opened() const { return mOpened; }

private:
  KyDbObjectId mLayer;
  bool mOpened = false;
  bool mWasLocked = false;
};

} // namespace

// --- the settings ---

const QorAutomationClass& qorDimensionAutomationClass()
{
  static const QorAutomationClass cls(
      {0xE7B8C704, 0xBF69, 0x431B, {0x91, 0x53, 0x1F, 0xF0, 0xDE, 0xF8, 0xF6, 0x13}},
      {0xE7B8C703, 0xBF69, 0x431B, {0x91, 0x53, 0x1F, 0xF0, 0xDE, 0xF8, 0xF6, 0x13}},
      {{kQorDimensionStyleName, "StyleName", VT_BSTR}});
  return cls;
}

QorDimGroupSettings::QorDimGroupSettings() : QorAutomationObject(qorDimensionAutomationClass())
{
  putTextProperty(kQorDimensionStyleName, "");
}

void QorDimGroupSettings::takeFrom(const QorDbDimensionGroup& group, KyDbDatabase* database)
{
  // The name is kept instead of the id, so applyTo() looks the style up again in the database it
  // is given.
  putTextProperty(kQorDimensionStyleName, dimStyleName(database, group.styleId()));
}

Kymo::ErrorStatus QorDimGroupSettings::applyTo(QorDbDimensionGroup& group,
                                               KyDbDatabase* database) const
{
  const std::string name = textProperty(kQorDimensionStyleName);
  if (name.empty())
    return Kymo::eOk;
  QorDictDimensionStyle styles(database);
  KyDbObjectId style;
  // An unknown name is reported and the group keeps its present style.
  if (!styles.isValid(true) || styles.getAt(name.c_str(), style) != Kymo::eOk)
    return Kymo::eKeyNotFound;
  // Setting the style the group already has is skipped.
  return style == group.styleId() ? Kymo::eOk : group.setStyle(style);
}

// --- the prompt ---

QorUiPromptDimCreate::QorUiPromptDimCreate()
    : QorUiPromptCreateStyleBasedEx(QorDictDimensionStyle::kName, QorDbDimensionStyle::desc()),
      mKeywords(qorTazmirAppName().c_str())
{
  // The keywords must be in the array before updateKeywords(), which walks over those it finds
  // there.
  qorAddEdifexKeywords(mKeywords, kDimKeywords);
  updateKeywords();
  applyDisplayProps();
  setUpPlane();
}

void QorUiPromptDimCreate::applyDisplayProps()
{
  // These values hold while there is no preview or it has no style.
  bool fixed = true;
  double length = 0.5;
  KyDbObjectId hostStyle;
  if (const QorDbDimensionGroup* group = preview(); group && !group->styleId().isNull()) {
    const QorDimGroupDispData props = qorDimGroupDispData(*group);
    fixed = props.extensionLineMode == 1;
    // The style's length counts only for fixed lines; in the other mode the geometry still gets
    // 0.5.
    if (fixed)
      length = props.extensionLength;
    hostStyle = props.hostDimStyle;
  }
  mGeometry.setFixedExtensionLines(fixed);
  mGeometry.setExtensionLineLength(length);
  mGeometry.setDimensionStyle(hostStyle);
}

void QorUiPromptDimCreate::setUpPlane()
{
  const KyDbDatabase* db = database();
  if (!db)
    return;
  const KyGePlane plane = qorGetUcsPlane(db);
  // The elevation is the signed distance of the user plane from the world origin. With an upward
  // normal, a plane at z 5 has the origin below it and gives 5; one at z -3 has it above and gives
  // -3.
  const double distance =
      plane.closestPointTo(KyGePoint3d::kOrigin).distanceTo(KyGePoint3d::kOrigin);
  mGeometry.setElevation(qorIsAbovePlane(KyGePoint3d::kOrigin, plane) ? -distance : distance);
  mGeometry.setPlane(qorGetUcsXAxis(db), qorGetUcsYAxis(db), plane.normal());
}

void QorUiPromptDimCreate::updateKeywords()
{
  // With preset objects the selection prompt never appeared, so Style is offered while placing
  // instead.
  const bool all = mState == kPlacing && mObjectsPreset;
  const int style = mState == kSelecting || all ? 1 : 0;
  const int turns = mState == kSelecting ? 0 : 1;
  // One flag per keyword row: selecting gives 1, 0, 0, placing gives 0, 1, 1, or 1, 1, 1 with
  // preset objects. A further row in kDimKeywords needs a further flag here.
  const int flags[] = {style, turns, turns};
  for (int i = 0; i < mKeywords.count(); ++i) {
    mKeywords.setShown(flags[i], i, i);
    mKeywords.setEnabled(flags[i], i, i);
  }
}

std::string QorUiPromptDimCreate::promptText() const
{
  std::string list;
  mKeywords.bracketList(list);
  if (mState == kSelecting)
    return qorDimText(kSelectText, list);
  if (mState == kPlacing)
    return qorDimText(kPlaceText, list);
  if (mState == kRotating)
    return qorTazmirLoadString(kRotateText);
  return {};
}

// Returns how many were refused: five picked with one custom grid among them leave four taken and
// give 1. The same objects go to mObjects, attached later, and to mGeometry, which draws them.
int QorUiPromptDimCreate::addObjects(const std::vector<QorDimPickedObject>& picked)
{
  std::vector<QorDimPickedObject> taken;
  for (const QorDimPickedObject& object : picked)
    if (!isRefusedGrid(object.object))
      taken.push_back(object);
  mObjects.insert(mObjects.end(), taken.begin(), taken.end());
  mGeometry.addObjects(taken);
  return int(picked.size() - taken.size());
}

void QorUiPromptDimCreate::takePickFirstSet()
{
  std::vector<KyDbObjectId> implied;
  kyedGetCurrentSelectionSet(implied);
  if (implied.empty())
    return;
  int rejected = 0;
  std::vector<QorDimPickedObject> picked;
  for (KyDbObjectId id : implied) {
    KyDbOpenGuard<KyDbEntity> entity(id, KyDbOpenMode::eForRead);
    // An object that cannot be opened is passed over and not counted as rejected.
    if (!entity)
      continue;
    if (qorDimIsDimensionable(entity->isA()))
      picked.push_back({id, {}});
    else
      ++rejected;
  }
  rejected += addObjects(picked);
  // Empties the host's implied selection even when everything in it was rejected, so a later
  // selectObjects() does not take it again.
  kyedSSSetFirst(nullptr, nullptr);
  if (!mObjects.empty()) {
    mState = kPlacing;
    mObjectsPreset = true;
  }
  if (rejected > 0)
    kyutPrintf("%s", qorDimText(kRejectedText, rejected).c_str());
}

// Answers 0 to go on and 3 to stop. After 0 the state tells doPrompt() whether to ask for objects
// again or to start placing.
int QorUiPromptDimCreate::selectObjects()
{
  takePickFirstSet();
  // The state is already kPlacing here, so no selection prompt is shown.
  if (mObjectsPreset)
    return 0;
  updateKeywords();
  std::string keywordString;
  mKeywords.keywordString(keywordString);
  QorUiPrNestedEntitySet prompt(promptText().c_str(), keywordString.c_str());
  const std::vector<const KyRxClass*> classes = qorDimDimensionableClasses();
  if (classes.empty()) {
    qorShowWarning(qorTazmirLoadString(kNoClassesText).c_str());
    mState = kFinished;
    return 3;
  }
  for (const KyRxClass* cls : classes)
    prompt.addClass(cls, 0);
  prompt.setRejectLockedLayers(0);
  // takePickFirstSet() has dealt with the implied selection by now.
  prompt.setIgnorePickfirst(1);
  switch (prompt.acquire()) {
  case kQorPromptValue: {
    // The state is still kSelecting, so doPrompt() asks again.
    if (prompt.pathCount() == 0)
      return 0;
    mObjects.clear();
    std::vector<QorDimPickedObject> picked;
    for (int i = 0; i < prompt.pathCount(); ++i) {
      std::vector<KyDbObjectId> containers;
      prompt.pathAt(i, containers);
      // The containers are passed along with the object so that one picked inside others can be
      // told by its path.
      picked.push_back(qorDimPickedThrough(prompt.objectIdAt(i), containers));
    }
    const int rejected = addObjects(picked);
    mState = kPlacing;
    if (rejected > 0)
      kyutPrintf("%s", qorDimText(kRejectedText, rejected).c_str());
    return 0;
  }
  case kQorPromptKeyword:
    // Style is the one keyword acted on here; after any keyword the selection is asked again.
    if (int index = -1; mKeywords.findGlobal(prompt.keyword(), index) && index == kStyle)
      askStyle();
    return 0;
  case kQorPromptModeless:
    showPreviewValues();
    return 0;
  default:
    mState = kFinished;
    return 3;
  }
}

void QorUiPromptDimCreate::askStyle()
{
  qorPromptStyleNameDefault(styleNames(), settingsUnknown());
  // The preview takes the style first, because applyDisplayProps() reads the extension lines and
  // host style from it.
  if (QorDbDimensionGroup* group = preview())
    settings()->applyTo(*group, database());
  applyDisplayProps();
}

// Every way out returns 3. Whether a group was made shows in mCreated, which is set once the group
// has been appended.
int QorUiPromptDimCreate::doPrompt()
{
  mState = kSelecting;
  if (selectObjects() != 0)
    return 3;
  for (;;) {
    updateKeywords();
    const std::string text = promptText();
    setDispPrompt(text.c_str());
    if (mState == kFinished)
      return 3;
    if (mState == kSelecting) {
      if (selectObjects() != 0)
        return 3;
      continue;
    }
    // False ends the prompt; true starts another round with keywords and text for the state
    // reached.
    if (!handleDragStatus(drag()))
      return 3;
  }
}

KyEdJig::DragStatus QorUiPromptDimCreate::sampler()
{
  DragStatus status = kNoChange;
  // Enter and a blank both end the input without a value; mSpaceHeld later tells them apart.
  setUserInputControls(kNullResponseAccepted | kAccept3dCoordinates | kAnyBlankTerminatesInput);
  setSpecialCursorType(mState == kSelecting ? 8 : mState == kPlacing ? kCrosshair : kRubberBand);
  std::string keywordString;
  mKeywords.keywordString(keywordString);
  setKeywordList(keywordString.c_str());
  if (mState == kPlacing) {
    KyGePoint3d point;
    status = acquirePoint(point);
    if (status == kNormal) {
      // A point within tolerance of the last one counts as no change, so a resting cursor causes
      // no update.
      if (qorPointsCloserThan(point, mPlacementPoint, qorDimEqualPoint()))
        status = kNoChange;
      else
        mPlacementPoint = point;
    } else {
      // GetKeyState() is negative while the key is down. It is read as the input ends, so that
      // handleDragStatus() can take a blank as a quarter turn.
      mSpaceHeld = GetKeyState(VK_SPACE) < 0;
    }
  } else if (mState == kRotating) {
    double angle = 0.0;
    status = acquireAngle(angle, mPlacementPoint);
    if (status == kNormal) {
      // The angle becomes a point one unit from the placement point, measured from the y axis.
      // Around (2,3) an angle of 0 gives (2,4) and a quarter turn gives (1,3); update() makes that
      // direction the geometry's y direction.
      KyGePoint3d turned = mPlacementPoint + KyGeVector3d::kYAxis;
      turned.rotateBy(angle, KyGeVector3d::kZAxis, mPlacementPoint);
      if (qorPointsCloserThan(turned, mRotationPoint, qorDimEqualPoint()))
        status = kNoChange;
      else
        mRotationPoint = turned;
    }
    // Cleared so that a blank which ends the rotation is not taken for a quarter turn once placing
    // resumes.
    mSpaceHeld = false;
  }
  return status;
}

bool QorUiPromptDimCreate::update()
{
  if (mState == kPlacing) {
    if (qorPointsCloserThan(mPlacementPoint, mGeometry.dimLinePoint(), qorDimEqualPoint()))
      return false;
    mGeometry.setDimLinePoint(mPlacementPoint);
    return true;
  }
  if (mState == kRotating) {
    // The two points give no direction here, so the geometry keeps the one it has.
    if (qorPointsCloserThan(mRotationPoint, mPlacementPoint, qorDimEqualPoint()))
      return true;
    KyGeVector3d v = mRotationPoint - mPlacementPoint;
    if (!v.isZeroLength())
      v.normalize();
    if (qorVectorsCloserThan(v, mGeometry.yDirection(), 1e-8))
      return false;
    mGeometry.setYDirection(v);
  }
  return true;
}

bool QorUiPromptDimCreate::handleDragStatus(DragStatus status)
{
  switch (status) {
  case kNormal:
  case kOther:
    return acceptInput();
  case kCancel:
    // Cancel while rotating only steps back to placing with the direction saved by
    // handleKeyword(); in other states it ends the prompt.
    if (mState != kRotating)
      return false;
    mState = kPlacing;
    mGeometry.setBaseDirection(mSavedDirection);
    return true;
  case kNull:
    // An empty answer while rotating keeps the direction now shown.
    if (mState == kRotating) {
      mDimensionDirection = mGeometry.xDirection();
      mState = kPlacing;
      return true;
    }
    // A blank while placing turns the group by 90 degrees and the drag goes on. Enter falls
    // through and ends the prompt without creating a group.
    if (mSpaceHeld) {
      mGeometry.rotate90();
      mDimensionDirection = mGeometry.xDirection();
      mSpaceHeld = false;
      return true;
    }
    mPlacementPoint = mGeometry.dimLinePoint();
    mDimensionDirection = mGeometry.xDirection();
    return false;
  case kModeless:
    showPreviewValues();
    return true;
  default:
    // A positive status is a keyword's number. Unknown or disabled ones are ignored and the drag
    // goes on.
    if (int index = -1; status > 0 && mKeywords.findEnabled(int(status), index))
      handleKeyword(index);
    return true;
  }
}

bool QorUiPromptDimCreate::acceptInput()
{
  // Point and direction come from the geometry, so the group is created as it was last drawn.
  mPlacementPoint = mGeometry.dimLinePoint();
  mDimensionDirection = mGeometry.xDirection();
  // The click that ends a rotation only fixes the direction; the group still has to be placed.
  if (mState == kRotating) {
    mGeometry.setBaseDirection(mDimensionDirection);
    mState = kPlacing;
    return true;
  }
  switch (createDimensionGroup()) {
  case Kymo::eOk:
  case Kymo::eOutOfMemory:
  case Kymo::eXrefNotLoaded:
    mState = kFinished;
    return false;
  case Kymo::eWasOpenForNotify:
  case Kymo::eNotAvailable:
    qorDimShowMessage(kCreationFailedText);
    mState = kFinished;
    return false;
  // With any other status the state stays at kPlacing and the point is asked again.
  default:
    return true;
  }
}

int QorUiPromptDimCreate::handleKeyword(int index)
{
  switch (index) {
  case kStyle:
    askStyle();
    break;
  case kRotation:
    // The dimension line is pinned at the last sampled point, which is also the pivot of the
    // rotation.
    mGeometry.setDimLinePoint(mPlacementPoint);
    // Kept for handleDragStatus(), which restores it when the rotation is cancelled.
    mSavedDirection = mGeometry.xDirection();
    mState = kRotating;
    break;
  case kAlign:
    alignToPickedCurve();
    break;
  default:
    break;
  }
  return 2;
}

void QorUiPromptDimCreate::alignToPickedCurve()
{
  const std::string text = qorTazmirLoadString(kAlignText);
  for (;;) {
    QorUiPrNestedEntity prompt(text.c_str(), "");
    prompt.addClass(KyDbCurve::desc(), 0);
    const int result = prompt.acquire();
    if (result == kQorPromptValue) {
      const std::vector<KyDbObjectId>& containers = prompt.containers();
      // The path is the first container of a nested pick, and null for a curve picked directly.
      const KyDbObjectId path =
          prompt.kind() == 0 || containers.empty() ? KyDbObjectId() : containers.front();
      mPlacementPoint = mGeometry.dimLinePoint();
      mDimensionDirection = mGeometry.xDirection();
      mGeometry.alignToObject({prompt.objectId(), path});
      return;
    }
    if (result == kQorPromptFailed || result == kQorPromptNone) {
      qorDimPrintMessage(kQorDimNothingSelectedText);
      return;
    }
    // Only a modeless answer asks for the curve again; other answers leave the direction as it is.
    if (result != kQorPromptModeless)
      return;
    showPreviewValues();
  }
}

Kymo::ErrorStatus QorUiPromptDimCreate::createDimensionGroup()
{
  KyDbDatabase* db = database();
  QorDbDimensionGroup* group = preview();
  if (!group || !db)
    return Kymo::eNotAvailable;
  const KyDbObjectId style =
      group->styleId().isNull() ? qorDefaultDimensionStyle(db) : group->styleId();
  if (style.isNull())
    return Kymo::eNotAvailable;
  // The default style is written into the preview, so that copyElement() below hands it to the new
  // group.
  if (group->styleId().isNull() && group->setStyle(style) != Kymo::eOk)
    return Kymo::eNotAvailable;
  try {
    auto made = std::make_unique<QorDbDimensionGroup>();
    made->setDatabaseDefaults(db);
    if (copyElement(*group, *made, db) != Kymo::eOk)
      return Kymo::eNotAvailable;
    // Location, normal and direction are set after the copy, which could otherwise overwrite them.
    made->setLocation(mPlacementPoint);
    made->setNormal(qorGetUcsZAxis(db));
    made->setXDirection(mDimensionDirection);
    qorApplyLayerKey(made.get(), qorLayerKeyName(kQorDimLineLayerKey).c_str());
    // The style's chains, before any object is attached.
    made->complete();
    // A group in no drawing yet names its layer only once appended.
    const KyDbObjectId layer = made->layerId().isNull() ? db->clayer() : made->layerId();
    // Lives to the end of the try block, so the layer stays unlocked while the group is appended
    // and its objects attached.
    const LayerUnlockGuard unlocked(layer);
    if (!unlocked.opened())
      return Kymo::eWasOpenForNotify;
    KyDbObjectId id;
    // `made` has given up the group after this call; from here on it is reached by its id.
    if (qorAppendToCurrentSpaceOf(std::move(made), id, db) != Kymo::eOk)
      return Kymo::eNotAvailable;
    mCreated = id;
    std::vector<QorDimPickedObject> refused;
    const Kymo::ErrorStatus es = qorDimAttachObjects(id, mObjects, refused);
    if (es == Kymo::eNotAvailable)
      qorDimShowMessage(kQorDimGroupNotCreatedText);
    qorDimReportRefusedObjects(refused);
    persistSettings(false);
    // The group is already in the drawing, so these two failures count as done; passing on
    // eNotAvailable would bring a second message from acceptInput().
    return es == Kymo::eNotAvailable || es == Kymo::eHostCallFailed ? Kymo::eOk : es;
  } catch (const std::bad_alloc&) {
    throw;
  } catch (const std::exception&) {
    qorShowWarning(qorDimText(kCreateFailedText, QorDbDimensionGroup::desc()->name()).c_str());
    // The user has been warned, so eOk lets acceptInput() finish without a further message.
    return Kymo::eOk;
  }
}

// --- the frame's hooks ---

void QorUiPromptDimCreate::applyLayerKey()
{
  if (QorDbDimensionGroup* group = preview())
    qorApplyLayerKey(group, qorLayerKeyName(kQorDimLineLayerKey).c_str());
}

void QorUiPromptDimCreate::rememberSettings()
{
  // persistSettings() compares with this name to see whether the style was changed.
  mInitialStyleName = settings()->textProperty(kQorDimensionStyleName);
}

void QorUiPromptDimCreate::persistSettings(bool load)
{
  KyDbDatabase* db = database();
  if (!db || !qorTazmirApp())
    return;
  const QorRegDefsUi registry(db, qorTazmirApp(), registrySection());
  const std::string now = settings()->textProperty(kQorDimensionStyleName);
  if (!load) {
    // An unchanged style is not written, so the stored value stays as it is.
    if (now != mInitialStyleName)
      registry.setString("StyleName", now.c_str());
    return;
  }
  // The present name is the fallback, so a missing entry changes nothing.
  const std::string name = registry.getString("StyleName", now.c_str());
  quietly([&] { settings()->putTextProperty(kQorDimensionStyleName, name); });
  if (QorDbDimensionGroup* group = preview())
    settings()->applyTo(*group, db);
  // The geometry takes its extension lines from the preview's style, which may just have changed.
  applyDisplayProps();
}

void QorUiPromptDimCreate::prepareSeededObject(const QorDbDimensionGroup&,
                                               QorDbDimensionGroup& preview)
{
  // A copy keeps the source's properties, none of its objects.
  const std::vector<QorDimAttachedObject> attached = preview.attachedObjects();
  for (const QorDimAttachedObject& object : attached)
    preview.detach(object.object);
}
