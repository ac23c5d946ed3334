// QorImpMassElem.h - the implementation half of mass elements: the shape
// protocol (kind, profile source, five named dimensions), the style
// reference, registry creation defaults, and the two ways shapes share
// bodies: keyed shapes through their class's shape body cache, the others
// through the general body cache.
#pragma once
#include <memory>

#include "FormixErrors.h"
#include "QorBodyCache.h"
#include "QorImpBody.h"
#include "QorModelerDiagnostics.h"
#include "QorShapeBodyCache.h"

/// The fifteen shape kinds.
enum QorMassElemShapeType {
  kQorMassElemBox = 0,
  kQorMassElemArch = 1,
  kQorMassElemBarrelVault = 2,
  kQorMassElemDoric = 3,
  kQorMassElemCone = 4,
  kQorMassElemCylinder = 5,
  kQorMassElemDome = 6,
  kQorMassElemGable = 7,
  kQorMassElemIsoc = 8,
  kQorMassElemRightTriangle = 9,
  kQorMassElemPyramid = 10,
  kQorMassElemSphere = 11,
  kQorMassElemExtrusion = 12,
  kQorMassElemRevolution = 13,
  kQorMassElemFreeForm = 14
};

class QorImpMassElem : public QorImpBody {
public:
  KYRX_DECLARE_MEMBERS(QorImpMassElem)

  static constexpr std::int16_t kFirstVersion = 1;
  static constexpr std::int16_t kCurrentVersion = 40;

  QorImpMassElem();
  ~QorImpMassElem() override;

  std::int16_t firstVersion() const override { return kFirstVersion; }
  std::int16_t currentVersion() const override { return kCurrentVersion; }

  /// -2 in the base.
  virtual int shapeType() const { return -2; }
  /// 1 profile definition, 0 own profile, -1 none.
  virtual int profileSource() const { return -1; }
  // The dimensions: eDimensionNotApplicable (230) unless the shape has them;
  // setters answer eInvalidInput for a value out of range.
  virtual Kymo::ErrorStatus getWidth(double& value) const;
  virtual Kymo::ErrorStatus setWidth(double value);
  virtual Kymo::ErrorStatus getDepth(double& value) const;
  virtual Kymo::ErrorStatus setDepth(double value);
  virtual Kymo::ErrorStatus getHeight(double& value) const;
  virtual Kymo::ErrorStatus setHeight(double value);
  virtual Kymo::ErrorStatus getRadius(double& value) const;
  virtual Kymo::ErrorStatus setRadius(double value);
  virtual Kymo::ErrorStatus getRise(double& value) const;
  virtual Kymo::ErrorStatus setRise(double value);
  /// Builds the body for the general body cache; eNotImplemented in the base.
  virtual Kymo::ErrorStatus makeBody(Formix::Body& body) const;
  /// Builds a keyed shape's body from its dimensions; null in the base.
  virtual std::unique_ptr<Formix::Body> createBody() const;

  /// The general cache's key is dropped: the body is looked up anew.
  void invalidateBody() override;
  double volume() const override;
  /// The general cache's body, built once per class, dimensions and facet settings.
  const Formix::Body* body() const override;
  /// Fills the general cache's entry through `makeBody` when it has no body.
  Kymo::ErrorStatus buildBody(Formix::Body& body) const override;
  /// The body part, then the style of another mass element (eInvalidInput otherwise).
  Kymo::ErrorStatus copyFrom(const KyRxObject* other) override;
  void getReferences(QorObjReferenceMap& map) const override;
  /// The body's items, then the style.
  void describe(QorDesc& list) const override;
  Kymo::ErrorStatus styleId(KyDbObjectId& id) const override;
  /// Flag 1 and the style; eInvalidInput (nothing appended) while the style id is not valid.
  Kymo::ErrorStatus getStyleReferences(std::vector<int>& flags,
                                       KyDbObjectIdArray& ids) const override;
  /// A missing style becomes the drawing's standard style.
  void setDatabaseDefaults(KyDbDatabase* database) override;
  /// A missing or unusable style is reported and, when fixing, the standard style taken.
  Kymo::ErrorStatus audit(KyDbAuditInfo* info) override;
  /// Registry creation defaults through the setters ("ObjectDefaults\MassElem").
  void applyObjectDefaults(KyDbDatabase* database) override;
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;

  KyDbObjectId styleId() const { return mStyleId; }
  /// eInvalidInput for a null id; an equal id changes nothing.
  Kymo::ErrorStatus setStyleId(KyDbObjectId id);
  /// The resource id of a shape kind's display name; 0 for unknown kinds.
  static unsigned shapeNameId(int shapeType);
  /// The material of a component: the style's, or the element's assignment
  /// override of that component, which sets `overridden`.
  KyDbObjectId componentMaterial(int component, bool& overridden) const;
  /// The mass group holding the element and its operation code there: 3
  /// without owner, 137 without the drawing's relation graph, 261 in no
  /// group. An operation outside -1 to 3 is first reset to 0.
  Kymo::ErrorStatus massGroup(KyDbObjectId& group, int& operation) const;
  /// Whether uses of the class's shape body cache are held (for tests).
  bool holdsShapeCacheEntry() const { return !mShapeCacheUse.released; }

protected:
  /// Values a shape adds to its general cache key after the dimensions.
  virtual void addKeyValues(QorBodyCacheKey& key) const { (void)key; }
  /// The entry of the key under the drawing's facet settings, made (through
  /// `createBody`, or empty for an invalid key) when missing; never null.
  template <class Key>
  const Formix::Body* lookUpShapeBody(QorShapeBodyCache<Key>& cache, const Key& key) const;
  /// Gives up this object's use of its entry (before the key changes).
  template <class Key>
  void releaseShapeCacheEntry(QorShapeBodyCache<Key>& cache, const Key& key) const;
  /// The drawing's facet deviation and maximum facets on a circle.
  void facetSettings(double& deviation, int& maxFacets) const;
  /// `createBody`'s shared guard: a modeller error is reported and gives an empty body.
  template <class Build> static std::unique_ptr<Formix::Body> guardedBody(Build build);

private:
  /// The key of the general cache for the current dimensions and facet settings.
  QorBodyCacheKey generalKey() const;

  /// The general cache's handle, made at its first use: keyed shapes never need one.
  QorBodyCachePtr& generalCache() const;
  /// Lets go of the general cache's entry when there is a handle.
  void resetGeneralCache() const;

  // Which cache entry this object uses: looked up by the const body query.
  struct ShapeCacheUse {
    double deviation = 0.0;
    int maxFacets = 0;
    bool released = true;
  };
  mutable ShapeCacheUse mShapeCacheUse;
  mutable std::unique_ptr<QorBodyCachePtr> mGeneralCache;
  KyDbObjectId mStyleId;
};

/// The body every element without one shares; never changed, never deleted.
const Formix::Body& qorEmptyBody();

template <class Key>
const Formix::Body* QorImpMassElem::lookUpShapeBody(QorShapeBodyCache<Key>& cache,
                                                    const Key& key) const
{
  QorShapeCacheSlot<Key> slot{key, 0.0, 0};
  facetSettings(slot.deviation, slot.maxFacets);
  // A drawing whose facet settings changed uses the entry of the new ones.
  if (!mShapeCacheUse.released &&
      (mShapeCacheUse.deviation != slot.deviation || mShapeCacheUse.maxFacets != slot.maxFacets))
    releaseShapeCacheEntry(cache, key);
  auto* entry = cache.find(slot);
  if (entry) {
    if (mShapeCacheUse.released)
      ++entry->useCount;
  } else {
    std::unique_ptr<Formix::Body> made = key.isValid() ? createBody() : nullptr;
    entry = &cache.insert(slot, std::move(made));
  }
  mShapeCacheUse = {slot.deviation, slot.maxFacets, false};
  return entry->body ? entry->body.get() : &qorEmptyBody();
}

template <class Key>
void QorImpMassElem::releaseShapeCacheEntry(QorShapeBodyCache<Key>& cache, const Key& key) const
{
  if (mShapeCacheUse.released)
    return;
  cache.release({key, mShapeCacheUse.deviation, mShapeCacheUse.maxFacets});
  mShapeCacheUse.released = true;
}

template <class Build> std::unique_ptr<Formix::Body> QorImpMassElem::guardedBody(Build build)
{
  auto body = std::make_unique<Formix::Body>();
  if (const Formix::ErrorCode code = Formix::attempt([&] { build(*body); }); code != Formix::eOk) {
    qorReportModelerError(code);
    body = std::make_unique<Formix::Body>();
  }
  return body;
}
