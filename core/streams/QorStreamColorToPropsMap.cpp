// QorStreamColorToPropsMap.cpp - owned display components by colour.
#include "QorStreamColorToPropsMap.h"

QorStreamColorToPropsMap::~QorStreamColorToPropsMap()
{
  removeAllProps();
}

QorDispCompEnt* QorStreamColorToPropsMap::getProps(std::int32_t colour) const
{
  const auto it = mProps.find(colour);
  return it == mProps.end() ? nullptr : it->second.get();
}

bool QorStreamColorToPropsMap::addProps(std::int32_t colour,
                                        std::unique_ptr<QorDispCompEnt>& component)
{
  if (!component || mProps.contains(colour))
    return false;
  mProps.emplace(colour, std::move(component));
  return true;
}

bool QorStreamColorToPropsMap::removeProps(std::int32_t colour)
{
  return mProps.erase(colour) > 0;
}

void QorStreamColorToPropsMap::removeAllProps()
{
  // One at a time from the lowest colour: clearing the tree deletes in no set order.
  while (!mProps.empty())
    mProps.erase(mProps.begin());
}
