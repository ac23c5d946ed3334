// KyQorCamera.cpp - older cameras: their filing, their text, their
// conversion into cameras after reading and the form saving writes.
#include "KyQorCamera.h"

#include <cstdio>

#include "KyComBase.h"
#include "KyDbDxfFiler.h"
#include "KyDbQdfFiler.h"
#include "KyDbSymbolTable.h"
#include "KyGiDrawable.h"
#include "KyGiGeometry.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"
#include "QorCoreServices.h"
#include "QorDatabaseData.h"
#include "QorDbCamera.h"
#include "QorFilingConvention.h"

namespace {
// Reads and writes the older camera entity and its reactor, in QDF and DXF, and swaps older
// cameras for QorDbCamera objects. A camera that arrives from a file notes its id in the data
// packet of its database; qorConvertLegacyCameras later takes the noted ids and converts them one
// at a time. Conversion builds the new camera beside the older one, exchanges their ids and erases
// the older. In the other direction fromCamera builds the older form from a QorDbCamera. The
// camera's out and in methods have to agree on field order in QDF and on group codes in DXF.
constexpr const char* kCameraMarker = "KYQORCAMERA";
constexpr const char* kReactorMarker = "KYQORCAMERAREACTOR";
// The height of the name is a share of the drawing limits' upper Y (9 by default).
constexpr double kNameHeight = 0.02 * 9.0;

// DXF group codes of both objects. kNumbers is the first of three codes in a row, 71 to 73, one
// for each element of numbers; kHeldId belongs to the reactor, the rest to the camera.
struct Group {
  enum : int {
    kPosition = 10,
    kDirection = 11,
    kName = 1,
    kDescription = 2,
    kLens = 41,
    kFirstNumber = 70,
    kNumbers = 71,
    kNullId = 331,
    kIdentifier = 3,
    kHeldId = 330,
  };
};
} // namespace

KYRX_DEFINE_MEMBERS_DXF(
    KyQorCamera, KyDbEntity, 21, 0, 893, []() -> KyRxObject* { return new KyQorCamera; },
    "KYQORCAMERA", kQorCoreAppDescription)
QOR_CLASS_INFO(KyQorCamera, KyDbEntity, gQorCoreModule, -1, -1);
KYRX_DEFINE_MEMBERS_DXF(
    KyQorCameraReactor, KyDbObject, 21, 0, 129,
    []() -> KyRxObject* { return new KyQorCameraReactor; }, "KYQORCAMERAREACTOR",
    kQorCoreAppDescription)
QOR_CLASS_INFO(KyQorCameraReactor, KyDbObject, gQorCoreModule, -1, -1);

// ---- the older camera ----

Kymo::ErrorStatus KyQorCamera::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = KyDbEntity::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  // The format byte, which qdfInFields tests before it reads the fields. The order of the writes
  // below has to match the reads there, since these calls pass no codes that could tell the fields
  // apart.
  filer->writeUInt8(0);
  filer->writePoint3d(position);
  filer->writeVector3d(direction);
  filer->writeDouble(lensLength);
  filer->writeString(name);
  filer->writeString(description);
  filer->writeInt16(firstNumber);
  for (std::uint16_t number : numbers)
    filer->writeUInt16(number);
  // A null id holds the place of a pointer that qdfInFields reads and drops; leaving it out would
  // shift the identifier after it.
  filer->writeSoftPointerId(KyDbObjectId());
  filer->writeString(identifier);
  return Kymo::eOk;
}

Kymo::ErrorStatus KyQorCamera::qdfInFields(KyDbQdfFiler* filer)
{
  if (auto es = KyDbEntity::qdfInFields(filer); es != Kymo::eOk)
    return es;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  std::uint8_t format = 0;
  filer->readUInt8(&format);
  if (format == 0) {
    KyDbObjectId dropped;
    filer->readPoint3d(&position);
    filer->readVector3d(&direction);
    filer->readDouble(&lensLength);
    filer->readString(&name);
    filer->readString(&description);
    filer->readInt16(&firstNumber);
    for (std::uint16_t& number : numbers)
      filer->readUInt16(&number);
    filer->readSoftPointerId(&dropped);
    filer->readString(&identifier);
  }
  // Checked once for all the reads above; a camera whose reading failed isn't noted for
  // conversion.
  if (filer->filerStatus() != Kymo::eOk)
    return filer->filerStatus();
  // Only cameras read from a file become cameras; copies and undo keep theirs.
  if (filer->filerType() == KyDb::kFileFiler)
    noteForConversion();
  return Kymo::eOk;
}

Kymo::ErrorStatus KyQorCamera::dxfOutFields(KyDbDxfFiler* filer) const
{
  if (auto es = KyDbEntity::dxfOutFields(filer); es != Kymo::eOk)
    return es;
  filer->writeSubclassMarker(kCameraMarker);
  filer->writePoint3d(Group::kPosition, position);
  filer->writeVector3d(Group::kDirection, direction);
  filer->writeString(Group::kName, name);
  filer->writeString(Group::kDescription, description);
  filer->writeDouble(Group::kLens, lensLength);
  filer->writeInt16(Group::kFirstNumber, firstNumber);
  // The cast keeps all 16 bits: 65535 goes out as -1, and dxfInFields casts it back to 65535.
  for (int i = 0; i < 3; ++i)
    filer->writeInt16(Group::kNumbers + i, static_cast<std::int16_t>(numbers[i]));
  filer->writeObjectId(Group::kNullId, KyDbObjectId());
  filer->writeString(Group::kIdentifier, identifier);
  return Kymo::eOk;
}

Kymo::ErrorStatus KyQorCamera::dxfInFields(KyDbDxfFiler* filer)
{
  if (auto es = KyDbEntity::dxfInFields(filer); es != Kymo::eOk)
    return es;
  if (!filer->atSubclassData(kCameraMarker))
    return Kymo::eDxfNotSupported;
  KyDbDxfItem item;
  for (;;) {
    const Kymo::ErrorStatus es = filer->readItem(&item);
    // The end of the data is a normal way out. The fields may come in any order, and one that is
    // missing keeps its value.
    if (es == Kymo::eEndOfFile) {
      noteReadFrom(filer);
      return Kymo::eOk;
    }
    if (es != Kymo::eOk)
      return Kymo::eInvalidDxfCode;
    switch (item.code) {
    case Group::kPosition:
      position = item.asPoint();
      break;
    case Group::kDirection:
      // The direction comes as a coordinate triple, so it is read as a point and turned into a
      // vector.
      direction = item.asPoint().asVector();
      break;
    case Group::kName:
      name = item.asString();
      break;
    case Group::kDescription:
      description = item.asString();
      break;
    case Group::kLens:
      lensLength = item.asDouble();
      break;
    case Group::kFirstNumber:
      firstNumber = static_cast<std::int16_t>(item.asInt());
      break;
    case Group::kNumbers:
    case Group::kNumbers + 1:
    case Group::kNumbers + 2:
      // Code 72 gives index 72 - 71 = 1.
      numbers[item.code - Group::kNumbers] = static_cast<std::uint16_t>(item.asInt());
      break;
    case Group::kNullId:
      break;
    case Group::kIdentifier:
      identifier = item.asString();
      break;
    default:
      // An item with another code is left for whoever reads next, and the camera counts as read.
      filer->pushBackItem();
      noteReadFrom(filer);
      return Kymo::eEndOfFile;
    }
  }
}

// Called at both places where dxfInFields has its data complete, so a camera whose reading failed
// isn't listed.
void KyQorCamera::noteReadFrom(const KyDbDxfFiler* filer)
{
  // A DXF file of the older release brings its cameras as well as a native one.
  if (qorIsDxfFileFiler(filer))
    noteForConversion();
}

void KyQorCamera::noteForConversion()
{
  // Without the services or the packet nothing is listed, and qorConvertLegacyCameras won't find
  // the camera.
  if (QorCoreServices* services = QorCoreServices::existingInstance())
    if (QorDatabaseDataQorCore* packet = services->databaseData(database()))
      packet->addLegacyCameraId(objectId());
}

std::unique_ptr<KyQorCamera> KyQorCamera::fromCamera(const QorDbCamera& camera)
{
  auto older = std::make_unique<KyQorCamera>();
  // Read back it becomes a camera on this layer again.
  older->setPropertiesFrom(camera);
  older->name = camera.name();
  older->description = camera.description();
  older->position = camera.location();
  // The length carries the target distance, as the older form has no field for it: a direction of
  // (1, 0, 0) and a distance of 100 give (100, 0, 0), from which cameraOf gets the target back by
  // adding the position.
  older->direction = camera.xDirection() * camera.targetDistance();
  older->lensLength = camera.lensLength();
  older->firstNumber = kSavedFirstNumber;
  std::copy(std::begin(kSavedNumbers), std::end(kSavedNumbers), older->numbers);
  // Made anew on each call, so saving the same camera twice gives two identifiers.
  older->identifier = qorMakeCompactUniqueId();
  return older;
}

bool qorDrawLegacyCamera(const KyDbEntity& entity, KyGiWorldDraw& draw)
{
  // Only the display shows the name: shading, hiding and proxy graphics leave it out.
  const auto* camera = KyQorCamera::cast(&entity);
  // The result is true on every path, so an entity of another class, a camera without a name and
  // an aborted regeneration end the same way as a drawn name.
  if (!camera || camera->name.empty() || draw.regenType() != kKyGiStandardDisplay ||
      draw.regenAbort())
    return true;
  // The text lies flat in the XY plane along X, 0.02 * 9.0 = 0.18 units high.
  draw.geometry().text(camera->position, KyGeVector3d::kZAxis, KyGeVector3d::kXAxis, kNameHeight,
                       1.0, 0.0, camera->name.c_str());
  return true;
}

// ---- the reactor ----

Kymo::ErrorStatus KyQorCameraReactor::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = KyDbObject::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  return filer->writeSoftPointerId(KyDbObjectId());
}

Kymo::ErrorStatus KyQorCameraReactor::qdfInFields(KyDbQdfFiler* filer)
{
  if (auto es = KyDbObject::qdfInFields(filer); es != Kymo::eOk)
    return es;
  return filer->readSoftPointerId(&heldId);
}

Kymo::ErrorStatus KyQorCameraReactor::dxfOutFields(KyDbDxfFiler* filer) const
{
  if (auto es = KyDbObject::dxfOutFields(filer); es != Kymo::eOk)
    return es;
  filer->writeSubclassMarker(kReactorMarker);
  return filer->writeObjectId(Group::kHeldId, heldId);
}

Kymo::ErrorStatus KyQorCameraReactor::dxfInFields(KyDbDxfFiler* filer)
{
  if (auto es = KyDbObject::dxfInFields(filer); es != Kymo::eOk)
    return es;
  if (!filer->atSubclassData(kReactorMarker))
    return Kymo::eDxfNotSupported;
  KyDbDxfItem item;
  // The id is optional: an item of another code is put back for the next reader, and heldId keeps
  // its value.
  if (filer->readItem(&item) == Kymo::eOk) {
    if (item.code == Group::kHeldId)
      heldId = item.asObjectId();
    else
      filer->pushBackItem();
  }
  return filer->filerStatus();
}

// ---- conversion ----

namespace {
/// The camera an older one becomes, on the older one's layer; null when it doesn't open.
std::unique_ptr<QorDbCamera> cameraOf(KyDbObjectId id, KyDbObjectId& owner)
{
  // Open for read just within this function, so the older camera is free again before the caller
  // swaps its id and erases it.
  KyDbOpenGuard<KyQorCamera> older(id, KyDbOpenMode::eForRead);
  if (!older)
    return nullptr;
  auto camera = std::make_unique<QorDbCamera>();
  camera->setDatabaseDefaults(older->database());
  if (!older->name.empty())
    camera->setName(older->name);
  camera->setLocation(older->position);
  camera->setTarget(older->position + older->direction);
  camera->setLensLength(older->lensLength);
  camera->setGlyphOnly(true);
  camera->setLayer(older->layerId());
  // The owner is handed out on success alone; the caller tests the camera before it uses the id.
  owner = older->ownerId();
  return camera;
}

/// The first older camera reactor the camera received is detached and erased;
/// a detaching that fails ends the search.
void eraseCameraReactor(QorDbCamera& camera)
{
  for (KyDbObjectId reactor : camera.getPersistentReactors()) {
    // This guard is a temporary that closes with the condition, so the reactor is no longer held
    // when it is opened for write below.
    if (!KyDbOpenGuard<KyQorCameraReactor>(reactor, KyDbOpenMode::eForRead))
      continue;
    // Detached first, so that the camera doesn't keep the id of an erased object.
    if (camera.removePersistentReactor(reactor) == Kymo::eOk)
      if (KyDbOpenGuard<KyDbObject> erased(reactor, KyDbOpenMode::eForWrite); erased)
        erased->erase();
    return;
  }
}
} // namespace

// The new camera is added first and the older one erased last, so a failure up to and including
// the swap leaves the older camera in place under its own id.
bool qorConvertLegacyCamera(KyDbObjectId id)
{
  KyDbObjectId ownerId;
  std::unique_ptr<QorDbCamera> camera = cameraOf(id, ownerId);
  if (!camera)
    return false;
  KyDbOpenGuard<KyDbBlockTableRecord> owner(ownerId, KyDbOpenMode::eForWrite);
  KyDbObjectId placed;
  if (!owner || owner->appendKyDbEntity(placed, std::move(camera)) != Kymo::eOk)
    return false;
  // The owner was needed for the append alone and isn't held open through the swap.
  owner.close();
  // The camera takes the older one's id, so what referred to it finds the
  // camera, and receives its persistent reactors.
  {
    // The enclosing block closes this guard before the same id, which by then names the older
    // camera, is opened again below.
    KyDbOpenGuard<QorDbCamera> converted(placed, KyDbOpenMode::eForWrite);
    if (!converted || converted->swapIdWith(id) != Kymo::eOk) {
      // Without the swap the new camera would stand beside the older one as a second copy, so it
      // is erased again.
      if (converted)
        converted->erase();
      return false;
    }
    eraseCameraReactor(*converted);
  }
  // The older camera now answers to the id the camera was given.
  KyDbOpenGuard<KyDbObject> older(placed, KyDbOpenMode::eForWrite);
  return older && older->erase() == Kymo::eOk;
}

void qorConvertLegacyCameras(KyDbDatabase* database)
{
  QorCoreServices* services = QorCoreServices::existingInstance();
  QorDatabaseDataQorCore* packet = services ? services->databaseData(database) : nullptr;
  if (!packet)
    return;
  // The result is ignored, so one camera that can't be converted doesn't hold up the rest.
  for (KyDbObjectId id : packet->takeLegacyCameraIds())
    qorConvertLegacyCamera(id);
}

std::string qorMakeCompactUniqueId()
{
  GUID guid{};
  CoCreateGuid(&guid);
  // Room for 32 hex digits (8 + 4 + 4 + 8 * 2) and the terminating null.
  char text[33];
  std::snprintf(text, sizeof text, "%08X%04X%04X%02X%02X%02X%02X%02X%02X%02X%02X", guid.Data1,
                guid.Data2, guid.Data3, guid.Data4[0], guid.Data4[1], guid.Data4[2], guid.Data4[3],
                guid.Data4[4], guid.Data4[5], guid.Data4[6], guid.Data4[7]);
  int d[32];
  for (int i = 0; i < 32; ++i) {
    const char c = text[i];
    d[i] = c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : 0;
  }
  static constexpr char kDigits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUV";
  std::string id;
  // Runs of five hex digits (20 bits) make four base-32 digits; the last two hex digits make two.
  for (int k = 0; k < 6; ++k) {
    const int* r = d + 5 * k;
    // Each value takes the next five of the run's 20 bits: the hex digits 1 2 3 4 5 give 1 * 2 + 0
    // = 2, 2 * 4 + 0 = 8, 3 * 8 + 2 = 26 and 0 * 16 + 5 = 5, written 28Q5.
    for (int value : {r[0] * 2 + r[1] / 8, (r[1] % 8) * 4 + r[2] / 4, (r[2] % 4) * 8 + r[3] / 2,
                      (r[3] % 2) * 16 + r[4]})
      id += kDigits[value];
  }
  // The remaining 8 bits split into 5 and 3, so the last character lies between 0 and 7; FF gives
  // V7. With the 24 characters before, that makes 26.
  id += kDigits[d[30] * 2 + d[31] / 8];
  id += kDigits[d[31] % 8];
  return id;
}
