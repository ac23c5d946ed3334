// QorEdifexCore.h - what the building-element object library QorEdifexCore40
// offers its plug-ins: the export mark, the services and the start-up hook.
#pragma once

class QorAppOvx;

/// Marks what the library exports; everything else stays inside it.
#define QOR_EDIFEX_API __attribute__((visibility("default")))

/// Handed over by a plug-in at start-up; the library keeps it and deletes it
/// with its services.
class QOR_EDIFEX_API QorEdifexHook {
public:
  virtual ~QorEdifexHook();
};

extern "C" {
/// Makes the library's services for the plug-in, or adds it as one more user:
/// 0, or 3 when the library's module has not started (a plug-in that did not
/// name it as a prerequisite); the plug-in's init fails then.
QOR_EDIFEX_API int qorCreateEdifexServices(QorAppOvx* app);
/// The plug-in leaves; the last user takes the services (and the hook) away.
QOR_EDIFEX_API void qorDestroyEdifexServices(QorAppOvx* app);
/// The library takes the hook, deleting the one it held; null clears it.
QOR_EDIFEX_API void qorSetEdifexHook(QorEdifexHook* hook);
}
