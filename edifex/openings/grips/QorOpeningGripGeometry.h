// QorOpeningGripGeometry.h - where the grips of a door, window or opening
// stand and what they need to know of it: its frame of axes and sizes, the
// points on its bottom, top and jambs, its anchor and the standard sizes of
// its style. Made on the stack for one request of grips, never kept.
#pragma once
#include <vector>

#include "KyDbObjectId.h"
#include "KyErrorStatus.h"
#include "KyGePoint3d.h"
#include "KyGeVector3d.h"

class KyDbEntity;
class QorDbGeo;
class QorDbOpenFiller;
class QorDbOpeningBase;

/// What the grips of an element set in a wall, in a grid-assembly cell or
/// free read of its anchor.
struct QorGripAnchorReading {
  /// In a cell of a grid assembly, which places and sizes it.
  bool inCell = false;
  bool anchoredToCurve = false;
  bool flipX = false, flipY = false, flipZ = false;
  /// The curve anchor's offset across the wall.
  double withinOffset = 0.0;
  /// The height of the element's bottom the anchor's up offset gives.
  double sillOffset = 0.0;
  /// What an anchor to references refers to first; null for none.
  KyDbObjectId anchorRefId;
  /// What the curve anchor's along offset measures (1 the start edge, 2 the
  /// middle, 3 the end edge) and its up offset (1 the top, 2 the middle, 3
  /// the bottom); 0 without a curve anchor.
  int widthAnchorKind = 0, heightAnchorKind = 0;

  /// Reads the element's anchor afresh; `height` is the element's.
  void readAnchor(QorDbGeo& element, double height);
};

struct QorOpeningGripGeometry : QorGripAnchorReading {
  // Base layer: every opening.
  KyGePoint3d origin;
  KyGeVector3d xAxis, yAxis, zAxis;
  KyGePoint3d midBottom, startBottom, endBottom;
  /// The bottom points moved twice the depth to the front of the wall.
  KyGePoint3d midOutside, startOutside;
  double width = 0.0, height = 0.0, rise = 0.0;
  double frameWidth = 0.0, depth = 0.0, doorStyleInset = 0.0;
  /// Width and height are the sizes inside the frame, which lies beyond them.
  bool sizeExcludesFrame = false;
  /// False in a grid-assembly cell: the cell gives the size and place.
  bool resizable = true;

  // Opening layer.
  KyGePoint3d midTop, startInner, endInner, topInner, bottomInner;
  /// The stop of a door's style and, measured outside, the frame: the size
  /// the opening keeps at the least, per side (and both sides).
  double inset = 0.0, doubleInset = 0.0;
  int shapeKind = 0;

  // Open-filler layer: doors and windows.
  bool hasStandardSizes = false, riseInStandardSizes = false, isStandardSize = false;
  /// Each standard value once: positive when a standard size with it fits
  /// the opening's other present sizes, negative otherwise.
  std::vector<double> standardWidths, standardHeights, standardRises;
  /// The frame edge opposite the one the width is measured to.
  KyGePoint3d measurementPoint;

  /// Each fills its layer and those below (once): the first failure, 3 for
  /// an entity of another kind.
  Kymo::ErrorStatus fillBase(KyDbEntity* entity);
  Kymo::ErrorStatus fillOpening(KyDbEntity* entity);
  Kymo::ErrorStatus fillOpenFiller(KyDbEntity* entity);

  /// Adds v to a signed list of standard values (see the lists).
  static void addStandardValue(std::vector<double>& values, double v, bool matching);

private:
  void placeBottomPoints(QorDbOpeningBase& opening);
  /// The analysis of the style's standard sizes; false without any.
  bool readStandardSizes(const QorDbOpenFiller& filler);

  bool mBaseDone = false, mOpeningDone = false, mFillerDone = false;
};
