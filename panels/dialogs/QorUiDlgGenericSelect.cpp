// QorUiDlgGenericSelect.cpp - the generic choice and the block choice.
#include "QorUiDlgGenericSelect.h"

#include <cstdio>

#include "KyDbSymbolTable.h"
#include "QorDbAccessUtils.h"
#include "QorPanelsApp.h"
#include "QorPanelsRecordHelpers.h"
#include "QorShortcuts.h"
#include "QorStreamKymo.h"
#include "QorSymbolTables.h"

namespace {

enum QorUiDlgGenericSelectText : unsigned {
  kSelectEntries = 23593,
  kSelectNothingToChoose = 23594,
  kBlockLabel = 23696,
  kBlockCaption = 23702
};
constexpr const char* kSelectNoneText = "*NONE*";

// The resource text serves as the format and takes the candidates' name as its one string
// argument. Results longer than 1023 characters are cut off.
void warnNothingToChoose(const std::string& candidates)
{
  char text[1024];
  std::snprintf(text, sizeof text, qorPanelsText(kSelectNothingToChoose).c_str(),
                candidates.c_str());
  qorShowWarning(text);
}

} // namespace

BEGIN_MESSAGE_MAP(QorUiDlgGenericSelect, QorUiDlgFloatingViewerBased)
ON_LBN_SELCHANGE(QorUiDlgGenericSelect::kList, onSelectionChanged)
ON_BN_CLICKED(QorUiDlgGenericSelect::kViewerToggle, onViewerToggle)
END_MESSAGE_MAP()

QorUiDlgGenericSelect::QorUiDlgGenericSelect(CWnd* parent)
    : QorUiDlgFloatingViewerBased(qorPanelsApp(), kTemplate, parent)
{
  setUseCommonSettings(true);
  setViewerEnabled(true);
}

// Fills the entries before touching the controls, so an empty list can end the dialog early. The
// preselected index, the list box rows and the viewer all rest on the order mEntries has after
// "*NONE*" is put in.
BOOL QorUiDlgGenericSelect::OnInitDialog()
{
  mOpened = true;
  QorUiDlgFloatingViewerBased::OnInitDialog();
  fillList(mEntries, mSelectedIndex);
  if (mAddNone) {
    mEntries.insertFirst(kSelectNoneText, KyDbObjectId());
    // "*NONE*" at the front moves the other entries down by one: a preselected 4 becomes 5, and -1
    // becomes 0, so "*NONE*" itself is chosen when fillList chose nothing.
    ++mSelectedIndex;
  }
  std::string label;
  const bool labelled = getLabel(label);
  // Reached with no entries just when "*NONE*" is not offered either. The warning names the
  // candidates by the derived dialog's label, or by a general word when there is none.
  if (mEntries.count() == 0) {
    warnNothingToChoose(labelled ? label : qorPanelsText(kSelectEntries));
    EndDialog(IDCANCEL);
    return TRUE;
  }
  mList.SubclassDlgItem(kList, this);
  QorRmCString name;
  KyDbObjectId id;
  // The strings are added in entry order, and the box's row is later used as an index into
  // mEntries. A list box style that sorts would break that match.
  for (int row = 0; mEntries.getAt(row, name, id); ++row)
    mList.AddString(name.c_str());
  mList.SetCurSel(mSelectedIndex);
  std::string caption;
  if (getCaption(caption))
    SetWindowText(caption.c_str());
  if (labelled)
    SetDlgItemText(kLabel, label.c_str());
  if (getViewerEnabled())
    setViewerCheck(isViewerShown());
  else if (CWnd* toggle = GetDlgItem(kViewerToggle))
    toggle->ShowWindow(SW_HIDE);
  // SetCurSel sends no LBN_SELCHANGE, so the handler is called by hand to bring the viewer to the
  // preselected entry.
  onSelectionChanged();
  return TRUE;
}

void QorUiDlgGenericSelect::DoDataExchange(CDataExchange* dx)
{
  QorUiDlgFloatingViewerBased::DoDataExchange(dx);
  // DDX_Check needs an existing control, so a template without the toggle skips the exchange.
  if (GetDlgItem(kViewerToggle))
    DDX_Check(dx, kViewerToggle, mViewerCheck);
}

void QorUiDlgGenericSelect::setViewerCheck(bool shown)
{
  mViewerCheck = shown ? 1 : 0;
  if (getViewerEnabled())
    CheckDlgButton(kViewerToggle, shown ? BST_CHECKED : BST_UNCHECKED);
}

void QorUiDlgGenericSelect::drawInViewer(QorStreamKymo* stream)
{
  QorRmCString name;
  KyDbObjectId id;
  // The "*NONE*" row is found like any other, so drawPreview can be handed a null id and must cope
  // with it.
  if (stream && mEntries.getAt(mSelectedIndex, name, id))
    drawPreview(stream, id);
}

void QorUiDlgGenericSelect::onSelectionChanged()
{
  const int current = mList.GetCurSel();
  // GetCurSel gives -1 when no row is selected; the previous index is then kept.
  if (current >= 0)
    mSelectedIndex = current;
  updateViewer(true);
}

void QorUiDlgGenericSelect::onViewerToggle()
{
  mViewerCheck = IsDlgButtonChecked(kViewerToggle) == BST_CHECKED ? 1 : 0;
  showViewer(mViewerCheck != 0);
}

// Asks for the entry even when the index is -1, relying on getAt to leave `id` null for an index
// outside the list.
KyDbObjectId QorUiDlgGenericSelect::getSelectedId() const
{
  QorRmCString name;
  KyDbObjectId id;
  mEntries.getAt(mSelectedIndex, name, id);
  return id;
}

std::string QorUiDlgGenericSelect::getSelectedName() const
{
  QorRmCString name;
  KyDbObjectId id;
  mEntries.getAt(mSelectedIndex, name, id);
  return name.c_str();
}

QorUiDlgBlockSelect::QorUiDlgBlockSelect(CWnd* parent, const KyDbObjectId& initial)
    : QorUiDlgGenericSelect(parent), mInitial(initial)
{
}

// Without a drawing, or when the records can't be read, nothing is added and the index is left
// alone. The base dialog then warns and closes, unless "*NONE*" is offered.
void QorUiDlgBlockSelect::fillList(QorStrObjIdList& entries, int& selectedIndex)
{
  KyDbObjectIdArray ids;
  if (!listDatabase() || qorGetBlockRecordIds(ids, mSkipLayouts, mSkipExternal, mSkipDependent,
                                              mSkipAnonymous, listDatabase()) != Kymo::eOk)
    return;
  qorAppendSortedRecordNames(ids, entries);
  // The row can be looked up just now, because sorting by name has settled the positions. An
  // initial block that the skip flags left out is not found and nothing is preselected.
  if (!entries.findId(mInitial, selectedIndex))
    selectedIndex = -1;
}

// The guard keeps the record open for reading while it is drawn. An id that doesn't open as a
// block record, such as that of "*NONE*", draws nothing.
void QorUiDlgBlockSelect::drawPreview(QorStreamKymo* stream, const KyDbObjectId& id)
{
  KyDbOpenGuard<KyDbBlockTableRecord> block(id, KyDbOpenMode::eForRead);
  if (block)
    stream->drawBlock(block.get(), {});
}

bool QorUiDlgBlockSelect::getCaption(std::string& text)
{
  text = qorPanelsText(kBlockCaption);
  return true;
}

bool QorUiDlgBlockSelect::getLabel(std::string& text)
{
  text = qorPanelsText(kBlockLabel);
  return true;
}
