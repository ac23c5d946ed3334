// QorStreamFormixPoint.h - a drawing point as the solid modeller takes it;
// shared by the streams that hand points to bodies.
#pragma once
#include "FormixValues.h"
#include "KyGePoint3d.h"

inline Formix::Point3d qorToFormix(const KyGePoint3d& p)
{
  return {p.x, p.y, p.z};
}
