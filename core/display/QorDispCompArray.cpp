// QorDispCompArray.cpp - the fixed component arrays of display properties.
#include "QorDispCompArray.h"

#include "KyDbDxfFiler.h"
#include "KyDbQdfFiler.h"
#include "QorDispComp.h"
#include "QorFilingConvention.h"

namespace {
constexpr const char* kComponentsName = "QOR_DISPLAY_COMPONENTS";

std::unique_ptr<QorImpArray> emptyArray()
{
  auto array = std::make_unique<QorImpArray>();
  array->setName(kComponentsName);
  return array;
}
} // namespace

std::unique_ptr<QorImpArray> qorMakeDispCompArray(KyDbObject* owner, int count, int hidden)
{
  auto array = emptyArray();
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
  read = emptyArray();
  if (auto es = read->qdfInFields(filer); es != Kymo::eOk)
    return es;
  if (!qorHasDispComps(*read, count))
    return qorQdfFail(filer, Kymo::eInvalidInput, damaged);
  return Kymo::eOk;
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
  if (!held->isDxfBracketStart(item))
    return false;
  auto read = emptyArray();
  status = read->dxfInSubObjects(filer);
  if (status == Kymo::eOk)
    status = qorTakeDispComps(read, count, held, owner);
  return status == Kymo::eOk;
}
