// QorDispCompArray.cpp - the fixed component arrays of display properties.
#include "QorDispCompArray.h"

#include "QorArrayFiling.h"
#include "QorDispComp.h"

namespace {

QorArrayCheck hasDispComps(int count)
{
  return [count](const QorImpArray& array) { return qorHasDispComps(array, count); };
}
} // namespace

std::unique_ptr<QorImpArray> qorMakeDispCompArray(KyDbObject* owner, int count, int hidden)
{
  auto array = std::make_unique<QorImpArray>();
  array->setName(kQorDispCompArrayName);
  for (int i = 0; i < count; ++i) {
    auto component = std::make_unique<QorDispCompEnt>();
    if (i < hidden)
      component->setVisible(false);
    array->append(std::move(component));
  }
  array->setOwnerObject(owner);
  return array;
}

bool qorHasDispComps(const QorImpArray& array, int count)
{
  if (array.count() < count)
    return false;
  for (int i = 0; i < count; ++i)
    if (!QorDispCompEnt::cast(array.at(i)))
      return false;
  return true;
}

Kymo::ErrorStatus qorQdfInDispCompArray(KyDbQdfFiler* filer, int count, const char* damaged,
                                        std::unique_ptr<QorImpArray>& read)
{
  return qorQdfReadCheckedArray(filer, kQorDispCompArrayName, hasDispComps(count), damaged, read);
}

Kymo::ErrorStatus qorTakeDispComps(std::unique_ptr<QorImpArray>& read, int count,
                                   std::unique_ptr<QorImpArray>& held, KyDbObject* owner)
{
  if (!qorHasDispComps(*read, count))
    return Kymo::eInvalidInput;
  read->setOwnerObject(owner);
  held = std::move(read);
  return Kymo::eOk;
}

bool qorDxfInDispCompArray(KyDbDxfFiler* filer, const KyDbDxfItem& item, int count,
                           std::unique_ptr<QorImpArray>& held, KyDbObject* owner,
                           Kymo::ErrorStatus& status)
{
  return qorDxfInCheckedArray(filer, item, owner, held, hasDispComps(count), status);
}
