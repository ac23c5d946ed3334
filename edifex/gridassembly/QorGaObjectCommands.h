// QorGaObjectCommands.h - the grid-assembly commands that work on whole
// objects: edit depth, own or style grid, merges, interferences and the
// miter of two assemblies meeting at a corner.
#pragma once
#include <cstdint>
#include <vector>

#include "KyDbObjectId.h"
#include "KyGeVector3d.h"

class KyDbCurve;
class QorDbGridAssembly;

/// Each grid assembly of the ids, opened for write, takes the edit depth;
/// ids that don't open are skipped.
void qorGaSetEditDepth(const std::vector<KyDbObjectId>& ids, std::uint16_t depth);

void qorGaSetEditDepthCommand();
void qorGaSetEditDepth1Command();
void qorGaSetEditDepth2Command();
void qorGaSetEditDepth3Command();
void qorGaSetEditDepthAllCommand();
void qorGaSetEditDepthOffCommand();

void qorGaCopyFromStyleCommand();
void qorGaMakeStyleBasedCommand();

void qorGaMergeCellsCommand();

void qorGaInterferenceAddCommand();
void qorGaInterferenceRemoveCommand();
/// "Add" or "Remove" again and again until Enter or a cancel.
void qorGaInterferenceCommand();

/// The curve's first derivative at its start or at its end parameter.
KyGeVector3d qorCurveEndTangent(const KyDbCurve& curve, bool atStart);
/// Miters the two assemblies at the ends of their baselines nearest each
/// other, along the corner's bisector; false (nothing changed) when either
/// gives no baseline.
bool qorGaMiterCorner(QorDbGridAssembly& first, QorDbGridAssembly& second);
void qorGaSetMiterAnglesCommand();
