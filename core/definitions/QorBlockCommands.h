// QorBlockCommands.h - QorMaskBlockAdd, which places a mask block and masks
// the picked building objects with it.
#pragma once

void qorAddBlockCommands();
void qorRemoveBlockCommands();
