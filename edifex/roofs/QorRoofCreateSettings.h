// QorRoofCreateSettings.h - the values new roof edges start from, as the
// registry keeps them between commands: the last non-gable shape, the
// overhang and heights (by unit) and the slopes (in degrees). A missing
// value is written with its default when it is read.
#pragma once
#include <string>

#include "KyComObject.h"
#include "KyPiDynamicProperty.h"

class QorRegDefsUi;

/// The section the roof prompts keep their values in.
std::string qorRoofSettingsSection();
/// 0 single slope by default.
int qorRoofSettingsShapeName(const QorRegDefsUi& registry);
/// In drawing units: 12, 96 and 120 in inch and foot drawings, else 75,
/// 2400 and 3000.
double qorRoofSettingsOverhang(const QorRegDefsUi& registry);
double qorRoofSettingsPlateHeight(const QorRegDefsUi& registry);
double qorRoofSettingsUpperHeight(const QorRegDefsUi& registry);
/// In radians, 45 degrees by default.
double qorRoofSettingsPlateSlope(const QorRegDefsUi& registry);
double qorRoofSettingsUpperSlope(const QorRegDefsUi& registry);

/// The roof class's palette property of one of the next edges' values
/// (`QorRoofCreationDispid`); null while the common resources lack it.
CComPtr<IDynamicProperty2> qorRoofCreationProperty(DISPID id);
