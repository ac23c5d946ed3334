// QorUiCellDistRange.cpp - the bounded length cell.
#include "QorUiCellDistRange.h"

#include "EdifexApp.h"
#include "KyDbUnits.h"
#include "QorUiArchive.h"
#include "QorUiDlgElementModify.h"

namespace {

// Message numbers for qorElementModifyText. kNotAboveZero is filled with the cell's title alone,
// the others with the title and the failed bound.
enum DistRangeText : unsigned {
  kNotAboveZero = 6716,
  kNotAboveMinimum = 6717,
  kBelowMinimum = 6718,
  kNotBelowMaximum = 6719,
  kAboveMaximum = 6720,
};

} // namespace

IMPLEMENT_DYNAMIC(QorUiCellDistRange, QorUiCellDist)
QOR_UI_CELL_ARCHIVE(QorUiCellDistRange, QorUiCellDist)

QorUiCellDistRange::QorUiCellDistRange(const QorUiCellDistRange& source) : QorUiCellDist()
{
  // The base starts as a default cell, so what the copy holds comes from copyFrom; clone() depends
  // on this.
  copyFrom(&source, true);
}

// The limit is stored unchecked; a value other than kInclusive or kExclusive matches no test in
// validate() and so sets no bound.
void QorUiCellDistRange::setMinimum(int limit, double value)
{
  mMinimumLimit = limit;
  mMinimum = value;
}

void QorUiCellDistRange::setMaximum(int limit, double value)
{
  mMaximumLimit = limit;
  mMaximum = value;
}

void QorUiCellDistRange::archiveOwnFields(QorUiArchive& ar)
{
  ar.archiveInt(mMinimumLimit);
  ar.archiveInt(mMaximumLimit);
}

std::unique_ptr<QorUiCellBase> QorUiCellDistRange::clone() const
{
  return std::make_unique<QorUiCellDistRange>(*this);
}

// Compares exactly, with no tolerance. With an inclusive minimum of 2 and an exclusive maximum of
// 5, 2 passes and 5 is refused with kNotBelowMaximum. The message is written only on refusal.
bool QorUiCellDistRange::validate(double value, std::string& message) const
{
  std::string lower, upper;
  kydbRToS(mMinimum, mUnits, mPrecision, lower);
  kydbRToS(mMaximum, mUnits, mPrecision, upper);
  const std::string name = title();
  const auto refuse = [&message](std::string text) {
    message = std::move(text);
    return false;
  };
  if (mMinimumLimit == kInclusive && value < mMinimum)
    return refuse(qorElementModifyText(kBelowMinimum, {name, lower}));
  // An exclusive minimum of 0 refuses 0 itself, with a text that needs no bound.
  if (mMinimumLimit == kExclusive && value <= mMinimum)
    return refuse(mMinimum == 0.0 ? qorElementModifyText(kNotAboveZero, {name})
                                  : qorElementModifyText(kNotAboveMinimum, {name, lower}));
  if (mMaximumLimit == kInclusive && value > mMaximum)
    return refuse(qorElementModifyText(kAboveMaximum, {name, upper}));
  if (mMaximumLimit == kExclusive && value >= mMaximum)
    return refuse(qorElementModifyText(kNotBelowMaximum, {name, upper}));
  return true;
}
