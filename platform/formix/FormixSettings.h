// FormixSettings.h - the modeller's process-wide settings: tolerances, the
// default face colour and how thoroughly bodies are checked.
#pragma once

namespace Formix {

/// Absolute tolerance of point comparisons, and its square.
extern double gEpsAbs;
extern double gEpsAbsSqrd;
/// Squared tolerance of unit-vector comparisons.
extern double gEpsNorSqrd;
/// Colour given to new faces.
extern int gDefaultColor;

/// Sets the absolute tolerance; throws the modeller's error code 3 for a
/// value that is not finite and positive, leaving the old one.
void setEpsAbs(double epsAbs);
/// 0 checks nothing beyond what every operation needs; higher levels check more.
void SetValidityCheckingLevel(int level);
int getValidityCheckingLevel();

} // namespace Formix
