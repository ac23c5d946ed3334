// QorPanelsDemoLayerOverride.h - PANELDEMO LayerOverride: the layer-name
// override of a picked building object, kept for the session, in the
// layer-override worksheet.
#pragma once

/// Says the override text the worksheet hands back and whether the box is ticked.
void qorDemoEditLayerOverride();
