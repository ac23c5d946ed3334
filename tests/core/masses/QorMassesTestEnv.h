// QorMassesTestEnv.h - a drawing as the working drawing with the library's
// services in place, for the mass-element and solid-body tests.
#pragma once
#include "QorModelTestClasses.h"

class QorMassesTest : public QorWorkingDrawingTest {
protected:
  /// Sets the drawing's facet deviation.
  void setFacetDeviation(double deviation);
};
