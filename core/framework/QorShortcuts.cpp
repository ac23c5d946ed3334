// QorShortcuts.cpp - message shortcuts and the language abbreviation.
#include "QorShortcuts.h"

#include "KyDbHostApplicationServices.h"
#include "KyRxHost.h"
#include "QorRegistryAccess.h"
#include "QorSys.h"

namespace {
// The library's own editor services: the command line is the only outlet.
int printOnCommandLine(const char* text)
{
  kyutPrintf("%s", text ? text : "");
  return 0;
}
} // namespace

int qorShowWarning(const char* text)
{
  return printOnCommandLine(text);
}
int qorShowError(const char* text)
{
  return printOnCommandLine(text);
}
int qorShowInformation(const char* text)
{
  return printOnCommandLine(text);
}

std::string qorGetLanguageAbbreviation()
{
  std::string abbreviation;
  if (const char* productKey = kyrxProductKey(); productKey && *productKey) {
    QorRegistryAccess key(HKEY_LOCAL_MACHINE, productKey);
    if (key.isOpen())
      abbreviation = key.getString("LangAbbrev");
  }
  if (abbreviation.empty())
    abbreviation = QorSys::getLangAbbrev().substr(0, 3);
  return abbreviation;
}

int qorDefaultRegistrySwitch()
{
  return 0;
}
