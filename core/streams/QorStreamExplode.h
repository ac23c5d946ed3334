// QorStreamExplode.h - the streams that turn what an object draws into new
// host entities, for the object's explode.
#pragma once
#include <map>
#include <memory>
#include <vector>

#include "KyDbObjectId.h"
#include "QorStreamKymo.h"

class KyDbAttribute;

/// What both explode streams share: every primitive becomes a host entity
/// (line, point, 3d face, polyline, 3d polyline, circle, arc, ellipse,
/// construction line, ray, block reference) with the properties in force;
/// host entities already in a drawing are recorded with the transform in
/// force and deep-cloned when the stream is finished.
class QorStreamExplodeBase : public QorStreamKymo {
public:
  using Entities = std::vector<std::unique_ptr<KyDbEntity>>;
  ~QorStreamExplodeBase() override;

  int maintainsBlockProps() const { return mMaintainBlockProps; }
  const Entities& newEntities() const { return mNew; }
  const KyDbObjectIdArray& recordedIds() const { return mRecordedIds; }

  void drawEntity(const KyDbEntity* entity, bool pushProperties) override;
  void drawBlock(const KyDbBlockTableRecord* block,
                 const std::vector<const KyDbEntity*>& extraEntities) override;
  void drawBlockForReference(const KyDbBlockTableRecord* block,
                             const KyDbBlockReference* reference) override;
  /// Its triangles and quadrilaterals come back as shells.
  void drawBody(const Formix::Body& body, const QorStreamColorToPropsMap* colors) override;
  void ellipArcPrimitive(const KyGeEllipArc3d& arc) override;
  void circArcPrimitive(const KyGeCircArc3d& arc) override;
  void polygonPrimitive(const KyGePoint3d* points, const std::uint8_t* visibility,
                        std::uint32_t count) override;
  /// Segments give lines (points where two coincide), areas of three or four
  /// points a face, other lists a polyline (3d when not planar).
  void polylinePrimitive(const KyGePoint3d* points, std::uint32_t count, bool closed, int kind,
                         const KyGeVector3d* normal) override;
  void linePrimitive(const KyGePoint3d& from, const KyGePoint3d& to) override;
  /// Faces of three or four corners give 3d faces, others their visible edges.
  void shellPrimitive(std::uint32_t vertexCount, const KyGePoint3d* points,
                      std::uint32_t faceListSize, const std::int32_t* faceList,
                      const KyGiEdgeData* edgeData, const KyGiFaceData* faceData,
                      const KyGiVertexData* vertexData) override;
  void xlinePrimitive(const KyGePoint3d& first, const KyGePoint3d& second) override;
  void rayPrimitive(const KyGePoint3d& base, const KyGePoint3d& through) override;
  bool wantsMappedOutput() const override { return false; }

protected:
  QorStreamExplodeBase(KyDbDatabase* database, Entities* output);
  /// Applies the preference's by-block and by-layer resolution.
  void resolveByPreference(int maintain);
  void storeMaintainBlockProps(int maintain) { mMaintainBlockProps = maintain; }
  void storeExplodeTransform(const KyGeMatrix3d& matrix) { mExplodeTransform = matrix; }
  /// Whether new entities are moved by the explode transform.
  virtual bool appliesExplodeTransform() const = 0;
  bool hasNothing() const { return mNew.empty() && mRecordedIds.empty(); }
  Entities* output() const { return mOutput; }
  /// Hands the new entities over in creation order.
  void handNewEntities(Entities& to);
  /// Appends the new entities to the open block; those it refuses are
  /// deleted and traced.
  void appendNewEntities(KyDbBlockTableRecord& block);
  /// Deep-clones each recorded entity into the block, moved by the
  /// transform recorded with it.
  void cloneRecorded(KyDbObjectId block);
  /// A reference at the origin to the block, with the properties of the
  /// object exploded (the first pushed), else the drawing's current ones.
  std::unique_ptr<KyDbBlockReference> referenceTo(KyDbObjectId block) const;
  /// The new entities into a new anonymous block (the recorded ones
  /// cloned there), its reference to the list.
  void finishIntoNewBlock();
  /// Forgets everything gathered and resets the stream's stacks.
  void clearGathered();

  Entities* mOutput;
  Entities mNew;
  KyDbObjectIdArray mRecordedIds;
  std::vector<KyGeMatrix3d> mRecordedTransforms;

private:
  /// Moves it by the explode transform (when applied), gives it the
  /// properties in force and keeps it; null is ignored.
  void add(std::unique_ptr<KyDbEntity> entity);
  void explodeWhole(const KyDbEntity& entity);
  void newReference(const KyDbBlockTableRecord* block,
                    std::vector<std::unique_ptr<KyDbAttribute>> attributes);
  void appendWaitingAttributes(KyDbBlockReference& reference);
  using QorStreamKymo::polyline;
  void polyline(const KyGePoint3d* points, std::uint32_t count, bool closed,
                const KyGeVector3d* normal);

  std::map<const KyDbBlockReference*, std::vector<std::unique_ptr<KyDbAttribute>>> mWaiting;
  int mMaintainBlockProps = 0;
  KyGeMatrix3d mExplodeTransform;
};

/// The explode stream of the object model: finishes into a new anonymous
/// block, the caller's list (collect only) or the current space.
class QorStreamExplode : public QorStreamExplodeBase {
public:
  KYRX_DECLARE_MEMBERS(QorStreamExplode)
  QorStreamExplode() : QorStreamExplode(nullptr, nullptr) {}
  /// Entities on frozen or switched-off layers are exploded too; the
  /// "MaintainExplodedObjectBlockProps" preference resolves by-block values.
  QorStreamExplode(KyDbDatabase* database, Entities* output);

  void setExplodeTransform(const KyGeMatrix3d& matrix);
  void setMaintainBlockProps(int maintain) { storeMaintainBlockProps(maintain); }
  /// Finishing then hands the new entities to the list instead of a block.
  void setCollectOnly(int collectOnly) { mCollectOnly = collectOnly; }
  /// Into a new anonymous block whose one reference goes to the list.
  void finishIntoBlock();
  void finishIntoCurrentSpace();
  void clear() { clearGathered(); }

protected:
  bool appliesExplodeTransform() const override { return mTransformSet; }

private:
  int mCollectOnly = 0;
  bool mTransformSet = false;
};

/// The explode stream offered to the element libraries: always moves new
/// entities by its explode transform and can finish into an existing block.
class QorStreamObjExplode : public QorStreamExplodeBase {
public:
  KYRX_DECLARE_MEMBERS(QorStreamObjExplode)
  QorStreamObjExplode() : QorStreamObjExplode(nullptr, nullptr) {}
  QorStreamObjExplode(KyDbDatabase* database, Entities* output);

  void setExplodeTransform(const KyGeMatrix3d& matrix) { storeExplodeTransform(matrix); }
  /// Also switches by-block and by-layer resolution with it.
  void setMaintainBlockProps(int maintain);
  void finishIntoBlock();
  /// Appends to a block of the stream's drawing; prints why when it can't
  /// be opened.
  void finishIntoExistingBlock(KyDbObjectId block);

protected:
  bool appliesExplodeTransform() const override { return true; }
};
