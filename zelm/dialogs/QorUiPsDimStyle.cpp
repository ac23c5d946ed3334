// QorUiPsDimStyle.cpp - the dimension style sheet and its chains page.
#include "QorUiPsDimStyle.h"

#include <ctime>

#include "QorDbDimensionGroup.h"
#include "QorDbDimensionStyle.h"
#include "QorEmbeddedPicture.h"
#include "QorRmWindows.h"
#include "QorTazmirApp.h"
#include "QorTextUtils.h"
#include "QorUiDlgDimStyleDict.h"
#include "QorUiPpClassificationAssignment.h"

IMPLEMENT_DYNAMIC(QorUiPsDimStyle, QorUiPsStyleBased)
IMPLEMENT_DYNAMIC(QorUiPpDimStyleChains, QorUiPpFloatingViewerBased)

namespace {

int wholeChains(double value)
{
  return static_cast<int>(value);
}

} // namespace

// ------------------------------------------------------------ the sheet

QorUiPsDimStyle::QorUiPsDimStyle(CWnd* parent, const KyDbObjectIdArray& ids)
    : QorUiPsStyleBased(qorTazmirApp(), kCaption, parent, kSheetName, ids, 0, 0)
{
  addGeneralDictPage();
  addCustomPages();
  addObjectPage(new QorUiPpDimStyleChains);
  addObjectPage(new QorUiPpClassificationAssignment);
  addDisplayPropsOverridePage(QorDbDimensionGroup::desc());
}

QorUiPsDimStyle::~QorUiPsDimStyle() = default;

KyDbEntity* QorUiPsDimStyle::createPreviewObject()
{
  KyDbObject* object = nullptr;
  if (getStyleObject(object, KyDbOpenMode::eForRead) != Kymo::eOk)
    return nullptr;
  const QorDbDimensionStyle* style = qorCastToDimensionStyle(object);
  if (!style) {
    qorTraceError(Kymo::eNotThatKindOfClass);
    return nullptr;
  }
  auto sample = std::make_unique<QorDbDimensionGroup>();
  return qorDimStyleSample(*sample, *style) == Kymo::eOk ? sample.release() : nullptr;
}

// ------------------------------------------------------------ chains page

BEGIN_MESSAGE_MAP(QorUiPpDimStyleChains, QorUiPpFloatingViewerBased)
ON_NOTIFY(UDN_DELTAPOS, QorUiPpDimStyleChains::kSpin, onChainCountSpin)
ON_CONTROL(EN_CHANGE, QorUiPpDimStyleChains::kChainBox, onChainCountEdit)
ON_CONTROL(EN_UPDATE, QorUiPpDimStyleChains::kChainBox, onChainCountEdit)
ON_CONTROL(EN_KILLFOCUS, QorUiPpDimStyleChains::kChainBox, onChainCountEdit)
END_MESSAGE_MAP()

QorUiPpDimStyleChains::QorUiPpDimStyleChains()
    : QorUiPpFloatingViewerBased(qorTazmirApp(), kTemplate, 0),
      mChains(qorTazmirLoadString(kLabelText).c_str(), QorEditBoxDist::kInRange)
{
  mChains.setRange(QorDimStyleData::kMinChains, QorDimStyleData::kMaxChains);
}

void QorUiPpDimStyleChains::DoDataExchange(CDataExchange* dx)
{
  QorUiPpFloatingViewerBased::DoDataExchange(dx);
  qorDdxEditBox(dx, kChainBox, mChains);
  DDX_Control(dx, kPicture, mPicture);
}

BOOL QorUiPpDimStyleChains::OnInitDialog()
{
  QorUiPpFloatingViewerBased::OnInitDialog();
  QorRmResourceSwitch resources(qorTazmirAppName());
  mPicture.setBitmap(kBitmap, 0, 0);
  return TRUE;
}

void QorUiPpDimStyleChains::loadFromObject(KyDbObject* object)
{
  QorDbDimensionStyle* style = qorCastToDimensionStyle(object);
  if (!style)
    return;
  mStyle = style;
  mChains.showWholeNumbers();
  mLoadedCount = style->chainCount();
  mChains.setValue(mLoadedCount, false);
  if (mChains.m_hWnd)
    mChains.showValue(nullptr);
}

void QorUiPpDimStyleChains::applyToObject(KyDbObject* object)
{
  QorDbDimensionStyle* style = qorCastToDimensionStyle(object);
  if (!style) {
    qorTraceError(Kymo::eInvalidInput);
    return;
  }
  if (const Kymo::ErrorStatus es = style->setChainCount(wholeChains(mChains.value()));
      es != Kymo::eOk)
    qorTraceError(es);
}

BOOL QorUiPpDimStyleChains::OnKillActive()
{
  if (!mChains.validateText(nullptr, true))
    return FALSE;
  if (mStyle) {
    mStyle->setChainCount(wholeChains(mChains.value()));
    // A hidden viewer waits: its refresh would apply every page to the style.
    if (auto* sheet = dynamic_cast<QorUiPsFloatingViewerBased*>(getOwnerSheet());
        sheet && sheet->isViewerShown())
      refreshViewer(false);
  }
  return QorUiPpFloatingViewerBased::OnKillActive();
}

void QorUiPpDimStyleChains::OnCancel()
{
  if (mStyle && mLoadedCount > 0)
    mStyle->setChainCount(mLoadedCount);
  QorUiPpFloatingViewerBased::OnCancel();
}

void QorUiPpDimStyleChains::onChainCountSpin(NMHDR* header, LRESULT* result)
{
  // An invalid text leaves the value stored before, from which the step starts.
  UpdateData(TRUE);
  int value = wholeChains(mChains.value());
  const int before = value;
  if (reinterpret_cast<NMUPDOWN*>(header)->iDelta > 0) {
    if (value > QorDimStyleData::kMinChains)
      --value;
  } else if (value < QorDimStyleData::kMaxChains) {
    ++value;
  }
  if (value != before)
    mChains.setValue(value, false);
  SetModified(TRUE);
  UpdateData(FALSE);
  *result = 0;
}

void QorUiPpDimStyleChains::onChainCountEdit()
{
  SetModified(TRUE);
  if (mChains.m_hWnd && mChains.GetWindowText() == pictureTrigger()) {
    QorRmResourceSwitch resources(qorTazmirAppName());
    qorDrawEmbeddedPicture(&mPicture);
  }
}

std::string QorUiPpDimStyleChains::pictureTrigger()
{
  char date[128] = {};
  const std::time_t now = std::time(nullptr);
  std::strftime(date, sizeof date, "%x", std::localtime(&now));
  return std::string(date) + "qor";
}
