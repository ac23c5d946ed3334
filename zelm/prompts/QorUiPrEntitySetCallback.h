// QorUiPrEntitySetCallback.h - a selection of objects during which clicks
// into the drawing also act directly: a window, a crossing, a refused box or
// a pick ends the running selection, goes to a handler and the selection is
// asked again; and small helpers that select objects of given classes.
#pragma once
#include <vector>

#include "KyDbObjectId.h"
#include "KyGePoint3d.h"
#include "QorSelectionMonitor.h"
#include "QorUiPrEntity.h"

class KyEdInputPointManager;
class KyRxClass;
class QorUiPrEntitySetCallback;

/// Acts on the gestures made during the prompt it serves (world points).
class QorUiPrCallbackHandler {
public:
  virtual ~QorUiPrCallbackHandler() = default;
  virtual void onWindow(const KyGePoint3d& first, const KyGePoint3d& second) = 0;
  virtual void onCrossing(const KyGePoint3d& first, const KyGePoint3d& second) = 0;
  virtual void onRejectedPickBox(const KyGePoint3d& first, const KyGePoint3d& second) = 0;
  virtual void onPick(const KyGePoint3d& point) = 0;

  /// 15 and nothing kept for a null prompt.
  int setPrompt(QorUiPrEntitySetCallback* prompt);
  QorUiPrEntitySetCallback* prompt() const { return mPrompt; }

private:
  QorUiPrEntitySetCallback* mPrompt = nullptr;
};

class QorUiPrEntitySetCallback : public QorUiPrEntitySet {
public:
  /// The handler is not owned; it must outlive the prompt's runs.
  QorUiPrEntitySetCallback(QorUiPrCallbackHandler* handler, const char* message,
                           const char* removePrompt = nullptr);
  ~QorUiPrEntitySetCallback() override;
  QorUiPrEntitySetCallback(const QorUiPrEntitySetCallback&) = delete;
  QorUiPrEntitySetCallback& operator=(const QorUiPrEntitySetCallback&) = delete;

  /// 15 for a null class, 23 for one added before, else 0 (the class filter
  /// takes it with `exact`).
  int addClass(const KyRxClass* cls, int exact);
  /// Selects again after each gesture, which the handler gets; the status
  /// of the last selection (0 also without a document to watch).
  int acquire() override;

  /// The prompt whose selection runs now; null between selections.
  static QorUiPrEntitySetCallback* activePrompt();

private:
  int selectPass();
  /// False when the gesture was none the handler takes.
  bool handOver();

  QorUiPrCallbackHandler* mHandler;
  std::vector<const KyRxClass*> mAdded;
  KyEdInputPointManager* mInputPoints = nullptr;
  QorCancelPromptCallback mCancel;
  QorSelectionMonitor mMonitor{&mCancel};
};

/// Objects of the classes (any building object for none), selected with the
/// module's text `messageId`; the two options go to the prompt's C and P
/// settings. Appends the ids and answers true when objects were selected.
bool qorSelectObjectsOfClasses(unsigned messageId, const std::vector<const KyRxClass*>& classes,
                               bool first, bool second, std::vector<KyDbObjectId>& ids);
bool qorSelectObjectsOfClass(unsigned messageId, const KyRxClass* cls, bool first, bool second,
                             std::vector<KyDbObjectId>& ids);
inline bool qorSelectObjectsOfClass(unsigned messageId, const KyRxClass* cls,
                                    std::vector<KyDbObjectId>& ids)
{
  return qorSelectObjectsOfClass(messageId, cls, true, false, ids);
}
