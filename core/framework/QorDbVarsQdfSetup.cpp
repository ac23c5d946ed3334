// QorDbVarsQdfSetup.cpp - the drawing set-up variables: fields, registry
// defaults, filing in both formats, and the per-drawing functions.
#include "QorDbVarsQdfSetup.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "KyDbDatabase.h"
#include "KyDbDictionary.h"
#include "KyDbDxfFiler.h"
#include "KyDbHostApplicationServices.h"
#include "KyDbQdfFiler.h"
#include "KyDbTransactionManager.h"
#include "KyDbUnits.h"
#include "KyGeContext.h"
#include "KyRxClass.h"
#include "KyRxHost.h"
#include "QorAppEditorServices.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"
#include "QorCorePreferences.h"
#include "QorCoreServices.h"
#include "QorCoreTexts.h"
#include "QorDatabaseData.h"
#include "QorDbAccessUtils.h"
#include "QorDbLayerKeyStyle.h"
#include "QorDictionaryUtils.h"
#include "QorFilingConvention.h"
#include "QorGeTolerance.h"
#include "QorNotification.h"
#include "QorRegistryInfo.h"
#include "QorTextUtils.h"
#include "QorUnitType.h"
#include "QorValueFiling.h"

namespace {
// Handed to the class definition below as the maker of a blank record. The new object belongs to
// whoever asked for it; getOrCreate takes it into a unique_ptr.
KyRxObject* createVars()
{
  return new QorDbVars;
}
KyRxObject* createSetUp()
{
  return new QorDbVarsQdfSetup;
}
} // namespace

// The parent named in each definition is what isDerivedFrom and cast go by: because the set-up
// class names QorDbVars here, getOrCreate accepts it and can hand it back as a QorDbVars.
KYRX_DEFINE_MEMBERS_DXF(QorDbVars, QorDbDictRecord, 21, 0, 129, createVars, "QOR_VARS",
                        kQorCoreAppDescription)
KYRX_DEFINE_MEMBERS_DXF(QorDbVarsQdfSetup, QorDbVars, 21, 0, 129, createSetUp, "QOR_VARS_QDF_SETUP",
                        kQorCoreAppDescription)
QOR_CLASS_INFO(QorDbVars, QorDbDictRecord, gQorCoreModule, -1, -1);
QOR_CLASS_INFO(QorDbVarsQdfSetup, QorDbVars, gQorCoreModule, -1, -1);

namespace {

// The limit counts the closing null, so the longest text that passes has 255 bytes.
constexpr std::size_t kTextLimit = 256;
// An absolute difference. A scale going from 100 to 100.000000001 differs by 1e-9 and counts as
// unchanged.
constexpr double kScaleTolerance = 1e-8;
/// The product abbreviation new drawings' layer keys start from.
constexpr const char* kLayerKeyStandard = "QOR";
// One bit for each host setting, so they can be combined: 5 means that the linear and the angular
// format wait to be applied while both precisions are left alone.
constexpr int kPendingLinearFormat = 1, kPendingLinearPrec = 2, kPendingAngularFormat = 4,
              kPendingAngularPrec = 8;

// A null drawing stands for the working one throughout the per-drawing functions. There may be no
// working drawing either, so callers test the result again.
KyDbDatabase* orWorking(KyDbDatabase* database)
{
  return database ? database : hostApplicationServices()->workingDatabase();
}

// Null when the services do not exist or no drawing is given. Callers treat the packet as optional
// and go on without its cached id and release marks.
QorDatabaseDataQorCore* setupPacketOf(const KyDbDatabase* database)
{
  QorCoreServices* services = QorCoreServices::existingInstance();
  return services && database ? services->databaseData(database) : nullptr;
}

/// A real in the registry's own form, read locale-free; nothing for other text.
std::optional<double> parseReal(const std::string& text)
{
  double value = 0.0;
  const char* end = text.data() + text.size();
  const auto [at, error] = std::from_chars(text.data(), end, value);
  // The whole text must be used up: "2.5mm" stops at the m and "1,5" at the comma, and both are
  // refused. from_chars also accepts "inf" and "nan", which the last test turns away.
  if (error != std::errc() || at != end || !std::isfinite(value))
    return std::nullopt;
  return value;
}

bool equalNoCase(std::string_view a, std::string_view b)
{
  // The characters are compared as unsigned because tolower is undefined for negative values,
  // which a signed char holds for bytes above 127.
  return std::ranges::equal(
      a, b, [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

bool validPrecision(int value)
{
  return value >= 0 && value <= 8;
}

// These are the same six codes that insunitsOf translates, so a unit accepted here has an INSUNITS
// value to go with it. A code added to one list belongs in the other too.
bool isLinearUnit(int unit)
{
  return unit == 2 || unit == 23 || unit == 24 || unit == 25 || unit == 30 || unit == 31;
}

// Area and volume units have codes of their own, apart from the linear ones. Testing each set
// separately keeps a linear code such as 25 from being stored as an area unit.
bool isAreaUnit(int unit)
{
  return unit == 55 || unit == 56 || unit == 67 || unit == 69 || unit == 74 || unit == 81 ||
         unit == 93;
}

bool isVolumeUnit(int unit)
{
  return unit == 96 || unit == 103 || unit == 130 || unit == 135 || unit == 143 || unit == 153;
}

/// The host's INSUNITS of a linear unit; nothing for codes it has none for.
std::optional<int> insunitsOf(int unit)
{
  switch (unit) {
  case 2:
    return 6;
  case 23:
    return 14;
  case 24:
    return 5;
  case 25:
    return 4;
  case 30:
    return 2;
  case 31:
    return 1;
  // Nothing is returned, and applyToDatabase then leaves the drawing's INSUNITS as it is. This can
  // happen, because a unit read from a native record is stored without a check.
  default:
    return std::nullopt;
  }
}

/// Marks the drawing, read from a .qdf or (`dxf`) a DXF file, as written by a
/// release newer than this one.
void markNewer(KyDbDatabase* database, bool dxf)
{
  if (QorDatabaseDataQorCore* packet = setupPacketOf(database)) {
    // The version is given as -1 because the record's layout is not one this code can read; just
    // the fact that it is newer is known.
    packet->setReleaseGeneration(QorDbVarsQdfSetup::kNewerReleaseGeneration, -1);
    packet->noteFileRead(dxf);
  }
}

// Versions 40 and 41 belong to the same generation. The default branch would take any other number
// too, so callers test knownVersion first.
int releaseGenerationOf(std::int16_t version)
{
  switch (version) {
  case 1:
    return 1;
  case 20:
    return 2;
  case 30:
    return 3;
  default:
    return 4;
  }
}

// The versions whose field order readLayout knows. Adding a version means extending this list,
// readVersionBit, releaseGenerationOf and the branches of readLayout together.
bool knownVersion(std::int16_t version)
{
  return version == 1 || version == 20 || version == 30 || version == 40 || version == 41;
}

// One bit per version lets mReadVersions collect several of them with OR. The bit for 41, 0x10, is
// also what a new record starts with.
std::uint8_t readVersionBit(std::int16_t version)
{
  switch (version) {
  case 1:
    return 0x01;
  case 20:
    return 0x02;
  case 30:
    return 0x04;
  case 40:
    return 0x08;
  default:
    return 0x10;
  }
}

/// Metric or imperial defaults: the preference "LegacyQdfUnitMode" 1 asks
/// for imperial, 0 for the drawing's MEASUREMENT, anything else for metric.
bool metricDefaults(KyDbDatabase* database)
{
  const int mode = QorCorePreferences::legacyQdfUnitMode();
  if (mode == 1)
    return false;
  // Without a drawing there is no MEASUREMENT to ask, and mode 0 then gives the imperial defaults.
  if (mode == 0)
    return database && database->measurement() != 0;
  return true;
}

/// Registry access at the machine level, then the user's profile, both
/// writing back missing values. Values the setters refuse fall back to the
/// built-in default with a message.
class SetUpDefaults {
public:
  // The two levels use different keys. With metric defaults the machine key ends in
  // "QdfSetup\Metric" directly below "Defaults", while the user key has the application's name in
  // between.
  SetUpDefaults(QorCoreApp& app, bool metric)
      : mMachine(app.machineRegistryInfo()), mUser(app.userRegistryInfo()), mMetric(metric)
  {
    const std::string system = metric ? "\\Metric" : "\\Imperial";
    mMachineKey = "Defaults\\QdfSetup" + system;
    mUserKey = "Defaults\\" + app.appName() + "\\QdfSetup" + system;
  }
  // Must be true before any value is read, since the readers below use both registry objects
  // without testing them.
  bool usable() const { return mMachine && mUser; }
  bool metric() const { return mMetric; }

  // The machine's value serves as the default of the user's lookup, so the user's own value wins,
  // then the machine's, then the built-in one. With 25 built in, 24 at the machine level and
  // nothing for the user, the result is 24.
  int integer(const char* name, int metric, int imperial)
  {
    const int builtIn = mMetric ? metric : imperial;
    // The profile switch is a state of a registry object that other functions use as well, so it
    // is set again before each read and not once for all.
    mUser->setUseProfile(1);
    return mUser->getDword(mUserKey, name, mMachine->getDword(mMachineKey, name, builtIn, true),
                           true);
  }
  bool boolean(const char* name, bool builtIn)
  {
    mUser->setUseProfile(1);
    return mUser->getBool(mUserKey, name, mMachine->getBool(mMachineKey, name, builtIn, true),
                          true);
  }
  /// Text that is not a number is reported and gives the built-in default.
  double real(const char* name, double metric, double imperial)
  {
    // Reals are kept as text in the registry. The built-in value therefore goes in formatted, and
    // what comes back has to be parsed again.
    const double builtIn = mMetric ? metric : imperial;
    const std::string machine =
        mMachine->getString(mMachineKey, name, format(builtIn).c_str(), true);
    mUser->setUseProfile(1);
    const std::string text = mUser->getString(mUserKey, name, machine.c_str(), true);
    // Text that does not parse is reported here. A number that parses but is out of range is left
    // to the setter, whose status the caller looks at.
    if (const auto value = parseReal(text))
      return *value;
    refused(name, text);
    return builtIn;
  }
  std::string text(const char* name, const std::string& metric, const std::string& imperial)
  {
    const std::string& builtIn = mMetric ? metric : imperial;
    const std::string machine = mMachine->getString(mMachineKey, name, builtIn.c_str(), true);
    mUser->setUseProfile(1);
    return mUser->getString(mUserKey, name, machine.c_str(), true);
  }
  void refused(const char* name, const std::string& value)
  {
    // The message goes through "%s" because it contains registry text; a percent sign in that text
    // would otherwise be taken as a format.
    kyutPrintf("%s", qorCoreMessage(14017, name, value.c_str()).c_str());
  }

private:
  static std::string format(double value)
  {
    char text[64];
    // Seventeen significant digits are enough to get any double back exactly, so a default written
    // out and read again does not drift.
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
  }
  QorRegistryInfo* mMachine;
  QorRegistryInfo* mUser;
  bool mMetric;
  std::string mMachineKey;
  std::string mUserKey;
};

} // namespace

// ---- QorDbVars ----

Kymo::ErrorStatus QorDbVars::subOpen(KyDbOpenMode mode)
{
  // Runs at every opening for write, before the base class takes part and whether or not a field
  // is changed afterwards.
  if (mode == KyDbOpenMode::eForWrite)
    beforeModify();
  return QorDbDictRecord::subOpen(mode);
}

Kymo::ErrorStatus QorDbVars::subClose()
{
  // The base class closes first, and its status is what the caller gets. Problems in applying the
  // values to the drawing do not show in that status; they are reported by message only.
  const Kymo::ErrorStatus es = QorDbDictRecord::subClose();
  if (isWriteEnabled() && isModified()) {
    applyToDatabase();
    afterModifiedClose();
  }
  return es;
}

Kymo::ErrorStatus QorDbVars::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = QorDbDictRecord::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  // The version of this layer follows the base fields. A derived record writes its own version
  // after it, so the stream of a set-up record holds both, and the readers take them in the same
  // order.
  return filer->writeInt16(kCurrentVersion);
}

Kymo::ErrorStatus QorDbVars::qdfInFields(KyDbQdfFiler* filer)
{
  QorQdfInFieldsGuard guard(filer, this, QorDbVars::desc());
  if (auto es = QorDbDictRecord::qdfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = 0;
  const Kymo::ErrorStatus es = qorQdfInClassVersion(filer, kCurrentVersion, version);
  // Only a file filer tells something about the release that wrote the drawing; copy and undo
  // filers move data within the running session. The status goes back in either case, so reading
  // stops.
  if (es == Kymo::eMakeMeProxy && filer->filerType() == KyDb::kFileFiler)
    markNewer(database(), false);
  return es;
}

Kymo::ErrorStatus QorDbVars::dxfOutFields(KyDbDxfFiler* filer) const
{
  // Records of this family do not go into DXF files as such. Filers of other types that use DXF
  // groups are served by the code below.
  if (qorIsDxfFileFiler(filer))
    return Kymo::eNotImplemented;
  if (auto es = QorDbDictRecord::dxfOutFields(filer); es != Kymo::eOk)
    return es;
  return qorDxfOutVersion(filer, "QorDbVars", kCurrentVersion);
}

Kymo::ErrorStatus QorDbVars::dxfInFields(KyDbDxfFiler* filer)
{
  if (qorIsDxfFileFiler(filer))
    return qorDxfRefuseFileFiler(filer);
  if (auto es = QorDbDictRecord::dxfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = kCurrentVersion;
  return qorDxfInVersion(filer, "QorDbVars", kCurrentVersion, version);
}

// Finds the entry or makes it, and returns it open in the wanted mode, so the caller has to close
// it. An existing entry of another class gives null and is left in place. A new record is made
// only when the lookup says that the key is missing.
QorDbVars* QorDbVars::getOrCreate(const KyRxClass* cls, const std::string& entryName,
                                  KyDbOpenMode mode, KyDbDatabase* database)
{
  database = orWorking(database);
  if (!database || !cls || !cls->isDerivedFrom(QorDbVars::desc()))
    return nullptr;
  if (KyDbDictionary* vars = qorOpenNamedDictionary(kDictionaryName, database, true)) {
    KyDbObjectId id;
    const Kymo::ErrorStatus es = vars->getAt(entryName, id);
    // Closed before the entry is opened, so the dictionary is not held open while the caller works
    // with the record.
    vars->close();
    if (es == Kymo::eOk) {
      KyDbObject* entry = nullptr;
      if (kyDbOpenObject(entry, id, mode) != Kymo::eOk)
        return nullptr;
      if (auto* found = QorDbVars::cast(entry))
        return found;
      entry->close();
      return nullptr;
    }
    // Any other error leaves open whether an entry exists, so making a new one could replace it.
    if (es != Kymo::eKeyNotFound)
      return nullptr;
  }
  // No record is made in a drawing while a deep clone runs. The test comes after the lookup, so an
  // existing record is still handed out during the clone.
  if (QorDatabaseDataQorCore* packet = setupPacketOf(database); packet && packet->m_deepCloneActive)
    return nullptr;
  KyDbDictionary* vars = qorOpenOrCreateNamedDictionary(kDictionaryName, true, database, true);
  if (!vars)
    return nullptr;
  // Held by the unique_ptr until setAt takes it over by move; the early return needs no cleanup of
  // its own.
  std::unique_ptr<QorDbVars> made(QorDbVars::cast(cls->create()));
  if (!made) {
    vars->close();
    return nullptr;
  }
  // The defaults go in before the record joins the dictionary, with the drawing passed along as an
  // argument, so no half-filled record is ever found under the entry's name.
  made->setObjectDefaults(database);
  made->setDatabaseDefaults(database);
  // Noted before the move below empties the unique_ptr. The object lives on in the dictionary, and
  // this pointer is what the caller gets.
  QorDbVars* added = made.get();
  KyDbObjectId id;
  const Kymo::ErrorStatus es = vars->setAt(entryName, std::move(made), id);
  vars->close();
  if (es != Kymo::eOk)
    return nullptr;
  // The new record is handed out open, as a freshly opened one would be.
  KyDbObject* opened = nullptr;
  if (kyDbOpenObject(opened, id, mode) != Kymo::eOk)
    return nullptr;
  return added;
}

// Looks without creating anything. The entry is opened once to prove that it is of the QorDbVars
// family; a missing entry or one of another class gives a null id.
KyDbObjectId QorDbVars::idOf(const std::string& entryName, KyDbDatabase* database)
{
  KyDbDictionary* vars = qorOpenNamedDictionary(kDictionaryName, orWorking(database), true);
  if (!vars)
    return {};
  KyDbObjectId id;
  const Kymo::ErrorStatus es = vars->getAt(entryName, id);
  vars->close();
  if (es != Kymo::eOk)
    return {};
  KyDbOpenGuard<QorDbVars> entry(id, KyDbOpenMode::eForRead);
  return entry ? id : KyDbObjectId();
}

// ---- QorDbVarsQdfSetup: fields ----

QorDbVarsQdfSetup::QorDbVarsQdfSetup()
    : mAreaSuffix(qorCoreMessage(13485)), mVolumeSuffix(qorCoreMessage(13484)),
      mLayerKeyStandard(kLayerKeyStandard), mReadVersions(0x10)
{
}

// The common last step of the simple setters. Their range tests come before it, so a refused value
// does not reach the field.
template <class T> Kymo::ErrorStatus QorDbVarsQdfSetup::store(T& field, const T& value)
{
  return qorStoreIfChanged(*this, field, value);
}

Kymo::ErrorStatus QorDbVarsQdfSetup::storeText(std::string& field, const char* text,
                                               bool nullClears)
{
  // For some texts null means "make it empty", for others it is an error; `nullClears` makes the
  // choice. The area suffix takes null as empty, the civil texts refuse it.
  if (!text && !nullClears)
    return Kymo::eInvalidInput;
  const std::string value = text ? text : "";
  if (value.size() >= kTextLimit)
    return Kymo::eStringTooLong;
  return store(field, value);
}

Kymo::ErrorStatus QorDbVarsQdfSetup::storeDouble(double& field, double value, double tolerance)
{
  // The comparison is with the stored value, and a value within the tolerance is not stored. Many
  // tiny steps therefore cannot creep away unnoticed: as soon as their sum passes the tolerance,
  // the new value goes in.
  if (std::abs(field - value) <= tolerance)
    return Kymo::eOk;
  return store(field, value);
}

// Keeps a wish for a setting that belongs to the host drawing. The bit tells applyToDatabase to
// pass it on when the record closes. Until then the matching getter still gives the drawing's
// value, not this field.
Kymo::ErrorStatus QorDbVarsQdfSetup::storeHostSetting(int& field, int value, int low, int high,
                                                      int bit)
{
  if (value < low || value > high)
    return Kymo::eOutOfRange;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  field = value;
  // Set even when the value equals the old field, because the drawing may have been changed in the
  // meantime and the field says nothing about that.
  mPendingHostSettings |= bit;
  return Kymo::eOk;
}

// Each getter makes sure that the record is open for reading before it touches the field. Results
// are returned by value, so a text stays usable after the record is closed.
#define QOR_SETUP_GETTER(TYPE, NAME, FIELD)                                                        \
  TYPE QorDbVarsQdfSetup::NAME() const                                                             \
  {                                                                                                \
    assertReadEnabled();                                                                           \
    return FIELD;                                                                                  \
  }

QOR_SETUP_GETTER(int, scaleOnInsert, mScaleOnInsert)
QOR_SETUP_GETTER(int, linearUnit, mLinearUnit)
QOR_SETUP_GETTER(int, angularAzimuth, mAngularAzimuth)
QOR_SETUP_GETTER(int, elevationPrec, mElevationPrec)
QOR_SETUP_GETTER(int, coordinatePrec, mCoordinatePrec)
QOR_SETUP_GETTER(KyGePoint3d, drawingBasePoint, mDrawingBasePoint)
QOR_SETUP_GETTER(KyGePoint3d, northEastBasePoint, mNorthEastBasePoint)
QOR_SETUP_GETTER(double, northRotation, mNorthRotation)
QOR_SETUP_GETTER(double, drawingScale, mDrawingScale)
QOR_SETUP_GETTER(double, verticalScale, mVerticalScale)
QOR_SETUP_GETTER(double, textHeight, mTextHeight)
QOR_SETUP_GETTER(double, facetDev, mFacetDev)
QOR_SETUP_GETTER(int, areaDisplayUnit, mAreaDisplayUnit)
QOR_SETUP_GETTER(int, areaPrec, mAreaPrec)
QOR_SETUP_GETTER(std::string, areaSuffix, mAreaSuffix)
QOR_SETUP_GETTER(int, volumeDisplayUnit, mVolumeDisplayUnit)
QOR_SETUP_GETTER(int, volumePrec, mVolumePrec)
QOR_SETUP_GETTER(std::string, volumeSuffix, mVolumeSuffix)
QOR_SETUP_GETTER(int, civilStateFlag1, mCivilStateFlag1)
QOR_SETUP_GETTER(int, civilStateFlag2, mCivilStateFlag2)
QOR_SETUP_GETTER(int, civilStateFlag3, mCivilStateFlag3)
QOR_SETUP_GETTER(int, civilDimaltd, mCivilDimaltd)
QOR_SETUP_GETTER(std::string, civilTextStyle, mCivilTextStyle)
QOR_SETUP_GETTER(std::string, civilDimpost, mCivilDimpost)
QOR_SETUP_GETTER(std::string, civilDimapost, mCivilDimapost)
QOR_SETUP_GETTER(double, civilDimexo, mCivilDimexo)
QOR_SETUP_GETTER(double, civilDimscale, mCivilDimscale)
QOR_SETUP_GETTER(double, civilDimaltf, mCivilDimaltf)
QOR_SETUP_GETTER(std::string, layerKeyStandard, mLayerKeyStandard)
QOR_SETUP_GETTER(std::string, layerStandard, mLayerStandard)
QOR_SETUP_GETTER(std::string, layerStandardOld, mLayerStandardOld)
QOR_SETUP_GETTER(KyDbObjectId, layerKeyStyleId, mLayerKeyStyleId)
QOR_SETUP_GETTER(std::string, layerFileField, mLayerFile)
QOR_SETUP_GETTER(int, superScript, mSuperScript)
QOR_SETUP_GETTER(int, superScriptZeroSupression, mSuperScriptZeroSupression)
QOR_SETUP_GETTER(int, elevationLabelPlus, mElevationLabelPlus)
QOR_SETUP_GETTER(int, elevationLabelPlusMinus, mElevationLabelPlusMinus)
QOR_SETUP_GETTER(int, currentDimUnit, mCurrentDimUnit)
QOR_SETUP_GETTER(bool, createDimOverride, mCreateDimOverride)
QOR_SETUP_GETTER(bool, referenceDisplayFlag, mReferenceDisplayFlag)
QOR_SETUP_GETTER(std::uint16_t, maxFacetsOnCircle, mMaxFacetsOnCircle)
QOR_SETUP_GETTER(std::uint64_t, layerKeyUpdateStamp, mLayerKeyUpdateStamp)
QOR_SETUP_GETTER(int, alwaysUpdateLayerKeyStyle, mAlwaysUpdateLayerKeyStyle)
#undef QOR_SETUP_GETTER

Kymo::ErrorStatus QorDbVarsQdfSetup::setScaleOnInsert(int on)
{
  return store(mScaleOnInsert, on);
}

Kymo::ErrorStatus QorDbVarsQdfSetup::setLinearUnit(int unit)
{
  if (!isLinearUnit(unit))
    return Kymo::eInvalidInput;
  // Tested before write access is asked for, so setting the current unit again is harmless on a
  // record that is open for read.
  if (unit == mLinearUnit)
    return Kymo::eOk;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  qorSetTolerancesForUnit(unit);
  // The deviation is a length in drawing units, so it is converted to stay the same real length.
  // This must happen before mLinearUnit is replaced, since the old unit is the source of the
  // conversion.
  mFacetDev = qorConvertUnits(mFacetDev, mLinearUnit, unit);
  mLinearUnit = unit;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbVarsQdfSetup::setAngularAzimuth(int value)
{
  return value < 0 || value > 4 ? Kymo::eOutOfRange : store(mAngularAzimuth, value);
}

Kymo::ErrorStatus QorDbVarsQdfSetup::setElevationPrec(int value)
{
  return validPrecision(value) ? store(mElevationPrec, value) : Kymo::eOutOfRange;
}

Kymo::ErrorStatus QorDbVarsQdfSetup::setCoordinatePrec(int value)
{
  return validPrecision(value) ? store(mCoordinatePrec, value) : Kymo::eOutOfRange;
}

Kymo::ErrorStatus QorDbVarsQdfSetup::setDrawingBasePoint(const KyGePoint3d& point)
{
  return store(mDrawingBasePoint, point);
}

Kymo::ErrorStatus QorDbVarsQdfSetup::setNorthEastBasePoint(const KyGePoint3d& point)
{
  return store(mNorthEastBasePoint, point);
}

Kymo::ErrorStatus QorDbVarsQdfSetup::setNorthRotation(double radians)
{
  // Just infinity and NaN are refused. The angle is not brought into one turn: 7.0 radians stays
  // 7.0.
  return std::isfinite(radians) ? store(mNorthRotation, radians) : Kymo::eInvalidInput;
}

Kymo::ErrorStatus QorDbVarsQdfSetup::setDrawingScale(double scale)
{
  // The test for greater than zero also fails for NaN, so isfinite has infinity left to catch.
  return scale > 0 && std::isfinite(scale) ? storeDouble(mDrawingScale, scale, kScaleTolerance)
                                           : Kymo::eOutOfRange;
}

Kymo::ErrorStatus QorDbVarsQdfSetup::setVerticalScale(double scale)
{
  // Zero is allowed here, unlike for the drawing scale, which qorAnnotationTextHeight multiplies
  // by.
  return scale >= 0 && std::isfinite(scale) ? storeDouble(mVerticalScale, scale, kScaleTolerance)
                                            : Kymo::eOutOfRange;
}

Kymo::ErrorStatus QorDbVarsQdfSetup::setTextHeight(double height)
{
  // Lengths are compared with the point tolerance, the scales with the fixed kScaleTolerance.
  return height > 0 && std::isfinite(height) ? storeDouble(mTextHeight, height, qorEqualPoint())
                                             : Kymo::eOutOfRange;
}

Kymo::ErrorStatus QorDbVarsQdfSetup::setFacetDev(double deviation)
{
  if (!std::isfinite(deviation))
    return Kymo::eInvalidInput;
  // Does the work of storeDouble itself, because the notice below must go out for a real change
  // and not for a value within the tolerance.
  if (std::abs(deviation - mFacetDev) <= qorEqualPoint())
    return Kymo::eOk;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mFacetDev = deviation;
  // Sent after the field has its new value. The conversion in setLinearUnit and the native reader
  // write the field directly and send no notice.
  if (QorCoreServices* services = QorCoreServices::existingInstance())
    services->notificationDispatcher().notify(database(), kFacetDevNotice, false, false);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbVarsQdfSetup::setAreaDisplayUnit(int unit)
{
  return isAreaUnit(unit) ? store(mAreaDisplayUnit, unit) : Kymo::eInvalidInput;
}

Kymo::ErrorStatus QorDbVarsQdfSetup::setAreaPrec(int value)
{
  return validPrecision(value) ? store(mAreaPrec, value) : Kymo::eOutOfRange;
}

Kymo::ErrorStatus QorDbVarsQdfSetup::setAreaSuffix(const char* text)
{
  return storeText(mAreaSuffix, text, true);
}

Kymo::ErrorStatus QorDbVarsQdfSetup::setVolumeDisplayUnit(int unit)
{
  return isVolumeUnit(unit) ? store(mVolumeDisplayUnit, unit) : Kymo::eInvalidInput;
}

Kymo::ErrorStatus QorDbVarsQdfSetup::setVolumePrec(int value)
{
  return validPrecision(value) ? store(mVolumePrec, value) : Kymo::eOutOfRange;
}

Kymo::ErrorStatus QorDbVarsQdfSetup::setVolumeSuffix(const char* text)
{
  return storeText(mVolumeSuffix, text, true);
}

Kymo::ErrorStatus QorDbVarsQdfSetup::setCivilStateFlag1(int value)
{
  // The three flag words are signed integers and must not be negative, which keeps their top bit
  // out of use.
  return value >= 0 ? store(mCivilStateFlag1, value) : Kymo::eOutOfRange;
}

Kymo::ErrorStatus QorDbVarsQdfSetup::setCivilStateFlag2(int value)
{
  return value >= 0 ? store(mCivilStateFlag2, value) : Kymo::eOutOfRange;
}

Kymo::ErrorStatus QorDbVarsQdfSetup::setCivilStateFlag3(int value)
{
  return value >= 0 ? store(mCivilStateFlag3, value) : Kymo::eOutOfRange;
}

Kymo::ErrorStatus QorDbVarsQdfSetup::setCivilDimaltd(int value)
{
  return validPrecision(value) ? store(mCivilDimaltd, value) : Kymo::eOutOfRange;
}

// The civil texts refuse null and keep their old value; an empty text is accepted and clears them.
Kymo::ErrorStatus QorDbVarsQdfSetup::setCivilTextStyle(const char* text)
{
  return storeText(mCivilTextStyle, text, false);
}

Kymo::ErrorStatus QorDbVarsQdfSetup::setCivilDimpost(const char* text)
{
  return storeText(mCivilDimpost, text, false);
}

Kymo::ErrorStatus QorDbVarsQdfSetup::setCivilDimapost(const char* text)
{
  return storeText(mCivilDimapost, text, false);
}

Kymo::ErrorStatus QorDbVarsQdfSetup::setCivilDimexo(double value)
{
  return std::isfinite(value) ? storeDouble(mCivilDimexo, value, qorEqualPoint())
                              : Kymo::eInvalidInput;
}

Kymo::ErrorStatus QorDbVarsQdfSetup::setCivilDimscale(double value)
{
  return value > 0 && std::isfinite(value) ? storeDouble(mCivilDimscale, value, kScaleTolerance)
                                           : Kymo::eOutOfRange;
}

Kymo::ErrorStatus QorDbVarsQdfSetup::setCivilDimaltf(double value)
{
  return value > 0 && std::isfinite(value) ? storeDouble(mCivilDimaltf, value, kScaleTolerance)
                                           : Kymo::eOutOfRange;
}

Kymo::ErrorStatus QorDbVarsQdfSetup::setLayerKeyStandard(const char* text)
{
  return storeText(mLayerKeyStandard, text, true);
}

Kymo::ErrorStatus QorDbVarsQdfSetup::setLayerStandard(const char* text)
{
  if (!text)
    return mLayerStandard.empty() ? Kymo::eOk : store(mLayerStandard, std::string());
  // The limit is tested here again, since this setter stores directly and does not pass through
  // storeText.
  if (std::string_view(text).size() >= kTextLimit)
    return Kymo::eStringTooLong;
  // The filed pair is joined with a tab: a name holding one would split wrongly.
  if (std::string_view(text).find('\t') != std::string_view::npos)
    return Kymo::eInvalidInput;
  // The layer key styles are looked up in a drawing. A record that is not in one yet uses the
  // working drawing.
  KyDbDatabase* db = orWorking(database());
  if (!db)
    return Kymo::eNoDatabase;
  // The name is stored before the style is looked up, so it stays even when the lookup fails. A
  // status other than eOk from this setter thus does not mean that nothing was changed.
  if (auto es = store(mLayerStandard, std::string(text)); es != Kymo::eOk)
    return es;
  // The standard the named layer key style carries is noted with the name.
  std::string old;
  Kymo::ErrorStatus es = Kymo::eOk;
  QorDictLayerKeyStyle styles(db);
  if (styles.exists()) {
    KyDbObjectId id;
    // `es` carries the outcome of the lookup to the end. When the drawing has no style dictionary
    // at all it stays eOk, since there is nothing the name could be checked against.
    es = styles.isValid(true) ? styles.getAt(text, id) : Kymo::eInvalidInput;
    QorDbLayerKeyStyle* style = nullptr;
    if (es == Kymo::eOk &&
        (es = QorDbLayerKeyStyle::open(style, id, KyDbOpenMode::eForRead)) == Kymo::eOk) {
      old = style->layerStandardInfo();
      style->close();
    }
  }
  // Stored even after a failed lookup, as empty text, so that the standard of the previous name
  // does not stay behind next to the new one.
  if (auto stored = store(mLayerStandardOld, old); stored != Kymo::eOk)
    return stored;
  return es;
}

Kymo::ErrorStatus QorDbVarsQdfSetup::setLayerKeyStyleId(KyDbObjectId id)
{
  if (id == mLayerKeyStyleId)
    return Kymo::eOk;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mLayerKeyStyleId = id;
  // A changed id is a changed link to another object and not just a changed value, so this is
  // called in addition to the write access above. The early return keeps it from being called for
  // the same id.
  setReferencesChanged();
  return Kymo::eOk;
}

// Reads the registry and not the record: the user's value, with the machine's as its default. The
// text kept in the record is what layerFileField returns. These keys have no metric or imperial
// part, as the file does not depend on the unit system.
std::string QorDbVarsQdfSetup::layerFile()
{
  QorCoreApp* app = qorCoreApp();
  if (!app || !app->machineRegistryInfo() || !app->userRegistryInfo())
    return {};
  const std::string machine =
      app->machineRegistryInfo()->getString("Defaults\\QdfSetup", "LayerFile", "", false);
  QorRegistryInfo* user = app->userRegistryInfo();
  user->setUseProfile(1);
  return user->getString("Defaults\\" + app->appName() + "\\QdfSetup", "LayerFile", machine.c_str(),
                         true);
}

Kymo::ErrorStatus QorDbVarsQdfSetup::setLayerFile(const char* text)
{
  return storeText(mLayerFile, text, true);
}

Kymo::ErrorStatus QorDbVarsQdfSetup::setSuperScript(int on)
{
  return store(mSuperScript, on);
}

Kymo::ErrorStatus QorDbVarsQdfSetup::setSuperScriptZeroSupression(int on)
{
  return store(mSuperScriptZeroSupression, on);
}

Kymo::ErrorStatus QorDbVarsQdfSetup::setElevationLabelPlus(int on)
{
  return store(mElevationLabelPlus, on);
}

Kymo::ErrorStatus QorDbVarsQdfSetup::setElevationLabelPlusMinus(int on)
{
  return store(mElevationLabelPlusMinus, on);
}

Kymo::ErrorStatus QorDbVarsQdfSetup::setCurrentDimUnit(int unit)
{
  return store(mCurrentDimUnit, unit);
}

Kymo::ErrorStatus QorDbVarsQdfSetup::setCreateDimOverride(bool on)
{
  return store(mCreateDimOverride, on);
}

Kymo::ErrorStatus QorDbVarsQdfSetup::setReferenceDisplayFlag(bool on)
{
  return store(mReferenceDisplayFlag, on);
}

Kymo::ErrorStatus QorDbVarsQdfSetup::setMaxFacetsOnCircle(std::uint16_t count)
{
  // Both ends are allowed: 100 and 10000 pass, 99 and 10001 do not.
  return count < 100 || count > 10000 ? Kymo::eInvalidInput : store(mMaxFacetsOnCircle, count);
}

Kymo::ErrorStatus QorDbVarsQdfSetup::setLayerKeyUpdateStamp(std::uint64_t stamp)
{
  // The stamp only moves forward. With 5 stored, setting 3 reports success and leaves 5, so an
  // older stamp arriving late does no damage.
  return stamp <= mLayerKeyUpdateStamp ? Kymo::eOk : store(mLayerKeyUpdateStamp, stamp);
}

Kymo::ErrorStatus QorDbVarsQdfSetup::setAlwaysUpdateLayerKeyStyle(int on)
{
  return store(mAlwaysUpdateLayerKeyStyle, on);
}

// The four host settings are read from the drawing, which owns them; the fallbacks serve a record
// outside any drawing. After setLinearPrec(6) the old precision is still returned here until the
// closing record has passed the new one on.
int QorDbVarsQdfSetup::linearDispFormat() const
{
  assertReadEnabled();
  return database() ? database()->lunits() : 2;
}

int QorDbVarsQdfSetup::linearPrec() const
{
  assertReadEnabled();
  return database() ? database()->luprec() : 4;
}

int QorDbVarsQdfSetup::angularDispFormat() const
{
  assertReadEnabled();
  return database() ? database()->aunits() : 0;
}

int QorDbVarsQdfSetup::angularPrec() const
{
  assertReadEnabled();
  return database() ? database()->auprec() : 0;
}

Kymo::ErrorStatus QorDbVarsQdfSetup::setLinearDispFormat(int value)
{
  // The linear format starts at 1 and the angular format at 0, so a 0 is refused here and accepted
  // in setAngularDispFormat.
  return storeHostSetting(mLinearDispFormat, value, 1, 5, kPendingLinearFormat);
}

Kymo::ErrorStatus QorDbVarsQdfSetup::setLinearPrec(int value)
{
  return storeHostSetting(mLinearPrec, value, 0, 8, kPendingLinearPrec);
}

Kymo::ErrorStatus QorDbVarsQdfSetup::setAngularDispFormat(int value)
{
  return storeHostSetting(mAngularDispFormat, value, 0, 4, kPendingAngularFormat);
}

Kymo::ErrorStatus QorDbVarsQdfSetup::setAngularPrec(int value)
{
  return storeHostSetting(mAngularPrec, value, 0, 8, kPendingAngularPrec);
}

// Everything except the two imperial codes counts as metric, including a code this class does not
// know. isMetricUnit is the strict form: for a unit of 0 this one gives true and the other false.
bool QorDbVarsQdfSetup::isMetric() const
{
  return linearUnit() != 30 && linearUnit() != 31;
}

bool QorDbVarsQdfSetup::isMetricUnit() const
{
  const int unit = linearUnit();
  return unit == 2 || unit == 23 || unit == 24 || unit == 25;
}

double QorDbVarsQdfSetup::areaToDisplayUnits(double area) const
{
  // The last argument is the power of the unit: 2 makes the amount one in squares of the linear
  // unit, which can then be converted to an area unit. Volumes use 3 in the same way.
  QorUnitVar value(area, QorUnitType(linearUnit()), 2);
  value.convertTo(QorUnitType(areaDisplayUnit()));
  return value.value();
}

double QorDbVarsQdfSetup::volumeToDisplayUnits(double volume) const
{
  QorUnitVar value(volume, QorUnitType(linearUnit()), 3);
  value.convertTo(QorUnitType(volumeDisplayUnit()));
  return value.value();
}

namespace {

/// True for a value its places would round to nothing.
bool lostAt(double value, int places)
{
  // The limit is half a step of the last place. With 2 places that is 0.005: 0.004 would show as
  // 0.00 and is lost, 0.006 shows as 0.01. A true zero is not lost and shows as 0.00.
  return value != 0 && std::abs(value) < 0.5 * std::pow(10.0, -places);
}

/// A value to its places with its suffix. One the places would round to
/// nothing shows in the drawing's own unit (`own`, with `ownSuffix`), and
/// when that is too small still, by its first figures.
std::string displayText(double value, int places, std::string suffix, double own,
                        const std::string& ownSuffix)
{
  // Example with 2 places: 0.000012 with suffix "m2" is lost, so the drawing's own 12 with "mm2"
  // is taken and gives "12.00mm2". Without a suffix for the own unit the value stays as it is, and
  // the branch below prints "1.2e-05m2".
  if (lostAt(value, places) && !ownSuffix.empty()) {
    value = own;
    suffix = ownSuffix;
  }
  char text[64];
  if (lostAt(value, places))
    std::snprintf(text, sizeof text, "%.3g", value);
  else
    std::snprintf(text, sizeof text, "%.*f", places, value);
  return text + suffix;
}

} // namespace

// The empty text for other codes has a use: areaText and volumeText then pass no suffix for the
// own unit, and displayText does not switch to it.
std::string qorLengthUnitWord(int code)
{
  using namespace QorUnitCode;
  static const std::pair<int, const char*> words[] = {
      {kMillimeter, "mm"}, {kCentimeter, "cm"}, {kDecimeter, "dm"}, {kMeter, "m"},
      {kInch, "in"},       {kFoot, "ft"},       {kYard, "yd"}};
  for (const auto& [unit, word] : words)
    if (unit == code)
      return word;
  return {};
}

std::string QorDbVarsQdfSetup::areaText(double area) const
{
  const std::string word = qorLengthUnitWord(linearUnit());
  // The unsuffixed amount goes in twice, once converted and once as it came, so displayText can
  // fall back to the drawing's unit without converting back.
  return displayText(areaToDisplayUnits(area), areaPrec(), areaSuffix(), area,
                     word.empty() ? "" : word + "2");
}

std::string QorDbVarsQdfSetup::volumeText(double volume) const
{
  const std::string word = qorLengthUnitWord(linearUnit());
  return displayText(volumeToDisplayUnits(volume), volumePrec(), volumeSuffix(), volume,
                     word.empty() ? "" : word + "3");
}

namespace {

// Shared by areas and volumes; the member pointer chooses the text function. openForDatabase makes
// the record when the drawing lacks one, so asking for a text can add a record to the drawing.
std::string drawingAmountText(double amount, KyDbDatabase* database,
                              std::string (QorDbVarsQdfSetup::*text)(double) const)
{
  if (QorDbVarsQdfSetup* setUp =
          QorDbVarsQdfSetup::openForDatabase(KyDbOpenMode::eForRead, database)) {
    std::string shown = (setUp->*text)(amount);
    setUp->close();
    return shown;
  }
  // Without a record there is no unit to name, and the bare number is returned with no suffix.
  std::string shown;
  kydbRToS(amount, 2, -1, shown);
  return shown;
}

} // namespace

std::string qorDrawingAreaText(double area, KyDbDatabase* database)
{
  return drawingAmountText(area, database, &QorDbVarsQdfSetup::areaText);
}

std::string qorDrawingVolumeText(double volume, KyDbDatabase* database)
{
  return drawingAmountText(volume, database, &QorDbVarsQdfSetup::volumeText);
}

// ---- registry defaults ----

void QorDbVarsQdfSetup::setObjectDefaults(KyDbDatabase* database)
{
  QorDbVars::setObjectDefaults(database);
  QorCoreApp* app = qorCoreApp();
  // Without the application or its registry the fields keep the values they had from construction.
  if (!app) {
    mLayerKeyStandard = kLayerKeyStandard;
    return;
  }
  SetUpDefaults defaults(*app, metricDefaults(database));
  if (!defaults.usable()) {
    mLayerKeyStandard = kLayerKeyStandard;
    return;
  }
  // The setter's own status decides whether a registry value is usable, so the ranges stand in one
  // place. An "AngularAzimuth" of 7 is refused with eOutOfRange, reported, and then replaced by
  // the built-in 0.
  const auto take = [&](const char* name, Kymo::ErrorStatus es, const std::string& value,
                        auto fallBack) {
    if (es == Kymo::eOk)
      return;
    defaults.refused(name, value);
    fallBack();
  };
  const auto integer = [&](const char* name, int metric, int imperial,
                           Kymo::ErrorStatus (QorDbVarsQdfSetup::*set)(int)) {
    const int value = defaults.integer(name, metric, imperial);
    // The fallback goes through the same setter and takes the built-in value of the system that
    // was chosen for reading, so metric and imperial values do not mix.
    take(name, (this->*set)(value), std::to_string(value),
         [&] { (this->*set)(defaults.metric() ? metric : imperial); });
  };
  const auto real = [&](const char* name, double metric, double imperial,
                        Kymo::ErrorStatus (QorDbVarsQdfSetup::*set)(double)) {
    const double value = defaults.real(name, metric, imperial);
    take(name, (this->*set)(value), std::to_string(value),
         [&] { (this->*set)(defaults.metric() ? metric : imperial); });
  };
  const auto text = [&](const char* name, const std::string& metric, const std::string& imperial,
                        Kymo::ErrorStatus (QorDbVarsQdfSetup::*set)(const char*)) {
    const std::string value = defaults.text(name, metric, imperial);
    take(name, (this->*set)(value.c_str()), value,
         [&] { (this->*set)((defaults.metric() ? metric : imperial).c_str()); });
  };
  // Coordinates have no range to keep. Text that is not a number has already been reported and
  // replaced by 0 when it comes here.
  const auto point = [&](const char* x, const char* y, const char* z) {
    return KyGePoint3d(defaults.real(x, 0, 0), defaults.real(y, 0, 0), defaults.real(z, 0, 0));
  };
  integer("ScaleOnInsert", 1, 1, &QorDbVarsQdfSetup::setScaleOnInsert);
  // The unit goes in without converting the deviation: both come from the same system.
  {
    const int unit = defaults.integer("LinearUnit", 25, 31);
    if (isLinearUnit(unit)) {
      mLinearUnit = unit;
    } else {
      defaults.refused("LinearUnit", std::to_string(unit));
      mLinearUnit = defaults.metric() ? 25 : 31;
    }
  }
  // These four setters also set their pending bits, so the registry's formats and precisions go on
  // to the drawing with the next applyToDatabase that gets past its tests.
  integer("LinearDispFormat", 2, 4, &QorDbVarsQdfSetup::setLinearDispFormat);
  integer("LinearPrec", 4, 4, &QorDbVarsQdfSetup::setLinearPrec);
  integer("AngularDispFormat", 0, 0, &QorDbVarsQdfSetup::setAngularDispFormat);
  integer("AngularAzimuth", 0, 0, &QorDbVarsQdfSetup::setAngularAzimuth);
  integer("AngularPrec", 2, 2, &QorDbVarsQdfSetup::setAngularPrec);
  integer("ElevationPrec", 3, 2, &QorDbVarsQdfSetup::setElevationPrec);
  integer("CoordinatePrec", 4, 4, &QorDbVarsQdfSetup::setCoordinatePrec);
  setDrawingBasePoint(point("QorQdfBasePtX", "QorQdfBasePtY", "QorQdfBasePtZ"));
  setNorthEastBasePoint(point("QorBasePtNEX", "QorBasePtNEY", "QorBasePtNEZ"));
  // The registry keeps the angle in degrees and the record keeps it in radians: 90 becomes about
  // 1.5708. saveAsDefaults turns it back.
  setNorthRotation(qorDegreesToRadians(defaults.real("QorNorthRotation", 0, 0)));
  real("DrawingScale", 100.0, 96.0, &QorDbVarsQdfSetup::setDrawingScale);
  real("VerticalScale", 50.0, 4.0, &QorDbVarsQdfSetup::setVerticalScale);
  // The built-in pair is the same height in both systems: 0.125 times 25.4 is 3.175. The pair for
  // "CivilDimexo" follows the same rule, 0.0625 times 25.4 being 1.5875.
  real("TextHeight", 3.175, 0.125, &QorDbVarsQdfSetup::setTextHeight);
  integer("AreaDisplayUnit", 55, 56, &QorDbVarsQdfSetup::setAreaDisplayUnit);
  integer("AreaPrec", 2, 2, &QorDbVarsQdfSetup::setAreaPrec);
  text("AreaSuffix", "m2", qorCoreMessage(13485), &QorDbVarsQdfSetup::setAreaSuffix);
  integer("VolumeDisplayUnit", 96, 130, &QorDbVarsQdfSetup::setVolumeDisplayUnit);
  integer("VolumePrec", 2, 2, &QorDbVarsQdfSetup::setVolumePrec);
  text("VolumeSuffix", "m3", qorCoreMessage(13484), &QorDbVarsQdfSetup::setVolumeSuffix);
  integer("CivilStateFlag1", 0, 0, &QorDbVarsQdfSetup::setCivilStateFlag1);
  integer("CivilStateFlag2", 4096, 4096, &QorDbVarsQdfSetup::setCivilStateFlag2);
  integer("CivilStateFlag3", 0, 0, &QorDbVarsQdfSetup::setCivilStateFlag3);
  integer("CivilDimaltd", 3, 2, &QorDbVarsQdfSetup::setCivilDimaltd);
  text("CivilTextStyle", "5MM", "L120", &QorDbVarsQdfSetup::setCivilTextStyle);
  // The texts of the two systems mirror each other: what is the first text in metric is the
  // alternate one in imperial. The "CivilDimaltf" factors do the same, 3.28084 and 0.3048 being
  // reciprocals.
  text("CivilDimpost", "m", "'", &QorDbVarsQdfSetup::setCivilDimpost);
  text("CivilDimapost", "'", "m", &QorDbVarsQdfSetup::setCivilDimapost);
  real("CivilDimexo", 1.5875, 0.0625, &QorDbVarsQdfSetup::setCivilDimexo);
  real("CivilDimscale", 10.0, 96.0, &QorDbVarsQdfSetup::setCivilDimscale);
  real("CivilDimaltf", 3.28084, 0.3048, &QorDbVarsQdfSetup::setCivilDimaltf);
  // Skipped without a drawing, since setLayerStandard has to look up the named style in one.
  if (database)
    text("LayerStandard", "", "", &QorDbVarsQdfSetup::setLayerStandard);
  real("FacetDev", 1.0, 0.5, &QorDbVarsQdfSetup::setFacetDev);
  text("LayerFile", "", "", &QorDbVarsQdfSetup::setLayerFile);
  integer("SuperScript", 1, 1, &QorDbVarsQdfSetup::setSuperScript);
  integer("SuperScriptZeroSupression", 1, 1, &QorDbVarsQdfSetup::setSuperScriptZeroSupression);
  integer("ElevationLabelPlus", 1, 1, &QorDbVarsQdfSetup::setElevationLabelPlus);
  integer("ElevationLabelPlusMinus", 1, 1, &QorDbVarsQdfSetup::setElevationLabelPlusMinus);
  integer("CurrentDimUnit", 2, 31, &QorDbVarsQdfSetup::setCurrentDimUnit);
  {
    const int count = defaults.integer("MaxFacetsOnCircle", 500, 500);
    // Tested before the value is narrowed to 16 bits. Otherwise 65636 would wrap round to 100 and
    // pass the setter's own range test.
    const bool fits = count >= 0 && count <= 0xffff;
    take("MaxFacetsOnCircle",
         fits ? setMaxFacetsOnCircle(std::uint16_t(count)) : Kymo::eInvalidInput,
         std::to_string(count), [&] { setMaxFacetsOnCircle(500); });
  }
  setCreateDimOverride(defaults.boolean("CreateDimOverride", true));
  setAlwaysUpdateLayerKeyStyle(defaults.boolean("AlwaysUpdateLayerKeyStyle", false));
  // Not read from the registry: the standard starts from the same abbreviation on every path
  // through this method.
  mLayerKeyStandard = kLayerKeyStandard;
}

// Writes to the user's key that SetUpDefaults reads first, so the values become the start of new
// records. The machine's level is not touched.
Kymo::ErrorStatus QorDbVarsQdfSetup::saveAsDefaults() const
{
  QorCoreApp* app = qorCoreApp();
  QorRegistryInfo* user = app ? app->userRegistryInfo() : nullptr;
  if (!user)
    return Kymo::eInvalidInput;
  user->setUseProfile(1);
  // The record's own unit chooses the branch, and not the preference that is used for reading.
  // Values saved from an imperial drawing thus do not disturb the metric defaults.
  const std::string key = "Defaults\\" + app->appName() + "\\QdfSetup" +
                          (mLinearUnit != 30 && mLinearUnit != 31 ? "\\Metric" : "\\Imperial");
  // The host settings are taken through their getters, so what is saved is what the drawing uses
  // now and not a value that still waits to be applied.
  for (const auto& [name, value] : {std::pair{"ScaleOnInsert", mScaleOnInsert},
                                    {"LinearUnit", mLinearUnit},
                                    {"LinearDispFormat", linearDispFormat()},
                                    {"LinearPrec", linearPrec()},
                                    {"AngularDispFormat", angularDispFormat()},
                                    {"AngularAzimuth", mAngularAzimuth},
                                    {"AngularPrec", angularPrec()},
                                    {"ElevationPrec", mElevationPrec},
                                    {"CoordinatePrec", mCoordinatePrec},
                                    {"AreaDisplayUnit", mAreaDisplayUnit},
                                    {"AreaPrec", mAreaPrec},
                                    {"VolumeDisplayUnit", mVolumeDisplayUnit},
                                    {"VolumePrec", mVolumePrec},
                                    {"CivilStateFlag1", mCivilStateFlag1},
                                    {"CivilStateFlag2", mCivilStateFlag2},
                                    {"CivilStateFlag3", mCivilStateFlag3},
                                    {"CivilDimaltd", mCivilDimaltd},
                                    {"SuperScript", mSuperScript},
                                    {"SuperScriptZeroSupression", mSuperScriptZeroSupression},
                                    {"ElevationLabelPlus", mElevationLabelPlus},
                                    {"ElevationLabelPlusMinus", mElevationLabelPlusMinus},
                                    {"CurrentDimUnit", mCurrentDimUnit},
                                    {"MaxFacetsOnCircle", int(mMaxFacetsOnCircle)}})
    user->setDword(key, name, value);
  // The rotation is turned into degrees, the form in which setObjectDefaults expects it.
  for (const auto& [name, value] : {std::pair{"QorQdfBasePtX", mDrawingBasePoint.x},
                                    {"QorQdfBasePtY", mDrawingBasePoint.y},
                                    {"QorQdfBasePtZ", mDrawingBasePoint.z},
                                    {"QorBasePtNEX", mNorthEastBasePoint.x},
                                    {"QorBasePtNEY", mNorthEastBasePoint.y},
                                    {"QorBasePtNEZ", mNorthEastBasePoint.z},
                                    {"QorNorthRotation", qorRadiansToDegrees(mNorthRotation)},
                                    {"DrawingScale", mDrawingScale},
                                    {"VerticalScale", mVerticalScale},
                                    {"TextHeight", mTextHeight},
                                    {"CivilDimexo", mCivilDimexo},
                                    {"CivilDimscale", mCivilDimscale},
                                    {"CivilDimaltf", mCivilDimaltf},
                                    {"FacetDev", mFacetDev}})
    user->setDouble(key, name, value);
  for (const auto& [name, value] : {std::pair{"AreaSuffix", &mAreaSuffix},
                                    {"VolumeSuffix", &mVolumeSuffix},
                                    {"CivilTextStyle", &mCivilTextStyle},
                                    {"CivilDimpost", &mCivilDimpost},
                                    {"CivilDimapost", &mCivilDimapost},
                                    {"LayerStandard", &mLayerStandard},
                                    {"LayerFile", &mLayerFile},
                                    {"LayerStandardOld", &mLayerStandardOld}})
    user->setString(key, name, value->c_str());
  user->setBool(key, "CreateDimOverride", mCreateDimOverride);
  return Kymo::eOk;
}

// Older records lack these two: they come from the registry, by MEASUREMENT.
void QorDbVarsQdfSetup::takeRegistryFlags(KyDbDatabase* database)
{
  // Both fields get fixed values first, so they are defined even when one of the returns below is
  // taken.
  mCreateDimOverride = true;
  mAlwaysUpdateLayerKeyStyle = 0;
  QorCoreApp* app = qorCoreApp();
  if (!app)
    return;
  SetUpDefaults defaults(*app, database && database->measurement() != 0);
  if (!defaults.usable())
    return;
  mCreateDimOverride = defaults.boolean("CreateDimOverride", true);
  mAlwaysUpdateLayerKeyStyle = defaults.boolean("AlwaysUpdateLayerKeyStyle", false);
}

// ---- applying to the host drawing ----

void QorDbVarsQdfSetup::applyToDatabase()
{
  // Passes the record's settings on to the drawing when a changed record closes. Each return
  // before the end leaves the pending bits standing, so the wishes wait for a later close that
  // gets through.
  KyDbDatabase* db = database();
  // The settings of a drawing that is open in the background are left as they are.
  if (!db || db != hostApplicationServices()->workingDatabase())
    return;
  QorAppEditorServices* editor = QorCoreServices::editorServices();
  const int active = editor ? editor->isCommandActive() : 0;
  std::string command;
  if (editor)
    editor->getCurrentCommand(command);
  // When the active command flags contain 0x20, the drawing is changed only from within
  // "QorQdfUnitsSetup". The name is compared without regard to case.
  if ((active & 0x20) && !equalNoCase(command, "QorQdfUnitsSetup"))
    return;
  // While a drawing is being recovered, or audited as tested next, closing a record must not
  // change header settings behind that process.
  if (QorDatabaseDataQorCore* packet = setupPacketOf(db); packet && packet->recoverActive())
    return;
  if (editor && editor->isAuditRunning(db))
    return;
  Kymo::ErrorStatus failed = Kymo::eOk;
  // A refused setting does not stop the others. Every failure is traced, but the message at the
  // end names just the last one.
  const auto apply = [&](Kymo::ErrorStatus es) {
    if (es != Kymo::eOk) {
      qorTraceErrorStatus(es);
      failed = es;
    }
  };
  // Not tied to a pending bit: the drawing's INSUNITS follows the record's unit at every pass
  // through here. The comparison avoids writing a value that is already there.
  if (const auto units = insunitsOf(mLinearUnit); units && *units != db->insunits())
    apply(db->setInsunits(*units));
  // Needs both the bit and a difference. Without the bit the field may hold an old value, for
  // instance one from an older file, and would overwrite what the user has set in the drawing.
  if ((mPendingHostSettings & kPendingLinearFormat) && db->lunits() != mLinearDispFormat)
    apply(db->setLunits(mLinearDispFormat));
  if ((mPendingHostSettings & kPendingLinearPrec) && db->luprec() != mLinearPrec)
    apply(db->setLuprec(mLinearPrec));
  if ((mPendingHostSettings & kPendingAngularFormat) && db->aunits() != mAngularDispFormat)
    apply(db->setAunits(mAngularDispFormat));
  if ((mPendingHostSettings & kPendingAngularPrec) && db->auprec() != mAngularPrec)
    apply(db->setAuprec(mAngularPrec));
  if (mCreateDimOverride && db->dimscale() != mDrawingScale)
    apply(db->setDimscale(mDrawingScale));
  // Cleared after failures as well, so a setting that the drawing refuses is not tried again, with
  // another message, at every close.
  mPendingHostSettings = 0;
  if (failed != Kymo::eOk)
    kyutPrintf("%s", qorCoreMessage(14016, qorErrorStatusText(failed)).c_str());
}

// ---- native filing ----

std::string QorDbVarsQdfSetup::layerStandardPair() const
{
  // The name and the noted standard are filed as one text joined by a tab, which is why
  // setLayerStandard refuses a name containing one.
  return QorDbLayerKeyStyle::joinLayerStandardText(mLayerStandard, mLayerStandardOld);
}

void QorDbVarsQdfSetup::splitLayerStandardPair(const std::string& pair)
{
  QorDbLayerKeyStyle::splitLayerStandardText(pair, mLayerStandard, mLayerStandardOld);
}

// The order of the writes is the file format and must match what readLayout takes for the current
// version. The four linear and angular display settings are absent, since they belong to the
// drawing; a new field needs a new version number.
Kymo::ErrorStatus QorDbVarsQdfSetup::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = QorDbVars::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  filer->writeInt16(kCurrentVersion);
  qorQdfOutBoolean(filer, mScaleOnInsert);
  for (int value : {mLinearUnit, mAngularAzimuth, mElevationPrec, mCoordinatePrec})
    filer->writeInt16(std::int16_t(value));
  filer->writePoint3d(mDrawingBasePoint);
  filer->writePoint3d(mNorthEastBasePoint);
  for (double value : {mNorthRotation, mDrawingScale, mVerticalScale, mTextHeight})
    filer->writeDouble(value);
  filer->writeInt16(std::int16_t(mAreaDisplayUnit));
  filer->writeInt16(std::int16_t(mAreaPrec));
  qorQdfOutString(filer, mAreaSuffix);
  filer->writeInt16(std::int16_t(mVolumeDisplayUnit));
  filer->writeInt16(std::int16_t(mVolumePrec));
  qorQdfOutString(filer, mVolumeSuffix);
  for (int value : {mCivilStateFlag1, mCivilStateFlag2, mCivilStateFlag3})
    filer->writeInt32(value);
  filer->writeInt16(std::int16_t(mCivilDimaltd));
  for (const std::string* text : {&mCivilTextStyle, &mCivilDimpost, &mCivilDimapost})
    qorQdfOutString(filer, *text);
  for (double value : {mCivilDimexo, mCivilDimscale, mCivilDimaltf})
    filer->writeDouble(value);
  qorQdfOutString(filer, layerStandardPair());
  qorQdfOutString(filer, mLayerKeyStandard);
  // An id filer gets a null id instead, so that whoever collects ids from this record is not led
  // to the layer key style.
  filer->writeSoftPointerId(filer->filerType() == KyDb::kIdFiler ? KyDbObjectId()
                                                                 : mLayerKeyStyleId);
  filer->writeDouble(mFacetDev);
  qorQdfOutString(filer, mLayerFile);
  for (int value :
       {mSuperScript, mSuperScriptZeroSupression, mElevationLabelPlus, mElevationLabelPlusMinus})
    qorQdfOutBoolean(filer, value);
  filer->writeInt16(std::int16_t(mCurrentDimUnit));
  filer->writeBool(mCreateDimOverride);
  filer->writeBool(mReferenceDisplayFlag);
  filer->writeUInt16(mMaxFacetsOnCircle);
  qorQdfOutBoolean(filer, mAlwaysUpdateLayerKeyStyle);
  // The 64-bit stamp goes out in two halves, the low one first: 0x100000002 is written as 2 and
  // then 1.
  filer->writeUInt32(std::uint32_t(mLayerKeyUpdateStamp));
  filer->writeUInt32(std::uint32_t(mLayerKeyUpdateStamp >> 32));
  // Stands last because version 41 added it at the end; the fields before it are laid out as in
  // version 40.
  return mReadVersions.qdfOutFields(filer);
}

// Reads the fields in file order; the version decides which are present and where the record ends.
// Single reads are not checked, and the filer's status at the end tells the caller whether they
// went well. Nothing is validated here, so any field may hold a value its setter would refuse.
Kymo::ErrorStatus QorDbVarsQdfSetup::readLayout(KyDbQdfFiler* filer, std::int16_t version)
{
  // Read through a 16-bit value, since the fields are wider and reading into them directly would
  // fill just a part.
  const auto int16 = [filer](int& field) {
    std::int16_t value = 0;
    filer->readInt16(&value);
    field = value;
  };
  const auto boolean = [filer](int& field) {
    bool value = false;
    qorQdfInBoolean(filer, value);
    field = value;
  };
  boolean(mScaleOnInsert);
  int16(mLinearUnit);
  // Records before version 40 still held the host settings, with the azimuth between the two
  // angular ones. They have to be read to stay in step, but no pending bit is set, so they are not
  // passed on to the drawing.
  if (version < 40) {
    // Versions 1 and 20 have no dimension unit and keep this copy of the linear unit. Version 30
    // has its own further down, which replaces it.
    mCurrentDimUnit = mLinearUnit;
    for (int* field : {&mLinearDispFormat, &mLinearPrec, &mAngularDispFormat})
      int16(*field);
    int16(mAngularAzimuth);
    int16(mAngularPrec);
  } else {
    int16(mAngularAzimuth);
  }
  int16(mElevationPrec);
  int16(mCoordinatePrec);
  filer->readPoint3d(&mDrawingBasePoint);
  filer->readPoint3d(&mNorthEastBasePoint);
  for (double* field : {&mNorthRotation, &mDrawingScale, &mVerticalScale, &mTextHeight})
    filer->readDouble(field);
  int16(mAreaDisplayUnit);
  int16(mAreaPrec);
  qorQdfInString(filer, mAreaSuffix);
  int16(mVolumeDisplayUnit);
  int16(mVolumePrec);
  qorQdfInString(filer, mVolumeSuffix);
  for (int* field : {&mCivilStateFlag1, &mCivilStateFlag2, &mCivilStateFlag3}) {
    std::int32_t value = 0;
    filer->readInt32(&value);
    *field = value;
  }
  int16(mCivilDimaltd);
  for (std::string* text : {&mCivilTextStyle, &mCivilDimpost, &mCivilDimapost})
    qorQdfInString(filer, *text);
  for (double* field : {&mCivilDimexo, &mCivilDimscale, &mCivilDimaltf})
    filer->readDouble(field);
  std::string standards;
  qorQdfInString(filer, standards);
  // Version 1 filed a single name, not a pair. It is kept as the noted standard, and the name of
  // the layer standard stays as it was.
  if (version == 1)
    mLayerStandardOld = standards;
  else
    splitLayerStandardPair(standards);
  qorQdfInString(filer, mLayerKeyStandard);
  filer->readSoftPointerId(&mLayerKeyStyleId);
  // A version 1 record ends with the style id. Its deviation comes from the working drawing's
  // facetres, or stays as constructed when no drawing is current.
  if (version == 1) {
    KyDbDatabase* working = hostApplicationServices()->workingDatabase();
    mFacetDev = working ? working->facetres() : mFacetDev;
    return filer->filerStatus();
  }
  filer->readDouble(&mFacetDev);
  qorQdfInString(filer, mLayerFile);
  // Version 20 ends after the layer file, version 30 after the dimension unit below. Reading on
  // would take data that belongs to whatever follows the record.
  if (version == 20)
    return filer->filerStatus();
  for (int* field : {&mSuperScript, &mSuperScriptZeroSupression, &mElevationLabelPlus,
                     &mElevationLabelPlusMinus})
    boolean(*field);
  int16(mCurrentDimUnit);
  if (version == 30)
    return filer->filerStatus();
  filer->readBool(&mCreateDimOverride);
  filer->readBool(&mReferenceDisplayFlag);
  filer->readUInt16(&mMaxFacetsOnCircle);
  boolean(mAlwaysUpdateLayerKeyStyle);
  std::uint32_t low = 0, high = 0;
  filer->readUInt32(&low);
  filer->readUInt32(&high);
  // The high half is widened before the shift, because shifting a 32-bit value by 32 is undefined.
  // The halves 2 and 1 give back 0x100000002.
  mLayerKeyUpdateStamp = (std::uint64_t(high) << 32) | low;
  if (version == 41)
    mReadVersions.qdfInFields(filer);
  return filer->filerStatus();
}

// Fills in what the version did not hold and, for a file, notes in the drawing's packet which
// release wrote it. Copy and undo reads stop before the notes, as they say nothing about a file.
void QorDbVarsQdfSetup::recordReadVersion(std::int16_t version, bool fromFile, bool dxf)
{
  if (version < 40) {
    takeRegistryFlags(database());
    mReferenceDisplayFlag = false;
    // A value for old records in place of the 500 that new records start from in the registry
    // defaults.
    mMaxFacetsOnCircle = 128;
  }
  if (!fromFile)
    return;
  // Adds to the versions already noted and does not replace them: starting from 0x10, reading a
  // version 30 record gives 0x14.
  mReadVersions.value |= readVersionBit(version);
  if (QorDatabaseDataQorCore* packet = setupPacketOf(database())) {
    packet->setReleaseGeneration(releaseGenerationOf(version), version);
    packet->noteFileRead(dxf);
  }
}

Kymo::ErrorStatus QorDbVarsQdfSetup::qdfInFields(KyDbQdfFiler* filer)
{
  QorQdfInFieldsGuard guard(filer, this, QorDbVarsQdfSetup::desc());
  if (auto es = QorDbVars::qdfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = 0;
  if (auto es = filer->readInt16(&version); es != Kymo::eOk)
    return es;
  setVersion(version);
  // The fields of a later version are unknown, so the record is made a proxy and not read wrongly.
  // The drawing is marked as newer only if the data came from a file.
  if (version > kCurrentVersion) {
    if (filer->filerType() == KyDb::kFileFiler)
      markNewer(database(), false);
    return qorQdfFail(filer, Kymo::eMakeMeProxy);
  }
  // Versions from 20 to 29 may pass here, because a legacy boolean may have to be skipped before
  // the fields. After that step the version must be one of the known ones, or the record becomes a
  // proxy too.
  if (!knownVersion(version) && !(version >= 20 && version <= 29))
    return qorQdfFail(filer, Kymo::eMakeMeProxy);
  if (auto es = qorQdfSkipLegacyBoolean(filer, version); es != Kymo::eOk)
    return es;
  if (!knownVersion(version))
    return qorQdfFail(filer, Kymo::eMakeMeProxy);
  if (auto es = readLayout(filer, version); es != Kymo::eOk)
    return es;
  recordReadVersion(version, filer->filerType() == KyDb::kFileFiler, false);
  // Follows the unit just read, since the reader stores it directly and does not go through
  // setLinearUnit, which would also have set the tolerances.
  qorSetTolerancesForUnit(mLinearUnit);
  return Kymo::eOk;
}

// ---- DXF filing ----

namespace {
constexpr int kLayerStandardsGroup = 9, kLayerKeyStyleGroup = 330;
} // namespace

void QorDbVarsQdfSetup::writeDxfGroups(KyDbDxfFiler* filer) const
{
  // Drawing versions below 22 get the short form: no facet deviation, layer file, label flags or
  // later fields, and the noted layer standard alone in place of the pair.
  const bool newer = filer->drawingVersion() >= 22;
  filer->writeInt16(70, std::int16_t(mScaleOnInsert));
  filer->writeInt16(71, std::int16_t(mLinearUnit));
  // The host settings are taken from the drawing here, although the native format leaves them out.
  filer->writeInt16(72, std::int16_t(linearDispFormat()));
  filer->writeInt16(73, std::int16_t(linearPrec()));
  filer->writeInt16(74, std::int16_t(angularDispFormat()));
  filer->writeInt16(75, std::int16_t(mAngularAzimuth));
  filer->writeInt16(76, std::int16_t(angularPrec()));
  filer->writeInt16(77, std::int16_t(mElevationPrec));
  filer->writeInt16(78, std::int16_t(mCoordinatePrec));
  filer->writeInt16(79, std::int16_t(mCivilDimaltd));
  filer->writePoint3d(10, mDrawingBasePoint);
  filer->writePoint3d(11, mNorthEastBasePoint);
  filer->writeDouble(50, mNorthRotation);
  filer->writeDouble(40, mDrawingScale);
  filer->writeDouble(41, mVerticalScale);
  filer->writeDouble(42, mTextHeight);
  filer->writeDouble(44, mCivilDimexo);
  filer->writeDouble(45, mCivilDimscale);
  filer->writeDouble(46, mCivilDimaltf);
  filer->writeInt32(90, mCivilStateFlag1);
  filer->writeInt32(91, mCivilStateFlag2);
  filer->writeInt32(92, mCivilStateFlag3);
  filer->writeInt16(270, std::int16_t(mAreaDisplayUnit));
  filer->writeInt16(271, std::int16_t(mAreaPrec));
  filer->writeInt16(272, std::int16_t(mVolumeDisplayUnit));
  filer->writeInt16(273, std::int16_t(mVolumePrec));
  filer->writeString(2, mAreaSuffix);
  filer->writeString(3, mVolumeSuffix);
  filer->writeString(4, mLayerKeyStandard);
  filer->writeString(6, mCivilTextStyle);
  filer->writeString(7, mCivilDimpost);
  filer->writeString(8, mCivilDimapost);
  filer->writeObjectId(kLayerKeyStyleGroup, mLayerKeyStyleId);
  filer->writeString(kLayerStandardsGroup, newer ? layerStandardPair() : mLayerStandardOld);
  if (!newer)
    return;
  // dxfInFields relies on this cut: for drawing versions up to 21 it takes the deviation from the
  // drawing, as no group 43 was written.
  filer->writeDouble(43, mFacetDev);
  filer->writeString(5, mLayerFile);
  filer->writeInt16(171, std::int16_t(mSuperScript));
  filer->writeInt16(172, std::int16_t(mSuperScriptZeroSupression));
  filer->writeInt16(173, std::int16_t(mElevationLabelPlus));
  filer->writeInt16(174, std::int16_t(mElevationLabelPlusMinus));
  filer->writeInt16(175, std::int16_t(mCurrentDimUnit));
  filer->writeBool(280, mCreateDimOverride);
  // Beyond the file layout: the copy, undo and bag filers carry every field.
  filer->writeInt16(281, mReferenceDisplayFlag);
  filer->writeInt16(176, std::int16_t(mMaxFacetsOnCircle));
  filer->writeInt16(282, std::int16_t(mAlwaysUpdateLayerKeyStyle));
  // One 64-bit group holds the whole stamp, so it needs no splitting as in the native format.
  filer->writeInt64(160, std::int64_t(mLayerKeyUpdateStamp));
}

Kymo::ErrorStatus QorDbVarsQdfSetup::dxfOutFields(KyDbDxfFiler* filer) const
{
  if (qorIsDxfFileFiler(filer))
    return Kymo::eNotImplemented;
  if (auto es = QorDbVars::dxfOutFields(filer); es != Kymo::eOk)
    return es;
  if (auto es = qorDxfOutVersion(filer, "QorDbVarsQdfSetup", kCurrentVersion); es != Kymo::eOk)
    return es;
  writeDxfGroups(filer);
  return filer->filerStatus();
}

// Takes groups in any order until one comes that it does not know. Most values go through the
// setters, whose status is not looked at: a value out of range leaves the field as it was and
// reading goes on.
Kymo::ErrorStatus QorDbVarsQdfSetup::readDxfGroups(KyDbDxfFiler* filer)
{
  // The linear unit doubles as the dimension unit when no group 175 is present. With 175 = 31
  // before 71 = 25 the dimension unit stays 31; with 71 alone it becomes 25; when 175 comes later
  // it simply replaces the copy.
  bool dimUnitSeen = false;
  KyDbDxfItem item;
  Kymo::ErrorStatus es;
  while ((es = filer->readItem(&item)) == Kymo::eOk) {
    const int i = int(item.isWellFormed() ? 0 : 1);
    if (i != 0)
      return qorDxfFail(filer, Kymo::eInvalidDxfCode);
    const auto n = [&item] { return int(item.asInt()); };
    const auto d = [&item] { return item.asDouble(); };
    const auto s = [&item] { return item.asString().c_str(); };
    switch (item.code) {
    case 70:
      setScaleOnInsert(n());
      break;
    case 71:
      // A unit from the data goes in as it stands: the deviation came with it.
      if (isLinearUnit(n())) {
        assertWriteEnabled();
        mLinearUnit = n();
      }
      if (!dimUnitSeen)
        setCurrentDimUnit(n());
      break;
    case 72:
      // Unlike the native reader, the setters for groups 72, 73, 74 and 76 set pending bits, so
      // these values are passed on to the drawing when the record closes.
      setLinearDispFormat(n());
      break;
    case 73:
      setLinearPrec(n());
      break;
    case 74:
      setAngularDispFormat(n());
      break;
    case 75:
      setAngularAzimuth(n());
      break;
    case 76:
      setAngularPrec(n());
      break;
    case 77:
      setElevationPrec(n());
      break;
    case 78:
      setCoordinatePrec(n());
      break;
    case 79:
      setCivilDimaltd(n());
      break;
    case 10:
      setDrawingBasePoint(item.asPoint());
      break;
    case 11:
      setNorthEastBasePoint(item.asPoint());
      break;
    case 50:
      setNorthRotation(d());
      break;
    case 40:
      setDrawingScale(d());
      break;
    case 41:
      setVerticalScale(d());
      break;
    case 42:
      setTextHeight(d());
      break;
    case 44:
      setCivilDimexo(d());
      break;
    case 45:
      setCivilDimscale(d());
      break;
    case 46:
      setCivilDimaltf(d());
      break;
    case 90:
      setCivilStateFlag1(n());
      break;
    case 91:
      setCivilStateFlag2(n());
      break;
    case 92:
      setCivilStateFlag3(n());
      break;
    case 270:
      setAreaDisplayUnit(n());
      break;
    case 271:
      setAreaPrec(n());
      break;
    case 272:
      setVolumeDisplayUnit(n());
      break;
    case 273:
      setVolumePrec(n());
      break;
    case 2:
      setAreaSuffix(s());
      break;
    case 3:
      setVolumeSuffix(s());
      break;
    case 4:
      setLayerKeyStandard(s());
      break;
    case 6:
      setCivilTextStyle(s());
      break;
    case 7:
      setCivilDimpost(s());
      break;
    case 8:
      setCivilDimapost(s());
      break;
    case kLayerKeyStyleGroup:
      break;
    case kLayerStandardsGroup:
      // Write access is asked for here because the split writes the two fields directly, without a
      // setter that would do it.
      assertWriteEnabled();
      splitLayerStandardPair(item.asString());
      break;
    case 43:
      setFacetDev(d());
      break;
    case 5:
      setLayerFile(s());
      break;
    case 171:
      setSuperScript(n());
      break;
    case 172:
      setSuperScriptZeroSupression(n());
      break;
    case 173:
      setElevationLabelPlus(n());
      break;
    case 174:
      setElevationLabelPlusMinus(n());
      break;
    case 175:
      dimUnitSeen = true;
      setCurrentDimUnit(n());
      break;
    case 280:
      setCreateDimOverride(n() != 0);
      break;
    case 281:
      setReferenceDisplayFlag(n() != 0);
      break;
    case 176:
      // The range is tested before narrowing, as in the registry defaults, so that a large number
      // cannot wrap round into the allowed range. Here such a value is dropped without a message.
      if (n() >= 0 && n() <= 0xffff)
        setMaxFacetsOnCircle(std::uint16_t(n()));
      break;
    case 282:
      setAlwaysUpdateLayerKeyStyle(n());
      break;
    case 160:
      // The setter lets the stamp move forward only, so reading into a record with a later stamp
      // keeps the later one.
      setLayerKeyUpdateStamp(std::uint64_t(item.asInt()));
      break;
    default:
      // The group belongs to whatever reads next, so it is put back and not swallowed.
      filer->pushBackItem();
      return Kymo::eOk;
    }
  }
  // The end of the data is a normal end of the record; any other failure to read an item is an
  // error.
  return es == Kymo::eEndOfFile ? Kymo::eOk : qorDxfFail(filer, Kymo::eInvalidDxfCode);
}

Kymo::ErrorStatus QorDbVarsQdfSetup::dxfInFields(KyDbDxfFiler* filer)
{
  if (auto es = QorDbVars::dxfInFields(filer); es != Kymo::eOk)
    return es;
  if (!filer->atSubclassData("QorDbVarsQdfSetup"))
    return qorDxfFail(filer, Kymo::eDxfNotSupported);
  // Data without a version group is taken as current. The item read in its place is put back,
  // since it is already the first field.
  std::int16_t version = kCurrentVersion;
  KyDbDxfItem item;
  if (filer->readItem(&item) == Kymo::eOk && item.code == KyDbDxfCode::kClassVersion)
    version = std::int16_t(item.asInt());
  else
    filer->pushBackItem();
  // A bag filer is the one treated like a file here: only with it is the release noted and the
  // version held to the known list. The other filers return earlier.
  const bool bag = filer->filerType() == KyDb::kBagFiler;
  if (version > kCurrentVersion) {
    if (bag)
      markNewer(database(), true);
    return qorDxfFail(filer, Kymo::eMakeMeProxy);
  }
  setVersion(version);
  if (auto es = readDxfGroups(filer); es != Kymo::eOk)
    return es;
  if (version < 40)
    takeRegistryFlags(database());
  // Done after the groups, so the drawing's facetres also replaces a deviation that did come with
  // the data.
  if (filer->drawingVersion() <= 21 && database())
    mFacetDev = database()->facetres();
  if (!bag)
    return Kymo::eOk;
  if (!knownVersion(version))
    return qorDxfFail(filer, Kymo::eMakeMeProxy);
  recordReadVersion(version, true, true);
  return Kymo::eOk;
}

// ---- per-drawing access ----

Kymo::ErrorStatus QorDbVarsQdfSetup::openSetUpObject(QorDbVarsQdfSetup*& object, KyDbObjectId id,
                                                     KyDbOpenMode mode, bool openErased)
{
  return qorOpenFamilyObject(object, id, mode, openErased);
}

Kymo::ErrorStatus QorDbVarsQdfSetup::openSetUpInTransaction(QorDbVarsQdfSetup*& object,
                                                            KyDbObjectId id, KyDbOpenMode mode,
                                                            bool openErased)
{
  return qorOpenFamilyObjectInTransaction(object, id, mode, openErased);
}

// The id cached in the packet saves the dictionary lookup. Nothing is created, and the result is
// null for a drawing without the record, so this is the way to ask whether there is one.
KyDbObjectId QorDbVarsQdfSetup::idForDatabase(KyDbDatabase* database)
{
  database = orWorking(database);
  if (!database)
    return {};
  if (QorDatabaseDataQorCore* packet = setupPacketOf(database);
      packet && !packet->m_setUpVarsId.isNull())
    return packet->m_setUpVarsId;
  return QorDbVars::idOf(kEntryName, database);
}

// Opens the record by its cached id, or finds or makes it. The caller closes it. Null means there
// is no drawing, the entry cannot be opened in this mode, or a running deep clone forbids making
// one.
QorDbVarsQdfSetup* QorDbVarsQdfSetup::openForDatabase(KyDbOpenMode mode, KyDbDatabase* database)
{
  database = orWorking(database);
  if (!database)
    return nullptr;
  QorDatabaseDataQorCore* packet = setupPacketOf(database);
  if (packet && !packet->m_setUpVarsId.isNull()) {
    QorDbVarsQdfSetup* cached = nullptr;
    // A cached id that no longer opens, for instance of an erased record, is not an error: the
    // search by name follows, and its result replaces the cached id.
    if (openSetUpObject(cached, packet->m_setUpVarsId, mode) == Kymo::eOk)
      return cached;
  }
  auto* made = QorDbVarsQdfSetup::cast(
      QorDbVars::getOrCreate(QorDbVarsQdfSetup::desc(), kEntryName, mode, database));
  if (made && packet)
    packet->setSetUpVarsId(made->objectId());
  return made;
}

namespace {

// Copies the value out before closing, so `get` must return a value and not a pointer into the
// record. The fallback is used only when no record can be opened or made.
template <class T, class Get> T readSetUp(KyDbDatabase* database, T fallBack, Get get)
{
  QorDbVarsQdfSetup* setUp = QorDbVarsQdfSetup::openForDatabase(KyDbOpenMode::eForRead, database);
  if (!setUp)
    return fallBack;
  const T value = get(*setUp);
  setUp->close();
  return value;
}

// Closing the changed record triggers subClose, which passes the settings on to the drawing. By
// default a record that cannot be opened counts as success; callers that need to know pass another
// status in `unopened`.
template <class T>
Kymo::ErrorStatus writeSetUp(KyDbDatabase* database, T value,
                             Kymo::ErrorStatus (QorDbVarsQdfSetup::*set)(T),
                             Kymo::ErrorStatus unopened = Kymo::eOk)
{
  QorDbVarsQdfSetup* setUp = QorDbVarsQdfSetup::openForDatabase(KyDbOpenMode::eForWrite, database);
  if (!setUp)
    return unopened;
  const Kymo::ErrorStatus es = (setUp->*set)(value);
  setUp->close();
  return es;
}

} // namespace

int qorDrawingLinearUnit(KyDbDatabase* database)
{
  // The fallback 31 is the imperial built-in default of "LinearUnit"; qorCurrentDimUnit falls back
  // to the same code.
  return readSetUp(database, 31, [](const QorDbVarsQdfSetup& s) { return s.linearUnit(); });
}

double qorAnnotationTextHeight(KyDbDatabase* database)
{
  // Resolved here already, because the paper space question needs the actual drawing and not null.
  database = orWorking(database);
  QorAppEditorServices* editor = QorCoreServices::editorServices();
  const bool paper = editor && database && editor->isPaperSpaceCurrent(database);
  // In paper space the height is used as it is; in model space it grows by the drawing scale. The
  // metric defaults give 3.175 times 100 = 317.5, and the fallback is the imperial 0.125 times 96
  // = 12.
  return readSetUp(database, paper ? 0.125 : 0.125 * 96, [paper](const QorDbVarsQdfSetup& s) {
    return paper ? s.textHeight() : s.textHeight() * s.drawingScale();
  });
}

int qorSuperScript(KyDbDatabase* database)
{
  return readSetUp(database, 1, [](const QorDbVarsQdfSetup& s) { return s.superScript(); });
}

int qorSuperScriptZeroSupression(KyDbDatabase* database)
{
  return readSetUp(database, 1,
                   [](const QorDbVarsQdfSetup& s) { return s.superScriptZeroSupression(); });
}

int qorElevationLabelPlus(KyDbDatabase* database)
{
  return readSetUp(database, 1, [](const QorDbVarsQdfSetup& s) { return s.elevationLabelPlus(); });
}

int qorElevationLabelPlusMinus(KyDbDatabase* database)
{
  return readSetUp(database, 1,
                   [](const QorDbVarsQdfSetup& s) { return s.elevationLabelPlusMinus(); });
}

int qorCurrentDimUnit(KyDbDatabase* database)
{
  return readSetUp(database, 31, [](const QorDbVarsQdfSetup& s) { return s.currentDimUnit(); });
}

Kymo::ErrorStatus qorSetSuperScript(KyDbDatabase* database, int on)
{
  return writeSetUp(database, on, &QorDbVarsQdfSetup::setSuperScript);
}

Kymo::ErrorStatus qorSetSuperScriptZeroSupression(KyDbDatabase* database, int on)
{
  return writeSetUp(database, on, &QorDbVarsQdfSetup::setSuperScriptZeroSupression);
}

Kymo::ErrorStatus qorSetElevationLabelPlus(KyDbDatabase* database, int on)
{
  return writeSetUp(database, on, &QorDbVarsQdfSetup::setElevationLabelPlus);
}

Kymo::ErrorStatus qorSetElevationLabelPlusMinus(KyDbDatabase* database, int on)
{
  return writeSetUp(database, on, &QorDbVarsQdfSetup::setElevationLabelPlusMinus);
}

Kymo::ErrorStatus qorSetCurrentDimUnit(KyDbDatabase* database, int unit)
{
  return writeSetUp(database, unit, &QorDbVarsQdfSetup::setCurrentDimUnit);
}

bool qorReferenceDisplayFlag(KyDbDatabase* database)
{
  return readSetUp(database, false,
                   [](const QorDbVarsQdfSetup& s) { return s.referenceDisplayFlag(); });
}

Kymo::ErrorStatus qorSetReferenceDisplayFlag(KyDbDatabase* database, bool on)
{
  // Here a record that cannot be opened is an error, unlike for the other setters of this group.
  return writeSetUp(database, on, &QorDbVarsQdfSetup::setReferenceDisplayFlag, Kymo::eInvalidInput);
}

bool qorWorkingDbIsFromNewerRelease()
{
  const QorDatabaseDataQorCore* packet =
      setupPacketOf(hostApplicationServices()->workingDatabase());
  // True once markNewer has put its mark on the packet during reading. Without a packet nothing is
  // known, and the answer is false.
  return packet && packet->m_releaseGeneration > QorDbVarsQdfSetup::kReleaseGeneration;
}

bool qorIsDrawingFileFromOlderRelease(const std::string& path)
{
  if (path.empty())
    return false;
  // A drawing of its own for the question, gone when the function returns. The packet belongs to
  // it, so the generation has to be compared before that.
  KyDbDatabase drawing(false);
  if (drawing.readDrawingFile(path) != Kymo::eOk)
    return false;
  // Reading the entry is what records the release that wrote it.
  QorDbVarsQdfSetup* setUp = nullptr;
  // Opened by id and not through openForDatabase, which would make a missing record. A file
  // without one gives a null id, fails to open, and is not reported as older.
  if (QorDbVarsQdfSetup::openSetUpObject(setUp, QorDbVarsQdfSetup::idForDatabase(&drawing),
                                         KyDbOpenMode::eForRead) != Kymo::eOk)
    return false;
  setUp->close();
  const QorDatabaseDataQorCore* packet = setupPacketOf(&drawing);
  return packet && packet->m_releaseGeneration < QorDbVarsQdfSetup::kReleaseGeneration;
}

void qorInstallSetUpUnitSource()
{
  // Reading a unit never makes the record: a drawing without one keeps the
  // object library free to unload.
  qorSetLinearUnitSource([](KyDbDatabase* database) -> std::optional<int> {
    // Nothing is returned when the record is missing or does not open, which leaves the choice of
    // a unit to the asker. A null drawing means the working one, as idForDatabase resolves it.
    QorDbVarsQdfSetup* setUp = nullptr;
    if (QorDbVarsQdfSetup::openSetUpObject(setUp, QorDbVarsQdfSetup::idForDatabase(database),
                                           KyDbOpenMode::eForRead) != Kymo::eOk)
      return std::nullopt;
    const int unit = setUp->linearUnit();
    setUp->close();
    return unit;
  });
}
