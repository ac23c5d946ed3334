// QorUiPpDispPropsDimOther.cpp - the other page of dimension-group display properties.
#include "QorUiPpDispPropsDimOther.h"

#include "KyApDocManager.h"
#include "KyDbDatabase.h"
#include "KyDbSymbolTable.h"
#include "KyEdCommandStack.h"
#include "QorDbAccessUtils.h"
#include "QorDbDimensionGroup.h"
#include "QorDbDispPropsDimGroup.h"
#include "QorTazmirApp.h"
#include "QorTextUtils.h"
#include "QorUiControlHelpers.h"
#include "QorUiDlgLayer.h"
#include "QorZelmDatabaseData.h"

// Edits one set of dimension-group display values held in members and writes them to each
// properties object applied. The first properties loaded fill the members, and opening the dialog
// copies them to the controls. Switches and distance boxes travel through the data exchange, while
// the style and layer are kept by the handlers in mDimStyle and mLayerName. Applying reads those
// members only, so a handler that changes a control must change its member too.
IMPLEMENT_DYNCREATE(QorUiPpDispPropsDimOther, QorUiPpFloatingViewerBased)

namespace {

constexpr unsigned kStyleCommandText = 30308;
constexpr unsigned kDistanceLabel = 30410, kExtensionLengthLabel = 30412;
/// No working drawing; no iterator over the style table.
constexpr auto kNoDrawing = Kymo::ErrorStatus(124);
constexpr auto kNoIterator = Kymo::ErrorStatus(130);

} // namespace

BEGIN_MESSAGE_MAP(QorUiPpDispPropsDimOther, QorUiPpFloatingViewerBased)
ON_BN_CLICKED(QorUiPpDispPropsDimOther::kStyleCommand, onDimStyleCommand)
ON_BN_CLICKED(QorUiPpDispPropsDimOther::kSelectLayer, onSelectLayer)
ON_CBN_SELCHANGE(QorUiPpDispPropsDimOther::kStyleList, onDimStyleSelChange)
ON_BN_CLICKED(QorUiPpDispPropsDimOther::kUseFixedLength, onUseFixedLength)
END_MESSAGE_MAP()

QorUiPpDispPropsDimOther::QorUiPpDispPropsDimOther()
    : QorUiPpFloatingViewerBased(qorTazmirApp(), kTemplate, 0),
      mExtensionLength(qorTazmirLoadString(kExtensionLengthLabel).c_str(),
                       QorEditBoxDist::kNotNegative),
      mDistance(qorTazmirLoadString(kDistanceLabel).c_str(), QorEditBoxDist::kNotNegative)
{
  // Varying is the state of properties without a distance of their own; applyToObject skips the
  // distance while it lasts. The extension length has no such state and is written each time.
  mDistance.allowVaries = true;
  mExtensionLength.enableSecondRange(true);
  mDistance.enableSecondRange(true);
}

void QorUiPpDispPropsDimOther::DoDataExchange(CDataExchange* dx)
{
  QorUiPpFloatingViewerBased::DoDataExchange(dx);
  DDX_Control(dx, kStyleList, mStyleList);
  DDX_Control(dx, kLayerName, mLayerNameBox);
  qorDdxEditBox(dx, kExtensionLength, mExtensionLength);
  qorDdxEditBox(dx, kDistance, mDistance);
  DDX_Check(dx, kOpeningHeight, mOpeningHeight);
  DDX_Check(dx, kUseFixedLength, mUseFixedLength);
  DDX_Control(dx, kStyleCommand, mStyleCommand);
}

BOOL QorUiPpDispPropsDimOther::OnInitDialog()
{
  // The base call comes first because it runs the data exchange that attaches the list, the layer
  // box and the command button; the calls below need their windows.
  QorUiPpFloatingViewerBased::OnInitDialog();
  fillStyleList();
  selectCurrentStyle();
  mLayerNameBox.SetWindowText(mLayerName.c_str());
  qorUiEnableControl(this, kExtensionLength, mUseFixedLength != 0);
  const KyApDocManager* documents = kyDocManagerPtr();
  // The command goes to the host's active document, so the button is enabled only while the
  // current document is that one. With no document manager or no current document it stays
  // disabled.
  mStyleCommand.EnableWindow(documents && documents->curDocument() &&
                             documents->curDocument() == documents->mdiActiveDocument());
  return TRUE;
}

void QorUiPpDispPropsDimOther::fillStyleList()
{
  KyDbDatabase* drawing = qorWorkingDatabase();
  if (!drawing) {
    qorTraceError(kNoDrawing);
    return;
  }
  // Both early returns come before the list is emptied, so a failed refill leaves the old rows and
  // their ids matching.
  KyDbOpenGuard<KyDbDimStyleTable> table(drawing->dimStyleTableId(), KyDbOpenMode::eForRead);
  if (!table) {
    qorTraceError(table.status());
    return;
  }
  // Rows hold indexes into mStyleIds, so the two are emptied together; clearing one alone would
  // make rows name the wrong styles.
  mStyleList.ResetContent();
  mStyleIds.clear();
  for (auto it = table->newIterator(); !it.done(); it.step()) {
    KyDbOpenGuard<KyDbDimStyleTableRecord> style(it.objectId(), KyDbOpenMode::eForRead);
    if (!style || style->database() != drawing)
      continue;
    const int row = mStyleList.AddString(qorZelmHostDimStyleDisplayName(style->getName()).c_str());
    if (row >= 0) {
      // The size before push_back is the index the id is about to get. The third style stored gets
      // 2 even if a sorted list puts it in row 0, so a row number must never index mStyleIds
      // directly. A negative row means the string was not added, and then no id is kept either.
      mStyleList.SetItemData(row, mStyleIds.size());
      mStyleIds.push_back(it.objectId());
    }
  }
}

KyDbObjectId QorUiPpDispPropsDimOther::styleOfRow(int row) const
{
  // No selection gives row -1, which becomes the largest DWORD_PTR, as does the list's own error
  // answer. The size test below turns both into a null id.
  const DWORD_PTR index = row >= 0 ? mStyleList.GetItemData(row) : DWORD_PTR(-1);
  return index < mStyleIds.size() ? mStyleIds[index] : KyDbObjectId();
}

void QorUiPpDispPropsDimOther::selectCurrentStyle()
{
  // A style that is not listed leaves the selection alone and mDimStyle unchanged, so applying
  // still writes the loaded id.
  for (int row = 0; row < mStyleList.GetCount(); ++row)
    if (styleOfRow(row) == mDimStyle) {
      mStyleList.SetCurSel(row);
      return;
    }
}

void QorUiPpDispPropsDimOther::onDimStyleSelChange()
{
  if (const KyDbObjectId id = styleOfRow(mStyleList.GetCurSel()); !id.isNull())
    mDimStyle = id;
}

void QorUiPpDispPropsDimOther::onSelectLayer()
{
  QorUiDlgLayer dialog(this, false);
  dialog.selectByName(mLayerNameBox.GetWindowText());
  if (dialog.DoModal() != IDOK)
    return;
  // The member is what applyToObject writes; the box only displays it. Cancelling changes neither.
  mLayerName = dialog.getSelectedName();
  mLayerNameBox.SetWindowText(mLayerName.c_str());
}

void QorUiPpDispPropsDimOther::onDimStyleCommand()
{
  const std::string text = qorTazmirLoadString(kStyleCommandText);
  resbuf command{};
  command.restype = RTSTR;
  // The buffer points into text, which must therefore live until kyedCmd returns.
  command.resval.rstring = const_cast<char*>(text.c_str());
  kyedCmd(&command);
  // Styles made or renamed there are listed.
  fillStyleList();
  // Refilling dropped the selection, so it is found again by id, which also holds after a rename.
  selectCurrentStyle();
}

void QorUiPpDispPropsDimOther::onUseFixedLength()
{
  // The member is flipped, not read from the button, so the two must agree before each click.
  // Changing the member elsewhere without updating the button would invert later clicks.
  mUseFixedLength = mUseFixedLength ? 0 : 1;
  qorUiEnableControl(this, kExtensionLength, mUseFixedLength != 0);
}

void QorUiPpDispPropsDimOther::loadFromObject(KyDbObject* object)
{
  // This leaves mLoaded false, so properties loaded afterwards still replace both switches.
  if (object && QorDbDimensionGroup::cast(object) && !mLoaded) {
    mOpeningHeight = 1;
    mUseFixedLength = 1;
  }
  const auto* props = object ? QorDbDispPropsDimGroup::cast(object) : nullptr;
  if (!props) {
    qorTraceError(Kymo::eInvalidInput);
    return;
  }
  if (mLoaded)
    return;
  mLoaded = true;
  mDimStyle = props->hostDimStyleId();
  if (props->hasDistance())
    mDistance.setValue(props->distance(), false);
  else
    mDistance.varies = true;
  // Mode 1 alone counts as fixed length; another mode shows as off and is applied as 0.
  mUseFixedLength = props->extensionLineMode() == 1 ? 1 : 0;
  mExtensionLength.setValue(props->extensionLineLength(), false);
  mOpeningHeight = props->openingHeight() ? 1 : 0;
  mLayerName = props->layer();
}

void QorUiPpDispPropsDimOther::applyToObject(KyDbObject* object)
{
  auto* props = object ? QorDbDispPropsDimGroup::cast(object) : nullptr;
  if (!props) {
    qorTraceError(Kymo::eInvalidInput);
    return;
  }
  // A refused value is traced and the remaining ones are still written, so an object can end up
  // partly changed.
  const auto check = [](Kymo::ErrorStatus es) {
    if (es != Kymo::eOk)
      qorTraceError(es);
  };
  check(props->setHostDimStyleId(mDimStyle));
  check(props->setLayer(mLayerName));
  if (!mDistance.varies) {
    check(props->setDistance(mDistance.value()));
    check(props->setHasDistance(true));
  }
  check(props->setExtensionLineMode(mUseFixedLength ? 1 : 0));
  check(props->setOpeningHeight(mOpeningHeight != 0));
  // The length is written even with the switch off, so it is stored for when fixed length is
  // turned on again.
  check(props->setExtensionLineLength(mExtensionLength.value()));
}
