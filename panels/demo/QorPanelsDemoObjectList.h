// QorPanelsDemoObjectList.h - PANELDEMO ObjectList: the drawing's mass
// elements in the object list, their width and height edited in place as
// lengths and their style chosen from the drawing's styles; OK writes what
// changed.
#pragma once

class QorAppKpx;

/// Shows the list in a dialog; OK changes the elements whose row changed.
void qorDemoEditObjectList(QorAppKpx* application);
