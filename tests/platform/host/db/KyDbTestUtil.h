// KyDbTestUtil.h - helpers shared by the database tests.
#pragma once
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "KyCmColor.h"
#include "KyDbDatabase.h"
#include "KyDbDictionary.h"
#include "KyDbLine.h"
#include "KyDbProxy.h"
#include "KyDbQdfFiler.h"
#include "KyDbSymbolTable.h"

/// A file name in a fresh temporary folder, removed with the helper.
class KyDbTempFile {
public:
  explicit KyDbTempFile(const std::string& name)
      : mFolder(std::filesystem::temp_directory_path() /
                ("kydb-" + std::to_string(::getpid()) + "-" + name))
  {
    std::filesystem::create_directories(mFolder);
  }
  ~KyDbTempFile() { std::filesystem::remove_all(mFolder); }
  std::string path(const std::string& file = "drawing.qdf") const
  {
    return (mFolder / file).string();
  }

private:
  std::filesystem::path mFolder;
};

/// The whole file, byte for byte; empty when it cannot be read.
inline std::string readText(const std::string& path)
{
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// The record of that name in the symbol table, or a null id.
inline KyDbObjectId lookUp(KyDbObjectId tableId, const std::string& name)
{
  KyDbOpenGuard<KyDbSymbolTable> table(tableId, KyDbOpenMode::eForRead);
  KyDbObjectId id;
  table->getAt(name, id);
  return id;
}

/// Adds a layer of that name and colour index and answers its id.
inline KyDbObjectId addLayer(KyDbDatabase& db, const std::string& name, std::uint16_t color)
{
  auto layer = std::make_unique<KyDbLayerTableRecord>();
  layer->setName(name);
  KyCmColor index;
  index.setColorIndex(color);
  layer->setColor(index);
  KyDbOpenGuard<KyDbLayerTable> table(db.layerTableId(), KyDbOpenMode::eForWrite);
  KyDbObjectId id;
  table->add(std::move(layer), id);
  return id;
}

/// The entities of the block, in order; none for a block that does not open.
inline std::vector<KyDbObjectId> entitiesOf(KyDbObjectId blockId)
{
  KyDbOpenGuard<KyDbBlockTableRecord> block(blockId, KyDbOpenMode::eForRead);
  std::vector<KyDbObjectId> ids;
  if (block)
    for (KyDbIdIterator it = block->newIterator(); !it.done(); it.step())
      ids.push_back(it.objectId());
  return ids;
}

/// The layer of the entity, or a null id.
inline KyDbObjectId layerOf(KyDbObjectId entityId)
{
  KyDbOpenGuard<KyDbEntity> entity(entityId, KyDbOpenMode::eForRead);
  return entity ? entity->layerId() : KyDbObjectId();
}

/// The colour index of the layer, or -1.
inline int colorOf(KyDbObjectId layerId)
{
  KyDbOpenGuard<KyDbLayerTableRecord> layer(layerId, KyDbOpenMode::eForRead);
  return layer ? layer->color().colorIndex() : -1;
}

/// Adds a line to model space and answers its id.
inline KyDbObjectId addLine(KyDbDatabase& db, const KyGePoint3d& a, const KyGePoint3d& b)
{
  KyDbOpenGuard<KyDbBlockTableRecord> space(db.modelSpaceId(), KyDbOpenMode::eForWrite);
  KyDbObjectId id;
  space->appendKyDbEntity(id, std::make_unique<KyDbLine>(a, b));
  return id;
}

/// Adds an xrecord under the key to the named objects' dictionary and answers its id.
inline KyDbObjectId addXrecord(KyDbDatabase& db, const std::string& key)
{
  KyDbOpenGuard<KyDbDictionary> named(db.namedObjectsDictionaryId(), KyDbOpenMode::eForWrite);
  KyDbObjectId id;
  named->setAt(key, std::make_unique<KyDbXrecord>(), id);
  return id;
}

/// An object's fields as files before format 10 held them, from those of an
/// object without xdata: its empty count of persistent reactors, after the
/// owner, the extension dictionary and the xdata count, left out.
inline std::vector<std::uint8_t> kydbWithoutReactorCount(std::vector<std::uint8_t> fields)
{
  constexpr std::ptrdiff_t kCountAt = 8 + 8 + 4, kCountSize = 4;
  fields.erase(fields.begin() + kCountAt, fields.begin() + kCountAt + kCountSize);
  return fields;
}

/// Every live object, by handle, as a file files it: equal bytes mean equal objects.
inline std::map<std::uint64_t, std::pair<std::string, std::vector<std::uint8_t>>>
kydbSnapshot(KyDbDatabase& db)
{
  std::map<std::uint64_t, std::pair<std::string, std::vector<std::uint8_t>>> all;
  for (std::uint64_t h = 1; h < db.handseed().value(); ++h) {
    KyDbObjectId id;
    if (db.getKyDbObjectId(id, KyDbHandle(h)) != Kymo::eOk || id.isErased())
      continue;
    KyDbOpenGuard<KyDbObject> object(id, KyDbOpenMode::eForRead);
    KyDbQdfMemoryFiler filer(KyDb::kFileFiler, &db);
    object->qdfOutFields(&filer);
    all[h] = {kydbFiledClassName(*object.get()), filer.buffer()};
  }
  return all;
}
