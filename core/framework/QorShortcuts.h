// QorShortcuts.h - how every module shows warnings and errors, and the
// user's language abbreviation from which resource libraries are named.
#pragma once
#include <string>

#include "KyDbObjectId.h"

/// Each passes the text to the editor services and answers what they answer:
/// message boxes with the command module, the command line without it (also
/// before the services exist).
int qorShowWarning(const char* text);
int qorShowError(const char* text);
int qorShowInformation(const char* text);
int qorShowStubMessage(const char* text);

/// "LangAbbrev" under the host product's machine-wide key, else the platform kit's.
std::string qorGetLanguageAbbreviation();
/// The initial value of the registry-information objects' own-root switch.
int qorDefaultRegistrySwitch();
/// True when the id is one of the list's.
bool qorContainsId(const KyDbObjectIdArray& ids, KyDbObjectId id);
