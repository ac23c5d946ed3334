// QorCeilingGridCreateCommandsStub.cpp - stands in for the creation jig's
// commands until they come.
#include "QorCeilingGridCreateCommands.h"

#include "KyRxHost.h"

void qorCeilingGridAdd(bool)
{
  kyutPrintf("\nnot available");
}

void qorCeilingGridAddSelected()
{
  kyutPrintf("\nnot available");
}
