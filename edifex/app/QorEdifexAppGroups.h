// QorEdifexAppGroups.h - the command groups the building-element application
// creates at start-up, in the order they register (and, reversed, leave).
#pragma once
#include <memory>
#include <vector>

#include "QorUiCmd.h"

/// The application's own group: no commands and no menu items.
class QorUiCmdApp : public QorUiCmd {};

using QorEdifexGroupFactory = std::unique_ptr<QorUiCmd> (*)();
/// One maker per group, in registration order.
const std::vector<QorEdifexGroupFactory>& qorEdifexCommandGroupFactories();
