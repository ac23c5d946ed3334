// QorUiMsg.cpp - sending messages up window chains, the family's
// notification and the table of message names.
#include "QorUiMsg.h"

#include <memory>

#include "KyAfxWnd.h"

namespace {

constexpr const char* kNotifyName = "QOR EDIFEX NOTIFY";
constexpr WORD kFirstCode = 1;
constexpr WORD kLastCode = 1024;
constexpr WORD kFirstFamilyTag = 0x7D40;
constexpr WORD kLastFamilyTag = 0x7D4F;

std::unique_ptr<CStringArray>& sharedNames()
{
  static std::unique_ptr<CStringArray> names;
  return names;
}

WORD lowWord(WPARAM value)
{
  return static_cast<WORD>(value & 0xFFFF);
}
WORD highWord(WPARAM value)
{
  return static_cast<WORD>((value >> 16) & 0xFFFF);
}

} // namespace

// ---- plain messages ----

QorUiMsgBase::QorUiMsgBase(const CString& name) : mMessage(QorUiMsgRegister::registerMessage(name))
{
}

LRESULT QorUiMsgBase::send(CWnd* wnd) const
{
  return wnd ? sendTo(wnd->GetSafeHwnd()) : 0;
}

// By handle: an ancestor need not have a framework window of its own.
LRESULT QorUiMsgBase::sendTo(HWND window) const
{
  return window ? ::SendMessage(window, mMessage, mWParam, mLParam) : 0;
}

BOOL QorUiMsgBase::post(CWnd* wnd) const
{
  if (!wnd || !canPost())
    return FALSE;
  return ::PostMessage(wnd->GetSafeHwnd(), mMessage, mWParam, mLParam);
}

LRESULT QorUiMsgBase::sendToParent(CWnd* wnd) const
{
  return wnd ? sendTo(::GetParent(wnd->GetSafeHwnd())) : 0;
}

LRESULT QorUiMsgBase::sendToAncestors(CWnd* wnd) const
{
  if (!wnd)
    return 0;
  for (HWND ancestor = ::GetParent(wnd->GetSafeHwnd()); ancestor; ancestor = ::GetParent(ancestor))
    if (LRESULT answer = sendTo(ancestor); answer != 0)
      return answer;
  return 0;
}

// ---- notifications ----

UINT QorUiMsgNotify::notifyMessageId()
{
  return QorUiMsgRegister::registerMessage(kNotifyName);
}

QorUiMsgNotify::QorUiMsgNotify(WORD code, LPARAM data) : QorUiMsgBase(notifyMessageId())
{
  const WORD tag = data ? kTagData : kTagNoData;
  mWParam = (static_cast<WPARAM>(tag) << 16) | code;
  mLParam = data;
}

QorUiMsgNotify::QorUiMsgNotify(WPARAM wParam, LPARAM lParam) : QorUiMsgBase(notifyMessageId())
{
  mWParam = wParam;
  mLParam = lParam;
}

int QorUiMsgNotify::isValid() const
{
  const WORD code = lowWord(mWParam);
  const WORD tag = highWord(mWParam);
  return code >= kFirstCode && code <= kLastCode && tag >= kFirstFamilyTag && tag <= kLastFamilyTag;
}

WORD QorUiMsgNotify::code() const
{
  return isValid() ? lowWord(mWParam) : 0;
}

LPARAM QorUiMsgNotify::data() const
{
  return isValid() && highWord(mWParam) == kTagData ? mLParam : 0;
}

int QorUiMsgNotify::senderControlId() const
{
  const LPARAM sender = data();
  return sender ? reinterpret_cast<CWnd*>(sender)->GetDlgCtrlID() : 0;
}

// ---- names ----

QorUiMsgRegister::~QorUiMsgRegister()
{
  sharedNames().reset();
}

CStringArray& QorUiMsgRegister::names()
{
  std::unique_ptr<CStringArray>& names = sharedNames();
  if (!names)
    names = std::make_unique<CStringArray>();
  return *names;
}

UINT QorUiMsgRegister::idOf(const CString& name)
{
  const CStringArray& held = names();
  for (int i = 0; i < held.GetSize(); ++i)
    if (held[i] == name.GetString())
      return kFirstId + static_cast<UINT>(i);
  return 0;
}

UINT QorUiMsgRegister::registerMessage(const CString& name)
{
  if (UINT id = idOf(name); id != 0)
    return id;
  CStringArray& held = names();
  if (held.GetSize() >= kMaxNames)
    return 0;
  return kFirstId + static_cast<UINT>(held.Add(name.GetString()));
}

CString QorUiMsgRegister::nameOf(UINT id)
{
  const CStringArray& held = names();
  if (id < kFirstId || id - kFirstId >= static_cast<UINT>(held.GetSize()))
    return CString();
  return CString(held[static_cast<int>(id - kFirstId)].c_str());
}
