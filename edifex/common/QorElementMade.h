// QorElementMade.h - what every create prompt does once an element it made
// is in the drawing.
#pragma once
#include "KyApLongTransaction.h"
#include "KyDbObjectId.h"
#include "KyDbObject.h"
#include "QorEdifexAutomation.h"

class KyApDocument;

/// `made` is in the drawing: when the command took over the picked element
/// `seed`, the family's copy service hears of the pair; a long transaction
/// running in the document (an in-place edit) takes the new element in.
inline void qorAnnounceElementMade(KyApDocument* document, KyDbObjectId seed, KyDbObjectId made)
{
  qorTellElementCopied(seed, made);
  if (KyApLongTransactionManager* transactions = kyapLongTransactionManagerPtr()) {
    KyDbOpenGuard<KyDbLongTransaction> running(transactions->currentLongTransactionFor(document),
                                               KyDbOpenMode::eForWrite);
    if (running)
      running->addToWorkSet(made);
  }
}
