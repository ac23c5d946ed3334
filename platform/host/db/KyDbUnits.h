// KyDbUnits.h - distances and angles to text and back, in the drawing's
// linear units (LUNITS) and angular units (AUNITS).
#pragma once
#include <string>
#include <string_view>

class KyGePoint3d;

/// What the conversions answer: the host's normal result or its error.
enum KyDbUnitsResult : int { kKyDbRtNorm = 5100, kKyDbRtError = -5001 };

/// Linear units: 1 scientific, 2 decimal, 3 engineering (feet and decimal
/// inches), 4 architectural (feet and fractional inches), 5 fractional.
/// Precision 0..8: decimal places, or for fractions the denominator 2^precision.
/// -1 for units or precision takes the working database's setting. Engineering
/// and architectural values are inches. kKyDbRtError for units, precision or a
/// value out of range.
int kydbRToS(double value, int units, int precision, std::string& text);
/// A length or coordinate as the host shows it (LIST, messages): in the
/// working drawing's LUNITS and LUPREC, so that a value too small for the
/// places shows as 0; one they can't show (not finite) as "%g" does.
std::string kydbLengthText(double value);
/// "X=... Y=... Z=..." with each coordinate as `kydbLengthText`.
std::string kydbPointText(const KyGePoint3d& point);
/// Angles (radians) in 0 degrees, 1 degrees/minutes/seconds, 2 grads, 3
/// radians or 4 surveyor's bearings ("N45d0'0\"E"); -1 as in `kydbRToS`.
int kydbAngToS(double angle, int units, int precision, std::string& text);
/// Reads a distance: a number ("2.5", "1.5E+01"), a fraction ("7/2", "3 1/2",
/// "3-1/2") or, in units 3 and 4, feet and inches ("1'-3 1/2\"", "1'", "15\"").
/// kKyDbRtError (and `value` unchanged) for anything else.
int kydbDisToF(std::string_view text, int units, double& value);
/// Reads an angle into radians in [0, 2 pi): a number in the units' own measure,
/// "45d30'15\"", a number marked "g" (grads), "r" (radians) or "d" (degrees),
/// or a bearing ("N45dE", "S30d15'W", "N", "E"...).
int kydbAngToF(std::string_view text, int units, double& value);
