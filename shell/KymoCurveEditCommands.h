// KymoCurveEditCommands.h - the host program's commands that break, trim
// and extend open lines, arcs and lightweight polylines.
#pragma once
class KymoShell;

/// Adds BREAK (a curve picked at the first break point, then the second
/// point, Enter for the same: the part between goes, the curve keeps its
/// first piece and a new curve takes the last), TRIM (a curve picked on the
/// part to cut away, then the cutting point on it: that side goes) and
/// EXTEND (a curve picked near the end to move, then the point on its
/// continuation the end moves to).
void addCurveEditCommands(KymoShell& shell);
