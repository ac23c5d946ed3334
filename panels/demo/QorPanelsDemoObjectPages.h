// QorPanelsDemoObjectPages.h - PANELDEMO BlockRef, ClipVol and Classify: the
// block-reference and clip-volume pages in a floating-viewer sheet over the
// picked references or volumes, and the classification page over the styles
// of the picked objects.
#pragma once

class QorAppKpx;

/// The scale page over the pick-first selection's block references, else those picked.
void qorDemoShowBlockRefSheet(QorAppKpx* app);
/// The clip-volume page over the pick-first selection's clip volumes, else those picked.
void qorDemoShowClipVolSheet(QorAppKpx* app);
/// The classification page over the styles of the picked objects; the page
/// edits the last of them.
void qorDemoShowClassifySheet(QorAppKpx* app);
