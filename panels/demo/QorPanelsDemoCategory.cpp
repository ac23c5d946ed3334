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
  kDimensions = 210,
  kWidth = 211,
  kHeight = 212,
  kDepth = 213,
  kPlacement = 214,
  kIdentity = 215,
  kHandle = 216,
  kStyle = 217,
  kMarks = 218,
  kFireRated = 219,
  kNonePicked = 220,
  kPickPrompt = 221,
  kElevation = 222,
  kPropertyColumn = 223,
  kValueColumn = 224,
};

constexpr UINT kCategoryTemplate = 210;
constexpr UINT kCategory = 2101;

std::string categoryText(unsigned id)
{
  std::string text;
  QorResourceManager::loadString(text, "QorPanelsDemo", id);
  return text;
}

CComVariant textValue(const std::string& text)
{
  std::u16string wide;
  kyUtf16FromUtf8(text, wide);
  return CComVariant(std::u16string_view(wide));
}

class QorDemoCategoryDialog : public QorUiDlgBase {
public:
  QorDemoCategoryDialog(QorAppKpx* application, KyDbObjectId id)
      : QorUiDlgBase(application, kCategoryTemplate), mId(id)
  {
  }
  void defaultSectionName(std::string& out) const override { out = "CategoryDialog"; }
  BOOL OnInitDialog() override
  {
    QorUiDlgBase::OnInitDialog();
    if (!mCategory.SubclassDlgItem(kCategory, this))
      return TRUE;
    mCategory.ModifyStyle(0, CATS_HEADER);
    for (QorUiCtrlBaseCat* view :
         {static_cast<QorUiCtrlBaseCat*>(mCategory.controller().listView()),
          static_cast<QorUiCtrlBaseCat*>(mCategory.controller().treeView())}) {
      view->setColumnText(0, categoryText(kPropertyColumn));
      view->setColumnText(1, categoryText(kValueColumn));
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
    mCategory.addItem(CCategoryData(categoryText(category).c_str(), categoryText(label).c_str(),
                                    textValue(text)));
  }
  void fill()
  {
    KyDbOpenGuard<QorDbMassElem> element(mId, KyDbOpenMode::eForRead);
    if (!element)
      return;
    addLength(kDimensions, kWidth, &QorDbMassElem::getWidth, *element);
    addLength(kDimensions, kHeight, &QorDbMassElem::getHeight, *element);
    addLength(kDimensions, kDepth, &QorDbMassElem::getDepth, *element);
    // The elevation is a height too: the list tells the two apart by category.
    std::string elevation;
    qorFormatLength(element->location().z, elevation);
    CCategoryData placed(categoryText(kPlacement).c_str(), categoryText(kHeight).c_str(),
                         textValue(elevation));
    placed.setDescription(categoryText(kElevation).c_str());
    mCategory.addItem(placed);
    mCategory.addItem(CCategoryData(categoryText(kIdentity).c_str(), categoryText(kHandle).c_str(),
                                    textValue(mId.handle().text())),
                      CATF_READONLY | CATF_GRAYED);
    std::string styleName;
    if (KyDbOpenGuard<QorDbMassElemStyle> style(element->styleId(), KyDbOpenMode::eForRead); style)
      styleName = style->recordName();
    mCategory.addItem(CCategoryData(categoryText(kIdentity).c_str(), categoryText(kStyle).c_str(),
                                    textValue(styleName)));
    mCategory.addItem(
        CCategoryData(categoryText(kMarks).c_str(), categoryText(kFireRated).c_str(), VT_EMPTY),
        CATF_CHECKBOX);
    const bool fireRated = element->text().find(categoryText(kFireRated)) != std::string::npos;
    mCategory.controller().setCheck(mCategory.getItemCount() - 1, fireRated);
  }

  KyDbObjectId mId;
  CCategoryCtrl mCategory;
};

} // namespace

void qorDemoShowCategory(QorAppKpx* application)
{
  for (KyDbObjectId id : qorPickObjects(categoryText(kPickPrompt).c_str()))
    if (KyDbOpenGuard<QorDbMassElem> element(id, KyDbOpenMode::eForRead); element) {
      element.close();
      QorDemoCategoryDialog dialog(application, id);
      dialog.DoModal();
      return;
    }
  kyutPrintf("%s", categoryText(kNonePicked).c_str());
}
