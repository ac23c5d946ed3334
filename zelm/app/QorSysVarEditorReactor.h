// QorSysVarEditorReactor.h - marks the tag- and UCS-anchored multi-view block
// references when the current dimension style or DIMDEC changes, so that
// the next change relayed by the relation graph updates them.
#pragma once
#include "KyEdEditor.h"

class KyDbDatabase;

class QorSysVarEditorReactor : public KyEditorReactor {
public:
  QorSysVarEditorReactor();
  ~QorSysVarEditorReactor() override;
  QorSysVarEditorReactor(const QorSysVarEditorReactor&) = delete;
  QorSysVarEditorReactor& operator=(const QorSysVarEditorReactor&) = delete;

  /// "DIMSTYLE" or "DIMDEC" (any case) marks the working drawing's
  /// references, whether or not the change was taken.
  void sysVarChanged(const char* name, bool success) override;
};

/// Queues for the next relayed update every multi-view block reference (of
/// exactly that class) of the drawing whose anchor is a tag anchor or a UCS
/// anchor; answers how many it queued.
int qorQueueAnchoredMvBlockRefs(KyDbDatabase* database);
