// QorPanelsDemoObjectList.cpp - PANELDEMO ObjectList: the drawing's mass
// elements edited in the object list of a dialog.
#include "QorPanelsDemoObjectList.h"

#include <cstdio>
#include <string>
#include <vector>

#include "KyAfxCollections.h"
#include "KyDbDatabase.h"
#include "KyDbSymbolTable.h"
#include "KyDbUnits.h"
#include "KyRxHost.h"
#include "QorDbAccessUtils.h"
#include "QorDbMassElem.h"
#include "QorDbMassElemStyle.h"
#include "QorEditBoxDist.h"
#include "QorPanelsDemoMass.h"
#include "QorPanelsDemoText.h"
#include "QorResourceManager.h"
#include "QorStrObjIdList.h"
#include "QorTextUtils.h"
#include "QorUiDlgBase.h"
#include "QorUiGridView.h"
#include "QorUiGroupedListCtrl.h"

namespace {

// Shows the width, height and style of the model space's mass elements as text in a dialog list,
// and after OK writes back only what was changed. readElements takes the texts once; the dialog
// edits a copy, and applyRow compares each edited row with the untouched one. The two vectors are
// paired by index, so neither may be reordered or resized between reading and applying. Sorting in
// the list is harmless because each list row carries its vector index.
enum DemoObjectListText : unsigned {
  kNameHeading = 240,
  kSizeGroup = 241,
  kWidthColumn = 242,
  kHeightColumn = 243,
  kStyleColumn = 244,
  kRowTitle = 245,
  kNoElements = 246,
  kChanged = 247,
};

enum ObjectListKey : int { kWidthKey, kHeightKey, kStyleKey };

constexpr UINT kTemplate = 240;
// Used both to create the list and in the message map; the two must agree or the handlers are not
// called.
constexpr UINT kList = 2401;

/// What a row shows of its element, and what OK compares with.
struct ElementValues {
  // Set when the element is read and left alone by the dialog; applyRow opens the element through
  // it.
  KyDbObjectId id;
  std::string width;
  std::string height;
  std::string style;
};

// A getter that fails gives an empty text, so the cell starts blank, and if left blank it counts
// as unchanged.
std::string lengthText(const QorDbMassElem& element,
                       Kymo::ErrorStatus (QorDbMassElem::*get)(double&) const)
{
  double value = 0.0;
  std::string text;
  if ((element.*get)(value) == Kymo::eOk)
    qorFormatLength(value, text);
  return text;
}

std::vector<ElementValues> readElements(const KyDbObjectIdArray& ids, const QorStrObjIdList& styles)
{
  std::vector<ElementValues> rows;
  for (KyDbObjectId id : ids) {
    KyDbOpenGuard<QorDbMassElem> element(id, KyDbOpenMode::eForRead);
    // An element that cannot be opened gets no row, so there can be fewer rows than ids; later
    // steps index the rows, not the ids.
    if (!element)
      continue;
    QorRmCString style;
    styles.getNameById(element->styleId(), style);
    rows.push_back({id, lengthText(*element, &QorDbMassElem::getWidth),
                    lengthText(*element, &QorDbMassElem::getHeight), style.str()});
  }
  return rows;
}

// Works directly on the caller's rows, which must outlive the dialog, and changes them only in
// OnOK.
class QorDemoObjectListDialog : public QorUiDlgBase {
public:
  QorDemoObjectListDialog(QorAppKpx* application, std::vector<ElementValues>& rows,
                          const QorStrObjIdList& styles)
      : QorUiDlgBase(application, kTemplate), mRows(rows), mStyles(styles)
  {
  }
  void defaultSectionName(std::string& out) const override { out = "ObjectListDialog"; }
  BOOL OnInitDialog() override
  {
    QorUiDlgBase::OnInitDialog();
    if (!mList.createOverControl(WS_VISIBLE | WS_TABSTOP | GLS_MULTISELECT | GLS_CLICKEDIT |
                                     GLS_SORTHEADER | GLS_GRIDLINES,
                                 this, kList))
      return TRUE;
    mList.setName(qorDemoText(kNameHeading).c_str());
    CListGroup* size = mList.addHeaderGroup(qorDemoText(kSizeGroup), 1, nullptr, VT_BSTR);
    const std::string width = qorDemoText(kWidthColumn);
    const std::string height = qorDemoText(kHeightColumn);
    mWidth = mList.addDistanceColumn(width, 80, kWidthKey, QorEditBoxDist::kPositive, width, size);
    mHeight =
        mList.addDistanceColumn(height, 80, kHeightKey, QorEditBoxDist::kPositive, height, size);
    mStyle = mList.addChoiceColumn(qorDemoText(kStyleColumn), 100, kStyleKey, nullptr);
    // Rows come after the columns because addRow fills cells through the column pointers set
    // above.
    for (std::size_t i = 0; i < mRows.size(); ++i)
      addRow(i);
    return TRUE;
  }
  void OnOK() override
  {
    // Rows move when sorted; each remembers its element by its index.
    for (int row = 0; row < mList.getRowCount(); ++row) {
      // If sorting brings element 2 to the top, getRowItem(0) returns 2 and the texts of list row
      // 0 go back into mRows[2].
      ElementValues& values = mRows[static_cast<std::size_t>(mList.getRowItem(row))];
      mList.getItemText(mWidth, row, values.width);
      mList.getItemText(mHeight, row, values.height);
      mList.getItemText(mStyle, row, values.style);
    }
    // Comes last: the base call ends the dialog, so the cell texts are collected before it.
    QorUiDlgBase::OnOK();
  }

private:
  void addRow(std::size_t index)
  {
    const ElementValues& values = mRows[index];
    char title[64];
    // The size limit cuts a long title at 63 characters instead of writing past the buffer.
    std::snprintf(title, sizeof title, qorDemoText(kRowTitle).c_str(),
                  values.id.handle().text().c_str());
    // The index stored here is what OnOK reads back with getRowItem.
    const int row = mList.insertRow(title, static_cast<LPARAM>(index), -1);
    // A row the list refuses keeps its original texts in mRows, so it is later seen as unchanged.
    if (row < 0)
      return;
    mList.setItemText(mWidth, row, values.width.c_str());
    mList.setItemText(mHeight, row, values.height.c_str());
    mList.setItemText(mStyle, row, values.style.c_str());
  }
  /// The drawing's styles, the row's own selected.
  void onGetChoices(NMHDR* header, LRESULT* result)
  {
    const auto* record = reinterpret_cast<const GLNMHDR*>(header);
    auto* entries = reinterpret_cast<CStringArray*>(record->extra);
    std::string current;
    mList.getItemText(mStyle, record->row, current);
    *result = -1;
    QorStrObjIdListIterator it(mStyles);
    for (it.start(); !it.done(); it.next()) {
      QorRmCString name;
      KyDbObjectId id;
      it.getCurrent(name, id);
      // The size before Add is the index this name is about to get: if the third style matches,
      // the array holds two names and the result is 2. With no match the result stays -1.
      if (name.str() == current)
        *result = entries->GetSize();
      entries->Add(name.str());
    }
  }
  void onSortCompare(NMHDR*, LRESULT* result)
  {
    *result = reinterpret_cast<LRESULT>(&QorUiGridView::compare);
  }

  std::vector<ElementValues>& mRows;
  const QorStrObjIdList& mStyles;
  QorUiGroupedListCtrl mList;
  // The column pointers are null until OnInitDialog has added the columns.
  CListGroup* mWidth = nullptr;
  CListGroup* mHeight = nullptr;
  CListGroup* mStyle = nullptr;
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(QorDemoObjectListDialog, QorUiDlgBase)
ON_NOTIFY(GLN_GETCHOICES, kList, onGetChoices)
ON_NOTIFY(GLN_SORTCOMPARE, kList, onSortCompare)
END_MESSAGE_MAP()

/// The length the list shows, when it reads as one and differs from the element's.
bool changedLength(const std::string& shown, const std::string& before, double& value)
{
  // The text is compared first, so an untouched cell is never parsed. If formatting rounds 10.126
  // to 10.13, parsing it back regardless would change the element merely because OK was pressed.
  return shown != before && kydbDisToF(shown, -1, value) == kKyDbRtNorm;
}

/// Writes a row's changed values into its element; whether any was taken.
bool applyRow(const ElementValues& shown, const ElementValues& before,
              const QorStrObjIdList& styles)
{
  double width = 0.0;
  double height = 0.0;
  KyDbObjectId style;
  const bool newWidth = changedLength(shown.width, before.width, width);
  const bool newHeight = changedLength(shown.height, before.height, height);
  // A name that is not in the style list is dropped here, and the element keeps its style.
  const bool newStyle = shown.style != before.style && styles.getIdByName(shown.style, style);
  if (!newWidth && !newHeight && !newStyle)
    return false; // an element the list left alone is not opened for write
  KyDbOpenGuard<QorDbMassElem> element(shown.id, KyDbOpenMode::eForWrite);
  if (!element)
    return false;
  bool changed = newWidth && element->setWidth(width) == Kymo::eOk;
  // The setter stands to the left of ||, so it runs even when an earlier value was taken; with
  // changed first, a new width would keep the new height from being written.
  changed = (newHeight && element->setHeight(height) == Kymo::eOk) || changed;
  changed = (newStyle && element->setStyleId(style) == Kymo::eOk) || changed;
  return changed;
}

} // namespace

void qorDemoEditObjectList(QorAppKpx* application)
{
  KyDbDatabase* database = qorWorkingDatabase();
  const KyDbObjectIdArray ids = qorDemoModelSpaceMassElements(database);
  // Also ends the command when there is no drawing, since the id list is then empty.
  if (ids.empty()) {
    kyutPrintf("%s", qorDemoText(kNoElements).c_str());
    return;
  }
  qorStandardMassElemStyleId(database);
  QorStrObjIdList styles;
  // Without a valid dictionary the list stays empty: style cells offer no choices and no style can
  // be changed.
  if (QorDictMassElemStyle dictionary(database); dictionary.isValid())
    dictionary.getNameIdList(styles);
  const std::vector<ElementValues> before = readElements(ids, styles);
  std::vector<ElementValues> rows = before;
  QorDemoObjectListDialog dialog(application, rows, styles);
  if (dialog.DoModal() != IDOK)
    return;
  // One command, so one UNDO takes back every element the list changed.
  int changed = 0;
  // Counts elements, not values: a row with both a new width and a new height adds one.
  for (std::size_t i = 0; i < rows.size(); ++i)
    changed += applyRow(rows[i], before[i], styles) ? 1 : 0;
  kyutPrintf(qorDemoText(kChanged).c_str(), changed);
}
