// KyWinGdiplus.cpp - the picture library's start-up tokens.
#include "KyWinGdiplus.h"

#include <set>

namespace {

struct GdiplusSessions {
  std::set<std::uintptr_t> live;
  std::uintptr_t next = 1;
};

GdiplusSessions& gdiplusSessions()
{
  static GdiplusSessions sessions;
  return sessions;
}

} // namespace

namespace Gdiplus {

Status GdiplusStartup(std::uintptr_t* token, const GdiplusStartupInput* input,
                      GdiplusStartupOutput* output)
{
  if (!token || !input)
    return InvalidParameter;
  if (input->GdiplusVersion != 1)
    return UnsupportedGdiplusVersion;
  if (input->SuppressBackgroundThread && !output)
    return InvalidParameter;
  if (output)
    *output = {};
  GdiplusSessions& sessions = gdiplusSessions();
  *token = sessions.next++;
  sessions.live.insert(*token);
  return Ok;
}

void GdiplusShutdown(std::uintptr_t token)
{
  gdiplusSessions().live.erase(token);
}

} // namespace Gdiplus

int kyGdiplusSessions()
{
  return static_cast<int>(gdiplusSessions().live.size());
}
