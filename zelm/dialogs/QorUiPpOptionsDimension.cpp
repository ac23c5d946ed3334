// QorUiPpOptionsDimension.cpp - the dimensions tab: read from the working
// drawing, written back at each exchange in the saving direction.
#include "QorUiPpOptionsDimension.h"

#include <algorithm>

#include "KyDbDatabase.h"
#include "KyDbEntity.h"
#include "KyDbSymbolTable.h"
#include "KyWinControlTypes.h"
#include "KyWinDialog.h"
#include "KyWinUser.h"
#include "QorCommonImages.h"
#include "QorCoreServices.h"
#include "QorDbAccessUtils.h"
#include "QorDbDimensionGroup.h"
#include "QorDbMvBlockRef.h"
#include "QorObjRelGraph.h"
#include "QorTazmirApp.h"
#include "QorTextUtils.h"
#include "QorUnitType.h"

namespace {

constexpr std::array<int, 5> kDimSwitchBoxes = {28605, 28606, 28604, 28602, 28601};
constexpr int kDimUnitList = 28769;
constexpr int kDimThreeStateBox = 28615;
constexpr int kDimFirstChoice = 28784;
constexpr int kDimSecondChoice = 28785;
constexpr int kDimCategoryList = 28580;
constexpr int kDimCentimetreBox = 28599;
constexpr int kDimStyleList = 28716;
constexpr unsigned kDimStyleListTip = 30477;
// The six text rows of a kind: label, icon and edit box of each.
constexpr std::array<int, 6> kDimRowLabels = {28820, 28816, 28817, 28821, 28818, 28819};
constexpr std::array<int, 6> kDimRowIcons = {28506, 28513, 28514, 28515, 28516, 28517};
constexpr std::array<int, 6> kDimRowEdits = {28694, 28682, 28683, 28704, 28689, 28690};
constexpr unsigned kDimFirstRowText = 28811, kDimStairRowText = 28812;
/// What a row the kind lacks holds in the tab; it is never written.
constexpr const char* kDimRowUnused = "DISABLED";
// The units the list offers, in its order.
constexpr std::array<int, 6> kDimUnits = {31, 30, 25, 24, 23, 2};
// The kinds of element, and the label of each one's centimetre switch.
constexpr std::array<unsigned, 4> kDimCategoryTexts = {31039, 31042, 31040, 31041};
constexpr unsigned kDimCategoryNames[] = {31060, 31061, 31062, 31063};

using Settings = QorZelmDrawingSettings;

void fillDimList(HWND page, int id, const std::vector<std::string>& items)
{
  SendDlgItemMessage(page, id, CB_RESETCONTENT, 0, 0);
  for (std::size_t i = 0; i < items.size(); ++i)
    SendDlgItemMessage(page, id, CB_INSERTSTRING, i, reinterpret_cast<LPARAM>(items[i].c_str()));
}

/// The unit's place in the list; -1 (no selection) for a code it lacks.
int dimUnitIndex(int unit)
{
  const auto found = std::ranges::find(kDimUnits, unit);
  return found == kDimUnits.end() ? -1 : int(found - kDimUnits.begin());
}

using DrawingValues = QorUiPpOptionsDimension::DrawingValues;

DrawingValues readDimDrawingValues(KyDbDatabase* db)
{
  return {qorSuperScript(db),
          qorSuperScriptZeroSupression(db),
          qorElevationLabelPlusMinus(db),
          qorElevationLabelPlus(db),
          qorCurrentDimUnit(db),
          QorZelmDatabaseData::read(db)};
}

void writeDimDrawingValues(KyDbDatabase* db, const DrawingValues& values)
{
  qorSetSuperScript(db, values.superScript);
  qorSetSuperScriptZeroSupression(db, values.zeroSuppression);
  qorSetElevationLabelPlusMinus(db, values.plusMinus);
  qorSetElevationLabelPlus(db, values.plus);
  qorSetCurrentDimUnit(db, values.unit);
  if (QorZelmDatabaseData* data =
          QorZelmDatabaseData::openForDatabase(KyDbOpenMode::eForWrite, db)) {
    data->setSettings(values.settings);
    data->close();
  }
}

/// Existing dimensions and multi-view blocks show the values written.
void redrawDimDrawing(KyDbDatabase* db)
{
  QorCoreServices* services = QorCoreServices::existingInstance();
  QorObjRelGraph* graph = services && db ? services->relationGraph(db) : nullptr;
  if (!graph) {
    qorTraceError(Kymo::ErrorStatus(15));
    return;
  }
  KyDbObjectIdArray ids;
  graph->getObjectsOfClass(QorDbMvBlockRef::desc(), ids, false);
  graph->getObjectsOfClass(QorDbDimensionGroup::desc(), ids, false);
  for (KyDbObjectId id : ids)
    if (KyDbOpenGuard<KyDbEntity> entity(id, KyDbOpenMode::eForWrite); entity)
      entity->recordGraphicsModified(true);
}

/// The style of the list's item `index`, by the handle it keeps.
KyDbObjectId dimStyleOfItem(HWND page, int index)
{
  const LRESULT handle = SendDlgItemMessage(page, kDimStyleList, LB_GETITEMDATA, WPARAM(index), 0);
  KyDbObjectId id;
  if (KyDbDatabase* db = qorWorkingDatabase(); db && handle > 0)
    db->getKyDbObjectId(id, KyDbHandle(std::uint64_t(handle)));
  return id;
}

} // namespace

QorUiPpOptionsDimension::QorUiPpOptionsDimension(QorAppKpx* application)
    : QorUiPpOptions(application, kTemplateId)
{
}

BOOL QorUiPpOptionsDimension::OnInitDialog()
{
  mLoading = true;
  mCommitted = readDimDrawingValues(qorWorkingDatabase());
  loadValues();
  std::vector<std::string> units, kinds;
  for (int unit : kDimUnits)
    units.push_back(qorZelmUnitText(unit));
  for (unsigned id : kDimCategoryNames)
    kinds.push_back(qorTazmirLoadString(id));
  fillDimList(m_hWnd, kDimUnitList, units);
  for (std::size_t i = 0; i < kDimUnits.size(); ++i)
    SendDlgItemMessage(m_hWnd, kDimUnitList, CB_SETITEMDATA, i, LPARAM(kDimUnits[i]));
  fillDimList(m_hWnd, kDimCategoryList, kinds);
  fillStyleList();
  for (int icon : kDimRowIcons)
    QorCommonImages().setStaticIcon(0, ::GetDlgItem(m_hWnd, icon));
  const BOOL result = QorUiPpOptions::OnInitDialog();
  applyEnablingRules();
  showCategory();
  createToolTip();
  mLoading = false;
  return result;
}

void QorUiPpOptionsDimension::createToolTip()
{
  if (!mToolTip.Create(this, TTS_ALWAYSTIP))
    return;
  mToolTip.SetMaxTipWidth(200);
  mToolTip.SetDelayTime(TTDT_AUTOMATIC, 400);
  mToolTip.addTool(GetDlgItem(kDimStyleList), qorTazmirLoadString(kDimStyleListTip).c_str());
  mToolTip.Activate(TRUE);
}

void QorUiPpOptionsDimension::loadValues()
{
  KyDbDatabase* db = qorWorkingDatabase();
  const Settings settings = QorZelmDatabaseData::read(db);
  mSwitches = {qorSuperScript(db), qorSuperScriptZeroSupression(db), settings.immediateUpdate,
               qorElevationLabelPlusMinus(db), qorElevationLabelPlus(db)};
  mUnit = qorCurrentDimUnit(db);
  mThreeState = settings.threeState;
  mStyles = settings.hostDimStyles;
  for (std::size_t kind = 0; kind < mTexts.size(); ++kind)
    for (std::size_t row = 0; row < mTexts[kind].size(); ++row)
      mTexts[kind][row] =
          int(row) < Settings::kRowTextCounts[kind] ? settings.rowTexts[kind][row] : kDimRowUnused;
  for (std::size_t row = 0; row < mCentimetres.size(); ++row)
    mCentimetres[row] = settings.rowUnits[row] == QorUnitCode::kCentimeter ? 1 : 0;
}

void QorUiPpOptionsDimension::saveValues()
{
  KyDbDatabase* db = qorWorkingDatabase();
  qorSetSuperScript(db, mSwitches[0]);
  qorSetSuperScriptZeroSupression(db, mSwitches[1]);
  qorSetElevationLabelPlusMinus(db, mSwitches[3]);
  qorSetElevationLabelPlus(db, mSwitches[4]);
  qorSetCurrentDimUnit(db, mUnit);
  if (QorZelmDatabaseData* data =
          QorZelmDatabaseData::openForDatabase(KyDbOpenMode::eForWrite, db)) {
    Settings settings = data->settings();
    settings.immediateUpdate = mSwitches[2];
    settings.threeState = mThreeState;
    settings.hostDimStyles = mStyles;
    for (std::size_t kind = 0; kind < mTexts.size(); ++kind)
      for (int row = 0; row < Settings::kRowTextCounts[kind]; ++row)
        settings.rowTexts[kind][std::size_t(row)] = mTexts[kind][std::size_t(row)];
    // The library keeps a unit code in every row: off is millimetres.
    for (std::size_t row = 0; row < mCentimetres.size(); ++row)
      settings.rowUnits[row] =
          mCentimetres[row] ? QorUnitCode::kCentimeter : QorUnitCode::kMillimeter;
    data->setSettings(settings);
    data->close();
  }
}

void QorUiPpOptionsDimension::DoDataExchange(CDataExchange* dx)
{
  QorUiPpOptions::DoDataExchange(dx);
  for (std::size_t i = 0; i < kDimSwitchBoxes.size(); ++i)
    DDX_Check(dx, kDimSwitchBoxes[i], mSwitches[i]);
  if (!dx->m_bSaveAndValidate) {
    showThreeState(mThreeState);
    showStyles();
    showCategory();
    SendDlgItemMessage(m_hWnd, kDimUnitList, CB_SETCURSEL, WPARAM(dimUnitIndex(mUnit)), 0);
    SendDlgItemMessage(m_hWnd, kDimCategoryList, CB_SETCURSEL, WPARAM(mCategory), 0);
    return;
  }
  // No unit chosen (the drawing's is none of the list): the drawing's stays.
  const LRESULT unit = SendDlgItemMessage(m_hWnd, kDimUnitList, CB_GETCURSEL, 0, 0);
  if (unit >= 0)
    mUnit = int(SendDlgItemMessage(m_hWnd, kDimUnitList, CB_GETITEMDATA, WPARAM(unit), 0));
  mStyles = tickedStyles();
  storeCategory();
  mThreeState = !::IsDlgButtonChecked(m_hWnd, kDimThreeStateBox) ? 2
                : ::IsDlgButtonChecked(m_hWnd, kDimFirstChoice)  ? 0
                                                                 : 1;
  saveValues();
}

// The centimetre switch and the rows show the kind chosen.
void QorUiPpOptionsDimension::showCategory()
{
  const auto kind = std::size_t(mCategory);
  ::SetDlgItemText(
      m_hWnd, kDimRowLabels[0],
      qorTazmirLoadString(kind == Settings::kStairRow ? kDimStairRowText : kDimFirstRowText)
          .c_str());
  ::SetDlgItemText(m_hWnd, kDimCentimetreBox, qorTazmirLoadString(kDimCategoryTexts[kind]).c_str());
  ::CheckDlgButton(m_hWnd, kDimCentimetreBox, UINT(mCentimetres[kind]));
  for (std::size_t row = 0; row < kDimRowEdits.size(); ++row) {
    ::SetDlgItemText(m_hWnd, kDimRowEdits[row], mTexts[kind][row].c_str());
    const int shown = int(row) < Settings::kRowTextCounts[kind] ? SW_SHOW : SW_HIDE;
    for (int id : {kDimRowLabels[row], kDimRowIcons[row], kDimRowEdits[row]})
      ::ShowWindow(::GetDlgItem(m_hWnd, id), shown);
  }
}

BOOL QorUiPpOptionsDimension::OnCommand(WPARAM wParam, LPARAM lParam)
{
  const int id = LOWORD(wParam);
  const int code = HIWORD(wParam);
  const bool isSwitch = std::ranges::find(kDimSwitchBoxes, id) != kDimSwitchBoxes.end();
  // The kind follows each change of the choice, by the keyboard's arrows too.
  if (id == kDimCategoryList && code == CBN_SELCHANGE) {
    categoryChanged();
  } else if (id == kDimThreeStateBox && code == BN_CLICKED) {
    threeStateClicked();
  } else if (id == kDimStyleList && code == CLBN_CHKCHANGE) {
    UpdateData(TRUE);
    if (!mLoading)
      SetDirty();
  } else if ((isSwitch && code == BN_CLICKED) || (id == kDimUnitList && code == CBN_SELCHANGE)) {
    // The mark stays: Cancel takes what the click wrote back, Apply keeps it.
    UpdateData(TRUE);
    if (!mLoading)
      SetDirty();
    // Immediate update rules over no other switch.
    if (id != kDimSwitchBoxes[2])
      applyEnablingRules();
  }
  return QorUiPpOptions::OnCommand(wParam, lParam);
}

BOOL QorUiPpOptionsDimension::OnTabChanging()
{
  UpdateData(TRUE);
  return TRUE;
}

BOOL QorUiPpOptionsDimension::OnMainDialogOK()
{
  if (m_hWnd && !UpdateData(TRUE))
    return FALSE;
  saveValues();
  KyDbDatabase* db = qorWorkingDatabase();
  redrawDimDrawing(db);
  mCommitted = readDimDrawingValues(db);
  return QorUiPpOptions::OnMainDialogOK();
}

void QorUiPpOptionsDimension::OnMainDialogCancel()
{
  // A click writes at once; Cancel leaves the drawing as the user found it.
  KyDbDatabase* db = qorWorkingDatabase();
  if (readDimDrawingValues(db) != mCommitted)
    writeDimDrawingValues(db, mCommitted);
  QorUiPpOptions::OnMainDialogCancel();
}

void QorUiPpOptionsDimension::storeCategory()
{
  const auto kind = std::size_t(mCategory);
  mCentimetres[kind] = ::IsDlgButtonChecked(m_hWnd, kDimCentimetreBox) ? 1 : 0;
  for (int row = 0; row < Settings::kRowTextCounts[kind]; ++row) {
    char text[256] = {};
    ::GetDlgItemText(m_hWnd, kDimRowEdits[std::size_t(row)], text, int(sizeof text));
    mTexts[kind][std::size_t(row)] = text;
  }
}

void QorUiPpOptionsDimension::categoryChanged()
{
  // The kind left keeps its switch in the tab; it is written at the next exchange.
  storeCategory();
  const LRESULT kind = SendDlgItemMessage(m_hWnd, kDimCategoryList, CB_GETCURSEL, 0, 0);
  mCategory = kind >= 0 && kind < LRESULT(mCentimetres.size()) ? int(kind) : 0;
  showCategory();
}

void QorUiPpOptionsDimension::threeStateClicked()
{
  // Nothing is written: the choice reaches the drawing at the next exchange.
  if (!::IsDlgButtonChecked(m_hWnd, kDimThreeStateBox)) {
    showThreeState(2);
    return;
  }
  enable(kDimFirstChoice, true);
  enable(kDimSecondChoice, true);
  if (!::IsDlgButtonChecked(m_hWnd, kDimFirstChoice) &&
      !::IsDlgButtonChecked(m_hWnd, kDimSecondChoice))
    ::CheckDlgButton(m_hWnd, kDimFirstChoice, BST_CHECKED);
}

void QorUiPpOptionsDimension::showThreeState(int state)
{
  if (state == 2) {
    ::CheckDlgButton(m_hWnd, kDimThreeStateBox, BST_UNCHECKED);
    enable(kDimFirstChoice, false);
    enable(kDimSecondChoice, false);
  } else if (state == 0 || state == 1) {
    ::CheckDlgButton(m_hWnd, kDimThreeStateBox, BST_CHECKED);
    enable(kDimFirstChoice, true);
    enable(kDimSecondChoice, true);
    ::CheckDlgButton(m_hWnd, kDimFirstChoice, state == 0 ? BST_CHECKED : BST_UNCHECKED);
    ::CheckDlgButton(m_hWnd, kDimSecondChoice, state == 1 ? BST_CHECKED : BST_UNCHECKED);
  }
}

void QorUiPpOptionsDimension::applyEnablingRules()
{
  // The superscript shows parts of a metre or centimetre only.
  const int unit = qorCurrentDimUnit(qorWorkingDatabase());
  const bool decimal = unit == QorUnitCode::kMeter || unit == QorUnitCode::kCentimeter;
  enable(kDimSwitchBoxes[0], decimal);
  enable(kDimSwitchBoxes[1], decimal && ::IsDlgButtonChecked(m_hWnd, kDimSwitchBoxes[0]));
  enable(kDimCentimetreBox, unit != QorUnitCode::kInch && unit != QorUnitCode::kFoot &&
                                unit != QorUnitCode::kCentimeter);
}

void QorUiPpOptionsDimension::enable(int id, bool on)
{
  ::EnableWindow(::GetDlgItem(m_hWnd, id), on ? TRUE : FALSE);
}

void QorUiPpOptionsDimension::fillStyleList()
{
  SendDlgItemMessage(m_hWnd, kDimStyleList, LB_RESETCONTENT, 0, 0);
  SendDlgItemMessage(m_hWnd, kDimStyleList, LB_KYSETCHECKSTYLE, BS_AUTOCHECKBOX, 0);
  KyDbDatabase* db = qorWorkingDatabase();
  if (!db) {
    qorTraceError(Kymo::ErrorStatus(124));
    return;
  }
  KyDbOpenGuard<KyDbDimStyleTable> styles(db->dimStyleTableId(), KyDbOpenMode::eForRead);
  if (!styles) {
    qorTraceError(styles.status());
    return;
  }
  for (KyDbIdIterator it = styles->newIterator(); !it.done(); it.step()) {
    KyDbOpenGuard<KyDbDimStyleTableRecord> style(it.objectId(), KyDbOpenMode::eForRead);
    if (!style || style->database() != db)
      continue;
    const std::string name = qorZelmHostDimStyleDisplayName(style->getName());
    const LRESULT at = SendDlgItemMessage(m_hWnd, kDimStyleList, LB_ADDSTRING, 0,
                                          reinterpret_cast<LPARAM>(name.c_str()));
    if (at >= 0)
      SendDlgItemMessage(m_hWnd, kDimStyleList, LB_SETITEMDATA, WPARAM(at),
                         LPARAM(it.objectId().handle().value()));
  }
}

void QorUiPpOptionsDimension::showStyles()
{
  const int count = int(SendDlgItemMessage(m_hWnd, kDimStyleList, LB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i)
    SendDlgItemMessage(m_hWnd, kDimStyleList, LB_KYSETCHECK, WPARAM(i),
                       std::ranges::find(mStyles, dimStyleOfItem(m_hWnd, i)) != mStyles.end());
}

std::vector<KyDbObjectId> QorUiPpOptionsDimension::tickedStyles() const
{
  std::vector<KyDbObjectId> ticked;
  const int count = int(SendDlgItemMessage(m_hWnd, kDimStyleList, LB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i)
    if (SendDlgItemMessage(m_hWnd, kDimStyleList, LB_KYGETCHECK, WPARAM(i), 0) == 1)
      ticked.push_back(dimStyleOfItem(m_hWnd, i));
  return ticked;
}
