// QorSplitterTab.h - a row of tabs along the top edge of a window and one
// page below them per tab: a view the control makes, or a static splitter
// whose panes the owner fills. The control stands in a frame (taking its
// free client area) or in a pane of a splitter (following its layout), and
// draws its tabs itself in the classic three-dimensional colours.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "KyAfxControls.h"
#include "KyAfxFrame.h"

class QorSplitterTab;

/// Control ids of view pages: the first view tab's, then one more per tab before it.
inline constexpr UINT kQorSplitterTabFirstViewId = 13576;

/// One tab: its caption in a centred label, its page and its flags.
class QorSplitterTabItem {
public:
  enum Flag { kShown = 1, kEnabled = 2, kFramed = 4 };
  QorSplitterTabItem(QorSplitterTab* tab, const char* caption, int flags);
  /// Deletes a splitter page (views delete themselves) and the label.
  ~QorSplitterTabItem();
  QorSplitterTabItem(const QorSplitterTabItem&) = delete;
  QorSplitterTabItem& operator=(const QorSplitterTabItem&) = delete;

  int getWidth() const { return mEnd - mStart; }
  void getCaption(std::string& text) const { text = mLabel.GetWindowText(); }
  void setCaption(const char* text) { mLabel.SetWindowText(text); }
  /// The page while it is a live window, else null.
  CWnd* getPage() const;
  int getFlags() const { return mFlags; }
  void modifyFlags(int remove, int add) { mFlags = (mFlags & ~remove) | add; }
  bool isEnabled() const { return mFlags & kEnabled; }
  bool isShown() const { return mFlags & kShown; }
  void enable(bool enable);
  void show(bool show);
  void setFont(HFONT font) { mLabel.SetFont(font, FALSE); }
  void moveLabel(const RECT& rect);
  CStatic& label() { return mLabel; }

private:
  friend class QorSplitterTab;
  CWnd* mPage = nullptr;
  std::unique_ptr<CSplitterWnd> mOwnedSplitter;
  CStatic mLabel;
  int mFlags;
  int mStart = 0;
  int mEnd = 0;
};

class QorSplitterTab : public CWnd {
  DECLARE_DYNCREATE(QorSplitterTab)
public:
  /// Makes the brushes, pens and fonts the tabs are drawn with.
  QorSplitterTab();
  ~QorSplitterTab() override;

  /// The control (no border) of the class library's default class; in a
  /// frame it takes the frame's free client area.
  virtual BOOL Create(const char* className, const char* name, DWORD style, const RECT& rect,
                      CWnd* parent, UINT id, CCreateContext* context = nullptr);
  /// Shows a tab's page: nothing for the current tab or one hidden or
  /// disabled, or when canChangeTab refuses.
  virtual void selectTab(int index);
  virtual int hitTest(POINT point) { return hitTest(point.x, point.y); }
  /// The tab under a client point; -1 when none.
  virtual int hitTest(int x, int y);
  virtual BOOL canChangeTab(CWnd* oldPage, CWnd* newPage);
  virtual void onTabChanged(CWnd* oldPage, CWnd* newPage);
  virtual void recalcLayout();
  /// A tab whose page is a new static splitter; null when it can't be made.
  virtual QorSplitterTabItem* addSplitterTab(const char* caption, int rows, int columns,
                                             CCreateContext* paneContext, UINT splitterId);
  /// A tab whose page is a new view of the class; null when it can't be made.
  virtual QorSplitterTabItem* addViewTab(const char* caption, const CRuntimeClass* viewClass,
                                         CCreateContext* createContext);
  /// Fills a pane of a splitter page; the plain control fills none.
  virtual void createSplitterPane(CSplitterWnd* splitter, int row, int column,
                                  CCreateContext* paneContext);
  virtual void onCreatedInSplitter(UINT controlId);

  int getCurrentTab() const { return mCurrent; }
  int getTabCount() const { return static_cast<int>(mItems.size()); }
  int getTotalTabWidth() const;
  int findPage(const CWnd* window) const;
  CWnd* getPage(int index) const;
  QorSplitterTabItem* getItem(int index) const;
  bool getCaption(int index, std::string& text) const;
  void setCaption(int index, const char* text);
  void enableTab(int index, bool enable);
  void showTab(int index, bool show);
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void PostNcDestroy() override;

private:
  struct GdiDeleter {
    void operator()(void* object) const;
  };
  using GdiObject = std::unique_ptr<void, GdiDeleter>;
  void createFonts();
  CFrameWnd* parentFrame() const;
  CSplitterWnd* parentSplitter() const;
  /// A splitter page's active pane (its first, made active, when none is)
  /// becomes the frame's active view.
  void activateSplitterPage(CSplitterWnd* splitter);
  QorSplitterTabItem* append(CWnd* page, std::unique_ptr<CSplitterWnd> owned, const char* caption);
  void paint();
  int drawTab(HDC dc, QorSplitterTabItem& item, int x, bool selected);
  HPEN pen(int which) const
  {
    return static_cast<HPEN>(mPens[static_cast<std::size_t>(which)].get());
  }
  HBRUSH brush(int which) const
  {
    return static_cast<HBRUSH>(mBrushes[static_cast<std::size_t>(which)].get());
  }

  int mCurrent = 0;
  std::vector<std::unique_ptr<QorSplitterTabItem>> mItems;
  std::vector<GdiObject> mBrushes;
  std::vector<GdiObject> mPens;
  GdiObject mNormalFont;
  GdiObject mBoldFont;
  bool mLayoutRunning = false;
  bool mDeleteWithWindow = false;
};
