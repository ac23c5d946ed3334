// QorProfileChoices.h - what the dialogs that offer a profile definition or
// a new one share: the drawing's definitions with the new-profile entry
// last, and the first free name for the new one.
#pragma once
#include <string>

class KyDbDatabase;
class QorEditBoxSymbolName;
class QorStrList;
class QorStrObjIdList;

/// The drawing's profile definitions sorted by name, then the new-profile
/// entry (no id). Only the entry when the drawing has no definitions; the
/// dictionary is looked up, never made.
void qorListProfileChoices(KyDbDatabase* database, QorStrObjIdList& out);

/// The first name of the sequence from `base` that no entry of the list
/// bears; empty when the sequence ends first.
std::string qorFirstFreeProfileName(const std::string& base, const QorStrObjIdList& choices);

/// The names of the list's entries, for a name box to refuse as in use.
void qorAddProfileChoiceNames(const QorStrObjIdList& choices, QorStrList& names);

/// Shows the name of the entry at `index` in the box, or `newName` for the
/// new-profile entry; 1 (edit the new profile in place) for that entry, else 0.
int qorShowProfileChoice(QorEditBoxSymbolName& box, const QorStrObjIdList& choices, int index,
                         const std::string& newName);
