// QorEdifexAnchors.h - the element library's further anchors: an object
// following a wall, a window assembly in its wall, and the anchors of
// building elements that stand free, follow a curve or sit on a layout node.
#pragma once

#include "QorDbAnchorEntToLayout.h"
#include "QorDbAnchorOpeningBaseToWall.h"

/// Any object that moves with a wall: a curve anchor whose curve is a wall.
class QOR_EDIFEX_API QorDbAnchorEntToWall : public QorDbAnchorEntToCurve {
  QOR_EDIFEX_CLASS_MEMBERS(QorDbAnchorEntToWall)

public:
  KyDbObjectId wallId() const { return curveId(); }
  /// Follows a wall; anything else is refused (eNotThatKindOfClass) and the
  /// anchor keeps the wall it had.
  Kymo::ErrorStatus setCurve(KyDbObjectId id) override;
};

/// A window assembly in its wall: it cuts the wall as a door or window does,
/// so it is an opening's wall anchor with a class of its own.
class QOR_EDIFEX_API QorDbAnchorWindowAssemblyToWall : public QorDbAnchorOpeningBaseToWall {
  QOR_EDIFEX_CLASS_MEMBERS(QorDbAnchorWindowAssemblyToWall)
};

/// A building element placed by its own coordinate system alone.
class QOR_EDIFEX_API QorDbAnchorElemFree : public QorDbAnchor {
  QOR_EDIFEX_CLASS_MEMBERS(QorDbAnchorElemFree)
};

/// A building element along any curve.
class QOR_EDIFEX_API QorDbAnchorElemToCurve : public QorDbAnchorEntToCurve {
  QOR_EDIFEX_CLASS_MEMBERS(QorDbAnchorElemToCurve)
};

/// A building element on a node of a layout curve or grid.
class QOR_EDIFEX_API QorDbAnchorElemToNode : public QorDbAnchorEntToLayoutNode {
  QOR_EDIFEX_CLASS_MEMBERS(QorDbAnchorElemToNode)
};
