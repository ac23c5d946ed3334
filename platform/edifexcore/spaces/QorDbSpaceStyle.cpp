// QorDbSpaceStyle.cpp - the space style's sizes and limits, its space
// information names, its filing and its conversion of areas for display.
#include "QorDbSpaceStyle.h"

#include <cmath>

#include "QorDbSpace.h"
#include "QorDbVarsQdfSetup.h"
#include "QorEdifexClassDefs.h"
#include "QorEdifexFields.h"
#include "QorEdifexStyles.h"

// Keeps a space style's size table, names, category and additional distance valid, converts areas
// between drawing and display units, and builds a sample space from the nominal sizes. The checked
// setters test their values first and then go through one write gate, so a refused call leaves the
// stored data as it was. A size of 0 counts as unset in the range check and when the sample is
// sized. The area conversions keep no state here and read their factor from the database's set-up
// at each call.
QOR_EDIFEX_DEFINE_CLASS_OWN_FILING(QorDbSpaceStyle, QorDbDictRecord, 129, "QOR_SPACE_STYLE")
QOR_EDIFEX_DEFINE_DATA_FILING(QorDbSpaceStyle, QorDbDictRecord)

namespace {

// Zero passes because it stands for a size not set; the finite test turns away NaN and infinity
// before they can reach the range comparison.
bool isSpaceStyleSize(double value)
{
  return std::isfinite(value) && value >= 0.0;
}

/// A minimum above its maximum, where both are set, is no range.
bool isSpaceStyleRange(const std::array<double, 3>& bounds)
{
  // Only minimum and maximum are compared. With a maximum of 20, a minimum of 30 fails, while a
  // minimum of 30 with a maximum of 0 passes as open-ended. The nominal value is not held to
  // either bound.
  const double minimum = bounds[QorSpaceStyleData::kMinimum];
  const double maximum = bounds[QorSpaceStyleData::kMaximum];
  return minimum == 0.0 || maximum == 0.0 || minimum <= maximum;
}

} // namespace

bool QorSpaceStyleData::isValid() const
{
  for (const auto& bounds : sizes) {
    for (double value : bounds)
      if (!isSpaceStyleSize(value))
        return false;
    if (!isSpaceStyleRange(bounds))
      return false;
  }
  // Category id 0 is accepted, as in setCategoryId; only negative ids make the data invalid.
  return categoryId >= 0 && isSpaceStyleSize(additionalDistance);
}

// The callable runs only once the object is confirmed open for write, and its result is not looked
// at, so a setter must finish its checks before calling this.
template <class Change> Kymo::ErrorStatus QorDbSpaceStyle::change(Change&& apply)
{
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  apply();
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbSpaceStyle::setSize(int measure, int bound, double value)
{
  if (measure < 0 || measure > 2 || bound < 0 || bound > 2)
    return Kymo::eInvalidIndex;
  // The new value is tried in a copy of the measure's three bounds, so the pair is judged as it
  // would become. Moving a range of 10 to 20 up to 30 to 40 therefore needs the maximum set first:
  // a minimum of 30 against the old maximum of 20 is refused.
  std::array<double, 3> bounds = mData.sizes[std::size_t(measure)];
  bounds[std::size_t(bound)] = value;
  if (!isSpaceStyleSize(value) || !isSpaceStyleRange(bounds))
    return Kymo::eInvalidInput;
  return change([&] { mData.sizes[std::size_t(measure)] = bounds; });
}

// Each use defines one public setter that fixes the measure and bound, so all of them share the
// checks in setSize.
#define QOR_SPACE_STYLE_SIZE_SETTER(NAME, MEASURE, BOUND)                                          \
  Kymo::ErrorStatus QorDbSpaceStyle::set##NAME(double value)                                       \
  {                                                                                                \
    return setSize(QorSpaceStyleData::MEASURE, QorSpaceStyleData::BOUND, value);                   \
  }
QOR_SPACE_STYLE_SIZE_SETTER(NominalArea, kArea, kNominal)
QOR_SPACE_STYLE_SIZE_SETTER(MinimumArea, kArea, kMinimum)
QOR_SPACE_STYLE_SIZE_SETTER(MaximumArea, kArea, kMaximum)
QOR_SPACE_STYLE_SIZE_SETTER(NominalLength, kLength, kNominal)
QOR_SPACE_STYLE_SIZE_SETTER(MinimumLength, kLength, kMinimum)
QOR_SPACE_STYLE_SIZE_SETTER(MaximumLength, kLength, kMaximum)
QOR_SPACE_STYLE_SIZE_SETTER(NominalWidth, kWidth, kNominal)
QOR_SPACE_STYLE_SIZE_SETTER(MinimumWidth, kWidth, kMinimum)
QOR_SPACE_STYLE_SIZE_SETTER(MaximumWidth, kWidth, kMaximum)
#undef QOR_SPACE_STYLE_SIZE_SETTER

Kymo::ErrorStatus QorDbSpaceStyle::setCategoryId(int id)
{
  if (id < 0)
    return Kymo::eInvalidInput;
  return change([&] { mData.categoryId = id; });
}

Kymo::ErrorStatus QorDbSpaceStyle::setCategoryName(const std::string& name)
{
  return change([&] { mData.categoryName = name; });
}

Kymo::ErrorStatus QorDbSpaceStyle::setInfoName(const std::string& name)
{
  return change([&] { mData.infoName = name; });
}

Kymo::ErrorStatus QorDbSpaceStyle::setKey(const std::string& key)
{
  return change([&] { mData.key = key; });
}

const std::string& QorDbSpaceStyle::description() const
{
  // The base record's text wins whenever it is not empty; the style's own copy is only the
  // fallback.
  const std::string& shared = QorDbDictRecord::description();
  return shared.empty() ? mData.description : shared;
}

Kymo::ErrorStatus QorDbSpaceStyle::setDescription(const std::string& text)
{
  if (const Kymo::ErrorStatus es = change([&] { mData.description = text; }); es != Kymo::eOk)
    return es;
  // Reached only after the style's own copy was written, so both places hold the same text when
  // this succeeds.
  return QorDbDictRecord::setDescription(text.c_str());
}

Kymo::ErrorStatus QorDbSpaceStyle::setAdditionalDistance(double distance)
{
  if (!isSpaceStyleSize(distance))
    return Kymo::eInvalidInput;
  return change([&] { mData.additionalDistance = distance; });
}

namespace {

/// Display units per square drawing unit; 1 without a set-up to say otherwise.
double spaceAreaFactor(KyDbDatabase* database)
{
  // The set-up is opened for read and has to be closed before returning, which is why the factor
  // is taken into a local first.
  QorDbVarsQdfSetup* setUp = QorDbVarsQdfSetup::openForDatabase(KyDbOpenMode::eForRead, database);
  if (!setUp)
    return 1.0;
  const double factor = setUp->areaToDisplayUnits(1.0);
  setUp->close();
  // A zero, negative or non-finite factor becomes 1, so areaFromDisplayUnits can divide by the
  // result.
  return std::isfinite(factor) && factor > 0.0 ? factor : 1.0;
}

} // namespace

double QorDbSpaceStyle::areaInDisplayUnits(double area, KyDbDatabase* database)
{
  return area * spaceAreaFactor(database);
}

double QorDbSpaceStyle::areaFromDisplayUnits(double area, KyDbDatabase* database)
{
  // Inverse of areaInDisplayUnits: with a factor of 0.5, a drawing area of 10 displays as 5, and 5
  // comes back as 10.
  return area / spaceAreaFactor(database);
}

std::string QorDbSpaceStyle::areaText(double area, KyDbDatabase* database)
{
  return qorDrawingAreaText(area, database);
}

std::unique_ptr<QorDbSpace> QorDbSpaceStyle::createSampleEntity() const
{
  double length = nominalLength(), width = nominalWidth();
  const double area = nominalArea();
  // A missing side is derived from the area: area 12 and length 4 give width 3, and area 16 alone
  // gives a square of 4 by 4. When both sides are set, the area is ignored.
  if (area > 0.0 && length > 0.0 && !(width > 0.0))
    width = area / length;
  else if (area > 0.0 && width > 0.0 && !(length > 0.0))
    length = area / width;
  else if (area > 0.0 && !(length > 0.0) && !(width > 0.0))
    length = width = std::sqrt(area);
  // Without enough sizes both sides are replaced, so a lone length with no area also ends as the
  // 3000 square.
  if (!(length > 0.0) || !(width > 0.0))
    length = width = 3000.0;
  auto sample = std::make_unique<QorDbSpace>();
  sample->setDatabaseDefaults(database());
  QorGeProfile outline;
  outline.addRing(std::make_unique<QorGeRing>(
      std::vector<KyGePoint2d>{{0.0, 0.0}, {length, 0.0}, {length, width}, {0.0, width}}));
  sample->setProfile(outline);
  // A style of a drawing names itself; one outside any leaves the space without.
  if (!objectId().isNull())
    sample->setStyleId(objectId());
  return sample;
}
