// QorSpaceGeometryCommands.h - spaces made from closed polylines and
// polygons, and the commands that join, divide and swap spaces or change
// the objects their floors leave out.
#pragma once
#include <memory>

class KyDbDatabase;
class KyGeMatrix3d;
class QorDbSpace;
class QorToolBase;

/// A new space of the drawing's defaults and standard style in the
/// coordinate system, on its layer.
std::unique_ptr<QorDbSpace> qorNewSpaceIn(KyDbDatabase* db, const KyGeMatrix3d& ecs);

/// Asks for a closed polyline until one that gives an outline is picked,
/// then whether to erase it, and adds one space on it. The tool's settings,
/// when one is given, go to the new space.
void qorConvertPolylineToSpace(QorToolBase* tool);
/// The same from a polygon, whose outline and coordinate system the space takes.
void qorConvertPolygonToSpace(QorToolBase* tool);

/// "QorSpaceToolToLinework" and "QorSpaceToolToQorPolygon": the conversions
/// with the space tool recorded for the current drawing; nothing without one.
void qorSpaceToolToLineworkCommand();
void qorSpaceToolToQorPolygonCommand();

/// "QorSpaceConvert": Polyline (the default) or Qorpolygon.
void qorSpaceConvertCommand();
void qorSpaceJoinCommand();
void qorSpaceDivideCommand();
void qorSpaceSwapCommand();
/// Add or Remove, asked again until Enter.
void qorSpaceInterferenceCommand();
