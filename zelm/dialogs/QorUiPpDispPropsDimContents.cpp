// QorUiPpDispPropsDimContents.cpp - the contents page: its kinds, the chain
// and kind lists, the summary and the child shown.
#include "QorUiPpDispPropsDimContents.h"

#include <algorithm>

#include "KyRxClass.h"
#include "KyRxHost.h"
#include "KyWinImage.h"
#include "QorCommonImages.h"
#include "QorDbDispPropsDimGroup.h"
#include "QorRmFormat.h"
#include "QorRmWindows.h"
#include "QorShortcuts.h"
#include "QorTazmirApp.h"
#include "QorTextUtils.h"
#include "QorUiDlgChildDispPropsDimContents.h"
#include "QorZelmServices.h"

// Runs a property page that edits, chain by chain, what a dimension group measures on each kind of
// object. The constructor builds one child dialog per kind, loading hands the object to all of
// them, and the selected kind's child is shown over a placeholder. A change in a child comes back
// through onChildChanged(), which works out the check marks and the summary again by asking the
// children. The page keeps a plain pointer to the display properties it loaded, so that object
// must outlive its use here. All kinds must be added before the kind list is filled, because its
// rows point into mKinds.
IMPLEMENT_DYNCREATE(QorUiPpDispPropsDimContents, QorUiPpObject)

namespace {

constexpr unsigned kChainRowText = 30365;
constexpr unsigned kChainHeadingText = 30366;
constexpr unsigned kRowNotAddedText = 30824;
constexpr unsigned kRowDataNotSetText = 30825;
constexpr unsigned kCustomTipText = 30391;
constexpr unsigned kOtherName = 30375, kOtherTip = 30395;
constexpr int kWallOpeningIcon = 28712, kOtherIcon = 28713, kOpeningIcon = 28714;
constexpr int kCurveSharedIcon = 54;

using Child = std::unique_ptr<QorUiDlgChildDispPropsDimContentsBase>;

/// Each kind's own member class, so that the page can tell the kinds apart.
template <class Member> Child makeChild()
{
  return std::make_unique<Member>();
}

/// The fixed kinds before the custom ones: child, name, tip, class name.
struct KindRow {
  // A function pointer can sit in a constexpr table where a finished child could not, and each
  // page calls it to get children of its own.
  Child (*make)();
  unsigned name, tip;
  const char* className;
};
// The order here is the order in the kind list. Two rows share the class QorDbOpeningBase, so a
// class name alone does not identify a kind.
constexpr KindRow kKindRows[] = {
    {makeChild<QorUiDlgChildDispPropsDimContentsWall>, 30378, 30398, "QorDbWall"},
    {makeChild<QorUiDlgChildDispPropsDimContentsWallOpening>, 30379, 30394, "QorDbOpeningBase"},
    {makeChild<QorUiDlgChildDispPropsDimContentsMassElement>, 30374, 30393, "QorDbMassElem"},
    {makeChild<QorUiDlgChildDispPropsDimContentsCurtainWall>, 30372, 30390,
     "QorDbCurtainWallLayout"},
    {makeChild<QorUiDlgChildDispPropsDimContentsWindowAssembly>, 30380, 30399,
     "QorDbWindowAssembly"},
    {makeChild<QorUiDlgChildDispPropsDimContentsStructural>, 30377, 30397, "QorDbStructuralMember"},
    {makeChild<QorUiDlgChildDispPropsDimContentsStandaloneOpeningBase>, 30376, 30396,
     "QorDbOpeningBase"},
    {makeChild<QorUiDlgChildDispPropsDimContentsLayoutGrid2d>, 30373, 30392, "QorDbLayoutGrid2d"},
    {makeChild<QorUiDlgChildDispPropsDimContentsKymotexEntity>, 30371, 30389, "KyDbCurve"},
};

std::string text(unsigned id)
{
  return qorTazmirLoadString(id);
}

template <class... Args> std::string formatted(unsigned id, const Args&... args)
{
  const std::string format = text(id);
  std::string out;
  // A failed format shows the raw pattern instead of an empty text.
  return QorRmFormat::format(out, format, args...) ? out : format;
}

/// The icon of a kind's row in the page's image list; -1 for none.
int addKindIcon(CImageList& images, const QorUiDlgChildDispPropsDimContentsBase& child)
{
  const KyRxClass* cls = child.getObjectClass();
  // A class that was not found costs the kind its icon, not its row.
  if (!cls)
    return -1;
  // Zero means that no fixed icon applies, and the class is then asked for its own picture. Curves
  // leave early with a shared icon, whose handle is not destroyed here.
  int resource = 0;
  // Both opening kinds report this class, so the type of the child decides between their icons.
  if (cls->name() == std::string("QorDbOpeningBase"))
    resource = dynamic_cast<const QorUiDlgChildDispPropsDimContentsWallOpening*>(&child)
                   ? kWallOpeningIcon
                   : kOpeningIcon;
  else if (cls->name() == std::string("QorDbGeo"))
    resource = kOtherIcon;
  else if (cls->name() == std::string("KyDbCurve"))
    return images.Add(QorCommonImages().getIconHandle(kCurveSharedIcon));
  HICON icon = nullptr;
  if (resource != 0) {
    icon = ::LoadIcon(AfxGetResourceHandle(), MAKEINTRESOURCE(resource));
  } else if (const std::unique_ptr<QorIcon> pixels = qorGetClassIcon(cls)) {
    icon = kyGdiIconFromPixels(pixels->width, pixels->height, pixels->rgba.data());
  }
  if (!icon)
    return -1;
  const int image = images.Add(icon);
  DestroyIcon(icon);
  return image;
}

} // namespace

BEGIN_MESSAGE_MAP(QorUiPpDispPropsDimContents, QorUiPpObject)
ON_CONTROL(CLBN_CHKCHANGE, QorUiPpDispPropsDimContents::kChainList, onChainCheckChange)
ON_LBN_SELCHANGE(QorUiPpDispPropsDimContents::kChainList, onChainSelChange)
ON_NOTIFY(LVN_ITEMCHANGED, QorUiPpDispPropsDimContents::kKindList, onKindItemChanged)
ON_NOTIFY(LVN_GETINFOTIP, QorUiPpDispPropsDimContents::kKindList, onKindInfoTip)
END_MESSAGE_MAP()

QorUiPpDispPropsDimContents::QorUiPpDispPropsDimContents()
    : QorUiPpObject(qorTazmirApp(), kTemplate, 0), mChildHandler(this, &mPlaceholder)
{
  // Has to stay alive across addKinds(), which loads the names and tips of the kinds.
  const QorRmResourceSwitch resources(qorTazmirAppName());
  addKinds();
}

QorUiPpDispPropsDimContents::~QorUiPpDispPropsDimContents()
{
  // The windows go while the child objects are still whole. Left to the CWnd destructor, the
  // derived part would already be gone and its message handlers would not run.
  for (QorUiDlgChildInfo& kind : mKinds)
    if (kind.child && kind.child->m_hWnd)
      kind.child->DestroyWindow();
}

void QorUiPpDispPropsDimContents::addKinds()
{
  for (const KindRow& row : kKindRows)
    addChild(text(row.name), text(row.tip), row.make(), kyrxFindClass(row.className));
  // Classes registered later for their own contents, each with the custom child.
  if (const QorZelmServices* services = qorZelmServices())
    for (const std::string& name : services->customClasses())
      if (const KyRxClass* cls = kyrxFindClass(name)) {
        // Names without a registered class never get here. With the display name Ramp, the tip is
        // the custom text followed by Ramp and a full stop.
        std::string shown;
        qorGetClassDisplayName(cls, shown);
        addChild(shown, text(kCustomTipText) + shown + ".",
                 std::make_unique<QorUiDlgChildDispPropsDimContentsCustom>(), cls);
      }
  // The general kind closes the list, after the fixed and the custom ones.
  addChild(text(kOtherName), text(kOtherTip), makeChild<QorUiDlgChildDispPropsDimContentsOther>(),
           kyrxFindClass("QorDbGeo"));
}

void QorUiPpDispPropsDimContents::addChild(
    std::string name, std::string tip, std::unique_ptr<QorUiDlgChildDispPropsDimContentsBase> child,
    const KyRxClass* objectClass)
{
  // The class goes in first, so that initContentsKeys() runs with it already set.
  child->setObjectClass(objectClass);
  child->initContentsKeys();
  // Growing the vector can move the earlier entries, so no pointer to one may be held yet.
  mKinds.push_back({std::move(name), std::move(tip), std::move(child)});
}

void QorUiPpDispPropsDimContents::DoDataExchange(CDataExchange* dx)
{
  QorUiPpObject::DoDataExchange(dx);
  DDX_Control(dx, kPlaceholder, mPlaceholder);
  DDX_Control(dx, kKindList, mKindList);
  DDX_Control(dx, kChainList, mChainList);
  DDX_Control(dx, kSummary, mSummary);
}

BOOL QorUiPpDispPropsDimContents::OnInitDialog()
{
  QorUiPpObject::OnInitDialog();
  // Inserting rows raises LVN_ITEMCHANGED, and the flag makes onKindItemChanged() ignore it until
  // the children are prepared.
  mFilling = true;
  mChainList.SetCheckStyle(BS_AUTOCHECKBOX);
  fillKindList();
  fillChainList();
  mChainList.SetCurSel(0);
  mCurrentChain = mChainList.GetCurSel() >= 0 ? int(mChainList.GetItemData(0)) : -1;
  // SetCurSel() sends no LBN_SELCHANGE, so the handler is called by hand to set the heading.
  onChainSelChange();
  updateSummary();
  for (QorUiDlgChildInfo& kind : mKinds)
    mChildHandler.prepareChild(kind.child.get());
  mFilling = false;
  // With the flag down again, this selection does reach onKindItemChanged(), which brings up the
  // first child.
  if (mKindList.GetItemCount() > 0)
    mKindList.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  return TRUE;
}

void QorUiPpDispPropsDimContents::fillKindList()
{
  mKindList.SetExtendedStyle(mKindList.GetExtendedStyle() | LVS_EX_INFOTIP);
  mKindList.DeleteAllItems();
  mImages.Create(16, 16, ILC_COLOR32 | ILC_MASK, 0, 1);
  mKindList.SetImageList(&mImages, LVSIL_SMALL);
  RECT client;
  mKindList.GetClientRect(&client);
  mKindList.InsertColumn(0, "", LVCFMT_LEFT, client.right - client.left);
  const QorRmResourceSwitch resources(qorTazmirAppName());
  mTips.clear();
  for (int i = 0; i < int(mKinds.size()); ++i) {
    QorUiDlgChildInfo& kind = mKinds[std::size_t(i)];
    const int image = addKindIcon(mImages, *kind.child);
    const int row = mKindList.InsertItem(i, kind.name.c_str(), image);
    if (row < 0)
      continue;
    // onKindItemChanged() casts this back to find the child, so the entry must not move while the
    // row exists.
    mKindList.SetItemData(row, reinterpret_cast<DWORD_PTR>(&kind));
    mTips[i] = kind.tip;
  }
  ::InvalidateRect(mKindList.m_hWnd, nullptr, TRUE);
}

void QorUiPpDispPropsDimContents::fillChainList()
{
  if (!mDispProps)
    return;
  mChainList.ResetContent();
  for (int chain = 0; chain < mDispProps->chainCount(); ++chain) {
    // Chains are shown counted from 1 and stored counted from 0: the first row is formatted with 1
    // and holds 0.
    const std::string row = formatted(kChainRowText, chain + 1);
    const int index = mChainList.AddString(row.c_str());
    if (index < 0) {
      qorShowWarning(formatted(kRowNotAddedText, row.c_str()).c_str());
      continue;
    }
    if (mChainList.SetItemData(index, DWORD_PTR(chain)) < 0) {
      qorShowWarning(formatted(kRowDataNotSetText, row.c_str()).c_str());
      continue;
    }
    // The first state of the box comes from the stored keys; later updateChainChecks() takes it
    // from the children.
    mChainList.SetCheck(index, mDispProps->contentsKeys(chain).empty() ? 0 : 1);
  }
}

void QorUiPpDispPropsDimContents::loadFromObject(KyDbObject* object)
{
  if (auto* props = object ? QorDbDispPropsDimGroup::cast(object) : nullptr) {
    // Once properties are held, later objects do not replace them. An object of another type is
    // traced below, yet the children still receive it.
    if (getLoadCount() == 0 && !mDispProps)
      mDispProps = props;
  } else {
    qorTraceError(Kymo::eInvalidInput);
  }
  for (QorUiDlgChildInfo& kind : mKinds)
    kind.child->loadFromObject(object);
}

void QorUiPpDispPropsDimContents::applyToObject(KyDbObject* object)
{
  // The object goes through only while the apply count is 0; a later one, a null or one of another
  // type is traced and reaches no child.
  if (!object || !QorDbDispPropsDimGroup::cast(object) || getApplyCount() != 0) {
    qorTraceError(Kymo::eInvalidInput);
    return;
  }
  for (QorUiDlgChildInfo& kind : mKinds)
    kind.child->applyToObject(object);
}

void QorUiPpDispPropsDimContents::onChildChanged(QorUiDlgChildDispPropsDimContentsBase*)
{
  // Both steps ask all the children, so it does not matter which one changed.
  updateChainChecks();
  updateSummary();
}

void QorUiPpDispPropsDimContents::onChainSelChange()
{
  const int selected = mChainList.GetCurSel();
  if (selected < 0)
    return;
  mCurrentChain = int(mChainList.GetItemData(selected));
  if (mCurrentChild)
    mCurrentChild->setChainIndex(mCurrentChain);
  updateSummary();
  SetDlgItemText(kChainHeading, formatted(kChainHeadingText, mCurrentChain + 1).c_str());
}

void QorUiPpDispPropsDimContents::onChainCheckChange()
{
  // The box that was clicked need not be in the selected row, so the toggled item comes first and
  // the selection is the fallback.
  const int row = mChainList.toggledItem() >= 0 ? mChainList.toggledItem() : mChainList.GetCurSel();
  if (row < 0)
    return;
  const int chain = int(mChainList.GetItemData(row));
  // Clearing a box removes keys from the chain, while ticking it adds none. updateChainChecks()
  // then sets the box from what the children report, so a tick on a chain that no kind uses does
  // not stay.
  const bool cleared = mChainList.GetCheck(row) == 0;
  for (QorUiDlgChildInfo& kind : mKinds) {
    if (!kind.child->m_hWnd)
      continue;
    if (cleared && mDispProps) {
      std::vector<std::string> keys;
      kind.child->getContentsKeys(keys);
      for (const std::string& key : keys)
        if (!key.empty())
          mDispProps->removeContentsKey(chain, key);
    }
    kind.child->refreshControls();
  }
  updateChainChecks();
  updateSummary();
}

void QorUiPpDispPropsDimContents::updateChainChecks()
{
  if (!mDispProps)
    return;
  // Row and chain numbers are taken as equal here, so the rows must stay in chain order. The
  // second bound covers a list with fewer rows than chains.
  for (int chain = 0; chain < mDispProps->chainCount() && chain < mChainList.GetCount(); ++chain) {
    const bool used = std::ranges::any_of(mKinds, [chain](const QorUiDlgChildInfo& kind) {
      return kind.child->usesAnyContentsKey(chain);
    });
    mChainList.SetCheck(chain, used ? 1 : 0);
  }
}

void QorUiPpDispPropsDimContents::updateSummary()
{
  std::string summary;
  for (const QorUiDlgChildInfo& kind : mKinds) {
    std::vector<std::string> descriptions;
    kind.child->getContentsDescriptions(mCurrentChain, descriptions);
    // A kind with nothing to describe gets no line. A kind named Wall with the descriptions Length
    // and Height gives Wall: Length + Height.
    if (descriptions.empty())
      continue;
    summary += kind.name + ": ";
    for (std::size_t i = 0; i < descriptions.size(); ++i)
      summary += (i ? " + " : "") + descriptions[i];
    summary += "\r\n";
  }
  // The last line's break goes with any white space at the ends.
  const std::size_t first = summary.find_first_not_of(" \t\r\n");
  // With the first visible character at 0 and the last at 9, the length is 9 - 0 + 1 = 10. A blank
  // text has no such positions, and npos must not enter the subtraction.
  summary = first == std::string::npos
                ? std::string()
                : summary.substr(first, summary.find_last_not_of(" \t\r\n") - first + 1);
  // Without its window the text is dropped; OnInitDialog() builds it again once the control
  // exists.
  if (mSummary.m_hWnd)
    mSummary.SetWindowText(summary.c_str());
}

void QorUiPpDispPropsDimContents::onKindItemChanged(NMHDR* header, LRESULT* result)
{
  *result = 0;
  if (mFilling)
    return;
  const auto* change = reinterpret_cast<const NMLISTVIEW*>(header);
  if (change->iItem < 0)
    return;
  const QorRmResourceSwitch resources(qorTazmirAppName());
  auto* kind = reinterpret_cast<QorUiDlgChildInfo*>(mKindList.GetItemData(change->iItem));
  // The current child changes only when the handler reports the switch as made. The new one is
  // then refreshed, because the contents may have changed while it was hidden.
  if (kind && mChildHandler.switchChild(mCurrentChild, kind->child.get())) {
    mCurrentChild = kind->child.get();
    mCurrentChild->refreshControls();
  }
}

void QorUiPpDispPropsDimContents::onKindInfoTip(NMHDR* header, LRESULT* result)
{
  *result = 0;
  auto* tip = reinterpret_cast<NMLVGETINFOTIP*>(header);
  const auto found = mTips.find(tip->iItem);
  if (found == mTips.end() || !tip->pszText || tip->cchTextMax <= 0)
    return;
  // The member keeps the text alive while the tip shows it.
  mTipText = found->second;
  // The buffer's size includes the closing null: with room for 5, Curves is cut to Curv. The test
  // above keeps out sizes of 0 and less, which would turn into a huge unsigned length.
  const std::size_t length = std::min(mTipText.size(), std::size_t(tip->cchTextMax - 1));
  std::copy_n(mTipText.c_str(), length, tip->pszText);
  tip->pszText[length] = '\0';
}
