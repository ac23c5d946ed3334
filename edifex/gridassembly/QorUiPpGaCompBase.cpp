// QorUiPpGaCompBase.cpp - the component page of grid-assembly style sheets.
#include "QorUiPpGaCompBase.h"

IMPLEMENT_DYNAMIC(QorUiPpGaCompBase, QorUiPpFloatingViewerBased)
