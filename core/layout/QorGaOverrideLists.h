// QorGaOverrideLists.h - the five lists of deviations from a grid definition
// that a grid assembly and its style both keep (cell merges, cell, edge,
// edge-profile and division overrides), each an array under its filed name,
// with typed access that checks indices.
#pragma once
#include <memory>

#include "QorGeNgOverrides.h"
#include "QorImpArray.h"

enum class QorGaOverrideKind {
  eCellMerge,
  eCellOverride,
  eEdgeOverride,
  eEdgeProfileOverride,
  eDivisionOverride
};
inline constexpr int kQorGaOverrideKinds = 5;

template <class T> constexpr QorGaOverrideKind qorGaOverrideKindOf();
template <> constexpr QorGaOverrideKind qorGaOverrideKindOf<QorGeNgCellMergeData>()
{
  return QorGaOverrideKind::eCellMerge;
}
template <> constexpr QorGaOverrideKind qorGaOverrideKindOf<QorGeNgCellOverride>()
{
  return QorGaOverrideKind::eCellOverride;
}
template <> constexpr QorGaOverrideKind qorGaOverrideKindOf<QorGeNgEdgeOverride>()
{
  return QorGaOverrideKind::eEdgeOverride;
}
template <> constexpr QorGaOverrideKind qorGaOverrideKindOf<QorGeNgEdgeProfileOverride>()
{
  return QorGaOverrideKind::eEdgeProfileOverride;
}
template <> constexpr QorGaOverrideKind qorGaOverrideKindOf<QorGeNgDivisionOverride>()
{
  return QorGaOverrideKind::eDivisionOverride;
}

/// Each list is made when it first gets a record: most assemblies have none.
class QorGaOverrideLists {
public:
  /// The arrays are enclosed by `holder`.
  explicit QorGaOverrideLists(QorImpObj* holder) : mHolder(holder) {}
  ~QorGaOverrideLists();

  /// An empty array stands in for a list not made.
  const QorImpArray& array(QorGaOverrideKind kind) const { return sparse(kind).get(); }
  /// The list to change, made when first asked for.
  QorImpArray& arrayToChange(QorGaOverrideKind kind);
  /// The list, null while none is made.
  QorImpArray* arrayIfMade(QorGaOverrideKind kind)
  {
    return mArrays[static_cast<int>(kind)].ifMade();
  }
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer, QorGaOverrideKind kind);
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer, QorGaOverrideKind kind) const
  {
    return sparse(kind).qdfOutFields(filer);
  }
  Kymo::ErrorStatus dxfOutSubObjects(KyDbDxfFiler* filer, QorGaOverrideKind kind) const;
  /// Whether a record (of any kind) carries the style flag.
  static bool isFromStyle(const QorImpObj& record);
  /// Sets the style flag of a record of any kind.
  static void markFromStyle(QorImpObj& record);

  /// Each array copies the other's.
  Kymo::ErrorStatus copyFrom(const QorGaOverrideLists& other);

  template <class T> int count() const;
  /// Null out of range or for a member of another class.
  template <class T> T* at(int index) const;
  /// Null is refused with 3.
  template <class T> Kymo::ErrorStatus add(std::unique_ptr<T> record);
  /// Out of range: 24.
  template <class T> Kymo::ErrorStatus removeAt(int index);
  Kymo::ErrorStatus removeAt(QorGaOverrideKind kind, int index);

private:
  const QorSparseImpArray& sparse(QorGaOverrideKind kind) const
  {
    return mArrays[static_cast<int>(kind)];
  }

  QorImpObj* mHolder;
  QorSparseImpArray mArrays[kQorGaOverrideKinds];
};

template <class T> int QorGaOverrideLists::count() const
{
  return array(qorGaOverrideKindOf<T>()).count();
}

template <class T> T* QorGaOverrideLists::at(int index) const
{
  return qorGridArrayAt<T>(array(qorGaOverrideKindOf<T>()), index);
}

template <class T> Kymo::ErrorStatus QorGaOverrideLists::add(std::unique_ptr<T> record)
{
  if (!record)
    return Kymo::eInvalidInput;
  return arrayToChange(qorGaOverrideKindOf<T>()).append(std::move(record));
}

template <class T> Kymo::ErrorStatus QorGaOverrideLists::removeAt(int index)
{
  return removeAt(qorGaOverrideKindOf<T>(), index);
}

/// The named operations of the five lists for a class that answers
/// `overrideLists()` and `overridesChanging()` (called before each change).
#define QOR_GA_OVERRIDE_LIST(NAME, ADD, REMOVE, TYPE)                                              \
  int NAME##Count() const                                                                          \
  {                                                                                                \
    return overrideLists().count<TYPE>();                                                          \
  }                                                                                                \
  TYPE* NAME##At(int index) const                                                                  \
  {                                                                                                \
    return overrideLists().at<TYPE>(index);                                                        \
  }                                                                                                \
  Kymo::ErrorStatus ADD(std::unique_ptr<TYPE> record)                                              \
  {                                                                                                \
    if (auto es = overridesChanging(); es != Kymo::eOk)                                            \
      return es;                                                                                   \
    return overrideLists().add(std::move(record));                                                 \
  }                                                                                                \
  Kymo::ErrorStatus REMOVE(int index)                                                              \
  {                                                                                                \
    if (auto es = overridesChanging(); es != Kymo::eOk)                                            \
      return es;                                                                                   \
    return overrideLists().removeAt<TYPE>(index);                                                  \
  }

#define QOR_GA_OVERRIDE_LISTS                                                                      \
  QOR_GA_OVERRIDE_LIST(cellMerge, addCellMerge, removeCellMergeAt, QorGeNgCellMergeData)           \
  QOR_GA_OVERRIDE_LIST(cellOverride, addCellOverride, removeCellOverrideAt, QorGeNgCellOverride)   \
  QOR_GA_OVERRIDE_LIST(edgeOverride, addEdgeOverride, removeEdgeOverrideAt, QorGeNgEdgeOverride)   \
  QOR_GA_OVERRIDE_LIST(edgeProfileOverride, addEdgeProfileOverride, removeEdgeProfileOverrideAt,   \
                       QorGeNgEdgeProfileOverride)                                                 \
  QOR_GA_OVERRIDE_LIST(divisionOverride, addDivisionOverride, removeDivisionOverrideAt,            \
                       QorGeNgDivisionOverride)
