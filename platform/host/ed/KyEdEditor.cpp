// KyEdEditor.cpp - the editor's event source.
#include "KyEdEditor.h"

#include <algorithm>

#include "KyApDocManager.h"
#include "KyApLongTransaction.h"
#include "KyEdCommandStack.h"
#include "KyEdInputPoint.h"
#include "KyEdJig.h"
#include "KyRxClass.h"
#include "KyRxDictionary.h"

KYRX_DEFINE_MEMBERS(KyEditorReactor, KyRxEventReactor, 0, nullptr)
KYRX_DEFINE_MEMBERS(KyEditor, KyRxObject, 0, nullptr)

void KyEditor::addReactor(KyEditorReactor* reactor)
{
  if (!reactor || std::ranges::find(mReactors, reactor) != mReactors.end())
    return;
  mReactors.push_back(reactor);
  kyrxEvent()->addReactor(reactor);
}

void KyEditor::removeReactor(KyEditorReactor* reactor)
{
  std::erase(mReactors, reactor);
  if (KyRxEvent* events = kyrxEvent())
    events->removeReactor(reactor);
}

// Walks a copy, skipping reactors removed meanwhile.
void KyEditor::fire(const std::function<void(KyEditorReactor&)>& notify)
{
  const std::vector<KyEditorReactor*> reactors = mReactors;
  for (KyEditorReactor* reactor : reactors)
    if (std::ranges::find(mReactors, reactor) != mReactors.end())
      notify(*reactor);
}

KyEditor* kyedEditor()
{
  KyRxDictionary* registry = kyrxSysRegistry();
  if (!registry->has("KyEditor"))
    registry->atPut("KyEditor", new KyEditor);
  return KyEditor::cast(registry->at("KyEditor"));
}

namespace {

void registerClasses()
{
  if (kyrxFindClass("KyEditor") && KyEditor::desc())
    return;
  KyEditorReactor::rxInit();
  KyEditor::rxInit();
  KyEdCommandStack::rxInit();
  KyApDocument::rxInit();
  KyApDocManagerReactor::rxInit();
  KyApDocManager::rxInit();
  KyApLongTransactionReactor::rxInit();
  KyEdInputPointFilter::rxInit();
  KyEdInputPointMonitor::rxInit();
  KyEdInputContextReactor::rxInit();
  KyEdJig::rxInit();
  kyrxBuildClassHierarchy();
}

const bool gClassesRegistered = (registerClasses(), true);

} // namespace
