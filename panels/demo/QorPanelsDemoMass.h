// QorPanelsDemoMass.h - PANELDEMO CreateBox and Modify: a box mass element
// placed through a create prompt beside its create dialog, and picked mass
// elements changed through a modify prompt beside its modify dialog; the
// model space's mass elements the lists show.
#pragma once
#include "KyDbObjectId.h"

class KyDbDatabase;
class QorAppKpx;

/// Places one box mass element at the location given, with the sizes and
/// style the dialog and the command line chose.
void qorDemoCreateBox(QorAppKpx* application);
/// Changes the picked mass elements' sizes and style in one transaction.
void qorDemoModifyMassElements(QorAppKpx* application);
/// The mass elements of the drawing's model space, in its order; none
/// without a drawing.
KyDbObjectIdArray qorDemoModelSpaceMassElements(KyDbDatabase* database);
