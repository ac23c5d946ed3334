// QorDbPolygon.h - polygons: flat closed areas with an outline of their own
// and a style that gives them an edge band. A polygon is a cell layout tool
// with one node and one cell. Styles live in "QOR_POLYGON_STYLES" with a
// "Standard" record.
#pragma once
#include <memory>
#include <vector>

#include "KyDbObjectId.h"
#include "KyGePlane.h"
#include "KyGePoint2d.h"
#include "QorDbDictRecord.h"
#include "QorDbLayoutTool.h"
#include "QorDict.h"
#include "QorGeProfile.h"
#include "QorImpDictRecord.h"

class QorDbPolygon;

class QorImpPolygonStyle : public QorImpDictRecord {
public:
  KYRX_DECLARE_MEMBERS(QorImpPolygonStyle)
  static constexpr std::int16_t kFirstVersion = 30;
  static constexpr std::int16_t kCurrentVersion = 40;

  std::int16_t firstVersion() const override { return kFirstVersion; }
  std::int16_t currentVersion() const override { return kCurrentVersion; }
  Kymo::ErrorStatus copyFrom(const KyRxObject* other) override;
  void describe(QorDesc& list) const override;
  /// "EdgeWidthJustification" and "EdgeWidth" of the "QorPolygonStyle" defaults.
  void applyObjectDefaults(KyDbDatabase* database) override;
  Kymo::ErrorStatus scaleBy(const QorScaleInfo& scale) override;
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;

  double edgeWidth() const { return mEdgeWidth; }
  /// eInvalidInput for a negative (or not finite) width; a width within the
  /// equal-point tolerance of the current one changes nothing.
  Kymo::ErrorStatus setEdgeWidth(double width);
  /// 0 inside, 1 centred, 2 outside the outline.
  int edgeWidthJustification() const { return mJustification; }
  /// eInvalidInput outside 0..2.
  Kymo::ErrorStatus setEdgeWidthJustification(int justification);

private:
  double mEdgeWidth = 0.0;
  int mJustification = 1;
};

class QorDbPolygonStyle : public QorDbDictRecord {
public:
  KYRX_DECLARE_MEMBERS(QorDbPolygonStyle)
  static constexpr std::int16_t kFirstVersion = 30;
  static constexpr std::int16_t kCurrentVersion = 40;

  QorDbPolygonStyle();
  std::int16_t firstVersion() const override { return kFirstVersion; }
  std::int16_t currentVersion() const override { return kCurrentVersion; }
  const KyRxClass* impBaseClass() const override { return QorImpPolygonStyle::desc(); }
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  Kymo::ErrorStatus getClassID(GUID& classId) const override;

  double edgeWidth() const { return styleImp()->edgeWidth(); }
  Kymo::ErrorStatus setEdgeWidth(double width) { return styleImp()->setEdgeWidth(width); }
  int edgeWidthJustification() const { return styleImp()->edgeWidthJustification(); }
  Kymo::ErrorStatus setEdgeWidthJustification(int justification)
  {
    return styleImp()->setEdgeWidthJustification(justification);
  }
  /// A polygon of this style, the 100 by 100 square from the origin, in no drawing.
  std::unique_ptr<QorDbPolygon> createSampleEntity() const;

  static Kymo::ErrorStatus open(QorDbPolygonStyle*& style, KyDbObjectId id, KyDbOpenMode mode,
                                bool openErased = false);

private:
  QorImpPolygonStyle* styleImp() { return static_cast<QorImpPolygonStyle*>(imp()); }
  const QorImpPolygonStyle* styleImp() const
  {
    return static_cast<const QorImpPolygonStyle*>(imp());
  }
};

/// The drawing's dictionary "QOR_POLYGON_STYLES", kept with its "Standard" style.
class QorDictPolygonStyle : public QorDict {
public:
  KYRX_DECLARE_MEMBERS(QorDictPolygonStyle)
  static constexpr const char* kName = "QOR_POLYGON_STYLES";
  explicit QorDictPolygonStyle(KyDbDatabase* database = nullptr);
};

/// The outline in the polygon's X-Y plane and the style. Ring 0 is the one
/// vertex edits work on; further rings (holes) stay as they were set.
class QorImpPolygon : public QorImpCellLayoutTool {
public:
  KYRX_DECLARE_MEMBERS(QorImpPolygon)
  static constexpr std::int16_t kFirstVersion = 30;
  static constexpr std::int16_t kCurrentVersion = 40;

  QorImpPolygon();
  ~QorImpPolygon() override;
  std::int16_t firstVersion() const override { return kFirstVersion; }
  std::int16_t currentVersion() const override { return kCurrentVersion; }
  Kymo::ErrorStatus copyFrom(const KyRxObject* other) override;
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  /// A missing or erased style is printed, counted and, when fixing, replaced
  /// by the standard one; always eOk.
  Kymo::ErrorStatus audit(KyDbAuditInfo* info) override;
  void getReferences(QorObjReferenceMap& map) const override;
  void describe(QorDesc& list) const override;
  /// The square of the "Size" default around the origin.
  void applyObjectDefaults(KyDbDatabase* database) override;
  /// A polygon without style takes the standard one.
  void setDatabaseDefaults(KyDbDatabase* database) override;
  Kymo::ErrorStatus scaleBy(const QorScaleInfo& scale) override;
  Kymo::ErrorStatus styleId(KyDbObjectId& id) const override;
  Kymo::ErrorStatus getLocalExtents(KyGeBoundBlock3d& extents) const override;
  /// Bit 0 keeps the width, bit 1 the depth; eInvalidInput for a side of 1e-11 or less.
  Kymo::ErrorStatus setLocalExtents(const KyGeBoundBlock3d& extents, int flags) override;
  /// A closed polyline along ring 0; the base curve without an outline.
  std::unique_ptr<KyDbCurve> createCurve() const override;

  Kymo::ErrorStatus getNodeIds(std::vector<std::uint32_t>& ids) const override;
  Kymo::ErrorStatus getNodePosition(std::uint32_t id, KyGePoint3d& point) const override;
  Kymo::ErrorStatus getNodeEcs(std::uint32_t id, KyGeMatrix3d& ecs) const override;
  Kymo::ErrorStatus getCellIds(std::vector<std::uint32_t>& ids) const override;
  /// The outline moved so that its ring centroids average at the origin.
  Kymo::ErrorStatus getCellProfile(std::uint32_t id, QorGeProfile& profile,
                                   KyGeMatrix3d& placing) const override;

  const QorGeProfile* profile() const { return mProfile.get(); }
  Kymo::ErrorStatus setProfile(std::unique_ptr<QorGeProfile>& profile);
  Kymo::ErrorStatus setVertices(const std::vector<KyGePoint2d>& points);
  Kymo::ErrorStatus setVerticesOnPlane(const std::vector<KyGePoint3d>& points,
                                       const KyGePlane& plane);
  Kymo::ErrorStatus addVertex(const KyGePoint2d& point);
  Kymo::ErrorStatus removeVertex(const KyGePoint2d& point);
  KyDbObjectId styleIdValue() const { return mStyleId; }
  /// eNullObjectId for a null id.
  Kymo::ErrorStatus setStyleId(KyDbObjectId id);
  /// The outlines the style's band gives; eInvalidInput when they can't be made.
  Kymo::ErrorStatus outerOutline(std::unique_ptr<QorGeProfile>& outline) const;
  Kymo::ErrorStatus innerOutline(std::unique_ptr<QorGeProfile>& outline) const;
  /// The point brought into the polygon's plane.
  KyGePoint2d toPlane(const KyGePoint3d& point) const;

private:
  Kymo::ErrorStatus nodeLocation(KyGePoint3d& location) const;
  template <class Make> Kymo::ErrorStatus withStyle(Make make) const;

  std::unique_ptr<QorGeProfile> mProfile;
  KyDbObjectId mStyleId;
};

class QorDbPolygon : public QorDbCellLayoutTool {
public:
  KYRX_DECLARE_MEMBERS(QorDbPolygon)
  static constexpr std::int16_t kFirstVersion = 30;
  static constexpr std::int16_t kCurrentVersion = 40;

  QorDbPolygon();
  std::int16_t firstVersion() const override { return kFirstVersion; }
  std::int16_t currentVersion() const override { return kCurrentVersion; }
  const KyRxClass* impBaseClass() const override { return QorImpPolygon::desc(); }
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  Kymo::ErrorStatus getClassID(GUID& classId) const override;
  std::string& defaultLayerKey(std::string& key) const override;

  const QorGeProfile* profile() const { return polygonImp()->profile(); }
  /// Takes the profile unless it is refused (eInvalidInput: null or invalid),
  /// in which case the caller keeps it.
  Kymo::ErrorStatus setProfile(std::unique_ptr<QorGeProfile>& profile)
  {
    return polygonImp()->setProfile(profile);
  }
  /// Rebuilds ring 0: at least 4 points, the last equal to the first.
  Kymo::ErrorStatus setVertices(const std::vector<KyGePoint2d>& points)
  {
    return polygonImp()->setVertices(points);
  }
  /// Places the polygon on the plane (origin at the first point, X towards
  /// the second) and rebuilds ring 0 from the world points.
  Kymo::ErrorStatus setVerticesOnPlane(const std::vector<KyGePoint3d>& points,
                                       const KyGePlane& plane)
  {
    return polygonImp()->setVerticesOnPlane(points, plane);
  }
  /// Splits the nearest segment at the point.
  Kymo::ErrorStatus addVertex(const KyGePoint2d& point) { return polygonImp()->addVertex(point); }
  Kymo::ErrorStatus addVertex(const KyGePoint3d& point)
  {
    return addVertex(polygonImp()->toPlane(point));
  }
  /// Removes the vertex nearest the point; eInvalidInput for a ring of 3 segments.
  Kymo::ErrorStatus removeVertex(const KyGePoint2d& point)
  {
    return polygonImp()->removeVertex(point);
  }
  Kymo::ErrorStatus removeVertex(const KyGePoint3d& point)
  {
    return removeVertex(polygonImp()->toPlane(point));
  }
  using QorDbCellLayoutTool::styleId;
  KyDbObjectId styleId() const { return polygonImp()->styleIdValue(); }
  Kymo::ErrorStatus setStyleId(KyDbObjectId id) { return polygonImp()->setStyleId(id); }
  /// Null when the style doesn't open (the failure is traced).
  QorDbPolygonStyle* openStyle(KyDbOpenMode mode) const;
  Kymo::ErrorStatus outerOutline(std::unique_ptr<QorGeProfile>& outline) const
  {
    return polygonImp()->outerOutline(outline);
  }
  Kymo::ErrorStatus innerOutline(std::unique_ptr<QorGeProfile>& outline) const
  {
    return polygonImp()->innerOutline(outline);
  }
  // 0 when the outline can't be made.
  double outerArea() const;
  double innerArea() const;
  double outerPerimeter() const;
  double innerPerimeter() const;

  static Kymo::ErrorStatus open(QorDbPolygon*& polygon, KyDbObjectId id, KyDbOpenMode mode,
                                bool openErased = false);

  QorImpPolygon* polygonImp() { return static_cast<QorImpPolygon*>(imp()); }
  const QorImpPolygon* polygonImp() const { return static_cast<const QorImpPolygon*>(imp()); }

protected:
  explicit QorDbPolygon(bool noImp) : QorDbCellLayoutTool(noImp) {}
};

/// The drawing's "Standard" polygon style, made with its dictionary when
/// missing; null when the dictionary can't be had.
KyDbObjectId qorGetStandardPolygonStyleId(KyDbDatabase* database);
/// Reverses every ring unless the rings' area sum already has the sign asked
/// for (an area of exactly 0 reverses them).
void qorOrientProfile(QorGeProfile* profile, bool positive);
/// One ring of four straight segments, each after the first perpendicular to
/// the one before.
bool qorIsRectangleProfile(const QorGeProfile* profile);
/// Erases the entities (all on one layer) even when that layer is locked,
/// leaving its lock as it was; empties the list.
void qorEraseEntitiesOnLayer(KyDbObjectIdArray& ids);
