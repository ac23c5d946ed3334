// QorDbSlice.h - the slice: a flat rectangular plate in its own XY plane
// that cuts the objects attached to it (a floor plate through a massing
// model) and offers its four corners as layout nodes.
#pragma once
#include <memory>

#include "QorDbLayoutTool.h"
#include "QorGeProfile.h"

class QorImpSlice : public QorImpLayoutTool {
public:
  KYRX_DECLARE_MEMBERS(QorImpSlice)

  static constexpr std::int16_t kCurrentVersion = 40;

  QorImpSlice();
  ~QorImpSlice() override;

  std::int16_t currentVersion() const override { return kCurrentVersion; }
  const KyDbObjectIdArray& attachedIds() const { return mAttached; }
  /// 3 for the slice's own id, 127 when already attached.
  Kymo::ErrorStatus addObject(KyDbObjectId id);
  /// Attaches each id in turn but the slice's own and those attached already
  /// (or earlier in the list), as `addObject` would one by one, in time
  /// linear in both lists.
  Kymo::ErrorStatus addObjects(const KyDbObjectIdArray& ids);
  /// 3 when not attached.
  Kymo::ErrorStatus removeObject(KyDbObjectId id);
  double width() const { return mWidth; }
  double depth() const { return mDepth; }
  /// Any value is stored (no range check); always eOk.
  Kymo::ErrorStatus setWidth(double width);
  Kymo::ErrorStatus setDepth(double depth);

  /// Appends the rings of the cut through the attached objects, in the
  /// slice's plane coordinates. The cut is kept until an attached object or
  /// the slice changes, so an unchanged redraw sections nothing.
  void computeProfile(QorGeProfile& profile) const;
  /// Whether the next `computeProfile` answers from the kept cut.
  bool hasCachedProfile() const { return mCachedProfile != nullptr; }
  /// Drops the kept cut.
  void invalidateProfile() const { mCachedProfile.reset(); }

  /// The attached ids and the placement; width and depth stay.
  Kymo::ErrorStatus copyFrom(const KyRxObject* other) override;
  void applyObjectDefaults(KyDbDatabase*) override {}
  /// Attached objects as display references, so that their changes reach the slice.
  void getReferences(QorObjReferenceMap& map) const override;
  int purgeReferences(int& count, void* arg) override;
  Kymo::ErrorStatus audit(KyDbAuditInfo* info) override;
  void describe(QorDesc& list) const override;
  Kymo::ErrorStatus scaleBy(const QorScaleInfo& scale) override;
  Kymo::ErrorStatus getLocalExtents(KyGeBoundBlock3d& extents) const override;
  /// 3 unless both sizes exceed the minimum distance; keep bit 1 keeps the
  /// width, bit 2 the depth.
  Kymo::ErrorStatus setLocalExtents(const KyGeBoundBlock3d& extents, int flags) override;
  void ecsChanged(const KyGeMatrix3d& previous) override;
  Kymo::ErrorStatus getNodeIds(std::vector<std::uint32_t>& ids) const override;
  /// 3 for a node other than 1 to 4.
  Kymo::ErrorStatus getNodePosition(std::uint32_t id, KyGePoint3d& point) const override;
  Kymo::ErrorStatus getNodeEcs(std::uint32_t id, KyGeMatrix3d& ecs) const override;
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;

private:
  /// The cut made afresh.
  std::unique_ptr<QorGeProfile> sectionAttached() const;
  template <class Drop> int removeAttachedWhere(Drop drop);

  KyDbObjectIdArray mAttached;
  double mWidth = 10.0;
  double mDepth = 10.0;
  /// Set while the cut is made.
  mutable bool mComputing = false;
  mutable std::unique_ptr<QorGeProfile> mCachedProfile;
};

class QorDbSlice : public QorDbLayoutTool {
public:
  KYRX_DECLARE_MEMBERS(QorDbSlice)

  static constexpr std::int16_t kCurrentVersion = 40;

  QorDbSlice();

  std::int16_t currentVersion() const override { return kCurrentVersion; }
  const KyRxClass* impBaseClass() const override { return QorImpSlice::desc(); }
  std::string& defaultLayerKey(std::string& key) const override;
  /// An attached object changed or went: the cut is made anew.
  Kymo::ErrorStatus relatedObjectModified(const KyDbObject* sender) override;
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  Kymo::ErrorStatus getClassID(GUID& classId) const override;
  /// The total area of the cut.
  Kymo::ErrorStatus getArea(double& area) const override;

  void computeProfile(QorGeProfile& profile) const { sliceImp()->computeProfile(profile); }
  /// The cut as a new profile (maybe without rings).
  std::unique_ptr<QorGeProfile> getSectionProfile() const;
  void attachedObjectIds(KyDbObjectIdArray& ids) const;
  Kymo::ErrorStatus addObject(KyDbObjectId id);
  Kymo::ErrorStatus addObjects(const KyDbObjectIdArray& ids);
  Kymo::ErrorStatus removeObject(KyDbObjectId id);
  double width() const { return sliceImp()->width(); }
  double depth() const { return sliceImp()->depth(); }
  Kymo::ErrorStatus setWidth(double width);
  Kymo::ErrorStatus setDepth(double depth);

  const QorImpSlice* sliceImp() const { return static_cast<const QorImpSlice*>(imp()); }

  static Kymo::ErrorStatus open(QorDbSlice*& slice, KyDbObjectId id, KyDbOpenMode mode,
                                bool openErased = false);

private:
  QorImpSlice* writableImp() { return static_cast<QorImpSlice*>(imp()); }
};
