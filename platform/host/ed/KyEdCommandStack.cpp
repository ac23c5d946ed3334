// KyEdCommandStack.cpp - commands by group and name, and running them.
#include "KyEdCommandStack.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <deque>
#include <optional>

#include "KyApDocManager.h"
#include "KyEdEditor.h"
#include "KyEdInput.h"
#include "KyEdInputState.h"
#include "KyEdSysVar.h"
#include "KyResBuf.h"
#include "KyRxClass.h"
#include "KyRxDictionary.h"
#include "KyRxHost.h"

KYRX_DEFINE_MEMBERS(KyEdCommandStack, KyRxObject, 0, nullptr)

namespace {

bool sameName(std::string_view a, std::string_view b)
{
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::toupper(static_cast<unsigned char>(x)) ==
                  std::toupper(static_cast<unsigned char>(y));
         });
}

bool isName(const char* name)
{
  if (!name || !*name)
    return false;
  return std::none_of(name, name + std::char_traits<char>::length(name),
                      [](unsigned char c) { return c <= ' ' || c == 0x7f; });
}

std::string upper(std::string_view text)
{
  std::string result(text);
  std::ranges::transform(result, result.begin(), [](unsigned char c) { return std::toupper(c); });
  return result;
}

} // namespace

Kymo::ErrorStatus KyEdCommandStack::addCommand(const char* group, const char* globalName,
                                               const char* localName, int flags,
                                               KyEdCommandFunction function, void*,
                                               int functionCode, void*, void**)
{
  if (!isName(group) || !isName(globalName) || !isName(localName) || !function)
    return Kymo::eInvalidInput;
  if (lookupGlobalCmd(globalName))
    return Kymo::eDuplicateKey;
  mCommands.push_back(
      {group, upper(globalName), upper(localName), flags, std::move(function), functionCode});
  return Kymo::eOk;
}

Kymo::ErrorStatus KyEdCommandStack::removeCmd(const char* group, const char* globalName)
{
  const auto removed = std::erase_if(mCommands, [&](const KyEdCommand& c) {
    return group && globalName && sameName(c.group, group) && sameName(c.globalName, globalName);
  });
  return removed ? Kymo::eOk : Kymo::eKeyNotFound;
}

Kymo::ErrorStatus KyEdCommandStack::removeGroup(const char* group)
{
  const auto removed = std::erase_if(
      mCommands, [&](const KyEdCommand& c) { return group && sameName(c.group, group); });
  return removed ? Kymo::eOk : Kymo::eKeyNotFound;
}

const KyEdCommand* KyEdCommandStack::lookupGlobalCmd(std::string_view name) const
{
  const auto it = std::ranges::find_if(
      mCommands, [&](const KyEdCommand& c) { return sameName(c.globalName, name); });
  return it == mCommands.end() ? nullptr : &*it;
}

const KyEdCommand* KyEdCommandStack::lookupLocalCmd(std::string_view name) const
{
  const auto it = std::ranges::find_if(
      mCommands, [&](const KyEdCommand& c) { return sameName(c.localName, name); });
  return it == mCommands.end() ? nullptr : &*it;
}

const KyEdCommand* KyEdCommandStack::lookupCmd(std::string_view typed) const
{
  bool hyphen = false, global = false;
  // "." asks for the command as the host has it; no command here is redefined.
  while (!typed.empty() && (typed.front() == '-' || typed.front() == '_' || typed.front() == '.')) {
    if (typed.front() != '.')
      (typed.front() == '-' ? hyphen : global) = true;
    typed.remove_prefix(1);
  }
  if (typed.empty())
    return nullptr;
  const auto find = [&](std::string_view name) -> const KyEdCommand* {
    if (global)
      return lookupGlobalCmd(name);
    const KyEdCommand* local = lookupLocalCmd(name);
    return local ? local : lookupGlobalCmd(name);
  };
  if (hyphen)
    if (const KyEdCommand* lineForm = find("-" + std::string(typed)))
      return lineForm;
  return find(typed);
}

std::vector<const KyEdCommand*> KyEdCommandStack::commands(std::string_view group) const
{
  std::vector<const KyEdCommand*> list;
  for (const KyEdCommand& command : mCommands)
    if (group.empty() || sameName(command.group, group))
      list.push_back(&command);
  return list;
}

KyEdCommandEnd KyEdCommandStack::run(const KyEdCommand& command)
{
  // The body may remove its own command: run a copy.
  const KyEdCommandFunction function = command.function;
  return run(command, [&function] {
    function();
    return true;
  });
}

KyEdCommandEnd KyEdCommandStack::run(const KyEdCommand& command, const std::function<bool()>& body)
{
  const std::string name = command.globalName;
  KyEditor* editor = kyedEditor();
  editor->fire([&](KyEditorReactor& r) { r.commandWillStart(name.c_str()); });
  mActive.push_back(name);
  const bool earlier = kyedTakeCancelMark();
  const bool ok = body();
  const bool cancelled = kyedTakeCancelMark();
  mActive.pop_back();
  if (mActive.empty()) {
    kyedDropEscape();
    kyedDropInterrupt();
  }
  // A transparent command keeps a cancel its outer command already had.
  if (earlier && !mActive.empty())
    kyedSetCancelMark();
  const KyEdCommandEnd end = cancelled ? KyEdCommandEnd::kCancelled
                             : ok      ? KyEdCommandEnd::kEnded
                                       : KyEdCommandEnd::kFailed;
  editor->fire([&](KyEditorReactor& r) {
    if (end == KyEdCommandEnd::kEnded)
      r.commandEnded(name.c_str());
    else if (end == KyEdCommandEnd::kCancelled)
      r.commandCancelled(name.c_str());
    else
      r.commandFailed(name.c_str());
  });
  return end;
}

std::string KyEdCommandStack::activeCommandNames() const
{
  std::string names;
  for (const std::string& name : mActive)
    names += (names.empty() ? "" : "'") + name;
  return names;
}

namespace {

/// An item of a command list as typed at a prompt; nothing for a type no prompt takes.
std::optional<std::string> typed(const resbuf& item)
{
  char text[96];
  const double* p = item.resval.rpoint;
  switch (item.restype) {
  case RTSTR:
    return std::string(item.resval.rstring ? item.resval.rstring : "");
  case RTNONE:
    return std::string();
  case RTPOINT:
    std::snprintf(text, sizeof text, "%.17g,%.17g", p[0], p[1]);
    return std::string(text);
  case RT3DPOINT:
    std::snprintf(text, sizeof text, "%.17g,%.17g,%.17g", p[0], p[1], p[2]);
    return std::string(text);
  case RTREAL:
    std::snprintf(text, sizeof text, "%.17g", item.resval.rreal);
    return std::string(text);
  case RTSHORT:
    return std::to_string(item.resval.rint);
  case RTLONG:
    return std::to_string(item.resval.rlong);
  case RTENAME: {
    KyDbObjectId id;
    if (kydbGetObjectId(id, item.resval.rlname) != Kymo::eOk)
      return std::nullopt;
    return "#" + id.handle().text();
  }
  default:
    return std::nullopt;
  }
}

/// Answers prompts from a list, then from the source it stands in for while it lives.
/// Prompts answered from a list show only while CMDECHO is on.
bool commandEcho()
{
  resbuf echo{};
  return kyedGetVar("CMDECHO", &echo) != kKyEdNormal || echo.resval.rint != 0;
}

class ListAnswers : public KyEdInputSource {
public:
  explicit ListAnswers(std::deque<std::string> answers)
      : mAnswers(std::move(answers)), mOuter(kyedSetInputSource(this))
  {
  }
  ~ListAnswers() override { kyedSetInputSource(mOuter); }
  ListAnswers(const ListAnswers&) = delete;
  ListAnswers& operator=(const ListAnswers&) = delete;

  std::optional<std::string> answer(const std::string& prompt) override
  {
    if (mAnswers.empty())
      return mOuter ? mOuter->answer(prompt) : std::nullopt;
    if (commandEcho())
      kyutPrintf("%s%s", prompt.c_str(), mAnswers.front().c_str());
    return take();
  }
  /// An item is a whole answer; past the list, the outer source's line.
  std::optional<std::string> answerLine(const std::string& prompt) override
  {
    if (mAnswers.empty())
      return mOuter ? mOuter->answerLine(prompt) : std::nullopt;
    return answer(prompt);
  }
  /// A refused item: the rest of the list was meant for a prompt it never reached.
  void rejectLine() override { mAnswers.clear(); }
  std::optional<std::string> take()
  {
    if (mAnswers.empty())
      return std::nullopt;
    std::string next = std::move(mAnswers.front());
    mAnswers.pop_front();
    return next;
  }

private:
  std::deque<std::string> mAnswers;
  KyEdInputSource* mOuter;
};

} // namespace

int kyedGetCommandForDocument(const KyApDocument* doc, char** names)
{
  KyApDocManager* manager = kyDocManagerPtr();
  if (!names || !manager->contains(doc))
    return kKyEdError;
  const std::string active =
      doc == manager->curDocument() ? kyedRegCmds()->activeCommandNames() : std::string();
  kyutNewString(active.c_str(), names);
  return kKyEdNormal;
}

int kyedCmd(const resbuf* list)
{
  std::deque<std::string> answers;
  for (const resbuf* item = list; item; item = item->rbnext) {
    auto answer = typed(*item);
    if (!answer)
      return kKyEdError;
    answers.push_back(std::move(*answer));
  }
  if (answers.empty())
    return kKyEdError;
  ListAnswers source(std::move(answers));
  while (const auto name = source.take()) {
    if (name->empty())
      continue; // Enter between commands
    const KyEdCommand* command = kyedRegCmds()->lookupCmd(*name);
    if (!command) {
      kyutPrintf("\nUnknown command \"%s\".", name->c_str());
      return kKyEdError;
    }
    const KyEdCommandEnd end = kyedRegCmds()->run(*command);
    if (end != KyEdCommandEnd::kEnded)
      return end == KyEdCommandEnd::kCancelled ? kKyEdCancel : kKyEdError;
  }
  return kKyEdNormal;
}

KyEdCommandStack* kyedRegCmds()
{
  KyRxDictionary* registry = kyrxSysRegistry();
  if (!registry->has("KYMO_REGISTERED_COMMANDS"))
    registry->atPut("KYMO_REGISTERED_COMMANDS", new KyEdCommandStack);
  return KyEdCommandStack::cast(registry->at("KYMO_REGISTERED_COMMANDS"));
}
