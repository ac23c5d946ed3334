// QorPanelsDemoControls.cpp - PANELDEMO Controls: the panel module's combo
// boxes, lists and buttons over picked mass elements.
#include "QorPanelsDemoControls.h"

#include <string>
#include <vector>

#include "KyDbDatabase.h"
#include "KyRxHost.h"
#include "QorDbAccessUtils.h"
#include "QorDbMassElem.h"
#include "QorDbMassElemStyle.h"
#include "QorMassElemOpsCommand.h"
#include "QorPanelsDemoText.h"
#include "QorResourceManager.h"
#include "QorStrObjIdList.h"
#include "QorUiComboBoxEx.h"
#include "QorUiComboDictRecords.h"
#include "QorUiComboLtype.h"
#include "QorUiCtrlCheckList.h"
#include "QorUiCtrlListObject.h"
#include "QorUiDlgBase.h"

namespace {

// Edits several picked mass elements through one dialog. The picks that open as mass elements are
// reduced by sharedValues to one set of values, which the dialog shows on opening. OK copies the
// controls' state into the dialog's public fields, and the command then reopens the elements for
// write and applies what was chosen. Style, colour and linetype are applied on a choice, while the
// marks in the text are rewritten on each element that opens. No element stays open while the
// dialog is up.
enum DemoControlsText : unsigned {
  kSelect = 130,
  kNonePicked = 131,
  kChanged = 132,
  kFirstMark = 133,
  // The marks' texts are consecutive, 133 to 136, and are reached as kFirstMark + m; a fifth mark
  // would run into kElementColumn.
  kMarkCount = 4,
  kElementColumn = 137,
};

constexpr UINT kTemplate = 130;
constexpr int kStyle = 1301;
constexpr int kColor = 1302;
constexpr int kLtype = 1303;
constexpr int kMarks = 1304;
constexpr int kRecords = 1305;
constexpr int kKinds = 1306;
constexpr int kSameStyle = 1307;
constexpr int kStyleList = 1308;

/// What the picked elements hold: each value, or that they differ.
struct Shared {
  // The first opened element's style, kept even when stylesDiffer is set.
  KyDbObjectId style;
  bool stylesDiffer = false;
  // Colour and linetype come from the first element that opens and carry no flag for differing
  // values.
  int color = 7;
  std::string linetype;
  // Starts all true because sharedValues can only clear a mark, never set one.
  std::vector<bool> marked = std::vector<bool>(kMarkCount, true);
};

bool hasMark(const std::string& text, unsigned mark)
{
  return text.find(qorDemoText(kFirstMark + mark)) != std::string::npos;
}

Shared sharedValues(const KyDbObjectIdArray& ids)
{
  Shared shared;
  bool first = true;
  for (KyDbObjectId id : ids) {
    KyDbOpenGuard<QorDbMassElem> element(id, KyDbOpenMode::eForRead);
    if (!element)
      continue;
    if (first) {
      shared.style = element->styleId();
      shared.color = element->colorIndex();
      shared.linetype = element->linetype();
    }
    // Comparing with the first element is enough: styles A, A, B leave style at A with
    // stylesDiffer set, and the flag stays set from then on.
    shared.stylesDiffer = shared.stylesDiffer || element->styleId() != shared.style;
    for (unsigned m = 0; m < kMarkCount; ++m)
      shared.marked[m] = shared.marked[m] && hasMark(element->text(), m);
    // Cleared only after an element has opened, so an id that fails to open never becomes the
    // basis for comparison.
    first = false;
  }
  return shared;
}

// Holds references to the shared values and the style dictionary, so both must outlive it. The
// style combo, colour, linetype and marks are what OnOK reads back; the remaining controls do not
// affect the elements.
class QorDemoControlsDialog : public QorUiDlgBase {
public:
  QorDemoControlsDialog(QorAppKpx* application, const Shared& shared, QorDictMassElemStyle& styles)
      : QorUiDlgBase(application, kTemplate), mShared(shared), mStyles(styles),
        mStyle(QorDbMassElemStyle::desc()), mRecords(&styles, true), mSameStyle(true, true),
        mStyleList(QorDbMassElemStyle::desc())
  {
  }
  void defaultSectionName(std::string& out) const override { out = "ControlsDialog"; }
  void DoDataExchange(CDataExchange* dx) override
  {
    qorDdxComboExObject(dx, kStyle, mStyle);
    qorDdxComboExClass(dx, kKinds, mKinds);
    qorDdxCheckList(dx, kMarks, mMarks);
    DDX_Control(dx, kRecords, mRecords);
    DDX_Control(dx, kSameStyle, mSameStyle);
    qorDdxListObject(dx, kStyleList, mStyleList);
  }
  BOOL OnInitDialog() override
  {
    // The base call comes first because its data exchange attaches the control members that the
    // lines below fill.
    QorUiDlgBase::OnInitDialog();
    QorStrObjIdList names;
    mStyles.getNameIdList(names);
    int index = -1;
    names.findId(mShared.style, index);
    mStyle.fillFromList(names, mShared.stylesDiffer ? -1 : index);
    mStyleList.fill(names, mShared.stylesDiffer ? -1 : index);
    if (mShared.stylesDiffer) {
      mStyle.showVariesItem(true);
      mStyle.selectVariesItem();
      mStyleList.allowVaries(true);
      mStyleList.addVariesItem(true);
    }
    mSameStyle.setState(mShared.stylesDiffer ? 2 : 1);
    mKinds.fill({QorDbMassElem::desc()}, 0);
    mColor.setColorIndex(mShared.color);
    mColor.createFromControl(WS_VISIBLE | WS_TABSTOP | QorComboColor::kAllowMetaColors, kColor,
                             this);
    mLtype.initialize(this, kLtype, mShared.linetype.c_str());
    // Remembers the name as the combo itself reports it, so OnOK compares like with like when it
    // looks for a change.
    mShownLinetype = mLtype.selectedName();
    std::vector<QorUiCtrlCheckList::Entry> marks;
    std::vector<int> checked;
    for (unsigned m = 0; m < kMarkCount; ++m) {
      // The entry carries the mark's index, which markedText later adds to kFirstMark to find the
      // text again.
      marks.push_back({qorDemoText(kFirstMark + m), m, -1});
      if (mShared.marked[m])
        checked.push_back(static_cast<int>(m));
    }
    mMarks.fill(marks, checked);
    mStyleList.InsertColumn(0, qorDemoText(kElementColumn).c_str(), LVCFMT_LEFT, 200);
    return TRUE;
  }
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
  {
    // Set by the notification, not by comparing indexes, and never cleared, so going back to the
    // first colour still counts as a choice.
    if (LOWORD(wParam) == kColor && HIWORD(wParam) == QorComboColor::kChanged)
      colorChanged = true;
    return QorUiDlgBase::OnCommand(wParam, lParam);
  }
  void OnOK() override
  {
    // A failed exchange returns before the base OnOK, which keeps the dialog open.
    if (!UpdateData(TRUE))
      return;
    // While the combo still shows the varies item, the elements keep their own styles.
    styleChosen = !mStyle.isMixed();
    style = mStyle.objectIdAt(mStyle.currentSelection());
    color = mColor.colorIndex();
    // Left empty when the name is unchanged; the caller takes empty as leaving the linetypes
    // alone.
    if (mLtype.selectedName() != mShownLinetype)
      linetype = mLtype.selectedName();
    mMarks.getCheckedItems(marks);
    QorUiDlgBase::OnOK();
  }

  bool styleChosen = false;
  KyDbObjectId style;
  bool colorChanged = false;
  int color = 7;
  std::string linetype;
  std::vector<int> marks;

private:
  const Shared& mShared;
  QorDictMassElemStyle& mStyles;
  QorUiComboExObject mStyle;
  QorComboColor mColor;
  QorUiComboLtype mLtype;
  QorUiCtrlCheckList mMarks;
  QorUiComboDictRecords mRecords;
  QorUiComboExClass mKinds;
  QorUiCtrlCheckButton mSameStyle;
  QorUiCtrlListObject mStyleList;
  std::string mShownLinetype;
};

/// The element's text keeps what it says besides the marks; the marks left checked follow it.
std::string markedText(const std::string& text, const std::vector<int>& marks)
{
  std::string kept;
  std::size_t from = 0;
  while (from <= text.size()) {
    // Without a further separator the word runs to the end of the text. In "oak, M1" the first
    // word ends at 3 and the next starts at 5; that one ends at 7, so from becomes 9 and the loop
    // stops.
    const std::size_t comma = std::min(text.find(", ", from), text.size());
    const std::string word = text.substr(from, comma - from);
    bool isMark = false;
    for (unsigned m = 0; m < kMarkCount; ++m)
      isMark = isMark || word == qorDemoText(kFirstMark + m);
    // Empty words are dropped too, so a doubled or trailing separator disappears.
    if (!word.empty() && !isMark)
      kept += (kept.empty() ? "" : ", ") + word;
    from = comma + 2;
  }
  // Marks are added after the kept words in the list's order, so one that stood in the middle of
  // the text moves to the end.
  for (int m : marks)
    kept += (kept.empty() ? "" : ", ") + qorDemoText(kFirstMark + static_cast<unsigned>(m));
  return kept;
}

} // namespace

void qorDemoEditWithControls(QorAppKpx* application)
{
  KyDbObjectIdArray ids;
  for (KyDbObjectId id : qorPickObjects(qorDemoText(kSelect).c_str()))
    if (KyDbOpenGuard<QorDbMassElem> element(id, KyDbOpenMode::eForRead); element)
      ids.push_back(id);
  if (ids.empty()) {
    kyutPrintf("%s", qorDemoText(kNonePicked).c_str());
    return;
  }
  KyDbDatabase* database = qorWorkingDatabase();
  qorStandardMassElemStyleId(database);
  QorDictMassElemStyle styles(database);
  if (!styles.isValid())
    return;
  const Shared shared = sharedValues(ids);
  QorDemoControlsDialog dialog(application, shared, styles);
  if (dialog.DoModal() != IDOK)
    return;
  int changed = 0;
  for (KyDbObjectId id : ids) {
    // An element that cannot be opened for write is passed over and not counted, so the number
    // reported may be smaller than the number picked.
    KyDbOpenGuard<QorDbMassElem> element(id, KyDbOpenMode::eForWrite);
    if (!element)
      continue;
    if (dialog.styleChosen && !dialog.style.isNull())
      element->setStyleId(dialog.style);
    if (dialog.colorChanged)
      element->setColorIndex(static_cast<std::uint16_t>(dialog.color));
    if (!dialog.linetype.empty())
      element->setLinetype(dialog.linetype);
    element->setText(markedText(element->text(), dialog.marks).c_str());
    ++changed;
  }
  // The resource text serves as the format and has to take one integer.
  kyutPrintf(qorDemoText(kChanged).c_str(), changed);
}
