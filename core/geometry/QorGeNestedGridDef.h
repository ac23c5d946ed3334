// QorGeNestedGridDef.h - a node of the nested grid tree (a grid definition
// that names the division cutting its range into cells) and the boundary
// segment of a laid-out cell with the side it lies on.
#pragma once
#include <cstdint>
#include <memory>

#include "QorGeGridAssemblyDef.h"
#include "QorGeSegment2d.h"

class QorGeNestedGridDef : public QorGeGridAssemblyDef {
public:
  KYRX_DECLARE_MEMBERS(QorGeNestedGridDef)

  /// The grid definition's part first; then 3 unless the other is a nested grid.
  Kymo::ErrorStatus copyFrom(const KyRxObject* other) override;
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;

  /// The id of the division in the component set; not checked against it.
  std::uint16_t divisionId() const { return mDivisionId; }
  Kymo::ErrorStatus setDivisionId(std::uint16_t id)
  {
    return qorSetGridValue(*this, mDivisionId, id);
  }

private:
  std::uint16_t mDivisionId = 0;
};

/// The kind is stored as the flag bit of the boundary side it names: public
/// kinds 1 and 2 are stored as 2 and 1.
class QorGeNestedGridSegment : public QorGeSegment2d {
public:
  KYRX_DECLARE_MEMBERS(QorGeNestedGridSegment)

  QorGeNestedGridSegment() = default;
  explicit QorGeNestedGridSegment(std::unique_ptr<KyGeCurve2d> curve);
  QorGeNestedGridSegment(std::unique_ptr<KyGeCurve2d> curve, int kind);

  std::int16_t firstVersion() const override { return kQorGridFirstVersion; }
  std::int16_t currentVersion() const override { return kQorGridVersion; }
  /// The segment's part first; then 3 unless the other is a grid segment.
  Kymo::ErrorStatus copyFrom(const KyRxObject* other) override;
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;

  /// 0 to 3; a stored byte above 2 reads as 3.
  int kind() const;
  /// 0 and 3 as they are, 1 and 2 swapped, anything else 3.
  Kymo::ErrorStatus setKind(int kind);
  std::uint8_t storedKind() const { return mKind; }

private:
  std::uint8_t mKind = 0;
};
