// QorClipVolCommands.h - QorClipVolAdd, which places a clip volume behind a
// picked cut line over the chosen objects, and QorClipVolResultAdd, which
// cuts them and places what the cut keeps. They stand in until the section
// commands come.
#pragma once

void qorAddClipVolCommands();
void qorRemoveClipVolCommands();
