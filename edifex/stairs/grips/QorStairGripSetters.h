// QorStairGripSetters.h - the values typed into the live dimensions of the
// stair grips. Each setter serves one grip; a refused value (3) leaves the
// stair as it was.
#pragma once
#include "QorGripDimensions.h"
#include "QorStairLayoutGrips.h"

/// A setter of a stair grip. The typed value changes the stair here, so the
/// grip is told to let the host's move that follows pass.
class QorGripDimSetValueStair : public QorGripDimSetValue {
public:
  using QorGripDimSetValue::QorGripDimSetValue;
  Kymo::ErrorStatus setValue(KyDbEntity* entity, double value) final;

protected:
  /// The value applied to the stair (never null).
  virtual Kymo::ErrorStatus apply(QorDbStair& stair, double value) = 0;
};

/// The first flight's total length: its start moves along it.
class QorGripDimSetValueStairFlightStartEndTotal : public QorGripDimSetValueStair {
public:
  using QorGripDimSetValueStair::QorGripDimSetValueStair;

protected:
  Kymo::ErrorStatus apply(QorDbStair& stair, double value) override;
};
/// How far the first flight reaches past its last riser: its start moves.
class QorGripDimSetValueStairFlightStartEndLandingExtension : public QorGripDimSetValueStair {
public:
  using QorGripDimSetValueStair::QorGripDimSetValueStair;

protected:
  Kymo::ErrorStatus apply(QorDbStair& stair, double value) override;
};
/// The first flight's riser count (rounded half up): its start moves.
class QorGripDimSetValueStairFlightStartEndRiserCount : public QorGripDimSetValueStair {
public:
  using QorGripDimSetValueStair::QorGripDimSetValueStair;

protected:
  Kymo::ErrorStatus apply(QorDbStair& stair, double value) override;
};
/// The turn of the path's end segment about its neighbouring point.
class QorGripDimSetValueStairFlightStartEndAngle : public QorGripDimSetValueStair {
public:
  using QorGripDimSetValueStair::QorGripDimSetValueStair;

protected:
  Kymo::ErrorStatus apply(QorDbStair& stair, double value) override;
};
/// The first flight's total length, any value.
class QorGripDimSetValueStairLengthenTotal : public QorGripDimSetValueStair {
public:
  using QorGripDimSetValueStair::QorGripDimSetValueStair;

protected:
  Kymo::ErrorStatus apply(QorDbStair& stair, double value) override;
};
class QorGripDimSetValueStairLengthenLandingExtension : public QorGripDimSetValueStair {
public:
  using QorGripDimSetValueStair::QorGripDimSetValueStair;

protected:
  Kymo::ErrorStatus apply(QorDbStair& stair, double value) override;
};
class QorGripDimSetValueStairLengthenRiserCount : public QorGripDimSetValueStair {
public:
  using QorGripDimSetValueStair::QorGripDimSetValueStair;

protected:
  Kymo::ErrorStatus apply(QorDbStair& stair, double value) override;
};
/// The flight's side offset of the grip's side.
class QorGripDimSetValueStairFlightWidthNew : public QorGripDimSetValueStair {
public:
  using QorGripDimSetValueStair::QorGripDimSetValueStair;

protected:
  Kymo::ErrorStatus apply(QorDbStair& stair, double value) override;
};
/// The change of that offset; none that leaves no width.
class QorGripDimSetValueStairFlightWidthDelta : public QorGripDimSetValueStair {
public:
  using QorGripDimSetValueStair::QorGripDimSetValueStair;

protected:
  Kymo::ErrorStatus apply(QorDbStair& stair, double value) override;
};
/// The stair's height, above its minimum.
class QorGripDimSetValueStairHeightNew : public QorGripDimSetValueStair {
public:
  using QorGripDimSetValueStair::QorGripDimSetValueStair;

protected:
  Kymo::ErrorStatus apply(QorDbStair& stair, double value) override;
};
/// The change of the height, down to the minimum.
class QorGripDimSetValueStairHeightDelta : public QorGripDimSetValueStair {
public:
  using QorGripDimSetValueStair::QorGripDimSetValueStair;

protected:
  Kymo::ErrorStatus apply(QorDbStair& stair, double value) override;
};
/// A spiral's radius.
class QorGripDimSetValueStairRadiusNew : public QorGripDimSetValueStair {
public:
  using QorGripDimSetValueStair::QorGripDimSetValueStair;

protected:
  Kymo::ErrorStatus apply(QorDbStair& stair, double value) override;
};
class QorGripDimSetValueStairRadiusDelta : public QorGripDimSetValueStair {
public:
  using QorGripDimSetValueStair::QorGripDimSetValueStair;

protected:
  Kymo::ErrorStatus apply(QorDbStair& stair, double value) override;
};
/// The turn of a spiral's start about its centre: 34 on another layout.
class QorGripDimSetValueStairRotateFlightDelta : public QorGripDimSetValueStair {
public:
  using QorGripDimSetValueStair::QorGripDimSetValueStair;

protected:
  Kymo::ErrorStatus apply(QorDbStair& stair, double value) override;
};
