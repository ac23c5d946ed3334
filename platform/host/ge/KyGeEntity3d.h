// KyGeEntity3d.h - base of the 3d geometric entities (planes and curves).
#pragma once
#include "KyErrorStatus.h"
#include "KyGe.h"
#include "KyGePoint3d.h"

#include <memory>

class KyGeMatrix3d;
class KyGePlane;

/// Kind queries, copies and rigid or similar transforms common to every 3d entity.
/// Transforms that would not keep the entity's kind answer eInvalidInput and change nothing.
class KyGeEntity3d {
public:
  virtual ~KyGeEntity3d() = default;

  virtual KyGe::EntityId type() const = 0;
  /// True for the entity's own kind and every kind it derives from.
  virtual bool isKindOf(KyGe::EntityId kind) const { return kind == KyGe::kEntity3d; }
  /// A new entity of the same class; the caller owns it.
  std::unique_ptr<KyGeEntity3d> copy() const { return copyEntity(); }

  virtual bool isOn(const KyGePoint3d& point, const KyGeTol& tol = KyGeContext::gTol) const = 0;

  virtual Kymo::ErrorStatus transformBy(const KyGeMatrix3d& m) = 0;
  Kymo::ErrorStatus translateBy(const KyGeVector3d& offset);
  Kymo::ErrorStatus rotateBy(double angle, const KyGeVector3d& axis,
                             const KyGePoint3d& center = KyGePoint3d::kOrigin);
  /// Uniform scaling about the centre; a zero or non-finite factor gives eInvalidInput.
  Kymo::ErrorStatus scaleBy(double factor, const KyGePoint3d& center = KyGePoint3d::kOrigin);
  /// Reflection in the plane.
  Kymo::ErrorStatus mirror(const KyGePlane& plane);

protected:
  KyGeEntity3d() = default;
  KyGeEntity3d(const KyGeEntity3d&) = default;
  KyGeEntity3d& operator=(const KyGeEntity3d&) = default;

  virtual std::unique_ptr<KyGeEntity3d> copyEntity() const = 0;
};
