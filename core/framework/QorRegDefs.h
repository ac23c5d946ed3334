// QorRegDefs.h - registry definitions: short-lived objects that read and
// write the settings of one kind of thing (an object kind's creation
// defaults, a dialog's last values) under a key fixed for the caller, with
// lengths converted between the registry's unit and the drawing's.
#pragma once
#include <string>

#include "KyErrorStatus.h"
#include "KyWinUserTypes.h"

class KyDbDatabase;
class QorAppOvx;
class QorRegistryInfo;

/// Values under "<key word>\<kind>" and, for unit-dependent ones, a sub-key
/// named after the registry's unit ("\UNIT_MM", "\UNIT_IN", ...). Without
/// registry information every getter answers its default and every setter false.
class QorRegDefs {
public:
  /// The drawing's unit: 31 without a drawing; with `setUpFlag` the set-up is
  /// only looked up (a missing one is stood in for by its defaults, nothing
  /// is created), else it is opened or made.
  QorRegDefs(KyDbDatabase* database, QorAppOvx* application, const std::string& keyWord,
             const std::string& kindName, bool setUpFlag);
  virtual ~QorRegDefs() = default;
  QorRegDefs(const QorRegDefs&) = delete;
  QorRegDefs& operator=(const QorRegDefs&) = delete;

  int getInt(const std::string& name, int defaultValue) const;
  unsigned getUInt(const std::string& name, unsigned defaultValue) const;
  bool getBool(const std::string& name, bool defaultValue) const;
  double getDouble(const std::string& name, double defaultValue) const;
  std::string getString(const std::string& name, const char* defaultValue) const;
  bool setInt(const std::string& name, int value) const;
  bool setUInt(const std::string& name, unsigned value) const;
  bool setBool(const std::string& name, bool value) const;
  bool setDouble(const std::string& name, double value) const;
  /// A null text deletes the value.
  bool setString(const std::string& name, const char* text) const;

  int getUnitInt(const std::string& name, int defaultValue) const;
  unsigned getUnitUInt(const std::string& name, unsigned defaultValue) const;
  bool getUnitBool(const std::string& name, bool defaultValue) const;
  /// With `convert` the registry's value is taken to drawing units. Without
  /// registry information: the default in drawing units, whatever `convert` says.
  double getUnitDouble(const std::string& name, double defaultValue, bool convert = true) const;
  std::string getUnitString(const std::string& name, const char* defaultValue) const;
  bool setUnitInt(const std::string& name, int value) const;
  bool setUnitUInt(const std::string& name, unsigned value) const;
  bool setUnitBool(const std::string& name, bool value) const;
  /// With `convert` a length in drawing units is stored in the registry's unit.
  bool setUnitDouble(const std::string& name, double value, bool convert = true) const;
  bool setUnitString(const std::string& name, const char* text) const;

  bool isImperial() const { return mImperial; }
  int drawingUnit() const { return mDrawingUnit; }
  double toRegistryUnits(double x) const { return x * mToRegistryFactor; }
  double toDrawingUnits(double x) const { return x * mToDrawingFactor; }
  std::string key() const { return mKey; }
  std::string unitKey() const { return mUnitKey; }
  QorRegistryInfo* registryInfo() const { return mRegistryInfo; }
  void setRegistryInfo(QorRegistryInfo* info) { mRegistryInfo = info; }
  void setKeyWord(const std::string& keyWord);
  void setKindName(const std::string& kindName);
  /// 30 or 31, else eInvalidInput and no change.
  Kymo::ErrorStatus setImperialUnit(int unit);
  /// 2, 23, 24 or 25, else eInvalidInput and no change.
  Kymo::ErrorStatus setMetricUnit(int unit);

protected:
  QorAppOvx* application() const { return mApplication; }
  /// The application's user registry information reading the profile.
  void useUserProfile();

private:
  void update();

  int mDrawingUnit = 31;
  int mImperialUnit = 31;
  int mMetricUnit = 25;
  bool mImperial = true;
  double mToDrawingFactor = 1.0;
  double mToRegistryFactor = 1.0;
  QorAppOvx* mApplication = nullptr;
  QorRegistryInfo* mRegistryInfo = nullptr; // the application's, never owned
  std::string mKeyWord;
  std::string mKindName;
  std::string mKey;
  std::string mUnitKey;
};

/// Creation defaults of an object kind: "ObjectDefaults\<kind>".
class QorRegDefsStandardObj : public QorRegDefs {
public:
  QorRegDefsStandardObj(KyDbDatabase* database, QorAppOvx* application, const std::string& kindName,
                        bool setUpFlag);
};

/// A dialog's settings in the user's profile: "Dialogs\<application>-<dialog>".
class QorRegDefsUi : public QorRegDefs {
public:
  QorRegDefsUi(KyDbDatabase* database, QorAppOvx* application, const std::string& dialogName);

  bool getWindowRect(const std::string& name, WINDOWPLACEMENT& placement) const;
  bool getWindowPlacement(const std::string& name, WINDOWPLACEMENT& placement) const;
  bool setWindowRect(const std::string& name, const WINDOWPLACEMENT& placement) const;
  bool setWindowRectOf(const std::string& name, HWND window) const;
  bool setWindowPlacement(const std::string& name, const WINDOWPLACEMENT& placement) const;
  bool setWindowPlacementOf(const std::string& name, HWND window) const;

  /// When the low 16 bits of mask AND flags are zero, `value` is written under
  /// `nameA` and answered. Otherwise an unchanged `value` (equal to `compare`)
  /// writes nothing and is answered; a changed one writes `alternative` under
  /// both names and answers it.
  int saveValue(int mask, int flags, const std::string& nameA, const std::string& nameB, int value,
                int compare, int alternative) const;
  /// Reals are lengths: written in the registry's unit, compared within the
  /// equal-point tolerance.
  double saveValue(int mask, int flags, const std::string& nameA, const std::string& nameB,
                   double value, double compare, double alternative) const;
  std::string saveValue(int mask, int flags, const std::string& nameA, const std::string& nameB,
                        const std::string& value, const std::string& compare,
                        const std::string& alternative) const;
};

/// Dialog settings this library shares: "Dialogs\Common-<dialog>".
class QorRegDefsUiCommon : public QorRegDefsUi {
public:
  QorRegDefsUiCommon(KyDbDatabase* database, const std::string& dialogName);
  static std::string commonName() { return "Common"; }
};

/// Any key word and kind in the user's profile.
class QorRegDefsUser : public QorRegDefs {
public:
  QorRegDefsUser(KyDbDatabase* database, QorAppOvx* application, const std::string& keyWord,
                 const std::string& kindName);
};
