// QorGeGridSupport.h - what the grid definition classes share: their class
// versions, the framing of each class level in both formats (DXF file
// filers refused), name and value setters, and index lists.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "KyErrorStatus.h"
#include "QorFilingConvention.h"
#include "QorImpObj.h"

struct KyDbDxfItem;

inline constexpr std::int16_t kQorGridFirstVersion = 30, kQorGridVersion = 40;

/// The base level, then Int16 version 40.
Kymo::ErrorStatus qorGridQdfOutLevel(KyDbQdfFiler* filer, const QorFileBaseLevel& base);
/// The base level, then the version (above 40: 301) and the Boolean of
/// versions 20 to 29; `version` is what was read.
Kymo::ErrorStatus qorGridQdfInLevel(KyDbQdfFiler* filer, const QorFileBaseLevel& base,
                                    std::int16_t& version);
/// A DXF file filer gets nothing (1); else the base level, marker and version.
Kymo::ErrorStatus qorGridDxfOutLevel(KyDbDxfFiler* filer, const char* className,
                                     const QorFileBaseLevel& base);
/// A DXF file filer is refused (52); else the base level, then the marker
/// (missing: 52) and the optional version (above 40: 301).
Kymo::ErrorStatus qorGridDxfInLevel(KyDbDxfFiler* filer, const char* className,
                                    const QorFileBaseLevel& base, std::int16_t& version);

/// Name rule of grid records: null 3, 256 characters or more 160, an equal
/// text 0 without change, else write asserted and stored.
Kymo::ErrorStatus qorSetGridName(const QorImpObj& holder, std::string& field, const char* text);

/// Stores the value when it differs, asserting write on `holder` first.
template <class T>
Kymo::ErrorStatus qorSetGridValue(const QorImpObj& holder, T& field, const T& value)
{
  if (field == value)
    return Kymo::eOk;
  if (auto es = holder.assertWriteEnabled(); es != Kymo::eOk)
    return es;
  field = value;
  return Kymo::eOk;
}

/// Sets or clears the bits of `mask` in `flags` when they differ.
template <class T>
Kymo::ErrorStatus qorSetGridFlag(const QorImpObj& holder, T& flags, T mask, bool on)
{
  return qorSetGridValue(holder, flags, static_cast<T>(on ? (flags | mask) : (flags & ~mask)));
}

/// One Int16 group per index (clamped to the Int16 range).
Kymo::ErrorStatus qorGridDxfOutIndices(KyDbDxfFiler* filer, int code,
                                       const std::vector<std::int32_t>& indices);
/// Appends the item's value when it is of `code`; false otherwise.
bool qorGridDxfTakeIndex(const KyDbDxfItem& item, int code, std::vector<std::int32_t>& indices);
/// The value of one Int16 group, clamped to the Int16 range.
std::int32_t qorGridIndexValue(const KyDbDxfItem& item);

/// The resource text of a new grid record's name.
std::string qorGridDefaultName(unsigned textId);

class QorImpArray;

/// A new empty array of that name enclosed by `parent`.
std::unique_ptr<QorImpArray> qorMakeGridArray(QorImpObj* parent, const char* name);
/// The member at the index when it is a T; null otherwise or out of range.
template <class T> T* qorGridArrayAt(const QorImpArray& array, int index);
/// The array between its brackets, which must start at the next group (else 50).
Kymo::ErrorStatus qorGridDxfInArray(KyDbDxfFiler* filer, QorImpArray& array);

#include "QorImpArray.h"

template <class T> T* qorGridArrayAt(const QorImpArray& array, int index)
{
  if (index < 0 || index >= array.count())
    return nullptr;
  return T::cast(const_cast<QorImpObj*>(array.at(index)));
}

/// The next group must have the code (else 50, the group left to read).
Kymo::ErrorStatus qorGridDxfInRequired(KyDbDxfFiler* filer, int code, KyDbDxfItem& item);

#include "QorSubObjectFiling.h"

/// A sub-object (or the null marker) that must stand at this place of a DXF record (else 50).
template <class T>
Kymo::ErrorStatus qorGridDxfInRequiredSubObject(KyDbDxfFiler* filer, QorImpObj& holder,
                                                std::unique_ptr<T>& field)
{
  QorDxfSubObjectFound found = QorDxfSubObjectFound::eOther;
  if (auto es = qorDxfInSubObject(filer, &holder, field, &found); es != Kymo::eOk)
    return es;
  if (found == QorDxfSubObjectFound::eOther)
    return qorDxfFail(filer, Kymo::eMissingDxfField);
  if (found == QorDxfSubObjectFound::eNullObject)
    field.reset();
  return Kymo::eOk;
}

/// A clone of another holder's sub-object made `holder`'s, or none.
template <class T> std::unique_ptr<T> qorGridCloneFor(QorImpObj& holder, const T* source)
{
  std::unique_ptr<T> copy(source ? T::cast(source->clone()) : nullptr);
  if (copy)
    copy->setParentImp(&holder);
  return copy;
}

// A class level that adds one UInt16 to its base (DXF group 70, the last one read wins).
Kymo::ErrorStatus qorGridQdfOutUInt16Level(KyDbQdfFiler* filer, const QorFileBaseLevel& base,
                                           std::uint16_t value);
/// `version` is what was read; the value is read only after a good version.
Kymo::ErrorStatus qorGridQdfInUInt16Level(KyDbQdfFiler* filer, const QorFileBaseLevel& base,
                                          std::int16_t& version, std::uint16_t& value);
Kymo::ErrorStatus qorGridDxfOutUInt16Level(KyDbDxfFiler* filer, const char* className,
                                           const QorFileBaseLevel& base, std::uint16_t value);
Kymo::ErrorStatus qorGridDxfInUInt16Level(KyDbDxfFiler* filer, const char* className,
                                          const QorFileBaseLevel& base, std::uint16_t& value);

// Records read in one fixed group order: the next group must have the code (else 50).
Kymo::ErrorStatus qorGridDxfInInt(KyDbDxfFiler* filer, int code, std::int64_t& value);
/// A real that is not finite is damage: 3.
Kymo::ErrorStatus qorGridDxfInDouble(KyDbDxfFiler* filer, int code, double& value);
/// Whether every value read is finite (native reals are checked after reading).
bool qorGridAllFinite(std::span<const double> values);
Kymo::ErrorStatus qorGridDxfInId(KyDbDxfFiler* filer, int code, KyDbObjectId& value);
/// A count in `countCode`, then that many Int16 entries in `entryCode`.
Kymo::ErrorStatus qorGridDxfOutPath(KyDbDxfFiler* filer, int countCode, int entryCode,
                                    const std::vector<std::int32_t>& path);
Kymo::ErrorStatus qorGridDxfInPath(KyDbDxfFiler* filer, int countCode, int entryCode,
                                   std::vector<std::int32_t>& path);

/// The parts a grid record owns, in order, each possibly absent: the
/// reference, defaults and scaling protocol goes on to each present one.
class QorGridParts {
public:
  QorGridParts(std::initializer_list<QorImpObj*> parts) : mParts(parts) {}
  void getReferences(QorObjReferenceMap& map) const;
  void setDatabaseDefaults(KyDbDatabase* database) const;
  void applyObjectDefaults(KyDbDatabase* database) const;
  /// Stops at the first error and answers it.
  Kymo::ErrorStatus scaleBy(const QorScaleInfo& scale) const;

private:
  std::vector<QorImpObj*> mParts;
};

/// Defines CLASS's reference, defaults and scaling overrides: BASE's first,
/// then those of the owned parts that CLASS's `parts()` names.
#define QOR_GRID_FORWARD_TO_PARTS(CLASS, BASE)                                                     \
  void CLASS::getReferences(QorObjReferenceMap& map) const                                         \
  {                                                                                                \
    BASE::getReferences(map);                                                                      \
    parts().getReferences(map);                                                                    \
  }                                                                                                \
  void CLASS::setDatabaseDefaults(KyDbDatabase* database)                                          \
  {                                                                                                \
    BASE::setDatabaseDefaults(database);                                                           \
    parts().setDatabaseDefaults(database);                                                         \
  }                                                                                                \
  void CLASS::applyObjectDefaults(KyDbDatabase* database)                                          \
  {                                                                                                \
    BASE::applyObjectDefaults(database);                                                           \
    parts().applyObjectDefaults(database);                                                         \
  }                                                                                                \
  Kymo::ErrorStatus CLASS::scaleBy(const QorScaleInfo& scale)                                      \
  {                                                                                                \
    if (auto es = BASE::scaleBy(scale); es != Kymo::eOk)                                           \
      return es;                                                                                   \
    return parts().scaleBy(scale);                                                                 \
  }
