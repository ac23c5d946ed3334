// QorRoofAutomation.h - IQorRoof, the automation class of roofs: the palette
// settings object that the add prompt and roof tools hold, read and written
// by name and by DISPID, and handed to a roof.
#pragma once
#include <map>

#include "KyErrorStatus.h"
#include "QorEdifexAutomation.h"

class KyDbDatabase;
class QorDbRoof;

/// The DISPIDs of IQorRoof.
enum QorRoofDispid : DISPID {
  kQorRoofThickness = 0x21100,
  kQorRoofEdgeCut = 0x21101,
  kQorRoofShape = 0x21103,
};

/// The roof shapes of the Shape property.
enum QorRoofShapeCode : int {
  kQorRoofShapeSingle = 0,
  kQorRoofShapeDouble = 1,
  kQorRoofShapeGable = 2
};

/// The values the edges a create prompt or tool makes next take, kept by
/// the settings object and shown through the roof class's property
/// handlers: lengths in drawing units, slopes in radians, each rise over
/// its run kept in step with its slope.
enum QorRoofCreationDispid : DISPID {
  kQorRoofCreateShape = 0x2110D,
  kQorRoofCreateOverhang = 0x2110E,
  kQorRoofCreatePlateHeight = 0x2110F,
  kQorRoofCreatePlateRise = 0x21110,
  kQorRoofCreatePlateRun = 0x21111,
  kQorRoofCreatePlateSlope = 0x21112,
  kQorRoofCreateUpperHeight = 0x21113,
  kQorRoofCreateUpperRise = 0x21114,
  kQorRoofCreateUpperRun = 0x21115,
  kQorRoofCreateUpperSlope = 0x21116,
};

/// The Overhang property's second interface: whether new edges get no
/// overhang, the overhang value kept as it is.
struct IQorRoofOverhangState : IUnknown {
  static constexpr IID iid = {
      0x3B1F6C52, 0x9D0E, 0x4A57, {0x8E, 0x21, 0x6A, 0x0C, 0x4D, 0x93, 0x17, 0xB4}};
  virtual HRESULT GetOverhangOff(IUnknown* object, std::int32_t* off) = 0;
  virtual HRESULT SetOverhangOff(IUnknown* object, std::int32_t off) = 0;
};

/// IQorRoof's class: class id, interface id and property table.
QOR_EDIFEX_API const QorAutomationClass& qorRoofAutomationClass();

/// Refuses (E_INVALIDARG, the value kept) a thickness not above 0, an edge
/// cut other than 0 (plumb) or 1 (square) and a shape out of range.
class QOR_EDIFEX_API QorRoofSettings : public QorAutomationObject {
public:
  QorRoofSettings();

  /// The roof's thickness and edge cut, and the shape of its first edge;
  /// sinks hear of those that change.
  void takeFrom(const QorDbRoof& roof);
  /// The same; the runs of the creation values, until set, become the
  /// standard run of `database`.
  void takeFrom(const QorDbRoof& roof, KyDbDatabase* database);
  /// Gives the roof the thickness and the edge cut; the shape is for the
  /// edges a prompt or tool makes next.
  Kymo::ErrorStatus applyTo(QorDbRoof& roof) const;
  Kymo::ErrorStatus applyTo(QorDbRoof& roof, KyDbDatabase* database) const;

  /// A creation value; the defaults are those of a new roof's edges (single
  /// slope, 30 degrees from 0, no overhang, the upper face 1000 higher at
  /// 15 degrees, runs of 100).
  double creationValue(DISPID id) const;
  /// E_INVALIDARG, nothing changed, for another property, a value that is
  /// not finite, a negative overhang or rise, a run not above 0, a slope
  /// outside 0 to a half turn or a shape outside 0 to 2. A slope gives its rise, a rise or run the
  /// slope; the connected sinks hear of each value that changed.
  HRESULT setCreationValue(DISPID id, double value);
  bool overhangOff() const { return mOverhangOff; }
  void setOverhangOff(bool off) { mOverhangOff = off; }

protected:
  HRESULT validate(DISPID id, const VARIANT& value) const override;

private:
  /// The value without the others that follow it; true when it changed.
  bool store(DISPID id, double value);

  std::map<DISPID, double> mCreation;
  bool mOverhangOff = false;
  bool mRunsSet = false;
};

/// The settings object behind an automation object; null for another one.
QOR_EDIFEX_API QorRoofSettings* qorRoofSettingsOf(IUnknown* object);

/// Enters the creation properties' handlers for the roof class, adds them
/// to its palette and makes IQorRoof's objects for its class id; the second
/// call takes them away.
void qorRegisterRoofCreationServices();
void qorUnregisterRoofCreationServices();
