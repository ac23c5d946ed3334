// QorWallEndConnectionsTest.cpp
#include "QorEdifexModuleTest.h"
