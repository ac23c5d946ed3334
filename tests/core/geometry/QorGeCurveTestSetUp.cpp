// QorGeCurveTestSetUp.cpp - class registration as the library's start-up does it.
#include "QorGeCurveTestSetUp.h"

#include "KyRxClass.h"
#include "QorClassInfoRecord.h"
#include "QorClassNumbers.h"
#include "QorCoreApp.h"

void qorGeTestSetUp()
{
  static const bool done = [] {
    qorAddClassNumberTableRef();
    registerModuleClasses(gQorCoreModule, qorCoreAppName());
    kyrxBuildClassHierarchy();
    qorRegisterCoreClassNumbers();
    return true;
  }();
  (void)done;
}
