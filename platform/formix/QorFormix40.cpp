// QorFormix40.cpp - the modeller as a host module: it registers its service
// so that modules needing it can check it is there.
#include "KyRxEntryPoint.h"
#include "KyRxService.h"

KYRX_ENTRY_POINT(KyRx::AppMsgCode message, void*)
{
  switch (message) {
  case KyRx::kInitAppMsg:
    kyrxRegisterService("QorFormix40");
    return KyRx::kRetOK;
  case KyRx::kUnloadAppMsg:
    delete kyrxUnregisterService("QorFormix40");
    return KyRx::kRetOK;
  default:
    return KyRx::kRetOK;
  }
}
