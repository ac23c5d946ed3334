// KymoFilletCommands.h - the host program's FILLET and CHAMFER of two lines or arcs.
#pragma once
class KymoShell;

/// Adds FILLET (two lines or arcs picked: an arc of FILLETRAD tangent to both,
/// radius 0 a sharp corner; with TRIMMODE 1 both run to it; keywords Radius,
/// Trim, mUltiple) and CHAMFER (a line between points CHAMFERA and CHAMFERB
/// along each from the corner, or for two lines CHAMFERC and the angle
/// CHAMFERD when CHAMMODE is 1; keywords Distance, Angle, Trim, Method,
/// mUltiple). The picks choose the sides kept.
void addFilletCommands(KymoShell& shell);
