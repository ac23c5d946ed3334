// KymoPropertyCommands.cpp - COLOR and LAYER.
#include "KymoPropertyCommands.h"

#include <cmath>
#include <functional>
#include <memory>

#include "KyCmColor.h"
#include "KyDbDatabase.h"
#include "KyDbSymbolTable.h"
#include "KyRxHost.h"
#include "KymoCommandLine.h"
#include "KymoDrawingCommands.h"
#include "KymoPrompts.h"
#include "KymoShell.h"

namespace {

/// An index 1..255, "BYLAYER" or "BYBLOCK".
std::optional<KyCmColor> parseColor(const std::string& answer)
{
  KyCmColor value;
  const auto index = kymoParseNumber(answer);
  const bool ok = kymoIsWord(answer, "BYLAYER") ? value.setColorMethod(KyCm::kByLayer) == Kymo::eOk
                  : kymoIsWord(answer, "BYBLOCK")
                      ? value.setColorMethod(KyCm::kByBlock) == Kymo::eOk
                      : index && *index >= 1 && *index <= 255 && *index == std::floor(*index) &&
                            value.setColorIndex(std::uint16_t(*index)) == Kymo::eOk;
  if (!ok) {
    kyutPrintf("\nInvalid color \"%s\".", answer.c_str());
    return std::nullopt;
  }
  return value;
}

bool color(KymoCommandLine& commandLine)
{
  const auto answer = commandLine.prompt("New current color [BYLAYER/BYBLOCK] or 1-255: ");
  const auto value = parseColor(answer.value_or(""));
  if (value)
    kymoCurrentDatabase()->setCecolor(*value);
  return value.has_value();
}

/// The layer of that name; made when `make` is set and there is none.
std::optional<KyDbObjectId> layerNamed(const std::string& name, bool make)
{
  KyDbOpenGuard<KyDbLayerTable> layers(kymoCurrentDatabase()->layerTableId(),
                                       make ? KyDbOpenMode::eForWrite : KyDbOpenMode::eForRead);
  KyDbObjectId id;
  if (layers && layers->getAt(name, id) == Kymo::eOk)
    return id;
  if (!make) {
    kyutPrintf("\nNo layer \"%s\".", name.c_str());
    return std::nullopt;
  }
  auto record = std::make_unique<KyDbLayerTableRecord>();
  if (record->setName(name) != Kymo::eOk || layers->add(std::move(record), id) != Kymo::eOk) {
    kyutPrintf("\nInvalid layer name \"%s\".", name.c_str());
    return std::nullopt;
  }
  return id;
}

using LayerChange = std::function<Kymo::ErrorStatus(KyDbLayerTableRecord&)>;

/// Asks for a layer's name and changes that layer.
bool changeLayer(KymoCommandLine& commandLine, const LayerChange& change)
{
  const auto name = commandLine.prompt("Enter name of layer: ");
  const auto id = name ? layerNamed(*name, false) : std::nullopt;
  if (!id)
    return false;
  KyDbOpenGuard<KyDbLayerTableRecord> layer(*id, KyDbOpenMode::eForWrite);
  const Kymo::ErrorStatus es = layer ? change(*layer.get()) : layer.status();
  if (es != Kymo::eOk)
    kyutPrintf("\nCan't change layer \"%s\": %s.", name->c_str(), kymoErrorStatusText(es));
  return es == Kymo::eOk;
}

/// Asks for a name and makes that layer current (and first new, for Make).
bool setCurrentLayer(KymoCommandLine& commandLine, bool make)
{
  const auto name = commandLine.prompt("Enter name of layer: ");
  const auto id = name ? layerNamed(*name, make) : std::nullopt;
  return id && kymoCurrentDatabase()->setClayer(*id) == Kymo::eOk;
}

bool layerOption(KymoCommandLine& commandLine, const std::string& option)
{
  if (kymoIsWord(option, "Make") || kymoIsWord(option, "Set"))
    return setCurrentLayer(commandLine, kymoIsWord(option, "Make"));
  if (kymoIsWord(option, "New")) {
    const auto name = commandLine.prompt("Enter name for new layer: ");
    return name && layerNamed(*name, true);
  }
  if (kymoIsWord(option, "Color")) {
    const auto answer = commandLine.prompt("New color [1-255]: ");
    const auto value = parseColor(answer.value_or(""));
    return value && changeLayer(commandLine, [&](auto& layer) { return layer.setColor(*value); });
  }
  // The shortest answer each takes: "ON" and "OFF" share their first letter.
  const struct {
    const char* word;
    std::size_t shortest;
    LayerChange change;
  } switches[] = {
      {"ON", 2, [](auto& layer) { return layer.setIsOff(false); }},
      {"OFF", 3, [](auto& layer) { return layer.setIsOff(true); }},
      {"Freeze", 1, [](auto& layer) { return layer.setIsFrozen(true); }},
      {"Thaw", 1, [](auto& layer) { return layer.setIsFrozen(false); }},
      {"LOck", 2, [](auto& layer) { return layer.setIsLocked(true); }},
      {"Unlock", 1, [](auto& layer) { return layer.setIsLocked(false); }},
  };
  for (const auto& [word, shortest, change] : switches)
    if (option.size() >= shortest && kymoIsWord(option, word))
      return changeLayer(commandLine, change);
  kyutPrintf("\nInvalid option \"%s\".", option.c_str());
  return false;
}

bool layer(KymoCommandLine& commandLine)
{
  return kymoChangeDrawing([&commandLine] {
    while (true) {
      const auto option = commandLine.prompt(
          "Enter an option [Make/Set/New/Color/OFF/ON/Freeze/Thaw/LOck/Unlock]: ");
      if (!option || option->empty())
        return true;
      if (!layerOption(commandLine, *option))
        return false;
    }
  });
}

} // namespace

void addPropertyCommands(KymoShell& shell)
{
  shell.addCommand("COLOR", color);
  shell.addCommand("LAYER", layer);
}
