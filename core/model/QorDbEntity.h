// QorDbEntity.h - the persistent root of the family's graphical objects: a
// host curve, so every building object answers the host's curve queries
// through a temporary curve of its implementation object, with cached
// extents, cached coordinate-system matrices and the relation graph's
// reactions to its owner.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "KyDbEntity.h"
#include "KyGeBoundBlock3d.h"
#include "QorFamilyObject.h"
#include "QorImpEnt.h"

class KyDbDatabase;
class KyGiViewportDraw;
class KyGiWorldDraw;
class QorConnectionComponent;
class QorStreamKymo;

/// Owned by its drawing. Nearly everything forwards to `imp()`.
class QorOsnapSolutionCache;
class QorDbEntity : public QorFamilyObject<KyDbCurve> {
public:
  KYRX_DECLARE_MEMBERS(QorDbEntity)

  static constexpr std::int16_t kFirstVersion = 1;
  static constexpr std::int16_t kCurrentVersion = 40;

  /// Holds a plain QorImpEnt.
  QorDbEntity();
  /// For derived classes, which then `setImp` their own implementation object.
  explicit QorDbEntity(bool noImp);
  ~QorDbEntity() override;

  QorImpEnt* impEnt() { return static_cast<QorImpEnt*>(imp()); }
  const QorImpEnt* impEnt() const { return static_cast<const QorImpEnt*>(imp()); }

  std::int16_t firstVersion() const override { return kFirstVersion; }
  std::int16_t currentVersion() const override { return kCurrentVersion; }
  const KyRxClass* impBaseClass() const override;
  /// The layer key under which the default layer key puts the entity; empty in the base.
  virtual std::string& defaultLayerKey(std::string& key) const;
  virtual Kymo::ErrorStatus styleId(KyDbObjectId& id) const;
  virtual Kymo::ErrorStatus getStyleReferences(std::vector<int>& flags,
                                               KyDbObjectIdArray& ids) const;
  virtual Kymo::ErrorStatus getCachedExtents(KyGeBoundBlock3d& extents) const;
  virtual std::unique_ptr<KyDbEntity> createSubentity(int index, int type) const;
  /// Shows the edges at the graphics markers highlighted, or no longer.
  virtual void highlightSubentities(const std::vector<int>& markers) const;
  virtual void unhighlightSubentities(const std::vector<int>& markers) const;
  /// Dispatches by message and relation kind to `relatedObjectModified` and
  /// the owner hooks; anything else is bounced (traced).
  Kymo::ErrorStatus message(const KyDbObject* sender, int messageKind, int relationKind) override;
  /// A related object changed: have this entity drawn anew. 1 when erased.
  virtual Kymo::ErrorStatus relatedObjectModified(const KyDbObject* sender);
  /// The parts by which the entity meets others in its space's connection
  /// graph; owned by the entity. None in the base.
  virtual int connectionComponentCount() const { return 0; }
  virtual QorConnectionComponent* connectionComponentAt(int /*index*/) const { return nullptr; }
  virtual void regenHook();
  virtual Kymo::ErrorStatus getLocalExtents(KyGeBoundBlock3d& extents) const;
  virtual Kymo::ErrorStatus setLocalExtents(const KyGeBoundBlock3d& extents, int flags);
  virtual Kymo::ErrorStatus getWorldExtents(KyGeBoundBlock3d& extents) const;
  /// The temporary curve behind the curve queries; owned by the caller.
  virtual std::unique_ptr<KyDbCurve> createCurve() const;
  /// Copies the other's implementation object into this one's and drops the cached matrices.
  virtual Kymo::ErrorStatus copyImpFrom(const QorDbEntity* other);
  /// The entity's coordinate system, cached until the entity is read or copied into.
  virtual const KyGeMatrix3d* ecsMatrix() const;
  virtual const KyGeMatrix3d* inverseEcsMatrix() const;
  /// The owner (relation kinds 2 and 4) changed: redraw.
  virtual Kymo::ErrorStatus ownerModified(const KyDbObject* sender);
  /// The owner was erased or unerased: follow it, unless it is undoing.
  virtual Kymo::ErrorStatus ownerErased(const KyDbObject* sender, bool erasing, int& status);
  virtual Kymo::ErrorStatus ownedModified(const KyDbObject* sender);
  virtual Kymo::ErrorStatus ownedErased(const KyDbObject* sender, bool erasing);

  // The host's protocol.
  Kymo::ErrorStatus subOpen(KyDbOpenMode mode) override;
  Kymo::ErrorStatus subClose() override;
  /// Refused (eInvalidInput) while the editor services veto erasing in the drawing.
  Kymo::ErrorStatus subErase(bool erasing) override;
  Kymo::ErrorStatus audit(KyDbAuditInfo* info) override;
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  Kymo::ErrorStatus applyPartialUndo(KyDbQdfFiler* undoFiler, const KyRxClass* cls) override;
  Kymo::ErrorStatus getClassID(GUID& classId) const override;
  /// The host's listing, then the entity's description.
  void list() const override;
  void subSetDatabaseDefaults(KyDbDatabase* database) override;
  KyDbEntity* subentPtr(const KyDbFullSubentPath& path) const override;
  /// Always one path of kind 2 (edge) with this entity and the marker.
  Kymo::ErrorStatus getSubentPathsAtGsMarker(int type, std::intptr_t gsMark,
                                             std::vector<KyDbFullSubentPath>& paths) const override;
  Kymo::ErrorStatus getGsMarkersAtSubentPath(const KyDbFullSubentPath& path,
                                             std::vector<std::intptr_t>& markers) const override;

  // The grip protocol, answered by the grip manager (nothing without services).
  Kymo::ErrorStatus getGripPoints(KyDbGripDataArray& grips, double viewUnitSize, int gripSize,
                                  const KyGeVector3d& viewDirection, int bitFlags) const override;
  Kymo::ErrorStatus moveGripPointsAt(const std::vector<void*>& appData,
                                     const KyGeVector3d& offset) override;
  Kymo::ErrorStatus getStretchPoints(std::vector<KyGePoint3d>& points) const override;
  Kymo::ErrorStatus moveStretchPointsAt(const std::vector<int>& indices,
                                        const KyGeVector3d& offset) override;
  void dragStatus(int status) const override;
  void gripStatus(int status) const override;

  // Drawing, and the queries whose answer depends on what is drawn
  // (QorDbEntityDrawing.cpp).
  /// Asks for a viewport draw (false), as each viewport may show another
  /// set; true when the host aborts the regeneration.
  bool worldDraw(KyGiWorldDraw* worldDraw) const;
  /// Draws the representations that the viewport's configuration and set
  /// choose, through a pooled stream; nothing when they don't open.
  void viewportDraw(KyGiViewportDraw* viewportDraw) const;
  /// Proxy graphics for a save to an older format (types 1 and 2) of an
  /// entity of the working drawing: what the current view's configuration
  /// and set draw, shaded, with the plainer attributes proxies keep.
  void saveAs(KyGiWorldDraw* worldDraw, int saveType) const;
  /// True while `viewportDraw` runs.
  /// The snap solutions kept since the entity was last drawn, read or
  /// changed; made on first use, null while switched off.
  QorOsnapSolutionCache* osnapCache() const;
  /// Off drops the cache; on lets the next snap make a new one.
  void setOsnapCacheEnabled(bool on);
  /// Empties the snap cache (when there is one).
  void clearOsnapCache() const;
  bool isDrawing() const { return mDrawing; }
  /// Measured by drawing for the current view. eInvalidExtents without
  /// editor services or display manager; a configuration or set that
  /// doesn't open, or a draw that fails, gives the location grown by 1.
  Kymo::ErrorStatus getGeomExtents(KyDbExtents& extents) const override;
  /// Measured by drawing the model the entity shows in a slanted view (its
  /// plan lies flat whatever its heights); as the host's from the extents
  /// when no model draws.
  Kymo::ErrorStatus getElevationRange(double& bottom, double& top) const override;
  /// Appends the lines the entity draws for the current view, placed as
  /// drawn: eNoDisplayManager without a manager or a set that opens.
  /// During a boundary search ("HATCH" ...) they are left as the stream
  /// gives them.
  Kymo::ErrorStatus explode(std::vector<std::unique_ptr<KyDbEntity>>& pieces) const;
  /// Sections and solids of what the entity draws (the implementation's).
  std::unique_ptr<QorGeProfile> createSectionProfile(const KyGePlane& plane) const;
  Kymo::ErrorStatus getBody(Formix::Body& body) const;
  std::unique_ptr<QorGeProfile> createProfileFromBody(const KyGePlane& plane) const;
  /// Appends the snap points of the mode that what the entity draws for the
  /// current view gives, placed by the insertion transform: eInvalidInput
  /// without editor services or display manager; none while the editor
  /// services switch snaps off, in node mode, or when the configuration or
  /// set doesn't open.
  Kymo::ErrorStatus getOsnapPoints(int snapMode, std::intptr_t selectionMarker,
                                   const KyGePoint3d& pickPoint, const KyGePoint3d& lastPoint,
                                   const KyGeMatrix3d& viewTransform,
                                   std::vector<KyGePoint3d>& points, std::vector<int>& geometryIds,
                                   const KyGeMatrix3d& insertion) const override;
  /// Appends where what this entity draws meets what the other draws (type
  /// 0), or where the temporary curves meet when the editor services ask for
  /// curves: eInvalidInput without editor services or display manager;
  /// eNotApplicable for the extending types 1 to 3.
  Kymo::ErrorStatus intersectWith(const KyDbEntity* other, int type,
                                  std::vector<KyGePoint3d>& points, std::intptr_t thisMarker = 0,
                                  std::intptr_t otherMarker = 0) const override;
  /// The same seen along the plane's normal when the editor services ask
  /// for curves in the entity's drawing (both curves laid into the plane);
  /// otherwise the form without plane.
  Kymo::ErrorStatus intersectWith(const KyDbEntity* other, int type, const KyGePlane& projection,
                                  std::vector<KyGePoint3d>& points, std::intptr_t thisMarker = 0,
                                  std::intptr_t otherMarker = 0) const;

  // The curve queries, answered by the temporary curve.
  bool isClosed() const override;
  bool isPeriodic() const override;
  bool isPlanar() const override;
  Kymo::ErrorStatus getPlane(KyGePlane& plane) const override;
  Kymo::ErrorStatus getStartParam(double& param) const override;
  Kymo::ErrorStatus getEndParam(double& param) const override;
  Kymo::ErrorStatus getStartPoint(KyGePoint3d& point) const override;
  Kymo::ErrorStatus getEndPoint(KyGePoint3d& point) const override;
  Kymo::ErrorStatus getPointAtParam(double param, KyGePoint3d& point) const override;
  /// A point the curve refuses still answers when it is the curve's start or end.
  Kymo::ErrorStatus getParamAtPoint(const KyGePoint3d& point, double& param) const override;
  Kymo::ErrorStatus getDistAtParam(double param, double& dist) const override;
  /// Measured along the temporary curve by the geometry's own rule.
  Kymo::ErrorStatus getParamAtDist(double dist, double& param) const override;
  Kymo::ErrorStatus getDistAtPoint(const KyGePoint3d& point, double& dist) const override;
  Kymo::ErrorStatus getPointAtDist(double dist, KyGePoint3d& point) const override;
  /// On a line: its unit direction when the parameter lies on it (else the
  /// vector stays as it was); on a lightweight polyline: in its plane.
  Kymo::ErrorStatus getFirstDeriv(double param, KyGeVector3d& deriv) const override;
  Kymo::ErrorStatus getSecondDeriv(double param, KyGeVector3d& deriv) const override;
  Kymo::ErrorStatus getClosestPointTo(const KyGePoint3d& given, KyGePoint3d& closest,
                                      bool extend = false) const override;
  Kymo::ErrorStatus getClosestPointTo(const KyGePoint3d& given, const KyGeVector3d& direction,
                                      KyGePoint3d& closest, bool extend = false) const override;
  Kymo::ErrorStatus getArea(double& area) const override;

  // The curve edits, answered by the temporary curve; what they make takes
  // this entity's properties. Offsets, splits and extensions first say on the
  // command line what "OFFSET", "BREAK", "TRIM" or "EXTEND" does to the entity.
  Kymo::ErrorStatus getOrthoProjectedCurve(const KyGePlane& plane,
                                           std::unique_ptr<KyDbCurve>& projected) const override;
  Kymo::ErrorStatus getProjectedCurve(const KyGePlane& plane, const KyGeVector3d& direction,
                                      std::unique_ptr<KyDbCurve>& projected) const override;
  Kymo::ErrorStatus getSpline(std::unique_ptr<KyDbSpline>& spline) const override;
  Kymo::ErrorStatus getOffsetCurves(double distance, KyDbCurves& curves) const override;
  /// Without a temporary curve the plain offset answers and the normal goes unused.
  Kymo::ErrorStatus getOffsetCurvesGivenPlaneNormal(const KyGeVector3d& normal, double distance,
                                                    KyDbCurves& curves) const override;
  Kymo::ErrorStatus getSplitCurves(const std::vector<double>& params,
                                   KyDbCurves& curves) const override;
  Kymo::ErrorStatus getSplitCurves(const std::vector<KyGePoint3d>& points,
                                   KyDbCurves& curves) const override;
  /// The temporary curve runs on (and is let go): the entity itself stays.
  Kymo::ErrorStatus extend(double newParam) override;
  Kymo::ErrorStatus extend(bool extendStart, const KyGePoint3d& toPoint) override;

  int entityMode() const { return impEnt()->entityMode(); }
  Kymo::ErrorStatus setEntityMode(int mode) { return impEnt()->setEntityMode(mode); }
  bool displayManagerFlag() const { return mDisplayManagerFlag; }
  void setDisplayManagerFlag(bool flag) { mDisplayManagerFlag = flag; }
  void setExtentsStale() const { impEnt()->setExtentsStale(); }
  /// Has the entity drawn anew without counting as a change of its data.
  Kymo::ErrorStatus recordGraphicsOnlyModified();
  bool graphicsOnlyModified() const { return mGraphicsOnlyModified; }
  /// The entity this one was copied or deep-cloned from, until its first change.
  KyDbObjectId copiedFrom() const;
  /// The id grips take for this entity while it has none of its own (it is
  /// in no drawing); null until set, never filed or copied.
  KyDbObjectId substituteObjectId() const;
  void setSubstituteObjectId(KyDbObjectId id);
  bool copiedByCopyFiler() const { return mCopiedByCopyFiler; }

protected:
  void dropMatrixCaches() const;
  /// The levels up to this one with `head` as the parts' head (see qdfOutFamily).
  Kymo::ErrorStatus qdfOutEntity(KyDbQdfFiler* filer, std::int16_t head) const;
  /// Reads them; `level` as for qdfInFamily.
  Kymo::ErrorStatus qdfInEntity(KyDbQdfFiler* filer, const KyRxClass* level);

private:
  /// 0 when drawn, else the text id of why nothing was.
  unsigned drawForViewport(QorStreamKymo& stream, KyDbObjectId viewportId, KyDbDatabase* database,
                           bool forceShade) const;
  /// The temporary curve's answer, or `fallback` without one.
  template <class Query, class Fallback> auto askCurve(Query query, Fallback fallback) const;

  // What few entities hold: the matrices handed out by pointer and the
  // entity a copy came from; made on first use, dropped once empty.
  struct Extras;
  Extras& extras() const;
  void dropEmptyExtras() const;

  bool mDisplayManagerFlag = false;
  bool mCopiedByCopyFiler = false;
  mutable bool mGraphicsOnlyModified = false;
  mutable bool mDrawing = false;
  mutable std::unique_ptr<Extras> mExtras;
};

extern template class QorFamilyObject<KyDbCurve>;

/// The pieces of a family entity for the host's EXPLODE; eWrongObjectType
/// for another entity. Found by name in the loaded module.
extern "C" __attribute__((visibility("default"))) Kymo::ErrorStatus
qorExplodeEntity(const KyDbEntity& entity, std::vector<std::unique_ptr<KyDbEntity>>& pieces);

/// The snap points of the mode that a family entity gives for the pick and
/// last point in the current view, for the host's object snaps;
/// eWrongObjectType for another entity. Found by name in the loaded module.
extern "C" __attribute__((visibility("default"))) Kymo::ErrorStatus
qorEntitySnapPoints(const KyDbEntity& entity, int snapMode, const KyGePoint3d& pickPoint,
                    const KyGePoint3d& lastPoint, std::vector<KyGePoint3d>& points);

/// The solid an entity draws by the drawing's model set, into the emptied body.
void qorDrawnBody(const KyDbEntity& entity, KyDbDatabase* database, Formix::Body& body);
/// Runs the drawing into the stream with the drawing's model set pushed (when it has one).
void qorDrawByModelSet(QorStreamKymo& stream, KyDbDatabase* database,
                       const std::function<void()>& draw);
/// The first material whose solids the entity draws by the model set; null when none.
KyDbObjectId qorDrawnMaterial(const KyDbEntity& entity, KyDbDatabase* database);

/// The host's drawing functions of every family entity.
bool qorEntityWorldDraw(const KyDbEntity& entity, KyGiWorldDraw& worldDraw);
void qorEntityViewportDraw(const KyDbEntity& entity, KyGiViewportDraw& viewportDraw);

/// Opens an object and keeps it only when it is a QorDbEntity: 46 (closed again) otherwise.
Kymo::ErrorStatus qorOpenEntity(QorDbEntity*& entity, KyDbObjectId id, KyDbOpenMode mode,
                                bool openErased = false);
