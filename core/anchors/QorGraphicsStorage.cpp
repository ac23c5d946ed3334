// QorGraphicsStorage.cpp - the shared properties of stored graphics and
// their filing under the family's versioning.
#include "QorGraphicsStorage.h"

#include "KyDbDatabase.h"
#include "KyDbDxfFiler.h"
#include "KyDbEntity.h"
#include "KyDbQdfFiler.h"
#include "KyDbSymbolTable.h"
#include "KyGeScale3d.h"
#include "KyRxClass.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"
#include "QorCoreTexts.h"
#include "QorDbAccessUtils.h"
#include "QorDbMaterialDef.h"
#include "QorFilingConvention.h"
#include "QorScaleInfo.h"
#include "QorStreamKymo.h"
#include "QorTextUtils.h"

// Holds the drawing properties of one stored piece of graphics and files, audits and copies them.
// The properties come from a stream or from single setters, and both ways assert write access
// before they change a field. Native filing writes one layout and also reads three older versions,
// while the DXF pair works by group code and turns file filers away. Kinds of geometry build on
// the functions ending in Kind, which file this level first and the kind's version after it, so
// reading has to keep the order of writing. The static helpers at the end scale and file point
// arrays.
KYRX_DEFINE_MEMBERS(QorGraphicsStorage, QorImpObj, QorGraphicsStorage::kStorageVersion,
                    []() -> KyRxObject* { return new QorGraphicsStorage; })
QOR_CLASS_INFO(QorGraphicsStorage, QorImpObj, gQorCoreModule, -1, -1);

namespace {
// Shared by dxfOutFields and dxfInFields; reading goes by code, so the order of the groups within
// the level is free.
constexpr int kLayerGroup = 340;
constexpr int kLinetypeGroup = 341;
constexpr int kColorGroup = 172;
constexpr int kMarkerGroup = 90;
constexpr int kLineWeightGroup = 173;
constexpr int kLinetypeScaleGroup = 40;
// Lineweight and linetype scale reached DXF with the drawings after this one.
constexpr int kLastDrawingWithoutWeights = 21;
constexpr std::int16_t kOldestVersion = 1;
// The size of one point, 24 bytes with 8-byte doubles; qdfInPoints has the count measured against
// it.
constexpr std::size_t kPointBytes = 3 * sizeof(double);

/// The linetype of that name in the drawing, else its continuous one.
KyDbObjectId sameNamedLinetype(KyDbObjectId linetype, KyDbDatabase& database)
{
  KyDbSymbolTableRecord* record = nullptr;
  KyDbSymbolTable* table = nullptr;
  // Set first as the fallback: a linetype or table that doesn't open, or a name the table lacks,
  // leaves it standing.
  KyDbObjectId found = database.continuousLinetype();
  if (kyDbOpenObject(record, linetype, KyDbOpenMode::eForRead) != Kymo::eOk)
    return found;
  if (kyDbOpenObject(table, database.linetypeTableId(), KyDbOpenMode::eForRead) == Kymo::eOk) {
    // Looked up into a separate id, so that a failed search can't disturb the fallback in found.
    KyDbObjectId named;
    if (table->getAt(record->getName(), named) == Kymo::eOk)
      found = named;
    table->close();
  }
  record->close();
  return found;
}

bool isKnownBaseVersion(std::int16_t version)
{
  // Just 1, 20, 30 and 40 pass. A number in between, such as 25, isn't read as its neighbour;
  // qdfInFields then answers eMakeMeProxy.
  return version == kOldestVersion || version == 20 || version == 30 ||
         version == QorGraphicsStorage::kStorageVersion;
}
} // namespace

// The common body of the setters: field is a member of record, and a refused write leaves it as it
// was.
template <class T>
static Kymo::ErrorStatus setField(const QorGraphicsStorage& record, T& field, const T& value)
{
  if (auto es = record.assertWriteEnabled(); es != Kymo::eOk)
    return es;
  field = value;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorGraphicsStorage::setSelectionMarker(std::int32_t marker)
{
  return setField(*this, mMarker, marker);
}

Kymo::ErrorStatus QorGraphicsStorage::setColor(const KyCmColor& color)
{
  return setField(*this, mColor, color);
}

Kymo::ErrorStatus QorGraphicsStorage::setColorIndex(std::uint16_t index)
{
  // The index is tried on a local colour first, so a refused one never reaches mColor.
  KyCmColor color;
  if (auto es = color.setColorIndex(index); es != Kymo::eOk)
    return es;
  return setColor(color);
}

Kymo::ErrorStatus QorGraphicsStorage::setLayerId(KyDbObjectId id)
{
  return setField(*this, mLayer, id);
}

Kymo::ErrorStatus QorGraphicsStorage::setLinetypeId(KyDbObjectId id)
{
  return setField(*this, mLinetype, id);
}

Kymo::ErrorStatus QorGraphicsStorage::setLineWeight(std::int16_t weight)
{
  return setField(*this, mLineWeight, weight);
}

Kymo::ErrorStatus QorGraphicsStorage::setLinetypeScale(double scale)
{
  return setField(*this, mLinetypeScale, scale);
}

Kymo::ErrorStatus QorGraphicsStorage::setMaterialId(KyDbObjectId id)
{
  // Setting the id already held succeeds without asking for write access, unlike the other
  // setters.
  if (id == mMaterial)
    return Kymo::eOk;
  return setField(*this, mMaterial, id);
}

Kymo::ErrorStatus QorGraphicsStorage::setPropertiesFromStream(const QorStreamKymo& stream)
{
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  KyDbDatabase* database = stream.database();
  const KyDbObjectId layer = stream.currentLayer();
  // Object ids belong to one drawing, so they are taken over only when the layer lives in the
  // stream's drawing or the stream has none. The layer decides for the linetype and material too.
  if (!database || layer.database() == database) {
    mLayer = layer;
    mLinetype = stream.currentLinetype();
    const QorDbMaterialDef* material = stream.currentMaterial();
    mMaterial = material ? material->objectId() : KyDbObjectId();
  } else {
    mLayer = database->layerZero();
    mLinetype = sameNamedLinetype(stream.currentLinetype(), *database);
    mMaterial = KyDbObjectId();
  }
  // These four are no object ids and mean the same in either drawing, so they are taken in both
  // cases.
  mColor = stream.currentColor();
  mMarker = static_cast<std::int32_t>(stream.currentSelectionMarker());
  mLineWeight = static_cast<std::int16_t>(stream.currentLineWeight());
  mLinetypeScale = stream.currentLinetypeScale();
  return Kymo::eOk;
}

Kymo::ErrorStatus QorGraphicsStorage::addToExtents(KyDbExtents&) const
{
  return Kymo::eInvalidExtents;
}

namespace {
constexpr unsigned kColorAuditName = 13501;
constexpr unsigned kLineWeightAuditName = 13502;
constexpr unsigned kNotValidText = 13503;

// One finding; counted as fixed when fixing is asked for and the repair took.
template <class Repair>
void reportFinding(KyDbAuditInfo* info, const KyDbObject* owner, const std::string& name,
                   const std::string& value, Repair repair)
{
  qorPrintAuditError(info, owner, name.c_str(), value.c_str(), "", "");
  info->errorsFound(1);
  // The repair runs only when fixing is asked for. If its setter is refused, the finding stays
  // counted as found but not as fixed.
  if (info->fixErrors() && repair() == Kymo::eOk)
    info->errorsFixed(1);
}

std::string displayName(const KyRxClass* cls)
{
  std::string name;
  if (qorClassDisplayName(cls, name) != Kymo::eOk || name.empty())
    name = cls->name();
  return name;
}
} // namespace

Kymo::ErrorStatus QorGraphicsStorage::audit(KyDbAuditInfo* info)
{
  QorImpObj::audit(info);
  const KyDbObject* owner = ownerObject();
  // The replacements, layer 0 and the by-block linetype, come from the owner's drawing; without
  // one only the base part is audited.
  if (!owner || !owner->database() || !info)
    return Kymo::eOk;
  KyDbDatabase* database = owner->database();
  const Kymo::ErrorStatus layer =
      qorValidateObjectReference(owner, mLayer, KyDbLayerTableRecord::desc(), false, false);
  if (layer != Kymo::eOk)
    reportFinding(info, owner, displayName(KyDbLayerTableRecord::desc()), qorErrorStatusText(layer),
                  [&] { return setLayerId(database->layerZero()); });
  const Kymo::ErrorStatus linetype =
      qorValidateObjectReference(owner, mLinetype, KyDbLinetypeTableRecord::desc(), false, false);
  if (linetype != Kymo::eOk)
    reportFinding(info, owner, displayName(KyDbLinetypeTableRecord::desc()),
                  qorErrorStatusText(linetype),
                  [&] { return setLinetypeId(database->byBlockLinetype()); });
  // 0 to 256 pass and 257 is the first index reported; the replacement 0 is the by-block colour a
  // new record starts with.
  if (mColor.colorIndex() > 256)
    reportFinding(info, owner, qorCoreMessage(kColorAuditName), qorCoreMessage(kNotValidText),
                  [&] { return setColorIndex(0); });
  if (!KyDb::isValidLineWeight(mLineWeight))
    reportFinding(info, owner, qorCoreMessage(kLineWeightAuditName), qorCoreMessage(kNotValidText),
                  [&] { return setLineWeight(KyDb::kLnWtByBlock); });
  // Taken before any repair, so a linetype just replaced still answers its failure. The other
  // findings are told through info alone.
  return linetype;
}

Kymo::ErrorStatus QorGraphicsStorage::copyFrom(const KyRxObject* other)
{
  const auto* source = QorGraphicsStorage::cast(other);
  // The cast also lets derived kinds through; comparing isA narrows this to the very same class.
  // It comes before the base copy, so a refused source changes nothing.
  if (!source || source->isA() != isA())
    return Kymo::eInvalidInput;
  if (auto es = QorImpObj::copyFrom(other); es != Kymo::eOk)
    return es;
  mMarker = source->mMarker;
  mColor = source->mColor;
  mLayer = source->mLayer;
  mLinetype = source->mLinetype;
  mLineWeight = source->mLineWeight;
  mLinetypeScale = source->mLinetypeScale;
  mMaterial = source->mMaterial;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorGraphicsStorage::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = QorImpObj::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  // Goes ahead of the fields because the reader chooses the layout by it.
  filer->writeInt16(kStorageVersion);
  filer->writeInt32(mMarker);
  // The whole entity colour is filed, where versions before 40 held an index only.
  filer->writeUInt32(mColor.entityColor().value());
  filer->writeHardPointerId(mLayer);
  filer->writeHardPointerId(mLinetype);
  filer->writeInt16(mLineWeight);
  filer->writeDouble(mLinetypeScale);
  filer->writeHardPointerId(mMaterial);
  return filer->filerStatus();
}

Kymo::ErrorStatus QorGraphicsStorage::qdfInFields(KyDbQdfFiler* filer)
{
  if (auto es = QorImpObj::qdfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = 0;
  if (auto es = qorQdfInClassVersion(filer, kStorageVersion, version); es != Kymo::eOk)
    return es;
  if (!isKnownBaseVersion(version))
    return qorQdfFail(filer, Kymo::eMakeMeProxy);
  if (version != kStorageVersion)
    return qdfInOldFields(filer, version);
  // Everything is read into locals and the filer's status checked once after the last read, so a
  // record cut short leaves this level's fields untouched. The order must match qdfOutFields.
  std::int32_t marker = 0;
  std::uint32_t color = 0;
  KyDbObjectId layer, linetype, material;
  std::int16_t weight = 0;
  double scale = 0.0;
  filer->readInt32(&marker);
  filer->readUInt32(&color);
  filer->readHardPointerId(&layer);
  filer->readHardPointerId(&linetype);
  filer->readInt16(&weight);
  filer->readDouble(&scale);
  filer->readHardPointerId(&material);
  if (filer->filerStatus() != Kymo::eOk)
    return filer->filerStatus();
  KyCmColor read;
  if (read.setEntityColor(KyCmEntityColor(color)) != Kymo::eOk)
    return qorQdfFail(filer, Kymo::eInvalidInput, "stored graphics with a colour of no method");
  mMarker = marker;
  mColor = read;
  mLayer = layer;
  mLinetype = linetype;
  mLineWeight = weight;
  mLinetypeScale = scale;
  mMaterial = material;
  return Kymo::eOk;
}

// Records before version 40 held an index colour and no material; the
// oldest had neither lineweight nor linetype scale.
Kymo::ErrorStatus QorGraphicsStorage::qdfInOldFields(KyDbQdfFiler* filer, std::int16_t version)
{
  std::int32_t marker = 0;
  std::uint16_t index = 0;
  KyDbObjectId layer, linetype;
  // Version 1 has neither value, so it ends with lineweight 0 and scale 1.0, not with the -2 and
  // 0.0 of a new record. Versions 20 and 30 overwrite both.
  std::int16_t weight = 0;
  double scale = 1.0;
  filer->readInt32(&marker);
  filer->readUInt16(&index);
  filer->readHardPointerId(&layer);
  filer->readHardPointerId(&linetype);
  if (version != kOldestVersion) {
    filer->readInt16(&weight);
    filer->readDouble(&scale);
  }
  if (filer->filerStatus() != Kymo::eOk)
    return filer->filerStatus();
  KyCmColor color;
  if (color.setColorIndex(index) != Kymo::eOk)
    return qorQdfFail(filer, Kymo::eInvalidInput, "stored graphics with a colour beyond 256");
  mMarker = marker;
  mColor = color;
  mLayer = layer;
  mLinetype = linetype;
  mLineWeight = weight;
  mLinetypeScale = scale;
  // Cleared explicitly, or an object that held a material before the read would keep it.
  mMaterial = KyDbObjectId();
  return Kymo::eOk;
}

Kymo::ErrorStatus QorGraphicsStorage::dxfOutFields(KyDbDxfFiler* filer) const
{
  // Tested before the base part, so that nothing has been written when a file filer is refused.
  if (qorIsDxfFileFiler(filer))
    return Kymo::eNotImplemented;
  if (auto es = QorImpObj::dxfOutFields(filer); es != Kymo::eOk)
    return es;
  qorDxfOutVersion(filer, "QorGraphicsStorage", kStorageVersion);
  filer->writeObjectId(kLayerGroup, mLayer);
  // Only the index travels in DXF; the native form carries the whole colour.
  filer->writeInt16(kColorGroup, static_cast<std::int16_t>(mColor.colorIndex()));
  filer->writeObjectId(kLinetypeGroup, mLinetype);
  filer->writeInt32(kMarkerGroup, mMarker);
  // A drawing version of 21 or less gets neither group, and a reader that meets no such group
  // leaves its field as it is.
  if (filer->drawingVersion() > kLastDrawingWithoutWeights) {
    filer->writeInt16(kLineWeightGroup, mLineWeight);
    filer->writeDouble(kLinetypeScaleGroup, mLinetypeScale);
  }
  return filer->filerStatus();
}

Kymo::ErrorStatus QorGraphicsStorage::dxfInFields(KyDbDxfFiler* filer)
{
  if (qorIsDxfFileFiler(filer))
    return qorDxfRefuseFileFiler(filer);
  if (auto es = QorImpObj::dxfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = 0;
  if (auto es = qorDxfInVersion(filer, "QorGraphicsStorage", kStorageVersion, version);
      es != Kymo::eOk)
    return es;
  // A bad colour is remembered, not returned at once, so the remaining groups of the level are
  // still consumed. Fields are set as their groups arrive, so a failed read keeps those already
  // met.
  bool badColor = false;
  auto es = dxfInGroupsToNext(filer, [&](const KyDbDxfItem& item) {
    switch (item.code) {
    case kLayerGroup:
      mLayer = item.asObjectId();
      return true;
    case kLinetypeGroup:
      mLinetype = item.asObjectId();
      return true;
    case kColorGroup:
      // Once a colour was refused, later ones aren't tried. A negative value wraps on the cast, -1
      // to 65535, and is refused as beyond 256.
      badColor =
          badColor || mColor.setColorIndex(static_cast<std::uint16_t>(item.asInt())) != Kymo::eOk;
      return true;
    case kMarkerGroup:
      mMarker = static_cast<std::int32_t>(item.asInt());
      return true;
    case kLineWeightGroup:
      mLineWeight = static_cast<std::int16_t>(item.asInt());
      return true;
    case kLinetypeScaleGroup:
      mLinetypeScale = item.asDouble();
      return true;
    default:
      // An unknown code ends this level; the group is pushed back for whoever reads next, such as
      // dxfInKind.
      return false;
    }
  });
  if (es != Kymo::eOk)
    return es;
  if (badColor)
    return qorDxfFail(filer, Kymo::eInvalidInput, "stored graphics with a colour beyond 256");
  return filer->filerStatus();
}

Kymo::ErrorStatus QorGraphicsStorage::qdfOutKind(KyDbQdfFiler* filer) const
{
  // The qualified name bypasses virtual dispatch; a plain call would reach the kind's own
  // override, and loop if that one calls this helper. The other Kind functions do the same.
  if (auto es = QorGraphicsStorage::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  // A second version number, this one for the kind: the record runs base part, 40, the shared
  // fields, 40, then the kind's data.
  return filer->writeInt16(kStorageVersion);
}

Kymo::ErrorStatus QorGraphicsStorage::qdfInKind(KyDbQdfFiler* filer)
{
  if (auto es = QorGraphicsStorage::qdfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = 0;
  if (auto es = qorQdfInClassVersion(filer, kStorageVersion, version); es != Kymo::eOk)
    return es;
  // The record takes the kind's version; the one read by qdfInFields stays local there.
  setVersion(version);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorGraphicsStorage::dxfOutKind(KyDbDxfFiler* filer, const char* className) const
{
  if (auto es = QorGraphicsStorage::dxfOutFields(filer); es != Kymo::eOk)
    return es;
  return qorDxfOutVersion(filer, className, kStorageVersion);
}

Kymo::ErrorStatus QorGraphicsStorage::dxfInKind(KyDbDxfFiler* filer, const char* className)
{
  if (auto es = QorGraphicsStorage::dxfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = 0;
  return qorDxfInVersion(filer, className, kStorageVersion, version);
}

Kymo::ErrorStatus QorGraphicsStorage::beginScale(const QorScaleInfo& scale)
{
  // Also called by qualified name, so that a kind's override of scaleBy can use this as its first
  // step without being entered again.
  if (auto es = QorImpObj::scaleBy(scale); es != Kymo::eOk)
    return es;
  return assertWriteEnabled();
}

void QorGraphicsStorage::scalePoints(std::span<KyGePoint3d> points, const KyGeScale3d& scale)
{
  // Scales in place about the origin, each axis by its own factor: (1, 2, 3) by (2, 2, 0.5) gives
  // (2, 4, 1.5).
  for (KyGePoint3d& point : points)
    point = KyGePoint3d(point.x * scale.sx, point.y * scale.sy, point.z * scale.sz);
}

Kymo::ErrorStatus
QorGraphicsStorage::dxfInGroupsToNext(KyDbDxfFiler* filer,
                                      const std::function<bool(const KyDbDxfItem&)>& take)
{
  KyDbDxfItem item;
  for (;;) {
    // A further group must follow this level, so running out of groups here counts as damage and
    // not as a normal end.
    if (filer->readItem(&item) != Kymo::eOk)
      return qorDxfFail(filer, Kymo::eInvalidDxfCode, "stored graphics cut short");
    if (!take(item)) {
      // Gives back the one item just read, so take must not have used an item it answers false
      // for.
      filer->pushBackItem();
      return filer->filerStatus();
    }
  }
}

void QorGraphicsStorage::qdfOutPoints(KyDbQdfFiler* filer, std::span<const KyGePoint3d> points)
{
  // The count leads, so that the reader can size its array: two points make a 2 and then 48 bytes
  // of coordinates.
  filer->writeUInt32(static_cast<std::uint32_t>(points.size()));
  for (const KyGePoint3d& point : points)
    filer->writePoint3d(point);
}

Kymo::ErrorStatus QorGraphicsStorage::qdfInPoints(KyDbQdfFiler* filer,
                                                  std::vector<KyGePoint3d>& points)
{
  std::uint32_t count = 0;
  // The count is checked before the vector is sized by it; with 240 bytes left, 10 points fit and
  // 11 are refused.
  if (auto es = filer->readCount(&count, kPointBytes); es != Kymo::eOk)
    return es;
  std::vector<KyGePoint3d> read(count);
  for (KyGePoint3d& point : read)
    filer->readPoint3d(&point);
  if (filer->filerStatus() != Kymo::eOk)
    return filer->filerStatus();
  // Handed over only after all points were read, so the caller's array survives a failure.
  points = std::move(read);
  return Kymo::eOk;
}
