// KyEdPromptMenu.h - a right click at a prompt: the module that asks offers
// the prompt's keywords as a menu, and a choice from it answers the prompt.
#pragma once
#include <string>

/// Shows the menu (an empty `choice`) or carries out the item named; false
/// when there is no such item.
using KyEdPromptMenuHandler = bool (*)(const std::string& choice);
/// Installs the handler of the prompts asked from now on; answers the one before.
KyEdPromptMenuHandler kyedSetPromptMenuHandler(KyEdPromptMenuHandler handler);
