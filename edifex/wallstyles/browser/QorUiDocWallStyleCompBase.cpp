// QorUiDocWallStyleCompBase.cpp - the drawings, the selection and the hints
// of the wall style component document; the component edits are in
// QorUiDocWallStyleCompEdit.cpp.
#include "QorUiDocWallStyleCompBase.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <iterator>
#include <utility>

#include "EdifexApp.h"
#include "KyDbDatabase.h"
#include "KyDbDictionary.h"
#include "KyDbTransactionManager.h"
#include "QorChildFrame.h"
#include "QorDbVarsQdfSetup.h"
#include "QorDbWallStyle.h"
#include "QorEdUtils.h"
#include "QorEdifexStyles.h"
#include "QorGsWallStyleViewer.h"
#include "QorRegDefs.h"
#include "QorShortcuts.h"
#include "QorTextUtils.h"
#include "QorUiDlgWallStyleBrowser.h"
#include "QorUiPpWallStyleComponentsEx.h"
#include "QorUiViews.h"
#include "QorUiWallStyleCompGridView.h"
#include "QorUiWallStyleListView.h"

// Keeps one selection (drawing, style, component) over two lists of drawings: pointers lent by the
// host, and databases read from files, which the document owns. A selection change runs downwards:
// a new drawing picks its first style, a readable style resets the component, and with notify set
// the views are told by numbered hints that go through updateViews. The pane calls do nothing
// until init has found a splitter in the owner window. A drawing read from a file lives inside a
// transaction begun when it is opened, and closing it or destroying the document aborts that
// transaction.
IMPLEMENT_DYNAMIC(QorUiDocWallStyleCompBase, CDocument)

namespace {

constexpr unsigned kDocDrawingOpenedAlready = 4278;
constexpr unsigned kDocOpenDrawingTitle = 4279;
constexpr const char* kDocFileOpenPath = "File Open Path";

/// Where the document keeps its settings, built once.
const std::string& docSettingsSection()
{
  static const std::string section = std::string("WallStyleManager") + "\\" + "WallStyleDocument";
  return section;
}

std::string docLower(std::string text)
{
  // Works byte by byte; the unsigned char parameter matters because std::tolower is undefined for
  // negative values, which a plain char above 127 can be.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return char(std::tolower(c)); });
  return text;
}

/// A path as written in the list: its parts joined again, letter case aside.
std::string docPathKey(const std::string& path)
{
  // The path is normalised as text, without looking at the disk: "C:\Plans\..\Walls\A.qdf" becomes
  // "c:\walls\a.qdf". A relative and an absolute path to one file still give different keys.
  return docLower(std::filesystem::path(path).lexically_normal().string());
}

std::string docStyleName(const QorDbWallStyle& style)
{
  std::string name;
  style.getEntryName(name);
  return name;
}

/// The style's components or -1 when it can't be read.
int docComponentCount(KyDbObjectId id)
{
  QorWallStyleAccess style(id, KyDbOpenMode::eForRead);
  return style ? style->componentCount() : -1;
}

/// The first wall style of the drawing's dictionary, in its order, that
/// passes the test; the dictionary is made when the drawing has none.
template <class Test> KyDbObjectId docFindStyle(KyDbDatabase* database, Test&& test)
{
  QorDictWallStyle styles(database);
  if (!database || !styles.isValid(false))
    return {};
  auto dictionary = styles.openDictionary(KyDbOpenMode::eForRead);
  if (!dictionary)
    return {};
  // Each style is open for read only during its own turn, so the test must not keep the reference.
  // An entry that does not open as a wall style is passed over.
  for (const auto& entry : dictionary->entries())
    if (QorWallStyleAccess style(entry.second, KyDbOpenMode::eForRead); style && test(*style))
      return entry.second;
  return {};
}

/// The view class of a right-pane kind; null for another kind.
const CRuntimeClass* docPaneClass(int kind)
{
  switch (kind) {
  case QorUiDocWallStyleCompBase::kListPane:
    return RUNTIME_CLASS(QorUiWallStyleListView);
  case QorUiDocWallStyleCompBase::kGridPane:
    return RUNTIME_CLASS(QorUiWallStyleCompGridView);
  case QorUiDocWallStyleCompBase::kPreviewPane:
    return RUNTIME_CLASS(QorGsWallStyleViewer);
  case QorUiDocWallStyleCompBase::kHtmlPane:
    return RUNTIME_CLASS(QorUiHtmlView);
  // kNoPane ends here too, and setRightPaneView takes the null as a refusal.
  default:
    return nullptr;
  }
}

/// Drops what was changed in a drawing opened from a file: its transactions.
void docDropChanges(KyDbDatabase& database)
{
  // Transactions can be nested, so they are aborted one by one until none is active.
  if (KyDbTransactionManager* transactions = database.transactionManager())
    while (transactions->numActiveTransactions() > 0)
      transactions->abortTransaction();
}

} // namespace

// Tries a plain open first, which the caller must close. If the object is already open and a
// transaction is running, it is asked for through that transaction instead, and ownOpen stays
// false because closing is then the transaction's work.
KyDbObject* qorDocOpenObject(KyDbObjectId id, KyDbOpenMode mode, bool& ownOpen)
{
  KyDbObject* opened = nullptr;
  Kymo::ErrorStatus status = kyDbOpenObject(opened, id, mode);
  // Set from the first attempt only, before status can be overwritten by the transaction's answer;
  // otherwise the caller would close an object it did not open.
  ownOpen = status == Kymo::eOk;
  KyDbTransactionManager* transactions =
      id.database() ? id.database()->transactionManager() : nullptr;
  if ((status == Kymo::eWasOpenForWrite || status == Kymo::eWasOpenForRead) && transactions &&
      transactions->numActiveTransactions() > 0)
    status = transactions->getObject(opened, id, mode);
  return status == Kymo::eOk ? opened : nullptr;
}

QorUiDocWallStyleCompBase::QorUiDocWallStyleCompBase()
{
  registerLive(true);
}

// Leaves the list of live documents first, then saves the path. The transactions are aborted here
// in the body because the databases themselves are deleted right after it, with the members.
QorUiDocWallStyleCompBase::~QorUiDocWallStyleCompBase()
{
  registerLive(false);
  exchangeSettings(false);
  for (auto& database : mOpenedDatabases)
    docDropChanges(*database);
}

bool QorUiDocWallStyleCompBase::init(CWnd* owner, KyDbObjectId styleId, KyDbDatabase* database)
{
  if (!owner || !owner->GetSafeHwnd())
    return false;
  mOwner = owner;
  // Only these two owners supply a splitter; with another owner it stays null and the right-pane
  // calls have no effect.
  if (auto* page = dynamic_cast<QorUiPpWallStyleComponentsEx*>(owner); page && page->frame())
    mSplitter = &page->frame()->splitter();
  else if (auto* browser = dynamic_cast<QorUiDlgWallStyleBrowser*>(owner);
           browser && browser->frame())
    mSplitter = &browser->frame()->splitter();
  mHostDatabases.push_back(database);
  // Set directly, so that selectStyle below finds the drawing already current and does not go
  // through setCurrentDatabase, which would pick the first style before the requested one.
  mCurrentDatabase = database;
  selectStyle(nullptr, database, styleId, true);
  exchangeSettings(true);
  return true;
}

bool QorUiDocWallStyleCompBase::hasOwnerWindow() const
{
  // The document only borrows the window object, so that object must outlive these calls; a
  // destroyed window whose object remains has a null handle and counts as no owner.
  return mOwner && mOwner->GetSafeHwnd();
}

QorUiFloatingViewerWindow* QorUiDocWallStyleCompBase::refreshViewer(bool zoomExtents)
{
  auto* page = hasOwnerWindow() ? dynamic_cast<QorUiPpWallStyleComponentsEx*>(mOwner) : nullptr;
  return page ? page->refreshViewer(zoomExtents) : nullptr;
}

void QorUiDocWallStyleCompBase::exchangeSettings(bool load)
{
  // A path is no length: no drawing's unit converts it, and the document
  // may outlive the drawings it knew.
  const QorRegDefsUi registry(nullptr, qorEdifexApp(), docSettingsSection());
  if (load) {
    // The present value serves as the default, and the result is written back at once, so the
    // entry exists after the first load. On saving, an empty path is not written and the stored
    // one stays.
    mFileOpenPath = registry.getString(kDocFileOpenPath, mFileOpenPath.c_str());
    registry.setString(kDocFileOpenPath, mFileOpenPath.c_str());
  } else if (!mFileOpenPath.empty()) {
    registry.setString(kDocFileOpenPath, mFileOpenPath.c_str());
  }
}

int QorUiDocWallStyleCompBase::databaseCount() const
{
  return int(mHostDatabases.size() + mOpenedDatabases.size());
}

KyDbDatabase* QorUiDocWallStyleCompBase::databaseAt(int index) const
{
  if (index < 0 || index >= databaseCount())
    return nullptr;
  const auto hosts = int(mHostDatabases.size());
  // One index runs over both lists: with one host drawing and two opened ones, index 0 is the
  // host's and index 2 is mOpenedDatabases[1]. Closing a drawing shifts the indexes after it.
  return index < hosts ? mHostDatabases[std::size_t(index)]
                       : mOpenedDatabases[std::size_t(index - hosts)].get();
}

int QorUiDocWallStyleCompBase::componentCount() const
{
  return docComponentCount(mCurrentStyle);
}

void QorUiDocWallStyleCompBase::resetCurrentComponent()
{
  const int count = docComponentCount(mCurrentStyle);
  // Three components give index 0 and an empty style gives -1. An unreadable style counts as -1,
  // and then the index is left as it was.
  if (count >= 0)
    mCurrentComponent = count > 0 ? 0 : -1;
}

void QorUiDocWallStyleCompBase::selectStyle(CView* sender, KyDbDatabase* database,
                                            KyDbObjectId styleId, bool notify)
{
  // The drawing goes first, because switching it replaces the current style with that drawing's
  // first one. With a null style id the call ends after this step and only the drawing has
  // changed.
  if (database != mCurrentDatabase)
    setCurrentDatabase(sender, database, notify);
  if (styleId.isNull())
    return;
  // The id is stored even if the style can't be read; in that case the component index stays and
  // no hint is sent.
  mCurrentStyle = styleId;
  if (docComponentCount(styleId) < 0)
    return;
  resetCurrentComponent();
  if (notify)
    sendStyle(sender, kHintStyleSelected);
}

void QorUiDocWallStyleCompBase::setCurrentDatabase(CView* sender, KyDbDatabase* database,
                                                   bool notify)
{
  KyDbDatabase* before = mCurrentDatabase;
  // Only a listed drawing is accepted; an unknown pointer leaves the current one in place and the
  // call ends below.
  for (int i = 0; i < databaseCount(); ++i)
    if (databaseAt(i) == database)
      mCurrentDatabase = database;
  if (!mCurrentDatabase || mCurrentDatabase == before)
    return;
  mCurrentStyle = KyDbObjectId();
  const KyDbObjectId first = firstStyleId(mCurrentDatabase);
  if (QorWallStyleAccess style(first, KyDbOpenMode::eForRead);
      style && !docStyleName(*style).empty()) {
    // Closed before the selection sends its hint, so that a view reacting to it does not meet this
    // read access still open.
    style.close();
    // The drawing passed is already current, so selectStyle does not call back into this method.
    // With notify, hint 4 goes out here and hint 5 follows at the end.
    selectStyle(sender, mCurrentDatabase, first, notify);
  }
  // A drawing without a usable first style becomes current with a null style, and no hint is sent.
  if (mCurrentStyle.isNull())
    return;
  resetCurrentComponent();
  if (notify)
    sendDatabase(kHintDatabaseChanged, mCurrentDatabase);
}

void QorUiDocWallStyleCompBase::setCurrentComponent(CView* sender, int index, bool notify)
{
  // Only a non-negative index is compared: with component 0 current, 0 returns here, while -1 goes
  // on, is raised to 0 and sends the hint again.
  if (index >= 0 && index == mCurrentComponent)
    return;
  mCurrentComponent = std::max(index, 0);
  if (notify)
    sendIndex(sender, kHintComponentChanged, mCurrentComponent);
}

KyDbObjectId QorUiDocWallStyleCompBase::firstStyleId(KyDbDatabase* database)
{
  return docFindStyle(database, [](const QorDbWallStyle&) { return true; });
}

// A style without a name is no match, even for an empty wanted name. When two names differ only in
// case, the earlier entry wins.
KyDbObjectId QorUiDocWallStyleCompBase::findStyleByName(const std::string& name,
                                                        KyDbDatabase* database)
{
  const std::string wanted = docLower(name);
  return docFindStyle(database, [&wanted](const QorDbWallStyle& style) {
    const std::string found = docStyleName(style);
    return !found.empty() && docLower(found) == wanted;
  });
}

bool QorUiDocWallStyleCompBase::forEachNamedStyle(
    KyDbDatabase* database,
    const std::function<void(KyDbObjectId, const std::string&, const QorDbWallStyle&)>& visit)
{
  QorDictWallStyle styles(database);
  if (!database || !styles.isValid(false))
    return false;
  // The entries carry the names: asking each style its name searches the
  // dictionary again.
  std::vector<std::pair<std::string, KyDbObjectId>> entries;
  // The entries are copied and the dictionary variable ends with this statement, before the first
  // visit, so the loop walks its own list. If the dictionary can't be opened, nothing is visited
  // but the result is still true.
  if (auto dictionary = styles.openDictionary(KyDbOpenMode::eForRead))
    entries = dictionary->entries();
  for (const auto& [name, id] : entries)
    if (QorWallStyleAccess style(id, KyDbOpenMode::eForRead); style && !name.empty())
      visit(id, name, *style);
  return true;
}

std::string QorUiDocWallStyleCompBase::currentStyleName() const
{
  QorWallStyleAccess style(mCurrentStyle, KyDbOpenMode::eForRead);
  return style ? docStyleName(*style) : std::string();
}

bool QorUiDocWallStyleCompBase::showCurrentStyle()
{
  if (mCurrentStyle.isNull())
    return false;
  sendStyle(nullptr, kHintShowStyle);
  // The kind is read after the hint, so it matches the view the pane holds once the views have
  // reacted. A view of none of the four classes leaves the stored kind alone.
  if (CView* shown = mSplitter ? mSplitter->getPaneView(1) : nullptr)
    for (int kind = kListPane; kind <= kHtmlPane; ++kind)
      if (shown->IsKindOf(docPaneClass(kind)))
        mRightPaneKind = kind;
  return true;
}

void QorUiDocWallStyleCompBase::setRightPaneView(CView* sender, int kind, bool initialise,
                                                 bool notify)
{
  const CRuntimeClass* viewClass = docPaneClass(kind);
  // Any failure returns before mRightPaneKind is touched, so the stored kind keeps describing the
  // old view.
  if (!mSplitter || !viewClass || !mSplitter->replacePaneView(1, viewClass, true))
    return;
  // Fetched again after the replacement, since the pane now holds a new view; the casts below then
  // act only on the matching class.
  CView* shown = mSplitter->getPaneView(1);
  if (kind == kListPane && initialise)
    setListViewMode(mListViewMode);
  if (auto* grid = dynamic_cast<QorUiWallStyleCompGridView*>(shown); grid && initialise)
    grid->setReadOnly(true);
  if (auto* page = dynamic_cast<QorUiHtmlView*>(shown))
    page->Navigate(htmlPage());
  // Stored before the hint goes out, so a view that asks for rightPaneKind while handling it gets
  // the new kind.
  mRightPaneKind = kind;
  if (notify)
    sendStyle(sender, kHintShowStyle);
}

const char* QorUiDocWallStyleCompBase::htmlPage()
{
  return "https://qor.example/help/wall-styles.html";
}

void QorUiDocWallStyleCompBase::setListViewMode(int mode)
{
  auto* list =
      mSplitter ? dynamic_cast<QorUiWallStyleListView*>(mSplitter->getPaneView(1)) : nullptr;
  if (!list)
    return;
  // Large icons, small icons, list, details.
  static constexpr DWORD kViewStyles[] = {LVS_ICON, LVS_SMALLICON, LVS_LIST, LVS_REPORT};
  if (mode >= 0 && mode < int(std::size(kViewStyles)))
    list->ModifyStyle(LVS_TYPEMASK, kViewStyles[mode]);
  // The icons of a new view style stand where the last one left them.
  if (mode == 0 || mode == 1)
    list->SendMessage(LVM_ARRANGE, LVA_ALIGNTOP, 0);
  mListViewMode = mode;
}

bool QorUiDocWallStyleCompBase::notifyStyleReloaded()
{
  if (mCurrentStyle.isNull())
    return false;
  // Hint 2 travels without a hint object, so a view handling it must not read CHint fields and has
  // to ask the document instead.
  updateViews(nullptr, kHintStyleReloaded, nullptr);
  return true;
}

void QorUiDocWallStyleCompBase::notifyStyleModified()
{
  if (!mCurrentStyle.isNull())
    sendStyle(nullptr, kHintStyleModified);
}

void QorUiDocWallStyleCompBase::updateViews(CView* sender, int hint, CObject* hintObject)
{
  // MFC calls OnUpdate on each attached view except the sender; a null sender reaches them all.
  UpdateAllViews(sender, hint, hintObject);
}

void QorUiDocWallStyleCompBase::sendIndex(CView* sender, int hint, int index)
{
  // UpdateAllViews returns only after the views have handled the hint, so a local object is
  // enough; a view that needs the values later must copy them, not the pointer.
  CHint said;
  said.style = mCurrentStyle;
  said.index = index;
  updateViews(sender, hint, &said);
}

void QorUiDocWallStyleCompBase::sendStyle(CView* sender, int hint)
{
  sendIndex(sender, hint, mCurrentComponent);
}

void QorUiDocWallStyleCompBase::sendDatabase(int hint, KyDbDatabase* database)
{
  CHint said;
  said.style = mCurrentStyle;
  said.database = database;
  updateViews(nullptr, hint, &said);
}

void QorUiDocWallStyleCompBase::openDrawing(const std::string& given, bool notify)
{
  std::string path = given;
  if (path.empty()) {
    // A non-zero result or an empty path ends the call with nothing changed. The chosen file
    // becomes the next starting path; a path passed in by the caller does not.
    if (qorGetOpenFileName(qorEdifexText(kDocOpenDrawingTitle).c_str(), mFileOpenPath.c_str(),
                           "qdf;qdt", path, 0, 0) != 0 ||
        path.empty())
      return;
    mFileOpenPath = path;
  }
  const std::string key = docPathKey(path);
  for (int i = 0; i < databaseCount(); ++i) {
    std::string name;
    // A drawing that reports no file name can't be matched and is skipped.
    if (databaseAt(i)->getFilename(name) == Kymo::eOk && !name.empty() && docPathKey(name) == key) {
      qorShowWarning(qorEdifexText(kDocDrawingOpenedAlready).c_str());
      return;
    }
  }
  // Held by a local owner until the read succeeds, so a file that fails to read is deleted on
  // return and never enters the list.
  auto database = std::make_unique<KyDbDatabase>(false);
  if (const Kymo::ErrorStatus status = database->readQdfFile(path); status != Kymo::eOk) {
    qorTraceErrorStatus(status);
    return;
  }
  // Its set-up (units above all) is made before the transaction, so that
  // dropping the changes leaves it.
  if (QorDbVarsQdfSetup* setUp =
          QorDbVarsQdfSetup::openForDatabase(KyDbOpenMode::eForRead, database.get()))
    setUp->close();
  // Changes made in it stay in this transaction until the drawing is closed.
  if (KyDbTransactionManager* transactions = database->transactionManager())
    transactions->startTransaction();
  // The plain pointer is taken before the move, which leaves the local owner empty; the hint needs
  // it afterwards.
  KyDbDatabase* opened = database.get();
  mOpenedDatabases.push_back(std::move(database));
  if (notify)
    sendDatabase(kHintDrawingOpened, opened);
}

void QorUiDocWallStyleCompBase::closeDrawing(KyDbDatabase* database, bool notify)
{
  const auto found =
      std::find_if(mOpenedDatabases.begin(), mOpenedDatabases.end(),
                   [database](const auto& opened) { return opened.get() == database; });
  // Host drawings are not in this list, so asking to close one does nothing.
  if (!database || found == mOpenedDatabases.end())
    return;
  // Taken out of the list but kept alive: the views handling the closing hint no longer find it
  // through databaseAt, yet the pointer they receive is still valid.
  std::unique_ptr<KyDbDatabase> closing = std::move(*found);
  mOpenedDatabases.erase(found);
  if (mCurrentDatabase == database) {
    // The next current drawing is the first one opened from a file, then the first host drawing,
    // then none. The style is cleared because its id belongs to the closing drawing.
    mCurrentDatabase = !mOpenedDatabases.empty() ? mOpenedDatabases.front().get()
                       : !mHostDatabases.empty() ? mHostDatabases.front()
                                                 : nullptr;
    mCurrentStyle = KyDbObjectId();
  }
  docDropChanges(*closing);
  if (notify)
    sendDatabase(kHintDrawingClosed, closing.get());
  // Needs the drawing's pointer, so it runs before the database is deleted on the next line.
  forgetClosedDrawing(closing.get());
  closing.reset();
  if (mCurrentDatabase) {
    // The new selection is made only after the old database is gone, so hints 4 and 6 follow hint
    // 12. If the drawing has no style, the null id makes selectStyle return without a hint.
    selectStyle(nullptr, mCurrentDatabase, firstStyleId(mCurrentDatabase), notify);
    setCurrentComponent(nullptr, 0, notify);
  }
}
