// QorStdSizes.h - the standard sizes of a door or window style (width,
// height, rise and leaf, each with a description), the collection the style
// owns them in, and the value lists the sizes' suggestions are gathered in.
#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "QorDbObject.h"
#include "QorEdifexClass.h"
#include "QorEdifexCore.h"
#include "QorImpObj.h"

/// One standard size. A dimension not above 0 is not set.
class QOR_EDIFEX_API QorStdSizeRecord : public QorImpObj {
public:
  KYRX_DECLARE_MEMBERS(QorStdSizeRecord)
  enum Kind { kWidth = 1, kHeight = 2, kRise = 3, kLeaf = 4 };

  QorStdSizeRecord() = default;
  QorStdSizeRecord(double width, double height, double rise, double leaf);
  Kymo::ErrorStatus copyFrom(const KyRxObject* other) override;

  double width() const { return mWidth; }
  double height() const { return mHeight; }
  double rise() const { return mRise; }
  double leaf() const { return mLeaf; }
  /// The dimension of the kind (1 width to 4 leaf); 0 for another kind.
  double value(int kind) const;
  // Each refuses a value that is not finite (eInvalidInput); no change then.
  Kymo::ErrorStatus setWidth(double width) { return setValue(kWidth, width); }
  Kymo::ErrorStatus setHeight(double height) { return setValue(kHeight, height); }
  Kymo::ErrorStatus setRise(double rise) { return setValue(kRise, rise); }
  Kymo::ErrorStatus setLeaf(double leaf) { return setValue(kLeaf, leaf); }
  /// eInvalidIndex for a kind outside 1 to 4.
  Kymo::ErrorStatus setValue(int kind, double value);
  /// All four at once; none changes when one is refused.
  Kymo::ErrorStatus setValues(double width, double height, double rise, double leaf);
  /// The four dimensions equal within the drawing tolerance; descriptions aside.
  bool hasEqualSize(const QorStdSizeRecord& other) const;
  /// The description and the four dimensions exactly.
  bool operator==(const QorStdSizeRecord& other) const;

private:
  double mWidth = 0.0;
  double mHeight = 0.0;
  double mRise = 0.0;
  double mLeaf = 0.0;
};

/// The sizes a collection files, in the order they were appended until
/// sorted: the count in group 90, then per size its description and four
/// values. Older door and window styles file the same list in their record.
struct QOR_EDIFEX_API QorStdSizeList {
  /// More than this is no list of sizes but a damaged record.
  static constexpr int kMaxSizes = 10000;
  std::vector<std::unique_ptr<QorStdSizeRecord>> sizes;
  /// Whether the last read found the count out of range or a size unreadable.
  bool damaged = false;

  bool isValid() const { return !damaged; }
  template <class F> void fields(F& f);
};

/// A door or window style's standard sizes: a database object the style
/// owns (or one of no drawing that callers keep as a value). Its changes
/// need it open for write, which keeps them for UNDO.
class QOR_EDIFEX_API QorStdSizeCollection : public QorDbObject {
  QOR_EDIFEX_CLASS_MEMBERS_AT(QorStdSizeCollection, 41)

public:
  static constexpr int kMaxSizes = QorStdSizeList::kMaxSizes;

  QorStdSizeCollection() = default;
  /// Takes the sizes of a list read elsewhere.
  explicit QorStdSizeCollection(QorStdSizeList sizes) : mData(std::move(sizes)) {}
  /// Makes this collection equal to another (eInvalidInput for another class);
  /// the collection must be open for write.
  Kymo::ErrorStatus copyFrom(const KyRxObject* other) override;

  int count() const { return int(mData.sizes.size()); }
  /// Null outside 0 to count - 1.
  const QorStdSizeRecord* at(int index) const;
  /// The same to change; null too unless the collection is open for write,
  /// so that the change is kept for UNDO.
  QorStdSizeRecord* atForWrite(int index);
  /// Takes the record; eNullPtr for none and eInvalidInput for one that a
  /// full list can't take, or the open status (the caller keeps it then).
  Kymo::ErrorStatus append(std::unique_ptr<QorStdSizeRecord>& record);
  /// eInvalidIndex outside the list.
  Kymo::ErrorStatus remove(int index);
  Kymo::ErrorStatus clear();
  /// Whether a size with the same dimensions is in the list, and where.
  bool findEqual(const QorStdSizeRecord& record, int& index) const;
  /// Orders by width, then height, rise and leaf; equal sizes keep their order.
  Kymo::ErrorStatus sort();
  /// Sets `unsuited` when an entry does not suit the shape: no width or no
  /// height, a rise on a shape without one, or a rise not below the height.
  void checkShape(int shapeCode, bool& unsuited) const;
  /// The sizes, descriptions and values exactly.
  bool operator==(const QorStdSizeCollection& other) const;

private:
  QorStdSizeList mData;
};

template <class F> void QorStdSizeList::fields(F& f)
{
  int count = int(sizes.size());
  f.integer(90, count);
  damaged = count < 0 || count > kMaxSizes;
  if constexpr (!F::kWrites) {
    sizes.clear();
    for (int i = 0; !damaged && i < count; ++i)
      sizes.push_back(std::make_unique<QorStdSizeRecord>());
  }
  for (auto& size : sizes) {
    std::string text = size->description();
    f.text(1, text);
    double values[4] = {size->width(), size->height(), size->rise(), size->leaf()};
    for (int kind = 0; kind < 4; ++kind)
      f.real(40 + kind, values[kind]);
    if constexpr (!F::kWrites) {
      if (size->setDescription(text.c_str()) != Kymo::eOk ||
          size->setValues(values[0], values[1], values[2], values[3]) != Kymo::eOk)
        damaged = true;
    }
  }
}

/// Distinct values in the order they came; a value not finite or equal to
/// one held (within the drawing tolerance) is not taken.
class QOR_EDIFEX_API QorValueList {
public:
  /// `reserve`: room for so many values; 0 for none yet.
  explicit QorValueList(int reserve = 0);
  virtual ~QorValueList() = default;
  int count() const { return int(mValues.size()); }
  /// The value at 0 to count - 1; 0 outside the list.
  double at(int index) const;
  void clear() { mValues.clear(); }
  /// The value's position, or -1 when the list does not take it.
  virtual int add(double value);

protected:
  /// The position of an equal value held, or -1.
  int find(double value) const;
  std::vector<double> mValues;
};

/// The same, kept in ascending order.
class QOR_EDIFEX_API QorValueListSorted : public QorValueList {
public:
  using QorValueList::QorValueList;
  int add(double value) override;
};

/// Walks a list from its first value; the list must outlive it.
class QOR_EDIFEX_API QorValueListIterator {
public:
  explicit QorValueListIterator(const QorValueList& list) : mList(list) {}
  /// Whether the walk has passed the last value.
  bool done() const { return mAt >= mList.count(); }
  /// The current value and its text, as short as reads back the same;
  /// false, and both left as they were, once the walk is done.
  bool value(double& value, std::string& text) const;
  void next() { ++mAt; }

private:
  const QorValueList& mList;
  int mAt = 0;
};
