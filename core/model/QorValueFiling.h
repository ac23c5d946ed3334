// QorValueFiling.h - filing of the plain values family objects hold:
// Booleans, strings, long DXF texts and arrays of numbers, points and ids.
// Array records are a UInt32 count followed by the elements.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "KyDbObjectId.h"
#include "KyErrorStatus.h"
#include "KyGePoint2d.h"
#include "KyGePoint3d.h"
#include "KyGeVector2d.h"

class KyDbDxfFiler;
class KyDbQdfFiler;

// Writers answer the status of their last filer call; readers answer the
// filer's status. A count that can't fit in the data left is refused by the
// filer (eOutOfRange) before anything is allocated.

Kymo::ErrorStatus qorQdfOutBoolean(KyDbQdfFiler* filer, bool value);
Kymo::ErrorStatus qorQdfInBoolean(KyDbQdfFiler* filer, bool& flag);
Kymo::ErrorStatus qorQdfOutString(KyDbQdfFiler* filer, const std::string& text);
Kymo::ErrorStatus qorQdfInString(KyDbQdfFiler* filer, std::string& text);

/// A text of any length: pieces of 253 bytes in group 3 (never cutting a
/// character apart), the rest in group 1. An empty text writes nothing.
Kymo::ErrorStatus qorDxfOutLongString(KyDbDxfFiler* filer, const std::string& text);
/// Joins groups 3 up to the first group 1; another group is left for the
/// caller. `text` keeps its value when no piece was read.
Kymo::ErrorStatus qorDxfInLongString(KyDbDxfFiler* filer, std::string& text);

Kymo::ErrorStatus qorQdfOutDoubles(KyDbQdfFiler* filer, const std::vector<double>& values);
Kymo::ErrorStatus qorQdfInDoubles(KyDbQdfFiler* filer, std::vector<double>& values);
/// Elements outside the Int16 range are clamped to it.
Kymo::ErrorStatus qorQdfOutInt16s(KyDbQdfFiler* filer, const std::vector<std::int32_t>& values);
Kymo::ErrorStatus qorQdfInInt16s(KyDbQdfFiler* filer, std::vector<std::int32_t>& values);
Kymo::ErrorStatus qorQdfOutUInt16s(KyDbQdfFiler* filer, const std::vector<std::uint16_t>& values);
Kymo::ErrorStatus qorQdfInUInt16s(KyDbQdfFiler* filer, std::vector<std::uint16_t>& values);
Kymo::ErrorStatus qorQdfOutPoint2ds(KyDbQdfFiler* filer, const std::vector<KyGePoint2d>& values);
Kymo::ErrorStatus qorQdfInPoint2ds(KyDbQdfFiler* filer, std::vector<KyGePoint2d>& values);
Kymo::ErrorStatus qorQdfOutVector2ds(KyDbQdfFiler* filer, const std::vector<KyGeVector2d>& values);
Kymo::ErrorStatus qorQdfInVector2ds(KyDbQdfFiler* filer, std::vector<KyGeVector2d>& values);
Kymo::ErrorStatus qorQdfOutPoint3ds(KyDbQdfFiler* filer, const std::vector<KyGePoint3d>& values);
Kymo::ErrorStatus qorQdfInPoint3ds(KyDbQdfFiler* filer, std::vector<KyGePoint3d>& values);

/// Ids of erased objects go out as null for the id and write-block-clone filers.
Kymo::ErrorStatus qorQdfOutHardPointerIds(KyDbQdfFiler* filer, const KyDbObjectIdArray& ids);
Kymo::ErrorStatus qorQdfOutSoftPointerIds(KyDbQdfFiler* filer, const KyDbObjectIdArray& ids);
/// Empties `ids` and appends what is read; null ids are dropped with `skipNull`.
Kymo::ErrorStatus qorQdfInHardPointerIds(KyDbQdfFiler* filer, KyDbObjectIdArray& ids,
                                         bool skipNull = false);
Kymo::ErrorStatus qorQdfInSoftPointerIds(KyDbQdfFiler* filer, KyDbObjectIdArray& ids,
                                         bool skipNull = false);
