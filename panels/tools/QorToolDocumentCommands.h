// QorToolDocumentCommands.h - a tool does its work by typing a command into
// its drawing's command line, after cancelling what the drawing is busy with.
#pragma once

#include "KyDbObjectId.h"

class KyApDocument;
class KyDbDatabase;

/// Queues two cancel characters (code 3) for the document (null: the current
/// one), activating it, unless it is idle: no command active, quiescent and
/// no input pending. True when they were queued; false without document or
/// editor services.
bool qorCancelDocumentInput(KyApDocument* document);
/// Cancels what the document (null: the current one) is busy with, gives the
/// keyboard to the host's frame and queues the command with a line end, the
/// document not activated. The text goes as given: one that ends in a line
/// end gets a second. False when there is no document or it refused the text.
bool qorSendCommandToDocument(const char* command, KyApDocument* document);
/// Copies the dictionary records `ids` of `source`, with what they refer to,
/// into `target`'s dictionaries of their kinds; a name `target` holds already
/// keeps its record. True when every record was copied or kept.
bool qorCloneIntoDatabase(KyDbDatabase* source, const KyDbObjectIdArray& ids, KyDbDatabase* target);
