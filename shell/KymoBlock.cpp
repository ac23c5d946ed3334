// KymoBlock.cpp - the host's block plug-in, which modules load before they
// offer block pages. It adds nothing of its own here yet: loading and
// unloading it is what its callers rely on.
#include "KyRxEntryPoint.h"

KYRX_ENTRY_POINT(KyRx::AppMsgCode, void*)
{
  return KyRx::kRetOK;
}
