// QorEdifexPrompts.h - prompts the library's own commands share.
#pragma once
#include <functional>

#include "KyDbObjectId.h"
#include "KyErrorStatus.h"
#include "QorEdifexCore.h"

class QorDict;

/// Asks for a style of `styles` by name, the standard one for Enter or for its
/// name typed, and hands the style's id to `give`. False, said why, when the
/// dictionary can't be opened, the answer is cancelled or `give` refuses; a
/// name the drawing lacks is asked again at the command line and ends a script.
/// `kind` names the styles in the messages ("wall", "slab", ...).
QOR_EDIFEX_API bool qorAskEdifexStyle(QorDict& styles, const char* kind,
                                      const std::function<Kymo::ErrorStatus(KyDbObjectId)>& give);
