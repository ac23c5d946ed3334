// QorUiFloatingViewerWindow.cpp - the viewer maker and the state closed viewers leave.
#include "QorUiFloatingViewerWindow.h"

#include <utility>

namespace {
// The maker is constructed on the first call, so a module may register one during its own static
// initialisation.
QorUiFloatingViewerMaker& viewerMaker()
{
  static QorUiFloatingViewerMaker maker;
  return maker;
}
} // namespace

QorUiFloatingViewerLastState& qorFloatingViewerLastState()
{
  static QorUiFloatingViewerLastState state;
  return state;
}

QorUiFloatingViewerMaker qorSetFloatingViewerMaker(QorUiFloatingViewerMaker maker)
{
  // The previous maker is moved out to the caller, who can register it again later.
  return std::exchange(viewerMaker(), std::move(maker));
}

const QorUiFloatingViewerMaker& qorFloatingViewerMaker()
{
  return viewerMaker();
}
