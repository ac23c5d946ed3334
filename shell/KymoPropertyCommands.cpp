// KymoPropertyCommands.cpp - COLOR, LAYER, SETVAR and UCS.
#include "KymoPropertyCommands.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <numbers>

#include "KyApDocManager.h"
#include "KyCmColor.h"
#include "KyDbDatabase.h"
#include "KyDbSymbolTable.h"
#include "KyEdCommandStack.h"
#include "KyEdInput.h"
#include "KyEdSysVar.h"
#include "KyErrorStatusWords.h"
#include "KyRxHost.h"
#include "KyUiPickDialogs.h"
#include "KymoDrawingCommands.h"
#include "KymoPrompts.h"
#include "KymoShell.h"
#include "KymoUiCommands.h"

namespace {

/// The colour as its prompt shows it: "BYLAYER", "BYBLOCK" or its index.
std::string colorText(const KyCmColor& color)
{
  return color.isByLayer()   ? "BYLAYER"
         : color.isByBlock() ? "BYBLOCK"
                             : std::to_string(color.colorIndex());
}

/// An index 1..255, "BYLAYER" or "BYBLOCK" answered at "<prompt> <shown
/// fallback>: "; Enter takes the fallback.
std::optional<KyCmColor> askColor(const std::string& prompt, const KyCmColor& fallback)
{
  int index = 0;
  kyedInitGet(0, nullptr);
  const std::string shown = prompt + " <" + colorText(fallback) + ">: ";
  const int result = kyedGetColor(nullptr, shown.c_str(), index);
  if (result == kKyEdNone)
    return fallback;
  if (result != kKyEdNormal)
    return std::nullopt;
  KyCmColor value;
  const Kymo::ErrorStatus es = index == kKyEdColorByLayer ? value.setColorMethod(KyCm::kByLayer)
                               : index == kKyEdColorByBlock
                                   ? value.setColorMethod(KyCm::kByBlock)
                                   : value.setColorIndex(std::uint16_t(index));
  return es == Kymo::eOk ? std::optional(value) : std::nullopt;
}

/// The true-colour pick dialog on the current colour, by layer showing the current layer's.
bool pickColor()
{
  KyDbDatabase* database = kymoCurrentDatabase();
  KyCmColor color = database->cecolor(), layerColor;
  layerColor.setColorIndex(7);
  if (KyDbOpenGuard<KyDbLayerTableRecord> layer(database->clayer(), KyDbOpenMode::eForRead); layer)
    layerColor = layer->color();
  bool picked = false, answered = false;
  kymoRunAnswered(
      [&]() -> INT_PTR {
        picked = kyedSetColorDialogTrueColor(color, true, layerColor);
        return picked ? IDOK : IDCANCEL;
      },
      answered);
  if (!picked)
    return answered; // cancelled: the colour stays
  database->setCecolor(color);
  kyDocManagerPtr()->curDocument()->setModified(true);
  kyutPrintf("\nCurrent color: %s", color.isByColor() ? (std::to_string(color.red()) + "," +
                                                         std::to_string(color.green()) + "," +
                                                         std::to_string(color.blue()))
                                                            .c_str()
                                                      : colorText(color).c_str());
  return answered;
}

bool color()
{
  // Alone on its line with the scripted user at the screen, COLOR opens the pick dialog.
  if (kymoUiLinesFollow())
    return pickColor();
  const auto value =
      askColor("\nNew current color [BYLAYER/BYBLOCK] or 1-255", kymoCurrentDatabase()->cecolor());
  if (!value)
    return false;
  kymoCurrentDatabase()->setCecolor(*value);
  kyDocManagerPtr()->curDocument()->setModified(true);
  return true;
}

/// The names of the table's layers, separated by commas.
std::string layerNames(const KyDbLayerTable& layers)
{
  std::string names;
  for (KyDbIdIterator it = layers.newIterator(); !it.done(); it.step())
    if (KyDbOpenGuard<KyDbLayerTableRecord> layer(it.objectId(), KyDbOpenMode::eForRead); layer)
      names += (names.empty() ? "" : ", ") + layer->getName();
  return names;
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
    kymoRefused("No layer \"" + name + "\"; the drawing's layers: " +
                (layers ? layerNames(*layers.get()) : std::string()) + ".");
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

/// Asks for a layer's name, showing the current layer's, which Enter takes.
std::optional<std::string> askLayerName()
{
  std::string current;
  {
    KyDbOpenGuard<KyDbLayerTableRecord> layer(kymoCurrentDatabase()->clayer(),
                                              KyDbOpenMode::eForRead);
    if (layer)
      current = layer->getName();
  }
  auto name = kymoAskText("Enter name of layer <" + current + ">: ");
  if (name && name->empty())
    name = current;
  return name;
}

/// Asks for a layer's name and changes that layer.
bool changeLayer(const LayerChange& change)
{
  const auto name = askLayerName();
  const auto id = name ? layerNamed(*name, false) : std::nullopt;
  if (!id)
    return false;
  KyDbOpenGuard<KyDbLayerTableRecord> layer(*id, KyDbOpenMode::eForWrite);
  const Kymo::ErrorStatus es = layer ? change(*layer.get()) : layer.status();
  if (es != Kymo::eOk)
    kyutPrintf("\nCan't change layer \"%s\": %s.", name->c_str(), kymoErrorStatusWords(es));
  return es == Kymo::eOk;
}

/// Asks for a name and makes that layer current (and first new, for Make).
bool setCurrentLayer(bool make)
{
  const auto name = askLayerName();
  const auto id = name ? layerNamed(*name, make) : std::nullopt;
  return id && kymoCurrentDatabase()->setClayer(*id) == Kymo::eOk;
}

bool layerOption(const std::string& option)
{
  if (option == "Make" || option == "Set")
    return setCurrentLayer(option == "Make");
  if (option == "New") {
    const auto name = kymoAskText("Enter name for new layer: ");
    return name && layerNamed(*name, true);
  }
  if (option == "Color") {
    KyCmColor white;
    white.setColorIndex(7);
    const auto value = askColor("\nNew color 1-255", white);
    return value && changeLayer([&](auto& layer) { return layer.setColor(*value); });
  }
  const struct {
    const char* word;
    LayerChange change;
  } switches[] = {
      {"ON", [](auto& layer) { return layer.setIsOff(false); }},
      {"OFF", [](auto& layer) { return layer.setIsOff(true); }},
      {"Freeze", [](auto& layer) { return layer.setIsFrozen(true); }},
      {"Thaw", [](auto& layer) { return layer.setIsFrozen(false); }},
      {"LOck", [](auto& layer) { return layer.setIsLocked(true); }},
      {"Unlock", [](auto& layer) { return layer.setIsLocked(false); }},
  };
  for (const auto& [word, change] : switches)
    if (option == word)
      return changeLayer(change);
  return false;
}

bool layer()
{
  return kymoChangeDrawing([] {
    while (true) {
      // Capitals mark the shortest answer each takes: "ON" and "OFF" share their first letter.
      std::string option;
      kyedInitGet(0, "Make Set New Color OFF ON Freeze Thaw LOck Unlock");
      const int result = kyedGetKword(
          "\nEnter an option [Make/Set/New/Color/OFF/ON/Freeze/Thaw/LOck/Unlock]: ", option);
      if (result == kKyEdNone)
        return true;
      if (result != kKyEdNormal || !layerOption(option))
        return false;
    }
  });
}

/// The value as the variable's prompt shows it between "<" and ">".
std::string valueText(const resbuf& value)
{
  char text[96];
  switch (value.restype) {
  case RTSHORT:
    return std::to_string(value.resval.rint);
  case RTREAL:
    std::snprintf(text, sizeof text, "%.6g", value.resval.rreal);
    return text;
  case RT3DPOINT:
    std::snprintf(text, sizeof text, "%.6g,%.6g,%.6g", value.resval.rpoint[0],
                  value.resval.rpoint[1], value.resval.rpoint[2]);
    return text;
  default:
    return value.resval.rstring ? value.resval.rstring : "";
  }
}

/// Asks for the new value in the variable's type (into `value`); kKyEdNone
/// for Enter, which keeps the value shown.
int askValue(const std::string& prompt, resbuf& value)
{
  if (value.restype == RTSTR) {
    std::string text;
    const int result = kyedGetString(1, prompt.c_str(), text);
    if (result != kKyEdNormal || text.empty())
      return result == kKyEdNormal ? kKyEdNone : result;
    kyutNewString(text.c_str(), &value.resval.rstring);
    return kKyEdNormal;
  }
  if (value.restype == RTREAL)
    return kyedGetReal(prompt.c_str(), value.resval.rreal);
  if (value.restype == RTSHORT) {
    int whole = 0;
    const int result = kyedGetInt(prompt.c_str(), whole);
    value.resval.rint = short(whole);
    return result;
  }
  KyGePoint3d point;
  const int result = kyedGetPoint(nullptr, prompt.c_str(), point);
  value.resval.rpoint[0] = point.x;
  value.resval.rpoint[1] = point.y;
  value.resval.rpoint[2] = point.z;
  return result;
}

/// Asks for a new value of the variable, in its type, showing the current one
/// (which Enter keeps), and sets it.
bool setVariable(std::string name)
{
  std::ranges::transform(name, name.begin(), [](unsigned char c) { return std::toupper(c); });
  resbuf value{};
  if (kyedGetVar(name.c_str(), &value) != kKyEdNormal) {
    return kymoRefused("Unknown variable \"" + name + "\".");
  }
  const std::string prompt = "\nEnter new value for " + name + " <" + valueText(value) + ">: ";
  if (value.restype == RTSTR)
    kyutDelString(value.resval.rstring);
  value.rbnext = nullptr;
  int result = askValue(prompt, value);
  if (result == kKyEdNormal) {
    result = kyedSetVar(name.c_str(), &value);
    if (value.restype == RTSTR)
      kyutDelString(value.resval.rstring);
  }
  if (result == kKyEdError)
    kyutPrintf("\n%s is read-only.", name.c_str());
  else if (result == kKyEdRejected)
    kyutPrintf("\nInvalid value for %s: it takes %s.", name.c_str(),
               kyedSysVarAccepts(name.c_str()).c_str());
  return result == kKyEdNormal || result == kKyEdNone;
}

bool setvar()
{
  const auto name = kymoAskText("Enter variable name: ");
  return name && setVariable(*name);
}

/// Makes the user coordinate system with this origin and x direction (world)
/// current; its z axis stays that of the current one.
bool setUcs(const KyGePoint3d& origin, const KyGeVector3d& xDirection)
{
  KyGeMatrix3d current;
  kyedGetCurrentUCS(current);
  KyGePoint3d oldOrigin;
  KyGeVector3d x, y, z;
  current.getCoordSystem(oldOrigin, x, y, z);
  // Only the part in the current plane counts: the new x axis lies in it.
  const KyGeVector3d along = xDirection - z * xDirection.dotProduct(z);
  if (along.length() <= 1e-12) {
    kyutPrintf("\nThe point on the x axis must lie off the origin in the current plane.");
    return false;
  }
  x = along.normal();
  KyGeMatrix3d ucs;
  ucs.setCoordSystem(origin, x, z.crossProduct(x), z);
  return kyedSetCurrentUCS(ucs) == kKyEdNormal;
}

/// Keeps the current UCS under the name, replacing a record of that name.
bool saveUcs(KyDbDatabase& database)
{
  const auto name = kymoAskText("\nEnter name to save current UCS: ");
  if (!name || name->empty())
    return false;
  KyGeMatrix3d current;
  kyedGetCurrentUCS(current);
  KyGePoint3d origin;
  KyGeVector3d x, y, z;
  current.getCoordSystem(origin, x, y, z);
  KyDbOpenGuard<KyDbSymbolTable> table(database.UCSTableId(), KyDbOpenMode::eForWrite);
  if (!table)
    return false;
  KyDbObjectId id;
  if (table->getAt(*name, id) == Kymo::eOk) {
    KyDbOpenGuard<KyDbUCSTableRecord> record(id, KyDbOpenMode::eForWrite);
    return record && record->setOrigin(origin) == Kymo::eOk &&
           record->setAxes(x.normal(), y.normal()) == Kymo::eOk;
  }
  auto record = std::make_unique<KyDbUCSTableRecord>();
  if (record->setName(*name) != Kymo::eOk || record->setOrigin(origin) != Kymo::eOk ||
      record->setAxes(x.normal(), y.normal()) != Kymo::eOk) {
    kyutPrintf("\nInvalid UCS name \"%s\".", name->c_str());
    return false;
  }
  return table->add(std::move(record), id) == Kymo::eOk;
}

/// Makes the named UCS current; an erased or unknown name is refused.
bool restoreUcs(KyDbDatabase& database)
{
  const auto name = kymoAskText("\nEnter name of UCS to restore: ");
  if (!name)
    return false;
  KyDbOpenGuard<KyDbSymbolTable> table(database.UCSTableId(), KyDbOpenMode::eForRead);
  KyDbObjectId id;
  if (!table || table->getAt(*name, id) != Kymo::eOk) {
    kyutPrintf("\nCannot find UCS \"%s\".", name->c_str());
    return false;
  }
  KyDbOpenGuard<KyDbUCSTableRecord> record(id, KyDbOpenMode::eForRead);
  if (!record)
    return false;
  KyGeMatrix3d ucs;
  ucs.setCoordSystem(record->origin(), record->xAxis(), record->yAxis(),
                     record->xAxis().crossProduct(record->yAxis()));
  return kyedSetCurrentUCS(ucs) == kKyEdNormal;
}

/// Turns the current UCS about its own x or y axis by an angle asked for:
/// what a plane standing upright is drawn in.
bool turnUcs(bool aboutX)
{
  double angle = std::numbers::pi / 2;
  const std::string prompt =
      std::string("\nSpecify rotation angle about ") + (aboutX ? "X" : "Y") + " axis <90>: ";
  const int turned = kyedGetAngle(nullptr, prompt.c_str(), angle);
  if (turned != kKyEdNormal && turned != kKyEdNone)
    return false;
  KyGeMatrix3d current;
  kyedGetCurrentUCS(current);
  KyGePoint3d at;
  KyGeVector3d x, y, z;
  current.getCoordSystem(at, x, y, z);
  const double c = std::cos(angle), s = std::sin(angle);
  if (aboutX) {
    y = y * c + z * s;
    z = x.crossProduct(y);
  } else {
    x = x * c - z * s;
    z = x.crossProduct(y);
  }
  KyGeMatrix3d ucs;
  ucs.setCoordSystem(at, x.normal(), y.normal(), z.normal());
  return kyedSetCurrentUCS(ucs) == kKyEdNormal;
}

/// UCS: a new origin (and a point on its x axis), the world, a turn about x,
/// y or z, or a named system saved or restored.
bool ucs()
{
  KyGePoint3d origin;
  kyedInitGet(0, "World X Y Z Save Restore");
  const int result = kyedGetPoint(
      nullptr, "\nSpecify origin of UCS or [World/X/Y/Z/Save/Restore] <World>: ", origin);
  if (result == kKyEdCancel)
    return false;
  char keyword[16] = "";
  if (result == kKyEdKeyword)
    kyedGetInput(keyword, sizeof keyword);
  if (result == kKyEdNone || std::string_view(keyword) == "World")
    return kyedSetCurrentUCS(KyGeMatrix3d::kIdentity) == kKyEdNormal;
  if (std::string_view(keyword) == "Save" || std::string_view(keyword) == "Restore") {
    KyDbDatabase* database = kymoCurrentDatabase();
    if (!database)
      return false;
    return std::string_view(keyword) == "Save" ? saveUcs(*database) : restoreUcs(*database);
  }
  if (std::string_view(keyword) == "X" || std::string_view(keyword) == "Y")
    return turnUcs(std::string_view(keyword) == "X");
  KyGeMatrix3d current;
  kyedGetCurrentUCS(current);
  KyGePoint3d at;
  KyGeVector3d x, y, z;
  current.getCoordSystem(at, x, y, z);
  if (result == kKyEdKeyword) {
    double angle = std::numbers::pi / 2;
    const int turned = kyedGetAngle(nullptr, "\nSpecify rotation angle about Z axis <90>: ", angle);
    if (turned != kKyEdNormal && turned != kKyEdNone)
      return false;
    return setUcs(at, x * std::cos(angle) + y * std::sin(angle));
  }
  KyGePoint3d onX;
  const int pointed = kyedGetPoint(&origin, "\nSpecify point on X-axis or <Accept>: ", onX);
  const KyGePoint3d newOrigin = kyedUcsToWorld(origin);
  if (pointed == kKyEdNone)
    return setUcs(newOrigin, x);
  return pointed == kKyEdNormal && setUcs(newOrigin, kyedUcsToWorld(onX) - newOrigin);
}

} // namespace

bool kymoSetVariable(const std::string& name)
{
  return setVariable(name);
}

void addPropertyCommands(KymoShell& shell)
{
  shell.addCommand("SETVAR", setvar, KyEd::kTransparent);
  shell.addCommand("COLOR", color);
  shell.addCommand("LAYER", layer);
  shell.addCommand("UCS", ucs);
}
