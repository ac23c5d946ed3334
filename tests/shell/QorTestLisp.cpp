// QorTestLisp.cpp - a module for the host program's tests: registers LISP
// functions (one with help) with each drawing it hears of and answers their calls.
#include <cstdint>

#include "KyEdInput.h"
#include "KyEdLisp.h"
#include "KyEdUi.h"
#include "KyRxEntryPoint.h"

namespace {

/// (qor_test_sum 1 2 ...) gives (sum "sum"); any argument not a whole number gives nil.
void sum()
{
  std::int32_t total = 0;
  for (const resbuf* arg = kyedGetArgs(); arg; arg = arg->rbnext) {
    if (arg->restype != RTLONG && arg->restype != RTSHORT) {
      kyedRetNil();
      return;
    }
    total += arg->restype == RTLONG ? arg->resval.rlong : arg->resval.rint;
  }
  KyResBufPtr list(kyutBuildList(RTLONG, total, RTSTR, "sum", 0));
  kyedRetList(list.get());
}

/// (qor_test_keep VALUE) keeps the value as the symbol QOR_KEPT and gives back
/// what the symbol then holds.
void keep()
{
  kyedPutSym("qor_kept", kyedGetArgs());
  resbuf* kept = nullptr;
  kyedGetSym("QOR_KEPT", &kept);
  kyedRetList(kept);
  kyutRelRb(kept);
}

} // namespace

KYRX_ENTRY_POINT(KyRx::AppMsgCode message, void*)
{
  switch (message) {
  case KyRx::kLoadDwgMsg:
    if (kyedDefun("qor_test_sum", 0) != kKyEdNormal || kyedDefun("qor_test_keep", 1) != kKyEdNormal)
      return KyRx::kRetError;
    kyedSetFunHelp("qor_test_sum", "qortest.chm", "QORID_qor_test_sum", 0);
    break;
  case KyRx::kUnloadDwgMsg:
    kyedUndef("qor_test_sum", 0);
    kyedUndef("qor_test_keep", 1);
    break;
  case KyRx::kInvkSubrMsg:
    if (kyedGetFunCode() == 0)
      sum();
    else if (kyedGetFunCode() == 1)
      keep();
    break;
  default:
    break;
  }
  return KyRx::kRetOK;
}
