// QorDbEntRef.h - an entity reference: a block reference whose referenced
// object is an entity of the drawing, shown again (not copied) at the
// reference's place, or where it stands.
#pragma once
#include <cstdint>
#include <memory>

#include "KyGeMatrix3d.h"
#include "KyGeVector3d.h"
#include "QorDbBlockRef.h"

class QorGeProfile;

/// The data of an entity reference: the base's referenced id and scale (filed,
/// unused in drawing), whether the target is moved to the reference, and the
/// target's base point in its own coordinates.
class QorImpEntRef : public QorImpBlockRef {
public:
  KYRX_DECLARE_MEMBERS(QorImpEntRef)
  static constexpr std::int16_t kFirstVersion = 1;
  static constexpr std::int16_t kCurrentVersion = 40;

  std::int16_t firstVersion() const override { return kFirstVersion; }
  std::int16_t currentVersion() const override { return kCurrentVersion; }
  /// eInvalidInput (after the base part) unless the other is an entity reference's data.
  Kymo::ErrorStatus copyFrom(const KyRxObject* other) override;
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  /// Groups 15 (offset) and 73 (positioned) in any order.
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  /// A target in another drawing (35) or in the reference's own block (131)
  /// is reported and, when fixing, dropped.
  Kymo::ErrorStatus audit(KyDbAuditInfo* info) override;
  /// The target is cloned with the reference; then the geo references.
  void getReferences(QorObjReferenceMap& map) const override;
  /// Drops a target that is no longer a usable entity beside the reference.
  int purgeReferences(int& count, void* arg) override;
  void describe(QorDesc& list) const override;
  /// The target's section by the plane carried into the target's place.
  std::unique_ptr<QorGeProfile> createSectionProfile(const KyGePlane& plane) const override;
  /// eInvalidInput for the reference's own id; a null id is accepted.
  Kymo::ErrorStatus setDefinitionId(KyDbObjectId id) override;

  bool isPositioned() const { return mPositioned; }
  Kymo::ErrorStatus setPositioned(bool positioned);
  const KyGeVector3d& offset() const { return mOffset; }
  Kymo::ErrorStatus setOffset(const KyGeVector3d& offset);
  /// Set while the transform is computed, so that a chain leading back stops.
  bool isBusy() const { return mBusy; }
  void setBusy(bool busy) const { mBusy = busy; }

private:
  bool mPositioned = true;
  KyGeVector3d mOffset;
  mutable bool mBusy = false;
};

/// Shows its target entity again; the target is read and set as the block
/// reference's definition.
class QorDbEntRef : public QorDbBlockRef {
public:
  KYRX_DECLARE_MEMBERS(QorDbEntRef)
  static constexpr std::int16_t kFirstVersion = 1;
  static constexpr std::int16_t kCurrentVersion = 40;

  QorDbEntRef();
  explicit QorDbEntRef(KyDbObjectId target);
  const KyRxClass* impBaseClass() const override { return QorImpEntRef::desc(); }
  std::int16_t firstVersion() const override { return kFirstVersion; }
  std::int16_t currentVersion() const override { return kCurrentVersion; }

  QorImpEntRef* imp() { return static_cast<QorImpEntRef*>(QorDbBlockRef::imp()); }
  const QorImpEntRef* imp() const { return static_cast<const QorImpEntRef*>(QorDbBlockRef::imp()); }

  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  Kymo::ErrorStatus getClassID(GUID& classId) const override;
  /// Drawn anew, unless erased, undoing or while the document holds its updates.
  Kymo::ErrorStatus relatedObjectModified(const KyDbObject* sender) override;

  KyDbObjectId targetId() const;
  bool isPositioned() const { return imp()->isPositioned(); }
  Kymo::ErrorStatus setPositioned(bool positioned) { return imp()->setPositioned(positioned); }
  KyGeVector3d offset() const { return imp()->offset(); }
  Kymo::ErrorStatus setOffset(const KyGeVector3d& offset) { return imp()->setOffset(offset); }
  /// The offset placed by the target's coordinate system; eInvalidInput when
  /// the target doesn't open.
  Kymo::ErrorStatus basePoint(KyGePoint3d& point) const;
  Kymo::ErrorStatus setBasePoint(const KyGePoint3d& point);
  /// Carries the target's base point and axes to world coordinates: the
  /// target's coordinate system, moved by the offset. A chain that comes back
  /// here says so on the command line and leaves the matrix as passed.
  Kymo::ErrorStatus getTransform(KyGeMatrix3d& transform) const;
  Kymo::ErrorStatus getInverseTransform(KyGeMatrix3d& transform) const;
  /// Where the target is drawn: the reference's frame after the inverse
  /// transform; identity when not positioned.
  KyGeMatrix3d placement() const;
};

/// Marks a reference while its target is asked for snaps or a section:
/// references to each other then stop at the second visit instead of asking
/// each other until the host refuses to open them any more. On the host's
/// user-interface thread only.
class QorEntRefVisit {
public:
  explicit QorEntRefVisit(const QorDbEntRef* reference);
  ~QorEntRefVisit();
  QorEntRefVisit(const QorEntRefVisit&) = delete;
  QorEntRefVisit& operator=(const QorEntRefVisit&) = delete;
  /// The reference was being visited already further up.
  bool isRepeated() const { return mRepeated; }

private:
  bool mRepeated;
};
