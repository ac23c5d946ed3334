// QorWallStyleComponentIds.cpp - the first free component id of a wall style.
#include "QorWallStyleComponentIds.h"

#include "QorDbWallStyle.h"

std::uint16_t qorFreeWallStyleComponentId(const QorDbWallStyle& style)
{
  std::uint16_t id = 1;
  for (int index = 0; style.findComponentById(id, index) == Kymo::eOk && id < 0xFFFF;)
    ++id;
  return id;
}
