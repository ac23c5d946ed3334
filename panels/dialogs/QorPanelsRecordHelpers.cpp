// QorPanelsRecordHelpers.cpp - free names for copies, copying under a confirmed
// name, sorted record names, curve middles, code swaps.
#include "QorPanelsRecordHelpers.h"

#include <strings.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "KyGeCurve3d.h"
#include "KyGeInterval.h"
#include "QorDbDictRecord.h"
#include "QorDict.h"
#include "QorStrList.h"
#include "QorStrObjIdList.h"
#include "QorSymbolTables.h"
#include "QorUiDlgSymbolName.h"

namespace {
/// More copies than any drawing holds; the search stops there rather than run on.
constexpr int kLastCopyNumber = 100000;
} // namespace

// Finds free names for copies of dictionary records, makes such copies, lists records by name and
// converts small values for the grid cells. Copying builds on the name search: qorCopyDictRecordAs
// takes its proposal from qorMakeUniqueRecordName, lets the user change it and only then clones.
// Records are opened for reading and closed again before a result is judged, so an early return
// leaves none open.
Kymo::ErrorStatus qorMakeUniqueRecordName(const KyDbObjectId& record, QorDict* dictionary,
                                          std::string& name)
{
  if (record.isNull() || !dictionary || !dictionary->isValid(true))
    return Kymo::eNullObjectId;
  QorDbDictRecord* opened = nullptr;
  if (const Kymo::ErrorStatus status = qorOpenDictRecord(opened, record, KyDbOpenMode::eForRead);
      status != Kymo::eOk)
    return status;
  std::string base;
  const Kymo::ErrorStatus status = opened->getEntryName(base);
  // Closed before the status is looked at, so a failed name read doesn't leave the record open.
  opened->close();
  if (status != Kymo::eOk)
    return status;
  name = base;
  // Counts from 2 and builds on `base` each time, so numbers don't pile up: with "Door" and "Door
  // (2)" taken the result is "Door (3)". A record itself called "Door (2)" gives "Door (2) (2)".
  for (int i = 2; dictionary->has(name.c_str()) && i <= kLastCopyNumber; ++i)
    name = base + " (" + std::to_string(i) + ")";
  return Kymo::eOk;
}

// Reads each name once, before sorting, so that comparisons don't open records. Entries already in
// the list stay in front, as the sorted ones are appended.
void qorAppendSortedRecordNames(const KyDbObjectIdArray& ids, QorStrObjIdList& list)
{
  std::vector<std::pair<std::string, KyDbObjectId>> named;
  named.reserve(ids.size());
  for (const KyDbObjectId& id : ids) {
    std::string name;
    if (qorGetSymbolRecordName(id, name) == Kymo::eOk)
      named.emplace_back(std::move(name), id);
  }
  // Stable, so names differing only in case keep their given order: "beta", "Alpha", "BETA"
  // becomes "Alpha", "beta", "BETA".
  std::stable_sort(named.begin(), named.end(), [](const auto& a, const auto& b) {
    return strcasecmp(a.first.c_str(), b.first.c_str()) < 0;
  });
  for (const auto& [name, id] : named)
    list.append(name.c_str(), id);
}

bool qorCopyDictRecordAs(const char* title, QorDict* dictionary, const KyDbObjectId& record,
                         KyDbObjectId& newId)
{
  std::string proposed;
  if (qorMakeUniqueRecordName(record, dictionary, proposed) != Kymo::eOk)
    return false;
  std::vector<std::string> names;
  dictionary->getNames(names);
  // Declared before the dialog, which is given its address, and so destroyed after it.
  QorStrListUnsorted inUse;
  for (const std::string& name : names)
    inUse.add(name.c_str());
  QorUiDlgSymbolName dialog;
  dialog.setCaption(title ? title : "");
  dialog.setSymbolName(proposed);
  dialog.setNamesInUse(&inUse);
  if (dialog.DoModal() != IDOK)
    return false;
  // Opened only after the dialog has closed, so the record isn't held open while the user types.
  QorDbDictRecord* opened = nullptr;
  if (qorOpenDictRecord(opened, record, KyDbOpenMode::eForRead) != Kymo::eOk)
    return false;
  KyDbObjectId copy;
  const Kymo::ErrorStatus status =
      dictionary->cloneRecord(opened, dialog.nameBox.name().c_str(), copy);
  opened->close();
  if (status != Kymo::eOk)
    return false;
  // Set on success alone; on every earlier return the caller's id is unchanged.
  newId = copy;
  return true;
}

// Halves the parameter range, not the length: a range of 2 to 10 is evaluated at 6, which need not
// lie halfway along the curve.
KyGePoint3d qorCurveMidPoint(const KyGeCurve3d& curve)
{
  KyGeInterval interval(1e-12);
  curve.getInterval(interval);
  return curve.evalPoint((interval.lowerBound() + interval.upperBound()) / 2);
}

// Unknown codes fall in with 0, so 3 gives 1 and a second call gives 0 instead of leading back to
// 3.
int qorSwapFirstTwoCodes(int code)
{
  return code == 1 ? 0 : code == 2 ? 2 : 1;
}

// Applied twice it gives back 0, 1 and 2; unknown codes end at 3, which maps to itself.
int qorSwapFirstTwoCodesStrict(int code)
{
  switch (code) {
  case 0:
    return 1;
  case 1:
    return 0;
  case 2:
    return 2;
  default:
    return 3;
  }
}
