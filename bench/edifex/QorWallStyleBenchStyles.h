// QorWallStyleBenchStyles.h - drawings of many wall styles for the wall
// style benchmarks: "Style 0", "Style 1", ... of 5 components each.
#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "KyDbDatabase.h"
#include "QorDbWallStyle.h"
#include "QorEdifexStyles.h"

/// The styles' ids in the order made; none when the dictionary can't be had.
inline std::vector<KyDbObjectId> qorBenchFillWallStyles(KyDbDatabase* database, std::int64_t count)
{
  std::vector<KyDbObjectId> ids;
  QorDictWallStyle styles(database);
  if (!styles.isValid(false))
    return ids;
  for (std::int64_t i = 0; i < count; ++i) {
    std::unique_ptr<KyDbObject> record = styles.createRecord();
    auto* style = QorDbWallStyle::cast(record.get());
    for (std::uint16_t c = 1; c <= 5; ++c) {
      auto component = std::make_unique<QorWallStyleComp>();
      component->setId(c);
      component->setName("Band " + std::to_string(c));
      style->addComponent(std::move(component));
    }
    KyDbObjectId id;
    if (styles.setAt(("Style " + std::to_string(i)).c_str(), std::move(record), &id) == Kymo::eOk)
      ids.push_back(id);
  }
  return ids;
}
