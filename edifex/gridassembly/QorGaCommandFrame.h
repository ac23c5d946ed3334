// QorGaCommandFrame.h - what the grid-assembly commands share: their
// messages, the selection of grid assemblies and the pick of one cell or
// edge of one by its graphics marker.
#pragma once
#include <optional>
#include <vector>

#include "EdifexApp.h"
#include "KyDbObjectId.h"
#include "KyGePoint3d.h"
#include "KyGeVector3d.h"
#include "QorDbGridAssembly.h"
#include "QorTextUtils.h"

/// Prints the module's message `id`, formatted with the arguments.
template <class... Args> void qorGaPrint(unsigned id, const Args&... args)
{
  qorPrintMessage(qorEdifexAppName(), id, args...);
}

/// The grid assemblies selected at the prompt of message `prompt` (the
/// pick-first selection when the command takes it), locked layers left out;
/// none when the prompt did not end normally.
std::vector<KyDbObjectId> qorGaSelectAssemblies(unsigned prompt);
/// One grid assembly picked at the prompt of message `prompt`; null when
/// the prompt did not end normally.
KyDbObjectId qorGaSelectAssembly(unsigned prompt);

/// Parts of a grid assembly picked: the object, the graphics marker of the
/// first, every marker in pick order, and where and along what view the
/// first was picked.
struct QorGaPick {
  KyDbObjectId id;
  int marker = 0;
  std::vector<int> markers;
  KyGePoint3d pickPoint;
  KyGeVector3d viewDirection;
};
/// One part (or with `several`, parts) of one grid assembly picked at the
/// prompt of message `prompt`; a prompt that ends otherwise prints 4228, a
/// pick of no part 4229.
std::optional<QorGaPick> qorGaPickPart(unsigned prompt, bool several = false);

inline bool qorGaIsCellMarker(int marker)
{
  return marker >= kQorGaCellMarkerBase && marker < kQorGaEdgeMarkerBase;
}
inline bool qorGaIsEdgeMarker(int marker)
{
  return marker >= kQorGaEdgeMarkerBase;
}
