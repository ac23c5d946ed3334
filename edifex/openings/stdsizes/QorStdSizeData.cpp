// QorStdSizeData.cpp - the suggestions of standard sizes: the values used,
// then the defaults of door styles and, by shape and type, of window styles.
#include "QorStdSizeData.h"

#include <span>

#include "QorStdSizes.h"

namespace {

using StdSizeValues = std::span<const double>;

constexpr double kStdDoorWidthsDouble[] = {60, 64, 72};
constexpr double kStdDoorWidths[] = {12, 16, 18, 24, 28, 30, 32, 36, 48, 60};
constexpr double kStdDoorHeights[] = {78, 80, 84, 96};
constexpr double kStdRises[] = {3, 6, 9, 12, 15, 18};
constexpr double kStdArchRises[] = {3.25, 4.625, 4.8125, 6.4375, 7.0625, 7.875, 9.4375, 12.625};
constexpr double kStdLeaves[] = {12, 18, 24, 30, 36};
constexpr double kStdGeneral[] = {24, 30, 36, 42, 48, 54, 60, 66, 72};

constexpr double kStdWin1W[] = {53.625, 61.625, 69.625};
constexpr double kStdWin1H[] = {53.25, 57.25, 65.25};
constexpr double kStdWin3W[] = {21.625, 25.625, 29.625, 33.625, 37.625, 41.625, 45.625};
constexpr double kStdWin3H[] = {37.25, 41.25, 49.25, 53.25, 57.25, 65.25, 69.25, 77.25};
constexpr double kStdWin45W[] = {35.9375, 40.75, 48, 59.875, 71.875};
constexpr double kStdWin45H[] = {35.9375, 40.8125, 48, 59.875, 71.875};
constexpr double kStdWin6W[] = {36, 48, 60, 72};
constexpr double kStdWin6H[] = {36, 42, 48, 60, 72};
constexpr double kStdWin7H[] = {21.25, 23.25, 27.25, 29.25, 31.25, 35.25, 41.25};
constexpr double kStdRoundSizes[] = {24.125, 28.375, 35.9375};
constexpr double kStdHalf3W[] = {29, 33, 39, 41, 50, 58};
constexpr double kStdHalf3H[] = {53, 61, 65, 69, 77, 81, 89};
constexpr double kStdHalf5W[] = {25, 29, 42, 50, 58};
constexpr double kStdHalf5H[] = {48, 54, 60, 66, 72, 78, 86};
constexpr double kStdHalfW[] = {25.625, 29.625, 33.625, 37.625, 41.625, 67.3125, 75.3125};
constexpr double kStdOvalW[] = {19.75, 24, 36};
constexpr double kStdOvalH[] = {28.375, 35.9375, 56.5};
constexpr double kStdArchW[] = {24.125, 28.375, 35.9375, 48, 56.5, 59.25, 71.25, 95.125};
constexpr double kStdArchH[] = {51.25, 52.625, 52.8125, 54.4375, 55.0625, 55.875, 57.4375, 60.625};

/// One row of the window table: a shape (and 13 with shape 0), a range of
/// types (-1: any) and the widths and heights; an empty list is the general one.
struct StdWindowRow {
  int shape;
  int firstType, lastType;
  StdSizeValues widths, heights;
};

const StdWindowRow kStdWindowRows[] = {
    {0, 1, 1, kStdWin1W, kStdWin1H},   {0, 3, 3, kStdWin3W, kStdWin3H},
    {0, 4, 5, kStdWin45W, kStdWin45H}, {0, 6, 6, kStdWin6W, kStdWin6H},
    {0, 7, 7, kStdWin3W, kStdWin7H},   {1, -1, -1, kStdRoundSizes, kStdRoundSizes},
    {2, 3, 3, kStdHalf3W, kStdHalf3H}, {2, 5, 5, kStdHalf5W, kStdHalf5H},
    {2, -1, -1, kStdHalfW, {}},        {3, 4, 5, kStdRoundSizes, kStdRoundSizes},
    {4, -1, -1, kStdOvalW, kStdOvalH}, {5, -1, -1, kStdArchW, kStdArchH},
};

/// Rectangles and custom profiles share the defaults.
int stdTableShape(int shapeCode)
{
  return shapeCode == 13 ? 0 : shapeCode;
}

} // namespace

QorStdSizeData::QorStdSizeData(QorValueListSorted* list, int shapeCode)
    : mList(list), mShapeCode(shapeCode)
{
  if (mList && mList->count() > 0)
    mList->clear();
}

int QorStdSizeData::addValues(const QorStdSizeCollection* sizes, int largest, int kind,
                              const double* defaults, int defaultCount)
{
  if (!mList)
    return 0;
  int accepted = 0;
  for (int i = 0; sizes && i < sizes->count() && accepted < largest; ++i) {
    const QorStdSizeRecord* size = sizes->at(i);
    const double value = size ? size->value(kind) : 0.0;
    if (value > 0.0 && mList->add(value) != -1)
      ++accepted;
  }
  for (int i = 0; i < defaultCount && accepted < largest; ++i)
    if (mList->add(defaults[i]) != -1)
      ++accepted;
  return accepted;
}

int QorStdSizeDoorStyleData::addWidths(const QorStdSizeCollection* sizes, int largest)
{
  if (stdTableShape(shapeCode()) == 0 && mTypeCode == 2)
    return addValues(sizes, largest, QorStdSizeRecord::kWidth, kStdDoorWidthsDouble);
  return addValues(sizes, largest, QorStdSizeRecord::kWidth, kStdDoorWidths);
}

int QorStdSizeDoorStyleData::addHeights(const QorStdSizeCollection* sizes, int largest)
{
  return addValues(sizes, largest, QorStdSizeRecord::kHeight, kStdDoorHeights);
}

int QorStdSizeDoorStyleData::addRises(const QorStdSizeCollection* sizes, int largest)
{
  return addValues(sizes, largest, QorStdSizeRecord::kRise, kStdRises);
}

int QorStdSizeDoorStyleData::addLeaves(const QorStdSizeCollection* sizes, int largest)
{
  return addValues(sizes, largest, QorStdSizeRecord::kLeaf, kStdLeaves);
}

int QorStdSizeWinStyleData::addWindowSizes(const QorStdSizeCollection* sizes, int largest,
                                           bool widths)
{
  StdSizeValues values = kStdGeneral;
  const int shape = stdTableShape(shapeCode());
  for (const StdWindowRow& row : kStdWindowRows) {
    if (row.shape != shape ||
        (row.firstType >= 0 && (mTypeCode < row.firstType || mTypeCode > row.lastType)))
      continue;
    const StdSizeValues own = widths ? row.widths : row.heights;
    if (!own.empty())
      values = own;
    break;
  }
  return addValues(sizes, largest, widths ? QorStdSizeRecord::kWidth : QorStdSizeRecord::kHeight,
                   values.data(), static_cast<int>(values.size()));
}

int QorStdSizeWinStyleData::addWidths(const QorStdSizeCollection* sizes, int largest)
{
  return addWindowSizes(sizes, largest, true);
}

int QorStdSizeWinStyleData::addHeights(const QorStdSizeCollection* sizes, int largest)
{
  return addWindowSizes(sizes, largest, false);
}

int QorStdSizeWinStyleData::addRises(const QorStdSizeCollection* sizes, int largest)
{
  if (shapeCode() == 5)
    return addValues(sizes, largest, QorStdSizeRecord::kRise, kStdArchRises);
  return addValues(sizes, largest, QorStdSizeRecord::kRise, kStdRises);
}

int QorStdSizeWinStyleData::addLeaves(const QorStdSizeCollection* sizes, int largest)
{
  return addValues(sizes, largest, QorStdSizeRecord::kLeaf, kStdLeaves);
}
