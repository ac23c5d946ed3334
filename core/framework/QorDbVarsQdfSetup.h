// QorDbVarsQdfSetup.h - the drawing set-up variables: one record per drawing
// in the family dictionary "QOR_VARS" under "QOR_VARS_QDF_SETUP", with the
// drawing's linear unit, display formats, scales, area and volume units,
// the layer standard and the faceting limits; and the test whether a
// drawing was written by a newer release.
#pragma once
#include <cstdint>
#include <string>

#include "KyDbObjectId.h"
#include "KyGePoint3d.h"
#include "QorBitFlag.h"
#include "QorDbDictRecord.h"

class KyDbDatabase;

/// The base of the family's variables records; adds hooks around changes.
class QorDbVars : public QorDbDictRecord {
public:
  KYRX_DECLARE_MEMBERS(QorDbVars)
  static constexpr std::int16_t kFirstVersion = 1;
  static constexpr std::int16_t kCurrentVersion = 40;
  static constexpr const char* kDictionaryName = "QOR_VARS";

  QorDbVars() : QorDbDictRecord() {}

  std::int16_t firstVersion() const override { return kFirstVersion; }
  std::int16_t currentVersion() const override { return kCurrentVersion; }
  /// After `applyToDatabase` when a modified record is closed.
  virtual void afterModifiedClose() {}
  /// When the record is opened for write.
  virtual void beforeModify() {}
  /// When a modified record is closed: carries settings over to the host drawing.
  virtual void applyToDatabase() {}

  Kymo::ErrorStatus subOpen(KyDbOpenMode mode) override;
  Kymo::ErrorStatus subClose() override;
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;

  /// The entry of "QOR_VARS", opened in the mode; made with its registry and
  /// database defaults when missing (not while a deep clone into the drawing
  /// runs). Null for a class not derived from QorDbVars or on failure.
  static QorDbVars* getOrCreate(const KyRxClass* cls, const std::string& entryName,
                                KyDbOpenMode mode, KyDbDatabase* database);
  /// The entry's id when it is a variables record; null otherwise.
  static KyDbObjectId idOf(const std::string& entryName, KyDbDatabase* database);
};

/// The drawing set-up variables. Every getter asks for read access and every
/// setter validates first, then does nothing for an equal value.
class QorDbVarsQdfSetup : public QorDbVars {
public:
  KYRX_DECLARE_MEMBERS(QorDbVarsQdfSetup)
  static constexpr std::int16_t kFirstVersion = 1;
  static constexpr std::int16_t kCurrentVersion = 41;
  static constexpr const char* kEntryName = "QOR_VARS_QDF_SETUP";
  /// The notice posted when the facet deviation changes.
  static constexpr const char* kFacetDevNotice = "QORDBVARSQDFSETUP|FACETDEV";
  /// The release generation of drawings of this release.
  static constexpr int kReleaseGeneration = 4;
  /// Marks a drawing whose set-up is newer than this release can read.
  static constexpr int kNewerReleaseGeneration = 32767;

  QorDbVarsQdfSetup();

  std::int16_t firstVersion() const override { return kFirstVersion; }
  std::int16_t currentVersion() const override { return kCurrentVersion; }

  int scaleOnInsert() const;
  Kymo::ErrorStatus setScaleOnInsert(int on);
  /// 2, 23, 24, 25 (metric) or 30, 31 (imperial).
  int linearUnit() const;
  /// Converts the facet deviation to the new unit and derives the tolerances for it.
  Kymo::ErrorStatus setLinearUnit(int unit);
  int angularAzimuth() const;
  Kymo::ErrorStatus setAngularAzimuth(int value);
  int elevationPrec() const;
  Kymo::ErrorStatus setElevationPrec(int value);
  int coordinatePrec() const;
  Kymo::ErrorStatus setCoordinatePrec(int value);
  KyGePoint3d drawingBasePoint() const;
  Kymo::ErrorStatus setDrawingBasePoint(const KyGePoint3d& point);
  KyGePoint3d northEastBasePoint() const;
  Kymo::ErrorStatus setNorthEastBasePoint(const KyGePoint3d& point);
  /// Radians.
  double northRotation() const;
  Kymo::ErrorStatus setNorthRotation(double radians);
  double drawingScale() const;
  Kymo::ErrorStatus setDrawingScale(double scale);
  double verticalScale() const;
  Kymo::ErrorStatus setVerticalScale(double scale);
  /// In drawing units.
  double textHeight() const;
  Kymo::ErrorStatus setTextHeight(double height);
  /// In drawing units.
  double facetDev() const;
  /// Posts the facet-deviation notice for the drawing.
  Kymo::ErrorStatus setFacetDev(double deviation);
  int areaDisplayUnit() const;
  Kymo::ErrorStatus setAreaDisplayUnit(int unit);
  int areaPrec() const;
  Kymo::ErrorStatus setAreaPrec(int value);
  std::string areaSuffix() const;
  Kymo::ErrorStatus setAreaSuffix(const char* text);
  int volumeDisplayUnit() const;
  Kymo::ErrorStatus setVolumeDisplayUnit(int unit);
  int volumePrec() const;
  Kymo::ErrorStatus setVolumePrec(int value);
  std::string volumeSuffix() const;
  Kymo::ErrorStatus setVolumeSuffix(const char* text);
  int civilStateFlag1() const;
  Kymo::ErrorStatus setCivilStateFlag1(int value);
  int civilStateFlag2() const;
  Kymo::ErrorStatus setCivilStateFlag2(int value);
  int civilStateFlag3() const;
  Kymo::ErrorStatus setCivilStateFlag3(int value);
  int civilDimaltd() const;
  Kymo::ErrorStatus setCivilDimaltd(int value);
  std::string civilTextStyle() const;
  Kymo::ErrorStatus setCivilTextStyle(const char* text);
  std::string civilDimpost() const;
  Kymo::ErrorStatus setCivilDimpost(const char* text);
  std::string civilDimapost() const;
  Kymo::ErrorStatus setCivilDimapost(const char* text);
  double civilDimexo() const;
  Kymo::ErrorStatus setCivilDimexo(double value);
  double civilDimscale() const;
  Kymo::ErrorStatus setCivilDimscale(double value);
  double civilDimaltf() const;
  Kymo::ErrorStatus setCivilDimaltf(double value);
  std::string layerKeyStandard() const;
  Kymo::ErrorStatus setLayerKeyStandard(const char* text);
  std::string layerStandard() const;
  std::string layerStandardOld() const;
  /// Null clears. A tab is refused (eInvalidInput): the filed pair is tab-joined.
  /// Without a drawing (own or working) eNoDatabase.
  Kymo::ErrorStatus setLayerStandard(const char* text);
  KyDbObjectId layerKeyStyleId() const;
  Kymo::ErrorStatus setLayerKeyStyleId(KyDbObjectId id);
  /// The registry's "LayerFile" default, not this record's field.
  static std::string layerFile();
  std::string layerFileField() const;
  Kymo::ErrorStatus setLayerFile(const char* text);
  int superScript() const;
  Kymo::ErrorStatus setSuperScript(int on);
  int superScriptZeroSupression() const;
  Kymo::ErrorStatus setSuperScriptZeroSupression(int on);
  int elevationLabelPlus() const;
  Kymo::ErrorStatus setElevationLabelPlus(int on);
  int elevationLabelPlusMinus() const;
  Kymo::ErrorStatus setElevationLabelPlusMinus(int on);
  int currentDimUnit() const;
  Kymo::ErrorStatus setCurrentDimUnit(int unit);
  bool createDimOverride() const;
  Kymo::ErrorStatus setCreateDimOverride(bool on);
  bool referenceDisplayFlag() const;
  Kymo::ErrorStatus setReferenceDisplayFlag(bool on);
  /// 100 to 10000.
  std::uint16_t maxFacetsOnCircle() const;
  Kymo::ErrorStatus setMaxFacetsOnCircle(std::uint16_t count);
  /// Only a larger stamp is stored; a smaller one is ignored with eOk.
  std::uint64_t layerKeyUpdateStamp() const;
  Kymo::ErrorStatus setLayerKeyUpdateStamp(std::uint64_t stamp);
  int alwaysUpdateLayerKeyStyle() const;
  Kymo::ErrorStatus setAlwaysUpdateLayerKeyStyle(int on);
  /// Bits of the versions this record was read from (0x10: current).
  const QorBitFlag& readVersions() const { return mReadVersions; }
  /// The host's LUNITS, LUPREC, AUNITS and AUPREC (2, 4, 0, 0 without a drawing);
  /// the setters keep the value until the record carries it to the host.
  int linearDispFormat() const;
  Kymo::ErrorStatus setLinearDispFormat(int value);
  int linearPrec() const;
  Kymo::ErrorStatus setLinearPrec(int value);
  int angularDispFormat() const;
  Kymo::ErrorStatus setAngularDispFormat(int value);
  int angularPrec() const;
  Kymo::ErrorStatus setAngularPrec(int value);
  int pendingHostSettings() const { return mPendingHostSettings; }

  bool isMetric() const;
  bool isMetricUnit() const;
  /// An area in the square of the linear unit, in the area display unit.
  double areaToDisplayUnits(double area) const;
  /// A volume in the cube of the linear unit, in the volume display unit.
  double volumeToDisplayUnits(double volume) const;
  /// An area or volume of the drawing as the user reads it: in its display
  /// unit, to its places, with its suffix.
  std::string areaText(double area) const;
  std::string volumeText(double volume) const;
  /// Writes every field to the user's profile defaults (eInvalidInput without
  /// the library's registry information).
  Kymo::ErrorStatus saveAsDefaults() const;

  /// Registry defaults: metric or imperial by "LegacyQdfUnitMode" and the
  /// drawing's MEASUREMENT. A registry value the setter refuses falls back to
  /// the built-in default with a message.
  void setObjectDefaults(KyDbDatabase* database) override;
  void applyToDatabase() override;
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;

  /// The drawing's set-up id: cached, else the "QOR_VARS" entry; never creates.
  static KyDbObjectId idForDatabase(KyDbDatabase* database = nullptr);
  /// Opened in the mode, made on first demand; null on failure.
  static QorDbVarsQdfSetup* openForDatabase(KyDbOpenMode mode, KyDbDatabase* database = nullptr);
  /// eNotThatKindOfClass (closed again) for another class.
  static Kymo::ErrorStatus openSetUpObject(QorDbVarsQdfSetup*& object, KyDbObjectId id,
                                           KyDbOpenMode mode, bool openErased = false);
  /// Through the top transaction: 16 null id, 3 without transactions, 46 another class.
  static Kymo::ErrorStatus openSetUpInTransaction(QorDbVarsQdfSetup*& object, KyDbObjectId id,
                                                  KyDbOpenMode mode, bool openErased = false);

private:
  /// Asserts write access unless the value is equal; false when nothing is to change.
  template <class T> Kymo::ErrorStatus store(T& field, const T& value);
  Kymo::ErrorStatus storeText(std::string& field, const char* text, bool nullClears);
  Kymo::ErrorStatus storeDouble(double& field, double value, double tolerance);
  Kymo::ErrorStatus storeHostSetting(int& field, int value, int low, int high, int bit);
  Kymo::ErrorStatus readLayout(KyDbQdfFiler* filer, std::int16_t version);
  Kymo::ErrorStatus readDxfGroups(KyDbDxfFiler* filer);
  void writeDxfGroups(KyDbDxfFiler* filer) const;
  void takeRegistryFlags(KyDbDatabase* database);
  /// The release of a drawing read whole; `dxf` tells a DXF file from a .qdf one.
  void recordReadVersion(std::int16_t version, bool fromFile, bool dxf);
  std::string layerStandardPair() const;
  void splitLayerStandardPair(const std::string& pair);

  int mScaleOnInsert = 1;
  int mLinearUnit = 31;
  int mAngularAzimuth = 1;
  int mElevationPrec = 4;
  int mCoordinatePrec = 4;
  KyGePoint3d mDrawingBasePoint;
  KyGePoint3d mNorthEastBasePoint;
  double mNorthRotation = 0.0;
  double mDrawingScale = 96.0;
  double mVerticalScale = 96.0;
  double mTextHeight = 0.125;
  double mFacetDev = 0.5;
  int mAreaDisplayUnit = 56;
  int mAreaPrec = 2;
  std::string mAreaSuffix;
  int mVolumeDisplayUnit = 130;
  int mVolumePrec = 2;
  std::string mVolumeSuffix;
  int mCivilStateFlag1 = 0, mCivilStateFlag2 = 0, mCivilStateFlag3 = 0;
  int mCivilDimaltd = 2;
  std::string mCivilTextStyle = "Standard";
  std::string mCivilDimpost;
  std::string mCivilDimapost;
  double mCivilDimexo = 0.0625;
  double mCivilDimscale = 96.0;
  double mCivilDimaltf = 25.4;
  std::string mLayerKeyStandard;
  std::string mLayerStandard;
  KyDbObjectId mLayerKeyStyleId;
  std::string mLayerFile;
  std::string mLayerStandardOld;
  int mSuperScript = 1;
  int mSuperScriptZeroSupression = 1;
  int mElevationLabelPlus = 1;
  int mElevationLabelPlusMinus = 1;
  int mCurrentDimUnit = 31;
  bool mCreateDimOverride = true;
  bool mReferenceDisplayFlag = false;
  std::uint16_t mMaxFacetsOnCircle = 500;
  std::uint64_t mLayerKeyUpdateStamp = 0;
  int mAlwaysUpdateLayerKeyStyle = 1;
  QorBitFlag mReadVersions;
  int mPendingHostSettings = 0;
  int mLinearDispFormat = 2;
  int mLinearPrec = 4;
  int mAngularDispFormat = 0;
  int mAngularPrec = 2;
};

int qorDrawingLinearUnit(KyDbDatabase* database = nullptr);
double qorAnnotationTextHeight(KyDbDatabase* database = nullptr);
int qorSuperScript(KyDbDatabase* database = nullptr);
int qorSuperScriptZeroSupression(KyDbDatabase* database = nullptr);
int qorElevationLabelPlus(KyDbDatabase* database = nullptr);
int qorElevationLabelPlusMinus(KyDbDatabase* database = nullptr);
int qorCurrentDimUnit(KyDbDatabase* database = nullptr);
Kymo::ErrorStatus qorSetSuperScript(KyDbDatabase* database, int on);
Kymo::ErrorStatus qorSetSuperScriptZeroSupression(KyDbDatabase* database, int on);
Kymo::ErrorStatus qorSetElevationLabelPlus(KyDbDatabase* database, int on);
Kymo::ErrorStatus qorSetElevationLabelPlusMinus(KyDbDatabase* database, int on);
Kymo::ErrorStatus qorSetCurrentDimUnit(KyDbDatabase* database, int unit);
bool qorReferenceDisplayFlag(KyDbDatabase* database = nullptr);
Kymo::ErrorStatus qorSetReferenceDisplayFlag(KyDbDatabase* database, bool on);
/// True when the working drawing's set-up was written by a newer release:
/// commands refuse to work on such a drawing.
bool qorWorkingDbIsFromNewerRelease();
/// Whether the drawing file's set-up comes from an older release; false for
/// an empty path or any failure.
bool qorIsDrawingFileFromOlderRelease(const std::string& path);
/// Installs the set-up as the source of the drawings' linear unit for the geometry.
void qorInstallSetUpUnitSource();
/// The short name of a length unit code ("mm", "ft"); empty for another code.
std::string qorLengthUnitWord(int code);
/// An area or volume of the drawing (the working one for null) as its set-up
/// shows them (`areaText`, `volumeText`); a drawing without a set-up shows
/// the number in its own units to its linear precision.
std::string qorDrawingAreaText(double area, KyDbDatabase* database = nullptr);
std::string qorDrawingVolumeText(double volume, KyDbDatabase* database = nullptr);
