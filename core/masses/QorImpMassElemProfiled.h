// QorImpMassElemProfiled.h - the mass-element shapes made from a profile:
// the extrusion (the profile swept up Z, fitted to width by depth) and the
// revolution (the profile turned about Z, its X along the height and its Y
// the distance from the axis). The profile comes from a profile definition
// or is the element's own.
#pragma once
#include <array>
#include <memory>
#include <span>

#include "KyDbObjectId.h"
#include "QorGeProfile.h"
#include "QorImpMassElem.h"
#include "QorImpMassElemKeyed.h"

/// Where a profile shape's profile comes from: a profile definition (kind 1)
/// or a profile of its own (kind 2); kind 0 only before the first is given.
class QorMassElemProfileRef {
public:
  enum Kind { kNone = 0, kDefinition = 1, kOwnProfile = 2 };

  explicit QorMassElemProfileRef(QorImpObj* owner);
  ~QorMassElemProfileRef();
  QorMassElemProfileRef(const QorMassElemProfileRef&) = delete;
  QorMassElemProfileRef& operator=(const QorMassElemProfileRef&) = delete;

  /// Drops an own profile's rings; kind 1 (write access on the owner asserted first).
  Kymo::ErrorStatus setProfileDefId(KyDbObjectId id);
  /// Copies of the profile's rings; kind 2, the profile held by the owner.
  Kymo::ErrorStatus setProfile(const QorGeProfile& profile);
  /// The other's source, copied.
  Kymo::ErrorStatus assign(const QorMassElemProfileRef& other);
  // The accessors set the last status: 0 when the kind holds the part, else 34.
  KyDbObjectId profileDefId() const;
  const QorGeProfile* profile() const;
  Kymo::ErrorStatus lastStatus() const { return mLastStatus; }
  Kind kind() const { return mKind; }

private:
  KyDbObjectId mDefId;
  std::unique_ptr<QorGeProfile> mProfile;
  Kind mKind = kNone;
  mutable Kymo::ErrorStatus mLastStatus = Kymo::eOk;
  QorImpObj* mOwner;
};

/// What the extrusion and the revolution share: the profile source, up to
/// three sizes named by a table, the body (cached in general for a
/// definition, kept for an own profile), audit and filing.
class QorImpMassElemProfiled : public QorImpMassElem {
public:
  int profileSource() const override;
  /// The general cache for a definition; the element's own body for an own profile.
  const Formix::Body* body() const override;
  Kymo::ErrorStatus buildBody(Formix::Body& body) const override;
  /// The body of the definition's or the own profile; eInvalidInput when
  /// the definition can't be read or the modeller fails.
  Kymo::ErrorStatus makeBody(Formix::Body& body) const override;
  /// eInvalidInput for a shape of another class.
  Kymo::ErrorStatus copyFrom(const KyRxObject* other) override;
  void getReferences(QorObjReferenceMap& map) const override;
  void describe(QorDesc& list) const override;
  /// A definition that is gone is reported; fixing takes the standard one.
  Kymo::ErrorStatus audit(KyDbAuditInfo* info) override;
  /// A shape without profile is refused (eInvalidInput): it could not be read back.
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;

  /// 34 unless the profile comes from a definition.
  Kymo::ErrorStatus profileDefId(KyDbObjectId& id) const;
  /// Copies of the own profile's rings; 34 without one.
  Kymo::ErrorStatus getProfile(QorGeProfile& profile) const;
  /// eNullObjectId for a null id; a new id refits the sizes to its profile.
  Kymo::ErrorStatus setProfileDefId(KyDbObjectId id);
  /// The shape owns copies of the profile's rings and fits its sizes to them.
  virtual Kymo::ErrorStatus setProfile(const QorGeProfile& profile);
  /// The sizes from the profile's extents; 34 without profile, or the
  /// definition's open status.
  Kymo::ErrorStatus fitToProfile();
  /// The profile as the shape uses it (the definition opened to read it).
  Kymo::ErrorStatus withProfile(const std::function<void(const QorGeProfile&)>& use) const;
  const QorMassElemProfileRef& profileRef() const { return mProfile; }

protected:
  QorImpMassElemProfiled();
  /// Named sizes in record order.
  virtual std::span<const QorKeyedDistance> distances() const = 0;
  /// The class name that opens its DXF record.
  virtual const char* dxfClassName() const = 0;
  /// The profile's extents sizes become the shape's sizes.
  virtual void fitSizes(double xSize, double ySize) = 0;
  /// The body of the profile, as the shape sweeps it.
  virtual Kymo::ErrorStatus shapeBody(Formix::Body& body, const QorGeProfile& profile) const = 0;
  void addKeyValues(QorBodyCacheKey& key) const override;

  double size(int index) const { return mSizes[index]; }
  /// eInvalidInput out of range (radii by their diameter); an equal value changes nothing.
  Kymo::ErrorStatus setSize(int index, double value);
  /// Write access, the value kept as it is, the body stale.
  Kymo::ErrorStatus storeSize(int index, double value);

private:
  /// Reads the version and the flag that versions 20 to 29 carry.
  Kymo::ErrorStatus readVersion(KyDbQdfFiler* filer);

  QorMassElemProfileRef mProfile;
  std::array<double, 3> mSizes{};
};

class QorImpMassElemExtrusion : public QorImpMassElemProfiled {
public:
  KYRX_DECLARE_MEMBERS(QorImpMassElemExtrusion)

  QorImpMassElemExtrusion() = default;
  ~QorImpMassElemExtrusion() override;

  int shapeType() const override { return kQorMassElemExtrusion; }
  Kymo::ErrorStatus getWidth(double& value) const override;
  /// An own profile is rescaled to the width.
  Kymo::ErrorStatus setWidth(double value) override;
  Kymo::ErrorStatus getDepth(double& value) const override;
  Kymo::ErrorStatus setDepth(double value) override;
  Kymo::ErrorStatus getHeight(double& value) const override;
  Kymo::ErrorStatus setHeight(double value) override;
  /// Centred in X and Y, from Z = 0 up.
  Kymo::ErrorStatus getLocalExtents(KyGeBoundBlock3d& extents) const override;
  Kymo::ErrorStatus setLocalExtents(const KyGeBoundBlock3d& extents, int flags) override;
  /// An own profile is scaled in X and Y, the height by the Z factor.
  Kymo::ErrorStatus scaleBy(const QorScaleInfo& scale) override;
  std::unique_ptr<KyDbCurve> createCurve() const override;
  /// The profile placed in a plane parallel to the base that cuts the body,
  /// the body's section in any other plane; null when the plane misses it.
  std::unique_ptr<QorGeProfile> createSectionProfile(const KyGePlane& plane) const override;

protected:
  std::span<const QorKeyedDistance> distances() const override;
  const char* dxfClassName() const override { return "QorImpMassElemExtrusion"; }
  void fitSizes(double xSize, double ySize) override;
  Kymo::ErrorStatus shapeBody(Formix::Body& body, const QorGeProfile& profile) const override;

private:
  /// Own profile: rescaled to the sizes; otherwise a plain size.
  Kymo::ErrorStatus setFootprintSize(int index, double value);
};

class QorImpMassElemRevolution : public QorImpMassElemProfiled {
public:
  KYRX_DECLARE_MEMBERS(QorImpMassElemRevolution)

  QorImpMassElemRevolution() = default;
  ~QorImpMassElemRevolution() override;

  int shapeType() const override { return kQorMassElemRevolution; }
  Kymo::ErrorStatus getHeight(double& value) const override;
  Kymo::ErrorStatus setHeight(double value) override;
  Kymo::ErrorStatus getRadius(double& value) const override;
  Kymo::ErrorStatus setRadius(double value) override;
  /// Centred on the axis, from Z = 0 up.
  Kymo::ErrorStatus getLocalExtents(KyGeBoundBlock3d& extents) const override;
  /// The radius from the smaller of width and depth.
  Kymo::ErrorStatus setLocalExtents(const KyGeBoundBlock3d& extents, int flags) override;
  Kymo::ErrorStatus scaleBy(const QorScaleInfo& scale) override;

protected:
  std::span<const QorKeyedDistance> distances() const override;
  const char* dxfClassName() const override { return "QorImpMassElemRevolution"; }
  void fitSizes(double xSize, double ySize) override;
  Kymo::ErrorStatus shapeBody(Formix::Body& body, const QorGeProfile& profile) const override;
};

/// One ring turned a full turn about the profile's X axis into the body:
/// split into chains between its points on the axis when it touches it more
/// than twice. eInvalidInput for a point below the axis or two axis points
/// at one X.
Kymo::ErrorStatus qorRevolveRing(const QorGeRing& ring, int facets, double deviation, int maxFacets,
                                 Formix::Body& body);
