// QorPanelsDemoAnchors.h - PANELDEMO Anchor: the worksheet of the picked
// objects' anchor kind.
#pragma once

/// Opens the worksheet of the first anchored object's anchor kind over the
/// picked objects (the free-anchor worksheet for objects anchored to nothing)
/// and says what it did.
void qorDemoEditAnchors();
