// QorTestNoService.cpp - a module that loads but registers no service, as a
// broken prerequisite would.
#include "KyRxEntryPoint.h"

KYRX_ENTRY_POINT(KyRx::AppMsgCode, void*)
{
  return KyRx::kRetOK;
}
