// QorTestWatch.cpp - a module for the host program's tests: watches every
// drawing's input requests, what its selections add, the editor's events and
// the items chosen from its context menus and prints each as
// "[name]", so a script's transcript shows their order among the prompts.
#include <map>
#include <memory>

#include "KyApDocManager.h"
#include "KyDbEntity.h"
#include "KyEdContextMenu.h"
#include "KyEdEditor.h"
#include "KyEdInputPoint.h"
#include "KyRxEntryPoint.h"
#include "KyRxHost.h"

namespace {

// Prints one bracketed line for each event the host reports, through three kinds of listener. An
// InputWatch per document hears input requests and selections, one EditorWatch hears commands and
// drawings being opened, and two MenuWatch objects offer context menus. The entry point registers
// the shared listeners when the module is initialised and an InputWatch when a drawing is loaded.
// The host is given plain pointers to them, so the unload messages must take back each
// registration before the listener goes.
void say(const char* name)
{
  kyutPrintf("\n[%s]", name);
}

// The overrides only print; they change neither the request nor the selection. The end callbacks
// mostly ignore the status, so a request that was cancelled still prints its end line and begin
// and end stay paired in the transcript.
class InputWatch : public KyEdSSGetFilter {
public:
  void ssgetAddFilter(int, KyEdSelectionSetService&, const std::vector<KyDbObjectId>&,
                      const std::vector<KyDbObjectId>& adding) override
  {
    kyutPrintf("\n[add %zu]", adding.size());
  }
  void beginGetPoint(const KyGePoint3d*, const char*, int, const char*) override
  {
    say("begin point");
  }
  void endGetPoint(int, const KyGePoint3d&, const char*) override { say("end point"); }
  void beginGetAngle(const KyGePoint3d*, const char*, int, const char*) override
  {
    say("begin angle");
  }
  void endGetAngle(int, double, const char*) override { say("end angle"); }
  void beginGetDistance(const KyGePoint3d*, const char*, int, const char*) override
  {
    say("begin distance");
  }
  void endGetDistance(int, double, const char*) override { say("end distance"); }
  void beginGetOrientation(const KyGePoint3d*, const char*, int, const char*) override
  {
    say("begin orientation");
  }
  void endGetOrientation(int, double, const char*) override { say("end orientation"); }
  void beginGetCorner(const KyGePoint3d*, const char*, int, const char*) override
  {
    say("begin corner");
  }
  void endGetCorner(int, const KyGePoint3d&, const char*) override { say("end corner"); }
  void beginGetScaleFactor(const KyGePoint3d*, const char*, int, const char*) override
  {
    say("begin scale factor");
  }
  void endGetScaleFactor(int, double, const char*) override { say("end scale factor"); }
  void beginGetString(const char*, int) override { say("begin string"); }
  void endGetString(int, const char*) override { say("end string"); }
  void beginGetKeyword(const char*, int, const char*) override { say("begin keyword"); }
  void endGetKeyword(int, const char*) override { say("end keyword"); }
  void beginGetInteger(const int*, const char*, int, const char*) override { say("begin integer"); }
  void endGetInteger(int, int, const char*) override { say("end integer"); }
  void beginGetColor(const int*, const char*, int, const char*) override { say("begin color"); }
  void endGetColor(int, int color, const char*) override { kyutPrintf("\n[end color %d]", color); }
  void beginGetReal(const double*, const char*, int, const char*) override { say("begin real"); }
  void endGetReal(int, double, const char*) override { say("end real"); }
  void beginEntsel(const char*, int, const char*) override { say("begin entsel"); }
  void endEntsel(int, const KyDbObjectId& picked, const KyGePoint3d&, const char*) override
  {
    // The handle is printed whatever the status was, so the text for a pick that found nothing is
    // that of the id the host passed.
    kyutPrintf("\n[end entsel %s]", picked.handle().text().c_str());
  }
  void beginNentsel(const char*, bool, int, const char*) override { say("begin nentsel"); }
  void endNentsel(int, const KyDbObjectId&, const std::vector<KyDbObjectId>&, const KyGePoint3d&,
                  const char*, int) override
  {
    say("end nentsel");
  }
  void beginSSGet(const char*, int, const char*, const char*, const std::vector<KyGePoint3d>&,
                  const void*) override
  {
    say("begin ssget");
  }
  void endSSGet(int status, const std::vector<KyDbObjectId>& ids) override
  {
    // The status comes first and the number of ids second, so a selection that failed can be told
    // from one that succeeded with nothing in it.
    kyutPrintf("\n[end ssget %d %zu]", status, ids.size());
  }
  void beginDragSequence(const char*) override { say("begin drag"); }
  void endDragSequence(int, const KyGePoint3d&, const KyGePoint3d&) override { say("end drag"); }
  void beginQuiescentState() override { say("begin quiescent"); }
  void endQuiescentState() override { say("end quiescent"); }
};

class EditorWatch : public KyEditorReactor {
public:
  void commandWillStart(const char* name) override { kyutPrintf("\n[command %s]", name); }
  void beginDwgOpen(const char*) override { say("begin open"); }
  void endDwgOpen(const char*) override { say("end open"); }
  void pickfirstModified() override { say("pick-first modified"); }
};

// Owns the input watches, keyed by document. The map is a local static, so it is built on the
// first call and does not depend on the order in which globals are initialised.
std::map<KyApDocument*, std::unique_ptr<InputWatch>>& watches()
{
  static std::map<KyApDocument*, std::unique_ptr<InputWatch>> all;
  return all;
}

EditorWatch gEditorWatch;

// Detaches the watch before erasing it, because the erase destroys the object the manager still
// points to. A document without an entry, a null one included, returns before doc is dereferenced.
void stopWatching(KyApDocument* doc)
{
  const auto found = watches().find(doc);
  if (found == watches().end())
    return;
  doc->inputPointManager()->removeSSgetFilterInputContextReactor(found->second.get());
  watches().erase(found);
}

} // namespace

/// A menu of two items (the second greyed) that prints what was chosen and
/// how many entities were selected when it was asked.
class MenuWatch : public KyEdUIContext {
public:
  explicit MenuWatch(const char* first) : mFirst(first) {}
  ~MenuWatch() override { DestroyMenu(mMenu); }
  // Builds a new menu on each call and destroys the one from the call before, so an earlier handle
  // must not be used any more. The address returned is that of the member, which the object keeps
  // owning. The selection's size is stored here because onCommand is given only the item's id.
  HMENU* getMenuContext(const KyRxClass*, const std::vector<KyDbObjectId>& ids) override
  {
    DestroyMenu(mMenu);
    mMenu = CreatePopupMenu();
    AppendMenu(mMenu, MF_STRING, 7, mFirst);
    AppendMenu(mMenu, MF_STRING | MF_GRAYED, 8, "Never");
    mSelected = ids.size();
    return &mMenu;
  }
  void onCommand(std::uint32_t id) override
  {
    // With id 7 and two entities selected, gDefaultMenu prints "[menu Hello 7, 2 selected]".
    kyutPrintf("\n[menu %s %u, %zu selected]", mFirst, id, mSelected);
  }

private:
  // Only the pointer is kept, so the text must live as long as the object; both globals below pass
  // string literals.
  const char* mFirst;
  HMENU mMenu = nullptr;
  std::size_t mSelected = 0;
};
MenuWatch gDefaultMenu("Hello");
MenuWatch gEntityMenu("Inspect");

KYRX_ENTRY_POINT(KyRx::AppMsgCode message, void*)
{
  // May be null. The load case tests it, and the unload case leaves that to the lookup in
  // stopWatching.
  KyApDocument* doc = kyDocManagerPtr()->curDocument();
  switch (message) {
  case KyRx::kInitAppMsg:
    kyedEditor()->addReactor(&gEditorWatch);
    kyedAddDefaultContextMenu(&gDefaultMenu, nullptr, "Watch");
    kyedAddObjectContextMenu(KyDbEntity::desc(), &gEntityMenu, nullptr);
    break;
  case KyRx::kUnloadAppMsg:
    kyedEditor()->removeReactor(&gEditorWatch);
    kyedRemoveDefaultContextMenu(&gDefaultMenu);
    kyedRemoveObjectContextMenu(KyDbEntity::desc(), &gEntityMenu);
    // stopWatching erases the entry, so the first one is fetched again on each turn.
    while (!watches().empty())
      stopWatching(watches().begin()->first);
    break;
  case KyRx::kLoadDwgMsg:
    // A repeated load message for the same document must not add a second watch: storing it would
    // destroy the first one while the manager still pointed to it.
    if (doc && !watches().contains(doc)) {
      auto watch = std::make_unique<InputWatch>();
      // The raw pointer stays valid after the move below, since moving a unique_ptr does not move
      // the object it owns.
      doc->inputPointManager()->addSSgetFilterInputContextReactor(watch.get());
      watches()[doc] = std::move(watch);
    }
    break;
  case KyRx::kUnloadDwgMsg:
    stopWatching(doc);
    break;
  default:
    break;
  }
  return KyRx::kRetOK;
}
