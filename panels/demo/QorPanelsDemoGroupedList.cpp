// QorPanelsDemoGroupedList.cpp - PANELDEMO GroupedList: the drawing's mass
// elements shown in the grouped list of a dialog.
#include "QorPanelsDemoGroupedList.h"

#include <cstdio>
#include <string>

#include "KyDbDatabase.h"
#include "KyDbSymbolTable.h"
#include "KyRxHost.h"
#include "QorDbAccessUtils.h"
#include "QorDbMassElem.h"
#include "QorDbMassElemStyle.h"
#include "QorGroupedListCtrl.h"
#include "QorPanelsDemoMass.h"
#include "QorPanelsDemoText.h"
#include "QorResourceManager.h"
#include "QorTextUtils.h"
#include "QorUiDlgBase.h"

namespace {

// Collects the mass elements of the working drawing's model space and shows them as rows in a
// modal dialog, or prints a message and opens no dialog when there are none. The dialog builds its
// columns first, then fills one row from each element it can open for read, and last loads the
// stored layout; OnCancel saves that layout under the same section. Sorting is answered by
// notification: OnNotify gives the list the address of byCellText, which reads the two cells back
// from the list.
enum DemoGroupedListText : unsigned {
  kFireRated = 133, // the mark of PANELDEMO Controls
  kNameHeading = 200,
  kSizeGroup = 201,
  kWidthColumn = 202,
  kHeightColumn = 203,
  kStyleColumn = 204,
  kRowTitle = 205,
  kNoElements = 206,
};

constexpr UINT kListTemplate = 200;
constexpr UINT kList = 2001;
/// Where the list's widths and header heights are kept between showings.
constexpr const char* kLayoutSection = "Dialogs\\QorDemoGroupedList";

/// Orders two rows by their cells' texts, as the user reads them.
int byCellText(CGroupedListCtrl* list, CListGroup* column, int a, int b)
{
  // The texts compare character by character, not as numbers: "900" sorts after "1200" because '9'
  // is greater than '1'.
  std::string ta, tb;
  list->getItemText(column, a, ta);
  list->getItemText(column, b, tb);
  return ta.compare(tb);
}

std::string lengthText(const QorDbMassElem& element,
                       Kymo::ErrorStatus (QorDbMassElem::*get)(double&) const)
{
  // The getter arrives as a member pointer, so width and height share this code. If it returns
  // anything but eOk, the text stays empty and so does the cell.
  double value = 0.0;
  std::string text;
  if ((element.*get)(value) == Kymo::eOk)
    qorFormatLength(value, text);
  return text;
}

class QorDemoGroupedListDialog : public QorUiDlgBase {
public:
  QorDemoGroupedListDialog(QorAppKpx* application, const KyDbObjectIdArray& ids)
      : QorUiDlgBase(application, kListTemplate), mIds(ids)
  {
  }
  void defaultSectionName(std::string& out) const override { out = "GroupedListDialog"; }
  BOOL OnInitDialog() override
  {
    QorUiDlgBase::OnInitDialog();
    if (!mList.createOverControl(WS_VISIBLE | WS_TABSTOP | GLS_MULTISELECT | GLS_SORTHEADER |
                                     GLS_GRIDLINES,
                                 this, kList))
      return TRUE;
    mList.setName(qorDemoText(kNameHeading).c_str());
    // Width and height name this group as their parent; the style and fire columns pass null and
    // stand outside it.
    CListGroup* size = mList.addHeaderGroup(qorDemoText(kSizeGroup), 1, nullptr, VT_BSTR);
    CListGroup* width = mList.addColumn(qorDemoText(kWidthColumn), 70, size, VT_BSTR);
    CListGroup* height = mList.addColumn(qorDemoText(kHeightColumn), 70, size, VT_BSTR);
    CListGroup* style = mList.addColumn(qorDemoText(kStyleColumn), 90, nullptr, VT_BSTR);
    CListGroup* fire = mList.addColumn(qorDemoText(kFireRated), 70, nullptr, VT_BOOL);
    for (KyDbObjectId id : mIds)
      addRow(id, width, height, style, fire);
    mList.loadLayout(kLayoutSection, false);
    return TRUE;
  }
  void OnCancel() override
  {
    mList.saveLayout(kLayoutSection, false);
    QorUiDlgBase::OnCancel();
  }
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override
  {
    const auto* record = reinterpret_cast<const GLNMHDR*>(lParam);
    // The answer is a function pointer carried in an LRESULT. The cast hides its type from the
    // compiler, so the parameters of byCellText must stay those the list calls it with.
    if (wParam == kList && record->hdr.code == GLN_SORTCOMPARE) {
      *result = reinterpret_cast<LRESULT>(&byCellText);
      return TRUE;
    }
    return QorUiDlgBase::OnNotify(wParam, lParam, result);
  }

private:
  void addRow(KyDbObjectId id, CListGroup* width, CListGroup* height, CListGroup* style,
              CListGroup* fire)
  {
    KyDbOpenGuard<QorDbMassElem> element(id, KyDbOpenMode::eForRead);
    if (!element)
      return;
    char title[64];
    // The resource text is the format itself and must take exactly one string. A longer title is
    // cut to 63 characters and the terminator.
    std::snprintf(title, sizeof title, qorDemoText(kRowTitle).c_str(), id.handle().text().c_str());
    const int row = mList.insertRow(title, static_cast<LPARAM>(id.handle().value()), -1);
    if (row < 0)
      return;
    mList.setItemText(width, row, lengthText(*element, &QorDbMassElem::getWidth).c_str());
    mList.setItemText(height, row, lengthText(*element, &QorDbMassElem::getHeight).c_str());
    // Stays empty when the style cannot be opened; the row is still shown.
    std::string styleName;
    if (KyDbOpenGuard<QorDbMassElemStyle> s(element->styleId(), KyDbOpenMode::eForRead); s)
      styleName = s->recordName();
    mList.setItemText(style, row, styleName.c_str());
    CLgcData marked;
    // One text serves as column heading and as search mark: a match anywhere in the element's text
    // counts, with case respected.
    marked.value = CComVariant(element->text().find(qorDemoText(kFireRated)) != std::string::npos);
    mList.setItemValue(fire, row, marked);
  }

  // Only a reference: the caller's array must outlive the dialog, as the local one does until
  // DoModal returns.
  const KyDbObjectIdArray& mIds;
  CGroupedListCtrl mList;
};

} // namespace

void qorDemoShowGroupedList(QorAppKpx* application)
{
  const KyDbObjectIdArray ids = qorDemoModelSpaceMassElements(qorWorkingDatabase());
  if (ids.empty()) {
    kyutPrintf("%s", qorDemoText(kNoElements).c_str());
    return;
  }
  QorDemoGroupedListDialog dialog(application, ids);
  dialog.DoModal();
}
