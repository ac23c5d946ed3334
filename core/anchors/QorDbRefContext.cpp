// QorDbRefContext.cpp - the reference-context stack.
#include "QorDbRefContext.h"

// Keeps a last-in, first-out stack of owned reference contexts: push drops a null one, pop deletes
// or hands over the newest, and top falls back to the null context, so its answer is never null.
void QorDbRefContextStack::push(std::unique_ptr<QorDbRefContext> context)
{
  if (context)
    mContexts.push_back(std::move(context));
}

std::unique_ptr<QorDbRefContext> QorDbRefContextStack::pop(bool deleteIt)
{
  if (mContexts.empty())
    return nullptr;
  std::unique_ptr<QorDbRefContext> context = std::move(mContexts.back());
  mContexts.pop_back();
  if (deleteIt)
    context.reset();
  return context;
}

QorDbRefContext* QorDbRefContextStack::top()
{
  if (mContexts.empty())
    return &mNullContext;
  return mContexts.back().get();
}
