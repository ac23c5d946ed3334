// KyAfxFrame.h - frames, views and their documents: a frame lays out its
// control bars and the view in the rest of its client area and offers
// commands to the active view first; views paint through OnDraw, scroll
// views keep a scroll position; static splitters lay panes out in rows and
// columns that the user can drag; dialog bars are control bars from
// templates. Frames and views live on the heap and delete themselves with
// their window.
#pragma once
#include <memory>
#include <vector>

#include "KyAfxWnd.h"

class CDocument;
class CFrameWnd;
class CView;

inline constexpr UINT AFX_IDW_CONTROLBAR_FIRST = 0xE800;
inline constexpr UINT AFX_IDW_CONTROLBAR_LAST = 0xE8FF;
inline constexpr UINT AFX_IDW_DIALOGBAR = 0xE805;
inline constexpr UINT AFX_IDW_PANE_FIRST = 0xE900;
inline constexpr UINT AFX_IDW_PANE_LAST = 0xE9FF;
inline constexpr DWORD CBRS_ALIGN_LEFT = 0x1000;
inline constexpr DWORD CBRS_ALIGN_TOP = 0x2000;
inline constexpr DWORD CBRS_ALIGN_RIGHT = 0x4000;
inline constexpr DWORD CBRS_ALIGN_BOTTOM = 0x8000;
inline constexpr DWORD CBRS_ALIGN_ANY = 0xF000;
inline constexpr DWORD CBRS_BORDER_TOP = 0x0200;
inline constexpr DWORD CBRS_BORDER_BOTTOM = 0x0800;
inline constexpr DWORD CBRS_TOP = CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM;
inline constexpr DWORD CBRS_BOTTOM = CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP;
/// A toolbar with this bar style shows its buttons' tips; fly-by texts and a
/// dynamic size are kept for those who ask.
inline constexpr DWORD CBRS_TOOLTIPS = 0x0010;
inline constexpr DWORD CBRS_FLYBY = 0x0020;
inline constexpr DWORD CBRS_SIZE_DYNAMIC = 0x0400;
inline constexpr int MM_TEXT = 1;
/// Sent by a frame to its other children while it lays out its control bars.
inline constexpr UINT WM_SIZEPARENT = 0x0361;
/// How RepositionBars works: lays the bars out, or only tells the room left.
inline constexpr UINT reposDefault = 0;
inline constexpr UINT reposQuery = 1;

/// What a frame or splitter needs to make a view: its class and document.
struct CCreateContext {
  const CRuntimeClass* m_pNewViewClass = nullptr;
  CDocument* m_pCurrentDoc = nullptr;
  CView* m_pLastView = nullptr;
  CFrameWnd* m_pCurrentFrame = nullptr;
};

/// A device context for a view to draw with.
class CDC {
public:
  explicit CDC(HDC dc = nullptr) : m_hDC(dc), m_hAttribDC(dc) {}
  /// Where output goes, and where measurements and attributes are asked.
  HDC m_hDC;
  HDC m_hAttribDC;
  /// Takes a handle owned by the caller: both handles become it.
  BOOL Attach(HDC dc)
  {
    if (!dc || m_hDC)
      return FALSE;
    m_hDC = m_hAttribDC = dc;
    return TRUE;
  }
  /// Gives the handle back without deleting it.
  HDC Detach()
  {
    HDC dc = m_hDC;
    m_hDC = m_hAttribDC = nullptr;
    return dc;
  }
  /// Set by whoever prints through the context; a printed page is drawn straight onto.
  BOOL m_bPrinting = FALSE;
  BOOL IsPrinting() const { return m_bPrinting; }
  operator HDC() const { return m_hDC; }
  HDC GetSafeHdc() const { return m_hDC; }
  int SaveDC() { return ::SaveDC(m_hDC); }
  BOOL RestoreDC(int saved) { return ::RestoreDC(m_hDC, saved); }
  POINT SetViewportOrg(int x, int y);
  POINT GetViewportOrg() const;
};

/// The data a view shows; its views are told of changes.
class CDocument : public CCmdTarget {
  DECLARE_DYNAMIC(CDocument)
public:
  CDocument() = default;
  /// Views that outlive their document forget it.
  ~CDocument() override;
  CDocument(const CDocument&) = delete;
  CDocument& operator=(const CDocument&) = delete;

  void AddView(CView* view);
  void RemoveView(CView* view);
  const std::vector<CView*>& GetViews() const { return mViews; }
  /// Each view but the sender hears OnUpdate.
  void UpdateAllViews(CView* sender, LPARAM hint = 0, CObject* hintObject = nullptr);

private:
  std::vector<CView*> mViews;
};

class CView : public CWnd {
  DECLARE_DYNCREATE(CView)
public:
  CView() = default;
  ~CView() override;

  /// A child view; the context's document takes it among its views.
  virtual BOOL Create(const char* className, const char* name, DWORD style, const RECT& rect,
                      CWnd* parent, UINT id, CCreateContext* context = nullptr);
  CDocument* GetDocument() const { return m_pDocument; }
  /// The frame holding the view, through any splitters between.
  CFrameWnd* GetParentFrame() const;

  /// Draws the view; the plain view draws nothing.
  virtual void OnDraw(CDC* dc);
  virtual void OnPrepareDC(CDC* dc);
  /// Once the view is made with a document: the view's first update.
  virtual void OnInitialUpdate();
  virtual void OnUpdate(CView* sender, LPARAM hint, CObject* hintObject);
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void PostNcDestroy() override { delete this; }

private:
  friend class CDocument;
  CDocument* m_pDocument = nullptr;
};

/// A view that scrolls over a larger drawing; positions are in pixels.
class CScrollView : public CView {
  DECLARE_DYNAMIC(CScrollView)
public:
  /// The drawing's size and the steps of a page and a line (zero: a tenth
  /// of the total and a tenth of a page).
  void SetScrollSizes(int mapMode, SIZE total, SIZE page = {0, 0}, SIZE line = {0, 0});
  SIZE GetTotalSize() const { return mTotal; }
  POINT GetScrollPosition() const { return mPosition; }
  /// Scrolls to a point, kept within the drawing.
  void ScrollToPosition(POINT position);
  void OnPrepareDC(CDC* dc) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
  void updateBars();
  void scroll(int bar, WORD code, int thumb);
  int mMapMode = MM_TEXT;
  SIZE mTotal = {0, 0};
  SIZE mPage = {0, 0};
  SIZE mLine = {0, 0};
  POINT mPosition = {0, 0};
};

/// A bar docked along a side of its frame; commands from its controls go to the frame.
class CControlBar : public CWnd {
  DECLARE_DYNAMIC(CControlBar)
public:
  DWORD GetBarStyle() const { return m_dwStyle; }
  void SetBarStyle(DWORD style) { m_dwStyle = style; }
  void EnableDocking(DWORD sides) { m_dwDockStyle = sides; }
  /// The size the bar takes along its side; `stretch` makes it as long as the side.
  virtual SIZE CalcFixedLayout(BOOL stretch, BOOL horizontal);
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
  DWORD m_dwStyle = 0;
  DWORD m_dwDockStyle = 0;
  SIZE m_sizeDefault = {0, 0};
};

/// A control bar made from a dialog template, its size the template's.
class CDialogBar : public CControlBar {
  DECLARE_DYNAMIC(CDialogBar)
public:
  BOOL Create(CWnd* parent, UINT templateId, UINT style, UINT id);
};

class CFrameWnd : public CWnd {
  DECLARE_DYNCREATE(CFrameWnd)
public:
  /// A frame (a child one when the style says so) of the class library's
  /// frame class when none is named; the context names the view to make.
  BOOL Create(const char* className, const char* name, DWORD style, const RECT& rect,
              CWnd* parent = nullptr, const char* menuName = nullptr, DWORD exStyle = 0,
              CCreateContext* context = nullptr);
  /// A frame of a resource id: the current resource module's menu of that
  /// id when it has one; the context names the view to make.
  virtual BOOL LoadFrame(UINT resourceId, DWORD style = WS_OVERLAPPEDWINDOW, CWnd* parent = nullptr,
                         CCreateContext* context = nullptr);
  /// The views' first update, then the frame shown when asked.
  void InitialUpdateFrame(CDocument* document, BOOL makeVisible);
  /// A view of the context's class as pane `id`; null when it can't be made.
  CWnd* CreateView(CCreateContext* context, UINT id = AFX_IDW_PANE_FIRST);
  CView* GetActiveView() const;
  void SetActiveView(CView* view, BOOL notify = TRUE);
  void EnableDocking(DWORD sides) { m_dwDockStyle = sides; }
  void DockControlBar(CControlBar*) { RecalcLayout(); }
  /// Control bars along their sides, the pane in the rest; the other
  /// children hear WM_SIZEPARENT.
  virtual void RecalcLayout(BOOL notify = TRUE);
  /// The bars laid out and the child `leftOver` put in the room left; with
  /// reposQuery nothing moves and `rect` gets that room.
  void RepositionBars(UINT first, UINT last, UINT leftOver, UINT flag = reposDefault,
                      RECT* rect = nullptr);

  /// Creation: the client area; -1 refuses the window.
  virtual int OnCreate(CREATESTRUCT* cs);
  virtual BOOL OnCreateClient(CREATESTRUCT* cs, CCreateContext* context);
  /// Commands go to the active view first.
  BOOL OnCmdMsg(UINT id, int code, WPARAM wParam, LPARAM lParam) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void PostNcDestroy() override { delete this; }

protected:
  DWORD m_dwDockStyle = 0;

private:
  HWND mActiveView = nullptr;
};

/// Makes a document with a frame and a view of their classes; one document at a time.
class CSingleDocTemplate : public CCmdTarget {
  DECLARE_DYNAMIC(CSingleDocTemplate)
public:
  CSingleDocTemplate(UINT resourceId, const CRuntimeClass* documentClass,
                     const CRuntimeClass* frameClass, const CRuntimeClass* viewClass);
  ~CSingleDocTemplate() override;
  CSingleDocTemplate(const CSingleDocTemplate&) = delete;
  CSingleDocTemplate& operator=(const CSingleDocTemplate&) = delete;

  /// A new untitled document (the path is not read) in a new frame holding
  /// its view, which replaces the one before; null when the document or its
  /// frame can't be made.
  virtual CDocument* OpenDocumentFile(const char* path, BOOL makeVisible = TRUE);
  CDocument* GetDocument() const { return mDocument.get(); }

private:
  UINT mResourceId;
  const CRuntimeClass* mDocumentClass;
  const CRuntimeClass* mFrameClass;
  const CRuntimeClass* mViewClass;
  std::unique_ptr<CDocument> mDocument;
};

/// The class library's application: the document templates it keeps.
class CWinApp : public CCmdTarget {
  DECLARE_DYNAMIC(CWinApp)
public:
  /// Takes the template into the application's keeping.
  void AddDocTemplate(CSingleDocTemplate* docTemplate) { mTemplates.emplace_back(docTemplate); }
  std::size_t GetTemplateCount() const { return mTemplates.size(); }

private:
  std::vector<std::unique_ptr<CSingleDocTemplate>> mTemplates;
};

/// The process's application object.
CWinApp* AfxGetApp();

/// The system's wait cursor while it lives; nested waits end together, with
/// the cursor shown before the first.
class CWaitCursor {
public:
  CWaitCursor();
  ~CWaitCursor();
  CWaitCursor(const CWaitCursor&) = delete;
  CWaitCursor& operator=(const CWaitCursor&) = delete;
};

/// A splitter whose rows and columns are fixed at creation; each pane is a
/// child with id AFX_IDW_PANE_FIRST + 16 × row + column. The user drags the
/// gap between two columns or rows to share the space.
class CSplitterWnd : public CWnd {
  DECLARE_DYNAMIC(CSplitterWnd)
public:
  static constexpr int kGap = 7;

  BOOL CreateStatic(CWnd* parent, int rows, int columns, DWORD style = WS_CHILD | WS_VISIBLE,
                    UINT id = AFX_IDW_PANE_FIRST);
  /// A view of the class in a pane; false when the pane is outside the
  /// splitter or the view can't be made.
  virtual BOOL CreateView(int row, int column, const CRuntimeClass* viewClass, SIZE initialSize,
                          CCreateContext* context);
  int GetRowCount() const { return static_cast<int>(mRows.size()); }
  int GetColumnCount() const { return static_cast<int>(mColumns.size()); }
  int IdFromRowCol(int row, int column) const;
  CWnd* GetPane(int row, int column) const;
  /// A size of each row or column: the ideal one asked for and the minimum
  /// below which the pane is hidden; reading gives the current one.
  void SetRowInfo(int row, int ideal, int minimum) { setInfo(mRows, row, ideal, minimum); }
  void GetRowInfo(int row, int& current, int& minimum) const
  {
    getInfo(mRows, row, current, minimum);
  }
  void SetColumnInfo(int column, int ideal, int minimum)
  {
    setInfo(mColumns, column, ideal, minimum);
  }
  void GetColumnInfo(int column, int& current, int& minimum) const
  {
    getInfo(mColumns, column, current, minimum);
  }
  virtual void RecalcLayout();
  /// Focuses a pane (or the window given) and makes it the frame's active view.
  virtual void SetActivePane(int row, int column, CWnd* window = nullptr);
  CWnd* GetActivePane(int* row = nullptr, int* column = nullptr) const;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
  struct Line {
    int ideal = 0;
    int minimum = 0;
    int current = 0;
  };
  /// The line at an index; null outside the splitter.
  static Line* lineAt(std::vector<Line>& lines, int index);
  static void setInfo(std::vector<Line>& lines, int index, int ideal, int minimum);
  static void getInfo(const std::vector<Line>& lines, int index, int& current, int& minimum);
  static void share(std::vector<Line>& lines, int length);
  /// The gap under a point: a column (horizontal drag) or a row; -1 when none.
  int gapAt(const std::vector<Line>& lines, int at) const;
  void drag(UINT message, int x, int y);
  std::vector<Line> mRows;
  std::vector<Line> mColumns;
  int mDragColumn = -1;
  int mDragRow = -1;
};

/// The class library's default class names: plain windows, and frames and views.
const char* kyAfxWndClass();
const char* kyAfxFrameOrViewClass();
