// QorStdSizeData.h - the suggested values of a door or window style's
// standard sizes, one dimension at a time: the values the style's sizes
// already use, then built-in values that suit the style's type and shape.
#pragma once

class QorStdSizeCollection;
class QorValueListSorted;

class QorStdSizeData {
public:
  /// Empties the list it is given; the list stays the caller's.
  QorStdSizeData(QorValueListSorted* list, int shapeCode);
  virtual ~QorStdSizeData() = default;
  // Each fills the list with at most `largest` values; nothing here.
  virtual int addWidths(const QorStdSizeCollection*, int /*largest*/) { return 0; }
  virtual int addHeights(const QorStdSizeCollection*, int /*largest*/) { return 0; }
  virtual int addRises(const QorStdSizeCollection*, int /*largest*/) { return 0; }
  virtual int addLeaves(const QorStdSizeCollection*, int /*largest*/) { return 0; }

protected:
  /// The positive values of the kind (1 width to 4 leaf) the sizes use, in
  /// their order, then the defaults; the count of values the list took.
  int addValues(const QorStdSizeCollection* sizes, int largest, int kind, const double* defaults,
                int defaultCount);
  template <int N>
  int addValues(const QorStdSizeCollection* sizes, int largest, int kind, const double (&d)[N])
  {
    return addValues(sizes, largest, kind, d, N);
  }
  int shapeCode() const { return mShapeCode; }

private:
  QorValueListSorted* mList;
  int mShapeCode;
};

class QorStdSizeDoorStyleData : public QorStdSizeData {
public:
  QorStdSizeDoorStyleData(QorValueListSorted* list, int shapeCode, int typeCode)
      : QorStdSizeData(list, shapeCode), mTypeCode(typeCode)
  {
  }
  int addWidths(const QorStdSizeCollection* sizes, int largest) override;
  int addHeights(const QorStdSizeCollection* sizes, int largest) override;
  int addRises(const QorStdSizeCollection* sizes, int largest) override;
  int addLeaves(const QorStdSizeCollection* sizes, int largest) override;

private:
  int mTypeCode;
};

class QorStdSizeWinStyleData : public QorStdSizeData {
public:
  QorStdSizeWinStyleData(QorValueListSorted* list, int shapeCode, int typeCode)
      : QorStdSizeData(list, shapeCode), mTypeCode(typeCode)
  {
  }
  int addWidths(const QorStdSizeCollection* sizes, int largest) override;
  int addHeights(const QorStdSizeCollection* sizes, int largest) override;
  int addRises(const QorStdSizeCollection* sizes, int largest) override;
  int addLeaves(const QorStdSizeCollection* sizes, int largest) override;

private:
  /// The widths (or heights) that suit the type and shape.
  int addWindowSizes(const QorStdSizeCollection* sizes, int largest, bool widths);
  int mTypeCode;
};
