// QorStreamNoProperties.h - what the streams that only gather geometry
// (snap points, curves, bodies) share: properties mean nothing to them.
#pragma once
#include <cstdint>

#include "QorStreamKymo.h"

/// Every property push and pop does nothing, so pairs stay balanced.
template <class Base> class QorStreamNoProperties : public Base {
public:
  using Base::Base;
  void pushEntityProperties(const KyDbEntity*) override {}
  void pushComponentProperties(const QorDispCompEnt*) override {}
  void popProperties() override {}
  void pushLayer(KyDbObjectId) override {}
  void popLayer() override {}
  void pushColor(const KyCmColor&) override {}
  void pushColorIndex(std::uint16_t) override {}
  void popColor() override {}
  void pushLinetype(KyDbObjectId) override {}
  void popLinetype() override {}
  void pushFillType(int) override {}
  void popFillType() override {}
  void pushLineWeight(int) override {}
  void popLineWeight() override {}
  void pushLinetypeScale(double) override {}
  void popLinetypeScale() override {}
  bool drawsAuxiliaryGraphics() const override { return false; }
};

/// Hatches give nothing: the plain hatch operations are dropped.
template <class Base> class QorStreamNoHatches : public Base {
public:
  using Base::Base;
  void hatchOutline(const KyGeMatrix3d&, const QorDispCompHatch*, std::uint32_t, const KyGePoint3d*,
                    const double*) override
  {
  }
  void hatchProfile(const KyGeMatrix3d&, const QorDispCompHatch*, const QorGeProfile&) override {}
  void hatchOutlineInEcs(const KyDbEntity&, const QorDispCompHatch*, std::uint32_t,
                         const KyGePoint3d*, const double*) override
  {
  }
  void hatchProfileInEcs(const KyDbEntity&, const QorDispCompHatch*, const QorGeProfile&) override
  {
  }
};

/// Properties, texts and hatches mean nothing to the stream.
template <class Base>
class QorStreamNoText : public QorStreamNoHatches<QorStreamNoProperties<Base>> {
public:
  using QorStreamNoHatches<QorStreamNoProperties<Base>>::QorStreamNoHatches;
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
};
