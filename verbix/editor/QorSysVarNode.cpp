// QorSysVarNode.cpp - system variables set and restored.
#include "QorSysVarNode.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "KyEdInput.h"
#include "KyEdSysVar.h"
#include "QorResourceManager.h"
#include "QorShortcuts.h"
#include "QorVerbixApp.h"

namespace {

constexpr unsigned kUnreadable = 11747;
constexpr unsigned kRefused = 11748;

void showError(unsigned id, const char* name)
{
  std::string text;
  QorResourceManager::formatString(text, qorVerbixAppName(), id, name);
  qorShowError(text.c_str());
}

KyResBufPtr newValue(int type)
{
  return KyResBufPtr(kyutNewRb(type));
}

} // namespace

int qorSetSysVar(const char* name, const resbuf* value)
{
  if (kyedSetVar(name, value) == kKyEdNormal)
    return 0;
  showError(kRefused, name);
  return 3;
}

QorSysVarNode::QorSysVarNode(const char* name, const resbuf* newValue)
    : mName(name ? name : ""), mSavedValue(kyutNewRb(RTSHORT))
{
  if (kyedGetVar(mName.c_str(), mSavedValue.get()) != kKyEdNormal) {
    mSavedValue.reset();
    showError(kUnreadable, mName.c_str());
    return;
  }
  if (newValue)
    qorSetSysVar(mName.c_str(), newValue);
}

QorSysVarNode::~QorSysVarNode()
{
  if (mSavedValue)
    qorSetSysVar(mName.c_str(), mSavedValue.get());
}

QorSysVarNodeList::~QorSysVarNodeList()
{
  // From the head: the variables come back in the reverse order of their setting.
  while (!mNodes.empty())
    mNodes.pop_front();
}

QorSysVarNode* QorSysVarNodeList::add(const char* name, const resbuf* newValue)
{
  mNodes.push_front(std::make_unique<QorSysVarNode>(name, newValue));
  return mNodes.front().get();
}

QorSysVarNode* QorSysVarNodeList::addInt(const char* name, int value)
{
  if (value < SHRT_MIN || value > SHRT_MAX)
    return nullptr;
  const KyResBufPtr rb = newValue(RTSHORT);
  rb->resval.rint = static_cast<std::int16_t>(value);
  return add(name, rb.get());
}

QorSysVarNode* QorSysVarNodeList::addReal(const char* name, double value)
{
  const KyResBufPtr rb = newValue(RTREAL);
  rb->resval.rreal = value;
  return add(name, rb.get());
}

QorSysVarNode* QorSysVarNodeList::addString(const char* name, const char* value)
{
  const KyResBufPtr rb = newValue(RTSTR);
  kyutNewString(value ? value : "", &rb->resval.rstring);
  return add(name, rb.get());
}

QorSysVarNode* QorSysVarNodeList::addPoint3d(const char* name, const KyGePoint3d& value)
{
  const KyResBufPtr rb = newValue(RT3DPOINT);
  rb->resval.rpoint[0] = value.x;
  rb->resval.rpoint[1] = value.y;
  rb->resval.rpoint[2] = value.z;
  return add(name, rb.get());
}

QorSysVarNode* QorSysVarNodeList::addPoint2d(const char* name, const KyGePoint2d& value)
{
  const KyResBufPtr rb = newValue(RTPOINT);
  rb->resval.rpoint[0] = value.x;
  rb->resval.rpoint[1] = value.y;
  rb->resval.rpoint[2] = 0.0;
  return add(name, rb.get());
}

void QorSysVarNodeList::remove(const char* name)
{
  const auto node =
      std::ranges::find_if(mNodes, [name](const auto& n) { return name && n->name() == name; });
  if (node != mNodes.end())
    mNodes.erase(node);
}
