// QorSlabConvert.h - slabs made from closed polylines and walls: the
// selection sorted, the placement asked (or taken from a slab tool), each
// outline placed by height and justification and made a copy of a
// template slab; "QorSlabConvert" and "QorSlabToolToLinework". The roof-slab
// conversion shares them with a roof-slab template.
#pragma once
#include <vector>

#include "KyComObject.h"
#include "KyDbObjectId.h"
#include "KyGePoint3d.h"
#include "KyGeVector3d.h"

class KyDbDatabase;
class QorDbSlabBase;
class QorToolSlabBase;

/// Vertical justification of an outline: which face of the slab it gives.
enum QorSlabJustification : int {
  kQorSlabTop = 0,
  kQorSlabCenter = 1,
  kQorSlabBottom = 2,
  kQorSlabSlopeline = 3
};

/// Closed polylines (an open one is named and skipped), walls and roofs of
/// the selection; true when any list got an id.
bool qorSortConvertSelection(const KyDbObjectIdArray& ids, KyDbObjectIdArray& polylines,
                             KyDbObjectIdArray& walls, KyDbObjectIdArray& roofs);
/// The base height a conversion offers in the drawing's linear unit: 2.4 m,
/// 24 dm, 2400 mm, 96 in feet and inches (and without set-up), 240 otherwise.
double qorSlabDefaultBaseHeight(KyDbDatabase* database);
/// Raises the outline to the base height (projected) and returns the point
/// of the slab's top face above its first point, for the justification
/// (the outline is the slab's top, middle, bottom or slope line) and the
/// offset of the style's first component. False, nothing changed, for fewer
/// than three points.
bool qorPlaceSlabOutline(std::vector<KyGePoint3d>& points, KyGePoint3d& base, KyDbObjectId styleId,
                         double thickness, int justification, double baseHeight, bool projected);
/// Places the outline and adds a copy of the template on it, run counter-
/// clockwise about the UCS z axis; the new id goes to `made`. False, with a
/// message, when no slab was added.
bool qorMakeSlabFromPoints(std::vector<KyGePoint3d> points, const QorDbSlabBase& slabTemplate,
                           bool projected, double baseHeight, int justification,
                           KyDbObjectIdArray& made);
/// A copy of the template on the outline (projected along the UCS z axis,
/// or in plan), with the settings of the slab tool the drawing ran last,
/// its top face through `base`, its slope rising square to `direction`,
/// appended to the current space.
bool qorAddSlabFromOutline(const std::vector<KyGePoint3d>& points,
                           const QorDbSlabBase& slabTemplate, bool projected,
                           const KyGePoint3d& base, const KyGeVector3d& direction,
                           KyDbObjectIdArray& made);
/// One slab per closed polyline; the polylines that gave one go to
/// `converted`. The placement comes from the tool where it carries it, the
/// rest is asked; a cancelled question makes none. False when there were
/// none or a question was cancelled.
bool qorConvertPolylinesToSlabs(const KyDbObjectIdArray& polylines, KyDbObjectIdArray& converted,
                                QorDbSlabBase& slabTemplate, KyDbObjectIdArray& made,
                                QorToolSlabBase* tool);
/// Walls that make one chain give one slab when the template is flat;
/// otherwise each wall gives a square on its side. The walls that became
/// part of a slab go to `used`. False when there were none or a question
/// was cancelled.
bool qorConvertWallsToSlabs(KyDbObjectIdArray walls, KyDbObjectIdArray& used,
                            QorDbSlabBase& slabTemplate, KyDbObjectIdArray& made,
                            QorToolSlabBase* tool);
/// Converts the roofs among the selection; the roofs that converted go to
/// `converted`. False when none was tried.
using QorConvertRoofsStep = bool (*)(const KyDbObjectIdArray& roofs, KyDbObjectIdArray& converted,
                                     KyDbObjectIdArray& made, QorToolSlabBase* tool,
                                     const QorDbSlabBase& slabTemplate);
/// The conversion of the kind (0 slabs, 1 roof slabs): the selection, the
/// erase question, polylines and walls each a copy of a template of the
/// kind, roofs by `convertRoofs` when given (only then are roofs picked),
/// what was made reported and shown on the palette.
void qorConvertToSlabs(int kind, QorToolSlabBase* tool, QorConvertRoofsStep convertRoofs);
/// "QorSlabConvert" (no tool) and "QorSlabToolToLinework" (the tool that started it).
void qorSlabConvertCommand(QorToolSlabBase* tool);
/// The slab-base tool recorded for the current drawing, held by `recorded`; null without one.
QorToolSlabBase* qorRecordedSlabTool(CComPtr<IUnknown>& recorded);
/// The conversion with the slab tool recorded for the current drawing;
/// nothing without one.
void qorSlabToolToLineworkCommand();
