// KyWinResources.cpp - pictures and toolbar layouts by id from a module's folder.
#include "KyWinResources.h"

#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "KyWinDialog.h"
#include "KyWinUserInternal.h"
#include "QorRmResourceModule.h"
#include "QorRmToolbarTemplate.h"

HANDLE LoadImage(HINSTANCE module, const char* name, UINT type, int cx, int cy, UINT flags)
{
  const QorRmResourceModule* m = kyWinModuleOf(module);
  if (!m || !IS_INTRESOURCE(name) || type > IMAGE_CURSOR) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return nullptr;
  }
  const int id = static_cast<int>(reinterpret_cast<std::uintptr_t>(name));
  const auto file = m->file(id, ".png");
  HANDLE image = nullptr;
  if (!file.empty() && type == IMAGE_BITMAP)
    image = kyGdiBitmapFromPng(file.string());
  else if (!file.empty()) {
    // Icons take the system size when asked for the default one.
    const int size = GetSystemMetrics(type == IMAGE_ICON ? SM_CXICON : SM_CXCURSOR);
    image = kyGdiIconFromPng(file.string(),
                             cx                         ? cx
                             : (flags & LR_DEFAULTSIZE) ? size
                                                        : 0,
                             cy                         ? cy
                             : (flags & LR_DEFAULTSIZE) ? size
                                                        : 0);
  }
  if (!image) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    std::fprintf(stderr, "ui: no picture %d in %s\n", id, m->folder().c_str());
  }
  return image;
}

HBITMAP LoadBitmap(HINSTANCE module, const char* name)
{
  return static_cast<HBITMAP>(LoadImage(module, name, IMAGE_BITMAP, 0, 0, 0));
}

HICON LoadIcon(HINSTANCE module, const char* name)
{
  return static_cast<HICON>(LoadImage(module, name, IMAGE_ICON, 0, 0, LR_DEFAULTSIZE));
}

bool kyWinLoadToolbar(HINSTANCE module, int id, KyWinToolbarLayout& out)
{
  const QorRmResourceModule* m = kyWinModuleOf(module);
  if (!m) {
    std::fprintf(stderr, "ui: no resource module for toolbar %d\n", id);
    return false;
  }
  std::string text, error;
  QorRmToolbarTemplate layout;
  if (!m->read(id, ".toolbar", text, error) || !QorRmToolbarTemplate::parse(text, layout, error) ||
      (layout.id != id && (error = "the toolbar says it is " + std::to_string(layout.id), true))) {
    std::fprintf(stderr, "ui: toolbar %d: %s\n", id, error.c_str());
    return false;
  }
  out.width = layout.width;
  out.height = layout.height;
  out.commands.assign(layout.commands.begin(), layout.commands.end());
  return true;
}

namespace {

HCURSOR gCurrentCursor = nullptr;

HCURSOR systemCursor(const char* name)
{
  static std::map<std::uintptr_t, HCURSOR> made;
  const auto id = reinterpret_cast<std::uintptr_t>(name);
  if (id != 32512 && id != 32513 && id != 32514 && id != 32515 && id != 32644 && id != 32649)
    return nullptr;
  HCURSOR& cursor = made[id];
  if (!cursor) {
    const std::vector<std::uint8_t> blank(32 * 32 * 4, 0);
    cursor = kyGdiIconFromPixels(32, 32, blank.data());
  }
  return cursor;
}

} // namespace

HCURSOR LoadCursor(HINSTANCE module, const char* name)
{
  if (!module)
    return systemCursor(name);
  return static_cast<HCURSOR>(LoadImage(module, name, IMAGE_CURSOR, 0, 0, LR_DEFAULTSIZE));
}

HCURSOR SetCursor(HCURSOR cursor)
{
  return std::exchange(gCurrentCursor, cursor);
}

HCURSOR GetCursor()
{
  return gCurrentCursor;
}
