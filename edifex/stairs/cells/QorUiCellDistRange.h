// QorUiCellDistRange.h - a length cell bounded below and above, each bound
// absent, inclusive (the bound itself allowed) or exclusive, with a message
// for each bound a value fails. The bounds replace the length cell's check.
#pragma once
#include "QorUiCellValues.h"

class QorUiCellDistRange : public QorUiCellDist {
  DECLARE_DYNAMIC(QorUiCellDistRange)
public:
  /// How a bound limits the value.
  enum Limit : std::int32_t { kNoLimit = 0, kInclusive = 1, kExclusive = 2 };

  QorUiCellDistRange() = default;
  QorUiCellDistRange(const QorUiCellDistRange& source);

  void setMinimum(int limit, double value);
  void setMaximum(int limit, double value);
  int minimumLimit() const { return mMinimumLimit; }
  int maximumLimit() const { return mMaximumLimit; }
  int units() const { return mUnits; }

  void archiveOwnFields(QorUiArchive& ar) override;
  std::unique_ptr<QorUiCellBase> clone() const override;
  void archive(QorUiArchive& ar) override;
  /// The minimum's test first: a value below both bounds hears of the minimum.
  bool validate(double value, std::string& message) const override;

private:
  std::int32_t mMinimumLimit = kNoLimit;
  std::int32_t mMaximumLimit = kNoLimit;
};
