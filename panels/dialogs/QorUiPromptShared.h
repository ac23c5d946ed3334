// QorUiPromptShared.h - what the create and modify prompts share: the
// style-name question and the wait beside a modeless dialog. Private to the
// two prompts.
#pragma once
#include <string>

#include "KyWinUserTypes.h"

class QorStrObjIdList;

/// The resource texts that tell the create prompt's style question from the modify prompt's.
struct QorStyleNameTexts {
  unsigned label;    // the label when the caller gives none
  unsigned listed;   // heading of the names the list keyword prints
  unsigned notFound; // a typed name the list lacks
  bool skipNullIds;  // the listing leaves out entries without object
};
inline constexpr QorStyleNameTexts kQorCreateStyleTexts{23396, 23395, 23398, false};
inline constexpr QorStyleNameTexts kQorModifyStyleTexts{23400, 23399, 23401, true};

/// Asks for a name of `styles`, offering `current` (taken by Enter); the
/// list keyword prints the names and asks again. Names compare without
/// regard to case. The index of the chosen entry; -1 when the prompt was
/// cancelled or the name is not in the list (said so).
int qorAskStyleName(const QorStrObjIdList& styles, const std::string& label,
                    const std::string& current, const QorStyleNameTexts& texts);

/// Runs the scripted user's actions on a modeless dialog while the prompt
/// beside it waits: until the dialog wakes the prompt (text queued at the
/// command line), is closed, or the script's next line is an answer for the
/// command line.
void qorWaitBesideDialog(HWND dialog);
