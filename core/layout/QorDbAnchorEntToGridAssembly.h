// QorDbAnchorEntToGridAssembly.h - the anchor of an object to a cell of a
// grid assembly: it names the cell by id and keeps the placement options;
// the infill that fills the cell places the object, and the object goes
// when its cell does.
#pragma once
#include <cstdint>

#include "QorDbAnchorToRef.h"

class QorImpAnchorEntToGridAssembly : public QorImpAnchorToRef {
public:
  KYRX_DECLARE_MEMBERS(QorImpAnchorEntToGridAssembly)
  static constexpr std::int16_t kCurrentVersion = 40;
  // Flag bits above the placement mode (bits 0 and 1).
  static constexpr std::uint16_t kModeMask = 3, kFlipX = 4, kFlipY = 8, kFlipZ = 16,
                                 kUsesDistances = 32, kUsesExtraDistance = 64;

  std::int16_t firstVersion() const override { return 30; }
  std::int16_t currentVersion() const override { return kCurrentVersion; }
  /// 3 unless the other is such an anchor.
  Kymo::ErrorStatus copyFrom(const KyRxObject* other) override;
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  /// Groups in their one order, else 50.
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  void describe(QorDesc& list) const override;
  /// X distances by the X factor; Y distances and the extra one by the Y factor.
  Kymo::ErrorStatus scaleBy(const QorScaleInfo& scale) override;

  /// The object can't be moved off its cell.
  Kymo::ErrorStatus setLocation(const KyGePoint3d&, QorEcsData&) override { return Kymo::eOk; }
  Kymo::ErrorStatus moveAlongNormal(double, QorEcsData&) override { return Kymo::eOk; }
  /// The cell's infill places the object; a cell gone erases it.
  void updateEcs(QorEcsData& ecs) override;

  std::uint32_t cellId() const { return mCellId; }
  Kymo::ErrorStatus setCellId(std::uint32_t id);
  std::uint16_t flags() const { return mFlags; }
  /// Returns flip Z.
  bool getAxisFlags(bool& x, bool& y, bool& z) const;
  Kymo::ErrorStatus setAxisFlags(bool x, bool y, bool z);
  /// 0, 1 or 2 (a stored 3 reads as 2).
  int placementMode() const;
  /// 1 or 2 is stored, anything else 0; the other bits stay.
  Kymo::ErrorStatus setPlacementMode(int mode);
  bool usesDistances() const { return mFlags & kUsesDistances; }
  Kymo::ErrorStatus setUsesDistances(bool on) { return setFlagBits(kUsesDistances, on); }
  bool usesExtraDistance() const { return mFlags & kUsesExtraDistance; }
  Kymo::ErrorStatus setUsesExtraDistance(bool on) { return setFlagBits(kUsesExtraDistance, on); }

  enum Distance { kExtra, kX1, kX2, kY1, kY2, kDistanceCount };
  double distance(Distance which) const { return mDistances[which]; }
  /// Doesn't set the bit that puts the distance in use.
  Kymo::ErrorStatus setDistance(Distance which, double value);

private:
  Kymo::ErrorStatus setFlagBits(std::uint16_t mask, bool on);
  Kymo::ErrorStatus setFlags(std::uint16_t flags);

  std::uint32_t mCellId = 0;
  std::uint16_t mFlags = 0;
  double mDistances[kDistanceCount] = {};
};

/// The anchor to a grid-assembly cell; forwards to its implementation object.
class QorDbAnchorEntToGridAssembly : public QorDbAnchorToRef {
public:
  KYRX_DECLARE_MEMBERS(QorDbAnchorEntToGridAssembly)
  static constexpr std::int16_t kCurrentVersion = 40;
  using Distance = QorImpAnchorEntToGridAssembly::Distance;

  QorDbAnchorEntToGridAssembly();
  std::int16_t firstVersion() const override { return 30; }
  std::int16_t currentVersion() const override { return kCurrentVersion; }
  Kymo::ErrorStatus getClassID(GUID& classId) const override;
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  const KyRxClass* impBaseClass() const override { return QorImpAnchorEntToGridAssembly::desc(); }

  QorImpAnchorEntToGridAssembly* cellImp()
  {
    return static_cast<QorImpAnchorEntToGridAssembly*>(imp());
  }
  const QorImpAnchorEntToGridAssembly* cellImp() const
  {
    return static_cast<const QorImpAnchorEntToGridAssembly*>(imp());
  }

  KyDbObjectId referenceId() const { return firstReferenceId(); }
  /// The one reference from now on, to the given assembly.
  Kymo::ErrorStatus setReferenceId(KyDbObjectId id);
  std::uint32_t cellId() const { return cellImp()->cellId(); }
  Kymo::ErrorStatus setCellId(std::uint32_t id) { return cellImp()->setCellId(id); }
  bool getAxisFlags(bool& x, bool& y, bool& z) const { return cellImp()->getAxisFlags(x, y, z); }
  Kymo::ErrorStatus setAxisFlags(bool x, bool y, bool z)
  {
    return cellImp()->setAxisFlags(x, y, z);
  }
  int placementMode() const { return cellImp()->placementMode(); }
  Kymo::ErrorStatus setPlacementMode(int mode) { return cellImp()->setPlacementMode(mode); }
  bool usesDistances() const { return cellImp()->usesDistances(); }
  Kymo::ErrorStatus setUsesDistances(bool on) { return cellImp()->setUsesDistances(on); }
  bool usesExtraDistance() const { return cellImp()->usesExtraDistance(); }
  Kymo::ErrorStatus setUsesExtraDistance(bool on) { return cellImp()->setUsesExtraDistance(on); }
  double distance(Distance which) const { return cellImp()->distance(which); }
  Kymo::ErrorStatus setDistance(Distance which, double value)
  {
    return cellImp()->setDistance(which, value);
  }

  static Kymo::ErrorStatus open(QorDbAnchorEntToGridAssembly*& anchor, KyDbObjectId id,
                                KyDbOpenMode mode, bool openErased = false);
  static Kymo::ErrorStatus openInTransaction(QorDbAnchorEntToGridAssembly*& anchor, KyDbObjectId id,
                                             KyDbOpenMode mode, bool openErased = false);
};
