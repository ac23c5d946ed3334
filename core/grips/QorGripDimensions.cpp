// QorGripDimensions.cpp - dimension sets, value setters and the per-drawing
// session of typed values.
#include "QorGripDimensions.h"

#include <algorithm>
#include <cmath>

#include "KyDbDatabase.h"
#include "KyDbEntity.h"
#include "QorAppEditorServices.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"
#include "QorCoreServices.h"
#include "QorEditDimension.h"
#include "QorGrip.h"
#include "QorGripConstraint.h"
#include "QorGripEditMode.h"
#include "QorLayers.h"
#include "QorStreamKymo.h"

// Keeps the state of a grip drag and turns typed dimension values into grip offsets. A value
// enters through setDimValue, is converted once, stored as a tracker under the grip's entity, and
// then all trackers of that entity are applied again and their offsets summed. The setter supplies
// each offset, directly or through its constraint switch or edit dimension. Grips are registered
// per entity, and that list decides which of them lose their constraint and which follow the hot
// grip. The dimension sets contribute text size and line traits.
KYRX_DEFINE_MEMBERS(QorGripDimensions, KyRxObject, 0, nullptr)
QOR_CLASS_INFO(QorGripDimensions, KyRxObject, gQorCoreModule, -1, -1);
KYRX_DEFINE_MEMBERS(QorGripDimSetValue, KyRxObject, 0, nullptr)
QOR_CLASS_INFO(QorGripDimSetValue, KyRxObject, gQorCoreModule, -1, -1);

// ---- dimension sets ----

QorGripDimensions::QorGripDimensions(QorGrip* grip, unsigned flags)
    : mTextSize(defaultTextSize()), mGrip(grip), mFlags(flags)
{
}

unsigned QorGripDimensions::normalizeFlags(unsigned flags)
{
  // kDisabled alone (2) becomes 3, so code that only asks isShown() also leaves out a disabled
  // set.
  return (flags & kDisabled) ? flags | kHidden : flags;
}

// Static, so the constructor can call it while the object's members are still being initialized.
// Without an editor the size is 10.
double QorGripDimensions::defaultTextSize()
{
  QorAppEditorServices* editor = QorCoreServices::editorServices();
  return editor ? 11.0 * editor->gripSizeReal() * editor->gripSize() : 10.0;
}

void QorGripDimensions::setTextSize(double size)
{
  if (size > 0.0) {
    // Compared with the size asked for, not the halved one: 20 gives a text size of 10, and asking
    // for 20 again changes nothing. refresh() runs in either case.
    if (size != mRequestedTextSize) {
      mRequestedTextSize = size;
      mTextSize = size * 0.5;
    }
  } else {
    mTextSize = defaultTextSize();
  }
  refresh();
}

void QorGripDimensions::initTraits()
{
  qorGetGripLinetype(mLinetype, 0);
  QorAppEditorServices* editor = QorCoreServices::editorServices();
  // Without an editor a view height of 100 is assumed, giving 2.0; a drawing linetype scale of 4
  // then brings it down to 0.5.
  mLinetypeScale = 0.02 * (editor ? editor->viewSize() : 100.0);
  if (const KyDbDatabase* database = mGrip ? mGrip->objectId().database() : nullptr;
      database && database->ltscale() > 0.0)
    mLinetypeScale /= database->ltscale();
  mLineweight = 15;
}

void QorGripDimensions::applyTraits(QorStreamKymo* stream) const
{
  stream->pushLinetype(mLinetype);
  stream->pushLinetypeScale(mLinetypeScale);
  stream->pushLineWeight(mLineweight);
}

void QorGripDimensions::restoreTraits(QorStreamKymo* stream) const
{
  stream->popLineWeight();
  stream->popLinetypeScale();
  stream->popLinetype();
}

// ---- value setters ----

void QorGripDimSetValue::notifySwitch(const KyGeVector3d& offset)
{
  if (mSwitch)
    mSwitch->activate(this, offset);
}

KyGeVector3d QorGripDimSetValue::offsetForValue(KyDbEntity*, double value,
                                                const KyGeVector3d& currentOffset)
{
  KyGeVector3d offset;
  // Only a true answer counts. The base constraint zeroes the offset and returns false, which
  // passes the value on to the edit dimension.
  if (mSwitch && mSwitch->constraint() &&
      mSwitch->constraint()->offsetForValue(this, value, currentOffset, offset))
    return offset;
  return mEditDimension ? mEditDimension->offsetForValue(value) : KyGeVector3d();
}

// ---- the session ----

namespace {
bool isFiniteOffset(const KyGeVector3d& offset)
{
  return std::isfinite(offset.x) && std::isfinite(offset.y) && std::isfinite(offset.z);
}

void switchOffDimensions(QorGrip& grip)
{
  for (int i = 0; i < grip.numDimensions(); ++i)
    grip.dimensionsAt(i)->setSwitchedOff(true);
}
} // namespace

Kymo::ErrorStatus QorGripDimEditSessionManager::registerGrip(QorGrip* grip)
{
  // The list may be created here, but a new list is empty, so the duplicate test cannot match and
  // the grip is added. No empty list is left behind.
  auto& listed = mDragged[grip->objectId()];
  if (std::ranges::any_of(listed, [grip](const Dragged& d) { return d.grip == grip; }))
    return Kymo::eInvalidInput;
  // The origin is only a placeholder until storePoint records the grip's current point.
  listed.push_back({grip, KyGePoint3d::kOrigin});
  // Grips dragged together go where the drag takes them, unconstrained.
  if (listed.size() >= 2)
    for (const Dragged& d : listed) {
      // The loop covers the whole list because the first grip was registered alone and still has
      // its constraint when the second arrives.
      d.grip->enableConstraint(false);
      switchOffDimensions(*d.grip);
    }
  return Kymo::eOk;
}

Kymo::ErrorStatus QorGripDimEditSessionManager::unregisterGrip(QorGrip* grip)
{
  const KyDbObjectId entity = grip->objectId();
  const auto it = mDragged.find(entity);
  if (it == mDragged.end())
    return Kymo::eInvalidInput;
  grip->enableConstraint(true);
  std::erase_if(it->second, [grip](const Dragged& d) { return d.grip == grip; });
  // prepareFollowers calls front() on these lists, so an empty one must not stay in the map.
  if (it->second.empty())
    mDragged.erase(it);
  // Without its hot mark the entity can follow another grip again.
  mHotEntities.erase(entity);
  if (mCurrentGrip == grip)
    mCurrentGrip = nullptr;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorGripDimEditSessionManager::forgetEntity(KyDbObjectId entity)
{
  if (entity.isNull())
    return Kymo::eInvalidInput;
  // Only the typed values go; the drag list and the hot mark stay. An entity without values is no
  // error.
  mTrackers.erase(entity);
  return Kymo::eOk;
}

// The returned pointer leads into the entity's vector and is valid only until a grip is added to
// or removed from that list.
const QorGripDimEditSessionManager::Dragged*
QorGripDimEditSessionManager::findDragged(const QorGrip* grip) const
{
  const auto it = mDragged.find(grip->objectId());
  if (it == mDragged.end())
    return nullptr;
  const auto d =
      std::ranges::find_if(it->second, [grip](const Dragged& e) { return e.grip == grip; });
  return d == it->second.end() ? nullptr : &*d;
}

Kymo::ErrorStatus QorGripDimEditSessionManager::storePoint(QorGrip* grip)
{
  // A grip that is not registered is passed over and the call still returns eOk.
  if (auto* entry = const_cast<Dragged*>(findDragged(grip)))
    entry->recorded = grip->currentPoint();
  return Kymo::eOk;
}

KyGeVector3d QorGripDimEditSessionManager::recordedOffset(const QorGrip* grip) const
{
  const Dragged* entry = findDragged(grip);
  return entry ? entry->recorded - grip->gripPoint() : KyGeVector3d();
}

bool QorGripDimEditSessionManager::hasSeveralGrips(KyDbObjectId entity) const
{
  const auto it = mDragged.find(entity);
  return it != mDragged.end() && it->second.size() > 1;
}

int QorGripDimEditSessionManager::trackerCount(KyDbObjectId entity) const
{
  const auto it = mTrackers.find(entity);
  return it == mTrackers.end() ? 0 : int(it->second.size());
}

Kymo::ErrorStatus QorGripDimEditSessionManager::prepareFollowers(QorGrip* grip, const KyGeVector3d&)
{
  mCurrentGrip = grip;
  // Marked before the loop, so the hot grip's own entity is already excluded when its single grip
  // is tested below.
  mHotEntities[grip->objectId()] = true;
  for (const auto& [entity, listed] : mDragged) {
    if (listed.size() >= 2) {
      for (const Dragged& d : listed)
        d.grip->setFollowsHotGrip(true);
      continue;
    }
    QorGrip* single = listed.front().grip;
    // A lone grip follows if its entity has not been hot in this session and it shares the hot
    // grip's base point within tolerance. Once the drag is ending, the position no longer matters.
    const bool follows =
        !mHotEntities.contains(entity) &&
        (mEnding || single->gripPoint().isEqualTo(grip->gripPoint(), KyGeContext::gTol));
    single->setFollowsHotGrip(follows);
  }
  return Kymo::eOk;
}

// Keeps at most one value per part of a switch. Typing 5 and then 7 for the same part leaves only
// 7, while a value for another part is added beside it.
void QorGripDimEditSessionManager::addTracker(Trackers& trackers, QorGripDimSetValue* setter,
                                              double value)
{
  QorGripDynamicConstraintSwitch* sw = setter->dynamicConstraintSwitch();
  if (!sw) {
    // A value without a switch stands for the whole entity.
    trackers.clear();
  } else {
    const int index = sw->indexOf(setter);
    // Stored setters are looked up in the new setter's switch, so two different setters registered
    // for the same part replace each other.
    const auto same = std::ranges::find_if(
        trackers, [&](const auto& t) { return sw->indexOf(t->setter()) == index; });
    if (same != trackers.end()) {
      (*same)->set(setter, value, (*same)->offset());
      return;
    }
  }
  trackers.push_back(std::make_unique<QorGripSetDimValueTracker>(setter, value, KyGeVector3d()));
}

// Applies the trackers in the order they were added and sums their offsets; the status returned is
// that of the last tracker applied.
Kymo::ErrorStatus QorGripDimEditSessionManager::applyTrackers(KyDbEntity* entity, QorGrip* grip,
                                                              const Trackers& trackers,
                                                              KyGeVector3d& offset)
{
  QorAppEditorServices* editor = QorCoreServices::editorServices();
  Kymo::ErrorStatus es = Kymo::eOk;
  offset = KyGeVector3d();
  for (const auto& tracker : trackers) {
    QorGripDimSetValue* setter = tracker->setter();
    if (!setter)
      continue;
    KyGeVector3d moved;
    if (editor)
      editor->setEditedObject(grip->objectId());
    es = setter->applyValue(entity, tracker->value(), moved);
    // eNotImplemented is the base setter's answer and means that the session must do the work: set
    // the value, then ask for the offset. A value refused by setValue is reported to the setter,
    // and its offset is still computed.
    if (es == Kymo::eNotImplemented) {
      if (setter->setValue(entity, tracker->value()) != Kymo::eOk)
        setter->onValueRejected(entity, tracker->value());
      moved += setter->offsetForValue(entity, tracker->value(), moved);
      es = Kymo::eOk;
    }
    // Geometry with nothing to measure along gives no offset: the grip stays.
    if (es == Kymo::eOk && !isFiniteOffset(moved))
      es = Kymo::eDegenerateGeometry;
    // A NaN or infinite component would spoil the sum for every later tracker, so a failed offset
    // is left out.
    if (es == Kymo::eOk)
      offset += moved;
  }
  return es;
}

Kymo::ErrorStatus QorGripDimEditSessionManager::setDimValue(KyDbEntity* entity,
                                                            QorGripDimSetValue* setter,
                                                            double value, KyGeVector3d& offset)
{
  QorGrip* grip = setter ? setter->grip() : nullptr;
  if (!grip)
    return Kymo::eInvalidInput;
  // Conversion happens before the value is stored, because trackers are applied again on each
  // later call and must not be converted twice. The dimension set is asked first; if it declines,
  // the edit dimension converts.
  if (QorEditDimension* dimension = setter->editDimension()) {
    const KyGeVector3d recorded = recordedOffset(grip);
    double converted = value;
    QorGripDimensions* set = setter->dimensionSet();
    value = set && set->convertValue(setter, recorded, value, converted)
                ? converted
                : dimension->convertValue(recorded, value);
  }
  Trackers& trackers = mTrackers[grip->objectId()];
  addTracker(trackers, setter, value);
  const Kymo::ErrorStatus es = applyTrackers(entity, grip, trackers, offset);
  setter->notifySwitch(offset);
  prepareFollowers(grip, offset);
  // Measured from the base point, not the current one, so repeated calls do not accumulate.
  // Offsets (3,0,0) and (0,2,0) put the grip at base + (3,2,0) each time.
  grip->setDraggedPoint(grip->gripPoint() + offset);
  return es;
}

// Clears the session's own records only; the grips are not touched, and giving a constraint back
// is done by unregisterGrip.
void QorGripDimEditSessionManager::reset()
{
  mCurrentGrip = nullptr;
  mTrackers.clear();
  mDragged.clear();
  mHotEntities.clear();
  // Left set, the mark would make single grips of other entities follow every later value.
  mEnding = false;
}
