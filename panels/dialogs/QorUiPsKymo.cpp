// QorUiPsKymo.cpp - the host-properties sheet.
#include "QorUiPsKymo.h"

#include "QorPanelsApp.h"
#include "QorUiPpColor.h"
#include "QorUiPpLayer.h"
#include "QorUiPpLtype.h"

// Both constructors build the same sheet through addPages and differ only in what they hand the
// base, an open object or a list of ids, and in the mode given to the pages.
IMPLEMENT_DYNAMIC(QorUiPsKymo, QorUiPsObject)

QorUiPsKymo::QorUiPsKymo(CWnd* parent, KyDbObject* object)
    : QorUiPsObject(qorPanelsApp(), kCaption, parent, "KYMOPROPS", object, 0)
{
  addPages(0);
}

QorUiPsKymo::QorUiPsKymo(CWnd* parent, const KyDbObjectIdArray& ids)
    : QorUiPsObject(qorPanelsApp(), kCaption, parent, "KYMOPROPS", ids, 0)
{
  addPages(1);
}

void QorUiPsKymo::addPages(int multipleMode)
{
  addObjectPage(new QorUiPpLayer(multipleMode));
  addObjectPage(new QorUiPpColor(multipleMode));
  addObjectPage(new QorUiPpLtype(multipleMode));
  // The plug-ins' pages are added after the three built-in ones.
  addCustomPages();
}
