// QorSysVarEditorReactor.cpp - the reactor on the dimension variables.
#include "QorSysVarEditorReactor.h"

#include <strings.h>

#include "KyDbHostApplicationServices.h"
#include "QorCoreServices.h"
#include "QorDbAnchorMVBToUCS.h"
#include "QorDbAnchorTag.h"
#include "QorDbMvBlockRef.h"
#include "QorObjRelGraph.h"

// Attaches itself to the host editor for as long as it lives and, when DIMDEC or DIMSTYLE is
// reported, has the working drawing's relation graph list its multi-view block references and
// queues those hung on a tag or UCS anchor. References are only opened for read here; their
// updating is left to the graph.
QorSysVarEditorReactor::QorSysVarEditorReactor()
{
  kyedEditor()->addReactor(this);
}

QorSysVarEditorReactor::~QorSysVarEditorReactor()
{
  if (KyEditor* editor = kyedEditor())
    editor->removeReactor(this);
}

void QorSysVarEditorReactor::sysVarChanged(const char* name, bool success)
{
  KyEditorReactor::sysVarChanged(name, success);
  if (name && (strcasecmp(name, "DIMDEC") == 0 || strcasecmp(name, "DIMSTYLE") == 0))
    qorQueueAnchoredMvBlockRefs(hostApplicationServices()->workingDatabase());
}

int qorQueueAnchoredMvBlockRefs(KyDbDatabase* database)
{
  QorCoreServices* services = QorCoreServices::existingInstance();
  QorObjRelGraph* graph = services && database ? services->relationGraph(database) : nullptr;
  if (!graph)
    return 0;
  KyDbObjectIdArray ids;
  graph->getObjectsOfClass(QorDbMvBlockRef::desc(), ids, true);
  int queued = 0;
  for (KyDbObjectId id : ids) {
    KyDbOpenGuard<QorDbMvBlockRef> reference(id, KyDbOpenMode::eForRead);
    if (!reference)
      continue;
    // Once this returns an anchor it stays open until closeAnchor below, so a new early exit after
    // the null test has to close it first.
    const QorDbAnchor* anchor = reference->openAnchor();
    if (!anchor)
      continue;
    if (anchor->isKindOf(QorDbAnchorTag::desc()) || anchor->isKindOf(QorDbAnchorMVBToUCS::desc())) {
      graph->delayUpdate(id);
      ++queued;
    }
    reference->closeAnchor();
  }
  return queued;
}
