// QorUiPrEntitySetCallback.cpp - the selection that hands its gestures over.
#include "QorUiPrEntitySetCallback.h"

#include <algorithm>

#include "KyApDocManager.h"
#include "KyEdInput.h"
#include "QorDbEntity.h"
#include "QorShortcuts.h"
#include "QorTazmirApp.h"

namespace {

// Runs an object selection that is interrupted and repeated for each gesture. acquire() hangs
// mMonitor on the current document's input points and loops: a gesture seen by the monitor is
// recorded in mCancel, whose Escape makes the pass fail, and handOver() then passes it to the
// handler before the next pass. While a pass runs, one static pointer names the prompt, so only
// one such selection can be active at a time.
constexpr unsigned kNoDocumentText = 30862;

QorUiPrEntitySetCallback*& active()
{
  static QorUiPrEntitySetCallback* prompt = nullptr;
  return prompt;
}

/// Names the prompt whose selection runs for a scope.
class ActivePrompt {
public:
  explicit ActivePrompt(QorUiPrEntitySetCallback* prompt) { active() = prompt; }
  // The pointer is set to null, not back to an earlier prompt, so these scopes must not be nested.
  ~ActivePrompt() { active() = nullptr; }
  ActivePrompt(const ActivePrompt&) = delete;
  ActivePrompt& operator=(const ActivePrompt&) = delete;
};

KyEdInputPointManager* currentInputPoints()
{
  KyApDocManager* documents = kyDocManagerPtr();
  KyApDocument* document = documents ? documents->curDocument() : nullptr;
  return document ? document->inputPointManager() : nullptr;
}

} // namespace

int QorUiPrCallbackHandler::setPrompt(QorUiPrEntitySetCallback* prompt)
{
  if (!prompt)
    return 15;
  mPrompt = prompt;
  return 0;
}

QorUiPrEntitySetCallback::QorUiPrEntitySetCallback(QorUiPrCallbackHandler* handler,
                                                   const char* message, const char* removePrompt)
    : QorUiPrEntitySet(message), mHandler(handler)
{
  if (mHandler)
    mHandler->setPrompt(this);
  if (removePrompt)
    setRemovePrompt(removePrompt);
}

QorUiPrEntitySetCallback::~QorUiPrEntitySetCallback()
{
  // The pointer is set only while acquire() is at work. If an exception leaves acquire() early,
  // this takes the monitor out before it is destroyed with the prompt.
  if (mInputPoints)
    mInputPoints->removePointMonitor(&mMonitor);
}

QorUiPrEntitySetCallback* QorUiPrEntitySetCallback::activePrompt()
{
  return active();
}

int QorUiPrEntitySetCallback::addClass(const KyRxClass* cls, int exact)
{
  if (!cls)
    return 15;
  // Only the class pointer is compared: adding a class again with another `exact` gives 23 and the
  // first setting stays.
  if (std::ranges::find(mAdded, cls) != mAdded.end())
    return 23;
  if (const int status = QorUiPrEntitySet::addClass(cls, exact); status != 0)
    return status;
  // Noted only after the base class took it, so a refused class can be added again later.
  mAdded.push_back(cls);
  return 0;
}

int QorUiPrEntitySetCallback::selectPass()
{
  // The scope ends with the pass, so activePrompt() is already null when handOver() calls the
  // handler.
  const ActivePrompt running(this);
  return QorUiPrEntitySet::acquire();
}

bool QorUiPrEntitySetCallback::handOver()
{
  switch (mCancel.kind()) {
  case QorCancelPromptCallback::kWindow:
    mHandler->onWindow(mCancel.first(), mCancel.second());
    return true;
  case QorCancelPromptCallback::kCrossing:
    mHandler->onCrossing(mCancel.first(), mCancel.second());
    return true;
  case QorCancelPromptCallback::kRejectedBox:
    mHandler->onRejectedPickBox(mCancel.first(), mCancel.second());
    return true;
  case QorCancelPromptCallback::kPick:
    mHandler->onPick(mCancel.point());
    return true;
  default:
    return false;
  }
}

int QorUiPrEntitySetCallback::acquire()
{
  mInputPoints = currentInputPoints();
  if (!mInputPoints) {
    qorShowWarning(qorTazmirLoadString(kNoDocumentText).c_str());
    return kQorPromptFailed;
  }
  mInputPoints->addPointMonitor(&mMonitor);
  int status = kQorPromptFailed;
  for (;;) {
    mCancel.reset();
    // Cancels already pending are taken out first, so that they are not mistaken for the Escape of
    // a gesture in this pass.
    const bool cancelledBefore = kyedTakePromptCancels();
    status = selectPass();
    // The Escape posted for a gesture cancels this pass only, not the command.
    const bool forGesture = status == kQorPromptFailed && mCancel.cancelled();
    if (forGesture)
      kyedTakePromptCancels();
    // A cancel from before the pass, or one the user made during it, is put back for the command
    // to see.
    if (cancelledBefore || kyedTakePromptCancels())
      kyedKeepPromptCancel();
    // Without a handler the gesture has nobody to go to.
    if (!forGesture || !mHandler || !handOver())
      break;
  }
  mInputPoints->removePointMonitor(&mMonitor);
  // Cleared so that the destructor does not remove the monitor a second time.
  mInputPoints = nullptr;
  return status;
}

bool qorSelectObjectsOfClasses(unsigned messageId, const std::vector<const KyRxClass*>& classes,
                               bool first, bool second, std::vector<KyDbObjectId>& ids)
{
  QorUiPrEntitySet prompt(qorTazmirLoadString(messageId).c_str());
  if (classes.empty())
    prompt.addClass(QorDbEntity::desc(), 0);
  for (const KyRxClass* cls : classes)
    if (cls)
      prompt.addClass(cls, 0);
  prompt.setOptionC(first);
  prompt.setOptionP(second);
  // Any answer but a selection, a keyword included, leaves `ids` as it was.
  if (prompt.acquire() != kQorPromptValue)
    return false;
  std::ranges::copy(prompt.objectIds(), std::back_inserter(ids));
  return true;
}

bool qorSelectObjectsOfClass(unsigned messageId, const KyRxClass* cls, bool first, bool second,
                             std::vector<KyDbObjectId>& ids)
{
  // A null class becomes an empty list, which selects by the general building object class.
  return qorSelectObjectsOfClasses(
      messageId, cls ? std::vector<const KyRxClass*>{cls} : std::vector<const KyRxClass*>{}, first,
      second, ids);
}
