// QorSpaceBoundaryConvert.h - space boundaries made from linework, from the
// cut outlines of slices and from spaces; and the commands that change the
// edges of a boundary: edges added from linework, a joint, the edges sheet,
// values matched from another edge, edges removed.
#pragma once
#include <cstddef>
#include <memory>
#include <vector>

#include "KyDbObjectId.h"

class KyGeCurve3d;
class QorToolBase;

/// Lines, arcs and circles (each in two half circles) as 3d curves, and the
/// segments of lightweight polylines, in order; other entities, entities
/// that can't be opened and arcs or circles without radius give none.
std::vector<std::unique_ptr<KyGeCurve3d>> qorCurvesFromEntities(const KyDbObjectIdArray& ids);

/// What a conversion made: the new boundaries and the curves left out
/// because their ends lie at different heights.
struct QorBoundariesFromCurves {
  KyDbObjectIdArray made;
  std::size_t leftOut = 0;
};
/// One new boundary for each height the curves lie at (heights compared
/// exactly), its coordinate system raised to that height and its edges the
/// curves flattened onto it, of the drawing's edge defaults. The tool's
/// settings, when one is given, go to every new boundary; without one the
/// new boundaries show on the property palette. Says how many were made.
QorBoundariesFromCurves
qorCreateBoundariesFromCurves(const std::vector<std::unique_ptr<KyGeCurve3d>>& curves,
                              QorToolBase* tool);

/// The conversions below, the tool's settings (when one is given) going
/// to every new boundary instead of the palette showing them.
void qorConvertLineworkToBoundaries(QorToolBase* tool);
void qorConvertSlicesToBoundaries(QorToolBase* tool);
void qorConvertSpacesToBoundary(QorToolBase* tool);

/// "QorSpaceBoundaryConvertEdge": selected linework to boundaries, erased
/// when the user says so.
void qorSpaceBoundaryConvertEdgeCommand();
/// "QorSpaceBoundaryConvertSlice": the rings of selected slices' cuts.
void qorSpaceBoundaryConvertSliceCommand();
/// "QorSpaceBoundaryConvertSpace" and "QorSpaceBoundarySplit": one new
/// boundary, in the first space's plane, that takes in the selected spaces.
void qorSpaceBoundaryConvertSpaceCommand();

/// "QorSpaceBoundaryConvertEdges": linework flattened onto a picked
/// boundary's plane becomes new edges of it.
void qorSpaceBoundaryConvertEdgesCommand();
/// "QorSpaceBoundaryInsertJoint": the edge at a picked point is divided there.
void qorSpaceBoundaryInsertJointCommand();
/// "QorSpaceBoundaryEdge": the edges sheet for the picked edges.
void qorSpaceBoundaryEdgeCommand();
/// "MAtch" of the edges menu: width, height, justification or all three of
/// one edge given to picked edges.
void qorSpaceBoundaryMatchEdgesCommand();
/// "QorSpaceBoundaryRemoveEdges": the picked edges go.
void qorSpaceBoundaryRemoveEdgesCommand();
