// QorUiPromptWinAssemblyCreateEx.cpp - the window-assembly instance of the
// opening create prompt.
#include "QorUiPromptWinAssemblyCreateEx.h"

#include "QorCurtainWallStyles.h"

QorUiPromptWinAssemblyCreateEx::QorUiPromptWinAssemblyCreateEx()
    : QorUiPromptOpenFillerCreateEx("QOR_WINDOW_ASSEMBLY_STYLES", QorDbWindowAssemblyStyle::desc())
{
}
