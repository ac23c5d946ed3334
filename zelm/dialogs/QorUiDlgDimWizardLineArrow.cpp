// QorUiDlgDimWizardLineArrow.cpp - the line-and-arrow page and its
// arrowhead block chooser.
#include "QorUiDlgDimWizardLineArrow.h"

#include <algorithm>
#include <strings.h>

#include "KyDbDatabase.h"
#include "KyDbSymbolTable.h"
#include "QorShortcuts.h"
#include "QorSymbolTables.h"
#include "QorTazmirApp.h"
#include "QorZelmWizardData.h"

namespace {

// Lets the user set the two arrowheads and three lengths of the current display set and writes
// each change straight to the wizard data. refresh() copies the data into the controls; the
// control handlers copy values back, most of them through a pointer to the matching setter.
// Choosing the user entry opens a modal chooser that lists the drawing's blocks and hands back an
// id and a name. The page remembers the last accepted row of each arrowhead, so that a cancelled
// chooser can be undone. The arrowhead tables have to be filled before refresh() looks names up in
// them.
constexpr unsigned kNoBlockChosenText = 30850;
constexpr unsigned kLengthLabels[] = {30409, 30412, 30410};

} // namespace

// ---- Arrowhead block chooser

BEGIN_MESSAGE_MAP(QorUiDlgDimWizardArrowheadBlock, QorUiDlgBase)
ON_CBN_SELCHANGE(QorUiDlgDimWizardArrowheadBlock::kBlockCombo, onBlockChosen)
END_MESSAGE_MAP()

QorUiDlgDimWizardArrowheadBlock::QorUiDlgDimWizardArrowheadBlock(CWnd* parent)
    : QorUiDlgBase(qorTazmirApp(), kTemplate, parent)
{
}

int QorUiDlgDimWizardArrowheadBlock::getSelectedBlock(KyDbObjectId& id, std::string& name) const
{
  // The null id marks that nothing was chosen, so a caller must see 0 before it uses the outputs.
  if (mChosenId.isNull())
    return 2;
  id = mChosenId;
  name = mChosenName;
  return 0;
}

void QorUiDlgDimWizardArrowheadBlock::DoDataExchange(CDataExchange* dx)
{
  QorUiDlgBase::DoDataExchange(dx);
  DDX_Control(dx, kBlockCombo, mBlocks);
}

BOOL QorUiDlgDimWizardArrowheadBlock::OnInitDialog()
{
  QorUiDlgBase::OnInitDialog();
  KyDbObjectIdArray ids;
  // A failed query leaves the list empty; OK then warns through onBlockChosen() and yields no
  // block.
  if (qorGetBlockRecordIds(ids, true, true, true, true) != Kymo::eOk)
    return TRUE;
  std::vector<std::pair<std::string, KyDbObjectId>> blocks;
  for (KyDbObjectId id : ids)
    if (std::string name; qorGetSymbolRecordName(id, name) == Kymo::eOk)
      blocks.emplace_back(name, id);
  // Names sort without regard to case, so dot comes before Tick, where a plain comparison would
  // put the capitals first. The stable sort keeps names that differ only in case in the order they
  // were found.
  std::ranges::stable_sort(blocks, [](const auto& a, const auto& b) {
    return strcasecmp(a.first.c_str(), b.first.c_str()) < 0;
  });
  for (const auto& [name, id] : blocks)
    if (name.front() != '_') {
      // The item's data numbers its block in the dialog's list: ids are wider.
      mBlocks.SetItemData(mBlocks.AddString(name.c_str()), DWORD_PTR(mBlockIds.size()));
      mBlockIds.push_back(id);
    }
  mBlocks.SetCurSel(0);
  UpdateData(FALSE);
  return TRUE;
}

void QorUiDlgDimWizardArrowheadBlock::onBlockChosen()
{
  const int item = mBlocks.GetCurSel();
  if (item < 0) {
    qorShowWarning(qorTazmirLoadString(kNoBlockChosenText).c_str());
    return;
  }
  // The row's data, not the row number, leads to the id, so the pairing holds even if the combo
  // orders its rows itself.
  mChosenId = mBlockIds[mBlocks.GetItemData(item)];
  CString text;
  mBlocks.GetLBText(item, text);
  mChosenName = text.GetString();
}

void QorUiDlgDimWizardArrowheadBlock::OnOK()
{
  // The first row is preselected without a notification, so the selection is read here in case the
  // user accepts it as it stands. The dialog closes even after the warning.
  onBlockChosen();
  QorUiDlgBase::OnOK();
}

// ---- Line-and-arrow page

BEGIN_MESSAGE_MAP(QorUiDlgDimWizardLineArrow, QorUiDlgDimWizardValuePage)
ON_NOTIFY(UDN_DELTAPOS, QorUiDlgDimWizardLineArrow::kLength1Spin, onLength1Spin)
ON_CONTROL(EN_KILLFOCUS, QorUiDlgDimWizardLineArrow::kLength1Box, onLength1)
ON_CONTROL(EN_KILLFOCUS, QorUiDlgDimWizardLineArrow::kLength2Box, onLength2)
ON_CONTROL(EN_KILLFOCUS, QorUiDlgDimWizardLineArrow::kLength3Box, onLength3)
ON_CBN_SELCHANGE(QorUiDlgDimWizardLineArrow::kSetCombo, onSetChanged)
ON_CBN_SELCHANGE(QorUiDlgDimWizardLineArrow::kArrow1Combo, onArrow1)
ON_CBN_SELCHANGE(QorUiDlgDimWizardLineArrow::kArrow2Combo, onArrow2)
END_MESSAGE_MAP()

QorUiDlgDimWizardLineArrow::QorUiDlgDimWizardLineArrow(CWnd* parent, QorDimStyleWizardData* data,
                                                       const KyDbObjectId* currentSet)
    : QorUiDlgDimWizardValuePage(kTemplate, kSetCombo, parent, data, currentSet),
      mLength1(qorTazmirLoadString(kLengthLabels[0]).c_str(), QorEditBoxDist::kNotNegative),
      mLength2(qorTazmirLoadString(kLengthLabels[1]).c_str(), QorEditBoxDist::kNotNegative),
      mLength3(qorTazmirLoadString(kLengthLabels[2]).c_str(), QorEditBoxDist::kNotNegative)
{
  for (QorEditBoxDist* box : {&mLength1, &mLength2, &mLength3})
    prepareLengthBox(*box);
  // This is the one length that can be absent from the data, and the varies state is how the box
  // shows it.
  mLength3.allowVaries = true;
}

void QorUiDlgDimWizardLineArrow::DoDataExchange(CDataExchange* dx)
{
  QorUiDlgDimWizardValuePage::DoDataExchange(dx);
  bindCommon(dx);
  DDX_Control(dx, kArrow1Combo, mArrows[0].combo);
  DDX_Control(dx, kArrow2Combo, mArrows[1].combo);
  qorDdxEditBox(dx, kLength1Box, mLength1);
  qorDdxEditBox(dx, kLength2Box, mLength2);
  qorDdxEditBox(dx, kLength3Box, mLength3);
}

BOOL QorUiDlgDimWizardLineArrow::OnInitDialog()
{
  QorUiDlgDimWizardValuePage::OnInitDialog();
  for (Arrowhead& arrow : mArrows)
    arrow.combo.SetUseOrigin2(TRUE);
  // refresh() reaches showArrowhead(), which searches these tables; with them empty, a standard
  // arrowhead would be taken for a user block.
  fillArrowheadTables();
  refresh();
  UpdateData(FALSE);
  return TRUE;
}

void QorUiDlgDimWizardLineArrow::fillArrowheadTables()
{
  std::vector<std::string> texts, names;
  qorGetStandardArrowheads(texts, names);
  // The tables serve opposite directions: combo index to block name for storing a choice, block
  // name to shown text for finding the row of a stored name. The indexes hold only if the combo
  // lists its standard items in this same order.
  for (std::size_t i = 0; i < names.size(); ++i) {
    mBlockNames[int(i)] = names[i];
    mDisplayTexts.emplace(names[i], texts[i]);
  }
  for (Arrowhead& arrow : mArrows)
    arrow.selected = 0;
  // The last name stands for the user entry: with 20 names the indexes run from 0 to 19 and this
  // becomes 19.
  mUserEntry = int(names.size()) - 1;
}

INT_PTR QorUiDlgDimWizardLineArrow::cargoOf(KyDbObjectId block)
{
  // An unknown block is appended and none is ever removed, so a cargo keeps its meaning as long as
  // the page lives. The first block gets 1000 and the third 1002; a known block gets its old
  // number again.
  auto found = std::ranges::find(mUserBlocks, block);
  if (found == mUserBlocks.end())
    found = mUserBlocks.insert(mUserBlocks.end(), block);
  return kUserBlockCargo + INT_PTR(found - mUserBlocks.begin());
}

void QorUiDlgDimWizardLineArrow::showArrowhead(Arrowhead& arrow, const std::string& blockName)
{
  int index = -1;
  if (const auto standard = mDisplayTexts.find(blockName); standard != mDisplayTexts.end()) {
    index = arrow.combo.FindStringExact(-1, standard->second.c_str());
  } else {
    // A stored name without a standard text is taken for a user block and gets a recently used
    // item, so that there is a row to select.
    KyDbObjectId block;
    qorGetBlockRecordId(blockName.c_str(), mData->database(), block);
    index = arrow.combo.AddItemToMRU(blockName.c_str(), cargoOf(block));
  }
  // onArrowChosen() returns to this row when the chooser brings no block.
  arrow.selected = index;
  arrow.combo.SetCurSel(index);
}

void QorUiDlgDimWizardLineArrow::refresh()
{
  mCurrentSet = takeCurrentDisplaySet();
  mLength1.setValue(mData->getLineArrowLength1(mCurrentSet), false);
  mLength2.setValue(mData->getLineArrowLength2(mCurrentSet), false);
  bool isSet = false;
  const double length3 = mData->getLineArrowLength3(mCurrentSet, isSet);
  if (isSet) {
    mLength3.setValue(length3, false);
    mLength3Kept = length3;
  } else {
    // An unset length shows as varying, since a 0 in the box would look like a stored value.
    mLength3.varies = true;
    mLength3Kept = 0.0;
  }
  mLength3Unset = !isSet;
  showArrowhead(mArrows[0], mData->getArrowBlock1(mCurrentSet));
  showArrowhead(mArrows[1], mData->getArrowBlock2(mCurrentSet));
}

void QorUiDlgDimWizardLineArrow::onLength1()
{
  boxToData(mLength1, &QorDimStyleWizardData::setLineArrowLength1);
}

void QorUiDlgDimWizardLineArrow::onLength2()
{
  boxToData(mLength2, &QorDimStyleWizardData::setLineArrowLength2);
}

void QorUiDlgDimWizardLineArrow::onLength3()
{
  const KyDbObjectId current = takeCurrentDisplaySet();
  UpdateData(TRUE);
  // A number is stored and remembered. If the box varies although the data holds 2.5, the 2.5
  // comes back from mLength3Kept; if the data holds nothing, the box stays varying and nothing is
  // written.
  if (!mLength3.varies) {
    mData->setLineArrowLength3(current, mLength3.value());
    mLength3Kept = mLength3.value();
    mLength3Unset = false;
    return;
  }
  // A length the data holds can be changed here, never taken away.
  if (!mLength3Unset)
    mLength3.setValue(mLength3Kept, false);
  UpdateData(FALSE);
}

void QorUiDlgDimWizardLineArrow::onLength1Spin(NMHDR* header, LRESULT* result)
{
  spin(header, result, mLength1, &QorDimStyleWizardData::setLineArrowLength1);
}

void QorUiDlgDimWizardLineArrow::onArrow1()
{
  onArrowChosen(mArrows[0], &QorDimStyleWizardData::setArrowBlock1);
}

void QorUiDlgDimWizardLineArrow::onArrow2()
{
  onArrowChosen(mArrows[1], &QorDimStyleWizardData::setArrowBlock2);
}

void QorUiDlgDimWizardLineArrow::onArrowChosen(Arrowhead& arrow, BlockSetter set)
{
  const KyDbObjectId current = takeCurrentDisplaySet();
  const int index = arrow.combo.GetCurSel();
  // The user entry and any index above it open the chooser. No selection gives -1, which takes the
  // other branch, finds no name there and writes nothing.
  if (index >= mUserEntry) {
    QorUiDlgDimWizardArrowheadBlock chooser(this);
    KyDbObjectId chosen;
    std::string name;
    // IDOK alone is not enough, because the chooser also closes with nothing chosen, and
    // getSelectedBlock() then returns 2.
    if (chooser.DoModal() == IDOK && chooser.getSelectedBlock(chosen, name) == 0) {
      const KyDbObjectId previous = arrow.userBlock;
      arrow.userBlock = chosen;
      arrow.userName = name;
      // The block picked last time gives way to the new one. It goes first, because a removal
      // after the insertion could shift the index that AddItemToMRU() returned.
      if (const int old = arrow.combo.FindItemByCargo(cargoOf(previous)); old >= 0)
        arrow.combo.RemoveItemFromMRU(old);
      if (const int added = arrow.combo.AddItemToMRU(name.c_str(), cargoOf(chosen)); added != -1) {
        arrow.selected = added;
        arrow.combo.SetCurSel(added);
        (mData->*set)(current, name);
      }
    } else {
      // The combo already shows the row that was clicked, so the former row is put back; the data
      // was not touched.
      arrow.combo.SetCurSel(arrow.selected);
    }
  } else {
    if (const auto name = mBlockNames.find(index); name != mBlockNames.end())
      (mData->*set)(current, name->second);
    arrow.selected = index;
  }
  UpdateData(FALSE);
  arrow.combo.SetFocus();
}
