// QorEdifexRailingProfileEdit: a railing and one of its components, whose
// profile is then edited in place.
#include "QorEdifexRailingCommand.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "KyEdCommandStack.h"
#include "KyEdInput.h"
#include "KyEdSelection.h"
#include "KyEdUi.h"
#include "KyErrorStatusWords.h"
#include "KyRxHost.h"
#include "QorDbAccessUtils.h"
#include "QorDbRailing.h"
#include "QorDbRailingProfileEditor.h"
#include "QorInplaceEditCommands.h"
#include "QorInplaceEditor.h"
#include "QorRailingDisplay.h"
#include "QorRailingProfEditorCmdHandler.h"

namespace {

// Registers a command that starts an in-place edit of one railing component's profile. The command
// refuses to start while another edit runs, then asks for a railing and a component and hands both
// to qorBeginRailingProfileEdit. It ends there: the user reshapes the profile with grips and
// finishes through the separate save or discard commands, which reach the railing through the
// ender set at registration.
constexpr const char* kRailingGroup = "QOR_EDIFEX_RAILINGS";

/// A railing picked at the prompt; null when cancelled.
KyDbObjectId askRailing()
{
  for (;;) {
    ads_name picked;
    double at[3];
    KyDbObjectId id;
    if (kyedEntSel("\nSelect a railing: ", picked, at) != kKyEdNormal ||
        kydbGetObjectId(id, picked) != Kymo::eOk)
      return {};
    // The guard is a temporary that is gone once the condition is tested, so the railing is not
    // held open by this prompt when the edit begins.
    if (KyDbOpenGuard<QorDbRailing>(id, KyDbOpenMode::eForRead))
      return id;
    kyutPrintf("\nThat is no railing.");
  }
}

// The components' keywords, in the order the railing numbers them.
constexpr const char* kRailingComponentWords[] = {"Guardrail", "Handrail", "Bottomrail",
                                                  "Post",      "Subpost",  "Baluster"};

/// The component 0 to 5 the user names; -1 when cancelled.
int askRailingComponent()
{
  // These words must match kRailingComponentWords in spelling, because the answer is looked up
  // there as text.
  kyedInitGet(0, "Guardrail Handrail Bottomrail Post Subpost Baluster");
  std::string word;
  const int result = kyedGetKword(
      "\nComponent [Guardrail/Handrail/Bottomrail/Post/Subpost/Baluster] <Guardrail>: ", word);
  if (result == kKyEdNone)
    return kQorRailingGuardrail;
  if (result != kKyEdNormal)
    return -1;
  // The position in the table is the component number: "Post" is found at index 3, so 3 is
  // returned. Reordering the table would edit another component.
  const auto* found =
      std::find(std::begin(kRailingComponentWords), std::end(kRailingComponentWords), word);
  return found == std::end(kRailingComponentWords)
             ? -1
             : int(found - std::begin(kRailingComponentWords));
}

/// Begins the in-place edit of a railing component's profile.
void editRailingProfile()
{
  // Asked before any prompt, so the user picks nothing in vain.
  if (qorHasInplaceEdits(qorWorkingDatabase())) {
    kyutPrintf("\nAn in-place edit is running: save or discard it first.");
    return;
  }
  const KyDbObjectId railingId = askRailing();
  if (railingId.isNull())
    return;
  const int component = askRailingComponent();
  if (component < 0)
    return;
  KyDbObjectId editorId;
  const Kymo::ErrorStatus es = qorBeginRailingProfileEdit(railingId, component, editorId);
  if (es == Kymo::eNotApplicable) {
    kyutPrintf("\nThe railing has no style or no such component.");
    return;
  }
  if (es != Kymo::eOk) {
    kyutPrintf("\nThe profile can't be edited: %s.", kymoErrorStatusWords(es));
    return;
  }
  // The edit is already running here, so a failed lookup is only reported and the edit is left
  // open. The component's handle is needed just for the message.
  KyDbOpenGuard<QorDbInplaceEditor> editor(editorId, KyDbOpenMode::eForRead);
  const QorInplaceEditorComponent* shown =
      editor && editor->editor() ? editor->editor()->componentAt(0) : nullptr;
  if (!shown) {
    kyutPrintf("\nThe profile edit has begun, but its edit profile can't be found.");
    return;
  }
  kyutPrintf("\nEditing the profile through edit profile %s: move its grips, then "
             "QorInplaceEditSaveAll or QorInplaceEditDiscard.",
             shown->objectId().handle().text().c_str());
}

} // namespace

void qorAddEdifexRailingCommand()
{
  // The drawing's save and discard end a railing's profile edit through its
  // handler, so that a discard gives a built-in shape back.
  qorSetInplaceEditEnder(QorDbRailingProfileEditor::desc(), qorEndRailingProfileEdit);
  kyedRegCmds()->addCommand(kRailingGroup, "QorEdifexRailingProfileEdit",
                            "QorEdifexRailingProfileEdit", 0, editRailingProfile);
  kyedSetCommandHelp("QorEdifexRailingProfileEdit",
                     "Begins the in-place edit of the profile a railing component is drawn "
                     "with; a built-in shape first becomes a profile definition of itself.",
                     "Select a railing:\nComponent [Guardrail/Handrail/Bottomrail/Post/Subpost/"
                     "Baluster] <Guardrail>:");
}

void qorRemoveEdifexRailingCommand()
{
  // Clears the ender first, so that no pointer to a handler outlives the command's registration.
  qorSetInplaceEditEnder(QorDbRailingProfileEditor::desc(), nullptr);
  kyedRegCmds()->removeGroup(kRailingGroup);
}
