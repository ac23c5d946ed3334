// QorUiPpNotes.cpp - the Notes page.
#include "QorUiPpNotes.h"

#include <algorithm>

#include "KyDbDatabase.h"
#include "KyDbDictionary.h"
#include "KyDbTransactionManager.h"
#include "QorDbAccessUtils.h"
#include "QorDbRefDoc.h"
#include "QorDictionaryUtils.h"
#include "QorEdUtils.h"
#include "QorEditBox.h"
#include "QorFilePath.h"
#include "QorListCtrlReferenceDocs.h"
#include "QorPanelsApp.h"
#include "QorShortcuts.h"
#include "QorTextUtils.h"
#include "QorUiDlgNotesRefEdit.h"
#include "QorWinHelpers.h"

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

// --- QorUiPpNotesRef ----------------------------------------------------------------

IMPLEMENT_DYNAMIC(QorUiPpNotesRef, QorUiPpObject)

namespace {

enum NotesRefText : unsigned {
  kRefDescriptionColumn = 23334,
  kRefDocumentColumn = 23335,
  kRefTypeColumn = 23336,
  kRefNoFileName = 23571,
  kRefChooseTitle = 23572,
  kRefNeedsFileName = 23587,
  kRefNotKept = 23643,
};

/// A text of the module with the one "%s" it holds filled in.
std::string withPath(unsigned textId, const std::string& path)
{
  const std::string format = qorPanelsText(textId);
  const std::size_t at = format.find("%s");
  return at == std::string::npos ? format : format.substr(0, at) + path + format.substr(at + 2);
}

/// Gives `to` the path and description of `from`.
void copyDocument(const QorDbRefDoc& from, QorDbRefDoc& to)
{
  to.setDocumentName(from.documentName());
  to.setDescription(from.description().c_str());
}

} // namespace

QorDbRefDoc* QorUiPpNotesRef::Document::get() const
{
  if (edited)
    return edited.get();
  return open ? open : fresh.get();
}

QorUiPpNotesRef::QorUiPpNotesRef() : QorUiPpObject(qorPanelsApp(), kTemplate, 0) {}

QorUiPpNotesRef::~QorUiPpNotesRef()
{
  for (Document& document : mDocuments)
    release(document);
  for (Document& document : mRemovedDocuments)
    release(document);
}

void QorUiPpNotesRef::release(Document& document) const
{
  // A transaction closes what it holds; what the page opened itself it closes.
  if (document.open && !qorIsHeldByTransaction(document.open))
    document.open->close();
  document.open = nullptr;
  document.fresh.reset();
  document.edited.reset();
}

std::vector<std::string> QorUiPpNotesRef::documentPaths() const
{
  std::vector<std::string> paths;
  for (const Document& document : mDocuments)
    paths.push_back(document.get()->documentName());
  return paths;
}

void QorUiPpNotesRef::loadFromObject(KyDbObject* object)
{
  if (!object || !isFirstObjectLoad())
    return;
  mTransactionResident = qorIsHeldByTransaction(object);
  qorOpenReferenceDocs(object, [this](QorDbRefDoc* document) {
    mDocuments.push_back({document, nullptr, nullptr});
  });
}

void QorUiPpNotesRef::applyToObject(KyDbObject* object)
{
  if (!object || !isFirstObjectApply())
    return;
  const bool anyNew =
      std::any_of(mDocuments.begin(), mDocuments.end(),
                  [](const Document& document) { return document.fresh != nullptr; });
  KyDbDictionary* dictionary =
      anyNew ? qorOpenOrCreateExtensionSubDictionary(object, kQorRefDocsDictionary, true) : nullptr;
  for (Document& document : mDocuments) {
    if (!document.fresh) {
      if (document.open && document.edited)
        copyDocument(*document.edited, *document.open);
      release(document);
      continue;
    }
    const std::string path = document.fresh->documentName();
    KyDbObjectId id;
    const Kymo::ErrorStatus status =
        dictionary ? dictionary->setAt("*A", std::move(document.fresh), id) : Kymo::eInvalidInput;
    if (status != Kymo::eOk) {
      qorTraceErrorStatus(status);
      qorShowWarning(withPath(kRefNotKept, path).c_str());
      document.fresh.reset();
    }
  }
  if (dictionary && !qorIsHeldByTransaction(dictionary))
    dictionary->close();
  for (Document& document : mRemovedDocuments) {
    if (document.open)
      document.open->erase();
    release(document);
  }
  mDocuments.clear();
  mRemovedDocuments.clear();
}

BOOL QorUiPpNotesRef::OnInitDialog()
{
  const BOOL result = QorUiPpObject::OnInitDialog();
  mList.SubclassDlgItem(kList, this);
  if (window())
    addDynamicControl(&mList, 0, 100, 0, 100);
  RECT client;
  mList.GetClientRect(&client);
  const int width = client.right - client.left;
  mList.InsertColumn(0, qorPanelsText(kRefDocumentColumn).c_str(), LVCFMT_LEFT, width * 30 / 100);
  mList.InsertColumn(1, qorPanelsText(kRefTypeColumn).c_str(), LVCFMT_LEFT, width * 35 / 100);
  mList.InsertColumn(2, qorPanelsText(kRefDescriptionColumn).c_str(), LVCFMT_LEFT,
                     width * 70 / 100);
  fillRows();
  return result;
}

void QorUiPpNotesRef::fillRows()
{
  mList.DeleteAllItems();
  const int selected = mSelectedRow;
  for (const Document& document : mDocuments) {
    const QorFileInfo info(document.get()->documentName().c_str());
    const int row = mList.InsertItem(mList.GetItemCount(), info.displayName().c_str());
    mList.SetItemText(row, 1, info.typeName().c_str());
    mList.SetItemText(row, 2, document.get()->description().c_str());
  }
  mSelectedRow = std::clamp(selected, 0, std::max(0, static_cast<int>(mDocuments.size()) - 1));
  showSelection();
  mList.SetFocus();
}

void QorUiPpNotesRef::showSelection()
{
  const bool any = !mDocuments.empty();
  if (any)
    mList.SetItemState(mSelectedRow, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  for (int id : {kEdit, kRemove})
    if (CWnd* button = GetDlgItem(id))
      button->EnableWindow(any);
  SetDlgItemText(
      kPath,
      any ? mDocuments[static_cast<std::size_t>(mSelectedRow)].get()->documentName().c_str() : "");
}

bool QorUiPpNotesRef::editInDialog(std::string& path, std::string& description) const
{
  QorUiDlgNotesRefEdit dialog(const_cast<QorUiPpNotesRef*>(this));
  dialog.fileName = path;
  dialog.description = description;
  if (dialog.DoModal() != IDOK)
    return false;
  path = dialog.fileName;
  description = dialog.description;
  return true;
}

void QorUiPpNotesRef::addDocument()
{
  std::string path;
  if (qorGetOpenFileName(qorPanelsText(kRefChooseTitle).c_str(), "", "*", path, 0, 1) != 0)
    return;
  std::string description;
  if (!editInDialog(path, description))
    return;
  if (path.empty()) {
    qorShowWarning(qorPanelsText(kRefNoFileName).c_str());
    return;
  }
  auto document = std::make_unique<QorDbRefDoc>();
  if (document->setDocumentName(path) != Kymo::eOk)
    return;
  document->setDescription(description.c_str());
  mDocuments.push_back({nullptr, std::move(document), nullptr});
  mSelectedRow = static_cast<int>(mDocuments.size()) - 1;
  fillRows();
}

void QorUiPpNotesRef::editDocument()
{
  if (mDocuments.empty())
    return;
  Document& entry = mDocuments[static_cast<std::size_t>(mSelectedRow)];
  std::string path = entry.get()->documentName(), description = entry.get()->description();
  if (!editInDialog(path, description))
    return;
  if (path.empty()) {
    qorShowError(qorPanelsText(kRefNeedsFileName).c_str());
    return;
  }
  if (entry.open && !entry.edited) {
    // Starts as the document, so that a path it refuses leaves the old one.
    entry.edited = std::make_unique<QorDbRefDoc>();
    copyDocument(*entry.open, *entry.edited);
  }
  QorDbRefDoc* document = entry.open ? entry.edited.get() : entry.fresh.get();
  document->setDocumentName(path);
  document->setDescription(description.c_str());
  fillRows();
}

void QorUiPpNotesRef::removeDocument()
{
  if (mDocuments.empty())
    return;
  const auto at = mDocuments.begin() + mSelectedRow;
  mRemovedDocuments.push_back(std::move(*at));
  mDocuments.erase(at);
  fillRows();
}

BOOL QorUiPpNotesRef::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
  const auto* header = reinterpret_cast<const NMHDR*>(lParam);
  if (!header || header->idFrom != static_cast<UINT_PTR>(kList))
    return QorUiPpObject::OnNotify(wParam, lParam, result);
  const auto* change = reinterpret_cast<const NMLISTVIEW*>(header);
  *result = 0;
  if (header->code == LVN_ITEMCHANGED && change->iItem >= 0 &&
      (change->uNewState & LVIS_SELECTED)) {
    mSelectedRow = change->iItem;
    SetDlgItemText(
        kPath, mDocuments[static_cast<std::size_t>(mSelectedRow)].get()->documentName().c_str());
  } else if (header->code == NM_RCLICK) {
    editDocument();
  } else if (header->code == NM_DBLCLK && !mDocuments.empty()) {
    const std::string& path =
        mDocuments[static_cast<std::size_t>(mSelectedRow)].get()->documentName();
    if (!path.empty())
      qorOpenDocument(path.c_str());
  }
  return TRUE;
}

LRESULT QorUiPpNotesRef::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
  if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
    switch (LOWORD(wParam)) {
    case kAdd:
      addDocument();
      return 0;
    case kEdit:
      editDocument();
      return 0;
    case kRemove:
      removeDocument();
      return 0;
    default:
      break;
    }
  }
  return QorUiPpObject::WindowProc(message, wParam, lParam);
}
