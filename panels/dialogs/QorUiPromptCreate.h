// QorUiPromptCreate.h - the command-line side of creating an object beside a
// modeless create dialog: a jig that drags a preview of the new object while
// the dialog, setting its apply mode and queueing "DBOX", wakes the prompt.
#pragma once
#include <memory>

#include "KyEdJig.h"
#include "QorDbEntity.h"

class KyDbObjectId;
class QorStrObjIdList;
class QorStreamKymo;
class QorUiDlgObjCreate;
class QorUiPromptCreate;

/// The entity a create prompt drags: never in a drawing; it draws whatever
/// the prompt draws as its preview.
class QorUiEntityForPromptCreate : public QorDbEntity {
public:
  KYRX_DECLARE_MEMBERS(QorUiEntityForPromptCreate)
  /// Takes the working drawing's defaults (layer, colour, linetype).
  explicit QorUiEntityForPromptCreate(QorUiPromptCreate* prompt);
  /// The preview, for standard display and shaded regenerations only; true
  /// (drawn) always, at once when the host aborts the regeneration.
  bool worldDraw(KyGiWorldDraw* worldDraw) const;
  /// Hands the stream to the prompt's `draw`.
  virtual void drawPreview(QorStreamKymo* stream) const;

private:
  QorUiPromptCreate* mPrompt; // not owned: the prompt owns this entity
};

/// Draws the preview entities of create prompts; registered while the panel module is loaded.
bool qorPromptPreviewWorldDraw(const KyDbEntity& entity, KyGiWorldDraw& worldDraw);

/// A create prompt. Derived prompts supply the command-line loop, the
/// dialog and what the dialog's actions do; `runDialog` opens the dialog
/// and runs the loop.
class QorUiPromptCreate : public KyEdJig {
public:
  explicit QorUiPromptCreate(bool showDialog);
  ~QorUiPromptCreate() override;
  QorUiPromptCreate(const QorUiPromptCreate&) = delete;
  QorUiPromptCreate& operator=(const QorUiPromptCreate&) = delete;

  DragStatus sampler() override { return kNoChange; }
  bool update() override { return true; }
  KyDbEntity* entity() const override;

  /// Draws the preview into the stream; nothing here.
  virtual void draw(QorStreamKymo* stream);
  /// The command-line loop; answers its status.
  virtual int prompt() = 0;
  /// The create dialog; null once it is gone.
  virtual QorUiDlgObjCreate* dialog() = 0;
  /// Dialog action 1 (the dialog's own action button).
  virtual void onDialogAction() = 0;
  /// Dialog action 2 (apply and go on); nothing here.
  virtual void onDialogApply() {}
  /// What the prompt does for the dialog's apply mode: 0 (OK) status 0, 1
  /// the action and status 2, 2 the apply and status 3, 3 status 2. False
  /// for any other mode, the status left as it was.
  virtual bool handleDialogResult(int action, int* status);

  /// Loads the dialog from the prompt, opens it beside the command line
  /// (shown when asked at construction) and runs `prompt`.
  int runDialog();
  /// Asks for one of `styles`, the one at `*index` offered; a name chosen
  /// puts its id into `*value` and brings the dialog up to date. False when
  /// nothing was chosen (cancelled, or a name the list lacks, said so).
  bool promptStyleName(const QorStrObjIdList& styles, const int* index, KyDbObjectId* value,
                       const char* label);
  bool promptStyleName(const QorStrObjIdList& styles, const int* index, KyDbObjectId* value);
  bool showsDialog() const { return mShowDialog; }

private:
  bool mShowDialog;
  std::unique_ptr<QorUiEntityForPromptCreate> mEntity;
};
