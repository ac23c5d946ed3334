// QorFilingConvention.cpp - class-version framing shared by every family class.
#include "QorFilingConvention.h"

#include "KyDbDxfFiler.h"
#include "KyDbQdfFiler.h"
#include "QorCoreTexts.h"

namespace {
// Both ends count: versions 20 and 29 have the extra Boolean, 19 and 30 do not.
constexpr std::int16_t kLegacyFirst = 20;
constexpr std::int16_t kLegacyLast = 29;

// The shared steps of every level's head, called here without the exported functions' calls.
Kymo::ErrorStatus readVersion(KyDbQdfFiler* filer, std::int16_t current, std::int16_t& version)
{
  version = 0;
  if (filer->readInt16(&version) != Kymo::eOk)
    return filer->filerStatus();
  // Equal passes: with a current version of 40, 40 is accepted and 41 refused. The refused number
  // stays in the out parameter.
  if (version > current)
    return qorQdfFail(filer, Kymo::eMakeMeProxy);
  return Kymo::eOk;
}

Kymo::ErrorStatus skipLegacyBoolean(KyDbQdfFiler* filer, std::int16_t version)
{
  if (version >= kLegacyFirst && version <= kLegacyLast) {
    // The flag must be consumed though its value is dropped, or the next field read would start on
    // it and the rest of the record would be misread.
    bool unused = false;
    filer->readBool(&unused);
  }
  return filer->filerStatus();
}
} // namespace

const std::string& dxfNotSupportedMessage()
{
  static std::string text;
  // Kept once loaded; a call before the resource library is attached tries again later.
  if (text.empty())
    text = qorCoreMessage(14336);
  return text;
}

Kymo::ErrorStatus qorQdfFail(KyDbQdfFiler* filer, Kymo::ErrorStatus status,
                             const std::string& message)
{
  filer->setError(status, message);
  return filer->filerStatus();
}

Kymo::ErrorStatus qorDxfFail(KyDbDxfFiler* filer, Kymo::ErrorStatus status,
                             const std::string& message)
{
  filer->setError(status, message);
  return filer->filerStatus();
}

Kymo::ErrorStatus qorQdfInVersion(KyDbQdfFiler* filer, std::int16_t current, std::int16_t& version)
{
  return readVersion(filer, current, version);
}

Kymo::ErrorStatus qorQdfSkipLegacyBoolean(KyDbQdfFiler* filer, std::int16_t version)
{
  return skipLegacyBoolean(filer, version);
}

Kymo::ErrorStatus qorQdfInClassVersion(KyDbQdfFiler* filer, std::int16_t current,
                                       std::int16_t& version)
{
  // The version comes first because it decides whether a Boolean follows; after a failed or
  // refused version nothing more is read.
  if (auto es = readVersion(filer, current, version); es != Kymo::eOk)
    return es;
  return skipLegacyBoolean(filer, version);
}

bool qorIsDxfFileFiler(const KyDbDxfFiler* filer)
{
  return filer->filerType() == KyDb::kFileFiler;
}

Kymo::ErrorStatus qorDxfRefuseFileFiler(KyDbDxfFiler* filer)
{
  filer->setError(Kymo::eDxfNotSupported, dxfNotSupportedMessage());
  return Kymo::eDxfNotSupported;
}

Kymo::ErrorStatus qorDxfOutVersion(KyDbDxfFiler* filer, const char* className, std::int16_t current)
{
  filer->writeSubclassMarker(className);
  // The bag filer gets the marker alone; when such data is read, qorDxfInVersion finds no version
  // group and takes its own current version.
  if (filer->filerType() != KyDb::kBagFiler)
    filer->writeInt16(KyDbDxfCode::kClassVersion, current);
  return filer->filerStatus();
}

Kymo::ErrorStatus qorDxfInVersion(KyDbDxfFiler* filer, const char* className, std::int16_t current,
                                  std::int16_t& version)
{
  // Preset for data without a version group, and also what the caller sees when the marker is
  // missing.
  version = current;
  if (!filer->atSubclassData(className))
    return qorDxfFail(filer, Kymo::eDxfNotSupported);
  KyDbDxfItem item;
  // A missing group is no error in itself: the filer's status decides, and the version stays at
  // the preset.
  if (!filer->atCode(KyDbDxfCode::kClassVersion, &item))
    return filer->filerStatus();
  // Compared in 64 bits before narrowing: 65537 cast to 16 bits first would become 1 and pass as
  // an old version.
  const std::int64_t read = item.asInt();
  if (read > current)
    return qorDxfFail(filer, Kymo::eMakeMeProxy);
  version = static_cast<std::int16_t>(read);
  return filer->filerStatus();
}

Kymo::ErrorStatus qorDxfInGroups(KyDbDxfFiler* filer,
                                 const std::function<bool(const KyDbDxfItem&)>& take)
{
  KyDbDxfItem item;
  for (;;) {
    const Kymo::ErrorStatus es = filer->readItem(&item);
    // Running out of data is a normal end for a level, so it is kept apart from the other failed
    // reads.
    if (es == Kymo::eEndOfFile)
      return filer->filerStatus();
    if (es != Kymo::eOk)
      return qorDxfFail(filer, Kymo::eInvalidDxfCode);
    if (!take(item)) {
      // The item is already taken from the filer; without the push-back the level that reads next
      // would miss its first group.
      filer->pushBackItem();
      return filer->filerStatus();
    }
  }
}

Kymo::ErrorStatus qorQdfOutVersionLevel(KyDbQdfFiler* filer, std::int16_t current,
                                        const QorFileBaseLevel& base)
{
  // The base level goes first, in the order qorQdfInVersionLevel reads it; when it fails, no
  // version is written after it.
  if (auto es = base(); es != Kymo::eOk)
    return es;
  return filer->writeInt16(current);
}

Kymo::ErrorStatus qorQdfInVersionLevel(KyDbQdfFiler* filer, std::int16_t current,
                                       const QorFileBaseLevel& base, const QorKeepVersion& keep)
{
  if (auto es = base(); es != Kymo::eOk)
    return es;
  return qorQdfInLevelVersion(filer, current, keep);
}

Kymo::ErrorStatus qorQdfInLevelVersion(KyDbQdfFiler* filer, std::int16_t current,
                                       const QorKeepVersion& keep)
{
  std::int16_t version = 0;
  if (auto es = readVersion(filer, current, version); es != Kymo::eOk)
    return es;
  // Kept before the old Boolean is read, so a failure there still leaves the caller with the
  // accepted version.
  keep(version);
  return skipLegacyBoolean(filer, version);
}

Kymo::ErrorStatus qorDxfOutVersionLevel(KyDbDxfFiler* filer, const char* className,
                                        std::int16_t current, const QorFileBaseLevel& base)
{
  if (auto es = base(); es != Kymo::eOk)
    return es;
  return qorDxfOutVersion(filer, className, current);
}

Kymo::ErrorStatus qorDxfInVersionLevel(KyDbDxfFiler* filer, const char* className,
                                       std::int16_t current, const QorFileBaseLevel& base,
                                       const QorKeepVersion& keep)
{
  if (auto es = base(); es != Kymo::eOk)
    return es;
  std::int16_t version = current;
  if (auto es = qorDxfInVersion(filer, className, current, version); es != Kymo::eOk)
    return es;
  // Reached only once marker and version are accepted; without a version group `keep` receives
  // `current`.
  keep(version);
  return filer->filerStatus();
}
