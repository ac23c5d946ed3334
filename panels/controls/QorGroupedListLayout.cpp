// QorGroupedListLayout.cpp - the grouped list's widths and header heights
// written to and read back from the user's registry settings, under a
// section the caller names.
#include <algorithm>
#include <cstdio>
#include <string>

#include "KyWinGdi.h"
#include "KyWinPaint.h"
#include "QorGroupedListCtrl.h"
#include "QorPanelsApp.h"
#include "QorRegistryInfo.h"

namespace {
// Null when there is no application object. saveLayout and loadLayout both turn that into a false
// result.
QorRegistryInfo* userSettings()
{
  QorPanelsApp* app = qorPanelsApp();
  return app ? app->userRegistryInfo() : nullptr;
}

std::string numbered(const char* format, int n)
{
  // The longest name built here, "_L.TitleHeight." with a ten-digit number, is 25 characters, so
  // it fits with its terminator.
  char name[32];
  std::snprintf(name, sizeof name, format, n);
  return name;
}

/// The node's value name: its place (1-based) or its title.
std::string widthName(const CListGroup* node, int index, bool positional)
{
  // With titles as names, top nodes of equal title share one stored value. Save and load must be
  // given the same choice, or the names will not match.
  return positional ? numbered("Pos%d", index + 1) : node->title;
}
} // namespace

void CGroupedListCtrl::setTitleWidth(int width)
{
  mTitleWidth = width;
  mTitleRect.right = mTitleRect.left + width;
  layout();
}

int CGroupedListCtrl::averageCharWidth() const
{
  HDC dc = m_hWnd ? ::GetDC(m_hWnd) : nullptr;
  TEXTMETRIC metrics;
  const bool measured = dc && GetTextMetrics(dc, &metrics);
  if (dc)
    ::ReleaseDC(m_hWnd, dc);
  // Without a window or metrics the answer is 8, which makes the default width in loadLayout 4 * 8
  // = 32.
  return measured ? metrics.tmAveCharWidth : 8;
}

int CGroupedListCtrl::titleExtent(const CListGroup* node) const
{
  HDC dc = m_hWnd ? ::GetDC(m_hWnd) : nullptr;
  if (!dc)
    return 0;
  SIZE size = {0, 0};
  GetTextExtentPoint32(dc, node->title.c_str(), static_cast<int>(node->title.size()), &size);
  ::ReleaseDC(m_hWnd, dc);
  // Vertical text runs down the header, so the height of its line is the width it needs.
  return (node->flags & CListGroup::kVerticalTitle) ? size.cy : size.cx;
}

bool CGroupedListCtrl::saveLayout(const std::string& section, bool positional)
{
  QorRegistryInfo* settings = userSettings();
  if (!settings)
    return false;
  std::vector<CListGroup*> nodes;
  collectTopNodes(nodes);
  settings->setDword(section, "_L.Title", mTitleRect.right - mTitleRect.left);
  for (std::size_t i = 0; i < nodes.size(); ++i)
    settings->setDword(section, widthName(nodes[i], static_cast<int>(i), positional),
                       nodes[i]->width);
  settings->setDword(section, "_L.TitleDepth", static_cast<int>(mLevelHeights.size()));
  for (std::size_t level = 0; level < mLevelHeights.size(); ++level)
    settings->setDword(section, numbered("_L.TitleHeight.%d", static_cast<int>(level) + 1),
                       mLevelHeights[level]);
  return true;
}

bool CGroupedListCtrl::loadLayout(const std::string& section, bool positional)
{
  QorRegistryInfo* settings = userSettings();
  // Tested before anything is touched: with no saved section the control keeps its present layout.
  if (!settings || !settings->keyExists(section))
    return false;
  const int defaultWidth = 4 * averageCharWidth();
  // Painting is held while widths and heights change. Any return added between here and the
  // matching TRUE would leave the control unable to repaint.
  SendMessage(WM_SETREDRAW, FALSE);
  recalcColumnWidths(true);
  std::vector<CListGroup*> nodes;
  collectTopNodes(nodes);
  bool changed = false;
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    CListGroup* node = nodes[i];
    const int stored =
        settings->getDword(section, widthName(node, static_cast<int>(i), positional), 0, false);
    // A width that is missing or does not read leaves the column its default.
    if (stored < 1) {
      // Room for four average characters or the whole title, whichever is wider: with 8-pixel
      // characters and a 50-pixel title, max(32, 50) = 50.
      node->data.width = std::max(defaultWidth, titleExtent(node));
    } else if (stored != node->width) {
      node->data.width = node->width = stored;
      changed = true;
    }
  }
  const int depth = settings->getDword(section, "_L.TitleDepth", 0, false);
  for (int level = 0; level < depth; ++level) {
    // Levels not held yet are added at height 15. Levels already held beyond the stored depth keep
    // their heights.
    if (static_cast<int>(mLevelHeights.size()) <= level)
      mLevelHeights.resize(static_cast<std::size_t>(level) + 1, 15);
    mLevelHeights[static_cast<std::size_t>(level)] =
        settings->getDword(section, numbered("_L.TitleHeight.%d", level + 1), 15, false);
  }
  if (changed)
    recalcColumnWidths(true);
  SendMessage(WM_SETREDRAW, TRUE);
  redraw();
  mLayoutEstablished = true;
  layout();
  // The default of -1 tells a missing value from a stored width of 0, which is accepted. A missing
  // one leaves the title column as it is.
  if (const int title = settings->getDword(section, "_L.Title", -1, false); title >= 0) {
    mTitleRect.right = mTitleRect.left + title;
    layout();
  }
  return true;
}
