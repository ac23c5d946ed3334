// KyErrorStatusWords.h - an error status as messages to the user word it.
#pragma once
#include "KyErrorStatus.h"

/// What a status means to a user, in words ("the value is not valid", ...),
/// where diagnostics print the status's own name.
const char* kymoErrorStatusWords(Kymo::ErrorStatus status);
