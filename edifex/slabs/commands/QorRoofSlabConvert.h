// QorRoofSlabConvert.h - roof slabs made from closed polylines and walls, as
// slabs are, and from roofs: every face of a roof one roof slab of a chosen
// style, with the roof's thickness, the face's slope and its eave's
// overhang; "QorRoofSlabConvert" and "QorRoofSlabToolToLinework".
#pragma once
#include <memory>
#include <vector>

#include "KyDbObjectId.h"
#include "KyGePoint3d.h"

struct QorRoofFace;
class QorDbRoofSlab;
class QorToolSlabBase;

/// A roof slab of one roof face: its outline on the face's underside (edge
/// 0 the eave or the edge the face rises from, pulled back to the plate
/// line by the eave's overhang), and where its top face lies.
struct QorRoofSlabFace {
  std::vector<KyGePoint3d> outline;
  /// Of edge 0; 0 where the face has no eave or it can't be pulled back.
  double overhang = 0.0;
  /// A point of the roof slab's top face, above the outline's first point.
  KyGePoint3d top;
  /// The face's underside, corner for corner with the outline.
  std::vector<KyGePoint3d> lower;
};

/// The roof slab of the face for a roof `thickness` thick whose eaves are
/// cut `edgeCut`, its outline lowered by `offset` square to the face (the
/// roof-slab style's offset). False for a face of fewer than three corners.
bool qorRoofSlabFaceOutline(const QorRoofFace& face, double thickness, int edgeCut, double offset,
                            QorRoofSlabFace& made);
/// A roof slab of the style on the face's outline, rising as the face does,
/// not yet in the drawing; null when the library refuses it. When the
/// library gives the outline another number of edges than the face has
/// corners, the roof slab takes the face's underside without the overhang.
std::unique_ptr<QorDbRoofSlab> qorRoofSlabOfFace(const QorRoofFace& face,
                                                 const QorRoofSlabFace& made, double thickness,
                                                 KyDbObjectId styleId);
/// Every face of the roof one roof slab of the style, appended to the
/// current space; the new ids go to `made`. False when the roof or the
/// style can't be opened or a face's roof slab is refused or can't be added
/// (those made stay); faces of fewer than three corners are skipped. A
/// style that assigns its edge styles does not while the roof converts.
bool qorRoofSlabsFromRoof(KyDbObjectId roofId, KyDbObjectId styleId, KyDbObjectIdArray& made);
/// The roof-slab style asked by name, the drawing's standard one offered;
/// "?" lists them. 0 with the id, 3 when cancelled or the name is unknown.
int qorRoofSlabAskStyle(KyDbObjectId& styleId);
/// "QorRoofSlabConvert" (no tool) and the conversion a roof-slab tool starts.
void qorRoofSlabConvertCommand(QorToolSlabBase* tool);
/// The conversion with the slab-base tool recorded for the current drawing;
/// nothing without one.
void qorRoofSlabToolToLineworkCommand();
