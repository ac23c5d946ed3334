// QorWallModifierCommands.h - wall modifiers added between two points on a
// component's face, made from a polyline drawn along it, and removed again.
#pragma once
#include <memory>
#include <string>

#include "KyDbObjectId.h"
#include "KyGePoint3d.h"

class QorDbWallModStyle;

/// Adds a modifier to the face of the wall's component nearest to `first`,
/// from there to `second` (world points), and its twin on the component's
/// other face when the dialog asks for one; the number added (0 to 2).
/// Without a style the depth is asked for and the dialog may choose one;
/// with one it is stored under `name` (deleted when anything fails).
int qorAddWallModifier(const KyGePoint3d& first, const KyGePoint3d& second, const std::string& name,
                       std::unique_ptr<QorDbWallModStyle> style, KyDbObjectId wallId);

void qorWallModifierAddCommand();
void qorWallModifierConvertCommand();
void qorWallModifierRemoveCommand();
