// QorPanelsDemoLayoutTools.h - the demonstration module's block tool and
// 2d layout-grid tool for the host's tool palettes: their settings kept in
// memory beside an element of the class, so that their XML can be tried.
#pragma once
#include "KyComBase.h"

/// The stock tools' class ids, registered as palette tool classes while the
/// module is loaded.
inline constexpr CLSID kQorDemoBlockToolClass = {
    0x4C6F1D30, 0x5B3A, 0x4E7D, {0x9A, 0x41, 0x27, 0xC8, 0x3E, 0x11, 0x90, 0x5B}};
inline constexpr CLSID kQorDemoLayoutGridToolClass = {
    0x4C6F1D31, 0x5B3A, 0x4E7D, {0x9A, 0x41, 0x27, 0xC8, 0x3E, 0x11, 0x90, 0x5B}};
class QorToolBase;

void qorDemoRegisterLayoutTools();
void qorDemoUnregisterLayoutTools();
/// Whether the tool is one of the two (their code goes with the module).
bool qorDemoIsLayoutTool(const QorToolBase* tool);
