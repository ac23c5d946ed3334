// QorEdInputContextReactor.cpp - what one document's input requests tell the
// command module.
#include "QorEdInputContextReactor.h"

#include <cstring>

#include "KyApDocManager.h"
#include "KyEdInput.h"
#include "QorClassInfoRecord.h"
#include "QorCoreServices.h"
#include "QorDocumentData.h"
#include "QorNotification.h"
#include "QorSharedTexts.h"
#include "QorVerbixApp.h"
#include "QorVerbixServices.h"

// Watches one document's input requests and keeps what their outcome tells the command module. The
// reactor signs on to the document's input-point manager when built and off when destroyed. Point
// and selection results stay in the reactor, while the UCS command's object keyword goes into a
// flag of the document's packet. When the editor comes to rest, the drawing's pending
// notifications are flushed.
KYRX_DEFINE_MEMBERS(QorEdInputContextReactor, KyEdInputContextReactor, 0, nullptr)
QOR_CLASS_INFO(QorEdInputContextReactor, KyEdInputContextReactor, gQorVerbixModule, -1, -1);

namespace {

// The match is exact, case included, and a null text counts as no match.
bool isKeyword(int status, const char* keyword, const char* wanted)
{
  return status == kKyEdKeyword && keyword && wanted && std::strcmp(keyword, wanted) == 0;
}

} // namespace

QorEdInputContextReactor::QorEdInputContextReactor(KyApDocument* document) : mDocument(document)
{
  mLastSelectionIds.reserve(8);
  if (KyEdInputPointManager* inputs = mDocument ? mDocument->inputPointManager() : nullptr)
    inputs->addInputContextReactor(this);
}

QorEdInputContextReactor::~QorEdInputContextReactor()
{
  // A document already closed has taken its reactor list with it.
  if (!mDocument || !kyDocManagerPtr() || !kyDocManagerPtr()->contains(mDocument))
    return;
  if (KyEdInputPointManager* inputs = mDocument->inputPointManager())
    inputs->removeInputContextReactor(this);
}

void QorEdInputContextReactor::endGetPoint(int status, const KyGePoint3d&, const char* keyword)
{
  // Any other answer clears the mark, so it speaks for the latest point request alone.
  mLastPointWasUndo = isKeyword(status, keyword, "Undo");
}

void QorEdInputContextReactor::beginGetKeyword(const char*, int, const char*)
{
  // endGetKeyword can only raise the flag, so it is lowered here for each new request.
  if (QorDocumentDataQorVerbix* packet = QorVerbixServices::instance()->documentData(mDocument))
    packet->ucsKeywordSeen = false;
}

void QorEdInputContextReactor::endGetKeyword(int status, const char* keyword)
{
  QorDocumentDataQorVerbix* packet = QorVerbixServices::instance()->documentData(mDocument);
  if (packet && packet->isUcsRunning() && isKeyword(status, keyword, qorKwObject))
    packet->ucsKeywordSeen = true;
}

void QorEdInputContextReactor::endSSGet(int, const std::vector<KyDbObjectId>& ids)
{
  // The status is not looked at: a request that ends without ids empties the list.
  mLastSelectionIds.assign(ids.begin(), ids.end());
}

void QorEdInputContextReactor::beginQuiescentState()
{
  if (KyDbDatabase* database = mDocument ? mDocument->database() : nullptr)
    QorCoreServices::instance()->notificationDispatcher().flushPending(database);
}
