// KyDbSummaryInfo.h - a drawing's summary: title, subject, author, keywords,
// comments, who saved it last, its revision number and the base of its
// relative hyperlinks, kept in the drawing in both file formats.
#pragma once
#include <array>
#include <memory>
#include <string>

#include "KyErrorStatus.h"

class KyDbDatabase;

class KyDbDatabaseSummaryInfo {
public:
  enum Field {
    kTitle,
    kSubject,
    kAuthor,
    kKeywords,
    kComments,
    kLastSavedBy,
    kRevisionNumber,
    kHyperlinkBase,
    kFieldCount
  };
  const std::string& get(Field field) const { return mFields[field]; }
  void set(Field field, std::string text) { mFields[field] = std::move(text); }

private:
  std::array<std::string, kFieldCount> mFields;
};

/// The drawing's summary, a new object of the caller's; every field empty
/// for a drawing without one. eNullObjectPointer without a database.
Kymo::ErrorStatus kydbGetSummaryInfo(KyDbDatabase* database,
                                     std::unique_ptr<KyDbDatabaseSummaryInfo>& info);
/// Keeps the summary in the drawing (in its named objects, "KYMO_SUMMARYINFO").
Kymo::ErrorStatus kydbPutSummaryInfo(const KyDbDatabaseSummaryInfo& info, KyDbDatabase* database);
