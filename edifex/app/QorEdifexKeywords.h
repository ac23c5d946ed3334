// QorEdifexKeywords.h - keyword lists of the module's prompts given as
// tables of text ids, and one of them asked for.
#pragma once
#include <span>

#include "QorKeywordArray.h"

/// A keyword by the module's texts: its local name, global name and the
/// text shown; listed in the bracketed choice when shown, always accepted.
struct QorEdifexKeywordRow {
  unsigned localId;
  const char* global;
  unsigned displayId;
  int shown = 1;
};

void qorAddEdifexKeywords(QorKeywordArray& keywords, std::span<const QorEdifexKeywordRow> rows);

/// One of the rows, asked with the module's text `promptText` filled in
/// with their bracketed list, Enter taking `defaultIndex`; the index of the
/// one answered, -1 for none.
int qorAskEdifexKeyword(std::span<const QorEdifexKeywordRow> rows, int defaultIndex,
                        unsigned promptText);
