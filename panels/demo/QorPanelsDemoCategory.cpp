// QorPanelsDemoCategory.cpp - PANELDEMO Category: a picked mass element's
// sizes, placement, identity and marks as items of the category control.
#include "QorPanelsDemoCategory.h"

#include <string>

#include "KyDbDatabase.h"
#include "KyRxHost.h"
#include "QorCategoryCtrl.h"
#include "QorDbMassElem.h"
#include "QorDbMassElemStyle.h"
#include "QorMassElemOpsCommand.h"
#include "QorResourceManager.h"
#include "QorTextUtils.h"
#include "QorUiCtrlListCat.h"
#include "QorUiDlgBase.h"
#include "QorUiTreeCtrlCat.h"

namespace {

enum DemoCategoryText : unsigned {
  kCatDimensions = 210,
  kCatWidth = 211,
  kCatHeight = 212,
  kCatDepth = 213,
  kCatPlacement = 214,
  kCatIdentity = 215,
  kCatHandle = 216,
  kCatStyle = 217,
  kCatMarks = 218,
  kCatFireRated = 219,
  kCatNonePicked = 220,
  kCatPickPrompt = 221,
  kCatElevation = 222,
  kCatPropertyColumn = 223,
  kCatValueColumn = 224,
};

constexpr UINT kCatCategoryTemplate = 210;
constexpr UINT kCatControl = 2101;

std::string demoCategoryText(unsigned id)
{
  std::string text;
  QorResourceManager::loadString(text, "QorPanelsDemo", id);
  return text;
}

CComVariant demoTextValue(const std::string& text)
{
  std::u16string wide;
  kyUtf16FromUtf8(text, wide);
  return CComVariant(std::u16string_view(wide));
}

class QorDemoCategoryDialog : public QorUiDlgBase {
public:
  QorDemoCategoryDialog(QorAppKpx* application, KyDbObjectId id)
      : QorUiDlgBase(application, kCatCategoryTemplate), mId(id)
  {
  }
  void defaultSectionName(std::string& out) const override { out = "CategoryDialog"; }
  BOOL OnInitDialog() override
  {
    QorUiDlgBase::OnInitDialog();
    if (!mCategory.SubclassDlgItem(kCatControl, this))
      return TRUE;
    mCategory.ModifyStyle(0, CATS_HEADER);
    for (QorUiCtrlBaseCat* view :
         {static_cast<QorUiCtrlBaseCat*>(mCategory.controller().listView()),
          static_cast<QorUiCtrlBaseCat*>(mCategory.controller().treeView())}) {
      view->setColumnText(0, demoCategoryText(kCatPropertyColumn));
      view->setColumnText(1, demoCategoryText(kCatValueColumn));
    }
    fill();
    return TRUE;
  }

private:
  void addLength(unsigned category, unsigned label,
                 Kymo::ErrorStatus (QorDbMassElem::*get)(double&) const,
                 const QorDbMassElem& element)
  {
    double value = 0.0;
    std::string text;
    if ((element.*get)(value) == Kymo::eOk)
      qorFormatLength(value, text);
    mCategory.addItem(CCategoryData(demoCategoryText(category).c_str(),
                                    demoCategoryText(label).c_str(), demoTextValue(text)));
  }
  void fill()
  {
    KyDbOpenGuard<QorDbMassElem> element(mId, KyDbOpenMode::eForRead);
    if (!element)
      return;
    addLength(kCatDimensions, kCatWidth, &QorDbMassElem::getWidth, *element);
    addLength(kCatDimensions, kCatHeight, &QorDbMassElem::getHeight, *element);
    addLength(kCatDimensions, kCatDepth, &QorDbMassElem::getDepth, *element);
    // The elevation is a height too: the list tells the two apart by category.
    std::string elevation;
    qorFormatLength(element->location().z, elevation);
    CCategoryData placed(demoCategoryText(kCatPlacement).c_str(),
                         demoCategoryText(kCatHeight).c_str(), demoTextValue(elevation));
    placed.setDescription(demoCategoryText(kCatElevation).c_str());
    mCategory.addItem(placed);
    mCategory.addItem(CCategoryData(demoCategoryText(kCatIdentity).c_str(),
                                    demoCategoryText(kCatHandle).c_str(),
                                    demoTextValue(mId.handle().text())),
                      CATF_READONLY | CATF_GRAYED);
    std::string styleName;
    if (KyDbOpenGuard<QorDbMassElemStyle> style(element->styleId(), KyDbOpenMode::eForRead); style)
      styleName = style->recordName();
    mCategory.addItem(CCategoryData(demoCategoryText(kCatIdentity).c_str(),
                                    demoCategoryText(kCatStyle).c_str(), demoTextValue(styleName)));
    mCategory.addItem(CCategoryData(demoCategoryText(kCatMarks).c_str(),
                                    demoCategoryText(kCatFireRated).c_str(), VT_EMPTY),
                      CATF_CHECKBOX);
    const bool fireRated =
        element->text().find(demoCategoryText(kCatFireRated)) != std::string::npos;
    mCategory.controller().setCheck(mCategory.getItemCount() - 1, fireRated);
  }

  KyDbObjectId mId;
  CCategoryCtrl mCategory;
};

} // namespace

void qorDemoShowCategory(QorAppKpx* application)
{
  for (KyDbObjectId id : qorPickObjects(demoCategoryText(kCatPickPrompt).c_str()))
    if (KyDbOpenGuard<QorDbMassElem> element(id, KyDbOpenMode::eForRead); element) {
      element.close();
      QorDemoCategoryDialog dialog(application, id);
      dialog.DoModal();
      return;
    }
  kyutPrintf("%s", demoCategoryText(kCatNonePicked).c_str());
}
