// QorUiPromptCreate.cpp - the create prompt: its preview entity, the dialog
// beside it and the style-name question.
#include "QorUiPromptCreate.h"

#include "KyDbHostApplicationServices.h"
#include "KyGiDrawable.h"
#include "KyWinPaint.h"
#include "QorClassInfoRecord.h"
#include "QorPanelsApp.h"
#include "QorStrObjIdList.h"
#include "QorStreamKyGi.h"
#include "QorUiDlgObjDialogs.h"
#include "QorUiPromptShared.h"

// Drives object creation from the command line with a modeless dialog alongside. The prompt owns
// one preview entity that points back to it, so drawing the entity goes through drawPreview to the
// prompt's own draw. runDialog opens the dialog and then enters the derived prompt's loop, and
// handleDialogResult turns a dialog action into a status.
KYRX_DEFINE_MEMBERS(QorUiEntityForPromptCreate, QorDbEntity, 0, nullptr)
QOR_CLASS_INFO(QorUiEntityForPromptCreate, QorDbEntity, gQorPanelsModule, -1, -1);

QorUiEntityForPromptCreate::QorUiEntityForPromptCreate(QorUiPromptCreate* prompt) : mPrompt(prompt)
{
  setDatabaseDefaults(hostApplicationServices()->workingDatabase());
}

bool QorUiEntityForPromptCreate::worldDraw(KyGiWorldDraw* worldDraw) const
{
  if (!worldDraw || worldDraw->regenAbort())
    return true;
  const KyGiRegenType type = worldDraw->regenType();
  const bool shaded = type == kKyGiHideOrShadeCommand || type == kKyGiShadedDisplay;
  if (!shaded && type != kKyGiStandardDisplay)
    return true;
  QorStreamKyGi stream(hostApplicationServices()->workingDatabase(), worldDraw);
  // The shade mode encloses the object, so the pops below run in the opposite order and under the
  // same condition.
  if (shaded)
    stream.pushShadeMode(kQorDrawShaded);
  stream.pushObject(this);
  drawPreview(&stream);
  stream.popObject();
  if (shaded)
    stream.popShadeMode();
  return true;
}

void QorUiEntityForPromptCreate::drawPreview(QorStreamKymo* stream) const
{
  if (mPrompt)
    mPrompt->draw(stream);
}

bool qorPromptPreviewWorldDraw(const KyDbEntity& entity, KyGiWorldDraw& worldDraw)
{
  // Entities of another class are answered with true and left undrawn.
  const auto* preview = QorUiEntityForPromptCreate::cast(&entity);
  return !preview || preview->worldDraw(&worldDraw);
}

QorUiPromptCreate::QorUiPromptCreate(bool showDialog)
    : mShowDialog(showDialog), mEntity(std::make_unique<QorUiEntityForPromptCreate>(this))
{
}

QorUiPromptCreate::~QorUiPromptCreate() = default;

KyDbEntity* QorUiPromptCreate::entity() const
{
  return mEntity.get();
}

void QorUiPromptCreate::draw(QorStreamKymo*) {}

bool QorUiPromptCreate::handleDialogResult(int action, int* status)
{
  switch (action) {
  case 0:
    *status = 0;
    return true;
  // Actions 1 and 3 both give status 2, but only 1 runs onDialogAction first.
  case 1:
    onDialogAction();
    *status = 2;
    return true;
  case 2:
    onDialogApply();
    *status = 3;
    return true;
  case 3:
    *status = 2;
    return true;
  default:
    return false;
  }
}

int QorUiPromptCreate::runDialog()
{
  if (QorUiDlgObjCreate* shown = dialog()) {
    // The prompt's values are loaded before the window is made; the controls are set up only once
    // it exists. With mShowDialog false the window is still created, just not shown here.
    shown->loadFromPrompt();
    if (shown->createModeless()) {
      shown->initControls();
      shown->enableControls();
      if (mShowDialog) {
        shown->ShowWindow(SW_SHOW);
        ::UpdateWindow(shown->m_hWnd);
      }
    }
  }
  // Runs even when there is no dialog or its window couldn't be created.
  return prompt();
}

bool QorUiPromptCreate::promptStyleName(const QorStrObjIdList& styles, const int* index,
                                        KyDbObjectId* value, const char* label)
{
  QorRmCString current;
  KyDbObjectId currentId;
  // An index outside the list ends here, before the question is asked.
  if (!index || !value || !styles.getAt(*index, current, currentId))
    return false;
  const int chosen =
      qorAskStyleName(styles, label ? label : "", current.str(), kQorCreateStyleTexts);
  QorRmCString name;
  if (chosen < 0 || !styles.getAt(chosen, name, *value))
    return false;
  // The chosen id is already in *value, so the dialog is refreshed after the change, and only if
  // its window exists.
  if (QorUiDlgObjCreate* shown = dialog(); shown && shown->GetSafeHwnd()) {
    shown->applyToPrompt();
    shown->enableControls();
    shown->updateViewer(true);
  }
  return true;
}

bool QorUiPromptCreate::promptStyleName(const QorStrObjIdList& styles, const int* index,
                                        KyDbObjectId* value)
{
  return promptStyleName(styles, index, value, qorPanelsText(23402).c_str());
}
