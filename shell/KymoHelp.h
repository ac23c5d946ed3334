// KymoHelp.h - HELP (and "?"): every command with its purpose, or one
// command's prompts and options.
#pragma once

/// Tells the editor what each of the host program's commands does and asks.
void kymoRegisterCommandHelp();
/// HELP: with a command name on its line, that command's purpose and prompts;
/// alone, every command of the host and of the loaded modules, a line each.
bool kymoHelp();
