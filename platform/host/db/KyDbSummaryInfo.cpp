// KyDbSummaryInfo.cpp - the drawing's summary, one text group a field.
#include "KyDbSummaryInfo.h"

#include "KyDbDatabase.h"
#include "KyDbDictionary.h"
#include "KyDbDxfFiler.h"
#include "KyDbObject.h"
#include "KyResBuf.h"

namespace {

// Keeps a drawing's summary as an xrecord in the named objects dictionary and reads it back. The
// writer puts out one text item a field, in enum order, and the reader hands texts to fields by
// counting them, so position alone ties a text to its field. Both need a database.
constexpr const char* kSummaryKey = "KYMO_SUMMARYINFO";
constexpr int kSummaryTextGroup = 1;

} // namespace

Kymo::ErrorStatus kydbGetSummaryInfo(KyDbDatabase* database,
                                     std::unique_ptr<KyDbDatabaseSummaryInfo>& info)
{
  if (!database)
    return Kymo::eNullObjectPointer;
  info = std::make_unique<KyDbDatabaseSummaryInfo>();
  KyDbOpenGuard<KyDbDictionary> named(database->namedObjectsDictionaryId(), KyDbOpenMode::eForRead);
  KyDbObjectId id;
  // A missing entry isn't an error: the caller gets the empty summary made above.
  if (!named || named->getAt(kSummaryKey, id) != Kymo::eOk)
    return Kymo::eOk;
  KyDbOpenGuard<KyDbXrecord> record(id, KyDbOpenMode::eForRead);
  if (!record)
    return Kymo::eOk;
  // A damaged record gives what its text groups hold, in order.
  int field = 0;
  // Texts "A", "B" become title and subject. Other groups don't advance the counter, and texts
  // past the eighth are ignored.
  for (const KyDbDxfItem& item : record->items()) {
    if (field == KyDbDatabaseSummaryInfo::kFieldCount)
      break;
    if (item.code == kSummaryTextGroup && std::holds_alternative<std::string>(item.value))
      info->set(static_cast<KyDbDatabaseSummaryInfo::Field>(field++), item.asString());
  }
  return Kymo::eOk;
}

Kymo::ErrorStatus kydbPutSummaryInfo(const KyDbDatabaseSummaryInfo& info, KyDbDatabase* database)
{
  if (!database)
    return Kymo::eNullObjectPointer;
  std::vector<KyDbDxfItem> items;
  // Empty fields are written too: leaving one out would shift the later texts onto wrong fields.
  for (int f = 0; f < KyDbDatabaseSummaryInfo::kFieldCount; ++f) {
    KyDbDxfItem item;
    item.code = kSummaryTextGroup;
    item.value = info.get(static_cast<KyDbDatabaseSummaryInfo::Field>(f));
    items.push_back(std::move(item));
  }
  KyDbOpenGuard<KyDbDictionary> named(database->namedObjectsDictionaryId(),
                                      KyDbOpenMode::eForWrite);
  if (!named)
    return Kymo::eWasOpenForRead;
  KyDbObjectId id;
  // An existing record is refilled in place and keeps its id; otherwise a new one is made below.
  if (named->getAt(kSummaryKey, id) == Kymo::eOk)
    if (KyDbOpenGuard<KyDbXrecord> record(id, KyDbOpenMode::eForWrite); record) {
      const KyResBufPtr chain = kyutItemsToRb(items);
      return record->setFromRbChain(chain.get());
    }
  auto record = std::make_unique<KyDbXrecord>();
  const KyResBufPtr chain = kyutItemsToRb(items);
  if (const Kymo::ErrorStatus status = record->setFromRbChain(chain.get()); status != Kymo::eOk)
    return status;
  return named->setAt(kSummaryKey, std::move(record), id);
}
