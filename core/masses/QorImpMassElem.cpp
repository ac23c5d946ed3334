// QorImpMassElem.cpp - the mass-element shape protocol's base behaviour, the
// general cached body and the filing of the style reference.
#include "QorImpMassElem.h"

#include "KyDbDxfFiler.h"
#include "KyDbEntity.h"
#include "KyDbQdfFiler.h"
#include "QorClassInfoRecord.h"
#include "QorClassificationFilter.h"
#include "QorCoreApp.h"
#include "QorCoreTexts.h"
#include "QorDbAccessUtils.h"
#include "QorDbMassElemStyle.h"
#include "QorDbMassGroup.h"
#include "QorDesc.h"
#include "QorFilingConvention.h"
#include "QorMassElemOps.h"
#include "QorObjReferenceMap.h"
#include "QorOverrideMaterial.h"
#include "QorRegDefs.h"
#include "QorStorageBody.h"
#include "QorTextUtils.h"

// Supplies what mass-element shapes have in common: dimension accessors that refuse, a cached
// body, and a style reference that is copied, audited and filed. body() compares the cache's key
// with generalKey(), made from class, dimensions and facet settings, and on a mismatch has
// buildBody() fill the cache through makeBody(). A changed dimension or drawing setting therefore
// shows in the key, without a call to invalidate. Filing runs the base class first and then adds
// this class's version and, in the qdf form, the style; reading must keep that order.
KYRX_DEFINE_MEMBERS(QorImpMassElem, QorImpBody, QorImpMassElem::kCurrentVersion,
                    []() -> KyRxObject* { return new QorImpMassElem; })
QOR_CLASS_INFO(QorImpMassElem, QorImpBody, gQorCoreModule, -1, -1);

namespace {
constexpr unsigned kStyleLabel = 13993;
// The kind of material-assignment override that names a component's material.
constexpr std::uint32_t kMaterialAssignmentKind = 1;
// Indexed by shape type, so the order counts and the ids can't be computed from the type: 0 gives
// 13979, 3 gives 13984, 14 gives 13980. For 15 and up, or below 0, shapeNameId() answers 0.
constexpr unsigned kShapeNameIds[] = {13979, 13977, 13978, 13984, 13981, 13982, 13983, 13986,
                                      13987, 13990, 13988, 13991, 13985, 13989, 13980};

/// The creation defaults of one dimension: registry value, imperial and other default.
struct DimensionDefault {
  const char* name;
  double imperial;
  double metric;
  Kymo::ErrorStatus (QorImpMassElem::*set)(double);
};
} // namespace

// One shared body for the whole run, so that body() can hand out a pointer that isn't null when a
// shape has nothing to show.
const Formix::Body& qorEmptyBody()
{
  static const Formix::Body empty;
  return empty;
}

QorImpMassElem::QorImpMassElem() = default;

QorImpMassElem::~QorImpMassElem() = default;

unsigned QorImpMassElem::shapeNameId(int shapeType)
{
  const bool known = shapeType >= 0 && shapeType < static_cast<int>(std::size(kShapeNameIds));
  return known ? kShapeNameIds[shapeType] : 0;
}

// Leaves the argument as it was. generalKey() counts on that: it passes in 0.0 and uses whatever
// is there afterwards.
Kymo::ErrorStatus QorImpMassElem::getWidth(double&) const
{
  return Kymo::eDimensionNotApplicable;
}

// Refuses without changing anything, so applyObjectDefaults() can try every dimension and drop the
// answer.
Kymo::ErrorStatus QorImpMassElem::setWidth(double)
{
  return Kymo::eDimensionNotApplicable;
}

Kymo::ErrorStatus QorImpMassElem::getDepth(double&) const
{
  return Kymo::eDimensionNotApplicable;
}

Kymo::ErrorStatus QorImpMassElem::setDepth(double)
{
  return Kymo::eDimensionNotApplicable;
}

Kymo::ErrorStatus QorImpMassElem::getHeight(double&) const
{
  return Kymo::eDimensionNotApplicable;
}

Kymo::ErrorStatus QorImpMassElem::setHeight(double)
{
  return Kymo::eDimensionNotApplicable;
}

Kymo::ErrorStatus QorImpMassElem::getRadius(double&) const
{
  return Kymo::eDimensionNotApplicable;
}

Kymo::ErrorStatus QorImpMassElem::setRadius(double)
{
  return Kymo::eDimensionNotApplicable;
}

Kymo::ErrorStatus QorImpMassElem::getRise(double&) const
{
  return Kymo::eDimensionNotApplicable;
}

Kymo::ErrorStatus QorImpMassElem::setRise(double)
{
  return Kymo::eDimensionNotApplicable;
}

// With this answer buildBody() resets the cache and body() falls back to qorEmptyBody().
Kymo::ErrorStatus QorImpMassElem::makeBody(Formix::Body&) const
{
  return Kymo::eNotImplemented;
}

std::unique_ptr<Formix::Body> QorImpMassElem::createBody() const
{
  return nullptr;
}

void QorImpMassElem::facetSettings(double& deviation, int& maxFacets) const
{
  qorGetFacetSettings(facetDatabase(), deviation, maxFacets);
}

QorBodyCacheKey QorImpMassElem::generalKey() const
{
  // The class is part of the key, so different shapes with equal dimensions are kept apart.
  QorBodyCacheKey key{isA(), {}};
  using Getter = Kymo::ErrorStatus (QorImpMassElem::*)(double&) const;
  for (Getter get :
       {&QorImpMassElem::getWidth, &QorImpMassElem::getDepth, &QorImpMassElem::getHeight,
        &QorImpMassElem::getRadius, &QorImpMassElem::getRise}) {
    // Reset for each getter, and the status is dropped, so a refused dimension still fills its
    // place. A shape with only height 120 and radius 60 gives 0, 0, 120, 60, 0.
    double value = 0.0;
    (this->*get)(value);
    key.values.emplace_back(value);
  }
  // Bodies faceted for one drawing's settings are not another's.
  double deviation = 0.0;
  int maxFacets = 0;
  facetSettings(deviation, maxFacets);
  key.values.emplace_back(deviation);
  key.values.emplace_back(std::int32_t(maxFacets));
  addKeyValues(key);
  return key;
}

// The cache object is made at the first call and later only reset, not replaced, so the reference
// held by body() stays good across its call of buildBody().
QorBodyCachePtr& QorImpMassElem::generalCache() const
{
  if (!mGeneralCache)
    mGeneralCache = std::make_unique<QorBodyCachePtr>();
  return *mGeneralCache;
}

void QorImpMassElem::resetGeneralCache() const
{
  if (mGeneralCache)
    mGeneralCache->reset(false);
}

void QorImpMassElem::invalidateBody()
{
  // body() in this class looks at the cache and not at the stale flag, so raising the flag alone
  // wouldn't do.
  resetGeneralCache();
  QorImpBody::invalidateBody();
}

double QorImpMassElem::volume() const
{
  return body()->volume();
}

const Formix::Body* QorImpMassElem::body() const
{
  QorBodyCachePtr& cache = generalCache();
  // The build's status is dropped because a failure shows below as a missing stored body. The
  // local copy is dropped too: the pointer returned must lead into the cache, which outlives this
  // call.
  if (!(cache.key() == generalKey()) || cache.status() != QorBodyCachePtr::kHasBody) {
    Formix::Body built;
    buildBody(built);
  }
  const auto* stored = QorStorageBody::cast(cache.body());
  return stored && stored->body() ? stored->body() : &qorEmptyBody();
}

Kymo::ErrorStatus QorImpMassElem::buildBody(Formix::Body& body) const
{
  QorBodyCachePtr& cache = generalCache();
  // The key is set before the status is asked, so that kHasBody speaks for the present key; the
  // stored body is then copied out and makeBody() is skipped.
  cache.setKey(generalKey(), false);
  if (cache.status() == QorBodyCachePtr::kHasBody) {
    const auto* stored = QorStorageBody::cast(cache.body());
    if (!stored || !stored->body())
      return Kymo::eBodyUnusable;
    body = *stored->body();
    return Kymo::eOk;
  }
  if (auto es = makeBody(body); es != Kymo::eOk) {
    // Leaves no key behind without a body, so a later call tries again.
    cache.reset(false);
    return es;
  }
  cache.setBody(std::make_unique<QorStorageBody>(std::make_unique<Formix::Body>(body)));
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpMassElem::copyFrom(const KyRxObject* other)
{
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  if (auto es = QorImpBody::copyFrom(other); es != Kymo::eOk)
    return es;
  const auto* source = QorImpMassElem::cast(other);
  if (!source)
    return Kymo::eInvalidInput;
  // Assigned directly, because setStyleId() would refuse a null id from the source.
  mStyleId = source->mStyleId;
  setOwnerReferencesChanged();
  return Kymo::eOk;
}

void QorImpMassElem::getReferences(QorObjReferenceMap& map) const
{
  map.addDisplayReference(mStyleId);
  QorImpBody::getReferences(map);
}

void QorImpMassElem::describe(QorDesc& list) const
{
  QorImpBody::describe(list);
  list.addDictRecord(qorCoreLabel(kStyleLabel, "Style"), mStyleId, true);
  qorDescribeRecordClassifications(list, mStyleId);
}

Kymo::ErrorStatus QorImpMassElem::styleId(KyDbObjectId& id) const
{
  id = mStyleId;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpMassElem::getStyleReferences(std::vector<int>& flags,
                                                     KyDbObjectIdArray& ids) const
{
  // An invalid style adds to neither list. Otherwise both grow by one and aren't cleared first, so
  // they stay in step if they came in equally long.
  if (!mStyleId.isValid())
    return Kymo::eInvalidInput;
  flags.push_back(1);
  ids.push_back(mStyleId);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpMassElem::setStyleId(KyDbObjectId id)
{
  if (id.isNull())
    return Kymo::eInvalidInput;
  if (id == mStyleId)
    return Kymo::eOk;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  setOwnerReferencesChanged();
  mStyleId = id;
  return Kymo::eOk;
}

void QorImpMassElem::setDatabaseDefaults(KyDbDatabase* database)
{
  QorImpBody::setDatabaseDefaults(database);
  // A style already chosen is kept.
  if (mStyleId.isNull())
    setStyleId(qorStandardMassElemStyleId(database));
}

Kymo::ErrorStatus QorImpMassElem::audit(KyDbAuditInfo* info)
{
  QorImpBody::audit(info);
  const KyDbObject* owner = ownerObject();
  const Kymo::ErrorStatus es =
      qorValidateObjectReference(owner, mStyleId, QorDbMassElemStyle::desc(), false, false);
  // The answer is eOk either way, since findings travel through info; without it a bad style is
  // neither reported nor replaced.
  if (es == Kymo::eOk || !info)
    return Kymo::eOk;
  std::string className;
  qorClassDisplayName(QorDbMassElemStyle::desc(), className);
  qorPrintAuditError(info, owner, className.c_str(), qorErrorStatusText(es).c_str(), "",
                     QorDict::standardName());
  info->errorsFound(1);
  // Counts as fixed only if setStyleId() accepts the standard style, which it doesn't for a null
  // id or an object that isn't writable.
  if (info->fixErrors() && setStyleId(qorStandardMassElemStyleId(database())) == Kymo::eOk)
    info->errorsFixed(1);
  return Kymo::eOk;
}

KyDbObjectId QorImpMassElem::componentMaterial(int component, bool& overridden) const
{
  overridden = false;
  const auto* entity = KyDbEntity::cast(ownerObject());
  if (!entity)
    return {};
  KyDbObjectId material;
  QorDbMassElemStyle* style = nullptr;
  // If the style can't be opened the material stays null, but the override below is still looked
  // up.
  if (QorDbMassElemStyle::open(style, mStyleId, KyDbOpenMode::eForRead) == Kymo::eOk) {
    material = style->materialId();
    style->close();
  }
  KyDbObjectId assigned;
  // An override on the entity wins over the style's material, and only then is overridden true.
  // The component number has to fit 16 unsigned bits.
  if (qorGetComponentMaterial(entity, kMaterialAssignmentKind,
                              static_cast<std::uint16_t>(component), assigned)) {
    material = assigned;
    overridden = true;
  }
  return material;
}

Kymo::ErrorStatus QorImpMassElem::massGroup(KyDbObjectId& group, int& operation) const
{
  // The operation is input as well: -1 up to kQorMassGroupBodyOnly pass unchanged, while -2, for
  // instance, becomes kQorMassGroupAdd. The change stays even when there is no owner below.
  if (operation < -1 || operation > kQorMassGroupBodyOnly)
    operation = kQorMassGroupAdd;
  const KyDbObject* owner = ownerObject();
  if (!owner)
    return Kymo::eInvalidInput;
  return qorFindMassGroupOf(owner, group, operation);
}

void QorImpMassElem::applyObjectDefaults(KyDbDatabase* database)
{
  QorImpBody::applyObjectDefaults(database);
  if (!database)
    return;
  const QorRegDefsStandardObj defaults(database, qorCoreApp(), qorMassElemRegistrySection(), true);
  // The numbers are fallbacks by drawing units: for Rise, 30 is handed over in an imperial drawing
  // and 250 in any other.
  static constexpr DimensionDefault kDefaults[] = {
      {"Width", 120, 1000, &QorImpMassElem::setWidth},
      {"Depth", 120, 1000, &QorImpMassElem::setDepth},
      {"Height", 120, 1000, &QorImpMassElem::setHeight},
      {"Rise", 30, 250, &QorImpMassElem::setRise},
      {"Radius", 60, 500, &QorImpMassElem::setRadius}};
  // Shapes ignore (230) the dimensions they don't have.
  for (const DimensionDefault& d : kDefaults)
    (this->*d.set)(
        defaults.getUnitDouble(d.name, defaults.isImperial() ? d.imperial : d.metric, true));
}

Kymo::ErrorStatus QorImpMassElem::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = QorImpBody::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  // Although the method is const, writing to a filer other than a file one resets the body cache,
  // so the next body() has to go through buildBody() again.
  if (filer->filerType() != KyDb::kFileFiler)
    resetGeneralCache();
  filer->writeInt16(kCurrentVersion);
  return filer->writeHardPointerId(mStyleId);
}

Kymo::ErrorStatus QorImpMassElem::qdfInFields(KyDbQdfFiler* filer)
{
  // Done before anything can fail, so a body from before the read isn't kept even when the read
  // breaks off.
  resetGeneralCache();
  if (auto es = QorImpBody::qdfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = 0;
  if (auto es = qorQdfInClassVersion(filer, kCurrentVersion, version); es != Kymo::eOk)
    return es;
  setVersion(version);
  // Older records carry no style: they take the drawing's standard one.
  if (version < kCurrentVersion) {
    // Without a database there is no drawing to ask for a standard style, and the present id
    // stays.
    if (KyDbDatabase* db = database())
      mStyleId = qorStandardMassElemStyleId(db);
    return filer->filerStatus();
  }
  KyDbObjectId style;
  // Taken only from a read that succeeded, and directly, so a null id can arrive here too.
  if (filer->readHardPointerId(&style) == Kymo::eOk)
    mStyleId = style;
  return filer->filerStatus();
}

Kymo::ErrorStatus QorImpMassElem::dxfOutFields(KyDbDxfFiler* filer) const
{
  if (qorIsDxfFileFiler(filer))
    return Kymo::eNotImplemented;
  if (auto es = QorImpBody::dxfOutFields(filer); es != Kymo::eOk)
    return es;
  // Adds only the version; dxfInFields() looks for it under the same class name and leaves the
  // style as it is.
  return qorDxfOutVersion(filer, "QorImpMassElem", kCurrentVersion);
}

Kymo::ErrorStatus QorImpMassElem::dxfInFields(KyDbDxfFiler* filer)
{
  if (qorIsDxfFileFiler(filer))
    return qorDxfRefuseFileFiler(filer);
  if (auto es = QorImpBody::dxfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = kCurrentVersion;
  if (auto es = qorDxfInVersion(filer, "QorImpMassElem", kCurrentVersion, version); es != Kymo::eOk)
    return es;
  setVersion(version);
  return filer->filerStatus();
}
