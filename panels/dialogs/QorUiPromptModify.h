// QorUiPromptModify.h - the command-line side of changing objects beside a
// modeless modify dialog, inside one transaction: what the dialog applies
// is kept when the prompt ends with OK and taken back when it is cancelled.
#pragma once

class KyDbObjectId;
class KyDbTransactionManager;
class QorStrObjIdList;
class QorUiDlgObjModify;

/// A modify prompt. Derived prompts supply the command-line loop, the dialog
/// (over the objects to change) and the dialog's own action.
class QorUiPromptModify {
public:
  explicit QorUiPromptModify(bool showDialog);
  virtual ~QorUiPromptModify();
  QorUiPromptModify(const QorUiPromptModify&) = delete;
  QorUiPromptModify& operator=(const QorUiPromptModify&) = delete;

  /// The command-line loop: 3 to apply, 0 to cancel, anything else to leave
  /// the transaction to the caller.
  virtual int prompt() = 0;
  /// The modify dialog; null once it is gone.
  virtual QorUiDlgObjModify* dialog() = 0;
  /// Dialog action 3 (the dialog's own action button).
  virtual void onDialogAction() = 0;
  /// What the prompt does for the dialog's apply mode: 0 (OK) status 3 and
  /// stop; 1 status 0 and stop; 2 applies at once (the transaction ended and
  /// a new one started, the dialog loaded anew) and goes on; 3 the action
  /// and goes on; 4 goes on. False for any other mode, nothing changed.
  virtual bool handleDialogResult(int action, int* status, int* keepGoing);

  /// Starts the transaction, loads and opens the dialog and runs `prompt`:
  /// 3 applies the dialog and ends the transaction, 0 aborts it; any other
  /// result leaves it open. Answers the result.
  int run();
  /// Asks for one of `styles`, the one at `*index` offered; a name chosen
  /// (with an object) stops the loop (`*keepGoing` 0), puts its id into
  /// `*value` and marks the dialog changed. False when nothing was chosen.
  bool promptStyleName(const QorStrObjIdList& styles, const int* index, KyDbObjectId* value,
                       int* keepGoing, const char* label);
  bool promptStyleName(const QorStrObjIdList& styles, const int* index, KyDbObjectId* value,
                       int* keepGoing);
  bool showsDialog() const { return mShowDialog; }
  /// The transaction manager `run` works in; null before.
  KyDbTransactionManager* transactions() const { return mTransactions; }

private:
  bool mShowDialog;
  KyDbTransactionManager* mTransactions = nullptr;
};
