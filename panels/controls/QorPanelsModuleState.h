// QorPanelsModuleState.h - the panel module's state, made current while the
// frames, splitters and tabs make windows, so that the panel module's own
// resources are found.
#pragma once
#include "KyAfxModule.h"
#include "QorPanelsApp.h"

inline AFX_MODULE_STATE* qorPanelsModuleState()
{
  return kyAfxModuleState(qorPanelsAppName());
}
