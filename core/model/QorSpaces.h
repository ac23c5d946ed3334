// QorSpaces.h - putting entities into a drawing's model, paper or current
// space or a block, and the table of standard layer keys.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "KyDbObjectId.h"
#include "KyErrorStatus.h"

class KyDbBlockTableRecord;
class KyDbDatabase;
class KyDbEntity;

/// Appending: the database's space is opened for write and closed again.
/// eInvalidInput (3) when it cannot be opened (nothing printed); when the
/// host refuses the entity, the library's message is printed, the status
/// traced and returned, and the entity is gone. An appended entity is closed
/// as it joins, so no caller closes it afterwards. A null database is the
/// working one. `id` receives the new entity's id.
Kymo::ErrorStatus qorAppendToModelSpace(std::unique_ptr<KyDbEntity> entity, KyDbObjectId& id,
                                        KyDbDatabase* database = nullptr);
Kymo::ErrorStatus qorAppendToPaperSpace(std::unique_ptr<KyDbEntity> entity, KyDbObjectId& id,
                                        KyDbDatabase* database = nullptr);
Kymo::ErrorStatus qorAppendToCurrentSpaceOf(std::unique_ptr<KyDbEntity> entity, KyDbObjectId& id,
                                            KyDbDatabase* database);
Kymo::ErrorStatus qorAppendToCurrentSpace(std::unique_ptr<KyDbEntity> entity, KyDbObjectId& id);
/// Into a block record the caller has open for write.
Kymo::ErrorStatus qorAppendToBlock(std::unique_ptr<KyDbEntity> entity, KyDbObjectId& id,
                                   KyDbBlockTableRecord* block);

/// One standard layer key: its code, its name and the resource id of its description.
struct QorLayerKeyEntry {
  std::int32_t code;
  const char* name;
  std::uint32_t descriptionId;
};
/// The standard layer keys, ended by an entry with code -1.
extern const QorLayerKeyEntry qorLayerKeyTable[];
/// The name of the first key with the code; empty when there is none.
std::string qorLayerKeyName(std::int32_t code);
/// Its description's resource id; 0 when there is none.
std::uint32_t qorLayerKeyDescriptionId(std::int32_t code);
