// QorTestStatusPane.cpp - a module for the host program's tests: puts a
// pop-up pane on the status bar of each drawing, which says so when clicked.
#include <map>
#include <memory>
#include <string>

#include "KyApDocManager.h"
#include "KyEdStatusBar.h"
#include "KyRxEntryPoint.h"
#include "KyRxHost.h"

namespace {

// Puts a pane on the status bar of each drawing the module is loaded into and prints that
// drawing's file name when the pane is clicked. The entry point's messages drive addPane and
// removePane, which share gPanes. The map owns the panes while the bar is handed only a raw
// pointer, so a pane has to leave its bar before its map entry is erased.
class TestPane : public KyPane {
public:
  explicit TestPane(std::string drawing) : mDrawing(std::move(drawing))
  {
    SetText("Test pane");
    SetStyle(kKyPanePopUp);
    SetToolTipText("Says it was clicked");
  }
  void OnLButtonDown(UINT, POINT) override
  {
    kyutPrintf("\nThe test pane of \"%s\" was clicked.", mDrawing.c_str());
  }

private:
  std::string mDrawing;
};

std::map<KyApDocument*, std::unique_ptr<TestPane>> gPanes;

void addPane(KyApDocument* doc)
{
  auto pane = std::make_unique<TestPane>(doc->fileName());
  KyApStatusBar* bar = kyedDrawingStatusBar(doc);
  bar->Insert(bar->GetPaneCount(), pane.get());
  bar->Update();
  gPanes[doc] = std::move(pane);
}

void removePane(KyApDocument* doc)
{
  const auto found = gPanes.find(doc);
  if (found == gPanes.end())
    return;
  if (KyApStatusBar* bar = kyedDrawingStatusBar(doc))
    bar->Remove(found->second.get());
  gPanes.erase(found);
}

} // namespace

KYRX_ENTRY_POINT(KyRx::AppMsgCode message, void*)
{
  KyApDocument* doc = kyDocManagerPtr()->curDocument();
  switch (message) {
  case KyRx::kLoadDwgMsg:
    if (doc)
      addPane(doc);
    break;
  case KyRx::kUnloadDwgMsg:
    removePane(doc);
    break;
  case KyRx::kUnloadAppMsg:
    // removePane erases the entry it is given, so the loop takes the first one afresh each time
    // instead of holding an iterator that the erase would invalidate.
    while (!gPanes.empty())
      removePane(gPanes.begin()->first);
    break;
  default:
    break;
  }
  return KyRx::kRetOK;
}
