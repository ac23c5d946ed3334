// QorShortcuts.h - how every module shows warnings and errors, and the
// user's language abbreviation from which resource libraries are named.
#pragma once
#include <string>

/// Shows the text as a warning; with only the object library loaded it is
/// printed on the command line unchanged.
int qorShowWarning(const char* text);
int qorShowError(const char* text);
int qorShowInformation(const char* text);

/// "LangAbbrev" under the host product's machine-wide key, else the platform kit's.
std::string qorGetLanguageAbbreviation();
/// The initial value of the registry-information objects' own-root switch.
int qorDefaultRegistrySwitch();
