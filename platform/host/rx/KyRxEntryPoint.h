// KyRxEntryPoint.h - the plug-in protocol: the messages the host sends to a
// module's exported entry point and the codes the module answers.
#pragma once

namespace KyRx {

enum AppMsgCode : int {
  kNullMsg = 0,
  kInitAppMsg = 1, // packet: the module's app id
  kUnloadAppMsg = 2,
  kLoadDwgMsg = 3,
  kUnloadDwgMsg = 4,
  kInvkSubrMsg = 5,
  kCfgMsg = 6,
  kEndMsg = 7,
  kQuitMsg = 8,
  kSaveMsg = 9,
  kDependencyMsg = 10, // packet: the service that got its first dependency
  kNoDependencyMsg = 11,
  kOleUnloadAppMsg = 12,
  kPreQuitMsg = 13,
  kInitDialogMsg = 14, // packet: the dialog's tab-extension object
  kEndDialogMsg = 15,
};

enum AppRetCode : int { kRetOK = 0, kRetError = 3 };

/// Load reason the family passes when it loads modules it needs.
constexpr int kOnLoadRequest = 8;

} // namespace KyRx

/// Every module exports this under its C name.
using KyRxEntryPointFunc = KyRx::AppRetCode (*)(KyRx::AppMsgCode msg, void* packet);

#define KYRX_ENTRY_POINT                                                                           \
  extern "C" __attribute__((visibility("default"))) KyRx::AppRetCode kyrxEntryPoint
