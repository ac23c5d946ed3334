// KymoGraphicsCommands.cpp - RENDER and GRIP on the working drawing.
#include "KymoGraphicsCommands.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

#include "KyDbDatabase.h"
#include "KyDbEntity.h"
#include "KyDbGripData.h"
#include "KyDbSymbolTable.h"
#include "KyGiRenderer.h"
#include "KyRxHost.h"
#include "KymoDrawingCommands.h"
#include "KymoShell.h"

namespace {

KyDbDatabase* workingDatabase()
{
  KyDbDatabase* database = kymoCurrentDatabase();
  if (!database)
    kyutPrintf("\nNo drawing is open.");
  return database;
}

bool lowerCaseEquals(const std::string& text, const char* word)
{
  return std::equal(text.begin(), text.end(), word, word + std::strlen(word), [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) == b;
  });
}

/// The view direction of the drawing's current viewport ("*Active").
KyGeVector3d currentViewDirection()
{
  KyDbObjectId id;
  {
    KyDbOpenGuard<KyDbSymbolTable> viewports(kymoCurrentDatabase()->viewportTableId(),
                                             KyDbOpenMode::eForRead);
    if (!viewports || viewports->getAt("*Active", id) != Kymo::eOk)
      return KyGeVector3d::kZAxis;
  }
  KyDbOpenGuard<KyDbViewportTableRecord> active(id, KyDbOpenMode::eForRead);
  return active ? active->viewDirection() : KyGeVector3d::kZAxis;
}

/// The options on the line of the file name: a view is a bare word, "--size"
/// and "--mode" take the next answer. Options end with the line, so a script's
/// next command is never taken for one.
bool readRenderOptions(KymoCommandLine& commandLine, KyGiRenderOptions& options)
{
  while (commandLine.hasPendingAnswer()) {
    const auto token = commandLine.prompt("View or option [--size/--mode]: ");
    if (!token || token->empty())
      return true;
    if (*token == "--size") {
      const auto size = commandLine.prompt("Size WxH: ");
      if (!size || !kygiParseSize(*size, options.width, options.height)) {
        kyutPrintf("\nInvalid size \"%s\".", size ? size->c_str() : "");
        return false;
      }
    } else if (*token == "--mode") {
      const auto mode = commandLine.prompt("Mode [wire/hidden/shaded]: ");
      const auto parsed = mode ? kygiParseMode(*mode) : std::nullopt;
      if (!parsed) {
        kyutPrintf("\nInvalid mode \"%s\".", mode ? mode->c_str() : "");
        return false;
      }
      options.mode = *parsed;
    } else if (const auto view = kygiParseView(*token)) {
      options.view = *view;
    } else if (lowerCaseEquals(*token, "current")) {
      options.direction = currentViewDirection();
    } else {
      kyutPrintf("\nUnknown view or option \"%s\".", token->c_str());
      return false;
    }
  }
  return true;
}

/// After a bad answer the rest of its line is dropped, so it isn't run as commands.
bool failLine(KymoCommandLine& commandLine)
{
  while (commandLine.hasPendingAnswer())
    commandLine.prompt("");
  return false;
}

bool render(KymoCommandLine& commandLine)
{
  const auto fileName = commandLine.prompt("Picture file (.png/.svg/.pdf): ");
  if (!fileName || fileName->empty())
    return failLine(commandLine);
  KyGiRenderOptions options;
  if (!readRenderOptions(commandLine, options))
    return failLine(commandLine);
  KyDbDatabase* database = workingDatabase();
  if (!database)
    return false;
  const Kymo::ErrorStatus es = kygiRenderDatabase(database, *fileName, options);
  if (es != Kymo::eOk) {
    kyutPrintf("\nUnable to write %s: %s.", fileName->c_str(), kymoErrorStatusText(es));
    return false;
  }
  kyutPrintf("\nPicture written to %s.", fileName->c_str());
  return true;
}

bool parseOffset(const std::string& text, KyGeVector3d& offset)
{
  char rest = 0;
  double x = 0, y = 0, z = 0;
  const int read = std::sscanf(text.c_str(), "%lf,%lf,%lf%c", &x, &y, &z, &rest);
  if (read < 2 || read > 3)
    return false;
  offset = {x, y, read == 3 ? z : 0.0};
  return true;
}

/// Moves the grip as one undo group, so UNDO puts the entity back; a move
/// that fails takes back whatever it changed.
Kymo::ErrorStatus moveGrip(KyDbObjectId id, int index, const KyGeVector3d& offset)
{
  Kymo::ErrorStatus es = Kymo::eOk;
  kymoChangeDrawing([&] {
    KyDbOpenGuard<KyDbEntity> entity(id, KyDbOpenMode::eForWrite);
    es = entity ? kydbMoveGripPointsAt(*entity.get(), {index}, offset) : entity.status();
    return es == Kymo::eOk;
  });
  return es;
}

bool grip(KymoCommandLine& commandLine)
{
  const auto handleText = commandLine.prompt("Entity handle: ");
  const auto indexText = commandLine.prompt("Grip number: ");
  const auto offsetText = commandLine.prompt("Offset dx,dy[,dz]: ");
  int index = -1;
  char rest = 0;
  if (!indexText || std::sscanf(indexText->c_str(), "%d%c", &index, &rest) != 1) {
    kyutPrintf("\nInvalid grip number.");
    return failLine(commandLine);
  }
  KyGeVector3d offset;
  if (!offsetText || !parseOffset(*offsetText, offset)) {
    kyutPrintf("\nInvalid offset.");
    return failLine(commandLine);
  }
  KyDbDatabase* database = workingDatabase();
  if (!database)
    return false;
  const auto handle = handleText ? KyDbHandle::fromText(*handleText) : std::nullopt;
  KyDbObjectId id;
  if (!handle || database->getKyDbObjectId(id, *handle) != Kymo::eOk) {
    kyutPrintf("\nNo object with handle \"%s\".", handleText ? handleText->c_str() : "");
    return false;
  }
  if (const Kymo::ErrorStatus es = moveGrip(id, index, offset); es != Kymo::eOk) {
    kyutPrintf("\nGrip %d of %s not moved: %s.", index, handleText->c_str(),
               kymoErrorStatusText(es));
    return false;
  }
  kyutPrintf("\nGrip %d of %s moved.", index, handleText->c_str());
  return true;
}

} // namespace

void addGraphicsCommands(KymoShell& shell)
{
  shell.addCommand("RENDER", render);
  shell.addCommand("GRIP", grip);
}
