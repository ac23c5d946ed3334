// QorGsViewerWindowBased.cpp - window-based viewers, the object viewer and
// the viewer control.
#include "QorGsViewerWindowBased.h"

#include "KyDbEntity.h"
#include "KyDbHostApplicationServices.h"
#include "QorCoreServices.h"
#include "QorDispRepDicts.h"
#include "QorDispRepMgr.h"
#include "QorDocumentLock.h"
#include "QorGsDrawable.h"
#include "QorPanelsApp.h"
#include "QorRegDefs.h"
#include "QorRmWindows.h"
#include "QorUiControlHelpers.h"
#include "QorUiToolbarViewer.h"

namespace {

// Both ends of this range are inclusive; OnCmdMsg uses it to answer enabling requests.
constexpr UINT kFirstEnabledViewerCommand = 23704;
constexpr UINT kLastEnabledViewerCommand = 23744;
constexpr UINT kResetViewItem = 23724;
constexpr unsigned kConfigurationsMenuText = 23381;

// Non-null only while OnCreate runs CreateView. QorGsObjectViewer is created dynamically through a
// constructor without arguments, so it fetches its owner from here.
QorGsViewerWindowBased* gViewerWindowBeingCreated = nullptr;
// Set at load and whenever a control goes: the next control's first
// configuration also turns it to its initial direction.
bool gControlFresh = true;

/// The drawing's configurations, a missing dictionary made first; false when it can't be.
bool loadConfigurationList(KyDbDatabase* database, QorStrObjIdList& list)
{
  QorDictDispRepConfig configurations(database);
  if (!database || !configurations.isValid(false))
    return false;
  // Cleared only after the dictionary has proved usable: on failure the caller keeps its previous
  // list.
  list.removeAll();
  configurations.getNameIdList(list);
  return true;
}

/// A configuration id of the display manager, asked without error messages.
template <class Ask> KyDbObjectId askDisplayManager(KyDbDatabase* database, Ask ask)
{
  // A missing database, service object or manager each leads to a null id, so callers need only
  // one test.
  QorCoreServices* services = QorCoreServices::instance();
  QorDispRepMgr* manager = database && services ? services->dispRepMgr(database) : nullptr;
  if (!manager)
    return {};
  // The push must be matched by the pop below, so the answer is held in a local until reporting is
  // restored.
  manager->pushErrorReporting(false);
  const KyDbObjectId id = ask(*manager);
  manager->popErrorReporting();
  return id;
}

// Names come out in list order, so a position here is also an index into the list. The combo box
// and the context menu both depend on that.
std::vector<std::string> configurationNames(const QorStrObjIdList& list)
{
  std::vector<std::string> names;
  for (int i = 0; i < list.count(); ++i) {
    QorRmCString name;
    KyDbObjectId id;
    list.getAt(i, name, id);
    names.push_back(name.str());
  }
  return names;
}

} // namespace

// --- window-based viewer ---------------------------------------------------

QorGsViewerWindowBased::QorGsViewerWindowBased() = default;

// Defined here rather than in the header, where the toolbar class is only declared: unique_ptr
// needs the complete type to delete it.
QorGsViewerWindowBased::~QorGsViewerWindowBased() = default;

QorGsViewerWindowBased* QorGsViewerWindowBased::windowBeingCreated()
{
  return gViewerWindowBeingCreated;
}

BOOL QorGsViewerWindowBased::create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
  // Create takes no control id, so a child window gets its id afterwards. OnCreate has already run
  // by then and can't rely on it.
  if (!Create(nullptr, "", style, rect, parent))
    return FALSE;
  if (style & WS_CHILD)
    ::SetWindowLongPtr(m_hWnd, GWLP_ID, LONG_PTR(id));
  return TRUE;
}

BOOL QorGsViewerWindowBased::createInPlaceOf(DWORD style, CWnd* parent, int itemId)
{
  CWnd* item = parent && parent->GetSafeHwnd() ? parent->GetDlgItem(itemId) : nullptr;
  if (!item)
    return FALSE;
  RECT place{};
  // The rectangle must be read before the item is destroyed. It comes in screen coordinates, while
  // a child window is placed in its parent's client coordinates.
  item->GetWindowRect(&place);
  parent->ScreenToClient(&place);
  item->DestroyWindow();
  // WS_CHILD is forced so that create also sets the id, and the parent then finds the new window
  // under the old item's id.
  return create(style | WS_CHILD, place, parent, UINT(itemId));
}

// Builds the viewer first, then the optional toolbar and bar, whose flags must therefore be set
// before the window is created. Returning -1 makes the window's creation fail.
int QorGsViewerWindowBased::OnCreate(CREATESTRUCT* cs)
{
  if (CFrameWnd::OnCreate(cs) == -1)
    return -1;
  mFirstRefresh = true;
  gViewerWindowBeingCreated = this;
  CCreateContext context;
  context.m_pNewViewClass = RUNTIME_CLASS(QorGsObjectViewer);
  // The pointer does not own the viewer, which deletes itself in PostNcDestroy. onDestroy clears
  // the pointer before that happens.
  mViewer = dynamic_cast<QorGsViewer*>(CreateView(&context));
  gViewerWindowBeingCreated = nullptr;
  if (!mViewer)
    return -1;
  mViewer->setArcBallVisible(false);
  mViewer->allowOwnerCommand(false);
  if (mWithToolbar) {
    mToolbar = std::make_unique<QorUiToolbarViewerCommon>();
    mToolbar->create(this, mViewer, QorUiToolbarViewerBase::kControlBar);
  }
  // Stays in force to the end of the function, so the bar's dialog template is looked up while it
  // is active.
  const QorRmResourceSwitch resources(qorPanelsAppName());
  if (mWithDialogBar && mBar.Create(this, kDialogBar, WS_VISIBLE | CBRS_TOP, kDialogBar)) {
    mBar.EnableDocking(CBRS_ALIGN_ANY);
    EnableDocking(CBRS_ALIGN_ANY);
    // Attached only when the bar was made. Elsewhere the combo's window handle is tested before
    // use.
    mCombo.SubclassDlgItem(kConfigurationCombo, &mBar);
  }
  RecalcLayout();
  return 0;
}

// Keeps the configuration name and direction in members, so that both can still be read or saved
// after the window has gone. The direction has to be fetched before mViewer is cleared.
void QorGsViewerWindowBased::onDestroy()
{
  QorRmCString name;
  KyDbObjectId id;
  if (mConfigurations.getAt(mConfigurationIndex, name, id))
    mConfigurationName = name.str();
  mDirection = viewDirection();
  // The toolbar was created with the viewer's pointer, so it goes first.
  mToolbar.reset();
  mViewer = nullptr;
}

void QorGsViewerWindowBased::setDatabase(KyDbDatabase* database)
{
  mDatabase = database;
  if (database) {
    const QorDocLockWrite lock(database);
    // A write lock, because loading the list can add a missing dictionary to the drawing.
    loadConfigurationList(database, mConfigurations);
  }
  // The index is settled before the combo is filled, because refresh reads the name back from the
  // combo's selection.
  findIndex();
  if (hasBarWindow() && mCombo.GetSafeHwnd()) {
    qorFillComboFromList(&mCombo, configurationNames(mConfigurations));
    mCombo.SetCurSel(mConfigurationIndex);
  }
  refresh(true);
  // Every change of database turns the grid off, so a caller who wants it must switch it on
  // afterwards.
  if (mViewer)
    mViewer->setGridVisible(false);
}

void QorGsViewerWindowBased::findIndex()
{
  if (!mConfigurationName.empty() &&
      mConfigurations.findName(mConfigurationName.c_str(), mConfigurationIndex))
    return;
  // A name the drawing lacks: the drawing's own configuration, else the first.
  mConfigurationIndex = 0;
  KyDbObjectId id;
  KyDbDatabase* working = hostApplicationServices()->workingDatabase();
  QorDictDispRepConfig dictionary(working);
  const bool listed = dictionary.exists() && dictionary.isValid(true);
  // A name missing from the list may still be in the dictionary, and then its id is used.
  // Otherwise the display manager supplies the drawing's configuration.
  if (mConfigurationName.empty() || !listed ||
      dictionary.getAt(mConfigurationName.c_str(), id) != Kymo::eOk)
    id = askDisplayManager(mDatabase, [](QorDispRepMgr& m) { return m.drawingConfigurationId(); });
  // The id is turned back into a name and searched in the list, because mConfigurationIndex counts
  // list positions.
  std::string name;
  if (!id.isNull() && listed && dictionary.nameAt(id, name) == Kymo::eOk)
    mConfigurations.findName(name.c_str(), mConfigurationIndex);
}

void QorGsViewerWindowBased::refresh(bool fit)
{
  if (!mDatabase || !mViewer)
    return;
  // Only the first refresh applies the remembered direction; later ones leave the user's view
  // alone. Batch mode opened here is closed at the end of the same call.
  if (mFirstRefresh) {
    mViewer->setBatch(true);
    mViewer->setViewDirection(mDirection);
  }
  mViewer->setDatabase(mDatabase);
  mViewer->updateView();
  // The combo's selection decides the name. Without a bar or a selection it stays empty, and
  // findIndex takes the drawing's configuration.
  mConfigurationName.clear();
  if (hasBarWindow() && mCombo.GetSafeHwnd() && mCombo.GetCurSel() >= 0) {
    CString text;
    mCombo.GetLBText(mCombo.GetCurSel(), text);
    mConfigurationName = static_cast<const char*>(text);
  }
  findIndex();
  QorRmCString name;
  KyDbObjectId id;
  if (mConfigurations.getAt(mConfigurationIndex, name, id))
    mConfigurationName = name.str();
  // With an empty list the id is still the default one, and the viewer is given that.
  mViewer->setDisplayConfiguration(id);
  // The drawable measures itself as it joins the view: the fit comes after.
  mViewer->syncViews();
  if (fit)
    mViewer->fitToExtents();
  if (mFirstRefresh) {
    mFirstRefresh = false;
    mViewer->setBatch(false);
  }
}

// Takes ownership in either case: without a viewer window the drawable is deleted at once, so the
// caller must not use it after the call.
void QorGsViewerWindowBased::setDrawable(QorGsDrawable* drawable)
{
  if (mViewer && mViewer->GetSafeHwnd())
    mViewer->setDrawable(drawable);
  else
    delete drawable;
}

void QorGsViewerWindowBased::setViewDirection(int id)
{
  // Remembered even without a viewer, so a direction set before creation is applied by the first
  // refresh.
  mDirection = id;
  if (mViewer)
    mViewer->setViewDirection(id);
}

// Asks the live viewer, since the user may have turned the view. Before creation and after
// destruction the remembered value answers.
int QorGsViewerWindowBased::viewDirection() const
{
  return mViewer ? mViewer->viewDirection() : mDirection;
}

// Unlike the direction, a mode set while there is no viewer is not remembered.
void QorGsViewerWindowBased::setRenderMode(int mode)
{
  if (mViewer)
    mViewer->setRenderMode(mode);
}

void QorGsViewerWindowBased::setGridVisible(bool on)
{
  if (mViewer)
    mViewer->setGridVisible(on);
}

void QorGsViewerWindowBased::saveSettings(KyDbDatabase* database, QorAppOvx* application,
                                          const std::string& dialog)
{
  if (!database || dialog.empty())
    return;
  const QorRegDefsUi settings(database, application, dialog);
  // Kept as a plain value: a value of the unit's own keys would never be read back.
  settings.setInt("ViewerDir", viewDirection());
  settings.setString("ViewerViewConfigName", mConfigurationName.c_str());
}

void QorGsViewerWindowBased::loadSettings(KyDbDatabase* database, QorAppOvx* application,
                                          const std::string& dialog)
{
  if (!database || dialog.empty())
    return;
  const QorRegDefsUi settings(database, application, dialog);
  // The present values are the defaults, so missing settings change nothing. Only members are set,
  // not the live viewer: call this before setDatabase, whose first refresh applies the direction.
  mDirection = settings.getInt("ViewerDir", mDirection);
  mConfigurationName = settings.getString("ViewerViewConfigName", mConfigurationName.c_str());
}

void QorGsViewerWindowBased::onConfigurationSelected()
{
  const int at = mCombo.GetCurSel();
  // A negative index means that nothing is selected, and the current configuration stays.
  if (at < 0)
    return;
  mConfigurationIndex = at;
  QorRmCString name;
  KyDbObjectId id;
  if (mConfigurations.getAt(at, name, id))
    mConfigurationName = name.str();
  // No fit, so choosing another configuration keeps the user's zoom.
  refresh(false);
}

// A code of -1 is the framework's request to update a command's state. Ids in the range count as
// handled, so the frame does not disable them: 23724 gives TRUE, 23745 FALSE.
BOOL QorGsViewerWindowBased::OnCmdMsg(UINT id, int code, WPARAM wParam, LPARAM lParam)
{
  // Enabling requests of the viewer's commands leave the viewer's own enabling.
  if (code == -1)
    return id >= kFirstEnabledViewerCommand && id <= kLastEnabledViewerCommand;
  // The viewer is offered the command before the frame, which sees only what the viewer declines.
  if (mViewer && mViewer->runCommand(id))
    return TRUE;
  return CFrameWnd::OnCmdMsg(id, code, wParam, lParam);
}

LRESULT QorGsViewerWindowBased::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
  if (message == kQorGsViewerNotify) {
    if (mToolbar)
      mToolbar->onViewerNotify(int(wParam));
    // The new direction needs the configuration applied again; refitting would undo the current
    // zoom.
    if (int(wParam) == QorGsViewer::kDirectionChanged)
      refresh(false);
    return 1;
  }
  if (message == WM_COMMAND && LOWORD(wParam) == kConfigurationCombo &&
      HIWORD(wParam) == CBN_SELCHANGE) {
    onConfigurationSelected();
    return 0;
  }
  // A parent receives WM_DESTROY before its children, so the viewer can still be asked for its
  // direction. This must stay ahead of the base call.
  if (message == WM_DESTROY)
    onDestroy();
  return CFrameWnd::WindowProc(message, wParam, lParam);
}

// --- entity viewer ---------------------------------------------------------

void QorGsEntityViewerWindow::setEntity(KyDbEntity* entity, KyDbDatabase* database)
{
  if (!entity)
    return;
  // Stored before setDatabase, which refreshes the view. The entity is not owned and must outlive
  // its use here.
  mEntity = entity;
  setDatabase(database);
}

void QorGsEntityViewerWindow::setEntity(KyDbEntity* entity)
{
  // If the entity has no database, setDatabase receives null and its refresh returns without
  // drawing.
  if (entity)
    setEntity(entity, entity->database());
}

void QorGsEntityViewerWindow::drawInViewer(QorStreamKymo* stream)
{
  if (stream && mEntity)
    stream->drawEntity(mEntity, true);
}

// --- object viewer ---------------------------------------------------------

IMPLEMENT_DYNCREATE(QorGsObjectViewer, CWnd)

QorGsObjectViewer::QorGsObjectViewer()
    : QorGsViewer(QorGsViewerWindowBased::windowBeingCreated(), false, true, false, nullptr)
{
}

// --- viewer control --------------------------------------------------------

QorGsViewerControl::QorGsViewerControl(CWnd* owner)
    : QorGsViewer(owner, false, false, false, nullptr), mConfigurations(false)
{
  // Starts with the working drawing's configurations, so the context menu can offer them before
  // setDatabase is called.
  KyDbDatabase* working = hostApplicationServices()->workingDatabase();
  if (working) {
    const QorDocLockWrite lock(working);
    loadConfigurations(working);
  }
}

QorGsViewerControl::~QorGsViewerControl()
{
  gControlFresh = true;
}

void QorGsViewerControl::loadConfigurations(KyDbDatabase* database)
{
  // On failure both the list and the index keep their old values, so they still match.
  if (!loadConfigurationList(database, mConfigurations))
    return;
  mIndex = 0;
  // A failed query becomes a null id. If the list does not contain the id, the first configuration
  // is chosen.
  const KyDbObjectId current = askDisplayManager(database, [](QorDispRepMgr& m) {
    KyDbObjectId id;
    return m.currentConfigurationId(id) == Kymo::eOk ? id : KyDbObjectId();
  });
  if (!mConfigurations.findId(current, mIndex))
    mIndex = 0;
}

void QorGsViewerControl::setDatabase(KyDbDatabase* database)
{
  // The list follows the viewer's new database. The chosen configuration reaches the viewer only
  // through applyConfiguration.
  QorGsViewer::setDatabase(database);
  loadConfigurations(database);
}

void QorGsViewerControl::applyConfiguration(bool fit)
{
  QorRmCString name;
  KyDbObjectId id;
  mConfigurations.getAt(mIndex, name, id);
  setDisplayConfiguration(id);
  // Read once, so that the batch mode opened below is certain to be closed by the matching test at
  // the end.
  const bool fresh = gControlFresh;
  if (fresh) {
    setBatch(true);
    setViewDirection(mInitialDirection);
  }
  updateView();
  // The views are synchronised before the fit, which needs the drawable's extents.
  syncViews();
  if (fit)
    fitToExtents();
  if (fresh) {
    setBatch(false);
    gControlFresh = false;
  }
}

void QorGsViewerControl::contextMenuHook(CMenu* menu)
{
  if (!menu || mConfigurations.count() == 0)
    return;
  CMenu popup;
  popup.CreatePopupMenu();
  const std::vector<std::string> names = configurationNames(mConfigurations);
  // The command id carries the list index: the third configuration gets 57346, and runCommand
  // subtracts the base to get 2 again. The active one is ticked.
  for (std::size_t i = 0; i < names.size(); ++i)
    popup.AppendMenu(MF_STRING | (int(i) == mIndex ? MF_CHECKED : 0),
                     kFirstConfigurationCommand + UINT(i), names[i].c_str());
  // Placed in front of the reset item. Detach hands the handle to the outer menu, which destroys
  // its submenus; otherwise the local CMenu would destroy it on return.
  menu->InsertMenu(kResetViewItem, MF_BYCOMMAND | MF_POPUP,
                   reinterpret_cast<UINT_PTR>(popup.Detach()),
                   qorPanelsText(kConfigurationsMenuText).c_str());
}

bool QorGsViewerControl::runCommand(UINT id)
{
  // Everything outside 57344 to 57600 belongs to the base viewer. Ids inside count as handled even
  // without a matching configuration: with three listed, 57350 returns true and changes nothing.
  if (id < kFirstConfigurationCommand || id > kLastConfigurationCommand)
    return QorGsViewer::runCommand(id);
  // Items beyond the configurations the menu could carry do nothing.
  if (int(id - kFirstConfigurationCommand) < mConfigurations.count()) {
    // Set before applyConfiguration, which reads it; the next context menu ticks the same entry.
    mIndex = int(id - kFirstConfigurationCommand);
    applyConfiguration(true);
  }
  return true;
}
