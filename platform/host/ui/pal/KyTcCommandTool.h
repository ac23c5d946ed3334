// KyTcCommandTool.h - the host's own kind of tool: it runs a command line.
#pragma once
#include "KyTcCatalog.h"

inline constexpr CLSID CLSID_KyTcCommandTool = {
    0xE67FE28D, 0x9485, 0x46E4, {0x9E, 0x68, 0x75, 0xC5, 0x16, 0x82, 0xCC, 0x6A}};

/// Registers the command tool's stock tool under its class id. A command
/// tool keeps its command line as the element "Command" of its settings
/// (shown on the property palette while edited) and sends it to the current
/// drawing when clicked: it runs once the running command has ended.
HRESULT kytcRegisterCommandTool();
