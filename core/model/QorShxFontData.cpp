// QorShxFontData.cpp - shape fonts found by name with a fallback, and the
// messages of damaged ones.
#include "QorShxFontData.h"

#include "QorCorePreferences.h"
#include "QorTextUtils.h"

namespace {

// Loads a shape font through the host's reader and turns to one fixed font when the named one
// can't be found or read. Reading by name and reading from bytes both end in `accepted`, which
// reduces the reader's status to a bool. Messages pass through `diagnose` and appear only while
// geometry diagnostics are on.
constexpr std::string_view kFallbackFont = "txt.shx";

template <class... Args> void diagnose(unsigned id, const Args&... args)
{
  if (QorCorePreferences::geometryDiagnostics())
    qorPrintMessage("QorCore40", id, args...);
}

/// Whether the read succeeded; a file that is no shape font at all is named.
bool accepted(KyGiShapeFont::ReadStatus status)
{
  if (status == KyGiShapeFont::ReadStatus::eNotAShapeFile)
    diagnose(14255);
  return status == KyGiShapeFont::ReadStatus::eOk;
}

} // namespace

QorShxFontData::QorShxFontData(std::string_view fontName)
{
  std::string name(fontName);
  // Cuts a three-character extension: "a.shx" becomes "a", but ".shx" stays whole.
  if (name.size() > 4 && name[name.size() - 4] == '.')
    name.resize(name.size() - 4);
  const std::string path = KyGiShapeFont::findFile(name);
  if (!path.empty() && readFile(path))
    return;
  // Set before the attempt, so it stays true even when the fallback fails too.
  mUsedFallback = true;
  const std::string fallback = KyGiShapeFont::findFile(kFallbackFont);
  if (fallback.empty() || !readFile(fallback))
    diagnose(13753, name.c_str());
}

bool QorShxFontData::readFile(const std::string& path)
{
  return accepted(mFont.readFile(path));
}

bool QorShxFontData::read(std::span<const std::uint8_t> bytes)
{
  return accepted(mFont.read(bytes));
}

void QorShxFontData::drawText(std::string_view text,
                              std::vector<std::unique_ptr<KyGeCurve3d>>& curves, bool vertical,
                              double scale) const
{
  mFont.drawText(text, curves, vertical, scale,
                 [](KyGiShapeFont::DrawProblem problem, std::uint16_t character) {
                   // A push on a full stack has its own message; any other problem shares the
                   // second.
                   diagnose(problem == KyGiShapeFont::DrawProblem::ePushOnFullStack ? 14067 : 14068,
                            int(character));
                 });
}
