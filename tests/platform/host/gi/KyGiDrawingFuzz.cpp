// KyGiDrawingFuzz.cpp - a drawing of arbitrary bytes opened, then drawn and
// measured as a picture would be: the first byte picks the reader (even: DXF,
// odd: native). Whatever a reader accepts must draw in bounded work, never crash.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "KyDbAccess.h"
#include "KyDbDatabase.h"
#include "KyDbEntity.h"
#include "KyDbSymbolTable.h"
#include "KyGiRecorder.h"
#include "KyGiRenderer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  if (size == 0)
    return 0;
  KyDbDatabase db(false);
  KyDbAccess::contents(db).suppressUndo = true;
  std::string message;
  const std::span<const std::uint8_t> bytes(data + 1, size - 1);
  const Kymo::ErrorStatus read =
      data[0] % 2 == 0
          ? kydbReadDxf(db,
                        std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                        message)
          : kydbReadQdf(db, bytes, message);
  if (read != Kymo::eOk)
    return 0;
  KyGiRenderOptions options;
  options.width = options.height = 64;
  KyGiRecorder recorder(&db, kKyGiStandardDisplay);
  KyGiViewParams view = kygiViewParams(options);
  view.width = options.width;
  view.height = options.height;
  recorder.setView(view);
  const std::vector<KyGiDisplayList> lists = recorder.recordBlock();
  const KyGiPictureFit fit(lists, options);
  (void)fit;
  KyDbOpenGuard<KyDbBlockTableRecord> space(db.modelSpaceId(), KyDbOpenMode::eForRead);
  if (!space)
    return 0;
  for (auto it = space->newIterator(); !it.done(); it.step()) {
    KyDbOpenGuard<KyDbEntity> entity(it.objectId(), KyDbOpenMode::eForRead);
    KyDbExtents extents;
    if (entity)
      entity->getGeomExtents(extents);
  }
  return 0;
}
