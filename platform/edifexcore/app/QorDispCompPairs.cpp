// QorDispCompPairs.cpp - making, checking and reading the pairs of display
// components kept per style component.
#include "QorDispCompPairs.h"

#include <algorithm>

#include "KyDbObject.h"
#include "QorDispCompArray.h"

// Keeps display components in one flat list, where each style component has a group of
// neighbouring members. In the paired form a group is an entity component followed by its hatch,
// so component 3 has places 6 and 7. The pair functions make, check, grow and read such lists. The
// group functions insert, remove and swap whole groups of a given size, so that members of
// different components never mix.
std::unique_ptr<QorImpArray> qorMakeDispCompPairs(KyDbObject* owner)
{
  auto array = std::make_unique<QorImpArray>();
  array->setName(kQorDispCompArrayName);
  array->setOwnerObject(owner);
  return array;
}

bool qorFitsDispCompPairs(const QorImpArray& array)
{
  if (array.count() % 2 != 0)
    return false;
  // Even places must hold an entity component that is not a hatch, odd places one that is.
  for (int i = 0; i < array.count(); ++i)
    if (!QorDispCompEnt::cast(array.at(i)) ||
        (QorDispCompHatch::cast(array.at(i)) != nullptr) != (i % 2 == 1))
      return false;
  return true;
}

int qorDispCompPairCount(const QorImpArray& array)
{
  return array.count() / 2;
}

// Only ever adds pairs: a count below the present one succeeds and removes nothing. New hatches
// start hidden.
Kymo::ErrorStatus qorSetDispCompPairCount(KyDbObject& owner, QorImpArray& array, int count)
{
  if (count < 0 || count > 0xFFFF)
    return Kymo::eInvalidInput;
  if (auto es = owner.assertWriteEnabled(); es != Kymo::eOk)
    return es;
  while (qorDispCompPairCount(array) < count) {
    array.append(std::make_unique<QorDispCompEnt>());
    auto hatch = std::make_unique<QorDispCompHatch>();
    hatch->setVisible(false);
    array.append(std::move(hatch));
  }
  return Kymo::eOk;
}

QorDispCompEnt* qorDispCompPairEntity(const QorImpArray& array, int component)
{
  if (component < 0 || component >= qorDispCompPairCount(array))
    return nullptr;
  return QorDispCompEnt::cast(array.at(2 * component));
}

QorDispCompHatch* qorDispCompPairHatch(const QorImpArray& array, int component)
{
  if (component < 0 || component >= qorDispCompPairCount(array))
    return nullptr;
  return QorDispCompHatch::cast(array.at(2 * component + 1));
}

// Adds to both lists in step without clearing them. Names count from 1, so component 0 is
// "Component 1", and the components still belong to the array.
void qorListDispCompPairs(const QorImpArray& array, std::vector<std::string>& names,
                          std::vector<QorDispComp*>& components)
{
  for (int i = 0; i < qorDispCompPairCount(array); ++i) {
    names.push_back("Component " + std::to_string(i + 1));
    components.push_back(qorDispCompPairEntity(array, i));
    names.push_back("Component " + std::to_string(i + 1) + " hatch");
    components.push_back(qorDispCompPairHatch(array, i));
  }
}

namespace {

bool holdsGroup(const QorImpArray& array, int size, int component)
{
  // The size is tested first because the last test divides by it.
  return size > 0 && component >= 0 && component < array.count() / size;
}

/// The members of one style component, taken out of the list.
std::vector<std::unique_ptr<QorImpObj>> detachGroup(QorImpArray& array, int size, int component)
{
  std::vector<std::unique_ptr<QorImpObj>> members;
  for (int k = 0; k < size; ++k)
    members.push_back(array.detachAt(component * size));
  return members;
}

Kymo::ErrorStatus insertGroup(QorImpArray& array, int size, int component,
                              std::vector<std::unique_ptr<QorImpObj>> members)
{
  for (int k = 0; k < size; ++k)
    if (auto es = array.insertAt(component * size + k, std::move(members[std::size_t(k)]));
        es != Kymo::eOk)
      return es;
  return Kymo::eOk;
}

} // namespace

Kymo::ErrorStatus qorInsertDispCompGroup(QorImpArray& array, int size, int component,
                                         std::vector<std::unique_ptr<QorImpObj>> members)
{
  // A component equal to the number of groups is allowed and puts the new group at the end.
  if (size <= 0 || component < 0 || component > array.count() / size ||
      members.size() != std::size_t(size))
    return Kymo::eInvalidInput;
  if (auto es = array.assertWriteEnabled(); es != Kymo::eOk)
    return es;
  return insertGroup(array, size, component, std::move(members));
}

Kymo::ErrorStatus qorRemoveDispCompGroup(QorImpArray& array, int size, int component)
{
  if (!holdsGroup(array, size, component))
    return Kymo::eInvalidInput;
  if (auto es = array.assertWriteEnabled(); es != Kymo::eOk)
    return es;
  // The members returned are not kept, so they are destroyed here.
  detachGroup(array, size, component);
  return Kymo::eOk;
}

Kymo::ErrorStatus qorSwapDispCompGroups(QorImpArray& array, int size, int first, int second)
{
  if (!holdsGroup(array, size, first) || !holdsGroup(array, size, second))
    return Kymo::eInvalidInput;
  if (auto es = array.assertWriteEnabled(); es != Kymo::eOk)
    return es;
  // Needed before the detaching below, which would otherwise take the group and then the one after
  // it.
  if (first == second)
    return Kymo::eOk;
  const int low = std::min(first, second);
  const int high = std::max(first, second);
  // The later group first, so the earlier one's place stays where it was.
  auto later = detachGroup(array, size, high);
  auto earlier = detachGroup(array, size, low);
  // The lower group goes back first, since the higher index is right only once it is in. Swapping
  // 0 and 2 in A B C leaves B, then C B, then C B A.
  insertGroup(array, size, low, std::move(later));
  return insertGroup(array, size, high, std::move(earlier));
}
