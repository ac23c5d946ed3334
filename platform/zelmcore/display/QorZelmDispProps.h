// QorZelmDispProps.h - the regional display properties of doors, windows,
// openings, thresholds, sills, mass elements and groups, railings and
// stairs: each the building element's own properties and the regional
// values its pages edit. Setters refuse what is out of range with a status
// and leave them unchanged.
#pragma once
#include <array>

#include "QorDbDispPropsMass.h"
#include "QorEdifexClass.h"
#include "QorOpeningDispProps.h"
#include "QorRailingDisplay.h"
#include "QorStairDispProps.h"
#include "QorZelmCore.h"

/// A door's frame in plan: mode 0, 1 or 2, the frame pair and a third value.
struct QOR_ZELM_API QorZelmDoorPlanData {
  int frameMode = 0;
  std::array<double, 2> framePair{50.0, 50.0};
  double thirdFrameValue = 50.0;
  int doorFlag = 0;
  bool isValid() const;
  bool operator==(const QorZelmDoorPlanData&) const = default;
  template <class F> void fields(F& f)
  {
    f.integer(90, frameMode);
    f.real(40, framePair[0]);
    f.real(41, framePair[1]);
    f.real(42, thirdFrameValue);
    f.integer(91, doorFlag);
  }
};

/// A window's frame in plan: mode 0 or 1 and its value.
struct QOR_ZELM_API QorZelmWindowPlanData {
  int frameMode = 0;
  double frameValue = 50.0;
  bool isValid() const;
  bool operator==(const QorZelmWindowPlanData&) const = default;
  template <class F> void fields(F& f)
  {
    f.integer(90, frameMode);
    f.real(40, frameValue);
  }
};

struct QOR_ZELM_API QorZelmThresholdData {
  static constexpr int kLastSymbolType = 3;
  int symbolType = kLastSymbolType;
  bool isValid() const { return symbolType >= 0 && symbolType <= kLastSymbolType; }
  bool operator==(const QorZelmThresholdData&) const = default;
  template <class F> void fields(F& f) { f.integer(90, symbolType); }
};

struct QOR_ZELM_API QorZelmSillPlanData {
  std::array<double, 4> distances{};
  bool isValid() const;
  bool operator==(const QorZelmSillPlanData&) const = default;
  template <class F> void fields(F& f)
  {
    for (double& distance : distances)
      f.real(40, distance);
  }
};

/// A mass element's or group's plan: a distance (not negative) and a flag.
struct QOR_ZELM_API QorZelmMassPlanData {
  double distance = 0.0;
  int flag = 0;
  bool isValid() const;
  bool operator==(const QorZelmMassPlanData&) const = default;
  template <class F> void fields(F& f)
  {
    f.real(40, distance);
    f.integer(90, flag);
  }
};

/// The classes that add nothing to their base but their name.
#define QOR_ZELM_PLAIN_DISP_PROPS(X)                                                               \
  X(OpeningPlan, QorDbDispPropsOpening, "QOR_DISP_PROPS_ZELM_OPENING_PLAN")                        \
  X(OpeningA, QorDbDispPropsOpening, "QOR_DISP_PROPS_ZELM_OPENING_A")                              \
  X(OpeningB, QorDbDispPropsOpening, "QOR_DISP_PROPS_ZELM_OPENING_B")                              \
  X(OpeningC, QorDbDispPropsOpening, "QOR_DISP_PROPS_ZELM_OPENING_C")                              \
  X(RailingA, QorDbDispPropsRailingPlan, "QOR_DISP_PROPS_ZELM_RAILING_A")                          \
  X(RailingB, QorDbDispPropsRailingPlan, "QOR_DISP_PROPS_ZELM_RAILING_B")                          \
  X(RailingC, QorDbDispPropsRailingPlan, "QOR_DISP_PROPS_ZELM_RAILING_C")                          \
  X(StairA, QorDbDispPropsStairPlan, "QOR_DISP_PROPS_ZELM_STAIR_A")                                \
  X(StairB, QorDbDispPropsStairPlan, "QOR_DISP_PROPS_ZELM_STAIR_B")

#define QOR_ZELM_DECLARE_PLAIN_DISP_PROPS(NAME, BASE, DXFNAME)                                     \
  class QOR_ZELM_API QorDbDispPropsZelm##NAME : public BASE {                                      \
    QOR_EDIFEX_CLASS_MEMBERS_AT(QorDbDispPropsZelm##NAME, 41)                                      \
  };
QOR_ZELM_PLAIN_DISP_PROPS(QOR_ZELM_DECLARE_PLAIN_DISP_PROPS)
#undef QOR_ZELM_DECLARE_PLAIN_DISP_PROPS

class QOR_ZELM_API QorDbDispPropsZelmDoorPlan : public QorDbDispPropsOpening {
  QOR_EDIFEX_CLASS_MEMBERS_AT(QorDbDispPropsZelmDoorPlan, 41)

public:
  int frameMode() const { return mData.frameMode; }
  /// eInvalidInput outside 0 to 2.
  Kymo::ErrorStatus setFrameMode(int mode);
  std::array<double, 2> framePair() const { return mData.framePair; }
  /// Both values at once; eInvalidInput for one negative or not finite.
  Kymo::ErrorStatus setFramePair(double first, double second);
  double thirdFrameValue() const { return mData.thirdFrameValue; }
  Kymo::ErrorStatus setThirdFrameValue(double value);
  bool doorPlanFlag() const { return mData.doorFlag != 0; }
  Kymo::ErrorStatus setDoorPlanFlag(bool on);

private:
  QorZelmDoorPlanData mData;
};

class QOR_ZELM_API QorDbDispPropsZelmWindowPlan : public QorDbDispPropsOpening {
  QOR_EDIFEX_CLASS_MEMBERS_AT(QorDbDispPropsZelmWindowPlan, 41)

public:
  int frameMode() const { return mData.frameMode; }
  /// eInvalidInput outside 0 and 1.
  Kymo::ErrorStatus setFrameMode(int mode);
  double frameValue() const { return mData.frameValue; }
  Kymo::ErrorStatus setFrameValue(double value);

private:
  QorZelmWindowPlanData mData;
};

class QOR_ZELM_API QorDbDispPropsZelmThresholdSymbol : public QorDbDispPropsOpening {
  QOR_EDIFEX_CLASS_MEMBERS_AT(QorDbDispPropsZelmThresholdSymbol, 41)

public:
  int symbolType() const { return mData.symbolType; }
  /// eInvalidInput outside 0 to 3.
  Kymo::ErrorStatus setSymbolType(int type);

private:
  QorZelmThresholdData mData;
};

class QOR_ZELM_API QorDbDispPropsZelmOpeningSillPlan : public QorDbDispPropsOpening {
  QOR_EDIFEX_CLASS_MEMBERS_AT(QorDbDispPropsZelmOpeningSillPlan, 41)

public:
  /// Distances 1 to 4; 0 for another.
  double sillDistance(int which) const;
  /// eInvalidIndex outside 1 to 4, eInvalidInput for a value not finite.
  Kymo::ErrorStatus setSillDistance(int which, double value);

private:
  QorZelmSillPlanData mData;
};

class QOR_ZELM_API QorDbDispPropsZelmMassElemPlan : public QorDbDispPropsMassElem {
  QOR_EDIFEX_CLASS_MEMBERS_AT(QorDbDispPropsZelmMassElemPlan, 41)

public:
  double planDistance() const { return mData.distance; }
  /// eInvalidInput for a negative distance or one not finite.
  Kymo::ErrorStatus setPlanDistance(double distance);
  bool planFlag() const { return mData.flag != 0; }
  Kymo::ErrorStatus setPlanFlag(bool on);

private:
  QorZelmMassPlanData mData;
};

class QOR_ZELM_API QorDbDispPropsZelmMassGroupPlan : public QorDbDispPropsMassGroup {
  QOR_EDIFEX_CLASS_MEMBERS_AT(QorDbDispPropsZelmMassGroupPlan, 41)

public:
  double planDistance() const { return mData.distance; }
  /// eInvalidInput for a negative distance or one not finite.
  Kymo::ErrorStatus setPlanDistance(double distance);
  bool planFlag() const { return mData.flag != 0; }
  Kymo::ErrorStatus setPlanFlag(bool on);

private:
  QorZelmMassPlanData mData;
};
