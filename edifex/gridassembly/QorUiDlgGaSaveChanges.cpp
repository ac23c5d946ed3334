// QorUiDlgGaSaveChanges.cpp - the save-to-style worksheet.
#include "QorUiDlgGaSaveChanges.h"

#include <memory>

#include "EdifexApp.h"
#include "QorDbGridAssembly.h"
#include "QorDict.h"

QorUiDlgGaSaveChanges::QorUiDlgGaSaveChanges(CWnd* parent, const QorDbGridAssembly& assembly)
    : QorUiDlgWorksheet(qorEdifexApp(), kTemplate, parent), mStyleId(assembly.styleId())
{
  const KyRxClass* styleClass = nullptr;
  if (KyDbOpenGuard<KyDbObject> style(mStyleId, KyDbOpenMode::eForRead); style)
    styleClass = style->isA();
  if (const std::unique_ptr<QorDict> styles = QorDict::qorFindDictForRecordClass(styleClass);
      styles && styles->isValid(false))
    styles->getNameIdList(mStyleList);
}

void QorUiDlgGaSaveChanges::DoDataExchange(CDataExchange* dx)
{
  QorUiDlgWorksheet::DoDataExchange(dx);
  DDX_Control(dx, kStyleCombo, mStyles);
  for (std::size_t i = 0; i < kTakeChecks.size(); ++i)
    DDX_Check(dx, kTakeChecks[i], mTakes[i]);
}

BOOL QorUiDlgGaSaveChanges::OnInitDialog()
{
  QorUiDlgWorksheet::OnInitDialog();
  QorRmCString name;
  KyDbObjectId id;
  for (int i = 0; mStyleList.getAt(i, name, id); ++i) {
    mStyles.AddString(name.c_str());
    if (id == mStyleId)
      mStyles.SetCurSel(i);
  }
  return TRUE;
}

void QorUiDlgGaSaveChanges::OnOK()
{
  QorRmCString name;
  KyDbObjectId id;
  if (mStyleList.getAt(mStyles.GetCurSel(), name, id))
    mStyleId = id;
  QorUiDlgWorksheet::OnOK();
}
