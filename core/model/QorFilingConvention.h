// QorFilingConvention.h - the class-version framing every family class
// files around its fields: Int16 version first in the native format,
// subclass marker and group 170 in DXF, refusal of newer versions and of
// the DXF file filer.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "KyErrorStatus.h"
#include "QorFunctionRef.h"

class KyDbDxfFiler;
struct KyDbDxfItem;
class KyDbQdfFiler;

/// The application-description text that the library's persistent classes
/// register with, kept by drawings for proxies of them.
inline constexpr const char kQorCoreAppDescription[] =
    "QorCore40|Product Desc: Qor building design |Company: Marvolen |WEB Address: marvolen.example";

/// The newest host drawing version of the old format, in which classes file
/// a flag where newer drawings carry their version.
inline constexpr std::int16_t kQorLastOldDrawingVersion = 21;

/// The shared text reported when a family object is handed a DXF file filer.
const std::string& dxfNotSupportedMessage();

/// Records the error on the filer (the host judges a read by the filer's
/// status) and answers the filer's status.
Kymo::ErrorStatus qorQdfFail(KyDbQdfFiler* filer, Kymo::ErrorStatus status,
                             const std::string& message = {});
Kymo::ErrorStatus qorDxfFail(KyDbDxfFiler* filer, Kymo::ErrorStatus status,
                             const std::string& message = {});

/// Reads the Int16 class version; a version above `current` is refused with
/// eMakeMeProxy on the filer, so the host keeps the record as a proxy.
Kymo::ErrorStatus qorQdfInVersion(KyDbQdfFiler* filer, std::int16_t current, std::int16_t& version);
/// Versions 20 to 29 carry one Boolean that nothing uses any more.
Kymo::ErrorStatus qorQdfSkipLegacyBoolean(KyDbQdfFiler* filer, std::int16_t version);
/// The head of a class level's native record: the version, then the
/// Boolean of versions 20 to 29.
Kymo::ErrorStatus qorQdfInClassVersion(KyDbQdfFiler* filer, std::int16_t current,
                                       std::int16_t& version);

/// True for the DXF file filer, which family objects do not serve.
bool qorIsDxfFileFiler(const KyDbDxfFiler* filer);
/// Refuses DXF input from a file filer: eDxfNotSupported with the shared text.
Kymo::ErrorStatus qorDxfRefuseFileFiler(KyDbDxfFiler* filer);
/// Subclass marker, then group 170 with the version unless the bag filer.
Kymo::ErrorStatus qorDxfOutVersion(KyDbDxfFiler* filer, const char* className,
                                   std::int16_t current);
/// Requires the subclass marker (eDxfNotSupported); an optional group 170
/// gives the version (above `current`: eMakeMeProxy), a missing one `current`.
Kymo::ErrorStatus qorDxfInVersion(KyDbDxfFiler* filer, const char* className, std::int16_t current,
                                  std::int16_t& version);

/// Reads one class level's groups in any order: `take` answers whether it
/// knew the group; the first one it doesn't is pushed back and ends the
/// level, and so does the end of the data. Any other failed read is
/// eInvalidDxfCode.
Kymo::ErrorStatus qorDxfInGroups(KyDbDxfFiler* filer,
                                 const std::function<bool(const KyDbDxfItem&)>& take);

/// A class level that files nothing but its version on top of its base
/// level: `base` files the base level, `keep` takes the version read (only
/// once it is read and not newer than `current`). Both are borrowed for the call.
using QorFileBaseLevel = QorFunctionRef<Kymo::ErrorStatus()>;
using QorKeepVersion = QorFunctionRef<void(std::int16_t)>;
Kymo::ErrorStatus qorQdfOutVersionLevel(KyDbQdfFiler* filer, std::int16_t current,
                                        const QorFileBaseLevel& base);
Kymo::ErrorStatus qorQdfInVersionLevel(KyDbQdfFiler* filer, std::int16_t current,
                                       const QorFileBaseLevel& base, const QorKeepVersion& keep);
/// The same once the base level is read: the level's version alone.
Kymo::ErrorStatus qorQdfInLevelVersion(KyDbQdfFiler* filer, std::int16_t current,
                                       const QorKeepVersion& keep);
Kymo::ErrorStatus qorDxfOutVersionLevel(KyDbDxfFiler* filer, const char* className,
                                        std::int16_t current, const QorFileBaseLevel& base);
Kymo::ErrorStatus qorDxfInVersionLevel(KyDbDxfFiler* filer, const char* className,
                                       std::int16_t current, const QorFileBaseLevel& base,
                                       const QorKeepVersion& keep);
