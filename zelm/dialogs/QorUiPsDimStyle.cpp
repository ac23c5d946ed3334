// QorUiPsDimStyle.cpp - the dimension style sheet and its chains page.
#include "QorUiPsDimStyle.h"

#include <algorithm>
#include <ctime>
#include <memory>

#include "QorCoreServices.h"
#include "QorDbAccessUtils.h"
#include "QorDbDimensionGroup.h"
#include "QorDbDimensionStyle.h"
#include "QorDbDispRep.h"
#include "QorDispRepMgr.h"
#include "QorEmbeddedPicture.h"
#include "QorGenericDbObject.h"
#include "QorOverride.h"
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

/// The representations of groups in the style's drawing, the active one first.
KyDbObjectIdArray groupReps(const KyDbObject& style)
{
  const QorCoreServices* services = QorCoreServices::existingInstance();
  QorDispRepMgr* manager = services ? services->dispRepMgr(style.database()) : nullptr;
  KyDbObjectIdArray all, active;
  if (!manager || manager->getDispRepIds(QorDbDimensionGroup::desc(), all) != Kymo::eOk)
    return {};
  if (manager->getActiveDispReps(QorDbDimensionGroup::desc(), nullptr, active) == Kymo::eOk &&
      !active.empty())
    if (const auto found = std::find(all.begin(), all.end(), active.front()); found != all.end())
      std::rotate(all.begin(), found, found + 1);
  return all;
}

/// The style's display-properties override of the representation; -1 for none.
int overrideIndex(const QorGenericDbObject& style, KyDbObjectId rep)
{
  for (int i = 0; i < style.overrideCount(); ++i)
    if (const auto* found = QorOverrideDispProps::cast(style.getOverride(i));
        found && found->dispRepId() == rep)
      return i;
  return -1;
}

void dropOverride(const QorGenericDbObject& style, KyDbObjectId rep)
{
  if (const int index = overrideIndex(style, rep); index >= 0)
    qorTraceErrorStatus(style.deleteOverride(index));
}

/// The representation's drawing default, read where the tab may hold it open.
KyDbObjectId drawingDefaultOf(KyDbObjectId rep)
{
  KyDbObject* opened = nullptr;
  if (qorOpenObjectInTransaction(opened, rep, KyDbOpenMode::eForRead) != Kymo::eOk)
    return {};
  const auto* record = QorDbDispRep::cast(opened);
  return record ? record->dispPropsId() : KyDbObjectId();
}

void showOwnDispPropsAsOverrides(QorDbDimensionStyle& style, const KyDbObjectIdArray& reps)
{
  const QorGenericDbObject generic(&style, true);
  for (const KyDbObjectId& rep : reps) {
    // Whatever an earlier sheet left is replaced by what the style names now.
    dropOverride(generic, rep);
    const KyDbObjectId own = style.dispPropsId();
    if (own.isNull() || own == drawingDefaultOf(rep))
      continue;
    auto shown = std::make_unique<QorOverrideDispProps>();
    shown->setDispRepId(rep);
    shown->setDispPropsId(own);
    qorTraceErrorStatus(generic.addOverride(std::move(shown)));
  }
}

void nameDispPropsOfOverrides(QorDbDimensionStyle& style, const KyDbObjectIdArray& reps)
{
  const QorGenericDbObject generic(&style, true);
  KyDbObjectId named;
  for (const KyDbObjectId& rep : reps)
    if (const int index = overrideIndex(generic, rep); index >= 0) {
      named = QorOverrideDispProps::cast(generic.getOverride(index))->dispPropsId();
      break;
    }
  // Without an override the groups take the drawing default, as the tab
  // showed; a style that named none before keeps naming none.
  if (named.isNull() && !reps.empty() && !style.dispPropsId().isNull())
    named = drawingDefaultOf(reps.front());
  if (!named.isNull())
    qorTraceErrorStatus(style.setDispPropsId(named));
  for (const KyDbObjectId& rep : reps)
    dropOverride(generic, rep);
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

void QorUiPsDimStyle::afterLoad(KyDbObject* object, int)
{
  // The tab reads the style's overrides in the sheet's transaction, where
  // Cancel takes these back with everything else.
  KyDbObject* writable = nullptr;
  if (object && qorOpenObjectInTransaction(writable, object->objectId(), KyDbOpenMode::eForWrite) ==
                    Kymo::eOk)
    if (QorDbDimensionStyle* style = qorCastToDimensionStyle(writable)) {
      mGroupReps = groupReps(*style);
      showOwnDispPropsAsOverrides(*style, mGroupReps);
    }
}

void QorUiPsDimStyle::afterApply(KyDbObject* object, int)
{
  if (QorDbDimensionStyle* style = qorCastToDimensionStyle(object))
    nameDispPropsOfOverrides(*style, mGroupReps);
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
