// QorDbPvkRenderPreferences.cpp - render-preference records: their 24
// values, filed natively by type and in DXF by group.
#include "QorDbPvkRenderPreferences.h"

#include "KyDbDxfFiler.h"
#include "KyDbQdfFiler.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"
#include "QorDbObject.h"
#include "QorFilingConvention.h"
#include "QorVersionLevelFiling.h"

// Keeps a record of 24 typed settings and carries it through copying, native filing and DXF filing
// without interpreting any of them. One table fixes the type and DXF group at each position; the
// constructor, both readers and the DXF writer work from it, so the array in memory and the two
// filed forms stay in step. QorDbPvkRenderPreferences is the database object and is given a
// QorImpPvkRenderPreferences that holds the values, while QorDictPvkRenderPreferences is the
// dictionary through which the standard record is found. Filing in either direction runs the base
// class first, then the version, then the values.
KYRX_DEFINE_MEMBERS(QorImpPvkRenderPreferences, QorImpDictRecord,
                    QorImpPvkRenderPreferences::kCurrentVersion,
                    []() -> KyRxObject* { return new QorImpPvkRenderPreferences; })
QOR_CLASS_INFO(QorImpPvkRenderPreferences, QorImpDictRecord, gQorCoreModule, -1, -1);
// The DXF name here is the same text as QorDictPvkRenderPreferences::kName but is written out
// separately, so changing one does not change the other.
KYRX_DEFINE_MEMBERS_DXF(
    QorDbPvkRenderPreferences, QorDbDictRecord, 21, 0, 129,
    []() -> KyRxObject* { return new QorDbPvkRenderPreferences; }, "QOR_PVK_RENDER_PREFERENCES",
    kQorCoreAppDescription)
QOR_CLASS_INFO(QorDbPvkRenderPreferences, QorDbDictRecord, gQorCoreModule, -1, 13343);
KYRX_DEFINE_MEMBERS(QorDictPvkRenderPreferences, QorDict, 0,
                    []() -> KyRxObject* { return new QorDictPvkRenderPreferences; })
QOR_CLASS_INFO(QorDictPvkRenderPreferences, QorDict, gQorCoreModule, -1, -1);

namespace {

constexpr std::int16_t kRenderPreferencesVersion = QorImpPvkRenderPreferences::kCurrentVersion;
// Written by dxfOutFields and expected by dxfInFields, so both must keep using this one text.
constexpr const char* kRenderPreferencesMarker = "QorImpPvkRenderPreferences";

enum class Type { kInteger, kSwitch, kNumber, kText };

// One position of the value array: which alternative of QorPvkValue it holds and the DXF group
// that carries it. The native code writes neither group nor type, so there the position alone
// identifies a value; adding, removing or reordering slots changes how existing records are read.
struct Slot {
  Type type;
  int group;
};

/// The values in filing order with their DXF groups.
constexpr Slot kSlots[QorImpPvkRenderPreferences::kValueCount] = {
    {Type::kInteger, 63}, {Type::kSwitch, 64},  {Type::kSwitch, 65},  {Type::kSwitch, 66},
    {Type::kSwitch, 68},  {Type::kInteger, 69}, {Type::kInteger, 70}, {Type::kInteger, 71},
    {Type::kNumber, 40},  {Type::kNumber, 41},  {Type::kNumber, 42},  {Type::kNumber, 43},
    {Type::kNumber, 44},  {Type::kNumber, 45},  {Type::kText, 4},     {Type::kNumber, 46},
    {Type::kNumber, 47},  {Type::kNumber, 49},  {Type::kNumber, 140}, {Type::kSwitch, 72},
    {Type::kNumber, 141}, {Type::kNumber, 142}, {Type::kNumber, 143}, {Type::kNumber, 144}};

// The alternative chosen here sticks: setValue compares against the index of what is stored, so a
// slot built as a bool refuses an integer from then on.
QorPvkValue initialValue(Type type)
{
  switch (type) {
  case Type::kInteger:
    return std::int32_t(0);
  case Type::kSwitch:
    return false;
  case Type::kNumber:
    return 0.0;
  case Type::kText:
    break;
  }
  return std::string();
}

/// The position of the slot filed under a DXF group; -1 for none.
int slotOfGroup(int group)
{
  // The groups in the table are distinct, so the first match is the only one: group 4 gives 14,
  // group 46 gives 15 and group 67 gives -1.
  for (int n = 0; n < QorImpPvkRenderPreferences::kValueCount; ++n)
    if (kSlots[n].group == group)
      return n;
  return -1;
}

// Picks the filer call from the alternative the value holds, while readNative picks it from the
// slot type. The two agree because every store into mValues keeps the alternative of its slot.
void writeNative(KyDbQdfFiler* filer, const QorPvkValue& value)
{
  std::visit(
      [filer](const auto& v) {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, std::int32_t>)
          filer->writeInt32(v);
        else if constexpr (std::is_same_v<T, bool>)
          filer->writeBool(v);
        else if constexpr (std::is_same_v<T, double>)
          filer->writeDouble(v);
        else
          filer->writeString(v);
      },
      value);
}

QorPvkValue readNative(KyDbQdfFiler* filer, Type type)
{
  switch (type) {
  case Type::kInteger: {
    // Starts from a defined value, so a failed read returns zero; qdfInFields then discards it
    // when it checks the filer.
    std::int32_t v = 0;
    filer->readInt32(&v);
    return v;
  }
  case Type::kSwitch: {
    bool v = false;
    filer->readBool(&v);
    return v;
  }
  case Type::kNumber: {
    double v = 0.0;
    filer->readDouble(&v);
    return v;
  }
  case Type::kText:
    break;
  }
  std::string v;
  filer->readString(&v);
  return v;
}

void writeDxf(KyDbDxfFiler* filer, int group, const QorPvkValue& value)
{
  std::visit(
      [filer, group](const auto& v) {
        using T = std::decay_t<decltype(v)>;
        // Integers at full width: a switch's write would keep only 0 and 1.
        if constexpr (std::is_same_v<T, std::int32_t>)
          filer->writeInt32(group, v);
        else if constexpr (std::is_same_v<T, bool>)
          filer->writeInt16(group, v ? 1 : 0);
        else if constexpr (std::is_same_v<T, double>)
          filer->writeDouble(group, v);
        else
          filer->writeString(group, v);
      },
      value);
}

// Converts by the slot's type, not by what the item holds, so the stored alternative stays the one
// the slot prescribes. For a switch, any nonzero integer, such as 2, becomes true.
QorPvkValue fromDxf(const KyDbDxfItem& item, Type type)
{
  switch (type) {
  case Type::kInteger:
    return static_cast<std::int32_t>(item.asInt());
  case Type::kSwitch:
    return item.asInt() != 0;
  case Type::kNumber:
    return item.asDouble();
  case Type::kText:
    break;
  }
  return item.asString();
}

} // namespace

QorImpPvkRenderPreferences::QorImpPvkRenderPreferences()
{
  for (int n = 0; n < kValueCount; ++n)
    mValues[std::size_t(n)] = initialValue(kSlots[n].type);
}

Kymo::ErrorStatus QorImpPvkRenderPreferences::setValue(int n, const QorPvkValue& value)
{
  // The range test must come first, since the index comparison reads the array at n. Nothing is
  // converted: an integer 1 is refused where a number such as 1.0 is held.
  if (n < 0 || n >= kValueCount || value.index() != mValues[std::size_t(n)].index())
    return Kymo::eInvalidInput;
  // An equal value returns before write access is asked for, so setting what is already there
  // changes nothing and succeeds.
  if (value == mValues[std::size_t(n)])
    return Kymo::eOk;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mValues[std::size_t(n)] = value;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpPvkRenderPreferences::copyFrom(const KyRxObject* other)
{
  if (auto es = QorImpDictRecord::copyFrom(other); es != Kymo::eOk)
    return es;
  const auto* source = QorImpPvkRenderPreferences::cast(other);
  if (!source)
    return Kymo::eInvalidInput;
  mValues = source->mValues;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpPvkRenderPreferences::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = QorImpDictRecord::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  filer->writeInt16(kRenderPreferencesVersion);
  for (const QorPvkValue& value : mValues)
    writeNative(filer, value);
  return filer->filerStatus();
}

Kymo::ErrorStatus QorImpPvkRenderPreferences::qdfInFields(KyDbQdfFiler* filer)
{
  if (auto es = QorImpDictRecord::qdfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = 0;
  if (auto es = qorQdfInClassVersion(filer, kRenderPreferencesVersion, version); es != Kymo::eOk)
    return es;
  // The values are read into a separate array and moved over only once the filer reports success,
  // so a record cut short leaves the present values and version as they were.
  std::array<QorPvkValue, kValueCount> read;
  for (int n = 0; n < kValueCount; ++n)
    read[std::size_t(n)] = readNative(filer, kSlots[n].type);
  if (filer->filerStatus() != Kymo::eOk)
    return filer->filerStatus();
  setVersion(version);
  mValues = std::move(read);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpPvkRenderPreferences::dxfOutFields(KyDbDxfFiler* filer) const
{
  // Tested before the base class writes, so a refused filer receives nothing from this record.
  if (qorIsDxfFileFiler(filer))
    return Kymo::eNotImplemented;
  if (auto es = QorImpDictRecord::dxfOutFields(filer); es != Kymo::eOk)
    return es;
  qorDxfOutVersion(filer, kRenderPreferencesMarker, kRenderPreferencesVersion);
  for (int n = 0; n < kValueCount; ++n)
    writeDxf(filer, kSlots[n].group, mValues[std::size_t(n)]);
  return filer->filerStatus();
}

Kymo::ErrorStatus QorImpPvkRenderPreferences::dxfInFields(KyDbDxfFiler* filer)
{
  if (qorIsDxfFileFiler(filer))
    return qorDxfRefuseFileFiler(filer);
  if (auto es = QorImpDictRecord::dxfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = kRenderPreferencesVersion;
  if (auto es =
          qorDxfInVersion(filer, kRenderPreferencesMarker, kRenderPreferencesVersion, version);
      es != Kymo::eOk)
    return es;
  setVersion(version);
  // Each item goes to the slot its group names, whatever the order of the items, and a slot
  // without an item keeps its present value. Unlike the native reader this stores as it goes, so a
  // failure part way leaves the earlier values changed.
  return qorDxfInGroups(filer, [this](const KyDbDxfItem& item) {
    const int n = slotOfGroup(item.code);
    if (n < 0)
      return false;
    mValues[std::size_t(n)] = fromDxf(item, kSlots[n].type);
    return true;
  });
}

QorDbPvkRenderPreferences::QorDbPvkRenderPreferences() : QorDbDictRecord(true)
{
  // Ownership passes to the base here; preferences() relies on the attached object being of this
  // class.
  setImp(std::make_unique<QorImpPvkRenderPreferences>());
}

const QorImpPvkRenderPreferences* QorDbPvkRenderPreferences::preferences() const
{
  return QorImpPvkRenderPreferences::cast(imp());
}

QorImpPvkRenderPreferences* QorDbPvkRenderPreferences::preferences()
{
  return QorImpPvkRenderPreferences::cast(imp());
}

Kymo::ErrorStatus QorDbPvkRenderPreferences::open(QorDbPvkRenderPreferences*& record,
                                                  KyDbObjectId id, KyDbOpenMode mode,
                                                  bool openErased)
{
  return qorOpenFamilyObject(record, id, mode, openErased);
}

Kymo::ErrorStatus QorDbPvkRenderPreferences::openInTransaction(QorDbPvkRenderPreferences*& record,
                                                               KyDbObjectId id, KyDbOpenMode mode,
                                                               bool openErased)
{
  return qorOpenFamilyObjectInTransaction(record, id, mode, openErased);
}

QOR_DEFINE_VERSION_LEVEL_FILING(QorDbPvkRenderPreferences, QorDbDictRecord)

QorDictPvkRenderPreferences::QorDictPvkRenderPreferences(KyDbDatabase* database)
    : QorDict(kName, QorDbPvkRenderPreferences::desc(), nullptr, true, database)
{
}

KyDbObjectId qorStandardRenderPreferencesId(KyDbDatabase* database)
{
  // A local wrapper is enough, since only the id is handed back, by value.
  QorDictPvkRenderPreferences dictionary(database);
  if (!dictionary.isValid())
    return {};
  return dictionary.getStandardRecordId();
}
