// QorDbDispPropsMaterial.cpp - material display properties, their registry
// defaults and filing, and the material display representation.
#include "QorDbDispPropsMaterial.h"

#include <iterator>

#include "KyDbDxfFiler.h"
#include "KyDbMaterial.h"
#include "KyDbQdfFiler.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"
#include "QorCoreTexts.h"
#include "QorDbMaterialDef.h"
#include "QorDispComp.h"
#include "QorFilingConvention.h"
#include "QorObjReferenceMap.h"
#include "QorObjRelGraph.h"
#include "QorRelatedChange.h"
#include "QorTextUtils.h"
#include "QorVersionLevelFiling.h"

// Keeps a material's look as an array of plain entity components, an array of hatch components, a
// word of flags and three render material ids, and defines the representation that draws with such
// records. Code here relies on each array slot holding the right kind of component, so arrays read
// from a filer enter only through takeArrays. Setters for flags and ids go through store, which
// asks for write access only on a real change. The filing readers fill locals and assign the
// members last, so a failed read leaves this level's data as it was.
KYRX_DEFINE_MEMBERS_DXF(
    QorDbDispPropsMaterial, QorDbDispProps, 25, 0, 129,
    []() -> KyRxObject* { return new QorDbDispPropsMaterial; }, "QOR_DISP_PROPS_MATERIAL",
    kQorCoreAppDescription)
QOR_CLASS_INFO(QorDbDispPropsMaterial, QorDbDispProps, gQorCoreModule, -1, -1);
KYRX_DEFINE_MEMBERS_DXF(
    QorDbDispRepMaterial, QorDbDispRep, 25, 0, 129,
    []() -> KyRxObject* { return new QorDbDispRepMaterial; }, "QOR_DISP_REP_MATERIAL",
    kQorCoreAppDescription)
QOR_CLASS_INFO(QorDbDispRepMaterial, QorDbDispRep, gQorCoreModule, -1, -1);

namespace {

constexpr std::int16_t kMaterialPropsVersion = QorDbDispPropsMaterial::kCurrentVersion;
constexpr const char* kMarker = "QorDbDispPropsMaterial";
constexpr const char* kArrayName = "QOR_DISPLAY_COMPONENTS";
// The low seven bits hold the face mask, 0 to 127. Bits 10 to 12 below share the same word, so
// each setter must clear only its own bits.
constexpr std::uint32_t kFaceMaskBits = 0x7F;
constexpr std::uint32_t kExcludeFromBodyFilter = 1u << 10;
constexpr std::uint32_t kMappingMode1 = 1u << 11;
constexpr std::uint32_t kMappingMode2 = 1u << 12;
// Sets the six lowest mask bits and leaves the seventh, 64, off.
constexpr int kDefaultFaceMask = 63;
constexpr std::uint16_t kOutlineColour = 1;
constexpr std::uint16_t kCutColour = 9;

// The user names of E0 to E4 and H0 to H2.
constexpr unsigned kEntityNames[] = {13998, 13999, 13995, 14000, 14001};
// Indexed by position in the hatch array, not by listed order; kListedOrder translates between the
// two.
constexpr unsigned kHatchNames[] = {14002, 14003, 13997};

/// The listed order: (hatch?, position).
struct Listed {
  bool hatch;
  int position;
};
// Listed index 3 is {true, 2}: the third hatch component, with name number 13997. Each of the
// eight slots stands here once. A slot left out would vanish from copyFrom too, which finds
// components through getDispComponents.
constexpr Listed kListedOrder[] = {{false, 0}, {false, 1}, {false, 2}, {true, 2},
                                   {true, 1},  {true, 0},  {false, 4}, {false, 3}};

template <class Component> std::unique_ptr<QorImpArray> newArray(int count, KyDbObject* owner)
{
  auto array = std::make_unique<QorImpArray>();
  array->setName(kArrayName);
  array->setOwnerObject(owner);
  // Filling each slot at once lets valid positions give a component from construction on.
  for (int i = 0; i < count; ++i)
    array->append(std::make_unique<Component>());
  return array;
}

/// Whether every member is of the kind (hatch or plain entity component), `count` of them.
bool holds(const QorImpArray& array, int count, bool hatches)
{
  // Comes first so that the loop below stays within the array.
  if (array.count() != count)
    return false;
  for (int i = 0; i < count; ++i) {
    const KyRxObject* member = array.at(i);
    // A hatch component is an entity component too and passes the first cast. The second test is
    // what keeps hatches out of the plain array and plain components out of the hatch array.
    if (!QorDispCompEnt::cast(member) || (QorDispCompHatch::cast(member) != nullptr) != hatches)
      return false;
  }
  return true;
}

} // namespace

QorDbDispPropsMaterial::QorDbDispPropsMaterial()
    : mEntities(newArray<QorDispCompEnt>(kEntityCount, this)),
      mHatches(newArray<QorDispCompHatch>(kHatchCount, this))
{
}

QorDbDispPropsMaterial::~QorDbDispPropsMaterial() = default;

QorDispCompEnt* QorDbDispPropsMaterial::entityComponent(int n) const
{
  // A position outside the array, negative ones included, gives null rather than an error.
  return n >= 0 && n < mEntities->count() ? QorDispCompEnt::cast(mEntities->at(n)) : nullptr;
}

QorDispCompHatch* QorDbDispPropsMaterial::hatchComponent(int n) const
{
  return n >= 0 && n < mHatches->count() ? QorDispCompHatch::cast(mHatches->at(n)) : nullptr;
}

void QorDbDispPropsMaterial::getDispComponents(std::vector<std::string>& names,
                                               std::vector<QorDispComp*>& components) const
{
  for (std::size_t i = 0; i < std::size(kListedOrder); ++i) {
    const Listed& listed = kListedOrder[i];
    const auto at = std::size_t(listed.position);
    // Name and component come from the same table entry, so position i in the appended part
    // matches listedComponent(i).
    names.push_back(qorCoreMessage(listed.hatch ? kHatchNames[at] : kEntityNames[at]));
    components.push_back(listedComponent(i));
  }
}

QorDispComp* QorDbDispPropsMaterial::listedComponent(std::size_t index) const
{
  if (index >= std::size(kListedOrder))
    return nullptr;
  const Listed& listed = kListedOrder[index];
  // The cast gives both branches one pointer type; the entity pointer then converts to the base by
  // itself.
  return listed.hatch ? static_cast<QorDispComp*>(hatchComponent(listed.position))
                      : entityComponent(listed.position);
}

QorDispComp* qorListedDispComponent(const QorDbDispProps& props, std::size_t index)
{
  // A material record answers from the table without fetching eight texts; other records must
  // build their lists first. Both ways agree on the order, and both give null past the end.
  if (const auto* material = QorDbDispPropsMaterial::cast(&props))
    return material->listedComponent(index);
  std::vector<std::string> names;
  std::vector<QorDispComp*> components;
  props.getDispComponents(names, components);
  return index < components.size() ? components[index] : nullptr;
}

template <class T> Kymo::ErrorStatus QorDbDispPropsMaterial::store(T& field, const T& value)
{
  // Setting the present value returns before assertWriteEnabled, so it succeeds on a record open
  // only for read and doesn't count as a change.
  if (field == value)
    return Kymo::eOk;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  field = value;
  return Kymo::eOk;
}

int QorDbDispPropsMaterial::faceMask() const
{
  assertReadEnabled();
  return int(mFlags & kFaceMaskBits);
}

Kymo::ErrorStatus QorDbDispPropsMaterial::setFaceMask(int mask)
{
  // Bits above the mask survive, and excess bits of the argument are cut off: a mask of 200 is
  // stored as 72, since 200 & 127 = 72.
  return store(mFlags, (mFlags & ~kFaceMaskBits) | (std::uint32_t(mask) & kFaceMaskBits));
}

bool QorDbDispPropsMaterial::excludeFromBodyFilter() const
{
  assertReadEnabled();
  return mFlags & kExcludeFromBodyFilter;
}

Kymo::ErrorStatus QorDbDispPropsMaterial::setExcludeFromBodyFilter(bool on)
{
  return store(mFlags, on ? mFlags | kExcludeFromBodyFilter : mFlags & ~kExcludeFromBodyFilter);
}

int QorDbDispPropsMaterial::mappingMode() const
{
  assertReadEnabled();
  // setMappingMode doesn't leave both bits set, but flags from a filer are taken whole; if both
  // are set, mode 2 wins.
  return (mFlags & kMappingMode2) ? 2 : (mFlags & kMappingMode1) ? 1 : 0;
}

Kymo::ErrorStatus QorDbDispPropsMaterial::setMappingMode(int mode)
{
  // A mode other than 1 or 2 clears both bits, so 5 reads back as 0. Changing from 1 to 2 swaps
  // bit 11 (2048) for bit 12 (4096).
  const std::uint32_t bit = mode == 1 ? kMappingMode1 : mode == 2 ? kMappingMode2 : 0;
  return store(mFlags, (mFlags & ~(kMappingMode1 | kMappingMode2)) | bit);
}

std::uint32_t QorDbDispPropsMaterial::flags() const
{
  assertReadEnabled();
  return mFlags;
}

KyDbObjectId QorDbDispPropsMaterial::renderMaterialId() const
{
  assertReadEnabled();
  return mRenderMaterialId;
}

Kymo::ErrorStatus QorDbDispPropsMaterial::setRenderMaterialId(KyDbObjectId id)
{
  return store(mRenderMaterialId, id);
}

KyDbObjectId QorDbDispPropsMaterial::kind64RenderMaterialId() const
{
  assertReadEnabled();
  return mKind64RenderMaterialId;
}

Kymo::ErrorStatus QorDbDispPropsMaterial::setKind64RenderMaterialId(KyDbObjectId id)
{
  return store(mKind64RenderMaterialId, id);
}

KyDbObjectId QorDbDispPropsMaterial::cutRenderMaterialId() const
{
  assertReadEnabled();
  return mCutRenderMaterialId;
}

Kymo::ErrorStatus QorDbDispPropsMaterial::setCutRenderMaterialId(KyDbObjectId id)
{
  return store(mCutRenderMaterialId, id);
}

void QorDbDispPropsMaterial::getReferences(QorObjReferenceMap& map) const
{
  QorDbDispProps::getReferences(map);
  // Null ids are handed over untested, like the others. A further material id on this class needs
  // an entry here for the map to learn of it.
  for (KyDbObjectId id : {mRenderMaterialId, mKind64RenderMaterialId, mCutRenderMaterialId})
    map.addDisplayReference(id);
}

Kymo::ErrorStatus QorDbDispPropsMaterial::scaleBy(const QorScaleInfo& scale)
{
  if (auto es = QorDbDispProps::scaleBy(scale); es != Kymo::eOk)
    return es;
  return mHatches->scaleBy(scale);
}

void QorDbDispPropsMaterial::setDatabaseDefaults(KyDbDatabase* database)
{
  // Tested before the base call, unlike in QorDbDispPropsEnt, so a record open only for read isn't
  // changed at any level.
  if (!isWriteEnabled())
    return;
  QorDbDispProps::setDatabaseDefaults(database);
  mEntities->setDatabaseDefaults(database);
  mHatches->setDatabaseDefaults(database);
}

void QorDbDispPropsMaterial::setObjectDefaults(KyDbDatabase* database)
{
  QorDbDispProps::setObjectDefaults(database);
  // The general defaults of both arrays come first because the lines below replace some of their
  // values; in the other order the special angle, visibility and colours could be overwritten.
  mHatches->applyObjectDefaults(database);
  mEntities->applyObjectDefaults(database);
  // Not tested for null: the constructor and takeArrays both see to it that the hatch slots are
  // filled.
  QorDispCompHatch* surface = hatchComponent(1);
  surface->setAngle(0.0);
  for (int n = 0; n < kHatchCount; ++n)
    hatchComponent(n)->setOrientation(1);
  setFaceMask(kDefaultFaceMask);
  surface->setVisible(false);
  entityComponent(4)->setColorIndex(kOutlineColour);
  entityComponent(3)->setColorIndex(kCutColour);
  // On flags that started at 0 the result is 63 + 2048 = 2111: the default mask and mapping mode
  // 1.
  setMappingMode(1);
}

Kymo::ErrorStatus QorDbDispPropsMaterial::audit(KyDbAuditInfo* info)
{
  QorDbDispProps::audit(info);
  mEntities->audit(info);
  mHatches->audit(info);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbDispPropsMaterial::message(const KyDbObject* sender, int messageKind, int)
{
  // Only a modified render material matters. Other senders, other kinds of message and an erased
  // record are answered with eOk and have no effect.
  if (messageKind != QorObjRelGraph::kModified || !KyDbMaterial::cast(sender) || isErased())
    return Kymo::eOk;
  return qorRecordRelatedChange(*this);
}

bool QorDbDispPropsMaterial::takeArrays(std::unique_ptr<QorImpArray> entities,
                                        std::unique_ptr<QorImpArray> hatches)
{
  // The null tests must precede holds, which takes references. Nothing has changed yet, so on
  // false the present arrays stay and the refused ones are destroyed with the parameters.
  if (!entities || !hatches || !holds(*entities, kEntityCount, false) ||
      !holds(*hatches, kHatchCount, true))
    return false;
  // Gives the arrays the same name and owner that newArray gives, so a record that was read
  // matches one that was constructed.
  for (QorImpArray* array : {entities.get(), hatches.get()}) {
    array->setName(kArrayName);
    array->setOwnerObject(this);
  }
  // The former components are destroyed here; pointers got earlier from entityComponent,
  // hatchComponent or listedComponent don't outlive a successful read.
  mEntities = std::move(entities);
  mHatches = std::move(hatches);
  return true;
}

Kymo::ErrorStatus QorDbDispPropsMaterial::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = QorDbDispProps::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  // The order is version, entity array, hatch array, flags, three ids. Nothing in this level's own
  // code labels the values, so qdfInFields must follow the same order exactly.
  filer->writeInt16(kMaterialPropsVersion);
  mEntities->qdfOutFields(filer);
  mHatches->qdfOutFields(filer);
  filer->writeUInt32(mFlags);
  filer->writeHardPointerId(mRenderMaterialId);
  filer->writeHardPointerId(mKind64RenderMaterialId);
  filer->writeHardPointerId(mCutRenderMaterialId);
  return filer->filerStatus();
}

Kymo::ErrorStatus QorDbDispPropsMaterial::qdfInFields(KyDbQdfFiler* filer)
{
  QorQdfInFieldsGuard guard(filer, this, isA());
  if (auto es = QorDbDispProps::qdfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = 0;
  if (auto es = qorQdfInClassVersion(filer, kMaterialPropsVersion, version); es != Kymo::eOk)
    return es;
  // Fresh arrays take the data, so a stream that breaks off halfway doesn't touch mEntities or
  // mHatches.
  auto entities = std::make_unique<QorImpArray>();
  auto hatches = std::make_unique<QorImpArray>();
  if (auto es = entities->qdfInFields(filer); es != Kymo::eOk)
    return es;
  if (auto es = hatches->qdfInFields(filer); es != Kymo::eOk)
    return es;
  std::uint32_t flags = 0;
  KyDbObjectId render, kind64, cut;
  filer->readUInt32(&flags);
  filer->readHardPointerId(&render);
  filer->readHardPointerId(&kind64);
  filer->readHardPointerId(&cut);
  // The four reads above aren't tested singly; this test keeps their values from the members when
  // the filer has failed.
  if (filer->filerStatus() != Kymo::eOk)
    return filer->filerStatus();
  // Arrays of other kinds of component would leave the record's slots empty.
  if (!takeArrays(std::move(entities), std::move(hatches)))
    return qorQdfFail(filer, Kymo::eInvalidInput);
  // No step after takeArrays can fail, so arrays, flags and ids change together or not at all.
  mFlags = flags;
  mRenderMaterialId = render;
  mKind64RenderMaterialId = kind64;
  mCutRenderMaterialId = cut;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbDispPropsMaterial::dxfOutFields(KyDbDxfFiler* filer) const
{
  // Refused before the base level writes, so no partial record gets into the file. dxfInFields
  // turns away the same kind of filer.
  if (qorIsDxfFileFiler(filer))
    return Kymo::eNotImplemented;
  if (auto es = QorDbDispProps::dxfOutFields(filer); es != Kymo::eOk)
    return es;
  qorDxfOutVersion(filer, kMarker, kMaterialPropsVersion);
  mEntities->dxfOutSubObjects(filer);
  mHatches->dxfOutSubObjects(filer);
  // Written as a signed 32-bit value; the reverse cast in dxfInFields restores the same bits.
  filer->writeInt32(90, static_cast<std::int32_t>(mFlags));
  // The three codes must stay consecutive and in this order, because the reader computes an index
  // from them.
  filer->writeObjectId(340, mRenderMaterialId);
  filer->writeObjectId(341, mKind64RenderMaterialId);
  filer->writeObjectId(342, mCutRenderMaterialId);
  return filer->filerStatus();
}

Kymo::ErrorStatus QorDbDispPropsMaterial::dxfInFields(KyDbDxfFiler* filer)
{
  if (qorIsDxfFileFiler(filer))
    return qorDxfRefuseFileFiler(filer);
  if (auto es = QorDbDispProps::dxfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = kMaterialPropsVersion;
  if (auto es = qorDxfInVersion(filer, kMarker, kMaterialPropsVersion, version); es != Kymo::eOk)
    return es;
  // Both arrays carry the same name, so only their order tells them apart: the first one read is
  // taken as the entities, the second as the hatches.
  std::unique_ptr<QorImpArray> arrays[2];
  int read = 0;
  Kymo::ErrorStatus arrayStatus = Kymo::eOk;
  std::uint32_t flags = 0;
  KyDbObjectId ids[3];
  // Flags, ids and arrays may come mixed, as each group is sorted by its code. A missing group
  // leaves its local at zero or null.
  const Kymo::ErrorStatus es = qorDxfInGroups(filer, [&](const KyDbDxfItem& item) {
    if (item.code == 90) {
      flags = static_cast<std::uint32_t>(item.asInt());
    } else if (item.code >= 340 && item.code <= 342) {
      // Code 341 gives index 1, which becomes mKind64RenderMaterialId below.
      ids[item.code - 340] = item.asObjectId();
    } else if (read < 2 && mEntities->isDxfBracketStart(item)) {
      // mEntities serves only to recognise the opening bracket and isn't changed. Once two arrays
      // are read, a further bracket falls through to the refusal.
      arrays[read] = std::make_unique<QorImpArray>();
      arrays[read]->setName(kArrayName);
      arrays[read]->setOwnerObject(this);
      // The lambda can return only true or false, so the array's real status leaves through
      // arrayStatus.
      arrayStatus = arrays[read++]->dxfInSubObjects(filer);
      return arrayStatus == Kymo::eOk;
    } else {
      return false;
    }
    return true;
  });
  // Tested before es, since the lambda's false alone says nothing of why an array failed.
  if (arrayStatus != Kymo::eOk)
    return qorDxfFail(filer, arrayStatus);
  if (es != Kymo::eOk)
    return es;
  // If fewer than two arrays were read, a null pointer arrives here and takeArrays refuses it, so
  // a record without both arrays ends in eInvalidInput.
  if (!takeArrays(std::move(arrays[0]), std::move(arrays[1])))
    return qorDxfFail(filer, Kymo::eInvalidInput);
  mFlags = flags;
  mRenderMaterialId = ids[0];
  mKind64RenderMaterialId = ids[1];
  mCutRenderMaterialId = ids[2];
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbDispPropsMaterial::open(QorDbDispPropsMaterial*& props, KyDbObjectId id,
                                               KyDbOpenMode mode, bool openErased)
{
  return qorOpenFamilyObject(props, id, mode, openErased);
}

Kymo::ErrorStatus QorDbDispPropsMaterial::openInTransaction(QorDbDispPropsMaterial*& props,
                                                            KyDbObjectId id, KyDbOpenMode mode,
                                                            bool openErased)
{
  return qorOpenFamilyObjectInTransaction(props, id, mode, openErased);
}

QorDbDispRepMaterial::QorDbDispRepMaterial()
{
  setSimilarTo("QorDbDispRepMvBlockRef;QorDbDispRepEntRef");
}

const KyRxClass* QorDbDispRepMaterial::objectClass() const
{
  return QorDbMaterialDef::desc();
}

const KyRxClass* QorDbDispRepMaterial::dispPropsClass() const
{
  // getDispRepsOfSameKind compares this with a record's exact class, which is how material records
  // find the representations of their kind.
  return QorDbDispPropsMaterial::desc();
}

Kymo::ErrorStatus QorDbDispRepMaterial::getCategoryName(std::string& name) const
{
  return qorDispRepCategoryName(0, name);
}

void QorDbDispRepMaterial::collectObject(const KyDbObject* object, KyDbObjectIdArray& ids,
                                         std::vector<std::string>& names) const
{
  // An object of another class adds to neither list, which keeps ids and names paired; this is the
  // class objectClass names, so the two change together.
  if (!QorDbMaterialDef::cast(object))
    return;
  std::string name;
  ids.push_back(object->objectId());
  // This is the display name of the class, not of the single object, so each material collected
  // adds the same text.
  names.push_back(qorGetClassDisplayName(QorDbMaterialDef::desc(), name));
}

QOR_DEFINE_VERSION_LEVEL_FILING(QorDbDispRepMaterial, QorDbDispRep)
