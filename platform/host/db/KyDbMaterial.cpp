// KyDbMaterial.cpp - render materials, their filing and the material dictionary.
#include "KyDbMaterial.h"

#include <cmath>
#include <memory>

#include "KyDbDatabase.h"
#include "KyDbDictionary.h"
#include "KyDbDxfGroups.h"
#include "KyDbQdfFiler.h"
#include "KyRxClass.h"

// Checks a material's diffuse channel, files it to QDF and DXF, and finds or adds the drawing's
// material dictionary. setDiffuse() and both readers pass through isDiffuseValid(), so the same
// ranges hold for values set in code and values read from a file. The readers collect into locals
// and move them to the members only after the checks, so a refused record leaves this class's own
// fields as they were. The QDF writer and reader must keep one common field order, while DXF
// groups are matched by code.
KYRX_DEFINE_MEMBERS_DXF(KyDbMaterial, KyDbObject, 0, 0, 0, KYDB_CREATOR(KyDbMaterial), "MATERIAL",
                        nullptr)

namespace {

constexpr const char* kMaterialDictionary = "KYMO_MATERIAL";
constexpr const char* kMarker = "KyDbMaterial";

// Both ends count as inside. A NaN fails both comparisons and so is refused without a test of its
// own.
bool isFraction(double value)
{
  return value >= 0.0 && value <= 1.0;
}

// The readers cast raw integers to the enums, so the enumerators are compared one by one here
// rather than taken as known. The colour's own value isn't looked at; for filed data
// setColorValue() does that.
bool isDiffuseValid(const KyDbMaterialColor& color, const KyDbMaterialMap& map)
{
  const bool methodOk =
      color.method == KyDbMaterialColor::kInherit || color.method == KyDbMaterialColor::kOverride;
  // A file map needs a file name; a scene map passes whether or not a name is left in it.
  const bool sourceOk = map.source == KyDbMaterialMap::kScene ||
                        (map.source == KyDbMaterialMap::kFile && !map.fileName.empty());
  return methodOk && sourceOk && isFraction(color.factor) && isFraction(map.blendFactor) &&
         map.mapper.isValid();
}

/// A filed colour value: its method must be one the host knows.
bool setColorValue(KyCmColor& color, std::uint32_t value)
{
  return color.setEntityColor(KyCmEntityColor(value)) == Kymo::eOk;
}

// DXF groups of the diffuse channel.
enum DxfGroup : int {
  kName = 1,
  kMapFile = 3,
  kColorFactor = 40,
  kBlendFactor = 41,
  // One code serves all 16 matrix values, so only their order, row by row, tells them apart.
  kTransform = 43,
  kColorMethod = 71,
  kMapSource = 72,
  kProjection = 73,
  kTiling = 74,
  kAutoTransform = 75,
  kColor = 90,
};

} // namespace

bool KyDbMaterialMapper::isValid() const
{
  // Listed one by one because the values have a gap: 3 lies between kObject (2) and kModel (4) and
  // must be refused, which a range test would let through.
  const bool autoOk = mAutoTransform == kInheritAutoTransform || mAutoTransform == kNone ||
                      mAutoTransform == kObject || mAutoTransform == kModel;
  bool finite = true;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c)
      finite = finite && std::isfinite(mTransform(r, c));
  return mProjection >= kInheritProjection && mProjection <= kSphere && mTiling >= kInheritTiling &&
         mTiling <= kClamp && autoOk && finite;
}

Kymo::ErrorStatus KyDbMaterial::setName(const std::string& name)
{
  return name.empty() ? Kymo::eInvalidInput : setField(mName, name);
}

void KyDbMaterial::diffuse(KyDbMaterialColor& color, KyDbMaterialMap& map) const
{
  color = mColor;
  map = mMap;
}

Kymo::ErrorStatus KyDbMaterial::setDiffuse(const KyDbMaterialColor& color,
                                           const KyDbMaterialMap& map)
{
  // The check comes before assertWriteEnabled(), so refused input never touches the object, and
  // colour and map change together or not at all.
  if (!isDiffuseValid(color, map))
    return Kymo::eInvalidInput;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mColor = color;
  mMap = map;
  return Kymo::eOk;
}

// The values carry no tags: qdfInFields() relies on this exact order and these widths. Unlike in
// DXF, the file name is written for a scene map too, since each field must have its place.
Kymo::ErrorStatus KyDbMaterial::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = KyDbObject::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  filer->writeString(mName);
  filer->writeInt16(std::int16_t(mColor.method));
  filer->writeDouble(mColor.factor);
  filer->writeUInt32(mColor.color.entityColor().value());
  filer->writeInt16(std::int16_t(mMap.source));
  filer->writeString(mMap.fileName);
  filer->writeDouble(mMap.blendFactor);
  const KyDbMaterialMapper& mapper = mMap.mapper;
  filer->writeInt16(std::int16_t(mapper.projection()));
  filer->writeInt16(std::int16_t(mapper.tiling()));
  filer->writeInt16(std::int16_t(mapper.autoTransform()));
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c)
      filer->writeDouble(mapper.transform()(r, c));
  return filer->filerStatus();
}

Kymo::ErrorStatus KyDbMaterial::qdfInFields(KyDbQdfFiler* filer)
{
  if (auto es = KyDbObject::qdfInFields(filer); es != Kymo::eOk)
    return es;
  std::string name;
  KyDbMaterialColor color;
  KyDbMaterialMap map;
  std::int16_t method = 0, source = 0, projection = 0, tiling = 0, autoTransform = 0;
  std::uint32_t colorValue = 0;
  KyGeMatrix3d transform;
  filer->readString(&name);
  filer->readInt16(&method);
  filer->readDouble(&color.factor);
  filer->readUInt32(&colorValue);
  filer->readInt16(&source);
  filer->readString(&map.fileName);
  filer->readDouble(&map.blendFactor);
  filer->readInt16(&projection);
  filer->readInt16(&tiling);
  filer->readInt16(&autoTransform);
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c)
      filer->readDouble(&transform(r, c));
  // One check covers all the reads above, before any value is cast or judged.
  if (filer->filerStatus() != Kymo::eOk)
    return filer->filerStatus();
  // The enums have int as their underlying type, so an unknown number survives the cast and is
  // caught by isDiffuseValid() below.
  color.method = KyDbMaterialColor::Method(method);
  map.source = KyDbMaterialMap::Source(source);
  map.mapper.setProjection(KyDbMaterialMapper::Projection(projection));
  map.mapper.setTiling(KyDbMaterialMapper::Tiling(tiling));
  map.mapper.setAutoTransform(KyDbMaterialMapper::AutoTransform(autoTransform));
  map.mapper.setTransform(transform);
  // setColorValue() fills the colour as well as testing it, so it has to run before the colour is
  // stored.
  if (name.empty() || !setColorValue(color.color, colorValue) || !isDiffuseValid(color, map)) {
    filer->setError(Kymo::eInvalidInput, "material \"" + name + "\" is invalid");
    return filer->filerStatus();
  }
  mName = std::move(name);
  mColor = color;
  mMap = std::move(map);
  return Kymo::eOk;
}

Kymo::ErrorStatus KyDbMaterial::dxfOutFields(KyDbDxfFiler* filer) const
{
  if (auto es = KyDbObject::dxfOutFields(filer); es != Kymo::eOk)
    return es;
  filer->writeSubclassMarker(kMarker);
  filer->writeString(kName, mName);
  filer->writeInt16(kColorMethod, std::int16_t(mColor.method));
  filer->writeDouble(kColorFactor, mColor.factor);
  // The unsigned value goes through a signed group with its bits kept: 0x80000001 is written as
  // -2147483647, and the reader's cast back gives 0x80000001 again.
  filer->writeInt32(kColor, std::int32_t(mColor.color.entityColor().value()));
  filer->writeInt16(kMapSource, std::int16_t(mMap.source));
  // Left out for a scene map; the reader's file name then stays empty, which is valid for that
  // source.
  if (mMap.source == KyDbMaterialMap::kFile)
    filer->writeString(kMapFile, mMap.fileName);
  filer->writeDouble(kBlendFactor, mMap.blendFactor);
  const KyDbMaterialMapper& mapper = mMap.mapper;
  filer->writeInt16(kProjection, std::int16_t(mapper.projection()));
  filer->writeInt16(kTiling, std::int16_t(mapper.tiling()));
  filer->writeInt16(kAutoTransform, std::int16_t(mapper.autoTransform()));
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c)
      filer->writeDouble(kTransform, mapper.transform()(r, c));
  return filer->filerStatus();
}

// Groups may come in any order and may be missing, in which case the default of the local stays.
// So nothing is judged until the whole subclass has been read.
Kymo::ErrorStatus KyDbMaterial::dxfInFields(KyDbDxfFiler* filer)
{
  if (auto es = KyDbObject::dxfInFields(filer); es != Kymo::eOk)
    return es;
  std::string name;
  KyDbMaterialColor color;
  KyDbMaterialMap map;
  std::vector<double> transform;
  bool colorOk = true;
  const Kymo::ErrorStatus es = kydbDxfInSubclass(filer, kMarker, [&](const KyDbDxfItem& item) {
    switch (item.code) {
    case kName:
      name = item.asString();
      break;
    case kColorMethod:
      color.method = KyDbMaterialColor::Method(item.asInt());
      break;
    case kColorFactor:
      color.factor = item.asDouble();
      break;
    case kColor:
      // The refusal is only noted here and acted on after the scan, together with the other
      // checks.
      colorOk = setColorValue(color.color, std::uint32_t(item.asInt()));
      break;
    case kMapSource:
      map.source = KyDbMaterialMap::Source(item.asInt());
      break;
    case kMapFile:
      map.fileName = item.asString();
      break;
    case kBlendFactor:
      map.blendFactor = item.asDouble();
      break;
    case kProjection:
      map.mapper.setProjection(KyDbMaterialMapper::Projection(item.asInt()));
      break;
    case kTiling:
      map.mapper.setTiling(KyDbMaterialMapper::Tiling(item.asInt()));
      break;
    case kAutoTransform:
      map.mapper.setAutoTransform(KyDbMaterialMapper::AutoTransform(item.asInt()));
      break;
    case kTransform:
      // Files with more maps than the diffuse one repeat the matrix for each: the first is its.
      if (transform.size() < 16)
        transform.push_back(item.asDouble());
      break;
    default:
      break;
    }
  });
  if (es != Kymo::eOk)
    return es;
  // Writers leave an image map with no file behind: it maps nothing, as the scene does.
  if (map.source == KyDbMaterialMap::kFile && map.fileName.empty())
    map.source = KyDbMaterialMap::kScene;
  // With no matrix groups the mapper keeps its default transform. Index i runs along the rows: i =
  // 6 is row 1, column 2.
  if (transform.size() == 16) {
    KyGeMatrix3d matrix;
    for (int i = 0; i < 16; ++i)
      matrix(i / 4, i % 4) = transform[i];
    map.mapper.setTransform(matrix);
  }
  // A matrix cut short, with 1 to 15 values, is refused rather than filled up.
  if (name.empty() || !colorOk || (!transform.empty() && transform.size() != 16) ||
      !isDiffuseValid(color, map)) {
    filer->setError(Kymo::eInvalidInput, "material \"" + name + "\" is invalid");
    return filer->filerStatus();
  }
  mName = std::move(name);
  mColor = color;
  mMap = std::move(map);
  return Kymo::eOk;
}

Kymo::ErrorStatus kydbMaterialDictionaryId(KyDbDatabase* db, KyDbObjectId& id, bool create)
{
  id = {};
  if (!db)
    return Kymo::eNoDatabase;
  KyDbOpenGuard<KyDbDictionary> named(db->namedObjectsDictionaryId(), KyDbOpenMode::eForRead);
  if (!named)
    return Kymo::eNoDatabase;
  // Goes on only for a missing key with create set; a found id and any other error are returned as
  // they are.
  const Kymo::ErrorStatus es = named->getAt(kMaterialDictionary, id);
  if (es != Kymo::eKeyNotFound || !create)
    return es;
  // The dictionary is opened for reading and upgraded only when an entry must be added, so a plain
  // lookup needs no write access.
  if (auto up = named->upgradeOpen(); up != Kymo::eOk)
    return up;
  return named->setAt(kMaterialDictionary, std::make_unique<KyDbDictionary>(), id);
}
