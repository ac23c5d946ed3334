// QorDbClipVol.h - the clip volume: a region of the model, a vertex line
// swept back along two side lines and extruded between a lower extension and
// a height, that cuts the objects it names (QorClipVolCut.cpp) and, listed by
// a display set, cuts what the set draws. Its two nodes are the ends of the
// vertex line.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "KyDbObjectId.h"
#include "KyGePoint2d.h"
#include "QorDbLayoutTool.h"

struct KyDbDxfItem;
class KyGePlane;
class QorGeProfile;
class QorGraphicsStorage;

/// Called before each object a cut draws: percent done, a flag the callee
/// sets to cancel, and the caller's data.
using QorClipVolProgress = void (*)(std::int32_t percent, std::uint8_t* cancel, void* userData);

/// The cut's inputs beyond the records it appends to.
struct QorClipVolCutRequest {
  /// Solids stay bodies (records that are not filed) instead of shells.
  bool keepBodies = false;
  QorClipVolProgress progress = nullptr;
  void* userData = nullptr;
  /// Receives the section outline of the first zone; null asks for none.
  QorGeProfile* outline = nullptr;
};

/// Shape fields in the volume's own coordinates. Setters refuse values that
/// would break the shape (eInvalidInput, nothing changed); values read from a
/// native file are taken as they stand, so every user copes with fewer than
/// two vertices.
class QorImpClipVol : public QorImpLayoutTool {
public:
  KYRX_DECLARE_MEMBERS(QorImpClipVol)
  static constexpr std::int16_t kCurrentVersion = 40;
  static constexpr std::uint16_t kUseModelExtents = 1;

  std::int16_t currentVersion() const override { return kCurrentVersion; }
  Kymo::ErrorStatus copyFrom(const KyRxObject* other) override;
  /// An undo or redo that changes the shape regenerates what a display set
  /// listing the volume cuts, as the change did when it closed.
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  /// A value the setters refuse keeps that field as it was; the other
  /// groups are taken. Answers the filer's status.
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  /// Drops object ids that name no entity (an erased one stays); a display
  /// set that is gone becomes the drawing's model set. Answers the display
  /// set's check.
  Kymo::ErrorStatus audit(KyDbAuditInfo* info) override;
  void getReferences(QorObjReferenceMap& map) const override;
  void describe(QorDesc& list) const override;
  /// The registry's "ClipVolume" defaults, then the square of the default
  /// size, for every kind of clip volume: a kind with sizes of its own sets
  /// them after.
  void applyObjectDefaults(KyDbDatabase* database) override;
  Kymo::ErrorStatus scaleBy(const QorScaleInfo& scale) override;
  Kymo::ErrorStatus transformBy(const KyGeMatrix3d& matrix) override;
  /// The vertex line as a lightweight polyline, repeated vertices left out.
  std::unique_ptr<KyDbCurve> createCurve() const override;

  /// Nodes 1 and 2, the ends of the vertex line; 3 for any other id and
  /// when fewer than two vertices leave the line without a direction.
  Kymo::ErrorStatus getNodeIds(std::vector<std::uint32_t>& ids) const override;
  Kymo::ErrorStatus getNodePosition(std::uint32_t id, KyGePoint3d& point) const override;
  Kymo::ErrorStatus getNodeEcs(std::uint32_t id, KyGeMatrix3d& ecs) const override;

  void getVertices(std::vector<KyGePoint2d>& vertices) const;
  void getWorldVertices(std::vector<KyGePoint3d>& vertices) const;
  const std::vector<KyGePoint2d>& vertices() const { return mVertices; }
  /// 3 with fewer than two points.
  Kymo::ErrorStatus setVertices(const std::vector<KyGePoint2d>& vertices);
  /// The points become the vertices with the coordinate system placed at
  /// the first, along the second; 3 unless at least two distinct points lie on the plane.
  Kymo::ErrorStatus setVerticesInPlane(const std::vector<KyGePoint3d>& points,
                                       const KyGePlane& plane);
  Kymo::ErrorStatus reverseVertices();
  double angle1() const { return mAngle1; }
  double angle2() const { return mAngle2; }
  /// Folds a turn beyond a quarter back into (−π/2, π/2) or (3π/2, 2π); 3 for
  /// what still lies outside.
  Kymo::ErrorStatus setAngle1(double radians);
  Kymo::ErrorStatus setAngle2(double radians);
  double length1() const { return mLength1; }
  double length2() const { return mLength2; }
  /// 3 unless above the drawing's length tolerance.
  Kymo::ErrorStatus setLength1(double length);
  Kymo::ErrorStatus setLength2(double length);
  double height() const { return mHeight; }
  /// 3 unless above zero.
  Kymo::ErrorStatus setHeight(double height);
  double lowerExtension() const { return mLowerExtension; }
  /// 3 when negative.
  Kymo::ErrorStatus setLowerExtension(double extension);
  bool useModelExtents() const { return (mFlags & kUseModelExtents) != 0; }
  Kymo::ErrorStatus setUseModelExtents(bool on);
  void getPlane(KyGePlane& plane) const;
  void getObjectIds(KyDbObjectIdArray& ids) const;
  const KyDbObjectIdArray& objectIds() const { return mObjectIds; }
  Kymo::ErrorStatus setObjectIds(const KyDbObjectIdArray& ids);
  KyDbObjectId dispRepSetId() const { return mDispRepSet; }
  Kymo::ErrorStatus setDispRepSetId(KyDbObjectId id);
  int subdivisionCount() const { return static_cast<int>(mSubdivisions.size()); }
  /// No range check: callers stay below `subdivisionCount`.
  double subdivisionAt(int index) const { return mSubdivisions[index]; }
  const std::vector<double>& subdivisions() const { return mSubdivisions; }
  /// After the distances it equals, before the first greater one.
  Kymo::ErrorStatus addSubdivision(double distance);
  /// 3 outside the list.
  Kymo::ErrorStatus removeSubdivisionAt(int index);

  /// The ends of the side lines, in the volume's coordinates; the volume
  /// needs two vertices for them.
  KyGePoint2d sideEnd1() const;
  KyGePoint2d sideEnd2() const;
  /// The whole volume in world coordinates. 3 with fewer than two vertices
  /// or when the modeller fails (the body is then left null), so a live
  /// section never cuts with a stale body. Model extents of a volume in no
  /// drawing yet are measured in the working drawing's unit.
  Kymo::ErrorStatus getBody(Formix::Body& body) const override;
  /// Cuts the objects zone by zone (QorClipVolCut.cpp).
  Kymo::ErrorStatus generateResult(std::vector<std::unique_ptr<QorGraphicsStorage>>& records,
                                   const QorClipVolCutRequest& request,
                                   KyGeMatrix3d& sectionTransform) const;

  /// Set by each change of the shape; a closing volume that a display set
  /// lists regenerates the model once then and clears it. Never filed.
  bool shapeChanged() const { return mShapeChanged; }
  void clearShapeChanged() { mShapeChanged = false; }

private:
  /// Writes the value unless equal; eOk without touching the object then.
  Kymo::ErrorStatus setShapeValue(double& field, double value);
  Kymo::ErrorStatus setAngle(double& field, double radians);
  /// Whether a live section would cut the same with the other volume:
  /// placing and region alike (subdivisions, objects and display set aside).
  bool cutsLike(const QorImpClipVol& other) const;
  /// The fields of the native record, taken only when all of them are read.
  Kymo::ErrorStatus qdfInClipVolFields(KyDbQdfFiler* filer);
  /// The ids removed; each unusable one is reported.
  int auditObjectIds(KyDbAuditInfo& info, const KyDbEntity& owner);
  /// The set's check; `fixed` counts a replaced set.
  Kymo::ErrorStatus auditDispRepSet(KyDbAuditInfo& info, const KyDbEntity& owner, int& fixed);
  /// Takes one group of the record through the setters; false for a group
  /// of no clip volume.
  bool dxfInClipVolGroup(const KyDbDxfItem& item);

  KyDbObjectId mDispRepSet;
  std::vector<KyGePoint2d> mVertices;
  KyDbObjectIdArray mObjectIds;
  double mAngle1 = 0.0;
  double mAngle2 = 0.0;
  double mLength1 = 0.0;
  double mLength2 = 0.0;
  double mHeight = 0.0;
  double mLowerExtension = 0.0;
  std::vector<double> mSubdivisions;
  std::uint16_t mFlags = 0;
  bool mShapeChanged = false;
};

/// A solid region that cuts the objects it names and those of the display
/// sets listing it. It sends the objects that refer to it message 1 when it
/// changes and 2 when it goes away.
class QorDbClipVol : public QorDbLayoutTool {
public:
  KYRX_DECLARE_MEMBERS(QorDbClipVol)
  static constexpr std::int16_t kCurrentVersion = 40;
  static constexpr int kChanged = 1;
  static constexpr int kGoingAway = 2;

  QorDbClipVol();
  const KyRxClass* impBaseClass() const override { return QorImpClipVol::desc(); }
  const QorImpClipVol* clipImp() const { return static_cast<const QorImpClipVol*>(imp()); }
  QorImpClipVol* clipImp() { return static_cast<QorImpClipVol*>(imp()); }

  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  Kymo::ErrorStatus getClassID(GUID& classId) const override;
  std::string& defaultLayerKey(std::string& key) const override;
  /// A shape changed while open regenerates the model's family entities
  /// once, when a display set lists the volume.
  Kymo::ErrorStatus subClose() override;

  /// The body that cuts for the representation (the id is not used).
  virtual Kymo::ErrorStatus getBody(KyDbObjectId dispRepId, Formix::Body& body) const;
  Kymo::ErrorStatus generateResult(std::vector<std::unique_ptr<QorGraphicsStorage>>& records,
                                   const QorClipVolCutRequest& request,
                                   KyGeMatrix3d& sectionTransform) const
  {
    return clipImp()->generateResult(records, request, sectionTransform);
  }

  void getVertices(std::vector<KyGePoint2d>& vertices) const { clipImp()->getVertices(vertices); }
  void getWorldVertices(std::vector<KyGePoint3d>& vertices) const
  {
    clipImp()->getWorldVertices(vertices);
  }
  Kymo::ErrorStatus setVertices(const std::vector<KyGePoint2d>& vertices)
  {
    return clipImp()->setVertices(vertices);
  }
  Kymo::ErrorStatus setVerticesInPlane(const std::vector<KyGePoint3d>& points,
                                       const KyGePlane& plane)
  {
    return clipImp()->setVerticesInPlane(points, plane);
  }
  Kymo::ErrorStatus reverseVertices() { return clipImp()->reverseVertices(); }
  double angle1() const { return clipImp()->angle1(); }
  double angle2() const { return clipImp()->angle2(); }
  Kymo::ErrorStatus setAngle1(double radians) { return clipImp()->setAngle1(radians); }
  Kymo::ErrorStatus setAngle2(double radians) { return clipImp()->setAngle2(radians); }
  double length1() const { return clipImp()->length1(); }
  double length2() const { return clipImp()->length2(); }
  Kymo::ErrorStatus setLength1(double length) { return clipImp()->setLength1(length); }
  Kymo::ErrorStatus setLength2(double length) { return clipImp()->setLength2(length); }
  double height() const { return clipImp()->height(); }
  Kymo::ErrorStatus setHeight(double height) { return clipImp()->setHeight(height); }
  double lowerExtension() const { return clipImp()->lowerExtension(); }
  Kymo::ErrorStatus setLowerExtension(double extension)
  {
    return clipImp()->setLowerExtension(extension);
  }
  bool useModelExtents() const { return clipImp()->useModelExtents(); }
  Kymo::ErrorStatus setUseModelExtents(bool on) { return clipImp()->setUseModelExtents(on); }
  void getObjectIds(KyDbObjectIdArray& ids) const { clipImp()->getObjectIds(ids); }
  Kymo::ErrorStatus setObjectIds(const KyDbObjectIdArray& ids)
  {
    return clipImp()->setObjectIds(ids);
  }
  KyDbObjectId dispRepSetId() const { return clipImp()->dispRepSetId(); }
  Kymo::ErrorStatus setDispRepSetId(KyDbObjectId id) { return clipImp()->setDispRepSetId(id); }
  int subdivisionCount() const { return clipImp()->subdivisionCount(); }
  double subdivisionAt(int index) const { return clipImp()->subdivisionAt(index); }
  Kymo::ErrorStatus addSubdivision(double distance) { return clipImp()->addSubdivision(distance); }
  Kymo::ErrorStatus removeSubdivisionAt(int index) { return clipImp()->removeSubdivisionAt(index); }

  /// 46 (closed again) for an object of another class.
  static Kymo::ErrorStatus open(QorDbClipVol*& clipVol, KyDbObjectId id, KyDbOpenMode mode,
                                bool openErased = false);
  /// Through the top transaction: 16 null id, 3 without transactions, 46 another class.
  static Kymo::ErrorStatus openInTransaction(QorDbClipVol*& clipVol, KyDbObjectId id,
                                             KyDbOpenMode mode, bool openErased = false);

  /// Regenerates the model's family entities once when a display set lists
  /// the volume.
  void regenerateLiveSections() const;

protected:
  /// For derived classes, which supply their own implementation object.
  explicit QorDbClipVol(bool noImp) : QorDbLayoutTool(noImp) {}
};
