// QorUiCmdLayers.cpp - layer standard commands on the command line.
#include "QorUiCmdLayers.h"

#include <filesystem>
#include <strings.h>

#include "KyApDocManager.h"
#include "KyEdInput.h"
#include "KyEdUi.h"
#include "KyQorUkLayerStandardsList.h"
#include "QorLayerStandardAudit.h"
#include "QorLayerTexts.h"
#include "SnapShot.h"

namespace {
// Runs two prompt-driven commands on the current drawing, one for layer standards and one for
// layer snapshots. Each asks for an action first, then for the name, file type or path which that
// action needs, and leaves quietly when a prompt is cancelled. The work itself is done by a
// standards list, an audit or a snapshot made for that one call, so nothing is kept between
// commands. For standards the file's extension picks the format, while snapshots ask for a type.
constexpr unsigned kStandardLocalName = 11534;
constexpr unsigned kNoSuchStandard = 11536;
constexpr unsigned kFilePrompt = 11537;
constexpr unsigned kStandardAction = 11823;
constexpr unsigned kStandardNamePrompt = 11838;
constexpr unsigned kStandardsRead = 11819;
constexpr unsigned kSnapshotLocalName = 11535;
constexpr unsigned kSnapshotAction = 11820;
constexpr unsigned kSnapshotNamePrompt = 11828;
constexpr unsigned kFileTypePrompt = 11829;
constexpr unsigned kNoSuchSnapshot = 11821;

KyDbDatabase* currentDrawing()
{
  // Without an open document the result is null, and both commands then end before the first
  // prompt.
  const KyApDocument* document = kyDocManagerPtr()->curDocument();
  return document ? document->database() : nullptr;
}

bool isArchivePath(const std::string& path)
{
  // The case of the extension doesn't matter: "Codes.LDF" is an archive. Any other extension, or
  // none, means the text form.
  return strcasecmp(std::filesystem::path(path).extension().c_str(), ".ldf") == 0;
}

/// A standard of the drawing's list asked for by name; null (with a message) when none.
KyQorUkLayerStandard* askStandard(const KyQorUkLayerStandardsList& list)
{
  std::string name;
  // A cancelled prompt gives null without a message; only a name that isn't found is reported.
  if (kyedGetString(1, qorLayerText(kStandardNamePrompt).c_str(), name) != kKyEdNormal)
    return nullptr;
  KyQorUkLayerStandard* standard = list.find(name);
  if (!standard)
    kyutPrintf("%s", qorLayerMessage(kNoSuchStandard, name.c_str()).c_str());
  return standard;
}

void importStandards(KyQorUkLayerStandardsList& list, const std::string& path)
{
  const int before = list.count();
  const bool read = isArchivePath(path) ? list.loadFile(path) : list.readTextFile(path);
  // The order matters: the list is saved only when the file was read and added something, and the
  // message follows only a successful save. With 2 standards before and 5 after, it reports 3.
  if (read && list.count() > before && list.saveToDrawing() == Kymo::eOk)
    kyutPrintf("%s", qorLayerMessage(kStandardsRead, list.count() - before, path.c_str()).c_str());
}

/// A standard goes to an archive (".ldf") or to the text form a person edits (".txt").
void exportStandard(const KyQorUkLayerStandard& standard, const std::string& path)
{
  if (isArchivePath(path))
    standard.writeArchive(path);
  else
    standard.writeTextFile(path);
}

/// The snapshot of the name asked for, loaded; false (with a message) when none.
bool askSnapshot(SnapShot& snapshot)
{
  std::string name;
  if (kyedGetString(1, qorLayerText(kSnapshotNamePrompt).c_str(), name) != kKyEdNormal)
    return false;
  if (snapshot.loadByName(name))
    return true;
  kyutPrintf("%s", qorLayerMessage(kNoSuchSnapshot, name.c_str()).c_str());
  return false;
}

/// A file type and a path; false when either prompt is cancelled.
bool askTypeAndPath(std::string& type, std::string& path)
{
  // The keywords hold for the next input call, so this has to stand directly before kyedGetKword.
  kyedInitGet(0, "List Comma CSV Archive Drawing");
  // The path is asked for only once a type has been given.
  return kyedGetKword(qorLayerText(kFileTypePrompt).c_str(), type) == kKyEdNormal &&
         kyedGetString(1, qorLayerText(kFilePrompt).c_str(), path) == kKyEdNormal;
}
} // namespace

void QorUiCmdLayers::registerCommands(KyEdCommandStack*, const char*)
{
  addCommand("-QorLayerStandard", kStandardLocalName, &qorLayerStandardCommand, KyEd::kModal);
  kyedSetCommandHelp("-QorLayerStandard",
                     "Imports, exports or audits a layer standard of the drawing.",
                     "Layer standard [Import/Export/Audit]:\nFile name:\nLayer standard name:");
  addCommand("-QorLayerSnapshot", kSnapshotLocalName, &qorLayerSnapshotCommand, KyEd::kModal);
  kyedSetCommandHelp("-QorLayerSnapshot",
                     "Saves, restores, exports or imports a snapshot of the drawing's layers.",
                     "Layer snapshot [Save/Restore/Export/Import]:\nSnapshot name:\nFile type "
                     "[List/Comma/CSV/Archive/Drawing]:\nFile name:");
}

void qorLayerStandardCommand()
{
  KyDbDatabase* database = currentDrawing();
  if (!database)
    return;
  kyedInitGet(0, "Import Export Audit");
  std::string action;
  if (kyedGetKword(qorLayerText(kStandardAction).c_str(), action) != kKyEdNormal)
    return;
  KyQorUkLayerStandardsList list(database);
  std::string path;
  if (action == "Import") {
    // Import needs no standard name, as the file brings its own, so it is finished before
    // askStandard.
    if (kyedGetString(1, qorLayerText(kFilePrompt).c_str(), path) == kKyEdNormal)
      importStandards(list, path);
    return;
  }
  const KyQorUkLayerStandard* standard = askStandard(list);
  if (!standard)
    return;
  // Export asks for the path last and writes only when kyedMayWriteFile agrees. The extension
  // handed to it follows the same test by which exportStandard picks the format, so the two must
  // stay in step.
  if (action == "Audit")
    QorLayerStandardAudit::auditAndShow(standard);
  else if (kyedGetString(1, qorLayerText(kFilePrompt).c_str(), path) == kKyEdNormal &&
           kyedMayWriteFile(path, isArchivePath(path) ? ".ldf" : ".txt"))
    exportStandard(*standard, path);
}

void qorLayerSnapshotCommand()
{
  KyDbDatabase* database = currentDrawing();
  if (!database)
    return;
  kyedInitGet(0, "Save Restore Export Import");
  std::string action;
  if (kyedGetKword(qorLayerText(kSnapshotAction).c_str(), action) != kKyEdNormal)
    return;
  SnapShot snapshot(database);
  std::string type;
  std::string path;
  if (action == "Save") {
    std::string name;
    if (kyedGetString(1, qorLayerText(kSnapshotNamePrompt).c_str(), name) != kKyEdNormal)
      return;
    // The name is set before saving because saveToDrawing looks for a stored snapshot of that
    // name. The snapshot is new, so captureDrawing fills an empty one, and true makes the save ask
    // before it replaces anything.
    snapshot.setName(name);
    snapshot.captureDrawing();
    snapshot.saveToDrawing(true);
  } else if (action == "Import") {
    // Here the snapshot only lends its database; the imported ones are separate objects with names
    // from the file.
    if (askTypeAndPath(type, path))
      snapshot.importFile(path, type);
  } else if (askSnapshot(snapshot)) {
    // Restore and Export both work on a stored snapshot, which askSnapshot has loaded by now.
    if (action == "Restore")
      snapshot.restoreToDrawing();
    else if (askTypeAndPath(type, path) && kyedMayWriteFile(path, SnapShot::fileExtension(type)))
      snapshot.exportFile(path, type);
  }
}
