// QorDbDimensionStyle.h - a dimension style, a record of "QOR_DIM_STYLES":
// how many chains its groups measure, the size of their point markers and
// the display properties its groups take. Setters refuse what is out of
// range with a status and leave the style unchanged.
#pragma once
#include "KyDbObjectId.h"
#include "QorDbDictRecord.h"
#include "QorDict.h"
#include "QorEdifexClass.h"
#include "QorZelmCore.h"

class KyDbDatabase;

struct QOR_ZELM_API QorDimStyleData {
  static constexpr int kMinChains = 1;
  static constexpr int kMaxChains = 10;
  int chainCount = 2;
  double markerSize = 100.0;
  KyDbObjectId dispProps;

  bool isValid() const;
  bool operator==(const QorDimStyleData&) const = default;
  template <class F> void fields(F& f)
  {
    f.integer(90, chainCount);
    f.real(40, markerSize);
    f.id(340, dispProps);
  }
};

class QOR_ZELM_API QorDbDimensionStyle : public QorDbDictRecord {
  QOR_EDIFEX_CLASS_MEMBERS_AT(QorDbDimensionStyle, 41)

public:
  int chainCount() const { return mData.chainCount; }
  /// eInvalidInput outside 1 to 10.
  Kymo::ErrorStatus setChainCount(int count);
  double markerSize() const { return mData.markerSize; }
  /// eInvalidInput for a size that is not a finite number above 0.
  Kymo::ErrorStatus setMarkerSize(double size);
  /// The display properties of dimension groups of this style; null for the drawing's own.
  KyDbObjectId dispPropsId() const { return mData.dispProps; }
  /// eNotThatKindOfClass for an id that is not dimension-group display properties.
  Kymo::ErrorStatus setDispPropsId(KyDbObjectId id);
  void describe(QorDesc& list) const override;
  const QorDimStyleData& data() const { return mData; }

private:
  QorDimStyleData mData;
};

/// "QOR_DIM_STYLES" of a drawing, made with its "Standard" record on first use.
class QOR_ZELM_API QorDictDimensionStyle : public QorDict {
public:
  KYRX_DECLARE_MEMBERS(QorDictDimensionStyle)
  static constexpr const char* kName = "QOR_DIM_STYLES";
  /// The working drawing's without one.
  explicit QorDictDimensionStyle(KyDbDatabase* database = nullptr);
};

/// The style as a dimension style, or null.
QOR_ZELM_API QorDbDimensionStyle* qorCastToDimensionStyle(KyDbObject* object);
/// The drawing's "Standard" dimension style, made on first use; null when
/// the dictionary can't be had.
QOR_ZELM_API KyDbObjectId qorDefaultDimensionStyle(KyDbDatabase* database);
