// KyDbEntity.cpp - common entity properties and the default curve protocol.
#include "KyDbEntity.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "KyDbAccess.h"
#include "KyDbDxfGroups.h"
#include "KyDbPlaceHolder.h"
#include "KyDbQdfFiler.h"
#include "KyDbSymbolTable.h"
#include "KyRxClass.h"
#include "KyRxHost.h"

// Implements the properties that entities share, their filing, and the default answers of the
// entity and curve protocols. Layer, linetype and plot style are kept as bare 32-bit handles and
// become ids only through the entity's own database, so the setters check that a record belongs to
// that database before they keep its handle. DXF carries layers and linetypes by name, and the
// filer remembers names already resolved. The curve defaults answer eNotApplicable for the basic
// queries and build the others from them, so a derived curve gains the combined queries by
// overriding the basic ones.
KYRX_DEFINE_MEMBERS(KyDbEntity, KyDbObject, 0, nullptr)
KYRX_DEFINE_MEMBERS(KyDbCurve, KyDbEntity, 0, nullptr)

KyDbExtents::KyDbExtents(const KyGePoint3d& a, const KyGePoint3d& b)
{
  addPoint(a);
  addPoint(b);
}

void KyDbExtents::addPoint(const KyGePoint3d& p)
{
  // The first point becomes both corners, since an empty box has none to compare with.
  if (mEmpty) {
    mMin = mMax = p;
    mEmpty = false;
    return;
  }
  mMin = {std::min(mMin.x, p.x), std::min(mMin.y, p.y), std::min(mMin.z, p.z)};
  mMax = {std::max(mMax.x, p.x), std::max(mMax.y, p.y), std::max(mMax.z, p.z)};
}

void KyDbExtents::addExt(const KyDbExtents& other)
{
  // Without this test the corners of an empty box would stretch this one to points that nothing
  // occupies.
  if (other.mEmpty)
    return;
  addPoint(other.mMin);
  addPoint(other.mMax);
}

namespace {
/// Records' handles as an entity keeps them, in 32 bits as objects keep their
/// own: a larger one names no object and is kept as none.
std::uint32_t keptHandle(std::uint64_t handle)
{
  return handle < KyDbObjectTable::kHandleLimit ? std::uint32_t(handle) : 0;
}

std::uint32_t keptHandle(KyDbObjectId id)
{
  return keptHandle(id.handle().value());
}

KyDbObjectId idIn(const KyDbObject& object, std::uint64_t handle)
{
  // Gives a null id for handle 0 and also while the object is in no database. An entity can thus
  // hold a layer handle that layerId doesn't show until the entity is added to a drawing.
  return handle && object.database() ? KyDbObjectId(object.database()->serial(), KyDbHandle(handle))
                                     : KyDbObjectId();
}

std::string recordName(KyDbObjectId id)
{
  // An id that leads to no record gives an empty name, which dxfOutFields reads as "no linetype".
  auto* record = KyDbSymbolTableRecord::cast(KyDbAccess::object(id));
  return record ? record->getName() : std::string();
}

// A record of the entity's own drawing, found by id or name in one table.
Kymo::ErrorStatus findRecord(KyDbObjectId tableId, const std::string& name, KyDbObjectId& id)
{
  auto* table = KyDbSymbolTable::cast(KyDbAccess::object(tableId));
  if (!table)
    return Kymo::eNoDatabase;
  return table->getAt(name, id);
}

// Bits of the filed visibility byte. Files of earlier writers have only the
// visible bit; their entities plot by layer.
constexpr std::uint8_t kFiledVisible = 1, kFiledPlotStyle = 2;

} // namespace

// Tells apart the ways an id can be wrong: null, of another drawing, naming no object, or naming
// one of another class. An entity that is in no database yet skips the test of the drawing, so a
// record of any database passes there.
Kymo::ErrorStatus kydbCheckRecordOf(const KyDbEntity& entity, KyDbObjectId id, KyRxClass* cls)
{
  if (id.isNull())
    return Kymo::eNullObjectId;
  if (entity.database() && id.database() != entity.database())
    return Kymo::eWrongDatabase;
  const KyDbObject* record = KyDbAccess::object(id);
  if (!record)
    return id.database() ? Kymo::eHandleLookupFailed : Kymo::eNoDatabase;
  return record->isKindOf(cls) ? Kymo::eOk : Kymo::eWrongObjectType;
}

namespace {

/// True for an entity of a paper space, which DXF files mark with group 67.
bool inPaperSpace(const KyDbEntity& entity)
{
  const KyDbDatabase* db = entity.database();
  // Model space is ruled out by its id first; after that the owner has to be a layout block whose
  // name begins with '*'. An entity without a database counts as not in paper space.
  if (!db || entity.ownerId() == KyDbAccess::wellKnown(*db, KyDbWellKnown::eModelSpace))
    return false;
  const auto* block = KyDbBlockTableRecord::cast(KyDbAccess::object(entity.ownerId()));
  return block && block->getName().starts_with('*') && block->isLayout();
}

} // namespace

Kymo::ErrorStatus kydbDxfRecordNamed(KyDbDxfFiler& filer, const KyDbEntity& entity,
                                     KyDbObjectId (KyDbDatabase::*table)() const, KyRxClass* cls,
                                     const std::string& name, std::uint64_t& handle)
{
  if (!entity.database())
    return Kymo::eNoDatabase;
  const KyDbObjectId tableId = (entity.database()->*table)();
  // The names are kept per table, so a layer and a linetype of the same name don't mix. A hit
  // skips the lookup and the class check, which is sound because the handles kept below have
  // passed both. On a miss the handle is 0, and it stays 0 if the lookup then fails.
  if ((handle = filer.keptRecord(tableId.handle().value(), name)) != 0)
    return Kymo::eOk;
  KyDbObjectId id;
  if (auto es = findRecord(tableId, name, id); es != Kymo::eOk)
    return es;
  if (auto es = kydbCheckRecordOf(entity, id, cls); es != Kymo::eOk)
    return es;
  handle = id.handle().value();
  // Kept only now, after the checks: a record of the wrong class must not be found by the next
  // entity that gives this name.
  filer.keepRecord(tableId.handle().value(), name, handle);
  return Kymo::eOk;
}

std::uint64_t kydbDxfTextStyleNamed(KyDbDxfFiler& filer, const KyDbEntity& entity,
                                    const std::string& name)
{
  std::uint64_t handle = 0;
  auto named = [&](const std::string& style) {
    return kydbDxfRecordNamed(filer, entity, &KyDbDatabase::textStyleTableId,
                              KyDbTextStyleTableRecord::desc(), style, handle) == Kymo::eOk;
  };
  // The Standard style is tried only when the given name fails; 0 means that the drawing has
  // neither.
  return named(name) || named(kydbGetReservedString(KyDb::kStandard, false)) ? handle : 0;
}

std::string kydbTextStyleName(KyDbObjectId style)
{
  const auto* record = KyDbSymbolTableRecord::cast(KyDbAccess::object(style));
  // Unlike recordName this never reports a missing record as such: the caller gets the name of the
  // Standard style instead.
  return record ? record->getName() : kydbGetReservedString(KyDb::kStandard, false);
}

KyDbObjectId KyDbEntity::layerId() const
{
  return idIn(*this, mLayer);
}

std::string KyDbEntity::layer() const
{
  return recordName(layerId());
}

Kymo::ErrorStatus KyDbEntity::setLayer(KyDbObjectId layer, bool)
{
  if (auto es = kydbCheckRecordOf(*this, layer, KyDbLayerTableRecord::desc()); es != Kymo::eOk)
    return es;
  return setField(mLayer, keptHandle(layer));
}

// Finds the id by name, then leaves the class check and the write to the overload that takes an
// id. The linetype setter works the same way.
Kymo::ErrorStatus KyDbEntity::setLayer(const std::string& name, bool doSubents)
{
  if (!database())
    return Kymo::eNoDatabase;
  KyDbObjectId id;
  if (auto es = findRecord(database()->layerTableId(), name, id); es != Kymo::eOk)
    return es;
  return setLayer(id, doSubents);
}

Kymo::ErrorStatus KyDbEntity::setColor(const KyCmColor& color, bool)
{
  return setField(mColor, color);
}

Kymo::ErrorStatus KyDbEntity::setColorIndex(std::uint16_t index, bool doSubents)
{
  KyCmColor color;
  // The index is checked on a local colour, so a refused one leaves the entity's colour alone.
  if (auto es = color.setColorIndex(index); es != Kymo::eOk)
    return es;
  return setColor(color, doSubents);
}

KyDbObjectId KyDbEntity::linetypeId() const
{
  return idIn(*this, mLinetype);
}

std::string KyDbEntity::linetype() const
{
  return recordName(linetypeId());
}

Kymo::ErrorStatus KyDbEntity::setLinetype(KyDbObjectId linetype, bool)
{
  if (auto es = kydbCheckRecordOf(*this, linetype, KyDbLinetypeTableRecord::desc());
      es != Kymo::eOk)
    return es;
  return setField(mLinetype, keptHandle(linetype));
}

Kymo::ErrorStatus KyDbEntity::setLinetype(const std::string& name, bool doSubents)
{
  if (!database())
    return Kymo::eNoDatabase;
  KyDbObjectId id;
  if (auto es = findRecord(database()->linetypeTableId(), name, id); es != Kymo::eOk)
    return es;
  return setLinetype(id, doSubents);
}

Kymo::ErrorStatus KyDbEntity::setLinetypeScale(double scale, bool)
{
  // The finite test is needed beside the comparison: a NaN isn't <= 0, and neither is infinity.
  if (!std::isfinite(scale) || scale <= 0.0)
    return Kymo::eInvalidInput;
  return setField(mLinetypeScale, scale);
}

Kymo::ErrorStatus KyDbEntity::setLineWeight(int weight, bool)
{
  // Tested as an int, before the value is narrowed: 65561 would otherwise become 25 in 16 bits.
  if (!KyDb::isValidLineWeight(weight))
    return Kymo::eInvalidInput;
  return setField(mLineWeight, static_cast<std::int16_t>(weight));
}

KyDb::PlotStyleNameType KyDbEntity::getPlotStyleNameId(KyDbObjectId& id) const
{
  // The id is set only for the by-id type. For the dictionary's default it comes back null, so
  // callers have to look at the returned type first.
  id = mPlotStyleType == KyDb::kPlotStyleNameById ? idIn(*this, mPlotStyle) : KyDbObjectId();
  return mPlotStyleType;
}

std::string KyDbEntity::plotStyleName() const
{
  // The by-id case leaves the switch and is looked up below. The default's name is fetched at each
  // call, so it follows the database's current default.
  switch (mPlotStyleType) {
  case KyDb::kPlotStyleNameByLayer:
    return kydbGetReservedString(KyDb::kByLayer, true);
  case KyDb::kPlotStyleNameByBlock:
    return kydbGetReservedString(KyDb::kByBlock, true);
  case KyDb::kPlotStyleNameIsDictDefault:
    return kydbPlotStyleNameOf(database(), kydbDefaultPlotStyleNameId(database()));
  case KyDb::kPlotStyleNameById:
    break;
  }
  return kydbPlotStyleNameOf(database(), idIn(*this, mPlotStyle));
}

Kymo::ErrorStatus KyDbEntity::setPlotStyleName(KyDb::PlotStyleNameType type, KyDbObjectId id, bool)
{
  if (type > KyDb::kPlotStyleNameById)
    return Kymo::eInvalidInput;
  std::uint64_t handle = 0;
  if (type == KyDb::kPlotStyleNameById) {
    if (id.isNull())
      return Kymo::eNullObjectId;
    if (database() && id.database() != database())
      return Kymo::eWrongDatabase;
    // An empty name serves as the sign that the id stands for no plot style of its database.
    if (kydbPlotStyleNameOf(id.database(), id).empty())
      return Kymo::eKeyNotFound;
    handle = id.handle().value();
  }
  // Comes after the checks, so a refused argument fails before write access is asked for.
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mPlotStyleType = type;
  // For the types other than by-id the handle is still 0, even if the caller passed an id, so no
  // stale plot style stays behind.
  mPlotStyle = keptHandle(handle);
  return Kymo::eOk;
}

Kymo::ErrorStatus KyDbEntity::setPlotStyleName(const std::string& name, bool doSubents)
{
  // The two reserved names are tried before the lookup in the database. The cast counts on
  // ReservedStringId numbering them as PlotStyleNameType does.
  for (const auto type : {KyDb::kPlotStyleNameByLayer, KyDb::kPlotStyleNameByBlock})
    if (kydbSymbolNamesEqual(name, kydbGetReservedString(KyDb::ReservedStringId(type), true)))
      return setPlotStyleName(type, {}, doSubents);
  KyDbObjectId id;
  if (auto es = kydbGetPlotStyleNameId(database(), name, id); es != Kymo::eOk)
    return es;
  // The default style is stored as a type and not as its handle, so the entity goes along when the
  // database's default changes.
  const bool isDefault = id == kydbDefaultPlotStyleNameId(database());
  return setPlotStyleName(isDefault ? KyDb::kPlotStyleNameIsDictDefault : KyDb::kPlotStyleNameById,
                          id, doSubents);
}

Kymo::ErrorStatus KyDbEntity::setVisibility(bool visible, bool)
{
  return setField(mVisible, visible);
}

Kymo::ErrorStatus KyDbEntity::setPropertiesFrom(const KyDbEntity& other, bool)
{
  // The handles are copied as bare numbers and would name other records in another drawing. An
  // entity without a database accepts any source; its handles then count in the drawing it is
  // added to.
  if (database() && other.database() != database())
    return Kymo::eWrongDatabase;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mLayer = other.mLayer;
  mLinetype = other.mLinetype;
  mColor = other.mColor;
  mLinetypeScale = other.mLinetypeScale;
  mLineWeight = other.mLineWeight;
  mPlotStyleType = other.mPlotStyleType;
  mPlotStyle = other.mPlotStyle;
  mVisible = other.mVisible;
  return Kymo::eOk;
}

Kymo::ErrorStatus KyDbEntity::setDatabaseDefaults(KyDbDatabase* db)
{
  db = db ? db : database();
  if (!db)
    return Kymo::eNoDatabase;
  // An entity already in a drawing can't take another one's defaults, as their handles belong to
  // that other drawing.
  if (database() && db != database())
    return Kymo::eWrongDatabase;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  // The handles are taken as they are: a drawing that isn't this entity's yet
  // becomes its drawing when the entity is added to it.
  mLayer = keptHandle(db->clayer());
  mLinetype = keptHandle(db->celtype());
  mColor = db->cecolor();
  mLineWeight = static_cast<std::int16_t>(db->celweight());
  mLinetypeScale = db->celtscale();
  // Runs last, so a derived class finds the common defaults in place and can replace them.
  subSetDatabaseDefaults(db);
  return Kymo::eOk;
}

void KyDbEntity::subSetDatabaseDefaults(KyDbDatabase*) {}

bool KyDbAccess::hasLayer(const KyDbEntity& entity)
{
  // Looks at the handle itself and not at layerId, which is null for an entity outside a database
  // even when a layer has been set.
  return entity.mLayer != 0;
}

void KyDbEntity::getEcs(KyGeMatrix3d& ecs) const
{
  ecs.setToIdentity();
}

bool KyDbEntity::isPlanar() const
{
  return false;
}

Kymo::ErrorStatus KyDbEntity::getPlane(KyGePlane&) const
{
  return Kymo::eNotApplicable;
}

namespace {
// One protocol serves every entity of the program. The pointer isn't owned here, so the object has
// to live as long as it is set; while it is null, grips and stretch points answer eNotApplicable.
const KyDbGripProtocol* gGripProtocol = nullptr;
} // namespace

void kydbSetGripProtocol(const KyDbGripProtocol* protocol)
{
  gGripProtocol = protocol;
}

Kymo::ErrorStatus KyDbEntity::getGripPoints(KyDbGripDataArray& grips, double, int,
                                            const KyGeVector3d&, int) const
{
  return gGripProtocol ? gGripProtocol->getGripPoints(*this, grips) : Kymo::eNotApplicable;
}

// The host's own records carry their grip's index as application data.
Kymo::ErrorStatus KyDbEntity::moveGripPointsAt(const std::vector<void*>& appData,
                                               const KyGeVector3d& offset)
{
  std::vector<int> indices;
  // The pointers are never followed: the index is the pointer's own value, so a pointer of value 3
  // stands for grip 3.
  for (void* data : appData)
    indices.push_back(int(reinterpret_cast<std::intptr_t>(data)));
  return gGripProtocol ? gGripProtocol->moveGripPoints(*this, indices, offset)
                       : Kymo::eNotApplicable;
}

Kymo::ErrorStatus KyDbEntity::getStretchPoints(std::vector<KyGePoint3d>& points) const
{
  return gGripProtocol ? gGripProtocol->getStretchPoints(*this, points) : Kymo::eNotApplicable;
}

Kymo::ErrorStatus KyDbEntity::moveStretchPointsAt(const std::vector<int>& indices,
                                                  const KyGeVector3d& offset)
{
  return gGripProtocol ? gGripProtocol->moveStretchPoints(*this, indices, offset)
                       : Kymo::eNotApplicable;
}

// The host's own entities keep nothing per drag or grip session.
void KyDbEntity::dragStatus(int) const {}
void KyDbEntity::gripStatus(int) const {}

Kymo::ErrorStatus KyDbEntity::transformBy(const KyGeMatrix3d&)
{
  return Kymo::eNotApplicable;
}

Kymo::ErrorStatus KyDbEntity::getTransformedCopy(const KyGeMatrix3d& xform, KyDbEntity*& copy) const
{
  // Cleared first, so the caller gets null on every failure.
  copy = nullptr;
  // The guard deletes the clone if it is no entity or the transform fails.
  std::unique_ptr<KyRxObject> made(clone());
  auto* entity = KyDbEntity::cast(made.get());
  if (!entity)
    return Kymo::eNotApplicable;
  if (auto es = entity->transformBy(xform); es != Kymo::eOk)
    return es;
  copy = entity;
  // From here the caller owns the copy; without the release it would be deleted on return.
  made.release();
  return Kymo::eOk;
}

Kymo::ErrorStatus KyDbEntity::getGeomExtents(KyDbExtents&) const
{
  return Kymo::eNotApplicable;
}

Kymo::ErrorStatus KyDbEntity::getElevationRange(double& bottom, double& top) const
{
  KyDbExtents extents;
  // An entity without extents passes its error on and leaves bottom and top unset.
  if (const Kymo::ErrorStatus es = getGeomExtents(extents); es != Kymo::eOk)
    return es;
  bottom = extents.minPoint().z;
  top = extents.maxPoint().z;
  return Kymo::eOk;
}

namespace {

/// A class's name as users say it: "KyDbBlockReference" is a "Block reference",
/// "QorDbMassElem" a "Mass element".
std::string userClassName(const std::string& className)
{
  // Names that the splitting below would spoil: "KyDbMText" would come out as "M text".
  static const std::map<std::string, std::string, std::less<>> kSaid = {
      {"KyDbMText", "Mtext"},
      {"KyDbMInsertBlock", "Minsert block"},
      {"KyDbFcf", "Tolerance"},
      {"KyDbMLeader", "Multileader"},
      {"KyDbPolyFaceMesh", "Polyface mesh"},
      {"KyDbOleFrame", "OLE frame"}};
  if (const auto said = kSaid.find(className); said != kSaid.end())
    return said->second;
  std::string name = className;
  // The prefixes are taken off in turn, and a "Db" left over goes next: "QorDbMassElem" becomes
  // "DbMassElem", then "MassElem".
  for (const char* prefix : {"KyDb", "Qor"})
    if (name.starts_with(prefix))
      name.erase(0, std::string_view(prefix).size());
  if (name.starts_with("Db"))
    name.erase(0, 2);
  std::string said;
  for (std::size_t i = 0; i < name.size(); ++i) {
    // Each capital after the first letter starts a word and is lowered, so "BlockReference"
    // becomes "Block reference".
    const bool newWord = i > 0 && std::isupper(static_cast<unsigned char>(name[i]));
    if (newWord)
      said += ' ';
    said += newWord ? char(std::tolower(static_cast<unsigned char>(name[i]))) : name[i];
  }
  // The code's short words read in full.
  for (std::size_t at = 0; (at = said.find("elem", at)) != std::string::npos; at += 7)
    if (at + 4 == said.size() || said[at + 4] == ' ')
      said.replace(at, 4, "element");
  // A class named by nothing but a prefix leaves no text, so its full name is shown.
  return said.empty() ? className : said;
}

} // namespace

void KyDbEntity::list() const
{
  // The line common to all entities comes first; listData then adds what the derived class has to
  // say.
  kyutPrintf("%-20s Layer: \"%s\"  Handle = %s\n", userClassName(isA()->name()).c_str(),
             layer().c_str(), handle().text().c_str());
  listData();
}

KyDbEntity* KyDbEntity::subentPtr(const KyDbFullSubentPath&) const
{
  return nullptr;
}

Kymo::ErrorStatus KyDbEntity::getSubentPathsAtGsMarker(int, std::intptr_t,
                                                       std::vector<KyDbFullSubentPath>&) const
{
  return Kymo::eNotApplicable;
}

Kymo::ErrorStatus KyDbEntity::getGsMarkersAtSubentPath(const KyDbFullSubentPath&,
                                                       std::vector<std::intptr_t>&) const
{
  return Kymo::eNotApplicable;
}

// The order of these writes is the format, and qdfInFields mirrors it.
Kymo::ErrorStatus KyDbEntity::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = KyDbObject::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  filer->writeHardPointerId(layerId());
  filer->writeHardPointerId(linetypeId());
  filer->writeUInt32(mColor.entityColor().value());
  filer->writeDouble(mLinetypeScale);
  filer->writeInt16(mLineWeight);
  // By layer, the common case, is filed as the absence of the second bit, and no type byte
  // follows. A visible entity by layer files 1; a hidden one with a named plot style files 2, then
  // the type and the id.
  const bool plotStyle = mPlotStyleType != KyDb::kPlotStyleNameByLayer;
  filer->writeUInt8(
      std::uint8_t((mVisible ? kFiledVisible : 0) | (plotStyle ? kFiledPlotStyle : 0)));
  if (plotStyle)
    filer->writeUInt8(mPlotStyleType);
  if (mPlotStyleType == KyDb::kPlotStyleNameById)
    filer->writeSoftPointerId(idIn(*this, mPlotStyle));
  return filer->filerStatus();
}

// Called only when the visibility byte says that a plot style follows. The caller has already set
// the fields to by-layer, so a failure here leaves them so, and it finds the error in the filer's
// status.
Kymo::ErrorStatus KyDbEntity::qdfInPlotStyle(KyDbQdfFiler* filer)
{
  std::uint8_t type = KyDb::kPlotStyleNameByLayer;
  KyDbObjectId id;
  filer->readUInt8(&type);
  if (type == KyDb::kPlotStyleNameById)
    filer->readSoftPointerId(&id);
  // Checked before the type is judged, so a failed read isn't reported as a bad value.
  if (filer->filerStatus() != Kymo::eOk)
    return filer->filerStatus();
  if (type > KyDb::kPlotStyleNameById) {
    filer->setError(Kymo::eInvalidInput, "plot style type is out of range");
    return filer->filerStatus();
  }
  // A copy that left the named plot style behind plots by layer.
  const bool lost = type == KyDb::kPlotStyleNameById && id.isNull();
  mPlotStyleType = lost ? KyDb::kPlotStyleNameByLayer : KyDb::PlotStyleNameType(type);
  mPlotStyle = lost ? 0 : keptHandle(id);
  return Kymo::eOk;
}

Kymo::ErrorStatus KyDbEntity::qdfInFields(KyDbQdfFiler* filer)
{
  if (auto es = KyDbObject::qdfInFields(filer); es != Kymo::eOk)
    return es;
  // Layer, linetype and colour are read into locals because the fields keep them in another form:
  // handles cut to 32 bits, and a colour that has to be accepted first.
  KyDbObjectId layer, linetype;
  std::uint32_t color = 0;
  filer->readHardPointerId(&layer);
  filer->readHardPointerId(&linetype);
  filer->readUInt32(&color);
  filer->readDouble(&mLinetypeScale);
  filer->readInt16(&mLineWeight);
  // Starts as visible, so an entity isn't hidden by a byte that couldn't be read.
  std::uint8_t visibility = kFiledVisible;
  filer->readUInt8(&visibility);
  mVisible = visibility & kFiledVisible;
  mPlotStyleType = KyDb::kPlotStyleNameByLayer;
  mPlotStyle = 0;
  if (visibility & kFiledPlotStyle)
    qdfInPlotStyle(filer);
  mLayer = keptHandle(layer);
  mLinetype = keptHandle(linetype);
  // The packed colour is tried only after clean reads, so an earlier error isn't covered by a
  // second one about the colour.
  if (filer->filerStatus() == Kymo::eOk &&
      mColor.setEntityColor(KyCmEntityColor(color)) != Kymo::eOk)
    filer->setError(Kymo::eInvalidInput, "entity colour is malformed");
  return filer->filerStatus();
}

Kymo::ErrorStatus KyDbEntity::dxfOutFields(KyDbDxfFiler* filer) const
{
  if (auto es = KyDbObject::dxfOutFields(filer); es != Kymo::eOk)
    return es;
  filer->writeSubclassMarker("KyDbEntity");
  if (inPaperSpace(*this))
    filer->writeInt16(67, 1);
  filer->writeString(8, layer());
  // An entity that names no linetype draws with its layer's, as readers take "ByLayer".
  filer->writeString(6, linetype().empty() ? kydbGetReservedString(KyDb::kByLayer, false)
                                           : linetype());
  // The index is written for true colours too, and group 420 has to follow it: dxfInFields applies
  // the groups as they come, so the later one decides.
  filer->writeInt16(62, static_cast<std::int16_t>(mColor.colorIndex()));
  if (mColor.isByColor())
    filer->writeInt32(420, static_cast<std::int32_t>(mColor.entityColor().value() & 0xFFFFFF));
  filer->writeDouble(48, mLinetypeScale);
  filer->writeInt16(370, mLineWeight);
  // Group 390 alone says "by id", as the reader sets the type from it; the other types need group
  // 380, and by layer writes neither.
  if (mPlotStyleType == KyDb::kPlotStyleNameById)
    filer->writeObjectId(390, idIn(*this, mPlotStyle));
  else if (mPlotStyleType != KyDb::kPlotStyleNameByLayer)
    filer->writeInt16(380, mPlotStyleType);
  // Group 60 marks hidden entities, the reverse of mVisible: 0 is visible and 1 is not.
  return filer->writeInt16(60, mVisible ? 0 : 1);
}

Kymo::ErrorStatus KyDbEntity::dxfInFields(KyDbDxfFiler* filer)
{
  if (auto es = KyDbObject::dxfInFields(filer); es != Kymo::eOk)
    return es;
  // Shared by the two loops below, so a group means the same before and after the subclass marker.
  auto take = [this, filer](const KyDbDxfItem& item) {
    std::uint64_t record = 0;
    switch (item.code) {
    case 8:
      // Fails for a name the layer table lacks, for a record of the wrong class and for an entity
      // without a database; each ends as the same filer error.
      if (kydbDxfRecordNamed(*filer, *this, &KyDbDatabase::layerTableId,
                             KyDbLayerTableRecord::desc(), item.asString(), record) != Kymo::eOk ||
          setField(mLayer, keptHandle(record)) != Kymo::eOk)
        filer->setError(Kymo::eInvalidDxfCode, "no layer \"" + item.asString() + "\"");
      break;
    case 6:
      // An empty name is no error: the linetype stays unset and is filled in after the loops.
      if (!item.asString().empty() &&
          (kydbDxfRecordNamed(*filer, *this, &KyDbDatabase::linetypeTableId,
                              KyDbLinetypeTableRecord::desc(), item.asString(),
                              record) != Kymo::eOk ||
           setField(mLinetype, keptHandle(record)) != Kymo::eOk))
        filer->setError(Kymo::eInvalidDxfCode, "no linetype \"" + item.asString() + "\"");
      break;
    case 62:
      if (mColor.setColorIndex(static_cast<std::uint16_t>(item.asInt())) != Kymo::eOk)
        filer->setError(Kymo::eInvalidDxfCode, "colour index out of range");
      break;
    case 420: {
      // The bytes run red, green, blue from the top: 16711680 is 0xFF0000 and gives 255, 0, 0.
      const auto rgb = static_cast<std::uint32_t>(item.asInt());
      mColor.setRGB(rgb >> 16 & 0xFF, rgb >> 8 & 0xFF, rgb & 0xFF);
      break;
    }
    case 48:
      mLinetypeScale = item.asDouble();
      break;
    case 370:
      mLineWeight = static_cast<std::int16_t>(item.asInt());
      break;
    case 60:
      mVisible = item.asInt() == 0;
      break;
    case 380:
      // The number is tested before the cast, so the field never holds a type outside the
      // enumeration.
      if (item.asInt() < KyDb::kPlotStyleNameByLayer || item.asInt() > KyDb::kPlotStyleNameById)
        filer->setError(Kymo::eInvalidDxfCode, "plot style type out of range");
      else
        mPlotStyleType = KyDb::PlotStyleNameType(item.asInt());
      break;
    case 390:
      // Sets the type as well, because dxfOutFields gives no group 380 beside this one.
      mPlotStyleType = KyDb::kPlotStyleNameById;
      mPlotStyle = keptHandle(item.asObjectId());
      break;
    default: // groups of other programs are skipped
      break;
    }
  };
  // Some programs give the common groups before the marker.
  KyDbDxfItem room;
  while (const KyDbDxfItem* lent = filer->lendInSubclass(room))
    take(*lent);
  // Groups ahead of the marker are accepted, but the marker itself is still required.
  if (!filer->atSubclassData("KyDbEntity")) {
    filer->setError(Kymo::eDxfNotSupported, "subclass marker KyDbEntity missing");
    return filer->filerStatus();
  }
  while (const KyDbDxfItem* lent = filer->lendInSubclass(room))
    take(*lent);
  // Can be told only after the last group, since 380 and 390 may come in either order.
  if (mPlotStyleType == KyDb::kPlotStyleNameById && !mPlotStyle)
    filer->setError(Kymo::eInvalidDxfCode, "plot style by id without the plot style");
  // An entity that names no linetype draws with its layer's; one that names no
  // layer stands on layer 0.
  if (!mLinetype && database())
    mLinetype = keptHandle(KyDbAccess::wellKnown(*database(), KyDbWellKnown::eByLayer));
  // Filling in the layer needs a database to name its layer 0; an entity without one keeps handle
  // 0.
  if (!mLayer && database())
    mLayer = keptHandle(KyDbAccess::wellKnown(*database(), KyDbWellKnown::eLayerZero));
  return filer->filerStatus();
}

// ---- curve defaults ----

bool KyDbCurve::isClosed() const
{
  return false;
}
bool KyDbCurve::isPeriodic() const
{
  return false;
}
Kymo::ErrorStatus KyDbCurve::getStartParam(double&) const
{
  return Kymo::eNotApplicable;
}
Kymo::ErrorStatus KyDbCurve::getEndParam(double&) const
{
  return Kymo::eNotApplicable;
}
// Works for each curve that overrides getStartParam and getPointAtParam; otherwise the first of
// the two that fails gives the error. getEndPoint is its counterpart.
Kymo::ErrorStatus KyDbCurve::getStartPoint(KyGePoint3d& point) const
{
  double param = 0;
  if (auto es = getStartParam(param); es != Kymo::eOk)
    return es;
  return getPointAtParam(param, point);
}
Kymo::ErrorStatus KyDbCurve::getEndPoint(KyGePoint3d& point) const
{
  double param = 0;
  if (auto es = getEndParam(param); es != Kymo::eOk)
    return es;
  return getPointAtParam(param, point);
}
Kymo::ErrorStatus KyDbCurve::getPointAtParam(double, KyGePoint3d&) const
{
  return Kymo::eNotApplicable;
}
Kymo::ErrorStatus KyDbCurve::getParamAtPoint(const KyGePoint3d&, double&) const
{
  return Kymo::eNotApplicable;
}
Kymo::ErrorStatus KyDbCurve::getDistAtParam(double, double&) const
{
  return Kymo::eNotApplicable;
}
Kymo::ErrorStatus KyDbCurve::getParamAtDist(double, double&) const
{
  return Kymo::eNotApplicable;
}
// Goes from point to parameter to distance. When getParamAtPoint refuses the point, its error is
// returned and dist stays as it was.
Kymo::ErrorStatus KyDbCurve::getDistAtPoint(const KyGePoint3d& point, double& dist) const
{
  double param = 0;
  if (auto es = getParamAtPoint(point, param); es != Kymo::eOk)
    return es;
  return getDistAtParam(param, dist);
}
// The reverse way, from distance to parameter to point.
Kymo::ErrorStatus KyDbCurve::getPointAtDist(double dist, KyGePoint3d& point) const
{
  double param = 0;
  if (auto es = getParamAtDist(dist, param); es != Kymo::eOk)
    return es;
  return getPointAtParam(param, point);
}
Kymo::ErrorStatus KyDbCurve::getFirstDeriv(double, KyGeVector3d&) const
{
  return Kymo::eNotApplicable;
}
// The overloads that take a point find its parameter and hand over to the one that takes a
// parameter, which is the one for a curve to override.
Kymo::ErrorStatus KyDbCurve::getFirstDeriv(const KyGePoint3d& point, KyGeVector3d& deriv) const
{
  double param = 0;
  if (auto es = getParamAtPoint(point, param); es != Kymo::eOk)
    return es;
  return getFirstDeriv(param, deriv);
}
Kymo::ErrorStatus KyDbCurve::getSecondDeriv(double, KyGeVector3d&) const
{
  return Kymo::eNotApplicable;
}
Kymo::ErrorStatus KyDbCurve::getSecondDeriv(const KyGePoint3d& point, KyGeVector3d& deriv) const
{
  double param = 0;
  if (auto es = getParamAtPoint(point, param); es != Kymo::eOk)
    return es;
  return getSecondDeriv(param, deriv);
}
Kymo::ErrorStatus KyDbCurve::getClosestPointTo(const KyGePoint3d&, KyGePoint3d&, bool) const
{
  return Kymo::eNotApplicable;
}
Kymo::ErrorStatus KyDbCurve::getArea(double&) const
{
  return Kymo::eNotApplicable;
}

Kymo::ErrorStatus KyDbEntity::recordGraphicsModified(bool setModified)
{
  // Refuses an entity open for reading even when setModified is false and nothing would be
  // recorded.
  if (!isWriteEnabled())
    return Kymo::eWasOpenForRead;
  if (setModified)
    if (auto es = assertWriteEnabled(); es != Kymo::eOk)
      return es;
  // An entity in no database has no display to bring up to date, so that counts as success.
  return database() ? KyDbAccess::queueForRegen(objectId()) : Kymo::eOk;
}
