// QorUiPpOptionsDimension.cpp - the dimensions tab: read from the working
// drawing, written back at each exchange in the saving direction.
#include "QorUiPpOptionsDimension.h"

#include "KyWinDialog.h"
#include "QorDbAccessUtils.h"
#include "QorDbVarsQdfSetup.h"
#include "QorTazmirApp.h"
#include "QorUnitType.h"
#include "QorZelmDatabaseData.h"

namespace {

constexpr std::array<int, 5> kDimSwitchBoxes = {28605, 28606, 28604, 28602, 28601};
constexpr int kDimUnitList = 28769;
constexpr int kDimThreeStateBox = 28615;
constexpr int kDimFirstChoice = 28784;
constexpr int kDimCategoryList = 28580;
constexpr int kDimCentimetreBox = 28599;
// The units the list offers, in its order.
constexpr std::array<int, 6> kDimUnits = {31, 30, 25, 24, 23, 2};
// The kinds of element, and the label of each one's centimetre switch.
constexpr std::array<unsigned, 4> kDimCategoryTexts = {31039, 31042, 31040, 31041};
constexpr unsigned kDimCategoryNames[] = {31043, 31044, 31045, 31046};

using Settings = QorZelmDrawingSettings;

void fillDimList(HWND page, int id, const std::vector<std::string>& items)
{
  SendDlgItemMessage(page, id, CB_RESETCONTENT, 0, 0);
  for (std::size_t i = 0; i < items.size(); ++i)
    SendDlgItemMessage(page, id, CB_INSERTSTRING, i, reinterpret_cast<LPARAM>(items[i].c_str()));
}

int dimUnitIndex(int unit)
{
  const auto found = std::ranges::find(kDimUnits, unit);
  return found == kDimUnits.end() ? 0 : int(found - kDimUnits.begin());
}

} // namespace

QorUiPpOptionsDimension::QorUiPpOptionsDimension(QorAppKpx* application)
    : QorUiPpOptions(application, kTemplateId)
{
}

BOOL QorUiPpOptionsDimension::OnInitDialog()
{
  mLoading = true;
  loadValues();
  std::vector<std::string> units, kinds;
  for (int unit : kDimUnits)
    units.push_back(qorZelmUnitText(unit));
  for (unsigned id : kDimCategoryNames)
    kinds.push_back(qorTazmirLoadString(id));
  fillDimList(m_hWnd, kDimUnitList, units);
  fillDimList(m_hWnd, kDimCategoryList, kinds);
  const BOOL result = QorUiPpOptions::OnInitDialog();
  showCategory();
  mLoading = false;
  return result;
}

void QorUiPpOptionsDimension::loadValues()
{
  KyDbDatabase* db = qorWorkingDatabase();
  const Settings settings = QorZelmDatabaseData::read(db);
  mSwitches = {qorSuperScript(db), qorSuperScriptZeroSupression(db), settings.immediateUpdate,
               qorElevationLabelPlusMinus(db), qorElevationLabelPlus(db)};
  mUnit = qorCurrentDimUnit(db);
  mThreeState = settings.threeState;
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
  int choiceOn = mThreeState == 2 ? 0 : 1;
  int choice = mThreeState == 1 ? 1 : 0;
  DDX_Check(dx, kDimThreeStateBox, choiceOn);
  DDX_Radio(dx, kDimFirstChoice, choice);
  DDX_Check(dx, kDimCentimetreBox, mCentimetres[std::size_t(mCategory)]);
  if (!dx->m_bSaveAndValidate) {
    SendDlgItemMessage(m_hWnd, kDimUnitList, CB_SETCURSEL, WPARAM(dimUnitIndex(mUnit)), 0);
    SendDlgItemMessage(m_hWnd, kDimCategoryList, CB_SETCURSEL, WPARAM(mCategory), 0);
    return;
  }
  const LRESULT unit = SendDlgItemMessage(m_hWnd, kDimUnitList, CB_GETCURSEL, 0, 0);
  if (unit >= 0 && unit < LRESULT(kDimUnits.size()))
    mUnit = kDimUnits[std::size_t(unit)];
  mThreeState = choiceOn ? choice : 2;
  saveValues();
}

// The centimetre switch shows the kind chosen, under that kind's label.
void QorUiPpOptionsDimension::showCategory()
{
  ::SetDlgItemText(m_hWnd, kDimCentimetreBox,
                   qorTazmirLoadString(kDimCategoryTexts[std::size_t(mCategory)]).c_str());
  ::CheckDlgButton(m_hWnd, kDimCentimetreBox, UINT(mCentimetres[std::size_t(mCategory)]));
}

BOOL QorUiPpOptionsDimension::OnCommand(WPARAM wParam, LPARAM lParam)
{
  const int id = LOWORD(wParam);
  const int code = HIWORD(wParam);
  const bool chosen = code == CBN_SELCHANGE || code == CBN_SELENDOK;
  if (chosen && id == kDimCategoryList) {
    UpdateData(TRUE); // the kind left keeps its switch
    const LRESULT kind = SendDlgItemMessage(m_hWnd, kDimCategoryList, CB_GETCURSEL, 0, 0);
    mCategory = kind >= 0 && kind < LRESULT(mCentimetres.size()) ? int(kind) : 0;
    showCategory();
  } else if (!mLoading && (code == BN_CLICKED || chosen)) {
    UpdateData(TRUE);
    SetDirty();
  }
  return QorUiPpOptions::OnCommand(wParam, lParam);
}
