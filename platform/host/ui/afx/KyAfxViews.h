// KyAfxViews.h - views that are a control or a dialog: form views from
// templates, list and tree views, and the HTML view, which holds its page
// and the page's links (there is no browser to show it).
#pragma once
#include <string>
#include <vector>

#include "KyAfxControls.h"

/// A view made from a child dialog template, its controls exchanging data with it.
class CFormView : public CView {
  DECLARE_DYNAMIC(CFormView)
public:
  BOOL Create(const char* className, const char* name, DWORD style, const RECT& rect, CWnd* parent,
              UINT id, CCreateContext* context = nullptr) override;
  /// Fills the controls from the members.
  void OnInitialUpdate() override;
  void OnDraw(CDC*) override {}
  /// The dialog manager's keys move between the form's controls.
  BOOL PreTranslateMessage(MSG* msg) override;
  UINT GetTemplateId() const { return m_nIDTemplate; }

protected:
  explicit CFormView(UINT templateId) : m_nIDTemplate(templateId) {}
  UINT m_nIDTemplate;
};

/// A view that is a control of a window class; the control's own members reach it.
class CCtrlView : public CView {
  DECLARE_DYNAMIC(CCtrlView)
public:
  BOOL Create(const char* className, const char* name, DWORD style, const RECT& rect, CWnd* parent,
              UINT id, CCreateContext* context = nullptr) override;
  void OnDraw(CDC*) override {}
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
  CCtrlView(const char* className, DWORD style) : mClassName(className), mStyle(style) {}

private:
  const char* mClassName;
  DWORD mStyle;
};

/// A report list view.
class CListView : public CCtrlView {
  DECLARE_DYNCREATE(CListView)
public:
  CListView() : CCtrlView(WC_LISTVIEW, LVS_REPORT | LVS_SHOWSELALWAYS) {}
  CListCtrl& GetListCtrl() const;

private:
  mutable CListCtrl mList;
};

class CTreeView : public CCtrlView {
  DECLARE_DYNCREATE(CTreeView)
public:
  CTreeView() : CCtrlView(WC_TREEVIEW, TVS_HASBUTTONS | TVS_SHOWSELALWAYS) {}
  CTreeCtrl& GetTreeCtrl() const;

private:
  mutable CTreeCtrl mTree;
};

/// A view of an HTML page: it keeps the page's address, title and text and
/// the targets of its links. Addresses are "file://PATH", a plain path or
/// "res://MODULE/NAME", a file of a resource module.
class CHtmlView : public CView {
  DECLARE_DYNCREATE(CHtmlView)
public:
  /// Reads the page; a page that can't be read leaves the view empty. Flags,
  /// target frame, headers and data to post are taken and not used.
  void Navigate(const char* url, DWORD flags = 0, const char* targetFrame = nullptr,
                const char* headers = nullptr, const void* postData = nullptr,
                DWORD postLength = 0);
  void Navigate2(const char* url, DWORD flags = 0, const char* targetFrame = nullptr,
                 const char* headers = nullptr, const void* postData = nullptr,
                 DWORD postLength = 0)
  {
    Navigate(url, flags, targetFrame, headers, postData, postLength);
  }
  /// "HTML Document" once a page is shown, else empty.
  CString GetType() const;
  /// The page's title, else its address.
  CString GetLocationName() const;
  CString GetLocationURL() const { return mUrl; }
  /// The file the page was read from.
  CString GetFullName() const { return mFile; }
  const std::string& GetPage() const { return mPage; }
  /// The targets of the page's links, in their order on the page.
  const std::vector<std::string>& GetLinks() const { return mLinks; }
  void OnDraw(CDC*) override {}

private:
  std::string mUrl;
  std::string mFile;
  std::string mPage;
  std::string mTitle;
  std::vector<std::string> mLinks;
};
