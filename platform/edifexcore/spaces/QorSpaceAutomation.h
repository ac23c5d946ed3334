// QorSpaceAutomation.h - IQorSpace and IQorSpaceBoundary, the automation
// classes of spaces and space boundaries: the palette settings objects that
// create prompts and tools hold, read and written by name and by DISPID,
// and handed to a space or to a boundary's edges.
#pragma once
#include "KyErrorStatus.h"
#include "QorEdifexAutomation.h"

class KyDbDatabase;
class QorDbSpace;
class QorBoundaryEdge;
class QorDbSpaceBoundary;

/// The DISPIDs of IQorSpace, the numbers the palette and the tools know them by.
enum QorSpaceDispid : DISPID {
  kQorSpaceArea = 0x20400,
  kQorSpaceMinimumArea = 0x20401,
  kQorSpaceMaximumArea = 0x20402,
  kQorSpaceLength = 0x20403,
  kQorSpaceMinimumLength = 0x20404,
  kQorSpaceMaximumLength = 0x20405,
  kQorSpaceWidth = 0x20406,
  kQorSpaceMinimumWidth = 0x20407,
  kQorSpaceMaximumWidth = 0x20408,
  kQorSpaceHeight = 0x20409,
  kQorSpaceFloorThickness = 0x2040A,
  kQorSpaceCeilingThickness = 0x2040B,
  kQorSpaceHeightAboveCeiling = 0x2040C,
  kQorSpaceStyleName = 0x2040E,
  /// Creation properties of the space class, beside the automation ones:
  /// whether the create prompt asks the size on screen, and which
  /// dimension that size sets (1 the width, 0 and 2 the length, else the area).
  kQorSpaceSizeOnScreen = 0x20412,
  kQorSpaceConstrain = 0x20413,
};

/// The DISPIDs of IQorSpaceBoundary; each change is told under its DISPID.
/// The extensions are the edges' rule distances, the ceiling and floor
/// conditions their rule modes (first the head's, second the foot's).
enum QorSpaceBoundaryDispid : DISPID {
  kQorSpaceBoundaryWidth = 0x20201,
  kQorSpaceBoundaryJustification = 0x20202,
  kQorSpaceBoundaryManageSpaces = 0x20203,
  kQorSpaceBoundaryHeight = 0x20204,
  kQorSpaceBoundaryUpperExtension = 0x20205,
  kQorSpaceBoundaryLowerExtension = 0x20206,
  kQorSpaceBoundaryCeilingCondition = 0x20207,
  kQorSpaceBoundaryFloorCondition = 0x20208,
  kQorSpaceBoundaryType = 0x2020B,
  /// Creation properties of the boundary class, beside the automation ones:
  /// the kind of the next segment the add jig draws (0 line, 1 arc), its
  /// offset from the picked points, and the ceiling and floor conditions
  /// the boundary tool gives the edges it draws.
  kQorSpaceBoundarySegmentKind = 0x20209,
  kQorSpaceBoundaryOffset = 0x2020A,
  kQorSpaceBoundaryToolCeiling = 0x2020E,
  kQorSpaceBoundaryToolFloor = 0x2020F,
};

QOR_EDIFEX_API const QorAutomationClass& qorSpaceAutomationClass();
QOR_EDIFEX_API const QorAutomationClass& qorSpaceBoundaryAutomationClass();

/// Refuses what a space would: a height not above 0, a thickness, length,
/// width or area that is negative (E_INVALIDARG, the value kept). Length
/// and width are the size the create prompt gives a new space; the area,
/// in the drawing's area display unit, is their product: a new length or
/// width sets it, a new area sets the width. The limits are the style's
/// (0: none), areas in display units.
class QOR_EDIFEX_API QorSpaceSettings : public QorAutomationObject {
public:
  QorSpaceSettings();

  /// The space's values and its style's limits; sinks hear of those that change.
  void takeFrom(const QorDbSpace& space);
  /// The limits of the space's style only; none changes without one.
  void takeLimitsFrom(const QorDbSpace& space);
  /// Gives the space the values, its style by name in its drawing (empty:
  /// the style it has). A style the drawing lacks is refused (eKeyNotFound)
  /// before anything changes.
  Kymo::ErrorStatus applyTo(QorDbSpace& space) const;
  /// The create prompts' forms; a space names its own drawing.
  void takeFrom(const QorDbSpace& space, KyDbDatabase*) { takeFrom(space); }
  Kymo::ErrorStatus applyTo(QorDbSpace& space, KyDbDatabase*) const { return applyTo(space); }

  /// Lent a space (a tool's, in no drawing yet), the settings take its
  /// values and each value put on them goes on to it, the style named in
  /// the drawing of its owner; one it refuses is put back to the space's.
  /// E_INVALIDARG for another object.
  HRESULT attachObject(KyDbObject* object) override;
  HRESULT detachObject() override;

  /// A creation property's value; 0 until one is set.
  double creationValue(DISPID id) const { return mCreationValues.value(id); }
  /// E_INVALIDARG for another property or a value that is no whole number
  /// (size on screen: 0 or 1); the value kept then. A change is told to the
  /// connected sinks.
  HRESULT setCreationValue(DISPID id, double value);

protected:
  HRESULT validate(DISPID id, const VARIANT& value) const override;
  void changed(DISPID id) override;

private:
  void follow(DISPID id);
  QorCreationValues mCreationValues;
  /// The exchange with the style named in `drawing`.
  void takeNamed(const QorDbSpace& space, KyDbDatabase* drawing);
  Kymo::ErrorStatus applyNamed(QorDbSpace& space, KyDbDatabase* drawing) const;
  bool mFollowing = false;
  bool mTaking = false;
  QorDbSpace* mAttached = nullptr;
};

/// The settings object behind an automation object; null for another one.
QOR_EDIFEX_API QorSpaceSettings* qorSpaceSettingsOf(IUnknown* object);

/// Makes IQorSpace's objects for its class id and puts the creation
/// properties on the palette of spaces; the second call takes them away.
void qorRegisterSpaceAutomation();
void qorUnregisterSpaceAutomation();

/// Refuses what an edge would: a width or height below 0, a justification
/// outside 0 to 1, a boundary type other than 0 and 1, a condition outside
/// 0 to 3, an extension that is not finite.
class QOR_EDIFEX_API QorSpaceBoundarySettings : public QorAutomationObject {
public:
  QorSpaceBoundarySettings();

  /// The first edge's values and the boundary's flag.
  void takeFrom(const QorDbSpaceBoundary& boundary);
  /// Every edge takes the values and the boundary the flag.
  Kymo::ErrorStatus applyTo(QorDbSpaceBoundary& boundary) const;
  /// The create prompts' forms: the boundary being drawn is set by its
  /// newest edge, the one following the cursor; the edges drawn before keep
  /// their own values.
  void takeFrom(const QorDbSpaceBoundary& boundary, KyDbDatabase*);
  Kymo::ErrorStatus applyTo(QorDbSpaceBoundary& boundary, KyDbDatabase*) const;

  /// A creation property's value; 0 until one is set. The boundary type
  /// is the automation property's.
  double creationValue(DISPID id) const;
  /// E_INVALIDARG for another property, a segment kind or boundary type
  /// other than 0 and 1, a condition outside 0 to 3 or an offset not
  /// finite; the value kept then. A change is told to the connected sinks.
  HRESULT setCreationValue(DISPID id, double value);

  /// Lent a boundary (a tool's, in no drawing yet), the settings take its
  /// values and each value put on them goes on to every edge of it; one it
  /// refuses is put back to the boundary's. E_INVALIDARG for another object.
  HRESULT attachObject(KyDbObject* object) override;
  HRESULT detachObject() override;

protected:
  HRESULT validate(DISPID id, const VARIANT& value) const override;
  void changed(DISPID id) override;

private:
  void takeEdge(const QorBoundaryEdge& edge);
  void applyEdge(QorBoundaryEdge& edge) const;
  QorCreationValues mCreationValues;
  QorDbSpaceBoundary* mAttached = nullptr;
  bool mTaking = false;
};

/// The settings object behind an automation object; null for another one.
QOR_EDIFEX_API QorSpaceBoundarySettings* qorSpaceBoundarySettingsOf(IUnknown* object);
