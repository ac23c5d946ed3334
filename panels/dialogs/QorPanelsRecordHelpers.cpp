// QorPanelsRecordHelpers.cpp - free names for copies, curve middles, code swaps.
#include "QorPanelsRecordHelpers.h"

#include "KyGeCurve3d.h"
#include "KyGeInterval.h"
#include "QorDbDictRecord.h"
#include "QorDict.h"

namespace {
/// More copies than any drawing holds; the search stops there rather than run on.
constexpr int kLastCopyNumber = 100000;
} // namespace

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
  opened->close();
  if (status != Kymo::eOk)
    return status;
  name = base;
  for (int i = 2; dictionary->has(name.c_str()) && i <= kLastCopyNumber; ++i)
    name = base + " (" + std::to_string(i) + ")";
  return Kymo::eOk;
}

KyGePoint3d qorCurveMidPoint(const KyGeCurve3d& curve)
{
  KyGeInterval interval(1e-12);
  curve.getInterval(interval);
  return curve.evalPoint((interval.lowerBound() + interval.upperBound()) / 2);
}

int qorSwapFirstTwoCodes(int code)
{
  return code == 1 ? 0 : code == 2 ? 2 : 1;
}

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
