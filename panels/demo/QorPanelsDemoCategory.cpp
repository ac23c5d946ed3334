// QorPanelsDemoCategory.cpp - PANELDEMO Category: a picked mass element's
// sizes, placement, identity and marks as items of the category control.
#include "QorPanelsDemoCategory.h"

#include <algorithm>
#include <string>

#include "KyDbDatabase.h"
#include "KyRxHost.h"
#include "QorCategoryCtrl.h"
#include "QorDbMassElem.h"
#include "QorDbMassElemStyle.h"
#include "QorMassElemOpsCommand.h"
#include "QorPanelsDemoText.h"
#include "QorRegDefs.h"
#include "QorResourceManager.h"
#include "QorTextUtils.h"
#include "QorUiCtrlListCat.h"
#include "QorUiDlgBase.h"
#include "QorUiTreeCtrlCat.h"

namespace {

// A text may serve twice: kCatHeight labels both a dimension and the elevation under the placement
// category.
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
  kCatLevel = 225,
};

/// The storeys a level may lie above or below the ground.
constexpr std::int32_t kCatLowestLevel = -99;
constexpr std::int32_t kCatHighestLevel = 99;

// The control's number is used twice, to attach mCategory to the template's control and to
// recognise its notifications.
constexpr UINT kCatCategoryTemplate = 210;
constexpr UINT kCatControl = 2101;

// The program's texts are UTF-8, while the variant is built from UTF-16.
CComVariant demoTextValue(const std::string& text)
{
  std::u16string wide;
  kyUtf16FromUtf8(text, wide);
  return CComVariant(std::u16string_view(wide));
}

// The dialog keeps the element's id and not an open element. fill() opens it for reading and the
// handlers open it for writing, each just for the length of its own work, so the opens don't meet.
class QorDemoCategoryDialog : public QorUiDlgBase {
public:
  QorDemoCategoryDialog(QorAppKpx* application, KyDbObjectId id)
      : QorUiDlgBase(application, kCatCategoryTemplate), mApplication(application), mId(id)
  {
  }
  void defaultSectionName(std::string& out) const override { out = "CategoryDialog"; }
  BOOL OnInitDialog() override
  {
    QorUiDlgBase::OnInitDialog();
    // Without the control there is nothing to fill, but the dialog still comes up.
    if (!mCategory.SubclassDlgItem(kCatControl, this))
      return TRUE;
    mCategory.ModifyStyle(0, CATS_HEADER);
    // The list and the tree each have their own headings, so both are set. The casts give the two
    // pointers the one type that the braced list needs.
    for (QorUiCtrlBaseCat* view :
         {static_cast<QorUiCtrlBaseCat*>(mCategory.controller().listView()),
          static_cast<QorUiCtrlBaseCat*>(mCategory.controller().treeView())}) {
      view->setColumnText(0, qorDemoText(kCatPropertyColumn));
      view->setColumnText(1, qorDemoText(kCatValueColumn));
    }
    // The rows go in before the layout is loaded, so that the categories it folds are already
    // there.
    fill();
    // The categories fold as the user left them last time.
    mCategory.loadLayout(layout());
    return TRUE;
  }
  void OnCancel() override
  {
    // Saved before the base class ends the dialog, while the control still has its state.
    mCategory.saveLayout(layout());
    QorUiDlgBase::OnCancel();
  }
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override
  {
    // The tabs of the control tell their own codes, in a plain header.
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    // Only codes in this range from this control come with an NMCATEGORY. Anything else may be a
    // bare NMHDR, so the larger record is read only after this test.
    if (static_cast<int>(wParam) != static_cast<int>(kCatControl) ||
        header->code < CATN_SELECTITEM || header->code > CATN_GETBUTTONIMAGE)
      return QorUiDlgBase::OnNotify(wParam, lParam, result);
    const auto* record = reinterpret_cast<const NMCATEGORY*>(lParam);
    const LRESULT answer = answerControl(*record);
    // The caller may pass no place for the answer; TRUE still says that the notification was
    // handled.
    if (result)
      *result = answer;
    return TRUE;
  }

private:
  // Loading and saving both come here, so they meet in the same section, which has the name
  // defaultSectionName() gives.
  QorRegDefsUi layout() const
  {
    return QorRegDefsUi(mId.database(), mApplication, "CategoryDialog");
  }
  // A row is known by its label alone, so no other row may carry the style's label, or it would be
  // offered styles and change the element's style.
  bool isStyle(const CCategoryData& item) const
  {
    return item.getLabel() == qorDemoText(kCatStyle);
  }
  LRESULT answerControl(const NMCATEGORY& record)
  {
    if (!record.item)
      return 0;
    switch (record.hdr.code) {
    // The control passes a vector of strings in data, to be filled with the choices. It stays as
    // it came when the row isn't the style or the drawing's style dictionary isn't valid.
    case CATN_GETLIST:
      if (!isStyle(*record.item))
        return -1;
      if (QorDictMassElemStyle styles(mId.database()); styles.isValid())
        styles.getRecordNames(*reinterpret_cast<std::vector<std::string>*>(record.data));
      return -1;
    // The item says which row changed and the sub-item holds the new text. Only a style is written
    // to the element; other rows are answered with 0.
    case CATN_VALUECHANGED:
      return isStyle(*record.item) ? changeStyle(record.subItem->getText()) : 0;
    // No test of the row is needed, as fill() adds a single check box.
    case CATN_CHECKCHANGED:
      markFireRated(record.value != 0);
      return 0;
    default:
      return 0;
    }
  }
  /// 0 when the element took the style; a style that can't be found is refused.
  LRESULT changeStyle(const std::string& name)
  {
    KyDbObjectId style;
    QorDictMassElemStyle styles(mId.database());
    if (!styles.isValid() || styles.getIdByRecordName(name.c_str(), style) != Kymo::eOk)
      return 1;
    // An element that can't be opened for writing, or that rejects the style, is answered with 1
    // like an unknown name.
    KyDbOpenGuard<QorDbMassElem> element(mId, KyDbOpenMode::eForWrite);
    return element && element->setStyleId(style) == Kymo::eOk ? 0 : 1;
  }
  /// The element's text holds its marks parted by ", ", as the controls demo keeps them.
  void markFireRated(bool on)
  {
    KyDbOpenGuard<QorDbMassElem> element(mId, KyDbOpenMode::eForWrite);
    if (!element)
      return;
    const std::string mark = qorDemoText(kCatFireRated);
    const std::string text = element->text();
    std::string kept;
    // Rebuilds the text without the mark. With the mark M and the text "A, M, B", the words start
    // at 0, 3 and 6, M is dropped and "A, B" is kept; from then becomes 9, past the size 7, which
    // ends the loop. An empty text makes one pass with an empty word, which is skipped.
    for (std::size_t from = 0; from <= text.size();) {
      const std::size_t comma = std::min(text.find(", ", from), text.size());
      const std::string word = text.substr(from, comma - from);
      if (!word.empty() && word != mark)
        kept += (kept.empty() ? "" : ", ") + word;
      from = comma + 2;
    }
    // The mark was taken out above whatever the new state is, so switching it on again can't
    // double it; it ends up last.
    if (on)
      kept += (kept.empty() ? "" : ", ") + mark;
    element->setText(kept.c_str());
  }
  // The getter comes as a member pointer, so the three sizes share this code. When it fails the
  // row is still added, with an empty value.
  void addLength(unsigned category, unsigned label,
                 Kymo::ErrorStatus (QorDbMassElem::*get)(double&) const,
                 const QorDbMassElem& element)
  {
    double value = 0.0;
    std::string text;
    if ((element.*get)(value) == Kymo::eOk)
      qorFormatLength(value, text);
    mCategory.addItem(CCategoryData(qorDemoText(category).c_str(), qorDemoText(label).c_str(),
                                    demoTextValue(text)));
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
    CCategoryData placed(qorDemoText(kCatPlacement).c_str(), qorDemoText(kCatHeight).c_str(),
                         demoTextValue(elevation));
    placed.setDescription(qorDemoText(kCatElevation).c_str());
    mCategory.addItem(placed);
    // The level isn't read from the element: it starts at 0, and the validation carries the
    // allowed range.
    CCategoryData level(qorDemoText(kCatPlacement).c_str(), qorDemoText(kCatLevel).c_str(),
                        CComVariant(0));
    CCatDataValidation levels;
    levels.setRange(kCatLowestLevel, kCatHighestLevel);
    level.setValidation(levels);
    mCategory.addItem(level);
    mCategory.addItem(CCategoryData(qorDemoText(kCatIdentity).c_str(),
                                    qorDemoText(kCatHandle).c_str(),
                                    demoTextValue(mId.handle().text())),
                      CATF_READONLY | CATF_GRAYED);
    // Stays empty when the element's style can't be opened, and the row then shows no name.
    std::string styleName;
    if (KyDbOpenGuard<QorDbMassElemStyle> style(element->styleId(), KyDbOpenMode::eForRead); style)
      styleName = style->recordName();
    // CATF_LIST makes this a row with choices; answerControl() supplies them on CATN_GETLIST.
    mCategory.addItem(CCategoryData(qorDemoText(kCatIdentity).c_str(),
                                    qorDemoText(kCatStyle).c_str(), demoTextValue(styleName)),
                      CATF_LIST);
    mCategory.addItem(
        CCategoryData(qorDemoText(kCatMarks).c_str(), qorDemoText(kCatFireRated).c_str(), VT_EMPTY),
        CATF_CHECKBOX);
    const bool fireRated = element->text().find(qorDemoText(kCatFireRated)) != std::string::npos;
    // The check goes to the last row, so this has to follow the adding of the check box with no
    // other row between.
    mCategory.controller().setCheck(mCategory.getItemCount() - 1, fireRated);
  }

  QorAppKpx* mApplication;
  KyDbObjectId mId;
  CCategoryCtrl mCategory;
};

} // namespace

void qorDemoShowCategory(QorAppKpx* application)
{
  // The first picked object that opens as a mass element is shown and the rest are ignored.
  for (KyDbObjectId id : qorPickObjects(qorDemoText(kCatPickPrompt).c_str()))
    if (KyDbOpenGuard<QorDbMassElem> element(id, KyDbOpenMode::eForRead); element) {
      // Closed before the dialog runs, because its handlers open the same element for writing.
      element.close();
      QorDemoCategoryDialog dialog(application, id);
      dialog.DoModal();
      return;
    }
  kyutPrintf("%s", qorDemoText(kCatNonePicked).c_str());
}
