// QorPanelsDemoSheet.h - PANELDEMO Sheet, StyleSheet and Kymo: the object
// sheet over the picked objects with the shared pages, the style sheet of a
// mass-element style, and the host-properties sheet.
#pragma once

class QorAppKpx;

/// The pick-first selection, else the objects picked, in a sheet of the
/// General, Layer, Colour, Linetype and Notes pages; OK applies them all.
void qorDemoShowSheet(QorAppKpx* app);
/// Asks for a mass-element style's name and opens its style sheet.
void qorDemoShowStyleSheet(QorAppKpx* app);
/// The host-properties sheet over the pick-first selection, else the objects picked.
void qorDemoShowKymoSheet();
