// KyGiTestUtil.h - helpers shared by the graphics tests: a drawing with
// entities in model space, a scratch folder, and counting what a text holds.
#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "KyDbDatabase.h"
#include "KyDbEntity.h"
#include "KyDbSymbolTable.h"

/// A fresh temporary folder, removed with the helper.
class KyGiTempFolder {
public:
  explicit KyGiTempFolder(const std::string& name)
      : mFolder(std::filesystem::temp_directory_path() /
                ("kygi-" + std::to_string(::getpid()) + "-" + name))
  {
    std::filesystem::create_directories(mFolder);
  }
  ~KyGiTempFolder() { std::filesystem::remove_all(mFolder); }
  std::string path(const std::string& file) const { return (mFolder / file).string(); }

private:
  std::filesystem::path mFolder;
};

/// Adds the entity to model space and answers its id.
inline KyDbObjectId addEntity(KyDbDatabase& db, std::unique_ptr<KyDbEntity> entity)
{
  KyDbOpenGuard<KyDbBlockTableRecord> space(db.modelSpaceId(), KyDbOpenMode::eForWrite);
  KyDbObjectId id;
  space->appendKyDbEntity(id, std::move(entity));
  return id;
}

/// The handle text of an id, as dumps show it.
inline std::string hex(KyDbObjectId id)
{
  return id.handle().text();
}

/// How often `what` occurs in the text, overlaps counted.
inline int occurrences(const std::string& text, const std::string& what)
{
  int n = 0;
  for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
    ++n;
  return n;
}
