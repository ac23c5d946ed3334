// QorBodyTestShapes.h - modeller bodies the body tests build on.
#pragma once
#include "FormixBody.h"

/// A unit box at the origin and a box of 2 standing apart from it at x 5.
inline Formix::Body qorTestTwoBoxes()
{
  Formix::Body body = Formix::Body::box({0, 0, 0}, {1, 1, 1});
  body += Formix::Body::box({5, 0, 0}, {2, 2, 2});
  return body;
}
