// QorStairParameter.h - one stair through one run of the calculation-rules
// worksheet: which stair, a private copy of its rule set that flag words and
// recalculations are tried on before anything is written back, and its
// width (or that it has no single one). The items and the spare values are
// carried for other modules; nothing here reads them.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "KyDbObjectId.h"
#include "KyErrorStatus.h"
#include "QorStairCalculation.h"

class QorDbStair;

/// A named pair of coded value pairs.
class QorStairParameterItem {
public:
  QorStairParameterItem();
  const std::string& name() const { return mName; }
  void setName(const std::string& name) { mName = name; }
  std::int32_t firstCode() const { return mFirstCode; }
  void setFirstCode(std::int32_t code) { mFirstCode = code; }
  double firstValueA() const { return mFirstA; }
  void setFirstValueA(double value) { mFirstA = value; }
  double firstValueB() const { return mFirstB; }
  void setFirstValueB(double value) { mFirstB = value; }
  std::int32_t secondCode() const { return mSecondCode; }
  void setSecondCode(std::int32_t code) { mSecondCode = code; }
  double secondValueA() const { return mSecondA; }
  void setSecondValueA(double value) { mSecondA = value; }
  double secondValueB() const { return mSecondB; }
  void setSecondValueB(double value) { mSecondB = value; }

private:
  std::string mName;
  std::int32_t mFirstCode = 1;
  double mFirstA = 0.0, mFirstB = 0.0;
  std::int32_t mSecondCode = 1;
  double mSecondA = 0.0, mSecondB = 0.0;
};

class QorStairParameter {
public:
  QorStairParameter();
  virtual ~QorStairParameter();
  QorStairParameter(const QorStairParameter&) = delete;
  QorStairParameter& operator=(const QorStairParameter&) = delete;

  KyDbObjectId objectId() const { return mObjectId; }
  void setObjectId(KyDbObjectId id) { mObjectId = id; }
  /// The stair, opened by the caller; never the record's.
  QorDbStair* stair() const { return mStair; }
  void setStair(QorDbStair* stair) { mStair = stair; }
  QorStairCalculationRules* calculationRules() const { return mRules.get(); }
  /// Takes the copy, the one held before destroyed.
  void setCalculationRules(std::unique_ptr<QorStairCalculationRules> rules)
  {
    mRules = std::move(rules);
  }
  double width() const { return mWidth; }
  void setWidth(double width) { mWidth = width; }
  bool noWidth() const { return mNoWidth; }
  void setNoWidth(bool none) { mNoWidth = none; }
  std::vector<std::unique_ptr<QorStairParameterItem>>& items() { return mItems; }
  double realValue1() const { return mReal[0]; }
  double realValue2() const { return mReal[1]; }
  double realValue3() const { return mReal[2]; }
  double realValue4() const { return mReal[3]; }
  double realValue5() const { return mReal[4]; }
  void setRealValue1(double value) { mReal[0] = value; }
  void setRealValue2(double value) { mReal[1] = value; }
  void setRealValue3(double value) { mReal[2] = value; }
  void setRealValue4(double value) { mReal[3] = value; }
  void setRealValue5(double value) { mReal[4] = value; }
  std::int32_t intValue() const { return mInt; }
  std::int32_t setIntValue(std::int32_t value) { return mInt = value; }
  const std::string& textValue() const { return mText; }
  void setTextValue(const std::string& text) { mText = text; }

  // The rule-set copy's, passed through; the copy must be set first.
  /// The copy's flag word; 1 without a copy.
  std::int32_t calculationFlags() const;
  /// Nothing without a copy.
  void setCalculationFlags(std::int32_t flags);
  /// 1 when the copy takes the word.
  std::int32_t checkCalculationFlags(std::int32_t flags) const;
  /// 0 when the word is not acceptable; `out` gets the word the copy would keep.
  std::int32_t validateCalculationFlags(std::int32_t flags, std::int32_t& out) const;
  /// Status 0 when the check ran; `met` gets 1 (riser range met), 2 (tread
  /// range met) and 4 (stair rule met) of the limits.
  std::int32_t checkLimits(const QorStairLimits& limits, std::int32_t& met) const;
  /// Non-zero when the copy recalculated with the word. The limits are only
  /// checked afterwards, by the caller.
  std::int32_t recalculate(const QorStairLimits& limits, std::int32_t flags);

  /// The same copy (by address), widths, no-width flags and real values.
  bool operator==(const QorStairParameter& other) const;

private:
  KyDbObjectId mObjectId;
  QorDbStair* mStair = nullptr;
  std::unique_ptr<QorStairCalculationRules> mRules;
  double mWidth = 2.3;
  bool mNoWidth = false;
  std::vector<std::unique_ptr<QorStairParameterItem>> mItems;
  double mReal[5] = {0.0, 0.0, 10.0, 20.0, 45.0};
  std::int32_t mInt = 0;
  std::string mText;
};
