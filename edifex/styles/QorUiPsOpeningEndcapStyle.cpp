// QorUiPsOpeningEndcapStyle.cpp - the opening endcap style sheet and its page.
#include "QorUiPsOpeningEndcapStyle.h"

#include "EdifexApp.h"
#include "KyWinCommCtrl.h"
#include "QorDbAccessUtils.h"
#include "QorDbWallStyle.h"
#include "QorEdifexStyles.h"
#include "QorRegDefs.h"
#include "QorTextUtils.h"
#include "QorUiCtrlCmbInPlace.h"
#include "QorUiPsWallPartStyles.h"

// Edits the four endcap styles of an opening endcap style in a two-column list and draws them as a
// sample. The page keeps the ids in mIds: loadFromObject fills them, OnInitDialog shows their
// names, a click starts an edit in the cell, and the kQorEndCellEdit message brings the choice
// back into the list and from there into mIds. applyToObject then writes mIds into the style. Rows
// are tied to positions by label through mRows, so loading must come before the dialog is set up.
IMPLEMENT_DYNAMIC(QorUiPsOpeningEndcapStyle, QorUiPsPlacedStyle)
IMPLEMENT_DYNCREATE(QorUiPpOpeningEndcapStyle, QorUiPpObject)

namespace {

constexpr unsigned kPositionHeading = 7171;
constexpr unsigned kEndcapHeading = 7170;
constexpr UINT kPictureBitmap = 1090;
constexpr const char* kFirstWidth = "FirstCol";
constexpr const char* kSecondWidth = "SecondCol";

} // namespace

QorUiPsOpeningEndcapStyle::QorUiPsOpeningEndcapStyle(CWnd* parent, const KyDbObjectIdArray& ids)
    : QorUiPsPlacedStyle(qorEdifexApp(), kCaption, parent, kSheetName, ids, 0, 3)
{
  addGeneralDictPage();
  addObjectPage(new QorUiPpOpeningEndcapStyle);
  addCustomPages();
}

void QorUiPsOpeningEndcapStyle::updateViewer(QorUiViewerDrawable& drawable)
{
  KyDbObject* object = nullptr;
  if (getStyleObject(object, KyDbOpenMode::eForWrite) != Kymo::eOk)
    return;
  applyToObject(object);
  const auto* style = QorDbOpeningEndcapStyle::cast(object);
  if (!style)
    return;
  // Each endcap is closed again before the next one opens. A position whose style can't be opened
  // adds nothing to the sample, and a style named at two positions is drawn twice.
  for (KyDbObjectId id : {style->endcapStyleId1(), style->endcapStyleId2(), style->endcapStyleId3(),
                          style->endcapStyleId4()})
    if (KyDbOpenGuard<QorDbEndcapStyle> endcap(id, KyDbOpenMode::eForRead); endcap)
      qorDrawEndcapStyleSample(*endcap, drawable);
}

QorUiPpOpeningEndcapStyle::QorUiPpOpeningEndcapStyle() : QorUiPpObject(qorEdifexApp(), kTemplate, 0)
{
  QorDictEndcapStyle styles(qorWorkingDatabase());
  if (!styles.isValid(false))
    return;
  if (const Kymo::ErrorStatus es = styles.getNameIdList(mEndcapStyles); es != Kymo::eOk)
    qorTraceErrorStatus(es);
}

void QorUiPpOpeningEndcapStyle::DoDataExchange(CDataExchange* dx)
{
  QorUiPpObject::DoDataExchange(dx);
  DDX_Control(dx, kPicture, mPicture);
  DDX_Control(dx, kPositions, mPositions);
}

void QorUiPpOpeningEndcapStyle::loadFromObject(KyDbObject* object)
{
  const auto* style = QorDbOpeningEndcapStyle::cast(object);
  if (!style || !isFirstObjectLoad())
    return;
  mIds = {style->endcapStyleId1(), style->endcapStyleId2(), style->endcapStyleId3(),
          style->endcapStyleId4()};
  // Positions count from 1 and the arrays from 0: the label at index 2 maps to position 3, whose
  // id is mIds[2].
  for (int position = 1; position <= 4; ++position)
    mRows[qorEdifexText(kPositionLabels[std::size_t(position - 1)])] = position;
}

void QorUiPpOpeningEndcapStyle::applyToObject(KyDbObject* object)
{
  auto* style = QorDbOpeningEndcapStyle::cast(object);
  if (!style)
    return;
  // Each setter takes the id at its own number less one, also where 4 is written ahead of 3.
  style->setEndcapStyleId1(mIds[0]);
  style->setEndcapStyleId2(mIds[1]);
  style->setEndcapStyleId4(mIds[3]);
  style->setEndcapStyleId3(mIds[2]);
}

void QorUiPpOpeningEndcapStyle::persistSettings(bool load, int reason)
{
  QorUiPpObject::persistSettings(load, reason);
  KyDbDatabase* drawing = mIds[0].database();
  const std::string section = defaultSectionName();
  if (!drawing || section.empty())
    return;
  const QorRegDefsUi settings(drawing, getApplication(), section);
  if (load) {
    // With nothing stored the columns open 110 wide. The halves in OnInitDialog serve widths still
    // at -1 because nothing was read, and stored ones of 0 or less.
    mFirstWidth = settings.getInt(kFirstWidth, 110);
    mSecondWidth = settings.getInt(kSecondWidth, 110);
    return;
  }
  takeWidths();
  // Kept where they are read: widths stored by unit would never come back.
  settings.setInt(kFirstWidth, mFirstWidth);
  settings.setInt(kSecondWidth, mSecondWidth);
}

BOOL QorUiPpOpeningEndcapStyle::OnInitDialog()
{
  QorUiPpObject::OnInitDialog();
  mPicture.setBitmap(kPictureBitmap, 0, 0);
  addDynamicControl(&mPicture, 0, 0, 0, 0);
  addDynamicControl(&mPositions, 0, 100, 0, 0);
  mPositions.SetExtendedStyle(mPositions.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
  // A stored width of 0 would hide its column for good, as a column that
  // narrow can't be caught to widen it: it falls back to halves as a
  // negative one does.
  int first = mFirstWidth, second = mSecondWidth;
  // One unusable width resets both: a client area 301 wide gives 150 and 147.
  if (first <= 0 || second <= 0) {
    RECT client{};
    mPositions.GetClientRect(&client);
    const int width = client.right - client.left;
    first = width / 2;
    second = width / 2 - 3;
  }
  mPositions.InsertColumn(0, qorEdifexText(kPositionHeading).c_str(), LVCFMT_LEFT, first);
  mPositions.InsertColumn(1, qorEdifexText(kEndcapHeading).c_str(), LVCFMT_LEFT, second);
  // Each row goes to the top: the rows end in reverse byte order of their labels.
  for (const auto& [label, position] : mRows) {
    mPositions.InsertItem(0, label.c_str());
    QorRmCString name;
    mEndcapStyles.getNameById(mIds[std::size_t(position - 1)], name);
    mPositions.SetItemText(0, 1, name.c_str());
  }
  return TRUE;
}

BOOL QorUiPpOpeningEndcapStyle::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
  const auto* header = reinterpret_cast<const NMHDR*>(lParam);
  // A list view sends NM_CLICK with an NMITEMACTIVATE that begins with the NMHDR, so the cast
  // holds only once both the id and the code match.
  if (header && int(header->idFrom) == kPositions && header->code == NM_CLICK) {
    onPositionsClick(*reinterpret_cast<const NMITEMACTIVATE*>(header));
    if (result)
      *result = 0;
    return TRUE;
  }
  return QorUiPpObject::OnNotify(wParam, lParam, result);
}

void QorUiPpOpeningEndcapStyle::onPositionsClick(const NMITEMACTIVATE& click)
{
  int row = -1, column = -1;
  // Column 0 holds the labels by which rows are matched to positions, so a click there starts no
  // edit.
  if (qorHitListCell(mPositions, click.ptAction, row, column) && column != 0)
    qorEditListCellInPlace(row, 1, mPositions, this, mEndcapStyles);
}

void QorUiPpOpeningEndcapStyle::takeWidths()
{
  // Without a window the widths taken last stay as they are, so a save after the list is gone
  // still has them.
  if (!mPositions.m_hWnd)
    return;
  mFirstWidth = mPositions.GetColumnWidth(0);
  mSecondWidth = mPositions.GetColumnWidth(1);
}

LRESULT QorUiPpOpeningEndcapStyle::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
  // The widths are kept after the sheet is gone, as Cancel saves them then.
  if (message == WM_DESTROY)
    takeWidths();
  if (message != kQorEndCellEdit)
    return QorUiPpObject::WindowProc(message, wParam, lParam);
  // Only a wParam of 1 changes anything; the message is answered with 1 either way. The cell is
  // written first because writeBack() reads the ids from the list.
  if (wParam == 1) {
    qorWriteCellEdit(mPositions, qorCellEditOf(lParam), mEndcapStyles);
    writeBack();
  }
  return 1;
}

void QorUiPpOpeningEndcapStyle::writeBack()
{
  // The callback gets the position that mRows gives for a row's label, so position 2 lands in
  // mIds[1] wherever its row stands in the list.
  qorReadCellChoices(mPositions, mRows, mEndcapStyles, [this](int position, KyDbObjectId id) {
    mIds[std::size_t(position - 1)] = id;
  });
}
