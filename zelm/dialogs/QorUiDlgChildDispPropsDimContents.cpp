// QorUiDlgChildDispPropsDimContents.cpp - the contents children: the table of
// the fixed kinds' templates, keys, texts and pictures, the custom kind's
// slots, and the two control patterns they are all made of.
#include "QorUiDlgChildDispPropsDimContents.h"

#include "KyRxClass.h"
#include "QorDbDispPropsDimGroup.h"
#include "QorRmWindows.h"
#include "QorTazmirApp.h"
#include "QorTextUtils.h"
#include "QorUiPpDispPropsDimContents.h"
#include "QorZelmServices.h"

// Turns tables of control ids and key endings into live controls, and turns clicks back into added
// or removed keys. initContentsKeys asks the derived class for its keys and controls and makes a
// bitmap object for each picture control; it has to run before the window is created, because
// DoDataExchange attaches those objects. OnInitDialog fills the lists, and setChainIndex or
// refreshControls then loads a chain. From there OnCommand routes clicks and list choices to
// handlers that edit the borrowed display properties at once, and then tells the page.
IMPLEMENT_DYNAMIC(QorUiDlgChildDispPropsDimContentsBase, QorUiDlgChild)

namespace {

// Members ending in 0 belong together, as do those ending in 1: choosing the list item text1
// stores key1 and shows bitmap1.
struct FixedPair {
  int check, list;
  unsigned text0, text1;
  const char *key0, *key1;
  int picture;
  unsigned bitmap0, bitmap1;
};
/// One fixed kind: its dialog, its keys' prefix and endings in its order,
/// and its controls with the endings they stand for.
struct FixedKind {
  // Also handed to the base as the section name, so changing it changes what defaultSectionName
  // answers.
  const char* className;
  UINT templateId;
  const char* prefix;
  // This order decides the order of the descriptions. An ending used by a control below has to be
  // here too, or its key could be written yet missed by usesAnyContentsKey and
  // getContentsDescriptions.
  std::vector<const char*> keys;
  std::vector<std::pair<int, const char*>> checks;
  std::vector<FixedPair> pairs;
  std::vector<QorDimContentsPicture> pictures;
};

const std::vector<const char*> kStandardKeys = {"OUTER_BOUNDARIES_COMPLETE", "BOUNDING_BOX",
                                                "EDGES", "SIDES", "CENTER"};

/// A kind of the standard layout: outer boundaries, bounding box and center
/// boxes, edges or sides in a pair, three fixed pictures.
FixedKind standardKind(const char* className, UINT templateId, const char* prefix,
                       std::array<int, 3> checks, FixedPair pair,
                       std::vector<QorDimContentsPicture> pictures)
{
  // The three box ids are taken by position: outer boundaries, bounding box, center. For the mass
  // element, 28614, 28611 and 28612 are bound in that order.
  return {className,
          templateId,
          prefix,
          kStandardKeys,
          {{checks[0], "OUTER_BOUNDARIES_COMPLETE"},
           {checks[1], "BOUNDING_BOX"},
           {checks[2], "CENTER"}},
          {pair},
          std::move(pictures)};
}

FixedPair edgesOrSides(int check, int list, unsigned text0, int picture, unsigned bitmap0)
{
  // Relies on the SIDES text and bitmap ids directly following the EDGES ones: 30369 and 28481
  // give 30370 and 28482. The wall's pairs are written out in full because their ids do not run
  // that way (30403 goes with 30400).
  return {check, list, text0, text0 + 1, "EDGES", "SIDES", picture, bitmap0, bitmap0 + 1};
}

/// In the order of `QorUiDlgChildDispPropsDimContentsFixed::Kind`.
const std::vector<FixedKind>& fixedKinds()
{
  // Indexed directly by the Kind value with no range check, so a new kind needs its entry at the
  // same position as its enumerator.
  static const std::vector<FixedKind> kinds = {
      {"QorUiDlgChildDispPropsDimContentsWall",
       28657,
       "QOR_WALL_",
       {"OUTER_BOUNDARIES_COMPLETE", "LENGTH_BOUNDARIES", "EXTENT_ALL", "WIDTH", "COMPONENTS",
        "INTERSECTIONS"},
       {{28623, "OUTER_BOUNDARIES_COMPLETE"}, {28633, "INTERSECTIONS"}},
       {{28610, 28766, 30401, 30402, "LENGTH_BOUNDARIES", "EXTENT_ALL", 28567, 28458, 28457},
        {28634, 28767, 30403, 30400, "WIDTH", "COMPONENTS", 28572, 28452, 28460}},
       {{28571, 28453}, {28566, 28455}}},
      {"QorUiDlgChildDispPropsDimContentsWallOpening",
       28658,
       "QOR_WALL_OPENING_",
       {"MAX_BOUNDARIES", "MIN_BOUNDARIES", "CENTER"},
       {{28617, "MAX_BOUNDARIES"}, {28618, "MIN_BOUNDARIES"}, {28616, "CENTER"}},
       {},
       {{28570, 28456}, {28569, 28459}, {28568, 28454}}},
      standardKind("QorUiDlgChildDispPropsDimContentsMassElement", 28653, "QOR_MASSELEM_",
                   {28614, 28611, 28612}, edgesOrSides(28613, 28770, 30369, 28552, 28481),
                   {{28553, 28483}, {28550, 28479}, {28551, 28480}}),
      standardKind("QorUiDlgChildDispPropsDimContentsCurtainWall", 28650, "QOR_CURTAINWALL_",
                   {28589, 28586, 28587}, edgesOrSides(28588, 28752, 30360, 28541, 28468),
                   {{28542, 28470}, {28539, 28466}, {28540, 28467}}),
      standardKind("QorUiDlgChildDispPropsDimContentsWindowAssembly", 28659, "QOR_WINDOWASSEMBLY_",
                   {28638, 28635, 28636}, edgesOrSides(28637, 28774, 30404, 28575, 28501),
                   {{28576, 28503}, {28573, 28499}, {28574, 28500}}),
      standardKind("QorUiDlgChildDispPropsDimContentsStructural", 28656, "QOR_STRUCTURAL_",
                   {28632, 28629, 28630}, edgesOrSides(28631, 28773, 30387, 28564, 28496),
                   {{28565, 28498}, {28562, 28494}, {28563, 28495}}),
      standardKind("QorUiDlgChildDispPropsDimContentsStandaloneOpeningBase", 28655,
                   "QOR_STANDALONEOPENINGBASE_", {28628, 28625, 28626},
                   edgesOrSides(28627, 28772, 30385, 28560, 28491),
                   {{28561, 28493}, {28558, 28489}, {28559, 28490}}),
      {"QorUiDlgChildDispPropsDimContentsLayoutGrid2d",
       28652,
       "QOR_LAYOUTGRID2D_",
       {"OUTER_BOUNDARIES_COMPLETE", "BOUNDING_BOX", "SIDES"},
       {{28609, "OUTER_BOUNDARIES_COMPLETE"}, {28607, "BOUNDING_BOX"}, {28608, "SIDES"}},
       {},
       {{28549, 28478}, {28547, 28476}, {28548, 28477}}},
      {"QorUiDlgChildDispPropsDimContentsKymotexEntity",
       28649,
       "QOR_KYMOTEXENTITY_",
       {"OUTER_BOUNDARIES_COMPLETE", "ENDPOINTS", "MIDPOINT", "CENTER", "QUADRANT"},
       {{28584, "OUTER_BOUNDARIES_COMPLETE"},
        {28582, "ENDPOINTS"},
        {28583, "MIDPOINT"},
        {28581, "CENTER"},
        {28585, "QUADRANT"}},
       {},
       {{28537, 28464}, {28535, 28462}, {28536, 28463}, {28534, 28461}, {28538, 28465}}},
      standardKind("QorUiDlgChildDispPropsDimContentsOther", 28654, "QOR_OTHER_",
                   {28622, 28619, 28620}, edgesOrSides(28621, 28771, 30383, 28556, 28486),
                   {{28557, 28488}, {28554, 28484}, {28555, 28485}}),
  };
  return kinds;
}

/// The slots of the custom kind: boxes of slots 0, 1 and 4, the pair of 2 and 3.
constexpr int kCustomChecks[] = {28593, 28590, 28591};
// Runs parallel to kCustomChecks: box 28593 takes slot 0, 28590 slot 1 and 28591 slot 4.
constexpr int kCustomCheckSlots[] = {0, 1, 4};
constexpr QorDimContentsPicture kCustomPictures[] = {
    {28546, 28475}, {28543, 28471}, {28544, 28472}};

bool ticked(const CWnd& dialog, int control)
{
  return dialog.IsDlgButtonChecked(control) == BST_CHECKED;
}

CComboBox* listOf(const CWnd& dialog, int control)
{
  return CWnd::FromHandleAs<CComboBox>(::GetDlgItem(dialog.m_hWnd, control));
}

} // namespace

// ------------------------------------------------------------ the base

QorUiDlgChildDispPropsDimContentsBase::QorUiDlgChildDispPropsDimContentsBase(
    UINT templateId, std::string sectionName)
    : QorUiDlgChild(qorTazmirApp(), templateId), mSectionName(std::move(sectionName))
{
}

QorUiDlgChildDispPropsDimContentsBase::~QorUiDlgChildDispPropsDimContentsBase() = default;

void QorUiDlgChildDispPropsDimContentsBase::initContentsKeys()
{
  // For the custom kind the object class has to be set before this, since both the keys and the
  // controls are derived from it.
  mContentsKeys.clear();
  getContentsKeys(mContentsKeys);
  mControls = describeControls();
  mPictures.clear();
  for (const QorDimContentsPicture& fixed : mControls.pictures)
    mPictures.emplace_back(fixed.control, std::make_unique<QorUiCtrlBitmap>());
  // The bitmap objects live on the heap, so their addresses stay the same when the vector grows;
  // an attached control object must not move.
  for (const QorDimContentsPair& pair : mControls.pairs)
    mPictures.emplace_back(pair.picture, std::make_unique<QorUiCtrlBitmap>());
}

QorUiCtrlBitmap* QorUiDlgChildDispPropsDimContentsBase::picture(int control)
{
  for (auto& [id, bitmap] : mPictures)
    if (id == control)
      return bitmap.get();
  return nullptr;
}

bool QorUiDlgChildDispPropsDimContentsBase::hasContentsKey(int chain, const std::string& key) const
{
  if (!mDispProps)
    return false;
  // The chain's keys are asked for anew on each call, so a key just added or removed by a handler
  // is seen at once.
  const std::vector<std::string> keys = mDispProps->contentsKeys(chain);
  return std::ranges::find(keys, key) != keys.end();
}

bool QorUiDlgChildDispPropsDimContentsBase::usesAnyContentsKey(int chain) const
{
  return std::ranges::any_of(mContentsKeys, [&](const std::string& key) {
    // Empty entries come from custom classes that leave a slot without a key; they must never
    // count as a match.
    return !key.empty() && hasContentsKey(chain, key);
  });
}

void QorUiDlgChildDispPropsDimContentsBase::getContentsDescriptions(
    int chain, std::vector<std::string>& out) const
{
  // Cleared before the services are looked up, so a caller gets an empty list and not stale text
  // when there are none. Keys whose description is empty are dropped, so the result can be shorter
  // than the number of keys held.
  out.clear();
  const QorZelmServices* services = qorZelmServices();
  if (!services)
    return;
  for (const std::string& key : mContentsKeys)
    if (!key.empty() && hasContentsKey(chain, key))
      if (std::string text = services->keyDescription(key); !text.empty())
        out.push_back(std::move(text));
}

void QorUiDlgChildDispPropsDimContentsBase::loadFromObject(KyDbObject* object)
{
  // Only the pointer is kept, and later clicks write through it, so it has to be replaced or
  // cleared before the object goes away.
  mDispProps = object ? QorDbDispPropsDimGroup::cast(object) : nullptr;
}

void QorUiDlgChildDispPropsDimContentsBase::applyToObject(KyDbObject* object)
{
  // Copies no keys, because the handlers have already written them into the properties loaded
  // before; this only changes which object later clicks edit.
  loadFromObject(object);
}

int QorUiDlgChildDispPropsDimContentsBase::currentChainIndex() const
{
  const auto* page = dynamic_cast<const QorUiPpDispPropsDimContents*>(GetParent());
  return page ? page->currentChainIndex() : -1;
}

void QorUiDlgChildDispPropsDimContentsBase::setChainIndex(int chain)
{
  // The reset comes first because it fills the lists, and loadControls can only select an item
  // that is already there.
  resetControls();
  loadControls(chain);
}

void QorUiDlgChildDispPropsDimContentsBase::refreshControls()
{
  // Goes without the reset, so it counts on the lists having been filled by OnInitDialog or
  // setChainIndex.
  loadControls(currentChainIndex());
}

void QorUiDlgChildDispPropsDimContentsBase::resetControls()
{
  if (!m_hWnd)
    return;
  for (const QorDimContentsCheck& check : mControls.checks)
    CheckDlgButton(check.control, BST_UNCHECKED);
  for (const QorDimContentsPair& pair : mControls.pairs) {
    CheckDlgButton(pair.check, BST_UNCHECKED);
    if (CComboBox* list = listOf(*this, pair.list)) {
      list->ResetContent();
      // Only texts with a key are added, so an item's position need not equal its key's index:
      // with just the second key present, its text is item 0. That is why the other methods match
      // items by text.
      for (int item = 0; item < 2; ++item)
        if (!pair.keys[std::size_t(item)].empty())
          list->AddString(qorTazmirLoadString(pair.texts[std::size_t(item)]).c_str());
      // On a list left empty this selects nothing, and updatePicture then shows
      // kNoSelectionBitmap.
      list->SetCurSel(0);
      list->EnableWindow(FALSE);
    }
  }
  updatePicture();
}

void QorUiDlgChildDispPropsDimContentsBase::loadControls(int chain)
{
  if (!m_hWnd)
    return;
  // A slot without a key stays disabled: the class and its slots don't change.
  for (const QorDimContentsCheck& check : mControls.checks) {
    if (check.key.empty())
      GetDlgItem(check.control)->EnableWindow(FALSE);
    else
      CheckDlgButton(check.control, hasContentsKey(chain, check.key) ? BST_CHECKED : 0);
  }
  for (const QorDimContentsPair& pair : mControls.pairs) {
    CComboBox* list = listOf(*this, pair.list);
    if (!list)
      continue;
    // If the chain holds both keys, the first one is shown. Setting boxes and selections from code
    // sends no BN_CLICKED or CBN_SELCHANGE, so loading a chain does not write keys back.
    const bool first = !pair.keys[0].empty() && hasContentsKey(chain, pair.keys[0]);
    const bool second = !pair.keys[1].empty() && hasContentsKey(chain, pair.keys[1]);
    const bool none = pair.keys[0].empty() && pair.keys[1].empty();
    GetDlgItem(pair.check)->EnableWindow(!none);
    CheckDlgButton(pair.check, first || second ? BST_CHECKED : BST_UNCHECKED);
    list->EnableWindow(first || second);
    int item = 0;
    if (!first && second)
      item = list->FindStringExact(-1, qorTazmirLoadString(pair.texts[1]).c_str());
    // FindStringExact answers -1 when the text is missing; the first item is taken then.
    list->SetCurSel(item < 0 ? 0 : item);
  }
  updatePicture();
}

void QorUiDlgChildDispPropsDimContentsBase::updatePicture()
{
  if (!m_hWnd)
    return;
  // Stays alive to the end of the method, so that it covers every setBitmap call in the loop.
  const QorRmResourceSwitch resources(qorTazmirAppName());
  for (const QorDimContentsPair& pair : mControls.pairs) {
    CComboBox* list = listOf(*this, pair.list);
    QorUiCtrlBitmap* shown = picture(pair.picture);
    if (!list || !shown)
      continue;
    const int selected = list->GetCurSel();
    unsigned bitmap = kNoSelectionBitmap;
    // The test for a selection matters: FindString answers -1 for a text that is not in the list,
    // which would otherwise equal the -1 of an empty selection and pick a bitmap.
    for (int item = 0; item < 2 && selected >= 0; ++item)
      if (list->FindString(-1, qorTazmirLoadString(pair.texts[std::size_t(item)]).c_str()) ==
          selected) {
        bitmap = pair.bitmaps[std::size_t(item)];
        break;
      }
    shown->setBitmap(bitmap, 0, 0);
    ::InvalidateRect(shown->m_hWnd, nullptr, TRUE);
  }
}

std::string QorUiDlgChildDispPropsDimContentsBase::pairKeyOf(const QorDimContentsPair& pair,
                                                             int item) const
{
  CComboBox* list = listOf(*this, pair.list);
  CString text;
  if (!list || item < 0 || list->GetLBText(item, text) < 0)
    return {};
  for (int i = 0; i < 2; ++i)
    if (std::string(text) == qorTazmirLoadString(pair.texts[std::size_t(i)]))
      return pair.keys[std::size_t(i)];
  return {};
}

void QorUiDlgChildDispPropsDimContentsBase::choosePairItem(const QorDimContentsPair& pair, int item)
{
  // Both callers have checked mDispProps before coming here. No selection (-1) gives an empty key,
  // and the chain is then left as it is.
  const std::string chosen = pairKeyOf(pair, item);
  if (chosen.empty())
    return;
  const int chain = currentChainIndex();
  // Example: picking the sides item for a curtain wall adds QOR_CURTAINWALL_SIDES, then removes
  // QOR_CURTAINWALL_EDGES.
  mDispProps->addContentsKey(chain, chosen);
  for (const std::string& key : pair.keys)
    if (!key.empty() && key != chosen)
      mDispProps->removeContentsKey(chain, key);
}

void QorUiDlgChildDispPropsDimContentsBase::onKeyCheck(const QorDimContentsCheck& check)
{
  if (!mDispProps || check.key.empty())
    return;
  // What the add or remove answers is left alone: the box keeps what the user gave it.
  if (ticked(*this, check.control))
    mDispProps->addContentsKey(currentChainIndex(), check.key);
  else
    mDispProps->removeContentsKey(currentChainIndex(), check.key);
}

void QorUiDlgChildDispPropsDimContentsBase::onPairSelection(const QorDimContentsPair& pair)
{
  if (!mDispProps)
    return;
  // The pair's box is not tested, since the list is enabled only while that box is ticked.
  if (CComboBox* list = listOf(*this, pair.list))
    choosePairItem(pair, list->GetCurSel());
  updatePicture();
}

void QorUiDlgChildDispPropsDimContentsBase::onPairCheck(const QorDimContentsPair& pair)
{
  if (!mDispProps)
    return;
  CComboBox* list = listOf(*this, pair.list);
  const bool on = ticked(*this, pair.check);
  if (on && list) {
    choosePairItem(pair, list->GetCurSel());
  } else if (!on) {
    // Both keys are removed, whichever item is selected, so a chain that held the two ends up with
    // neither. The list keeps its selection, and ticking the box again brings that item's key
    // back.
    for (const std::string& key : pair.keys)
      if (!key.empty())
        mDispProps->removeContentsKey(currentChainIndex(), key);
  }
  if (list)
    list->EnableWindow(on);
  updatePicture();
}

BOOL QorUiDlgChildDispPropsDimContentsBase::OnCommand(WPARAM wParam, LPARAM lParam)
{
  const int id = LOWORD(wParam);
  const UINT code = HIWORD(wParam);
  for (const QorDimContentsCheck& check : mControls.checks)
    if (code == BN_CLICKED && id == check.control)
      onKeyCheck(check);
  for (const QorDimContentsPair& pair : mControls.pairs) {
    if (code == BN_CLICKED && id == pair.check)
      onPairCheck(pair);
    else if (code == CBN_SELCHANGE && id == pair.list)
      onPairSelection(pair);
  }
  // The key is written before the base class and the page are called, so both find the properties
  // already changed. The page is told of every command that arrives here, not only of those that
  // changed a key.
  const BOOL result = QorUiDlgChild::OnCommand(wParam, lParam);
  if (auto* page = dynamic_cast<QorUiPpDispPropsDimContents*>(GetParent()); page && page->m_hWnd)
    page->onChildChanged(this);
  return result;
}

void QorUiDlgChildDispPropsDimContentsBase::DoDataExchange(CDataExchange* dx)
{
  QorUiDlgChild::DoDataExchange(dx);
  // Data exchange runs again on later loads and saves, so bitmaps that already have a window are
  // skipped and each is attached once.
  for (auto& [id, bitmap] : mPictures)
    if (!bitmap->m_hWnd)
      DDX_Control(dx, id, *bitmap);
}

BOOL QorUiDlgChildDispPropsDimContentsBase::OnInitDialog()
{
  // Has to come first: the standard dialog initialisation runs the data exchange that attaches the
  // bitmap objects used below.
  QorUiDlgChild::OnInitDialog();
  {
    const QorRmResourceSwitch resources(qorTazmirAppName());
    for (const QorDimContentsPicture& fixed : mControls.pictures)
      if (QorUiCtrlBitmap* shown = picture(fixed.control))
        shown->setBitmap(fixed.bitmap, 0, 0);
  }
  // Leaves everything unticked with the lists filled; a chain's keys appear only after
  // refreshControls or setChainIndex.
  resetControls();
  return TRUE;
}

// ------------------------------------------------------------ fixed kinds

QorUiDlgChildDispPropsDimContentsFixed::QorUiDlgChildDispPropsDimContentsFixed(Kind kind)
    : QorUiDlgChildDispPropsDimContentsBase(fixedKinds()[std::size_t(kind)].templateId,
                                            fixedKinds()[std::size_t(kind)].className),
      mKind(kind)
{
}

void QorUiDlgChildDispPropsDimContentsFixed::getContentsKeys(std::vector<std::string>& keys) const
{
  const FixedKind& kind = fixedKinds()[std::size_t(mKind)];
  // Appends without clearing, so the caller passes an empty vector. "QOR_WALL_" and "WIDTH" give
  // "QOR_WALL_WIDTH".
  for (const char* ending : kind.keys)
    keys.push_back(std::string(kind.prefix) + ending);
}

QorDimContentsControls QorUiDlgChildDispPropsDimContentsFixed::describeControls() const
{
  const FixedKind& kind = fixedKinds()[std::size_t(mKind)];
  // The controls get whole keys, prefix included, because they are compared with the chain's keys
  // as they stand.
  const auto key = [&](const char* ending) { return std::string(kind.prefix) + ending; };
  QorDimContentsControls controls;
  for (const auto& [control, ending] : kind.checks)
    controls.checks.push_back({control, key(ending)});
  for (const FixedPair& p : kind.pairs)
    controls.pairs.push_back({p.check,
                              p.list,
                              {p.text0, p.text1},
                              {key(p.key0), key(p.key1)},
                              p.picture,
                              {p.bitmap0, p.bitmap1}});
  controls.pictures = kind.pictures;
  return controls;
}

// ------------------------------------------------------------ custom kind

QorUiDlgChildDispPropsDimContentsCustom::QorUiDlgChildDispPropsDimContentsCustom()
    : QorUiDlgChildDispPropsDimContentsBase(kTemplate, "QorUiDlgChildDispPropsDimContentsCustom")
{
}

void QorUiDlgChildDispPropsDimContentsCustom::getContentsKeys(std::vector<std::string>& keys) const
{
  const QorZelmServices* services = qorZelmServices();
  // Returns with the vector untouched, so without a class a caller's empty vector stays empty.
  if (!getObjectClass() || !services)
    return;
  keys.clear();
  // A slot without a key keeps its place as an empty entry, because describeControls finds keys by
  // slot number.
  for (int slot = 0; slot < kQorContentsSlotCount; ++slot)
    keys.push_back(services->classKey(getObjectClass(), slot));
}

QorDimContentsControls QorUiDlgChildDispPropsDimContentsCustom::describeControls() const
{
  std::vector<std::string> slots;
  getContentsKeys(slots);
  // Without a class this supplies empty keys for all slots, so the indexing below stays in range
  // and loadControls disables the boxes.
  slots.resize(kQorContentsSlotCount);
  QorDimContentsControls controls;
  for (std::size_t i = 0; i < std::size(kCustomChecks); ++i)
    controls.checks.push_back({kCustomChecks[i], slots[std::size_t(kCustomCheckSlots[i])]});
  controls.pairs.push_back(
      {28592, 28753, {30362, 30363}, {slots[2], slots[3]}, 28545, {28473, 28474}});
  controls.pictures.assign(std::begin(kCustomPictures), std::end(kCustomPictures));
  return controls;
}

BOOL QorUiDlgChildDispPropsDimContentsCustom::OnInitDialog()
{
  QorUiDlgChildDispPropsDimContentsBase::OnInitDialog();
  std::string name;
  if (getObjectClass())
    SetDlgItemText(kClassLabel, qorGetClassDisplayName(getObjectClass(), name).c_str());
  return TRUE;
}
