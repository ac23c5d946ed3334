// QorGeNestedGridDivision.h - where the grid lines of a nested grid fall
// within a range: a number of equal cells, manual edges from the start,
// middle or end, or cells of a fixed size with a rule for the remainder.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "QorGeGridSupport.h"

class QorImpArray;

/// Yields no edges itself. Sizes are measured along the curve unless flag
/// bit 0 says they are chords.
class QorGeNestedGridDivision : public QorImpObj {
public:
  KYRX_DECLARE_MEMBERS(QorGeNestedGridDivision)

  static constexpr std::uint16_t kChordFlag = 1;
  /// No range is cut into more cells than an Int16 index can name.
  static constexpr long long kMaxCellCount = 32768;

  QorGeNestedGridDivision();

  std::int16_t firstVersion() const override { return kQorGridFirstVersion; }
  std::int16_t currentVersion() const override { return kQorGridVersion; }
  /// Flags, id, name and offsets when the other is a division; 0 even when it is none.
  Kymo::ErrorStatus copyFrom(const KyRxObject* other) override;
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  /// Both offsets by the absolute X factor.
  Kymo::ErrorStatus scaleBy(const QorScaleInfo& scale) override;

  virtual Kymo::ErrorStatus setMeasuresAlongCurve(bool along);
  virtual bool measuresAlongCurve() const { return !(mFlags & kChordFlag); }
  /// True for horizontal lines dividing a Y range (bit 0 clear), false for vertical ones.
  bool orientation() const { return !(mFlags & kChordFlag); }
  /// Appends the inner edges of [start, end] in ascending order; a non-zero
  /// radius makes the division's sizes chords of an arc of that radius.
  /// The base yields nothing and answers 3.
  virtual Kymo::ErrorStatus computeEdgePositions(double start, double end,
                                                 std::vector<double>& positions, double radius,
                                                 const void* context) const;

  std::uint16_t id() const { return mId; }
  Kymo::ErrorStatus setId(std::uint16_t id) { return qorSetGridValue(*this, mId, id); }
  const std::string& name() const { return mName; }
  Kymo::ErrorStatus setName(const char* name) { return qorSetGridName(*this, mName, name); }
  double startOffset() const { return mStartOffset; }
  Kymo::ErrorStatus setStartOffset(double offset)
  {
    return qorSetGridValue(*this, mStartOffset, offset);
  }
  double endOffset() const { return mEndOffset; }
  Kymo::ErrorStatus setEndOffset(double offset)
  {
    return qorSetGridValue(*this, mEndOffset, offset);
  }
  std::uint16_t flags() const { return mFlags; }

private:
  std::uint16_t mFlags = 0;
  std::uint16_t mId = 0;
  std::string mName;
  double mStartOffset = 0;
  double mEndOffset = 0;
};

/// A given number of equal cells; the radius does not matter.
class QorGeNestedGridDivisionDivideBy : public QorGeNestedGridDivision {
public:
  KYRX_DECLARE_MEMBERS(QorGeNestedGridDivisionDivideBy)

  Kymo::ErrorStatus copyFrom(const KyRxObject* other) override;
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  Kymo::ErrorStatus computeEdgePositions(double start, double end, std::vector<double>& positions,
                                         double radius, const void* context) const override;

  std::uint16_t cellCount() const { return mCellCount; }
  /// 0 is refused with 3.
  Kymo::ErrorStatus setCellCount(std::uint16_t count);

private:
  std::uint16_t mCellCount = 2;
};

/// One manual edge: a signed offset from the start, the middle or the end.
class QorGeNestedGridDivisionManualEdgeDef : public QorImpObj {
public:
  KYRX_DECLARE_MEMBERS(QorGeNestedGridDivisionManualEdgeDef)

  enum Reference { kStart = 0, kMiddle = 1, kEnd = 2 };

  std::int16_t firstVersion() const override { return kQorGridFirstVersion; }
  std::int16_t currentVersion() const override { return kQorGridVersion; }
  /// 3 unless the other is a manual edge definition.
  Kymo::ErrorStatus copyFrom(const KyRxObject* other) override;
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  /// The offset by the absolute X factor.
  Kymo::ErrorStatus scaleBy(const QorScaleInfo& scale) override;

  /// kStart, kMiddle or kEnd; the stored value 3 reads as kStart.
  int reference() const;
  /// 0 start, 1 middle, anything else end.
  Kymo::ErrorStatus setReference(int reference);
  double offset() const { return mOffset; }
  Kymo::ErrorStatus setOffset(double offset) { return qorSetGridValue(*this, mOffset, offset); }
  std::uint16_t flags() const { return mFlags; }

private:
  std::uint16_t mFlags = kMiddle;
  double mOffset = 0;
};

/// Edges at the offsets of its edge definitions, sorted and without repeats.
class QorGeNestedGridDivisionManual : public QorGeNestedGridDivision {
public:
  KYRX_DECLARE_MEMBERS(QorGeNestedGridDivisionManual)

  QorGeNestedGridDivisionManual();
  ~QorGeNestedGridDivisionManual() override;

  Kymo::ErrorStatus copyFrom(const KyRxObject* other) override;
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  Kymo::ErrorStatus audit(KyDbAuditInfo* info) override;
  Kymo::ErrorStatus scaleBy(const QorScaleInfo& scale) override;
  void getReferences(QorObjReferenceMap& map) const override;
  void applyObjectDefaults(KyDbDatabase* database) override;
  Kymo::ErrorStatus computeEdgePositions(double start, double end, std::vector<double>& positions,
                                         double radius, const void* context) const override;

  /// Where the edge of `index` stands in the range from `start` to `end`, as
  /// `computeEdgePositions` places it before repeats are dropped; false for
  /// an edge it leaves out (none there, past the arc, at or beyond the ends).
  bool edgePosition(int index, double start, double end, double radius, double& position) const;
  int edgeDefCount() const;
  /// Null when the member there is of another class.
  QorGeNestedGridDivisionManualEdgeDef* edgeDefAt(int index) const;
  Kymo::ErrorStatus addEdgeDef(std::unique_ptr<QorGeNestedGridDivisionManualEdgeDef> edge);
  Kymo::ErrorStatus removeEdgeDefAt(int index);

private:
  std::unique_ptr<QorImpArray> mEdgeDefs;
};

/// Cells of a fixed size; the remainder rule decides what becomes of the rest.
class QorGeNestedGridDivisionRepeat : public QorGeNestedGridDivision {
public:
  KYRX_DECLARE_MEMBERS(QorGeNestedGridDivisionRepeat)

  // Low byte of the remainder flags, and the switch of bit 9.
  static constexpr std::uint16_t kAtStart = 1, kAtEnd = 2, kAtMiddle = 4, kSeparateCells = 8,
                                 kAtLeastHalf = 16, kAdjustRemainder = 0x200;

  Kymo::ErrorStatus copyFrom(const KyRxObject* other) override;
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  Kymo::ErrorStatus scaleBy(const QorScaleInfo& scale) override;
  /// The fixed cell size of the "GridDivisionRepeat" object defaults.
  void applyObjectDefaults(KyDbDatabase* database) override;
  Kymo::ErrorStatus computeEdgePositions(double start, double end, std::vector<double>& positions,
                                         double radius, const void* context) const override;

  double fixedCellSize() const { return mFixedCellSize; }
  /// 3 for a size below 0 or equal to 0 within the point tolerance.
  Kymo::ErrorStatus setFixedCellSize(double size);
  bool adjustsRemainder() const { return mRemainderFlags & kAdjustRemainder; }
  Kymo::ErrorStatus setAdjustsRemainder(bool on)
  {
    return qorSetGridFlag(*this, mRemainderFlags, kAdjustRemainder, on);
  }
  /// The low byte: the remainder rule.
  std::uint8_t remainderFlags() const { return static_cast<std::uint8_t>(mRemainderFlags); }
  /// Keeps bits 8 and 9, clears bits 10 to 15.
  Kymo::ErrorStatus setRemainderFlags(std::uint8_t flags);
  std::uint16_t allRemainderFlags() const { return mRemainderFlags; }

private:
  /// The cell widths after the remainder rule, from n full cells of size s.
  std::vector<double> cellWidths(long long n, double s, double remainder) const;

  double mFixedCellSize = 50.0;
  std::uint16_t mRemainderFlags = 0;
};
