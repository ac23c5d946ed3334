// QorEditBoxCell.cpp - typed text checked against the bound cell's flags and
// handed to the cell, its messages let through only when the edit asks.
#include "QorEditBoxCell.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "KyDbSymbolTable.h"
#include "QorPanelsApp.h"
#include "QorShortcuts.h"
#include "QorUiCellBase.h"
#include "QorUiCellText.h"

namespace {

enum QorEditBoxCellText : unsigned {
  kCellBoxNeedsValue = 23567,
  kCellNameTooLong = 23659,
  kCellNameInvalid = 23662,
};
constexpr std::size_t kCellShortNameLength = 31;

std::string trimmedName(const std::string& text)
{
  std::string out = qorCellWithoutLeadingBlanks(text);
  out.erase(std::find_if(out.rbegin(), out.rend(), [](unsigned char c) { return !std::isspace(c); })
                .base(),
            out.end());
  return out;
}

std::string cellBoxText(unsigned id, const std::string& inserted)
{
  char text[1024];
  std::snprintf(text, sizeof text, qorPanelsText(id).c_str(), inserted.c_str());
  return text;
}

/// The window whose text is checked: the given one, else the box itself.
CWnd* cellTextSource(CWnd* source, CWnd* box)
{
  return source ? source : (box->GetSafeHwnd() ? box : nullptr);
}

/// Lets the cell's messages through for one call as the edit asked, then
/// puts the switch back.
class QorCellMessagesGuard {
public:
  explicit QorCellMessagesGuard(bool show) : mSaved(QorUiCellManager::setShowMessages(show)) {}
  ~QorCellMessagesGuard() { QorUiCellManager::setShowMessages(mSaved); }
  QorCellMessagesGuard(const QorCellMessagesGuard&) = delete;
  QorCellMessagesGuard& operator=(const QorCellMessagesGuard&) = delete;

private:
  bool mSaved;
};

} // namespace

QorEditBoxCell::QorEditBoxCell(QorUiCellBase* cell, const char* label)
    : QorEditBox(label), mCell(cell)
{
}

bool QorEditBoxCell::validateText(CWnd* source, bool showMessages)
{
  CWnd* window = cellTextSource(source, this);
  if (!window)
    return false;
  const std::string text = qorCellWithoutLeadingBlanks(window->GetWindowText());
  empty = text.empty();
  if (mCell)
    mCell->setEmpty(empty);
  if (empty) {
    if (allowEmpty || (mCell && mCell->allowsEmpty()))
      return true;
    if (showMessages)
      qorShowWarning(cellBoxText(kCellBoxNeedsValue, label).c_str());
    return false;
  }
  if (allowVaries || (mCell && mCell->allowsVaries())) {
    varies = qorIsVariesText(text);
    if (mCell)
      mCell->setVaries(varies);
    // The mixed-value word leaves every value as it was.
    if (varies)
      return true;
  }
  if (!mCell)
    return false;
  QorCellMessagesGuard messages(showMessages);
  return mCell->setValueFromText(text);
}

void QorEditBoxCell::showValue(CWnd* target)
{
  CWnd* window = target ? target : this;
  if ((allowVaries && varies) || (mCell && mCell->allowsVaries() && mCell->isVaries()))
    window->SetWindowText(qorVariesText);
  else if (mCell && mCell->allowsEmpty() && mCell->isEmpty())
    window->SetWindowText("");
  else if (mCell)
    window->SetWindowText(mCell->valueText().c_str());
}

QorEditBoxSymbolNameCell::QorEditBoxSymbolNameCell(QorUiCellBase* cell, const char* label)
    : QorEditBoxSymbolName(label), mCell(cell)
{
}

bool QorEditBoxSymbolNameCell::refuse(unsigned id, const std::string& inserted,
                                      bool showMessages) const
{
  if (showMessages)
    qorShowWarning(cellBoxText(id, inserted).c_str());
  return false;
}

bool QorEditBoxSymbolNameCell::validateText(CWnd* source, bool showMessages)
{
  CWnd* window = cellTextSource(source, this);
  if (!window)
    return false;
  std::string text = trimmedName(window->GetWindowText());
  empty = text.empty();
  // An empty name is taken without storing anything; the cell's flags stay.
  if (empty)
    return allowEmpty || refuse(kCellBoxNeedsValue, label, showMessages);
  const bool longNames = qorLongSymbolNamesOn();
  if (!longNames && text.size() > kCellShortNameLength)
    return refuse(kCellNameTooLong, label, showMessages);
  if (allowVaries) {
    varies = qorIsVariesText(text);
    if (varies)
      return true;
  }
  if (kydbSNValid(text, false) != Kymo::eOk)
    return refuse(kCellNameInvalid, text, showMessages);
  // The cell sets no lists of taken names, so none is checked here.
  valueChanged = true;
  if (!longNames)
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  setName(text, false);
  return mCell && mCell->setValueFromText(text);
}

void QorEditBoxSymbolNameCell::showValue(CWnd* target)
{
  CWnd* window = target ? target : this;
  if (allowVaries && varies)
    window->SetWindowText(qorVariesText);
  else if (mCell)
    window->SetWindowText(mCell->valueText().c_str());
}
