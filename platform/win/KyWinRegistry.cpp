// KyWinRegistry.cpp - the registry's keys, handles and files.
#include "KyFileIO.h"
#include "KyWinRegFile.h"
#include "KyWinRegistryBatch.h"
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <pwd.h>
#include <sstream>
#include <unistd.h>
#include <unordered_map>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

/// An open key: its root, the key itself and the rights granted. The two
/// static root handles leave `node` empty and take the root's tree when used.
struct KyRegKeyHandle {
  std::size_t root = 0;
  std::shared_ptr<KyWinRegNode> node;
  REGSAM access = KEY_ALL_ACCESS;
};

namespace {

KyRegKeyHandle gCurrentUser{0, nullptr, KEY_ALL_ACCESS};
KyRegKeyHandle gLocalMachine{1, nullptr, KEY_ALL_ACCESS};

std::string registryDirFromEnvironment()
{
  if (const char* dir = std::getenv("QOR_REGISTRY_DIR"); dir && *dir)
    return dir;
  // The user's configuration folder where one is named; a relative name is
  // no such folder and is passed over, as every program of the desktop does.
  if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config == '/')
    return std::string(config) + "/qor";
  const char* home = std::getenv("HOME");
  if (!home || !*home) {
    const passwd* user = getpwuid(getuid());
    home = user ? user->pw_dir : ".";
  }
  return std::string(home) + "/.config/qor";
}

struct Root {
  explicit Root(const char* rootName) : name(rootName) {}
  const char* name;
  std::shared_ptr<KyWinRegNode> tree; // null until the file has been read
  // Set when the file on disk could not be read or kept aside: writing
  // would destroy what is there.
  bool saveBlocked = false;
  // What undoes each change not yet written, oldest first: a failed write
  // takes memory back to what the file holds.
  std::vector<std::function<void()>> unsaved;
};

struct Store {
  std::mutex mutex;
  std::string dir = registryDirFromEnvironment();
  std::array<Root, 2> roots{Root("HKEY_CURRENT_USER"), Root("HKEY_LOCAL_MACHINE")};
  std::unordered_map<KyRegKeyHandle*, std::unique_ptr<KyRegKeyHandle>> handles;
  int batches = 0;  // batches open; changes are written when the last one ends
  int deferred = 0; // deferred scopes open; their changes wait for the next write
  ~Store();
};

Store& store()
{
  static Store s;
  return s;
}

fs::path fileOf(const Store& s, const Root& root)
{
  return fs::path(s.dir) / (std::string(root.name) + ".reg");
}

std::string timestamp()
{
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

/// Renames a damaged file to a free "<file>.damaged-<time>[-n]" name.
bool keepAside(const fs::path& file, fs::path& aside)
{
  const std::string stem = file.string() + ".damaged-" + timestamp();
  std::error_code ec;
  for (int n = 0; n < 100; ++n) {
    aside = n == 0 ? stem : stem + '-' + std::to_string(n);
    if (fs::exists(aside, ec))
      continue;
    fs::rename(file, aside, ec);
    return !ec;
  }
  return false;
}

void load(Store& s, Root& root)
{
  root.tree = std::make_shared<KyWinRegNode>();
  root.saveBlocked = false;
  const fs::path file = fileOf(s, root);
  std::error_code ec;
  if (!fs::exists(file, ec) && !ec)
    return;
  // Only a regular file is read: opening a pipe would wait for a writer forever.
  const bool regular = !ec && fs::is_regular_file(file, ec);
  std::ifstream in;
  std::ostringstream text;
  if (regular)
    in.open(file, std::ios::binary);
  if (in)
    text << in.rdbuf();
  if (ec || !regular || !in || in.bad()) {
    std::fprintf(stderr, "registry: cannot read %s; %s starts empty and is not saved\n",
                 file.c_str(), root.name);
    root.saveBlocked = true;
    return;
  }
  KyWinRegNode parsed;
  KyWinRegParseError error;
  if (kyWinRegParse(text.str(), root.name, parsed, error)) {
    *root.tree = std::move(parsed);
    return;
  }
  fs::path aside;
  if (keepAside(file, aside)) {
    std::fprintf(stderr, "registry: %s:%d: %s; kept as %s, %s starts empty\n", file.c_str(),
                 error.line, error.reason.c_str(), aside.c_str(), root.name);
    return;
  }
  std::fprintf(stderr,
               "registry: %s:%d: %s; cannot keep it aside, %s starts empty and is not saved\n",
               file.c_str(), error.line, error.reason.c_str(), root.name);
  root.saveBlocked = true;
}

/// Replaces the root's file whole, so a crash leaves the old or the new file.
bool save(const Store& s, const Root& root)
{
  if (root.saveBlocked)
    return false;
  std::error_code ec;
  fs::create_directories(s.dir, ec);
  std::string message;
  const std::string text = kyWinRegFormat(*root.tree, root.name);
  return kyWriteFileWhole(
             fileOf(s, root).string(),
             [&text](std::ostream& out) {
               out << text;
               return out ? Kymo::eOk : Kymo::eCantOpenFile;
             },
             message) == Kymo::eOk;
}

/// Writes the root's unsaved changes; when that fails, undoes them newest
/// first, so what memory holds is what the file holds.
LONG writeUnsaved(const Store& s, Root& root)
{
  if (root.unsaved.empty())
    return ERROR_SUCCESS;
  auto undo = std::exchange(root.unsaved, {});
  if (save(s, root))
    return ERROR_SUCCESS;
  std::for_each(undo.rbegin(), undo.rend(), [](const auto& step) { step(); });
  return ERROR_CANTWRITE;
}

LONG flushAll(Store& s)
{
  LONG status = ERROR_SUCCESS;
  for (auto& root : s.roots)
    if (const LONG rootStatus = writeUnsaved(s, root); rootStatus != ERROR_SUCCESS) {
      std::fprintf(stderr,
                   "registry: cannot write %s; its changes since the last write are undone\n",
                   fileOf(s, root).c_str());
      status = rootStatus;
    }
  return status;
}

/// Marks a key dropped by an undone creation, and the keys below it, deleted
/// for the handles that still hold them.
void markDeleted(KyWinRegNode& node)
{
  node.deleted = true;
  for (const auto& [name, below] : node.subKeys)
    markDeleted(*below);
}

/// What a program that ends, or reloads the registry as a restart would, has
/// not written yet. A folder removed meanwhile (a test's, or by the user) is
/// not made again for it: the settings went with the folder.
void writeAtEnd(Store& s)
{
  std::error_code ec;
  if (fs::is_directory(s.dir, ec))
    flushAll(s);
}

Store::~Store()
{
  writeAtEnd(*this);
}

/// One call on a handle: holds the store's lock and what the handle stands for.
class Open {
public:
  explicit Open(HKEY key) : mStore(store()), mLock(mStore.mutex) { mStatus = resolve(key); }
  /// ERROR_SUCCESS when the handle is usable.
  LONG status() const { return mStatus; }
  bool may(REGSAM right) const { return (mAccess & right) == right; }
  KyWinRegNode& node() const { return *mNode; }
  const std::shared_ptr<KyWinRegNode>& nodePtr() const { return mNode; }
  /// Writes the root's changes not yet written.
  LONG flush() const { return writeUnsaved(mStore, *mRoot); }
  /// A new handle of the same root to `node`.
  HKEY newHandle(std::shared_ptr<KyWinRegNode> node, REGSAM access) const
  {
    const auto root = static_cast<std::size_t>(mRoot - mStore.roots.data());
    auto handle = std::make_unique<KyRegKeyHandle>(KyRegKeyHandle{root, std::move(node), access});
    HKEY key = handle.get();
    mStore.handles.emplace(key, std::move(handle));
    return key;
  }
  /// Notes a change made and how to undo it. Outside a batch it is written
  /// at once and undone when that fails, so memory matches the file.
  LONG commit(std::function<void()> undo) const
  {
    mRoot->unsaved.push_back(std::move(undo));
    return mStore.batches > 0 || mStore.deferred > 0 ? ERROR_SUCCESS : writeUnsaved(mStore, *mRoot);
  }

private:
  LONG resolve(HKEY key)
  {
    KyRegKeyHandle* handle = key;
    if (key != &gCurrentUser && key != &gLocalMachine) {
      const auto it = mStore.handles.find(key);
      if (it == mStore.handles.end())
        return ERROR_INVALID_HANDLE;
      handle = it->second.get();
    }
    mRoot = &mStore.roots[handle->root];
    if (!mRoot->tree)
      load(mStore, *mRoot);
    mNode = handle->node ? handle->node : mRoot->tree;
    mAccess = handle->access;
    return mNode->deleted ? ERROR_KEY_DELETED : ERROR_SUCCESS;
  }

  Store& mStore;
  std::lock_guard<std::mutex> mLock;
  LONG mStatus = ERROR_SUCCESS;
  Root* mRoot = nullptr;
  std::shared_ptr<KyWinRegNode> mNode;
  REGSAM mAccess = 0;
};

/// Splits a backslash-separated path; false for an empty or unprintable name.
bool splitPath(const char* path, std::vector<std::string_view>& names)
{
  names.clear();
  std::string_view rest = path ? path : "";
  while (!rest.empty()) {
    const auto cut = std::min(rest.find('\\'), rest.size());
    const auto name = rest.substr(0, cut);
    if (name.empty() || std::any_of(name.begin(), name.end(), [](char c) {
          return static_cast<unsigned char>(c) < 0x20 || c == 0x7f;
        }))
      return false;
    names.push_back(name);
    if (cut == rest.size())
      break;
    rest.remove_prefix(cut + 1);
    if (rest.empty())
      return false;
  }
  return true;
}

std::shared_ptr<KyWinRegNode> child(const KyWinRegNode& node, std::string_view name)
{
  const auto it = node.subKeys.find(name);
  return it == node.subKeys.end() ? nullptr : it->second;
}

std::vector<KyWinRegValue>::iterator findValue(KyWinRegNode& node, const char* name)
{
  const std::string_view wanted = name ? name : "";
  return std::find_if(node.values.begin(), node.values.end(),
                      [&](const KyWinRegValue& v) { return kyWinRegSameName(v.name, wanted); });
}

/// Copies `bytes` out as a query does: sizes first, then data if it fits.
LONG copyOut(const std::vector<BYTE>& bytes, BYTE* data, DWORD* size)
{
  if (data && !size)
    return ERROR_INVALID_PARAMETER;
  if (!size)
    return ERROR_SUCCESS;
  const DWORD room = *size;
  *size = static_cast<DWORD>(bytes.size());
  if (!data)
    return ERROR_SUCCESS;
  if (room < bytes.size())
    return ERROR_MORE_DATA;
  std::copy(bytes.begin(), bytes.end(), data);
  return ERROR_SUCCESS;
}

/// Copies a name into a character buffer with its terminator.
LONG copyName(std::string_view name, char* buffer, DWORD* size)
{
  if (!buffer || !size)
    return ERROR_INVALID_PARAMETER;
  if (*size <= name.size()) {
    *size = static_cast<DWORD>(name.size() + 1);
    return ERROR_MORE_DATA;
  }
  std::copy(name.begin(), name.end(), buffer);
  buffer[name.size()] = '\0';
  *size = static_cast<DWORD>(name.size());
  return ERROR_SUCCESS;
}

bool validValueName(const char* name)
{
  return !name || std::none_of(name, name + std::strlen(name), [](char c) {
    return static_cast<unsigned char>(c) < 0x20 || c == 0x7f;
  });
}

} // namespace

const HKEY HKEY_CURRENT_USER = &gCurrentUser;
const HKEY HKEY_LOCAL_MACHINE = &gLocalMachine;

LONG kyRegOpenKey(HKEY key, const char* subKey, REGSAM access, HKEY* result)
{
  if (!result)
    return ERROR_INVALID_PARAMETER;
  *result = nullptr;
  const Open open(key);
  if (open.status() != ERROR_SUCCESS)
    return open.status();
  std::vector<std::string_view> names;
  if (!splitPath(subKey, names))
    return ERROR_INVALID_PARAMETER;
  auto node = open.nodePtr();
  for (const auto name : names) {
    node = child(*node, name);
    if (!node)
      return ERROR_FILE_NOT_FOUND;
  }
  *result = open.newHandle(std::move(node), access);
  return ERROR_SUCCESS;
}

LONG kyRegCreateKey(HKEY key, const char* subKey, REGSAM access, HKEY* result, DWORD* disposition)
{
  if (!result)
    return ERROR_INVALID_PARAMETER;
  *result = nullptr;
  const Open open(key);
  if (open.status() != ERROR_SUCCESS)
    return open.status();
  std::vector<std::string_view> names;
  if (!splitPath(subKey, names))
    return ERROR_INVALID_PARAMETER;
  auto node = open.nodePtr();
  std::size_t i = 0;
  for (; i < names.size(); ++i) {
    auto next = child(*node, names[i]);
    if (!next)
      break;
    node = std::move(next);
  }
  const bool creates = i < names.size();
  if (creates) {
    if (!open.may(KEY_CREATE_SUB_KEY))
      return ERROR_ACCESS_DENIED;
    if (node->depth + (names.size() - i) > kKyWinRegMaxDepth)
      return ERROR_INVALID_PARAMETER;
    const auto parent = node;
    const std::string firstNew(names[i]);
    for (; i < names.size(); ++i)
      node = node->subKeys[std::string(names[i])] = std::make_shared<KyWinRegNode>(node->depth + 1);
    if (LONG status = open.commit([parent, firstNew] {
          const auto it = parent->subKeys.find(firstNew);
          markDeleted(*it->second);
          parent->subKeys.erase(it);
        });
        status != ERROR_SUCCESS)
      return status;
  }
  if (disposition)
    *disposition = creates ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
  *result = open.newHandle(std::move(node), access);
  return ERROR_SUCCESS;
}

LONG kyRegCloseKey(HKEY key)
{
  if (key == HKEY_CURRENT_USER || key == HKEY_LOCAL_MACHINE)
    return ERROR_SUCCESS;
  std::lock_guard lock(store().mutex);
  return store().handles.erase(key) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

LONG kyRegQueryValue(HKEY key, const char* name, DWORD* type, BYTE* data, DWORD* size)
{
  const Open open(key);
  if (open.status() != ERROR_SUCCESS)
    return open.status();
  if (!open.may(KEY_QUERY_VALUE))
    return ERROR_ACCESS_DENIED;
  const auto value = findValue(open.node(), name);
  if (value == open.node().values.end())
    return ERROR_FILE_NOT_FOUND;
  if (type)
    *type = value->type;
  return copyOut(value->data, data, size);
}

LONG kyRegSetValue(HKEY key, const char* name, DWORD type, const BYTE* data, DWORD size)
{
  if ((!data && size > 0) || !validValueName(name))
    return ERROR_INVALID_PARAMETER;
  const Open open(key);
  if (open.status() != ERROR_SUCCESS)
    return open.status();
  if (!open.may(KEY_SET_VALUE))
    return ERROR_ACCESS_DENIED;
  KyWinRegValue wanted{name ? name : "", type, std::vector<BYTE>(data, data + size)};
  const auto node = open.nodePtr();
  const auto it = findValue(*node, name);
  if (it == node->values.end()) {
    node->values.push_back(std::move(wanted));
    return open.commit([node] { node->values.pop_back(); });
  }
  if (it->type == wanted.type && it->data == wanted.data)
    return ERROR_SUCCESS;
  wanted.name = it->name; // the name keeps the case it was first set with
  std::swap(*it, wanted);
  const auto index = static_cast<std::size_t>(it - node->values.begin());
  return open.commit([node, index, old = std::move(wanted)] { node->values[index] = old; });
}

LONG kyRegDeleteValue(HKEY key, const char* name)
{
  const Open open(key);
  if (open.status() != ERROR_SUCCESS)
    return open.status();
  if (!open.may(KEY_SET_VALUE))
    return ERROR_ACCESS_DENIED;
  const auto node = open.nodePtr();
  const auto it = findValue(*node, name);
  if (it == node->values.end())
    return ERROR_FILE_NOT_FOUND;
  const auto index = it - node->values.begin();
  KyWinRegValue removed = std::move(*it);
  node->values.erase(it);
  return open.commit([node, index, removed = std::move(removed)] {
    node->values.insert(node->values.begin() + index, removed);
  });
}

LONG kyRegDeleteKey(HKEY key, const char* subKey)
{
  const Open open(key);
  if (open.status() != ERROR_SUCCESS)
    return open.status();
  std::vector<std::string_view> names;
  if (!splitPath(subKey, names) || names.empty())
    return ERROR_INVALID_PARAMETER;
  if (!open.may(KEY_CREATE_SUB_KEY))
    return ERROR_ACCESS_DENIED;
  auto parent = open.nodePtr();
  for (std::size_t i = 0; i + 1 < names.size() && parent; ++i)
    parent = child(*parent, names[i]);
  if (!parent)
    return ERROR_FILE_NOT_FOUND;
  const auto it = parent->subKeys.find(names.back());
  if (it == parent->subKeys.end())
    return ERROR_FILE_NOT_FOUND;
  if (!it->second->subKeys.empty())
    return ERROR_ACCESS_DENIED;
  auto removed = std::move(*it);
  parent->subKeys.erase(it);
  removed.second->deleted = true;
  return open.commit([parent, removed = std::move(removed)] {
    removed.second->deleted = false;
    parent->subKeys.insert(removed);
  });
}

LONG kyRegEnumKey(HKEY key, DWORD index, char* name, DWORD* nameSize)
{
  const Open open(key);
  if (open.status() != ERROR_SUCCESS)
    return open.status();
  if (!open.may(KEY_ENUMERATE_SUB_KEYS))
    return ERROR_ACCESS_DENIED;
  const auto& keys = open.node().subKeys;
  if (index >= keys.size())
    return ERROR_NO_MORE_ITEMS;
  return copyName(std::next(keys.begin(), index)->first, name, nameSize);
}

LONG kyRegEnumValue(HKEY key, DWORD index, char* name, DWORD* nameSize, DWORD* type, BYTE* data,
                    DWORD* dataSize)
{
  const Open open(key);
  if (open.status() != ERROR_SUCCESS)
    return open.status();
  if (!open.may(KEY_QUERY_VALUE))
    return ERROR_ACCESS_DENIED;
  const auto& values = open.node().values;
  if (index >= values.size())
    return ERROR_NO_MORE_ITEMS;
  const auto& value = values[index];
  if (LONG status = copyName(value.name, name, nameSize); status != ERROR_SUCCESS)
    return status;
  if (type)
    *type = value.type;
  return copyOut(value.data, data, dataSize);
}

void kyRegReload()
{
  Store& s = store();
  std::lock_guard lock(s.mutex);
  writeAtEnd(s);
  s.handles.clear();
  for (auto& root : s.roots) {
    root.tree.reset();
    root.saveBlocked = false;
    root.unsaved.clear();
  }
  s.dir = registryDirFromEnvironment();
}

const char* kyRegDirectory()
{
  Store& s = store();
  std::lock_guard lock(s.mutex);
  return s.dir.c_str();
}

void kyRegBeginBatch()
{
  std::lock_guard lock(store().mutex);
  ++store().batches;
}

LONG kyRegEndBatch()
{
  Store& s = store();
  std::lock_guard lock(s.mutex);
  if (s.batches == 0)
    return ERROR_INVALID_PARAMETER;
  return --s.batches > 0 ? ERROR_SUCCESS : flushAll(s);
}

void kyRegBeginDeferred()
{
  std::lock_guard lock(store().mutex);
  ++store().deferred;
}

void kyRegEndDeferred()
{
  std::lock_guard lock(store().mutex);
  if (store().deferred > 0)
    --store().deferred;
}

LONG kyRegFlushKey(HKEY key)
{
  const Open open(key);
  return open.status() == ERROR_SUCCESS ? open.flush() : open.status();
}
