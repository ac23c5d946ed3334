// KymoExchangeCommands.cpp - insert, write-block and external-reference commands.
#include "KymoExchangeCommands.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "KyDbBlockReference.h"
#include "KyDbDatabase.h"
#include "KyDbSymbolTable.h"
#include "KyErrorStatus.h"
#include "KyRxHost.h"
#include "KymoDrawingCommands.h"
#include "KymoShell.h"

namespace {

std::optional<std::string> askFileName(KymoCommandLine& commandLine)
{
  auto name = commandLine.prompt("File name: ");
  if (!name || name->empty()) {
    kyutPrintf("\nNo file name given.");
    return std::nullopt;
  }
  return name;
}

/// A block takes the name of its file ("site" for "plans/site.qdf").
std::string blockNameOf(const std::string& fileName)
{
  return std::filesystem::path(fileName).stem().string();
}

bool failed(const char* what, const std::string& subject, Kymo::ErrorStatus es,
            const std::string& why = {})
{
  kyutPrintf("\nCan't %s \"%s\": %s.", what, subject.c_str(),
             why.empty() ? kymoErrorStatusText(es) : why.c_str());
  return false;
}

/// The answer of an optional point prompt: the origin when the line gives none.
std::optional<KyGePoint3d> askInsertionPoint(KymoCommandLine& commandLine)
{
  if (!commandLine.hasPendingAnswer())
    return KyGePoint3d();
  const auto answer = commandLine.prompt("Specify insertion point <0,0>: ");
  double x = 0, y = 0, z = 0;
  char end = 0;
  const int read = answer ? std::sscanf(answer->c_str(), "%lf,%lf,%lf%c", &x, &y, &z, &end) : 0;
  if (read != 2 && read != 3) {
    kyutPrintf("\nInvalid point \"%s\": give x,y or x,y,z.", answer ? answer->c_str() : "");
    return std::nullopt;
  }
  return KyGePoint3d(x, y, z);
}

bool placeReference(KyDbObjectId block, const KyGePoint3d& position)
{
  KyDbDatabase* db = kymoCurrentDatabase();
  KyDbOpenGuard<KyDbBlockTableRecord> space(db->modelSpaceId(), KyDbOpenMode::eForWrite);
  KyDbObjectId id;
  const Kymo::ErrorStatus es =
      space ? space->appendKyDbEntity(id, std::make_unique<KyDbBlockReference>(position, block))
            : space.status();
  return es == Kymo::eOk || failed("place", "the reference", es);
}

bool insert(KymoCommandLine& commandLine)
{
  const auto fileName = askFileName(commandLine);
  if (!fileName)
    return false;
  const auto position = askInsertionPoint(commandLine);
  if (!position)
    return false;
  KyDbDatabase source(false);
  if (auto es = source.readDrawingFile(*fileName); es != Kymo::eOk)
    return failed("insert", *fileName, es, source.lastFileMessage());
  KyDbObjectId block;
  const std::string name = blockNameOf(*fileName);
  if (auto es = kymoCurrentDatabase()->insert(block, name, &source); es != Kymo::eOk)
    return failed("insert", *fileName, es,
                  es == Kymo::eDuplicateKey ? "a block \"" + name + "\" exists" : "");
  kyutPrintf("\nInserted \"%s\" as block \"%s\".", fileName->c_str(), name.c_str());
  return placeReference(block, *position);
}

/// The handles given on the command's line, or every entity of model space.
std::optional<KyDbObjectIdArray> askObjects(KymoCommandLine& commandLine)
{
  KyDbDatabase* db = kymoCurrentDatabase();
  KyDbObjectIdArray ids;
  if (!commandLine.hasPendingAnswer()) {
    KyDbOpenGuard<KyDbBlockTableRecord> space(db->modelSpaceId(), KyDbOpenMode::eForRead);
    for (KyDbIdIterator it = space->newIterator(); !it.done(); it.step())
      ids.push_back(it.objectId());
    return ids;
  }
  while (commandLine.hasPendingAnswer()) {
    const auto answer = commandLine.prompt("Handle of object to write: ");
    const auto handle = KyDbHandle::fromText(answer.value_or(""));
    KyDbObjectId id;
    if (!handle || db->getKyDbObjectId(id, *handle) != Kymo::eOk || id.isErased()) {
      kyutPrintf("\nNo object has the handle \"%s\".", answer.value_or("").c_str());
      return std::nullopt;
    }
    ids.push_back(id);
  }
  return ids;
}

bool wblock(KymoCommandLine& commandLine)
{
  const auto fileName = askFileName(commandLine);
  if (!fileName)
    return false;
  const auto ids = askObjects(commandLine);
  if (!ids)
    return false;
  std::unique_ptr<KyDbDatabase> written;
  if (auto es = kymoCurrentDatabase()->wblock(written, *ids, KyGePoint3d()); es != Kymo::eOk)
    return failed("write", *fileName, es,
                  es == Kymo::eNotAnEntity ? "only entities are written" : "");
  if (auto es = written->saveAs(*fileName); es != Kymo::eOk)
    return failed("write", *fileName, es, written->lastFileMessage());
  kyutPrintf("\nWrote %d objects to \"%s\".", int(ids->size()), fileName->c_str());
  return true;
}

bool xattach(KymoCommandLine& commandLine)
{
  const auto fileName = askFileName(commandLine);
  if (!fileName)
    return false;
  const auto position = askInsertionPoint(commandLine);
  if (!position)
    return false;
  KyDbObjectId block;
  const std::string name = blockNameOf(*fileName);
  const Kymo::ErrorStatus es = kymoCurrentDatabase()->attachXref(block, *fileName, name);
  if (block.isNull())
    return failed("attach", *fileName, es);
  if (es != Kymo::eOk)
    kyutPrintf("\nReference \"%s\" attached, unresolved: %s.", name.c_str(),
               kymoErrorStatusText(es));
  else
    kyutPrintf("\nReference \"%s\" attached.", name.c_str());
  return placeReference(block, *position) && es == Kymo::eOk;
}

/// Asks for a reference's name and runs the operation on its block.
bool onReference(KymoCommandLine& commandLine, const char* done,
                 Kymo::ErrorStatus (KyDbDatabase::*operation)(const KyDbObjectIdArray&))
{
  const auto name = commandLine.prompt("Reference name: ");
  if (!name || name->empty()) {
    kyutPrintf("\nNo reference name given.");
    return false;
  }
  KyDbDatabase* db = kymoCurrentDatabase();
  KyDbOpenGuard<KyDbBlockTable> blocks(db->blockTableId(), KyDbOpenMode::eForRead);
  KyDbObjectId block;
  if (!blocks || blocks->getAt(*name, block) != Kymo::eOk) {
    kyutPrintf("\nNo reference is named \"%s\".", name->c_str());
    return false;
  }
  blocks.close();
  if (auto es = (db->*operation)({block}); es != Kymo::eOk)
    return failed(done, *name, es, es == Kymo::eNotApplicable ? "it is no reference" : "");
  kyutPrintf("\nReference \"%s\" %sed.", name->c_str(), done);
  return true;
}

} // namespace

void addExchangeCommands(KymoShell& shell)
{
  shell.addCommand("INSERT", insert);
  shell.addCommand("WBLOCK", wblock);
  shell.addCommand("XATTACH", xattach);
  shell.addCommand("XRELOAD", [](KymoCommandLine& commandLine) {
    return onReference(commandLine, "reload", &KyDbDatabase::reloadXrefs);
  });
  shell.addCommand("XUNLOAD", [](KymoCommandLine& commandLine) {
    return onReference(commandLine, "unload", &KyDbDatabase::unloadXrefs);
  });
}
