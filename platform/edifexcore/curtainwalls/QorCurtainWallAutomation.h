// QorCurtainWallAutomation.h - IQorCurtainWallLayout, IQorCurtainWallUnit and
// IQorWindowAssembly, the automation classes of the grid elements: palette
// settings objects read and written by name and by DISPID, and handed to an
// element of their kind.
#pragma once
#include "KyErrorStatus.h"
#include "QorEdifexAutomation.h"

class KyDbDatabase;
class QorDbGridAssembly;

/// The DISPIDs the three classes share; each has those of its kind.
enum QorGridElementDispid : DISPID {
  kQorGridElementWidth = 0x20000,
  kQorGridElementStyleName = 0x20001,
  kQorGridElementHeight = 0x20002,
  kQorGridElementRise = 0x20003,
};

/// Style name and height; the height is the curtain wall's base height.
QOR_EDIFEX_API const QorAutomationClass& qorCurtainWallLayoutAutomationClass();
/// Style name, width and height.
QOR_EDIFEX_API const QorAutomationClass& qorCurtainWallUnitAutomationClass();
/// Style name, width, height and rise.
QOR_EDIFEX_API const QorAutomationClass& qorWindowAssemblyAutomationClass();

/// Refuses what the element would refuse: a width or height not above 0 or
/// not a number, a negative rise (E_INVALIDARG, the value kept).
class QOR_EDIFEX_API QorGridElementSettings : public QorAutomationObject {
public:
  /// One of the three classes above.
  explicit QorGridElementSettings(const QorAutomationClass& automationClass);

  /// The element's values; sinks hear of those that change. The style is
  /// named from `database`, by default the element's drawing (an element
  /// not in a drawing yet names it from the drawing it will go into).
  void takeFrom(const QorDbGridAssembly& element, KyDbDatabase* database);
  void takeFrom(const QorDbGridAssembly& element);
  /// Gives the element of this kind the values, the style by name in
  /// `database`, by default its drawing; eNotThatKindOfClass for an element
  /// of another kind, else the first refusal ends it.
  Kymo::ErrorStatus applyTo(QorDbGridAssembly& element, KyDbDatabase* database) const;
  Kymo::ErrorStatus applyTo(QorDbGridAssembly& element) const;

protected:
  HRESULT validate(DISPID id, const VARIANT& value) const override;
};

/// The settings of a curtain wall, as a create prompt's palette shows them.
class QOR_EDIFEX_API QorCurtainWallLayoutSettings : public QorGridElementSettings {
public:
  QorCurtainWallLayoutSettings() : QorGridElementSettings(qorCurtainWallLayoutAutomationClass()) {}
};
