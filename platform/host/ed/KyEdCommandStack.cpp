// KyEdCommandStack.cpp - commands by group and name, and running them.
#include "KyEdCommandStack.h"

#include <algorithm>
#include <cctype>

#include "KyEdEditor.h"
#include "KyEdInputState.h"
#include "KyRxClass.h"
#include "KyRxDictionary.h"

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
  while (!typed.empty() && (typed.front() == '-' || typed.front() == '_')) {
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

KyEdCommandStack* kyedRegCmds()
{
  KyRxDictionary* registry = kyrxSysRegistry();
  if (!registry->has("KYMO_REGISTERED_COMMANDS"))
    registry->atPut("KYMO_REGISTERED_COMMANDS", new KyEdCommandStack);
  return KyEdCommandStack::cast(registry->at("KYMO_REGISTERED_COMMANDS"));
}
