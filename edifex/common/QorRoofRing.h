// QorRoofRing.h - the ring test of the roof commands, shared by the
// commands that turn roof faces into roof slabs or cut dormers into them.
#pragma once
#include "QorSlabOutline.h"

/// Whether the ring has more than one segment and makes an outline: closed,
/// of three distinct points or more, not crossing itself.
inline bool qorIsValidRoofRing(const QorSlabRing& ring)
{
  QorSlabOutline probe;
  return ring.count() > 1 && probe.addRing(ring) == Kymo::eOk;
}
