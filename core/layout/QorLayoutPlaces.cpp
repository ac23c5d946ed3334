// QorLayoutPlaces.cpp - filing, copying and setters of the place records.
// Every level files its own version and fields after its base's; DXF group
// codes repeat between levels, so each level reads only its own section.
#include "QorLayoutPlaces.h"

#include <functional>

#include "KyDbDxfFiler.h"
#include "KyDbQdfFiler.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"
#include "QorDbObject.h"
#include "QorFilingConvention.h"

namespace {
using Step = std::function<Kymo::ErrorStatus()>;

// Recursion through `base` puts the outermost class's data first. A QorLayoutGrid2dCell with id 7,
// U 2 and V 3 writes whatever QorImpObj writes, then 40, 7 from the cell level, then 40, 2, 3 from
// its own level. The read side must take the fields in exactly this order and width, since QDF
// data carries no group codes to resynchronize on.
Kymo::ErrorStatus qdfOutLevel(KyDbQdfFiler* filer, const Step& base,
                              const std::function<void()>& fields)
{
  // A failed base stops the level before its version goes out, so no derived data follows an
  // incomplete base section.
  if (auto es = base(); es != Kymo::eOk)
    return es;
  filer->writeInt16(40);
  fields();
  // The individual writes are not checked; the filer's accumulated status stands for all of them.
  return filer->filerStatus();
}

// Mirror of qdfOutLevel: base, version, fields. The field code does not see the version and reads
// the same layout whatever it is, so a field added to a level needs a version test here or in that
// level's code, or data filed without it would be read out of step.
Kymo::ErrorStatus qdfInLevel(KyDbQdfFiler* filer, const QorKeepVersion& keep, const Step& base,
                             const std::function<void()>& fields)
{
  if (auto es = base(); es != Kymo::eOk)
    return es;
  std::int16_t version = 0;
  if (auto es = qorQdfInClassVersion(filer, 40, version); es != Kymo::eOk)
    return es;
  // Each level reports its own version through setVersion, base levels first, so the call of the
  // most derived class comes last.
  keep(version);
  fields();
  // By now the fields have already been overwritten with what was read, so an error status here
  // does not mean the record kept its old values.
  return filer->filerStatus();
}

// The class name passed in labels this level's section. That is what lets QorLayoutGrid3dNode
// write group 40 three times, for distance, V and W, and still have each value return to its own
// level.
Kymo::ErrorStatus dxfOutLevel(KyDbDxfFiler* filer, const char* name, const Step& base,
                              const std::function<void()>& fields)
{
  // Tested before the base runs, so a refused filer receives nothing from any of the record
  // levels.
  if (qorIsDxfFileFiler(filer))
    return Kymo::eNotImplemented;
  if (auto es = base(); es != Kymo::eOk)
    return es;
  qorDxfOutVersion(filer, name, 40);
  fields();
  return filer->filerStatus();
}

// `take` is offered a group and answers true when the level has consumed it, false when the code
// is not one of its own. Unlike the QDF path, the order of the groups within a section does not
// matter to it.
Kymo::ErrorStatus dxfInLevel(KyDbDxfFiler* filer, const char* name, const QorKeepVersion& keep,
                             const Step& base, const std::function<bool(const KyDbDxfItem&)>& take)
{
  // The refusal again precedes the base call, so no level has changed the record at this point.
  if (qorIsDxfFileFiler(filer))
    return qorDxfRefuseFileFiler(filer);
  if (auto es = base(); es != Kymo::eOk)
    return es;
  std::int16_t version = 40;
  if (auto es = qorDxfInVersion(filer, name, 40, version); es != Kymo::eOk)
    return es;
  // The version is kept before the groups are read, as on the QDF path.
  keep(version);
  return qorDxfInGroups(filer, take);
}

// The read helpers return the value so that field code can be a plain assignment inside a macro
// argument. Starting from zero keeps the result defined if the read stores nothing; the error
// itself surfaces through filerStatus in qdfInLevel.
std::int32_t readInt32(KyDbQdfFiler* filer)
{
  std::int32_t value = 0;
  filer->readInt32(&value);
  return value;
}

double readDouble(KyDbQdfFiler* filer)
{
  double value = 0.0;
  filer->readDouble(&value);
  return value;
}

std::uint32_t readUInt32(KyDbQdfFiler* filer)
{
  std::uint32_t value = 0;
  filer->readUInt32(&value);
  return value;
}

/// Stores with a write assertion; `always` asserts even for the same value.
template <class T> Kymo::ErrorStatus store(QorImpObj& record, T& field, T value, bool always)
{
  // The comparison is exact. For doubles, 0.0 and -0.0 count as equal and leave the field as it
  // is, while NaN never equals itself and so always goes on to the assertion.
  if (!always && field == value)
    return Kymo::eOk;
  // The assertion must come before the assignment; if it fails, the field keeps its old value.
  if (auto es = record.assertWriteEnabled(); es != Kymo::eOk)
    return es;
  field = value;
  return Kymo::eOk;
}

// Returns the field rather than the argument, and the status of the store is dropped. With 2
// stored and 5 requested, the caller gets 5 on success and 2 if the write was refused, so
// comparing the result with the request is how a caller can tell.
template <class T> std::int32_t storeIndex(QorImpObj& record, T& field, T value)
{
  store(record, field, value, true);
  return field;
}

} // namespace

// Expects the direct base as PARENT; the lambda is the factory that creates an empty record of the
// class, which requires a default constructor.
#define QOR_PLACE_CLASS(CLASS, PARENT)                                                             \
  KYRX_DEFINE_MEMBERS(CLASS, PARENT, kQorRxProxyFlags, []() -> KyRxObject* { return new CLASS; })  \
  QOR_CLASS_INFO(CLASS, PARENT, gQorCoreModule, -1, -1);

QOR_PLACE_CLASS(QorLayoutNode, QorImpObj)
QOR_PLACE_CLASS(QorLayoutCurveNode, QorLayoutNode)
QOR_PLACE_CLASS(QorLayoutGrid2dNode, QorLayoutCurveNode)
QOR_PLACE_CLASS(QorLayoutGrid3dNode, QorLayoutGrid2dNode)
QOR_PLACE_CLASS(QorLayoutCell, QorImpObj)
QOR_PLACE_CLASS(QorLayoutGrid2dCell, QorLayoutCell)
QOR_PLACE_CLASS(QorLayoutGrid3dCell, QorLayoutGrid2dCell)
QOR_PLACE_CLASS(QorLayoutVolume, QorImpObj)
QOR_PLACE_CLASS(QorLayoutGrid3dVolume, QorLayoutVolume)

/// Defines CLASS's copy and filing from the base's and the level's own field code.
#define QOR_PLACE_FILING(CLASS, BASE, COPY, QDF_OUT, QDF_IN, DXF_OUT, DXF_TAKE)                    \
  Kymo::ErrorStatus CLASS::copyFrom(const KyRxObject* other)                                       \
  {                                                                                                \
    if (auto es = BASE::copyFrom(other); es != Kymo::eOk)                                          \
      return es;                                                                                   \
    const auto* source = CLASS::cast(other);                                                       \
    if (!source)                                                                                   \
      return Kymo::eInvalidInput;                                                                  \
    COPY;                                                                                          \
    return Kymo::eOk;                                                                              \
  }                                                                                                \
  Kymo::ErrorStatus CLASS::qdfOutFields(KyDbQdfFiler* filer) const                                 \
  {                                                                                                \
    return qdfOutLevel(                                                                            \
        filer, [&] { return BASE::qdfOutFields(filer); }, [&] { QDF_OUT; });                       \
  }                                                                                                \
  Kymo::ErrorStatus CLASS::qdfInFields(KyDbQdfFiler* filer)                                        \
  {                                                                                                \
    QorQdfInFieldsGuard guard(filer, this, CLASS::desc());                                         \
    return qdfInLevel(                                                                             \
        filer, [this](std::int16_t v) { setVersion(v); },                                          \
        [&] { return BASE::qdfInFields(filer); }, [&] { QDF_IN; });                                \
  }                                                                                                \
  Kymo::ErrorStatus CLASS::dxfOutFields(KyDbDxfFiler* filer) const                                 \
  {                                                                                                \
    return dxfOutLevel(                                                                            \
        filer, #CLASS, [&] { return BASE::dxfOutFields(filer); }, [&] { DXF_OUT; });               \
  }                                                                                                \
  Kymo::ErrorStatus CLASS::dxfInFields(KyDbDxfFiler* filer)                                        \
  {                                                                                                \
    return dxfInLevel(                                                                             \
        filer, #CLASS, [this](std::int16_t v) { setVersion(v); },                                  \
        [&] { return BASE::dxfInFields(filer); }, [&](const KyDbDxfItem& item) { DXF_TAKE; });     \
  }

QOR_PLACE_FILING(QorLayoutNode, QorImpObj, mId = source->mId, filer->writeUInt32(mId),
                 mId = readUInt32(filer), filer->writeInt32(90, static_cast<std::int32_t>(mId)),
                 if (item.code != 90) return false;
                 setId(static_cast<std::uint32_t>(item.asInt())); return true;)
QOR_PLACE_FILING(QorLayoutCurveNode, QorLayoutNode, mDistance = source->mDistance,
                 filer->writeDouble(mDistance), mDistance = readDouble(filer),
                 filer->writeDouble(40, mDistance), if (item.code != 40) return false;
                 setDistance(item.asDouble()); return true;)
QOR_PLACE_FILING(QorLayoutGrid2dNode, QorLayoutCurveNode, mV = source->mV, filer->writeDouble(mV),
                 mV = readDouble(filer), filer->writeDouble(40, mV),
                 if (item.code != 40) return false;
                 setV(item.asDouble()); return true;)
QOR_PLACE_FILING(QorLayoutGrid3dNode, QorLayoutGrid2dNode, mW = source->mW, filer->writeDouble(mW),
                 mW = readDouble(filer), filer->writeDouble(40, mW),
                 if (item.code != 40) return false;
                 setW(item.asDouble()); return true;)
QOR_PLACE_FILING(QorLayoutCell, QorImpObj, mId = source->mId, filer->writeUInt32(mId),
                 mId = readUInt32(filer), filer->writeInt32(90, static_cast<std::int32_t>(mId)),
                 if (item.code != 90) return false;
                 setId(static_cast<std::uint32_t>(item.asInt())); return true;)
QOR_PLACE_FILING(
    QorLayoutGrid2dCell, QorLayoutCell, (mU = source->mU, mV = source->mV),
    (filer->writeInt32(mU), filer->writeInt32(mV)), (mU = readInt32(filer), mV = readInt32(filer)),
    (filer->writeInt32(91, mU), filer->writeInt32(92, mV)), switch (item.code) {
// Codes 91 and 92 mean U and V only in this level's section; QorLayoutGrid3dCell reuses them for W
// and orientation.
case 91:
  // DXF input goes through the setters and so asserts write for each value, whereas QDF input
  // assigns the members directly.
  setUIndex(static_cast<std::int32_t>(item.asInt()));
  return true;
case 92:
  setVIndex(static_cast<std::int32_t>(item.asInt()));
  return true;
// Group 90, the id, is not accepted here because the QorLayoutCell level has already handled its
// own section.
default:
  return false;
    })
QOR_PLACE_FILING(
    QorLayoutGrid3dCell, QorLayoutGrid2dCell,
    (mW = source->mW, mOrientation = source->mOrientation),
    (filer->writeInt32(mW), filer->writeInt16(static_cast<std::int16_t>(mOrientation))), ({
      mW = readInt32(filer);
      std::int16_t orientation = 0;
      filer->readInt16(&orientation);
      mOrientation = orientation;
    }),
    (filer->writeInt32(91, mW), filer->writeInt32(92, mOrientation)), switch (item.code) {
case 91:
  setWIndex(static_cast<std::int32_t>(item.asInt()));
  return true;
// DXF carries the orientation as a 32-bit integer, but the QDF side files it in 16 bits, enough
// for the plane codes 0 to 2. The two forms must be changed separately.
case 92:
  setOrientation(static_cast<std::int32_t>(item.asInt()));
  return true;
default:
  return false;
    })
QOR_PLACE_FILING(QorLayoutVolume, QorImpObj, mId = source->mId, filer->writeUInt32(mId),
                 mId = readUInt32(filer), filer->writeInt32(90, static_cast<std::int32_t>(mId)),
                 if (item.code != 90) return false;
                 setId(static_cast<std::uint32_t>(item.asInt())); return true;)
QOR_PLACE_FILING(
    QorLayoutGrid3dVolume, QorLayoutVolume, (mU = source->mU, mV = source->mV, mW = source->mW),
    (filer->writeInt32(mU), filer->writeInt32(mV), filer->writeInt32(mW)),
    (mU = readInt32(filer), mV = readInt32(filer), mW = readInt32(filer)),
    (filer->writeInt32(91, mU), filer->writeInt32(92, mV), filer->writeInt32(93, mW)),
    switch (item.code) {
case 91:
  setUIndex(static_cast<std::int32_t>(item.asInt()));
  return true;
case 92:
  setVIndex(static_cast<std::int32_t>(item.asInt()));
  return true;
// The three indexes have distinct codes because they share one section, and a repeated code would
// make them indistinguishable.
case 93:
  setWIndex(static_cast<std::int32_t>(item.asInt()));
  return true;
default:
  return false;
    })

// ---- setters ----

Kymo::ErrorStatus QorLayoutNode::setId(std::uint32_t id)
{
  // DXF files the id as a signed group 90 and casts it back on input, so 4294967295 travels as -1
  // and returns unchanged.
  return store(*this, mId, id, false);
}

Kymo::ErrorStatus QorLayoutCurveNode::setDistance(double distance)
{
  // No tolerance is applied: moving from 1.0 to 1.0000001 is a change and asserts write.
  return store(*this, mDistance, distance, false);
}

// The U coordinate of the same node is set through the inherited setDistance, which does skip
// equal values, so the two coordinates differ in when they assert write.
Kymo::ErrorStatus QorLayoutGrid2dNode::setV(double v)
{
  return store(*this, mV, v, true);
}

Kymo::ErrorStatus QorLayoutGrid3dNode::setW(double w)
{
  return store(*this, mW, w, true);
}

Kymo::ErrorStatus QorLayoutCell::setId(std::uint32_t id)
{
  return store(*this, mId, id, false);
}

// Negative or oversized indexes are stored as given; the owning tool has to keep them within its
// grid lines.
std::int32_t QorLayoutGrid2dCell::setUIndex(std::int32_t index)
{
  return storeIndex(*this, mU, index);
}

std::int32_t QorLayoutGrid2dCell::setVIndex(std::int32_t index)
{
  return storeIndex(*this, mV, index);
}

std::int32_t QorLayoutGrid3dCell::setWIndex(std::int32_t index)
{
  return storeIndex(*this, mW, index);
}

std::int32_t QorLayoutGrid3dCell::setOrientation(std::int32_t orientation)
{
  return storeIndex(*this, mOrientation, orientation);
}

Kymo::ErrorStatus QorLayoutVolume::setId(std::uint32_t id)
{
  return store(*this, mId, id, false);
}

// The volume index setters assert write even when the index is unchanged, unlike setId on the same
// record.
std::int32_t QorLayoutGrid3dVolume::setUIndex(std::int32_t index)
{
  return storeIndex(*this, mU, index);
}

std::int32_t QorLayoutGrid3dVolume::setVIndex(std::int32_t index)
{
  return storeIndex(*this, mV, index);
}

std::int32_t QorLayoutGrid3dVolume::setWIndex(std::int32_t index)
{
  return storeIndex(*this, mW, index);
}

#undef QOR_PLACE_CLASS
#undef QOR_PLACE_FILING
