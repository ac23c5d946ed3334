// QorArrayFiling.cpp - whole-or-nothing reading of owned arrays.
#include "QorArrayFiling.h"

#include "KyDbDxfFiler.h"
#include "QorFilingConvention.h"

// Reads owned arrays from QDF or DXF and puts what was read in place of what is held. The QDF
// readers and qorDxfInCheckedArray fill a separate array first, so a failed read or check leaves
// the held one as it was; qorDxfInArrayIfBracketed empties the held array and reads straight into
// it. This function makes the exchange where the array object itself stays: the former members
// move to a local list and are destroyed on return.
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
  // The temporary array takes these settings before it reads, so that its members come in under
  // the same name, tracking and parent as in the held one.
  read.setName(held.name().c_str());
  read.setTracksMemberReferences(held.tracksMemberReferences());
  read.setParentImp(held.parentImp());
  if (auto es = read.qdfInFields(filer); es != Kymo::eOk)
    return es;
  std::vector<std::unique_ptr<QorImpObj>> members;
  // The members have to leave the temporary array, which goes away on return.
  read.detachAll(members);
  return qorReplaceArrayMembers(held, std::move(members));
}

bool qorDxfInArrayIfBracketed(KyDbDxfFiler* filer, const KyDbDxfItem& item, QorImpArray& held,
                              Kymo::ErrorStatus& status)
{
  // False has two meanings: another item, with status left untouched, or a failed read, with the
  // reason in status.
  if (!held.isDxfBracketStart(item))
    return false;
  held.removeAll();
  status = held.dxfInSubObjects(filer);
  return status == Kymo::eOk;
}

namespace {
std::unique_ptr<QorImpArray> emptyLike(const QorImpArray& held)
{
  auto read = std::make_unique<QorImpArray>();
  read->setName(held.name().c_str());
  return read;
}
} // namespace

Kymo::ErrorStatus qorQdfReadCheckedArray(KyDbQdfFiler* filer, const char* name,
                                         const QorArrayCheck& check, const char* damage,
                                         std::unique_ptr<QorImpArray>& read)
{
  read = std::make_unique<QorImpArray>();
  read->setName(name);
  if (auto es = read->qdfInFields(filer); es != Kymo::eOk)
    return es;
  if (!check(*read))
    return qorQdfFail(filer, Kymo::eInvalidInput, damage);
  return Kymo::eOk;
}

Kymo::ErrorStatus qorQdfInCheckedArray(KyDbQdfFiler* filer, KyDbObject* owner,
                                       std::unique_ptr<QorImpArray>& held,
                                       const QorArrayCheck& check, const char* damage)
{
  std::unique_ptr<QorImpArray> read;
  if (auto es = qorQdfReadCheckedArray(filer, held->name().c_str(), check, damage, read);
      es != Kymo::eOk)
    return es;
  // The owner is set after the check, so a refused array has none.
  read->setOwnerObject(owner);
  held = std::move(read);
  return Kymo::eOk;
}

bool qorDxfInCheckedArray(KyDbDxfFiler* filer, const KyDbDxfItem& item, KyDbObject* owner,
                          std::unique_ptr<QorImpArray>& held, const QorArrayCheck& check,
                          Kymo::ErrorStatus& status)
{
  if (!held->isDxfBracketStart(item))
    return false;
  std::unique_ptr<QorImpArray> read = emptyLike(*held);
  status = read->dxfInSubObjects(filer);
  if (status == Kymo::eOk && !check(*read))
    status = Kymo::eInvalidInput;
  // The held array is still the former one here, and status tells a refusal from an item that
  // opened no bracket.
  if (status != Kymo::eOk)
    return false;
  read->setOwnerObject(owner);
  held = std::move(read);
  return true;
}
