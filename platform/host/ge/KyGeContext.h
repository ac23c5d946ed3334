// KyGeContext.h - process-wide state of the geometry library: the global tolerance and
// the rule that picks an arbitrary perpendicular of a vector.
#pragma once
#include "KyGeTol.h"

class KyGeVector3d;

/// Everything here is read at call time: a caller that replaces gTol (saving a copy and
/// restoring it afterwards) changes every comparison that takes the default tolerance.
class KyGeContext {
public:
  /// The global tolerance; default arguments of the whole library read it.
  static KyGeTol gTol;
  /// Answers a vector perpendicular to its argument (not normalised; zero for a zero
  /// vector). The default is the arbitrary-axis rule: world z crossed with the vector,
  /// or world y crossed with it when the vector is within 1/64 of the z axis.
  static KyGeVector3d (*gOrthoVector)(const KyGeVector3d& vector);
};
