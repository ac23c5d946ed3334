// QorUiWshtReferenceDocs.cpp - reference documents of an object, collected
// while the worksheet is open and filed on OK.
#include "QorUiWshtReferenceDocs.h"

#include <algorithm>

#include "KyAfxFileDialog.h"
#include "KyAfxMenu.h"
#include "KyDbDatabase.h"
#include "KyDbDictionary.h"
#include "KyDbTransactionManager.h"
#include "QorCommonImages.h"
#include "QorDbRefDoc.h"
#include "QorDictionaryUtils.h"
#include "QorPanelsApp.h"
#include "QorRegDefs.h"
#include "QorResourceManager.h"
#include "QorRmWindows.h"
#include "QorShortcuts.h"
#include "QorTextUtils.h"
#include "QorWinHelpers.h"

namespace {

enum QorUiWshtReferenceDocsText : unsigned {
  kNoFileName = 23571,
  kNotFiled = 23643,
  kChooseTitle = 23684,
};

constexpr const char* kRefDocsDictionary = "QOR_REF_DOCS";
constexpr int kAddIcon = 29;
constexpr int kDeleteIcon = 30;
constexpr int kDocumentIcon = 23;
constexpr int kTitleLabel = 23801;
constexpr int kNoteLabel = 23223;

// applyToObject uses this to decide who closes its dictionary: one the transaction holds is closed
// by the transaction. A null object, one outside a database, or a database without a transaction
// manager gives false.
bool isHeld(const KyDbObject* object)
{
  const KyDbDatabase* database = object ? object->database() : nullptr;
  return database && database->transactionManager() &&
         database->transactionManager()->isHeld(object);
}

} // namespace

// The worksheet works in three steps: loadFromObject notes the first object, OnInitDialog lists
// its documents and mirrors them in mDocuments, and applyToObject writes the outcome back. In
// between, the user's commands append entries to mDocuments or move them to mRemoved, so the two
// vectors together hold the pending work.
QorUiWshtReferenceDocs::QorUiWshtReferenceDocs(CWnd* parent, const std::vector<KyDbObjectId>& ids)
    : QorUiDlgWorksheetObject(qorPanelsApp(), kTemplate, parent, ids)
{
}

void QorUiWshtReferenceDocs::DoDataExchange(CDataExchange* dx)
{
  QorUiDlgWorksheetObject::DoDataExchange(dx);
  DDX_Control(dx, kAddButton, mAddButton);
  DDX_Control(dx, kDeleteButton, mDeleteButton);
}

BOOL QorUiWshtReferenceDocs::OnInitDialog()
{
  const BOOL result = QorUiDlgWorksheetObject::OnInitDialog();
  mAddButton.setCommonIcon(kAddIcon, true);
  mDeleteButton.setCommonIcon(kDeleteIcon, true);
  // The tips say what the buttons' shared images say.
  getToolTip()->addTool(&mAddButton);
  getToolTip()->addTool(&mDeleteButton);
  mView.SubclassDlgItem(kList, this);
  mList.modifyStyle(0, CATS_HEADER | CATS_KEEPEMPTYCATEGORIES, false);
  mList.attachListView(&mView);
  mImages.Create(16, 16, ILC_COLOR32 | ILC_MASK, 1, 1);
  mImages.Add(QorCommonImages().getIconHandle(kDocumentIcon));
  mList.setImageList(&mImages);
  RECT client;
  mView.GetClientRect(&client);
  mView.setColumnWidths(client.right - client.left, 0.33);
  mList.load(mObject);
  // Entries start with a null added, which marks a document as the object's own: applyToObject
  // does not file it again, and erases it if the user removed it. Rows without a document get no
  // entry.
  for (int i = 0; i < mList.getItemCount(); ++i)
    if (QorDbRefDoc* document = QorListCtrlReferenceDocs::documentOf(*mList.getItemPtr(i)))
      mDocuments.push_back({document, nullptr});
  updateDeleteButton();
  SetControlProperty(kTitleLabel, NUUI_SIZE_X);
  SetControlProperty(kList, NUUI_SIZE_X | NUUI_SIZE_Y);
  SetControlProperty(kFileLabel, NUUI_SIZE_X | NUUI_MOVE_Y);
  SetControlProperty(kAddButton, NUUI_MOVE_X);
  SetControlProperty(kDeleteButton, NUUI_MOVE_X);
  SetControlProperty(kNoteLabel, NUUI_MOVE_Y);
  for (const int button : {IDOK, IDCANCEL, 57670})
    SetControlProperty(button, NUUI_MOVE_X | NUUI_MOVE_Y);
  // Comes after setColumnWidths, so widths kept by an earlier store replace the default split.
  storeColumnWidths(mView, true);
  return result;
}

void QorUiWshtReferenceDocs::loadOrSavePosition(bool load, int reason)
{
  QorUiDlgWorksheetObject::loadOrSavePosition(load, reason);
  if (!load)
    storeColumnWidths(mView, false);
}

void QorUiWshtReferenceDocs::loadFromObject(KyDbObject* object)
{
  if (!mObject)
    mObject = object;
}

void QorUiWshtReferenceDocs::applyToObject(KyDbObject* object)
{
  if (object != mObject)
    return;
  // A document added and then removed again sits in mRemoved and does not count here. Adding one
  // file and deleting it before OK thus creates no dictionary.
  const bool anyAdded = std::any_of(mDocuments.begin(), mDocuments.end(),
                                    [](const Document& each) { return each.added != nullptr; });
  if (anyAdded)
    if (KyDbDictionary* dictionary =
            qorOpenOrCreateExtensionSubDictionary(object, kRefDocsDictionary, true)) {
      fileAdded(dictionary);
      if (!isHeld(dictionary))
        dictionary->close();
    }
  // The documents that were there stay with the transaction, which closes them.
  mDocuments.clear();
  // Only documents the object already had are erased from the drawing. One made by the worksheet
  // was never filed, and clearing mRemoved frees it through its unique_ptr.
  for (const Document& removed : mRemoved)
    if (!removed.added)
      removed.document->erase();
  mRemoved.clear();
  object->assertWriteEnabled();
}

// Moves each new document into the dictionary. A failure is traced and told to the user by name,
// and the loop goes on, so one refused document does not hold back the others.
void QorUiWshtReferenceDocs::fileAdded(KyDbDictionary* dictionary)
{
  for (Document& each : mDocuments) {
    if (!each.added)
      continue;
    // Copied before the move, since added is null afterwards and the warning still needs the name.
    const std::string name = each.added->documentName();
    KyDbObjectId filed;
    // The drawing takes the document, or it goes.
    if (const Kymo::ErrorStatus es = dictionary->setAt("*", std::move(each.added), filed);
        es != Kymo::eOk) {
      qorTraceErrorStatus(es);
      std::string text;
      QorResourceManager::formatString(text, qorPanelsAppName(), kNotFiled, name.c_str());
      qorShowWarning(text.c_str());
    }
    // Filed or refused, the document is no longer this entry's and may already be freed, so the
    // raw pointer is dropped.
    each.document = nullptr;
  }
}

bool QorUiWshtReferenceDocs::getCommandString(std::string& out) const
{
  out = std::to_string(mList.getItemCount());
  return true;
}

QorDbRefDoc* QorUiWshtReferenceDocs::selectedDocument() const
{
  const int index = mList.getNextItem(-1, kCatNextSelected);
  return index < 0 ? nullptr : QorListCtrlReferenceDocs::documentOf(*mList.getItemPtr(index));
}

std::vector<QorUiWshtReferenceDocs::Document>::iterator
QorUiWshtReferenceDocs::find(const QorDbRefDoc* document)
{
  // Compares addresses, not file names, so two entries for the same file stay distinct.
  return std::find_if(mDocuments.begin(), mDocuments.end(),
                      [document](const Document& each) { return each.document == document; });
}

bool QorUiWshtReferenceDocs::choosePath(const std::string& current, std::string& path) const
{
  // Kept in a named string because lpstrTitle stores only the pointer, which must stay valid until
  // DoModal returns.
  const std::string title = qorPanelsText(kChooseTitle);
  CFileDialog dialog(TRUE, nullptr, current.empty() ? nullptr : current.c_str(), OFN_HIDEREADONLY,
                     nullptr, const_cast<QorUiWshtReferenceDocs*>(this));
  dialog.m_ofn.lpstrTitle = title.c_str();
  if (dialog.DoModal() != IDOK)
    return false;
  path = dialog.GetPathName();
  if (!path.empty())
    return true;
  qorShowWarning(qorPanelsText(kNoFileName).c_str());
  return false;
}

void QorUiWshtReferenceDocs::addDocument()
{
  std::string path;
  if (!choosePath({}, path))
    return;
  // If the name is refused, the early return frees the document before it reaches the list or
  // mDocuments.
  auto document = std::make_unique<QorDbRefDoc>();
  if (document->setDocumentName(path) != Kymo::eOk) {
    qorShowWarning(qorPanelsText(kNoFileName).c_str());
    return;
  }
  // The address is taken before the move. The document itself stays where it is on the heap, so
  // the list's pointer remains good when mDocuments grows and moves its entries.
  QorDbRefDoc* shown = document.get();
  mDocuments.push_back({shown, std::move(document)});
  mList.addDocument(shown);
  updateDeleteButton();
}

bool QorUiWshtReferenceDocs::replaceSelected()
{
  QorDbRefDoc* document = selectedDocument();
  std::string path;
  if (!document || !choosePath(document->documentName(), path))
    return false;
  if (document->setDocumentName(path) != Kymo::eOk) {
    qorShowWarning(qorPanelsText(kNoFileName).c_str());
    return false;
  }
  // Emptied also when the same path is chosen again. This comes before updateSelected, so the row
  // is refreshed from the finished document.
  document->setDescription("");
  mList.updateSelected(document);
  showSelection();
  return true;
}

void QorUiWshtReferenceDocs::openSelected()
{
  if (const QorDbRefDoc* document = selectedDocument();
      document && !document->documentName().empty())
    qorOpenDocument(document->documentName().c_str());
}

void QorUiWshtReferenceDocs::removeSelected()
{
  const int index = mList.getNextItem(-1, kCatNextSelected);
  const auto found = find(selectedDocument());
  if (index < 0 || found == mDocuments.end())
    return;
  // The entry is kept rather than destroyed: the list row refers to the document until
  // removeSelected, and applyToObject must know what to erase. The move has to precede the erase,
  // which invalidates found.
  mRemoved.push_back(std::move(*found));
  mDocuments.erase(found);
  mList.removeSelected();
  const int count = mList.getItemCount();
  // The row after the removed one is selected, or the new last row. With three rows, removing
  // index 1 selects index 1 again, and removing index 2 selects min(2, 1) = 1.
  if (count > 0)
    mView.selectRow(std::min(index, count - 1));
  showSelection();
  updateDeleteButton();
}

void QorUiWshtReferenceDocs::showSelection()
{
  const QorDbRefDoc* document = selectedDocument();
  SetDlgItemText(kFileLabel, document ? document->documentName().c_str() : "");
}

void QorUiWshtReferenceDocs::updateDeleteButton()
{
  if (mDeleteButton.GetSafeHwnd())
    mDeleteButton.EnableWindow(mList.getItemCount() > 0 && selectedDocument() != nullptr);
}

BOOL QorUiWshtReferenceDocs::OnCommand(WPARAM wParam, LPARAM lParam)
{
  switch (LOWORD(wParam)) {
  case kAddButton:
    addDocument();
    return TRUE;
  case kDeleteButton:
    removeSelected();
    return TRUE;
  default:
    return QorUiDlgWorksheetObject::OnCommand(wParam, lParam);
  }
}

BOOL QorUiWshtReferenceDocs::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
  const auto* header = reinterpret_cast<const NMHDR*>(lParam);
  if (!header || header->idFrom != kList)
    return QorUiDlgWorksheetObject::OnNotify(wParam, lParam, result);
  const NMCATEGORY& record = *reinterpret_cast<const NMCATEGORY*>(lParam);
  LRESULT answer = 0;
  switch (header->code) {
  case CATN_VALUECHANGED:
    answer = mList.onNotify(record);
    showSelection();
    break;
  case CATN_SELECTITEM:
    showSelection();
    updateDeleteButton();
    break;
  case CATN_CONTEXTMENU:
    onContextMenu(record);
    updateDeleteButton();
    break;
  case CATN_KEYDOWN:
    answer = onKey(record);
    updateDeleteButton();
    break;
  case CATN_DBLCLK:
    openSelected();
    break;
  case CATN_BUTTONCLICK:
    answer = onCellButton(record);
    break;
  default:
    return QorUiDlgWorksheetObject::OnNotify(wParam, lParam, result);
  }
  if (result)
    *result = answer;
  return TRUE;
}

LRESULT QorUiWshtReferenceDocs::onKey(const NMCATEGORY& record)
{
  if (!record.item)
    return 1;
  // Modifier bits sit above the key code: a key with Ctrl, Shift or Alt is not ours.
  if ((record.data >> 16) != 0)
    return 0;
  if ((record.data & 0xFFFF) == VK_INSERT)
    addDocument();
  else if ((record.data & 0xFFFF) == VK_DELETE)
    removeSelected();
  return 0;
}

void QorUiWshtReferenceDocs::onContextMenu(const NMCATEGORY& record)
{
  CMenu menu;
  {
    QorRmResourceSwitch resources(qorPanelsAppName());
    if (!menu.LoadMenu(kMenu))
      return;
  }
  CMenu* popup = menu.GetSubMenu(0);
  if (!popup)
    return;
  // With a selection the menu loses Add; without one it loses the three commands that need a
  // document.
  if (selectedDocument()) {
    popup->DeleteMenu(kAdd, MF_BYCOMMAND);
  } else {
    for (const UINT command : {kOpen, kReplace, kDelete})
      popup->DeleteMenu(command, MF_BYCOMMAND);
  }
  POINT at = {0, 0};
  if (record.data)
    at = *reinterpret_cast<const POINT*>(record.data);
  // TPM_RETURNCMD hands the chosen id back as the return value, and TPM_NONOTIFY keeps the menu
  // from sending messages, so OnCommand is not involved. Dismissing the menu gives 0 and reaches
  // the default case.
  switch (popup->TrackPopupMenu(TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, at.x, at.y, this)) {
  case kAdd:
    addDocument();
    break;
  case kReplace:
    replaceSelected();
    break;
  case kOpen:
    openSelected();
    break;
  case kDelete:
    removeSelected();
    break;
  default:
    break;
  }
}

LRESULT QorUiWshtReferenceDocs::onCellButton(const NMCATEGORY& record)
{
  // Points at the cell's text, or is null. The text is emptied first, so it stays empty when the
  // user cancels the file dialog.
  auto* text = reinterpret_cast<std::string*>(record.data);
  if (text)
    text->clear();
  // replaceSelected is tested first, so the document changes even when there is no text to fill
  // in. The label is read only after the row has been updated.
  if (!replaceSelected() || !text || !record.item)
    return 1;
  *text = record.item->getLabel();
  return 0;
}
