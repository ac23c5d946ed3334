// QorUiFvMessage.cpp - the message pane of the component editor.
#include "QorUiFvMessage.h"

#include "EdifexApp.h"
#include "QorUiDocGaCompBase.h"

// Shows one text in a static control that fills the view; a message notice sets the text, and
// updates of other kinds go to the base class.
IMPLEMENT_DYNCREATE(QorUiFvMessage, QorUiFvDynamic)

QorUiFvMessage::QorUiFvMessage() : QorUiFvDynamic(qorEdifexAppName(), kTemplate) {}

void QorUiFvMessage::DoDataExchange(CDataExchange* dx)
{
  QorUiFvDynamic::DoDataExchange(dx);
  DDX_Control(dx, kText, mText);
}

void QorUiFvMessage::OnUpdate(CView* sender, LPARAM hint, CObject* hintObject)
{
  const auto* notice = dynamic_cast<const QorUiDocGaCompBase::CMessageNotice*>(hintObject);
  if (hint != QorUiDocGaCompBase::kHintMessage || !notice || !notice->text) {
    QorUiFvDynamic::OnUpdate(sender, hint, hintObject);
    return;
  }
  // Until data exchange has attached the control there is no window to write to, and the notice
  // has no effect.
  if (mText.GetSafeHwnd())
    mText.SetWindowText(notice->text->c_str());
}

void QorUiFvMessage::layoutControls()
{
  addDynamicControl(&mText, 0, 100, 0, 100);
}
