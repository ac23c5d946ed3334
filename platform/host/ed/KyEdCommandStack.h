// KyEdCommandStack.h - the host's command stack ("KYMO_REGISTERED_COMMANDS" of
// the system registry): commands in groups under a global and a local name,
// looked up and run the way the command line types them.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "KyErrorStatus.h"
#include "KyRxObject.h"

namespace KyEd {
/// Command flags.
enum CommandFlags : int {
  kModal = 0,
  kTransparent = 1,          // may run at a prompt of another command ("'NAME")
  kUsePickSet = 2,           // takes the pick-first selection
  kRedraw = 4,               // keeps the pick-first selection and grips
  kSession = 0x200000,       // runs for the application, locking no document (NEW, OPEN, CLOSE)
  kInterruptible = 0x400000, // its prompts may be interrupted by modeless actions
};
} // namespace KyEd

/// A command body: it reads what it needs through the get functions.
using KyEdCommandFunction = std::function<void()>;

struct KyEdCommand {
  std::string group;
  std::string globalName;
  std::string localName;
  int flags = KyEd::kModal;
  KyEdCommandFunction function;
  int functionCode = -1;
};

/// How a command ended, as the editor's reactors hear it.
enum class KyEdCommandEnd { kEnded, kCancelled, kFailed };

class KyEdCommandStack : public KyRxObject {
public:
  KYRX_DECLARE_MEMBERS(KyEdCommandStack)

  /// Adds a command. Names compare without regard to case; eInvalidInput for
  /// an empty group or name, no function or a name with blanks; eDuplicateKey
  /// when another command has that global name already.
  Kymo::ErrorStatus addCommand(const char* group, const char* globalName, const char* localName,
                               int flags, KyEdCommandFunction function, void* uiContext = nullptr,
                               int functionCode = -1, void* resource = nullptr,
                               void** result = nullptr);
  /// eKeyNotFound when the group has no such command.
  Kymo::ErrorStatus removeCmd(const char* group, const char* globalName);
  Kymo::ErrorStatus removeGroup(const char* group);

  const KyEdCommand* lookupGlobalCmd(std::string_view name) const;
  const KyEdCommand* lookupLocalCmd(std::string_view name) const;
  /// A name as typed: "_NAME" is a global name, "NAME" a local name and
  /// then a global one; "-NAME" is the command-line form, which falls back on
  /// NAME where there is none ("_-NAME" and "-_NAME" mean the same); a "."
  /// asks for the built-in command and changes nothing here ("_.NAME").
  const KyEdCommand* lookupCmd(std::string_view typed) const;
  /// The commands of a group in the order added; all of them for an empty group.
  std::vector<const KyEdCommand*> commands(std::string_view group = {}) const;

  /// Runs the command with the editor's command events around it; answers how
  /// it ended. A command that cancelled a prompt ended as cancelled.
  KyEdCommandEnd run(const KyEdCommand& command);
  /// Runs a command body that says itself whether it failed.
  KyEdCommandEnd run(const KyEdCommand& command, const std::function<bool()>& body);
  /// The names of the commands running, outermost first ("LINE'ZOOM").
  std::string activeCommandNames() const;

private:
  std::vector<KyEdCommand> mCommands;
  std::vector<std::string> mActive;
};

/// The command stack of the system registry.
KyEdCommandStack* kyedRegCmds();

class KyApDocument;
/// The names of the commands running in the document ("LINE'ZOOM"; "" when
/// none runs there: commands run on the current document's command line) as
/// a host string the caller frees (`kyutDelString`); kKyEdError for a
/// document not open or no place for the names.
int kyedGetCommandForDocument(const KyApDocument* doc, char** names);

struct resbuf;
/// Runs commands now, the items of the list answering their prompts: a text
/// is a command name or an answer ("" and RTNONE are Enter); points, numbers
/// and entity names are answers. Once the items run out, a command still
/// asking takes its answers from the command line. kKyEdNormal when every
/// command ended, kKyEdCancel when one was cancelled, kKyEdError for an empty
/// list, an item of another type, an unknown command or one that failed.
int kyedCmd(const resbuf* list);
