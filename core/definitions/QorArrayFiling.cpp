// QorArrayFiling.cpp - whole-or-nothing reading of owned arrays.
#include "QorArrayFiling.h"

#include "KyDbDxfFiler.h"

Kymo::ErrorStatus qorReplaceArrayMembers(QorImpArray& array,
                                         std::vector<std::unique_ptr<QorImpObj>> members)
{
  std::vector<std::unique_ptr<QorImpObj>> old;
  if (auto es = array.detachAll(old); es != Kymo::eOk)
    return es;
  for (auto& member : members)
    array.append(std::move(member));
  return Kymo::eOk;
}

Kymo::ErrorStatus qorQdfInArrayWhole(KyDbQdfFiler* filer, QorImpArray& held)
{
  QorImpArray read;
  read.setName(held.name().c_str());
  read.setTracksMemberReferences(held.tracksMemberReferences());
  read.setParentImp(held.parentImp());
  if (auto es = read.qdfInFields(filer); es != Kymo::eOk)
    return es;
  std::vector<std::unique_ptr<QorImpObj>> members;
  read.detachAll(members);
  return qorReplaceArrayMembers(held, std::move(members));
}

bool qorDxfInArrayIfBracketed(KyDbDxfFiler* filer, const KyDbDxfItem& item, QorImpArray& held,
                              Kymo::ErrorStatus& status)
{
  if (!held.isDxfBracketStart(item))
    return false;
  held.removeAll();
  status = held.dxfInSubObjects(filer);
  return status == Kymo::eOk;
}
