// QorStreamTestDrawing.cpp - set-up shared by the stream tests.
#include "QorStreamTestDrawing.h"

#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

#include "KyCmColor.h"
#include "KyRxClass.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"
#include "QorResourceManager.h"
#include "KyGiTestShapeFont.h"

// Prepares the process, a shape font and a drawing for the stream tests. Constructing a drawing
// runs the process-wide set-up and then fills the layer table, and tests add further layers,
// blocks and entities by id. The font stands apart from the drawing: it writes a file and
// publishes its folder in an environment variable.
void qorStreamTestSetUp()
{
  // The initialiser of a function static runs once, so later calls skip the registration.
  static const bool done = [] {
    registerModuleClasses(gQorCoreModule, qorCoreAppName());
    kyrxBuildClassHierarchy();
    QorResourceManager::attach(qorCoreAppName(), "QorCore40enu.txt", "");
    return true;
  }();
  (void)done;
}

// The process id keeps test processes running side by side apart; within one process the folder is
// shared, so keep one font alive at a time.
QorStreamTestFont::QorStreamTestFont()
    : mFolder(std::filesystem::temp_directory_path() /
              ("qor-stream-font-" + std::to_string(::getpid())))
{
  std::filesystem::create_directories(mFolder);
  const std::vector<std::uint8_t> bytes = kygiTestShapeFont(
      {{'I', "I", {0x01, 0x14, 0x02, 0x10, 0x00}}, {'O', "O", {0x01, 0x0A, 0x01, 0x00, 0x00}}},
      "txt");
  std::ofstream out(mFolder / "txt.shx", std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  setenv("QOR_SUPPORT_PATH", mFolder.c_str(), 1);
}

QorStreamTestFont::~QorStreamTestFont()
{
  // Unset first, so the variable never names a folder already removed.
  unsetenv("QOR_SUPPORT_PATH");
  std::filesystem::remove_all(mFolder);
}

QorStreamTestDrawing::QorStreamTestDrawing()
{
  // The member db is already constructed here; the set-up precedes the first layer records.
  qorStreamTestSetUp();
  l1 = addLayer("L1", 1, 25);
  l2 = addLayer("L2", 2, 50);
}

KyDbObjectId QorStreamTestDrawing::addLayer(const std::string& name, std::uint16_t color,
                                            int lineWeight)
{
  KyDbOpenGuard<KyDbLayerTable> layers(db.layerTableId(), KyDbOpenMode::eForWrite);
  auto record = std::make_unique<KyDbLayerTableRecord>();
  record->setName(name);
  KyCmColor c;
  c.setColorIndex(color);
  record->setColor(c);
  record->setLineWeight(lineWeight);
  KyDbObjectId id;
  layers->add(std::move(record), id);
  return id;
}

KyDbObjectId QorStreamTestDrawing::addBlock(const std::string& name)
{
  KyDbOpenGuard<KyDbBlockTable> blocks(db.blockTableId(), KyDbOpenMode::eForWrite);
  auto block = std::make_unique<KyDbBlockTableRecord>();
  block->setName(name);
  KyDbObjectId id;
  blocks->add(std::move(block), id);
  return id;
}

// Takes over the entity; the caller keeps only the id to reopen it by.
KyDbObjectId QorStreamTestDrawing::append(KyDbObjectId block, std::unique_ptr<KyDbEntity> entity)
{
  KyDbOpenGuard<KyDbBlockTableRecord> record(block, KyDbOpenMode::eForWrite);
  KyDbObjectId id;
  record->appendKyDbEntity(id, std::move(entity));
  return id;
}
