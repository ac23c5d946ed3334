// QorGeIterators.h - cursors over the rings of a profile and the segments
// of a composite curve, forwards or backwards, wrapping at the ends when
// asked. They follow no later change of the count until reset.
#pragma once
#include "QorGeCompCurve2d.h"
#include "QorGeProfile.h"

/// The shared cursor; Owner answers the count and the item at an index.
template <class Owner, class Item> class QorGeIndexCursor {
public:
  explicit QorGeIndexCursor(Owner& owner) : mOwner(owner) { reset(); }
  virtual ~QorGeIndexCursor() = default;

  /// Back to the first item; the last index (0 when there are none).
  int reset()
  {
    mCurrent = 0;
    mCount = countOf();
    mLast = mCount > 0 ? mCount - 1 : 0;
    return mLast;
  }
  bool setIndex(int index)
  {
    if (index < 0 || index > mLast)
      return false;
    mCurrent = index;
    return true;
  }
  void next(bool wrap) { mCurrent = wrap && mCurrent == mLast ? 0 : mCurrent + 1; }
  void prev(bool wrap) { mCurrent = wrap && mCurrent == 0 ? mLast : mCurrent - 1; }
  bool isDone() const { return mCount == 0 || mCurrent < 0 || mCurrent > mLast; }
  /// Null outside the range, on an empty owner, and past what the owner
  /// holds now (it may have shrunk since the last reset).
  Item* current() const
  {
    if (isDone() || mCurrent >= countOf())
      return nullptr;
    return itemAt(mCurrent);
  }
  int index() const { return mCurrent; }

private:
  int countOf() const;
  Item* itemAt(int index) const;

  Owner& mOwner;
  int mCurrent = 0;
  int mLast = 0;
  int mCount = 0;
};

template <> inline int QorGeIndexCursor<QorGeProfile, QorGeRing>::countOf() const
{
  return mOwner.numRings();
}
template <> inline QorGeRing* QorGeIndexCursor<QorGeProfile, QorGeRing>::itemAt(int index) const
{
  return mOwner.ringAt(index);
}
template <> inline int QorGeIndexCursor<QorGeCompCurve2d, QorGeSegment2d>::countOf() const
{
  return mOwner.numSegments();
}
template <>
inline QorGeSegment2d* QorGeIndexCursor<QorGeCompCurve2d, QorGeSegment2d>::itemAt(int index) const
{
  return mOwner.segmentAt(index);
}

/// Walks a profile's rings in their order.
class QorGeRingIterator : public QorGeIndexCursor<QorGeProfile, QorGeRing> {
public:
  using QorGeIndexCursor::QorGeIndexCursor;
};

/// Walks the segments of a composite curve or ring in their order.
class QorGeSegmentIterator : public QorGeIndexCursor<QorGeCompCurve2d, QorGeSegment2d> {
public:
  using QorGeIndexCursor::QorGeIndexCursor;
};
