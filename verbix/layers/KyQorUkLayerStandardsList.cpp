// KyQorUkLayerStandardsList.cpp - a drawing's layer standards.
#include "KyQorUkLayerStandardsList.h"

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <strings.h>

#include "KyDbDatabase.h"
#include "KyDbHostApplicationServices.h"
#include "KyFileIO.h"
#include "LayerManagerStore.h"
#include "QorDbLayerKeyStyle.h"
#include "QorLayerTexts.h"

IMPLEMENT_SERIAL(KyQorUkLayerStandardsList, CObject,
                 VERSIONABLE_SCHEMA | KyQorUkLayerStandardsList::kSchema)

namespace {
constexpr unsigned kDuplicateFile = 11810;
constexpr unsigned kUnreadableFile = 11822;
constexpr unsigned kNoStandard = 11816;
constexpr unsigned kStandardInUse = 11852;
constexpr const char* kStandardsEntry = "Standards";
constexpr const char* kDefaultEntry = "DefaultStandard";
constexpr UINT kGrowBytes = 8192;
constexpr short kNameGroup = 1000;

bool sameName(const std::string& a, const std::string& b)
{
  return strcasecmp(a.c_str(), b.c_str()) == 0;
}

/// Whether a layer key style of the drawing names the standard.
bool namedByLayerKeyStyle(KyDbDatabase* database, const std::string& standard)
{
  QorDictLayerKeyStyle styles(database);
  std::vector<std::string> names;
  // A drawing whose key styles can't be listed counts as naming none, and a style that can't be
  // opened is passed over.
  if (!styles.exists() || !styles.isValid(true) || styles.getNames(names) != Kymo::eOk)
    return false;
  for (const std::string& name : names) {
    KyDbObjectId id;
    if (styles.getAt(name.c_str(), id) != Kymo::eOk)
      continue;
    KyDbOpenGuard<QorDbLayerKeyStyle> style(id, KyDbOpenMode::eForRead);
    if (style && sameName(style->layerStandardName(), standard))
      return true;
  }
  return false;
}
} // namespace

// The drawing is fixed here: a later change of the working database doesn't move the list to
// another one.
KyQorUkLayerStandardsList::KyQorUkLayerStandardsList(KyDbDatabase* database)
    : mDatabase(database ? database : hostApplicationServices()->workingDatabase())
{
  loadFromDrawing();
}

// Appends to whatever the list holds, which is why reload() clears it first. A missing or empty
// record adds nothing.
void KyQorUkLayerStandardsList::loadFromDrawing()
{
  const LayerManagerStore store(mDatabase, true);
  const auto record = store.getBinaryRecord(kQorLayerManagerSection, kStandardsEntry);
  if (!record || record->bytes.empty())
    return;
  CMemFile file(record->bytes.data(), static_cast<UINT>(record->bytes.size()));
  CArchive ar(&file, CArchive::load);
  try {
    Serialize(ar);
  } catch (const std::exception&) {
    // A damaged record keeps the standards read whole before the damage.
    qorTraceErrorStatus(Kymo::eInvalidInput);
  }
  // Done after the archive has been read, also when the read broke off: a record of version 21 is
  // converted, one of version 22 is not.
  if (record->drawingVersion < kDelimiterVersion)
    for (const auto& standard : mStandards)
      standard->convertOlderDelimiters();
}

void KyQorUkLayerStandardsList::reload()
{
  mStandards.clear();
  loadFromDrawing();
}

Kymo::ErrorStatus KyQorUkLayerStandardsList::saveToDrawing() const
{
  CMemFile file(kGrowBytes);
  {
    // The inner scope ends the archive before Bytes() is called, because CArchive flushes its
    // buffer when it is destroyed.
    CArchive ar(&file, CArchive::store);
    // Serialize is non-const because it also loads; its storing branch leaves the list unchanged.
    const_cast<KyQorUkLayerStandardsList*>(this)->Serialize(ar);
  }
  const std::vector<BYTE> bytes = file.Bytes();
  // Not cached, so the bytes go to the drawing at once; changes cached in this local store would
  // be dropped with it.
  LayerManagerStore store(mDatabase, false);
  return store.putBinary(kQorLayerManagerSection, kStandardsEntry, bytes.data(), bytes.size());
}

std::string KyQorUkLayerStandardsList::defaultStandardName() const
{
  const LayerManagerStore store(mDatabase, true);
  const KyResBufPtr chain = store.getXrecord(kQorLayerManagerSection, kDefaultEntry);
  // Only a chain that starts with a string of group 1000 counts; anything else gives an empty
  // name.
  if (!chain || chain->restype != kNameGroup || !chain->resval.rstring)
    return {};
  return chain->resval.rstring;
}

Kymo::ErrorStatus KyQorUkLayerStandardsList::setDefaultStandardName(const std::string& name)
{
  const KyResBufPtr chain(kyutBuildList(kNameGroup, name.c_str(), 0));
  LayerManagerStore store(mDatabase, false);
  return store.putXrecord(kQorLayerManagerSection, kDefaultEntry, chain.get());
}

KyQorUkLayerStandard* KyQorUkLayerStandardsList::standardAt(int i) const
{
  return i >= 0 && i < count() ? mStandards[static_cast<std::size_t>(i)].get() : nullptr;
}

std::string KyQorUkLayerStandardsList::standardNameAt(int i) const
{
  const KyQorUkLayerStandard* standard = standardAt(i);
  // Out of range this is a message text and not a name, so the result isn't fit for find().
  return standard ? standard->name() : qorLayerText(kNoStandard);
}

int KyQorUkLayerStandardsList::indexOf(const std::string& name) const
{
  for (int i = 0; i < count(); ++i)
    if (sameName(mStandards[static_cast<std::size_t>(i)]->name(), name))
      return i;
  return -1;
}

KyQorUkLayerStandard* KyQorUkLayerStandardsList::find(const std::string& name) const
{
  // standardAt turns the -1 of a failed search into null.
  return standardAt(indexOf(name));
}

std::vector<std::string> KyQorUkLayerStandardsList::names() const
{
  std::vector<std::string> all;
  for (const auto& standard : mStandards)
    all.push_back(standard->name());
  return all;
}

// Doesn't look for duplicate names, so readTextFile passes one already made unique. The pointer
// stays valid while the list grows, since the standards live on the heap, until this one is
// erased.
KyQorUkLayerStandard* KyQorUkLayerStandardsList::appendNew(const std::string& name)
{
  auto standard = std::make_unique<KyQorUkLayerStandard>(mDatabase);
  standard->setName(name);
  mStandards.push_back(std::move(standard));
  return mStandards.back().get();
}

KyQorUkLayerStandard* KyQorUkLayerStandardsList::addStandard(const KyQorUkLayerStandard& standard)
{
  // Copied before the erase, because the argument may be the very standard that gets erased. The
  // copy goes to the end of the list, not to the old place.
  std::unique_ptr<KyQorUkLayerStandard> copy = standard.clone();
  if (const int existing = indexOf(standard.name()); existing >= 0)
    mStandards.erase(mStandards.begin() + existing);
  mStandards.push_back(std::move(copy));
  return mStandards.back().get();
}

bool KyQorUkLayerStandardsList::removeStandard(int index, bool withoutCheck)
{
  const KyQorUkLayerStandard* standard = standardAt(index);
  if (!standard)
    return false;
  if (!withoutCheck && namedByLayerKeyStyle(mDatabase, standard->name())) {
    kyutPrintf("\n%s", qorLayerText(kStandardInUse).c_str());
    return false;
  }
  // Has to come before the erase, after which standard points to a destroyed object.
  if (sameName(mDefaultName, standard->name()))
    mDefaultName.clear();
  mStandards.erase(mStandards.begin() + index);
  return true;
}

bool KyQorUkLayerStandardsList::loadFile(const std::string& path)
{
  // An archive holds one standard: far less than this.
  constexpr KyReadLimits kLayerStandardArchiveLimits{std::size_t(64) << 20};
  std::string bytes, why;
  if (kyReadPlainFile(path, kLayerStandardArchiveLimits, bytes, why) != Kymo::eOk) {
    kyutPrintf("\n%s.", why.c_str());
    return false;
  }
  // Read into an object outside the list, so a throw or a duplicate name leaves the list as it
  // was.
  auto standard = std::make_unique<KyQorUkLayerStandard>(mDatabase);
  try {
    CMemFile file(reinterpret_cast<const BYTE*>(bytes.data()), UINT(bytes.size()));
    CArchive ar(&file, CArchive::load);
    standard->Serialize(ar);
  } catch (const std::exception&) {
    kyutPrintf("%s", qorLayerMessage(kUnreadableFile, path.c_str()).c_str());
    return false;
  }
  // The first standard loaded under a name wins, so the order of folders and files decides.
  if (indexOf(standard->name()) >= 0) {
    kyutPrintf("%s",
               qorLayerMessage(kDuplicateFile, standard->name().c_str(), path.c_str()).c_str());
    return false;
  }
  mStandards.push_back(std::move(standard));
  return true;
}

void KyQorUkLayerStandardsList::loadFolders(const std::string& folders, char separator)
{
  std::istringstream list(folders);
  std::string folder;
  while (std::getline(list, folder, separator)) {
    std::error_code ec;
    if (folder.empty() || !std::filesystem::is_directory(folder, ec))
      continue;
    std::vector<std::filesystem::path> files;
    // Stepped with the error form: a folder that fails mid-way ends the list.
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
         it.increment(ec))
      if (it->is_regular_file(ec) && strcasecmp(it->path().extension().c_str(), ".ldf") == 0)
        files.push_back(it->path());
    // directory_iterator gives files in no fixed order. Sorted, a.ldf is loaded before b.ldf, so
    // when both hold the same name a.ldf is the one kept.
    std::sort(files.begin(), files.end());
    // A refused file prints its message and the loop goes on with the next.
    for (const auto& file : files)
      loadFile(file.string());
  }
}

void KyQorUkLayerStandardsList::loadSupportFolders()
{
  std::string support;
  // Joined with '\n' so that a ':' inside a support folder's path doesn't split it. Being loaded
  // before PATH, these folders win for equal names.
  for (const auto& folder : hostApplicationServices()->supportPath())
    support += folder.string() + '\n';
  loadFolders(support, '\n');
  if (const char* path = std::getenv("PATH"))
    loadFolders(path, ':');
}

void KyQorUkLayerStandardsList::Serialize(CArchive& ar)
{
  if (ar.IsStoring()) {
    ar.WriteCount(mStandards.size());
    for (const auto& standard : mStandards)
      standard->Serialize(ar);
    ar << mDefaultName;
    return;
  }
  const std::uint64_t count = ar.ReadCount(8);
  mDefaultName.clear();
  for (std::uint64_t i = 0; i < count; ++i) {
    auto standard = std::make_unique<KyQorUkLayerStandard>(mDatabase);
    standard->Serialize(ar);
    // Added only after its Serialize has returned; a throw there destroys the half-read standard,
    // which isn't in the list yet.
    mStandards.push_back(std::move(standard));
  }
}
