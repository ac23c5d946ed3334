// QorUiPpXrefDisplay.cpp - the external-reference display page.
#include "QorUiPpXrefDisplay.h"

#include "KyDbBlockReference.h"
#include "KyDbSymbolTable.h"
#include "QorDbVarsQdfSetup.h"
#include "QorDispRepDicts.h"
#include "QorDispRepMgr.h"
#include "QorGenericDbObject.h"
#include "QorPanelsApp.h"
#include "QorTextUtils.h"
#include "QorWinHelpers.h"

// Lets the user pick the display configuration that a reference to an external drawing uses.
// Loading reads the stored choice and lists the referenced drawing's configurations; the dialog
// edits only the check box value and the selected index, and applying turns those two back into a
// stored or cleared setting. List rows and mConfigurations share their indexes, so both must keep
// the same order.
IMPLEMENT_DYNCREATE(QorUiPpXrefDisplay, QorUiPpObject)

namespace {

constexpr unsigned kXrefNoConfiguration = 23686;
constexpr unsigned kXrefNameHeading = 23318;
constexpr unsigned kXrefDescriptionHeading = 23317;

/// Whether the overlaid drawing lets its references choose their configuration.
bool overlayDisplayFlag(KyDbDatabase* overlay)
{
  QorDbVarsQdfSetup* setUp = nullptr;
  // No overlay, or a setup object that doesn't open, counts as not allowed.
  if (!overlay ||
      QorDbVarsQdfSetup::openSetUpObject(setUp, QorDbVarsQdfSetup::idForDatabase(overlay),
                                         KyDbOpenMode::eForRead) != Kymo::eOk)
    return false;
  const bool on = setUp->referenceDisplayFlag();
  setUp->close();
  return on;
}

std::string configurationDescription(KyDbObjectId id)
{
  KyDbOpenGuard<KyDbObject> config(id, KyDbOpenMode::eForRead);
  const std::string* text =
      config ? QorGenericDbObject(config.get(), false).description() : nullptr;
  // Copied while the guard still holds the object open; an object that didn't open gives an empty
  // text.
  return text ? *text : std::string();
}

} // namespace

QorUiPpXrefDisplay::QorUiPpXrefDisplay() : QorUiPpObject(qorPanelsApp(), kTemplate, 0) {}

void QorUiPpXrefDisplay::loadFromObject(KyDbObject* object)
{
  const auto* reference = KyDbBlockReference::cast(object);
  if (!reference)
    return;
  KyDbObjectId storedId;
  KyDbDatabase* overlay = nullptr;
  const bool stored = QorDispRepMgr::getXrefConfigurationId(reference, storedId, overlay);
  mUseConfiguration = stored ? 1 : 0;
  // With the flag on, nothing stored gives 1, a stored null id 0 and a stored real id 1. With it
  // off, anything stored gives 1, even a null id.
  if (overlayDisplayFlag(overlay)) {
    // An overlay that may choose draws with a configuration unless the
    // reference says it takes the host's.
    mUseConfiguration = !stored || !storedId.isNull() ? 1 : 0;
    mOverlayConfigured = 1;
  }
  mConfigurations.removeAll();
  KyDbOpenGuard<KyDbBlockTableRecord> block(reference->blockTableRecord(), KyDbOpenMode::eForRead);
  if (KyDbDatabase* referenced = block ? block->xrefDatabase() : nullptr) {
    QorDictDispRepConfig configs(referenced);
    if (configs.isValid(true))
      configs.getNameIdList(mConfigurations);
  }
  // Added even when the block doesn't open or has no configurations, so there is a row to fall
  // back on.
  mConfigurations.append(qorPanelsText(kXrefNoConfiguration), KyDbObjectId());
  int index = 0;
  // A null id looks for the entry just appended; an id that isn't listed falls back to the first
  // row.
  mSelectedIndex = mConfigurations.findId(storedId, index) ? index : 0;
}

void QorUiPpXrefDisplay::applyToObject(KyDbObject* object)
{
  auto* reference = KyDbBlockReference::cast(object);
  if (!reference)
    return;
  QorRmCString name;
  KyDbObjectId configId;
  Kymo::ErrorStatus es = Kymo::eOk;
  // A checked box stores the row's id, null for the last row. A clear box on an overlay stores a
  // null id with true instead of clearing, because loading with nothing stored would check the box
  // again.
  if (mUseConfiguration && mConfigurations.getAt(mSelectedIndex, name, configId))
    es = QorDispRepMgr::setXrefConfiguration(reference, configId, false);
  else if (mOverlayConfigured)
    es = QorDispRepMgr::setXrefConfiguration(reference, KyDbObjectId(), true);
  else
    es = QorDispRepMgr::clearXrefConfiguration(reference);
  qorTraceErrorStatus(es);
}

void QorUiPpXrefDisplay::DoDataExchange(CDataExchange* dx)
{
  QorUiPpObject::DoDataExchange(dx);
  DDX_Check(dx, kUseConfiguration, mUseConfiguration);
  DDX_Control(dx, kConfigurationList, mConfigurationList);
}

BOOL QorUiPpXrefDisplay::OnInitDialog()
{
  QorUiPpObject::OnInitDialog();
  fillList();
  if (mUseConfiguration) {
    qorSelectListItem(mConfigurationList, mSelectedIndex);
    mConfigurationList.SetFocus();
  }
  enableControls();
  return TRUE;
}

void QorUiPpXrefDisplay::fillList()
{
  RECT client;
  mConfigurationList.GetClientRect(&client);
  const int width = client.right - client.left;
  // A client width of 300 gives columns of 180 and 120.
  mConfigurationList.InsertColumn(0, qorPanelsText(kXrefNameHeading).c_str(), LVCFMT_LEFT,
                                  width * 60 / 100);
  mConfigurationList.InsertColumn(1, qorPanelsText(kXrefDescriptionHeading).c_str(), LVCFMT_LEFT,
                                  width * 40 / 100);
  for (int i = 0; i < mConfigurations.count(); ++i) {
    QorRmCString name;
    KyDbObjectId id;
    mConfigurations.getAt(i, name, id);
    const int row = mConfigurationList.InsertItem(i, name.c_str());
    mConfigurationList.SetItemText(row, 1, configurationDescription(id).c_str());
  }
}

void QorUiPpXrefDisplay::enableControls()
{
  auto enable = [&](int id, bool on) {
    if (CWnd* control = GetDlgItem(id))
      control->EnableWindow(on ? TRUE : FALSE);
  };
  enable(kUseConfiguration, mCheckEnabled != 0);
  enable(kConfigurationList, mUseConfiguration != 0);
  enable(kListLabel, mUseConfiguration != 0);
  // Passing -1 leaves mSelectedIndex alone, so checking the box again brings the same row back.
  qorSelectListItem(mConfigurationList, mUseConfiguration ? mSelectedIndex : -1);
  if (CWnd* note = GetDlgItem(kDisabledNote))
    note->ShowWindow(mCheckEnabled ? SW_HIDE : SW_SHOW);
}

BOOL QorUiPpXrefDisplay::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
  const auto* header = reinterpret_cast<const NMHDR*>(lParam);
  if (header && header->idFrom == kConfigurationList && header->code == LVN_ITEMCHANGED) {
    const auto* change = reinterpret_cast<const NMLISTVIEW*>(lParam);
    // Only a row becoming selected counts; one losing its selection is passed over, which keeps
    // the remembered index.
    if ((change->uNewState & LVIS_SELECTED) && !(change->uOldState & LVIS_SELECTED) &&
        change->iItem >= 0 && change->iItem < mConfigurations.count())
      mSelectedIndex = change->iItem;
  }
  return QorUiPpObject::OnNotify(wParam, lParam, result);
}

LRESULT QorUiPpXrefDisplay::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
  if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED &&
      LOWORD(wParam) == kUseConfiguration) {
    // The check box must reach mUseConfiguration first, since enableControls decides from that
    // field.
    UpdateData(TRUE);
    enableControls();
    return 0;
  }
  return QorUiPpObject::WindowProc(message, wParam, lParam);
}
