// QorCoreDocumentReactor.cpp - per-document packets follow the documents; a
// command that stops short leaves no reference context.
#include "QorCoreDocumentReactor.h"

#include <algorithm>
#include <cctype>
#include <initializer_list>
#include <vector>

#include "KyDbObject.h"
#include "KyEdCommandStack.h"
#include "QorAnchorReactor.h"
#include "QorClassInfoRecord.h"
#include "QorCoreServices.h"
#include "QorDbRefContext.h"
#include "QorDocumentData.h"
#include "QorObjRelGraph.h"
#include "QorSharedTexts.h"
#include "QorTextUtils.h"
#include "QorVerbixApp.h"
#include "QorVerbixServices.h"

KYRX_DEFINE_MEMBERS(QorCoreDocumentReactor, KyApDocManagerReactor, 0, nullptr)
QOR_CLASS_INFO(QorCoreDocumentReactor, KyApDocManagerReactor, gQorVerbixModule, -1, -1);

QorCoreDocumentReactor::QorCoreDocumentReactor()
{
  kyDocManagerPtr()->addReactor(this);
}

QorCoreDocumentReactor::~QorCoreDocumentReactor()
{
  kyDocManagerPtr()->removeReactor(this);
}

void QorCoreDocumentReactor::documentCreated(KyApDocument* document)
{
  std::vector<QorDocumentDataMgr*> managers;
  qorAllDocumentDataMgrs(managers);
  for (QorDocumentDataMgr* manager : managers)
    manager->documentCreated(document);
}

void QorCoreDocumentReactor::documentToBeDestroyed(KyApDocument* document)
{
  std::vector<QorDocumentDataMgr*> managers;
  qorAllDocumentDataMgrs(managers);
  for (QorDocumentDataMgr* manager : managers)
    manager->removeData(document);
}

KYRX_DEFINE_MEMBERS(QorCoreEditorReactor, KyEditorReactor, 0, nullptr)
QOR_CLASS_INFO(QorCoreEditorReactor, KyEditorReactor, gQorVerbixModule, -1, -1);

namespace {

using Flag = bool QorDocumentDataQorVerbix::*;
using P = QorDocumentDataQorVerbix;

/// Flags a command raises in its document's packet, by global name.
struct CommandFlags {
  const char* name;
  std::initializer_list<Flag> flags;
};
const CommandFlags kCommandFlags[] = {
    {"EXPLODE", {&P::explodeRunning}},
    {"GRIP_STRETCH", {&P::gripEditRunning, &P::gripStretchRunning}},
    {"STRETCH", {&P::stretchRunning}},
    {"OFFSET", {&P::curveEditRunning}},
    {"U", {&P::undoRunning}},
    {"REDO", {&P::undoRunning, &P::redoRunning}},
    {"MREDO", {&P::undoRunning, &P::redoRunning}},
    {"UNDO", {&P::undoRunning}},
    {"BREAK", {&P::breakRunning, &P::curveEditRunning}},
    {"TRIM", {&P::trimRunning, &P::curveEditRunning}},
    {"EXTEND", {&P::trimRunning, &P::curveEditRunning}},
    {"QORFILLET", {&P::trimRunning, &P::curveEditRunning}},
    {"QORCHAMFER", {&P::trimRunning, &P::curveEditRunning}},
    {"QORWALLCLEANUPL", {&P::trimRunning, &P::curveEditRunning}},
    {"QORWALLCLEANUPT", {&P::trimRunning, &P::curveEditRunning}},
    {"QORWALLREVERSE", {&P::trimRunning, &P::curveEditRunning}},
    {"QORINPLACEEDITSAVE", {&P::trimRunning, &P::curveEditRunning}},
    {"QORINPLACEEDITSAVEAS", {&P::trimRunning, &P::curveEditRunning}},
    {"QORINPLACEEDITSAVEALL", {&P::trimRunning, &P::curveEditRunning}},
    {"QORWALLAUTOENDCAP", {&P::trimRunning, &P::curveEditRunning}},
    {"GRIP_MOVE", {&P::gripEditRunning}},
    {"GRIP_MIRROR", {&P::gripEditRunning}},
    {"GRIP_SCALE", {&P::gripEditRunning}},
    {"GRIP_ROTATE", {&P::gripEditRunning}},
    {"REFEDIT", {&P::refEditRunning}},
    {"REFCLOSE", {&P::refEditRunning}},
    {"AUDIT", {&P::auditRunning}},
    {"ERASE", {&P::eraseRunning}},
    {"DIMLINEAR", {&P::dimLinearRunning}},
    {"UCS", {&P::ucsRunning}},
};

/// Cleared by every end of a command; explodeRunning and renderLispRunning live longer.
const Flag kCommandScoped[] = {&P::plotRunning,
                               &P::gripEditRunning,
                               &P::gripStretchRunning,
                               &P::refEditRunning,
                               &P::curveEditRunning,
                               &P::breakRunning,
                               &P::trimRunning,
                               &P::undoRunning,
                               &P::redoRunning,
                               &P::auditRunning,
                               &P::pickfirstRefreshWanted,
                               &P::inplaceEditCommandRunning,
                               &P::dimLinearRunning,
                               &P::ucsRunning,
                               &P::ucsKeywordSeen,
                               &P::eraseRunning};

std::string upper(std::string text)
{
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return text;
}

/// The library's localised command words with the English command each stands for.
std::vector<std::pair<const char*, const char*>> localisedWords()
{
  return {{qorCmdZoom, "ZOOM"},
          {qorCmdStretch, "STRETCH"},
          {qorCmdExplode, "EXPLODE"},
          {qorCmdBreak, "BREAK"},
          {qorCmdOffset, "OFFSET"},
          {qorCmdTrim, "TRIM"},
          {qorCmdExtend, "EXTEND"},
          {qorCmdGripStretch, "GRIP_STRETCH"},
          {qorCmdGripMove, "GRIP_MOVE"},
          {qorCmdGripRotate, "GRIP_ROTATE"},
          {qorCmdGripScale, "GRIP_SCALE"},
          {qorCmdGripMirror, "GRIP_MIRROR"},
          {qorCmdRefedit, "REFEDIT"},
          {qorCmdRefclose, "REFCLOSE"},
          {qorCmdQselect, "QSELECT"},
          {qorCmdU, "U"},
          {qorCmdUndo, "UNDO"},
          {qorCmdRedo, "REDO"},
          {qorCmdMredo, "MREDO"},
          {qorCmdAudit, "AUDIT"},
          {qorCmdXref, "XREF"},
          {qorCmdShademode, "SHADEMODE"},
          {qorCmdHide, "HIDE"},
          {qorCmd3dorbit, "3DORBIT"},
          {qorKwUcs, "UCS"},
          {qorCmdPlot, "PLOT"}};
}

QorDocumentDataQorVerbix* currentPacket()
{
  const QorVerbixServices* services = QorVerbixServices::existingInstance();
  return services ? services->documentData(kyDocManagerPtr()->curDocument()) : nullptr;
}

KyDbDatabase* currentDatabase()
{
  const KyApDocument* document = kyDocManagerPtr()->curDocument();
  return document ? document->database() : nullptr;
}

QorObjRelGraph* currentGraph()
{
  QorCoreServices* services = QorCoreServices::existingInstance();
  return services ? services->relationGraph(currentDatabase()) : nullptr;
}

bool holdsUpdates(const std::string& name)
{
  return name == "AUDIT" || name == "REFEDIT" || name == "REFCLOSE";
}

void clearReferenceContexts()
{
  QorCoreServices* services = QorCoreServices::existingInstance();
  if (QorDbRefContextStack* contexts = services ? services->refContexts() : nullptr)
    contexts->clear();
}

/// Erases what the explode noted; one that doesn't open is traced and the rest still go.
void eraseExplodeResults(KyDbObjectIdArray& ids)
{
  for (KyDbObjectId id : ids) {
    KyDbOpenGuard<KyDbObject> object(id, KyDbOpenMode::eForWrite);
    if (!object) {
      qorTraceErrorStatus(object.status());
      continue;
    }
    object->erase();
  }
  ids.clear();
}

} // namespace

QorCoreEditorReactor::QorCoreEditorReactor()
{
  kyedEditor()->addReactor(this);
}

QorCoreEditorReactor::~QorCoreEditorReactor()
{
  kyedEditor()->removeReactor(this);
}

std::string QorCoreEditorReactor::globalCommandName(const std::string& name)
{
  if (const KyEdCommandStack* stack = kyedRegCmds()) {
    const KyEdCommand* command = stack->lookupGlobalCmd(name);
    if (!command)
      command = stack->lookupLocalCmd(name);
    if (command)
      return upper(command->globalName);
  }
  const std::string typed = upper(name);
  for (const auto& [word, english] : localisedWords())
    if (word && upper(word) == typed)
      return english;
  return name;
}

void QorCoreEditorReactor::commandWillStart(const char* command)
{
  const std::string global = globalCommandName(command);
  QorDocumentDataQorVerbix* packet = currentPacket();
  if (!packet)
    return;
  packet->commandStarted();
  for (const CommandFlags& row : kCommandFlags) {
    if (global != row.name)
      continue;
    for (Flag flag : row.flags)
      packet->*flag = true;
    break;
  }
  if (holdsUpdates(global))
    if (QorObjRelGraph* graph = currentGraph())
      graph->pushDelayUpdates();
}

void QorCoreEditorReactor::endCommandSteps(const std::string& name)
{
  QorDocumentDataQorVerbix* packet = currentPacket();
  if (packet) {
    packet->stretchRunning = false;
    packet->commandEnded();
  }
  const QorVerbixServices* services = QorVerbixServices::existingInstance();
  if (const QorDatabaseDataQorVerbix* drawing =
          services ? services->databaseData(currentDatabase()) : nullptr;
      drawing && drawing->anchorReactor)
    drawing->anchorReactor->finishCommand();
  QorObjRelGraph* graph = currentGraph();
  if (graph && holdsUpdates(name))
    graph->popDelayUpdates();
  if (graph && kyedRegCmds()->activeCommandNames().empty())
    graph->fireDelayedUpdates();
  mOpeningDrawing = false;
  if (!packet)
    return;
  packet->explodeResultIds.clear();
  for (Flag flag : kCommandScoped)
    packet->*flag = false;
}

void QorCoreEditorReactor::commandEnded(const char* command)
{
  const std::string global = globalCommandName(command);
  if (QorDocumentDataQorVerbix* packet = currentPacket()) {
    packet->explodeRunning = false;
    if (global == "EXPLODE")
      eraseExplodeResults(packet->explodeResultIds);
  }
  endCommandSteps(command);
}

void QorCoreEditorReactor::stopShort(const std::string& name)
{
  endCommandSteps(name);
  const QorDocumentDataQorVerbix* packet = currentPacket();
  if (!packet || packet->depth() == 0)
    clearReferenceContexts();
}

void QorCoreEditorReactor::commandCancelled(const char* command)
{
  stopShort(command);
}

void QorCoreEditorReactor::commandFailed(const char* command)
{
  stopShort(globalCommandName(command));
}

void QorCoreEditorReactor::beginDwgOpen(const char*)
{
  mOpeningDrawing = true;
}

void QorCoreEditorReactor::endDwgOpen(const char*)
{
  mOpeningDrawing = false;
}
