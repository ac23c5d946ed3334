// QorUiViews.h - views for panes of the family's dialogs: HTML pages kept as
// resources of a module, and a drawing's summary with its hyperlink base as
// a link to open.
#pragma once
#include <string>

#include "KyAfxFrame.h"
#include "KyAfxViews.h"

class KyDbDatabase;

class QorUiHtmlView : public CHtmlView {
  DECLARE_DYNCREATE(QorUiHtmlView)
public:
  void setResourceModule(const char* name) { mResourceModule = name ? name : ""; }
  /// Shows a page of the module that holds the current resources (after
  /// switching them to `moduleName`, when given, else to the stored module);
  /// false when that module has no file name.
  bool showResource(const char* resourceName, const char* moduleName = nullptr);
  bool showResource(int resourceId, const char* moduleName = nullptr);

private:
  bool navigateTo(const std::string& page, const char* moduleName);
  std::string mResourceModule;
};

class QorUiViewDrawingInfo : public CScrollView {
  DECLARE_DYNCREATE(QorUiViewDrawingInfo)
public:
  QorUiViewDrawingInfo();
  ~QorUiViewDrawingInfo() override;

  BOOL Create(const char* className, const char* name, DWORD style, const RECT& rect, CWnd* parent,
              UINT id, CCreateContext* context = nullptr) override;
  /// The drawing whose summary shows; fonts and column widths follow it.
  void setDatabase(KyDbDatabase* database);
  /// Labels for 0 to 7, the drawing's values for 100 to 107; else empty.
  std::string text(int index) const;
  const RECT& linkRect() const { return mLinkRect; }
  SIZE scrollSize() const { return {mScrollWidth, mScrollHeight}; }

  void OnDraw(CDC* dc) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
  void dropFonts();
  int lineHeight(HDC dc) const;
  bool overLink(POINT client) const;

  KyDbDatabase* mDatabase = nullptr;
  HFONT mLabelFont = nullptr;
  HFONT mValueFont = nullptr;
  int mLabelWidth = 0;
  int mValueWidth = 0;
  int mPointSize = 10;
  HCURSOR mLinkCursor;
  RECT mLinkRect = {0, 0, 0, 0};
  int mScrollWidth = 0;
  int mScrollHeight = 0;
};
