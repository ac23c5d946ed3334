// QorBlockCommands.h - QorMvBlockAdd, which places a multi-view block
// (making its definition from named blocks when new), and QorMaskBlockAdd,
// which places a mask block and masks the picked building objects with it.
#pragma once

void qorAddBlockCommands();
void qorRemoveBlockCommands();
