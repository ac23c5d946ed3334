// QorEdifexAppGroups.h - the command groups the building-element application
// creates at start-up, in the order they register (and, reversed, leave).
#pragma once
#include <memory>
#include <vector>

#include "QorCeilingGridCreateCommands.h"
#include "QorUiCmd.h"

/// The application's own group: no commands and no menu items.
class QorUiCmdApp : public QorUiCmd {};
/// Groups whose commands come with their elements; for now they only hold
/// their place in the registration order (the ceiling grid's with its create
/// commands).
class QorUiCmdCeilingGrid : public QorUiCmdCeilingGridCreate {};
class QorUiCmdOpeningEndcapStyle : public QorUiCmd {};

using QorEdifexGroupFactory = std::unique_ptr<QorUiCmd> (*)();
/// One maker per group, in registration order.
const std::vector<QorEdifexGroupFactory>& qorEdifexCommandGroupFactories();
