// QorUiPsFloatingViewerBased.cpp - the floating-viewer sheet and the style sheet.
#include "QorUiPsFloatingViewerBased.h"

#include "KyDbEntity.h"
#include "KyDbHostApplicationServices.h"
#include "KyWinUser.h"
#include "QorCommonImages.h"
#include "QorCoreServices.h"
#include "QorDbAccessUtils.h"
#include "QorDbDictRecord.h"
#include "QorDict.h"
#include "QorDispRepMgr.h"
#include "QorEditBox.h"
#include "QorGeCompCurve2d.h"
#include "QorShortcuts.h"
#include "QorStreamKymo.h"
#include "QorTextUtils.h"
#include "QorUiCtrlToolTip.h"
#include "QorUiPp.h"
#include "QorUiPpDisplayPropsOverride.h"
#include "QorUiPpGeneral.h"

// Two layers of sheet draw a preview of what their pages hold. The viewer calls for a drawing
// through drawInViewer, which wraps the stream in a drawable and hands it to updateViewer. The
// floating-viewer sheet applies its pages to a throwaway clone there, whereas the style sheet
// applies them to the style itself, inside the running transaction, and then draws a preview
// entity. The style sheet also keeps the style's name in its title and passes a rename on to the
// override page.
IMPLEMENT_DYNAMIC(QorUiPsFloatingViewerBased, QorUiPsObject)
IMPLEMENT_DYNAMIC(QorUiPsStyleBased, QorUiPsFloatingViewerBased)

namespace {

constexpr int kViewerButtonIcon = 17;
constexpr double kVariesTextHeight = 10;

} // namespace

void QorUiStreamDrawable::text(const std::string& text, double height)
{
  mStream.textWithHeight(KyGePoint3d::kOrigin, KyGeVector3d::kZAxis, KyGeVector3d::kXAxis, height,
                         1.0, 0.0, text.c_str());
}

void QorUiStreamDrawable::entity(KyDbEntity* entity)
{
  mStream.drawEntity(entity, true);
}

void QorUiStreamDrawable::curve(const QorGeCompCurve2d& curve)
{
  curve.draw(mStream);
}

QorUiPsFloatingViewerBased::QorUiPsFloatingViewerBased(QorAppOvx* app, int captionId, CWnd* parent,
                                                       const char* sheetName,
                                                       const KyDbObjectIdArray& ids, int resizable)
    : QorUiPsObject(app, captionId, parent, sheetName, ids, resizable)
{
  mViewer.setSharedPosition(true);
}

QorUiPsFloatingViewerBased::QorUiPsFloatingViewerBased(QorAppOvx* app, int captionId, CWnd* parent,
                                                       const char* sheetName, KyDbObject* object,
                                                       int resizable)
    : QorUiPsObject(app, captionId, parent, sheetName, object, resizable)
{
  mViewer.setSharedPosition(true);
}

QorUiPsFloatingViewerBased::~QorUiPsFloatingViewerBased() = default;

void QorUiPsFloatingViewerBased::loadOrSavePosition(bool load, int reason)
{
  QorUiPsObject::loadOrSavePosition(load, reason);
  mViewer.loadOrSaveSettings(load);
}

BOOL QorUiPsFloatingViewerBased::OnInitDialog()
{
  // The viewer's place is read with the sheet's: its settings come first.
  mViewer.initialize(this, hostApplicationServices()->workingDatabase(), application(),
                     defaultSectionName(), sectionName(), {}, [this](bool shown) {
                       // The callback may run before createViewerButton has made the button, hence
                       // the handle test.
                       if (mViewerButton.GetSafeHwnd())
                         mViewerButton.SetCheck(shown ? BST_CHECKED : BST_UNCHECKED);
                       return 0;
                     });
  QorUiPsObject::OnInitDialog();
  // Until a viewer module registers its viewer there is nothing to open.
  if (mViewer.isEnabled() && qorFloatingViewerMaker())
    createViewerButton();
  return TRUE;
}

void QorUiPsFloatingViewerBased::createViewerButton()
{
  RECT r;
  GetWindowRect(&r);
  ScreenToClient(&r);
  if (appliesOnDestroy()) {
    // Coordinates are relative to the client area. With a bottom of 400 the sheet grows to 430 and
    // the button spans 392 to 422, which leaves 8 pixels below it; without the growth it would
    // span 362 to 392.
    r.bottom += 30;
    MoveWindow(r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
  }
  HWND button = ::CreateWindowEx(
      0, WC_BUTTON, "P", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 8, r.bottom - 38, 30,
      30, m_hWnd, reinterpret_cast<HMENU>(kViewerButton), nullptr, nullptr);
  // The member has to be attached to the window before it is used as a control below, for the
  // layout, the tooltip and the check mark.
  mViewerButton.SubclassWindow(button);
  if (resizable())
    addDynamicControl(&mViewerButton, kStay, kFollowFarEdge);
  ::SetWindowLong(button, GWL_STYLE, ::GetWindowLong(button, GWL_STYLE) | BS_PUSHLIKE | BS_ICON);
  QorCommonImages().setButtonIcon(kViewerButtonIcon, button, false);
  toolTip()->addTool(&mViewerButton, "");
  // Set by hand because the callback ignores changes that came before the button existed.
  mViewerButton.SetCheck(mViewer.isShown() ? BST_CHECKED : BST_UNCHECKED);
  if (anyPageHasVaryingValues(1))
    mViewer.setDefaultDirection(2);
  showViewer(mViewer.isShown());
}

void QorUiPsFloatingViewerBased::showViewer(bool show)
{
  mViewer.setShownAndNotify(show);
}

QorUiFloatingViewerWindow* QorUiPsFloatingViewerBased::refreshViewer(bool zoomExtents)
{
  if (!mViewer.isEnabled())
    return nullptr;
  mViewer.updateViewer(zoomExtents);
  return mViewer.dialog();
}

void QorUiPsFloatingViewerBased::hideViewerWindow(bool hide)
{
  mViewer.showDialogWindow(hide);
}

// Each page sees an apply count of 0 while it works, as for the first object, and has it raised by
// one afterwards. No transaction or open is involved, so the object must already be writable, as a
// fresh clone is.
void QorUiPsFloatingViewerBased::applyToObject(KyDbObject* object)
{
  for (const auto& page : pages()) {
    page->setApplyCount(0);
    page->applyToObject(object);
    page->setApplyCount(page->getApplyCount() + 1);
  }
  afterApply(object, 0);
}

void QorUiPsFloatingViewerBased::showVariesText(QorUiViewerDrawable& drawable)
{
  drawable.text(qorVariesText, kVariesTextHeight);
}

// One picture can't stand for several differing values, so a text replaces it then. Otherwise the
// pages write to a clone that is deleted after drawing, and the edited object stays untouched.
void QorUiPsFloatingViewerBased::updateViewer(QorUiViewerDrawable& drawable)
{
  if (anyPageHasVaryingValues(1)) {
    showVariesText(drawable);
    return;
  }
  std::unique_ptr<KyDbEntity> preview(createPreviewObject());
  if (!preview)
    return;
  applyToObject(preview.get());
  drawable.entity(preview.get());
}

void QorUiPsFloatingViewerBased::drawInViewer(QorStreamKymo* stream)
{
  if (!stream)
    return;
  QorUiStreamDrawable drawable(*stream);
  updateViewer(drawable);
}

// The caller owns the result. An object given to the sheet takes precedence over the ids, and of
// several ids the first alone is cloned. Null comes back when there is nothing to clone, when the
// open fails or when the clone is no entity.
KyDbEntity* QorUiPsFloatingViewerBased::createPreviewObject()
{
  KyRxObject* copy = nullptr;
  if (object()) {
    copy = object()->clone();
  } else if (!objectIds().empty()) {
    KyDbObject* source = nullptr;
    const Kymo::ErrorStatus status =
        qorOpenObjectInTransaction(source, objectIds().front(), KyDbOpenMode::eForRead);
    if (status != Kymo::eOk) {
      qorTraceErrorStatus(status);
      return nullptr;
    }
    copy = source->clone();
  }
  KyDbEntity* entity = KyDbEntity::cast(copy);
  // The caller would never see this clone, so it has to be deleted here.
  if (!entity)
    delete copy;
  return entity;
}

LRESULT QorUiPsFloatingViewerBased::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
  if (message == kQorViewerNotify)
    return mViewer.onDialogNotify(static_cast<int>(wParam));
  if (message == WM_COMMAND && LOWORD(wParam) == kViewerButton && HIWORD(wParam) == BN_CLICKED &&
      mViewer.isEnabled()) {
    // An auto check box has already switched its state when BN_CLICKED arrives, so GetCheck gives
    // the state the user wants.
    showViewer(mViewerButton.GetCheck() == BST_CHECKED);
    return 0;
  }
  return QorUiPsObject::WindowProc(message, wParam, lParam);
}

// --- QorUiPsStyleBased ----------------------------------------------------------

QorUiPsStyleBased::QorUiPsStyleBased(QorAppOvx* app, int captionId, CWnd* parent,
                                     const char* sheetName, const KyDbObjectIdArray& ids,
                                     int styleFlag, int resizable)
    : QorUiPsFloatingViewerBased(app, captionId, parent, sheetName, ids, resizable),
      mCaption(GetTitle()), mStyleFlag(styleFlag)
{
}

// Needs exactly one id; none or several give eInvalidInput. `out` is written on success alone, so
// callers should test the status before using it.
Kymo::ErrorStatus QorUiPsStyleBased::getStyleObject(KyDbObject*& out, KyDbOpenMode mode)
{
  if (objectIds().size() != 1)
    return Kymo::eInvalidInput;
  KyDbObject* object = nullptr;
  if (const Kymo::ErrorStatus status = qorOpenObjectInTransaction(object, objectIds()[0], mode);
      status != Kymo::eOk)
    return status;
  if (!QorDbDictRecord::cast(object))
    return Kymo::eNotThatKindOfClass;
  out = object;
  return Kymo::eOk;
}

void QorUiPsStyleBased::addGeneralDictPage()
{
  // The pointer doubles as the mark that the page was added; the sheet owns the page itself.
  if (mGeneralPage) {
    qorShowError("ERROR: attempt to add QorUiPpGeneralDictRec twice!");
    return;
  }
  bool standard = false;
  if (objectIds().size() == 1) {
    QorDbDictRecord* record = nullptr;
    // Opened outside the transaction helper, so the record is closed by hand once its name has
    // been read. If it can't be opened, or several styles are edited, the name counts as not
    // standard.
    if (qorOpenDictRecord(record, objectIds()[0], KyDbOpenMode::eForRead) == Kymo::eOk) {
      standard = QorDict::isStandardName(qorRecordEntryName(*record));
      record->close();
    }
  }
  // The standard style keeps its name.
  mGeneralPage = new QorUiPpGeneralDictRec(false, standard);
  mGeneralPage->setNameCheckMode(mStyleFlag);
  addObjectPage(mGeneralPage);
}

void QorUiPsStyleBased::addDisplayPropsOverridePage(const KyRxClass* entityClass)
{
  if (mOverridePage) {
    qorShowError("ERROR: attempt to add QorUiPpDisplayPropsOverride twice!");
    return;
  }
  // Sheets add their pages before they open their transaction, so the style
  // is opened on its own here, only to find its drawing.
  if (objectIds().size() != 1)
    return;
  KyDbOpenGuard<QorDbDictRecord> style(objectIds()[0], KyDbOpenMode::eForRead);
  const QorCoreServices* services = QorCoreServices::existingInstance();
  QorDispRepMgr* manager = style && services ? services->dispRepMgr(style->database()) : nullptr;
  if (!manager || manager->getDispRepsByObjectClass(mRepresentations) != Kymo::eOk)
    return;
  // Assigned at the very end, so an attempt that returned early can be repeated without the error
  // message above.
  mOverridePage = new QorUiPpDisplayPropsOverride(entityClass, &mRepresentations);
  addObjectPage(mOverridePage);
}

// Unlike applyToObject, this leaves the pages' apply counts alone and doesn't call afterApply.
Kymo::ErrorStatus QorUiPsStyleBased::applyToStyle()
{
  KyDbObject* style = nullptr;
  if (const Kymo::ErrorStatus status = getStyleObject(style, KyDbOpenMode::eForWrite);
      status != Kymo::eOk)
    return status;
  for (const auto& page : pages())
    page->applyToObject(style);
  return Kymo::eOk;
}

BOOL QorUiPsStyleBased::OnInitDialog()
{
  const BOOL result = QorUiPsFloatingViewerBased::OnInitDialog();
  std::string name;
  if (objectIds().size() == 1) {
    KyDbObject* object = nullptr;
    // A read-only sheet must not ask for write access just to show the name. With several styles,
    // or when the open fails, the name stays empty and the title is the bare caption.
    const KyDbOpenMode mode = isReadOnly() ? KyDbOpenMode::eForRead : KyDbOpenMode::eForWrite;
    if (const Kymo::ErrorStatus status = qorOpenObjectInTransaction(object, objectIds()[0], mode);
        status != Kymo::eOk)
      qorTraceErrorStatus(status);
    else if (auto* record = QorDbDictRecord::cast(object))
      name = qorRecordEntryName(*record);
  }
  setTitleName(name);
  return result;
}

// The title is rebuilt from the caption saved at construction, so renames don't pile up: caption
// "Styles" with name "A" gives "Styles - A", and a later "B" gives "Styles - B".
void QorUiPsStyleBased::setTitleName(const std::string& name)
{
  mTitleText.clear();
  if (!name.empty())
    mTitleText = mCaption + " - " + name;
  SetTitle((mTitleText.empty() ? mCaption : mTitleText).c_str());
}

// lParam carries a pointer to the sender's string, so the message has to be sent, not posted,
// unless the string outlives its handling. A null pointer changes nothing.
LRESULT QorUiPsStyleBased::onStyleRenamed(WPARAM, LPARAM lParam)
{
  const auto* name = reinterpret_cast<const std::string*>(lParam);
  if (!name)
    return 1;
  setTitleName(*name);
  if (mOverridePage)
    mOverridePage->onStyleRenamed(name->c_str());
  return 1;
}

LRESULT QorUiPsStyleBased::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
  if (message == kStyleRenamed)
    return onStyleRenamed(wParam, lParam);
  return QorUiPsFloatingViewerBased::WindowProc(message, wParam, lParam);
}

void QorUiPsStyleBased::updateViewer(QorUiViewerDrawable& drawable)
{
  if (anyPageHasVaryingValues(1)) {
    showVariesText(drawable);
    return;
  }
  KyDbObject* style = nullptr;
  // Without exactly one style that opens for writing, nothing is applied or drawn.
  if (getStyleObject(style, KyDbOpenMode::eForWrite) != Kymo::eOk)
    return;
  // Inside the sheet's transaction: Cancel takes the preview's changes back.
  for (const auto& page : pages())
    page->applyToObject(style);
  // Made after the pages have written to the style, so that it can reflect the new values. A null
  // preview draws nothing, but the style keeps what was applied.
  std::unique_ptr<KyDbEntity> preview(createPreviewObject());
  if (preview)
    drawable.entity(preview.get());
}
