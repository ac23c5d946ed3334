// QorGeometryFiling.cpp - kind tags and markers around the host's geometry filers.
#include "QorGeometryFiling.h"

#include <cmath>
#include <type_traits>

#include "KyDbDxfFiler.h"
#include "KyDbOcs.h"
#include "KyDbQdfFiler.h"
#include "KyGeCircArc2d.h"
#include "KyGeCircArc3d.h"
#include "KyGeDxfIO.h"
#include "KyGeEllipArc2d.h"
#include "KyGeEllipArc3d.h"
#include "KyGeInterval.h"
#include "KyGeLineSeg2d.h"
#include "KyGeLineSeg3d.h"
#include "KyGeMatrix2d.h"
#include "KyGePlane.h"
#include "KyGeQdfIO.h"
#include "QorCoreTexts.h"
#include "QorCurve2dValue.h"
#include "QorFilingConvention.h"

namespace {

// Group of the kind tag, which dxfInCurve demands directly after the opening marker because the
// tag decides which class reads the rest.
constexpr int kTagGroup = 280;

// The strings that frame one value in DXF. They are compared whole, so a changed character makes
// existing data unreadable.
struct Markers {
  const char* start;
  const char* end;
};
constexpr Markers kPlane{"{KYGEPLANE", "KYGEPLANE}"};
constexpr Markers kMatrix2d{"{KYGEMATRIX2D", "KYGEMATRIX2D}"};
constexpr Markers kCurve2d{"{KYGECURVE2D", "KYGECURVE2D}"};
constexpr Markers kCurve3d{"{KYGECURVE3D", "KYGECURVE3D}"};

// The three curve kinds of one dimension, in tag order.
struct Kinds2d {
  using Curve = KyGeCurve2d;
  using LineSeg = KyGeLineSeg2d;
  using CircArc = KyGeCircArc2d;
  using EllipArc = KyGeEllipArc2d;
  // The tags of a dimension must be consecutive from here, and kTypes must follow the same order:
  // line, circular arc, elliptical arc. tagOf adds an index in kTypes to this number, and the
  // switches below subtract it again.
  static constexpr int kFirstTag = QorCurveTag::kLineSeg2d;
  static constexpr KyGe::EntityId kTypes[] = {KyGe::kLineSeg2d, KyGe::kCircArc2d,
                                              KyGe::kEllipArc2d};
  static constexpr const Markers& kMarkers = kCurve2d;
};
struct Kinds3d {
  using Curve = KyGeCurve3d;
  using LineSeg = KyGeLineSeg3d;
  using CircArc = KyGeCircArc3d;
  using EllipArc = KyGeEllipArc3d;
  // The 3d tags follow the 2d ones: an elliptical arc has index 2 in kTypes and so gets tag 3 + 2
  // = 5.
  static constexpr int kFirstTag = QorCurveTag::kLineSeg3d;
  static constexpr KyGe::EntityId kTypes[] = {KyGe::kLineSeg3d, KyGe::kCircArc3d,
                                              KyGe::kEllipArc3d};
  static constexpr const Markers& kMarkers = kCurve3d;
};

// Takes the wide type so that a DXF integer is tested before it is narrowed to int. 2d accepts 0
// to 2 and 3d accepts 3 to 5, so a curve of the other dimension is refused by its tag.
template <class K> bool isTagOf(long long tag)
{
  return tag >= K::kFirstTag && tag < K::kFirstTag + 3;
}

// -1 for none or a kind without a tag.
template <class K> int tagOf(const typename K::Curve* curve)
{
  if (!curve)
    return -1;
  // The type must match exactly; a curve of some other type, such as a spline, has no tag.
  for (int i = 0; i < 3; ++i)
    if (curve->type() == K::kTypes[i])
      return K::kFirstTag + i;
  return -1;
}

// Calls `fn` with the curve as its own class; the tag names that class.
template <class K, class Curve, class Fn> Kymo::ErrorStatus asKind(Curve& curve, int tag, Fn fn)
{
  using Seg =
      std::conditional_t<std::is_const_v<Curve>, const typename K::LineSeg, typename K::LineSeg>;
  using Circ =
      std::conditional_t<std::is_const_v<Curve>, const typename K::CircArc, typename K::CircArc>;
  using Ell =
      std::conditional_t<std::is_const_v<Curve>, const typename K::EllipArc, typename K::EllipArc>;
  // The casts are unchecked, and the default branch takes whatever is not 0 or 1. The tag must
  // therefore come from tagOf for this very curve, or have passed isTagOf and gone through
  // curveOfKind.
  switch (tag - K::kFirstTag) {
  case 0:
    return fn(static_cast<Seg&>(curve));
  case 1:
    return fn(static_cast<Circ&>(curve));
  default:
    return fn(static_cast<Ell&>(curve));
  }
}

// The held curve when it is of the tagged kind, else a new one in its place.
template <class K>
typename K::Curve& curveOfKind(std::unique_ptr<typename K::Curve>& holder, int tag)
{
  // An empty holder gives -1, which no valid tag equals, so it goes on to get a new curve. A curve
  // of the right kind is kept and read into, which saves an allocation.
  if (tagOf<K>(holder.get()) == tag)
    return *holder;
  switch (tag - K::kFirstTag) {
  case 0:
    holder = std::make_unique<typename K::LineSeg>();
    break;
  case 1:
    holder = std::make_unique<typename K::CircArc>();
    break;
  default:
    holder = std::make_unique<typename K::EllipArc>();
  }
  return *holder;
}

// The same for a curve held by value when it is a line.
template <class K> typename K::Curve& curveOfKind(QorCurve2dValue& holder, int tag)
{
  // holdLine and holdOther each drop the other form, so after a read only the form named by the
  // tag is held. Other kinds go on to the version above with the inner pointer.
  if (tag == K::kFirstTag)
    return holder.holdLine();
  return curveOfKind<K>(holder.holdOther(), tag);
}

// The code and the form of the item are tested before its text is taken, so asString is called
// only on a well-formed string item.
bool isMarker(const KyDbDxfItem& item, const char* text)
{
  return item.code == KyDbDxfCode::kControlString && item.isWellFormed() && item.asString() == text;
}

// The closing marker is written whatever `write` did, and the answer is the filer's status, not
// that of `write`.
template <class Write>
Kymo::ErrorStatus writeFramed(KyDbDxfFiler* filer, const Markers& markers, Write write)
{
  filer->writeString(KyDbDxfCode::kControlString, markers.start);
  write();
  filer->writeString(KyDbDxfCode::kControlString, markers.end);
  return filer->filerStatus();
}

// Reads the closing marker; another item is left for the caller.
Kymo::ErrorStatus readClosing(KyDbDxfFiler* filer, const Markers& markers)
{
  KyDbDxfItem item;
  if (auto es = filer->readItem(&item); es != Kymo::eOk)
    return es;
  // The answer below is the filer's status, so setError is what makes a missing marker fail the
  // read.
  if (!isMarker(item, markers.end)) {
    filer->pushBackItem();
    filer->setError(Kymo::eDxfNotSupported, qorCoreMessage(13740, markers.end));
  }
  return filer->filerStatus();
}

template <class K>
Kymo::ErrorStatus dxfOutCurve(KyDbDxfFiler* filer, const typename K::Curve* curve)
{
  return writeFramed(filer, K::kMarkers, [&] {
    const int tag = tagOf<K>(curve);
    // Returning from the lambda skips only the value; writeFramed still closes the frame.
    if (tag < 0)
      return;
    filer->writeInt16(kTagGroup, static_cast<std::int16_t>(tag));
    asKind<K>(*curve, tag, [filer](const auto& c) { return KyGeDxfIO::outFields(filer, c); });
  });
}

// This overload and the next let hasSoundPoints test a point of either dimension with one call.
bool isWithinBound(const KyGePoint2d& p)
{
  return kydbIsWithinBound(p.x) && kydbIsWithinBound(p.y);
}

bool isWithinBound(const KyGePoint3d& p)
{
  return kydbIsWithinBound(p);
}

/// Whether the curve's points are finite and within the coordinate bound and,
/// with `needLength`, not all in one place (a segment of no length, an arc of
/// no radius or sweep). Spatial trees, sampling and the modeller assume so
/// and fail badly otherwise.
template <class Curve> bool hasSoundPoints(const Curve& curve, bool needLength)
{
  KyGeInterval interval;
  curve.getInterval(interval);
  const double from = interval.lowerBound(), to = interval.upperBound();
  // An endless curve has no finite parameter range. It is refused before sampling, where an
  // infinite bound would give meaningless parameters.
  if (!std::isfinite(from) || !std::isfinite(to))
    return false;
  const auto first = curve.evalPoint(from);
  bool extended = false;
  // Nine samples at equal parameter steps, both ends included. The ends alone would not do: a full
  // circle ends where it starts and would pass for a curve of no length, but the samples between
  // differ from the first.
  for (int i = 0; i <= 8; ++i) {
    const auto point = curve.evalPoint(from + (to - from) * i / 8);
    // A point out of bounds fails the curve with or without `needLength`; that flag matters only
    // in the last line.
    if (!isWithinBound(point))
      return false;
    extended = extended || !point.isEqualTo(first);
  }
  return extended || !needLength;
}

// Records keep a curve of no length as a placeholder: only its points are
// checked here. A segment's points lie between its ends and the bound is a
// box, so the ends tell (sampling each of millions of members showed).
template <class K> bool hasPointsWithinBound(const typename K::Curve& curve, int tag)
{
  // The cast relies on the tag naming the curve's class, which holds for what curveOfKind
  // returned.
  if (tag == K::kFirstTag) {
    const auto& line = static_cast<const typename K::LineSeg&>(curve);
    return isWithinBound(line.startPoint()) && isWithinBound(line.endPoint());
  }
  return hasSoundPoints(curve, false);
}

template <class K, class Holder> Kymo::ErrorStatus dxfInCurve(KyDbDxfFiler* filer, Holder& holder)
{
  KyDbDxfItem item;
  const bool read = filer->readItem(&item) == Kymo::eOk;
  // The item is pushed back only if one was really read; otherwise an earlier item would be handed
  // out again. The filer keeps the precise error, while the caller gets eInvalidDxfCode.
  if (!read || item.code != kTagGroup || !item.isWellFormed()) {
    if (read)
      filer->pushBackItem();
    filer->setError(Kymo::eMissingDxfField, qorCoreMessage(13741, kTagGroup));
    return Kymo::eInvalidDxfCode;
  }
  // Tested before the holder is touched, so a wrong tag leaves the old curve in place.
  if (!isTagOf<K>(item.asInt()))
    return qorDxfFail(filer, Kymo::eInvalidInput);
  const int tag = static_cast<int>(item.asInt());
  // From here on the holder may have a new or partly read curve, so after a later failure its
  // content must not be used.
  typename K::Curve& curve = curveOfKind<K>(holder, tag);
  if (auto es = asKind<K>(curve, tag, [filer](auto& c) { return KyGeDxfIO::inFields(filer, c); });
      es != Kymo::eOk)
    return es;
  // Checked once the fields are in and before the closing marker, so bad geometry is reported as
  // such even when the marker is missing too.
  if (!hasPointsWithinBound<K>(curve, tag))
    return qorDxfFail(filer, Kymo::eDegenerateGeometry);
  return readClosing(filer, K::kMarkers);
}

template <class K>
Kymo::ErrorStatus qdfOutCurve(KyDbQdfFiler* filer, const typename K::Curve* curve)
{
  const int tag = tagOf<K>(curve);
  // Fails before the tag byte goes out. The native format has no markers, so a reader could not
  // skip a record without a value.
  if (tag < 0)
    return qorQdfFail(filer, Kymo::eInvalidInput);
  filer->writeUInt8(static_cast<std::uint8_t>(tag));
  asKind<K>(*curve, tag, [filer](const auto& c) { return KyGeQdfIO::outFields(filer, c); });
  return filer->filerStatus();
}

template <class K, class Holder> Kymo::ErrorStatus qdfInCurve(KyDbQdfFiler* filer, Holder& holder)
{
  std::uint8_t tag = 0;
  if (filer->readUInt8(&tag) != Kymo::eOk)
    return filer->filerStatus();
  // The tag is tested before the holder changes, and it decides how many of the following bytes
  // belong to the curve.
  if (!isTagOf<K>(tag))
    return qorQdfFail(filer, Kymo::eInvalidInput);
  typename K::Curve& curve = curveOfKind<K>(holder, tag);
  asKind<K>(curve, tag, [filer](auto& c) { return KyGeQdfIO::inFields(filer, c); });
  // The status comes first: after a failed read the fields may be incomplete, and evaluating them
  // could hide the real error behind eDegenerateGeometry.
  if (filer->filerStatus() == Kymo::eOk && !hasPointsWithinBound<K>(curve, tag))
    return qorQdfFail(filer, Kymo::eDegenerateGeometry);
  return filer->filerStatus();
}

} // namespace

// Stricter than the readers above, which pass `needLength` as false. A placeholder of no length
// can thus be read and still answer false here.
bool qorIsSoundCurve(const KyGeCurve2d& curve)
{
  return hasSoundPoints(curve, true);
}

bool qorIsSoundCurve(const KyGeCurve3d& curve)
{
  return hasSoundPoints(curve, true);
}

Kymo::ErrorStatus qorDxfOutPlane(KyDbDxfFiler* filer, const KyGePlane& plane)
{
  // The lambda drops the status of outFields; writeFramed answers with the filer's.
  return writeFramed(filer, kPlane, [&] { KyGeDxfIO::outFields(filer, plane); });
}

Kymo::ErrorStatus qorDxfOutMatrix2d(KyDbDxfFiler* filer, const KyGeMatrix2d& matrix)
{
  return writeFramed(filer, kMatrix2d, [&] { KyGeDxfIO::outFields(filer, matrix); });
}

Kymo::ErrorStatus qorDxfOutCurve2d(KyDbDxfFiler* filer, const KyGeCurve2d* curve)
{
  return dxfOutCurve<Kinds2d>(filer, curve);
}

Kymo::ErrorStatus qorDxfOutCurve3d(KyDbDxfFiler* filer, const KyGeCurve3d* curve)
{
  return dxfOutCurve<Kinds3d>(filer, curve);
}

// The caller reads an item, asks these tests what it opens, and then calls the matching reader,
// which expects the opening marker to be consumed already.
bool qorIsDxfPlaneStart(const KyDbDxfItem& item)
{
  return isMarker(item, kPlane.start);
}

bool qorIsDxfMatrix2dStart(const KyDbDxfItem& item)
{
  return isMarker(item, kMatrix2d.start);
}

bool qorIsDxfCurve2dStart(const KyDbDxfItem& item)
{
  return isMarker(item, kCurve2d.start);
}

bool qorIsDxfCurve3dStart(const KyDbDxfItem& item)
{
  return isMarker(item, kCurve3d.start);
}

Kymo::ErrorStatus qorDxfInPlane(KyDbDxfFiler* filer, KyGePlane& plane)
{
  // If the value itself fails, the closing marker is not looked for, so the first error is the one
  // returned.
  if (auto es = KyGeDxfIO::inFields(filer, plane); es != Kymo::eOk)
    return es;
  return readClosing(filer, kPlane);
}

Kymo::ErrorStatus qorDxfInMatrix2d(KyDbDxfFiler* filer, KyGeMatrix2d& matrix)
{
  if (auto es = KyGeDxfIO::inFields(filer, matrix); es != Kymo::eOk)
    return es;
  return readClosing(filer, kMatrix2d);
}

Kymo::ErrorStatus qorDxfInCurve2d(KyDbDxfFiler* filer, std::unique_ptr<KyGeCurve2d>& curve)
{
  return dxfInCurve<Kinds2d>(filer, curve);
}

Kymo::ErrorStatus qorDxfInCurve3d(KyDbDxfFiler* filer, std::unique_ptr<KyGeCurve3d>& curve)
{
  return dxfInCurve<Kinds3d>(filer, curve);
}

Kymo::ErrorStatus qorDxfInCurve2d(KyDbDxfFiler* filer, QorCurve2dValue& curve)
{
  // With this holder type the overload of curveOfKind that keeps lines by value is chosen; the
  // rest of the read is the same.
  return dxfInCurve<Kinds2d>(filer, curve);
}

Kymo::ErrorStatus qorQdfOutCurve2d(KyDbQdfFiler* filer, const KyGeCurve2d* curve)
{
  return qdfOutCurve<Kinds2d>(filer, curve);
}

Kymo::ErrorStatus qorQdfOutCurve3d(KyDbQdfFiler* filer, const KyGeCurve3d* curve)
{
  return qdfOutCurve<Kinds3d>(filer, curve);
}

Kymo::ErrorStatus qorQdfInCurve2d(KyDbQdfFiler* filer, std::unique_ptr<KyGeCurve2d>& curve)
{
  return qdfInCurve<Kinds2d>(filer, curve);
}

Kymo::ErrorStatus qorQdfInCurve3d(KyDbQdfFiler* filer, std::unique_ptr<KyGeCurve3d>& curve)
{
  return qdfInCurve<Kinds3d>(filer, curve);
}

Kymo::ErrorStatus qorQdfInCurve2d(KyDbQdfFiler* filer, QorCurve2dValue& curve)
{
  return qdfInCurve<Kinds2d>(filer, curve);
}

// Curves held by value -------------------------------------------------------------

QorCurve2dValue& QorCurve2dValue::operator=(const QorCurve2dValue& other)
{
  if (this == &other)
    return *this;
  mLine = other.mLine;
  // The other value keeps its own curve, so a copy is made; a unique_ptr can't be shared.
  mOther = other.mOther ? other.mOther->copy() : nullptr;
  return *this;
}

void QorCurve2dValue::set(std::unique_ptr<KyGeCurve2d> curve)
{
  // A line is copied into the value and the passed object is freed on return. Other kinds are
  // taken over as they are, and null empties the value. Either way at most one of mLine and mOther
  // is set.
  if (curve && curve->type() == KyGe::kLineSeg2d) {
    mLine = static_cast<const KyGeLineSeg2d&>(*curve);
    mOther.reset();
    return;
  }
  mOther = std::move(curve);
  mLine.reset();
}

KyGeLineSeg2d& QorCurve2dValue::holdLine()
{
  mOther.reset();
  // A line already held is returned with its old points, so a caller must fill it; otherwise a
  // default one is made.
  return mLine ? *mLine : mLine.emplace();
}

std::unique_ptr<KyGeCurve2d>& QorCurve2dValue::holdOther()
{
  // Only the line is dropped. The pointer returned may be null or hold a curve of another kind,
  // which curveOfKind then sorts out.
  mLine.reset();
  return mOther;
}

Kymo::ErrorStatus qorQdfOutLineSeg3d(KyDbQdfFiler* filer, const KyGeLineSeg3d& lineSeg)
{
  filer->writePoint3d(lineSeg.startPoint());
  return filer->writePoint3d(lineSeg.endPoint());
}

Kymo::ErrorStatus qorQdfInLineSeg3d(KyDbQdfFiler* filer, KyGeLineSeg3d& lineSeg)
{
  // Both points go into locals first, so a failure at the second can't leave a segment with one
  // new end and one old.
  KyGePoint3d start, end;
  filer->readPoint3d(&start);
  if (filer->readPoint3d(&end) == Kymo::eOk && filer->filerStatus() == Kymo::eOk)
    lineSeg.set(start, end);
  return filer->filerStatus();
}
