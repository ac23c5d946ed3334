// QorWallCleanupTest.cpp
#include "QorEdifexModuleTest.h"
