// QorUiPpNotes.cpp - the Notes page.
#include "QorUiPpNotes.h"

#include "QorDbRefDoc.h"
#include "QorEditBox.h"
#include "QorPanelsApp.h"
#include "QorShortcuts.h"

IMPLEMENT_DYNAMIC(QorUiPpNotesText, QorUiPpObject)

namespace {

enum NotesText : unsigned { kNotesTooLong = 23619, kNotesNotKept = 23644 };

} // namespace

QorUiPpNotesText::QorUiPpNotesText() : QorUiPpObject(qorPanelsApp(), kTemplate, 0) {}

void QorUiPpNotesText::loadFromObject(KyDbObject* object)
{
  std::string text;
  if (qorGetTextNote(object, text) != Kymo::eOk)
    text.clear();
  if (isFirstObjectLoad()) {
    mNotes = text;
  } else if (!mNotesVaries && text != mNotes) {
    mNotes = qorVariesText;
    mNotesVaries = 1;
  }
}

void QorUiPpNotesText::applyToObject(KyDbObject* object)
{
  // The marker, typed or left as shown, changes nothing.
  if (qorIsVariesText(mNotes))
    return;
  if (qorSetTextNote(object, mNotes) != Kymo::eOk)
    qorShowWarning(qorPanelsText(kNotesNotKept).c_str());
}

void QorUiPpNotesText::DoDataExchange(CDataExchange* dx)
{
  QorUiPpObject::DoDataExchange(dx);
  DDX_Text(dx, kNotes, mNotes);
}

BOOL QorUiPpNotesText::OnInitDialog()
{
  const BOOL result = QorUiPpObject::OnInitDialog();
  mNotesEdit.SubclassDlgItem(kNotes, this);
  if (window())
    addDynamicControl(&mNotesEdit, 0, 100, 0, 100);
  return result;
}

BOOL QorUiPpNotesText::OnSetActive()
{
  const BOOL result = QorUiPpObject::OnSetActive();
  if (mNotesEdit.GetSafeHwnd()) {
    mNotesEdit.SetFocus();
    mNotesEdit.SetSel(mSelectionStart, mSelectionEnd);
  }
  return result;
}

BOOL QorUiPpNotesText::OnKillActive()
{
  if (mNotesEdit.GetSafeHwnd())
    mNotesEdit.GetSel(mSelectionStart, mSelectionEnd);
  return QorUiPpObject::OnKillActive();
}

LRESULT QorUiPpNotesText::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
  if (message == WM_COMMAND && LOWORD(wParam) == kSelectAll && HIWORD(wParam) == BN_CLICKED) {
    mNotesEdit.SetFocus();
    mNotesEdit.SetSel(0, -1);
    return 0;
  }
  if (message == WM_COMMAND && LOWORD(wParam) == kNotes && HIWORD(wParam) == EN_MAXTEXT) {
    qorShowError(qorPanelsText(kNotesTooLong).c_str());
    return 0;
  }
  return QorUiPpObject::WindowProc(message, wParam, lParam);
}
