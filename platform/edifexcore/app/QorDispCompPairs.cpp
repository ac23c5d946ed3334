// QorDispCompPairs.cpp - making, checking and reading the pairs of display
// components kept per style component.
#include "QorDispCompPairs.h"

#include "KyDbObject.h"
#include "QorDispCompArray.h"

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
