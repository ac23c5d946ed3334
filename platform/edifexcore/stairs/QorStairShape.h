// QorStairShape.h - the shapes a stair takes: a U of two flights, a path of
// flights, landings and turns (a straight stair is a path of two vertices),
// and a spiral. A stair owns its shape; setters refuse what is invalid and
// leave the shape unchanged.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "KyErrorStatus.h"
#include "KyGePoint2d.h"
#include "KyRxObject.h"
#include "QorEdifexCore.h"

class QorGePolyline2d;

/// What a shape is, as callers test it and a stair files it. Kind 1 is the
/// straight stair's number, but a straight stair is a path of two vertices.
enum class QorStairShapeKind : std::int32_t { kU = 0, kMultiLanding = 2, kSpiral = 3 };

/// What happens at a vertex of a path: the path goes on (kPlain), or a
/// landing or a turn starts or ends there.
enum QorStairTurnCode : std::int32_t {
  kQorStairPlain = 1,
  kQorStairLandingStart = 2,
  kQorStairLandingEnd = 3,
  kQorStairTurnStart = 4,
  kQorStairTurnEnd = 5,
};

/// Each shape is a run-time class of its own, so callers may test a shape
/// by class as well as by kind. Every shape keeps the width of its stair.
class QOR_EDIFEX_API QorStairShape : public KyRxObject {
public:
  KYRX_DECLARE_MEMBERS(QorStairShape)
  virtual QorStairShapeKind kind() const = 0;
  int shapeType() const { return static_cast<int>(kind()); }
  virtual std::unique_ptr<QorStairShape> copy() const = 0;
  /// A new copy, the caller's.
  KyRxObject* clone() const final { return copy().release(); }
  virtual bool isValid() const = 0;
  bool isEqualTo(const QorStairShape& other) const { return isSameShape(other); }
  bool isEqualTo(const KyRxObject* other) const final;
  /// The width the stair gives its shape.
  Kymo::ErrorStatus getWidth(double& width) const;
  /// Refuses a width that is not finite or not above 0, and on a spiral one
  /// not below twice its radius.
  virtual Kymo::ErrorStatus setWidth(double width);
  /// The shape's path in the stair's coordinates, the caller's: a path's
  /// vertices joined by lines, a U's start joined to its end (the flights'
  /// lengths come from the rules, not from the shape), a spiral's walking arc.
  virtual std::unique_ptr<QorGePolyline2d> clonePath() const = 0;
  /// A new shape of the kind, with its defaults; null for a kind no shape has.
  static std::unique_ptr<QorStairShape> make(int kind);

protected:
  virtual bool isSameShape(const QorStairShape& other) const = 0;
  double mWidth = 1000.0;
};

/// Two flights side by side joined at the top of the first by a landing or a
/// turn. The start is the foot of the first flight's walking line, the end
/// the head of the second's: the end lies beside the start, at least one
/// width away, and the flights climb at a right angle to that offset, turning
/// clockwise (orientation 1) or counter-clockwise (0). Flipped, the first
/// flight is the shorter one of an odd count.
class QOR_EDIFEX_API QorStairShapeU : public QorStairShape {
public:
  enum TurnType : std::int32_t { kHalfLanding = 0, kHalfTurn = 1 };
  QorStairShapeKind kind() const override { return QorStairShapeKind::kU; }
  KYRX_DECLARE_MEMBERS(QorStairShapeU)
  std::unique_ptr<QorStairShape> copy() const override
  {
    return std::make_unique<QorStairShapeU>(*this);
  }
  std::unique_ptr<QorGePolyline2d> clonePath() const override;
  static QorStairShapeU* cast(QorStairShape* shape);
  static const QorStairShapeU* cast(const QorStairShape* shape);

  KyGePoint2d startPoint() const { return mStart; }
  KyGePoint2d endPoint() const { return mEnd; }
  /// Refuses a point that is not finite or that meets the other end.
  Kymo::ErrorStatus setStartPoint(const KyGePoint2d& point);
  Kymo::ErrorStatus setEndPoint(const KyGePoint2d& point);
  int horizontalOrientation() const { return mOrientation; }
  /// 0 counter-clockwise, 1 clockwise.
  Kymo::ErrorStatus setHorizontalOrientation(int orientation);
  bool isFlipped() const { return mFlipped != 0; }
  void setFlipped(bool flipped) { mFlipped = flipped ? 1 : 0; }
  int turnType() const { return mTurnType; }
  Kymo::ErrorStatus setTurnType(int type);
  /// The codes of the start and of the turn's two vertices: [1, 2, 3] for a
  /// half landing, [1, 4, 5] for a half turn.
  std::vector<std::int32_t> turnCodes() const;

  bool isValid() const override;
  bool isSameShape(const QorStairShape& other) const override;
  template <class F> void fields(F& f)
  {
    f.real(140, mStart.x);
    f.real(141, mStart.y);
    f.real(142, mEnd.x);
    f.real(143, mEnd.y);
    f.integer(70, mOrientation);
    f.integer(71, mFlipped);
    f.integer(72, mTurnType);
    f.real(48, mWidth);
  }

private:
  KyGePoint2d mStart{0.0, 0.0};
  KyGePoint2d mEnd{2000.0, 0.0};
  std::int32_t mOrientation = 0;
  std::int32_t mFlipped = 0;
  std::int32_t mTurnType = kHalfLanding;
};

/// A path of flights with a turn code at each vertex: a landing runs from a
/// vertex coded 2 to the next one, coded 3, a turn from 4 to 5; the flights
/// take the rest. Two vertices make a straight stair.
class QOR_EDIFEX_API QorStairShapeMultiLanding : public QorStairShape {
public:
  static constexpr int kMaximumVertices = 100;
  struct Vertex {
    KyGePoint2d point;
    std::int32_t turnCode = kQorStairPlain;
    template <class F> void fields(F& f)
    {
      f.real(140, point.x);
      f.real(141, point.y);
      f.integer(70, turnCode);
    }
  };

  QorStairShapeMultiLanding();
  QorStairShapeKind kind() const override { return QorStairShapeKind::kMultiLanding; }
  KYRX_DECLARE_MEMBERS(QorStairShapeMultiLanding)
  std::unique_ptr<QorStairShape> copy() const override
  {
    return std::make_unique<QorStairShapeMultiLanding>(*this);
  }
  std::unique_ptr<QorGePolyline2d> clonePath() const override;
  static QorStairShapeMultiLanding* cast(QorStairShape* shape);
  static const QorStairShapeMultiLanding* cast(const QorStairShape* shape);

  int vertexCount() const { return static_cast<int>(mVertices.size()); }
  const std::vector<Vertex>& vertices() const { return mVertices; }
  std::vector<KyGePoint2d> pathPoints() const;
  /// The path with a plain code at each vertex.
  Kymo::ErrorStatus setPathPoints(const std::vector<KyGePoint2d>& points);
  /// Refuses fewer than 2 or more than 100 vertices, a point that is not
  /// finite or equals the one before, and codes out of turn: the path starts
  /// and ends plain, and each landing or turn that starts ends at the next
  /// vertex.
  Kymo::ErrorStatus setPath(const std::vector<Vertex>& vertices);
  /// Adds a vertex at the end; the 101st is refused (eOutOfRange).
  Kymo::ErrorStatus appendVertex(const KyGePoint2d& point, std::int32_t turnCode = kQorStairPlain);

  bool isValid() const override;
  static bool isValidPath(const std::vector<Vertex>& vertices);
  bool isSameShape(const QorStairShape& other) const override;
  template <class F> void fields(F& f)
  {
    f.real(48, mWidth);
    int count = vertexCount();
    f.integer(90, count);
    // A count no path has reads no vertex and leaves one, which isValid refuses.
    const bool damaged = count < 0 || count > kMaximumVertices;
    mVertices.resize(damaged ? 1 : static_cast<std::size_t>(count));
    if (damaged)
      return;
    for (Vertex& vertex : mVertices)
      vertex.fields(f);
  }

private:
  std::vector<Vertex> mVertices;
};

/// Treads as sectors round a centre. The walking line lies at the radius
/// from the centre, the stair's width about it; the start is where the
/// first tread begins. The arc constraint says which of the arc angle and
/// the tread angle is kept when the count changes.
class QOR_EDIFEX_API QorStairShapeSpiral : public QorStairShape {
public:
  enum ArcConstraint : std::int32_t { kFreeArc = 0, kFixedArcAngle = 1, kFixedTreadAngle = 2 };
  QorStairShapeKind kind() const override { return QorStairShapeKind::kSpiral; }
  KYRX_DECLARE_MEMBERS(QorStairShapeSpiral)
  std::unique_ptr<QorStairShape> copy() const override
  {
    return std::make_unique<QorStairShapeSpiral>(*this);
  }
  std::unique_ptr<QorGePolyline2d> clonePath() const override;
  static QorStairShapeSpiral* cast(QorStairShape* shape);
  static const QorStairShapeSpiral* cast(const QorStairShape* shape);

  KyGePoint2d center() const { return mCenter; }
  Kymo::ErrorStatus setCenter(const KyGePoint2d& center);
  KyGePoint2d startPoint() const { return mStart; }
  /// The start sets the direction of the first tread from the centre.
  Kymo::ErrorStatus setStartPoint(const KyGePoint2d& point);
  double radius() const { return mRadius; }
  /// Refuses a radius not above half the width: the inner edge needs room.
  Kymo::ErrorStatus setRadius(double radius);
  bool isRadiusFixed() const { return mRadiusFixed != 0; }
  void setRadiusFixed(bool fixed) { mRadiusFixed = fixed ? 1 : 0; }
  double extraRadius() const { return mExtraRadius; }
  Kymo::ErrorStatus setExtraRadius(double extra);
  double arcAngle() const { return mArcAngle; }
  /// Above 0 and at most ten full turns.
  Kymo::ErrorStatus setArcAngle(double angle);
  int arcConstraint() const { return mArcConstraint; }
  Kymo::ErrorStatus setArcConstraint(int constraint);
  double treadAngle() const { return mTreadAngle; }
  Kymo::ErrorStatus setTreadAngle(double angle);
  double width() const { return mWidth; }
  Kymo::ErrorStatus setWidth(double width) override;
  int horizontalOrientation() const { return mOrientation; }
  Kymo::ErrorStatus setHorizontalOrientation(int orientation);
  bool isFlipped() const { return mFlipped != 0; }
  void setFlipped(bool flipped) { mFlipped = flipped ? 1 : 0; }

  bool isValid() const override;
  bool isSameShape(const QorStairShape& other) const override;
  template <class F> void fields(F& f)
  {
    f.real(140, mCenter.x);
    f.real(141, mCenter.y);
    f.real(142, mStart.x);
    f.real(143, mStart.y);
    f.real(40, mRadius);
    f.integer(70, mRadiusFixed);
    f.real(41, mExtraRadius);
    f.real(50, mArcAngle);
    f.integer(71, mArcConstraint);
    f.real(51, mTreadAngle);
    f.real(42, mWidth);
    f.integer(72, mOrientation);
    f.integer(73, mFlipped);
  }

private:
  KyGePoint2d mCenter{0.0, 0.0};
  KyGePoint2d mStart{1000.0, 0.0};
  double mRadius = 1000.0;
  std::int32_t mRadiusFixed = 0;
  double mExtraRadius = 0.0;
  double mArcAngle = 4.71238898038469;
  std::int32_t mArcConstraint = kFixedArcAngle;
  double mTreadAngle = 0.29452431127404;
  std::int32_t mOrientation = 0;
  std::int32_t mFlipped = 0;
};

/// Files a shape's kind in group 280 and then the shape; reads into a new
/// shape of the kind read. A kind no shape has (-1 for none) leaves
/// `damaged` set.
template <class F>
void qorStairShapeFields(F& f, std::unique_ptr<QorStairShape>& shape, bool& damaged)
{
  int kind = shape ? shape->shapeType() : -1;
  f.integer(280, kind);
  if constexpr (!F::kWrites) {
    shape = QorStairShape::make(kind);
    damaged = !shape;
  }
  if (auto* u = QorStairShapeU::cast(shape.get()))
    u->fields(f);
  else if (auto* path = QorStairShapeMultiLanding::cast(shape.get()))
    path->fields(f);
  else if (auto* spiral = QorStairShapeSpiral::cast(shape.get()))
    spiral->fields(f);
}
