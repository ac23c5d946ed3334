// QorUiPsNotes.cpp - the notes sheet.
#include "QorUiPsNotes.h"

#include "QorPanelsApp.h"
#include "QorUiPpNotes.h"

IMPLEMENT_DYNAMIC(QorUiPsNotes, QorUiPsObject)

QorUiPsNotes::QorUiPsNotes(CWnd* parent, const KyDbObjectIdArray& ids)
    : QorUiPsObject(qorPanelsApp(), kCaption, parent, "NOTES", ids, 0)
{
  addObjectPage(new QorUiPpNotesText);
  // The documents are kept with one object; several have no one list to show.
  if (ids.size() == 1)
    addObjectPage(new QorUiPpNotesRef);
  addCustomPages();
}
