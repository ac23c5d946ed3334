// KyTestApp.cpp - a module for the linker's tests, built once per name. It
// reports each message it gets on the command line, and its behaviour is
// chosen by the macros it is built with.
#include "KyRxDynamicLinker.h"
#include "KyRxEntryPoint.h"
#include "KyRxHost.h"
#include "KyRxService.h"

KYRX_ENTRY_POINT(KyRx::AppMsgCode message, void* packet)
{
  kyutPrintf("[%s:%d]", TEST_APP_NAME, static_cast<int>(message));
  if (message == KyRx::kInitAppMsg) {
#ifdef TEST_APP_REQUIRES
    if (!kyrxDynamicLinker()->loadApp(TEST_APP_REQUIRES, KyRx::kOnLoadRequest, true, false))
      return KyRx::kRetError;
#endif
#ifdef TEST_APP_FAILS_INIT
    return KyRx::kRetError;
#endif
    kyrxRegisterService(TEST_APP_NAME);
#ifdef TEST_APP_LOCKS
    kyrxLockApplication(packet);
#endif
  }
  if (message == KyRx::kUnloadAppMsg) {
    delete kyrxUnregisterService(TEST_APP_NAME);
#ifdef TEST_APP_REQUIRES
    kyrxDynamicLinker()->unloadApp(TEST_APP_REQUIRES, false);
#endif
  }
  (void)packet;
  return KyRx::kRetOK;
}
