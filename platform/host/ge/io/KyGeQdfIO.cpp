// KyGeQdfIO.cpp - geometry values in the native format: the numbers as typed values,
// group codes unused.
#include "KyGeQdfIO.h"

#include "KyDbQdfFiler.h"
#include "KyGeCircArc2d.h"
#include "KyGeEllipArc2d.h"
#include "KyGeIOFields.h"
#include "KyGeLineSeg2d.h"
#include "KyGeMatrix2d.h"
#include "KyGePlane.h"

namespace {

/// Passes each number to the filer and keeps the first failure.
class QdfAdaptor {
public:
  // Only a reference is held, so the adaptor must not outlive the filer; each lives for a single
  // out() or in() call.
  explicit QdfAdaptor(KyDbQdfFiler& filer) : mFiler(filer) {}

  // The remembered first failure has priority; without one, the filer's current status is the
  // answer, even if the error arose before this adaptor was made.
  Kymo::ErrorStatus status() const { return mStatus != Kymo::eOk ? mStatus : mFiler.filerStatus(); }
  void fail(Kymo::ErrorStatus status, const std::string& message)
  {
    // The filer gets the error and its message, while the adaptor keeps an earlier failure if it
    // already has one.
    mFiler.setError(status, message);
    track(status);
  }

protected:
  void track(Kymo::ErrorStatus status)
  {
    if (mStatus == Kymo::eOk)
      mStatus = status;
  }
  KyDbQdfFiler& mFiler;

private:
  // Private, so the reader and writer can change it only through track() or fail() and cannot
  // overwrite the first failure.
  Kymo::ErrorStatus mStatus = Kymo::eOk;
};

// Without group codes a number is known only by its position and type, so the order of calls in
// KyGeIOFields::fields() defines the layout. Changing that order would make existing data read
// back into the wrong fields.
class QdfWriter : public QdfAdaptor {
public:
  using QdfAdaptor::QdfAdaptor;
  void point(int, const KyGePoint2d& p) { track(mFiler.writePoint2d(p)); }
  void point(int, const KyGePoint3d& p) { track(mFiler.writePoint3d(p)); }
  void vector(int, const KyGeVector2d& v) { track(mFiler.writeVector2d(v)); }
  void vector(int, const KyGeVector3d& v) { track(mFiler.writeVector3d(v)); }
  void real(int, double value) { track(mFiler.writeDouble(value)); }
  void boolean(int, bool value) { track(mFiler.writeBool(value)); }
};

// Reading does not stop at a failure: the remaining calls still reach the filer. What they deliver
// goes into a temporary record, and KyGeIOFields::read() checks the status before applying it, so
// the geometry is not touched.
class QdfReader : public QdfAdaptor {
public:
  using QdfAdaptor::QdfAdaptor;
  void point(int, KyGePoint2d& p) { track(mFiler.readPoint2d(&p)); }
  void point(int, KyGePoint3d& p) { track(mFiler.readPoint3d(&p)); }
  void vector(int, KyGeVector2d& v) { track(mFiler.readVector2d(&v)); }
  void vector(int, KyGeVector3d& v) { track(mFiler.readVector3d(&v)); }
  void real(int, double& value) { track(mFiler.readDouble(&value)); }
  void boolean(int, bool& value) { track(mFiler.readBool(&value)); }
};

// Builds a new writer for each value, so one value's remembered failure is not carried in the
// adaptor to the next.
template <class Value> Kymo::ErrorStatus out(KyDbQdfFiler* filer, const Value& value)
{
  if (!filer)
    return Kymo::eNullPtr;
  QdfWriter io(*filer);
  return KyGeIOFields::write(io, value);
}

// The record is first filled from the current value, then overwritten by the reads, and applied
// only if all of them succeeded.
template <class Value> Kymo::ErrorStatus in(KyDbQdfFiler* filer, Value& value)
{
  if (!filer)
    return Kymo::eNullPtr;
  QdfReader io(*filer);
  return KyGeIOFields::read(io, value);
}

} // namespace

Kymo::ErrorStatus KyGeQdfIO::outFields(KyDbQdfFiler* filer, const KyGePlane& plane)
{
  return out(filer, plane);
}

// Writes nine doubles row by row, with no count in front.
Kymo::ErrorStatus KyGeQdfIO::outFields(KyDbQdfFiler* filer, const KyGeMatrix2d& matrix)
{
  return out(filer, matrix);
}

Kymo::ErrorStatus KyGeQdfIO::outFields(KyDbQdfFiler* filer, const KyGeLineSeg2d& seg)
{
  return out(filer, seg);
}

Kymo::ErrorStatus KyGeQdfIO::outFields(KyDbQdfFiler* filer, const KyGeLineSeg3d& seg)
{
  return out(filer, seg);
}

// Five typed values are followed by the clockwise flag as a bool; the 3d arc files a normal and no
// flag.
Kymo::ErrorStatus KyGeQdfIO::outFields(KyDbQdfFiler* filer, const KyGeCircArc2d& arc)
{
  return out(filer, arc);
}

Kymo::ErrorStatus KyGeQdfIO::outFields(KyDbQdfFiler* filer, const KyGeCircArc3d& arc)
{
  return out(filer, arc);
}

Kymo::ErrorStatus KyGeQdfIO::outFields(KyDbQdfFiler* filer, const KyGeEllipArc2d& arc)
{
  return out(filer, arc);
}

Kymo::ErrorStatus KyGeQdfIO::outFields(KyDbQdfFiler* filer, const KyGeEllipArc3d& arc)
{
  return out(filer, arc);
}

// Reads an origin and two axes; the plane's setter may still refuse them, which is then recorded
// on the filer.
Kymo::ErrorStatus KyGeQdfIO::inFields(KyDbQdfFiler* filer, KyGePlane& plane)
{
  return in(filer, plane);
}

Kymo::ErrorStatus KyGeQdfIO::inFields(KyDbQdfFiler* filer, KyGeMatrix2d& matrix)
{
  return in(filer, matrix);
}

// Takes two points in the order start, end.
Kymo::ErrorStatus KyGeQdfIO::inFields(KyDbQdfFiler* filer, KyGeLineSeg2d& seg)
{
  return in(filer, seg);
}

Kymo::ErrorStatus KyGeQdfIO::inFields(KyDbQdfFiler* filer, KyGeLineSeg3d& seg)
{
  return in(filer, seg);
}

Kymo::ErrorStatus KyGeQdfIO::inFields(KyDbQdfFiler* filer, KyGeCircArc2d& arc)
{
  return in(filer, arc);
}

// Must read centre, normal, reference vector, radius and the two angles in that order, as the
// matching outFields writes them.
Kymo::ErrorStatus KyGeQdfIO::inFields(KyDbQdfFiler* filer, KyGeCircArc3d& arc)
{
  return in(filer, arc);
}

Kymo::ErrorStatus KyGeQdfIO::inFields(KyDbQdfFiler* filer, KyGeEllipArc2d& arc)
{
  return in(filer, arc);
}

// Reads one point, two vectors and four doubles; numbers that are not finite give eInvalidInput
// and leave the arc as it was.
Kymo::ErrorStatus KyGeQdfIO::inFields(KyDbQdfFiler* filer, KyGeEllipArc3d& arc)
{
  return in(filer, arc);
}
