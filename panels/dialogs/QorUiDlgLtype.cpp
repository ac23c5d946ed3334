// QorUiDlgLtype.cpp - the linetype dialog over the drawing and linetype files.
#include "QorUiDlgLtype.h"

#include <cstdio>

#include "KyDbDatabase.h"
#include "KyDbSymbolTable.h"
#include "KyWinCommonDialogs.h"
#include "KyWinDialog.h"
#include "QorDbAccessUtils.h"
#include "QorDefinitionFiles.h"
#include "QorPanelsApp.h"
#include "QorShortcuts.h"
#include "QorStrObjIdList.h"
#include "QorSymbolTables.h"

namespace {

// Shows linetypes from one of two sources in a single list and keeps the choice by name, not by
// row or id. The radio buttons run onFromDrawing or onFromFile, which empty the list, fill it anew
// and reselect mSelectedName if it is there. onFileChanged and onBrowse update mFileName and can
// refill the list through onFromFile. OnOK takes the selected row's name and, unless the drawing
// is the source, first has loadChosenLinetype bring in the definition. mFilling marks the dialog's
// own writes to the file box, so that they aren't taken for typing.
enum QorUiDlgLtypeText : unsigned {
  kLtypeDescriptionColumn = 23324,
  kLtypeNameColumn = 23325,
  kLtypeBrowseTitle = 23426,
  kLtypeNotLoaded = 23257
};

} // namespace

BEGIN_MESSAGE_MAP(QorUiDlgLtype, QorRmCDialog)
ON_BN_CLICKED(QorUiDlgLtype::kFromDrawing, onFromDrawing)
ON_BN_CLICKED(QorUiDlgLtype::kFromFile, onFromFile)
ON_BN_CLICKED(QorUiDlgLtype::kBrowse, onBrowse)
ON_EN_CHANGE(QorUiDlgLtype::kFileEdit, onFileChanged)
END_MESSAGE_MAP()

QorUiDlgLtype::QorUiDlgLtype(CWnd* parent, int value, KyDbDatabase* database)
    : QorRmCDialog(qorPanelsAppName().c_str(), kTemplate, parent),
      mDatabase(database ? database : qorWorkingDatabase()), mCallerValue(value)
{
}

bool QorUiDlgLtype::selectById(const KyDbObjectId& id)
{
  QorStrObjIdList linetypes;
  QorRmCString name;
  if (!mDatabase ||
      qorGetSymbolTableNames(KyDbLinetypeTableRecord::desc(), linetypes, true, mDatabase) !=
          Kymo::eOk ||
      !linetypes.getNameById(id, name))
    return false;
  mSelectedName = name.c_str();
  return true;
}

KyDbObjectId QorUiDlgLtype::getSelectedId() const
{
  KyDbObjectId id;
  if (mDatabase && !mSelectedName.empty())
    qorGetSymbolTableRecordId(KyDbLinetypeTableRecord::desc(), mSelectedName, id, mDatabase);
  return id;
}

BOOL QorUiDlgLtype::OnInitDialog()
{
  const BOOL result = QorRmCDialog::OnInitDialog();
  mList.SubclassDlgItem(kList, this);
  mFileName = qorDefaultLinetypeFile(mDatabase);
  mFilling = true;
  SetDlgItemText(kFileEdit, mFileName.c_str());
  mFilling = false;
  ::CheckRadioButton(m_hWnd, kFromDrawing, kFromFile, kFromDrawing);
  RECT client;
  mList.GetClientRect(&client);
  const int width = client.right - client.left;
  mList.InsertColumn(0, qorPanelsText(kLtypeNameColumn).c_str(), LVCFMT_LEFT, width * 30 / 100);
  mList.InsertColumn(1, qorPanelsText(kLtypeDescriptionColumn).c_str(), LVCFMT_LEFT,
                     width * 70 / 100);
  // CheckRadioButton sends no click notification, so the first fill is called here. The columns
  // must exist by now, since addRow writes column 1.
  onFromDrawing();
  return result;
}

void QorUiDlgLtype::addRow(const std::string& name, const std::string& description)
{
  const int row = mList.InsertItem(mList.GetItemCount(), name.c_str());
  mList.SetItemText(row, 1, description.c_str());
}

std::vector<std::string> QorUiDlgLtype::shownNames() const
{
  std::vector<std::string> names;
  for (int row = 0; row < mList.GetItemCount(); ++row)
    names.emplace_back(mList.GetItemText(row, 0));
  return names;
}

void QorUiDlgLtype::showSelectedRow()
{
  // The match is exact, case included. Without one nothing is selected here, and if the user
  // selects no row either, OnOK leaves mSelectedName as it was.
  for (int row = 0; row < mList.GetItemCount(); ++row)
    if (std::string(mList.GetItemText(row, 0)) == mSelectedName) {
      mList.EnsureVisible(row, FALSE);
      mList.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
      return;
    }
}

void QorUiDlgLtype::enableFileControls(bool on)
{
  ::EnableWindow(::GetDlgItem(m_hWnd, kFileEdit), on);
  ::EnableWindow(::GetDlgItem(m_hWnd, kBrowse), on);
}

void QorUiDlgLtype::onFromDrawing()
{
  enableFileControls(false);
  mList.DeleteAllItems();
  QorStrObjIdList linetypes;
  if (mDatabase)
    qorGetSymbolTableNames(KyDbLinetypeTableRecord::desc(), linetypes, false, mDatabase);
  for (QorStrObjIdListIterator it(linetypes); !it.done(); it.next()) {
    QorRmCString name;
    KyDbObjectId id;
    it.getCurrent(name, id);
    const std::string text = name.c_str();
    // ByLayer and ByBlock are held back here and added at the end, if wanted. A '|' marks a name
    // from an external reference, such as "plan|DASHED", which is left out.
    if (qorIsByLayerOrByBlockName(text) || text.find('|') != std::string::npos)
      continue;
    // A record that can't be opened still gets its row, with an empty description.
    KyDbOpenGuard<KyDbLinetypeTableRecord> record(id, KyDbOpenMode::eForRead);
    addRow(text, record ? record->comments() : std::string());
  }
  if (!mNoByLayerByBlock) {
    addRow(qorByLayerName(), {});
    addRow(qorByBlockName(), {});
  }
  showSelectedRow();
}

void QorUiDlgLtype::onFromFile()
{
  enableFileControls(true);
  mList.DeleteAllItems();
  for (const QorLinetypeDefinition& definition : qorReadLinetypeFile(mFileName, mDatabase))
    addRow(definition.name, definition.description);
  showSelectedRow();
}

void QorUiDlgLtype::onFileChanged()
{
  if (mFilling)
    return;
  mFileName = GetDlgItemText(kFileEdit);
  // While the drawing is the source the new name is just stored; with the file as source, each
  // change of the text reads the file again.
  if (IsDlgButtonChecked(kFromFile))
    onFromFile();
}

void QorUiDlgLtype::onBrowse()
{
  char chosen[4096] = "";
  // The buffer goes in with the current name and comes back with the chosen one.
  std::snprintf(chosen, sizeof chosen, "%s", mFileName.c_str());
  const std::string title = qorPanelsText(kLtypeBrowseTitle);
  OPENFILENAME ask;
  ask.hwndOwner = m_hWnd;
  ask.lpstrFilter = "Linetype files (*.lin)\0*.lin\0\0";
  ask.lpstrFile = chosen;
  ask.nMaxFile = sizeof chosen;
  ask.lpstrTitle = title.c_str();
  ask.lpstrDefExt = "lin";
  if (!GetOpenFileName(&ask))
    return;
  mFileName = chosen;
  // Without the flag this write would run onFileChanged, which could fill the list once more
  // besides the call below.
  mFilling = true;
  SetDlgItemText(kFileEdit, mFileName.c_str());
  mFilling = false;
  onFromFile();
}

void QorUiDlgLtype::loadChosenLinetype(const std::string& name)
{
  // A linetype the drawing already has is kept, even if the file defines that name differently.
  if (!mDatabase || qorHasSymbolTableRecord(KyDbLinetypeTableRecord::desc(), name, mDatabase))
    return;
  mDatabase->loadLineTypeFile(name, qorFindSupportFile(mFileName));
  // Success is judged by the table itself, not by what loadLineTypeFile answers.
  if (qorHasSymbolTableRecord(KyDbLinetypeTableRecord::desc(), name, mDatabase))
    return;
  char text[1024];
  std::snprintf(text, sizeof text, qorPanelsText(kLtypeNotLoaded).c_str(), name.c_str(),
                mFileName.c_str());
  qorShowInformation(text);
}

void QorUiDlgLtype::OnOK()
{
  const int row = mList.GetNextItem(-1, LVNI_SELECTED);
  if (row >= 0) {
    const std::string name(mList.GetItemText(row, 0));
    if (!IsDlgButtonChecked(kFromDrawing))
      loadChosenLinetype(name);
    mSelectedName = name;
  }
  QorRmCDialog::OnOK();
}
