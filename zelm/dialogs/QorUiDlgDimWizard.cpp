// QorUiDlgDimWizard.cpp - the style page, the value pages' shared rules and
// the text and colour-and-layer pages of the dimension style wizard.
#include "QorUiDlgDimWizard.h"

#include <limits>

#include "KyDbDatabase.h"
#include "KyDbSymbolTable.h"
#include "QorDbDimensionStyle.h"
#include "QorDispRepDicts.h"
#include "QorRmCString.h"
#include "QorShortcuts.h"
#include "QorSymbolTables.h"
#include "QorTazmirApp.h"
#include "QorUiDlgLayer.h"
#include "QorZelmWizardData.h"

namespace {

constexpr unsigned kChainLabel = 28670;
constexpr unsigned kNoStyleIndexText = 30833;
constexpr unsigned kStyleNotListedText = 30830;
constexpr unsigned kStyleRefusedText = 30842;
constexpr unsigned kNoStylesText = 30831;
constexpr unsigned kTextLengthLabels[] = {30413, 30414};
/// The plan sets whose host styles the style page names, by usage.
constexpr std::uint8_t kPlanUsages[] = {5, 33, 65};

void loadWizardBitmaps(QorUiCtrlBitmap (&bitmaps)[2])
{
  for (int i = 0; i < 2; ++i)
    bitmaps[i].setBitmap(kQorDimWizardBitmaps[i], 0, 0);
}

void bindWizardBitmaps(CDataExchange* dx, QorUiCtrlBitmap (&bitmaps)[2])
{
  for (int i = 0; i < 2; ++i)
    DDX_Control(dx, kQorDimWizardBitmaps[i], bitmaps[i]);
}

/// The host style's name; false when it does not open.
bool hostStyleName(KyDbObjectId id, std::string& name)
{
  KyDbOpenGuard<KyDbDimStyleTableRecord> host(id, KyDbOpenMode::eForRead);
  if (host)
    name = host->getName();
  return bool(host);
}
} // namespace

// ---- Style page

BEGIN_MESSAGE_MAP(QorUiDlgDimWizardStyle, QorUiDlgBase)
ON_CBN_SELCHANGE(QorUiDlgDimWizardStyle::kStyleCombo, onStyleChanged)
END_MESSAGE_MAP()

QorUiDlgDimWizardStyle::QorUiDlgDimWizardStyle(CWnd* parent, QorDimStyleWizardData* data,
                                               bool firstVisit)
    : QorUiDlgBase(qorTazmirApp(), kTemplate, parent), mStyles(QorDbDimensionStyle::desc()),
      mChains(qorTazmirLoadString(kChainLabel).c_str(), QorEditBoxDist::kInRange), mData(data)
{
  QorDictDimensionStyle styles(mData->database());
  if (!styles.isValid() || styles.getNameIdList(mStyleList) != Kymo::eOk) {
    mStyleList.removeAll();
    qorShowWarning(qorTazmirLoadString(kNoStylesText).c_str());
  }
  if (firstVisit) {
    QorRmCString name;
    if (mStyleList.getAt(0, name, mChosenId))
      mChosenName = name.str();
    mData->setStyleId(mChosenId);
  } else {
    mChosenId = mData->styleId();
  }
  mChains.setRange(QorDimStyleData::kMinChains, QorDimStyleData::kMaxChains);
  mChains.enableSecondRange(true);
  showChainCount();
}

void QorUiDlgDimWizardStyle::DoDataExchange(CDataExchange* dx)
{
  QorUiDlgBase::DoDataExchange(dx);
  qorDdxComboExObject(dx, kStyleCombo, mStyles);
  qorDdxEditBox(dx, kChainBox, mChains);
  DDX_Control(dx, kNextButton, mNext);
  bindWizardBitmaps(dx, mBitmaps);
}

BOOL QorUiDlgDimWizardStyle::OnInitDialog()
{
  QorUiDlgBase::OnInitDialog();
  loadWizardBitmaps(mBitmaps);
  if (mStyleList.count() > 0) {
    mStyles.fillFromList(mStyleList, -1);
    mChosenIndex = mStyles.selectObjectId(mChosenId);
    mChains.showWholeNumbers();
    showChainCount();
    showHostStyleNames();
    UpdateData(FALSE);
  }
  return TRUE;
}

void QorUiDlgDimWizardStyle::showChainCount()
{
  mChains.setValue(double(mData->chainCount(1)), false);
}

void QorUiDlgDimWizardStyle::showHostStyleNames()
{
  constexpr int kTexts[] = {kPlanText, kPlanLowText, kPlanHighText};
  for (int text : kTexts)
    SetDlgItemText(text, "");
  std::string planNames[3];
  for (int i = 0; i < 3; ++i)
    planNames[i] = qorGetDispRepSetNameByUsage(mData->database(), kPlanUsages[i]);
  std::vector<std::string> names;
  std::vector<KyDbObjectId> ids;
  mData->getDisplaySets(names, ids);
  for (std::size_t s = 0; s < names.size(); ++s)
    for (int i = 0; i < 3; ++i) {
      if (planNames[i].empty() || names[s] != planNames[i])
        continue;
      KyDbObjectId host;
      if (std::string name;
          mData->getDimStyleId(ids[s], host) == Kymo::eOk && hostStyleName(host, name))
        SetDlgItemText(kTexts[i], name.c_str());
      break;
    }
}

void QorUiDlgDimWizardStyle::onStyleChanged()
{
  const int index = mStyles.GetCurSel();
  if (index < 0) {
    QorRmCString text;
    text.format(qorTazmirLoadString(kNoStyleIndexText), qorTazmirAppName().c_str());
    qorShowWarning(text.c_str());
    return;
  }
  QorRmCString name;
  KyDbObjectId id;
  if (!mStyleList.getAt(index, name, id)) {
    qorShowWarning(qorTazmirLoadString(kStyleNotListedText).c_str());
    return;
  }
  mData->setStyleId(id);
  mChosenName = name.str();
  mChosenId = id;
  mChosenIndex = index;
  validate();
  showChainCount();
  showHostStyleNames();
  UpdateData(FALSE);
}

bool QorUiDlgDimWizardStyle::validate()
{
  const bool valid = mData->isStyleValid();
  if (!valid)
    qorShowWarning(qorTazmirLoadString(kStyleRefusedText).c_str());
  mNext.EnableWindow(valid);
  return valid;
}

void QorUiDlgDimWizardStyle::OnOK()
{
  if (validate())
    QorUiDlgBase::OnOK();
}

// ---- What the value pages share

BEGIN_MESSAGE_MAP(QorUiDlgDimWizardValuePage, QorUiDlgBase)
ON_BN_CLICKED(QorUiDlgDimWizardValuePage::kBackButton, onBack)
END_MESSAGE_MAP()

QorUiDlgDimWizardValuePage::QorUiDlgDimWizardValuePage(UINT templateId, int setCombo, CWnd* parent,
                                                       QorDimStyleWizardData* data,
                                                       const KyDbObjectId* currentSet)
    : QorUiDlgBase(qorTazmirApp(), templateId, parent), mData(data),
      mCurrentSet(currentSet ? *currentSet : KyDbObjectId()), mSetCombo(setCombo)
{
}

void QorUiDlgDimWizardValuePage::bindCommon(CDataExchange* dx)
{
  DDX_Control(dx, mSetCombo, mSets);
  bindWizardBitmaps(dx, mBitmaps);
}

BOOL QorUiDlgDimWizardValuePage::OnInitDialog()
{
  QorUiDlgBase::OnInitDialog();
  loadWizardBitmaps(mBitmaps);
  fillDisplaySets();
  return TRUE;
}

void QorUiDlgDimWizardValuePage::fillDisplaySets()
{
  mSets.ResetContent();
  std::vector<std::string> names;
  mData->getDisplaySets(names, mSetIds);
  int selected = 0;
  for (std::size_t i = 0; i < names.size(); ++i) {
    // The item's data numbers its set in the page's list: ids are wider.
    const int item = mSets.AddString(names[i].c_str());
    mSets.SetItemData(item, DWORD_PTR(i));
    if (mSetIds[i] == mCurrentSet)
      selected = item;
  }
  mSets.SetCurSel(selected);
}

KyDbObjectId QorUiDlgDimWizardValuePage::takeCurrentDisplaySet()
{
  const int item = mSets.GetCurSel();
  const std::size_t at = item < 0 ? mSetIds.size() : std::size_t(mSets.GetItemData(item));
  const KyDbObjectId set = at < mSetIds.size() ? mSetIds[at] : KyDbObjectId();
  KyDbObjectId host;
  if (std::string name; mData->getDimStyleId(set, host) == Kymo::eOk && hostStyleName(host, name))
    SetDlgItemText(kHostStyleText, name.c_str());
  return set;
}

void QorUiDlgDimWizardValuePage::onSetChanged()
{
  refresh();
  UpdateData(FALSE);
}

void QorUiDlgDimWizardValuePage::onBack()
{
  // A page that refuses its values stays open and keeps going forward: the
  // button that finally closes it decides the direction.
  if (!UpdateData(TRUE))
    return;
  mBack = true;
  QorUiDlgBase::OnOK();
}

/// The length boxes keep within the host's range of lengths, and Back
/// checks them as Next does.
void QorUiDlgDimWizardValuePage::prepareLengthBox(QorEditBoxDist& box)
{
  box.enableSecondRange(true);
  box.commitButton = kBackButton;
}

void QorUiDlgDimWizardValuePage::spin(NMHDR* header, LRESULT* result, QorEditBoxDist& box,
                                      LengthSetter set)
{
  UpdateData(TRUE);
  double value = box.value();
  if (reinterpret_cast<const NMUPDOWN*>(header)->iDelta > 0)
    value = value < kSpinStep ? 0.0 : value - kSpinStep;
  else if (value < std::numeric_limits<double>::max())
    value += kSpinStep;
  const KyDbObjectId current = takeCurrentDisplaySet();
  box.setValue(value, false);
  (mData->*set)(current, value);
  UpdateData(FALSE);
  *result = 0;
}

void QorUiDlgDimWizardValuePage::boxToData(QorEditBoxDist& box, LengthSetter set)
{
  const KyDbObjectId current = takeCurrentDisplaySet();
  UpdateData(TRUE);
  (mData->*set)(current, box.value());
}

// ---- Text page

BEGIN_MESSAGE_MAP(QorUiDlgDimWizardText, QorUiDlgDimWizardValuePage)
ON_CBN_SELCHANGE(QorUiDlgDimWizardText::kSetCombo, onSetChanged)
ON_CBN_SELCHANGE(QorUiDlgDimWizardText::kTextStyleCombo, onTextStyleChosen)
ON_CONTROL(EN_KILLFOCUS, QorUiDlgDimWizardText::kLength1Box, onLength1)
ON_CONTROL(EN_KILLFOCUS, QorUiDlgDimWizardText::kLength2Box, onLength2)
ON_NOTIFY(UDN_DELTAPOS, QorUiDlgDimWizardText::kLength2Spin, onLength2Spin)
END_MESSAGE_MAP()

QorUiDlgDimWizardText::QorUiDlgDimWizardText(CWnd* parent, QorDimStyleWizardData* data,
                                             const KyDbObjectId* currentSet)
    : QorUiDlgDimWizardValuePage(kTemplate, kSetCombo, parent, data, currentSet),
      mLength1(qorTazmirLoadString(kTextLengthLabels[0]).c_str(), QorEditBoxDist::kNotNegative),
      mLength2(qorTazmirLoadString(kTextLengthLabels[1]).c_str(), QorEditBoxDist::kNotNegative)
{
  prepareLengthBox(mLength1);
  prepareLengthBox(mLength2);
}

void QorUiDlgDimWizardText::DoDataExchange(CDataExchange* dx)
{
  QorUiDlgDimWizardValuePage::DoDataExchange(dx);
  bindCommon(dx);
  DDX_Control(dx, kTextStyleCombo, mTextStyles);
  qorDdxEditBox(dx, kLength1Box, mLength1);
  qorDdxEditBox(dx, kLength2Box, mLength2);
}

BOOL QorUiDlgDimWizardText::OnInitDialog()
{
  QorUiDlgDimWizardValuePage::OnInitDialog();
  mTextStyles.ResetContent();
  if (qorGetSymbolTableNames(KyDbTextStyleTableRecord::desc(), mTextStyleList, false,
                             mData->database()) == Kymo::eOk) {
    for (int i = 0; i < mTextStyleList.count(); ++i) {
      QorRmCString name;
      KyDbObjectId id;
      mTextStyleList.getAt(i, name, id);
      mTextStyles.SetItemData(mTextStyles.AddString(name.c_str()), DWORD_PTR(i));
    }
    mTextStyles.SetCurSel(0);
  }
  refresh();
  UpdateData(FALSE);
  return TRUE;
}

void QorUiDlgDimWizardText::refresh()
{
  mCurrentSet = takeCurrentDisplaySet();
  mLength1.setValue(mData->getTextLength1(mCurrentSet), false);
  mLength2.setValue(mData->getTextLength2(mCurrentSet), false);
  int index = -1;
  mTextStyleList.findId(mData->getTextStyleId(mCurrentSet), index);
  mTextStyles.SetCurSel(index);
}

void QorUiDlgDimWizardText::onTextStyleChosen()
{
  const KyDbObjectId current = takeCurrentDisplaySet();
  const int item = mTextStyles.GetCurSel();
  QorRmCString name;
  KyDbObjectId id;
  if (item >= 0 && mTextStyleList.getAt(int(mTextStyles.GetItemData(item)), name, id))
    mData->setTextStyleId(current, id);
  UpdateData(FALSE);
}

void QorUiDlgDimWizardText::onLength1()
{
  boxToData(mLength1, &QorDimStyleWizardData::setTextLength1);
}

void QorUiDlgDimWizardText::onLength2()
{
  boxToData(mLength2, &QorDimStyleWizardData::setTextLength2);
}

void QorUiDlgDimWizardText::onLength2Spin(NMHDR* header, LRESULT* result)
{
  spin(header, result, mLength2, &QorDimStyleWizardData::setTextLength2);
}

// ---- Colour-and-layer page

BEGIN_MESSAGE_MAP(QorUiDlgDimWizardColorLayer, QorUiDlgDimWizardValuePage)
ON_CBN_SELCHANGE(QorUiDlgDimWizardColorLayer::kSetCombo, onSetChanged)
ON_CBN_SELCHANGE(QorUiDlgDimWizardColorLayer::kColor1Combo, onColor1)
ON_CBN_SELCHANGE(QorUiDlgDimWizardColorLayer::kColor2Combo, onColor2)
ON_CBN_SELCHANGE(QorUiDlgDimWizardColorLayer::kColor3Combo, onColor3)
ON_BN_CLICKED(QorUiDlgDimWizardColorLayer::kLayerButton, onLayerChooser)
END_MESSAGE_MAP()

QorUiDlgDimWizardColorLayer::QorUiDlgDimWizardColorLayer(CWnd* parent, QorDimStyleWizardData* data,
                                                         const KyDbObjectId* currentSet)
    : QorUiDlgDimWizardValuePage(kTemplate, kSetCombo, parent, data, currentSet)
{
}

void QorUiDlgDimWizardColorLayer::DoDataExchange(CDataExchange* dx)
{
  QorUiDlgDimWizardValuePage::DoDataExchange(dx);
  bindCommon(dx);
  constexpr int kCombos[] = {kColor1Combo, kColor2Combo, kColor3Combo};
  for (int i = 0; i < 3; ++i)
    DDX_Control(dx, kCombos[i], mColors[i]);
  DDX_Control(dx, kLayerBox, mLayer);
}

BOOL QorUiDlgDimWizardColorLayer::OnInitDialog()
{
  QorUiDlgDimWizardValuePage::OnInitDialog();
  for (CKyUiTrueColorComboBox& colors : mColors)
    colors.Fill();
  refresh();
  UpdateData(FALSE);
  return TRUE;
}

void QorUiDlgDimWizardColorLayer::refresh()
{
  mCurrentSet = takeCurrentDisplaySet();
  const KyCmColor colors[] = {mData->getColor1(mCurrentSet), mData->getColor2(mCurrentSet),
                              mData->getColor3(mCurrentSet)};
  for (int i = 0; i < 3; ++i) {
    int index = mColors[i].FindItemByColor(colors[i]);
    if (index < 0)
      index = mColors[i].AddColorToMRU(colors[i]);
    mColors[i].SetCurSel(index);
  }
  std::string layer;
  mData->getLayerName(mCurrentSet, layer);
  mLayer.SetWindowText(layer.c_str());
}

void QorUiDlgDimWizardColorLayer::onColor(int which)
{
  using ColorSetter = Kymo::ErrorStatus (QorDimStyleWizardData::*)(KyDbObjectId, const KyCmColor&);
  constexpr ColorSetter kSetters[] = {&QorDimStyleWizardData::setColor1,
                                      &QorDimStyleWizardData::setColor2,
                                      &QorDimStyleWizardData::setColor3};
  const KyDbObjectId current = takeCurrentDisplaySet();
  (mData->*kSetters[which])(current, mColors[which].GetCurrentItemColor());
  UpdateData(FALSE);
}

void QorUiDlgDimWizardColorLayer::onLayerChooser()
{
  QorUiDlgLayer chooser(this, false);
  chooser.selectByName(mLayer.GetWindowText());
  if (chooser.DoModal() != IDOK)
    return;
  mLayer.SetWindowText(chooser.getSelectedName().c_str());
  redrawControl(kLayerBox);
  const KyDbObjectId current = takeCurrentDisplaySet();
  mData->setLayerId(current, chooser.getSelectedId());
}
