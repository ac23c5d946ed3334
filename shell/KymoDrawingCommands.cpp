// KymoDrawingCommands.cpp - the current drawing and the drawing commands.
#include "KymoDrawingCommands.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "KyApDocManager.h"
#include "KyDbAccess.h"
#include "KyDbCircle.h"
#include "KyDbDatabase.h"
#include "KyDbHostApplicationServices.h"
#include "KyDbLine.h"
#include "KyDbProxy.h"
#include "KyDbSaveVersion.h"
#include "KyDbSummaryInfo.h"
#include "KyDbSymbolTable.h"
#include "KyDbTransactionManager.h"
#include "KyEdCommandStack.h"
#include "KyEdInput.h"
#include "KyEdJig.h"
#include "KyEdSysVar.h"
#include "KyEdUi.h"
#include "KyErrorStatus.h"
#include "KyErrorStatusWords.h"
#include "KyRxEvent.h"
#include "KyRxHost.h"
#include "KymoModules.h"
#include "KymoPrompts.h"
#include "KymoShell.h"

namespace {

/// The document an opened drawing takes the place of: an untitled one never changed.
KyApDocument* pristine(KyApDocument* doc)
{
  if (!doc || !doc->isUntitled() || doc->lockMode() == KyAp::kWrite)
    return nullptr;
  const KyDbUndoController* undo = doc->database()->undoController();
  return undo->canUndo() || undo->canRedo() ? nullptr : doc;
}

/// The current document; kymo always has one open.
KyApDocument* document()
{
  KyApDocManager* manager = kyDocManagerPtr();
  return manager->curDocument() ? manager->curDocument() : manager->newDocument();
}

bool newDrawing()
{
  kymoNewDrawing();
  return true;
}

bool openDrawing()
{
  const auto name = kymoAskFileName();
  return name && kymoOpenDrawing(*name);
}

/// Reads only the model-space entities on the layers named (separated by commas).
bool partialOpen()
{
  const auto name = kymoAskFileName();
  if (!name)
    return false;
  const auto answer = kymoAskText("Enter layers to load, separated by commas: ");
  if (!answer)
    return false;
  std::vector<std::string> layers;
  std::stringstream list(*answer);
  for (std::string layer; std::getline(list, layer, ',');)
    if (!layer.empty())
      layers.push_back(layer);
  return kymoOpenDrawing(*name, &layers);
}

/// True when the user answers that another writer's changes may be replaced.
bool overwriteChanged(const std::string& fileName)
{
  std::string answer = "No";
  kyedInitGet(0, "Yes No");
  const std::string prompt = "\n\"" + fileName +
                             "\" changed on disk since it was opened or last saved. "
                             "Overwrite it? [Yes/No] <No>: ";
  const int result = kyedGetKword(prompt.c_str(), answer);
  return (result == kKyEdNormal || result == kKyEdNone) && answer == "Yes";
}

/// True when the drawing may be saved as the file: its own file, a new one,
/// or another the user agrees to replace.
bool mayReplace(KyApDocument* doc, const std::string& fileName)
{
  std::error_code error;
  return (!doc->isUntitled() && std::filesystem::equivalent(fileName, doc->fileName(), error)) ||
         kyedMayWriteFile(fileName, "");
}

bool saveDrawingAs(KyApDocument* doc, const std::string& fileName,
                   int drawingVersion = kydbDrawingVersion)
{
  if (!mayReplace(doc, fileName))
    return false;
  KyDbDatabase* db = doc->database();
  Kymo::ErrorStatus es = kydbSaveAs(*db, fileName, false, drawingVersion);
  if (es == Kymo::eNotApplicable && db->fileChangedOnDisk() && overwriteChanged(fileName))
    es = kydbSaveAs(*db, fileName, true, drawingVersion);
  if (es != Kymo::eOk)
    return kymoFailed("save", fileName, es, db->lastFileMessage());
  doc->setModified(false);
  kyutPrintf("\nSaved \"%s\".", fileName.c_str());
  return true;
}

/// Asks whether to save the current drawing when it changed; true when it may
/// go (saved, unchanged or answered No), false for Cancel or a failed save.
bool savedOrDiscarded()
{
  KyApDocument* doc = document();
  if (!doc->isModified())
    return true;
  std::string answer = "Yes";
  kyedInitGet(0, "Yes No Cancel");
  const std::string prompt = "\nSave changes to " + doc->fileName() + "? [Yes/No/Cancel] <Yes>: ";
  const int result = kyedGetKword(prompt.c_str(), answer);
  if ((result != kKyEdNormal && result != kKyEdNone) || answer == "Cancel")
    return false;
  if (answer == "No")
    return true;
  if (!doc->isUntitled())
    return saveDrawingAs(doc, doc->fileName());
  const auto name = kymoAskFileName();
  return name && saveDrawingAs(doc, *name);
}

/// Closes the current drawing (asking first whether to save its changes);
/// the next open one becomes current, and closing the last leaves a new, empty one.
bool closeDrawing()
{
  KyApDocManager* manager = kyDocManagerPtr();
  KyApDocument* doc = document();
  if (!savedOrDiscarded()) {
    kyutPrintf("\n\"%s\" stays open.", doc->fileName().c_str());
    return false;
  }
  const std::string name = doc->fileName();
  if (const auto es = manager->closeDocument(doc); es != Kymo::eOk) {
    kyutPrintf("\nCan't close \"%s\": %s.", name.c_str(), kymoErrorStatusWords(es));
    return false;
  }
  kyutPrintf("\nClosed \"%s\".", name.c_str());
  document();
  return true;
}

/// Lists the open drawings, the current one marked, and makes the one answered
/// (its number or file name) current; Enter keeps the current one.
bool drawings()
{
  const std::vector<KyApDocument*> open = kyDocManagerPtr()->documents();
  std::size_t current = 0;
  for (std::size_t i = 0; i < open.size(); ++i) {
    if (open[i] == document())
      current = i + 1;
    kyutPrintf("\n%c %zu  %s", open[i] == document() ? '*' : ' ', i + 1,
               open[i]->fileName().c_str());
  }
  const auto wanted = kymoAskText("Drawing to make current <" + std::to_string(current) + ">: ");
  if (!wanted)
    return false;
  if (wanted->empty())
    return true;
  for (std::size_t i = 0; i < open.size(); ++i)
    if (*wanted == std::to_string(i + 1) || *wanted == open[i]->fileName()) {
      kyDocManagerPtr()->activateDocument(open[i]);
      kyutPrintf("\n\"%s\" is current.", open[i]->fileName().c_str());
      return true;
    }
  return kymoRefused("No open drawing \"" + *wanted + "\".");
}

/// The drawing version to save for; Enter takes the current one; nothing when cancelled.
std::optional<int> askDrawingVersion()
{
  int version = kydbDrawingVersion;
  const std::string prompt = "\nDrawing version <" + std::to_string(version) + ">: ";
  kyedInitGet(0, nullptr);
  const int result = kyedGetInt(prompt.c_str(), version);
  if (result == kKyEdNone)
    return kydbDrawingVersion;
  return result == kKyEdNormal ? std::optional(version) : std::nullopt;
}

/// SAVEAS asks for the file name; "Version" given first saves for an older
/// drawing version, then asks for the name.
bool saveAs()
{
  // A drawing with a file offers it; a new one has none to offer.
  KyApDocument* doc = document();
  const std::string offered = doc->isUntitled() ? "" : doc->fileName();
  auto name = kymoAskFileName("File name or [Version]", offered);
  std::optional<int> version = kydbDrawingVersion;
  if (name && kymoIsWord(*name, "Version")) {
    version = askDrawingVersion();
    name = version ? kymoAskFileName("File name", offered) : std::nullopt;
  }
  return name && version && saveDrawingAs(doc, *name, *version);
}

bool save()
{
  // A drawing never saved asks for its name, as SAVEAS does.
  if (document()->isUntitled())
    return saveAs();
  return saveDrawingAs(document(), document()->fileName());
}

bool line()
{
  return kymoChangeDrawing([] {
    KyGePoint3d from;
    kyedInitGet(0, nullptr);
    const int first = kyedGetPoint(nullptr, "\nSpecify first point: ", from);
    if (first != kKyEdNormal)
      return first == kKyEdNone;
    from = kyedUcsToWorld(from);
    // The points given so far, and the lines between them, so that Undo can step back.
    std::vector<KyGePoint3d> points{from};
    std::vector<KyDbObjectId> lines;
    while (true) {
      const KymoPointOrWord next =
          kymoAskPointOrWord("Specify next point or [Close/Undo]: ", "Close Undo", &points.back());
      // A cancel ends the command as Enter does: the lines drawn stay.
      if (next.result == kKyEdNone || next.result == kKyEdCancel)
        return true;
      // Close draws back to the first point; it needs two lines to close a shape.
      if (next.keyword == "Close" && lines.size() < 2) {
        kyutPrintf("\nClose needs two lines drawn first.");
        continue;
      }
      if (next.keyword == "Close") {
        KyDbObjectId id;
        return kymoAdded("line", std::make_unique<KyDbLine>(points.back(), points.front()), id);
      }
      if (next.result == kKyEdKeyword) {
        if (lines.empty()) {
          kyutPrintf("\nAll segments already undone.");
          continue;
        }
        KyDbOpenGuard<KyDbLine> last(lines.back(), KyDbOpenMode::eForWrite);
        if (last)
          last->erase();
        lines.pop_back();
        points.pop_back();
        kyedSetLastPoint(kyedWorldToUcs(points.back()));
        continue;
      }
      KyDbObjectId id;
      if (!kymoAdded("line", std::make_unique<KyDbLine>(points.back(), next.point), id))
        return false;
      lines.push_back(id);
      points.push_back(next.point);
    }
  });
}

/// Drags a circle's radius from its center; the radius is also its one
/// dynamic dimension.
class CircleJig : public KyEdJig {
public:
  explicit CircleJig(const KyGePoint3d& center)
      : mCircle(center, KyGeVector3d::kZAxis, 1.0), mCenter(center),
        mRadiusDimension(nullptr, {}, KyDbDimData::kDimEditable), mDimensions{&mRadiusDimension}
  {
    setDispPrompt("\nSpecify radius of circle or [Diameter]: ");
    setKeywordList("Diameter");
  }
  DragStatus sampler() override
  {
    setUserInputControls(kNoNegativeResponseAccepted | kNoZeroResponseAccepted);
    setSpecialCursorType(kRubberBand);
    double radius = mRadius;
    const DragStatus status = acquireDist(radius, mCenter);
    if (status != kNormal)
      return status;
    if (radius == mRadius)
      return kNoChange;
    mRadius = radius;
    return kNormal;
  }
  bool update() override { return mCircle.setRadius(mRadius) == Kymo::eOk; }
  KyDbEntity* entity() const override { return const_cast<KyDbCircle*>(&mCircle); }
  KyDbDimDataPtrArray* dimData(double) override { return &mDimensions; }
  Kymo::ErrorStatus setDimValue(const KyDbDimData*, double value) override
  {
    if (!(value > 0.0))
      return Kymo::eInvalidInput;
    mRadius = value;
    return Kymo::eOk;
  }
  double radius() const { return mRadius; }

private:
  KyDbCircle mCircle;
  KyGePoint3d mCenter;
  double mRadius = 0.0;
  KyDbDimData mRadiusDimension;
  KyDbDimDataPtrArray mDimensions;
};

bool circle()
{
  return kymoChangeDrawing([] {
    const auto center = kymoAskPoint("center point");
    if (!center)
      return false;
    CircleJig jig(*center);
    const KyEdJig::DragStatus status = jig.drag();
    std::optional<double> radius;
    if (status == KyEdJig::kNormal)
      radius = jig.radius();
    else if (status == 1) // Diameter
      radius = kymoAskDistance(&*center, "diameter of circle",
                               kKyEdNoNull | kKyEdNoZero | kKyEdNoNegative);
    if (status == 1 && radius)
      *radius /= 2;
    KyDbObjectId id;
    return radius &&
           kymoAdded("circle", std::make_unique<KyDbCircle>(*center, KyGeVector3d::kZAxis, *radius),
                     id);
  });
}

bool erase()
{
  return kymoChangeDrawing([] {
    const auto ids = kymoAskObjects();
    if (!ids)
      return false;
    std::size_t erased = 0, locked = 0;
    for (KyDbObjectId id : *ids) {
      KyDbOpenGuard<KyDbEntity> entity(id, KyDbOpenMode::eForWrite);
      if (entity.status() == Kymo::eWasOpenForNotify) {
        ++locked;
        continue;
      }
      // An object can take others with it (a wall its doors): those are gone already.
      if (entity.status() == Kymo::eWasErased) {
        ++erased;
        continue;
      }
      if (!entity) {
        kyutPrintf("\nCan't erase %s: %s.", id.handle().text().c_str(),
                   kymoErrorStatusWords(entity.status()));
        return false;
      }
      entity->erase();
      ++erased;
    }
    kyutPrintf("\n%zu erased.", erased);
    if (locked > 0)
      kyutPrintf("\n%zu on a locked layer.", locked);
    return true;
  });
}

/// The entities of model space, in drawing order.
std::vector<KyDbObjectId> modelSpaceEntities()
{
  std::vector<KyDbObjectId> ids;
  KyDbOpenGuard<KyDbBlockTableRecord> space(kymoCurrentDatabase()->modelSpaceId(),
                                            KyDbOpenMode::eForRead);
  if (space)
    for (KyDbIdIterator it = space->newIterator(); !it.done(); it.step())
      ids.push_back(it.objectId());
  return ids;
}

/// Lists the objects selected, or with Enter alone every object in model space.
bool list()
{
  auto ids = kymoAskObjects();
  if (!ids)
    return false;
  const bool all = ids->empty();
  if (all)
    *ids = modelSpaceEntities();
  int count = 0;
  for (KyDbObjectId id : *ids) {
    KyDbOpenGuard<KyDbEntity> entity(id, KyDbOpenMode::eForRead);
    if (!entity)
      continue;
    kyutPrintf("\n");
    entity->list();
    ++count;
  }
  kyutPrintf(all ? "\n%s in model space." : "\n%s listed.", kyutCounted(count, "object").c_str());
  return true;
}

/// Ends a group that UNDO BEgin opened: undo and redo take it as one step.
void endUserGroup(KyDbUndoController& controller)
{
  if (controller.isGroupOpen())
    controller.endGroup();
}

/// A step's name as the command line shows commands: upper case.
std::string shownStepName(std::string_view name)
{
  std::string shown(name.empty() ? "a change" : name);
  if (!name.empty())
    std::ranges::transform(shown, shown.begin(),
                           [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return shown;
}

/// Undoes up to `steps` steps and names them, newest first. Where the history
/// runs out it says so, and when the limit dropped older steps how many it kept.
bool undoSteps(int steps)
{
  KyDbUndoController& controller = *kymoCurrentDatabase()->undoController();
  endUserGroup(controller);
  std::string names;
  int done = 0;
  for (; done < steps; ++done) {
    const std::string name = shownStepName(controller.undoName());
    if (controller.undo() != Kymo::eOk)
      break;
    names += (names.empty() ? "" : ", ") + name;
  }
  if (done > 0)
    kyutPrintf("\nUndone: %s", names.c_str());
  if (done == steps)
    return true;
  if (done == 0)
    kyutPrintf("\nNothing to undo.");
  if (controller.droppedSteps())
    kyutPrintf("\nUndo kept the last %s: older ones can no longer be undone.",
               kyutCounted(static_cast<long long>(controller.keptSteps()), "step").c_str());
  else if (done > 0)
    kyutPrintf("\nEverything has been undone.");
  return done > 0;
}

/// Back to the latest mark; without one, everything once the user agrees.
bool undoBack(KyDbUndoController& controller)
{
  endUserGroup(controller);
  if (controller.undoToMark() == Kymo::eOk) {
    kyutPrintf("\nMark encountered.");
    return true;
  }
  std::string answer;
  kyedInitGet(0, "Yes No");
  const int result = kyedGetKword("\nThis will undo everything. OK? [Yes/No] <Y>: ", answer);
  if (result == kKyEdNone || (result == kKyEdNormal && answer == "Yes"))
    return undoSteps(std::max(1, static_cast<int>(controller.undoSteps())));
  return result == kKyEdNormal;
}

/// UNDO undoes a number of commands (Enter: the last one), or groups (BEgin,
/// End) or marks (Mark, Back) the steps.
bool undo()
{
  constexpr const char* kPrompt =
      "\nEnter the number of operations to undo or [BEgin/End/Mark/Back] <1>: ";
  KyDbUndoController& controller = *kymoCurrentDatabase()->undoController();
  int steps = 1;
  kyedInitGet(kKyEdNoZero | kKyEdNoNegative, "BEgin End Mark Back");
  const int result = kyedGetInt(kPrompt, steps);
  if (result == kKyEdNormal || result == kKyEdNone)
    return undoSteps(steps);
  if (result != kKyEdKeyword)
    return false;
  char keyword[16];
  kyedGetInput(keyword, sizeof keyword);
  const std::string option = keyword;
  if (option == "Back")
    return undoBack(controller);
  endUserGroup(controller);
  if (option == "BEgin")
    controller.beginGroup("GROUP");
  else if (option == "Mark")
    controller.setMark();
  return true;
}

bool redo()
{
  KyDbUndoController& controller = *kymoCurrentDatabase()->undoController();
  endUserGroup(controller);
  if (controller.redo() != Kymo::eOk) {
    kyutPrintf("\nNothing to redo.");
    return false;
  }
  kyutPrintf("\nRedone.");
  return true;
}

/// Sets how many steps undo keeps, for this drawing and those opened or made later.
bool undoLimit()
{
  const std::size_t current = kymoCurrentDatabase()->undoController()->historyLimit();
  kyutPrintf("\nUndo keeps %s.", kyutCounted(static_cast<long long>(current), "step").c_str());
  const auto steps = kymoAskNumber("number of steps to keep");
  if (!steps)
    return false;
  if (*steps < 1 || *steps > 1e6 || *steps != std::floor(*steps)) {
    kyutPrintf("\nGive a whole number of steps from 1 to 1000000.");
    return false;
  }
  const auto limit = static_cast<std::size_t>(*steps);
  KyDbUndoController::setDefaultHistoryLimit(limit);
  kymoCurrentDatabase()->undoController()->setHistoryLimit(limit);
  return true;
}

/// The summary fields a user changes by keyword, with their labels; who saved
/// the drawing last is only shown.
struct KymoSummaryField {
  const char* keyword;
  const char* label;
  KyDbDatabaseSummaryInfo::Field field;
};
constexpr KymoSummaryField kSummaryFields[] = {
    {"Title", "Title", KyDbDatabaseSummaryInfo::kTitle},
    {"Subject", "Subject", KyDbDatabaseSummaryInfo::kSubject},
    {"Author", "Author", KyDbDatabaseSummaryInfo::kAuthor},
    {"Keywords", "Keywords", KyDbDatabaseSummaryInfo::kKeywords},
    {"Comments", "Comments", KyDbDatabaseSummaryInfo::kComments},
    {nullptr, "Last saved by", KyDbDatabaseSummaryInfo::kLastSavedBy},
    {"Revision", "Revision number", KyDbDatabaseSummaryInfo::kRevisionNumber},
    {"Hyperlink", "Hyperlink base", KyDbDatabaseSummaryInfo::kHyperlinkBase},
};

/// DRAWINGINFO lists the drawing's summary and changes its fields; what was
/// changed is kept when the command ends, nothing when it is cancelled.
bool drawingInfo()
{
  KyDbDatabase* db = kymoCurrentDatabase();
  std::unique_ptr<KyDbDatabaseSummaryInfo> info;
  if (kydbGetSummaryInfo(db, info) != Kymo::eOk)
    return false;
  for (const KymoSummaryField& f : kSummaryFields)
    kyutPrintf("\n%s: %s", f.label, info->get(f.field).c_str());
  bool changed = false;
  for (;;) {
    kyedInitGet(0, "Title Subject Author Keywords Comments Revision Hyperlink");
    std::string word;
    const int asked = kyedGetKword(
        "\nChange [Title/Subject/Author/Keywords/Comments/Revision/Hyperlink] <done>: ", word);
    if (asked == kKyEdNone)
      break;
    if (asked != kKyEdNormal)
      return false;
    const auto* f = std::ranges::find_if(kSummaryFields, [&](const KymoSummaryField& field) {
      return field.keyword && word == field.keyword;
    });
    if (f == std::end(kSummaryFields))
      continue;
    std::string text;
    const std::string prompt = "\nNew value <" + info->get(f->field) + ">: ";
    const int given = kyedGetString(1, prompt.c_str(), text);
    if (given != kKyEdNormal && given != kKyEdNone)
      return false;
    if (given == kKyEdNormal && !text.empty()) {
      info->set(f->field, text);
      changed = true;
    }
  }
  return !changed || kydbPutSummaryInfo(*info, db) == Kymo::eOk;
}

} // namespace

KyDbDatabase* kymoCurrentDatabase()
{
  return document()->database();
}

void kymoNewDrawing(const std::string& fileName)
{
  kyDocManagerPtr()->newDocument(fileName);
}

void kymoCloseDrawings()
{
  kyDocManagerPtr()->closeAll();
}

bool kymoMayQuit()
{
  KyApDocManager* manager = kyDocManagerPtr();
  for (KyApDocument* doc : manager->documents()) {
    if (!doc->isModified())
      continue;
    manager->activateDocument(doc);
    if (!savedOrDiscarded()) {
      kyutPrintf("\nQuit cancelled: \"%s\" stays open.", doc->fileName().c_str());
      return false;
    }
  }
  return true;
}

void kymoWarnUnsaved()
{
  for (KyApDocument* doc : kyDocManagerPtr()->documents())
    if (doc->isModified())
      kyutPrintf("\nThe input ended: changes to \"%s\" are not saved.", doc->fileName().c_str());
}

namespace {
/// The open drawing read from or saved as the file; null when none is.
KyApDocument* documentOfFile(const std::string& fileName)
{
  std::error_code error;
  std::string own;
  for (KyApDocument* doc : kyDocManagerPtr()->documents())
    if (doc->database()->getFilename(own) == Kymo::eOk &&
        std::filesystem::equivalent(fileName, own, error))
      return doc;
  return nullptr;
}
} // namespace

bool kymoOpenDrawing(const std::string& fileName, const std::vector<std::string>* partialLayers)
{
  KyApDocManager* manager = kyDocManagerPtr();
  // A second copy would only be read-only beside the one that holds the file's lock.
  if (KyApDocument* open = documentOfFile(fileName)) {
    manager->activateDocument(open);
    kyutPrintf("\n\"%s\" is open in this session already: it is current.", fileName.c_str());
    return true;
  }
  KyApDocument* replaced = pristine(manager->curDocument());
  Kymo::ErrorStatus es = Kymo::eOk;
  std::string why;
  KyApDocument* opened = manager->openDocument(fileName, &es, &why, partialLayers);
  if (!opened)
    return kymoFailed("open", fileName, es, why);
  if (replaced)
    manager->closeDocument(replaced);
  if (!why.empty()) // what the drawing had to leave out
    kyutPrintf("\n%s.", why.c_str());
  if (!partialLayers)
    kyutPrintf("\nOpened \"%s\".", fileName.c_str());
  else if (opened->database()->isPartiallyOpen())
    kyutPrintf("\nOpened \"%s\" partially: only the chosen layers' model-space entities were "
               "read.",
               fileName.c_str());
  else
    kyutPrintf("\nOpened \"%s\" whole: this drawing can't be opened partially.", fileName.c_str());
  kymoTellMissingModules(*opened->database());
  return true;
}

bool kymoInUndoGroup(KyApDocument* doc, const std::function<bool()>& body, std::string_view name)
{
  if (!doc)
    return body();
  doc->database()->undoController()->beginGroup(name);
  const bool ok = body();
  // A body that closed the drawing took its undo history with it.
  if (kyDocManagerPtr()->contains(doc))
    doc->database()->undoController()->endGroup();
  return ok;
}

bool kymoChangeDrawing(const std::function<bool()>& change)
{
  return kymoInUndoGroup(document(), [&change] {
    KyDbTransactionManager& transactions = *kymoCurrentDatabase()->transactionManager();
    transactions.startTransaction();
    const bool ok = change();
    if (ok)
      transactions.endTransaction();
    else
      transactions.abortTransaction();
    return ok;
  });
}

void addDrawingCommands(KymoShell& shell)
{
  document();
  // An undo step is named by the command the user gave, however deep in it
  // the step began.
  KyDbUndoController::setGroupNaming([] {
    const std::string running = kyedRegCmds()->activeCommandNames();
    return running.substr(0, running.find('\''));
  });
  shell.addCommand("NEW", newDrawing, KyEd::kSession);
  shell.addCommand("OPEN", openDrawing, KyEd::kSession);
  shell.addCommand("PARTIALOPEN", partialOpen, KyEd::kSession);
  shell.addCommand("CLOSE", closeDrawing, KyEd::kSession);
  shell.addCommand("DRAWINGS", drawings, KyEd::kSession);
  shell.addCommand("SAVE", save);
  shell.addCommand("SAVEAS", saveAs);
  shell.addCommand("LINE", line);
  shell.addCommand("CIRCLE", circle);
  shell.addCommand("ERASE", erase, KyEd::kUsePickSet);
  shell.addCommand("LIST", list, KyEd::kUsePickSet);
  shell.addCommand("UNDO", undo);
  shell.addCommand("U", [] { return undoSteps(1); });
  shell.addCommand("REDO", redo);
  shell.addCommand("UNDOLIMIT", undoLimit);
  shell.addCommand("DRAWINGINFO", drawingInfo);
}
