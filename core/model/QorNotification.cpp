// QorNotification.cpp - the notification dispatcher and the undo tracker.
#include "QorNotification.h"

#include <algorithm>
#include <list>
#include <utility>

#include "KyDbDatabase.h"
#include "KyDbQdfFiler.h"
#include "QorAppEditorServices.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"
#include "QorCoreServices.h"
#include "QorDatabaseData.h"
#include "QorDocLockWrite.h"
#include "QorFilingConvention.h"
#include "QorValueFiling.h"

// Passes short texts about a drawing to the registered reactors, at once or through a queue kept
// in that drawing's QorDatabaseDataQorCore packet. QorNotificationDispatcher::notify is the entry:
// it filters, then delivers or queues, and on request has the text written into a tracker object
// in the drawing. When undo reads that tracker back, its qdfInFields calls notify again, and the
// text waits in the queue until flushPending. The queue and the tracker's id belong to a drawing,
// while the reactors and the suppression stack belong to the dispatcher.
KYRX_DEFINE_MEMBERS_DXF(
    QorDbNotificationTracker, KyDbObject, 23, 3, 129,
    []() -> KyRxObject* { return new QorDbNotificationTracker; }, "QOR_NOTIFICATION_TRACKER",
    kQorCoreAppDescription)
QOR_CLASS_INFO(QorDbNotificationTracker, KyDbObject, gQorCoreModule, -1, -1);

namespace {
QorDatabaseDataQorCore* packetOf(const KyDbDatabase* database)
{
  const QorCoreServices* services = QorCoreServices::existingInstance();
  return services && database ? services->databaseData(database) : nullptr;
}

// Only a command module's own editor services deliver notifications.
bool commandModuleLoaded()
{
  const QorAppEditorServices* services = QorCoreServices::editorServices();
  // The class must differ from the base class itself: an instance of plain QorAppEditorServices
  // counts as no command module.
  return services && services->isA() != QorAppEditorServices::desc();
}

Kymo::ErrorStatus setTrackerErased(KyDbObjectId id, bool erasing)
{
  // Erased objects are let through as well, since restoring has to open a tracker that is erased
  // at that moment.
  KyDbOpenGuard<KyDbObject> tracker(id, KyDbOpenMode::eForWrite, true);
  if (!tracker)
    return tracker.status();
  // A tracker already in the wanted state answers eOk without a call to erase, so repeated calls
  // do no harm.
  return tracker->isErased() == erasing ? Kymo::eOk : tracker->erase(erasing);
}
} // namespace

// ---- the dispatcher ----

void QorNotificationDispatcher::addReactor(QorNotificationReactor* reactor)
{
  if (reactor && std::ranges::find(mReactors, reactor) == mReactors.end())
    mReactors.push_back(reactor);
}

// A reactor must stay alive until a running delivery ends, because the copy being walked may still
// hold it after its removal here.
void QorNotificationDispatcher::removeReactor(QorNotificationReactor* reactor)
{
  std::erase(mReactors, reactor);
}

void QorNotificationDispatcher::unsuppress()
{
  // Each suppress adds one level and needs its own unsuppress, so a delivery inside a suppressed
  // stretch doesn't lift the outer level. A surplus call on the empty stack does nothing.
  if (!mSuppress.empty())
    mSuppress.pop_back();
}

void QorNotificationDispatcher::deliver(KyDbDatabase* database, const std::string& text)
{
  // What a reactor sends through notify while being told is dropped, neither queued nor recorded,
  // so deliveries can't recurse.
  suppress();
  // A reactor may unregister itself while told: walk a copy.
  for (QorNotificationReactor* reactor : std::vector(mReactors))
    reactor->notify(database, text);
  unsuppress();
}

void QorNotificationDispatcher::notify(KyDbDatabase* database, const std::string& text, bool record,
                                       bool immediate)
{
  if (!database || isSuppressed() || !commandModuleLoaded())
    return;
  QorDatabaseDataQorCore* packet = packetOf(database);
  if (!packet)
    return;
  // A text already queued keeps its first place: A, B, A is flushed as A, B.
  if (immediate)
    deliver(database, text);
  else if (std::ranges::find(packet->m_pendingNotifications, text) ==
           packet->m_pendingNotifications.end())
    packet->m_pendingNotifications.push_back(text);
  // Independent of the queue: a text dropped there as a duplicate is still recorded.
  if (record)
    this->record(database, text);
}

void QorNotificationDispatcher::record(KyDbDatabase* database, const std::string& text)
{
  QorAppEditorServices* services = QorCoreServices::editorServices();
  // The guard lives to the end of the method, so the document stays locked while the tracker is
  // added, opened and changed.
  std::unique_ptr<QorDocLockWriteBase> guard =
      services ? services->lockDocument(database) : nullptr;
  if (!guard || guard->lock(true) != Kymo::eOk)
    return;
  QorDatabaseDataQorCore* packet = packetOf(database);
  if (packet->m_notificationTrackerId.isNull()) {
    KyDbObjectId id;
    // The id is stored only after the drawing has taken the tracker. After a failure it stays null
    // and the next recorded text tries again.
    if (database->addObject(std::make_unique<QorDbNotificationTracker>(), id) != Kymo::eOk)
      return;
    packet->m_notificationTrackerId = id;
  }
  KyDbOpenGuard<QorDbNotificationTracker> tracker(packet->m_notificationTrackerId,
                                                  KyDbOpenMode::eForWrite, true);
  if (!tracker)
    return;
  // The tracker may be erased here, by eraseNotificationTracker for instance. It is brought back
  // and reused, so the drawing keeps one tracker.
  if (tracker->isErased())
    tracker->erase(false);
  tracker->setText(text);
}

void QorNotificationDispatcher::flushPending(KyDbDatabase* database)
{
  suppress();
  if (QorDatabaseDataQorCore* packet = packetOf(database)) {
    // Texts queued while delivering wait for the next flush.
    const std::list<std::string> texts = std::exchange(packet->m_pendingNotifications, {});
    for (const std::string& text : texts)
      for (QorNotificationReactor* reactor : std::vector(mReactors))
        reactor->notify(database, text);
  }
  unsuppress();
}

void QorNotificationDispatcher::eraseNotificationTracker(KyDbDatabase* database)
{
  if (const QorDatabaseDataQorCore* packet = packetOf(database);
      packet && !packet->m_notificationTrackerId.isNull())
    setTrackerErased(packet->m_notificationTrackerId, true);
}

void QorNotificationDispatcher::restoreNotificationTracker(KyDbDatabase* database)
{
  if (const QorDatabaseDataQorCore* packet = packetOf(database);
      packet && !packet->m_notificationTrackerId.isNull())
    setTrackerErased(packet->m_notificationTrackerId, false);
}

// False also for a null drawing or without the core services.
bool hasPendingNotifications(const KyDbDatabase* database)
{
  const QorDatabaseDataQorCore* packet = packetOf(database);
  return packet && !packet->m_pendingNotifications.empty();
}

// ---- the tracker ----

Kymo::ErrorStatus QorDbNotificationTracker::setText(const std::string& text)
{
  // Must come before the assignment, so that undo keeps the old text.
  if (auto es = assertWriteEnabled(true, true); es != Kymo::eOk)
    return es;
  mText = text;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbNotificationTracker::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = KyDbObject::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  // The same filer test stands in qdfInFields. The two must agree, or reading would expect a
  // string that was not written.
  if (filer->filerType() == KyDb::kUndoFiler)
    qorQdfOutString(filer, mText);
  return filer->filerStatus();
}

Kymo::ErrorStatus QorDbNotificationTracker::qdfInFields(KyDbQdfFiler* filer)
{
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  if (auto es = KyDbObject::qdfInFields(filer); es != Kymo::eOk)
    return es;
  if (filer->filerType() != KyDb::kUndoFiler)
    return filer->filerStatus();
  // Kept before the read overwrites mText, since either text may be the one to announce.
  const std::string current = mText;
  if (auto es = qorQdfInString(filer, mText); es != Kymo::eOk)
    return es;
  // Undoing announces the change that is undone: the command module says
  // whether that is the text restored or the one it replaces.
  QorAppEditorServices* services = QorCoreServices::editorServices();
  // If B was recorded after A, undoing B reads A into mText while current holds B. The queued text
  // is A when documentStateE answers true, else B.
  const bool restored = services && services->documentStateE(database());
  // Not recorded, as that would write to the tracker while undo is filling it, and not immediate,
  // so reactors hear of it only at the next flushPending.
  if (QorCoreServices* core = QorCoreServices::existingInstance())
    core->notificationDispatcher().notify(database(), restored ? mText : current, false, false);
  return filer->filerStatus();
}
