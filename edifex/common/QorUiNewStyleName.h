// QorUiNewStyleName.h - a new record of a style dictionary under a name the
// user gives in the name worksheet, the dictionary's names refused.
#pragma once
#include "KyDbObjectId.h"

class CWnd;
class QorDict;

/// Null when the user cancels, the dictionary does not open, or it refuses
/// the name (the record made for it is then deleted).
KyDbObjectId qorAskNewStyleRecord(QorDict& styles, unsigned defaultNameText, CWnd* parent);
