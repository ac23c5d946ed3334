// KyDbEntity.h - the graphical object: common properties, coordinate system,
// transformation and extents; and the curve protocol with its defaults.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "KyCmColor.h"
#include "KyDbObject.h"
#include "KyGeMatrix3d.h"
#include "KyGePlane.h"
#include "KyGePoint3d.h"
#include "KyGeVector3d.h"

class KyDbOwnedEntities; // answered through a pointer only
class KyDbGripData;
/// The grip records an entity hands the host; the host owns them.
using KyDbGripDataArray = std::vector<std::unique_ptr<KyDbGripData>>;

/// An axis-aligned box; empty until a point is added.
class KyDbExtents {
public:
  KyDbExtents() = default;
  KyDbExtents(const KyGePoint3d& a, const KyGePoint3d& b);
  const KyGePoint3d& minPoint() const { return mMin; }
  const KyGePoint3d& maxPoint() const { return mMax; }
  bool isEmpty() const { return mEmpty; }
  void addPoint(const KyGePoint3d& point);
  void addExt(const KyDbExtents& other);

private:
  KyGePoint3d mMin, mMax;
  bool mEmpty = true;
};

/// Names a sub-entity (edge, vertex, face) of an entity.
struct KyDbSubentId {
  enum Type : int {
    kNullSubentType = 0,
    kFaceSubentType = 1,
    kEdgeSubentType = 2,
    kVertexSubentType = 3
  };
  Type type = kNullSubentType;
  int index = 0;
  bool operator==(const KyDbSubentId&) const = default;
};

/// The ids from the outermost block reference down to the entity, and the sub-entity.
struct KyDbFullSubentPath {
  KyDbObjectIdArray objectIds;
  KyDbSubentId subentId;
};

namespace KyDb {
/// The object-snap modes an entity answers in `getOsnapPoints`; intersections
/// are the host's to find, through `intersectWith`.
enum OsnapMode : int {
  kOsModeEnd = 1,
  kOsModeMid = 2,
  kOsModeCen = 3,
  kOsModeNode = 4,
  kOsModeQuad = 5,
  kOsModeIns = 7,
  kOsModePerp = 8,
  kOsModeTan = 9,
  kOsModeNear = 10,
};
} // namespace KyDb

/// A graphical object in a block.
class KyDbEntity : public KyDbObject {
public:
  KYRX_DECLARE_MEMBERS(KyDbEntity)

  /// The block record that owns the entity.
  KyDbObjectId blockId() const { return ownerId(); }
  KyDbObjectId layerId() const;
  std::string layer() const;
  /// A layer of the entity's database (eWrongDatabase / eKeyNotFound otherwise).
  Kymo::ErrorStatus setLayer(KyDbObjectId layer, bool doSubents = true);
  Kymo::ErrorStatus setLayer(const std::string& name, bool doSubents = true);
  const KyCmColor& color() const { return mColor; }
  std::uint16_t colorIndex() const { return mColor.colorIndex(); }
  Kymo::ErrorStatus setColor(const KyCmColor& color, bool doSubents = true);
  Kymo::ErrorStatus setColorIndex(std::uint16_t index, bool doSubents = true);
  KyDbObjectId linetypeId() const;
  std::string linetype() const;
  Kymo::ErrorStatus setLinetype(KyDbObjectId linetype, bool doSubents = true);
  Kymo::ErrorStatus setLinetype(const std::string& name, bool doSubents = true);
  double linetypeScale() const { return mLinetypeScale; }
  /// Positive values only (eInvalidInput).
  Kymo::ErrorStatus setLinetypeScale(double scale, bool doSubents = true);
  int lineWeight() const { return mLineWeight; }
  /// A valid lineweight only (eInvalidInput).
  Kymo::ErrorStatus setLineWeight(int weight, bool doSubents = true);
  /// The plot style's type, and for by-id the entry of the drawing's plot
  /// style name dictionary (null otherwise).
  KyDb::PlotStyleNameType getPlotStyleNameId(KyDbObjectId& id) const;
  /// The reserved by-layer or by-block name, else the key of the plot style
  /// in the drawing's plot style name dictionary (empty when it has gone).
  std::string plotStyleName() const;
  /// By layer, by block and the dictionary default ignore the id; by id takes
  /// an entry of the drawing's plot style name dictionary (eNullObjectId,
  /// eWrongDatabase, eKeyNotFound). eInvalidInput for another type.
  Kymo::ErrorStatus setPlotStyleName(KyDb::PlotStyleNameType type, KyDbObjectId id = {},
                                     bool doSubents = true);
  /// The reserved by-layer and by-block names in any case, else a key of the
  /// plot style name dictionary (its default entry gives the dictionary
  /// default); eKeyNotFound, eNoDatabase.
  Kymo::ErrorStatus setPlotStyleName(const std::string& name, bool doSubents = true);
  bool visible() const { return mVisible; }
  Kymo::ErrorStatus setVisibility(bool visible, bool doSubents = true);
  /// Takes layer, colour, linetype, scale, lineweight, plot style and visibility
  /// of another entity.
  Kymo::ErrorStatus setPropertiesFrom(const KyDbEntity& other, bool doSubents = true);
  /// Has the entity (write-open) drawn anew: it is queued for regeneration and,
  /// with `setModified`, recorded as modified. eWasOpenForRead when not write-open.
  Kymo::ErrorStatus recordGraphicsModified(bool setModified = true);
  /// Takes the current layer, linetype, colour, lineweight and linetype scale of the drawing.
  Kymo::ErrorStatus setDatabaseDefaults(KyDbDatabase* db = nullptr);
  virtual void subSetDatabaseDefaults(KyDbDatabase* db);

  /// The entity coordinate system (identity for entities in world coordinates).
  virtual void getEcs(KyGeMatrix3d& ecs) const;
  virtual bool isPlanar() const;
  /// eNotApplicable when the entity has no plane.
  virtual Kymo::ErrorStatus getPlane(KyGePlane& plane) const;
  /// eNotApplicable by default; eInvalidInput for a transform the entity can't take.
  virtual Kymo::ErrorStatus transformBy(const KyGeMatrix3d& xform);
  /// A transformed, non-resident copy (caller owns).
  virtual Kymo::ErrorStatus getTransformedCopy(const KyGeMatrix3d& xform, KyDbEntity*& copy) const;
  virtual Kymo::ErrorStatus getGeomExtents(KyDbExtents& extents) const;
  /// The lowest and highest world z the entity stands at in the model, which
  /// a plan orders its drawing by; by default those of its extents.
  virtual Kymo::ErrorStatus getElevationRange(double& bottom, double& top) const;
  /// Prints the entity's data on the command line.
  virtual void list() const;
  virtual KyDbEntity* subentPtr(const KyDbFullSubentPath& path) const;
  /// Appends the entity's points of the snap mode (`KyDb::OsnapMode`), placed
  /// by `insertion` (block to world when the entity is seen through a
  /// reference); the pick and last points are world points (nearest and
  /// perpendicular follow them). An entity without such points appends none
  /// and answers eOk.
  virtual Kymo::ErrorStatus
  getOsnapPoints(int snapMode, std::intptr_t selectionMarker, const KyGePoint3d& pickPoint,
                 const KyGePoint3d& lastPoint, const KyGeMatrix3d& viewTransform,
                 std::vector<KyGePoint3d>& points, std::vector<int>& geometryIds,
                 const KyGeMatrix3d& insertion) const;
  /// Appends where the entity meets the other on both (type 0); eNotApplicable
  /// for the extending types and for entities that are no curves.
  virtual Kymo::ErrorStatus intersectWith(const KyDbEntity* other, int type,
                                          std::vector<KyGePoint3d>& points,
                                          std::intptr_t thisMarker = 0,
                                          std::intptr_t otherMarker = 0) const;
  virtual Kymo::ErrorStatus getSubentPathsAtGsMarker(int type, std::intptr_t gsMark,
                                                     std::vector<KyDbFullSubentPath>& paths) const;
  virtual Kymo::ErrorStatus getGsMarkersAtSubentPath(const KyDbFullSubentPath& path,
                                                     std::vector<std::intptr_t>& markers) const;

  // The grip protocol. The host's own entities answer through the grip
  // layer's table (eNotApplicable without it or for a class without grips).
  /// Appends a record per grip; the host owns what it is handed.
  virtual Kymo::ErrorStatus getGripPoints(KyDbGripDataArray& grips, double viewUnitSize,
                                          int gripSize, const KyGeVector3d& viewDirection,
                                          int bitFlags) const;
  /// Moves the grips whose records carry the application data (write-open).
  virtual Kymo::ErrorStatus moveGripPointsAt(const std::vector<void*>& appData,
                                             const KyGeVector3d& offset);
  virtual Kymo::ErrorStatus getStretchPoints(std::vector<KyGePoint3d>& points) const;
  /// The indices count the points `getStretchPoints` gave last.
  virtual Kymo::ErrorStatus moveStretchPointsAt(const std::vector<int>& indices,
                                                const KyGeVector3d& offset);
  /// A drag of the entity's grips starts (0), ends (1) or is aborted (2).
  virtual void dragStatus(int status) const;
  /// The grips are done (0), to be deleted (1), or their dimensions are (2).
  virtual void gripStatus(int status) const;

  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;

protected:
  /// The main data lines `list` prints after the common ones.
  virtual void listData() const {}

private:
  friend struct KyDbAccess;
  /// The plot style fields that follow a visibility byte announcing them.
  Kymo::ErrorStatus qdfInPlotStyle(KyDbQdfFiler* filer);
  /// The sequence of entities this one owns, filed after it (a polyline's
  /// vertices); null for entities that own none. Its class answers: a file's
  /// reader asks of every entity, where a cast would search the class tree.
  virtual const KyDbOwnedEntities* ownedSequence() const { return nullptr; }

  // Smallest first: they fit in the tail room of the object's members.
  bool mVisible = true;
  KyDb::PlotStyleNameType mPlotStyleType = KyDb::kPlotStyleNameByLayer;
  std::int16_t mLineWeight = KyDb::kLnWtByLayer;
  KyCmColor mColor;
  // Records' handles in 32 bits, as objects keep their own: every entity is smaller.
  std::uint32_t mLayer = 0;
  std::uint32_t mLinetype = 0;
  std::uint32_t mPlotStyle = 0; // by id only
  double mLinetypeScale = 1.0;
};

/// How the grip layer answers the grip protocol for the host's own entities.
/// Grips and stretch points differ: a line's middle grip moves the whole
/// line, where a stretch moves only the ends it takes.
struct KyDbGripProtocol {
  Kymo::ErrorStatus (*getGripPoints)(const KyDbEntity&, KyDbGripDataArray&);
  Kymo::ErrorStatus (*moveGripPoints)(KyDbEntity&, const std::vector<int>&, const KyGeVector3d&);
  Kymo::ErrorStatus (*getStretchPoints)(const KyDbEntity&, std::vector<KyGePoint3d>&);
  Kymo::ErrorStatus (*moveStretchPoints)(KyDbEntity&, const std::vector<int>&, const KyGeVector3d&);
};
/// Installed by the grip layer when the host starts; null leaves every entity without grips.
void kydbSetGripProtocol(const KyDbGripProtocol* protocol);
/// 0 when the id is a record of the class in the entity's drawing; else
/// eNullObjectId, eWrongDatabase, eHandleLookupFailed, eNoDatabase or eWrongObjectType.
Kymo::ErrorStatus kydbCheckRecordOf(const KyDbEntity& entity, KyDbObjectId id, KyRxClass* cls);

class KyDbSpline;

/// The entities a curve edit makes; the caller owns them.
using KyDbCurves = std::vector<std::unique_ptr<KyDbEntity>>;

/// A curve. Distances run along the curve from its start; parameters are the
/// class's own. Every query answers eNotApplicable unless a class provides it.
class KyDbCurve : public KyDbEntity {
public:
  KYRX_DECLARE_MEMBERS(KyDbCurve)
  virtual bool isClosed() const;
  virtual bool isPeriodic() const;
  virtual Kymo::ErrorStatus getStartParam(double& param) const;
  virtual Kymo::ErrorStatus getEndParam(double& param) const;
  virtual Kymo::ErrorStatus getStartPoint(KyGePoint3d& point) const;
  virtual Kymo::ErrorStatus getEndPoint(KyGePoint3d& point) const;
  virtual Kymo::ErrorStatus getPointAtParam(double param, KyGePoint3d& point) const;
  virtual Kymo::ErrorStatus getParamAtPoint(const KyGePoint3d& point, double& param) const;
  virtual Kymo::ErrorStatus getDistAtParam(double param, double& dist) const;
  virtual Kymo::ErrorStatus getParamAtDist(double dist, double& param) const;
  /// Through getParamAtPoint and getDistAtParam.
  virtual Kymo::ErrorStatus getDistAtPoint(const KyGePoint3d& point, double& dist) const;
  /// Through getParamAtDist and getPointAtParam.
  virtual Kymo::ErrorStatus getPointAtDist(double dist, KyGePoint3d& point) const;
  virtual Kymo::ErrorStatus getFirstDeriv(double param, KyGeVector3d& deriv) const;
  Kymo::ErrorStatus getFirstDeriv(const KyGePoint3d& point, KyGeVector3d& deriv) const;
  virtual Kymo::ErrorStatus getSecondDeriv(double param, KyGeVector3d& deriv) const;
  Kymo::ErrorStatus getSecondDeriv(const KyGePoint3d& point, KyGeVector3d& deriv) const;
  virtual Kymo::ErrorStatus getClosestPointTo(const KyGePoint3d& given, KyGePoint3d& closest,
                                              bool extend = false) const;
  /// The point whose projection along the direction comes closest to the
  /// given point's. Here only for a planar curve seen along its normal.
  virtual Kymo::ErrorStatus getClosestPointTo(const KyGePoint3d& given,
                                              const KyGeVector3d& direction, KyGePoint3d& closest,
                                              bool extend = false) const;
  /// Through getProjectedCurve along the plane's normal.
  virtual Kymo::ErrorStatus getOrthoProjectedCurve(const KyGePlane& plane,
                                                   std::unique_ptr<KyDbCurve>& projected) const;
  /// The curve's shadow on the plane along the direction: a translated copy
  /// when the curve lies parallel to the plane, else what the class can make
  /// (eNotApplicable when it can't). eInvalidInput for a direction parallel
  /// to the plane; eDegenerateGeometry when the shadow shrinks to a line or point.
  virtual Kymo::ErrorStatus getProjectedCurve(const KyGePlane& plane, const KyGeVector3d& direction,
                                              std::unique_ptr<KyDbCurve>& projected) const;
  /// Appends the curves at the distance; positive distances go to the right
  /// of the direction of travel seen against the normal (outwards on circles).
  /// eDegenerateGeometry when a piece would vanish or turn round.
  virtual Kymo::ErrorStatus getOffsetCurves(double distance, KyDbCurves& curves) const;
  /// As getOffsetCurves in the plane of the given normal (a normal opposite
  /// to the curve's turns the side); eInvalidInput for a normal across the
  /// curve's plane.
  virtual Kymo::ErrorStatus getOffsetCurvesGivenPlaneNormal(const KyGeVector3d& normal,
                                                            double distance,
                                                            KyDbCurves& curves) const;
  /// Appends the pieces between the parameters, in order (ends and repeats
  /// are dropped). eOutOfRange for a parameter off the curve.
  virtual Kymo::ErrorStatus getSplitCurves(const std::vector<double>& params,
                                           KyDbCurves& curves) const;
  /// Through the parameters of the points; eInvalidInput for a point off the curve.
  virtual Kymo::ErrorStatus getSplitCurves(const std::vector<KyGePoint3d>& points,
                                           KyDbCurves& curves) const;
  /// Moves the nearer end out to the parameter. eOutOfRange for a parameter
  /// inside the curve; eNotApplicable for a closed curve.
  virtual Kymo::ErrorStatus extend(double newParam);
  /// Moves the end out to the point, which must lie on the curve's
  /// continuation beyond that end (eInvalidInput otherwise).
  virtual Kymo::ErrorStatus extend(bool extendStart, const KyGePoint3d& toPoint);
  /// The curve as a spline; eNotApplicable here.
  virtual Kymo::ErrorStatus getSpline(std::unique_ptr<KyDbSpline>& spline) const;
  virtual Kymo::ErrorStatus getArea(double& area) const;
  /// Ends (an open curve's), midpoint along its length, nearest to the pick
  /// point and the foot from the last point, from the curve queries.
  Kymo::ErrorStatus getOsnapPoints(int snapMode, std::intptr_t selectionMarker,
                                   const KyGePoint3d& pickPoint, const KyGePoint3d& lastPoint,
                                   const KyGeMatrix3d& viewTransform,
                                   std::vector<KyGePoint3d>& points, std::vector<int>& geometryIds,
                                   const KyGeMatrix3d& insertion) const override;
  /// Through the curves' geometry (lines, arcs, circles, polylines, ellipses,
  /// splines); a curve without it asks the other entity.
  Kymo::ErrorStatus intersectWith(const KyDbEntity* other, int type,
                                  std::vector<KyGePoint3d>& points, std::intptr_t thisMarker = 0,
                                  std::intptr_t otherMarker = 0) const override;
};
