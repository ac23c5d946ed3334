// QorWorkingPlane.cpp - activation and restoring of a working plane.
#include "QorWorkingPlane.h"

Kymo::ErrorStatus QorWorkingPlane::activate()
{
  KyGePlane current;
  if (auto es = getCurrentPlane(current); es != Kymo::eOk)
    return es;
  // A second activate() ends here while the plane is still current, so mSaved keeps the plane from
  // before the first one.
  if (current.isEqualTo(mPlane))
    return Kymo::eOk;
  const auto es = setCurrentPlane(mPlane);
  // A failed switch saves nothing, so restore() then has nothing to do.
  if (es == Kymo::eOk) {
    mSaved = current;
    mActive = true;
  }
  return es;
}

Kymo::ErrorStatus QorWorkingPlane::restore()
{
  if (!mActive)
    return Kymo::eOk;
  const auto es = restoreCurrentPlane(mSaved);
  if (es == Kymo::eOk)
    mActive = false;
  return es;
}
