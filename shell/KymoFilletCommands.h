// KymoFilletCommands.h - the host program's FILLET and CHAMFER of two lines.
#pragma once
class KymoShell;

/// Adds FILLET (two lines picked: an arc of FILLETRAD tangent to both, radius
/// 0 a sharp corner; with TRIMMODE 1 the lines run to it; keywords Radius,
/// Trim, mUltiple) and CHAMFER (two lines: a line between points CHAMFERA
/// and CHAMFERB from the corner, or CHAMFERC and the angle CHAMFERD when
/// CHAMMODE is 1; keywords Distance, Angle, Trim, Method, mUltiple).
void addFilletCommands(KymoShell& shell);
