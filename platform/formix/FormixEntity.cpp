// FormixEntity.cpp - allocation of the modeller's heap objects.
#include "FormixEntity.h"

#include <new>

namespace Formix {

void* Entity::operator new(std::size_t size)
{
  return ::operator new(size);
}

void Entity::operator delete(void* p) noexcept
{
  ::operator delete(p);
}

} // namespace Formix
