// QorStairLayoutGrips.h - the grips that change how a stair is laid out:
// the points of its path, the length of its end flights, the widths of its
// flights, its height, a spiral's radius and start, the click that enters
// turn editing and the side edges' vertices and segments.
#pragma once
#include <optional>

#include "QorGrip.h"
#include "QorStairGrips.h"
#include "QorStairComponents.h"
#include "QorStairShape.h"

/// A stair grip whose live dimensions take typed values. The setter changes
/// the stair itself; the host then moves the grip by the offset the typed
/// value gives, which must not change the stair a second time.
class QorGripStairTyped : public QorGrip {
public:
  using QorGrip::QorGrip;
  /// The next move carries the typed value, which the setter applied (or
  /// refused) with the status.
  void markTypedValue(Kymo::ErrorStatus status) { mTypedValue = status; }

protected:
  /// The stair the move changes; null, the move answering `status`, for the
  /// move that follows a typed value (it answers the setter's status), for a
  /// zero move or for no entity. Any move after a typed value uses the mark
  /// up, a zero one too, so that it never swallows the next drag.
  QorDbStair* draggedStair(KyDbEntity* entity, const KyGeVector3d& offset,
                           Kymo::ErrorStatus& status)
  {
    if (mTypedValue) {
      status = *mTypedValue;
      mTypedValue.reset();
      return nullptr;
    }
    return qorDraggedStair(entity, offset, status);
  }

private:
  std::optional<Kymo::ErrorStatus> mTypedValue;
};

/// A point of a multi-landing stair's path, or a U stair's start (vertex
/// 0) or end: the drag moves it.
class QorGripStairFlightStartEnd : public QorGripStairTyped {
public:
  KYRX_DECLARE_MEMBERS(QorGripStairFlightStartEnd)
  QorGripStairFlightStartEnd() = default;
  QorGripStairFlightStartEnd(QorGripFactory* factory, const KyDbEntity* entity);
  /// The vertex, whether it is the path's last and the point (world) its
  /// end segment turns about.
  void setVertex(int vertex, bool isLast, const KyGePoint3d& neighbour);
  int vertex() const { return mVertex; }
  bool isLast() const { return mIsLast; }
  const KyGePoint3d& neighbourPoint() const { return mNeighbour; }
  Kymo::ErrorStatus applyGripMove(KyDbEntity* entity, const KyGeVector3d& offset) override;
  const QorGripData* gripData() const override;
  const char* toolTip(KyDbGripData* record) override;

private:
  /// The path's vertex moved (or the whole straight stair swung) and where
  /// the grip's point was and is; false for a vertex the path hasn't.
  bool movePathVertex(QorDbStair& stair, const QorStairShapeMultiLanding& path,
                      const KyGeVector3d& offset, KyGePoint3d& before, KyGePoint3d& after) const;
  /// Shows the turn of the end segment about the neighbour point.
  void showTurn(const KyGePoint3d& before, const KyGePoint3d& after);

  KyGePoint3d mNeighbour;
  int mVertex = -1;
  bool mIsLast = false;
};

/// An end point of a multi-landing stair's path that lengthens or shortens
/// the flight it ends.
class QorGripStairLengthen : public QorGripStairTyped {
public:
  KYRX_DECLARE_MEMBERS(QorGripStairLengthen)
  QorGripStairLengthen() = default;
  QorGripStairLengthen(QorGripFactory* factory, const KyDbEntity* entity);
  void setVertex(int vertex) { mVertex = vertex; }
  int vertex() const { return mVertex; }
  /// 34 for a stair that is not laid out along a path.
  Kymo::ErrorStatus applyGripMove(KyDbEntity* entity, const KyGeVector3d& offset) override;
  const QorGripData* gripData() const override;

private:
  int mVertex = -1;
};

/// A side of a flight, whole or at a corner: the drag across the flight
/// moves it; in the second edit mode a whole side becomes a custom edge.
class QorGripStairFlightWidth : public QorGripStairTyped {
public:
  KYRX_DECLARE_MEMBERS(QorGripStairFlightWidth)
  QorGripStairFlightWidth() = default;
  QorGripStairFlightWidth(QorGripFactory* factory, const KyDbEntity* entity);
  /// The flight and the side kind (corners 0 to 3, whole sides 6 and 7).
  void setSide(int component, int kind);
  int component() const { return mComponent; }
  int sideKind() const { return mSideKind; }
  bool isLeft() const { return mLeft; }
  bool atStart() const { return mAtStart; }
  bool atEnd() const { return mAtEnd; }
  /// Moves the side `amount` outwards (inwards when negative).
  Kymo::ErrorStatus changeWidth(QorDbStair& stair, double amount);
  Kymo::ErrorStatus applyGripMove(KyDbEntity* entity, const KyGeVector3d& offset) override;
  const QorGripData* gripData() const override;
  const char* toolTip(KyDbGripData* record) override;

private:
  bool isWholeSide() const { return mSideKind == 6 || mSideKind == 7; }
  /// The side edge moved by `d` and joined to its old ends.
  void offsetAsCustomEdge(const QorStairFlight& flight, QorStairComponent& copy,
                          const KyGeVector2d& d) const;
  /// A corner that has a custom edge takes the edge's end along.
  void moveCustomCorner(const QorStairFlight& flight, QorStairComponent& copy,
                        const KyGeVector2d& d) const;
  /// The facing ends of the neighbours' edges follow the side.
  void moveNeighbours(QorDbStair& stair, const KyGeVector2d& d) const;

  int mComponent = -1;
  int mSideKind = 6;
  bool mLeft = true;
  bool mAtStart = false;
  bool mAtEnd = false;
};

/// The top of the stair: the drag along the stair's normal changes its height.
class QorGripStairHeight : public QorGripStairTyped {
public:
  KYRX_DECLARE_MEMBERS(QorGripStairHeight)
  QorGripStairHeight() = default;
  QorGripStairHeight(QorGripFactory* factory, const KyDbEntity* entity);
  Kymo::ErrorStatus applyGripMove(KyDbEntity* entity, const KyGeVector3d& offset) override;
  const QorGripData* gripData() const override;
};

/// A spiral's radius: the distance from the centre to the dragged point.
class QorGripStairRadius : public QorGripStairTyped {
public:
  KYRX_DECLARE_MEMBERS(QorGripStairRadius)
  QorGripStairRadius() = default;
  QorGripStairRadius(QorGripFactory* factory, const KyDbEntity* entity);
  /// 3 for a stair that is not a spiral.
  Kymo::ErrorStatus applyGripMove(KyDbEntity* entity, const KyGeVector3d& offset) override;
  const QorGripData* gripData() const override;
  KyRxClass* additionalGraphicsClass() const override;
};

/// A spiral's start: the dragged point projected onto its circle.
class QorGripStairRotateFlight : public QorGripStairTyped {
public:
  KYRX_DECLARE_MEMBERS(QorGripStairRotateFlight)
  QorGripStairRotateFlight() = default;
  QorGripStairRotateFlight(QorGripFactory* factory, const KyDbEntity* entity);
  /// 34 for a stair that is not a spiral.
  Kymo::ErrorStatus applyGripMove(KyDbEntity* entity, const KyGeVector3d& offset) override;
  const QorGripData* gripData() const override;
  KyRxClass* additionalGraphicsClass() const override;
};

/// A click puts the stair's turns into editing (or, for winders whose turns
/// grips don't edit, leaves it as it is).
class QorGripStairEditTurns : public QorGrip {
public:
  KYRX_DECLARE_MEMBERS(QorGripStairEditTurns)
  QorGripStairEditTurns() = default;
  QorGripStairEditTurns(QorGripFactory* factory, const KyDbEntity* entity);
  /// 4, or 3 when the stair can't be opened for write.
  Kymo::ErrorStatus hotGrip(int flags) override;
  const QorGripData* gripData() const override;
};

/// An inner vertex of a component's side edge (left for `side` true).
class QorGripStairVertex : public QorGrip {
public:
  KYRX_DECLARE_MEMBERS(QorGripStairVertex)
  QorGripStairVertex() = default;
  QorGripStairVertex(QorGripFactory* factory, const KyDbEntity* entity);
  void setVertex(int component, int vertex, bool side);
  int component() const { return mComponent; }
  int vertex() const { return mVertex; }
  bool side() const { return mSide; }
  Kymo::ErrorStatus applyGripMove(KyDbEntity* entity, const KyGeVector3d& offset) override;
  const QorGripData* gripData() const override;

private:
  int mComponent = -1;
  int mVertex = -1;
  bool mSide = true;
};

/// A segment of a flight's custom side edge: reshaped (mode 0) or moved
/// parallel and joined to its old ends (mode 1).
class QorGripStairCustomEdge : public QorGrip {
public:
  KYRX_DECLARE_MEMBERS(QorGripStairCustomEdge)
  QorGripStairCustomEdge() = default;
  QorGripStairCustomEdge(QorGripFactory* factory, const KyDbEntity* entity);
  void setSegment(int component, int segment, bool side);
  int component() const { return mComponent; }
  int segment() const { return mSegment; }
  bool side() const { return mSide; }
  Kymo::ErrorStatus applyGripMove(KyDbEntity* entity, const KyGeVector3d& offset) override;
  const QorGripData* gripData() const override;

private:
  /// The flight's side offset at one end follows the moved segment.
  void followWithOffset(QorDbStair& stair, const KyGeVector2d& v, bool atEnd) const;

  int mComponent = -1;
  int mSegment = -1;
  bool mSide = true;
};

/// What the spiral grips draw while dragged: the stair's unit circle, in
/// colour 7.
class QorGripAdditionalGraphicsStairRadius : public QorGripAdditionalGraphics {
public:
  KYRX_DECLARE_MEMBERS(QorGripAdditionalGraphicsStairRadius)
  void drawFor(KyDbObjectId entity, QorStreamKymo* stream) override;
};

class QorGripAdditionalGraphicsStairRotateFlight : public QorGripAdditionalGraphics {
public:
  KYRX_DECLARE_MEMBERS(QorGripAdditionalGraphicsStairRotateFlight)
  void drawFor(KyDbObjectId entity, QorStreamKymo* stream) override;
};
