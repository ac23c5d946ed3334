// KyGeDxfIO.h - files geometry values that objects hold by value in the DXF format, one group per
// number, in a fixed order of group codes.
#pragma once
#include "KyErrorStatus.h"

class KyDbDxfFiler;
class KyGeCircArc2d;
class KyGeCircArc3d;
class KyGeEllipArc2d;
class KyGeEllipArc3d;
class KyGeLineSeg2d;
class KyGeLineSeg3d;
class KyGeMatrix2d;
class KyGePlane;

/// outFields writes a value's fields; inFields reads them back into the value. The
/// result is the filer's status (eNullPtr for no filer); a read that fails, or whose
/// numbers make no valid value (eInvalidInput, also recorded on the filer), leaves the
/// value unchanged. Segments file their end points, so they read back with the
/// parameters 0 to 1.
class KyGeDxfIO {
public:
  KyGeDxfIO() = delete;

  static Kymo::ErrorStatus outFields(KyDbDxfFiler* filer, const KyGePlane& plane);
  static Kymo::ErrorStatus outFields(KyDbDxfFiler* filer, const KyGeMatrix2d& matrix);
  static Kymo::ErrorStatus outFields(KyDbDxfFiler* filer, const KyGeLineSeg2d& seg);
  static Kymo::ErrorStatus outFields(KyDbDxfFiler* filer, const KyGeLineSeg3d& seg);
  static Kymo::ErrorStatus outFields(KyDbDxfFiler* filer, const KyGeCircArc2d& arc);
  static Kymo::ErrorStatus outFields(KyDbDxfFiler* filer, const KyGeCircArc3d& arc);
  static Kymo::ErrorStatus outFields(KyDbDxfFiler* filer, const KyGeEllipArc2d& arc);
  static Kymo::ErrorStatus outFields(KyDbDxfFiler* filer, const KyGeEllipArc3d& arc);

  static Kymo::ErrorStatus inFields(KyDbDxfFiler* filer, KyGePlane& plane);
  static Kymo::ErrorStatus inFields(KyDbDxfFiler* filer, KyGeMatrix2d& matrix);
  static Kymo::ErrorStatus inFields(KyDbDxfFiler* filer, KyGeLineSeg2d& seg);
  static Kymo::ErrorStatus inFields(KyDbDxfFiler* filer, KyGeLineSeg3d& seg);
  static Kymo::ErrorStatus inFields(KyDbDxfFiler* filer, KyGeCircArc2d& arc);
  static Kymo::ErrorStatus inFields(KyDbDxfFiler* filer, KyGeCircArc3d& arc);
  static Kymo::ErrorStatus inFields(KyDbDxfFiler* filer, KyGeEllipArc2d& arc);
  static Kymo::ErrorStatus inFields(KyDbDxfFiler* filer, KyGeEllipArc3d& arc);
};
