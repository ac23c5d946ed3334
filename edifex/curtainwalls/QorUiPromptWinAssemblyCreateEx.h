// QorUiPromptWinAssemblyCreateEx.h - placing window assemblies in a wall
// (or free, with a rotation) as doors and windows are placed: by the thirds
// of the free span between the wall's openings or at the cursor, facing the
// cursor's side, with live dimensions along the wall.
#pragma once
#include "QorUiPromptOpenFillerCreateEx.h"
#include "QorWindowAssemblySettings.h"

class QorUiPromptWinAssemblyCreateEx
    : public QorUiPromptOpenFillerCreateEx<QorDbWindowAssembly, QorWindowAssemblySettings> {
public:
  QorUiPromptWinAssemblyCreateEx();
  /// Seeds the prompt from the picked assembly; see `matchObject`.
  void startFromObject(KyDbObjectId id) { matchObject(id); }
  /// Readies the settings when asked and places assemblies until Enter.
  int runStyleBased(bool loadDefaults, bool showOnPalette)
  {
    return runPrompt(loadDefaults, showOnPalette);
  }
};
