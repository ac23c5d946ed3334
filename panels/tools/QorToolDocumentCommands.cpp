// QorToolDocumentCommands.cpp - cancel characters and commands queued for a
// tool's drawing.
#include "QorToolDocumentCommands.h"

#include <string>

#include "KyApDocManager.h"
#include "KyUiHostWindows.h"
#include "KyWinUser.h"
#include "QorAppEditorServices.h"
#include "QorCoreServices.h"
#include "QorDbDictRecord.h"
#include "QorDrawingUnits.h"

namespace {

/// The host's cancel character, twice: the first ends a nested prompt, the
/// second the command around it.
constexpr const char* kCancelText = "\x03\x03";

} // namespace

bool qorCancelDocumentInput(KyApDocument* document)
{
  KyApDocManager* manager = kyDocManagerPtr();
  if (!document)
    document = manager->curDocument();
  QorAppEditorServices* editor = QorCoreServices::editorServices();
  if (!document || !editor)
    return false;
  if (editor->isCommandActive() == 0 && manager->isQuiescent() && !document->hasQueuedText())
    return false;
  manager->sendStringToExecute(document, kCancelText, true);
  return true;
}

bool qorSendCommandToDocument(const char* command, KyApDocument* document)
{
  KyApDocManager* manager = kyDocManagerPtr();
  if (!document)
    document = manager->curDocument();
  qorCancelDocumentInput(document);
  if (CFrameWnd* frame = kyedGetKymoFrame())
    ::SetFocus(frame->GetSafeHwnd());
  return document && manager->sendStringToExecute(
                         document, std::string(command ? command : "") + "\n", false) == Kymo::eOk;
}

bool qorCloneIntoDatabase(KyDbDatabase* source, const KyDbObjectIdArray& ids, KyDbDatabase* target)
{
  // Each record goes into the dictionary of its own kind.
  for (KyDbObjectId id : ids) {
    const KyRxClass* kind = nullptr;
    if (KyDbOpenGuard<QorDbDictRecord> record(id, KyDbOpenMode::eForRead); record)
      kind = record->isA();
    if (!kind || qorCopyDictRecords(source, KyDbObjectIdArray{id}, kind, kQorLeaveDuplicatesOut,
                                    target) != Kymo::eOk)
      return false;
  }
  return true;
}
