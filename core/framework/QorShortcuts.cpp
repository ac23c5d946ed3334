// QorShortcuts.cpp - message shortcuts and the language abbreviation.
#include "QorShortcuts.h"

#include <algorithm>

#include "KyDbHostApplicationServices.h"
#include "KyRxHost.h"
#include "QorAppEditorServices.h"
#include "QorCoreServices.h"
#include "QorRegistryAccess.h"
#include "QorSys.h"

namespace {
// Before the services exist (and after they are gone) the command line is the only outlet.
int show(int (QorAppEditorServices::*operation)(const char*), const char* text)
{
  if (QorAppEditorServices* services = QorCoreServices::editorServices())
    return (services->*operation)(text);
  kyutPrintf("%s", text ? text : "");
  return 0;
}
} // namespace

int qorShowWarning(const char* text)
{
  return show(&QorAppEditorServices::showWarning, text);
}
int qorShowError(const char* text)
{
  return show(&QorAppEditorServices::showError, text);
}
int qorShowInformation(const char* text)
{
  return show(&QorAppEditorServices::showInformation, text);
}
int qorShowStubMessage(const char* text)
{
  return show(&QorAppEditorServices::showStubMessage, text);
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

bool qorContainsId(const KyDbObjectIdArray& ids, KyDbObjectId id)
{
  return std::ranges::find(ids, id) != ids.end();
}
