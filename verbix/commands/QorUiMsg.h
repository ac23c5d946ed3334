// QorUiMsg.h - window messages the family's windows send each other: a plain
// message, the family's one notification message with its code, tag and
// data, and the module-wide table that hands out ids for message names.
#pragma once
#include "KyAfxCollections.h"
#include "KyAfxString.h"
#include "KyWinUser.h"

class CWnd;

/// A message with two parameters, sent to one window, its parent or up its
/// chain of parents. Built on the stack by the sender.
class QorUiMsgBase {
public:
  explicit QorUiMsgBase(UINT message) : mMessage(message) {}
  /// The id the register hands out for the name (0 when the register is full).
  explicit QorUiMsgBase(const CString& name);

  virtual int isValid() const { return 1; }
  virtual int canPost() const { return 0; }

  UINT message() const { return mMessage; }
  WPARAM wParam() const { return mWParam; }
  LPARAM lParam() const { return mLParam; }

  /// 0 for a null window.
  LRESULT send(CWnd* wnd) const;
  /// 0 for a null window or a message that may not be posted.
  BOOL post(CWnd* wnd) const;
  /// 0 when the window (or its parent) is missing.
  LRESULT sendToParent(CWnd* wnd) const;
  /// Each ancestor, nearest first, until one answers non-zero; that answer,
  /// else 0. The window itself is not sent to.
  LRESULT sendToAncestors(CWnd* wnd) const;

protected:
  LRESULT sendTo(HWND window) const;

  WPARAM mWParam = 0;
  LPARAM mLParam = 0;

private:
  UINT mMessage;
};

/// The family's notification: code 1 to 1024 in the low word of wParam; the
/// high word tags it as the family's, with data in lParam (0x7D41) or without
/// (0x7D40).
class QorUiMsgNotify : public QorUiMsgBase {
public:
  static constexpr WORD kTagNoData = 0x7D40;
  static constexpr WORD kTagData = 0x7D41;

  /// The id of "QOR EDIFEX NOTIFY", registered at the first call.
  static UINT notifyMessageId();
  QorUiMsgNotify(WORD code, LPARAM data);
  /// A notification that arrived, read back from its parameters.
  QorUiMsgNotify(WPARAM wParam, LPARAM lParam);

  int isValid() const override;
  /// 0 unless valid.
  WORD code() const;
  /// lParam for a valid notification that carries data, else 0.
  LPARAM data() const;
  /// The control id of the window the data names; 0 without data.
  int senderControlId() const;
};

/// Message ids by name: the name at index i has 32868 + i; at most 99 names.
class QorUiMsgRegister {
public:
  QorUiMsgRegister() = default;
  /// Frees the shared names; the next use starts an empty list.
  virtual ~QorUiMsgRegister();

  /// The name's id; a new name is added while there is room, else 0.
  static UINT registerMessage(const CString& name);
  /// 0 for a name not held (case matters).
  static UINT idOf(const CString& name);
  /// Empty for an id outside the held names.
  static CString nameOf(UINT id);
  static CStringArray& names();

  static constexpr UINT kFirstId = 32868;
  static constexpr int kMaxNames = 99;
};
