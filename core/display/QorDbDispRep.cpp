// QorDbDispRep.cpp - the display representation base: its fields and the
// draw protocol.
#include "QorDbDispRep.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>

#include "KyDbDatabase.h"
#include "KyDbDictionary.h"
#include "KyDbDxfFiler.h"
#include "KyDbQdfFiler.h"
#include "KyRxClass.h"
#include "QorAppEditorServices.h"
#include "QorClassInfoRecord.h"
#include "QorCommonImages.h"
#include "QorCoreApp.h"
#include "QorCoreServices.h"
#include "QorCoreTexts.h"
#include "QorDatabaseData.h"
#include "QorDbDispProps.h"
#include "QorDbDispPropsMaterial.h"
#include "QorDbEntity.h"
#include "QorDbGeo.h"
#include "QorDbMaskBlockRef.h"
#include "QorDbMaterialDef.h"
#include "QorDictionaryUtils.h"
#include "QorDispComp.h"
#include "QorDispRepMgr.h"
#include "QorFilingConvention.h"
#include "QorGeProfile.h"
#include "QorGenericDbObject.h"
#include "QorImpMaskProfile.h"
#include "QorObjReferenceMap.h"
#include "QorObjRelGraph.h"
#include "QorOverride.h"
#include "QorRegDefs.h"
#include "QorStreamIntersect.h"
#include "QorStreamKymo.h"
#include "QorStreamOSnap.h"
#include "QorTextUtils.h"

// Keeps a display representation's record (a stored switch, the id of its default display
// properties, a name) and runs the draw protocol for objects shown through it. A draw takes a data
// object from a pool, then goes through beginDraw, drawGeometry and endDraw in that order, with
// mDrawDepth telling nested draws of the same representation apart. Display properties are looked
// up on the object's overrides first and in the default record after that. A change to the default
// record comes back through message, which passes it on to the objects that draw with it.
// Component drawing works in pairs: a beginDispComp that returns true needs an endDispComp with
// the same arguments.
KYRX_DEFINE_MEMBERS_DXF(
    QorDbDispRep, QorDbDictRecord, 21, 0, 129, []() -> KyRxObject* { return new QorDbDispRep; },
    "QOR_DISP_REP", kQorCoreAppDescription)
QOR_CLASS_INFO(QorDbDispRep, QorDbDictRecord, gQorCoreModule, -1, 13343);

namespace {

constexpr std::int16_t kDispRepVersion = 40;
// QDF records below this version end after the properties id. Version 29, for example, loads with
// an empty name and the own-name switch off.
constexpr std::int16_t kFirstNamedVersion = 30;
constexpr const char* kDefaultsDictionary = "QOR_DISPLAY_PROPS_DEFAULTS";
constexpr const char* kRepsDictionary = "QOR_DISP_REPS";
// Icons of a representation with display properties, one without, and one
// the user named.
constexpr unsigned kIcon = 13343;
constexpr unsigned kNoPropertiesIcon = 13349;
constexpr unsigned kOwnNameIcon = 14335;
// Indexed by category number, so the order matters: category 0, the base class's answer, takes
// message 14049.
constexpr unsigned kCategoryNames[] = {14049, 14054, 14050, 14058, 14057, 14048,
                                       14056, 14055, 14052, 14051, 14053};

// Tells setDatabaseDefaults not to add a fresh properties record while a deep clone runs. Without
// services or a data packet for the database the answer is false.
bool deepCloneUnderWay(const KyDbDatabase* database)
{
  QorCoreServices* services = QorCoreServices::existingInstance();
  const QorDatabaseDataQorCore* packet = services ? services->databaseData(database) : nullptr;
  return packet && packet->m_deepCloneActive;
}

} // namespace

QorDbDispRep::QorDbDispRep() = default;
QorDbDispRep::~QorDbDispRep() = default;

bool QorDbDispRep::storedSwitch() const
{
  assertReadEnabled();
  return mStoredSwitch;
}

// The equality test comes before the request for write access, so setting the present value
// succeeds even on a record open only for reading. setDispPropsId works the same way.
Kymo::ErrorStatus QorDbDispRep::setStoredSwitch(bool on)
{
  if (on == mStoredSwitch)
    return Kymo::eOk;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mStoredSwitch = on;
  return Kymo::eOk;
}

KyDbObjectId QorDbDispRep::dispPropsId() const
{
  assertReadEnabled();
  return mDispPropsId;
}

Kymo::ErrorStatus QorDbDispRep::setDispPropsId(KyDbObjectId id)
{
  if (id == mDispPropsId)
    return Kymo::eOk;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mDispPropsId = id;
  if (!id.isNull())
    setReferencesChanged();
  return Kymo::eOk;
}

const std::string& QorDbDispRep::name() const
{
  assertReadEnabled();
  return mName;
}

bool QorDbDispRep::useOwnName() const
{
  assertReadEnabled();
  return mUseOwnName;
}

// Takes 0 to 10. Category 11 or -1 fails with eInvalidInput, but the name is still filled, with
// the unknown marker, so the caller has something to show.
Kymo::ErrorStatus QorDbDispRep::qorDispRepCategoryName(int category, std::string& name)
{
  if (category < 0 || category >= int(std::size(kCategoryNames))) {
    name = "*UNKNOWN*";
    return Kymo::eInvalidInput;
  }
  name = qorCoreMessage(kCategoryNames[category]);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbDispRep::getCategoryName(std::string& name) const
{
  return qorDispRepCategoryName(0, name);
}

// The run-time class name, then a dollar sign and the name: class QorDbDispRep with the name Plan
// gives QorDbDispRep$Plan. A null or empty name gives the class name alone, so unnamed
// representations of one class ask for the same key.
void QorDbDispRep::keyForName(const char* name, std::string& key) const
{
  key = isA()->name();
  if (name && *name)
    key.append("$").append(name);
}

// Counts up until a key is free: with X and X$1 taken, the result is X$2. The dictionary is closed
// again on return, so the key is reserved for nobody and should be used at once. If the dictionary
// doesn't open, the key is left as it was.
Kymo::ErrorStatus QorDbDispRep::uniqueDictionaryKey(KyDbDatabase* db, std::string& key) const
{
  KyDbDictionary* reps = qorOpenNamedDictionary(kRepsDictionary, db, true);
  if (!reps)
    return Kymo::eInvalidInput;
  std::string base;
  dictionaryKey(base);
  key = base;
  for (int counter = 1; reps->has(key); ++counter)
    key = base + "$" + std::to_string(counter);
  reps->close();
  return Kymo::eOk;
}

// Changes the name and the dictionary key together, so the representation must already be in a
// database. Null counts as an empty name.
Kymo::ErrorStatus QorDbDispRep::setName(const char* newName)
{
  if (!database())
    return Kymo::eNoDatabase;
  KyDbDictionary* reps = qorOpenOrCreateNamedDictionary(kRepsDictionary, false, database(), true);
  if (!reps)
    return Kymo::eInvalidInput;
  std::string oldKey, newKey;
  // The present key may carry a counter from uniqueDictionaryKey, which the name alone can't
  // reproduce, so the dictionary is asked first and the key is built only as a fallback.
  if (reps->nameAt(objectId(), oldKey) != Kymo::eOk)
    dictionaryKey(oldKey);
  keyForName(newName, newKey);
  Kymo::ErrorStatus es = Kymo::eOk;
  if (reps->has(newKey))
    es = Kymo::eInvalidInput;
  else if (newName && std::strlen(newName) > QorImpObj::kMaxNameLength)
    es = Kymo::eStringTooLong;
  else if ((newName ? newName : "") != mName)
    es = assertWriteEnabled();
  // Write access has been granted by now if the name differs, so a refusal leaves both name and
  // key untouched. An equal name also arrives here with eOk and must not rename anything.
  if (es == Kymo::eOk && (newName ? newName : "") != mName) {
    mName = newName ? newName : "";
    reps->setName(oldKey, newKey);
  }
  reps->close();
  return es;
}

// Falls back step by step: the own name if switched on, then the category name, then, again only
// with the switch on, the entry name. With the switch on and an empty name, the category name is
// therefore shown. The reference returned is the caller's own string.
const std::string& QorDbDispRep::getDisplayName(std::string& name) const
{
  name.clear();
  if (mUseOwnName)
    name = mName;
  if (name.empty())
    getCategoryName(name);
  if (name.empty() && mUseOwnName)
    getEntryName(name);
  return name;
}

// Returns an object that is in no database yet, or null when the class has no properties. The cast
// is tested while the first pointer still owns the object, so one of a wrong type is deleted on
// return.
std::unique_ptr<QorDbDispProps> QorDbDispRep::createDefaultDispProps() const
{
  const KyRxClass* cls = dispPropsClass();
  std::unique_ptr<KyRxObject> made(cls ? cls->create() : nullptr);
  if (!QorDbDispProps::cast(made.get()))
    return nullptr;
  return std::unique_ptr<QorDbDispProps>(static_cast<QorDbDispProps*>(made.release()));
}

// On eOk the record is open for reading and the caller must close it.
Kymo::ErrorStatus QorDbDispRep::openDefaultDispProps(QorDbDispProps*& props) const
{
  props = nullptr;
  if (mDispPropsId.isNull())
    return Kymo::eKeyNotFound;
  if (auto es = QorDbDispProps::open(props, mDispPropsId, KyDbOpenMode::eForRead);
      es != Kymo::eOk) {
    qorTraceErrorStatus(es);
    return es;
  }
  // The class must match exactly; a record of a derived class is refused too. It is closed here
  // because the caller gets no pointer to close.
  if (props->isA() == dispPropsClass())
    return Kymo::eOk;
  props->close();
  props = nullptr;
  return Kymo::eWrongObjectType;
}

bool QorDbDispRep::findOverrideDispPropsId(const KyDbObject* object, KyDbObjectId& id) const
{
  // A copy outside the drawing is drawn as the entity it was copied from.
  const QorDbEntity* entity = QorDbEntity::cast(object);
  // Declared outside the block so that the source entity stays open while its overrides are read
  // below.
  std::optional<KyDbOpenGuard<QorDbEntity>> source;
  if (entity && entity->objectId().isNull() && !entity->copiedFrom().isNull()) {
    source.emplace(entity->copiedFrom(), KyDbOpenMode::eForRead);
    if (*source)
      object = source->get();
  }
  const QorGenericDbObject generic(object, true);
  // The first properties override made for this representation wins; overrides for other
  // representations are passed over. The id is written only on success.
  for (int i = 0; i < generic.overrideCount(); ++i) {
    const auto* found = QorOverrideDispProps::cast(generic.getOverride(i));
    if (found && found->dispRepId() == objectId()) {
      id = found->dispPropsId();
      return true;
    }
  }
  return false;
}

// Appends one entry to each array without clearing them, so that an id and its name share an
// index. An object of another class adds nothing.
void QorDbDispRep::collectObject(const KyDbObject* object, KyDbObjectIdArray& ids,
                                 std::vector<std::string>& names) const
{
  const KyRxClass* cls = objectClass();
  if (!object || !cls || !object->isKindOf(cls))
    return;
  std::string name;
  qorClassDisplayName(cls, name);
  ids.push_back(object->objectId());
  names.push_back(name);
}

// What the object gathers is the object and what it draws with (its style):
// an override on any of them keeps the default properties from it.
bool QorDbDispRep::hasOverrideFor(const KyDbObject* object) const
{
  KyDbObjectIdArray ids;
  std::vector<std::string> names;
  collectObject(object, ids, names);
  KyDbObjectId unused;
  return std::any_of(ids.begin(), ids.end(), [&](KyDbObjectId id) {
    // The object itself is already open in the caller's hands and is searched directly; only the
    // other gathered ids are opened. One that doesn't open counts as having no override.
    if (object && id == object->objectId())
      return findOverrideDispPropsId(object, unused);
    KyDbOpenGuard<KyDbObject> gathered(id, KyDbOpenMode::eForRead);
    return gathered && findOverrideDispPropsId(gathered.get(), unused);
  });
}

Kymo::ErrorStatus QorDbDispRep::getGripPoints(QorDbEntity*, std::vector<KyGePoint3d>&,
                                              std::vector<int>&, std::vector<int>&)
{
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbDispRep::moveGripPointsAt(QorDbEntity*, const std::vector<int>&,
                                                 const KyGeVector3d&)
{
  return Kymo::eOk;
}

// Stretch points are the grip points with snap modes and geometry ids dropped. The indices given
// to moveStretchPointsAt are therefore grip indices, and a class that overrides one of the pair
// has to keep the numbering of the other.
Kymo::ErrorStatus QorDbDispRep::getStretchPoints(QorDbEntity* entity,
                                                 std::vector<KyGePoint3d>& points)
{
  std::vector<int> snapModes, geometryIds;
  return getGripPoints(entity, points, snapModes, geometryIds);
}

Kymo::ErrorStatus QorDbDispRep::moveStretchPointsAt(QorDbEntity* entity,
                                                    const std::vector<int>& indices,
                                                    const KyGeVector3d& offset)
{
  return moveGripPointsAt(entity, indices, offset);
}

// Answers eNotImplemented rather than an empty eOk, which lets a caller tell a representation
// without snaps of its own from one that found no point.
Kymo::ErrorStatus QorDbDispRep::getOsnapPoints(QorDbEntity*, int, std::intptr_t, const KyGePoint3d&,
                                               const KyGePoint3d&, const KyGeMatrix3d&,
                                               std::vector<KyGePoint3d>&, std::vector<int>&)
{
  return Kymo::eNotImplemented;
}

namespace {
/// Recorded as modified, so that what shows the material is drawn anew.
void markModified(KyDbObject& object)
{
  // eWasOpenForWrite means that somebody already holds the object for writing. It is then marked
  // as well, but not downgraded afterwards, since that would take the write access from its
  // holder.
  const Kymo::ErrorStatus upgraded = object.upgradeOpen();
  if (upgraded != Kymo::eOk && upgraded != Kymo::eWasOpenForWrite)
    return;
  object.assertWriteEnabled();
  if (upgraded == Kymo::eOk)
    object.downgradeOpen();
}
} // namespace

// Acts only when the sender is the default properties record and it was modified. The base class
// gets the message in every case.
Kymo::ErrorStatus QorDbDispRep::message(const KyDbObject* sender, int messageKind, int relationKind)
{
  const QorObjRelGraph* graph = QorObjRelGraph::ofDatabase(database());
  if (graph && sender && messageKind == QorObjRelGraph::kModified && objectClass() &&
      !mDispPropsId.isNull() && sender->objectId() == mDispPropsId) {
    KyDbObjectIdArray ids;
    graph->getObjectsOfClass(objectClass(), ids, true);
    for (KyDbObjectId id : ids) {
      KyDbOpenGuard<KyDbObject> object(id, KyDbOpenMode::eForRead);
      // An object with an override doesn't draw from the default record, so it needs no redraw.
      if (!object || hasOverrideFor(object.get()))
        continue;
      // Entities have a notification of their own. A material definition isn't an entity, so it is
      // marked as modified instead.
      if (auto* entity = QorDbEntity::cast(object.get()))
        entity->relatedObjectModified(this);
      else if (QorDbMaterialDef::cast(object.get()))
        markModified(*object.get());
    }
  }
  return QorDbDictRecord::message(sender, messageKind, relationKind);
}

// False covers a missing override, a record that doesn't open and one of another class. The
// callers treat these alike and go on to the next source; only true leaves a record open for the
// caller to close.
bool QorDbDispRep::openOverrideDispProps(const KyDbObject* object, QorDbDispProps*& props) const
{
  KyDbObjectId id;
  if (!object || !findOverrideDispPropsId(object, id))
    return false;
  if (QorDbDispProps::open(props, id, KyDbOpenMode::eForRead) != Kymo::eOk)
    return false;
  if (props->isA() == dispPropsClass())
    return true;
  props->close();
  props = nullptr;
  return false;
}

Kymo::ErrorStatus QorDbDispRep::openDispPropsFor(const KyDbObject* object,
                                                 QorDbDispProps*& props) const
{
  props = nullptr;
  if (!object)
    return Kymo::eNullObjectPointer;
  if (openOverrideDispProps(object, props))
    return Kymo::eOk;
  return openDefaultDispProps(props);
}

// The order of the path is the order of priority: with an entity followed by its style, the
// entity's override wins, and the style's is used only if the entity has none that opens. Null
// entries are skipped, whereas openDispPropsFor reports a null object as an error.
Kymo::ErrorStatus QorDbDispRep::openDispPropsForPath(const std::vector<const KyDbObject*>& path,
                                                     QorDbDispProps*& props) const
{
  props = nullptr;
  for (const KyDbObject* object : path)
    if (openOverrideDispProps(object, props))
      return Kymo::eOk;
  return openDefaultDispProps(props);
}

void QorDbDispRep::setDatabaseDefaults(KyDbDatabase* database)
{
  if (!isWriteEnabled())
    return;
  QorDbDictRecord::setDatabaseDefaults(database);
  // An id that is already set is kept, so calling this again doesn't add a second record.
  if (!mDispPropsId.isNull() || !database || deepCloneUnderWay(database))
    return;
  std::unique_ptr<QorDbDispProps> props = createDefaultDispProps();
  if (!props)
    return;
  // Added closed, the record would not take its drawing's defaults on a first close.
  props->setDatabaseDefaults(database);
  props->setObjectDefaults(database);
  // Runs after the general defaults, so what it sets for this representation isn't overwritten by
  // them.
  props->initialiseForRep(this);
  KyDbDictionary* dictionary = qorOpenOrCreateNamedDictionary(kDefaultsDictionary, true, database);
  if (!dictionary)
    return;
  KyDbObjectId id;
  // The dictionary takes over the record. Its key isn't remembered here; subErase finds it again
  // through the id.
  const Kymo::ErrorStatus es = dictionary->setAt("*A", std::move(props), id);
  dictionary->close();
  if (es != Kymo::eOk) {
    qorTraceErrorStatus(es);
    return;
  }
  // Set only once the record is filed. After a failure the id stays null, and a later call can try
  // again.
  mDispPropsId = id;
  setReferencesChanged();
}

// The base class decides first, so a refused erase leaves the default properties in their
// dictionary.
Kymo::ErrorStatus QorDbDispRep::subErase(bool erasing)
{
  if (auto es = QorDbDictRecord::subErase(erasing); es != Kymo::eOk)
    return es;
  if (!erasing || mDispPropsId.isNull())
    return Kymo::eOk;
  KyDbDictionary* dictionary =
      qorOpenOrCreateNamedDictionary(kDefaultsDictionary, false, database(), true);
  // The representation is already erased at this point, so a dictionary that can't be opened
  // doesn't turn the result into a failure.
  if (!dictionary)
    return Kymo::eOk;
  std::string key;
  if (dictionary->nameAt(mDispPropsId, key) == Kymo::eOk)
    dictionary->remove(key);
  dictionary->close();
  return Kymo::eOk;
}

void QorDbDispRep::getReferences(QorObjReferenceMap& map) const
{
  QorDbDictRecord::getReferences(map);
  map.addDisplayReference(mDispPropsId);
}

// Always returns eOk; what it finds goes into the audit counts. Without an audit info nothing is
// reported or repaired.
Kymo::ErrorStatus QorDbDispRep::audit(KyDbAuditInfo* info)
{
  QorDbDictRecord::audit(info);
  const Kymo::ErrorStatus es =
      qorValidateObjectReference(this, mDispPropsId, QorDbDispProps::desc(), true, false);
  if (es == Kymo::eOk || !info)
    return Kymo::eOk;
  std::string className;
  qorClassDisplayName(QorDbDispProps::desc(), className);
  qorPrintAuditError(info, this, className.c_str(), qorErrorStatusText(es).c_str(), "", "");
  info->errorsFound(1);
  // The repair clears the id and is counted only when write access was granted. Afterwards
  // openDefaultDispProps answers eKeyNotFound until an id is set again, which setDatabaseDefaults
  // can do.
  if (info->fixErrors() && assertWriteEnabled() == Kymo::eOk) {
    mDispPropsId = KyDbObjectId();
    info->errorsFixed(1);
  }
  return Kymo::eOk;
}

// The stream carries no field codes, so qdfInFields must read in exactly this order. A new field
// needs a higher version and a version test on reading.
Kymo::ErrorStatus QorDbDispRep::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = QorDbDictRecord::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  filer->writeInt16(kDispRepVersion);
  filer->writeBool(mStoredSwitch);
  filer->writeHardPointerId(mDispPropsId);
  filer->writeString(mName);
  filer->writeBool(mUseOwnName);
  return filer->filerStatus();
}

Kymo::ErrorStatus QorDbDispRep::qdfInFields(KyDbQdfFiler* filer)
{
  QorQdfInFieldsGuard guard(filer, this, QorDbDispRep::desc());
  if (auto es = QorDbDictRecord::qdfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = 0;
  if (auto es = qorQdfInClassVersion(filer, kDispRepVersion, version); es != Kymo::eOk)
    return es;
  // Values are read into locals and moved to the members only after the checks, so a failed read
  // leaves this class's own fields as they were.
  bool storedSwitch = true, useOwnName = false;
  KyDbObjectId dispPropsId;
  std::string name;
  filer->readBool(&storedSwitch);
  filer->readHardPointerId(&dispPropsId);
  if (version >= kFirstNamedVersion) {
    filer->readString(&name);
    filer->readBool(&useOwnName);
  }
  if (filer->filerStatus() != Kymo::eOk)
    return filer->filerStatus();
  // A name longer than any name may be is damage, not a name.
  if (name.size() > QorImpObj::kMaxNameLength)
    return qorQdfFail(filer, Kymo::eStringTooLong);
  mStoredSwitch = storedSwitch;
  mDispPropsId = dispPropsId;
  mName = std::move(name);
  mUseOwnName = useOwnName;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbDispRep::dxfOutFields(KyDbDxfFiler* filer) const
{
  if (auto es = QorDbDictRecord::dxfOutFields(filer); es != Kymo::eOk)
    return es;
  qorDxfOutVersion(filer, "QorDbDispRep", kDispRepVersion);
  filer->writeBool(70, mStoredSwitch);
  // Older drawing versions get neither group 3 nor group 71. A null properties id is left out for
  // every version.
  if (filer->drawingVersion() > kQorLastOldDrawingVersion) {
    filer->writeString(3, mName);
    filer->writeBool(71, mUseOwnName);
  }
  if (!mDispPropsId.isNull())
    filer->writeObjectId(340, mDispPropsId);
  return filer->filerStatus();
}

// The name is stored as read: renaming through the dictionary would refuse
// the key the representation already has.
Kymo::ErrorStatus QorDbDispRep::dxfInFields(KyDbDxfFiler* filer)
{
  if (auto es = QorDbDictRecord::dxfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = kDispRepVersion;
  if (auto es = qorDxfInVersion(filer, "QorDbDispRep", kDispRepVersion, version); es != Kymo::eOk)
    return es;
  // A group missing from the input keeps the present value, except the own-name switch, which goes
  // back to off without a group 71.
  bool storedSwitch = mStoredSwitch, useOwnName = false;
  KyDbObjectId dispPropsId = mDispPropsId;
  std::string name = mName;
  const Kymo::ErrorStatus es = qorDxfInGroups(filer, [&](const KyDbDxfItem& item) {
    switch (item.code) {
    case 70:
      storedSwitch = item.asInt() != 0;
      break;
    case 340:
      dispPropsId = item.asObjectId();
      break;
    case 3:
      // An overlong name is ignored here and the earlier one kept, while qdfInFields fails the
      // whole read for it.
      if (item.asString().size() <= QorImpObj::kMaxNameLength)
        name = item.asString();
      break;
    case 71:
      useOwnName = item.asInt() != 0;
      break;
    default:
      return false;
    }
    return true;
  });
  if (es != Kymo::eOk)
    return es;
  mStoredSwitch = storedSwitch;
  mDispPropsId = dispPropsId;
  mName = std::move(name);
  mUseOwnName = useOwnName;
  return Kymo::eOk;
}

// Outside any draw the front object is reused. When drawGeometry leads to a second draw of this
// same representation, the depth is 1, so a second object is made and the outer draw's data isn't
// overwritten.
QorDispRepTData* QorDbDispRep::acquireData()
{
  if (mDrawDepth <= 0 && !mDataPool.empty())
    return mDataPool.front().get();
  const KyRxClass* cls = tDataClass();
  std::unique_ptr<KyRxObject> made(cls ? cls->create() : nullptr);
  if (!QorDispRepTData::cast(made.get()))
    return nullptr;
  // The first data object made stays for every later first-level draw; a
  // nested draw's own one goes again when that draw ends.
  mDataPool.emplace_back(static_cast<QorDispRepTData*>(made.release()));
  return mDataPool.back().get();
}

void QorDbDispRep::releaseData(QorDispRepTData* data)
{
  // The size test keeps the front object in the pool. Draws end in reverse order, so a nested
  // draw's object is at the back.
  if (mDataPool.size() > 1 && mDataPool.back().get() == data)
    mDataPool.pop_back();
}

// Only forward links whose second value is 1 or 2 count. An object without a database id, a graph
// or a node in it refers to nothing.
bool QorDbDispRep::refersToOthers(QorStreamKymo* stream) const
{
  const KyDbObject* object = stream->currentObject();
  if (!object || object->objectId().isNull())
    return false;
  QorCoreServices* services = QorCoreServices::existingInstance();
  const QorObjRelGraph* graph = services ? services->relationGraph(object->database()) : nullptr;
  const QorObjRel* node = graph ? graph->node(object->objectId()) : nullptr;
  if (!node)
    return false;
  return std::ranges::any_of(node->forward(),
                             [](const auto& link) { return link.second == 1 || link.second == 2; });
}

// Returns 0 when no data object could be made or beginDraw asked for a skip, 1 after a
// placeholder, and otherwise what drawGeometry returns. Referenced objects are drawn before the
// object's own geometry.
int QorDbDispRep::draw(QorStreamKymo* stream)
{
  QorDispRepTData* data = acquireData();
  if (!data)
    return 0;
  ++mDrawDepth;
  int result = 0;
  const Kymo::ErrorStatus status = beginDraw(stream, data);
  if (status == Kymo::eOk) {
    if (refersToOthers(stream))
      drawReferenced(stream);
    result = drawGeometry(stream, data);
  } else if (status != kSkipObject && status != kSkipQuickOsnap) {
    drawPlaceholder(stream);
    result = 1;
  }
  // Runs whatever beginDraw returned, because clips may have been pushed before it gave up.
  endDraw(stream, data);
  --mDrawDepth;
  releaseData(data);
  return result;
}

// The mask blocks attached to the entity for this representation hide what
// lies under their outlines; the count keeps `endDraw` paired with the pushes.
Kymo::ErrorStatus QorDbDispRep::beginDraw(QorStreamKymo* stream, QorDispRepTData* data)
{
  // The data object may be left over from an earlier draw, so the count has to start again at 0.
  data->maskClipCount = 0;
  const QorDbEntity* entity = stream ? QorDbEntity::cast(stream->currentObject()) : nullptr;
  if (!entity || stream->isDragging())
    return Kymo::eOk;
  const QorGenericDbObject generic(entity, true);
  for (int i = 0; i < generic.overrideCount(); ++i) {
    const auto* mask = QorOverrideMask::cast(generic.getOverride(i));
    if (!mask || mask->dispRepId() != objectId())
      continue;
    KyDbOpenGuard<QorDbMaskBlockRef> ref(mask->maskId(), KyDbOpenMode::eForRead);
    std::unique_ptr<QorGeProfile> profile = ref ? ref->profileInScale() : nullptr;
    if (!profile)
      continue;
    auto clip = std::make_unique<QorImpMaskProfile>();
    // A mask that can't give a plane and a profile is skipped, and the others still clip. The
    // count rises only after a push, so two masks pushed and one skipped leave it at 2, and
    // endDraw pops twice.
    if (clip->setPlane(KyGePlane(ref->location(), ref->xAxis(), ref->yAxis())) != Kymo::eOk ||
        clip->setProfile(std::move(profile)) != Kymo::eOk)
      continue;
    stream->pushClipProfile(std::move(clip));
    ++data->maskClipCount;
  }
  return Kymo::eOk;
}

void QorDbDispRep::endDraw(QorStreamKymo* stream, QorDispRepTData* data)
{
  for (; stream && data->maskClipCount > 0; --data->maskClipCount)
    stream->popClipProfile();
  data->maskClipCount = 0;
}

// The own name is tested first, so a renamed representation gets kind 2 even if it has no display
// properties.
int QorDbDispRep::iconKind() const
{
  if (useOwnName())
    return 2;
  return dispPropsClass() ? 0 : 1;
}

// Any kind other than 1 and 2 takes the general icon. If the resource gives none, the class
// record's icon is used, and the result is null when there is no record.
std::unique_ptr<QorIcon> QorDbDispRep::getIcon(int kind) const
{
  const unsigned resource = kind == 2 ? kOwnNameIcon : kind == 1 ? kNoPropertiesIcon : kIcon;
  if (auto icon = QorCommonImages::iconFromResource(qorCoreAppName(), resource))
    return icon;
  const QorClassInfoRecord* record = findClassInfo(isA());
  return record ? record->icon() : nullptr;
}

std::unique_ptr<QorIcon> QorDbDispRep::getClassIcon() const
{
  return getIcon(iconKind());
}

// For streams that are neither intersect nor snap streams it returns false and leaves both outputs
// alone. For an intersect stream only the flag is set, and the body stays as the caller had it.
bool QorDbDispRep::qorSkipsQuickOsnapPass(QorStreamKymo* stream, const Formix::Body*& body,
                                          bool& intersect)
{
  if (QorStreamIntersect::cast(stream))
    intersect = true;
  else if (QorStreamOSnap::cast(stream)) {
    // The snap stream keeps no body of its own to hand back.
    body = nullptr;
    intersect = false;
  } else
    return false;
  return quickOsnapsSwitch() != 0;
}

// Length doesn't matter, only direction: (0,0,5) gives 0, (0,0,-1) gives 1, (1,0,0) gives 2, and a
// slanted (1,0,1) gives 6. The values 3 to 5 are not returned.
int QorDbDispRep::viewDirectionIndex(const KyGeVector3d& direction) const
{
  if (direction.isCodirectionalTo(KyGeVector3d::kZAxis))
    return 0;
  if (direction.isCodirectionalTo(-KyGeVector3d::kZAxis))
    return 1;
  if (direction.isPerpendicularTo(KyGeVector3d::kZAxis))
    return 2;
  return 6;
}

namespace {

/// The material display properties' component for a kind, by the order
/// they list their components in: E0, E1, E2, H2, H1, H0, E4, E3.
const QorDispCompEnt* materialComponent(const QorDbDispProps& props, int kind)
{
  // Kinds 1 to 3 become indices 0 to 2 (E0 to E2), kind 5 gives index 4 (H1) and kind 6 index 5
  // (H0). Everything else, 0 and 4 included, lands on index 3 (H2). The numbers depend on the
  // listing order, so a change there must be followed here.
  const std::size_t index = kind >= 1 && kind <= 3 ? std::size_t(kind - 1)
                            : kind == 5            ? 4
                            : kind == 6            ? 5
                                                   : 3;
  return QorDispCompEnt::cast(qorListedDispComponent(props, index));
}

// Asked by both beginDispComp and endDispComp, so that the material pop matches the push. The
// component must not change between the two calls, and must not be null.
bool usesMaterial(const QorDispCompEnt* component, KyDbObjectId materialId)
{
  return !materialId.isNull() && component->useMaterial();
}

} // namespace

// True means draw, then call endDispComp; false means that nothing is left on the stream and
// endDispComp must not be called. A null component returns true without a push, and endDispComp
// ignores it in turn.
bool QorDbDispRep::beginDispComp(QorStreamKymo* stream, const QorDispCompEnt* component,
                                 KyDbObjectId materialId, int kind) const
{
  if (!component)
    return true;
  if (!component->isVisible())
    return false;
  // A material that doesn't open goes on the stack as none, so that the
  // pop of `endDispComp` stays paired.
  const bool material = usesMaterial(component, materialId);
  const bool opened = material && stream->pushMaterialId(materialId);
  if (material && component->useMaterialComponent()) {
    QorDbDispProps* props = opened ? stream->materialDisplayProps() : nullptr;
    const QorDispCompEnt* chosen = props ? materialComponent(*props, kind) : nullptr;
    // The component leaves its look to the material's own component for this kind. The inner call
    // is given no material, so it pushes component properties only; with the material pushed
    // above, that makes the one pair endDispComp takes off.
    const bool drawn = chosen && beginDispComp(stream, chosen);
    // The chosen component belongs to this record, so the record is closed only after the
    // component's properties have been pushed.
    if (props)
      props->close();
    if (!drawn)
      stream->popMaterial(true);
    return drawn;
  }
  if (stream->isComponentDrawable(component)) {
    stream->pushComponentProperties(component);
    return true;
  }
  // The caller won't call endDispComp after false, so the material has to come off here.
  if (material)
    stream->popMaterial(true);
  return false;
}

void QorDbDispRep::endDispComp(QorStreamKymo* stream, const QorDispCompEnt* component,
                               KyDbObjectId materialId) const
{
  if (!component)
    return;
  // Popped in the reverse of the push order: properties lie above the material.
  stream->popProperties();
  if (usesMaterial(component, materialId))
    stream->popMaterial(true);
}

void QorDbDispRep::drawPlaceholder(QorStreamKymo* stream)
{
  qorDrawPlaceholderForObject(stream);
}

void QorDbDispRep::qorDrawSquareMarker(QorStreamKymo* stream)
{
  KyDbDatabase* database = stream->database();
  const KyDbObject* object = stream->currentObject();
  if (!database && object)
    database = object->database();
  QorAppEditorServices* editor = QorCoreServices::editorServices();
  // Without editor services the marker is 10 units wide, with corners from (-5,-5) to (5,5). With
  // them, the point size setting of the database is resolved for this stream, or 0 if no database
  // is known.
  const double size =
      editor ? editor->resolveScreenSize(stream, database ? database->pdsize() : 0.0) : 10.0;
  const double s = size * 0.5;
  // The first corner is repeated to close the square; points 0 and 2 give the diagonal.
  const std::array<KyGePoint3d, 5> outline = {KyGePoint3d(-s, -s, 0), KyGePoint3d(s, -s, 0),
                                              KyGePoint3d(s, s, 0), KyGePoint3d(-s, s, 0),
                                              KyGePoint3d(-s, -s, 0)};
  stream->pushColorIndex(2);
  stream->pushLinetype(database ? database->continuousLinetype() : KyDbObjectId());
  stream->polyline(std::uint32_t(outline.size()), outline.data());
  stream->line3d(outline[0], outline[2]);
  stream->popLinetype();
  stream->popColor();
}

// The marker is drawn around the origin, so the entity's own coordinate system is pushed to bring
// it to the entity. If there is no matrix or the push fails, the marker is drawn without it and
// nothing is popped.
void qorDrawPlaceholderForObject(QorStreamKymo* stream)
{
  const QorDbEntity* entity = QorDbEntity::cast(stream->currentObject());
  const KyGeMatrix3d* ecs = entity ? entity->ecsMatrix() : nullptr;
  const bool pushed = ecs && stream->pushModelTransform(*ecs) == Kymo::eOk;
  QorDbDispRep::qorDrawSquareMarker(stream);
  if (pushed)
    stream->popModelTransform();
}

Kymo::ErrorStatus QorDbDispRep::open(QorDbDispRep*& rep, KyDbObjectId id, KyDbOpenMode mode,
                                     bool openErased)
{
  return qorOpenFamilyObject(rep, id, mode, openErased);
}

Kymo::ErrorStatus QorDbDispRep::openInTransaction(QorDbDispRep*& rep, KyDbObjectId id,
                                                  KyDbOpenMode mode, bool openErased)
{
  return qorOpenFamilyObjectInTransaction(rep, id, mode, openErased);
}

// Moves only objects that have a location; for others it does nothing and still returns eOk.
Kymo::ErrorStatus QorDbDispRep::qorMoveGeoOrigin(KyDbObject* object, const KyGeVector3d& offset)
{
  if (auto* geo = QorDbGeo::cast(object))
    geo->setLocation(geo->location() + offset);
  return Kymo::eOk;
}

// Settings are kept under the run-time class name, so representations of one class share them.
// Snap caching is on when nothing is stored, and the similar-to name keeps its present value.
void QorDbDispRep::readObjectDefaults()
{
  const QorRegDefsStandardObj defaults(database(), qorCoreApp(), isA()->name(), true);
  const bool cached = defaults.getBool("OSnapCache", true);
  mFlags.value = cached ? (mFlags.value | kOsnapCacheBit) : (mFlags.value & ~kOsnapCacheBit);
  mSimilarTo = defaults.getString("IsSimilarTo", mSimilarTo.c_str());
}

// Changes one bit and stores the setting under the key readObjectDefaults reads. The flags aren't
// among the fields filed with the record, so no write access is requested.
void QorDbDispRep::setOsnapCacheOn(bool on)
{
  mFlags.value = on ? (mFlags.value | kOsnapCacheBit) : (mFlags.value & ~kOsnapCacheBit);
  QorRegDefsStandardObj(database(), qorCoreApp(), isA()->name(), true).setBool("OSnapCache", on);
}
