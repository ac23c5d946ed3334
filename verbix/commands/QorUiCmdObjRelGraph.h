// QorUiCmdObjRelGraph.h - diagnostics and repairs around the object relation
// graph: an object's relations printed, whole graphs dumped, anchored
// objects brought up to date and dictionaries given back their owners.
#pragma once
#include "KyDbObjectId.h"
#include "QorUiCmd.h"

class KyDbDatabase;

class QorUiCmdObjRelGraph : public QorUiCmd {
public:
  void registerCommands(KyEdCommandStack* stack, const char* groupName) override;
};

/// "QorObjRelShow": picked objects' entries, until the prompt ends.
void qorShowObjectRelations();
/// "QorObjRelShowEnhancedReferences": picked objects' path references.
void qorShowEnhancedReferences();
/// "QorObjRelDump": every open drawing's graph, a pause between two drawings.
void qorDumpRelationGraphs();
/// "QorObjRelDumpEnhancedReferences": every open drawing's path references.
void qorDumpEnhancedReferences();
/// "QorObjRelUpdate": picked objects, or on Enter every drawing of the
/// external-reference tree, brought up to date; references of blocks
/// holding them redrawn.
void qorUpdateRelations();
/// "QorPostDxfinFix": dictionaries without owner get the one that lists them.
void qorFixDictionaryOwners(KyDbDatabase* db);
