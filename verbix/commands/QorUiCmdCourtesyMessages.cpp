// QorUiCmdCourtesyMessages.cpp - one yes/no command a switch, kept in the
// user's settings.
#include "QorUiCmdCourtesyMessages.h"

#include <array>

#include "KyEdCommandStack.h"
#include "KyEdUi.h"
#include "KyRxHost.h"
#include "QorEdUtils.h"
#include "QorEdVars.h"
#include "QorRegistryInfo.h"
#include "QorShortcuts.h"
#include "QorUiPrBase.h"
#include "QorVerbixApp.h"

namespace {
constexpr const char* kSection = "Preferences\\QorVerbix";
constexpr const char* kSaveSwitch = "ShowPrevVerProxyMsgForSave";
constexpr unsigned kSaveMessage = 11929;
constexpr int kOldestWithoutMessage = 25;
constexpr int kScriptRunning = 4;

struct Switch {
  const char* command;
  unsigned localName, prompt;
  const char* value;
  const char* help;
};
constexpr std::array<Switch, 3> kSwitches = {
    {{"QorFileOpenMessage", 11522, 11718, "ShowNonCurrentVerMsgForOpen",
      "Shows or hides the message on opening a drawing of another release."},
     {"QorObjectCopyMessage", 11523, 11717, "ShowNewerObjectCloneMsg",
      "Shows or hides the message on copying objects of a newer release."},
     {"QorFileSaveMessage", 11927, 11928, kSaveSwitch,
      "Shows or hides the message on saving a drawing in an older format."}}};

QorRegistryInfo* userSettings()
{
  QorVerbixApp* app = qorVerbixApp();
  QorRegistryInfo* user = app ? app->userRegistryInfo() : nullptr;
  if (user)
    user->setUseProfile(true);
  return user;
}

/// Asks with "Yes" as default whatever the switch holds; a cancel writes nothing.
template <std::size_t index> void askSwitch()
{
  const Switch& entry = kSwitches[index];
  int show = 1;
  if (qorAskYesNo(qorVerbixText(entry.prompt).c_str(), show, 1) != kQorPromptValue)
    return;
  if (QorRegistryInfo* user = userSettings())
    user->setDword(kSection, entry.value, show);
}

template <std::size_t index> void registerSwitch(QorUiCmd& group)
{
  const Switch& entry = kSwitches[index];
  group.addCommand(entry.command, entry.localName, &askSwitch<index>, KyEd::kModal);
  // HELP shows the question in the words the command asks it.
  std::string asked = qorVerbixText(entry.prompt) + " [Yes/No] <Yes>:";
  if (asked.starts_with('\n'))
    asked.erase(0, 1);
  kyedSetCommandHelp(entry.command, entry.help, asked.c_str());
}

template <std::size_t... index>
void registerSwitches(QorUiCmd& group, std::index_sequence<index...>)
{
  (registerSwitch<index>(group), ...);
}
} // namespace

bool qorCourtesyMessageOn(const char* name)
{
  QorRegistryInfo* user = userSettings();
  return !user || user->getDword(kSection, name, 1, false) != 0;
}

void QorUiCmdCourtesyMessages::registerCommands(KyEdCommandStack*, const char*)
{
  registerSwitches(*this, std::make_index_sequence<kSwitches.size()>());
}

void QorUiCmdCourtesyMessages::showPreviousVersionSaveMessage(int version)
{
  if (version >= kOldestWithoutMessage || !qorCourtesyMessageOn(kSaveSwitch))
    return;
  std::string text = qorVerbixText(kSaveMessage);
  int active = 0;
  if (qorGetSysVarInt("CMDACTIVE", &active) != Kymo::eOk)
    active = 0;
  if (active & kScriptRunning)
    kyutPrintf("%s\n", text.c_str());
  else
    qorShowWarning(text.c_str());
}
