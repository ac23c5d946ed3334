// QorGeometryFiling.h - framing of the geometry values family objects hold by
// value: planes and 2d matrices in DXF, and 2d and 3d curves (line segments,
// circular and elliptical arcs) in both formats under a fixed kind tag.
#pragma once
#include <memory>

#include "KyErrorStatus.h"

class KyDbDxfFiler;
class KyDbQdfFiler;
class KyGeCurve2d;
class KyGeCurve3d;
class KyGeLineSeg3d;
class KyGeMatrix2d;
class KyGePlane;
class QorCurve2dValue;
struct KyDbDxfItem;

/// Kind tags, the same in both formats.
namespace QorCurveTag {
constexpr int kLineSeg2d = 0, kCircArc2d = 1, kEllipArc2d = 2, kLineSeg3d = 3, kCircArc3d = 4,
              kEllipArc3d = 5;
} // namespace QorCurveTag

// DXF writers: opening marker in group 102, the value, closing marker; the
// filer's status. A curve of another kind (or none) gets only its markers.
Kymo::ErrorStatus qorDxfOutPlane(KyDbDxfFiler* filer, const KyGePlane& plane);
Kymo::ErrorStatus qorDxfOutMatrix2d(KyDbDxfFiler* filer, const KyGeMatrix2d& matrix);
Kymo::ErrorStatus qorDxfOutCurve2d(KyDbDxfFiler* filer, const KyGeCurve2d* curve);
Kymo::ErrorStatus qorDxfOutCurve3d(KyDbDxfFiler* filer, const KyGeCurve3d* curve);

/// True when an item the caller has read opens the matching value.
bool qorIsDxfPlaneStart(const KyDbDxfItem& item);
bool qorIsDxfMatrix2dStart(const KyDbDxfItem& item);
bool qorIsDxfCurve2dStart(const KyDbDxfItem& item);
bool qorIsDxfCurve3dStart(const KyDbDxfItem& item);

// DXF readers of the value after its opening marker, then the closing one
// (eDxfNotSupported on the filer when it is missing; the item is left).
Kymo::ErrorStatus qorDxfInPlane(KyDbDxfFiler* filer, KyGePlane& plane);
Kymo::ErrorStatus qorDxfInMatrix2d(KyDbDxfFiler* filer, KyGeMatrix2d& matrix);
/// A missing tag group answers eInvalidDxfCode (eMissingDxfField on the
/// filer); a tag of another dimension eInvalidInput. A held curve of the
/// tagged kind is read into, another is replaced by a new one.
Kymo::ErrorStatus qorDxfInCurve2d(KyDbDxfFiler* filer, std::unique_ptr<KyGeCurve2d>& curve);
Kymo::ErrorStatus qorDxfInCurve3d(KyDbDxfFiler* filer, std::unique_ptr<KyGeCurve3d>& curve);
/// The same into a curve held by value when it is a line.
Kymo::ErrorStatus qorDxfInCurve2d(KyDbDxfFiler* filer, QorCurve2dValue& curve);

/// Native: UInt8 tag, then the curve's fields. A curve of another kind (or
/// none) writes nothing and fails the filer with eInvalidInput, so that no
/// record the reader can't follow is left behind.
Kymo::ErrorStatus qorQdfOutCurve2d(KyDbQdfFiler* filer, const KyGeCurve2d* curve);
Kymo::ErrorStatus qorQdfOutCurve3d(KyDbQdfFiler* filer, const KyGeCurve3d* curve);
/// A tag of another dimension fails the filer with eInvalidInput; a curve with
/// points not finite or past the coordinate bound fails it with
/// eDegenerateGeometry (as do the DXF readers). A curve of no length is read:
/// records keep one as a placeholder; segments check `qorIsSoundCurve`.
Kymo::ErrorStatus qorQdfInCurve2d(KyDbQdfFiler* filer, std::unique_ptr<KyGeCurve2d>& curve);
Kymo::ErrorStatus qorQdfInCurve3d(KyDbQdfFiler* filer, std::unique_ptr<KyGeCurve3d>& curve);
Kymo::ErrorStatus qorQdfInCurve2d(KyDbQdfFiler* filer, QorCurve2dValue& curve);

/// True for a curve whose points are finite, within the coordinate bound and
/// not all in one place: what every reader of curves takes.
bool qorIsSoundCurve(const KyGeCurve2d& curve);
bool qorIsSoundCurve(const KyGeCurve3d& curve);

/// Start point then end point, as two Point3d.
Kymo::ErrorStatus qorQdfOutLineSeg3d(KyDbQdfFiler* filer, const KyGeLineSeg3d& lineSeg);
/// The segment is set only when both points were read.
Kymo::ErrorStatus qorQdfInLineSeg3d(KyDbQdfFiler* filer, KyGeLineSeg3d& lineSeg);
