// QorPanelsDemoSheet.h - PANELDEMO Sheet, StyleSheet, Kymo and AnchorSheet:
// the object sheet over the picked objects with the shared pages, the style
// sheet of a mass-element style, the host-properties sheet and the object
// sheet with the anchor page of the picked objects' kind.
#pragma once

class QorAppKpx;

/// The pick-first selection, else the objects picked, in a sheet of the
/// General, Layer, Colour, Linetype and Notes pages; OK applies them all.
void qorDemoShowSheet(QorAppKpx* app);
/// Asks for a mass-element style's name and opens its style sheet.
void qorDemoShowStyleSheet(QorAppKpx* app);
/// The host-properties sheet over the pick-first selection, else the objects picked.
void qorDemoShowKymoSheet();
/// The pick-first selection, else the objects picked, in a sheet of the
/// curve-anchor page or the node-anchor page, as the first anchored object's
/// anchor is; the objects of the other kind are left out by the page.
void qorDemoShowAnchorSheet(QorAppKpx* app);
