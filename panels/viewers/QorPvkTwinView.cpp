// QorPvkTwinView.cpp - switching between two views and telling both.
#include "QorPvkTwinView.h"

// Shows one of two views at a time and passes operations on to both. The constructor takes a
// reference to each distinct view and dispose gives the same ones back, so a view passed twice is
// counted once. After dispose the pointers are null and the other methods find nothing to act on.
QorPvkTwinView::QorPvkTwinView(PVK_View* first, PVK_View* second)
    : mFirst(first), mSecond(second), mCurrent(first)
{
  forEachView([](PVK_View* view) { view->reference(); });
}

void QorPvkTwinView::dispose()
{
  // The second first: it is the one shown the shorter time.
  if (mSecond && mSecond != mFirst) {
    mSecond->detach();
    mSecond->release();
  }
  if (mFirst) {
    mFirst->detach();
    mFirst->release();
  }
  mFirst = mSecond = mCurrent = nullptr;
  PVK_Node::dispose();
}

PVK_View* QorPvkTwinView::switchView(bool toSecond)
{
  // A missing view leaves nothing to switch to. With a null first view there is no current view,
  // and null is the answer.
  if (mFirst == mSecond || !mFirst || !mSecond)
    return mCurrent;
  PVK_View* to = toSecond ? mSecond : mFirst;
  if (mCurrent == to)
    return mCurrent;
  // Hidden before the other is shown, so the two are not active together.
  mCurrent->deactivate();
  to->activate();
  mCurrent = to;
  return mCurrent;
}

void QorPvkTwinView::activateTwin()
{
  mActive = true;
  if (mCurrent)
    mCurrent->activate();
}

void QorPvkTwinView::deactivateTwin()
{
  mActive = false;
  if (mCurrent)
    mCurrent->deactivate();
}

void QorPvkTwinView::forEachView(const std::function<void(PVK_View*)>& operation) const
{
  if (mFirst)
    operation(mFirst);
  if (mSecond && mSecond != mFirst)
    operation(mSecond);
}

void QorPvkTwinView::forEachViewWhileActive(const std::function<void(PVK_View*)>& operation) const
{
  if (mActive)
    forEachView(operation);
}
