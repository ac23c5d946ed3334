// QorGripHostRecords.h - what the host keeps of a grip's dimension set in
// the tests: the records it is handed, freed with their dimensions.
#pragma once
#include "KyDbGripData.h"

struct QorGripHostRecords {
  QorGripHostRecords() = default;
  QorGripHostRecords(const QorGripHostRecords&) = delete;
  QorGripHostRecords& operator=(const QorGripHostRecords&) = delete;
  ~QorGripHostRecords()
  {
    for (KyDbDimData* record : records) {
      delete record->dimension();
      delete record;
    }
  }
  KyDbDimDataPtrArray records;
};
