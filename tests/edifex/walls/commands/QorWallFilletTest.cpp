// QorWallFilletTest.cpp
#include "QorEdifexModuleTest.h"
