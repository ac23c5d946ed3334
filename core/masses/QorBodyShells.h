// QorBodyShells.h - a modeller body as stored shell records: its faces'
// loops as a host face list with face and edge data by colour mode.
#pragma once
#include <memory>
#include <vector>

#include "KyErrorStatus.h"

namespace Formix {
class Body;
}
class QorStorageShell;
class QorStreamColorToPropsMap;

/// Appends one shell of the body's faces (holes as negative loops, points
/// shared between faces, points in the middle of straight runs left out).
/// Face mode 1 or 2 gives each face entry its face's colour; edge mode 1 or
/// 2 each edge its colour, 3 the colour index, layer and linetype of the
/// colour's component in the map (colour 0 and null ids without one).
/// Edges carry visibility 2 for facet edges of smooth surfaces, 1 for the
/// others, when the body has any. Loops of fewer than three points are left
/// out (a face whose outer loop is one of them with its holes); a body left
/// with fewer than three points gives no shell (eInvalidInput).
Kymo::ErrorStatus qorBodyToStorageShells(const Formix::Body& body,
                                         std::vector<std::unique_ptr<QorStorageShell>>& shells,
                                         const QorStreamColorToPropsMap* colors, int faceMode,
                                         int edgeMode);
