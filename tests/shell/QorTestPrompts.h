// QorTestPrompts.h - the test plug-in's command that asks each prompt kind.
#pragma once

/// Asks an integer, distance, angle, point, keyword, text, object, selection
/// and nested object in turn, printing each result.
void qorTestAskEachPrompt();
