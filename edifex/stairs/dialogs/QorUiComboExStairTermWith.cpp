// QorUiComboExStairTermWith.cpp - the terminate-with combo of the stair
// modify dialog.
#include "QorUiComboExStairTermWith.h"

#include <algorithm>

#include "EdifexApp.h"
#include "QorUiMeasureDc.h"

namespace {

/// The codes in list order with their texts.
struct TermWithItem {
  int code;
  unsigned text;
};
// Codes 0, 1 and 2 are also stored as item data, which is what selectValue and itemDataAt read
// back.
constexpr TermWithItem kTermWithItems[] = {{0, 6501}, {1, 6502}, {2, 6500}};

} // namespace

QorUiComboExStairTermWith::QorUiComboExStairTermWith() = default;

void QorUiComboExStairTermWith::prepareControl()
{
  QorUiComboExBase::prepareControl();
  // Without a window nothing is filled and mFilled stays false, so a later call can still do it.
  // Once filled, further calls add no duplicates.
  if (mFilled || !m_hWnd)
    return;
  QorUiMeasureDc measure(m_hWnd);
  int widest = 0;
  for (const TermWithItem& item : kTermWithItems)
    widest = std::max(widest, insertMeasuredItem(measure.dc(), qorEdifexText(item.text), item.code,
                                                 static_cast<DWORD_PTR>(item.code), false));
  widenDropDown(widest);
  mFilled = true;
}

int QorUiComboExStairTermWith::selectValue(int code)
{
  // Answers 0 without selecting, which looks the same as success at index 0.
  if (code < 0 || code > 2)
    return 0;
  // The "*VARIES*" item carries no code of its own: look past it.
  const int n = m_hWnd ? GetCount() : 0;
  const int varies = findVariesItem();
  for (int i = 0; i < n; ++i)
    if (i != varies && static_cast<int>(GetItemData(i)) == code)
      return selectAndKeep(i);
  return -1;
}

int QorUiComboExStairTermWith::itemDataAt(int index) const
{
  if (!m_hWnd || index < 0 || index >= GetCount())
    return -1;
  // The varies item is recognised by its position, since its own item data is not a code.
  return index == findVariesItem() ? kVariesCode : static_cast<int>(GetItemData(index));
}

int QorUiComboExStairTermWith::currentValue() const
{
  const int code = itemDataAt(m_hWnd ? GetCurSel() : -1);
  // The varies code 3 and the -1 for no selection both come out as 0 here. Callers that must tell
  // them apart ask itemDataAt first, as the stair modify dialog does.
  return code == 1 || code == 2 ? code : 0;
}
