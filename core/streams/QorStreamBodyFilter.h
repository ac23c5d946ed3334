// QorStreamBodyFilter.h - the stream that keeps only what lies inside a
// solid: everything drawn into it is clipped against the filter body and
// the inside pieces are kept as stored graphics records.
#pragma once
#include <memory>
#include <vector>

#include "KyGeMatrix3d.h"
#include "QorStreamKymo.h"

class QorGeProfile;
class QorGeRing;
class QorGraphicsStorage;
class QorStorageHatch;
class QorSectionShrinkwrapper;

/// Draws nothing. Lines, arcs, polygons and areas are cut at the filter
/// body's boundary and their inside pieces stored; bodies are intersected
/// with it and stored whole or as shells. Mapped hatch lines go, unclipped,
/// into one hatch record per hatch being drawn. Without a filter body
/// nothing is kept.
class QorStreamBodyFilter : public QorStreamKymo {
public:
  KYRX_DECLARE_MEMBERS(QorStreamBodyFilter)
  QorStreamBodyFilter();
  /// Skips frozen and switched-off layers, resolves by block and leaves
  /// by-layer colours as they are.
  explicit QorStreamBodyFilter(KyDbDatabase* database);
  ~QorStreamBodyFilter() override;

  /// The stream takes the body over.
  void setFilterBody(std::unique_ptr<Formix::Body> body);
  const Formix::Body* filterBody() const { return mFilterBody.get(); }
  /// Bodies kept as body records instead of shells.
  void setStoreBodies(bool on) { mStoreBodies = on; }
  /// Texts, dimensions, leaders, clip volumes and multi-view blocks anchored
  /// to a clip volume are passed over.
  void setSkipAnnotation(bool on) { mSkipAnnotation = on; }
  /// What `wantsMappedOutput` answers.
  void setMappedOutput(bool on) { mMappedOutput = on; }
  /// With on, the cut faces of clipped bodies are gathered in the matrix's
  /// coordinates (made once, the matrix replaced on each call); off changes nothing.
  void setShrinkwrap(bool on, const KyGeMatrix3d& toSection);
  /// Appends the gathered outline's rings to the target; nothing when none was gathered.
  void giveShrinkwrapOutline(QorGeProfile& target) const;

  void addStorage(std::unique_ptr<QorGraphicsStorage> item);
  /// The records made so far, in order of making.
  const std::vector<std::unique_ptr<QorGraphicsStorage>>& storages() const { return mStorages; }
  /// Hands every record over to the array, in order; the stream keeps none.
  void copyStorages(std::vector<std::unique_ptr<QorGraphicsStorage>>& out);

  void body(const Formix::Body& body, const QorStreamColorToPropsMap* colors) override;
  void drawEntity(const KyDbEntity* entity, bool pushProperties) override;
  void text(const KyGePoint3d&, const KyGeVector3d&, const KyGeVector3d&, const char*, std::int32_t,
            bool, const KyGiTextStyle&) override
  {
  }
  void textWithHeight(const KyGePoint3d&, const KyGeVector3d&, const KyGeVector3d&, double, double,
                      double, const char*) override
  {
  }
  void text3d(const KyGePoint3d&, const KyGeVector3d&, const KyGeVector3d&, const char*,
              std::int32_t, bool, const KyGiTextStyle&) override
  {
  }
  void drawBody(const Formix::Body& body, const QorStreamColorToPropsMap* colors) override;
  void circArcPrimitive(const KyGeCircArc3d& arc) override;
  void polygonPrimitive(const KyGePoint3d* points, const std::uint8_t* visibility,
                        std::uint32_t count) override;
  void polylinePrimitive(const KyGePoint3d* points, std::uint32_t count, bool closed, int kind,
                         const KyGeVector3d* normal) override;
  void linePrimitive(const KyGePoint3d& from, const KyGePoint3d& to) override;
  void textPrimitive(const KyGePoint3d&, const KyGeVector3d&, const KyGeVector3d&, const char*,
                     std::int32_t, bool, const KyGiTextStyle&) override
  {
  }
  bool wantsMappedOutput() const override { return mMappedOutput; }
  void pushObject(const KyDbObject* object) override;
  void popObject() override;
  bool drawsAuxiliaryGraphics() const override { return false; }
  bool collectsSolids() const override { return true; }

private:
  /// A plane through the points: x along the first edge, z across it and the
  /// first edge not parallel to it. False when a degenerate edge comes first
  /// or every edge is parallel.
  bool polygonPlane(const KyGePoint3d* points, std::uint32_t count, double degenerate,
                    KyGeMatrix3d& planeToWorld) const;
  /// The filter body's section in the plane, in its coordinates; null when
  /// the plane misses the body.
  std::unique_ptr<QorGeProfile> sliceInPlane(const KyGeMatrix3d& planeToWorld) const;
  /// The section in the last plane sliced, in the frame it was sliced in.
  struct PlaneSlice;
  /// The filter body's section less what lies outside the ring; null when
  /// nothing is left.
  std::unique_ptr<QorGeProfile> clipRing(const KyGeMatrix3d& planeToWorld,
                                         std::unique_ptr<QorGeRing> ring) const;
  /// A record of the kind with the stream's properties, appended.
  template <class Record> Record& newStorage();
  /// Mapped hatch lines: into the hatch record of the hatch being drawn.
  void storeHatchLine(const KyGePoint3d& from, const KyGePoint3d& to);
  /// Annotation passed over when the skip flag is set.
  bool isSkippedAnnotation(const KyDbEntity* entity) const;

  std::unique_ptr<Formix::Body> mFilterBody;
  bool mStoreBodies = false;
  bool mForeignObject = false;
  /// The object depth at which a foreign object switched by-layer colours on.
  std::size_t mForeignDepth = 0;
  bool mSkipAnnotation = false;
  bool mShrinkwrap = false;
  bool mMappedOutput = false;
  std::vector<std::unique_ptr<QorGraphicsStorage>> mStorages;
  std::unique_ptr<QorSectionShrinkwrapper> mShrinkwrapper;
  QorStorageHatch* mCurrentHatch = nullptr;
  /// Primitives in one plane (arcs of a drawing, mostly) share its section:
  /// slicing the body costs far more than carrying a section into another
  /// frame of the plane.
  mutable std::unique_ptr<PlaneSlice> mLastSlice;
};
