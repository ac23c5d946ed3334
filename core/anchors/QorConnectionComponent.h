// QorConnectionComponent.h - what an object offers its space's connection
// graph: a part that says how far it reaches, how many connections it takes
// and whether it meets another; the curve component meets another where an
// end of either curve lies on the other.
#pragma once
#include <cstdint>
#include <memory>

#include "QorGeExtents.h"
#include "QorImpObj.h"

class KyGeCurve3d;

/// Owned by the object that offers it. Classes outside the library derive the
/// concrete components.
class QorConnectionComponent : public QorImpObj {
public:
  KYRX_DECLARE_MEMBERS(QorConnectionComponent)
  static constexpr std::int16_t kFirstVersion = 30;
  static constexpr std::int16_t kCurrentVersion = 40;

  std::int16_t firstVersion() const override { return kFirstVersion; }
  std::int16_t currentVersion() const override { return kCurrentVersion; }
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;

  /// True when the connections are limited, to `max`; by default unlimited (max 0).
  virtual bool maxConnections(int& max) const;
  /// Leaves the extents as they are by default.
  virtual void getExtents(QorGeExtents3d& extents) const;
  /// False by default.
  virtual bool connectsTo(const QorConnectionComponent* other) const;
};

class QorConnectionComponentCurve : public QorConnectionComponent {
public:
  KYRX_DECLARE_MEMBERS(QorConnectionComponentCurve)

  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;

  /// A line segment's box of its two ends; another curve's bounding block.
  void getExtents(QorGeExtents3d& extents) const override;
  /// Only another curve component: an end of either curve lies on the other
  /// within the global tolerance.
  bool connectsTo(const QorConnectionComponent* other) const override;
  /// A new curve, the caller's; none in this class.
  virtual std::unique_ptr<KyGeCurve3d> curve() const;
};
