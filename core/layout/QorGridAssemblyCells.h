// QorGridAssemblyCells.h - the persistent result of a grid assembly's layout:
// its cells (fields receiving an infill) and edges (members along cell
// sides), each named by an index path through the tree of nested grids and
// able to find the component its assignment or override gives it.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

#include "KyDbObjectId.h"
#include "QorCurve2dValue.h"
#include "QorGaCleanup.h"
#include "QorGeNgOverrides.h"
#include "QorLayoutPlaces.h"

class QorGaComponentSet;
class QorGeGridAssemblyDef;
class QorGeNestedGridEdgeDef;
class QorGeNestedGridInfillDef;
class QorGeNgCellAssignment;
class QorGeProfile;

/// Reaches above and below a horizontal edge, for `coversHeight`.
struct QorGaEdgeReach {
  double below = 0.0;
  double above = 0.0;
};

/// The flag word of a cell or edge: one getter and setter per bit.
#define QOR_GA_FLAG(GETTER, SETTER, BIT)                                                           \
  bool GETTER() const                                                                              \
  {                                                                                                \
    return (mFlags >> (BIT)) & 1u;                                                                 \
  }                                                                                                \
  Kymo::ErrorStatus SETTER(bool on)                                                                \
  {                                                                                                \
    return setFlag(BIT, on);                                                                       \
  }

class QorGridAssemblyCell : public QorLayoutCell {
public:
  KYRX_DECLARE_MEMBERS(QorGridAssemblyCell)

  QorGridAssemblyCell();
  ~QorGridAssemblyCell() override;

  std::int16_t firstVersion() const override { return kQorGridFirstVersion; }
  std::int16_t currentVersion() const override { return kQorGridVersion; }
  /// 3 unless the other is a cell; the assignment link is not copied.
  Kymo::ErrorStatus copyFrom(const KyRxObject* other) override;
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  /// Groups in their one order; the first missing or different one answers 50.
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  /// An erased infill object is reported (13507) and, with fixing, cleared.
  Kymo::ErrorStatus audit(KyDbAuditInfo* info) override;
  void getReferences(QorObjReferenceMap& map) const override;
  /// With fixing, an infill object that fails the check is cleared and counted.
  int purgeReferences(int& count, void* fix) override;

  const QorGeNgPath& indexPath() const { return mPath; }
  Kymo::ErrorStatus setIndexPath(const QorGeNgPath& path);
  std::int16_t assignmentId() const { return mAssignmentId; }
  Kymo::ErrorStatus setAssignmentId(std::int16_t id)
  {
    return qorSetGridValue(*this, mAssignmentId, id);
  }
  std::int16_t overrideInfillId() const { return mOverrideInfillId; }
  Kymo::ErrorStatus setOverrideInfillId(std::int16_t id)
  {
    return qorSetGridValue(*this, mOverrideInfillId, id);
  }
  KyDbObjectId infillObjectId() const { return mInfillObjectId; }
  /// Also tells the owner that its references changed.
  Kymo::ErrorStatus setInfillObjectId(KyDbObjectId id);

  double minX() const { return mExtents[0]; }
  double maxX() const { return mExtents[1]; }
  double minY() const { return mExtents[2]; }
  double maxY() const { return mExtents[3]; }
  Kymo::ErrorStatus setMinX(double value) { return qorSetGridValue(*this, mExtents[0], value); }
  Kymo::ErrorStatus setMaxX(double value) { return qorSetGridValue(*this, mExtents[1], value); }
  Kymo::ErrorStatus setMinY(double value) { return qorSetGridValue(*this, mExtents[2], value); }
  Kymo::ErrorStatus setMaxY(double value) { return qorSetGridValue(*this, mExtents[3], value); }
  bool isWithinY(double value) const { return minY() <= value && value <= maxY(); }

  /// Exactly one of the outline profile and the outline rectangle exists.
  QorGeProfile* outlineProfile() const { return mOutline.get(); }
  /// Takes the profile in place of the rectangle (bit 1); none brings back a zero rectangle.
  Kymo::ErrorStatus setOutlineProfile(std::unique_ptr<QorGeProfile> profile);
  bool hasOutlineProfile() const { return (mFlags >> kOutlineBit) & 1u; }
  bool hasOutlineRect() const { return mRect.has_value(); }
  double rectMinX() const { return rectAt(0); }
  double rectMaxX() const { return rectAt(1); }
  double rectMinY() const { return rectAt(2); }
  double rectMaxY() const { return rectAt(3); }
  /// Each 3 while the outline is a profile.
  Kymo::ErrorStatus setRectMinX(double value) { return setRectAt(0, value); }
  Kymo::ErrorStatus setRectMaxX(double value) { return setRectAt(1, value); }
  Kymo::ErrorStatus setRectMinY(double value) { return setRectAt(2, value); }
  Kymo::ErrorStatus setRectMaxY(double value) { return setRectAt(3, value); }

  std::uint16_t flags() const { return mFlags; }
  QOR_GA_FLAG(hasOwnInfill, setHasOwnInfill, 0)
  QOR_GA_FLAG(hasInfillOverride, setHasInfillOverride, 3)
  QOR_GA_FLAG(isCutAtStart, setIsCutAtStart, 4)
  QOR_GA_FLAG(isCutAtEnd, setIsCutAtEnd, 5)
  QOR_GA_FLAG(isEmpty, setIsEmpty, 6)
  QOR_GA_FLAG(isMerged, setIsMerged, 7)

  /// The override's infill (bit 3) or that of the cell's assignment in the
  /// definition (id 0 when the definition has none), from the set.
  QorGeNestedGridInfillDef* infillComponent(const QorGaComponentSet& set,
                                            const QorGeGridAssemblyDef& definition) const;

  /// The assignment the last layout used; run-time only.
  QorGeNgCellAssignment* assignment() const { return mAssignment; }
  void setAssignment(QorGeNgCellAssignment* assignment) { mAssignment = assignment; }

private:
  static constexpr int kOutlineBit = 1;
  Kymo::ErrorStatus setFlag(int bit, bool on);
  double rectAt(int index) const { return mRect ? (*mRect)[index] : 0.0; }
  Kymo::ErrorStatus setRectAt(int index, double value);
  Kymo::ErrorStatus checkInfillObject(bool allowErased) const;
  /// Tells the holding assembly that its index of the cells' elements is out of date.
  void infillChanged() const;

  QorGeNgPath mPath;
  std::uint16_t mFlags = 0;
  std::int16_t mAssignmentId = 0;
  std::int16_t mOverrideInfillId = 0;
  KyDbObjectId mInfillObjectId;
  double mExtents[4] = {0.0, 0.0, 0.0, 0.0};
  std::unique_ptr<QorGeProfile> mOutline;
  std::optional<std::array<double, 4>> mRect;
  QorGeNgCellAssignment* mAssignment = nullptr;
};

class QorGridAssemblyEdge : public QorImpObj {
public:
  KYRX_DECLARE_MEMBERS(QorGridAssemblyEdge)

  QorGridAssemblyEdge();
  ~QorGridAssemblyEdge() override;

  std::int16_t firstVersion() const override { return kQorGridFirstVersion; }
  std::int16_t currentVersion() const override { return kQorGridVersion; }
  Kymo::ErrorStatus copyFrom(const KyRxObject* other) override;
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  /// An erased profile definition is reported (13508) and, with fixing, cleared.
  Kymo::ErrorStatus audit(KyDbAuditInfo* info) override;
  void getReferences(QorObjReferenceMap& map) const override;
  int purgeReferences(int& count, void* fix) override;

  const QorGeNgPath& indexPath() const { return mPath; }
  Kymo::ErrorStatus setIndexPath(const QorGeNgPath& path);
  std::int16_t assignmentId() const { return mAssignmentId; }
  Kymo::ErrorStatus setAssignmentId(std::int16_t id)
  {
    return qorSetGridValue(*this, mAssignmentId, id);
  }
  std::int16_t overrideEdgeId() const { return mOverrideEdgeId; }
  Kymo::ErrorStatus setOverrideEdgeId(std::int16_t id)
  {
    return qorSetGridValue(*this, mOverrideEdgeId, id);
  }
  std::uint32_t edgeId() const { return mEdgeId; }
  Kymo::ErrorStatus setEdgeId(std::uint32_t id) { return qorSetGridValue(*this, mEdgeId, id); }
  KyDbObjectId profileDefId() const { return mProfileDefId; }
  /// 16 for the null id; bit 12 is the caller's.
  Kymo::ErrorStatus setProfileDefId(KyDbObjectId id);

  const KyGeCurve2d* curve() const { return mCurve.get(); }
  Kymo::ErrorStatus setCurve(std::unique_ptr<KyGeCurve2d> curve);
  QorGaCleanup* startCleanup() const { return mCleanups[0].get(); }
  QorGaCleanup* endCleanup() const { return mCleanups[1].get(); }
  /// 3 when handed the cleanup already held; none is allowed.
  Kymo::ErrorStatus setStartCleanup(std::unique_ptr<QorGaCleanup> cleanup);
  Kymo::ErrorStatus setEndCleanup(std::unique_ptr<QorGaCleanup> cleanup);

  std::uint16_t flags() const { return mFlags; }
  QOR_GA_FLAG(isInternal, setIsInternal, 0)
  QOR_GA_FLAG(hasEdgeOverride, setHasEdgeOverride, 7)
  QOR_GA_FLAG(isStartMitredAtFirstEnd, setIsStartMitredAtFirstEnd, 8)
  QOR_GA_FLAG(isStartMitredAtSecondEnd, setIsStartMitredAtSecondEnd, 9)
  QOR_GA_FLAG(isEndMitredAtFirstEnd, setIsEndMitredAtFirstEnd, 10)
  QOR_GA_FLAG(isEndMitredAtSecondEnd, setIsEndMitredAtSecondEnd, 11)
  QOR_GA_FLAG(hasProfileOverride, setHasProfileOverride, 12)
  QOR_GA_FLAG(hasMarkThirteen, setHasMarkThirteen, 13)

  /// The override's edge definition (bit 7) or that of the edge's internal
  /// (bit 0) or boundary assignment, from the matching kind of the set.
  QorGeNestedGridEdgeDef* edgeComponent(const QorGaComponentSet& set,
                                        const QorGeGridAssemblyDef& definition) const;
  /// Whether a line spans the height (a horizontal one within its reach).
  bool coversHeight(double value, const QorGaEdgeReach& reach) const;

private:
  Kymo::ErrorStatus setFlag(int bit, bool on);
  Kymo::ErrorStatus setCleanup(int end, std::unique_ptr<QorGaCleanup> cleanup);
  /// A cleanup of a kind the room takes made in the end's room, in `holder`.
  bool makeCleanupInRoom(int end, const KyRxClass* cls, std::unique_ptr<QorImpObj>& holder);
  /// Holds the cleanup at the end, moved into its room when it fits there.
  void keepCleanup(int end, std::unique_ptr<QorGaCleanup> cleanup);
  Kymo::ErrorStatus checkProfileDef() const;

  QorGeNgPath mPath;
  std::uint16_t mFlags = 0;
  std::int16_t mAssignmentId = 0;
  std::int16_t mOverrideEdgeId = 0;
  std::uint32_t mEdgeId = 0;
  KyDbObjectId mProfileDefId;
  QorCurve2dValue mCurve;
  // Room for the cleanups, made in it rather than on the heap: a drawing
  // reads millions. Before the cleanups, so that it outlives them.
  struct CleanupRoom {
    alignas(QorGaCleanupMitreDouble) std::byte bytes[sizeof(QorGaCleanupMitreDouble)];
  };
  CleanupRoom mCleanupRooms[2];
  std::unique_ptr<QorGaCleanup> mCleanups[2];
};

#undef QOR_GA_FLAG
