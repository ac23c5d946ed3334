// QorGaOverrideLists.cpp - the five override arrays of assemblies and styles.
#include "QorGaOverrideLists.h"

namespace {
// Indexed by the value of QorGaOverrideKind, so the order must match that enum or lists are filed
// under each other's names.
constexpr const char* kOverrideArrayNames[kQorGaOverrideKinds] = {
    "QOR_GRID_LAYOUT_CELL_MERGE_DATA", "QOR_GRID_LAYOUT_CELL_OVERRIDES",
    "QOR_GRID_LAYOUT_EDGE_OVERRIDES", "QOR_GRID_LAYOUT_EDGE_PROFILE_OVERRIDES",
    "QOR_GRID_LAYOUT_DIVISION_OVERRIDES"};

/// Calls `use` with the record as the override kind it is; false for none.
template <class Use> bool withRecord(QorImpObj& record, Use use)
{
  // The comma discards whatever `use` returns, so true only says that a kind matched. `use` must
  // accept all five types, which is why callers pass generic lambdas.
  if (auto* merge = QorGeNgCellMergeData::cast(&record))
    return use(*merge), true;
  if (auto* cell = QorGeNgCellOverride::cast(&record))
    return use(*cell), true;
  if (auto* edge = QorGeNgEdgeOverride::cast(&record))
    return use(*edge), true;
  if (auto* profile = QorGeNgEdgeProfileOverride::cast(&record))
    return use(*profile), true;
  if (auto* division = QorGeNgDivisionOverride::cast(&record))
    return use(*division), true;
  return false;
}
} // namespace

QorGaOverrideLists::~QorGaOverrideLists() = default;

QorImpArray& QorGaOverrideLists::arrayToChange(QorGaOverrideKind kind)
{
  // Asking is enough to create the list, so callers that might change nothing should check first.
  const int index = static_cast<int>(kind);
  return mArrays[index].made(mHolder, kOverrideArrayNames[index]);
}

Kymo::ErrorStatus QorGaOverrideLists::qdfInFields(KyDbQdfFiler* filer, QorGaOverrideKind kind)
{
  const int index = static_cast<int>(kind);
  return mArrays[index].qdfInFields(filer, mHolder, kOverrideArrayNames[index]);
}

Kymo::ErrorStatus QorGaOverrideLists::dxfOutSubObjects(KyDbDxfFiler* filer,
                                                       QorGaOverrideKind kind) const
{
  const int index = static_cast<int>(kind);
  return mArrays[index].dxfOutSubObjects(filer, kOverrideArrayNames[index]);
}

bool QorGaOverrideLists::isFromStyle(const QorImpObj& record)
{
  bool flagged = false;
  // The const_cast only satisfies withRecord's signature; the lambda just reads. A record of no
  // known kind leaves the answer false.
  withRecord(const_cast<QorImpObj&>(record),
             [&](const auto& typed) { flagged = typed.isObjectOnly(); });
  return flagged;
}

void QorGaOverrideLists::markFromStyle(QorImpObj& record)
{
  withRecord(record, [](auto& typed) { typed.setObjectOnly(true); });
}

Kymo::ErrorStatus QorGaOverrideLists::copyFrom(const QorGaOverrideLists& other)
{
  // Stops at the first failure; lists copied before it keep their new contents.
  for (int kind = 0; kind < kQorGaOverrideKinds; ++kind)
    if (auto es = mArrays[kind].copyFrom(other.mArrays[kind], mHolder, kOverrideArrayNames[kind]);
        es != Kymo::eOk)
      return es;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorGaOverrideLists::removeAt(QorGaOverrideKind kind, int index)
{
  // The count is read through array(), which shows an unmade list as empty, so a bad index is
  // refused without creating the list.
  if (index < 0 || index >= array(kind).count())
    return Kymo::eInvalidIndex;
  return arrayToChange(kind).removeAt(index);
}
