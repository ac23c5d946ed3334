// QorUiPromptRoofConvert.h - one roof over picked walls and polylines: the
// union of the walls' cleaned plan outlines and the polylines' rings, its
// largest ring the plate line; each edge takes its plate height from the
// first picked object it lies on and its slopes and overhang from the last
// values the add command used. "QorRoofConvert".
#pragma once
#include <memory>
#include <vector>

#include "KyDbObjectId.h"
#include "KyErrorStatus.h"
#include "QorRoofEdges.h"

class KyDbDatabase;
class KyDbPolyline;
class QorDbRoof;
class QorDbWall;
class QorToolRoof;

/// The polyline's ring, taken as closed whether or not it is: a line no
/// longer than `tol` is left out, and the ring runs counter-clockwise.
/// Empty for fewer than two segments, an area within `tol` of zero, or a
/// ring that crosses itself.
std::vector<QorRoofEdge> qorRoofPolylineRing(const KyDbPolyline& polyline, double tol);

/// The plate outline over the objects' union: the ring of the largest area
/// (the first of equal ones), every edge with its plate height from the
/// first object in `sources` order it lies on. eInvalidInput when no object
/// gives an outline.
Kymo::ErrorStatus qorRoofOutlineFromSources(const KyDbObjectIdArray& sources, double tol,
                                            QorRoofEdges& outline);

/// The slope and overhang of the add command's last values on every edge,
/// with the upper face when its last shape was the double slope: the
/// remembered rise from plate to upper height kept over each edge's own
/// plate height.
void qorRoofApplyCreateDefaults(QorRoofEdges& outline, KyDbDatabase* database, double tol);

class QorUiPromptRoofConvert {
public:
  /// With a tool, the new roof takes what the tool carries after the last
  /// values of the add command ("QorRoofToolToLinework").
  explicit QorUiPromptRoofConvert(QorToolRoof* tool = nullptr) : mTool(tool) {}
  /// Asks for walls and polylines, whether to erase them, and adds the roof.
  void run();
  /// The roof over the sources, appended to the current space and selected;
  /// the sources are erased, when asked, only once the roof is in.
  Kymo::ErrorStatus convert(const KyDbObjectIdArray& sources, bool erase, double tol);

private:
  QorToolRoof* mTool;
};
