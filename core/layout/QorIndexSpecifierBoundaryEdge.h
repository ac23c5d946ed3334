// QorIndexSpecifierBoundaryEdge.h - the chooser of boundary-edge
// assignments: one flag per side of the grid, never an index.
#pragma once
#include <cstdint>

#include "QorGeIndexSpecifier.h"

class QorIndexSpecifierBoundaryEdge : public QorIndexSpecifier {
public:
  KYRX_DECLARE_MEMBERS(QorIndexSpecifierBoundaryEdge)

  // The side bits; bit b is also the stored kind byte of a boundary segment.
  static constexpr std::uint16_t kTop = 1, kStartSide = 2, kBottom = 4, kEndSide = 8;

  /// Takes the other's sides when it is of this kind; 0 in every case.
  Kymo::ErrorStatus copyFrom(const KyRxObject* other) override;
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  /// Boundary edges are chosen by side: false for every index.
  bool isSelected(int index, int first, int last) const override;

  bool isTop() const { return mSides & kTop; }
  bool isStartSide() const { return mSides & kStartSide; }
  bool isBottom() const { return mSides & kBottom; }
  bool isEndSide() const { return mSides & kEndSide; }
  /// Whether the flag of bit `side` (0 to 3) is set.
  bool hasSide(int side) const { return side >= 0 && side < 4 && (mSides & (1u << side)); }
  std::uint16_t sides() const { return mSides; }
  /// The mask's bits 0 to 3 become the sides.
  Kymo::ErrorStatus setSides(std::uint32_t mask);

private:
  std::uint16_t mSides = 0;
};
