// QorUiPromptModify.cpp - the modify prompt: one transaction around the
// dialog's changes, applied at once or at the end, or taken back.
#include "QorUiPromptModify.h"

#include "KyApDocManager.h"
#include "KyDbDatabase.h"
#include "KyDbTransactionManager.h"
#include "KyWinPaint.h"
#include "QorPanelsApp.h"
#include "QorStrObjIdList.h"
#include "QorUiDlgObjDialogs.h"
#include "QorUiPromptShared.h"

// Runs a command-line prompt beside a modeless dialog, with one transaction around the changes.
// `run` opens the transaction and gives control to the derived `prompt`; that loop can hand the
// dialog's actions to `handleDialogResult`, whose status values 3 and 0 match the results on which
// `run` ends or aborts. Both work through `mTransactions`, so applying at once does nothing until
// `run` has set it. `promptStyleName` asks for a style and tells an open dialog about the choice.
QorUiPromptModify::QorUiPromptModify(bool showDialog) : mShowDialog(showDialog) {}

QorUiPromptModify::~QorUiPromptModify() = default;

int QorUiPromptModify::run()
{
  QorUiDlgObjModify* shown = dialog();
  KyApDocument* document = kyDocManagerPtr()->curDocument();
  KyDbDatabase* database = document ? document->database() : nullptr;
  mTransactions = database ? database->transactionManager() : nullptr;
  if (!shown || !mTransactions)
    return 0;
  // Nothing is started before this point, so the early 0 above leaves no transaction behind.
  mTransactions->startTransaction();
  shown->loadFromObjects();
  if (shown->createModeless()) {
    shown->initControls();
    shown->enableControls();
    if (mShowDialog) {
      shown->ShowWindow(SW_SHOW);
      ::UpdateWindow(shown->m_hWnd);
    }
  }
  const int result = prompt();
  if (result == 3) {
    // The dialog is fetched again because it may have gone during the loop; the transaction is
    // ended either way.
    if (QorUiDlgObjModify* applying = dialog())
      applying->applyToObjects();
    mTransactions->endTransaction();
  } else if (result == 0) {
    mTransactions->abortTransaction();
  }
  return result;
}

bool QorUiPromptModify::handleDialogResult(int action, int* status, int* keepGoing)
{
  switch (action) {
  case 0:
    *status = 3;
    *keepGoing = 0;
    return true;
  case 1:
    *status = 0;
    *keepGoing = 0;
    return true;
  case 2:
    // Apply at once: what was applied stays even if the prompt is cancelled later.
    if (QorUiDlgObjModify* shown = dialog(); shown && mTransactions) {
      shown->applyToObjects();
      // Ending the transaction keeps the applied values. The new one must start before the dialog
      // reloads, so that a later cancel takes back just what follows.
      mTransactions->endTransaction();
      mTransactions->startTransaction();
      shown->loadFromObjects();
      shown->initControls();
      shown->enableControls();
      shown->savePosition(0);
    }
    *keepGoing = 1;
    return true;
  case 3:
    onDialogAction();
    *keepGoing = 1;
    return true;
  case 4:
    *keepGoing = 1;
    return true;
  default:
    return false;
  }
}

bool QorUiPromptModify::promptStyleName(const QorStrObjIdList& styles, const int* index,
                                        KyDbObjectId* value, int* keepGoing, const char* label)
{
  QorRmCString current;
  KyDbObjectId currentId;
  if (!index || !value || !keepGoing)
    return false;
  // Objects with no entry of the list, or with different ones, are offered the first.
  if (!styles.getAt(*index, current, currentId) && !styles.getAt(0, current, currentId))
    return false;
  const int chosen =
      qorAskStyleName(styles, label ? label : "", current.str(), kQorModifyStyleTexts);
  QorRmCString name;
  KyDbObjectId id;
  // On false neither `*value` nor `*keepGoing` has been touched, so the caller's loop goes on with
  // its old style.
  if (chosen < 0 || !styles.getAt(chosen, name, id) || id.isNull())
    return false;
  *keepGoing = 0;
  *value = id;
  // The choice stands without a dialog window; just the refresh needs one.
  if (QorUiDlgObjModify* shown = dialog(); shown && shown->GetSafeHwnd()) {
    shown->enableControls();
    shown->setModified(true);
    shown->updateViewer(true);
  }
  return true;
}

bool QorUiPromptModify::promptStyleName(const QorStrObjIdList& styles, const int* index,
                                        KyDbObjectId* value, int* keepGoing)
{
  return promptStyleName(styles, index, value, keepGoing, qorPanelsText(23403).c_str());
}
