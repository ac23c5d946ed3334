// QorStdSizes.cpp - standard sizes, their collection and the value lists.
#include "QorStdSizes.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <tuple>

#include "KyGeContext.h"
#include "QorClassInfoRecord.h"
#include "QorEdifexClassDefs.h"
#include "QorEdifexCoreApp.h"
#include "QorEdifexFields.h"
#include "QorOpeningShape.h"

// Standard sizes are kept as records of width, height, rise and leaf in a collection that owns
// them, beside plain lists of distinct values. Every way of writing a record's numbers ends in
// setValues(), which admits finite values only. Changes to a collection first pass
// assertWriteEnabled(). Searches match within the point tolerance, while sorting and the equality
// operators compare exactly.
KYRX_DEFINE_MEMBERS(QorStdSizeRecord, QorImpObj, 0,
                    []() -> KyRxObject* { return new QorStdSizeRecord; })
QOR_CLASS_INFO(QorStdSizeRecord, QorImpObj, gQorEdifexCoreModule, -1, -1);
QOR_EDIFEX_DEFINE_CLASS_OWN_FILING(QorStdSizeCollection, QorDbObject, 129,
                                   "QOR_STD_SIZE_COLLECTION")
QOR_EDIFEX_DEFINE_DATA_FILING(QorStdSizeCollection, QorDbObject)

namespace {

bool isStdSizeEqual(double a, double b)
{
  // Closeness does not carry over: with tolerance t, 0 matches 0.8t and 0.8t matches 1.6t, yet 0
  // does not match 1.6t. It therefore suits searches but not ordering. The tolerance is the global
  // one, so changing that changes what counts as a duplicate.
  return std::abs(a - b) <= KyGeContext::gTol.equalPoint();
}

} // namespace

QorStdSizeRecord::QorStdSizeRecord(double width, double height, double rise, double leaf)
{
  // If one of the four is not finite, none of them is taken.
  setValues(width, height, rise, leaf);
}

Kymo::ErrorStatus QorStdSizeRecord::copyFrom(const KyRxObject* other)
{
  const auto* source = QorStdSizeRecord::cast(other);
  if (!source)
    return Kymo::eInvalidInput;
  if (auto es = QorImpObj::copyFrom(other); es != Kymo::eOk)
    return es;
  return setValues(source->mWidth, source->mHeight, source->mRise, source->mLeaf);
}

double QorStdSizeRecord::value(int kind) const
{
  switch (kind) {
  case kWidth:
    return mWidth;
  case kHeight:
    return mHeight;
  case kRise:
    return mRise;
  case kLeaf:
    return mLeaf;
  default:
    // An unknown kind reads as 0.0, which looks the same as a stored zero; setValue() answers it
    // with eInvalidIndex instead.
    return 0.0;
  }
}

Kymo::ErrorStatus QorStdSizeRecord::setValue(int kind, double value)
{
  // This range test relies on the kinds being consecutive, with kWidth the lowest and kLeaf the
  // highest.
  if (kind < kWidth || kind > kLeaf)
    return Kymo::eInvalidIndex;
  // Passes the other three values through unchanged: setting kRise to 200 on 900, 2100, 0, 0 calls
  // setValues(900, 2100, 200, 0).
  return setValues(kind == kWidth ? value : mWidth, kind == kHeight ? value : mHeight,
                   kind == kRise ? value : mRise, kind == kLeaf ? value : mLeaf);
}

Kymo::ErrorStatus QorStdSizeRecord::setValues(double width, double height, double rise, double leaf)
{
  // All four are tested before the first is stored, so a refusal leaves the record whole. Zero and
  // negative numbers pass here; checkShape() is what reports them.
  if (!std::isfinite(width) || !std::isfinite(height) || !std::isfinite(rise) ||
      !std::isfinite(leaf))
    return Kymo::eInvalidInput;
  mWidth = width;
  mHeight = height;
  mRise = rise;
  mLeaf = leaf;
  return Kymo::eOk;
}

bool QorStdSizeRecord::hasEqualSize(const QorStdSizeRecord& other) const
{
  // The description plays no part, so two records with different descriptions can be equal in size
  // and still differ under operator==.
  return isStdSizeEqual(mWidth, other.mWidth) && isStdSizeEqual(mHeight, other.mHeight) &&
         isStdSizeEqual(mRise, other.mRise) && isStdSizeEqual(mLeaf, other.mLeaf);
}

bool QorStdSizeRecord::operator==(const QorStdSizeRecord& other) const
{
  return description() == other.description() && mWidth == other.mWidth &&
         mHeight == other.mHeight && mRise == other.mRise && mLeaf == other.mLeaf;
}

Kymo::ErrorStatus QorStdSizeCollection::copyFrom(const KyRxObject* other)
{
  const auto* source = QorStdSizeCollection::cast(other);
  if (!source)
    return Kymo::eInvalidInput;
  // Copied aside first: a collection copied from itself keeps its sizes.
  QorStdSizeList copies;
  // Each record is duplicated, not shared, so later edits to one collection do not reach the
  // other. A failure here returns before the present sizes are touched.
  for (const auto& size : source->mData.sizes) {
    auto copy = std::make_unique<QorStdSizeRecord>();
    if (auto es = copy->copyFrom(size.get()); es != Kymo::eOk)
      return es;
    copies.sizes.push_back(std::move(copy));
  }
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mData = std::move(copies);
  return Kymo::eOk;
}

QorStdSizeRecord* QorStdSizeCollection::atForWrite(int index)
{
  if (index < 0 || index >= count() || assertWriteEnabled() != Kymo::eOk)
    return nullptr;
  // The record still belongs to the collection; the pointer dies when that record is removed or
  // the list is cleared or copied over.
  return mData.sizes[std::size_t(index)].get();
}

const QorStdSizeRecord* QorStdSizeCollection::at(int index) const
{
  return index >= 0 && index < count() ? mData.sizes[std::size_t(index)].get() : nullptr;
}

// Ownership moves only on success, when the caller's pointer becomes null. On any refusal the
// caller still holds the record.
Kymo::ErrorStatus QorStdSizeCollection::append(std::unique_ptr<QorStdSizeRecord>& record)
{
  if (!record)
    return Kymo::eNullPtr;
  if (count() >= kMaxSizes)
    return Kymo::eInvalidInput;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mData.sizes.push_back(std::move(record));
  return Kymo::eOk;
}

Kymo::ErrorStatus QorStdSizeCollection::remove(int index)
{
  if (index < 0 || index >= count())
    return Kymo::eInvalidIndex;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  // Later records move down by one: after index 1 of three is removed, the former index 2 is found
  // at 1.
  mData.sizes.erase(mData.sizes.begin() + index);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorStdSizeCollection::clear()
{
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mData.sizes.clear();
  return Kymo::eOk;
}

bool QorStdSizeCollection::findEqual(const QorStdSizeRecord& record, int& index) const
{
  const auto& sizes = mData.sizes;
  const auto found = std::find_if(sizes.begin(), sizes.end(),
                                  [&](const auto& size) { return size->hasEqualSize(record); });
  // The caller's index is left as it was when nothing matches; otherwise it gets the first match.
  if (found == sizes.end())
    return false;
  index = int(found - sizes.begin());
  return true;
}

Kymo::ErrorStatus QorStdSizeCollection::sort()
{
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  // Orders by width, then height, rise and leaf. Being stable, it keeps records of identical size
  // but different descriptions in their present order.
  std::stable_sort(mData.sizes.begin(), mData.sizes.end(), [](const auto& a, const auto& b) {
    return std::tuple(a->width(), a->height(), a->rise(), a->leaf()) <
           std::tuple(b->width(), b->height(), b->rise(), b->leaf());
  });
  return Kymo::eOk;
}

// Only ever sets the flag to true, so the caller must start it at false and may gather several
// checks in one flag.
void QorStdSizeCollection::checkShape(int shapeCode, bool& unsuited) const
{
  const bool rises = QorOpeningShape(shapeCode, 1.0, 1.0, 0.0, 0.0, 0.0, 1).hasRise();
  for (const auto& size : mData.sizes) {
    const bool sized = size->width() > 0.0 && size->height() > 0.0;
    // For a height of 2100, a shape with a rise accepts 300 but not 2100, while one without a rise
    // accepts 0 but not 300.
    const bool riseFits = rises ? size->rise() < size->height() : size->rise() <= 0.0;
    if (!sized || !riseFits)
      unsuited = true;
  }
}

bool QorStdSizeCollection::operator==(const QorStdSizeCollection& other) const
{
  const auto& mine = mData.sizes;
  const auto& theirs = other.mData.sizes;
  // Order counts, and lists of different length are unequal. The records are dereferenced because
  // comparing the pointers would only compare addresses.
  return std::equal(mine.begin(), mine.end(), theirs.begin(), theirs.end(),
                    [](const auto& a, const auto& b) { return *a == *b; });
}

QorValueList::QorValueList(int reserve)
{
  // A negative count is raised to 0, as converting it to size_t would ask for an enormous block.
  mValues.reserve(std::size_t(std::max(reserve, 0)));
}

double QorValueList::at(int index) const
{
  return index >= 0 && index < count() ? mValues[std::size_t(index)] : 0.0;
}

int QorValueList::find(double value) const
{
  const auto found = std::find_if(mValues.begin(), mValues.end(),
                                  [&](double held) { return isStdSizeEqual(held, value); });
  return found == mValues.end() ? -1 : int(found - mValues.begin());
}

int QorValueList::add(double value)
{
  if (!std::isfinite(value) || find(value) >= 0)
    return -1;
  mValues.push_back(value);
  // The value is always added last, so its index is the new count less one. A value already
  // present within tolerance gives -1, not its index.
  return count() - 1;
}

int QorValueListSorted::add(double value)
{
  if (!std::isfinite(value) || find(value) >= 0)
    return -1;
  // The place is counted before the insert, which may move the values.
  const auto at = std::upper_bound(mValues.begin(), mValues.end(), value) - mValues.begin();
  // With 600 and 900 held, adding 750 gives place 1 and returns 1, and 900 moves to index 2, so
  // indices kept from before may be out of date. The search for the place needs the list to be in
  // order already.
  mValues.insert(mValues.begin() + at, value);
  return int(at);
}

bool QorValueListIterator::value(double& value, std::string& text) const
{
  if (done())
    return false;
  value = mList.at(mAt);
  char buffer[32];
  // Writes the shortest text that reads back as the same double, with a point whatever the locale:
  // 900.0 becomes "900". The buffer has room for any double in this form. No terminator is
  // written, so the text is taken up to written.ptr.
  const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
  text.assign(buffer, written.ptr);
  return true;
}
