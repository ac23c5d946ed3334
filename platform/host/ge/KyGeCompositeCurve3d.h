// KyGeCompositeCurve3d.h - a chain of curves, each starting where the last one ends.
#pragma once
#include "KyGeCurve3d.h"

/// The composite owns its pieces. Its parameter runs from 0 to numCurves(): piece i takes
/// [i, i + 1], its own interval scaled onto it. Queries go to the pieces, so lines and
/// arcs keep their closed forms. The interval is always the whole chain.
class KyGeCompositeCurve3d : public KyGeCurve3d {
public:
  using Curves = std::vector<std::unique_ptr<KyGeCurve3d>>;

  /// One piece: the segment from the origin to (1, 0, 0).
  KyGeCompositeCurve3d();
  KyGeCompositeCurve3d(const KyGeCompositeCurve3d& other);
  KyGeCompositeCurve3d& operator=(const KyGeCompositeCurve3d& other);
  KyGeCompositeCurve3d(KyGeCompositeCurve3d&&) = default;
  KyGeCompositeCurve3d& operator=(KyGeCompositeCurve3d&&) = default;
  /// See set(); refused pieces leave the default composite (and stay with the caller).
  explicit KyGeCompositeCurve3d(Curves&& curves, const KyGeTol& tol = KyGeContext::gTol);

  KyGe::EntityId type() const override { return KyGe::kCompositeCrv3d; }
  bool isKindOf(KyGe::EntityId kind) const override
  {
    return kind == KyGe::kCompositeCrv3d || KyGeCurve3d::isKindOf(kind);
  }
  std::unique_ptr<KyGeCompositeCurve3d> copy() const
  {
    return std::make_unique<KyGeCompositeCurve3d>(*this);
  }

  /// Takes the pieces (curves is left empty). eInvalidInput, with the composite and
  /// curves unchanged, for no pieces, a null or unbounded piece, or a piece that does
  /// not start within tol's equal-point value of the previous piece's end.
  Kymo::ErrorStatus set(Curves&& curves, const KyGeTol& tol = KyGeContext::gTol);
  int numCurves() const { return static_cast<int>(mCurves.size()); }
  const KyGeCurve3d& curveAt(int index) const { return *mCurves[index]; }
  /// The piece holding the parameter (the first or last piece beyond the ends) and the
  /// parameter in that piece's own interval.
  int pieceAt(double param, double& pieceParam) const;

  void getInterval(KyGeInterval& interval) const override;
  /// Only the whole chain's interval is accepted.
  Kymo::ErrorStatus setInterval(const KyGeInterval& interval) override;
  KyGePoint3d evalPoint(double param) const override;
  using KyGeCurve3d::evalPoint;
  KyGeVector3d derivAt(double param, int order) const override;
  double paramOf(const KyGePoint3d& point, const KyGeTol& tol = KyGeContext::gTol) const override;
  double length(double fromParam, double toParam,
                double tol = KyGeContext::gTol.equalPoint()) const override;
  bool isPlanar(KyGePlane& plane, const KyGeTol& tol = KyGeContext::gTol) const override;
  /// Every joint is a sample point.
  Kymo::ErrorStatus getSamplePoints(double fromParam, double toParam, double approxEps,
                                    std::vector<KyGePoint3d>& points,
                                    std::vector<double>* params = nullptr) const override;
  using KyGeCurve3d::getSamplePoints;
  KyGeBoundBlock3d orthoBoundBlock() const override;
  /// All pieces or none: a transform one piece refuses (an unequal scaling of an arc)
  /// leaves the whole chain unchanged with that piece's status.
  Kymo::ErrorStatus transformBy(const KyGeMatrix3d& m) override;
  /// Reverses the order of the pieces and each piece.
  Kymo::ErrorStatus reverseParam() override;

private:
  std::unique_ptr<KyGeEntity3d> copyEntity() const override { return copy(); }
  /// The composite parameter of a piece's own parameter.
  double toComposite(int index, double pieceParam) const;
  static Curves cloned(const Curves& curves);

  Curves mCurves;
};
