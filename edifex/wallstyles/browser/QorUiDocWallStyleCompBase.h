// QorUiDocWallStyleCompBase.h - the document behind the components page of a
// wall style and the wall style browser: the drawings it knows (the edited
// style's, and drawings opened read-only from files), the current drawing,
// style and component, and the component edits, each written straight into
// the drawing and told to the views by a numbered hint.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "KyAfxFrame.h"
#include "KyDbObject.h"
#include "KyDbObjectId.h"

class KyDbDatabase;
class QorDbWallStyle;
class QorSplitterWnd;
class QorUiFloatingViewerWindow;
class QorInstanceBasedValue;
class QorWallStyleComp;
class QorDbDispProps;
class QorDispCompEnt;
class QorUiWallStyleCompDropData;
class QorUiWallStyleCompDropDataArray;

/// Opens an object for the document and its views. One the drawing's running
/// transaction holds open for write (the sheet's) is taken from the
/// transaction, which closes it (`ownOpen` false); null when neither opens.
KyDbObject* qorDocOpenObject(KyDbObjectId id, KyDbOpenMode mode, bool& ownOpen);

/// An object of class T opened by `qorDocOpenObject`, closed again with the access.
template <class T> class QorDocObjectAccess {
public:
  QorDocObjectAccess(KyDbObjectId id, KyDbOpenMode mode)
  {
    KyDbObject* opened = qorDocOpenObject(id, mode, mOwnOpen);
    mObject = T::cast(opened);
    if (opened && !mObject && mOwnOpen)
      opened->close();
  }
  ~QorDocObjectAccess() { close(); }
  QorDocObjectAccess(const QorDocObjectAccess&) = delete;
  QorDocObjectAccess& operator=(const QorDocObjectAccess&) = delete;
  T* get() const { return mObject; }
  T* operator->() const { return mObject; }
  T& operator*() const { return *mObject; }
  explicit operator bool() const { return mObject != nullptr; }
  void close()
  {
    if (mObject && mOwnOpen)
      mObject->close();
    mObject = nullptr;
  }

private:
  T* mObject = nullptr;
  bool mOwnOpen = false;
};
using QorWallStyleAccess = QorDocObjectAccess<QorDbWallStyle>;

class QorUiDocWallStyleCompBase : public CDocument {
  DECLARE_DYNAMIC(QorUiDocWallStyleCompBase)
public:
  /// What the views are told; the hint object carries the field each names.
  enum Hint : int {
    kHintShowStyle = 1,
    kHintStyleReloaded = 2,
    kHintStyleModified = 3,
    kHintStyleSelected = 4,
    kHintDatabaseChanged = 5,
    kHintComponentChanged = 6,
    kHintComponentsInserted = 7,
    kHintComponentRemoved = 8,
    kHintComponentUp = 9,
    kHintComponentDown = 10,
    kHintDrawingOpened = 11,
    kHintDrawingClosed = 12,
    kHintRefresh = 14,
  };
  /// Which view the host's right pane (splitter pane 1) holds.
  enum RightPane : int {
    kNoPane = 0,
    kListPane = 1,
    kGridPane = 2,
    kPreviewPane = 3,
    kHtmlPane = 4
  };
  /// Built on the stack for one notification: the current style (1, 3, 4),
  /// the drawing (5, 11, 12), the component index (6, 8 before the removal,
  /// 9, 10), the auto offset switch or false (7).
  struct CHint : CObject {
    KyDbObjectId style;
    KyDbDatabase* database = nullptr;
    int index = -1;
    bool flag = false;
  };

  QorUiDocWallStyleCompBase();
  ~QorUiDocWallStyleCompBase() override;

  /// Binds the document to its host window (and its splitter, on the
  /// components page) and the edited style's drawing, and loads the stored
  /// file path; false (nothing changed) without an owner window.
  bool init(CWnd* owner, KyDbObjectId styleId, KyDbDatabase* database);
  bool hasOwnerWindow() const;

  // The drawings: the host's first, those opened from files after them.
  int databaseCount() const;
  KyDbDatabase* databaseAt(int index) const;
  KyDbDatabase* currentDatabase() const { return mCurrentDatabase; }
  KyDbObjectId currentStyleId() const { return mCurrentStyle; }
  int currentComponent() const { return mCurrentComponent; }
  bool autoOffset() const { return mAutoOffset; }
  /// The current style's components; -1 when it can't be read.
  int componentCount() const;

  // The selection; `sender` is the view that made the change (it hears nothing).
  void setCurrentDatabase(CView* sender, KyDbDatabase* database, bool notify);
  void selectStyle(CView* sender, KyDbDatabase* database, KyDbObjectId styleId, bool notify);
  /// A negative index is taken as 0; the same index again changes and sends nothing.
  void setCurrentComponent(CView* sender, int index, bool notify);

  static KyDbObjectId firstStyleId(KyDbDatabase* database);
  /// The first style of the drawing whose name matches, ignoring case.
  static KyDbObjectId findStyleByName(const std::string& name, KyDbDatabase* database);
  std::string currentStyleName() const;
  /// Each style of the drawing's wall style dictionary that opens and has a
  /// name, in the dictionary's order; false when the dictionary is not valid.
  static bool forEachNamedStyle(
      KyDbDatabase* database,
      const std::function<void(KyDbObjectId, const std::string&, const QorDbWallStyle&)>& visit);

  /// Hint 1; the right-pane kind then follows the view the pane shows.
  bool showCurrentStyle();
  /// A new view of the kind in the right pane: 1 the style list (in the
  /// stored list mode with `initialise`), 2 the component grid (made
  /// read-only with `initialise`), 3 the preview, 4 the HTML page; other
  /// kinds change nothing.
  void setRightPaneView(CView* sender, int kind, bool initialise, bool notify);
  int rightPaneKind() const { return mRightPaneKind; }
  /// The style list shows large icons (0), small icons (1), a list (2) or
  /// details (3); the mode is kept only while the right pane is the list.
  void setListViewMode(int mode);
  int listViewMode() const { return mListViewMode; }
  /// The page the HTML pane opens.
  static const char* htmlPage();
  /// The page's floating viewer redrawn; null unless the owner is the components page.
  virtual QorUiFloatingViewerWindow* refreshViewer(bool zoomExtents);
  /// "File Open Path", the folder the open-drawing dialog starts in.
  void exchangeSettings(bool load);
  const std::string& fileOpenPath() const { return mFileOpenPath; }
  bool notifyStyleReloaded();
  void notifyStyleModified();
  void updateViews(CView* sender, int hint, CObject* hintObject);

  /// Reads a drawing file read-only into the list (warning 4278 when the
  /// list has it already, letter case aside); the new drawing is not made
  /// current. An empty path asks the user for the file.
  void openDrawing(const std::string& path, bool notify);
  /// Closes a drawing opened from a file, dropping what was changed in it.
  void closeDrawing(KyDbDatabase* database, bool notify);

  // Component editing, on the current style.
  void setComponentWidth(int index, const QorInstanceBasedValue& value, bool notify);
  void setComponentEdgeOffset(int index, const QorInstanceBasedValue& value, bool notify);
  void setComponentBottomElevation(int index, double offset, bool notify);
  void setComponentTopElevation(int index, double offset, bool notify);
  void setComponentBottomReference(int index, int code, bool notify);
  void setComponentTopReference(int index, int code, bool notify);
  void setComponentPriority(int index, int priority, bool notify);
  void setComponentName(int index, const std::string& name, bool notify);
  void setAutoOffset(bool on) { mAutoOffset = on; }
  /// The base value of the current component's edge offset moves by the step.
  void increaseEdgeOffset(double step, bool notify);
  void decreaseEdgeOffset(double step, bool notify);
  /// The component before `index` takes its edge from this one's edge plus width.
  void abutPreviousComponent(int index, bool notify);
  /// The style takes the component after `after` (negative: the current one).
  bool insertComponent(std::unique_ptr<QorWallStyleComp> component, int after, bool notify);
  /// A copy of the current component after it.
  void addComponent(bool notify);
  /// -1: the current component. A style keeps one component (warning 6749).
  void removeComponent(int index, bool notify);
  bool swapComponents(int first, int second);
  void moveComponentUp(bool notify);
  void moveComponentDown(bool notify);
  /// A copy of the component, or a new one with the library's defaults for none.
  static std::unique_ptr<QorWallStyleComp>
  cloneOrCreateComponent(const QorWallStyleComp* component);

  // The display components that the style's own display properties keep for
  // each component, in the order of the components.
  /// A wall component now stands at `position`: reset display components for it.
  void insertDisplayComponents(int position);
  /// The wall component at `position` went: its display components go too.
  void removeDisplayComponents(int position);
  void swapDisplayComponents(int first, int second);
  /// The component after `after` takes the display components of `from`, in
  /// the properties (open for write).
  void copyDisplayComponents(int from, QorDbDispProps& properties, int after);
  /// The properties' display component of the component's kind (outline or
  /// hatch) at `position` takes its settings.
  void copyDisplayComponent(QorDbDispProps& properties, const QorDispCompEnt& component,
                            int position);
  /// Back to the defaults of its kind and the current drawing, drawn by its material.
  void resetDisplayComponent(QorDispCompEnt& component) const;

  // Components carried between styles and drawings by drag and drop and the
  // clipboard (QorUiDocWallStyleCompTransfer.cpp).
  /// Whether a live document of this process lists the drawing.
  static bool isKnownDrawing(KyDbDatabase* database);
  /// The selection of the view as transfer data: dragged (mode 0) or put on
  /// the clipboard (mode 1). `item` is a tree item of the browser tree (null:
  /// its selection), a component position of the grid (negative: the current
  /// component), and unused for the style list. False for a view or a
  /// selection that names no components.
  bool copyComponents(CView* view, int mode, LPARAM item);
  bool canPaste() const;
  /// The clipboard's components dropped as a copy on the grid at the screen
  /// point; false for any other view or data the grid does not take.
  bool paste(CView* view, POINT point);
  /// Each record's components copied after `after` in the current style,
  /// one hint 7 each; false when a record or the target is of another kind
  /// or inserts nothing.
  bool dropComponentsCopy(CView* view, const QorUiWallStyleCompDropDataArray& data,
                          const QorUiWallStyleCompDropData& target, int after);
  /// As the copy, then the originals of the current style go, hint 2 each.
  bool dropComponentsMove(CView* view, const QorUiWallStyleCompDropDataArray& data,
                          const QorUiWallStyleCompDropData& target, int after);
  /// The record's components, taken from a copy of its style made in the
  /// current drawing, inserted after `after` with their display components
  /// where the current style has display properties of the same name and
  /// class; the position of the last one, -1 when none was inserted.
  int insertDroppedComponents(const QorUiWallStyleCompDropData& item, int after);
  /// The menu of the view's selection at the screen point (menu 2458: a
  /// drawing, style or component of the tree, the grid, the style list),
  /// and the command chosen run; nothing for another view or no selection.
  void showContextMenu(CView* view, POINT point);
  /// Move (2) for components that this document's own owner wrote; else none.
  int dropEffect(int kind, const QorUiWallStyleCompDropDataArray& data) const;
  /// The id whose object has the greatest handle (a later one wins a tie);
  /// null when none opens.
  static KyDbObjectId newestRecordId(const KyDbObjectIdArray& ids);

private:
  /// Opens the current style for write under the drawing's document lock and
  /// runs the change; false when there is no style to change.
  template <class Change> bool changeStyle(Change&& change);
  /// One field of component `index`; hint 3 when it existed.
  template <class Set> void setField(int index, bool notify, Set&& set);
  /// Inserts after `after` and sends hint 7 with `hintFlag`; the new
  /// component's display components copy those of `displayFrom` unless it is negative.
  bool insertAt(std::unique_ptr<QorWallStyleComp> component, int after, bool notify, bool hintFlag,
                int displayFrom);
  /// Runs the change on each of the current style's own display properties,
  /// open for write.
  template <class Change> void changeDisplayProps(Change&& change);
  /// `kind` 0 adds the step to the current component's edge base, 1 subtracts it.
  void adjustEdgeOffset(int kind, double step, bool notify);
  void sendIndex(CView* sender, int hint, int index);
  void sendStyle(CView* sender, int hint);
  /// The first component of the style, or none for an empty one.
  void resetCurrentComponent();
  void sendDatabase(int hint, KyDbDatabase* database);
  bool dropComponents(const QorUiWallStyleCompDropDataArray& data,
                      const QorUiWallStyleCompDropData& target, int after, bool move);
  /// The originals of moved components of the current style go; the last
  /// clone, at `last`, becomes current.
  void removeMovedOriginals(const std::vector<int>& positions, int after, int last);
  /// Enters the document in the process's list of live documents, or takes it out.
  void registerLive(bool live);
  /// A closed drawing's components can't be pasted any more: its token goes,
  /// and a clipboard block that named it is emptied.
  static void forgetClosedDrawing(KyDbDatabase* database);
  /// Puts each display component of wall component `from` of the properties
  /// into those of the current style with the properties' name and class, at `position`.
  void copyDisplayComponentsFrom(QorDbDispProps& properties, int from, int position);

  CWnd* mOwner = nullptr;
  QorSplitterWnd* mSplitter = nullptr;
  KyDbObjectId mCurrentStyle;
  std::vector<KyDbDatabase*> mHostDatabases;
  std::vector<std::unique_ptr<KyDbDatabase>> mOpenedDatabases;
  KyDbDatabase* mCurrentDatabase = nullptr;
  int mCurrentComponent = -1;
  bool mAutoOffset = false;
  int mListViewMode = 3;
  int mRightPaneKind = kNoPane;
  std::string mFileOpenPath;
};
