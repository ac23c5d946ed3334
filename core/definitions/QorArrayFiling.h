// QorArrayFiling.h - reading the owned arrays of the block definitions and
// references: a damaged native array keeps the members held, a DXF array
// comes between its brackets.
#pragma once
#include <functional>
#include <memory>

#include "QorImpArray.h"

/// Reads an array into `held` (named and owned as it is), taking the
/// members read only when the whole array reads.
Kymo::ErrorStatus qorQdfInArrayWhole(KyDbQdfFiler* filer, QorImpArray& held);
/// When the item opens the array's brackets: the members read anew (the
/// status in `status`); false for another item or when the read failed.
bool qorDxfInArrayIfBracketed(KyDbDxfFiler* filer, const KyDbDxfItem& item, QorImpArray& held,
                              Kymo::ErrorStatus& status);
/// The array's members become the given ones; those it held go.
Kymo::ErrorStatus qorReplaceArrayMembers(QorImpArray& array,
                                         std::vector<std::unique_ptr<QorImpObj>> members);

/// Whether a read array has the members its holder needs.
using QorArrayCheck = std::function<bool(const QorImpArray&)>;
/// Reads an array named `name` into `read`; eInvalidInput (`damage` on the
/// filer) when it fails the check, the caller taking it when the rest reads.
Kymo::ErrorStatus qorQdfReadCheckedArray(KyDbQdfFiler* filer, const char* name,
                                         const QorArrayCheck& check, const char* damage,
                                         std::unique_ptr<QorImpArray>& read);
/// Reads an array named as the held one; it replaces the held one (owned by
/// `owner`) only when it reads and passes the check, else the record is
/// damaged (`damage` on the filer, eInvalidInput).
Kymo::ErrorStatus qorQdfInCheckedArray(KyDbQdfFiler* filer, KyDbObject* owner,
                                       std::unique_ptr<QorImpArray>& held,
                                       const QorArrayCheck& check, const char* damage);
/// When the item opens the array's brackets, as `qorQdfInCheckedArray` from
/// DXF: false for another item or when the array was refused (`status`).
bool qorDxfInCheckedArray(KyDbDxfFiler* filer, const KyDbDxfItem& item, KyDbObject* owner,
                          std::unique_ptr<QorImpArray>& held, const QorArrayCheck& check,
                          Kymo::ErrorStatus& status);
