// QorGaCommandFrame.h - what the grid-assembly commands share: their
// messages, the selection of grid assemblies and the pick of one cell or
// edge of one by its graphics marker.
#pragma once
#include <optional>
#include <vector>

#include "EdifexApp.h"
#include "KyDbObjectId.h"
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

/// A part of a grid assembly picked: the object and the graphics marker.
struct QorGaPick {
  KyDbObjectId id;
  int marker = 0;
};
/// One part of one grid assembly picked at the prompt of message `prompt`;
/// a prompt that ends otherwise prints 4228, a pick of no part 4229.
std::optional<QorGaPick> qorGaPickPart(unsigned prompt);

inline bool qorGaIsCellMarker(int marker)
{
  return marker >= kQorGaCellMarkerBase && marker < kQorGaEdgeMarkerBase;
}
inline bool qorGaIsEdgeMarker(int marker)
{
  return marker >= kQorGaEdgeMarkerBase;
}
