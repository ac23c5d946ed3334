// QorOpeningAutomation.h - the automation classes of openings: IQorOpeningBase,
// IQorOpenFiller, IQorOpening, IQorDoor and IQorWindow, the palette settings
// objects that create prompts and tools hold, read and written by name and by
// DISPID, and handed to an opening; with the insert mode, insert offset and
// sill mode that placing an opening reads.
#pragma once
#include "KyErrorStatus.h"
#include "QorEdifexAutomation.h"

class KyDbDatabase;
class QorDbOpenFiller;
class QorDbOpeningBase;

/// The DISPIDs of the opening interfaces; each interface has those of its kind.
enum QorOpeningDispid : DISPID {
  kQorOpeningWidth = 0x30000,
  kQorOpeningHeight = 0x30001,
  kQorOpeningRise = 0x30002,
  kQorOpeningStyleName = 0x30003,
  kQorOpeningFlipHingeOffset = 0x30004,
  kQorOpeningLeaf = 0x30010,
  kQorOpeningOpenPercent = 0x30011,
  kQorOpeningFrameWidth = 0x30012,
  kQorOpeningFrameDepth = 0x30013,
  kQorOpeningMeasureToOutside = 0x30014,
  kQorOpeningShape = 0x30020,
  /// A plain opening's profile definition, by name (shape 13).
  kQorOpeningProfileName = 0x30021,
  kQorOpeningInsertMode = 0x30030,
  kQorOpeningInsertOffset = 0x30031,
  kQorOpeningSillMode = 0x30032,
  /// The heights of the opening's bottom (a door's threshold, a window's
  /// sill) and top above the base of its host: kept one height apart.
  kQorOpeningSillHeight = 0x30033,
  kQorOpeningHeadHeight = 0x30034,
  /// A door's or window's standard size (its description in the style's
  /// list), the side its live dimensions measure to (0 to 2) and the angle
  /// in degrees its swing is drawn at (0 to 180).
  kQorOpeningStandardSize = 0x30040,
  kQorOpeningMeasureTo = 0x30041,
  kQorOpeningSwingAngle = 0x30042,
  /// The sill mode under the name the palette's placing extensions give it
  /// (1 the insert height is the sill's, 0 the head's): one value, two names.
  kQorOpeningVerticalAlignment = 0x20a07,
};

/// The classes: every opening's values (IQorOpeningBase), with a door's or
/// window's (IQorOpenFiller, IQorDoor, IQorWindow) or a plain opening's shape
/// and profile (IQorOpening); all with the three placing extensions. A
/// profile name the drawing lacks is refused when given to an opening of
/// shape 13 (eKeyNotFound).
QOR_EDIFEX_API const QorAutomationClass& qorOpeningBaseAutomationClass();
QOR_EDIFEX_API const QorAutomationClass& qorOpenFillerAutomationClass();
QOR_EDIFEX_API const QorAutomationClass& qorOpeningAutomationClass();
QOR_EDIFEX_API const QorAutomationClass& qorDoorAutomationClass();
QOR_EDIFEX_API const QorAutomationClass& qorWindowAutomationClass();

/// Refuses what an opening would refuse: a width or height not above 0, a
/// negative rise, leaf or frame depth, a frame width not finite (below 0 it
/// stands for the style's), an open percentage not a whole number from 0
/// to 100, a shape outside 0 to 13, an insert offset or a sill or head height
/// not finite, a measure-to side outside 0 to 2, a swing angle outside 0 to
/// 180 (E_INVALIDARG, the value kept).
class QOR_EDIFEX_API QorOpeningSettings : public QorAutomationObject {
public:
  explicit QorOpeningSettings(const QorAutomationClass& automationClass);

  /// The opening's values; sinks hear of those that change. The style is
  /// named from `database`, by default the opening's drawing (an opening not
  /// in a drawing yet names it from the drawing it will go into).
  void takeFrom(const QorDbOpeningBase& opening, KyDbDatabase* database);
  void takeFrom(const QorDbOpeningBase& opening);
  /// Gives the opening the values its class has; the style by name in
  /// `database`, by default its drawing (empty: none). Whatever end state the
  /// opening would take is taken; one it refuses changes nothing and answers
  /// the first refusal.
  Kymo::ErrorStatus applyTo(QorDbOpeningBase& opening, KyDbDatabase* database) const;
  Kymo::ErrorStatus applyTo(QorDbOpeningBase& opening) const;
  /// Lent an opening, the settings take its values; they don't follow it.
  HRESULT attachObject(KyDbObject* object) override;
  HRESULT detachObject() override;

protected:
  HRESULT validate(DISPID id, const VARIANT& value) const override;
  /// Keeps the sill mode and the vertical alignment one value, and the head
  /// one height above the sill (a new height moves the head).
  void changed(DISPID id) override;

private:
  bool has(DISPID id) const { return automationClass().find(id) != nullptr; }
  /// The values in an order that reaches every end state the opening takes;
  /// styles are looked up by name in `db`.
  Kymo::ErrorStatus applyInOrder(QorDbOpeningBase& opening, KyDbDatabase* db) const;
  Kymo::ErrorStatus applyShapeAndStyle(QorDbOpeningBase& opening, KyDbDatabase* db) const;
  Kymo::ErrorStatus applyFiller(QorDbOpenFiller& filler) const;

  bool mKeepingHeights = false;
};

/// The settings objects of doors, windows and plain openings, as create
/// prompts make them.
class QOR_EDIFEX_API QorDoorSettings : public QorOpeningSettings {
public:
  QorDoorSettings() : QorOpeningSettings(qorDoorAutomationClass()) {}
};
class QOR_EDIFEX_API QorWindowSettings : public QorOpeningSettings {
public:
  QorWindowSettings() : QorOpeningSettings(qorWindowAutomationClass()) {}
};
/// The settings object of plain openings.
class QOR_EDIFEX_API QorPlainOpeningSettings : public QorOpeningSettings {
public:
  QorPlainOpeningSettings() : QorOpeningSettings(qorOpeningAutomationClass()) {}
};
