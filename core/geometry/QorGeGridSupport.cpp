// QorGeGridSupport.cpp - the shared framing and setters of grid records.
#include "QorGeGridSupport.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "KyDbDxfFiler.h"
#include "KyDbQdfFiler.h"
#include "QorCoreTexts.h"
#include "QorImpArray.h"

Kymo::ErrorStatus qorGridQdfOutLevel(KyDbQdfFiler* filer, const QorFileBaseLevel& base)
{
  if (auto es = base(); es != Kymo::eOk)
    return es;
  return filer->writeInt16(kQorGridVersion);
}

Kymo::ErrorStatus qorGridQdfInLevel(KyDbQdfFiler* filer, const QorFileBaseLevel& base,
                                    std::int16_t& version)
{
  if (auto es = base(); es != Kymo::eOk)
    return es;
  return qorQdfInClassVersion(filer, kQorGridVersion, version);
}

Kymo::ErrorStatus qorGridDxfOutLevel(KyDbDxfFiler* filer, const char* className,
                                     const QorFileBaseLevel& base)
{
  if (qorIsDxfFileFiler(filer))
    return Kymo::eNotImplemented;
  if (auto es = base(); es != Kymo::eOk)
    return es;
  return qorDxfOutVersion(filer, className, kQorGridVersion);
}

Kymo::ErrorStatus qorGridDxfInLevel(KyDbDxfFiler* filer, const char* className,
                                    const QorFileBaseLevel& base, std::int16_t& version)
{
  if (qorIsDxfFileFiler(filer))
    return qorDxfRefuseFileFiler(filer);
  if (auto es = base(); es != Kymo::eOk)
    return es;
  return qorDxfInVersion(filer, className, kQorGridVersion, version);
}

Kymo::ErrorStatus qorSetGridName(const QorImpObj& holder, std::string& field, const char* text)
{
  if (!text)
    return Kymo::eInvalidInput;
  if (std::strlen(text) > QorImpObj::kMaxNameLength)
    return Kymo::eStringTooLong;
  return qorSetGridValue(holder, field, std::string(text));
}

Kymo::ErrorStatus qorGridDxfOutIndices(KyDbDxfFiler* filer, int code,
                                       const std::vector<std::int32_t>& indices)
{
  for (const std::int32_t index : indices) {
    const auto clamped = std::clamp<std::int32_t>(index, std::numeric_limits<std::int16_t>::min(),
                                                  std::numeric_limits<std::int16_t>::max());
    filer->writeInt16(code, static_cast<std::int16_t>(clamped));
  }
  return filer->filerStatus();
}

std::int32_t qorGridIndexValue(const KyDbDxfItem& item)
{
  return static_cast<std::int32_t>(
      std::clamp<std::int64_t>(item.asInt(), std::numeric_limits<std::int16_t>::min(),
                               std::numeric_limits<std::int16_t>::max()));
}

bool qorGridDxfTakeIndex(const KyDbDxfItem& item, int code, std::vector<std::int32_t>& indices)
{
  if (item.code != code)
    return false;
  indices.push_back(qorGridIndexValue(item));
  return true;
}

std::string qorGridDefaultName(unsigned textId)
{
  return qorCoreMessage(textId);
}

std::unique_ptr<QorImpArray> qorMakeGridArray(QorImpObj* parent, const char* name)
{
  auto array = std::make_unique<QorImpArray>();
  array->setName(name);
  array->setParentImp(parent);
  return array;
}

Kymo::ErrorStatus qorGridDxfInArray(KyDbDxfFiler* filer, QorImpArray& array)
{
  KyDbDxfItem item;
  const Kymo::ErrorStatus read = filer->readItem(&item);
  if (read == Kymo::eOk && array.isDxfBracketStart(item))
    return array.dxfInSubObjects(filer);
  if (read == Kymo::eOk)
    filer->pushBackItem();
  return qorDxfFail(filer, Kymo::eMissingDxfField);
}

Kymo::ErrorStatus qorGridDxfInRequired(KyDbDxfFiler* filer, int code, KyDbDxfItem& item)
{
  const Kymo::ErrorStatus read = filer->readItem(&item);
  if (read == Kymo::eOk && item.code == code)
    return Kymo::eOk;
  if (read == Kymo::eOk)
    filer->pushBackItem();
  return qorDxfFail(filer, Kymo::eMissingDxfField);
}

Kymo::ErrorStatus qorGridQdfOutUInt16Level(KyDbQdfFiler* filer, const QorFileBaseLevel& base,
                                           std::uint16_t value)
{
  if (auto es = qorGridQdfOutLevel(filer, base); es != Kymo::eOk)
    return es;
  return filer->writeUInt16(value);
}

Kymo::ErrorStatus qorGridQdfInUInt16Level(KyDbQdfFiler* filer, const QorFileBaseLevel& base,
                                          std::int16_t& version, std::uint16_t& value)
{
  if (auto es = qorGridQdfInLevel(filer, base, version); es != Kymo::eOk)
    return es;
  filer->readUInt16(&value);
  return filer->filerStatus();
}

Kymo::ErrorStatus qorGridDxfOutUInt16Level(KyDbDxfFiler* filer, const char* className,
                                           const QorFileBaseLevel& base, std::uint16_t value)
{
  if (auto es = qorGridDxfOutLevel(filer, className, base); es != Kymo::eOk)
    return es;
  return filer->writeInt16(70, static_cast<std::int16_t>(value));
}

Kymo::ErrorStatus qorGridDxfInUInt16Level(KyDbDxfFiler* filer, const char* className,
                                          const QorFileBaseLevel& base, std::uint16_t& value)
{
  std::int16_t version = 0;
  if (auto es = qorGridDxfInLevel(filer, className, base, version); es != Kymo::eOk)
    return es;
  return qorDxfInGroups(filer, [&](const KyDbDxfItem& item) {
    if (item.code != 70)
      return false;
    value = static_cast<std::uint16_t>(item.asInt());
    return true;
  });
}

Kymo::ErrorStatus qorGridDxfInInt(KyDbDxfFiler* filer, int code, std::int64_t& value)
{
  KyDbDxfItem item;
  if (auto es = qorGridDxfInRequired(filer, code, item); es != Kymo::eOk)
    return es;
  value = item.asInt();
  return Kymo::eOk;
}

Kymo::ErrorStatus qorGridDxfInDouble(KyDbDxfFiler* filer, int code, double& value)
{
  KyDbDxfItem item;
  if (auto es = qorGridDxfInRequired(filer, code, item); es != Kymo::eOk)
    return es;
  // A damaged real would reach the layout, the anchors and the drawing.
  if (!std::isfinite(item.asDouble()))
    return qorDxfFail(filer, Kymo::eInvalidInput);
  value = item.asDouble();
  return Kymo::eOk;
}

bool qorGridAllFinite(std::span<const double> values)
{
  return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

Kymo::ErrorStatus qorGridDxfInId(KyDbDxfFiler* filer, int code, KyDbObjectId& value)
{
  KyDbDxfItem item;
  if (auto es = qorGridDxfInRequired(filer, code, item); es != Kymo::eOk)
    return es;
  value = item.asObjectId();
  return Kymo::eOk;
}

Kymo::ErrorStatus qorGridDxfOutPath(KyDbDxfFiler* filer, int countCode, int entryCode,
                                    const std::vector<std::int32_t>& path)
{
  filer->writeInt32(countCode, static_cast<std::int32_t>(path.size()));
  return qorGridDxfOutIndices(filer, entryCode, path);
}

Kymo::ErrorStatus qorGridDxfInPath(KyDbDxfFiler* filer, int countCode, int entryCode,
                                   std::vector<std::int32_t>& path)
{
  std::int64_t count = 0;
  if (auto es = qorGridDxfInInt(filer, countCode, count); es != Kymo::eOk)
    return es;
  if (count < 0)
    return qorDxfFail(filer, Kymo::eMissingDxfField);
  path.clear();
  KyDbDxfItem item;
  for (std::int64_t i = 0; i < count; ++i) {
    if (auto es = qorGridDxfInRequired(filer, entryCode, item); es != Kymo::eOk)
      return es;
    path.push_back(qorGridIndexValue(item));
  }
  return Kymo::eOk;
}

void QorGridParts::getReferences(QorObjReferenceMap& map) const
{
  for (const QorImpObj* part : mParts)
    if (part)
      part->getReferences(map);
}

void QorGridParts::setDatabaseDefaults(KyDbDatabase* database) const
{
  for (QorImpObj* part : mParts)
    if (part)
      part->setDatabaseDefaults(database);
}

void QorGridParts::applyObjectDefaults(KyDbDatabase* database) const
{
  for (QorImpObj* part : mParts)
    if (part)
      part->applyObjectDefaults(database);
}

Kymo::ErrorStatus QorGridParts::scaleBy(const QorScaleInfo& scale) const
{
  for (QorImpObj* part : mParts)
    if (part)
      if (auto es = part->scaleBy(scale); es != Kymo::eOk)
        return es;
  return Kymo::eOk;
}
