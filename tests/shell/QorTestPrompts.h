// QorTestPrompts.h - the test plug-in's command that asks each prompt kind.
#pragma once

/// Asks an integer, distance, angle, point, keyword, text, object, selection,
/// nested object, a dragged point and a sheet of two corners in turn,
/// printing each result.
void qorTestAskEachPrompt();
