// KyGeQdfIO.h - files geometry values that objects hold by value in the native (Qdf) format, as
// plain typed values in a fixed order.
#pragma once
#include "KyErrorStatus.h"

class KyDbQdfFiler;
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
class KyGeQdfIO {
public:
  KyGeQdfIO() = delete;

  static Kymo::ErrorStatus outFields(KyDbQdfFiler* filer, const KyGePlane& plane);
  static Kymo::ErrorStatus outFields(KyDbQdfFiler* filer, const KyGeMatrix2d& matrix);
  static Kymo::ErrorStatus outFields(KyDbQdfFiler* filer, const KyGeLineSeg2d& seg);
  static Kymo::ErrorStatus outFields(KyDbQdfFiler* filer, const KyGeLineSeg3d& seg);
  static Kymo::ErrorStatus outFields(KyDbQdfFiler* filer, const KyGeCircArc2d& arc);
  static Kymo::ErrorStatus outFields(KyDbQdfFiler* filer, const KyGeCircArc3d& arc);
  static Kymo::ErrorStatus outFields(KyDbQdfFiler* filer, const KyGeEllipArc2d& arc);
  static Kymo::ErrorStatus outFields(KyDbQdfFiler* filer, const KyGeEllipArc3d& arc);

  static Kymo::ErrorStatus inFields(KyDbQdfFiler* filer, KyGePlane& plane);
  static Kymo::ErrorStatus inFields(KyDbQdfFiler* filer, KyGeMatrix2d& matrix);
  static Kymo::ErrorStatus inFields(KyDbQdfFiler* filer, KyGeLineSeg2d& seg);
  static Kymo::ErrorStatus inFields(KyDbQdfFiler* filer, KyGeLineSeg3d& seg);
  static Kymo::ErrorStatus inFields(KyDbQdfFiler* filer, KyGeCircArc2d& arc);
  static Kymo::ErrorStatus inFields(KyDbQdfFiler* filer, KyGeCircArc3d& arc);
  static Kymo::ErrorStatus inFields(KyDbQdfFiler* filer, KyGeEllipArc2d& arc);
  static Kymo::ErrorStatus inFields(KyDbQdfFiler* filer, KyGeEllipArc3d& arc);
};
