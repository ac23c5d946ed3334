// QorGaCleanup.cpp - the cleanup kinds and their filing: every level files
// its version after its base's, then its numbers in table order.
#include "QorGaCleanup.h"

#include <algorithm>
#include <cmath>

#include "KyDbDxfFiler.h"
#include "KyDbQdfFiler.h"
#include "KyGeTol.h"
#include "KyRxClass.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"
#include "QorDbObject.h"
#include "QorScaleInfo.h"

// Copies, files, reads back and scales the cut lengths of an edge end, with one set of shared
// bodies serving the butt and both mitre kinds. Each kind's numbers() hands out pointers to its
// own fields, and the shared bodies read and write the object through them, as do the two queries
// that judge the size of the cut. When filing, control runs from a kind's override to the shared
// body, up through QorGaCleanup's own level, and back to the kind's numbers. The order of the
// pointers is therefore the order in the binary stream, and it fixes the DXF group of each length.
#define QOR_GA_CLEANUP_CLASS(CLASS, PARENT)                                                        \
  KYRX_DEFINE_MEMBERS(CLASS, PARENT, kQorGridVersion, []() -> KyRxObject* { return new CLASS; })   \
  QOR_CLASS_INFO(CLASS, PARENT, gQorCoreModule, -1, -1);

// The three kinds derive straight from QorGaCleanup, and the shared bodies name that class as the
// level to file first. A kind derived from another kind would skip its parent's level.
QOR_GA_CLEANUP_CLASS(QorGaCleanup, QorImpObj)
QOR_GA_CLEANUP_CLASS(QorGaCleanupButt, QorGaCleanup)
QOR_GA_CLEANUP_CLASS(QorGaCleanupMitreSingle, QorGaCleanup)
QOR_GA_CLEANUP_CLASS(QorGaCleanupMitreDouble, QorGaCleanup)

namespace {
// Lengths take consecutive groups from 40 on, so the second one is 41. Writer and reader share
// these constants; changing one would leave the numbers in existing DXF files unread.
constexpr int kFirstLengthGroup = 40, kApexGroup = 10;
} // namespace

// The base level -------------------------------------------------------------

Kymo::ErrorStatus QorGaCleanup::copyFrom(const KyRxObject* other)
{
  if (auto es = QorImpObj::copyFrom(other); es != Kymo::eOk)
    return es;
  // Any cleanup passes here, since the base has no numbers to match. The kinds go through
  // copyNumbersFrom instead, which insists on the same class.
  return QorGaCleanup::cast(other) ? Kymo::eOk : Kymo::eInvalidInput;
}

Kymo::ErrorStatus QorGaCleanup::qdfOutFields(KyDbQdfFiler* filer) const
{
  return qorGridQdfOutLevel(filer, [&] { return QorImpObj::qdfOutFields(filer); });
}

Kymo::ErrorStatus QorGaCleanup::qdfInFields(KyDbQdfFiler* filer)
{
  QorQdfInFieldsGuard guard(filer, this, QorGaCleanup::desc());
  std::int16_t version = 0;
  if (auto es = qorGridQdfInLevel(
          filer, [&] { return QorImpObj::qdfInFields(filer); }, version);
      es != Kymo::eOk)
    return es;
  // The version is taken over only after the level has been read without error.
  setVersion(version);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorGaCleanup::dxfOutFields(KyDbDxfFiler* filer) const
{
  return qorGridDxfOutLevel(filer, "QorGaCleanup", [&] { return QorImpObj::dxfOutFields(filer); });
}

Kymo::ErrorStatus QorGaCleanup::dxfInFields(KyDbDxfFiler* filer)
{
  std::int16_t version = 0;
  if (auto es = qorGridDxfInLevel(
          filer, "QorGaCleanup", [&] { return QorImpObj::dxfInFields(filer); }, version);
      es != Kymo::eOk)
    return es;
  setVersion(version);
  return Kymo::eOk;
}

double QorGaCleanup::cutBack() const
{
  const QorGaCleanupNumbers values = numbers();
  // The comparison is signed. Starting at minus infinity lets negative lengths win: -5 and -3
  // without an apex give -3, where a start at 0 would give 0.
  double reach = values.apex ? values.apex->x : -HUGE_VAL;
  for (const double* length : values.lengths)
    reach = std::max(reach, *length);
  // A plain QorGaCleanup has no lengths, so reach would still be minus infinity here; 0 is
  // returned instead.
  return values.lengths.empty() ? 0.0 : reach;
}

bool QorGaCleanup::cutsNothing() const
{
  const double tolerance = KyGeContext::gTol.equalPoint();
  const QorGaCleanupNumbers values = numbers();
  const auto zero = [&](double value) { return std::fabs(value) <= tolerance; };
  // An empty list satisfies all_of, so a plain QorGaCleanup cuts nothing. The apex's Y is left
  // out: lengths 0 and 0 with an apex at (0, 5) still count as no cut.
  return std::all_of(values.lengths.begin(), values.lengths.end(),
                     [&](const double* length) { return zero(*length); }) &&
         (!values.apex || zero(values.apex->x));
}

// The shared bodies of the kinds ---------------------------------------------

Kymo::ErrorStatus QorGaCleanup::copyNumbersFrom(const KyRxObject* other)
{
  if (auto es = QorImpObj::copyFrom(other); es != Kymo::eOk)
    return es;
  const auto* source = QorGaCleanup::cast(other);
  // The exact class must match, not just the family. That guarantees both sides list the same
  // number of lengths and agree on having an apex, which the index loop and the apex copy below
  // rely on without checking.
  if (!source || source->isA() != isA())
    return Kymo::eInvalidInput;
  // Both hold pointers into live objects: writing through "to" changes this cleanup's fields,
  // while "from" is only read.
  const QorGaCleanupNumbers from = source->numbers(), to = numbers();
  for (std::size_t i = 0; i < to.lengths.size(); ++i)
    *to.lengths[i] = *from.lengths[i];
  if (to.apex)
    *to.apex = *from.apex;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorGaCleanup::qdfOutNumbers(KyDbQdfFiler* filer) const
{
  // The qualified call is essential: an unqualified qdfOutFields would dispatch to the kind's
  // override, which calls this method again without end.
  if (auto es = qorGridQdfOutLevel(filer, [&] { return QorGaCleanup::qdfOutFields(filer); });
      es != Kymo::eOk)
    return es;
  const QorGaCleanupNumbers values = numbers();
  // The numbers go out bare, with no count or tag, so qdfInNumbers must read the same lengths in
  // the same order and then the apex.
  for (const double* length : values.lengths)
    filer->writeDouble(*length);
  if (values.apex)
    filer->writeVector2d(*values.apex);
  return filer->filerStatus();
}

Kymo::ErrorStatus QorGaCleanup::qdfInNumbers(KyDbQdfFiler* filer)
{
  std::int16_t version = 0;
  if (auto es = qorGridQdfInLevel(
          filer, [&] { return QorGaCleanup::qdfInFields(filer); }, version);
      es != Kymo::eOk)
    return es;
  // QorGaCleanup::qdfInFields has already set the version of its level; the kind's own version
  // replaces it.
  setVersion(version);
  const QorGaCleanupNumbers values = numbers();
  // The filer reads straight into the kind's fields. Its status is looked at once, after the last
  // read.
  for (double* length : values.lengths)
    filer->readDouble(length);
  if (values.apex)
    filer->readVector2d(values.apex);
  return filer->filerStatus();
}

Kymo::ErrorStatus QorGaCleanup::dxfOutNumbers(KyDbDxfFiler* filer) const
{
  // The level goes under the name of the object's run-time class, so one body serves all kinds;
  // dxfInNumbers asks for the same name.
  if (auto es = qorGridDxfOutLevel(filer, isA()->name().c_str(),
                                   [&] { return QorGaCleanup::dxfOutFields(filer); });
      es != Kymo::eOk)
    return es;
  const QorGaCleanupNumbers values = numbers();
  for (std::size_t i = 0; i < values.lengths.size(); ++i)
    filer->writeDouble(kFirstLengthGroup + static_cast<int>(i), *values.lengths[i]);
  if (values.apex)
    filer->writePoint2d(kApexGroup, KyGePoint2d(values.apex->x, values.apex->y));
  return filer->filerStatus();
}

Kymo::ErrorStatus QorGaCleanup::dxfInNumbers(KyDbDxfFiler* filer)
{
  std::int16_t version = 0;
  if (auto es = qorGridDxfInLevel(
          filer, isA()->name().c_str(), [&] { return QorGaCleanup::dxfInFields(filer); }, version);
      es != Kymo::eOk)
    return es;
  setVersion(version);
  const QorGaCleanupNumbers values = numbers();
  // Groups may come in any order, and a number whose group is absent keeps the value it had.
  return qorDxfInGroups(filer, [&](const KyDbDxfItem& item) {
    // A code below 40 wraps to a huge slot, so the code is tested as well. For a single mitre, 41
    // gives slot 1, the second length; 42 gives slot 2, which is past the end and is not claimed.
    const std::size_t slot = static_cast<std::size_t>(item.code - kFirstLengthGroup);
    if (item.code >= kFirstLengthGroup && slot < values.lengths.size()) {
      *values.lengths[slot] = item.asDouble();
      return true;
    }
    if (item.code != kApexGroup || !values.apex)
      return false;
    // Only X and Y are kept; the apex is a plane vector.
    const KyGePoint3d point = item.asPoint();
    *values.apex = KyGeVector2d(point.x, point.y);
    return true;
  });
}

Kymo::ErrorStatus QorGaCleanup::scaleNumbers(const QorScaleInfo& scale)
{
  if (auto es = QorImpObj::scaleBy(scale); es != Kymo::eOk)
    return es;
  const QorGaCleanupNumbers values = numbers();
  // The X factor applies to everything, the apex's Y included, so the cut keeps its shape: a
  // factor of 2 takes an apex at (3, 1) to (6, 2). A negative factor flips the signs of the
  // lengths.
  for (double* length : values.lengths)
    *length *= scale.scale.sx;
  if (values.apex)
    *values.apex *= scale.scale.sx;
  return Kymo::eOk;
}

// These overrides are stamped out per class because the read guard needs each class's own
// descriptor; the real work is in the shared bodies.
#define QOR_GA_CLEANUP_BODIES(CLASS)                                                               \
  Kymo::ErrorStatus CLASS::copyFrom(const KyRxObject* other)                                       \
  {                                                                                                \
    return copyNumbersFrom(other);                                                                 \
  }                                                                                                \
  Kymo::ErrorStatus CLASS::qdfInFields(KyDbQdfFiler* filer)                                        \
  {                                                                                                \
    QorQdfInFieldsGuard guard(filer, this, CLASS::desc());                                         \
    return qdfInNumbers(filer);                                                                    \
  }                                                                                                \
  Kymo::ErrorStatus CLASS::qdfOutFields(KyDbQdfFiler* filer) const                                 \
  {                                                                                                \
    return qdfOutNumbers(filer);                                                                   \
  }                                                                                                \
  Kymo::ErrorStatus CLASS::dxfInFields(KyDbDxfFiler* filer)                                        \
  {                                                                                                \
    return dxfInNumbers(filer);                                                                    \
  }                                                                                                \
  Kymo::ErrorStatus CLASS::dxfOutFields(KyDbDxfFiler* filer) const                                 \
  {                                                                                                \
    return dxfOutNumbers(filer);                                                                   \
  }                                                                                                \
  Kymo::ErrorStatus CLASS::scaleBy(const QorScaleInfo& scale)                                      \
  {                                                                                                \
    return scaleNumbers(scale);                                                                    \
  }

QOR_GA_CLEANUP_BODIES(QorGaCleanupButt)
QOR_GA_CLEANUP_BODIES(QorGaCleanupMitreSingle)
QOR_GA_CLEANUP_BODIES(QorGaCleanupMitreDouble)

QorGaCleanupNumbers QorGaCleanupButt::numbers()
{
  return {{&mLength}, nullptr};
}

// Order matters here: mFirst is written first and as group 40, mSecond next and as 41. Swapping
// them would swap the two lengths of every file already written.
QorGaCleanupNumbers QorGaCleanupMitreSingle::numbers()
{
  return {{&mFirst, &mSecond}, nullptr};
}

QorGaCleanupNumbers QorGaCleanupMitreDouble::numbers()
{
  // A further length would need a larger kMost in QorGaCleanupLengths, whose slots stop at two.
  return {{&mFirst, &mSecond}, &mApex};
}

#undef QOR_GA_CLEANUP_CLASS
#undef QOR_GA_CLEANUP_BODIES
