// QorUiDlgElementModify.cpp - the typed-value bookkeeping of the element
// modify dialogs and the keyword loop of their prompts.
#include "QorUiDlgElementModify.h"

#include <algorithm>
#include <cmath>

#include "EdifexApp.h"
#include "KyGeContext.h"
#include "QorStrObjIdList.h"
#include "QorUiPrBase.h"
#include "QorUiPromptShared.h"

std::string qorElementModifyText(unsigned id, std::initializer_list<std::string> arguments)
{
  std::string text = qorEdifexText(id);
  std::size_t from = 0;
  for (const std::string& argument : arguments) {
    const auto at = std::min(text.find("%s", from), text.find("%d", from));
    if (at == std::string::npos)
      break;
    text.replace(at, 2, argument);
    from = at + argument.size();
  }
  return text;
}

std::string qorJoinNames(const std::vector<std::string>& names)
{
  std::string joined;
  for (const std::string& name : names)
    joined += (joined.empty() ? "" : ", ") + name;
  return joined;
}

void qorShowVariesEntry(QorStrObjIdList& list, bool varies)
{
  int at = -1;
  const bool listed = list.findName(QorRmCString(qorVariesText), at);
  if (varies && !listed)
    list.append(QorRmCString(qorVariesText), KyDbObjectId());
  else if (!varies && listed)
    list.removeAt(at);
}

QorUiDlgElementModify::QorUiDlgElementModify(QorAppKpx* application, UINT templateId,
                                             const KyDbObjectIdArray& ids)
    : QorUiDlgObjModify(application, templateId, ids)
{
}

QorUiDlgElementModify::~QorUiDlgElementModify()
{
  *mAlive = false;
}

void QorUiDlgElementModify::watchTyping(int id, QorEditBoxDist& box)
{
  // The dialog marks itself: it knows when a typed value is the one shown.
  box.setNotifyModifyDialog(false);
  mWatched.emplace_back(id, &box);
}

QorUiDlgElementModify::BoxBefore QorUiDlgElementModify::before(QorEditBoxDist& box) const
{
  return {&box, box.value(), box.varies, box.valueChanged, isModified()};
}

void QorUiDlgElementModify::putBack(const BoxBefore& was)
{
  was.box->valueChanged = was.valueChanged;
  setModified(was.modified);
}

void QorUiDlgElementModify::onBoxNotified(int id, WORD code)
{
  const auto watched = std::ranges::find(mWatched, id, &std::pair<int, QorEditBoxDist*>::first);
  if (watched == mWatched.end())
    return;
  QorEditBoxDist& box = *watched->second;
  if (code == EN_KILLFOCUS) {
    mTyping.reset();
  } else if (code == EN_CHANGE && box.GetModify()) {
    // Apply is offered as soon as the user types.
    if (!mTyping)
      mTyping = before(box);
    setModified(true);
  }
}

bool QorUiDlgElementModify::committedChange(bool differs)
{
  const std::optional<BoxBefore> typing = std::exchange(mTyping, std::nullopt);
  if (differs || (typing && typing->varied))
    return true;
  if (typing)
    putBack(*typing);
  return false;
}

bool QorUiDlgElementModify::differs(double a, double b)
{
  return !(std::fabs(a - b) < KyGeContext::gTol.equalPoint());
}

void QorUiDlgElementModify::loadValue(QorEditBoxDist& box, double value, bool first)
{
  if (first)
    box.setValue(value, false);
  else if (box.varies || differs(box.value(), value))
    box.varies = true;
}

void QorUiDlgElementModify::enableItem(int id, bool on)
{
  if (CWnd* item = GetSafeHwnd() ? GetDlgItem(id) : nullptr)
    item->EnableWindow(on);
}

LRESULT QorUiDlgElementModify::itemMessage(int id, UINT message, WPARAM wParam, LPARAM lParam)
{
  return ::SendDlgItemMessage(m_hWnd, id, message, wParam, lParam);
}

void QorUiDlgElementModify::addComboText(int id, const std::string& text)
{
  itemMessage(id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

BOOL QorUiDlgElementModify::OnCommand(WPARAM wParam, LPARAM lParam)
{
  onBoxNotified(LOWORD(wParam), HIWORD(wParam));
  return QorUiDlgObjModify::OnCommand(wParam, lParam);
}

void QorUiDlgElementModify::OnOK()
{
  if (!UpdateData(TRUE))
    return;
  setApplyMode(0);
  ShowWindow(SW_HIDE);
}

void QorUiDlgElementModify::promptBox(QorEditBoxDist& box, bool refreshViewer, bool wholeNumbers,
                                      std::optional<double> margin)
{
  const BoxBefore was = before(box);
  if (box.pickInDrawing() != kQorPromptValue)
    return;
  const bool changed = wholeNumbers ? std::trunc(was.value) != std::trunc(box.value())
                                    : std::fabs(was.value - box.value()) >
                                          margin.value_or(KyGeContext::gTol.equalPoint());
  if (!changed && !was.varied) {
    // The same value again: shown as typed, but nothing to apply.
    putBack(was);
    return;
  }
  enableControls();
  setModified(true);
  if (refreshViewer)
    updateViewer(true);
}

// The prompt ---------------------------------------------------------------

QorUiPromptDialogModify::QorUiPromptDialogModify(QorUiDlgObjModify* dialog,
                                                 std::shared_ptr<const bool> alive, bool showDialog)
    : QorUiPromptModify(showDialog), mKeywords(qorEdifexAppName().c_str()), mDialog(dialog),
      mAlive(std::move(alive)), mApplyMode(dialog->applyModeHandle())
{
  mKeywords.add(kQorDialogWakeWord, kQorDialogWakeWord, 0, 1);
}

QorUiPromptDialogModify::~QorUiPromptDialogModify()
{
  QorUiDlgObjModify* shown = shownDialog();
  if (!shown)
    return;
  // A dialog with a window is the window's: destroying it deletes the dialog.
  if (!shown->GetSafeHwnd()) {
    delete shown;
    return;
  }
  shown->savePosition(2);
  shown->DestroyWindow();
}

void QorUiPromptDialogModify::addKeywords(std::span<const QorModifyKeyword> keywords)
{
  for (const QorModifyKeyword& keyword : keywords)
    mKeywords.add(keyword.local, keyword.global, keyword.text, keyword.listed ? 1 : 0, 1);
}

QorUiPromptElementModify::QorUiPromptElementModify(QorUiDlgElementModify* dialog, bool showDialog)
    : QorUiPromptDialogModify(dialog, dialog->aliveHandle(), showDialog), mElement(dialog)
{
}

int QorUiPromptDialogModify::prompt()
{
  for (;;) {
    updateKeywords();
    std::string list, keywordString;
    mKeywords.bracketList(list);
    mKeywords.keywordString(keywordString);
    if (QorUiDlgObjModify* shown = shownDialog())
      qorWaitBesideDialog(shown->GetSafeHwnd());
    QorUiPrKeyWord ask(promptText(list).c_str(), keywordString.c_str());
    ask.setAllowNone(1);
    const int result = ask.acquire();
    if (result == kQorPromptNone)
      return 3;
    if (result != kQorPromptValue || !ask.keyword())
      return 0;
    int index = -1;
    if (!mKeywords.findGlobal(ask.keyword(), index))
      continue;
    if (index != 0) {
      if (shownDialog())
        runKeyword(index);
      continue;
    }
    int status = 3, keepGoing = 1;
    if (handleDialogResult(*mApplyMode, &status, &keepGoing) && !keepGoing)
      return status;
  }
}
