// QorGeNgOverrides.h - changes to single cells and edges anywhere in the
// grid tree, named by their paths (cell indices from the top grid down,
// then the cell's or edge's own index): other infills, edge definitions and
// profiles, another division for a cell assignment's grid, merged cells.
#pragma once
#include <cstdint>
#include <vector>

#include "KyDbObjectId.h"
#include "QorGeGridSupport.h"

using QorGeNgPath = std::vector<std::int32_t>;

/// Flag bit 0 of every record: it belongs to the object's own copy of the grid definition.
inline constexpr std::uint8_t kQorNgObjectOnly = 1;

// Gives the cell at mPath another infill, or none. The record only stores the path and the id; it
// does not look up the cell or the infill itself.
class QorGeNgCellOverride : public QorImpObj {
public:
  KYRX_DECLARE_MEMBERS(QorGeNgCellOverride)

  static constexpr std::uint8_t kSideFlags = 0x3C;

  std::int16_t firstVersion() const override { return kQorGridFirstVersion; }
  // The same constant is passed to KYRX_DEFINE_MEMBERS for this class, so the registered version
  // and this answer move together.
  std::int16_t currentVersion() const override { return kQorGridVersion; }
  Kymo::ErrorStatus copyFrom(const KyRxObject* other) override;
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;

  // A reference to the record's own list: it follows later changes and must not outlive the
  // record.
  const QorGeNgPath& cellPath() const { return mPath; }
  Kymo::ErrorStatus setCellPath(const QorGeNgPath& path)
  {
    return qorSetGridValue(*this, mPath, path);
  }
  std::uint16_t infillId() const { return mInfillId; }
  Kymo::ErrorStatus setInfillId(std::uint16_t id) { return qorSetGridValue(*this, mInfillId, id); }
  // Id 0 is a real instruction, to leave the cell empty, and not a sign of an unset override. A
  // newly made record already says this.
  bool hasNoInfill() const { return mInfillId == 0; }
  // Keeps the record and its path; only the infill id becomes 0.
  Kymo::ErrorStatus clearInfill() { return setInfillId(0); }
  bool isObjectOnly() const { return mFlags & kQorNgObjectOnly; }
  Kymo::ErrorStatus setObjectOnly(bool on)
  {
    // Changes bit 0 alone, while setSideFlags handles bits 2 to 5, so the two setters don't
    // disturb each other.
    return qorSetGridFlag(*this, mFlags, kQorNgObjectOnly, on);
  }
  /// Bits 2 to 5 in place.
  std::uint8_t sideFlags() const { return mFlags & kSideFlags; }
  /// Bits 2 to 5 of the byte replace the side flags.
  void setSideFlags(std::uint8_t flags);
  // The whole byte as it is filed, including bits that no accessor of this class names, such as
  // bit 1.
  std::uint8_t flags() const { return mFlags; }

private:
  QorGeNgPath mPath;
  // Unsigned, so DXF filing has to pass it through a signed 16-bit group and back.
  std::uint16_t mInfillId = 0;
  std::uint8_t mFlags = 0;
};

// The counterpart of the cell override for edges: mPath ends in the index of an edge and mEdgeId
// names the definition to use there. It has no side flags.
class QorGeNgEdgeOverride : public QorImpObj {
public:
  KYRX_DECLARE_MEMBERS(QorGeNgEdgeOverride)

  std::int16_t firstVersion() const override { return kQorGridFirstVersion; }
  std::int16_t currentVersion() const override { return kQorGridVersion; }
  Kymo::ErrorStatus copyFrom(const KyRxObject* other) override;
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;

  const QorGeNgPath& edgePath() const { return mPath; }
  Kymo::ErrorStatus setEdgePath(const QorGeNgPath& path)
  {
    return qorSetGridValue(*this, mPath, path);
  }
  /// The edge definition the edge takes instead; 0 leaves it without a member.
  std::uint16_t edgeId() const { return mEdgeId; }
  Kymo::ErrorStatus setEdgeId(std::uint16_t id) { return qorSetGridValue(*this, mEdgeId, id); }
  // As with infills, 0 means that the edge is deliberately without a member.
  bool hasNoEdge() const { return mEdgeId == 0; }
  Kymo::ErrorStatus clearEdge() { return setEdgeId(0); }
  // Tests bit 0 of the flag byte, the same bit in all five records.
  bool isObjectOnly() const { return mFlags & kQorNgObjectOnly; }
  Kymo::ErrorStatus setObjectOnly(bool on)
  {
    return qorSetGridFlag(*this, mFlags, kQorNgObjectOnly, on);
  }

private:
  QorGeNgPath mPath;
  std::uint16_t mEdgeId = 0;
  std::uint8_t mFlags = 0;
};

// Gives one edge another profile definition. Unlike the other records it points to a database
// object, which may be erased or replaced, so it takes part in reference reporting, audit and
// purge.
class QorGeNgEdgeProfileOverride : public QorImpObj {
public:
  KYRX_DECLARE_MEMBERS(QorGeNgEdgeProfileOverride)

  std::int16_t firstVersion() const override { return kQorGridFirstVersion; }
  std::int16_t currentVersion() const override { return kQorGridVersion; }
  Kymo::ErrorStatus copyFrom(const KyRxObject* other) override;
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  void getReferences(QorObjReferenceMap& map) const override;
  /// A bad profile definition is reported and, with fixing, cleared.
  Kymo::ErrorStatus audit(KyDbAuditInfo* info) override;
  /// 192 (remove me) for no profile, or with fixing for one that is not valid.
  int purgeReferences(int& count, void* fix) override;

  const QorGeNgPath& edgePath() const { return mPath; }
  Kymo::ErrorStatus setEdgePath(const QorGeNgPath& path)
  {
    return qorSetGridValue(*this, mPath, path);
  }
  // May be null even though the setter refuses it, for instance after audit() has cleared a bad
  // id.
  KyDbObjectId profileDefId() const { return mProfileDefId; }
  /// A null id is refused with 16.
  Kymo::ErrorStatus setProfileDefId(KyDbObjectId id);
  bool isObjectOnly() const { return mFlags & kQorNgObjectOnly; }
  Kymo::ErrorStatus setObjectOnly(bool on)
  {
    return qorSetGridFlag(*this, mFlags, kQorNgObjectOnly, on);
  }

private:
  QorGeNgPath mPath;
  std::uint8_t mFlags = 0;
  // Null until set. It is filed between the path and the flags, whatever the order of the members
  // here.
  KyDbObjectId mProfileDefId;
};

// Swaps the division used by the grid of a cell assignment. It is the only one of the five records
// found by an id instead of a path, so it concerns the assignment and not one single cell.
class QorGeNgDivisionOverride : public QorImpObj {
public:
  KYRX_DECLARE_MEMBERS(QorGeNgDivisionOverride)

  std::int16_t firstVersion() const override { return kQorGridVersion; }
  // Equal to firstVersion here, so this record knows a single version, while the other four start
  // at kQorGridFirstVersion.
  std::int16_t currentVersion() const override { return kQorGridVersion; }
  Kymo::ErrorStatus copyFrom(const KyRxObject* other) override;
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;

  // Selects what is overridden; divisionId() is the replacement. DXF files them as groups 71 and
  // 70.
  std::uint16_t cellAssignmentId() const { return mCellAssignmentId; }
  Kymo::ErrorStatus setCellAssignmentId(std::uint16_t id)
  {
    return qorSetGridValue(*this, mCellAssignmentId, id);
  }
  std::uint16_t divisionId() const { return mDivisionId; }
  Kymo::ErrorStatus setDivisionId(std::uint16_t id)
  {
    return qorSetGridValue(*this, mDivisionId, id);
  }
  bool isObjectOnly() const { return mFlags & kQorNgObjectOnly; }
  Kymo::ErrorStatus setObjectOnly(bool on)
  {
    return qorSetGridFlag(*this, mFlags, kQorNgObjectOnly, on);
  }

private:
  std::uint16_t mCellAssignmentId = 0;
  std::uint16_t mDivisionId = 0;
  std::uint8_t mFlags = 0;
};

// Names two cells by their paths as merged. The paths are kept apart as first and second, in
// memory and when filed, and are not sorted or compared here.
class QorGeNgCellMergeData : public QorImpObj {
public:
  KYRX_DECLARE_MEMBERS(QorGeNgCellMergeData)

  std::int16_t firstVersion() const override { return kQorGridFirstVersion; }
  std::int16_t currentVersion() const override { return kQorGridVersion; }
  Kymo::ErrorStatus copyFrom(const KyRxObject* other) override;
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;

  const QorGeNgPath& firstCellPath() const { return mFirst; }
  Kymo::ErrorStatus setFirstCellPath(const QorGeNgPath& path)
  {
    // Sets one path only. Until setSecondCellPath has also been called, the record pairs the new
    // first cell with the old second one.
    return qorSetGridValue(*this, mFirst, path);
  }
  const QorGeNgPath& secondCellPath() const { return mSecond; }
  Kymo::ErrorStatus setSecondCellPath(const QorGeNgPath& path)
  {
    return qorSetGridValue(*this, mSecond, path);
  }
  bool isObjectOnly() const { return mFlags & kQorNgObjectOnly; }
  Kymo::ErrorStatus setObjectOnly(bool on)
  {
    return qorSetGridFlag(*this, mFlags, kQorNgObjectOnly, on);
  }

private:
  QorGeNgPath mFirst;
  QorGeNgPath mSecond;
  // Only bit 0 has a setter here, but copying and QDF and DXF filing carry the whole byte.
  std::uint8_t mFlags = 0;
};
