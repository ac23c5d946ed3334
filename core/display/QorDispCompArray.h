// QorDispCompArray.h - the named array in which display properties keep their
// fixed display components: made, checked and read so that a damaged record
// never replaces the components held.
#pragma once
#include <memory>

#include "QorImpArray.h"

/// The name the display components array carries in drawings.
inline constexpr const char kQorDispCompArrayName[] = "QOR_DISPLAY_COMPONENTS";

class KyDbDxfFiler;
class KyDbQdfFiler;
struct KyDbDxfItem;

/// `count` components, the first `hidden` of them switched off, owned by `owner`.
std::unique_ptr<QorImpArray> qorMakeDispCompArray(KyDbObject* owner, int count, int hidden = 0);

/// True when the first `count` entries are display components.
bool qorHasDispComps(const QorImpArray& array, int count);

/// Reads a component array's native fields into `read`; eInvalidInput (with the
/// filer's message) when it holds fewer than `count` components.
Kymo::ErrorStatus qorQdfInDispCompArray(KyDbQdfFiler* filer, int count, const char* damaged,
                                        std::unique_ptr<QorImpArray>& read);

/// Takes `read` in place of `held` for `owner`, or eInvalidInput with `held` kept
/// when it holds fewer than `count` components.
Kymo::ErrorStatus qorTakeDispComps(std::unique_ptr<QorImpArray>& read, int count,
                                   std::unique_ptr<QorImpArray>& held, KyDbObject* owner);

/// Reads the bracketed array starting at `item` in place of `held`; false when
/// `item` starts none or the read failed (the reason in `status`).
bool qorDxfInDispCompArray(KyDbDxfFiler* filer, const KyDbDxfItem& item, int count,
                           std::unique_ptr<QorImpArray>& held, KyDbObject* owner,
                           Kymo::ErrorStatus& status);
