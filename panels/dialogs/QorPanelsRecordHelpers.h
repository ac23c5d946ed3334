// QorPanelsRecordHelpers.h - helpers of the panel module's callers: a free
// name for a copy of a style, the middle point of a curve and the grid cells'
// code conversions.
#pragma once
#include <string>

#include "KyDbObjectId.h"
#include "KyErrorStatus.h"
#include "KyGePoint3d.h"

class KyGeCurve3d;
class QorDict;
class QorStrObjIdList;

/// The record's name when the dictionary lacks it, else the first of
/// "name (2)", "name (3)", ... it lacks. eNullObjectId for a null id or an
/// invalid dictionary; the open status when the record can't be read.
Kymo::ErrorStatus qorMakeUniqueRecordName(const KyDbObjectId& record, QorDict* dictionary,
                                          std::string& name);
/// Copies the record under a name the user confirms in the new-name dialog
/// (titled `title`), which proposes a free name and refuses the dictionary's
/// names; true with `newId` when the copy was added.
bool qorCopyDictRecordAs(const char* title, QorDict* dictionary, const KyDbObjectId& record,
                         KyDbObjectId& newId);
/// Appends the records' names (in any case) and ids sorted by name, records of
/// equal names in the given order; a record that can't be read is left out.
/// Sorting once keeps long lists at n log n.
void qorAppendSortedRecordNames(const KyDbObjectIdArray& ids, QorStrObjIdList& list);
/// The point in the middle of the curve's parameter range.
KyGePoint3d qorCurveMidPoint(const KyGeCurve3d& curve);
/// 1 gives 0, 2 stays 2, anything else gives 1.
int qorSwapFirstTwoCodes(int code);
/// 0 and 1 change places, 2 stays, anything else gives 3.
int qorSwapFirstTwoCodesStrict(int code);
