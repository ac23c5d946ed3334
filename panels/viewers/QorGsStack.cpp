// QorGsStack.cpp - linking the stack's nodes.
#include "QorGsStack.h"

QorGs_Link* QorGs_Link::insertBefore(QorGs_Link* node)
{
  // A node with either link set, or this node itself, is refused before any pointer changes.
  if (!node || !node->isFree() || node == this)
    return nullptr;
  node->mNext = this;
  node->mPrevious = mPrevious;
  // The old neighbour is redirected while mPrevious still points at it.
  if (mPrevious)
    mPrevious->mNext = node;
  mPrevious = node;
  return node;
}

QorGs_Link* QorGs_Link::insertAfter(QorGs_Link* node)
{
  if (!node || !node->isFree() || node == this)
    return nullptr;
  node->mPrevious = this;
  node->mNext = mNext;
  if (mNext)
    mNext->mPrevious = node;
  mNext = node;
  return node;
}

void QorGs_Link::unlink()
{
  if (mPrevious)
    mPrevious->mNext = mNext;
  if (mNext)
    mNext->mPrevious = mPrevious;
  // With both links null isFree() holds again, so the node can be reinserted.
  mPrevious = mNext = nullptr;
}
