// QorUiCmdWall.cpp - the wall commands registered with the host; only those
// whose handlers exist are offered, by command and by "QorWall" keyword.
#include "QorUiCmdWall.h"

#include <array>
#include <string>

#include "EdifexApp.h"
#include "KyEdUi.h"
#include "QorKeywordArray.h"
#include "QorUiPrBase.h"
#include "QorWallConvert.h"
#include "QorWallReverse.h"

namespace {

constexpr std::array kWallCommands = {
    QorWallCommandRow{"QorWall", 1907, KyEd::kInterruptible | KyEd::kRedraw, true, &qorWallCommand},
    QorWallCommandRow{"QorWallConvert", 1888, KyEd::kUsePickSet | KyEd::kRedraw, true,
                      &qorWallConvertCommand},
    QorWallCommandRow{"QorWallProps", 1904, KyEd::kUsePickSet | KyEd::kRedraw, false,
                      &qorWallPropsCommand},
    QorWallCommandRow{"QorWallReverse", 1905, KyEd::kUsePickSet, true, &qorWallReverseCommand},
    QorWallCommandRow{"-QorWallConvert", 1889, KyEd::kModal, true, &qorWallConvertCommandLine},
    QorWallCommandRow{"QorWallToolToLinework", 1533, KyEd::kUsePickSet | KyEd::kRedraw, true,
                      &qorWallToolToLineworkCommand},
};

/// What HELP says of each command, and every prompt it asks.
struct WallCommandHelp {
  const char* name;
  const char* description;
  const char* prompts;
};
constexpr const char* kConvertPrompts =
    "Select lines, arcs, circles or polylines to convert into walls:\n"
    "Erase the linework? [Yes/No] <No>:";
constexpr WallCommandHelp kWallHelp[] = {
    {"QorWall", "Runs the wall commands by keyword until Enter.",
     "Wall command [Convert/Properties/Reverse]:"},
    {"QorWallConvert",
     "Turns lines, arcs, circles and polylines into walls and shows them on the palette.",
     kConvertPrompts},
    {"QorWallProps", "Shows the selected walls on the property palette.", "Select walls:"},
    {"QorWallReverse", "Turns each selected wall end for end; its faces stay where they were.",
     "Select walls:"},
    {"-QorWallConvert",
     "Turns lines, arcs, circles and polylines into walls, then sets their style and width.",
     "Select lines, arcs, circles or polylines to convert into walls:\n"
     "Erase the linework? [Yes/No] <No>:\nNew walls [Style/Width]:\n"
     "  Style: Wall style or ? to list <current>: (no default for a wall without a style)\n  "
     "Width: Wall width <current>:"},
    {"QorWallToolToLinework", "Turns linework into walls of the wall tool, as QorWallConvert.",
     kConvertPrompts},
};

/// A handler that leaves a drawing of a newer release alone.
template <std::size_t Index> void refusingHandler()
{
  if (qorRefuseNewerDrawing())
    return;
  kWallCommands[Index].handler();
}

template <std::size_t... Index>
constexpr std::array<void (*)(), sizeof...(Index)> makeGuarded(std::index_sequence<Index...>)
{
  return {(kWallCommands[Index].refusesNewerDrawing ? &refusingHandler<Index>
                                                    : kWallCommands[Index].handler)...};
}
constexpr auto kGuardedHandlers = makeGuarded(std::make_index_sequence<kWallCommands.size()>());

/// The keywords of "QorWall" whose commands exist, with what they run.
struct WallKeyword {
  unsigned localId;
  const char* global;
  unsigned optionId;
  void (*handler)();
};
constexpr WallKeyword kWallKeywords[] = {
    {5304, "Convert", 4717, &qorWallConvertCommand},
    {5316, "Properties", 4729, &qorWallPropsCommand},
    {5319, "Reverse", 4732, &qorWallReverseCommand},
};
constexpr unsigned kWallPromptText = 6171;

} // namespace

void QorUiCmdWall::registerCommands(KyEdCommandStack*, const char*)
{
  for (std::size_t i = 0; i < kWallCommands.size(); ++i)
    addCommand(kWallCommands[i].globalName, kWallCommands[i].localNameId, kGuardedHandlers[i],
               kWallCommands[i].flags);
  for (const WallCommandHelp& help : kWallHelp)
    kyedSetCommandHelp(help.name, help.description, help.prompts);
}

std::span<const QorWallCommandRow> QorUiCmdWall::commands()
{
  return kWallCommands;
}

void qorWallCommand()
{
  QorKeywordArray keywords(qorEdifexAppName().c_str());
  for (const WallKeyword& keyword : kWallKeywords)
    keywords.add(keyword.localId, keyword.global, keyword.optionId, 1, 1);
  std::string list, keywordString;
  keywords.bracketList(list);
  keywords.keywordString(keywordString);
  const std::string message = qorEdifexText(kWallPromptText) + " " + list;
  for (;;) {
    QorUiPrKeyWord ask(message.c_str(), keywordString.c_str());
    ask.setAllowNone(1);
    int index = -1;
    if (ask.acquire() != kQorPromptValue || !ask.keyword() ||
        !keywords.findGlobal(ask.keyword(), index))
      return;
    kWallKeywords[index].handler();
  }
}
