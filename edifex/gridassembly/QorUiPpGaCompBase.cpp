// QorUiPpGaCompBase.cpp - the component editor embedded in a dialog.
#include "QorUiPpGaCompBase.h"

#include "EdifexApp.h"
#include "QorChildFrame.h"
#include "QorRegDefs.h"
#include "QorSplitterWnd.h"
#include "QorUiDocGaCompBase.h"
#include "QorUiFvDynamic.h"
#include "QorUiTreeGridAssemblyComponents.h"

namespace {

/// The tree's column and the right column's upper row, at first use.
constexpr int kTreeWidthShare = 5;
// Four ninths; a client area 500 high gives int(222.2), an upper row of 222.
constexpr double kUpperPaneShare = 0.4444444444444444;

} // namespace

// --- the editor's frame ----------------------------------------------------

QorGaCompEditorFrame::Outcome QorGaCompEditorFrame::create(CWnd& dialog, QorUiDocGaCompBase& doc,
                                                           QorUiGaCompImages* images,
                                                           QorUiGaUnnamedComponents* unnamed,
                                                           const std::function<void()>& attach)
{
  // The frame is stored in mFrame before `attach` runs, since the page's callback asks for it
  // through frame().
  mFrame =
      QorChildSplitterFrame::createInDialog(&dialog, 3, kPlaceholder, "Component Editor", nullptr);
  if (!mFrame)
    return Outcome::kNotMade;
  try {
    // Owner, pictures and names are set before `attach` and the panes, so code run from there
    // finds them in the document.
    doc.setOwner(dialog.m_hWnd);
    doc.setImages(images);
    doc.setUnnamedComponents(unnamed);
    attach();
    doc.setSplitter(&mFrame->splitter());
    // A pane that merely reports failure gives kNotMade and leaves the frame standing; the message
    // appears just for an exception.
    return setUpPanes(doc) ? Outcome::kMade : Outcome::kNotMade;
  } catch (...) {
    showFallback(dialog);
    return Outcome::kFallback;
  }
}

bool QorGaCompEditorFrame::setUpPanes(QorUiDocGaCompBase& doc)
{
  QorSplitterWnd& splitter = mFrame->splitter();
  RECT client{};
  mFrame->GetClientRect(&client);
  // A negative width means no size was loaded or computed yet. The width alone decides, and then
  // both sizes are computed: a client area 500 wide gives a tree column of 100.
  if (paneWidth < 0) {
    paneWidth = client.right / kTreeWidthShare;
    paneHeight = int(client.bottom * kUpperPaneShare);
  }
  CCreateContext context;
  context.m_pCurrentDoc = &doc;
  // The right panes start empty but already show the document, so that the
  // views it puts there later join it.
  for (int pane : {1, 2})
    if (!splitter.createPaneView(pane, RUNTIME_CLASS(CView), 0, 0, &context))
      return false;
  // The stored sizes belong to column 0 and row 1, the same indexes storeSizes() reads back;
  // change them together.
  splitter.setColumnSize(0, paneWidth, paneWidthMin);
  splitter.setRowSize(1, paneHeight, paneHeightMin);
  splitter.RecalcLayout();
  // Row 0 is collapsed, with a minimum of zero so that it can be.
  splitter.setRowSize(0, 0, 0);
  context.m_pNewViewClass = RUNTIME_CLASS(QorUiTreeGridAssemblyComponents);
  // The tree comes last, when the right panes already exist, and its success decides the result.
  return splitter.createPaneView(0, RUNTIME_CLASS(QorUiTreeGridAssemblyComponents), paneWidth, 0,
                                 &context);
}

void QorGaCompEditorFrame::showFallback(CWnd& dialog)
{
  // Stays empty when there is no frame window, and the message is then created with no extent.
  RECT place{};
  if (mFrame && mFrame->GetSafeHwnd()) {
    // The place has to be read while the window still exists, and converted because a child window
    // is positioned in its parent's client coordinates.
    mFrame->GetWindowRect(&place);
    dialog.ScreenToClient(&place);
    mFrame->DestroyWindow();
  }
  // Cleared because the frame object is gone with its window; storeSizes() and exchange() then
  // take their paths for a missing frame.
  mFrame = nullptr;
  mFallback.CreateEx(0, "Static", qorEdifexText(kFallbackText).c_str(),
                     WS_CHILD | WS_VISIBLE | WS_GROUP | SS_ENDELLIPSIS, place, &dialog,
                     kPlaceholder);
  mFallback.SetFont(dialog.GetFont());
}

// Can be called again or after a failed create, since both windows are tested first. Clearing the
// document's splitter and owner keeps it from holding on to windows that are gone.
void QorGaCompEditorFrame::destroy(QorUiDocGaCompBase* doc)
{
  // The frame deletes itself with its window.
  if (mFrame && mFrame->GetSafeHwnd())
    mFrame->DestroyWindow();
  mFrame = nullptr;
  if (mFallback.GetSafeHwnd())
    mFallback.DestroyWindow();
  if (doc) {
    doc->setSplitter(nullptr);
    doc->setOwner(nullptr);
  }
}

void QorGaCompEditorFrame::persist(bool load, KyDbDatabase* database, const std::string& section)
{
  if (section.empty())
    return;
  if (!load) {
    storeSizes(database, section);
    return;
  }
  const QorRegDefsUi registry(database, qorEdifexApp(), section);
  // The present value serves as the default, so a missing entry changes nothing. A width still at
  // -1 makes setUpPanes() compute the sizes, which is why loading has to come before create().
  paneWidth = registry.getInt("PaneWidth", paneWidth);
  paneWidthMin = registry.getInt("PaneWidthMin", paneWidthMin);
  paneHeight = registry.getInt("PaneHeight", paneHeight);
  paneHeightMin = registry.getInt("PaneHeightMin", paneHeightMin);
}

void QorGaCompEditorFrame::storeSizes(KyDbDatabase* database, const std::string& section)
{
  // Never built, or given way to the message: nothing to keep.
  if (!mFrame || !mFrame->GetSafeHwnd())
    return;
  QorSplitterWnd& splitter = mFrame->splitter();
  // The sizes are read from the live splitter, because the user may have dragged the bars since
  // they were set.
  splitter.getColumnSize(0, paneWidth, paneWidthMin);
  splitter.getRowSize(1, paneHeight, paneHeightMin);
  const QorRegDefsUi registry(database, qorEdifexApp(), section);
  registry.setInt("PaneWidth", paneWidth);
  registry.setInt("PaneWidthMin", paneWidthMin);
  registry.setInt("PaneHeight", paneHeight);
  registry.setInt("PaneHeightMin", paneHeightMin);
  // Covers the three panes the frame was created with. A view of another class, or an empty pane,
  // fails the cast and is skipped.
  for (int pane = 0; pane < 3; ++pane)
    if (auto* view = dynamic_cast<QorUiFvDynamic*>(splitter.getPaneView(pane)))
      view->saveSettings();
}

bool QorGaCompEditorFrame::exchange(bool save)
{
  // Without a frame there is nothing to refuse, so the result is true. When loading, UpdateData
  // still runs but its result is ignored; when saving, its result is returned.
  return !mFrame || !mFrame->GetSafeHwnd() || mFrame->UpdateData(save ? TRUE : FALSE) || !save;
}

// --- the page ----------------------------------------------------------------

IMPLEMENT_DYNAMIC(QorUiPpGaCompBase, QorUiPpFloatingViewerBased)

QorUiPpGaCompBase::QorUiPpGaCompBase(QorUiGaCompImages* images, QorUiGaUnnamedComponents* unnamed,
                                     QorAppKpx* application, UINT templateId, UINT captionId)
    : QorUiPpFloatingViewerBased(application, templateId, captionId), mImages(images),
      mUnnamed(unnamed)
{
}

QorUiPpGaCompBase::~QorUiPpGaCompBase() = default;

void QorUiPpGaCompBase::setDocument(QorUiDocGaCompBase* doc)
{
  mDocument = doc;
  if (doc)
    doc->setSettingsKey(defaultSectionName());
}

void QorUiPpGaCompBase::DoDataExchange(CDataExchange* dx)
{
  // Fail() throws to abort the exchange, so the dialog's UpdateData reports failure.
  if (!mEditor.exchange(dx->m_bSaveAndValidate))
    dx->Fail();
}

BOOL QorUiPpGaCompBase::OnInitDialog()
{
  if (!QorUiPpFloatingViewerBased::OnInitDialog())
    return FALSE;
  QorUiDocGaCompBase* doc = getDocument();
  if (!doc)
    return FALSE;
  bool laidOut = false;
  // The callback runs inside the try block of create(), so an exception from attachDocument() ends
  // in the message instead of leaving this method.
  const auto outcome = mEditor.create(*this, *doc, mImages, mUnnamed, [&] {
    attachDocument();
    // The frame keeps its corner and takes all the page's growth.
    laidOut = addDynamicControl(mEditor.frame(), 0, 100, 0, 100) != nullptr;
  });
  if (outcome != QorGaCompEditorFrame::Outcome::kMade)
    return FALSE;
  if (laidOut)
    return TRUE;
  // The frame is taken out of the layout before showFallback() destroys it and clears the pointer
  // frame() returns.
  removeDynamicControl(mEditor.frame());
  mEditor.showFallback(*this);
  return FALSE;
}

BOOL QorUiPpGaCompBase::OnKillActive()
{
  QorUiDocGaCompBase* doc = getDocument();
  // A property sheet calls OnKillActive before OnApply, so the flag passes on that this key press
  // ended a label edit. It is set anew each time, which drops a stale value.
  mLabelEditEnded = doc && doc->endLabelEdit(false);
  return QorUiPpFloatingViewerBased::OnKillActive();
}

BOOL QorUiPpGaCompBase::OnApply()
{
  if (mLabelEditEnded) {
    // Cleared at once, so that the next Enter goes through to the base class.
    mLabelEditEnded = false;
    return FALSE;
  }
  return QorUiPpFloatingViewerBased::OnApply();
}

BOOL QorUiPpGaCompBase::OnQueryCancel()
{
  QorUiDocGaCompBase* doc = getDocument();
  if (doc && doc->endLabelEdit(true))
    return FALSE;
  return QorUiPpFloatingViewerBased::OnQueryCancel();
}

LRESULT QorUiPpGaCompBase::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
  // A parent gets WM_DESTROY while its child windows still exist, so the frame can be taken out of
  // the layout and destroyed in order before the base class handles the message.
  if (message == WM_DESTROY) {
    if (mEditor.frame())
      removeDynamicControl(mEditor.frame());
    mEditor.destroy(getDocument());
  }
  return QorUiPpFloatingViewerBased::WindowProc(message, wParam, lParam);
}

void QorUiPpGaCompBase::persistSettings(bool load, int reason)
{
  QorUiPpFloatingViewerBased::persistSettings(load, reason);
  QorUiDocGaCompBase* doc = getDocument();
  // Without a document the database is null, but the sizes are still exchanged under this page's
  // section.
  mEditor.persist(load, doc ? doc->database() : nullptr, defaultSectionName());
}
