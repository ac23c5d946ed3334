// QorProfileDefEditCommand.cpp - QorProfileDefEdit: begins the in-place edit
// of a profile definition on a picked object; the edit profile lies in the
// plane through the picked point with the definition's insertion point
// there, and QorInplaceEditSaveAll or QorInplaceEditDiscard ends the edit.
#include "QorProfileDefCommand.h"

#include <memory>
#include <string>

#include "KyEdCommandStack.h"
#include "KyEdInput.h"
#include "KyEdSelection.h"
#include "KyEdUi.h"
#include "KyResBuf.h"
#include "KyRxClass.h"
#include "KyRxHost.h"
#include "QorDbAccessUtils.h"
#include "QorDbEntity.h"
#include "QorDbProfileDef.h"
#include "QorDbProfileDefEditor.h"
#include "QorInplaceEditCommands.h"
#include "QorTextUtils.h"

namespace {

/// A component for the definition shown with its insertion point at the point.
std::unique_ptr<QorProfileDefEditorComponent> makeComponent(KyDbObjectId definitionId,
                                                            const KyGePoint3d& point)
{
  auto component = std::make_unique<QorProfileDefEditorComponent>();
  // The shown profile is a copy, so the shift below leaves the definition's own profile as it is.
  auto shown = std::make_unique<QorGeProfile>();
  {
    // This block ends the read guard before qorCopyProfileDefAsCopy() works on the same
    // definition.
    KyDbOpenGuard<QorDbProfileDef> definition(definitionId, KyDbOpenMode::eForRead);
    if (!definition)
      return nullptr;
    shown->copyFrom(definition->profile());
    // The shift puts the insertion point at the origin, and the placement set below carries the
    // origin to the picked point. With the insertion point at (2,3), a vertex at (5,3) becomes
    // (3,0); for a pick at (10,10,0) it shows at (13,10,0).
    shown->translateBy(-definition->insertionPoint().asVector());
  }
  KyDbObjectId workingCopyId;
  // The copy comes after the definition has been read, so a definition that can't be opened leaves
  // no working copy behind.
  if (qorCopyProfileDefAsCopy(definitionId, workingCopyId) != Kymo::eOk)
    return nullptr;
  component->setProfileDefId(definitionId);
  component->setWorkingCopyId(workingCopyId);
  component->setPlacement(KyGeMatrix3d::translation(point.asVector()));
  component->setShownProfile(std::move(shown));
  return component;
}

void editProfileDef()
{
  KyDbDatabase* database = qorWorkingDatabase();
  // One edit runs at a time in a database, and the test comes before the prompts so that no answer
  // is asked for in vain.
  if (qorHasInplaceEdits(database)) {
    kyutPrintf("\nAn in-place edit is running: save or discard it first.");
    return;
  }
  KyDbObjectId objectId;
  std::string name;
  std::unique_ptr<QorDbProfileDefEditor> record = qorAskProfileDefEditor(objectId, name);
  if (!record)
    return;
  const KyDbObjectId editorId = qorBeginInplaceEdit(objectId, std::move(record));
  if (editorId.isNull())
    return;
  KyDbOpenGuard<QorDbInplaceEditor> editor(editorId, KyDbOpenMode::eForRead);
  // Component 0 is the one qorAskProfileDefEditor() added to the record.
  const KyDbObjectId profileId = editor->editor()->componentAt(0)->objectId();
  kyutPrintf("\nEditing \"%s\" through edit profile %s: move its grips, then "
             "QorInplaceEditSaveAll or QorInplaceEditDiscard.",
             name.c_str(), profileId.handle().text().c_str());
}

} // namespace

std::unique_ptr<QorDbProfileDefEditor> qorAskProfileDefEditor(KyDbObjectId& objectId,
                                                              std::string& name)
{
  KyDbDatabase* database = qorWorkingDatabase();
  if (kyedGetString(0, "\nName of the profile definition: ", name) != kKyEdNormal)
    return nullptr;
  QorDictProfileDef definitions(database);
  KyDbObjectId definitionId;
  // isValid() runs first, so the name is looked up only in a usable dictionary; either failure
  // gives the same refusal.
  if (!definitions.isValid(true) || definitions.getAt(name.c_str(), definitionId) != Kymo::eOk) {
    kyedRefuseAnswer("No profile definition \"" + name + "\".");
    return nullptr;
  }
  ads_name picked{};
  double at[3] = {};
  if (kyedEntSel("\nSelect the object at the edit point: ", picked, at) != kKyEdNormal ||
      kydbGetObjectId(objectId, picked) != Kymo::eOk)
    return nullptr;
  // The guard is a temporary that lives only for this test: it shows that the object opens as a
  // QorDbEntity and holds nothing open afterwards.
  if (!KyDbOpenGuard<QorDbEntity>(objectId, KyDbOpenMode::eForRead)) {
    kyutPrintf("\nThat object takes no in-place edit.");
    return nullptr;
  }
  const KyGePoint3d point(at[0], at[1], at[2]);
  std::unique_ptr<QorProfileDefEditorComponent> component = makeComponent(definitionId, point);
  if (!component)
    return nullptr;
  // The record is made only once the component exists, so each refusal above returns with no
  // editor to undo.
  auto record = std::make_unique<QorDbProfileDefEditor>();
  record->editor()->setEditedObjectId(objectId);
  record->setEditPoint(point);
  record->editor()->addComponent(std::move(component));
  return record;
}

void qorAddProfileDefEditCommand(const char* group)
{
  kyedRegCmds()->addCommand(group, "QorProfileDefEdit", "QorProfileDefEdit", 0, editProfileDef);
  // The help text repeats the two prompts of qorAskProfileDefEditor(), so a change of wording
  // there belongs here too.
  kyedSetCommandHelp("QorProfileDefEdit",
                     "Begins the in-place edit of a profile definition on an object.",
                     "Name of the profile definition:\nSelect the object at the edit point:");
}
