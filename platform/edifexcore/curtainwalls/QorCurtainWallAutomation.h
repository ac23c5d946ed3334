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
  /// The angle of the mitre at each end (radians); 0 for none.
  kQorGridElementStartMiter = 0x20004,
  kQorGridElementEndMiter = 0x20005,
};

/// What only a window assembly's settings carry: the heights of its bottom
/// and top (kept one height apart), and how the palette places it in a wall:
/// along the wall (0 by the thirds of the free span, 1 at the cursor), the
/// distance kept from the neighbours when placed by the thirds, and which
/// height holds it (1 the sill's, 0 the head's). The element keeps none of
/// them: they are placing values the create prompt reads.
enum QorWindowAssemblyDispid : DISPID {
  kQorWindowAssemblyPositionAlongWall = 0x2220A,
  kQorWindowAssemblyAutomaticOffset = 0x2220B,
  kQorWindowAssemblyHeadHeight = 0x2220D,
  kQorWindowAssemblySillHeight = 0x2220E,
  kQorWindowAssemblyVerticalAlignment = 0x22212,
};

/// Style name, height and the end mitres; the height is the curtain wall's base height.
QOR_EDIFEX_API const QorAutomationClass& qorCurtainWallLayoutAutomationClass();
/// Style name, width, height and the end mitres.
QOR_EDIFEX_API const QorAutomationClass& qorCurtainWallUnitAutomationClass();
/// Style name, width, height, rise, the end mitres and the placing values above.
QOR_EDIFEX_API const QorAutomationClass& qorWindowAssemblyAutomationClass();

/// Refuses what the element would refuse: a width or height not above 0 or
/// not a number, a negative rise, and a sill, head or offset that is not
/// finite or a vertical alignment other than 0 and 1 (E_INVALIDARG, the
/// value kept).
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

  /// Lent an element of its kind, the settings take its values and each
  /// value put on them goes on to it (a style named in its drawing, or its
  /// owner's); one it refuses is put back to the element's. E_INVALIDARG
  /// for another object.
  HRESULT attachObject(KyDbObject* object) override;
  HRESULT detachObject() override;
  QorDbGridAssembly* attachedObject() const { return mAttached; }

protected:
  HRESULT validate(DISPID id, const VARIANT& value) const override;
  void changed(DISPID id) override;

private:
  void takeQuietly(const QorDbGridAssembly& element);
  /// The head stays one height above the sill: the one written last holds,
  /// a new height moves the head.
  void keepHeadAboveSill(DISPID id);
  QorDbGridAssembly* mAttached = nullptr;
  bool mTaking = false;
  bool mKeepingHeights = false;
};

/// The properties only a curtain wall being drawn has, kept by the settings
/// object and shown through the curtain-wall class's property handlers: the
/// roof-line and floor-line offsets (lengths from the top and from the
/// bottom) and the segment kind (0 line, 1 arc).
enum QorCurtainWallCreationDispid : DISPID {
  kQorCurtainWallRoofLineOffset = 0x2010B,
  kQorCurtainWallFloorLineOffset = 0x2010C,
  kQorCurtainWallSegmentKind = 0x2010E,
};

/// The settings of a curtain wall, as a create prompt's palette shows them.
class QOR_EDIFEX_API QorCurtainWallLayoutSettings : public QorGridElementSettings {
public:
  QorCurtainWallLayoutSettings() : QorGridElementSettings(qorCurtainWallLayoutAutomationClass()) {}

  /// A creation property's value; 0 until one is set.
  double creationValue(DISPID id) const { return mCreationValues.value(id); }
  /// E_INVALIDARG for another property, an offset that is not finite or a
  /// segment kind other than 0 and 1; the value kept then. A change is told
  /// to the connected sinks.
  HRESULT setCreationValue(DISPID id, double value);

private:
  QorCreationValues mCreationValues;
};

/// The curtain-wall settings behind an automation object; null for another one.
QOR_EDIFEX_API QorCurtainWallLayoutSettings* qorCurtainWallSettingsOf(IUnknown* object);

/// Enters the handlers of the three creation properties for the curtain-wall
/// class and puts them on its palette, and the automation classes of
/// curtain walls and units, bound to an element by its id; the second call
/// takes them away.
void qorRegisterCurtainWallCreationServices();
void qorUnregisterCurtainWallCreationServices();
