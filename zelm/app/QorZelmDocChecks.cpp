// QorZelmDocChecks.cpp - the document and reference-editing checks; each asks
// the host afresh, as documents and transactions come and go between calls.
#include "QorZelmDocChecks.h"

#include <strings.h>

#include "KyApDocManager.h"
#include "KyApLongTransaction.h"
#include "KyDbDatabase.h"
#include "KyDbHostApplicationServices.h"

namespace {

/// The host's long transactions are of the external-reference kind at 1.
constexpr int kDocChecksXrefTransaction = 1;

// Gives null both without a document manager and without a current document.
KyApDocument* docChecksCurrentDocument()
{
  return kyDocManagerPtr() ? kyDocManagerPtr()->curDocument() : nullptr;
}

/// The document's long transaction, when it has one not erased.
KyDbObjectId docChecksTransactionOf(const KyApDocument* document)
{
  KyApLongTransactionManager* manager = kyapLongTransactionManagerPtr();
  const KyDbObjectId id = manager ? manager->currentLongTransactionFor(document) : KyDbObjectId();
  return id.isNull() || id.isErased() ? KyDbObjectId() : id;
}

} // namespace

// Two sources decide: a database whose file name can be fetched was read from a file and fails at
// once, then the name's ending is checked. That name belongs to the current document, even when
// another drawing's database is passed in.
bool qorIsNativeDrawing(KyDbDatabase* database)
{
  if (!database)
    database = hostApplicationServices()->workingDatabase();
  std::string fileName;
  if (!database || database->getFilename(fileName) == Kymo::eOk)
    return false;
  const KyApDocument* document = docChecksCurrentDocument();
  if (!document)
    return false;
  const std::string name = document->fileName();
  if (name.empty())
    return false;
  // The size test keeps the pointer from starting before the string. "a.DXF" has five characters,
  // so the comparison starts at offset 1 and the drawing is refused; "dxf" is too short to carry
  // the ending and passes.
  return name.size() < 4 || strcasecmp(name.c_str() + name.size() - 4, ".dxf") != 0;
}

bool qorIsXrefEditedInPlace(KyDbDatabase* database)
{
  if (!kyapLongTransactionManagerPtr() || !kyDocManagerPtr())
    return false;
  bool edited = false;
  for (const KyApDocument* document : kyDocManagerPtr()->documents()) {
    if (!document || (database && document->database() != database))
      continue;
    // Without a live transaction the id is null and the guard stays empty, hence the test below.
    // The guard closes the object at the end of each pass.
    KyDbOpenGuard<KyDbLongTransaction> transaction(docChecksTransactionOf(document),
                                                   KyDbOpenMode::eForRead);
    if (transaction && transaction->type() == kDocChecksXrefTransaction)
      edited = true;
  }
  return edited;
}

KyDbDatabase* qorEditingDatabase()
{
  KyDbDatabase* working = hostApplicationServices()->workingDatabase();
  const KyApDocument* document = docChecksCurrentDocument();
  // A current document that the manager does not list is not asked for its transaction; the
  // working drawing is the answer.
  if (!document || !kyDocManagerPtr()->contains(document))
    return working;
  KyDbOpenGuard<KyDbLongTransaction> transaction(docChecksTransactionOf(document),
                                                 KyDbOpenMode::eForRead);
  if (!transaction || transaction->type() != kDocChecksXrefTransaction)
    return working;
  // The block being edited lives in the reference's own drawing, so its id leads to that database.
  // A null id, or one without a database, falls back to the working drawing.
  const KyDbObjectId origin = transaction->originBlock();
  return origin.isNull() || !origin.database() ? working : origin.database();
}

bool qorIsLongTransactionActive()
{
  KyApLongTransactionManager* manager = kyapLongTransactionManagerPtr();
  return manager && !manager->currentLongTransactionFor(docChecksCurrentDocument()).isNull();
}

Kymo::ErrorStatus qorOpenCurrentLongTransaction(KyDbLongTransaction*& transaction)
{
  // Cleared first so that the caller finds null, not a stale pointer, on the eNotAvailable path.
  transaction = nullptr;
  KyApLongTransactionManager* manager = kyapLongTransactionManagerPtr();
  if (!manager)
    return Kymo::eNotAvailable;
  return kyDbOpenObject(transaction, manager->currentLongTransactionFor(docChecksCurrentDocument()),
                        KyDbOpenMode::eForRead);
}

bool qorIsInLongTransactionWorkSet(KyDbObjectId id)
{
  KyDbLongTransaction* transaction = nullptr;
  // Every failure to open counts as having no transaction, so nothing restricts the edit and the
  // answer is true.
  if (qorOpenCurrentLongTransaction(transaction) != Kymo::eOk || !transaction)
    return true;
  const bool held = transaction->workSetHas(id, false);
  // The work set is asked before this close, since the pointer must not be used after it.
  transaction->close();
  return held;
}
