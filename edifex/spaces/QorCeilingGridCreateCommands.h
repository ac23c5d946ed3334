// QorCeilingGridCreateCommands.h - the bodies of the ceiling-grid create
// commands: grids placed with the creation jig, seeded from a picked grid.
#pragma once

/// "QorCeilingGridAdd" (the settings on the palette) and "-QorCeilingGridAdd".
void qorCeilingGridAdd(bool withPalette);
/// "QorCeilingGridAddSelected": the jig seeded from a picked regular grid.
void qorCeilingGridAddSelected();
