// KyGeDxfIO.cpp - geometry values in DXF: one group per number, each read back only
// under its own group code.
#include "KyGeDxfIO.h"

#include "KyDbDxfFiler.h"
#include "KyGeCircArc2d.h"
#include "KyGeEllipArc2d.h"
#include "KyGeIOFields.h"
#include "KyGeLineSeg2d.h"
#include "KyGeMatrix2d.h"
#include "KyGePlane.h"

#include <string>

namespace {

/// Passes each number to the filer and keeps the first failure.
class Adaptor {
public:
  // Keeps a reference, so the filer must outlive the adaptor; out() and in() build one on the
  // stack for each value.
  explicit Adaptor(KyDbDxfFiler& filer) : mFiler(filer) {}

  // A failure seen by this adaptor wins; otherwise the filer's own status decides, so an error
  // already standing on the filer also makes the result a failure.
  Kymo::ErrorStatus status() const { return mStatus != Kymo::eOk ? mStatus : mFiler.filerStatus(); }
  void fail(Kymo::ErrorStatus status, const std::string& message)
  {
    mFiler.setError(status, message);
    track(status);
  }

protected:
  // The first failure sticks: a later success does not clear it and a later failure does not
  // replace it.
  void track(Kymo::ErrorStatus status)
  {
    if (mStatus == Kymo::eOk)
      mStatus = status;
  }
  KyDbDxfFiler& mFiler;
  Kymo::ErrorStatus mStatus = Kymo::eOk;
};

// The overloads let KyGeIOFields::fields() use the same names for 2d and 3d records. Writing does
// not stop at a failure: later numbers are still passed to the filer, and status() reports the
// first error.
class Writer : public Adaptor {
public:
  using Adaptor::Adaptor;
  void point(int code, const KyGePoint2d& p) { track(mFiler.writePoint2d(code, p)); }
  void point(int code, const KyGePoint3d& p) { track(mFiler.writePoint3d(code, p)); }
  // A 2d vector is filed as a point pair, so the reader takes it back through asPoint().
  void vector(int code, const KyGeVector2d& v) { track(mFiler.writePoint2d(code, {v.x, v.y})); }
  void vector(int code, const KyGeVector3d& v) { track(mFiler.writeVector3d(code, v)); }
  void real(int code, double value) { track(mFiler.writeDouble(code, value)); }
  void boolean(int code, bool value) { track(mFiler.writeBool(code, value)); }
};

// Each call consumes one item when the group matches. On failure the target keeps the number it
// had before, and every later call returns without reading.
class Reader : public Adaptor {
public:
  using Adaptor::Adaptor;
  void point(int code, KyGePoint2d& p)
  {
    // A 2d point takes only x and y of the item's point; its z is dropped.
    if (next(code))
      p = {mItem.asPoint().x, mItem.asPoint().y};
  }
  void point(int code, KyGePoint3d& p)
  {
    if (next(code))
      p = mItem.asPoint();
  }
  void vector(int code, KyGeVector2d& v)
  {
    if (next(code))
      v = {mItem.asPoint().x, mItem.asPoint().y};
  }
  void vector(int code, KyGeVector3d& v)
  {
    if (next(code))
      v = mItem.asPoint().asVector();
  }
  void real(int code, double& value)
  {
    if (next(code))
      value = mItem.asDouble();
  }
  void boolean(int code, bool& value)
  {
    // Any nonzero integer reads as true.
    if (next(code))
      value = mItem.asInt() != 0;
  }

private:
  /// Reads the next item; one of another group (or a malformed one) is pushed back for
  /// the caller and reported as a missing field.
  bool next(int code)
  {
    // Once a read has failed nothing more is taken from the filer, so the items after the failure
    // are left for the caller.
    if (mStatus != Kymo::eOk)
      return false;
    // A failure of the filer itself is only remembered; there is no item to push back.
    if (const auto es = mFiler.readItem(&mItem); es != Kymo::eOk) {
      track(es);
      return false;
    }
    // Order matters as well as the code: a segment expects 10 and then 11, so meeting 11 first is
    // a missing field even if 10 follows.
    if (mItem.code == code && mItem.isWellFormed())
      return true;
    mFiler.pushBackItem();
    fail(Kymo::eMissingDxfField, "expected group " + std::to_string(code));
    return false;
  }

  // Reused by every read, so its content counts only directly after next() has returned true.
  KyDbDxfItem mItem;
};

template <class Value> Kymo::ErrorStatus out(KyDbDxfFiler* filer, const Value& value)
{
  if (!filer)
    return Kymo::eNullPtr;
  Writer io(*filer);
  return KyGeIOFields::write(io, value);
}

// The status starts fresh with each Reader, but an error left on the filer still counts through
// status(), and then the value is not set.
template <class Value> Kymo::ErrorStatus in(KyDbDxfFiler* filer, Value& value)
{
  if (!filer)
    return Kymo::eNullPtr;
  Reader io(*filer);
  return KyGeIOFields::read(io, value);
}

} // namespace

Kymo::ErrorStatus KyGeDxfIO::outFields(KyDbDxfFiler* filer, const KyGePlane& plane)
{
  return out(filer, plane);
}

// Nine reals go out row by row under groups 40 to 48; entry (1, 2) uses 40 + 3 * 1 + 2 = 45.
Kymo::ErrorStatus KyGeDxfIO::outFields(KyDbDxfFiler* filer, const KyGeMatrix2d& matrix)
{
  return out(filer, matrix);
}

Kymo::ErrorStatus KyGeDxfIO::outFields(KyDbDxfFiler* filer, const KyGeLineSeg2d& seg)
{
  return out(filer, seg);
}

Kymo::ErrorStatus KyGeDxfIO::outFields(KyDbDxfFiler* filer, const KyGeLineSeg3d& seg)
{
  return out(filer, seg);
}

// Groups in order: 10, 11, 40, 50, 51 and 290, the last holding the clockwise flag.
Kymo::ErrorStatus KyGeDxfIO::outFields(KyDbDxfFiler* filer, const KyGeCircArc2d& arc)
{
  return out(filer, arc);
}

// The normal goes out under 210 between groups 10 and 11, and there is no clockwise flag.
Kymo::ErrorStatus KyGeDxfIO::outFields(KyDbDxfFiler* filer, const KyGeCircArc3d& arc)
{
  return out(filer, arc);
}

Kymo::ErrorStatus KyGeDxfIO::outFields(KyDbDxfFiler* filer, const KyGeEllipArc2d& arc)
{
  return out(filer, arc);
}

Kymo::ErrorStatus KyGeDxfIO::outFields(KyDbDxfFiler* filer, const KyGeEllipArc3d& arc)
{
  return out(filer, arc);
}

Kymo::ErrorStatus KyGeDxfIO::inFields(KyDbDxfFiler* filer, KyGePlane& plane)
{
  return in(filer, plane);
}

Kymo::ErrorStatus KyGeDxfIO::inFields(KyDbDxfFiler* filer, KyGeMatrix2d& matrix)
{
  return in(filer, matrix);
}

Kymo::ErrorStatus KyGeDxfIO::inFields(KyDbDxfFiler* filer, KyGeLineSeg2d& seg)
{
  return in(filer, seg);
}

Kymo::ErrorStatus KyGeDxfIO::inFields(KyDbDxfFiler* filer, KyGeLineSeg3d& seg)
{
  return in(filer, seg);
}

Kymo::ErrorStatus KyGeDxfIO::inFields(KyDbDxfFiler* filer, KyGeCircArc2d& arc)
{
  return in(filer, arc);
}

Kymo::ErrorStatus KyGeDxfIO::inFields(KyDbDxfFiler* filer, KyGeCircArc3d& arc)
{
  return in(filer, arc);
}

// Expects seven items in the order 10, 11, 12, 40, 41, 50, 51; any other group in between ends the
// read.
Kymo::ErrorStatus KyGeDxfIO::inFields(KyDbDxfFiler* filer, KyGeEllipArc2d& arc)
{
  return in(filer, arc);
}

Kymo::ErrorStatus KyGeDxfIO::inFields(KyDbDxfFiler* filer, KyGeEllipArc3d& arc)
{
  return in(filer, arc);
}
