// QorPanelsDemoMaterials.h - PANELDEMO Materials: the Materials page over a
// picked mass element, in a sheet of its own until the entity-display sheet
// holds it.
#pragma once

class QorAppKpx;

/// Says each component's material after OK.
void qorDemoShowMaterials(QorAppKpx* app);
