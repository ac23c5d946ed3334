// QorUiPpWallStyleOpeningEndcapStyles.cpp - the endcap defaults page of the
// wall style sheet.
#include "QorUiPpWallStyleOpeningEndcapStyles.h"

#include "EdifexApp.h"
#include "KyDbDatabase.h"
#include "KyWinCommCtrl.h"
#include "KyWinImage.h"
#include "KyWinPaint.h"
#include "QorChildFrame.h"
#include "QorCommonImages.h"
#include "QorDbAccessUtils.h"
#include "QorDbOpenings.h"
#include "QorDbSizedGridAssemblies.h"
#include "QorDictionaryUtils.h"
#include "QorEdifexStyles.h"
#include "QorGsDrawable.h"
#include "QorGsOesViewerWindow.h"
#include "QorOpeningEndcapStylePreview.h"
#include "QorRegDefs.h"
#include "QorTextUtils.h"
#include "QorUiFvWsDefaultOes.h"
#include "QorUiPsWallStyle.h"

// Edits the five endcap ids of a wall style in a form pane and previews one opening endcap style
// beside it. loadFromObject copies the ids, the style names and the row labels out of the style,
// and must run before OnInitDialog, which builds the frame, panes, images and viewer from them.
// preview() first applies the sheet's pages to the style, then points the drawn wall at it. The
// pane pointers are borrowed and are cleared when the page's window goes.
IMPLEMENT_DYNCREATE(QorUiPpWallStyleOpeningEndcapStyles, QorUiPpFloatingViewerBased)

namespace {

/// A row of the form: its label's string and the class of its kind, by opening kind.
struct KindRow {
  unsigned label;
  KyRxClass* (*cls)();
};
// The index here is the opening kind, the same one that indexes mDefaults, so the order must
// follow QorDbWallStyle's kinds. The classes are held as functions, so desc() is called when an
// icon is made and not during static initialisation.
const std::array<KindRow, 4> kKindRows = {{{6753, &QorDbOpening::desc},
                                           {6752, &QorDbDoor::desc},
                                           {6755, &QorDbWindow::desc},
                                           {6754, &QorDbWindowAssembly::desc}}};

/// The drawing's styles of the dictionary by name; empty when it can't be read.
template <class Dict> void fillNames(KyDbDatabase* drawing, QorStrObjIdList& list)
{
  Dict styles(drawing);
  if (styles.isValid(false))
    styles.getNameIdList(list);
}

} // namespace

std::string qorNewOpeningEndcapStyleName(const QorDict& styles, const std::string& base)
{
  std::string name = base;
  // The suffix is added to base each time, so suffixes don't pile up: with "A" and "A(2)" taken, n
  // goes from 2 to 3 and the result is "A(3)". A free base comes back unchanged.
  for (int n = 2; styles.has(name.c_str()); ++n)
    name = base + "(" + std::to_string(n) + ")";
  return name;
}

QorUiPpWallStyleOpeningEndcapStyles::QorUiPpWallStyleOpeningEndcapStyles()
    : QorUiPpFloatingViewerBased(qorEdifexApp(), kTemplate, 0)
{
}

QorUiPpWallStyleOpeningEndcapStyles::~QorUiPpWallStyleOpeningEndcapStyles() = default;

LRESULT QorUiPpWallStyleOpeningEndcapStyles::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
  // The viewer drops its pointer to the preview, which this page owns. With the pointers null,
  // kinds() falls back to the empty list and persistSettings() no longer saves, so the pane width
  // has to be saved before this message.
  if (message == WM_DESTROY) {
    // The panes delete themselves with their windows, which go with the page's.
    if (mViewer)
      mViewer->setPreview(nullptr);
    mFrame = nullptr;
    mViewer = nullptr;
    mForm = nullptr;
  }
  return QorUiPpFloatingViewerBased::WindowProc(message, wParam, lParam);
}

CListCtrl& QorUiPpWallStyleOpeningEndcapStyles::kinds()
{
  return mForm ? mForm->kinds() : mNoKinds;
}

void QorUiPpWallStyleOpeningEndcapStyles::loadFromObject(KyDbObject* object)
{
  const auto* style = QorDbWallStyle::cast(object);
  if (!style || !isFirstObjectLoad())
    return;
  mDrawing = style->database();
  mWallEndcap = style->endcapStyleId();
  mDefaults = {style->defaultOpeningOes(), style->defaultDoorOes(), style->defaultWindowOes(),
               style->defaultWindowAssemblyOes()};
  fillNames<QorDictOpeningEndcapStyle>(mDrawing, mOpeningEndcapStyles);
  fillNames<QorDictEndcapStyle>(mDrawing, mEndcapStyles);
  // The map sorts by label text, so a kind's place in it needn't match its number. Two labels with
  // the same text would share one row.
  for (int kind = 0; kind < 4; ++kind)
    mRows[qorEdifexText(kKindRows[std::size_t(kind)].label)] = kind;
}

void QorUiPpWallStyleOpeningEndcapStyles::applyToObject(KyDbObject* object)
{
  auto* style = QorDbWallStyle::cast(object);
  if (!style || !isFirstObjectApply())
    return;
  style->setEndcapStyleId(mWallEndcap);
  style->setDefaultOpeningOes(mDefaults[QorDbWallStyle::kOpening]);
  style->setDefaultDoorOes(mDefaults[QorDbWallStyle::kDoor]);
  style->setDefaultWindowOes(mDefaults[QorDbWallStyle::kWindow]);
  style->setDefaultWindowAssemblyOes(mDefaults[QorDbWallStyle::kWindowAssembly]);
}

void QorUiPpWallStyleOpeningEndcapStyles::refillOpeningEndcapStyles(QorDict& styles)
{
  // Emptied first, so that no entry of the earlier fill stays beside the new ones.
  mOpeningEndcapStyles.removeAll();
  styles.getNameIdList(mOpeningEndcapStyles);
}

BOOL QorUiPpWallStyleOpeningEndcapStyles::OnInitDialog()
{
  QorUiPpFloatingViewerBased::OnInitDialog();
  mFrame = QorChildSplitterFrame::createInDialog(this, 1, kFrame, "OpeningEndcaps", nullptr);
  if (!mFrame)
    return FALSE;
  addDynamicControl(mFrame, 0, 100, 0, 100);
  // A pane that fails is only remembered here; the form and the viewer are looked up by type
  // afterwards and passed over when absent.
  const BOOL made = createPanes() ? TRUE : FALSE;
  makeImages();
  if (auto* form = dynamic_cast<QorUiFvWsDefaultOes*>(mFrame->splitter().getPaneView(kFormPane))) {
    mForm = form;
    form->attach(this);
  }
  attachViewer();
  return made;
}

bool QorUiPpWallStyleOpeningEndcapStyles::createPanes()
{
  QorSplitterWnd& splitter = mFrame->splitter();
  RECT client{};
  mFrame->GetClientRect(&client);
  // A negative width means that none was stored: a client area 500 wide then gives the form 250.
  if (mLeftWidth < 0)
    mLeftWidth = (client.right - client.left) / 2;
  splitter.setColumnSize(kFormPane, mLeftWidth, mLeftMin);
  splitter.RecalcLayout();
  splitter.getRowSize(kViewerPane, mRightHeight, mRightMin);
  bool made = true;
  for (const auto& [pane, viewClass] :
       {std::pair{kFormPane, RUNTIME_CLASS(QorUiFvWsDefaultOes)},
        std::pair{kViewerPane, RUNTIME_CLASS(QorGsOesViewerWindow)}}) {
    CCreateContext context;
    context.m_pNewViewClass = viewClass;
    // The call stands before && so that the second pane is created even when the first one failed.
    made = splitter.createPaneView(pane, viewClass, mLeftWidth, mRightHeight, &context) && made;
  }
  splitter.RecalcLayout();
  return made;
}

void QorUiPpWallStyleOpeningEndcapStyles::makeImages()
{
  mImages.Create(16, 16, ILC_COLOR32 | ILC_MASK, 2, 2);
  // The icons go in the order of the rows, so that a row's count is its icon.
  for (const auto& row : mRows) {
    const std::unique_ptr<QorIcon> icon = qorGetClassIcon(kKindRows[std::size_t(row.second)].cls());
    HICON handle =
        icon ? kyGdiIconFromPixels(icon->width, icon->height, icon->rgba.data()) : nullptr;
    mImages.Add(handle);
    // The image list keeps its own copy of the icon, so the handle is freed here.
    if (handle)
      DestroyIcon(handle);
  }
}

void QorUiPpWallStyleOpeningEndcapStyles::attachViewer()
{
  mViewer = dynamic_cast<QorGsOesViewerWindow*>(mFrame->splitter().getPaneWindow(kViewerPane));
  if (!mViewer)
    return;
  mViewer->setDrawable(new QorGsViewerWindowBasedDrawable(mViewer));
  if (mDrawing)
    mViewer->loadSettings(mDrawing, qorEdifexApp(), defaultSectionName());
  // The form must be attached by now, as rowStyleId() reads the label of row 0 from its list.
  if (mForm)
    preview(rowStyleId(0));
}

KyDbObjectId QorUiPpWallStyleOpeningEndcapStyles::rowStyleId(int row)
{
  if (!mForm || row < 0 || row >= kinds().GetItemCount())
    return {};
  // The kind is found by the row's text and not by its number, so a row's label must stay exactly
  // as mRows has it.
  const auto found = mRows.find(kinds().GetItemText(row, 0).str());
  return found == mRows.end() ? KyDbObjectId() : kindDefault(found->second);
}

bool QorUiPpWallStyleOpeningEndcapStyles::applySheet(KyDbObjectId& styleId)
{
  auto* sheet = dynamic_cast<QorUiPsWallStyle*>(getOwnerSheet());
  KyDbObject* object = nullptr;
  if (!sheet || sheet->getStyleObject(object, KyDbOpenMode::eForWrite) != Kymo::eOk)
    return false;
  auto* style = QorDbWallStyle::cast(object);
  if (!style)
    return false;
  // Every page writes what it shows, this one its five ids too.
  for (const auto& page : sheet->pages()) {
    // Pages whose dialog isn't set up are passed over. This page is let through regardless, as
    // preview() also runs from inside its own OnInitDialog.
    if (!page->isInitialized() && page.get() != this)
      continue;
    // Set back so that the isFirstObjectApply() test in applyToObject passes on each preview and
    // not just on the first.
    page->setApplyCount(0);
    page->applyToObject(style);
  }
  // The sheet's transaction keeps the change for Cancel to take back; read
  // open again, the style lets the preview's walls read it.
  style->downgradeOpen();
  styleId = style->objectId();
  return true;
}

void QorUiPpWallStyleOpeningEndcapStyles::preview(KyDbObjectId openingEndcapStyleId)
{
  KyDbObjectId styleId;
  if (!applySheet(styleId))
    return;
  // Made once, with the ids of the first call; later calls reuse it and change its ids through the
  // setters below.
  if (!mPreview) {
    mPreview =
        std::make_unique<QorOpeningEndcapStylePreview>(openingEndcapStyleId, styleId, mDrawing);
    mPreview->build();
  }
  if (!mViewer)
    return;
  // One binding is enough for later calls, since mPreview isn't replaced after it is made.
  if (!mViewerBound) {
    mViewer->setPreview(mPreview.get());
    mViewer->setDatabase(mDrawing);
    mViewerBound = true;
  }
  mPreview->setWallStyleId(styleId);
  mPreview->setOpeningEndcapStyleId(openingEndcapStyleId);
  mViewer->refresh(false);
}

void QorUiPpWallStyleOpeningEndcapStyles::persistSettings(bool load, int reason)
{
  QorUiPpFloatingViewerBased::persistSettings(load, reason);
  const std::string section = defaultSectionName();
  if (!mDrawing || section.empty())
    return;
  const QorRegDefsUi registry(mDrawing, qorEdifexApp(), section);
  if (load) {
    mLeftWidth = registry.getInt("CxLeftPane", -1);
    mLeftMin = registry.getInt("CxLeftPaneMin", 0);
    return;
  }
  if (!mFrame || !mFrame->GetSafeHwnd())
    return;
  mFrame->splitter().getColumnSize(kFormPane, mLeftWidth, mLeftMin);
  // Stored where it is read back: a width kept per unit system would never return.
  registry.setInt("CxLeftPane", mLeftWidth);
  registry.setInt("CxLeftPaneMin", mLeftMin);
  if (mViewer)
    mViewer->saveSettings(mDrawing, qorEdifexApp(), section);
}
