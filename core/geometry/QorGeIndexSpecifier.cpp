// QorGeIndexSpecifier.cpp - selection by list and by location, and filing.
#include "QorGeIndexSpecifier.h"

#include <algorithm>

#include "KyDbDxfFiler.h"
#include "KyDbQdfFiler.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"
#include "QorDbObject.h"
#include "QorValueFiling.h"

// Decides which items of a run of grid cells or edges are chosen, and files that choice. The base
// keeps no choice of its own; one subclass holds a list of indices, the other a word of flags for
// the ends and the middle. Each level hands its parent's filing to a shared grid helper as a
// lambda and files its own data along with it, so a reader must keep the nesting and order of its
// writer. The limits of the run come with each isSelected call and are not stored.
KYRX_DEFINE_MEMBERS(QorIndexSpecifier, QorImpObj, kQorGridVersion,
                    []() -> KyRxObject* { return new QorIndexSpecifier; })
QOR_CLASS_INFO(QorIndexSpecifier, QorImpObj, gQorCoreModule, -1, -1);
KYRX_DEFINE_MEMBERS(QorIndexSpecifierExplicit, QorIndexSpecifier, kQorGridVersion,
                    []() -> KyRxObject* { return new QorIndexSpecifierExplicit; })
QOR_CLASS_INFO(QorIndexSpecifierExplicit, QorIndexSpecifier, gQorCoreModule, -1, -1);
KYRX_DEFINE_MEMBERS(QorIndexSpecifierLocation, QorIndexSpecifier, kQorGridVersion,
                    []() -> KyRxObject* { return new QorIndexSpecifierLocation; })
QOR_CLASS_INFO(QorIndexSpecifierLocation, QorIndexSpecifier, gQorCoreModule, -1, -1);

bool QorIndexSpecifier::isSelected(int, int, int) const
{
  return false;
}

Kymo::ErrorStatus QorIndexSpecifier::qdfOutFields(KyDbQdfFiler* filer) const
{
  return qorGridQdfOutLevel(filer, [&] { return QorImpObj::qdfOutFields(filer); });
}

Kymo::ErrorStatus QorIndexSpecifier::qdfInFields(KyDbQdfFiler* filer)
{
  QorQdfInFieldsGuard guard(filer, this, QorIndexSpecifier::desc());
  std::int16_t version = 0;
  const auto es = qorGridQdfInLevel(
      filer, [&] { return QorImpObj::qdfInFields(filer); }, version);
  setVersion(version);
  return es;
}

Kymo::ErrorStatus QorIndexSpecifier::dxfOutFields(KyDbDxfFiler* filer) const
{
  return qorGridDxfOutLevel(filer, "QorIndexSpecifier",
                            [&] { return QorImpObj::dxfOutFields(filer); });
}

Kymo::ErrorStatus QorIndexSpecifier::dxfInFields(KyDbDxfFiler* filer)
{
  std::int16_t version = 0;
  return qorGridDxfInLevel(
      filer, "QorIndexSpecifier", [&] { return QorImpObj::dxfInFields(filer); }, version);
}

// A failing base copy is returned before the list is touched. A source of another kind leaves the
// list as it was and still gives eOk.
Kymo::ErrorStatus QorIndexSpecifierExplicit::copyFrom(const KyRxObject* other)
{
  if (auto es = QorImpObj::copyFrom(other); es != Kymo::eOk)
    return es;
  if (const auto* source = QorIndexSpecifierExplicit::cast(other))
    mIndices = source->mIndices;
  return Kymo::eOk;
}

// A plain search from the front, so neither order nor duplicates change the answer, and an empty
// list selects nothing.
bool QorIndexSpecifierExplicit::isSelected(int index, int, int) const
{
  return std::find(mIndices.begin(), mIndices.end(), index) != mIndices.end();
}

Kymo::ErrorStatus QorIndexSpecifierExplicit::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = qorGridQdfOutLevel(filer, [&] { return QorIndexSpecifier::qdfOutFields(filer); });
      es != Kymo::eOk)
    return es;
  // The list comes after the parent's data, which is where qdfInFields looks for it.
  return qorQdfOutInt16s(filer, mIndices);
}

Kymo::ErrorStatus QorIndexSpecifierExplicit::qdfInFields(KyDbQdfFiler* filer)
{
  QorQdfInFieldsGuard guard(filer, this, QorIndexSpecifierExplicit::desc());
  std::int16_t version = 0;
  if (auto es = qorGridQdfInLevel(
          filer, [&] { return QorIndexSpecifier::qdfInFields(filer); }, version);
      es != Kymo::eOk)
    return es;
  // Set only once the whole level has been read, so a failed read returns with neither this
  // version nor the list taken over.
  setVersion(version);
  return qorQdfInInt16s(filer, mIndices);
}

Kymo::ErrorStatus QorIndexSpecifierExplicit::dxfOutFields(KyDbDxfFiler* filer) const
{
  if (auto es = qorGridDxfOutLevel(filer, "QorIndexSpecifierExplicit",
                                   [&] { return QorIndexSpecifier::dxfOutFields(filer); });
      es != Kymo::eOk)
    return es;
  return qorGridDxfOutIndices(filer, 70, mIndices);
}

Kymo::ErrorStatus QorIndexSpecifierExplicit::dxfInFields(KyDbDxfFiler* filer)
{
  std::int16_t version = 0;
  if (auto es = qorGridDxfInLevel(
          filer, "QorIndexSpecifierExplicit", [&] { return QorIndexSpecifier::dxfInFields(filer); },
          version);
      es != Kymo::eOk)
    return es;
  // Indices held before the read must not mix with those gathered from the 70 groups.
  mIndices.clear();
  return qorDxfInGroups(
      filer, [&](const KyDbDxfItem& item) { return qorGridDxfTakeIndex(item, 70, mIndices); });
}

Kymo::ErrorStatus QorIndexSpecifierLocation::copyFrom(const KyRxObject* other)
{
  if (auto es = QorImpObj::copyFrom(other); es != Kymo::eOk)
    return es;
  if (const auto* source = QorIndexSpecifierLocation::cast(other))
    mFlags = source->mFlags;
  return Kymo::eOk;
}

bool QorIndexSpecifierLocation::isSelected(int index, int first, int last) const
{
  // The flags add up: kFirst | kLast on a run from 0 to 4 takes both 0 and 4. In a run of one
  // item, each of the three flags selects that item.
  if ((mFlags & kFirst) && index == first)
    return true;
  if ((mFlags & kLast) && index == last)
    return true;
  if (!(mFlags & kMiddle))
    return false;
  // An odd run has one middle: 0 to 4 counts 5, and 0 + 5 / 2 gives 2. An even run has two: 0 to 3
  // counts 4, so 2 is the upper one and middle - 1 adds 1. Starting from first keeps this right
  // for runs that do not begin at 0.
  const int count = last - first + 1;
  const int middle = first + count / 2;
  return index == middle || (count % 2 == 0 && index == middle - 1);
}

Kymo::ErrorStatus QorIndexSpecifierLocation::qdfOutFields(KyDbQdfFiler* filer) const
{
  return qorGridQdfOutUInt16Level(
      filer, [&] { return QorIndexSpecifier::qdfOutFields(filer); }, mFlags);
}

Kymo::ErrorStatus QorIndexSpecifierLocation::qdfInFields(KyDbQdfFiler* filer)
{
  QorQdfInFieldsGuard guard(filer, this, QorIndexSpecifierLocation::desc());
  std::int16_t version = 0;
  // The helper fills mFlags by reference in the same call that reads the parent's data; the
  // version is kept only if all of that succeeded.
  const auto es = qorGridQdfInUInt16Level(
      filer, [&] { return QorIndexSpecifier::qdfInFields(filer); }, version, mFlags);
  if (es == Kymo::eOk)
    setVersion(version);
  return es;
}

Kymo::ErrorStatus QorIndexSpecifierLocation::dxfOutFields(KyDbDxfFiler* filer) const
{
  return qorGridDxfOutUInt16Level(
      filer, "QorIndexSpecifierLocation", [&] { return QorIndexSpecifier::dxfOutFields(filer); },
      mFlags);
}

Kymo::ErrorStatus QorIndexSpecifierLocation::dxfInFields(KyDbDxfFiler* filer)
{
  return qorGridDxfInUInt16Level(
      filer, "QorIndexSpecifierLocation", [&] { return QorIndexSpecifier::dxfInFields(filer); },
      mFlags);
}
