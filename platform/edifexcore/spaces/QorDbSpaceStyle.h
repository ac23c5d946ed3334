// QorDbSpaceStyle.h - space styles: the nominal size of a room and the
// limits its area, length and width keep to, and the category and record
// under which its spaces are listed in the space information.
#pragma once
#include <array>
#include <memory>
#include <string>

#include "QorDbDictRecord.h"
#include "QorEdifexClass.h"

class KyDbDatabase;
class QorDbSpace;

/// What a space style files. A limit of 0 is no limit; a nominal value of 0
/// leaves the size to the user.
struct QOR_EDIFEX_API QorSpaceStyleData {
  /// Area, length and width, each as nominal, minimum and maximum.
  enum Measure { kArea = 0, kLength = 1, kWidth = 2 };
  enum Bound { kNominal = 0, kMinimum = 1, kMaximum = 2 };
  std::array<std::array<double, 3>, 3> sizes{};
  int categoryId = 0;
  std::string categoryName;
  std::string infoName;
  std::string key;
  std::string description;
  double additionalDistance = 0.0;

  /// Every value finite and not negative; a minimum not above its maximum
  /// where both are set.
  bool isValid() const;
  bool operator==(const QorSpaceStyleData&) const = default;
  template <class F> void fields(F& f)
  {
    for (int measure = 0; measure < 3; ++measure)
      for (int bound = 0; bound < 3; ++bound)
        f.real(40 + 3 * measure + bound, sizes[std::size_t(measure)][std::size_t(bound)]);
    f.integer(90, categoryId);
    f.text(1, categoryName);
    f.text(2, infoName);
    f.text(3, key);
    f.text(4, description);
    f.real(49, additionalDistance);
  }
};

class QOR_EDIFEX_API QorDbSpaceStyle : public QorDbDictRecord {
  QOR_EDIFEX_CLASS_MEMBERS_AT(QorDbSpaceStyle, 41)

public:
  // Sizes in drawing units (areas in their square). Each setter refuses a
  // value that is negative or not finite, and a minimum above the maximum
  // or a maximum below the minimum (eInvalidInput); nothing changes then.
  double nominalArea() const { return size(QorSpaceStyleData::kArea, QorSpaceStyleData::kNominal); }
  double minimumArea() const { return size(QorSpaceStyleData::kArea, QorSpaceStyleData::kMinimum); }
  double maximumArea() const { return size(QorSpaceStyleData::kArea, QorSpaceStyleData::kMaximum); }
  double nominalLength() const
  {
    return size(QorSpaceStyleData::kLength, QorSpaceStyleData::kNominal);
  }
  double minimumLength() const
  {
    return size(QorSpaceStyleData::kLength, QorSpaceStyleData::kMinimum);
  }
  double maximumLength() const
  {
    return size(QorSpaceStyleData::kLength, QorSpaceStyleData::kMaximum);
  }
  double nominalWidth() const
  {
    return size(QorSpaceStyleData::kWidth, QorSpaceStyleData::kNominal);
  }
  double minimumWidth() const
  {
    return size(QorSpaceStyleData::kWidth, QorSpaceStyleData::kMinimum);
  }
  double maximumWidth() const
  {
    return size(QorSpaceStyleData::kWidth, QorSpaceStyleData::kMaximum);
  }
  Kymo::ErrorStatus setNominalArea(double value);
  Kymo::ErrorStatus setMinimumArea(double value);
  Kymo::ErrorStatus setMaximumArea(double value);
  Kymo::ErrorStatus setNominalLength(double value);
  Kymo::ErrorStatus setMinimumLength(double value);
  Kymo::ErrorStatus setMaximumLength(double value);
  Kymo::ErrorStatus setNominalWidth(double value);
  Kymo::ErrorStatus setMinimumWidth(double value);
  Kymo::ErrorStatus setMaximumWidth(double value);
  double size(int measure, int bound) const
  {
    return mData.sizes[std::size_t(measure)][std::size_t(bound)];
  }
  /// Refuses a measure or bound out of range (eInvalidIndex) and what the
  /// named setters refuse.
  Kymo::ErrorStatus setSize(int measure, int bound, double value);

  // The space information the style's spaces are filed under.
  int categoryId() const { return mData.categoryId; }
  /// Refuses a negative id.
  Kymo::ErrorStatus setCategoryId(int id);
  const std::string& categoryName() const { return mData.categoryName; }
  Kymo::ErrorStatus setCategoryName(const std::string& name);
  /// The record name; empty: the style's own name.
  const std::string& infoName() const { return mData.infoName; }
  Kymo::ErrorStatus setInfoName(const std::string& name);
  const std::string& key() const { return mData.key; }
  Kymo::ErrorStatus setKey(const std::string& key);
  /// The style record's one description, which the style screens and
  /// dialogs edit too; one filed only in the space style's own field (as
  /// this class once kept it) still reads while the record has none.
  const std::string& description() const;
  Kymo::ErrorStatus setDescription(const std::string& text);
  /// The distance a boundary keeps its managed spaces off its edges.
  double additionalDistance() const { return mData.additionalDistance; }
  /// Refuses a distance that is negative or not finite.
  Kymo::ErrorStatus setAdditionalDistance(double distance);

  /// An area in the square of the drawing's linear unit as the drawing
  /// shows areas (its area display unit); the working drawing without one,
  /// the value itself when the drawing has no set-up.
  static double areaInDisplayUnits(double area, KyDbDatabase* database = nullptr);
  /// The reverse of areaInDisplayUnits.
  static double areaFromDisplayUnits(double area, KyDbDatabase* database = nullptr);
  /// The area as the user reads it, with places and suffix ("19.00 m2").
  static std::string areaText(double area, KyDbDatabase* database = nullptr);

  /// A space of the style for viewers, the caller's: a rectangle of the
  /// nominal length and width from its origin. A side of 0 follows from the
  /// nominal area and the other side, or is the square root of the area;
  /// without any, 3000 x 3000.
  std::unique_ptr<QorDbSpace> createSampleEntity() const;

  const QorSpaceStyleData& data() const { return mData; }

private:
  template <class Change> Kymo::ErrorStatus change(Change&& apply);

  QorSpaceStyleData mData;
};
