// QorEdifexKeywords.cpp - keyword tables of the module's prompts.
#include "QorEdifexKeywords.h"

#include <string>

#include "EdifexApp.h"
#include "QorEdUtils.h"

void qorAddEdifexKeywords(QorKeywordArray& keywords, std::span<const QorEdifexKeywordRow> rows)
{
  for (const QorEdifexKeywordRow& row : rows)
    keywords.add(row.localId, row.global, row.displayId, row.shown, 1);
}

int qorAskEdifexKeyword(std::span<const QorEdifexKeywordRow> rows, int defaultIndex,
                        unsigned promptText)
{
  QorKeywordArray keywords(qorEdifexAppName().c_str());
  qorAddEdifexKeywords(keywords, rows);
  keywords.setDefault(defaultIndex);
  return qorAskKeywordIndex(
      keywords, [promptText](const std::string& list) { return qorEdifexText(promptText, list); });
}
