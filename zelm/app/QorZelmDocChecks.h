// QorZelmDocChecks.h - what the regional commands ask of the host before they
// touch a drawing: is it native, is a reference edited in place, which drawing
// to edit meanwhile, and the current document's long transaction.
#pragma once
#include "KyDbObjectId.h"
#include "KyErrorStatus.h"

class KyDbDatabase;
class KyDbLongTransaction;

/// A drawing made in this session and not from DXF: not read from a file,
/// and the current document's name not ending in ".dxf" (any case). A null
/// database stands for the working one.
bool qorIsNativeDrawing(KyDbDatabase* database);
/// Whether an external reference is edited in place in the document of the
/// database (null: in any open document).
bool qorIsXrefEditedInPlace(KyDbDatabase* database);
/// The drawing a command edits: the reference's while one is edited in place
/// in the current document, else the working drawing.
KyDbDatabase* qorEditingDatabase();
/// Whether the current document has a long transaction.
bool qorIsLongTransactionActive();
/// The current document's long transaction, open for read (the caller closes
/// it); eNotAvailable without the host's manager, else the open status.
Kymo::ErrorStatus qorOpenCurrentLongTransaction(KyDbLongTransaction*& transaction);
/// Whether a command may edit the object: true without a long transaction,
/// else whether its work set holds the object.
bool qorIsInLongTransactionWorkSet(KyDbObjectId id);
