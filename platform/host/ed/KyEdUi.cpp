// KyEdUi.cpp - the host editor's user-interface hooks, headless.
#include "KyEdUi.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>
#include <optional>
#include <string_view>
#include <system_error>

#include "KyApDocManager.h"
#include "KyCmColor.h"
#include "KyDbHostApplicationServices.h"
#include "KyEdColors.h"
#include "KyEdInput.h"
#include "KyEdSysVar.h"
#include "KyGiRenderer.h"
#include "KyRxHost.h"
#include "KyWinUser.h"

namespace fs = std::filesystem;

namespace {

struct Help {
  std::string file;
  std::string topic;
};

/// Help by command name in capitals.
std::map<std::string, Help>& helps()
{
  static std::map<std::string, Help> table;
  return table;
}

struct CommandHelp {
  std::string purpose;
  std::string prompts;
};

/// What HELP tells of each command, by global name in capitals.
std::map<std::string, CommandHelp>& commandHelps()
{
  static std::map<std::string, CommandHelp> table;
  return table;
}

std::string helpKey(std::string text)
{
  std::ranges::transform(text, text.begin(), [](unsigned char c) { return std::toupper(c); });
  return text;
}

std::vector<KyEdScreenVector>& screenVectors()
{
  static std::vector<KyEdScreenVector> vectors;
  return vectors;
}

/// The folder of the current drawing's file; nothing for a drawing never saved.
std::optional<fs::path> drawingFolder()
{
  KyApDocument* doc = kyDocManagerPtr() ? kyDocManagerPtr()->curDocument() : nullptr;
  if (!doc)
    return std::nullopt;
  const fs::path file = doc->fileName();
  return file.has_parent_path() ? std::optional(file.parent_path()) : std::nullopt;
}

std::optional<fs::path> findFile(const fs::path& name)
{
  std::error_code error;
  if (name.has_parent_path() || name.is_absolute())
    return fs::is_regular_file(name, error) ? std::optional(fs::absolute(name, error))
                                            : std::nullopt;
  std::vector<fs::path> folders{fs::current_path(error)};
  if (const auto folder = drawingFolder())
    folders.push_back(*folder);
  const std::vector<fs::path> support = hostApplicationServices()->supportPath();
  folders.insert(folders.end(), support.begin(), support.end());
  const auto candidate = kyrxFindInFolders(name, folders);
  return candidate ? std::optional(fs::absolute(*candidate, error)) : std::nullopt;
}

/// The extensions of a list of kinds of file such as "qdf;qdt", each with its dot.
std::vector<std::string> extensionsOf(const char* list)
{
  std::vector<std::string> extensions;
  std::string_view rest = list ? list : "";
  while (!rest.empty()) {
    const std::string_view kind = rest.substr(0, rest.find(';'));
    if (!kind.empty())
      extensions.push_back("." + std::string(kind));
    rest.remove_prefix(std::min(rest.size(), kind.size() + 1));
  }
  return extensions;
}

/// The file a name typed into the file dialog gives, or why it is refused. A
/// name without an extension takes the first of the kinds of file, or in the
/// open form the first kind of which there is such a file.
const char* chooseFile(const std::string& answer, const std::vector<std::string>& extensions,
                       int flags, std::string& chosen)
{
  fs::path name = answer;
  std::error_code error;
  const bool open = !(flags & kKyEdFileSave);
  if (!extensions.empty() && !(flags & kKyEdFileFolder) && !name.has_extension()) {
    const auto kind = std::find_if(extensions.begin(), extensions.end(), [&](const auto& ext) {
      return open && fs::is_regular_file(name.string() + ext, error);
    });
    name += kind == extensions.end() ? extensions.front() : *kind;
  }
  if (open) {
    const bool there =
        flags & kKyEdFileFolder ? fs::is_directory(name, error) : fs::is_regular_file(name, error);
    if (!there)
      return flags & kKyEdFileFolder ? "No such folder." : "No such file.";
  }
  chosen = name.string();
  return nullptr;
}

} // namespace

int kyedSetFunHelp(const char* name, const char* helpFile, const char* topic, int)
{
  if (!name || !*name || !helpFile)
    return kKyEdError;
  helps()[helpKey(name)] = {helpFile, topic ? topic : ""};
  return kKyEdNormal;
}

int kyedGetFunHelp(const char* name, std::string& helpFile, std::string& topic)
{
  const auto help = name ? helps().find(helpKey(name)) : helps().end();
  if (help == helps().end())
    return kKyEdError;
  helpFile = help->second.file;
  topic = help->second.topic;
  return kKyEdNormal;
}

int kyedSetCommandHelp(const char* name, const char* purpose, const char* prompts)
{
  if (!name || !*name || !purpose || !*purpose)
    return kKyEdError;
  commandHelps()[helpKey(name)] = {purpose, prompts ? prompts : ""};
  return kKyEdNormal;
}

int kyedGetCommandHelp(const char* name, std::string& purpose, std::string& prompts)
{
  const auto help = name ? commandHelps().find(helpKey(name)) : commandHelps().end();
  if (help == commandHelps().end())
    return kKyEdError;
  purpose = help->second.purpose;
  prompts = help->second.prompts;
  return kKyEdNormal;
}

bool kyedMayWriteFile(const std::string& fileName, const char* extension)
{
  const std::string ext = extension ? extension : "";
  const std::string has = fs::path(fileName).extension().string();
  if (!ext.empty() && (has.size() != ext.size() ||
                       !std::equal(has.begin(), has.end(), ext.begin(), [](char a, char b) {
                         return std::tolower(static_cast<unsigned char>(a)) ==
                                std::tolower(static_cast<unsigned char>(b));
                       }))) {
    kyutPrintf("\n\"%s\" is not written: the file name must end in %s.", fileName.c_str(),
               ext.c_str());
    return false;
  }
  std::error_code error;
  if (!fs::exists(fs::symlink_status(fileName, error)))
    return true;
  resbuf ask{};
  if (kyedGetVar("REPLACEASK", &ask) == kKyEdNormal && ask.restype == RTSHORT &&
      ask.resval.rint == 0)
    return true;
  std::string answer = "No";
  kyedInitGet(0, "Yes No");
  const std::string prompt = "\n\"" + fileName + "\" exists. Replace it? [Yes/No] <No>: ";
  const int result = kyedGetKword(prompt.c_str(), answer);
  if ((result == kKyEdNormal || result == kKyEdNone) && answer == "Yes")
    return true;
  kyutPrintf("\n\"%s\" is kept as it was.", fileName.c_str());
  return false;
}

int kyedGetFileNavDialog(const char* title, const char* defaultName, const char* extension,
                         const char*, int flags, resbuf** result)
{
  if (!result)
    return kKyEdError;
  *result = nullptr;
  const std::string fallback = defaultName ? defaultName : "";
  std::string prompt = std::string("\n") + (title && *title ? title : "File name");
  prompt += fallback.empty() ? ": " : " <" + fallback + ">: ";
  const std::vector<std::string> extensions =
      flags & kKyEdFileAnyExt ? std::vector<std::string>() : extensionsOf(extension);
  // A text request, as reactors hear it; Enter takes the default, which must
  // pass as a typed name would.
  std::string answer, chosen;
  while (true) {
    kyedInitGet(0, nullptr);
    if (const int status = kyedGetString(1, prompt.c_str(), answer); status != kKyEdNormal)
      return status;
    const bool typed = !answer.empty();
    const char* why = typed || !fallback.empty()
                          ? chooseFile(typed ? answer : fallback, extensions, flags, chosen)
                          : "No file name given.";
    if (!why)
      break;
    kyutPrintf("\n%s", why);
    if (!typed)
      return kKyEdError;
    if (KyEdInputSource* source = kyedInputSource())
      source->rejectLine();
  }
  *result = kyutBuildList(RTSTR, chosen.c_str(), 0);
  return *result ? kKyEdNormal : kKyEdError;
}

void kyedSetSupportPath(std::vector<fs::path> folders)
{
  hostApplicationServices()->setSupportPath(std::move(folders));
}

int kyedFindFile(const char* name, char* fullPath, std::size_t size)
{
  if (!name || !*name || !fullPath)
    return kKyEdError;
  const auto found = findFile(name);
  if (!found || found->string().size() >= size)
    return kKyEdError;
  std::memcpy(fullPath, found->c_str(), found->string().size() + 1);
  return kKyEdNormal;
}

int kyedGrDraw(const double from[3], const double to[3], int colour, int highlight)
{
  if (!from || !to || colour < -1 || colour > 256)
    return kKyEdRejected;
  screenVectors().push_back({kyedUcsToWorld(KyGePoint3d(from[0], from[1], from[2])),
                             kyedUcsToWorld(KyGePoint3d(to[0], to[1], to[2])), colour,
                             highlight != 0});
  return kKyEdNormal;
}

int kyedUpdateDisplay()
{
  screenVectors().clear();
  return kKyEdNormal;
}

const std::vector<KyEdScreenVector>& kyedScreenVectors()
{
  return screenVectors();
}

int kyedTextPage()
{
  return kKyEdNormal;
}

namespace {
std::map<std::string, int>& menuItemStates()
{
  static std::map<std::string, int> states;
  return states;
}

std::string upperItem(std::string item)
{
  for (char& c : item)
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return item;
}
} // namespace

int kyedMenuCmd(const char* request)
{
  const std::string text = request ? request : "";
  const std::size_t equals = text.find('=');
  if (equals == std::string::npos || equals == 0 || text.find('.') > equals)
    return kKyEdError;
  const std::string action = text.substr(equals + 1);
  int state = 0;
  if (action == "~")
    state = 2;
  else if (action == "!.")
    state = 1;
  else if (!action.empty())
    return kKyEdError;
  menuItemStates()[upperItem(text.substr(0, equals))] = state;
  return kKyEdNormal;
}

int kyedMenuItemState(const char* item)
{
  const auto found = menuItemStates().find(upperItem(item ? item : ""));
  return found == menuItemStates().end() ? -1 : found->second;
}

unsigned long kyedGetRGB(int colorIndex)
{
  const bool known = colorIndex >= 0 && colorIndex <= 255;
  return KyCmEntityColor::lookUpRGB(static_cast<std::uint16_t>(known ? colorIndex : 7));
}

unsigned long kyedGetModelBackgroundRGB()
{
  return KyGiDepthStyle().background;
}

namespace {
KyEdColorSettings& currentColors()
{
  static KyEdColorSettings colors{std::uint32_t(kyedGetModelBackgroundRGB()), 0xFFFFFF};
  return colors;
}
} // namespace

bool kyedGetCurrentColors(KyEdColorSettings* colors)
{
  if (!colors)
    return false;
  *colors = currentColors();
  return true;
}

bool kyedSetCurrentColors(const KyEdColorSettings* colors)
{
  if (!colors)
    return false;
  currentColors() = *colors;
  return true;
}

namespace {
HBITMAP gSupplementalCursorBitmap = nullptr;
} // namespace

bool kyedSetSupplementalCursorBitmap(HBITMAP bitmap)
{
  gSupplementalCursorBitmap = bitmap;
  return true;
}

HBITMAP kyedGetSupplementalCursorBitmap()
{
  return gSupplementalCursorBitmap;
}

HWND kyedGetDrawingView()
{
  static HWND view = nullptr;
  if (!kyDocManagerPtr()->curDocument())
    return nullptr;
  if (!IsWindow(view)) {
    constexpr const char* kClass = "KymoDrawingView";
    WNDCLASSEX viewClass;
    if (!GetClassInfoEx(nullptr, kClass, &viewClass)) {
      viewClass = WNDCLASSEX{};
      viewClass.lpfnWndProc = DefWindowProc;
      viewClass.lpszClassName = kClass;
      RegisterClassEx(&viewClass);
    }
    view = CreateWindowEx(0, kClass, "", WS_VISIBLE, 0, 0, 800, 600, nullptr, nullptr, nullptr,
                          nullptr);
  }
  return view;
}
