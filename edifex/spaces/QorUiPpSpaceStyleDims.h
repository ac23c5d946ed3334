// QorUiPpSpaceStyleDims.h - the Dimensions page of a space style's sheet:
// the nominal, minimum and maximum area, length and width the style sets,
// and the distance a boundary keeps its spaces off its edges. Every
// committed value is checked against the others; a failed check says which
// values disagree and keeps the page. A limit of 0 is none.
#pragma once
#include <string>

#include "QorEditBoxDist.h"
#include "QorEditBoxValues.h"
#include "QorUiPp.h"

class QorUiPpSpaceStyleDims : public QorUiPpFloatingViewerBased {
  DECLARE_DYNAMIC(QorUiPpSpaceStyleDims)
public:
  static constexpr UINT kTemplate = 2784;
  enum Control : int {
    kNominalArea = 2029,
    kMinimumArea = 2031,
    kMaximumArea = 2030,
    kNominalLength = 2140,
    kMinimumLength = 2142,
    kMaximumLength = 2141,
    kNominalWidth = 2290,
    kMinimumWidth = 2292,
    kMaximumWidth = 2291,
    kAdditionalDistance = 2163,
  };
  enum Committed : UINT {
    kAreaCommitted = 3025,
    kLengthCommitted = 3026,
    kWidthCommitted = 3027,
    kDistanceCommitted = 3028,
  };

  QorUiPpSpaceStyleDims();

  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnSetActive() override;
  /// Left only when the areas, the lengths and the widths pass, in turn.
  BOOL OnKillActive() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  /// The first space style only.
  void loadFromObject(KyDbObject* object) override;
  /// All ten values into the first space style.
  void applyToObject(KyDbObject* object) override;

  /// The drawing's area places, suffix, unit and how many squares of its
  /// length unit make one of its area unit.
  void readUnits();
  /// Each false after the one warning of its first failed test.
  bool checkArea();
  bool checkLength();
  bool checkWidth();

  double squaresPerAreaUnit() const { return mSquaresPerAreaUnit; }
  bool isMetric() const { return mMetric; }

private:
  /// The measure's nominal, minimum and maximum box.
  QorEditBoxDist& box(int measure, int bound);
  /// One measure's lengths checked against the other's and the areas.
  bool checkSide(int measure);
  void warn(unsigned id, std::initializer_list<std::string> values) const;
  std::string areaText(double area) const;

  QorEditBoxArea mNominalArea, mMinimumArea, mMaximumArea;
  QorEditBoxDist mNominalLength, mMinimumLength, mMaximumLength;
  QorEditBoxDist mNominalWidth, mMinimumWidth, mMaximumWidth;
  QorEditBoxDist mAdditionalDistance;
  int mAreaPrecision = 2;
  std::string mAreaSuffix = "Sq.Ft.";
  bool mMetric = false;
  double mSquaresPerAreaUnit = 1.0;
  std::string mUnitName;
};
