// QorStairCreateSettings.cpp - the create prompt's palette settings.
#include "QorStairCreateSettings.h"

#include <array>

namespace {

// Keeps the user's drawing choices steady while the other settings follow the working stair:
// takeFrom saves these properties, lets the base class load the stair, then puts them back.
constexpr std::array kChoices = {
    kQorStairShape,    kQorStairTurnType,      kQorStairHorizontalOrientation, kQorStairRadius,
    kQorStairArcAngle, kQorStairArcConstraint, kQorStairSpecifyOnScreen};

} // namespace

void QorStairCreateSettings::takeFrom(const QorDbStair& stair, KyDbDatabase* database)
{
  std::array<CComVariant, kChoices.size()> kept;
  for (std::size_t i = 0; i < kChoices.size(); ++i)
    getProperty(kChoices[i], &kept[i]);
  QorStairPaletteSettings::takeFrom(stair, database);
  // A property that could not be read is still VT_EMPTY and is not written back.
  for (std::size_t i = 0; i < kChoices.size(); ++i)
    if (kept[i].vt != VT_EMPTY)
      putProperty(kChoices[i], kept[i]);
}

int QorStairCreateSettings::intProperty(DISPID id, int fallback) const
{
  CComVariant value, number;
  if (FAILED(getProperty(id, &value)) || FAILED(VariantChangeType(&number, &value, 0, VT_I4)))
    return fallback;
  return number.lVal;
}

bool QorStairCreateSettings::putInt(DISPID id, int value)
{
  if (FAILED(putProperty(id, CComVariant(std::int32_t(value)))))
    return false;
  // Reads the value back to confirm it. The fallback differs from the value, so an unreadable
  // property fails: putting 2 falls back to 1.
  return intProperty(id, value - 1) == value;
}
