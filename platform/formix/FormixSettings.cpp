// FormixSettings.cpp - the modeller's settings.
#include "FormixSettings.h"

#include <cmath>

namespace Formix {

// Keeps the settings as plain globals; setEpsAbs replaces the absolute tolerance and its square
// together, so 1e-3 gives 1e-6, and leaves the unit-vector tolerance alone.
double gEpsAbs = 1e-6;
double gEpsAbsSqrd = 1e-12;
double gEpsNorSqrd = 1e-20;
int gDefaultColor = 0;

namespace {
int gValidityLevel = 0;
constexpr int kInvalidInput = 3;
} // namespace

void setEpsAbs(double epsAbs)
{
  // Checked before either global is written.
  if (!std::isfinite(epsAbs) || epsAbs <= 0.0)
    throw kInvalidInput;
  gEpsAbs = epsAbs;
  gEpsAbsSqrd = epsAbs * epsAbs;
}

void SetValidityCheckingLevel(int level)
{
  gValidityLevel = level < 0 ? 0 : level;
}
int getValidityCheckingLevel()
{
  return gValidityLevel;
}

} // namespace Formix
